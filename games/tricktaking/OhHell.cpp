// Oh Hell's rules: the growing (or shrinking) hands, the turned trump card, one round of bids,
// play that follows suit, exact-bid scoring with the bonus for a sole winner, and the computer
// player, which bids by its estimate and then tries to win or to avoid each trick.
#include "games/tricktaking/OhHell.h"

#include <cstdio>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardQueries.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/OhHellPopups.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
OhHell OhHell::instance;

namespace
{
// A saved number item within [low, high]; a missing one passes.
bool SavedRangeCheck(const JSONValue* object, const char* key, double low, double high)
{
   // Anything but a number, including an absent key, is accepted here; only a number outside the
   // closed range fails, e.g. a handIndex of 13 against -1..12.
   const JSONValue* item = object->ItemGet(key);
   if (item->TypeGet() != JSONValue::TYPE_NUMBER)
   {
      return true;
   }
   const double value = item->DoubleValueGet();
   if (value < low || value > high)
   {
      WarningPrintf("OhHell::LoadCheck -- %s %g outside %g..%g\n", key, value, low, high);
      return false;
   }
   return true;
}
} // namespace

// ---- The player ----

void OhHellPlayer::Clear()
{
   // The base is cleared first, then the bid returns to OH_HELL_BID_NONE, so BiddingCheck treats
   // the player as not yet having bid.
   TrickTakingGamePlayer::Clear();
   bid = OH_HELL_BID_NONE;
}

void OhHellPlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<OhHellPlayer>>("Corvale::OhHellPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   // A reflected player is initialised through Clear, so it too starts without a bid.
   record->initMethod = &OhHellPlayer::Clear;
   record->FieldAdd(&OhHellPlayer::bid, "bid");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, set-up and texts ----

void OhHell::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<OhHell>>("Corvale::OhHell");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // Only handIndex and trumpEstablished are recorded for the game; each player's bid is recorded
   // on the player.
   record->FieldAdd(&OhHell::handIndex, "handIndex");
   record->FieldAdd(&OhHell::trumpEstablished, "trumpEstablished");
   ReflectionManager::TypeRegister(record);
}

Player* OhHell::PlayerCreate()
{
   return MemoryNew<OhHellPlayer>(HEAP_DEFAULT);
}

void OhHell::Init()
{
   // Both are reset before the base Init and GameNew; GameNew sets handIndex to -1 again before
   // the first hand.
   handIndex = 0;
   trumpEstablished = false;
   TrickTakingGame::Init();
   GameNew();
}

void OhHell::Deinit()
{
   // Phase popups are closed before the base Deinit tears the game down.
   PhasePopupsClose();
   TrickTakingGame::Deinit();
}

void OhHell::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const OhHellPlayer* player = OhHellPlayerGet(playerPanels[i]->playerID);
      if (!widget || !player)
      {
         continue;
      }
      char line[128];
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         std::snprintf(line, sizeof(line), "%d", player->minigameScore);
         widget->textLines[1]->TextSet(line);
      }
      if (widget->textLines.count < 3 || !widget->textLines[2])
      {
         continue;
      }
      // Before the player bids, the tricks line is blanked rather than showing a bid of
      // OH_HELL_BID_NONE.
      if (player->bid == OH_HELL_BID_NONE)
      {
         widget->textLines[2]->TextSet("");
         continue;
      }
      PanelTricksLineFormat(player->TricksTakenCount(), player->bid, line, sizeof(line));
      widget->textLines[2]->TextSet(line);
   }
}

void OhHell::PanelTricksLineFormat(i32 tricks, i32 bid, char* buffer, u32 size)
{
   if (!buffer || size == 0)
   {
      return;
   }
   const char* format = textManager.TextGet("OhHellPanelTricks");
   // The translated text is used only when FormatConversionsCheck accepts it for two integer
   // arguments; otherwise the plain form is written, e.g. 2 tricks against a bid of 3 give "2/3".
   if (!format || !FormatConversionsCheck(format, "dd"))
   {
      WarningPrintf(
          "OhHell::PanelTricksLineFormat -- text \"OhHellPanelTricks\" is not a format with two %%d\n");
      std::snprintf(buffer, size, "%d/%d", tricks, bid);
      return;
   }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
   std::snprintf(buffer, size, format, tricks, bid);
#pragma GCC diagnostic pop
}

