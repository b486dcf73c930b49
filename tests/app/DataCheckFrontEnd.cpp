// The data check of the front end: the profile stores, the main, profile, settings and help menus
// find their constants, texts, widgets and documents, and every name the program's code reads exists.
#include "app/ProfileMenu.h"
#include "cardgame/TemplateInheritance.h"
#include "core/StringHelpers.h"
#include "tests/app/DataCheckSupport.h"
#include "tests/app/SourceReads.h"
#include "tests/gui/widgets/NameCharactersTestSupport.h"
#include "tests/TestSourceFolder.h"

namespace CorvaleTest
{
namespace
{
// Checks the built data tree against what the front end reads. Each test loads JSON documents from
// the build's data folder through FileManagerStdio and JSONParser, then checks the keys, types,
// text keys, widget paths and files there. EveryNameTheCodeReadsExists takes its names from a scan
// of the program's sources rather than from hand lists, and uses ObjectsCollect and PartOffCheck
// to search layers and to excuse keys of switched-off parts. Every parsed document is released
// with MemoryDelete, mostly through unique_ptr deleters, so an early ASSERT return frees it.
// Registering the AppEnvironment at static initialisation hands it to googletest, which owns it
// and sets it up before any test runs.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// The profile stores read these from the constants and the GUI; a missing one would fall back
// without a word.
TEST(DataCheck, TheProfileStoresFindTheirConstantsAndLayers)
{
   // The manager is rooted at the data folder, so every parser path below is relative to it and is
   // given without its ".json" extension.
   const std::string data = TestSupport::BuildDataFolderGet();
   FileManagerStdio manager;
   manager.BaseFolderSet(data.c_str());
   JSONParser parser;
   // A raw pointer, freed by hand further down; nothing between the assertion and that release can
   // return early.
   JSONValue* consts = parser.Load("Scripts/BuildConsts", &manager);
   ASSERT_TRUE(consts);
   // Pairs each key the profile stores read with the JSON type they expect, so a key holding the
   // wrong kind of value fails as surely as a missing one.
   const struct
   {
      const char* key;
      u32 type;
   } keys[] = {{"ProfileNameDefault", JSONValue::TYPE_STRING},
               {"MusicVolumeDefault", JSONValue::TYPE_NUMBER},
               {"SoundVolumeDefault", JSONValue::TYPE_NUMBER},
               {"SpeechVolumeDefault", JSONValue::TYPE_NUMBER},
               {"GameSpeedDefault", JSONValue::TYPE_NUMBER},
               {"CardsMessyDefault", JSONValue::TYPE_BOOL},
               {"Songs", JSONValue::TYPE_ARRAY},
               {"SongsUnlockable", JSONValue::TYPE_BOOL},
               {"SongsUnlocked", JSONValue::TYPE_ARRAY},
               {"ItemTypeUnlockMessages", JSONValue::TYPE_OBJECT},
               {"ItemNameTextKeyPrefixes", JSONValue::TYPE_OBJECT},
               {"Achievements", JSONValue::TYPE_OBJECT}};
   for (const auto& key : keys)
   {
      // Streaming key.key tags a failure with the key's name, since the loop gives no other clue
      // which entry broke.
      EXPECT_EQ(consts->ItemGet(key.key)->TypeGet(), key.type) << key.key;
   }
   // Each unlockable item type needs both an unlock message and a text key prefix, each as a
   // string entry of its object.
   for (const char* type : {"Song", "Background", "CardFrontStyle", "CardBackStyle"})
   {
      EXPECT_TRUE(consts->ItemGet("ItemTypeUnlockMessages")->ItemStringCheck(type)) << type;
      EXPECT_TRUE(consts->ItemGet("ItemNameTextKeyPrefixes")->ItemStringCheck(type)) << type;
   }
   // Released before the layer checks, which look only at files on disk and do not parse them.
   MemoryDelete(consts);
   for (const char* layer : {"MessageBoxOKUnlock", "MessageBoxOKUnlockNamed"})
   {
      // Only the existence of each layer's Widgets.json is checked here, not its contents.
      EXPECT_TRUE(std::filesystem::exists(data + "/Graphics/GUI/" + layer + "/Widgets.json")) << layer;
   }
}

// The menus and the menu bar read these constants, texts, widgets and previews; a missing one
// leaves a control without behaviour or a game without its picture.
TEST(DataCheck, TheMenusFindTheirConstantsTextsWidgetsAndPreviews)
{
   const std::string data = TestSupport::BuildDataFolderGet();
   FileManagerStdio manager;
   manager.BaseFolderSet(data.c_str());
   JSONParser parser;
   // The function-pointer deleter lets each document be freed on every return, including the early
   // returns of failed ASSERTs.
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> consts(parser.Load("Scripts/BuildConsts", &manager),
                                                           [](JSONValue* v) { MemoryDelete(v); });
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> texts(parser.Load("Text/English/Text", &manager),
                                                          [](JSONValue* v) { MemoryDelete(v); });
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> previews(
       parser.Load("Graphics/GUI/MainMenu/GamePreviews/Sprites", &manager),
       [](JSONValue* v) { MemoryDelete(v); });
   // One assertion covers all three documents, so its message does not tell which one failed to
   // load.
   ASSERT_TRUE(consts && texts && previews);
   EXPECT_STREQ(consts->ItemGet("RootMenu")->StringValueGet(), "MainMenu");
   EXPECT_TRUE(consts->ItemStringCheck("VersionDisplayed"));
   // The project has no web pages: both link containers stay hidden.
   for (const char* absent : {"MainURLButton1URL", "MainURLButton2URL", "UpdateURLWindows"})
   {
      // ItemFind serves as a presence test: these keys must be absent, not merely empty.
      EXPECT_FALSE(consts->ItemFind(absent)) << absent;
   }
   // Text keys are gathered from several places (fixed names, the title key, each game's key, each
   // solitaire) and checked against English together after the loops.
   std::vector<std::string> textKeys = {
       "Solitaire", "Guest", "Version", "ConfirmCloseProgram", "UpdateCheckConfirmation", "GameNotAvailable"};
   // The title's text key is indirect: the constant holds the name of the key, and that name is
   // what must exist in English.
   const char* titleKey = consts->ItemGet("SolitaireMenuTitleTextKey")->StringValueGet();
   ASSERT_TRUE(titleKey);
   textKeys.push_back(titleKey);

   const JSONValue* games = consts->ItemGet("MainMenuGames");
   ASSERT_EQ(games->TypeGet(), JSONValue::TYPE_ARRAY);
   // Exactly 23 main menu games. The help screen check expects the same 23, and the statistics
   // list expects 24, "General" plus one per main menu game, so a game added here needs all three
   // counts changed.
   EXPECT_EQ(games->CountGet(), 23);
   // Registration fills the table MinigameGetByName searches; the matching MinigamesUnregister
   // follows the solitaire loop.
   MinigamesRegister();
   for (i32 i = 0; i < games->CountGet(); i++)
   {
      const char* name = games->ElementGet(i)->ItemGet("Name")->StringValueGet();
      const char* textKey = games->ElementGet(i)->ItemGet("TextKey")->StringValueGet();
      ASSERT_TRUE(name && textKey) << "item " << i;
      // "Solitaire" is the one main menu name accepted without a registered game of that name.
      EXPECT_TRUE(std::strcmp(name, "Solitaire") == 0 || MinigameGetByName(name)) << name;
      textKeys.push_back(textKey);
      // The previews document maps a game name to a sprite path under Graphics without the
      // extension: a value "A/B" must be the file Graphics/A/B.png.
      const char* picture = previews->ItemGet(name)->StringValueGet();
      EXPECT_TRUE(picture && std::filesystem::is_regular_file(data + "/Graphics/" + picture + ".png"))
          << "no preview for " << name;
   }
   const JSONValue* solitaires = consts->ItemGet("SolitaireGames");
   ASSERT_EQ(solitaires->TypeGet(), JSONValue::TYPE_ARRAY);
   // Fifty solitaires, matching the Game1..Game50 and Favorite1..Favorite50 widgets required
   // below.
   EXPECT_EQ(solitaires->CountGet(), 50);
   for (i32 i = 0; i < solitaires->CountGet(); i++)
   {
      // Each solitaire entry is a plain string that serves both as a registered game name and as
      // its own English text key.
      const char* key = solitaires->ElementGet(i)->StringValueGet();
      ASSERT_TRUE(key) << "element " << i;
      EXPECT_TRUE(MinigameGetByName(key)) << key << " is not a registered game";
      textKeys.push_back(key);
   }
   MinigamesUnregister();
   for (const std::string& key : textKeys)
   {
      EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << "no English text \"" << key << "\"";
   }

   // Each path starts with its layer's name; the part after the first dot is the widget path
   // inside that layer.
   std::vector<std::string> paths = {"MainMenu.MenuPanel.Play",
                                     "MainMenu.MenuPanel.CurrentGameButton",
                                     "MainMenu.MenuPanel.FaceCreator",
                                     "MainMenu.MenuPanel.URLButton1Container.Button",
                                     "MainMenu.MenuPanel.URLButton2Container.Button",
                                     "MainMenu.MenuPanel.URLButton2Container.UpdateCheckIndicator",
                                     "MainMenu.MenuPanel.GameSelector",
                                     "MainMenu.MenuPanel.SelectedGameName",
                                     "MainMenu.MenuPanel.SelectedGamePreviewSprite",
                                     "MainMenu.MenuPanel.ProfileName",
                                     "MainMenu.MenuPanel.GameNotAvailable",
                                     "MainMenu.Exit",
                                     "MainMenu.Version",
                                     "MenuBar.Panel.Back",
                                     "MenuBar.Panel.Profile",
                                     "MenuBar.Panel.Settings",
                                     "MenuBar.Panel.Help",
                                     "SolitaireMenu.Panel.Title",
                                     "SolitaireMenu.Version"};
   // One language button per language the text manager knows, and the gap between them.
   for (u32 i = 0; TextManager::LanguageNameGet(i); i++)
   {
      // The loop runs until LanguageNameGet gives a null name, so every language the text manager
      // knows needs a button and an entry in "Languages".
      paths.push_back(std::string("Language.Panel.LanguageButtons.") + TextManager::LanguageNameGet(i));
      // ElementStringFind gives the entry's index, so a result below zero means the language is
      // missing from the constants' list.
      EXPECT_GE(consts->ItemGet("Languages")->ElementStringFind(TextManager::LanguageNameGet(i)), 0);
   }
   EXPECT_TRUE(consts->ItemNumberCheck("LanguageButtonSpacingY"));
   // Numbered from 1 to 50, one game button and one favourite toggle per solitaire.
   for (int n = 1; n <= 50; n++)
   {
      paths.push_back("SolitaireMenu.Games.Game" + std::to_string(n));
      paths.push_back("SolitaireMenu.Games.Favorite" + std::to_string(n));
   }
   // Layers are kept by name so each path's first segment picks its document.
   std::map<std::string, std::unique_ptr<JSONValue, void (*)(JSONValue*)>> layers;
   for (const char* layer : {"MainMenu", "MenuBar", "SolitaireMenu", "Language"})
   {
      layers.emplace(layer,
                     std::unique_ptr<JSONValue, void (*)(JSONValue*)>(
                         parser.Load((std::string("Graphics/GUI/") + layer + "/Widgets").c_str(), &manager),
                         [](JSONValue* v) { MemoryDelete(v); }));
      // An unloaded layer stops the test here, so the lookups further down never reach a null
      // document.
      ASSERT_TRUE(layers.at(layer)) << layer;
   }
   for (const std::string& path : paths)
   {
      // Splits at the first dot: "MenuBar.Panel.Back" looks for "Panel.Back" in the MenuBar layer.
      const size_t dot = path.find('.');
      EXPECT_TRUE(LayerWidgetFind(layers.at(path.substr(0, dot)).get(), path.substr(dot + 1))) << path;
   }
   // Over a game the menu bar must leave the game's own layers working.
   const JSONValue* disable = layers.at("MenuBar")->ItemFind("DisableLayersBelow");
   ASSERT_TRUE(disable);
   EXPECT_EQ(disable->TypeGet(), JSONValue::TYPE_BOOL);
   EXPECT_FALSE(disable->BoolValueGet());
}

// The profile menu and the profile add popup read these constants, texts and widgets; every game
// and solitaire must find its statistics lines, and a name may hold only what the fonts draw.
TEST(DataCheck, TheProfileMenuFindsItsConstantsTextsWidgetsAndStatistics)
{
   auto consts = BuiltDataLoad("Scripts/BuildConsts");
   auto texts = BuiltDataLoad("Text/English/Text");
   auto menu = BuiltDataLoad("Graphics/GUI/ProfileMenu/Widgets");
   auto add = BuiltDataLoad("Graphics/GUI/ProfileAdd/Widgets");
   ASSERT_TRUE(consts && texts && menu && add);
   EXPECT_EQ(consts->ItemGet("ProfileCountMax")->TypeGet(), JSONValue::TYPE_NUMBER);
   // Exactly eight profiles at most.
   EXPECT_EQ(consts->ItemGet("ProfileCountMax")->IntValueGet(), 8);
   // The offset must parse as a point, not just exist.
   EXPECT_TRUE(consts->ItemPoint2FCheck("SignInMainPositionOffset"));
   EXPECT_EQ(consts->ItemGet("SignInURLButtonsIncluded")->TypeGet(), JSONValue::TYPE_BOOL);
   EXPECT_FALSE(consts->ItemGet("SignInURLButtonsIncluded")->BoolValueGet());
   EXPECT_TRUE(consts->ItemNumberCheck("StatisticsWidgetSpacingY"));
   // StatisticsWidget is a widget specification inside the constants; each statistics line needs
   // both its Label and its Value children.
   const JSONValue* widget = consts->ItemGet("StatisticsWidget");
   EXPECT_TRUE(LayerWidgetFind(widget, "Label") && LayerWidgetFind(widget, "Value"));

   std::vector<std::string> textKeys = {"ProfileNameEmptyExplanation", "ProfileNameTakenExplanation",
                                        "ProfileRemoveConfirmation", "Version"};
   const JSONValue* games = consts->ItemGet("StatisticsScreenGames");
   const JSONValue* mainMenuGames = consts->ItemGet("MainMenuGames");
   // 24 entries: "General" first, then one per main menu game in the same order, so element i
   // pairs with MainMenuGames element i - 1.
   ASSERT_EQ(games->CountGet(), 24);
   EXPECT_STREQ(games->ElementGet(0)->StringValueGet(), "General");
   std::vector<std::string> names;
   for (i32 i = 0; i < games->CountGet(); i++)
   {
      const char* name = games->ElementGet(i)->StringValueGet();
      ASSERT_TRUE(name) << "element " << i;
      textKeys.push_back(name);
      if (i > 0)
      {
         // Pinochle keeps its statistics under its display name.
         const char* menuName = mainMenuGames->ElementGet(i - 1)->ItemGet("Name")->StringValueGet();
         // The one exception: a main menu name of "Pinochle4Players" must appear here as
         // "Pinochle"; every other name must match exactly.
         EXPECT_STREQ(name, menuName && std::strcmp(menuName, "Pinochle4Players") == 0 ? "Pinochle" : menuName)
             << "every game";
      }
      // The solitaire menu itself has no statistics lines of its own; its games are added one by
      // one from SolitaireGames just below.
      if (std::strcmp(name, "Solitaire") != 0)
      {
         names.push_back(name);
      }
   }
   const JSONValue* solitaires = consts->ItemGet("SolitaireGames");
   for (i32 i = 0; i < solitaires->CountGet(); i++)
   {
      names.push_back(solitaires->ElementGet(i)->StringValueGet());
   }
   const JSONValue* statistics = consts->ItemGet("Statistics");
   for (const std::string& name : names)
   {
      // Every game and every solitaire needs at least one statistics line.
      const JSONValue* lines = StatisticsLinesGet(statistics, name.c_str());
      EXPECT_TRUE(lines && lines->CountGet() > 0) << "no statistics lines for " << name;
      for (i32 i = 0; lines && i < lines->CountGet(); i++)
      {
         const char* type = lines->ElementGet(i)->ItemGet("Type")->StringValueGet();
         char text[STATISTICS_TEXT_SIZE];
         // Each line's Type is run through StatisticsValueFormat with sample arguments; a false
         // result means that type cannot be shown.
         EXPECT_TRUE(StatisticsValueFormat(text, sizeof(text), type, 1, false, 0)) << name << " line " << i;
         const char* key = lines->ElementGet(i)->ItemGet("TextKey")->StringValueGet();
         EXPECT_TRUE(key) << name << " line " << i;
         // A null key is stored as an empty string, since building a std::string from a null
         // pointer is undefined.
         textKeys.push_back(key ? key : "");
      }
   }
   for (const std::string& key : textKeys)
   {
      EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << "no English text \"" << key << "\"";
   }

   for (const char* path :
        {"Panel.Close", "Panel.SubmenuButtons.SignIn", "Panel.SubmenuButtons.Statistics",
         "Panel.Submenus.SignIn.Main", "Panel.Submenus.SignIn.Main.Profiles",
         "Panel.Submenus.SignIn.Main.SignIn", "Panel.Submenus.SignIn.Main.ProfileAdd",
         "Panel.Submenus.SignIn.Main.ProfileRemove", "Panel.Submenus.SignIn.Main.PlayAsGuest",
         "Panel.Submenus.SignIn.Main.Language", "Panel.Submenus.SignIn.Main.FaceCreator",
         "Panel.Submenus.SignIn.Version", "Panel.Submenus.SignIn.URLButton1Container.Button",
         "Panel.Submenus.SignIn.URLButton2Container.Button", "Panel.Submenus.Statistics.ProfileList",
         "Panel.Submenus.Statistics.GameList", "Panel.Submenus.Statistics.SolitaireGameList",
         "Panel.Submenus.Statistics.Statistics"})
   {
      EXPECT_TRUE(LayerWidgetFind(menu.get(), path)) << "ProfileMenu." << path;
   }
   for (const char* path : {"Panel.Explanation", "Panel.OK", "Panel.Cancel"})
   {
      EXPECT_TRUE(LayerWidgetFind(add.get(), path)) << "ProfileAdd." << path;
   }
   // The profile name entry must be a TextEntry of at most 24 characters, with no flag allowing
   // every character.
   const JSONValue* entry = LayerWidgetFind(add.get(), "Panel.ProfileName");
   ASSERT_TRUE(entry);
   EXPECT_STREQ(entry->ItemGet("Type")->StringValueGet(), "TextEntry");
   EXPECT_EQ(entry->ItemGet("TextLengthMax")->IntValueGet(), 24);
   EXPECT_FALSE(entry->ItemFind("AllCharactersAllowed"));
   // Its allowed characters must equal, character for character, the set the shared test support
   // gives as drawable by the fonts.
   EXPECT_EQ(std::string(entry->ItemGet("CharactersAllowed")->StringValueGet()),
             name_characters_test_support::NameCharactersGet());
}

// The settings menu reads these constants, texts, widgets and pictures; a missing one leaves a
// setting not offered, a choice without a name or a background without its thumbnail.
TEST(DataCheck, TheSettingsMenuFindsItsConstantsTextsWidgetsAndThumbnails)
{
   const std::string data = TestSupport::BuildDataFolderGet();
   auto consts = BuiltDataLoad("Scripts/BuildConsts");
   auto graphics = BuiltDataLoad("Graphics/GraphicsConsts");
   auto texts = BuiltDataLoad("Text/English/Text");
   auto menu = BuiltDataLoad("Graphics/GUI/SettingsMenu/Widgets");
   auto sprites = BuiltDataLoad("Graphics/GUI/SettingsMenu/Sprites");
   ASSERT_TRUE(consts && graphics && texts && menu && sprites);

   const char* testSound = consts->ItemGet("SoundVolumeTestSound")->StringValueGet();
   ASSERT_TRUE(testSound);
   // The test sound is named relative to the data folder without its extension, so a value "S/T"
   // must be the file S/T.wav.
   EXPECT_TRUE(std::filesystem::exists(data + "/" + testSound + ".wav")) << testSound;
   // The game settings menu builds its controls from these three templates, so each must be an
   // object.
   const JSONValue* templates = consts->ItemGet("MinigameSettingsWidgets");
   for (const char* name : {"Checkbox", "Heading", "RadioButton"})
   {
      EXPECT_EQ(templates->ItemGet(name)->TypeGet(), JSONValue::TYPE_OBJECT) << name;
   }
   EXPECT_TRUE(consts->ItemNumberCheck("MinigameSettingsWidgetSpacingY"));
   EXPECT_TRUE(consts->ItemNumberCheck("MinigameSettingsRadioButtonSpacingY"));
   EXPECT_TRUE(graphics->ItemStringCheck("CardSizeDefault"));

   // A shown name for every choice the tables may list.
   std::vector<std::string> textKeys = {"SettingsConfirmGameRestart", "BackgroundRandom"};
   // Each row turns a list's entries into text keys by prefix: a background named Forest in
   // MinigameBackgrounds needs the English key "BackgroundForest".
   const struct
   {
      const JSONValue* document;
      const char* list;
      const char* prefix;
   } lists[] = {{consts.get(), "Songs", "Song"},
                {consts.get(), "MinigameBackgrounds", "Background"},
                {graphics.get(), "CardFrontStyles", "CardFrontStyle"},
                {graphics.get(), "CardBackStyles", "CardBackStyle"}};
   for (const auto& list : lists)
   {
      const JSONValue* names = list.document->ItemGet(list.list);
      // An empty list stops the test, since it would leave the settings menu with nothing to
      // offer.
      ASSERT_GT(names->CountGet(), 0) << list.list;
      for (i32 i = 0; i < names->CountGet(); i++)
      {
         const char* name = names->ElementGet(i)->StringValueGet();
         ASSERT_TRUE(name) << list.list << " " << i;
         textKeys.push_back(std::string(list.prefix) + name);
      }
   }
   for (const std::string& key : textKeys)
   {
      EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << "no English text \"" << key << "\"";
   }
   // One thumbnail per background, named as the background.
   const JSONValue* backgrounds = consts->ItemGet("MinigameBackgrounds");
   for (i32 i = 0; i < backgrounds->CountGet(); i++)
   {
      // Thumbnails are keyed by the background's own name in the settings menu's sprites.
      EXPECT_TRUE(sprites->ItemFind(backgrounds->ElementGet(i)->StringValueGet()))
          << "no thumbnail for " << backgrounds->ElementGet(i)->StringValueGet();
   }

   // Each widget the settings menu uses, with the Type it must have, since the code handles each
   // kind differently.
   const struct
   {
      const char* path;
      const char* type;
   } widgets[] = {{"Panel.Close", "PressButton"},
                  {"Panel.SubmenuButtons.Environment", "RadioButton"},
                  {"Panel.SubmenuButtons.Backgrounds", "RadioButton"},
                  {"Panel.SubmenuButtons.Cards", "RadioButton"},
                  {"Panel.SubmenuButtons.Game", "RadioButton"},
                  {"Panel.Submenus.Environment.Play", "PressButton"},
                  {"Panel.Submenus.Environment.Fullscreen", "RadioButton"},
                  {"Panel.Submenus.Environment.WideWindow", "RadioButton"},
                  {"Panel.Submenus.Environment.NarrowWindow", "RadioButton"},
                  {"Panel.Submenus.Environment.CardsOrganized", "RadioButton"},
                  {"Panel.Submenus.Environment.CardsNatural", "RadioButton"},
                  {"Panel.Submenus.Environment.GameSpeed", "Slider"},
                  {"Panel.Submenus.Environment.MusicVolume", "Slider"},
                  {"Panel.Submenus.Environment.SoundVolume", "Slider"},
                  {"Panel.Submenus.Environment.SpeechVolume", "Slider"},
                  {"Panel.Submenus.Environment.Songs", "Table"},
                  {"Panel.Submenus.Backgrounds.Play", "PressButton"},
                  {"Panel.Submenus.Backgrounds.Apply", "PressButton"},
                  {"Panel.Submenus.Backgrounds.Backgrounds", "Table"},
                  {"Panel.Submenus.Backgrounds.Thumbnail", "Sprite"},
                  {"Panel.Submenus.Cards.Play", "PressButton"},
                  {"Panel.Submenus.Cards.Apply", "PressButton"},
                  {"Panel.Submenus.Cards.CardFrontStyles", "Table"},
                  {"Panel.Submenus.Cards.CardBackStyles", "Table"},
                  {"Panel.Submenus.Cards.CardFrontPreview", "Sprite"},
                  {"Panel.Submenus.Cards.CardBackPreview", "Sprite"},
                  {"Panel.Submenus.Game.Play", "PressButton"},
                  {"Panel.Submenus.Game.Apply", "PressButton"},
                  {"Panel.Submenus.Game.Settings", "Container"}};
   for (const auto& widget : widgets)
   {
      const JSONValue* found = LayerWidgetFind(menu.get(), widget.path);
      ASSERT_TRUE(found) << "SettingsMenu." << widget.path;
      EXPECT_STREQ(found->ItemGet("Type")->StringValueGet(), widget.type) << widget.path;
      if (std::strcmp(widget.type, "Slider") == 0)
      {
         // Every slider runs from 0 to 100.
         EXPECT_EQ(found->ItemGet("Minimum")->IntValueGet(), 0) << widget.path;
         EXPECT_EQ(found->ItemGet("Maximum")->IntValueGet(), 100) << widget.path;
      }
      if (std::strcmp(widget.type, "Table") == 0)
      {
         // The shown name and the choice's own name.
         EXPECT_EQ(found->ItemGet("RowTemplate")->ItemGet("Cells")->ItemGet("Children")->CountGet(), 2)
             << widget.path;
      }
   }
}

// A parsed document of the built data tree by its path without ".json"; null when it does not load.
typedef std::unique_ptr<JSONValue, void (*)(JSONValue*)> DocumentPointer;

// Every object in value, value itself first.
void ObjectsCollect(const JSONValue* value, std::vector<const JSONValue*>* objects)
{
   // Walks depth first: an object is added before its children, an array is walked but not added,
   // and any other value is skipped. The pointers lead into the document, so they stay valid only
   // as long as it lives.
   if (value->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      objects->push_back(value);
      for (JSONValue::Iterator it = value->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         ObjectsCollect(it.node->value, objects);
      }
   }
   else if (value->TypeGet() == JSONValue::TYPE_ARRAY)
   {
      for (i32 i = 0; i < value->CountGet(); i++)
      {
         ObjectsCollect(value->ElementGet(i), objects);
      }
   }
}

// Whether a part that key belongs to is switched off in document: "<Part>Included" is false there,
// and key is another of the part's keys ("<Part>", "<Part>Position"...), which then goes unread.
bool PartOffCheck(const JSONValue* document, const std::string& key)
{
   // Worked example: with "FaceCreatorIncluded" false, the key "FaceCreatorPosition" is excused,
   // since the name's length 19 puts the suffix at 11 and both share the 11 leading characters
   // "FaceCreator". The Included flag's own key is never excused.
   for (JSONValue::Iterator it = document->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      const std::string name = it.node->key;
      const JSONValue* value = it.node->value;
      // The index where a trailing "Included" (8 characters) would start; names shorter than that
      // get npos and are never taken as a flag.
      const size_t suffix = name.size() >= 8 ? name.size() - 8 : std::string::npos;
      // A part counts as off when its flag is false as a bool or zero as a number; any other type
      // leaves it on.
      const bool off = value->TypeGet() == JSONValue::TYPE_BOOL     ? !value->BoolValueGet()
                       : value->TypeGet() == JSONValue::TYPE_NUMBER ? value->FloatValueGet() == 0.0f
                                                                    : false;
      if (off && suffix != std::string::npos && name.compare(suffix, 8, "Included") == 0 && key != name &&
          key.compare(0, suffix, name, 0, suffix) == 0)
      {
         return true;
      }
   }
   return false;
}

// The names the program's code reads, found in its sources rather than listed by hand: every
// global constants key, text key and widget exists, and each game finds the constants keys and
// options that its own classes and their bases read. A missing one disables a feature silently.
TEST(DataCheck, EveryNameTheCodeReadsExists)
{
   // The source root comes from the build as a macro, so the scan reads the checked-out sources
   // the data was built from.
   const std::string source = CORVALE_SOURCE_DIR;
   // Only these top folders are scanned; its reads and its token lists per file feed every check
   // below.
   const SourceReads::Scanner scanner(source,
                                      {"app", "cardgame", "games", "gui", "tutorial", "core", "platform"});
   const std::string data = TestSupport::BuildDataFolderGet();
   FileManagerStdio manager;
   manager.BaseFolderSet(data.c_str());
   const auto load = [&manager](const std::string& name)
   {
      JSONParser parser;
      return DocumentPointer(parser.Load(name.c_str(), &manager), [](JSONValue* v) { MemoryDelete(v); });
   };
   // Indexed by the read's kind, then by name, each name holding the set of files that read it;
   // the array holds the kinds up to KIND_COUNTED_TEXT.
   std::map<std::string, std::set<std::string>> readsByKind[SourceReads::KIND_COUNTED_TEXT + 1];
   for (const SourceReads::Read& read : scanner.reads)
   {
      readsByKind[read.kind][read.name].insert(read.file);
   }
   // Each set is filled by an insert, so it is never empty, and being sorted, it names the
   // alphabetically first reader in failure messages.
   const auto where = [](const std::set<std::string>& files) { return *files.begin(); };
   // A scan that found nothing would pass whatever the data holds: names read in each way, directly
   // or through helpers, that a broken scan would lose.
   const std::pair<SourceReads::Kind, const char*> expected[] = {
       {SourceReads::KIND_GLOBAL, "FaceCreatorIncluded"},
       {SourceReads::KIND_GLOBAL, "FaceCreatorRandomAccessoryProbability"},
       {SourceReads::KIND_GLOBAL, "FaceCreatorRandomEyePositionDeviation"},
       {SourceReads::KIND_GLOBAL, "PortraitBlinkInvervalMax"},
       {SourceReads::KIND_GLOBAL, "SplashScreenImages"},
       {SourceReads::KIND_WIDGET, "randomButton"},
       {SourceReads::KIND_WIDGET, "saveButton"},
       {SourceReads::KIND_WIDGET, "PartOptionSelectionSprite"},
       {SourceReads::KIND_WIDGET, "Panel.Delete"},
       {SourceReads::KIND_WIDGET, "Panel.Update"},
       {SourceReads::KIND_WIDGET, "MainMenu.MenuPanel.ProfilePortrait"},
       {SourceReads::KIND_COUNTED_TEXT, "TraditionalSolitaireHours"},
       {SourceReads::KIND_COUNTED_TEXT, "OpponentMugginsClaim"},
       {SourceReads::KIND_GAME, "ResetButtonIncluded"},
       {SourceReads::KIND_SETTING, "FirstTrickLeader"}};
   for (const auto& [kind, name] : expected)
   {
      EXPECT_TRUE(readsByKind[kind].count(name)) << "the scan of the sources misses \"" << name << "\"";
   }

   // Global constants: the three files the start-up merges.
   std::vector<DocumentPointer> globals;
   for (const char* name : {"Scripts/BuildConsts", "Scripts/DialogConsts", "Graphics/GraphicsConsts"})
   {
      globals.push_back(load(name));
      ASSERT_TRUE(globals.back()) << name;
   }
   // Keys the data leaves out on purpose; the code has a meaning for their absence.
   const std::map<std::string, std::string> absentByDesign = {
       {"MainURLButton1URL", "the project has no web pages"},
       {"MainURLButton2URL", "the project has no web pages"},
       {"UpdateURLWindows", "the project has no web pages"},
       {"HelpScreenSubmenus", "without it the help screen offers every page"},
       {"CardPileTemplates", "the piles' shared settings live in the games' constants templates"},
       {"ChipPileTemplates", "the chip piles' shared settings live in the games' constants templates"},
       {"SongDefault", "a profile without a song of its own hears the playlist's random songs"}};
   for (const auto& [key, files] : readsByKind[SourceReads::KIND_GLOBAL])
   {
      bool found = false;
      for (const DocumentPointer& document : globals)
      {
         // Once found, the flag stays true; otherwise a key counts as present when it is in any of
         // the three files or belongs to a part switched off there.
         found = found || document->ItemFind(key.c_str()) || PartOffCheck(document.get(), key);
      }
      EXPECT_TRUE(found || absentByDesign.count(key))
          << where(files) << " reads the constants key \"" << key << "\", which no constants file holds";
   }
   for (const auto& [key, reason] : absentByDesign)
   {
      EXPECT_TRUE(readsByKind[SourceReads::KIND_GLOBAL].count(key))
          << key << " is no longer read (" << reason << ")";
   }

   // Text keys, in the English files the text manager reads.
   std::vector<DocumentPointer> texts;
   // These text documents are not asserted; one that fails to load is skipped in the lookups
   // below.
   for (const char* name : {"Text/English/Text", "Text/English/DialogText", "Text/English/TextNew"})
   {
      texts.push_back(load(name));
   }
   // The toolkit's own names (gui/, core/, platform/) come with the data that uses them.
   const auto programFile = [](const std::string& file)
   { return file.rfind("gui/", 0) != 0 && file.rfind("core/", 0) != 0 && file.rfind("platform/", 0) != 0; };
   for (const auto& [key, files] : readsByKind[SourceReads::KIND_TEXT])
   {
      // A text key read only by toolkit files is skipped; one also read by a program file is
      // checked.
      if (std::none_of(files.begin(), files.end(), programFile))
      {
         continue;
      }
      bool found = false;
      for (const DocumentPointer& document : texts)
      {
         found = found || (document && document->ItemStringCheck(key.c_str()));
      }
      EXPECT_TRUE(found) << where(files) << " reads the text key \"" << key << "\", which English lacks";
   }
   // A text printed with a count has its forms, one for each count its language tells apart.
   for (const auto& [key, files] : readsByKind[SourceReads::KIND_COUNTED_TEXT])
   {
      bool found = false;
      for (const DocumentPointer& document : texts)
      {
         // A counted text must be an array, one form per count the language distinguishes, not a
         // single string.
         found = found || (document && document->ItemGet(key.c_str())->TypeGet() == JSONValue::TYPE_ARRAY);
      }
      EXPECT_TRUE(found) << where(files) << " prints the text key \"" << key
                         << "\" with a count, which English lacks or gives no forms";
   }

   // Widgets: a path that starts with a layer's name is found below that layer; any other name
   // below a layer of the file (one it names, or the one named as the file) or below a widget
   // specification of the constants; a name the code gives a widget it makes is also fine.
   std::map<std::string, DocumentPointer> layers;
   // Every folder under Graphics/GUI with a Widgets.json is a layer, keyed by the folder's name; a
   // layer that fails to load stays in the map as null and is skipped below.
   for (const auto& entry : std::filesystem::directory_iterator(data + "/Graphics/GUI"))
   {
      const std::string name = entry.path().filename().string();
      if (std::filesystem::exists(entry.path() / "Widgets.json"))
      {
         layers.emplace(name, load("Graphics/GUI/" + name + "/Widgets"));
      }
   }
   std::vector<DocumentPointer> specifications;
   for (const auto& entry : std::filesystem::recursive_directory_iterator(data + "/Scripts"))
   {
      if (entry.path().extension() == ".json")
      {
         // Turns data/Scripts/Minigames/X.json into "Scripts/Minigames/X", the relative,
         // extension-less, forward-slash form the loader takes.
         const std::string relative =
             std::filesystem::relative(entry.path(), data).replace_extension().generic_string();
         specifications.push_back(load(relative));
      }
   }
   specifications.push_back(load("Graphics/GraphicsConsts"));
   // Growing the vector of DocumentPointer moves only the unique_ptrs, so the collected object
   // pointers keep pointing into live documents until the test ends.
   std::vector<const JSONValue*> specificationObjects;
   for (const DocumentPointer& document : specifications)
   {
      if (document)
      {
         ObjectsCollect(document.get(), &specificationObjects);
      }
   }
   std::vector<const JSONValue*> layerObjects;
   for (const auto& [name, layer] : layers)
   {
      if (layer)
      {
         ObjectsCollect(layer.get(), &layerObjects);
      }
   }
   // The items of selectors and lists come from arrays of named objects.
   std::set<std::string> specificationNames;
   for (const JSONValue* object : specificationObjects)
   {
      const char* name = object->ItemGet("Name")->StringValueGet();
      specificationNames.insert(name ? name : "");
   }
   // True when any root holds the dotted path below it.
   const auto below = [](const std::vector<const JSONValue*>& roots, const std::string& path)
   {
      for (const JSONValue* root : roots)
      {
         if (LayerWidgetFind(root, path))
         {
            return true;
         }
      }
      return false;
   };
   for (const auto& [path, files] : readsByKind[SourceReads::KIND_WIDGET])
   {
      for (const std::string& file : files)
      {
         // The toolkit's own parts are checked with each widget kind by the walk over the layers.
         if (!programFile(file))
         {
            continue;
         }
         // A path without a dot is its own first segment, and when that names a layer, the layer
         // itself is the widget.
         const std::string first = path.substr(0, path.find('.'));
         if (layers.count(first) && layers.at(first))
         {
            // A path led by a layer's name is looked up only in that layer; the other fallbacks
            // are not tried for it.
            EXPECT_TRUE(path == first ||
                        LayerWidgetFind(layers.at(first).get(), path.substr(first.size() + 1)))
                << file << " reads the widget \"" << path << "\", which its layer lacks";
            continue;
         }
         std::vector<const JSONValue*> roots;
         // A file's own layers are those named as the file's stem, such as the ProfileMenu layer
         // for a file ProfileMenu.cpp, or whose name appears as a quoted string token in the file.
         const std::string stem = std::filesystem::path(file).stem().string();
         const SourceReads::Tokens& tokens = scanner.sources.at(file);
         for (const auto& [name, layer] : layers)
         {
            if (layer &&
                (name == stem || std::find(tokens.begin(), tokens.end(), "\"" + name + "\"") != tokens.end()))
            {
               ObjectsCollect(layer.get(), &roots);
            }
         }
         // A shared base or a popup whose layer is named at run time: any layer.
         const bool found = below(roots.empty() ? layerObjects : roots, path) ||
                            below(specificationObjects, path) || specificationNames.count(path) ||
                            readsByKind[SourceReads::KIND_CREATED].count(path);
         EXPECT_TRUE(found) << file << " reads the widget \"" << path
                            << "\", which no layer of the file holds";
      }
   }

   // Each game: the keys and options read by its class and its bases in the games' families
   // (the framework's own keys are optional for every game), in its constants with their templates.
   std::map<std::string, std::string> bases;
   std::map<std::string, std::vector<std::string>> filesOfClass;
   for (const auto& [file, t] : scanner.sources)
   {
      // A plain token pattern: "class X : public Y" records Y as X's base. A class with more bases
      // keeps only the first, and a later match for the same name replaces an earlier one.
      for (size_t i = 0; i + 3 < t.size(); i++)
      {
         if (t[i] == "class" && t[i + 2] == ":" && t[i + 3] == "public" && i + 4 < t.size())
         {
            bases[t[i + 1]] = t[i + 4];
         }
      }
      // "cardgame/" is 9 characters long, so a slash found at or after index 9 means a subfolder:
      // "cardgame/a/b.cpp" belongs to a family, "cardgame/b.cpp" does not. The framework's own
      // keys are therefore never required of a game.
      const bool family = file.rfind("games/", 0) == 0 ||
                          (file.rfind("cardgame/", 0) == 0 && file.find('/', 9) != std::string::npos);
      if (family && std::filesystem::path(file).extension() == ".cpp")
      {
         // Family .cpp files are grouped by their stem, which the base chain below looks up as a
         // class name.
         filesOfClass[std::filesystem::path(file).stem().string()].push_back(file);
      }
   }
   auto build = load("Scripts/BuildConsts");
   i32 gamesChecked = 0;
   // A game is any constants file in Scripts/Minigames whose name matches the stem of a family
   // .cpp file; other files there are skipped.
   for (const auto& entry : std::filesystem::directory_iterator(data + "/Scripts/Minigames"))
   {
      const std::string game = entry.path().stem().string();
      if (entry.path().extension() != ".json" || !filesOfClass.count(game))
      {
         continue;
      }
      auto own = load("Scripts/Minigames/" + game);
      ASSERT_TRUE(own) << game;
      // With "Inherited", the game's constants are merged with the named template from
      // MinigameConstsTemplates; without it, they are cloned. Either way resolved owns its own
      // document and frees it.
      const char* inherited = own->ItemGet("Inherited")->StringValueGet();
      static const TemplateInheritanceNames names = {"DataCheck", "constants template", "Constants template"};
      DocumentPointer resolved(inherited
                                   ? TemplateInheritanceResolve(own.get(), inherited,
                                                                build->ItemGet("MinigameConstsTemplates"),
                                                                nullptr, names, HEAP_DEFAULT)
                                   : own->Clone(HEAP_DEFAULT),
                               [](JSONValue* v) { MemoryDelete(v); });
      ASSERT_TRUE(resolved) << game;
      // The speech balloons' places, where listed: a point for every seat that has a panel.
      const JSONValue* places = resolved->ItemGet("PlayerDialogPositions");
      // PlayerDialogPositions is optional. When it is present, it must be an array with at least
      // as many entries as PlayerPanelPositions, each a string that parses as a point "x|y".
      if (places->TypeGet() != JSONValue::TYPE_NULL)
      {
         EXPECT_EQ(places->TypeGet(), JSONValue::TYPE_ARRAY)
             << game << ": \"PlayerDialogPositions\" is no list";
         EXPECT_GE(places->CountGet(), resolved->ItemGet("PlayerPanelPositions")->CountGet())
             << game << ": a seat has a panel but no place for its balloon";
         for (i32 i = 0; places->TypeGet() == JSONValue::TYPE_ARRAY && i < places->CountGet(); i++)
         {
            const char* place = places->ElementGet(i)->StringValueGet();
            Point2F point;
            EXPECT_TRUE(place && Point2FFromString(place, &point))
                << game << ": balloon place " << i << " is not a point \"x|y\"";
         }
      }
      std::set<std::string> options;
      const JSONValue* settings = resolved->ItemGet("Settings");
      // The names of the game's options, read from its resolved "Settings" array; an entry without
      // a string Name adds an empty string.
      for (i32 i = 0; settings->TypeGet() == JSONValue::TYPE_ARRAY && i < settings->CountGet(); i++)
      {
         const char* name = settings->ElementGet(i)->ItemGet("Name")->StringValueGet();
         options.insert(name ? name : "");
      }
      // The game's own popups, named after it, and its classes down to the framework.
      std::set<std::string> files;
      for (const auto& [name, classFiles] : filesOfClass)
      {
         for (const std::string& file : classFiles)
         {
            // A longer game key that also begins with this one (Euchre, EuchreSolitaire) owns its
            // own classes.
            bool otherGame = false;
            // Worked example: for the game "Euchre", a class stem beginning "EuchreSolitaire"
            // belongs to the longer key "EuchreSolitaire", which has family classes of its own, so
            // the file is left out of Euchre's set.
            for (const auto& other : std::filesystem::directory_iterator(data + "/Scripts/Minigames"))
            {
               const std::string key = other.path().stem().string();
               otherGame = otherGame || (key.size() > game.size() && key.rfind(game, 0) == 0 &&
                                         name.rfind(key, 0) == 0 && filesOfClass.count(key));
            }
            // Only files under games/ are taken by name prefix; cardgame family files enter only
            // through the base chain.
            if (name.rfind(game, 0) == 0 && file.rfind("games/", 0) == 0 && !otherGame)
            {
               files.insert(file);
            }
         }
      }
      // Climbs from the class named as the game through its recorded bases until a class has none,
      // adding each class's family files. Classes outside the families have no files, but the
      // climb continues past them.
      for (std::string c = game; !c.empty(); c = bases.count(c) ? bases.at(c) : std::string())
      {
         if (filesOfClass.count(c))
         {
            files.insert(filesOfClass.at(c).begin(), filesOfClass.at(c).end());
         }
      }
      // Only reads made in this game's files are checked, against its resolved constants and its
      // options.
      for (const SourceReads::Read& read : scanner.reads)
      {
         if (!files.count(read.file))
         {
            continue;
         }
         if (read.kind == SourceReads::KIND_GAME)
         {
            // A constants key counts as present if it is in the resolved constants or belongs to a
            // part switched off there.
            EXPECT_TRUE(resolved->ItemFind(read.name.c_str()) || PartOffCheck(resolved.get(), read.name))
                << read.file << " reads \"" << read.name << "\" from the constants of " << game
                << ", which lack it";
         }
         else if (read.kind == SourceReads::KIND_SETTING)
         {
            EXPECT_TRUE(options.count(read.name)) << read.file << " reads the option \"" << read.name
                                                  << "\", which " << game << "'s \"Settings\" lack";
         }
      }
      gamesChecked++;
   }
   // At least one game must have been checked, so a moved or renamed folder cannot pass with
   // nothing compared.
   EXPECT_GT(gamesChecked, 0);
}

// The help screen reads these lists, texts and widgets; every built game it lists needs its rules,
// and its documents may use only the fonts that are loaded before any menu shows.
TEST(DataCheck, TheHelpScreenFindsItsListsTextsWidgetsAndDocuments)
{
   const std::string data = TestSupport::BuildDataFolderGet();
   // Wraps BuiltDataLoad so a path built at run time can be passed as a C string.
   auto load = [](const char* name) { return BuiltDataLoad(name); };
   auto consts = load("Scripts/BuildConsts");
   auto texts = load("Text/English/Text");
   auto help = load("Graphics/GUI/Help/Widgets");
   ASSERT_TRUE(consts && texts && help);
   for (const char* key :
        {"ShowTutorialConfirmation", "General", "HelpTitle", "HelpGamesPage", "HelpTutorial"})
   {
      EXPECT_TRUE(texts->ItemStringCheck(key)) << "no English text \"" << key << "\"";
   }
   for (const char* path : {"Panel.Close", "Panel.SubmenuButtons.General", "Panel.SubmenuButtons.Games",
                            "Panel.Submenus.General.Text", "Panel.Submenus.Games.GameList",
                            "Panel.Submenus.Games.SolitaireGameList", "Panel.Submenus.Games.Text",
                            "Panel.Submenus.Games.TutorialButton"})
   {
      EXPECT_TRUE(LayerWidgetFind(help.get(), path)) << "Help." << path;
   }

   // The pages offered, when the constants choose them, are pages of the layer.
   const JSONValue* submenus = consts->ItemGet("HelpScreenSubmenus");
   // HelpScreenSubmenus is optional; when given, it must be an array, and each entry must name a
   // page under Panel.Submenus.
   EXPECT_TRUE(submenus->TypeGet() == JSONValue::TYPE_NULL || submenus->TypeGet() == JSONValue::TYPE_ARRAY);
   for (i32 i = 0; submenus->TypeGet() == JSONValue::TYPE_ARRAY && i < submenus->CountGet(); i++)
   {
      const char* page = submenus->ElementGet(i)->StringValueGet();
      EXPECT_TRUE(page && LayerWidgetFind(help.get(), std::string("Panel.Submenus.") + page))
          << "\"HelpScreenSubmenus\" entry " << i;
   }

   // "Solitaire" and every other game of the main menu, in its order.
   const JSONValue* games = consts->ItemGet("HelpScreenGames");
   const JSONValue* mainMenuGames = consts->ItemGet("MainMenuGames");
   ASSERT_EQ(games->TypeGet(), JSONValue::TYPE_ARRAY);
   // The same 23 as the main menu. Element 0 must be "Solitaire", and from index 1 each entry
   // matches the main menu game at the same index, unlike the statistics list, which is shifted by
   // one.
   ASSERT_EQ(games->CountGet(), 23);
   EXPECT_STREQ(games->ElementGet(0)->StringValueGet(), "Solitaire");
   for (i32 i = 1; i < games->CountGet(); i++)
   {
      EXPECT_STREQ(games->ElementGet(i)->StringValueGet(),
                   mainMenuGames->ElementGet(i)->ItemGet("Name")->StringValueGet());
   }
   // Help documents are plain text files under Text/English, named without their extension.
   auto documentFind = [&](const std::string& name)
   { return std::filesystem::is_regular_file(data + "/Text/English/" + name + ".txt"); };
   EXPECT_TRUE(documentFind("HelpGeneral"));
   EXPECT_TRUE(documentFind("HelpGames/KlondikeSolitaire"));
   MinigamesRegister();
   const JSONValue* solitaires = consts->ItemGet("SolitaireGames");
   for (const JSONValue* list : {games, solitaires})
   {
      for (i32 i = 0; i < list->CountGet(); i++)
      {
         const char* key = list->ElementGet(i)->StringValueGet();
         ASSERT_TRUE(key);
         // Only games that are available need a rules document; "Solitaire" is exempt.
         if (std::strcmp(key, "Solitaire") != 0 && MinigameAvailableCheck(MinigameGetByName(key)))
         {
            EXPECT_TRUE(documentFind(std::string("HelpGames/") + key)) << "no rules for " << key;
         }
      }
   }
   const JSONValue* tutorials = consts->ItemGet("Tutorials");
   ASSERT_EQ(tutorials->TypeGet(), JSONValue::TYPE_ARRAY);
   for (i32 i = 0; i < tutorials->CountGet(); i++)
   {
      const char* key = tutorials->ElementGet(i)->StringValueGet();
      // A tutorial entry must name a registered game, so this runs before the games are
      // unregistered.
      EXPECT_TRUE(key && MinigameGetByName(key)) << "\"Tutorials\" entry " << i << " is not a game";
   }
   MinigamesUnregister();

   std::set<std::string> loaded;
   // Only resources of type "Font" count, and their Filename gives the font's description under
   // Graphics/Fonts.
   const JSONValue* resources = consts->ItemGet("LoadingScreenResources");
   for (i32 i = 0; i < resources->CountGet(); i++)
   {
      const char* type = resources->ElementGet(i)->ItemGet("Type")->StringValueGet();
      const char* file = resources->ElementGet(i)->ItemGet("Filename")->StringValueGet();
      if (type && file && std::strcmp(type, "Font") == 0)
      {
         loaded.insert(file);
      }
   }
   // Every letter of a document must be one that all those fonts draw.
   auto codePointsGet = [](const std::string& text)
   {
      std::vector<u32> codePoints;
      for (const char* at = text.c_str(); *at;)
      {
         u32 codePoint = 0;
         const i32 length = UTF8CharacterToUnicode(&codePoint, at);
         codePoints.push_back(length > 0 ? codePoint : 0xFFFFFFFFu);
         at += length > 0 ? length : 1;
      }
      return codePoints;
   };
   // Counts, per code point, its appearances in the loaded fonts' bitmap lines. With three fonts,
   // a letter passes only when the count reaches three.
   std::map<u32, i32> drawnBy;
   for (const std::string& font : loaded)
   {
      auto description = load(("Graphics/Fonts/" + font).c_str());
      ASSERT_TRUE(description) << font;
      const JSONValue* bitmaps = description->ItemGet("Bitmaps");
      for (i32 b = 0; b < bitmaps->CountGet(); b++)
      {
         const JSONValue* lines = bitmaps->ElementGet(b)->ItemGet("Lines");
         for (i32 l = 0; l < lines->CountGet(); l++)
         {
            for (u32 codePoint : codePointsGet(lines->ElementGet(l)->StringValueGet()))
            {
               drawnBy[codePoint]++;
            }
         }
      }
   }
   i32 documents = 0;
   for (const auto& entry : std::filesystem::recursive_directory_iterator(data + "/Text"))
   {
      const std::string path = entry.path().string();
      // Every .txt under Text whose path contains "/Help" is a help document, in any language
      // folder.
      if (entry.path().extension() != ".txt" || path.find("/Help") == std::string::npos)
      {
         continue;
      }
      documents++;
      std::ifstream in(path);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // "<Font=" is 6 characters long. For "<Font=Big>" at 0, the closing bracket is at 9 and the
      // name is the 3 characters from 6. Each search resumes one past the last tag.
      for (size_t at = text.find("<Font="); at != std::string::npos; at = text.find("<Font=", at + 1))
      {
         const size_t close = text.find('>', at);
         ASSERT_NE(close, std::string::npos) << path;
         EXPECT_TRUE(loaded.count(text.substr(at + 6, close - at - 6)))
             << path << ": " << text.substr(at, close - at + 1);
      }
      for (u32 codePoint : codePointsGet(text))
      {
         // Spaces, tabs and line breaks are exempt from the font check.
         const bool blank = codePoint == ' ' || codePoint == '\n' || codePoint == '\r' || codePoint == '\t';
         EXPECT_TRUE(blank || drawnBy[codePoint] == static_cast<i32>(loaded.size()))
             << path << ": U+" << std::hex << codePoint << std::dec << " is not drawn by every font";
      }
   }
   // At least the two documents required above, HelpGeneral and the Klondike rules, must have been
   // read.
   EXPECT_GE(documents, 2);
}
} // namespace
} // namespace CorvaleTest
