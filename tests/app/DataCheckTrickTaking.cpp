// The data check of the trick-taking games: each finds its constants, layers, texts, speech and help
// in every language.
#include "games/tricktaking/Pinochle4Players.h"
#include "tests/app/DataCheckSupport.h"

namespace CorvaleTest
{
namespace
{
// Registering from a namespace-scope initializer hands the AppEnvironment to Google Test, which
// owns it and runs its SetUp before the first test of this binary, so every BuiltDataLoad below
// runs inside that environment; the returned pointer is never read.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Euchre must inherit the four-player trick template, list exactly five settings with their
// defaults, carry one Discard pile and give every character enough lines per voice group. It
// gathers the fixed text keys plus every setting's captions, then checks each key and the help
// file in seven languages.
TEST(DataCheck, EuchreFindsItsConstantsTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Euchre");
   // ASSERT ends the test here when the data does not load, because every later line dereferences
   // game.
   ASSERT_TRUE(game);
   // The constants must build on the TrickTaking4Players template; the Bridge, Pinochle, Spades,
   // Oh Hell, Whist and Pitch tests pin the same parent.
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
   // These twelve keys are read directly by the game; the settings loop below appends each
   // setting's caption and the captions of its values, so a setting added to the data is checked
   // in every language without editing this list.
   std::vector<std::string> textKeys = {"EuchreBidTitle",
                                        "EuchrePass",
                                        "EuchreNoTrumpLabel",
                                        "EuchreHigh",
                                        "EuchreLow",
                                        "EuchreGoItAlone",
                                        "EuchreGoItAloneHint",
                                        "EuchreResultsLastScore",
                                        "EuchreResultsScoreChange",
                                        "EuchreResultsGameScore",
                                        "HeartsReviewHand",
                                        "OK"};
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      // A default that is not a string is rendered as "true" or "false", so boolean and string
      // defaults compare in one map: a boolean false StickTheDealer becomes "false" and matches
      // the expected entry. A setting without a name is stored under the empty key and then shows
      // up as an extra entry.
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      // The array test in the loop condition lets a setting with no Values array add only its own
      // caption, because the loop then runs zero times.
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   // The map comparison is exact, so a setting added, renamed or dropped in the data fails here
   // just as a changed default does.
   EXPECT_EQ(options, (std::map<std::string, std::string>{{"ScoreToWin", "10Points"},
                                                          {"StickTheDealer", "false"},
                                                          {"EuchreNoTrumpAceHigh", "false"},
                                                          {"EuchreNoTrumpAceLow", "false"},
                                                          {"CardSorting", "Descending"}}));
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemGet("TeamPanelsIncluded")->BoolValueGet());
   // Two team panel places, one for each partnership.
   EXPECT_EQ(game->ItemGet("TeamPanelPositions")->CountGet(), 2);
   // For Euchre only the Discard piles are counted; the number of Hand, Trick or Take piles is not
   // checked here.
   i32 discards = 0;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      // A pile without a Type string counts as zero instead of reaching strcmp with a null
      // pointer.
      discards += type && std::strcmp(type, "Discard") == 0 ? 1 : 0;
   }
   EXPECT_EQ(discards, 1);
   // Every character has two lines or more for each thing a Euchre player says; the general
   // dialog check finds their texts and recordings.
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   // Both tables are needed before the loop; ASSERT stops the test rather than dereferencing a
   // failed load.
   ASSERT_TRUE(build && dialogConsts);
   // Each key of the Characters object is a character id, used as the prefix of that character's
   // dialog group names.
   const JSONValue* characters = build->ItemGet("Characters");
   // At least one character is required, so an empty Characters object cannot pass by running the
   // loop zero times.
   ASSERT_GT(characters->CountGet(), 0);
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      for (const char* line :
           {"CARD_SHARED_I_WIN_HAND_BIG", "CARD_SHARED_I_WIN_HAND", "CARD_SHARED_WEPARTNERS_WIN_BARELY",
            "CARD_SHARED_WEPARTNERS_WIN_GAME", "CARD_SHARED_WEPARTNERS_WIN_BIG",
            "CARD_SHARED_WEOPPONENTS_WIN_BARELY", "CARD_SHARED_WEOPPONENTS_WIN_GAME",
            "CARD_SHARED_WEOPPONENTS_WIN_BIG", "BRIDGE_NOTRUMP", "EUCHRE_I_PICK_IT_UP", "EUCHRE_PICK_IT_UP",
            "GENERIC_I_PASS", "CARD_SHARED_HEARTS", "CARD_SHARED_SPADES", "CARD_SHARED_DIAMONDS",
            "CARD_SHARED_CLUBS"})
      {
         // Group names join the character key, an underscore and the line, so a character keyed K
         // is looked up as "K_GENERIC_I_PASS".
         const std::string group = std::string(it.node->key) + "_" + line;
         const JSONValue* lines = dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str());
         // The streamed group name tells which character and which of the sixteen lines failed.
         EXPECT_EQ(lines->TypeGet(), JSONValue::TYPE_ARRAY) << group;
         // The win-hand line was another game's first, with one line.
         EXPECT_GE(lines->CountGet(), std::strcmp(line, "CARD_SHARED_I_WIN_HAND") == 0 ? 1 : 2) << group;
      }
   }
   // Help files are checked on disk under the build data folder, not through BuiltDataLoad.
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      // Each language's table loads from "Text/<language>/Text"; the ASSERT ends the whole test at
      // the first language that fails to load, leaving the later languages unchecked.
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         // One EXPECT per key and language, so a gap names both the language and the key.
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/Euchre.txt";
      // Only the existence of a regular file is checked, not its contents.
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Pinochle gets Euchre's checks plus a text key for every meld kind in the game header, one
// sorting setting with three values, four trick-review hands, a Meld pile per seat, its bidding
// voice lines and, in each language, the meld line's format and the PointCount array.
TEST(DataCheck, PinochleFindsItsConstantsTextsSpeechAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Pinochle4Players");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
   std::vector<std::string> textKeys = {
       "Melding", "PinochleMeldError", "PlayerMeld",       "Pass",          "Bid",           "BidAmountLabelShort",
       "Score",   "Scores",            "TeamWin",          "TeamAnd",       "DefaultDraw",   "PinochleBidTitle",
       "PinochleTrumpTitle", "MeldButton", "MeldDone",     "PinochleCounters", "PinochleScoreHand", "PinochleMelds",
       "Pinochle4Players", "HeartsReviewHand", "CardSuitHearts", "CardSuitSpades",
       "CardSuitDiamonds", "CardSuitClubs", "OK"};
   // The meld keys come from PinochleMeldKeyGet, so a new kind counted in PINOCHLE_MELD_KIND_COUNT
   // adds its key to the check without editing this test.
   for (i32 kind = 0; kind < PINOCHLE_MELD_KIND_COUNT; kind++)
   {
      textKeys.push_back(PinochleMeldKeyGet(kind));
   }
   const JSONValue* settings = game->ItemGet("Settings");
   // ASSERT, not EXPECT, because ElementGet(0) below needs an element and a second setting would
   // go unchecked.
   ASSERT_EQ(settings->CountGet(), 1);
   const JSONValue* sorting = settings->ElementGet(0);
   // The only setting is CardSorting, defaulting to Descending.
   EXPECT_STREQ(sorting->ItemGet("Name")->StringValueGet(), "CardSorting");
   EXPECT_STREQ(sorting->ItemGet("Default")->StringValueGet(), "Descending");
   textKeys.push_back(sorting->ItemGet("TextKey")->StringValueGet());
   const JSONValue* values = sorting->ItemGet("Values");
   // Exactly three sorting values; their captions join the key list.
   ASSERT_EQ(values->CountGet(), 3);
   for (i32 v = 0; v < values->CountGet(); v++)
   {
      textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
   }
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemGet("TeamPanelsIncluded")->BoolValueGet());
   EXPECT_EQ(game->ItemGet("TeamPanelPositions")->CountGet(), 2);
   // TrickReviewHandHands holds one entry for each of the four seats.
   EXPECT_EQ(game->ItemGet("TrickReviewHandHands")->CountGet(), 4);
   // A Hand, Trick, Take and Meld pile for each seat, and the Draw pile.
   std::map<std::string, i32> pileTypes;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      // A pile without a Type is counted under the empty key, which then fails the map comparison
      // as an extra entry.
      pileTypes[type ? type : ""]++;
   }
   // Seventeen piles in all; any other type, such as a Discard pile, fails the comparison.
   EXPECT_EQ(pileTypes, (std::map<std::string, i32>{{"Draw", 1}, {"Hand", 4}, {"Trick", 4}, {"Take", 4}, {"Meld", 4}}));
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(build && dialogConsts);
   const JSONValue* characters = build->ItemGet("Characters");
   ASSERT_GT(characters->CountGet(), 0);
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      // Pinochle requires only its bidding and pass lines, each with at least two recordings per
      // character.
      for (const char* line :
           {"PINOCHLE_I_BID", "PINOCHLE_I_RAISE_OPPONENT", "PINOCHLE_I_RAISE_PARTNER", "GENERIC_I_PASS"})
      {
         const std::string group = std::string(it.node->key) + "_" + line;
         const JSONValue* lines = dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str());
         EXPECT_EQ(lines->TypeGet(), JSONValue::TYPE_ARRAY) << group;
         // Two lines or more, as Euchre requires for most of its lines.
         EXPECT_GE(lines->CountGet(), 2) << group;
      }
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
      // The meld line takes exactly one name; the review's melds are counted points.
      EXPECT_TRUE(FormatConversionsCheck(texts->ItemGet("PlayerMeld")->StringValueGet(), "s")) << language;
      // PointCount must be an array in every language, not a single string.
      EXPECT_EQ(texts->ItemGet("PointCount")->TypeGet(), JSONValue::TYPE_ARRAY) << language;
      // The help file is named after the game's script, Pinochle4Players.
      const std::string path = data + "/Text/" + language + "/HelpGames/Pinochle4Players.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// The meld popup stays open over the meld display: its panel leaves the human's own meld in sight,
