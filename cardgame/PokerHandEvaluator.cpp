// Poker hand categories: each finder sorts the hand from the highest card down and pulls the cards
// of its combination to the front, so that the order left behind is the order hands compare by.
#include "cardgame/PokerHandEvaluator.h"

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "core/Log.h"

namespace Corvale
{
// The one shared evaluator; it keeps no state, so every game may use it.
PokerHandEvaluator pokerHandEvaluator;

namespace
{
constexpr i32 STRAIGHT_LENGTH = 5;
constexpr i32 FLUSH_LENGTH = 5;

i32 RankValueGet(const Card* card, bool aceHigh)
{
   // Ace high maps the ace to RANK_ACE_HIGH; otherwise the card's own rank is used.
   return aceHigh && card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

bool CardBeforeAceLowCheck(const Card* a, const Card* b)
{
   // The ace-low order: raw rank from the highest down, ties by the lower suit value first.
   return a->rank != b->rank ? a->rank > b->rank : a->suit < b->suit;
}
} // namespace

bool PokerHandEvaluator::CardBeforeCheck(const Card* a, const Card* b)
{
   const i32 rankA = RankValueGet(a, true);
   const i32 rankB = RankValueGet(b, true);
   return rankA != rankB ? rankA > rankB : a->suit < b->suit;
}

bool PokerHandEvaluator::HandCardsCheck(const Table<Card*>& hand, const char* caller)
{
   for (i32 i = 0; i < hand.count; ++i)
   {
      if (!hand[i])
      {
         // Stops at the first null card and names the caller in the warning.
         WarningPrintf("%s -- the hand holds no card at %d\n", caller, i);
         return false;
      }
   }
   return true;
}

bool PokerHandEvaluator::HandSort(Table<Card*>& hand, bool aceHigh, const char* caller) const
{
   if (!HandCardsCheck(hand, caller))
   {
      return false;
   }
   if (aceHigh)
   {
      hand.Sort(&PokerHandEvaluator::CardBeforeCheck);
   }
   else
   {
      hand.Sort(&CardBeforeAceLowCheck);
   }
   return true;
}

bool PokerHandEvaluator::SameRankFind(Table<Card*>& hand, i32 first, i32 count) const
{
   for (i32 i = first; i < hand.count; ++i)
   {
      const i32 rank = hand[i]->rank;
      // Counting the whole remainder means exactly count cards must share the rank, so three kings
      // are not taken as a pair.
      i32 held = 0;
      for (i32 j = first; j < hand.count; ++j)
      {
         held += hand[j]->rank == rank ? 1 : 0;
      }
      if (held != count)
      {
         continue;
      }
      // Example: K K K 9 9 asked for two from index 0 skips the kings and moves the nines up,
      // giving 9 9 K K K.
      i32 to = first;
      for (i32 j = i; j < hand.count; ++j)
      {
         if (hand[j]->rank == rank)
         {
            hand.Move(to++, j);
         }
      }
      return true;
   }
   return false;
}

bool PokerHandEvaluator::PairFind(Table<Card*>& hand) const
{
   return HandSort(hand, true, "PokerHandEvaluator::PairFind") && SameRankFind(hand, 0, 2);
}

bool PokerHandEvaluator::ThreeOfAKindFind(Table<Card*>& hand) const
{
   return HandSort(hand, true, "PokerHandEvaluator::ThreeOfAKindFind") && SameRankFind(hand, 0, 3);
}

bool PokerHandEvaluator::FourOfAKindFind(Table<Card*>& hand) const
{
   return HandSort(hand, true, "PokerHandEvaluator::FourOfAKindFind") && SameRankFind(hand, 0, 4);
}

bool PokerHandEvaluator::TwoPairFind(Table<Card*>& hand) const
{
   // The rest behind the first pair is still sorted, so the second pair is looked for in place.
   return HandSort(hand, true, "PokerHandEvaluator::TwoPairFind") && SameRankFind(hand, 0, 2) &&
          SameRankFind(hand, 2, 2);
}

bool PokerHandEvaluator::FullHouseFind(Table<Card*>& hand) const
{
   return HandSort(hand, true, "PokerHandEvaluator::FullHouseFind") && SameRankFind(hand, 0, 3) &&
          SameRankFind(hand, 3, 2);
}

bool PokerHandEvaluator::FlushFind(Table<Card*>& hand) const
{
   if (!HandSort(hand, true, "PokerHandEvaluator::FlushFind"))
   {
      return false;
   }
   for (i32 i = 0; i < hand.count; ++i)
   {
      // Suits are tried in the order of the sorted cards, so among suits holding five or more the
      // one with the highest card wins; all its cards, not just five, move to the front from high
      // to low.
      const i32 suit = hand[i]->suit;
      i32 held = 0;
      for (i32 j = 0; j < hand.count; ++j)
      {
         held += hand[j]->suit == suit ? 1 : 0;
      }
      if (held < FLUSH_LENGTH)
      {
         continue;
      }
      i32 to = 0;
      for (i32 j = 0; j < hand.count; ++j)
      {
         if (hand[j]->suit == suit)
         {
            hand.Move(to++, j);
         }
      }
      return true;
   }
   return false;
}

// Each pass sorts the caller's table again, so a search that finds nothing leaves the hand in
// ace-low order.
bool PokerHandEvaluator::RunFind(Table<Card*>& hand, bool suited, const char* caller) const
{
   // The ace ends a run at the top in the first pass and starts one at the bottom in the second;
   // no run turns the corner from King to Two.
   for (i32 pass = 0; pass < 2; ++pass)
   {
      const bool aceHigh = pass == 0;
      if (!HandSort(hand, aceHigh, caller))
      {
         return false;
      }
      i32 run = 0;
      for (i32 i = 0; i < hand.count; ++i)
      {
         const Card* previous = i > 0 ? hand[i - 1] : nullptr;
         const bool extends = previous &&
                              RankValueGet(hand[i], aceHigh) + 1 == RankValueGet(previous, aceHigh) &&
                              (!suited || hand[i]->suit == previous->suit);
         // A card one rank below the previous one, and of its suit when suited, extends the run;
         // any other card starts a new run of one.
         run = extends ? run + 1 : 1;
         if (run == STRAIGHT_LENGTH)
         {
            for (i32 k = 0; k < STRAIGHT_LENGTH; ++k)
            {
               // The five cards of the run, from i - 4 to i, move to indices 0 to 4 in order, the
               // highest first.
               hand.Move(k, i - STRAIGHT_LENGTH + 1 + k);
            }
            return true;
         }
      }
   }
   return false;
}

bool PokerHandEvaluator::StraightFind(Table<Card*>& hand) const
{
   return RunFind(hand, false, "PokerHandEvaluator::StraightFind");
}

bool PokerHandEvaluator::StraightFlushFind(Table<Card*>& hand) const
{
   return RunFind(hand, true, "PokerHandEvaluator::StraightFlushFind");
}

PokerHandType PokerHandEvaluator::HandRankGet(Table<Card*>& hand) const
{
   if (!HandCardsCheck(hand, "PokerHandEvaluator::HandRankGet"))
   {
      return POKER_HAND_TYPE_NONE;
   }
   // Straights need at least five cards; the other finders run on any count.
   const bool five = hand.count >= STRAIGHT_LENGTH;
   // Categories are tried from the strongest down, so the first match names the hand and leaves
   // its cards ordered for comparison.
   if (five && StraightFlushFind(hand))
   {
      // A straight flush whose top card is an ace is the royal flush.
      return hand[0]->rank == RANK_ACE ? POKER_HAND_TYPE_ROYAL_FLUSH : POKER_HAND_TYPE_STRAIGHT_FLUSH;
   }
   if (FourOfAKindFind(hand))
   {
      return POKER_HAND_TYPE_FOUR_OF_A_KIND;
   }
   if (FullHouseFind(hand))
   {
      return POKER_HAND_TYPE_FULL_HOUSE;
   }
   if (FlushFind(hand))
   {
      return POKER_HAND_TYPE_FLUSH;
   }
   if (five && StraightFind(hand))
   {
      return POKER_HAND_TYPE_STRAIGHT;
   }
   if (ThreeOfAKindFind(hand))
   {
      return POKER_HAND_TYPE_THREE_OF_A_KIND;
   }
   if (TwoPairFind(hand))
   {
      return POKER_HAND_TYPE_TWO_PAIR;
   }
   if (PairFind(hand))
   {
      return POKER_HAND_TYPE_PAIR;
   }
   // No category matched: the hand is left sorted ace high so that its cards compare from the
   // highest down.
   HandSort(hand, true, "PokerHandEvaluator::HandRankGet");
   return POKER_HAND_TYPE_HIGH_CARD;
}
const char* PokerHandTypeTextKeyGet(i32 type)
{
   static const char* const KEYS[] = {"PokerHighCard",     "PokerPair",        "PokerTwoPair",
                                      "PokerThreeOfAKind", "PokerStraight",    "PokerFlush",
                                      "PokerFullHouse",    "PokerFourOfAKind", "PokerStraightFlush",
                                      "PokerRoyalFlush",   "PokerFiveOfAKind"};
   // NONE has no key, so type 1 reads KEYS[0] and type 11 the last entry.
   return type >= POKER_HAND_TYPE_HIGH_CARD && type <= POKER_HAND_TYPE_FIVE_OF_A_KIND ? KEYS[type - 1]
                                                                                      : nullptr;
}
} // namespace Corvale
