// The settings menu on a small layer with the real profile store in a temporary save folder, a
// fake screen and a fake sound side: files written once at the close and only after a change, the
// pages offered by the game behind the menu, the environment page's controls, the choice tables
// and their previews, and the game page built from a fixture game's options.
#include "app/SettingsMenu.h"

#include <filesystem>
#include <fstream>

#include "app/profile/SettingsApply.h"
#include "app/profile/Unlockables.h"
#include "cardgame/CardGame.h"
#include "core/Event.h"
#include "core/FileManagerStdio.h"
#include "core/TextManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/RadioButtonWidget.h"
#include "gui/widgets/SliderWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/StateContainerWidget.h"
#include "gui/widgets/TableWidget.h"
#include "platform/sound/Sound.h"
#include "platform/sprite/SpriteAnimation.h"
#include "platform/sprite/SpriteResourceFile.h"
#include "gui/widgets/WidgetChildSprite.h"
#include "platform/window/ScreenCommon.h"
#include "tests/app/MenuTestSupport.h"

namespace MenuTest
{
namespace
{
// A screen without a window: only the state the menu reads and changes.
class FakeScreen : public ScreenCommon
{
 public:
   // Drawing, frame reading and frame end do nothing here; only viewport updates are counted, so
   // the window test can check that one resize brings exactly one update.
   void BoxFilledDraw(const Box2F&, const ColorRGBA8&, float, const Box2F*) override {}
   void ViewportUpdate() override { viewportUpdates++; }
   void FrameRead(u8*, i32, i32, i32) override {}
   void FrameEnd() override {}
   i32 viewportUpdates = 0;
};

// A sound that plays without a device: Play always reports success, so the fake target can hand
// out its address and compare the pointers it gets back.
class FakeSound : public Sound
{
 public:
   void Deinit() override {}
   bool Play(SoundSourceOpenAL*, bool, i32, i32, const float*, const float*) override { return true; }
   void Stop(SoundSourceOpenAL*) override {}
};

// Stands in for the sound side the menu drives, recording each request so the tests can read what
// the menu asked for instead of hearing it.
class FakeSoundTarget : public SettingsSoundTarget
{
 public:
   bool InitialisedCheck() override { return true; }
   // Volumes are kept per usage. The tests read index 0 as the effects volume, 1 as music and 2 as
   // speech, since the sound, music and speech sliders land there.
   void VolumeSet(i32 usage, i32 volume) override { volumes[usage] = volume; }
   // Every stream is reported as existing, so any song the table offers can be played.
   bool StreamExistsCheck(const char* path) override
   {
      (void)path;
      return true;
   }
   // Only the path is kept; choosing the song "Lantern" leaves "Music/Lantern" here.
   void MusicPlay(const char* path, bool loop) override
   {
      (void)loop;
      music = path;
   }
   i32 VolumeGet(i32 usage) override { return volumes[usage]; }
   // Remembers the requested name and always returns the one member sound, so later unloads and
   // plays can be told apart from any other pointer.
   Sound* EffectLoad(const char* name) override
   {
      loaded = name;
      return &sound;
   }
   // Adds 1 for the member sound and 100 for any other pointer, so a count of exactly 1 proves
   // that the loaded sound was unloaded once and nothing else was.
   void EffectUnload(Sound* unloaded) override { unloads += unloaded == &sound ? 1 : 100; }
   // Answers with the flag the test controls. The menu uses it to avoid restarting a test sound
   // that is still playing.
   bool EffectPlayingCheck(Sound* playedSound) override
   {
      (void)playedSound;
      return playing;
   }
   // Counts plays the same way as unloads, then marks the sound as playing. A second slider step
   // therefore finds it playing until the test clears the flag.
   void EffectPlay(Sound* played) override
   {
      plays += played == &sound ? 1 : 100;
      playing = true;
   }

   // The starting volumes 80, 70 and 60 are what the effects, music and speech sliders show when
   // the menu opens.
   i32 volumes[3] = {80, 70, 60};
   std::string music;
   std::string loaded;
   FakeSound sound;
   i32 unloads = 0;
   i32 plays = 0;
   bool playing = false;
};

// A game of options that counts its new games; its constants are the test's.
class OptionsGame : public PlayableGame
{
 public:
   const char* GameNameGet() override { return "OptionsGame"; }
   // Both counters let the tests tell a new deal (GameNew) from a plain refresh after options that
   // need no restart.
   void GameNew() override { gameNews++; }
   void RefreshMark() override { refreshes++; }
   i32 gameNews = 0;
   i32 refreshes = 0;
};

// A card game that may or may not offer the card styles.
class StyleGame : public CardGame
{
 public:
   // Fixed answers for a one-player card game, enough for the game-state manager to push it.
   i32 GameNumberGet() override { return 996; }
   const char* GameNameGet() override { return "StyleGame"; }
   i32 PlayersCountGet() override { return 1; }
   i32 PlayersMinimumGet() override { return 1; }
   i32 PlayersMaximumGet() override { return 1; }
   // Only its layer is entered: no constants, no piles to deal into.
   bool StartCheck() override { return true; }
   // Init only enters the start state and Update only runs the exit step, so entering the game
   // deals nothing.
   void Init() override { EnterStart(); }
   void Deinit() override { LayerRemove(); }
   void Update(u32 elapsed) override
   {
      (void)elapsed;
      ExitUpdate();
   }
   // Decides whether the menu offers the card page; the page test switches it off between two
   // openings.
   bool CardStyleChoiceCheck() override { return stylesOffered; }
   bool stylesOffered = true;
};

// A card game whose hands follow its "CardSorting" option: it notes the order each sort finds.
class SortingGame : public StyleGame
{
 public:
   const char* GameNameGet() override { return "SortingGame"; }
   // Appends the stored "CardSorting" value at each sort, separated by spaces, or "none" when
   // nothing is stored. One sort after Ascending was applied leaves exactly "Ascending".
   void HandsSort() override
   {
      const char* sorting = SettingStringGet("CardSorting");
      sorts += std::string(sorts.empty() ? "" : " ") + (sorting ? sorting : "none");
   }
   std::string sorts;
};

// A game of options whose entry opens the settings page, as every game's entry does.
class SettingsEntryGame : public OptionsGame
{
 public:
   // Opens the settings page from the game's own Init, after the base Init. The test that uses
   // this game first points Minigame::settingsMenuPopup at the menu.
   void Init() override
   {
      OptionsGame::Init();
      SettingsAtEntryOpen();
   }
};

// Builds a slider placed 300 to the right at height y, with a 20-wide thumb that travels 200 along
// x. For example, Slider("MusicVolume", 50) gives the offset "300|50".
std::string Slider(const char* name, int y)
{
   return std::string(R"({"Type": "Slider", "Name": ")") + name + R"(", "PositionOffset": "300|)" +
          std::to_string(y) + R"(", "Bounds": "0|0|220|20",
      "Thumb": {"Bounds": "0|0|20|20", "PositionMinimumOffset": "0|0", "PositionMaximumOffset": "200|0"}})";
}

