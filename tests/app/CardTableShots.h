// What the end-to-end tests read off a dealt card table: the built data's constants, a pile's place
// on screen, and whether a card's face or its back shows there.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/FileManagerStdio.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "tests/app/ProgramTestSupport.h"

namespace ProgramTestSupport
{
// The built data's document, freed with its pointer.
inline std::unique_ptr<Corvale::JSONValue, void (*)(Corvale::JSONValue*)> DocumentLoad(const char* name)
{
   if (!Corvale::Memory::InitialisedCheck())
   {
      Corvale::Memory::Init();
   }
   Corvale::FileManagerStdio manager;
   const std::string data = BuildFolderGet() + "/data";
   manager.BaseFolderSet(data.c_str());
   Corvale::JSONParser parser;
   return std::unique_ptr<Corvale::JSONValue, void (*)(Corvale::JSONValue*)>(
       parser.Load(name, &manager), [](Corvale::JSONValue* v) { Corvale::MemoryDelete(v); });
}

// The "Position" of the game's pile of that type and secondary ID (or another of its ID keys, as
// "OwnerID"): the centre of its cards.
inline Point PilePointGet(const Corvale::JSONValue* game, const char* type, int secondaryID,
                          const char* idKey = "SecondaryID")
{
   const Corvale::JSONValue* piles = game->ItemGet("CardPiles");
   for (int i = 0; i < piles->CountGet(); i++)
   {
      const Corvale::JSONValue* pile = piles->ElementGet(i);
      const char* pileType = pile->ItemGet("Type")->StringValueGet();
      const int id = pile->ItemNumberCheck(idKey) ? pile->ItemGet(idKey)->IntValueGet() : -1;
      if (pileType && std::string(pileType) == type && id == secondaryID)
      {
         const Corvale::Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         return Point{static_cast<int>(at.x), static_cast<int>(at.y)};
      }
   }
   ADD_FAILURE() << "no pile " << type << " " << secondaryID;
   return Point{0, 0};
}

// The share of nearly white pixels in the box of half size (w, h) around the point: a card's
// face is mostly white, its back is not. light is the share of its light the table keeps under a
// popup's shade (1 without one).
inline double WhiteShareGet(const Snapshot& shot, Point centre, int w, int h, double light = 1.0)
{
   int white = 0;
   int all = 0;
   for (int y = centre.y - h; y < centre.y + h; y += 2)
   {
      for (int x = centre.x - w; x < centre.x + w; x += 2)
      {
         if (x < 0 || y < 0 || x >= 960 || y >= 720)
         {
            continue;
         }
         const Rgb c = shot.At(x, y);
         const double least = 215 * light;
         white += c.r > least && c.g > least && c.b > least ? 1 : 0;
         all++;
      }
   }
   return all > 0 ? static_cast<double>(white) / all : 0.0;
}

// The trick-taking games' trump indicator beside the menu bar, where the felt was: a suit shows.
inline bool TrumpIndicatorCheck(const Snapshot& seen)
{
   int marked = 0;
   for (int y = 80; y < 124; y += 2)
   {
      for (int x = 876; x < 920; x += 2)
      {
         const Rgb c = seen.At(x, y);
         marked += c.r + c.g + c.b > 300 || BlueCheck(c) ? 1 : 0;
      }
   }
   return marked > 20;
}

// The share of a card back's blue in the box of half size (w, h) around the point; light as for
// WhiteShareGet.
inline double BlueShareGet(const Snapshot& shot, Point centre, int w, int h, double light = 1.0)
{
   int blue = 0, all = 0;
   for (int y = centre.y - h; y < centre.y + h; y += 2)
   {
      for (int x = centre.x - w; x < centre.x + w; x += 2)
      {
         const Rgb c = shot.At(x, y);
         blue += c.b > c.r + 40 * light && c.b > 120 * light ? 1 : 0;
         all++;
      }
   }
   return all > 0 ? static_cast<double>(blue) / all : 0.0;
}

// A face shows on the card of that centre (cards 80 pixels wide), whatever its rank: the strip 3
// to 10 pixels in from its left edge is white on every face, court cards included, whose picture
// starts 12 pixels in, and on a card further up a fan too; a back shows its pattern there. light as
// for WhiteShareGet: under a shade the white reads grey.
inline bool FaceMarginCheck(const Snapshot& shot, Point centre, double light = 1.0)
{
   return WhiteShareGet(shot, Point{centre.x - 33, centre.y}, 4, 30, light) > 0.9;
}

// The pixels that differ clearly between two shots in the box of half size (w, h) around the point.
inline int DifferenceCountGet(const Snapshot& a, const Snapshot& b, Point centre, int w, int h)
{
   int differ = 0;
   for (int y = centre.y - h; y < centre.y + h; y++)
   {
      for (int x = centre.x - w; x < centre.x + w; x++)
      {
         const Rgb p = a.At(x, y);
         const Rgb q = b.At(x, y);
         differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
      }
   }
   return differ;
}

// A left-button drag from one point of the window's client area to another, in small steps so
// that the program sees the pointer move while the button is down.
inline void Drag(X11& x11, Window window, Point from, Point to)
{
   XWindowAttributes attributes;
   if (!x11.fakeMotionEvent || !x11.fakeButtonEvent ||
       !x11.windowAttributesGet(x11.display, window, &attributes))
   {
      return;
   }
   x11.fakeMotionEvent(x11.display, -1, attributes.x + from.x, attributes.y + from.y, 0);
   x11.flush(x11.display);
   std::this_thread::sleep_for(std::chrono::milliseconds(150));
   x11.fakeButtonEvent(x11.display, 1, True, 0);
   x11.flush(x11.display);
   const int steps = 12;
   for (int i = 1; i <= steps; i++)
   {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      x11.fakeMotionEvent(x11.display, -1, attributes.x + from.x + (to.x - from.x) * i / steps,
                          attributes.y + from.y + (to.y - from.y) * i / steps, 0);
      x11.flush(x11.display);
   }
   std::this_thread::sleep_for(std::chrono::milliseconds(150));
   x11.fakeButtonEvent(x11.display, 1, False, 0);
   x11.flush(x11.display);
}

// Light text pixels (the numbers' gold, the labels' white) in the box: a label shows something.
inline bool TextShownCheck(const Snapshot& shot, int x, int y, int w, int h)
{
   int light = 0;
   for (int j = y; j < y + h; j++)
   {
      for (int i = x; i < x + w; i++)
      {
         const Rgb c = shot.At(i, j);
         light += c.r > 200 && c.g > 180 ? 1 : 0;
      }
   }
   return light > 8;
}

// The places of a game's speech balloons: its own "PlayerDialogPositions", else its templates'.
inline const Corvale::JSONValue* BalloonPlacesGet(const Corvale::JSONValue* game,
                                                  const Corvale::JSONValue* build)
{
   const Corvale::JSONValue* templates = build->ItemGet("MinigameConstsTemplates");
   for (int depth = 0; depth < 8 && game->TypeGet() == Corvale::JSONValue::TYPE_OBJECT; depth++)
   {
      const Corvale::JSONValue* places = game->ItemGet("PlayerDialogPositions");
      if (places->TypeGet() == Corvale::JSONValue::TYPE_ARRAY)
      {
         return places;
      }
      const char* inherited = game->ItemGet("Inherited")->StringValueGet();
      game = inherited ? templates->ItemGet(inherited) : &Corvale::JSONValue::nullValue;
   }
   return &Corvale::JSONValue::nullValue;
}

// The middle of a computer's line showing at one of the balloon places (its paper's cream at both
// margins beside the text), where a player clicks it away; false when none shows.
inline bool BalloonShownGet(const Snapshot& shot, const Corvale::JSONValue* places,
                            const Corvale::JSONValue* build, Point* middle)
{
   const Corvale::Point2F size = build->ItemGet("DialogWidgetSize")->Point2FValueGet();
   for (int i = 0; i < places->CountGet(); i++)
   {
      const Corvale::Point2F at = places->ElementGet(i)->Point2FValueGet();
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y) + static_cast<int>(size.y) / 2;
      bool paper = size.x > 24.0f;
      for (const int sampleX : {x + 12, x + static_cast<int>(size.x) - 12})
      {
         const Rgb c = shot.At(sampleX, y);
         paper = paper && c.r > 220 && c.g > 210 && c.b > 170 && c.b < c.r - 10;
      }
      if (paper)
      {
         *middle = Point{x + static_cast<int>(size.x) / 2, y};
         return true;
      }
   }
   return false;
}
// The gold frame, three pixels wide, of a solitaire's results panel of that box (left, top, width,
// height) over the table: most of its four sides show it. Cards lie under the panel, never over it.
inline bool SolitaireResultsFrameCheck(const Snapshot& shot, const float box[4])
{
   const auto gold = [](const Rgb& c)
   { return std::abs(c.r - 219) < 32 && std::abs(c.g - 189) < 32 && std::abs(c.b - 107) < 32; };
   const int left = static_cast<int>(box[0]), top = static_cast<int>(box[1]);
   // The frame's middle rows and columns in the panel's picture; its shadow lies below and right.
   const int right = left + static_cast<int>(box[2]) - 10, bottom = top + static_cast<int>(box[3]) - 10;
   int framed = 0, all = 0;
   for (int x = left + 20; x < right - 20; x += 10)
   {
      framed += gold(shot.At(x, top + 1)) + gold(shot.At(x, bottom));
      all += 2;
   }
   for (int y = top + 20; y < bottom - 20; y += 10)
   {
      framed += gold(shot.At(left + 1, y)) + gold(shot.At(right, y));
      all += 2;
   }
   return framed * 10 >= all * 9;
}

