// Table poker's money and betting: the actions and their legality, the pot and its side pots, the
// draw, the shown hands and their comparison, the panel texts and when the popups open.
#include "cardgame/TablePokerGame.h"

#include <cstdio>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/ChipPile.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "cardgame/TablePokerGamePopups.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
namespace
{
constexpr i32 POKER_HAND_CARDS = 5;

i32 RankAceHigh(const Card* card)
{
   // Aces are mapped to RANK_ACE_HIGH so that every comparison here ranks an ace above a king
   // rather than below a two.
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// At position i: 1 when a's rank is higher, -1 when b's is, 0 on equal ranks.
i32 RankCompare(const TablePokerShownHand& a, const TablePokerShownHand& b, i32 i)
{
   // Ranks are compared with aces high. Suits play no part, so two cards of equal rank give 0 and
   // the caller moves on to the next position.
   const i32 rankA = RankAceHigh(a.hand[i]);
   const i32 rankB = RankAceHigh(b.hand[i]);
   return rankA == rankB ? 0 : (rankA > rankB ? 1 : -1);
}

bool CardBetterAt(const TablePokerShownHand& a, const TablePokerShownHand& b, i32 i)
{
   // The evaluator's CardBeforeCheck breaks the tie once all the compared ranks are equal, so the
   // result can still differ between two cards of the same rank.
   return PokerHandEvaluator::CardBeforeCheck(a.hand[i], b.hand[i]);
}

i32 SaturatingAdd(i32 value, i64 amount)
{
   // The sum is taken in 64 bits and clamped to the i32 range. For example, INT32_MAX - 5 plus 10
   // gives INT32_MAX instead of wrapping to a negative value.
   const i64 sum = static_cast<i64>(value) + amount;
   return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<i32>(sum));
}
} // namespace

// ---- The player ----

void TablePokerPlayer::Clear()
{
   // The base fields are reset first. pokerHandTypeHigh is reset only here and not in
   // HandFieldsClear, so a new hand keeps the last shown hand type until it is shown again.
   Player::Clear();
   HandFieldsClear();
   pokerHandTypeHigh = POKER_HAND_TYPE_NONE;
}

void TablePokerPlayer::HandFieldsClear()
{
   // Each field of one hand is reset. SubgameNew calls this for every seat at the start of each
   // hand.
   pokerStatus = TABLE_POKER_STATUS_NONE;
   pokerStatusQuantity = 0;
   allIn = false;
   readyForBettingEnd = false;
   subgameBetTotal = 0;
   drawSelectionMade = false;
   cardsDrawnCount = 0;
}

void TablePokerPlayer::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<TablePokerPlayer>>("Corvale::TablePokerPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Player).name());
   // Clear runs as the init method when reflection creates a player, so a restored player starts
   // from the same defaults as a new one.
   record->initMethod = &TablePokerPlayer::Clear;
   // The string names are the keys under which these fields are recorded, so renaming one breaks
   // data recorded under the old name.
   record->FieldAdd(&TablePokerPlayer::pokerStatus, "pokerStatus");
   record->FieldAdd(&TablePokerPlayer::pokerStatusQuantity, "pokerStatusQuantity");
   record->FieldAdd(&TablePokerPlayer::allIn, "allIn");
   record->FieldAdd(&TablePokerPlayer::readyForBettingEnd, "readyForBettingEnd");
   record->FieldAdd(&TablePokerPlayer::subgameBetTotal, "subgameBetTotal");
   record->FieldAdd(&TablePokerPlayer::drawSelectionMade, "drawSelectionMade");
   record->FieldAdd(&TablePokerPlayer::cardsDrawnCount, "cardsDrawnCount");
   record->FieldAdd(&TablePokerPlayer::pokerHandTypeHigh, "pokerHandTypeHigh");
   ReflectionManager::TypeRegister(record);
}

// ---- The game ----

void TablePokerGame::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<TablePokerGame>>("Corvale::TablePokerGame");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&TablePokerGame::potAmount, "potAmount");
   record->FieldAdd(&TablePokerGame::currentBet, "currentBet");
   record->FieldAdd(&TablePokerGame::raiseCount, "raiseCount");
   ReflectionManager::TypeRegister(record);
}

