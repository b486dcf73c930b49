// Cribbage without a window: every computer decision of 1,000 seeded matches of two computer
// players (difficulty, muggins and the seven-game match drawn per seed) timed against 10 ms (worst
// and median, as ratios), and matches per second. The show's OK is pressed and each claim accepted.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "games/table/Cribbage.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
constexpr double DECISION_TARGET_MS = 10.0;

class TimedCribbage : public Cribbage
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   void AITurnTake() override
   {
      // Only the phases where the computer decides: it waits through the show.
      if (state != CribbageStateDiscard && state != CribbageStatePlay)
      {
         Cribbage::AITurnTake();
         return;
      }
      const auto start = std::chrono::steady_clock::now();
      Cribbage::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   std::vector<double> decisions;
};

void CribbageComputerMatches(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   TimedCribbage game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   JSONValue* options = ProfileMinigameSettingsGet("Cribbage");
   const char* difficulties[] = {"Easy", "Medium", "Hard"};
   i64 matches = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= Bench::CountGet(1000, 3); ++seed)
      {
         if (options)
         {
            options->ItemStringSet("Difficulty", difficulties[seed % 3]);
            options->ItemBoolSet("Muggins", seed % 2 == 0);
            options->ItemBoolSet("SevenGameMatch", seed % 5 == 0);
         }
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 60000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            if (game.actionQueue.count == 0)
            {
               game.MugginsOkPress();
               if (game.showStep != CRIBBAGE_SHOW_NONE)
               {
                  game.HandScorePopupAdvance(false);
               }
            }
            PopupManager::Update(400);
            game.Update(400);
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         matches++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   std::sort(times.begin(), times.end());
   const double worst = times.empty() ? 0.0 : times.back();
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   // Matches that reached the frame cap without an end; any is a fault.
   state.counters["matches_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / DECISION_TARGET_MS;
   state.counters["matches_per_second"] = seconds > 0.0 ? static_cast<double>(matches) / seconds : 0.0;
}
BENCHMARK(CribbageComputerMatches)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