void OhHell::HandsSort()
{
   LocalHumanHandsSortOnce();
}

bool OhHell::LoadCheck(JSONValue* document)
{
   // The base checks run first; a document without a Frontend.Minigame object then passes
   // unchanged.
   if (!TrickTakingGame::LoadCheck(document))
   {
      return false;
   }
   const JSONValue* minigame = document ? document->ItemGet("Frontend")->ItemGet("Minigame") : nullptr;
   if (!minigame || minigame->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return true;
   }
   // handIndex may be -1 (before the first deal) up to 12; each saved bid may be OH_HELL_BID_NONE
   // up to OH_HELL_HANDS.
   if (!SavedRangeCheck(minigame, "handIndex", -1, OH_HELL_HANDS - 1))
   {
      return false;
   }
   const JSONValue* saved = minigame->ItemGet("players");
   for (i32 i = 0; saved->TypeGet() == JSONValue::TYPE_ARRAY && i < saved->CountGet(); ++i)
   {
      if (!SavedRangeCheck(saved->ElementGet(i), "bid", OH_HELL_BID_NONE, OH_HELL_HANDS))
      {
         return false;
      }
   }
   return true;
}

// ---- A game and its hands ----

void OhHell::GameNew()
{
   // Card IDs start again at zero before the base GameNew and before the one deck is added to the
   // draw pile.
   nextCardID = 0;
   TrickTakingGame::GameNew();
   PhasePopupsClose();
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (draw)
   {
      draw->DecksAdd(1);
   }
   // Set to -1 so that SubgameNew's increment makes the first hand index 0; the dealer is first
   // the active player, and SubgameNew moves the deal one seat on, so the seat after the active
   // player deals the first hand.
   handIndex = -1;
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

i32 OhHell::CardsPerHandGet()
{
   // The index is clamped to 0..12, so a hand before the first deal or after the last still gets a
   // count. Example: index 4 gives 5 cards, or 13 - 4 = 9 with ReverseDeal; index 12 gives 13, or
   // 1.
   const i32 index = handIndex < 0 ? 0 : (handIndex >= OH_HELL_HANDS ? OH_HELL_HANDS - 1 : handIndex);
   return SettingBoolGet("ReverseDeal") ? OH_HELL_HANDS - index : index + 1;
}

void OhHell::SubgameNew()
{
   // HandBegin runs before the index advances; the trump flag and the bids are then reset, so
   // Refresh reads the newly turned card and every player bids again.
   HandBegin();
   handIndex++;
   trumpEstablished = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      OhHellPlayer* player = dynamic_cast<OhHellPlayer*>(players[i]);
      if (player)
      {
         player->bid = OH_HELL_BID_NONE;
      }
   }

   Player* dealer = DealerGet();
   // The deal passes one seat on each hand, and the seat after the dealer becomes active, so it
   // bids and leads first.
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // Without a draw pile nothing is dealt; only the winner icons are refreshed.
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   // Dealing starts from the active player, with the count for the handIndex just advanced.
   CardsDealToEachPlayer(draw, CardsPerHandGet(), playerActiveID);
   // The trump card; after a deal of thirteen each nothing is left to turn.
   CardPileTopCardFaceUpQueue(draw, static_cast<u32>(delayCardFlip));
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   TextsRefresh();
}

bool OhHell::BiddingCheck()
{
   const OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
   // A missing active player, or one that is not an OhHellPlayer, does not count as bidding.
   return active && active->bid == OH_HELL_BID_NONE;
}

void OhHell::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   if (BiddingCheck())
   {
      // The bid popup opens from ControlsRefresh once nothing is queued.
      return;
   }
   // A new trick starts only when none has begun this hand or the current one is complete; any
   // other turn continues the trick in play.
   if (trickIndexCurrent < 0 || TrickCompleteCheck())
   {
      TrickBegin();
   }
}

// ---- Bidding ----

