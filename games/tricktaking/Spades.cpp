// Spades' rules: the deal, the bids, spades broken, the legal play and the first leader, the
// team scores with nil, double nil and bags, the end of the game, and the computer player, which
// bids by its estimate and plays by one of three modes without looking ahead.
#include "games/tricktaking/Spades.h"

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
#include "core/TextManager.h"
#include "games/tricktaking/SpadesPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundManagerOpenAL.h"

namespace Corvale
{
// The one game object, kept as a static member of the class.
Spades Spades::instance;

namespace
{
// True for either kind of nil, which promises no tricks and is scored apart from the contract.
bool NilCheck(i32 bid)
{
   return bid == SPADES_BID_NIL || bid == SPADES_BID_DOUBLE_NIL;
}

// The tricks a bid promises toward the team's contract: nil and double nil promise none.
i32 CountedBidGet(i32 bid)
{
   return bid >= 1 && bid <= SPADES_HAND_SIZE ? bid : 0;
}

// Indexed by the bid value, from SPADES_BID_NIL (0) through the trick counts to
// SPADES_BID_DOUBLE_NIL (14); CommandExecute checks this range before it reads an entry for the
// bid's dialog line.
const char* const bidLines[SPADES_BID_DOUBLE_NIL + 1] = {
    "SPADES_I_BID-NIL",   "CARD_SHARED_ONE",      "CARD_SHARED_TWO",        "CARD_SHARED_THREE",
    "CARD_SHARED_FOUR",   "CARD_SHARED_FIVE",     "CARD_SHARED_SIX",        "CARD_SHARED_SEVEN",
    "CARD_SHARED_EIGHT",  "CARD_SHARED_NINE",     "CARD_SHARED_TEN",        "CARD_SHARED_ELEVEN",
    "CARD_SHARED_TWELVE", "CARD_SHARED_THIRTEEN", "SPADES_I_BID_DOUBLE_NIL"};
} // namespace

// ---- Player and team ----

void SpadesPlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   // No bid yet: BiddingCheck reads SPADES_BID_NONE as a player still to bid.
   bid = SPADES_BID_NONE;
}

void SpadesPlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<SpadesPlayer>>("Corvale::SpadesPlayer");
   // Registration stops quietly when no record can be made.
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   // Clear is the record's init method, so a player built through the record starts with no bid.
   record->initMethod = &SpadesPlayer::Clear;
   record->FieldAdd(&SpadesPlayer::bid, "bid");
   ReflectionManager::TypeRegister(record);
}

void SpadesTeam::Clear()
{
   Team::Clear();
   // A cleared team owes no overtricks.
   bags = 0;
}

void SpadesTeam::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<SpadesTeam>>("Corvale::SpadesTeam");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Team).name());
   record->initMethod = &SpadesTeam::Clear;
   record->FieldAdd(&SpadesTeam::bags, "bags");
   ReflectionManager::TypeRegister(record);
}

// ---- Identity, set-up and texts ----

void Spades::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Spades>>("Corvale::Spades");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // handShown is the one Spades field of the game's record; the bids and bags belong to the
   // player and team records.
   record->FieldAdd(&Spades::handShown, "handShown");
   ReflectionManager::TypeRegister(record);
}

Player* Spades::PlayerCreate()
{
   // The base creates players through this, so every seat is a SpadesPlayer; the dynamic_casts to
   // SpadesPlayer elsewhere rely on it.
   return MemoryNew<SpadesPlayer>(HEAP_DEFAULT);
}

Team* Spades::TeamCreate()
{
   // Likewise every team is a SpadesTeam, which the bag and score code casts to.
   return MemoryNew<SpadesTeam>(HEAP_DEFAULT);
}

void Spades::Init()
{
   handShown = false;
   TrickTakingGame::Init();
   // GameNew and SubgameNew set spades trump again, so each hand starts with spades trump.
   trumpSuit = SUIT_SPADES;
   GameNew();
   // Stays null when the sound manager is not initialised; Deinit unloads it only when set.
   glassBreakSound = soundManager.initialised ? soundManager.Load("Sounds/GlassBreak") : nullptr;
}

