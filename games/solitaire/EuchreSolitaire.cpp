// Euchre solitaire's deal, the trump choice, the follow and beat rules with the bowers, the
// computer's search through its stock for an answer, the end of each trick and the hand's score.
#include "games/solitaire/EuchreSolitaire.h"

#include <cstdio>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/Player.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/solitaire/EuchreSolitaireResultsPopup.h"
#include "games/solitaire/EuchreSolitaireSuitPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"

namespace Corvale
{
EuchreSolitaire EuchreSolitaire::instance;

namespace
{
// Constant key names for one display: the widget paths of its number and its caption, the constant
// flag that includes it, and the constants holding their positions.
struct DisplayKeys
{
   const char* number;
   const char* text;
   const char* included;
   const char* numberPosition;
   const char* textPosition;
};

// Entries follow the EUCHRE_DISPLAY_ indices and the values array in ScoreDisplaysUpdate: player
// score, computer score, round, tricks taken.
const DisplayKeys DISPLAY_KEYS[EUCHRE_DISPLAY_COUNT] = {
    {"ScoreNumber", "ScoreText", "ScoreTextIncluded", "ScoreNumberPosition", "ScoreTextPosition"},
    {"AIScoreNumber", "AIScoreText", "AIScoreTextIncluded", "AIScoreNumberPosition", "AIScoreTextPosition"},
    {"RoundNumber", "RoundText", "RoundTextIncluded", "RoundNumberPosition", "RoundTextPosition"},
    {"TricksTakenNumber", "TricksTakenText", "TricksTakenTextIncluded", "TricksTakenNumberPosition",
     "TricksTakenTextPosition"}};

// Flags above the low byte that holds tricksTaken, so StateRecord packs all three into one int: 3
// tricks on the player's turn gives 3 | 256 = 259.
constexpr i32 STATE_PLAYER_TURN = 1 << 8;
constexpr i32 STATE_AI_PLAYING = 1 << 9;

} // namespace

void EuchreSolitaire::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<EuchreSolitaire>>("Corvale::EuchreSolitaire");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TraditionalSolitaireGame).name());
   // The play state, the scores and the chosen secondary suit are the fields named to the
   // reflection record.
   record->FieldAdd(&EuchreSolitaire::playerTurn, "playerTurn");
   record->FieldAdd(&EuchreSolitaire::aiPlaying, "aiPlaying");
   record->FieldAdd(&EuchreSolitaire::tricksTaken, "tricksTaken");
   record->FieldAdd(&EuchreSolitaire::playerScore, "playerScore");
   record->FieldAdd(&EuchreSolitaire::aiScore, "aiScore");
   record->FieldAdd(&EuchreSolitaire::playerScoreChange, "playerScoreChange");
   record->FieldAdd(&EuchreSolitaire::aiScoreChange, "aiScoreChange");
   record->FieldAdd(&EuchreSolitaire::doubleStake, "doubleStake");
   record->FieldAdd(&EuchreSolitaire::roundStart, "roundStart");
   record->FieldAdd(&EuchreSolitaire::secondarySuit, "secondarySuit");
   record->FieldAdd(&EuchreSolitaire::roundIndex, "roundIndex");
   ReflectionManager::TypeRegister(record);
}

// Only the pointers are dropped; the widgets belong to the layer.
void EuchreSolitaire::DisplaysForget()
{
   for (i32 i = 0; i < EUCHRE_DISPLAY_COUNT; ++i)
   {
      displayNumbers[i] = nullptr;
      displayTexts[i] = nullptr;
   }
}

void EuchreSolitaire::Init()
{
   // The labels of an earlier visit went with its layer.
   DisplaysForget();
   TraditionalSolitaireGame::Init();
   GameNew();
}

void EuchreSolitaire::Deinit()
{
   // Both popups are given this game in their game field, so they close before the game goes.
   PopupManager::Close(&EuchreSolitaireSuitPopup::instance);
   PopupManager::Close(&EuchreSolitaireResultsPopup::instance);
   DisplaysForget();
   TraditionalSolitaireGame::Deinit();
}

