// Pinochle's rules: the deal, the auction, trump, the meld table and its declarations, the legal
// play with following, heading and trumping, counters and the set-back, and the computer player,
// which acts through the same commands as the popups and card clicks.
#include "games/tricktaking/Pinochle4Players.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/tricktaking/Pinochle4PlayersPopups.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"

namespace Corvale
{
Pinochle4Players Pinochle4Players::instance;

namespace
{
// These are the hand sort types for descending and ascending sorting.
constexpr i32 SORT_PINOCHLE_DESCENDING = 9;
constexpr i32 SORT_PINOCHLE_ASCENDING = 10;
// Each ace, ten and king taken counts 10, and winning the last trick counts 10 more.
constexpr i32 COUNTER_POINTS = 10;
constexpr i32 LAST_TRICK_POINTS = 10;

// Three parallel rows indexed by meld kind hold the text key, the points and the class. Melds of
// one class may not share a card, while melds of different classes may.
const char* const meldKeys[PINOCHLE_MELD_KIND_COUNT] = {
    "Flush", "RoyalMarriage", "Marriage",    "Pinochle",    "DoublePinochle",
    "Dix",   "HundredAces",   "EightyKings", "SixtyQueens", "FortyJacks"};
const i32 meldValues[PINOCHLE_MELD_KIND_COUNT] = {150, 40, 20, 40, 300, 10, 100, 80, 60, 40};
const i32 meldClasses[PINOCHLE_MELD_KIND_COUNT] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};

// Only the four real suits are valid, so with SUIT_NONE as trump no trump meld matches and no card
// trumps a trick.
bool SuitValidCheck(i32 suit)
{
   return suit >= SUIT_HEARTS && suit <= SUIT_CLUBS;
}

bool CounterCheck(const Card* card)
{
   return card && (card->rank == RANK_ACE || card->rank == RANK_TEN || card->rank == RANK_KING);
}

// The pile's cards of that suit (any suit: -1) ordered by strength; among equals the later one.
Card* PileExtremeGet(const CardPile* pile, i32 suit, bool highest, i32 aboveStrength)
{
   // Cards of another suit (unless suit is negative) and cards no stronger than aboveStrength are
   // skipped; 0 admits every rank from nine up. Example: hearts, lowest, above 4 chooses a ten (5)
   // before an ace (6).
   Card* chosen = nullptr;
   for (i32 i = 0; pile && i < pile->cards.count; ++i)
   {
      Card* card = pile->cards[i];
      if ((suit >= 0 && card->suit != suit) || Pinochle4Players::CardStrengthGet(card) <= aboveStrength)
      {
         continue;
      }
      const i32 s = Pinochle4Players::CardStrengthGet(card);
      const i32 c = chosen ? Pinochle4Players::CardStrengthGet(chosen) : 0;
      if (!chosen || (highest ? s >= c : s <= c))
      {
         chosen = card;
      }
   }
   return chosen;
}
} // namespace

const char* PinochleMeldKeyGet(i32 kind)
{
   // A kind out of range gives nullptr here and 0 in the two getters below.
   return kind >= 0 && kind < PINOCHLE_MELD_KIND_COUNT ? meldKeys[kind] : nullptr;
}

i32 PinochleMeldValueOfKindGet(i32 kind)
{
   return kind >= 0 && kind < PINOCHLE_MELD_KIND_COUNT ? meldValues[kind] : 0;
}

i32 PinochleMeldClassOfKindGet(i32 kind)
{
   return kind >= 0 && kind < PINOCHLE_MELD_KIND_COUNT ? meldClasses[kind] : 0;
}

// ---- Records ----

void PinochleMeld::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<PinochleMeld>>("Corvale::PinochleMeld");
   if (!record)
   {
      return;
   }
   // A meld is set up and torn down through its own Init and Deinit, and only its card IDs are
   // recorded.
   record->initMethod = &PinochleMeld::Init;
   record->deinitMethod = &PinochleMeld::Deinit;
   record->FieldAdd(&PinochleMeld::cards, "cards");
   ReflectionManager::TypeRegister(record);
}

Pinochle4PlayersPlayer::~Pinochle4PlayersPlayer()
{
   // Destroying the player also frees every meld it still holds.
   MeldsClear();
}

void Pinochle4PlayersPlayer::MeldsClear()
{
   // Each meld is deinitialised before its memory is freed; null entries are skipped, and the
   // table ends empty.
   for (i32 i = 0; i < melds.count; ++i)
   {
      if (melds[i])
      {
         melds[i]->Deinit();
         MemoryDelete(melds[i]);
      }
   }
   melds.SizeSet(0);
}

void Pinochle4PlayersPlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   MeldsClear();
   // After the old melds are freed, the table is rebuilt on the default allocator.
   melds = Table<PinochleMeld*>(allocatorDefault);
   finishedMelding = false;
   bid = PINOCHLE_BID_NONE;
}

void Pinochle4PlayersPlayer::Deinit()
{
   MeldsClear();
   // After the melds are freed, the table is left without an allocator.
   melds = Table<PinochleMeld*>();
   TrickTakingGamePlayer::Deinit();
}

void Pinochle4PlayersPlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Pinochle4PlayersPlayer>>(
       "Corvale::Pinochle4PlayersPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   // A reflected player is initialised by Clear: no melds, not finished melding, and no bid.
   record->initMethod = &Pinochle4PlayersPlayer::Clear;
   record->FieldAdd(&Pinochle4PlayersPlayer::finishedMelding, "finishedMelding");
   record->FieldAdd(&Pinochle4PlayersPlayer::melds, "melds");
   record->FieldAdd(&Pinochle4PlayersPlayer::bid, "bid");
   ReflectionManager::TypeRegister(record);
}

void Pinochle4PlayersTeam::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Pinochle4PlayersTeam>>(
       "Corvale::Pinochle4PlayersTeam");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Team).name());
   record->initMethod = &Pinochle4PlayersTeam::Clear;
   ReflectionManager::TypeRegister(record);
}

void Pinochle4Players::ReflectionRegister()
{
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<Pinochle4Players>>("Corvale::Pinochle4Players");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // The phase is the only game field recorded here; bids and melds are recorded on the players.
   record->FieldAdd(&Pinochle4Players::state, "state");
   ReflectionManager::TypeRegister(record);
}

Player* Pinochle4Players::PlayerCreate()
{
   return MemoryNew<Pinochle4PlayersPlayer>(HEAP_DEFAULT);
}

Team* Pinochle4Players::TeamCreate()
{
   return MemoryNew<Pinochle4PlayersTeam>(HEAP_DEFAULT);
}

const char* Pinochle4Players::TrickReviewHandLayerNameGet()
{
   return Pinochle4PlayersTrickReviewHandPopup::LayerNameGet();
}

TrickReviewHandPopup* Pinochle4Players::TrickReviewHandPopupCreate()
{
   return MemoryNew<Pinochle4PlayersTrickReviewHandPopup>(HEAP_DEFAULT);
}

i32 Pinochle4Players::CardPointsGet(const Card* card)
{
   // Each counter, an ace, ten or king, scores 10; every other rank scores 0.
   return CounterCheck(card) ? COUNTER_POINTS : 0;
}

i32 Pinochle4Players::CardStrengthGet(const Card* card)
{
   if (!card)
   {
      return 0;
   }
   switch (card->rank)
   {
   case RANK_ACE:
      return 6;
   case RANK_TEN:
      return 5;
   case RANK_KING:
      return 4;
   case RANK_QUEEN:
      return 3;
   case RANK_JACK:
      return 2;
   case RANK_NINE:
      return 1;
   default:
      return 0;
   }
}

