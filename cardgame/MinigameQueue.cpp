// The game base's timed action queue, its posters and action types, the per-frame update, the
// turn, the end of a hand or game, and the standard buttons.
#include "cardgame/Minigame.h"

#include "app/profile/ProfileStore.h"
#include "app/profile/SettingsApply.h"
#include "app/profile/StatisticsStore.h"
#include "app/profile/Unlockables.h"
#include "cardgame/Chip.h"
#include "cardgame/Player.h"
#include "cardgame/PlayerPanel.h"
#include "core/JSONValue.h"
#include "gui/dialog/DialogManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LayerWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Screen.h"

namespace Corvale
{
namespace
{
constexpr u32 KEY_ESCAPE = 27;
constexpr u32 MILLISECONDS_PER_SECOND = 1000;

// Adds without wrapping past the largest value.
u32 SaturatingAdd(u32 value, u32 amount)
{
   // When the sum wraps, value is returned unchanged rather than clamped: 0xFFFFFFF0 plus 0x20
   // comes to 0x10, which is below value, so 0xFFFFFFF0 is kept.
   return value + amount < value ? value : value + amount;
}

Minigame* GameFromUserData(void* game)
{
   // Buttons and message boxes hand the game back as untyped user data; a null pointer stays null,
   // and each handler below tests for it.
   return static_cast<Minigame*>(game);
}
} // namespace

void Minigame::Update(u32 elapsed)
{
   // ExitUpdate runs on every frame, even one where a state switch is pending and nothing else
   // happens.
   ExitUpdate();
   if (GameStateManager::switchPending)
   {
      return;
   }
   // Escape asks what the menu bar's Back asks, whenever Back could: over the game's own popups
   // too, but neither under that question nor under the bar's menus.
   if (KeyPressedCheck(KEY_ESCAPE) && LeaveAskableCheck())
   {
      QuitConfirmShow();
      return;
   }
   // While the game's layer is shut off, as under a popup that pauses the game, the clocks, chips,
   // action queue and AI all stand still.
   if (layer && !layer->EnabledCheck())
   {
      return;
   }

   // Counts down to zero without wrapping below it.
   chipMoveSoundCooldown = chipMoveSoundCooldown > elapsed ? chipMoveSoundCooldown - elapsed : 0;

   gameTimer = SaturatingAdd(gameTimer, elapsed);
   // Whole seconds are taken out of the millisecond remainder: 700 left over plus an elapsed 2500
   // makes 3200, so three seconds go to both statistics and 200 carry to the next frame.
   secondsPlayedAccumulator = SaturatingAdd(secondsPlayedAccumulator, elapsed);
   while (secondsPlayedAccumulator >= MILLISECONDS_PER_SECOND)
   {
      secondsPlayedAccumulator -= MILLISECONDS_PER_SECOND;
      StatisticGameAdd(1, "SecondsPlayed", StatisticsNameGet(), profileCurrentName);
      StatisticGeneralAdd(1, "SecondsPlayed", profileCurrentName);
   }

   for (i32 i = 0; i < chips.count; ++i)
   {
      chips[i]->Update(elapsed);
   }
   if (chipsLayOutPending)
   {
      ChipsLayOut();
   }
   if (chipsReparentPending)
   {
      ChipWidgetsReparent();
   }

   // The queue steps before the checks below, so an action that finishes this frame can leave the
   // game idle for a refresh or an AI turn in the same frame.
   ActionQueueStep(elapsed);

   // A refresh waits for the queue to empty and for a running hand that is not over.
   if (!BusyCheck() && refreshPending && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver)
   {
      refreshPending = false;
      Refresh();
   }
   // The AI acts only with nothing queued and no refresh pending, so it moves on a table that has
   // been judged.
   if (!BusyCheck() && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver && !refreshPending)
   {
      const Player* active = PlayerActiveGet();
      if (active && active->local && !active->human)
      {
         AITurnTake();
      }
   }
   // Controls are refreshed on every frame that gets past the pause checks, busy or not.
   ControlsRefresh();
}

// The queue's head is its last element: every poster inserts at index 0, so actions run in the
// order they were posted.
void Minigame::ActionQueueStep(u32 elapsed)
{
   if (actionQueue.count == 0)
   {
      return;
   }
   const Action& head = actionQueue[actionQueue.count - 1];
   // actionDelayCurrent is kept in unscaled milliseconds and scaled each frame: factor is (100 -
   // speed) / 50, so speed 50 gives 1, speed 75 gives 0.5 and speed 100 gives 0, which runs the
   // head at once. Actions without applySpeed always use 50.
   const i32 speed = head.applySpeed ? gameSpeed : 50;
   const float factor = static_cast<float>(100 - speed) / 50.0f;
   const float scaled = actionDelayCurrent * factor;
   // Example: 400 left at speed 75 scales to 200; after 50 ms it is 150, stored back below as 300,
   // so a speed change takes effect on the time still left.
   actionDelayCurrent = static_cast<float>(elapsed) >= scaled ? 0.0f : scaled - static_cast<float>(elapsed);
   if (actionDelayCurrent == 0.0f)
   {
      // The head runs as a copy: it may post, or empty and rebuild the queue (a new game from
      // inside an action). It is removed afterwards, as the last element, only when the queue
      // was not emptied meanwhile.
      const Action running = head;
      const u32 generation = actionQueueGeneration;
      // A false answer leaves the head in place with its delay at zero, so it is tried again every
      // frame; actionFirstAttempt then tells it that it has already started.
      if (ActionExecute(running))
      {
         if (generation == actionQueueGeneration && actionQueue.count > 0)
         {
            ActionQueueLastRemove();
         }
         if (actionQueue.count > 0)
         {
            // An action's start delay begins only when it reaches the head; ActionPush loads a
            // delay only for an action pushed into an empty queue.
            actionDelayCurrent = static_cast<float>(actionQueue[actionQueue.count - 1].startDelay);
         }
         actionFirstAttempt = true;
      }
      else
      {
         actionFirstAttempt = false;
      }
   }
   else if (factor != 0.0f)
   {
      // Turns the scaled remainder back into unscaled milliseconds; with factor 0 the delay was
      // already zero above.
      actionDelayCurrent = actionDelayCurrent / factor;
   }
}

// Removes from the end, which is the head, so nothing shifts; the slot's Action is destroyed in
// place after the count drops.
void Minigame::ActionQueueLastRemove()
{
   actionQueue.count--;
   actionQueue.data[actionQueue.count].~Action();
}

void Minigame::ActionQueueClear()
{
   while (actionQueue.count > 0)
   {
      ActionQueueLastRemove();
   }
   // The bumped generation tells an ActionQueueStep in progress that its head is gone, so it
   // removes nothing afterwards.
   actionQueueGeneration++;
   actionDelayCurrent = 0.0f;
   actionFirstAttempt = true;
}

void Minigame::ActionPush(const Action& action, i32 index)
{
   if (actionQueue.count == 0)
   {
      // Only a first action becomes the head at once, so only its delay is loaded here; later ones
      // get theirs in ActionQueueStep.
      actionDelayCurrent = static_cast<float>(action.startDelay);
   }
   actionQueue.Insert(action, index);
}

// True finishes the action and drops it from the queue; false keeps it at the head to be retried
// next frame. Types this switch does not list, such as ACTION_WAIT, finish the first time they
// run, so their whole effect is the start delay spent before it.
bool Minigame::ActionExecute(const Action& action)
{
   switch (action.type)
   {
   case ACTION_PLAYER_ADVANCE:
      PlayerActiveAdvance();
      return true;
   case ACTION_TURN_BEGIN:
      TurnBegin();
      return true;
   case ACTION_GAME_WIN:
      GameWin();
      return true;
   case ACTION_GAME_LOSE:
      GameLose();
      return true;
   case ACTION_GAME_DRAW:
      GameDraw();
      return true;
   case ACTION_COMMAND:
      return CommandExecute(action.command);
   case ACTION_UNLOCK_MESSAGES_WAIT:
      // Holds the queue until the unlockMessages table is empty.
      return unlockMessages.count == 0;
   case ACTION_RESULTS_SHOW:
      ResultsShow();
      return true;
   case ACTION_SUBGAME_OVER:
      SubgameOver();
      return true;
   case ACTION_SUBGAME_STEP:
      SubgameEvent(action.int1);
      return true;
   case ACTION_SUBGAME_NEW:
      SubgameNew();
      return true;
   case ACTION_SPEAK:
      return ActionSpeakExecute(action);
   default:
      return true;
   }
}

bool Minigame::CommandExecute(const Command& command)
{
   (void)command;
   // Any command is accepted and does nothing here.
   return true;
}

// Fills at from the constants' PlayerDialogPositions array by the player's seat index when that
// entry exists; otherwise beside the player's panel, to its right when the dialog fits inside the
// virtual screen width, to its left if not. False for a null argument or with neither source
// available.
bool Minigame::PlayerDialogPositionGet(const Player* player, Point2F* at)
{
   if (!player || !at)
   {
      return false;
   }
   // positions is never null: without constants it points at JSONValue::nullValue.
   const JSONValue* positions =
       constants ? constants->ItemGet("PlayerDialogPositions") : &JSONValue::nullValue;
   const i32 index = PlayerIndexGet(player);
   if (positions->TypeGet() == JSONValue::TYPE_ARRAY && index >= 0 && index < positions->CountGet())
   {
      *at = positions->ElementGet(index)->Point2FValueGet();
      return true;
   }
   PlayerPanel* panel = PlayerPanelGet(player);
   if (!panel || !consts)
   {
      return false;
   }
   const Point2F size = consts->ItemGet("DialogWidgetSize")->Point2FValueGet();
   const Point2F left = consts->ItemGet("DialogWidgetPlayerLeftOffset")->Point2FValueGet();
   const Point2F right = consts->ItemGet("DialogWidgetPlayerRightOffset")->Point2FValueGet();
   const Point2F rightAt{panel->position.x + right.x, panel->position.y + right.y};
   // Example: a panel at x 900 with a right offset of 120 and a dialog 300 wide reaches 1320,
   // beyond a 1280 screen, so the left offset is used.
   if (static_cast<float>(screen.virtualWidth) > rightAt.x + size.x)
   {
      *at = rightAt;
   }
   else
   {
      *at = Point2F{panel->position.x + left.x, panel->position.y + left.y};
   }
   return true;
}

bool Minigame::ActionSpeakExecute(const Action& action)
{
   // Only the first attempt places and starts the dialog; the retries that follow a false answer
   // only poll it, so the line is not played again each frame.
   if (actionFirstAttempt)
   {
      const Player* player = PlayerGet(action.int0);
      DialogPortraitWidget* portrait = nullptr;
      if (player)
      {
         PlayerPanel* panel = PlayerPanelGet(player);
         portrait = panel ? panel->PortraitGet() : nullptr;
         Point2F at;
         if (PlayerDialogPositionGet(player, &at))
         {
            dialogManager.position = at;
            if (dialogManager.balloon)
            {
               dialogManager.WidgetPositionApply();
            }
         }
      }
      if (action.string0)
      {
         dialogManager.DialogPlay(action.string0, portrait);
      }
   }
   // The action ends once the dialog manager is idle, which with no string0 may be at once.
   return dialogManager.IdleCheck();
}

bool Minigame::BusyCheck()
{
   return GameStateManager::switchPending || actionQueue.count > 0;
}

bool Minigame::HumanMayActCheck()
{
   return !GameStateManager::switchPending && gameResult == MINIGAME_RESULT_RUNNING && !subgameOver &&
          actionQueue.count == 0 && TableJudgedCheck() && HumanTurnCheck();
}

bool Minigame::TableJudgedCheck()
{
   // Input comes before the game's update in a frame, so a table that settled at the end of the
   // last one has not been judged yet. Under a layer that pauses the game the checks wait for it
   // to go; what stands over the table answers for itself meanwhile.
   return !refreshPending || (layer && !layer->EnabledCheck());
}

void Minigame::TurnBegin()
{
   // HandsSortBySuit reads this flag to stop sorting an unsorted hand once play has started.
   subgameFirstTurnBegan = true;
   const Player* active = PlayerActiveGet();
   // A local computer's turn gets an animation wait and a speed-scaled pause in the queue;
   // Update's AI call waits for the queue to empty, so these delay its move.
   if (active && active->local && !active->human)
   {
      ActionAnimationsWaitPost();
      ActionDelayPost(static_cast<u32>(delayAITurnBegin), true);
   }
   PlayerPanelFramesRefresh();
}

void Minigame::PlayerActiveAdvance()
{
   // With no next player the active one stays, but the turn still begins again for it.
   Player* next = PlayerNextInSubgameGet(PlayerActiveGet());
   if (next)
   {
      playerActiveID = next->id;
      RefreshMark();
   }
   PlayerPanelFramesRefresh();
   TurnBegin();
}

void Minigame::GameEnd(i32 result)
{
   gameResult = result;
   // gameTimer keeps running in Update; gameTimeFrozen holds its value at the end.
   gameTimeFrozen = gameTimer;
   PlayerPanelFramesRefresh();
   StatisticsUpdate();
   // Both go to the back of the queue, behind whatever is already posted, so results are shown
   // only after the unlock messages are gone.
   ActionUnlockMessagesWaitPost();
   ActionResultsShowPost();
}

void Minigame::GameWin()
{
   GameEnd(MINIGAME_RESULT_WON);
}

void Minigame::GameLose()
{
   GameEnd(MINIGAME_RESULT_LOST);
}

void Minigame::GameDraw()
{
   GameEnd(MINIGAME_RESULT_DRAWN);
}

void Minigame::SubgameOver()
{
   // Unlike GameEnd, the game result stays running; only subgameOver holds back refreshes, AI
   // turns and human actions.
   subgameOver = true;
   PlayerPanelFramesRefresh();
   ActionUnlockMessagesWaitPost();
   ActionResultsShowPost();
}

// Posters.

namespace
{
Action ActionMake(i32 type, u32 startDelay = 0, bool applySpeed = true)
{
   Action action;
   // Clear first gives the fields a poster does not set, such as int0, int1, string0 and the
   // command, their cleared values.
   action.Clear();
   action.type = type;
   action.startDelay = startDelay;
   action.applySpeed = applySpeed;
   return action;
}
} // namespace

void Minigame::CommandPost(const Command& command, u32 delay)
{
   Action action = ActionMake(ACTION_COMMAND, delay);
   action.command.type = command.type;
   action.command.intParam0 = command.intParam0;
   action.command.intParam1 = command.intParam1;
   ActionPush(action, 0);
}

void Minigame::CommandCodePost(i32 code, u32 delay)
{
   Command command;
   command.type = code;
   CommandPost(command, delay);
}

void Minigame::CommandBetOpenPost(i32 amount, u32 delay)
{
   Command command;
   command.type = COMMAND_BET_OPEN;
   command.intParam0 = amount;
   CommandPost(command, delay);
}

void Minigame::CommandBetRaisePost(i32 amount, u32 delay)
{
   Command command;
   command.type = COMMAND_BET_RAISE;
   command.intParam0 = amount;
   CommandPost(command, delay);
}

void Minigame::Command13Post(i32 value, u32 delay)
{
   Command command;
   command.type = COMMAND_CHOICE;
   command.intParam0 = value;
   CommandPost(command, delay);
}

void Minigame::ActionAnimationsWaitPost()
{
   ActionPush(ActionMake(ACTION_CARDS_ANIMATING_WAIT), 0);
}

void Minigame::ActionDelayPost(u32 delay, bool applySpeed)
{
   ActionPush(ActionMake(ACTION_WAIT, delay, applySpeed), 0);
}

void Minigame::ActionPlayerAdvancePost()
{
   ActionPush(ActionMake(ACTION_PLAYER_ADVANCE), 0);
}

void Minigame::ActionTurnBeginPost()
{
   ActionPush(ActionMake(ACTION_TURN_BEGIN), 0);
}

void Minigame::ActionGameWinPost()
{
   ActionAnimationsWaitPost();
   // The win waits behind the animation wait, and its delayGameOver counts only from when that
   // wait has finished.
   ActionPush(ActionMake(ACTION_GAME_WIN, static_cast<u32>(delayGameOver)), 0);
}

void Minigame::ActionGameLosePost()
{
   ActionAnimationsWaitPost();
   ActionPush(ActionMake(ACTION_GAME_LOSE, static_cast<u32>(delayGameOver)), 0);
}

void Minigame::ActionGameDrawPost()
{
   ActionAnimationsWaitPost();
   ActionPush(ActionMake(ACTION_GAME_DRAW, static_cast<u32>(delayGameOver)), 0);
}

void Minigame::ActionSubgameOverPost()
{
   ActionAnimationsWaitPost();
   ActionPush(ActionMake(ACTION_SUBGAME_OVER, static_cast<u32>(delayGameOver)), 0);
}

void Minigame::ActionUnlockMessagesWaitPost()
{
   ActionPush(ActionMake(ACTION_UNLOCK_MESSAGES_WAIT), 0);
}

void Minigame::ActionResultsShowPost()
{
   ActionPush(ActionMake(ACTION_RESULTS_SHOW), 0);
}

void Minigame::ActionSubgameEventPost(i32 value)
{
   Action action = ActionMake(ACTION_SUBGAME_STEP);
   action.int1 = value;
   ActionPush(action, 0);
}

void Minigame::ActionSubgameNewPost(u32 delay)
{
   ActionPush(ActionMake(ACTION_SUBGAME_NEW, delay), 0);
}

void Minigame::ActionCharacterDialogPost(const Player* player, const char* dialogName, u32 delay)
{
   if (!player || !dialogName)
   {
      return;
   }
   Action action = ActionMake(ACTION_SPEAK, delay);
   action.int0 = player->id;
   if (!action.String0Set(dialogName))
   {
      return;
   }
   ActionPush(action, 0);
}

// Buttons.

void Minigame::OnNewGameClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (!self || GameStateManager::switchPending)
   {
      return;
   }
   // With no game in progress a new one starts at once; otherwise the player is asked first.
   if (!self->GameInProgressCheck())
   {
      self->GameNew();
      return;
   }
   MessageBoxPopup* box = MessageBoxPopup::Show("ConfirmGameNew", "MessageBoxYesNo");
   if (box)
   {
      box->onYes = &Minigame::OnConfirmGameNewYes;
      box->onYesUserData = self;
   }
}

