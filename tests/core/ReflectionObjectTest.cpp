// Reflected classes, fields and tables: the shape of saved documents, base classes, polymorphic
// pointer tables that are created, replaced or reused on load, and table resizing with clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/core/ReflectionTestRecords.h"

using namespace Corvale;
using namespace ReflectionTest;

namespace
{
// The same owning pointer for JSON trees as in the basic tests, freed through MemoryDelete.
typedef std::unique_ptr<JSONValue, ReflectionTest::ValueDeleter> ValuePointer;

// Deleting a game runs Minigame's destructor, which cleans up each player through the registry and
// releases each queued action.
struct SolitaireDeleter
{
   void operator()(Solitaire* game) const { MemoryDelete(game); }
};
typedef std::unique_ptr<Solitaire, SolitaireDeleter> SolitairePointer;

// SetUp registers every test record and zeroes the shared release counter. TearDown frees the game
// before Deinit, because the game's destructor cleans its players up through records that Deinit
// would remove.
class ReflectionObjectTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      RecordsRegister();
      Action::releases = 0;
   }
   void TearDown() override
   {
      game.reset();
      ReflectionManager::Deinit();
   }

   // Init runs before id and name are set, since Init resets id to -1. name is a heap copy that
   // the player's Release frees.
   template <class P> static P* PlayerNew(i32 id, const char* name)
   {
      P* player = MemoryNew<P>(HEAP_DEFAULT);
      player->Init();
      player->id = id;
      player->name = StringDuplicate(name, HEAP_DEFAULT);
      return player;
   }

   // A game as the tests expect it to save: a plain player, a derived one, an empty seat, two actions.
   void GameBuild()
   {
      // reset frees any game built earlier before storing the new one.
      game.reset(MemoryNew<Solitaire>(HEAP_DEFAULT));
      // seed1 at the u32 maximum checks that an unsigned field above the i32 range survives the
      // trip through text.
      game->seed1 = 4294967295u;
      game->seed2 = 17;
      game->moveWasAvailable = true;
      game->currentScore = -40;
      game->players.Insert(PlayerNew<Player>(0, "Ann"), 0);
      HeartsPlayer* hearts = PlayerNew<HeartsPlayer>(1, "Bo");
      hearts->pointsTaken = 13;
      hearts->voidSuit = SUIT_CLUBS;
      hearts->passedCardIDs.Insert(5, 0);
      hearts->passedCardIDs.Insert(9, 1);
      game->players.Insert(hearts, 1);
      // The null slot is an empty seat, and it must save as JSON null.
      game->players.Insert(nullptr, 2);
      Action action;
      action.Clear();
      action.type = 3;
      action.startDelay = 250;
      action.string0 = StringDuplicate("deal", HEAP_DEFAULT);
      action.command.type = 7;
      action.command.intParam1 = -1;
      game->actionQueue.Insert(action, 0);
      // Clear resets every field, applySpeed included (to true), so the second action differs from
      // the defaults only in applySpeed false.
      action.Clear();
      action.applySpeed = false;
      game->actionQueue.Insert(action, 1);
   }

   SolitairePointer game;
};

// The expected text is in key order because Compact prints members in that order; "___Type" comes
// first since '_' sorts before lowercase letters. Only the game and the HeartsPlayer carry a type
// key. voidSuit 3 is SUIT_CLUBS, the second action's null string0 prints as null, and the third
// seat is null.
const char* const GAME_TEXT =
    "{\"___Type\":\"Corvale::KlondikeSolitaire\","
    "\"actionQueue\":["
    "{\"applySpeed\":true,\"bool0\":false,\"command\":{\"intParam0\":0,\"intParam1\":-1,\"type\":7},"
    "\"int0\":0,\"int1\":0,\"int2\":0,\"startDelay\":250,\"string0\":\"deal\",\"type\":3},"
    "{\"applySpeed\":false,\"bool0\":false,\"command\":{\"intParam0\":0,\"intParam1\":0,\"type\":0},"
    "\"int0\":0,\"int1\":0,\"int2\":0,\"startDelay\":0,\"string0\":null,\"type\":0}],"
    "\"currentScore\":-40,\"moveWasAvailable\":true,"
    "\"players\":["
    "{\"human\":false,\"iconWinnerVisible\":false,\"id\":0,\"local\":true,\"minigameIn\":true,"
    "\"minigameScore\":0,\"minigameScoreSubgameBegin\":0,\"minigameWinner\":false,\"name\":\"Ann\","
    "\"subgameIn\":true},"
    "{\"___Type\":\"Corvale::HeartsPlayer\",\"human\":false,\"iconWinnerVisible\":false,\"id\":1,"
    "\"local\":true,\"minigameIn\":true,\"minigameScore\":0,\"minigameScoreSubgameBegin\":0,"
    "\"minigameWinner\":false,\"name\":\"Bo\",\"passedCardIDs\":[5,9],\"pointsTaken\":13,"
    "\"subgameIn\":true,\"voidSuit\":3},"
    "null],"
    "\"seed1\":4294967295,\"seed2\":17}";