CardPile* Pinochle4Players::MeldPileGet(const Player* player)
{
   return player ? CardPileGet(CARD_PILE_TYPE_MELD, -1, player->id) : nullptr;
}

CardPile* Pinochle4Players::DrawPileGet()
{
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

// ---- Set-up, texts and sorting ----

void Pinochle4Players::Init()
{
   // meldSelection gets its allocator before the base Init and the first GameNew can use it.
   meldSelection = Table<int>(allocatorDefault);
   TrickTakingGame::Init();
   GameNew();
}

void Pinochle4Players::PhasePopupsCloseAll()
{
   // The bid, trump and meld popups are also closed when PopupManager still lists them.
   PhasePopupsClose();
   Popup* const popups[] = {&PinochleBidPopup::instance, &Pinochle4PlayersTrumpPopup::instance,
                            &Pinochle4PlayersMeldPopup::instance};
   for (Popup* popup : popups)
   {
      if (PopupManager::IndexGet(popup) >= 0)
      {
         PopupManager::Close(popup);
      }
   }
}

void Pinochle4Players::Deinit()
{
   PhasePopupsCloseAll();
   TrickTakingGame::Deinit();
   // The selection table loses its allocator only after the base teardown.
   meldSelection = Table<int>(static_cast<Allocator*>(nullptr));
}

void Pinochle4Players::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* bidLabel = textManager.TextGet("BidAmountLabelShort");
   const char* passText = textManager.TextGet("Pass");
   const char* meldingText = textManager.TextGet("Melding");
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const Pinochle4PlayersPlayer* player = PinochlePlayerGet(playerPanels[i]->playerID);
      if (!widget || !player || widget->textLines.count < 2 || !widget->textLines[1])
      {
         continue;
      }
      char line[128];
      line[0] = '\0';
      if (state == PINOCHLE_STATE_BIDDING && player->bid == PINOCHLE_BID_PASSED)
      {
         std::snprintf(line, sizeof(line), "%s", passText ? passText : "");
      }
      else if (state == PINOCHLE_STATE_BIDDING && player->bid >= 0)
      {
         std::snprintf(line, sizeof(line), "%s: %d", bidLabel ? bidLabel : "", player->bid);
      }
      else if (state == PINOCHLE_STATE_MELDING && player->id == playerActiveID)
      {
         std::snprintf(line, sizeof(line), "%s", meldingText ? meldingText : "");
      }
      widget->textLines[1]->TextSet(line);
   }
   TeamPanelTextsClear();
   // Only the team of the auction's winner shows the bid beside its score; before there is a
   // winner, every team shows only its score.
   const Pinochle4PlayersPlayer* winner = BidWinnerGet();
   const Team* winnerTeam = winner ? TeamOfPlayerGet(winner) : nullptr;
   for (i32 i = 0; i < teams.count; ++i)
   {
      TeamPanelNameSet(i, teams[i]);
      char line[256];
      TeamScoreLineFormat(teams[i] == winnerTeam ? winner->bid : -1, teams[i]->minigameScore, line,
                          sizeof(line));
      TeamPanelTextSet(i, 2, line);
   }
}

void Pinochle4Players::TeamScoreLineFormat(i32 bid, i32 score, char* buffer, u32 size)
{
   if (!buffer || size == 0)
   {
      return;
   }
   const char* bidLabel = textManager.TextGet("BidAmountLabelShort");
   const char* scoreLabel = textManager.TextGet("Score");
   // A negative bid means there is no bid to show. Example: a bid of 250 and a score of 410 give
   // "Bid: 250  Score: 410" with the translated labels.
   if (bid >= 0)
   {
      std::snprintf(buffer, size, "%s: %d  %s: %d", bidLabel ? bidLabel : "", bid,
                    scoreLabel ? scoreLabel : "", score);
   }
   else
   {
      std::snprintf(buffer, size, "%s: %d", scoreLabel ? scoreLabel : "", score);
   }
}

i32 Pinochle4Players::HandSortTypeGet()
{
   return CardSortingGet() == CARD_SORTING_ASCENDING ? SORT_PINOCHLE_ASCENDING : SORT_PINOCHLE_DESCENDING;
}

void Pinochle4Players::HandsSort()
{
   const i32 sorting = CardSortingGet();
   i32 sortType = HandSortTypeGet();
   if (sorting == CARD_SORTING_UNSORTED)
   {
      // Dealt in order until the first turn, so the deal itself looks tidy.
      sortType = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : SORT_PINOCHLE_DESCENDING;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (hand)
      {
         // Only local human hands are sorted; every other hand is left unsorted.
         hand->SortOnce(players[i]->local && players[i]->human ? sortType : CARD_SORT_TYPE_UNSORTED);
      }
   }
   // Both flags are raised so the piles and their layering are redone after the reorder.
   cardPilesLayoutPending = true;
   cardLayersPending = true;
}

// ---- A game and its hands ----

void Pinochle4Players::GameNew()
{
   nextCardID = 0;
   TrickTakingGame::GameNew();
   // The popups are closed and the partners assigned before the decks are added and the first hand
   // begins.
   PhasePopupsCloseAll();
   TeamsPartnersAssign();
   CardPile* draw = DrawPileGet();
   if (draw)
   {
      draw->ShortDecksAdd();
   }
   // The dealer is first the active player; SubgameNew moves the deal one seat on before dealing.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Pinochle4Players::SubgameNew()
{
   HandBegin();
   trumpSuit = SUIT_NONE;
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();
   for (i32 i = 0; i < teams.count; ++i)
   {
      // Each team's score at the start of the hand is kept before any of the hand's points are
      // added.
      teams[i]->minigameScoreSubgameBegin = teams[i]->minigameScore;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (hand)
      {
         // Hands hidden while melds were shown are made visible again, and every player's bid,
         // melding flag and melds are reset.
         hand->VisibleSet(true);
      }
      Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
      if (player)
      {
         player->bid = PINOCHLE_BID_NONE;
         player->finishedMelding = false;
         player->MeldsClear();
      }
   }
   Player* dealer = DealerGet();
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   PlayerDealerSet(dealer);
   Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      // The seat after the dealer bids first.
      playerActiveID = first->id;
      refreshPending = true;
   }
   PlayerPanelFramesRefresh();
   // The bidding state is set before the deal.
   SubgameEvent(PINOCHLE_STATE_BIDDING);

   CardPile* draw = DrawPileGet();
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   i32 seats = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      // Only seats that are in both the game and the hand and have a hand pile count, and each
      // receives PINOCHLE_HAND_SIZE cards.
      seats += players[i]->minigameIn && players[i]->subgameIn && PlayerHandGet(players[i]) ? 1 : 0;
   }
   CardsDealToPlayers(draw, PINOCHLE_HAND_SIZE * seats, playerActiveID);
   HumanHandsFaceUpQueue();
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
}

void Pinochle4Players::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   // The phase's popup opens from ControlsRefresh once nothing is queued.
   if (state == PINOCHLE_STATE_MELDING)
   {
      // While melding, the texts are refreshed so that "Melding" follows the active player.
      TextsRefresh();
   }
   else if (state == PINOCHLE_STATE_TRICKS && (trickIndexCurrent < 0 || TrickCompleteCheck()))
   {
      // In the trick phase a new trick starts when none has begun or the current one is complete;
      // bidding and trump turns start nothing here.
      TrickBegin();
   }
}