// however many of the hand's twelve cards it holds.
TEST(DataCheck, PinochleMeldPopupLeavesTheHumansMeldInSight)
{
   // Three tables are needed: the game's piles, the small card fronts for the card size, and the
   // meld popup's widgets.
   auto game = BuiltDataLoad("Scripts/Minigames/Pinochle4Players");
   auto small = BuiltDataLoad("Graphics/Sprites/Cards/Fronts/Classic/Small");
   auto meldLayer = BuiltDataLoad("Graphics/GUI/Pinochle4PlayerMeld/Widgets");
   ASSERT_TRUE(game && small && meldLayer);
   // The card size is the H_1 frame of the small fronts, taken as the size of every small card; a
   // positive width is required so the box below is not empty.
   const Point2F card = small->ItemGet("H_1")->ItemGet("FrameSize")->Point2FValueGet();
   ASSERT_GT(card.x, 0.0f);
   const JSONValue* panel = LayerWidgetFind(meldLayer.get(), "Panel");
   ASSERT_TRUE(panel);
   Point2F at;
   Box2F popup;
   // The panel's Bounds and PositionOffset are both read, because the box is only in screen
   // coordinates once the offset is added below.
   panel->Point2FGet(&at, "PositionOffset", nullptr, "DataCheck", nullptr, false);
   panel->Box2FGet(&popup, "Bounds", nullptr, "DataCheck", nullptr, false);
   // Adding the offset makes the popup comparable with pile positions, which are screen
   // coordinates.
   popup.x += at.x;
   popup.y += at.y;
   const JSONValue* piles = game->ItemGet("CardPiles");
   i32 found = 0;
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      // Only the Meld pile owned by seat 0 is measured; other seats' meld piles are free to lie
      // under the popup.
      if (!type || std::strcmp(type, "Meld") != 0 || pile->ItemGet("OwnerID")->IntValueGet() != 0)
      {
         continue;
      }
      found++;
      // The card box below uses the Small frame size, so the pile's card size is pinned first; a
      // pile drawn at another size would make that box wrong.
      EXPECT_STREQ(pile->ItemGet("CardSize")->StringValueGet(), "Small");
      Point2F first;
      Point2F step;
      pile->Point2FGet(&first, "Position", nullptr, "DataCheck", nullptr, false);
      pile->Point2FGet(&step, "CardPositionOffset", nullptr, "DataCheck", nullptr, false);
      // The box runs from the first card's centre to the twelfth's, eleven steps on, padded by
      // half a card each side; min handles negative steps. With first.x = 400, step.x = 20 and
      // card.x = 60, x = min(400, 620) - 30 = 370 and width = 20 * 11 + 60 = 280.
      const Box2F cards{std::min(first.x, first.x + step.x * 11) - card.x / 2,
                        std::min(first.y, first.y + step.y * 11) - card.y / 2,
                        std::fabs(step.x) * 11 + card.x, std::fabs(step.y) * 11 + card.y};
      // The comparisons are strict, so boxes that only share an edge do not count as overlapping:
      // a popup ending at x = 370 beside cards starting at 370 passes.
      EXPECT_FALSE(popup.x < cards.x + cards.width && cards.x < popup.x + popup.width &&
                   popup.y < cards.y + cards.height && cards.y < popup.y + popup.height)
          << "the meld popup " << popup.x << "|" << popup.y << " " << popup.width << "x" << popup.height
          << " covers the human's meld " << cards.x << "|" << cards.y << " " << cards.width << "x"
          << cards.height;
      // The screen is taken as 960 by 720, and the whole fan of twelve cards must fit inside it.
      EXPECT_TRUE(cards.x >= 0 && cards.y >= 0 && cards.x + cards.width <= 960 &&
                  cards.y + cards.height <= 720)
          << "the human's meld leaves the screen";
   }
   // Exactly one such pile must be found, so a changed type or owner cannot let the loop pass by
   // checking nothing.
   EXPECT_EQ(found, 1);
}

