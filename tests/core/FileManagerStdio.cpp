// Tests of the folder file manager: opening, whole-file reads, folder operations, copying and the
// save-data folder.
#include "core/FileManagerStdio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "core/FileStdio.h"
#include "core/Memory.h"
#include "tests/ChildRun.h"
#include "tests/core/FileTestSupport.h"

using namespace Corvale;
using namespace CorvaleTest;

namespace
{
// An open of a pipe that waits for the other end would wait for ever: each open that may meet one
// runs in a child that must end within this.
constexpr std::chrono::seconds FILE_MANAGER_STDIO_OPEN_LIMIT(30);

class FileManagerStdioTest : public ::testing::Test
{
 protected:
   // The assertion ends the test at once if the base folder is refused, so every relative path
   // used below resolves inside the fixture's temporary folder.
   void SetUp() override { ASSERT_TRUE(manager.BaseFolderSet(folder.path.c_str())); }

   TempFolder folder;
   FileManagerStdio manager;
   LogCapture log;
};

// Each case runs on a manager of its own, so what one case stores can't leak into the next.
TEST_F(FileManagerStdioTest, BaseFolderSetAppendsOneSlashAndRefusesLongFolders)
{
   struct Case
   {
      const char* folder;
      bool result;
      // The base folder expected afterwards, or nullptr where the table doesn't check it; the
      // longest folder is checked below by length instead.
      const char* stored;
   };
   // The longest folder leaves room for the '/' and the terminator.
   const std::string longest(FILE_FULL_PATH_SIZE - 4, 'a');
   const std::string tooLong(FILE_FULL_PATH_SIZE - 3, 'a');
   const Case cases[] = {
       {nullptr, true, ""},
       {"", true, ""},
       {"Saves", true, "Saves/"},
       {"Saves/", true, "Saves/"},
       {longest.c_str(), true, nullptr},
   };
   for (const Case& c : cases)
   {
      FileManagerStdio other;
      // Each case starts from a manager already holding "before/". So the null and empty cases
      // show that a set replaces the old folder with an empty one rather than keeping it.
      other.BaseFolderSet("before");
      // The folder is streamed into the failure message so a failing case names itself, with
      // "null" standing in for nullptr.
      EXPECT_EQ(other.BaseFolderSet(c.folder), c.result) << (c.folder ? c.folder : "null");
      if (c.stored)
      {
         EXPECT_STREQ(other.BaseFolderGet(), c.stored);
      }
   }
   // Worked number: a folder of FILE_FULL_PATH_SIZE - 4 characters gains one '/', so the stored
   // text is FILE_FULL_PATH_SIZE - 3 characters long.
   FileManagerStdio other;
   other.BaseFolderSet(longest.c_str());
   EXPECT_EQ(strlen(other.BaseFolderGet()), FILE_FULL_PATH_SIZE - 3);
   // A refused set keeps the folder stored before it, so "kept/" survives the too-long call.
   other.BaseFolderSet("kept");
   EXPECT_FALSE(other.BaseFolderSet(tooLong.c_str()));
   EXPECT_STREQ(other.BaseFolderGet(), "kept/");
}

TEST_F(FileManagerStdioTest, OpenRefusesBadOptionsAndReportsMissingFiles)
{
   for (i32 option : {0, 4, 5})
   {
      EXPECT_EQ(manager.Open("a.txt", option, HEAP_TEMP), nullptr);
      EXPECT_TRUE(log.Contains("FileManagerStdio::Open -- invalid options (" + std::to_string(option) +
                               ") for file \"a.txt\"\n"));
   }
   EXPECT_FALSE(std::filesystem::exists(folder.Join("a.txt")));

   // A read-write open doesn't create a missing file: it fails and logs the "for writing" message
   // with the full path.
   EXPECT_EQ(manager.Open("missing.txt", FILE_OPEN_READ_WRITE, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerStdio::Open -- Unable to open file for writing: \"" +
                            folder.Join("missing.txt") + "\"\n"));

   EXPECT_EQ(manager.Open("missing.txt", FILE_OPEN_READ, HEAP_TEMP), nullptr);
   EXPECT_TRUE(log.Contains("FileManagerStdio::Open -- Unable to open file for reading: \"" +
                            folder.Join("missing.txt") + "\"\n"));

   // A folder is no file, though Linux would open it for reading.
   folder.FileWrite("sub/x", "x");
   // "sub" is made as a folder by writing a file inside it.
   EXPECT_EQ(manager.Open("sub", FILE_OPEN_READ, HEAP_TEMP), nullptr);
}

TEST_F(FileManagerStdioTest, WrittenFileReadsBackWholeAndPositionsHold)
{
   // Writes 20000 bytes, then flushes and closes, so the read below sees the whole file on disk.
   File* file = manager.Open("data.bin", FILE_OPEN_WRITE, HEAP_DEFAULT);
   ASSERT_NE(file, nullptr);
   const std::string bytes = PatternBytes(20000, 7);
   EXPECT_EQ(file->Write(bytes.data(), static_cast<u32>(bytes.size())), bytes.size());
   EXPECT_TRUE(file->Flush());
   EXPECT_TRUE(manager.Close(file));

   file = manager.Open("data.bin", FILE_OPEN_READ, HEAP_DEFAULT);
   ASSERT_NE(file, nullptr);
   ASSERT_TRUE(file->PositionSet(100, FILE_ORIGIN_START));
   EXPECT_EQ(file->SizeGet(), 20000);
   EXPECT_EQ(file->PositionGet(), 100);

   char piece[16];
   // ReadAt reads at an absolute offset, here 5000, and then puts the position back at 100.
   EXPECT_TRUE(file->ReadAt(piece, sizeof(piece), 5000));
   EXPECT_EQ(std::string(piece, sizeof(piece)), bytes.substr(5000, sizeof(piece)));
   EXPECT_EQ(file->PositionGet(), 100);
   // Fewer bytes than asked for is a failure, and the position still comes back.
   EXPECT_FALSE(file->ReadAt(piece, sizeof(piece), 19990));
   EXPECT_EQ(file->PositionGet(), 100);

   // An offset of -10 from the end lands at 19990. A 16-byte read then returns the 10 bytes left
   // and reaches the end.
   ASSERT_TRUE(file->PositionSet(-10, FILE_ORIGIN_END));
   EXPECT_EQ(file->Read(piece, sizeof(piece)), 10u);
   EXPECT_TRUE(file->EndCheck());
   EXPECT_TRUE(manager.Close(file));

   u32 size = 0;
   void* contents = manager.FileContentsGet("data.bin", &size, 16, HEAP_DEFAULT, 3);
   ASSERT_NE(contents, nullptr);
   EXPECT_EQ(size, 20000u);
   EXPECT_EQ(memcmp(contents, bytes.data(), bytes.size()), 0);
   EXPECT_EQ(reinterpret_cast<uptr>(contents) % 16, 0u);
   manager.FileContentsFree(contents);

   // The overload that takes an allocator returns a block that the caller frees through that same
   // allocator.
   contents = manager.FileContentsGet("data.bin", &size, allocatorDefault, 0);
   ASSERT_NE(contents, nullptr);
   EXPECT_EQ(memcmp(contents, bytes.data(), bytes.size()), 0);
   allocatorDefault->Free(contents);
}

TEST_F(FileManagerStdioTest, WholeFileReadersRefuseEmptyFilesAndCutMalformedText)
{
   folder.FileWrite("empty.txt", "");
   u32 size = 99;
   EXPECT_EQ(manager.FileContentsGet("empty.txt", &size, 4, HEAP_DEFAULT, 0), nullptr);
   EXPECT_EQ(manager.FileTextGet("empty.txt", &size, 4, HEAP_DEFAULT, HEAP_TEMP), nullptr);
   EXPECT_EQ(size, 99u);
   EXPECT_EQ(manager.FileContentsGet("missing.txt", &size, 4, HEAP_DEFAULT, 0), nullptr);

   // Nine bytes in all, with the text valid only up to the 0xFF byte.
   folder.FileWrite("text.txt", "ab\xC3\xA9"
                                "cd\xFFgh");
   char* text = manager.FileTextGet("text.txt", &size, 4, HEAP_DEFAULT, HEAP_TEMP);
   ASSERT_NE(text, nullptr);
   EXPECT_STREQ(text, "ab\xC3\xA9"
                      "cd");
   EXPECT_EQ(size, 9u);
   manager.FileTextFree(text);

   folder.FileWrite("plain.txt", "hello");
   // A null size pointer is accepted when the caller doesn't want the size.
   text = manager.FileTextGet("plain.txt", nullptr, 4, HEAP_DEFAULT, HEAP_TEMP);
   ASSERT_NE(text, nullptr);
   EXPECT_STREQ(text, "hello");
   manager.FileTextFree(text);
}

TEST_F(FileManagerStdioTest, CloseRefusesNullAndOtherKindsOfFile)
{
   EXPECT_FALSE(manager.Close(nullptr));
   LogCapture other;
   // A File that isn't of the manager's own kind is refused rather than closed.
   EXPECT_FALSE(manager.Close(&other));
   // A stream already closed gives false but the object still goes.
   FileStdio* file = MemoryNew<FileStdio>(HEAP_DEFAULT);
   EXPECT_FALSE(manager.Close(file));
}

TEST_F(FileManagerStdioTest, ChecksTellFilesFromFolders)
{
   folder.FileWrite("sub/file.txt", "x");
   struct Case
   {
      const char* path;
      bool exists, file, folder;
   };
   const Case cases[] = {
       {"sub/file.txt", true, true, false},
       {"sub", true, false, true},
       {"", true, false, true},
       {"nothing", false, false, false},
       {"sub/file.txt/below", false, false, false},
   };
   for (const Case& c : cases)
   {
      EXPECT_EQ(manager.Exists(c.path), c.exists) << c.path;
      EXPECT_EQ(manager.FileCheck(c.path), c.file) << c.path;
      EXPECT_EQ(manager.FolderCheck(c.path), c.folder) << c.path;
   }
   EXPECT_FALSE(manager.Exists(nullptr));
}

TEST_F(FileManagerStdioTest, FolderListingNamesEveryEntryButDots)
{
   folder.FileWrite("list/a.json", "1");
   folder.FileWrite("list/b.png", "2");
   folder.FileWrite("list/inner/c", "3");
   Table<char*>* table = manager.FolderContentsGet("list", HEAP_TEMP, 0);
   ASSERT_NE(table, nullptr);
   EXPECT_EQ(table->allocator, allocatorHeaps[HEAP_TEMP]);
   std::set<std::string> names;
   // The listing's order isn't relied on; the names go into a set and are compared as a whole.
   for (i32 i = 0; i < table->count; ++i)
   {
      names.insert(table->data[i]);
   }
   EXPECT_EQ(names, (std::set<std::string>{"a.json", "b.png", "inner"}));
   manager.FolderContentsFree(table);

   table = manager.FolderContentsGet("no/such/folder", HEAP_DEFAULT, 0);
   ASSERT_NE(table, nullptr);
   EXPECT_EQ(table->count, 0);
   manager.FolderContentsFree(table);

   // The base folder itself, and a path that is a file.
   table = manager.FolderContentsGet("", HEAP_DEFAULT, 0);
   ASSERT_NE(table, nullptr);
   EXPECT_EQ(table->count, 1);
   manager.FolderContentsFree(table);
   EXPECT_EQ(manager.FolderContentsGet("list/a.json", HEAP_DEFAULT, 0), nullptr);
   EXPECT_EQ(manager.FolderContentsGet(nullptr, HEAP_DEFAULT, 0), nullptr);
   // Freeing a null table is accepted.
   manager.FolderContentsFree(nullptr);
}

TEST_F(FileManagerStdioTest, FolderCreateDeleteAndRenameTakeTheNewNameFirst)
{
   // FolderCreate makes one level only: an existing folder or a missing parent makes it fail.
   EXPECT_TRUE(manager.FolderCreate("made"));
   EXPECT_FALSE(manager.FolderCreate("made"));
   EXPECT_FALSE(manager.FolderCreate("two/levels"));
   // The new name comes first, then the old one.
   EXPECT_TRUE(manager.FolderRename("renamed", "made"));
   EXPECT_TRUE(manager.FolderCheck("renamed"));
   EXPECT_FALSE(manager.FolderCheck("made"));

   folder.FileWrite("renamed/old.txt", "contents");
   // A folder that still holds a file can't be deleted, and FileDelete refuses a folder.
   EXPECT_FALSE(manager.FolderDelete("renamed"));
   EXPECT_FALSE(manager.FileDelete("renamed"));
   EXPECT_TRUE(manager.FileRename("renamed/new.txt", "renamed/old.txt"));
   EXPECT_FALSE(manager.Exists("renamed/old.txt"));
   EXPECT_EQ(folder.FileRead("renamed/new.txt"), "contents");
   // The source is gone after the first rename, so renaming it again fails.
   EXPECT_FALSE(manager.FileRename("renamed/new.txt", "renamed/old.txt"));

   EXPECT_TRUE(manager.FileDelete("renamed/new.txt"));
   EXPECT_FALSE(manager.FileDelete("renamed/new.txt"));
   EXPECT_TRUE(manager.FolderDelete("renamed"));
   EXPECT_FALSE(manager.FolderCheck("renamed"));
}

TEST_F(FileManagerStdioTest, ModificationTimeIsTheFilesOwn)
{
   folder.FileWrite("dated.txt", "x");
   // utimbuf holds the access time first and the modification time second; only the second should
   // come back.
   utimbuf times = {1000000000, 1234567890};
   ASSERT_EQ(utime(folder.Join("dated.txt").c_str(), &times), 0);
   EXPECT_EQ(manager.FileModificationTimeGet("dated.txt"), 1234567890u);
   // A missing file reports a modification time of 0.
   EXPECT_EQ(manager.FileModificationTimeGet("missing.txt"), 0u);
}

TEST_F(FileManagerStdioTest, CopyOfALargeFileIsByteExact)
{
   // Not a multiple of the copy's piece size, so the last piece is short.
   const std::string bytes = PatternBytes(8192 * 40 + 123, 3);
   // Forty whole multiples of 8192 plus 123 bytes.
   folder.FileWrite("big.bin", bytes);
   EXPECT_TRUE(manager.FileCopy("copy.bin", "big.bin", HEAP_TEMP));
   EXPECT_EQ(folder.FileRead("copy.bin"), bytes);
   EXPECT_TRUE(manager.FileRename("moved.bin", "copy.bin"));
   EXPECT_EQ(folder.FileRead("moved.bin"), bytes);

   folder.FileWrite("empty.bin", "");
   // Copying an empty source still creates the target, as an empty file.
   EXPECT_TRUE(manager.FileCopy("empty-copy.bin", "empty.bin", HEAP_TEMP));
   EXPECT_TRUE(manager.FileCheck("empty-copy.bin"));

   // A failed copy leaves no target behind, and a target inside a missing folder fails too.
   EXPECT_FALSE(manager.FileCopy("never.bin", "missing.bin", HEAP_TEMP));
   EXPECT_FALSE(manager.Exists("never.bin"));
   EXPECT_FALSE(manager.FileCopy("no/folder/copy.bin", "big.bin", HEAP_TEMP));
}

// A file that stops after a set number of bytes, read or written.
class ShortFile : public FileStdio
{
 public:
   // Passes at most the remaining budget on to FileStdio::Read, so reads come up short once the
   // budget runs out.
   u32 Read(void* buffer, u32 count) override { return FileStdio::Read(buffer, Allow(count)); }
   u32 Write(const void* buffer, u32 count) override { return FileStdio::Write(buffer, Allow(count)); }

