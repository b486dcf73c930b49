// Pitch's rules: the deal in two passes, one bid each, the bidder's lead naming trump, trumping
// allowed at any time, the points of high, low, jack, game and all tricks with the set-back and
// the cap on the others' gain, the end of the game, and the computer player, which bids from its
// aces, kings, twos and threes and plays by fixed rules without looking ahead.
#include "games/tricktaking/Pitch.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardQueries.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/Log.h"
#include "core/TextManager.h"
#include "games/tricktaking/PitchPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
Pitch Pitch::instance;

namespace
{
// Aces count above kings here, so when HandScore compares trump cards an ace is the highest and
// never the lowest. For example, holding the ace and two of trump, the ace compares as
// RANK_ACE_HIGH and takes high, and the two takes low.
i32 RankAceHighGet(const Card* card)
{
   return card->rank == RANK_ACE ? RANK_ACE_HIGH : card->rank;
}

// True for the suits from hearts through clubs. Callers use it to test trumpSuit, which SubgameNew
// sets to SUIT_NONE and the first card led replaces with its suit.
bool SuitValidCheck(i32 suit)
{
   return suit >= SUIT_HEARTS && suit <= SUIT_CLUBS;
}
} // namespace

// ---- Records ----

void PitchPlayer::Clear()
{
   // The base is cleared first, then every Pitch field goes back to its start value. This is also
   // the initMethod registered below.
   TrickTakingGamePlayer::Clear();
   bid = PITCH_BID_NONE;
   tookHighestTrump = false;
   tookLowestTrump = false;
   tookJackOfTrump = false;
   gamePoints = 0;
   wonHighestGamePoints = false;
}

void PitchPlayer::ReflectionRegister()
{
   // Registers the player type by name with its base and each saved Pitch field. The names given
   // to FieldAdd are the names the record uses for these fields.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<PitchPlayer>>("Corvale::PitchPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &PitchPlayer::Clear;
   record->FieldAdd(&PitchPlayer::bid, "bid");
   record->FieldAdd(&PitchPlayer::tookHighestTrump, "tookHighestTrump");
   record->FieldAdd(&PitchPlayer::tookLowestTrump, "tookLowestTrump");
   record->FieldAdd(&PitchPlayer::tookJackOfTrump, "tookJackOfTrump");
   record->FieldAdd(&PitchPlayer::gamePoints, "gamePoints");
   record->FieldAdd(&PitchPlayer::wonHighestGamePoints, "wonHighestGamePoints");
   ReflectionManager::TypeRegister(record);
}

void Pitch::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Pitch>>("Corvale::Pitch");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // Only bidding is registered at this level; everything else this game saves comes through the
   // TrickTakingGame base.
   record->FieldAdd(&Pitch::bidding, "bidding");
   ReflectionManager::TypeRegister(record);
}

Player* Pitch::PlayerCreate()
{
   // Every player is a PitchPlayer, which lets the dynamic_casts throughout this file succeed for
   // real seats.
   return MemoryNew<PitchPlayer>(HEAP_DEFAULT);
}

// A null card is worth nothing. Case 10 is the rank ten itself. For example, a trick of ten, ace,
// queen and seven counts 10 + 4 + 2 + 0 = 16 toward the point for game.
i32 Pitch::CardPointsGet(const Card* card)
{
   if (!card)
   {
      return 0;
   }
   switch (card->rank)
   {
   case 10:
      return 10;
   case RANK_ACE:
      return 4;
   case RANK_KING:
      return 3;
   case RANK_QUEEN:
      return 2;
   case RANK_JACK:
      return 1;
   default:
      return 0;
   }
}

// ---- Set-up and texts ----

void Pitch::Init()
{
   bidding = true;
   // Bidding is marked as on before the base Init and GameNew run, so the first hand starts in the
   // bidding phase.
   TrickTakingGame::Init();
   GameNew();
}

void Pitch::Deinit()
{
   // The bid and other phase popups are closed before the base tears the game down.
   PhasePopupsClose();
   TrickTakingGame::Deinit();
}

