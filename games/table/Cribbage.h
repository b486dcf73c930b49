// Two-handed cribbage to 121 against one computer player, as a single game or a seven-game match:
// the deal, the lay-away into the dealer's crib, the starter and heels, pegging with go and last
// card, the show of both hands and the crib, skunks, and the peg board that shows the scores.
#pragma once

#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "core/Point.h"
#include "core/Table.h"
#include "gui/widgets/SpriteWidget.h"

namespace Corvale
{
class Card;
class CardPile;
class ContainerWidget;
class LabelWidget;
class NumberLabelWidget;
class Progression;
class TextEntryWidget;
class PressButtonWidget;

constexpr i32 COMMAND_CRIBBAGE_LAY_AWAY_DONE = 23;
constexpr i32 COMMAND_CRIBBAGE_GO = 24;
constexpr i32 ACTION_CRIBBAGE_PEG_MOVE = 21;

enum CribbageState : i32
{
   CribbageStateDiscard = 0,
   CribbageStatePlay = 1,
   CribbageStateDeal = 2,
   CribbageStateShow = 3
};

// The areas of the board's holes.
enum CribbageBoardArea : i32
{
   CRIBBAGE_AREA_START = 0,
   CRIBBAGE_AREA_POINTS = 1,
   CRIBBAGE_AREA_GAMES_WON = 2
};

// Where the show stands: which item's popup is open and waits for its OK.
enum CribbageShowStep : i32
{
   CRIBBAGE_SHOW_NONE = 0,
   CRIBBAGE_SHOW_PONE_HAND = 1,
   CRIBBAGE_SHOW_DEALER_HAND = 2,
   CRIBBAGE_SHOW_CRIB = 3
};

constexpr i32 CRIBBAGE_WINNING_SCORE = 121;
constexpr i32 CRIBBAGE_POINTS_HOLES = 121;
constexpr i32 CRIBBAGE_PLAYED_RANKS = 8;
constexpr i32 CRIBBAGE_PEG_COUNT = 6;
constexpr i32 CRIBBAGE_SCORE_POPUP_LINES = 5;
constexpr i32 CRIBBAGE_HAND_POPUP_LINES = 6;
constexpr i32 CRIBBAGE_QUEUE_LINES = 5;
constexpr i32 CRIBBAGE_POPUP_TEXT_SIZE = 128;
// No cribbage hand or crib scores more.
constexpr i32 CRIBBAGE_HAND_SCORE_MAX = 29;

// Lines waiting for a popup, with the title they will show under.
struct CribbagePopupQueue
{
   char title[CRIBBAGE_POPUP_TEXT_SIZE] = {};
   char lines[CRIBBAGE_QUEUE_LINES][CRIBBAGE_POPUP_TEXT_SIZE] = {};
   i32 count = 0;

   void Clear() { *this = CribbagePopupQueue(); }
   void Add(const char* queueTitle, const char* line);
};

// An in-layer popup's content, kept by the game so that the show and the claims run without
// widgets; the widgets only mirror it.
struct CribbagePopupContent
{
   bool visible = false;
   char title[CRIBBAGE_POPUP_TEXT_SIZE] = {};
   char total[CRIBBAGE_POPUP_TEXT_SIZE] = {};
   char lines[CRIBBAGE_HAND_POPUP_LINES][CRIBBAGE_POPUP_TEXT_SIZE] = {};

   // The first empty line among the first limit, or -1.
   i32 FreeLineGet(i32 limit) const;
   void Clear() { *this = CribbagePopupContent(); }
};

class CribbagePlayer : public Player
{
 public:
   static void ReflectionRegister();
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::CribbagePlayer"; }

   i32 gamesWonInMatch = 0;
   i32 scoreIncrease = 0;
   i32 cribScoreIncrease = 0;
   bool calledGo = false;
};

class CribbagePegWidget;

// One peg of the board: where it stands and the hop that brings it there.
class CribbagePeg
{
 public:
   // The scales and speed come from the constants (null: none).
   CribbagePeg(const JSONValue* constants, i32 trackIndex, i32 colorIndex);

   Point2F HolePositionGet(i32 area, i32 hole) const;
   void WidgetCreate(ContainerWidget* parent);
   void SpriteAnimationApply();
   void Place(i32 area, i32 hole, bool animate);
   void Update(u32 elapsed);
   Point2F PositionCurrentGet() const;
   // At rest, or its hop has reached its end.
   bool RestingCheck() const { return !moving || finished; }

