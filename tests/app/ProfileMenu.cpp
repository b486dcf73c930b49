// The profile menu and the profile add popup on small layers with the real profile store in a
// temporary save folder: names refused and accepted, the profile limit, removal, signing in, the
// guest, the face creator after the close, the pages offered during a game, and the statistics
// page's formatting, aliases and columns.
#include "app/ProfileMenu.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "app/ProfileAddPopup.h"
#include "app/profile/StatisticsStore.h"
#include "core/FileManagerStdio.h"
#include "core/TextManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/widgets/DropDownListWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/StateContainerWidget.h"
#include "gui/widgets/TableWidget.h"
#include "gui/widgets/TextDocumentWidget.h"
#include "gui/widgets/TextEntryWidget.h"
#include "tests/app/MenuTestSupport.h"

namespace MenuTest
{
namespace
{
// Tests the profile menu and its add popup on layers written as small JSON text into a temporary
// folder, and calls the statistics formatting functions directly. Button and List build widget
// JSON that is spliced into the ProfileMenu layer, and menuConsts gives the constants the menu
// reads: a limit of three profiles, two solitaires, and statistics lines reached through aliases.
// SetUp writes both layers and sets the menu's page choices back to the first. Each test seeds the
// settings with ProfilesMake and opens the menu with MenuOpen. It then clicks widgets by path and
// calls Settle before checking, so popups and transitions have finished.
std::string Button(const char* name, int y)
{
   // The name goes into the JSON text without escaping, so it must hold no quote. The buttons
   // share x 500 and take the given y, so the SignIn page stacks them 50 apart, e.g. ProfileAdd at
   // 500|50.
   return std::string(R"({"Type": "PressButton", "Name": ")") + name + R"(", "PositionOffset": "500|)" +
          std::to_string(y) + R"(", "Bounds": "0|0|40|40"})";
}

// A list 100 by 30 at the given x along the top, whose scroll box opens 30 below it and is 100
// high. The statistics page puts three of them at x 0, 110 and 220.
std::string List(const char* name, int x)
{
   return std::string(R"({"Type": "DropDownList", "Name": ")") + name + R"(", "PositionOffset": ")" +
          std::to_string(x) + R"(|0", "Bounds": "0|0|100|30",
      "ScrollBox": {"Position": "0|30", "Bounds": "0|0|100|100", "ClipContainer": {"ClipArea": "0|0|100|100"}},
      "OpenButton": {"Bounds": "0|0|100|30"}, "ItemTemplate": {"Bounds": "0|0|100|20"}})";
}

// ProfileCountMax 3 is the limit the removal test reaches. SignInMainPositionOffset's x of 15 is
// what the no-selection test reads back. Playable and both solitaires are aliases, and the line
// with no Type is there to be skipped. StatisticsWidget lines are 40 high with 10 between them,
// which the column wrap test depends on.
const char* const menuConsts = R"({"ProfileCountMax": 3, "SignInMainPositionOffset": "15|25",
   "Languages": ["English"], "FaceCreatorIncluded": true, "SignInURLButtonsIncluded": false,
   "SolitaireGames": ["AcesUpSolitaire", "KlondikeSolitaire"],
   "StatisticsScreenGames": ["General", "Solitaire", "Playable"],
   "Statistics": {"General": [{"Type": "Int", "TextKey": "Played", "GeneralStatistic": "GamesPlayed"}],
      "Solo": [{"Type": "IntWithPercentage", "TextKey": "Won", "GameStatistic": "GamesWon",
                "DenominatorGameStatistic": "GamesPlayed"},
               {"Type": "TimeFromSeconds", "TextKey": "Best", "GameStatistic": "BestWinTimeSeconds",
                "ValueVisibleConditionNonZeroGameStatistic": "BestWinTimeSecondsDefined"},
               {"TextKey": "NoType"},
               {"Type": "IntMoney", "TextKey": "Money", "GameStatistic": "MoneyWon"}],
      "AcesUpSolitaire": "Solo", "KlondikeSolitaire": "Solo", "Playable": "General"},
   "StatisticsWidget": {"Bounds": "0|0|100|40", "Children": [{"Type": "Label", "Name": "Label"},
      {"Type": "Label", "Name": "Value"}]},
   "StatisticsWidgetSpacingY": 10})";