void Pinochle4Players::SubgameEvent(i32 value)
{
   // The state is stored first, so the refreshes in each case see the new phase.
   state = value;
   switch (value)
   {
   case PINOCHLE_STATE_BIDDING:
      TextsRefresh();
      break;
   case PINOCHLE_STATE_TRUMP:
   {
      // In the trump phase the auction's winner becomes active to name the suit.
      Pinochle4PlayersPlayer* winner = BidWinnerGet();
      if (winner)
      {
         playerActiveID = winner->id;
         refreshPending = true;
      }
      PlayerPanelFramesRefresh();
      ActionTurnBeginPost();
      TextsRefresh();
      break;
   }
   case PINOCHLE_STATE_MELDING:
      ActionTurnBeginPost();
      TextsRefresh();
      break;
   case PINOCHLE_STATE_MELDS_SHOWN:
      // Once melds are shown, all selections are cleared, each hand is hidden and every card of
      // every meld moves face up into its owner's meld pile; CardAnimationsFinish completes the
      // moves at once.
      for (i32 i = 0; i < cards.count; ++i)
      {
         CardSelectedSet(cards[i], false);
      }
      for (i32 i = 0; i < players.count; ++i)
      {
         const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
         CardPile* hand = PlayerHandGet(players[i]);
         CardPile* meld = MeldPileGet(players[i]);
         if (!player || !hand || !meld)
         {
            continue;
         }
         hand->VisibleSet(false);
         for (i32 m = 0; m < player->melds.count; ++m)
         {
            for (i32 c = 0; player->melds[m] && c < player->melds[m]->cards.count; ++c)
            {
               Card* card = CardGet(player->melds[m]->cards[c]);
               if (card)
               {
                  CardFaceUpSet(card, true, true);
                  CardAdd(meld, card);
               }
            }
         }
      }
      CardAnimationsFinish();
      TextsRefresh();
      break;
   case PINOCHLE_STATE_TRICKS:
   {
      for (i32 i = 0; i < cards.count; ++i)
      {
         CardSelectedSet(cards[i], false);
      }
      for (i32 i = 0; i < players.count; ++i)
      {
         CardPile* hand = PlayerHandGet(players[i]);
         CardPile* meld = MeldPileGet(players[i]);
         if (!hand || !meld)
         {
            continue;
         }
         hand->VisibleSet(true);
         const bool shown = players[i]->local && players[i]->human;
         // When the tricks begin, meld cards return to their hands from the last one, face up only
         // in local human hands; the hands are then sorted and the auction's winner leads.
         for (i32 c = meld->cards.count - 1; c >= 0; --c)
         {
            Card* card = meld->cards[c];
            CardFaceUpSet(card, shown, true);
            CardAdd(hand, card);
         }
      }
      CardAnimationsFinish();
      HandsSort();
      Pinochle4PlayersPlayer* winner = BidWinnerGet();
      if (winner)
      {
         playerActiveID = winner->id;
         refreshPending = true;
      }
      PlayerPanelFramesRefresh();
      ActionTurnBeginPost();
      TextsRefresh();
      break;
   }
   default:
      break;
   }
}

// ---- The meld table ----

namespace
{
struct CardSpec
{
   i32 rank;
   i32 suit;
};

// Whether the cards are exactly these, each spec matched by one card.
bool CardsExactlyCheck(Pinochle4Players* game, const Table<int>& ids, const CardSpec* specs, i32 count)
{
   // A count mismatch fails at once, so a selection with an extra card is never read as a smaller
   // meld.
   if (ids.count != count)
   {
      return false;
   }
   // used marks spec slots already matched, so two identical specs, as in the double pinochle,
   // need two cards; eight slots exceed the largest meld here, which has five.
   bool used[8] = {};
   for (i32 i = 0; i < ids.count; ++i)
   {
      const Card* card = game->CardGet(ids[i]);
      if (!card)
      {
         return false;
      }
      bool matched = false;
      // Each card takes the first unused spec it fits; a card that fits none fails the check.
      for (i32 s = 0; s < count && !matched; ++s)
      {
         if (!used[s] && specs[s].rank == card->rank && specs[s].suit == card->suit)
         {
            used[s] = true;
            matched = true;
         }
      }
      if (!matched)
      {
         return false;
      }
   }
   // Two IDs of one card would match twice; the IDs must be distinct.
   for (i32 i = 0; i < ids.count; ++i)
   {
      for (i32 j = i + 1; j < ids.count; ++j)
      {
         if (ids[i] == ids[j])
         {
            return false;
         }
      }
   }
   return true;
}

// Four cards of the rank, one of each suit.
bool AroundCheck(Pinochle4Players* game, const Table<int>& ids, i32 rank)
{
   const CardSpec specs[4] = {
       {rank, SUIT_HEARTS}, {rank, SUIT_SPADES}, {rank, SUIT_DIAMONDS}, {rank, SUIT_CLUBS}};
   return CardsExactlyCheck(game, ids, specs, 4);
}
} // namespace

bool Pinochle4Players::FlushCheck(const Table<int>& ids)
{
   const i32 t = trumpSuit;
   // A flush is the ace, ten, king, queen and jack of trump; with no valid trump it never matches.
   const CardSpec specs[5] = {{RANK_ACE, t}, {RANK_TEN, t}, {RANK_KING, t}, {RANK_QUEEN, t}, {RANK_JACK, t}};
   return SuitValidCheck(t) && CardsExactlyCheck(this, ids, specs, 5);
}

bool Pinochle4Players::RoyalMarriageCheck(const Table<int>& ids)
{
   const CardSpec specs[2] = {{RANK_KING, trumpSuit}, {RANK_QUEEN, trumpSuit}};
   return SuitValidCheck(trumpSuit) && CardsExactlyCheck(this, ids, specs, 2);
}

bool Pinochle4Players::MarriageCheck(const Table<int>& ids)
{
   // A marriage is a king and queen of any suit but trump; a trump pair is left to
   // RoyalMarriageCheck.
   for (i32 s = SUIT_HEARTS; s <= SUIT_CLUBS; ++s)
   {
      const CardSpec specs[2] = {{RANK_KING, s}, {RANK_QUEEN, s}};
      if (s != trumpSuit && CardsExactlyCheck(this, ids, specs, 2))
      {
         return true;
      }
   }
   return false;
}

bool Pinochle4Players::PinochleCheck(const Table<int>& ids)
{
   const CardSpec specs[2] = {{RANK_JACK, SUIT_DIAMONDS}, {RANK_QUEEN, SUIT_SPADES}};
   return CardsExactlyCheck(this, ids, specs, 2);
}

bool Pinochle4Players::DoublePinochleCheck(const Table<int>& ids)
{
   // A double pinochle needs both jacks of diamonds and both queens of spades, as four distinct
   // cards.
   const CardSpec specs[4] = {{RANK_JACK, SUIT_DIAMONDS},
                              {RANK_QUEEN, SUIT_SPADES},
                              {RANK_JACK, SUIT_DIAMONDS},
                              {RANK_QUEEN, SUIT_SPADES}};
   return CardsExactlyCheck(this, ids, specs, 4);
}

bool Pinochle4Players::DixCheck(const Table<int>& ids)
{
   // A dix is a single nine of trump.
   const CardSpec specs[1] = {{RANK_NINE, trumpSuit}};
   return SuitValidCheck(trumpSuit) && CardsExactlyCheck(this, ids, specs, 1);
}

