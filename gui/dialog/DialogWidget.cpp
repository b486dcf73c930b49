// The speech balloon: layout of text into pooled lines and runs, the character-by-character
// reveal, paging, and the click that hurries, turns the page or closes.
#include "gui/dialog/DialogWidget.h"

#include <cstdint>
#include <cstring>

#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "gui/dialog/DialogManager.h"
#include "gui/GUIManager.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/WidgetChildSprite.h"
#include "platform/sprite/Font.h"
#include "platform/sprite/FontManager.h"
#include "platform/input/MouseManager.h"

namespace Corvale
{
namespace
{
const char FONT_TAG_OPEN[] = "<font=";
const char FONT_TAG_CLOSE[] = "</font>";
constexpr i32 FONT_TAG_OPEN_LENGTH = sizeof(FONT_TAG_OPEN) - 1;
constexpr i32 FONT_TAG_CLOSE_LENGTH = sizeof(FONT_TAG_CLOSE) - 1;

// Only spaces and tabs count as blanks. Line feeds never reach the layout, because TextAppend
// splits the text at them.
bool BlankCheck(char c)
{
   return c == ' ' || c == '\t';
}

bool ContinuationCheck(char c)
{
   // A byte of the form 10xxxxxx continues a UTF-8 character. For example, 0xA9 in the pair C3 A9
   // is a continuation byte.
   return (static_cast<u8>(c) & 0xC0) == 0x80;
}

// Null, empty, or spaces and tabs only.
bool TextBlankCheck(const char* text)
{
   if (!text)
   {
      return true;
   }
   for (; *text; text++)
   {
      if (!BlankCheck(*text))
      {
         return false;
      }
   }
   return true;
}

// A character takes at most this many bytes; continuation bytes beyond its reach are invalid
// and each counts as a character of its own, so the layout always moves on.
constexpr i32 CHARACTER_CONTINUATION_MAX = 3;

// Start of the character that holds byte n (n itself when it starts one or is invalid).
i32 CharacterStartGet(const char* text, i32 n)
{
   // Steps back over at most three bytes. For the pair C3 A9 with n = 1, the step to byte 0 finds
   // C3 and returns 0.
   if (!ContinuationCheck(text[n]))
   {
      return n;
   }
   for (i32 back = 1; back <= CHARACTER_CONTINUATION_MAX && n - back >= 0; back++)
   {
      if (!ContinuationCheck(text[n - back]))
      {
         return n - back;
      }
   }
   return n;
}

// The longest prefix of at most limit bytes that ends at a character boundary; never empty while
// text remains.
i32 CharacterBoundaryCut(const char* text, i32 length, i32 limit)
{
   if (length <= limit)
   {
      return length;
   }
   // Backs the cut off to the start of the character the limit falls in. With limit 79 on the
   // second byte of a two-byte character that starts at 78, the result is 78.
   i32 n = CharacterStartGet(text, limit);
   // When that start is byte 0, the cut stays at limit so that some text is always taken.
   return n > 0 ? n : limit;
}

// Start of the character that ends at n.
i32 CharacterPreviousGet(const char* text, i32 n)
{
   return n <= 0 ? 0 : CharacterStartGet(text, n - 1);
}

// Bytes of the character that starts text, never more than length.
i32 CharacterLengthGet(const char* text, i32 length)
{
   i32 n = 1;
   // Counts the lead byte plus up to three continuation bytes, so the result is 1 to 4 bytes and
   // never runs past length.
   while (n < length && n <= CHARACTER_CONTINUATION_MAX && ContinuationCheck(text[n]))
   {
      n++;
   }
   return n < length ? n : length;
}

float TextWidthGet(Font* font, const char* text, i32 length)
{
   if (length <= 0)
   {
      return 0.0f;
   }
   Box2F box;
   // Measures only the first length bytes, so pieces of a run can be measured without copying.
   font->TextBoundsGet(&box, text, length, true);
   return box.width;
}

// The name of a well-formed "<font=name>" at text, and where the tag ends; false when the tag must
// be read as plain text (no closing '>' within the name's room).
bool FontTagParse(const char* text, char* name, const char** tagEnd)
{
   // For example, "<font=Title>" gives the name "Title", and tagEnd points just past the '>'.
   if (std::strncmp(text, FONT_TAG_OPEN, FONT_TAG_OPEN_LENGTH) != 0)
   {
      return false;
   }
   const char* start = text + FONT_TAG_OPEN_LENGTH;
   // Up to 31 name bytes fit, because name[i] takes the terminator. A terminator before the '>'
   // also makes the tag plain text.
   for (i32 i = 0; i < DIALOG_FONT_NAME_SIZE; i++)
   {
      if (start[i] == '\0')
      {
         return false;
      }
      if (start[i] == '>')
      {
         std::memcpy(name, start, static_cast<size_t>(i));
         name[i] = '\0';
         *tagEnd = start + i + 1;
         return true;
      }
   }
   return false;
}

// Where the text of one layout pass has got to.
struct LayoutCursor
{
   DialogLine* line = nullptr;
   float available = 0.0f;
   bool lineWanted = true;
};
} // namespace

// Resets a run before it goes back to the free pool, so a reused run starts empty.
void DialogRun::Clear()
{
   width = 0.0f;
   font = nullptr;
   length = 0;
   color = ColorRGBA8{255, 255, 255, 255};
   text[0] = '\0';
}

bool DialogLine::BlankCheck() const
{
   // A line with no runs is blank, like the empty lines that blank text and line feeds add.
   for (i32 i = 0; i < runCount; i++)
   {
      const DialogRun* run = runs[i];
      for (i32 j = 0; j < run->length; j++)
      {
         if (!Corvale::BlankCheck(run->text[j]))
         {
            return false;
         }
      }
   }
   return true;
}

SpriteWidget* DialogWidget::SpriteChildCreate(const char* childName, const JSONValue* specification)
{
   // A child whose entry is missing, or is not an object, is not created. Callers must cope with a
   // null sprite.
   const JSONValue* item = specification->ItemFind(childName);
   if (!item || item->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return nullptr;
   }
   SpriteWidget* sprite = MemoryNew<SpriteWidget>(HEAP_DEFAULT);
   if (!sprite)
   {
      WarningPrintf("DialogWidget::Init -- unable to allocate \"%s\"\n", childName);
      return nullptr;
   }
   // Children are added in the order background, text, indicator. This order puts the text between
   // the two sprites.
   sprite->Init(childName, this, item);
   ChildAddLast(sprite);
   sprite->VisibleSet(false);
   return sprite;
}

void DialogWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   state = DIALOG_STATE_EMPTY;
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }
   ContainerWidget::Init(widgetName, parentWidget, specification);
   // Makes room for the three children this method adds.
   ChildrenCapacitySet(children.count + 3);

   // Without a "TextBounds" entry, textBounds keeps the value it already has.
   if (specification->ItemFind("TextBounds"))
   {
      specification->Box2FGet(&textBounds, "TextBounds", &textBounds, "DialogWidget::Init", widgetName,
                              false);
   }
   const ColorRGBA8 white{255, 255, 255, 255};
   specification->ColorRGBA8Get(&textColor, "TextColor", &white, "DialogWidget::Init", widgetName, false);

   lines.count = 0;
   freeLines.count = 0;
   // Every pooled line and run starts in its free list. The layout only takes from these lists and
   // gives back to them, so nothing is allocated per line.
   for (i32 i = 0; i < DIALOG_LINE_COUNT; i++)
   {
      linePool[i] = DialogLine();
      linePool[i].owner = this;
      freeLines.Add(&linePool[i]);
   }
   freeRuns.count = 0;
   for (i32 i = 0; i < DIALOG_RUN_COUNT; i++)
   {
      runPool[i].Clear();
      freeRuns.Add(&runPool[i]);
   }
   revealTimer = DIALOG_REVEAL_INTERVAL;
   revealLine = 0;
   revealRun = 0;
   revealBytes = 0;
   pageLines = 0;

   backgroundSprite = SpriteChildCreate("BackgroundSprite", specification);
   if (backgroundSprite)
   {
      backgroundSprite->PointTestPerPixelSet(true);
   }
   DialogTextWidget* textWidget = MemoryNew<DialogTextWidget>(HEAP_DEFAULT);
   if (textWidget)
   {
      textWidget->InitWithoutSpecification("DialogText", this);
      ChildAddLast(textWidget);
   }
   else
   {
      WarningPrintf("DialogWidget::Init -- unable to allocate \"DialogText\"\n");
   }
   continueIndicator = SpriteChildCreate("ContinueIndicatorSprite", specification);
}

