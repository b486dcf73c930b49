// Pitch: four players each for himself, six cards each, one bid each for the right to lead, the
// first card led naming trump; high, low, jack and game (and every trick after a bid of five) are
// the hand's points, a bidder who falls short loses the bid, and the first to the target wins.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
// The bids of Command 13: a pass, or two to five points.
constexpr i32 PITCH_BID_NONE = -1;
constexpr i32 PITCH_BID_PASS = 0;
constexpr i32 PITCH_BID_MIN = 2;
constexpr i32 PITCH_BID_MAX = 5;
constexpr i32 PITCH_HAND_SIZE = 6;

class PitchPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::PitchPlayer"; }

   static void ReflectionRegister();

   // -1 until the player bids.
   i32 bid = -1;
   bool tookHighestTrump = false;
   bool tookLowestTrump = false;
   bool tookJackOfTrump = false;
   i32 gamePoints = 0;
   bool wonHighestGamePoints = false;
};

class Pitch : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Pitch instance;
   // A panel's first line: the bid while the seat holds one (all through the hand for the bidder,
   // whose contract matters more than its trick count), else the tricks taken. Both together only
   // fit the line shrunk.
   static void PanelBidLineFormat(i32 bid, i32 tricks, char* buffer, u32 size);

   i32 GameNumberGet() override { return 25; }
   const char* GameNameGet() override { return "Pitch"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Pitch"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TricksPerHandGet() override { return PITCH_HAND_SIZE; }
   // The game points of the tricks count toward the point for game.
   bool TrickPointsShownCheck() override { return true; }
   // Ten 10, ace 4, king 3, queen 2, jack 1.
   i32 CardPointsGet(const Card* card) override;

   void Init() override;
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
   void ResultsShow() override;
   void ResultsHide() override;

   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   // The active player still has to bid.
   bool BiddingCheck();
   // The highest bid so far, -1 when nobody bid.
   i32 BidHighestGet();
   // The players who have bid or passed.
   i32 BiddersCount();
   // The first player in table order holding the highest bid of at least one, or null.
   PitchPlayer* BidWinnerGet();
   // Whether the active player may give the card to the trick now.
   bool CardPlayableCheck(const Card* card);
   // 7, 11 or 21 by "GameOverCondition"; 7 for any other value.
   i32 GameOverConditionGet();
   // Finds who took high, low, jack and game, sets the bidder back when it fell short, awards the
   // points and posts the end of the hand or of the game.
   void HandScore();
   // One point to the player when the rules let it score: true when it reached the target.
   bool PointAward(PitchPlayer* player, PitchPlayer* bidder, bool bidMade, i32 highestBid, i32 target);

   // The computer player: a pass or a bid from two to four.
   i32 AIBidChoose(const PitchPlayer* player);
   Card* AICardChoose();

   PitchPlayer* PitchPlayerGet(i32 id) { return dynamic_cast<PitchPlayer*>(PlayerGet(id)); }

   // Saved.
   bool bidding = false;
};
} // namespace Corvale