bool Pinochle4Players::HundredAcesCheck(const Table<int>& ids)
{
   return AroundCheck(this, ids, RANK_ACE);
}

bool Pinochle4Players::EightyKingsCheck(const Table<int>& ids)
{
   return AroundCheck(this, ids, RANK_KING);
}

bool Pinochle4Players::SixtyQueensCheck(const Table<int>& ids)
{
   return AroundCheck(this, ids, RANK_QUEEN);
}

bool Pinochle4Players::FortyJacksCheck(const Table<int>& ids)
{
   return AroundCheck(this, ids, RANK_JACK);
}

i32 Pinochle4Players::MeldKindGet(const Table<int>& ids)
{
   // The rows in table order; the exact counts let at most one match.
   const bool matches[PINOCHLE_MELD_KIND_COUNT] = {
       FlushCheck(ids),          RoyalMarriageCheck(ids), MarriageCheck(ids),    PinochleCheck(ids),
       DoublePinochleCheck(ids), DixCheck(ids),           HundredAcesCheck(ids), EightyKingsCheck(ids),
       SixtyQueensCheck(ids),    FortyJacksCheck(ids)};
   for (i32 kind = 0; kind < PINOCHLE_MELD_KIND_COUNT; ++kind)
   {
      if (matches[kind])
      {
         return kind;
      }
   }
   return PINOCHLE_MELD_NONE;
}

i32 Pinochle4Players::MeldValueGet(const Table<int>& ids)
{
   return PinochleMeldValueOfKindGet(MeldKindGet(ids));
}

i32 Pinochle4Players::MeldClassGet(const Table<int>& ids)
{
   return PinochleMeldClassOfKindGet(MeldKindGet(ids));
}

bool Pinochle4Players::MeldAllowedCheck(const Pinochle4PlayersPlayer* player, const Table<int>& ids)
{
   // Worthless selections are refused first; the class comes from MeldKindGet and is computed
   // again for each earlier meld.
   if (!player || MeldValueGet(ids) < 1)
   {
      return false;
   }
   const i32 meldClass = MeldClassGet(ids);
   for (i32 m = 0; m < player->melds.count; ++m)
   {
      const PinochleMeld* meld = player->melds[m];
      if (!meld || MeldClassGet(meld->cards) != meldClass)
      {
         continue;
      }
      // A card already in a meld of the same class refuses the new one. Reuse across classes is
      // allowed: the queen of spades of a pinochle may also count in sixty queens.
      for (i32 i = 0; i < ids.count; ++i)
      {
         if (meld->cards.Find(ids[i]) >= 0)
         {
            return false;
         }
      }
   }
   return true;
}

i32 Pinochle4Players::MeldsValueTotal(const Pinochle4PlayersPlayer* player)
{
   i32 total = 0;
   for (i32 m = 0; player && m < player->melds.count; ++m)
   {
      total += player->melds[m] ? MeldValueGet(player->melds[m]->cards) : 0;
   }
   return total;
}

bool Pinochle4Players::HandSelectionCheck()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   return hand && hand->CardsSelectedCount() > 0;
}

void Pinochle4Players::MeldAttempt()
{
   Pinochle4PlayersPlayer* player = PinochlePlayerActiveGet();
   CardPile* hand = PlayerHandGet(player);
   // The selection is rebuilt from the hand's selected cards in hand order, and it is emptied on
   // every way out.
   meldSelection.SizeSet(0);
   if (!player || !hand)
   {
      return;
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         meldSelection.Insert(hand->cards[i]->id, meldSelection.count);
      }
   }
   const bool human = player->local && player->human;
   if (!MeldAllowedCheck(player, meldSelection))
   {
      if (human)
      {
         // Only a local human is told of a refused meld; a computer player's refusal is silent.
         MessageBoxPopup::Show("PinochleMeldError", "MessageBoxOK");
      }
      meldSelection.SizeSet(0);
      return;
   }
   PinochleMeld* meld = MemoryNew<PinochleMeld>(HEAP_DEFAULT);
   // If the allocation fails, the attempt is dropped.
   if (!meld)
   {
      meldSelection.SizeSet(0);
      return;
   }
   meld->Init();
   for (i32 i = 0; i < meldSelection.count; ++i)
   {
      meld->cards.Insert(meldSelection[i], meld->cards.count);
      // The cards stay in the hand, deselected; the meld keeps only their IDs.
      CardSelectedSet(CardGet(meldSelection[i]), false);
   }
   player->melds.Insert(meld, player->melds.count);
   if (human)
   {
      // A human's meld table in the popup is refilled at once.
      MeldPopupFill(player);
   }
   meldSelection.SizeSet(0);
}

void Pinochle4Players::MeldPopupFill(const Pinochle4PlayersPlayer* player)
{
   Pinochle4PlayersMeldPopup& popup = Pinochle4PlayersMeldPopup::instance;
   // Nothing is filled while the meld popup is not open.
   if (PopupManager::IndexGet(&popup) < 0 || !player)
   {
      return;
   }
   popup.MeldTableFill(player->melds);
   popup.DoneButtonRefresh();
}

// ---- The auction ----

i32 Pinochle4Players::BidHighestGet()
{
   // The result is -1 when no player's bid is above -1.
   i32 highest = -1;
   for (i32 i = 0; i < players.count; ++i)
   {
      const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
      if (player && player->bid > highest)
      {
         highest = player->bid;
      }
   }
   return highest;
}

i32 Pinochle4Players::BidMinimumGet()
{
   const i32 highest = BidHighestGet();
   if (highest < 0)
   {
      // The opening bid is PINOCHLE_BID_FIRST; each later bid rises by PINOCHLE_BID_STEP, capped
      // at PINOCHLE_BID_MAXIMUM.
      return PINOCHLE_BID_FIRST;
   }
   return highest + PINOCHLE_BID_STEP > PINOCHLE_BID_MAXIMUM ? PINOCHLE_BID_MAXIMUM
                                                             : highest + PINOCHLE_BID_STEP;
}

Pinochle4PlayersPlayer* Pinochle4Players::BidWinnerGet()
{
   Pinochle4PlayersPlayer* standing = nullptr;
   i32 inCount = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
      if (!player)
      {
         continue;
      }
      // While any player has not yet bid or passed there is no winner; after that, the single
      // player who has not passed wins, and two or more still in, or all passed, give nullptr.
      if (player->bid == PINOCHLE_BID_NONE)
      {
         return nullptr;
      }
      if (player->bid != PINOCHLE_BID_PASSED)
      {
         standing = player;
         inCount++;
      }
   }
   return inCount == 1 ? standing : nullptr;
}

bool Pinochle4Players::BiddingOpenCheck()
{
   const Pinochle4PlayersPlayer* active = PinochlePlayerActiveGet();
   return state == PINOCHLE_STATE_BIDDING && active && active->bid != PINOCHLE_BID_PASSED;
}

