// Euchre's rules: the deal and the kitty, both bidding rounds, going alone, the legal play with
// the bowers, the winner of a trick, scoring, and the computer player, which bids through the
// same operations as the bid popup and plays through the card-chosen command.
#include "games/tricktaking/Euchre.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardQueries.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/tricktaking/EuchrePopups.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
Euchre Euchre::instance;

namespace
{
// The four real suits. No suit and the High and Low no-trump values fall outside this range, so
// bowers, trump sorting and a partner's jack apply only to real suits.
bool SuitValidCheck(i32 suit)
{
   return suit >= SUIT_HEARTS && suit <= SUIT_CLUBS;
}

// The ace counts above the king in every comparison that uses this. In Low no trump, that same
// ordering makes the ace the worst card.
i32 RankHigh(const Card* card)
{
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// The hand orders with trump first, per trump suit: ascending, then descending.
constexpr i32 trumpSortTypes[4] = {25, 29, 27, 31};
constexpr i32 HAND_SORT_NONE = 0;
constexpr i32 HAND_SORT_DESCENDING = 1;
constexpr i32 HAND_SORT_ASCENDING = 5;

// BidComputer indexes this by the suit it names, so the entries follow the Suit enumeration's
// order.
const char* const suitCallLines[4] = {"CARD_SHARED_HEARTS", "CARD_SHARED_SPADES", "CARD_SHARED_DIAMONDS",
                                      "CARD_SHARED_CLUBS"};
} // namespace

// ---- Player and team ----

void EuchrePlayer::Clear()
{
   // A bid of -1 means the player has made no choice yet.
   TrickTakingGamePlayer::Clear();
   bid = -1;
   called = false;
}

void EuchrePlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<EuchrePlayer>>("Corvale::EuchrePlayer");
   if (!record)
   {
      return;
   }
   // The base type's fields come first. Clear is the record's init method, so a newly made player
   // starts with no bid and no call.
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &EuchrePlayer::Clear;
   record->FieldAdd(&EuchrePlayer::bid, "bid");
   record->FieldAdd(&EuchrePlayer::called, "called");
   ReflectionManager::TypeRegister(record);
}

void EuchreTeam::Clear()
{
   Team::Clear();
   bags = 0;
}

void EuchreTeam::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<EuchreTeam>>("Corvale::EuchreTeam");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Team).name());
   record->initMethod = &EuchreTeam::Clear;
   record->FieldAdd(&EuchreTeam::bags, "bags");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, set-up and texts ----

void Euchre::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Euchre>>("Corvale::Euchre");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // The trump state, both scores and the bags are registered, so they are restored with the game.
   record->FieldAdd(&Euchre::handShown, "handShown");
   record->FieldAdd(&Euchre::euchreTrumpSuit, "euchreTrumpSuit");
   record->FieldAdd(&Euchre::secondarySuit, "secondarySuit");
   record->FieldAdd(&Euchre::northSouthScore, "northSouthScore");
   record->FieldAdd(&Euchre::eastWestScore, "eastWestScore");
   record->FieldAdd(&Euchre::northSouthScoreHandBegin, "northSouthScoreHandBegin");
   record->FieldAdd(&Euchre::eastWestScoreHandBegin, "eastWestScoreHandBegin");
   record->FieldAdd(&Euchre::northSouthBags, "northSouthBags");
   record->FieldAdd(&Euchre::eastWestBags, "eastWestBags");
   record->FieldAdd(&Euchre::turnedUpSuit, "turnedUpSuit");
   ReflectionManager::TypeRegister(record);
}

Player* Euchre::PlayerCreate()
{
   return MemoryNew<EuchrePlayer>(HEAP_DEFAULT);
}

Team* Euchre::TeamCreate()
{
   return MemoryNew<EuchreTeam>(HEAP_DEFAULT);
}

void Euchre::Init()
{
   // Reset before the base Init. GameNew then starts play straight away.
   handShown = false;
   TrickTakingGame::Init();
   GameNew();
}

void Euchre::Deinit()
{
   // The bid popup and the other phase popups close before the base tears the table down.
   PhasePopupsClose();
   TrickTakingGame::Deinit();
}

void Euchre::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* tricksLabel = textManager.TextGet("TricksTakenLabelShort");
   const char* calledLabel = textManager.TextGet("CalledLabelShort");
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      EuchrePlayer* player = EuchrePlayerGet(playerPanels[i]->playerID);
      if (!widget || !player)
      {
         continue;
      }
      char line[96];
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         std::snprintf(line, sizeof(line), "%s: %d", tricksLabel ? tricksLabel : "",
                       player->TricksTakenCount());
         widget->textLines[1]->TextSet(line);
      }
      if (widget->textLines.count > 2 && widget->textLines[2])
      {
         std::snprintf(line, sizeof(line), "%s", player->called && calledLabel ? calledLabel : "");
         widget->textLines[2]->TextSet(line);
      }
   }
   TeamPanelTextsClear();
   for (i32 i = 0; i < teams.count; ++i)
   {
      TeamPanelNameSet(i, teams[i]);
      // The name takes the first two lines.
      char line[64];
      // Falls back to the bare number when the texts have no "PointCount" count format.
      if (!textManager.TextCountFormat("PointCount", teams[i]->minigameScore, line, sizeof(line)))
      {
         std::snprintf(line, sizeof(line), "%d", teams[i]->minigameScore);
      }
      TeamPanelTextSet(i, 2, line);
   }
}

