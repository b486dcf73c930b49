// Start-up from the settings and constants: Settings.json read or made afresh, the language and
// the first-run language choice, the window the screen is asked for, and the settings saved at
// exit, with and without a usable save-data folder.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/Application.h"
#include "app/ApplicationConsts.h"
#include "app/ApplicationSettings.h"
#include "app/Program.h"
#include "app/profile/DamagedFile.h"
#include "app/profile/ProfileStore.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "gui/state/FadeManager.h"
#include "platform/window/Screen.h"
#include "tests/app/AppTestSupport.h"
#include "tests/core/JSONTestSupport.h"
#include "tests/core/FileManagerFaulty.h"

namespace CorvaleTest
{
namespace
{
// Registers AppEnvironment with GoogleTest, which owns it from then on and sets it up before any
// test here runs; the pointer is kept only so that the call runs during static initialisation.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// A resource tree with the given BuildConsts, and a save-data folder rooted in a second folder.
class StartupFixture : public ::testing::Test
{
 protected:
   // Writes BuildConsts.json before ApplicationConstsLoad so that the load reads this test's
   // constants, then roots the save data in saveData and reads the settings from there. A null
   // settingsText writes no Settings.json, so the load takes the path of a first start.
   void Start(const std::string& buildConsts, const char* settingsText)
   {
      tree.Write("Scripts/BuildConsts.json", buildConsts);
      ApplicationConstsLoad();
      if (settingsText)
      {
         saveData.FileWrite("Corvale/CardGames/Settings.json", settingsText);
      }
      ASSERT_TRUE(
          FileManagerStdio::PersistenceFileManagerInit(saveData.path.c_str(), "Corvale", "CardGames"));
      ApplicationSettingsLoad();
   }
   // fileManagerPersistence is cleared because several tests point it at managers that live on
   // their own stack, and later tests must not reach those after they are gone.
   void TearDown() override
   {
      MemoryDelete(settings);
      settings = nullptr;
      ApplicationConstsFree();
      fileManagerPersistence = nullptr;
   }

   // The resource tree that Start writes Scripts/BuildConsts.json into before the constants are
   // loaded.
   ResourceTree tree;
   // The folder given to PersistenceFileManagerInit with "Corvale" and "CardGames"; the tests find
   // the saved files below Corvale/CardGames in it.
   TempFolder saveData;
};

// One row of the language table: the Settings.json text (null for none), the BuildConsts Languages
// array, the index set before init, and what init must leave, offer and fire.
struct LanguageCase
{
   const char* name;
   const char* settingsText;
   const char* languages;
   i32 languageBefore;
   i32 languageAfter;
   bool firstRun;
   bool eventFired;
};

// Counts the OnLanguageChange events that ApplicationLanguageInit triggers, so that each case can
// tell one change from none.
class ApplicationLanguage : public StartupFixture, public ::testing::WithParamInterface<LanguageCase>
{
 public:
   void OnLanguageChange() { ++changes; }
   i32 changes = 0;
};

// LanguageDefault is German in every case; only the settings and the list of languages vary.
TEST_P(ApplicationLanguage, ChoosesTheLanguageAndTheFirstRunChoice)
{
   const LanguageCase& testCase = GetParam();
   Start(std::string(R"({"LanguageDefault": "German", "Languages": )") + testCase.languages + "}",
         testCase.settingsText);
   // The handler is registered before init so that the event fired during init is counted.
   EventMethodRegister<ApplicationLanguage>(this, "OnLanguageChange", &ApplicationLanguage::OnLanguageChange);
   // Presetting the index is what lets the last case show that init fires nothing when the
   // language does not change.
   languageIndex = static_cast<u32>(testCase.languageBefore);
   ApplicationLanguageInit();
   // Unregistered before the fixture is destroyed, so that no later event reaches a destroyed
   // object.
   Event::OwnerUnregister(this);
   EXPECT_EQ(languageIndex, static_cast<u32>(testCase.languageAfter));
   EXPECT_EQ(languageChoiceFirstRun, testCase.firstRun);
   EXPECT_EQ(changes, testCase.eventFired ? 1 : 0);
}

// For example, the first case has no settings and two languages: the index goes from 0 to German's
// 4, the choice is offered because there is more than one language, and the event fires because
// the index changed. The last case starts at 4 and stays there, so nothing fires. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Languages, ApplicationLanguage,
    ::testing::Values(
        // English 0, French 1, German 4.
        LanguageCase{"NoSettingsTakesTheDefaultAndOffersTheChoice", nullptr, R"(["English", "German"])", 0, 4,
                     true, true},
        LanguageCase{"OneLanguageOffersNoChoice", nullptr, R"(["German"])", 0, 4, false, true},
        LanguageCase{"SettingsLanguageSuppressesTheChoice", R"({"Language": "French"})",
                     R"(["English", "French", "German"])", 0, 1, false, true},
        LanguageCase{"UnknownLanguageFallsBackToTheDefault", R"({"Language": "Klingon"})",
                     R"(["English", "German"])", 0, 4, true, true},
        LanguageCase{"SameLanguageFiresNothing", R"({"Language": "German"})", R"(["English", "German"])", 4,
                     4, false, false}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// Matching is case-sensitive: "english" is not found, and a null name gives -1 rather than a
// crash.
TEST(ApplicationLanguageIndex, NamesMapToTheTextFolders)
{
   EXPECT_EQ(LanguageIndexGet("English"), 0);
   EXPECT_EQ(LanguageIndexGet("Dutch"), 6);
   EXPECT_EQ(LanguageIndexGet("english"), -1);
   EXPECT_EQ(LanguageIndexGet(nullptr), -1);
}

// Nothing but the constants is set at first, so fullscreen and the prepared-area flag come from
// them and KeepAspectRatio false gives aspectMode 0. The size, the prepared area and the
// screenshot key are not in this BuildConsts, so they are the builder's own defaults. The settings
// written next must win over the constants.
TEST_F(StartupFixture, TheWindowComesFromTheSettingsBeforeTheConstantsDefaults)
{
   const char* buildConsts = R"({"WindowTitle": "Corvale Card Games", "FullscreenDefault": true,
      "KeepAspectRatio": false, "PreparedAreaWindowedEnabledDefault": 1})";
   Start(buildConsts, nullptr);
   ScreenSettings fromDefaults;
   ApplicationScreenSettingsBuild(&fromDefaults, nullptr);
   EXPECT_EQ(fromDefaults.fullscreen, 1);
   EXPECT_EQ(fromDefaults.aspectMode, 0);
   EXPECT_EQ(fromDefaults.preparedAreaWindowedEnabled, 1);
   EXPECT_STREQ(fromDefaults.title, "Corvale Card Games");
   EXPECT_EQ(fromDefaults.width, 960);
   EXPECT_EQ(fromDefaults.height, 720);
   const i32 preparedArea[4] = {-160, 0, 1280, 720};
   EXPECT_TRUE(std::equal(preparedArea, preparedArea + 4, fromDefaults.preparedArea));
   EXPECT_EQ(fromDefaults.screenshotKey, 120);