void Pinochle4Players::BidCommand(i32 amount)
{
   Pinochle4PlayersPlayer* active = PinochlePlayerActiveGet();
   if (!BiddingOpenCheck() || !active)
   {
      return;
   }
   // Above the standing bid, in steps, up to the top: what the bid popup lets the human name.
   if (!CommandValueInRangeCheck("Pinochle4Players::BidCommand", "the bid", amount, BidMinimumGet(),
                                 PINOCHLE_BID_MAXIMUM) ||
       !CommandValueInRangeCheck("Pinochle4Players::BidCommand", "the bid's step",
                                 (amount - PINOCHLE_BID_FIRST) % PINOCHLE_BID_STEP, 0, 0))
   {
      return;
   }
   // The seat one back is the previous bidder, an opponent, as is the seat three back, while two
   // back is the partner. The assignments run in order, so the furthest seat back holding a bid
   // chooses the line; with none, the plain bid line is said.
   active->bid = amount;
   const i32 n = players.count;
   const i32 index = PlayerIndexGet(active);
   auto holdsBid = [&](i32 back)
   {
      const Pinochle4PlayersPlayer* other =
          dynamic_cast<Pinochle4PlayersPlayer*>(players[(index + n - back) % n]);
      return other && other != active && other->bid >= 0;
   };
   const char* line = "PINOCHLE_I_BID";
   line = n > 1 && holdsBid(1) ? "PINOCHLE_I_RAISE_OPPONENT" : line;
   line = n > 2 && holdsBid(2) ? "PINOCHLE_I_RAISE_PARTNER" : line;
   line = n > 3 && holdsBid(3) ? "PINOCHLE_I_RAISE_OPPONENT" : line;
   CharacterDialogRandomSay(active, line, static_cast<u32>(delayDialog), 1.0f);
   BidderNext();
}

void Pinochle4Players::PassCommand()
{
   Pinochle4PlayersPlayer* active = PinochlePlayerActiveGet();
   if (!BiddingOpenCheck() || !active)
   {
      return;
   }
   active->bid = PINOCHLE_BID_PASSED;
   CharacterDialogRandomSay(active, "GENERIC_I_PASS", static_cast<u32>(delayDialog), 1.0f);
   BidderNext();
}

void Pinochle4Players::BidderNext()
{
   // The texts are refreshed before the outcome is checked, so the latest bid or pass shows.
   TextsRefresh();
   bool allPassed = true;
   for (i32 i = 0; i < players.count; ++i)
   {
      const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
      allPassed = allPassed && player && player->bid == PINOCHLE_BID_PASSED;
   }
   if (allPassed)
   {
      // Thrown in: the next dealer deals a new hand.
      ActionSubgameNewPost(static_cast<u32>(delayGameOver));
      return;
   }
   if (BidWinnerGet())
   {
      SubgameEvent(PINOCHLE_STATE_TRUMP);
      return;
   }
   const Player* active = PlayerActiveGet();
   // The next seat in table order that is in the game and the hand and has not passed becomes
   // active, so passed players are skipped for the rest of the auction.
   for (i32 step = 1; active && step < players.count; ++step)
   {
      const Pinochle4PlayersPlayer* next =
          dynamic_cast<Pinochle4PlayersPlayer*>(players[(PlayerIndexGet(active) + step) % players.count]);
      if (next && next->minigameIn && next->subgameIn && next->bid != PINOCHLE_BID_PASSED)
      {
         playerActiveID = next->id;
         break;
      }
   }
   PlayerPanelFramesRefresh();
   ActionTurnBeginPost();
}

// ---- Commands ----

void Pinochle4Players::ContinueCommand()
{
   // While melding, the active player is marked done and the turn passes on while anyone is still
   // unfinished; the last to finish shows all melds.
   if (state == PINOCHLE_STATE_MELDING)
   {
      Pinochle4PlayersPlayer* active = PinochlePlayerActiveGet();
      if (!active)
      {
         return;
      }
      active->finishedMelding = true;
      for (i32 i = 0; i < players.count; ++i)
      {
         const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(players[i]);
         if (player && !player->finishedMelding)
         {
            ActionPlayerAdvancePost();
            return;
         }
      }
      SubgameEvent(PINOCHLE_STATE_MELDS_SHOWN);
   }
   else if (state == PINOCHLE_STATE_MELDS_SHOWN)
   {
      // A continue while melds are shown starts the tricks; in any other phase it does nothing.
      SubgameEvent(PINOCHLE_STATE_TRICKS);
   }
}

bool Pinochle4Players::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   case COMMAND_12:
      // COMMAND_12 sets trump only in the trump phase and only for a suit in
      // SUIT_HEARTS..SUIT_CLUBS; any other value is reported as handled and ignored.
      if (state == PINOCHLE_STATE_TRUMP &&
          CommandValueInRangeCheck("Pinochle4Players::CommandExecute", "the trump suit", command.intParam0,
                                   SUIT_HEARTS, SUIT_CLUBS))
      {
         trumpSuit = command.intParam0;
         TrumpIndicationSet(command.intParam0);
         TrumpIndicatorUpdate();
         SubgameEvent(PINOCHLE_STATE_MELDING);
      }
      return true;
   case COMMAND_CHOICE:
      // BidCommand, PassCommand, ContinueCommand and MeldAttempt each check the phase themselves.
      BidCommand(command.intParam0);
      return true;
   case COMMAND_PASS:
      PassCommand();
      return true;
   case COMMAND_CONTINUE:
      ContinueCommand();
      return true;
   case COMMAND_MELD:
      MeldAttempt();
      return true;
   default:
      return TrickTakingGame::CommandExecute(command);
   }
}

void Pinochle4Players::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   // A popup shows only while the game runs, the hand is not over and its first turn has begun;
   // the meld popup stays up for every seat while melds are shown, so hovering can fill it.
   const bool running = gameResult == MINIGAME_RESULT_RUNNING && !subgameOver && subgameFirstTurnBegan;
   const bool humanTurn = running && HumanTurnCheck();
   PinochleBidPopup::instance.game = this;
   Pinochle4PlayersTrumpPopup::instance.game = this;
   Pinochle4PlayersMeldPopup::instance.game = this;
   PhasePopupUpdate(&PinochleBidPopup::instance, humanTurn && BiddingOpenCheck());
   PhasePopupUpdate(&Pinochle4PlayersTrumpPopup::instance, humanTurn && state == PINOCHLE_STATE_TRUMP);
   PhasePopupUpdate(&Pinochle4PlayersMeldPopup::instance,
                    (humanTurn && state == PINOCHLE_STATE_MELDING) ||
                        (running && state == PINOCHLE_STATE_MELDS_SHOWN));
}

// ---- Cards ----

