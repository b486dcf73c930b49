// The screenshot writer: a "Snap" file appears only whole, so that anyone watching the save-data
// folder for it never reads half a picture, a failed write leaves nothing behind, and a name that
// anything holds is passed over for the next.
#include "platform/window/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/Allocator.h"
#include "core/FileManagerStdio.h"
#include "core/FileStdio.h"
#include "core/Memory.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"

using namespace Corvale;

namespace
{
// Notes, when the PNG file is closed, whether the screenshot's own name already shows in the folder.
class WatchedFolder : public FileManagerStdio
{
 public:
   bool Close(File* file) override
   {
      closes++;
      finalShownAtClose = finalShownAtClose || FileCheck("Snap0000.png");
      return FileManagerStdio::Close(file);
   }

   int closes = 0;
   bool finalShownAtClose = false;
};

class ScreenshotWriterTest : public ::testing::Test
{
 protected:
   static void SetUpTestSuite() { Memory::Init(); }

   void SetUp() override
   {
      ASSERT_NE(mkdtemp(folder), nullptr);
      ASSERT_TRUE(watched.BaseFolderSet(folder));
   }

   void TearDown() override
   {
      const std::string command = std::string("rm -rf '") + folder + "'";
      EXPECT_EQ(std::system(command.c_str()), 0);
   }