void Minigame::OnConfirmGameNewYes(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   Minigame* self = GameFromUserData(game);
   // The answer can come later, so a state switch or a quit requested meanwhile makes it do
   // nothing.
   if (self && !GameStateManager::switchPending && !quitRequested)
   {
      self->GameNew();
   }
}

bool Minigame::LeaveAskableCheck()
{
   // While the menu bar popup is open, its layer being enabled decides; otherwise the game's own
   // layer does, and a game without a layer can always ask.
   LayerWidget* bar =
       menuBarPopup && PopupManager::IndexGet(menuBarPopup) >= 0 ? menuBarPopup->layer : nullptr;
   if (bar)
   {
      return bar->EnabledCheck();
   }
   return !layer || layer->EnabledCheck();
}

void Minigame::QuitConfirmShow()
{
   if (!GameInProgressCheck())
   {
      // With no game in progress there is nothing to lose, so quitting goes straight through the
      // Yes handler.
      OnConfirmQuitYes(nullptr, nullptr, this);
      return;
   }
   MessageBoxPopup* box = MessageBoxPopup::Show("ConfirmQuit", "MessageBoxYesNo");
   if (box)
   {
      // The menu bar's question: the bar stays beneath it, shut off.
      box->aboveMenuBar = 1;
      box->onYes = &Minigame::OnConfirmQuitYes;
      box->onYesUserData = this;
   }
}

