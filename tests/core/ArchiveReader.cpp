// Tests of the resource archive: archives written by the packer's writer read back the same, name
// lookup, entry reads and seeks, and damaged archives refused before any read outside the file.
#include "core/FileManagerDat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "core/FileDat.h"
#include "core/FileDatWriter.h"
#include "core/FileManagerStdio.h"
#include "core/FileStdio.h"
#include "core/Memory.h"
#include "tests/core/FileTestSupport.h"

using namespace Corvale;
using namespace CorvaleTest;

namespace
{
// One entry to pack: the archive answers to either of its two names, as the lookup test shows, and
// the key is handed to the writer for that entry alone.
struct EntrySpec
{
   std::string name;
   std::string secondName;
   std::string contents;
   // Varied per entry in the round-trip test (key ^ i), so a read back must not depend on it.
   u8 key;
};

// Shows fatal messages on stderr, where the death tests look for them.
void StderrBox(const char*, const char* text, bool)
{
   // The title and flag are ignored; only the text goes to stderr, which is where EXPECT_DEATH
   // matches its pattern.
   fputs(text, stderr);
}

// Appends the four bytes lowest first: 0x12345678 gives 0x78, 0x56, 0x34, 0x12.
void LittleEndianAppend(std::string& bytes, u32 value)
{
   for (i32 i = 0; i < 4; ++i)
   {
      bytes.push_back(static_cast<char>(value >> (8 * i)));
   }
}

// Each test writes resource.dat into its temporary folder, roots the resource folder manager
// there, and then lets the archive's Init read that file; LogCapture keeps the log lines for the
// Contains checks.
class ArchiveTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      // A death test's child is forked where it dies, in this fixture's folder, which the parent then
      // removes. Run again from the start, as the threadsafe style does, it made a folder of its own
      // that its end (_Exit) left in /tmp, one at each run.
      ::testing::FLAGS_gtest_death_test_style = "fast";
      // The archive is opened through the resource folder manager, here rooted in the fixture.
      ASSERT_TRUE(fileManagerStdioResource.BaseFolderSet(folder.path.c_str()));
   }
   // Deinit drops the entries read by Init, and the resource manager is unrooted, so the next test
   // starts from nothing.
   void TearDown() override
   {
      archive.Deinit();
      fileManagerStdioResource.BaseFolderSet(nullptr);
   }

   // Writes through a separate stdio manager rooted in the same folder, so the file lands where
   // the resource manager's Init looks; End must succeed before the file is closed.
   void ArchiveWrite(const std::vector<EntrySpec>& entries, u8 tableKey)
   {
      FileManagerStdio output;
      output.BaseFolderSet(folder.path.c_str());
      File* file = output.Open("resource.dat", FILE_OPEN_WRITE, HEAP_TEMP);
      ASSERT_NE(file, nullptr);
      FileDatWriter writer(file, tableKey);
      for (const EntrySpec& entry : entries)
      {
         ASSERT_TRUE(writer.EntryAdd(entry.name.c_str(), entry.secondName.c_str(), entry.contents.data(),
                                     static_cast<u32>(entry.contents.size()), entry.key));
      }
      ASSERT_TRUE(writer.End());
      ASSERT_TRUE(output.Close(file));
   }

   // Reads a whole entry through FileContentsGet; "<null>" marks that nothing came back, so
   // missing and empty entries still compare as plain strings.
   std::string EntryRead(const char* path)
   {
      u32 size = 0;
      void* contents = archive.FileContentsGet(path, &size, 4, HEAP_DEFAULT, 0);
      if (!contents)
      {
         return "<null>";
      }
      std::string result(static_cast<const char*>(contents), size);
      // The buffer goes back through the archive's own free call.
      archive.FileContentsFree(contents);
      return result;
   }

   TempFolder folder;
   LogCapture log;
   FileManagerDat archive;
};

