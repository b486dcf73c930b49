// The profile store over a temporary save-data folder: the first start, loads of existing and new
// names with their folder numbers, signing out, deletions of profiles and their saved games, and
// saves that fail at any step without costing either file.
#include "app/profile/ProfileStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/profile/DamagedFile.h"
#include "core/Log.h"
#include "tests/ChildRun.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/core/FileManagerFaulty.h"

using namespace ProfileTest;

namespace
{
class ProfileStore : public ProfileFixture
{
};

// The "Name" and "FolderNumber" of every entry, as "Name:n" ("Name:-" without a number).
std::string EntriesGet()
{
   std::string text;
   JSONValue* profiles = ProfilesGet();
   for (i32 i = 0; profiles && i < profiles->CountGet(); i++)
   {
      JSONValue* entry = profiles->ElementGet(i);
      const JSONValue* number = entry->ItemGet("FolderNumber");
      text += std::string(text.empty() ? "" : " ") + (entry->ItemGet("Name")->StringValueGet() ?: "?") + ":" +
              (number->TypeGet() == JSONValue::TYPE_NUMBER ? std::to_string(number->IntValueGet()) : "-");
   }
   return text;
}
} // namespace

TEST_F(ProfileStore, AFirstStartCreatesAndSignsInTheDefaultProfile)
{
   ProfileStoreInit();
   ASSERT_TRUE(profileCurrent);
   EXPECT_STREQ(profileCurrentName, "Player");
   EXPECT_EQ(TextWrite(profileCurrent), Canonical("{}"));
   EXPECT_EQ(Read("Settings.json"),
             Canonical(R"({"Profile": "Player", "Profiles": [{"FolderNumber": 0, "Name": "Player"}]})"));

   ProfileStoreDeinit();
   EXPECT_FALSE(profileCurrent);
   EXPECT_FALSE(profileCurrentName);
   EXPECT_EQ(Read("Profiles/0/Profile.json"), Canonical("{}"));
   EXPECT_TRUE(std::filesystem::is_directory(folder.Join("Profiles/0/SavedGames")));
}

TEST_F(ProfileStore, SignInFollowsTheSettingsThenTheDefault)
{
   struct Case
   {
      const char* settings;
      const char* consts;
      const char* signedIn;
   };
   const Case cases[] = {
       {R"({"Profile": "Ada", "Profiles": [{"Name": "Ada", "FolderNumber": 4}]})",
        R"({"ProfileNameDefault": "Player"})", "Ada"},
       {R"({"Profile": 7})", R"({"ProfileNameDefault": "Player"})", "Player"},
       {R"({"Profile": ""})", R"({"ProfileNameDefault": "Player"})", "Player"},
       {"{}", R"({"ProfileNameDefault": 3})", nullptr},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.settings);
      ConstsSet(c.consts);
      SettingsSet(c.settings);
      ProfileStoreInit();
      EXPECT_STREQ(profileCurrentName, c.signedIn);
      ProfileLoad(nullptr);
   }
}

// Read from the game's own texts: the settings' language, else the default language; the constant
// only where no texts are found.
TEST_F(ProfileStore, TheDefaultProfileIsNamedInTheStartingLanguage)
{
   FileManagerStdio resources;
   resources.BaseFolderSet(TestSupport::BuildDataFolderGet().c_str());
   FileManager* const savedResources = fileManagerResource;
   struct Case
   {
      const char* settings;
      const char* languageDefault;
      bool texts;
      const char* signedIn;
   };
   const Case cases[] = {
       {R"({"Language": "German"})", "English", true, "Spieler"},
       {R"({"Language": "Russian"})", "English", true, "\u0418\u0433\u0440\u043e\u043a"},
       {"{}", "French", true, "Joueur"},
       {R"({"Language": "Klingon"})", "Dutch", true, "Speler"},
       {R"({"Language": "German"})", "English", false, "Player"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.settings);
      ConstsSet(std::string(R"({"ProfileNameDefault": "Player", "LanguageDefault": ")") + c.languageDefault +
                "\"}");
      SettingsSet(c.settings);
      fileManagerResource = c.texts ? &resources : nullptr;
      ProfileStoreInit();
      EXPECT_STREQ(profileCurrentName, c.signedIn);
      ProfileLoad(nullptr);
   }
   fileManagerResource = savedResources;
}

// A first start makes the default profile before the player picks a language; the pick names it
// again, but never a profile the player chose or a name another profile bears.
TEST_F(ProfileStore, OnlyTheDefaultProfileThisStartMadeTakesTheChosenLanguagesName)
{
   FileManagerStdio resources;
   resources.BaseFolderSet(TestSupport::BuildDataFolderGet().c_str());
   FileManager* const savedResources = fileManagerResource;
   fileManagerResource = &resources;
   ConstsSet(R"({"ProfileNameDefault": "Player", "LanguageDefault": "English"})");
   const std::string spieler = "Spieler";
   const std::string igrok = "\u0418\u0433\u0440\u043e\u043a";
   struct Case
   {
      const char* what;
      const char* settings;
      // Signs in to another profile and back before the language changes.
      bool signInBetween;
      std::string afterGerman;
      std::string afterRussian;
      // The entries' names in order (folder numbers follow the folders earlier cases left).
      std::string names;
   };
   const Case cases[] = {
       {"a first start", "{}", false, spieler, igrok, igrok},
       {"a profile the settings name",
        R"({"Profile": "Ada", "Profiles": [{"Name": "Ada", "FolderNumber": 2}]})", false, "Ada", "Ada",
        "Ada"},
       {"the default once another was signed in", "{}", true, "Player", "Player", "Player Bo"},
       {"a name another profile bears", R"({"Profiles": [{"Name": "Spieler", "FolderNumber": 3}]})", false,
        "Player", igrok, "Spieler " + igrok},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      SettingsSet(c.settings);
      ProfileStoreInit();
      if (c.signInBetween)
      {
         ProfileLoad("Bo");
         ProfileLoad("Player");
      }
      ProfileDefaultRename("German");
      EXPECT_EQ(std::string(profileCurrentName ?: ""), c.afterGerman);
      ProfileDefaultRename("Russian");
      EXPECT_EQ(std::string(profileCurrentName ?: ""), c.afterRussian);
      std::string names;
      for (i32 i = 0; i < ProfilesGet()->CountGet(); i++)
      {
         names += std::string(names.empty() ? "" : " ") +
                  (ProfilesGet()->ElementGet(i)->ItemGet("Name")->StringValueGet() ?: "?");
      }
      EXPECT_EQ(names, c.names);
      EXPECT_EQ(std::string(settings->ItemGet("Profile")->StringValueGet() ?: ""), c.afterRussian);
      ProfileLoad(nullptr);
   }
   fileManagerResource = savedResources;
}