void Pitch::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* scoreLabel = textManager.TextGet("GameScore");
   // Panels with no widget or no matching player are skipped. Each line is written only when the
   // widget has it, so a panel with fewer lines keeps its own text.
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const PitchPlayer* player = PitchPlayerGet(playerPanels[i]->playerID);
      if (!widget || !player)
      {
         continue;
      }
      char line[128];
      if (widget->textLines.count >= 2 && widget->textLines[1])
      {
         PanelBidLineFormat(player->bid, player->TricksTakenCount(), line, sizeof(line));
         widget->textLines[1]->TextSet(line);
      }
      if (widget->textLines.count >= 3 && widget->textLines[2] && scoreLabel)
      {
         // The third line shows the running game score, for example "GameScore 5" with the
         // translated label.
         std::snprintf(line, sizeof(line), "%s %d", scoreLabel, player->minigameScore);
         widget->textLines[2]->TextSet(line);
      }
   }
}

void Pitch::PanelBidLineFormat(i32 bid, i32 tricks, char* buffer, u32 size)
{
   if (!buffer || size == 0)
   {
      return;
   }
   // With bid 3 this gives the bid label and "3". With PITCH_BID_NONE and 2 tricks it gives the
   // tricks label and "2". A pass shows only the translated "Pass". A missing translation leaves
   // an empty label.
   const char* label =
       textManager.TextGet(bid == PITCH_BID_NONE ? "TricksTakenLabelShort" : "BidAmountLabelShort");
   if (bid == PITCH_BID_PASS)
   {
      label = textManager.TextGet("Pass");
      std::snprintf(buffer, size, "%s", label ? label : "");
      return;
   }
   std::snprintf(buffer, size, "%s: %d", label ? label : "", bid == PITCH_BID_NONE ? tricks : bid);
}

void Pitch::HandsSort()
{
   HandsSortBySuit();
}

// ---- A game and its hands ----

void Pitch::GameNew()
{
   // Card IDs restart from zero before the base builds the new game, and a single deck goes into
   // the draw pile.
   nextCardID = 0;
   TrickTakingGame::GameNew();
   PhasePopupsClose();
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (draw)
   {
      draw->DecksAdd(1);
   }
   // The active player is made dealer only as a starting point. SubgameNew moves the deal on by
   // one seat, so the first dealer is the seat after the active player, and the seat after that
   // bids first.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Pitch::SubgameNew()
{
   bidding = true;
   HandBegin();
   trumpSuit = SUIT_NONE;
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();
   for (i32 i = 0; i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (player)
      {
         player->bid = PITCH_BID_NONE;
         player->gamePoints = 0;
         player->tookHighestTrump = player->tookLowestTrump = player->tookJackOfTrump = false;
         player->wonHighestGamePoints = false;
      }
   }

   // The deal rotates one seat on every hand, including the redeal after everyone passes.
   Player* dealer = DealerGet();
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      // The player after the dealer bids first, and the deal below starts with that same player.
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // Without a draw pile the hand is reset but no cards are dealt.
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   // The cards are gathered and shuffled into the draw pile, and the deal waits for those
   // animations to finish before it starts.
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   // Two passes of three cards each, from the player after the dealer round the table.
   for (i32 pass = 0; pass < 2 && first; ++pass)
   {
      Player* player = first;
      for (i32 i = 0; i < players.count; ++i)
      {
         CardPile* hand = PlayerHandGet(player);
         if (hand)
         {
            // PITCH_HAND_SIZE / 2 is three, so two passes give each of the four players six cards.
            CardsDealToPile(hand, draw, PITCH_HAND_SIZE / 2, false);
         }
         player = PlayerNextGet(player);
      }
   }
   // The face-up flip, the turn start and the sort are queued behind the deal animations.
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   TextsRefresh();
}

void Pitch::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   if (bidding)
   {
      // The bid popup opens from ControlsRefresh once nothing is queued.
      return;
   }
   // A new trick starts when none has begun this hand (index below zero) or the current one is
   // complete.
   if (trickIndexCurrent < 0 || TrickCompleteCheck())
   {
      TrickBegin();
   }
}

// ---- Bidding ----

