// The meld search: candidates from sets, runs and lay-offs, split where they share cards, then an
// exhaustive choice among the overlapping ones.
#include "games/table/GinRummyMelds.h"

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"

namespace Corvale
{
namespace
{
bool CardHeldCheck(const Table<Card*>& cards, const Card* card)
{
   return cards.Find(const_cast<Card*>(card)) >= 0;
}

Card* CardOfFind(const Table<Card*>& cards, i32 rank, i32 suit)
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (cards[i]->rank == rank && cards[i]->suit == suit)
      {
         return cards[i];
      }
   }
   return nullptr;
}

void MeldSetsFind(MeldCandidateList& list, const Table<Card*>& cards)
{
   for (i32 rank = RANK_ACE; rank <= RANK_KING; ++rank)
   {
      Table<Card*> same;
      for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
      {
         for (i32 i = 0; i < cards.count; ++i)
         {
            if (cards[i]->rank == rank && cards[i]->suit == suit)
            {
               same.Insert(cards[i], same.count);
            }
         }
      }
      if (same.count >= 3)
      {
         MeldCreate(&list, MELD_CANDIDATE_SET, same.count)->cards = same;
      }
   }
}

void MeldRunsFind(MeldCandidateList& list, const Table<Card*>& cards)
{
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      Table<Card*> stretch;
      for (i32 rank = RANK_ACE; rank <= RANK_KING + 1; ++rank)
      {
         Card* card = rank <= RANK_KING ? CardOfFind(cards, rank, suit) : nullptr;
         if (card)
         {
            stretch.Insert(card, stretch.count);
            continue;
         }
         if (stretch.count >= 3)
         {
            MeldCreate(&list, MELD_CANDIDATE_RUN, stretch.count)->cards = stretch;
         }
         stretch.Clear();
      }
   }
}

void MeldLayoffsFind(MeldCandidateList& list, const Table<Card*>& cards, const Table<CardPile*>& piles)
{
   for (i32 p = 0; p < piles.count; ++p)
   {
      CardPile* pile = piles[p];
      if (!pile || pile->cards.count <= 2)
      {
         continue;
      }
      bool oneRank = true;
      bool oneSuit = true;
      i32 low = pile->cards[0]->rank;
      i32 high = low;
      for (i32 i = 1; i < pile->cards.count; ++i)
      {
         oneRank = oneRank && pile->cards[i]->rank == pile->cards[0]->rank;
         oneSuit = oneSuit && pile->cards[i]->suit == pile->cards[0]->suit;
         low = pile->cards[i]->rank < low ? pile->cards[i]->rank : low;
         high = pile->cards[i]->rank > high ? pile->cards[i]->rank : high;
      }
      Table<Card*> found;
      i32 type = MELD_CANDIDATE_SET;
      if (oneRank)
      {
         for (i32 i = 0; i < cards.count; ++i)
         {
            if (cards[i]->rank == low)
            {
               found.Insert(cards[i], found.count);
            }
         }
      }
      else if (oneSuit && high - low == pile->cards.count - 1)
      {
         type = MELD_CANDIDATE_RUN;
         const i32 suit = pile->cards[0]->suit;
         for (i32 rank = low - 1; rank >= RANK_ACE; --rank)
         {
            Card* card = CardOfFind(cards, rank, suit);
            if (!card)
            {
               break;
            }
            found.Insert(card, found.count);
         }
         for (i32 rank = high + 1; rank <= RANK_KING; ++rank)
         {
            Card* card = CardOfFind(cards, rank, suit);
            if (!card)
            {
               break;
            }
            found.Insert(card, found.count);
         }
      }
      if (found.count > 0)
      {
         MeldCandidate* candidate = MeldCreate(&list, type, found.count);
         candidate->cards = found;
         candidate->layoffPile = pile;
      }
   }
}

i32 OverlappingCount(const MeldCandidateList& list)
{
   i32 count = 0;
   for (i32 i = 0; i < list.count; ++i)
   {
      count += list[i]->overlapping ? 1 : 0;
   }
   return count;
}

bool SameCandidateCheck(const MeldCandidate* a, i32 type, const CardPile* pile, const Table<Card*>& cards)
{
   if (a->type != type || a->layoffPile != pile || a->cards.count != cards.count)
   {
      return false;
   }
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (!CardHeldCheck(a->cards, cards[i]))
      {
         return false;
      }
   }
   return true;
}