TEST_F(ArchiveTest, PackedEntriesReadBackWithAnyKeys)
{
   // Sizes around the unscrambler's 32-byte step, and one large entry.
   const size_t sizes[] = {1, 31, 32, 33, 64, 100, 300000};
   for (u8 key : {u8{0}, u8{0xFF}, u8{0x5A}})
   {
      std::vector<EntrySpec> entries;
      for (size_t i = 0; i < sizeof(sizes) / sizeof(sizes[0]); ++i)
      {
         const std::string name = "Folder/Entry" + std::to_string(i) + ".bin";
         // The pattern's seed is i + key, so the entries differ within one archive and between the
         // three keys.
         entries.push_back(
             {name, name, PatternBytes(sizes[i], static_cast<u32>(i) + key), static_cast<u8>(key ^ i)});
      }
      // The empty entry has the same key as the table.
      entries.push_back({"Empty.txt", "Empty.txt", "", key});
      ArchiveWrite(entries, key);
      ASSERT_TRUE(archive.Init());
      // Seven sized entries plus the empty one: 8 in all.
      EXPECT_EQ(archive.entryCount, entries.size());
      for (const EntrySpec& entry : entries)
      {
         EXPECT_TRUE(archive.Exists(entry.name.c_str())) << entry.name;
         // The empty entry is skipped here because EntryRead gives "<null>" for it, as checked
         // just below.
         if (!entry.contents.empty())
         {
            EXPECT_EQ(EntryRead(entry.name.c_str()), entry.contents) << entry.name << " key " << int(key);
         }
      }
      // An empty entry exists but, like an empty file, can't be read whole.
      EXPECT_EQ(EntryRead("Empty.txt"), "<null>");
      // A prefix of stored names ("Folder/Entry0.bin" and the others) is no match; only a whole
      // name is.
      EXPECT_FALSE(archive.Exists("Folder/Entry"));
      EXPECT_FALSE(archive.Exists(""));
      // Closed before the next key's ArchiveWrite replaces the file and Init reads it again.
      archive.Deinit();
   }
}

TEST_F(ArchiveTest, LookupIgnoresCaseAndSlashesAndTakesTheFirstMatch)
{
   // Three entries answer to "twice.txt" (two by their first name, one by its second name
   // TWICE.TXT); the lookup returns the earliest, "first".
   ArchiveWrite({{"Fonts/Main", "Fonts/Main", "main font", 1},
                 {"Primary/Name.json", "alias.json", "by either name", 2},
                 {"twice.txt", "twice.txt", "first", 3},
                 {"twice.txt", "twice.txt", "second", 4},
                 {"other.txt", "TWICE.TXT", "third", 5}},
                0x21);
   ASSERT_TRUE(archive.Init());
   // Upper and lower case match each other, and so do backslash and slash.
   for (const char* request : {"Fonts/Main", "fonts/main", "FONTS\\MAIN", "fonts\\main", "fOnTs/MaIn"})
   {
      EXPECT_EQ(EntryRead(request), "main font") << request;
   }
   EXPECT_FALSE(archive.Exists("Fonts/Mai"));
   // A doubled slash is not folded into one, so this name finds nothing.
   EXPECT_FALSE(archive.Exists("Fonts//Main"));
   EXPECT_EQ(EntryRead("Alias.JSON"), "by either name");
   EXPECT_EQ(EntryRead("primary/name.json"), "by either name");
   EXPECT_EQ(EntryRead("twice.txt"), "first");
   // A null name answers no instead of failing.
   EXPECT_FALSE(archive.Exists(nullptr));
}

