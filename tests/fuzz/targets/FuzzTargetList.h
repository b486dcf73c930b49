// The fuzz target functions, each in the file of its readers' subsystem.
#pragma once

#include <cstddef>

#include "core/Types.h"

namespace Corvale
{
namespace Fuzz
{
void FuzzPNG(const u8* data, size_t size);
void FuzzTex(const u8* data, size_t size);
void FuzzImg(const u8* data, size_t size);
void FuzzJSON(const u8* data, size_t size);
void FuzzArchive(const u8* data, size_t size);
void FuzzWAV(const u8* data, size_t size);
void FuzzSND(const u8* data, size_t size);
void FuzzSprite(const u8* data, size_t size);
void FuzzFont(const u8* data, size_t size);
void FuzzGUILayer(const u8* data, size_t size);
void FuzzTextDocument(const u8* data, size_t size);
void FuzzDialog(const u8* data, size_t size);
void FuzzSkeleton(const u8* data, size_t size);
void FuzzRuntimeJSON(const u8* data, size_t size);
void FuzzAtlas(const u8* data, size_t size);

// The targets' one-time set-ups, made once per process whoever asks first; each target also asks
// for its own before an input, so that the replay test needs none of them beforehand.
// A window with a GL context.
bool FuzzScreenSetUp();
// The window, the GUI manager with every widget type, and the generated font.
bool FuzzGUISetUp();
// The GUI, and the art of the fuzzed layers held loaded.
bool FuzzGUILayerSetUp();
// The sound manager with its threads.
bool FuzzSoundSetUp();
// A device and context of the target's own for the streams.
bool FuzzStreamSetUp();
} // namespace Fuzz
} // namespace Corvale
