// The data check of the solitaires: each finds its constants, layers, texts and help in every
// language, and lays its table out with its piles apart and clear of the menu bar.
#include <cstdio>
#include <set>

#include "cardgame/CribbageHandScorer.h"
#include "core/StringHelpers.h"
#include "games/solitaire/EuchreSolitaireSuitPopup.h"
#include "tests/app/DataCheckSupport.h"

namespace CorvaleTest
{
namespace
{
// Registering the environment while namespace-scope statics are initialised puts it in place
// before any test of this binary runs. Google Test takes ownership of the object passed to
// AddGlobalTestEnvironment, so the pointer is kept only so that the call has somewhere to go.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// The box a table button of the solitaires (New Game, Undo, Reset) takes: where the game's
// constants, else the solitaire template, place it, as wide as its caption box.
Box2F TableButtonBoxGet(const JSONValue* game, const std::string& key)
{
   // The build constants are loaded again on every call. When the load fails, templated points at
   // the shared null value instead of the solitaire template, and the lookups below run against
   // that.
   auto consts = BuiltDataLoad("Scripts/BuildConsts");
   const JSONValue* templated =
       consts ? consts->ItemGet("MinigameConstsTemplates")->ItemGet("TraditionalSolitaire")
              : &JSONValue::nullValue;
   const std::string position = key + "Position";
   // The position and the caption box are chosen separately, so a game may move a button while
   // keeping the template's caption, or redefine the caption at the template's place. A null game,
   // as the builder test passes, takes both from the template.
   const JSONValue* placed = game && game->ItemPoint2FCheck(position.c_str()) ? game : templated;
   const JSONValue* specified = game && game->ItemFind(key.c_str()) ? game : templated;
   const Point2F at = placed->ItemGet(position.c_str())->Point2FValueGet();
   const Box2F size = specified->ItemGet(key.c_str())->ItemGet("TextBounds")->Box2FValueGet();
   // The box's corner is the button's position, and only the width and height of TextBounds are
   // kept; the bounds' own x and y are dropped. For example, a position of (20, 670) with bounds
   // 150 by 40 gives a box from 20 to 170 across and 670 to 710 down.
   return {at.x, at.y, size.width, size.height};
}

// Klondike and the traditional solitaires' results read these constants, layers and texts.
TEST(DataCheck, KlondikeFindsItsConstantsLayersAndTexts)
{
   // The lambda only shortens the many loads below, including the two results layers whose paths
   // are built at run time.
   auto load = [](const char* name) { return BuiltDataLoad(name); };
   auto consts = load("Scripts/BuildConsts");
   auto game = load("Scripts/Minigames/KlondikeSolitaire");
   auto texts = load("Text/English/Text");
   auto layer = load("Graphics/GUI/KlondikeSolitaire/Widgets");
   auto sprites = load("Graphics/GUI/KlondikeSolitaire/Sprites");
   // Every later check reads through these five pointers, so a failed load stops the test here
   // instead of letting the lookups run on an empty handle.
   ASSERT_TRUE(consts && game && texts && layer && sprites);
   // Klondike takes the traditional template's constants by inheritance, so the delays and the New
   // Game and Undo buttons checked below are looked up in the template rather than in Klondike's
   // own file.
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
   const JSONValue* templated = consts->ItemGet("MinigameConstsTemplates")->ItemGet("TraditionalSolitaire");
   ASSERT_EQ(templated->TypeGet(), JSONValue::TYPE_OBJECT);
   // Keys gathered here and in the loops below are checked against the English texts only at the
   // end of the test, after the buttons and options have added their captions.
   std::vector<std::string> textKeys = {"KlondikeSolitaire",
                                        "KlondikeSolitaireFlipThreeInfiniteResets",
                                        "KlondikeSolitaireFlipOneNoResets",
                                        "KlondikeSolitaireFlipOneOneReset",
                                        "KlondikeSolitaireMoneyKlondike",
                                        "GeneralConfirmatopm",
                                        "TraditionalSolitaireWin",
                                        "TraditionalSolitaireLose",
                                        "TraditionalSolitaireHours",
                                        "TraditionalSolitaireMinutes",
                                        "TraditionalSolitaireSeconds"};
   // Both delays must be numbers in the template; a missing key or a string value fails here.
   for (const char* key : {"DelayCardDeal", "DelayCardFlip"})
   {
      EXPECT_TRUE(templated->ItemNumberCheck(key)) << key;
   }
   // Each button is checked where its data lives: New Game and Undo in the shared template, and
   // Reset in Klondike's own constants.
   const std::pair<const JSONValue*, const char*> buttons[] = {
       {templated, "NewGameButton"}, {templated, "UndoButton"}, {game.get(), "ResetButton"}};
   for (const auto& [owner, name] : buttons)
   {
      const std::string key(name);
      // Each button needs three things under its name: a boolean Included flag, a point under
      // Position, and an object that holds the caption key and the state animations.
      EXPECT_EQ(owner->ItemGet((key + "Included").c_str())->TypeGet(), JSONValue::TYPE_BOOL) << key;
      EXPECT_TRUE(owner->ItemPoint2FCheck((key + "Position").c_str())) << key;
      const JSONValue* button = owner->ItemGet(name);
      ASSERT_EQ(button->TypeGet(), JSONValue::TYPE_OBJECT) << key;
      // A missing TextKey becomes an empty key rather than a null pointer, because building a
      // std::string from a null char pointer is undefined. The empty key then fails the text check
      // at the end.
      textKeys.push_back(
          button->ItemGet("TextKey")->StringValueGet() ? button->ItemGet("TextKey")->StringValueGet() : "");
      for (const char* state : {"UpOutState", "UpOverState", "DownOverState", "DisabledState"})
      {
         const char* animation = button->ItemGet(state)->StringValueGet();
         // Each state animation must be present and must name a string entry in Klondike's sprite
         // list; a null animation fails before the lookup is made.
         EXPECT_TRUE(animation && sprites->ItemStringCheck(animation)) << key << " " << state;
      }
   }
   const JSONValue* settings = game->ItemGet("Settings");
   std::set<std::string> options;
   // Every option contributes its name to the set compared below, and its caption key and the keys
   // of its values to the English check.
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      options.insert(option->ItemGet("Name")->StringValueGet() ? option->ItemGet("Name")->StringValueGet()
                                                               : "");
      textKeys.push_back(
          option->ItemGet("TextKey")->StringValueGet() ? option->ItemGet("TextKey")->StringValueGet() : "");
      const JSONValue* values = option->ItemGet("Values");
      // The type test sits in the loop condition, so an option without a Values array adds no
      // value keys and is not read as one.
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
      }
   }
   // The comparison is between sets, so the order of the options in the file does not matter,
   // while a missing or extra option fails.
   EXPECT_EQ(options, (std::set<std::string>{"Variation", "AllCardsFaceUp", "CanMoveFoundationCards",
                                             "ShowPlayableCards", "ShowHelpLabels"}));
   // Only the number of piles is checked for Klondike, not their types or order.
   EXPECT_EQ(game->ItemGet("CardPiles")->CountGet(), 13);
   for (const char* path :
        {"PlayerPanelContainer", "CardPileContainer", "ChipContainerBottom", "CardContainerBottom",
         "ButtonContainerBottom", "ChipContainerTop", "CardContainerTop", "HelpLabelContainer",
         "DialogContainer", "ResignButton", "ScoreNumber", "ScoreText"})
   {
      // Each listed widget must be found in Klondike's layer; the test prefixes the name with the
      // game so a failure shows where it was looked for.
      EXPECT_TRUE(LayerWidgetFind(layer.get(), path)) << "KlondikeSolitaire." << path;
   }
   // The score display must be a NumberLabel widget, not a plain Label.
   EXPECT_STREQ(LayerWidgetFind(layer.get(), "ScoreNumber")->ItemGet("Type")->StringValueGet(),
                "NumberLabel");
   for (const char* name : {"TraditionalSolitaireResults", "TraditionalSolitaireResultsWithScore"})
   {
      // The two results layers differ only in name, so the path is built as
      // Graphics/GUI/<name>/Widgets for each.
      auto results = load((std::string("Graphics/GUI/") + name + "/Widgets").c_str());
      ASSERT_TRUE(results) << name;
      // Both results popups must leave the layers below them enabled; a value of true fails.
      EXPECT_FALSE(results->ItemGet("DisableLayersBelow")->BoolValueGet()) << name;
      // The dotted path reaches the Title widget inside Panel.
      EXPECT_TRUE(LayerWidgetFind(results.get(), "Panel.Title")) << name;
      EXPECT_STREQ(LayerWidgetFind(results.get(), "Panel.Time")->ItemGet("Type")->StringValueGet(),
                   "NumberLabel");
   }
   // The score-only widgets exist only in the WithScore layer, so that layer is loaded again here,
   // after the loop's copy has gone out of scope.
   auto withScore = load("Graphics/GUI/TraditionalSolitaireResultsWithScore/Widgets");
   EXPECT_STREQ(LayerWidgetFind(withScore.get(), "Panel.ScoreValue")->ItemGet("Type")->StringValueGet(),
                "NumberLabel");
   EXPECT_TRUE(LayerWidgetFind(withScore.get(), "Panel.ScoreLabel"));
   // The time and the help labels' counts are counted texts: one form for each count English
   // tells apart.
   const std::set<std::string> counted = {"TraditionalSolitaireHours", "TraditionalSolitaireMinutes",
                                          "TraditionalSolitaireSeconds", "CardCount"};
   // The counted keys are appended to the end, so the three time keys already in the list are
   // checked twice: once as counted and once as counted again. CardCount is added only here.
   textKeys.insert(textKeys.end(), counted.begin(), counted.end());
   for (const std::string& key : textKeys)
   {
      // A counted text must be an array of exactly two forms, while every other key must be a
      // plain string. A counted key stored as a single string therefore fails the count check.
      if (counted.count(key))
      {
         EXPECT_EQ(texts->ItemGet(key.c_str())->CountGet(), 2) << "no English counted text \"" << key << "\"";
      }
      else
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << "no English text \"" << key << "\"";
      }
   }
}

