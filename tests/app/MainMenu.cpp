// The main menu: the switch held until the exit fade ends, one switch for a double Play, input
// ignored while switching or quitting, Exit quitting only once the menu is left, the selection
// restored from the profile, the keyboard, games not built yet, and the link buttons.
#include "app/MainMenu.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/Application.h"
#include "app/LoadingScreen.h"
#include "core/TextManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LinearSelectorWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/app/MenuTestSupport.h"

namespace MenuTest
{
namespace
{
// Key codes used both with KeyPress and as indices into keyboardState.current, so a test can
// release Alt and Return by hand.
constexpr u32 KEY_RETURN = 13;
constexpr u32 KEY_UP = 38;
constexpr u32 KEY_DOWN = 40;
constexpr u32 KEY_ALT_LEFT = 164;

// Adds nothing to MenuFixture; the parameterised suites below derive from it to share its setup
// under one name.
class MainMenuTest : public MenuFixture
{
};

TEST_F(MainMenuTest, PlayHoldsTheSwitchUntilTheExitFadeEndsAndTwoPressesSwitchOnce)
{
   Enter(&mainMenu);
   ASSERT_TRUE(mainMenu.gameSelector);
   ASSERT_TRUE(mainMenu.gameSelector->SelectionSetByName("Playable", false));
   Click("MainMenu.MenuPanel.Play");
   Click("MainMenu.MenuPanel.Play");
   EXPECT_EQ(GameStateManager::switchHoldCount, 1);
   // Two entries are the menu and one game; a third would mean the second Play pushed another
   // game.
   EXPECT_EQ(GameStateManager::states.count, 2) << "the second press pushed a second game";
   // The exit transition, then the fade: the switch waits for both.
   Step(50);
   // One 50 step in, the menu is still current: the switch has waited past the exit transition.
   EXPECT_EQ(GameStateManager::current, &mainMenu);
   // frames caps the loop at 100 steps, so a switch that never comes fails the checks below
   // instead of hanging.
   i32 frames = 0;
   while (GameStateManager::current == &mainMenu && frames++ < 100)
   {
      // On each frame while the menu is still current, either the hold is still in place or the
      // fade is over; a hold released during a running fade would let the switch run early.
      EXPECT_TRUE(GameStateManager::switchHoldCount > 0 || !FadeManager::fading);
      Step(50);
   }
   EXPECT_EQ(GameStateManager::current, &game);
   EXPECT_EQ(game.inits, 1);
   EXPECT_FALSE(FadeManager::fading && GameStateManager::switchHoldCount > 0);
   // The menu's selector pointer is expected to be reset once the menu has been left.
   EXPECT_EQ(mainMenu.gameSelector, nullptr);
}

TEST_F(MainMenuTest, HandlersIgnoreInputWhileSwitchingOrQuitting)
{
   Enter(&mainMenu);
   mainMenu.gameSelector->SelectionSetByName("Playable", false);
   // With a quit requested, Play, Exit and a direct start by name must each do nothing: no switch
   // pending and no quit marked.
   quitRequested = true;
   Click("MainMenu.MenuPanel.Play");
   Click("MainMenu.Exit");
   MainMenuGameStart("Solitaire");
   EXPECT_FALSE(GameStateManager::switchPending);
   EXPECT_FALSE(mainMenu.quitOnDeinit);
   quitRequested = false;

   // A switchPending set by hand stands for a switch under way; the current-game button must then
   // push nothing, so only the menu stays on the stack.
   GameStateManager::switchPending = 1;
   Click("MainMenu.MenuPanel.CurrentGameButton");
   EXPECT_EQ(GameStateManager::states.count, 1);
   // Reset so the fixture's teardown and later tests see no pending switch.
   GameStateManager::switchPending = 0;
}

TEST_F(MainMenuTest, ExitQuitsOnlyOnceTheMenuIsLeft)
{
   Enter(&mainMenu);
   Click("MainMenu.Exit");
   EXPECT_TRUE(mainMenu.quitOnDeinit);
   // Exit only marks quitOnDeinit; quitRequested stays false through a 50 step and turns true only
   // after Settle, once no state is current.
   EXPECT_FALSE(quitRequested) << "quit before the exit transition and fade";
   Step(50);
   EXPECT_FALSE(quitRequested);
   Settle();
   EXPECT_TRUE(quitRequested);
   EXPECT_EQ(GameStateManager::current, nullptr);
}

// name becomes the test name through the instantiation's generator, profile is the JSON given to
// ProfileSet, and selected is the entry expected after Enter.
struct RestoreCase
{
   const char* name;
   const char* profile;
   const char* selected;
};

class MainMenuRestore : public MainMenuTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(MainMenuRestore, SelectsTheMostRecentGame)
{
   ProfileSet(GetParam().profile);
   Enter(&mainMenu);
   EXPECT_STREQ(mainMenu.SelectedNameGet(), GetParam().selected);
}

// A MinigameMostRecent naming a menu entry selects it; any other string, a missing key or a
// non-string value falls back to Solitaire.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MainMenuRestore,
    ::testing::Values(
        RestoreCase{"AnItem", R"({"MinigameMostRecent": "Unbuilt"})", "Unbuilt"},
        RestoreCase{"ASolitaireThatIsNoItem", R"({"MinigameMostRecent": "AcesUpSolitaire"})", "Solitaire"},
        RestoreCase{"NeitherItemNorSolitaire", R"({"MinigameMostRecent": "Bridge"})", "Solitaire"},
        RestoreCase{"Missing", R"({})", "Solitaire"},
        RestoreCase{"NotAString", R"({"MinigameMostRecent": 3})", "Solitaire"}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// wrap goes to MainMenuLayerWrite before entering, from is the starting entry, key is pressed once
// and to is the entry expected one Step later.
struct KeyCase
{
   const char* name;
   bool wrap;
   const char* from;
   u32 key;
   const char* to;
};

class MainMenuKeys : public MainMenuTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(MainMenuKeys, UpAndDownMoveTheSelection)
{
   MainMenuLayerWrite(GetParam().wrap);
   Enter(&mainMenu);
   mainMenu.gameSelector->SelectionSetByName(GetParam().from, false);
   KeyPress(GetParam().key);
   Step();
   EXPECT_STREQ(mainMenu.SelectedNameGet(), GetParam().to);
   // Moving the selection must never start a game.
   EXPECT_FALSE(GameStateManager::switchPending);
}

// Together the cases fix the list as exactly Solitaire, Playable, Unbuilt. Without wrap both ends
// hold. With wrap, Up from the first reaches the last and Down from the last reaches the first.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuKeys,
    ::testing::Values(KeyCase{"DownSteps", false, "Solitaire", KEY_DOWN, "Playable"},
                      KeyCase{"UpSteps", false, "Unbuilt", KEY_UP, "Playable"},
                      KeyCase{"UpStopsAtTheFirst", false, "Solitaire", KEY_UP, "Solitaire"},
                      KeyCase{"DownStopsAtTheLast", false, "Unbuilt", KEY_DOWN, "Unbuilt"},
                      KeyCase{"UpWrapsToTheLast", true, "Solitaire", KEY_UP, "Unbuilt"},
                      KeyCase{"DownWrapsToTheFirst", true, "Unbuilt", KEY_DOWN, "Solitaire"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, EnterStartsTheSelectedGameButAltEnterDoesNot)
{
   Enter(&mainMenu);
   mainMenu.gameSelector->SelectionSetByName("Playable", false);
   // Return while left Alt is held must not start the game.
   KeyPress(KEY_ALT_LEFT);
   KeyPress(KEY_RETURN);
   Step();
   EXPECT_FALSE(GameStateManager::switchPending);
   // Both keys are released by clearing their state directly, then a Step, so the next Return
   // comes after a frame with no key down.
   keyboardState.current[KEY_ALT_LEFT] = 0;
   keyboardState.current[KEY_RETURN] = 0;
   Step();
   KeyPress(KEY_RETURN);
   Step();
   EXPECT_TRUE(GameStateManager::switchPending);
   // The game is already on top of the stack while the switch is still pending.
   EXPECT_EQ(GameStateManager::TopGet(), &game);
}

TEST_F(MainMenuTest, SolitaireOpensTheSolitaireMenu)
{
   Enter(&mainMenu);
   // The default selection is Solitaire, as the restore cases show, so Return opens solitaireMenu
   // above the main menu, making two states.
   KeyPress(KEY_RETURN);
   Step();
   Settle();
   EXPECT_EQ(GameStateManager::current, &solitaireMenu);
   EXPECT_EQ(GameStateManager::states.count, 2);
}

TEST_F(MainMenuTest, AGameNotBuiltYetIsShownButNeverStarts)
{
   Enter(&mainMenu);
   PressButtonWidget* play = WidgetAt<PressButtonWidget>("MainMenu.MenuPanel.Play");
   PressButtonWidget* current = WidgetAt<PressButtonWidget>("MainMenu.MenuPanel.CurrentGameButton");
   LabelWidget* notAvailable = WidgetAt<LabelWidget>("MainMenu.MenuPanel.GameNotAvailable");
   ASSERT_TRUE(play && current && notAvailable);
   // Baseline with the default selection: Play enabled and no not-available label.
   EXPECT_TRUE(play->EnabledCheck());
   EXPECT_FALSE(notAvailable->VisibleCheck());

   // Selecting Unbuilt disables both start buttons and shows the label, while the name label still
   // shows the game's text key.
   mainMenu.gameSelector->SelectionSetByName("Unbuilt", false);
   EXPECT_FALSE(play->EnabledCheck());
   EXPECT_FALSE(current->EnabledCheck());
   EXPECT_TRUE(notAvailable->VisibleCheck());
   EXPECT_STREQ(WidgetAt<LabelWidget>("MainMenu.MenuPanel.SelectedGameName")->TextKeyGet(), "Unbuilt");
   // Return, a start by this name, an unknown name and a null name all start nothing, so the stack
   // keeps only the menu.
   KeyPress(KEY_RETURN);
   Step();
   MainMenuGameStart("Unbuilt");
   MainMenuGameStart("NoSuchGame");
   MainMenuGameStart(nullptr);
   EXPECT_FALSE(GameStateManager::switchPending);
   EXPECT_EQ(GameStateManager::states.count, 1);

   // Going back to a built game must undo every change the unbuilt selection made.
   mainMenu.gameSelector->SelectionSetByName("Playable", false);
   EXPECT_TRUE(play->EnabledCheck());
   EXPECT_FALSE(notAvailable->VisibleCheck());
}

TEST_F(MainMenuTest, TheFaceCreatorOpensOnceAndOnlyWhenIncluded)
{
   // CountingPopup counts its opens; it is set as the menu's popup before Enter so the button
   // reaches it.
   CountingPopup faces("Settings");
   mainMenu.faceCreatorPopup = &faces;
   Enter(&mainMenu);
   // The default constants do not include the face creator, so its button is hidden.
   EXPECT_FALSE(WidgetAt<PressButtonWidget>("MainMenu.MenuPanel.FaceCreator")->VisibleCheck());
   GameStateManager::Deinit();

   // Constants that include it, with a one-game list.
   ConstsSet(
       R"({"FaceCreatorIncluded": 1, "MainMenuGames": [{"Name": "Solitaire", "TextKey": "Solitaire"}]})");
   Enter(&mainMenu);
   EXPECT_TRUE(WidgetAt<PressButtonWidget>("MainMenu.MenuPanel.FaceCreator")->VisibleCheck());
   Click("MainMenu.MenuPanel.FaceCreator");
   // A second click while the popup is open must not open it again.
   Click("MainMenu.MenuPanel.FaceCreator");
   EXPECT_EQ(faces.opens, 1);
   // Leaving the menu closes the popup while it still exists.
   GameStateManager::Deinit();
}

TEST_F(MainMenuTest, TheGuestProfileShowsTheGuestText)
{
   // A profile named "<Guest>" shows the text key "Guest", not the raw name.
   char guest[] = "<Guest>";
   profileCurrentName = guest;
   Enter(&mainMenu);
   // Cleared right after Enter so later tests do not read this local array.
   profileCurrentName = nullptr;
   EXPECT_STREQ(WidgetAt<LabelWidget>("MainMenu.MenuPanel.ProfileName")->TextKeyGet(), "Guest");
}

// The first start's language choice renames the default profile it made while the main menu is
// already up beneath the profile menu: the menu must show the new name, not the one it entered with.
TEST_F(MainMenuTest, ALanguageChangeShowsTheRenamedProfile)
{
   char player[] = "Player";
   char spieler[] = "Spieler";
   profileCurrentName = player;
   Enter(&mainMenu);
   LabelWidget* label = WidgetAt<LabelWidget>("MainMenu.MenuPanel.ProfileName");
   ASSERT_NE(label, nullptr);
   EXPECT_STREQ(label->TextGet(), "Player");
   profileCurrentName = spieler;
   GameStateManager::OnLanguageChange();
   EXPECT_STREQ(label->TextGet(), "Spieler");
   profileCurrentName = nullptr;
}

// Link buttons and the version label.

class MainMenuLinks : public MainMenuTest
{
 protected:
   // Puts PATH back to what FakeOpenerInstall saved, then runs the fixture's own teardown.
   void TearDown() override
   {
      if (!pathBefore.empty())
      {
         setenv("PATH", pathBefore.c_str(), 1);
      }
      MainMenuTest::TearDown();
   }

   // A fake xdg-open first on PATH that writes its arguments, one a line, to a file.
   std::string FakeOpenerInstall()
   {
      // The script writes to opened.tmp and then moves it to opened, so OpenedWait, which polls
      // only for opened, never reads a half-written file.
      const std::string bin = folder + "/bin";
      std::filesystem::create_directories(bin);
      const std::string script = bin + "/xdg-open";
      std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << folder
                            << "/opened.tmp\"\nmv \"" << folder << "/opened.tmp\" \"" << folder
                            << "/opened\"\n";
      // Made executable so the shell runs it when found on PATH.
      chmod(script.c_str(), 0755);
      pathBefore = std::getenv("PATH") ? std::getenv("PATH") : "";
      // The fake bin is put first so this xdg-open is found before any other.
      setenv("PATH", (bin + ":" + pathBefore).c_str(), 1);
      return folder + "/opened";
   }

   // What the fake opener was given; empty when it never ran.
   std::string OpenedWait(const std::string& path)
   {
      // Polls every 20 ms for up to 240 s; if the file never appears, the missing file reads as an
      // empty string.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
      while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      std::ifstream in(path);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
   }

   std::string pathBefore;
};

TEST_F(MainMenuLinks, WithoutAddressesBothLinksAreHidden)
{
   Enter(&mainMenu);
   EXPECT_FALSE(WidgetAt<Widget>("MainMenu.MenuPanel.URLButton1Container")->VisibleCheck());
   EXPECT_FALSE(WidgetAt<Widget>("MainMenu.MenuPanel.URLButton2Container")->VisibleCheck());
   EXPECT_EQ(UpdateURLGet(), nullptr);
   UpdatePageOpen();
}

TEST_F(MainMenuLinks, AnAddressReachesTheOpenerAsOneArgument)
{
   const std::string opened = FakeOpenerInstall();
   // The address holds a space, quotes and a semicolon. An output of exactly one line equal to it
   // shows it came as one argument, and the marker file's absence shows the text after the
   // semicolon never ran as a command.
   const char* address = "https://example.invalid/a b?q=\"x\";touch /tmp/corvale-link-injected";
   ValuePointer built = TextParse("{}");
   built->ItemStringSet("MainURLButton1URL", address);
   // consts points into built and is reset before built goes out of scope.
   consts = built.get();
   Enter(&mainMenu);
   ASSERT_TRUE(WidgetAt<Widget>("MainMenu.MenuPanel.URLButton1Container")->VisibleCheck());
   EXPECT_FALSE(WidgetAt<Widget>("MainMenu.MenuPanel.URLButton2Container")->VisibleCheck());
   Click("MainMenu.MenuPanel.URLButton1Container.Button");
   EXPECT_EQ(OpenedWait(opened), std::string(address) + "\n");
   EXPECT_FALSE(std::filesystem::exists("/tmp/corvale-link-injected"));
   GameStateManager::Deinit();
   consts = nullptr;
}

TEST_F(MainMenuLinks, UpdateYesQuitsAndTheUpdatePageOpensAfterwards)
{
   const std::string opened = FakeOpenerInstall();
   ConstsSet(R"({"UpdateURLWindows": "https://example.invalid/update"})");
   Enter(&mainMenu);
   ASSERT_TRUE(WidgetAt<Widget>("MainMenu.MenuPanel.URLButton2Container")->VisibleCheck());
   EXPECT_TRUE(
       WidgetAt<Widget>("MainMenu.MenuPanel.URLButton2Container.UpdateCheckIndicator")->VisibleCheck());
   Click("MainMenu.MenuPanel.URLButton2Container.Button");
   Step();
   // Yes only requests the quit and marks the page for exit; nothing is opened yet.
   Click("MessageBoxYesNo.Panel.Yes");
   EXPECT_TRUE(quitRequested);
   EXPECT_TRUE(updatePageOpenAtExit);
   EXPECT_FALSE(std::filesystem::exists(opened)) << "the page opened before shutdown";
   // Opening at exit clears the mark and hands the update address to the opener.
   UpdatePageOpen();
   EXPECT_FALSE(updatePageOpenAtExit);
   EXPECT_EQ(OpenedWait(opened), "https://example.invalid/update\n");
}

TEST_F(MainMenuTest, TheVersionLabelShowsTheVersionUnlessTooLongOrMissing)
{
   // A text file mapping "Version" so the label reads "Version " followed by the version.
   std::filesystem::create_directories(folder + "/Text/English");
   std::ofstream(folder + "/Text/English/Text.json") << R"({"Version": "Version"})";
   u32 english = 0;
   textManager.LanguageSet(&english);
   textManager.FileNameAppend("Text");
   textManager.Init();
   textManager.OnLanguageChange();
   LabelWidget label;
   label.InitWithoutSpecification("Version", nullptr);
   const struct
   {
      std::string version;
      bool shown;
   } cases[] = {{"1.2", true}, {std::string(247, '9'), true}, {std::string(248, '9'), false}, {"", false}};
   for (const auto& testCase : cases)
   {
      ValuePointer built = TextParse("{}");
      if (!testCase.version.empty())
      {
         built->ItemStringSet("VersionDisplayed", testCase.version.c_str());
      }
      consts = built.get();
      // Visibility is first set opposite to the expectation, so the check proves
      // VersionLabelUpdate set it.
      label.VisibleSet(!testCase.shown);
      VersionLabelUpdate(&label);
      EXPECT_EQ(label.VisibleCheck(), testCase.shown) << testCase.version.size();
      if (testCase.shown)
      {
         EXPECT_EQ(std::string(label.TextGet()), "Version " + testCase.version);
      }
      consts = nullptr;
   }
   label.Deinit();
   textManager.Deinit();
}
} // namespace
} // namespace MenuTest

namespace MenuTest
{
namespace
{
// The root menu: which menu it is, its place below the loading screen, and the popups of the
// first entry, opened once.
class RootMenuTest : public MenuFixture
{
};

TEST_F(RootMenuTest, TheConstantsChooseTheRootMenu)
{
   const struct
   {
      const char* consts;
      RootMenu* root;
   } cases[] = {{R"({"RootMenu": "SolitaireMenu"})", &solitaireMenu},
                {R"({"RootMenu": "MainMenu"})", &mainMenu},
                {R"({"RootMenu": "solitairemenu"})", &mainMenu},
                {R"({"RootMenu": 3})", &mainMenu},
                {"{}", &mainMenu}};
   for (const auto& testCase : cases)
   {
      ConstsSet(testCase.consts);
      EXPECT_EQ(RootMenuGet(), testCase.root) << testCase.consts;
   }
}

TEST_F(RootMenuTest, StartUpPutsTheRootBelowTheLoadingScreenMarkedForTheFirstEntry)
{
   // The loading screen's place, without entering it.
   GameStateManager::Init(nullptr);
   // The loading screen is placed at the bottom without being entered, as at start-up.
   GameStateManager::states.Insert(&loadingScreen, 0);
   // Each call must set firstEntry again and copy languageChoiceFirstRun into languageChoice, for
   // both values.
   for (bool choice : {true, false})
   {
      languageChoiceFirstRun = choice;
      mainMenu.firstEntry = false;
      ApplicationRootMenuInit();
      EXPECT_TRUE(mainMenu.firstEntry);
      EXPECT_EQ(mainMenu.languageChoice, choice);
   }
   languageChoiceFirstRun = false;
   mainMenu.languageChoice = false;
   mainMenu.firstEntry = false;
   // Both calls put the main menu below the loading screen: three entries with the loading screen
   // on top.
   ASSERT_EQ(GameStateManager::states.count, 3);
   EXPECT_EQ(GameStateManager::states[0], &mainMenu);
   EXPECT_EQ(GameStateManager::states[1], &mainMenu);
   EXPECT_EQ(GameStateManager::TopGet(), &loadingScreen);
   // Emptied by hand because none of these states was entered.
   GameStateManager::states.SizeSet(0);
}

TEST_F(RootMenuTest, TheFirstEntryOpensTheProfileAndLanguageMenusOnce)
{
   CountingPopup profile("Settings");
   CountingPopup language("Settings");
   profileMenuPopup = &profile;
   languageMenuPopup = &language;
   // Both flags are set before Enter. The first entry opens each popup once and clears both flags,
   // so a second entry opens neither.
   mainMenu.firstEntry = true;
   mainMenu.languageChoice = true;
   Enter(&mainMenu);
   EXPECT_EQ(profile.opens, 1);
   EXPECT_EQ(language.opens, 1);
   EXPECT_FALSE(mainMenu.firstEntry || mainMenu.languageChoice);
   GameStateManager::Deinit();
   Enter(&mainMenu);
   EXPECT_EQ(profile.opens, 1);
   EXPECT_EQ(language.opens, 1);
   GameStateManager::Deinit();
   // Cleared so later tests do not reach these local popups.
   profileMenuPopup = nullptr;
   languageMenuPopup = nullptr;
}
} // namespace
} // namespace MenuTest