Player* TablePokerGame::PlayerCreate()
{
   // Every player seat is a TablePokerPlayer, so PokerPlayerGet's dynamic_cast succeeds for the
   // players made here.
   return MemoryNew<TablePokerPlayer>(HEAP_DEFAULT);
}

TablePokerPlayer* TablePokerGame::PokerPlayerGet(Player* player)
{
   return dynamic_cast<TablePokerPlayer*>(player);
}

TablePokerPlayer* TablePokerGame::PokerPlayerActiveGet()
{
   return PokerPlayerGet(PlayerActiveGet());
}

CardPile* TablePokerGame::DrawPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

CardPile* TablePokerGame::DiscardPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
}

void TablePokerGame::Init()
{
   // The counters and money state are reset before CardGame::Init runs, so the base init sees an
   // empty pot and no bet.
   nextCardPileID = 0;
   potAmount = 0;
   currentBet = 0;
   raiseCount = 0;
   CardGame::Init();
   ButtonsUpdate();
   // Without constants, both delays fall back to 0, which means no wait.
   delayShowHand = constants ? ConstIntGet(constants, "DelayShowHand") : 0;
   delayLocalHumanMoneyUse = constants ? ConstIntGet(constants, "DelayLocalHumanMoneyUse") : 0;
}

void TablePokerGame::GUIInit(LayerWidget* pushedLayer)
{
   CardGame::GUIInit(pushedLayer);
   ButtonsUpdate();
}

void TablePokerGame::BettingPopupsClose()
{
   Popup* const popups[] = {&TablePokerGameAntePopup::instance, &TablePokerGameBetPopup::instance};
   for (Popup* popup : popups)
   {
      // A popup is closed only if the manager has it open. It is removed from phasePopups in
      // either case, so a later PhasePopupUpdate does not treat it as still shown.
      if (PopupManager::IndexGet(popup) >= 0)
      {
         PopupManager::Close(popup);
      }
      phasePopups.Remove(popup);
   }
}

void TablePokerGame::Deinit()
{
   // The betting popups are closed before the base deinit, so that no popup keeps pointing at a
   // game being torn down.
   BettingPopupsClose();
   CardGame::Deinit();
}

void TablePokerGame::TextsRefresh()
{
   CardGame::TextsRefresh();
   PanelTextsUpdate();
}

void TablePokerGame::GameNew()
{
   nextCardID = 0;
   // The old cards are deleted and card ids restart at 0 before the base GameNew deals the new
   // game.
   CardsDelete();
   RefreshMark();
   NonSolitaireFrontendBasedCardGame::GameNew();
   HelpLabelsUpdate();
   BettingPopupsClose();
   // Every player starts with InitialScore, or 0 without constants. Both the current money and the
   // money at the start of the hand get this value.
   const i32 initial = constants ? ConstIntGet(constants, "InitialScore") : 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      TablePokerPlayer* player = PokerPlayerGet(players[i]);
      if (player)
      {
         player->minigameScore = initial;
         player->minigameScoreSubgameBegin = initial;
      }
   }
}

void TablePokerGame::SubgameNew()
{
   // The pot's amount and chips are emptied before the base SubgameNew starts the new hand.
   potAmount = 0;
   currentBet = 0;
   ChipPile* pot = ChipPilePotGet();
   if (pot)
   {
      pot->Clear();
   }
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   for (i32 i = 0; i < players.count; ++i)
   {
      TablePokerPlayer* player = PokerPlayerGet(players[i]);
      if (!player)
      {
         continue;
      }
      // A player with no money left, or who is out of the game, takes no part in this hand. With a
      // score of 0, subgameIn is false even when minigameIn is true.
      player->subgameIn = player->minigameIn && player->minigameScore > 0;
      player->HandFieldsClear();
   }
   ButtonsUpdate();
}

