// The data check of the table games (rummies, cribbage, poker and the family games): each finds its
// constants, layers, texts, speech and help in every language.
#include "cardgame/CardNames.h"
#include "cardgame/PokerHandEvaluator.h"
#include "tests/app/DataCheckSupport.h"

namespace CorvaleTest
{
namespace
{
// Registering the environment in a namespace-scope initializer makes googletest run the
// environment's SetUp before any test in this program and its TearDown after the last one;
// googletest owns the object passed to it. The pointer itself is never read again.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Go Fish: its options, memory lengths and piles on the four-seat table, its texts, every speech
// line for every character (the rank asks, the answers and the address to each other character)
// and its help, in every language.
TEST(DataCheck, GoFishFindsItsConstantsSpeechTextsAndHelp)
{
   // BuiltDataLoad gives an owning pointer whose deleter frees the document, so each early ASSERT
   // return below still releases whatever was loaded. A null pointer means the file did not load,
   // and the ASSERT then ends the test.
   auto game = BuiltDataLoad("Scripts/Minigames/GoFish");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame4Players");
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   ASSERT_TRUE(build);
   // The seat layout comes from the template Go Fish inherits. So the panels are read from
   // BuildConsts' MinigameConstsTemplates entry of that name, not from the game's own file.
   const JSONValue* table = build->ItemGet("MinigameConstsTemplates")->ItemGet("TableGame4Players");
   EXPECT_TRUE(table->ItemGet("PlayerPanelsIncluded")->BoolValueGet());
   EXPECT_EQ(table->ItemGet("PlayerPanelPositions")->CountGet(), 4);

   // These keys are fixed. The loop below appends each option's caption key and each value's key,
   // so the language pass checks all of them together.
   std::vector<std::string> textKeys = {"GoFish", "DefaultWins", "DefaultDraw"};
   // Each option name maps to its default and to its values in file order. Comparing the whole map
   // therefore also checks the values' order and that no other option exists.
   const std::map<std::string, std::pair<std::string, std::vector<std::string>>> expected = {
       {"CardSorting", {"Ascending", {"Ascending", "Descending"}}},
       {"Difficulty", {"Medium", {"Easy", "Medium", "Hard"}}}};
   std::map<std::string, std::pair<std::string, std::vector<std::string>>> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const char* fallback = option->ItemGet("Default")->StringValueGet();
      // A nameless option is filed under the empty name, so two nameless options would share one
      // entry, each appending its values to it.
      auto& entry = options[name ? name : ""];
      entry.first = fallback ? fallback : "";
      const char* key = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
      // Go Fish's options always carry a Values list here. Unlike the other games' loops, this one
      // does not check that Values is an array.
      const JSONValue* values = option->ItemGet("Values");
      for (i32 v = 0; v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("Value")->StringValueGet();
         const char* valueKey = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         entry.second.push_back(value ? value : "");
         textKeys.push_back(valueKey ? valueKey : "");
      }
   }
   // std::map equality compares keys, defaults and value vectors element by element. For example,
   // Difficulty listed as Easy, Hard, Medium would fail even though it has the same three values.
   EXPECT_EQ(options, expected);
   // Each difficulty needs a numeric history length. A string such as "5" would fail the
   // TYPE_NUMBER check even though it reads as a number.
   const JSONValue* lengths = game->ItemGet("AIHistoryLengths");
   for (const char* level : {"Easy", "Medium", "Hard"})
   {
      EXPECT_EQ(lengths->ItemGet(level)->TypeGet(), JSONValue::TYPE_NUMBER) << level;
   }
   const JSONValue* piles = game->ItemGet("CardPiles");
   std::vector<std::string> types;
   std::set<i32> owners;
   // Every pile's type is recorded in order, but owners are taken only from Hand piles. So the
   // Draw and Discard piles may have any OwnerID or none.
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      types.push_back(type ? type : "");
      if (type && std::strcmp(type, "Hand") == 0)
      {
         owners.insert(piles->ElementGet(i)->ItemGet("OwnerID")->IntValueGet());
      }
   }
   // The exact sequence of types is required: the draw pile first, the discard pile second, then
   // four hands. An extra pile or a swapped pair fails.
   EXPECT_EQ(types, (std::vector<std::string>{"Draw", "Discard", "Hand", "Hand", "Hand", "Hand"}));
   // Being a set, this checks that the four hand owners are distinct and are exactly 0 to 3. Two
   // hands with owner 1 would shrink the set to three members and fail.
   EXPECT_EQ(owners, (std::set<i32>{0, 1, 2, 3}));
   // The balloons' places are the game's own or, where it names none, its table template's.
   const JSONValue* places = game->ItemGet("PlayerDialogPositions")->TypeGet() == JSONValue::TYPE_ARRAY
                                 ? game->ItemGet("PlayerDialogPositions")
                                 : table->ItemGet("PlayerDialogPositions");
   // Four places are needed whether they come from the game or from the template. A game that
   // names only two places does not fall back to the template, and it fails here.
   EXPECT_EQ(places->CountGet(), 4) << "a speech balloon place for each seat";

