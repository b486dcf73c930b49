// Texture objects: name creation, upload from pixel data, and the sampling parameters.
#include <epoxy/gl.h>

#include "platform/image/Texture.h"

#include <cmath>

#include "core/Allocator.h"
#include "platform/image/Bitmap.h"

namespace Corvale
{
namespace
{
// Asked once: textures are bound for every quad, and the one context never changes version.
i32 GLVersionGet()
{
   // Zero means not yet asked; epoxy reports a current context's version as major times ten plus
   // minor, so 1.2 reads as 12, which is what the checks below compare against.
   static i32 version = 0;
   if (version == 0)
   {
      version = epoxy_gl_version();
   }
   return version;
}

// Whether every texel of the pixels has full alpha; formats without alpha always do.
bool PixelsOpaqueCheck(const void* pixels, i32 width, i32 height, i32 format)
{
   // Formats 0 and 5 (RGB) and 3 (RGB 5-6-5) carry no alpha, so they count as opaque even when no
   // pixels are given.
   if (format == 0 || format == 3 || format == 5)
   {
      return true;
   }
   // A format with alpha but no pixels or an empty size is not called opaque, so it keeps
   // blending.
   if (!pixels || width <= 0 || height <= 0)
   {
      return false;
   }
   // Multiplied in size_t, so a large width times height does not overflow i32.
   const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
   const u8* bytes = static_cast<const u8*>(pixels);
   switch (format)
   {
   case 1:
   case 6:
      for (size_t i = 0; i < count; ++i)
      {
         // Four bytes per texel with alpha at offset 3; a 2×1 image checks bytes 3 and 7.
         if (bytes[i * 4 + 3] != 0xFF)
         {
            return false;
         }
      }
      return true;
   case 2:
   {
      // 4-4-4-4 in native shorts: alpha is the low nibble.
      const u16* texels = static_cast<const u16*>(pixels);
      for (size_t i = 0; i < count; ++i)
      {
         if ((texels[i] & 0xF) != 0xF)
         {
            return false;
         }
      }
      return true;
   }
   case 4:
      for (size_t i = 0; i < count; ++i)
      {
         // Two bytes per texel, luminance then alpha, so alpha sits at the odd offsets.
         if (bytes[i * 2 + 1] != 0xFF)
         {
            return false;
         }
      }
      return true;
   default:
      return false;
   }
}
} // namespace

// Shared by every texture; the upload and delete paths both raise it after calling the hook.
u32 Texture::changeCount = 0;
void (*Texture::changeBefore)() = nullptr;

bool Texture::NameCreate()
{
   GLuint created = 0;
   // A name of 0 reports failure, and Deinit treats 0 as nothing to delete.
   glGenTextures(1, &created);
   name = created;
   return name != 0;
}

bool Texture::PixelsUpload(const void* pixels, i32 width, i32 height, i32 format, u32 flags)
{
   const bool gl12 = GLVersionGet() >= 12;
   GLenum glFormat;
   GLenum type;
   switch (format)
   {
   case 0:
   case 5:
      glFormat = GL_RGB;
      type = GL_UNSIGNED_BYTE;
      break;
   case 1:
   case 6:
      glFormat = GL_RGBA;
      type = GL_UNSIGNED_BYTE;
      break;
   case 2:
      glFormat = GL_RGBA;
      type = GL_UNSIGNED_SHORT_4_4_4_4;
      break;
   case 3:
      glFormat = GL_RGB;
      type = GL_UNSIGNED_SHORT_5_6_5;
      break;
   case 4:
      glFormat = GL_LUMINANCE_ALPHA;
      type = GL_UNSIGNED_BYTE;
      break;
   default:
      return false;
   }
   // The packed 16-bit types of formats 2 and 3 are refused below GL 1.2, before any GL state
   // changes.
   if ((format == 2 || format == 3) && !gl12)
   {
      return false;
   }
   // Mipmaps only for square power-of-two sizes: 64 & 63 is 0, but 48 & 47 is 32.
   const bool mipmaps =
       (flags & TEXTURE_FLAG_MIPMAPS) != 0 && width == height && width > 0 && (width & (width - 1)) == 0;
   // Called before the bind and upload, so held-back draws still see the old texels.
   if (changeBefore)
   {
      changeBefore();
   }
   ++changeCount;
   glBindTexture(GL_TEXTURE_2D, name);
   // Automatic mipmap generation is only asked for from GL 1.4; below that a mipmap request
   // uploads one level.
   const bool generate = mipmaps && GLVersionGet() >= 14;
   if (generate)
   {
      glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
   }
   // Rows are packed tightly, whatever their width.
   glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
   glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), width, height, 0, glFormat, type, pixels);
   opaque = PixelsOpaqueCheck(pixels, width, height, format) ? 1 : 0;
   // Width 64 gives log2 6, and adding 0.5 before the floor keeps a result like 5.9999 from
   // becoming 5; plus one gives 7 levels, from 64 down to 1.
   levelCount = generate ? static_cast<i32>(std::floor(std::log2(static_cast<double>(width)) + 0.5)) + 1 : 1;
   return true;
}

bool Texture::Upload(Bitmap* source, u32 flags)
{
   if (!source || !PixelsUpload(source->pixels, source->width, source->height, source->format, flags))
   {
      return false;
   }
   // Remembered only after a successful upload; on failure the previous bitmap stays.
   bitmap = source;
   return true;
}

void Texture::BitmapRelease()
{
   if (bitmap)
   {
      bitmap->PixelsRelease();
   }
   // The block is freed only when an allocator is known; the pointer is cleared either way.
   if (extraData && extraDataAllocator)
   {
      extraDataAllocator->Free(extraData);
   }
   extraData = nullptr;
}

void Texture::Deinit()
{
   // Only a texture with a GL name calls the hook and counts a change.
   if (name != 0)
   {
      if (changeBefore)
      {
         changeBefore();
      }
      ++changeCount;
      GLuint deleted = name;
      glDeleteTextures(1, &deleted);
      name = 0;
   }
   // The level count goes back to one, while opaque and bitmap keep their values.
   levelCount = 1;
   if (extraData && extraDataAllocator)
   {
      extraDataAllocator->Free(extraData);
   }
   extraData = nullptr;
}

void Texture::ParametersApply()
{
   // GL 1.2 and later get edge clamping with linear filtering; older contexts get GL_CLAMP with
   // nearest filtering.
   if (GLVersionGet() >= 12)
   {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
   }
   else
   {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
   }
}
} // namespace Corvale