TEST_F(ProfileStore, LoadsFindOrAppendEntriesAndTakeTheLowestFreeFolderNumber)
{
   SettingsSet(R"({"Profiles": [{"Name": "A", "FolderNumber": 0}, "stray", {"Name": "B", "FolderNumber": 1},
      {"Name": "D", "FolderNumber": 3}, {"Name": "S", "FolderNumber": "1"}]})");
   ASSERT_TRUE(folder.FileWrite("Profiles/1/Profile.json", R"({"Song": "B's"})"));

   ProfileLoad("B");
   EXPECT_EQ(TextWrite(profileCurrent), Canonical(R"({"Song": "B's"})"));
   ProfileLoad("C");
   // A string number is no number: S gets a fresh one, and B's folder is not read for it.
   ProfileLoad("S");
   EXPECT_EQ(TextWrite(profileCurrent), Canonical("{}"));
   EXPECT_EQ(EntriesGet(), "A:0 ?:- B:1 D:3 S:4 C:2");

   ProfileDelete("A");
   ProfileLoad("E");
   EXPECT_EQ(EntriesGet(), "?:- B:1 D:3 S:4 C:2 E:0");
   EXPECT_STREQ(settings->ItemGet("Profile")->StringValueGet(), "E");

   // Switching saves the profile that was current.
   profileCurrent->ItemNumberSet("GameSpeed", 80);
   ProfileLoad("B");
   EXPECT_EQ(Read("Profiles/0/Profile.json"), Canonical(R"({"GameSpeed": 80})"));
   // A non-array "Profiles" is replaced by an empty one; the folders the list no longer knows
   // (0, 1, 2 and 4 by now) keep their numbers.
   SettingsSet(R"({"Profiles": {"Name": "B"}})");
   ProfileLoad("Z");
   EXPECT_EQ(EntriesGet(), "Z:3");
}

TEST_F(ProfileStore, AProfileCanBeReloadedByItsOwnName)
{
   ProfileLoad("Ada");
   profileCurrent->ItemNumberSet("GameSpeed", 70);
   ProfileLoad(profileCurrentName);
   EXPECT_STREQ(profileCurrentName, "Ada");
   EXPECT_EQ(TextWrite(profileCurrent), Canonical(R"({"GameSpeed": 70})"));
   EXPECT_EQ(EntriesGet(), "Ada:0");
}

TEST_F(ProfileStore, AnUnreadableProfileIsSetAsideStartsEmptyAndIsReplacedAtItsNextSave)
{
   ProfileLoad("Ada");
   ProfileLoad(nullptr);
   // Each damaged file gets the next free copy name; the earlier copies stay as they were.
   const char* copies[] = {"Profiles/0/Profile.json.damaged", "Profiles/0/Profile.json.damaged-1",
                           "Profiles/0/Profile.json.damaged-2"};
   const char* texts[] = {"[1, 2]", "{\"Song\": ", "\"text\""};
   for (i32 i = 0; i < 3; i++)
   {
      SCOPED_TRACE(texts[i]);
      ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", texts[i]));
      LogCapture log;
      ProfileLoad("Ada");
      EXPECT_EQ(TextWrite(profileCurrent), Canonical("{}"));
      EXPECT_TRUE(log.Contains(
          std::string("DamagedFileSetAside -- \"Profiles/0/Profile.json\" is damaged; it is kept as \"") +
          copies[i] + "\""))
          << log.text;
      profileCurrent->ItemBoolSet("CardsMessy", true);
      ProfileSave();
      EXPECT_EQ(Read("Profiles/0/Profile.json"), Canonical(R"({"CardsMessy": true})"));
      for (i32 k = 0; k <= i; k++)
      {
         EXPECT_EQ(Read(copies[k]), texts[k]);
      }
      ProfileLoad(nullptr);
   }
}

// The copy is on the disk before anything is written in the file's place; a file that can't be
// moved aside is never written over.
TEST_F(ProfileStore, ADamagedProfileIsSetAsideDurablyOrNotWrittenOver)
{
   using namespace Corvale::TestSupport;
   ProfileLoad("Ada");
   ProfileLoad(nullptr);
   FileManagerFaulty faulty;
   faulty.BaseFolderSet(folder.Base().c_str());
   fileManagerPersistence = &faulty;

   ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", "{\"Song\""));
   LogCapture log;
   ProfileLoad("Ada");
   ProfileSave();
   const std::vector<std::string>& steps = faulty.steps;
   const auto at = [&steps](const std::string& step) { return std::find(steps.begin(), steps.end(), step); };
   ASSERT_NE(at("folder sync 'Profiles/0'"), steps.end());
   EXPECT_LT(at("rename Profiles/0/Profile.json Profiles/0/Profile.json.damaged"),
             at("folder sync 'Profiles/0'"));
   EXPECT_LT(at("folder sync 'Profiles/0'"), at("open Profiles/0/Profile.json.tmp"));
   ProfileLoad(nullptr);

   for (FailPoint failPoint : {FAIL_RENAME, FAIL_FOLDER_SYNC})
   {
      SCOPED_TRACE(failPoint);
      ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", "{\"Song\""));
      faulty.failPoint = failPoint;
      ProfileLoad("Ada");
      faulty.failPoint = FAIL_NONE;
      EXPECT_EQ(TextWrite(profileCurrent), Canonical("{}"));
      profileCurrent->ItemBoolSet("CardsMessy", true);
      ProfileSave();
      ProfileLoad("Bob");
      EXPECT_EQ(
          Read(failPoint == FAIL_RENAME ? "Profiles/0/Profile.json" : "Profiles/0/Profile.json.damaged-1"),
          "{\"Song\"");
      EXPECT_FALSE(failPoint == FAIL_FOLDER_SYNC && Exists("Profiles/0/Profile.json"));
      ProfileLoad(nullptr);
   }
   EXPECT_TRUE(log.Contains(
       "DamagedFileSetAside -- \"Profiles/0/Profile.json\" is damaged and could not be set aside"))
       << log.text;
}

// A profile created afresh skips numbers whose folders exist, and makes its new folders durable.
TEST_F(ProfileStore, NewProfilesTakeNoExistingFolderAndSyncTheirParents)
{
   using namespace Corvale::TestSupport;
   ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", R"({"Song": "someone's"})"));
   ASSERT_TRUE(folder.FileWrite("Profiles/2/SavedGames/Klondike/0/SavedGame.json", "{}"));
   FileManagerFaulty faulty;
   faulty.BaseFolderSet(folder.Base().c_str());
   fileManagerPersistence = &faulty;

   ProfileStoreInit();
   ProfileLoad("Ada");
   ProfileLoad("Bob");
   EXPECT_EQ(EntriesGet(), "Player:1 Ada:3 Bob:4");
   EXPECT_EQ(Read("Profiles/0/Profile.json"), R"({"Song": "someone's"})");

   const std::vector<std::string>& steps = faulty.steps;
   const auto after = [&steps](const std::string& step)
   {
      const auto it = std::find(steps.begin(), steps.end(), step);
      return it == steps.end() || it + 1 == steps.end() ? std::string("<none>") : *(it + 1);
   };
   EXPECT_EQ(after("create Profiles/1"), "folder sync 'Profiles'");
   EXPECT_EQ(after("create Profiles/1/SavedGames"), "folder sync 'Profiles/1'");
   EXPECT_EQ(after("create Profiles/3"), "folder sync 'Profiles'");
}

TEST_F(ProfileStore, SigningOutRemovesTheProfileNameUnlessItIsNull)
{
   SettingsSet(R"({"Profile": "Ada"})");
   ProfileLoad("Ada");
   ProfileLoad("");
   EXPECT_FALSE(profileCurrent);
   EXPECT_EQ(Read("Settings.json"), Canonical(R"({"Profiles": [{"FolderNumber": 0, "Name": "Ada"}]})"));
   EXPECT_TRUE(Exists("Profiles/0/Profile.json")) << "the profile was saved before it went";

   SettingsSet(R"({"Profile": null})");
   ProfileLoad(nullptr);
   EXPECT_EQ(Read("Settings.json"), Canonical(R"({"Profile": null})"));
}

TEST_F(ProfileStore, MinigameSettingsAreMadeObjectsOnTheWay)
{
   EXPECT_FALSE(ProfileMinigameSettingsGet("Klondike")) << "no profile";
   ProfileLoad("Ada");
   EXPECT_FALSE(ProfileMinigameSettingsGet(nullptr));
   ProfileSet(R"({"MinigameSettings": {"Klondike": 3, "Spider": {"Suits": 2}}})");
   JSONValue* klondike = ProfileMinigameSettingsGet("Klondike");
   ASSERT_TRUE(klondike);
   klondike->ItemNumberSet("Draw", 3);
   EXPECT_EQ(ProfileMinigameSettingsGet("Spider")->ItemGet("Suits")->IntValueGet(), 2);
   EXPECT_EQ(TextWrite(profileCurrent),
             Canonical(R"({"MinigameSettings": {"Klondike": {"Draw": 3}, "Spider": {"Suits": 2}}})"));
   ProfileSet(R"({"MinigameSettings": []})");
   EXPECT_TRUE(ProfileMinigameSettingsGet("Spider"));
   EXPECT_EQ(TextWrite(profileCurrent), Canonical(R"({"MinigameSettings": {"Spider": {}}})"));
}

// Ada (folder 0) and Bea (folder 1), each with saved games listed in their files and files the
// list does not name.
class ProfileDeletion : public ProfileFixture
{
 protected:
   void SetUp() override
   {
      ProfileFixture::SetUp();
      SettingsSet(R"({"Profiles": [{"Name": "Ada", "FolderNumber": 0}, {"Name": "Bea", "FolderNumber": 1},
         {"Name": "Ada", "FolderNumber": 5}]})");
      const char* listed =
          R"({"SavedGames": {"Klondike": [{"FolderNumber": 0}, {"FolderNumber": 2}, {"FolderNumber": "3"}],
         "Spider": 5, "": [{"FolderNumber": 0}], ".": [{"FolderNumber": 0}], "..": [{"FolderNumber": 0}],
         "x/..": [{"FolderNumber": 0}]}})";
      for (const char* profile : {"Profiles/0", "Profiles/1"})
      {
         const std::string base = profile;
         ASSERT_TRUE(folder.FileWrite(base + "/Profile.json", listed));
         ASSERT_TRUE(folder.FileWrite(base + "/SavedGames/Klondike/0/SavedGame.json", "{}"));
         ASSERT_TRUE(folder.FileWrite(base + "/SavedGames/Klondike/2/SavedGame.json", "{}"));
         ASSERT_TRUE(folder.FileWrite(base + "/SavedGames/Spider/.keep", ""));
      }
      // What a hostile list would reach: the folders beside and above the profile's.
      ASSERT_TRUE(folder.FileWrite("Profiles/0/0/SavedGame.json", "{}"));
      ASSERT_TRUE(folder.FileWrite("Profiles/0/SavedGame.json", "{}"));
      ASSERT_TRUE(std::filesystem::create_directories(folder.Join("Profiles/0/SavedGames/x")));
      ASSERT_TRUE(folder.FileWrite("Profiles/1/Notes.txt", "mine"));
      ProfileLoad("Ada");
      profileCurrent->ItemNumberSet("GameSpeed", 99);
   }
};

