// Cribbage's rules: the phases of a hand, lay-away, heels, pegging with go and last card, the show
// stepped item by item, the end of a game with its skunks and of a match, and the board's pegs
// with their hops, saved beside the cards.
#include "games/table/Cribbage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/CribbageHandScorer.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "core/Progression.h"
#include "core/ReflectionManager.h"
#include "core/SineTable.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "cardgame/RecordSupport.h"
#include "games/table/CribbageResultsPopup.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/TextEntryWidget.h"

namespace Corvale
{
// The one static game object the class declares; it holds every field below for the whole run, and
// Init, not construction, prepares it for play.
Cribbage Cribbage::instance;

namespace
{
// Each player gets six cards; CribDiscardChoose requires exactly this many in the hand and tries
// all 15 pairs of two that can be laid away.
constexpr i32 CARDS_DEALT = 6;
// The running count may never pass 31: a card that would is neither playable nor droppable, and
// reaching 31 exactly scores two and starts a new series.
constexpr i32 PEGGING_LIMIT = 31;
constexpr i32 FIFTEEN = 15;
// With "SevenGameMatch" on, the match lasts until the game points earned, one to three per game,
// reach seven; otherwise one game decides it.
constexpr i32 MATCH_GAMES = 7;
// A starter of this rank is a Jack and gives the dealer two for heels as play begins.
constexpr i32 RANK_JACK_VALUE = 11;
// The hand orders of the "CardSorting" option.
const char* const AREA_NAMES[] = {"Start", "Points", "GamesWon"};
// Skill probability, miscount probability and miscount maximum by difficulty.
constexpr float SKILL[] = {0.4f, 0.7f, 1.0f};
// The chance, by difficulty clamped to 0..2, that a computer's muggins claim differs from the true
// count; at index 2 it never does.
constexpr float MISCOUNT[] = {0.15f, 0.5f, 0.0f};
// The largest miss of such a claim: the miss is a random fraction of this value cut toward zero,
// so at index 0 it runs from 0 up to about 6.
constexpr i32 MISCOUNT_MAX[] = {6, 3, 0};

// Formats a text with its expected conversions, or shows the argument alone (with one log line)
// when a translation asks for others.
void TextFormat(char* out, u32 size, const char* key, const char* conversions, const char* name, i32 number)
{
   // TextGet may give null, which fails the check below and takes the fallback.
   const char* format = textManager.TextGet(key);
   // The conversions string says what the format should consume: 's' asks for the name, 'd' for
   // the number, and both together pass the name first.
   const bool hasName = std::strchr(conversions, 's') != nullptr;
   const bool hasNumber = std::strchr(conversions, 'd') != nullptr;
   // Only a format whose conversions pass FormatConversionsCheck reaches snprintf with arguments,
   // so a translation asking for other arguments never reads ones that were not passed.
   if (format && FormatConversionsCheck(format, conversions))
   {
      if (hasName && hasNumber)
      {
         std::snprintf(out, size, format, name ? name : "", number);
      }
      else if (hasName)
      {
         std::snprintf(out, size, format, name ? name : "");
      }
      else
      {
         std::snprintf(out, size, format, number);
      }
      return;
   }
   // The fallback keeps the player's name, or else the number, so the popup still shows something
   // meaningful.
   WarningPrintf("Cribbage -- the text \"%s\" is not a format with \"%s\" conversions\n", key, conversions);
   if (hasName)
   {
      std::snprintf(out, size, "%s", name ? name : "");
   }
   else
   {
      std::snprintf(out, size, "%d", number);
   }
}

// A counted text in the form its number takes, or the number alone (with one log line) without it.
void CribbageCountTextFormat(char* out, u32 size, const char* key, i32 number)
{
   // TextCountFormat picks the text's form for this number; false means the key is missing or the
   // result did not fit in size.
   if (!textManager.TextCountFormat(key, number, out, size))
   {
      WarningPrintf("Cribbage -- the text \"%s\" is missing or too long\n", key);
      std::snprintf(out, size, "%d", number);
   }
}

void TextCopy(char* out, const char* text)
{
   // The target must hold CRIBBAGE_POPUP_TEXT_SIZE characters; longer text is cut and null becomes
   // empty.
   std::snprintf(out, CRIBBAGE_POPUP_TEXT_SIZE, "%s", text ? text : "");
}

// The speech line of a play key: "PairForTwo" -> "CRIBBAGE_PAIR_FOR_TWO".
void SpeechLineGet(const char* key, char* out, u32 size)
{
   // n starts at the prefix's length, so the converted key follows it directly.
   u32 n = static_cast<u32>(std::snprintf(out, size, "CRIBBAGE_"));
   // n + 2 < size leaves room for an underscore, a letter and the terminator; a key too long is
   // cut there.
   for (const char* c = key; *c && n + 2 < size; ++c)
   {
      // Each capital after the first opens a new word: "PairForTwo" gives P, A, I, R, _F, O, R,
      // _T, W, O, so "CRIBBAGE_PAIR_FOR_TWO".
      if (c != key && *c >= 'A' && *c <= 'Z')
      {
         out[n++] = '_';
      }
      out[n++] = static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
   }
   out[n] = '\0';
}

// Maps a two-way option to a player's index: the value equal to second swaps the two players
// (player 0 gets 1, player 1 gets 0); any other value gives each player his own index; a missing
// value gives 0 for both.
i32 OptionIndexGet(const char* value, const char* first, const char* second, i32 playerIndex)
{
   if (!value)
   {
      return 0;
   }
   if (std::strcmp(second, value) == 0)
   {
      return (playerIndex + 1) % 2;
   }
   (void)first;
   return playerIndex;
}
} // namespace

// ---- The player ----

void CribbagePlayer::ReflectionRegister()
{
   // Registers CribbagePlayer under its name with Player as its base, Clear as its init method and
   // the four match fields below.
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTyped<CribbagePlayer>>("Corvale::CribbagePlayer");
   // Without a record nothing is registered and the type stays unknown to reflection.
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(Player).name());
   record->initMethod = &CribbagePlayer::Clear;
   record->deinitMethod = &CribbagePlayer::Deinit;
   record->FieldAdd(&CribbagePlayer::gamesWonInMatch, "gamesWonInMatch");
   record->FieldAdd(&CribbagePlayer::scoreIncrease, "scoreIncrease");
   record->FieldAdd(&CribbagePlayer::cribScoreIncrease, "cribScoreIncrease");
   record->FieldAdd(&CribbagePlayer::calledGo, "calledGo");
   ReflectionManager::TypeRegister(record);
}

// Returns a player to the start of a match: no games won, no points waiting for the show and no Go
// called.
void CribbagePlayer::Clear()
{
   Player::Clear();
   gamesWonInMatch = 0;
   scoreIncrease = 0;
   cribScoreIncrease = 0;
   calledGo = false;
}

// ---- Pegs ----

CribbagePeg::CribbagePeg(const JSONValue* gameConstants, i32 track, i32 color)
    : constants(gameConstants), trackIndex(track), colorIndex(color), progression(&progressionLinear)
{
   // Without constants the peg keeps its default scales and speed.
   if (!constants)
   {
      return;
   }
   constants->Point2FGet(&scaleMin, "CribbagePegScaleMin", &scaleMin, "CribbagePeg", "CribbagePegScaleMin",
                         false);
   constants->Point2FGet(&scaleMax, "CribbagePegScaleMax", &scaleMax, "CribbagePeg", "CribbagePegScaleMax",
                         false);
   // The speed may be a number or a bool: true counts as 1, false as 0, and a speed of 0 makes
   // every hop finish at once in Place.
   const JSONValue* speed = constants->ItemFind("CribbagePegLinearSpeed");
   if (speed && speed->TypeGet() == JSONValue::TYPE_NUMBER)
   {
      linearSpeed = speed->FloatValueGet();
   }
   else if (speed && speed->TypeGet() == JSONValue::TYPE_BOOL)
   {
      linearSpeed = speed->BoolValueGet() ? 1.0f : 0.0f;
   }
}

// Looks up CribbageBoardHolePositions, then the area's name, then this peg's track, then the hole,
// as an "x|y" string; any missing step gives the default point. The area indexes AREA_NAMES, hence
// the range check.
Point2F CribbagePeg::HolePositionGet(i32 area, i32 hole) const
{
   if (!constants || area < CRIBBAGE_AREA_START || area > CRIBBAGE_AREA_GAMES_WON)
   {
      return Point2F();
   }
   const JSONValue* holes = constants->ItemFind("CribbageBoardHolePositions");
   const JSONValue* areaHoles = holes ? holes->ItemFind(AREA_NAMES[area]) : nullptr;
   const JSONValue* track = areaHoles ? areaHoles->ElementFind(trackIndex) : nullptr;
   const JSONValue* position = track ? track->ElementFind(hole) : nullptr;
   if (!position || position->TypeGet() != JSONValue::TYPE_STRING)
   {
      return Point2F();
   }
   return position->Point2FValueGet();
}

// Does nothing once a widget exists or without a parent, so both PegsCreate and GUIInit can call
// it; the one with a board container makes the widget.
void CribbagePeg::WidgetCreate(ContainerWidget* parent)
{
   if (widget || !parent)
   {
      return;
   }
   widget = MemoryNew<CribbagePegWidget>(HEAP_DEFAULT);
   if (!widget)
   {
      WarningPrintf("CribbagePeg::WidgetCreate -- unable to allocate the peg's widget\n");
      return;
   }
   // The widget and the peg point at each other; CribbagePegWidget::Deinit and PegsDestroy undo
   // both links so neither keeps a stale pointer.
   widget->InitWithoutSpecification("CribbagePeg", parent);
   widget->peg = this;
   parent->ChildAddLast(widget);
   // A fresh widget shows the peg's sprite at its held position and smallest scale, as at rest.
   SpriteAnimationApply();
   widget->PositionSet(position);
   widget->ScaleSet(scaleMin.x, scaleMin.y);
}

// The sprite is the colorIndex entry of "CribbagePegSpriteAnimations"; without a widget or a
// string there the sprite stays as it was.
void CribbagePeg::SpriteAnimationApply()
{
   const JSONValue* names = constants ? constants->ItemFind("CribbagePegSpriteAnimations") : nullptr;
   const JSONValue* name = names ? names->ElementFind(colorIndex) : nullptr;
   if (widget && name && name->TypeGet() == JSONValue::TYPE_STRING)
   {
      widget->AnimationSet(nullptr, name->StringValueGet());
   }
}

