// Five Card Draw's hand flow (ante, deal, two betting rounds around the draw, showdown), its
// limits, the pots paid at the showdown, the end of the game, and the computer player, which bets
// by its hand's category and strength and draws to its made cards, straights and flushes.
#include "games/table/FiveCardDrawPoker.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "app/profile/ProfileStore.h"
#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardQueries.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"

namespace Corvale
{
FiveCardDrawPoker FiveCardDrawPoker::instance;

namespace
{
// Each player is dealt five cards; DrawChooseAI only plans a draw for a hand of exactly this size.
constexpr i32 CARDS_DEALT = 5;
// Ascending by rank with the Ace high, equal ranks by suit.
constexpr i32 SORT_RANK_ASCENDING_ACE_HIGH = 8;
// BetChooseAI treats a pair whose Ace-high rank is below this as a weak hand.
constexpr i32 RANK_EIGHT = 8;

// Maps the Ace to RANK_ACE_HIGH so it compares above the King; every other card keeps its rank.
i32 RankAceHigh(const Card* card)
{
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// Reads the name from consts, falling back to "FiveCardDrawPoker" when there are no consts or the
// value is null.
const char* GlobalNameGet(const char* key)
{
   const char* name = consts ? consts->ItemGet(key)->StringValueGet() : nullptr;
   return name ? name : "FiveCardDrawPoker";
}

// True only for a player still in the game and in the current hand; sitting out clears subgameIn,
// so that player drops out of every later check this hand.
bool InHandCheck(const Player* player)
{
   return player && player->minigameIn && player->subgameIn;
}

// Whether the cards from..to (inclusive) of a table sorted ascending, ace high, rise by one each.
bool RunCheck(const Table<Card*>& cards, i32 from, i32 to)
{
   return CardsSequenceCheck(cards, cards[from], 0, 0, true, false, 1, to + 1);
}
} // namespace

// Registers the base type and the handIndex and state fields with reflection.
void FiveCardDrawPoker::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<FiveCardDrawPoker>>("Corvale::FiveCardDrawPoker");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TablePokerGame).name());
   record->FieldAdd(&FiveCardDrawPoker::handIndex, "handIndex");
   record->FieldAdd(&FiveCardDrawPoker::state, "state");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, constants and options ----

const char* FiveCardDrawPoker::HelpNameGet()
{
   return GlobalNameGet("FiveCardDrawPokerHelpName");
}

const char* FiveCardDrawPoker::DisplayNameGet()
{
   return GlobalNameGet("FiveCardDrawPokerNameTextKey");
}

const char* FiveCardDrawPoker::StatisticsNameGet()
{
   return GlobalNameGet("FiveCardDrawPokerStatsName");
}

// With no constants loaded, every limit, step and count read through here is 0.
i32 FiveCardDrawPoker::LimitConstGet(const char* key)
{
   return constants ? ConstIntGet(constants, key) : 0;
}

// A result of 0 means no hand limit; TextsRefresh then shows "WinItAll" and Showdown ends the game
// only when one player has money left.
i32 FiveCardDrawPoker::HandsLimitGet()
{
   const char* condition = SettingStringGet("GameOverCondition");
   if (condition && std::strcmp(condition, "25Hands") == 0)
   {
      return 25;
   }
   if (condition && std::strcmp(condition, "50Hands") == 0)
   {
      return 50;
   }
   return 0;
}

// Round 1 keys apply before the draw and round 2 keys in every other state; the result is capped
// by the active player's money, so a minimum of 10 with 6 left gives 6.
i32 FiveCardDrawPoker::BetMinimumGet()
{
   const i32 limit =
       LimitConstGet(state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW ? "BetMinimumRound1" : "BetMinimumRound2");
   const Player* active = PlayerActiveGet();
   return active && active->minigameScore < limit ? active->minigameScore : limit;
}

// Same capping as the minimum: a maximum of 40 for a player holding 25 gives 25.
i32 FiveCardDrawPoker::BetMaximumGet()
{
   const i32 limit =
       LimitConstGet(state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW ? "BetMaximumRound1" : "BetMaximumRound2");
   const Player* active = PlayerActiveGet();
   return active && active->minigameScore < limit ? active->minigameScore : limit;
}

i32 FiveCardDrawPoker::BetStepGet()
{
   return LimitConstGet("BetStepSize");
}

// True when more than two players have not folded.
bool FiveCardDrawPoker::ManyPlayersCheck()
{
   return PlayersNotFoldedCount() > 2;
}

