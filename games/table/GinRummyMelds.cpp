// The meld search: candidates from sets, runs and lay-offs, split where they share cards, then an
// exhaustive choice among the overlapping ones, cut short only where candidates share a card.
#include "games/table/GinRummyMelds.h"

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "core/Log.h"

namespace Corvale
{
namespace
{
// Membership is by pointer identity, not by rank and suit; the const_cast is there only because
// Find takes a non-const Card*.
bool CardHeldCheck(const Table<Card*>& cards, const Card* card)
{
   return cards.Find(const_cast<Card*>(card)) >= 0;
}

// Returns the first card in the table with that rank and suit, or nullptr when none matches.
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

// Each rank whose cards in the hand number three or more gives one set candidate holding all of
// them. A four-of-a-kind therefore starts as a single four-card candidate; its three-card versions
// come only from CandidateSplit.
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
         // Each maximal unbroken stretch gives one run. For example, 4-5-6-7 and 9 of hearts give
         // the run 4-7, and the lone 9 is dropped. Shorter runs inside a stretch come only from
         // splitting.
         stretch.Clear();
      }
   }
}

// Turns each pile of three or more cards into one lay-off candidate. A pile of one rank takes
// every hand card of that rank. A pile of one suit with no gaps (high - low == count - 1, as 5-6-7
// gives 7 - 5 == 3 - 1) takes hand cards reaching down from low - 1, then up from high + 1, each
// side stopping at the first gap. Any other pile gives nothing.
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
         // The lower cards come first, nearest the pile first, and then the upper ones ascending.
         // For pile 5-7 of hearts with 3, 4 and 8 of hearts in hand, the order is 4, 3, 8.
         // CandidateSplit relies on this order.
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

// The comparison ignores card order: it checks the type, the pile and the count, and then that
// each given card is held by a.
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

// Adds the derived candidate unless one with the same cards exists.
void DerivedAdd(MeldCandidateList& list, const MeldCandidate* from, const Table<Card*>& cards)
{
   if (cards.count == 0)
   {
      return;
   }
   for (i32 i = 0; i < list.count; ++i)
   {
      if (SameCandidateCheck(list[i], from->type, from->layoffPile, cards))
      {
         return;
      }
   }
   MeldCandidate* derived = MeldCreate(&list, from->type, cards.count);
   derived->cards = cards;
   derived->layoffPile = from->layoffPile;
   derived->derived = true;
   derived->overlapping = true;
}

// Copies the half-open range [from, to).
Table<Card*> CardsRange(const Table<Card*>& cards, i32 from, i32 to)
{
   Table<Card*> out;
   for (i32 i = from; i < to; ++i)
   {
      out.Insert(cards[i], out.count);
   }
   return out;
}

// The candidate without the card at k.
void CandidateSplit(MeldCandidateList& list, i32 index, i32 k)
{
   const MeldCandidate* candidate = list[index];
   const i32 count = candidate->cards.count;
   if (!candidate->layoffPile)
   {
      // A plain run keeps whichever side of k still has three cards. For example, in run 3-8 with
      // k = 2 (the 5), the left side 3-4 is too short, and 6-7-8 is added.
      if (candidate->type == MELD_CANDIDATE_RUN)
      {
         if (k >= 3)
         {
            DerivedAdd(list, list[index], CardsRange(list[index]->cards, 0, k));
         }
         if (count - k - 1 >= 3)
         {
            DerivedAdd(list, list[index], CardsRange(list[index]->cards, k + 1, count));
         }
         return;
      }
      // Only a four-card set drops to three cards; a three-card set has no smaller meld.
      if (count == 4)
      {
         Table<Card*> others = candidate->cards;
         others.RemoveAt(k);
         DerivedAdd(list, candidate, others);
      }
      return;
   }
   // Set lay-offs and one-card run lay-offs get no smaller version here.
   if (candidate->type != MELD_CANDIDATE_RUN || count <= 1)
   {
      return;
   }
   // A lay-off card needs every card between it and the pile; the other side stays whole.
   i32 low = RANK_KING + 1;
   for (i32 c = 0; c < candidate->layoffPile->cards.count; ++c)
   {
      low = candidate->layoffPile->cards[c]->rank < low ? candidate->layoffPile->cards[c]->rank : low;
   }
   // The cards below the pile are the first lowerCount cards, because MeldLayoffsFind lists the
   // lower side first.
   i32 lowerCount = 0;
   for (i32 i = 0; i < count; ++i)
   {
      lowerCount += candidate->cards[i]->rank < low ? 1 : 0;
   }
   // Continuing the 4, 3, 8 example on pile 5-7: k = 1 keeps 4 and 8, and k = 0 keeps only 8,
   // since the 3 can no longer reach the pile. When k = 2, the 8 is dropped and 4, 3 is kept.
   // Cards past k on the upper side always go, because they need k.
   Table<Card*> kept = CardsRange(candidate->cards, 0, k);
   if (k < lowerCount)
   {
      kept.ItemsInsert(candidate->cards.data + lowerCount, count - lowerCount, kept.count);
   }
   DerivedAdd(list, candidate, kept);
}

