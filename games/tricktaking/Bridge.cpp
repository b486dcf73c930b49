// Bridge's rules: the deal, the auction and its grid, the contract with the declarer and the dummy,
// who plays for whom, the legal play and the end of each trick; the scoring of each hand on the
// sheet, the rubber and the four-deal game; and the rule-based computer player.
#include "games/tricktaking/Bridge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardQueries.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "cardgame/RecordSupport.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/tricktaking/BridgeBidPopup.h"
#include "games/tricktaking/BridgeResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"

namespace Corvale
{
Bridge Bridge::instance;

namespace
{
// The level words the caller says, one to seven.
const char* const levelGroups[BRIDGE_LEVEL_MAXIMUM] = {
    "CARD_SHARED_ONE",  "CARD_SHARED_TWO", "CARD_SHARED_THREE", "CARD_SHARED_FOUR",
    "CARD_SHARED_FIVE", "CARD_SHARED_SIX", "CARD_SHARED_SEVEN"};

// Picks the dialog group the caller speaks for a strain; anything but the four suits, SUIT_NONE
// included, speaks the no-trump group.
const char* StrainGroupGet(i32 strain)
{
   switch (strain)
   {
   case SUIT_HEARTS:
      return "CARD_SHARED_HEARTS";
   case SUIT_SPADES:
      return "CARD_SHARED_SPADES";
   case SUIT_DIAMONDS:
      return "CARD_SHARED_DIAMONDS";
   case SUIT_CLUBS:
      return "CARD_SHARED_CLUBS";
   default:
      return "BRIDGE_NOTRUMP";
   }
}

// The text key of a strain's symbol, or of the short word for no trump.
const char* StrainTextKeyGet(i32 strain)
{
   switch (strain)
   {
   case SUIT_HEARTS:
      return "CardSuitHeartsSymbol";
   case SUIT_SPADES:
      return "CardSuitSpadesSymbol";
   case SUIT_DIAMONDS:
      return "CardSuitDiamondsSymbol";
   case SUIT_CLUBS:
      return "CardSuitClubsSymbol";
   default:
      return "BridgeNoTrumpShort";
   }
}

bool SettingIsCheck(const char* value, const char* wanted)
{
   // A setting that is unset never matches.
   return value && std::strcmp(value, wanted) == 0;
}

LabelWidget* GridCellGet(ContainerWidget* grid, const char* format, i32 number)
{
   // Builds the child's name from format and number, e.g. "Bid%d" and 3 give "Bid3"; a missing
   // grid, or a child that is not a label, gives null.
   char name[16];
   std::snprintf(name, sizeof(name), format, number);
   return grid ? dynamic_cast<LabelWidget*>(grid->ChildGetByName(name)) : nullptr;
}

// A JSON number item within [low, high]; a missing item passes.
bool SavedRangeCheck(const JSONValue* object, const char* key, double low, double high)
{
   // A key holding anything but a number passes too; only a number outside the range fails, with a
   // warning that names the key.
   const JSONValue* item = object->ItemGet(key);
   if (item->TypeGet() != JSONValue::TYPE_NUMBER)
   {
      return true;
   }
   const double value = item->DoubleValueGet();
   if (value < low || value > high)
   {
      WarningPrintf("Bridge::LoadCheck -- %s %g outside %g..%g\n", key, value, low, high);
      return false;
   }
   return true;
}
} // namespace

// ---- The call record ----

bool BridgeBidTextWrite(char* out, u32 size, i32 level, i32 strain)
{
   // Writes the level and then the strain's text, e.g. 3 followed by the hearts symbol; with no
   // text for the strain, only the number is written and false is returned.
   if (!out || size == 0)
   {
      return false;
   }
   const char* strainText = textManager.TextGet(StrainTextKeyGet(strain));
   std::snprintf(out, size, "%d%s", level, strainText ? strainText : "");
   return strainText != nullptr;
}

void BridgeContractLineWrite(char* out, u32 size, i32 level, i32 strain, bool doubled, bool redoubled)
{
   if (!out || size == 0)
   {
      return;
   }
   char bid[32];
   BridgeBidTextWrite(bid, sizeof(bid), level, strain);
   // A redouble's word takes precedence over a double's; an undoubled contract gets neither the
   // space nor a word.
   const char* word = redoubled ? textManager.TextGet("BridgeRedoubleShort")
                      : doubled ? textManager.TextGet("BridgeDoubleShort")
                                : nullptr;
   std::snprintf(out, size, "%s%s%s", bid, word ? " " : "", word ? word : "");
}

i32 BridgeStrainRankGet(i32 strain)
{
   // Orders the strains for outbidding, from clubs at 0 up to no trump at 4; a pass or any other
   // value gives -1.
   switch (strain)
   {
   case SUIT_CLUBS:
      return 0;
   case SUIT_DIAMONDS:
      return 1;
   case SUIT_HEARTS:
      return 2;
   case SUIT_SPADES:
      return 3;
   case SUIT_NONE:
      return 4;
   default:
      return -1;
   }
}

bool PlayerBid::GreaterCheck(const PlayerBid& other) const
{
   // A pass or an empty call (level below 1) never outbids. Otherwise the higher level wins, and
   // at the same level the higher strain: 2 hearts (rank 2) beats 2 diamonds (rank 1). Any real
   // bid beats a call whose level is below 1.
   if (bid < 1)
   {
      return false;
   }
   if (bid != other.bid)
   {
      return bid > other.bid;
   }
   return BridgeStrainRankGet(suit) > BridgeStrainRankGet(other.suit);
}

void PlayerBid::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<PlayerBid>>("Corvale::PlayerBid");
   if (!record)
   {
      return;
   }
   record->FieldAdd(&PlayerBid::bid, "bid");
   record->FieldAdd(&PlayerBid::suit, "suit");
   ReflectionManager::TypeRegister(record);
}

// ---- The player and the team ----

void BridgePlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   // The call is reset along with the base player's state.
   bid = PlayerBid();
}

void BridgePlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<BridgePlayer>>("Corvale::BridgePlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &BridgePlayer::Clear;
   record->FieldAdd(&BridgePlayer::bid, "bid");
   ReflectionManager::TypeRegister(record);
}

void BridgeTeam::Clear()
{
   Team::Clear();
   // Every sheet field and the vulnerability go back to zero.
   scoreGame1 = scoreGame2 = scoreGame3 = scoreGame4 = 0;
   scorePrevOverLine = 0;
   scoreOverTricks = scoreUndertricks = scoreHonors = scoreSlamBonus = scoreMadeDouble = scoreRubberBonus = 0;
   vulnerable = false;
}

void BridgeTeam::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<BridgeTeam>>("Corvale::BridgeTeam");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Team).name());
   record->initMethod = &BridgeTeam::Clear;
   // The sheet is saved: a loaded rubber keeps its columns, its vulnerability and this hand's honours.
   record->FieldAdd(&BridgeTeam::scoreGame1, "scoreGame1");
   record->FieldAdd(&BridgeTeam::scoreGame2, "scoreGame2");
   record->FieldAdd(&BridgeTeam::scoreGame3, "scoreGame3");
   record->FieldAdd(&BridgeTeam::scoreGame4, "scoreGame4");
   record->FieldAdd(&BridgeTeam::scorePrevOverLine, "scorePrevOverLine");
   record->FieldAdd(&BridgeTeam::scoreOverTricks, "scoreOverTricks");
   record->FieldAdd(&BridgeTeam::scoreUndertricks, "scoreUndertricks");
   record->FieldAdd(&BridgeTeam::scoreHonors, "scoreHonors");
   record->FieldAdd(&BridgeTeam::scoreSlamBonus, "scoreSlamBonus");
   record->FieldAdd(&BridgeTeam::scoreMadeDouble, "scoreMadeDouble");
   record->FieldAdd(&BridgeTeam::scoreRubberBonus, "scoreRubberBonus");
   record->FieldAdd(&BridgeTeam::vulnerable, "vulnerable");
   ReflectionManager::TypeRegister(record);
}

