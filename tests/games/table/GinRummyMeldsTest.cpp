// The meld search against an independent exhaustive one (every packing of sets, runs and
// lay-offs) on random hands, and the cases where a split rule could miss a meld or invent one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "games/table/GinRummyMelds.h"

namespace Corvale
{
namespace
{
class Deck
{
 public:
   Deck()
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
std::unique_ptr<CardPile> PileOf(const Table<Card*>& cards)
{
   auto pile = std::make_unique<CardPile>();
   for (i32 i = 0; i < cards.count; ++i)
   {
      pile->cards.Insert(cards[i], pile->cards.count);
   }
   return pile;
}

// Every group a card could join: sets of 3 or 4 of a rank, straight stretches of 3 or more of a
// suit, and per lay-off pile the hand cards of its rank, or the cards reaching down and up from
// its run without a gap. Then the best packing of disjoint groups, each pile once.
i32 ExhaustiveDeadwood(const Table<Card*>& hand, const std::vector<CardPile*>& piles)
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
} // namespace

TEST(GinRummyMelds, TheRulesCases)
{
   Deck deck;
   const struct
   {
      std::vector<std::string> hand;
      i32 deadwood;
      const char* why;
   } cases[] = {
       {{"7H", "7S", "7D", "7C", "5S", "6S"}, 0, "a shared seven: the set of three and the run both count"},
       {{"AH", "2H", "3H"}, 0, "ace-two-three is a run"},
       {{"QH", "KH", "AH"}, 21, "queen-king-ace is not"},
       {{"2H", "5S", "9D", "KC"}, 26, "no meld: every card counts"},
       {{"5H", "6H", "7H", "8H", "5S", "5C"}, 0, "the run after the shared five has three cards"},
       {{"4H", "5H", "6H", "4S", "5S", "6S", "4D", "4C"}, 8, "two runs beat the set of fours"},
       {{"4H", "5H", "6H", "4S", "5S", "6S", "4D", "5D"}, 9, "equal runs in two suits both kept"},
   };
   for (const auto& c : cases)
   {
      Table<Card*> hand = deck.Hand(c.hand);
      MeldCandidateList melds;
      EXPECT_EQ(MeldsBestFind(&melds, hand, nullptr), c.deadwood) << c.why;
      if (c.deadwood == DeadwoodValueGet(nullptr, hand))
      {
         EXPECT_EQ(melds.count, 0) << c.why;
      }
      MeldsClear(melds);
   }
   EXPECT_EQ(MeldsBestFind(nullptr, Table<Card*>(), nullptr), -1);
}

TEST(GinRummyMelds, LayoffsNeedTheirWholeStretch)
{
   Deck deck;
   auto run = PileOf(deck.Hand({"5H", "6H", "7H"}));
   auto set = PileOf(deck.Hand({"9S", "9D", "9C"}));
   Table<CardPile*> piles;
   piles.Insert(run.get(), 0);
   piles.Insert(set.get(), 1);
   // The fourth nine and the cards next to the run lay off.
   EXPECT_EQ(MeldsBestFind(nullptr, deck.Hand({"9H", "4H", "8H", "KS"}), &piles), 10);
   // With the four in a set of fours the three has nothing to touch: it stays deadwood.
   EXPECT_EQ(MeldsBestFind(nullptr, deck.Hand({"3H", "4H", "4S", "4D", "KS"}), &piles), 13);
   // The same lay-off set and own set found by the split: 9H lays off, 8H 8S 8D meld.
   EXPECT_EQ(MeldsBestFind(nullptr, deck.Hand({"9H", "8H", "8S", "8D"}), &piles), 0);
}

TEST(GinRummyMelds, BestDiscardSkipsTheTakenCardAndKeepsTheFirstOfEquals)
{
   Deck deck;
   Table<Card*> hand = deck.Hand({"5H", "6H", "7H", "KS", "KD", "2C"});
   Card* card = nullptr;
   i32 deadwood = 0;
   DiscardBestFind(nullptr, &card, &deadwood, hand, hand, -1);
   ASSERT_TRUE(card);
   EXPECT_EQ(card, deck.Get("KS")) << "two kings leave the same: the first one";
   EXPECT_EQ(deadwood, 12);
   DiscardBestFind(nullptr, &card, &deadwood, hand, hand, deck.Get("KS")->id);
   EXPECT_EQ(card, deck.Get("KD"));
   Table<Card*> none;
   DiscardBestFind(nullptr, &card, &deadwood, hand, none, -1);
   EXPECT_EQ(card, nullptr);
   EXPECT_EQ(deadwood, -1);
}

TEST(GinRummyMelds, AgreesWithAnExhaustiveSearch)
{
   Deck deck;
   std::mt19937 random(20261211u);
#ifdef __SANITIZE_ADDRESS__
   const i32 hands = 300;
#else
   const i32 hands = 3000;
#endif
   i32 compared = 0;
   for (i32 h = 0; h < hands; ++h)
   {
      std::vector<i32> ids(52);
      for (i32 i = 0; i < 52; ++i)
      {
         ids[static_cast<size_t>(i)] = i;
      }
      std::shuffle(ids.begin(), ids.end(), random);
      // Dense hands (few ranks, two suits) meet the split rules far more often than random ones.
      if (h % 2 == 0)
      {
         std::stable_partition(ids.begin(), ids.end(),
                               [](i32 id) { return id % 13 >= 2 && id % 13 <= 8 && id / 13 <= 1; });
         std::shuffle(ids.begin(), ids.begin() + 14, random);
      }
      Table<Card*> hand;
      const i32 size = 10 + h % 2;
      for (i32 i = 0; i < size; ++i)
      {
         hand.Insert(deck.cards[static_cast<size_t>(ids[static_cast<size_t>(i)])].get(), hand.count);
      }
      std::vector<std::unique_ptr<CardPile>> owned;
      std::vector<CardPile*> piles;
      Table<CardPile*> table;
      if (h % 3 != 0)
      {
         // Knocker's melds from the rest of the deck: a run and a set where the cards allow.
         for (size_t start = static_cast<size_t>(size); start + 2 < ids.size() && piles.size() < 2; ++start)
         {
            Card* a = deck.cards[static_cast<size_t>(ids[start])].get();
            Table<Card*> meld;
            if (piles.empty() && a->rank <= 11)
            {
               bool free = true;
               for (i32 r = 0; r < 3; ++r)
               {
                  Card* next = deck.cards[static_cast<size_t>(a->suit * 13 + a->rank - 1 + r)].get();
                  free = free && hand.Find(next) < 0;
                  meld.Insert(next, meld.count);
               }
               if (!free)
               {
                  continue;
               }
            }
            else if (!piles.empty())
            {
               for (i32 s = 0; s < 4 && meld.count < 3; ++s)
               {
                  Card* same = deck.cards[static_cast<size_t>(s * 13 + a->rank - 1)].get();
                  if (hand.Find(same) < 0 && piles[0]->cards.Find(same) < 0)
                  {
                     meld.Insert(same, meld.count);
                  }
               }
               if (meld.count < 3)
               {
                  continue;
               }
            }
            else
            {
               continue;
            }
            owned.push_back(PileOf(meld));
            piles.push_back(owned.back().get());
            table.Insert(owned.back().get(), table.count);
         }
      }
      bool capped = false;
      MeldCandidateList melds;
      const i32 found = MeldsBestFind(&melds, hand, piles.empty() ? nullptr : &table, &capped);
      // The chosen melds are disjoint and leave exactly the reported deadwood.
      std::vector<Card*> seen;
      for (i32 m = 0; m < melds.count; ++m)
      {
         for (i32 c = 0; c < melds[m]->cards.count; ++c)
         {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), melds[m]->cards[c]), 0);
            seen.push_back(melds[m]->cards[c]);
         }
      }
      EXPECT_EQ(DeadwoodValueGet(&melds, hand), found);
      MeldsClear(melds);
      if (capped)
      {
         continue;
      }
      compared++;
      ASSERT_EQ(found, ExhaustiveDeadwood(hand, piles)) << "hand " << h;
   }
   EXPECT_GT(compared, hands * 9 / 10);
}
} // namespace Corvale