void Pinochle4Players::TrickWinnerDetermine(Player** playerOut, Card** cardOut)
{
   Player* bestPlayer = nullptr;
   Card* best = nullptr;
   const Player* leader = TrickLeaderGet(trickIndexCurrent);
   // Cards are compared in playing order from the trick's leader. A card takes over only by being
   // stronger in the best card's suit, or by being trump over a non-trump. Equal cards keep the
   // earlier one, so if two seats play an ace of hearts, the first wins.
   const i32 start = leader ? PlayerIndexGet(leader) : 0;
   for (i32 k = 0; start >= 0 && k < players.count; ++k)
   {
      TrickTakingGamePlayer* player = TrickPlayerGet((start + k) % players.count);
      Card* card = player ? TrickCardGet(player, trickIndexCurrent) : nullptr;
      if (!card)
      {
         continue;
      }
      const bool takesOver =
          !best || (card->suit == best->suit && CardStrengthGet(card) > CardStrengthGet(best)) ||
          (SuitValidCheck(trumpSuit) && card->suit == trumpSuit && best->suit != trumpSuit);
      if (takesOver)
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

bool Pinochle4Players::CardLegalCheck(const Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // Only a card in the active player's hand can be legal; on the lead, any such card is.
   if (!card || !hand || card->pile != hand)
   {
      return false;
   }
   const Card* lead = TrickLeadCardGet();
   if (!lead)
   {
      return true;
   }
   Card* winning = nullptr;
   TrickWinnerDetermine(nullptr, &winning);
   if (!winning)
   {
      return false;
   }
   const i32 led = lead->suit;
   const i32 trump = trumpSuit;
   const bool winningTrump = SuitValidCheck(trump) && winning->suit == trump;
   const i32 winningStrength = CardStrengthGet(winning);
   auto otherBeats = [&](i32 suit)
   {
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         const Card* other = hand->cards[i];
         if (other != card && other->suit == suit && CardStrengthGet(other) > winningStrength)
         {
            return true;
         }
      }
      return false;
   };
   // A player holding the led suit must follow. If the trick is already trumped in another suit,
   // any card of the led suit will do; otherwise the winner must be beaten when possible. Example:
   // against a king of hearts (4), with the nine and ace of hearts, the nine is refused because
   // the ace (6) beats the king.
   if (hand->CardsOfSuitCount(led) > 0)
   {
      if (card->suit != led)
      {
         return false;
      }
      if (led != trump && winningTrump)
      {
         return true;
      }
      if (CardStrengthGet(card) > winningStrength)
      {
         return true;
      }
      return !otherBeats(led);
   }
   // A player void in the led suit may play anything without a valid trump or without trump in
   // hand; otherwise a trump is required, and above a winning trump when one is held.
   if (!SuitValidCheck(trump) || hand->CardsOfSuitCount(trump) == 0)
   {
      return true;
   }
   if (card->suit != trump)
   {
      return false;
   }
   if (!winningTrump || CardStrengthGet(card) > winningStrength)
   {
      return true;
   }
   return !otherBeats(trump);
}

bool Pinochle4Players::CardChooseOnClickCheck(Card* card)
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // A click chooses a card only while melding, where choosing toggles its selection.
   return state == PINOCHLE_STATE_MELDING && card && hand && card->pile == hand;
}

bool Pinochle4Players::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   return state == PINOCHLE_STATE_TRICKS && card && hand && card->pile == hand &&
          TrickPlayAllowedCheck(active);
}

bool Pinochle4Players::CardDropCheck(CardPile* pile, Card* card)
{
   // A drop must land on the active player's own trick pile and pass both the pick-up check and
   // the legality check.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && CardLegalCheck(card);
}

void Pinochle4Players::CardChoose(Card* card)
{
   const Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   if (!card || !hand || card->pile != hand)
   {
      return;
   }
   if (state == PINOCHLE_STATE_MELDING)
   {
      CardSelectedSet(card, !card->selected);
      if (PopupManager::IndexGet(&Pinochle4PlayersMeldPopup::instance) >= 0)
      {
         Pinochle4PlayersMeldPopup::instance.DoneButtonRefresh();
      }
      return;
   }
   if (state != PINOCHLE_STATE_TRICKS)
   {
      return;
   }
   CardPile* trick = CardPileGet(CARD_PILE_TYPE_TRICK, -1, active->id);
   if (trick && CardDropCheck(trick, card))
   {
      CardAddAndNotify(trick, card);
   }
   else
   {
      // An illegal choice goes back through the refusal notification.
      CardDropRefusedNotify(trick, hand, card);
   }
}

void Pinochle4Players::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   if (!pile || !card || !active || pile->type != CARD_PILE_TYPE_TRICK || state != PINOCHLE_STATE_TRICKS)
   {
      return;
   }
   CardFaceUpSet(card, true, true);
   // The card is recorded in the active player's history for the current trick; Refresh and the
   // scoring read it from there.
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
}

void Pinochle4Players::CardMouseEnter(Card* card)
{
   // While melds are shown, hovering over a card in any player's pile shows that player's melds.
   if (state != PINOCHLE_STATE_MELDS_SHOWN || !card || !card->pile || card->pile->ownerID < 0)
   {
      return;
   }
   MeldPopupFill(PinochlePlayerGet(card->pile->ownerID));
}

void Pinochle4Players::Refresh()
{
   const TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // Nothing happens until the active player has played to a trick that has not yet been awarded.
   if (state != PINOCHLE_STATE_TRICKS || !active || trickIndexCurrent < 0 ||
       active->HistoryCardGet(trickIndexCurrent) < 0 || TrickWinnerGet(trickIndexCurrent))
   {
      return;
   }
   if (!TrickCompleteCheck())
   {
      // An incomplete trick passes the turn on.
      ActionPlayerAdvancePost();
      return;
   }
   Player* winner = nullptr;
   TrickWinnerDetermine(&winner, nullptr);
   if (!winner)
   {
      return;
   }
   // The trick is taken first; while any hand still holds cards the winner leads next, and
   // otherwise the hand is scored.
   TrickTake(winner);
   TextsRefresh();
   bool cardsLeft = false;
   for (i32 i = 0; i < players.count && !cardsLeft; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      cardsLeft = hand && hand->cards.count > 0;
   }
   if (cardsLeft)
   {
      PlayerActiveSet(winner->id);
      ActionTurnBeginPost();
   }
   else
   {
      HandEnd();
   }
}

// ---- Scoring ----

i32 Pinochle4Players::TeamCountersGet(const Team* team, bool* tookTrickOut)
{
   i32 counters = 0;
   bool took = false;
   // For each trick a team member took, the counters among all players' cards in it are added.
   // Example: an ace, ten, king and nine give 30, and the last trick adds 10.
   for (i32 p = 0; team && p < team->playerIDs.count; ++p)
   {
      const TrickTakingGamePlayer* player =
          dynamic_cast<TrickTakingGamePlayer*>(PlayerGet(team->playerIDs[p]));
      for (i32 t = 0; player && t < PINOCHLE_HAND_SIZE; ++t)
      {
         if (!player->HistoryWinnerCheck(t))
         {
            continue;
         }
         // took records that the team won at least one trick, which decides whether its melds
         // count.
         took = true;
         for (i32 i = 0; i < players.count; ++i)
         {
            const TrickTakingGamePlayer* other = dynamic_cast<TrickTakingGamePlayer*>(players[i]);
            counters += other && CounterCheck(CardGet(other->HistoryCardGet(t))) ? COUNTER_POINTS : 0;
         }
         counters += t == PINOCHLE_HAND_SIZE - 1 ? LAST_TRICK_POINTS : 0;
      }
   }
   if (tookTrickOut)
   {
      *tookTrickOut = took;
   }
   return counters;
}

void Pinochle4Players::TeamHandScore(Team* team)
{
   if (!team || team->playerIDs.count < 2)
   {
      return;
   }
   const Pinochle4PlayersPlayer* first = PinochlePlayerGet(team->playerIDs[0]);
   const Pinochle4PlayersPlayer* second = PinochlePlayerGet(team->playerIDs[1]);
   if (!first || !second)
   {
      return;
   }
   bool took = false;
   i32 score = TeamCountersGet(team, &took);
   // Melds count only for a team that took a trick.
   if (took)
   {
      score += MeldsValueTotal(first) + MeldsValueTotal(second);
   }
   const Pinochle4PlayersPlayer* winner = BidWinnerGet();
   const i32 highest = BidHighestGet();
   // A bidding team whose counters and melds stay below the highest bid loses that bid instead.
   // Example: a bid of 300 against 120 in counters plus 150 in melds, 270 in all, scores -300.
   if (winner && (winner == first || winner == second) && score < highest)
   {
      score = -highest;
   }
   team->MinigameScoreAdd(score);
}