// Canfield, Spider and Spiderette: their constants on the shared table layer, their options'
// texts in every language, their piles with the roles the rules find, and their rules.
TEST(DataCheck, CanfieldAndSpidersFindTheirConstantsTextsAndRules)
{
   // The expected data for one game: its option names as a set and its pile counts keyed by pile
   // type.
   struct Game
   {
      const char* key;
      std::set<std::string> options;
      std::map<std::string, i32> piles;
   };
   // Canfield expects 11 piles (1 + 1 + 4 + 5), Spider 12 and Spiderette 9, and each lists its own
   // rule options next to the two help options.
   const Game games[] = {
       {"CanfieldSolitaire",
        {"ThirteenCardReserve", "MoveOnlyFullBuilds", "ShowPlayableCards", "ShowHelpLabels"},
        {{"Draw", 1}, {"Talon", 1}, {"Foundation", 4}, {"Tableau", 5}}},
       {"SpiderSolitaire",
        {"SuitNumber", "CanDealWithEmptyColumns", "ShowPlayableCards", "ShowHelpLabels"},
        {{"Draw", 1}, {"Foundation", 1}, {"Tableau", 10}}},
       {"SpideretteSolitaire",
        {"DealStlye", "ShowPlayableCards", "ShowHelpLabels"},
        {{"Draw", 1}, {"Foundation", 1}, {"Tableau", 7}}},
   };
   // The folder of the built data. The help documents are plain files checked with
   // std::filesystem, not loaded as data.
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const Game& game : games)
   {
      // The trace adds the game's key to every failure reported inside this iteration, including
      // failures from the nested language loop.
      SCOPED_TRACE(game.key);
      auto consts = BuiltDataLoad((std::string("Scripts/Minigames/") + game.key).c_str());
      ASSERT_TRUE(consts);
      EXPECT_STREQ(consts->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      std::set<std::string> options;
      // The game's own key is its title text, so it starts the list of keys each language must
      // hold.
      std::vector<std::string> textKeys = {game.key};
      const JSONValue* settings = consts->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         options.insert(name ? name : "");
         // Every option other than the two help options is a rule and must require a restart of
         // the minigame; the two help options must not. A null name counts as not a rule.
         const bool rule =
             name && std::strcmp(name, "ShowPlayableCards") != 0 && std::strcmp(name, "ShowHelpLabels") != 0;
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << name;
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         const JSONValue* values = option->ItemGet("Values");
         // Value captions come only from options whose Values is an array, and a missing value
         // caption becomes an empty key that fails the text check.
         for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
         {
            const char* valueKey = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
            textKeys.push_back(valueKey ? valueKey : "");
         }
      }
      EXPECT_EQ(options, game.options);
      std::map<std::string, i32> piles;
      bool columnSeen = false;
      const JSONValue* specifications = consts->ItemGet("CardPiles");
      for (i32 i = 0; i < specifications->CountGet(); i++)
      {
         const char* type = specifications->ElementGet(i)->ItemGet("Type")->StringValueGet();
         // A pile without a type is counted under the empty string, which then fails the map
         // comparison below.
         piles[type ? type : ""]++;
         // Once the first Tableau pile is seen, the flag stays set for the rest of the list.
         columnSeen = columnSeen || (type && std::strcmp(type, "Tableau") == 0);
         // A double-click tries the piles in this order: the foundations come first.
         EXPECT_FALSE(columnSeen && type && std::strcmp(type, "Foundation") == 0) << "pile " << i;
      }
      // The map comparison checks the count of every type and also rejects a type the game does
      // not expect.
      EXPECT_EQ(piles, game.piles);
      // Languages are walked by index up to TEXT_LANGUAGE_COUNT, so a newly added language is
      // checked without any change to this test.
      for (u32 language = 0; language < TEXT_LANGUAGE_COUNT; language++)
      {
         // The language name gives both the text file path and the help folder, for example
         // Text/French/Text and Text/French/HelpGames.
         const std::string name = TextManager::LanguageNameGet(language);
         auto texts = BuiltDataLoad(("Text/" + name + "/Text").c_str());
         ASSERT_TRUE(texts) << name;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << name << " has no text \"" << key << "\"";
         }
         // Each game must ship a rules document per language, such as
         // <data>/Text/German/HelpGames/SpiderSolitaire.txt.
         EXPECT_TRUE(
             std::filesystem::is_regular_file(data + "/Text/" + name + "/HelpGames/" + game.key + ".txt"))
             << name << " has no rules";
      }
   }
}