i32 BridgeTeam::RunningTotalGet() const
{
   // Sums in 64 bits and clamps to the i32 range, so a huge sheet caps instead of wrapping.
   const i64 sum = static_cast<i64>(scoreGame1) + scoreGame2 + scoreGame3 + scoreGame4 + scorePrevOverLine +
                   scoreOverTricks + scoreUndertricks + scoreHonors + scoreSlamBonus + scoreMadeDouble +
                   scoreRubberBonus;
   return static_cast<i32>(std::max<i64>(std::min<i64>(sum, INT32_MAX), INT32_MIN));
}

void BridgeTeam::HandFieldsCarry()
{
   // Folds this hand's above-the-line fields into scorePrevOverLine and zeroes them for the next
   // hand; the game columns are untouched, so the running total stays the same.
   const i64 sum = static_cast<i64>(scorePrevOverLine) + scoreOverTricks + scoreUndertricks + scoreHonors +
                   scoreSlamBonus + scoreMadeDouble + scoreRubberBonus;
   scorePrevOverLine = static_cast<i32>(std::max<i64>(std::min<i64>(sum, INT32_MAX), INT32_MIN));
   scoreOverTricks = scoreUndertricks = scoreHonors = scoreSlamBonus = scoreMadeDouble = scoreRubberBonus = 0;
}

i32 BridgeTeam::ColumnGet(i32 column) const
{
   // Columns 1 to 4; any other number reads as 0.
   switch (column)
   {
   case 1:
      return scoreGame1;
   case 2:
      return scoreGame2;
   case 3:
      return scoreGame3;
   case 4:
      return scoreGame4;
   default:
      return 0;
   }
}

i32 BridgeTeam::GamesCount() const
{
   i32 games = 0;
   // Only columns 1-3 can count as games; column 4 is written only from the fourth deal on, which
   // a rubber never reaches.
   for (i32 column = 1; column <= 3; ++column)
   {
      games += ColumnGet(column) >= BRIDGE_GAME_POINTS ? 1 : 0;
   }
   return games;
}

// ---- Identity, set-up and texts ----

void Bridge::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Bridge>>("Corvale::Bridge");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   // The auction and contract state is saved, so a loaded game resumes mid-auction or mid-play.
   record->FieldAdd(&Bridge::bidCalled, "bidCalled");
   record->FieldAdd(&Bridge::currentBid, "currentBid");
   record->FieldAdd(&Bridge::currentSuit, "currentSuit");
   record->FieldAdd(&Bridge::doubleBid, "doubleBid");
   record->FieldAdd(&Bridge::redoubleBid, "redoubleBid");
   record->FieldAdd(&Bridge::northSouthContract, "northSouthContract");
   record->FieldAdd(&Bridge::auctionHistory, "auctionHistory");
   record->FieldAdd(&Bridge::gameCount, "gameCount");
   record->FieldAdd(&Bridge::lastBidderID, "lastBidderID");
   record->FieldAdd(&Bridge::doubledBidderID, "doubledBidderID");
   record->FieldAdd(&Bridge::passesInRow, "passesInRow");
   ReflectionManager::TypeRegister(record);
}

Player* Bridge::PlayerCreate()
{
   return MemoryNew<BridgePlayer>(HEAP_DEFAULT);
}

Team* Bridge::TeamCreate()
{
   return MemoryNew<BridgeTeam>(HEAP_DEFAULT);
}

void Bridge::Init()
{
   // The call history gets its allocator, and room for a full grid, before the base init runs.
   auctionHistory = Table<PlayerBid>(allocatorDefault);
   auctionHistory.Reserve(BRIDGE_GRID_CELLS);
   TrickTakingGame::Init();
   GameNew();
}

void Bridge::GUIInit(LayerWidget* pushedLayer)
{
   // The base makes the previous-trick review button.
   TrickTakingGame::GUIInit(pushedLayer);
   // Null when there is no layer or no Auction container; the grid code then does nothing.
   auctionGrid =
       pushedLayer ? dynamic_cast<ContainerWidget*>(pushedLayer->DescendantGetByPath("Auction")) : nullptr;
   TextsRefresh();
}

void Bridge::Deinit()
{
   // Every popup the game may have open is closed before the history loses its allocator.
   if (PopupManager::IndexGet(&BridgeBidPopup::instance) >= 0)
   {
      PopupManager::Close(&BridgeBidPopup::instance);
   }
   PhasePopupsClose();
   ResultsHide();
   auctionHistory = Table<PlayerBid>(static_cast<Allocator*>(nullptr));
   lastBidderID = doubledBidderID = -1;
   auctionGrid = nullptr;
   TrickTakingGame::Deinit();
}

bool Bridge::CanBeDummyCheck()
{
   // Both dummy checks read the same DummySettings value, so at most one of them holds.
   return SettingIsCheck(SettingStringGet("DummySettings"), "CanBeDummy");
}

bool Bridge::DoubleDummyCheck()
{
   return SettingIsCheck(SettingStringGet("DummySettings"), "DoubleDummy");
}

bool Bridge::FourDealCheck()
{
   return SettingIsCheck(SettingStringGet("Variation"), "FourDealBridge");
}

void Bridge::TextsRefresh()
{
   TrickTakingGame::TextsRefresh();
   const char* tricksLabel = textManager.TextGet("TricksTakenLabelShort");
   // The declarer is only known once a contract exists.
   const BridgePlayer* declarer = bidCalled >= 0 ? LastBidderGet() : nullptr;
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      PlayerPanelWidget* widget = playerPanels[i]->widget;
      const BridgePlayer* player = BridgePlayerGet(playerPanels[i]->playerID);
      if (!widget || !player)
      {
         continue;
      }
      char line[128] = "";
      if (bidCalled >= 0)
      {
         i32 taken = 0;
         for (i32 t = 0; t < player->trickHistory.count; ++t)
         {
            taken += player->HistoryWinnerCheck(t) ? 1 : 0;
         }
         std::snprintf(line, sizeof(line), "%s: %d", tricksLabel ? tricksLabel : "", taken);
      }
      if (widget->textLines.count > 1 && widget->textLines[1])
      {
         widget->textLines[1]->TextSet(line);
      }
      line[0] = '\0';
      if (player == declarer)
      {
         BridgeContractLineWrite(line, sizeof(line), bidCalled, trumpSuit, doubleBid, redoubleBid);
      }
      if (widget->textLines.count > 2 && widget->textLines[2])
      {
         widget->textLines[2]->TextSet(line);
      }
   }
   TeamPanelTextsClear();
   const char* scoreLabel = textManager.TextGet("Score");
   for (i32 i = 0; i < teams.count && i < 2; ++i)
   {
      TeamPanelNameSet(i, teams[i]);
      char line[128];
      std::snprintf(line, sizeof(line), "%s: %d", scoreLabel ? scoreLabel : "", teams[i]->minigameScore);
      TeamPanelTextSet(i, 2, line);
   }
   AuctionGridTextsRefresh();
}

