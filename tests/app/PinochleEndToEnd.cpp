// Pinochle in the running program: from the main menu to the dealt table (the human's twelve
// faces), the human passing in every bid popup (the computers' bids read and clicked away), Done
// when it melds, the meld display with faces on the Meld piles, and Done again, back to the twelve
// cards at the bottom for the tricks. A deal on which no seat melds is played again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// A disabled button's grey, sampled where ButtonCheck looks for an enabled one's blue.
bool PinochleGreyButtonCheck(const Snapshot& shot, int x, int y)
{
   const Rgb c = shot.At(x - 50, y - 14);
   return c.r > 70 && c.r < 140 && std::abs(c.r - c.b) < 16 && std::abs(c.g - c.b) < 16;
}

class PinochleEndToEnd : public MainMenuGameFixture
{
 protected:
   // From the main menu to the dealt table, then one hand to its tricks: the human passes whenever
   // the bid popup asks and says Done when he melds; on the meld display (Done without the Meld
   // button) the seats whose Meld pile shows faces are counted into faces, and its Done brings the
   // human's twelve cards back to the bottom.
   void HandWalk(int* faces)
   {
      const JSONValue* places = BalloonPlacesGet(game.get(), build.get());
      ASSERT_EQ(places->CountGet(), 4) << "no balloon places";
      const std::string screens = ScreensFolderGet();
      const Point hand = PilePointGet(game.get(), "Hand", 0, "OwnerID");
      int passX = 0, passY = 0, meldX = 0, meldY = 0, doneX = 0, doneY = 0;
      ASSERT_TRUE(LayerFiles::CentreGet("Pinochle4PlayerBid", "Panel.PassButton", &passX, &passY));
      ASSERT_TRUE(
          LayerFiles::CentreGet("Pinochle4PlayerMeld", "Panel.Background.MeldButton", &meldX, &meldY));
      ASSERT_TRUE(
          LayerFiles::CentreGet("Pinochle4PlayerMeld", "Panel.Background.DoneButton", &doneX, &doneY));

      // The human's twelve faces fanned by 32 from the hand's position.
      auto twelveCheck = [&](const Snapshot& seen)
      {
         for (int i = 0; i < 12; ++i)
         {
            if (!FaceMarginCheck(seen, Point{hand.x + 32 * i, hand.y}))
            {
               return false;
            }
         }
         return true;
      };
      std::unique_ptr<Snapshot> shot;
      ASSERT_NO_FATAL_FAILURE(PlayUntil(twelveCheck, &shot, "PinochleNotDealt.png"));
      ScreenKeep(lastShot, screens + "/PinochleDealt.png", 960);

      // Pass whenever the bid popup asks; Done when the human melds (the Meld button shows,
      // disabled while no card is chosen); on the meld display (Done without the Meld button) the
      // faces lie on the Meld piles.
      bool bidKept = false;
      bool meldKept = false;
      Point balloon{};
      bool meldEnabled = false;
      const bool shown = ScreenWait(
          [&](const Snapshot& seen)
          {
             const bool meldButton =
                 ButtonCheck(seen, meldX, meldY) || PinochleGreyButtonCheck(seen, meldX, meldY);
             const bool doneButton = ButtonCheck(seen, doneX, doneY);
             meldEnabled = meldEnabled || (doneButton && ButtonCheck(seen, meldX, meldY));
             if (doneButton && !meldButton)
             {
                return true;
             }
             if (ButtonCheck(seen, passX, passY))
             {
                if (!bidKept)
                {
                   ScreenKeep(lastShot, screens + "/PinochleBid.png", 960);
                   bidKept = true;
                }
                x11.Click(window, passX, passY);
             }
             else if (doneButton && meldButton)
             {
                if (!meldKept)
                {
                   ScreenKeep(lastShot, screens + "/PinochleMelding.png", 960);
                   meldKept = true;
                }
                x11.Click(window, doneX, doneY);
             }
             else if (BalloonShownGet(seen, places, build.get(), &balloon))
             {
                // A computer's bid is read and clicked away, as a player does.
                x11.Click(window, balloon.x, balloon.y);
             }
             return false;
          },
          &shot);
      ASSERT_TRUE(shown) << "the meld display never showed";
      EXPECT_TRUE(bidKept) << "the human was never asked to bid";
      EXPECT_TRUE(meldKept) << "the human was never asked to meld";
      EXPECT_FALSE(meldEnabled) << "the Meld button looked enabled with no card chosen";
      ScreenKeep(lastShot, screens + "/PinochleMeldDisplay.png", 960);
      // Faces on a seat's Meld pile, where its hand lay, for each seat that melded something.
      *faces = 0;
      for (int owner = 0; owner < 4; ++owner)
      {
         const Point meld = PilePointGet(game.get(), "Meld", owner, "OwnerID");
         *faces += WhiteShareGet(*shot, Point{meld.x + 24, meld.y}, 14, 30) > 0.3 ? 1 : 0;
      }

      // Done: the tricks begin with the human's twelve cards back at the bottom.
      const bool back = ScreenWait(
          [&](const Snapshot& seen)
          {
             if (twelveCheck(seen))
             {
                return true;
             }
             if (ButtonCheck(seen, doneX, doneY))
             {
                x11.Click(window, doneX, doneY);
             }
             return false;
          },
          &shot);
      ASSERT_TRUE(back) << "the twelve cards did not come back";
      ScreenKeep(lastShot, screens + "/PinochleTricks.png", 960);
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Pinochle4Players");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> build = DocumentLoad("Scripts/BuildConsts");
   // New deals after one whose meld display showed no faces, and how many the test makes at most.
   static constexpr int DEALS_AGAIN_MAX = 3;
   int dealsAgain = 0;
};

TEST_F(PinochleEndToEnd, PassesMeldsAndTheMeldDisplayFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(game && build);
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Pinochle is the twentieth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(19));
   // The program deals from the clock, and the human melds nothing: a deal where no computer holds
   // a meld either (about one in a thousand) shows a meld display without faces. That hand is
   // played to its tricks as any other, then the game is left for the main menu and played again,
   // dealt afresh, until some seat melds.
   int faces = 0;
   ASSERT_NO_FATAL_FAILURE(HandWalk(&faces));
   while (faces == 0 && dealsAgain < DEALS_AGAIN_MAX)
   {
      dealsAgain++;
      SCOPED_TRACE("dealt again " + std::to_string(dealsAgain) + " times");
      ASSERT_NO_FATAL_FAILURE(MainMenuReturn("Pinochle4Players"));
      ASSERT_NO_FATAL_FAILURE(HandWalk(&faces));
   }
   EXPECT_GT(faces, 0) << "no meld showed its faces in " << dealsAgain + 1 << " deals";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
