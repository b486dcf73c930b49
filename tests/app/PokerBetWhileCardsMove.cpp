// Five Card Draw's bet popup while the human's cards still move, in the program brought up
// in-process on the built data: its answers show disabled and a press on them changes nothing;
// once the cards lie still they are live, and the same press makes the bet. With
// CORVALE_SCREENSHOT_DIR set, the popup is saved there in both states.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/TablePokerGamePopups.h"
#include "games/table/FiveCardDrawPoker.h"
#include "gui/GUIManager.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcess.h"
#include "tests/platform/SpriteTestSupport.h"

namespace Corvale
{
namespace
{
struct BetShotWriter : sprite_test_support::DrawingTest
{
   using DrawingTest::Save;
};

class PokerBetWhileCardsMoveTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      started = ProgramInProcess::Start(TestSupport::BuildDataFolderGet().c_str());
      if (!started)
      {
         ASSERT_FALSE(TestSupport::ProgramStartExpectedCheck())
             << "the program did not start, with a display and the built data at hand";
         GTEST_SKIP() << "no built data or no display";
      }
      screen.drawsHeld = 1;
      mouseStateSystem.present = 1;
      PointerRest();
   }

   void TearDown() override
   {
      if (started)
      {
         ProgramInProcess::Stop();
      }
   }

   static void PointerRest()
   {
      mouseStateSystem.x = 950;
      mouseStateSystem.y = 710;
   }

   void Frame()
   {
      frameClock.elapsed = 16;
      ApplicationUpdate();
      mouseStateSystem.previousButtons = mouseStateSystem.frameButtons;
      std::memcpy(keyboardState.previous, keyboardState.current, sizeof(keyboardState.current));
   }

   // A press and a release over the widget's middle, as a player's click.
   void Click(Widget* widget)
   {
      const Point2F at = widget->PositionAbsoluteGet();
      const Box2F bounds = widget->BoundsGet();
      mouseStateSystem.x = static_cast<i32>(at.x + bounds.x + bounds.width * 0.5f);
      mouseStateSystem.y = static_cast<i32>(at.y + bounds.y + bounds.height * 0.5f);
      Frame();
      mouseStateSystem.frameButtons = MOUSE_BUTTON_LEFT;
      Frame();
      mouseStateSystem.frameButtons = 0;
      Frame();
      PointerRest();
   }

   // Frames until the condition holds; a computer's line shown whole is clicked away, as a player
   // does. Lines read without sound take their time on the clock, whatever the frames say.
   template <class Condition> bool FramesUntil(Condition condition)
   {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
      for (int i = 0; !condition() && (i < 6000 || std::chrono::steady_clock::now() < deadline); i++)
      {
         DialogWidget* balloon = dialogManager.balloon;
         const bool shownWhole = balloon && (balloon->StateGet() == DIALOG_STATE_TEXT_COMPLETE ||
                                             balloon->StateGet() == DIALOG_STATE_PAGE_COMPLETE);
         if (shownWhole && i % 10 == 0)
         {
            Click(balloon);
         }
         Frame();
      }
      return condition();
   }

   static bool StillOpenCheck(Popup* popup)
   {
      return PopupManager::IndexGet(popup) >= 0 && !popup->ClosingCheck() && popup->layer &&
             GUIManager::transitionsRunning == 0;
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

   bool started = false;
};

TEST_F(PokerBetWhileCardsMoveTest, TheAnswersShowDisabledWhileCardsMoveAndBetOnceTheyLieStill)
{
   GameStateManager::Deinit();
   GameStateManager::Init(nullptr);
   GameStateManager::Push(&mainMenu);
   ASSERT_TRUE(FramesUntil([] { return GameStateManager::current == &mainMenu; }));
   FiveCardDrawPoker& game = FiveCardDrawPoker::instance;
   GameStateManager::Push(&game);
   ASSERT_TRUE(FramesUntil([] { return PopupManager::IndexGet(Minigame::settingsMenuPopup) >= 0; }));
   PopupManager::Close(Minigame::settingsMenuPopup);

   // The human antes and waits for his turn to bet; a hand the others end first goes on to the next.
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerGameBetPopup& bet = TablePokerGameBetPopup::instance;
   ASSERT_TRUE(FramesUntil(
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
       }));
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

   ASSERT_TRUE(FramesUntil([&] { return !game.CardsAnimatingCheck(); }));
   Frame();
   EXPECT_TRUE(answer->EnabledCheck()) << "the answer goes live once the cards lie still";
   Shot("PokerBetOnceCardsLieStill");
   Click(answer);
   ASSERT_TRUE(FramesUntil([&] { return game.potAmount > pot; })) << "the press made no bet";
   EXPECT_LT(game.players[0]->minigameScore, money);
   EXPECT_EQ(game.potAmount - pot, money - game.players[0]->minigameScore) << "his money went to the pot";
}
} // namespace
} // namespace Corvale