void DialogWidget::Deinit()
{
   // Unhooks the balloon from its manager only when the manager still points at this one.
   if (manager && manager->balloon == this)
   {
      manager->balloon = nullptr;
   }
   manager = nullptr;
   TextClear();
   backgroundSprite = nullptr;
   continueIndicator = nullptr;
   ContainerWidget::Deinit();
}

DialogLine* DialogWidget::LineGet(i32 index)
{
   return index >= 0 && index < lines.count ? lines[index] : nullptr;
}

DialogLine* DialogWidget::LineAppend(Font* lineFont)
{
   // The line is cleared on the way out of the pool. A line made without a font takes its height
   // and gap from the runs later placed on it.
   DialogLine* line = freeLines.TakeLast();
   if (!line)
   {
      return nullptr;
   }
   LineClear(line);
   if (lineFont)
   {
      line->height = lineFont->ascent;
      line->gap = lineFont->descent;
   }
   lines.Add(line);
   return line;
}

void DialogWidget::LineClear(DialogLine* line)
{
   // Gives every run back to the free pool before the line is reused.
   for (i32 i = 0; i < line->runCount; i++)
   {
      line->runs[i]->Clear();
      freeRuns.Add(line->runs[i]);
      line->runs[i] = nullptr;
   }
   line->runCount = 0;
   line->y = 0.0f;
   line->height = 0.0f;
   line->gap = 0.0f;
}