void EuchreSolitaire::GUIInit(LayerWidget* pushedLayer)
{
   TraditionalSolitaireGame::GUIInit(pushedLayer);
   // Pointers are reset first, so a display left out this time is not updated through a widget
   // from an earlier layer.
   DisplaysForget();
   for (i32 i = 0; i < EUCHRE_DISPLAY_COUNT; ++i)
   {
      const DisplayKeys& keys = DISPLAY_KEYS[i];
      NumberLabelWidget* number =
          pushedLayer ? dynamic_cast<NumberLabelWidget*>(pushedLayer->DescendantGetByPath(keys.number))
                      : nullptr;
      LabelWidget* text =
          pushedLayer ? dynamic_cast<LabelWidget*>(pushedLayer->DescendantGetByPath(keys.text)) : nullptr;
      // Every display found is hidden; only those the constants include are shown again and
      // remembered below.
      if (number)
      {
         number->VisibleSet(false);
      }
      if (text)
      {
         text->VisibleSet(false);
      }
      // Without constants no display is shown.
      if (!constants || !ConstFlagGet(constants, keys.included))
      {
         continue;
      }
      if (number)
      {
         // A position is applied only where the constant holds a point; otherwise the layout's own
         // position stays.
         if (constants->ItemPoint2FCheck(keys.numberPosition))
         {
            number->PositionSet(constants->ItemGet(keys.numberPosition)->Point2FValueGet());
         }
         number->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
         number->VisibleSet(true);
         displayNumbers[i] = number;
      }
      if (text)
      {
         if (constants->ItemPoint2FCheck(keys.textPosition))
         {
            text->PositionSet(constants->ItemGet(keys.textPosition)->Point2FValueGet());
         }
         text->VisibleSet(true);
         displayTexts[i] = text;
      }
   }
   ScoreDisplaysUpdate();
}

void EuchreSolitaire::ScoreDisplaysUpdate()
{
   // The round shows one-based, and the -1 set before the first deal shows as 0 instead of going
   // negative.
   const i32 values[EUCHRE_DISPLAY_COUNT] = {playerScore, aiScore, roundIndex + 1 < 0 ? 0 : roundIndex + 1,
                                             tricksTaken};
   for (i32 i = 0; i < EUCHRE_DISPLAY_COUNT; ++i)
   {
      if (displayNumbers[i])
      {
         displayNumbers[i]->ValueSet(static_cast<double>(values[i]));
      }
   }
   // The player's score is captioned with the player's name.
   const Player* player = PlayerGet(0);
   // The caption is set only when a player with a display name exists; otherwise the layout's text
   // stays.
   if (displayTexts[EUCHRE_DISPLAY_SCORE] && player && player->DisplayNameGet())
   {
      char caption[128];
      PlayerScoreCaptionFormat(player->DisplayNameGet(), caption, sizeof(caption));
      displayTexts[EUCHRE_DISPLAY_SCORE]->TextSet(caption);
   }
}

void EuchreSolitaire::PlayerScoreCaptionFormat(const char* name, char* buffer, u32 size)
{
   if (!buffer || size == 0)
   {
      return;
   }
   const char* format = textManager.TextGet("EuchreSolitairePlayerScore");
   // The text must be a format with a single %s; otherwise the bare name is copied in, with an
   // empty string in place of a null name.
   if (!format || !FormatConversionsCheck(format, "s"))
   {
      WarningPrintf(
          "EuchreSolitaire::PlayerScoreCaptionFormat -- text \"EuchreSolitairePlayerScore\" is not a "
          "format with one %%s\n");
      NultStrncpy(buffer, name ? name : "", size);
      return;
   }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
   // The format comes from the text files, not from a literal, so the compiler's format warning is
   // silenced; the conversion check above is the only check made on it.
   std::snprintf(buffer, size, format, name ? name : "");
#pragma GCC diagnostic pop
}