   settings->ItemBoolSet("Fullscreen", false);
   settings->ItemBoolSet("PreparedAreaWindowedEnabled", false);
   ScreenSettings fromSettings;
   ApplicationScreenSettingsBuild(&fromSettings, nullptr);
   EXPECT_EQ(fromSettings.fullscreen, 0);
   EXPECT_EQ(fromSettings.preparedAreaWindowedEnabled, 0);
}

// WindowTitle has the wrong type, so it is ignored and the title stays null; with
// FullscreenDefault and KeepAspectRatio missing, the defaults are fullscreen 0 and aspectMode 1.
TEST_F(StartupFixture, MissingKeysKeepTheScreenDefaults)
{
   Start(R"({"WindowTitle": 7})", nullptr);
   ScreenSettings built;
   ApplicationScreenSettingsBuild(&built, nullptr);
   EXPECT_EQ(built.fullscreen, 0);
   EXPECT_EQ(built.aspectMode, 1);
   EXPECT_EQ(built.title, nullptr);
}

// The window choices are taken from screen when the settings are saved, not from the settings:
// fullscreen is reset to 0 after the save, yet the file says true. The save also frees settings,
// as the null check shows.
TEST_F(StartupFixture, SettingsAreReadAndSavedWithTheWindowChoices)
{
   Start("{}", R"({"Language": "French", "Profile": "Ann"})");
   EXPECT_STREQ(settings->ItemGet("Profile")->StringValueGet(), "Ann");
   screen.fullscreen = 1;
   screen.preparedAreaWindowedEnabled = 0;
   ApplicationSettingsSave();
   screen.fullscreen = 0;
   EXPECT_EQ(settings, nullptr);
   const std::string saved = saveData.FileRead("Corvale/CardGames/Settings.json");
   EXPECT_NE(saved.find("\"Fullscreen\": true"), std::string::npos) << saved;
   EXPECT_NE(saved.find("\"PreparedAreaWindowedEnabled\": false"), std::string::npos) << saved;
   EXPECT_NE(saved.find("\"Profile\": \"Ann\""), std::string::npos) << saved;
}

// Three damaged texts go into one save folder in turn: a non-object, broken JSON and an empty
// file. Each is set aside under the next free name (.damaged, then -1, then -2), each start goes
// on with an empty object, and the copies made before keep their bytes.
TEST_F(StartupFixture, MalformedSettingsAreSetAsideAndStartAfresh)
{
   const char* texts[] = {"[1, 2]", "{ not json", ""};
   const char* copies[] = {"Settings.json.damaged", "Settings.json.damaged-1", "Settings.json.damaged-2"};
   for (i32 i = 0; i < 3; i++)
   {
      SCOPED_TRACE(texts[i]);
      LogCapture log;
      Start("{}", texts[i]);
      ASSERT_NE(settings, nullptr);
      EXPECT_EQ(settings->TypeGet(), JSONValue::TYPE_OBJECT);
      EXPECT_EQ(settings->CountGet(), 0);
      EXPECT_TRUE(log.Contains(std::string("\"Settings.json\" is damaged; it is kept as \"") + copies[i]))
          << log.text;
      for (i32 k = 0; k <= i; k++)
      {
         EXPECT_EQ(saveData.FileRead(std::string("Corvale/CardGames/") + copies[k]), texts[k]);
      }
   }
}

// The constants and the manager are set up by hand rather than through Start, because the faulty
// manager must replace the persistence manager between its init and the settings load.
TEST_F(StartupFixture, SettingsThatCannotBeSetAsideAreNeverWrittenOver)
{
   using namespace Corvale::TestSupport;
   tree.Write("Scripts/BuildConsts.json", R"({"ProfileNameDefault": "Player"})");
   ApplicationConstsLoad();
   saveData.FileWrite("Corvale/CardGames/Settings.json", "{\"Profiles\": [");
   ASSERT_TRUE(FileManagerStdio::PersistenceFileManagerInit(saveData.path.c_str(), "Corvale", "CardGames"));
   FileManagerFaulty faulty;
   faulty.BaseFolderSet(fileManagerPersistence->BaseFolderGet());
   fileManagerPersistence = &faulty;
   // Only the rename that would set the damaged file aside fails; writes are allowed again before
   // the profile is made and saved.
   faulty.failPoint = FAIL_RENAME;
   LogCapture log;
   ApplicationSettingsLoad();
   faulty.failPoint = FAIL_NONE;
   ProfileLoad("New");
   ApplicationSettingsSave();
   // The unreadable settings must stay byte for byte, even though the save that follows writes the
   // profile.
   EXPECT_EQ(saveData.FileRead("Corvale/CardGames/Settings.json"), "{\"Profiles\": [");
   EXPECT_TRUE(log.Contains("\"Settings.json\" is damaged and could not be set aside")) << log.text;
   // The profiles are still saved: their folders are not the damaged file's.
   EXPECT_NE(saveData.FileRead("Corvale/CardGames/Profiles/1/Profile.json"), "");
}

namespace
{
// Settings.json that no rename moves, as with a folder there made immutable.
class StartupSettingsImmovable : public FileManagerStdio
{
 public:
   // Fails only a rename whose source is Settings.json; the parameters come in the order new path,
   // then old path, and every other rename is passed on.
   bool FileRename(const char* newPath, const char* oldPath) override
   {
      return std::string(oldPath) != "Settings.json" && FileManagerStdio::FileRename(newPath, oldPath);
   }
};
} // namespace

// Starts that can neither read nor set aside Settings.json each say so and run on the default
// profile; between them they add one profile folder, not one each, and what the player changed in
// one such start is there in the next. The profiles already there keep every byte.
TEST_F(StartupFixture, StartsThatCanNotSetTheSettingsAsideShareOneDefaultProfileFolder)
{
   // Settings.json here is a folder holding a file, so it can be neither read as settings nor,
   // through the immovable manager, renamed aside. Profiles 0 and 1 exist but are not listed
   // anywhere.
   tree.Write("Scripts/BuildConsts.json", R"({"ProfileNameDefault": "Player"})");
   ApplicationConstsLoad();
   const std::string save = "Corvale/CardGames/";
   ASSERT_TRUE(saveData.FileWrite(save + "Settings.json/notes", "kept"));
   ASSERT_TRUE(saveData.FileWrite(save + "Profiles/0/Profile.json", R"({"GameSpeed": 20})"));
   ASSERT_TRUE(saveData.FileWrite(save + "Profiles/1/Profile.json", R"({"GameSpeed": 40})"));
   ASSERT_TRUE(FileManagerStdio::PersistenceFileManagerInit(saveData.path.c_str(), "Corvale", "CardGames"));
   StartupSettingsImmovable immovable;
   immovable.BaseFolderSet(fileManagerPersistence->BaseFolderGet());
   // Counts every entry directly under Profiles, whether file or folder.
   const auto foldersCount = [&]()
   {
      const auto names = std::filesystem::directory_iterator(saveData.Join(save + "Profiles"));
      return std::distance(std::filesystem::begin(names), std::filesystem::end(names));
   };
   // Each start reads back what the start before it saved: the first finds no GameSpeed (read as
   // 0), and then start 1 expects 60 and start 2 expects 61. The count stays 3, that is folders 0
   // and 1 plus a single shared folder.
   for (int start = 0; start < 3; start++)
   {
      SCOPED_TRACE("start " + std::to_string(start));
      fileManagerPersistence = &immovable;
      LogCapture log;
      ApplicationSettingsLoad();
      EXPECT_TRUE(log.Contains("\"Settings.json\" is damaged and could not be set aside")) << log.text;
      ASSERT_NE(profileCurrent, nullptr);
      EXPECT_STREQ(profileCurrentName, "Player");
      EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), start == 0 ? 0 : 60 + start - 1);
      profileCurrent->ItemNumberSet("GameSpeed", 60 + start);
      ApplicationSettingsSave();
      EXPECT_EQ(foldersCount(), 3);
   }
   // Cleared so that the tests run after this one start with the global flag unset.
   settingsSaveRefused = false;
   EXPECT_EQ(saveData.FileRead(save + "Settings.json/notes"), "kept");
   EXPECT_EQ(saveData.FileRead(save + "Profiles/0/Profile.json"), R"({"GameSpeed": 20})");
   EXPECT_EQ(saveData.FileRead(save + "Profiles/1/Profile.json"), R"({"GameSpeed": 40})");
}