bool Pitch::BiddingCheck()
{
   const PitchPlayer* active = dynamic_cast<PitchPlayer*>(PlayerActiveGet());
   // A pass sets bid to PITCH_BID_PASS, not PITCH_BID_NONE, so a player who passed is done bidding
   // for this hand.
   return bidding && active && active->bid == PITCH_BID_NONE;
}

i32 Pitch::BidHighestGet()
{
   // Starting at PITCH_BID_NONE means the result stays -1 while nobody has bid. It becomes 0 once
   // everyone so far has passed, because a pass is 0.
   i32 highest = PITCH_BID_NONE;
   for (i32 i = 0; i < players.count; ++i)
   {
      const PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (player && player->bid > highest)
      {
         highest = player->bid;
      }
   }
   return highest;
}

i32 Pitch::BiddersCount()
{
   i32 count = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      const PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      // Passes count too: any bid other than PITCH_BID_NONE is counted.
      count += player && player->bid != PITCH_BID_NONE ? 1 : 0;
   }
   return count;
}

PitchPlayer* Pitch::BidWinnerGet()
{
   const i32 highest = BidHighestGet();
   // When the highest bid is below one, meaning nobody bid or everyone passed, the loop never runs
   // and null is returned.
   for (i32 i = 0; highest >= 1 && i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (player && player->bid == highest)
      {
         return player;
      }
   }
   return nullptr;
}

bool Pitch::CommandExecute(const Command& command)
{
   if (command.type != COMMAND_CHOICE)
   {
      // Only COMMAND_CHOICE carries a bid; every other command goes to the base rules.
      return TrickTakingGame::CommandExecute(command);
   }
   PitchPlayer* active = dynamic_cast<PitchPlayer*>(PlayerActiveGet());
   // A second bid of the same seat, or one outside the bidding, is consumed without effect.
   if (!active || !BiddingCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return true;
   }
   const i32 bid = command.intParam0;
   // A bid must be a pass or lie from 2 to 5 and beat the highest bid. For example, with 3 the
   // highest, a bid of 3 is refused and a bid of 4 is taken. A refused bid is consumed, and the
   // same player is still asked.
   if (bid != PITCH_BID_PASS && (bid < PITCH_BID_MIN || bid > PITCH_BID_MAX || bid <= BidHighestGet()))
   {
      WarningPrintf("Pitch::CommandExecute -- the bid %d is not a pass nor above the highest bid\n", bid);
      return true;
   }
   active->bid = bid;
   const i32 highest = BidHighestGet();
   const bool everyoneBid = BiddersCount() == players.count;
   if (everyoneBid && highest == PITCH_BID_PASS)
   {
      // Everyone passed: the deal passes on.
      SubgameNew();
      return true;
   }
   // Bidding goes on while nobody has bid five and some seat has not bid yet. For example, with
   // bids of pass, 2, 3 and pass, the fourth bid ends it with 3 the winning bid. A bid of 5 ends
   // bidding at once, and the remaining seats never bid.
   if (highest < PITCH_BID_MAX && (!everyoneBid || highest < 1))
   {
      TextsRefresh();
      ActionPlayerAdvancePost();
      return true;
   }
   bidding = false;
   PitchPlayer* winner = BidWinnerGet();
   // The losing seats go back to PITCH_BID_NONE so their panels show tricks taken. This also
   // leaves the winner's bid as the only one for BidHighestGet and BidWinnerGet when HandScore
   // runs.
   for (i32 i = 0; i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (player && player != winner)
      {
         player->bid = PITCH_BID_NONE;
      }
   }
   TextsRefresh();
   if (winner)
   {
      // The winner of the bid leads the first trick, and the suit of that lead becomes trump.
      playerActiveID = winner->id;
   }
   PlayerPanelFramesRefresh();
   ActionTurnBeginPost();
   return true;
}

void Pitch::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   // The popup gets the game before every update, and it stays open only while a human seat has to
   // bid in a running hand whose first turn has begun.
   PitchBidPopup::instance.game = this;
   PhasePopupUpdate(&PitchBidPopup::instance, BiddingCheck() && HumanTurnCheck() &&
                                                  gameResult == MINIGAME_RESULT_RUNNING && !subgameOver &&
                                                  subgameFirstTurnBegan);
}

// ---- Playing ----

