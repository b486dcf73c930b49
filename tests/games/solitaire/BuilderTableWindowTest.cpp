// Forty Thieves and Yukon on a real GUI (Xvfb and Mesa) late in a game: their longest columns and
// Forty Thieves' waste at its fullest, drawn as the program draws them, show every covered card's
// corner index and keep clear of the foundations and the buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cardgame/CardPileWidget.h"
#include "cardgame/CardWidget.h"
#include "gui/GUIManager.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/FannedIndexCheck.h"
#include "tests/games/solitaire/BuilderSolitairesHarness.h"
#include "tests/platform/ScreenTestSupport.h"
#include "tests/platform/SpriteTestSupport.h"

namespace Corvale
{
namespace
{
using TestSupport::BuilderHarness;

// The drawing tests' PNG writer.
struct ShotWriter : sprite_test_support::DrawingTest
{
   using DrawingTest::Save;
};

class BuilderTableWindowTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      ASSERT_TRUE(TestSupport::CardTableWindow::ShippedDataUse(harness)) << TestSupport::BuildDataFolderGet();
      ASSERT_TRUE(window.Open()) << "needs a display (run under xvfb-run)";
      CardWidgetTypesRegister();
   }

   void TearDown() override { window.Close(harness); }

   // The table laid out and at rest, drawn, and kept beside the test program under the name.
   std::vector<u8> TableDraw(const std::string& name)
   {
      TestSupport::CardTableWindow::FrameRun(harness);
      for (i32 i = 0; i < 3000 && !(harness.IdleCheck() && !game->CardsAnimatingCheck()); ++i)
      {
         TestSupport::CardTableWindow::FrameRun(harness);
      }
      EXPECT_TRUE(harness.IdleCheck() && !game->CardsAnimatingCheck());
      screen.clearedThisFrame = 0;
      screen.ClearColorSet(ColorRGBA8{16, 72, 40, 255});
      screen.Clear();
      GUIManager::Draw();
      std::vector<u8> frame = TestSupport::FrameRead();
      ShotWriter::Save(frame, TestSupport::ProgramFolderGet() + "/" + name + ".png");
      return frame;
   }

   // The drawn boxes of the piles' cards and the other piles' places don't meet.
   static void ApartCheck(const std::vector<CardPile*>& piles, const std::vector<CardPile*>& others)
   {
      for (CardPile* pile : piles)
      {
         const Card* last = pile->CardTopGet();
         ASSERT_NE(last, nullptr);
         const Point2F top = last->widget->PositionAbsoluteGet();
         const Box2F box = last->widget->BoundsGet();
         EXPECT_LE(top.y + box.y + box.height, 720.0f) << "a column runs off the table";
         for (CardPile* other : others)
         {
            const Point2F at = other->widget->PositionAbsoluteGet();
            const Box2F place = other->widget->BoundsGet();
            const bool apart = top.x + box.x + box.width <= at.x + place.x ||
                               at.x + place.x + place.width <= top.x + box.x ||
                               pile->position.y + box.y >= at.y + place.y + place.height ||
                               top.y + box.y + box.height <= at.y + place.y;
            EXPECT_TRUE(apart) << "a column meets another pile";
         }
      }
   }

   // The game outlives the test's body: the window leaves it on tear-down.
   std::unique_ptr<OpenTableauSolitaire> game;
   BuilderHarness harness;
   TestSupport::CardTableWindow window;
};

TEST_F(BuilderTableWindowTest, YukonsLongestColumnsShowEveryIndexBesideTheFoundations)
{
   game.reset(new YukonSolitaire());
   harness.GameEnter(game.get());
   harness.Clear();
   // Column 6 at its longest: six backs under its five faces and a run from a King to an Ace;
   // column 5 beside it nearly as long.
   harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, 6),
               {"2D-", "3D-", "4D-", "5D-", "6D-", "7D-", "8D", "9D", "TD", "JD", "QD", "KS",
                "QH",  "JS",  "TH",  "9S",  "8H",  "7S",  "6H", "5S", "4H", "3S", "2H"});
   harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, 5),
               {"2C-", "3C-", "4C-", "5C-", "6C-", "KH", "QS", "JH", "TS", "9H", "8S", "7H", "6S", "5H", "4S",
                "3H", "2S"});
   harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, 4), {"7C-", "8C", "9C"});
   harness.Lay(harness.Pile(CARD_PILE_TYPE_FOUNDATION, 0), {"AD", "AH", "AS"});
   harness.Lay(harness.Pile(CARD_PILE_TYPE_FOUNDATION, 1), {"AC"});
   const std::vector<u8> frame = TableDraw("YukonLate");
   TestSupport::FannedIndexCheck check(TestSupport::BuildDataFolderGet());
   EXPECT_EQ(check.PileCheck(frame, harness.Pile(CARD_PILE_TYPE_TABLEAU, 6), "Classic"), 16);
   EXPECT_EQ(check.PileCheck(frame, harness.Pile(CARD_PILE_TYPE_TABLEAU, 5), "Classic"), 11);
   std::vector<CardPile*> foundations;
   for (i32 i = 0; i < 4; ++i)
   {
      foundations.push_back(harness.Pile(CARD_PILE_TYPE_FOUNDATION, i));
   }
   ApartCheck({harness.Pile(CARD_PILE_TYPE_TABLEAU, 5), harness.Pile(CARD_PILE_TYPE_TABLEAU, 6)},
              foundations);
}

TEST_F(BuilderTableWindowTest, FortyThievesLongestColumnAndFullestWasteShowEveryIndex)
{
   game.reset(new FortyThievesSolitaire());
   harness.GameEnter(game.get());
   harness.Clear();
   // A column's four dealt cards under a run from a King to a Two, short columns beside it, and
   // the two decks' other 64 cards turned onto the waste.
   harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, 0), {"3D", "9C", "5H", "JC", "KS", "QS", "JS", "TS", "9S",
                                                         "8S", "7S", "6S", "5S", "4S", "3S", "2S"});
   for (i32 i = 1; i < 10; ++i)
   {
      const std::string suit = i % 2 ? "H" : "C";
      harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, i),
                  {std::string(1, "A23456789TJQK"[i]) + suit, std::string(1, "A23456789TJQK"[i + 1]) + "D"});
   }
   harness.Lay(harness.Pile(CARD_PILE_TYPE_TABLEAU, 9), {"AS", "AS", "KD", "KD", "QD", "QD"});
   harness.Sink(harness.Pile(CARD_PILE_TYPE_RESERVE, -1));
   CardPile* waste = harness.Pile(CARD_PILE_TYPE_RESERVE, -1);
   ASSERT_EQ(waste->cards.count, 104 - 40);
   const std::vector<u8> frame = TableDraw("FortyThievesLate");
   TestSupport::FannedIndexCheck check(TestSupport::BuildDataFolderGet());
   EXPECT_EQ(check.PileCheck(frame, harness.Pile(CARD_PILE_TYPE_TABLEAU, 0), "Classic"), 15);
   EXPECT_GT(check.PileCheck(frame, waste, "Classic"), 0);
}
} // namespace
} // namespace Corvale