void Bridge::AuctionGridTextsRefresh()
{
   if (!auctionGrid)
   {
      return;
   }
   // Shown through the auction only; a loaded game finds it in its phase.
   auctionGrid->VisibleSet(bidCalled < 0);
   if (bidCalled >= 0)
   {
      return;
   }
   // The header names the seats in calling order, from the player after the dealer.
   const i32 first = PlayerIndexGet(DealerGet()) + 1;
   // Cell Name i shows seat (first + i - 1) mod 4: with seat 2 dealing, Name1 is seat 3 and Name2
   // is seat 0. The header is filled only with four players.
   for (i32 i = 1; i <= 4 && players.count == 4; ++i)
   {
      LabelWidget* cell = GridCellGet(auctionGrid, "Name%d", i);
      const Player* player = players[(first + i - 1) % 4];
      if (cell && player)
      {
         cell->TextSet(player->DisplayNameGet() ? player->DisplayNameGet() : "");
      }
   }
   // Whether the previous shown call that is not a pass was shown as a double.
   PlayerBid previous;
   bool previousDouble = false;
   for (i32 i = 0; i < BRIDGE_GRID_CELLS && i < auctionHistory.count; ++i)
   {
      LabelWidget* cell = GridCellGet(auctionGrid, "Bid%d", i + 1);
      const PlayerBid& call = auctionHistory[i];
      char text[32] = "";
      // Words are kept as their keys so that a language change follows.
      const char* key = nullptr;
      if (call.PassCheck())
      {
         key = "Pass";
      }
      else if (!call.EmptyCheck())
      {
         // A double is stored as the same call as the bid in force, so a repeat of the last real
         // call shows as a double and a second repeat as a redouble: 2 hearts, pass, 2 hearts, 2
         // hearts reads bid, pass, double, redouble.
         if (call == previous)
         {
            key = previousDouble ? "BridgeRedoubleShort" : "BridgeDoubleShort";
            previousDouble = !previousDouble;
         }
         else
         {
            BridgeBidTextWrite(text, sizeof(text), call.bid, call.suit);
            previousDouble = false;
         }
         // Passes leave previous unchanged, so a double made after passes still matches the bid.
         previous = call;
      }
      if (cell && key)
      {
         cell->TextKeySet(key);
      }
      else if (cell)
      {
         cell->TextSet(text);
      }
   }
   // Cells after the calls made are cleared, which wipes the last hand's auction.
   for (i32 i = auctionHistory.count; i < BRIDGE_GRID_CELLS; ++i)
   {
      LabelWidget* cell = GridCellGet(auctionGrid, "Bid%d", i + 1);
      if (cell)
      {
         cell->TextSet("");
      }
   }
}

void Bridge::HandsSort()
{
   i32 sortType = HandSortTypeGet();
   if (CardSortingGet() == CARD_SORTING_UNSORTED)
   {
      // Dealt in order until the first turn, so the deal itself looks tidy.
      sortType = subgameFirstTurnBegan ? CARD_SORT_TYPE_UNSORTED : HandSortTypeGet();
   }
   const BridgePlayer* dummy = DummyGet();
   // Every hand the human plays is sorted: its own, the dummy, and in double dummy all four.
   const bool allPlayed = DoubleDummyCheck();
   for (i32 i = 0; i < players.count; ++i)
   {
      CardPile* hand = PlayerHandGet(players[i]);
      if (hand)
      {
         const bool sorted = allPlayed || (players[i]->local && players[i]->human) || players[i] == dummy;
         hand->SortOnce(sorted ? sortType : CARD_SORT_TYPE_UNSORTED);
      }
   }
   // Piles and card layers are laid out again on the next refresh.
   cardPilesLayoutPending = true;
   cardLayersPending = true;
}

// ---- A game and its hands ----

void Bridge::GameNew()
{
   // Card IDs restart before the base rebuilds the game.
   nextCardID = 0;
   TrickTakingGame::GameNew();
   if (PopupManager::IndexGet(&BridgeBidPopup::instance) >= 0)
   {
      PopupManager::Close(&BridgeBidPopup::instance);
   }
   PhasePopupsClose();
   auctionHistory.SizeSet(0);
   bidCalled = -1;
   TeamsPartnersAssign();
   // gameCount starts at -1 because SubgameNew adds one before the first deal, which makes that
   // deal number 0.
   gameCount = -1;
   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (draw)
   {
      // One deck goes into the shared draw pile, which each hand gathers and shuffles again.
      draw->DecksAdd(1);
   }
   // SubgameNew moves the dealer on one seat, so the first dealer is the player after the active
   // one.
   DealerSet(PlayerActiveGet());
   SubgameNew();
   TextsRefresh();
}

void Bridge::SubgameNew()
{
   HandBegin();
   Player* dealer = DealerGet();
   // Each hand passes the deal to the next player, and the player after the new dealer calls
   // first.
   DealerSet(dealer ? PlayerNextGet(dealer) : nullptr);
   dealer = DealerGet();
   PlayerDealerSet(dealer);
   const Player* first = dealer ? PlayerNextGet(dealer) : nullptr;
   if (first)
   {
      playerActiveID = first->id;
   }
   PlayerPanelFramesRefresh();
   // Last hand's bonuses go above the line; a side that holds a game in the rubber is vulnerable.
   const bool fourDeal = FourDealCheck();
   // In four-deal bridge no side is set vulnerable here.
   for (i32 i = 0; i < teams.count; ++i)
   {
      BridgeTeam* team = BridgeTeamGet(i);
      if (team)
      {
         team->HandFieldsCarry();
         team->vulnerable = !fourDeal && team->GamesCount() > 0;
      }
   }
   // The deal number picks the scoring column in TeamHandScore: 0, 1 and 2 pick columns 1-3, and 3
   // or more picks column 4.
   gameCount++;

   bidCalled = -1;
   auctionHistory.SizeSet(0);
   currentBid = -1;
   currentSuit = SUIT_NONE;
   doubleBid = redoubleBid = false;
   northSouthContract = false;
   // passesInRow starts at -1, so four passes with no bid raise it to 3 and pass the hand out; a
   // bid sets it to 0, after which three passes reach 3 and settle the contract.
   passesInRow = -1;
   lastBidderID = doubledBidderID = -1;
   trumpSuit = SUIT_NONE;
   trumpIndication = TRUMP_INDICATION_NONE;
   TrumpIndicatorUpdate();
   for (i32 i = 0; i < players.count; ++i)
   {
      BridgePlayer* player = dynamic_cast<BridgePlayer*>(players[i]);
      if (player)
      {
         player->bid = PlayerBid();
      }
   }
   TextsRefresh();

   CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // With no draw pile nothing is dealt.
   if (!draw)
   {
      WinnerIconsRefresh();
      return;
   }
   // Cards are gathered and shuffled; once queued animations end, every card is dealt from the
   // first caller on. Human hands are turned up, and in double dummy every hand.
   CardsGatherShuffled(draw);
   ActionAnimationsWaitPost();
   HandsSort();
   CardsDealToPlayers(draw, draw->cards.count, playerActiveID);
   HumanHandsFaceUpQueue();
   if (DoubleDummyCheck())
   {
      ComputerHandsFaceUpQueue();
   }
   ActionTurnBeginPost();
   HandsSortQueue();
   WinnerIconsRefresh();
}