// Area and hole are stored at once, also for an animated hop, so PegFindAt and PegAdvance already
// see the destination.
void CribbagePeg::Place(i32 area, i32 hole, bool animate)
{
   boardArea = area;
   holeIndex = hole;
   const Point2F destination = HolePositionGet(area, hole);
   // A jump: the peg is set in place with the linear progression and rest scale, and any hop under
   // way is dropped.
   if (!animate)
   {
      position = destination;
      moving = false;
      finished = false;
      progression = &progressionLinear;
      if (widget)
      {
         widget->PositionSet(position);
         widget->ScaleSet(scaleMin.x, scaleMin.y);
      }
      return;
   }
   // A hop starts from where the widget shows the peg, which may be part way through an earlier
   // hop.
   const Point2F from = widget ? widget->PositionGet() : position;
   position = destination;
   // Already at the destination: there is nothing to animate.
   if (from.x == destination.x && from.y == destination.y)
   {
      return;
   }
   const float dx = destination.x - from.x;
   const float dy = destination.y - from.y;
   // The hop lasts distance over speed: a distance of 300 at a speed of 600 gives 0.5 seconds, so
   // a duration of 500 milliseconds.
   const float seconds = linearSpeed > 0.0f ? std::sqrt(dx * dx + dy * dy) / linearSpeed : 0.0f;
   const float milliseconds = seconds * 1000.0f;
   // The upper bound keeps the value inside u32 before the cast; a zero or negative time gives a
   // zero duration.
   duration = milliseconds > 0.0f && milliseconds < 4.0e9f ? static_cast<u32>(milliseconds) : 0;
   elapsed = 0;
   moving = true;
   // A zero duration is done at once, and Update(0) below puts the widget at the end.
   finished = duration == 0;
   // Hops slow down as they land, while jumps keep the linear progression.
   progression = &progressionSmoothStop;
   start = from;
   end = destination;
   if (finished)
   {
      Update(0);
   }
}

// Between start and end by the progression of elapsed over duration: 250 of 500 gives t = 0.5, and
// p is the progression's value there.
Point2F CribbagePeg::PositionCurrentGet() const
{
   if (!moving)
   {
      return position;
   }
   const float t = duration > 0 ? static_cast<float>(elapsed) / static_cast<float>(duration) : 1.0f;
   const float p = progression ? progression->ValueGet(t) : t;
   return Point2F{start.x * (1.0f - p) + end.x * p, start.y * (1.0f - p) + end.y * p};
}

void CribbagePeg::Update(u32 frameElapsed)
{
   // A peg at rest returns; a finished hop with a widget still passes, so the widget is set to the
   // end point and rest scale.
   if (!moving || finished)
   {
      if (!(moving && finished && widget))
      {
         return;
      }
   }
   if (!finished)
   {
      // Elapsed stops at the duration, so t never passes 1.
      elapsed = elapsed + frameElapsed >= duration ? duration : elapsed + frameElapsed;
      finished = elapsed >= duration;
   }
   if (!widget)
   {
      return;
   }
   widget->PositionSet(PositionCurrentGet());
   const float t = duration > 0 ? static_cast<float>(elapsed) / static_cast<float>(duration) : 1.0f;
   const float p = progression ? progression->ValueGet(t) : t;
   // As p runs 0 to 1 the angle runs 0 to 180, so h rises and falls again; clamped to 0..1 it
   // blends the scale from scaleMin toward scaleMax mid-hop and back at landing.
   float h = SineTable::SineGet(p * 180.0f);
   h = h < 0.0f ? 0.0f : (h > 1.0f ? 1.0f : h);
   widget->ScaleSet(scaleMin.x * (1.0f - h) + scaleMax.x * h, scaleMin.y * (1.0f - h) + scaleMax.y * h);
}

// The peg forgets its widget before the widget goes, so later peg calls do not reach a destroyed
// widget.
void CribbagePegWidget::Deinit()
{
   if (peg)
   {
      peg->widget = nullptr;
      peg = nullptr;
   }
   SpriteWidget::Deinit();
}

// Lets the GUI build widgets of type "CribbagePeg", the name WidgetCreate passes.
void CribbagePegWidget::TypeRegister()
{
   GUIManager::WidgetTypeRegister("CribbagePeg", &WidgetCreate<CribbagePegWidget>);
}

// ---- Registration and set-up ----

void Cribbage::ReflectionRegister()
{
   // Registers the game with the non-solitaire layer as its base and the fields of the hand, the
   // series, the match, the show and the muggins claim.
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Cribbage>>("Corvale::Cribbage");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(NonSolitaireFrontendBasedCardGame).name());
   record->FieldAdd(&Cribbage::state, "state");
   record->FieldAdd(&Cribbage::countdownTimer, "countdownTimer");
   record->FieldAdd(&Cribbage::countdownTimerStarted, "countdownTimerStarted");
   record->FieldAdd(&Cribbage::peggingCount, "peggingCount");
   record->FieldAdd(&Cribbage::lastCardID, "lastCardID");
   record->FieldAdd(&Cribbage::pairCount, "pairCount");
   record->FieldAdd(&Cribbage::runLength, "runLength");
   record->FieldAdd(&Cribbage::goCalled, "goCalled");
   record->FieldAdd(&Cribbage::goPointGiven, "goPointGiven");
   record->FieldAdd(&Cribbage::playedRanks, "playedRanks");
   record->FieldAdd(&Cribbage::matchGameTotal, "matchGameTotal");
   record->FieldAdd(&Cribbage::showStep, "showStep");
   record->FieldAdd(&Cribbage::mugginsPlayerIndex, "mugginsPlayerIndex");
   record->FieldAdd(&Cribbage::mugginsTrueScore, "mugginsTrueScore");
   record->FieldAdd(&Cribbage::mugginsClaim, "mugginsClaim");
   record->FieldAdd(&Cribbage::mugginsComputerClaim, "mugginsComputerClaim");
   record->FieldAdd(&Cribbage::mugginsContested, "mugginsContested");
   ReflectionManager::TypeRegister(record);
}

// The framework builds its players through this, which is why CribbagePlayerGet may cast any
// player to CribbagePlayer.
Player* Cribbage::PlayerCreate()
{
   return MemoryNew<CribbagePlayer>(HEAP_DEFAULT);
}

// Pile ids restart, the hand begins at the deal with no show item, and the score popup's countdown
// is full and stopped.
void Cribbage::Init()
{
   nextCardPileID = 0;
   state = CribbageStateDeal;
   showStep = CRIBBAGE_SHOW_NONE;
   countdownTimer = ScorePopupDurationGet();
   countdownTimerStarted = false;
   CardGame::Init();
   // Pegs are created after CardGame::Init and before GameNew, which places the game pegs and
   // starts the first game.
   PegsCreate();
   GameNew();
}

// Makes six pegs, three per player at index 3 * player + k: k 0 and 1 score points and leapfrog, k
// 2 marks games won.
void Cribbage::PegsCreate()
{
   PegsDestroy();
   for (i32 i = 0; i < 2; ++i)
   {
      for (i32 k = 0; k < 3; ++k)
      {
         CribbagePeg* peg = MemoryNew<CribbagePeg>(HEAP_DEFAULT, constants, 0, 0);
         if (!peg)
         {
            WarningPrintf("Cribbage::PegsCreate -- unable to allocate the pegs\n");
            // On a failed allocation the remaining slots stay null; every loop over the pegs skips
            // null ones.
            return;
         }
         peg->id = 3 * i + k;
         pegs[3 * i + k] = peg;
         peg->WidgetCreate(boardContainer);
      }
   }
   PegsStyleApply(true);
}

// Called with false on every RefreshMark, so a changed "TrackColor" or "PegColor" setting moves
// the pegs at the next refresh.
void Cribbage::PegsStyleApply(bool placeOnStart)
{
   for (i32 i = 0; i < 2; ++i)
   {
      const char* trackOption = SettingStringGet("TrackColor");
      const char* colorOption = SettingStringGet("PegColor");
      // Both options use OptionIndexGet: e.g. "Outer" puts player 0 on track 1 and player 1 on
      // track 0.
      const i32 track = OptionIndexGet(trackOption, "Inner", "Outer", i);
      const i32 color = OptionIndexGet(colorOption, "Blue", "Red", i);
      for (i32 k = 0; k < 3; ++k)
      {
         CribbagePeg* peg = pegs[3 * i + k];
         if (!peg)
         {
            continue;
         }
         const bool changed = peg->trackIndex != track || peg->colorIndex != color;
         peg->trackIndex = track;
         peg->colorIndex = color;
         if (placeOnStart)
         {
            // Each peg k goes to start hole k, so the two scoring pegs and the game peg never
            // share a hole.
            peg->Place(CRIBBAGE_AREA_START, k, false);
         }
         else if (changed)
         {
            // The peg keeps its hole on the new track.
            peg->Place(peg->boardArea, peg->holeIndex, false);
         }
         if (placeOnStart || changed)
         {
            peg->SpriteAnimationApply();
         }
      }
   }
}

// Unlinks widget and peg before removing the widget and freeing the peg, so nothing left points at
// either.
void Cribbage::PegsDestroy()
{
   for (CribbagePeg*& peg : pegs)
   {
      if (!peg)
      {
         continue;
      }
      if (peg->widget)
      {
         CribbagePegWidget* widget = peg->widget;
         widget->peg = nullptr;
         peg->widget = nullptr;
         auto* parent = dynamic_cast<ContainerWidget*>(widget->ParentGet());
         if (parent)
         {
            parent->ChildRemove(widget);
         }
      }
      MemoryDelete(peg);
      peg = nullptr;
   }
}