namespace
{
// Every file under folder: its path below folder, and its bytes.
std::map<std::string, std::string> FilesRead(const std::string& folder)
{
   // Walks folder recursively, keeps only regular files, keys them by their path relative to
   // folder (such as "0/Profile.json") and reads them in binary mode. The filesystem iterator
   // throws if folder does not exist.
   std::map<std::string, std::string> files;
   for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
   {
      if (entry.is_regular_file())
      {
         const std::string path = std::filesystem::relative(entry.path(), folder).string();
         std::ifstream in(entry.path(), std::ios::binary);
         files[path].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
   }
   return files;
}

// "Name:n" of each entry of the Settings.json on the disk.
std::string EntriesRead()
{
   // Reads Settings.json back through the persistence manager. A missing file or a missing
   // Profiles list falls back to the null value, whose type check ends the loop at once, giving an
   // empty string; otherwise it gives a string such as "Ann:0 Bob:1", with "?" where a name is
   // null.
   JSONParser parser;
   JSONValue* written = parser.Load("Settings", fileManagerPersistence, HEAP_DEFAULT);
   std::string text;
   const JSONValue* profiles = written ? written->ItemGet("Profiles") : &JSONValue::nullValue;
   for (i32 i = 0; profiles->TypeGet() == JSONValue::TYPE_ARRAY && i < profiles->CountGet(); i++)
   {
      const JSONValue* entry = profiles->ElementGet(i);
      text += std::string(text.empty() ? "" : " ") + (entry->ItemGet("Name")->StringValueGet() ?: "?") + ":" +
              std::to_string(entry->ItemGet("FolderNumber")->IntValueGet());
   }
   MemoryDelete(written);
   return text;
}
} // namespace

// A three-profile save with one file damaged, through a start (whose log opens after the settings
// were read), a new profile and an exit: the damaged bytes are kept and no profile's folder is
// touched or taken over.
TEST_F(StartupFixture, ADamagedSettingsOrProfileFileCostsNoProfile)
{
   // Ann has her statistics here, and her profile lists a saved Klondike game in folder 0, so
   // every kind of profile data is at stake when a file is damaged.
   const std::string settingsText = R"({"Profile": "Ann", "Language": "French", "Profiles": [
      {"Name": "Ann", "FolderNumber": 0, "Statistics": {"General": {"GamesWon": 12}}},
      {"Name": "Bob", "FolderNumber": 1}, {"Name": "Cy", "FolderNumber": 2}]})";
   auto repeated = [](const std::string& piece, int times)
   {
      std::string text;
      for (int i = 0; i < times; i++)
      {
         text += piece;
      }
      return text;
   };
   const std::string annText = R"({"Song": "Waltz", "SavedGames": {"Klondike": [{"FolderNumber": 0}]}})";
   struct Case
   {
      std::string settings;
      std::string ann;
      const char* damaged;
      const char* entries;
   };
   // Nested far deeper than the writer could ever write back.
   const std::string deepObjects = repeated("{\"a\": ", 100000) + "1" + std::string(100000, '}');
   const std::string deepArrays = std::string(100000, '[') + std::string(100000, ']');
   std::string badName = settingsText;
   // Puts two bytes into Bob's name that make the whole file count as damaged, as the expected
   // entries show.
   badName.replace(badName.find("Bob"), 3, "B\xc0\x80ob");
   // A damaged Settings.json loses the list, so the default profile takes 3, the first folder
   // after the three on disk, and New takes 4. A damaged Profile.json keeps the list, and New
   // takes 3.
   const Case cases[] = {
       {settingsText.substr(0, settingsText.size() / 2), annText, "Settings.json", "Player:3 New:4"},
       {"[1,2]", annText, "Settings.json", "Player:3 New:4"},
       {settingsText, annText.substr(0, annText.size() / 2), "Profiles/0/Profile.json",
        "Ann:0 Bob:1 Cy:2 New:3"},
       {settingsText.substr(0, settingsText.size() - 1) + ", \"Deep\": " + deepObjects + "}", annText,
        "Settings.json", "Player:3 New:4"},
       {badName, annText, "Settings.json", "Player:3 New:4"},
       {settingsText, "{\"Song\": \"Waltz\", \"Deep\": " + deepArrays + "}", "Profiles/0/Profile.json",
        "Ann:0 Bob:1 Cy:2 New:3"},
       {settingsText, deepObjects, "Profiles/0/Profile.json", "Ann:0 Bob:1 Cy:2 New:3"},
       // A whole document, then more bytes than the program ever writes.
       {settingsText, annText + std::string(SAVE_DATA_FILE_SIZE_MAX, ' '), "Profiles/0/Profile.json",
        "Ann:0 Bob:1 Cy:2 New:3"},
   };
   tree.Write("Scripts/BuildConsts.json", R"({"ProfileNameDefault": "Player"})");
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.settings.substr(0, 200) + " / " + c.ann.substr(0, 200));
      TempFolder home;
      const std::string root = home.Join("Corvale/CardGames/");
      home.FileWrite("Corvale/CardGames/Settings.json", c.settings);
      home.FileWrite("Corvale/CardGames/Profiles/0/Profile.json", c.ann);
      home.FileWrite("Corvale/CardGames/Profiles/0/SavedGames/Klondike/0/SavedGame.json", R"({"Moves": 31})");
      home.FileWrite("Corvale/CardGames/Profiles/1/Profile.json", R"({"GameSpeed": 80})");
      home.FileWrite("Corvale/CardGames/Profiles/2/Profile.json", R"({"CardsMessy": true})");
      const std::map<std::string, std::string> before = FilesRead(root + "Profiles");
      const std::string damagedText = home.FileRead(std::string("Corvale/CardGames/") + c.damaged);

      ApplicationConstsLoad();
      ASSERT_TRUE(FileManagerStdio::PersistenceFileManagerInit(home.path.c_str(), "Corvale", "CardGames"));
      // Lines are held during the load, and the capture is only installed afterwards; the check
      // below requires that the held set-aside line still reaches it.
      LogHoldBegin();
      ApplicationSettingsLoad();
      LogCapture log;
      ProfileLoad("New");
      ApplicationSettingsSave();

      const std::string copy = std::string(c.damaged) + ".damaged";
      EXPECT_EQ(home.FileRead("Corvale/CardGames/" + copy), damagedText);
      EXPECT_TRUE(log.Contains("DamagedFileSetAside -- \"" + std::string(c.damaged) +
                               "\" is damaged; it is kept as \"" + copy + "\""))
          << log.text;
      // find equals rfind, so the set-aside line appears exactly once, even though both a start
      // and a save ran.
      EXPECT_EQ(log.text.find("DamagedFileSetAside"), log.text.rfind("DamagedFileSetAside")) << log.text;
      EXPECT_EQ(EntriesRead(), c.entries);
      const std::map<std::string, std::string> after = FilesRead(root + "Profiles");
      // Every profile file except the damaged one must still exist with the same bytes; "<gone>"
      // marks a file that was removed.
      for (const auto& [path, bytes] : before)
      {
         if ("Profiles/" + path != c.damaged)
         {
            EXPECT_EQ(after.count(path) ? after.at(path) : "<gone>", bytes) << path;
         }
      }
      // Cleared before home is removed at the end of the iteration.
      fileManagerPersistence = nullptr;
   }
}