// Buttons built with the same group name form one radio group. The three window buttons share
// "Window" and the two layout buttons share "Layout".
std::string Radio(const char* name, const char* group, int y)
{
   return std::string(R"({"Type": "RadioButton", "Name": ")") + name + R"(", "RadioButtonGroupName": ")" +
          group + R"(", "PositionOffset": "0|)" + std::to_string(y) + R"(", "Bounds": "0|0|40|40"})";
}

// Each row has two labels, "Shown" first. Rows and RowSelect read column 0, so they see the
// translated text rather than the stored name.
std::string Table(const char* name)
{
   return std::string(R"({"Type": "Table", "Name": ")") + name + R"(", "Bounds": "0|0|300|300",
      "ScrollBox": {"Bounds": "0|0|300|300", "Columns": {"Children": []},
                    "ClipContainer": {"ClipArea": "0|0|300|300"}},
      "RowTemplate": {"Bounds": "0|0|300|30", "RowButton": {"Bounds": "0|0|300|30"},
                      "Cells": {"Children": [{"Type": "Label", "Name": "Shown"}, {"Type": "Label", "Name": "Name"}]}}})";
}

std::string Button(const char* name)
{
   return std::string(R"({"Type": "PressButton", "Name": ")") + name + R"(", "Bounds": "0|0|40|40"})";
}

// With songs unlockable and only "Tune" unlocked, a song must be unlocked to be listed.
// Backgrounds and card backs are not unlockable, so all of them are offered. Card fronts are
// unlockable with only "Classic" unlocked. The spacing and widget sizes drive the game-page layout
// test.
const char* const settingsMenuMenuConsts = R"({"SoundVolumeTestSound": "Sounds/Chime",
   "Songs": ["Meadow", "Harbour", "Lantern", "Tune"], "SongsUnlockable": true, "SongsUnlocked": ["Tune"],
   "SongDefault": "Tune",
   "MinigameBackgrounds": ["FeltGreen", "FeltBlue", "FeltRed"], "MinigameBackgroundsUnlockable": false,
   "MinigameBackgroundsUnlocked": [], "MinigameBackgroundDefault": "<Random>",
   "CardFrontStyles": ["Classic", "FourColor"], "CardFrontStylesUnlockable": 1, "CardFrontStylesUnlocked": ["Classic"],
   "CardBackStyles": ["Blue", "Red"], "CardBackStylesUnlockable": false, "CardBackStyleDefault": "Red",
   "CardFrontStyleDefault": "Classic", "CardSizeDefault": "Medium",
   "MinigameSettingsWidgets": {"Checkbox": {"Bounds": "0|0|100|30"}, "Heading": {"Bounds": "0|0|100|20"},
                               "RadioButton": {"Bounds": "0|0|100|25"}},
   "MinigameSettingsWidgetSpacingY": 10, "MinigameSettingsRadioButtonSpacingY": 5})";

// Shown texts that sort otherwise than the names do.
const char* const englishTexts =
    R"({"SongMeadow": "Meadow", "SongHarbour": "Harbour", "SongLantern": "Lantern",
   "SongTune": "Card Table", "BackgroundRandom": "Random", "BackgroundFeltGreen": "Green Felt",
   "BackgroundFeltBlue": "Blue Felt", "BackgroundFeltRed": "Red Felt", "CardFrontStyleClassic": "Classic",
   "CardFrontStyleFourColor": "Four colours", "CardBackStyleBlue": "Blue", "CardBackStyleRed": "Red"})";

// Path of the state container whose current state name is the shown page.
constexpr const char* PAGES = "SettingsMenu.Panel.Submenus";
// Ends with a dot so that a control name can be appended directly, as Environment does.
constexpr const char* ENVIRONMENT = "SettingsMenu.Panel.Submenus.Environment.";