void TablePokerGame::PlayerActiveAdvance()
{
   // Outside betting, the base class picks the next player.
   if (!BettingStateCheck())
   {
      NonSolitaireFrontendBasedCardGame::PlayerActiveAdvance();
      return;
   }
   const i32 index = PlayerIndexGet(PlayerActiveGet());
   // The search walks round the table from the seat after the active one. It skips seats that are
   // out of the game, folded or all in. At step == players.count it comes back to the active seat
   // itself. If no seat qualifies, the active player stays unchanged, yet TurnBegin is still
   // called.
   for (i32 step = 1; index >= 0 && step <= players.count; ++step)
   {
      TablePokerPlayer* next = PokerPlayerGet(players[(index + step) % players.count]);
      if (next && next->minigameIn && next->subgameIn && !next->allIn)
      {
         playerActiveID = next->id;
         RefreshMark();
         break;
      }
   }
   PlayerPanelFramesRefresh();
   TurnBegin();
}

// ---- Popups and buttons ----

void TablePokerGame::ResultsPopupPush()
{
   TablePokerGameResultsPopup& popup = TablePokerGameResultsPopup::instance;
   // The results popup opens only once the game has a result, and only if it is not already open.
   if (gameResult == MINIGAME_RESULT_RUNNING || PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
}

void TablePokerGame::ResultsShow()
{
   ResultsPopupPush();
}

void TablePokerGame::ResultsHide()
{
   if (PopupManager::IndexGet(&TablePokerGameResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&TablePokerGameResultsPopup::instance);
   }
}

bool TablePokerGame::AntePromptNeededCheck()
{
   // An ante prompt is needed only on the human's turn, while the game and the hand are running,
   // during the ante phase.
   return HumanTurnCheck() && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver && AnteTurnCheck();
}

bool TablePokerGame::BetPromptNeededCheck()
{
   // The ante phase wins over betting, so both popups are never requested for the same turn.
   return HumanTurnCheck() && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver && !AnteTurnCheck() &&
          BetTurnCheck();
}

void TablePokerGame::AntePrompt()
{
   TablePokerGameAntePopup::instance.game = this;
   // The game pointer is set before the update, so the popup's commands reach this game when it
   // opens.
   PhasePopupUpdate(&TablePokerGameAntePopup::instance, AntePromptNeededCheck());
}

void TablePokerGame::BetPrompt()
{
   TablePokerGameBetPopup::instance.game = this;
   PhasePopupUpdate(&TablePokerGameBetPopup::instance, BetPromptNeededCheck());
}

void TablePokerGame::ControlsRefresh()
{
   // An open popup stays while the human must answer; reopening it while his answer waits in the
   // queue would halt the queue beneath a modal popup.
   AntePrompt();
   // BetPrompt runs after AntePrompt. Since their conditions exclude each other, at most one
   // betting popup is requested.
   BetPrompt();
   ButtonsUpdate();
}

void TablePokerGame::ButtonsUpdate()
{
   // Discard and Stand Pat are shown only on the human's own draw turn.
   const bool drawing = HumanTurnCheck() && DrawTurnCheck();
   if (discardButton)
   {
      discardButton->VisibleSet(drawing);
   }
   if (standPatButton)
   {
      standPatButton->VisibleSet(drawing);
   }
   if (continueButton)
   {
      // Continue is shown only between hands, when the hand is over but the game has no result
      // yet.
      continueButton->VisibleSet(subgameOver && gameResult == MINIGAME_RESULT_RUNNING);
   }
}

// ---- Commands ----

bool TablePokerGame::CommandExecute(const Command& command)
{
   // A command no longer pending or allowed (posted before the table changed) is dropped.
   switch (command.type)
   {
   // Command type 0 is taken as handled and does nothing.
   case 0:
      // Returning true reports the command as handled here, even when its action was refused. Only
      // unknown types go to the base class.
      return true;
   case COMMAND_BET_FOLD:
      if (BetTurnCheck())
      {
         BetFold();
      }
      return true;
   case COMMAND_BET_CHECK:
      // Each action is checked again against the current turn and its legality, so a command
      // posted before the table changed does nothing.
      if (BetTurnCheck() && CheckAllowedCheck())
      {
         BetCheck();
      }
      return true;
   case COMMAND_BET_CALL:
      if (BetTurnCheck() && CallAllowedCheck())
      {
         BetCall();
      }
      return true;
   case COMMAND_BET_OPEN:
   case COMMAND_BET_RAISE:
   {
      // Open and raise share the turn check, the legality check and the amount check; only the
      // final call differs.
      const bool open = command.type == COMMAND_BET_OPEN;
      if (!BetTurnCheck() || !(open ? OpenAllowedCheck() : RaiseAllowedCheck()))
      {
         return true;
      }
      // Only an amount within the round's limits, as the bet popup and the computer players post
      // it: one from elsewhere (a saved queue) outside them is refused with a log line.
      const i32 amount = command.intParam0;
      if (!CommandValueInRangeCheck("TablePokerGame::CommandExecute", "the amount", amount, BetMinimumGet(),
                                    BetMaximumGet()))
      {
         return true;
      }
      if (open)
      {
         BetOpen(amount);
      }
      else
      {
         BetRaise(amount);
      }
      return true;
   }
   case COMMAND_CONTINUE:
      // A new hand starts only if the current one is over and the game has not ended.
      if (subgameOver && gameResult == MINIGAME_RESULT_RUNNING)
      {
         SubgameNew();
      }
      return true;
   case COMMAND_DISCARD:
      if (DrawTurnCheck())
      {
         CardsDiscard();
      }
      return true;
   case COMMAND_STAND_PAT:
      if (DrawTurnCheck())
      {
         StandPat();
      }
      return true;
   default:
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
}

// ---- Money and betting ----

i32 TablePokerGame::PlayerMoneyUse(i32 amount)
{
   // Money always comes from the active player. Callers must act on that player's turn.
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return 0;
   }
   // The amount is capped at what the player holds. For example, with 30 left and a request of 50,
   // only 30 moves and the player goes all in.
   i32 used = amount < player->minigameScore ? amount : player->minigameScore;
   // A negative amount would take money out of the pot.
   used = used < 0 ? 0 : used;
   player->minigameScore = SaturatingAdd(player->minigameScore, -static_cast<i64>(used));
   player->subgameBetTotal = SaturatingAdd(player->subgameBetTotal, used);
   // A score at or below 0 marks the player all in. PlayerActiveAdvance and PlayersAbleToBetCount
   // then skip the player.
   if (player->minigameScore <= 0)
   {
      player->allIn = true;
      player->pokerStatus = TABLE_POKER_STATUS_ALL_IN;
   }
   potAmount = SaturatingAdd(potAmount, used);
   ChipPile* pot = ChipPilePotGet();
   // The chip pile gets only a positive amount. potAmount is still updated through SaturatingAdd,
   // with nothing added when used is 0.
   if (pot && used > 0)
   {
      pot->ValueAdd(used);
   }
   TextsRefresh();
   return used;
}

i32 TablePokerGame::CallAmountGet()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   // This is the difference between the bet to match and what the player has already put in this
   // hand. It is 0 when the player is level with currentBet.
   return player ? currentBet - player->subgameBetTotal : 0;
}

