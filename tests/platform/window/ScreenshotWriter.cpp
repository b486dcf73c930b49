// The screenshot writer: a "Snap" file appears only whole, so that anyone watching the save-data
// folder for it never reads half a picture, and a failed write leaves nothing behind.
#include "platform/window/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
} // namespace