// Places one stretch as runs, filling the current line up to *available and opening fresh lines as
// needed. Words wrap at blanks. TextAppend keeps *line and *available between calls, so stretches
// in different fonts share a line.
bool DialogWidget::SegmentLayOut(const char* text, i32 length, Font* segmentFont, const ColorRGBA8& runColor,
                                 DialogLine** lineInOut, float* available)
{
   // lineInOut null on entry means the next piece wants a fresh line.
   const char* end = text + length;
   while (text < end)
   {
      if (!*lineInOut)
      {
         // A wrapped line never starts with blanks. If only blanks remain, no line is opened.
         while (text < end && BlankCheck(*text))
         {
            text++;
         }
         if (text >= end)
         {
            break;
         }
         *lineInOut = LineAppend(nullptr);
         if (!*lineInOut)
         {
            return false;
         }
         *available = textBounds.width;
      }
      DialogLine* line = *lineInOut;

      // A run holds at most 79 bytes: a longer piece ends at its last blank inside that room (kept,
      // so the next word stays apart), else at a character boundary; the rest follows on the line.
      i32 pieceLength = static_cast<i32>(end - text);
      const i32 runRoom = DIALOG_RUN_TEXT_SIZE - 1;
      if (pieceLength > runRoom)
      {
         i32 cut = -1;
         // Searches from the end of the 79-byte room back to byte 1. The blank at i is kept inside
         // this run.
         for (i32 i = runRoom - 1; i > 0; i--)
         {
            if (BlankCheck(text[i]))
            {
               cut = i + 1;
               break;
            }
         }
         pieceLength = cut > 0 ? cut : CharacterBoundaryCut(text, pieceLength, runRoom);
      }

      float width = TextWidthGet(segmentFont, text, pieceLength);
      bool lineFull = false;
      // The piece is too wide for the room left on the line, so it is cut, and the line ends after
      // it.
      if (width > *available)
      {
         lineFull = true;
         i32 n = pieceLength;
         bool fitted = false;
         for (;;)
         {
            // Backs off to the blank before the current cut and leaves the blank out. For "ab cd
            // ef", the cuts tried are "ab cd", then "ab". The blank left at the start of the rest
            // is skipped on the fresh line.
            i32 blank = n - 1;
            while (blank >= 0 && !BlankCheck(text[blank]))
            {
               blank--;
            }
            if (blank < 0)
            {
               break;
            }
            n = blank;
            width = TextWidthGet(segmentFont, text, n);
            if (width <= *available)
            {
               fitted = true;
               break;
            }
         }
         if (!fitted)
         {
            // No cut at a blank fits. An empty line takes as many whole characters as fit. A line
            // that already holds runs takes nothing and ends, so the piece starts again on a fresh
            // line.
            if (line->runCount == 0)
            {
               while (n > 0 && width > *available)
               {
                  n = CharacterPreviousGet(text, n);
                  width = TextWidthGet(segmentFont, text, n);
               }
               // A box narrower than one character still takes one per line, so the text moves on.
               if (n == 0)
               {
                  n = CharacterLengthGet(text, pieceLength);
                  width = TextWidthGet(segmentFont, text, n);
               }
            }
            else
            {
               n = 0;
            }
         }
         pieceLength = n;
      }

      if (pieceLength > 0)
      {
         // A full run table or a dry pool stops the layout with false. TextAppend then warns and
         // drops the rest.
         if (line->runCount >= DIALOG_LINE_RUN_COUNT)
         {
            return false;
         }
         DialogRun* run = freeRuns.TakeLast();
         if (!run)
         {
            return false;
         }
         std::memcpy(run->text, text, static_cast<size_t>(pieceLength));
         run->text[pieceLength] = '\0';
         run->length = pieceLength;
         run->width = width;
         run->font = segmentFont;
         run->color = runColor;
         line->runs[line->runCount++] = run;
         // The line's height and gap grow to the tallest font on it. LinesLayOut later uses them
         // to stack the lines.
         if (segmentFont->ascent > line->height)
         {
            line->height = segmentFont->ascent;
         }
         if (segmentFont->descent > line->gap)
         {
            line->gap = segmentFont->descent;
         }
         *available -= width;
         text += pieceLength;
      }
      // After a wrap, the next turn of the loop opens a fresh line for the rest of the piece.
      if (lineFull)
      {
         *lineInOut = nullptr;
      }
   }
   return true;
}

