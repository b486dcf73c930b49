// The memory manager's front end and the allocator objects: block headers, guards, alignment,
// heap fallback, size limits and reallocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Allocator.h"
#include "core/HeapDelegate.h"
#include "core/Memory.h"

using namespace Corvale;

namespace
{
// Copies the MemoryBlockHeader stored just below the caller's pointer; memcpy into a local reads
// the bytes without needing the header to be aligned at that address.
MemoryBlockHeader HeaderRead(const void* p)
{
   MemoryBlockHeader header;
   std::memcpy(&header, static_cast<const u8*>(p) - sizeof(header), sizeof(header));
   return header;
}

} // namespace

TEST(Memory, HeaderGuardsAndAlignmentForEachRequest)
{
   // One allocation request and what the header and pointer must then show. Requests below the
   // minimum, negative or odd (0, 1, 3, 4, -8) all come back aligned to 16. Heap ids with nothing
   // installed, and the out-of-range 42, are expected to be recorded as heap 0.
   struct Case
   {
      i32 alignment;
      i32 heapId;
      u32 expectedAlignment;
      u16 expectedHeapId;
   };
   const Case cases[] = {
       {0, HEAP_DEFAULT, 16, 0},  {1, HEAP_DEFAULT, 16, 0},    {3, HEAP_DEFAULT, 16, 0},
       {4, HEAP_DEFAULT, 16, 0},  {-8, HEAP_DEFAULT, 16, 0},   {16, HEAP_DEFAULT, 16, 0},
       {64, HEAP_TEMP, 64, 1},    {4096, HEAP_DEBUG, 4096, 2}, {0, HEAP_SOUND_THREAD, 16, 9},
       {0, HEAP_WII_MEM2, 16, 0}, {32, HEAP_WIIU_FG, 32, 0},   {0, 42, 16, 0},
   };
   for (const Case& c : cases)
   {
      // Size 0 is included so the header, offset and trailing guard are checked even when the
      // caller owns no bytes.
      for (u32 size : {0u, 1u, 13u, 300u, 100000u})
      {
         SCOPED_TRACE(testing::Message()
                      << "alignment " << c.alignment << " heap " << c.heapId << " size " << size);
         void* p = Memory::Allocate(size, c.heapId, c.alignment);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(reinterpret_cast<uptr>(p) % c.expectedAlignment, 0u);
         MemoryBlockHeader header = HeaderRead(p);
         EXPECT_EQ(header.size, size);
         EXPECT_EQ(header.heapId, c.expectedHeapId) << "an empty heap id falls back to 0";
         EXPECT_EQ(header.guard, MEMORY_GUARD_BEFORE);
         // The offset is the gap from the block's start to the returned pointer. It is at least
         // one header and less than one header plus the alignment; with alignment 64 it lies in
         // [sizeof(MemoryBlockHeader), sizeof(MemoryBlockHeader) + 64).
         EXPECT_GE(header.offset, sizeof(MemoryBlockHeader));
         EXPECT_LT(header.offset, sizeof(MemoryBlockHeader) + c.expectedAlignment);
         // The trailing guard sits right after the last requested byte, so it is read at p + size.
         EXPECT_EQ(MemoryGuardAfterRead(p, size), MEMORY_GUARD_AFTER);
         // Every requested byte is written before the free to show the whole size is usable; for
         // size 0 nothing is written.
         std::memset(p, 0x5A, size);
         Memory::Free(p);
      }
   }
}