void Minigame::OnConfirmQuitYes(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   Minigame* self = GameFromUserData(game);
   // A stale answer does nothing: once another state is current, a switch is pending or a quit is
   // under way, it neither exits nor pops.
   if (!self || GameStateManager::switchPending || quitRequested || GameStateManager::current != self)
   {
      return;
   }
   self->ExitStart();
   GameStateManager::Pop();
}

void Minigame::OnPassClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_PASS, 0);
   }
}

void Minigame::OnKnockClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_KNOCK, 0);
   }
}

void Minigame::OnUndoClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->UndoAllowedCheck())
   {
      self->CommandCodePost(COMMAND_UNDO, 0);
   }
}

void Minigame::OnUndoAllClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_UNDO_ALL, 0);
   }
}

void Minigame::OnDiscardClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_DISCARD, 0);
   }
}

void Minigame::OnContinueClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   // Continue needs only an empty queue and no switch pending, so it stays usable after the hand
   // or game has ended.
   if (self && !GameStateManager::switchPending && self->actionQueue.count == 0)
   {
      self->CommandCodePost(COMMAND_CONTINUE, 0);
   }
}

void Minigame::OnStandPatClick(PressButtonWidget* button, void* game)
{
   (void)button;
   Minigame* self = GameFromUserData(game);
   if (self && self->HumanMayActCheck())
   {
      self->CommandCodePost(COMMAND_STAND_PAT, 0);
   }
}
} // namespace Corvale