TEST_F(ProfileDeletion, DeletingTheCurrentProfileDropsItUnsavedWithEveryFileItListed)
{
   ProfileDelete(profileCurrentName);
   EXPECT_FALSE(profileCurrent);
   EXPECT_FALSE(profileCurrentName);
   EXPECT_EQ(EntriesGet(), "Bea:1");
   EXPECT_EQ(Read("Settings.json"), Canonical(R"({"Profiles": [{"FolderNumber": 1, "Name": "Bea"}]})"));
   EXPECT_FALSE(Exists("Profiles/0/Profile.json"));
   EXPECT_FALSE(Exists("Profiles/0/SavedGames/Klondike"));
   // Only the listed games go; the unsafe names reached nothing outside SavedGames.
   EXPECT_TRUE(Exists("Profiles/0/SavedGames/Spider/.keep"));
   EXPECT_TRUE(Exists("Profiles/0/0/SavedGame.json"));
   EXPECT_TRUE(Exists("Profiles/0/SavedGame.json"));
   EXPECT_TRUE(Exists("Profiles/0/SavedGames/x"));
   // Bea is untouched.
   EXPECT_TRUE(Exists("Profiles/1/SavedGames/Klondike/2/SavedGame.json"));
}

TEST_F(ProfileDeletion, DeletingAnotherProfileKeepsTheCurrentOneAndUnlistedFiles)
{
   ProfileLoad("Cid");
   ProfileLoad("Ada");
   profileCurrent->ItemNumberSet("GameSpeed", 99);
   ProfileDelete("Bea");
   EXPECT_STREQ(profileCurrentName, "Ada");
   EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), 99);
   EXPECT_EQ(EntriesGet(), "Ada:0 Ada:5 Cid:2");
   EXPECT_FALSE(Exists("Profiles/1/Profile.json"));
   EXPECT_FALSE(Exists("Profiles/1/SavedGames/Klondike"));
   EXPECT_TRUE(Exists("Profiles/1/Notes.txt")) << "a folder with other files stays";
   EXPECT_TRUE(Exists("Profiles/1/SavedGames/Spider/.keep"));

   // Without listed saved games nor other files, the whole folder goes.
   ASSERT_TRUE(Exists("Profiles/2/Profile.json"));
   ProfileDelete("Cid");
   EXPECT_FALSE(Exists("Profiles/2"));
   ProfileDelete("");
   ProfileDelete(nullptr);
   EXPECT_EQ(EntriesGet(), "Ada:0 Ada:5");
}

