// Gin Rummy without a window: the computer's turns and matches per level, and the meld search: the least
// deadwood of a crowded hand whose sets cross its runs, with and without lay-off piles to extend, of a
// hand laying off at both ends of three runs, and the best discard of eleven such cards.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "core/JSONValue.h"
#include "games/table/GinRummy.h"
#include "games/table/GinRummyMelds.h"
#include "games/table/GinRummyResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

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

// A defender's ten cards against the knocker's three runs, each open to lay-offs at both ends:
// the lay-offs cross the hand's own run and set, and every card finds a place.
void BM_GinRummyMeldsBestFindThreeRunsLayoffs(benchmark::State& state)
{
   CrowdedHand table;
   CardPile hearts, spades, diamonds;
   for (i32 rank = 11; rank <= 13; ++rank)
   {
      hearts.cards.Insert(table.Get(0, rank), hearts.cards.count);
      diamonds.cards.Insert(table.Get(2, rank), diamonds.cards.count);
      spades.cards.Insert(table.Get(1, rank - 2), spades.cards.count);
   }
   Table<CardPile*> piles;
   piles.Insert(&hearts, piles.count);
   piles.Insert(&spades, piles.count);
   piles.Insert(&diamonds, piles.count);
   const i32 hand[][2] = {{0, 7}, {0, 8}, {0, 9}, {1, 8}, {3, 8}, {2, 8}, {2, 9}, {2, 10}, {0, 10}, {1, 12}};
   Table<Card*> cards;
   for (const auto& card : hand)
   {
      cards.Insert(table.Get(card[0], card[1]), cards.count);
   }
   for (auto _ : state)
   {
      MeldCandidateList melds;
      benchmark::DoNotOptimize(MeldsBestFind(&melds, cards, &piles));
      MeldsClear(melds);
   }
}
BENCHMARK(BM_GinRummyMeldsBestFindThreeRunsLayoffs)->Unit(benchmark::kMicrosecond);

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

// Gin Rummy played by two computer players without a window, at one level for both: every
// computer turn timed against 10 ms (worst and median, as ratios), and seeded matches per second.
namespace
{
constexpr double GIN_DECISION_TARGET_MS = 10.0;

class TimedGinRummy : public GinRummy
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      GinRummy::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   std::vector<double> decisions;
};

void GinRummyComputerMatches(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   const char* const difficulties[] = {"Easy", "Medium", "Hard"};
   TimedGinRummy game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   GinRummyResultsPopup& results = GinRummyResultsPopup::instance;
   JSONValue* options = ProfileMinigameSettingsGet("GinRummy");
   options->ItemStringSet("Difficulty", difficulties[state.range(0)]);
   options->ItemStringSet("MatchOverCondition", "1Game");
   i64 matches = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= Bench::CountGet(30, 3); ++seed)
      {
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 200000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            if (PopupManager::IndexGet(&results) >= 0 && game.gameResult == MINIGAME_RESULT_RUNNING)
            {
               results.TitleRefresh();
               PopupManager::Close(&results);
               results.ResultsContinue();
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         matches++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   game.ResultsHide();
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   std::sort(times.begin(), times.end());
   const double worst = times.empty() ? 0.0 : times.back();
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   state.counters["matches_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / GIN_DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / GIN_DECISION_TARGET_MS;
   state.counters["matches_per_second"] = seconds > 0.0 ? static_cast<double>(matches) / seconds : 0.0;
}
BENCHMARK(GinRummyComputerMatches)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