// Runs on MenuFixture with the real profile store in a save folder of its own. faces counts how
// many times the menu opens the face creator.
class ProfileMenuTest : public MenuFixture
{
 protected:
   void SetUp() override
   {
      MenuFixture::SetUp();
      SaveFolderUse();
      ConstsSet(menuConsts);
      // The ProfileMenu layer holds Close, two page tabs and a state container with the SignIn and
      // Statistics pages. The tests reach these by the paths built here. The inner Statistics
      // container, 400 by 100 at 0|40, is the area the statistic lines are laid out in.
      LayerWrite("ProfileMenu", R"({"Children": [{"Type": "Container", "Name": "Panel", )" +
                                    std::string(transitions) + R"(, "Children": [
         {"Type": "PressButton", "Name": "Close", "Bounds": "0|0|40|40"},
         {"Type": "RadioButtonContainer", "Name": "SubmenuButtons", "Children": [
            {"Type": "RadioButton", "Name": "SignIn", "Bounds": "0|0|40|40"},
            {"Type": "RadioButton", "Name": "Statistics", "PositionOffset": "50|0", "Bounds": "0|0|40|40"}]},
         {"Type": "StateContainer", "Name": "Submenus", "Children": [
            {"Type": "Container", "Name": "SignIn", "Children": [
               {"Type": "Container", "Name": "Main", "Children": [
                  {"Type": "Table", "Name": "Profiles", "Bounds": "0|0|300|300",
                   "ScrollBox": {"Bounds": "0|0|300|300", "Columns": {"Children": []},
                                 "ClipContainer": {"ClipArea": "0|0|300|300"}},
                   "RowTemplate": {"Bounds": "0|0|300|30", "RowButton": {"Bounds": "0|0|300|30"},
                                   "Cells": {"Children": [{"Type": "Label", "Name": "Name"}]}}},)" +
                                    Button("SignIn", 0) + "," + Button("ProfileAdd", 50) + "," +
                                    Button("ProfileRemove", 100) + "," + Button("PlayAsGuest", 150) + "," +
                                    Button("Language", 200) + "," + Button("FaceCreator", 250) + R"(]},
               {"Type": "Label", "Name": "Version"},
               {"Type": "Container", "Name": "URLButton1Container"},
               {"Type": "Container", "Name": "URLButton2Container"}]},
            {"Type": "Container", "Name": "Statistics", "Children": [
               {"Type": "Container", "Name": "Statistics", "PositionOffset": "0|40", "Bounds": "0|0|400|100"},)" +
                                    List("ProfileList", 0) + "," + List("GameList", 110) + "," +
                                    List("SolitaireGameList", 220) + "]}]}]}]}");
      // The name entry can take focus, which the first add test checks on opening, and holds at
      // most 24 characters. Explanation is where the refusal tests read the text key.
      LayerWrite("ProfileAdd", R"({"Children": [{"Type": "Container", "Name": "Panel", )" +
                                   std::string(transitions) + R"(, "Children": [
         {"Type": "TextEntry", "Name": "ProfileName", "Bounds": "0|0|300|40", "CanHaveFocus": true,
          "TextLengthMax": 24},
         {"Type": "TextDocument", "Name": "Explanation", "PositionOffset": "0|50", "Bounds": "0|0|300|60",
          "ClipContainer": {"ClipArea": "0|0|300|60"}},
         {"Type": "PressButton", "Name": "OK", "PositionOffset": "0|120", "Bounds": "0|0|40|40"},
         {"Type": "PressButton", "Name": "Cancel", "PositionOffset": "50|120", "Bounds": "0|0|40|40"}]}]})");
      // The menu opens faces as its face creator, so the tests can count opens through it.
      profileMenu.faceCreatorPopup = &faces;
      // profileMenu outlives each test, so its page and its two game choices are set back to the
      // first each time.
      profileMenu.submenuIndex = 0;
      profileMenu.statisticsGameIndex = 0;
      profileMenu.solitaireGameIndex = 0;
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      fileManagerPersistence = nullptr;
      ProfileLoad(nullptr);
      MemoryDelete(settings);
      settings = nullptr;
      // faces is a member of the fixture and goes away with it, so the menu must stop pointing at
      // it.
      profileMenu.faceCreatorPopup = nullptr;
      MenuFixture::TearDown();
   }