bool Pitch::CardPlayableCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // A card can be played only from the active player's own hand.
   if (!card || !hand || card->pile != hand)
   {
      return false;
   }
   // Trumping is allowed at any time.
   return TrickCardFollowsSuitCheck(card) || (SuitValidCheck(trumpSuit) && card->suit == trumpSuit);
}

bool Pitch::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   // No card can be picked up while bidding, nor once the base rules stop the active player from
   // playing to the trick.
   return !bidding && card && hand && card->pile == hand && TrickPlayAllowedCheck(active);
}

bool Pitch::CardDropCheck(CardPile* pile, Card* card)
{
   // A card may be dropped only on the active player's own trick pile, and only if it could be
   // played from there.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && CardPlayableCheck(card);
}

void Pitch::CardChoose(Card* card)
{
   if (!bidding)
   {
      // Choosing a card during bidding does nothing.
      TrickCardPlay(card);
   }
}

void Pitch::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   TrickTakingGamePlayer* active = TrickPlayerGet(playerActiveID);
   if (!pile || !card || pile->type != CARD_PILE_TYPE_TRICK || !active)
   {
      return;
   }
   CardFaceUpSet(card, true, true);
   // The first card led of the hand names trump.
   if (trickIndexCurrent == 0 && TrickCardsPlayedCount() == 0)
   {
      trumpSuit = card->suit;
      TrumpIndicationSet(card->suit);
   }
   // The card is stored in the active player's history for the current trick before the piles are
   // laid out again.
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
}

void Pitch::Refresh()
{
   // Hands are scored only after bidding, and only when TrickProgressRefresh returns true.
   if (!bidding && TrickProgressRefresh())
   {
      HandScore();
   }
}

// ---- Scoring ----

i32 Pitch::GameOverConditionGet()
{
   const char* value = SettingStringGet("GameOverCondition");
   static const struct
   {
      const char* name;
      i32 points;
   } targets[] = {{"7Points", 7}, {"11Points", 11}, {"21Points", 21}};
   for (const auto& target : targets)
   {
      if (value && std::strcmp(value, target.name) == 0)
      {
         return target.points;
      }
   }
   return 7;
}

bool Pitch::PointAward(PitchPlayer* player, PitchPlayer* bidder, bool bidMade, i32 highestBid, i32 target)
{
   if (!player)
   {
      return false;
   }
   // The bidder scores only a made bid; another player gains at most the bid in a hand.
   const bool scores =
       player == bidder ? bidMade : player->minigameScore - player->minigameScoreSubgameBegin < highestBid;
   if (!scores)
   {
      return false;
   }
   player->MinigameScoreAdd(1);
   // Returning true makes HandScore stop awarding the hand's remaining points.
   return player->minigameScore >= target;
}

