// Fixtures of the reflection tests and benchmark: small record classes shaped like the card
// games' commands, actions and players, a game base and a game, their registration, a log sink
// and JSON helpers (parse a text, print a tree compactly with keys in order).
#pragma once

#include <cstdio>
#include <string>

#include "core/File.h"
#include "core/JSONParser.h"
#include "core/JSONWriter.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "core/ReflectionTypeTable.h"
#include "core/StringHelpers.h"
#include "tests/TestSupport.h"

namespace ReflectionTest
{
using namespace Corvale;

// Suits save as these integers through the Suit record, so SUIT_CLUBS appears as 3 in saved
// players.
enum Suit
{
   SUIT_HEARTS = 0,
   SUIT_SPADES = 1,
   SUIT_DIAMONDS = 2,
   SUIT_CLUBS = 3
};

// Command has a virtual type name, but its record has no base, so its saves carry no type key.
class Command
{
 public:
   virtual ~Command() = default;
   virtual const char* ReflectionTypeNameGet() const { return "Corvale::Command"; }

   i32 type = 0;
   i32 intParam0 = 0;
   i32 intParam1 = 0;
};

class Action
{
 public:
   virtual ~Action() = default;
   // Clear is the Action record's init method, run on items created when a table grows. It sets
   // applySpeed to true, unlike the member default, and nulls string0 without freeing it.
   virtual void Clear()
   {
      type = 0;
      startDelay = 0;
      applySpeed = true;
      int0 = int1 = int2 = 0;
      bool0 = false;
      string0 = nullptr;
      command = Command();
   }
   // Release is the Action record's deinit method. It frees string0 and counts every call, so the
   // tests can see how many actions were cleaned up.
   virtual void Release()
   {
      MemoryFree(const_cast<char*>(string0));
      string0 = nullptr;
      releases++;
   }
   virtual const char* ReflectionTypeNameGet() const { return "Corvale::Action"; }

   i32 type = 0;
   i32 startDelay = 0;
   bool applySpeed = false;
   i32 int0 = 0;
   i32 int1 = 0;
   i32 int2 = 0;
   bool bool0 = false;
   const char* string0 = nullptr;
   Command command;

   // One counter is shared by every Action, and the object tests' SetUp zeroes it.
   static int releases;
};
inline int Action::releases = 0;

class Player
{
 public:
   virtual ~Player() = default;
   // Init is the Player record's init method, run on each player that a load creates. It leaves
   // name as it is.
   virtual void Init()
   {
      id = -1;
      human = false;
      local = true;
      minigameWinner = false;
      minigameScore = 0;
      minigameScoreSubgameBegin = 0;
      minigameIn = true;
      subgameIn = true;
      iconWinnerVisible = false;
   }
   // Release frees the name, which PlayerNew and the loads allocate on the heap.
   virtual void Release()
   {
      MemoryFree(const_cast<char*>(name));
      name = nullptr;
   }
   virtual const char* ReflectionTypeNameGet() const { return "Corvale::Player"; }

   i32 id = 0;
   const char* name = nullptr;
   bool human = false;
   bool local = false;
   bool minigameWinner = false;
   i32 minigameScore = 0;
   i32 minigameScoreSubgameBegin = 0;
   bool minigameIn = false;
   bool subgameIn = false;
   bool iconWinnerVisible = false;
};

class HeartsPlayer : public Player
{
 public:
   // Init first runs Player::Init, then resets the HeartsPlayer fields and gives passedCardIDs a
   // new empty table.
   void Init() override
   {
      Player::Init();
      pointsTaken = 0;
      voidSuit = SUIT_HEARTS;
      passedCardIDs = Table<int>(allocatorDefault);
   }
   // Release replaces the card table with an empty one before Player::Release frees the name.
   void Release() override
   {
      passedCardIDs = Table<int>(allocatorDefault);
      Player::Release();
   }
   const char* ReflectionTypeNameGet() const override { return "Corvale::HeartsPlayer"; }

