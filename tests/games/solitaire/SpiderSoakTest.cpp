// Seeded Spider and Spiderette games played by the random player with their options drawn per
// seed, judged by the rules written out again here: pick-ups, drops, double-clicks, deals, the
// idle table (no face-down top, no complete run left, no column above 25) and the end of the game.
// One game in ten is also saved at a random step, loaded into a fresh game and played on to the
// same final document.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/games/solitaire/SolitaireSoak.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Rules for Spider with ten columns and Spiderette with seven, chosen by spiderette. In Spiderette
// a run may mix suits. Every check reads the live piles through harness, so the answers follow the
// game as it is played.
class SpiderRules : public SoakRules
{
 public:
   SpiderRules(SolitaireHarness& harnessUsed, bool oneDeck) : harness(harnessUsed), spiderette(oneDeck) {}

   i32 ColumnsGet() { return spiderette ? 7 : 10; }
   // Spiderette may always deal onto empty columns. Spider reads the CanDealWithEmptyColumns
   // option, which SoakRun sets again for each seed before the deal.
   bool EmptyColumnDeals()
   {
      return spiderette || ProfileMinigameSettingsGet("SpiderSolitaire")
                               ->ItemGet("CanDealWithEmptyColumns")
                               ->BoolValueGet();
   }

   // Each card one rank below the one it lies on, up to the top: of one suit in Spider.
   bool RunCheck(const CardPile* pile, i32 from)
   {
      // Starts one above from, so a lone top card (from equal to count - 1) always passes. The
      // card at from is not checked for being face up here; PickUpLegal checks that. Example in
      // Spider: 9♠ 8♠ 7♥ fails at 7♥ because its suit differs, while Spiderette accepts it.
      for (i32 i = from + 1; i < pile->cards.count; ++i)
      {
         const Card* card = pile->cards[i];
         const Card* under = pile->cards[i - 1];
         if (!card->faceUp || card->rank + 1 != under->rank || (!spiderette && card->suit != under->suit))
         {
            return false;
         }
      }
      return true;
   }

   bool PickUpLegal(const Card* card) override
   {
      return card->pile->type == CARD_PILE_TYPE_TABLEAU && card->faceUp &&
             RunCheck(card->pile, card->pile->CardIndexGet(card));
   }

   // moving counts the card and every card above it: a card at index 3 of a 10-card pile moves 7.
   // The drop is refused if the target would go past 25 cards. Suit is ignored here; only the rank
   // one above counts, and any card may go onto an empty column.
   bool DropLegal(const CardPile* target, const Card* card) override
   {
      const i32 moving = card->pile->cards.count - card->pile->CardIndexGet(card);
      const Card* top = target->CardTopGet();
      return target->type == CARD_PILE_TYPE_TABLEAU && target->cards.count + moving <= 25 &&
             (!top || top->rank == card->rank + 1);
   }

   // Any column at 25 or more blocks the deal. An empty column blocks it only when
   // EmptyColumnDeals is false.
   bool DealAllowed()
   {
      bool empty = false;
      for (i32 column = 0; column < ColumnsGet(); ++column)
      {
         const i32 count = harness.ColumnGet(column)->cards.count;
         if (count >= 25)
         {
            return false;
         }
         empty = empty || count == 0;
      }
      return harness.StockGet()->cards.count > 0 && (!empty || EmptyColumnDeals());
   }

   std::string IdleFault() override
   {
      for (i32 column = 0; column < ColumnsGet(); ++column)
      {
         const CardPile* pile = harness.ColumnGet(column);
         if (pile->cards.count > 25)
         {
            return "column " + std::to_string(column) + " above 25";
         }
         if (pile->cards.count > 0 && !pile->CardTopGet()->faceUp)
         {
            return "column " + std::to_string(column) + " has a face-down top";
         }
         // king is the index where a complete run would start: the top thirteen cards of a 20-card
         // column start at index 7. A face-up King there heading a run means the game left a
         // finished run on the table.
         const i32 king = pile->cards.count - 13;
         if (king >= 0 && pile->cards[king]->rank == RANK_KING && pile->cards[king]->faceUp &&
             RunCheck(pile, king))
         {
            return "column " + std::to_string(column) + " keeps a complete run";
         }
      }
      // Finished runs go to the foundation whole, so its count must stay a multiple of 13.
      if (harness.FoundationGet(-1)->cards.count % 13 != 0)
      {
         return "the foundation holds part of a run";
      }
      return "";
   }

   i32 ResultExpected() override
   {
      bool tableauEmpty = true;
      for (i32 column = 0; column < ColumnsGet(); ++column)
      {
         tableauEmpty = tableauEmpty && harness.ColumnGet(column)->cards.count == 0;
      }
      if (tableauEmpty && harness.StockGet()->cards.count == 0)
      {
         return MINIGAME_RESULT_WON;
      }
      // The game goes on while the stock can deal at all (even if an empty column stops it for now).
      bool dealPossible = harness.StockGet()->cards.count > 0;
      for (i32 column = 0; column < ColumnsGet(); ++column)
      {
         dealPossible = dealPossible && harness.ColumnGet(column)->cards.count < 25;
      }
      if (dealPossible)
      {
         return MINIGAME_RESULT_RUNNING;
      }
      // Reached only when no deal can come: the game still runs if any card that can be picked up
      // drops legally on another column.
      for (i32 from = 0; from < ColumnsGet(); ++from)
      {
         const CardPile* pile = harness.ColumnGet(from);
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            // PickUpLegal sits in the loop condition, so a card that cannot be picked up ends its
            // inner loop before any target is tried.
            for (i32 to = 0; to < ColumnsGet() && PickUpLegal(pile->cards[i]); ++to)
            {
               if (to != from && DropLegal(harness.ColumnGet(to), pile->cards[i]))
               {
                  return MINIGAME_RESULT_RUNNING;
               }
            }
         }
      }
      return MINIGAME_RESULT_LOST;
   }

   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      CardPile* stock = harness.StockGet();
      if (stock->cards.count == 0)
      {
         return false;
      }
      // DealAllowed is read before the click, because the deal itself changes the columns it
      // inspects.
      const bool deals = DealAllowed();
      const i32 before = stock->cards.count;
      // A deal puts one card per column, or only what is left. Spider's stock of 50 drops to 40; a
      // Spiderette stock of 3 drops to 0.
      const i32 dealt = before < ColumnsGet() ? before : ColumnsGet();
      harness.ChoosePost(stock->CardTopGet());
      EXPECT_TRUE(harness.RunUntilSettled(20000));
      EXPECT_EQ(stock->cards.count, deals ? before - dealt : before) << (deals ? "a deal" : "no deal");
      return true;
   }

   bool RunsLeaveCheck() override { return true; }

   SolitaireHarness& harness;
   bool spiderette;
};

