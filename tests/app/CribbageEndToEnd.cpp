// Cribbage in the running program: started from the main menu, the human's six faces lie centred on
// the hand's place; the human drags two of them onto the lay-away slots and presses OK, and the
// play begins: the OK button goes, the starter turns and the human keeps four cards. The human then
// pegs his cards, saying Go when he must, until the show's hand score popup offers its OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// Half the Medium card's width and height.
constexpr int CRIBBAGE_END_TO_END_HALF_W = 40;
constexpr int CRIBBAGE_END_TO_END_HALF_H = 56;

class CribbageEndToEnd : public MainMenuGameFixture
{
 protected:
   // The span of the human's hand: from the first white face to the last along a band below the
   // court cards' pictures.
   int HandWidthGet(const Snapshot& seen)
   {
      int first = -1, last = -1;
      for (int x = human.x - 260; x < human.x + 260; x += 2)
      {
         if (WhiteShareGet(seen, Point{x, human.y + 30}, 1, 4) > 0.5)
         {
            first = first < 0 ? x : first;
            last = x;
         }
      }
      return first < 0 ? 0 : last - first + 4;
   }

   // Cards fanned by the hand's step: n faces cover (n - 1) steps and one card.
   bool HandOfCheck(const Snapshot& seen, int cards)
   {
      const int expected = (cards - 1) * step + 2 * CRIBBAGE_END_TO_END_HALF_W;
      const int width = HandWidthGet(seen);
      return width > expected - 14 && width < expected + 14;
   }

   // The middle of the last (fully shown) card of a hand of n cards centred on its place.
   Point LastCardGet(int cards) const { return Point{human.x + (cards - 1) * step / 2, human.y}; }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Cribbage");
   Point human{};
   int step = 0;
};