// Adds the derived candidate unless one with the same cards exists; false once the cap is passed.
bool DerivedAdd(MeldCandidateList& list, const MeldCandidate* from, const Table<Card*>& cards)
{
   if (cards.count == 0)
   {
      return true;
   }
   for (i32 i = 0; i < list.count; ++i)
   {
      if (SameCandidateCheck(list[i], from->type, from->layoffPile, cards))
      {
         return true;
      }
   }
   MeldCandidate* derived = MeldCreate(&list, from->type, cards.count);
   derived->cards = cards;
   derived->layoffPile = from->layoffPile;
   derived->derived = true;
   derived->overlapping = true;
   return OverlappingCount(list) <= MELD_OVERLAPPING_CANDIDATES_MAX;
}

Table<Card*> CardsRange(const Table<Card*>& cards, i32 from, i32 to)
{
   Table<Card*> out;
   for (i32 i = from; i < to; ++i)
   {
      out.Insert(cards[i], out.count);
   }
   return out;
}

// The candidate without the card at k; false once the cap is passed.
bool CandidateSplit(MeldCandidateList& list, i32 index, i32 k)
{
   const MeldCandidate* candidate = list[index];
   const i32 count = candidate->cards.count;
   if (!candidate->layoffPile)
   {
      if (candidate->type == MELD_CANDIDATE_RUN)
      {
         if (k >= 3 && !DerivedAdd(list, list[index], CardsRange(list[index]->cards, 0, k)))
         {
            return false;
         }
         return count - k - 1 < 3 ||
                DerivedAdd(list, list[index], CardsRange(list[index]->cards, k + 1, count));
      }
      if (count == 4)
      {
         Table<Card*> others = candidate->cards;
         others.RemoveAt(k);
         return DerivedAdd(list, candidate, others);
      }
      return true;
   }
   if (candidate->type != MELD_CANDIDATE_RUN || count <= 1)
   {
      return true;
   }
   // A lay-off card needs every card between it and the pile; the other side stays whole.
   i32 low = RANK_KING + 1;
   for (i32 c = 0; c < candidate->layoffPile->cards.count; ++c)
   {
      low = candidate->layoffPile->cards[c]->rank < low ? candidate->layoffPile->cards[c]->rank : low;
   }
   i32 lowerCount = 0;
   for (i32 i = 0; i < count; ++i)
   {
      lowerCount += candidate->cards[i]->rank < low ? 1 : 0;
   }
   Table<Card*> kept = CardsRange(candidate->cards, 0, k);
   if (k < lowerCount)
   {
      kept.ItemsInsert(candidate->cards.data + lowerCount, count - lowerCount, kept.count);
   }
   return DerivedAdd(list, candidate, kept);
}
} // namespace

i32 MeldCardValueGet(const Card* card)
{
   if (!card)
   {
      return 0;
   }
   return card->rank >= 10 ? 10 : card->rank;
}

MeldCandidate* MeldCreate(MeldCandidateList* list, i32 type, i32 capacity)
{
   auto* candidate = new MeldCandidate();
   candidate->type = type;
   candidate->cards.Reserve(capacity > 0 ? capacity : 1);
   if (list)
   {
      list->Insert(candidate, list->count);
   }
   return candidate;
}

void MeldsClear(MeldCandidateList& list)
{
   for (i32 i = 0; i < list.count; ++i)
   {
      delete list[i];
   }
   list.Clear();
}

bool MeldsCardContainCheck(const MeldCandidateList& list, const Card* card)
{
   for (i32 i = 0; i < list.count; ++i)
   {
      if (CardHeldCheck(list[i]->cards, card))
      {
         return true;
      }
   }
   return false;
}

i32 DeadwoodValueGet(const MeldCandidateList* chosen, const Table<Card*>& cards)
{
   i32 total = 0;
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (!chosen || !MeldsCardContainCheck(*chosen, cards[i]))
      {
         total += MeldCardValueGet(cards[i]);
      }
   }
   return total;
}

bool MeldCandidatesBuild(MeldCandidateList& list, const Table<Card*>& cards,
                         const Table<CardPile*>* layoffPiles)
{
   MeldSetsFind(list, cards);
   MeldRunsFind(list, cards);
   if (layoffPiles)
   {
      MeldLayoffsFind(list, cards, *layoffPiles);
   }
   Table<Card*> shared;
   for (i32 c = 0; c < cards.count; ++c)
   {
      i32 holders = 0;
      for (i32 i = 0; i < list.count; ++i)
      {
         holders += !list[i]->derived && CardHeldCheck(list[i]->cards, cards[c]) ? 1 : 0;
      }
      if (holders < 2)
      {
         continue;
      }
      shared.Insert(cards[c], shared.count);
      for (i32 i = 0; i < list.count; ++i)
      {
         if (CardHeldCheck(list[i]->cards, cards[c]))
         {
            list[i]->overlapping = true;
         }
      }
   }
   if (OverlappingCount(list) > MELD_OVERLAPPING_CANDIDATES_MAX)
   {
      return false;
   }
   for (i32 s = 0; s < shared.count; ++s)
   {
      for (i32 i = 0; i < list.count; ++i)
      {
         const i32 k = list[i]->cards.Find(shared[s]);
         if (k >= 0 && !CandidateSplit(list, i, k))
         {
            return false;
         }
      }
   }
   return true;
}