TEST_F(ReflectionObjectTest, GameRoundTripsThroughJSONTextExactly)
{
   GameBuild();
   ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   // The game is saved by its dynamic type, as the game's own save does through its base.
   Minigame* base = game.get();
   // The save must match GAME_TEXT exactly. Its type key comes from the dynamic class,
   // Corvale::KlondikeSolitaire, even though the pointer's static type is Minigame.
   ASSERT_TRUE(ReflectionManager::JSONSave(base, saved.get(), {}));
   EXPECT_EQ(Compact(saved.get()), GAME_TEXT);

   // The tree goes through the writer and back through the parser, so the printed text, not only
   // the tree, must load.
   TextFile file;
   JSONWriter writer;
   ASSERT_TRUE(writer.Write(&file, saved.get(), nullptr));
   ValuePointer parsed(Parse(file.text));
   ASSERT_NE(parsed, nullptr);

   // loaded starts with empty tables. The load must create three slots: a plain Player, a
   // HeartsPlayer chosen by its type key, and a null seat.
   SolitairePointer loaded(MemoryNew<Solitaire>(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONLoad(loaded.get(), parsed.get(), {}));
   EXPECT_EQ(loaded->seed1, 4294967295u);
   EXPECT_EQ(loaded->currentScore, -40);
   ASSERT_EQ(loaded->players.count, 3);
   EXPECT_EQ(dynamic_cast<HeartsPlayer*>(loaded->players[0]), nullptr);
   HeartsPlayer* hearts = dynamic_cast<HeartsPlayer*>(loaded->players[1]);
   ASSERT_NE(hearts, nullptr);
   EXPECT_STREQ(hearts->name, "Bo");
   EXPECT_EQ(hearts->voidSuit, SUIT_CLUBS);
   EXPECT_EQ(loaded->players[2], nullptr);
   ASSERT_EQ(loaded->actionQueue.count, 2);
   EXPECT_STREQ(loaded->actionQueue[0].string0, "deal");
   EXPECT_EQ(loaded->actionQueue[0].command.intParam1, -1);

   ValuePointer again(JSONValue::New(HEAP_DEFAULT));
   // Saving the loaded game must give the same text again, so neither direction loses or adds
   // anything.
   ASSERT_TRUE(ReflectionManager::JSONSave(loaded.get(), again.get(), {}));
   EXPECT_EQ(Compact(again.get()), GAME_TEXT);
}

TEST_F(ReflectionObjectTest, TypeKeyIsWrittenOnlyForClassesWithABaseAndOldContentsFollowTheType)
{
   // Command's record has no base, so its save writes no type key: the stale "___Type" is dropped.
   // The unrelated "extra" key survives, and the fields are added beside it.
   Command command;
   ValuePointer value(Parse("{\"___Type\":\"Corvale::Command\",\"extra\":1}"));
   ASSERT_TRUE(ReflectionManager::JSONSave(&command, value.get(), {}));
   EXPECT_EQ(Compact(value.get()), "{\"extra\":1,\"intParam0\":0,\"intParam1\":0,\"type\":0}");

   // A value that describes another class is cleared first; one of this class keeps its extra keys.
   HeartsPlayer* hearts = PlayerNew<HeartsPlayer>(2, "Cy");
   // This value names Corvale::Player while hearts is a HeartsPlayer, so the save clears it,
   // dropping "extra", and writes hearts' own type key.
   ValuePointer other(Parse("{\"___Type\":\"Corvale::Player\",\"extra\":1}"));
   ASSERT_TRUE(ReflectionManager::JSONSave(hearts, other.get(), {}));
   EXPECT_EQ(other->ItemFind("extra"), nullptr);
   EXPECT_STREQ(other->ItemGet("___Type")->StringValueGet(), "Corvale::HeartsPlayer");
   // The type key now matches, so a second save keeps the key set in between and only rewrites the
   // fields.
   other->ItemNumberSet("extra", 2);
   ASSERT_TRUE(ReflectionManager::JSONSave(hearts, other.get(), {}));
   EXPECT_EQ(other->ItemGet("extra")->IntValueGet(), 2);

   // Player's record names no base, so its save writes no type key even though the class has
   // virtual methods.
   Player* plain = PlayerNew<Player>(3, "Di");
   ValuePointer plainValue(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(plain, plainValue.get(), {}));
   EXPECT_EQ(plainValue->ItemFind("___Type"), nullptr);

   // Clean-up through a Player* must delete each player, HeartsPlayer included, and null the
   // loop's copy of the pointer.
   for (Player* player : {static_cast<Player*>(hearts), plain})
   {
      ReflectionManager::InstanceCleanup(&player, {});
      EXPECT_EQ(player, nullptr);
   }
}

// A derived class whose field shares its key with a base field: the base writes first, so the
// derived value is the one saved, and both members read the same item on load.
class ShadowPlayer : public Player
{
 public:
   // This name is what the save writes as the type key, and it matches the display name of the
   // record registered in the test below.
   const char* ReflectionTypeNameGet() const override { return "Corvale::ShadowPlayer"; }
   // shadowScore has no member of its own in Player, yet it is registered below under Player's key
   // "minigameScore".
   i32 shadowScore = 0;
};

TEST_F(ReflectionObjectTest, BaseFieldsAreWrittenAndReadBeforeDerivedOnes)
{
   // This record is registered only in this test. It maps shadowScore onto the key that Player's
   // record also uses, and names Player as its base by typeid name.
   auto* record = MemoryNew<ReflectionTypeObjectTyped<ShadowPlayer>>(HEAP_DEFAULT);
   record->Init("Corvale::ShadowPlayer");
   record->BaseAdd(typeid(Player).name());
   record->FieldAdd(&ShadowPlayer::shadowScore, "minigameScore");
   ReflectionManager::TypeRegister(record);

   ShadowPlayer player;
   player.Init();
   player.minigameScore = 1;
   player.shadowScore = 2;
   ValuePointer value(JSONValue::New(HEAP_DEFAULT));
   // The base fields are written first (minigameScore 1), and the derived field then overwrites
   // the same key with 2.
   ASSERT_TRUE(ReflectionManager::JSONSave(&player, value.get(), {}));
   EXPECT_EQ(value->ItemGet("minigameScore")->IntValueGet(), 2);
   EXPECT_STREQ(value->ItemGet("___Type")->StringValueGet(), "Corvale::ShadowPlayer");

   // On load both fields read the one key, so both become 5.
   value->ItemNumberSet("minigameScore", 5);
   ASSERT_TRUE(ReflectionManager::JSONLoad(&player, value.get(), {}));
   EXPECT_EQ(player.minigameScore, 5);
   EXPECT_EQ(player.shadowScore, 5);
}

TEST_F(ReflectionObjectTest, PlayerSlotsAreCreatedReplacedOrReusedByTheirTypeKey)
{
   // Slots: empty, a plain player where a derived one is described, a derived one kept, a derived
   // one replaced by a plain one, a player removed by JSON null.
   Table<Player*> players;
   players.Insert(nullptr, 0);
   players.Insert(PlayerNew<Player>(10, "Old"), 1);
   HeartsPlayer* reused = PlayerNew<HeartsPlayer>(11, "Keep");
   players.Insert(reused, 2);
   players.Insert(PlayerNew<HeartsPlayer>(12, "Gone"), 3);
   players.Insert(PlayerNew<Player>(13, "Null"), 4);

   // Slot by slot: 0 is null and gets a new HeartsPlayer; 1 holds a plain Player and is replaced
   // by a HeartsPlayer; 2 is a HeartsPlayer and is reused; 3 is a HeartsPlayer with no type key
   // given and becomes a plain Player; 4 is deleted by null.
   ValuePointer value(Parse("["
                            "{\"___Type\":\"Corvale::HeartsPlayer\",\"id\":0,\"pointsTaken\":1},"
                            "{\"___Type\":\"Corvale::HeartsPlayer\",\"id\":1,\"pointsTaken\":2},"
                            "{\"___Type\":\"Corvale::HeartsPlayer\",\"id\":2,\"pointsTaken\":3},"
                            "{\"id\":3},"
                            "null]"));
   // The documents lack most keys, so the load reports false but fills what it can.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&players, value.get(), {}));
   // The table ends with five slots because the array has five elements.
   ASSERT_EQ(players.count, 5);
   for (i32 i = 0; i < 3; i++)
   {
      HeartsPlayer* hearts = dynamic_cast<HeartsPlayer*>(players[i]);
      ASSERT_NE(hearts, nullptr) << i;
      EXPECT_EQ(hearts->id, i);
      EXPECT_EQ(hearts->pointsTaken, i + 1);
   }
   // Slot 2 must be the same object, loaded in place. Its name is absent from the document, so
   // "Keep" stays.
   EXPECT_EQ(players[2], reused);
   EXPECT_STREQ(players[2]->name, "Keep");
   // A created player was initialised before its load.
   EXPECT_TRUE(players[0]->local);
   // name is null because Init does not set it and the document gives none.
   EXPECT_EQ(players[0]->name, nullptr);
   ASSERT_NE(players[3], nullptr);
   EXPECT_EQ(dynamic_cast<HeartsPlayer*>(players[3]), nullptr);
   EXPECT_EQ(players[3]->id, 3);
   EXPECT_EQ(players[4], nullptr);

   // Saving writes the empty seat back as null.
   ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(&players, saved.get(), {}));
   EXPECT_EQ(Compact(saved->ElementGet(4)), "null");
   // Saving writes the type key for the created HeartsPlayer, so the same table would load back
   // with the same classes.
   EXPECT_STREQ(saved->ElementGet(1)->ItemGet("___Type")->StringValueGet(), "Corvale::HeartsPlayer");

   // Clean-up deletes every player and frees the buffer, leaving count 0 and data null.
   ReflectionManager::InstanceCleanup(&players, {});
   EXPECT_EQ(players.count, 0);
   EXPECT_EQ(players.data, nullptr);
}