i32 Euchre::HandSortTypeGet()
{
   const i32 sorting = CardSortingGet();
   if (sorting == CARD_SORTING_UNSORTED)
   {
      // Dealt in order until the first turn, so the deal itself looks tidy.
      return subgameFirstTurnBegan ? HAND_SORT_NONE : HAND_SORT_DESCENDING;
   }
   const bool ascending = sorting == CARD_SORTING_ASCENDING;
   if (SuitValidCheck(trumpSuit))
   {
      // With trump at index 2, ascending sorting answers 27 and descending answers 28.
      return trumpSortTypes[trumpSuit] + (ascending ? 0 : 1);
   }
   return ascending ? HAND_SORT_ASCENDING : HAND_SORT_DESCENDING;
}

void Euchre::HandsSort()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (hand)
      {
         // Only a local human's hand is sorted. The computer's hands keep their order.
         hand->SortOnce(players[i]->local && players[i]->human ? HandSortTypeGet() : HAND_SORT_NONE);
      }
   }
}

// ---- A game and its hands ----

void Euchre::GameNew()
{
   // Reset before the base GameNew, so the short deck added below is numbered from zero.
   nextCardID = 0;
   TrickTakingGame::GameNew();
   PhasePopupsClose();
   northSouthScore = eastWestScore = 0;
   northSouthScoreHandBegin = eastWestScoreHandBegin = 0;
   northSouthBags = eastWestBags = 0;
   TeamsPartnersAssign();
   for (i32 i = 0; i < teams.count; ++i)
   {
      EuchreTeam* team = dynamic_cast<EuchreTeam*>(teams[i]);
      if (team)
      {
         team->bags = 0;
      }
   }
   CardPile* draw = KittyGet();
   if (draw)
   {
      draw->ShortDeckAdd();
   }
   // The active seat becomes dealer only for a moment: SubgameNew moves the deal one seat on, so
   // the first hand is dealt by the seat after it.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Euchre::SubgameNew()
{
   // These are the scores before this hand is played.
   northSouthScoreHandBegin = teams.count > 0 ? teams[0]->minigameScore : 0;
   eastWestScoreHandBegin = teams.count > 1 ? teams[1]->minigameScore : 0;
   handShown = false;
   HandBegin();
   for (i32 i = 0; i < teams.count; ++i)
   {
      teams[i]->minigameScoreSubgameBegin = teams[i]->minigameScore;
   }
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();
   trumpSuit = SUIT_NONE;
   euchreTrumpSuit = EUCHRE_TRUMP_NONE;
   secondarySuit = SUIT_NONE;
   turnedUpSuit = SUIT_NONE;
   CardPile* discard = DiscardGet();
   if (discard)
   {
      discard->VisibleSet(false);
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->subgameIn = true;
      EuchrePlayer* player = dynamic_cast<EuchrePlayer*>(players[i]);
      if (player)
      {
         player->called = false;
         player->bid = -1;
      }
   }

   Player* dealer = DealerGet();
   // Each hand moves the deal one seat on, and the seat after the new dealer bids first.
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = KittyGet();
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   // The deal starts with the seat that bids first. The cards left in the kitty stay there, and
   // the top one is turned up as the card to bid on.
   CardsDealToPlayers(draw, EUCHRE_HAND_SIZE * players.count, playerActiveID);
   CardPileTopCardFaceUpQueue(draw, static_cast<u32>(delayCardFlip));
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   TextsRefresh();
}

Player* Euchre::FirstLeaderGet()
{
   Player* dealer = DealerGet();
   // Skips a seat that sits out, so when a lone caller's partner sits left of the dealer, the seat
   // after that partner leads.
   return dealer ? PlayerNextInSubgameGet(dealer) : nullptr;
}

void Euchre::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   const CardPile* kitty = KittyGet();
   if (kitty && kitty->cards.count > 0)
   {
      // Refreshed on every turn while the kitty still holds cards; after the kitty is turned down
      // it keeps the last value.
      turnedUpSuit = static_cast<Suit>(kitty->CardTopGet()->suit);
   }
   if (BiddingCheck())
   {
      // The bid popup opens from ControlsRefresh once nothing moves.
      return;
   }
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand)
   {
      return;
   }
   // A dealer who picked up holds one card too many and must discard, so the discard pile is shown
   // for the drop.
   if (hand->cards.count > EUCHRE_HAND_SIZE)
   {
      CardPile* discard = DiscardGet();
      if (discard)
      {
         discard->VisibleSet(true);
      }
      return;
   }
   // A seat with no cards, such as a lone caller's partner, is passed over.
   if (hand->cards.count == 0)
   {
      ActionPlayerAdvancePost();
      return;
   }
   if (trickIndexCurrent < 0 || TrickCompleteCheck())
   {
      TrickBegin();
   }
}

bool Euchre::KittyEmptyCheck()
{
   const CardPile* kitty = KittyGet();
   // A missing kitty counts as empty. An empty kitty marks the second bidding round.
   return !kitty || kitty->cards.count == 0;
}

bool Euchre::ActivePlayerDealerCheck()
{
   return DealerGet() && DealerGet() == PlayerActiveGet();
}

i32 Euchre::TeamTricksCount(const Team* team)
{
   i32 count = 0;
   // A null team counts zero tricks.
   for (i32 i = 0; team && i < team->playerIDs.count; ++i)
   {
      const EuchrePlayer* player = EuchrePlayerGet(team->playerIDs[i]);
      count += player ? player->TricksTakenCount() : 0;
   }
   return count;
}

Table<Card*> Euchre::EffectiveSuitCardsGet(const Player* player, i32 suit)
{
   Table<Card*> out(allocatorTemp);
   const CardPile* hand = PlayerHandGet(player);
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      // The left bower is collected with trump, not with its printed suit.
      if (EffectiveSuitGet(hand->cards[i]) == suit)
      {
         out.Insert(hand->cards[i], out.count);
      }
   }
   return out;
}

// ---- Bidding ----