bool OhHell::CommandExecute(const Command& command)
{
   if (command.type != COMMAND_CHOICE)
   {
      return TrickTakingGame::CommandExecute(command);
   }
   OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
   // A choice outside the active player's bidding turn, or after the game has ended, is reported
   // as handled and changes nothing.
   if (!active || !BiddingCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return true;
   }
   // A bid must lie in 0..the cards held: with 3 cards, a bid of 4 is refused with a warning.
   if (command.intParam0 < 0 || command.intParam0 > CardsPerHandGet())
   {
      WarningPrintf("OhHell::CommandExecute -- the bid %d is out of range\n", command.intParam0);
      return true;
   }
   active->bid = command.intParam0;
   WinnerIconsRefresh();
   TextsRefresh();
   // Once the bid is stored, BiddingCheck is false for this player, so each player bids once
   // before the turn passes on.
   ActionPlayerAdvancePost();
   return true;
}

void OhHell::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   OhHellBidPopup::instance.game = this;
   // The bid popup shows only on a human's bidding turn while the game runs, the hand is not over
   // and its first turn has begun, so it does not open during the deal.
   PhasePopupUpdate(&OhHellBidPopup::instance, BiddingCheck() && HumanTurnCheck() &&
                                                   gameResult == MINIGAME_RESULT_RUNNING && !subgameOver &&
                                                   subgameFirstTurnBegan);
}

// ---- Playing ----

bool OhHell::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   // No card can be picked up until the active player has bid.
   return !BiddingCheck() && card && hand && card->pile == hand && TrickPlayAllowedCheck(active);
}

bool OhHell::CardDropCheck(CardPile* pile, Card* card)
{
   // A drop is accepted only on the active player's own trick pile, with a card it may pick up
   // that also follows suit.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && TrickCardFollowsSuitCheck(card);
}

void OhHell::CardChoose(Card* card)
{
   if (!BiddingCheck())
   {
      TrickCardPlay(card);
   }
}

void OhHell::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   // The played card is recorded in the trick; oldPile plays no part.
   TrickCardAddedRecord(pile, card);
}

void OhHell::Refresh()
{
   // Trump is read once per hand, from the top card of the draw pile; with no top card it stays
   // SUIT_NONE for the hand.
   if (!trumpEstablished)
   {
      trumpEstablished = true;
      const CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      const Card* top = draw ? draw->CardTopGet() : nullptr;
      trumpSuit = top ? top->suit : SUIT_NONE;
   }
   // Tricks advance only once bidding is over; HandScore runs when TrickProgressRefresh returns
   // true.
   if (!BiddingCheck() && TrickProgressRefresh())
   {
      HandScore();
   }
}

// ---- Scoring ----

void OhHell::HandScore()
{
   for (i32 i = 0; i < players.count; ++i)
   {
      OhHellPlayer* player = dynamic_cast<OhHellPlayer*>(players[i]);
      // Only an exact bid scores, 10 plus the bid: a bid of 3 with 3 tricks adds 13, a bid of 0
      // with none adds 10, and any other result adds nothing.
      if (player && player->bid >= 0 && player->TricksTakenCount() == player->bid)
      {
         player->minigameScore = ScoreSaturatingAdd(player->minigameScore, 10 + player->bid);
      }
   }
   TextsRefresh();
   // Each poster below waits for the cards and then DelayGameOver itself.
   if (handIndex + 1 < OH_HELL_HANDS)
   {
      ActionSubgameOverPost();
      return;
   }
   Player* top = nullptr;
   i32 sharing = 0;
   // The highest total is found and counted; a tie at the top leaves sharing above 1. Example: 40,
   // 52, 52 and 30 give no bonus and no winner, while 40, 52, 50 and 30 raise the 52 to 62.
   for (i32 i = 0; i < players.count; ++i)
   {
      if (!top || players[i]->minigameScore > top->minigameScore)
      {
         top = players[i];
         sharing = 1;
      }
      else if (players[i]->minigameScore == top->minigameScore)
      {
         sharing++;
      }
   }
   if (top && sharing == 1)
   {
      top->minigameScore = ScoreSaturatingAdd(top->minigameScore, 10);
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      // Only a sole top player is marked the winner; after a tie nobody is.
      players[i]->minigameWinner = sharing == 1 && players[i] == top;
   }
   WinnerIconsRefresh();
   if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
   TextsRefresh();
}

void OhHell::ResultsShow()
{
   OhHellResultsPopup::instance.Show(this);
}

