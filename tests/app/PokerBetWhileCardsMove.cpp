// Five Card Draw's bet and ante popups while the cards still move, in the program brought up
// in-process on the built data: their answers show disabled and a press on them changes nothing;
// once the cards lie still they are live, and the same press makes the bet, pays the ante or sits
// the hand out. The ante popup shows its answers so from the frame it is laid out in, whenever it
// opens. With CORVALE_SCREENSHOT_DIR set, the bet popup is saved there in both states.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Application.h"
#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/TablePokerGame.h"
#include "cardgame/TablePokerGamePopups.h"
#include "games/table/FiveCardDrawPoker.h"
#include "gui/GUIManager.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/input/MouseState.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcessTest.h"
#include "tests/platform/SpriteTestSupport.h"

namespace Corvale
{
namespace
{
struct BetShotWriter : sprite_test_support::DrawingTest
{
   using DrawingTest::Save;
};

class PokerBetWhileCardsMoveTest : public ProgramInProcessTest
{
 protected:
   void SetUp() override
   {
      ProgramInProcessTest::SetUp();
      frameMs = 16;
   }

   // A press and a release over the widget's middle, as a player's click.
   void Click(Widget* widget)
   {
      PointerOver(widget);
      Frame();
      Press(widget);
      Frame();
      PointerRest();
   }

   static bool StillOpenCheck(Popup* popup)
   {
      return PopupManager::IndexGet(popup) >= 0 && !popup->ClosingCheck() && popup->layer &&
             GUIManager::transitionsRunning == 0;
   }

   // Frames until the human is asked for his ante and the game takes the answer; a hand he is out
   // of is played through by the others and the next one begun.
   bool AnteAskedWait(FiveCardDrawPoker& game)
   {
      TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
      return FramesUntilLinesClicked(
          [&]
          {
             if (game.continueButton && game.continueButton->VisibleCheck() &&
                 game.continueButton->EnabledCheck() && !game.BusyCheck())
             {
                Click(game.continueButton);
             }
             return StillOpenCheck(&ante) && game.HumanMayActCheck();
          },
          12000);
   }

   // Frames one at a time until the popup is open, a computer's line pressed away as a player
   // does: the popup is seen as the frame that opened it left it, before any update of its own.
   bool FramesUntilOpened(Popup* popup, int frames)
   {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
      for (int i = 0; PopupManager::IndexGet(popup) < 0; i++)
      {
         if (i >= frames && std::chrono::steady_clock::now() >= deadline)
         {
            return false;
         }
         DialogWidget* balloon = dialogManager.balloon;
         const bool shownWhole = balloon && (balloon->StateGet() == DIALOG_STATE_TEXT_COMPLETE ||
                                             balloon->StateGet() == DIALOG_STATE_PAGE_COMPLETE);
         if (shownWhole && i % 10 == 0)
         {
            PointerOver(balloon);
            mouseStateSystem.frameButtons = MOUSE_BUTTON_LEFT;
         }
         Frame();
         mouseStateSystem.frameButtons = 0;
         PointerRest();
      }
      return true;
   }

   // A card of the deck knocked out of place, sliding back: the game takes no answer meanwhile.
   static void DeckCardKnock(FiveCardDrawPoker& game)
   {
      CardPile* deck = game.DrawPileGet();
      ASSERT_TRUE(deck && deck->cards.count > 0);
      Card* card = deck->CardTopGet();
      card->PositionSet(Point2F{card->position.x, card->position.y - 120.0f}, false);
      deck->CardsPositionUpdate(true);
      ASSERT_TRUE(game.CardsAnimatingCheck());
   }

   void Shot(const char* name)
   {
      const char* folder = std::getenv("CORVALE_SCREENSHOT_DIR");
      if (!folder || !folder[0])
      {
         return;
      }
      screen.redrawForced = 1;
      Frame();
      BetShotWriter::Save(TestSupport::FrameRead(), std::string(folder) + "/" + name + ".png");
   }
};

TEST_F(PokerBetWhileCardsMoveTest, TheAnswersShowDisabledWhileCardsMoveAndBetOnceTheyLieStill)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   FiveCardDrawPoker& game = FiveCardDrawPoker::instance;
   ASSERT_NO_FATAL_FAILURE(Enter(&game));

   // The human antes and waits for his turn to bet; a hand the others end first goes on to the next.
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerGameBetPopup& bet = TablePokerGameBetPopup::instance;
   ASSERT_TRUE(FramesUntilLinesClicked(
       [&]
       {
          if (StillOpenCheck(&ante) && ante.layer->DescendantGetByPath("Panel.Ante")->EnabledCheck())
          {
             Click(ante.layer->DescendantGetByPath("Panel.Ante"));
          }
          else if (game.continueButton && game.continueButton->VisibleCheck() &&
                   game.continueButton->EnabledCheck() && !game.BusyCheck())
          {
             Click(game.continueButton);
          }
          return StillOpenCheck(&bet) && !game.CardsAnimatingCheck();
       },
       6000));
   ASSERT_TRUE(bet.betShown || bet.callShown) << "something to put in";
   PressButtonWidget* answer = dynamic_cast<PressButtonWidget*>(
       bet.layer->DescendantGetByPath(bet.betShown ? "Panel.Bet" : "Panel.Call"));
   ASSERT_NE(answer, nullptr);
   const i32 pot = game.potAmount;
   const i32 money = game.players[0]->minigameScore;