void Euchre::TrumpMake(i32 value)
{
   // A real suit makes trump and the other suit of its colour, whose jack is the left bower. Any
   // other value is High or Low no trump, with no trump suit. Hands are sorted again because the
   // sort order depends on trump.
   euchreTrumpSuit = static_cast<EuchreTrumpSuit>(value);
   if (SuitValidCheck(value))
   {
      trumpSuit = value;
      secondarySuit = CardSuitSameColourOtherGet(value);
      TrumpIndicationSet(value);
   }
   else
   {
      trumpSuit = SUIT_NONE;
      secondarySuit = SUIT_NONE;
      trumpIndication =
          value == EUCHRE_TRUMP_LOW ? TRUMP_INDICATION_NO_TRUMP_LOW : TRUMP_INDICATION_NO_TRUMP_HIGH;
   }
   TrumpIndicatorUpdate();
   HandsSort();
}

void Euchre::CallerMark(Player* player)
{
   EuchrePlayer* caller = dynamic_cast<EuchrePlayer*>(player);
   if (caller)
   {
      caller->called = true;
   }
   TextsRefresh();
}

void Euchre::PartnerSitOut(Player* caller)
{
   // Partners sit two seats apart; for example, caller 1's partner is seat 3.
   Player* partner = caller ? PlayerGet((caller->id + 2) % 4) : nullptr;
   CardPile* discard = DiscardGet();
   if (!partner || partner == caller || !discard)
   {
      return;
   }
   // Once out of the subgame, the partner is skipped by FirstLeaderGet, TrickCompleteCheck and
   // scoring, where it means the team did not have both players in.
   partner->subgameIn = false;
   CardPile* hand = PlayerHandGet(partner);
   for (i32 i = hand ? hand->cards.count - 1 : -1; i >= 0; --i)
   {
      CardMoveQueue(discard, hand->cards[i], 0, false);
   }
   ActionAnimationsWaitPost();
   TrickPilesArrange();
}

void Euchre::KittyTurnDown()
{
   CardPile* kitty = KittyGet();
   CardPile* discard = DiscardGet();
   if (!kitty || !discard || kitty->cards.count == 0)
   {
      return;
   }
   // Every kitty card goes face down to the discard pile, which empties the kitty and so opens the
   // second round.
   for (i32 i = kitty->cards.count - 1; i >= 0; --i)
   {
      CardMoveQueue(discard, kitty->cards[i], 0, false);
   }
   ActionAnimationsWaitPost();
}

void Euchre::KittyPickUp()
{
   CardPile* kitty = KittyGet();
   CardPile* discard = DiscardGet();
   Player* dealer = DealerGet();
   CardPile* hand = PlayerHandGet(dealer);
   if (!kitty || !discard || !hand || kitty->cards.count == 0)
   {
      return;
   }
   // A seat that sits out has no turn to discard, so the deal goes on with the first lead.
   if (!dealer->subgameIn)
   {
      // A lone caller's partner dealt: it sits out without the card, and nobody picks it up.
      KittyTurnDown();
      Player* leader = FirstLeaderGet();
      playerActiveID = leader ? leader->id : playerActiveID;
      PlayerPanelFramesRefresh();
      ActionTurnBeginPost();
      return;
   }
   // The turned-up top card shows its face only to a local human dealer.
   CardMoveQueue(hand, kitty->CardTopGet(), 0, dealer->local && dealer->human);
   // Starts below the top card, which goes to the dealer, and discards the rest.
   for (i32 i = kitty->cards.count - 2; i >= 0; --i)
   {
      CardMoveQueue(discard, kitty->cards[i], 0, false);
   }
   ActionAnimationsWaitPost();
   // The dealer now holds one card too many. Its turn is the discard, and CardAddDoneNotify then
   // passes play on.
   playerActiveID = dealer->id;
   PlayerPanelFramesRefresh();
   ActionTurnBeginPost();
   HandsSortQueue();
}

bool Euchre::NoTrumpOfferedCheck()
{
   return SettingBoolGet("EuchreNoTrumpAceHigh") || SettingBoolGet("EuchreNoTrumpAceLow");
}

bool Euchre::BidCall(i32 value, bool alone)
{
   Player* bidder = PlayerActiveGet();
   // This runs only in the second round, once the kitty has been turned down.
   if (!BiddingCheck() || !bidder || !KittyEmptyCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return false;
   }
   // A suit is offered only when it is not the turned-down suit; with hearts turned down, calling
   // hearts is refused. High and Low are offered only when their settings are on.
   const bool offered = (SuitValidCheck(value) && value != turnedUpSuit) ||
                        (value == EUCHRE_TRUMP_HIGH && SettingBoolGet("EuchreNoTrumpAceHigh")) ||
                        (value == EUCHRE_TRUMP_LOW && SettingBoolGet("EuchreNoTrumpAceLow"));
   if (!offered)
   {
      return false;
   }
   CallerMark(bidder);
   TrumpMake(value);
   if (alone)
   {
      PartnerSitOut(bidder);
   }
   Player* leader = FirstLeaderGet();
   playerActiveID = leader ? leader->id : playerActiveID;
   PlayerPanelFramesRefresh();
   TextsRefresh();
   ActionTurnBeginPost();
   return true;
}

bool Euchre::BidPickUp(bool alone)
{
   Player* bidder = PlayerActiveGet();
   // This runs only in the first round, while the turned-up card still lies on the kitty.
   if (!BiddingCheck() || !bidder || KittyEmptyCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return false;
   }
   CallerMark(bidder);
   TrumpMake(turnedUpSuit);
   if (alone)
   {
      PartnerSitOut(bidder);
   }
   // The caller's mark is shown before KittyPickUp hands the turn to the dealer.
   TextsRefresh();
   KittyPickUp();
   return true;
}