void Spades::Deinit()
{
   // The bid and results popups close before the sound and the base game go away.
   PhasePopupsClose();
   if (glassBreakSound)
   {
      soundManager.Unload(glassBreakSound);
      // Cleared so a second Deinit does not unload the sound again.
      glassBreakSound = nullptr;
   }
   TrickTakingGame::Deinit();
}

void Spades::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* bidLabel = textManager.TextGet("TricksBidLabelShort");
   const char* tricksLabel = textManager.TextGet("TricksTakenLabelShort");
   const char* nilText = textManager.TextGet("SpadesNilBidVeryShort");
   const char* doubleNilText = textManager.TextGet("SpadesDoubleNilBidVeryShort");
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const SpadesPlayer* player = SpadesPlayerGet(playerPanels[i]->playerID);
      // Panels without a widget, a player or a second text line are skipped.
      if (!widget || !player || widget->textLines.count < 2 || !widget->textLines[1])
      {
         continue;
      }
      // The bid and the tricks each take a line when the panel has two: on one they only fit shrunk.
      LabelWidget* tricksLine = widget->textLines.count > 2 ? widget->textLines[2] : nullptr;
      // Before the player bids, or when a label text is missing, the bid and trick lines are
      // blanked.
      if (player->bid == SPADES_BID_NONE || !bidLabel || !tricksLabel)
      {
         widget->textLines[1]->TextSet("");
         if (tricksLine)
         {
            tricksLine->TextSet("");
         }
         continue;
      }
      char bid[64];
      // Nil and double nil show as words; any other bid shows as its number.
      const char* word = player->bid == SPADES_BID_NIL          ? nilText
                         : player->bid == SPADES_BID_DOUBLE_NIL ? doubleNilText
                                                                : nullptr;
      if (word)
      {
         std::snprintf(bid, sizeof(bid), "%s: %s", bidLabel, word);
      }
      else
      {
         std::snprintf(bid, sizeof(bid), "%s: %d", bidLabel, player->bid);
      }
      char tricks[64];
      std::snprintf(tricks, sizeof(tricks), "%s: %d", tricksLabel, player->TricksTakenCount());
      if (tricksLine)
      {
         widget->textLines[1]->TextSet(bid);
         tricksLine->TextSet(tricks);
      }
      else
      {
         // 64 + 64 + 2 bytes holds both 63-character texts, the two spaces and the terminator.
         char line[sizeof(bid) + sizeof(tricks) + 2];
         std::snprintf(line, sizeof(line), "%s  %s", bid, tricks);
         widget->textLines[1]->TextSet(line);
      }
   }
   // The team panels are cleared first, so a team that is not a SpadesTeam leaves its panel empty.
   TeamPanelTextsClear();
   const char* bagsText = textManager.TextGet("SpadesBags");
   if (!bagsText)
   {
      return;
   }
   // Only the first two teams have a panel.
   for (i32 i = 0; i < teams.count && i < 2; ++i)
   {
      const SpadesTeam* team = dynamic_cast<SpadesTeam*>(teams[i]);
      if (!team)
      {
         continue;
      }
      // The names take the first two lines.
      TeamPanelNameSet(i, team);
      char line[256];
      // Example: a score of 230 with 3 bags reads "230  <bags text> 3".
      std::snprintf(line, sizeof(line), "%d  %s %d", team->minigameScore, bagsText, team->bags);
      TeamPanelTextSet(i, 2, line);
   }
}

void Spades::HandsSort()
{
   HandsSortBySuit();
}

// ---- A game and its hands ----