   // A card of his hand is knocked out of place and slides back: the game takes no answer now.
   CardPile* hand = game.PlayerHandGet(game.players[0]);
   ASSERT_TRUE(hand && hand->cards.count > 0);
   Card* card = hand->cards[0];
   card->PositionSet(Point2F{card->position.x, card->position.y - 120.0f}, false);
   hand->CardsPositionUpdate(true);
   Frame();
   ASSERT_TRUE(game.CardsAnimatingCheck());
   EXPECT_FALSE(answer->EnabledCheck()) << "a button the game would ignore looks live";
   Shot("PokerBetWhileCardsMove");
   Click(answer);
   EXPECT_EQ(game.potAmount, pot) << "a press while the cards move bet nothing";
   EXPECT_TRUE(StillOpenCheck(&bet));

   ASSERT_TRUE(FramesUntilLinesClicked([&] { return !game.CardsAnimatingCheck(); }, 6000));
   Frame();
   EXPECT_TRUE(answer->EnabledCheck()) << "the answer goes live once the cards lie still";
   Shot("PokerBetOnceCardsLieStill");
   Click(answer);
   ASSERT_TRUE(FramesUntilLinesClicked([&] { return game.potAmount > pot; }, 6000))
       << "the press made no bet";
   EXPECT_LT(game.players[0]->minigameScore, money);
   EXPECT_EQ(game.potAmount - pot, money - game.players[0]->minigameScore) << "his money went to the pot";
}

TEST_F(PokerBetWhileCardsMoveTest, AnteAndSitOutShowDisabledWhileCardsMoveAndAnswerOnceTheyLieStill)
{
   // A fixed deal, though what is checked holds for any.
   ApplicationRandomSeed(0x01D9C3A5B7E41200ull);
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   FiveCardDrawPoker& game = FiveCardDrawPoker::instance;
   ASSERT_NO_FATAL_FAILURE(Enter(&game));
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerPlayer* human = game.PokerPlayerGet(game.players[0]);
   ASSERT_TRUE(human && human->human);

   // Sitting out first: the others play that hand and the human is asked again for the next.
   const struct
   {
      const char* path;
      bool antes;
   } answers[] = {{"Panel.SitOut", false}, {"Panel.Ante", true}};
   for (const auto& a : answers)
   {
      SCOPED_TRACE(a.path);
      ASSERT_TRUE(AnteAskedWait(game)) << "the human was not asked for his ante";
      Frame();
      Widget* const buttons[] = {ante.layer->DescendantGetByPath("Panel.Ante"),
                                 ante.layer->DescendantGetByPath("Panel.SitOut")};
      ASSERT_TRUE(buttons[0] && buttons[1]);
      PressButtonWidget* answer = dynamic_cast<PressButtonWidget*>(ante.layer->DescendantGetByPath(a.path));
      ASSERT_NE(answer, nullptr);
      const i32 pot = game.potAmount;
      const i32 money = human->minigameScore;
      const FiveCardDrawPokerState state = game.state;
      ASSERT_EQ(human->pokerStatus, TABLE_POKER_STATUS_NONE);
      ASSERT_TRUE(human->subgameIn);

      // The top card of the deck is knocked out of place and slides back: the game takes no answer.
      CardPile* deck = game.DrawPileGet();
      ASSERT_TRUE(deck && deck->cards.count > 0);
      Card* card = deck->CardTopGet();
      card->PositionSet(Point2F{card->position.x, card->position.y - 120.0f}, false);
      deck->CardsPositionUpdate(true);
      Frame();
      ASSERT_TRUE(game.CardsAnimatingCheck());
      for (Widget* button : buttons)
      {
         EXPECT_FALSE(button->EnabledCheck())
             << button->NameGet() << ": a button the game would ignore looks live";
      }
      Click(answer);
      EXPECT_EQ(game.potAmount, pot) << "a press while the cards move paid nothing";
      EXPECT_EQ(human->minigameScore, money);
      EXPECT_EQ(game.state, state);
      EXPECT_EQ(human->pokerStatus, TABLE_POKER_STATUS_NONE) << "nor sat out";
      EXPECT_TRUE(human->subgameIn);
      EXPECT_TRUE(StillOpenCheck(&ante)) << "the popup waits for a press that counts";

      ASSERT_TRUE(FramesUntilLinesClicked([&] { return !game.CardsAnimatingCheck(); }, 6000));
      Frame();
      for (Widget* button : buttons)
      {
         EXPECT_TRUE(button->EnabledCheck())
             << button->NameGet() << ": the answer goes live once the cards lie still";
      }
      Click(answer);
      ASSERT_TRUE(
          FramesUntilLinesClicked([&] { return human->pokerStatus != TABLE_POKER_STATUS_NONE; }, 6000))
          << "the press was not answered";
      if (a.antes)
      {
         EXPECT_EQ(human->pokerStatus, TABLE_POKER_STATUS_ANTE);
         EXPECT_EQ(money - human->minigameScore, game.AnteAmountGet()) << "he paid the ante";
         EXPECT_EQ(game.potAmount - pot, game.AnteAmountGet()) << "into the pot";
      }
      else
      {
         EXPECT_EQ(human->pokerStatus, TABLE_POKER_STATUS_SIT_OUT);
         EXPECT_FALSE(human->subgameIn);
         EXPECT_EQ(human->minigameScore, money) << "sitting out costs nothing";
         EXPECT_EQ(game.potAmount, pot);
      }
   }
}

TEST_F(PokerBetWhileCardsMoveTest, TheAntePopupShowsItsAnswersAsTheGameTakesThemFromItsFirstFrame)
{
   ApplicationRandomSeed(0x01D9C3A5B7E41200ull);
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   FiveCardDrawPoker& game = FiveCardDrawPoker::instance;
   ASSERT_NO_FATAL_FAILURE(Enter(&game));
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerPlayer* human = game.PokerPlayerGet(game.players[0]);
   ASSERT_TRUE(human && human->human);
   auto answersGet = [&]
   {
      return std::vector<Widget*>{ante.layer->DescendantGetByPath("Panel.Ante"),
                                  ante.layer->DescendantGetByPath("Panel.SitOut")};
   };

   // The game opens the popup in its own update, after the popups' updates of that frame: the frame
   // that opens it is drawn with what the popup set as it was laid out. The game asks only once it
   // takes the answer, so the answers are live on that frame already.
   ASSERT_TRUE(FramesUntilOpened(&ante, 12000)) << "the human was not asked for his ante";
   ASSERT_NE(ante.layer, nullptr);
   EXPECT_TRUE(game.HumanMayActCheck()) << "asked while the game takes no answer";
   for (Widget* button : answersGet())
   {
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->EnabledCheck()) << button->NameGet() << ": live on the frame the game asks";
   }

