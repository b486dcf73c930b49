// Klondike: the deal, the variations and their stock turns and resets, the money total, the move
// rules, undo of moves and resets, the useful-move check and resigning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/StatisticsStore.h"
#include "cardgame/Player.h"
#include "tests/games/solitaire/KlondikeHarness.h"

namespace Corvale
{
namespace
{
using TestSupport::CardGameHarness;
using TestSupport::KlondikeHarness;

i32 Statistic(const char* key)
{
   return StatisticGameGet(key, "KlondikeSolitaire", "Player");
}

// Every card onto its foundation, the foundations in suit order.
void AllToFoundations(KlondikeHarness& harness)
{
   // Foundation i is filled with suit i of this order, so foundation 0 takes the hearts, as the
   // other tests place them. The trailing "*" in a card name lays the card face up.
   static const char* const suits[] = {"H", "S", "D", "C"};
   static const char* const ranks = "A23456789TJQK";
   for (i32 suit = 0; suit < 4; ++suit)
   {
      std::vector<std::string> names;
      for (i32 rank = 0; rank < 13; ++rank)
      {
         names.push_back(std::string(1, ranks[rank]) + suits[suit] + "*");
      }
      harness.CardsPlace(harness.Foundation(suit), names);
   }
   // Placing cards is not a move, so the game is marked for a refresh; the test's next run to idle
   // lets that refresh judge the table and find the win.
   harness.klondike->RefreshMark();
}

TEST(KlondikeSolitaireTest, TheDealLeavesTwentyFourInTheStockAndTheColumnTopsFaceUp)
{
   // Both settings are dealt. Without AllCardsFaceUp, only the last card of each column shows:
   // column 3 holds four cards, and only its index 3 is face up.
   for (const bool allFaceUp : {false, true})
   {
      KlondikeSolitaire game;
      KlondikeHarness harness;
      KlondikeHarness::OptionSet("AllCardsFaceUp", allFaceUp);
      harness.KlondikeEnter(&game);
      // The columns take 1 + 2 + … + 7 = 28 cards, which leaves 52 − 28 = 24 in the stock.
      EXPECT_EQ(harness.Stock()->cards.count, 24);
      EXPECT_EQ(harness.Waste()->cards.count, 0);
      for (i32 column = 0; column < 7; ++column)
      {
         const CardPile* pile = harness.Column(column);
         ASSERT_EQ(pile->cards.count, column + 1) << column;
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            EXPECT_EQ(pile->cards[i]->faceUp, allFaceUp || i == column) << column << "/" << i;
         }
      }
      for (i32 i = 0; i < harness.Stock()->cards.count; ++i)
      {
         EXPECT_FALSE(harness.Stock()->cards[i]->faceUp);
      }
      EXPECT_EQ(game.undoHistory.count, 0) << "the deal cannot be taken back";
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}

TEST(KlondikeSolitaireTest, EachVariationTurnsItsCardsAndAllowsItsResets)
{
   struct Case
   {
      const char* variation;
      i32 turned;
      i32 maxResets;
      bool money;
      const char* displayName;
   };
   // The last case spells a variation in lower case. It is expected to fall back to the flip-three
   // variation's settings, so the names are matched exactly. Both money variations share one
   // display name.
   const Case cases[] = {
       {"FlipThreeInfiniteResets", 3, 9999, false, "KlondikeSolitaireFlipThreeInfiniteResets"},
       {"FlipOneNoResets", 1, 0, false, "KlondikeSolitaireFlipOneNoResets"},
       {"FlipOneOneReset", 1, 1, false, "KlondikeSolitaireFlipOneOneReset"},
       {"MoneyKlondikeF3", 3, 3, true, "KlondikeSolitaireMoneyKlondike"},
       {"MoneyKlondikeF1", 1, 0, true, "KlondikeSolitaireMoneyKlondike"},
       {"moneyklondikef1", 3, 9999, false, "KlondikeSolitaireFlipThreeInfiniteResets"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.variation);
      KlondikeSolitaire game;
      KlondikeHarness harness;
      KlondikeHarness::OptionSet("Variation", c.variation);
      harness.KlondikeEnter(&game);
      EXPECT_EQ(game.maxResets, c.maxResets);
      EXPECT_EQ(game.MoneyCheck(), c.money);
      EXPECT_EQ(game.ScoreShownCheck(), c.money);
      EXPECT_STREQ(game.DisplayNameGet(), c.displayName);
      EXPECT_STREQ(game.BestScoreKeyGet(), c.money ? "BestMoneyScore" : "BestScore");

      // The stock's order is kept before the first turn so that a reset can be checked against it.
      const std::string stockBefore = CardGameHarness::PileText(harness.Stock());
      harness.StockTurn();
      // One turn moves the variation's count onto the waste: three leaves 21 in the stock, one
      // leaves 23.
      EXPECT_EQ(harness.Waste()->cards.count, c.turned);
      EXPECT_EQ(harness.Stock()->cards.count, 24 - c.turned);
      EXPECT_TRUE(harness.Waste()->CardTopGet()->faceUp);
      // The button that offers the reset needs the table's layer: the table window test checks it.
      while (harness.Stock()->cards.count > 0)
      {
         harness.StockTurn();
      }
      // No card has been played, so all 24 cards lie on the waste once the stock is empty. A reset
      // is offered only when the variation allows at least one.
      EXPECT_EQ(game.ResetAllowedCheck(), c.maxResets >= 1);
      EXPECT_EQ(harness.Waste()->cards.count, 24);
      if (c.maxResets >= 1)
      {
         // The handler is called directly with no widget, the same way the play test presses
         // Reset.
         game.ResetButtonHandler(nullptr, &game);
         ASSERT_TRUE(harness.RunUntilSettled(5000));
         EXPECT_EQ(CardGameHarness::PileText(harness.Stock()), stockBefore)
             << "the stock comes back in its order";
         EXPECT_EQ(game.resetNum, 1);
         EXPECT_TRUE(game.resetOnce);
         EXPECT_FALSE(game.moveWasAvailable);
      }
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}

TEST(KlondikeSolitaireTest, TheMoneyTotalCarriesFromDealToDealUntilTheVariationChanges)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   KlondikeHarness::OptionSet("Variation", "MoneyKlondikeF3");
   harness.KlondikeEnter(&game);
   // A money deal starts by costing 52.
   EXPECT_EQ(game.currentScore, -52);
   EXPECT_EQ(game.ScoreGet(), -52);

   AllToFoundations(harness);
   ASSERT_TRUE(harness.RunUntilIdle(1000));
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON) << "won even with every card face up";
   // The win gives 208, which is −52 plus 5 for each of the 52 cards.
   EXPECT_EQ(game.currentScore, 208);
   EXPECT_EQ(game.players[0]->minigameScore, 208);
   EXPECT_EQ(Statistic("BestMoneyScore"), 208);
   // The money variation records its best under BestMoneyScore, so the plain best score stays
   // undefined.
   EXPECT_EQ(Statistic("BestScoreDefined"), 0);