// Every step of a save that can fail leaves Settings.json and Profile.json as they were, and no
// temporary file beside them.
TEST_F(ProfileStore, AFailedSaveCostsNeitherFile)
{
   using namespace Corvale::TestSupport;
   ProfileLoad("Ada");
   profileCurrent->ItemNumberSet("MusicVolume", 40);
   ProfileSave();
   const std::string settingsText = Read("Settings.json");
   const std::string profileText = Read("Profiles/0/Profile.json");
   ASSERT_FALSE(settingsText.empty());
   ASSERT_FALSE(profileText.empty());

   FileManagerFaulty faulty;
   faulty.BaseFolderSet(folder.Base().c_str());
   fileManagerPersistence = &faulty;
   for (FailPoint failPoint : {FAIL_OPEN, FAIL_WRITE, FAIL_FLUSH, FAIL_SYNC, FAIL_CLOSE, FAIL_RENAME})
   {
      SCOPED_TRACE(failPoint);
      faulty.failPoint = failPoint;
      faulty.writeLimit = 8;
      profileCurrent->ItemNumberSet("MusicVolume", 41 + failPoint);
      settings->ItemNumberSet("Noise", failPoint);
      LogCapture log;
      ProfileStoreDeinit();
      EXPECT_EQ(Read("Settings.json"), settingsText);
      EXPECT_EQ(Read("Profiles/0/Profile.json"), profileText);
      EXPECT_FALSE(Exists("Settings.json.tmp"));
      EXPECT_FALSE(Exists("Profiles/0/Profile.json.tmp"));
      // Reads never fail: the profile comes back as the disk has it.
      ProfileLoad("Ada");
      EXPECT_EQ(profileCurrent->ItemGet("MusicVolume")->IntValueGet(), 40);
   }
}

// A folder that refuses the files goes on being played in: each kind of file that could not be
// saved is told of once, in a box beside its line, and later saves try again quietly.
TEST_F(ProfileStore, SavesThatCanNotBeWrittenAreToldOnceForEachKind)
{
   static std::vector<std::string> shown;
   shown.clear();
   ProfileStoreInit();
   ASSERT_STREQ(profileCurrentName, "Player");
   ProfileSave();
   // Folders at the temporary names stop every write, even as root.
   for (const char* blocked : {"Settings.json.tmp/x", "Profiles/0/Profile.json.tmp/x"})
   {
      ASSERT_TRUE(folder.FileWrite(blocked, "x"));
   }
   LogCapture log;
   LogMessageBoxFunctionSet([](const char*, const char* text, bool) { shown.push_back(text); });
   for (int change = 0; change < 3; ++change)
   {
      profileCurrent->ItemNumberSet("MusicVolume", change);
      ProfileSave();
      SettingsSave();
   }
   LogMessageBoxFunctionSet(nullptr);
   const auto count = [&](const std::string& line)
   {
      size_t found = 0;
      for (size_t at = log.text.find(line); at != std::string::npos; at = log.text.find(line, at + 1))
      {
         found++;
      }
      return found;
   };
   EXPECT_EQ(count("ProfileSave -- the profile \"Player\" could not be saved in \"" + folder.Base() + "\""),
             1u)
       << log.text;
   EXPECT_EQ(count("SettingsSave -- the settings could not be saved in \"" + folder.Base() + "\""), 1u)
       << log.text;
   // One box for each kind: the run's first warning, when it was this failure's, stands for its kind.
   ASSERT_EQ(shown.size(), 2u);
   EXPECT_NE(shown[0].find("Profile"), std::string::npos) << shown[0];
   EXPECT_NE(shown[1].find("Settings"), std::string::npos) << shown[1];
}

// Entries sharing folders part at the start: the first of each number keeps its folder, each later
// one takes the lowest number no entry and no folder uses, in the order of the list.
TEST_F(ProfileStore, EntriesSharingAFolderPartInTheirOrder)
{
   ASSERT_TRUE(folder.FileWrite("Profiles/1/Profile.json", "{}"));
   SettingsSet(
       R"({"Profile": "A", "Profiles": [{"Name": "A", "FolderNumber": 0}, {"Name": "B", "FolderNumber": 2},
      {"Name": "C", "FolderNumber": -0}, {"Name": "D", "FolderNumber": 2.5}, {"Name": "E", "FolderNumber": -1},
      {"Name": "F", "FolderNumber": -1}, "stray", {"Name": "G", "FolderNumber": "0"},
      {"Name": "H", "FolderNumber": 0}, {"Name": "I", "FolderNumber": 123456789},
      {"Name": "J", "FolderNumber": 123456789}]})");
   LogCapture log;
   ProfileStoreInit();
   EXPECT_EQ(EntriesGet(), "A:0 B:2 C:3 D:4 E:-1 F:-1 ?:- G:- H:5 I:123456789 J:6");
   EXPECT_EQ(log.text,
             "ProfileStoreInit -- \"C\" named the folder of \"A\", Profiles/0; it moves to folder 3\n"
             "ProfileStoreInit -- \"D\" named the folder of \"B\", Profiles/2; it moves to folder 4\n"
             "ProfileStoreInit -- \"H\" named the folder of \"A\", Profiles/0; it moves to folder 5\n"
             "ProfileStoreInit -- \"J\" named the folder of \"I\", Profiles/123456789; it moves to "
             "folder 6\n");
}

// Twenty thousand entries on one folder, as a damaged or hostile Settings.json may hold: they part
// in about the time a normal start takes, and every one gets a folder of its own.
TEST_F(ProfileStore, TwentyThousandEntriesOnOneFolderPartAtOnce)
{
   constexpr int count = 20000;
   std::string text = R"({"Profile": "P0", "Profiles": [)";
   for (int i = 0; i < count; i++)
   {
      text += std::string(i ? ", " : "") + "{\"Name\": \"P" + std::to_string(i) + "\", \"FolderNumber\": 0}";
   }
   SettingsSet(text + "]}");
   const bool ended = TestSupport::ChildRunWithin(std::chrono::seconds(60),
                                                  []
                                                  {
                                                     // The lines go nowhere: twenty thousand of them.
                                                     LogFileSet(nullptr);
                                                     ProfileStoreInit();
                                                     return true;
                                                  });
   ASSERT_TRUE(ended) << "the start did not end within a minute";
   JSONValue* saved = TextParse(Read("Settings.json"));
   ASSERT_TRUE(saved);
   const JSONValue* profiles = saved->ItemGet("Profiles");
   ASSERT_EQ(profiles->CountGet(), count);
   for (int i = 0; i < count; i++)
   {
      ASSERT_EQ(profiles->ElementGet(i)->ItemGet("FolderNumber")->IntValueGet(), i) << i;
   }
   MemoryDelete(saved);
}

