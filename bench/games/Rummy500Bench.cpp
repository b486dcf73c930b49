// Rummy 500 played by two computer players without a window: every computer turn timed against
// 10 ms (worst and median, as ratios), and seeded games to 500 per second.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "core/JSONValue.h"
#include "games/table/Rummy500.h"
#include "games/table/Rummy500ResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// Each decision time is divided by this: a 15 ms worst decision reports worst_over_10ms as 1.5.
constexpr double RUMMY500_DECISION_TARGET_MS = 10.0;

class TimedRummy500 : public Rummy500
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   // Times the base turn on a steady clock and appends its milliseconds; one game object serves
   // all seeds, so the list holds every game's decisions.
   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      Rummy500::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   std::vector<double> decisions;
};

void Rummy500ComputerGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   TimedRummy500 game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   Rummy500ResultsPopup& results = Rummy500ResultsPopup::instance;
   JSONValue* options = ProfileMinigameSettingsGet("Rummy500");
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      // Each seed mixes the options differently before GameNew: seed 5 gives Pip,
      // SubtractFromLoser and the forced meld of a drawn top discard, while seed 6 gives 5Points,
      // AddToWinner and no forced meld.
      for (i32 seed = 1; seed <= Bench::CountGet(30, 3); ++seed)
      {
         options->ItemStringSet("LowCardValue", seed % 2 ? "Pip" : "5Points");
         options->ItemStringSet("UnmeldedCardScoring", seed % 3 ? "SubtractFromLoser" : "AddToWinner");
         options->ItemBoolSet("TopDiscardMustBeMeldedIfDrawn", seed % 5 == 0);
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         // Set after GameNew for each game, so the first seat is a computer player too.
         game.players[0]->human = false;
         // Each frame gives 400 ms to the popups, then the game; a game still running after
         // 200,000 frames stops here and counts as unfinished.
         for (i32 frame = 0; frame < 200000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            // A results popup that opens while the game still runs is closed and play continued,
            // since nobody presses it; once the game has ended the loop leaves the popup alone.
            if (PopupManager::IndexGet(&results) >= 0 && game.gameResult == MINIGAME_RESULT_RUNNING)
            {
               PopupManager::Close(&results);
               results.ResultsContinue();
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   game.ResultsHide();
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   // Sorted ascending, so the last entry is the worst and the one at size/2 the median, the upper
   // middle for an even count: index 2 of 4.
   std::sort(times.begin(), times.end());
   const double worst = times.empty() ? 0.0 : times.back();
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / RUMMY500_DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / RUMMY500_DECISION_TARGET_MS;
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(Rummy500ComputerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