bool Bridge::AuctionRunningCheck()
{
   // The auction runs while there is no contract, a BridgePlayer is on turn, the game is running
   // and the hand is not over.
   return bidCalled < 0 && BridgePlayerGet(playerActiveID) && gameResult == MINIGAME_RESULT_RUNNING &&
          !subgameOver;
}

BridgePlayer* Bridge::DummyGet()
{
   // The dummy sits across from the declarer: with the declarer in seat 1, seat 3. There is none
   // before the contract or without four players.
   const BridgePlayer* declarer = bidCalled >= 0 ? LastBidderGet() : nullptr;
   const i32 index = declarer ? PlayerIndexGet(declarer) : -1;
   return index >= 0 && players.count == 4 ? dynamic_cast<BridgePlayer*>(players[(index + 2) % 4]) : nullptr;
}

bool Bridge::HumanTurnCheck()
{
   const Player* active = PlayerActiveGet();
   if (!active)
   {
      return false;
   }
   const BridgePlayer* dummy = DummyGet();
   // On the dummy's turn, a human who chose to be dummy is played by the computer; otherwise the
   // dummy is played by the human when a local human declares.
   if (dummy && active == dummy)
   {
      if (dummy->human && CanBeDummyCheck())
      {
         return false;
      }
      const BridgePlayer* declarer = LastBidderGet();
      return declarer && declarer->human && declarer->local;
   }
   // In double dummy every turn is the human's.
   return DoubleDummyCheck() || TrickTakingGame::HumanTurnCheck();
}

void Bridge::TurnBegin()
{
   TrickTakingGame::TurnBegin();
   TrickPilesArrange();
   // The bid popup opens from ControlsRefresh once nothing is queued; the computer acts from the
   // idle frame, after the new trick is open, so that it leads rather than follows the last one.
   if (bidCalled >= 0 && (trickIndexCurrent < 0 || TrickCompleteCheck()))
   {
      TrickBegin();
   }
}

// ---- The auction ----

bool Bridge::DoubleAllowedCheck()
{
   const Player* active = PlayerActiveGet();
   const Player* last = LastBidderGet();
   // Only an opponent may double: the last bidder must be neither the player on turn nor its
   // partner, and the bid in force must not be doubled already.
   return AuctionRunningCheck() && currentBid > 0 && !doubleBid && !redoubleBid && last && active &&
          last != active && last != TeamPartnersOtherGet(active);
}

bool Bridge::RedoubleAllowedCheck()
{
   const Player* active = PlayerActiveGet();
   // After a double the last bidder is the doubler.
   const Player* doubler = LastBidderGet();
   // So only the doubled side may redouble, and only once.
   return AuctionRunningCheck() && currentBid > 0 && doubleBid && !redoubleBid && doubler && active &&
          doubler != active && doubler != TeamPartnersOtherGet(active);
}

void Bridge::BidMake(i32 level, i32 strain)
{
   const Player* active = PlayerActiveGet();
   if (!AuctionRunningCheck() || !active)
   {
      return;
   }
   // Only the calls the bid popup offers: a level of 1-7 in one of the five strains (no trump -1,
   // Hearts 0 ... Clubs 3), as a load accepts them.
   if (!CommandValueInRangeCheck("Bridge::BidMake", "the level", level, 1, BRIDGE_LEVEL_MAXIMUM) ||
       !CommandValueInRangeCheck("Bridge::BidMake", "the strain", strain, SUIT_NONE, SUIT_CLUBS))
   {
      return;
   }
   const u32 delay = static_cast<u32>(delayDialog);
   // Repeating the bid in force is how a double or redouble is made: an opponent's repeat of an
   // undoubled bid doubles it, the doubled side's repeat of a doubled bid redoubles it, and any
   // other repeat is refused.
   if (currentBid > 0 && level == currentBid && strain == currentSuit)
   {
      if (RedoubleAllowedCheck())
      {
         redoubleBid = true;
         CharacterDialogRandomSay(active, "BRIDGE_REDOUBLE", delay, 1.0f);
      }
      else if (DoubleAllowedCheck())
      {
         doubleBid = true;
         // doubledBidderID keeps who made the doubled bid, since lastBidderID is about to become
         // the doubler.
         doubledBidderID = lastBidderID;
         CharacterDialogRandomSay(active, "BRIDGE_DOUBLE", delay, 1.0f);
      }
      else
      {
         WarningPrintf("Bridge::BidMake -- %d %d repeats the bid in force but may not double it\n", level,
                       strain);
         return;
      }
   }
   else if (PlayerBid(level, strain).GreaterCheck(CurrentBidGet()))
   {
      // A new bid clears any double; the caller says the level word, which is safe to index
      // because the level was range-checked above, and then the strain.
      doubleBid = redoubleBid = false;
      doubledBidderID = -1;
      CharacterDialogRandomSay(active, levelGroups[level - 1], delay, 1.0f);
      CharacterDialogRandomSay(active, StrainGroupGet(strain), delay, 1.0f);
   }
   else
   {
      WarningPrintf("Bridge::BidMake -- %d %d does not outbid the bid in force\n", level, strain);
      return;
   }
   currentBid = level;
   currentSuit = static_cast<Suit>(strain);
   // A double or redouble is stored as the same call again, which the auction grid reads as a
   // double.
   auctionHistory.Insert(PlayerBid(level, strain), auctionHistory.count);
   // A bid or a double restarts the run of passes that ends the auction.
   passesInRow = 0;
   lastBidderID = active->id;
   TextsRefresh();
   ActionPlayerAdvancePost();
}

void Bridge::BidPass()
{
   const Player* active = PlayerActiveGet();
   if (!AuctionRunningCheck() || !active)
   {
      return;
   }
   CharacterDialogRandomSay(active, "GENERIC_I_PASS", static_cast<u32>(delayDialog), 1.0f);
   // A pass is stored as level -1 with the pass strain.
   auctionHistory.Insert(PlayerBid(-1, BRIDGE_STRAIN_PASS), auctionHistory.count);
   passesInRow++;
   // Fewer than three passes in a row: the auction goes on with the next player.
   if (passesInRow < 3)
   {
      TextsRefresh();
      ActionPlayerAdvancePost();
      return;
   }
   if (currentBid < 0)
   {
      // Passed out: the next dealer deals again under the same deal number.
      gameCount--;
      SubgameNew();
      TextsRefresh();
      return;
   }
   // The contract is the last level and strain in force, doubled or not.
   ContractEstablish(currentBid, currentSuit);
   TextsRefresh();
}

void Bridge::ContractEstablish(i32 level, i32 strain)
{
   bidCalled = level;
   trumpSuit = strain;
   // No trump gets its own indicator; a suit uses its own value.
   trumpIndication = strain == SUIT_NONE ? TRUMP_INDICATION_NO_TRUMP : strain;
   TrumpIndicatorUpdate();
   // After a double or redouble, lastBidderID points at the doubler or redoubler, so it is turned
   // back to the player who made the final bid, who then declares.
   if (doubleBid && doubledBidderID >= 0)
   {
      lastBidderID = doubledBidderID;
   }
   const BridgePlayer* declarer = LastBidderGet();
   // The player after the declarer leads the first trick.
   const Player* leader = declarer ? PlayerNextGet(declarer) : nullptr;
   if (leader)
   {
      playerActiveID = leader->id;
   }
   PlayerPanelFramesRefresh();
   // A human who would be dummy declares instead, unless it chose to be dummy; the lead stays.
   const BridgePlayer* dummy = DummyGet();
   if (dummy && dummy->human && !CanBeDummyCheck())
   {
      lastBidderID = dummy->id;
      dummy = DummyGet();
   }
   if (dummy)
   {
      CardPileFaceUpQueue(PlayerHandGet(dummy), static_cast<u32>(delayCardFlip));
   }
   // The dummy's hand is shown sorted.
   HandsSortQueue();
   // Honours are scored now, on the full hands, before any card is played.
   HonorsScore();
   TextsRefresh();
   ActionTurnBeginPost();
}