   game.GameNew();
   ASSERT_TRUE(harness.RunUntilSettled(20000));
   // Each new deal charges another 52 on the running total: 208 − 52 = 156.
   EXPECT_EQ(game.currentScore, 156);
   EXPECT_EQ(game.scoreAtStartOfGame, 156);

   // A lost deal costs its 52: the total goes on below the last.
   game.GameNew();
   ASSERT_TRUE(harness.RunUntilSettled(20000));
   EXPECT_EQ(game.currentScore, 104);

   KlondikeHarness::OptionSet("Variation", "MoneyKlondikeF1");
   game.GameNew();
   ASSERT_TRUE(harness.RunUntilSettled(20000));
   // Changing the variation starts the total over at the entry cost.
   EXPECT_EQ(game.currentScore, -52);

   KlondikeHarness::OptionSet("Variation", "FlipOneOneReset");
   game.GameNew();
   ASSERT_TRUE(harness.RunUntilSettled(20000));
   ASSERT_TRUE(harness.RunUntilIdle(1000));
   // Outside the money variations, the score starts at 0 and counts one per foundation card, so
   // two hearts give 2.
   EXPECT_EQ(game.currentScore, 0);
   harness.CardsPlace(harness.Foundation(0), {"AH*", "2H*"});
   EXPECT_EQ(game.ScoreGet(), 2);
}

TEST(KlondikeSolitaireTest, CardsMoveByColourRankSuitAndTheTwentyCardLimit)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   harness.KlondikeEnter(&game);
   // After the clear, every card lies face down in the stock. The placements below take their
   // cards from there, and column 2 is left empty.
   harness.TableClear();
   // Column 0: a run under a hidden card; column 1: a ten of hearts; column 2 empty.
   harness.CardsPlace(harness.Column(0), {"3C", "9S*", "8H*", "7S*"});
   harness.CardsPlace(harness.Column(1), {"TH*"});
   harness.CardsPlace(harness.Column(3), {"TD*", "9C*", "8D*"});
   harness.CardsPlace(harness.Foundation(0), {"AH*", "2H*"});
   harness.CardsPlace(harness.Waste(), {"KD*", "3H*"});
   harness.CardsPlace(harness.Column(4), {"QS*"});
   // Ranks run from 1 for the ace to 13 for the king.
   auto card = [&](i32 rank, i32 suit) { return harness.CardFind(rank, suit); };
   struct Case
   {
      const char* what;
      Card* card;
      CardPile* pile;
      bool allowed;
   };
   const Case drops[] = {
       {"a black nine on a red ten", card(9, SUIT_SPADES), harness.Column(1), true},
       {"a black eight run on a red nine", card(8, SUIT_HEARTS), harness.Column(1), false},
       {"a red eight of the same colour as the nine below", card(8, SUIT_DIAMONDS), harness.Column(0), false},
       {"a queen on an empty column", card(12, SUIT_SPADES), harness.Column(2), false},
       {"a king on an empty column", card(13, SUIT_DIAMONDS), harness.Column(2), true},
       {"the next heart on its foundation", card(3, SUIT_HEARTS), harness.Foundation(0), true},
       {"another suit on the foundation", card(3, SUIT_CLUBS), harness.Foundation(0), false},
       {"a card with others above it on a foundation", card(9, SUIT_SPADES), harness.Foundation(1), false},
       {"a non-ace on an empty foundation", card(7, SUIT_SPADES), harness.Foundation(1), false},
       {"nothing goes to the waste", card(7, SUIT_SPADES), harness.Waste(), false},
       {"nothing goes to the stock", card(7, SUIT_SPADES), harness.Stock(), false},
   };
   for (const Case& c : drops)
   {
      EXPECT_EQ(game.CardDropCheck(c.pile, c.card), c.allowed) << c.what;
   }
   // Only the card matters for a pick-up, so the pile field is left null.
   const Case pickUps[] = {
       {"a face-up run", card(9, SUIT_SPADES), nullptr, true},
       {"a face-down card", card(3, SUIT_CLUBS), nullptr, false},
       {"the waste's top", card(3, SUIT_HEARTS), nullptr, true},
       {"the waste below its top", card(13, SUIT_DIAMONDS), nullptr, false},
       {"a stock card", harness.Stock()->CardTopGet(), nullptr, false},
       {"a foundation's top", card(2, SUIT_HEARTS), nullptr, true},
       {"a foundation below its top", card(1, SUIT_HEARTS), nullptr, false},
   };
   for (const Case& c : pickUps)
   {
      EXPECT_EQ(game.CardPickUpCheck(c.card), c.allowed) << c.what;
   }
   // The option is changed in the profile after entering, and the check is expected to honour it
   // at once.
   KlondikeHarness::OptionSet("CanMoveFoundationCards", false);
   EXPECT_FALSE(game.CardPickUpCheck(card(2, SUIT_HEARTS)));
   // A broken run is no run.
   harness.CardsPlace(harness.Column(0), {"6S*"});
   EXPECT_FALSE(game.CardPickUpCheck(card(9, SUIT_SPADES)));
   EXPECT_TRUE(game.CardPickUpCheck(card(6, SUIT_SPADES)));
   EXPECT_TRUE(game.CardStackPickUpCheck(card(9, SUIT_SPADES)));
   // A click chooses the stock's top card but not the waste's top.
   EXPECT_TRUE(game.CardChooseOnClickCheck(harness.Stock()->CardTopGet()));
   EXPECT_FALSE(game.CardChooseOnClickCheck(card(3, SUIT_HEARTS)));
}

