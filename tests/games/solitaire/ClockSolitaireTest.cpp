// Clock: the deal and its winnable arrangement, the carrying rules, the score after the deal, and
// the win tested before the loss.
#include <gtest/gtest.h>

#include "tests/games/solitaire/SolitaireHarness.h"

namespace Corvale
{
namespace
{
using TestSupport::SolitaireHarness;

// Option key the Clock tests pass to OptionSet; a deal option set under it must be in place before
// SolitaireEnter or GameNew runs the deal.
constexpr const char* CLOCK_SOLITAIRE_KEY = "ClockSolitaire";

// The pile that holds the turned card, looked up by the flip type and the Clock flip pile id.
CardPile* Flip(SolitaireHarness& harness)
{
   return harness.PileGet(CARD_PILE_TYPE_FLIP, CLOCK_FLIP_PILE_ID);
}

// The waste pile that carried Kings go to; any King's target in the play-through below.
CardPile* Kings(SolitaireHarness& harness)
{
   return harness.PileGet(CARD_PILE_TYPE_WASTE, CLOCK_KING_PILE_ID);
}

// The waste pile a card moves on to once it reaches its own hour, as the 3D in the uncovering test
// shows.
CardPile* Finished(SolitaireHarness& harness)
{
   return harness.PileGet(CARD_PILE_TYPE_WASTE, CLOCK_FINISHED_PILE_ID);
}

// The card to carry next: a face-up hour top, else the turned card.
Card* NextCardGet(SolitaireHarness& harness)
{
   // Hours are scanned from 0 upward and the first face-up top wins, so a waiting hour card always
   // goes before the turned card; the turned card is chosen only when no hour shows one.
   for (i32 hour = 0; hour < CLOCK_HOUR_COUNT; ++hour)
   {
      Card* top = harness.ColumnGet(hour)->CardTopGet();
      if (top && top->faceUp)
      {
         return top;
      }
   }
   return Flip(harness)->CardTopGet();
}

TEST(ClockSolitaireTest, TheDealLaysFourHiddenCardsOnEachHourAndTurnsOneOfTheFourLeft)
{
   // Both arrangements run through the same checks, so the winnable deal must keep the plain
   // deal's pile sizes.
   for (const bool winnable : {false, true})
   {
      SCOPED_TRACE(winnable);
      ClockSolitaire game;
      SolitaireHarness harness;
      SolitaireHarness::OptionSet(CLOCK_SOLITAIRE_KEY, "DealWinnableHand", winnable);
      harness.SolitaireEnter(&game);
      for (i32 hour = 0; hour < CLOCK_HOUR_COUNT; ++hour)
      {
         const CardPile* pile = harness.ColumnGet(hour);
         ASSERT_EQ(pile->cards.count, CLOCK_CARDS_PER_HOUR) << hour;
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            EXPECT_FALSE(pile->cards[i]->faceUp) << hour;
         }
      }
      // With four hidden cards on each of the twelve hours, 48 plus these 3 plus the 1 turned card
      // make 52.
      EXPECT_EQ(harness.StockGet()->cards.count, 3);
      ASSERT_EQ(Flip(harness)->cards.count, 1);
      EXPECT_TRUE(Flip(harness)->cards[0]->faceUp);
      EXPECT_EQ(game.ScoreGet(), 4) << "the stock's cards";
      // The deal turns the first card itself, so a new game starts with nothing to undo.
      EXPECT_EQ(game.undoHistory.count, 0) << "the first turn belongs to the deal";
      EXPECT_TRUE(harness.CardsConservedCheck());
      if (winnable)
      {
         // The three cards under the turned one are Kings, and the turned one is not.
         for (i32 i = 0; i < harness.StockGet()->cards.count; ++i)
         {
            EXPECT_EQ(harness.StockGet()->cards[i]->rank, RANK_KING);
         }
         // Three Kings under the stock and a turned card that is not a King leave the fourth King
         // among the hours.
         EXPECT_NE(Flip(harness)->cards[0]->rank, RANK_KING);
      }
   }
}

TEST(ClockSolitaireTest, AWinnableDealFollowedCardByCardClearsTheHoursBeforeTheFourthKing)
{
   ClockSolitaire game;
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   SolitaireHarness::OptionSet(CLOCK_SOLITAIRE_KEY, "DealWinnableHand", true);
   harness.SolitaireEnter(&game);
   // The loop stops after the first failing seed, so one fault does not repeat through 40 traces.
   for (u32 seed = 1; seed <= 40 && !::testing::Test::HasFailure(); ++seed)
   {
      SCOPED_TRACE(seed);
      // Each seed gets new shuffle seeds while the winnable option stays set, so every GameNew
      // deals a different winnable hand.
      game.seed1 = seed * 31u;
      game.seed2 = seed * 977u;
      game.GameNew();
      harness.Settle();
      // The 60-move cap ends a game that never finishes, since each move carries one card.
      for (i32 moves = 0; moves < 60 && game.gameResult == MINIGAME_RESULT_RUNNING; ++moves)
      {
         Card* card = NextCardGet(harness);
         ASSERT_NE(card, nullptr);
         // A card's hour is its rank minus one: an Ace goes to hour 0 and a Queen to hour 11,
         // while any King goes to the King pile.
         CardPile* target = card->rank == RANK_KING ? Kings(harness) : harness.ColumnGet(card->rank - 1);
         ASSERT_TRUE(harness.DropAndSettle(card, target));
      }
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
      EXPECT_EQ(Kings(harness)->cards.count, 1) << "only the King dealt into the hours was carried";
      // Of the 48 hour cards and the turned card, one King goes to the King pile and the other 48
      // are finished.
      EXPECT_EQ(Finished(harness)->cards.count, 48);
   }
}

TEST(ClockSolitaireTest, EachCardGoesOnlyToItsHourAndKingsOnlyToTheKingPile)
{
   ClockSolitaire game;
   SolitaireHarness harness;
   harness.SolitaireEnter(&game);
   // The dealt cards are cleared so that only the cards placed below are on the table; a trailing
   // "*" marks a face-up card.
   harness.TableEmpty();
   harness.CardsPlace(harness.ColumnGet(4), {"3C", "QH*"});
   harness.CardsPlace(harness.ColumnGet(6), {"AS*"});
   harness.CardsPlace(harness.ColumnGet(8), {"KD*"});
   harness.CardsPlace(harness.ColumnGet(9), {"5D"});
   struct Case
   {
      const char* what;
      Card* card;
      bool pickUp;
      CardPile* target;
      bool accepted;
   };
   Card* queen = harness.ColumnGet(4)->CardTopGet();
   Card* ace = harness.ColumnGet(6)->CardTopGet();
   Card* king = harness.ColumnGet(8)->CardTopGet();
   // The last two cases cannot be picked up yet still pass the drop check for their own hour (5D
   // to hour 4, 3C to hour 2), so the drop check looks at rank and target, and lifting is judged
   // apart.
   const Case cases[] = {
       {"a Queen to the twelfth hour", queen, true, harness.ColumnGet(11), true},
       {"a Queen to another hour", queen, true, harness.ColumnGet(10), false},
       {"an Ace to the first hour", ace, true, harness.ColumnGet(0), true},
       {"an Ace to the King pile", ace, true, Kings(harness), false},
       {"a King to the King pile", king, true, Kings(harness), true},
       {"a King to the last hour", king, true, harness.ColumnGet(11), false},
       {"a King to the finished pile", king, true, Finished(harness), false},
       {"a face-down top card", harness.ColumnGet(9)->CardTopGet(), false, harness.ColumnGet(4), true},
       {"a card under another", harness.ColumnGet(4)->cards[0], false, harness.ColumnGet(2), true},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(game.CardPickUpCheck(c.card), c.pickUp);
      EXPECT_EQ(game.CardDropCheck(c.target, c.card), c.accepted);
   }
   EXPECT_TRUE(game.CardPlayableCheck(king)) << "the King pile counts as a target";
}

TEST(ClockSolitaireTest, ACardThatReachesItsHourLeavesAndUncoversTheNext)
{
   ClockSolitaire game;
   SolitaireHarness harness;
   harness.SolitaireEnter(&game);
   harness.TableEmpty();
   // Hour 2 is the 3D's hour, with two hidden cards on it.
   harness.CardsPlace(harness.ColumnGet(2), {"9H", "7S"});
   harness.CardsPlace(Flip(harness), {"3D*"});
   // The turned 3D is carried to hour 2, moved on to the finished pile, and the 7S beneath it is
   // turned up.
   ASSERT_TRUE(harness.DropAndSettle(Flip(harness)->CardTopGet(), harness.ColumnGet(2)));
   EXPECT_EQ(SolitaireHarness::PileText(Finished(harness)), "3D*");
   EXPECT_EQ(SolitaireHarness::PileText(harness.ColumnGet(2)), "9H 7S*");
   EXPECT_EQ(Flip(harness)->cards.count, 0) << "a face-up hour top waits, so no card is turned";
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
}

TEST(ClockSolitaireTest, TheFourthKingLosesUnlessTheHoursAreClearWhichWins)
{
   for (const bool hourLeft : {false, true})
   {
      SCOPED_TRACE(hourLeft);
      ClockSolitaire game;
      SolitaireHarness harness;
      harness.SolitaireEnter(&game);
      harness.TableEmpty();
      // Three Kings are already out and the fourth is the turned card, so the next drop is the
      // last King.
      harness.CardsPlace(Kings(harness), {"KH*", "KS*", "KD*"});
      harness.CardsPlace(Flip(harness), {"KC*"});
      CardPile* stock = harness.StockGet();
      // The cards the cleared table left in the stock go face up to the finished pile, one is held
      // back when an hour must stay occupied.
      while (stock->cards.count > (hourLeft ? 1 : 0))
      {
         Card* card = stock->CardTopGet();
         Finished(harness)->CardInsert(Finished(harness)->cards.count, card);
         card->FaceUpSet(true, false);
      }
      if (hourLeft)
      {
         // The held-back card sits alone on hour 5, so the hours are not clear when the fourth
         // King lands.
         harness.ColumnGet(5)->CardInsert(0, stock->CardTopGet());
      }
      // The cards were moved directly, so their animations are ended before the drop is judged.
      game.CardAnimationsFinish();
      // The fourth King ends the game: it is won when no hour card is left and lost otherwise, so
      // the win is checked first.
      ASSERT_TRUE(harness.DropAndSettle(Flip(harness)->CardTopGet(), Kings(harness)));
      EXPECT_EQ(game.gameResult, hourLeft ? MINIGAME_RESULT_LOST : MINIGAME_RESULT_WON);
   }
}
} // namespace
} // namespace Corvale