TEST_F(ReflectionObjectTest, ForeignOrUnknownTypeKeysAreRefusedAndKeepTheObject)
{
   struct Case
   {
      const char* json;
      const char* message;
   };
   // A type key naming a registered class that is not Player or derived from it is refused by
   // name. An unknown name, or a value that is not an object, is logged as unloadable. In every
   // case the existing player must remain, with its id unchanged.
   const Case cases[] = {{"{\"___Type\":\"Corvale::Command\",\"id\":4}",
                          "ReflectionManager::JSONLoad -- Refused type Corvale::Command"},
                         {"{\"___Type\":\"Corvale::KlondikeSolitaire\",\"id\":4}",
                          "ReflectionManager::JSONLoad -- Refused type Corvale::KlondikeSolitaire"},
                         {"{\"___Type\":\"Corvale::Nobody\",\"id\":4}",
                          "ReflectionManager::JSONLoad -- Unable to load object of type: "},
                         {"5", "ReflectionManager::JSONLoad -- Unable to load object of type: "}};
   for (const Case& c : cases)
   {
      // Each case gets a fresh log and a fresh player, so the message found and the kept object
      // belong to that case alone.
      LogCapture log;
      Player* player = PlayerNew<Player>(1, "Stays");
      Player* before = player;
      ValuePointer value(Parse(c.json));
      EXPECT_FALSE(ReflectionManager::JSONLoad(&player, value.get(), {})) << c.json;
      EXPECT_EQ(player, before) << c.json;
      EXPECT_EQ(player->id, 1) << c.json;
      // On a miss, the whole captured log is printed next to the failure.
      EXPECT_TRUE(log.Contains(c.message)) << c.json << "\n" << log.text;
      ReflectionManager::InstanceCleanup(&player, {});
   }

   // A derived slot described without a type key is a plain player: the base record loads it.
   Player* empty = nullptr;
   ValuePointer plain(Parse("{\"id\":8}"));
   // The load reports false because most keys are missing, yet a Player is still created and given
   // id 8.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&empty, plain.get(), {}));
   ASSERT_NE(empty, nullptr);
   EXPECT_EQ(dynamic_cast<HeartsPlayer*>(empty), nullptr);
   EXPECT_EQ(empty->id, 8);
   ReflectionManager::InstanceCleanup(&empty, {});
}