void Spades::GameNew()
{
   // Card IDs restart at zero before the base builds the new game and the deck is added.
   nextCardID = 0;
   trumpSuit = SUIT_SPADES;
   TrickTakingGame::GameNew();
   PhasePopupsClose();
   // Partners are assigned before the bags are reset, and before SubgameNew reads team members for
   // the first hand.
   TeamsPartnersAssign();
   for (i32 i = 0; i < teams.count; ++i)
   {
      SpadesTeam* team = dynamic_cast<SpadesTeam*>(teams[i]);
      if (team)
      {
         // Bags carry from hand to hand within a game, but each game starts from zero.
         team->bags = 0;
      }
   }
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (draw)
   {
      // One deck of 52 cards, which the deal splits into 13 per player.
      draw->DecksAdd(1);
   }
   // The active player becomes dealer here, and SubgameNew moves the deal one seat on at once, so
   // the player after the active one deals the first hand.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Spades::SubgameNew()
{
   // Each hand starts blind, which lets the first human bidder bid double nil.
   handShown = false;
   HandBegin();
   trumpSuit = SUIT_SPADES;
   // Spades are shown as not broken until CardAddDoneNotify sees the first spade on a trick.
   trumpIndication = TRUMP_INDICATION_SPADES;
   TrumpIndicatorUpdate();
   for (i32 i = 0; i < players.count; ++i)
   {
      SpadesPlayer* player = dynamic_cast<SpadesPlayer*>(players[i]);
      if (player)
      {
         // Every bid returns to SPADES_BID_NONE, so BiddingCheck holds for each seat in turn until
         // each has bid again.
         player->bid = SPADES_BID_NONE;
      }
   }
   for (i32 i = 0; i < teams.count; ++i)
   {
      // The score at hand start, which the results popup shows as ScoreHandBegin.
      teams[i]->minigameScoreSubgameBegin = teams[i]->minigameScore;
   }

   Player* dealer = DealerGet();
   // The deal moves one seat on each hand.
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   // The player after the dealer becomes active; the deal starts with that player.
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // Without a draw pile no cards are dealt and only the winner icons are refreshed.
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   // The order matters: all cards gather shuffled into the draw pile, animations finish, then the
   // deal, the turn start and a queued sort are posted.
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   // The whole pile is dealt: 52 cards to four players is 13 each.
   CardsDealToPlayers(draw, draw->cards.count, playerActiveID);
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
   TextsRefresh();
}

bool Spades::BiddingCheck()
{
   const SpadesPlayer* active = dynamic_cast<SpadesPlayer*>(PlayerActiveGet());
   // False when the active player is not a SpadesPlayer. Once all four have bid, this stays false
   // for the rest of the hand.
   return active && active->bid == SPADES_BID_NONE;
}

bool Spades::LeftOfDealerLeadsCheck()
{
   const char* leader = SettingStringGet("FirstTrickLeader");
   // Any value but exactly "TwoOfClubs", including a missing setting, means the player left of the
   // dealer leads.
   return !(leader && std::strcmp(leader, "TwoOfClubs") == 0);
}

void Spades::FirstTrickLeaderSet()
{
   if (LeftOfDealerLeadsCheck())
   {
      // The seat after the dealer leads; with no dealer the active player stays as it was.
      const Player* next = DealerGet() ? PlayerNextGet(DealerGet()) : nullptr;
      if (next)
      {
         playerActiveID = next->id;
      }
   }
   else
   {
      // Otherwise the owner of the pile holding the two of clubs leads. If no pile holds it, the
      // active player is unchanged.
      for (i32 i = 0; i < cards.count; ++i)
      {
         const Card* card = cards[i];
         if (card->rank == RANK_TWO && card->suit == SUIT_CLUBS && card->pile)
         {
            playerActiveID = card->pile->ownerID;
            break;
         }
      }
   }
   // The frames show the new active player.
   PlayerPanelFramesRefresh();
}

void Spades::TurnBegin()
{
   // The base turn start and the trick pile layout come first, so they run during bidding too.
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   if (BiddingCheck())
   {
      // The bid popup opens from ControlsRefresh once nothing is queued.
      handShown = false;
      return;
   }
   // A new trick starts before the first trick (index below zero) or after a full trick; otherwise
   // the turn continues the open trick.
   if (trickIndexCurrent < 0 || TrickCompleteCheck())
   {
      TrickBegin();
   }
}

void Spades::ActiveHumanHandShow()
{
   const Player* active = PlayerActiveGet();
   // Only a human seated locally is shown its hand; the other hands stay as they are.
   CardPile* hand = active && active->local && active->human ? PlayerHandGet(active) : nullptr;
   if (hand)
   {
      // At once: the game, its queue and its card motion stand still under the modal bid popup, so
      // a queued or animated turn would show the hand only after the bid it was meant for.
      CardPileFaceUpSet(hand, true, false);
   }
}

// ---- Bidding ----

bool Spades::CommandExecute(const Command& command)
{
   if (command.type != COMMAND_CHOICE)
   {
      // Any command other than a choice goes to the base game.
      return TrickTakingGame::CommandExecute(command);
   }
   SpadesPlayer* active = dynamic_cast<SpadesPlayer*>(PlayerActiveGet());
   // A choice outside bidding, or after the game is decided, is taken as handled and ignored.
   if (!active || !BiddingCheck() || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return true;
   }
   // Only 0 to 14 is accepted, which keeps the bidLines lookup in range.
   if (command.intParam0 < SPADES_BID_NIL || command.intParam0 > SPADES_BID_DOUBLE_NIL)
   {
      WarningPrintf("Spades::CommandExecute -- the bid %d is out of range\n", command.intParam0);
      return true;
   }
   active->bid = command.intParam0;
   CharacterDialogRandomSay(active, bidLines[active->bid], static_cast<u32>(delayDialog), 1.0f);
   WinnerIconsRefresh();
   TextsRefresh();
   // After a blind bid the human's hand turns face up now that the bid is made.
   ActiveHumanHandShow();
   // If any seat still shows SPADES_BID_NONE, play passes to the next bidder. After the fourth
   // bid, the first leader is chosen and that player's turn begins.
   for (i32 i = 0; i < players.count; ++i)
   {
      const SpadesPlayer* player = dynamic_cast<SpadesPlayer*>(players[i]);
      if (player && player->bid == SPADES_BID_NONE)
      {
         ActionPlayerAdvancePost();
         return true;
      }
   }
   FirstTrickLeaderSet();
   ActionTurnBeginPost();
   return true;
}

void Spades::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   // The game pointer is set before every update, so LayerInit and ButtonsRefresh always find it.
   SpadesBidPopup::instance.game = this;
   // The popup stays open only for a human's bid while the game runs, the hand is not over and its
   // first turn has begun.
   PhasePopupUpdate(&SpadesBidPopup::instance, BiddingCheck() && HumanTurnCheck() &&
                                                   gameResult == MINIGAME_RESULT_RUNNING && !subgameOver &&
                                                   subgameFirstTurnBegan);
}