void Pinochle4Players::HandEnd()
{
   Team* first = TeamGet(0);
   Team* second = TeamGet(1);
   if (!first || !second)
   {
      return;
   }
   TeamHandScore(first);
   TeamHandScore(second);
   TextsRefresh();
   if (first->minigameScore < PINOCHLE_GAME_TARGET && second->minigameScore < PINOCHLE_GAME_TARGET)
   {
      ActionSubgameOverPost();
      return;
   }
   // The game ends once either team reaches PINOCHLE_GAME_TARGET. The higher total wins, and equal
   // totals leave neither team a winner.
   first->minigameWinner = first->minigameScore > second->minigameScore;
   second->minigameWinner = second->minigameScore > first->minigameScore;
   TeamWinnersApply();
   WinnerIconsRefresh();
   // A local human win is checked first; otherwise equal flags mean a draw.
   if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else if (first->minigameWinner == second->minigameWinner)
   {
      ActionGameDrawPost();
   }
   else
   {
      ActionGameLosePost();
   }
}

void Pinochle4Players::ResultsShow()
{
   Pinochle4PlayersResultsPopup& popup = Pinochle4PlayersResultsPopup::instance;
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      // A popup already open is left as it is.
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &Pinochle4PlayersResultsPopup::OnContinue;
   popup.onOKUserData = this;
}

void Pinochle4Players::ResultsHide()
{
   if (PopupManager::IndexGet(&Pinochle4PlayersResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&Pinochle4PlayersResultsPopup::instance);
   }
}

bool Pinochle4Players::LoadCheck(JSONValue* document)
{
   if (!TrickTakingGame::LoadCheck(document))
   {
      return false;
   }
   const JSONValue* minigame = document ? document->ItemGet("Frontend")->ItemGet("Minigame") : nullptr;
   if (!minigame)
   {
      return true;
   }
   const JSONValue* savedState = minigame->ItemGet("state");
   if (savedState->TypeGet() == JSONValue::TYPE_NUMBER)
   {
      const double value = savedState->DoubleValueGet();
      // A saved state must be one of the phases from bidding to tricks.
      if (value < PINOCHLE_STATE_BIDDING || value > PINOCHLE_STATE_TRICKS)
      {
         WarningPrintf("Pinochle4Players::LoadCheck -- state %g outside 0-4\n", value);
         return false;
      }
   }
   const JSONValue* savedPlayers = minigame->ItemGet("players");
   // Saved meld card IDs must name one of the game's 48 cards, 0..47.
   const i32 cardCount = 48;
   for (i32 i = 0; savedPlayers->TypeGet() == JSONValue::TYPE_ARRAY && i < savedPlayers->CountGet(); ++i)
   {
      const JSONValue* player = savedPlayers->ElementGet(i);
      const JSONValue* bid = player->ItemGet("bid");
      if (bid->TypeGet() == JSONValue::TYPE_NUMBER)
      {
         const double value = bid->DoubleValueGet();
         // A saved bid is either of the two markers, or an amount within
         // PINOCHLE_BID_FIRST..PINOCHLE_BID_MAXIMUM.
         if (value != PINOCHLE_BID_NONE && value != PINOCHLE_BID_PASSED &&
             (value < PINOCHLE_BID_FIRST || value > PINOCHLE_BID_MAXIMUM))
         {
            WarningPrintf("Pinochle4Players::LoadCheck -- bid %g is no amount\n", value);
            return false;
         }
      }
      const JSONValue* melds = player->ItemGet("melds");
      for (i32 m = 0; melds->TypeGet() == JSONValue::TYPE_ARRAY && m < melds->CountGet(); ++m)
      {
         const JSONValue* ids = melds->ElementGet(m)->ItemGet("cards");
         for (i32 c = 0; ids->TypeGet() == JSONValue::TYPE_ARRAY && c < ids->CountGet(); ++c)
         {
            const JSONValue* id = ids->ElementGet(c);
            // A non-numeric ID is read as -1 and so fails.
            const double value = id->TypeGet() == JSONValue::TYPE_NUMBER ? id->DoubleValueGet() : -1;
            if (value < 0 || value >= cardCount)
            {
               WarningPrintf("Pinochle4Players::LoadCheck -- a meld names no card of the game\n");
               return false;
            }
         }
      }
   }
   return true;
}

// ---- The computer player ----

void Pinochle4Players::AITurnTake()
{
   Pinochle4PlayersPlayer* player = PinochlePlayerActiveGet();
   if (!player)
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayAIAction);
   switch (state)
   {
   case PINOCHLE_STATE_BIDDING:
      if (!BiddingOpenCheck())
      {
         return;
      }
      // The computer raises to the current minimum while the auction is below the maximum and that
      // minimum is within its limit; otherwise it passes.
      if (BidHighestGet() < PINOCHLE_BID_MAXIMUM && BidMinimumGet() <= AIBidLimitGet(player))
      {
         Command13Post(BidMinimumGet(), delay);
      }
      else
      {
         CommandPassPost(delay);
      }
      return;
   case PINOCHLE_STATE_TRUMP:
      // An active player without a standing bid just passes the turn; the bid winner names its
      // chosen suit.
      if (player->bid < 0)
      {
         ActionPlayerAdvancePost();
      }
      else
      {
         Command12Post(AITrumpSuitChoose(player), delay);
      }
      return;
   case PINOCHLE_STATE_MELDING:
      // All melds are queued before the continue, so they are made before the player is marked
      // done.
      AIMeldsPost(player);
      CommandContinuePost(delay);
      return;
   case PINOCHLE_STATE_TRICKS:
   {
      Card* card = AICardChoose();
      if (card)
      {
         CardChooseCommandQueue(card, delay);
      }
      return;
   }
   default:
      return;
   }
}

i32 Pinochle4Players::AITrumpSuitChoose(const Pinochle4PlayersPlayer* player)
{
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return SUIT_NONE;
   }
   // The suits are tried in this order, and a later suit needs a strictly higher score, so ties go
   // to the earlier suit.
   static const i32 order[4] = {SUIT_HEARTS, SUIT_DIAMONDS, SUIT_SPADES, SUIT_CLUBS};
   i32 best = SUIT_NONE;
   i32 bestScore = -1;
   for (i32 suit : order)
   {
      i32 aces = 0;
      i32 tens = 0;
      i32 kings = 0;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         const Card* card = hand->cards[i];
         if (card->suit == suit)
         {
            aces += card->rank == RANK_ACE ? 1 : 0;
            tens += card->rank == RANK_TEN ? 1 : 0;
            kings += card->rank == RANK_KING ? 1 : 0;
         }
      }
      // Aces weigh 5, tens 2 and kings 1, times 10; two aces and a ten give 10 * (10 + 2) = 120.
      // Every suit scores at least 0, above the starting -1, so a hand always yields a suit.
      const i32 score = 10 * (5 * aces + 2 * tens + kings);
      if (score > bestScore)
      {
         best = suit;
         bestScore = score;
      }
   }
   return best;
}

i32 Pinochle4Players::AIBidLimitGet(const Pinochle4PlayersPlayer* player)
{
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return 0;
   }
   const i32 suit = AITrumpSuitChoose(player);
   // Example: six cards of the chosen suit, three aces, two tens and two kings give 5 * (6 + 5 * 4
   // + 4 + 2) = 160.
   return 5 * (hand->CardsOfSuitCount(suit) + 5 * (hand->CardsOfRankCount(RANK_ACE) + 1) +
               2 * hand->CardsOfRankCount(RANK_TEN) + hand->CardsOfRankCount(RANK_KING));
}

