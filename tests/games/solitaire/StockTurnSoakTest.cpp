// Seeded games of Clock, Calculation, Eagle Wing, Betsy Ross and Alhambra played by the random
// player with their options drawn per seed, each judged by its rules written out again here. One
// game in ten is also saved at a random step, loaded into a fresh game and played on to the same
// final document.
#include <gtest/gtest.h>

#include <string>

#include "tests/games/solitaire/SolitaireSoak.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Ranks climb by one with the Ace after the King, so the King's next rank is the Ace; Eagle Wing
// and Alhambra use this wraparound in their building rules.
i32 StockTurnSoakRankUp(i32 rank)
{
   return rank == RANK_KING ? RANK_ACE : rank + 1;
}

// The mirror of StockTurnSoakRankUp: one rank down, with the King below the Ace.
i32 RankDown(i32 rank)
{
   return rank == RANK_ACE ? RANK_KING : rank - 1;
}

// The rank after top on a pile that builds by step with the Ace after the King; none after a King.
bool StepFollows(i32 top, i32 rank, i32 step)
{
   if (top == RANK_KING)
   {
      return false;
   }
   i32 next = top;
   // Walks step ranks up the wrapping order, so a step of 3 from a top of 6 asks for a 9, and a
   // walk that passes the King goes on from the Ace.
   for (i32 i = 0; i < step; ++i)
   {
      next = StockTurnSoakRankUp(next);
   }
   return rank == next;
}

// True only when the card is the last card of the pile it points to; the single-card pickups of
// every rule set rely on it.
bool TopOf(const Card* card)
{
   return card->pile->CardTopGet() == card;
}

// Sums the card counts of every pile of one type; the oracles compare these totals with a winning
// count or with the game's score.
i32 Count(SolitaireHarness& harness, i32 type)
{
   i32 total = 0;
   for (i32 p = 0; p < harness.solitaire->cardPiles.count; ++p)
   {
      const CardPile* pile = harness.solitaire->cardPiles[p];
      total += pile->type == type ? pile->cards.count : 0;
   }
   return total;
}

// The rules' shared parts: whether any move is left, and a click on the stock or the reset.
class StockRules : public SoakRules
{
 public:
   // The harness is held by reference and must outlive the rules; every pile the oracles read
   // comes through it.
   explicit StockRules(SolitaireHarness& harnessUsed) : harness(harnessUsed) {}

   // ResultExpected uses this to tell a lost game from a running one: a game whose stock is spent
   // is lost only when nothing is left here.
   bool MoveLeft()
   {
      TraditionalSolitaireGame* game = harness.solitaire;
      for (i32 p = 0; p < game->cardPiles.count; ++p)
      {
         const CardPile* from = game->cardPiles[p];
         // Draw piles are skipped whole; every face-up card that the subclass's PickUpLegal
         // accepts is tried, including cards under others where a rule set lifts runs.
         for (i32 i = 0; from->type != CARD_PILE_TYPE_DRAW && i < from->cards.count; ++i)
         {
            const Card* card = from->cards[i];
            if (!card->faceUp || !PickUpLegal(card))
            {
               continue;
            }
            // Every other pile is offered the card through DropLegal, and the first one that
            // accepts returns true.
            for (i32 q = 0; q < game->cardPiles.count; ++q)
            {
               if (q != p && DropLegal(game->cardPiles[q], card))
               {
                  return true;
               }
            }
         }
      }
      return false;
   }

   // The cast holds only for games built on TalonSolitaire; ClockRules never calls it, since its
   // StockAct never turns or resets.
   TalonSolitaire* Talon() { return static_cast<TalonSolitaire*>(harness.solitaire); }

