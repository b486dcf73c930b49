// Cribbage's results: the name of the match winner.
#include "games/table/CribbageResultsPopup.h"

#include <cstdio>

#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/Cribbage.h"

namespace Corvale
{
// The one results box that Cribbage opens; it holds no game until one is set in its game field.
CribbageResultsPopup CribbageResultsPopup::instance;

CribbageResultsPopup::CribbageResultsPopup()
{
   NultStrncpy(layerName, "MessageBoxOKResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void CribbageResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   // The text is built only when a layer was actually pushed.
   if (pushedLayer)
   {
      TextsRefresh();
   }
}

void CribbageResultsPopup::TextsRefresh()
{
   if (!game)
   {
      return;
   }
   // The match winner; without one marked, the highest score (the first player keeps a tie).
   const Player* winner = nullptr;
   // The loop stops at the first player marked as the winner.
   for (i32 i = 0; i < game->players.count && !winner; ++i)
   {
      winner = game->players[i]->minigameWinner ? game->players[i] : nullptr;
   }
   // When there are players, this body runs at most once, since the inner scan always yields a
   // best player; a strict greater-than keeps the earlier one, so scores 3 and 3 give the first
   // player.
   for (i32 i = 0; i < game->players.count && !winner; ++i)
   {
      const Player* best = nullptr;
      for (i32 k = 0; k < game->players.count; ++k)
      {
         best = !best || game->players[k]->minigameScore > best->minigameScore ? game->players[k] : best;
      }
      winner = best;
   }
   const char* name = winner ? winner->DisplayNameGet() : nullptr;
   const char* wins = textManager.TextGet("DefaultWins");
   // Without a name or the "DefaultWins" text, the box keeps whatever text it had.
   if (!name || !wins)
   {
      return;
   }
   char line[260];
   // Name and text are joined with no separator, cut at 259 characters.
   std::snprintf(line, sizeof(line), "%s%s", name, wins);
   TextSet(line, MESSAGE_BOX_TEXT_PLAIN);
}

void CribbageResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The callback's user data is the Cribbage game; OK begins a new match, and null user data does
   // nothing.
   auto* cribbage = static_cast<Cribbage*>(game);
   if (cribbage)
   {
      cribbage->GameNew();
   }
}
} // namespace Corvale
