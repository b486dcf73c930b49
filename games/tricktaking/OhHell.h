// Oh Hell: four players alone, thirteen hands of one to thirteen cards each (or thirteen down to
// one), the card turned from the rest of the pack names trump, every player bids its tricks and
// only an exact bid scores; the highest total after the thirteenth hand wins.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
constexpr i32 OH_HELL_BID_NONE = -1;
constexpr i32 OH_HELL_HANDS = 13;

class OhHellPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::OhHellPlayer"; }

   static void ReflectionRegister();

   // The tricks bid this hand.
   i32 bid = OH_HELL_BID_NONE;
};

class OhHell : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static OhHell instance;
   // A panel's line of the tricks taken against the bid ("Tricks: 2/3"): the two together
   // with their labels only fit the line shrunk.
   static void PanelTricksLineFormat(i32 tricks, i32 bid, char* buffer, u32 size);

   i32 GameNumberGet() override { return 18; }
   const char* GameNameGet() override { return "OhHell"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::OhHell"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TricksPerHandGet() override { return OH_HELL_HANDS; }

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
   bool LoadCheck(JSONValue* document) override;

   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   // The cards each player holds at this hand's begin.
   i32 CardsPerHandGet();
   // The active player still has to bid.
   bool BiddingCheck();
   // Scores every exact bid and posts the end of the hand or of the game.
   void HandScore();

   // The computer player.
   i32 AIBidGet(const Player* player);
   bool AIAvoidTricksCheck();
   Card* AICardChoose();

   OhHellPlayer* OhHellPlayerGet(i32 id) { return dynamic_cast<OhHellPlayer*>(PlayerGet(id)); }

   // Saved.
   i32 handIndex = -1;
   bool trumpEstablished = false;
};
} // namespace Corvale