bool Euchre::BidPass()
{
   if (!BiddingCheck() || !PlayerActiveGet() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return false;
   }
   // A pass by any seat but the dealer simply moves to the next seat.
   if (!ActivePlayerDealerCheck())
   {
      ActionPlayerAdvancePost();
      return true;
   }
   // The dealer's pass in the first round turns the kitty down, and the turn moves on into the
   // second round.
   if (!KittyEmptyCheck())
   {
      KittyTurnDown();
      ActionPlayerAdvancePost();
      return true;
   }
   // Under StickTheDealer the dealer may not pass in the second round, so the call is refused.
   if (SettingBoolGet("StickTheDealer"))
   {
      return false;
   }
   Redeal();
   return true;
}

void Euchre::Redeal()
{
   if (PlayerGet(0) && PlayerGet(0)->human)
   {
      MessageBoxPopup::Show("EuchreEndGameDefault", "MessageBoxOK");
   }
   // SubgameNew moves the deal on, so the redeal has a new dealer.
   SubgameNew();
}

bool Euchre::CommandExecute(const Command& command)
{
   // Only a choice command is a bid. Everything else is handled by the base.
   if (command.type != COMMAND_CHOICE)
   {
      return TrickTakingGame::CommandExecute(command);
   }
   EuchrePlayer* active = dynamic_cast<EuchrePlayer*>(PlayerActiveGet());
   if (!BiddingCheck() || !active)
   {
      return true;
   }
   // A bid names what the bidder makes trump: a suit, or High or Low.
   if (!CommandValueInRangeCheck("Euchre::CommandExecute", "the bid", command.intParam0, SUIT_HEARTS,
                                 EUCHRE_TRUMP_LOW))
   {
      return true;
   }
   active->bid = command.intParam0;
   WinnerIconsRefresh();
   CardPile* hand = PlayerHandGet(active);
   if (hand && active->local && active->human)
   {
      // A local human's hand is turned face up once its bid is stored.
      CardPileFaceUpSet(hand, true, false);
   }
   ActionPlayerAdvancePost();
   return true;
}

void Euchre::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   EuchreBidPopup::instance.game = this;
   // The popup shows only on a human's bidding turn in a running hand, and only after the first
   // turn began, so it never opens during the deal.
   PhasePopupUpdate(&EuchreBidPopup::instance, BiddingCheck() && HumanTurnCheck() &&
                                                   gameResult == MINIGAME_RESULT_RUNNING && !subgameOver &&
                                                   subgameFirstTurnBegan);
}

// ---- The rules of a card ----

bool Euchre::RightBowerCheck(const Card* card) const
{
   // Bowers exist only when a real suit is trump.
   return card && SuitValidCheck(trumpSuit) && card->rank == RANK_JACK && card->suit == trumpSuit;
}

bool Euchre::LeftBowerCheck(const Card* card) const
{
   return card && SuitValidCheck(trumpSuit) && card->rank == RANK_JACK && card->suit == secondarySuit;
}

i32 Euchre::EffectiveSuitGet(const Card* card) const
{
   if (!card)
   {
      return SUIT_NONE;
   }
   // With hearts trump, for example, the jack of diamonds counts as a heart.
   return LeftBowerCheck(card) ? trumpSuit : card->suit;
}

bool Euchre::TrumpCheck(const Card* card) const
{
   return card && SuitValidCheck(trumpSuit) && EffectiveSuitGet(card) == trumpSuit;
}

bool Euchre::CardLegalCheck(const Card* card)
{
   Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   if (!card || !hand || card->pile != hand)
   {
      return false;
   }
   // A dealer holding an extra card may discard any card.
   if (hand->cards.count > EUCHRE_HAND_SIZE)
   {
      return true;
   }
   const Card* lead = TrickLeadCardGet();
   // The leader may play anything.
   if (!lead || TrickLeaderGet(trickIndexCurrent) == active)
   {
      return true;
   }
   const i32 led = EffectiveSuitGet(lead);
   // A follower must play the led suit, taken as its effective suit, whenever it holds one.
   return EffectiveSuitGet(card) == led || EffectiveSuitCardsGet(active, led).count == 0;
}

bool Euchre::CardBeatsCheck(const Card* c, const Card* best)
{
   if (!c)
   {
      return false;
   }
   if (!best)
   {
      return true;
   }
   // When both cards are trump, the right bower beats every other card. The left bower beats
   // anything but a jack, and the only other trump jack is the right bower. Any other trump wins
   // only over a non-bower of lower rank.
   const bool cTrump = TrumpCheck(c);
   const bool bTrump = TrumpCheck(best);
   if (cTrump && bTrump)
   {
      if (RightBowerCheck(c))
      {
         return true;
      }
      if (LeftBowerCheck(c))
      {
         return best->rank != RANK_JACK;
      }
      return best->rank != RANK_JACK && RankHigh(c) > RankHigh(best);
   }
   if (!cTrump && !bTrump && c->suit == best->suit)
   {
      // In the same plain suit under Low, the lower rank wins. The ace is counted high, so in Low
      // it loses to every other card of its suit.
      return LowCheck() ? RankHigh(c) < RankHigh(best) : RankHigh(c) > RankHigh(best);
   }
   const Card* lead = TrickLeadCardGet();
   const i32 led = lead ? EffectiveSuitGet(lead) : SUIT_NONE;
   // Otherwise, a trump beats a non-trump, and a card of the led suit beats a card that is neither
   // led nor trump. Because of these rules, the winner does not depend on which card is compared
   // first.
   return (cTrump && !bTrump) || (EffectiveSuitGet(c) == led && !bTrump && EffectiveSuitGet(best) != led);
}

bool Euchre::TrickCompleteCheck()
{
   if (trickIndexCurrent < 0)
   {
      return false;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      const TrickTakingGamePlayer* player = TrickPlayerGet(i);
      // Only seats still in the hand must have played, so with a lone caller three cards complete
      // a trick. A history entry below zero means no card has been played this trick.
      if (player && player->subgameIn && player->HistoryCardGet(trickIndexCurrent) < 0)
      {
         return false;
      }
   }
   return true;
}

