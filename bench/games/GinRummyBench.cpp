// Gin Rummy's meld search without a window: the least deadwood of a crowded hand whose sets cross
// its runs, with and without lay-off piles to extend, and the best discard of eleven such cards.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "games/table/GinRummyMelds.h"

using namespace Corvale;

namespace
{
// The crowded table: eleven cards, fours to sixes of three suits, the four of clubs and the seven
// of hearts (every set crosses three runs), with the knocker's eight-to-ten of hearts and three
// sevens as lay-off piles.
class CrowdedHand
{
 public:
   CrowdedHand()
   {
      for (i32 id = 0; id < 52; ++id)
      {
         auto card = std::make_unique<Card>();
         card->id = id;
         card->suit = id / 13;
         card->rank = id % 13 + 1;
         deck.push_back(std::move(card));
      }
      for (i32 suit = 0; suit < 3; ++suit)
      {
         for (i32 rank = 4; rank <= 6; ++rank)
         {
            hand.Insert(Get(suit, rank), hand.count);
         }
      }
      hand.Insert(Get(3, 4), hand.count);
      hand.Insert(Get(0, 7), hand.count);
      for (i32 rank = 8; rank <= 10; ++rank)
      {
         run.cards.Insert(Get(0, rank), run.cards.count);
      }
      for (i32 suit = 1; suit < 4; ++suit)
      {
         set.cards.Insert(Get(suit, 7), set.cards.count);
      }
      piles.Insert(&run, piles.count);
      piles.Insert(&set, piles.count);
   }
   Card* Get(i32 suit, i32 rank) { return deck[static_cast<size_t>(suit * 13 + rank - 1)].get(); }

   std::vector<std::unique_ptr<Card>> deck;
   Table<Card*> hand;
   CardPile run, set;
   Table<CardPile*> piles;
};

void BM_GinRummyMeldsBestFindCrowded(benchmark::State& state)
{
   CrowdedHand table;
   const bool layoffs = state.range(0) != 0;
   for (auto _ : state)
   {
      MeldCandidateList melds;
      benchmark::DoNotOptimize(MeldsBestFind(&melds, table.hand, layoffs ? &table.piles : nullptr));
      MeldsClear(melds);
   }
}
BENCHMARK(BM_GinRummyMeldsBestFindCrowded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GinRummyDiscardBestFindElevenCards(benchmark::State& state)
{
   CrowdedHand table;
   for (auto _ : state)
   {
      Card* card = nullptr;
      i32 deadwood = -1;
      DiscardBestFind(nullptr, &card, &deadwood, table.hand, table.hand, -1);
      benchmark::DoNotOptimize(card);
   }
}
BENCHMARK(BM_GinRummyDiscardBestFindElevenCards)->Unit(benchmark::kMicrosecond);
} // namespace