// ---- Playing ----

bool Spades::CardPlayableCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // Only a card in the active player's own hand can be played.
   if (!card || !hand || card->pile != hand)
   {
      return false;
   }
   if (TrickLeadCardGet())
   {
      // When a card has been led, the base follow-suit rule decides.
      return TrickCardFollowsSuitCheck(card);
   }
   if (trickIndexCurrent == 0 && !LeftOfDealerLeadsCheck())
   {
      // Under the two-of-clubs option that card alone may lead the first trick.
      return card->rank == RANK_TWO && card->suit == SUIT_CLUBS;
   }
   // A spade may lead only after SuitPlayedCheck reports a spade played, or when the hand holds
   // nothing else. Example: three spades and a heart before any spade is played allow only the
   // heart.
   return card->suit != SUIT_SPADES || SuitPlayedCheck(SUIT_SPADES) ||
          hand->CardsNotOfSuitCount(SUIT_SPADES) == 0;
}

bool Spades::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   // No card can be picked up while the active player still has to bid.
   return !BiddingCheck() && card && hand && card->pile == hand && TrickPlayAllowedCheck(active);
}

bool Spades::CardDropCheck(CardPile* pile, Card* card)
{
   // A drop counts only on the active player's own trick pile, and only for a card that may be
   // picked up and played.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && CardPlayableCheck(card);
}

void Spades::CardChoose(Card* card)
{
   // A choice made during bidding is ignored.
   if (!BiddingCheck())
   {
      TrickCardPlay(card);
   }
}

void Spades::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   // The first spade that TrickCardAddedRecord accepts onto a trick marks spades broken and plays
   // the sound once. Later spades find the mark already set, until SubgameNew resets it.
   if (TrickCardAddedRecord(pile, card) && card->suit == SUIT_SPADES &&
       trumpIndication != TRUMP_INDICATION_SPADES_BROKEN)
   {
      trumpIndication = TRUMP_INDICATION_SPADES_BROKEN;
      TrumpIndicatorUpdate();
      EffectSoundPlay(glassBreakSound);
   }
}