void Euchre::TrickWinnerDetermine(Player** playerOut, Card** cardOut)
{
   Player* bestPlayer = nullptr;
   Card* best = nullptr;
   // Walks the seats in table order. A seat with no card this trick, such as one sitting out, is
   // skipped.
   for (i32 i = 0; i < players.count; ++i)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet(i);
      Card* card = player ? TrickCardGet(player, trickIndexCurrent) : nullptr;
      if (card && (!best || CardBeatsCheck(card, best)))
      {
         best = card;
         bestPlayer = player;
      }
   }
   if (playerOut)
   {
      *playerOut = bestPlayer;
   }
   if (cardOut)
   {
      *cardOut = best;
   }
}

// ---- Playing ----

bool Euchre::CardChooseOnClickCheck(Card* card)
{
   (void)card;
   // Clicking a card does nothing while the bidding runs.
   return !BiddingCheck();
}

bool Euchre::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   if (BiddingCheck() || !card || !hand || card->pile != hand)
   {
      return false;
   }
   // A dealer with the extra card may take up any card of its hand. Otherwise the trick must allow
   // this seat to play.
   return hand->cards.count > EUCHRE_HAND_SIZE || TrickPlayAllowedCheck(active);
}

bool Euchre::CardDropCheck(CardPile* pile, Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!pile || !hand || !CardPickUpCheck(card))
   {
      return false;
   }
   if (hand->cards.count > EUCHRE_HAND_SIZE)
   {
      // The extra card can go only to the discard pile.
      return pile->type == CARD_PILE_TYPE_DISCARD;
   }
   // In play, a card may go only to the active seat's own trick pile, and only when it is legal.
   return pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID && CardLegalCheck(card);
}

void Euchre::CardChoose(Card* card)
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   if (!card || !hand || card->pile != hand)
   {
      return;
   }
   // The target is the discard pile while the dealer holds the extra card, else the seat's trick
   // pile.
   CardPile* target = hand->cards.count > EUCHRE_HAND_SIZE
                          ? DiscardGet()
                          : CardPileGet(CARD_PILE_TYPE_TRICK, -1, active->id);
   if (target && CardDropCheck(target, card))
   {
      CardAddAndNotify(target, card);
   }
   else
   {
      // A refused choice is handed back to the hand, and the target may be null here.
      CardDropRefusedNotify(target, hand, card);
   }
}

void Euchre::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   EuchrePlayer* active = dynamic_cast<EuchrePlayer*>(PlayerActiveGet());
   if (!pile || !card || !active)
   {
      return;
   }
   if (pile->type == CARD_PILE_TYPE_DISCARD && oldPile && oldPile == PlayerHandGet(active))
   {
      // The dealer's discard: the player after it leads.
      CardFaceUpSet(card, false, false);
      // The discard pile is hidden again once it has the dealer's card.
      pile->VisibleSet(false);
      HandsSort();
      ActionPlayerAdvancePost();
      return;
   }
   if (pile->type != CARD_PILE_TYPE_TRICK)
   {
      return;
   }
   CardFaceUpSet(card, true, true);
   // Recording the card is what lets TrickCompleteCheck and TrickWinnerDetermine find it.
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   // The mark brings Refresh, which scores the hand once the last trick ends.
   RefreshMark();
}

void Euchre::Refresh()
{
   if (!BiddingCheck() && TrickProgressRefresh())
   {
      HandScore();
   }
}

// ---- Scoring ----

i32 Euchre::TargetScoreGet()
{
   const char* value = SettingStringGet("ScoreToWin");
   if (value && std::strcmp(value, "7Points") == 0)
   {
      return 7;
   }
   if (value && std::strcmp(value, "10Points") == 0)
   {
      return 10;
   }
   // Any other value, or no setting at all, plays to 5.
   return 5;
}

void Euchre::HandScore()
{
   for (i32 t = 0; t < teams.count; ++t)
   {
      Team* team = teams[t];
      const i32 tricks = TeamTricksCount(team);
      bool called = false;
      bool bothIn = true;
      for (i32 i = 0; i < team->playerIDs.count; ++i)
      {
         const EuchrePlayer* player = EuchrePlayerGet(team->playerIDs[i]);
         called = called || (player && player->called);
         bothIn = bothIn && player && player->subgameIn;
      }
      i32 points = 0;
      // Taking all five tricks scores 2 for callers who played with both players in. It scores 4
      // for a lone caller, and 4 for defenders who take all five.
      if (tricks >= EUCHRE_HAND_SIZE)
      {
         points = called && bothIn ? 2 : 4;
         TeamCharacterDialogRandomSay(team, "CARD_SHARED_I_WIN_HAND_BIG", 0, static_cast<u32>(delayDialog),
                                      0.5f);
      }
      else if (tricks >= 3)
      {
         // Three or four tricks score 1 for the callers and 2 for defenders, who have beaten the
         // call. Fewer than three tricks score nothing.
         points = called ? 1 : 2;
         TeamCharacterDialogRandomSay(team, "CARD_SHARED_I_WIN_HAND", 0, static_cast<u32>(delayDialog), 0.5f);
      }
      team->MinigameScoreAdd(points);
   }
   northSouthScore = teams.count > 0 ? teams[0]->minigameScore : 0;
   eastWestScore = teams.count > 1 ? teams[1]->minigameScore : 0;
   const i32 target = TargetScoreGet();
   TextsRefresh();
   // The game ends as soon as either side reaches the target. The higher score wins, and equal
   // scores leave both winner flags false, which is a draw.
   if (northSouthScore < target && eastWestScore < target)
   {
      ActionSubgameOverPost();
      return;
   }
   teams[0]->minigameWinner = northSouthScore > eastWestScore;
   teams[1]->minigameWinner = eastWestScore > northSouthScore;
   const i32 margin =
       northSouthScore > eastWestScore ? northSouthScore - eastWestScore : eastWestScore - northSouthScore;
   const char* const* lines = nullptr;
   static const char* const partners[3] = {"CARD_SHARED_WEPARTNERS_WIN_BARELY",
                                           "CARD_SHARED_WEPARTNERS_WIN_GAME",
                                           "CARD_SHARED_WEPARTNERS_WIN_BIG"};
   static const char* const opponents[3] = {"CARD_SHARED_WEOPPONENTS_WIN_BARELY",
                                            "CARD_SHARED_WEOPPONENTS_WIN_GAME",
                                            "CARD_SHARED_WEOPPONENTS_WIN_BIG"};
   const Team* speaking = nullptr;
   if (teams[0]->minigameWinner)
   {
      lines = partners;
      speaking = teams[0];
   }
   else if (teams[1]->minigameWinner)
   {
      lines = opponents;
      speaking = teams[1];
   }
   if (lines)
   {
      // A margin of 0–1 picks the barely line, 2–3 the game line, and 4 or more the big line; for
      // example, 10 to 6 picks the big line.
      const i32 line = margin < 2 ? 0 : (margin < 4 ? 1 : 2);
      TeamCharacterDialogRandomSay(speaking, lines[line], 0, static_cast<u32>(delayDialog), 0.5f);
   }
   TeamWinnersApply();
   WinnerIconsRefresh();
   if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else if (teams[0]->minigameWinner != teams[1]->minigameWinner)
   {
      ActionGameLosePost();
   }
   else
   {
      ActionGameDrawPost();
   }
}

