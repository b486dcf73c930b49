// The fixture of the tests that step the program's own frames in-process on the built data and play
// its games: the program brought up once for a test file, each test failed when it did not start
// where it must (in CI, or with a display and the built data) and skipped only elsewhere, and the
// steps they share: a frame, frames until a condition, a game entered, settled and left. The
// program seeds its shared generator from the clock; here each test, and each game entered, starts
// from a fixed seed, so that no result hangs on when or after which test it ran.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "cardgame/Minigame.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcess.h"

namespace Corvale
{
class ProgramInProcessTest : public ::testing::Test
{
 protected:
   // Where the pointer rests between presses: off the tables' cards and buttons.
   static constexpr i32 POINTER_REST_X = 950;
   static constexpr i32 POINTER_REST_Y = 710;

   // Once for a test file: the games are singletons that keep what they held over a second start in
   // one process.
   static void SetUpTestSuite()
   {
      started = ProgramInProcess::Start(TestSupport::BuildDataFolderGet().c_str());
   }

   static void TearDownTestSuite()
   {
      if (started)
      {
         ProgramInProcess::Stop();
         started = false;
      }
   }

   void SetUp() override
   {
      if (!started)
      {
         ASSERT_FALSE(TestSupport::ProgramStartExpectedCheck())
             << "the program did not start, with a display and the built data at hand";
         GTEST_SKIP() << "no built data or no display";
      }
      ApplicationRandomSeed(dealSeed);
      // The checks read the layout; a frame whose pixels are read is forced to be drawn.
      screen.drawsHeld = 1;
      mouseStateSystem.present = 1;
      PointerRest();
   }

   static void PointerRest()
   {
      mouseStateSystem.x = POINTER_REST_X;
      mouseStateSystem.y = POINTER_REST_Y;
   }

   static void PointerOver(Widget* widget)
   {
      const Point2F at = widget->PositionAbsoluteGet();
      const Box2F bounds = widget->BoundsGet();
      mouseStateSystem.x = static_cast<i32>(at.x + bounds.x + bounds.width * 0.5f);
      mouseStateSystem.y = static_cast<i32>(at.y + bounds.y + bounds.height * 0.5f);
   }

   // A press at the middle of the widget for one frame, as the pointer gives it; released after.
   void Press(Widget* widget)
   {
      PointerOver(widget);
      mouseStateSystem.frameButtons = MOUSE_BUTTON_LEFT;
      Frame();
      mouseStateSystem.frameButtons = 0;
   }

   // One frame of frameMs; the input tables are the test's own.
   virtual void Frame()
   {
      frameClock.elapsed = frameMs;
      ApplicationUpdate();
      mouseStateSystem.previousButtons = mouseStateSystem.frameButtons;
      std::memcpy(keyboardState.previous, keyboardState.current, sizeof(keyboardState.current));
   }

   template <class Condition> bool FramesUntil(Condition condition, int frames = 2400)
   {
      for (int i = 0; i < frames && !condition(); i++)
      {
         Frame();
      }
      return condition();
   }

   // The main menu alone, as the program shows it after its start.
   void MainMenuStart()
   {
      GameStateManager::Deinit();
      GameStateManager::Init(nullptr);
      GameStateManager::Push(&mainMenu);
      ASSERT_TRUE(FramesUntil(
          [] { return GameStateManager::current == &mainMenu && !GameStateManager::switchPending; }));
   }

   // A popup over the table (a bid, a pass, results) other than the menu bar: the table waits for
   // the player there.
   static bool PopupOverTableCheck()
   {
      for (i32 i = 0; i < PopupManager::popups.count; i++)
      {
         if (PopupManager::popups[i] != Minigame::menuBarPopup)
         {
            return true;
         }
      }
      return false;
   }

   // Nothing moves or waits but behind a popup over the table, and the game has judged the table
   // it came to (a deal with no move is lost then): the table as the player finds it when it is
   // theirs to play.
   static bool SettledCheck(Minigame* game)
   {
      return GameStateManager::current == game && !GameStateManager::switchPending &&
             (!game->BusyCheck() || PopupOverTableCheck()) && game->TableJudgedCheck() &&
             GUIManager::transitionsRunning == 0 && dialogManager.IdleCheck();
   }

   // Frames until the condition holds; a line shown whole is clicked away, as a player does.
   template <class Condition> bool FramesUntilLinesClicked(Condition condition, int frames = 2400)
   {
      // Spoken lines take their time on the clock, whatever the frames say.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
      for (int i = 0; !condition() && (i < frames || std::chrono::steady_clock::now() < deadline); i++)
      {
         DialogWidget* balloon = dialogManager.balloon;
         const bool shownWhole = balloon && (balloon->StateGet() == DIALOG_STATE_TEXT_COMPLETE ||
                                             balloon->StateGet() == DIALOG_STATE_PAGE_COMPLETE);
         if (shownWhole && i % 10 == 0)
         {
            Press(balloon);
            PointerRest();
         }
         Frame();
      }
      return condition();
   }

   // Frames until the game has settled.
   bool SettleWait(Minigame* game)
   {
      return FramesUntilLinesClicked([game] { return SettledCheck(game); });
   }

   // Entered from the main menu with the generator at dealSeed, its settings closed with their Play
   // as a player does; the deal may still run.
   void Enter(Minigame* game)
   {
      // The deal is drawn as the game comes in: from this seed, whatever ran before it.
      ApplicationRandomSeed(dealSeed);
      GameStateManager::Push(game);
      ASSERT_TRUE(FramesUntil(
          [game] { return GameStateManager::current == game && !GameStateManager::switchPending; }))
          << game->GameNameGet() << " was not entered";
      ASSERT_TRUE(FramesUntil([] { return PopupManager::IndexGet(Minigame::settingsMenuPopup) >= 0; }, 200))
          << game->GameNameGet() << ": no settings menu on entry";
      PopupManager::Close(Minigame::settingsMenuPopup);
   }

   // Entered, then frames until settled, with a game in progress: some solitaires lose a deal
   // that leaves no move at once, and such a deal is dealt again as New Game does on a finished
   // game.
   void EnterAndSettle(Minigame* game)
   {
      ASSERT_NO_FATAL_FAILURE(Enter(game));
      // One game that hangs must not hide the rest.
      EXPECT_TRUE(SettleWait(game)) << game->GameNameGet() << " never settled";
      for (int deal = 0; deal < DEALS_AGAIN_MAX && game->gameResult != MINIGAME_RESULT_RUNNING; deal++)
      {
         dealsAgain++;
         Minigame::OnNewGameClick(nullptr, game);
         EXPECT_TRUE(SettleWait(game)) << game->GameNameGet() << " never settled after a new deal";
      }
      EXPECT_EQ(game->gameResult, MINIGAME_RESULT_RUNNING)
          << game->GameNameGet() << ": " << DEALS_AGAIN_MAX + 1 << " deals in a row were over on arrival";
   }

   void Leave(Minigame* game)
   {
      GameStateManager::Pop();
      ASSERT_TRUE(FramesUntil(
          [] { return GameStateManager::current == &mainMenu && !GameStateManager::switchPending; }))
          << game->GameNameGet() << " was not left";
   }

   inline static bool started = false;
   // The generator's seed at the start of each test and as each game is entered.
   u64 dealSeed = ProgramInProcess::SEED;
   // New deals after a fresh one was already over, and how many EnterAndSettle makes at most.
   static constexpr int DEALS_AGAIN_MAX = 4;
   int dealsAgain = 0;
   // Long frames by default: the deals and the computers' turns are animations, not what is checked.
   u32 frameMs = 50;
};
} // namespace Corvale
