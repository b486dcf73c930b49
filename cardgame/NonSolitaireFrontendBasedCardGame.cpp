// The table games' base: every seat taken, and the hands' sorting option read one way for all.
#include "cardgame/NonSolitaireFrontendBasedCardGame.h"

#include <cstring>
#include <typeinfo>

#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"

namespace Corvale
{
// Records the class under its reflected name with FrontendBasedCardGame as its base, named by that
// type's typeid name; if the record cannot be created, nothing is registered.
void NonSolitaireFrontendBasedCardGame::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<NonSolitaireFrontendBasedCardGame>>(
           "Corvale::NonSolitaireFrontendBasedCardGame");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(FrontendBasedCardGame).name());
   ReflectionManager::TypeRegister(record);
}

i32 NonSolitaireFrontendBasedCardGame::CardSortingGet()
{
   // A missing setting reads as descending, like any value other than the two named.
   const char* sorting = SettingStringGet("CardSorting");
   if (sorting && std::strcmp(sorting, "Ascending") == 0)
   {
      return CARD_SORTING_ASCENDING;
   }
   if (sorting && std::strcmp(sorting, "Unsorted") == 0)
   {
      return CARD_SORTING_UNSORTED;
   }
   return CARD_SORTING_DESCENDING;
}

i32 NonSolitaireFrontendBasedCardGame::CardSortingDirectionGet()
{
   const char* sorting = SettingStringGet("CardSorting");
   return sorting && std::strcmp(sorting, "Ascending") == 0 ? 0 : 1;
}

i32 NonSolitaireFrontendBasedCardGame::DifficultyGet()
{
   const char* difficulty = SettingStringGet("Difficulty");
   if (difficulty && std::strcmp(difficulty, "Easy") == 0)
   {
      return 0;
   }
   if (difficulty && std::strcmp(difficulty, "Hard") == 0)
   {
      return 2;
   }
   return 1;
}

void NonSolitaireFrontendBasedCardGame::HandsSortBySuit()
{
   // Sort codes local to this method: suit order with the ace high, descending and ascending.
   constexpr i32 SORT_SUIT_DESCENDING_ACE_HIGH = 1;
   constexpr i32 SORT_SUIT_ASCENDING_ACE_HIGH = 5;
   const i32 sorting = CardSortingGet();
   i32 order = SORT_SUIT_DESCENDING_ACE_HIGH;
   if (sorting == CARD_SORTING_ASCENDING)
   {
      order = SORT_SUIT_ASCENDING_ACE_HIGH;
   }
   else if (sorting == CARD_SORTING_UNSORTED)
   {
      // With the unsorted option the deal is still shown sorted descending until the first turn
      // begins; after that the hand keeps its current order.
      order = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : SORT_SUIT_DESCENDING_ACE_HIGH;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      // Only a local human's hand gets the order; every other hand is marked unsorted and left
      // untouched.
      hand->sortType = players[i]->local && players[i]->human ? order : CARD_SORT_TYPE_UNSORTED;
      if (hand->sortType != CARD_SORT_TYPE_UNSORTED)
      {
         hand->Sort();
      }
   }
   // Flags the card layers as pending after every call, whether anything was sorted or not.
   cardLayersPending = true;
}
} // namespace Corvale
