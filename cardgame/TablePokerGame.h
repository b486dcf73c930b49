// The base of table poker played for money against computer players: each player's money, the pot
// and the bet to match, the five betting actions with their legality and the cap on raises, the
// draw, showing a hand, the side pots of players who went all in, comparing shown hands, the panel
// texts and the ante, bet and results popups. The game decides the phases of a hand.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "cardgame/PokerHandEvaluator.h"

namespace Corvale
{
class Card;
class CardPile;

// The ante popup's commands; the game executes them.
constexpr i32 COMMAND_ANTE = 28;
constexpr i32 COMMAND_SIT_OUT = 29;

// A player's last action in the hand; 0-2 show no text on the panel.
enum TablePokerPlayerStatus : i32
{
   TABLE_POKER_STATUS_NONE = 0,
   TABLE_POKER_STATUS_ANTE = 1,
   TABLE_POKER_STATUS_SIT_OUT = 2,
   TABLE_POKER_STATUS_CHECK = 3,
   TABLE_POKER_STATUS_CALL = 4,
   TABLE_POKER_STATUS_OPEN = 5,
   TABLE_POKER_STATUS_RAISE = 6,
   TABLE_POKER_STATUS_ALL_IN = 7,
   TABLE_POKER_STATUS_FOLD = 8,
   TABLE_POKER_STATUS_DRAW = 9,
   TABLE_POKER_STATUS_HAND_SHOWN = 10
};

// A seat at the poker table; its money is minigameScore.
class TablePokerPlayer : public Player
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::TablePokerPlayer"; }
   static void ReflectionRegister();
   // Everything of the current hand back to nothing.
   void HandFieldsClear();

   TablePokerPlayerStatus pokerStatus = TABLE_POKER_STATUS_NONE;
   // The amount of an open or raise, or the cards drawn.
   i32 pokerStatusQuantity = 0;
   bool allIn = false;
   // Acted in this betting round; acts again only after a bet or a raise.
   bool readyForBettingEnd = false;
   // Money put into the pot in this hand.
   i32 subgameBetTotal = 0;
   bool drawSelectionMade = false;
   i32 cardsDrawnCount = 0;
   PokerHandType pokerHandTypeHigh = POKER_HAND_TYPE_NONE;
};

// One pot of the showdown: what it holds and the all-in level that closes it (0 for the last).
struct TablePokerPot
{
   i32 amount = 0;
   i32 cap = 0;
};

// A hand shown at the showdown, its cards in the evaluator's order.
struct TablePokerShownHand
{
   Player* player = nullptr;
   Table<Card*> hand;
   PokerHandType type = POKER_HAND_TYPE_NONE;
};

class TablePokerGame : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();

   const char* ReflectionTypeNameGet() override { return "Corvale::TablePokerGame"; }
   Player* PlayerCreate() override;

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void PlayerActiveAdvance() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void ControlsRefresh() override;
   bool CommandExecute(const Command& command) override;

   // The table poker operations, in their virtual order.
   virtual void BetCheck();
   virtual void BetCall();
   virtual void BetOpen(i32 amount);
   virtual void BetRaise(i32 amount);
   virtual void BetFold();
   virtual void CardsDiscard();
   virtual void StandPat();
   virtual i32 BetMinimumGet() = 0;
   virtual i32 BetMaximumGet() = 0;
   virtual i32 BetStepGet() = 0;
   virtual i32 RaisesMaxGet() { return 3; }
   virtual bool RaiseCapCheck() = 0;
   virtual bool CheckAllowedCheck();
   virtual bool CallAllowedCheck();
   virtual bool OpenAllowedCheck();
   virtual bool RaiseAllowedCheck();
   virtual bool DrawTurnCheck() = 0;
   virtual bool AnteTurnCheck() = 0;
   virtual bool BetTurnCheck() = 0;
   virtual bool DrawPendingCheck() = 0;
   virtual bool BettingEndCheck();
   virtual bool DrawEndCheck();
   virtual bool BettingStateCheck() = 0;
   virtual bool ShowdownStateCheck() = 0;

   void ButtonsUpdate();
   // Moves up to amount of the active player's money into the pot; the amount moved.
   i32 PlayerMoneyUse(i32 amount);
   i32 CallAmountGet();
   i32 AnteAmountGet();
   i32 PlayersAbleToBetCount();
   void PlayersActedReset();
   i32 PlayersActedCount();
   // Players in the game and in the hand.
   i32 PlayersNotFoldedCount();
   bool HandsShownCheck();
   void HandShow();
   // One pot per all-in level, lowest first, then the open pot.
   void SidePotsCompute(Table<TablePokerPot>& pots);
   static bool HandBetterCheck(const TablePokerShownHand& a, const TablePokerShownHand& b);
   // The money on line 1 and the last action on line 2 of each panel, the pot on the common panel.
   void PanelTextsUpdate();
   // Open the popup while the local human must answer (and nothing is queued); see ControlsRefresh.
   void AntePrompt();
   void BetPrompt();
   void ResultsPopupPush();

   TablePokerPlayer* PokerPlayerGet(Player* player);
   TablePokerPlayer* PokerPlayerActiveGet();
   CardPile* DrawPileGet();
   CardPile* DiscardPileGet();

   i32 potAmount = 0;
   i32 currentBet = 0;
   i32 raiseCount = 0;
   i32 delayShowHand = 0;
   i32 delayLocalHumanMoneyUse = 0;

 protected:
   bool AntePromptNeededCheck();
   bool BetPromptNeededCheck();
   void BettingPopupsClose();
};
} // namespace Corvale
