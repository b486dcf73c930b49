// The ante, bet and results popups of table poker.
#include "cardgame/TablePokerGamePopups.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "cardgame/TablePokerGame.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// Each popup is one static instance. The ante and bet popups clear their game pointer in Deinit,
// and each of their answer paths checks that pointer, so a press that arrives after Deinit posts
// nothing.
TablePokerGameAntePopup TablePokerGameAntePopup::instance;
TablePokerGameBetPopup TablePokerGameBetPopup::instance;
TablePokerGameResultsPopup TablePokerGameResultsPopup::instance;

namespace
{
// This returns null when the layer is null, when nothing sits at the path, or when the widget
// there is of another type (through dynamic_cast). Callers therefore need only a single null
// check.
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// This sets the layer name and the custom Enter and Exit transition names on the base popup.
// NultStrncpy bounds each copy by the size of its destination array. It runs in the constructor
// and again on every Open.
void PopupNamesSet(Popup* popup, const char* layer)
{
   NultStrncpy(popup->layerName, layer, sizeof(popup->layerName));
   popup->hasLayer = 1;
   popup->customEnter = 1;
   NultStrncpy(popup->enterTransition, "Enter", sizeof(popup->enterTransition));
   popup->customExit = 1;
   NultStrncpy(popup->exitTransition, "Exit", sizeof(popup->exitTransition));
}

// The popup itself is stored as the button's user data, and the static click handlers cast it
// back. A path with no button behind it is skipped silently.
void ButtonWire(LayerWidget* layer, const char* path, PressButtonCallback callback, void* popup)
{
   PressButtonWidget* button = PathFind<PressButtonWidget>(layer, path);
   if (button)
   {
      button->onClick = callback;
      button->onClickUserData = popup;
   }
}

void Show(LayerWidget* layer, const char* path, bool visible)
{
   Widget* widget = layer ? layer->DescendantGetByPath(path) : nullptr;
   if (widget)
   {
      widget->VisibleSet(visible);
   }
}

// A negative game delay is clamped to zero before it becomes unsigned. For example, -50 gives 0
// instead of wrapping to 4294967246.
u32 DelayGet(i32 delay)
{
   return static_cast<u32>(delay > 0 ? delay : 0);
}

// An answer the game cannot take yet (its cards still settling) shows disabled rather than live,
// and goes live when it can, so that no press on a live-looking button is lost.
void AnswerEnable(LayerWidget* layer, const char* path, bool live)
{
   PressButtonWidget* button = PathFind<PressButtonWidget>(layer, path);
   if (button)
   {
      button->EnabledSet(live);
   }
}

// A null game counts as not live, so the answers show disabled.
bool AnswersLiveCheck(TablePokerGame* game)
{
   return game && game->HumanMayActCheck();
}
} // namespace

// ---- Ante ----

TablePokerGameAntePopup::TablePokerGameAntePopup()
{
   PopupNamesSet(this, "TablePokerAnte");
}

void TablePokerGameAntePopup::Open()
{
   PopupNamesSet(this, "TablePokerAnte");
   Popup::Open();
}

void TablePokerGameAntePopup::LayerInit(LayerWidget* pushedLayer)
{
   ButtonWire(pushedLayer, "Panel.Ante", &TablePokerGameAntePopup::OnAnteClick, this);
   ButtonWire(pushedLayer, "Panel.SitOut", &TablePokerGameAntePopup::OnSitOutClick, this);
   // This sets the first enabled state when the layer is pushed. Update refreshes it on every
   // frame after that.
   AnswersEnable(pushedLayer);
}

void TablePokerGameAntePopup::AnswersEnable(LayerWidget* answersLayer)
{
   const bool live = AnswersLiveCheck(game);
   AnswerEnable(answersLayer, "Panel.Ante", live);
   AnswerEnable(answersLayer, "Panel.SitOut", live);
}

void TablePokerGameAntePopup::Update(u32 elapsed)
{
   Popup::Update(elapsed);
   // The refresh needs a layer and stops once the popup is closing, so the buttons keep their last
   // state through the exit transition.
   if (layer && !closing)
   {
      AnswersEnable(layer);
   }
}

void TablePokerGameAntePopup::Deinit()
{
   // The pointer is cleared before the base Deinit, so both click handlers return early from then
   // on.
   game = nullptr;
   Popup::Deinit();
}