class SettingsMenuTest : public MenuFixture
{
 protected:
   // Order matters here. The save folder comes first, so the constants, the text file and the
   // layers land in it. The text file must exist before the text manager's Init. The profile is
   // loaded only after an empty settings object exists. The screen and sound globals are then
   // swapped for the fakes, with the old ones kept for TearDown.
   void SetUp() override
   {
      MenuFixture::SetUp();
      SaveFolderUse();
      ConstsSet(settingsMenuMenuConsts);
      std::filesystem::create_directories(folder + "/Text/English");
      std::ofstream(folder + "/Text/English/Text.json") << englishTexts;
      textManager.LanguageSet(&english);
      textManager.FileNameAppend("Text");
      textManager.Init();
      textManager.OnLanguageChange();
      // Four page buttons match the four containers in the state container by name. Each page
      // except the environment page has Play and Apply buttons.
      LayerWrite("SettingsMenu",
                 R"({"Children": [{"Type": "Container", "Name": "Panel", )" + std::string(transitions) +
                     R"(, "Children": [)" + Button("Close") + R"(,
         {"Type": "RadioButtonContainer", "Name": "SubmenuButtons", "Children": [
            {"Type": "RadioButton", "Name": "Environment", "Bounds": "0|0|40|40"},
            {"Type": "RadioButton", "Name": "Backgrounds", "PositionOffset": "50|0", "Bounds": "0|0|40|40"},
            {"Type": "RadioButton", "Name": "Cards", "PositionOffset": "100|0", "Bounds": "0|0|40|40"},
            {"Type": "RadioButton", "Name": "Game", "PositionOffset": "150|0", "Bounds": "0|0|40|40"}]},
         {"Type": "StateContainer", "Name": "Submenus", "Children": [
            {"Type": "Container", "Name": "Environment", "Children": [)" +
                     Button("Play") + "," + Radio("Fullscreen", "Window", 0) + "," +
                     Radio("WideWindow", "Window", 50) + "," + Radio("NarrowWindow", "Window", 100) + "," +
                     Radio("CardsOrganized", "Layout", 150) + "," + Radio("CardsNatural", "Layout", 200) +
                     "," + Slider("GameSpeed", 0) + "," + Slider("MusicVolume", 50) + "," +
                     Slider("SoundVolume", 100) + "," + Slider("SpeechVolume", 150) + "," + Table("Songs") +
                     R"(]},
            {"Type": "Container", "Name": "Backgrounds", "Children": [)" +
                     Button("Play") + "," + Button("Apply") + "," + Table("Backgrounds") + R"(,
               {"Type": "Sprite", "Name": "Thumbnail"}]},
            {"Type": "Container", "Name": "Cards", "Children": [)" +
                     Button("Play") + "," + Button("Apply") + "," + Table("CardFrontStyles") + "," +
                     Table("CardBackStyles") + R"(,
               {"Type": "Sprite", "Name": "CardFrontPreview"}, {"Type": "Sprite", "Name": "CardBackPreview"}]},
            {"Type": "Container", "Name": "Game", "Children": [)" +
                     Button("Play") + "," + Button("Apply") + R"(,
               {"Type": "Container", "Name": "Settings", "Bounds": "0|0|400|100"}]}]}]}]})");
      // Thumbnails and card sprites: one picture each, named as the menu asks for them.
      std::ofstream(folder + "/Graphics/GUI/SettingsMenu/Sprites.json")
          << R"({"FeltGreen": "Pixel", "FeltBlue": "Pixel", "FeltRed": "Pixel"})";
      // Each card style gets a Medium.json, matching CardSizeDefault "Medium", that names the
      // "S_1" and "Back" animations the previews ask for. The back preview therefore reads
      // "Sprites/Cards/Backs/Red/Medium Back".
      for (const char* path :
           {"/Graphics/Sprites/Cards/Fronts/Classic", "/Graphics/Sprites/Cards/Fronts/FourColor",
            "/Graphics/Sprites/Cards/Backs/Blue", "/Graphics/Sprites/Cards/Backs/Red"})
      {
         std::filesystem::create_directories(folder + path);
         std::ofstream(folder + path + "/Medium.json") << R"({"S_1": "Pixel", "Back": "Pixel"})";
      }
      // Every sprite file above names "Pixel", so this one image backs all thumbnails and
      // previews.
      PixelWrite("Pixel");
      // The yes/no question the menu raises for options that need a new game. QuestionShown looks
      // for its Yes button.
      LayerWrite("MessageBoxYesNo", R"({"Children": [{"Type": "Container", "Name": "Panel", "Children": [
         {"Type": "PressButton", "Name": "Yes", "Bounds": "0|0|40|40"},
         {"Type": "PressButton", "Name": "No", "PositionOffset": "50|0", "Bounds": "0|0|40|40"}]}]})");
      settings = TextParse("{}").release();
      // The profile name "Player" is what the first test later finds in Settings.json.
      ProfileLoad("Player");
      screenBefore = settingsMenuScreen;
      settingsMenuScreen = &fakeScreen;
      // The narrow window takes the virtual 960 x 720 and the wide one the prepared area's 1280 x
      // 720, as the window test checks. Narrow is the mode shown at first.
      fakeScreen.virtualWidth = 960;
      fakeScreen.virtualHeight = 720;
      fakeScreen.preparedArea = PlatformRect{-160, 0, 1280, 720};
      fakeScreen.displayModeFound = 1;
      soundBefore = settingsSoundTarget;
      settingsSoundTarget = &sound;
      // These globals outlive a test, so each one starts from the same page index, layout flag and
      // game speed.
      settingsMenu.submenuIndex = 0;
      cardsMessy = false;
      gameSpeed = 50;
   }

   // Popups close before the game states go. The games' constants pointers are cleared so that no
   // game keeps the fixture's parsed constants, and the swapped globals are put back before the
   // base tear-down.
   void TearDown() override
   {
      PopupManager::CloseAll();
      GameStateManager::Deinit();
      optionsGame.constants = nullptr;
      entryGame.constants = nullptr;
      sortingGame.constants = nullptr;
      fileManagerPersistence = nullptr;
      ProfileLoad(nullptr);
      MemoryDelete(settings);
      settings = nullptr;
      settingsMenuScreen = screenBefore;
      settingsSoundTarget = soundBefore;
      textManager.Deinit();
      MenuFixture::TearDown();
   }

   void PixelWrite(const char* name)
   {
      // A 1 x 1 PNG, enough for a sprite to load.
      static const unsigned char png[] = {
          0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
          0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
          0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
          0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
      std::ofstream(folder + "/Graphics/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png), sizeof(png));
   }

   // Settle lets the opening finish, so the widgets can be found and clicked afterwards.
   void Open()
   {
      PopupManager::OpenUnlessOpen(&settingsMenu);
      Settle();
   }

   // The ASSERT ends only this helper. The calling test goes on, but it is already marked failed.
   void CloseMenu()
   {
      Click("SettingsMenu.Panel.Close");
      Settle();
      ASSERT_LT(PopupManager::IndexGet(&settingsMenu), 0);
   }

   // The game entered as the current state, with these constants.
   void GameEnter(Minigame* game, const char* constants)
   {
      // With no constants given, the game keeps whatever constants it already has. The StyleGame
      // tests pass nullptr and rely on this.
      if (constants)
      {
         gameConstants = TextParse(constants);
         game->constants = gameConstants.get();
      }
      GameStateManager::Init(nullptr);
      GameStateManager::Push(game);
      Settle();
      ASSERT_EQ(GameStateManager::current, game);
   }

   // The sprite's animation, after its resource file when that is not the layer's own.
   std::string Animation(SpriteWidget* widget)
   {
      SpriteAnimation* animation = widget->sprite ? widget->sprite->animation : nullptr;
      if (!animation || !animation->name)
      {
         return "";
      }
      const char* file = animation->resourceFile ? animation->resourceFile->name : nullptr;
      const bool own = !file || std::string(file).find("GUI/SettingsMenu") != std::string::npos;
      return own ? animation->name : std::string(file) + " " + animation->name;
   }

   bool QuestionShown() { return WidgetAt<Widget>("MessageBoxYesNo.Panel.Yes") != nullptr; }

   // Returns "" when the page container is missing or has no state.
   std::string Shown()
   {
      auto* pages = WidgetAt<StateContainerWidget>(PAGES);
      return pages && pages->StateNameGet() ? pages->StateNameGet() : "";
   }

   // Reads the whole file. A missing file gives "".
   std::string Disk(const char* name)
   {
      std::ifstream in(folder + "/Save/" + name);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
   }

   template <class T> T* Environment(const char* name)
   {
      return WidgetAt<T>((std::string(ENVIRONMENT) + name).c_str());
   }

   // The shown texts of the table's rows, "*" before the selected one.
   std::string Rows(const char* path)
   {
      auto* table = WidgetAt<TableWidget>(path);
      std::string rows;
      for (i32 i = 0; table && i < table->RowCountGet(); ++i)
      {
         auto* shown = dynamic_cast<LabelWidget*>(table->CellGet(i, 0));
         rows += std::string(rows.empty() ? "" : ",") + (table->SelectionGet() == i ? "*" : "") +
                 (shown && shown->TextGet() ? shown->TextGet() : "?");
      }
      return rows;
   }

   // Selects the first row whose shown text matches, passing true as for a user's choice, so the
   // menu's selection handlers run just as for a click.
   void RowSelect(const char* path, const char* shownText)
   {
      auto* table = WidgetAt<TableWidget>(path);
      ASSERT_TRUE(table) << path;
      for (i32 i = 0; i < table->RowCountGet(); ++i)
      {
         auto* shown = dynamic_cast<LabelWidget*>(table->CellGet(i, 0));
         if (shown && shown->TextGet() && std::string(shown->TextGet()) == shownText)
         {
            table->SelectionSetByIndex(i, true);
            return;
         }
      }
      ADD_FAILURE() << "no row " << shownText << " in " << path;
   }

   FakeScreen fakeScreen;
   ScreenCommon* screenBefore = nullptr;
   FakeSoundTarget sound;
   SettingsSoundTarget* soundBefore = nullptr;
   u32 english = 0;
   OptionsGame optionsGame;
   SettingsEntryGame entryGame;
   SortingGame sortingGame;
   // Owns the constants parsed by GameEnter, while the game only points at them.
   ValuePointer gameConstants;
};

TEST_F(SettingsMenuTest, FilesAreWrittenOnceAtTheCloseAndOnlyAfterAChange)
{
   // Saving first makes sure both files exist. Their contents and write times are then the
   // baseline, and a rewrite with the same content would still show in the time.
   ProfileSave();
   const std::string profilePath = folder + "/Save/Profiles/0/Profile.json";
   const std::string profileBefore = Disk("Profiles/0/Profile.json");
   const std::string settingsBefore = Disk("Settings.json");
   ASSERT_FALSE(profileBefore.empty());
   const auto profileTime = std::filesystem::last_write_time(profilePath);
   const auto settingsTime = std::filesystem::last_write_time(folder + "/Save/Settings.json");

   // Opened and closed untouched: the set-up of the controls stores nothing.
   Open();
   EXPECT_EQ(Shown(), "Environment");
   EXPECT_FALSE(settingsMenu.changed);
   CloseMenu();
   EXPECT_EQ(Disk("Profiles/0/Profile.json"), profileBefore);
   EXPECT_EQ(Disk("Settings.json"), settingsBefore);
   EXPECT_EQ(std::filesystem::last_write_time(profilePath), profileTime);
   EXPECT_EQ(std::filesystem::last_write_time(folder + "/Save/Settings.json"), settingsTime);

   // Changes wait for the close, then both files are written.
   Open();
   auto* music = Environment<SliderWidget>("MusicVolume");
   ASSERT_TRUE(music);
   // Two user steps inside one opening. Nothing reaches the disk until the menu closes, and then
   // the last value, 72, is written.
   music->ValueSet(71.0f, true);
   music->ValueSet(72.0f, true);
   EXPECT_EQ(Disk("Profiles/0/Profile.json"), profileBefore);
   EXPECT_EQ(std::filesystem::last_write_time(folder + "/Save/Settings.json"), settingsTime);
   // Play closes the menu as well, so this close is the one that writes both files.
   Click("SettingsMenu.Panel.Submenus.Environment.Play");
   Settle();
   EXPECT_LT(PopupManager::IndexGet(&settingsMenu), 0);
   EXPECT_NE(Disk("Profiles/0/Profile.json").find("\"MusicVolume\": 72"), std::string::npos)
       << Disk("Profiles/0/Profile.json");
   EXPECT_NE(std::filesystem::last_write_time(folder + "/Save/Settings.json"), settingsTime);
   EXPECT_NE(Disk("Settings.json").find("\"Profile\": \"Player\""), std::string::npos);
}

TEST_F(SettingsMenuTest, TheFirstPageAndTheOfferedPagesFollowTheGameBehindTheMenu)
{
   // Outside a game: only the environment page, the other buttons hidden.
   Open();
   EXPECT_EQ(Shown(), "Environment");
   // Outside a game the other three page buttons exist but are hidden.
   for (const char* name : {"Backgrounds", "Cards", "Game"})
   {
      auto* button = WidgetAt<Widget>((std::string("SettingsMenu.Panel.SubmenuButtons.") + name).c_str());
      ASSERT_TRUE(button);
      EXPECT_FALSE(button->VisibleCheck()) << name;
   }
   CloseMenu();

   // A game with options opens on its options.
   GameEnter(&optionsGame, R"({"Settings": [{"Type": "Checkbox", "Name": "Hints", "Default": true}]})");
   Open();
   EXPECT_EQ(Shown(), "Game");
   // A game that is not a card game offers backgrounds but not the card page.
   EXPECT_TRUE(settingsMenu.SubmenuAvailableCheck("Backgrounds"));
   EXPECT_FALSE(settingsMenu.SubmenuAvailableCheck("Cards"));
   CloseMenu();
   GameStateManager::Deinit();

   // An empty option list offers no game page.
   GameEnter(&optionsGame, R"({"Settings": []})");
   EXPECT_FALSE(settingsMenu.SubmenuAvailableCheck("Game"));
   GameStateManager::Deinit();

   // A card game without options: its card page, unless it keeps its own card art.
   StyleGame cards;
   GameEnter(&cards, nullptr);
   settingsMenu.submenuIndex = 0;
   Open();
   EXPECT_EQ(Shown(), "Cards");
   CloseMenu();
   cards.stylesOffered = false;
   settingsMenu.submenuIndex = 0;
   Open();
   EXPECT_EQ(Shown(), "Environment");
   EXPECT_FALSE(WidgetAt<Widget>("SettingsMenu.Panel.SubmenuButtons.Cards")->VisibleCheck());
   CloseMenu();
   GameStateManager::Deinit();
}

TEST_F(SettingsMenuTest, SlidersStoreAndApplyEveryUserStepAndTheTestSoundStartsOnce)
{
   // The slider shows the running game speed, 35, and not a stored value. Opening loads the test
   // sound named in the constants.
   gameSpeed = 35;
   Open();
   EXPECT_EQ(sound.loaded, "Sounds/Chime");
   // Set up from the running values, which stores nothing.
   EXPECT_EQ(Environment<SliderWidget>("GameSpeed")->ValueGet(), 35.0f);
   EXPECT_EQ(Environment<SliderWidget>("MusicVolume")->ValueGet(), 70.0f);
   EXPECT_EQ(Environment<SliderWidget>("SoundVolume")->ValueGet(), 80.0f);
   EXPECT_EQ(Environment<SliderWidget>("SpeechVolume")->ValueGet(), 60.0f);
   EXPECT_FALSE(profileCurrent->ItemFind("SFXVolume"));
   EXPECT_FALSE(settingsMenu.changed);

   auto* effects = Environment<SliderWidget>("SoundVolume");
   // A user step is stored in the profile and applied to the sound side at once, and it starts the
   // test sound.
   effects->ValueSet(79.0f, true);
   EXPECT_EQ(profileCurrent->ItemGet("SFXVolume")->IntValueGet(), 79);
   EXPECT_EQ(sound.volumes[0], 79) << "applied at once";
   EXPECT_EQ(sound.plays, 1);
   // The sound is still playing, so the new volume is applied but no second play starts.
   effects->ValueSet(78.0f, true);
   EXPECT_EQ(sound.volumes[0], 78);
   EXPECT_EQ(sound.plays, 1) << "still playing: not started again";
   // Clearing the flag lets the speech step start the test sound again, which makes two plays.
   sound.playing = false;
   Environment<SliderWidget>("SpeechVolume")->ValueSet(50.0f, true);
   EXPECT_EQ(profileCurrent->ItemGet("SpeechVolume")->IntValueGet(), 50);
   EXPECT_EQ(sound.volumes[2], 50);
   EXPECT_EQ(sound.plays, 2);

   // Music and speed need no test sound.
   sound.playing = false;
   Environment<SliderWidget>("MusicVolume")->ValueSet(20.0f, true);
   Environment<SliderWidget>("GameSpeed")->ValueSet(90.0f, true);
   EXPECT_EQ(sound.volumes[1], 20);
   EXPECT_EQ(gameSpeed, 90);
   EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), 90);
   EXPECT_EQ(sound.plays, 2);
   // A change that is not the user's stores nothing.
   Environment<SliderWidget>("MusicVolume")->ValueSet(5.0f, false);
   EXPECT_EQ(profileCurrent->ItemGet("MusicVolume")->IntValueGet(), 20);
   EXPECT_TRUE(settingsMenu.changed);
   CloseMenu();
   // Closing the menu unloads the test sound exactly once.
   EXPECT_EQ(sound.unloads, 1);
}