bool Bridge::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   // A choice by a BridgePlayer only moves the turn on; a pass command runs the auction's pass.
   case COMMAND_CHOICE:
      if (BridgePlayerGet(playerActiveID))
      {
         WinnerIconsRefresh();
         ActionPlayerAdvancePost();
      }
      return true;
   case COMMAND_PASS:
      BidPass();
      return true;
   default:
      return TrickTakingGame::CommandExecute(command);
   }
}

void Bridge::ControlsRefresh()
{
   TrickTakingGame::ControlsRefresh();
   BridgeBidPopup::instance.game = this;
   // The bid popup is shown only on a human's turn in a running auction, after the hand's first
   // turn has begun.
   const bool running = gameResult == MINIGAME_RESULT_RUNNING && !subgameOver && subgameFirstTurnBegan;
   PhasePopupUpdate(&BridgeBidPopup::instance, running && AuctionRunningCheck() && HumanTurnCheck());
   // A human seat the computer plays for (a dummy by choice) gets no idle-frame turn of its own.
   const Player* active = PlayerActiveGet();
   // It plays only when nothing is busy, no refresh is pending and the seat may play to the trick.
   if (running && bidCalled >= 0 && active && active->human && !HumanTurnCheck() && !BusyCheck() &&
       !refreshPending && TrickPlayAllowedCheck(active))
   {
      AITurnTake();
   }
}

// ---- Playing ----

bool Bridge::CardLegalCheck(const Card* card)
{
   // The only rule on a card is the follow-suit check.
   return TrickCardFollowsSuitCheck(card);
}

bool Bridge::CardChooseOnClickCheck(Card* card)
{
   (void)card;
   // A click never plays a card; play goes through CardPickUpCheck and CardDropCheck.
   return false;
}

bool Bridge::CardPickUpCheck(Card* card)
{
   const Player* active = PlayerActiveGet();
   const CardPile* hand = PlayerHandGet(active);
   // Only after the contract, only a card from the active player's own hand, and only while that
   // player may play to the trick.
   return bidCalled >= 0 && card && hand && card->pile == hand && TrickPlayAllowedCheck(active);
}

bool Bridge::CardDropCheck(CardPile* pile, Card* card)
{
   // The drop must land on the active player's trick pile, and the card must be legal.
   return pile && pile->type == CARD_PILE_TYPE_TRICK && pile->ownerID == playerActiveID &&
          CardPickUpCheck(card) && CardLegalCheck(card);
}

void Bridge::CardChoose(Card* card)
{
   TrickCardPlay(card);
}

void Bridge::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   (void)oldPile;
   TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // Only a card arriving on a trick pile during a trick is handled; it is turned face up and
   // written into the active player's history for the current trick, which Refresh then reads.
   if (!pile || !card || !active || pile->type != CARD_PILE_TYPE_TRICK || trickIndexCurrent < 0)
   {
      return;
   }
   CardFaceUpSet(card, true, true);
   active->HistoryCardSet(trickIndexCurrent, card);
   TrickPilesArrange();
   RefreshMark();
}

void Bridge::Refresh()
{
   const TrickTakingGamePlayer* active = dynamic_cast<TrickTakingGamePlayer*>(PlayerActiveGet());
   // Nothing happens until the active player's card for this trick has arrived, and only while the
   // trick has no winner yet.
   if (bidCalled < 0 || !active || trickIndexCurrent < 0 || active->HistoryCardGet(trickIndexCurrent) < 0 ||
       TrickWinnerGet(trickIndexCurrent))
   {
      return;
   }
   // An unfinished trick passes the turn on.
   if (!TrickCompleteCheck())
   {
      ActionPlayerAdvancePost();
      return;
   }
   Player* winner = nullptr;
   TrickWinnerDetermine(&winner, nullptr);
   if (!winner)
   {
      return;
   }
   TrickTake(winner);
   TextsRefresh();
   bool cardsLeft = false;
   for (i32 i = 0; i < players.count && !cardsLeft; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      cardsLeft = hand && hand->cards.count > 0;
   }
   // The trick's winner leads the next trick; when every hand is empty, the hand is scored.
   if (cardsLeft)
   {
      PlayerActiveSet(winner->id);
      ActionTurnBeginPost();
   }
   else
   {
      HandOverScore();
   }
}

bool Bridge::LoadCheck(JSONValue* document)
{
   if (!TrickTakingGame::LoadCheck(document))
   {
      return false;
   }
   // A document without a Frontend.Minigame object passes this check.
   const JSONValue* minigame = document ? document->ItemGet("Frontend")->ItemGet("Minigame") : nullptr;
   if (!minigame || minigame->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return true;
   }
   // The IDs the saved players hold.
   bool ids[4] = {};
   const JSONValue* savedPlayers = minigame->ItemGet("players");
   for (i32 i = 0; savedPlayers->TypeGet() == JSONValue::TYPE_ARRAY && i < savedPlayers->CountGet(); ++i)
   {
      const JSONValue* id = savedPlayers->ElementGet(i)->ItemGet("id");
      const double value = id->TypeGet() == JSONValue::TYPE_NUMBER ? id->DoubleValueGet() : -1;
      // An ID counts only as a whole number from 0 to 3, so 2.5 or 4 is ignored.
      if (value >= 0 && value < 4 && value == static_cast<i32>(value))
      {
         ids[static_cast<i32>(value)] = true;
      }
   }
   for (const char* key : {"lastBidderID", "doubledBidderID"})
   {
      const JSONValue* item = minigame->ItemGet(key);
      if (item->TypeGet() != JSONValue::TYPE_NUMBER)
      {
         continue;
      }
      const double value = item->DoubleValueGet();
      const bool named =
          value >= 0 && value < 4 && value == static_cast<i32>(value) && ids[static_cast<i32>(value)];
      // -1 (nobody) is allowed; any other value must be the ID of a saved player.
      if (value != -1 && !named)
      {
         WarningPrintf("Bridge::LoadCheck -- %s %g names no player\n", key, value);
         return false;
      }
   }
   // currentSuit may run from -1 (no trump) to the pass strain, and passesInRow from -1 to 3, as
   // SubgameNew and BidPass set them.
   if (!SavedRangeCheck(minigame, "currentSuit", -1, BRIDGE_STRAIN_PASS) ||
       !SavedRangeCheck(minigame, "passesInRow", -1, 3))
   {
      return false;
   }
   for (const char* key : {"bidCalled", "currentBid"})
   {
      const JSONValue* item = minigame->ItemGet(key);
      // A level is -1 for none, or else from 1 to BRIDGE_LEVEL_MAXIMUM.
      if (item->TypeGet() == JSONValue::TYPE_NUMBER && item->DoubleValueGet() != -1 &&
          !SavedRangeCheck(minigame, key, 1, BRIDGE_LEVEL_MAXIMUM))
      {
         return false;
      }
   }
   const JSONValue* history = minigame->ItemGet("auctionHistory");
   // Each saved call needs a level of -1 (a pass) or 1 to the maximum, and a strain in the same
   // range as currentSuit.
   for (i32 i = 0; history->TypeGet() == JSONValue::TYPE_ARRAY && i < history->CountGet(); ++i)
   {
      const JSONValue* call = history->ElementGet(i);
      const JSONValue* level = call->ItemGet("bid");
      if (level->TypeGet() == JSONValue::TYPE_NUMBER && level->DoubleValueGet() != -1 &&
          !SavedRangeCheck(call, "bid", 1, BRIDGE_LEVEL_MAXIMUM))
      {
         return false;
      }
      if (!SavedRangeCheck(call, "suit", -1, BRIDGE_STRAIN_PASS))
      {
         return false;
      }
   }
   return true;
}