i32 TablePokerGame::AnteAmountGet()
{
   return constants ? ConstIntGet(constants, "AnteAmount") : 0;
}

i32 TablePokerGame::PlayersAbleToBetCount()
{
   i32 count = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // A player counts only if they are in the game, in the hand and not all in.
      count += player && player->minigameIn && player->subgameIn && !player->allIn ? 1 : 0;
   }
   return count;
}

void TablePokerGame::PlayersActedReset()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      TablePokerPlayer* player = PokerPlayerGet(players[i]);
      if (player)
      {
         // Players who are all in, folded or out of the game are marked ready. Otherwise
         // BettingEndCheck, which checks every seat, could never end the round.
         player->readyForBettingEnd = player->allIn || !player->subgameIn || !player->minigameIn;
      }
   }
}

i32 TablePokerGame::PlayersActedCount()
{
   i32 count = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // Only players still in the game and the hand are counted, unlike BettingEndCheck, which
      // reads the flag of every seat.
      count += player && player->minigameIn && player->subgameIn && player->readyForBettingEnd ? 1 : 0;
   }
   return count;
}

i32 TablePokerGame::PlayersNotFoldedCount()
{
   return PlayersInSubgameCount();
}

bool TablePokerGame::HandsShownCheck()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // This is true once every player still in the hand has shown. It is also true when no one is
      // left in.
      if (player && player->minigameIn && player->subgameIn &&
          player->pokerStatus != TABLE_POKER_STATUS_HAND_SHOWN)
      {
         return false;
      }
   }
   return true;
}

