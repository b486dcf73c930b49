// Whist: two partnerships, all 52 cards dealt, the dealer's last card turned for trump and taken
// into its hand at its first turn, thirteen tricks, one point a side for every trick above six; the
// game ends after the hand in which a side reaches the target of the options.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"

namespace Corvale
{
class Team;

class Whist : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Whist instance;

   i32 GameNumberGet() override { return 37; }
   const char* GameNameGet() override { return "Whist"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Whist"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   // Two partnerships score, so a game can end.
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return 13; }
   bool BestWinTimeRecordCheck() override { return false; }

   void Init() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void Refresh() override;
   void AITurnTake() override;
   void HandsSort() override;
   void ResultsShow() override;
   void ResultsHide() override;

   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   // 5, 7 or 9 by "ScoreToWin"; 5 for any other value and when it has none.
   i32 ScoreToWinGet();
   // The turned card still lies on the Draw pile for the dealer to take.
   bool TrumpCardWaitingCheck();
   // The dealer on turn takes the turned card into its hand and the trump indicator shows.
   void TrumpCardTake();
   // The team's tricks of this hand above six, or 0.
   i32 TeamHandPointsGet(const Team* team);
   void TeamHandScore(Team* team);
   // Scores both teams and posts the end of the hand or of the game.
   void HandScore();
};
} // namespace Corvale