   // Settings.json with these profiles (in order), the first one signed in unless none is named.
   void ProfilesMake(std::initializer_list<const char*> names, const char* current)
   {
      // Any earlier settings are freed and replaced by an empty object, so each call starts the
      // profile store afresh.
      MemoryDelete(settings);
      settings = TextParse("{}").release();
      for (const char* name : names)
      {
         ProfileLoad(name);
      }
      // current is loaded last. With null, nobody ends up signed in, which is what the signed-out
      // tests need.
      ProfileLoad(current);
   }

   void MenuOpen()
   {
      // OpenUnlessOpen leaves an already open menu alone. Settle lets the opening run to its end
      // before anything is checked.
      PopupManager::OpenUnlessOpen(&profileMenu);
      Settle();
   }

   std::string SettingsOnDisk()
   {
      // Reads what was written to disk, so tests can compare the saved file rather than the
      // settings in memory. A missing file reads as empty.
      std::ifstream in(folder + "/Save/Settings.json");
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
   }

   TableWidget* Table() { return WidgetAt<TableWidget>("ProfileMenu.Panel.Submenus.SignIn.Main.Profiles"); }

   std::string Rows()
   {
      std::string rows;
      // Table is looked up again on each pass, and a missing table ends the loop with an empty
      // string. Each row's first cell is taken as a label, and the names are joined by commas,
      // e.g. "Ada,Bob,ada".
      for (i32 i = 0; Table() && i < Table()->RowCountGet(); i++)
      {
         rows += std::string(rows.empty() ? "" : ",") +
                 dynamic_cast<LabelWidget*>(Table()->CellGet(i, 0))->TextGet();
      }
      return rows;
   }

   // Open means the popup manager lists the popup, i.e. its index is not negative.
   bool Open(Popup* popup) { return PopupManager::IndexGet(popup) >= 0; }

   void NameType(const char* name)
   {
      TextEntryWidget* entry = WidgetAt<TextEntryWidget>("ProfileAdd.Panel.ProfileName");
      ASSERT_NE(entry, nullptr);
      // TextSet fills the field directly, without typing any keys.
      entry->TextSet(name);
   }

   std::string Explanation()
   {
      TextDocumentWidget* text = WidgetAt<TextDocumentWidget>("ProfileAdd.Panel.Explanation");
      // Returns empty when the widget or its key is missing, so a wrong result fails the
      // comparison instead of reading through null.
      return text && text->TextKeyGet() ? text->TextKeyGet() : "";
   }

   // The value texts of the statistics lines, "-" for a hidden one.
   std::string Values()
   {
      // Each child of the Statistics container is one line with a Value label. For example, three
      // lines with the middle one hidden give "3 (75.00%),-,-$25".
      ContainerWidget* lines = WidgetAt<ContainerWidget>("ProfileMenu.Panel.Submenus.Statistics.Statistics");
      std::string values;
      for (i32 i = 0; lines && i < lines->ChildCountGet(); i++)
      {
         LabelWidget* value = dynamic_cast<LabelWidget*>(
             dynamic_cast<ContainerWidget*>(lines->ChildGetAt(i))->ChildGetByName("Value"));
         values += std::string(values.empty() ? "" : ",") +
                   (value->visible ? (value->TextGet() ? value->TextGet() : "") : "-");
      }
      return values;
   }

