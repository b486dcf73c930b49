// Skat in the running program: from the main menu to the dealt table (the human's ten cards face
// up, the opponents' two hands and the skat's two cards face down, three panels), through the bid
// popup, answered with a pass until the computers have bid a game, to a card of the human's,
// double-clicked, on its Trick pile.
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

class SkatEndToEnd : public MainMenuGameFixture
{
 protected:
   // Card backs are blue: the share of blue pixels around the point.
   static double BacksShareGet(const Snapshot& shot, Point at, int w, int h)
   {
      int backs = 0;
      int seen = 0;
      for (int y = at.y - h; y < at.y + h; y += 3)
      {
         for (int x = at.x - w; x < at.x + w; x += 3)
         {
            backs += BlueCheck(shot.At(x, y)) ? 1 : 0;
            seen++;
         }
      }
      return seen > 0 ? static_cast<double>(backs) / seen : 0.0;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Skat");
};

TEST_F(SkatEndToEnd, APassedBidAndACardOnTheTrickFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent || !x11.fakeMotionEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point hand = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point backs[2] = {PilePointGet(game.get(), "Hand", 1, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 2, "OwnerID")};
   const Point skat = PilePointGet(game.get(), "Skat", -1);
   const Point trick = PilePointGet(game.get(), "Trick", 0, "OwnerID");
   const JSONValue* panels = game->ItemGet("PlayerPanelPositions");
   int passX = 0, passY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("SkatBid", "Panel.Pass", &passX, &passY));

   // The human's fan face up, both opponents' backs, the skat's two backs and every panel's name.
   auto dealtCheck = [&](const Snapshot& seen)
   {
      if (WhiteShareGet(seen, Point{hand.x + 32 * 5, hand.y}, 60, 30) < 0.3)
      {
         return false;
      }
      for (const Point& back : backs)
      {
         if (BacksShareGet(seen, Point{back.x + 50, back.y}, 40, 30) < 0.3)
         {
            return false;
         }
      }
      if (BacksShareGet(seen, skat, 20, 30) < 0.3 ||
          BacksShareGet(seen, Point{skat.x + 48, skat.y}, 20, 30) < 0.3)
      {
         return false;
      }
      for (Corvale::i32 i = 0; i < panels->CountGet(); ++i)
      {
         const Corvale::Point2F panel = panels->ElementGet(i)->Point2FValueGet();
         if (!TextShownCheck(seen, static_cast<int>(panel.x), static_cast<int>(panel.y) + 8, 200, 28))
         {
            return false;
         }
      }
      return true;
   };
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Skat is the twenty-second entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(21));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "SkatNotDealt.png"));
   ScreenKeep(lastShot, screens + "/SkatDealt.png", 960);

   // The bid popup whenever it is the human's turn to bid: a pass. Once the computers have bid
   // and declared, the human's cards in turn, double-clicked, until one lands on its Trick pile.
   bool popupKept = false;
   int tried = 0;
   const bool played = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (WhiteShareGet(seen, trick, 30, 40) > 0.3)
          {
             return true;
          }
          if (ButtonCheck(seen, passX, passY))
          {
             if (!popupKept)
             {
                ScreenKeep(lastShot, screens + "/SkatBid.png", 960);
                popupKept = true;
             }
             x11.Click(window, passX, passY);
          }
          else if (popupKept)
          {
             const int card = tried++ % 10;
             DoubleClick(Point{hand.x + 32 * card - (card < 9 ? 20 : 0), hand.y + 10});
          }
          return false;
       },
       &shot);
   ASSERT_TRUE(popupKept) << "the bid popup never showed";
   ASSERT_TRUE(played) << "no card of the human's reached its Trick pile";
   ScreenKeep(lastShot, screens + "/SkatPlayed.png", 960);
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