TEST_F(SettingsMenuTest, TheCardLayoutButtonsStoreTheMessyFlagByTheirValue)
{
   Open();
   auto* organized = Environment<RadioButtonWidget>("CardsOrganized");
   auto* natural = Environment<RadioButtonWidget>("CardsNatural");
   ASSERT_TRUE(organized && natural);
   EXPECT_TRUE(organized->OnGet());
   EXPECT_FALSE(natural->OnGet());
   // Setting the state and then calling the click handler with 1 imitates a user's click on the
   // button.
   natural->OnSet(true);
   natural->onClick(1, natural, natural->onClickUserData);
   EXPECT_TRUE(profileCurrent->ItemGet("CardsMessy")->BoolValueGet());
   EXPECT_TRUE(cardsMessy);
   organized->OnSet(true);
   organized->onClick(1, organized, organized->onClickUserData);
   // The organized button stores false as a real boolean, not by removing the entry.
   EXPECT_EQ(profileCurrent->ItemGet("CardsMessy")->TypeGet(), JSONValue::TYPE_BOOL);
   EXPECT_FALSE(cardsMessy);
   EXPECT_TRUE(settingsMenu.changed);
}

TEST_F(SettingsMenuTest, WindowButtonsChangeTheModeAndFollowChangesMadeElsewhere)
{
   Open();
   auto* fullscreen = Environment<RadioButtonWidget>("Fullscreen");
   auto* wide = Environment<RadioButtonWidget>("WideWindow");
   auto* narrow = Environment<RadioButtonWidget>("NarrowWindow");
   ASSERT_TRUE(fullscreen && wide && narrow);
   EXPECT_TRUE(narrow->OnGet());

   // Choosing wide in a plain window enables the prepared area. The client takes 1280 x 720 and
   // the viewport is updated once.
   wide->OnSet(true);
   wide->onClick(1, wide, wide->onClickUserData);
   EXPECT_TRUE(fakeScreen.preparedAreaWindowedEnabled);
   EXPECT_EQ(fakeScreen.clientWidth, 1280);
   EXPECT_EQ(fakeScreen.clientHeight, 720);
   EXPECT_EQ(fakeScreen.viewportUpdates, 1);
   EXPECT_TRUE(wide->OnGet());

   // Elsewhere (Alt+Enter): the screen goes full screen and the buttons follow; back in a window
   // it has the wide size chosen here, not the one it started with.
   fakeScreen.FullscreenSet(true);
   EXPECT_TRUE(fullscreen->OnGet());
   EXPECT_FALSE(wide->OnGet());
   fakeScreen.FullscreenSet(false);
   EXPECT_EQ(fakeScreen.clientWidth, 1280);
   EXPECT_TRUE(wide->OnGet());
   fakeScreen.FullscreenSet(true);

   // Choosing narrow while full screen leaves full screen and returns to the virtual 960 x 720.
   narrow->OnSet(true);
   narrow->onClick(1, narrow, narrow->onClickUserData);
   EXPECT_FALSE(fakeScreen.fullscreen);
   EXPECT_FALSE(fakeScreen.preparedAreaWindowedEnabled);
   EXPECT_EQ(fakeScreen.clientWidth, 960);
   EXPECT_EQ(fakeScreen.clientHeight, 720);
   EXPECT_TRUE(narrow->OnGet());

   // Outside the plain windowed case the flag changes but the window keeps its size.
   fakeScreen.desktopOverride = 1;
   wide->OnSet(true);
   wide->onClick(1, wide, wide->onClickUserData);
   EXPECT_TRUE(fakeScreen.preparedAreaWindowedEnabled);
   EXPECT_EQ(fakeScreen.clientWidth, 960);
   fakeScreen.desktopOverride = 0;

   // Closed, the menu no longer listens.
   CloseMenu();
   // The window event is triggered after the close with the flag cleared; the menu is gone, so
   // nothing here may reach its buttons.
   fakeScreen.preparedAreaWindowedEnabled = 0;
   Event::Trigger("OnWindowChange", 0);
}