   // Grants the smaller of the request and the budget, and takes it off the budget. Worked number:
   // with a budget of 20000, asking for 15000 grants 15000; asking for 15000 again grants 5000;
   // every call after that grants 0.
   u32 Allow(u32 count)
   {
      const u32 allowed = count < budget ? count : budget;
      budget -= allowed;
      return allowed;
   }
   // Bytes left for all reads and writes of this file together.
   u32 budget = 0;
};

// Hands out ShortFile objects for the chosen open option.
class ShortFileManager : public FileManagerStdio
{
 public:
   // Only opens with shortOption, on a path FullPathForm accepts, get a ShortFile; every other
   // open goes to FileManagerStdio::Open.
   File* Open(const char* path, i32 options, i32 heapId) override
   {
      char fullPath[FILE_PATH_SIZE];
      if (options != shortOption || !FullPathForm(fullPath, FILE_PATH_SIZE, path))
      {
         return FileManagerStdio::Open(path, options, heapId);
      }
      ShortFile* file = MemoryNew<ShortFile>(heapId);
      // The stream is opened straight from the full path, binary for reading when the option is
      // FILE_OPEN_READ and binary for writing otherwise.
      file->stream = fopen(fullPath, options == FILE_OPEN_READ ? "rb" : "wb");
      // Each file gets its own copy of the manager's budget.
      file->budget = budget;
      return file;
   }
   // The open option whose files stop short.
   i32 shortOption = FILE_OPEN_READ;
   // The budget handed to each short file.
   u32 budget = 0;
};

TEST_F(FileManagerStdioTest, CopyThatStopsShortFailsAndLeavesNoTarget)
{
   folder.FileWrite("source.bin", PatternBytes(50000, 9));
   // The source is shortened first, then the target, so copy failures on both the read side and
   // the write side are covered.
   for (i32 option : {FILE_OPEN_READ, FILE_OPEN_WRITE})
   {
      ShortFileManager shortManager;
      shortManager.BaseFolderSet(folder.path.c_str());
      shortManager.shortOption = option;
      // A 20000-byte budget against a 50000-byte source makes the copy stop partway, and the
      // partial target must be removed.
      shortManager.budget = 20000;
      EXPECT_FALSE(shortManager.FileCopy("target.bin", "source.bin", HEAP_TEMP)) << option;
      EXPECT_FALSE(shortManager.Exists("target.bin")) << option;
   }
}

// Saves XDG_DATA_HOME before each test and restores it after, and clears fileManagerPersistence,
// so no test's environment or global reaches the next.
class PersistenceTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      const char* old = getenv("XDG_DATA_HOME");
      // Kept apart from the value because an unset variable and an empty one differ: TearDown
      // unsets the first and restores the second.
      hadDataHome = old != nullptr;
      oldDataHome = old ? old : "";
   }
   void TearDown() override
   {
      if (hadDataHome)
      {
         setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
      }
      else
      {
         unsetenv("XDG_DATA_HOME");
      }
      // Global state that tests here set; cleared so a later test starts without a persistence
      // manager.
      fileManagerPersistence = nullptr;
   }

   TempFolder folder;
   LogCapture log;
   bool hadDataHome = false;
   std::string oldDataHome;
};

