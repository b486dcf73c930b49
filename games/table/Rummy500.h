// Rummy 500 for two: takes from the stock or deep into the discard pile, melds and lay-offs on 17
// shared piles, and hand scores from the cards each player melded until one reaches 500.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "core/Table.h"
#include "games/table/GinRummyMelds.h"

namespace Corvale
{
class Card;
class CardPile;

constexpr i32 RUMMY500_MELD_PILES = 17;
constexpr i32 RUMMY500_WINNING_SCORE = 500;

// A found meld or lay-off: Gin Rummy's candidate, its type the kind (set or run) and its lay-off
// pile the target; the split flags stay unused, so MeldsClear frees both games' lists.
using Rummy500MeldCandidate = MeldCandidate;

class Rummy500Player : public Player
{
 public:
   void Clear() override;
   void Deinit() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::Rummy500Player"; }
   static void ReflectionRegister();
   void CountersClear();

   i32 meldPoints = 0;
   i32 deadwood = 0;
   // Every card this player put on a meld pile this hand: who melded a shared card is known only here.
   Table<i32> meldedCardIDs;
};

// The size of Rummy 500's lines in the player panels: its words for melds run long in several
// languages, and a hand's meld total has three digits.
constexpr float RUMMY500_PANEL_LINE_SCALE = 0.75f;

class Rummy500 : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static Rummy500 instance;

   i32 GameNumberGet() override { return 28; }
   const char* GameNameGet() override { return "Rummy500"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Rummy500"; }
   i32 PlayersMinimumGet() override { return 2; }
   i32 PlayersMaximumGet() override { return 2; }
   Player* PlayerCreate() override;

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void AITurnTake() override;
   bool Load(JSONValue* document) override;
   bool CommandExecute(const Command& command) override;
   void Refresh() override;
   void ResultsShow() override;
   void ResultsHide() override;
   void ControlsRefresh() override;
   void HandsSort() override;
   void CardPileCardAddedNotify(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   void CardStackAddBeginNotify(CardPile* pile, CardPile* oldPile, Card* card) override;

   CardPile* StockGet();
   CardPile* DiscardPileGet();
   CardPile* MeldPileGet(i32 index);
   // The card's points: pictures and tens 10, two to nine their rank (5 with "5Points"), the ace
   // 15 when it counts high, else 1 (5 with "5Points").
   i32 CardValueGet(const Card* card, bool aceHigh);
   // A meld pile's ace counts high in a set and in a run that holds a King.
   static bool PileAceHighCheck(const CardPile* pile);
   // The value of the cards on the meld piles that the player melded.
   i32 PlayerMeldValueGet(const Rummy500Player* player, i32 pileCardsMin);

   // Rules questions. strict asks the top card, too, to be meldable (the computer's take).
   bool DiscardTakeCheck(Card* card, bool strict);
   bool DiscardCheck(Card* card);
   bool MeldDropCheck(CardPile* pile, Card* card);
   bool MeldsValidCheck();
   bool PassAllowedCheck();
   void MeldUndo();
   void MeldUndoAll();
   void HandScore();
   void MeldPilesLayout();
   void ButtonsUpdate();
   // Computer players' melds drawn with the marked tint, every other card plain.
   void CardColorsRefresh();

   // The meld finder: every maximal set and run among the cards (sorted in place) and every lay-off
   // of them onto the given table piles; it does not choose between overlapping candidates.
   static void MeldsFind(MeldCandidateList& list, Table<Card*>& cards, const Table<CardPile*>* tableMelds);
   static void MeldSetsFind(MeldCandidateList& list, Table<Card*>& cards);
   static void MeldRunsFind(MeldCandidateList& list, Table<Card*>& cards);
   static void RunLayoffsFind(MeldCandidateList& list, const Table<Card*>& cards, CardPile* pile, i32 suit,
                              i32 low, i32 high, bool aceLowPass);
   void TableMeldPilesGet(Table<CardPile*>& out);
   i32 MeldValueGet(const Rummy500MeldCandidate* candidate);

   // The computer player.
   void AITake();
   void AIMeldStep();
   void AIDiscard();

   bool allHandsVisible = false;
   bool cardTaken = false;
   bool cardDiscarded = false;
   bool playerPassed = false;
   i32 takenDiscardCardID = -1;
   bool takenDiscardWasTopCard = false;
   // This turn's melded cards, in order: the undo stack.
   Table<i32> meldedCardIDs;

   float meldPileOffsetMax = 0.0f;
   float meldPileCardOffsetMin = 0.0f;
   float meldPileCardOffsetMax = 0.0f;
   float meldPileRowWidthMax = 0.0f;
   float meldPileRowWidthStepSize = 0.0f;

 protected:
   bool LowCardsFivePointsCheck();
   bool TopDiscardMustBeMeldedCheck();
   bool CardInActiveHandCheck(const Card* card);
};
} // namespace Corvale