TEST_F(SettingsMenuTest, TheSongTableListsEligibleSongsSortedAndStoresTheUsersChoice)
{
   // Together with the already unlocked "Tune", this gives two songs. The rows are sorted by shown
   // text, so "Card Table" (Tune) comes before "Lantern", and the default Tune starts selected.
   ItemUnlock("Song", "Lantern");
   Open();
   EXPECT_EQ(Rows("SettingsMenu.Panel.Submenus.Environment.Songs"), "*Card Table,Lantern");
   // Choosing a song stores it and plays it at once, with no Apply needed, and reopening shows it
   // selected.
   RowSelect("SettingsMenu.Panel.Submenus.Environment.Songs", "Lantern");
   EXPECT_STREQ(profileCurrent->ItemGet("Song")->StringValueGet(), "Lantern");
   EXPECT_EQ(sound.music, "Music/Lantern");
   EXPECT_TRUE(settingsMenu.changed);
   CloseMenu();
   Open();
   EXPECT_EQ(Rows("SettingsMenu.Panel.Submenus.Environment.Songs"), "Card Table,*Lantern");
}

TEST_F(SettingsMenuTest, BackgroundsListRandomFirstPreviewTheChoiceAndApplyIt)
{
   GameEnter(&optionsGame, nullptr);
   Open();
   const char* table = "SettingsMenu.Panel.Submenus.Backgrounds.Backgrounds";
   auto* thumbnail = WidgetAt<SpriteWidget>("SettingsMenu.Panel.Submenus.Backgrounds.Thumbnail");
   ASSERT_TRUE(thumbnail);
   // "Random" comes first, then the three felts. The stored default "<Random>" is the selected row
   // and has no thumbnail.
   EXPECT_EQ(Rows(table), "*Random,Blue Felt,Green Felt,Red Felt");
   EXPECT_EQ(Animation(thumbnail), "") << "random shows no thumbnail";
   RowSelect(table, "Red Felt");
   EXPECT_EQ(Animation(thumbnail), "FeltRed");
   // A row choice alone only changes the preview. Apply stores it.
   EXPECT_FALSE(settingsMenu.changed) << "a selection alone stores nothing";
   Click("SettingsMenu.Panel.Submenus.Backgrounds.Apply");
   EXPECT_STREQ(profileCurrent->ItemGet("MinigameBackground")->StringValueGet(), "FeltRed");
   EXPECT_TRUE(settingsMenu.changed);
   RowSelect(table, "Random");
   EXPECT_EQ(Animation(thumbnail), "");
   // Play stores the current selection, here back to "<Random>", before closing the menu.
   Click("SettingsMenu.Panel.Submenus.Backgrounds.Play");
   EXPECT_STREQ(profileCurrent->ItemGet("MinigameBackground")->StringValueGet(), "<Random>");
   Settle();
   EXPECT_LT(PopupManager::IndexGet(&settingsMenu), 0);

   // Unlockable with nothing unlocked or listed: the random row alone.
   consts->ItemBoolSet("MinigameBackgroundsUnlockable", true);
   Open();
   EXPECT_EQ(Rows(table), "*Random");
}