TEST(KlondikeSolitaireTest, AColumnHoldsTwentyCardsAtMost)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   harness.KlondikeEnter(&game);
   // There are nineteen face-down fillers, so the jack on top can bring a column up to 20 cards.
   const std::vector<std::string> fillers = {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC",
                                             "AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D"};
   struct Case
   {
      i32 columnCards;
      i32 runCards;
      bool allowed;
   };
   // A column may hold its cards plus the dropped run up to 20 at most: 18 + 2 and 19 + 1 are
   // allowed, while 18 + 3 and 20 + 1 are not. A one-card column takes the full run.
   for (const Case& c : {Case{18, 3, false}, Case{18, 2, true}, Case{19, 1, true}, Case{20, 1, false},
                         Case{20, 2, false}, Case{1, 3, true}})
   {
      harness.TableClear();
      std::vector<std::string> column(fillers.begin(), fillers.begin() + (c.columnCards - 1));
      column.push_back("JH*");
      harness.CardsPlace(harness.Column(0), column);
      const std::vector<std::string> run = {"TS*", "9H*", "8S*"};
      harness.CardsPlace(harness.Column(1), std::vector<std::string>(run.begin(), run.begin() + c.runCards));
      ASSERT_EQ(harness.Column(0)->cards.count, c.columnCards);
      // The run's base is a black ten on a red jack, which fits by colour and rank, so only the
      // count decides.
      EXPECT_EQ(game.CardDropCheck(harness.Column(0), harness.Column(1)->cards[0]), c.allowed)
          << c.runCards << " cards onto " << c.columnCards;
   }
}