void EuchreSolitaire::GameNew()
{
   UndoHistoryClear();
   TraditionalSolitaireGame::GameNew();
   CardPile* stock = TablePileGet(CARD_PILE_TYPE_DRAW);
   if (!stock)
   {
      WarningPrintf("EuchreSolitaire::GameNew -- the constants declare no stock pile\n");
      return;
   }
   // The short deck is added once per game; each hand gathers and reshuffles those same cards.
   stock->ShortDeckAdd();
   playerScore = 0;
   aiScore = 0;
   playerScoreChange = 0;
   aiScoreChange = 0;
   // Set to -1 so that the increment in SubgameNew makes the first hand round 0.
   roundIndex = -1;
   ScoreDisplaysUpdate();
   SubgameNew();
}

void EuchreSolitaire::SubgameNew()
{
   // A new hand chooses trump afresh: a popup still open from the last one goes.
   PopupManager::Close(&EuchreSolitaireSuitPopup::instance);
   TraditionalSolitaireGame::SubgameNew();
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();
   CardPile* stock = TablePileGet(CARD_PILE_TYPE_DRAW);
   if (!stock)
   {
      WarningPrintf("EuchreSolitaire::SubgameNew -- the constants declare no stock pile\n");
      return;
   }
   // All cards go back to the stock shuffled, and the deal waits for those animations to finish.
   CardsGatherShuffled(stock);
   ActionAnimationsWaitPost();
   // The player's hand is dealt across the tableau piles, and one more card goes to the flip pile
   // as the turned-up card.
   CardsDeal(CARD_PILE_TYPE_TABLEAU, stock, EUCHRE_SOLITAIRE_HAND_SIZE, true, 0);
   CardPile* flip = TablePileGet(CARD_PILE_TYPE_FLIP);
   if (flip)
   {
      CardsDealToPile(flip, stock, 1, true);
   }
   roundIndex++;
   playerTurn = true;
   aiPlaying = false;
   tricksTaken = 0;
   doubleStake = false;
   // roundStart makes the next Refresh open the trump popup.
   roundStart = true;
   ScoreDisplaysUpdate();
   ActionTurnBeginPost();
}

bool EuchreSolitaire::Load(JSONValue* document)
{
   const bool loaded = TraditionalSolitaireGame::Load(document);
   // A hand saved before trump was chosen asks for it again; the popup would never open otherwise.
   if (loaded && trumpIndication == TRUMP_INDICATION_NONE && gameResult == MINIGAME_RESULT_RUNNING &&
       !subgameOver)
   {
      roundStart = true;
      RefreshMark();
   }
   // The indicator and the displays are refreshed from the loaded fields whether or not Load
   // succeeded.
   TrumpIndicatorUpdate();
   ScoreDisplaysUpdate();
   return loaded;
}