   // A turn of one stock card to the turned-card pile, or a reset while one is left.
   bool TurnOrReset(CardPile* turned, bool resetsAllowed)
   {
      // Returns whether it acted, so StockAct reports false only when neither a turn nor a reset
      // is possible.
      CardPile* stock = harness.StockGet();
      if (stock->cards.count > 0)
      {
         // A flip pile holds at most one turned card, so while it has one the stock stays shut
         // until that card is played; a talon pile takes turns freely.
         if (turned->cards.count > 0 && turned->type == CARD_PILE_TYPE_FLIP)
         {
            return false;
         }
         const i32 before = turned->cards.count;
         // The click on the stock's top is the turn; after the frames settle the turned pile must
         // be exactly one card longer.
         harness.ChoosePost(stock->CardTopGet());
         EXPECT_TRUE(harness.RunUntilSettled(20000));
         EXPECT_EQ(turned->cards.count, before + 1) << "one card turned";
         return true;
      }
      CardPile* talon = harness.TalonGet();
      // No reset when resets are off, when the talon is empty, or once two resets are used; in
      // every other case the game's own ResetAllowedCheck must agree.
      if (!resetsAllowed || talon->cards.count == 0 || Talon()->resetNum >= 2)
      {
         return false;
      }
      EXPECT_TRUE(Talon()->ResetAllowedCheck());
      const i32 cards = talon->cards.count;
      // The reset goes through the button's handler with no sender; afterwards every talon card
      // must be back in the stock, so a 14-card talon gives a 14-card stock.
      TalonSolitaire::ResetButtonHandler(nullptr, Talon());
      EXPECT_TRUE(harness.RunUntilSettled(20000));
      EXPECT_EQ(stock->cards.count, cards);
      return true;
   }

   // Shared with the subclasses, which read all piles through it.
   SolitaireHarness& harness;
};

class ClockRules : public StockRules
{
 public:
   using StockRules::StockRules;

   // Only the top face-up card of an hour or the single turned card can be carried.
   bool PickUpLegal(const Card* card) override
   {
      return card->faceUp && TopOf(card) &&
             (card->pile->type == CARD_PILE_TYPE_TABLEAU || card->pile->type == CARD_PILE_TYPE_FLIP);
   }

   bool DropLegal(const CardPile* target, const Card* card) override
   {
      // Waste pile 0 gathers the Kings; it takes any King and nothing else.
      if (target->type == CARD_PILE_TYPE_WASTE && target->secondaryID == 0)
      {
         return card->rank == RANK_KING;
      }
      // Hour pile h takes rank h + 1, so the pile with secondaryID 4 takes a 5.
      return target->type == CARD_PILE_TYPE_TABLEAU && target->secondaryID + 1 == card->rank;
   }

   std::string IdleFault() override
   {
      // Set once any hour holds a face-up card, for the check below that play can go on.
      bool faceUpTop = false;
      for (i32 hour = 0; hour < 12; ++hour)
      {
         const CardPile* pile = harness.ColumnGet(hour);
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            const Card* card = pile->cards[i];
            // A carried card must stay on top of its hour; a face-up card with another above it
            // was laid wrongly.
            if (card->faceUp && i + 1 < pile->cards.count)
            {
               return "a face-up card under another on hour " + std::to_string(hour);
            }
            // A face-up card of its own hour should already have moved on to the finished pile.
            if (card->faceUp && card->rank == hour + 1)
            {
               return "a card left on its own hour " + std::to_string(hour);
            }
            faceUpTop = faceUpTop || card->faceUp;
         }
      }
      const CardPile* kings = harness.PileGet(CARD_PILE_TYPE_WASTE, 0);
      for (i32 i = 0; i < kings->cards.count; ++i)
      {
         if (kings->cards[i]->rank != RANK_KING)
         {
            return "not a King on the King pile";
         }
      }
      const CardPile* flip = harness.PileGet(CARD_PILE_TYPE_FLIP, 0);
      if (flip->cards.count > 1)
      {
         return "more than one turned card";
      }
      // While the game runs, there must be either a face-up card to carry or a turned card; with
      // neither, play would be stuck in a state the rules never reach.
      if (harness.solitaire->gameResult == MINIGAME_RESULT_RUNNING && !faceUpTop && flip->cards.count == 0)
      {
         return "nothing to carry and no card turned";
      }
      // The score counts the cards off the hours: with 40 cards still on the tableau it must be
      // 12.
      if (harness.solitaire->ScoreGet() != 52 - Count(harness, CARD_PILE_TYPE_TABLEAU))
      {
         return "the score is not the cards off the hours";
      }
      return "";
   }

   i32 ResultExpected() override
   {
      // Empty hours win; from the fourth King on, the game is lost, and until then it runs.
      if (Count(harness, CARD_PILE_TYPE_TABLEAU) == 0)
      {
         return MINIGAME_RESULT_WON;
      }
      return harness.PileGet(CARD_PILE_TYPE_WASTE, 0)->cards.count >= 4 ? MINIGAME_RESULT_LOST
                                                                        : MINIGAME_RESULT_RUNNING;
   }

   // Clock gives this player nothing to turn, so StockAct never acts.
   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      return false;
   }

   // A card carried to its hour goes on to the finished pile at once.
   bool MovedOnCheck(const Card* card, const CardPile* target) override
   {
      // True when, after a drop on an hour, the card already sits on waste pile 1.
      return target->type == CARD_PILE_TYPE_TABLEAU && card->pile == harness.PileGet(CARD_PILE_TYPE_WASTE, 1);
   }
};