Table<Table<int>> Pinochle4Players::AIMeldsFind(const Pinochle4PlayersPlayer* player)
{
   Table<Table<int>> found(allocatorTemp);
   const CardPile* hand = PlayerHandGet(player);
   if (!hand)
   {
      return found;
   }
   const i32 t = trumpSuit;
   // The first card of the rank and suit in the copy, taken out of it.
   auto take = [](Table<Card*>& copy, i32 rank, i32 suit) -> Card*
   {
      for (i32 i = 0; i < copy.count; ++i)
      {
         if (copy[i]->rank == rank && copy[i]->suit == suit)
         {
            Card* card = copy[i];
            copy.RemoveAt(i);
            return card;
         }
      }
      return nullptr;
   };
   auto holds = [](const Table<Card*>& copy, const CardSpec* specs, i32 count)
   {
      // The probe is a copy, so testing removes nothing from copy; each spec needs its own card,
      // so two identical specs need two cards.
      Table<Card*> probe(copy);
      for (i32 s = 0; s < count; ++s)
      {
         bool found = false;
         for (i32 i = 0; i < probe.count && !found; ++i)
         {
            if (probe[i]->rank == specs[s].rank && probe[i]->suit == specs[s].suit)
            {
               probe.RemoveAt(i);
               found = true;
            }
         }
         if (!found)
         {
            return false;
         }
      }
      return true;
   };
   auto meldTake = [&](Table<Card*>& copy, const CardSpec* specs, i32 count)
   {
      Table<int> ids(allocatorTemp);
      for (i32 s = 0; s < count; ++s)
      {
         Card* card = take(copy, specs[s].rank, specs[s].suit);
         // Each meldTake follows a successful holds on the same copy, so every take finds its
         // card.
         ids.Insert(card ? card->id : -1, ids.count);
      }
      found.Insert(ids, found.count);
   };
   Table<Card*> copy(allocatorTemp);
   hand->CardsGet(copy);
   // Class 1 shares one copy: each flush, royal marriage and marriage removes its cards, so no two
   // class 1 melds share a card, as MeldAllowedCheck requires. Flushes come first, so their king
   // and queen are not also taken as a royal marriage.
   if (SuitValidCheck(t))
   {
      const CardSpec flush[5] = {
          {RANK_ACE, t}, {RANK_TEN, t}, {RANK_KING, t}, {RANK_QUEEN, t}, {RANK_JACK, t}};
      while (holds(copy, flush, 5))
      {
         meldTake(copy, flush, 5);
      }
      const CardSpec royal[2] = {{RANK_KING, t}, {RANK_QUEEN, t}};
      while (holds(copy, royal, 2))
      {
         meldTake(copy, royal, 2);
      }
   }
   for (i32 s = SUIT_HEARTS; s <= SUIT_CLUBS; ++s)
   {
      const CardSpec marriage[2] = {{RANK_KING, s}, {RANK_QUEEN, s}};
      while (s != t && holds(copy, marriage, 2))
      {
         meldTake(copy, marriage, 2);
      }
   }
   // Class 2 on the whole hand.
   hand->CardsGet(copy);
   const CardSpec doublePinochle[4] = {{RANK_JACK, SUIT_DIAMONDS},
                                       {RANK_QUEEN, SUIT_SPADES},
                                       {RANK_JACK, SUIT_DIAMONDS},
                                       {RANK_QUEEN, SUIT_SPADES}};
   // A double pinochle is preferred; failing that, the first two specs form a single pinochle.
   if (holds(copy, doublePinochle, 4))
   {
      meldTake(copy, doublePinochle, 4);
   }
   else if (holds(copy, doublePinochle, 2))
   {
      meldTake(copy, doublePinochle, 2);
   }
   hand->CardsGet(copy);
   // Each nine of trump becomes its own dix.
   for (i32 i = 0; SuitValidCheck(t) && i < copy.count; ++i)
   {
      if (copy[i]->rank == RANK_NINE && copy[i]->suit == t)
      {
         Table<int> ids(allocatorTemp);
         ids.Insert(copy[i]->id, 0);
         found.Insert(ids, found.count);
      }
   }
   // Class 3 on a fresh copy.
   hand->CardsGet(copy);
   static const i32 ranks[4] = {RANK_JACK, RANK_QUEEN, RANK_KING, RANK_ACE};
   for (i32 rank : ranks)
   {
      const CardSpec around[4] = {
          {rank, SUIT_HEARTS}, {rank, SUIT_SPADES}, {rank, SUIT_DIAMONDS}, {rank, SUIT_CLUBS}};
      // Jacks, queens, kings and aces around are taken as often as the copy holds all four suits
      // of the rank.
      while (holds(copy, around, 4))
      {
         meldTake(copy, around, 4);
      }
   }
   return found;
}

void Pinochle4Players::AIMeldsPost(const Pinochle4PlayersPlayer* player)
{
   const u32 delay = static_cast<u32>(delayAIAction);
   const Table<Table<int>> melds = AIMeldsFind(player);
   for (i32 m = 0; m < melds.count; ++m)
   {
      for (i32 c = 0; c < melds[m].count; ++c)
      {
         // Each meld is posted as card choices, which toggle selection while melding, followed by
         // a meld command that turns the selection into a meld.
         CardChooseCommandQueue(CardGet(melds[m][c]), delay);
      }
      Command meld;
      meld.type = COMMAND_MELD;
      CommandPost(meld, delay);
   }
}

Card* Pinochle4Players::AICardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const i32 t = SuitValidCheck(trumpSuit) ? trumpSuit : SUIT_NONE;
   const Card* lead = TrickLeadCardGet();
   // On the lead it plays its highest trump, or else its highest card.
   if (!lead)
   {
      Card* card = t >= 0 ? PileExtremeGet(hand, t, true, 0) : nullptr;
      return card ? card : PileExtremeGet(hand, -1, true, 0);
   }
   Card* winning = nullptr;
   TrickWinnerDetermine(nullptr, &winning);
   if (!winning)
   {
      return nullptr;
   }
   const i32 led = lead->suit;
   const bool winningTrump = t >= 0 && winning->suit == t;
   // Following suit: if the trick is already trumped in another suit it plays its lowest card of
   // the led suit; otherwise it plays the lowest card that beats the winner, or else its lowest of
   // the led suit. Each of these passes CardLegalCheck.
   if (hand->CardsOfSuitCount(led) > 0)
   {
      if (winningTrump && led != t)
      {
         return PileExtremeGet(hand, led, false, 0);
      }
      Card* card = PileExtremeGet(hand, led, false, CardStrengthGet(winning));
      return card ? card : PileExtremeGet(hand, led, false, 0);
   }
   Card* card = nullptr;
   // Void: it plays the lowest trump above a winning trump, else its lowest trump, else its lowest
   // card; when the winner is not trump, any trump beats it.
   if (t >= 0 && winningTrump)
   {
      card = PileExtremeGet(hand, t, false, CardStrengthGet(winning));
   }
   if (!card && t >= 0)
   {
      card = PileExtremeGet(hand, t, false, 0);
   }
   return card ? card : PileExtremeGet(hand, -1, false, 0);
}
} // namespace Corvale
