// Bridge in the running program: from the main menu to the dealt table (the human's thirteen
// faces), the bid popup with its grid of calls beside the auction's names, a click on one club,
// the call in its cell, and the dummy's hand turned face up at the top once the computers pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

class BridgeEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Bridge");
};

// Thirteen faces fanned by offset from the hand's centre: the last one whole, the others by the
// strip each shows.
bool ThirteenCheck(const Snapshot& seen, Point hand, int offset)
{
   for (int i = 0; i < 13; ++i)
   {
      if (WhiteShareGet(seen, Point{hand.x + offset * i - (i < 12 ? 24 : 0), hand.y}, i < 12 ? 6 : 30, 40) <
          0.3)
      {
         return false;
      }
   }
   return true;
}

TEST_F(BridgeEndToEnd, CallsOneClubFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point human = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point partner = PilePointGet(game.get(), "Hand", 2, "OwnerID");
   int bidX = 0, bidY = 0, passX = 0, passY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("BridgeBid", "Call.Bid1C", &bidX, &bidY));
   ASSERT_TRUE(LayerFiles::CentreGet("BridgeBid", "Call.Pass", &passX, &passY));
   // The small bid button is blue at its upper left.
   auto bidButtonCheck = [&](const Snapshot& seen) { return BlueCheck(seen.At(bidX - 22, bidY - 9)); };
   float cells[4][4] = {};
   for (int i = 0; i < 4; ++i)
   {
      ASSERT_TRUE(
          LayerFiles::BoxGet("BridgeGame", ("Auction.Bid" + std::to_string(i + 1)).c_str(), cells[i]));
   }
   float name[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeGame", "Auction.Name1", name));
   auto cellShows = [](const Snapshot& seen, const float* box)
   { return TextShownCheck(seen, static_cast<int>(box[0]), static_cast<int>(box[1]), 52, 24); };

   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Bridge is the twenty-third entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(22));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil([&](const Snapshot& seen) { return ThirteenCheck(seen, human, 32); },
                                     &shot, "BridgeNotDealt.png"));
   ScreenKeep(lastShot, screens + "/BridgeDealt.png", 960);

   // The computers before the human pass; a click on the table sends their balloons away.
   bool asked = false;
   for (int look = 0; !asked && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      if (look % 8 == 7)
      {
         x11.Click(window, 480, 560);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      shot = Snap();
      ASSERT_NE(shot->bitmap, nullptr);
      asked = bidButtonCheck(*shot) && ButtonCheck(*shot, passX, passY);
   }
   ASSERT_TRUE(asked) << "the bid popup never showed";
   // Let the enter transition settle before the picture and the click.
   std::this_thread::sleep_for(std::chrono::milliseconds(600));
   shot = Snap();
   ScreenKeep(lastShot, screens + "/BridgeBid.png", 960);
   EXPECT_TRUE(cellShows(*shot, name)) << "the grid names no caller";
   EXPECT_TRUE(ThirteenCheck(*shot, human, 32)) << "the popup covers the human's hand";
   // The human's call goes in the first empty cell.
   int mine = 0;
   while (mine < 3 && cellShows(*shot, cells[mine]))
   {
      mine++;
   }

   // The call shows in its cell until the three passes after it end the auction, which may be
   // quicker than a look; the dummy's hand turning face up at the top then says the call was made.
   x11.Click(window, bidX, bidY);
   bool cellSeen = false;
   bool dummy = false;
   for (int look = 0; !dummy && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      if (look % 16 == 15)
      {
         x11.Click(window, 480, 560);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      shot = Snap();
      ASSERT_NE(shot->bitmap, nullptr);
      if (!cellSeen && !bidButtonCheck(*shot) && cellShows(*shot, cells[mine]))
      {
         ScreenKeep(lastShot, screens + "/BridgeCalled.png", 960);
         cellSeen = true;
      }
      dummy = ThirteenCheck(*shot, partner, 28);
   }
   ASSERT_TRUE(dummy) << "the dummy's hand did not turn face up";
   ScreenKeep(lastShot, screens + "/BridgeDummy.png", 960);
   if (!cellSeen)
   {
      std::printf("the call's cell was not caught before the auction ended\n");
   }
   // The declarer's panel names the contract on its third line.
   EXPECT_TRUE(TextShownCheck(*shot, 152, 658, 120, 26)) << "the human's panel shows no contract";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
