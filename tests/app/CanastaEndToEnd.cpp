// Canasta in the running program: started from the main menu, the human's eleven faces lie at the
// bottom, the upcard on the discard pile and the 26 meld slots empty in their two rows; a click on
// the stock in the human's turn adds a twelfth face.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// Half the Medium card's width.
constexpr int HALF_W = 40;
constexpr int HALF_H = 56;

class CanastaEndToEnd : public MainMenuGameFixture
{
 protected:
   // The span of a row of the human's hand: from the first white face to the last along a band
   // below the court cards' pictures (the second row: along the strip it shows below the first),
   // between the two players' panels at the bottom.
   int HandWidthGet(const Snapshot& seen, int row = 0)
   {
      int first = -1, last = -1;
      for (int x = 312; x < 648; x += 2)
      {
         if (WhiteShareGet(seen, Point{x, RowBandGet(row)}, 1, 4) > 0.5)
         {
            first = first < 0 ? x : first;
            last = x;
         }
      }
      return first < 0 ? 0 : last - first + 4;
   }

   // The band a row's width is read along: the first row's below the court pictures, the second
   // row's in the strip it leaves below the first.
   int RowBandGet(int row) const { return row == 0 ? human.y + 24 : human.y + HALF_H + rowStep - 8; }

   // Cards fanned by the hand's step in rows of perRow: a row of n faces covers (n - 1) steps and
   // one card; a second row only when the first is full.
   bool HandOfCheck(const Snapshot& seen, int cards)
   {
      for (int row = 0; row < 2; row++)
      {
         const int inRow = std::min(std::max(cards - row * perRow, 0), perRow);
         const int expected = inRow > 0 ? (inRow - 1) * step + 2 * HALF_W : 0;
         const int width = HandWidthGet(seen, row);
         if (width < expected - 14 || width > expected + 14)
         {
            return false;
         }
      }
      return true;
   }

   // An empty slot shows its button's gold rim down its left side and no card's white inside.
   bool SlotEmptyCheck(const Snapshot& seen, Point slot)
   {
      int rim = 0;
      for (int y = slot.y + 20; y < slot.y + 104; y += 4)
      {
         const Rgb c = seen.At(slot.x + 1, y);
         rim += c.r > 120 && c.r > c.b + 40 ? 1 : 0;
      }
      return rim >= 15 && WhiteShareGet(seen, Point{slot.x + 32, slot.y + 62}, 20, 30) < 0.05;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Canasta");
   Point human{};
   int step = 0;
   int perRow = 0;
   int rowStep = 0;
};

TEST_F(CanastaEndToEnd, TheDealtTableAndADraw)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + STEP_TIME;
   ASSERT_TRUE(game);
   human = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (int i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      if (pile->ItemGet("OwnerID")->IntValueGet() == 0 &&
          std::string(pile->ItemGet("Type")->StringValueGet()) == "Hand")
      {
         step = static_cast<int>(pile->ItemGet("CardPositionOffset")->Point2FValueGet().x);
         perRow = pile->ItemGet("CardsPerRowMax")->IntValueGet();
         rowStep = static_cast<int>(pile->ItemGet("CardRowPositionOffset")->Point2FValueGet().y);
      }
   }
   ASSERT_GT(step, 0);
   ASSERT_TRUE(perRow > 0 && rowStep > 0);
   std::vector<Point> slots;
   const JSONValue* melds = game->ItemGet("Melds");
   for (int i = 0; i < melds->CountGet(); i++)
   {
      const Corvale::Point2F at = melds->ElementGet(i)->ItemGet("PositionOffset")->Point2FValueGet();
      slots.push_back(Point{static_cast<int>(at.x), static_cast<int>(at.y)});
   }
   ASSERT_EQ(slots.size(), 26u);
   const Point draw = PilePointGet(game.get(), "Draw", -1);
   const Point discard = PilePointGet(game.get(), "Discard", -1);
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Canasta is the seventeenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(16));

   auto emptySlots = [&](const Snapshot& seen)
   {
      int empty = 0;
      for (const Point& slot : slots)
      {
         empty += SlotEmptyCheck(seen, slot) ? 1 : 0;
      }
      return empty;
   };
   // Eleven faces in the human's hand, the upcard face up, the stock's back and every slot empty
   // but the two red-three slots: the deal comes from the clock, and the red threes dealt to a
   // side all lie on that side's one red-three slot, replaced from the stock.
   auto dealt = [&](const Snapshot& seen)
   {
      return HandOfCheck(seen, 11) && WhiteShareGet(seen, discard, 20, 30) > 0.3 &&
             WhiteShareGet(seen, draw, 20, 30) < 0.2 && emptySlots(seen) >= 24;
   };
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealt, &shot, "CanastaNotDealt.png"));
   ScreenKeep(lastShot, screens + "/CanastaDealt.png", 960);

   // The human draws from the stock in his turn; a click before it does nothing, so click again
   // now and then until the twelfth card shows.
   const bool drawn = ActUntil(
       [&](int look)
       {
          if (look % 10 == 0)
          {
             x11.Click(window, draw.x, draw.y);
          }
       },
       [&](const Snapshot& seen) { return HandOfCheck(seen, 12); }, &shot);
   ScreenKeep(lastShot, screens + "/CanastaDrawn.png", 960);
   ASSERT_TRUE(drawn) << "no twelfth card came into the human's hand";

   // The hand's last card (fully shown at its right end) onto the discard pile ends the turn. A
   // drag while the drawn cards still settle into the hand is lost: dragged again, from where the
   // last card then lies, while the hand still holds twelve. Eleven faces alone are no discard: a
   // red three drawn leaves the hand for its slot before its replacement from the stock comes in,
   // so the pile must show another face too.
   ASSERT_TRUE(shot && shot->bitmap);
   const std::unique_ptr<Snapshot> beforeDiscard = std::move(shot);
   std::unique_ptr<Snapshot> discarded;
   int look = 0;
   ASSERT_TRUE(ScreenWait(
       [&](const Snapshot& seen)
       {
          if (HandOfCheck(seen, 11) && WhiteShareGet(seen, discard, 20, 30) > 0.3 &&
              DifferenceCountGet(*beforeDiscard, seen, discard, 30, 40) > 200)
          {
             return true;
          }
          if (look++ % 8 == 0 && HandOfCheck(seen, 12))
          {
             // The twelfth card ends the second row.
             const int band = RowBandGet(1);
             int right = 0;
             for (int x = 312; x < 648; x += 2)
             {
                right = WhiteShareGet(seen, Point{x, band}, 1, 4) > 0.5 ? x : right;
             }
             if (right > 0)
             {
                Drag(x11, window, Point{right - HALF_W / 2, band}, discard);
             }
          }
          return false;
       },
       &discarded))
       << "the last card was not discarded";
   // The three computer seats draw or take, meld and discard: another face comes onto the pile.
   auto computersPlayed = [&](const Snapshot& seen)
   {
      return WhiteShareGet(seen, discard, 20, 30) > 0.3 &&
             DifferenceCountGet(*discarded, seen, discard, 30, 40) > 200;
   };
   ASSERT_NO_FATAL_FAILURE(PlayUntil(computersPlayed, &shot, "CanastaNoComputerDiscard.png"));
   ScreenKeep(lastShot, screens + "/CanastaComputersPlayed.png", 960);
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