// Bridge must inherit the four-player template and keep three settings in order. Every non-Take
// pile must lie on screen and off the menu bar, and the table, bid popup and score sheet must hold
// their widgets. Characters need enough lines per group, and every gathered key, the seat title's
// format and the help's scoring figures must be present in each language.
TEST(DataCheck, BridgeFindsItsConstantsLayersTextsSpeechAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Bridge");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
   // Fixed keys read directly by the game; the settings, the score sheet's captions and the list
   // below add more before the language loop.
   std::vector<std::string> textKeys = {"Bridge", "BridgeContractLabelShort", "TricksTakenLabelShort", "Score", "Pass",
                                        "Double", "Redouble", "BridgeBidTitle", "TeamAnd",
                                        "TrickReviewPreviousButton"};
   // The bid popup's title for another seat, and the declarer's doubled or redoubled contract.
   for (const char* key : {"BridgeBidTitleSeat", "BridgeDoubleShort", "BridgeRedoubleShort"})
   {
      textKeys.push_back(key);
   }
   // The three options, each restarting the game but the sorting, with the defaults the rules assume.
   const struct
   {
      // Name expected for the setting at this index; settings are compared by position.
      const char* name;
      // Expected Default string of that setting.
      const char* fallback;
      // Number of entries the setting's Values array must hold.
      i32 values;
      // Expected RequiresMinigameRestart flag: true for Variation and DummySettings, false for
      // CardSorting.
      bool restart;
   } options[] = {{"Variation", "RubberBridge", 2, true},
                  {"DummySettings", "NeverDummy", 3, true},
                  {"CardSorting", "Descending", 3, false}};
   const JSONValue* settings = game->ItemGet("Settings");
   // ASSERT so the indexed loop below never reads past three settings or leaves a fourth
   // unchecked.
   ASSERT_EQ(settings->CountGet(), 3);
   // Settings are matched by index, so reordering them in the data fails even with the same names.
   for (i32 i = 0; i < 3; i++)
   {
      const JSONValue* setting = settings->ElementGet(i);
      EXPECT_STREQ(setting->ItemGet("Name")->StringValueGet(), options[i].name);
      EXPECT_STREQ(setting->ItemGet("Default")->StringValueGet(), options[i].fallback);
      EXPECT_EQ(setting->ItemGet("RequiresMinigameRestart")->BoolValueGet(), options[i].restart);
      textKeys.push_back(setting->ItemGet("TextKey")->StringValueGet());
      const JSONValue* values = setting->ItemGet("Values");
      // ASSERT, since the value captions come from this array; the message names the setting.
      ASSERT_EQ(values->CountGet(), options[i].values) << options[i].name;
      for (i32 v = 0; v < values->CountGet(); v++)
      {
         textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
      }
   }
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemGet("TeamPanelsIncluded")->BoolValueGet());
   EXPECT_EQ(game->ItemGet("TeamPanelPositions")->CountGet(), 2);
   // Every pile on the table and clear of the menu bar, but the Take piles, which lie off it.
   std::map<std::string, i32> pileTypes;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      pileTypes[type ? type : ""]++;
      Point2F at;
      pile->Point2FGet(&at, "Position", nullptr, "DataCheck", nullptr, false);
      // Take piles skip both placement checks, and so does a pile without a Type, though it is
      // still counted.
      if (type && std::strcmp(type, "Take") != 0)
      {
         // Each pile's point is treated as a card centre with a half-size of 40 by 56, which must
         // stay inside the 960 by 720 screen: a pile at x = 30 fails because 30 - 40 is below
         // zero.
         EXPECT_TRUE(at.x - 40 >= 0 && at.x + 40 <= 960 && at.y - 56 >= 0 && at.y + 56 <= 720) << type;
         // The menu bar is taken as x from 692 to 952 and y below 66: a pile at (900, 100) fails
         // since 940 > 692, 860 < 952 and 100 - 56 = 44 < 66.
         EXPECT_FALSE(at.x + 40 > 692 && at.x - 40 < 952 && at.y - 56 < 66) << type << " under the menu bar";
      }
   }
   // Thirteen piles and no Meld or Discard pile.
   EXPECT_EQ(pileTypes, (std::map<std::string, i32>{{"Draw", 1}, {"Hand", 4}, {"Trick", 4}, {"Take", 4}}));

   // The auction grid and every button of the bid popup.
   auto table = BuiltDataLoad("Graphics/GUI/BridgeGame/Widgets");
   auto bid = BuiltDataLoad("Graphics/GUI/BridgeBid/Widgets");
   ASSERT_TRUE(table && bid);
   // typeOf gives a widget's Type by dotted path, or "<missing>" when the widget or its Type is
   // absent, so an absent widget fails with a readable message instead of a crash, and absence
   // itself can be asserted.
   auto typeOf = [](const JSONValue* layer, const std::string& path)
   {
      const JSONValue* widget = LayerWidgetFind(layer, path);
      const char* type = widget ? widget->ItemGet("Type")->StringValueGet() : nullptr;
      return std::string(type ? type : "<missing>");
   };
   for (const char* name : {"PlayerPanelContainer", "CardPileContainer", "CardContainerBottom", "CardContainerTop",
                            "ChipContainerTop", "ChipContainerBottom", "HelpLabelContainer", "ButtonContainerBottom",
                            "DialogContainer", "Auction"})
   {
      // Ten containers of the table layer, the Auction grid among them.
      EXPECT_EQ(typeOf(table.get(), name), "Container") << name;
   }
   // The auction grid needs Bid1 to Bid20 as labels.
   for (i32 i = 1; i <= 20; i++)
   {
      EXPECT_EQ(typeOf(table.get(), "Auction.Bid" + std::to_string(i)), "Label") << i;
   }
   // And one name label for each of the four seats.
   for (i32 i = 1; i <= 4; i++)
   {
      EXPECT_EQ(typeOf(table.get(), "Auction.Name" + std::to_string(i)), "Label") << i;
   }
   // Seven levels by five strains make thirty-five bid buttons, with paths such as "Call.Bid3N".
   for (i32 level = 1; level <= 7; level++)
   {
      for (const char* strain : {"C", "D", "H", "S", "N"})
      {
         const std::string path = "Call.Bid" + std::to_string(level) + strain;
         EXPECT_EQ(typeOf(bid.get(), path), "PressButton") << path;
      }
   }
   // Pass and Double sit beside the bid buttons in the same Call panel.
   EXPECT_EQ(typeOf(bid.get(), "Call.Pass"), "PressButton");
   EXPECT_EQ(typeOf(bid.get(), "Call.Double"), "PressButton");
   // DisableLayersBelow must be true, keeping the table below from taking input while the popup is
   // up.
   EXPECT_TRUE(bid->ItemGet("DisableLayersBelow")->BoolValueGet()) << "the bid popup is modal";

   // The score sheet: a caption per row and column, both sides' numbers, OK and no Cancel, on the table.
   auto sheet = BuiltDataLoad("Graphics/GUI/BridgeResults/Widgets");
   ASSERT_TRUE(sheet);
   // The score sheet blocks the layers below in the same way.
   EXPECT_TRUE(sheet->ItemGet("DisableLayersBelow")->BoolValueGet()) << "the score sheet is modal";
   EXPECT_EQ(typeOf(sheet.get(), "Panel.Title"), "Label");
   EXPECT_EQ(typeOf(sheet.get(), "Panel.OK"), "PressButton");
   EXPECT_EQ(typeOf(sheet.get(), "Panel.TrickReviewHand"), "PressButton");
   // "<missing>" is what typeOf returns for an absent path, so this requires that the sheet has no
   // Cancel button.
   EXPECT_EQ(typeOf(sheet.get(), "Panel.Cancel"), "<missing>");
   EXPECT_EQ(typeOf(sheet.get(), "Panel.Game4"), "Label");
   // Twelve rows; each side below needs a NumberLabel for every row, twenty-four in all.
   const char* const rows[] = {"ScoreRubberBonus",  "ScoreSlamBonus",   "ScoreMadeDouble",
                               "ScoreHonors",       "ScoreUndertricks", "ScoreOverTricks",
                               "ScorePrevOverLine", "ScoreGame1",       "ScoreGame2",
                               "ScoreGame3",        "ScoreGame4",       "ScoreRunningTotal"};
   for (const char* side : {"NorthSouth", "EastWest"})
   {
      // Each side also carries a PlayerNames label.
      EXPECT_EQ(typeOf(sheet.get(), std::string("Panel.") + side + ".PlayerNames"), "Label") << side;
      for (const char* row : rows)
      {
         EXPECT_EQ(typeOf(sheet.get(), std::string("Panel.") + side + "." + row), "NumberLabel")
             << side << row;
      }
   }
   for (const char* row : rows)
   {
      // ScoreGame4's caption is the Panel.Game4 label checked above; every other row's caption
      // sits at Panel.Captions.<row>.
      const std::string caption =
          std::string(row) == "ScoreGame4" ? "Panel.Game4" : std::string("Panel.Captions.") + row;
      const JSONValue* label = LayerWidgetFind(sheet.get(), caption);
      // ASSERT, because the next line reads the label's TextKey.
      ASSERT_TRUE(label) << caption;
      // Each caption's key joins the list, so the sheet's row names are checked in every language.
      textKeys.push_back(label->ItemGet("TextKey")->StringValueGet());
   }
   const JSONValue* panel = LayerWidgetFind(sheet.get(), "Panel");
   ASSERT_TRUE(panel);
   Point2F at;
   panel->Point2FGet(&at, "PositionOffset", nullptr, "DataCheck", nullptr, false);
   Box2F box;
   panel->Box2FGet(&box, "Bounds", nullptr, "DataCheck", nullptr, false);
   // Only the panel's offset and its Bounds size are used here; the Bounds origin is not added.
   EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + box.width <= 960 && at.y + box.height <= 720)
       << "the sheet fits";
   // Keys the sheet and the end of the game read directly.
   for (const char* key : {"RubberScore", "We", "They", "TeamWin", "DefaultDraw", "HeartsReviewHand", "OK"})
   {
      textKeys.push_back(key);
   }

   auto build = BuiltDataLoad("Scripts/BuildConsts");
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(build && dialogConsts);
   const JSONValue* characters = build->ItemGet("Characters");
   ASSERT_GT(characters->CountGet(), 0);
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      // Fifteen lines per character: the seven levels, the four suits, no trump, double, redouble
      // and pass.
      for (const char* line :
           {"CARD_SHARED_ONE", "CARD_SHARED_TWO", "CARD_SHARED_THREE", "CARD_SHARED_FOUR", "CARD_SHARED_FIVE",
            "CARD_SHARED_SIX", "CARD_SHARED_SEVEN", "CARD_SHARED_HEARTS", "CARD_SHARED_SPADES",
            "CARD_SHARED_DIAMONDS", "CARD_SHARED_CLUBS", "BRIDGE_NOTRUMP", "BRIDGE_DOUBLE", "BRIDGE_REDOUBLE",
            "GENERIC_I_PASS"})
      {
         const std::string group = std::string(it.node->key) + "_" + line;
         const JSONValue* lines = dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str());
         EXPECT_EQ(lines->TypeGet(), JSONValue::TYPE_ARRAY) << group;
         // At least two recordings in every group.
         EXPECT_GE(lines->CountGet(), 2) << group;
      }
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
      // The bid popup names the seat it calls for with one name.
      EXPECT_TRUE(FormatConversionsCheck(texts->ItemGet("BridgeBidTitleSeat")->StringValueGet(), "s"))
          << language;
      const std::string path = data + "/Text/" + language + "/HelpGames/Bridge.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      // The help tells the scoring: the grand slam's vulnerable bonus and the rubber's two bonuses.
      std::ifstream help(path);
      const std::string helpText((std::istreambuf_iterator<char>(help)), std::istreambuf_iterator<char>());
      for (const char* figure : {"1500", "700", "500", "150"})
      {
         // A plain substring search: the figure may stand anywhere in the text.
         EXPECT_NE(helpText.find(figure), std::string::npos) << language << " help lacks " << figure;
      }
   }
}