void Euchre::ResultsShow()
{
   EuchreResultsPopup& popup = EuchreResultsPopup::instance;
   // The popup is left alone when it is already open.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &EuchreResultsPopup::OnContinue;
   popup.onOKUserData = this;
}

void Euchre::ResultsHide()
{
   if (PopupManager::IndexGet(&EuchreResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&EuchreResultsPopup::instance);
   }
}

// ---- The computer player ----

void Euchre::AITurnTake()
{
   Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   if (!active || !hand)
   {
      return;
   }
   // The dealer's discard comes before anything else, because the hand then holds more than
   // EUCHRE_HAND_SIZE cards.
   if (hand->cards.count > EUCHRE_HAND_SIZE)
   {
      Card* card = DealerDiscardChoose(hand);
      if (card)
      {
         CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
      }
      return;
   }
   // An empty hand belongs to a seat that sits out.
   if (hand->cards.count == 0)
   {
      ActionPlayerAdvancePost();
      return;
   }
   if (!BiddingCheck())
   {
      Card* card = PlayChoose();
      if (card)
      {
         CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
      }
      return;
   }
   // BidComputer is reached only while bidding, with cards in hand.
   BidComputer();
}

void Euchre::BidComputer()
{
   Player* bidder = PlayerActiveGet();
   const u32 delay = static_cast<u32>(delayDialog);
   const i32 e = BidEvaluate(bidder);
   const bool secondRound = KittyEmptyCheck();
   // High or Low can be called only in the second round, and only when BidEvaluate chose it.
   if (secondRound && (e == EUCHRE_TRUMP_HIGH || e == EUCHRE_TRUMP_LOW))
   {
      CharacterDialogRandomSay(bidder, "BRIDGE_NOTRUMP", delay, 1.0f);
      BidCall(e, false);
      return;
   }
   if (!secondRound)
   {
      // In the first round the computer orders up only the turned-up suit; any other evaluation
      // passes.
      if (e == turnedUpSuit && SuitValidCheck(e))
      {
         CharacterDialogRandomSay(
             bidder, ActivePlayerDealerCheck() ? "EUCHRE_I_PICK_IT_UP" : "EUCHRE_PICK_IT_UP", delay, 1.0f);
         BidPickUp(false);
         return;
      }
      CharacterDialogRandomSay(bidder, "GENERIC_I_PASS", delay, 1.0f);
      BidPass();
      return;
   }
   i32 suit = e;
   if (!SuitValidCheck(suit))
   {
      // A second round with no suit strong enough passes, unless the dealer is stuck. A stuck
      // dealer names the first suit among hearts, clubs and diamonds in which it holds two cards,
      // else spades.
      if (!ActivePlayerDealerCheck() || !SettingBoolGet("StickTheDealer"))
      {
         CharacterDialogRandomSay(bidder, "GENERIC_I_PASS", delay, 1.0f);
         BidPass();
         return;
      }
      const CardPile* hand = PlayerHandGet(bidder);
      const Table<Card*> none(allocatorTemp);
      const Table<Card*>& cards = hand ? hand->cards : none;
      suit = CardsSuitCount(cards, SUIT_HEARTS) >= 2     ? SUIT_HEARTS
             : CardsSuitCount(cards, SUIT_CLUBS) >= 2    ? SUIT_CLUBS
             : CardsSuitCount(cards, SUIT_DIAMONDS) >= 2 ? SUIT_DIAMONDS
                                                         : SUIT_SPADES;
   }
   CharacterDialogRandomSay(bidder, suitCallLines[suit], delay, 1.0f);
   // The computer may name the turned-down suit, which the human's popup does not offer.
   CallerMark(bidder);
   TrumpMake(suit);
   Player* leader = FirstLeaderGet();
   playerActiveID = leader ? leader->id : playerActiveID;
   PlayerPanelFramesRefresh();
   TextsRefresh();
   ActionTurnBeginPost();
}