void EuchreSolitaire::ResultsShow()
{
   EuchreSolitaireResultsPopup& popup = EuchreSolitaireResultsPopup::instance;
   // ResultsShow does nothing while the popup is already open.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   popup.onOK = &EuchreSolitaireResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void EuchreSolitaire::ResultsHide()
{
   if (PopupManager::IndexGet(&EuchreSolitaireResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&EuchreSolitaireResultsPopup::instance);
   }
}

// ---- The trump choice ----

i32 EuchreSolitaire::TurnUpCardSuitGet()
{
   CardPile* flip = TablePileGet(CARD_PILE_TYPE_FLIP);
   // The turned-up card is the flip pile's first card; with none, -1 is returned.
   const Card* card = flip && flip->cards.count > 0 ? flip->cards[0] : nullptr;
   return card ? card->suit : -1;
}

i32 EuchreSolitaire::TurnUpCardRankGet()
{
   CardPile* flip = TablePileGet(CARD_PILE_TYPE_FLIP);
   const Card* card = flip && flip->cards.count > 0 ? flip->cards[0] : nullptr;
   return card ? card->rank : -1;
}

void EuchreSolitaire::TurnUpCardDispose()
{
   CardPile* flip = TablePileGet(CARD_PILE_TYPE_FLIP);
   Card* card = flip && flip->cards.count > 0 ? flip->cards[0] : nullptr;
   // A trump turn-up goes to the waste and any other card to the discard; the move is queued with
   // the deal delay.
   CardPile* destination =
       TablePileGet(card && card->suit == trumpSuit ? CARD_PILE_TYPE_WASTE : CARD_PILE_TYPE_DISCARD);
   if (!card || !destination)
   {
      WarningPrintf("EuchreSolitaire::TurnUpCardDispose -- no turned-up card or no pile to take it\n");
      return;
   }
   CardMoveQueue(destination, card, static_cast<u32>(delayCardDeal), true);
}

bool EuchreSolitaire::TrumpPickUp(bool doubleDown)
{
   // Names the turn-up's suit as trump; with no turn-up the suit is -1, which TrumpSuitChoose
   // refuses.
   return TrumpSuitChoose(TurnUpCardSuitGet(), doubleDown);
}

void EuchreSolitaire::TrumpPass(bool doubleDown)
{
   // Passing only records the stake; trump stays unnamed until TrumpSuitChoose is called.
   doubleStake = doubleDown;
}

bool EuchreSolitaire::TrumpSuitChoose(i32 suit, bool doubleDown)
{
   // Refused once trump is named, or for a suit outside hearts to clubs; nothing changes in either
   // case.
   if (trumpIndication != TRUMP_INDICATION_NONE || suit < SUIT_HEARTS || suit > SUIT_CLUBS)
   {
      return false;
   }
   doubleStake = doubleDown;
   trumpSuit = suit;
   TrumpIndicationSet(suit);
   // The Jack of this suit is what LeftBowerCheck takes for the left bower, and EffectiveSuitGet
   // counts that card as trump.
   secondarySuit = CardSuitSameColourOtherGet(suit);
   TurnUpCardDispose();
   // Trump once named stays named: an undo must not put the turned-up card back under a chosen trump.
   UndoHistoryClearPost();
   RefreshMark();
   return true;
}

// ---- The rules ----

bool EuchreSolitaire::RightBowerCheck(const Card* card)
{
   return card && card->rank == RANK_JACK && card->suit == trumpSuit;
}

bool EuchreSolitaire::LeftBowerCheck(const Card* card)
{
   // While secondarySuit is SUIT_NONE, no card is a left bower.
   return card && card->rank == RANK_JACK && secondarySuit != SUIT_NONE && card->suit == secondarySuit;
}

i32 EuchreSolitaire::EffectiveSuitGet(const Card* card)
{
   if (!card)
   {
      return -1;
   }
   return LeftBowerCheck(card) ? trumpSuit : card->suit;
}

bool EuchreSolitaire::HandHoldsSuitCheck(i32 suit)
{
   for (i32 id = 0; id < EUCHRE_SOLITAIRE_HAND_SIZE; ++id)
   {
      // Each hand pile is read by its top card only.
      const CardPile* pile = CardPileGet(CARD_PILE_TYPE_TABLEAU, id, -1);
      const Card* top = pile ? pile->CardTopGet() : nullptr;
      if (top && EffectiveSuitGet(top) == suit)
      {
         return true;
      }
   }
   return false;
}

bool EuchreSolitaire::HandEmptyCheck()
{
   for (i32 id = 0; id < EUCHRE_SOLITAIRE_HAND_SIZE; ++id)
   {
      const CardPile* pile = CardPileGet(CARD_PILE_TYPE_TABLEAU, id, -1);
      if (pile && pile->cards.count > 0)
      {
         return false;
      }
   }
   return true;
}

bool EuchreSolitaire::PlayerMayFollowCheck(Card* card)
{
   CardPile* waste = TablePileGet(CARD_PILE_TYPE_WASTE);
   const Card* led = waste ? waste->CardTopGet() : nullptr;
   if (!card)
   {
      return false;
   }
   // With no computer lead on the waste, any card may be played.
   if (!led)
   {
      return true;
   }
   const i32 ledSuit = EffectiveSuitGet(led);
   // The player must follow the led suit, judged by effective suit, unless no card left in hand
   // has it.
   return EffectiveSuitGet(card) == ledSuit || !HandHoldsSuitCheck(ledSuit);
}

bool EuchreSolitaire::ComputerMayFollowCheck(Card* card)
{
   CardPile* foundation = TablePileGet(CARD_PILE_TYPE_FOUNDATION);
   const Card* led = foundation ? foundation->CardTopGet() : nullptr;
   if (!card)
   {
      return false;
   }
   // With no lead any card may answer, and the left bower always may; after a left bower lead only
   // a card of trump suit may, otherwise a trump or a card of the led card's own suit.
   if (!led || LeftBowerCheck(card))
   {
      return true;
   }
   if (LeftBowerCheck(led))
   {
      return card->suit == trumpSuit;
   }
   return card->suit == trumpSuit || card->suit == led->suit;
}

bool EuchreSolitaire::CardBeatsCheck(Card* card, Card* led)
{
   if (!card || !led)
   {
      return false;
   }
   // The checks run in order: right bower, then left bower, then trump over any other suit, then
   // rank within a single suit.
   if (RightBowerCheck(card))
   {
      return true;
   }
   if (RightBowerCheck(led))
   {
      return false;
   }
   if (LeftBowerCheck(card))
   {
      return true;
   }
   if (LeftBowerCheck(led))
   {
      return false;
   }
   const bool cardTrump = card->suit == trumpSuit;
   const bool ledTrump = led->suit == trumpSuit;
   if (cardTrump != ledTrump)
   {
      return cardTrump;
   }
   // Between two different non-trump suits, the answering card loses whatever its rank.
   if (card->suit != led->suit)
   {
      return false;
   }
   // Aces are taken apart from the rank comparison, so an Ace beats every other card of its suit
   // whatever their rank values.
   if (card->rank == RANK_ACE || led->rank == RANK_ACE)
   {
      return card->rank == RANK_ACE;
   }
   return card->rank > led->rank;
}

bool EuchreSolitaire::CardPickUpCheck(Card* card)
{
   const CardPile* pile = card ? card->pile : nullptr;
   // Only a hand pile's top card can be picked up, and never while the computer is turning its
   // stock.
   return !aiPlaying && pile && pile->type == CARD_PILE_TYPE_TABLEAU && pile->CardTopGet() == card;
}

bool EuchreSolitaire::CardDropCheck(CardPile* pile, Card* card)
{
   // One card at a time: the trick may still be waiting for its resolution when the next frame's
   // input comes.
   return pile && card && !aiPlaying && pile->type == CARD_PILE_TYPE_FOUNDATION && pile->cards.count == 0 &&
          PlayerMayFollowCheck(card);
}

// ---- The play ----

void EuchreSolitaire::StateRecord()
{
   // tricksTaken keeps only its low byte; the two flags sit above it.
   const i32 packed =
       (tricksTaken & 0xff) | (playerTurn ? STATE_PLAYER_TURN : 0) | (aiPlaying ? STATE_AI_PLAYING : 0);
   // The scores ride in the pile and card fields of the record, and UndoRecordReplay reads them
   // back from there.
   UndoRecordTyped(UNDO_RECORD_EUCHRE_STATE, packed, playerScore, aiScore, false);
}

void EuchreSolitaire::UndoRecordReplay(const UndoRecord& record)
{
   switch (record.type)
   {
   case UNDO_RECORD_EUCHRE_STATE:
      tricksTaken = record.index & 0xff;
      playerTurn = (record.index & STATE_PLAYER_TURN) != 0;
      aiPlaying = (record.index & STATE_AI_PLAYING) != 0;
      playerScore = record.pileID;
      aiScore = record.cardID;
      ScoreDisplaysUpdate();
      break;
   case UNDO_RECORD_EUCHRE_SCORE_CHANGE:
      // Restores the last hand's score changes and the player's minigame score as they were before
      // HandScore.
      playerScoreChange = record.index;
      aiScoreChange = record.pileID;
      if (players.count > 0)
      {
         players[0]->minigameScore = record.cardID;
      }
      break;
   default:
      TraditionalSolitaireGame::UndoRecordReplay(record);
      break;
   }
}

void EuchreSolitaire::TrickResolve(CardPile* waste, CardPile* foundation)
{
   // The waste holds the computer's card and the foundation holds the player's.
   Card* computerCard = waste->CardTopGet();
   Card* playerCard = foundation->CardTopGet();
   // The leader keeps the trick unless beaten: on the player's lead the computer wins only by
   // beating it, and on the computer's lead the computer wins unless the player's card beats it.
   const bool computerWins =
       playerTurn ? CardBeatsCheck(computerCard, playerCard) : !CardBeatsCheck(playerCard, computerCard);
   // The state before the trick is recorded first, so an undo returns both the turn and the trick
   // count.
   StateRecord();
   if (computerWins)
   {
      // The trick's winner leads next, and only the player's tricks are counted.
      playerTurn = false;
   }
   else
   {
      tricksTaken++;
      playerTurn = true;
      ScoreDisplaysUpdate();
   }
   CardPile* discard = TablePileGet(CARD_PILE_TYPE_DISCARD);
   if (!discard)
   {
      WarningPrintf("EuchreSolitaire::Refresh -- the constants declare no discard pile\n");
      return;
   }
   // The pause is posted before the cards leave, so the trick stays on view for a while.
   ActionDelayPost(EUCHRE_SOLITAIRE_TRICK_PAUSE, true);
   for (i32 i = waste->cards.count - 1; i >= 0; --i)
   {
      CardMoveQueue(discard, waste->cards[i], static_cast<u32>(delayCardDeal), false);
   }
   CardMoveQueue(discard, playerCard, static_cast<u32>(delayCardDeal), false);
}

void EuchreSolitaire::Refresh()
{
   PlayableCardsHighlight();
   if (!MayActCheck())
   {
      return;
   }
   // The trump popup opens once per hand; roundStart is cleared as soon as the popup is asked for.
   if (roundStart)
   {
      EuchreSolitaireSuitPopup& popup = EuchreSolitaireSuitPopup::instance;
      popup.game = this;
      PopupManager::OpenUnlessOpen(&popup);
      roundStart = false;
   }
   CardPile* stock = TablePileGet(CARD_PILE_TYPE_DRAW);
   CardPile* waste = TablePileGet(CARD_PILE_TYPE_WASTE);
   CardPile* foundation = TablePileGet(CARD_PILE_TYPE_FOUNDATION);
   const bool stockEmpty = !stock || stock->cards.count == 0;
   // An empty stock ends the computer's search.
   if (stockEmpty && aiPlaying)
   {
      StateRecord();
      aiPlaying = false;
   }
   if (!waste || !foundation)
   {
      return;
   }
   // The counts from before this pass: the moves it queues have not run yet.
   const i32 wasteCount = waste->cards.count;
   const i32 foundationCount = foundation->cards.count;
   // A full trick is resolved only when the computer is not in the middle of its search.
   if (wasteCount > 0 && foundationCount > 0 && !aiPlaying)
   {
      TrickResolve(waste, foundation);
   }
   if (foundationCount == 0 && wasteCount == 0 && !playerTurn)
   {
      // The computer leads with the stock's top card.
      Card* lead = stockEmpty ? nullptr : stock->CardTopGet();
      if (lead)
      {
         // The lead is added at once rather than queued, and is turned face up.
         CardAdd(waste, lead);
         CardFaceUpSet(lead, true, true);
      }
      return;
   }
   if (foundationCount > 0 && wasteCount == 0)
   {
      // The player led: the computer turns its stock until a card may answer.
      if (!aiPlaying)
      {
         StateRecord();
         aiPlaying = true;
      }
      Card* top = stockEmpty ? nullptr : stock->CardTopGet();
      // A card that may answer goes to the waste and ends the search; an empty stock ends the
      // hand; any other card is set aside on the flip pile, and the next pass tries the next card.
      if (top && ComputerMayFollowCheck(top))
      {
         StateRecord();
         aiPlaying = false;
         CardPileTopCardMoveQueue(waste, stock, static_cast<u32>(delayCardDeal), true);
      }
      else if (!top)
      {
         HandScore();
      }
      else
      {
         CardPile* flip = TablePileGet(CARD_PILE_TYPE_FLIP);
         if (flip)
         {
            CardPileTopCardMoveQueue(flip, stock, static_cast<u32>(delayCardDeal), true);
         }
      }
      return;
   }
   // Also reached on the pass that resolved a trick, since the counts are the earlier ones: the
   // hand is scored when the stock is out, or when the player's hand is empty and no search is
   // running.
   if (foundationCount > 0)
   {
      if (stockEmpty || (HandEmptyCheck() && !aiPlaying))
      {
         HandScore();
      }
   }
}

void EuchreSolitaire::HandScore()
{
   // The previous changes and the minigame score are recorded before being overwritten, and these
   // are what the SCORE_CHANGE replay restores.
   UndoRecordTyped(UNDO_RECORD_EUCHRE_SCORE_CHANGE, playerScoreChange, aiScoreChange,
                   players.count > 0 ? players[0]->minigameScore : 0, false);
   StateRecord();
   playerScoreChange = 0;
   aiScoreChange = 0;
   // Cards still in the player's hand count as tricks taken, as does a player card left unanswered
   // on the foundation.
   for (i32 id = 0; id < EUCHRE_SOLITAIRE_HAND_SIZE; ++id)
   {
      const CardPile* pile = CardPileGet(CARD_PILE_TYPE_TABLEAU, id, -1);
      if (pile && pile->cards.count > 0)
      {
         tricksTaken++;
      }
   }
   const CardPile* waste = TablePileGet(CARD_PILE_TYPE_WASTE);
   const CardPile* foundation = TablePileGet(CARD_PILE_TYPE_FOUNDATION);
   if (foundation && foundation->cards.count > 0 && (!waste || waste->cards.count == 0))
   {
      tricksTaken++;
   }
   // With doubleStake, taking all the tricks gives the player 4 and anything less gives the
   // computer 4; without it, the player gets 2 for all the tricks or 1 for three or more, and the
   // computer gets 2 otherwise.
   const i32 stake = doubleStake ? 4 : 2;
   if (tricksTaken >= EUCHRE_SOLITAIRE_HAND_SIZE)
   {
      playerScoreChange = stake;
   }
   else if (tricksTaken >= 3)
   {
      if (doubleStake)
      {
         aiScoreChange = 4;
      }
      else
      {
         playerScoreChange = 1;
      }
   }
   else
   {
      aiScoreChange = stake;
   }
   playerScore += playerScoreChange;
   aiScore += aiScoreChange;
   if (players.count > 0)
   {
      players[0]->MinigameScoreAdd(playerScoreChange);
   }
   ScoreDisplaysUpdate();
   // Only one side's change is nonzero in a hand, so at most one of these tests can newly succeed.
   if (playerScore >= EUCHRE_SOLITAIRE_TARGET)
   {
      ActionGameWinPost();
   }
   else if (aiScore >= EUCHRE_SOLITAIRE_TARGET)
   {
      // A game ended unwon keeps no record of its end to take back, so nothing before it is.
      UndoHistoryClearPost();
      ActionGameDrawPost();
   }
   else
   {
      // A scored hand is not taken back: the next one deals from the results.
      UndoHistoryClearPost();
      ActionSubgameOverPost();
   }
}
} // namespace Corvale