   DropDownListWidget* ListAt(const char* name)
   {
      return WidgetAt<DropDownListWidget>(
          (std::string("ProfileMenu.Panel.Submenus.Statistics.") + name).c_str());
   }

   // Counts the opens that the face creator test reads.
   CountingPopup faces{"Settings"};
};

TEST(StatisticsFormat, EachTypeWritesItsText)
{
   // 3 of 4 gives 75.00%. A zero or absent denominator leaves the bare count. 3725 seconds is 1 h
   // 2 min 5 s, so "1:02:05". INT_MIN must print its full magnitude after "-$".
   const struct
   {
      const char* type;
      i32 value;
      bool denominatorGiven;
      i32 denominator;
      const char* expected;
   } cases[] = {
       {"Int", -7, false, 0, "-7"},
       {"IntWithPercentage", 3, true, 4, "3 (75.00%)"},
       {"IntWithPercentage", 3, true, 0, "3"},
       {"IntWithPercentage", 3, false, 4, "3"},
       {"IntMoney", -25, false, 0, "-$25"},
       {"IntMoney", 0, false, 0, "$0"},
       {"IntMoney", 1500, false, 0, "$1500"},
       {"IntMoney", INT_MIN, false, 0, "-$2147483648"},
       {"TimeFromSeconds", 3725, false, 0, "1:02:05"},
       {"TimeFromSeconds", 59, false, 0, "0:00:59"},
   };
   for (const auto& c : cases)
   {
      // The buffer starts as "unchanged" so a call that returns false can be shown to write
      // nothing.
      char text[STATISTICS_TEXT_SIZE] = "unchanged";
      EXPECT_TRUE(
          StatisticsValueFormat(text, sizeof(text), c.type, c.value, c.denominatorGiven, c.denominator))
          << c.type << " " << c.value;
      EXPECT_STREQ(text, c.expected) << c.type << " " << c.value;
   }
   char text[STATISTICS_TEXT_SIZE] = "unchanged";
   // A type the formatter doesn't know returns false and leaves the buffer as it was.
   EXPECT_FALSE(StatisticsValueFormat(text, sizeof(text), "Float", 1, false, 0));
   EXPECT_STREQ(text, "unchanged");
}

TEST(StatisticsFormat, AliasesAreFollowedAndACycleGivesNothing)
{
   // A leads to B and then Solo. Loop1 and Loop2 point at each other and Self points at itself.
   // Missing names a key that is absent, and Number is neither a name nor an array.
   ValuePointer statistics = TextParse(R"({"Solo": [{"Type": "Int"}], "A": "B", "B": "Solo",
      "Loop1": "Loop2", "Loop2": "Loop1", "Self": "Self", "Missing": "Nowhere", "Number": 3})");
   // The alias chain ends at the Solo array itself, so the returned pointer equals the item in the
   // document.
   EXPECT_EQ(StatisticsLinesGet(statistics.get(), "A"), statistics->ItemGet("Solo"));
   EXPECT_EQ(StatisticsLinesGet(statistics.get(), "Solo"), statistics->ItemGet("Solo"));
   for (const char* name : {"Loop1", "Self", "Missing", "Number", "Unknown"})
   {
      EXPECT_EQ(StatisticsLinesGet(statistics.get(), name), nullptr) << name;
   }
}