   // Every character's lines: each group names a dialog whose text exists in every language.
   auto dialogs = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(dialogs);
   // Four answer lines plus thirteen rank asks built below make seventeen per-character group
   // suffixes. For example, Mabel gets a group such as "Mabel_GO_FISH_I_ASK_FOR_QUEENS".
   std::vector<std::string> lines = {"GO_FISH_I_SAY_GO_FISH", "GO_FISH_I_HAVE_ONE", "GO_FISH_I_HAVE_TWO",
                                     "GO_FISH_I_HAVE_THREE"};
   for (const char* rank : {"ACES", "TWOS", "THREES", "FOURS", "FIVES", "SIXES", "SEVENS", "EIGHTS", "NINES",
                            "TENS", "JACKS", "QUEENS", "KINGS"})
   {
      lines.push_back(std::string("GO_FISH_I_ASK_FOR_") + rank);
   }
   // A set, because several characters' groups may point at dialogs sharing one text key. Each key
   // is then looked up once per language.
   std::set<std::string> dialogKeys;
   const JSONValue* characters = build->ItemGet("Characters");
   // ItemsBegin walks an object's members. This ASSERT makes sure the walk is over named
   // characters and not over an array or a missing value.
   ASSERT_EQ(characters->TypeGet(), JSONValue::TYPE_OBJECT);
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      // Built afresh for each character: the seventeen shared suffixes, then one address group for
      // every other character that has a suffix.
      std::vector<std::string> groups;
      for (const std::string& line : lines)
      {
         groups.push_back(std::string(it.node->key) + "_" + line);
      }
      // The inner walk over the same object pairs each character with every other one. With eight
      // characters each having a suffix, each character gains seven address groups.
      for (JSONValue::Iterator other = characters->ItemsBegin(); other.ValidCheck(); other.Next())
      {
         const char* suffix = other.node->value->ItemGet("AddressDialogGroupSuffix")->StringValueGet();
         // A character is never asked to address itself, and characters without
         // AddressDialogGroupSuffix add no group. The group joins the speaker's key with the
         // listener's suffix.
         if (std::strcmp(other.node->key, it.node->key) != 0 && suffix)
         {
            groups.push_back(std::string(it.node->key) + "_" + suffix);
         }
      }
      for (const std::string& group : groups)
      {
         const JSONValue* names = dialogs->ItemGet("DialogGroups")->ItemGet(group.c_str());
         // CountGet is 0 for a group that is missing or empty. The ASSERT stops the whole test at
         // the first such group, so later characters are not reported in that run.
         ASSERT_GT(names->CountGet(), 0) << "no group " << group;
         // Only the group's first dialog is followed to its text key; any other dialogs in the
         // group are not checked. A dialog with no name is looked up under the empty name.
         const char* dialog = names->ElementGet(0)->StringValueGet();
         const char* key =
             dialogs->ItemGet("Dialogs")->ItemGet(dialog ? dialog : "")->ItemGet("TextKey")->StringValueGet();
         // A null key means the dialog has no TextKey string or is absent from Dialogs. The test
         // stops there, naming the group.
         ASSERT_TRUE(key) << group;
         dialogKeys.insert(key);
      }
   }

   // The help files are plain text next to the built documents, so they are checked by path on
   // disk rather than loaded as JSON.
   const std::string data = TestSupport::BuildDataFolderGet();
   // The same seven languages are checked for every game in this file. A language added to the
   // data but not to this list goes unchecked.
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      // Both documents of a language are loaded before either is checked. One ASSERT then reports
      // the language if either is missing.
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      auto dialogTexts = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(texts && dialogTexts) << language;
      for (const std::string& key : textKeys)
      {
         // ItemStringCheck passes only for a string member. So a key that maps to an array of
         // forms, as Cribbage's counted texts do, would fail here.
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      for (const std::string& key : dialogKeys)
      {
         EXPECT_TRUE(dialogTexts->ItemStringCheck(key.c_str()))
             << language << " has no line \"" << key << "\"";
      }
      // For example, for French this is "<data>/Text/French/HelpGames/GoFish.txt", which must be a
      // regular file and not a folder.
      const std::string path = data + "/Text/" + language + "/HelpGames/GoFish.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Tuxedo: its two-seat table, its options, AI delays, discard button, the six piles the rules look
// up by type, secondary ID and owner, and their texts and help in every language.
TEST(DataCheck, TuxedoFindsItsConstantsLayerTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Tuxedo");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame2Players");
   // The fixed keys are the title, the score label, the win phrase and the guest name. Each
   // option's captions and the discard button's key are appended below.
   std::vector<std::string> textKeys = {"Tuxedo", "Score", "DefaultWins", "Guest"};
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      // A string default is kept as it is; any other default becomes "true" or "false" through
      // BoolValueGet. So ShowHelpLabels matches only if its default is a boolean true.
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      // Options without a Values array, such as a boolean switch, add only their caption key. The
      // type test in the loop condition skips them.
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   // Exactly these two options must exist. A third option, or a differently named one, makes the
   // maps unequal.
   EXPECT_EQ(options,
             (std::map<std::string, std::string>{{"CardSorting", "Ascending"}, {"ShowHelpLabels", "true"}}));
   // Each AI pause must be a JSON number; a missing key fails ItemNumberCheck just as a string
   // value does.
   for (const char* key : {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }
   EXPECT_TRUE(game->ItemGet("DiscardButtonIncluded")->BoolValueGet());
   EXPECT_TRUE(game->ItemPoint2FCheck("DiscardButtonPosition"));
   // The discard button's caption text key comes from its own DiscardButton object and joins the
   // language checks.
   const char* discardKey = game->ItemGet("DiscardButton")->ItemGet("TextKey")->StringValueGet();
   textKeys.push_back(discardKey ? discardKey : "");
   // The build and match captions are looked up by fixed names rather than read from the game's
   // constants.
   textKeys.push_back("TuxedoBuild");
   textKeys.push_back("TuxedoMatch");

   // The piles the rules find, each Medium, on the screen and clear of the menu bar.
   const struct
   {
      // The pile's Type string as the rules look it up.
      const char* type;
      // -1 stands for "no such ID", matching how the search below reads a pile that has no numeric
      // SecondaryID or OwnerID.
      i32 secondary, owner;
   } wanted[] = {{"Draw", -1, -1}, {"Take", -1, -1},   {"Hand", -1, 0},
                 {"Hand", -1, 1},  {"Discard", 0, -1}, {"Discard", 1, -1}};
   // Each wanted entry must match a pile's type and both IDs. For example, {"Discard", 1, -1} is
   // the second discard pile, which has no owner.
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (const auto& w : wanted)
   {
      const JSONValue* found = nullptr;
      // The search stops at the first pile matching all three fields. Any later duplicates are not
      // examined.
      for (i32 i = 0; i < piles->CountGet() && !found; i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         // A SecondaryID that is absent or not numeric reads as -1. So {"Draw", -1, -1} matches
         // only a draw pile with neither ID, or with IDs that really are -1.
         const i32 secondary =
             pile->ItemNumberCheck("SecondaryID") ? pile->ItemGet("SecondaryID")->IntValueGet() : -1;
         const i32 owner = pile->ItemNumberCheck("OwnerID") ? pile->ItemGet("OwnerID")->IntValueGet() : -1;
         // found is reassigned on each pass, but the loop condition ends the search as soon as it
         // becomes non-null, so the matching pile is kept.
         found = type && std::strcmp(type, w.type) == 0 && secondary == w.secondary && owner == w.owner
                     ? pile
                     : nullptr;
      }
      // The message names the missing triple, for example "Hand -1 1" when the second player's
      // hand is absent.
      ASSERT_TRUE(found) << w.type << " " << w.secondary << " " << w.owner;
      // Every rule-found pile must use the Medium card size, because the bounds below assume a
      // Medium card's 80 by 112.
      EXPECT_STREQ(found->ItemGet("CardSize")->StringValueGet(), "Medium") << w.type;
      ASSERT_TRUE(found->ItemPoint2FCheck("Position")) << w.type;
      Point2F at;
      // Position is read only after ItemPoint2FCheck has confirmed it holds a point.
      found->Point2FGet(&at, "Position", nullptr, "DataCheck", nullptr, false);
      // A Medium card is 80 by 112 around its position.
      EXPECT_TRUE(at.x - 40 >= 0 && at.x + 40 <= 960 && at.y - 56 >= 0 && at.y + 56 <= 720) << w.type;
      // The menu bar occupies x 692 to 952 above y 66. A pile at (900, 100) spans x 860 to 940 and
      // starts at y 44, so it lies under the bar and fails. At (900, 130) its top is 74 and it
      // passes.
      EXPECT_FALSE(at.x + 40 > 692 && at.x - 40 < 952 && at.y - 56 < 66) << w.type << " under the menu bar";
   }

   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      // Text keys gathered above, including option captions that may be empty strings when a
      // TextKey is absent; an empty key would then fail here.
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      auto dialogs = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(dialogs) << language;
      // The three win remarks a character can say after a hand, looked up directly by their text
      // keys in DialogText.
      for (const char* key :
           {"DialogGenericIWinHandSmall", "DialogCardSharedIWinHand", "DialogGenericIWinHandBig"})
      {
         EXPECT_TRUE(dialogs->ItemStringCheck(key)) << language << " has no dialog text \"" << key << "\"";
      }
      // Tuxedo's help page per language, checked by path like the other games'.
      const std::string path = data + "/Text/" + language + "/HelpGames/Tuxedo.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Spite and Malice: its options, the AI pauses, eighteen rule-found piles laid out without
// overlap, their order in the file, the human's tableau positions, the characters' win speech, and
// the texts and help in every language.
TEST(DataCheck, SpiteAndMaliceFindsItsConstantsLayerTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/SpiteAndMalice");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame2Players");
   // The fixed keys; the option loop below appends each caption and value text key.
   std::vector<std::string> textKeys = {"SpiteAndMalice", "Score", "DefaultWins", "DefaultDraw", "Guest"};
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   // The three options and their defaults. A boolean default appears as "true" through the
   // conversion in the loop above.
   EXPECT_EQ(options,
             (std::map<std::string, std::string>{
                 {"Variation", "SingleGame"}, {"Difficulty", "Medium"}, {"ShowHelpLabels", "true"}}));
   // Only the first option in Settings order is checked for a restart flag. Reordering the options
   // changes which one this reads.
   EXPECT_TRUE(settings->ElementGet(0)->ItemGet("RequiresMinigameRestart")->BoolValueGet());
   // DelayDialog joins the usual AI pauses, since this game's characters speak during play.
   for (const char* key :
        {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver", "DelayDialog"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }

   // The piles the rules find, each Medium, on the screen, clear of the menu bar and of each other;
   // the build piles before the discard piles; the human's discard piles where the expand toggle
   // puts them back.
   struct Wanted
   {
      // Held as std::string so the comparisons below can use == against the pile's C string and
      // against literals.
      std::string type;
      i32 secondary, owner;
   };
   // Six fixed piles. The loop below adds four foundations without an owner and four tableaus per
   // player, giving eighteen in all.
   std::vector<Wanted> wanted = {{"Draw", 0, -1},    {"Discard", -1, -1}, {"Reserve", 0, -1},
                                 {"Reserve", 1, -1}, {"Hand", -1, 0},     {"Hand", -1, 1}};
   // Player 0's tableaus take secondary IDs 0 to 3 and player 1's take 4 to 7. So a tableau's
   // secondary ID alone tells which seat it belongs to.
   for (i32 i = 0; i < 4; i++)
   {
      wanted.push_back({"Foundation", i, -1});
      wanted.push_back({"Tableau", i, 0});
      wanted.push_back({"Tableau", 4 + i, 1});
   }
   const JSONValue* piles = game->ItemGet("CardPiles");
   std::vector<Box2F> boxes;
   // lastFoundation starts below any index and firstTableau above any plausible pile count, so the
   // final comparison holds when only the matches themselves are counted.
   i32 lastFoundation = -1, firstTableau = 1000;
   for (const Wanted& w : wanted)
   {
      const JSONValue* found = nullptr;
      // The inner search stops at the first match, so i at a match is the index of the pile that
      // was found.
      for (i32 i = 0; i < piles->CountGet() && !found; i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         const i32 secondary =
             pile->ItemNumberCheck("SecondaryID") ? pile->ItemGet("SecondaryID")->IntValueGet() : -1;
         const i32 owner = pile->ItemNumberCheck("OwnerID") ? pile->ItemGet("OwnerID")->IntValueGet() : -1;
         // Comparing std::string with a C string via == needs type to be non-null first, which the
         // left side of the && ensures.
         found = type && w.type == type && secondary == w.secondary && owner == w.owner ? pile : nullptr;
         // The greatest index of any matched foundation; for non-foundation wants the value passes
         // through unchanged.
         lastFoundation = found && w.type == "Foundation" ? std::max(lastFoundation, i) : lastFoundation;
         // The smallest index of any matched tableau, tracked the same way.
         firstTableau = found && w.type == "Tableau" ? std::min(firstTableau, i) : firstTableau;
      }
      // A missing pile stops the test, since the box checks below need its position.
      ASSERT_TRUE(found) << w.type << " " << w.secondary << " " << w.owner;
      EXPECT_STREQ(found->ItemGet("CardSize")->StringValueGet(), "Medium") << w.type;
      Point2F at;
      ASSERT_TRUE(found->ItemPoint2FCheck("Position")) << w.type;
      found->Point2FGet(&at, "Position", nullptr, "DataCheck", nullptr, false);
      // A Medium card is 80 by 112 around its position; a hand of five spreads by 32 each side.
      const float half = w.type == "Hand" ? 40 + 64 : 40;
      // The box is centred on the pile's position. A hand at (480, 600) has half width 104, so its
      // box runs from x 376 to 584 and from y 544 to 656.
      const Box2F box{at.x - half, at.y - 56, 2 * half, 112};
      // The whole box must lie within the 960 by 720 table. A hand's wider box makes this stricter
      // for hands than for single piles.
      EXPECT_TRUE(box.x >= 0 && box.x + box.width <= 960 && box.y >= 0 && box.y + box.height <= 720)
          << w.type;
      // The same menu-bar zone test as for single piles, now applied to the widened box.
      EXPECT_FALSE(box.x + box.width > 692 && box.x < 952 && box.y < 66) << w.type << " under the menu bar";
      // Each new box is tested against every box accepted before it. For eighteen piles that makes
      // 153 pair checks.
      for (const Box2F& other : boxes)
      {
         // The comparisons are strict, so boxes that only touch along an edge do not count as
         // overlapping.
         EXPECT_FALSE(box.x < other.x + other.width && other.x < box.x + box.width &&
                      box.y < other.y + other.height && other.y < box.y + box.height)
             << w.type << " " << w.secondary << " " << w.owner << " overlaps another pile";
      }
      // The box is stored even when an overlap was reported, so later piles are still compared
      // with it.
      boxes.push_back(box);
      // Only the human's tableaus (owner 0) are pinned to fixed places.
      if (w.type == "Tableau" && w.owner == 0)
      {
         // Secondary IDs 0 to 3 give x 550, 665, 780 and 895, all at y 550. The last card's right
         // edge at 895 + 40 = 935 stays on the table.
         EXPECT_FLOAT_EQ(at.x, 550.0f + 115.0f * static_cast<float>(w.secondary));
         EXPECT_FLOAT_EQ(at.y, 550.0f);
         // Fanned by 35 from 550, the span limit keeps the last card on the table.
         EXPECT_LE(550.0f + found->ItemGet("CardsSpanLengthMax")->FloatValueGet() + 40, 960.0f);
      }
   }
   // Every foundation's index in CardPiles must come before any tableau's. For example,
   // foundations at 6 to 9 and tableaus from 10 onward pass.
   EXPECT_LT(lastFoundation, firstTableau);

   const std::string data = TestSupport::BuildDataFolderGet();
   // The eight characters whose closing-game and hand-win groups must exist in DialogConsts.
   const std::vector<std::string> characters = {"Mabel", "Oswin", "Priya", "Bertram",
                                                "Ines",  "Theo",  "Greta", "Kofi"};
   // DialogConsts is loaded once; DialogText is loaded per language in the loop below.
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(dialogConsts);
   for (const std::string& character : characters)
   {
      for (const char* line : {"CARD_SHARED_I_WIN_CLOSE_GAME", "CARD_SHARED_I_WIN_HAND"})
      {
         // For example "Greta_CARD_SHARED_I_WIN_HAND".
         const std::string group = character + "_" + line;
         // An absent group would not be of array type, so it fails here with the group named. Only
         // the group's presence is checked, not its entries.
         EXPECT_EQ(dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str())->TypeGet(),
                   JSONValue::TYPE_ARRAY)
             << group;
      }
   }
   // Texts, the two win remarks and the help page, per language.
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      auto dialogs = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(dialogs) << language;
      // The DialogText keys the two shared win groups use, checked by their fixed names.
      for (const char* key : {"DialogCardSharedIWinCloseGame", "DialogCardSharedIWinHand"})
      {
         EXPECT_TRUE(dialogs->ItemStringCheck(key)) << language << " has no dialog text \"" << key << "\"";
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/SpiteAndMalice.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Gin Rummy: its options and restart flags, AI pauses, pass and knock buttons, meld layout limits,
// rule-found piles, and the texts, win remarks and help in every language.
TEST(DataCheck, GinRummyFindsItsConstantsLayerTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/GinRummy");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame2Players");
   // The fixed keys, including the four suit symbols and the result and win phrases. The loops
   // below add the results rows, the short rank names and the option and button keys.
   std::vector<std::string> textKeys = {"GinRummy",
                                        "OklahomaGin",
                                        "DeadwoodDuringPlay",
                                        "GameScore",
                                        "MatchScore",
                                        "GamesWonInMatchShort",
                                        "MatchMultipleGames",
                                        "Upcard",
                                        "GinRequired",
                                        "KnockAt",
                                        "TooMuchDeadwoodForDiscardExplanation",
                                        "CardSuitHeartsSymbol",
                                        "CardSuitSpadesSymbol",
                                        "CardSuitDiamondsSymbol",
                                        "CardSuitClubsSymbol",
                                        "GinRummmy50thCardDrawnNoHandWinner",
                                        "WinsTheMatch",
                                        "WinsTheGame",
                                        "WinsTheHand"};
   // Each results row is prefixed, giving for example "GinRummyResultsLayoffPoints".
   for (const char* row :
        {"Deadwood", "DeadwoodPoints", "HandsWon", "UndercutOrGinBonus", "LayoffPoints", "HandScore",
         "GameScore", "GameBonus", "PointsForGame", "MatchScore", "GamesWonInMatch"})
   {
      textKeys.push_back(std::string("GinRummyResults") + row);
   }
   // Thirteen short rank names, from "CardRankShortAce" to "CardRankShortKing".
   for (const char* rank : {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                            "Jack", "Queen", "King"})
   {
      textKeys.push_back(std::string("CardRankShort") + rank);
   }
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      // Every Gin Rummy option here is expected to have a string default; the map below compares
      // them as strings.
      options[name ? name : ""] = option->ItemGet("Default")->StringValueGet();
      // Every option in this game must require a restart, unlike Rummy 500, where the sorting
      // option is exempt.
      EXPECT_TRUE(option->ItemGet("RequiresMinigameRestart")->BoolValueGet()) << name;
      const char* caption = option->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(caption ? caption : "");
      const JSONValue* values = option->ItemGet("Values");
      // Values are optional per option; the array-type test keeps options without them from adding
      // keys.
      for (i32 v = 0; values->TypeGet() == JSONValue::TYPE_ARRAY && v < values->CountGet(); v++)
      {
         const char* value = values->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
         textKeys.push_back(value ? value : "");
      }
   }
   // Exactly three options with these defaults must exist.
   EXPECT_EQ(options,
             (std::map<std::string, std::string>{
                 {"Variation", "GinRummy"}, {"MatchOverCondition", "500Points"}, {"Difficulty", "Medium"}}));
   for (const char* key : {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }
   // Each button needs an Included flag set to true, a Position point and a caption key, built
   // from its name. For example, "KnockButtonIncluded" and "KnockButtonPosition".
   for (const char* button : {"PassButton", "KnockButton"})
   {
      // The key is built by appending "Included" to the button name.
      EXPECT_TRUE(game->ItemGet((std::string(button) + "Included").c_str())->BoolValueGet()) << button;
      EXPECT_TRUE(game->ItemPoint2FCheck((std::string(button) + "Position").c_str())) << button;
      const char* key = game->ItemGet(button)->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
   }
   // Gin Rummy must show the shared panel between the two players.
   EXPECT_TRUE(game->ItemGet("CommonPanelIncluded")->BoolValueGet());
   // One meld-row starting position per player, read below by index 0 and 1.
   EXPECT_EQ(game->ItemGet("PlayerMeldPileStartingPositions")->CountGet(), 2);
   EXPECT_TRUE(game->ItemPoint2FCheck("MeldPileOffset"));
   EXPECT_TRUE(game->ItemPoint2FCheck("MeldPileCardOffset"));
   // Six piles holding ten cards in all, laid out from the start, stay on the screen.
   Point2F offset, cardOffset;
   // Both offsets were confirmed as points above before they are read here.
   game->Point2FGet(&offset, "MeldPileOffset", nullptr, "DataCheck", nullptr, false);
   game->Point2FGet(&cardOffset, "MeldPileCardOffset", nullptr, "DataCheck", nullptr, false);
   // Only the x reach is checked. For example, a start x of 100, offset.x of 120 and cardOffset.x
   // of 20 give 100 + 600 + 200 + 40 = 940, which fits within 960.
   for (i32 p = 0; p < 2; ++p)
   {
      // Each player's meld row start, taken from the array by seat index.
      Point2F at = game->ItemGet("PlayerMeldPileStartingPositions")->ElementGet(p)->Point2FValueGet();
      // The trailing 40 is half a Medium card's width, since positions are card centres.
      EXPECT_LE(at.x + 5 * offset.x + 10 * cardOffset.x + 40, 960.0f);
   }
   // A row with many lay-offs closes up to keep its last card whole on the screen.
   EXPECT_TRUE(game->ItemNumberCheck("MeldRowLastCardXMax"));
   // The cap plus half a card must fit within the table width. A cap of 930 would put the right
   // edge at 970 and fail.
   EXPECT_LE(game->ItemGet("MeldRowLastCardXMax")->FloatValueGet() + 40, 960.0f);
   // The piles the rules find.
   const struct
   {
      const char* type;
      i32 secondary, owner;
   } wanted[] = {{"Draw", -1, -1}, {"Discard", -1, -1}, {"Hand", -1, 0}, {"Hand", -1, 1},
                 {"Meld", 0, 0},   {"Meld", 5, 0},      {"Meld", 0, 1},  {"Meld", 5, 1}};
   // Meld secondary IDs 0 and 5 are the first and sixth meld piles of each player, so both ends of
   // each player's run of meld piles must exist.
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (const auto& w : wanted)
   {
      bool found = false;
      // The same three-field match as in the other games. Here only presence is checked, so a bool
      // is enough.
      for (i32 i = 0; i < piles->CountGet() && !found; i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         const i32 secondary =
             pile->ItemNumberCheck("SecondaryID") ? pile->ItemGet("SecondaryID")->IntValueGet() : -1;
         const i32 owner = pile->ItemNumberCheck("OwnerID") ? pile->ItemGet("OwnerID")->IntValueGet() : -1;
         // A pile missing OwnerID matches only wants whose owner is -1.
         found = type && std::strcmp(type, w.type) == 0 && secondary == w.secondary && owner == w.owner;
      }
      // EXPECT rather than ASSERT, so every missing pile is reported in one run.
      EXPECT_TRUE(found) << w.type << " " << w.secondary << " " << w.owner;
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
      // The in-play deadwood label is a format that must contain "%d" for the deadwood count.
      const char* deadwood = texts->ItemGet("DeadwoodDuringPlay")->StringValueGet();
      // strstr finds "%d" anywhere in the text, so a translation may move the number within the
      // phrase.
      EXPECT_TRUE(deadwood && std::strstr(deadwood, "%d")) << language;
      // Joined after a name: each brings its own leading space.
      for (const char* wins : {"WinsTheMatch", "WinsTheGame", "WinsTheHand"})
      {
         const char* text = texts->ItemGet(wins)->StringValueGet();
         // For example " wins the match" passes, while "wins the match" without its leading space
         // fails.
         EXPECT_TRUE(text && text[0] == ' ') << language << " " << wins;
      }
      auto dialogs = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(dialogs) << language;
      // The same three win remarks as Tuxedo's, required in each language's DialogText.
      for (const char* key :
           {"DialogGenericIWinHandSmall", "DialogCardSharedIWinHand", "DialogGenericIWinHandBig"})
      {
         EXPECT_TRUE(dialogs->ItemStringCheck(key)) << language << " has no dialog text \"" << key << "\"";
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/GinRummy.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Rummy 500: its options and their restart rules, AI pauses, buttons, meld-row squeeze limits
// traced through five fillings of 52 cards, rule-found piles, and the texts and help.
TEST(DataCheck, Rummy500FindsItsConstantsLayerTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/Rummy500");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame2Players");
   // Fixed keys. The results rows, option captions and button captions are appended below.
   std::vector<std::string> textKeys = {"Rummy500", "Score", "Melds", "Scores", "DefaultWins", "Guest"};
   // Each row is prefixed, giving for example "Rummy500ResultsUnmeldedBonus".
   for (const char* row : {"ScoreHandBegin", "MeldPoints", "Subtotal", "UnmeldedBonus", "ScoreHandEnd"})
   {
      textKeys.push_back(std::string("Rummy500Results") + row);
   }
   std::map<std::string, std::string> options;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      const char* name = option->ItemGet("Name")->StringValueGet();
      const JSONValue* fallback = option->ItemGet("Default");
      // A boolean default such as TopDiscardMustBeMeldedIfDrawn is compared as "false" after this
      // conversion.
      options[name ? name : ""] = fallback->TypeGet() == JSONValue::TYPE_STRING ? fallback->StringValueGet()
                                  : fallback->BoolValueGet()                    ? "true"
                                                                                : "false";
      // The rules change the hand in play; the sorting only the order shown.
      EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(),
                std::string(name) != "CardSorting")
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
   // The four options must be exactly these, with these defaults.
   EXPECT_EQ(options, (std::map<std::string, std::string>{{"LowCardValue", "Pip"},
                                                          {"UnmeldedCardScoring", "SubtractFromLoser"},
                                                          {"TopDiscardMustBeMeldedIfDrawn", "false"},
                                                          {"CardSorting", "Ascending"}}));
   // The pauses plus the five meld layout numbers read by the squeeze check below. Each must be a
   // JSON number.
   for (const char* key :
        {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver", "MeldPileOffsetMax",
         "MeldPileCardOffsetMin", "MeldPileCardOffsetMax", "MeldPileRowWidthMax", "MeldPileRowWidthStepSize"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }
   // Three buttons, each with an Included flag, a Position and a caption key, as for Gin Rummy.
   for (const char* button : {"PassButton", "UndoButton", "UndoAllButton"})
   {
      EXPECT_TRUE(game->ItemGet((std::string(button) + "Included").c_str())->BoolValueGet()) << button;
      EXPECT_TRUE(game->ItemPoint2FCheck((std::string(button) + "Position").c_str())) << button;
      const char* key = game->ItemGet(button)->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
   }
   // Two rows between the hands; 52 melded cards in 17 piles, spread over them at the widest
   // spacing, fit the table once squeezed, and never below the least spacing.
   const JSONValue* starts = game->ItemGet("MeldPileStartingPositions");
   // ASSERT, because the loops below read elements 0 and 1 by index.
   ASSERT_EQ(starts->CountGet(), 2);
   // The row width beyond which the layout squeezes the meld spacing.
   const float widthMax = game->ItemGet("MeldPileRowWidthMax")->FloatValueGet();
   const float offsetMax = game->ItemGet("MeldPileOffsetMax")->FloatValueGet();
   const float cardMin = game->ItemGet("MeldPileCardOffsetMin")->FloatValueGet();
   const float cardMax = game->ItemGet("MeldPileCardOffsetMax")->FloatValueGet();
   const float step = game->ItemGet("MeldPileRowWidthStepSize")->FloatValueGet();
   // A zero step would make the ceiling division below divide by zero.
   EXPECT_GT(step, 0.0f);
   EXPECT_GT(cardMin, 0.0f);
   EXPECT_LE(cardMin, cardMax);
   // Each row start is stored as a point string, and the full row width from it must fit on the
   // table. For example, a start x of 180 allows widthMax up to 780.
   for (i32 r = 0; r < 2; ++r)
   {
      // The starts are expected as strings, which Point2FValueGet reads as points.
      EXPECT_TRUE(starts->ElementGet(r)->TypeGet() == JSONValue::TYPE_STRING);
      EXPECT_LE(starts->ElementGet(r)->Point2FValueGet().x + widthMax, 960.0f);
   }
   // Meld piles filled with all 52 cards in a few ways, laid out as the game does: each pile into the
   // shorter row, the widest row squeezed to the limit; the last card's right edge (a small card is
   // 60 wide, its position its centre) stays on the 960-wide table.
   const std::vector<std::vector<i32>> fillings = {{13, 13, 13, 13},
                                                   {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
                                                   {13, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
                                                   {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4},
                                                   {12, 12, 12, 12, 4}};
   // The five fillings hold 4, 13, 14, 17 and 5 piles, each summing to 52 cards.
   for (const auto& counts : fillings)
   {
      // Running width of each of the two rows at the widest spacing, before any squeeze.
      float used[2] = {0.0f, 0.0f};
      // For each pile, its row and its unsqueezed x offset from that row's start.
      std::vector<std::pair<i32, float>> placed;
      for (const i32 count : counts)
      {
         // Ties go to row 0, so piles alternate rows while the widths stay equal. {13, 13, 13, 13}
         // puts piles 0 and 2 in row 0 and piles 1 and 3 in row 1.
         const i32 row = used[1] < used[0] ? 1 : 0;
         // The offset is taken before the pile's own width is added, so the first pile of each row
         // sits at offset 0.
         placed.push_back({row, used[row]});
         // Each pile adds its cards at the widest card spacing plus the gap to the next pile.
         used[row] += static_cast<float>(count) * cardMax + offsetMax;
      }
      // Only the wider row decides whether and how much to squeeze.
      const float widest = std::max(used[0], used[1]);
      // The width is rounded up to a whole number of steps before the scale is taken. For example,
      // widest 700, step 50 and widthMax 600 give 600 / 700, about 0.857. A widest of 710 rounds
      // up to 750 and gives 0.8.
      const float f = widest > widthMax ? widthMax / (std::ceil(widest / step) * step) : 1.0f;
      // Card spacing shrinks toward cardMin in proportion to f. For example, cardMin 10, cardMax
      // 20 and f 0.857 give a spacing of about 18.6.
      const float spacing = widest > widthMax ? cardMin + (cardMax - cardMin) * f : cardMax;
      // The spacing can never fall below cardMin while f stays at or above 0, so this holds for
      // any nonnegative layout numbers.
      EXPECT_GE(spacing, cardMin);
      for (size_t i = 0; i < counts.size(); ++i)
      {
         // The pile's x is its row start plus its unsqueezed offset scaled by f.
         const float x = starts->ElementGet(placed[i].first)->Point2FValueGet().x + placed[i].second * f;
         // 30 is half a small card's 60 width. A pile of 13 cards at x 700 with spacing 18 reaches
         // 700 + 216 + 30 = 946.
         EXPECT_LE(x + static_cast<float>(counts[i] - 1) * spacing + 30.0f, 960.0f)
             << counts.size() << " piles";
      }
   }
   // Rummy 500's meld piles are shared, so they have no owner. Secondary IDs 0, 8 and 16 are the
   // first, middle and last of the seventeen.
   const struct
   {
      const char* type;
      i32 secondary, owner;
   } wanted[] = {{"Draw", -1, -1}, {"Discard", -1, -1}, {"Hand", -1, 0}, {"Hand", -1, 1},
                 {"Meld", 0, -1},  {"Meld", 8, -1},     {"Meld", 16, -1}};
   // Presence only; positions here are covered by the squeeze trace above.
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (const auto& w : wanted)
   {
      bool found = false;
      // The search stops at the first pile matching type, secondary ID and owner.
      for (i32 i = 0; i < piles->CountGet() && !found; i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         const i32 secondary =
             pile->ItemNumberCheck("SecondaryID") ? pile->ItemGet("SecondaryID")->IntValueGet() : -1;
         const i32 owner = pile->ItemNumberCheck("OwnerID") ? pile->ItemGet("OwnerID")->IntValueGet() : -1;
         // A meld pile that carries an OwnerID would not match these ownerless wants.
         found = type && std::strcmp(type, w.type) == 0 && secondary == w.secondary && owner == w.owner;
      }
      EXPECT_TRUE(found) << w.type << " " << w.secondary << " " << w.owner;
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
      // Joined after the winner's name.
      const char* wins = texts->ItemGet("DefaultWins")->StringValueGet();
      // The winner's name is joined directly before this text, so its first character must be a
      // space.
      EXPECT_TRUE(wins && wins[0] == ' ') << language;
      const std::string path = data + "/Text/" + language + "/HelpGames/Rummy500.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Canasta: its piles and 26 meld slots, the slot widget's children, the meld looks drawn by the art
// tool, the texts and speech lines in every language and the help.
TEST(DataCheck, CanastaFindsItsConstantsLayersTextsSpeechAndHelp)
{
   // A missing Canasta document stops the test before any member is read.
   auto game = BuiltDataLoad("Scripts/Minigames/Canasta");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame4Players");
   // The test expects a missing Settings to read as a value of null type, so Canasta must define
   // no Settings at all.
   EXPECT_EQ(game->ItemGet("Settings")->TypeGet(), JSONValue::TYPE_NULL) << "Canasta has no options";
   for (const char* key : {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }
   // The undo-all button's caption key is read further down and joins the text checks.
   EXPECT_TRUE(game->ItemGet("UndoAllButtonIncluded")->BoolValueGet());
   // One panel per seat on the four-seat table.
   EXPECT_EQ(game->ItemGet("PlayerPanelPositions")->CountGet(), 4);
   // One panel per partnership.
   EXPECT_EQ(game->ItemGet("TeamPanelPositions")->CountGet(), 2);
   for (const char* key : {"MeldPilePositionOffset", "MeldMovementPilePositionOffset"})
   {
      EXPECT_TRUE(game->ItemPoint2FCheck(key)) << key;
   }
   for (const char* key : {"MeldRankTextColor", "MeldRedRankTextColor", "MeldCanastaTextColorNatural",
                           "MeldCanastaTextColorMixed"})
   {
      EXPECT_TRUE(game->ItemStringCheck(key)) << key;
   }
   // Both meld pile templates must be objects inside CardPileTemplates.
   for (const char* name : {"CanastaMeld", "CanastaMeldMovement"})
   {
      EXPECT_EQ(game->ItemGet("CardPileTemplates")->ItemGet(name)->TypeGet(), JSONValue::TYPE_OBJECT) << name;
   }
   std::vector<std::string> types;
   std::set<i32> owners;
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      types.push_back(type ? type : "");
      // Unlike Go Fish, owners are read from all six piles, so the Draw and Discard piles' OwnerID
      // values also land in the set, which must come out as exactly 0 to 3.
      owners.insert(piles->ElementGet(i)->ItemGet("OwnerID")->IntValueGet());
   }
   // The order of types must match exactly.
   EXPECT_EQ(types, (std::vector<std::string>{"Draw", "Discard", "Hand", "Hand", "Hand", "Hand"}));
   EXPECT_EQ(owners, (std::set<i32>{0, 1, 2, 3}));
   // One slot per team for the ace, three to king, and the red threes, inside the table.
   std::map<std::string, i32> slots;
   // The meld slots on the table, one object per slot.
   const JSONValue* melds = game->ItemGet("Melds");
   // 26 is two teams times thirteen slots: the ace, the eleven ranks three to king, and the red
   // threes.
   ASSERT_EQ(melds->CountGet(), 26);
   for (i32 i = 0; i < melds->CountGet(); i++)
   {
      const JSONValue* slot = melds->ElementGet(i);
      const char* rank = slot->ItemGet("Rank")->StringValueGet();
      // CardRankFromName must turn each slot's rank name into a rank of at least 1. The message
      // gives the slot's index.
      EXPECT_GE(Corvale::CardRankFromName(rank), 1) << i;
      // The offset is the slot's top-left corner, and a slot is taken as 64 by 124.
      const Point2F at = slot->ItemGet("PositionOffset")->Point2FValueGet();
      // For example, an offset of (900, 500) reaches x 964 and fails.
      EXPECT_TRUE(at.x >= 0 && at.x + 64 <= 960 && at.y >= 0 && at.y + 124 <= 720) << i;
      // The key joins the team, the rank and a red mark, such as "NS Ace" or "EW Three red". A
      // duplicate slot raises a count rather than adding a key.
      slots[std::string(slot->ItemGet("NorthSouth")->BoolValueGet() ? "NS " : "EW ") + (rank ? rank : "") +
            (slot->ItemGet("Red")->BoolValueGet() ? " red" : "")]++;
   }
   // Twenty-six distinct keys from twenty-six slots means no team has the same slot twice.
   EXPECT_EQ(slots.size(), 26u) << "a slot twice";
   // Each count is 0 or 1, so this passes when exactly two of the three keys are present.
   EXPECT_EQ(slots.count("NS Three red") + slots.count("EW Three red") + slots.count("NS Two"), 2u);
   // The widget names of the meld template's children, compared as a set, so their order does not
   // matter.
   std::set<std::string> children;
   const JSONValue* widgets = game->ItemGet("MeldTemplate")->ItemGet("Children");
   for (i32 i = 0; i < widgets->CountGet(); i++)
   {
      children.insert(widgets->ElementGet(i)->ItemGet("Name")->StringValueGet());
   }
   // The set must hold exactly these nine names. A misspelt or extra child fails.
   EXPECT_EQ(children,
             (std::set<std::string>{"Button", "RankLabel", "CardCountNatural", "CardCountMixed", "WildCount",
                                    "RunLabelNatural", "RunLabelMixed", "WildLabel", "CanastaIndicator"}));
   // Fixed keys. Widget captions, rule messages and the undo-all caption are appended below.
   std::vector<std::string> textKeys = {"Canasta",     "Scores",         "TeamWin", "TeamAnd",
                                        "DefaultDraw", "MayIGoOutPopup", "OK"};
   // Children without a TextKey are skipped, so only the captioned ones add a key.
   for (i32 i = 0; i < widgets->CountGet(); i++)
   {
      const char* key = widgets->ElementGet(i)->ItemGet("TextKey")->StringValueGet();
      if (key)
      {
         textKeys.push_back(key);
      }
   }
   // The rule and score messages, plus the three short rank names the slot labels use.
   for (const char* key :
        {"CannotTakeWildCard", "CannotTakeBlackThree", "CannotPlayDiscardError",
         "CanastaTakingDiscardNotEnoughNaturalsBeforeInitialMeld",
         "CanastaTakingDiscardNotEnoughPointsBeforeInitialMeld", "CanastaTakingFrozenDiscardFailed",
         "CanastaCannotGoOutWithoutCanasta", "CanastaPartnerProhibitsGoingOut", "CanastaImproperMelds",
         "CanastaFinishInitialMeld", "CanastaMayIGoOut", "CanastaHandEnd", "CanastaUndoTurn",
         "CanastaFrozenIndicator", "CanastaResultsScoreHandBegin", "CanastaResultsScoreHandEnd",
         "CardRankShortAce", "CardRankShortThree", "CardRankShortKing"})
   {
      textKeys.push_back(key);
   }
   // The undo-all button's caption key.
   textKeys.push_back(game->ItemGet("UndoAllButton")->ItemGet("TextKey")->StringValueGet());
   // The meld looks: each in its three states, drawn by the art tool.
   auto sprites = BuiltDataLoad("Graphics/GUI/Canasta/Sprites");
   // The sprite list maps each look name to an image path relative to the Graphics folder.
   ASSERT_TRUE(sprites);
   const std::string data = TestSupport::BuildDataFolderGet();
   // Five looks in three states make fifteen sprites, all required.
   for (const char* look : {"MeldEmpty", "MeldEmptyRed", "MeldEmptyBlack", "MeldNatural", "MeldMixed"})
   {
      // The empty state is the plain look, so "MeldNatural", "MeldNaturalOver" and
      // "MeldNaturalDown" are each checked.
      for (const char* state : {"", "Over", "Down"})
      {
         const std::string name = std::string(look) + state;
         const char* path = sprites->ItemGet(name.c_str())->StringValueGet();
         ASSERT_TRUE(path) << name;
         // The stored path has no extension. The file must exist as "<data>/Graphics/<path>.png".
         EXPECT_TRUE(std::filesystem::is_regular_file(data + "/Graphics/" + path + ".png")) << path;
      }
   }
   // BuildConsts supplies the characters, and DialogConsts supplies their groups.
   auto build = BuiltDataLoad("Scripts/BuildConsts");
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(build && dialogConsts);
   const JSONValue* characters = build->ItemGet("Characters");
   // An empty character list would make the speech loop below check nothing.
   ASSERT_GT(characters->CountGet(), 0);
   for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      // Every character must be able to ask to go out and to answer yes or no.
      for (const char* line : {"CANASTA_MAY_I_GO_OUT", "CANASTA_YES", "CANASTA_NO"})
      {
         const std::string group = std::string(it.node->key) + "_" + line;
         const JSONValue* lines = dialogConsts->ItemGet("DialogGroups")->ItemGet(group.c_str());
         // An absent group fails the type check. An empty array passes it but fails the count
         // check below.
         EXPECT_EQ(lines->TypeGet(), JSONValue::TYPE_ARRAY) << group;
         EXPECT_GE(lines->CountGet(), 1) << group;
      }
   }
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      auto dialogs = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(texts && dialogs) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // The three DialogText keys these speech groups use, checked by fixed names.
      for (const char* key : {"DialogCanastaMayIGoOut", "DialogCanastaYes", "DialogCanastaNo"})
      {
         EXPECT_TRUE(dialogs->ItemStringCheck(key)) << language << " has no dialog text \"" << key << "\"";
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/Canasta.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Cribbage: its piles, options and their defaults, the hole table of both tracks, the pegs'
// animations, the layer's board, buttons and count, and the play texts in every language.
TEST(DataCheck, CribbageFindsItsConstantsLayerAndTexts)
{
   // Cribbage: the game constants, its layer's widgets and its sprite list are all loaded, and one
   // ASSERT covers all three.
   auto game = BuiltDataLoad("Scripts/Minigames/Cribbage");
   auto layer = BuiltDataLoad("Graphics/GUI/Cribbage/Widgets");
   auto sprites = BuiltDataLoad("Graphics/GUI/Cribbage/Sprites");
   ASSERT_TRUE(game && layer && sprites);
   const JSONValue* piles = game->ItemGet("CardPiles");
   std::vector<std::string> types;
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const char* type = piles->ElementGet(i)->ItemGet("Type")->StringValueGet();
      types.push_back(type ? type : "");
   }
   // Nine piles in this exact order: a draw pile, then two each of hands, discards, cribs and
   // lay-aways.
   EXPECT_EQ(types, (std::vector<std::string>{"Draw", "Hand", "Hand", "Discard", "Discard", "Crib", "Crib",
                                              "LayAway", "LayAway"}));
   // The scoring call-outs and the two buttons' captions; option captions are appended below.
   std::vector<std::string> textKeys = {
       "HeelsForTwo",   "GoForOne",        "PairForTwo",     "ThreeOfAKindForSix", "FourOfAKindForTwelve",
       "RunForThree",   "RunForFour",      "RunForFive",     "RunForSix",          "RunForSeven",
       "FifteenForTwo", "ThirtyOneForTwo", "LastCardForOne", "CribbageOk",         "CribbageGo"};
   // Defaults of the options that hold a string. Any other option is expected to have a boolean
   // default.
   const std::map<std::string, std::string> defaults = {{"LeadingDealer", "Random"},
                                                        {"Difficulty", "Medium"},
                                                        {"TrackColor", "Inner"},
                                                        {"PegColor", "Blue"},
                                                        {"CardSorting", "Descending"}};
   // Only the count of distinct names is used, so a repeated option name counts once.
   std::map<std::string, bool> seen;
   const JSONValue* settings = game->ItemGet("Settings");
   for (i32 i = 0; i < settings->CountGet(); i++)
   {
      const JSONValue* option = settings->ElementGet(i);
      // The name is copied into a std::string so it can serve as a map key and be compared with
      // ==.
      const std::string name = option->ItemGet("Name")->StringValueGet();
      seen[name] = true;
      textKeys.push_back(option->ItemGet("TextKey")->StringValueGet());
      // For example, PegColor must default to "Blue", while an option absent from this map must
      // default to false.
      if (defaults.count(name))
      {
         EXPECT_STREQ(option->ItemGet("Default")->StringValueGet(), defaults.at(name).c_str()) << name;
      }
      else
      {
         // Reached for every option absent from the defaults map.
         EXPECT_FALSE(option->ItemGet("Default")->BoolValueGet()) << name;
      }
      // Only the dealer choice and the seven-game match restart the game; every other option must
      // not require a restart.
      EXPECT_EQ(option->ItemGet("RequiresMinigameRestart")->BoolValueGet(),
                name == "LeadingDealer" || name == "SevenGameMatch")
          << name;
      // ItemFind gives null for an option without Values, and the loop then adds nothing.
      const JSONValue* values = option->ItemFind("Values");
      for (i32 v = 0; values && v < values->CountGet(); v++)
      {
         textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
      }
   }
   // The five string options plus two boolean ones make seven distinct names.
   EXPECT_EQ(seen.size(), 7u);
   // Hole positions are grouped by area, and each area holds one array per track.
   const JSONValue* holes = game->ItemGet("CribbageBoardHolePositions");
   // The area name and its holes per track.
   const struct
   {
      const char* area;
      i32 count;
   } areas[] = {{"Start", 3}, {"Points", 121}, {"GamesWon", 7}};
   // Three start holes, 121 scoring holes and seven game-count holes per track make 131 per track.
   for (const auto& a : areas)
   {
      // ASSERT, since the loop below reads both tracks by index.
      ASSERT_EQ(holes->ItemGet(a.area)->CountGet(), 2) << a.area;
      for (i32 t = 0; t < 2; t++)
      {
         const JSONValue* track = holes->ItemGet(a.area)->ElementGet(t);
         // An exact count per track, for example 121 for Points.
         ASSERT_EQ(track->CountGet(), a.count) << a.area;
         for (i32 h = 0; h < a.count; h++)
         {
            // Each hole is stored as a string, which is read as a point.
            EXPECT_TRUE(track->ElementStringCheck(h)) << a.area << " " << t << " " << h;
         }
      }
   }
   // Where the crib's revealed cards sit, relative to the crib.
   EXPECT_TRUE(game->ItemPoint2FCheck("CribRevealedCardPositionOffset"));
   EXPECT_TRUE(game->ItemPoint2FCheck("CribbagePegScaleMin"));
   EXPECT_TRUE(game->ItemPoint2FCheck("CribbagePegScaleMax"));
   EXPECT_TRUE(game->ItemNumberCheck("CribbagePegLinearSpeed"));
   // One peg sprite animation per track.
   const JSONValue* animations = game->ItemGet("CribbagePegSpriteAnimations");
   ASSERT_EQ(animations->CountGet(), 2);
   for (i32 i = 0; i < 2; i++)
   {
      // Each animation name must be a member of Cribbage's sprite list.
      EXPECT_TRUE(sprites->ItemStringCheck(animations->ElementGet(i)->StringValueGet()));
   }
   // Widgets located by path in the Cribbage layer, with a dot separating a container from its
   // child.
   for (const char* path :
        {"BoardContainer", "BoardContainer.Board", "Go", "Ok", "CountValue", "CardPileContainer",
         "CardContainerTop", "PlayerPanelContainer", "DialogContainer"})
   {
      EXPECT_TRUE(LayerWidgetFind(layer.get(), path)) << path;
   }
   // The running count must be a number label.
   EXPECT_STREQ(LayerWidgetFind(layer.get(), "CountValue")->ItemGet("Type")->StringValueGet(), "NumberLabel");
   // The three popups, each clear of the human's hand (its cards reach up to y 584).
   const std::vector<std::pair<std::string, std::string>> popupParts = {
       {"ScorePopup", "Container"},
       {"ScorePopup.NameLabel", "Label"},
       {"HandScorePopup", "Container"},
       {"HandScorePopup.NameLabel", "Label"},
       {"HandScorePopup.TotalLabel", "Label"},
       {"HandScorePopup.OKButton", "PressButton"},
       {"MugginsPopup", "Container"},
       {"MugginsPopup.PlayerScoreEstimate", "TextEntry"},
       {"MugginsPopup.MugginsText", "Label"},
       {"MugginsPopup.MugginsClaimText", "Label"},
       {"MugginsPopup.OKButton", "PressButton"},
       {"MugginsPopup.ContestButton", "PressButton"}};
   // The fixed popup parts, extended below with the numbered line labels.
   std::vector<std::pair<std::string, std::string>> parts = popupParts;
   // The score popup has line labels 0 to 4 and the hand score popup has 0 to 5, so eleven labels
   // are added.
   for (i32 i = 0; i < 6; i++)
   {
      // The score popup has one line fewer than the hand score popup.
      if (i < 5)
      {
         parts.push_back({"ScorePopup.Line" + std::to_string(i) + "Label", "Label"});
      }
      parts.push_back({"HandScorePopup.Line" + std::to_string(i) + "Label", "Label"});
   }
   // Each part must exist and have the given widget type. A missing part stops the test.
   for (const auto& part : parts)
   {
      const JSONValue* widget = LayerWidgetFind(layer.get(), part.first.c_str());
      ASSERT_TRUE(widget) << part.first;
      EXPECT_STREQ(widget->ItemGet("Type")->StringValueGet(), part.second.c_str()) << part.first;
   }
   // Each popup's offset plus its bounds' size must stay above the human's hand and within the
   // table width.
   for (const char* popup : {"ScorePopup", "HandScorePopup", "MugginsPopup"})
   {
      const JSONValue* widget = LayerWidgetFind(layer.get(), popup);
      Point2F at;
      Box2F bounds;
      // PositionOffset is read here without a check that it is a point.
      widget->Point2FGet(&at, "PositionOffset", nullptr, "DataCheck", nullptr, false);
      ASSERT_TRUE(widget->ItemStringCheck("Bounds")) << popup;
      // Bounds is a string of four numbers split by bars, for example "0|0|400|260". Only the
      // width and height are used here.
      std::sscanf(widget->ItemGet("Bounds")->StringValueGet(), "%f|%f|%f|%f", &bounds.x, &bounds.y,
                  &bounds.width, &bounds.height);
      // For example, a popup at y 300 with a height of 280 ends at 580, which passes, while a
      // height of 290 ends at 590 and fails.
      EXPECT_LE(at.y + bounds.height, 584.0f) << popup;
      EXPECT_LE(at.x + bounds.width, 960.0f) << popup;
   }
   // The shared OK-results message box must have its text and OK button inside its panel.
   auto results = BuiltDataLoad("Graphics/GUI/MessageBoxOKResults/Widgets");
   ASSERT_TRUE(results);
   EXPECT_TRUE(LayerWidgetFind(results.get(), "Panel.Text"));
   EXPECT_TRUE(LayerWidgetFind(results.get(), "Panel.OK"));
   // Texts for entering a hand score, contesting, confirming and the win phrase.
   for (const char* key : {"EnterHandScore", "CribbageContest", "OK", "DefaultWins"})
   {
      textKeys.push_back(key);
   }
   // Format texts, with the conversion letters each must carry.
   const struct
   {
      const char* key;
      const char* conversions;
   } formats[] = {{"HandScoreCribbage", "s"}, {"CribScoreCribbage", "s"}};
   // The hand's total and a claim are counted texts: each form takes the points once.
   const char* const counted[] = {"PointCount", "OpponentMugginsClaim"};
   // Speech call-outs, each looked up as "<character>_CRIBBAGE_<line>".
   const char* const speech[] = {"GO",
                                 "PAIR_FOR_TWO",
                                 "THREE_OF_A_KIND_FOR_SIX",
                                 "FOUR_OF_A_KIND_FOR_TWELVE",
                                 "RUN_FOR_THREE",
                                 "RUN_FOR_FOUR",
                                 "RUN_FOR_FIVE",
                                 "RUN_FOR_SIX",
                                 "RUN_FOR_SEVEN",
                                 "FIFTEEN_FOR_TWO",
                                 "THIRTY_ONE_FOR_TWO",
                                 "LAST_CARD_FOR_ONE"};
   // DialogConsts maps groups to dialogs and dialogs to text keys.
   auto dialogConsts = BuiltDataLoad("Scripts/DialogConsts");
   ASSERT_TRUE(dialogConsts);
   std::set<std::string> dialogTextKeys;
   // Eight characters times twelve call-outs make 96 groups.
   for (const char* character : {"Mabel", "Oswin", "Priya", "Bertram", "Ines", "Theo", "Greta", "Kofi"})
   {
      for (const char* line : speech)
      {
         // For example "Kofi_CRIBBAGE_RUN_FOR_FOUR".
         const std::string group = std::string(character) + "_CRIBBAGE_" + line;
         // ItemFind returns null for a missing group, which the next check reports by name.
         const JSONValue* entries = dialogConsts->ItemGet("DialogGroups")->ItemFind(group.c_str());
         ASSERT_TRUE(entries && entries->TypeGet() == JSONValue::TYPE_ARRAY && entries->CountGet() > 0)
             << group;
         // Only the group's first dialog is followed to its text key.
         const JSONValue* dialog =
             dialogConsts->ItemGet("Dialogs")->ItemFind(entries->ElementGet(0)->StringValueGet());
         ASSERT_TRUE(dialog && dialog->ItemStringCheck("TextKey")) << group;
         // A set, so text keys shared by several groups are checked once per language.
         dialogTextKeys.insert(dialog->ItemGet("TextKey")->StringValueGet());
      }
   }
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " " << key;
      }
      // Each format must exist as a string before its conversions are checked.
      for (const auto& f : formats)
      {
         ASSERT_TRUE(texts->ItemStringCheck(f.key)) << language << " " << f.key;
         // FormatConversionsCheck compares the text's conversions with the given letters. Here
         // each text must take a single %s.
         EXPECT_TRUE(FormatConversionsCheck(texts->ItemGet(f.key)->StringValueGet(), f.conversions))
             << language << " " << f.key;
      }
      for (const char* key : counted)
      {
         // Counted texts are arrays of forms, one per grammatical number.
         const JSONValue* forms = texts->ItemGet(key);
         // A counted text given as a single string fails here.
         ASSERT_TRUE(forms->TypeGet() == JSONValue::TYPE_ARRAY) << language << " " << key;
         for (i32 i = 0; i < forms->CountGet(); ++i)
         {
            // Every form must contain a single %d, so any form can be filled with the points.
            EXPECT_TRUE(FormatConversionsCheck(forms->ElementGet(i)->StringValueGet(), "d"))
                << language << " " << key;
         }
      }
      auto dialogs = BuiltDataLoad((std::string("Text/") + language + "/DialogText").c_str());
      ASSERT_TRUE(dialogs) << language;
      // The dialog text keys gathered from the speech groups, checked per language.
      for (const std::string& key : dialogTextKeys)
      {
         EXPECT_TRUE(dialogs->ItemStringCheck(key.c_str())) << language << " " << key;
      }
      const std::string path = data + "/Text/" + language + "/HelpGames/Cribbage.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Five Card Draw Poker: its one option, money and bet limits, AI pauses, buttons, pot pile,
// rule-found piles, the names BuildConsts gives it, and its texts and help in every language.
TEST(DataCheck, FiveCardDrawPokerFindsItsConstantsLayersTextsAndHelp)
{
   auto game = BuiltDataLoad("Scripts/Minigames/FiveCardDrawPoker");
   ASSERT_TRUE(game);
   EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame4Players");
   // The title, betting captions and results phrases. Hand type names and option and button keys
   // are appended below.
   std::vector<std::string> textKeys = {"FiveCardDrawPoker",
                                        "DefaultWins",
                                        "DefaultDraw",
                                        "Guest",
                                        "OK",
                                        "PokerAntePrompt",
                                        "PokerAnte",
                                        "PokerSitOut",
                                        "PokerYourBet",
                                        "PokerToCall",
                                        "PokerAmount",
                                        "BettingCheck",
                                        "BettingCall",
                                        "BettingOpen",
                                        "BettingRaise",
                                        "BettingFold",
                                        "BettingAllIn",
                                        "BettingPot",
                                        "PokerDraw",
                                        "PokerStandPat",
                                        "GameOverOutOfMoney",
                                        "RoundHand",
                                        "WinItAll",
                                        "FiveCardDrawDrawExplanation"};
   // PokerHandTypeTextKeyGet gives the text key of each hand type from 1 to 11, so eleven names
   // are checked.
   for (i32 type = 1; type <= 11; ++type)
   {
      textKeys.push_back(PokerHandTypeTextKeyGet(type));
   }
   const JSONValue* settings = game->ItemGet("Settings");
   // ASSERT, since element 0 is read right after.
   ASSERT_EQ(settings->CountGet(), 1);
   const JSONValue* condition = settings->ElementGet(0);
   EXPECT_STREQ(condition->ItemGet("Name")->StringValueGet(), "GameOverCondition");
   EXPECT_STREQ(condition->ItemGet("Default")->StringValueGet(), "WinItAll");
   EXPECT_TRUE(condition->ItemGet("RequiresMinigameRestart")->BoolValueGet());
   // A missing caption key is pushed as the empty string, which then fails the text check.
   textKeys.push_back(condition->ItemGet("TextKey")->StringValueGet()
                          ? condition->ItemGet("TextKey")->StringValueGet()
                          : "");
   // The condition's values in file order.
   std::vector<std::string> values;
   const JSONValue* choices = condition->ItemGet("Values");
   for (i32 v = 0; v < choices->CountGet(); v++)
   {
      const char* value = choices->ElementGet(v)->ItemGet("Value")->StringValueGet();
      const char* key = choices->ElementGet(v)->ItemGet("TextKey")->StringValueGet();
      values.push_back(value ? value : "");
      textKeys.push_back(key ? key : "");
   }
   // The order must be WinItAll, then 25 hands, then 50 hands.
   EXPECT_EQ(values, (std::vector<std::string>{"WinItAll", "25Hands", "50Hands"}));
   // The money and the limits the rules read.
   const std::map<std::string, i32> numbers = {
       {"InitialScore", 1000},    {"AnteAmount", 10},       {"BetMinimumRound1", 10},
       {"BetMaximumRound1", 50},  {"BetMinimumRound2", 20}, {"BetMaximumRound2", 100},
       {"BetStepSize", 10},       {"AIBetStepSize", 10},    {"AIPreDrawWeakHandCurrentBetMax", 30},
       {"CardReplaceCountMax", 3}};
   // Each number must be a JSON number that reads as exactly this integer. For example, an ante of
   // 15 fails.
   for (const auto& number : numbers)
   {
      EXPECT_TRUE(game->ItemNumberCheck(number.first.c_str())) << number.first;
      // IntValueGet reads the value as an integer, so the comparison is exact.
      EXPECT_EQ(game->ItemGet(number.first.c_str())->IntValueGet(), number.second) << number.first;
   }
   // DelayShowHand and DelayLocalHumanMoneyUse join the usual AI pauses.
   for (const char* key : {"DelayAITurnBegin", "DelayAIAction", "DelayCardDeal", "DelayGameOver",
                           "DelayShowHand", "DelayLocalHumanMoneyUse"})
   {
      EXPECT_TRUE(game->ItemNumberCheck(key)) << key;
   }
   // Each button needs an Included flag set to true, a Position and a caption key, as in the rummy
   // games.
   for (const char* button : {"DiscardButton", "StandPatButton", "ContinueButton"})
   {
      EXPECT_TRUE(game->ItemGet((std::string(button) + "Included").c_str())->BoolValueGet()) << button;
      EXPECT_TRUE(game->ItemPoint2FCheck((std::string(button) + "Position").c_str())) << button;
      const char* key = game->ItemGet(button)->ItemGet("TextKey")->StringValueGet();
      textKeys.push_back(key ? key : "");
   }
   // Poker shows the shared panel between the four seats.
   EXPECT_TRUE(game->ItemGet("CommonPanelIncluded")->BoolValueGet());
   // The pot: the one chip pile with neither owner nor secondary ID, on the table.
   const JSONValue* chipPiles = game->ItemGet("ChipPiles");
   // Exactly one chip pile, which must be the pot.
   ASSERT_EQ(chipPiles->CountGet(), 1);
   EXPECT_STREQ(chipPiles->ElementGet(0)->ItemGet("Type")->StringValueGet(), "Pot");
   // The pot has no numeric OwnerID.
   EXPECT_FALSE(chipPiles->ElementGet(0)->ItemNumberCheck("OwnerID"));
   EXPECT_TRUE(chipPiles->ElementGet(0)->ItemPoint2FCheck("Position"));
   // The card piles the rules find by type and owner.
   const struct
   {
      const char* type;
      i32 owner;
   } wanted[] = {{"Draw", -1}, {"Discard", -1}, {"Hand", 0}, {"Hand", 1}, {"Hand", 2}, {"Hand", 3}};
   // Each wanted pile is found by type and owner, and must have no numeric secondary ID.
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (const auto& w : wanted)
   {
      const JSONValue* found = nullptr;
      for (i32 i = 0; i < piles->CountGet() && !found; i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         const i32 owner = pile->ItemNumberCheck("OwnerID") ? pile->ItemGet("OwnerID")->IntValueGet() : -1;
         // A pile with any numeric SecondaryID never matches, so a second draw pile with an ID is
         // not taken for the first.
         found = type && std::strcmp(type, w.type) == 0 && !pile->ItemNumberCheck("SecondaryID") &&
                         owner == w.owner
                     ? pile
                     : nullptr;
      }
      // A missing pile stops the test before its position is read.
      ASSERT_TRUE(found) << w.type << " " << w.owner;
      Point2F at;
      // Position is read without a prior point check, unlike Tuxedo.
      found->Point2FGet(&at, "Position", nullptr, "DataCheck", nullptr, false);
      // The same Medium card bounds as Tuxedo: 40 to each side, 56 above and below.
      EXPECT_TRUE(at.x - 40 >= 0 && at.x + 40 <= 960 && at.y - 56 >= 0 && at.y + 56 <= 720) << w.type;
      EXPECT_FALSE(at.x + 40 > 692 && at.x - 40 < 952 && at.y - 56 < 66) << w.type << " under the menu bar";
   }
   // The names the game asks of the global constants.
   auto global = BuiltDataLoad("Scripts/BuildConsts");
   ASSERT_TRUE(global);
   // BuildConsts must give the help page name, the title key and the stats name, each set to
   // "FiveCardDrawPoker".
   for (const char* key :
        {"FiveCardDrawPokerHelpName", "FiveCardDrawPokerNameTextKey", "FiveCardDrawPokerStatsName"})
   {
      EXPECT_STREQ(global->ItemGet(key)->StringValueGet(), "FiveCardDrawPoker") << key;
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
      const std::string path = data + "/Text/" + language + "/HelpGames/FiveCardDrawPoker.txt";
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
   }
}

// Fan Tan and Old Maid: their constants on the four-seat table with a hand at each seat, Fan Tan's
// twelve foundations in four rows clear of the hands and its options, the texts of both in every
// language (Old Maid's losing text opens with its space, as the winning one does) and their help.
TEST(DataCheck, FanTanAndOldMaidFindTheirConstantsTextsAndHelp)
{
   // Shared keys for both games. Each game's option captions and value keys are appended in the
   // loop below.
   std::vector<std::string> textKeys = {"FanTan", "OldMaid", "DefaultWins", "OldMaidLose"};
   // Each game's document key and its expected piles in order. Fan Tan has a draw pile, twelve
   // foundations and four hands, seventeen piles in all.
   const struct
   {
      const char* key;
      std::vector<std::string> types;
   } games[] = {
       {"FanTan",
        {"Draw", "Foundation", "Foundation", "Foundation", "Foundation", "Foundation", "Foundation",
         "Foundation", "Foundation", "Foundation", "Foundation", "Foundation", "Foundation", "Hand", "Hand",
         "Hand", "Hand"}},
       {"OldMaid", {"Draw", "Discard", "Hand", "Hand", "Hand", "Hand"}},
   };
   // Both games share the pile and owner checks.
   for (const auto& g : games)
   {
      // Failures inside this block are labelled with the game's key.
      SCOPED_TRACE(g.key);
      // For example, "Scripts/Minigames/OldMaid".
      auto game = BuiltDataLoad((std::string("Scripts/Minigames/") + g.key).c_str());
      ASSERT_TRUE(game);
      EXPECT_STREQ(game->ItemGet("Inherited")->StringValueGet(), "TableGame4Players");
      const JSONValue* piles = game->ItemGet("CardPiles");
      std::vector<std::string> types;
      std::set<i32> owners;
      // All piles are walked; hands also add their owner and their span cap.
      for (i32 i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         types.push_back(type ? type : "");
         // Only hands add an owner, so the draw and discard piles' owners do not matter.
         if (type && std::strcmp(type, "Hand") == 0)
         {
            owners.insert(pile->ItemGet("OwnerID")->IntValueGet());
            // A positive span cap is required for each hand.
            EXPECT_GT(pile->ItemGet("CardsSpanLengthMax")->IntValueGet(), 0)
                << "a hand of thirteen stays in view";
         }
      }
      // The sequence of types must match exactly.
      EXPECT_EQ(types, g.types);
      // Four distinct hand owners, 0 to 3.
      EXPECT_EQ(owners, (std::set<i32>{0, 1, 2, 3}));
      const JSONValue* settings = game->ItemGet("Settings");
      // Each option's caption and each value's key are gathered for both games.
      for (i32 i = 0; i < settings->CountGet(); i++)
      {
         const JSONValue* option = settings->ElementGet(i);
         textKeys.push_back(option->ItemGet("TextKey")->StringValueGet());
         const JSONValue* values = option->ItemGet("Values");
         // The loop reads Values without a type check.
         for (i32 v = 0; v < values->CountGet(); v++)
         {
            textKeys.push_back(values->ElementGet(v)->ItemGet("TextKey")->StringValueGet());
         }
      }
   }

   // Fan Tan's options, and its foundations: each group's down, starter and up pile in one row,
   // the rows apart from each other and from the hands.
   auto fanTan = BuiltDataLoad("Scripts/Minigames/FanTan");
   // Fan Tan is loaded again on its own for its option and foundation checks.
   ASSERT_TRUE(fanTan);
   const JSONValue* settings = fanTan->ItemGet("Settings");
   // Exactly two options, read by index below.
   ASSERT_EQ(settings->CountGet(), 2);
   // The five-or-nine rule comes first, defaults off, and requires a restart.
   EXPECT_STREQ(settings->ElementGet(0)->ItemGet("Name")->StringValueGet(), "FiveOrNine");
   EXPECT_FALSE(settings->ElementGet(0)->ItemGet("Default")->BoolValueGet());
   EXPECT_TRUE(settings->ElementGet(0)->ItemGet("RequiresMinigameRestart")->BoolValueGet());
   EXPECT_STREQ(settings->ElementGet(1)->ItemGet("Name")->StringValueGet(), "CardSorting");
   EXPECT_STREQ(settings->ElementGet(1)->ItemGet("Default")->StringValueGet(), "Ascending");
   // Each foundation pile is checked by its index in the file and its position.
   const JSONValue* piles = fanTan->ItemGet("CardPiles");
   // Distinct row heights, as whole numbers.
   std::set<i32> rows;
   for (i32 i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      // Piles other than foundations are skipped.
      if (!type || std::strcmp(type, "Foundation") != 0)
      {
         continue;
      }
      // k is the foundation's number from 0 to 11. k % 3 gives its place in its group: 0 is down,
      // 1 is starter, 2 is up.
      const i32 k = pile->ItemGet("SecondaryID")->IntValueGet();
      // With the draw pile at index 0, foundation k must sit at index k + 1.
      EXPECT_EQ(k, i - 1) << "the foundations in order after the Draw pile";
      EXPECT_STREQ(pile->ItemGet("CardSize")->StringValueGet(), "Small");
      // Read without a prior point check.
      const Point2F at = pile->ItemGet("Position")->Point2FValueGet();
      // This finds the group's starter, k % 3 == 1. For foundation 3 at index 4 it reads index 4 -
      // 0 + 1 = 5; for foundation 5 at index 6 it reads 6 - 2 + 1 = 5.
      const Point2F starter = piles->ElementGet(i - k % 3 + 1)->ItemGet("Position")->Point2FValueGet();
      EXPECT_EQ(at.y, starter.y) << "pile " << k << " in its group's row";
      // The starter does not fan. Other piles fan by their card offset's x.
      const float fan = k % 3 == 1 ? 0.0f : pile->ItemGet("CardPositionOffset")->Point2FValueGet().x;
      // A down pile must fan left (negative x) and an up pile right (positive x). For a starter
      // the expression is simply true.
      EXPECT_EQ(k % 3 == 0 ? fan < 0 : k % 3 == 2 ? fan > 0 : true, true) << "down fans left, up right";
      // The y value is truncated to an integer before it is recorded.
      rows.insert(static_cast<i32>(at.y));
   }
   // Twelve foundations in groups of three on distinct rows make four rows.
   ASSERT_EQ(rows.size(), 4u);
   // Small cards are 84 high, Medium ones 112; the top hand's cards end at 210 + 56, the human's
   // begin at 646 - 56.
   EXPECT_GE(*rows.begin() - 42, 210 + 56);
   // Half a small card (42) below the lowest row must stay above the human hand's top edge at 590.
   EXPECT_LE(*rows.rbegin() + 42, 646 - 56);

   // Help files for both games are checked by path per language.
   const std::string data = TestSupport::BuildDataFolderGet();
   for (const char* language : {"English", "French", "Spanish", "Italian", "German", "Russian", "Dutch"})
   {
      auto texts = BuiltDataLoad((std::string("Text/") + language + "/Text").c_str());
      ASSERT_TRUE(texts) << language;
      for (const std::string& key : textKeys)
      {
         EXPECT_TRUE(texts->ItemStringCheck(key.c_str())) << language << " has no text \"" << key << "\"";
      }
      // The losing player's name is written right before this text.
      const char* lose = texts->ItemGet("OldMaidLose")->StringValueGet();
      EXPECT_TRUE(lose && lose[0] == ' ') << language << ": the name comes right before it";
      // One help page per game per language.
      for (const char* key : {"FanTan", "OldMaid"})
      {
         const std::string path = data + "/Text/" + language + "/HelpGames/" + key + ".txt";
         EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
      }
   }
}
} // namespace
} // namespace CorvaleTest
