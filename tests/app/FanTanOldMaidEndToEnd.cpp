// Old Maid and Fan Tan in the running program: Old Maid from the main menu, where the human's ten
// or eleven cards lie face up where the built constants put them and the three other hands face
// down; then, left through its quit question, Fan Tan, with the human's thirteen cards face up and
// the other hands face down at the same seats.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"
#include "tests/app/ProgramTestSupport.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// Half the Medium card's width and height, and the least step between two of the human's cards.
constexpr int HALF_W = 40;
constexpr int HALF_H = 56;
constexpr int STEP_MIN = 22;

// The share of the box where blue dominates: the player's card back, never the felt.
double BackBlueShareGet(const Snapshot& shot, Point centre, int w, int h)
{
   int blue = 0, all = 0;
   for (int y = centre.y - h; y < centre.y + h; y += 2)
   {
      for (int x = centre.x - w; x < centre.x + w; x += 2)
      {
         const Rgb c = shot.At(x, y);
         blue += c.b > 150 && c.b > c.r + 40 ? 1 : 0;
         all++;
      }
   }
   return all > 0 ? static_cast<double>(blue) / all : 0.0;
}

class FanTanOldMaidEndToEnd : public MainMenuGameFixture
{
 protected:
   // The human's cards face up from the hand's first place on, as wide as a fan of at least that
   // many cards: looked at along the cards' bottom margin, mostly white, since only the court
   // pictures' edges and the last card's turned index reach into it.
   bool FacesCheck(const Snapshot& seen, const JSONValue* game, int cards)
   {
      const Point first = PilePointGet(game, "Hand", 0, "OwnerID");
      const int width = 2 * HALF_W + (cards - 1) * STEP_MIN;
      const int left = first.x - HALF_W;
      return WhiteShareGet(seen, Point{left + width / 2, first.y + HALF_H - 8}, width / 2 - 4, 3) > 0.7;
   }

   // The three computers' hands show backs at their places. A tight fan shows a strip of each back,
   // border and all, so an eighth of blue is plenty: the felt has none.
   bool BacksCheck(const Snapshot& seen, const JSONValue* game)
   {
      for (int owner = 1; owner < 4; ++owner)
      {
         if (BackBlueShareGet(seen, PilePointGet(game, "Hand", owner, "OwnerID"), HALF_W - 10, HALF_H - 10) <
             0.12)
         {
            return false;
         }
      }
      return true;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> oldMaid = DocumentLoad("Scripts/Minigames/OldMaid");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> fanTan = DocumentLoad("Scripts/Minigames/FanTan");
};

TEST_F(FanTanOldMaidEndToEnd, OldMaidThenFanTanDealTheirHands)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(oldMaid && fanTan);
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Old Maid is the second entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(1));
   // The menu at rest on Old Maid, with its preview table.
   ScreenKeep(lastShot, screens + "/OldMaidMainMenu.png", 960);
   std::unique_ptr<Snapshot> shot;
   // The human's hand waits for the human in the opening round, so it keeps the cards dealt. Old
   // Maid has no options and its own card faces: its settings open on the environment's page.
   ASSERT_NO_FATAL_FAILURE(
       PlayUntil([&](const Snapshot& seen)
                 { return FacesCheck(seen, oldMaid.get(), 10) && BacksCheck(seen, oldMaid.get()); },
                 &shot, "OldMaidNotDealt.png", "Panel.Submenus.Environment.Play"));
   ScreenKeep(lastShot, screens + "/OldMaidDealt.png", 960);

   // Leave through the quit question, back to the main menu.
   ASSERT_NO_FATAL_FAILURE(MainMenuReturn("OldMaid"));

   // Fan Tan sits five games below Old Maid. The human lays no card by himself, so his thirteen
   // stay in his hand while the computers play theirs.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(5));
   ASSERT_NO_FATAL_FAILURE(
       PlayUntil([&](const Snapshot& seen)
                 { return FacesCheck(seen, fanTan.get(), 13) && BacksCheck(seen, fanTan.get()); },
                 &shot, "FanTanNotDealt.png"));
   ScreenKeep(lastShot, screens + "/FanTanDealt.png", 960);
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
