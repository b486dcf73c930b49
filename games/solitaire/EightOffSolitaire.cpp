// Eight Off's deal, its move rules and end of game.
#include "games/solitaire/EightOffSolitaire.h"

#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/RecordSupport.h"

namespace Corvale
{
EightOffSolitaire EightOffSolitaire::instance;

void EightOffSolitaire::ReflectionRegister()
{
   // A null record leaves the game unregistered.
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<EightOffSolitaire>>("Corvale::EightOffSolitaire");
   if (!record)
   {
      return;
   }
   // The shared skeleton keeps nothing of its own in the document.
   record->BaseAdd(typeid(TraditionalSolitaireGame).name());
   ReflectionManager::TypeRegister(record);
}

namespace
{
constexpr i32 COLUMNS = 8;
// Columns build down in suit, and foundations build up in suit.
const BuildRule COLUMN_BUILD = {BUILD_DOWN, BUILD_SAME_SUIT, false};
const BuildRule FOUNDATION_BUILD = {BUILD_UP, BUILD_SAME_SUIT, false};
} // namespace

void EightOffSolitaire::Deal()
{
   CardPile* stock = StockGet();
   // One deck of 52: with FourCardsDealtToReserve, four go to the reserve cells first and the
   // remaining 48 to the columns.
   i32 left = 52;
   if (SettingBoolGet("FourCardsDealtToReserve"))
   {
      CardsDeal(CARD_PILE_TYPE_RESERVE, stock, 4, true, -1);
      left -= 4;
   }
   CardsDeal(CARD_PILE_TYPE_TABLEAU, stock, left, true, -1);
}

bool EightOffSolitaire::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !card)
   {
      return false;
   }
   const bool empty = pile->cards.count == 0;
   switch (pile->type)
   {
   case CARD_PILE_TYPE_TABLEAU:
      // The limit check runs before the empty-column rule, so it can refuse even a King.
      if (!CountLimitCheck(pile, card, 11))
      {
         return false;
      }
      // An empty column takes any card, or only a King under OnlyKingsInEmpty.
      return empty ? card->rank == RANK_KING || !SettingBoolGet("OnlyKingsInEmpty")
                   : BuildsOnCheck(pile, card, COLUMN_BUILD);
   case CARD_PILE_TYPE_FOUNDATION:
      if (!CountLimitCheck(pile, card, 13))
      {
         return false;
      }
      return empty ? card->rank == RANK_ACE : BuildsOnCheck(pile, card, FOUNDATION_BUILD);
   case CARD_PILE_TYPE_RESERVE:
      // A reserve cell holds a single card.
      return empty;
   default:
      return false;
   }
}

void EightOffSolitaire::RefreshSteps()
{
   // The win is judged on the columns alone, without checking the reserve cells.
   if (PilesEmptyCheck(CARD_PILE_TYPE_TABLEAU, COLUMNS))
   {
      GameWinAfterCellsHome();
   }
   else if (!MoveExists())
   {
      // Otherwise the game is lost as soon as MoveExists finds no move.
      GameLose();
   }
}
} // namespace Corvale