// Plays every seed once. On every tenth seed it deals the same game again, saves at a random step,
// loads the save into fresh and plays on, then expects the same saved document as the
// uninterrupted run.
void SoakRun(TraditionalSolitaireGame& game, TraditionalSolitaireGame& fresh, bool spiderette)
{
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   const i32 decks = spiderette ? 1 : 2;
   harness.SolitaireEnter(&game, decks);
   harness.ConservedEveryFrame();
   SpiderRules rules(harness, spiderette);
#ifdef CORVALE_SANITIZE
   const u32 games = 100;
#else
   const u32 games = 1000;
#endif
   const i32 maxSteps = spiderette ? 220 : 150;
   const auto start = std::chrono::steady_clock::now();
   // Indexed by gameResult; a value outside 0..3 is counted in slot 0.
   u32 results[4] = {0, 0, 0, 0};
   u32 roundTrips = 0;
   for (u32 seed = 1; seed <= games && !::testing::Test::HasFailure(); ++seed)
   {
      SCOPED_TRACE(seed);
      // The options come from their own generator, drawn in a fixed order, so the save step drawn
      // from it later is the same for a given seed.
      std::mt19937 options(seed);
      const char* const suits[] = {"OneSuit", "TwoSuits", "FourSuits", "Unknown"};
      const char* const deals[] = {"TwoDown", "ThreeDown", "Klondike", "Unknown"};
      SolitaireHarness::OptionSet("SpiderSolitaire", "SuitNumber", suits[options() % 4]);
      SolitaireHarness::OptionSet("SpiderSolitaire", "CanDealWithEmptyColumns", options() % 2 == 0);
      SolitaireHarness::OptionSet("SpideretteSolitaire", "DealStlye", deals[options() % 4]);
      // Both seeds come only from the seed, so the replay deals exactly the same cards.
      auto deal = [&]()
      {
         game.seed1 = seed * 7919u;
         game.seed2 = seed * 104729u;
         game.GameNew();
         harness.Settle();
      };
      deal();
      SolitaireSoak soak(harness, rules);
      soak.random.seed(seed);
      // Tenth seeds play with undo off in both runs, so the uninterrupted run and the resumed one
      // make the same choices.
      soak.undoAllowed = seed % 10 != 0;
      soak.Play(0, maxSteps, -1, nullptr);
      results[game.gameResult >= 0 && game.gameResult < 4 ? game.gameResult : 0]++;
      if (seed % 10 != 0)
      {
         continue;
      }
      const std::string uninterrupted = SoakTimersCleared(harness.SavedText(&game));
      deal();
      SolitaireSoak resumed(harness, rules);
      resumed.random.seed(seed);
      resumed.undoAllowed = false;
      // The save step is 1 to 100. If the game ends before that step, saved stays empty and no
      // round trip is counted.
      const i32 saveStep = 1 + static_cast<i32>(options() % 100);
      JSONTest::ValuePointer saved;
      resumed.Play(0, maxSteps, saveStep, &saved);
      if (saved)
      {
         harness.SolitaireEnter(&fresh, decks);
         ASSERT_TRUE(fresh.Load(saved.get()));
         // Carries on with the same resumed player, so its random state continues from where the
         // save was taken.
         resumed.Play(saveStep, maxSteps, -1, nullptr);
         EXPECT_EQ(SoakTimersCleared(harness.SavedText(&fresh)), uninterrupted);
         roundTrips++;
         // Points the harness back at game for the next seed's deal.
         harness.SolitaireEnter(&game, decks);
      }
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%s: %u games, %u won, %u lost, %u unfinished, %u saved and loaded, %.1f s\n",
               spiderette ? "Spiderette" : "Spider", games, results[MINIGAME_RESULT_WON],
               results[MINIGAME_RESULT_LOST], results[MINIGAME_RESULT_RUNNING], roundTrips, seconds);
   // With 1000 games there are 100 tenth seeds, of which at least 50 must reach their save step.
   EXPECT_GE(roundTrips, games / 20);
}

TEST(SpiderSoakTest, RandomSpiderGamesKeepTheRulesAndSavedGamesFinishTheSame)
{
   SpiderSolitaire game;
   SpiderSolitaire fresh;
   SoakRun(game, fresh, false);
}

TEST(SpiderSoakTest, RandomSpideretteGamesKeepTheRulesAndSavedGamesFinishTheSame)
{
   SpideretteSolitaire game;
   SpideretteSolitaire fresh;
   SoakRun(game, fresh, true);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
