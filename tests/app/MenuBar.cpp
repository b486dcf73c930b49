// The menu bar: what Back does in a game, in a submenu and at either root menu, the close question
// refused while a switch is pending, and one popup however often its button is clicked.
#include "app/MenuBar.h"

#include "app/RootMenu.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/app/MenuTestSupport.h"

namespace MenuTest
{
namespace
{
using MenuBarTest = MenuFixture;

// One row of the Back table: name becomes the test's name through the suite's naming lambda, and
// the other fields say where Back is clicked and what must follow.
struct BackCase
{
   const char* name;
   // "main", "solitaire" (the solitaire menu over the main menu), "solitaireRoot", "game".
   const char* where;
   // Text key of the one box expected open after Back; a value matching neither key, such as "",
   // expects both boxes closed.
   const char* question;
   // State count read right after the click and before Settle; in the "game" rows 2 means the game
   // still sits over the main menu, 1 means it has left.
   i32 statesAfter;
   // The game's result ("game" only): a game that has ended leaves without the question.
   i32 result = MINIGAME_RESULT_RUNNING;
};

class MenuBarBack : public MenuBarTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(MenuBarBack, DoesWhatTheStateCallsFor)
{
   const std::string where = GetParam().where;
   // Only "solitaireRoot" starts at the solitaire menu as the sole state; every other row starts
   // at the main menu.
   if (where == "solitaireRoot")
   {
      Enter(&solitaireMenu);
   }
   else
   {
      Enter(&mainMenu);
   }
   if (where == "solitaire")
   {
      // Starting Solitaire pushes the solitaire menu over the main menu, so Back from it has a
      // menu to return to.
      MainMenuGameStart("Solitaire");
      Settle();
      ASSERT_EQ(GameStateManager::current, &solitaireMenu);
   }
   if (where == "game")
   {
      mainMenu.gameSelector->SelectionSetByName("Playable", false);
      MainMenuGameStart("Playable");
      Settle();
      ASSERT_EQ(GameStateManager::current, &game);
      // The game base opens the menu bar the application handed it.
      Minigame::menuBarPopup = &menuBar;
      // The test installs the menu bar itself, as the application would, and clears the pointer at
      // the end because TearDown does not.
      PopupManager::OpenUnlessOpen(&menuBar);
      // Set once the game is current, so Back reads this result.
      game.gameResult = GetParam().result;
   }
   Click("MenuBar.Panel.Back");
   const char* question = GetParam().question;
   // Each box is expected exactly when question names it; for "ConfirmQuit" this line compares
   // false with false and the next true with true.
   EXPECT_EQ(BoxGet("ConfirmCloseProgram") != nullptr, std::strcmp(question, "ConfirmCloseProgram") == 0);
   EXPECT_EQ(BoxGet("ConfirmQuit") != nullptr, std::strcmp(question, "ConfirmQuit") == 0);
   EXPECT_EQ(GameStateManager::states.count, GetParam().statesAfter);
   Settle();
   // No row quits on Back: the close question only asks.
   EXPECT_FALSE(quitRequested);
   // The leaving rows end on the main menu; for "game" these are the won and lost rows, whose
   // statesAfter is 1.
   if (where == "solitaire" || (where == "game" && GetParam().statesAfter == 1))
   {
      EXPECT_EQ(GameStateManager::current, &mainMenu);
   }
   Minigame::menuBarPopup = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuBarBack,
    ::testing::Values(BackCase{"MainMenuAsksToClose", "main", "ConfirmCloseProgram", 1},
                      BackCase{"SolitaireMenuAsRootAsksToClose", "solitaireRoot", "ConfirmCloseProgram", 1},
                      BackCase{"SolitaireMenuOverTheMainMenuLeaves", "solitaire", "", 1},
                      BackCase{"AGameAsksItsOwnQuestion", "game", "ConfirmQuit", 2},
                      BackCase{"AWonGameLeavesWithoutAsking", "game", "", 1, MINIGAME_RESULT_WON},
                      BackCase{"ALostGameLeavesWithoutAsking", "game", "", 1, MINIGAME_RESULT_LOST}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, YesToCloseQuitsUnlessASwitchIsPending)
{
   // Pending is tried first; each pass enters afresh and ends with Deinit, so the second pass
   // starts from an empty state stack.
   for (bool pending : {true, false})
   {
      Enter(&mainMenu);
      Click("MenuBar.Panel.Back");
      MessageBoxPopup* box = BoxGet("ConfirmCloseProgram");
      ASSERT_NE(box, nullptr);
      // Set only after the box is open, so just the Yes handler sees the pending switch.
      GameStateManager::switchPending = pending ? 1 : 0;
      ASSERT_NE(box->onYes, nullptr);
      // The Yes handler is called directly, as a click on Yes would call it.
      box->onYes(box, nullptr, box->onYesUserData);
      EXPECT_EQ(quitRequested, !pending);
      // Both flags are reset before Deinit, so the next pass's Enter sees no leftover switch or
      // quit.
      GameStateManager::switchPending = 0;
      quitRequested = false;
      GameStateManager::Deinit();
   }
}

TEST_F(MenuBarTest, SettingsClickedTwiceOpensOnePopupAndTheOthersDoNothingYet)
{
   CountingPopup settingsPopup("Settings");
   Minigame::settingsMenuPopup = &settingsPopup;
   Enter(&mainMenu);
   // Popups already open after entering are the baseline, so only the Settings popup is counted.
   const i32 before = PopupManager::popups.count;
   Click("MenuBar.Panel.Settings");
   Click("MenuBar.Panel.Settings");
   // The second click finds the popup open and does not call Open again.
   EXPECT_EQ(settingsPopup.opens, 1);
   EXPECT_EQ(PopupManager::popups.count, before + 1);
   Click("MenuBar.Panel.Profile");
   Click("MenuBar.Panel.Help");
   // Profile and Help add nothing to the popup stack.
   EXPECT_EQ(PopupManager::popups.count, before + 1);
   GameStateManager::Deinit();
}

TEST_F(MenuBarTest, ButtonsDoNothingWhileQuitting)
{
   Enter(&mainMenu);
   // Set by hand, as a quit in progress would leave it; Back then asks nothing.
   quitRequested = true;
   Click("MenuBar.Panel.Back");
   EXPECT_EQ(BoxGet("ConfirmCloseProgram"), nullptr);
}
} // namespace
} // namespace MenuTest
