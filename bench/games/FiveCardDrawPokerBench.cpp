// Five Card Draw without a window: the human seat checks or calls through its popups and stands
// pat, three computer players decide; every computer decision timed against 10 ms (worst and
// median, as ratios), and whole games per second.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"
#include "bench/games/GamesBenchEngine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/games/ComputerGamesBench.h"
#include "cardgame/Player.h"
#include "cardgame/TablePokerGamePopups.h"
#include "core/JSONValue.h"
#include "games/table/FiveCardDrawPoker.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// Decision milliseconds are divided by this, so 1.0 means exactly 10 ms and 0.3 means 3 ms.
constexpr double DECISION_TARGET_MS = 10.0;

// Five Card Draw without its layer; each decision of the computer players is timed.
class TimedFiveCardDrawPoker : public FiveCardDrawPoker
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   // Only calls to this method are timed. The human seat's answers come from HumanAnswer and are
   // never recorded here.
   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      FiveCardDrawPoker::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   // Milliseconds per computer turn, gathered over all seeds on the one reused game.
   std::vector<double> decisions;
};

// The human's answer to whatever asks him.
void HumanAnswer(TimedFiveCardDrawPoker& game)
{
   // At most one answer is given per call, tried in order: ante, then bet, then standing pat in
   // the draw, then continuing after a hand. A popup counts only while it is in the popup
   // manager's list and not already closing.
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerGameBetPopup& bet = TablePokerGameBetPopup::instance;
   if (PopupManager::IndexGet(&ante) >= 0 && !ante.ClosingCheck())
   {
      TablePokerGameAntePopup::OnAnteClick(nullptr, &ante);
   }
   else if (PopupManager::IndexGet(&bet) >= 0 && !bet.ClosingCheck())
   {
      // A check is taken whenever it is offered; otherwise the bet is called, so the human never
      // raises or folds.
      if (bet.checkShown)
      {
         TablePokerGameBetPopup::OnCheckClick(nullptr, &bet);
      }
      else
      {
         TablePokerGameBetPopup::OnCallClick(nullptr, &bet);
      }
   }
   else if (game.HumanMayActCheck() && game.DrawTurnCheck())
   {
      game.CommandCodePost(COMMAND_STAND_PAT, 0);
   }
   else if (game.subgameOver && game.gameResult == MINIGAME_RESULT_RUNNING && game.actionQueue.count == 0)
   {
      game.CommandContinuePost(0);
   }
}

void FiveCardDrawPokerGames(benchmark::State& state)
{
   if (!ComputerGamesEngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   // Indexed by seed % 3: seed 1 gives 25Hands, seed 2 gives 50Hands and seed 3 gives WinItAll.
   const char* const conditions[] = {"WinItAll", "25Hands", "50Hands"};
   TimedFiveCardDrawPoker game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= Bench::CountGet(200, 3); ++seed)
      {
         ProfileMinigameSettingsGet("FiveCardDrawPoker")
             ->ItemStringSet("GameOverCondition", conditions[seed % 3]);
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         // Seat 0 is left human here, unlike the all-computer games, and is driven by HumanAnswer.
         game.GameNew();
         // The frame cap bounds a match that never ends. Matches still running at the cap are
         // counted in games_unfinished.
         for (i32 frame = 0; frame < 100000 && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            // The human's answer is made before the popups and the game update in each frame.
            HumanAnswer(game);
            PopupManager::Update(400);
            game.Update(400);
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
   // Sorted ascending, so the last entry is the worst and index size / 2 is the median. Both are 0
   // when there are no timings.
   const double median = times.empty() ? 0.0 : times[times.size() / 2];
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   state.counters["worst_over_10ms"] = worst / DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = median / DECISION_TARGET_MS;
   // Zero elapsed seconds reports 0 instead of dividing.
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(FiveCardDrawPokerGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
