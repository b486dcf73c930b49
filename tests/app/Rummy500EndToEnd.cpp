// Rummy 500 in the running program: started from the main menu, the human's thirteen faces and the
// upcard lie where the built constants put them, beside the computer's face-down hand; a click on
// the stock in the human's turn adds a fourteenth card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// Half the Medium card's width.
constexpr int HALF_W = 40;

class Rummy500EndToEnd : public MainMenuGameFixture
{
 protected:
   // The span of the human's hand: from the first white face to the last along a band below the
   // court cards' pictures, between the player's panel and the buttons.
   int HandWidthGet(const Snapshot& seen)
   {
      int first = -1, last = -1;
      for (int x = 236; x < 900; x += 2)
      {
         if (WhiteShareGet(seen, Point{x, human.y + 20}, 1, 4) > 0.5)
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
      const int expected = (cards - 1) * step + 2 * HALF_W;
      const int width = HandWidthGet(seen);
      return width > expected - 14 && width < expected + 14;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Rummy500");
   Point human{};
   int step = 0;
};

TEST_F(Rummy500EndToEnd, TheDealtTableAndADraw)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + STEP_TIME;
   ASSERT_TRUE(game);
   const JSONValue* piles = game->ItemGet("CardPiles");
   Point computer{};
   for (int i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      if (type && std::string(type) == "Hand")
      {
         const Corvale::Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         const int owner = pile->ItemGet("OwnerID")->IntValueGet();
         (owner == 0 ? human : computer) = Point{static_cast<int>(at.x), static_cast<int>(at.y)};
         if (owner == 0)
         {
            step = static_cast<int>(pile->ItemGet("CardPositionOffset")->Point2FValueGet().x);
         }
      }
   }
   ASSERT_GT(step, 0);
   const Point draw = PilePointGet(game.get(), "Draw", -1);
   const Point discard = PilePointGet(game.get(), "Discard", -1);
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Rummy 500 is the nineteenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(18));

   // Thirteen faces in the human's hand, the upcard face up, the stock's back, and the computer's
   // hand as backs: only their white rims show among the blue.
   auto dealt = [&](const Snapshot& seen)
   {
      const double backs = WhiteShareGet(seen, computer, 60, 40);
      return HandOfCheck(seen, 13) && WhiteShareGet(seen, discard, 30, 45) > 0.3 &&
             WhiteShareGet(seen, draw, 30, 45) < 0.2 && backs > 0.05 && backs < 0.5;
   };
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealt, &shot, "Rummy500NotDealt.png"));
   ScreenKeep(lastShot, screens + "/Rummy500Dealt.png", 960);

   // The human draws from the stock in his turn; a click outside it does nothing, so click again
   // now and then until the fourteenth card shows.
   const bool drawn = ActUntil(
       [&](int look)
       {
          if (look % 10 == 0)
          {
             x11.Click(window, draw.x, draw.y);
          }
       },
       [&](const Snapshot& seen) { return HandOfCheck(seen, 14); }, &shot);
   ScreenKeep(lastShot, screens + "/Rummy500Drawn.png", 960);
   EXPECT_TRUE(drawn) << "no fourteenth card came into the human's hand";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
