// Beleaguered Castle's deal with or without the Aces first, its move rules and end of game.
#include "games/solitaire/BeleagueredCastleSolitaire.h"

#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/RecordSupport.h"

namespace Corvale
{
// The single instance of this game.
BeleagueredCastleSolitaire BeleagueredCastleSolitaire::instance;

void BeleagueredCastleSolitaire::ReflectionRegister()
{
   // A null record leaves the game unregistered; nothing else is set up here.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<BeleagueredCastleSolitaire>>(
       "Corvale::BeleagueredCastleSolitaire");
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
constexpr i32 FOUNDATIONS = 4;
// Columns build down whatever the suits, in both the plain game and Streets and Alleys.
const BuildRule COLUMN_BUILD = {BUILD_DOWN, BUILD_ANY_SUIT, true};
} // namespace

void BeleagueredCastleSolitaire::Deal()
{
   CardPile* stock = StockGet();
   // A negative deal delay is clamped to zero first, since cast to u32 it would become a huge
   // delay.
   const u32 delay = static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0);
   if (!SettingBoolGet("StreetsAndAlleys"))
   {
      // The stock is scanned from its last card down, and each Ace found is queued to the next
      // foundation; the scan stops after four.
      for (i32 i = stock->cards.count - 1, next = 0; i >= 0 && next < FOUNDATIONS; --i)
      {
         if (stock->cards[i]->rank == RANK_ACE)
         {
            CardMoveQueue(FoundationGet(next++), stock->cards[i], delay, true);
         }
      }
   }
   // The single reserve cell shows only with Siegecraft, and its change of visibility asks for a
   // fresh layout.
   CardPile* cell = ReserveGet(-1);
   if (cell)
   {
      cell->VisibleSet(SettingBoolGet("Siegecraft"));
      cardPilesLayoutPending = true;
   }
   // Six to each column: with the Aces already home, eight columns take the other 48 cards; in
   // Streets and Alleys four remain.
   CardsDealToEachPile(CARD_PILE_TYPE_TABLEAU, stock, 6, true);
   if (SettingBoolGet("StreetsAndAlleys"))
   {
      // The four cards left over go one each to the first columns, so no card stays out of reach.
      CardsDeal(CARD_PILE_TYPE_TABLEAU, stock, 4, true, -1);
   }
}

bool BeleagueredCastleSolitaire::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !card)
   {
      return false;
   }
   const bool empty = pile->cards.count == 0;
   switch (pile->type)
   {
   case CARD_PILE_TYPE_TABLEAU:
      if (!CountLimitCheck(pile, card, 15))
      {
         return false;
      }
      return empty ? card->rank == RANK_KING : BuildsOnCheck(pile, card, COLUMN_BUILD);
   case CARD_PILE_TYPE_FOUNDATION:
   {
      if (!CountLimitCheck(pile, card, 13))
      {
         return false;
      }
      // Foundations build up from the Ace, in suit only under BuildInSuit.
      const BuildRule rule = {BUILD_UP, SettingBoolGet("BuildInSuit") ? BUILD_SAME_SUIT : BUILD_ANY_SUIT,
                              true};
      return empty ? card->rank == RANK_ACE : BuildsOnCheck(pile, card, rule);
   }
   case CARD_PILE_TYPE_RESERVE:
      // The Siegecraft cell takes a card only while it is empty.
      return empty && pile->visible && SettingBoolGet("Siegecraft");
   default:
      return false;
   }
}

void BeleagueredCastleSolitaire::RefreshSteps()
{
   // When ColumnTopsTurn reports true, this pass ends there and the end of the game is judged on a
   // later pass.
   if (ColumnTopsTurn(COLUMNS))
   {
      return;
   }
   const CardPile* stock = StockGet();
   const bool stockEmpty = !stock || stock->cards.count == 0;
   // Won once stock, columns and reserve are all empty; a missing stock counts as empty.
   if (stockEmpty && PilesEmptyCheck(CARD_PILE_TYPE_TABLEAU, COLUMNS) &&
       PilesEmptyCheck(CARD_PILE_TYPE_RESERVE, COLUMNS))
   {
      GameWinAfterCellsHome();
   }
   else if (stockEmpty && !MoveExists())
   {
      GameLose();
   }
}
} // namespace Corvale