// The ante is pending while the active player is in the hand and has not answered yet (status
// still NONE).
bool FiveCardDrawPoker::AntePendingCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   return state == FIVE_CARD_DRAW_STATE_ANTE && InHandCheck(player) &&
          player->pokerStatus == TABLE_POKER_STATUS_NONE;
}

// Pending while a betting round runs and the active player has not marked himself ready for its
// end.
bool FiveCardDrawPoker::BetPendingCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   return BettingStateCheck() && InHandCheck(player) && !player->readyForBettingEnd;
}

bool FiveCardDrawPoker::DrawPendingCheck()
{
   const TablePokerPlayer* player = PokerPlayerActiveGet();
   return state == FIVE_CARD_DRAW_STATE_DRAW && InHandCheck(player) && !player->drawSelectionMade;
}

// Adds the subgame-running test, so the draw explanation is hidden once the hand has stopped.
bool FiveCardDrawPoker::DrawTurnCheck()
{
   return SubgameRunningCheck() && DrawPendingCheck();
}

bool FiveCardDrawPoker::BettingStateCheck()
{
   return state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW ||
          state == FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW;
}

// ---- Texts ----

void FiveCardDrawPoker::TextsRefresh()
{
   TablePokerGame::TextsRefresh();
   const i32 limit = HandsLimitGet();
   // With a limit, handIndex 4 of a 25-hand game reads "5/25"; handIndex -1, as GameNew leaves it
   // before SubgameNew, shows nothing.
   if (limit > 0)
   {
      if (handIndex >= 0)
      {
         const char* round = textManager.TextGet("RoundHand");
         char line[128];
         std::snprintf(line, sizeof(line), "%s %d/%d", round ? round : "", handIndex + 1, limit);
         CommonPanelTextSet(2, line, 0);
      }
   }
   else
   {
      CommonPanelTextSet(2, "WinItAll", 1);
   }
   LabelWidget* explanation =
       layer ? dynamic_cast<LabelWidget*>(layer->DescendantGetByPath("CurrentStateText")) : nullptr;
   if (explanation)
   {
      // The draw explanation appears only while a human is choosing cards to replace; otherwise it
      // is emptied and hidden.
      const bool shown = HumanTurnCheck() && DrawTurnCheck();
      if (shown)
      {
         explanation->TextKeySet("FiveCardDrawDrawExplanation");
      }
      else
      {
         explanation->TextSet("");
      }
      explanation->VisibleSet(shown);
   }
}

// ---- A game and its hands ----

void FiveCardDrawPoker::Init()
{
   // Fields are reset before the base Init so that nothing the base does sees a stale hand or
   // state.
   handIndex = 0;
   state = FIVE_CARD_DRAW_STATE_NONE;
   TablePokerGame::Init();
   GameNew();
}

// Adds one deck to the draw pile, makes the active player the dealer, and sets handIndex to -1 so
// that SubgameNew's increment makes the first hand number 0.
void FiveCardDrawPoker::GameNew()
{
   TablePokerGame::GameNew();
   CardPile* draw = DrawPileGet();
   if (draw)
   {
      draw->DecksAdd(1);
   }
   DealerSet(PlayerActiveGet());
   handIndex = -1;
   SubgameNew();
   TextsRefresh();
}

void FiveCardDrawPoker::SubgameNew()
{
   TablePokerGame::SubgameNew();
   // The count stops at INT32_MAX instead of overflowing.
   handIndex = handIndex < INT32_MAX ? handIndex + 1 : handIndex;
   // Passing NONE only resets state and raiseCount; no phase work runs for it.
   SubgameEvent(FIVE_CARD_DRAW_STATE_NONE);
   currentBet = AnteAmountGet();
   Player* dealer = DealerGet();
   // The button moves to the next player in the hand; with no dealer yet, it moves on from the
   // active player.
   Player* next = PlayerNextInSubgameGet(dealer ? dealer : PlayerActiveGet());
   if (next)
   {
      DealerSet(next);
   }
   // The player after the new dealer is the first asked for the ante.
   Player* first = PlayerNextInSubgameGet(DealerGet());
   if (first)
   {
      playerActiveID = first->id;
   }
   RefreshMark();
   PlayerPanelFramesRefresh();
   CardPile* draw = DrawPileGet();
   if (draw)
   {
      // Order matters: cards are gathered and shuffled, hands sorted, and only after the
      // animations finish does the ante phase start and the first turn begin.
      CardsGatherShuffled(draw);
      HandsSort();
      ActionAnimationsWaitPost();
      ActionSubgameEventPost(FIVE_CARD_DRAW_STATE_ANTE);
      ActionTurnBeginPost();
   }
   else
   {
      // Without a draw pile no cards are dealt and no ante phase is queued.
      WarningPrintf("FiveCardDrawPoker::SubgameNew -- the constants lack the Draw pile\n");
   }
   WinnerIconsRefresh();
}

