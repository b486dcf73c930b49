// Fan Tan: the whole deck is dealt out, and in turn each player lays one card on the foundations:
// a starter opens a suit, which then builds down and up from it one card at a time. A player who
// cannot lay a card passes; the first to empty his hand wins.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"

namespace Corvale
{
class Card;
class CardPile;

constexpr i32 FAN_TAN_GROUPS = 4;
constexpr i32 FAN_TAN_FOUNDATIONS = 3 * FAN_TAN_GROUPS;

class FanTan : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static FanTan instance;

   i32 GameNumberGet() override { return 9; }
   const char* GameNameGet() override { return "FanTan"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::FanTan"; }
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   bool BestWinTimeRecordCheck() override { return false; }

   void Init() override;
   void Deinit() override;
   void GameNew() override;
   bool Load(JSONValue* document) override;
   void AITurnTake() override;
   void Refresh() override;
   void HandsSort() override;
   bool CommandExecute(const Command& command) override;
   void ResultsShow() override;
   void ResultsHide() override;
   bool CardChooseOnClickCheck(Card* card) override;
   void CardDoubleClick(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   CardPile* DrawPileGet();
   // The foundation with that secondary ID (0..11: a group's down, starter and up piles).
   CardPile* FoundationGet(i32 index);
   // Whether any card of the hand fits any foundation.
   bool PlayableCheck(const CardPile* hand);
   // Whether the suit has opened a group already.
   bool StarterSuitPlacedCheck(i32 suit) const;
   void StartersClear();

   i32 startersPlaced = 0;
   // The suits of the opened groups in opening order; -1 for a group not opened yet.
   i32 starterSuits[FAN_TAN_GROUPS] = {-1, -1, -1, -1};
};
} // namespace Corvale
