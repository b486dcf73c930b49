// Whist's results popup: the scores of North-South and East-West and who plays with whom.
#include "games/tricktaking/WhistResultsPopup.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Whist.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// The one results popup; Whist::ResultsShow sets its game before each open.
WhistResultsPopup WhistResultsPopup::instance;

namespace
{
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   // Null when the layer is null, no descendant sits at the path, or it is of another widget type.
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// Indexed by team: team 0 fills the North-South panel, team 1 the East-West panel.
const char* const sidePaths[2] = {"Panel.NorthSouth", "Panel.EastWest"};

// "<first> <and> <second>" of the team's two seats: team 0 sits at 0 and 2, team 1 at 1 and 3.
void SeatPairNameGet(Whist* game, i32 team, char* out, u32 size)
{
   const Player* first = game->PlayerGet(team);
   const Player* second = game->PlayerGet(team + 2);
   const char* teamAnd = textManager.TextGet("TeamAnd");
   const char* a = first ? first->DisplayNameGet() : nullptr;
   const char* b = second ? second->DisplayNameGet() : nullptr;
   // A missing name or "TeamAnd" text prints as empty, leaving only the spaces; the line is cut to
   // fit the buffer.
   std::snprintf(out, size, "%s %s %s", a ? a : "", teamAnd ? teamAnd : "", b ? b : "");
}
} // namespace

WhistResultsPopup::WhistResultsPopup()
{
   NultStrncpy(layerName, "WhistResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

bool WhistResultsPopup::SeatsCheck()
{
   // Every later use of teams[0], teams[1] or a seat is guarded by this check, so a partial table
   // shows nothing rather than reading past it.
   if (!game || game->teams.count < 2)
   {
      return false;
   }
   for (i32 id = 0; id < 4; ++id)
   {
      if (!game->PlayerGet(id))
      {
         return false;
      }
   }
   return true;
}

void WhistResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   // The base's setup always runs; the numbers are filled only when all four seats and both teams
   // exist.
   if (!pushedLayer || !SeatsCheck())
   {
      return;
   }
   for (i32 t = 0; t < 2; ++t)
   {
      const Team* team = game->teams[t];
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"ScoreHandBegin", team->minigameScoreSubgameBegin},
                     {"ScoreHandChange", team->minigameScore - team->minigameScoreSubgameBegin},
                     {"ScoreHandEnd", team->minigameScore}};
      char path[64];
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), "%s.%s", sidePaths[t], number.name);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      // The popup itself is the button's user data, read back in TrickReviewHandPress.
      review->onClick = &WhistResultsPopup::TrickReviewHandPress;
      review->onClickUserData = this;
   }
   // Names and title are filled here and again by TextsRefresh when texts change.
   TextsSet();
}

void WhistResultsPopup::TextsSet()
{
   if (!layer || !SeatsCheck())
   {
      return;
   }
   char line[256];
   for (i32 t = 0; t < 2; ++t)
   {
      char path[64];
      std::snprintf(path, sizeof(path), "%s.PlayerNames", sidePaths[t]);
      LabelWidget* names = PathFind<LabelWidget>(layer, path);
      if (names)
      {
         SeatPairNameGet(game, t, line, sizeof(line));
         names->TextSet(line);
      }
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (!title)
   {
      return;
   }
   const bool first = game->teams[0]->minigameWinner;
   // While the game runs the title reads "Scores"; after it ends, equal winner flags mean a draw,
   // and otherwise the winning pair's names are followed by the "TeamWin" text.
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   if (first == game->teams[1]->minigameWinner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   char pair[200];
   SeatPairNameGet(game, first ? 0 : 1, pair, sizeof(pair));
   const char* win = textManager.TextGet("TeamWin");
   std::snprintf(line, sizeof(line), "%s %s", pair, win ? win : "");
   title->TextSet(line);
}

void WhistResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The data is the Whist set as onOKUserData in Whist::ResultsShow.
   Whist* whist = static_cast<Whist*>(game);
   if (whist)
   {
      whist->ResultsContinue();
   }
}

void WhistResultsPopup::TrickReviewHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   WhistResultsPopup* self = static_cast<WhistResultsPopup*>(popup);
   // The press does nothing while a state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
