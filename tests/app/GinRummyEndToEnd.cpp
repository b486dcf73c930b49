// Gin Rummy in the running program: started from the main menu, the human's ten faces, the upcard
// and the computer's face-down hand lie where the built constants put them; once the offer is
// passed, a click on the stock in the human's turn adds an eleventh card, and a click on that card
// discards it.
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

// Half the Medium card's width and height.
constexpr int GIN_RUMMY_END_TO_END_HALF_W = 40;
constexpr int GIN_RUMMY_END_TO_END_HALF_H = 56;

class GinRummyEndToEnd : public MainMenuGameFixture
{
 protected:
   Point PointGet(const char* key)
   {
      const Corvale::Point2F at = game->ItemGet(key)->Point2FValueGet();
      return Point{static_cast<int>(at.x), static_cast<int>(at.y)};
   }

   // The span of the human's hand: from the first white face to the last along a band below the
   // court cards' pictures, between the player's panel and the buttons.
   int HandWidthGet(const Snapshot& seen)
   {
      int first = -1, last = -1;
      for (int x = 320; x < 770; x += 2)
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
      const int expected = (cards - 1) * step + 2 * GIN_RUMMY_END_TO_END_HALF_W;
      const int width = HandWidthGet(seen);
      return width > expected - 14 && width < expected + 14;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/GinRummy");
   Point human{};
   int step = 0;
};

TEST_F(GinRummyEndToEnd, TheHumanPassesDrawsAndDiscards)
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
   const Point pass = PointGet("PassButtonPosition");
   const Point next = PointGet("ContinueButtonPosition");
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Gin Rummy is the thirteenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(12));

   // Ten faces in the human's hand, the upcard face up, the stock's back, and the computer's hand
   // as backs: only their white rims show among the blue.
   auto dealt = [&](const Snapshot& seen)
   {
      const double backs = WhiteShareGet(seen, computer, 60, 40);
      return HandOfCheck(seen, 10) && WhiteShareGet(seen, discard, 30, 45) > 0.3 &&
             WhiteShareGet(seen, draw, 30, 45) < 0.2 && backs > 0.05 && backs < 0.5;
   };
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealt, &shot, "GinRummyNotDealt.png"));
   ScreenKeep(lastShot, screens + "/GinRummyDealt.png", 960);

   // Whoever is offered the upcard first, the human passes when his Pass button shows and draws
   // from the stock in his first ordinary turn; clicks outside his turn do nothing. The computer
   // may take a card and knock before the human has drawn one: its melds then show with Continue,
   // and the hand's results with their OK, which deals the next hand for the human to draw in.
   Point resultsOk{};
   ASSERT_TRUE(
       LayerFiles::PopupCentreGet("GinRummy", "GinRummyResults", "Panel.OK", &resultsOk.x, &resultsOk.y));
   int drawLook = 0;
   const bool drawn = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (HandOfCheck(seen, 11))
          {
             return true;
          }
          if (drawLook % 10 == 0)
          {
             const bool review = ButtonCheck(seen, next.x + 85, next.y + 20);
             const bool results = !review && ButtonCheck(seen, resultsOk.x, resultsOk.y);
             const Point at = review ? Point{next.x + 85, next.y + 20}
                                     : (results ? resultsOk : Point{pass.x + 85, pass.y + 20});
             x11.Click(window, at.x, at.y);
          }
          else if (drawLook % 10 == 5)
          {
             x11.Click(window, draw.x, draw.y);
          }
          drawLook++;
          return false;
       },
       &shot);
   ScreenKeep(lastShot, screens + "/GinRummyDrawn.png", 960);
   ASSERT_TRUE(drawn) << "no eleventh card came into the human's hand";

   // The drawn card joins the end of the hand; one click on it discards it. The computer may go
   // out on the turn that discard hands it: then its melds show with Continue, which only a
   // discard lets come.
   const int last = human.x + 5 * step;
   const bool discarded = ActUntil(
       [&](int look)
       {
          if (look % 10 == 0)
          {
             x11.Click(window, last, human.y);
          }
       },
       [&](const Snapshot& seen)
       {
          return (HandOfCheck(seen, 10) && WhiteShareGet(seen, discard, 30, 45) > 0.3) ||
                 ButtonCheck(seen, next.x + 85, next.y + 20);
       },
       &shot);
   ScreenKeep(lastShot, screens + "/GinRummyDiscarded.png", 960);
   EXPECT_TRUE(discarded) << "the eleventh card was not discarded";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
