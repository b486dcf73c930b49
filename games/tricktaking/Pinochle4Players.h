// Partnership Pinochle with a 48-card double short deck: an auction from 100, trump named by the
// winner, melds from a fixed table of ten, twelve tricks that must follow, head and trump, counters
// and the set-back, and a game to 1000 between the two teams.
#pragma once

#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/Table.h"

namespace Corvale
{
class CardPile;

// The phases of a hand; saved as the game's state.
enum PinochleState : i32
{
   PINOCHLE_STATE_BIDDING = 0,
   PINOCHLE_STATE_TRUMP = 1,
   PINOCHLE_STATE_MELDING = 2,
   PINOCHLE_STATE_MELDS_SHOWN = 3,
   PINOCHLE_STATE_TRICKS = 4
};

// The rows of the meld table, in the order a set is tested against them.
enum PinochleMeldKind : i32
{
   PINOCHLE_MELD_NONE = -1,
   PINOCHLE_MELD_FLUSH = 0,
   PINOCHLE_MELD_ROYAL_MARRIAGE = 1,
   PINOCHLE_MELD_MARRIAGE = 2,
   PINOCHLE_MELD_PINOCHLE = 3,
   PINOCHLE_MELD_DOUBLE_PINOCHLE = 4,
   PINOCHLE_MELD_DIX = 5,
   PINOCHLE_MELD_HUNDRED_ACES = 6,
   PINOCHLE_MELD_EIGHTY_KINGS = 7,
   PINOCHLE_MELD_SIXTY_QUEENS = 8,
   PINOCHLE_MELD_FORTY_JACKS = 9,
   PINOCHLE_MELD_KIND_COUNT = 10
};

constexpr i32 COMMAND_MELD = 30;
constexpr i32 PINOCHLE_HAND_SIZE = 12;
constexpr i32 PINOCHLE_BID_FIRST = 100;
constexpr i32 PINOCHLE_BID_STEP = 10;
constexpr i32 PINOCHLE_BID_MAXIMUM = 2000;
constexpr i32 PINOCHLE_GAME_TARGET = 1000;
// A player's bid while the auction has not reached it, and once it passed.
constexpr i32 PINOCHLE_BID_NONE = -1;
constexpr i32 PINOCHLE_BID_PASSED = -2;

// The text key, value and class of each meld kind.
const char* PinochleMeldKeyGet(i32 kind);
i32 PinochleMeldValueOfKindGet(i32 kind);
i32 PinochleMeldClassOfKindGet(i32 kind);

// One declared meld: its cards' IDs in the order they lay in the hand.
class PinochleMeld
{
 public:
   PinochleMeld() = default;
   PinochleMeld(const PinochleMeld&) = delete;
   PinochleMeld& operator=(const PinochleMeld&) = delete;

   void Init() { cards = Table<int>(allocatorDefault); }
   void Deinit() { cards = Table<int>(); }

   static void ReflectionRegister();

   Table<int> cards;
};

class Pinochle4PlayersPlayer : public TrickTakingGamePlayer
{
 public:
   ~Pinochle4PlayersPlayer() override;
   void Clear() override;
   void Deinit() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::Pinochle4PlayersPlayer"; }

   static void ReflectionRegister();

   // Frees every declared meld.
   void MeldsClear();

   bool finishedMelding = false;
   Table<PinochleMeld*> melds;
   i32 bid = PINOCHLE_BID_NONE;
};

class Pinochle4PlayersTeam : public Team
{
 public:
   const char* ReflectionTypeNameGet() const override { return "Corvale::Pinochle4PlayersTeam"; }

   static void ReflectionRegister();
};

class Pinochle4Players : public TrickTakingGame
{
 public:
   Pinochle4Players() = default;

   static void ReflectionRegister();
   static Pinochle4Players instance;
   // A team panel's score line: the winning bid before the score for the bidder's team (a bid
   // below 0 leaves it out).
   static void TeamScoreLineFormat(i32 bid, i32 score, char* buffer, u32 size);