// Every widget looked up here may be missing; each use below and elsewhere checks for null.
void Cribbage::GUIInit(LayerWidget* pushedLayer)
{
   NonSolitaireFrontendBasedCardGame::GUIInit(pushedLayer);
   boardContainer = pushedLayer
                        ? dynamic_cast<ContainerWidget*>(pushedLayer->DescendantGetByPath("BoardContainer"))
                        : nullptr;
   goButton =
       pushedLayer ? dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath("Go")) : nullptr;
   okButton =
       pushedLayer ? dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath("Ok")) : nullptr;
   countValue = pushedLayer ? dynamic_cast<NumberLabelWidget*>(pushedLayer->DescendantGetByPath("CountValue"))
                            : nullptr;
   if (pushedLayer && (!boardContainer || !goButton || !okButton || !countValue))
   {
      WarningPrintf(
          "Cribbage::GUIInit -- the layer lacks \"BoardContainer\", \"Go\", \"Ok\" or \"CountValue\"\n");
   }
   // The number label shows the count as a whole number.
   if (countValue)
   {
      // The count is a whole number of pips.
      countValue->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
   }
   if (goButton)
   {
      goButton->onClick = &Cribbage::OnGoClick;
      goButton->onClickUserData = this;
   }
   if (okButton)
   {
      okButton->onClick = &Cribbage::OnOkClick;
      okButton->onClickUserData = this;
   }
   // Pegs made while no board container existed get their widgets now.
   for (CribbagePeg* peg : pegs)
   {
      if (peg)
      {
         peg->WidgetCreate(boardContainer);
      }
   }
   // The path lookup is null-safe when no layer was pushed.
   auto find = [pushedLayer](const char* path)
   { return pushedLayer ? pushedLayer->DescendantGetByPath(path) : nullptr; };
   char path[64];
   scorePopupWidget = dynamic_cast<ContainerWidget*>(find("ScorePopup"));
   scorePopupName = dynamic_cast<LabelWidget*>(find("ScorePopup.NameLabel"));
   for (i32 i = 0; i < CRIBBAGE_SCORE_POPUP_LINES; ++i)
   {
      std::snprintf(path, sizeof(path), "ScorePopup.Line%dLabel", i);
      scorePopupLines[i] = dynamic_cast<LabelWidget*>(find(path));
   }
   handScorePopupWidget = dynamic_cast<ContainerWidget*>(find("HandScorePopup"));
   handScoreName = dynamic_cast<LabelWidget*>(find("HandScorePopup.NameLabel"));
   handScoreTotal = dynamic_cast<LabelWidget*>(find("HandScorePopup.TotalLabel"));
   for (i32 i = 0; i < CRIBBAGE_HAND_POPUP_LINES; ++i)
   {
      std::snprintf(path, sizeof(path), "HandScorePopup.Line%dLabel", i);
      handScoreLines[i] = dynamic_cast<LabelWidget*>(find(path));
   }
   handScoreOk = dynamic_cast<PressButtonWidget*>(find("HandScorePopup.OKButton"));
   mugginsPopupWidget = dynamic_cast<ContainerWidget*>(find("MugginsPopup"));
   mugginsEntry = dynamic_cast<TextEntryWidget*>(find("MugginsPopup.PlayerScoreEstimate"));
   mugginsLabel = dynamic_cast<LabelWidget*>(find("MugginsPopup.MugginsText"));
   mugginsClaimLabel = dynamic_cast<LabelWidget*>(find("MugginsPopup.MugginsClaimText"));
   mugginsOk = dynamic_cast<PressButtonWidget*>(find("MugginsPopup.OKButton"));
   mugginsContest = dynamic_cast<PressButtonWidget*>(find("MugginsPopup.ContestButton"));
   if (pushedLayer && (!scorePopupWidget || !handScorePopupWidget || !handScoreOk || !mugginsPopupWidget ||
                       !mugginsEntry || !mugginsOk || !mugginsContest))
   {
      WarningPrintf("Cribbage::GUIInit -- the layer lacks a part of \"ScorePopup\", \"HandScorePopup\" or "
                    "\"MugginsPopup\"\n");
   }
   if (handScoreOk)
   {
      handScoreOk->onClick = &Cribbage::OnHandScoreOkClick;
      handScoreOk->onClickUserData = this;
   }
   if (mugginsOk)
   {
      mugginsOk->onClick = &Cribbage::OnMugginsOkClick;
      mugginsOk->onClickUserData = this;
   }
   if (mugginsContest)
   {
      mugginsContest->onClick = &Cribbage::OnMugginsContestClick;
      mugginsContest->onClickUserData = this;
   }
   // The entry shows the text held, so a pushed layer carries on with the claim being typed.
   if (mugginsEntry)
   {
      mugginsEntry->TextSet(mugginsEntryText);
   }
   // The popups and buttons are brought in line with the state held by the game.
   PopupsMirror();
   ControlsUpdate();
}

// Pegs and their widgets go first, then every widget pointer is cleared before the layer below is
// torn down.
void Cribbage::Deinit()
{
   PegsDestroy();
   boardContainer = nullptr;
   goButton = nullptr;
   okButton = nullptr;
   countValue = nullptr;
   scorePopupWidget = nullptr;
   scorePopupName = nullptr;
   handScorePopupWidget = nullptr;
   handScoreName = nullptr;
   handScoreTotal = nullptr;
   handScoreOk = nullptr;
   mugginsPopupWidget = nullptr;
   mugginsEntry = nullptr;
   mugginsLabel = nullptr;
   mugginsClaimLabel = nullptr;
   mugginsOk = nullptr;
   mugginsContest = nullptr;
   for (LabelWidget*& label : scorePopupLines)
   {
      label = nullptr;
   }
   for (LabelWidget*& label : handScoreLines)
   {
      label = nullptr;
   }
   NonSolitaireFrontendBasedCardGame::Deinit();
}

void Cribbage::Update(u32 elapsed)
{
   NonSolitaireFrontendBasedCardGame::Update(elapsed);
   // The countdown runs only once a line was added; at zero the popup clears and the lines waiting
   // in scorePending are added again.
   if (countdownTimerStarted && countdownTimer > 0)
   {
      countdownTimer = elapsed >= countdownTimer ? 0 : countdownTimer - elapsed;
      if (countdownTimer == 0)
      {
         // The waiting lines are copied before ScorePopupReset empties scorePending; the first of
         // them then opens a fresh popup and restarts the countdown.
         const CribbagePopupQueue pending = scorePending;
         ScorePopupReset();
         for (i32 i = 0; i < pending.count; ++i)
         {
            ScorePopupLineAdd(pending.title, pending.lines[i]);
         }
      }
   }
   // Each peg steps its hop by the frame's time.
   for (CribbagePeg* peg : pegs)
   {
      if (peg)
      {
         peg->Update(elapsed);
      }
   }
}

// Each button handler gets the game as its user data, set in GUIInit.
void Cribbage::OnGoClick(PressButtonWidget* button, void* game)
{
   (void)button;
   static_cast<Cribbage*>(game)->GoPress();
}

void Cribbage::OnOkClick(PressButtonWidget* button, void* game)
{
   (void)button;
   static_cast<Cribbage*>(game)->OkPress();
}

void Cribbage::OnHandScoreOkClick(PressButtonWidget* button, void* game)
{
   (void)button;
   static_cast<Cribbage*>(game)->HandScorePopupAdvance(false);
}

void Cribbage::OnMugginsOkClick(PressButtonWidget* button, void* game)
{
   (void)button;
   static_cast<Cribbage*>(game)->MugginsOkPress();
}

void Cribbage::OnMugginsContestClick(PressButtonWidget* button, void* game)
{
   (void)button;
   static_cast<Cribbage*>(game)->MugginsContestPress();
}

// The Go button is disabled at once so a second click cannot post a second command before
// ControlsUpdate runs.
void Cribbage::GoPress()
{
   CommandCodePost(COMMAND_CRIBBAGE_GO, 0);
   if (goButton)
   {
      goButton->EnabledSet(false);
   }
}

// Disabled at once for the same reason as Go.
void Cribbage::OkPress()
{
   CommandCodePost(COMMAND_CRIBBAGE_LAY_AWAY_DONE, 0);
   if (okButton)
   {
      okButton->EnabledSet(false);
   }
}

// ---- Piles and players ----

CardPile* Cribbage::DeckGet()
{
   // The Draw pile is the deck; after the deal its top card is the starter.
   return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
}

// Each player's pegging cards go to his own Discard pile, and those cards are what the show scores
// as his hand.
CardPile* Cribbage::PlayedPileGet(const Player* player)
{
   return player ? CardPileGet(CARD_PILE_TYPE_DISCARD, player->id, -1) : nullptr;
}

// Each player has a crib pile; the lay-away command fills the dealer's.
CardPile* Cribbage::CribPileGet(const Player* player)
{
   return player ? CardPileGet(CARD_PILE_TYPE_CRIB, player->id, -1) : nullptr;
}

// The two lay-away slots take index 0 and 1, one card each.
CardPile* Cribbage::LayAwaySlotGet(i32 index)
{
   return CardPileGet(CARD_PILE_TYPE_LAY_AWAY, index, -1);
}

CribbagePlayer* Cribbage::CribbagePlayerGet(i32 index)
{
   // Any index out of range gives null.
   return index >= 0 && index < players.count ? static_cast<CribbagePlayer*>(players[index]) : nullptr;
}

// The pone is the player after the dealer.
CribbagePlayer* Cribbage::PoneGet()
{
   Player* dealer = DealerGet();
   return static_cast<CribbagePlayer*>(dealer ? PlayerNextInSubgameGet(dealer) : nullptr);
}

Card* Cribbage::StarterGet()
{
   CardPile* deck = DeckGet();
   return deck ? deck->CardTopGet() : nullptr;
}

i32 Cribbage::MatchTargetGet()
{
   return SettingBoolGet("SevenGameMatch") ? MATCH_GAMES : 1;
}

i32 Cribbage::PeggingValueGet(const Card* card)
{
   // Picture cards count ten: a rank of 12 gives 10, a rank of 7 gives 7; null counts 0.
   return card ? std::min(card->rank, 10) : 0;
}

// True when some card keeps the count at 31 or under: at 25, a 7 does not fit but a 6 does. A null
// or empty hand is never playable, which leads to Go.
bool Cribbage::PlayableCheck(const CardPile* hand) const
{
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      if (peggingCount + PeggingValueGet(hand->cards[i]) <= PEGGING_LIMIT)
      {
         return true;
      }
   }
   return false;
}

// Hands are sorted by suit; RefreshMark calls this on each refresh.
void Cribbage::HandsSort()
{
   HandsSortBySuit();
}

// ---- A match, its games and the phases of a hand ----

void Cribbage::GameNew()
{
   // Card ids restart before the base class builds the game, then one deck is added and shuffled.
   nextCardID = 0;
   NonSolitaireFrontendBasedCardGame::GameNew();
   CardPile* deck = DeckGet();
   if (deck)
   {
      deck->DecksAdd(1);
      CardPileShuffle(deck);
   }
   matchGameTotal = 0;
   MugginsClose();
   for (i32 i = 0; i < players.count; ++i)
   {
      CribbagePlayerGet(i)->gamesWonInMatch = 0;
   }
   // Each player's game peg goes back to start hole 2 for a new match.
   for (i32 i = 0; i < 2; ++i)
   {
      if (pegs[3 * i + 2])
      {
         pegs[3 * i + 2]->Place(CRIBBAGE_AREA_START, 2, false);
      }
   }
   // "North" deals as player 1 and "South" as player 0; any other value picks the dealer at
   // random.
   const char* leading = SettingStringGet("LeadingDealer");
   i32 dealerIndex = -1;
   if (leading && std::strcmp(leading, "North") == 0)
   {
      dealerIndex = 1;
   }
   else if (leading && std::strcmp(leading, "South") == 0)
   {
      dealerIndex = 0;
   }
   else if (players.count > 0)
   {
      dealerIndex = static_cast<i32>(RandomIntGet(static_cast<u32>(players.count)));
   }
   const Player* dealer = dealerIndex >= 0 && dealerIndex < players.count ? players[dealerIndex] : nullptr;
   dealerPlayerID = dealer ? dealer->id : -1;
   // The chosen dealer is stored before SubgameNew, which reads it to move the deal on.
   PlayerDealerSet(dealer);
   SubgameNew();
}

void Cribbage::SubgameNew()
{
   NonSolitaireFrontendBasedCardGame::SubgameNew();
   Player* dealer = DealerGet();
   // Without a dealer, the first player takes the deal.
   Player* next = dealer ? PlayerNextInSubgameGet(dealer) : (players.count > 0 ? players[0] : nullptr);
   if (next)
   {
      // The deal passes to the player after the held dealer, and the player after him becomes
      // active.
      DealerSet(next);
      Player* pone = PlayerNextInSubgameGet(next);
      playerActiveID = pone ? pone->id : next->id;
   }
   PlayerPanelFramesRefresh();
   SeriesReset();
   // A new game zeroes each score and the points waiting for the show; games won in the match
   // stay.
   for (i32 i = 0; i < players.count; ++i)
   {
      CribbagePlayer* player = CribbagePlayerGet(i);
      player->minigameScore = 0;
      player->scoreIncrease = 0;
      player->cribScoreIncrease = 0;
      player->calledGo = false;
   }
   ScorePopupReset();
   // A new game closes any show item left from the game before.
   HandScorePopupAdvance(true);
   MugginsClose();
   if (goButton)
   {
      goButton->EnabledSet(false);
   }
   if (okButton)
   {
      okButton->EnabledSet(false);
   }
   // Only the scoring pegs, k 0 and 1, return to the start; the game pegs keep the match's count.
   for (i32 i = 0; i < 2; ++i)
   {
      for (i32 k = 0; k < 2; ++k)
      {
         if (pegs[3 * i + k])
         {
            pegs[3 * i + k]->Place(CRIBBAGE_AREA_START, k, false);
         }
      }
   }
   // The deal runs as a queued event, followed by the first turn.
   ActionSubgameEventPost(CribbageStateDeal);
   ActionTurnBeginPost();
   ControlsUpdate();
   WinnerIconsRefresh();
}