   i32 pointsTaken = 0;
   // voidSuit loads and saves as an integer through the Suit enumeration record.
   Suit voidSuit = SUIT_HEARTS;
   Table<int> passedCardIDs;
};

// Not reflected, like the game base's menu state.
class MenuState
{
 public:
   // The virtual destructor makes MenuState polymorphic. Minigame's record names it as a base by
   // typeid name with no record registered for it, and saves of the game still succeed.
   virtual ~MenuState() = default;
};

class Minigame : public MenuState
{
 public:
   virtual const char* ReflectionTypeNameGet() const { return "Corvale::Minigame"; }
   ~Minigame() override
   {
      // Players belong to the game.
      for (i32 i = 0; i < players.count; i++)
      {
         // Players are cleaned up through the registry, so a Minigame must be destroyed while its
         // player records are still registered.
         ReflectionManager::InstanceCleanup(&players[i], ReflectionContext());
      }
      for (i32 i = 0; i < actionQueue.count; i++)
      {
         // Actions are released directly through Release rather than through the registry.
         actionQueue[i].Release();
      }
   }

   u32 seed1 = 0;
   u32 seed2 = 0;
   Table<Player*> players;
   Table<Action> actionQueue;
};

class Solitaire : public Minigame
{
 public:
   // The returned name differs from the C++ class name, and the Solitaire record is registered
   // under this name so that type keys resolve to it.
   const char* ReflectionTypeNameGet() const override { return "Corvale::KlondikeSolitaire"; }

