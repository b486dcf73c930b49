// Writes a captured frame as an RGB PNG file through the program's PNG writer.
#include "platform/window/ScreenshotWriter.h"

#include "core/FileManager.h"
#include "core/File.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"

namespace Corvale
{
bool ScreenshotWrite(FileManager* fileManager, const char* name, const u8* pixels, i32 width, i32 height)
{
   if (!fileManager || !name || !pixels || width <= 0 || height <= 0)
   {
      return false;
   }
   Bitmap bitmap;
   // The writer only reads the pixels; the bitmap does not own them.
   if (!bitmap.PixelsAttach(const_cast<u8*>(pixels),
                            BitmapByteSizeCalculate(BITMAP_FORMAT_RGB8, width, height), width, height,
                            BITMAP_FORMAT_RGB8))
   {
      return false;
   }
   // Written under a temporary name and renamed when whole: whoever watches the folder for the
   // next "Snap" file (a player's viewer, the end-to-end tests) never opens a half-written one.
   char temporary[FILE_FULL_PATH_SIZE];
   if (!NultSnprintf(temporary, sizeof(temporary), "%s.tmp", name))
   {
      return false;
   }
   File* file = fileManager->Open(temporary, FILE_OPEN_WRITE_NEW, HEAP_TEMP);
   if (!file)
   {
      return false;
   }
   const bool saved = bitmapLoaderPNG.Save(&bitmap, file, HEAP_TEMP);
   const bool closed = fileManager->Close(file);
   if (!saved || !closed || !fileManager->FileRename(name, temporary))
   {
      WarningPrintf("ScreenshotWrite -- unable to write %s\n", name);
      fileManager->FileDelete(temporary);
      return false;
   }
   return true;
}
} // namespace Corvale
