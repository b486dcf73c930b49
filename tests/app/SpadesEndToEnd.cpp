// Spades in the running program: from the main menu to the dealt table (three hands of backs, the
// team panels and the trump indicator), through the bid popup (the human's hand fanned face up
// beneath it) to a card of the human's, double-clicked, on its Trick pile.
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

class SpadesEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Spades");
};

TEST_F(SpadesEndToEnd, ABidAndACardOnTheTrickFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent || !x11.fakeMotionEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point hand = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point backs[3] = {PilePointGet(game.get(), "Hand", 1, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 2, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 3, "OwnerID")};
   const Point trick = PilePointGet(game.get(), "Trick", 0, "OwnerID");
   const JSONValue* teams = game->ItemGet("TeamPanelPositions");
   int bidX = 0, bidY = 0, nilX = 0, nilY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("SpadesBid", "Panel.Bid3", &bidX, &bidY));
   ASSERT_TRUE(LayerFiles::CentreGet("SpadesBid", "Panel.Misc2", &nilX, &nilY));

   // The others' backs, both team panels with their score lines and the trump indicator. The bid
   // popup, up at once when the human bids first, spans the table's middle: only the left hand
   // stays in view.
   auto dealtCheck = [&](const Snapshot& seen)
   {
      const bool asked = ButtonCheck(seen, nilX, nilY);
      for (const Point& back : backs)
      {
         if (!(asked && back.x > 200) && BlueShareGet(seen, Point{back.x + 24, back.y}, 20, 40) < 0.3)
         {
            return false;
         }
      }
      for (Corvale::i32 i = 0; i < teams->CountGet(); ++i)
      {
         const Corvale::Point2F team = teams->ElementGet(i)->Point2FValueGet();
         if (!TextShownCheck(seen, static_cast<int>(team.x), static_cast<int>(team.y) + 56, 200, 24))
         {
            return false;
         }
      }
      return TrumpIndicatorCheck(seen);
   };
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Spades is the eighth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(7));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "SpadesNotDealt.png"));
   ScreenKeep(lastShot, screens + "/SpadesDealt.png", 960);

   // The bid popup on the human's turn, the hand shown face up beneath it: three tricks. Then
   // the human's cards in turn, double-clicked, until one lands on its Trick pile.
   bool popupKept = false;
   bool bid = false;
   int tried = 0;
   const bool played = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (WhiteShareGet(seen, trick, 30, 40) > 0.3)
          {
             return true;
          }
          if (ButtonCheck(seen, nilX, nilY))
          {
             if (!popupKept && FaceMarginCheck(seen, Point{hand.x + 32 * 12, hand.y}))
             {
                ScreenKeep(lastShot, screens + "/SpadesBid.png", 960);
                popupKept = true;
             }
             if (popupKept)
             {
                x11.Click(window, bidX, bidY);
                bid = true;
             }
          }
          else if (bid)
          {
             const int card = tried++ % 13;
             DoubleClick(Point{hand.x + 32 * card - (card < 12 ? 24 : 0), hand.y + 10});
          }
          return false;
       },
       &shot);
   ASSERT_TRUE(popupKept) << "the bid popup never showed over the human's face-up hand";
   ASSERT_TRUE(played) << "no card of the human's reached its Trick pile";
   ScreenKeep(lastShot, screens + "/SpadesPlayed.png", 960);
   EXPECT_TRUE(TrumpIndicatorCheck(*shot)) << "no trump indicator";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