// In double dummy all four hands lie face up while the human calls for every seat: the bid popup
// and the picture of its panel leave each dealt hand's thirteen cards and the auction grid in sight.
TEST(DataCheck, BridgeBidPopupLeavesEveryDealtHandAndTheAuctionInSight)
{
   // Five tables: the game's piles, the graphics constants for pile templates, the medium card
   // fronts, and the bid and table layers.
   auto game = BuiltDataLoad("Scripts/Minigames/Bridge");
   auto graphics = BuiltDataLoad("Graphics/GraphicsConsts");
   auto medium = BuiltDataLoad("Graphics/Sprites/Cards/Fronts/Classic/Medium");
   auto bid = BuiltDataLoad("Graphics/GUI/BridgeBid/Widgets");
   auto table = BuiltDataLoad("Graphics/GUI/BridgeGame/Widgets");
   ASSERT_TRUE(game && graphics && medium && bid && table);
   // The hands are measured with the H_1 frame of the medium fronts, which must have a positive
   // width.
   const Point2F card = medium->ItemGet("H_1")->ItemGet("FrameSize")->Point2FValueGet();
   ASSERT_GT(card.x, 0.0f);
   // Strict comparisons: boxes that only touch along an edge do not overlap.
   auto overlap = [](const Box2F& a, const Box2F& b)
   { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; };
   // Formats a box as "x|y wxh", truncating to whole numbers, for failure messages.
   auto text = [](const Box2F& b)
   {
      return std::to_string(static_cast<i32>(b.x)) + "|" + std::to_string(static_cast<i32>(b.y)) + " " +
             std::to_string(static_cast<i32>(b.width)) + "x" + std::to_string(static_cast<i32>(b.height));
   };

   // The popup's box, widened to its panel's picture with the picture's shadow.
   const JSONValue* call = LayerWidgetFind(bid.get(), "Call");
   ASSERT_TRUE(call);
   Point2F at;
   Box2F popup;
   call->Point2FGet(&at, "PositionOffset", nullptr, "DataCheck", nullptr, false);
   call->Box2FGet(&popup, "Bounds", nullptr, "DataCheck", nullptr, false);
   // The Call panel's Bounds are moved by its offset into screen coordinates.
   popup.x += at.x;
   popup.y += at.y;
   // The panel's picture is read raw in binary mode, since its size comes from the file's header
   // and not from the layer data.
   std::ifstream picture(TestSupport::BuildDataFolderGet() + "/Graphics/GUI/Bridge/Panel.png",
                         std::ios::binary);
   const std::string png((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
   // Twenty-four bytes reach the end of the height field read at byte 20; a missing or shorter
   // file stops the test before be32 reads past the string.
   ASSERT_GE(png.size(), 24u);
   // be32 joins four bytes most significant first, the big-endian order PNG uses, casting through
   // u8 so bytes above 127 are not sign-extended.
   auto be32 = [&png](size_t i)
   {
      return static_cast<float>((static_cast<u32>(static_cast<u8>(png[i])) << 24) |
                                (static_cast<u32>(static_cast<u8>(png[i + 1])) << 16) |
                                (static_cast<u32>(static_cast<u8>(png[i + 2])) << 8) |
                                static_cast<u32>(static_cast<u8>(png[i + 3])));
   };
   // A PNG keeps its image width at byte 16 and its height at byte 20; the popup grows to the
   // picture's size where the picture is larger than its Bounds, keeping its top-left corner.
   popup.width = std::max(popup.width, be32(16));
   popup.height = std::max(popup.height, be32(20));
   // The widened popup must still fit the 960 by 720 screen.
   EXPECT_TRUE(popup.x >= 0 && popup.y >= 0 && popup.x + popup.width <= 960 && popup.y + popup.height <= 720)
       << "the popup " << text(popup) << " leaves the screen";

   // Each hand fanned from its first card's centre by its own offset or its template's.
   const JSONValue* templates = graphics->ItemGet("CardPileTemplates");
   const JSONValue* piles = game->ItemGet("CardPiles");
   i32 hands = 0;
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      // Only Hand piles are measured, whatever their owner.
      if (!type || std::strcmp(type, "Hand") != 0)
      {
         continue;
      }
      hands++;
      Point2F first;
      Point2F step;
      pile->Point2FGet(&first, "Position", nullptr, "DataCheck", nullptr, false);
      const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
      // A hand uses its own CardPositionOffset when it has one, otherwise the offset of the
      // CardPileTemplates entry named by its Inherited value; ItemFind tests for the key's
      // presence in the pile itself.
      const JSONValue* offset =
          pile->ItemFind("CardPositionOffset")
              ? pile->ItemGet("CardPositionOffset")
              : templates->ItemGet(inherited ? inherited : "")->ItemGet("CardPositionOffset");
      // The offset must be a string for Point2FValueGet to parse it; ASSERT, because any other
      // value would give a wrong step for every later hand.
      ASSERT_EQ(offset->TypeGet(), JSONValue::TYPE_STRING) << "hand " << hands;
      step = offset->Point2FValueGet();
      // Thirteen cards span twelve steps, padded by half a medium card; with first.y = 600, step.y
      // = -10 and card.y = 100, y = min(600, 480) - 50 = 430 and height = 120 + 100 = 220.
      const Box2F cards{std::min(first.x, first.x + step.x * 12) - card.x / 2,
                        std::min(first.y, first.y + step.y * 12) - card.y / 2,
                        std::fabs(step.x) * 12 + card.x, std::fabs(step.y) * 12 + card.y};
      // The failure names the hand's OwnerID and both boxes.
      EXPECT_FALSE(overlap(popup, cards)) << "the popup " << text(popup) << " covers hand "
                                          << pile->ItemGet("OwnerID")->IntValueGet() << " " << text(cards);
   }
   // Four hands must have been measured, so a changed pile type cannot let the test pass empty.
   EXPECT_EQ(hands, 4);

   const JSONValue* auction = LayerWidgetFind(table.get(), "Auction");
   ASSERT_TRUE(auction);
   Box2F grid;
   // at is reused here and now holds the auction's offset, not the popup's.
   auction->Point2FGet(&at, "PositionOffset", nullptr, "DataCheck", nullptr, false);
   auction->Box2FGet(&grid, "Bounds", nullptr, "DataCheck", nullptr, false);
   grid.x += at.x;
   grid.y += at.y;
   // The popup must not cover the auction grid either.
   EXPECT_FALSE(overlap(popup, grid)) << "the popup " << text(popup) << " covers the auction " << text(grid);
}

// Spades must inherit the template, list five settings with their defaults, restart on its three
// scoring and leading settings, carry thirteen piles, give every character each bid and
// partner-win line, and have every gathered key and its help in seven languages.
TEST(DataCheck, SpadesFindsItsConstantsTextsSpeechAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Spades");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
   // Twenty-one fixed keys; the settings' captions are added below.
   std::vector<std::string> textKeys = {"TricksBidLabelShort",
                                        "TricksTakenLabelShort",
                                        "SpadesNilBidVeryShort",
                                        "SpadesDoubleNilBidVeryShort",
                                        "SpadesBags",
                                        "ShowHand",
                                        "BidNil",
                                        "BidDoubleNil",
                                        "TeamWin",
                                        "TeamAnd",
                                        "Scores",
                                        "DefaultDraw",
                                        "ScoreBidMade",
                                        "ScoreBidNotMade",
                                        "ScoreOverBid",
                                        "SpadesBidTitle",
                                        "SpadesResultsScoreHandBegin",
                                        "SpadesResultsScoreHandEnd",
                                        "HeartsReviewHand",
                                        "Spades",
                                        "OK"};
   std::map<std::string, std::string> options;
   // Records each setting's RequiresMinigameRestart flag by name.
   std::map<std::string, bool> restarts;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      // Booleans render as "true" or "false", so NoBlindBid's default compares with the string
      // entries.
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      restarts[name ? name : ""] = option->ItemGet("RequiresMinigameRestart")->BoolValueGet();
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   EXPECT_EQ(options, (std::map<std::string, std::string>{{"WinCondition", "500Points"},
                                                          {"LoseCondition", "Negative200Points"},
                                                          {"FirstTrickLeader", "LeftOfDealer"},
                                                          {"NoBlindBid", "true"},
                                                          {"CardSorting", "Descending"}}));
   // Only these three must restart; NoBlindBid and CardSorting are not checked either way.
   // Indexing with [] inserts false for an absent name, so a missing setting fails here as not
   // restarting.
   EXPECT_TRUE(restarts["WinCondition"] && restarts["LoseCondition"] && restarts["FirstTrickLeader"]);
   EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemGet("TeamPanelsIncluded")->BoolValueGet());
   EXPECT_EQ(game->ItemGet("TeamPanelPositions")->CountGet(), 2);
   std::map<std::string, i32> pileTypes;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      pileTypes[type ? type : ""]++;
   }
   EXPECT_EQ(pileTypes, (std::map<std::string, i32>{{"Draw", 1}, {"Hand", 4}, {"Trick", 4}, {"Take", 4}}));
   // Every character says each bid and the partners' win; the general dialog check finds their
   // texts and recordings.
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(build && dialogConsts);
   const JSONValue* characters = build->ItemGet("Characters");
   ASSERT_GT(characters->CountGet(), 0);
   // Five fixed lines, extended below to eighteen.
   std::vector<std::string> lines = {"SPADES_I_BID-NIL", "SPADES_I_BID_DOUBLE_NIL",
                                     "CARD_SHARED_WEPARTNERS_WIN_BARELY", "CARD_SHARED_WEPARTNERS_WIN_GAME",
                                     "CARD_SHARED_WEPARTNERS_WIN_BIG"};
   // The number lines CARD_SHARED_ONE to CARD_SHARED_THIRTEEN, one for each bid a player can say.
   for (const char* number : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
                              "ELEVEN", "TWELVE", "THIRTEEN"})
   {
      lines.push_back(std::string("CARD_SHARED_") + number);
   }
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      for (const std::string& line : lines)
      {
         const std::string group = std::string(it.node->key) + "_" + line;
         const JSONValue* groupLines = dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str());
         EXPECT_EQ(groupLines->TypeGet(), JSONValue::TYPE_ARRAY) << group;
         // Spades needs only one recording per group, unlike the two Euchre and Bridge require.
         EXPECT_GE(groupLines->CountGet(), 1) << group;
      }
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
      const std::string path = data + "/Text/" + language + "/HelpGames/Spades.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Oh Hell: its two options, the table of Hearts with the Draw pile clear of the panels, the menu
