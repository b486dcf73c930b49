// The Reset button of the talon games is a player's move of its own: one Undo takes back the reset
// alone, with its button, and the next one the stock turn before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardgame/Command.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/games/solitaire/SolitaireHarness.h"

namespace Corvale
{
namespace
{
using TestSupport::CardGameHarness;
using TestSupport::SolitaireHarness;

// Every pile's cards, in the game's pile order.
std::string TableText(const TalonSolitaire& game)
{
   std::string text;
   for (i32 p = 0; p < game.cardPiles.count; ++p)
   {
      text += CardGameHarness::PileText(game.cardPiles[p]) + "|";
   }
   return text;
}

class TalonResetUndoTest : public ::testing::Test
{
 protected:
   // The headless table has no layer: the Reset button it would hold, then a new deal that sets
   // it up.
   void Enter(TalonSolitaire* made)
   {
      // The games entered before stay alive until the harness has left the last one.
      entered.emplace_back(made);
      game = made;
      harness.SolitaireEnter(game);
      game->buttonContainer = &buttons;
      game->resetButton = game->ButtonCreate("ResetButtonIncluded", "ResetButton", "ResetButtonPosition",
                                             &TalonSolitaire::ResetButtonHandler);
      ASSERT_TRUE(game->resetButton);
      game->GameNew();
      harness.Settle();
   }

   bool ButtonShown() { return game->resetButton->VisibleCheck(); }

   void UndoPress()
   {
      ASSERT_TRUE(game->UndoAllowedCheck());
      game->CommandCodePost(COMMAND_UNDO, 0);
      harness.Settle();
   }

   void TearDown() override
   {
      harness.Leave();
      while (buttons.ChildCountGet() > 0)
      {
         Widget* button = buttons.ChildGetAt(buttons.ChildCountGet() - 1);
         buttons.ChildDetach(button);
         button->Deinit();
         MemoryDelete(button);
      }
   }

   ContainerWidget buttons;
   std::vector<std::unique_ptr<TalonSolitaire>> entered;
   SolitaireHarness harness;
   TalonSolitaire* game = nullptr;
};

TEST_F(TalonResetUndoTest, OneUndoTakesBackTheResetAloneAndTheNextTheStockTurn)
{
   const std::function<TalonSolitaire*()> makers[] = {
       [] { return new CanfieldSolitaire(); },
       [] { return new EagleWingSolitaire(); },
       [] { return new BetsyRossSolitaire(); },
   };
   for (const auto& make : makers)
   {
      TalonSolitaire* made = make();
      SCOPED_TRACE(made->GameNameGet());
      ASSERT_NO_FATAL_FAILURE(Enter(made));
      CardPile* stock = harness.StockGet();
      ASSERT_GT(stock->cards.count, 0);
      EXPECT_FALSE(ButtonShown());

      std::string beforeLastTurn;
      while (stock->cards.count > 0)
      {
         beforeLastTurn = TableText(*game);
         harness.Pick(stock->CardTopGet());
      }
      const std::string emptied = TableText(*game);
      ASSERT_TRUE(ButtonShown());
      ASSERT_TRUE(game->resetButton->EnabledCheck());
      const i32 talonCards = harness.TalonGet()->cards.count;

      TalonSolitaire::ResetButtonHandler(game->resetButton, game);
      harness.Settle();
      EXPECT_EQ(stock->cards.count, talonCards);
      EXPECT_EQ(harness.TalonGet()->cards.count, 0);
      EXPECT_FALSE(ButtonShown());
      EXPECT_EQ(game->resetNum, 1);

      UndoPress();
      EXPECT_EQ(TableText(*game), emptied) << "the reset alone is taken back";
      EXPECT_EQ(game->resetNum, 0);
      EXPECT_TRUE(ButtonShown());
      EXPECT_EQ(game->gameResult, MINIGAME_RESULT_RUNNING);

      UndoPress();
      EXPECT_EQ(TableText(*game), beforeLastTurn) << "then the turn that emptied the stock";
      EXPECT_FALSE(ButtonShown());
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}
} // namespace
} // namespace Corvale
