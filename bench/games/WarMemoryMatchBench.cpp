// War played by two computer players and Memory Match by a random chooser, without a window:
// War's every computer decision timed against 10 ms (worst and median, as ratios), and whole
// seeded games per second of each, over the options the soaks cycle through.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "games/table/MemoryMatch.h"
#include "games/table/War.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// Decision times are divided by this, so a ratio above 1 is a decision that took longer than 10
// ms.
constexpr double DECISION_TARGET_MS = 10.0;
// Each simulated frame passes 400 ms, so FRAME_CAP allows 8,000 simulated seconds of a Memory
// Match game.
constexpr i32 FRAME_MS = 400;
constexpr i32 FRAME_CAP = 20000;
// War's longest games that end take some 25,000 frames of its delays (about 1,800 rounds).
constexpr i32 WAR_FRAME_CAP = 40000;

// War without its layer; each decision of the computer players is timed.
class TimedWar : public War
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   void AITurnTake() override
   {
      const auto start = std::chrono::steady_clock::now();
      War::AITurnTake();
      decisions.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
   }

   std::vector<double> decisions;
};

// Memory Match with no layer name and no timing; its choices come from the random chooser in
// MemoryMatchRandomGames.
class HeadlessMemoryMatch : public MemoryMatch
{
 public:
   const char* LayerNameGet() override { return nullptr; }
};

// One frame: popups first, then the game, each given FRAME_MS, the same order as the other game
// loops.
void Frame(CardGame& game)
{
   PopupManager::Update(FRAME_MS);
   game.Update(FRAME_MS);
}

void WarComputerGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   // Indexed by seed % 4 while WarPeace follows (seed / 4) % 2: seed 1 plays 3Wars without
   // WarPeace, seed 4 AllCards with it, seed 9 3Wars without.
   const char* const conditions[] = {"AllCards", "3Wars", "6Wars", "9Wars"};
   TimedWar game;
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
         JSONValue* options = ProfileMinigameSettingsGet("War");
         options->ItemStringSet("GameEndCondition", conditions[seed % 4]);
         options->ItemBoolSet("WarPeace", (seed / 4) % 2 == 1);
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         // Set after GameNew for each game, so the first seat is a computer player too.
         game.players[0]->human = false;
         // Stops at the game's end or after WAR_FRAME_CAP frames, 16,000 simulated seconds at 400
         // ms each.
         for (i32 frame = 0; frame < WAR_FRAME_CAP && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            Frame(game);
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         // A game whose piles can only come round again ends drawn, so none should be left.
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   std::vector<double>& times = game.decisions;
   std::sort(times.begin(), times.end());
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["decisions"] = static_cast<double>(times.size());
   // With no decisions both ratios are 0 rather than reading an empty vector; otherwise the last
   // sorted entry is the worst and index size/2 the median.
   state.counters["worst_over_10ms"] = times.empty() ? 0.0 : times.back() / DECISION_TARGET_MS;
   state.counters["median_over_10ms"] = times.empty() ? 0.0 : times[times.size() / 2] / DECISION_TARGET_MS;
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(WarComputerGames)->Iterations(1)->Unit(benchmark::kSecond);

// Random turns over the face-down grid cards, as a player who remembers nothing.
void MemoryMatchRandomGames(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   // GridSize follows seed % 3 and DeckDifficulty (seed / 3) % 4: seed 7 plays 6|4 at Hard.
   const char* const sizes[] = {"4|4", "6|4", "6|6"};
   const char* const difficulties[] = {"Easy", "Medium", "Hard", "VeryHard"};
   HeadlessMemoryMatch game;
   if (!GamesBench::GameEnter(state, &game))
   {
      return;
   }
   i64 games = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   // Reused across frames and games; cleared before each gathering so only the present face-down
   // cards are in it.
   std::vector<Card*> down;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= Bench::CountGet(1000, 3); ++seed)
      {
         JSONValue* options = ProfileMinigameSettingsGet("MemoryMatch");
         options->ItemStringSet("GridSize", sizes[seed % 3]);
         options->ItemStringSet("DeckDifficulty", difficulties[(seed / 3) % 4]);
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         // The chooser's state starts from the seed, so each seed draws the same random numbers on
         // every run.
         u32 random = static_cast<u32>(seed);
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         for (i32 frame = 0; frame < FRAME_CAP && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            Frame(game);
            // A choice is made only when the table is idle: nothing queued, no card in motion and
            // no refresh pending, so picks are queued one at a time.
            if (game.actionQueue.count > 0 || game.CardsAnimatingCheck() || game.refreshPending)
            {
               continue;
            }
            down.clear();
            // Every cell is checked; an empty cell or a face-up top card is skipped, so only
            // face-down top cards can be picked.
            for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
            {
               Card* card = game.CellGet(i) ? game.CellGet(i)->CardTopGet() : nullptr;
               if (card && !card->faceUp)
               {
                  down.push_back(card);
               }
            }
            // With nothing face down no pick is made, and the frame loop goes on until the game
            // ends or reaches FRAME_CAP.
            if (!down.empty())
            {
               // A linear congruential step; the low eight bits are dropped before the modulo.
               // Seed 1: 1103515245 + 12345 = 1103527590, shifted right 8 gives 4310654, and with
               // 16 face-down cards 4310654 % 16 = 14 picks down[14].
               random = random * 1103515245u + 12345u;
               game.CardChooseCommandQueue(down[(random >> 8) % down.size()], 0);
            }
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         games++;
         unfinished += game.gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   // Memory Match reports no decision times, only games left running at the cap and games per
   // second.
   state.counters["games_unfinished"] = static_cast<double>(unfinished);
   state.counters["games_per_second"] = seconds > 0.0 ? static_cast<double>(games) / seconds : 0.0;
}
BENCHMARK(MemoryMatchRandomGames)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