void TablePokerGame::BetCheck()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   RefreshMark();
   // A check moves no money. It only records the action and marks the player done for this round.
   player->pokerStatus = TABLE_POKER_STATUS_CHECK;
   player->pokerStatusQuantity = 0;
   player->readyForBettingEnd = true;
   TextsRefresh();
}

void TablePokerGame::BetCall()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   RefreshMark();
   player->pokerStatus = TABLE_POKER_STATUS_CALL;
   player->pokerStatusQuantity = 0;
   player->readyForBettingEnd = true;
   // The call pays CallAmountGet, capped by PlayerMoneyUse at the player's money. A short call
   // therefore leaves the player all in without raising currentBet.
   PlayerMoneyUse(CallAmountGet());
   TextsRefresh();
}

void TablePokerGame::BetOpen(i32 amount)
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   RefreshMark();
   // After a bet, every other player must act again. The reset comes before this player's own flag
   // is set, so the opener stays marked as done.
   PlayersActedReset();
   player->pokerStatus = TABLE_POKER_STATUS_OPEN;
   player->pokerStatusQuantity = amount;
   player->readyForBettingEnd = true;
   // currentBet grows by the amount actually moved, which can be less than requested if the player
   // goes all in.
   currentBet = SaturatingAdd(currentBet, PlayerMoneyUse(amount));
   TextsRefresh();
}

void TablePokerGame::BetRaise(i32 amount)
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   RefreshMark();
   PlayersActedReset();
   player->pokerStatus = TABLE_POKER_STATUS_RAISE;
   player->pokerStatusQuantity = amount;
   player->readyForBettingEnd = true;
   // The call is paid first, while currentBet still has its old value, and then the raise. For
   // example, with currentBet 20, 10 already put in and a raise of 20: the call moves 10, the
   // raise moves 20, and currentBet becomes 40, which equals the player's total of 40.
   PlayerMoneyUse(CallAmountGet());
   currentBet = SaturatingAdd(currentBet, PlayerMoneyUse(amount));
   // raiseCount stops at INT32_MAX instead of overflowing. RaiseAllowedCheck compares it with
   // RaisesMaxGet.
   raiseCount = raiseCount < INT32_MAX ? raiseCount + 1 : raiseCount;
   TextsRefresh();
}

void TablePokerGame::BetFold()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   RefreshMark();
   // The folded player leaves the hand, but the money they already bet stays in subgameBetTotal.
   // SidePotsCompute still counts it in the pots.
   player->subgameIn = false;
   player->readyForBettingEnd = true;
   CardPile* hand = PlayerHandGet(player);
   CardPile* discard = DiscardPileGet();
   if (hand && discard)
   {
      // The folded hand's cards go to the discard pile, but only if both piles exist.
      CardPileCardsMove(discard, hand);
   }
   player->pokerStatus = TABLE_POKER_STATUS_FOLD;
   player->pokerStatusQuantity = 0;
   TextsRefresh();
}

bool TablePokerGame::CheckAllowedCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   // A check is allowed only when nothing is owed. An all-in player with nothing owed may also
   // check.
   return player && player->minigameIn && player->subgameIn && CallAmountGet() == 0;
}

bool TablePokerGame::CallAllowedCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   // A call needs something owed and a player who is not already all in.
   return player && player->minigameIn && player->subgameIn && !player->allIn && CallAmountGet() != 0;
}

bool TablePokerGame::OpenAllowedCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   // An open needs money and no bet to match yet.
   return player && player->minigameIn && player->subgameIn && player->minigameScore > 0 &&
          CallAmountGet() == 0;
}

bool TablePokerGame::RaiseAllowedCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player || !player->minigameIn || !player->subgameIn)
   {
      return false;
   }
   // The raise cap applies only when the derived game turns it on with RaiseCapCheck. The default
   // maximum is 3 raises.
   if (RaiseCapCheck() && raiseCount >= RaisesMaxGet())
   {
      return false;
   }
   const i32 call = CallAmountGet();
   // The player must owe at least 1 and hold more than the call. For example, with a call of 10
   // and exactly 10 left, a raise is refused, since calling alone takes all the money.
   return call >= 1 && player->minigameScore > call;
}