void FiveCardDrawPoker::SubgameEvent(i32 value)
{
   // Every event sets the state and clears raiseCount, so each phase starts with no raises
   // counted.
   state = static_cast<FiveCardDrawPokerState>(value);
   raiseCount = 0;
   switch (value)
   {
   case FIVE_CARD_DRAW_STATE_DEAL:
   {
      CardPile* draw = DrawPileGet();
      if (draw)
      {
         // Five cards each, starting from the active player; human hands are queued to turn face
         // up.
         CardsDealToEachPlayer(draw, CARDS_DEALT, playerActiveID);
         HumanHandsFaceUpQueue();
         ActionAnimationsWaitPost();
      }
      // With fewer than two players left there is nothing to bet on, so the hand goes straight to
      // the draw.
      ActionSubgameEventPost(PlayersNotFoldedCount() >= 2 ? FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW
                                                          : FIVE_CARD_DRAW_STATE_DRAW);
      return;
   }
   case FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW:
   case FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW:
      // Only betting rounds clear the acted flags; the draw and showdown fall through to the same
      // first-player setup.
      PlayersActedReset();
      [[fallthrough]];
   case FIVE_CARD_DRAW_STATE_DRAW:
   case FIVE_CARD_DRAW_STATE_SHOWDOWN:
   {
      // The player after the dealer acts first.
      const Player* dealer = DealerGet();
      if (dealer)
      {
         playerActiveID = dealer->id;
      }
      RefreshMark();
      PlayerPanelFramesRefresh();
      // The active seat is set to the dealer and then advanced; with no dealer it advances from
      // the current active player.
      PlayerActiveAdvance();
      return;
   }
   default:
      return;
   }
}

void FiveCardDrawPoker::TurnBegin()
{
   TablePokerGame::TurnBegin();
   ButtonsUpdate();
   // At the showdown each player's turn reveals his hand; Refresh waits until those cards are face
   // up.
   if (state == FIVE_CARD_DRAW_STATE_SHOWDOWN)
   {
      HandShow();
   }
   if (HumanTurnCheck())
   {
      if (AntePendingCheck())
      {
         AntePrompt();
      }
      else if (BetPendingCheck())
      {
         BetPrompt();
      }
   }
   TextsRefresh();
}

void FiveCardDrawPoker::Refresh()
{
   TablePokerPlayer* active = PokerPlayerActiveGet();
   switch (state)
   {
   case FIVE_CARD_DRAW_STATE_ANTE:
   {
      // The answer is awaited, not the money: an ante of nothing still counts as paid.
      if (InHandCheck(active) && active->pokerStatus == TABLE_POKER_STATUS_NONE)
      {
         return;
      }
      // If any other player in the hand still owes an answer, the turn passes on.
      for (i32 i = 0; i < players.count; ++i)
      {
         const TablePokerPlayer* player = PokerPlayerGet(players[i]);
         if (InHandCheck(player) && player->pokerStatus == TABLE_POKER_STATUS_NONE)
         {
            ActionPlayerAdvancePost();
            return;
         }
      }
      // Everyone answered: with nobody left a new hand starts, one player left wins at the
      // showdown without a deal, and otherwise the cards are dealt.
      const i32 inHand = PlayersNotFoldedCount();
      if (inHand == 0)
      {
         SubgameNew();
      }
      else if (inHand == 1)
      {
         Showdown();
      }
      else
      {
         SubgameEvent(FIVE_CARD_DRAW_STATE_DEAL);
      }
      return;
   }
   case FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW:
   case FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW:
      // The round waits while the active player has not finished acting.
      if (active && !active->readyForBettingEnd)
      {
         return;
      }
      // Unfinished rounds pass the turn; a round that leaves one player ends at the showdown;
      // otherwise the first round leads to the draw and the second to the showdown.
      if (!BettingEndCheck())
      {
         ActionPlayerAdvancePost();
      }
      else if (PlayersNotFoldedCount() < 2)
      {
         Showdown();
      }
      else
      {
         SubgameEvent(state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW ? FIVE_CARD_DRAW_STATE_DRAW
                                                                        : FIVE_CARD_DRAW_STATE_SHOWDOWN);
      }
      return;
   case FIVE_CARD_DRAW_STATE_DRAW:
      if (InHandCheck(active) && !active->drawSelectionMade)
      {
         return;
      }
      // Once every draw is done, betting resumes only with two or more players left.
      if (!DrawEndCheck())
      {
         ActionPlayerAdvancePost();
      }
      else
      {
         SubgameEvent(PlayersNotFoldedCount() >= 2 ? FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW
                                                   : FIVE_CARD_DRAW_STATE_SHOWDOWN);
      }
      return;
   case FIVE_CARD_DRAW_STATE_SHOWDOWN:
   {
      const CardPile* hand = PlayerHandGet(active);
      // Waits until every card of the active hand is face up, then moves to the next hand to show;
      // when all are shown the pots are paid.
      for (i32 i = 0; hand && i < hand->cards.count; ++i)
      {
         if (!hand->cards[i]->faceUp)
         {
            return;
         }
      }
      if (!HandsShownCheck())
      {
         ActionPlayerAdvancePost();
      }
      else
      {
         Showdown();
      }
      return;
   }
   default:
      return;
   }
}