// A new series after 31 or after everyone called Go: count 0, no last card, no pair or run, Go
// flags cleared.
void Cribbage::SeriesReset()
{
   peggingCount = 0;
   lastCardID = -1;
   pairCount = 0;
   runLength = 0;
   goCalled = false;
   goPointGiven = false;
   playedRanks.count = 0;
   for (i32 i = 0; i < players.count; ++i)
   {
      CribbagePlayerGet(i)->calledGo = false;
   }
}

// Events posted with ActionSubgameEventPost arrive here as the new state.
void Cribbage::SubgameEvent(i32 value)
{
   StateSet(value);
}

void Cribbage::StateSet(i32 newState)
{
   state = newState;
   // RefreshMark first, so the refresh that follows sees the new state.
   RefreshMark();
   switch (newState)
   {
   case CribbageStateDiscard:
      break;
   // Play starts with the pone active, a fresh series and the starter turned face up; a Jack
   // starter gives the dealer two for heels.
   case CribbageStatePlay:
   {
      Player* dealer = DealerGet();
      Player* pone = dealer ? PlayerNextInSubgameGet(dealer) : nullptr;
      if (pone)
      {
         playerActiveID = pone->id;
      }
      PlayerPanelFramesRefresh();
      SeriesReset();
      Card* starter = StarterGet();
      if (starter && !starter->faceUp)
      {
         CardFaceUpSet(starter, true, true);
      }
      if (starter && starter->rank == RANK_JACK_VALUE && dealer)
      {
         ScoreAnnounce(dealer, "HeelsForTwo", "CRIBBAGE_HEELS_FOR_TWO");
         PointsAdd(dealer, 2);
      }
      break;
   }
   case CribbageStateDeal:
   {
      // Cribs spread and revealed in the last show are closed up and turned face down before the
      // cards are gathered.
      for (i32 i = 0; i < players.count; ++i)
      {
         CardPile* crib = CribPileGet(players[i]);
         if (!crib)
         {
            continue;
         }
         crib->cardPositionOffset = Point2F();
         for (i32 c = 0; c < crib->cards.count; ++c)
         {
            crib->cards[c]->FaceUpSet(false, false);
         }
      }
      CardPilesLayOut();
      CardPile* deck = DeckGet();
      if (!deck)
      {
         WarningPrintf("Cribbage::StateSet -- the constants lack the Draw pile\n");
         return;
      }
      // All cards go back into the deck shuffled, and dealing waits for those moves to finish.
      CardsGatherShuffled(deck);
      ActionAnimationsWaitPost();
      HandsSort();
      Player* dealer = DealerGet();
      Player* pone = dealer ? PlayerNextInSubgameGet(dealer) : nullptr;
      // Six cards each, with the pone's id given to the deal (the active player's without a pone).
      CardsDealToEachPlayer(deck, CARDS_DEALT, pone ? pone->id : playerActiveID);
      HumanHandsFaceUpQueue();
      // After the deal the deal passes to the pone, and the player after him becomes active.
      if (pone)
      {
         DealerSet(pone);
      }
      dealer = DealerGet();
      pone = dealer ? PlayerNextInSubgameGet(dealer) : nullptr;
      if (pone)
      {
         playerActiveID = pone->id;
      }
      PlayerPanelFramesRefresh();
      HandsSortQueue();
      // Discarding to the crib follows as a queued event.
      ActionSubgameEventPost(CribbageStateDiscard);
      break;
   }
   case CribbageStateShow:
      ShowBegin();
      break;
   default:
      break;
   }
   ControlsUpdate();
}

void Cribbage::TurnBegin()
{
   NonSolitaireFrontendBasedCardGame::TurnBegin();
   // Only pegging turns have anything to check here.
   if (state != CribbageStatePlay)
   {
      return;
   }
   bool allEmpty = true;
   for (i32 i = 0; i < players.count; ++i)
   {
      const CardPile* hand = PlayerHandGet(players[i]);
      allEmpty = allEmpty && (!hand || hand->cards.count == 0);
   }
   // With every hand empty pegging is over and the show begins.
   if (allEmpty)
   {
      ActionSubgameEventPost(CribbageStateShow);
      return;
   }
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // A player with no cards left cannot play, so his turn becomes a Go at once.
   if (!hand || hand->cards.count == 0)
   {
      CommandCodePost(COMMAND_CRIBBAGE_GO, 0);
   }
}

// ---- Moves ----

bool Cribbage::CardPickUpCheck(Card* card)
{
   // Nothing moves once the game is decided or for a card outside a pile.
   if (!card || !card->pile || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return false;
   }
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   if (state == CribbageStateDiscard)
   {
      // While laying away, the active player may pick from his hand or take a card back out of a
      // slot.
      return card->pile == hand || card->pile->type == CARD_PILE_TYPE_LAY_AWAY;
   }
   return state == CribbageStatePlay && card->pile == hand;
}

bool Cribbage::CardDropCheck(CardPile* pile, Card* card)
{
   if (!pile || !CardPickUpCheck(card))
   {
      return false;
   }
   const Player* active = PlayerActiveGet();
   if (state == CribbageStateDiscard)
   {
      // A laid card may go back to the hand, or into a slot only when it is empty, so each slot
      // holds one card.
      return pile == PlayerHandGet(active) ||
             (pile->type == CARD_PILE_TYPE_LAY_AWAY && pile->cards.count == 0);
   }
   // In play, a card goes only onto the active player's played pile and only if the count stays at
   // 31 or under.
   return pile == PlayedPileGet(active) && peggingCount + PeggingValueGet(card) <= PEGGING_LIMIT;
}

void Cribbage::CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card)
{
   NonSolitaireFrontendBasedCardGame::CardAddDoneNotify(pile, oldPile, card);
   RefreshMark();
   // Only a card moved from the active hand to the active played pile during play pegs, so
   // gathering and crib moves score nothing.
   if (state == CribbageStatePlay && pile && card && pile->type == CARD_PILE_TYPE_DISCARD &&
       pile == PlayedPileGet(PlayerActiveGet()) && oldPile == PlayerHandGet(PlayerActiveGet()))
   {
      CardPlacedScore(card);
   }
}

// Tries the longest tail of played ranks first, down to three: with 4, 6, 5 the last three sort to
// 4, 5, 6, a run of 3. With 4, 6, 5, 5 no tail of three or more is consecutive, so it gives 1,
// never 0.
i32 Cribbage::PeggingRunLengthGet() const
{
   for (i32 k = playedRanks.count; k >= 3; --k)
   {
      i32 ranks[CRIBBAGE_PLAYED_RANKS * 2];
      // A tail longer than the buffer is skipped.
      if (k > static_cast<i32>(sizeof(ranks) / sizeof(ranks[0])))
      {
         continue;
      }
      for (i32 i = 0; i < k; ++i)
      {
         ranks[i] = playedRanks[playedRanks.count - k + i];
      }
      std::sort(ranks, ranks + k);
      bool run = true;
      for (i32 i = 1; i < k && run; ++i)
      {
         run = ranks[i] == ranks[i - 1] + 1;
      }
      if (run)
      {
         return k;
      }
   }
   return 1;
}

void Cribbage::ScoreAnnounce(const Player* player, const char* key, const char* line)
{
   if (!player)
   {
      return;
   }
   // A local human sees the text in the score popup under his name; other players speak it.
   if (player->local && player->human)
   {
      ScorePopupLineAdd(player->DisplayNameGet(), textManager.TextGet(key));
      return;
   }
   char speech[64];
   // Without a speech line, one is built from the key, e.g. "CRIBBAGE_PAIR_FOR_TWO".
   if (!line)
   {
      SpeechLineGet(key, speech, sizeof(speech));
      line = speech;
   }
   // A negative dialog delay counts as none.
   CharacterDialogRandomSay(player, line, static_cast<u32>(delayDialog > 0 ? delayDialog : 0), 1.0f);
}

void Cribbage::PointsAdd(Player* player, i32 points)
{
   // Zero points change nothing; negative points change the score without moving a peg, since
   // PegAdvance runs only for gains.
   if (!player || points == 0)
   {
      return;
   }
   player->MinigameScoreAdd(points);
   if (points > 0)
   {
      PegAdvance(player);
   }
   // Marked for refresh so that Refresh runs GameEndCheck on the new score.
   RefreshMark();
}

void Cribbage::CardPlacedScore(Card* card)
{
   Player* active = PlayerActiveGet();
   if (!card || !active)
   {
      return;
   }
   // The card played before this one in the series; null as a series starts.
   const Card* last = lastCardID >= 0 ? CardGet(lastCardID) : nullptr;
   // The new rank joins playedRanks before the run is measured.
   playedRanks.Insert(card->rank, playedRanks.count);
   peggingCount += PeggingValueGet(card);
   runLength = PeggingRunLengthGet();
   i32 points = 0;
   // Pairs count only with the card just before: three fives in a row give pairCount 1 then 2, so
   // 2 then 6 points.
   if (last && last->rank == card->rank)
   {
      pairCount++;
      static const char* const keys[] = {"PairForTwo", "ThreeOfAKindForSix", "FourOfAKindForTwelve"};
      static const i32 values[] = {2, 6, 12};
      if (pairCount >= 1 && pairCount <= 3)
      {
         points += values[pairCount - 1];
         ScoreAnnounce(active, keys[pairCount - 1], nullptr);
      }
   }
   else
   {
      // Any other rank breaks the pair chain.
      pairCount = 0;
   }
   // The first card of a series scores no run.
   if (last)
   {
      if (runLength < 3)
      {
         runLength = 1;
      }
      else
      {
         static const char* const keys[] = {"RunForThree", "RunForFour", "RunForFive", "RunForSix",
                                            "RunForSeven"};
         points += runLength;
         // Runs of 3 to 7 pick keys 0 to 4; a longer run still scores its full length but is
         // announced as seven.
         ScoreAnnounce(active, keys[std::min(runLength, 7) - 3], nullptr);
      }
   }
   if (peggingCount == FIFTEEN)
   {
      points += 2;
      ScoreAnnounce(active, "FifteenForTwo", nullptr);
   }
   // Exactly 31 scores two and starts a new series, so the last-card point below is not given on
   // top.
   if (peggingCount == PEGGING_LIMIT)
   {
      points += 2;
      ScoreAnnounce(active, "ThirtyOneForTwo", nullptr);
      SeriesReset();
   }
   else
   {
      // The card that empties the last hand gets one for last card, added before the points
      // collected above.
      bool allEmpty = true;
      for (i32 i = 0; i < players.count; ++i)
      {
         const CardPile* hand = PlayerHandGet(players[i]);
         allEmpty = allEmpty && (!hand || hand->cards.count == 0);
      }
      if (allEmpty)
      {
         ScoreAnnounce(active, "LastCardForOne", nullptr);
         PointsAdd(active, 1);
      }
   }
   PointsAdd(active, points);
   // After 31 the reset left lastCardID at -1 and it stays there; otherwise this card becomes the
   // one the next card pairs and runs against.
   if (peggingCount != 0)
   {
      lastCardID = card->id;
   }
   // Each card played passes the turn.
   ActionPlayerAdvancePost();
}

