// Bridge without a window, the soak's way: the stand-in computers pass and play their lowest legal
// card, the human opens one club and plays its first legal card for every seat it acts for. A
// figure: hands played out per second, over seeded deals under each dummy setting.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/profile/ProfileStore.h"
#include "bench/games/GamesBenchEngine.h"
#include "cardgame/CardPile.h"
#include "cardgame/Player.h"
#include "core/JSONValue.h"
#include "games/tricktaking/Bridge.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"

using namespace Corvale;

namespace
{
// Bridge without its layer, counting the hands played out.
class CountedBridge : public Bridge
{
 public:
   const char* LayerNameGet() override { return nullptr; }

   void SubgameNew() override
   {
      handsPlayed += bidCalled >= 0 ? 1 : 0;
      Bridge::SubgameNew();
   }

   // What the human does when the seat is its to act for.
   void HumanAct()
   {
      if (bidCalled < 0)
      {
         if (currentBid < 0)
         {
            BidMake(1, SUIT_CLUBS);
         }
         else
         {
            BidPass();
         }
         return;
      }
      CardPile* hand = PlayerHandGet(PlayerActiveGet());
      for (i32 i = 0; hand && i < hand->cards.count; ++i)
      {
         if (CardLegalCheck(hand->cards[i]))
         {
            CardChooseCommandQueue(hand->cards[i], 0);
            return;
         }
      }
   }

   i64 handsPlayed = 0;
};

void BridgeSoakHands(benchmark::State& state)
{
   if (!GamesBench::EngineStart())
   {
      state.SkipWithError("no generated data");
      return;
   }
   const char* const settings[] = {"CanBeDummy", "NeverDummy", "DoubleDummy"};
   CountedBridge game;
   GameStateManager::Init(&game);
   i64 hands = 0;
   i64 unfinished = 0;
   double seconds = 0.0;
   for (auto _ : state)
   {
      for (i32 seed = 1; seed <= 1000; ++seed)
      {
         JSONValue* options = ProfileMinigameSettingsGet("Bridge");
         if (options)
         {
            options->ItemStringSet("DummySettings", settings[seed % 3]);
         }
         game.seed1 = static_cast<u32>(seed) * 7919u;
         game.seed2 = static_cast<u32>(seed) * 104729u;
         const auto start = std::chrono::steady_clock::now();
         game.GameNew();
         game.handsPlayed = 0;
         for (i32 frame = 0; frame < 100000 && game.handsPlayed == 0; ++frame)
         {
            const bool idle =
                game.actionQueue.count == 0 && !game.CardsAnimatingCheck() && !game.refreshPending;
            if (idle && game.HumanTurnCheck())
            {
               game.HumanAct();
            }
            PopupManager::Update(400);
            game.Update(400);
         }
         seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         hands += game.handsPlayed;
         unfinished += game.handsPlayed == 0 ? 1 : 0;
      }
   }
   GameStateManager::Deinit();
   // Deals that reached the frame cap without a hand played out; any is a fault.
   state.counters["hands_unfinished"] = static_cast<double>(unfinished);
   state.counters["hands_per_second"] = seconds > 0.0 ? static_cast<double>(hands) / seconds : 0.0;
}
BENCHMARK(BridgeSoakHands)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