void Pitch::HandScore()
{
   const i32 trump = trumpSuit;
   PitchPlayer* high = nullptr;
   PitchPlayer* low = nullptr;
   PitchPlayer* jack = nullptr;
   const Card* highest = nullptr;
   const Card* lowest = nullptr;
   for (i32 i = 0; i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (player)
      {
         // Game points are rebuilt from scratch on every call.
         player->gamePoints = 0;
      }
   }
   // Each card with the player who holds it: a trick's cards belong to its winner even while
   // their move to the winner's Take pile is still queued.
   auto cardCount = [&](const Card* card, PitchPlayer* owner)
   {
      owner->gamePoints += CardPointsGet(card);
      if (card->suit != trump)
      {
         return;
      }
      if (!highest || RankAceHighGet(card) > RankAceHighGet(highest))
      {
         highest = card;
         high = owner;
      }
      if (!lowest || RankAceHighGet(card) < RankAceHighGet(lowest))
      {
         lowest = card;
         low = owner;
      }
      // The jack point goes to whoever ends up with the jack of trump. It stays null when no jack
      // of trump turns up in any trick or hand.
      jack = card->rank == RANK_JACK ? owner : jack;
   };
   // The loop includes the current trick, and a trick with no winner adds nothing.
   for (i32 t = 0; t <= trickIndexCurrent; ++t)
   {
      PitchPlayer* winner = dynamic_cast<PitchPlayer*>(TrickWinnerGet(t));
      for (i32 i = 0; winner && i < players.count; ++i)
      {
         const Card* card = TrickCardGet(TrickPlayerGet(i), t);
         if (card)
         {
            cardCount(card, winner);
         }
      }
   }
   // Cards still in a hand count for the player holding them.
   for (i32 i = 0; i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      const CardPile* hand = player ? PlayerHandGet(player) : nullptr;
      for (i32 c = 0; hand && c < hand->cards.count; ++c)
      {
         cardCount(hand->cards[c], player);
      }
   }
   // The game point goes to the single player with the most game points.
   PitchPlayer* game = nullptr;
   bool tied = false;
   for (i32 i = 0; i < players.count; ++i)
   {
      PitchPlayer* player = dynamic_cast<PitchPlayer*>(players[i]);
      if (!player)
      {
         continue;
      }
      // A new strict leader clears the tie. For example, with game points of 10, 12 and 12 the
      // result is a tie and nobody gets game. With 12, 12 and 15 the 15 leads alone and gets the
      // point.
      if (!game || player->gamePoints > game->gamePoints)
      {
         game = player;
         tied = false;
      }
      else if (player->gamePoints == game->gamePoints)
      {
         tied = true;
      }
   }
   game = tied ? nullptr : game;
   if (high)
   {
      high->tookHighestTrump = true;
   }
   if (low)
   {
      low->tookLowestTrump = true;
   }
   if (jack)
   {
      jack->tookJackOfTrump = true;
   }
   if (game)
   {
      game->wonHighestGamePoints = true;
   }

   PitchPlayer* bidder = BidWinnerGet();
   const i32 highestBid = BidHighestGet();
   // The fifth point, for all tricks, exists only after a bid of five, when the bidder took high,
   // low, jack and game and at least six tricks.
   const bool allFour = bidder && high == bidder && low == bidder && jack == bidder && game == bidder;
   PitchPlayer* allTricks =
       highestBid >= PITCH_BID_MAX && allFour && bidder->TricksTakenCount() >= PITCH_HAND_SIZE ? bidder
                                                                                               : nullptr;
   i32 bidderPoints = 0;
   for (const PitchPlayer* taker : {high, low, jack, game, allTricks})
   {
      // For example, a bidder on 3 who takes high and jack, while low goes elsewhere and game
      // ties, has 2 points. That falls short, and the bidder is set back by 3.
      bidderPoints += bidder && taker == bidder ? 1 : 0;
   }
   const bool bidMade = bidder && bidderPoints >= highestBid;
   if (bidder && !bidMade)
   {
      bidder->MinigameScoreAdd(-highestBid);
   }
   const i32 target = GameOverConditionGet();
   // Points are awarded in the order high, low, jack, game, all tricks. A null taker earns
   // nothing. The first point that brings a player to the target ends the awarding, so later
   // points in that hand are lost.
   for (PitchPlayer* taker : {high, low, jack, game, allTricks})
   {
      if (PointAward(taker, bidder, bidMade, highestBid, target))
      {
         break;
      }
   }
   TextsRefresh();
   for (i32 i = 0; i < players.count; ++i)
   {
      // The first player in table order at or above the target is marked the winner. Whether the
      // local human is among the winners decides between the win and the loss action.
      if (players[i]->minigameScore >= target)
      {
         players[i]->minigameWinner = true;
         WinnerIconsRefresh();
         if (LocalHumanWinnerCheck())
         {
            ActionGameWinPost();
         }
         else
         {
            ActionGameLosePost();
         }
         return;
      }
   }
   ActionSubgameOverPost();
}

