// Pinochle played by four computer players without a window: each computer decision (bid, trump,
// melds, card) timed against 10 ms (worst and median per kind, as ratios), and whole seeded games
// per second. The meld display's Done and the results' OK are pressed as the human would.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// A phase's worst or median time divided by this gives its ratio, so 0.5 means 5 ms.
constexpr double DECISION_TARGET_MS = 10.0;

// Pinochle without its layer; each decision that posts something is timed under its phase.
class TimedPinochle : public Pinochle4Players
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   // The phase is read before the call because the call may move the game to another state. A call
   // counts as a decision only when it changes the action queue's length and its phase lies from 0
   // to PINOCHLE_STATE_TRICKS. Calls that post nothing are timed but dropped.
   void AITurnTake() override
   {
      const i32 phase = state;
      const i32 queued = actionQueue.count;
      const auto start = std::chrono::steady_clock::now();
      Pinochle4Players::AITurnTake();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (actionQueue.count != queued && phase >= 0 && phase <= PINOCHLE_STATE_TRICKS)
      {
         decisions[phase].push_back(ms);
      }
   }

   // One list per phase index, 0 to PINOCHLE_STATE_TRICKS inclusive, filled by AITurnTake.
   std::vector<double> decisions[PINOCHLE_STATE_TRICKS + 1];
};

void PinochleComputerGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   TimedPinochle game;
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
         // With no settings object the sorting is not set, and the game still runs.
         JSONValue* options = ProfileMinigameSettingsGet("Pinochle4Players");
         if (options)
         {
            options->ItemStringSet("CardSorting", sortings[seed % 3]);
         }
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         // Set after each GameNew, so that all four seats are computer players.
         game.players[0]->human = false;
         for (i32 frame = 0; frame < 400000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            // Idle means nothing is queued and no card is animating. The results take precedence
            // over the meld display when both could apply.
            const bool idle = game.actionQueue.count == 0 && !game.CardsAnimatingCheck();
            if (game.subgameOver && idle)
            {
               game.ResultsContinue();
            }
            else if (game.state == PINOCHLE_STATE_MELDS_SHOWN && idle)
            {
               // Posting continue here takes the place of pressing the meld display's Done.
               game.CommandContinuePost(0);
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   // Maps each phase index to its counter prefix. Index 3 has an empty name, so any timings for
   // that phase are kept but never reported.
   static const char* const kinds[PINOCHLE_STATE_TRICKS + 1] = {"bid", "trump", "melds", "", "card"};
   for (i32 phase = 0; phase <= PINOCHLE_STATE_TRICKS; ++phase)
   {
      std::vector<double>& times = game.decisions[phase];
      if (kinds[phase][0] == '\0')
      {
         continue;
      }
      std::sort(times.begin(), times.end());
      const std::string kind = kinds[phase];
      // Counters are named after the phase, for example "bid_decisions" and
      // "card_worst_over_10ms".
      state.counters[kind + "_decisions"] = static_cast<double>(times.size());
      // Card times sorted as 2, 4 and 9 ms give a worst ratio of 0.9 and a median of index 1,
      // which is 4 ms, or 0.4.
      state.counters[kind + "_worst_over_10ms"] = times.empty() ? 0.0 : times.back() / DECISION_TARGET_MS;
      state.counters[kind + "_median_over_10ms"] =
          times.empty() ? 0.0 : times[times.size() / 2] / DECISION_TARGET_MS;
   }
   // Games that reached the frame cap without an end; any is a fault.
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   // Counts every seeded game, finished or not, over the summed seconds of GameNew and the frame
   // loop. Zero seconds reports 0.
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(PinochleComputerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