class CalculationRules : public StockRules
{
 public:
   using StockRules::StockRules;

   bool PickUpLegal(const Card* card) override
   {
      // Only the turned talon card or a column's top card can move.
      return card->faceUp && TopOf(card) &&
             (card->pile->type == CARD_PILE_TYPE_TALON || card->pile->type == CARD_PILE_TYPE_TABLEAU);
   }

   bool DropLegal(const CardPile* target, const Card* card) override
   {
      // Columns take only the talon card; with four columns on, the column with secondaryID 4
      // takes nothing.
      if (target->type == CARD_PILE_TYPE_TABLEAU)
      {
         return card->pile->type == CARD_PILE_TYPE_TALON && (target->secondaryID < 4 || !fourColumns);
      }
      if (target->type != CARD_PILE_TYPE_FOUNDATION)
      {
         return false;
      }
      // Foundation k builds by k + 1; empty, it takes twice its step as its first card, so
      // foundation 2 starts at 6 and goes on with 9.
      const i32 step = target->secondaryID + 1;
      const Card* top = target->CardTopGet();
      return top ? StepFollows(top->rank, card->rank, step) : card->rank == 2 * step;
   }

   std::string IdleFault() override
   {
      // Each base k must keep exactly its one card of rank k + 1, and each foundation must climb
      // from that base's rank by its step, card after card.
      for (i32 k = 0; k < 4; ++k)
      {
         const CardPile* base = harness.PileGet(CARD_PILE_TYPE_RESERVE, k);
         if (base->cards.count != 1 || base->cards[0]->rank != k + 1)
         {
            return "base " + std::to_string(k) + " moved";
         }
         const CardPile* foundation = harness.FoundationGet(k);
         i32 rank = k + 1;
         for (i32 i = 0; i < foundation->cards.count; ++i)
         {
            if (!StepFollows(rank, foundation->cards[i]->rank, k + 1))
            {
               return "foundation " + std::to_string(k) + " out of order";
            }
            rank = foundation->cards[i]->rank;
         }
      }
      // StockAct turns only onto an empty talon, so it never holds more than one card.
      if (harness.TalonGet()->cards.count > 1)
      {
         return "more than one turned card";
      }
      // The column with index 4 is the one DropLegal closes when fourColumns is on, so it must
      // stay empty.
      if (fourColumns && harness.ColumnGet(4)->cards.count > 0)
      {
         return "cards on the hidden column";
      }
      return "";
   }

   i32 ResultExpected() override
   {
      // 48 foundation cards is the whole deck but the four bases.
      if (Count(harness, CARD_PILE_TYPE_FOUNDATION) == 48)
      {
         return MINIGAME_RESULT_WON;
      }
      // Lost only once the stock is spent and MoveLeft finds no legal move.
      return harness.StockGet()->cards.count == 0 && !MoveLeft() ? MINIGAME_RESULT_LOST
                                                                 : MINIGAME_RESULT_RUNNING;
   }

   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      CardPile* stock = harness.StockGet();
      // A card is turned only onto an empty talon, so each turned card must be placed before the
      // next turn; the talon then holds exactly that one card.
      if (stock->cards.count == 0 || harness.TalonGet()->cards.count > 0)
      {
         return false;
      }
      harness.ChoosePost(stock->CardTopGet());
      EXPECT_TRUE(harness.RunUntilSettled(20000));
      EXPECT_EQ(harness.TalonGet()->cards.count, 1);
      return true;
   }

   // Drawn per seed by the setup below, so DropLegal and IdleFault follow the same option the game
   // was given.
   bool fourColumns = true;
};