i32 MeldsBestFind(MeldCandidateList* out, const Table<Card*>& cards, const Table<CardPile*>* layoffPiles,
                  bool* capped)
{
   if (capped)
   {
      *capped = false;
   }
   if (cards.count == 0)
   {
      return -1;
   }
   MeldCandidateList list;
   const bool whole = MeldCandidatesBuild(list, cards, layoffPiles);
   if (capped)
   {
      *capped = !whole;
   }
   MeldCandidateList overlapping;
   for (i32 i = 0; i < list.count; ++i)
   {
      if (list[i]->overlapping)
      {
         overlapping.Insert(list[i], overlapping.count);
      }
   }
   // A stopped build may leave more than the cap; the enumeration then keeps to the first ones.
   const i32 n = overlapping.count < MELD_OVERLAPPING_CANDIDATES_MAX + 1
                     ? overlapping.count
                     : MELD_OVERLAPPING_CANDIDATES_MAX + 1;
   MeldCandidateList chosen;
   i32 best = DeadwoodValueGet(nullptr, cards);
   u32 bestMask = 0;
   bool bestSet = false;
   const u32 last = n > 0 ? (1u << n) - 1u : 0u;
   for (u32 mask = n > 0 ? 1u : 0u;; ++mask)
   {
      bool clash = false;
      for (i32 a = 0; a < n && !clash; ++a)
      {
         for (i32 b = a + 1; b < n && !clash && (mask >> a & 1u); ++b)
         {
            if (!(mask >> b & 1u))
            {
               continue;
            }
            for (i32 c = 0; c < overlapping[a]->cards.count && !clash; ++c)
            {
               clash = CardHeldCheck(overlapping[b]->cards, overlapping[a]->cards[c]);
            }
         }
      }
      if (!clash)
      {
         chosen.Clear();
         for (i32 i = 0; i < list.count; ++i)
         {
            const i32 bit = overlapping.Find(list[i]);
            if (!list[i]->overlapping || (bit >= 0 && bit < n && (mask >> bit & 1u)))
            {
               chosen.Insert(list[i], chosen.count);
            }
         }
         const i32 value = DeadwoodValueGet(&chosen, cards);
         if (!bestSet || value < best)
         {
            best = value;
            bestMask = mask;
            bestSet = true;
         }
      }
      if (mask >= last)
      {
         break;
      }
   }
   for (i32 i = 0; i < list.count; ++i)
   {
      const i32 bit = overlapping.Find(list[i]);
      const bool take = bestSet && (!list[i]->overlapping || (bit >= 0 && bit < n && (bestMask >> bit & 1u)));
      if (take && out)
      {
         list[i]->chosen = true;
         out->Insert(list[i], out->count);
      }
      else
      {
         delete list[i];
      }
   }
   list.Clear();
   return best;
}

void DiscardBestFind(MeldCandidateList* out, Card** outCard, i32* outDeadwood, const Table<Card*>& hand,
                     const Table<Card*>& eligible, i32 excludedCardID)
{
   Card* bestCard = nullptr;
   i32 best = -1;
   MeldCandidateList bestMelds;
   for (i32 i = 0; i < hand.count; ++i)
   {
      Card* card = hand[i];
      if (!CardHeldCheck(eligible, card) || card->id == excludedCardID)
      {
         continue;
      }
      Table<Card*> rest = hand;
      rest.RemoveAt(i);
      MeldCandidateList melds;
      i32 value = MeldsBestFind(out ? &melds : nullptr, rest, nullptr);
      value = value < 0 ? 0 : value;
      if (!bestCard || value < best)
      {
         bestCard = card;
         best = value;
         MeldsClear(bestMelds);
         bestMelds = melds;
         melds.Clear();
      }
      MeldsClear(melds);
   }
   if (out)
   {
      out->ItemsInsert(bestMelds.data, bestMelds.count, out->count);
      bestMelds.Clear();
   }
   MeldsClear(bestMelds);
   if (outCard)
   {
      *outCard = bestCard;
   }
   if (outDeadwood)
   {
      *outDeadwood = bestCard ? best : -1;
   }
}
} // namespace Corvale