// ---- Scoring ----

namespace
{
bool MinorCheck(i32 strain)
{
   // Minors score 20 a trick; the other strains score 30.
   return strain == SUIT_CLUBS || strain == SUIT_DIAMONDS;
}

// The penalty for a contract defeated by u tricks.
i32 UndertricksGet(i32 u, bool doubled, bool redoubled, bool vulnerable)
{
   // Not vulnerable and undoubled, each trick down costs 50. Doubled it costs 100, then 200 each
   // for the second and third, then 300: 4 down is 300*4-400 = 800. Vulnerable and doubled it
   // costs 200, then 300 each: 2 down is 500. Redoubled costs twice the doubled price.
   if (u <= 0)
   {
      return 0;
   }
   if (vulnerable)
   {
      return redoubled ? 600 * u - 200 : (doubled ? 300 * u - 100 : 100 * u);
   }
   if (redoubled)
   {
      return u == 1 ? 200 : (u <= 3 ? 400 * u - 200 : 600 * u - 800);
   }
   if (doubled)
   {
      return u == 1 ? 100 : (u <= 3 ? 200 * u - 100 : 300 * u - 400);
   }
   return 50 * u;
}
} // namespace

BridgeTeam* Bridge::BridgeTeamGet(i32 index)
{
   // Null for an index outside the teams, or for a team that is not a BridgeTeam.
   return index >= 0 && index < teams.count ? dynamic_cast<BridgeTeam*>(teams[index]) : nullptr;
}

i32 Bridge::TeamTricksCount(const Team* team)
{
   i32 tricks = 0;
   // Adds up the tricks taken by each member of the team.
   for (i32 i = 0; team && i < team->playerIDs.count; ++i)
   {
      const BridgePlayer* player = BridgePlayerGet(team->playerIDs[i]);
      tricks += player ? player->TricksTakenCount() : 0;
   }
   return tricks;
}

void Bridge::HonorsScore()
{
   // Each hand's honours go to its own side, team 0 when the player is in it and team 1 otherwise,
   // whether that side declares or not; a later hand's score replaces an earlier one for the same
   // side.
   const Team* first = TeamGet(0);
   for (i32 i = 0; i < players.count; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      if (!hand)
      {
         continue;
      }
      bool inFirst = false;
      for (i32 k = 0; first && k < first->playerIDs.count; ++k)
      {
         inFirst = inFirst || first->playerIDs[k] == players[i]->id;
      }
      BridgeTeam* side = BridgeTeamGet(inFirst ? 0 : 1);
      if (!side)
      {
         continue;
      }
      // No trump: all four aces in one hand score 150.
      if (trumpSuit == SUIT_NONE)
      {
         if (CardsRankCount(hand->cards, RANK_ACE) >= 4)
         {
            side->scoreHonors = 150;
         }
         continue;
      }
      // With a trump suit the hand needs at least four trumps; four of the top five honours then
      // score 100, and all five score 150.
      if (CardsSuitCount(hand->cards, trumpSuit) < 4)
      {
         continue;
      }
      i32 honours = 0;
      for (i32 rank : {RANK_ACE, RANK_KING, RANK_QUEEN, RANK_JACK, RANK_TEN})
      {
         honours += CardsCardFind(hand->cards, rank, trumpSuit) ? 1 : 0;
      }
      if (honours == 4)
      {
         side->scoreHonors = 100;
      }
      else if (honours == 5)
      {
         side->scoreHonors = 150;
      }
   }
}

void Bridge::TeamHandScore(Team* team)
{
   BridgeTeam* side = dynamic_cast<BridgeTeam*>(team);
   const BridgePlayer* declarer = LastBidderGet();
   const i32 level = bidCalled;
   // Only a contract of level 1-7 with a known declarer is scored.
   if (!side || !declarer || level < 1 || level > BRIDGE_LEVEL_MAXIMUM)
   {
      return;
   }
   bool declaring = false;
   for (i32 k = 0; k < side->playerIDs.count; ++k)
   {
      declaring = declaring || side->playerIDs[k] == declarer->id;
   }
   const i32 tricks = TeamTricksCount(side);
   const bool doubled = doubleBid && !redoubleBid;
   const bool redoubled = redoubleBid;
   // Contract points are multiplied by 1, by 2 when doubled, or by 4 when redoubled.
   const i32 multiplier = redoubled ? 4 : (doubled ? 2 : 1);
   // Column 4 holds the latest deal alone; columns 1-3 add up.
   i32 points = 0;
   // This hand's above-the-line fields are set afresh; HandFieldsCarry has already moved the last
   // hand's up.
   side->scoreOverTricks = side->scoreUndertricks = 0;
   side->scoreSlamBonus = side->scoreMadeDouble = side->scoreRubberBonus = 0;
   if (declaring)
   {
      // Tricks over the contract: 4 spades needs 10 tricks, so 11 give 1 over, while 9 give -1, a
      // defeat that earns the declaring side nothing.
      const i32 over = tricks - 6 - level;
      if (over >= 0)
      {
         // Per level, minors score 20 and majors 30; no trump scores 30 plus 10 once: 3 no trump
         // is 100 undoubled and 200 doubled.
         points = multiplier *
                  (MinorCheck(trumpSuit) ? 20 * level : 30 * level + (trumpSuit == SUIT_NONE ? 10 : 0));
         if (over > 0)
         {
            // Overtricks are 20 or 30 each undoubled; doubled, 100, or 200 vulnerable; redoubled,
            // 200, or 400 vulnerable.
            side->scoreOverTricks = redoubled ? (side->vulnerable ? 400 : 200) * over
                                              : (doubled ? (side->vulnerable ? 200 : 100) * over
                                                         : (MinorCheck(trumpSuit) ? 20 : 30) * over);
         }
         side->scoreMadeDouble = redoubled ? 100 : (doubled ? 50 : 0);
         // A small slam made adds 500, or 750 vulnerable; a grand slam adds 1000, or 1500
         // vulnerable.
         if (level == 6)
         {
            side->scoreSlamBonus = side->vulnerable ? 750 : 500;
         }
         else if (level == 7)
         {
            side->scoreSlamBonus = side->vulnerable ? 1500 : 1000;
         }
      }
   }
   else
   {
      // The defence scores the penalty for its tricks beyond 7 - level: 5 tricks against 4 spades
      // is 2 down, priced by the declaring side's vulnerability.
      const BridgeTeam* other = BridgeTeamGet(side->id == 0 ? 1 : 0);
      side->scoreUndertricks =
          UndertricksGet(tricks - (7 - level), doubled, redoubled, other && other->vulnerable);
   }
   // The deal number picks the column that this hand's contract points go into.
   switch (gameCount)
   {
   case 0:
      side->scoreGame1 += points;
      break;
   case 1:
      side->scoreGame2 += points;
      break;
   case 2:
      side->scoreGame3 += points;
      break;
   default:
      side->scoreGame4 = points;
      break;
   }
   // The rubber's bonus goes to the side whose game this hand was its second.
   const BridgeTeam* other = BridgeTeamGet(side->id == 0 ? 1 : 0);
   // Needs a rubber deal from 0 to 2 in which the declaring side's current column reaches game
   // with points from this hand, leaving it two games; the bonus is 700 if the other side has
   // none, else 500.
   if (declaring && !FourDealCheck() && gameCount >= 0 && gameCount <= 2 &&
       side->ColumnGet(gameCount + 1) >= BRIDGE_GAME_POINTS && points > 0 && side->GamesCount() >= 2 && other)
   {
      side->scoreRubberBonus = other->GamesCount() == 0 ? 700 : 500;
   }
}