// The "GamesPlayed" statistic of the game, summed over the profiles of the settings saved in the
// save folder: how many games of it have ended. 0 when none is saved.
inline int GamesPlayedGet(const std::string& saveFolder, const std::string& game)
{
   if (!Corvale::Memory::InitialisedCheck())
   {
      Corvale::Memory::Init();
   }
   const std::string text = FileRead(saveFolder + "/Settings.json");
   JSONTest::ValuePointer settings = text.empty() ? nullptr : JSONTest::TextParse(text);
   const Corvale::JSONValue* profiles = settings ? settings->ItemGet("Profiles") : nullptr;
   int played = 0;
   for (int i = 0; profiles && i < profiles->CountGet(); i++)
   {
      played += profiles->ElementGet(i)
                    ->ItemGet("Statistics")
                    ->ItemGet("Games")
                    ->ItemGet(game.c_str())
                    ->ItemGet("GamesPlayed")
                    ->IntValueGet();
   }
   return played;
}

// The games of each solitaire a walk saw end, against which a table left without the quit question
// is held: its own game must have ended too, so the statistics saved as the program closes must
// count more games of it than had ended before that table's deal. The run's count alone would let
// an earlier deal (one over on arrival and dealt again) stand for a game left in progress.
class UnaskedLeaves
{
 public:
   struct Leave
   {
      std::string game;
      // The games of it known to have ended before the table's deal, and those the statistics count.
      int endedBefore = 0;
      int played = 0;
   };

   // A deal of the game seen over (and dealt again).
   void DealEndedAdd(const std::string& game) { ended[game]++; }

   // The table of the game left without the question: its game ended, and counts for any later one.
   void TableLeftAdd(const std::string& game)
   {
      leaves.push_back(Leave{game, ended[game], 0});
      ended[game]++;
   }

   bool EmptyCheck() const { return leaves.empty(); }

   // The tables left while their game went on, by the statistics saved in the folder.
   std::vector<Leave> InProgressGet(const std::string& saveFolder) const
   {
      std::vector<Leave> inProgress;
      for (Leave leave : leaves)
      {
         leave.played = GamesPlayedGet(saveFolder, leave.game);
         if (leave.played <= leave.endedBefore)
         {
            inProgress.push_back(leave);
         }
      }
      return inProgress;
   }

 private:
   std::map<std::string, int> ended;
   std::vector<Leave> leaves;
};
} // namespace ProgramTestSupport
