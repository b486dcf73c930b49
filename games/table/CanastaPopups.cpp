// Canasta's results and go-out question: the results read the teams' totals before and after the
// hand; the question posts the partner's answer as a command.
#include "games/table/CanastaPopups.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/Canasta.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"

namespace Corvale
{
// One shared object per popup; its game pointer starts null, and until it is set, LayerInit,
// TextsRefresh and the answer handlers leave the table untouched.
CanastaResultsPopup CanastaResultsPopup::instance;
CanastaGoOutPermissionPopup CanastaGoOutPermissionPopup::instance;

namespace
{
// Keeps a missing text from reaching snprintf's %s: a null becomes an empty string.
const char* TextOrEmpty(const char* text)
{
   return text ? text : "";
}

// Gives an empty name when the game or the player is missing, so a pair's line still prints with
// gaps rather than failing.
const char* PlayerNameGet(Canasta* game, i32 playerID)
{
   const Player* player = game ? game->PlayerGet(playerID) : nullptr;
   return player ? TextOrEmpty(player->DisplayNameGet()) : "";
}
} // namespace

CanastaResultsPopup::CanastaResultsPopup()
{
   NultStrncpy(layerName, "CanastaResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void CanastaResultsPopup::Open()
{
   NultStrncpy(layerName, "CanastaResults", sizeof(layerName));
   hasLayer = 1;
   MessageBoxPopup::Open();
   // Set after the open: a closed box forgets its answers.
   onOK = &CanastaResultsPopup::OnOK;
   onOKUserData = nullptr;
}

void CanastaResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   // The base layer is built first; without a game or a pushed layer the score labels keep
   // whatever the layer held.
   if (!game || !pushedLayer)
   {
      return;
   }
   // Team 0 fills the North-South panel and team 1 the East-West one, e.g. team 1's end score goes
   // to "Panel.EastWest.ScoreHandEnd".
   const char* const panels[] = {"Panel.NorthSouth", "Panel.EastWest"};
   for (i32 t = 0; t < 2; ++t)
   {
      const Team* team = game->TeamGet(t);
      // The first value is the team's score when the hand began and the second its score now; a
      // missing team shows 0 for both.
      const i32 values[] = {team ? team->minigameScoreSubgameBegin : 0, team ? team->minigameScore : 0};
      const char* const names[] = {"ScoreHandBegin", "ScoreHandEnd"};
      for (i32 v = 0; v < 2; ++v)
      {
         char path[64];
         std::snprintf(path, sizeof(path), "%s.%s", panels[t], names[v]);
         // A path that names no number label is skipped, so a layer without one of the four fields
         // still opens.
         NumberLabelWidget* label = dynamic_cast<NumberLabelWidget*>(pushedLayer->DescendantGetByPath(path));
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(values[v]);
         }
      }
   }
   // The names and the title are written after the numbers, from the game's current state.
   TextsRefresh();
}

void CanastaResultsPopup::TextsRefresh()
{
   LayerWidget* layerWidget = layer;
   if (!game || !layerWidget)
   {
      return;
   }
   const char* andText = TextOrEmpty(textManager.TextGet("TeamAnd"));
   char text[256];
   // Players 0 and 2 make up team 0 and players 1 and 3 team 1, so each line reads as the first
   // name, the "TeamAnd" text, then the second name.
   const i32 pairs[2][2] = {{0, 2}, {1, 3}};
   const char* const paths[] = {"Panel.NorthSouth.PlayerNames", "Panel.EastWest.PlayerNames"};
   for (i32 t = 0; t < 2; ++t)
   {
      LabelWidget* names = dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath(paths[t]));
      if (names)
      {
         std::snprintf(text, sizeof(text), "%s %s %s", PlayerNameGet(game, pairs[t][0]), andText,
                       PlayerNameGet(game, pairs[t][1]));
         names->TextSet(text);
      }
   }
   LabelWidget* title = dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath("Panel.Title"));
   if (!title)
   {
      return;
   }
   // While the game runs the title only says "Scores"; a winner or a draw is shown once it has a
   // result.
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   const Team* first = game->TeamGet(0);
   const Team* second = game->TeamGet(1);
   const bool firstWon = first && first->minigameWinner;
   const bool secondWon = second && second->minigameWinner;
   // Both teams flagged as winners, or neither, shows the draw title.
   if (firstWon == secondWon)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   // The winning team's index picks its pair, giving the two names, the "TeamAnd" text and the
   // "TeamWin" text.
   const i32 winner = firstWon ? 0 : 1;
   std::snprintf(text, sizeof(text), "%s %s %s %s", PlayerNameGet(game, pairs[winner][0]), andText,
                 PlayerNameGet(game, pairs[winner][1]), TextOrEmpty(textManager.TextGet("TeamWin")));
   title->TextSet(text);
}

void CanastaResultsPopup::ResultsContinue()
{
   if (!game)
   {
      return;
   }
   // A finished game starts anew; a running one deals its next hand.
   if (game->gameResult != MINIGAME_RESULT_RUNNING)
   {
      game->GameNew();
   }
   else
   {
      game->SubgameNew();
   }
}

void CanastaResultsPopup::OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   // The handler is static, so the cast finds the results popup; any other popup passed in does
   // nothing.
   CanastaResultsPopup* self = dynamic_cast<CanastaResultsPopup*>(popup);
   if (self)
   {
      self->ResultsContinue();
   }
}

CanastaGoOutPermissionPopup::CanastaGoOutPermissionPopup()
{
   NultStrncpy(layerName, "MessageBoxYesNo", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void CanastaGoOutPermissionPopup::Open()
{
   NultStrncpy(layerName, "MessageBoxYesNo", sizeof(layerName));
   hasLayer = 1;
   MessageBoxPopup::Open();
   // The question and both answers are set after the base open, like the results' OK answer.
   TextSet("MayIGoOutPopup", MESSAGE_BOX_TEXT_KEY);
   onYes = &CanastaGoOutPermissionPopup::OnYes;
   onYesUserData = nullptr;
   onNo = &CanastaGoOutPermissionPopup::OnNo;
   onNoUserData = nullptr;
}

void CanastaGoOutPermissionPopup::OnYes(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   CanastaGoOutPermissionPopup* self = dynamic_cast<CanastaGoOutPermissionPopup*>(popup);
   if (self && self->game)
   {
      // The answer is posted as a command with a zero parameter, so the game handles it among its
      // other commands.
      self->game->CommandCodePost(COMMAND_CANASTA_PERMISSION_YES, 0);
   }
}

void CanastaGoOutPermissionPopup::OnNo(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   CanastaGoOutPermissionPopup* self = dynamic_cast<CanastaGoOutPermissionPopup*>(popup);
   if (self && self->game)
   {
      // A refusal is posted the same way, as its own command code.
      self->game->CommandCodePost(COMMAND_CANASTA_PERMISSION_NO, 0);
   }
}
} // namespace Corvale