TEST_F(ProfileMenuTest, ProfileAddRefusesEmptyGuestAndTakenNamesAndWritesNothing)
{
   ProfilesMake({"Ada", "Bob"}, "Ada");
   MenuOpen();
   // The file is read before the popup is used, so the end can show that no refused name saved
   // anything.
   const std::string before = SettingsOnDisk();
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.ProfileAdd");
   Settle();
   ASSERT_TRUE(Open(&profileAddPopup));
   EXPECT_EQ(GUIManager::focus, WidgetAt<Widget>("ProfileAdd.Panel.ProfileName"));
   const struct
   {
      const char* name;
      const char* explanation;
   } refused[] = {{"", "ProfileNameEmptyExplanation"},
                  {"<Guest>", "ProfileNameTakenExplanation"},
                  {"Bob", "ProfileNameTakenExplanation"}};
   // The empty name gets its own explanation, while both the guest's reserved name and an existing
   // name count as taken.
   for (const auto& c : refused)
   {
      NameType(c.name);
      Click("ProfileAdd.Panel.OK");
      Settle();
      EXPECT_TRUE(Open(&profileAddPopup)) << c.name;
      EXPECT_EQ(Explanation(), c.explanation) << c.name;
   }
   EXPECT_EQ(SettingsOnDisk(), before);
   EXPECT_EQ(ProfilesGet()->CountGet(), 2);
}

TEST_F(ProfileMenuTest, ANameDifferingInCaseIsAddedOnDiskAndSelectedWhileTheCurrentStays)
{
   ProfilesMake({"Ada", "Bob"}, "Bob");
   MenuOpen();
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.ProfileAdd");
   Settle();
   NameType("ada");
   // Enter in the name field confirms as OK does.
   TextEntryWidget* entry = WidgetAt<TextEntryWidget>("ProfileAdd.Panel.ProfileName");
   ASSERT_TRUE(entry->onEnterPress);
   // Calls the entry's Enter handler directly, with its user data, just as a key press would.
   entry->onEnterPress(entry, entry->onEnterPressUserData);
   Settle();
   EXPECT_FALSE(Open(&profileAddPopup));
   // Adding does not sign the new profile in; the signed-in profile stays Bob.
   EXPECT_STREQ(profileCurrentName, "Bob");
   // A folder number of zero or more means the new profile got a folder. Its Profile.json must
   // exist there.
   ASSERT_GE(ProfileFolderNumberGet("ada"), 0);
   EXPECT_TRUE(std::filesystem::is_regular_file(
       folder + "/Save/Profiles/" + std::to_string(ProfileFolderNumberGet("ada")) + "/Profile.json"));
   EXPECT_NE(SettingsOnDisk().find("\"ada\""), std::string::npos);
   // "ada" sorts after "Bob" because capitals come first. The new row is selected, and the
   // statistics profile list grows to three.
   EXPECT_EQ(Rows(), "Ada,Bob,ada");
   EXPECT_STREQ(profileMenu.SelectedProfileNameGet(), "ada");
   EXPECT_EQ(ListAt("ProfileList")->ItemCountGet(), 3);
}

TEST_F(ProfileMenuTest, AddingWhileSignedOutStaysSignedOut)
{
   // Ada exists but nobody is signed in. The add popup is opened directly, since no menu is needed
   // for it.
   ProfilesMake({"Ada"}, nullptr);
   PopupManager::Open(&profileAddPopup);
   Settle();
   NameType("Cy");
   Click("ProfileAdd.Panel.OK");
   Settle();
   // Adding Cy enters it into the store but leaves both the current profile and its name null.
   EXPECT_EQ(profileCurrent, nullptr);
   EXPECT_EQ(profileCurrentName, nullptr);
   EXPECT_NE(ProfileEntryGet("Cy"), nullptr);
}