// A hand-edited folder number ("-0" for Bob's 1) names Ann's folder. Whichever of the two is
// signed in at the start, Bob moves to a folder of his own and his changes land there; Ann's file
// and the one Bob left behind keep every byte.
TEST_F(StartupFixture, ProfilesNamingOneFolderEachGetTheirOwn)
{
   // "-0" parses to the same number as 0, so Bob's entry names Ann's folder. Bob is moved to 3,
   // the first free folder after 0 to 2, whether he or Ann is current at the start.
   tree.Write("Scripts/BuildConsts.json", R"({"ProfileNameDefault": "Player"})");
   for (const char* current : {"Bob", "Ann"})
   {
      SCOPED_TRACE(current);
      TempFolder home;
      home.FileWrite("Corvale/CardGames/Settings.json",
                     std::string("{\"Profile\": \"") + current + R"(", "Profiles": [
         {"Name": "Ann", "FolderNumber": 0}, {"Name": "Bob", "FolderNumber": -0},
         {"Name": "Cy", "FolderNumber": 2}]})");
      // Ann's file as the writer writes it, so that a save of hers changes no byte either.
      JSONTest::ValuePointer ann = JSONTest::TextParse(R"({"Song": "Waltz", "GameSpeed": 20})");
      const std::string annText = JSONTest::TextWrite(ann.get());
      home.FileWrite("Corvale/CardGames/Profiles/0/Profile.json", annText);
      home.FileWrite("Corvale/CardGames/Profiles/1/Profile.json", R"({"GameSpeed": 80})");
      home.FileWrite("Corvale/CardGames/Profiles/2/Profile.json", R"({"CardsMessy": true})");

      ApplicationConstsLoad();
      ASSERT_TRUE(FileManagerStdio::PersistenceFileManagerInit(home.path.c_str(), "Corvale", "CardGames"));
      LogCapture log;
      ApplicationSettingsLoad();
      ProfileLoad("Bob");
      ASSERT_NE(profileCurrent, nullptr);
      profileCurrent->ItemNumberSet("GameSpeed", 95);
      ApplicationSettingsSave();

      EXPECT_EQ(EntriesRead(), "Ann:0 Bob:3 Cy:2");
      EXPECT_EQ(home.FileRead("Corvale/CardGames/Profiles/0/Profile.json"), annText);
      EXPECT_EQ(home.FileRead("Corvale/CardGames/Profiles/1/Profile.json"), R"({"GameSpeed": 80})");
      EXPECT_EQ(home.FileRead("Corvale/CardGames/Profiles/2/Profile.json"), R"({"CardsMessy": true})");
      EXPECT_NE(home.FileRead("Corvale/CardGames/Profiles/3/Profile.json").find("95"), std::string::npos);
      // The whole log must be this one line, so the move is reported once and nothing else is
      // logged.
      EXPECT_EQ(log.text, "ProfileStoreInit -- \"Bob\" named the folder of \"Ann\", Profiles/0; it moves to "
                          "folder 3\n");
      fileManagerPersistence = nullptr;
   }
}