TEST_F(ReflectionObjectTest, TablesShrinkWithCleanUpAndGrowWithInitialisedItems)
{
   // Each of the three actions gets its own heap "text", which Release frees.
   Table<Action> actions;
   for (i32 i = 0; i < 3; i++)
   {
      Action action;
      action.Clear();
      action.type = i;
      action.string0 = StringDuplicate("text", HEAP_DEFAULT);
      actions.Insert(action, i);
   }
   ValuePointer two(Parse("[{\"type\":7},{\"type\":8}]"));
   // Shrinking to two releases only the dropped third action, hence releases 1. The surviving
   // items are loaded in place.
   ReflectionManager::JSONLoad(&actions, two.get(), {});
   ASSERT_EQ(actions.count, 2);
   EXPECT_EQ(Action::releases, 1);
   EXPECT_EQ(actions[1].type, 8);
   // Missing keys keep the items' values.
   EXPECT_STREQ(actions[1].string0, "text");

   ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(&actions, saved.get(), {}));
   // The fourth item lacks applySpeed, so its value comes from the item's init.
   ValuePointer four(Parse(R"([{"type":1},{"type":2},
      {"type":3,"startDelay":0,"applySpeed":false,"int0":0,"int1":0,"int2":0,"bool0":false,"string0":"new",
       "command":{"type":0,"intParam0":0,"intParam1":0}},
      {"type":4,"startDelay":0,"int0":0,"int1":0,"int2":0,"bool0":false,"string0":null,
       "command":{"type":0,"intParam0":0,"intParam1":0}}])"));
   // Growing to four initialises the new items with Clear before loading them. The load still
   // reports false, because the first, second and fourth documents lack keys.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&actions, four.get(), {}));
   ASSERT_EQ(actions.count, 4);
   EXPECT_EQ(actions[0].type, 1);
   EXPECT_STREQ(actions[2].string0, "new");
   EXPECT_FALSE(actions[2].applySpeed);
   EXPECT_TRUE(actions[3].applySpeed);
   EXPECT_EQ(actions[3].string0, nullptr);

   // Clean-up releases the four remaining actions, which with the earlier one makes five, and
   // resets the table.
   ReflectionManager::InstanceCleanup(&actions, {});
   EXPECT_EQ(Action::releases, 5);
   EXPECT_EQ(actions.count, 0);
   EXPECT_EQ(actions.allocator, nullptr);
}