TEST_F(PersistenceTest, SaveDataFolderIsMadeWithItsMissingParents)
{
   // None of home/.local/share exists yet; the init must create every level.
   const std::string dataHome = folder.Join("home/.local/share");
   setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
   ASSERT_TRUE(FileManagersPersistenceInit("Corvale", "CardGames"));
   ASSERT_EQ(fileManagerPersistence, &fileManagerStdioPersistence);
   // The base folder is the data home followed by both names, ending in '/'.
   EXPECT_EQ(std::string(fileManagerPersistence->BaseFolderGet()), dataHome + "/Corvale/CardGames/");
   EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/Corvale/CardGames"));

   // A second start finds everything in place; saves land in the folder.
   ASSERT_TRUE(FileManagersPersistenceInit("Corvale", "CardGames"));
   File* file = fileManagerPersistence->Open("Settings.json", FILE_OPEN_WRITE, HEAP_TEMP);
   ASSERT_NE(file, nullptr);
   file->Write("{}", 2);
   EXPECT_TRUE(fileManagerPersistence->Close(file));
   EXPECT_EQ(folder.FileRead("home/.local/share/Corvale/CardGames/Settings.json"), "{}");
}

TEST_F(PersistenceTest, FailuresLeaveNoPersistenceManager)
{
   fileManagerPersistence = &fileManagerStdioPersistence;
   EXPECT_FALSE(FileManagerStdio::PersistenceFileManagerInit(folder.path.c_str(), nullptr, "CardGames"));
   EXPECT_EQ(fileManagerPersistence, nullptr);

   // A file stands where the parent folder should be made, and the log line names that path.
   folder.FileWrite("blocker", "a file where the folder should be");
   const std::string blocked = folder.Join("blocker");
   EXPECT_FALSE(FileManagerStdio::PersistenceFileManagerInit(folder.path.c_str(), "blocker", "CardGames"));
   EXPECT_TRUE(
       log.Contains("FileManagerStdio::PersistenceFileManagerInit -- Failed to create the parent of the "
                    "game's persistence folder: \"" +
                    blocked + "\""));
   // With a file given as the data home itself, the grandparent level can't be made.
   EXPECT_FALSE(FileManagerStdio::PersistenceFileManagerInit(blocked.c_str(), "Corvale", "CardGames"));
   EXPECT_TRUE(log.Contains("Failed to create the grandparent of the game's persistence folder"));
   EXPECT_EQ(fileManagerPersistence, nullptr);
}