   // Opened afresh while the cards move and while they lie still: as laid out, before any update of
   // its own, each answer shows as the game would take it.
   const struct
   {
      const char* name;
      bool moving;
   } openings[] = {{"the cards moving", true}, {"the cards still", false}};
   for (const auto& opening : openings)
   {
      SCOPED_TRACE(opening.name);
      PopupManager::Close(&ante);
      ASSERT_LT(PopupManager::IndexGet(&ante), 0);
      if (opening.moving)
      {
         ASSERT_NO_FATAL_FAILURE(DeckCardKnock(game));
      }
      ASSERT_EQ(game.HumanMayActCheck(), !opening.moving);
      ante.game = &game;
      PopupManager::Open(&ante);
      ASSERT_NE(ante.layer, nullptr);
      for (Widget* button : answersGet())
      {
         ASSERT_NE(button, nullptr);
         EXPECT_EQ(button->EnabledCheck(), !opening.moving)
             << button->NameGet() << ": the first frame shows an answer the game "
             << (opening.moving ? "would ignore as live" : "takes as disabled");
      }
      ASSERT_TRUE(FramesUntilLinesClicked([&] { return !game.CardsAnimatingCheck(); }, 6000));
      Frame();
      ASSERT_GE(PopupManager::IndexGet(&ante), 0) << "the popup the game would have opened stays";
      for (Widget* button : answersGet())
      {
         EXPECT_TRUE(button->EnabledCheck()) << button->NameGet() << ": live once the cards lie still";
      }
   }

   // The popup so opened takes the ante as the game's own does.
   ASSERT_TRUE(FramesUntil([&] { return StillOpenCheck(&ante); }, 600));
   const i32 pot = game.potAmount;
   const i32 money = human->minigameScore;
   Click(ante.layer->DescendantGetByPath("Panel.Ante"));
   ASSERT_TRUE(FramesUntilLinesClicked([&] { return human->pokerStatus != TABLE_POKER_STATUS_NONE; }, 6000))
       << "the press was not answered";
   EXPECT_EQ(human->pokerStatus, TABLE_POKER_STATUS_ANTE);
   EXPECT_EQ(money - human->minigameScore, game.AnteAmountGet()) << "he paid the ante";
   EXPECT_EQ(game.potAmount - pot, game.AnteAmountGet()) << "into the pot";
}
} // namespace
} // namespace Corvale
