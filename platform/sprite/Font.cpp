// Alignment of text in a box, shared by every font.
#include "platform/sprite/Font.h"

namespace Corvale
{
u8 Font::missingCharacterRecording = 0;

void Font::Deinit()
{
   missingCharacters.Clear();
}

void Font::TextPositionGet(Point2F* out, const char* text, const Box2F& box, u32 flags, bool useFontMetrics,
                           const Point2F& scale)
{
   if (!out)
   {
      return;
   }
   Box2F measured;
   TextBoundsGet(&measured, text, true);
   const float width = measured.width * scale.x;
   const float inkTop = measured.y * scale.y;
   const float inkHeight = measured.height * scale.y;
   float top = inkTop;
   float height = inkHeight;
   if (useFontMetrics)
   {
      // The font's line instead of the ink, so that a text with or without descenders or
      // accents lands on the same baseline as any other in the same box.
      top = -ascent * scale.y;
      height = (ascent + descent + lineSpacing * static_cast<float>(LineBreaksCount(text))) * scale.y;
   }
   if (flags & FONT_ALIGN_CENTER_X)
   {
      out->x = box.x + (box.width - width) / 2.0f;
   }
   else if (flags & FONT_ALIGN_RIGHT)
   {
      out->x = box.x + box.width - width;
   }
   else
   {
      out->x = box.x;
   }
   if (flags & FONT_ALIGN_CENTER_Y)
   {
      out->y = box.y + (box.height - height) / 2.0f - top;
   }
   else if (flags & FONT_ALIGN_BOTTOM)
   {
      out->y = box.y + box.height - (height + top);
   }
   else
   {
      out->y = box.y - top;
   }
   if (useFontMetrics && inkHeight > 0.0f && inkHeight <= box.height)
   {
      // A box shorter than the line: ink that fits is moved in rather than cut off.
      const float inkY = out->y + inkTop;
      if (inkY < box.y)
      {
         out->y += box.y - inkY;
      }
      else if (inkY + inkHeight > box.y + box.height)
      {
         out->y -= inkY + inkHeight - (box.y + box.height);
      }
   }
}

i32 Font::LineBreaksCount(const char* text)
{
   i32 breaks = 0;
   i32 pending = 0;
   for (const char* at = text; at && *at; ++at)
   {
      if (*at == '\n')
      {
         pending++;
      }
      else
      {
         // Line feeds at the end start no line that shows.
         breaks += pending;
         pending = 0;
      }
   }
   return breaks;
}
} // namespace Corvale
