// Contract bridge for two fixed partnerships: the deal, the auction with doubles and redoubles, the
// contract with its declarer and face-up dummy, and thirteen tricks that must follow suit.
#pragma once

#include "cardgame/CardNames.h"
#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/Table.h"

namespace Corvale
{
class ContainerWidget;

constexpr i32 BRIDGE_LEVEL_MAXIMUM = 7;
// The strain a pass stores; no trump is SUIT_NONE.
constexpr i32 BRIDGE_STRAIN_PASS = 4;
// The auction grid's cells.
constexpr i32 BRIDGE_GRID_CELLS = 20;

// One call of an auction: a level 1-7 and a strain, a pass (-1, 4) or nothing (-1, -1). A double or
// redouble repeats the bid in force.
class PlayerBid
{
 public:
   PlayerBid() = default;
   PlayerBid(i32 level, i32 strain) : bid(level), suit(static_cast<Suit>(strain)) {}

   static void ReflectionRegister();

   // Higher level, or the same level in a higher strain: no trump, spades, hearts, diamonds, clubs.
   bool GreaterCheck(const PlayerBid& other) const;
   bool PassCheck() const { return bid == -1 && suit == BRIDGE_STRAIN_PASS; }
   bool EmptyCheck() const { return bid == -1 && suit == SUIT_NONE; }
   bool operator==(const PlayerBid& other) const { return bid == other.bid && suit == other.suit; }

   i32 bid = -1;
   Suit suit = SUIT_NONE;
};

// A strain's rank in the auction: clubs 0 up to no trump 4; -1 for anything else.
i32 BridgeStrainRankGet(i32 strain);
// A bid as the grid, the declarer's panel and the bid buttons show it: the level and the suit's
// symbol, or the level and the language's short word for no trump ("3♥", "1NT"); false, with the
// level alone, when the texts lack that word.
bool BridgeBidTextWrite(char* out, u32 size, i32 level, i32 strain);
// The declarer's panel line: the contract as the grid writes it, then the language's word for a
// double or a redouble when the contract carries one ("1♣ REDBL"). No label: with one, the
// redoubled contract fits the panel's line in no language.
void BridgeContractLineWrite(char* out, u32 size, i32 level, i32 strain, bool doubled, bool redoubled);

class BridgePlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::BridgePlayer"; }

   static void ReflectionRegister();

   // The computer's chosen call.
   PlayerBid bid;
};

// A side of the score sheet: trick points below the line per deal column, the rest above it.
class BridgeTeam : public Team
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::BridgeTeam"; }

   static void ReflectionRegister();

   // The sum of the eleven score fields.
   i32 RunningTotalGet() const;
   // The per-hand fields move above the line into the earlier hands' total.
   void HandFieldsCarry();
   // Column 1-4's trick points, 0 outside them.
   i32 ColumnGet(i32 column) const;
   // The columns 1-3 holding 100 or more.
   i32 GamesCount() const;

   i32 scoreGame1 = 0;
   i32 scoreGame2 = 0;
   i32 scoreGame3 = 0;
   i32 scoreGame4 = 0;
   i32 scorePrevOverLine = 0;
   i32 scoreOverTricks = 0;
   i32 scoreUndertricks = 0;
   i32 scoreHonors = 0;
   i32 scoreSlamBonus = 0;
   i32 scoreMadeDouble = 0;
   i32 scoreRubberBonus = 0;
   bool vulnerable = false;
};

// Trick points for a game in one deal column.
constexpr i32 BRIDGE_GAME_POINTS = 100;

class Bridge : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Bridge instance;

   i32 GameNumberGet() override { return 2; }
   const char* GameNameGet() override { return "Bridge"; }
   const char* LayerNameGet() override { return "BridgeGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Bridge"; }
   Player* PlayerCreate() override;
   Team* TeamCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return 13; }

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void Refresh() override;
   void AITurnTake() override;
   bool CommandExecute(const Command& command) override;
   void ControlsRefresh() override;
   void HandsSort() override;
   bool HumanTurnCheck() override;
   bool LoadCheck(JSONValue* document) override;
   void ResultsShow() override;
   void ResultsHide() override;

   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   // The game's own operations.
   void ContractEstablish(i32 level, i32 strain);
   void BidPass();
   void BidMake(i32 level, i32 strain);
   PlayerBid CurrentBidGet() const { return PlayerBid(currentBid, currentSuit); }
   bool DoubledCheck() const { return doubleBid; }
   bool RedoubledCheck() const { return redoubleBid; }
   BridgePlayer* LastBidderGet() { return BridgePlayerGet(lastBidderID); }

   // The calls open to the active seat: a higher bid, a double of an opponent's bid, a redouble of
   // an opponent's double.
   bool DoubleAllowedCheck();
   bool RedoubleAllowedCheck();
   bool AuctionRunningCheck();
   // The declarer's partner once the contract stands, else null.
   BridgePlayer* DummyGet();
   // The whole rule: the card lies in the active Hand and follows suit when it can.
   bool CardLegalCheck(const Card* card);
   BridgePlayer* BridgePlayerGet(i32 id) { return dynamic_cast<BridgePlayer*>(PlayerGet(id)); }
   // "DummySettings" read as one of its three values; anything unknown acts as "NeverDummy".
   bool CanBeDummyCheck();
   bool DoubleDummyCheck();
   // "Variation" is "FourDealBridge"; anything else plays a rubber.
   bool FourDealCheck();

   // Scoring.
   void HonorsScore();
   void TeamHandScore(Team* team);
   // Scores both sides, then goes on to the next deal, shows the sheet or ends the game.
   virtual void HandOverScore();
   BridgeTeam* BridgeTeamGet(i32 index);
   // The tricks the side's two players took this hand.
   i32 TeamTricksCount(const Team* team);

   // The computer player.
   void AIBidChoose(BridgePlayer* player);
   bool PartnerWinningCheck();
   Card* AICardChoose();

   // Saved.
   i32 bidCalled = -1;
   i32 currentBid = -1;
   Suit currentSuit = SUIT_NONE;
   bool doubleBid = false;
   bool redoubleBid = false;
   bool northSouthContract = false;
   Table<PlayerBid> auctionHistory{static_cast<Allocator*>(nullptr)};
   i32 gameCount = -1;
   i32 lastBidderID = -1;
   i32 doubledBidderID = -1;
   i32 passesInRow = -1;

 protected:
   void AuctionGridTextsRefresh();

   ContainerWidget* auctionGrid = nullptr;
};
} // namespace Corvale
