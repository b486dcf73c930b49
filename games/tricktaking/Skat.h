// Skat: three players bid for the right to declare; the declarer may take up the two-card skat and
// lay two cards away, names a suit, Grand or Null and perhaps an announcement, and plays ten tricks
// alone against the other two. Only the declarer scores, by the contract's value and the bid.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/Table.h"

namespace Corvale
{
class MessageBoxPopup;

enum SkatAnnouncementType : i32
{
   SKAT_ANNOUNCEMENT_UNDECLARED = -1,
   SKAT_ANNOUNCEMENT_NONE = 0,
   SKAT_ANNOUNCEMENT_SCHNEIDER = 1,
   SKAT_ANNOUNCEMENT_SCHWARZ = 2,
   SKAT_ANNOUNCEMENT_OPEN = 3
};

enum SkatContractType : i32
{
   SKAT_CONTRACT_UNDECLARED = -1,
   SKAT_CONTRACT_HEARTS = 0,
   SKAT_CONTRACT_SPADES = 1,
   SKAT_CONTRACT_DIAMONDS = 2,
   SKAT_CONTRACT_CLUBS = 3,
   SKAT_CONTRACT_GRAND = 4,
   SKAT_CONTRACT_NULL = 5
};

enum SkatState : i32
{
   SKAT_STATE_HAND_START = 0,
   SKAT_STATE_DEALING = 1,
   SKAT_STATE_BIDDING = 2,
   SKAT_STATE_SKAT_DECISION = 3,
   SKAT_STATE_DISCARDING = 4,
   SKAT_STATE_DECLARING = 5,
   SKAT_STATE_PLAYING = 6
};

// The bid field's marks besides an amount.
constexpr i32 SKAT_BID_NONE = -1;
constexpr i32 SKAT_BID_PASSED = -2;

// Skat's own commands; 13 (bid), 14 (pass) and 31 (hold) are the framework's codes, and the
// discard is the pass-cards button's 22.
constexpr i32 SKAT_COMMAND_CONTRACT = 32;
constexpr i32 SKAT_COMMAND_ANNOUNCEMENT = 33;
constexpr i32 SKAT_COMMAND_FORFEIT = 34;
constexpr i32 SKAT_COMMAND_PICK_UP = 35;
constexpr i32 SKAT_COMMAND_HAND = 36;

// "GameOverCondition".
enum SkatGameOverCondition : i32
{
   SKAT_GAME_OVER_6_HANDS = 0,
   SKAT_GAME_OVER_12_HANDS = 1,
   SKAT_GAME_OVER_24_HANDS = 2,
   SKAT_GAME_OVER_36_HANDS = 3,
   SKAT_GAME_OVER_500_POINTS = 4,
   SKAT_GAME_OVER_1000_POINTS = 5
};

class SkatPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::SkatPlayer"; }

   static void ReflectionRegister();

   // -1 not acted this round, -2 passed, else the amount bid or held.
   i32 bid = -1;
   bool resigned = false;
};