namespace
{
// Settings.json that no save replaces: the rename that would put a written one in its place fails.
class StartupSettingsUnwritable : public FileManagerStdio
{
 public:
   // Fails only a rename whose target is Settings.json, which is the step that would put a newly
   // written file in place of the old one.
   bool FileRename(const char* newPath, const char* oldPath) override
   {
      return std::string(newPath) != "Settings.json" && FileManagerStdio::FileRename(newPath, oldPath);
   }
};

// The names in a folder, sorted and joined by spaces.
std::string NamesRead(const std::string& folder)
{
   // For example, a folder holding 2, 0 and 1 gives "0 1 2".
   std::vector<std::string> names;
   for (const auto& entry : std::filesystem::directory_iterator(folder))
   {
      names.push_back(entry.path().filename().string());
   }
   std::sort(names.begin(), names.end());
   std::string text;
   for (const std::string& name : names)
   {
      text += (text.empty() ? "" : " ") + name;
   }
   return text;
}
} // namespace

// Starts that never wrote Settings.json (a folder there that no rename moves, or a file no save
// replaces) keep the default profile's play in one marked folder. Once the settings are mended, the
// next start lists that folder as the default profile, with that play, and makes no other folder;
// the mark goes, and the start after lists the folder from the settings alone. The profiles already
// there keep every byte.
TEST_F(StartupFixture, MendedSettingsListTheDefaultProfileOfTheStartsBefore)
{
   // Before the mend, the default profile goes into folder 2, the first free after the unlisted 0
   // and 1, and the UnlistedDefault file marks that folder. After it, the mended settings list
   // Player:2 and the mark is removed.
   tree.Write("Scripts/BuildConsts.json", R"({"ProfileNameDefault": "Player"})");
   struct Case
   {
      const char* name;
      bool settingsFolder;
      bool setAside;
   };
   const Case cases[] = {
       {"a folder at Settings.json, then removed", true, false},
       {"a folder at Settings.json, then set aside", true, true},
       {"a Settings.json never written, then written", false, false},
   };
   const std::string save = "Corvale/CardGames/";
   const std::string mark = save + "Profiles/2/UnlistedDefault";
   const std::string savedGame = save + "Profiles/2/SavedGames/Klondike/0/SavedGame.json";
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      TempFolder home;
      if (c.settingsFolder)
      {
         ASSERT_TRUE(home.FileWrite(save + "Settings.json/notes", "kept"));
      }
      ASSERT_TRUE(home.FileWrite(save + "Profiles/0/Profile.json", R"({"GameSpeed": 20})"));
      ASSERT_TRUE(home.FileWrite(save + "Profiles/1/Profile.json", R"({"GameSpeed": 40})"));
      ApplicationConstsLoad();
      ASSERT_TRUE(FileManagerStdio::PersistenceFileManagerInit(home.path.c_str(), "Corvale", "CardGames"));
      StartupSettingsImmovable immovable;
      StartupSettingsUnwritable unwritable;
      FileManagerStdio mended;
      // All three managers share one base folder, so they differ only in what they do on a rename.
      for (FileManagerStdio* manager :
           {static_cast<FileManagerStdio*>(&immovable), static_cast<FileManagerStdio*>(&unwritable), &mended})
      {
         manager->BaseFolderSet(fileManagerPersistence->BaseFolderGet());
      }
      for (int start = 0; start < 2; start++)
      {
         SCOPED_TRACE("start " + std::to_string(start) + " before the mend");
         // The cast gives both arms of the conditional one type.
         fileManagerPersistence = c.settingsFolder ? static_cast<FileManager*>(&immovable) : &unwritable;
         ApplicationSettingsLoad();
         ASSERT_NE(profileCurrent, nullptr);
         EXPECT_STREQ(profileCurrentName, "Player");
         EXPECT_EQ(ProfileFolderNumberGet("Player"), 2);
         profileCurrent->ItemNumberSet("GameSpeed", 60 + start);
         // Only the first start records a saved game, so the later starts must carry that entry
         // and its file across the mend.
         if (start == 0)
         {
            JSONValue* games = profileCurrent->ItemObjectSet("SavedGames")->ItemArraySet("Klondike");
            games->ElementAdd()->ObjectSet();
            games->ElementGet(0)->ItemNumberSet("FolderNumber", 0);
            ASSERT_TRUE(home.FileWrite(savedGame, R"({"Moves": 12})"));
         }
         ApplicationSettingsSave();
         EXPECT_EQ(NamesRead(home.Join(save + "Profiles")), "0 1 2");
         EXPECT_TRUE(std::filesystem::is_regular_file(home.Join(mark)));
      }
      // The set-aside case keeps the folder, so that the working rename of the mended manager
      // moves it to Settings.json.damaged.
      if (c.settingsFolder && !c.setAside)
      {
         std::filesystem::remove_all(home.Join(save + "Settings.json"));
      }
      for (int start = 0; start < 2; start++)
      {
         SCOPED_TRACE("start " + std::to_string(start) + " after the mend");
         fileManagerPersistence = &mended;
         LogCapture log;
         ApplicationSettingsLoad();
         ASSERT_NE(profileCurrent, nullptr);
         EXPECT_STREQ(profileCurrentName, "Player");
         EXPECT_EQ(EntriesRead(), "Player:2");
         // The first start after the mend finds 61, saved by the last start before it; the second
         // finds the 70 saved by the first.
         EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), start == 0 ? 61 : 70);
         EXPECT_EQ(profileCurrent->ItemGet("SavedGames")->ItemGet("Klondike")->CountGet(), 1);
         // symlink_status is used so that a dangling link left at the mark would still count as
         // present.
         EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home.Join(mark))));
         profileCurrent->ItemNumberSet("GameSpeed", 70);
         ApplicationSettingsSave();
         EXPECT_EQ(NamesRead(home.Join(save + "Profiles")), "0 1 2");
         EXPECT_EQ(home.FileRead(savedGame), R"({"Moves": 12})");
         // Only the set-aside case logs the move, and only on its first start after the mend.
         EXPECT_EQ(log.Contains("it is kept as \"Settings.json.damaged\""), c.setAside && start == 0)
             << log.text;
         EXPECT_FALSE(log.Contains("could not")) << log.text;
      }
      EXPECT_EQ(home.FileRead(save + "Profiles/0/Profile.json"), R"({"GameSpeed": 20})");
      EXPECT_EQ(home.FileRead(save + "Profiles/1/Profile.json"), R"({"GameSpeed": 40})");
      if (c.setAside)
      {
         EXPECT_EQ(home.FileRead(save + "Settings.json.damaged/notes"), "kept");
      }
      fileManagerPersistence = nullptr;
   }
   settingsSaveRefused = false;
}