void TablePokerGameAntePopup::OnAnteClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TablePokerGameAntePopup* self = static_cast<TablePokerGameAntePopup*>(popup);
   // These are the same checks AnswersEnable makes. They are repeated because a press can land
   // before the next Update disables the button. The closing check keeps a second press during the
   // exit from posting a second command.
   if (!self || !self->game || !self->game->HumanMayActCheck() || self->closing)
   {
      return;
   }
   // Ante waits the game's delay for the local human's money use. Sit out, below, posts with no
   // delay.
   self->game->CommandCodePost(COMMAND_ANTE, DelayGet(self->game->delayLocalHumanMoneyUse));
   self->Close(true);
}

void TablePokerGameAntePopup::OnSitOutClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TablePokerGameAntePopup* self = static_cast<TablePokerGameAntePopup*>(popup);
   if (!self || !self->game || !self->game->HumanMayActCheck() || self->closing)
   {
      return;
   }
   self->game->CommandCodePost(COMMAND_SIT_OUT, 0);
   self->Close(true);
}

// ---- Bet ----

TablePokerGameBetPopup::TablePokerGameBetPopup()
{
   PopupNamesSet(this, "TablePokerBet");
}

void TablePokerGameBetPopup::Open()
{
   PopupNamesSet(this, "TablePokerBet");
   // ChoicesCompute runs here and again in LayerInit. Each run puts the amount back at the
   // minimum.
   ChoicesCompute();
   Popup::Open();
}

void TablePokerGameBetPopup::ChoicesCompute()
{
   // With no game, every flag becomes false and every amount 0, so LayerInit hides Check, Call,
   // Bet, Raise and the step buttons.
   if (!game)
   {
      checkShown = callShown = betShown = raiseShown = raiseEnabled = stepsShown = amountShown = false;
      minimum = maximum = amount = 0;
      return;
   }
   const bool check = game->CheckAllowedCheck();
   const bool call = game->CallAllowedCheck();
   const bool open = game->OpenAllowedCheck();
   const bool raise = game->RaiseAllowedCheck();
   minimum = game->BetMinimumGet();
   maximum = game->BetMaximumGet();
   // The steps show only when there is a range to move through and a bet or raise is allowed. With
   // minimum 20 and maximum 20 they stay hidden even if raising is allowed.
   stepsShown = minimum != maximum && (open || raise);
   checkShown = check;
   callShown = call;
   betShown = open;
   // Bet and a disabled Raise never show together.
   raiseShown = !(open && !raise);
   // Shown and enabled are kept apart for Raise. With open false and raise false, raiseShown is
   // true and raiseEnabled is false, so Raise appears disabled. With open true and raise false it
   // is hidden. With both true, Bet and Raise both show live.
   raiseEnabled = raise;
   amountShown = open || raise;
   amount = minimum;
}

void TablePokerGameBetPopup::AmountShow()
{
   // This looks in the popup's current layer. While that layer is null the label is left alone.
   NumberLabelWidget* label = PathFind<NumberLabelWidget>(layer, "Panel.BetAmount");
   if (label)
   {
      label->ValueSet(amount);
   }
}

void TablePokerGameBetPopup::AmountIncrease()
{
   const i32 step = game ? game->BetStepGet() : 0;
   // The sum is taken in 64 bits so it cannot overflow before the clamp. For example, amount 40,
   // step 20 and maximum 50 give raised 60, stored as 50. Without a game the step is 0 and the
   // amount stays put.
   const i64 raised = static_cast<i64>(amount) + step;
   amount = raised < maximum ? static_cast<i32>(raised) : maximum;
   AmountShow();
}

void TablePokerGameBetPopup::AmountDecrease()
{
   const i32 step = game ? game->BetStepGet() : 0;
   // For example, amount 30, step 20 and minimum 20 give lowered 10, stored as 20.
   const i64 lowered = static_cast<i64>(amount) - step;
   amount = lowered > minimum ? static_cast<i32>(lowered) : minimum;
   AmountShow();
}

void TablePokerGameBetPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer)
   {
      return;
   }
   // The choices are recomputed so the flags and the amount match the game at the moment the layer
   // is pushed.
   ChoicesCompute();
   ButtonWire(pushedLayer, "Panel.Fold", &TablePokerGameBetPopup::OnFoldClick, this);
   ButtonWire(pushedLayer, "Panel.Check", &TablePokerGameBetPopup::OnCheckClick, this);
   ButtonWire(pushedLayer, "Panel.Call", &TablePokerGameBetPopup::OnCallClick, this);
   ButtonWire(pushedLayer, "Panel.Bet", &TablePokerGameBetPopup::OnBetClick, this);
   ButtonWire(pushedLayer, "Panel.Raise", &TablePokerGameBetPopup::OnRaiseClick, this);
   ButtonWire(pushedLayer, "Panel.BetIncrease", &TablePokerGameBetPopup::OnIncreaseClick, this);
   ButtonWire(pushedLayer, "Panel.BetDecrease", &TablePokerGameBetPopup::OnDecreaseClick, this);
   Show(pushedLayer, "Panel.BetIncrease", stepsShown);
   Show(pushedLayer, "Panel.BetDecrease", stepsShown);
   Show(pushedLayer, "Panel.Check", checkShown);
   Show(pushedLayer, "Panel.Call", callShown);
   Show(pushedLayer, "Panel.Bet", betShown);
   Show(pushedLayer, "Panel.Raise", raiseShown);
   AnswersEnable(pushedLayer);
   // The call amount uses money formatting and is visible only when a call is allowed. Without a
   // game it shows 0.
   NumberLabelWidget* call = PathFind<NumberLabelWidget>(pushedLayer, "Panel.CallAmount");
   if (call)
   {
      call->TextFormatFunctionSet(&MoneyTextFormat, nullptr);
      call->ValueSet(game ? game->CallAmountGet() : 0);
      call->VisibleSet(callShown);
   }
   NumberLabelWidget* bet = PathFind<NumberLabelWidget>(pushedLayer, "Panel.BetAmount");
   if (bet)
   {
      bet->TextFormatFunctionSet(&MoneyTextFormat, nullptr);
      bet->ValueSet(amount);
      bet->VisibleSet(amountShown);
   }
}

void TablePokerGameBetPopup::AnswersEnable(LayerWidget* answersLayer)
{
   const bool live = AnswersLiveCheck(game);
   // Fold has no flag of its own and is live whenever the game takes answers. Raise also needs
   // raiseEnabled.
   for (const char* path : {"Panel.Fold", "Panel.Check", "Panel.Call", "Panel.Bet"})
   {
      AnswerEnable(answersLayer, path, live);
   }
   AnswerEnable(answersLayer, "Panel.Raise", live && raiseEnabled);
}

void TablePokerGameBetPopup::Update(u32 elapsed)
{
   Popup::Update(elapsed);
   if (layer && !closing)
   {
      AnswersEnable(layer);
   }
}

void TablePokerGameBetPopup::Deinit()
{
   game = nullptr;
   Popup::Deinit();
}

void TablePokerGameBetPopup::Answer(i32 commandType, i32 value, u32 delay)
{
   // The same guard as the ante handlers. Once Close has set closing, a second press does nothing.
   if (!game || !game->HumanMayActCheck() || closing)
   {
      return;
   }
   Command command;
   command.type = commandType;
   // The value is the chosen amount for bet and raise, and 0 for fold, check and call.
   command.intParam0 = value;
   game->CommandPost(command, delay);
   Close(true);
}

void TablePokerGameBetPopup::OnFoldClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   // Fold and check post with no delay. Call, bet and raise wait delayLocalHumanMoneyUse, clamped
   // at zero.
   static_cast<TablePokerGameBetPopup*>(popup)->Answer(COMMAND_BET_FOLD, 0, 0);
}

void TablePokerGameBetPopup::OnCheckClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<TablePokerGameBetPopup*>(popup)->Answer(COMMAND_BET_CHECK, 0, 0);
}

void TablePokerGameBetPopup::OnCallClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TablePokerGameBetPopup* self = static_cast<TablePokerGameBetPopup*>(popup);
   self->Answer(COMMAND_BET_CALL, 0, self->game ? DelayGet(self->game->delayLocalHumanMoneyUse) : 0);
}

void TablePokerGameBetPopup::OnBetClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TablePokerGameBetPopup* self = static_cast<TablePokerGameBetPopup*>(popup);
   // Bet and raise send the amount as the steps left it; it starts at the round's minimum.
   self->Answer(COMMAND_BET_OPEN, self->amount,
                self->game ? DelayGet(self->game->delayLocalHumanMoneyUse) : 0);
}

void TablePokerGameBetPopup::OnRaiseClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   TablePokerGameBetPopup* self = static_cast<TablePokerGameBetPopup*>(popup);
   self->Answer(COMMAND_BET_RAISE, self->amount,
                self->game ? DelayGet(self->game->delayLocalHumanMoneyUse) : 0);
}

