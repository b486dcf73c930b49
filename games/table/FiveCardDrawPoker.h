// Five Card Draw: each hand every player antes or sits out, takes five cards, bets, replaces up to
// three cards, bets again and shows down, the pots going to the best hands they are open to; the
// game runs until one player holds all the money or for 25 or 50 hands.
#pragma once

#include "cardgame/TablePokerGame.h"

namespace Corvale
{
enum FiveCardDrawPokerState : i32
{
   FIVE_CARD_DRAW_STATE_NONE = 0,
   FIVE_CARD_DRAW_STATE_ANTE = 1,
   FIVE_CARD_DRAW_STATE_DEAL = 2,
   FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW = 3,
   FIVE_CARD_DRAW_STATE_DRAW = 4,
   FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW = 5,
   FIVE_CARD_DRAW_STATE_SHOWDOWN = 6
};

class FiveCardDrawPoker : public TablePokerGame
{
 public:
   static void ReflectionRegister();
   static FiveCardDrawPoker instance;

   i32 GameNumberGet() override { return 11; }
   const char* GameNameGet() override { return "FiveCardDrawPoker"; }
   const char* HelpNameGet() override;
   const char* DisplayNameGet() override;
   const char* StatisticsNameGet() override;
   const char* LayerNameGet() override { return "TablePokerGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::FiveCardDrawPoker"; }
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }

   void Init() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void AITurnTake() override;
   void TurnBegin() override;
   void SubgameEvent(i32 value) override;
   void ResultsShow() override;
   void Refresh() override;
   bool CommandExecute(const Command& command) override;
   void HandsSort() override;
   void CardChoose(Card* card) override;
   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;

   i32 BetMinimumGet() override;
   i32 BetMaximumGet() override;
   i32 BetStepGet() override;
   bool RaiseCapCheck() override { return ManyPlayersCheck(); }
   bool DrawTurnCheck() override;
   bool AnteTurnCheck() override { return AntePendingCheck(); }
   bool BetTurnCheck() override { return BetPendingCheck(); }
   bool DrawPendingCheck() override;
   bool BettingStateCheck() override;
   bool ShowdownStateCheck() override { return state == FIVE_CARD_DRAW_STATE_SHOWDOWN; }

   // More than two players in the game and the hand: raises are capped.
   bool ManyPlayersCheck();
   bool AntePendingCheck();
   bool BetPendingCheck();
   // "WinItAll" 0, "25Hands" 25, "50Hands" 50; anything else plays as "WinItAll".
   i32 HandsLimitGet();
   // The end of the hand: the pots paid, then the next hand or the end of the game.
   void Showdown();

   // The computer player.
   float HandStrengthGet();
   void BetChooseAI();
   void DrawChooseAI();
   // The random amount from a to the maximum, on the computer's step and within the limits.
   i32 BetAmountRandomGet(i32 a);
   static i32 RoundDownToMultiple(i32 value, i32 step);

   i32 handIndex = 0;
   FiveCardDrawPokerState state = FIVE_CARD_DRAW_STATE_NONE;

 protected:
   i32 LimitConstGet(const char* key);
};
} // namespace Corvale