bool Cribbage::CommandExecute(const Command& command)
{
   switch (command.type)
   {
   case COMMAND_CRIBBAGE_LAY_AWAY_DONE:
   {
      CardPile* slot0 = LayAwaySlotGet(0);
      CardPile* slot1 = LayAwaySlotGet(1);
      CardPile* crib = CribPileGet(DealerGet());
      // Ignored unless laying away with both slots filled.
      if (state != CribbageStateDiscard || !slot0 || !slot1 || !crib || slot0->cards.count == 0 ||
          slot1->cards.count == 0)
      {
         return true;
      }
      // Both laid cards go to the dealer's crib; once it holds four, Refresh starts play.
      CardPileTopCardMoveQueue(crib, slot0, 0, false);
      CardPileTopCardMoveQueue(crib, slot1, 0, false);
      ActionPlayerAdvancePost();
      RefreshMark();
      return true;
   }
   case COMMAND_CRIBBAGE_GO:
   {
      auto* active = static_cast<CribbagePlayer*>(PlayerActiveGet());
      // Ignored outside play or while the player still holds a card that fits.
      if (state != CribbageStatePlay || !active || PlayableCheck(PlayerHandGet(active)))
      {
         return true;
      }
      // A computer says Go aloud; a human pressed the button.
      if (!(active->local && active->human))
      {
         CharacterDialogRandomSay(active, "CRIBBAGE_GO", static_cast<u32>(delayDialog > 0 ? delayDialog : 0),
                                  1.0f);
      }
      active->calledGo = true;
      goCalled = true;
      // everyone: all players called Go; otherCalled: someone else called before.
      bool everyone = true;
      bool otherCalled = false;
      for (i32 i = 0; i < players.count; ++i)
      {
         const CribbagePlayer* player = CribbagePlayerGet(i);
         everyone = everyone && player->calledGo;
         otherCalled = otherCalled || (player != active && player->calledGo);
      }
      // The second player to call gets one for Go, once a series: the pone at 28 with no card of 3
      // or less calls, the dealer cannot play and calls too, and the dealer scores one.
      if (otherCalled && !goPointGiven)
      {
         if (active->local && active->human)
         {
            ScorePopupLineAdd(active->DisplayNameGet(), textManager.TextGet("GoForOne"));
         }
         PointsAdd(active, 1);
         goPointGiven = true;
      }
      // Once everyone has called, the count starts again from zero.
      if (everyone)
      {
         SeriesReset();
      }
      ActionPlayerAdvancePost();
      RefreshMark();
      return true;
   }
   default:
      return NonSolitaireFrontendBasedCardGame::CommandExecute(command);
   }
}

bool Cribbage::ActionExecute(const Action& action)
{
   // Other actions go to the base class.
   if (action.type != ACTION_CRIBBAGE_PEG_MOVE)
   {
      return NonSolitaireFrontendBasedCardGame::ActionExecute(action);
   }
   // The peg is placed with its hop only on the first attempt; every attempt reports true only
   // once no peg is still moving.
   if (actionFirstAttempt)
   {
      RefreshMark();
      CribbagePeg* peg = PegGetById(action.int0);
      if (!peg)
      {
         return true;
      }
      peg->Place(action.int1, action.int2, true);
      return !PegsMovingCheck();
   }
   return !PegsMovingCheck();
}

// ---- The show ----

void Cribbage::ShowBegin()
{
   Card* starter = StarterGet();
   CribbagePlayer* pone = PoneGet();
   // Every player's hand score is worked out now and added later, item by item, as each popup is
   // closed.
   for (i32 n = 0; n < players.count; ++n)
   {
      CribbagePlayer* player = CribbagePlayerGet(n);
      CribbageHandScorer scorer;
      scorer.starter = starter;
      const CardPile* played = PlayedPileGet(player);
      for (i32 c = 0; played && c < played->cards.count && c < static_cast<i32>(CRIBBAGE_HAND_SIZE); ++c)
      {
         scorer.hand[c] = played->cards[c];
      }
      // Only a whole hand with a starter scores; any other count of cards gives 0.
      player->scoreIncrease = played && played->cards.count == static_cast<i32>(CRIBBAGE_HAND_SIZE) && starter
                                  ? scorer.PointsGet()
                                  : 0;
      CardPile* crib = CribPileGet(player);
      // Players without crib cards are skipped; the lay-away fills only the dealer's.
      if (!crib || crib->cards.count == 0)
      {
         continue;
      }
      const JSONValue* offset = constants ? constants->ItemFind("CribRevealedCardPositionOffset") : nullptr;
      if (offset)
      {
         // The offset spreads the crib so its cards can be seen; a value that is not an "x|y"
         // string keeps the old offset with a log line.
         crib->cardPositionOffset = offset->TypeGet() == JSONValue::TYPE_STRING ? offset->Point2FValueGet()
                                                                                : crib->cardPositionOffset;
         if (offset->TypeGet() != JSONValue::TYPE_STRING)
         {
            WarningPrintf(
                "Cribbage::ShowBegin -- \"CribRevealedCardPositionOffset\" is not an \"x|y\" point\n");
         }
      }
      CardPilesLayOut();
      // The crib turns face up, each flip after the card-flip delay.
      CardPileFaceUpQueue(crib, static_cast<u32>(delayCardFlip > 0 ? delayCardFlip : 0));
      CribbageHandScorer cribScorer;
      cribScorer.starter = starter;
      for (i32 c = 0; c < crib->cards.count && c < static_cast<i32>(CRIBBAGE_HAND_SIZE); ++c)
      {
         cribScorer.hand[c] = crib->cards[c];
      }
      player->cribScoreIncrease =
          crib->cards.count == static_cast<i32>(CRIBBAGE_HAND_SIZE) && starter ? cribScorer.PointsGet() : 0;
   }
   (void)pone;
   // The show opens with the pone's hand.
   ShowItemOpen(CRIBBAGE_SHOW_PONE_HAND);
}

void Cribbage::ShowItemOpen(i32 step, bool openClaim)
{
   showStep = step;
   CribbagePlayer* pone = PoneGet();
   auto* dealer = static_cast<CribbagePlayer*>(DealerGet());
   // The pone's hand is scored for the pone; the dealer's hand and the crib for the dealer.
   CribbagePlayer* scored = step == CRIBBAGE_SHOW_PONE_HAND ? pone : dealer;
   const bool isHand = step != CRIBBAGE_SHOW_CRIB;
   handScorePopup.Clear();
   handQueue.Clear();
   cribQueue.Clear();
   // A step outside the three items closes the popup.
   if (!scored || step < CRIBBAGE_SHOW_PONE_HAND || step > CRIBBAGE_SHOW_CRIB)
   {
      handScoreShown = 0;
      PopupsMirror();
      RefreshMark();
      return;
   }
   const CardPile* cards = isHand ? PlayedPileGet(scored) : CribPileGet(scored);
   CribbageHandScorer scorer;
   scorer.starter = StarterGet();
   for (i32 c = 0; cards && c < cards->cards.count && c < static_cast<i32>(CRIBBAGE_HAND_SIZE); ++c)
   {
      scorer.hand[c] = cards->cards[c];
   }
   // Only a whole hand with a starter is broken into lines; otherwise the popup shows the title
   // and total alone.
   const bool whole = cards && cards->cards.count == static_cast<i32>(CRIBBAGE_HAND_SIZE) && scorer.starter;
   if (whole)
   {
      scorer.Score();
   }
   // The total is the value stored in ShowBegin, which is also what the OK adds.
   handScoreShown = isHand ? scored->scoreIncrease : scored->cribScoreIncrease;
   // Every item opens with its title, also when it scores nothing.
   TextFormat(handScorePopup.title, sizeof(handScorePopup.title),
              isHand ? "HandScoreCribbage" : "CribScoreCribbage", "s", scored->DisplayNameGet(), 0);
   handScorePopup.visible = true;
   for (u32 i = 0; whole && i < CRIBBAGE_SCORE_LINE_COUNT; ++i)
   {
      if (scorer.lines[i][0] != '\0')
      {
         HandScorePopupLineAdd(scored->DisplayNameGet(), scorer.lines[i], isHand);
      }
   }
   HandTotalSet(handScoreShown);
   // Load passes false, so a reloaded item does not open a new claim over the one saved.
   if (openClaim && SettingBoolGet("Muggins"))
   {
      MugginsOpen(PlayerIndexGet(scored), handScoreShown);
   }
   PopupsMirror();
   RefreshMark();
}

void Cribbage::HandTotalSet(i32 points)
{
   CribbageCountTextFormat(handScorePopup.total, sizeof(handScorePopup.total), "PointCount", points);
}

void Cribbage::HandScorePopupLineAdd(const char* name, const char* line, bool isHand)
{
   if (!name || name[0] == '\0' || !line)
   {
      return;
   }
   char title[CRIBBAGE_POPUP_TEXT_SIZE];
   TextFormat(title, sizeof(title), isHand ? "HandScoreCribbage" : "CribScoreCribbage", "s", name, 0);
   // The first line fixes the popup's title.
   if (handScorePopup.title[0] == '\0')
   {
      TextCopy(handScorePopup.title, title);
   }
   // Lines under another title, or past the last free line, wait in handQueue.
   const i32 free = std::strcmp(handScorePopup.title, title) == 0
                        ? handScorePopup.FreeLineGet(CRIBBAGE_HAND_POPUP_LINES)
                        : -1;
   if (free >= 0)
   {
      TextCopy(handScorePopup.lines[free], line);
   }
   else
   {
      handQueue.Add(name, line);
   }
   handScorePopup.visible = true;
   PopupsMirror();
}

void Cribbage::HandScorePopupAdvance(bool reset)
{
   // A reset closes the show without adding any points.
   if (reset)
   {
      handScorePopup.Clear();
      handQueue.Clear();
      cribQueue.Clear();
      showStep = CRIBBAGE_SHOW_NONE;
      handScoreShown = 0;
      PopupsMirror();
      return;
   }
   // An open claim is settled first: opening the next item's claim would drop it.
   if (MugginsOpenCheck())
   {
      return;
   }
   handScorePopup.Clear();
   handQueue.Clear();
   cribQueue.Clear();
   PopupsMirror();
   // Outside the show, or once the game is decided, closing the popup adds nothing.
   if (state != CribbageStateShow || gameResult != MINIGAME_RESULT_RUNNING)
   {
      return;
   }
   CribbagePlayer* pone = PoneGet();
   auto* dealer = static_cast<CribbagePlayer*>(DealerGet());
   switch (showStep)
   {
   // Each OK adds the closed item's points and opens the next, so the pone's points land before
   // the dealer's hand is shown.
   case CRIBBAGE_SHOW_PONE_HAND:
      PointsAdd(pone, pone ? pone->scoreIncrease : 0);
      ShowItemOpen(CRIBBAGE_SHOW_DEALER_HAND);
      break;
   case CRIBBAGE_SHOW_DEALER_HAND:
      PointsAdd(dealer, dealer ? dealer->scoreIncrease : 0);
      ShowItemOpen(CRIBBAGE_SHOW_CRIB);
      break;
   // After the crib the next deal is posted, then the dealer's crib points are added.
   case CRIBBAGE_SHOW_CRIB:
      showStep = CRIBBAGE_SHOW_NONE;
      handScoreShown = 0;
      ActionSubgameEventPost(CribbageStateDeal);
      PointsAdd(dealer, dealer ? dealer->cribScoreIncrease : 0);
      break;
   default:
      break;
   }
}