   bool moveWasAvailable = false;
   i32 currentScore = 0;
};

// Registers the basic types, the enumeration, the tables and the classes, as the start-up does.
inline void RecordsRegister()
{
   // Init comes first so the basic records exist before anything else registers.
   ReflectionManager::Init();
   ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");

   // Each table record is added only when none exists for its typeid name. The object records
   // below have no such check.
   if (!ReflectionManager::TypeGet(typeid(Table<int>).name()))
   {
      auto* table = MemoryNew<ReflectionTypeTable<int>>(HEAP_DEFAULT);
      table->Init("Table<int>");
      ReflectionManager::TypeRegister(table);
   }
   if (!ReflectionManager::TypeGet(typeid(Table<Player*>).name()))
   {
      auto* table = MemoryNew<ReflectionTypeTable<Player*>>(HEAP_DEFAULT);
      table->Init("Table<Player*>");
      ReflectionManager::TypeRegister(table);
   }
   if (!ReflectionManager::TypeGet(typeid(Table<Action>).name()))
   {
      auto* table = MemoryNew<ReflectionTypeTable<Action>>(HEAP_DEFAULT);
      table->Init("Table<Action>");
      ReflectionManager::TypeRegister(table);
   }

   auto* command = MemoryNew<ReflectionTypeObjectTyped<Command>>(HEAP_DEFAULT);
   command->Init("Corvale::Command");
   command->FieldAdd(&Command::type, "type");
   command->FieldAdd(&Command::intParam0, "intParam0");
   command->FieldAdd(&Command::intParam1, "intParam1");
   ReflectionManager::TypeRegister(command);

   auto* action = MemoryNew<ReflectionTypeObjectTyped<Action>>(HEAP_DEFAULT);
   action->Init("Corvale::Action");
   // initMethod and deinitMethod hook Clear and Release into the creation and clean-up of Actions.
   action->initMethod = &Action::Clear;
   action->deinitMethod = &Action::Release;
   // Fields are stored in this order: the nine Action fields put command at index 8, which the
   // object test checks.
   action->FieldAdd(&Action::type, "type");
   action->FieldAdd(&Action::startDelay, "startDelay");
   action->FieldAdd(&Action::applySpeed, "applySpeed");
   action->FieldAdd(&Action::int0, "int0");
   action->FieldAdd(&Action::int1, "int1");
   action->FieldAdd(&Action::int2, "int2");
   action->FieldAdd(&Action::bool0, "bool0");
   action->FieldAdd(&Action::string0, "string0");
   action->FieldAdd(&Action::command, "command");
   ReflectionManager::TypeRegister(action);

   auto* player = MemoryNew<ReflectionTypeObjectTyped<Player>>(HEAP_DEFAULT);
   player->Init("Corvale::Player");
   player->initMethod = &Player::Init;
   player->deinitMethod = &Player::Release;
   player->FieldAdd(&Player::id, "id");
   player->FieldAdd(&Player::name, "name");
   player->FieldAdd(&Player::human, "human");
   player->FieldAdd(&Player::local, "local");
   player->FieldAdd(&Player::minigameWinner, "minigameWinner");
   player->FieldAdd(&Player::minigameScore, "minigameScore");
   player->FieldAdd(&Player::minigameScoreSubgameBegin, "minigameScoreSubgameBegin");
   player->FieldAdd(&Player::minigameIn, "minigameIn");
   player->FieldAdd(&Player::subgameIn, "subgameIn");
   player->FieldAdd(&Player::iconWinnerVisible, "iconWinnerVisible");
   ReflectionManager::TypeRegister(player);

   // An abstract record creates no instance, so a load through a null Minigame* depends on the
   // type key to pick a concrete class.
   auto* minigame = MemoryNew<ReflectionTypeObjectTypedAbstract<Minigame>>(HEAP_DEFAULT);
   minigame->Init("Corvale::Minigame");
   minigame->BaseAdd(typeid(MenuState).name());
   minigame->FieldAdd(&Minigame::seed1, "seed1");
   minigame->FieldAdd(&Minigame::seed2, "seed2");
   minigame->FieldAdd(&Minigame::players, "players");
   minigame->FieldAdd(&Minigame::actionQueue, "actionQueue");
   ReflectionManager::TypeRegister(minigame);

   auto* hearts = MemoryNew<ReflectionTypeObjectTyped<HeartsPlayer>>(HEAP_DEFAULT);
   hearts->Init("Corvale::HeartsPlayer");
   hearts->initMethod = &HeartsPlayer::Init;
   hearts->deinitMethod = &HeartsPlayer::Release;
   // Naming Player as the base makes the base fields save and load before pointsTaken, voidSuit
   // and passedCardIDs.
   hearts->BaseAdd(typeid(Player).name());
   hearts->FieldAdd(&HeartsPlayer::pointsTaken, "pointsTaken");
   hearts->FieldAdd(&HeartsPlayer::voidSuit, "voidSuit");
   hearts->FieldAdd(&HeartsPlayer::passedCardIDs, "passedCardIDs");
   ReflectionManager::TypeRegister(hearts);

   auto* solitaire = MemoryNew<ReflectionTypeObjectTyped<Solitaire>>(HEAP_DEFAULT);
   solitaire->Init("Corvale::KlondikeSolitaire");
   // Solitaire's base is Minigame, whose record is the abstract one above, so seeds and tables
   // come before moveWasAvailable and currentScore.
   solitaire->BaseAdd(typeid(Minigame).name());
   solitaire->FieldAdd(&Solitaire::moveWasAvailable, "moveWasAvailable");
   solitaire->FieldAdd(&Solitaire::currentScore, "currentScore");
   ReflectionManager::TypeRegister(solitaire);
}

// A file over a string, read from the start, written by appending.
using TextFile = TestSupport::MemoryFile;
using TestSupport::LogCapture;

struct ValueDeleter
{
   void operator()(JSONValue* value) const { MemoryDelete(value); }
};

// The caller owns the returned tree and frees it with ValueDeleter. The tests check for a null
// result where the text might not parse.
inline JSONValue* Parse(const std::string& text)
{
   TextFile file(text);
   JSONParser parser;
   return parser.Parse(&file, HEAP_DEFAULT);
}

// One line of JSON with members in key order and numbers in %.17g, for exact comparisons.
inline std::string Compact(const JSONValue* value)
{
   // 64 bytes comfortably holds any double printed with %.17g.
   char number[64];
   switch (value->TypeGet())
   {
   case JSONValue::TYPE_BOOL:
      return value->BoolValueGet() ? "true" : "false";
   case JSONValue::TYPE_NUMBER:
      // %.17g keeps whole numbers up to 17 digits exact, so 4294967295 prints as 4294967295 with
      // no exponent or fraction.
      std::snprintf(number, sizeof(number), "%.17g", value->DoubleValueGet());
      return number;
   case JSONValue::TYPE_STRING:
      // A null string prints as null, the same way the writer prints it.
      return value->StringValueGet() ? "\"" + std::string(value->StringValueGet()) + "\"" : "null";
   case JSONValue::TYPE_ARRAY:
   {
      std::string text = "[";
      for (i32 i = 0; i < value->CountGet(); i++)
      {
         text += (i ? "," : "") + Compact(value->ElementGet(i));
      }
      return text + "]";
   }
   case JSONValue::TYPE_OBJECT:
   {
      std::string text = "{";
      bool first = true;
      // The expected texts rely on ItemsBegin visiting the members in key order.
      for (JSONValue::Iterator it = value->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         text += (first ? "\"" : ",\"") + std::string(it.node->key) + "\":" + Compact(it.node->value);
         first = false;
      }
      return text + "}";
   }
   default:
      // Null, and any other type, prints as null.
      return "null";
   }
}
} // namespace ReflectionTest
