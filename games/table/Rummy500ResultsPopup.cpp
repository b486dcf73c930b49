// Rummy 500's results: the score lines come from the players' counters after the hand's scoring.
#include "games/table/Rummy500ResultsPopup.h"

#include <cstdio>

#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/Rummy500.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"

namespace Corvale
{
// The one popup object that every Rummy 500 hand's results are shown with; `game` must be set on
// it before it opens.
Rummy500ResultsPopup Rummy500ResultsPopup::instance;

// The layer name and the enter and exit transition names are stored here once, since the object is
// static and built only at start-up.
Rummy500ResultsPopup::Rummy500ResultsPopup()
{
   NultStrncpy(layerName, "Rummy500Results", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void Rummy500ResultsPopup::Open()
{
   // The layer name and flag are set again before the base `Open` runs, which opens on that layer.
   NultStrncpy(layerName, "Rummy500Results", sizeof(layerName));
   hasLayer = 1;
   MessageBoxPopup::Open();
   // Set after the open: a closed box forgets its answers.
   onOK = &Rummy500ResultsPopup::OnOK;
   onOKUserData = nullptr;
}

void Rummy500ResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   // Without a game there are no players to read, so the layer keeps the texts the base put in it.
   if (!game)
   {
      return;
   }
   ScoreLinesFill(pushedLayer);
   TextsRefresh();
}

void Rummy500ResultsPopup::ScoreLinesFill(LayerWidget* layerWidget)
{
   if (!layerWidget)
   {
      return;
   }
   char path[64];
   for (i32 i = 0; i < game->players.count; ++i)
   {
      // A seat whose player is not a `Rummy500Player` gets no score lines.
      const Rummy500Player* player = dynamic_cast<const Rummy500Player*>(game->players[i]);
      if (!player)
      {
         continue;
      }
      // The score before the hand plus this hand's melds, e.g. 120 + 45 = 165; an end score of 150
      // then shows an unmelded line of 150 − 165 = −15.
      const i32 subtotal = player->minigameScoreSubgameBegin + player->meldPoints;
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"ScoreHandBegin", player->minigameScoreSubgameBegin},
                     {"MelpPointsThisHand", player->meldPoints},
                     {"Subtotal", subtotal},
                     {"UnmeldedBonus", player->minigameScore - subtotal},
                     {"ScoreHandEnd", player->minigameScore}};
      for (const auto& number : numbers)
      {
         // E.g. player id 2 and "Subtotal" give "Panel.Player2.Subtotal"; a line missing from the
         // layer is skipped.
         std::snprintf(path, sizeof(path), "Panel.Player%d.%s", player->id, number.name);
         NumberLabelWidget* label = dynamic_cast<NumberLabelWidget*>(layerWidget->DescendantGetByPath(path));
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
   }
}

void Rummy500ResultsPopup::TextsRefresh()
{
   LayerWidget* layerWidget = layer;
   if (!game || !layerWidget)
   {
      return;
   }
   char path[64];
   const Player* winner = nullptr;
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      // Keeps the first player flagged as winner; later winners do not replace it.
      winner = !winner && player->minigameWinner ? player : winner;
      std::snprintf(path, sizeof(path), "Panel.Player%d.PlayerName", player->id);
      LabelWidget* name = dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath(path));
      if (name && player->DisplayNameGet())
      {
         name->TextSet(player->DisplayNameGet());
      }
   }
   LabelWidget* title = dynamic_cast<LabelWidget*>(layerWidget->DescendantGetByPath("Panel.Title"));
   const char* name = winner ? winner->DisplayNameGet() : nullptr;
   const char* wins = textManager.TextGet("DefaultWins");
   // With no winner, no name or no "DefaultWins" text, the title keeps the layer's own text;
   // otherwise the name and that text are joined with nothing between them, cut at 255 characters.
   if (title && name && wins)
   {
      char text[256];
      std::snprintf(text, sizeof(text), "%s%s", name, wins);
      title->TextSet(text);
   }
}

void Rummy500ResultsPopup::ResultsContinue()
{
   if (!game)
   {
      return;
   }
   // Any result other than running starts a new game; while the game runs, OK deals the next hand.
   if (game->gameResult != MINIGAME_RESULT_RUNNING)
   {
      game->GameNew();
   }
   else
   {
      game->SubgameNew();
   }
}

void Rummy500ResultsPopup::OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   // The callback gets the base popup type, so the cast keeps any other popup from being driven as
   // this one.
   Rummy500ResultsPopup* self = dynamic_cast<Rummy500ResultsPopup*>(popup);
   if (self)
   {
      self->ResultsContinue();
   }
}
} // namespace Corvale