// The choice among the overlapping candidates. Depth first from the last candidate to the first,
// each left out before it is taken, so the arrangements come in the order of a binary counter whose
// lowest bit is the first candidate and the earliest of equal ones stays; a candidate that shares a
// card with one already taken closes its whole branch, which keeps the search small however many
// candidates the lay-offs at both ends of several runs bring.
class MeldChoiceSearch
{
 public:
   // Each candidate's cards are recorded as positions in cards, in hand order, and its value is
   // their total card value. firstHeld holds one more slot than there are candidates, so candidate
   // i's positions are held[firstHeld[i]] up to held[firstHeld[i + 1]].
   MeldChoiceSearch(const MeldCandidateList& overlapping, const Table<Card*>& cards)
       : count(overlapping.count)
   {
      // One buffer: per candidate the value it holds, where its cards start among the positions
      // that follow, and whether it is taken now and in the best choice; then which positions of
      // cards are used, then each candidate's cards as positions in cards.
      if (count == 0)
      {
         return;
      }
      i32 heldMax = 0;
      for (i32 i = 0; i < count; ++i)
      {
         heldMax += overlapping[i]->cards.count;
      }
      // On failure ready stays false. Run then warns, and TakenCheck reports nothing taken.
      if (!scratch.SizeSet(4 * count + 1 + cards.count + heldMax))
      {
         return;
      }
      values = scratch.data;
      firstHeld = values + count;
      taken = firstHeld + count + 1;
      bestTaken = taken + count;
      used = bestTaken + count;
      held = used + cards.count;
      i32 heldCount = 0;
      for (i32 i = 0; i < count; ++i)
      {
         firstHeld[i] = heldCount;
         values[i] = 0;
         taken[i] = 0;
         bestTaken[i] = 0;
         for (i32 c = 0; c < cards.count && heldCount < heldMax; ++c)
         {
            if (CardHeldCheck(overlapping[i]->cards, cards[c]))
            {
               held[heldCount++] = c;
               values[i] += MeldCardValueGet(cards[c]);
            }
         }
      }
      firstHeld[count] = heldCount;
      for (i32 c = 0; c < cards.count; ++c)
      {
         used[c] = 0;
      }
      ready = true;
   }

   // Finds the best choice; false when the buffer could not be made.
   bool Run()
   {
      if (!ready)
      {
         WarningPrintf("MeldChoiceSearch::Run -- no memory for %d candidates\n", count);
         return false;
      }
      Visit(count - 1, 0);
      return true;
   }

   bool TakenCheck(i32 index) const { return ready && index >= 0 && index < count && bestTaken[index] != 0; }

 private:
   // covered is the total card value inside the taken candidates, so the largest covered gives the
   // least deadwood. The first leaf reached takes nothing and sets bestSet. Later leaves replace
   // it only when strictly greater, so ties keep the earlier arrangement. For example, a set of
   // three 7s (21) and the run 5-6-7 of hearts (18) share the 7 of hearts, and the set wins.
   void Visit(i32 index, i32 covered)
   {
      if (index < 0)
      {
         if (!bestSet || covered > bestCovered)
         {
            bestCovered = covered;
            for (i32 i = 0; i < count; ++i)
            {
               bestTaken[i] = taken[i];
            }
            bestSet = true;
         }
         return;
      }
      Visit(index - 1, covered);
      const i32 first = firstHeld[index];
      const i32 last = firstHeld[index + 1];
      for (i32 i = first; i < last; ++i)
      {
         // The leave-out branch has already run, so this return only skips taking this candidate.
         if (used[held[i]])
         {
            return;
         }
      }
      for (i32 i = first; i < last; ++i)
      {
         used[held[i]] = 1;
      }
      taken[index] = 1;
      Visit(index - 1, covered + values[index]);
      taken[index] = 0;
      for (i32 i = first; i < last; ++i)
      {
         used[held[i]] = 0;
      }
   }