TEST_F(ProfileMenuTest, TheProfileLimitHoldsUntilOneIsRemoved)
{
   // The guest and an unsorted Cy are given. The rows come out sorted without the guest, and three
   // profiles besides the guest reach ProfileCountMax, so ProfileAdd opens nothing.
   ProfilesMake({"<Guest>", "Cy", "Ada", "Bob"}, "Bob");
   MenuOpen();
   EXPECT_EQ(Rows(), "Ada,Bob,Cy") << "sorted, without the guest";
   EXPECT_STREQ(profileMenu.SelectedProfileNameGet(), "Bob");
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.ProfileAdd");
   Settle();
   EXPECT_FALSE(Open(&profileAddPopup)) << "three besides the guest is the limit";

   // Index 2 is Cy in the sorted rows. Its removal is confirmed with Yes on the question box.
   Table()->SelectionSetByIndex(2, true);
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.ProfileRemove");
   Settle();
   Click("MessageBoxYesNo.Panel.Yes");
   Settle();
   EXPECT_EQ(Rows(), "Ada,Bob");
   EXPECT_EQ(ProfileEntryGet("Cy"), nullptr);
   EXPECT_STREQ(profileCurrentName, "Bob");
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.ProfileAdd");
   Settle();
   EXPECT_TRUE(Open(&profileAddPopup));
}

TEST_F(ProfileMenuTest, WithoutASelectionTheRowButtonsAreDisabledAndDoNothing)
{
   ProfilesMake({"<Guest>", "Ada"}, "<Guest>");
   MenuOpen();
   EXPECT_EQ(Rows(), "Ada");
   // With only the guest signed in, no row is selected, so SignIn, Remove and FaceCreator must
   // refuse clicks.
   EXPECT_EQ(Table()->SelectionGet(), -1) << "the guest is never a row";
   for (const char* name : {"SignIn", "ProfileRemove", "FaceCreator"})
   {
      const std::string path = std::string("ProfileMenu.Panel.Submenus.SignIn.Main.") + name;
      EXPECT_FALSE(WidgetAt<Widget>(path.c_str())->EnabledCheck()) << name;
      Click(path.c_str());
   }
   Settle();
   // Only the menu itself is open: none of the three clicks opened a question or the face creator.
   EXPECT_EQ(PopupManager::popups.count, 1) << "no question, no face creator";
   EXPECT_STREQ(profileCurrentName, "<Guest>");
   // With a single language in the constants the Language button is hidden. Main sits at x 15 from
   // SignInMainPositionOffset.
   EXPECT_FALSE(WidgetAt<Widget>("ProfileMenu.Panel.Submenus.SignIn.Main.Language")->VisibleCheck());
   EXPECT_EQ(WidgetAt<Widget>("ProfileMenu.Panel.Submenus.SignIn.Main")->PositionGet().x, 15.0f);

   Table()->SelectionSetByIndex(0, true);
   EXPECT_TRUE(WidgetAt<Widget>("ProfileMenu.Panel.Submenus.SignIn.Main.SignIn")->EnabledCheck());
}

