// The seat-by-seat results: the numbers come from the players' scores at the hand's begin and now.
#include "cardgame/tricktaking/PlayerScoresResultsPopup.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// The popup pushes its own layer, named by the caller, and plays that layer's "Enter" and "Exit"
// transitions when it opens and closes.
PlayerScoresResultsPopup::PlayerScoresResultsPopup(const char* layer)
{
   NultStrncpy(layerName, layer, sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void PlayerScoresResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The base setup runs first. The seat widgets are filled only when there is both a pushed layer
   // and a game to read from.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   char path[64];
   // Seat i fills the widgets named Panel.ScoreChange{i}, Panel.Score{i} and Panel.Name{i}, and a
   // widget that is missing is skipped. For example, a player with 57 points now and 40 at the
   // hand's begin shows 17 and 57.
   for (i32 i = 0; i < game->players.count; ++i)
   {
      const Player* player = game->players[i];
      const struct
      {
         const char* format;
         i32 value;
      } numbers[] = {{"Panel.ScoreChange%d", player->minigameScore - player->minigameScoreSubgameBegin},
                     {"Panel.Score%d", player->minigameScore}};
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), number.format, i);
         NumberLabelWidget* label = dynamic_cast<NumberLabelWidget*>(pushedLayer->DescendantGetByPath(path));
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
      std::snprintf(path, sizeof(path), "Panel.Name%d", i);
      LabelWidget* name = dynamic_cast<LabelWidget*>(pushedLayer->DescendantGetByPath(path));
      const char* shown = player->DisplayNameGet();
      if (name && shown)
      {
         name->TextSet(shown);
      }
   }
   PressButtonWidget* review =
       dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath("Panel.TrickReviewHand"));
   if (review)
   {
      // The popup itself goes in as user data, and OnTrickReviewHandClick casts it back to reach
      // the game.
      review->onClick = &PlayerScoresResultsPopup::OnTrickReviewHandClick;
      review->onClickUserData = this;
   }
   LabelWidget* title = dynamic_cast<LabelWidget*>(pushedLayer->DescendantGetByPath("Panel.Title"));
   if (!title)
   {
      return;
   }
   const Player* winner = nullptr;
   // The search stops at the first player flagged as the winner. The conditional keeps winner null
   // for players who are not flagged, so the loop goes on past them.
   for (i32 i = 0; i < game->players.count && !winner; ++i)
   {
      winner = game->players[i]->minigameWinner ? game->players[i] : nullptr;
   }
   // A running game titles the panel "Scores". An ended game shows the winner's name followed by
   // the "DefaultWins" text, or the draw text when no player is flagged or the winner has no
   // display name.
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
   }
   else if (winner && winner->DisplayNameGet())
   {
      char text[256];
      const char* wins = textManager.TextGet("DefaultWins");
      std::snprintf(text, sizeof(text), "%s%s", winner->DisplayNameGet(), wins ? wins : "");
      title->TextSet(text);
   }
   else
   {
      title->TextKeySet("DefaultDraw");
   }
}

void PlayerScoresResultsPopup::Show(TrickTakingGame* shown)
{
   // An open popup is left as it is: a second Show neither switches the game nor opens the popup
   // twice.
   if (PopupManager::IndexGet(this) >= 0)
   {
      return;
   }
   game = shown;
   PopupManager::Open(this);
   // Set after the open: a closed box forgets its answers.
   onOK = &PlayerScoresResultsPopup::OnContinue;
   // OnContinue gets the game as its user data, not the popup.
   onOKUserData = shown;
}

void PlayerScoresResultsPopup::Hide()
{
   if (PopupManager::IndexGet(this) >= 0)
   {
      PopupManager::Close(this);
   }
}

void PlayerScoresResultsPopup::OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The user data is the game set in Show. When it is null, OK only closes the box.
   TrickTakingGame* trickGame = static_cast<TrickTakingGame*>(game);
   if (trickGame)
   {
      trickGame->ResultsContinue();
   }
}

void PlayerScoresResultsPopup::OnTrickReviewHandClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   PlayerScoresResultsPopup* self = static_cast<PlayerScoresResultsPopup*>(popup);
   if (self && self->game)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