TEST_F(PersistenceTest, ApplicationDataFolderFollowsTheDataHomeOrHome)
{
   char destination[FILE_PATH_SIZE];
   // An absolute data home is used as it stands.
   setenv("XDG_DATA_HOME", "/srv/data", 1);
   ASSERT_TRUE(FileManagerStdio::ApplicationDataFolderGet(destination, FILE_PATH_SIZE));
   EXPECT_STREQ(destination, "/srv/data");

   // A relative data home is not to be used.
   setenv("XDG_DATA_HOME", "relative", 1);
   const char* home = getenv("HOME");
   // The fallback to HOME + "/.local/share" is checked only when HOME is set and not empty.
   if (home && home[0])
   {
      ASSERT_TRUE(FileManagerStdio::ApplicationDataFolderGet(destination, FILE_PATH_SIZE));
      EXPECT_EQ(std::string(destination), std::string(home) + "/.local/share");
   }
}
} // namespace

// Every file written is a new file of the writer's own: a link, a hard link, a pipe or a stale
// file at its name is replaced, and whatever they lead to keeps every byte.
TEST_F(FileManagerStdioTest, ANewFileReplacesWhatStandsAtItsNameAndWritesThroughNothing)
{
   struct Case
   {
      const char* what;
      // Makes what stands at "new.tmp"; "target" is the file it may lead to.
      std::function<void()> make;
   };
   // Cases make what stands at this name; target is the file it may lead to.
   const std::string name = folder.Join("new.tmp");
   const std::string target = folder.Join("target");
   const Case cases[] = {
       {"nothing", [] {}},
       {"a link to another file", [&] { ASSERT_EQ(symlink("target", name.c_str()), 0); }},
       {"a link to a missing file", [&] { ASSERT_EQ(symlink("missing", name.c_str()), 0); }},
       {"a hard link to another file", [&] { ASSERT_EQ(link(target.c_str(), name.c_str()), 0); }},
       {"a stale file", [&] { folder.FileWrite("new.tmp", "stale bytes, longer than the new ones"); }},
       {"a pipe nobody writes", [&] { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Each case starts with nothing at the name and no "missing" file, and the target rewritten
      // with its known text.
      std::filesystem::remove(name);
      std::filesystem::remove(folder.Join("missing"));
      folder.FileWrite("target", "Bob's profile");
      c.make();
      // The open, the write and the close run in a child that must end within the limit, so an
      // open that blocks on the pipe fails the case instead of hanging the run.
      const bool written =
          TestSupport::ChildRunWithin(FILE_MANAGER_STDIO_OPEN_LIMIT,
                                      [&]
                                      {
                                         File* file = manager.Open("new.tmp", FILE_OPEN_WRITE, HEAP_TEMP);
                                         return file && file->Write("new", 3) == 3u && manager.Close(file);
                                      });
      // What stands at the name may still be the pipe: nothing reads it after a failure.
      ASSERT_TRUE(written) << "the open, the write or the close failed, or the open blocked";
      EXPECT_EQ(folder.FileRead("target"), "Bob's profile");
      // Writing through a link to a missing file must not create that file.
      EXPECT_FALSE(std::filesystem::exists(folder.Join("missing")));
      // The name now holds a regular file of its own, not the link.
      EXPECT_FALSE(std::filesystem::is_symlink(name));
      EXPECT_EQ(folder.FileRead("new.tmp"), "new");
   }
   // A folder at the name is not removed: the open fails.
   std::filesystem::remove(name);
   folder.FileWrite("new.tmp/inside", "kept");
   // A folder at the name makes the open fail, and the folder's contents are kept.
   EXPECT_EQ(manager.Open("new.tmp", FILE_OPEN_WRITE, HEAP_TEMP), nullptr);
   EXPECT_EQ(folder.FileRead("new.tmp/inside"), "kept");
}

// Updating in place reaches only a regular file under no other name: through a link or a hard link
// it would change another file, and a pipe would wait for ever.
TEST_F(FileManagerStdioTest, AnUpdateInPlaceRefusesLinksHardLinksAndPipes)
{
   struct Case
   {
      const char* what;
      std::function<void()> make;
      // Whether a read-write open should succeed for this case.
      bool opens;
   };
   const std::string name = folder.Join("file.bin");
   const std::string target = folder.Join("target");
   const Case cases[] = {
       {"a file of its own", [&] { folder.FileWrite("file.bin", "own"); }, true},
       {"a link to another file", [&] { ASSERT_EQ(symlink("target", name.c_str()), 0); }, false},
       {"a hard link to another file", [&] { ASSERT_EQ(link(target.c_str(), name.c_str()), 0); }, false},
       {"a pipe nobody writes", [&] { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }, false},
       {"a folder", [&] { folder.FileWrite("file.bin/inside", "kept"); }, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // remove_all, because the folder case leaves a folder at the name.
      std::filesystem::remove_all(name);
      folder.FileWrite("target", "Bob's profile");
      c.make();
      const bool asExpected = TestSupport::ChildRunWithin(
          FILE_MANAGER_STDIO_OPEN_LIMIT,
          [&]
          {
             File* file = manager.Open("file.bin", FILE_OPEN_READ_WRITE, HEAP_TEMP);
             // An open that succeeds passes only if the case expects it and the write and close
             // both work; a refused open passes only if the case expects a refusal.
             return file ? c.opens && file->Write("new", 3) == 3u && manager.Close(file) : !c.opens;
          });
      ASSERT_TRUE(asExpected) << (c.opens ? "refused" : "opened") << ", or the open blocked";
      if (c.opens)
      {
         EXPECT_EQ(folder.FileRead("file.bin"), "new");
      }
      // The target keeps its text in every case, the hard link included.
      EXPECT_EQ(folder.FileRead("target"), "Bob's profile");
   }
}

// A pipe or a device is no file to read: the checks tell it from one, and an open for reading
// refuses it at once rather than wait for a writer that never comes.
TEST_F(FileManagerStdioTest, PipesAreNoRegularFilesAndOpenForReadingRefusesThemAtOnce)
{
   folder.FileWrite("file.json", "{}");
   folder.FileWrite("sub/x", "x");
   ASSERT_EQ(mkfifo(folder.Join("pipe.json").c_str(), 0600), 0);
   ASSERT_EQ(symlink("file.json", folder.Join("link.json").c_str()), 0);
   ASSERT_EQ(symlink("pipe.json", folder.Join("pipe-link.json").c_str()), 0);
   struct Case
   {
      const char* path;
      bool regular;
   };
   // A link to a regular file counts as regular; a link to a pipe, a folder and a missing name do
   // not.
   const Case cases[] = {{"file.json", true},       {"link.json", true}, {"pipe.json", false},
                         {"pipe-link.json", false}, {"sub", false},      {"missing.json", false}};
   for (const Case& c : cases)
   {
      EXPECT_EQ(manager.RegularFileCheck(c.path), c.regular) << c.path;
   }
   // FileCheck and RegularFileCheck differ: a pipe is no folder, so FileCheck holds for it.
   EXPECT_TRUE(manager.FileCheck("pipe.json")) << "a pipe is still no folder";

   // Both opens must return null, inside a time-limited child so that a blocking open ends the
   // test instead of hanging it.
   EXPECT_TRUE(TestSupport::ChildRunWithin(FILE_MANAGER_STDIO_OPEN_LIMIT,
                                           [&]
                                           {
                                              return !manager.Open("pipe.json", FILE_OPEN_READ, HEAP_TEMP) &&
                                                     !manager.Open("pipe-link.json", FILE_OPEN_READ,
                                                                   HEAP_TEMP);
                                           }))
       << "a pipe opened for reading, or its open blocked";
}

// A name is taken by whatever stands there, a link to nowhere included; only a link counts as one;
// a folder's identity is that of the folder a link leads to, so two names of one folder match.
TEST_F(FileManagerStdioTest, NamesTakenLinksAndFolderIdentities)
{
   folder.FileWrite("file.json", "{}");
   folder.FileWrite("sub/x", "x");
   ASSERT_EQ(symlink("nowhere", folder.Join("dangling").c_str()), 0);
   ASSERT_EQ(symlink("sub", folder.Join("sub-link").c_str()), 0);
   ASSERT_EQ(symlink("file.json", folder.Join("file-link").c_str()), 0);
   ASSERT_EQ(mkfifo(folder.Join("pipe").c_str(), 0600), 0);
   struct Case
   {
      const char* path;
      bool taken, link, folder;
   };
   const Case cases[] = {
       {"file.json", true, false, false}, {"sub", true, false, true},
       {"dangling", true, true, false},   {"sub-link", true, true, true},
       {"file-link", true, true, false},  {"pipe", true, false, false},
       {"missing", false, false, false},  {"sub/missing", false, false, false},
   };
   // The identity of "sub" is taken first as the reference for every case that is a folder.
   u64 subDevice = 0;
   u64 subInode = 0;
   ASSERT_TRUE(manager.FolderIdentityGet("sub", &subDevice, &subInode));
   for (const Case& c : cases)
   {
      EXPECT_EQ(manager.NameTakenCheck(c.path), c.taken) << c.path;
      EXPECT_EQ(manager.LinkCheck(c.path), c.link) << c.path;
      u64 device = 0;
      u64 inode = 0;
      EXPECT_EQ(manager.FolderIdentityGet(c.path, &device, &inode), c.folder) << c.path;
      if (c.folder)
      {
         // "sub-link" must report the same device and inode as "sub".
         EXPECT_TRUE(device == subDevice && inode == subInode) << c.path;
      }
   }
   u64 device = 0;
   u64 inode = 0;
   ASSERT_TRUE(manager.FolderIdentityGet("", &device, &inode));
   // The base folder is a different folder from "sub", so its identity must not match.
   EXPECT_FALSE(device == subDevice && inode == subInode);
}

// The save-data folder's own name in the way: the line names it in plain words.
TEST_F(PersistenceTest, AProjectFolderThatCanNotBeMadeIsNamed)
{
   // A file stands at the path where the project folder should be made.
   folder.FileWrite("Corvale/CardGames", "a file where the folder should be");
   EXPECT_FALSE(FileManagerStdio::PersistenceFileManagerInit(folder.path.c_str(), "Corvale", "CardGames"));
   EXPECT_EQ(fileManagerPersistence, nullptr);
   // The whole log is compared, so exactly this one line must be written.
   EXPECT_EQ(log.text, "FileManagerStdio::PersistenceFileManagerInit -- Failed to create the game's "
                       "persistence folder: \"" +
                           folder.Join("Corvale/CardGames") + "\"\n");
}