// ---- Muggins claims ----

void Cribbage::MugginsOpen(i32 playerIndex, i32 trueScore)
{
   // A bad index leaves any claim as it was.
   CribbagePlayer* scored = CribbagePlayerGet(playerIndex);
   if (!scored)
   {
      return;
   }
   mugginsPlayerIndex = playerIndex;
   mugginsTrueScore = trueScore;
   // The computer claims for its own hand; for a human's hand the claim is 0 and he enters his
   // count.
   mugginsComputerClaim = !(scored->local && scored->human);
   mugginsContested = false;
   mugginsClaim = mugginsComputerClaim ? MugginsClaimGet(trueScore) : 0;
   std::snprintf(mugginsEntryText, sizeof(mugginsEntryText), "0");
   if (mugginsEntry)
   {
      mugginsEntry->TextSet(mugginsEntryText);
   }
   PopupsMirror();
}

// Index -1 marks that no claim is open.
void Cribbage::MugginsClose()
{
   mugginsPlayerIndex = -1;
   mugginsTrueScore = 0;
   mugginsClaim = 0;
   mugginsComputerClaim = false;
   mugginsContested = false;
   std::snprintf(mugginsEntryText, sizeof(mugginsEntryText), "0");
   if (mugginsEntry)
   {
      mugginsEntry->TextSet(mugginsEntryText);
   }
   PopupsMirror();
}

// Only a computer's claim can be contested, and only once.
void Cribbage::MugginsContestPress()
{
   if (!MugginsOpenCheck() || !mugginsComputerClaim || mugginsContested)
   {
      return;
   }
   mugginsContested = true;
   PopupsMirror();
}

i32 Cribbage::MugginsEntryParse(const char* text)
{
   if (!text)
   {
      return 0;
   }
   // Leading blanks and one sign are skipped; the first other character ends the digits, so an
   // empty entry gives 0.
   while (*text == ' ' || *text == '\t')
   {
      ++text;
   }
   bool negative = false;
   if (*text == '+' || *text == '-')
   {
      negative = *text == '-';
      ++text;
   }
   i32 value = 0;
   for (; *text >= '0' && *text <= '9'; ++text)
   {
      // Past the bound the digits no longer matter: the claim is held to what a hand can score.
      value = std::min(value * 10 + (*text - '0'), 10 * CRIBBAGE_HAND_SCORE_MAX);
   }
   value = negative ? -value : value;
   // The result stays in 0..CRIBBAGE_HAND_SCORE_MAX: "  -3" gives 0, and a long string of nines
   // gives the maximum without overflow.
   return std::max(0, std::min(value, CRIBBAGE_HAND_SCORE_MAX));
}

void Cribbage::MugginsOkPress()
{
   if (!MugginsOpenCheck())
   {
      return;
   }
   CribbagePlayer* scored = CribbagePlayerGet(mugginsPlayerIndex);
   // The other player is found as 1 - index, so this takes two players.
   CribbagePlayer* other = CribbagePlayerGet(1 - mugginsPlayerIndex);
   // An uncontested computer claim changes nothing: the computer then gets the true count when the
   // item's OK adds it.
   const bool accepted = mugginsComputerClaim && !mugginsContested;
   if (!accepted && scored && other)
   {
      if (mugginsEntry)
      {
         // The entry's current text is kept, so a later layer shows it.
         std::snprintf(mugginsEntryText, sizeof(mugginsEntryText), "%s",
                       mugginsEntry->TextGet() ? mugginsEntry->TextGet() : "");
      }
      const i32 entered = MugginsEntryParse(mugginsEntryText);
      const i32 truth = mugginsTrueScore;
      if (!mugginsComputerClaim)
      {
         // The human counted his own hand: what he missed or overstated goes to the computer.
         if (entered < truth)
         {
            scored->MinigameScoreAdd(-(truth - entered));
            other->MinigameScoreAdd(truth - entered);
         }
         else if (entered > truth)
         {
            scored->MinigameScoreAdd(-truth);
            other->MinigameScoreAdd(entered);
         }
      }
      else if (mugginsClaim > truth)
      {
         scored->MinigameScoreAdd(-truth);
         other->MinigameScoreAdd(entered == truth ? mugginsClaim : 0);
      }
      else
      {
         scored->MinigameScoreAdd(-(truth - mugginsClaim));
         other->MinigameScoreAdd(entered == truth ? truth - mugginsClaim : 0);
      }
   }
   MugginsClose();
   // Pegs follow the scores the claim changed.
   for (i32 i = 0; i < players.count; ++i)
   {
      PegAdvance(players[i]);
   }
   RefreshMark();
}

// ---- Score popup ----

void CribbagePopupQueue::Add(const char* queueTitle, const char* line)
{
   // A full queue drops further lines; each line added replaces the queue's title.
   if (count >= CRIBBAGE_QUEUE_LINES)
   {
      return;
   }
   TextCopy(title, queueTitle);
   TextCopy(lines[count++], line);
}

// The first empty line within limit and the array; -1 when all are used.
i32 CribbagePopupContent::FreeLineGet(i32 limit) const
{
   for (i32 i = 0; i < limit && i < CRIBBAGE_HAND_POPUP_LINES; ++i)
   {
      if (lines[i][0] == '\0')
      {
         return i;
      }
   }
   return -1;
}

void Cribbage::ScorePopupLineAdd(const char* title, const char* line)
{
   if (!title || !line)
   {
      return;
   }
   // The popup shows one title at a time; the first line fixes it.
   if (scorePopup.title[0] == '\0')
   {
      TextCopy(scorePopup.title, title);
   }
   // Lines for another title, or past the last free line, wait in scorePending until the countdown
   // runs out.
   const i32 free =
       std::strcmp(scorePopup.title, title) == 0 ? scorePopup.FreeLineGet(CRIBBAGE_SCORE_POPUP_LINES) : -1;
   if (free >= 0)
   {
      TextCopy(scorePopup.lines[free], line);
   }
   else
   {
      scorePending.Add(title, line);
   }
   scorePopup.visible = true;
   // The first line starts the countdown; later lines do not restart it.
   if (!countdownTimerStarted)
   {
      countdownTimerStarted = true;
   }
   PopupsMirror();
}

void Cribbage::ScorePopupReset()
{
   scorePopup.Clear();
   scorePending.Clear();
   // The countdown is full again and stopped until a line comes.
   countdownTimer = ScorePopupDurationGet();
   countdownTimerStarted = false;
   PopupsMirror();
}

// Copies the popups' held state into the widgets, so the state alone decides what shows after a
// load or a new layer.
void Cribbage::PopupsMirror()
{
   if (scorePopupWidget)
   {
      scorePopupWidget->VisibleSet(scorePopup.visible);
   }
   if (scorePopupName)
   {
      scorePopupName->TextSet(scorePopup.title);
   }
   for (i32 i = 0; i < CRIBBAGE_SCORE_POPUP_LINES; ++i)
   {
      if (scorePopupLines[i])
      {
         scorePopupLines[i]->TextSet(scorePopup.lines[i]);
      }
   }
   if (handScorePopupWidget)
   {
      handScorePopupWidget->VisibleSet(handScorePopup.visible);
   }
   if (handScoreName)
   {
      handScoreName->TextSet(handScorePopup.title);
   }
   // The count stays hidden while a claim is open: the popup would give the answer away.
   const bool revealed = HandScoreRevealedCheck();
   if (handScoreTotal)
   {
      handScoreTotal->TextSet(revealed ? handScorePopup.total : "");
   }
   for (i32 i = 0; i < CRIBBAGE_HAND_POPUP_LINES; ++i)
   {
      if (handScoreLines[i])
      {
         handScoreLines[i]->TextSet(revealed ? handScorePopup.lines[i] : "");
      }
   }
   if (handScoreOk)
   {
      handScoreOk->VisibleSet(handScorePopup.visible);
      // The hand popup's OK is disabled while a claim is open, since HandScorePopupAdvance would
      // not move on.
      handScoreOk->EnabledSet(!MugginsOpenCheck());
   }
   const bool open = MugginsOpenCheck();
   // Asked for a count: his own hand's, or the one he contests; otherwise he judges a claim.
   const bool asking = open && (!mugginsComputerClaim || mugginsContested);
   mugginsClaimText[0] = '\0';
   if (!open)
   {
      mugginsText[0] = '\0';
   }
   else if (asking)
   {
      TextCopy(mugginsText, textManager.TextGet("EnterHandScore"));
   }
   else
   {
      // The player judging a computer's claim sees whose it is and how many points it claims.
      const CribbagePlayer* scored = CribbagePlayerGet(mugginsPlayerIndex);
      TextCopy(mugginsText, scored ? scored->DisplayNameGet() : "");
      CribbageCountTextFormat(mugginsClaimText, sizeof(mugginsClaimText), "OpponentMugginsClaim",
                              mugginsClaim);
   }
   if (mugginsPopupWidget)
   {
      mugginsPopupWidget->VisibleSet(open);
   }
   if (mugginsLabel)
   {
      mugginsLabel->TextSet(mugginsText);
   }
   if (mugginsClaimLabel)
   {
      mugginsClaimLabel->TextSet(mugginsClaimText);
   }
   if (mugginsEntry)
   {
      mugginsEntry->VisibleSet(asking);
   }
   // Contest is offered only while judging a computer's claim, not while typing a count.
   if (mugginsContest)
   {
      mugginsContest->VisibleSet(open && !asking);
   }
}

// ---- The end of a game and of a match ----

