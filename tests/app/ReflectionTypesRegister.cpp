// The registration of the card games' types: what is registered follows the one fixed order of
// enumerations, table types and classes, each record with its kind and operations; a table type
// registered elsewhere is kept; and records saved through it load back.
#include "app/ReflectionTypesRegister.h"

#include <iterator>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "cardgame/Action.h"
#include "cardgame/BackendBasedGame.h"
#include "cardgame/CardNames.h"
#include "cardgame/FrontendBasedCardGame.h"
#include "cardgame/GinRummyHistoryItem.h"
#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "cardgame/TrickTakingGamePlayerHistoryEntry.h"
#include "cardgame/solitaire/ArcadeSolitaireGame.h"
#include "cardgame/solitaire/TalonSolitaire.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "core/ReflectionTypeTable.h"
#include "games/solitaire/KlondikeSolitaire.h"
#include "gui/state/MenuState.h"
#include "tests/app/AppTestSupport.h"
#include "tests/cardgame/TestGame.h"
#include "tests/core/JSONTestSupport.h"
#include "tests/core/ReflectionTestRecords.h"

using namespace Corvale;

namespace
{
// AddGlobalTestEnvironment runs during static initialization, so gtest sets the environment up
// before any test in this file runs. gtest takes ownership of the object passed to it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CorvaleTest::AppEnvironment);

// These are the enumeration names, in the order they must follow the basic records. The first test
// joins this list, then tableTypes, then classes, into one expected sequence.
const char* const enumerations[] = {
    "Corvale::Rank",
    "Corvale::Suit",
    "Corvale::EuchreTrumpSuit",
    "Corvale::PokerHandType",
    "Corvale::TrumpIndication",
    "Corvale::GinRummyHistoryItemType",
    "Corvale::CanastaState",
    "Corvale::TablePokerPlayerStatus",
    "Corvale::FiveCardDrawPokerState",
    "Corvale::SkatAnnouncementType",
    "Corvale::SkatContractType",
    "Corvale::SkatState",
};
// Table types are listed under the short names they are registered with. In the expected sequence
// they sit between the enumerations and the classes.
const char* const tableTypes[] = {
    "Table<int>",
    "Table<Player*>",
    "Table<Team*>",
    "Table<Action>",
    "Table<TrickTakingGamePlayerHistoryEntry>",
    "Table<GinRummyHistoryItem>",
    "Table<PinochleMeld*>",
    "Table<PlayerBid>",
};
// The first test only walks forward through the expected sequence. A class registered before a
// name that precedes it in this list therefore fails, as does a class missing from the list.
const char* const classes[] = {
    "Corvale::ArcadeSolitaireGame",
    "Corvale::AcesUpSolitaire",
    "Corvale::BackendBasedGame",
    "Corvale::CardGame",
    "Corvale::FrontendBasedCardGame",
    "Corvale::Command",
    "Corvale::Action",
    "Corvale::Player",
    "Corvale::Team",
    "Corvale::Minigame",
    "Corvale::SolitaireGame",
    // Spider after its base: a record names its base, which must be registered first.
    "Corvale::TraditionalSolitaireGame",
    "Corvale::SpiderSolitaire",
    "Corvale::NonSolitaireFrontendBasedCardGame",
    "Corvale::TrickTakingGamePlayerHistoryEntry",
    "Corvale::TrickTakingGamePlayer",
    "Corvale::TrickTakingGame",
    "Corvale::ScorpionSolitaire",
    "Corvale::TalonSolitaire",
    "Corvale::KlondikeSolitaire",
    "Corvale::FlowerGardenSolitaire",
    "Corvale::CanfieldSolitaire",
    "Corvale::BatsfordSolitaire",
    "Corvale::BaronessSolitaire",
    "Corvale::ColoradoSolitaire",
    "Corvale::StrategySolitaire",
    "Corvale::YukonSolitaire",
    "Corvale::RedAndBlackSolitaire",
    "Corvale::BakersDozenSolitaire",
    "Corvale::FourSeasonsSolitaire",
    "Corvale::EightOffSolitaire",
    "Corvale::EliminatorSolitaire",
    "Corvale::FortressSolitaire",
    "Corvale::EagleWingSolitaire",
    "Corvale::GolfSolitaire",
    "Corvale::FortyThievesSolitaire",
    "Corvale::FourFreeSolitaire",
    "Corvale::SultanSolitaire",
    "Corvale::BetsyRossSolitaire",
    "Corvale::BristolSolitaire",
    "Corvale::NestorSolitaire",
    "Corvale::CalculationSolitaire",
    "Corvale::PenguinSolitaire",
    "Corvale::SpideretteSolitaire",
    "Corvale::SeahavenTowersSolitaire",
    "Corvale::BeleagueredCastleSolitaire",
    "Corvale::ClockSolitaire",
    "Corvale::AlhambraSolitaire",
    "Corvale::PyramidSolitaire",
    "Corvale::MountOlympusSolitaire",
    "Corvale::LaBelleLucieSolitaire",
    "Corvale::ShamrocksSolitaire",
    "Corvale::TerraceSolitaire",
    "Corvale::TripletsSolitaire",
    "Corvale::GapsSolitaire",
    "Corvale::SlideSolitaire",
    "Corvale::AcesAndKingSolitaire",
    "Corvale::OldMaid",
    "Corvale::WarPlayer",
    "Corvale::War",
    "Corvale::CrazyEights",
    "Corvale::SpiteAndMalice",
    "Corvale::GoFishPlayer",
    "Corvale::GoFish",
    "Corvale::FanTan",
    "Corvale::SpadesPlayer",
    "Corvale::SpadesTeam",
    "Corvale::Spades",
    "Corvale::MemoryMatchPlayer",
    "Corvale::MemoryMatch",
    "Corvale::OhHellPlayer",
    "Corvale::OhHell",
    "Corvale::TuxedoPlayer",
    "Corvale::Tuxedo",
    "Corvale::Whist",
    "Corvale::Fast21Solitaire",
    "Corvale::Best21Solitaire",
    "Corvale::GinRummyHistoryItem",
    "Corvale::GinRummyPlayer",
    "Corvale::GinRummy",
    "Corvale::Pick2Solitaire",
    "Corvale::ThreeTowersSolitaire",
    "Corvale::Sum11Solitaire",
    "Corvale::CribbageSquareSolitaire",
    "Corvale::PokerSquareSolitaire",
    "Corvale::HeartsPlayer",
    "Corvale::Hearts",
    "Corvale::CribbagePlayer",
    "Corvale::Cribbage",
    "Corvale::PitchPlayer",
    "Corvale::Pitch",
    "Corvale::EuchreSolitaire",
    "Corvale::BowlingSolitaire",
    "Corvale::CanastaTeam",
    "Corvale::Canasta",
    "Corvale::EuchrePlayer",
    "Corvale::EuchreTeam",
    "Corvale::Euchre",
    "Corvale::Rummy500Player",
    "Corvale::Rummy500",
    "Corvale::PinochleMeld",
    "Corvale::Pinochle4PlayersPlayer",
    "Corvale::Pinochle4PlayersTeam",
    "Corvale::Pinochle4Players",
    "Corvale::TablePokerPlayer",
    "Corvale::TablePokerGame",
    "Corvale::FiveCardDrawPoker",
    "Corvale::SkatPlayer",
    "Corvale::Skat",
    "Corvale::PlayerBid",
    "Corvale::BridgePlayer",
    "Corvale::BridgeTeam",
    "Corvale::Bridge",
};

// A game record with a field of each card enumeration, as Terrace, Euchre and Skat hold them.
struct EnumRecord
{
   // The defaults are the enumerations' none values. The tests set all three fields before saving,
   // or load over them.
   Rank rank = RANK_NONE;
   Suit suit = SUIT_NONE;
   TrumpIndication trumpIndication = TRUMP_INDICATION_NONE;
};

// Registers a record for EnumRecord so JSONSave and JSONLoad can reach its three fields. The tests
// call it after ReflectionTypesRegister, so the enumeration records its fields use already exist.
void EnumRecordRegister()
{
   // A failing ASSERT_TRUE here returns only from this helper, not from the calling test. The
   // record is handed to the manager only by the last step.
   auto* record = MemoryNew<ReflectionTypeObjectTyped<EnumRecord>>(HEAP_DEFAULT);
   ASSERT_TRUE(record->Init("Corvale::EnumRecord"));
   ASSERT_TRUE(record->FieldAdd(&EnumRecord::rank, "rank"));
   ASSERT_TRUE(record->FieldAdd(&EnumRecord::suit, "suit"));
   ASSERT_TRUE(record->FieldAdd(&EnumRecord::trumpIndication, "trumpIndication"));
   ReflectionManager::TypeRegister(record);
}

// The records ReflectionManager::Init makes itself, ahead of the game types.
i32 BasicTypeCountGet()
{
   // Counting right after Init gives how many records Init makes by itself. Deinit then empties
   // the manager so the caller can start again from ReflectionTypesRegister.
   ReflectionManager::Init();
   const i32 count = ReflectionManager::TypesGet().count;
   ReflectionManager::Deinit();
   return count;
}

// Whether the class record of X runs an operation on made instances and before freeing them;
// false, false for a record that makes no instances.
template <class X> std::pair<bool, bool> OperationsGet(const char* name)
{
   // A missing name gives null, and dynamic_cast of null is null. A record that is not the typed
   // object record for X also casts to null. Both cases end in {false, false}.
   auto* record = dynamic_cast<ReflectionTypeObjectTyped<X>*>(ReflectionManager::TypeByNameGet(name));
   if (!record)
   {
      return {false, false};
   }
   // The first of the pair reports initMethod, the second deinitMethod.
   return {record->initMethod != nullptr, record->deinitMethod != nullptr};
}

// The fixture deinitializes the manager after every test. Each test therefore starts from an empty
// registry, including the tests that add TestGame or EnumRecord on top of the game types.
class ReflectionTypesRegisterTest : public ::testing::Test
{
 protected:
   // Deinit runs even when a test fails partway through, because gtest calls TearDown after a
   // failed ASSERT too.
   void TearDown() override { ReflectionManager::Deinit(); }
};

// Checks the order of registration, the presence of the current types, the operations and
// instantiability of a set of records, and the own fields and base of each game base.
TEST_F(ReflectionTypesRegisterTest, RegisteredTypesFollowTheFixedOrderAndNothingElse)
{
   // This count must be taken before ReflectionTypesRegister, because BasicTypeCountGet ends by
   // deinitializing the manager.
   const i32 basicCount = BasicTypeCountGet();
   ReflectionTypesRegister();

   std::vector<std::string> expected(std::begin(enumerations), std::end(enumerations));
   expected.insert(expected.end(), std::begin(tableTypes), std::end(tableTypes));
   expected.insert(expected.end(), std::begin(classes), std::end(classes));
   // The total is 12 enumerations, 8 table types and 113 classes. Adding a name to any array means
   // changing this count with it.
   ASSERT_EQ(expected.size(), 12u + 8u + 113u);

   // Every record after the basic ones is the next of the fixed list that is registered.
   const Table<ReflectionType*>& types = ReflectionManager::TypesGet();
   // next is the index in expected just past the last name matched. Each registered name is
   // searched for from there onward only.
   size_t next = 0;
   for (i32 i = basicCount; i < types.count; i++)
   {
      ASSERT_NE(types[i], nullptr);
      // A record without a name compares as "", which matches no entry, so it fails the search
      // below.
      const std::string name = types[i]->name ? types[i]->name : "";
      size_t found = next;
      // This is a subsequence check. Suppose Suit were registered before Rank. Suit would match
      // index 1 and set next to 2, and the search for Rank would then start at 2 and run off the
      // end. Names in the list that are not registered are simply skipped.
      while (found < expected.size() && expected[found] != name)
      {
         found++;
      }
      // Finding no match covers three cases: an unknown name, a duplicate, and a name out of
      // order.
      ASSERT_LT(found, expected.size()) << name << " is not expected here (record " << i << ")";
      // A later record can never match the same entry again, so each listed name is consumed at
      // most once.
      next = found + 1;
   }

   // What the program holds today is registered.
   for (const char* name : {"Corvale::Rank",
                            "Corvale::Suit",
                            "Corvale::PokerHandType",
                            "Corvale::TrumpIndication",
                            "Corvale::GinRummyHistoryItemType",
                            "Corvale::CanastaState",
                            "Table<int>",
                            "Table<Player*>",
                            "Table<Team*>",
                            "Table<Action>",
                            "Table<TrickTakingGamePlayerHistoryEntry>",
                            "Table<GinRummyHistoryItem>",
                            "Corvale::Command",
                            "Corvale::Action",
                            "Corvale::Player",
                            "Corvale::Team",
                            "Corvale::Minigame",
                            "Corvale::TrickTakingGamePlayerHistoryEntry",
                            "Corvale::GinRummyHistoryItem",
                            "Corvale::BackendBasedGame",
                            "Corvale::CardGame",
                            "Corvale::FrontendBasedCardGame",
                            "Corvale::NonSolitaireFrontendBasedCardGame",
                            "Corvale::HeartsPlayer",
                            "Corvale::Hearts",
                            "Corvale::CanastaTeam",
                            "Corvale::Canasta",
                            "Corvale::PyramidSolitaire",
                            "Corvale::PokerSquareSolitaire",
                            "Corvale::WarPlayer",
                            "Corvale::War",
                            "Corvale::MemoryMatchPlayer",
                            "Corvale::MemoryMatch",
                            "Corvale::TuxedoPlayer",
                            "Corvale::Tuxedo",
                            "Corvale::TablePokerPlayerStatus",
                            "Corvale::FiveCardDrawPokerState",
                            "Corvale::TablePokerPlayer",
                            "Corvale::TablePokerGame",
                            "Corvale::FiveCardDrawPoker",
                            "Table<PlayerBid>",
                            "Corvale::PlayerBid",
                            "Corvale::BridgePlayer",
                            "Corvale::BridgeTeam",
                            "Corvale::Bridge"})
   {
      // The subsequence check lets names be absent, so this list pins down the ones that must be
      // registered now.
      EXPECT_NE(ReflectionManager::TypeByNameGet(name), nullptr) << name;
   }

   // Operations found on the record (run on made instances, before freeing), those expected, and
   // whether instances can be made at all.
   struct Kind
   {
      // This is the name looked up both by OperationsGet and by TypeByNameGet below.
      const char* name;
      // This holds what OperationsGet found, as {initMethod set, deinitMethod set}.
      std::pair<bool, bool> operations;
      std::pair<bool, bool> expected;
      // Whether InstanceNew is expected to return a non-null instance.
      bool instantiable;
   };
   // none means neither operation is set; clearAndDeinit means both are.
   const std::pair<bool, bool> none = {false, false};
   const std::pair<bool, bool> clearAndDeinit = {true, true};
   // The OperationsGet calls run while the array is built, after ReflectionTypesRegister. A record
   // whose class differs from the template argument would also read as none, the same as a record
   // with no operations.
   const Kind kinds[] = {
       {"Corvale::Command", OperationsGet<Command>("Corvale::Command"), none, true},
       {"Corvale::Action", OperationsGet<Action>("Corvale::Action"), clearAndDeinit, true},
       {"Corvale::Player", OperationsGet<Player>("Corvale::Player"), clearAndDeinit, true},
       {"Corvale::Team", OperationsGet<Team>("Corvale::Team"), clearAndDeinit, true},
       {"Corvale::TrickTakingGamePlayerHistoryEntry",
        OperationsGet<TrickTakingGamePlayerHistoryEntry>("Corvale::TrickTakingGamePlayerHistoryEntry"), none,
        true},
       {"Corvale::GinRummyHistoryItem", OperationsGet<GinRummyHistoryItem>("Corvale::GinRummyHistoryItem"),
        none, true},
       {"Corvale::Minigame", OperationsGet<Minigame>("Corvale::Minigame"), none, false},
       {"Corvale::CardGame", OperationsGet<CardGame>("Corvale::CardGame"), none, false},
       {"Corvale::BackendBasedGame", OperationsGet<BackendBasedGame>("Corvale::BackendBasedGame"), none,
        false},
       {"Corvale::FrontendBasedCardGame",
        OperationsGet<FrontendBasedCardGame>("Corvale::FrontendBasedCardGame"), none, false},
       {"Corvale::NonSolitaireFrontendBasedCardGame",
        OperationsGet<NonSolitaireFrontendBasedCardGame>("Corvale::NonSolitaireFrontendBasedCardGame"), none,
        false},
       {"Corvale::SolitaireGame", OperationsGet<SolitaireGame>("Corvale::SolitaireGame"), none, false},
       {"Corvale::TalonSolitaire", OperationsGet<TalonSolitaire>("Corvale::TalonSolitaire"), none, false},
       {"Corvale::KlondikeSolitaire", OperationsGet<KlondikeSolitaire>("Corvale::KlondikeSolitaire"), none,
        true},
   };
   // For each kind, the operations are compared first, then an instance is made and freed through
   // the record.
   for (size_t i = 0; i < std::size(kinds); i++)
   {
      EXPECT_EQ(kinds[i].operations, kinds[i].expected) << kinds[i].name;
      ReflectionType* record = ReflectionManager::TypeByNameGet(kinds[i].name);
      // ASSERT rather than EXPECT, since the next lines call through record.
      ASSERT_NE(record, nullptr);
      // For the abstract bases this returns null.
      void* instance = record->InstanceNew(HEAP_DEFAULT, {});
      EXPECT_EQ(instance != nullptr, kinds[i].instantiable) << kinds[i].name;
      // Cleanup and delete are called even when the instance is null. The loop therefore depends
      // on both accepting a null instance. InstanceDelete takes the pointer's address rather than
      // its value.
      record->InstanceCleanup(instance, {});
      record->InstanceDelete(&instance, {});
   }

   // Each game base's own fields in order, after its one base.
   struct GameBase
   {
      // The record's own fields, joined by single spaces in their order; "" means none.
      const char* name;
      const char* fields;
      // Base names are compared as typeid names, which depend on the compiler. That is why they
      // come from typeid and not from literals.
      const char* base;
   };
   // Minigame's single base is MenuState. Every other entry's base is another game base, forming a
   // chain from Minigame down to KlondikeSolitaire.
   const GameBase bases[] = {
       {"Corvale::Minigame",
        "seed1 seed2 startingSeed1 startingSeed2 playerActiveID players teams gameTimer "
        "subgameFirstTurnBegan "
        "subgameOver actionQueue nextChipPileID",
        typeid(MenuState).name()},
       {"Corvale::CardGame", "dealerPlayerID trumpSuit trumpIndication", typeid(Minigame).name()},
       {"Corvale::BackendBasedGame", "", typeid(CardGame).name()},
       {"Corvale::FrontendBasedCardGame", "nextCardID nextCardPileID", typeid(CardGame).name()},
       {"Corvale::NonSolitaireFrontendBasedCardGame", "", typeid(FrontendBasedCardGame).name()},
       {"Corvale::SolitaireGame", "", typeid(FrontendBasedCardGame).name()},
       {"Corvale::TraditionalSolitaireGame", "", typeid(SolitaireGame).name()},
       {"Corvale::ArcadeSolitaireGame", "countdownTimer countdownTimerStarted roundIndex roundOver",
        typeid(SolitaireGame).name()},
       {"Corvale::Best21Solitaire", "", typeid(ArcadeSolitaireGame).name()},
       {"Corvale::Fast21Solitaire", "charlieCount twentyOneCount", typeid(ArcadeSolitaireGame).name()},
       {"Corvale::Pick2Solitaire", "charlieCount twentyOneCount selected",
        typeid(ArcadeSolitaireGame).name()},
       {"Corvale::Sum11Solitaire", "elevenCount", typeid(ArcadeSolitaireGame).name()},
       {"Corvale::ThreeTowersSolitaire", "CurrentRun towerClear twentyOneCount selected",
        typeid(ArcadeSolitaireGame).name()},
       {"Corvale::TalonSolitaire", "resetNum maxResets", typeid(TraditionalSolitaireGame).name()},
       {"Corvale::KlondikeSolitaire", "moveWasAvailable currentScore scoreAtStartOfGame resetOnce",
        typeid(TalonSolitaire).name()},
   };
   for (const GameBase& base : bases)
   {
      // The cast to ReflectionTypeObject reaches fields and baseTypeNames. It is null if the
      // record is not an object record, and the ASSERT below catches that.
      auto* game = dynamic_cast<ReflectionTypeObject*>(ReflectionManager::TypeByNameGet(base.name));
      ASSERT_NE(game, nullptr) << base.name;
      std::string fields;
      for (i32 i = 0; i < game->fields.count; i++)
      {
         // No separator goes before the first name. CardGame gives "dealerPlayerID trumpSuit
         // trumpIndication", and a record with no own fields gives "".
         fields += std::string(i ? " " : "") + game->fields[i]->name;
      }
      EXPECT_EQ(fields, base.fields) << base.name;
      // Exactly one base is allowed. A second base, or none, stops the check for that record
      // before the name comparison.
      ASSERT_EQ(game->baseTypeNames.count, 1) << base.name;
      EXPECT_STREQ(game->baseTypeNames[0], base.base) << base.name;
   }
}

// A Table<int> record registered before the game types must survive them unchanged, and the other
// table types must still be added.
TEST_F(ReflectionTypesRegisterTest, ATableTypeRegisteredBeforeIsKept)
{
   // This test initializes by hand, registers its own record under the same name and type, and
   // only then calls GameTypesRegister.
   ReflectionManager::Init();
   auto* own = MemoryNew<ReflectionTypeTable<int>>(HEAP_DEFAULT);
   ASSERT_TRUE(own->Init("Table<int>"));
   ReflectionManager::TypeRegister(own);
   GameTypesRegister();

   i32 tablesOfInt = 0;
   const Table<ReflectionType*>& types = ReflectionManager::TypesGet();
   for (i32 i = 0; i < types.count; i++)
   {
      // Matching is by typeName against typeid(Table<int>).name(). A count of 1 shows that
      // GameTypesRegister added no second record for that type.
      tablesOfInt += std::string(types[i]->typeName) == typeid(Table<int>).name() ? 1 : 0;
   }
   EXPECT_EQ(tablesOfInt, 1);
   // This is pointer equality, so the registered record is the very object made here, not a
   // replacement with the same name.
   EXPECT_EQ(ReflectionManager::TypeGet(typeid(Table<int>).name()), own);
   // The others are still made.
   EXPECT_NE(ReflectionManager::TypeGet(typeid(Table<Action>).name()), nullptr);
}

// Saves a game whose record sits directly on Minigame, checks the shape of the JSON, then loads it
// into a fresh game and compares each value.
TEST_F(ReflectionTypesRegisterTest, AGameSavedThroughTheRegistrationLoadsBack)
{
   ReflectionTypesRegister();
   // A game registers itself on the game base like the real ones.
   auto* testGame = MemoryNew<ReflectionTypeObjectTypedAbstract<TestSupport::TestGame>>(HEAP_DEFAULT);
   ASSERT_TRUE(testGame->Init("Corvale::TestGame"));
   ASSERT_TRUE(testGame->BaseAdd(typeid(Minigame).name()));
   ReflectionManager::TypeRegister(testGame);

   TestSupport::TestGame game;
   // 4000000000 exceeds 2147483647, so the round trip shows the seed is kept as unsigned without
   // losing its high bit.
   game.seed1 = 4000000000u;
   game.seed2 = 7;
   game.playerActiveID = 1;
   game.nextChipPileID = 5;
   game.subgameOver = true;
   // Clear comes first so that only the id and name set here differ from a cleared player.
   Player* player = MemoryNew<Player>(HEAP_DEFAULT);
   player->Clear();
   player->id = 1;
   ASSERT_TRUE(player->NameSet("Ann"));
   game.players.Insert(player, 0);
   Team* team = MemoryNew<Team>(HEAP_DEFAULT);
   team->Clear();
   team->id = 0;
   // The ids 1 and 3 go in at indices 0 and 1. The saved array and the loaded table must keep that
   // order.
   team->playerIDs.Insert(1, 0);
   team->playerIDs.Insert(3, 1);
   game.teams.Insert(team, 0);
   Action action;
   action.Clear();
   // A command action carries its payload in the nested command.
   action.type = ACTION_COMMAND;
   action.command.type = COMMAND_CARD_DROP;
   action.command.intParam0 = 2;
   action.command.intParam1 = 51;
   ASSERT_TRUE(action.String0Set("Boast"));
   game.actionQueue.Insert(action, 0);

   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   // The save goes through the TestGame record and its Minigame base.
   ASSERT_TRUE(ReflectionManager::JSONSave(&game, saved.get(), {}));
   std::string keys;
   for (JSONValue::Iterator it = saved->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      // Keys are joined in the order the iterator gives them.
      keys += std::string(keys.empty() ? "" : " ") + it.node->key;
   }
   // Twelve keys are exactly Minigame's own fields, plus ___Type. The expected string is in byte
   // order, and ___Type comes first because '_' sorts before lowercase letters.
   EXPECT_EQ(keys, "___Type actionQueue gameTimer nextChipPileID playerActiveID players seed1 seed2 "
                   "startingSeed1 startingSeed2 subgameFirstTurnBegan subgameOver teams");
   // ___Type holds the registered name, not the C++ type name.
   EXPECT_STREQ(saved->ItemGet("___Type")->StringValueGet(), "Corvale::TestGame");
   // The queued action carries its command as an object of its own.
   EXPECT_EQ(ReflectionTest::Compact(saved->ItemGet("actionQueue")->ElementGet(0)->ItemGet("command")),
             "{\"intParam0\":2,\"intParam1\":51,\"type\":17}");
   // The team's player ids become a JSON array in insertion order.
   EXPECT_EQ(ReflectionTest::Compact(saved->ItemGet("teams")->ElementGet(0)->ItemGet("playerIDs")), "[1,3]");

   TestSupport::TestGame loaded;
   // Loading goes into a separate, default-constructed game, so every checked value must come from
   // the saved document.
   ASSERT_TRUE(ReflectionManager::JSONLoad(&loaded, saved.get(), {}));
   EXPECT_EQ(loaded.seed1, 4000000000u);
   // 7u, because seed2 is compared as the same unsigned type as seed1.
   EXPECT_EQ(loaded.seed2, 7u);
   EXPECT_EQ(loaded.playerActiveID, 1);
   EXPECT_EQ(loaded.nextChipPileID, 5);
   EXPECT_TRUE(loaded.subgameOver);
   ASSERT_EQ(loaded.players.count, 1);
   // The player comes back as a new object with its name, found through the players table.
   EXPECT_STREQ(loaded.players[0]->name, "Ann");
   ASSERT_EQ(loaded.teams.count, 1);
   ASSERT_EQ(loaded.teams[0]->playerIDs.count, 2);
   EXPECT_EQ(loaded.teams[0]->playerIDs[0], 1);
   EXPECT_EQ(loaded.teams[0]->playerIDs[1], 3);
   ASSERT_EQ(loaded.actionQueue.count, 1);
   const Action& back = loaded.actionQueue[0];
   EXPECT_EQ(back.type, ACTION_COMMAND);
   EXPECT_EQ(back.command.type, COMMAND_CARD_DROP);
   EXPECT_EQ(back.command.intParam0, 2);
   EXPECT_EQ(back.command.intParam1, 51);
   EXPECT_STREQ(back.string0, "Boast");
}
// Enumeration fields are written as integers and read back from integers, including the
// out-of-name values the games use.
TEST_F(ReflectionTypesRegisterTest, CardEnumerationFieldsSaveAndLoadAsNumbers)
{
   ReflectionTypesRegister();
   EnumRecordRegister();
   for (const char* name : {"Corvale::Rank", "Corvale::Suit", "Corvale::TrumpIndication"})
   {
      ASSERT_NE(ReflectionManager::TypeByNameGet(name), nullptr) << name;
   }
   // The lookup by typeid name and the lookup by registered name reach the same record object.
   EXPECT_EQ(ReflectionManager::TypeGet(typeid(Suit).name()),
             ReflectionManager::TypeByNameGet("Corvale::Suit"));

   EnumRecord record;
   record.rank = RANK_QUEEN;
   record.suit = SUIT_CLUBS;
   record.trumpIndication = TRUMP_INDICATION_SPADES_BROKEN;
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(&record, saved.get(), {}));
   // Each enumeration field appears as its integer value, with keys in byte order.
   EXPECT_EQ(ReflectionTest::Compact(saved.get()), "{\"rank\":12,\"suit\":3,\"trumpIndication\":5}");