TEST_F(SettingsMenuTest, CardStyleTablesOfferEligibleStylesPreviewThemAndKeepAStoredStyleNoLongerOffered)
{
   StyleGame cards;
   GameEnter(&cards, nullptr);
   // A front style stored earlier that is no longer unlocked.
   profileCurrent->ItemStringSet("CardFrontStyle", "FourColor");
   Open();
   const char* fronts = "SettingsMenu.Panel.Submenus.Cards.CardFrontStyles";
   const char* backs = "SettingsMenu.Panel.Submenus.Cards.CardBackStyles";
   EXPECT_EQ(Rows(fronts), "Classic");
   EXPECT_EQ(Rows(backs), "Blue,*Red");
   auto* front = WidgetAt<SpriteWidget>("SettingsMenu.Panel.Submenus.Cards.CardFrontPreview");
   auto* back = WidgetAt<SpriteWidget>("SettingsMenu.Panel.Submenus.Cards.CardBackPreview");
   ASSERT_TRUE(front && back);
   EXPECT_EQ(Animation(front), "");
   EXPECT_EQ(Animation(back), "Sprites/Cards/Backs/Red/Medium Back");
   RowSelect(fronts, "Classic");
   EXPECT_EQ(Animation(front), "Sprites/Cards/Fronts/Classic/Medium S_1");
   RowSelect(backs, "Blue");

   // Apply stores both selections.
   Click("SettingsMenu.Panel.Submenus.Cards.Apply");
   EXPECT_STREQ(profileCurrent->ItemGet("CardFrontStyle")->StringValueGet(), "Classic");
   EXPECT_STREQ(profileCurrent->ItemGet("CardBackStyle")->StringValueGet(), "Blue");
   CloseMenu();

   // Without a selection Apply keeps what is stored.
   profileCurrent->ItemStringSet("CardFrontStyle", "FourColor");
   Open();
   EXPECT_EQ(Rows(fronts), "Classic");
   Click("SettingsMenu.Panel.Submenus.Cards.Apply");
   EXPECT_STREQ(profileCurrent->ItemGet("CardFrontStyle")->StringValueGet(), "FourColor");
   CloseMenu();
   GameStateManager::Deinit();
}

// Five entries, of which the "Unknown" type is skipped. Deal3 and Variation need a new game, while
// Hints and Labels do not.
const char* const gameOptions = R"({"Settings": [
   {"Type": "Checkbox", "Name": "Hints", "TextKey": "Hints", "Default": true},
   {"Type": "Checkbox", "Name": "Deal3", "TextKey": "Deal3", "Default": false, "RequiresMinigameRestart": true},
   {"Type": "StringRadioButtons", "Name": "Variation", "TextKey": "Variation", "Default": "Vegas",
    "RequiresMinigameRestart": true,
    "Values": [{"Value": "Standard", "TextKey": "Standard"}, {"Value": "Vegas", "TextKey": "Vegas"}]},
   {"Type": "Unknown", "Name": "Ignored"},
   {"Type": "Checkbox", "Name": "Labels", "Default": false}]})";