void FiveCardDrawPoker::ResultsShow()
{
   ResultsPopupPush();
   // The buttons are refreshed only while the game is still running.
   if (gameResult == MINIGAME_RESULT_RUNNING)
   {
      ButtonsUpdate();
   }
}

// ---- Commands and cards ----

bool FiveCardDrawPoker::CommandExecute(const Command& command)
{
   // Only ante and sit-out are handled here; every other command goes to the base game.
   if (command.type != COMMAND_ANTE && command.type != COMMAND_SIT_OUT)
   {
      return TablePokerGame::CommandExecute(command);
   }
   TablePokerPlayer* active = PokerPlayerActiveGet();
   // An ante or sit-out out of turn is consumed with no effect, so it is not passed on.
   if (!AntePendingCheck())
   {
      return true;
   }
   if (command.type == COMMAND_ANTE)
   {
      // The answer is recorded before the money is taken; the ante is charged even if the player
      // then holds less than it.
      active->pokerStatus = TABLE_POKER_STATUS_ANTE;
      active->pokerStatusQuantity = 0;
      TextsRefresh();
      PlayerMoneyUse(AnteAmountGet());
   }
   else
   {
      // Sitting out clears subgameIn, which removes the player from InHandCheck for the rest of
      // this hand.
      active->subgameIn = false;
      active->pokerStatus = TABLE_POKER_STATUS_SIT_OUT;
      active->pokerStatusQuantity = 0;
      TextsRefresh();
   }
   RefreshMark();
   return true;
}

void FiveCardDrawPoker::CardChoose(Card* card)
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!card || !hand || card->pile != hand || !DrawPendingCheck())
   {
      return;
   }
   // A selected card can always be unselected; a new one is selected only while fewer than
   // CardReplaceCountMax are selected, so with a maximum of 3 a fourth click is ignored.
   if (card->selected)
   {
      CardSelectedSet(card, false);
      return;
   }
   i32 selected = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      selected += hand->cards[i]->selected ? 1 : 0;
   }
   if (selected < LimitConstGet("CardReplaceCountMax"))
   {
      CardSelectedSet(card, true);
   }
}

bool FiveCardDrawPoker::CardChooseOnClickCheck(Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   return card && hand && card->pile == hand && HumanTurnCheck() && DrawPendingCheck();
}

bool FiveCardDrawPoker::CardPickUpCheck(Card* card)
{
   (void)card;
   // Cards are never dragged in this game; choosing works by click.
   return false;
}

void FiveCardDrawPoker::HandsSort()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      // A hand is sorted if it belongs to a local human or any of its cards is face up.
      bool shown = players[i]->local && players[i]->human;
      for (i32 c = 0; !shown && c < hand->cards.count; ++c)
      {
         shown = hand->cards[c]->faceUp;
      }
      // A computer's face-down hand keeps its order, which tells nothing.
      hand->sortType = shown ? SORT_RANK_ASCENDING_ACE_HIGH : CARD_SORT_TYPE_UNSORTED;
      if (shown)
      {
         hand->Sort();
      }
   }
   // Sorting moves cards, so the piles are laid out again.
   cardPilesLayoutPending = true;
}

