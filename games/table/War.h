// War: two players turn up the top cards of their piles, the higher card takes both, and equal
// cards start a war of face-down cards decided by the next face-up pair.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"

namespace Corvale
{
class CardPile;

class WarPlayer : public Player
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::WarPlayer"; }

   static void ReflectionRegister();

   // Saved with the game, so that a war limit still ends a loaded game at the same war.
   i32 warsWon = 0;
};

// The two draw piles between rounds, as ranks (1 to 13) from the bottom card up, and the wars won
// when a war limit can end the game: all that decides how a game goes on, since the players choose
// nothing. Played forward by the rules alone, it tells a game that can only come round again.
class WarPosition
{
 public:
   bool operator==(const WarPosition& other) const;
   bool operator!=(const WarPosition& other) const { return !(*this == other); }

   // The seat the end names, as War::WinnerSeatGet does; -1 while the game goes on.
   i32 WinnerSeatGet(i32 warLimit) const;
   // One round as the table plays it: both top cards, the wars they start, the cards collected.
   void RoundPlay(bool peace, i32 warCards);

   // Rounds from this position to the first one the game will come back to for ever, and so
   // never end; -1 when it ends first, or does not come round within roundsMax.
   i32 LoopRoundsGet(bool peace, i32 warCards, i32 warLimit, i32 roundsMax) const;

   u8 ranks[2][52] = {};
   i32 counts[2] = {0, 0};
   i32 wars[2] = {0, 0};
   bool warsCounted = false;
};

// Seat 0 or 1, whose card of these ranks (1 to 13, the ace high) wins a battle; -1 on equal ranks.
i32 WarBattleWinnerGet(i32 rank0, i32 rank1, bool peace);

class War : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static War instance;

   i32 GameNumberGet() override { return 36; }
   const char* GameNameGet() override { return "War"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::War"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 2; }
   i32 PlayersMaximumGet() override { return 2; }

   void Init() override;
   void TextsRefresh() override;
   void GameNew() override;
   void AITurnTake() override;
   void TurnBegin() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void Refresh() override;
   bool CardChooseOnClickCheck(Card* card) override;
   void CardChoose(Card* card) override;

   CardPile* DrawPileGet(i32 seat);
   CardPile* TrickPileGet(i32 seat);
   // The wars seat 0 or 1 has won; 0 for a seat that is missing.
   i32 WarsWonGet(i32 seat);
   // Cards a war puts face down: 5 in peace, else 3.
   i32 WarCardsGet();
   // The number of won wars that ends the game; 0 when only the cards end it.
   i32 WarLimitGet();
   // The seat whose card wins a battle of these ranks (1 to 13, the ace high); -1 on equal ranks.
   i32 BattleWinnerGet(i32 rank0, i32 rank1);
   // The seat the game's end names, -1 while it goes on.
   i32 WinnerSeatGet();
   // The card the player on turn may play now, or null.
   Card* PlayableCardGet();
   // The table between rounds; false while cards lie on it or a pile is missing.
   bool PositionGet(WarPosition* position);
   // True once the game has reached a position it will come back to for ever: a draw.
   bool LoopReachedCheck();

   bool inWar = false;
   i32 delayShowCards = 0;

 protected:
   void EndCheck();

 private:
   // The last position between rounds and the rounds from it to the loop (-1: the game ends),
   // so that each round plays one round forward instead of searching again; a position that does
   // not follow (a loaded game) searches again.
   WarPosition forecastPosition;
   i32 forecastLoopRounds = -1;
   bool forecastKnown = false;
   // The options the forecast was made under: a change of them in mid-game searches again.
   bool forecastPeace = false;
   i32 forecastWarLimit = 0;
};
} // namespace Corvale
