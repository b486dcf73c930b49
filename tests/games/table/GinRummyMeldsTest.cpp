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
#include "tests/games/table/GinRummyMeldOracle.h"
#include "tests/games/table/MeldTestCards.h"

namespace Corvale
{
namespace
{
using Deck = TestSupport::MeldTestDeck;

std::unique_ptr<CardPile> PileOf(const Table<Card*>& cards)
{
   return TestSupport::MeldTestPileOf(cards);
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

TEST(GinRummyMelds, ThreeRunsTakingLayoffsAtBothEndsLeaveNoDeadwood)
{
   // The knocker's three runs offer lay-offs below and above: every card of the defender's hand
   // finds a place (the run of hearts, the eights, two diamonds under the jack, the queen of spades).
   Deck deck;
   auto hearts = PileOf(deck.Hand({"JH", "QH", "KH"}));
   auto spades = PileOf(deck.Hand({"9S", "TS", "JS"}));
   auto diamonds = PileOf(deck.Hand({"JD", "QD", "KD"}));
   Table<CardPile*> piles;
   piles.Insert(hearts.get(), 0);
   piles.Insert(spades.get(), 1);
   piles.Insert(diamonds.get(), 2);
   Table<Card*> hand = deck.Hand({"7H", "8H", "9H", "8S", "8C", "8D", "9D", "TD", "TH", "QS"});
   MeldCandidateList melds;
   EXPECT_EQ(MeldsBestFind(&melds, hand, &piles), 0);
   i32 held = 0;
   i32 laidOff = 0;
   for (i32 m = 0; m < melds.count; ++m)
   {
      held += melds[m]->cards.count;
      for (i32 c = 0; melds[m]->layoffPile && c < melds[m]->cards.count; ++c)
      {
         laidOff += MeldCardValueGet(melds[m]->cards[c]);
      }
      if (melds[m]->layoffPile == spades.get())
      {
         EXPECT_EQ(melds[m]->cards.count, 1);
         EXPECT_EQ(melds[m]->cards[0], deck.Get("QS")) << "the eight of spades stays in the set";
      }
   }
   EXPECT_EQ(held, 10) << "every card in a meld or laid off";
   EXPECT_GE(laidOff, 9 + 10 + 10) << "at least the two diamonds and the queen of spades laid off";
   MeldsClear(melds);
   EXPECT_EQ(TestSupport::ExhaustiveDeadwood(hand, {hearts.get(), spades.get(), diamonds.get()}), 0);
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
#ifdef CORVALE_SANITIZE
   const i32 hands = 300;
#else
   const i32 hands = 3000;
#endif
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
      MeldCandidateList melds;
      const i32 found = MeldsBestFind(&melds, hand, piles.empty() ? nullptr : &table);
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
      ASSERT_EQ(found, TestSupport::ExhaustiveDeadwood(hand, piles)) << "hand " << h;
   }
}

TEST(GinRummyMelds, AgreesWithAnExhaustiveSearchBesideThreeRuns)
{
   // The defender's cards from four neighbouring ranks of every suit, where his sets cross his
   // runs, and the knocker's three runs (now and then two and a set) ending just below or starting
   // just above them, so that lay-offs reach in from both sides: the candidates sharing cards grow
   // many.
   Deck deck;
   std::mt19937 random(20260419u);
#ifdef CORVALE_SANITIZE
   const i32 hands = 300;
#else
   const i32 hands = 3000;
#endif
   i32 withoutDeadwood = 0;
   for (i32 h = 0; h < hands; ++h)
   {
      const i32 low = 2 + static_cast<i32>(random() % 9);
      std::vector<bool> used(52, false);
      std::vector<std::unique_ptr<CardPile>> owned;
      std::vector<CardPile*> piles;
      Table<CardPile*> table;
      for (i32 tries = 0; piles.size() < 3 && tries < 100; ++tries)
      {
         const i32 suit = static_cast<i32>(random() % 4);
         const i32 length = 3 + static_cast<i32>(random() % 2);
         const bool set = h % 4 == 0 && piles.size() == 2;
         const bool below = random() % 2 == 0;
         const i32 first = set ? (below ? low - 1 : low + 4) : below ? low - length : low + 4;
         if (first < 1 || first + (set ? 0 : length - 1) > 13)
         {
            continue;
         }
         Table<Card*> meld;
         for (i32 i = 0; i < (set ? 3 : length); ++i)
         {
            const i32 id = set ? ((suit + i) % 4) * 13 + first - 1 : suit * 13 + first - 1 + i;
            if (!used[static_cast<size_t>(id)])
            {
               meld.Insert(deck.cards[static_cast<size_t>(id)].get(), meld.count);
            }
         }
         if (meld.count < (set ? 3 : length))
         {
            continue;
         }
         for (i32 i = 0; i < meld.count; ++i)
         {
            used[static_cast<size_t>(meld[i]->id)] = true;
         }
         owned.push_back(PileOf(meld));
         piles.push_back(owned.back().get());
         table.Insert(owned.back().get(), table.count);
      }
      std::vector<i32> window, rest;
      for (i32 id = 0; id < 52; ++id)
      {
         if (!used[static_cast<size_t>(id)])
         {
            (id % 13 + 1 >= low && id % 13 + 1 <= low + 3 ? window : rest).push_back(id);
         }
      }
      std::shuffle(window.begin(), window.end(), random);
      std::shuffle(rest.begin(), rest.end(), random);
      window.insert(window.end(), rest.begin(), rest.end());
      Table<Card*> hand;
      for (i32 i = 0; i < 10 + h % 2; ++i)
      {
         hand.Insert(deck.cards[static_cast<size_t>(window[static_cast<size_t>(i)])].get(), hand.count);
      }
      MeldCandidateList melds;
      const i32 found = MeldsBestFind(&melds, hand, &table);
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
      withoutDeadwood += found == 0 ? 1 : 0;
      ASSERT_EQ(found, TestSupport::ExhaustiveDeadwood(hand, piles)) << "hand " << h;
   }
   EXPECT_GT(withoutDeadwood, 0);
}
} // namespace Corvale