void Bridge::HandOverScore()
{
   BridgeTeam* first = BridgeTeamGet(0);
   BridgeTeam* second = BridgeTeamGet(1);
   if (!first || !second)
   {
      return;
   }
   // Both sides are scored, one for its contract and the other for the penalty, and their totals
   // become the panel scores.
   TeamHandScore(first);
   TeamHandScore(second);
   first->minigameScore = first->RunningTotalGet();
   second->minigameScore = second->RunningTotalGet();
   TextsRefresh();
   // The column this deal scored in, held to the range 1-3.
   const i32 column = std::min(std::max(gameCount, 0), 2) + 1;
   bool over = false;
   bool goOn = false;
   if (FourDealCheck())
   {
      // Four-deal bridge ends after deal 3, the fourth.
      over = gameCount >= 3;
      goOn = !over;
   }
   else
   {
      // Games in the first two columns end the rubber early; the third deal ends it anyway.
      const bool twoStraight =
          gameCount == 1 &&
          ((first->scoreGame1 >= BRIDGE_GAME_POINTS && first->scoreGame2 >= BRIDGE_GAME_POINTS) ||
           (second->scoreGame1 >= BRIDGE_GAME_POINTS && second->scoreGame2 >= BRIDGE_GAME_POINTS));
      over = gameCount >= 2 || twoStraight;
      // A rubber deal goes on to a new hand only when a side made game in this column; otherwise
      // ActionSubgameOverPost is queued instead.
      goOn =
          first->ColumnGet(column) >= BRIDGE_GAME_POINTS || second->ColumnGet(column) >= BRIDGE_GAME_POINTS;
   }
   if (!over)
   {
      if (goOn)
      {
         // Queued behind the last trick's moves, so that they land before the cards are gathered.
         ActionAnimationsWaitPost();
         ActionSubgameNewPost(static_cast<u32>(delayGameOver));
      }
      else
      {
         ActionSubgameOverPost();
      }
      return;
   }
   const i32 total0 = first->RunningTotalGet();
   const i32 total1 = second->RunningTotalGet();
   // The higher total wins; equal totals leave both sides unmarked, which is a draw.
   first->minigameWinner = total0 > total1;
   second->minigameWinner = total1 > total0;
   TeamWinnersApply();
   WinnerIconsRefresh();
   // A local human on a winning side wins; otherwise a game with one winner is a loss, and a game
   // with none is a draw.
   if (LocalHumanWinnerCheck())
   {
      ActionGameWinPost();
   }
   else if (first->minigameWinner != second->minigameWinner)
   {
      ActionGameLosePost();
   }
   else
   {
      ActionGameDrawPost();
   }
}

void Bridge::ResultsShow()
{
   BridgeResultsPopup& popup = BridgeResultsPopup::instance;
   // A results box that is already open is not opened again.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &BridgeResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Bridge::ResultsHide()
{
   if (PopupManager::IndexGet(&BridgeResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&BridgeResultsPopup::instance);
   }
}

// ---- The computer player ----

namespace
{
// High-card points and suit lengths of a hand.
struct HandShape
{
   i32 points = 0;
   i32 hearts = 0;
   i32 spades = 0;
   i32 diamonds = 0;
   i32 clubs = 0;
};

// High-card points count ace 4, king 3, queen 2 and jack 1, so A, K and J make 8; AIBidChoose
// passes only a hand it has checked.
HandShape HandShapeGet(const CardPile* hand)
{
   HandShape shape;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      shape.points += card->rank == RANK_ACE
                          ? 4
                          : (card->rank == RANK_KING
                                 ? 3
                                 : (card->rank == RANK_QUEEN ? 2 : (card->rank == RANK_JACK ? 1 : 0)));
   }
   shape.hearts = CardsSuitCount(hand->cards, SUIT_HEARTS);
   shape.spades = CardsSuitCount(hand->cards, SUIT_SPADES);
   shape.diamonds = CardsSuitCount(hand->cards, SUIT_DIAMONDS);
   shape.clubs = CardsSuitCount(hand->cards, SUIT_CLUBS);
   return shape;
}

// A pass, in the form BidPass stores it.
const PlayerBid passCall(-1, BRIDGE_STRAIN_PASS);

PlayerBid OpeningChoose(const HandShape& h)
{
   // Openings by points: under 13 pass, 22 or more bid 2 clubs, 15-18 bid 1 no trump; otherwise a
   // five-card heart suit opens 1 heart before spades are looked at.
   if (h.points < 13)
   {
      return passCall;
   }
   if (h.points >= 22)
   {
      return PlayerBid(2, SUIT_CLUBS);
   }
   if (h.points >= 15 && h.points <= 18)
   {
      return PlayerBid(1, SUIT_NONE);
   }
   if (h.hearts >= 5)
   {
      return PlayerBid(1, SUIT_HEARTS);
   }
   if (h.spades >= 5)
   {
      return PlayerBid(1, SUIT_SPADES);
   }
   // When both minors hold four cards, or neither does, the opening is 1 club.
   if ((h.clubs >= 4) == (h.diamonds >= 4))
   {
      return PlayerBid(1, SUIT_CLUBS);
   }
   return PlayerBid(1, h.clubs < 5 ? SUIT_DIAMONDS : SUIT_CLUBS);
}

PlayerBid NoTrumpAnswerChoose(const HandShape& h)
{
   // Answers to 1 no trump: a six-card major bids 4 of it, with hearts checked first.
   if (h.hearts >= 6)
   {
      return PlayerBid(4, SUIT_HEARTS);
   }
   if (h.spades >= 6)
   {
      return PlayerBid(4, SUIT_SPADES);
   }
   // The longer major, hearts on a tie.
   const i32 major = h.hearts < h.spades ? SUIT_SPADES : SUIT_HEARTS;
   if (h.hearts >= 5 || h.spades >= 5)
   {
      // With a five-card major: up to 7 points bid 2 of it, 8-9 bid 2 clubs, 10 or more bid 3 of
      // it.
      if (h.points <= 7)
      {
         return PlayerBid(2, major);
      }
      return h.points <= 9 ? PlayerBid(2, SUIT_CLUBS) : PlayerBid(3, major);
   }
   if (h.hearts >= 4 || h.spades >= 4)
   {
      // A four-card major answers 2 clubs.
      return PlayerBid(2, SUIT_CLUBS);
   }
   if (h.clubs >= 6 || h.diamonds >= 6)
   {
      // A six-card minor bids 3 clubs; a five-card minor passes below 14 points.
      return PlayerBid(3, SUIT_CLUBS);
   }
   if (h.clubs >= 5 || h.diamonds >= 5)
   {
      return h.points < 14 ? passCall : PlayerBid(2, SUIT_CLUBS);
   }
   // Otherwise: under 8 points pass, 8-9 bid 2 no trump, 10 or more bid 3 no trump.
   if (h.points < 8)
   {
      return passCall;
   }
   return h.points <= 9 ? PlayerBid(2, SUIT_NONE) : PlayerBid(3, SUIT_NONE);
}

i32 LengthGet(const HandShape& h, i32 suit)
{
   // The length of the named suit; no trump has none.
   switch (suit)
   {
   case SUIT_HEARTS:
      return h.hearts;
   case SUIT_SPADES:
      return h.spades;
   case SUIT_DIAMONDS:
      return h.diamonds;
   case SUIT_CLUBS:
      return h.clubs;
   default:
      return 0;
   }
}

PlayerBid SuitAnswerChoose(const HandShape& h, i32 suit)
{
   // Answers to a one-level suit bid: with 10-12 or 16+ points, the next strain up at the cheapest
   // level, so 1 heart is answered with 1 spade and 1 spade with 2 clubs.
   if (h.points >= 16 || (h.points >= 10 && h.points <= 12))
   {
      switch (suit)
      {
      case SUIT_SPADES:
         return PlayerBid(2, SUIT_CLUBS);
      case SUIT_HEARTS:
         return PlayerBid(1, SUIT_SPADES);
      case SUIT_DIAMONDS:
         return PlayerBid(1, SUIT_HEARTS);
      default:
         return PlayerBid(1, SUIT_DIAMONDS);
      }
   }
   // Otherwise 6 points and four cards in the suit jump to 3 of it, and anything else passes.
   if (h.points >= 6 && LengthGet(h, suit) >= 4)
   {
      return PlayerBid(3, suit);
   }
   return passCall;
}

PlayerBid RaiseChoose(const HandShape& h, i32 level, i32 suit)
{
   // Above level 1 a raise needs level + 14 points: 16 over a 2-level bid, 20 over a 6-level bid.
   if (h.points < level + 14)
   {
      return passCall;
   }
   // The suit in force is raised when no lower-ranking suit is longer.
   bool longest = false;
   switch (suit)
   {
   case SUIT_SPADES:
      longest = h.spades >= h.hearts && h.spades >= h.diamonds && h.spades >= h.clubs;
      break;
   case SUIT_HEARTS:
      longest = h.hearts >= h.diamonds && h.hearts >= h.clubs;
      break;
   case SUIT_DIAMONDS:
      longest = h.diamonds >= h.clubs;
      break;
   case SUIT_CLUBS:
      longest = true;
      break;
   default:
      break;
   }
   if (!longest)
   {
      return passCall;
   }
   // Past level 7 an empty call is returned, which outbids nothing and so ends up as a pass.
   return level + 1 > BRIDGE_LEVEL_MAXIMUM ? PlayerBid() : PlayerBid(level + 1, suit);
}
} // namespace