   char folder[40] = "/tmp/corvale-screenshot-XXXXXX";
   WatchedFolder watched;
};

TEST_F(ScreenshotWriterTest, TheNamedFileAppearsOnlyOnceWrittenWhole)
{
   const int width = 7, height = 5;
   std::vector<u8> pixels(width * height * 3);
   for (size_t i = 0; i < pixels.size(); ++i)
   {
      pixels[i] = static_cast<u8>(i * 13);
   }
   ASSERT_TRUE(ScreenshotWrite(&watched, "Snap0000.png", pixels.data(), width, height));
   EXPECT_EQ(watched.closes, 1);
   EXPECT_FALSE(watched.finalShownAtClose) << "the screenshot's name showed while it was still written";
   EXPECT_FALSE(watched.FileCheck("Snap0000.png.tmp"));

   FileStdio file(std::fopen((std::string(folder) + "/Snap0000.png").c_str(), "rb"));
   ASSERT_NE(file.stream, nullptr);
   Bitmap* bitmap = bitmapLoaderPNG.Load(&file, allocatorDefault, HEAP_DEFAULT, HEAP_TEMP);
   std::fclose(file.stream);
   file.stream = nullptr;
   ASSERT_NE(bitmap, nullptr);
   EXPECT_EQ(bitmap->width, width);
   EXPECT_EQ(bitmap->height, height);
   const u8* last = bitmap->PixelAddressGet(width - 1, height - 1);
   EXPECT_EQ(last[2], pixels.back());
   bitmap->Free();
   MemoryDelete(bitmap);
}

// A link at the temporary name, left by a sync tool or put there on purpose, is replaced: the file
// it leads to keeps every byte.
TEST_F(ScreenshotWriterTest, ALinkAtTheTemporaryNameIsReplacedNotWrittenThrough)
{
   const std::string base = std::string(folder) + "/";
   {
      std::FILE* other = std::fopen((base + "Notes.txt").c_str(), "wb");
      ASSERT_NE(other, nullptr);
      std::fputs("someone's notes", other);
      std::fclose(other);
   }
   ASSERT_EQ(symlink((base + "Notes.txt").c_str(), (base + "Snap0000.png.tmp").c_str()), 0);
   const std::vector<u8> pixels(4 * 4 * 3, 90);
   ASSERT_TRUE(ScreenshotWrite(&watched, "Snap0000.png", pixels.data(), 4, 4));
   char notes[64] = {};
   std::FILE* other = std::fopen((base + "Notes.txt").c_str(), "rb");
   ASSERT_NE(other, nullptr);
   EXPECT_EQ(std::fread(notes, 1, sizeof(notes) - 1, other), 15u);
   std::fclose(other);
   EXPECT_STREQ(notes, "someone's notes");
   struct stat status;
   ASSERT_EQ(lstat((base + "Snap0000.png").c_str(), &status), 0);
   EXPECT_TRUE(S_ISREG(status.st_mode)) << "the picture is a file of its own, not the link";
   EXPECT_NE(lstat((base + "Snap0000.png.tmp").c_str(), &status), 0);
}

// A name that cannot be taken (a folder holds it): the write fails and leaves no temporary file.
TEST_F(ScreenshotWriterTest, AFailedWriteLeavesNothingBehind)
{
   ASSERT_EQ(mkdir((std::string(folder) + "/Snap0000.png").c_str(), 0755), 0);
   const std::vector<u8> pixels(4 * 4 * 3, 200);
   EXPECT_FALSE(ScreenshotWrite(&watched, "Snap0000.png", pixels.data(), 4, 4));
   EXPECT_FALSE(watched.FileCheck("Snap0000.png.tmp"));
   EXPECT_TRUE(watched.FolderCheck("Snap0000.png"));
}
// Whatever holds a screenshot's name or its temporary name, the name is passed over for the next
// one, and writing that one leaves the holder as it was.
TEST_F(ScreenshotWriterTest, ANameHeldByAnythingIsPassedOverForTheNext)
{
   enum Holder
   {
      HOLDER_FOLDER,
      HOLDER_FILE,
      HOLDER_LINK_TO_NOWHERE,
      HOLDER_PIPE,
   };
   struct Case
   {
      const char* what;
      std::vector<std::pair<const char*, Holder>> held;
      const char* chosen;
   };
   const Case cases[] = {
       {"nothing", {}, "Snap0000.png"},
       {"a folder at the name", {{"Snap0000.png", HOLDER_FOLDER}}, "Snap0001.png"},
       {"a folder at the temporary name", {{"Snap0000.png.tmp", HOLDER_FOLDER}}, "Snap0001.png"},
       {"a link to nowhere at the name", {{"Snap0000.png", HOLDER_LINK_TO_NOWHERE}}, "Snap0001.png"},
       {"a link to nowhere at the temporary name",
        {{"Snap0000.png.tmp", HOLDER_LINK_TO_NOWHERE}},
        "Snap0001.png"},
       {"a pipe at the temporary name", {{"Snap0000.png.tmp", HOLDER_PIPE}}, "Snap0001.png"},
       {"a file, then a folder at the next temporary name",
        {{"Snap0000.png", HOLDER_FILE}, {"Snap0001.png.tmp", HOLDER_FOLDER}},
        "Snap0002.png"},
   };
   const std::vector<u8> pixels(3 * 2 * 3, 90);
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      const std::string command = std::string("rm -rf '") + folder + "'/*";
      ASSERT_EQ(std::system(command.c_str()), 0);
      for (const auto& held : c.held)
      {
         const std::string path = std::string(folder) + "/" + held.first;
         switch (held.second)
         {
         case HOLDER_FOLDER:
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            break;
         case HOLDER_FILE:
            ASSERT_TRUE(std::ofstream(path) << "not a picture");
            break;
         case HOLDER_LINK_TO_NOWHERE:
            ASSERT_EQ(symlink((std::string(folder) + "/nowhere/at/all").c_str(), path.c_str()), 0);
            break;
         case HOLDER_PIPE:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
         }
      }
      char name[32] = {};
      ASSERT_TRUE(ScreenshotNameChoose(&watched, name, sizeof(name)));
      EXPECT_STREQ(name, c.chosen);
      ASSERT_TRUE(ScreenshotWrite(&watched, name, pixels.data(), 3, 2));
      EXPECT_TRUE(watched.FileCheck(c.chosen));
      for (const auto& held : c.held)
      {
         struct stat status;
         const std::string path = std::string(folder) + "/" + held.first;
         ASSERT_EQ(lstat(path.c_str(), &status), 0) << held.first << " went";
         const bool same = held.second == HOLDER_FOLDER            ? S_ISDIR(status.st_mode)
                           : held.second == HOLDER_FILE            ? S_ISREG(status.st_mode)
                           : held.second == HOLDER_LINK_TO_NOWHERE ? S_ISLNK(status.st_mode)
                                                                   : S_ISFIFO(status.st_mode);
         EXPECT_TRUE(same) << held.first << " changed";
      }
   }
}
} // namespace