void Pitch::ResultsShow()
{
   PitchResultsPopup& popup = PitchResultsPopup::instance;
   // An open results box is left as it is.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &PitchResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Pitch::ResultsHide()
{
   // The box is closed only when it is open.
   if (PopupManager::IndexGet(&PitchResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&PitchResultsPopup::instance);
   }
}

// ---- The computer player ----

void Pitch::AITurnTake()
{
   PitchPlayer* active = dynamic_cast<PitchPlayer*>(PlayerActiveGet());
   if (!active)
   {
      return;
   }
   if (bidding)
   {
      // The bid is sent as a COMMAND_CHOICE after the AI delay, so it goes through the same checks
      // in CommandExecute as a human bid.
      if (BiddingCheck())
      {
         Command command;
         command.type = COMMAND_CHOICE;
         command.intParam0 = AIBidChoose(active);
         CommandPost(command, static_cast<u32>(delayAIAction));
      }
      return;
   }
   if (!TrickPlayAllowedCheck(active))
   {
      return;
   }
   Card* card = AICardChoose();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}

i32 Pitch::AIBidChoose(const PitchPlayer* player)
{
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return PITCH_BID_PASS;
   }
   const i32 aces = hand->CardsOfRankCount(RANK_ACE);
   const i32 kings = hand->CardsOfRankCount(RANK_KING);
   const i32 threes = hand->CardsOfRankCount(3);
   const i32 twos = hand->CardsOfRankCount(2);
   const i32 honours = aces + kings;
   i32 estimate = 0;
   // For example, two aces, one king and one two give three honours and a two, so the estimate is
   // 3. A lone ace with no two or three gives 0.
   if (honours >= 4)
   {
      estimate = 4;
   }
   else if (honours >= 2 && twos >= 1)
   {
      estimate = 3;
   }
   else if (aces >= 1)
   {
      estimate = twos + threes >= 1 ? 2 : 0;
   }
   const i32 highest = BidHighestGet();
   if (BiddersCount() < players.count - 1)
   {
      // Before the last seat, the estimate is bid only if it beats the highest bid. An estimate of
      // 0 comes back as 0, which is a pass anyway.
      return estimate > highest ? estimate : PITCH_BID_PASS;
   }
   // The last to bid outbids by one, never below two.
   if (estimate <= highest || estimate == 0)
   {
      return PITCH_BID_PASS;
   }
   // For example, with 2 the highest and an estimate of 4, the last bidder bids 3. If everyone
   // else passed (highest 0), an estimate of 3 gives 1, which is raised to 2.
   const i32 bid = estimate < highest + 1 ? estimate : highest + 1;
   return bid > PITCH_BID_MIN ? bid : PITCH_BID_MIN;
}

Card* Pitch::AICardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const Card* lead = TrickLeadCardGet();
   if (!lead)
   {
      // When leading, the highest card in hand is played.
      return CardsHighestGet(cards);
   }
   const i32 led = lead->suit;
   const i32 trump = trumpSuit;
   const bool holdsLed = CardsSuitCount(cards, led) > 0;
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   Card* card = nullptr;
   if (winning)
   {
      const bool winningTrump = winning->suit == trump;
      // Against a winning trump, the lowest trump above it is tried. Against a winning card of
      // another suit, the lowest trump comes first, then the lowest led-suit card above the
      // winning rank.
      if (winningTrump)
      {
         card = CardsSuitLowestAboveGet(cards, winning->rank, trump);
      }
      else
      {
         card = CardsSuitLowestGet(cards, trump);
         if (!card && holdsLed)
         {
            card = CardsSuitLowestAboveGet(cards, winning->rank, led);
         }
      }
   }
   if (card)
   {
      return card;
   }
   // Nothing wins: the tens and the jack of trump are kept back while another card will do.
   Table<Card*> spare(allocatorTemp);
   for (i32 i = 0; i < cards.count; ++i)
   {
      Card* each = cards[i];
      if (each->rank != 10 && !(each->rank == RANK_JACK && each->suit == trump))
      {
         spare.Insert(each, spare.count);
      }
   }
   // When holding the led suit, the lowest spare card of that suit is played, falling back to a
   // kept-back ten or jack if only those follow suit.
   if (holdsLed)
   {
      card = CardsSuitLowestGet(spare, led);
      return card ? card : CardsSuitLowestGet(cards, led);
   }
   // Otherwise the lowest non-trump spare card is played while trump is named, then any lowest
   // spare card, and a kept-back card only when nothing else is left.
   card = SuitValidCheck(trump) ? CardsOffSuitLowestGet(spare, trump) : CardsLowestGet(spare);
   card = card ? card : CardsLowestGet(spare);
   return card ? card : CardsLowestGet(cards);
}
} // namespace Corvale