// ---- The showdown ----

void FiveCardDrawPoker::Showdown()
{
   Table<TablePokerPot> pots;
   // SidePotsCompute fills the pots with their amounts and caps; each player still in the hand
   // gets an entry with his evaluated hand type.
   SidePotsCompute(pots);
   Table<TablePokerShownHand> entries;
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->iconWinnerVisible = false;
      CardPile* hand = PlayerHandGet(players[i]);
      if (!InHandCheck(players[i]) || !hand)
      {
         continue;
      }
      TablePokerShownHand entry;
      entry.player = players[i];
      entry.hand = hand->cards;
      entry.type = pokerHandEvaluator.HandRankGet(entry.hand);
      entries.Insert(entry, entries.count);
   }
   i32 carried = 0;
   // Pots are paid from the last to the first. For k > 0 only players whose total bet exceeds the
   // cap of pot k-1 can win pot k; pot 0 is open to every entry.
   for (i32 k = pots.count - 1; k >= 0; --k)
   {
      const i32 amount = pots[k].amount + carried;
      carried = 0;
      // Ordered best first; equal hands keep their seats' order.
      Table<const TablePokerShownHand*> eligible;
      for (i32 e = 0; e < entries.count; ++e)
      {
         const TablePokerPlayer* player = PokerPlayerGet(entries[e].player);
         if (k > 0 && (!player || player->subgameBetTotal <= pots[k - 1].cap))
         {
            continue;
         }
         i32 at = eligible.count;
         // Insertion moves an entry ahead only of worse hands, so equal hands stay in seat order.
         while (at > 0 && HandBetterCheck(entries[e], *eligible[at - 1]))
         {
            at--;
         }
         eligible.Insert(&entries[e], at);
      }
      if (eligible.count == 0)
      {
         // A pot nobody can win is added to the next lower pot: with pot 1 holding 30 and no one
         // eligible, pot 0 is paid 30 more.
         carried = amount;
         continue;
      }
      Table<Player*> winners;
      const TablePokerShownHand& best = *eligible[0];
      for (i32 e = 0; e < eligible.count; ++e)
      {
         // Ties need the same type, the same card count and the same rank at every position of the
         // evaluated hands.
         bool tie = eligible[e]->type == best.type && eligible[e]->hand.count == best.hand.count;
         for (i32 c = 0; tie && c < best.hand.count; ++c)
         {
            tie = eligible[e]->hand[c]->rank == best.hand[c]->rank;
         }
         if (tie)
         {
            winners.Insert(eligible[e]->player, winners.count);
         }
      }
      // Integer split: 100 among three winners gives 33 each, leaving a remainder of 1.
      const i32 share = amount / winners.count;
      for (i32 w = 0; w < winners.count; ++w)
      {
         winners[w]->MinigameScoreAdd(share);
         // Only the winners of pot 0 get the winner icon.
         if (k == 0)
         {
            PlayerWinnerIconSet(winners[w], true);
         }
      }
      const i32 remainder = amount - share * winners.count;
      if (remainder > 0)
      {
         // Round the table from the player after the dealer.
         Player* receiver = nullptr;
         // The odd chips go to the first winner found clockwise after the dealer; with no dealer
         // the search starts from seat 0, and winners[0] is the last fallback.
         const i32 dealer = PlayerIndexGet(DealerGet());
         for (i32 step = 1; step <= players.count && !receiver; ++step)
         {
            Player* seat = players[((dealer < 0 ? 0 : dealer) + step) % players.count];
            receiver = winners.Find(seat) >= 0 ? seat : nullptr;
         }
         (receiver ? receiver : winners[0])->MinigameScoreAdd(remainder);
      }
   }
   // Paid once: the hand's state ends here, so no later refresh pays it again.
   state = FIVE_CARD_DRAW_STATE_NONE;
   TextsRefresh();
   MoneyStatisticsUpdate();

   // withMoney counts players still in the game with money; richest is the highest score among all
   // seats.
   i32 withMoney = 0;
   i32 richest = INT32_MIN;
   for (i32 i = 0; i < players.count; ++i)
   {
      if (players[i]->minigameIn && players[i]->minigameScore > 0)
      {
         withMoney++;
      }
      richest = players[i]->minigameScore > richest ? players[i]->minigameScore : richest;
   }
   const i32 limit = HandsLimitGet();
   // The game ends when the hand limit is reached (handIndex 24 of a 25-hand game) or exactly one
   // player has money left.
   const bool over = (limit > 0 && handIndex + 1 >= limit) || withMoney == 1;
   // A negative configured delay is used as 0.
   const u32 overDelay = static_cast<u32>(delayGameOver > 0 ? delayGameOver : 0);
   if (over)
   {
      i32 winners = 0;
      bool humanWins = false;
      for (i32 i = 0; i < players.count; ++i)
      {
         // Every player with the top score is a winner; the human loses unless a local human is
         // among them, draws when several share the top score, and otherwise wins.
         players[i]->minigameWinner = players[i]->minigameScore == richest;
         winners += players[i]->minigameWinner ? 1 : 0;
         humanWins = humanWins || (players[i]->minigameWinner && players[i]->local && players[i]->human);
      }
      ActionAnimationsWaitPost();
      ActionDelayPost(overDelay, true);
      if (!humanWins)
      {
         ActionGameLosePost();
      }
      else if (winners > 1)
      {
         ActionGameDrawPost();
      }
      else
      {
         ActionGameWinPost();
      }
   }
   else
   {
      bool humanHasMoney = false;
      for (i32 i = 0; i < players.count; ++i)
      {
         humanHasMoney = humanHasMoney || (players[i]->local && players[i]->human && players[i]->minigameIn &&
                                           players[i]->minigameScore > 0);
      }
      ActionAnimationsWaitPost();
      // The next hand is played only while a local human still has money; otherwise the game is
      // lost at once.
      if (humanHasMoney)
      {
         ActionDelayPost(overDelay, true);
         ActionSubgameOverPost();
      }
      else
      {
         ActionGameLosePost();
      }
   }
   WinnerIconsRefresh();
}