TEST(Memory, InstalledHeapsAndNames)
{
   // Called first so the heaps exist before HeapGet is asked about them.
   Memory::FirstUse();
   EXPECT_TRUE(Memory::InitialisedCheck());
   for (i32 id : {HEAP_DEFAULT, HEAP_TEMP, HEAP_DEBUG, HEAP_SOUND_THREAD})
   {
      EXPECT_NE(Memory::HeapGet(id), nullptr) << Memory::HeapNameGet(id);
   }
   // These platform heaps are not installed in this build, so HeapGet gives null for them while
   // HeapNameGet still names them.
   for (i32 id : {HEAP_WII_MEM2, HEAP_WII_MEM2_TEMP, HEAP_3DS_DEVICE_MEMORY, HEAP_WIIU_MEM1})
   {
      EXPECT_EQ(Memory::HeapGet(id), nullptr) << Memory::HeapNameGet(id);
   }
   EXPECT_TRUE(Memory::HeapGet(HEAP_TEMP)->TemporaryCheck());
   EXPECT_STREQ(Memory::HeapNameGet(HEAP_3DS_DEVICE_MEMORY_TEMP), "HEAP_3DS_DEVICE_MEMORY_TEMP");
   EXPECT_STREQ(Memory::HeapNameGet(HEAP_SOUND_THREAD), "HEAP_SOUND_THREAD");
   // The image and sound allocators are the same object as the default one, not separate heaps.
   EXPECT_EQ(allocatorImage, allocatorDefault);
   EXPECT_EQ(allocatorSound, allocatorDefault);

   // The default heap counts the blocks of its delegate.
   HeapDelegate* heap = Memory::HeapGet(HEAP_DEFAULT);
   // The count is compared with its value before the allocation, because earlier tests may have
   // left live blocks on the default heap.
   u32 before = heap->AllocationCountGet();
   void* p = MemoryAllocateDefault(24);
   EXPECT_EQ(heap->AllocationCountGet(), before + 1);
   MemoryFree(p);
   EXPECT_EQ(heap->AllocationCountGet(), before);
}

TEST(Memory, SizesAndAlignmentsThatCannotBeServedAreRefused)
{
   // Each size is close enough to the u32 limit that adding the header and alignment padding could
   // not be held in 32 bits, so the request must fail rather than wrap.
   EXPECT_EQ(Memory::Allocate(0xFFFFFFFFu, HEAP_DEFAULT, 0), nullptr);
   EXPECT_EQ(Memory::Allocate(0xFFFFFFF0u, HEAP_DEFAULT, 16), nullptr);
   EXPECT_EQ(Memory::Allocate(0xFFFFFFFFu - 100, HEAP_DEFAULT, 4096), nullptr);
   // Unlike an alignment of 3, which is raised to 16, a non-power of two above the minimum is
   // refused.
   EXPECT_EQ(Memory::Allocate(10, HEAP_DEFAULT, 48), nullptr) << "not a power of two";
   EXPECT_EQ(Memory::Allocate(10, HEAP_DEFAULT, 0x10000), nullptr) << "offset would not fit 16 bits";
   // 0x8000 is accepted, while 0x10000 is refused as an offset too big for 16 bits.
   void* p = Memory::Allocate(10, HEAP_DEFAULT, 0x8000);
   ASSERT_NE(p, nullptr);
   EXPECT_EQ(reinterpret_cast<uptr>(p) % 0x8000, 0u);
   Memory::Free(p);
}

TEST(Memory, Reallocate)
{
   char* p = static_cast<char*>(Memory::Allocate(10, HEAP_DEFAULT, 0));
   std::memcpy(p, "abcdefghij", 10);

   // Shrinking keeps the leading bytes, and the header records the new size of 4.
   char* smaller = static_cast<char*>(Memory::Reallocate(p, 4, HEAP_DEFAULT, 0));
   ASSERT_NE(smaller, nullptr);
   EXPECT_EQ(std::string(smaller, 4), "abcd");
   EXPECT_EQ(HeaderRead(smaller).size, 4u);

   // Growing may also change heap and alignment; the first 4 bytes are carried into the new block.
   char* larger = static_cast<char*>(Memory::Reallocate(smaller, 1000, HEAP_TEMP, 64));
   ASSERT_NE(larger, nullptr);
   EXPECT_EQ(std::string(larger, 4), "abcd");
   EXPECT_EQ(HeaderRead(larger).heapId, HEAP_TEMP);
   EXPECT_EQ(reinterpret_cast<uptr>(larger) % 64, 0u);

   // Reallocating to size 0 yields null.
   EXPECT_EQ(Memory::Reallocate(larger, 0, HEAP_DEFAULT, 0), nullptr);

   // A null old pointer makes Reallocate behave as a plain allocation.
   void* fresh = Memory::Reallocate(nullptr, 8, HEAP_DEFAULT, 0);
   ASSERT_NE(fresh, nullptr);
   // A failed reallocation frees the old block (the engine's callers rely on it).
   EXPECT_EQ(Memory::Reallocate(fresh, 0xFFFFFFFFu, HEAP_DEFAULT, 0), nullptr);
}