i32 Euchre::BidEvaluate(const Player* player)
{
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return EUCHRE_TRUMP_NONE;
   }
   const Table<Card*>& cards = hand->cards;
   auto has = [&cards](i32 rank, i32 suit) { return CardsCardFind(cards, rank, suit) != nullptr; };
   auto strength = [&](i32 s)
   {
      const i32 partnerJack = has(RANK_JACK, CardSuitSameColourOtherGet(s)) ? 1 : 0;
      const i32 n = [&]
      {
         return 5 * (has(RANK_JACK, s) ? 1 : 0) + 2 * (has(RANK_KING, s) ? 1 : 0) + 4 * partnerJack +
                3 * (has(RANK_ACE, s) ? 1 : 0) + (has(RANK_QUEEN, s) ? 1 : 0) + CardsSuitCount(cards, s);
      }();
      // With king, queen and nine of a suit, n = 2 + 1 + 3 = 6 and the strength is 5 × (1 + 0 +
      // 12) = 65. Even with the dealer's 20 it stays below the 90 needed.
      return 5 * ((has(RANK_NINE, s) ? 1 : 0) + (has(RANK_TEN, s) ? 1 : 0) + 2 * n);
   };
   if (!KittyEmptyCheck())
   {
      if (!SuitValidCheck(turnedUpSuit))
      {
         return EUCHRE_TRUMP_NONE;
      }
      // In the first round only the turned-up suit is weighed, and the dealer gets 20 extra
      // because the card comes to its hand.
      const i32 total = strength(turnedUpSuit) + (DealerGet() == player ? 20 : 0);
      return total >= 90 ? static_cast<i32>(turnedUpSuit) : EUCHRE_TRUMP_NONE;
   }
   i32 e = EUCHRE_TRUMP_NONE;
   if (SettingBoolGet("EuchreNoTrumpAceLow"))
   {
      i32 total = 0;
      for (i32 s = SUIT_HEARTS; s <= SUIT_CLUBS; ++s)
      {
         if (has(RANK_NINE, s))
         {
            // A suit with a nine scores 1 in Low. It scores 2 with the ten as well, and 3 with the
            // ten and jack. A total of 3 or more calls Low.
            total += !has(RANK_TEN, s) ? 1 : (has(RANK_JACK, s) ? 3 : 2);
         }
      }
      e = total >= 3 ? EUCHRE_TRUMP_LOW : e;
   }
   if (SettingBoolGet("EuchreNoTrumpAceHigh"))
   {
      i32 total = 0;
      for (i32 s = SUIT_HEARTS; s <= SUIT_CLUBS; ++s)
      {
         if (has(RANK_ACE, s))
         {
            total += !has(RANK_KING, s) ? 1 : (has(RANK_QUEEN, s) ? 3 : 2);
         }
      }
      // High is weighed after Low, so it replaces Low when both qualify.
      e = total >= 3 ? EUCHRE_TRUMP_HIGH : e;
   }
   if (e != EUCHRE_TRUMP_NONE)
   {
      return e;
   }
   static const i32 order[4] = {SUIT_HEARTS, SUIT_DIAMONDS, SUIT_SPADES, SUIT_CLUBS};
   i32 best = SUIT_NONE;
   i32 bestStrength = 0;
   for (i32 s : order)
   {
      const i32 value = strength(s);
      // Ties keep the earlier suit in the order hearts, diamonds, spades, clubs.
      if (best == SUIT_NONE || value > bestStrength)
      {
         best = s;
         bestStrength = value;
      }
   }
   return bestStrength >= 90 ? best : EUCHRE_TRUMP_NONE;
}

Card* Euchre::DealerDiscardChoose(const CardPile* hand)
{
   const Table<Card*>& cards = hand->cards;
   // The lowest card of a suit that is no ace, as printed.
   auto lowestNonAce = [&cards](i32 suit)
   {
      Card* lowest = nullptr;
      for (i32 i = 0; i < cards.count; ++i)
      {
         Card* card = cards[i];
         if (card->suit == suit && card->rank != RANK_ACE && (!lowest || card->rank < lowest->rank))
         {
            lowest = card;
         }
      }
      return lowest;
   };
   i32 shortest = SUIT_NONE;
   i32 shortestCount = 0;
   for (i32 s = SUIT_HEARTS; s <= SUIT_CLUBS; ++s)
   {
      const i32 count = CardsSuitCount(cards, s);
      const Card* low = lowestNonAce(s);
      const Card* kept = shortest == SUIT_NONE ? nullptr : lowestNonAce(shortest);
      // Picks the suit with the fewest cards. Between equal counts, it picks the one whose lowest
      // non-ace card is lower.
      if (shortest == SUIT_NONE || count < shortestCount ||
          (count == shortestCount && low && (!kept || low->rank < kept->rank)))
      {
         shortest = s;
         shortestCount = count;
      }
   }
   Card* card = lowestNonAce(shortest);
   if (card)
   {
      return card;
   }
   // When the chosen suit has no non-ace card, the whole hand is searched. A non-trump card is
   // preferred, and among non-trumps the lowest printed rank.
   Card* candidate = nullptr;
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* x = cards[i];
      if (!candidate)
      {
         candidate = x;
         continue;
      }
      const bool cTrump = TrumpCheck(candidate);
      const bool xTrump = TrumpCheck(x);
      if (cTrump && !xTrump)
      {
         candidate = x;
      }
      else if (!cTrump && !xTrump)
      {
         candidate = x->rank < candidate->rank ? x : candidate;
      }
      else if (cTrump && xTrump && !LeftBowerCheck(candidate))
      {
         if (RightBowerCheck(candidate) ||
             (!RightBowerCheck(x) && !LeftBowerCheck(x) && RankHigh(x) < RankHigh(candidate)))
         {
            candidate = x;
         }
      }
   }
   return candidate;
}