TEST_F(ReflectionObjectTest, NumberTablesZeroFailedItemsAndEmptyTablesRoundTrip)
{
   // Stale numbers left in the buffer beyond the count must not show through.
   Table<int> numbers;
   for (i32 i = 0; i < 4; i++)
   {
      // Every slot gets the same nonzero number, so any slot that failed to be overwritten would
      // show it.
      numbers.Insert(0x5A5A, i);
   }
   // SizeSet(1) lowers the count, while the buffer still holds the old numbers beyond it.
   numbers.SizeSet(1);
   ValuePointer value(Parse("[1,\"x\",3,null]"));
   // "x" and null cannot load as ints, and those items must come out 0, not the stale number. 1
   // and 3 load, and the whole load reports false.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&numbers, value.get(), {}));
   ASSERT_EQ(numbers.count, 4);
   EXPECT_EQ(numbers[0], 1);
   EXPECT_EQ(numbers[1], 0);
   EXPECT_EQ(numbers[2], 3);
   EXPECT_EQ(numbers[3], 0);

   Table<int> empty;
   ValuePointer saved(Parse("{\"a\":1}"));
   // An empty table saves as an empty array, replacing the object that was there, and loading that
   // array empties numbers.
   ASSERT_TRUE(ReflectionManager::JSONSave(&empty, saved.get(), {}));
   EXPECT_EQ(Compact(saved.get()), "[]");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&numbers, saved.get(), {}));
   EXPECT_EQ(numbers.count, 0);

   ValuePointer notArray(Parse("{\"a\":1}"));
   // An object is not an array, so a table refuses it.
   EXPECT_FALSE(ReflectionManager::JSONLoad(&numbers, notArray.get(), {}));
}