// A file where a profile's folder should be must not cost more than it has to: with the saved
// games' folder blocked Profile.json is still written; with the profile's own folder blocked it
// can't be. Either way one line says what could not be made, and one that the profile was not
// saved where it wasn't, however often the profile is saved.
TEST_F(ProfileStore, AFileInTheWayOfAFolderCostsOnlyWhatItBlocks)
{
   struct Case
   {
      const char* blocker;
      bool profileWritten;
      const char* line;
   };
   const Case cases[] = {
       {"Profiles/0/SavedGames", true,
        "ProfileFoldersCreate -- the folder \"Profiles/0/SavedGames\" could not be made\n"},
       {"Profiles/0", false, "ProfileFoldersCreate -- the folder \"Profiles/0\" could not be made\n"},
       {"Profiles", false, "ProfileFoldersCreate -- the folder \"Profiles\" could not be made\n"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.blocker);
      std::filesystem::remove_all(folder.Join("Profiles"));
      ASSERT_TRUE(folder.FileWrite(c.blocker, "a file in the way"));
      SettingsSet(R"({"Profile": "Ada", "Profiles": [{"Name": "Ada", "FolderNumber": 0}]})");
      LogCapture log;
      ProfileStoreInit();
      ASSERT_TRUE(profileCurrent);
      profileCurrent->ItemNumberSet("MusicVolume", 35);
      ProfileSave();
      ProfileSave();
      ProfileStoreDeinit();
      const std::string notSaved = "ProfileSave -- the profile \"Ada\" could not be saved in \"" +
                                   folder.Base() + "\"; play goes on, and each change is tried again\n";
      EXPECT_EQ(log.text, c.line + (c.profileWritten ? "" : notSaved));
      EXPECT_EQ(Exists("Profiles/0/Profile.json"), c.profileWritten);
      if (c.profileWritten)
      {
         EXPECT_EQ(Read("Profiles/0/Profile.json"), Canonical(R"({"MusicVolume": 35})"));
      }
      EXPECT_EQ(Read(c.blocker), "a file in the way");
      EXPECT_NE(Read("Settings.json").find("\"Ada\""), std::string::npos);
   }
}

namespace
{
// Reports the folders it is told of as one folder, as two names of one folder on a bind mount are.
class FoldersSharedManager : public FileManagerStdio
{
 public:
   bool FolderIdentityGet(const char* path, u64* device, u64* inode) override
   {
      const bool found = FileManagerStdio::FolderIdentityGet(path, device, inode);
      if (found && std::find(shared.begin(), shared.end(), path) != shared.end())
      {
         *device = 1;
         *inode = 1;
      }
      return found;
   }
   std::vector<std::string> shared;
};
} // namespace

// A profile's folder that is no folder of its own, a link (even one to nowhere) or another
// profile's folder under a second number, would have its saves land in another's file: the entry
// moves to a fresh folder, and the other file, and the link, keep every byte.
TEST_F(ProfileStore, AProfileWhoseFolderIsNotItsOwnMovesToAFreshOne)
{
   struct Case
   {
      const char* name;
      std::function<void(const std::string& base)> make;
      std::vector<std::string> shared;
      const char* line;
   };
   const Case cases[] = {
       {"a link to another profile's folder",
        [](const std::string& base) { ASSERT_EQ(symlink("0", (base + "Profiles/1").c_str()), 0); },
        {},
        "ProfileStoreInit -- the folder of \"Bob\", Profiles/1, is a link; it moves to folder 3\n"},
       {"a link to nowhere",
        [](const std::string& base) { ASSERT_EQ(symlink("gone", (base + "Profiles/1").c_str()), 0); },
        {},
        "ProfileStoreInit -- the folder of \"Bob\", Profiles/1, is a link; it moves to folder 3\n"},
       {"one folder under two numbers",
        [](const std::string& base) { std::filesystem::create_directories(base + "Profiles/1"); },
        {"Profiles/0", "Profiles/1"},
        "ProfileStoreInit -- the folder of \"Bob\", Profiles/1, is the folder of \"Ann\", Profiles/0; it "
        "moves to folder 3\n"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::filesystem::remove_all(folder.Join("Profiles"));
      ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", R"({"GameSpeed": 20})"));
      ASSERT_TRUE(folder.FileWrite("Profiles/2/Profile.json", R"({"GameSpeed": 40})"));
      c.make(folder.Base());
      FoldersSharedManager shared;
      shared.shared = c.shared;
      shared.BaseFolderSet(folder.Base().c_str());
      fileManagerPersistence = &shared;
      SettingsSet(R"({"Profile": "Bob", "Profiles": [{"Name": "Ann", "FolderNumber": 0},
         {"Name": "Bob", "FolderNumber": 1}, {"Name": "Cy", "FolderNumber": 2}]})");
      LogCapture log;
      ProfileStoreInit();
      ASSERT_STREQ(profileCurrentName, "Bob");
      EXPECT_EQ(TextWrite(profileCurrent), Canonical("{}")) << "Bob read another's file";
      profileCurrent->ItemNumberSet("GameSpeed", 80);
      ProfileStoreDeinit();
      fileManagerPersistence = &manager;
      EXPECT_EQ(log.text, c.line);
      EXPECT_EQ(Read("Profiles/0/Profile.json"), R"({"GameSpeed": 20})");
      EXPECT_EQ(Read("Profiles/2/Profile.json"), R"({"GameSpeed": 40})");
      EXPECT_EQ(Read("Profiles/3/Profile.json"), Canonical(R"({"GameSpeed": 80})"));
      EXPECT_EQ(std::filesystem::is_symlink(folder.Join("Profiles/1")), c.shared.empty());
      EXPECT_NE(Read("Settings.json").find("\"FolderNumber\": 3"), std::string::npos)
          << Read("Settings.json");
   }
}