// Splits the text into stretches at line feeds and font tags, and lays each one out in its font
// with SegmentLayOut. It then restacks the lines and restarts the reveal when the balloon was
// idle.
void DialogWidget::TextAppend(const char* text, const ColorRGBA8* runColorIn)
{
   Font* baseFont = FontGet();
   if (!baseFont)
   {
      return;
   }
   const ColorRGBA8 runColor = runColorIn ? *runColorIn : textColor;
   const i32 firstNew = lines.count;
   bool complete = true;

   // Blank text still adds one empty line in the base font, so a blank line keeps its height.
   if (TextBlankCheck(text))
   {
      complete = LineAppend(baseFont) != nullptr;
   }
   else
   {
      while (BlankCheck(*text))
      {
         text++;
      }
      DialogLine* line = nullptr;
      float available = 0.0f;
      Font* font = baseFont;
      bool inTag = false;
      char fontName[DIALOG_FONT_NAME_SIZE];
      while (*text && complete)
      {
         const char* segmentEnd = text;
         const char* next = nullptr;
         bool lineFeed = false;
         Font* nextFont = font;
         bool nextInTag = inTag;
         if (!inTag)
         {
            // Outside a tag, a stretch runs to the end of the text, a line feed, or a well-formed
            // opening tag. A malformed tag is laid out as text.
            for (;; segmentEnd++)
            {
               if (*segmentEnd == '\0')
               {
                  next = segmentEnd;
                  break;
               }
               if (*segmentEnd == '\n')
               {
                  next = segmentEnd + 1;
                  lineFeed = true;
                  break;
               }
               const char* tagEnd = nullptr;
               if (*segmentEnd == '<' && FontTagParse(segmentEnd, fontName, &tagEnd))
               {
                  next = tagEnd;
                  nextInTag = true;
                  // An unloaded font falls back to the base font with a warning.
                  nextFont = FontManager::Get(fontName);
                  if (!nextFont)
                  {
                     WarningPrintf("DialogWidget::TextAppend -- font \"%s\" is not loaded\n", fontName);
                     nextFont = baseFont;
                  }
                  break;
               }
            }
         }
         else
         {
            // Inside a tag, the stretch runs to "</font>", or to the end of the text when there is
            // none. The base font comes back after it.
            const char* close = std::strstr(text, FONT_TAG_CLOSE);
            segmentEnd = close ? close : text + std::strlen(text);
            next = close ? close + FONT_TAG_CLOSE_LENGTH : segmentEnd;
            nextInTag = false;
            nextFont = baseFont;
         }

         i32 length = static_cast<i32>(segmentEnd - text);
         if (length >= DIALOG_SEGMENT_SIZE)
         {
            WarningPrintf("DialogWidget::TextAppend -- a stretch of %d bytes was cut to %d\n", length,
                          DIALOG_SEGMENT_SIZE - 1);
            // For example, a 1500-byte stretch is cut to at most 1023 bytes on a character
            // boundary. Because text then jumps to next, the rest of the stretch is skipped.
            length = CharacterBoundaryCut(text, length, DIALOG_SEGMENT_SIZE - 1);
         }
         // The stretch is laid out in the font in force before its own tag, or before its line
         // feed. nextFont applies only from the next stretch on.
         complete = SegmentLayOut(text, length, font, runColor, &line, &available);
         if (complete && lineFeed)
         {
            if (lines.count == firstNew)
            {
               // The text opens with a line feed: the line it ends is an empty one.
               complete = LineAppend(font) != nullptr;
            }
            if (complete)
            {
               // The line feed closes the current line by opening a fresh one with the full width.
               line = LineAppend(font);
               complete = line != nullptr;
               available = textBounds.width;
            }
         }
         font = nextFont;
         inTag = nextInTag;
         text = next;
      }
   }
   if (!complete)
   {
      WarningPrintf("DialogWidget::TextAppend -- out of lines or runs; the rest of the text is left out\n");
   }

   // Restacks every line, old and new, so each new line has its y.
   LinesLayOut();

   // The reveal restarts only from an empty or finished balloon. Text appended during a reveal or
   // a full page simply joins the lines still to come.
   if (state == DIALOG_STATE_EMPTY || state == DIALOG_STATE_TEXT_COMPLETE)
   {
      state = DIALOG_STATE_REVEALING;
      pageWholeTime = 0;
      for (i32 i = firstNew; i < lines.count; i++)
      {
         if (!lines[i]->BlankCheck())
         {
            // When the first new line that is not blank starts below the box, the page on show is
            // completed and scrolled away at once. The reveal then goes on with lines that can be
            // seen.
            if (lines[i]->Bottom() > TextBottomGet())
            {
               PageNext();
            }
            break;
         }
      }
   }
}