TEST_F(SettingsMenuTest, TheGamePageIsBuiltFromTheOptionsAndLaidOutInColumns)
{
   GameEnter(&optionsGame, gameOptions);
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   ASSERT_TRUE(page);
   // Four widgets, because the entry of unknown type builds none.
   ASSERT_EQ(page->ChildCountGet(), 4);
   auto* hints = dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName("Hints"));
   ASSERT_TRUE(hints);
   EXPECT_TRUE(hints->OnGet());
   EXPECT_STREQ(hints->TextKeyGet(), "Hints");
   auto* variation = dynamic_cast<ContainerWidget*>(page->ChildGetByName("Variation"));
   ASSERT_TRUE(variation);
   auto* vegas = dynamic_cast<RadioButtonWidget*>(variation->DescendantGetByPath("RadioButtons.Vegas"));
   auto* standard = dynamic_cast<RadioButtonWidget*>(variation->DescendantGetByPath("RadioButtons.Standard"));
   ASSERT_TRUE(vegas && standard);
   EXPECT_TRUE(vegas->OnGet());
   EXPECT_FALSE(standard->OnGet());
   // Heading 20, gap 5, two buttons of 25 with a gap of 5 between.
   EXPECT_EQ(standard->PositionGet().y, 25.0f);
   EXPECT_EQ(vegas->PositionGet().y, 55.0f);
   EXPECT_EQ(variation->BoundsGet().height, 80.0f);

   // Page 100 high, spacing 10: 30 + 10 + 30 fit in the first column; the 80-high group moves to the
   // second at half the width, and the last checkbox follows under it.
   EXPECT_EQ(page->ChildGetByName("Hints")->PositionGet().x, 0.0f);
   // Deal3 sits at 30 + 10 = 40, under Hints in the first column.
   EXPECT_EQ(page->ChildGetByName("Deal3")->PositionGet().y, 40.0f);
   EXPECT_EQ(variation->PositionGet().x, 200.0f);
   EXPECT_EQ(variation->PositionGet().y, 0.0f);
   // The last checkbox goes to a third column at 2 x 200, because 80 + 10 + 30 = 120 would pass
   // the page height of 100.
   EXPECT_EQ(page->ChildGetByName("Labels")->PositionGet().x, 400.0f) << "past the page height again";
}

TEST_F(SettingsMenuTest, OptionsWithoutARestartAreStoredAtOnce)
{
   GameEnter(&optionsGame, gameOptions);
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   // Hints needs no new game, so Apply asks nothing. All current options are stored, including
   // Variation at its default "Vegas", and the game is refreshed once instead of dealt anew.
   dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName("Hints"))->OnSet(false);
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   EXPECT_FALSE(QuestionShown());
   const JSONValue* stored = ProfileMinigameSettingsGet("OptionsGame");
   EXPECT_EQ(stored->ItemGet("Hints")->TypeGet(), JSONValue::TYPE_BOOL);
   EXPECT_FALSE(stored->ItemGet("Hints")->BoolValueGet());
   EXPECT_STREQ(stored->ItemGet("Variation")->StringValueGet(), "Vegas");
   EXPECT_EQ(optionsGame.refreshes, 1);
   EXPECT_TRUE(settingsMenu.changed);
   // Play with nothing pending closes the menu without a new game.
   Click("SettingsMenu.Panel.Submenus.Game.Play");
   Settle();
   EXPECT_LT(PopupManager::IndexGet(&settingsMenu), 0);
   EXPECT_EQ(optionsGame.gameNews, 0);
}

TEST_F(SettingsMenuTest, ARestartOptionAsksNoStoresNothingAndOneYesCoversTheRestOfTheOpening)
{
   GameEnter(&optionsGame, gameOptions);
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName("Hints"))->OnSet(false);
   dynamic_cast<RadioButtonWidget*>(page->DescendantGetByPath("Variation.RadioButtons.Standard"))
       ->OnSet(true);
   // The Variation change needs a new game, so Play raises the question first.
   Click("SettingsMenu.Panel.Submenus.Game.Play");
   Settle();
   ASSERT_TRUE(QuestionShown()) << "no question";
   // No stores nothing, not even the Hints change that needs no restart, and keeps the menu open
   // with changed still false.
   Click("MessageBoxYesNo.Panel.No");
   Settle();
   EXPECT_GE(PopupManager::IndexGet(&settingsMenu), 0) << "No keeps the menu open";
   EXPECT_FALSE(ProfileMinigameSettingsGet("OptionsGame")->ItemFind("Hints")) << "nothing stored";
   EXPECT_FALSE(settingsMenu.changed);

   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   // Yes stores both changes, but the new deal waits for the menu to close.
   Click("MessageBoxYesNo.Panel.Yes");
   Settle();
   EXPECT_STREQ(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Variation")->StringValueGet(),
                "Standard");
   EXPECT_FALSE(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Hints")->BoolValueGet());
   EXPECT_EQ(optionsGame.gameNews, 0) << "the new game waits for the close";

   // Another restart change is stored without a second question.
   dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName("Deal3"))->OnSet(true);
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   EXPECT_FALSE(QuestionShown());
   EXPECT_TRUE(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Deal3")->BoolValueGet());
   CloseMenu();
   EXPECT_EQ(optionsGame.gameNews, 1);
   EXPECT_NE(Disk("Profiles/0/Profile.json").find("\"Deal3\": true"), std::string::npos);
}