// A link that takes the place of the current profile's folder during play is never written
// through; a link of the whole "Profiles" folder, to another disk say, is the player's and is.
TEST_F(ProfileStore, OnlyTheProfilesOwnFolderMustNotBeALink)
{
   ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", R"({"GameSpeed": 20})"));
   SettingsSet(R"({"Profile": "Bob", "Profiles": [{"Name": "Ann", "FolderNumber": 0},
      {"Name": "Bob", "FolderNumber": 1}]})");
   LogCapture log;
   ProfileStoreInit();
   ProfileSave();
   ASSERT_TRUE(std::filesystem::is_directory(folder.Join("Profiles/1")));
   std::filesystem::remove_all(folder.Join("Profiles/1"));
   ASSERT_EQ(symlink("0", folder.Join("Profiles/1").c_str()), 0);
   profileCurrent->ItemNumberSet("GameSpeed", 80);
   ProfileSave();
   ProfileSave();
   EXPECT_EQ(Read("Profiles/0/Profile.json"), R"({"GameSpeed": 20})");
   EXPECT_EQ(log.text, "ProfileFoldersCreate -- \"Profiles/1\" is a link, not a folder of the profile's own\n"
                       "ProfileSave -- the profile \"Bob\" could not be saved in \"" +
                           folder.Base() + "\"; play goes on, and each change is tried again\n");

   // The whole of "Profiles" elsewhere, reached through a link.
   TempFolder elsewhere{"profiles-elsewhere"};
   std::filesystem::remove(folder.Join("Profiles/1"));
   std::filesystem::rename(folder.Join("Profiles"), elsewhere.Join("Profiles"));
   ASSERT_EQ(symlink(elsewhere.Join("Profiles").c_str(), folder.Join("Profiles").c_str()), 0);
   ProfileSave();
   EXPECT_EQ(elsewhere.FileRead("Profiles/1/Profile.json"), Canonical(R"({"GameSpeed": 80})"));
   EXPECT_EQ(elsewhere.FileRead("Profiles/0/Profile.json"), R"({"GameSpeed": 20})");
   ProfileLoad("Bob");
   EXPECT_EQ(TextWrite(profileCurrent), Canonical(R"({"GameSpeed": 80})"));
}

// A profile deleted after its folder was replaced by a link deletes nothing through the link.
TEST_F(ProfileStore, DeletingAProfileWhoseFolderBecameALinkDeletesNothingThroughIt)
{
   const std::string ann = R"({"GameSpeed": 20, "SavedGames": {"Klondike": [{"FolderNumber": 0}]}})";
   ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", ann));
   ASSERT_TRUE(folder.FileWrite("Profiles/0/SavedGames/Klondike/0/SavedGame.json", "{}"));
   SettingsSet(R"({"Profile": "Bob", "Profiles": [{"Name": "Ann", "FolderNumber": 0},
      {"Name": "Bob", "FolderNumber": 1}]})");
   ProfileStoreInit();
   ProfileSave();
   std::filesystem::remove_all(folder.Join("Profiles/1"));
   ASSERT_EQ(symlink("0", folder.Join("Profiles/1").c_str()), 0);
   ProfileDelete("Bob");
   EXPECT_EQ(Read("Profiles/0/Profile.json"), ann);
   EXPECT_EQ(Read("Profiles/0/SavedGames/Klondike/0/SavedGame.json"), "{}");
   EXPECT_EQ(ProfileFolderNumberGet("Bob"), -1);
}

// A damaged file, or a folder in its place, is set aside under the first name at which nothing at
// all stands: a link to nowhere, or to a folder, holds its name as a file does.
TEST_F(ProfileStore, ASetAsideSkipsEveryNameSomethingStandsAt)
{
   struct Case
   {
      const char* name;
      bool folderInPlace;
      std::function<void(const std::string& held)> hold;
   };
   const Case cases[] = {
       {"a folder, a link to nowhere held", true,
        [](const std::string& held) { ASSERT_EQ(symlink("nowhere", held.c_str()), 0); }},
       {"a file, a link to nowhere held", false,
        [](const std::string& held) { ASSERT_EQ(symlink("nowhere", held.c_str()), 0); }},
       {"a folder, a link to a folder held", true,
        [](const std::string& held) { ASSERT_EQ(symlink("Profiles", held.c_str()), 0); }},
       {"a file, a pipe held", false,
        [](const std::string& held) { ASSERT_EQ(mkfifo(held.c_str(), 0600), 0); }},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::filesystem::remove_all(folder.Join("Settings.json"));
      std::filesystem::remove_all(folder.Join("Settings.json.damaged"));
      std::filesystem::remove_all(folder.Join("Settings.json.damaged-1"));
      ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", "{}"));
      ASSERT_TRUE(folder.FileWrite(c.folderInPlace ? "Settings.json/notes" : "Settings.json", "kept"));
      c.hold(folder.Join("Settings.json.damaged"));
      LogCapture log;
      EXPECT_TRUE(DamagedFileSetAside(&manager, "Settings.json"));
      EXPECT_EQ(log.text, "DamagedFileSetAside -- \"Settings.json\" is damaged; it is kept as "
                          "\"Settings.json.damaged-1\" and a new one is started\n");
      EXPECT_EQ(Read(c.folderInPlace ? "Settings.json.damaged-1/notes" : "Settings.json.damaged-1"), "kept");
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.Join("Settings.json"))));
      struct stat held;
      EXPECT_EQ(lstat(folder.Join("Settings.json.damaged").c_str(), &held), 0) << "the held name went";
   }
}

// A pipe named Profile.json (or Settings.json) is no file the program wrote: it is set aside like
// any damaged file, and never opened, so the start does not wait on it.
TEST_F(ProfileStore, APipeInPlaceOfAProfileIsSetAsideWithoutBeingOpened)
{
   ASSERT_TRUE(std::filesystem::create_directories(folder.Join("Profiles/0")));
   ASSERT_EQ(mkfifo(folder.Join("Profiles/0/Profile.json").c_str(), 0600), 0);
   ASSERT_EQ(mkfifo(folder.Join("Settings.json").c_str(), 0600), 0);
   SettingsSet(R"({"Profile": "Ada", "Profiles": [{"Name": "Ada", "FolderNumber": 0}]})");
   const bool ended = TestSupport::ChildRunWithin(
       std::chrono::seconds(60),
       []
       {
          LogCapture log;
          bool kept = false;
          JSONValue* read = SaveDataObjectLoad("Settings", HEAP_DEFAULT, &kept);
          ProfileStoreInit();
          profileCurrent->ItemNumberSet("MusicVolume", 35);
          ProfileStoreDeinit();
          return !read && !kept &&
                 log.Contains("SaveDataObjectLoad -- \"Settings.json\" is not a regular file\n") &&
                 log.Contains("SaveDataObjectLoad -- \"Profiles/0/Profile.json\" is not a regular file\n");
       });
   ASSERT_TRUE(ended) << "the pipe stalled the load, or was not reported";
   for (const char* name : {"Settings.json.damaged", "Profiles/0/Profile.json.damaged"})
   {
      struct stat status;
      ASSERT_EQ(stat(folder.Join(name).c_str(), &status), 0) << name;
      EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name;
   }
   EXPECT_EQ(Read("Profiles/0/Profile.json"), Canonical(R"({"MusicVolume": 35})"));
   EXPECT_NE(Read("Settings.json").find("\"Ada\""), std::string::npos);
}