TEST_F(ArchiveTest, OpenRefusesWritesEmptyNamesAndMissingEntries)
{
   ArchiveWrite({{"a.txt", "a.txt", "a", 0}}, 0);
   ASSERT_TRUE(archive.Init());
   EXPECT_EQ(archive.Open("a.txt", FILE_OPEN_WRITE, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerDat::Open -- invalid options (2) for file \"a.txt\"\n"));
   EXPECT_EQ(archive.Open("", FILE_OPEN_READ, HEAP_TEMP), nullptr);
   EXPECT_EQ(archive.Open(nullptr, FILE_OPEN_READ, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerDat::Open -- filename not specified\n"));
   EXPECT_EQ(archive.Open("b.txt", FILE_OPEN_READ, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerDat::Open -- Unable to open file for reading: \"b.txt\"\n"));

   // The archive is read-only: every folder operation answers no.
   EXPECT_FALSE(archive.FileCheck("a.txt"));
   EXPECT_FALSE(archive.FileDelete("a.txt"));
   EXPECT_FALSE(archive.FileCopy("b.txt", "a.txt", HEAP_TEMP));
   EXPECT_EQ(archive.FolderContentsGet("", HEAP_TEMP, 0), nullptr);

   // Close accepts only a handle the archive opened: null, an unrelated object and a stdio file
   // are each refused.
   EXPECT_FALSE(archive.Close(nullptr));
   LogCapture other;
   EXPECT_FALSE(archive.Close(&other));
   FileStdio* foreign = MemoryNew<FileStdio>(HEAP_TEMP);
   EXPECT_FALSE(archive.Close(foreign));
   // The stdio resource manager also refuses the stdio file, which it never opened.
   EXPECT_FALSE(fileManagerStdioResource.Close(foreign));
}

TEST_F(ArchiveTest, EntryReadsStayInsideTheEntry)
{
   const std::string before = PatternBytes(50, 1);
   const std::string middle = PatternBytes(100, 2);
   const std::string after = PatternBytes(50, 3);
   // The middle entry lies between two others, so any read that strays past its edges would pick
   // up their bytes.
   ArchiveWrite(
       {{"before", "before", before, 9}, {"middle", "middle", middle, 0x77}, {"after", "after", after, 8}},
       0x13);
   ASSERT_TRUE(archive.Init());
   File* file = archive.Open("middle", FILE_OPEN_READ, HEAP_DEFAULT);
   File* other = archive.Open("middle", FILE_OPEN_READ, HEAP_DEFAULT);
   ASSERT_NE(file, nullptr);
   ASSERT_NE(other, nullptr);
   EXPECT_EQ(file->SizeGet(), 100);
   EXPECT_EQ(file->PositionGet(), 0);
   EXPECT_FALSE(file->EndCheck());

   char buffer[256];
   // Ninety bytes into the 100-byte entry, a 256-byte read yields only the last 10 and reaches the
   // end.
   ASSERT_TRUE(file->PositionSet(90, FILE_ORIGIN_START));
   EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 10u);
   EXPECT_EQ(std::string(buffer, 10), middle.substr(90));
   EXPECT_TRUE(file->EndCheck());
   EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);

   // Each open entry has its own handle.
   EXPECT_EQ(other->PositionGet(), 0);
   EXPECT_EQ(other->Read(buffer, 4), 4u);
   EXPECT_EQ(std::string(buffer, 4), middle.substr(0, 4));

   // Seeking from the end lands at 100; then 30 back from there gives 70.
   ASSERT_TRUE(file->PositionSet(0, FILE_ORIGIN_END));
   EXPECT_EQ(file->PositionGet(), 100);
   ASSERT_TRUE(file->PositionSet(-30, FILE_ORIGIN_CURRENT));
   EXPECT_EQ(file->PositionGet(), 70);
   // ReadAt reads 20 bytes from offset 10 and leaves the position at 70.
   EXPECT_TRUE(file->ReadAt(buffer, 20, 10));
   EXPECT_EQ(std::string(buffer, 20), middle.substr(10, 20));
   EXPECT_EQ(file->PositionGet(), 70);
   // 95 + 20 = 115 runs past the 100-byte entry, so this ReadAt fails instead of returning a short
   // read.
   EXPECT_FALSE(file->ReadAt(buffer, 20, 95));

   // Before the entry lie the bytes of another one: nothing is read there.
   ASSERT_TRUE(file->PositionSet(-5, FILE_ORIGIN_START));
   // Five bytes before the start is not counted as the end, yet the read there gives 0 bytes.
   EXPECT_FALSE(file->EndCheck());
   EXPECT_EQ(file->Read(buffer, 10), 0u);

   // Writes are taken as zero bytes, while Flush still reports success.
   EXPECT_EQ(file->Write("x", 1), 0u);
   EXPECT_TRUE(file->Flush());
   EXPECT_TRUE(archive.Close(file));
   EXPECT_TRUE(archive.Close(other));
}

TEST_F(ArchiveTest, ArchiveWithoutTableStartsButHoldsNothing)
{
   // Same trailer shape as ArchiveBytes: magic, table offset and count as four bytes each, then
   // one key byte.
   std::string bytes = "leading bytes";
   LittleEndianAppend(bytes, FILE_DAT_MAGIC_NO_TABLE);
   LittleEndianAppend(bytes, 0);
   LittleEndianAppend(bytes, 0);
   bytes.push_back(0);
   folder.FileWrite("resource.dat", bytes);
   ASSERT_TRUE(archive.Init());
   EXPECT_FALSE(archive.Exists("leading"));
   EXPECT_EQ(archive.Open("leading", FILE_OPEN_READ, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerDat::Open -- Unable to open file for reading: \"leading\"\n"));
}

// A table of raw records, scrambled with key, and the trailer that points at it.
std::string ArchiveBytes(const std::string& contents, const std::string& table, u32 tableOffset, u32 count,
                         u32 magic = FILE_DAT_MAGIC, u8 key = 0x44)
{
   // Contents first, then every table byte XORed with the key, then a 13-byte trailer: magic,
   // table offset, count, key byte. In the good cases tableOffset equals the contents' length.
   std::string bytes = contents;
   for (char c : table)
   {
      bytes.push_back(static_cast<char>(c ^ key));
   }
   LittleEndianAppend(bytes, magic);
   LittleEndianAppend(bytes, tableOffset);
   LittleEndianAppend(bytes, count);
   bytes.push_back(static_cast<char>(key));
   return bytes;
}