// bar and the tricks, no trump indicator (the turned card names trump), its texts and help.
TEST(DataCheck, OhHellFindsItsConstantsTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/OhHell");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
   EXPECT_FALSE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
   // DelayCardFlip must be above zero.
   EXPECT_GT(game->ItemGet("DelayCardFlip")->IntValueGet(), 0);
   std::vector<std::string> textKeys = {
       "OhHell", "TricksBidLabelShort", "TricksTakenLabelShort", "Scores", "DefaultWins", "DefaultDraw",
       "Guest",  "OhHellBidTitle",      "HeartsReviewHand",      "OK"};
   // Two settings, compared with their defaults below.
   std::map<std::string, std::string> options;
   std::map<std::string, bool> restarts;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      restarts[name ? name : ""] = option->ItemGet("RequiresMinigameRestart")->BoolValueGet();
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   EXPECT_EQ(options,
             (std::map<std::string, std::string>{{"ReverseDeal", "false"}, {"CardSorting", "Descending"}}));
   // ReverseDeal must restart the game; CardSorting is not checked.
   EXPECT_TRUE(restarts["ReverseDeal"]);
   std::map<std::string, i32> pileTypes;
   // draw stays the zero box when no Draw pile exists, but the pile count check then fails.
   Box2F draw{};
   std::vector<Box2F> others;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      pileTypes[type ? type : ""]++;
      // Here the position is read straight from the pile's Position item.
      const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
      // A card's box around its pile's point, wide enough for the first card of a fan.
      const Box2F box{at.x - 60.0f, at.y - 60.0f, 120.0f, 120.0f};
      // The Draw pile's box is kept apart; Take piles are left out of every comparison.
      if (type && std::string(type) == "Draw")
      {
         draw = box;
      }
      else if (type && std::string(type) != "Take")
      {
         // The hands and tricks the Draw pile must stay clear of.
         others.push_back(box);
      }
   }
   // Thirteen piles, the same set as Spades.
   EXPECT_EQ(pileTypes, (std::map<std::string, i32>{{"Draw", 1}, {"Hand", 4}, {"Trick", 4}, {"Take", 4}}));
   auto overlap = [](const Box2F& a, const Box2F& b)
   { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; };
   for (const Box2F& other : others)
   {
      // Each 120 by 120 box is compared with the Draw pile's; boxes that only touch pass.
      EXPECT_FALSE(overlap(draw, other)) << "the Draw pile over a hand or a trick";
   }
   // The player panels (300 x 140) and the menu bar at the top right.
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   ASSERT_TRUE(build);
   // The panel places come from the TrickTaking4Players template, not from Oh Hell's own
   // constants.
   const JSONValue* panels = build->ItemGet("MinigameConstsTemplates")
                                 ->ItemGet("TrickTaking4Players")
                                 ->ItemGet("PlayerPanelPositions");
   // Four places, one per seat; ASSERT so the loop cannot pass empty.
   ASSERT_EQ(panels->CountGet(), 4);
   for (i32 i = 0; i < panels->CountGet(); i++)
   {
      const Point2F at = panels->ElementGet(i)->Point2FValueGet();
      // A panel's place is its top-left corner, unlike a pile's position, which is the centre of
      // its box.
      EXPECT_FALSE(overlap(draw, Box2F{at.x, at.y, 300.0f, 140.0f})) << "the Draw pile over panel " << i;
   }
   // The menu bar is taken as the box from x 690 to 960 and y 0 to 70.
   EXPECT_FALSE(overlap(draw, Box2F{690.0f, 0.0f, 270.0f, 70.0f})) << "the Draw pile under the menu bar";
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // Oh Hell's help file is named OhHell.txt.
      const std::string path = data + "/Text/" + language + "/HelpGames/OhHell.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// The partnership and cut-throat trick games on the four-player template: their options with