// ---- The computer player ----

i32 FiveCardDrawPoker::RoundDownToMultiple(i32 value, i32 step)
{
   // A step of 0 or less returns the value unchanged.
   if (step <= 0)
   {
      return value;
   }
   // Floors toward negative infinity: 17 with step 5 gives 15, and -7 with step 5 gives -10.
   const i64 floor = static_cast<i64>(std::floor(static_cast<double>(value) / step));
   return static_cast<i32>(floor * step);
}

i32 FiveCardDrawPoker::BetAmountRandomGet(i32 a)
{
   const i32 minimum = BetMinimumGet();
   const i32 maximum = BetMaximumGet();
   const i32 step = LimitConstGet("AIBetStepSize");
   const double r = RandomFloatGet();
   // Scales the random value into a..maximum and adds half a step so the round-down lands on the
   // nearest multiple: a 10, maximum 50, r 0.5, step 5 gives 10+20+2 = 32, then 30, then clamped
   // to the bet limits.
   const i64 raw = static_cast<i64>(a) + static_cast<i64>(r * (maximum - a)) + step / 2;
   i32 amount = RoundDownToMultiple(raw > INT32_MAX ? INT32_MAX : static_cast<i32>(raw), step);
   amount = amount > maximum ? maximum : amount;
   return amount < minimum ? minimum : amount;
}

float FiveCardDrawPoker::HandStrengthGet()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || hand->cards.count == 0)
   {
      return 0.0f;
   }
   Table<Card*> copy = hand->cards;
   const PokerHandType type = pokerHandEvaluator.HandRankGet(copy);
   double value = 0.0;
   switch (type)
   {
   case POKER_HAND_TYPE_PAIR:
      // For rank value r this is (r-2)/12*1.4+0.6: r = 5 gives 0.95, below 1.02, so strength 0; r
      // = 6 gives about 1.07.
      value = ((RankAceHigh(copy[0]) - 2) / 12.0) * 1.4 + 0.6;
      if (value < 1.02)
      {
         return 0.0f;
      }
      break;
   case POKER_HAND_TYPE_TWO_PAIR:
      value = 20;
      break;
   case POKER_HAND_TYPE_THREE_OF_A_KIND:
      value = 46;
      break;
   case POKER_HAND_TYPE_STRAIGHT:
      value = 254;
      break;
   case POKER_HAND_TYPE_FLUSH:
      value = 508;
      break;
   case POKER_HAND_TYPE_FULL_HOUSE:
      value = 693;
      break;
   case POKER_HAND_TYPE_FOUR_OF_A_KIND:
      value = 4164;
      break;
   case POKER_HAND_TYPE_STRAIGHT_FLUSH:
      value = 72192;
      break;
   case POKER_HAND_TYPE_ROYAL_FLUSH:
   case POKER_HAND_TYPE_FIVE_OF_A_KIND:
      value = 649739;
      break;
   default:
      return 0.0f;
   }
   double s = value * 100.0;
   if (state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW && type == POKER_HAND_TYPE_PAIR)
   {
      s += 16;
   }
   // Scaled by 100, every type from two pair up exceeds 750 and is clipped there, so only pairs
   // vary by rank.
   s = s > 750 ? 750 : s;
   i32 others = PlayersNotFoldedCount() - 1;
   others = others < 0 ? 0 : others;
   // Each other player still in the hand costs 75, counting at most five; two pair against three
   // others gives 750-225 = 525, mapped to (525+750)/1500 = 0.85.
   s = (s < -750 ? -750 : s) - 75.0 * (others < 5 ? others : 5);
   // With no raise yet and at least as many players acted as there are opponents, 25 is added.
   if (raiseCount == 0 && others > 0 && PlayersActedCount() >= others)
   {
      s += 25;
   }
   if (s < -750)
   {
      return 0.0f;
   }
   if (s > 750)
   {
      return 1.0f;
   }
   return static_cast<float>((s + 750) / 1500);
}

