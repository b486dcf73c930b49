// Rummy 500's meld finder on fixed cards: every maximal set and run among the candidates and every
// lay-off onto the table's piles, in the order the finder lists them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "games/table/Rummy500.h"
#include "tests/games/table/MeldTestCards.h"

namespace Corvale
{
namespace
{
// Builds the two-letter name by indexing the two strings with the card's rank and suit values, so
// rank 1 reads as A, rank 10 as T and suit 0 as H; for example, rank 7 of suit 2 gives "7D".
std::string CardName(const Card* card)
{
   static const std::string ranks = "XA23456789TJQK";
   static const std::string suits = "HSDC";
   return std::string(1, ranks[static_cast<size_t>(card->rank)]) + suits[static_cast<size_t>(card->suit)];
}

// "set 7H 7S 7D", "run>1 6H" for a lay-off onto the second table pile.
std::vector<std::string> Describe(const MeldCandidateList& list, const std::vector<CardPile*>& piles)
{
   // Each candidate adds one line in the list's own order, so the comparison checks the order the
   // finder produced as well as what it found.
   std::vector<std::string> out;
   for (i32 i = 0; i < list.count; ++i)
   {
      std::string text = list[i]->type == MELD_CANDIDATE_SET ? "set" : "run";
      // Only the pile that equals the candidate's layoffPile adds ">" and its index. A candidate
      // whose layoffPile is none of the given piles keeps the bare type, e.g. "set".
      for (size_t p = 0; p < piles.size(); ++p)
      {
         text += list[i]->layoffPile == piles[p] ? ">" + std::to_string(p) : "";
      }
      // The cards follow in the candidate's order, not in rank order; the lay-off case expects "3H
      // 2H 7H", going down from the pile before going up.
      for (i32 c = 0; c < list[i]->cards.count; ++c)
      {
         text += " " + CardName(list[i]->cards[c]);
      }
      out.push_back(text);
   }
   return out;
}

// Each case deals the named candidates from the test deck and builds one table pile per listed
// pile, in order. It then runs the finder and compares the descriptions; an empty expectation
// means the finder must list nothing.
TEST(Rummy500Melds, FindsSetsRunsAndLayoffs)
{
   TestSupport::MeldTestDeck deck;
   // clang-format off
   const struct
   {
      const char* why;
      std::vector<std::string> cards;
      std::vector<std::vector<std::string>> piles;
      std::vector<std::string> found;
   } cases[] = {
       {"four of a rank are one set", {"7C", "2C", "7H", "7D", "7S"}, {}, {"set 7H 7S 7D 7C"}},
       {"a run of four", {"QH", "3C", "9H", "JH", "TH"}, {}, {"run 9H TH JH QH"}},
       {"A-2-3 from the low scan", {"3H", "AH", "2H", "KS"}, {}, {"run AH 2H 3H"}},
       {"Q-K-A from the high scan", {"AH", "KH", "QH", "2S"}, {}, {"run QH KH AH"}},
       {"a whole suit both ways", {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD", "KD"}, {},
        {"run 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD AD", "run AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD"}},
       {"a shared card is in both, sets first", {"5S", "7H", "6S", "7D", "7S"}, {},
        {"set 7H 7S 7D", "run 5S 6S 7S"}},
       {"no wrap round the king", {"KC", "AC", "2C"}, {}, {}},
       {"a gap filled, then extended", {"6H", "8H", "2C"}, {{"5H", "7H"}}, {"run>0 6H 8H"}},
       {"a gap left open", {"8H", "9H"}, {{"5H", "7H"}}, {}},
       {"two cards on a one-card pile", {"6S", "7S"}, {{"5S"}}, {"run>0 6S 7S"}},
       {"one card on a one-card pile", {"6S", "2D"}, {{"5S"}}, {}},
       {"the fourth king", {"KC", "2D"}, {{"KH", "KS", "KD"}}, {"set>0 KC"}},
       {"an ace below 2-3-4", {"AD", "9C"}, {{"2D", "3D", "4D"}}, {"run>0 AD"}},
       {"an ace above the king", {"AS"}, {{"JS", "QS", "KS"}}, {"run>0 AS"}},
       {"both ends of a run, down then up", {"3H", "7H", "2H"}, {{"4H", "5H", "6H"}}, {"run>0 3H 2H 7H"}},
       {"each pile for itself", {"8C", "5D"}, {{"5H", "5S", "5C"}, {"9C", "TC", "JC"}},
        {"set>0 5D", "run>1 8C"}},
   };
   // clang-format on
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      Table<Card*> cards = deck.Hand(c.cards);
      std::vector<std::unique_ptr<CardPile>> owned;
      std::vector<CardPile*> piles;
      Table<CardPile*> table;
      for (const auto& names : c.piles)
      {
         // The piles are owned here while the table holds raw pointers. A pile's place in piles is
         // the index that Describe prints after ">".
         owned.push_back(TestSupport::MeldTestPileOf(deck.Hand(names)));
         piles.push_back(owned.back().get());
         // Inserting at count appends, so the table order matches the order of piles.
         table.Insert(owned.back().get(), table.count);
      }
      MeldCandidateList found;
      Rummy500::MeldsFind(found, cards, &table);
      EXPECT_EQ(Describe(found, piles), c.found);
      // The list must come back empty, so each case starts the next one from nothing.
      MeldsClear(found);
      EXPECT_EQ(found.count, 0);
      for (auto& pile : owned)
      {
         // Each pile's cards are cleared before owned frees the pile at the end of the iteration.
         pile->cards.Clear();
      }
   }
}
} // namespace
} // namespace Corvale