TEST(Memory, FreeFrontEndsToleratesNull)
{
   // Each free front end, from the plain functions to each allocator object, must accept null
   // without effect.
   MemoryFree(nullptr);
   Memory::Free(nullptr);
   allocatorDefault->Free(nullptr);
   allocatorTemp->Free(nullptr);
   allocatorHeaps[HEAP_WII_MEM2]->Free(nullptr);
   allocatorDebugUnlogged->Free(nullptr);
}

TEST(Memory, FreeAndNullLeavesTheOwnerNull)
{
   Memory::FirstUse();
   // FreeAndNull takes the owner pointer itself, so it can clear it; it also works for a pointer
   // to const, as shown at numbers below.
   char* text = StringDuplicate("owned", HEAP_DEFAULT);
   ASSERT_NE(text, nullptr);
   Memory::FreeAndNull(text);
   EXPECT_EQ(text, nullptr);
   // A second release finds nothing to free.
   Memory::FreeAndNull(text);
   const i32* numbers = static_cast<const i32*>(Memory::Allocate(16, HEAP_TEMP, 4));
   Memory::FreeAndNull(numbers);
   EXPECT_EQ(numbers, nullptr);
}

TEST(Memory, StringDuplicate)
{
   EXPECT_EQ(StringDuplicate(nullptr, HEAP_DEFAULT), nullptr);
   // The UTF-8 bytes are copied unchanged, and the copy's header records the heap that was asked
   // for.
   char* copy = StringDuplicate("h\xC3\xA9llo", HEAP_TEMP);
   ASSERT_NE(copy, nullptr);
   EXPECT_STREQ(copy, "h\xC3\xA9llo");
   EXPECT_EQ(HeaderRead(copy).heapId, HEAP_TEMP);
   MemoryFree(copy);
   // An empty string still gets a non-null block holding just its terminator.
   char* empty = StringDuplicate("", HEAP_DEFAULT);
   ASSERT_NE(empty, nullptr);
   EXPECT_STREQ(empty, "");
   MemoryFree(empty);
}

TEST(Memory, AllocatorsServeTheirHeaps)
{
   Memory::FirstUse();
   struct Case
   {
      Allocator* allocator;
      u16 expectedHeapId;
   };
   // The heap each allocator object is expected to use; the HEAP_WII_MEM2 slot has no heap of its
   // own and lands in heap 0.
   const Case cases[] = {{allocatorDefault, 0},
                         {allocatorTemp, 1},
                         {allocatorDebugUnlogged, 2},
                         {allocatorHeaps[HEAP_WII_MEM2], 0},
                         {allocatorHeaps[HEAP_SOUND_THREAD], 9}};
   for (const Case& c : cases)
   {
      ASSERT_NE(c.allocator, nullptr);
      void* p = c.allocator->Allocate(40);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uptr>(p) % MEMORY_ALIGNMENT_MIN, 0u);
      EXPECT_EQ(HeaderRead(p).heapId, c.expectedHeapId);
      c.allocator->Free(p);
   }
   void* raw = allocatorMallocFree->Allocate(100);
   ASSERT_NE(raw, nullptr);
   allocatorMallocFree->Free(raw);

   // The static_cast relies on every allocatorHeaps entry being an AllocatorHeap, whose heapId is
   // its own index in the table.
   for (i32 id = 0; id < HEAP_COUNT; id++)
   {
      EXPECT_EQ(static_cast<AllocatorHeap*>(allocatorHeaps[id])->heapId, id);
   }
   // Running it again only resets the pointers to the same objects.
   Allocator* before = allocatorDefault;
   AllocatorsInit();
   EXPECT_EQ(allocatorDefault, before);
}

