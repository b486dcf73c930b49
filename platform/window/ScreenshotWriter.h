// The one call through which a captured frame becomes a PNG file in the save-data folder.
#pragma once

#include "core/Types.h"

namespace Corvale
{
class FileManager;

// The first name "Snap%04d.png", counting from 0, that nothing in the folder holds: neither the
// name itself nor its temporary name, whatever holds it (a file, a folder, a link to nowhere).
// False when no number is left.
bool ScreenshotNameChoose(FileManager* fileManager, char* name, u32 nameSize);
// pixels: width × height RGB bytes, top row first. False when nothing was written.
bool ScreenshotWrite(FileManager* fileManager, const char* name, const u8* pixels, i32 width, i32 height);
} // namespace Corvale
