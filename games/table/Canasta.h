// Partnership Canasta for four: two decks and four jokers, melds of a rank per team on meld slots,
// wild twos and jokers, red threes, the frozen discard pile, going out with the partner's leave, and
// hand scores to 5000.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Team.h"
#include "core/Color.h"
#include "core/Point.h"
#include "core/Table.h"
#include "gui/widgets/ContainerWidget.h"

namespace Corvale
{
class Card;
class CardPile;
class CanastaMeldWidget;
class LabelWidget;
class NumberLabelWidget;
class PressButtonWidget;

enum CanastaState : i32
{
   CanastaStateDraw = 0,
   CanastaStatePlay = 1,
   CanastaStateGoOutPermission = 2
};

enum CanastaCommand : i32
{
   COMMAND_CANASTA_PERMISSION_YES = 35,
   COMMAND_CANASTA_PERMISSION_NO = 36,
   COMMAND_CANASTA_GO_OUT_ASK = 37,
   COMMAND_CANASTA_HAND_END = 39
};

constexpr i32 CANASTA_WINNING_SCORE = 5000;
constexpr i32 CANASTA_CARDS_DEALT = 11;
// Rank indices run 0 (joker) to 13 (King).
constexpr i32 CANASTA_RANKS = 14;

// A card's points: joker 50, ace and two 20, three to seven 5, eight to king 10.
i32 CanastaCardValueGet(i32 rank);

class CanastaTeam : public Team
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::CanastaTeam"; }
   static void ReflectionRegister();

   i32 handScore = 0;
   bool initialMeldMadeTurnBegin = false;
   bool wentOut = false;
};

// One team's place for the melded cards of one rank: cards land on the movement pile and settle on
// the meld pile once their flight ends; the rules count both.
struct CanastaMeldSlot
{
   bool northSouth = true;
   i32 rank = -1;
   bool red = false;
   Point2F positionOffset;
   CardPile* movementPile = nullptr;
   CardPile* meldPile = nullptr;
   CanastaMeldWidget* widget = nullptr;
   ColorRGBA8 rankTextColor{255, 255, 255, 255};
   ColorRGBA8 canastaTextColorNatural{255, 255, 255, 255};
   ColorRGBA8 canastaTextColorMixed{255, 255, 255, 255};

   i32 TeamIDGet() const { return northSouth ? 0 : 1; }
   i32 SecondaryIDGet() const;
};

// A slot's button with the rank, the counts and the canasta mark.
class CanastaMeldWidget : public ContainerWidget
{
 public:
   void Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification) override;
   void Deinit() override;
   const char* TypeNameGet() override { return "CanastaMeld"; }
   void Refresh();

   CanastaMeldSlot* slot = nullptr;
   PressButtonWidget* button = nullptr;
   LabelWidget* rankLabel = nullptr;
   NumberLabelWidget* cardCountNatural = nullptr;
   NumberLabelWidget* cardCountMixed = nullptr;
   NumberLabelWidget* wildCount = nullptr;
   LabelWidget* runLabelNatural = nullptr;
   LabelWidget* runLabelMixed = nullptr;
   LabelWidget* wildLabel = nullptr;
   LabelWidget* canastaIndicator = nullptr;
   // The button's look: "MeldEmpty", "MeldNatural"... (its hovered and pressed states add "Over"
   // and "Down").
   char look[24] = "";
};

// A team's meld counts: naturals and wild cards per rank.
struct CanastaMeldCounts
{
   i32 naturals[CANASTA_RANKS] = {};
   i32 wilds[CANASTA_RANKS] = {};
};