void Cribbage::GameEndCheck()
{
   CribbagePlayer* pone = PoneGet();
   if (!pone)
   {
      return;
   }
   CribbagePlayer* winner = nullptr;
   CribbagePlayer* loser = nullptr;
   // Goes round from the pone, so when both reach the winning score the pone wins, as he counts
   // first.
   for (CribbagePlayer* player = pone; player;)
   {
      if (!winner && player->minigameScore >= CRIBBAGE_WINNING_SCORE)
      {
         winner = player;
      }
      player = static_cast<CribbagePlayer*>(PlayerNextInSubgameGet(player));
      if (player == pone)
      {
         break;
      }
   }
   if (!winner)
   {
      return;
   }
   // The loser is the player who is not the winner.
   for (i32 i = 0; i < players.count; ++i)
   {
      loser = players[i] != winner ? CribbagePlayerGet(i) : loser;
   }
   const i32 loserScore = loser ? loser->minigameScore : 0;
   // Skunks by the loser's score: under 61 gives 3 game points, under 91 gives 2, otherwise 1; a
   // loser at 75 gives 2.
   const i32 earned = loserScore < 61 ? 3 : (loserScore < 91 ? 2 : 1);
   const i32 target = MatchTargetGet();
   matchGameTotal += earned;
   winner->gamesWonInMatch += earned;
   // In a match the winner's game peg moves to hole games won minus one, held inside the board:
   // with 3 games won it goes to hole 2.
   if (target > 1 && pegs[3 * PlayerIndexGet(winner) + 2])
   {
      PegMovePost(pegs[3 * PlayerIndexGet(winner) + 2], CRIBBAGE_AREA_GAMES_WON,
                  std::max(0, std::min(winner->gamesWonInMatch - 1, target - 1)));
   }
   // Until the target is reached the next game starts at once.
   if (matchGameTotal < target)
   {
      SubgameNew();
      return;
   }
   // The match goes to the player with more games won; on equal counts to this game's winner.
   CribbagePlayer* matchWinner = winner;
   if (loser && loser->gamesWonInMatch > winner->gamesWonInMatch)
   {
      matchWinner = loser;
   }
   for (i32 i = 0; i < players.count; ++i)
   {
      players[i]->minigameWinner = players[i] == matchWinner;
      players[i]->iconWinnerVisible = players[i] == matchWinner;
   }
   ScorePopupReset();
   // The result goes to the framework as a win or a loss from the local human's side.
   if (matchWinner->local && matchWinner->human)
   {
      ActionGameWinPost();
   }
   else
   {
      ActionGameLosePost();
   }
}

void Cribbage::Refresh()
{
   // The end is checked on each refresh, since every change of score marks one.
   GameEndCheck();
   // Nothing more moves while actions are queued or after the game is decided.
   if (gameResult != MINIGAME_RESULT_RUNNING || actionQueue.count > 0)
   {
      ControlsUpdate();
      return;
   }
   if (state == CribbageStateDiscard)
   {
      const CardPile* crib = CribPileGet(DealerGet());
      // A crib of four cards means both laid away, so play begins.
      if (crib && crib->cards.count == static_cast<i32>(CRIBBAGE_HAND_SIZE))
      {
         ActionSubgameEventPost(CribbageStatePlay);
         ActionTurnBeginPost();
      }
   }
   ControlsUpdate();
}

void Cribbage::ControlsUpdate()
{
   const Player* active = PlayerActiveGet();
   // Buttons answer only a local human on turn while the game runs.
   const bool human = active && active->local && active->human && gameResult == MINIGAME_RESULT_RUNNING;
   CardPile* slot0 = LayAwaySlotGet(0);
   CardPile* slot1 = LayAwaySlotGet(1);
   if (slot0)
   {
      slot0->VisibleSet(state == CribbageStateDiscard);
   }
   if (slot1)
   {
      slot1->VisibleSet(state == CribbageStateDiscard);
   }
   if (okButton)
   {
      okButton->VisibleSet(state == CribbageStateDiscard);
      // OK needs both slots filled.
      okButton->EnabledSet(state == CribbageStateDiscard && human && slot0 && slot1 &&
                           slot0->cards.count > 0 && slot1->cards.count > 0);
   }
   if (goButton)
   {
      // Go is enabled only when the human has no card that fits and no action is waiting.
      goButton->EnabledSet(state == CribbageStatePlay && human && !PlayableCheck(PlayerHandGet(active)) &&
                           actionQueue.count == 0);
   }
   if (countValue)
   {
      countValue->VisibleSet(state == CribbageStatePlay);
      countValue->ValueSet(peggingCount);
   }
}

void Cribbage::ResultsShow()
{
   ScorePopupReset();
   CribbageResultsPopup& popup = CribbageResultsPopup::instance;
   // An open results box is left as it is.
   if (PopupManager::IndexGet(&popup) >= 0)
   {
      return;
   }
   popup.game = this;
   PopupManager::Open(&popup);
   // Set after the open: a closed box forgets its answers.
   popup.onOK = &CribbageResultsPopup::OKPress;
   popup.onOKUserData = this;
}

void Cribbage::ResultsHide()
{
   if (PopupManager::IndexGet(&CribbageResultsPopup::instance) >= 0)
   {
      PopupManager::Close(&CribbageResultsPopup::instance);
   }
}

void Cribbage::WinnerIconsRefresh()
{
   NonSolitaireFrontendBasedCardGame::WinnerIconsRefresh();
   for (i32 i = 0; i < playerPanels.count; ++i)
   {
      const Player* player = PlayerGet(playerPanels[i]->playerID);
      // Panels show the peg color ColorIndexGet gives: index 1 shows red, any other blue.
      const bool red = player && ColorIndexGet(player) == 1;
      playerPanels[i]->cribbagePegBlueShown = player && !red;
      playerPanels[i]->cribbagePegRedShown = red;
      playerPanels[i]->Refresh();
   }
}

void Cribbage::RefreshMark()
{
   NonSolitaireFrontendBasedCardGame::RefreshMark();
   // Each refresh also applies the peg options and sorts the hands again.
   PegsStyleApply(false);
   HandsSort();
}

// ---- The computer player ----

void Cribbage::AITurnTake()
{
   Player* active = PlayerActiveGet();
   CardPile* hand = PlayerHandGet(active);
   // A negative AI delay counts as none.
   const u32 delay = static_cast<u32>(delayAIAction > 0 ? delayAIAction : 0);
   if (!hand)
   {
      return;
   }
   if (state == CribbageStateDiscard)
   {
      Card* first = nullptr;
      Card* second = nullptr;
      CribDiscardChoose(&first, &second, active == DealerGet());
      CardPile* slot0 = LayAwaySlotGet(0);
      CardPile* slot1 = LayAwaySlotGet(1);
      // The two cards go into the slots and the lay-away is confirmed, all queued with the same
      // delay.
      if (first && second && slot0 && slot1)
      {
         CardDropCommandQueue(slot0, first, delay);
         CardDropCommandQueue(slot1, second, delay);
         CommandCodePost(COMMAND_CRIBBAGE_LAY_AWAY_DONE, delay);
      }
      return;
   }
   if (state != CribbageStatePlay)
   {
      return;
   }
   Card* card = PeggingCardChoose();
   // No card that fits: the computer calls Go.
   if (!card)
   {
      CommandCodePost(COMMAND_CRIBBAGE_GO, delay);
      return;
   }
   // A computer's card is turned face up before it is played.
   if (!card->faceUp)
   {
      CardFaceUpSet(card, true, true);
   }
   CardDropCommandQueue(PlayedPileGet(active), card, delay);
}

void Cribbage::CribDiscardChoose(Card** first, Card** second, bool isDealer)
{
   if (!first || !second)
   {
      return;
   }
   *first = nullptr;
   *second = nullptr;
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   // Only a full hand of six is split; otherwise both outputs stay null.
   if (!hand || hand->cards.count != CARDS_DEALT)
   {
      return;
   }
   // SKILL by difficulty clamped to 0..2 is the chance each rule below is noticed.
   const float skill = SKILL[std::max(0, std::min(DifficultyGet(), 2))];
   struct Candidate
   {
      Card* a;
      Card* b;
   };
   Table<Candidate> candidates;
   candidates.Reserve(15);
   i32 best = 0;
   for (i32 i = 0; i < CARDS_DEALT; ++i)
   {
      for (i32 j = i + 1; j < CARDS_DEALT; ++j)
      {
         CribbageHandScorer scorer;
         i32 n = 0;
         for (i32 k = 0; k < CARDS_DEALT; ++k)
         {
            if (k != i && k != j)
            {
               scorer.hand[n++] = hand->cards[k];
            }
         }
         // The four cards kept are scored without a starter.
         const i32 kept = scorer.PointsGet();
         Card* a = hand->cards[i];
         Card* b = hand->cards[j];
         i32 crib = 0;
         // A pair laid away is worth two in the crib and a fifteen two more, each seen with the
         // skill chance.
         if (RandomFloatGet() <= skill && a->rank == b->rank)
         {
            crib = 2;
         }
         if (RandomFloatGet() <= skill && PeggingValueGet(a) + PeggingValueGet(b) == FIFTEEN)
         {
            crib += 2;
         }
         // Crib points help the dealer, whose crib it is, and count against the pone.
         const i32 value = isDealer ? kept + crib : kept - crib;
         // Every pair equal to the best value is kept; a better one clears the list.
         if (candidates.count == 0 || value > best)
         {
            candidates.count = 0;
            best = value;
         }
         if (value == best)
         {
            candidates.Insert(Candidate{a, b}, candidates.count);
         }
      }
   }
   i32 chosen = -1;
   i32 chosenHeuristic = 0;
   // Equal candidates are split by a rough crib worth: fifteen 4, pair 4, each five 3, each card
   // of rank 10 or more 3, neighbouring ranks 2 (1 from an ace or queen), a gap of two 1, one suit
   // 1.
   for (i32 c = 0; c < candidates.count; ++c)
   {
      const Card* a = candidates[c].a;
      const Card* b = candidates[c].b;
      const i32 gap = std::abs(a->rank - b->rank);
      i32 h = 0;
      if (RandomFloatGet() <= skill && PeggingValueGet(a) + PeggingValueGet(b) == FIFTEEN)
      {
         h = 4;
      }
      if (RandomFloatGet() <= skill && a->rank == b->rank)
      {
         h += 4;
      }
      if (RandomFloatGet() <= skill)
      {
         h += 3 * ((a->rank == 5) + (b->rank == 5));
      }
      if (RandomFloatGet() <= skill)
      {
         h += 3 * ((a->rank >= 10) + (b->rank >= 10));
      }
      if (RandomFloatGet() <= skill && gap == 1)
      {
         const i32 low = std::min(a->rank, b->rank);
         h += low == 1 || low == 12 ? 1 : 2;
      }
      if (RandomFloatGet() <= skill && gap == 2)
      {
         h += 1;
      }
      if (RandomFloatGet() <= skill && a->suit == b->suit)
      {
         h += 1;
      }
      // The dealer takes the highest worth and the pone the lowest; the first wins a tie. With
      // every rule seen, 5 and 10 give 4 + 3 + 3 = 10, and 2 and 9 give 0, so a dealer lays away 5
      // and 10.
      if (chosen < 0 || (isDealer ? h > chosenHeuristic : h < chosenHeuristic))
      {
         chosen = c;
         chosenHeuristic = h;
      }
   }
   if (chosen >= 0)
   {
      *first = candidates[chosen].a;
      *second = candidates[chosen].b;
   }
}

// Places the card among the played ranks and counts neighbouring steps either way: played 3 and 9
// with a 4 sort to 3, 4, 9, so the estimate is 2.
i32 Cribbage::PeggingRunEstimate(const Card* card) const
{
   if (!card)
   {
      return 0;
   }
   i32 ranks[CRIBBAGE_PLAYED_RANKS * 2 + 1];
   i32 count = 0;
   // The played ranks are cut to the buffer, leaving one place for the card.
   for (i32 i = 0; i < playedRanks.count && count < CRIBBAGE_PLAYED_RANKS * 2; ++i)
   {
      ranks[count++] = playedRanks[i];
   }
   ranks[count++] = card->rank;
   std::sort(ranks, ranks + count);
   i32 at = 0;
   while (at < count && ranks[at] != card->rank)
   {
      ++at;
   }
   i32 estimate = 1;
   // Gaps do not stop the count: the estimate may run past the true run.
   for (i32 k = at; k > 0; --k)
   {
      estimate += ranks[k] - ranks[k - 1] == 1;
   }
   for (i32 k = at; k + 1 < count; ++k)
   {
      estimate += ranks[k + 1] - ranks[k] == 1;
   }
   return estimate;
}