TEST(KlondikeSolitaireTest, AMoveIsUndoneWithTheCardItUncoveredAndAResetAlone)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   harness.KlondikeEnter(&game);
   harness.TableClear();
   // The five of hearts lies face down under the nine.
   harness.CardsPlace(harness.Column(0), {"5H", "9S*"});
   harness.CardsPlace(harness.Column(1), {"TH*"});
   Card* nine = harness.Column(0)->cards[1];
   // This follows the same order of runs as Choose: the move settles, the refresh turns the
   // uncovered card, and that turn settles in turn.
   ASSERT_TRUE(harness.Drop(nine, harness.Column(1)));
   ASSERT_TRUE(harness.RunUntilSettled(5000));
   ASSERT_TRUE(harness.RunUntilIdle(1000));
   ASSERT_TRUE(harness.RunUntilSettled(5000));
   EXPECT_EQ(CardGameHarness::PileText(harness.Column(0)), "5H*") << "the refresh turns the uncovered card";
   // The undo also turns the five face down again, so the uncovering turn counts as part of the
   // move.
   game.CommandCodePost(COMMAND_UNDO, 0);
   ASSERT_TRUE(harness.RunUntilSettled(5000));
   EXPECT_EQ(CardGameHarness::PileText(harness.Column(0)), "5H 9S*");
   EXPECT_EQ(CardGameHarness::PileText(harness.Column(1)), "TH*");

   // Empty the stock, reset it, and take the reset back: the turn that emptied it stays until the
   // next Undo.
   while (harness.Stock()->cards.count > 0)
   {
      harness.StockTurn();
   }
   // The default variation turns three at a time. The stock held 49 cards here, and 49 in threes
   // ends with a turn of 1; 48 would end with 3.
   const i32 lastTurn = harness.Waste()->cards.count % 3 == 0 ? 3 : harness.Waste()->cards.count % 3;
   const std::string waste = CardGameHarness::PileText(harness.Waste());
   game.ResetButtonHandler(nullptr, &game);
   ASSERT_TRUE(harness.RunUntilSettled(5000));
   ASSERT_EQ(harness.Waste()->cards.count, 0);
   // The first undo takes back only the reset, restoring the waste and the reset count. The second
   // undo takes back the last turn.
   game.Undo();
   EXPECT_EQ(game.resetNum, 0);
   EXPECT_EQ(harness.Stock()->cards.count, 0);
   EXPECT_EQ(CardGameHarness::PileText(harness.Waste()), waste);
   game.Undo();
   EXPECT_EQ(harness.Stock()->cards.count, lastTurn);
   EXPECT_TRUE(harness.CardsConservedCheck());
}