void DialogWidget::LinesLayOut()
{
   // Each line starts at the bottom of the one above it. For example, with textBounds.y 10 and two
   // lines of height plus gap 20, they sit at 10 and 30.
   float y = textBounds.y;
   for (i32 i = 0; i < lines.count; i++)
   {
      lines[i]->y = y;
      y = lines[i]->Bottom();
   }
}

void DialogWidget::LinesRemoveTop(i32 n)
{
   if (n > lines.count)
   {
      n = lines.count;
   }
   if (n <= 0)
   {
      return;
   }
   for (i32 i = 0; i < n; i++)
   {
      LineClear(lines[i]);
      freeLines.Add(lines[i]);
   }
   for (i32 i = n; i < lines.count; i++)
   {
      lines[i - n] = lines[i];
   }
   lines.count -= n;
   // Removed lines shift the reveal position up. For example, revealLine 5 with n = 3 becomes 2.
   if (revealLine < n)
   {
      // The line being revealed went: the next one starts from its beginning.
      revealRun = 0;
      revealBytes = 0;
   }
   revealLine = revealLine - n > 0 ? revealLine - n : 0;
   LinesLayOut();
}

i32 DialogWidget::LastNonBlankGet()
{
   for (i32 i = lines.count - 1; i >= 0; i--)
   {
      if (!lines[i]->BlankCheck())
      {
         return i;
      }
   }
   // With no lines at all, this also returns 0.
   return 0;
}

void DialogWidget::LineShowWhole(i32 index)
{
   DialogLine* line = LineGet(index);
   if (line && line->runCount > 0)
   {
      // Marks the line fully revealed: the last run, with all of its bytes.
      revealRun = line->runCount - 1;
      revealBytes = line->runs[revealRun]->length;
   }
   else
   {
      revealRun = 0;
      revealBytes = 0;
   }
}

