// A card game's whole frame under a real GL context (Xvfb and Mesa) at 960 x 720 with the
// generated card art: 104 cards dealt in ten columns, once at rest and once with ten cards
// flying, in CPU milliseconds per frame against the 4 ms target; and the card game's own update
// at rest as a share of the frame.
#include <benchmark/benchmark.h>

#include "bench/BenchShort.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/cardgame/CardTableBench.h"
#include "cardgame/CardGame.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"

using namespace Corvale;
using namespace Corvale::CardTableBench;

namespace
{
// A one-player game on the FrameBenchGame layer and script, in which a card can be picked up only
// when it is face up. Each pile and each card takes as its id the last index of its list (count -
// 1), read after the base class has made it.
class FrameBenchGame : public CardGame
{
 public:
   i32 GameNumberGet() override { return 996; }
   const char* GameNameGet() override { return "FrameBenchGame"; }
   const char* LayerNameGet() override { return "FrameBenchGame"; }
   i32 PlayersCountGet() override { return 1; }
   i32 PlayersMinimumGet() override { return 1; }
   i32 PlayersMaximumGet() override { return 1; }
   bool CardPickUpCheck(Card* card) override { return card->faceUp; }
   CardPile* CardPileCreate(const JSONValue* specification) override
   {
      CardPile* pile = CardGame::CardPileCreate(specification);
      if (pile)
      {
         // The id is read after the base call. In the script the stock comes first and the ten
         // columns follow, which is why the benchmark reads cardPiles[0] as the stock and
         // cardPiles[1] to cardPiles[10] as the columns.
         pile->id = cardPiles.count - 1;
      }
      return pile;
   }
   Card* CardCreate(i32 rank, i32 suit) override
   {
      Card* card = CardGame::CardCreate(rank, suit);
      if (card)
      {
         card->id = cards.count - 1;
      }
      return card;
   }
};

// The resource tree: the generated fonts and sprites, a layer with the four card containers, the
// game's constants with a stock and ten columns.
std::string TreeMake()
{
   // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array rather than a
   // string literal.
   char pattern[] = "/tmp/corvale-bench-cardgame-XXXXXX";
   const std::string folder = mkdtemp(pattern);
   const std::string data = CORVALE_BENCH_DATA;
   std::filesystem::create_directories(folder + "/Graphics/GUI/FrameBenchGame");
   std::filesystem::create_directories(folder + "/Graphics/GUI/MinigameBackground");
   std::filesystem::create_directories(folder + "/Scripts/Minigames");
   // Fonts and sprites are linked from the built data, not copied. Every GUI and script file this
   // game reads is written fresh below.
   std::filesystem::create_directory_symlink(data + "/Graphics/Fonts", folder + "/Graphics/Fonts");
   std::filesystem::create_directory_symlink(data + "/Graphics/Sprites", folder + "/Graphics/Sprites");
   std::ofstream(folder + "/Graphics/GUI/FrameBenchGame/Widgets.json")
       << R"({"Children": [{"Type": "Container", "Name": "CardPileContainer"},
          {"Type": "Container", "Name": "CardContainerBottom"}, {"Type": "Container", "Name": "CardContainerTop"},
          {"Type": "Container", "Name": "HelpLabelContainer"}]})";
   std::ofstream(folder + "/Graphics/GUI/FrameBenchGame/Sprites.json") << "{}";
   std::ofstream(folder + "/Graphics/GUI/MinigameBackground/Widgets.json") << R"({"Children": []})";
   std::ofstream(folder + "/Graphics/GUI/MinigameBackground/Sprites.json") << "{}";
   // Positions are "x|y" strings. The stock sits at 60|660 and column i sits at x = 60 + i * 92:
   // column 0 at 60, column 9 at 888, inside the 960-wide window. Each card lies 24 below the one
   // under it.
   std::string piles = R"({"Type": "Draw", "Position": "60|660", "Animation": "EmptyStock"})";
   for (i32 i = 0; i < 10; ++i)
   {
      piles += R"(, {"Type": "Tableau", "Position": ")" + std::to_string(60 + i * 92) +
               R"(|80", "CardPositionOffset": "0|24", "Animation": "Empty"})";
   }
   std::ofstream(folder + "/Scripts/Minigames/FrameBenchGame.json") << R"({"CardPiles": [)" + piles + "]}";
   return folder;
}

// One run's table. Start must succeed before Frame is called, and Stop tears down both the screen
// and the folder. ready is set only once Start has reached its end.
struct Table104
{
   std::string folder;
   FrameBenchGame game;
   bool ready = false;