class EagleWingRules : public StockRules
{
 public:
   using StockRules::StockRules;

   bool PickUpLegal(const Card* card) override
   {
      // Any face-up wing card can be lifted together with the cards above it; reserve and talon
      // give only their top card.
      switch (card->pile->type)
      {
      case CARD_PILE_TYPE_TABLEAU:
         return card->faceUp;
      case CARD_PILE_TYPE_RESERVE:
      case CARD_PILE_TYPE_TALON:
         return card->faceUp && TopOf(card);
      default:
         return false;
      }
   }

   bool DropLegal(const CardPile* target, const Card* card) override
   {
      const Card* top = target->CardTopGet();
      if (target->type == CARD_PILE_TYPE_TABLEAU)
      {
         // From a wing the whole run above the card moves, so picking the second of three cards
         // moves 2; from any other pile one card moves.
         const i32 moving = card->pile->type == CARD_PILE_TYPE_TABLEAU
                                ? card->pile->cards.count - card->pile->CardIndexGet(card)
                                : 1;
         // A wing never holds more than 3 cards; an empty wing takes anything, else the same suit
         // one rank down, with the King below the Ace.
         return moving + target->cards.count <= 3 &&
                (!top || (top->suit == card->suit && RankDown(top->rank) == card->rank));
      }
      if (target->type == CARD_PILE_TYPE_FOUNDATION)
      {
         // Foundations take single top cards only: the same suit one rank up with wraparound, or
         // firstRank on an empty one.
         return TopOf(card) &&
                (top ? top->suit == card->suit && StockTurnSoakRankUp(top->rank) == card->rank : card->rank == firstRank);
      }
      return false;
   }

   std::string IdleFault() override
   {
      // An empty wing is a fault only while the reserve fetched here still holds cards.
      const bool trunkHolds = harness.PileGet(CARD_PILE_TYPE_RESERVE, -1)->cards.count > 0;
      for (i32 wing = 0; wing < 8; ++wing)
      {
         const i32 cards = harness.ColumnGet(wing)->cards.count;
         if (cards > 3 || (cards == 0 && trunkHolds))
         {
            return "wing " + std::to_string(wing) + " holds " + std::to_string(cards);
         }
      }
      for (i32 f = 0; f < 4; ++f)
      {
         const CardPile* foundation = harness.FoundationGet(f);
         for (i32 i = 0; i < foundation->cards.count; ++i)
         {
            const Card* under = i > 0 ? foundation->cards[i - 1] : nullptr;
            const Card* card = foundation->cards[i];
            if (under ? under->suit != card->suit || StockTurnSoakRankUp(under->rank) != card->rank
                      : card->rank != firstRank)
            {
               return "foundation " + std::to_string(f) + " out of order";
            }
         }
      }
      // The stock may be reset at most twice in a game.
      return Talon()->resetNum > 2 ? "more than two resets" : "";
   }

   i32 ResultExpected() override
   {
      // Eagle Wing is judged only for the win; this oracle never expects a loss.
      return Count(harness, CARD_PILE_TYPE_FOUNDATION) == 52 ? MINIGAME_RESULT_WON : MINIGAME_RESULT_RUNNING;
   }

   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      return TurnOrReset(harness.TalonGet(), true);
   }

   // The Ace until the setup's hook reads foundation 0's first card after the deal, so the
   // foundations are judged from whatever rank they began with.
   i32 firstRank = RANK_ACE;
};

class BetsyRossRules : public StockRules
{
 public:
   using StockRules::StockRules;

   bool PickUpLegal(const Card* card) override
   {
      // Only the turned talon card moves; the bases and foundations are fixed once dealt.
      return card->faceUp && TopOf(card) && card->pile->type == CARD_PILE_TYPE_TALON;
   }

   bool DropLegal(const CardPile* target, const Card* card) override
   {
      const Card* top = target->CardTopGet();
      // An empty foundation takes nothing; foundation k builds on its top card by k + 1, with
      // wraparound.
      return target->type == CARD_PILE_TYPE_FOUNDATION && top &&
             StepFollows(top->rank, card->rank, target->secondaryID + 1);
   }

