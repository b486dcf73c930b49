// Old Maid's results: the name of the player left with the Joker, then the losing text.
#include "games/table/OldMaidResultsPopup.h"

#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/OldMaid.h"

namespace Corvale
{
// The single results box for Old Maid.
OldMaidResultsPopup OldMaidResultsPopup::instance;

OldMaidResultsPopup::OldMaidResultsPopup()
{
   NultStrncpy(layerName, "MessageBoxOKResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

// The texts are filled only when a layer was actually pushed.
void OldMaidResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   if (pushedLayer)
   {
      TextsRefresh();
   }
}

void OldMaidResultsPopup::TextsRefresh()
{
   if (!game)
   {
      return;
   }
   // The loser is the first player not flagged as a winner, which Old Maid's Refresh leaves as the
   // Joker's holder; when every player is a winner, the text is left unchanged.
   const Player* loser = nullptr;
   for (i32 i = 0; i < game->players.count && !loser; ++i)
   {
      loser = game->players[i]->minigameWinner ? nullptr : game->players[i];
   }
   const char* name = loser ? loser->DisplayNameGet() : nullptr;
   const char* loses = textManager.TextGet("OldMaidLose");
   char line[256];
   if (name && loses && NultSnprintf(line, sizeof(line), "%s%s", name, loses))
   {
      TextSet(line, MESSAGE_BOX_TEXT_PLAIN);
   }
}

// The user data is the game that OldMaid::ResultsShow stores; a null pointer does nothing.
void OldMaidResultsPopup::ResultsContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   OldMaid* oldMaid = static_cast<OldMaid*>(game);
   if (oldMaid)
   {
      // Every game of Old Maid is one hand.
      oldMaid->GameNew();
   }
}
} // namespace Corvale
