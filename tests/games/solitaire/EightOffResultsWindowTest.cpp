// Eight Off on a real GUI (Xvfb and Mesa) with the shipped layers, art and texts: a won deal's
// results popup reads the same time as the best win time its statistics keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/profile/ProfileStore.h"
#include "app/profile/StatisticsStore.h"
#include "cardgame/CardWidget.h"
#include "core/TextManager.h"
#include "gui/GUIManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/games/solitaire/OpenTableauHarness.h"
#include "tests/platform/ScreenTestSupport.h"
#include "tests/platform/SpriteTestSupport.h"

namespace Corvale
{
namespace
{
using TestSupport::OpenTableauHarness;

struct EightOffResultsShotWriter : sprite_test_support::DrawingTest
{
   using DrawingTest::Save;
};

class EightOffResultsWindowTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      ASSERT_TRUE(TestSupport::CardTableWindow::ShippedDataUse(harness)) << TestSupport::BuildDataFolderGet();
      ASSERT_TRUE(window.Open()) << "needs a display (run under xvfb-run)";
      CardWidgetTypesRegister();
   }

   void TearDown() override { window.Close(harness); }

   void Settle()
   {
      for (i32 i = 0; i < 3000 && !(harness.IdleCheck() && !game->CardsAnimatingCheck()); ++i)
      {
         TestSupport::CardTableWindow::FrameRun(harness);
      }
      ASSERT_TRUE(harness.IdleCheck() && !game->CardsAnimatingCheck());
   }

   // The game outlives the test's body: the window leaves it on tear-down.
   std::unique_ptr<OpenTableauSolitaire> game;
   OpenTableauHarness harness;
   TestSupport::CardTableWindow window;
};

TEST_F(EightOffResultsWindowTest, TheWinShowsTheTimeTheStatisticsKeep)
{
   game.reset(new EightOffSolitaire());
   harness.TableauEnter(game.get());
   harness.Clear();
   // Every card home but the King of Clubs, alone in the first column.
   CardPile* stock = harness.Pile(CARD_PILE_TYPE_DRAW, -1);
   Card* last = nullptr;
   for (i32 rank = RANK_ACE; rank <= RANK_KING; ++rank)
   {
      for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
      {
         Card* card = nullptr;
         for (i32 i = 0; i < stock->cards.count && !card; ++i)
         {
            card = stock->cards[i]->rank == rank && stock->cards[i]->suit == suit ? stock->cards[i] : nullptr;
         }
         ASSERT_NE(card, nullptr);
         const bool kept = rank == RANK_KING && suit == SUIT_CLUBS;
         CardPile* pile = kept ? harness.Column(0) : harness.Foundation(suit);
         pile->CardInsert(pile->cards.count, card);
         card->FaceUpSet(true, false);
         last = kept ? card : last;
      }
   }
   game->CardAnimationsFinish();
   Settle();
   // Five minutes and 36 and a half seconds: a time whose seconds round two ways.
   game->gameTimer = 336500;
   ASSERT_TRUE(harness.Drop(last, harness.Foundation(SUIT_CLUBS)));
   Settle();
   ASSERT_EQ(game->gameResult, MINIGAME_RESULT_WON);
   ASSERT_NE(game->gameTimeFrozen % 1000u, 0u);

   ASSERT_TRUE(StatisticGameCheck("BestWinTimeSecondsDefined", "EightOffSolitaire", profileCurrentName));
   const i32 kept = StatisticGameGet("BestWinTimeSeconds", "EightOffSolitaire", profileCurrentName);
   EXPECT_GE(kept, 336);
   char expected[128] = {};
   ASSERT_TRUE(TraditionalSolitaireTimeTextFormat(kept, expected, sizeof(expected), nullptr));

   auto* results = dynamic_cast<ContainerWidget*>(GUIManager::WidgetGetByPath("TraditionalSolitaireResults"));
   ASSERT_NE(results, nullptr);
   auto* time = dynamic_cast<NumberLabelWidget*>(DescendantByNameFind(results, "Time"));
   ASSERT_NE(time, nullptr);
   EXPECT_STREQ(time->TextGet(), expected) << "the statistics keep " << kept << " seconds";

   for (i32 i = 0; i < 600 && GUIManager::transitionsRunning > 0; ++i)
   {
      TestSupport::CardTableWindow::FrameRun(harness);
   }
   screen.clearedThisFrame = 0;
   screen.ClearColorSet(ColorRGBA8{16, 72, 40, 255});
   screen.Clear();
   GUIManager::Draw();
   EightOffResultsShotWriter::Save(TestSupport::FrameRead(),
                                   TestSupport::ProgramFolderGet() + "/EightOffWon.png");
}
} // namespace
} // namespace Corvale