void Spades::Refresh()
{
   // Trick progress is not checked during bidding. When TrickProgressRefresh reports true, the
   // hand is scored.
   if (!BiddingCheck() && TrickProgressRefresh())
   {
      HandOver();
   }
}

// ---- Scoring ----

i32 Spades::WinConditionGet()
{
   const char* value = SettingStringGet("WinCondition");
   static const struct
   {
      const char* name;
      i32 points;
   } conditions[] = {{"250Points", 250}, {"500Points", 500}, {"750Points", 750}, {"1000Points", 1000}};
   for (const auto& condition : conditions)
   {
      if (value && std::strcmp(value, condition.name) == 0)
      {
         return condition.points;
      }
   }
   // A missing or unknown setting gives 1000.
   return 1000;
}

i32 Spades::LoseConditionGet()
{
   const char* value = SettingStringGet("LoseCondition");
   static const struct
   {
      const char* name;
      i32 points;
   } conditions[] = {{"Negative100Points", -100},
                     {"Negative200Points", -200},
                     {"Negative300Points", -300},
                     {"Negative400Points", -400}};
   for (const auto& condition : conditions)
   {
      if (value && std::strcmp(value, condition.name) == 0)
      {
         return condition.points;
      }
   }
   // A missing or unknown setting gives -300.
   return -300;
}

SpadesHandScore Spades::TeamHandScoreGet(const Team* team)
{
   SpadesHandScore score;
   const SpadesTeam* spadesTeam = dynamic_cast<const SpadesTeam*>(team);
   const SpadesPlayer* a = team && team->playerIDs.count > 0 ? SpadesPlayerGet(team->playerIDs[0]) : nullptr;
   const SpadesPlayer* b = team && team->playerIDs.count > 1 ? SpadesPlayerGet(team->playerIDs[1]) : nullptr;
   // A team without two players scores nothing and keeps its bags.
   if (!spadesTeam || !a || !b)
   {
      score.bagsAfter = spadesTeam ? spadesTeam->bags : 0;
      return score;
   }
   const i32 tA = a->TricksTakenCount();
   const i32 tB = b->TricksTakenCount();
   i32 nilTricks = 0;
   // Nil gives ±100 and double nil ±200 for each member, by whether that member took any trick.
   for (const SpadesPlayer* member : {a, b})
   {
      const i32 taken = member->TricksTakenCount();
      if (member->bid == SPADES_BID_NIL)
      {
         score.nil += taken == 0 ? 100 : -100;
      }
      else if (member->bid == SPADES_BID_DOUBLE_NIL)
      {
         score.nil += taken == 0 ? 200 : -200;
      }
      nilTricks += NilCheck(member->bid) ? taken : 0;
   }
   // Only trick bids make the contract. Example: 4 and nil give counted = 4.
   const i32 counted = CountedBidGet(a->bid) + CountedBidGet(b->bid);
   // Beside a nil bidder, only the partner's tricks meet the contract. Two trick bids pool their
   // tricks, and two nil bids leave the contract at 0. Example: nil and 4, with the 4-bidder
   // taking 4, gives +40.
   if (NilCheck(a->bid) && !NilCheck(b->bid))
   {
      score.contract = tB >= counted ? 10 * counted : -10 * counted;
   }
   else if (NilCheck(b->bid) && !NilCheck(a->bid))
   {
      score.contract = tA >= counted ? 10 * counted : -10 * counted;
   }
   else if (!NilCheck(a->bid) && !NilCheck(b->bid))
   {
      score.contract = tA + tB >= counted ? 10 * counted : -10 * counted;
   }
   // Tricks over the contract count every trick of the pair, a nil bidder's too. Example: nil
   // takes 1 and the partner takes 4 of 4, so over = 1.
   const i32 over = tA + tB > counted ? tA + tB - counted : 0;
   const i32 sum = spadesTeam->bags + over;
   // Each full ten bags costs 100 and the rest carry over. Example: 7 bags plus 5 over gives 12,
   // so -100 and 2 bags left.
   score.bagPenalty = -100 * (sum / 10);
   score.bagsAfter = sum % 10;
   // A nil bidder's tricks add bags but no overtrick points. In the example above, over 1 minus 1
   // nil trick leaves 0.
   score.overtricks = over > nilTricks ? over - nilTricks : 0;
   return score;
}

