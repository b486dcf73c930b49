// Whist's rules: the deal with the turned trump, the dealer taking it at its first turn, the
// trick flow of the trick base with suit followed, the partnerships' scores, the end of the game,
// and the computer players through the trick base's shared card choice.
#include "games/tricktaking/Whist.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/TextManager.h"
#include "games/tricktaking/WhistResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
Whist Whist::instance;

namespace
{
// The tricks a side must pass before it scores.
constexpr i32 WHIST_BOOK = 6;
} // namespace

// Registers Whist under its reflection name with TrickTakingGame as its base; if the record cannot
// be created, nothing is registered and the call returns quietly.
void Whist::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Whist>>("Corvale::Whist");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   ReflectionManager::TypeRegister(record);
}

// Every seat gets a TrickTakingGamePlayer, which is what TrickPlayerGet and the dynamic_cast in
// TeamHandPointsGet rely on to count tricks.
Player* Whist::PlayerCreate()
{
   return MemoryNew<TrickTakingGamePlayer>(HEAP_DEFAULT);
}

void Whist::Init()
{
   TrickTakingGame::Init();
   GameNew();
}

void Whist::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* tricksLabel = textManager.TextGet("TricksTakenLabelShort");
   // Without the label text no panel line is touched; panels without a second text line are
   // skipped, and the second line reads "<label>: 4" for a player with four tricks.
   for (i32 i = 0; tricksLabel && i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const TrickTakingGamePlayer* player = TrickPlayerGet(playerPanels[i]->playerID);
      if (!widget || !player || widget->textLines.count < 2 || !widget->textLines[1])
      {
         continue;
      }
      char line[128];
      std::snprintf(line, sizeof(line), "%s: %d", tricksLabel, player->TricksTakenCount());
      widget->textLines[1]->TextSet(line);
   }
   TeamPanelTextsClear();
   // Only the first two teams have team panels; each team's score goes on the third line.
   for (i32 i = 0; i < teams.count && i < 2; ++i)
   {
      // The names take the first two lines.
      TeamPanelNameSet(i, teams[i]);
      char line[32];
      std::snprintf(line, sizeof(line), "%d", teams[i]->minigameScore);
      TeamPanelTextSet(i, 2, line);
   }
}

void Whist::HandsSort()
{
   HandsSortBySuit();
}

// ---- A game and its hands ----

void Whist::GameNew()
{
   nextCardID = 0;
   TrickTakingGame::GameNew();
   TeamsPartnersAssign();
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (draw)
   {
      draw->DecksAdd(1);
   }
   // The active player is set as dealer only so that SubgameNew can move the deal one seat on: the
   // first hand is dealt by the seat after the active player and led by the seat after that.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Whist::SubgameNew()
{
   HandBegin();
   // No trump shows until the dealer takes the turned card.
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();

   Player* dealer = DealerGet();
   // The deal passes to the next seat every hand, and the seat after the new dealer plays first.
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // Without a Draw pile there is nothing to deal; only the winner icons are refreshed.
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   // After the shuffle, card 0 of the Draw pile fixes the trump suit, or SUIT_NONE if the pile is
   // empty.
   const Card* bottom = draw->CardGet(0);
   trumpSuit = bottom ? bottom->suit : SUIT_NONE;
   // The bottom card stays: it is the dealer's, turned for all to see.
   CardsDealToPlayers(draw, draw->cards.count - 1, playerActiveID);
   // The one card left on the Draw pile is that bottom card, turned face up after the flip delay.
   CardPileTopCardFaceUpQueue(draw, static_cast<u32>(delayCardFlip));
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   TextsRefresh();
}

void Whist::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   // A new trick begins when none has begun yet in this hand or the last one is complete.
   if (trickIndexCurrent < 0 || TrickCompleteCheck())
   {
      TrickBegin();
   }
   // The dealer takes the turned card in the refresh before it may play.
   RefreshMark();
}

// ---- The turned card ----

bool Whist::TrumpCardWaitingCheck()
{
   const CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // The dealer's take empties the Draw pile, so any card still on it means the take is still
   // owed.
   return draw && draw->cards.count > 0;
}

void Whist::TrumpCardTake()
{
   Player* active = PlayerActiveGet();
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   CardPile* hand = PlayerHandGet(active);
   Card* card = draw ? draw->CardTopGet() : nullptr;
   // Only the dealer on turn takes the card; called for anyone else, it leaves the card lying.
   if (!card || !hand || active->id != dealerPlayerID)
   {
      return;
   }
   CardAdd(hand, card);
   // The taken card shows face up only in a local human's hand.
   CardFaceUpSet(card, active->local && active->human, false);
   TrumpIndicationSet(trumpSuit);
   HandsSort();
}