TEST_F(ReflectionObjectTest, MissingKeyFailsThatFieldAloneAndNullPointersRoundTrip)
{
   GameBuild();
   ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(game.get(), saved.get(), {}));
   // Three keys are removed from the saved tree and then the live game is changed. The load must
   // restore every field the tree still holds, and leave the three whose keys were removed at
   // their changed values.
   saved->ItemGet("players")->ElementGet(0)->ItemRemove("human");
   saved->ItemRemove("seed2");
   saved->ItemGet("players")->ElementGet(1)->ItemRemove("name");
   MemoryFree(const_cast<char*>(game->players[1]->name));
   game->players[1]->name = StringDuplicate("Renamed", HEAP_DEFAULT);
   // The saved empty seat must empty a seat that holds a player now.
   Player* extra = PlayerNew<Player>(5, "Eve");
   game->players[2] = extra;
   game->players[0]->human = true;
   game->players[0]->minigameScore = 99;
   game->seed1 = 1;
   game->seed2 = 2;

   // seed1 returns to the u32 maximum, seed2 keeps 2, human stays true, minigameScore returns to
   // 0, "Renamed" stays, and the seat of Eve is emptied by the saved null.
   EXPECT_FALSE(ReflectionManager::JSONLoad(game.get(), saved.get(), {}));
   EXPECT_EQ(game->seed1, 4294967295u);
   EXPECT_EQ(game->seed2, 2u);
   EXPECT_TRUE(game->players[0]->human);
   EXPECT_EQ(game->players[0]->minigameScore, 0);
   EXPECT_STREQ(game->players[1]->name, "Renamed");
   EXPECT_EQ(game->players[2], nullptr);
}

TEST_F(ReflectionObjectTest, AbstractRecordsCreateNothingAndFieldRecordsAreKept)
{
   ReflectionType* abstract = ReflectionManager::TypeByNameGet("Corvale::Minigame");
   ASSERT_NE(abstract, nullptr);
   // The abstract Minigame record creates no instance; InstanceNew returns null.
   EXPECT_EQ(abstract->InstanceNew(HEAP_DEFAULT, {}), nullptr);

   // A pointer to the abstract base loads the game named by its type key.
   GameBuild();
   ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(game.get(), saved.get(), {}));
   Minigame* created = nullptr;
   // The saved type key names Corvale::KlondikeSolitaire, so a null Minigame* receives a new
   // Solitaire.
   ASSERT_TRUE(ReflectionManager::JSONLoad(&created, saved.get(), {}));
   ASSERT_NE(dynamic_cast<Solitaire*>(created), nullptr);
   EXPECT_EQ(static_cast<Solitaire*>(created)->currentScore, -40);
   ReflectionManager::InstanceCleanup(&created, {});
   EXPECT_EQ(created, nullptr);

   // Fields keep their registration order: Action has nine, with command last, and that field
   // records Command's typeid name as its type.
   auto* record = dynamic_cast<ReflectionTypeObject*>(ReflectionManager::TypeByNameGet("Corvale::Action"));
   ASSERT_NE(record, nullptr);
   ASSERT_EQ(record->fields.count, 9);
   EXPECT_STREQ(record->fields[8]->name, "command");
   EXPECT_STREQ(record->fields[8]->typeName, typeid(Command).name());
}
} // namespace