void Spades::TeamHandScore(Team* team)
{
   SpadesTeam* spadesTeam = dynamic_cast<SpadesTeam*>(team);
   // A team that is not a SpadesTeam is left unchanged.
   if (!spadesTeam)
   {
      return;
   }
   const SpadesHandScore score = TeamHandScoreGet(team);
   spadesTeam->bags = score.bagsAfter;
   spadesTeam->MinigameScoreAdd(score.TotalGet());
}

void Spades::HandOver()
{
   // With fewer than two teams the hand is not scored.
   if (teams.count < 2)
   {
      return;
   }
   TeamHandScore(teams[0]);
   TeamHandScore(teams[1]);
   TextsRefresh();
   const i32 win = WinConditionGet();
   const i32 lose = LoseConditionGet();
   const i32 s0 = teams[0]->minigameScore;
   const i32 s1 = teams[1]->minigameScore;
   // Play goes on only while both scores are strictly between the two limits. Example: 500 against
   // a 500 target ends the game, and so does -300 against a -300 limit.
   if (s0 < win && s1 < win && s0 > lose && s1 > lose)
   {
      ActionSubgameOverPost();
      return;
   }
   // Equal scores make neither team the winner and say no dialog line.
   teams[0]->minigameWinner = s0 > s1;
   teams[1]->minigameWinner = s1 > s0;
   const u32 delay = static_cast<u32>(delayDialog);
   if (s0 != s1)
   {
      const bool first = s0 > s1;
      const double winner = first ? s0 : s1;
      const double loser = first ? s1 : s0;
      const Team* speaking = teams[first ? 0 : 1];
      // The "barely" line comes when the loser is within 10% of team 0's winning score or 25% of
      // team 1's. Example: 520 against 480 gives 480 × 1.1 = 528 ≥ 520.
      if (loser * (first ? 1.1 : 1.25) >= winner)
      {
         TeamCharacterDialogRandomSay(speaking, "CARD_SHARED_WEPARTNERS_WIN_BARELY", 0, delay, 0.5f);
      }
      // A winner with at least twice the loser's score gets the "big" line. Example: 600 against
      // 250, where 600 ≥ 500.
      TeamCharacterDialogRandomSay(speaking,
                                   winner < 2.0 * loser ? "CARD_SHARED_WEPARTNERS_WIN_GAME"
                                                        : "CARD_SHARED_WEPARTNERS_WIN_BIG",
                                   0, delay, 0.5f);
   }
   TeamGameEndPost();
}

