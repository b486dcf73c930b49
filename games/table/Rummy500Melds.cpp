// Rummy 500's meld finder: the sets and runs among candidate cards and their lay-offs onto the
// shared meld piles, asked by the take, drop and discard rules and by the computer player.
#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "games/table/Rummy500.h"

namespace Corvale
{
namespace
{
constexpr i32 SORT_SUIT_RANK_ACE_HIGH = 5;
constexpr i32 SORT_SUIT_RANK_ACE_LOW = 6;
constexpr i32 SORT_RANK_SUIT_ACE_LOW = 7;

// The comparator fetched for the sort type is captured by value into the lambda, and QuickSort
// reorders the caller's table in place, so callers see their cards re-sorted.
void CardsSort(Table<Card*>& cards, i32 sortType)
{
   const CardSortFunction before = CardSortFunctionGet(sortType - 1);
   cards.QuickSort([before](Card* a, Card* b) { return before(a, b); });
}

// Only an ace is moved, and only when aceHigh asks; every other card keeps its own rank, so the
// same ace can count as the lowest or the highest card of a suit.
i32 RankOnScale(const Card* card, bool aceHigh)
{
   return aceHigh && card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// The candidate of that suit at that rank of the scale, or null.
Card* CardOnScaleFind(const Table<Card*>& cards, i32 suit, i32 rank, bool aceHigh)
{
   for (i32 i = 0; i < cards.count; ++i)
   {
      if (cards[i]->suit == suit && RankOnScale(cards[i], aceHigh) == rank)
      {
         return cards[i];
      }
   }
   return nullptr;
}

// Runs of one suit rising by one in sorted cards; with firstAceOnly only those that start at an ace.
void RunsScan(MeldCandidateList& list, const Table<Card*>& cards, bool aceHigh, bool firstAceOnly)
{
   // A greedy scan: a run of three or more is taken whole and scanning resumes after it, while a
   // shorter stretch only advances start by one.
   i32 start = 0;
   while (start < cards.count)
   {
      i32 end = start;
      // The rank must rise by exactly one, so a gap or a repeated rank ends the stretch.
      while (end + 1 < cards.count && cards[end + 1]->suit == cards[start]->suit &&
             RankOnScale(cards[end + 1], aceHigh) == RankOnScale(cards[end], aceHigh) + 1)
      {
         end++;
      }
      const i32 length = end - start + 1;
      // With firstAceOnly, a stretch such as 2-3-4 is skipped because the ace-high pass already
      // found it; only A-2-3… is new.
      if (length >= 3 && (!firstAceOnly || cards[start]->rank == RANK_ACE))
      {
         MeldCandidate* run = MeldCreate(&list, MELD_CANDIDATE_RUN, length);
         for (i32 i = start; i <= end; ++i)
         {
            run->cards.Insert(cards[i], run->cards.count);
         }
         start = end + 1;
      }
      else
      {
         start++;
      }
   }
}
} // namespace

// Sorting by rank puts equal ranks side by side, so each group of three or four becomes one set; a
// group of four yields only the four-card set, never its three-card subsets.
void Rummy500::MeldSetsFind(MeldCandidateList& list, Table<Card*>& cards)
{
   CardsSort(cards, SORT_RANK_SUIT_ACE_LOW);
   i32 start = 0;
   while (start < cards.count)
   {
      i32 end = start;
      while (end + 1 < cards.count && cards[end + 1]->rank == cards[start]->rank)
      {
         end++;
      }
      if (end - start + 1 >= 3)
      {
         MeldCandidate* set = MeldCreate(&list, MELD_CANDIDATE_SET, end - start + 1);
         for (i32 i = start; i <= end; ++i)
         {
            set->cards.Insert(cards[i], set->cards.count);
         }
      }
      start = end + 1;
   }
}

void Rummy500::MeldRunsFind(MeldCandidateList& list, Table<Card*>& cards)
{
   // The first scan finds every run on the ace-high scale, up to one ending in K-A.
   CardsSort(cards, SORT_SUIT_RANK_ACE_HIGH);
   RunsScan(list, cards, true, false);
   // The second sort and scan are needed only if an ace is present; without one the cards stay in
   // ace-high order.
   bool ace = false;
   for (i32 i = 0; i < cards.count && !ace; ++i)
   {
      ace = cards[i]->rank == RANK_ACE;
   }
   if (ace)
   {
      // A-2-3 only shows with the ace low; the high scan found Q-K-A already.
      CardsSort(cards, SORT_SUIT_RANK_ACE_LOW);
      RunsScan(list, cards, false, true);
   }
}

// The low and high arguments are the pile's lowest and highest ranks on the scale chosen by
// aceLowPass.
void Rummy500::RunLayoffsFind(MeldCandidateList& list, const Table<Card*>& cards, CardPile* pile, i32 suit,
                              i32 low, i32 high, bool aceLowPass)
{
   const bool aceHigh = !aceLowPass;
   MeldCandidate* layoff = nullptr;
   // The candidate is created and put in the list on the first card joined, so a pile that gains
   // nothing creates no candidate.
   auto join = [&](Card* card)
   {
      if (!layoff)
      {
         layoff = MeldCreate(&list, MELD_CANDIDATE_RUN, 3);
         layoff->layoffPile = pile;
      }
      layoff->cards.Insert(card, layoff->cards.count);
   };
   // With no gaps, a pile of n cards spans exactly n-1 ranks: 5-6-7 gives 7-5 = 2.
   if (high - low != pile->cards.count - 1)
   {
      // An unfinished drop left gaps: the candidates must fill every one of them.
      Table<Card*> fills;
      for (i32 rank = low + 1; rank < high; ++rank)
      {
         if (CardOnScaleFind(pile->cards, suit, rank, aceHigh))
         {
            continue;
         }
         Card* fill = CardOnScaleFind(cards, suit, rank, aceHigh);
         if (!fill)
         {
            // A gap with no filling card rules out any lay-off on this pile; no candidate has been
            // made yet, so nothing needs removing.
            return;
         }
         fills.Insert(fill, fills.count);
      }
      for (i32 i = 0; i < fills.count; ++i)
      {
         join(fills[i]);
      }
   }
   // With the ace high the scale runs from two up to the high ace, and with it low from the ace up
   // to king; the ace never sits below a two and above a king at once.
   const i32 bottom = aceHigh ? RANK_TWO : RANK_ACE;
   const i32 top = aceHigh ? RANK_ACE_HIGH : RANK_KING;
   // Each direction extends only while consecutive cards are held: pile 5♥-6♥-7♥ with 4♥, 8♥ and
   // 9♥ yields one lay-off of 4♥, 8♥ and 9♥.
   for (i32 rank = low - 1; rank >= bottom; --rank)
   {
      Card* card = CardOnScaleFind(cards, suit, rank, aceHigh);
      if (!card)
      {
         break;
      }
      join(card);
   }
   for (i32 rank = high + 1; rank <= top; ++rank)
   {
      Card* card = CardOnScaleFind(cards, suit, rank, aceHigh);
      if (!card)
      {
         break;
      }
      join(card);
   }
   if (!layoff)
   {
      return;
   }
   // A one- or two-card pile needs enough added cards to reach three.
   bool keep = layoff->cards.count + pile->cards.count >= 3;
   if (keep && aceLowPass)
   {
      // The low pass only adds what an ace makes possible; the rest the high pass found.
      bool ace = false;
      for (i32 i = 0; i < layoff->cards.count && !ace; ++i)
      {
         ace = layoff->cards[i]->rank == RANK_ACE;
      }
      for (i32 i = 0; i < pile->cards.count && !ace; ++i)
      {
         ace = pile->cards[i]->rank == RANK_ACE;
      }
      keep = ace;
   }
   if (!keep)
   {
      list.Remove(layoff);
      delete layoff;
   }
}

void Rummy500::MeldsFind(MeldCandidateList& list, Table<Card*>& cards, const Table<CardPile*>* tableMelds)
{
   MeldSetsFind(list, cards);
   MeldRunsFind(list, cards);
   for (i32 p = 0; tableMelds && p < tableMelds->count; ++p)
   {
      CardPile* pile = (*tableMelds)[p];
      if (!pile || pile->cards.count == 0)
      {
         continue;
      }
      bool oneSuit = true;
      // The starting values lie above and below every rank on either scale, so the first card sets
      // both bounds.
      i32 lowHigh = RANK_ACE_HIGH + 1, highHigh = 0, lowLow = RANK_ACE_HIGH + 1, highLow = 0;
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         const Card* card = pile->cards[i];
         oneSuit = oneSuit && card->suit == pile->cards[0]->suit;
         const i32 high = RankOnScale(card, true);
         lowHigh = high < lowHigh ? high : lowHigh;
         highHigh = high > highHigh ? high : highHigh;
         lowLow = card->rank < lowLow ? card->rank : lowLow;
         highLow = card->rank > highLow ? card->rank : highLow;
      }
      // Equal bounds mean every card has the same rank; a single-card pile passes both this test
      // and oneSuit, so it can get set and run lay-offs.
      if (lowHigh == highHigh)
      {
         const i32 rank = pile->cards[0]->rank;
         Table<Card*> same;
         for (i32 i = 0; i < cards.count; ++i)
         {
            if (cards[i]->rank == rank)
            {
               same.Insert(cards[i], same.count);
            }
         }
         // Every held card of that rank goes into one lay-off, and only if the pile and those
         // cards reach three.
         if (same.count > 0 && pile->cards.count + same.count >= 3)
         {
            MeldCandidate* set = MeldCreate(&list, MELD_CANDIDATE_SET, same.count);
            set->cards = same;
            set->layoffPile = pile;
         }
      }
      if (oneSuit)
      {
         const i32 suit = pile->cards[0]->suit;
         RunLayoffsFind(list, cards, pile, suit, lowHigh, highHigh, false);
         RunLayoffsFind(list, cards, pile, suit, lowLow, highLow, true);
      }
   }
}

// Empty and null meld piles are left out, so the finder sees only piles that can take lay-offs.
void Rummy500::TableMeldPilesGet(Table<CardPile*>& out)
{
   out.Clear();
   out.Reserve(RUMMY500_MELD_PILES);
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      CardPile* pile = MeldPileGet(m);
      if (pile && pile->cards.count > 0)
      {
         out.Insert(pile, out.count);
      }
   }
}

i32 Rummy500::MeldValueGet(const Rummy500MeldCandidate* candidate)
{
   if (!candidate)
   {
      return 0;
   }
   // The ace counts high in any set and in a run where a king appears in the candidate or in its
   // target pile: A♠ laid onto Q♠-K♠ counts high, A♠ laid onto 2♠-3♠ low.
   bool aceHigh = candidate->type == MELD_CANDIDATE_SET;
   for (i32 i = 0; !aceHigh && i < candidate->cards.count; ++i)
   {
      aceHigh = candidate->cards[i]->rank == RANK_KING;
   }
   const CardPile* target = candidate->layoffPile;
   for (i32 i = 0; !aceHigh && target && i < target->cards.count; ++i)
   {
      aceHigh = target->cards[i]->rank == RANK_KING;
   }
   i32 value = 0;
   for (i32 i = 0; i < candidate->cards.count; ++i)
   {
      value += CardValueGet(candidate->cards[i], aceHigh);
   }
   return value;
}
} // namespace Corvale