// The menu writes the version line and the list itself, so a language chosen while it is open
// (the first start's choice comes with it open) must reach them: the default profile that start
// made is listed under the new language's name.
TEST_F(ProfileMenuTest, ALanguageChangeReachesTheVersionLineAndTheNewDefaultProfile)
{
   // The default profile name that the second text file gives.
   const char* const igrok = "\u0418\u0433\u0440\u043e\u043a";
   for (const auto& [language, word, player] :
        {std::tuple<const char*, const char*, const char*>{"English", "Version", "Player"},
         {"Russian", "\u0412\u0435\u0440\u0441\u0438\u044f", igrok}})
   {
      // Writes a Text.json for each language, holding the word for Version and the default profile
      // name.
      std::filesystem::create_directories(folder + "/Text/" + language);
      std::ofstream(folder + "/Text/" + language + "/Text.json")
          << R"({"Version": ")" << word << R"(", "ProfileNameDefault": ")" << player << R"("})";
   }
   // The language index is global, so it is saved here and restored at the end, along with the
   // text manager's setup.
   const u32 savedLanguage = languageIndex;
   languageIndex = 0;
   textManager.LanguageSet(&languageIndex);
   textManager.FileNameAppend("Text");
   textManager.Init();
   textManager.OnLanguageChange();
   // The constants gain a version to display, a default profile name and a default language, so
   // the menu has a version line to write.
   ValuePointer built = TextParse(menuConsts);
   built->ItemStringSet("VersionDisplayed", "1.2");
   built->ItemStringSet("ProfileNameDefault", "Player");
   built->ItemStringSet("LanguageDefault", "English");
   ConstsSet(TextWrite(built.get()));
   MemoryDelete(settings);
   settings = TextParse("{}").release();
   // With empty settings, ProfileStoreInit makes the default profile, listed under the English
   // text as "Player".
   ProfileStoreInit();
   MenuOpen();
   LabelWidget* version = WidgetAt<LabelWidget>("ProfileMenu.Panel.Submenus.SignIn.Version");
   ASSERT_NE(version, nullptr);
   EXPECT_STREQ(version->TextGet(), "Version 1.2");
   EXPECT_EQ(Rows(), "Player");

   LanguageCurrentSet(5);
   // After the change both the version line and the default profile's name are rewritten in the
   // new language. The signed-in name follows too.
   EXPECT_EQ(std::string(version->TextGet()), std::string("\u0412\u0435\u0440\u0441\u0438\u044f 1.2"));
   EXPECT_EQ(Rows(), igrok);
   EXPECT_STREQ(profileCurrentName, igrok);

   textManager.Deinit();
   textManager.LanguageSet(nullptr);
   languageIndex = savedLanguage;
}

TEST_F(ProfileMenuTest, ClosingSignedOutSignsInTheGuest)
{
   // Ada exists but nobody is signed in, so Close has to sign in the guest.
   ProfilesMake({"Ada"}, nullptr);
   MenuOpen();
   Click("ProfileMenu.Panel.Close");
   Settle();
   EXPECT_FALSE(Open(&profileMenu));
   EXPECT_STREQ(profileCurrentName, "<Guest>");
}

TEST_F(ProfileMenuTest, SigningInAProfileThatNeverSawTheFaceCreatorOpensItOnceTheMenuHasGone)
{
   ProfilesMake({"Ada", "Bob"}, "Ada");
   // Ada is marked as having seen the face creator and Bob is not. Row 1 is Bob.
   ProfileEntryGet("Ada")->ItemBoolSet("FaceCreatorSeen", true);
   MenuOpen();
   Table()->SelectionSetByIndex(1, true);
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.SignIn");
   // Signing in takes effect at once, but the face creator only opens after the menu's close
   // completes in Settle.
   EXPECT_STREQ(profileCurrentName, "Bob");
   EXPECT_EQ(faces.opens, 0) << "not before the close completes";
   Settle();
   EXPECT_FALSE(Open(&profileMenu));
   EXPECT_EQ(faces.opens, 1);

   // Clears the face creator's popup so the menu can be opened afresh for the second sign-in.
   PopupManager::CloseAll();
   MenuOpen();
   Table()->SelectionSetByIndex(0, true);
   Click("ProfileMenu.Panel.Submenus.SignIn.Main.SignIn");
   Settle();
   EXPECT_STREQ(profileCurrentName, "Ada");
   EXPECT_EQ(faces.opens, 1) << "Ada has seen it";
}

TEST_F(ProfileMenuTest, DuringAGameOnlyTheStatisticsPageIsOfferedWithTheGamePreselected)
{
   ProfilesMake({"Ada"}, "Ada");
   // Two games of Playable and five in the general statistics. Only the general count should show.
   StatisticGameAdd(2, "GamesPlayed", "Playable", "Ada");
   StatisticGeneralAdd(5, "GamesPlayed", "Ada");
   Enter(&mainMenu);
   // With the game state pushed, the menu sees a game running and offers only the Statistics page,
   // with that game already chosen.
   GameStateManager::Push(&game);
   Settle();
   ASSERT_EQ(GameStateManager::current, &game);
   MenuOpen();
   EXPECT_FALSE(profileMenu.SubmenuAvailableCheck("SignIn"));
   StateContainerWidget* pages = WidgetAt<StateContainerWidget>("ProfileMenu.Panel.Submenus");
   EXPECT_STREQ(pages->StateNameGet(), "Statistics");
   EXPECT_STREQ(ListAt("GameList")->SelectionNameGet(), "Playable");
   // "Playable" is an alias of "General", whose line reads the general statistic.
   EXPECT_EQ(Values(), "5");
}