// Pyramid and Poker square: their options, piles and layouts in Medium cards on the table clear of
// the menu bar's panel and the button row, and their texts and help in every language.
TEST(DataCheck, PyramidAndPokerSquareFindTheirConstantsTextsAndHelp)
{
   // Here piles lists the order of the type groups rather than one entry per pile; the loop below
   // collapses runs of the same type before comparing.
   const struct
   {
      const char* key;
      std::map<std::string, bool> defaults;
      std::vector<std::string> piles;
   } games[] = {
       {"PyramidSolitaire",
        {{"ShowCoveredCardsFaceDown", false},
         {"NoReserve", true},
         {"NoWastePile", false},
         {"PlayAllCardsToWin", false},
         {"ShowPlayableCards", false},
         {"ShowHelpLabels", true}},
        {"Draw", "Flip", "Waste", "Tableau", "Foundation", "Reserve"}},
       {"PokerSquareSolitaire",
        {{"NoWastePile", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {"Draw", "Flip", "Tableau", "Waste"}},
   };
   const std::string data = TestSupport::BuildDataFolderGet();
   // The keys of both games are gathered into one list and checked after the loop, in every
   // language.
   std::vector<std::string> textKeys;
   for (const auto& g : games)
   {
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      textKeys.push_back(g.key);
      const JSONValue* settings = game->ItemGet("Settings");
      std::map<std::string, bool> defaults;
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const std::string name =
             option->ItemGet("Name")->StringValueGet() ? option->ItemGet("Name")->StringValueGet() : "";
         // Defaults are compared as a name-to-bool map, so a changed default fails as well as a
         // missing option.
         defaults[name] = option->ItemGet("Default")->BoolValueGet();
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         // The rules are read at the deal.
         const bool rule = name != "ShowPlayableCards" && name != "ShowHelpLabels";
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << name;
      }
      EXPECT_EQ(defaults, g.defaults);
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      std::map<std::string, i32> counts;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const std::string type =
             pile->ItemGet("Type")->StringValueGet() ? pile->ItemGet("Type")->StringValueGet() : "";
         // Only a change of type starts a new entry. For Pyramid, Draw, Flip, Waste, 28 Tableau
         // piles, Foundation and Reserve collapse to six entries. A type that reappears after
         // another type shows up twice and fails the comparison.
         if (types.empty() || types.back() != type)
         {
            types.push_back(type);
         }
         if (type == "Tableau")
         {
            // counts[type] holds how many Tableau piles came before this one, so the Tableau IDs
            // must run 0, 1, 2 and so on in file order.
            EXPECT_EQ(pile->ItemGet("SecondaryID")->IntValueGet(), counts[type]) << i;
         }
         counts[type]++;
         const char* size = pile->ItemGet("CardSize")->StringValueGet();
         const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
         // A pile is Medium either by its own CardSize or through a template whose name contains
         // "Medium".
         EXPECT_TRUE((size && std::string(size) == "Medium") ||
                     (inherited && std::string(inherited).find("Medium") != std::string::npos))
             << i;
         // A Medium card is 80 by 112 around its position.
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         // With the 960 by 720 table, the centre must lie between 40 and 920 across and between 56
         // and 664 down.
         EXPECT_TRUE(at.x - 40 >= 0 && at.x + 40 <= 960 && at.y - 56 >= 0 && at.y + 56 <= 720) << i;
         // A pile is under the menu bar's panel when its right edge passes 692 and its top is
         // above 66. A pile at (700, 100) has its right edge at 740 and its top at 44, so it
         // fails.
         EXPECT_FALSE(at.x + 40 > 692 && at.y - 56 < 66) << i << " lies under the menu bar";
         // A pile is on the button row when its left edge is before 366 and its bottom is below
         // 664. A pile at (300, 620) has its left edge at 260 and its bottom at 676, so it fails.
         EXPECT_FALSE(at.x - 40 < 366 && at.y + 56 > 664) << i << " lies on the button row";
      }
      EXPECT_EQ(types, g.piles);
      // Pyramid must have 28 Tableau piles and Poker square 25.
      EXPECT_EQ(counts["Tableau"], std::string(g.key) == "PyramidSolitaire" ? 28 : 25);
   }
   auto pyramid = BuiltDataLoad("Scripts/Minigames/PyramidSolitaire");
   ASSERT_TRUE(pyramid);
   // The whole Pyramid layout holds 35 piles; with 28 Tableau piles, that leaves 7 for the other
   // five types.
   EXPECT_EQ(pyramid->ItemGet("CardPiles")->CountGet(), 35);
   // These seven languages are named one by one here, unlike the index loop of the Canfield test.
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      for (const auto& g : games)
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Slide and Triplets: their constants, Slide's layer with its row buttons and score, their texts and
// help in every language, and a table whose piles, labels and buttons stay apart and clear of the
// menu bar's corner and the button row.
TEST(DataCheck, SlideAndTripletsFindTheirDataAndLayTheirTablesApart)
{
   // A box for the overlap test, with a label that names the offending piece in failure messages.
   struct Box
   {
      float x, y, w, h;
      std::string what;
   };
   // The inequalities are strict, so boxes that only touch do not overlap. A box spanning 0 to 80
   // across and one spanning 80 to 160 fail the test 80 < 80 and count as apart.
   auto overlap = [](const Box& a, const Box& b)
   { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
   auto consts = BuiltDataLoad("Scripts/BuildConsts");
   auto graphics = BuiltDataLoad("Graphics/GraphicsConsts");
   auto layer = BuiltDataLoad("Graphics/GUI/SlideSolitaireGame/Widgets");
   auto sprites = BuiltDataLoad("Graphics/GUI/SlideSolitaireGame/Sprites");
   ASSERT_TRUE(consts && graphics && layer && sprites);
   const JSONValue* templated = consts->ItemGet("MinigameConstsTemplates")->ItemGet("TraditionalSolitaire");
   // The fixed furniture: the menu bar's panel, the New Game and Undo buttons where the template
   // puts them.
   std::vector<Box> furniture = {{692, 6, 260, 60, "menu bar"}};
   // The New Game and Undo buttons are placed by the template, so they are the same for both games
   // and are copied into each game's box list.
   for (const char* button : {"NewGame", "Undo"})
   {
      const std::string key = std::string(button) + "Button";
      ASSERT_TRUE(templated->ItemPoint2FCheck((key + "Position").c_str())) << key;
      const Point2F at = templated->ItemGet((key + "Position").c_str())->Point2FValueGet();
      const Box2F size = templated->ItemGet(key.c_str())->ItemGet("TextBounds")->Box2FValueGet();
      // A zero-width caption box could never overlap anything, which would let a pile sit on the
      // button unnoticed, so the test stops.
      ASSERT_GT(size.width, 0.0f) << key;
      furniture.push_back({at.x, at.y, size.width, size.height, button});
   }

   const struct
   {
      const char* key;
      std::map<std::string, bool> options;
      std::map<std::string, i32> piles;
   } games[] = {
       {"SlideSolitaire",
        {{"AllSlideToWaste", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Talon", 1}, {"Waste", 1}, {"Foundation", 1}, {"Tableau", 24}}},
       {"TripletsSolitaire",
        {{"ThreeDifferentSuits", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Foundation", 1}, {"Tableau", 18}}},
   };
   // The score caption key is listed up front because Slide's ScoreText widget reads it, as
   // checked near the end of the test.
   std::vector<std::string> textKeys = {"SlideSolitaire", "TripletsSolitaire", "TraditionalSolitaireScore"};
   for (const auto& g : games)
   {
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      std::map<std::string, bool> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         // Options are kept with their defaults, so both the names and the default values are
         // compared below.
         options[name ? name : ""] = option->ItemGet("Default")->BoolValueGet();
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         // The map holds one entry only after the first named option, so only the first option in
         // Settings, whichever it is, must require a restart.
         if (name && options.size() == 1)
         {
            EXPECT_TRUE(option->ItemGet("RequiresMinigameRestart")->BoolValueGet()) << name;
         }
      }
      EXPECT_EQ(options, g.options);

      // Each game starts from its own copy of the furniture, so one game's piles are never tested
      // against the other's.
      std::vector<Box> boxes = furniture;
      std::map<std::string, i32> types;
      std::set<i32> tableauIDs;
      const JSONValue* piles = game->ItemGet("CardPiles");
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const std::string type =
             pile->ItemGet("Type")->StringValueGet() ? pile->ItemGet("Type")->StringValueGet() : "";
         types[type]++;
         const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
         // A pile that inherits takes its fan from the named template in GraphicsConsts, and only
         // that template's CardSize is read; a pile that does not inherit is its own source.
         const JSONValue* fan = inherited ? graphics->ItemGet("CardPileTemplates")->ItemGet(inherited) : pile;
         const char* size = fan->ItemGet("CardSize")->StringValueGet();
         EXPECT_STREQ(size, "Medium") << type << " " << i;
         ASSERT_TRUE(pile->ItemPoint2FCheck("Position")) << i;
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         // A Tableau pile of Triplets shows all three of its cards.
         float reach = 0.0f;
         if (type == "Tableau")
         {
            // The IDs go into a set, so a repeated ID shrinks the set and fails the size check
            // after the loop.
            tableauIDs.insert(pile->ItemGet("SecondaryID")->IntValueGet());
            if (std::string(g.key) == "TripletsSolitaire")
            {
               ASSERT_TRUE(fan->ItemPoint2FCheck("CardPositionOffset"));
               // Three cards fanned downward add two offsets to the card's height. With an offset
               // of 20 the box is 112 + 40 = 152 tall.
               reach = 2.0f * fan->ItemGet("CardPositionOffset")->Point2FValueGet().y;
               // The downward step must be at least 19 per card.
               EXPECT_GE(fan->ItemGet("CardPositionOffset")->Point2FValueGet().y, 19.0f);
            }
         }
         if (type == "Draw" && std::string(g.key) == "TripletsSolitaire")
         {
            // Triplets' Draw pile must have a null Animation; a present animation of any type
            // fails.
            EXPECT_EQ(pile->ItemGet("Animation")->TypeGet(), JSONValue::TYPE_NULL) << "no empty-pile picture";
         }
         // The box is the 80 by 112 card centred on the position, lengthened by the fan's reach.
         boxes.push_back({at.x - 40.0f, at.y - 56.0f, 80.0f, 112.0f + reach, type + " " + std::to_string(i)});
         const JSONValue* labels = pile->ItemGet("HelpLabels");
         for (i32 l = 0; labels->TypeGet() == JSONValue::TYPE_ARRAY && l < labels->CountGet(); l++)
         {
            EXPECT_STREQ(labels->ElementGet(l)->ItemGet("TextProcedure")->StringValueGet(), "CardCount");
            const Point2F offset = labels->ElementGet(l)->ItemGet("PositionOffset")->Point2FValueGet();
            // Each help label is taken as a 120 by 26 box whose corner is the pile's position plus
            // the label's offset.
            boxes.push_back({at.x + offset.x, at.y + offset.y, 120.0f, 26.0f, type + " label"});
         }
         // A pile must have a help label array exactly when it is a Foundation or a Waste, or a
         // Draw in a game that has a Talon. So Slide's stock carries a count and Triplets' stock
         // must not.
         EXPECT_EQ(labels->TypeGet() == JSONValue::TYPE_ARRAY,
                   type == "Foundation" || type == "Waste" || (type == "Draw" && g.piles.count("Talon")))
             << type;
      }
      EXPECT_EQ(types, g.piles);
      // Together with the size check, this asks for as many distinct IDs as there are Tableau
      // piles, the largest being one less. For Slide that is 24 IDs topping at 23.
      EXPECT_EQ(static_cast<i32>(tableauIDs.size()), g.piles.at("Tableau"));
      EXPECT_EQ(*tableauIDs.rbegin(), g.piles.at("Tableau") - 1);
      if (std::string(g.key) == "SlideSolitaire")
      {
         // Slide shows a score, so its caption and number are added to the boxes at the places the
         // game's constants give them.
         EXPECT_TRUE(game->ItemGet("ScoreTextIncluded")->BoolValueGet());
         for (const char* name : {"ScoreText", "ScoreNumber"})
         {
            const std::string key = std::string(name) + "Position";
            ASSERT_TRUE(game->ItemPoint2FCheck(key.c_str())) << key;
            const Point2F at = game->ItemGet(key.c_str())->Point2FValueGet();
            // The position comes from the game's constants and the size from the widget's Bounds
            // in Slide's layer.
            const Box2F bounds = LayerWidgetFind(layer.get(), name)->ItemGet("Bounds")->Box2FValueGet();
            boxes.push_back({at.x, at.y, bounds.width, bounds.height, name});
         }
         // The eight row buttons are PressButtons with only the three active states checked;
         // DisabledState is not required of them.
         for (const char* name : {"L1", "L2", "L3", "L4", "R1", "R2", "R3", "R4"})
         {
            const JSONValue* button = LayerWidgetFind(layer.get(), name);
            ASSERT_TRUE(button) << name;
            EXPECT_STREQ(button->ItemGet("Type")->StringValueGet(), "PressButton");
            for (const char* state : {"UpOutState", "UpOverState", "DownOverState"})
            {
               const char* animation = button->ItemGet(state)->StringValueGet();
               EXPECT_TRUE(animation && sprites->ItemStringCheck(animation)) << name << " " << state;
            }
            const Point2F at = button->ItemGet("PositionOffset")->Point2FValueGet();
            const Box2F bounds = button->ItemGet("Bounds")->Box2FValueGet();
            // A row button's PositionOffset is used as its corner on the table.
            boxes.push_back({at.x, at.y, bounds.width, bounds.height, name});
         }
      }
      // Every pair of boxes is tested once, starting each inner loop after the outer index. The
      // furniture is tested against itself as well, so the menu bar and the two buttons must also
      // stay apart.
      for (size_t a = 0; a < boxes.size(); a++)
      {
         const Box& box = boxes[a];
         EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 960 && box.y + box.h <= 720) << box.what;
         for (size_t b = a + 1; b < boxes.size(); b++)
         {
            EXPECT_FALSE(overlap(box, boxes[b])) << box.what << " and " << boxes[b].what;
         }
      }
   }
   // Slide's layer must hold the same containers as the traditional game layer.
   for (const char* path : {"PlayerPanelContainer", "CardPileContainer", "ChipContainerBottom",
                            "CardContainerBottom", "ButtonContainerBottom", "ChipContainerTop",
                            "CardContainerTop", "HelpLabelContainer", "DialogContainer"})
   {
      EXPECT_TRUE(LayerWidgetFind(layer.get(), path)) << path;
   }
   // Slide's layer must not have a resign button.
   EXPECT_FALSE(LayerWidgetFind(layer.get(), "ResignButton"));
   EXPECT_STREQ(LayerWidgetFind(layer.get(), "ScoreNumber")->ItemGet("Type")->StringValueGet(),
                "NumberLabel");
   // The caption widget must read the score key, which is why that key was added to textKeys at
   // the start.
   EXPECT_STREQ(LayerWidgetFind(layer.get(), "ScoreText")->ItemGet("TextKey")->StringValueGet(),
                "TraditionalSolitaireScore");

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // Both games must ship a rules document in each of the seven languages.
      for (const char* document : {"SlideSolitaire", "TripletsSolitaire"})
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + document + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// The arcade solitaires' layer and results popup, with the texts the base and the popup read.
TEST(DataCheck, ArcadeSolitaireFindsItsLayersAndTexts)
{
   auto layer = BuiltDataLoad("Graphics/GUI/ArcadeSolitaireGame/Widgets");
   auto results = BuiltDataLoad("Graphics/GUI/ArcadeSolitaireResults/Widgets");
   auto sprites = BuiltDataLoad("Graphics/GUI/ArcadeSolitaireResults/Sprites");
   auto texts = BuiltDataLoad("Text/English/Text");
   ASSERT_TRUE(layer && results && sprites && texts);
   // Each display is a NumberLabel named <name>Number beside a plain Label named <name>Text, for
   // example ScoreNumber and ScoreText.
   for (const char* pair : {"Score", "Misc", "Misc2", "Round", "TimeLeft"})
   {
      const std::string name(pair);
      EXPECT_STREQ(LayerWidgetFind(layer.get(), (name + "Number").c_str())->ItemGet("Type")->StringValueGet(),
                   "NumberLabel")
          << name;
      EXPECT_STREQ(LayerWidgetFind(layer.get(), (name + "Text").c_str())->ItemGet("Type")->StringValueGet(),
                   "Label")
          << name;
   }
   // The arcade layer carries five pile value displays, PileValue0 to PileValue4.
   for (i32 i = 0; i < 5; ++i)
   {
      const std::string name = "PileValue" + std::to_string(i);
      EXPECT_STREQ(LayerWidgetFind(layer.get(), name.c_str())->ItemGet("Type")->StringValueGet(),
                   "NumberLabel")
          << name;
   }
   // The popup's title is a plain Label, and its three amounts below are NumberLabels.
   EXPECT_STREQ(LayerWidgetFind(results.get(), "Panel.Title")->ItemGet("Type")->StringValueGet(), "Label");
   for (const char* path : {"Panel.TimeBonus", "Panel.ScoreThisRound", "Panel.TotalScore"})
   {
      EXPECT_STREQ(LayerWidgetFind(results.get(), path)->ItemGet("Type")->StringValueGet(), "NumberLabel")
          << path;
   }
   // The OK button must exist before its four states are checked against the results popup's
   // sprites.
   const JSONValue* ok = LayerWidgetFind(results.get(), "Panel.OK");
   ASSERT_TRUE(ok);
   for (const char* state : {"UpOutState", "UpOverState", "DownOverState", "DisabledState"})
   {
      const char* animation = ok->ItemGet(state)->StringValueGet();
      EXPECT_TRUE(animation && sprites->ItemStringCheck(animation)) << state;
   }
   // Only English is checked here; the other languages for these keys are checked in the other
   // tests that list them.
   for (const char* key : {"RoundOver", "ArcadeSolitaireWin", "ArcadeSolitaireLose", "ArcadeSolitaireScore",
                           "ArcadeSolitaireRound", "ArcadeSolitaireTimeLeft", "ArcadeSolitaireTimeBonus",
                           "ArcadeSolitaireScoreThisRound", "ArcadeSolitaireTotalScore", "OK"})
   {
      EXPECT_TRUE(texts->ItemStringCheck(key)) << "no English text \"" << key << "\"";
   }
}

// Best 21 and Fast 21 on the arcade template: its options, displays and buttons, the games' piles
// and value displays, and their texts and rules in every language.
TEST(DataCheck, TwentyOneSolitairesFindTheirConstantsAndTexts)
{
   auto consts = BuiltDataLoad("Scripts/BuildConsts");
   auto sprites = BuiltDataLoad("Graphics/GUI/ArcadeSolitaireGame/Sprites");
   ASSERT_TRUE(consts && sprites);
   // Best 21, Fast 21 and the wall games all inherit this template, so its options and buttons are
   // checked once here.
   const JSONValue* templated = consts->ItemGet("MinigameConstsTemplates")->ItemGet("ArcadeSolitaire");
   ASSERT_EQ(templated->TypeGet(), JSONValue::TYPE_OBJECT);
   // The arcade template itself inherits from the Minigame template.
   EXPECT_STREQ(templated->ItemGet("Inherited")->StringValueGet(), "Minigame");
   for (const char* key : {"DelayCardDeal", "DelayCardFlip"})
   {
      EXPECT_TRUE(templated->ItemNumberCheck(key)) << key;
   }
   // All three text flags must be true in the template.
   for (const char* key : {"ScoreTextIncluded", "RoundTextIncluded", "TimeLeftTextIncluded"})
   {
      EXPECT_TRUE(templated->ItemGet(key)->BoolValueGet()) << key;
   }
   // Besides the two 21 games, the keys for the three wall games and their counters are listed, so
   // all five are checked in every language at the end.
   std::vector<std::string> textKeys = {"Best21Solitaire",      "Fast21Solitaire", "Fast21FiveCardHands",
                                        "Fast21TwentyOnes",     "Pick2Solitaire",  "Pick2NeighbourPairs",
                                        "Pick2EqualPairs",      "Sum11Solitaire",  "Sum11Elevens",
                                        "ThreeTowersSolitaire", "ThreeTowersRun"};
   std::map<std::string, bool> options;
   const JSONValue* settings = templated->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      options[name ? name : ""] = option->ItemGet("Default")->BoolValueGet();
      const char* key = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
   }
   // The template offers only the two help options, with these defaults.
   EXPECT_EQ(options, (std::map<std::string, bool>{{"ShowPlayableCards", false}, {"ShowHelpLabels", true}}));
   // Both buttons must be included, placed and defined, and their four state animations must name
   // sprites in the arcade game's sprite list.
   for (const char* name : {"NewGameButton", "TakeScoreButton"})
   {
      const std::string key(name);
      EXPECT_TRUE(templated->ItemGet((key + "Included").c_str())->BoolValueGet()) << key;
      EXPECT_TRUE(templated->ItemPoint2FCheck((key + "Position").c_str())) << key;
      const JSONValue* button = templated->ItemGet(name);
      ASSERT_EQ(button->TypeGet(), JSONValue::TYPE_OBJECT) << key;
      const char* text = button->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(text ? text : "");
      for (const char* state : {"UpOutState", "UpOverState", "DownOverState", "DisabledState"})
      {
         const char* animation = button->ItemGet(state)->StringValueGet();
         EXPECT_TRUE(animation && sprites->ItemStringCheck(animation)) << key << " " << state;
      }
   }
   // The Take Score button's caption must be this exact key.
   EXPECT_STREQ(templated->ItemGet("TakeScoreButton")->ItemGet("TextKey")->StringValueGet(),
                "ArcadeSolitaireTakeScore");

   const struct
   {
      const char* key;
      std::vector<std::string> piles;
      // hands is how many pile value displays the game must turn on, one per Tableau hand.
      i32 hands;
   } games[] = {
       {"Best21Solitaire",
        {"Draw", "Flip", "Waste", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau"},
        5},
       {"Fast21Solitaire",
        {"Draw", "Flip", "Tableau", "Tableau", "Tableau", "Tableau", "Waste", "Foundation"},
        4},
   };
   for (const auto& g : games)
   {
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game) << g.key;
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "ArcadeSolitaire") << g.key;
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      i32 hand = 0;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
         types.push_back(type ? type : "");
         if (types.back() == "Tableau")
         {
            // hand counts up from 0 with each Tableau pile in file order, so the hands' IDs must
            // read 0, 1, 2 and so on.
            EXPECT_EQ(piles->ElementGet(i)->ItemGet("SecondaryID")->IntValueGet(), hand++) << g.key;
            // Only Tableau piles are checked for Medium cards here.
            EXPECT_STREQ(piles->ElementGet(i)->ItemGet("CardSize")->StringValueGet(), "Medium") << g.key;
         }
      }
      EXPECT_EQ(types, g.piles) << g.key;
      // Best 21 needs PileValue0 to PileValue4 included and placed, and Fast 21 needs PileValue0
      // to PileValue3.
      for (i32 i = 0; i < g.hands; i++)
      {
         const std::string value = "PileValue" + std::to_string(i);
         EXPECT_TRUE(game->ItemGet((value + "Included").c_str())->BoolValueGet()) << g.key << " " << value;
         EXPECT_TRUE(game->ItemPoint2FCheck((value + "Position").c_str())) << g.key << " " << value;
      }
   }
   // The wall games: every wall position once, Medium cards inside the table, each listed after the
   // positions it covers so that it is drawn in front of them, and the counters' labels.
   const struct
   {
      // The wall game's key, how many wall positions it has, whether it has a Discard pile, and
      // its counter caption keys.
      const char* key;
      i32 positions;
      bool discard;
      std::vector<std::pair<std::string, std::string>> labels;
   } walls[] = {
       {"Pick2Solitaire",
        33,
        true,
        {{"MiscTextKey", "Pick2NeighbourPairs"}, {"Misc2TextKey", "Pick2EqualPairs"}}},
       {"Sum11Solitaire", 22, true, {{"MiscTextKey", "Sum11Elevens"}}},
       {"ThreeTowersSolitaire", 28, false, {{"Misc2TextKey", "ThreeTowersRun"}}},
   };
   for (const auto& wall : walls)
   {
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + wall.key).c_str());
      ASSERT_TRUE(game) << wall.key;
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "ArcadeSolitaire") << wall.key;
      for (const auto& label : wall.labels)
      {
         EXPECT_STREQ(game->ItemGet(label.first.c_str())->StringValueGet(), label.second.c_str()) << wall.key;
         // Dropping the last three letters ("Key") and appending "Included" gives the flag that
         // shows the counter. For example, MiscTextKey becomes MiscTextIncluded.
         const std::string included = label.first.substr(0, label.first.size() - 3) + "Included";
         EXPECT_TRUE(game->ItemGet(included.c_str())->BoolValueGet()) << wall.key << " " << included;
      }
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::map<std::string, i32> others;
      std::vector<i32> order;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         EXPECT_STREQ(pile->ItemGet("CardSize")->StringValueGet(), "Medium") << wall.key;
         Point2F at;
         EXPECT_TRUE(pile->ItemPoint2FCheck("Position")) << wall.key;
         at = pile->ItemGet("Position")->Point2FValueGet();
         // A Medium card is 80 by 112, centred on its position, above the counters' row.
         EXPECT_TRUE(at.x >= 40 && at.x <= 920 && at.y >= 56 && at.y <= 620 - 56)
             << wall.key << " pile " << i;
         if (type && std::string(type) == "Tableau")
         {
            // Only the Tableau IDs are collected; every other pile is counted by its type.
            order.push_back(pile->ItemGet("SecondaryID")->IntValueGet());
         }
         else
         {
            others[type ? type : ""]++;
         }
      }
      std::vector<i32> sorted(order);
      // The IDs are sorted before the comparison, so it checks that each position from 1 appears
      // exactly once, not the order in the file. Positions start at 1, so Sum11 must hold IDs 1 to
      // 22.
      std::sort(sorted.begin(), sorted.end());
      std::vector<i32> expected;
      for (i32 position = 1; position <= wall.positions; position++)
      {
         expected.push_back(position);
      }
      EXPECT_EQ(sorted, expected) << wall.key;
      // Every wall game has one Draw and one Foundation. Pick2 and Sum11 also need one Discard,
      // and Three Towers must have none.
      std::map<std::string, i32> expectedOthers = {{"Draw", 1}, {"Foundation", 1}};
      if (wall.discard)
      {
         expectedOthers["Discard"] = 1;
      }
      EXPECT_EQ(others, expectedOthers) << wall.key;
   }

   auto fast = BuiltDataLoad("Scripts/Minigames/Fast21Solitaire");
   ASSERT_TRUE(fast);
   // Fast 21 uses both counters, with its own caption keys.
   EXPECT_STREQ(fast->ItemGet("MiscTextKey")->StringValueGet(), "Fast21FiveCardHands");
   EXPECT_STREQ(fast->ItemGet("Misc2TextKey")->StringValueGet(), "Fast21TwentyOnes");
   EXPECT_TRUE(fast->ItemGet("MiscTextIncluded")->BoolValueGet());
   EXPECT_TRUE(fast->ItemGet("Misc2TextIncluded")->BoolValueGet());

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // All five arcade games must ship a rules document in each language.
      for (const char* document :
           {"Best21Solitaire", "Fast21Solitaire", "Pick2Solitaire", "Sum11Solitaire", "ThreeTowersSolitaire"})
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + document + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Bowling solitaire and Cribbage square: their piles, options, score sheet and square labels, the
// square's results layer, and their texts and rules in every language.
TEST(DataCheck, BowlingAndCribbageSquareFindTheirConstantsLayersAndTexts)
{
   const struct
   {
      const char* key;
      const char* layer;
      std::vector<std::string> piles;
      std::string option;
      // Extra widgets the game's layer must hold besides the shared containers; each must be a
      // NumberLabel.
      std::vector<std::string> widgets;
   } games[] = {
       {"BowlingSolitaire",
        "BowlingSolitaireGame",
        {"Draw", "Flip", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau",
         "Tableau", "Tableau", "Tableau", "Waste", "Waste"},
        "WasteHoldsTwo",
        {}},
       {"CribbageSquareSolitaire",
        "CribbageSquareSolitaire",
        {"Draw", "Reserve", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau",
         "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau",
         "Waste"},
        "NoWastePile",
        {"Row0", "Row1", "Row2", "Row3", "Col0", "Col1", "Col2", "Col3"}},
   };
   // Both games read the time and score captions, so these keys start the shared list.
   std::vector<std::string> textKeys = {"TraditionalSolitaireTime", "TraditionalSolitaireScore"};
   for (const auto& g : games)
   {
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      auto layer = BuiltDataLoad((std::string("Graphics/GUI/") + g.layer + "/Widgets").c_str());
      ASSERT_TRUE(game && layer) << g.key;
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire") << g.key;
      textKeys.push_back(g.key);
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
         types.push_back(type ? type : "");
      }
      // The whole pile list is compared in order. For Bowling that is 14 entries: Draw, Flip, ten
      // Tableau piles and two Waste piles.
      EXPECT_EQ(types, g.piles) << g.key;
      std::map<std::string, bool> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         options[name ? name : ""] = option->ItemGet("Default")->BoolValueGet();
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         // Only the game's own rule option is required to restart the game; the two help options
         // are compared by their defaults alone.
         if (name && g.option == name)
         {
            EXPECT_TRUE(option->ItemGet("RequiresMinigameRestart")->BoolValueGet()) << g.key;
         }
      }
      // Each game has just its one rule option, off by default, and the two help options.
      EXPECT_EQ(options, (std::map<std::string, bool>{
                             {g.option, false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}}))
          << g.key;
      std::vector<std::string> widgets = {"CardPileContainer", "CardContainerBottom", "ButtonContainerBottom",
                                          "CardContainerTop",  "HelpLabelContainer",  "DialogContainer"};
      // Cribbage square's row and column labels are appended, so they must exist as well as be
      // NumberLabels.
      widgets.insert(widgets.end(), g.widgets.begin(), g.widgets.end());
      for (const std::string& path : widgets)
      {
         EXPECT_TRUE(LayerWidgetFind(layer.get(), path)) << g.layer << "." << path;
      }
      for (const std::string& label : g.widgets)
      {
         EXPECT_STREQ(LayerWidgetFind(layer.get(), label)->ItemGet("Type")->StringValueGet(), "NumberLabel");
      }
      // Neither game's layer may have a resign button.
      EXPECT_FALSE(LayerWidgetFind(layer.get(), "ResignButton")) << g.layer;
   }
   // The score sheet, read by formatted paths.
   auto sheet = BuiltDataLoad("Graphics/GUI/BowlingSolitaireGame/Widgets");
   ASSERT_TRUE(sheet);
   // The score sheet must have Throw0 to Throw20 (21 throw cells) and Frame0 to Frame9, all plain
   // Labels under Panel.
   for (i32 i = 0; i < 21; i++)
   {
      const std::string path = "Panel.Throw" + std::to_string(i);
      ASSERT_TRUE(LayerWidgetFind(sheet.get(), path)) << path;
      EXPECT_STREQ(LayerWidgetFind(sheet.get(), path)->ItemGet("Type")->StringValueGet(), "Label") << path;
   }
   for (i32 i = 0; i < 10; i++)
   {
      const std::string path = "Panel.Frame" + std::to_string(i);
      ASSERT_TRUE(LayerWidgetFind(sheet.get(), path)) << path;
      EXPECT_STREQ(LayerWidgetFind(sheet.get(), path)->ItemGet("Type")->StringValueGet(), "Label") << path;
   }
   // The Cribbage square results popup leaves the layers below enabled and shows the time and the
   // score as NumberLabels.
   auto results = BuiltDataLoad("Graphics/GUI/CribbageSquareSolitaireResults/Widgets");
   ASSERT_TRUE(results);
   EXPECT_FALSE(results->ItemGet("DisableLayersBelow")->BoolValueGet());
   EXPECT_TRUE(LayerWidgetFind(results.get(), "Panel.Title"));
   for (const char* name : {"Panel.Time", "Panel.Score"})
   {
      ASSERT_TRUE(LayerWidgetFind(results.get(), name)) << name;
      EXPECT_STREQ(LayerWidgetFind(results.get(), name)->ItemGet("Type")->StringValueGet(), "NumberLabel");
   }

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      for (const auto& g : games)
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Gaps, Golf and Nestor on the traditional template: their options, piles, texts and rules.
TEST(DataCheck, GapsGolfAndNestorFindTheirConstantsAndTexts)
{
   const struct
   {
      const char* key;
      std::map<std::string, bool> options;
      std::vector<std::string> piles;
   } games[] = {
       {"GapsSolitaire",
        {{"TwosAlwaysBeginRows", false},
         {"LeftHighOnly", false},
         {"AllowResets", true},
         {"ShowPlayableCards", false},
         {"ShowHelpLabels", true}},
        {"Draw", "Tableau", "Tableau", "Tableau", "Tableau"}},
       {"GolfSolitaire",
        {{"SixTableaus", false},
         {"CantPlayOnKings", false},
         {"ShowPlayableCards", false},
         {"ShowHelpLabels", true}},
        {"Draw", "Foundation", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau"}},
       {"NestorSolitaire",
        {{"OnlyFourReserveCards", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {"Draw", "Foundation", "Reserve", "Reserve", "Reserve", "Reserve", "Reserve", "Reserve", "Reserve",
         "Reserve", "Reserve", "Reserve", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau", "Tableau",
         "Tableau"}},
   };
   // The shuffle caption and Nestor's reserve caption are read by the code, not by an option, so
   // they are listed up front.
   std::vector<std::string> textKeys = {"ShuffleWithNumber", "NestorSolitaireReserve"};
   for (const auto& g : games)
   {
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game) << g.key;
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire") << g.key;
      textKeys.push_back(g.key);
      std::map<std::string, bool> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const std::string name =
             option->ItemGet("Name")->StringValueGet() ? option->ItemGet("Name")->StringValueGet() : "";
         options[name] = option->ItemGet("Default")->BoolValueGet();
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         // The rules are fixed for a deal; the two helps may change in play.
         const bool rule = name != "ShowPlayableCards" && name != "ShowHelpLabels";
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << g.key << " " << name;
      }
      EXPECT_EQ(options, g.options) << g.key;
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
         types.push_back(type ? type : "");
      }
      // The pile types are compared in order. Golf, for example, has Draw and Foundation followed
      // by seven Tableau piles.
      EXPECT_EQ(types, g.piles) << g.key;
   }
   auto gaps = BuiltDataLoad("Scripts/Minigames/GapsSolitaire");
   ASSERT_TRUE(gaps);
   // Gaps must include a Reset button and give it a position.
   EXPECT_TRUE(gaps->ItemGet("ResetButtonIncluded")->BoolValueGet());
   EXPECT_TRUE(gaps->ItemPoint2FCheck("ResetButtonPosition"));
   // The stock only passes cards through; it shows no picture of its own.
   EXPECT_FALSE(gaps->ItemGet("CardPiles")->ElementGet(0)->ItemStringCheck("Animation"));

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // The shuffle caption of each language is passed to CribbageLineFormatCheck and must pass.
      EXPECT_TRUE(CribbageLineFormatCheck(texts->ItemGet("ShuffleWithNumber")->StringValueGet())) << language;
      for (const auto& g : games)
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// The open tableau solitaires: each on the traditional template, its piles in the roles and order
// its rules look for (foundations before the columns), every pile on the table and clear of the
// menu bar's corner, and every caption and help document in each language.
TEST(DataCheck, OpenTableauSolitairesFindTheirPilesTextsAndHelp)
{
   struct Game
   {
      // The game's key, used for its constants file, its title text and its help document.
      const char* key;
      // Pile count by type: Draw, Tableau, Foundation, Reserve, Talon.
      i32 counts[5];
      // The Draw pile is a stock the player sees.
      bool stockShown;
   } games[] = {
       {"BakersDozenSolitaire", {1, 13, 4, 0, 0}, false},
       {"BeleagueredCastleSolitaire", {1, 8, 4, 1, 0}, false},
       {"BristolSolitaire", {1, 8, 4, 3, 0}, true},
       {"EightOffSolitaire", {1, 8, 4, 8, 0}, false},
       {"EliminatorSolitaire", {1, 4, 8, 1, 0}, false},
       {"ColoradoSolitaire", {1, 20, 8, 1, 0}, true},
       {"BatsfordSolitaire", {1, 10, 8, 1, 1}, true},
   };
   // The names line up with the indices of counts, so counts[1] counts Tableau piles.
   const char* const types[] = {"Draw", "Tableau", "Foundation", "Reserve", "Talon"};
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const Game& g : games)
   {
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      const JSONValue* piles = game->ItemGet("CardPiles");
      i32 counts[5] = {0, 0, 0, 0, 0};
      bool columnSeen = false;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* typeName = pile->ItemGet("Type")->StringValueGet();
         const std::string type = typeName ? typeName : "";
         for (i32 t = 0; t < 5; t++)
         {
            // A pile adds one to the counter of its type. A type outside these five is counted
            // nowhere, so it does not fail this check.
            counts[t] += type == types[t] ? 1 : 0;
         }
         columnSeen = columnSeen || type == "Tableau";
         EXPECT_FALSE(columnSeen && type == "Foundation") << "a foundation after a column";
         ASSERT_TRUE(pile->ItemPoint2FCheck("Position")) << i;
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         // A stock the player never sees is skipped after its two checks, so the placement and
         // label checks below apply only to shown piles.
         if (type == "Draw" && !g.stockShown)
         {
            // Emptied by the deal: off the table, with no picture.
            EXPECT_LT(at.y, 0.0f);
            EXPECT_FALSE(pile->ItemStringCheck("Animation"));
            continue;
         }
         // These are bounds on the pile's centre, not its edges.
         EXPECT_TRUE(at.x >= 30.0f && at.x <= 930.0f && at.y >= 60.0f && at.y <= 640.0f) << type << " " << i;
         // A pile is under the menu bar when it is right of 650 across and above 100 down, and its
         // top is above 66. A pile at (700, 90) has its top at 34 and fails.
         EXPECT_FALSE(at.x > 650.0f && at.y < 100.0f && at.y - 56.0f < 66.0f) << "under the menu bar";
         if (type == "Draw")
         {
            // A stock the player sees carries one help label, its card count.
            EXPECT_EQ(pile->ItemGet("HelpLabels")->CountGet(), 1) << "the stock's card count";
         }
      }
      for (i32 t = 0; t < 5; t++)
      {
         EXPECT_EQ(counts[t], g.counts[t]) << types[t];
      }
      // Keys are gathered per game and checked before moving to the next game.
      std::vector<std::string> textKeys = {g.key};
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         EXPECT_TRUE(option->ItemGet("Name")->StringValueGet());
         const char* caption = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(caption ? caption : "");
         const JSONValue* values = option->ItemGet("Values");
         for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
         {
            // Value captions are pushed as they are read, for options whose Values is an array.
            textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
         }
      }
      for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
      {
         auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
         ASSERT_TRUE(texts) << language;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
         }
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Clock, Calculation, Eagle Wing, Betsy Ross and Alhambra: their options with their defaults, texts
// and help in every language, the pile roles their rules find (foundations before columns, card
// counts on the stock and the trunk), the Reset button of the talon games, and tables whose piles,
// fans included, stay apart and clear of the menu bar's corner and the button row.
TEST(DataCheck, ClockCalculationAndTalonGamesFindTheirDataAndLayTheirTablesApart)
{
   struct Box
   {
      float x, y, w, h;
      std::string what;
   };
   const auto overlap = [](const Box& a, const Box& b)
   { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
   struct Game
   {
      const char* key;
      // The expected option defaults, the rule options included.
      std::map<std::string, bool> defaults;
      // Type and secondary ID of every pile.
      std::set<std::pair<std::string, i32>> piles;
      // Whether the game must include a Reset button, which then counts as furniture and adds its
      // caption key.
      bool reset;
      // The most cards a fanned pile of the type shows.
      std::map<std::string, i32> fanned;
      // The piles that carry a card count.
      std::set<std::pair<std::string, i32>> counted;
   };
   // The range is inclusive at both ends, so ids("Tableau", 0, 11) gives the 12 pairs Tableau 0 to
   // Tableau 11.
   const auto ids = [](const char* type, i32 first, i32 last)
   {
      std::set<std::pair<std::string, i32>> found;
      for (i32 id = first; id <= last; id++)
      {
         found.insert({type, id});
      }
      return found;
   };
   // The parts are merged into one set; a pair named in two parts appears once.
   const auto joined = [](std::initializer_list<std::set<std::pair<std::string, i32>>> parts)
   {
      std::set<std::pair<std::string, i32>> all;
      for (const auto& part : parts)
      {
         all.insert(part.begin(), part.end());
      }
      return all;
   };
   // The stock has no SecondaryID, so it is listed as Draw with -1.
   const std::set<std::pair<std::string, i32>> stock = {{"Draw", -1}};
   const Game games[] = {
       {"ClockSolitaire",
        {{"DealWinnableHand", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        joined({stock, {{"Flip", 0}, {"Waste", 0}, {"Waste", 1}}, ids("Tableau", 0, 11)}),
        false,
        {},
        stock},
       {"CalculationSolitaire",
        {{"FourColumns", true}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        joined({stock, {{"Talon", -1}}, ids("Reserve", 0, 3), ids("Foundation", 0, 3), ids("Tableau", 0, 4)}),
        false,
        {},
        stock},
       {"EagleWingSolitaire",
        {{"SeventeenCardReserve", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        joined({stock, {{"Talon", -1}, {"Reserve", -1}}, ids("Foundation", 0, 3), ids("Tableau", 0, 7)}),
        true,
        {{"Tableau", 3}},
        {{"Draw", -1}, {"Reserve", -1}}},
       {"BetsyRossSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        joined({stock, {{"Talon", -1}}, ids("Reserve", 0, 3), ids("Foundation", 0, 3)}),
        true,
        {},
        stock},
       {"AlhambraSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        joined({stock, {{"Talon", -1}, {"Flip", -1}}, ids("Foundation", 0, 7), ids("Reserve", 0, 7)}),
        true,
        {{"Reserve", 4}},
        stock},
   };
   auto graphics = BuiltDataLoad("Graphics/GraphicsConsts");
   ASSERT_TRUE(graphics);
   const JSONValue* templates = graphics->ItemGet("CardPileTemplates");
   // Card sizes by name, as width and height; a pile's box is built from its size.
   const std::map<std::string, Point2F> sizes = {
       {"Small", {60, 84}}, {"Medium", {80, 112}}, {"Large", {100, 140}}};
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const Game& game : games)
   {
      SCOPED_TRACE(game.key);
      auto consts = BuiltDataLoad((std::string("Scripts/Minigames/") + game.key).c_str());
      ASSERT_TRUE(consts);
      EXPECT_STREQ(consts->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      std::vector<std::string> textKeys = {game.key};
      std::map<std::string, bool> defaults;
      const JSONValue* settings = consts->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         defaults[name ? name : ""] = option->ItemGet("Default")->BoolValueGet();
         const bool rule =
             name && std::strcmp(name, "ShowPlayableCards") != 0 && std::strcmp(name, "ShowHelpLabels") != 0;
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << name;
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
      }
      EXPECT_EQ(defaults, game.defaults);
      // The game's Reset flag must match the table above, whether true or false.
      EXPECT_EQ(consts->ItemGet("ResetButtonIncluded")->BoolValueGet(), game.reset);
      // The fixed furniture: the menu bar's panel, the New Game, Undo and Reset buttons.
      std::vector<Box> boxes = {{692, 6, 260, 60, "menu bar"}};
      // Each game's own constants are passed, so a game that moves New Game or Undo is checked at
      // its own place.
      for (const char* button : {"NewGameButton", "UndoButton"})
      {
         const Box2F at = TableButtonBoxGet(consts.get(), button);
         boxes.push_back({at.x, at.y, at.width, at.height, button});
      }
      if (game.reset)
      {
         const Box2F at = TableButtonBoxGet(consts.get(), "ResetButton");
         boxes.push_back({at.x, at.y, at.width, at.height, "Reset"});
         // The Reset caption is read straight from the game's constants, not from the template.
         textKeys.push_back(consts->ItemGet("ResetButton")->ItemGet("TextKey")->StringValueGet());
      }
      std::set<std::pair<std::string, i32>> piles;
      std::set<std::pair<std::string, i32>> counted;
      bool columnSeen = false;
      const JSONValue* specifications = consts->ItemGet("CardPiles");
      for (i32 i = 0; i < specifications->CountGet(); i++)
      {
         const JSONValue* pile = specifications->ElementGet(i);
         const std::string type =
             pile->ItemGet("Type")->StringValueGet() ? pile->ItemGet("Type")->StringValueGet() : "";
         const i32 id =
             pile->ItemNumberCheck("SecondaryID") ? pile->ItemGet("SecondaryID")->IntValueGet() : -1;
         // insert reports false when the same type and ID pair is already in the set, which
         // catches two piles with one identity.
         EXPECT_TRUE(piles.insert({type, id}).second) << type << " " << id << " twice";
         // A double-click tries the piles in this order: the foundations come first.
         columnSeen = columnSeen || type == "Tableau";
         EXPECT_FALSE(columnSeen && type == "Foundation") << "pile " << i;
         const JSONValue* labels = pile->ItemGet("HelpLabels");
         // A pile counts as counted only when its first help label uses the CardCount procedure;
         // later labels are not looked at.
         if (labels->TypeGet() == JSONValue::TYPE_ARRAY && labels->CountGet() > 0 &&
             std::string(labels->ElementGet(0)->ItemGet("TextProcedure")->StringValueGet()) == "CardCount")
         {
            counted.insert({type, id});
         }
         // The card size and the fan, from the pile or its template.
         const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
         std::string size =
             pile->ItemGet("CardSize")->StringValueGet() ? pile->ItemGet("CardSize")->StringValueGet() : "";
         Point2F offset;
         i32 fannedMax = -1;
         // The loop walks the inheritance chain, starting at the pile's template and moving to
         // each template's own parent until a template names none. The nearest template that gives
         // each value wins.
         for (const JSONValue* source = inherited ? templates->ItemGet(inherited) : nullptr; source;
              source = source->ItemGet("Inherited")->StringValueGet()
                           ? templates->ItemGet(source->ItemGet("Inherited")->StringValueGet())
                           : nullptr)
         {
            // A CardSize on the pile itself beats every template, because size is already set and
            // is not overwritten.
            if (size.empty() && source->ItemGet("CardSize")->StringValueGet())
            {
               size = source->ItemGet("CardSize")->StringValueGet();
            }
            // A zero offset counts as not yet found, so a template whose offset is (0, 0) lets a
            // farther template's offset show through.
            if (offset.x == 0 && offset.y == 0 && source->ItemPoint2FCheck("CardPositionOffset"))
            {
               offset = source->ItemGet("CardPositionOffset")->Point2FValueGet();
            }
            if (fannedMax < 0 && source->ItemNumberCheck("CardsFannedMax"))
            {
               fannedMax = source->ItemGet("CardsFannedMax")->IntValueGet();
            }
         }
         // The pile's own offset is applied after the chain and replaces any template's.
         if (pile->ItemPoint2FCheck("CardPositionOffset"))
         {
            offset = pile->ItemGet("CardPositionOffset")->Point2FValueGet();
         }
         // The size must be one of the three known names, or the sizes lookup below would have
         // nothing to return.
         ASSERT_EQ(sizes.count(size), 1u) << "pile " << i;
         const Point2F card = sizes.at(size);
         // Stacked piles lean by a fraction of a pixel a card; fanned ones spread their shown cards.
         i32 shown = offset.x < 1 && offset.y < 1 ? 52 : (game.fanned.count(type) ? game.fanned.at(type) : 1);
         // A CardsFannedMax from a template replaces the guess. With a (0, 20) offset and three
         // cards shown, spreadY is 40, so a Medium box is 80 by 152.
         shown = fannedMax > 0 ? fannedMax : shown;
         float spreadX = offset.x * static_cast<float>(shown - 1);
         float spreadY = offset.y * static_cast<float>(shown - 1);
         // A span limit on the pile replaces the vertical spread; the horizontal spread is kept.
         if (pile->ItemNumberCheck("CardsSpanLengthMax"))
         {
            spreadY = pile->ItemGet("CardsSpanLengthMax")->FloatValueGet();
         }
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         // The box starts at the card's top-left corner, half a card from its centre, and grows
         // right and down by the spread.
         const Box box = {at.x - card.x / 2, at.y - card.y / 2, card.x + spreadX, card.y + spreadY,
                          type + " " + std::to_string(id)};
         EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 960 && box.y + box.h <= 720) << box.what;
         // Each pile is tested against the furniture and the piles before it; the furniture is not
         // tested against itself here.
         for (const Box& other : boxes)
         {
            EXPECT_FALSE(overlap(box, other)) << box.what << " overlaps " << other.what;
         }
         boxes.push_back(box);
      }
      EXPECT_EQ(piles, game.piles);
      // counted must match exactly, so an unexpected card count on a pile fails, as well as a
      // missing one.
      EXPECT_EQ(counted, game.counted);
      for (u32 language = 0; language < TEXT_LANGUAGE_COUNT; language++)
      {
         const std::string name = TextManager::LanguageNameGet(language);
         auto texts = BuiltDataLoad(("Text/" + name + "/Text").c_str());
         ASSERT_TRUE(texts) << name;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << name << " has no text \"" << key << "\"";
         }
         EXPECT_TRUE(
             std::filesystem::is_regular_file(data + "/Text/" + name + "/HelpGames/" + game.key + ".txt"))
             << name << " has no rules";
      }
   }
}

// Euchre solitaire: its constants with the trump indicator and the four score pairs, its piles in
// Large cards on the table, its three layers with the widgets the code reads, and its texts, the
// call-trump format and the rules in every language.
TEST(DataCheck, EuchreSolitaireFindsItsConstantsLayersAndTexts)
{
   auto game = BuiltDataLoad("Scripts/Minigames/EuchreSolitaire");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
   // Euchre shows a trump indicator whose widget must have at least one child.
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorWidget")->ItemGet("Children")->CountGet() > 0);
   // The trump choice shows its cards in Large size.
   EXPECT_STREQ(game->ItemGet("TrumpSelectionCardSize")->StringValueGet(), "Large");
   std::map<std::string, bool> options;
   std::vector<std::string> textKeys = {"EuchreSolitaire"};
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      options[name ? name : ""] = option->ItemGet("Default")->BoolValueGet();
      const char* key = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
   }
   EXPECT_EQ(options, (std::map<std::string, bool>{{"ShowPlayableCards", false}, {"ShowHelpLabels", true}}));
   auto layer = BuiltDataLoad("Graphics/GUI/EuchreSolitaireGame/Widgets");
   ASSERT_TRUE(layer);
   // Each display needs an Included flag, positions for its number and its caption, and both
   // widgets in the game layer.
   for (const std::string pair : {"Score", "AIScore", "Round", "TricksTaken"})
   {
      SCOPED_TRACE(pair);
      EXPECT_TRUE(game->ItemGet((pair + "TextIncluded").c_str())->BoolValueGet());
      EXPECT_TRUE(game->ItemPoint2FCheck((pair + "NumberPosition").c_str()));
      EXPECT_TRUE(game->ItemPoint2FCheck((pair + "TextPosition").c_str()));
      // LayerWidgetFind is called with the built std::string path here.
      const JSONValue* number = LayerWidgetFind(layer.get(), pair + "Number");
      const JSONValue* text = LayerWidgetFind(layer.get(), pair + "Text");
      ASSERT_TRUE(number && text);
      EXPECT_STREQ(number->ItemGet("Type")->StringValueGet(), "NumberLabel");
      EXPECT_STREQ(text->ItemGet("Type")->StringValueGet(), "Label");
      const char* caption = text->ItemGet("TextKey")->StringValueGet();
      // The caption's key comes from the layer widget, so it joins the keys every language must
      // hold.
      textKeys.push_back(caption ? caption : "");
      // Captions end left of their numbers, on the table's right.
      const Point2F at = game->ItemGet((pair + "TextPosition").c_str())->Point2FValueGet();
      const Point2F numberAt = game->ItemGet((pair + "NumberPosition").c_str())->Point2FValueGet();
      // The caption's right edge, its position plus its bounds' width, must not pass the number's
      // x.
      EXPECT_LE(at.x + text->ItemGet("Bounds")->Box2FValueGet().width, numberAt.x);
      // The caption must start at 640 or further right on the table.
      EXPECT_GE(at.x, 640.0f);
   }
   for (const char* path : {"CardPileContainer", "CardContainerBottom", "ButtonContainerBottom",
                            "CardContainerTop", "HelpLabelContainer", "DialogContainer"})
   {
      EXPECT_TRUE(LayerWidgetFind(layer.get(), path)) << path;
   }
   // The piles: the stock, the fanned turn-up row, the two trick piles, the discards and the hand.
   const JSONValue* piles = game->ItemGet("CardPiles");
   std::vector<std::string> types;
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      types.push_back(type ? type : "");
      if (types.back() == "Tableau")
      {
         // The types list puts the five Tableau piles at indices 5 to 9, so their IDs must be 0 to
         // 4.
         EXPECT_EQ(pile->ItemGet("SecondaryID")->IntValueGet(), i - 5);
      }
      const char* size = pile->ItemGet("CardSize")->StringValueGet();
      const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
      // A pile is Large either by its own CardSize or through a template whose name contains
      // "Large".
      EXPECT_TRUE((size && std::string(size) == "Large") ||
                  (inherited && std::string(inherited).find("Large") != std::string::npos))
          << i;
      // A Large card is 100 by 140 around its position.
      const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
      // With 100 by 140 cards on the 960 by 720 table, the centre must lie between 50 and 910
      // across and between 70 and 650 down.
      EXPECT_TRUE(at.x - 50 >= 0 && at.x + 50 <= 960 && at.y - 70 >= 0 && at.y + 70 <= 720) << i;
      // Under the menu bar means a right edge past 692 with a top above 66. A pile at (660, 120)
      // has its right edge at 710 and its top at 50, so it fails.
      EXPECT_FALSE(at.x + 50 > 692 && at.y - 70 < 66) << i << " lies under the menu bar";
      // On the button row means a left edge before 366 with a bottom below 664. A pile at (300,
      // 600) has its left edge at 250 and its bottom at 670, so it fails.
      EXPECT_FALSE(at.x - 50 < 366 && at.y + 70 > 664) << i << " lies on the button row";
   }
   EXPECT_EQ(types, (std::vector<std::string>{"Draw", "Flip", "Waste", "Foundation", "Discard", "Tableau",
                                              "Tableau", "Tableau", "Tableau", "Tableau"}));
   // The turn-up row fans to the right and stops short of the Discard.
   const JSONValue* flip = piles->ElementGet(1);
   // The Flip pile is element 1 and the Discard element 4. The right edge of Flip's span plus half
   // a card must not pass Discard's left edge. A Flip at x = 150 with a 300 span reaches 500, so
   // Discard's centre must be at 550 or beyond.
   EXPECT_LE(flip->ItemGet("Position")->Point2FValueGet().x +
                 flip->ItemGet("CardsSpanLengthMax")->FloatValueGet() + 50,
             piles->ElementGet(4)->ItemGet("Position")->Point2FValueGet().x - 50);

   // The popups' widgets, of the kinds the code takes them for.
   auto suit = BuiltDataLoad("Graphics/GUI/EuchreSolitaireSuit/Widgets");
   // The suit popup and the results popup are both needed before their widgets are checked.
   auto results = BuiltDataLoad("Graphics/GUI/EuchreSolitaireResults/Widgets");
   ASSERT_TRUE(suit && results);
   // Each popup widget is paired with the widget type it must have.
   const std::pair<const char*, const char*> suitWidgets[] = {{"Panel.Text", "Label"},
                                                              {"Panel.Hearts", "PressButton"},
                                                              {"Panel.Spades", "PressButton"},
                                                              {"Panel.Diamonds", "PressButton"},
                                                              {"Panel.Clubs", "PressButton"},
                                                              {"Panel.PickUp", "PressButton"},
                                                              {"Panel.Pass", "PressButton"},
                                                              {"Panel.TurnUpCard", "Sprite"},
                                                              {"Panel.DoubleDown", "ToggleButton"},
                                                              {"Panel.DoubleDownLabel", "Label"},
                                                              {"Panel.DoubleDownRiskLabel", "Label"}};
   for (const auto& [path, type] : suitWidgets)
   {
      const JSONValue* widget = LayerWidgetFind(suit.get(), path);
      ASSERT_TRUE(widget) << path;
      EXPECT_STREQ(widget->ItemGet("Type")->StringValueGet(), type) << path;
      // Only widgets that carry a TextKey add one to the list; the suit buttons and the sprite may
      // have none.
      const char* key = widget->ItemGet("TextKey")->StringValueGet();
      if (key)
      {
         textKeys.push_back(key);
      }
   }
   // The suit popup's panel must define an Exit transition.
   EXPECT_TRUE(LayerWidgetFind(suit.get(), "Panel")->ItemGet("Transitions")->ItemGet("Exit"));
   EXPECT_STREQ(LayerWidgetFind(results.get(), "Panel.Title")->ItemGet("TextKey")->StringValueGet(),
                "Scores");
   EXPECT_STREQ(LayerWidgetFind(results.get(), "Panel.OK")->ItemGet("Type")->StringValueGet(), "PressButton");
   // Both results rows hold the same four Label cells, such as Panel.Player0.PlayerName.
   for (const char* row : {"Panel.Player0", "Panel.Player1"})
   {
      for (const char* cell : {"PlayerName", "TricksTaken", "GameScore", "ScoreChange"})
      {
         const std::string path = std::string(row) + "." + cell;
         const JSONValue* widget = LayerWidgetFind(results.get(), path);
         ASSERT_TRUE(widget) << path;
         EXPECT_STREQ(widget->ItemGet("Type")->StringValueGet(), "Label") << path;
      }
   }
   // These keys are read by the code rather than named in a widget, so they are added by hand.
   for (const char* key :
        {"EuchreSolitaireComputer", "EuchreSolitaireTricksTaken", "EuchreSolitaireGameScore",
         "EuchreSolitaireScoreChange", "EuchreCallTrump", "EuchreSelect", "CardSuitHearts", "CardSuitSpades",
         "CardSuitDiamonds", "CardSuitClubs", "Scores", "OK"})
   {
      textKeys.push_back(key);
   }

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // The question is a format for the suit's name.
      EXPECT_TRUE(
          EuchreSolitaireSuitPopup::CallTrumpFormatCheck(texts->ItemGet("EuchreCallTrump")->StringValueGet()))
          << language;
      // The score column reads alike: the player's caption (the name through its format) ends with
      // the same mark as the computer's, the hand's and the tricks' captions.
      const char* playerFormat = texts->ItemGet("EuchreSolitairePlayerScore")->StringValueGet();
      // The player's caption is checked with "s" before snprintf below uses it as a format with
      // one string argument.
      ASSERT_TRUE(playerFormat && FormatConversionsCheck(playerFormat, "s")) << language;
      // snprintf truncates to 127 characters and always ends the text with a null byte.
      char playerCaption[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      // The format comes from the data rather than a literal, so the warning for a non-literal
      // format is turned off around this one call.
      std::snprintf(playerCaption, sizeof(playerCaption), playerFormat, "Player");
#pragma GCC diagnostic pop
      // column[0] is the player's caption with "Player" formatted in; column[1] is the computer's
      // caption, which the others are measured against.
      std::vector<std::string> column = {playerCaption};
      for (const char* key : {"EuchreSolitaireComputerScore", "EuchreSolitaireHand", "EuchreSolitaireTricks"})
      {
         const char* caption = texts->ItemGet(key)->StringValueGet();
         column.emplace_back(caption ? caption : "");
      }
      for (const std::string& caption : column)
      {
         // Every caption, column[1] included, must be non-empty and end with the same last byte as
         // the computer's. "Player:" and "Computer:" both end in ':' and pass.
         EXPECT_TRUE(!caption.empty() && !column[1].empty() && caption.back() == column[1].back())
             << language << ": \"" << caption << "\" ends unlike \"" << column[1] << "\"";
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/EuchreSolitaire.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Forty Thieves, Four Seasons, Mount Olympus, Yukon, Scorpion and Seahaven Towers: their options,
// the piles their rules look for (foundations first), their texts and help in every language, and
// tables whose piles, fanned to their span limits, and stock labels stay inside the table, apart,
// and clear of the menu bar's panel and the button row.
TEST(DataCheck, BuilderSolitairesFindTheirDataAndLayTheirTablesApart)
{
   struct Box
   {
      float x, y, w, h;
      std::string what;
   };
   auto overlap = [](const Box& a, const Box& b)
   { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
   // The menu bar's panel is a fixed 260 by 60 box at (692, 6); the buttons follow it from the
   // template.
   std::vector<Box> furniture = {{692, 6, 260, 60, "menu bar"}};
   for (const char* button : {"NewGameButton", "UndoButton"})
   {
      // With no game passed, both the positions and the caption boxes come from the template, so
      // all six games share this furniture.
      const Box2F at = TableButtonBoxGet(nullptr, button);
      furniture.push_back({at.x, at.y, at.width, at.height, button});
   }
   const struct
   {
      const char* key;
      std::map<std::string, bool> options;
      std::map<std::string, i32> piles;
      // The card size every pile must use, unless it is laid in rows.
      const char* cardSize;
      // The deal empties the Draw pile: it lies off the table with no picture and no label.
      bool stockHidden;
   } games[] = {
       {"FortyThievesSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Reserve", 1}, {"Foundation", 8}, {"Tableau", 10}},
        "Medium",
        false},
       {"FourSeasonsSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Talon", 1}, {"Foundation", 4}, {"Tableau", 5}},
        "Medium",
        false},
       {"MountOlympusSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Foundation", 16}, {"Tableau", 9}},
        "Medium",
        false},
       {"YukonSolitaire",
        {{"ColumnsInAlternatingColors", true}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Foundation", 4}, {"Tableau", 7}},
        "Medium",
        true},
       {"ScorpionSolitaire",
        {{"ThreeCardsFaceDown", true},
         {"OnlyKingsInEmpty", true},
         {"ShowPlayableCards", false},
         {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Tableau", 7}},
        "Medium",
        false},
       {"SeahavenTowersSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        {{"Draw", 1}, {"Reserve", 4}, {"Foundation", 4}, {"Tableau", 10}},
        "Medium",
        true},
   };
   const std::string data = TestSupport::BuildDataFolderGet();
   auto graphics = BuiltDataLoad("Graphics/GraphicsConsts");
   ASSERT_TRUE(graphics);
   for (const auto& g : games)
   {
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      std::vector<std::string> textKeys = {g.key};
      std::map<std::string, bool> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         const std::string named = name ? name : "";
         options[named] = option->ItemGet("Default")->BoolValueGet();
         const bool rule = named != "ShowPlayableCards" && named != "ShowHelpLabels";
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << named;
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
      }
      EXPECT_EQ(options, g.options);
      // Only Large and Medium are told apart; any other size name gets Medium's 80 by 112.
      const float w = std::string(g.cardSize) == "Large" ? 100.0f : 80.0f;
      const float h = std::string(g.cardSize) == "Large" ? 140.0f : 112.0f;
      std::map<std::string, i32> counts;
      std::vector<Box> boxes;
      bool columnSeen = false;
      const JSONValue* piles = game->ItemGet("CardPiles");
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* typeName = pile->ItemGet("Type")->StringValueGet();
         const std::string type = typeName ? typeName : "";
         counts[type]++;
         columnSeen = columnSeen || type == "Tableau";
         EXPECT_FALSE(columnSeen && type == "Foundation") << "a foundation after a column";
         const char* size = pile->ItemGet("CardSize")->StringValueGet();
         const char* inheritedName = pile->ItemGet("Inherited")->StringValueGet();
         const std::string inherited = inheritedName ? inheritedName : "";
         // A pile laid in rows (a long waste) may take smaller cards to fit them all.
         const i32 perRow =
             pile->ItemNumberCheck("CardsPerRowMax") ? pile->ItemGet("CardsPerRowMax")->IntValueGet() : 0;
         // A pile passes if it names the size itself, inherits a template whose name contains it,
         // or is laid in rows.
         EXPECT_TRUE((size && std::string(size) == g.cardSize) ||
                     inherited.find(g.cardSize) != std::string::npos || perRow > 0)
             << i;
         ASSERT_TRUE(pile->ItemPoint2FCheck("Position")) << i;
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         const JSONValue* labels = pile->ItemGet("HelpLabels");
         if (type == "Draw" && g.stockHidden)
         {
            // The whole card must lie above the table: a centre at -60 with a 112 tall card has
            // its bottom at -4.
            EXPECT_LT(at.y + h / 2, 0.0f);
            EXPECT_FALSE(pile->ItemStringCheck("Animation"));
            // A hidden stock must carry no help label array.
            EXPECT_NE(labels->TypeGet(), JSONValue::TYPE_ARRAY);
            continue;
         }
         // Every shown pile must have a picture, whether it is a stock or not.
         EXPECT_TRUE(pile->ItemStringCheck("Animation")) << i;
         const std::string what = type + " " + std::to_string(i);
         // A fanned pile reaches its span limit beyond its first card.
         const float span = pile->ItemNumberCheck("CardsSpanLengthMax")
                                ? pile->ItemGet("CardsSpanLengthMax")->FloatValueGet()
                                : 0.0f;
         // A template whose name contains "Row" fans to the right; every other pile is taken to
         // fan downward.
         const bool row = inherited.find("Row") != std::string::npos;
         // A rows pile is handled here alone: its box is added and the span and label checks below
         // are skipped.
         if (perRow > 0)
         {
            // Rows of small cards holding the whole two-deck stock's 64 cards.
            ASSERT_NE(inheritedName, nullptr) << what;
            // The step between cards in a row comes from the pile's template and the step between
            // rows from the pile itself.
            const Point2F step = graphics->ItemGet("CardPileTemplates")
                                     ->ItemGet(inheritedName)
                                     ->ItemGet("CardPositionOffset")
                                     ->Point2FValueGet();
            const Point2F down = pile->ItemGet("CardRowPositionOffset")->Point2FValueGet();
            // The number of rows is 64 divided by perRow, rounded up. With 13 cards per row, (64 +
            // 12) / 13 = 5 rows.
            const float rows = static_cast<float>((64 + perRow - 1) / perRow);
            // The box is a 60 by 84 card centred on the position, widened by perRow - 1 steps and
            // lengthened by rows - 1 steps. A step of 20 across with 13 per row gives 60 + 240 =
            // 300 wide.
            boxes.push_back({at.x - 30, at.y - 42, 60 + step.x * static_cast<float>(perRow - 1),
                             84 + down.y * (rows - 1.0f), what});
            continue;
         }
         if (type == "Tableau" || row)
         {
            // Columns and row fans must set a span limit greater than zero, since the box below
            // grows by it.
            EXPECT_GT(span, 0.0f) << what << " has no span limit";
         }
         // A row fan grows the box to the right by its span, and any other pile grows it downward.
         // A Medium column with a 300 span is 80 by 412.
         boxes.push_back(
             {at.x - w / 2, at.y - h / 2, w + (row ? span : 0.0f), h + (row ? 0.0f : span), what});
         if (type == "Draw")
         {
            // A shown stock must carry exactly one label, which is added as a 120 by 26 box so
            // that it too stays apart from the piles.
            ASSERT_EQ(labels->TypeGet(), JSONValue::TYPE_ARRAY);
            ASSERT_EQ(labels->CountGet(), 1) << "the stock's card count";
            const Point2F offset = labels->ElementGet(0)->ItemGet("PositionOffset")->Point2FValueGet();
            boxes.push_back({at.x + offset.x, at.y + offset.y, 120, 26, "the stock's label"});
         }
      }
      EXPECT_EQ(counts, g.piles);
      // Each box must be inside the table, clear of all the furniture, and apart from every later
      // box. The furniture is not tested against itself here.
      for (size_t i = 0; i < boxes.size(); i++)
      {
         const Box& a = boxes[i];
         EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 960 && a.y + a.h <= 720)
             << a.what << " off the table";
         for (const Box& f : furniture)
         {
            EXPECT_FALSE(overlap(a, f)) << a.what << " under the " << f.what;
         }
         for (size_t j = i + 1; j < boxes.size(); j++)
         {
            EXPECT_FALSE(overlap(a, boxes[j])) << a.what << " overlaps " << boxes[j].what;
         }
      }
      for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
      {
         auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
         ASSERT_TRUE(texts) << language;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
         }
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Red and Black, Sultan, Strategy, Terrace and Shamrocks on the traditional template: options,
// piles with the foundations first, card counts on the stocks and Terrace's reserve, texts, rules.
TEST(DataCheck, StockAndBaseRankSolitairesFindTheirConstantsAndTexts)
{
   // The vector is taken by value, so each call returns a new list with count copies of the type
   // appended.
   auto repeated = [](std::vector<std::string> types, const char* type, i32 count)
   {
      // This overload of insert appends count copies of the one type.
      types.insert(types.end(), count, type);
      return types;
   };
   const struct
   {
      const char* key;
      std::map<std::string, bool> options;
      std::vector<std::string> piles;
      bool resetButton;
      // The types of the piles, in pile order, that must carry a card count label.
      std::vector<std::string> counted;
   } games[] = {
       {"RedAndBlackSolitaire",
        {{"ReversePlay", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        repeated(repeated({}, "Foundation", 8), "Tableau", 8),
        true,
        {"Draw"}},
       {"SultanSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        repeated(repeated({}, "Foundation", 9), "Tableau", 8),
        true,
        {"Draw"}},
       {"StrategySolitaire",
        {{"SixTableaus", false}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        repeated(repeated({}, "Foundation", 4), "Tableau", 8),
        false,
        {"Draw"}},
       {"TerraceSolitaire",
        {{"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        repeated(repeated({}, "Foundation", 8), "Tableau", 9),
        false,
        {"Draw", "Reserve"}},
       {"ShamrocksSolitaire",
        {{"OnlyAcesStart", true}, {"ShowPlayableCards", false}, {"ShowHelpLabels", true}},
        repeated(repeated({}, "Foundation", 4), "Tableau", 18),
        false,
        {}},
   };
   // The piles after the foundations and the columns, per game, in their order.
   const std::map<std::string, std::vector<std::string>> others = {
       {"RedAndBlackSolitaire", {"Draw", "Talon"}},
       {"SultanSolitaire", {"Draw", "Talon"}},
       {"StrategySolitaire", {"Draw", "Reserve"}},
       {"TerraceSolitaire", {"Draw", "Talon", "Reserve"}},
       {"ShamrocksSolitaire", {"Draw"}},
   };
   // SolitaireReset is listed once for all five games.
   std::vector<std::string> textKeys = {"SolitaireReset"};
   for (const auto& g : games)
   {
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game) << g.key;
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire") << g.key;
      textKeys.push_back(g.key);
      std::map<std::string, bool> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const std::string name =
             option->ItemGet("Name")->StringValueGet() ? option->ItemGet("Name")->StringValueGet() : "";
         options[name] = option->ItemGet("Default")->BoolValueGet();
         const char* key = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(key ? key : "");
         const bool rule = name != "ShowPlayableCards" && name != "ShowHelpLabels";
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << g.key << " " << name;
      }
      EXPECT_EQ(options, g.options) << g.key;
      EXPECT_EQ(game->ItemGet("ResetButtonIncluded")->BoolValueGet(), g.resetButton) << g.key;
      EXPECT_EQ(game->ItemPoint2FCheck("ResetButtonPosition"), g.resetButton) << g.key;
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      std::vector<std::string> counted;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         types.push_back(type ? type : "");
         const JSONValue* labels = pile->ItemGet("HelpLabels");
         // Only a pile with at least one help label is looked at, and its first label must be the
         // card count.
         if (labels && labels->CountGet() > 0)
         {
            EXPECT_STREQ(labels->ElementGet(0)->ItemGet("TextProcedure")->StringValueGet(), "CardCount")
                << g.key;
            // Pile types are recorded in pile order, so Terrace must count its Draw before its
            // Reserve.
            counted.push_back(types.back());
         }
      }
      // The foundations and the columns first, in their order; the other piles after them.
      std::vector<std::string> expected = g.piles;
      // The full expected list for Terrace is 8 Foundation, 9 Tableau, then Draw, Talon and
      // Reserve: 20 entries.
      expected.insert(expected.end(), others.at(g.key).begin(), others.at(g.key).end());
      EXPECT_EQ(types, expected) << g.key;
      // Shamrocks expects no counted pile at all, so any help label on its piles fails here.
      EXPECT_EQ(counted, g.counted) << g.key;
   }

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      for (const auto& g : games)
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Aces Up, Aces and Kings, Baroness and the open-layout builders: each on the traditional template,
// its piles in the roles and order its rules look for (foundations before the columns), every pile
// on the table, clear of the menu bar's corner and the button row, no two overlapping (a fanned
// pile reaches as far as its span limit), a card count on each stock the player sees, and every
// caption and help document in each language.
TEST(DataCheck, OpenLayoutSolitairesFindTheirPilesTextsAndHelp)
{
   struct Game
   {
      const char* key;
      // Pile count by type: Draw, Tableau, Foundation, Reserve, Talon, Waste.
      i32 counts[6];
      // Whether the player sees the Draw pile. A hidden one must lie above the table with no
      // picture.
      bool stockShown;
   } games[] = {
       {"AcesUpSolitaire", {1, 4, 1, 0, 0, 1}, true},
       {"AcesAndKingsSolitaire", {1, 4, 8, 2, 1, 0}, true},
       {"BaronessSolitaire", {1, 7, 1, 0, 0, 0}, true},
       {"FourFreeSolitaire", {1, 8, 4, 4, 0, 0}, false},
       {"FortressSolitaire", {1, 10, 4, 0, 0, 0}, false},
       {"FlowerGardenSolitaire", {1, 6, 4, 1, 0, 0}, false},
       {"PenguinSolitaire", {1, 7, 4, 7, 0, 0}, false},
       {"LaBelleLucieSolitaire", {1, 16, 4, 0, 0, 0}, false},
   };
   // The names line up with the indices of counts, so counts[5] counts Waste piles.
   const char* const types[] = {"Draw", "Tableau", "Foundation", "Reserve", "Talon", "Waste"};
   // Unlike the other tests, a box here is held by its four edges.
   struct Box
   {
      float left, top, right, bottom;
   };
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const Game& g : games)
   {
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TraditionalSolitaire");
      const JSONValue* piles = game->ItemGet("CardPiles");
      i32 counts[6] = {0, 0, 0, 0, 0, 0};
      bool columnSeen = false;
      std::vector<Box> boxes;
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* typeName = pile->ItemGet("Type")->StringValueGet();
         const std::string type = typeName ? typeName : "";
         for (i32 t = 0; t < 6; t++)
         {
            counts[t] += type == types[t] ? 1 : 0;
         }
         columnSeen = columnSeen || type == "Tableau";
         EXPECT_FALSE(columnSeen && type == "Foundation") << "a foundation after a column";
         ASSERT_TRUE(pile->ItemPoint2FCheck("Position")) << i;
         const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
         if (type == "Draw" && !g.stockShown)
         {
            // Emptied by the deal: off the table, with no picture.
            EXPECT_LT(at.y, 0.0f);
            EXPECT_FALSE(pile->ItemStringCheck("Animation"));
            continue;
         }
         if (type == "Draw")
         {
            // A shown stock carries one help label, its card count.
            EXPECT_EQ(pile->ItemGet("HelpLabels")->CountGet(), 1) << "the stock's card count";
         }
         // The card's size and the fan's direction, from the pile or its template.
         const char* inheritedName = pile->ItemGet("Inherited")->StringValueGet();
         const std::string inherited = inheritedName ? inheritedName : "";
         const char* sizeName = pile->ItemGet("CardSize")->StringValueGet();
         // Without a CardSize on the pile, the template's name stands in as the size and is
         // searched for "Large" or "Medium".
         const std::string size = sizeName ? sizeName : inherited;
         const bool large = size.find("Large") != std::string::npos;
         ASSERT_TRUE(large || size.find("Medium") != std::string::npos) << i << " " << size;
         // Medium gives a half-card of 40 by 56 and Large one of 50 by 70.
         const float halfWidth = large ? 50.0f : 40.0f;
         const float halfHeight = large ? 70.0f : 56.0f;
         Box box{at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
         // Any inheriting pile is taken as a fan and must set a span limit. A template whose name
         // starts with "Column" grows the box downward; any other grows it to the right.
         if (!inherited.empty())
         {
            ASSERT_TRUE(pile->ItemNumberCheck("CardsSpanLengthMax")) << i << " fans without a limit";
            const float span = pile->ItemGet("CardsSpanLengthMax")->FloatValueGet();
            (inherited.find("Column") == 0 ? box.bottom : box.right) += span;
         }
         // The top edge may not rise above 60, so nothing reaches into the strip at the top of the
         // table.
         EXPECT_TRUE(box.left >= 0.0f && box.right <= 960.0f && box.top >= 60.0f && box.bottom <= 720.0f)
             << type << " " << i << " off the table";
         // A box past 650 across whose top is above 66 sits under the menu bar's corner.
         EXPECT_FALSE(box.right > 650.0f && box.top < 66.0f) << type << " " << i << " under the menu bar";
         // A box starting left of 560 whose bottom passes 658 sits on the button row.
         EXPECT_FALSE(box.left < 560.0f && box.bottom > 658.0f) << type << " " << i << " on the button row";
         for (const Box& other : boxes)
         {
            // The inequalities are strict, so boxes whose edges only touch are accepted.
            EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom &&
                         other.top < box.bottom)
                << type << " " << i << " overlaps another pile";
         }
         boxes.push_back(box);
      }
      for (i32 t = 0; t < 6; t++)
      {
         EXPECT_EQ(counts[t], g.counts[t]) << types[t];
      }
      std::vector<std::string> textKeys = {g.key};
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         // A nameless option stops the test, since its name is turned into a std::string below.
         ASSERT_TRUE(name);
         const char* caption = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(caption ? caption : "");
         const bool rule = std::string(name) != "ShowPlayableCards" && std::string(name) != "ShowHelpLabels";
         EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(), rule) << name;
      }
      if (game->ItemGet("ResetButtonIncluded")->BoolValueGet())
      {
         const char* caption = game->ItemGet("ResetButton")->ItemGet("TextKey")->StringValueGet();
         // A game with a Reset button must caption it with the redeal key, which then has to exist
         // in every language.
         EXPECT_STREQ(caption, "SolitaireRedeal");
         textKeys.push_back(caption ? caption : "");
      }
      for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
      {
         auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
         ASSERT_TRUE(texts) << language;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
         }
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}
} // namespace
} // namespace CorvaleTest