// ---- Playing ----

bool Whist::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   // The dealer may not pick up a card while the turned card waits, so it cannot play before
   // holding all thirteen.
   return card && hand && card->pile == hand && TrickPlayAllowedCheck(active) &&
          !(TrumpCardWaitingCheck() && active->id == dealerPlayerID);
}

bool Whist::CardDropCheck(CardPile* pile, Card* card)
{
   // A card may only go to the active player's own trick pile, and only if it follows suit.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && TrickCardFollowsSuitCheck(card);
}

void Whist::CardChoose(Card* card)
{
   TrickCardPlay(card);
}

void Whist::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   TrickTakingGamePlayer* active = TrickPlayerGet(playerActiveID);
   // Only cards landing on a trick pile are handled; the dealer's take into its hand ends here.
   if (!pile || !card || pile->type != CARD_PILE_TYPE_TRICK || !active)
   {
      return;
   }
   CardFaceUpSet(card, true, true);
   // The card is recorded under the current trick's index, and the marked refresh then moves the
   // trick on.
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
}

void Whist::Refresh()
{
   const Player* active = PlayerActiveGet();
   // The turned card is taken before the trick is moved on, so the dealer holds its thirteenth
   // card before it may play.
   if (active && active->id == dealerPlayerID && TrumpCardWaitingCheck())
   {
      TrumpCardTake();
   }
   // A true result means the hand's last trick is done, so the hand is scored.
   if (TrickProgressRefresh())
   {
      HandScore();
   }
}

void Whist::AITurnTake()
{
   // An AI dealer waits one refresh for Refresh to take the card; a later turn call makes the
   // play.
   if (TrumpCardWaitingCheck() && playerActiveID == dealerPlayerID)
   {
      // Not before the dealer holds its thirteenth card.
      RefreshMark();
      return;
   }
   if (!TrickPlayAllowedCheck(PlayerActiveGet()))
   {
      return;
   }
   Card* card = TrickCardChooseAI();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}

// ---- Scoring ----

i32 Whist::ScoreToWinGet()
{
   const char* value = SettingStringGet("ScoreToWin");
   static const struct
   {
      const char* name;
      i32 points;
   } targets[] = {{"5Points", 5}, {"7Points", 7}, {"9Points", 9}};
   for (const auto& target : targets)
   {
      // A missing setting or an unknown value matches no entry and falls through to 5.
      if (value && std::strcmp(value, target.name) == 0)
      {
         return target.points;
      }
   }
   return 5;
}

i32 Whist::TeamHandPointsGet(const Team* team)
{
   i32 tricks = 0;
   // Sums the tricks of every player on the team; a null team counts 0.
   for (i32 i = 0; team && i < team->playerIDs.count; ++i)
   {
      const TrickTakingGamePlayer* player =
          dynamic_cast<TrickTakingGamePlayer*>(PlayerGet(team->playerIDs[i]));
      tricks += player ? player->TricksTakenCount() : 0;
   }
   // Only tricks past the book score: for example, 8 tricks give 2 points, and 6 or fewer give 0.
   return tricks > WHIST_BOOK ? tricks - WHIST_BOOK : 0;
}

void Whist::TeamHandScore(Team* team)
{
   if (team)
   {
      team->MinigameScoreAdd(TeamHandPointsGet(team));
   }
}

void Whist::HandScore()
{
   if (teams.count < 2)
   {
      return;
   }
   TeamHandScore(teams[0]);
   TeamHandScore(teams[1]);
   const i32 target = ScoreToWinGet();
   TextsRefresh();
   const i32 s0 = teams[0]->minigameScore;
   const i32 s1 = teams[1]->minigameScore;
   // While both sides are below the target, only the hand ends and the next one follows.
   if (s0 < target && s1 < target)
   {
      ActionSubgameOverPost();
      return;
   }
   // The higher score wins; equal scores mark neither team, which the results popup shows as a
   // draw.
   teams[0]->minigameWinner = s0 > s1;
   teams[1]->minigameWinner = s1 > s0;
   TeamGameEndPost();
}

void Whist::ResultsShow()
{
   WhistResultsPopup& popup = WhistResultsPopup::instance;
   // A popup already open is left as it is.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &WhistResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Whist::ResultsHide()
{
   if (PopupManager::IndexGet(&WhistResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&WhistResultsPopup::instance);
   }
}
} // namespace Corvale