Card* Cribbage::PeggingCardChoose()
{
   const CardPile* hand = PlayerHandGet(PlayerActiveGet());
   const float skill = SKILL[std::max(0, std::min(DifficultyGet(), 2))];
   const Card* last = lastCardID >= 0 ? CardGet(lastCardID) : nullptr;
   Card* chosen = nullptr;
   i32 chosenHeuristic = 0;
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      Card* card = hand->cards[i];
      const i32 count = peggingCount + PeggingValueGet(card);
      // A card that would pass 31 is never chosen.
      if (count > PEGGING_LIMIT)
      {
         continue;
      }
      i32 h = 0;
      // A pair is worth what the next pair step scores: 2, 6 or 12 by the pairs already made.
      if (RandomFloatGet() <= skill && last && last->rank == card->rank && pairCount >= 0 && pairCount <= 2)
      {
         static const i32 pairs[] = {2, 6, 12};
         h = pairs[pairCount];
      }
      if (RandomFloatGet() <= skill)
      {
         const i32 estimate = PeggingRunEstimate(card);
         // Only estimates of three or more count as a run.
         h += estimate > 2 ? estimate : 0;
      }
      if (RandomFloatGet() <= skill && (count == FIFTEEN || count == PEGGING_LIMIT))
      {
         h += 2;
      }
      if (RandomFloatGet() <= skill)
      {
         // Counts the opponent can use are avoided: 5 or 21 lets a ten-value card make 15 or 31,
         // and 10 or 26 lets a five do it.
         h -= count == 5 ? 3 : (count == 10 || count == 21 || count == 26 ? 2 : 0);
      }
      // With >= a later card wins a tie; null only when no card fits.
      if (!chosen || h >= chosenHeuristic)
      {
         chosen = card;
         chosenHeuristic = h;
      }
   }
   return chosen;
}

i32 Cribbage::MugginsClaimGet(i32 trueScore)
{
   const i32 difficulty = std::max(0, std::min(DifficultyGet(), 2));
   // Otherwise the claim is true; difficulty is clamped to 0..2 as elsewhere.
   if (RandomFloatGet() > MISCOUNT[difficulty])
   {
      return trueScore;
   }
   const float direction = RandomFloatGet();
   const i32 miss = static_cast<i32>(RandomFloatGet() * static_cast<float>(MISCOUNT_MAX[difficulty]));
   // The miss goes down or up at random and may be zero.
   return direction > 0.5f ? trueScore - miss : trueScore + miss;
}

// ---- Pegs on the board ----

i32 Cribbage::TrackIndexGet(const Player* player)
{
   if (!player)
   {
      return 0;
   }
   // The same mapping as PegsStyleApply, so these agree with the pegs once styles are applied.
   return OptionIndexGet(SettingStringGet("TrackColor"), "Inner", "Outer", PlayerIndexGet(player));
}

i32 Cribbage::ColorIndexGet(const Player* player)
{
   if (!player)
   {
      return 0;
   }
   return OptionIndexGet(SettingStringGet("PegColor"), "Blue", "Red", PlayerIndexGet(player));
}

// The first peg on that track, area and hole; null when none is there.
CribbagePeg* Cribbage::PegFindAt(i32 track, i32 area, i32 hole)
{
   for (CribbagePeg* peg : pegs)
   {
      if (peg && peg->trackIndex == track && peg->boardArea == area && peg->holeIndex == hole)
      {
         return peg;
      }
   }
   return nullptr;
}

CribbagePeg* Cribbage::PegGetById(i32 pegID)
{
   for (CribbagePeg* peg : pegs)
   {
      if (peg && peg->id == pegID)
      {
         return peg;
      }
   }
   return nullptr;
}

// A peg still on start hole 0 or 1 moves first; after that the rearmost scoring peg leaps ahead,
// so pegs at holes 10 and 15 and a score of 20 move the one at 10 to 19.
CribbagePeg* Cribbage::PegToMoveGet(const Player* player)
{
   const i32 track = TrackIndexGet(player);
   for (i32 hole = 0; hole < 2; ++hole)
   {
      CribbagePeg* peg = PegFindAt(track, CRIBBAGE_AREA_START, hole);
      if (peg)
      {
         return peg;
      }
   }
   CribbagePeg* back = nullptr;
   for (CribbagePeg* peg : pegs)
   {
      if (peg && peg->trackIndex == track && peg->boardArea == CRIBBAGE_AREA_POINTS &&
          (!back || peg->holeIndex < back->holeIndex))
      {
         back = peg;
      }
   }
   return back;
}

void Cribbage::PegAdvance(const Player* player)
{
   if (!player || player->minigameScore == 0)
   {
      return;
   }
   // A score of s is shown at hole s - 1, held inside the points area: a score of 20 goes to hole
   // 19.
   const i32 hole = std::max(0, std::min(player->minigameScore - 1, CRIBBAGE_POINTS_HOLES - 1));
   const i32 track = TrackIndexGet(player);
   for (CribbagePeg* peg : pegs)
   {
      // A hop already posted counts: the peg's hole is its destination.
      if (peg && peg->trackIndex == track && peg->boardArea == CRIBBAGE_AREA_POINTS && peg->holeIndex == hole)
      {
         return;
      }
   }
   // With no peg already there, the rear peg is sent on.
   CribbagePeg* peg = PegToMoveGet(player);
   if (peg)
   {
      PegMovePost(peg, CRIBBAGE_AREA_POINTS, hole);
      // The peg holds its destination at once, so the next points choose the other peg.
      peg->boardArea = CRIBBAGE_AREA_POINTS;
      peg->holeIndex = hole;
   }
}

// The peg's id, area and hole travel in the action's ints, which ActionExecute reads back.
void Cribbage::PegMovePost(const CribbagePeg* peg, i32 area, i32 hole)
{
   if (!peg)
   {
      return;
   }
   Action action;
   action.type = ACTION_CRIBBAGE_PEG_MOVE;
   action.int0 = peg->id;
   action.int1 = area;
   action.int2 = hole;
   action.applySpeed = true;
   ActionPush(action, 0);
}

// True while any peg is not at rest.
bool Cribbage::PegsMovingCheck() const
{
   for (const CribbagePeg* peg : pegs)
   {
      if (peg && !peg->RestingCheck())
      {
         return true;
      }
   }
   return false;
}

// ---- Saving and loading ----

bool Cribbage::Save(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Save(document))
   {
      return false;
   }
   // The pegs go under "Frontend" as "CribbagePegs", one object per peg with its id, track, color,
   // area and hole.
   JSONValue* saved = document->ItemGet("Frontend")->ItemArraySet("CribbagePegs");
   bool written = saved != nullptr;
   // Writing stops at the first failed item, and missing pegs are skipped.
   for (const CribbagePeg* peg : pegs)
   {
      if (!written || !peg)
      {
         continue;
      }
      JSONValue* item = saved->ElementAdd();
      written = item && item->ObjectSet() && item->ItemNumberSet("ID", peg->id) &&
                item->ItemNumberSet("TrackIndex", peg->trackIndex) &&
                item->ItemNumberSet("ColorIndex", peg->colorIndex) &&
                item->ItemNumberSet("BoardArea", peg->boardArea) &&
                item->ItemNumberSet("HoleIndex", peg->holeIndex);
   }
   if (!written)
   {
      WarningPrintf("Cribbage::Save -- unable to write the pegs\n");
   }
   // False after a failed peg write, though the base class's part is already written.
   return written;
}

bool Cribbage::LoadCheck(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::LoadCheck(document))
   {
      return false;
   }
   const JSONValue* frontend = document->ItemFind("Frontend");
   const JSONValue* saved = frontend ? frontend->ItemFind("CribbagePegs") : nullptr;
   // A save without the peg array is refused.
   if (!frontend || frontend->TypeGet() != JSONValue::TYPE_OBJECT || !saved ||
       saved->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      WarningPrintf("Cribbage::LoadCheck -- \"CribbagePegs\" is missing\n");
      return false;
   }
   for (i32 i = 0; i < saved->CountGet(); ++i)
   {
      const JSONValue* item = saved->ElementGet(i);
      const bool whole = item && item->TypeGet() == JSONValue::TYPE_OBJECT && item->ItemNumberCheck("ID") &&
                         item->ItemNumberCheck("TrackIndex") && item->ItemNumberCheck("ColorIndex") &&
                         item->ItemNumberCheck("BoardArea") && item->ItemNumberCheck("HoleIndex");
      const i32 area = whole ? item->ItemGet("BoardArea")->IntValueGet() : -1;
      // Each peg needs all five numbers, an area on the board and an id of an existing peg, so the
      // reads in Load find what they take.
      if (!whole || area < CRIBBAGE_AREA_START || area > CRIBBAGE_AREA_GAMES_WON ||
          !PegGetById(item->ItemGet("ID")->IntValueGet()))
      {
         WarningPrintf("Cribbage::LoadCheck -- peg %d is malformed or not on the board\n", i);
         return false;
      }
   }
   return true;
}

bool Cribbage::Load(JSONValue* document)
{
   if (!NonSolitaireFrontendBasedCardGame::Load(document))
   {
      return false;
   }
   // The reads below assume the shape LoadCheck verified.
   const JSONValue* saved = document->ItemGet("Frontend")->ItemGet("CribbagePegs");
   for (i32 i = 0; i < saved->CountGet(); ++i)
   {
      const JSONValue* item = saved->ElementGet(i);
      CribbagePeg* peg = PegGetById(item->ItemGet("ID")->IntValueGet());
      if (!peg)
      {
         return false;
      }
      // Track and color come from the save, not from the current options; the next RefreshMark
      // applies the options again.
      peg->trackIndex = item->ItemGet("TrackIndex")->IntValueGet();
      peg->colorIndex = item->ItemGet("ColorIndex")->IntValueGet();
      peg->Place(item->ItemGet("BoardArea")->IntValueGet(), item->ItemGet("HoleIndex")->IntValueGet(), false);
      peg->SpriteAnimationApply();
   }
   // The show waits for the OK of the item it stopped at; its popup comes back from the cards, and
   // the claim from its saved record.
   ScorePopupReset();
   // A reloaded show item opens without a new claim.
   if (state == CribbageStateShow && showStep != CRIBBAGE_SHOW_NONE)
   {
      ShowItemOpen(showStep, false);
   }
   else
   {
      HandScorePopupAdvance(true);
   }
   // A claim whose player no longer exists is dropped.
   if (mugginsPlayerIndex != -1 && !CribbagePlayerGet(mugginsPlayerIndex))
   {
      MugginsClose();
   }
   PopupsMirror();
   ControlsUpdate();
   return true;
}
} // namespace Corvale