// defaults and restarts, the trump indicator, their piles, the texts they read in every language
// and their help.
TEST(DataCheck, WhistAndPitchFindTheirConstantsTextsAndHelp)
{
   // One row of expectations for each game checked by the shared loop below.
   struct Game
   {
      // The game's script name, also used as its help file's name and as a text key.
      const char* key;
      // Every setting's expected default; the map must match exactly.
      std::map<std::string, std::string> defaults;
      // Names of the settings that must require a restart; all others must not.
      std::vector<std::string> restarting;
      // Expected TeamPanelsIncluded: true for Whist, false for Pitch.
      bool teamPanels;
      // Keys the game reads directly, before the settings' captions are added.
      std::vector<std::string> texts;
   };
   const Game games[] = {
       {"Whist",
        {{"ScoreToWin", "5Points"}, {"CardSorting", "Descending"}},
        {"ScoreToWin"},
        true,
        {"TricksTakenLabelShort", "TeamAnd", "TeamWin", "Scores", "DefaultDraw", "HeartsReviewHand", "OK",
         "WhistResultsScoreHandBegin", "WhistResultsScoreHandChange", "WhistResultsScoreHandEnd"}},
       {"Pitch",
        {{"GameOverCondition", "11Points"}, {"CardSorting", "Descending"}},
        {"GameOverCondition"},
        false,
        {"BidAmountLabelShort", "TricksTakenLabelShort", "GameScore", "Scores", "DefaultWins", "HeartsReviewHand",
         "OK", "PitchBidTitle", "PitchBidPrompt", "PitchBidPass", "PitchResultsBid", "PitchResultsHigh",
         "PitchResultsLow", "PitchResultsJack", "PitchResultsGame", "PitchResultsGamePoints",
         "PitchResultsScoreChange", "PitchResultsScore"}},
   };
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const Game& g : games)
   {
      // SCOPED_TRACE tags every failure inside this pass with the game's key.
      SCOPED_TRACE(g.key);
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      // ASSERT returns from the whole test, so a load failure in Whist leaves Pitch unchecked.
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TrickTaking4Players");
      std::vector<std::string> textKeys = g.texts;
      // The game's own key is also a text key.
      textKeys.push_back(g.key);
      std::map<std::string, std::string> options;
      const JSONValue* settings = game->ItemGet("Settings");
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         const char* name = option->ItemGet("Name")->StringValueGet();
         // Defaults are read only as strings here; a setting with no string default maps to the
         // empty string.
         const char* fallback = option->ItemGet("Default")->StringValueGet();
         options[name ? name : ""] = fallback ? fallback : "";
         const bool restarts = option->ItemGet("RequiresMinigameRestart")->BoolValueGet();
         // An option must restart exactly when listed: a listed option that does not, or an
         // unlisted one that does, both fail.
         EXPECT_EQ(restarts, std::find(g.restarting.begin(), g.restarting.end(), name ? name : "") !=
                                 g.restarting.end())
             << name;
         const char* caption = option->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(caption ? caption : "");
         const JSONValue* values = option->ItemGet("Values");
         for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
         {
            const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
            textKeys.push_back(value ? value : "");
         }
      }
      EXPECT_EQ(options, g.defaults);
      // Both games must include the trump indicator.
      EXPECT_TRUE(game->ItemGet("TrumpIndicatorIncluded")->BoolValueGet());
      EXPECT_EQ(game->ItemGet("TeamPanelsIncluded")->BoolValueGet(), g.teamPanels);
      std::map<std::string, i32> pileTypes;
      const JSONValue* piles = game->ItemGet("CardPiles");
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
         pileTypes[type ? type : ""]++;
      }
      // Thirteen piles, the same set as Spades.
      EXPECT_EQ(pileTypes, (std::map<std::string, i32>{{"Draw", 1}, {"Hand", 4}, {"Trick", 4}, {"Take", 4}}));
      for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
      {
         auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
         ASSERT_TRUE(texts) << language;
         for (const std::string& key : textKeys)
         {
            EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
         }
         // The help path is built from the key, such as HelpGames/Whist.txt.
         const std::string path = data + "/Text/" + language + "/HelpGames/" + g.key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}

