// Canasta without a window: the frame of an idle dealt table (its 26 meld slots stepped); seeded
// whole games of four computer seats per second, with the worst and median time of a computer step
// and of the buttons' two questions (the go-out ask and the take decision), against 10 ms.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Player.h"
#include "games/table/Canasta.h"
#include "games/table/CanastaPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// A Canasta with no layer. It times each computer turn in ms into steps, then the two button
// questions right after it into buttons. Both lists grow over every game played.
class HeadlessCanasta : public Canasta
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   void AITurnTake() override
   {
      auto start = std::chrono::steady_clock::now();
      Canasta::AITurnTake();
      steps.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      start = std::chrono::steady_clock::now();
      // DoNotOptimize keeps the two answers, so the calls are not dropped.
      benchmark::DoNotOptimize(GoOutAskCheck());
      benchmark::DoNotOptimize(DiscardPileTakeAI());
      buttons.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }
   std::vector<double> steps;
   std::vector<double> buttons;
};

// The times are sorted in place. The median is the element at size / 2: with 5 times that is index
// 2, and with 4 times it is index 2, the upper of the two middle ones.
void WorstAndMedian(benchmark::State& state, std::vector<double>& times, const char* name)
{
   // With no computer turn there is nothing to report, and no counters are set.
   if (times.empty())
   {
      return;
   }
   std::sort(times.begin(), times.end());
   state.counters[std::string(name) + "_worst_ms"] = times.back();
   state.counters[std::string(name) + "_median_ms"] = times[times.size() / 2];
}

void CanastaIdleTableFrame(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   HeadlessCanasta game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   // Every seat waits for a human: the dealt table stays as it is.
   for (i32 i = 0; i < game.players.count; ++i)
   {
      game.players[i]->human = true;
   }
   // Up to 2000 updates of 100 ms let the deal land before the idle frames are measured.
   for (i32 frame = 0; frame < 2000 && (game.actionQueue.count > 0 || game.CardsAnimatingCheck()); ++frame)
   {
      game.Update(100);
   }
   for (auto _ : state)
   {
      game.Update(16);
   }
   state.counters["slots"] = static_cast<double>(game.MeldSlotCountGet());
   GameStateManager::Deinit();
}
BENCHMARK(CanastaIdleTableFrame);

void CanastaComputerGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   HeadlessCanasta game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   CanastaResultsPopup& results = CanastaResultsPopup::instance;
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      // Every seed gives a fixed deal, so reruns play the same games.
      for (i32 seed = 1; seed <= Bench::CountGet(20, 3); ++seed)
      {
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         // Seat 0 is made a computer after GameNew, and again after each continue, so all four
         // seats play themselves.
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 1000000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            // The results popup is closed whenever it opens. If the game is still running, only a
            // hand ended, so ResultsContinue starts the next one.
            if (PopupManager::IndexGet(&results) >= 0)
            {
               PopupManager::Close(&results);
               if (game.gameResult == MINIGAME_RESULT_RUNNING)
               {
                  results.ResultsContinue();
                  game.players[0]->human = false;
               }
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         // A game that reached the million-frame cap is counted as unfinished.
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   // The results are hidden before the game state is torn down.
   game.ResultsHide();
   GameStateManager::Deinit();
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
   WorstAndMedian(state, game.steps, "step");
   WorstAndMedian(state, game.buttons, "buttons");
}
BENCHMARK(CanastaComputerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