class Skat : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Skat instance;

   i32 GameNumberGet() override { return 31; }
   const char* GameNameGet() override { return "Skat"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Skat"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 3; }
   i32 PlayersMaximumGet() override { return 3; }
   i32 TricksPerHandGet() override { return 10; }
   bool BestWinTimeRecordCheck() override { return false; }
   const char* TrickReviewLayerNameGet() override { return "TrickReviewPrevious3Players"; }
   const char* TrickReviewHandLayerNameGet() override { return "TrickReviewHand3Players"; }
   // The card points decide the hand.
   bool TrickPointsShownCheck() override { return true; }

   void Init() override;
   void Deinit() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void SubgameEvent(i32 value) override { StateSet(static_cast<SkatState>(value)); }
   void TurnBegin() override;
   void AITurnTake() override;
   void Refresh() override;
   bool CommandExecute(const Command& command) override;
   void ControlsRefresh() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void HandsSort() override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   // Chosen cards are selected rather than played while the declarer lays two away.
   bool ExtraCheck() override { return state == SKAT_STATE_DISCARDING; }
   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   i32 CardPointsGet(const Card* card) override;
   i32 HandSortTypeGet() override { return HandSortTypeForContractGet(handSortContractType); }
   void TrickWinnerDetermine(Player** playerOut, Card** cardOut) override;
   // The selected cards of the declarer's Hand go face down to the skat.
   virtual void CardsDiscard();

   // Enters a phase of the hand.
   void StateSet(SkatState stateNew);
   // Bidding: whose turn it is and who answers, after each bid, hold or pass.
   void BiddingAdvance();
   bool BidTurnCheck();
   bool BidHolderCheck(const Player* player) { return player && player == BidHolderGet(); }
   // The first player after the dealer who has not passed, or null.
   Player* BidHolderGet();
   // The largest standing bid, or -1.
   i32 BidHighestGet();
   // The least amount a bidder may name now; 0 without "ValidBidAmounts".
   i32 BidNextGet();
   bool BidAmountValidCheck(i32 amount);
   // The player with a standing bid once the bidding is won, or null.
   SkatPlayer* DeclarerGet();
   // Whether the active player may give the card to the trick now.
   bool CardPlayableCheck(const Card* card);
   // Whether the card would take the current trick from its best card so far.
   bool CardBeatsTrickCheck(const Card* card);
   // Whether card beats best, the trick's best card so far, under the declared contract.
   bool CardBeatsCheck(const Card* card, const Card* best);
   // A trump of the declared contract: a Jack, or a card of the trump suit.
   bool CardTrumpCheck(const Card* card);
   i32 MatadorsGet(const CardPile* pile, bool skatAdded, SkatContractType contract);
   i32 MatadorsInCardsGet(const Table<Card*>& cards, SkatContractType contract);
   i32 DeclarerCardPointsGet();
   // The declarer's points for the hand, from the contract, the bid, the tricks and the skat.
   i32 HandScoreGet();
   // Scores the declarer and posts the end of the hand or of the game.
   void HandScore();
   i32 HandSortTypeForContractGet(SkatContractType contract);
   SkatGameOverCondition GameOverConditionGet();
   // The forfeit box's Yes: the forfeit, and the contract popup leaves.
   static void HandForfeitConfirm(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   void DiscardButtonUpdate();

   // The computer player: rule-based, it draws no random numbers, never announces and never
   // forfeits.
   SkatContractType ContractChooseAI();
   i32 GameValueEstimate(SkatContractType contract);
   void BidAI();
   void SkatPickUpAI();
   void DiscardAI();
   void DeclareAI();
   Card* CardChooseAI();
   Card* CardChooseSuitAI(const Table<Card*>& strongest, const Table<Card*>& valuable);
   Card* CardChooseGrandAI(const Table<Card*>& strongest, const Table<Card*>& valuable);
   Card* CardChooseNullAI(const Table<Card*>& strongest);
   // No stronger card of its kind is left outside the active player's Hand.
   bool CardHighestRemainingCheck(const Card* card);
   // A card of the shortest side suit without its Ace or Ten, when that suit holds one card or none.
   Card* ShortSuitCardGet(const Table<Card*>& cards);
   // The player failed to follow a lead of that suit in this hand (Jacks count as the trump suit).
   bool PlayerVoidCheck(const Player* player, i32 suit);
   // The same with the Jacks never counting as the suit.
   bool PlayerVoidPlainCheck(const Player* player, i32 suit);
   // The other defender; none for the declarer.
   Player* PartnerGet(const Player* player);

   SkatPlayer* SkatPlayerGet(i32 id) { return dynamic_cast<SkatPlayer*>(PlayerGet(id)); }
   Table<i32> ValidBidAmountsGet();

   // Saved.
   i32 handIndex = 0;
   SkatAnnouncementType announcementType = SKAT_ANNOUNCEMENT_UNDECLARED;
   SkatContractType contractType = SKAT_CONTRACT_UNDECLARED;
   SkatContractType handSortContractType = SKAT_CONTRACT_DIAMONDS;
   SkatState state = SKAT_STATE_HAND_START;
   bool declarerPickedUpSkat = false;
   i32 matadorCount = 0;
   bool resignAvailableWhileDeclaring = false;
   // The two cards dealt to the skat, and the two in it when the contract was declared.
   Table<i32> initialSkatCardIDs;
   Table<i32> finalSkatCardIDs;
};
} // namespace Corvale
