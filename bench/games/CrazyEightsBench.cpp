// Crazy Eights played by four computer players without a window, options drawn per seed: every
// computer decision timed against 10 ms (worst and median, as ratios), and whole games per second.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"
#include "bench/games/GamesBenchEngine.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/games/ComputerGamesBench.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "games/table/CrazyEights.h"
#include "games/table/CrazyEightsPopups.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// Decision times are divided by this target, so a ratio above 1 means a decision took longer than
// 10 ms: a 15 ms worst decision reports 1.5.
constexpr double DECISION_TARGET_MS = 10.0;

// Crazy Eights without its layer; each decision of the computer players is timed.
class TimedCrazyEights : public CrazyEights
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   // Times the whole base call on the steady clock and appends its milliseconds, so each call adds
   // exactly one entry to decisions.
   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      CrazyEights::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   // Milliseconds per call, gathered across every seed and sorted only once the run is over.
   std::vector<double> decisions;
};

void CrazyEightsComputerGames(benchmark::State& state)
{
   if (!ComputerGamesEngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   // Indexed by (seed / 2) % 5, so the condition changes every second seed. "1Hand" fills three of
   // the five slots: seeds 1 to 5 give indexes 0, 1, 1, 2, 2, which is 1Hand three times, then
   // 100Points twice.
   const char* const conditions[] = {"1Hand", "1Hand", "100Points", "1Hand", "200Points"};
   // One game object serves every seed, so its decisions vector collects the timings of all games.
   TimedCrazyEights game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      // Each option reads the seed through a different divisor, so the seeds give mixed
      // combinations. Seed 15 is odd, so VeryCrazyEights; 7 % 5 = 2 gives 100Points; 5 % 3 = 2
      // turns reshuffling on; 3 % 2 = 1 sets OnlyDrawIfNecessary; 2 % 2 = 0 leaves DrawOneOnly
      // off.
      for (i32 seed = 1; seed <= Bench::CountGet(1000, 3); ++seed)
      {
         JSONValue* options = ProfileMinigameSettingsGet("CrazyEights");
         options->ItemStringSet("Variation", seed % 2 ? "VeryCrazyEights" : "CrazyEights");
         options->ItemStringSet("GameOverCondition", conditions[(seed / 2) % 5]);
         options->ItemBoolSet("ReshuffleDiscards", (seed / 3) % 3 != 0);
         options->ItemBoolSet("OnlyDrawIfNecessary", (seed / 5) % 2 == 1);
         options->ItemBoolSet("DrawOneOnly", (seed / 7) % 2 == 1);
         // Both seeds come from the seed number, so the same seed deals the same game on every
         // run.
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         // Set after GameNew on every game, so that seat 0 plays as a computer player like the
         // other three.
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 20000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            // The results are continued only once the hand is over, nothing is queued and no card
            // is moving, as a player pressing continue would.
            if (game.subgameOver && game.actionQueue.count == 0 && !game.CardsAnimatingCheck())
            {
               CrazyEightsResultsPopup::ResultsContinue(nullptr, nullptr, &game);
            }
         }
         // Only GameNew and the frame loop are timed; the option writes are left out of games per
         // second.
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   // Sorting ascending puts the worst time last and the median at index size / 2. With four
   // timings that index is 2, the third smallest. An empty list reports 0 for both.
   std::sort(times.begin(), times.end());
   const double worst = times.empty() ? 0.0 : times.back();
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   // Games still running at the frame cap: none since eights going round alone block the hand.
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / DECISION_TARGET_MS;
   // Zero elapsed seconds reports 0 rather than dividing by it.
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(CrazyEightsComputerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