// What the program writes it reads back: a compact Settings.json just under the limit is kept,
// saved and read again; one whose numbers would be written back longer than the limit allows is
// set aside at once, while it is still as the player left it.
TEST_F(ProfileStore, ALargeSettingsFileIsReadBackAfterItsOwnSave)
{
   // Long names keep the values few: the test is about the bytes.
   const std::string name(200, 'n');
   std::string compact = R"({"Profiles":[)";
   int entries = 0;
   for (int& i = entries; compact.size() < 15 * 1000 * 1000; i++)
   {
      compact += std::string(i ? "," : "") + "{\"Name\":\"" + name + std::to_string(i) +
                 "\",\"FolderNumber\":" + std::to_string(i) + "}";
   }
   compact += "]}";
   // Each "1e300" comes back as "1.0000000000000000525e+300".
   std::string numbers = R"({"Numbers":[1e300)";
   for (int i = 1; i < 640000; i++)
   {
      numbers += ",1e300";
   }
   numbers += "]}";
   struct Case
   {
      const char* what;
      const std::string& text;
      bool kept;
   };
   for (const Case& c : {Case{"15 MB compact", compact, true}, Case{"4 MB of short numbers", numbers, false}})
   {
      SCOPED_TRACE(c.what);
      std::filesystem::remove(folder.Join("Settings.json.damaged"));
      ASSERT_TRUE(folder.FileWrite("Settings.json", c.text));
      LogCapture log;
      bool keptInPlace = false;
      MemoryDelete(settings);
      settings = SaveDataObjectLoad("Settings", HEAP_DEFAULT, &keptInPlace);
      EXPECT_EQ(settings != nullptr, c.kept) << log.text;
      EXPECT_EQ(Exists("Settings.json.damaged"), !c.kept);
      if (!settings)
      {
         EXPECT_TRUE(log.Contains("SaveDataObjectLoad -- \"Settings.json\" would be written back in "))
             << log.text;
         settings = TextParse("{}");
         continue;
      }
      SettingsSave();
      EXPECT_LE(Read("Settings.json").size(), static_cast<size_t>(SAVE_DATA_FILE_SIZE_MAX));
      MemoryDelete(settings);
      settings = SaveDataObjectLoad("Settings", HEAP_DEFAULT, &keptInPlace);
      ASSERT_TRUE(settings) << log.text;
      EXPECT_EQ(settings->ItemGet("Profiles")->CountGet(), entries);
      EXPECT_FALSE(Exists("Settings.json.damaged"));
   }
}

namespace
{
// Every name under root, as "path: bytes" for a file, "path/" for a folder and "path -> target" for
// a link, without following links.
std::string TreeRead(const std::string& root)
{
   std::vector<std::string> lines;
   std::error_code error;
   for (auto it = std::filesystem::recursive_directory_iterator(root, error);
        it != std::filesystem::recursive_directory_iterator(); it.increment(error))
   {
      const std::string path = std::filesystem::relative(it->path(), root).string();
      if (it->is_symlink())
      {
         lines.push_back(path + " -> " + std::filesystem::read_symlink(it->path()).string());
      }
      else if (it->is_directory())
      {
         lines.push_back(path + "/");
      }
      else
      {
         std::FILE* stream = std::fopen(it->path().c_str(), "rb");
         std::string bytes;
         char buffer[256];
         for (size_t read = 0; stream && (read = std::fread(buffer, 1, sizeof(buffer), stream)) > 0;)
         {
            bytes.append(buffer, read);
         }
         if (stream)
         {
            std::fclose(stream);
         }
         lines.push_back(path + ": " + bytes);
      }
   }
   std::sort(lines.begin(), lines.end());
   std::string text;
   for (const std::string& line : lines)
   {
      text += line + "\n";
   }
   return text;
}
} // namespace

// Bob's saved games or the mark of an unlisted default profile reached through a link, at any depth
// below his folder or in place of the folder itself, into a folder elsewhere or into Ann's: deleting
// Bob takes the link away and leaves every byte it led to.
TEST_F(ProfileStore, DeletingAProfileDeletesNothingThroughALinkBelowItsFolder)
{
   const std::string listed = R"({"SavedGames": {"Klondike": [{"FolderNumber": 0}]}})";
   const char* levels[] = {"SavedGames", "SavedGames/Klondike", "SavedGames/Klondike/0", "UnlistedDefault",
                           ""};
   for (const bool intoAnn : {false, true})
   {
      for (const char* level : levels)
      {
         SCOPED_TRACE(std::string(intoAnn ? "into Ann's folder: " : "into a folder elsewhere: ") +
                      (level[0] ? level : "the profile's folder"));
         std::filesystem::remove_all(folder.Join("Profiles"));
         TempFolder elsewhere{"profile-elsewhere"};
         ASSERT_TRUE(folder.FileWrite("Profiles/0/Profile.json", listed));
         ASSERT_TRUE(folder.FileWrite("Profiles/0/SavedGames/Klondike/0/SavedGame.json", R"({"Moves": 31})"));
         ASSERT_TRUE(elsewhere.FileWrite("Profile.json", listed));
         ASSERT_TRUE(elsewhere.FileWrite("SavedGames/Klondike/0/SavedGame.json", R"({"Moves": 7})"));
         // A mark's name holding someone else's bytes: a mark left in Ann's listed folder, a file elsewhere.
         ASSERT_TRUE(folder.FileWrite("Profiles/0/UnlistedDefault", "Ann's"));
         ASSERT_TRUE(elsewhere.FileWrite("UnlistedDefault", "the player's own"));
         const std::string target = intoAnn ? folder.Join("Profiles/0") : elsewhere.path;
         const std::string link = level[0] ? std::string("Profiles/1/") + level : "Profiles/1";
         if (level[0])
         {
            ASSERT_TRUE(folder.FileWrite("Profiles/1/Profile.json", listed));
         }
         std::filesystem::create_directories(std::filesystem::path(folder.Join(link)).parent_path());
         ASSERT_EQ(symlink((level[0] ? target + "/" + level : target).c_str(), folder.Join(link).c_str()), 0);
         const std::string annBefore = TreeRead(folder.Join("Profiles/0"));
         const std::string elsewhereBefore = TreeRead(elsewhere.path);
         SettingsSet(
             R"({"Profiles": [{"Name": "Ann", "FolderNumber": 0}, {"Name": "Bob", "FolderNumber": 1}]})");

         ProfileDelete("Bob");
         EXPECT_EQ(TreeRead(folder.Join("Profiles/0")), annBefore);
         EXPECT_EQ(TreeRead(elsewhere.path), elsewhereBefore);
         EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.Join(link))))
             << "the link stays";
         EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.Join("Profiles/1"))));
         EXPECT_EQ(EntriesGet(), "Ann:0");
      }
   }
}

