// Euchre: two partnerships with a 24-card pack, five cards each and one of the kitty turned up,
// two rounds of bidding for trump (or, by option, a no-trump game), the two bowers, going alone,
// and points for three or more tricks up to a target.
#pragma once

#include "cardgame/CardNames.h"
#include "cardgame/Team.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
// -1 while bidding, a suit, or one of the two no-trump games.
enum EuchreTrumpSuit : i32
{
   EUCHRE_TRUMP_NONE = -1,
   EUCHRE_TRUMP_HIGH = 4,
   EUCHRE_TRUMP_LOW = 5
};

constexpr i32 EUCHRE_HAND_SIZE = 5;

class EuchrePlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::EuchrePlayer"; }

   static void ReflectionRegister();

   i32 bid = -1;
   // Made trump this hand.
   bool called = false;
};

class EuchreTeam : public Team
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::EuchreTeam"; }

   static void ReflectionRegister();

   i32 bags = 0;
};

class Euchre : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Euchre instance;

   i32 GameNumberGet() override { return 8; }
   const char* GameNameGet() override { return "Euchre"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Euchre"; }
   Player* PlayerCreate() override;
   Team* TeamCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return EUCHRE_HAND_SIZE; }
   i32 HandSortTypeGet() override;
   bool TrickCompleteCheck() override;
   void TrickWinnerDetermine(Player** playerOut, Card** cardOut) override;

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

   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   // Euchre's own operations, in their virtual order.
   virtual i32 TurnedUpSuitGet() { return turnedUpSuit; }
   virtual bool KittyEmptyCheck();
   // The caller's partner leaves the hand; its cards go to the Discard pile.
   virtual void PartnerSitOut(Player* caller);
   virtual i32 TeamTricksCount(const Team* team);
   // The computer player's choices: see the play choice.
   virtual Card* SuitLowestChoose(const Table<Card*>& cards, i32 suit);
   // The weakest card of the effective suit that beats winning, whose rank (ace 14) counts as rank.
   virtual Card* SuitLowestToBeatChoose(const Table<Card*>& cards, i32 suit, const Card* winning, i32 rank);
   virtual Card* DiscardChoose(const Table<Card*>& cards, i32 suitKept);
   // -1, a suit, or a no-trump game: the bid the hand is worth.
   virtual i32 BidEvaluate(const Player* player);
   virtual Table<Card*> EffectiveSuitCardsGet(const Player* player, i32 suit);
   virtual void KittyTurnDown();
   virtual void KittyPickUp();
   virtual bool ActivePlayerDealerCheck();
   virtual void SecondarySuitSet(Suit suit) { secondarySuit = suit; }
   virtual Suit SecondarySuitGet() { return secondarySuit; }
   virtual void EuchreTrumpSuitSet(i32 value) { euchreTrumpSuit = static_cast<EuchreTrumpSuit>(value); }
   virtual i32 EuchreTrumpSuitGet() { return euchreTrumpSuit; }

   // The bid popup's buttons, for the active player; false when the bid is not open to it.
   // A suit (0-3) in the second round, or High (4) or Low (5) when offered.
   bool BidCall(i32 value, bool alone);
   // Orders up the turned card in the first round.
   bool BidPickUp(bool alone);
   bool BidPass();
   bool BiddingCheck() { return euchreTrumpSuit == EUCHRE_TRUMP_NONE; }
   bool NoTrumpOfferedCheck();

   // The rules of a card: the ace ranks 14; the left bower counts as trump.
   bool RightBowerCheck(const Card* card) const;
   bool LeftBowerCheck(const Card* card) const;
   i32 EffectiveSuitGet(const Card* card) const;
   bool TrumpCheck(const Card* card) const;
   // Whether the active player may play the card now.
   bool CardLegalCheck(const Card* card);
   // Whether c takes the trick from best.
   bool CardBeatsCheck(const Card* c, const Card* best);
   // 5, 7 or 10 from "ScoreToWin"; 5 for any other value.
   i32 TargetScoreGet();
   // Scores the finished hand and posts the hand's or the game's end.
   void HandScore();
   CardPile* KittyGet() { return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1); }
   CardPile* DiscardGet() { return CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1); }
   EuchrePlayer* EuchrePlayerGet(i32 id) { return dynamic_cast<EuchrePlayer*>(PlayerGet(id)); }
   // The first player after the dealer who is in the hand.
   Player* FirstLeaderGet();

   // Saved.
   bool handShown = false;
   EuchreTrumpSuit euchreTrumpSuit = EUCHRE_TRUMP_NONE;
   Suit secondarySuit = SUIT_NONE;
   i32 northSouthScore = 0;
   i32 eastWestScore = 0;
   i32 northSouthScoreHandBegin = 0;
   i32 eastWestScoreHandBegin = 0;
   i32 northSouthBags = 0;
   i32 eastWestBags = 0;
   // Saved too, so that a load in the bidding asks about the right suit.
   Suit turnedUpSuit = SUIT_NONE;

 protected:
   // Trump becomes the value (a suit, High or Low): fields, indicator and the hand order.
   void TrumpMake(i32 value);
   void CallerMark(Player* player);
   // The dealer passed in the second round: a new hand by the next dealer.
   void Redeal();
   void BidComputer();
   Card* PlayChoose();
   Card* DealerDiscardChoose(const CardPile* hand);
   bool LowCheck() const { return euchreTrumpSuit == EUCHRE_TRUMP_LOW; }
};
} // namespace Corvale