   std::string IdleFault() override
   {
      for (i32 k = 0; k < 4; ++k)
      {
         const CardPile* base = harness.PileGet(CARD_PILE_TYPE_RESERVE, k);
         if (base->cards.count != 1 || base->cards[0]->rank != k + 1)
         {
            return "base " + std::to_string(k) + " moved";
         }
         const CardPile* foundation = harness.FoundationGet(k);
         // Foundation k must keep its first card, twice its base's rank: foundation 3, on base 4,
         // starts at 8.
         if (foundation->cards.count == 0 || foundation->cards[0]->rank != 2 * (k + 1))
         {
            return "foundation " + std::to_string(k) + " lost its first card";
         }
         for (i32 i = 1; i < foundation->cards.count; ++i)
         {
            if (!StepFollows(foundation->cards[i - 1]->rank, foundation->cards[i]->rank, k + 1))
            {
               return "foundation " + std::to_string(k) + " out of order";
            }
         }
      }
      return "";
   }

   i32 ResultExpected() override
   {
      // Won once every card has left the stock and the talon.
      if (harness.StockGet()->cards.count == 0 && harness.TalonGet()->cards.count == 0)
      {
         return MINIGAME_RESULT_WON;
      }
      // Lost only with the stock spent, both resets used and no move left.
      return harness.StockGet()->cards.count == 0 && Talon()->resetNum >= 2 && !MoveLeft()
                 ? MINIGAME_RESULT_LOST
                 : MINIGAME_RESULT_RUNNING;
   }

   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      return TurnOrReset(harness.TalonGet(), true);
   }
};

class AlhambraRules : public StockRules
{
 public:
   using StockRules::StockRules;

   bool PickUpLegal(const Card* card) override
   {
      const i32 type = card->pile->type;
      // Only the top cards of the talon, reserves and the flip pile can move.
      return card->faceUp && TopOf(card) &&
             (type == CARD_PILE_TYPE_TALON || type == CARD_PILE_TYPE_RESERVE || type == CARD_PILE_TYPE_FLIP);
   }

   bool DropLegal(const CardPile* target, const Card* card) override
   {
      const Card* top = target->CardTopGet();
      if (target->type == CARD_PILE_TYPE_FOUNDATION)
      {
         // Every foundation keeps its first card, so an empty one takes nothing, and each takes
         // only its own suit.
         if (!top || top->suit != card->suit)
         {
            return false;
         }
         // The first four foundations build up and the last four down, with no wraparound: nothing
         // goes on a King going up or on an Ace going down.
         return target->secondaryID < 4 ? top->rank != RANK_KING && card->rank == top->rank + 1
                                        : top->rank != RANK_ACE && card->rank == top->rank - 1;
      }
      if (target->type == CARD_PILE_TYPE_TALON)
      {
         // The talon always takes the card turned onto the flip pile; other cards must match its
         // top's suit and be one rank away, either way, with wraparound.
         return card->pile->type == CARD_PILE_TYPE_FLIP ||
                (top && top->suit == card->suit &&
                 (StockTurnSoakRankUp(top->rank) == card->rank || RankDown(top->rank) == card->rank));
      }
      return false;
   }

   std::string IdleFault() override
   {
      // Foundation f keeps suit f % 4 and starts with an Ace for f below 4 or a King otherwise,
      // then runs by one in that direction.
      for (i32 f = 0; f < 8; ++f)
      {
         const CardPile* foundation = harness.FoundationGet(f);
         if (foundation->cards.count == 0 || foundation->cards[0]->suit != f % 4 ||
             foundation->cards[0]->rank != (f < 4 ? RANK_ACE : RANK_KING))
         {
            return "foundation " + std::to_string(f) + " lost its first card";
         }
         for (i32 i = 1; i < foundation->cards.count; ++i)
         {
            const Card* under = foundation->cards[i - 1];
            const Card* card = foundation->cards[i];
            if (card->suit != under->suit || card->rank != under->rank + (f < 4 ? 1 : -1))
            {
               return "foundation " + std::to_string(f) + " out of order";
            }
         }
      }
      if (harness.PileGet(CARD_PILE_TYPE_FLIP, -1)->cards.count > 1)
      {
         return "more than one turned card";
      }
      return Talon()->resetNum > 2 ? "more than two resets" : "";
   }