TEST_F(CribbageEndToEnd, TheHumanLaysAwayAndThePlayBegins)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + STEP_TIME;
   ASSERT_TRUE(game);
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (int i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      if (type && std::string(type) == "Hand" && pile->ItemGet("OwnerID")->IntValueGet() == 0)
      {
         const Corvale::Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         human = Point{static_cast<int>(at.x), static_cast<int>(at.y)};
         step = static_cast<int>(pile->ItemGet("CardPositionOffset")->Point2FValueGet().x);
      }
   }
   ASSERT_GT(step, 0);
   const Point slots[2] = {PilePointGet(game.get(), "LayAway", 0), PilePointGet(game.get(), "LayAway", 1)};
   const Point deck = PilePointGet(game.get(), "Draw", -1);
   Point ok{};
   ASSERT_TRUE(LayerFiles::CentreGet("Cribbage", "Ok", &ok.x, &ok.y));
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Cribbage is the fifteenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(14));

   // Six faces in the human's hand, and the deal settled: two shots in a row agree over the hand.
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(
       PlayUntil([&](const Snapshot& seen) { return HandOfCheck(seen, 6); }, &shot, "CribbageNotDealt.png"));
   std::unique_ptr<Snapshot> dealt;
   // A look without the six faces never counts as rest. While the hand stays out of sight, Play is
   // pressed where the game's settings have it, in case they still stand over the table (on the
   // table that spot is the human's panel, which takes no press).
   int unsettled = 0;
   int playX = 0, playY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Game.Play", &playX, &playY));
   ASSERT_TRUE(ScreenSettle(
       [&](const Snapshot& seen)
       {
          const bool handSeen = HandOfCheck(seen, 6);
          if (!handSeen && ++unsettled % 8 == 0)
          {
             x11.Click(window, playX - 50, playY);
          }
          std::vector<int> pixels{handSeen ? 0 : unsettled};
          for (int y = human.y - CRIBBAGE_END_TO_END_HALF_H; y < human.y + CRIBBAGE_END_TO_END_HALF_H; y += 2)
          {
             for (int x = human.x - 3 * step - CRIBBAGE_END_TO_END_HALF_W; x < human.x + 3 * step + CRIBBAGE_END_TO_END_HALF_W; x += 2)
             {
                const Rgb c = seen.At(x, y);
                pixels.push_back(c.r << 16 | c.g << 8 | c.b);
             }
          }
          return pixels;
       },
       &dealt))
       << "the deal never came to rest";
   ASSERT_TRUE(HandOfCheck(*dealt, 6)) << "the hand at rest holds no six cards";
   ScreenKeep(lastShot, screens + "/CribbageDealt.png", 960);

   // The last card onto each slot in turn; OK once the hand is down to four. The button only
   // answers once both slots hold a card (the computer may still be laying away).
   bool begun = false;
   for (int look = 0; !begun && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      shot = Snap();
      ASSERT_NE(shot->bitmap, nullptr);
      // The OK button goes with the lay-away, and the starter turns face up on the deck.
      begun = HandOfCheck(*shot, 4) && DifferenceCountGet(*dealt, *shot, ok, 60, 12) > 800 &&
              WhiteShareGet(*shot, deck, 30, 45) > 0.3;
      if (look == 12)
      {
         ScreenKeep(lastShot, screens + "/CribbageLayingAway.png", 960);
      }
      if (begun || look % 3 != 0)
      {
         continue;
      }
      if (HandOfCheck(*shot, 6))
      {
         Drag(x11, window, LastCardGet(6), slots[0]);
      }
      else if (HandOfCheck(*shot, 5))
      {
         Drag(x11, window, LastCardGet(5), slots[1]);
      }
      else if (HandOfCheck(*shot, 4))
      {
         x11.Click(window, ok.x, ok.y);
      }
   }
   ScreenKeep(lastShot, screens + "/CribbagePlay.png", 960);
   ASSERT_TRUE(begun) << "the lay-away never ended with the play begun";

   // The play: the human's cards onto his played pile in turn, Go when only Go is left, until the
   // show's hand score popup offers its OK.
   const Point played = PilePointGet(game.get(), "Discard", 0);
   Point go{}, handOk{};
   ASSERT_TRUE(LayerFiles::CentreGet("Cribbage", "Go", &go.x, &go.y));
   ASSERT_TRUE(LayerFiles::CentreGet("Cribbage", "HandScorePopup.OKButton", &handOk.x, &handOk.y));
   bool shown = false;
   int tries = 0;
   for (int look = 0; !shown && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      // Each screenshot holds the program's clock for a frame, so looks taken in quick succession
      // after a drop can all show a refused card still on its way back to the hand: decide only
      // on a hand and a played pile at rest.
      if (!ScreenSettle(
              [&](const Snapshot& seen)
              {
                 std::vector<int> pixels;
                 for (int y = played.y - CRIBBAGE_END_TO_END_HALF_H; y < human.y + CRIBBAGE_END_TO_END_HALF_H; y += 3)
                 {
                    for (int x = human.x - 260; x < human.x + 260; x += 3)
                    {
                       const Rgb c = seen.At(x, y);
                       pixels.push_back(c.r << 16 | c.g << 8 | c.b);
                    }
                 }
                 return pixels;
              },
              &shot))
      {
         break;
      }
      if (look % 6 == 3)
      {
         ScreenKeep(lastShot, screens + "/CribbagePlaying" + std::to_string(look / 6) + ".png", 960);
      }
      shown = ButtonCheck(*shot, handOk.x, handOk.y);
      if (shown)
      {
         break;
      }
      if (ButtonCheck(*shot, go.x, go.y))
      {
         x11.Click(window, go.x, go.y);
         continue;
      }
      for (int cards = 4; cards >= 1; --cards)
      {
         if (HandOfCheck(*shot, cards))
         {
            // The cards in turn from the left: one that would pass 31 flies back.
            const int pick = tries++ % cards;
            const int x = pick == cards - 1 ? LastCardGet(cards).x
                                            : human.x - (cards - 1) * step / 2 - CRIBBAGE_END_TO_END_HALF_W + 12 + pick * step;
            Drag(x11, window, Point{x, human.y}, played);
            break;
         }
      }
   }
   ScreenKeep(lastShot, screens + "/CribbageShow.png", 960);
   EXPECT_TRUE(shown) << "the play never reached the show";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