// Skat: its constants on the three-seat table with the skat between the opponents, every amount a
// contract can reach from 18 up, its options, the three-player trick review layers, its texts in
// every language and its help.
TEST(DataCheck, SkatFindsItsConstantsLayersTextsAndHelp)
{
   // Skat runs on three seats: it pins the skat discard button, its two settings and the order of
   // the game-length values, every contract amount from 18 up, three panels and review hands, and
   // its eleven piles. It checks the trick review and popup widgets by name and type and every key
   // and help file.
   auto game = BuiltDataLoad("Scripts/Minigames/Skat");
   ASSERT_TRUE(game);
   std::vector<std::string> textKeys = {"Skat",
                                        "CardSuitHearts",
                                        "CardSuitSpades",
                                        "CardSuitDiamonds",
                                        "CardSuitClubs",
                                        "SkatContractGrand",
                                        "SkatContractNull",
                                        "SkatAnnouncementSchneider",
                                        "SkatAnnouncementSchwarz",
                                        "SkatAnnouncementOpen",
                                        "Pass",
                                        "Defenders",
                                        "BidAmountLabelShort",
                                        "SkatHand",
                                        "TrickReviewPreviousButton",
                                        "BidToDeclare",
                                        "NoBidYet",
                                        "OpponentsBid",
                                        "PickUpSkatQuestion",
                                        "HandForfeitConfirmation",
                                        "Scores",
                                        "DefaultWins",
                                        "DefaultDraw",
                                        "Guest"};
   // The caption of the PassCardsButton joins the key list, and the button must be included.
   const char* discard = game->ItemGet("PassCardsButton")->ItemGet("TextKey")->StringValueGet();
   EXPECT_TRUE(game->ItemGet("PassCardsButtonIncluded")->BoolValueGet());
   textKeys.push_back(discard ? discard : "");
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const char* fallback = option->ItemGet("Default")->StringValueGet();
      options[name ? name : ""] = fallback ? fallback : "";
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      // Collects each value's Value string in data order, to pin the game-length choices below.
      std::vector<std::string> valueNames;
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
         const char* valueName = values->ElementGet(v)->ItemGet("Value")->StringValueGet();
         valueNames.push_back(valueName ? valueName : "");
      }
      // Only GameOverCondition has its values and restart flag pinned.
      if (std::string(name ? name : "") == "GameOverCondition")
      {
         EXPECT_TRUE(option->ItemGet("RequiresMinigameRestart")->BoolValueGet());
         // Exact order: the six choices must appear in this sequence.
         EXPECT_EQ(valueNames, (std::vector<std::string>{"6Hands", "12Hands", "24Hands", "36Hands",
                                                         "500Points", "1000Points"}));
      }
   }
   EXPECT_EQ(options, (std::map<std::string, std::string>{{"GameOverCondition", "6Hands"},
                                                          {"CardSorting", "Descending"}}));
   // Suits 9-12 at levels 2-18, Grand 24 at levels 2-11 and the four Null values, from 18 up.
   std::set<i32> reachable = {23, 35, 46, 59};
   // Each suit base times levels 2 to 18: base 9 gives 18, 27, up to 162, and base 12 reaches 216.
   for (i32 base : {9, 10, 11, 12})
   {
      for (i32 level = 2; level <= 18; level++)
      {
         reachable.insert(base * level);
      }
   }
   // Grand's base 24 at levels 2 to 11 gives 48 up to 264, the highest amount.
   for (i32 level = 2; level <= 11; level++)
   {
      reachable.insert(24 * level);
   }
   std::vector<i32> expected;
   // std::set walks in ascending order with no duplicates, so 36, reached as 9×4 and as 12×3,
   // appears once and the list starts 18, 20, 22, 23, 24.
   for (i32 amount : reachable)
   {
      // The filter keeps amounts of 18 and up; the smallest product, 9×2, is exactly 18.
      if (amount >= 18)
      {
         expected.push_back(amount);
      }
   }
   std::vector<i32> amounts;
   const JSONValue* list = game->ItemGet("ValidBidAmounts");
   for (i32 i = 0; i < list->CountGet(); i++)
   {
      // The data's ValidBidAmounts must therefore be ascending with no repeats to match.
      amounts.push_back(list->ElementGet(i)->IntValueGet());
   }
   EXPECT_EQ(amounts, expected);
   // DelayTrickTake must be above zero.
   EXPECT_GT(game->ItemGet("DelayTrickTake")->IntValueGet(), 0);
   EXPECT_EQ(game->ItemGet("PlayerPanelPositions")->CountGet(), 3);
   EXPECT_EQ(game->ItemGet("TrickReviewHandHands")->CountGet(), 3);
   std::map<std::string, i32> pileTypes;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      pileTypes[type ? type : ""]++;
   }
   // Eleven piles, one of them the Skat pile.
   EXPECT_EQ(pileTypes,
             (std::map<std::string, i32>{{"Draw", 1}, {"Skat", 1}, {"Hand", 3}, {"Trick", 3}, {"Take", 3}}));
   // The trick review's widgets for three seats, none for a fourth.
   auto child = [](const JSONValue* widget, const char* name) -> const JSONValue*
   {
      const JSONValue* children = widget ? widget->ItemGet("Children") : nullptr;
      for (i32 i = 0; children && i < children->CountGet(); i++)
      {
         const char* found = children->ElementGet(i)->ItemGet("Name")->StringValueGet();
         if (found && std::string(found) == name)
         {
            return children->ElementGet(i);
         }
      }
      return nullptr;
   };
   for (const char* layer : {"TrickReviewPrevious3Players", "TrickReviewHand3Players"})
   {
      SCOPED_TRACE(layer);
      auto widgets = BuiltDataLoad((std::string("Graphics/GUI/") + layer + "/Widgets").c_str());
      ASSERT_TRUE(widgets);
      const JSONValue* panel = child(widgets.get(), "Panel");
      const JSONValue* trick = child(panel, "Trick");
      // The panel needs Done, Trick and the TrickNumber inside TrickText.
      ASSERT_TRUE(child(panel, "Done") && trick && child(child(panel, "TrickText"), "TrickNumber"));
      for (i32 seat = 0; seat < 4; seat++)
      {
         const std::string n = std::to_string(seat);
         for (const std::string& name :
              {"PlayerName" + n, "CardValue" + n, "TrickLeaderIcon" + n, "TrickWinnerIcon" + n})
         {
            // A seat's widgets must exist for seats 0 to 2 and be absent for seat 3: presence is
            // compared with seat < 3.
            EXPECT_EQ(child(trick, name.c_str()) != nullptr, seat < 3) << name;
         }
         // The same rule holds for the card widgets inside Trick.Cards.
         EXPECT_EQ(child(child(trick, "Cards"), ("Card" + n).c_str()) != nullptr, seat < 3) << seat;
      }
   }
   auto hand = BuiltDataLoad("Graphics/GUI/TrickReviewHand3Players/Widgets");
   ASSERT_TRUE(hand);
   // The hand review also needs HandCards in its panel.
   EXPECT_TRUE(child(child(hand.get(), "Panel"), "HandCards"));
   // The popups' widgets that the code finds, with their types.
   const struct
   {
      // GUI layer name, loaded from Graphics/GUI/<layer>/Widgets.
      const char* layer;
      // Widget name, searched directly under the layer's Panel.
      const char* name;
      // The Type the widget must have.
      const char* type;
   } widgets[] = {{"SkatBid", "Pass", "PressButton"},
                  {"SkatBid", "Bid", "PressButton"},
                  {"SkatBid", "Accept", "PressButton"},
                  {"SkatBid", "YourBidAmount", "NumberLabel"},
                  {"SkatBid", "YourBidLabel", "Label"},
                  {"SkatBid", "BidIncrease", "PressButton"},
                  {"SkatBid", "BidDecrease", "PressButton"},
                  {"SkatBid", "OpponentBid", "Label"},
                  {"SkatContract", "AnnouncementNone", "ToggleButton"},
                  {"SkatContract", "AnnouncementSchneider", "ToggleButton"},
                  {"SkatContract", "AnnouncementSchwarz", "ToggleButton"},
                  {"SkatContract", "AnnouncementOpen", "ToggleButton"},
                  {"SkatContract", "OK", "PressButton"},
                  {"SkatContract", "Resign", "PressButton"},
                  {"SkatResults", "Title", "Label"},
                  {"SkatResults", "TrickReviewHand", "PressButton"},
                  {"SkatResults", "OK", "PressButton"}};
   for (const auto& widget : widgets)
   {
      // A layer is loaded once for each row, so the same layer loads several times.
      auto layer = BuiltDataLoad((std::string("Graphics/GUI/") + widget.layer + "/Widgets").c_str());
      ASSERT_TRUE(layer) << widget.layer;
      const JSONValue* found = child(child(layer.get(), "Panel"), widget.name);
      // ASSERT, because the next line reads the widget's Type.
      ASSERT_TRUE(found) << widget.layer << " " << widget.name;
      EXPECT_STREQ(found->ItemGet("Type")->StringValueGet(), widget.type) << widget.layer << " " << widget.name;
   }
   // Both the bid and the contract popups carry the six contract toggles.
   for (const char* layerName : {"SkatBid", "SkatContract"})
   {
      auto layer = BuiltDataLoad((std::string("Graphics/GUI/") + layerName + "/Widgets").c_str());
      ASSERT_TRUE(layer);
      for (const char* name : {"ContractHearts", "ContractSpades", "ContractDiamonds", "ContractClubs",
                               "ContractGrand", "ContractNull"})
      {
         const JSONValue* found = child(child(layer.get(), "Panel"), name);
         ASSERT_TRUE(found) << layerName << " " << name;
         EXPECT_STREQ(found->ItemGet("Type")->StringValueGet(), "ToggleButton") << layerName << " " << name;
      }
   }
   auto results = BuiltDataLoad("Graphics/GUI/SkatResults/Widgets");
   ASSERT_TRUE(results);
   for (i32 seat = 0; seat < 3; seat++)
   {
      for (const char* format : {"Name%d", "Score%d", "ScoreChange%d"})
      {
         char name[32];
         // snprintf builds Name0, Score0, ScoreChange0 and so on; the longest, ScoreChange2, fits
         // the 32-byte buffer.
         std::snprintf(name, sizeof(name), format, seat);
         EXPECT_TRUE(child(child(results.get(), "Panel"), name)) << name;
      }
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
      // Skat's help file is named Skat.txt.
      const std::string path = data + "/Text/" + language + "/HelpGames/Skat.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// A bid, trump or betting popup over a card table leaves every player's name in sight: the player bids
// against the names beside him. Each popup is taken with its game's panel places and the name's box
// of the player panel.
TEST(DataCheck, BidPopupsLeaveThePlayersNamesInSight)
{
   // One popup checked against its game's panel places.
   struct Popup
   {
      // GUI layer name, loaded from Graphics/GUI/<layer>/Widgets.
      const char* layer;
      // Path of the widget whose box is measured: Panel, or Call for the Bridge bid.
      const char* panel;
      // Minigame whose panel places the popup is checked against.
      const char* game;
   };
   const Popup popups[] = {{"OhHellBid", "Panel", "OhHell"},
                           {"Pinochle4PlayerBid", "Panel", "Pinochle4Players"},
                           {"EuchreSuit", "Panel", "Euchre"},
                           {"EuchreSuitWithNoTrumpOptions", "Panel", "Euchre"},
                           {"SpadesBid", "Panel", "Spades"},
                           {"PitchBid", "Panel", "Pitch"},
                           {"Pinochle4PlayersSuit", "Panel", "Pinochle4Players"},
                           {"BridgeBid", "Call", "Bridge"},
                           {"TablePokerAnte", "Panel", "FiveCardDrawPoker"},
                           {"TablePokerBet", "Panel", "FiveCardDrawPoker"}};
   // Popups that still cover a name, to be laid out anew; this list only shrinks.
   const std::set<std::string> left = {};
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   ASSERT_TRUE(build);
   // The name is the Plaque.Text0 label of the PlayerPanelWidget; its offset and TextBounds give
   // the name's box from a panel's corner.
   const JSONValue* nameLabel = LayerWidgetFind(build->ItemGet("PlayerPanelWidget"), "Plaque.Text0");
   ASSERT_TRUE(nameLabel) << "the player panel's name label";
   Box2F name{};
   const Point2F nameAt = nameLabel->ItemGet("PositionOffset")->Point2FValueGet();
   // TextBounds is an "x|y|w|h" string; sscanf must fill all four fields, or the ASSERT stops the
   // test.
   ASSERT_EQ(std::sscanf(nameLabel->ItemGet("TextBounds")->StringValueGet(), "%f|%f|%f|%f", &name.x, &name.y,
                         &name.width, &name.height),
             4);
   auto overlap = [](const Box2F& a, const Box2F& b)
   { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; };
   for (const Popup& popup : popups)
   {
      SCOPED_TRACE(popup.layer);
      auto layer = BuiltDataLoad((std::string("Graphics/GUI/") + popup.layer + "/Widgets").c_str());
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + popup.game).c_str());
      ASSERT_TRUE(layer && game);
      const JSONValue* panel = LayerWidgetFind(layer.get(), popup.panel);
      ASSERT_TRUE(panel);
      Box2F box{};
      // The popup's Bounds are parsed the same way, then moved by its offset.
      ASSERT_EQ(std::sscanf(panel->ItemGet("Bounds")->StringValueGet(), "%f|%f|%f|%f", &box.x, &box.y,
                            &box.width, &box.height),
                4);
      const Point2F at = panel->ItemGet("PositionOffset")->Point2FValueGet();
      box.x += at.x;
      box.y += at.y;
      const JSONValue* places = game->ItemGet("PlayerPanelPositions");
      // A game that lists no panel places of its own uses the places of the template named by its
      // Inherited value.
      if (places->CountGet() == 0)
      {
         places = build->ItemGet("MinigameConstsTemplates")
                      ->ItemGet(game->ItemGet("Inherited")->StringValueGet())
                      ->ItemGet("PlayerPanelPositions");
      }
      // ASSERT so a popup cannot pass by checking no places.
      ASSERT_GT(places->CountGet(), 0);
      // Records whether any seat's name lay under this popup.
      bool covers = false;
      for (i32 i = 0; i < places->CountGet(); i++)
      {
         const Point2F seat = places->ElementGet(i)->Point2FValueGet();
         // The name's screen box is panel place plus label offset plus bounds origin: a panel at
         // (0, 500), an offset of (10, 20) and an origin of (5, 4) put the name at (15, 524).
         const Box2F seatName{seat.x + nameAt.x + name.x, seat.y + nameAt.y + name.y, name.width,
                              name.height};
         if (overlap(box, seatName))
         {
            covers = true;
            // With left empty, any covered name fails here; only a popup listed in left may cover
            // one.
            EXPECT_TRUE(left.count(popup.layer))
                << "covers the name of the panel at " << seat.x << "|" << seat.y;
         }
      }
      // A listed popup that covers no name also fails, so the list must drop each popup once its
      // layout leaves every name in sight.
      EXPECT_TRUE(covers || !left.count(popup.layer)) << "leaves every name in sight: take it off the list";
   }
}

} // namespace
} // namespace CorvaleTest