// A file named Corvale stands where the developer folder would be made, so the init fails and
// leaves no persistence manager. The load still yields empty settings, the screen falls back to
// the constants, and the save writes nothing.
TEST(ApplicationSaveData, WithoutASaveDataFolderNothingIsReadOrWritten)
{
   // A file where the developer folder should be: the save-data folder can't be made.
   TempFolder saveData;
   saveData.FileWrite("Corvale", "in the way");
   ResourceTree tree;
   tree.Write("Scripts/BuildConsts.json", R"({"FullscreenDefault": true})");
   ApplicationConstsLoad();
   LogCapture log;
   EXPECT_FALSE(FileManagerStdio::PersistenceFileManagerInit(saveData.path.c_str(), "Corvale", "CardGames"));
   EXPECT_EQ(fileManagerPersistence, nullptr);
   ApplicationSettingsLoad();
   ASSERT_NE(settings, nullptr);
   EXPECT_EQ(settings->CountGet(), 0);
   ScreenSettings built;
   ApplicationScreenSettingsBuild(&built, nullptr);
   EXPECT_EQ(built.fullscreen, 1);
   ApplicationSettingsSave();
   EXPECT_EQ(settings, nullptr);
   EXPECT_EQ(saveData.FileRead("Corvale"), "in the way");
   ApplicationConstsFree();
}