   bool Start()
   {
      folder = TreeMake();
      // ScreenStart loads Graphics/GraphicsConsts from this folder, and without this link it
      // returns false.
      std::filesystem::create_symlink(std::string(CORVALE_BENCH_DATA) + "/Graphics/GraphicsConsts.json",
                                      folder + "/Graphics/GraphicsConsts.json");
      // The trailing slash is needed because resource paths are appended directly to the base
      // folder.
      if (!ScreenStart(folder + "/"))
      {
         return false;
      }
      // Frame updates GameStateManager::current, so the game is handed over here, before any frame
      // runs.
      GameStateManager::Init(&game);
      game.GameNew();
      // Two decks go into the stock, 104 cards in all.
      game.cardPiles[0]->DecksAdd(2);
      game.subgameFirstTurnBegan = true;
      game.CardsDealToEachPile(CARD_PILE_TYPE_TABLEAU, game.cardPiles[0], 10, true);
      game.delayCardDeal = 0;
      // The whole deal lands: 100 cards in the columns, 4 left in the stock.
      for (i32 i = 0; i < 20000 && (game.actionQueue.count > 0 || game.CardsAnimatingCheck()); ++i)
      {
         // Each pass is a whole frame. The 20000 cap ends the wait even if the queue never
         // empties.
         Frame();
      }
      // Any card still moving is snapped into place, and one more frame draws the settled table,
      // so the measured frames start from rest.
      game.CardAnimationsFinish();
      Frame();
      ready = true;
      return true;
   }

   void Frame() { CardTableBench::Frame(); }

   void Stop()
   {
      ScreenStop();
      // std::filesystem::remove_all deletes the links themselves, not the built data they point
      // to.
      std::filesystem::remove_all(folder);
   }
};

void CardTableFrame(benchmark::State& state)
{
   // Argument 0 measures the table at rest; argument 1 measures it with ten cards moving each
   // iteration.
   const bool flying = state.range(0) != 0;
   Table104 table;
   if (!table.Start())
   {
      state.SkipWithError("no display or no generated data: run under xvfb-run after the data build");
      return;
   }
   double cpu = 0.0;
   i64 frames = 0;
   for (auto _ : state)
   {
      if (flying)
      {
         // The moves and the layout are kept out of the library's timing. The CPU counter covers
         // only the Frame call in any case.
         state.PauseTiming();
         // Ten cards, one from each column, fly to the next column.
         for (i32 p = 1; p <= 10; ++p)
         {
            CardPile* from = table.game.cardPiles[p];
            // Columns wrap around: p = 3 sends to column 4, p = 10 sends to column 1.
            CardPile* to = table.game.cardPiles[p % 10 + 1];
            // A column is never emptied by this step, and the moved card goes on top of its new
            // column.
            if (from->cards.count > 1)
            {
               to->CardInsert(to->cards.count, from->CardTopGet());
            }
         }
         table.game.CardPilesLayOut();
         state.ResumeTiming();
      }
      // std::clock counts the whole process, so this figure includes the rasterizer's threads as
      // well.
      const double start = CPUMillisecondsGet();
      table.Frame();
      cpu += CPUMillisecondsGet() - start;
      frames++;
   }
   FrameReport(state, cpu, frames);
   table.Stop();
}
BENCHMARK(CardTableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Bench::CountGet(200, 3));

void CardGameUpdateAtRest(benchmark::State& state)
{
   Table104 table;
   if (!table.Start())
   {
      state.SkipWithError("no display or no generated data: run under xvfb-run after the data build");
      return;
   }
   double frameCpu = 0.0;
   // One hundred whole frames give the average frame that the update share is divided by.
   for (i32 i = 0; i < 100; ++i)
   {
      const double start = CPUMillisecondsGet();
      table.Frame();
      frameCpu += CPUMillisecondsGet() - start;
   }
   // The update is timed by wall clock, not process CPU, so its share compares two different
   // clocks.
   const auto begin = std::chrono::steady_clock::now();
   i64 updates = 0;
   for (auto _ : state)
   {
      // Only the game's update runs here, with the same 16 ms step the frame uses, and nothing is
      // drawn.
      table.game.Update(16);
      updates++;
   }
   const double updateMs =
       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
       static_cast<double>(updates > 0 ? updates : 1);
   state.counters["update_ms"] = updateMs;
   // For example, an update of 0.2 ms against 100 frames totalling 150 ms gives 1.5 ms a frame and
   // a share of about 0.13. If no frame CPU was measured, the share is 0.
   state.counters["share_of_frame"] = frameCpu > 0.0 ? updateMs / (frameCpu / 100.0) : 0.0;
   table.Stop();
}
BENCHMARK(CardGameUpdateAtRest)->Unit(benchmark::kMicrosecond);
} // namespace