void DialogWidget::RevealStep()
{
   // Lines of a finished page scroll away before the reveal goes on.
   if (pageLines > 0)
   {
      LinesRemoveTop(pageLines);
      pageLines = 0;
   }
   // Blank lines at the top are dropped while more than one line remains. This way the page opens
   // on text.
   while (lines.count > 1 && lines[0]->BlankCheck())
   {
      LinesRemoveTop(1);
   }
   // Taken after the removals, so that it still names a line.
   const i32 last = LastNonBlankGet();
   if (lines.count == 0)
   {
      TextFinish();
      return;
   }
   if (revealLine >= lines.count)
   {
      revealLine = lines.count - 1;
   }

   DialogLine* line = lines[revealLine];
   if (!line->BlankCheck() && revealRun < line->runCount)
   {
      DialogRun* run = line->runs[revealRun];
      if (revealBytes < run->length)
      {
         // One step reveals exactly one character, which may be up to four bytes.
         revealBytes += CharacterLengthGet(run->text + revealBytes, run->length - revealBytes);
      }
      if (revealBytes < run->length)
      {
         return;
      }
      if (revealRun < line->runCount - 1)
      {
         revealRun++;
         revealBytes = 0;
         return;
      }
   }

   // When the line after this one would reach past the bottom of the text rectangle, the page
   // stands complete. Otherwise the reveal moves down a line.
   if (revealLine < last)
   {
      if (lines[revealLine + 1]->Bottom() > TextBottomGet())
      {
         PageComplete();
      }
      else
      {
         revealLine++;
         revealRun = 0;
         revealBytes = 0;
      }
   }
   else
   {
      TextFinish();
   }
}

void DialogWidget::PageComplete()
{
   if (state != DIALOG_STATE_REVEALING)
   {
      return;
   }
   // Extends the page from the line being revealed to the last line that still fits.
   const i32 last = LastNonBlankGet();
   i32 end = revealLine;
   while (end + 1 < lines.count && lines[end + 1]->Bottom() <= TextBottomGet())
   {
      end++;
   }
   // When that line is at or past the last non-blank line, the whole text is out.
   if (end >= last)
   {
      TextFinish();
      return;
   }
   revealLine = end;
   pageLines += end + 1;
   state = DIALOG_STATE_PAGE_COMPLETE;
   LineShowWhole(end);
}

void DialogWidget::PageNext()
{
   PageComplete();
   // PageComplete leaves the state as it was unless it was revealing. A page that is already
   // complete is therefore scrolled away here, and the reveal starts on the next one.
   if (state == DIALOG_STATE_PAGE_COMPLETE)
   {
      LinesRemoveTop(pageLines);
      pageLines = 0;
      revealRun = 0;
      revealBytes = 0;
      state = DIALOG_STATE_REVEALING;
      pageWholeTime = 0;
   }
}

void DialogWidget::TextFinish()
{
   if (state == DIALOG_STATE_EMPTY || state == DIALOG_STATE_TEXT_COMPLETE)
   {
      return;
   }
   // Scrolls until the last non-blank line is inside the text rectangle.
   for (;;)
   {
      const i32 last = LastNonBlankGet();
      // A last line taller than the box stays at the top rather than scrolling away itself.
      if (lines.count == 0 || last == 0 || lines[last]->Bottom() <= TextBottomGet())
      {
         break;
      }
      // Removes the lines that fit, plus one. For example, with bottoms at 30, 60, 90, 120 and 150
      // and the box ending at 100, fitting is 2, so three lines go. The remaining lines restack to
      // bottoms 30 and 60.
      i32 fitting = 0;
      for (i32 i = 1; i < lines.count && lines[i]->Bottom() <= TextBottomGet(); i++)
      {
         fitting++;
      }
      LinesRemoveTop(fitting + 1);
   }
   revealLine = LastNonBlankGet();
   LineShowWhole(revealLine);
   state = DIALOG_STATE_TEXT_COMPLETE;
}

void DialogWidget::TextClear()
{
   for (i32 i = 0; i < lines.count; i++)
   {
      LineClear(lines[i]);
      freeLines.Add(lines[i]);
   }
   lines.count = 0;
   revealLine = 0;
   revealRun = 0;
   revealBytes = 0;
   pageLines = 0;
   state = DIALOG_STATE_EMPTY;
   pageWholeTime = 0;
}

i32 DialogWidget::PageCharacterCountGet() const
{
   i32 count = 0;
   // Counts whole lines up to the line being revealed, including any part of it not yet revealed.
   const i32 last = revealLine < lines.count ? revealLine : lines.count - 1;
   for (i32 i = 0; i <= last; i++)
   {
      const DialogLine* line = lines.items[i];
      for (i32 r = 0; r < line->runCount; r++)
      {
         const DialogRun* run = line->runs[r];
         for (i32 b = 0; b < run->length; b++)
         {
            // Continuation bytes belong to the character before them.
            count += (static_cast<u8>(run->text[b]) & 0xC0) != 0x80 ? 1 : 0;
         }
      }
   }
   return count;
}

