// Old Maid: every player discards his pairs, then in turn draws one card from the player before
// him and discards the pair it makes; whoever is left holding the odd card, the Joker, loses.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"

namespace Corvale
{
class Card;
class CardPile;

constexpr i32 OLD_MAID_DECK_SIZE = 41;

class OldMaid : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static OldMaid instance;

   i32 GameNumberGet() override { return 19; }
   const char* GameNameGet() override { return "OldMaid"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::OldMaid"; }
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   const char* CardFrontStyleGet() override { return "OldMaid"; }
   // Its own faces: the card page's choice would change the other games and not this one.
   bool CardStyleChoiceCheck() override { return false; }

   void Init() override;
   void GameNew() override;
   void TurnBegin() override;
   void AITurnTake() override;
   void Refresh() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void CardChoose(Card* card) override;
   void CardDoubleClick(Card* card) override;

   CardPile* DrawPileGet();
   CardPile* DiscardPileGet();
   // The Joker, then the Aces to the Tens in four suits: every rank pairs off but the Joker's.
   void DeckBuild(CardPile* pile);
   // The hand of the nearest player before this one (cyclic) that holds cards; null when none.
   CardPile* DrawSourceGet(const Player* player);
   // The first card in pile order with a later card of its rank, and that later card.
   static bool PairFind(const CardPile* hand, Card** first, Card** second);

   bool firstTurn = false;
   bool firstRound = false;
   i32 firstPlayerID = -1;
   bool cardTaken = false;
};
} // namespace Corvale
