// The rules' oracle of a game that can still change, for the games that count a deal out when no
// move is worth making (Four Free, Batsford): a move counts now, or in some position that moves
// which don't count reach. A trade of a card between two cards of a rank that take the same cards
// is not always idle: the two may lie on different cards, and the one uncovered may then go where
// the other cleared nothing. The positions are searched on the game's own piles, every card put
// back as it was.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardGame.h"
#include "cardgame/CardPile.h"

namespace Corvale
{
namespace TestSupport
{
// The cards of from, index up, onto the top of to, with no notice to the game.
inline void OracleCardsBareMove(CardPile* from, i32 index, CardPile* to)
{
   std::vector<Card*> moving(from->cards.data + index, from->cards.data + from->cards.count);
   from->cards.SizeSet(index);
   for (Card* card : moving)
   {
      to->cards.Insert(card, to->cards.count);
      card->pile = to;
   }
}

// Each card's pile and place, in card order.
inline std::string OraclePositionKey(const CardGame* game)
{
   std::string key;
   for (i32 i = 0; i < game->cards.count; ++i)
   {
      const CardPile* pile = game->cards[i]->pile;
      key += std::to_string(pile ? pile->id : -1) + ":" +
             std::to_string(pile ? pile->CardIndexGet(game->cards[i]) : -1) + ",";
   }
   return key;
}

// usefulNow: a move counts in the position the piles hold; moves: every legal (card, pile) pair.
template <class UsefulNow, class Moves>
bool OracleChangeReachable(const CardGame* game, UsefulNow usefulNow, Moves moves,
                           std::set<std::string>* seen)
{
   if (usefulNow())
   {
      return true;
   }
   if (!seen->insert(OraclePositionKey(game)).second)
   {
      return false;
   }
   // As far as the game looks before it lets the deal go on.
   if (seen->size() > 512)
   {
      return true;
   }
   for (const auto& move : moves())
   {
      CardPile* from = move.first->pile;
      const i32 index = from->CardIndexGet(move.first);
      const i32 count = from->cards.count - index;
      OracleCardsBareMove(from, index, move.second);
      const bool found = OracleChangeReachable(game, usefulNow, moves, seen);
      OracleCardsBareMove(move.second, move.second->cards.count - count, from);
      if (found)
      {
         return true;
      }
   }
   return false;
}
} // namespace TestSupport
} // namespace Corvale