// Stands in for the resource tree once the constants are read: the start is killed at the first
// look it takes there, while it still reads the save data.
class StartupKillingResources : public FileManagerStdio
{
 public:
   // SIGKILL ends the process at once, with no handlers and no buffer flushes, so only what was
   // already written to Log.txt survives.
   bool Exists(const char*) override
   {
      raise(SIGKILL);
      return false;
   }
};

// What is said about a damaged Settings.json is in Log.txt as soon as it is said: a start killed
// (or stalled) right after, here as it looks for the default profile's name, still leaves it.
TEST(ApplicationSaveData, LinesAboutDamagedSaveDataReachTheLogAtOnce)
{
   // The settings text breaks off inside Profiles, so the start must set the file aside and log
   // it.
   TempFolder home;
   home.FileWrite("Corvale/CardGames/Settings.json", "{\"Profiles\": ");
   ResourceTree tree;
   tree.Write("Scripts/BuildConsts.json", R"({"SaveDataDeveloperFolder": "Corvale", "SaveDataProjectFolder":
      "CardGames", "ProfileNameDefault": "Player", "LanguageDefault": "English"})");
   ApplicationConstsLoad();
   // The start runs in a forked child, so that killing it leaves this test process alive.
   const pid_t child = fork();
   ASSERT_GE(child, 0);
   if (child == 0)
   {
      // The child's save data is rooted in home, where the parent looks for Log.txt under
      // Corvale/CardGames.
      setenv("XDG_DATA_HOME", home.path.c_str(), 1);
      // Static, so that the manager outlives this block while the start uses it.
      static StartupKillingResources killer;
      fileManagerResource = &killer;
      // Any log file the child inherited is dropped, so the line can only reach Log.txt through
      // the start's own log.
      LogFileSet(nullptr);
      LogHoldBegin();
      ProgramSaveDataLoad();
      // _exit skips the exit handlers and destructors inherited from the test process; reaching it
      // would mean that the start never looked at the resources.
      _exit(0);
   }
   int status = 0;
   ASSERT_EQ(waitpid(child, &status, 0), child);
   // Must be the kill: an exit status would mean the line was never tested under a sudden death.
   EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
   EXPECT_NE(home.FileRead("Corvale/CardGames/Log.txt")
                 .find("DamagedFileSetAside -- \"Settings.json\" is damaged; it is kept as "
                       "\"Settings.json.damaged\""),
             std::string::npos)
       << home.FileRead("Corvale/CardGames/Log.txt");
   ApplicationConstsFree();
}