   i32 count;
   Table<i32> scratch;
   i32* values = nullptr;
   i32* firstHeld = nullptr;
   i32* taken = nullptr;
   i32* bestTaken = nullptr;
   i32* used = nullptr;
   i32* held = nullptr;
   i32 bestCovered = 0;
   bool bestSet = false;
   bool ready = false;
};
} // namespace

// Ranks of 10 and above count 10, lower ranks count their rank number, and null counts 0.
i32 MeldCardValueGet(const Card* card)
{
   if (!card)
   {
      return 0;
   }
   return card->rank >= 10 ? 10 : card->rank;
}

// The candidate is heap-allocated, and the list owns it when one is given; otherwise the caller
// must delete it. At least one slot is reserved.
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

// Sums the cards in no chosen candidate; with null chosen the whole hand counts.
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

void MeldCandidatesBuild(MeldCandidateList& list, const Table<Card*>& cards,
                         const Table<CardPile*>* layoffPiles)
{
   MeldSetsFind(list, cards);
   MeldRunsFind(list, cards);
   if (layoffPiles)
   {
      MeldLayoffsFind(list, cards, *layoffPiles);
   }
   // A card held by two or more original candidates is shared. Every candidate holding it, derived
   // ones included, is then marked overlapping. Cards held by only one candidate leave that
   // candidate certain to be chosen.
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
   for (i32 s = 0; s < shared.count; ++s)
   {
      // list.count is reread on each pass, so derived pieces appended by CandidateSplit are split
      // again for later shared cards. DerivedAdd refuses duplicates, so the growth ends.
      for (i32 i = 0; i < list.count; ++i)
      {
         const i32 k = list[i]->cards.Find(shared[s]);
         if (k >= 0)
         {
            CandidateSplit(list, i, k);
         }
      }
   }
}

// Returns -1 for an empty hand, and otherwise the least deadwood. When out is given, the chosen
// candidates are appended to it and the caller owns them; any candidate not chosen is deleted
// here.
i32 MeldsBestFind(MeldCandidateList* out, const Table<Card*>& cards, const Table<CardPile*>* layoffPiles)
{
   if (cards.count == 0)
   {
      return -1;
   }
   MeldCandidateList list;
   MeldCandidatesBuild(list, cards, layoffPiles);
   MeldCandidateList overlapping;
   for (i32 i = 0; i < list.count; ++i)
   {
      if (list[i]->overlapping)
      {
         overlapping.Insert(list[i], overlapping.count);
      }
   }
   // Without overlapping candidates there is nothing to choose: they all count.
   MeldChoiceSearch search(overlapping, cards);
   const bool searched = overlapping.count > 0 && search.Run();
   MeldCandidateList chosen;
   for (i32 i = 0; i < list.count; ++i)
   {
      const i32 bit = searched && list[i]->overlapping ? overlapping.Find(list[i]) : -1;
      const bool take = !list[i]->overlapping || search.TakenCheck(bit);
      if (take)
      {
         list[i]->chosen = true;
         chosen.Insert(list[i], chosen.count);
      }
      else
      {
         delete list[i];
      }
   }
   list.Clear();
   const i32 best = DeadwoodValueGet(&chosen, cards);
   if (out)
   {
      out->ItemsInsert(chosen.data, chosen.count, out->count);
      // Clearing before MeldsClear keeps the candidates handed to out from being deleted.
      chosen.Clear();
   }
   MeldsClear(chosen);
   return best;
}

// Tries each hand card that is eligible and not excludedCardID, scoring the rest of the hand
// without lay-offs. The strict < keeps the earliest card among equal deadwood. A one-card hand
// leaves nothing, so its -1 becomes 0.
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
   // -1 means no card could be discarded.
   if (outDeadwood)
   {
      *outDeadwood = bestCard ? best : -1;
   }
}
} // namespace Corvale