void TablePokerGameBetPopup::OnIncreaseClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   // Stepping changes only the local amount and its label. Nothing is posted until Bet or Raise is
   // pressed.
   static_cast<TablePokerGameBetPopup*>(popup)->AmountIncrease();
}

void TablePokerGameBetPopup::OnDecreaseClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<TablePokerGameBetPopup*>(popup)->AmountDecrease();
}

// ---- Results ----

TablePokerGameResultsPopup::TablePokerGameResultsPopup()
{
   PopupNamesSet(this, "TablePokerResults");
}

void TablePokerGameResultsPopup::Open()
{
   PopupNamesSet(this, "TablePokerResults");
   MessageBoxPopup::Open();
   // Set after the open: a closed box forgets its answers.
   onOK = &TablePokerGameResultsPopup::OnResultsOK;
   // The OK callback receives the game, not the popup, as its user data, read at the moment of
   // opening.
   onOKUserData = game;
}

void TablePokerGameResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The base message box builds its layer first. Scores and titles are filled only when there is
   // both a layer and a game.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   for (i32 i = 0; i < game->players.count; ++i)
   {
      char path[32];
      // Score labels are found by player id, not by loop index: a player with id 2 fills
      // "Panel.Score2". A player with no matching label is skipped.
      std::snprintf(path, sizeof(path), "Panel.Score%d", game->players[i]->id);
      NumberLabelWidget* score = PathFind<NumberLabelWidget>(pushedLayer, path);
      if (score)
      {
         score->TextFormatFunctionSet(&MoneyTextFormat, nullptr);
         score->ValueSet(game->players[i]->minigameScore);
      }
   }
   // The title and the names are refreshed after the scores, through the same override the base
   // may call.
   TextsRefresh();
}

const char* TablePokerGameResultsPopup::TitleGet(TablePokerGame* game, char* line, u32 size, i32* kind)
{
   *kind = MESSAGE_BOX_TEXT_KEY;
   const Player* winner = nullptr;
   i32 winners = 0;
   // A null game leaves winners at 0, which leads to the out-of-money key.
   for (i32 i = 0; game && i < game->players.count; ++i)
   {
      if (game->players[i]->minigameWinner)
      {
         // When several players have the flag, the first in player order is kept.
         winner = winner ? winner : game->players[i];
         winners++;
      }
   }
   // Two or more winners give the draw key. No winners give the out-of-money key. In both cases
   // kind stays at key.
   if (winners >= 2)
   {
      return "DefaultDraw";
   }
   if (winners == 0)
   {
      return "GameOverOutOfMoney";
   }
   // Only a single winner reaches this point, so winner is not null here.
   const char* name = winner->DisplayNameGet();
   const char* wins = textManager.TextGet("DefaultWins");
   // The name is followed directly by the text of "DefaultWins", with no separator added. A
   // missing name or text becomes empty, and the whole line is bounded by size.
   NultSnprintf(line, size, "%s%s", name ? name : "", wins ? wins : "");
   *kind = MESSAGE_BOX_TEXT_PLAIN;
   return line;
}

void TablePokerGameResultsPopup::TextsRefresh()
{
   if (!layer || !game)
   {
      return;
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (title)
   {
      char line[256];
      i32 kind = MESSAGE_BOX_TEXT_KEY;
      // The returned pointer is either a key or the local line, which stays alive until TextSet
      // below has used it.
      const char* text = TitleGet(game, line, sizeof(line), &kind);
      // Plain text is set as it is; otherwise the returned string is passed on as a key.
      if (kind == MESSAGE_BOX_TEXT_PLAIN)
      {
         title->TextSet(text);
      }
      else
      {
         title->TextKeySet(text);
      }
   }
   for (i32 i = 0; i < game->players.count; ++i)
   {
      char path[32];
      // Name labels are matched by player id, in the same way as the scores.
      std::snprintf(path, sizeof(path), "Panel.Name%d", game->players[i]->id);
      LabelWidget* name = PathFind<LabelWidget>(layer, path);
      const char* shown = game->players[i]->DisplayNameGet();
      if (name)
      {
         name->TextSet(shown ? shown : "");
      }
   }
}

void TablePokerGameResultsPopup::OnResultsOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   TablePokerGame* poker = static_cast<TablePokerGame*>(game);
   if (!poker)
   {
      return;
   }
   // While the game result is still running, OK starts a new subgame; once the game has ended, it
   // starts a new game.
   if (poker->gameResult == MINIGAME_RESULT_RUNNING)
   {
      poker->SubgameNew();
   }
   else
   {
      poker->GameNew();
   }
}
} // namespace Corvale