// A long auction is let die: from the sixteenth call on the computer only passes.
constexpr i32 BRIDGE_AI_CALLS_MAXIMUM = 16;

void Bridge::AIBidChoose(BridgePlayer* player)
{
   if (!player)
   {
      return;
   }
   const CardPile* hand = PlayerHandGet(player);
   // Without a hand, or once 16 calls have been made, the call is empty, and AITurnTake turns it
   // into a pass.
   if (!hand || auctionHistory.count >= BRIDGE_AI_CALLS_MAXIMUM)
   {
      player->bid = PlayerBid();
      return;
   }
   const HandShape shape = HandShapeGet(hand);
   // The bid in force picks the rule: with none yet the computer opens, 1 no trump and 1 of a suit
   // are answered, and anything higher is raised or passed.
   if (currentBid < 1)
   {
      player->bid = OpeningChoose(shape);
   }
   else if (currentBid == 1 && currentSuit == SUIT_NONE)
   {
      player->bid = NoTrumpAnswerChoose(shape);
   }
   else if (currentBid == 1)
   {
      player->bid = SuitAnswerChoose(shape, currentSuit);
   }
   else
   {
      player->bid = RaiseChoose(shape, currentBid, currentSuit);
   }
}

bool Bridge::PartnerWinningCheck()
{
   // True when the trick, as it stands, goes to the active player's partner.
   Player* winner = nullptr;
   TrickWinnerDetermine(&winner, nullptr);
   const Player* partner = TeamPartnersOtherGet(PlayerActiveGet());
   return winner && partner && winner == partner;
}

Card* Bridge::AICardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (!hand || hand->cards.count == 0)
   {
      return nullptr;
   }
   const Table<Card*>& cards = hand->cards;
   const Card* led = TrickLeadCardGet();
   // On the lead, the highest card in hand.
   if (!led)
   {
      return CardsHighestGet(cards);
   }
   const i32 trump = trumpSuit;
   const bool voidInLed = CardsSuitCount(cards, led->suit) == 0;
   // A discard is the lowest card outside trumps, or the lowest card of all when only trumps are
   // left or there are no trumps.
   auto discard = [&]()
   {
      Card* card = trump == SUIT_NONE ? nullptr : CardsOffSuitLowestGet(cards, trump);
      return card ? card : CardsLowestGet(cards);
   };
   if (PartnerWinningCheck())
   {
      // With the partner winning, follow low, or discard when void.
      return voidInLed ? discard() : CardsSuitLowestGet(cards, led->suit);
   }
   Card* winning = nullptr;
   TrickWinnerDetermine(nullptr, &winning);
   if (!winning)
   {
      return nullptr;
   }
   Card* card = nullptr;
   // Otherwise try to win cheaply. When void, play the lowest trump above a winning trump, or the
   // lowest trump when the winning card is not one. When following, play the lowest card above the
   // winning one in the led suit.
   if (voidInLed)
   {
      if (trump != SUIT_NONE)
      {
         card = winning->suit == trump ? CardsSuitLowestAboveGet(cards, winning->rank, trump)
                                       : CardsSuitLowestGet(cards, trump);
      }
   }
   else
   {
      card = CardsSuitLowestAboveGet(cards, winning->rank, led->suit);
   }
   if (card)
   {
      return card;
   }
   // When no card can win, follow low or discard.
   return voidInLed ? discard() : CardsSuitLowestGet(cards, led->suit);
}

void Bridge::AITurnTake()
{
   BridgePlayer* active = BridgePlayerGet(playerActiveID);
   // Turns that belong to the human, dummies included, are left alone.
   if (!active || HumanTurnCheck())
   {
      return;
   }
   if (AuctionRunningCheck())
   {
      // In double dummy the computer makes no calls.
      if (DoubleDummyCheck())
      {
         return;
      }
      AIBidChoose(active);
      // A call that does not outbid the one in force is played as a pass, so the computer never
      // doubles.
      if (!active->bid.PassCheck() && active->bid.GreaterCheck(CurrentBidGet()))
      {
         BidMake(active->bid.bid, active->bid.suit);
      }
      else
      {
         BidPass();
      }
      return;
   }
   // In play the computer acts only when the seat may play to the trick; the card goes through a
   // choose command after delayAIAction.
   if (bidCalled < 0 || !TrickPlayAllowedCheck(active))
   {
      return;
   }
   Card* card = AICardChoose();
   if (card)
   {
      CardChooseCommandQueue(card, static_cast<u32>(delayAIAction));
   }
}
} // namespace Corvale