   EnumRecord loaded;
   ASSERT_TRUE(ReflectionManager::JSONLoad(&loaded, saved.get(), {}));
   EXPECT_EQ(loaded.rank, RANK_QUEEN);
   EXPECT_EQ(loaded.suit, SUIT_CLUBS);
   EXPECT_EQ(loaded.trumpIndication, TRUMP_INDICATION_SPADES_BROKEN);

   // The values outside the named ones that the games use load too: no suit, the ace counted high.
   JSONTest::ValuePointer edges = JSONTest::TextParse(R"({"rank": 14, "suit": -1, "trumpIndication": -1})");
   ASSERT_TRUE(ReflectionManager::JSONLoad(&loaded, edges.get(), {}));
   EXPECT_EQ(loaded.rank, RANK_ACE_HIGH);
   EXPECT_EQ(loaded.suit, SUIT_NONE);
   EXPECT_EQ(loaded.trumpIndication, TRUMP_INDICATION_NONE);
}

// A load must fail when any enumeration member is not a 32-bit integer, and the bad field must
// keep its old value.
TEST_F(ReflectionTypesRegisterTest, AnEnumerationValueThatIsNoIntegerIsRefused)
{
   ReflectionTypesRegister();
   EnumRecordRegister();
   // Enumerations are stored as numbers: a name, or anything that has no 32-bit integer value,
   // names no value of the enumeration.
   struct Case
   {
      const char* what;
      const char* field;
      const char* value;
   };
   // 4294967296 is 2^32, past any 32-bit value. -2147483649 is one below the smallest 32-bit
   // signed value. An empty value drops the member from the document.
   const Case cases[] = {
       {"a suit by name", "suit", "\"Clubs\""},
       {"a rank by name", "rank", "\"Queen\""},
       {"a trump indication by name", "trumpIndication", "\"TrumpHeartsBroken\""},
       {"a number as text", "suit", "\"2\""},
       {"a bool", "rank", "true"},
       {"null", "suit", "null"},
       {"an object", "trumpIndication", "{\"value\": 1}"},
       {"beyond 32 bits", "rank", "4294967296"},
       {"below 32 bits", "suit", "-2147483649"},
       {"missing", "trumpIndication", ""},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // The field's member is rewritten (or left out); the others keep good values.
      std::string text;
      // For the "a bool" case this builds {"rank": true, "suit": 3, "trumpIndication": 5}. For
      // "missing" it builds {"rank": 12, "suit": 3}. The opening brace goes on the first member
      // written, whichever that is.
      for (const auto& member : {std::pair<std::string, std::string>{"rank", "12"},
                                 std::pair<std::string, std::string>{"suit", "3"},
                                 std::pair<std::string, std::string>{"trumpIndication", "5"}})
      {
         const std::string value = member.first == c.field ? c.value : member.second;
         if (!value.empty())
         {
            text += (text.empty() ? "{\"" : ", \"") + member.first + "\": " + value;
         }
      }
      text += "}";
      JSONTest::ValuePointer document = JSONTest::TextParse(text);
      // If the built text failed to parse, a false load would prove nothing, so parsing is checked
      // first.
      ASSERT_TRUE(document) << text;
      EnumRecord record;
      // The starting values differ from both the good values and every bad one. A value still
      // equal to its start therefore shows the refused field was not written.
      record.rank = RANK_TWO;
      record.suit = SUIT_DIAMONDS;
      record.trumpIndication = TRUMP_INDICATION_NO_TRUMP;
      // A single refused member makes the whole load report false.
      EXPECT_FALSE(ReflectionManager::JSONLoad(&record, document.get(), {})) << text;
      // The refused field keeps its value.
      const std::string field = c.field;
      // Each check holds trivially for the other fields, so only the refused field is tested.
      // Whether the good members were written is left unchecked.
      EXPECT_TRUE(field != "rank" || record.rank == RANK_TWO);
      EXPECT_TRUE(field != "suit" || record.suit == SUIT_DIAMONDS);
      EXPECT_TRUE(field != "trumpIndication" || record.trumpIndication == TRUMP_INDICATION_NO_TRUMP);
   }
}
} // namespace