void OhHell::ResultsHide()
{
   OhHellResultsPopup::instance.Hide();
}

// ---- The computer player ----

i32 OhHell::AIBidGet(const Player* player)
{
   // Half a trick per trump below the top run, one per trump of the run and per side ace, half
   // per side king: the trick base's estimate with this hand's trump.
   return BidEstimate(player);
}

void OhHell::AITurnTake()
{
   OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
   if (!active)
   {
      return;
   }
   if (BiddingCheck())
   {
      Command command;
      command.type = COMMAND_CHOICE;
      // The computer bids the trick base's estimate, and its command passes through
      // CommandExecute's range check like a human bid.
      command.intParam0 = AIBidGet(active);
      CommandPost(command, static_cast<u32>(delayAIAction));
      return;
   }
   Card* card = AICardChoose();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}

bool OhHell::AIAvoidTricksCheck()
{
   const OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
   if (!active)
   {
      return false;
   }
   const i32 bid = active->bid;
   const i32 won = active->TricksTakenCount();
   // With a bid of 0, or a bid already met, any further trick spoils the bid, so the computer
   // ducks.
   if (bid == 0 || won == bid)
   {
      return true;
   }
   if (won < bid)
   {
      return false;
   }
   // Already over: spoil the others only while more of them stand on their bid than below it.
   i32 exact = 0;
   i32 below = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const OhHellPlayer* other = dynamic_cast<OhHellPlayer*>(players[i]);
      if (!other || other == active)
      {
         continue;
      }
      const i32 taken = other->TricksTakenCount();
      exact += taken == other->bid ? 1 : 0;
      below += taken < other->bid ? 1 : 0;
   }
   // Example: over its bid, with two others on their bids and one below, 2 > 1 returns true and it
   // keeps ducking; with one on and two below it plays to win.
   return exact > below;
}

Card* OhHell::AICardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const i32 trump = trumpSuit;
   const Card* lead = TrickLeadCardGet();
   const i32 led = lead ? lead->suit : SUIT_NONE;
   // isVoid holds only when there is a lead and the hand has none of the led suit.
   const bool isVoid = lead && CardsSuitCount(cards, led) == 0;
   const bool avoid = AIAvoidTricksCheck();
   // The ducking discard is the lowest card outside trump, or the lowest card overall when only
   // trump is held.
   auto offTrumpLowestOrLowest = [&cards, trump]()
   {
      Card* card = CardsOffSuitLowestGet(cards, trump);
      return card ? card : CardsLowestGet(cards);
   };
   if (!lead)
   {
      // On the lead it plays the lowest non-trump when ducking, otherwise its highest card.
      return avoid ? offTrumpLowestOrLowest() : CardsHighestGet(cards);
   }
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   const bool winningTrump = winning && trump != SUIT_NONE && winning->suit == trump;
   Card* card = nullptr;
   // Void and ducking: it stays under a winning trump with a lower trump, or else throws its
   // highest non-trump.
   if (avoid && isVoid)
   {
      card = winningTrump ? CardsSuitHighestBelowGet(cards, winning->rank, trump) : nullptr;
      card = card ? card : CardsOffSuitHighestGet(cards, trump);
   }
   else if (avoid)
   {
      // Following and ducking: it plays the highest card of the led suit still below the winning
      // rank.
      card = winning ? CardsSuitHighestBelowGet(cards, winning->rank, led) : nullptr;
   }
   else if (isVoid)
   {
      // Void and trying to win: it plays the lowest trump that beats a winning trump, or its
      // lowest trump when no trump has been played yet.
      card = winningTrump ? CardsSuitLowestAboveGet(cards, winning->rank, trump)
                          : CardsSuitLowestGet(cards, trump);
   }
   else
   {
      // Following and trying to win: it plays the lowest card of the led suit above the winning
      // rank.
      card = winning ? CardsSuitLowestAboveGet(cards, winning->rank, led) : nullptr;
   }
   if (card)
   {
      return card;
   }
   // When no pick fits, a void hand discards off trump and a following hand plays its lowest card
   // of the led suit.
   return isVoid ? offTrumpLowestOrLowest() : CardsSuitLowestGet(cards, led);
}
} // namespace Corvale