bool TablePokerGame::BettingEndCheck()
{
   // With fewer than two players left in the hand, there is no one to bet against, so the round
   // ends at once.
   if (PlayersNotFoldedCount() < 2)
   {
      return true;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // Every seat's flag is read, including seats that are out. PlayersActedReset marks those
      // seats ready so they do not block the end.
      if (player && !player->readyForBettingEnd)
      {
         return false;
      }
   }
   return true;
}

bool TablePokerGame::DrawEndCheck()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // The draw ends when every player still in the hand has discarded or stood pat.
      if (player && player->minigameIn && player->subgameIn && !player->drawSelectionMade)
      {
         return false;
      }
   }
   return true;
}

// ---- The draw ----

void TablePokerGame::CardsDiscard()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   // The choice is marked before the pile checks, so DrawEndCheck counts this player as done even
   // if a pile is missing.
   player->drawSelectionMade = true;
   RefreshMark();
   ButtonsUpdate();
   CardPile* hand = PlayerHandGet(player);
   CardPile* draw = DrawPileGet();
   CardPile* discard = DiscardPileGet();
   if (!hand || !draw || !discard)
   {
      return;
   }
   // A negative deal delay is clamped to 0 before the cast to u32.
   const u32 delay = static_cast<u32>(delayCardDeal > 0 ? delayCardDeal : 0);
   i32 count = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      Card* card = hand->cards[i];
      // Only selected cards are discarded. Each is deselected first, then queued for a move to the
      // discard pile.
      if (card->selected)
      {
         CardSelectedSet(card, false);
         CardMoveQueue(discard, card, delay, false);
         count++;
      }
   }
   // The queued moves take the Draw pile's top cards one by one; never more than it holds.
   const i32 drawn = count < draw->cards.count ? count : draw->cards.count;
   // Drawn cards are dealt face up only to a local human. Other players' cards stay hidden.
   const bool faceUp = player->local && player->human;
   for (i32 i = 0; i < drawn; ++i)
   {
      CardPileTopCardMoveQueue(hand, draw, delay, faceUp);
   }
   player->pokerStatus = TABLE_POKER_STATUS_DRAW;
   // The status shows the number of cards discarded. The text then reads as a draw of that many,
   // and a count of 0 never happens here.
   player->pokerStatusQuantity = count;
   player->cardsDrawnCount = count;
   TextsRefresh();
}

void TablePokerGame::StandPat()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   if (!player)
   {
      return;
   }
   player->drawSelectionMade = true;
   // Standing pat draws no cards, and any cards the player had selected are deselected.
   player->cardsDrawnCount = 0;
   RefreshMark();
   ButtonsUpdate();
   CardPile* hand = PlayerHandGet(player);
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         CardSelectedSet(hand->cards[i], false);
      }
   }
   player->pokerStatus = TABLE_POKER_STATUS_DRAW;
   // The DRAW status with a quantity of 0 is what PanelTextsUpdate shows as the stand pat text.
   player->pokerStatusQuantity = 0;
   TextsRefresh();
}

// ---- The showdown ----

void TablePokerGame::HandShow()
{
   TablePokerPlayer* player = PokerPlayerActiveGet();
   CardPile* hand = player ? PlayerHandGet(player) : nullptr;
   if (!hand)
   {
      return;
   }
   // A computer player's show delay is shortened by the AI turn-begin delay it has already waited.
   // For example, 800 with an AI delay of 500 gives 300, and the result is clamped at 0.
   i32 delay = delayShowHand;
   if (!player->human)
   {
      delay -= delayAITurnBegin;
   }
   CardPileFaceUpQueue(hand, static_cast<u32>(delay > 0 ? delay : 0));
   HandsSortQueue();
   RefreshMark();
   Table<Card*> copy = hand->cards;
   // The evaluated hand type is kept for the panel text and for the showdown comparison.
   player->pokerHandTypeHigh = pokerHandEvaluator.HandRankGet(copy);
   player->pokerStatus = TABLE_POKER_STATUS_HAND_SHOWN;
   player->pokerStatusQuantity = 0;
   TextsRefresh();
}

