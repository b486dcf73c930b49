// Loose cards and piles for the rummy games' meld searches: a deck of 52 by name ("5H", "TS") and
// piles that only hold cards, so a search can be asked without a game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "core/Table.h"

namespace Corvale
{
namespace TestSupport
{
class MeldTestDeck
{
 public:
   MeldTestDeck()
   {
      for (i32 id = 0; id < 52; ++id)
      {
         auto card = std::make_unique<Card>();
         card->id = id;
         card->suit = id / 13;
         card->rank = id % 13 + 1;
         cards.push_back(std::move(card));
      }
   }
   // "5H", "TS", "AC".
   Card* Get(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      const i32 rank = static_cast<i32>(ranks.find(name[0]));
      const i32 suit = static_cast<i32>(suits.find(name[1]));
      return cards[static_cast<size_t>(suit * 13 + rank - 1)].get();
   }
   Table<Card*> Hand(const std::vector<std::string>& names)
   {
      Table<Card*> out;
      for (const std::string& name : names)
      {
         out.Insert(Get(name), out.count);
      }
      return out;
   }
   std::vector<std::unique_ptr<Card>> cards;
};

// Piles only hold the cards here; the cards keep no link back, so nothing else is touched.
inline std::unique_ptr<CardPile> MeldTestPileOf(const Table<Card*>& cards)
{
   auto pile = std::make_unique<CardPile>();
   for (i32 i = 0; i < cards.count; ++i)
   {
      pile->cards.Insert(cards[i], pile->cards.count);
   }
   return pile;
}
} // namespace TestSupport
} // namespace Corvale