TEST(ApplicationFade, TheFirstFramesComeUpOutOfBlackAndTheFadeFollowsTheWindow)
{
   // The screen fields are saved here and restored at the end, so that later tests see them
   // unchanged.
   const u8 scissorDisabled = screen.scissorDisabled;
   const Box2F visibleArea = screen.visibleArea;
   screen.scissorDisabled = 1;
   screen.visibleArea = Box2F{0, 0, 960, 720};
   // A start colour other than black shows that the init replaces it.
   FadeManager::startColor = ColorRGBA8{9, 9, 9, 9};
   ApplicationFadeInit();
   EXPECT_TRUE(FadeManager::fading);
   EXPECT_EQ(FadeManager::duration, 500u);
   ColorRGBA8 color = FadeManager::ColorGet();
   EXPECT_EQ(color.r, 0);
   EXPECT_EQ(color.a, 255) << "the first frame is opaque black";
   // Halfway through the 500 ms the alpha is near 255 × 250 / 500 = 127.5, and at the end it is 0.
   FadeManager::Update(250);
   EXPECT_NEAR(FadeManager::ColorGet().a, 127, 1);
   FadeManager::Update(250);
   EXPECT_FALSE(FadeManager::fading);
   EXPECT_EQ(FadeManager::ColorGet().a, 0) << "the fade ends transparent, not black";
   EXPECT_EQ(FadeManager::bounds.width, 960.0f);

   screen.visibleArea = Box2F{-160, 0, 1280, 720};
   Event::Trigger("OnWindowChange", nullptr);
   EXPECT_EQ(FadeManager::bounds.width, 1280.0f);
   // After unregistering, a window change must leave the bounds at 1280.
   FadeManager::EventUnregister();
   screen.visibleArea = Box2F{0, 0, 960, 720};
   Event::Trigger("OnWindowChange", nullptr);
   EXPECT_EQ(FadeManager::bounds.width, 1280.0f) << "unregistered at shutdown";
   // Clears the fade state so that it does not carry over into later tests.
   FadeManager::Reset();
   screen.scissorDisabled = scissorDisabled;
   screen.visibleArea = visibleArea;
}
} // namespace
} // namespace CorvaleTest
