// Skat played by three computer players without a window: every computer turn's decision (a bid,
// the skat, the discard, the declaration or a card) timed against 10 ms (worst and median, as
// ratios), and whole seeded games per second, the options drawn per seed as in the seeded games.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "games/tricktaking/Skat.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
constexpr double DECISION_TARGET_MS = 10.0;

// Skat without its layer; each decision of the computer players is timed.
class TimedSkat : public Skat
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      Skat::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   std::vector<double> decisions;
};

void SkatComputerGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   const char* const conditions[] = {"6Hands", "12Hands", "6Hands"};
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   TimedSkat game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= Bench::CountGet(1000, 3); ++seed)
      {
         JSONValue* options = ProfileMinigameSettingsGet("Skat");
         if (options)
         {
            options->ItemStringSet("GameOverCondition", conditions[seed % 3]);
            options->ItemStringSet("CardSorting", sortings[seed % 3]);
         }
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 300000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            if (game.subgameOver && game.actionQueue.count == 0 && !game.CardsAnimatingCheck())
            {
               game.ResultsContinue();
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   std::sort(times.begin(), times.end());
   const double worst = times.empty() ? 0.0 : times.back();
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   // Games that reached the frame cap without an end; any is a fault.
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / DECISION_TARGET_MS;
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(SkatComputerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
