// Rank arithmetic, suit colours and the name tables of suits, ranks, pile types and sort orders.
#include "cardgame/CardNames.h"

#include <cstring>

namespace Corvale
{
namespace
{
const char* const SUIT_NAMES[] = {"Hearts", "Spades", "Diamonds", "Clubs"};
// Indexed by rank, Joker 0 through King 13, so a rank's value is its index here; RANK_ACE_HIGH
// (14) has no entry and CardRankNameGet gives null for it.
const char* const RANK_NAMES[] = {"Joker", "Ace",   "Two",  "Three", "Four", "Five",  "Six",
                                  "Seven", "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
// One name per CardPileType, in value order from Draw (0) to LayAway (15).
const char* const PILE_TYPE_NAMES[] = {"Draw",         "Tableau", "Foundation", "Reserve", "Waste", "Talon",
                                       "Hand",         "Discard", "Trick",      "Meld",    "Take",  "Flip",
                                       "MeldMovement", "Skat",    "Crib",       "LayAway"};
// From position 2 on, each name selects the type one below the order its words describe; stored
// games and constants rely on these numbers, so the names stay as they are.
const char* const SORT_NAMES[] = {"Unsorted",
                                  "DescendingSuitRankAceHigh",
                                  "DescendingRankSuitAceHigh",
                                  "DescendingRankSuitAceLow",
                                  "AscendingSuitRankAceHigh",
                                  "AscendingSuitRankAceLow",
                                  "AscendingRankSuitAceLow",
                                  "AscendingRankSuitAceHigh",
                                  "PinochleDescendingSuitRank",
                                  "PinochleAscendingSuitRank",
                                  "SkatDescendingSuitRankHearts",
                                  "SkatDescendingSuitRankSpades",
                                  "SkatDescendingSuitRankDiamonds",
                                  "SkatDescendingSuitRankClubs",
                                  "SkatAscendingSuitRankHearts",
                                  "SkatAscendingSuitRankSpades",
                                  "SkatAscendingSuitRankDiamonds",
                                  "SkatAscendingSuitRankClubs",
                                  "SkatDescendingStrengthSuitHearts",
                                  "SkatDescendingStrengthSuitSpades",
                                  "SkatDescendingStrengthSuitDiamonds",
                                  "SkatDescendingStrengthSuitClubs",
                                  "SkatDescendingStrengthSuitGrand",
                                  "SkatDescendingValueSuit"};

// Linear search with an exact strcmp, where the first matching index wins; a null name gives -1
// without touching the table. For example, "Spades" in SUIT_NAMES gives 1.
template <size_t N> i32 NameFind(const char* const (&names)[N], const char* name)
{
   if (!name)
   {
      return -1;
   }
   for (size_t i = 0; i < N; i++)
   {
      if (std::strcmp(names[i], name) == 0)
      {
         return static_cast<i32>(i);
      }
   }
   return -1;
}

// N comes from the array itself, so the bound always matches the table. A negative value fails the
// first test before the cast, so -1 never becomes a huge size_t.
template <size_t N> const char* NameGet(const char* const (&names)[N], i32 value)
{
   return value >= 0 && static_cast<size_t>(value) < N ? names[value] : nullptr;
}
} // namespace

// With the ace high, the cycle is 2..14 and an incoming ace counts as 14. King (13) + 1 gives 14,
// which comes back as the ace with no wrap, while ace + 1 gives 15 and wraps to 2 + (13 % 13) = 2.
// With the ace low, Ace - 1 gives 0, which is below 1, so the result is 13 - ((13 - 0) % 13) = 13,
// the King.
i32 CardRankAdd(i32 rank, i32 offset, bool aceHigh, bool* wrapped)
{
   const i32 low = aceHigh ? 2 : 1;
   const i32 high = low + 12;
   // The sum is taken in i64 so that a large offset cannot overflow i32 before the modulo brings
   // it back onto the cycle.
   i64 value = static_cast<i64>(aceHigh && rank == RANK_ACE ? RANK_ACE_HIGH : rank) + offset;
   bool crossed = false;
   if (value < low)
   {
      crossed = true;
      value = high - ((high - value) % 13);
   }
   else if (value > high)
   {
      crossed = true;
      value = low + ((value - low) % 13);
   }
   if (wrapped)
   {
      *wrapped = crossed;
   }
   return value == RANK_ACE_HIGH ? RANK_ACE : static_cast<i32>(value);
}

bool CardRanksNeighbourCheck(i32 a, i32 b)
{
   // Counts the ace low only and checks both directions, so Ace and Two pass as well as King and
   // Ace.
   return CardRankAdd(a, 1, false, nullptr) == b || CardRankAdd(a, -1, false, nullptr) == b;
}

// Example: Ace minus King is 14 - 13 = 1 with aceHigh, and 1 - 13 = -12 without. Only RANK_ACE is
// remapped; other values pass through unchanged.
i32 CardRankDifferenceGet(i32 a, i32 b, bool aceHigh)
{
   if (aceHigh)
   {
      a = a == RANK_ACE ? RANK_ACE_HIGH : a;
      b = b == RANK_ACE ? RANK_ACE_HIGH : b;
   }
   return a - b;
}

// The comparison is strict, so equal counts are not less; the suit is never looked at.
bool SuitCountLessCheck(const SuitCount& a, const SuitCount& b)
{
   return a.count < b.count;
}

Suit CardSuitSameColourOtherGet(i32 suit)
{
   // Any value outside the four suits, SUIT_NONE included, falls to the default and gives
   // SUIT_NONE.
   switch (suit)
   {
   case SUIT_HEARTS:
      return SUIT_DIAMONDS;
   case SUIT_DIAMONDS:
      return SUIT_HEARTS;
   case SUIT_SPADES:
      return SUIT_CLUBS;
   case SUIT_CLUBS:
      return SUIT_SPADES;
   default:
      return SUIT_NONE;
   }
}

bool CardSuitColorsMatchCheck(i32 suitA, i32 suitB)
{
   // A value outside Hearts..Clubs in either argument gives false, so SUIT_NONE never matches, not
   // even itself.
   if (suitA < SUIT_HEARTS || suitA > SUIT_CLUBS || suitB < SUIT_HEARTS || suitB > SUIT_CLUBS)
   {
      return false;
   }
   // Hearts and Diamonds are even, Spades and Clubs odd.
   return (suitA & 1) == (suitB & 1);
}

i32 CardSuitFromName(const char* name)
{
   return NameFind(SUIT_NAMES, name);
}

i32 CardRankFromName(const char* name)
{
   return NameFind(RANK_NAMES, name);
}

i32 CardPileTypeFromName(const char* name)
{
   return NameFind(PILE_TYPE_NAMES, name);
}

const char* CardSuitNameGet(i32 suit)
{
   return NameGet(SUIT_NAMES, suit);
}

const char* CardRankNameGet(i32 rank)
{
   return NameGet(RANK_NAMES, rank);
}

const char* CardPileTypeNameGet(i32 type)
{
   return NameGet(PILE_TYPE_NAMES, type);
}

i32 CardSortTypeFromName(const char* name)
{
   i32 index = NameFind(SORT_NAMES, name);
   // A null or unknown name becomes 0, the Unsorted entry, rather than -1, so the result is always
   // an index into SORT_NAMES.
   return index < 0 ? 0 : index;
}
} // namespace Corvale