void TablePokerGame::SidePotsCompute(Table<TablePokerPot>& pots)
{
   pots.count = 0;
   Table<i32> levels;
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      // Only the bet totals of all-in players form levels. Totals of 0 and duplicate totals are
      // skipped, so each level appears once.
      if (!player || !player->allIn || player->subgameBetTotal == 0 ||
          levels.Find(player->subgameBetTotal) >= 0)
      {
         continue;
      }
      i32 at = 0;
      // This is an insertion sort that keeps the levels ascending, so the pots are built lowest
      // cap first.
      while (at < levels.count && levels[at] < player->subgameBetTotal)
      {
         at++;
      }
      levels.Insert(player->subgameBetTotal, at);
   }
   for (i32 i = 0; i < levels.count; ++i)
   {
      TablePokerPot pot;
      pot.cap = levels[i];
      pots.Insert(pot, pots.count);
   }
   // The last pot has cap 0 and takes whatever exceeds the highest all-in level.
   pots.Insert(TablePokerPot(), pots.count);
   for (i32 i = 0; i < players.count; ++i)
   {
      const TablePokerPlayer* player = PokerPlayerGet(players[i]);
      if (!player)
      {
         continue;
      }
      // Every player's total is split across the pots, folded or not. Each capped pot takes up to
      // its cap minus what this player has already put into lower pots. For example, with all-in
      // totals of 50 and 100 and a third total of 200, the pots get 150, 100 and 100.
      i32 left = player->subgameBetTotal;
      i32 putIn = 0;
      for (i32 k = 0; k + 1 < pots.count; ++k)
      {
         i32 share = pots[k].cap - putIn;
         share = share < left ? share : left;
         share = share < 0 ? 0 : share;
         pots[k].amount += share;
         putIn += share;
         left -= share;
      }
      // The remainder goes to the open pot. It stays 0 for a player who did not bet past the
      // highest all-in level.
      pots[pots.count - 1].amount += left;
   }
}

bool TablePokerGame::HandBetterCheck(const TablePokerShownHand& a, const TablePokerShownHand& b)
{
   if (a.type != b.type)
   {
      // A higher hand type wins outright, and the cards are compared only between hands of the
      // same type.
      return a.type > b.type;
   }
   // Short hands or out-of-range types give false, so neither hand counts as better.
   if (a.hand.count < POKER_HAND_CARDS || b.hand.count < POKER_HAND_CARDS ||
       a.type < POKER_HAND_TYPE_HIGH_CARD || a.type > POKER_HAND_TYPE_FIVE_OF_A_KIND)
   {
      return false;
   }
   switch (a.type)
   {
   case POKER_HAND_TYPE_HIGH_CARD:
      // High card: ranks are compared from position 0 down, and the first difference decides. For
      // example, a king against a queen at position 1, after equal position 0, returns true.
      for (i32 i = 0; i < POKER_HAND_CARDS; ++i)
      {
         const i32 order = RankCompare(a, b, i);
         if (order != 0)
         {
            return order > 0;
         }
      }
      return false;
   case POKER_HAND_TYPE_PAIR:
      // Pair: a difference at position 1 is decided by the ranks at position 0. Then positions 2
      // and 3 are compared, and position 4 settles by CardBeforeCheck.
      if (RankCompare(a, b, 1) != 0)
      {
         return RankCompare(a, b, 0) > 0;
      }
      for (i32 i = 2; i <= 3; ++i)
      {
         if (RankCompare(a, b, i) != 0)
         {
            return RankCompare(a, b, i) > 0;
         }
      }
      return CardBetterAt(a, b, 4);
   case POKER_HAND_TYPE_TWO_PAIR:
      // Two pair: positions 0 and 2 are compared by rank, and position 4 is settled by
      // CardBeforeCheck.
      if (RankCompare(a, b, 0) != 0)
      {
         return RankCompare(a, b, 0) > 0;
      }
      if (RankCompare(a, b, 2) != 0)
      {
         return RankCompare(a, b, 2) > 0;
      }
      return CardBetterAt(a, b, 4);
   case POKER_HAND_TYPE_THREE_OF_A_KIND:
      // Three of a kind: a rank difference at position 1 is decided by position 0, then position 3
      // is compared, then position 4 by CardBeforeCheck.
      if (RankCompare(a, b, 1) != 0)
      {
         return RankCompare(a, b, 0) > 0;
      }
      if (RankCompare(a, b, 3) != 0)
      {
         return RankCompare(a, b, 3) > 0;
      }
      return CardBetterAt(a, b, 4);
   case POKER_HAND_TYPE_STRAIGHT:
   case POKER_HAND_TYPE_FLUSH:
   case POKER_HAND_TYPE_FIVE_OF_A_KIND:
      // These types are decided by CardBeforeCheck on the card at position 0 alone.
      return CardBetterAt(a, b, 0);
   case POKER_HAND_TYPE_FULL_HOUSE:
      // Full house: positions 1, 3 and 4 are compared in turn. A difference at position 1 is
      // decided by position 0, and otherwise by the position that differed.
      for (i32 i : {1, 3, 4})
      {
         if (RankCompare(a, b, i) != 0)
         {
            return RankCompare(a, b, i == 1 ? 0 : i) > 0;
         }
      }
      return CardBetterAt(a, b, 0);
   case POKER_HAND_TYPE_FOUR_OF_A_KIND:
      // Four of a kind: a difference at position 1 is decided by the ranks at position 0.
      // Otherwise position 4 settles by CardBeforeCheck.
      if (RankCompare(a, b, 1) != 0)
      {
         return RankCompare(a, b, 0) > 0;
      }
      return CardBetterAt(a, b, 4);
   case POKER_HAND_TYPE_STRAIGHT_FLUSH:
      return CardBetterAt(a, b, 1);
   default:
      return false;
   }
}