// On the page the game's entry opens no game has started, and after a result none is left to
// lose: a restart option is stored without the question and the close deals a new game with it.
// Between the two, the game is in progress and the question comes back.
TEST_F(SettingsMenuTest, ARestartOptionAsksOnlyWhileAGameIsInProgress)
{
   // The entry game's Init opens the page through this pointer.
   Minigame::settingsMenuPopup = &settingsMenu;
   GameEnter(&entryGame, gameOptions);
   ASSERT_GE(PopupManager::IndexGet(&settingsMenu), 0) << "the entry opens the page";
   EXPECT_FALSE(entryGame.GameInProgressCheck());
   auto deal3Set = [this](bool on)
   {
      auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
      ASSERT_TRUE(page);
      dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName("Deal3"))->OnSet(on);
   };
   // Each step sets the game's result, opens the menu, flips Deal3 and presses Play. It then says
   // whether the question should appear. The first step is running but no game has started yet, so
   // no question appears.
   struct Step
   {
      const char* when;
      i32 result;
      bool asked;
   } steps[] = {
       {"on the page the entry opened", MINIGAME_RESULT_RUNNING, false},
       {"while the game runs", MINIGAME_RESULT_RUNNING, true},
       {"after a won game", MINIGAME_RESULT_WON, false},
       {"after a lost game", MINIGAME_RESULT_LOST, false},
   };
   bool deal3 = false;
   i32 gameNews = 0;
   for (const Step& step : steps)
   {
      SCOPED_TRACE(step.when);
      entryGame.gameResult = step.result;
      Open();
      deal3Set(!deal3);
      Click("SettingsMenu.Panel.Submenus.Game.Play");
      Settle();
      EXPECT_EQ(QuestionShown(), step.asked);
      // When asked, No stores nothing and the menu is closed by hand, so Deal3 and the deal count
      // stay as they were.
      if (step.asked)
      {
         Click("MessageBoxYesNo.Panel.No");
         Settle();
         CloseMenu();
      }
      else
      {
         // When not asked, Play stores the flipped value and deals one new game. After the first
         // step that deal puts a game in progress, which makes the second step ask.
         deal3 = !deal3;
         gameNews++;
         EXPECT_LT(PopupManager::IndexGet(&settingsMenu), 0) << "Play closes the page";
      }
      EXPECT_EQ(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Deal3")->BoolValueGet(), deal3);
      EXPECT_EQ(entryGame.gameNews, gameNews);
      EXPECT_EQ(entryGame.GameInProgressCheck(), step.result == MINIGAME_RESULT_RUNNING)
          << "the game has started";
   }
}

TEST_F(SettingsMenuTest, ARadioGroupMatchingNoValueShowsNoChoiceAndIsLeftAlone)
{
   GameEnter(&optionsGame, gameOptions);
   // The stored "Klondike" matches neither value, so neither button is on.
   ProfileMinigameSettingsGet("OptionsGame")->ItemStringSet("Variation", "Klondike");
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   auto* group = dynamic_cast<ContainerWidget*>(page->ChildGetByName("Variation"));
   ASSERT_TRUE(group);
   for (const char* name : {"RadioButtons.Standard", "RadioButtons.Vegas"})
   {
      EXPECT_FALSE(dynamic_cast<RadioButtonWidget*>(group->DescendantGetByPath(name))->OnGet()) << name;
   }
   // With no button on, Apply neither asks nor replaces the stored value.
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   EXPECT_FALSE(QuestionShown()) << "no selection, no change";
   EXPECT_STREQ(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Variation")->StringValueGet(),
                "Klondike");
}

TEST_F(SettingsMenuTest, ACardGameInProgressSortsItsHandsInTheOrderApplied)
{
   // The hands take the new order at once, not at the next deal: a hand kept in the old order is
   // one that a save cannot describe, and the game saved and loaded would sort it anew. An Apply
   // that changes nothing leaves the hands as the player has them.
   GameEnter(&sortingGame, R"({"Settings": [
      {"Type": "StringRadioButtons", "Name": "CardSorting", "TextKey": "CardSorting", "Default": "Descending",
       "Values": [{"Value": "Ascending", "TextKey": "Ascending"}, {"Value": "Descending", "TextKey": "Descending"}]}]})");
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   ASSERT_TRUE(page);
   // An Apply with the default order unchanged does not sort the hands.
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   EXPECT_EQ(sortingGame.sorts, "") << "nothing changed";
   auto* ascending =
       dynamic_cast<RadioButtonWidget*>(page->DescendantGetByPath("CardSorting.RadioButtons.Ascending"));
   ASSERT_TRUE(ascending);
   // CardSorting needs no new game, so Apply stores the new order without a question and sorts
   // once with it.
   ascending->OnSet(true);
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   EXPECT_FALSE(QuestionShown());
   EXPECT_EQ(sortingGame.sorts, "Ascending") << "sorted once, by the order stored";
   CloseMenu();
   GameStateManager::Deinit();
}

// The shipped Hearts options on the game page: three choice groups and three boxes at their
// defaults; a restart option chosen is stored after the question.
TEST_F(SettingsMenuTest, TheHeartsOptionsShowTheirDefaultsAndStoreAChoice)
{
   // The game's shipped option file is read from the build data folder and used as the fixture
   // game's constants.
   std::ifstream file(TestSupport::BuildDataFolderGet() + "/Scripts/Minigames/Hearts.json");
   const std::string hearts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
   ASSERT_FALSE(hearts.empty());
   GameEnter(&optionsGame, hearts.c_str());
   Open();
   auto* page = WidgetAt<ContainerWidget>("SettingsMenu.Panel.Submenus.Game.Settings");
   ASSERT_TRUE(page);
   // Six widgets in all: three choice groups and three checkboxes.
   EXPECT_EQ(page->ChildCountGet(), 6);
   for (const char* path : {"Passing.RadioButtons.Alternates", "FirstTrickLeader.RadioButtons.TwoOfClubs",
                            "CardSorting.RadioButtons.Descending"})
   {
      auto* button = dynamic_cast<RadioButtonWidget*>(page->DescendantGetByPath(path));
      ASSERT_TRUE(button) << path;
      EXPECT_TRUE(button->OnGet()) << path;
   }
   for (const char* name :
        {"QueenOfSpadesBreaksHearts", "JackOfDiamondsWorthNegative10Points", "CanPlayPointsInFirstTrick"})
   {
      auto* box = dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName(name));
      ASSERT_TRUE(box) << name;
      EXPECT_FALSE(box->OnGet()) << name;
   }
   // Choosing "Never" for passing is a restart option, so Apply asks. After Yes the value is
   // stored.
   dynamic_cast<RadioButtonWidget*>(page->DescendantGetByPath("Passing.RadioButtons.Never"))->OnSet(true);
   Click("SettingsMenu.Panel.Submenus.Game.Apply");
   Settle();
   ASSERT_TRUE(QuestionShown()) << "passing needs a new game";
   Click("MessageBoxYesNo.Panel.Yes");
   Settle();
   EXPECT_STREQ(ProfileMinigameSettingsGet("OptionsGame")->ItemGet("Passing")->StringValueGet(), "Never");
   CloseMenu();
}
} // namespace
} // namespace MenuTest