TEST(Memory, UnloggedDelegateBlocksAreAlignedAndHeaderless)
{
   // With no delegate, allocation yields null and Free ignores whatever pointer it is given.
   AllocatorHeapDelegateUnlogged none;
   EXPECT_EQ(none.Allocate(16), nullptr);
   none.Free(reinterpret_cast<void*>(0x1000)); // nothing to free through

   Memory::FirstUse();
   HeapDelegate* heap = Memory::HeapGet(HEAP_DEFAULT);
   // Blocks taken through the unlogged allocator still count in the delegate's allocation count,
   // which is why the count rises by one per block and falls back after the frees.
   AllocatorHeapDelegateUnlogged unlogged(heap);
   u32 before = heap->AllocationCountGet();
   std::vector<void*> blocks;
   for (u32 size : {1u, 7u, 24u, 100u, 255u, 4000u})
   {
      void* p = unlogged.Allocate(size);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uptr>(p) % MEMORY_ALIGNMENT_MIN, 0u) << size;
      std::memset(p, 0x33, size);
      blocks.push_back(p);
   }
   EXPECT_EQ(heap->AllocationCountGet(), before + blocks.size());
   for (void* p : blocks)
   {
      unlogged.Free(p);
   }
   EXPECT_EQ(heap->AllocationCountGet(), before);
   EXPECT_EQ(unlogged.Allocate(0xFFFFFFFFu), nullptr);
}

TEST(Memory, StandardLibraryAdaptor)
{
   // Growing a vector to 1000 ints goes through AllocatorStd, and its buffer carries an engine
   // header naming the default heap.
   std::vector<int, AllocatorStd<int>> numbers;
   for (int i = 0; i < 1000; i++)
   {
      numbers.push_back(i);
   }
   EXPECT_EQ(numbers[999], 999);
   EXPECT_EQ(HeaderRead(numbers.data()).heapId, HEAP_DEFAULT);
   std::basic_string<char, std::char_traits<char>, AllocatorStd<char>> text(
       "a text long enough to leave SSO storage");
   EXPECT_EQ(text.size(), 39u);
}

// Runs last: Deinit takes every heap down and the next allocation brings the manager back.
TEST(Memory, DeinitThenFirstUseAgain)
{
   Memory::FirstUse();
   // After Deinit, the manager reports itself uninitialised and HeapGet returns null.
   Memory::Deinit();
   EXPECT_FALSE(Memory::InitialisedCheck());
   EXPECT_EQ(Memory::HeapGet(HEAP_DEFAULT), nullptr);
   // The next allocation sets the manager up again by itself, without an explicit FirstUse call.
   void* q = MemoryAllocateAligned4(32, HEAP_TEMP);
   ASSERT_NE(q, nullptr);
   EXPECT_TRUE(Memory::InitialisedCheck());
   EXPECT_NE(Memory::HeapGet(HEAP_TEMP), nullptr);
   MemoryFree(q);
}

#if defined(CORVALE_SANITIZE) && CORVALE_MALLOC_HEAPS
// Each engine block is a block of the C library heap here, and the bytes after the caller's size
// are unaddressable: an overrun of one byte is caught where it happens, not at the next check.
TEST(MemoryDeathTest, OneByteOverrunIsReportedBySanitizer)
{
   struct Case
   {
      u32 size;
      i32 heapId;
      i32 alignment;
   };
   for (const Case& c : {Case{10, HEAP_DEFAULT, 4}, Case{1, HEAP_TEMP, 4}, Case{24, HEAP_SOUND_THREAD, 64},
                         Case{100, HEAP_DEBUG, 16}})
   {
      SCOPED_TRACE(c.size);
      // The last in-bounds byte is written first, then the byte just past it. Only the second
      // write may trigger the sanitizer, and either of the two report kinds counts.
      EXPECT_DEATH(
          {
             volatile u8* p = static_cast<u8*>(Memory::Allocate(c.size, c.heapId, c.alignment));
             p[c.size - 1] = 1;
             p[c.size] = 1;
          },
          "AddressSanitizer: (use-after-poison|heap-buffer-overflow)");
      // In bounds stays quiet, and freeing a block whose tail was unaddressable is sound.
      u8* p = static_cast<u8*>(Memory::Allocate(c.size, c.heapId, c.alignment));
      // The same request written only within bounds must run to its free without a report.
      std::memset(p, 0xA5, c.size);
      Memory::Free(p);
   }
}
#endif