// ---- Texts ----

void TablePokerGame::PanelTextsUpdate()
{
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const TablePokerPlayer* player = PokerPlayerGet(PlayerGet(playerPanels[i]->playerID));
      if (!widget || !player || widget->textLines.count < 3)
      {
         continue;
      }
      LabelWidget* money = widget->textLines[1];
      LabelWidget* status = widget->textLines[2];
      char line[128];
      if (money)
      {
         // The money is shown as a dollar sign followed by the player's score.
         std::snprintf(line, sizeof(line), "$%d", player->minigameScore);
         money->TextSet(line);
      }
      if (!status)
      {
         continue;
      }
      const char* key = nullptr;
      switch (player->pokerStatus)
      {
      case TABLE_POKER_STATUS_CHECK:
         key = "BettingCheck";
         break;
      case TABLE_POKER_STATUS_CALL:
         key = "BettingCall";
         break;
      case TABLE_POKER_STATUS_ALL_IN:
         key = "BettingAllIn";
         break;
      case TABLE_POKER_STATUS_FOLD:
         key = "BettingFold";
         break;
      case TABLE_POKER_STATUS_OPEN:
      // Open and raise show the localized action with its amount, and `continue` skips the key
      // lookup below.
      case TABLE_POKER_STATUS_RAISE:
      {
         const char* text = textManager.TextGet(
             player->pokerStatus == TABLE_POKER_STATUS_OPEN ? "BettingOpen" : "BettingRaise");
         std::snprintf(line, sizeof(line), "%s: $%d", text ? text : "", player->pokerStatusQuantity);
         status->TextSet(line);
         continue;
      }
      case TABLE_POKER_STATUS_DRAW:
         // A draw count of 0 is shown as stand pat. Otherwise the draw text is shown with the
         // number of cards.
         if (player->pokerStatusQuantity == 0)
         {
            key = "PokerStandPat";
            break;
         }
         {
            const char* text = textManager.TextGet("PokerDraw");
            std::snprintf(line, sizeof(line), "%s %d", text ? text : "", player->pokerStatusQuantity);
            status->TextSet(line);
         }
         continue;
      case TABLE_POKER_STATUS_HAND_SHOWN:
         key = PokerHandTypeTextKeyGet(player->pokerHandTypeHigh);
         break;
      // NONE, ANTE and SIT_OUT have no key, so the status line is cleared.
      default:
         break;
      }
      if (key)
      {
         status->TextKeySet(key);
      }
      else
      {
         status->TextSet("");
      }
   }
   if (layer && commonPanel)
   {
      CommonPanelTextsClear();
      const char* text = textManager.TextGet("BettingPot");
      char line[128];
      std::snprintf(line, sizeof(line), "%s: $%d", text ? text : "", potAmount);
      CommonPanelTextSet(1, line, 0);
   }
}
} // namespace Corvale
