// Bridge's score sheet: the numbers of both sides, the title by the game's state, and its OK that
// deals on or starts a new game.
#include "games/tricktaking/BridgeResultsPopup.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Bridge.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
BridgeResultsPopup BridgeResultsPopup::instance;

namespace
{
// Null for a null layer or for a widget of another type.
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// Indexed by team: team 0 is North–South and team 1 is East–West.
const char* const sides[2] = {"Panel.NorthSouth", "Panel.EastWest"};

// Yields an empty string when the seat or its name is missing, so the title line never formats a
// null.
const char* DisplayNameGet(Bridge* game, i32 id)
{
   const Player* player = game->PlayerGet(id);
   return player && player->DisplayNameGet() ? player->DisplayNameGet() : "";
}
} // namespace

BridgeResultsPopup::BridgeResultsPopup()
{
   // Names the layer "BridgeResults" and its "Enter" and "Exit" transitions.
   NultStrncpy(layerName, "BridgeResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void BridgeResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The message box sets up its own parts first. The sheet is filled only when there is both a
   // layer and a game.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   const bool fourDeal = game->FourDealCheck();
   for (i32 t = 0; t < 2; ++t)
   {
      BridgeTeam* team = game->BridgeTeamGet(t);
      if (!team)
      {
         continue;
      }
      // The running total is stored as the team's minigame score, and it is also shown as the
      // sheet's last row.
      team->minigameScore = team->RunningTotalGet();
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"ScoreRubberBonus", team->scoreRubberBonus},
                     {"ScoreSlamBonus", team->scoreSlamBonus},
                     {"ScoreMadeDouble", team->scoreMadeDouble},
                     {"ScoreHonors", team->scoreHonors},
                     {"ScoreUndertricks", team->scoreUndertricks},
                     {"ScoreOverTricks", team->scoreOverTricks},
                     {"ScorePrevOverLine", team->scorePrevOverLine},
                     {"ScoreGame1", team->scoreGame1},
                     {"ScoreGame2", team->scoreGame2},
                     {"ScoreGame3", team->scoreGame3},
                     {"ScoreGame4", team->scoreGame4},
                     {"ScoreRunningTotal", team->minigameScore}};
      char path[64];
      for (const auto& number : numbers)
      {
         // Builds a path such as "Panel.EastWest.ScoreHonors"; a label missing from the layer is
         // skipped.
         std::snprintf(path, sizeof(path), "%s.%s", sides[t], number.name);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
      // A rubber has three deal columns.
      std::snprintf(path, sizeof(path), "%s.ScoreGame4", sides[t]);
      Widget* game4 = PathFind<Widget>(pushedLayer, path);
      if (game4)
      {
         game4->VisibleSet(fourDeal);
      }
   }
   // The column's header follows the same rule as the two ScoreGame4 cells.
   Widget* header = PathFind<Widget>(pushedLayer, "Panel.Game4");
   if (header)
   {
      header->VisibleSet(fourDeal);
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      // The review button's user data is the popup itself, because TrickReviewHandPress needs the
      // popup's game.
      review->onClick = &BridgeResultsPopup::TrickReviewHandPress;
      review->onClickUserData = this;
   }
   // The game's texts are refreshed before the popup's own title and captions are set.
   game->TextsRefresh();
   TextsSet();
}

void BridgeResultsPopup::TextsSet()
{
   // The title reads both teams' winner flags, so fewer than two teams leaves the texts as they
   // are.
   if (!layer || !game || game->teams.count < 2)
   {
      return;
   }
   LabelWidget* we = PathFind<LabelWidget>(layer, "Panel.NorthSouth.PlayerNames");
   if (we)
   {
      we->TextKeySet("We");
   }
   LabelWidget* they = PathFind<LabelWidget>(layer, "Panel.EastWest.PlayerNames");
   if (they)
   {
      they->TextKeySet("They");
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (!title)
   {
      return;
   }
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("RubberScore");
      return;
   }
   const bool first = game->teams[0]->minigameWinner;
   // Both flags set, or neither, counts as a draw.
   if (first == game->teams[1]->minigameWinner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   const char* teamAnd = textManager.TextGet("TeamAnd");
   const char* win = textManager.TextGet("TeamWin");
   char line[256];
   // Team 0 holds seats 0 and 2 and team 1 holds seats 1 and 3. The line reads "<seat name>
   // <TeamAnd> <partner name> <TeamWin>" and is cut at 255 characters.
   std::snprintf(line, sizeof(line), "%s %s %s %s", DisplayNameGet(game, first ? 0 : 1),
                 teamAnd ? teamAnd : "", DisplayNameGet(game, first ? 2 : 3), win ? win : "");
   title->TextSet(line);
}

void BridgeResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The OK button's user data is the game, which deals on or starts anew.
   Bridge* bridge = static_cast<Bridge*>(game);
   if (bridge)
   {
      bridge->ResultsContinue();
   }
}

void BridgeResultsPopup::TrickReviewHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   BridgeResultsPopup* self = static_cast<BridgeResultsPopup*>(popup);
   // The press is ignored while a state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