void DialogWidget::Update(u32 elapsed)
{
   ContainerWidget::Update(elapsed);

   // Before this frame's reveal: a page that comes out whole now has stood whole for no time yet.
   if (state == DIALOG_STATE_PAGE_COMPLETE || state == DIALOG_STATE_TEXT_COMPLETE)
   {
      // A saturating add. For example, with pageWholeTime at UINT32_MAX - 10 and elapsed 20, the
      // sum stays at UINT32_MAX.
      pageWholeTime = elapsed < UINT32_MAX - pageWholeTime ? pageWholeTime + elapsed : UINT32_MAX;
   }

   // At most one reveal step runs per frame, whatever the elapsed time, so frames longer than
   // DIALOG_REVEAL_INTERVAL slow the reveal.
   if (elapsed < revealTimer)
   {
      revealTimer -= elapsed;
   }
   else
   {
      if (state == DIALOG_STATE_REVEALING)
      {
         RevealStep();
      }
      revealTimer = DIALOG_REVEAL_INTERVAL;
   }

   if (mouseStateSystem.PressedCheck(MOUSE_BUTTON_LEFT) && EnabledCheck() && GUIManager::InputAllowedCheck())
   {
      // One click shows the rest of the page, turns to the next page, or empties the balloon. An
      // empty balloon hides its background.
      switch (state)
      {
      case DIALOG_STATE_REVEALING:
         PageComplete();
         break;
      case DIALOG_STATE_PAGE_COMPLETE:
         PageNext();
         break;
      case DIALOG_STATE_TEXT_COMPLETE:
         TextClear();
         break;
      default:
         break;
      }
   }

   if (continueIndicator)
   {
      const bool show = state == DIALOG_STATE_PAGE_COMPLETE || state == DIALOG_STATE_TEXT_COMPLETE;
      // The indicator's animation restarts from its first frame each time it appears.
      if (show && !continueIndicator->visible && continueIndicator->sprite)
      {
         continueIndicator->sprite->time = 0;
      }
      continueIndicator->VisibleSet(show);
   }
   if (backgroundSprite)
   {
      backgroundSprite->VisibleSet(state != DIALOG_STATE_EMPTY);
   }
}

Widget* DialogWidget::WidgetAtPointGet(const Point2F& point)
{
   // The balloon stays in its game's layer all game long, wherever the last line was said: while it
   // is empty it must be nothing at all to the pointer.
   if (state == DIALOG_STATE_EMPTY || !backgroundSprite || !VisibleCheck() || !PointTestEnabledCheck())
   {
      return nullptr;
   }
   // Per-pixel testing of the background, set in Init, decides the hit. The balloon itself, not
   // the sprite, takes the press.
   return backgroundSprite->WidgetAtPointGet(PointToLocal(point)) ? this : nullptr;
}

void DialogWidget::TextDraw()
{
   if (state == DIALOG_STATE_EMPTY || lines.count == 0)
   {
      return;
   }
   const Point2F unitScale{1.0f, 1.0f};
   // Lines above the one being revealed are drawn whole. Lines below it are not drawn yet.
   const i32 lastDrawn = revealLine < lines.count ? revealLine : lines.count - 1;
   for (i32 i = 0; i <= lastDrawn; i++)
   {
      DialogLine* line = lines[i];
      const bool partial = i == revealLine;
      float x = textBounds.x;
      // Text is drawn on the baseline, which is the line's top plus its largest ascent.
      const float baseline = line->y + line->height;
      for (i32 r = 0; r < line->runCount; r++)
      {
         if (partial && r > revealRun)
         {
            break;
         }
         DialogRun* run = line->runs[r];
         i32 bytes = run->length;
         if (partial && r == revealRun && revealBytes < bytes)
         {
            bytes = revealBytes;
         }
         if (run->font && bytes > 0)
         {
            run->font->TextDraw(run->text, bytes, Point2F{x, baseline}, run->color, unitScale, 0.0f, 0.0f);
         }
         // Runs are placed left to right using the widths measured during layout.
         x += run->width;
      }
   }
}

void DialogTextWidget::Draw()
{
   Widget::Draw();
   Widget* owner = ParentGet();
   // The parent is checked by type name before the cast, so a text child under any other widget
   // draws nothing.
   if (owner && std::strcmp(owner->TypeNameGet(), "Dialog") == 0)
   {
      static_cast<DialogWidget*>(owner)->TextDraw();
   }
}
} // namespace Corvale
