// Spades: two fixed partnerships, spades always trump, every player bids its tricks (or nil, or
// double nil blind) and each side scores its contract, its nil bids and its overtricks, ten of
// which cost a hundred points; the game ends at the winning or the losing total of the options.
#pragma once

#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
class Sound;

// The bids of Command 13: nil, one to thirteen tricks, double nil.
constexpr i32 SPADES_BID_NONE = -1;
constexpr i32 SPADES_BID_NIL = 0;
constexpr i32 SPADES_BID_DOUBLE_NIL = 14;
constexpr i32 SPADES_HAND_SIZE = 13;

class SpadesPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::SpadesPlayer"; }

   static void ReflectionRegister();

   i32 bid = SPADES_BID_NONE;
};

class SpadesTeam : public Team
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::SpadesTeam"; }

   static void ReflectionRegister();

   // Overtricks not yet paid for, 0 to 9.
   i32 bags = 0;
};

// What TeamHandScore adds for one hand, by part.
struct SpadesHandScore
{
   i32 nil = 0;
   i32 contract = 0;
   i32 bagPenalty = 0;
   i32 overtricks = 0;
   i32 bagsAfter = 0;

   i32 TotalGet() const { return nil + contract + bagPenalty + overtricks; }
};

class Spades : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Spades instance;

   i32 GameNumberGet() override { return 32; }
   const char* GameNameGet() override { return "Spades"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Spades"; }
   Player* PlayerCreate() override;
   Team* TeamCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return SPADES_HAND_SIZE; }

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
   // False only under the option "TwoOfClubs".
   bool LeftOfDealerLeadsCheck();
   void FirstTrickLeaderSet();
   // Whether the active player may give the card to the trick now.
   bool CardPlayableCheck(const Card* card);
   // 250, 500, 750 or 1000 by "WinCondition"; 1000 for any other value.
   i32 WinConditionGet();
   // -100 to -400 by "LoseCondition"; -300 for any other value.
   i32 LoseConditionGet();
   // A local human on turn sees its hand turn face up.
   void ActiveHumanHandShow();
   // Scores both teams and posts the end of the hand or of the game.
   void HandOver();
   // The team's points of the hand, by part, from its players' bids and tricks and its bags; the
   // score and the bags themselves are not touched.
   SpadesHandScore TeamHandScoreGet(const Team* team);
   // Adds the hand's points to the team and keeps its new bags.
   void TeamHandScore(Team* team);

   // The computer player: 1 avoids tricks, 2 lets a winning partner be, 0 tries to win.
   i32 AIPlayModeGet();
   Card* AICardChoose();

   SpadesPlayer* SpadesPlayerGet(i32 id) { return dynamic_cast<SpadesPlayer*>(PlayerGet(id)); }

   // Saved.
   bool handShown = false;

 protected:
   Sound* glassBreakSound = nullptr;
};
} // namespace Corvale
