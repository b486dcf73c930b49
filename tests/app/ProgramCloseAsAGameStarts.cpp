// A close of the window on any frame from the Play of a game's settings page until its deal is
// done ends the program as any close does: the frame loop stops at its next pass with exit code 0,
// the shutdown logs nothing (so shows no box), the game keeps nothing once it has been left, and the
// process then ends with status 0, the games' static destructors included. Each game runs in a child
// process that starts the program in-process on the built data and, for each frame in turn, enters
// the game, plays its settings page, closes the window that many frames later and takes the
// application down, up again for the next frame; after the last it shuts the program down whole and
// exits, so that a crash after main fails that game only. Play is pressed as the game comes and,
// in the path that deals again as the page closes, after a change of an option a new deal follows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/FrameLoop.h"
#include "app/MainMenu.h"
#include "app/Minigames.h"
#include "app/SettingsMenu.h"
#include "cardgame/CardGame.h"
#include "cardgame/Minigame.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/RadioButtonWidget.h"
#include "gui/widgets/ToggleButtonWidget.h"
#include "gui/widgets/Widget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowMessages.h"
#include "tests/ChildRun.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcess.h"

namespace Corvale
{
namespace
{
// The pace of a loaded machine, a third of the program's own: each frame takes the deal and the
// page's exit three times as far, and the closes stay few enough for the sanitizers. The page
// still leaves over several frames, the deals over dozens.
constexpr u32 CLOSE_FRAME_MS = 50;
// Far more frames than any deal here takes at that pace.
constexpr int CLOSE_FRAMES_MAX = 600;
// Frames a step of the way in may take (the game entered, its settings page come up).
constexpr int CLOSE_STEP_FRAMES_MAX = 400;
// A child's exit status when the program could not start at all.
constexpr int CLOSE_NOT_STARTED = 3;

// Where the pointer rests between presses: off the table's cards and buttons.
constexpr i32 CLOSE_POINTER_REST_X = 950;
constexpr i32 CLOSE_POINTER_REST_Y = 710;

int closeBoxes = 0;

void CloseBoxCount(const char* title, const char* text, bool error)
{
   (void)title;
   (void)text;
   (void)error;
   closeBoxes++;
}

void CloseFrame()
{
   frameClock.elapsed = CLOSE_FRAME_MS;
   ApplicationUpdate();
   mouseStateSystem.previousButtons = mouseStateSystem.frameButtons;
   std::memcpy(keyboardState.previous, keyboardState.current, sizeof(keyboardState.current));
}

template <class Condition> bool CloseFramesUntil(Condition condition)
{
   for (int i = 0; i < CLOSE_STEP_FRAMES_MAX && !condition(); i++)
   {
      CloseFrame();
   }
   return condition();
}

// A click at the middle of the widget, as the pointer gives it: pressed for a frame, released
// over it the next, which is the frame the click acts in.
void CloseClick(Widget* widget)
{
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   mouseStateSystem.x = static_cast<i32>(at.x + bounds.x + bounds.width * 0.5f);
   mouseStateSystem.y = static_cast<i32>(at.y + bounds.y + bounds.height * 0.5f);
   mouseStateSystem.frameButtons = MOUSE_BUTTON_LEFT;
   CloseFrame();
   mouseStateSystem.frameButtons = 0;
   CloseFrame();
   mouseStateSystem.x = CLOSE_POINTER_REST_X;
   mouseStateSystem.y = CLOSE_POINTER_REST_Y;
}

// The page the settings menu opened on: the game's options where it has any.
ContainerWidget* ClosePageGet()
{
   for (const char* page : {"Game", "Cards", "Backgrounds", "Environment"})
   {
      const std::string path = std::string("SettingsMenu.Panel.Submenus.") + page;
      Widget* shown = GUIManager::WidgetGetByPath(path.c_str());
      if (shown && shown->VisibleCheck())
      {
         return dynamic_cast<ContainerWidget*>(shown);
      }
   }
   return nullptr;
}

PressButtonWidget* ClosePlayGet()
{
   ContainerWidget* page = ClosePageGet();
   return page ? dynamic_cast<PressButtonWidget*>(page->ChildGetByName("Play")) : nullptr;
}

// The widget whose click changes the game's first option that a new deal must follow: the other
// side of a checkbox, or a radio button not chosen.
Widget* CloseRestartOptionGet(Minigame* game)
{
   const JSONValue* options = game->SettingsGet();
   ContainerWidget* page = dynamic_cast<ContainerWidget*>(
       GUIManager::WidgetGetByPath("SettingsMenu.Panel.Submenus.Game.Settings"));
   for (i32 i = 0; options && page && i < options->CountGet(); i++)
   {
      const JSONValue* option = options->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      Widget* widget = name && option->ItemGet("RequiresMinigameRestart")->BoolValueGet()
                           ? page->ChildGetByName(name)
                           : nullptr;
      if (dynamic_cast<ToggleButtonWidget*>(widget))
      {
         return widget;
      }
      ContainerWidget* group = dynamic_cast<ContainerWidget*>(widget);
      ContainerWidget* buttons =
          group ? dynamic_cast<ContainerWidget*>(group->ChildGetByName("RadioButtons")) : nullptr;
      for (i32 j = 0; buttons && j < buttons->ChildCountGet(); j++)
      {
         RadioButtonWidget* button = dynamic_cast<RadioButtonWidget*>(buttons->ChildGetAt(j));
         if (button && !button->OnGet())
         {
            return button;
         }
      }
   }
   return nullptr;
}

// A popup over the table other than the menu bar: a bid, a pass, a choice the table waits for.
bool ClosePopupOverTableCheck()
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

// The deal is done: its page has gone, nothing moves but behind a popup over the table, and the
// game has judged the table it came to.
bool CloseDealDoneCheck(Minigame* game)
{
   return GameStateManager::current == game && !GameStateManager::switchPending &&
          PopupManager::IndexGet(Minigame::settingsMenuPopup) < 0 &&
          (!game->BusyCheck() || ClosePopupOverTableCheck()) && game->TableJudgedCheck() &&
          GUIManager::transitionsRunning == 0;
}

// What the game still holds once it has been left; its destructor, which runs after main, would
// have to give it back into heaps that are gone by then.
std::string CloseLeftOverGet(Minigame* game)
{
   std::string held;
   CardGame* cardGame = dynamic_cast<CardGame*>(game);
   const struct
   {
      const char* what;
      bool kept;
   } parts[] = {
       {" its constants", game->constants != nullptr},
       {" players", game->players.count > 0},
       {" teams", game->teams.count > 0},
       {" panels", game->playerPanels.count > 0},
       {" queued actions", game->actionQueue.count > 0},
       {" chips", game->chips.count > 0},
       {" cards", cardGame && cardGame->cards.count > 0},
       {" piles", cardGame && cardGame->cardPiles.count > 0},
   };
   for (const auto& part : parts)
   {
      held += part.kept ? part.what : "";
   }
   return held;
}

struct CloseGame
{
   const char* key;
   // Play applies a change of an option that a new deal must follow: the page's close deals again.
   bool optionChanged;
};

// The game entered from the main menu with the generator at the test's seed, its settings page
// played (an option changed first where asked), then frames frames run; empty when all went so.
std::string CloseWayInRun(const CloseGame& entry, Minigame* game, int frames)
{
   GameStateManager::Deinit();
   GameStateManager::Init(nullptr);
   GameStateManager::Push(&mainMenu);
   // The deal is drawn as the game comes in: from this seed, whatever closed before.
   ApplicationRandomSeed(ProgramInProcess::SEED);
   GameStateManager::Push(game);
   if (!CloseFramesUntil(
           [game]
           {
              PressButtonWidget* play = ClosePlayGet();
              return GameStateManager::current == game && !GameStateManager::switchPending && play &&
                     play->InputAcceptableCheck();
           }))
   {
      return "no settings page to play on entry; ";
   }
   if (entry.optionChanged)
   {
      Widget* option = CloseRestartOptionGet(game);
      if (!option)
      {
         return "no option that needs a new deal; ";
      }
      CloseClick(option);
   }
   CloseClick(ClosePlayGet());
   if (entry.optionChanged != settingsMenu.gameRestartConfirmed)
   {
      return entry.optionChanged ? "Play did not take the change for a new deal; "
                                 : "Play asked for a new deal; ";
   }
   for (int i = 0; i < frames; i++)
   {
      CloseFrame();
   }
   return "";
}

// One close, frames frames after Play, that takes the application down as the program's end
// does. Empty when all went as it must; whether the deal was done by then in dealDone.
std::string CloseOnceRun(const CloseGame& entry, int frames, bool* dealDone)
{
   Minigame* game = MinigameGetByName(entry.key);
   std::string failure = game ? CloseWayInRun(entry, game, frames) : "no such game; ";
   *dealDone = game && CloseDealDoneCheck(game);

   ApplicationWindowProcedure(nullptr, MESSAGE_CLOSE, 0, 0);
   FrameLoop loop;
   ScreenFrameLoopHost host;
   const bool ranOn = loop.PassRun(&host);
   ApplicationDeinit();
   const std::string held = game ? CloseLeftOverGet(game) : "";
   failure += ranOn ? "the loop ran on after the close; " : "";
   failure += loop.exitCode != 0 ? "exit code " + std::to_string(loop.exitCode) + "; " : "";
   failure += held.empty() ? "" : "once left, the game still held" + held + "; ";
   return failure;
}

// A child's whole run for one game: a close on every frame from Play until the deal is done, until
// the first that fails. What became of them goes to the parent through report ("closes N" when all
// ended cleanly); the exit status is 0 then.
int CloseGameRun(const CloseGame& entry, int report)
{
   TestSupport::LogCapture log;
   LogMessageBoxFunctionSet(&CloseBoxCount);
   if (!ProgramInProcess::Start(TestSupport::BuildDataFolderGet().c_str()))
   {
      return CLOSE_NOT_STARTED;
   }
   // Only the layout is read: frames go undrawn.
   screen.drawsHeld = 1;
   mouseStateSystem.present = 1;
   std::string failure;
   bool dealDone = false;
   int frames = 0;
   for (; !dealDone && failure.empty(); frames++)
   {
      if (frames > 0)
      {
         // Up again as the program starts: the close of the last run is spent.
         quitRequested = false;
         ApplicationInit();
      }
      failure = CloseOnceRun(entry, frames, &dealDone);
      if (!log.text.empty() || closeBoxes > 0)
      {
         failure += "logged (" + std::to_string(closeBoxes) + " box): " + log.text;
      }
      if (failure.empty() && !dealDone && frames >= CLOSE_FRAMES_MAX)
      {
         failure = "the deal never ended";
      }
      if (!failure.empty())
      {
         failure = "closed " + std::to_string(frames) + " frames (" +
                   std::to_string(frames * CLOSE_FRAME_MS) + " ms) after Play: " + failure;
      }
   }
   // The last run's application is down already; the rest of the program goes as at its end.
   ApplicationInit();
   ProgramInProcess::Stop();
   const std::string told = failure.empty() ? "closes " + std::to_string(frames) : failure;
   // Well within a pipe's buffer: the parent reads once the child has ended.
   const ssize_t written = write(report, told.data(), told.size() < 4000 ? told.size() : 4000);
   (void)written;
   return failure.empty() ? 0 : 1;
}

// Solitaires that deal a long tableau from a stock (Klondike, Spider) or a pyramid, a trick-taking
// game that passes cards after its deal, and a rummy game, each with an option changed that deals
// anew as the page closes; Klondike and Spider also played as they come.
// Under the sanitizers each start is several times slower: a solitaire, the trick-taking game and
// the rummy game there, which keeps the file well within a test's time on a two-core machine.
#ifdef CORVALE_SANITIZE
const CloseGame CLOSE_GAMES[] = {{"KlondikeSolitaire", true}, {"Hearts", true}, {"GinRummy", true}};
#else
const CloseGame CLOSE_GAMES[] = {
    {"KlondikeSolitaire", true}, {"SpiderSolitaire", true},    {"PyramidSolitaire", true}, {"Hearts", true},
    {"GinRummy", true},          {"KlondikeSolitaire", false}, {"SpiderSolitaire", false},
};
#endif

TEST(ProgramCloseAsAGameStarts, ACloseOnEveryFrameFromPlayUntilTheDealIsDoneEndsCleanly)
{
   for (const CloseGame& entry : CLOSE_GAMES)
   {
      SCOPED_TRACE(std::string(entry.key) + (entry.optionChanged ? ", an option changed" : ", as it comes"));
      int pipeEnds[2];
      ASSERT_EQ(pipe(pipeEnds), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0)
      {
         close(pipeEnds[0]);
         // exit, not _exit: the static destructors that run after main are part of the close.
         std::exit(CloseGameRun(entry, pipeEnds[1]));
      }
      close(pipeEnds[1]);
      int status = 0;
      // Generous: the sanitizers and a loaded machine slow a start many times over.
      const bool ended = TestSupport::ChildEndWait(
          child, std::chrono::steady_clock::now() + std::chrono::minutes(20), &status);
      std::string report;
      char piece[512];
      for (ssize_t got; (got = read(pipeEnds[0], piece, sizeof(piece))) > 0;)
      {
         report.append(piece, static_cast<size_t>(got));
      }
      close(pipeEnds[0]);
      ASSERT_TRUE(ended) << "the closes never ended; " << report;
      if (WIFEXITED(status) && WEXITSTATUS(status) == CLOSE_NOT_STARTED)
      {
         ASSERT_FALSE(TestSupport::ProgramStartExpectedCheck())
             << "the program did not start, with a display and the built data at hand";
         GTEST_SKIP() << "needs the built data and a display";
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                  : "exit status " + std::to_string(WEXITSTATUS(status)))
          << " after " << report;
      // The page's exit and the deal span many frames: a deal over at once would have tried nothing.
      int closes = 0;
      if (std::sscanf(report.c_str(), "closes %d", &closes) == 1)
      {
         EXPECT_GT(closes, 10) << "the deal was done at once";
      }
   }
}
} // namespace
} // namespace Corvale