Card* Euchre::SuitLowestChoose(const Table<Card*>& cards, i32 suit)
{
   const bool trump = SuitValidCheck(trumpSuit) && suit == trumpSuit;
   // A trump jack counts as high as an ace, so the bowers are never the card given away.
   auto value = [trump](const Card* card)
   { return trump && card->rank == RANK_JACK ? RANK_ACE_HIGH : RankHigh(card); };
   Card* chosen = nullptr;
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      if (EffectiveSuitGet(card) != suit)
      {
         continue;
      }
      // In Low the highest card is the weakest, so it is the one chosen.
      if (!chosen || (LowCheck() ? value(card) > value(chosen) : value(card) < value(chosen)))
      {
         chosen = card;
      }
   }
   return chosen;
}

Card* Euchre::SuitLowestToBeatChoose(const Table<Card*>& cards, i32 suit, const Card* winning, i32 rank)
{
   if (!winning)
   {
      return nullptr;
   }
   const bool trump = SuitValidCheck(trumpSuit) && suit == trumpSuit;
   if (trump)
   {
      // Nothing beats the right bower.
      if (RightBowerCheck(winning))
      {
         return nullptr;
      }
      Card* right = nullptr;
      Card* left = nullptr;
      Card* chosen = nullptr;
      for (i32 i = 0; i < cards.count; ++i)
      {
         Card* card = cards[i];
         if (!TrumpCheck(card))
         {
            continue;
         }
         if (RightBowerCheck(card))
         {
            right = card;
         }
         else if (LeftBowerCheck(card))
         {
            left = card;
         }
         else if (!(winning->rank == RANK_JACK && TrumpCheck(winning)) && RankHigh(card) > rank &&
                  (!chosen || RankHigh(card) < RankHigh(chosen)))
         {
            chosen = card;
         }
      }
      if (chosen)
      {
         return chosen;
      }
      if (left && !LeftBowerCheck(winning))
      {
         return left;
      }
      return right;
   }
   Card* chosen = nullptr;
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      if (EffectiveSuitGet(card) != suit)
      {
         continue;
      }
      // In Low, the card chosen is the highest one still below rank, which is the weakest that
      // wins. In any other case it is the lowest above rank.
      if (LowCheck())
      {
         if (RankHigh(card) < rank && (!chosen || RankHigh(card) > RankHigh(chosen)))
         {
            chosen = card;
         }
      }
      else if (RankHigh(card) > rank && (!chosen || RankHigh(card) < RankHigh(chosen)))
      {
         chosen = card;
      }
   }
   return chosen;
}

Card* Euchre::DiscardChoose(const Table<Card*>& cards, i32 suitKept)
{
   Card* chosen = nullptr;
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* card = cards[i];
      // Cards of suitKept are held back. When suitKept is no real suit, the whole hand is open to
      // discard.
      if (SuitValidCheck(suitKept) && EffectiveSuitGet(card) == suitKept)
      {
         continue;
      }
      if (!chosen || (LowCheck() ? RankHigh(card) > RankHigh(chosen) : RankHigh(card) < RankHigh(chosen)))
      {
         chosen = card;
      }
   }
   return chosen;
}

Card* Euchre::PlayChoose()
{
   Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const Card* lead = TrickLeadCardGet();
   const bool leading = !lead || TrickLeaderGet(trickIndexCurrent) == active;
   const i32 led = leading ? SUIT_NONE : EffectiveSuitGet(lead);
   const bool isVoid = leading || EffectiveSuitCardsGet(active, led).count == 0;
   Player* winner = nullptr;
   Card* winning = nullptr;
   if (!leading)
   {
      TrickWinnerDetermine(&winner, &winning);
   }
   const Player* partner = PlayerGet((active->id + 2) % 4);
   Card* card = nullptr;
   // A partner already winning with a trump, with a king or ace (in High), or with a card below
   // the queen (in Low) is left to win. This seat then follows low or discards.
   if (winning && winner == partner &&
       (TrumpCheck(winning) || (!LowCheck() && RankHigh(winning) >= RANK_KING) ||
        (LowCheck() && RankHigh(winning) < RANK_QUEEN)))
   {
      card = !isVoid ? SuitLowestChoose(cards, led) : DiscardChoose(cards, trumpSuit);
      return card ? card : CardsLowestGet(cards);
   }
   if (leading)
   {
      // In Low the lead is the lowest card. Otherwise it is the highest card outside trump,
      // falling back to the highest card of all.
      if (LowCheck())
      {
         card = SuitValidCheck(trumpSuit) ? CardsOffSuitLowestGet(cards, trumpSuit) : CardsLowestGet(cards);
         return card ? card : CardsLowestGet(cards);
      }
      card = SuitValidCheck(trumpSuit) ? CardsOffSuitHighestGet(cards, trumpSuit) : CardsHighestGet(cards);
      return card ? card : CardsHighestGet(cards);
   }
   if (winning)
   {
      // A partner's low card outside trump is worth overtaking only by a clearly higher one.
      i32 rank = RankHigh(winning);
      if (winner == partner && !TrumpCheck(winning) && rank <= RANK_QUEEN)
      {
         rank++;
      }
      if (isVoid)
      {
         // A void seat trumps a plain winner with its lowest trump, or overtrumps a trump winner
         // when it can.
         card = !TrumpCheck(winning)
                    ? (SuitValidCheck(trumpSuit) ? SuitLowestChoose(cards, trumpSuit) : nullptr)
                    : SuitLowestToBeatChoose(cards, trumpSuit, winning, rank);
      }
      else
      {
         card = SuitLowestToBeatChoose(cards, led, winning, rank);
      }
   }
   if (card)
   {
      return card;
   }
   // When the trick cannot be won, this seat follows with its weakest card of the led suit, or
   // discards its weakest card outside trump.
   if (!isVoid)
   {
      return SuitLowestChoose(cards, led);
   }
   card = DiscardChoose(cards, trumpSuit);
   return card ? card : CardsLowestGet(cards);
}
} // namespace Corvale