   i32 ResultExpected() override
   {
      // 104 foundation cards means both decks are home.
      if (Count(harness, CARD_PILE_TYPE_FOUNDATION) == 104)
      {
         return MINIGAME_RESULT_WON;
      }
      // Resets are of no more use once two are spent or the talon has nothing to gather.
      const bool resetsUseless = Talon()->resetNum >= 2 || harness.TalonGet()->cards.count == 0;
      return harness.StockGet()->cards.count == 0 && resetsUseless && !MoveLeft() ? MINIGAME_RESULT_LOST
                                                                                  : MINIGAME_RESULT_RUNNING;
   }

   bool StockAct(std::mt19937& random) override
   {
      (void)random;
      // Turns go onto the flip pile, which TurnOrReset keeps shut while it holds a card.
      return TurnOrReset(harness.PileGet(CARD_PILE_TYPE_FLIP, -1), true);
   }
};

TEST(StockTurnSoakTest, Clock)
{
   ClockSolitaire game;
   ClockSolitaire fresh;
   SolitaireHarness harness;
   // Each frame the harness runs advances 50 ms.
   harness.frameMilliseconds = 50;
   harness.SolitaireEnter(&game);
   harness.ConservedEveryFrame();
   ClockRules rules(harness);
   // DealWinnableHand is turned on for one seed in three.
   const SoakSetup setup = {
       "ClockSolitaire", 1,
       [](std::mt19937& options)
       { SolitaireHarness::OptionSet("ClockSolitaire", "DealWinnableHand", options() % 3 == 0); },
       nullptr};
   SoakRun(rules, harness, game, fresh, setup, 200);
}

TEST(StockTurnSoakTest, Calculation)
{
   CalculationSolitaire game;
   CalculationSolitaire fresh;
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   harness.SolitaireEnter(&game);
   harness.ConservedEveryFrame();
   CalculationRules rules(harness);
   // The option lambda captures the rules so that fourColumns matches the option the game is
   // given.
   const SoakSetup setup = {"CalculationSolitaire", 1,
                            [&](std::mt19937& options)
                            {
                               // Four columns for three seeds in four.
                               rules.fourColumns = options() % 4 != 0;
                               SolitaireHarness::OptionSet("CalculationSolitaire", "FourColumns",
                                                           rules.fourColumns);
                            },
                            nullptr};
   SoakRun(rules, harness, game, fresh, setup, 400);
}

TEST(StockTurnSoakTest, EagleWing)
{
   EagleWingSolitaire game;
   EagleWingSolitaire fresh;
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   harness.SolitaireEnter(&game);
   harness.ConservedEveryFrame();
   EagleWingRules rules(harness);
   const SoakSetup setup = {
       "EagleWingSolitaire", 1,
       [](std::mt19937& options)
       { SolitaireHarness::OptionSet("EagleWingSolitaire", "SeventeenCardReserve", options() % 2 == 0); },
       [&]()
       {
          // -1 when foundation 0 is empty, which no card rank matches.
          rules.firstRank =
              harness.FoundationGet(0)->cards.count > 0 ? harness.FoundationGet(0)->cards[0]->rank : -1;
       }};
   SoakRun(rules, harness, game, fresh, setup, 250);
}

TEST(StockTurnSoakTest, BetsyRoss)
{
   BetsyRossSolitaire game;
   BetsyRossSolitaire fresh;
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   harness.SolitaireEnter(&game);
   harness.ConservedEveryFrame();
   BetsyRossRules rules(harness);
   // Betsy Ross has no options to draw.
   const SoakSetup setup = {"BetsyRossSolitaire", 1, [](std::mt19937&) {}, nullptr};
   SoakRun(rules, harness, game, fresh, setup, 700);
}

TEST(StockTurnSoakTest, Alhambra)
{
   AlhambraSolitaire game;
   AlhambraSolitaire fresh;
   SolitaireHarness harness;
   harness.frameMilliseconds = 50;
   // Entered with two decks, matching the setup's 2 and the 104-card win.
   harness.SolitaireEnter(&game, 2);
   harness.ConservedEveryFrame();
   AlhambraRules rules(harness);
   const SoakSetup setup = {"AlhambraSolitaire", 2, [](std::mt19937&) {}, nullptr};
   SoakRun(rules, harness, game, fresh, setup, 300);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