// A default profile made at a start takes up the lowest folder that holds the mark of an unlisted
// default profile (a file, not a link) and that no entry lists, with what the folder holds; once a
// written Settings.json lists it, its mark goes. A start that finds the default name listed, or
// signs in a listed profile, takes nothing up and leaves every mark. Leaving the profile taken up
// and coming back finds it as it was.
TEST_F(ProfileStore, ADefaultProfileMadeAtAStartTakesUpTheLowestMarkedUnlistedFolder)
{
   struct Case
   {
      const char* name;
      const char* settings;
      bool settingsRefused;
      bool markOfFolder1Linked;
      const char* current;
      const char* entries;
      i32 gameSpeed;
      const char* marks;
   };
   const Case cases[] = {
       {"no entries", "{}", false, false, "Player", "Player:1", 11, "2"},
       {"the lowest marked folder listed", R"({"Profiles": [{"Name": "Bob", "FolderNumber": 1}]})", false,
        false, "Player", "Bob:1 Player:2", 22, "1"},
       {"settings never written", "{}", true, false, "Player", "Player:1", 11, "1 2"},
       {"a link for a mark", "{}", false, true, "Player", "Player:2", 22, "1"},
       {"the default name listed", R"({"Profiles": [{"Name": "Player", "FolderNumber": 0}]})", false, false,
        "Player", "Player:0", 0, "1 2"},
       {"a listed profile signed in",
        R"({"Profile": "Ann", "Profiles": [{"Name": "Ann", "FolderNumber": 0}]})", false, false, "Ann",
        "Ann:0", 0, "1 2"},
   };
   const auto marks = [&]()
   {
      std::string text;
      for (const char* number : {"1", "2", "3"})
      {
         const std::string mark = folder.Join(std::string("Profiles/") + number + "/UnlistedDefault");
         if (std::filesystem::exists(std::filesystem::symlink_status(mark)))
         {
            text += (text.empty() ? "" : " ") + std::string(number);
         }
      }
      return text;
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::filesystem::remove_all(folder.Join("Profiles"));
      std::filesystem::remove(folder.Join("Settings.json"));
      ASSERT_TRUE(folder.FileWrite("Profiles/1/Profile.json", R"({"GameSpeed": 11})"));
      ASSERT_TRUE(folder.FileWrite("Profiles/2/Profile.json", R"({"GameSpeed": 22})"));
      ASSERT_TRUE(folder.FileWrite("Profiles/2/UnlistedDefault", ""));
      ASSERT_TRUE(folder.FileWrite("Profiles/3/Profile.json", R"({"GameSpeed": 33})"));
      if (c.markOfFolder1Linked)
      {
         ASSERT_EQ(symlink("../3/Profile.json", folder.Join("Profiles/1/UnlistedDefault").c_str()), 0);
      }
      else
      {
         ASSERT_TRUE(folder.FileWrite("Profiles/1/UnlistedDefault", ""));
      }
      SettingsSet(c.settings);
      settingsSaveRefused = c.settingsRefused;
      LogCapture log;
      ProfileStoreInit();
      EXPECT_STREQ(profileCurrentName, c.current);
      EXPECT_EQ(EntriesGet(), c.entries);
      ASSERT_TRUE(profileCurrent);
      EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), c.gameSpeed);
      EXPECT_EQ(marks(), c.marks);
      EXPECT_EQ(Exists("Settings.json"), !c.settingsRefused);
      EXPECT_EQ(Read("Profiles/3/Profile.json"), R"({"GameSpeed": 33})");
      EXPECT_FALSE(Exists("Profiles/4"));
      EXPECT_FALSE(log.Contains("could not")) << log.text;

      ProfileLoad("Guest");
      ProfileLoad(c.current);
      ASSERT_TRUE(profileCurrent);
      EXPECT_EQ(profileCurrent->ItemGet("GameSpeed")->IntValueGet(), c.gameSpeed);
      EXPECT_EQ(marks(), c.marks);
      ProfileLoad(nullptr);
      settingsSaveRefused = false;
   }
}

// "Profiles" kept elsewhere through a link the player made is the profiles' own: deleting Bob there
// takes his saved game, his file and his folder, and leaves Ann's and the link.
TEST_F(ProfileStore, DeletingAProfileReachesProfilesKeptElsewhereThroughALink)
{
   const std::string listed = R"({"SavedGames": {"Klondike": [{"FolderNumber": 0}]}})";
   TempFolder elsewhere{"profiles-kept-elsewhere"};
   for (const char* profile : {"Profiles/0", "Profiles/1"})
   {
      ASSERT_TRUE(elsewhere.FileWrite(std::string(profile) + "/Profile.json", listed));
      ASSERT_TRUE(elsewhere.FileWrite(std::string(profile) + "/SavedGames/Klondike/0/SavedGame.json", "{}"));
   }
   std::filesystem::remove_all(folder.Join("Profiles"));
   ASSERT_EQ(symlink(elsewhere.Join("Profiles").c_str(), folder.Join("Profiles").c_str()), 0);
   const std::string annBefore = TreeRead(elsewhere.Join("Profiles/0"));
   SettingsSet(R"({"Profiles": [{"Name": "Ann", "FolderNumber": 0}, {"Name": "Bob", "FolderNumber": 1}]})");

   ProfileDelete("Bob");
   EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(elsewhere.Join("Profiles/1"))));
   EXPECT_EQ(TreeRead(elsewhere.Join("Profiles/0")), annBefore);
   EXPECT_TRUE(std::filesystem::is_symlink(folder.Join("Profiles")));
   EXPECT_EQ(EntriesGet(), "Ann:0");
}

// New and moved profiles skip a folder number whose name a link to nowhere holds: every save of a
// profile given that number would fail.
TEST_F(ProfileStore, NewFolderNumbersSkipNamesHeldByALinkToNowhere)
{
   ASSERT_TRUE(std::filesystem::create_directories(folder.Join("Profiles")));
   ASSERT_EQ(symlink("gone", folder.Join("Profiles/0").c_str()), 0);
   ASSERT_EQ(symlink("gone", folder.Join("Profiles/1").c_str()), 0);
   // Ann's folder is a link: she moves to a fresh number, then Cy is added.
   SettingsSet(R"({"Profile": "Ann", "Profiles": [{"Name": "Ann", "FolderNumber": 1}]})");
   LogCapture log;
   ProfileStoreInit();
   ProfileLoad("Cy");
   ProfileLoad("Ann");
   EXPECT_EQ(EntriesGet(), "Ann:2 Cy:3");
   EXPECT_TRUE(Exists("Profiles/2/Profile.json"));
   EXPECT_TRUE(Exists("Profiles/3/Profile.json"));
   EXPECT_FALSE(log.Contains("could not be saved")) << log.text;
   EXPECT_TRUE(std::filesystem::is_symlink(folder.Join("Profiles/0")));
}
