// Oh Hell in the running program: from the main menu to the first hand of one card each with the
// trump card turned on the rest of the pack, the bid popup with only 0 and 1 to choose, a bid,
// the human's card double-clicked onto its Trick pile, and the results with four names and scores.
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

// A card's face at the point: much of its white and little blue, whatever its picture (the
// diamonds' court cards and ten show up to a seventh of blue there, a back all blue).
bool FaceCheck(const Snapshot& shot, Point centre)
{
   return WhiteShareGet(shot, centre, 20, 30) > 0.15 && BlueShareGet(shot, centre, 20, 30) < 0.5;
}

// A small bid button's blue, sampled in its upper left clear of the number.
bool BidButtonCheck(const Snapshot& shot, Point centre)
{
   return BlueCheck(shot.At(centre.x - 22, centre.y - 10));
}

class OhHellEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/OhHell");
};

TEST_F(OhHellEndToEnd, ABidACardAndTheResultsFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent || !x11.fakeMotionEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point hand = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point draw = PilePointGet(game.get(), "Draw", -1);
   const Point trick = PilePointGet(game.get(), "Trick", 0, "OwnerID");
   const Point backs[3] = {PilePointGet(game.get(), "Hand", 1, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 2, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 3, "OwnerID")};
   Point bids[3]{}, ok{}, names[4]{}, scores[4]{};
   for (int i = 0; i < 3; ++i)
   {
      ASSERT_TRUE(LayerFiles::CentreGet("OhHellBid", ("Panel.Bid" + std::to_string(i)).c_str(), &bids[i].x,
                                        &bids[i].y));
   }
   ASSERT_TRUE(LayerFiles::CentreGet("OhHellResults", "Panel.OK", &ok.x, &ok.y));
   for (int i = 0; i < 4; ++i)
   {
      ASSERT_TRUE(LayerFiles::CentreGet("OhHellResults", ("Panel.Name" + std::to_string(i)).c_str(),
                                        &names[i].x, &names[i].y));
      ASSERT_TRUE(LayerFiles::CentreGet("OhHellResults", ("Panel.Score" + std::to_string(i)).c_str(),
                                        &scores[i].x, &scores[i].y));
   }

   // One back in each computer's hand and the trump card face up on the rest of the pack. The bid
   // popup, up at once when the human bids first, hides the top hand.
   auto dealtCheck = [&](const Snapshot& seen)
   {
      for (const Point& back : backs)
      {
         const bool hidden = back.y < bids[0].y + 40 && BidButtonCheck(seen, bids[0]);
         if (!hidden && BlueShareGet(seen, back, 12, 30) < 0.3)
         {
            return false;
         }
      }
      return FaceCheck(seen, draw);
   };
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Oh Hell is the tenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(9));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "OhHellNotDealt.png"));
   ScreenKeep(lastShot, screens + "/OhHellDealt.png", 960);

   // The results with every player's name and score.
   auto resultsCheck = [&](const Snapshot& seen)
   {
      if (!ButtonCheck(seen, ok.x, ok.y))
      {
         return false;
      }
      for (int i = 0; i < 4; ++i)
      {
         if (!TextShownCheck(seen, names[i].x - 100, names[i].y - 12, 200, 24) ||
             !TextShownCheck(seen, scores[i].x - 40, scores[i].y - 12, 80, 24))
         {
            return false;
         }
      }
      return true;
   };

   // The bid popup on the human's turn over its one face-up card: 0 and 1 enabled, 2 not. A bid
   // of one, then the human's card, double-clicked, until it lies on its Trick pile, or until the
   // results show: on a slow machine the one-card trick can be gathered between two looks, and the
   // hand ends only once the human's card is played.
   bool popupKept = false;
   bool bid = false;
   bool twoDisabled = false;
   int tried = 0;
   const bool played = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (FaceCheck(seen, trick) || (bid && resultsCheck(seen)))
          {
             return true;
          }
          if (BidButtonCheck(seen, bids[1]))
          {
             if (!popupKept && BidButtonCheck(seen, bids[0]) && FaceCheck(seen, hand))
             {
                ScreenKeep(lastShot, screens + "/OhHellBid.png", 960);
                twoDisabled = !BidButtonCheck(seen, bids[2]);
                popupKept = true;
             }
             if (popupKept)
             {
                x11.Click(window, bids[1].x, bids[1].y);
                bid = true;
             }
          }
          else if (bid)
          {
             const int x = tried++ % 2 == 0 ? hand.x : hand.x - 24;
             DoubleClick(Point{x, hand.y + 10});
          }
          return false;
       },
       &shot);
   ASSERT_TRUE(popupKept) << "the bid popup never showed over the human's face-up card";
   EXPECT_TRUE(twoDisabled) << "a bid of two in a hand of one card";
   ASSERT_TRUE(played) << "the human's card never reached its Trick pile";
   ScreenKeep(lastShot, screens + "/OhHellPlayed.png", 960);
   EXPECT_TRUE(FaceCheck(*shot, draw)) << "the trump card left the pack";

   // The hand's end.
   const bool results = ScreenWait(resultsCheck, &shot);
   ASSERT_TRUE(results) << "no results with four names and scores";
   ScreenKeep(lastShot, screens + "/OhHellResults.png", 960);
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
