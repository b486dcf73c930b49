// An exhaustive deadwood count for Gin Rummy's tests, independent of the game's own meld search.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "games/table/GinRummyMelds.h"

namespace Corvale
{
namespace TestSupport
{
// Every group a card could join: sets of 3 or 4 of a rank, straight stretches of 3 or more of a
// suit, and per lay-off pile the hand cards of its rank, or the cards reaching down and up from
// its run without a gap. Then the best packing of disjoint groups, each pile once.
inline i32 ExhaustiveDeadwood(const Table<Card*>& hand, const std::vector<CardPile*>& piles)
{
   struct Group
   {
      std::vector<i32> cards;
      i32 pile;
   };
   std::vector<Group> groups;
   const i32 n = hand.count;
   auto find = [&](i32 rank, i32 suit)
   {
      for (i32 i = 0; i < n; ++i)
      {
         if (hand[i]->rank == rank && hand[i]->suit == suit)
         {
            return i;
         }
      }
      return -1;
   };
   for (u32 mask = 1; mask < (1u << n); ++mask)
   {
      std::vector<i32> chosen;
      for (i32 i = 0; i < n; ++i)
      {
         if (mask >> i & 1u)
         {
            chosen.push_back(i);
         }
      }
      bool oneRank = true;
      for (i32 i : chosen)
      {
         oneRank = oneRank && hand[i]->rank == hand[chosen[0]]->rank;
      }
      if (oneRank && chosen.size() >= 3)
      {
         groups.push_back({chosen, -1});
      }
   }
   for (i32 suit = 0; suit < 4; ++suit)
   {
      for (i32 low = 1; low <= 11; ++low)
      {
         std::vector<i32> run;
         for (i32 rank = low; rank <= 13 && find(rank, suit) >= 0; ++rank)
         {
            run.push_back(find(rank, suit));
            if (run.size() >= 3)
            {
               groups.push_back({run, -1});
            }
         }
      }
   }
   for (i32 p = 0; p < static_cast<i32>(piles.size()); ++p)
   {
      const CardPile* pile = piles[static_cast<size_t>(p)];
      i32 lo = 14, hi = 0;
      bool oneRank = true, oneSuit = true;
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         lo = std::min(lo, pile->cards[i]->rank);
         hi = std::max(hi, pile->cards[i]->rank);
         oneRank = oneRank && pile->cards[i]->rank == pile->cards[0]->rank;
         oneSuit = oneSuit && pile->cards[i]->suit == pile->cards[0]->suit;
      }
      if (oneRank)
      {
         for (i32 suit = 0; suit < 4; ++suit)
         {
            if (find(lo, suit) >= 0)
            {
               groups.push_back({{find(lo, suit)}, p});
            }
         }
      }
      else if (oneSuit && hi - lo == pile->cards.count - 1)
      {
         const i32 suit = pile->cards[0]->suit;
         std::vector<i32> down, up;
         for (i32 r = lo - 1; r >= 1 && find(r, suit) >= 0; --r)
         {
            down.push_back(find(r, suit));
         }
         for (i32 r = hi + 1; r <= 13 && find(r, suit) >= 0; ++r)
         {
            up.push_back(find(r, suit));
         }
         for (size_t a = 0; a <= down.size(); ++a)
         {
            for (size_t b = 0; b <= up.size(); ++b)
            {
               if (a + b == 0)
               {
                  continue;
               }
               std::vector<i32> cards(down.begin(), down.begin() + static_cast<long>(a));
               cards.insert(cards.end(), up.begin(), up.begin() + static_cast<long>(b));
               groups.push_back({cards, p});
            }
         }
      }
   }
   // Set lay-offs are single cards, so a pile of a rank may take several; a run pile one group.
   i32 best = 0;
   std::vector<bool> used(static_cast<size_t>(n), false);
   std::vector<bool> runPileUsed(piles.size(), false);
   std::function<void(size_t, i32)> pack = [&](size_t from, i32 covered)
   {
      best = std::max(best, covered);
      for (size_t g = from; g < groups.size(); ++g)
      {
         const Group& group = groups[g];
         const bool runLayoff = group.pile >= 0 && group.cards.size() >= 1 &&
                                piles[static_cast<size_t>(group.pile)]->cards[0]->rank !=
                                    piles[static_cast<size_t>(group.pile)]->cards[1]->rank;
         bool free = !(runLayoff && runPileUsed[static_cast<size_t>(group.pile)]);
         for (i32 c : group.cards)
         {
            free = free && !used[static_cast<size_t>(c)];
         }
         if (!free)
         {
            continue;
         }
         i32 value = 0;
         for (i32 c : group.cards)
         {
            used[static_cast<size_t>(c)] = true;
            value += MeldCardValueGet(hand[c]);
         }
         if (runLayoff)
         {
            runPileUsed[static_cast<size_t>(group.pile)] = true;
         }
         pack(g + 1, covered + value);
         for (i32 c : group.cards)
         {
            used[static_cast<size_t>(c)] = false;
         }
         if (runLayoff)
         {
            runPileUsed[static_cast<size_t>(group.pile)] = false;
         }
      }
   };
   pack(0, 0);
   return DeadwoodValueGet(nullptr, hand) - best;
}
} // namespace TestSupport
} // namespace Corvale
