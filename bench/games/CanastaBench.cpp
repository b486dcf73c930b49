// Canasta without a window: the frame of an idle dealt table (its 26 meld slots stepped), and
// seeded hands of four computer seats per second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/games/GamesBenchEngine.h"
#include "cardgame/Player.h"
#include "games/table/Canasta.h"
#include "games/table/CanastaPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
class HeadlessCanasta : public Canasta
{
 public:
   const char* LayerNameGet() override { return nullptr; }
};

void CanastaIdleTableFrame(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   HeadlessCanasta game;
   GameStateManager::Init(&game);
   // Every seat waits for a human: the dealt table stays as it is.
   for (i32 i = 0; i < game.players.count; ++i)
   {
      game.players[i]->human = true;
   }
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

void CanastaComputerHands(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   HeadlessCanasta game;
   GameStateManager::Init(&game);
   CanastaResultsPopup& results = CanastaResultsPopup::instance;
   i64 hands = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= 30; ++seed)
      {
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         game.players[0]->human = false;
         bool ended = false;
         for (i32 frame = 0; frame < 100000 && !ended && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
         {
            PopupManager::Update(400);
            game.Update(400);
            ended = PopupManager::IndexGet(&results) >= 0;
         }
         if (ended)
         {
            PopupManager::Close(&results);
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         hands++;
         unfinished += ended ? 0 : 1;
      }
   }
   game.ResultsHide();
   GameStateManager::Deinit();
   state.counters["hands_unfinished"] = static_cast<double>(unfinished);
   state.counters["hands_per_second"] = seconds > 0.0 ? static_cast<double>(hands) / seconds : 0.0;
}
BENCHMARK(CanastaComputerHands)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