void Spades::ResultsShow()
{
   SpadesResultsPopup& popup = SpadesResultsPopup::instance;
   // An open results popup is not opened again.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &SpadesResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Spades::ResultsHide()
{
   // The popup is closed only when it is open.
   if (PopupManager::IndexGet(&SpadesResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&SpadesResultsPopup::instance);
   }
}

// ---- The computer player ----

void Spades::AITurnTake()
{
   // Only a SpadesPlayer seat takes a computer turn.
   SpadesPlayer* active = dynamic_cast<SpadesPlayer*>(PlayerActiveGet());
   if (!active)
   {
      return;
   }
   // The computer bids through the same choice command as the bid popup, after the AI delay.
   if (BiddingCheck())
   {
      Command command;
      command.type = COMMAND_CHOICE;
      command.intParam0 = BidEstimate(active);
      CommandPost(command, static_cast<u32>(delayAIAction));
      return;
   }
   // When no card is found, nothing is queued.
   Card* card = AICardChoose();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}

i32 Spades::AIPlayModeGet()
{
   const SpadesPlayer* active = dynamic_cast<SpadesPlayer*>(PlayerActiveGet());
   if (!active)
   {
      return 0;
   }
   const i32 b = active->bid;
   // A nil or double nil bidder always ducks.
   if (NilCheck(b))
   {
      return 1;
   }
   const SpadesPlayer* partner = dynamic_cast<SpadesPlayer*>(TeamPartnersOtherGet(active));
   if (!partner)
   {
      return 0;
   }
   // A double-nil partner counts as a nil one.
   const i32 q = partner->bid == SPADES_BID_DOUBLE_NIL ? SPADES_BID_NIL : partner->bid;
   const i32 tP = active->TricksTakenCount();
   const i32 tQ = partner->TricksTakenCount();
   // Once the contract is met, the player ducks to avoid bags. Example: bids 3 and 4 with 7 tricks
   // taken together give mode 1. Beside a nil partner, only the player's own tricks count against
   // the player's own bid.
   if ((q == SPADES_BID_NIL && tP >= b) || (q != SPADES_BID_NIL && tP + tQ >= b + q))
   {
      return 1;
   }
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   // Mode 2 applies only when a non-nil partner is winning the trick; a winning nil partner gets
   // mode 0, so the player tries to take the trick.
   return winner == partner && q != SPADES_BID_NIL ? 2 : 0;
}

Card* Spades::AICardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // An empty hand gives no card.
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const Card* lead = TrickLeadCardGet();
   const bool leading = !lead;
   const i32 led = lead ? lead->suit : SUIT_NONE;
   // Void means following with no card of the suit led.
   const bool isVoid = !leading && CardsSuitCount(cards, led) == 0;
   Player* winner = nullptr;
   Card* winning = nullptr;
   TrickWinnerDetermine(&winner, &winning);
   const i32 mode = AIPlayModeGet();
   // The lowest card that is not a spade, or the lowest card when only spades are left.
   auto offLowestOrLowest = [&cards]()
   {
      Card* card = CardsOffSuitLowestGet(cards, SUIT_SPADES);
      return card ? card : CardsLowestGet(cards);
   };
   if (leading)
   {
      Card* two = CardsCardFind(cards, RANK_TWO, SUIT_CLUBS);
      // Under the two-of-clubs option, that card leads whenever the hand holds it.
      if (!LeftOfDealerLeadsCheck() && two)
      {
         return two;
      }
      if (mode == 0)
      {
         // Mode 0 leads its highest card that is not a spade while spades are unbroken; otherwise,
         // or with only spades, its highest card.
         Card* card = !SuitPlayedCheck(SUIT_SPADES) ? CardsOffSuitHighestGet(cards, SUIT_SPADES) : nullptr;
         return card ? card : CardsHighestGet(cards);
      }
      // Modes 1 and 2 lead low and keep spades.
      return offLowestOrLowest();
   }
   Card* card = nullptr;
   const bool winningSpade = winning && winning->suit == SUIT_SPADES;
   if (mode == 0 && winning)
   {
      // Mode 0 beats the winning rank as cheaply as it can: in the suit led, or with a spade over
      // a winning spade when void. When void with a card of another suit winning, it trumps with
      // its lowest spade.
      if (!isVoid || winningSpade)
      {
         card = CardsSuitLowestAboveGet(cards, winning->rank, isVoid ? SUIT_SPADES : led);
      }
      else
      {
         card = CardsSuitLowestGet(cards, SUIT_SPADES);
      }
   }
   else if (mode == 1 && winning)
   {
      // Mode 1 ducks under the winning rank. When void it stays under a winning spade or throws
      // its highest card that is not a spade.
      if (!isVoid)
      {
         card = CardsSuitHighestBelowGet(cards, winning->rank, led);
      }
      else if (winningSpade)
      {
         card = CardsSuitHighestBelowGet(cards, winning->rank, SUIT_SPADES);
         card = card ? card : CardsOffSuitHighestGet(cards, SUIT_SPADES);
      }
      else
      {
         card = CardsOffSuitHighestGet(cards, SUIT_SPADES);
      }
   }
   else if (mode == 2)
   {
      // Mode 2 plays its lowest card of the suit led, or when void its lowest card that is not a
      // spade.
      card = !isVoid ? CardsSuitLowestGet(cards, led) : offLowestOrLowest();
   }
   if (card)
   {
      return card;
   }
   // When no rule finds a card, a void hand throws low and keeps spades; otherwise it plays its
   // lowest card of the suit led. Example: mode 0 with a queen of hearts winning and only the 5
   // and 9 of hearts gives the 5.
   return isVoid ? offLowestOrLowest() : CardsSuitLowestGet(cards, led);
}
} // namespace Corvale