void FiveCardDrawPoker::BetChooseAI()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // Without an object of constants or a hand, no bet command is posted at all.
   if (!constants || constants->TypeGet() != JSONValue::TYPE_OBJECT || !hand)
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   Table<Card*> copy = hand->cards;
   const PokerHandType type = pokerHandEvaluator.HandRankGet(copy);
   const i32 minimum = BetMinimumGet();
   const i32 maximum = BetMaximumGet();
   // What every band falls back on: check, else call, else fold.
   auto passive = [&]()
   {
      if (CheckAllowedCheck())
      {
         CommandBetCheckPost(delay);
      }
      else if (CallAllowedCheck())
      {
         CommandBetCallPost(delay);
      }
      else
      {
         CommandBetFoldPost(delay);
      }
   };
   auto aggressive = [&](i32 amount) -> bool
   {
      if (OpenAllowedCheck())
      {
         CommandBetOpenPost(amount, delay);
         return true;
      }
      if (RaiseAllowedCheck())
      {
         CommandBetRaisePost(amount, delay);
         return true;
      }
      return false;
   };
   // High card, or a pair ranking below eight with the Ace high, checks if it can, calls before
   // the draw only while currentBet is within AIPreDrawWeakHandCurrentBetMax, and otherwise folds.
   if (type <= POKER_HAND_TYPE_HIGH_CARD ||
       (type == POKER_HAND_TYPE_PAIR && copy.count > 0 && RankAceHigh(copy[0]) < RANK_EIGHT))
   {
      if (CheckAllowedCheck())
      {
         CommandBetCheckPost(delay);
      }
      else if (state == FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW && CallAllowedCheck() &&
               currentBet <= LimitConstGet("AIPreDrawWeakHandCurrentBetMax"))
      {
         CommandBetCallPost(delay);
      }
      else
      {
         CommandBetFoldPost(delay);
      }
      return;
   }
   // A straight or better opens or raises a random amount from halfway between the limits up,
   // falling back to check or call when neither is allowed.
   if (type >= POKER_HAND_TYPE_STRAIGHT)
   {
      if (!aggressive(BetAmountRandomGet(minimum + (maximum - minimum) / 2)))
      {
         passive();
      }
      return;
   }
   const float strength = HandStrengthGet();
   // Below 0.5 the hand checks or folds, never calling.
   if (strength < 0.5f)
   {
      if (CheckAllowedCheck())
      {
         CommandBetCheckPost(delay);
      }
      else
      {
         CommandBetFoldPost(delay);
      }
      return;
   }
   if (strength < 0.75f)
   {
      // From 0.5 to 0.75 it bets only when the random value is below 0.1 and opening or raising is
      // allowed; otherwise it plays passively.
      const bool bluff = RandomFloatGet() < 0.1f;
      const i32 amount = BetAmountRandomGet(minimum);
      if (!bluff || !aggressive(amount))
      {
         passive();
      }
      return;
   }
   // Strong hands still play passively when the first random value is below 0.25 or after four
   // raises this round.
   const bool holdBack = RandomFloatGet() < 0.25f || raiseCount >= 4;
   const bool slowPlay = RandomFloatGet() < 0.25f;
   // Twice the minimum, unless that reaches the maximum: minimum 10 and maximum 15 give 15.
   const i32 big = 2 * static_cast<i64>(minimum) < maximum ? 2 * minimum : maximum;
   i32 amount = 0;
   // Below 0.875 the bet is the minimum, above it the bigger amount; slowPlay swaps the two.
   if (strength < 0.875f)
   {
      amount = slowPlay ? big : minimum;
   }
   else
   {
      amount = slowPlay ? minimum : big;
   }
   if (holdBack || !aggressive(amount))
   {
      passive();
   }
}