class Canasta : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static Canasta instance;

   i32 GameNumberGet() override { return 3; }
   const char* GameNameGet() override { return "Canasta"; }
   const char* LayerNameGet() override { return "Canasta"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Canasta"; }
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 PlayersCountGet() override { return 4; }
   i32 TeamsCountGet() override { return 2; }
   Team* TeamCreate() override;

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void Update(u32 elapsed) override;
   void TextsRefresh() override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void AITurnTake() override;
   bool Load(JSONValue* document) override;
   void SubgameEvent(i32 value) override;
   void ResultsShow() override;
   void ResultsHide() override;
   void ControlsRefresh() override;
   void Refresh() override;
   void HandsSort() override;
   bool CommandExecute(const Command& command) override;
   void CardPileCardAddedNotify(CardPile* pile, Card* card) override;
   void CardChoose(Card* card) override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   void CardDropRefusedNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   bool CardChooseOnClickCheck(Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   i32 DropTargetCountGet() override { return meldSlots.count; }
   Widget* DropTargetWidgetGet(i32 index) override;
   CardPile* DropTargetCardPileGet(i32 index) override;

   // The game's own operations.
   virtual void TurnUndo();
   virtual void GoOutPermissionAnswer(bool answer);
   virtual void GoOutPermissionPopupShow();
   virtual void GoOutPermissionPopupHide();

   // Piles and slots.
   CardPile* StockGet();
   CardPile* DiscardPileGet();
   CanastaMeldSlot* MeldSlotGet(i32 rank, i32 teamID, bool red);
   CanastaMeldSlot* MeldSlotOfPileGet(const CardPile* pile);
   CardPile* MeldPileGet(i32 rank, i32 teamID, bool red);
   CardPile* MeldMovementPileGet(i32 rank, i32 teamID, bool red);
   i32 MeldSlotCountGet() { return meldSlots.count; }
   Widget* MeldSlotWidgetGet(i32 index);
   CardPile* MeldSlotPileGet(i32 index);
   void MeldWidgetsRefresh();
   // Movement-pile cards whose flight ended settle on the meld pile.
   void MeldSlotsStep();

   // Rules and scores.
   void MeldCountsGet(i32 teamID, CanastaMeldCounts& counts);
   i32 MeldPointsGet(i32 teamID, bool withRedThrees, bool redThreesPositive, bool countShortMelds);
   i32 InitialMeldMinimumGet(i32 teamID);
   bool InitialMeldMetCheck(i32 teamID);
   i32 HandPenaltyGet(i32 teamID);
   bool MeldCompleteCheck(i32 rank, i32 teamID);
   i32 MeldWildCountGet(i32 rank, i32 teamID);
   // The may-drop test; report shows the refusal's message box to a local human on turn.
   bool CardDropTest(CardPile* pile, Card* card, bool report);
   // The last card of the hand completes the meld that brings this turn's taken pile into it.
   bool PileRestArrivesCheck(CardPile* pile, Card* card);
   bool TurnEndCheck(CardPile* pile, Card* card, bool report);
   bool DiscardTopTakeCheck();
   bool DiscardPileTakeCheck();
   i32 DiscardTakeMeldPointsProject();
   virtual void HandEnd();

   // The computer player. Each plan works on a scratch copy of the hand and the team's counts;
   // useDiscard counts the discard pile's top card as taken, execute posts the plan's drops, progress
   // tells whether a card would be or was melded.
   bool DiscardPileTakeAI();
   bool GoOutAskCheck();
   bool GoOutPlanFind(bool useDiscard, bool execute, bool* progress = nullptr);
   bool GoOutPlan(bool useDiscard, bool executeStage1, bool executeStage2, i32 pass, i32 rank,
                  bool* progress = nullptr);
   bool InitialMeldPlan(bool useDiscard, bool execute, bool* progress = nullptr);
   bool MeldsAddPlan(bool useDiscard, bool execute, bool* progress = nullptr);
   // The discard of the two passes, then the other ranks, then any card: the first the turn-end
   // check accepts; null when none.
   Card* AIDiscardChoose();
   void TeamScoreLinesRefresh();
   void ButtonsUpdate();

   i32 ActiveTeamIDGet();
   CanastaTeam* CanastaTeamGet(i32 teamID);

   static void OnMayIGoOutClick(PressButtonWidget* button, void* game);
   static void OnHandEndClick(PressButtonWidget* button, void* game);

   // Saved.
   i32 state = CanastaStateDraw;
   bool cardDiscarded = false;
   bool discardPileFrozen = false;
   bool discardPileFrozenTurnBegin = false;
   i32 cardFromDiscardPileID = -1;
   bool goOutPermissionRequested = false;
   bool goOutPermissionGranted = false;
   Table<i32> handUndoList;
   Table<i32> discardUndoList;

   // Not saved.
   ContainerWidget* meldTrayNorthSouth = nullptr;
   ContainerWidget* meldTrayEastWest = nullptr;
   Table<CanastaMeldSlot*> meldSlots;
   Widget* frozenIndicator = nullptr;
   PressButtonWidget* mayIGoOutButton = nullptr;
   PressButtonWidget* handEndButton = nullptr;
   // The computer undid a turn whose discard every card failed: it draws from the stock and only
   // discards for the rest of that turn. Cleared at turn begin.
   bool aiTurnFallback = false;
   // The computer's calls in its play this turn: a plan whose drops the rules keep refusing ends in
   // the same undo.
   i32 aiPlayCalls = 0;

 protected:
   void MeldSlotsCreate();
   void MeldSlotsRelease();
   void MeldSlotWidgetCreate(CanastaMeldSlot* slot);
   void MessageShow(const char* textKey, bool report);
   bool CardInActiveHandCheck(const Card* card);
   // Every hand face up and sorted, then the score.
   void HandEndWithHandsShown();
   void FrozenIndicatorRefresh();
};
} // namespace Corvale