std::string Record(const std::string& name, u32 offset, u32 size)
{
   // Name twice, each ending in NUL, then offset, size, a zero word and a zero byte: Record("a",
   // 0, 10) is 4 + 12 + 1 = 17 bytes.
   std::string record = name + '\0' + name + '\0';
   LittleEndianAppend(record, offset);
   LittleEndianAppend(record, size);
   LittleEndianAppend(record, 0);
   record.push_back(0);
   return record;
}

TEST_F(ArchiveTest, HandMadeArchiveMatchesTheWriter)
{
   // The layout written by hand reads the same as the writer's: the format is fixed, not shared code.
   const std::string contents = "0123456789";
   // Offset 2 and size 5 on "0123456789" give "23456"; the table starts at 10, right after the
   // contents, and the backslash name is found as "dir/file".
   folder.FileWrite("resource.dat", ArchiveBytes(contents, Record("Dir\\File", 2, 5), 10, 1));
   ASSERT_TRUE(archive.Init());
   EXPECT_EQ(EntryRead("dir/file"), "23456");
}

TEST_F(ArchiveTest, DamagedArchivesEndTheProgramBeforeReadingOutsideTheFile)
{
   const std::string contents = "0123456789";
   const std::string good = Record("a", 0, 10);
   struct Case
   {
      const char* what;
      std::string bytes;
   };
   std::string trailerOnly;
   LittleEndianAppend(trailerOnly, FILE_DAT_MAGIC);
   const Case cases[] = {
       {"empty file", ""},
       {"shorter than the trailer", trailerOnly + "12345678"},
       {"unknown magic", ArchiveBytes(contents, good, 10, 1, 0x12345678)},
       {"table offset past the end", ArchiveBytes(contents, good, 1000, 1)},
       {"table offset at the trailer", ArchiveBytes(contents, good, 10 + static_cast<u32>(good.size()), 1)},
       {"records running past the table",
        ArchiveBytes(contents, good + Record("b", 0, 1).substr(0, 10), 10, 2)},
       {"name without its end", ArchiveBytes(contents, std::string("abc"), 10, 1)},
       {"huge count", ArchiveBytes(contents, good, 10, 0xFFFFFFFFu)},
       {"data beyond the file", ArchiveBytes(contents, Record("a", 5, 1000), 10, 1)},
       {"data offset beyond the file", ArchiveBytes(contents, Record("a", 0xFFFFFFF0u, 16), 10, 1)},
   };
   for (const Case& c : cases)
   {
      folder.FileWrite("resource.dat", c.bytes);
      // Init runs in the death test's child; the box function is set inside it so the fatal text
      // reaches stderr.
      EXPECT_DEATH(
          {
             LogMessageBoxFunctionSet(StderrBox);
             archive.Init();
          },
          "FileManagerDat::Init -- Failed to initialize using resource file: resource.dat")
          << c.what;
   }
   // With the file gone, Init fails earlier, on opening, and logs a different message.
   unlink(folder.Join("resource.dat").c_str());
   EXPECT_DEATH(
       {
          LogMessageBoxFunctionSet(StderrBox);
          archive.Init();
       },
       "FileManagerDat::Init -- Unable to open resource file: resource.dat");
}

TEST_F(ArchiveTest, StartUpPrefersTheArchiveInTheWorkingFolder)
{
   char previous[4096];
   ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
   ASSERT_EQ(chdir(folder.path.c_str()), 0);
   // Unrooted, the resource manager works from the working folder, now the test's folder.
   fileManagerStdioResource.BaseFolderSet(nullptr);

   // No archive exists yet, so start-up picks the stdio resource manager.
   FileManagersInit();
   EXPECT_EQ(fileManagerResource, &fileManagerStdioResource);
   FileManagersDeinit();

   // Written into the working folder, the archive is what the next start-up finds and prefers.
   ArchiveWrite({{"Scripts/BuildConsts.json", "Scripts/BuildConsts.json", "{}", 7}}, 7);
   FileManagersInit();
   EXPECT_EQ(fileManagerResource, &fileManagerDatResource);
   EXPECT_TRUE(fileManagerResource->Exists("Scripts/BuildConsts.json"));
   FileManagersDeinit();
   // Deinit clears the chosen manager and the archive's entries.
   EXPECT_EQ(fileManagerResource, nullptr);
   EXPECT_EQ(fileManagerDatResource.entries, nullptr);
   // The previous working folder is restored before the fixture removes its own folder.
   ASSERT_EQ(chdir(previous), 0);
}
} // namespace