void FiveCardDrawPoker::DrawChooseAI()
{
   CardPile* hand = PlayerHandGet(PlayerActiveGet());
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   if (!hand || hand->cards.count != CARDS_DEALT)
   {
      // Nothing to draw to: the turn still ends.
      CommandCodePost(COMMAND_DISCARD, delay);
      return;
   }
   // Cards already selected are chosen again, which unselects them, so the plan starts from none
   // selected.
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         CardChooseCommandQueue(hand->cards[i], 0);
      }
   }
   Table<Card*> copy = hand->cards;
   // Ascending, the Ace high, ties by suit.
   for (i32 i = 1; i < copy.count; ++i)
   {
      for (i32 j = i; j > 0; --j)
      {
         const i32 a = RankAceHigh(copy[j - 1]);
         const i32 b = RankAceHigh(copy[j]);
         if (a < b || (a == b && copy[j - 1]->suit <= copy[j]->suit))
         {
            break;
         }
         Card* swap = copy[j - 1];
         copy[j - 1] = copy[j];
         copy[j] = swap;
      }
   }
   Card* single = nullptr;
   // A five-card run keeps everything; the lowest four in a run replace the top card; the highest
   // four in a run replace the bottom card unless the top card is an Ace.
   if (RunCheck(copy, 0, 4))
   {
      single = nullptr;
   }
   else if (RunCheck(copy, 0, 3))
   {
      single = copy[4];
   }
   else if (copy[4]->rank != RANK_ACE && RunCheck(copy, 1, 4))
   {
      single = copy[0];
   }
   // Four cards of one suit replace the fifth, and this overrides a straight draw.
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      i32 count = 0;
      Card* other = nullptr;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->suit == suit)
         {
            count++;
         }
         else if (!other)
         {
            other = hand->cards[i];
         }
      }
      if (count == 4)
      {
         single = other;
         break;
      }
   }
   const PokerHandType type = pokerHandEvaluator.HandRankGet(copy);
   // A straight or flush draw replaces one card only when the hand is no better than a pair.
   if (single && type <= POKER_HAND_TYPE_PAIR)
   {
      CardChooseCommandQueue(single, 0);
   }
   else
   {
      i32 replace = 0;
      switch (type)
      {
      case POKER_HAND_TYPE_HIGH_CARD:
         // High card keeps one card when the first card of copy ranks Jack or higher, otherwise
         // replaces all five.
         replace = RankAceHigh(copy[0]) >= RANK_JACK ? 4 : 5;
         break;
      case POKER_HAND_TYPE_PAIR:
         replace = 3;
         break;
      case POKER_HAND_TYPE_TWO_PAIR:
         replace = 1;
         break;
      case POKER_HAND_TYPE_THREE_OF_A_KIND:
         replace = 2;
         break;
      default:
         replace = 0;
         break;
      }
      // When the random value is below 0.1 one card fewer is replaced.
      if (RandomFloatGet() < 0.1f)
      {
         replace--;
      }
      const i32 most = LimitConstGet("CardReplaceCountMax");
      // The count is clamped to the hand size, to CardReplaceCountMax and to zero, and is taken
      // from the end of copy.
      replace = replace > copy.count ? copy.count : replace;
      replace = replace > most ? most : replace;
      replace = replace < 0 ? 0 : replace;
      for (i32 i = 0; i < replace; ++i)
      {
         CardChooseCommandQueue(copy[copy.count - 1 - i], 0);
      }
   }
   CommandCodePost(COMMAND_DISCARD, delay);
}

void FiveCardDrawPoker::AITurnTake()
{
   // A computer player always pays the ante; the pending checks decide which single action its
   // turn takes.
   if (AntePendingCheck())
   {
      CommandCodePost(COMMAND_ANTE, static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0));
   }
   else if (BetPendingCheck())
   {
      BetChooseAI();
   }
   else if (DrawPendingCheck())
   {
      DrawChooseAI();
   }
}
} // namespace Corvale