TEST(KlondikeSolitaireTest, AUsefulMoveChangesThePosition)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   harness.KlondikeEnter(&game);
   struct Case
   {
      const char* what;
      std::vector<std::string> column0;
      std::vector<std::string> column1;
      std::vector<std::string> foundation;
      bool useful;
   };
   // A move counts as useful only if it changes the position. Moving the nine of hearts from the
   // ten of clubs to the ten of diamonds leaves an equal position, unless the clubs foundation,
   // built up to nine, can then take the uncovered ten.
   const Case cases[] = {
       {"a king alone to an empty column", {"KS*"}, {}, {}, false},
       {"a king with a card under it to an empty column", {"4D", "KS*"}, {}, {}, false},
       {"a run from the bottom of its column", {"9S*", "8H*"}, {"TD*"}, {}, true},
       {"a run whose under card matches the destination's top", {"TC*", "9H*"}, {"TD*"}, {}, false},
       {"the same, its under card free for a foundation",
        {"TC*", "9H*"},
        {"TD*"},
        {"AC*", "2C*", "3C*", "4C*", "5C*", "6C*", "7C*", "8C*", "9C*"},
        true},
       {"a run whose under card differs from the destination's top", {"4D", "9S*", "8H*"}, {"TD*"}, {}, true},
       {"a top card to a foundation", {"4D", "AS*"}, {}, {}, true},
   };
   for (const Case& c : cases)
   {
      // Each case starts from a cleared table, so only the listed cards are in play; every other
      // column is empty.
      harness.TableClear();
      harness.CardsPlace(harness.Column(0), c.column0);
      harness.CardsPlace(harness.Column(1), c.column1);
      harness.CardsPlace(harness.Foundation(0), c.foundation);
      EXPECT_EQ(game.UsefulMoveExistsCheck(), c.useful) << c.what;
   }
}

TEST(KlondikeSolitaireTest, ResigningLosesTheGameForGood)
{
   KlondikeSolitaire game;
   KlondikeHarness harness;
   harness.KlondikeEnter(&game);
   // One turn gives the history something to clear, so the check below that the history is empty
   // means something.
   harness.StockTurn();
   game.ResignButtonHandler(nullptr, &game);
   // Resigning asks first, and answering yes confirms it.
   harness.MessageBoxYes(harness.MessageBoxGet());
   ASSERT_TRUE(harness.RunUntilSettled(5000));
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
   EXPECT_EQ(game.undoHistory.count, 0);
   // Undo cannot bring a lost game back.
   game.Undo();
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
   EXPECT_EQ(Statistic("GamesLost"), 1);
   EXPECT_EQ(Statistic("GamesPlayed"), 1);
   // A finished game has nothing to resign.
   game.ResignButtonHandler(nullptr, &game);
   EXPECT_EQ(harness.MessageBoxGet(), nullptr);
}
} // namespace
} // namespace Corvale