   const JSONValue* constants = nullptr;
   Point2F scaleMin{1.0f, 1.0f};
   Point2F scaleMax{1.0f, 1.0f};
   float linearSpeed = 0.0f;
   i32 id = -1;
   i32 trackIndex = 0;
   i32 colorIndex = 0;
   i32 boardArea = CRIBBAGE_AREA_START;
   i32 holeIndex = 0;
   Point2F position;
   CribbagePegWidget* widget = nullptr;
   bool moving = false;
   bool finished = false;
   u32 duration = 0;
   u32 elapsed = 0;
   const Progression* progression = nullptr;
   Point2F start;
   Point2F end;
};

class CribbagePegWidget : public SpriteWidget
{
 public:
   void Deinit() override;
   const char* TypeNameGet() override { return "CribbagePeg"; }
   // Makes "CribbagePeg" known to the widget-type registry.
   static void TypeRegister();

   CribbagePeg* peg = nullptr;
};

class Cribbage : public NonSolitaireFrontendBasedCardGame
{
 public:
   static void ReflectionRegister();
   static Cribbage instance;

   i32 GameNumberGet() override { return 7; }
   const char* GameNameGet() override { return "Cribbage"; }
   const char* LayerNameGet() override { return "Cribbage"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Cribbage"; }
   i32 PlayersMinimumGet() override { return 2; }
   i32 PlayersMaximumGet() override { return 2; }
   Player* PlayerCreate() override;

   void Init() override;
   void GUIInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void Update(u32 elapsed) override;
   void GameNew() override;
   void SubgameNew() override;
   void TurnBegin() override;
   void AITurnTake() override;
   void SubgameEvent(i32 value) override;
   void WinnerIconsRefresh() override;
   void RefreshMark() override;
   void Refresh() override;
   void ResultsShow() override;
   void ResultsHide() override;
   bool ActionExecute(const Action& action) override;
   bool CommandExecute(const Command& command) override;
   void HandsSort() override;
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override;
   bool CardPickUpCheck(Card* card) override;
   bool CardDropCheck(CardPile* pile, Card* card) override;
   bool Save(JSONValue* document) override;
   bool Load(JSONValue* document) override;
   bool LoadCheck(JSONValue* document) override;
   virtual u32 ScorePopupDurationGet() { return 4000; }

   // The computer player's choices.
   void CribDiscardChoose(Card** first, Card** second, bool isDealer);
   Card* PeggingCardChoose();
   i32 PeggingRunEstimate(const Card* card) const;
   i32 MugginsClaimGet(i32 trueScore);

   // The buttons of the table and of the muggins popup.
   void GoPress();
   void OkPress();
   void MugginsOkPress();
   void MugginsContestPress();
   // Reads a claim as typed: blanks, a sign and digits up to the first other character, no digits
   // being 0; held within what a hand can score.
   static i32 MugginsEntryParse(const char* text);
   bool MugginsOpenCheck() const { return mugginsPlayerIndex >= 0; }
   // False while any claim is open: the human counting his own hand, or judging the computer's
   // claim, would read the answer in the hand's lines and total.
   bool HandScoreRevealedCheck() const { return !MugginsOpenCheck(); }

   // Enters a phase of the hand.
   void StateSet(i32 newState);
   static i32 PeggingValueGet(const Card* card);
   // The longest run among the last cards of the series that holds the card just played; 1 when
   // there is none.
   i32 PeggingRunLengthGet() const;
   // Scores the card just pegged by the active player and hands the turn on.
   void CardPlacedScore(Card* card);
   // Whether a card of the hand fits under 31.
   bool PlayableCheck(const CardPile* hand) const;

   CardPile* DeckGet();
   CardPile* PlayedPileGet(const Player* player);
   CardPile* CribPileGet(const Player* player);
   CardPile* LayAwaySlotGet(i32 index);
   CribbagePlayer* CribbagePlayerGet(i32 index);
   CribbagePlayer* PoneGet();
   Card* StarterGet();
   i32 MatchTargetGet();

   // The hand score popup's OK (false) or its reset at a new game (true).
   void HandScorePopupAdvance(bool reset);
   void HandScorePopupLineAdd(const char* name, const char* line, bool isHand);
   void ScorePopupLineAdd(const char* title, const char* line);
   void ScorePopupReset();
   // Copies the popups' content into their widgets.
   void PopupsMirror();

   i32 TrackIndexGet(const Player* player);
   i32 ColorIndexGet(const Player* player);
   CribbagePeg* PegFindAt(i32 track, i32 area, i32 hole);
   CribbagePeg* PegGetById(i32 pegID);
   CribbagePeg* PegToMoveGet(const Player* player);
   void PegAdvance(const Player* player);
   void PegMovePost(const CribbagePeg* peg, i32 area, i32 hole);
   bool PegsMovingCheck() const;
   void PegsDestroy();

   // Reflected.
   i32 state = CribbageStateDeal;
   u32 countdownTimer = 4000;
   bool countdownTimerStarted = false;
   i32 peggingCount = 0;
   i32 lastCardID = -1;
   i32 pairCount = 0;
   i32 runLength = 0;
   bool goCalled = false;
   bool goPointGiven = false;
   // The ranks of the current series, in play order.
   Table<i32> playedRanks;
   i32 matchGameTotal = 0;
   i32 showStep = CRIBBAGE_SHOW_NONE;

   // The muggins claim: the scored player's index (-1: no claim open), the true score, the
   // computer's claim, whether the claim is the computer's and whether the human contests it.
   i32 mugginsPlayerIndex = -1;
   i32 mugginsTrueScore = 0;
   i32 mugginsClaim = 0;
   bool mugginsComputerClaim = false;
   bool mugginsContested = false;
   // The popup's two lines: the question, or the claimant's name over the claim (on one line they
   // only fit shrunk).
   char mugginsText[CRIBBAGE_POPUP_TEXT_SIZE] = {};
   char mugginsClaimText[CRIBBAGE_POPUP_TEXT_SIZE] = {};
   char mugginsEntryText[32] = "0";

   CribbagePopupContent scorePopup;
   CribbagePopupQueue scorePending;
   CribbagePopupContent handScorePopup;
   CribbagePopupQueue handQueue;
   CribbagePopupQueue cribQueue;
   // The open show item's total.
   i32 handScoreShown = 0;

   CribbagePeg* pegs[CRIBBAGE_PEG_COUNT] = {};
   ContainerWidget* boardContainer = nullptr;
   PressButtonWidget* goButton = nullptr;
   PressButtonWidget* okButton = nullptr;
   NumberLabelWidget* countValue = nullptr;
   ContainerWidget* scorePopupWidget = nullptr;
   LabelWidget* scorePopupName = nullptr;
   LabelWidget* scorePopupLines[CRIBBAGE_SCORE_POPUP_LINES] = {};
   ContainerWidget* handScorePopupWidget = nullptr;
   LabelWidget* handScoreName = nullptr;
   LabelWidget* handScoreTotal = nullptr;
   LabelWidget* handScoreLines[CRIBBAGE_HAND_POPUP_LINES] = {};
   PressButtonWidget* handScoreOk = nullptr;
   ContainerWidget* mugginsPopupWidget = nullptr;
   TextEntryWidget* mugginsEntry = nullptr;
   LabelWidget* mugginsLabel = nullptr;
   LabelWidget* mugginsClaimLabel = nullptr;
   PressButtonWidget* mugginsOk = nullptr;
   PressButtonWidget* mugginsContest = nullptr;

 protected:
   void SeriesReset();
   void PegsCreate();
   // The track and colour of each player from the options, applied to his pegs; on their start
   // holes only when the pegs are new.
   void PegsStyleApply(bool placeOnStart);
   void ScoreAnnounce(const Player* player, const char* key, const char* line);
   void PointsAdd(Player* player, i32 points);
   void ShowBegin();
   // Opens the popup of a show item; with openClaim, also its muggins claim.
   void ShowItemOpen(i32 step, bool openClaim = true);
   void MugginsOpen(i32 playerIndex, i32 trueScore);
   void MugginsClose();
   void HandTotalSet(i32 points);
   void GameEndCheck();
   void ControlsUpdate();
   static void OnGoClick(PressButtonWidget* button, void* game);
   static void OnOkClick(PressButtonWidget* button, void* game);
   static void OnHandScoreOkClick(PressButtonWidget* button, void* game);
   static void OnMugginsOkClick(PressButtonWidget* button, void* game);
   static void OnMugginsContestClick(PressButtonWidget* button, void* game);
};
} // namespace Corvale