   i32 GameNumberGet() override { return 24; }
   const char* GameNameGet() override { return "Pinochle4Players"; }
   const char* DisplayNameGet() override { return "Pinochle"; }
   const char* StatisticsNameGet() override { return "Pinochle"; }
   const char* LayerNameGet() override { return "Pinochle4Player"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Pinochle4Players"; }
   Player* PlayerCreate() override;
   Team* TeamCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return PINOCHLE_HAND_SIZE; }
   const char* TrickReviewHandLayerNameGet() override;
   TrickReviewHandPopup* TrickReviewHandPopupCreate() override;
   bool TrickPointsShownCheck() override { return true; }
   i32 CardPointsGet(const Card* card) override;
   i32 HandSortTypeGet() override;
   void TrickWinnerDetermine(Player** playerOut, Card** cardOut) override;

   void Init() override;
   void Deinit() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void SubgameEvent(i32 value) override;
   void Refresh() override;
   void AITurnTake() override;
   bool CommandExecute(const Command& command) override;
   void ControlsRefresh() override;
   void HandsSort() override;
   void ResultsShow() override;
   void ResultsHide() override;
   bool LoadCheck(JSONValue* document) override;

   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   void CardMouseEnter(Card* card) override;

   // The meld table: the row a set of card IDs matches (first match in table order), or none.
   i32 MeldKindGet(const Table<int>& cardIDs);
   i32 MeldValueGet(const Table<int>& cardIDs);
   i32 MeldClassGet(const Table<int>& cardIDs);
   bool FlushCheck(const Table<int>& cardIDs);
   bool RoyalMarriageCheck(const Table<int>& cardIDs);
   bool MarriageCheck(const Table<int>& cardIDs);
   bool PinochleCheck(const Table<int>& cardIDs);
   bool DoublePinochleCheck(const Table<int>& cardIDs);
   bool DixCheck(const Table<int>& cardIDs);
   bool HundredAcesCheck(const Table<int>& cardIDs);
   bool EightyKingsCheck(const Table<int>& cardIDs);
   bool SixtyQueensCheck(const Table<int>& cardIDs);
   bool FortyJacksCheck(const Table<int>& cardIDs);
   // Whether the set may be declared as a new meld of the player: a table row, and no card of it in
   // a meld of the same class already.
   bool MeldAllowedCheck(const Pinochle4PlayersPlayer* player, const Table<int>& cardIDs);
   i32 MeldsValueTotal(const Pinochle4PlayersPlayer* player);

   // The auction.
   i32 BidHighestGet();
   i32 BidMinimumGet();
   Pinochle4PlayersPlayer* BidWinnerGet();
   bool BiddingOpenCheck();

   // Whether the active player may give the card to the trick now.
   bool CardLegalCheck(const Card* card);
   // Pinochle's order: Ace, Ten, King, Queen, Jack, Nine.
   static i32 CardStrengthGet(const Card* card);
   // 10 for every Ace, Ten and King played to the team's tricks, 10 more for the last trick.
   i32 TeamCountersGet(const Team* team, bool* tookTrickOut);
   void TeamHandScore(Team* team);
   // Both teams scored; the results, or the game's end at 1000.
   void HandEnd();

   // The computer player.
   i32 AIBidLimitGet(const Pinochle4PlayersPlayer* player);
   i32 AITrumpSuitChoose(const Pinochle4PlayersPlayer* player);
   // Each meld found as its card IDs, in the order the computer declares them.
   Table<Table<int>> AIMeldsFind(const Pinochle4PlayersPlayer* player);
   void AIMeldsPost(const Pinochle4PlayersPlayer* player);
   Card* AICardChoose();

   // The melds of the player who owns the pile, for the meld display.
   Pinochle4PlayersPlayer* PinochlePlayerGet(i32 id)
   {
      return dynamic_cast<Pinochle4PlayersPlayer*>(PlayerGet(id));
   }
   Pinochle4PlayersPlayer* PinochlePlayerActiveGet() { return PinochlePlayerGet(playerActiveID); }
   CardPile* MeldPileGet(const Player* player);
   CardPile* DrawPileGet();
   // Whether the active player's Hand holds a selected card.
   bool HandSelectionCheck();
   // The meld popup's table with the melds of that player.
   void MeldPopupFill(const Pinochle4PlayersPlayer* player);

   // Saved.
   i32 state = PINOCHLE_STATE_BIDDING;
   // The card IDs of a meld attempt; emptied after each.
   Table<int> meldSelection{static_cast<Allocator*>(nullptr)};

 protected:
   void BidCommand(i32 amount);
   void PassCommand();
   void BidderNext();
   void MeldAttempt();
   void ContinueCommand();
   void PhasePopupsCloseAll();
};
} // namespace Corvale