TEST_F(ProfileMenuTest, StatisticsShowTheChosenSolitaireThroughItsAliasAndWrapIntoASecondColumn)
{
   ProfilesMake({"Ada"}, "Ada");
   // 4 played and 3 won make 75.00%. The money won is -25 and the best time is 3725 seconds.
   StatisticGameAdd(4, "GamesPlayed", "KlondikeSolitaire", "Ada");
   StatisticGameAdd(3, "GamesWon", "KlondikeSolitaire", "Ada");
   StatisticGameSet(3725, "BestWinTimeSeconds", "KlondikeSolitaire", "Ada");
   StatisticGameAdd(-25, "MoneyWon", "KlondikeSolitaire", "Ada");
   MenuOpen();
   EXPECT_STREQ(ListAt("ProfileList")->SelectionNameGet(), "Ada");
   // The solitaire list shows only once Solitaire is chosen in the game list.
   EXPECT_FALSE(ListAt("SolitaireGameList")->visible) << "General is chosen first";
   ListAt("GameList")->SelectionSetByName("Solitaire", true);
   EXPECT_TRUE(ListAt("SolitaireGameList")->visible);
   ListAt("SolitaireGameList")->SelectionSetByName("KlondikeSolitaire", true);
   // KlondikeSolitaire is second in SolitaireGames, so its index is 1.
   EXPECT_EQ(profileMenu.solitaireGameIndex, 1);
   // The time is hidden until a best time is defined; the line without a type is skipped.
   EXPECT_EQ(Values(), "3 (75.00%),-,-$25");
   StatisticGameFlagSet("BestWinTimeSecondsDefined", "KlondikeSolitaire", "Ada");
   // The flag is set outside the menu, so the lines are rebuilt to show it.
   profileMenu.StatisticsRefresh();
   EXPECT_EQ(Values(), "3 (75.00%),1:02:05,-$25");
   // Lines of 40 with a gap of 10 in a container 100 high: the third goes to the second column.
   ContainerWidget* lines = WidgetAt<ContainerWidget>("ProfileMenu.Panel.Submenus.Statistics.Statistics");
   ASSERT_EQ(lines->ChildCountGet(), 3);
   // The second line starts at 40 plus the 10 gap. A third line at 100 would end at 140, past the
   // container's 100, so it starts a new column at y 0.
   EXPECT_EQ(lines->ChildGetAt(1)->PositionGet().y, 50.0f);
   EXPECT_EQ(lines->ChildGetAt(2)->PositionGet().x, 200.0f);
   EXPECT_EQ(lines->ChildGetAt(2)->PositionGet().y, 0.0f);
}

TEST_F(ProfileMenuTest, TheGuestsStatisticsPageStaysEmpty)
{
   // Under the guest, the profile list holds only Ada with nothing selected, so no statistic lines
   // are built.
   ProfilesMake({"Ada", "<Guest>"}, "<Guest>");
   MenuOpen();
   EXPECT_EQ(ListAt("ProfileList")->SelectionGet(), nullptr);
   EXPECT_EQ(ListAt("ProfileList")->ItemCountGet(), 1);
   EXPECT_EQ(Values(), "");
}

TEST_F(ProfileMenuTest, OpeningWithNoProfileAtAllAsksForOne)
{
   // With no profile at all, opening the menu brings up the add popup by itself.
   ProfilesMake({}, nullptr);
   MenuOpen();
   EXPECT_TRUE(Open(&profileAddPopup));
}
} // namespace
} // namespace MenuTest
