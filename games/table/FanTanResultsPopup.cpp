// Fan Tan's results: the name of the first player whose hand is empty, then the winning text.
#include "games/table/FanTanResultsPopup.h"

#include "cardgame/CardPile.h"
#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/FanTan.h"

namespace Corvale
{
FanTanResultsPopup FanTanResultsPopup::instance;

FanTanResultsPopup::FanTanResultsPopup()
{
   // Uses the shared OK results layer and names its own Enter and Exit transitions.
   NultStrncpy(layerName, "MessageBoxOKResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void FanTanResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   // Texts are refreshed only when a layer is actually pushed; a null layer just runs the base
   // setup.
   if (pushedLayer)
   {
      TextsRefresh();
   }
}

void FanTanResultsPopup::TextsRefresh()
{
   if (!game)
   {
      return;
   }
   const Player* winner = nullptr;
   // The loop stops at the first player whose hand exists and is empty, so if two hands were
   // empty, seat order picks the winner; a missing hand never counts as empty.
   for (i32 i = 0; i < game->players.count && !winner; ++i)
   {
      const CardPile* hand = game->PlayerHandGet(game->players[i]);
      winner = hand && hand->cards.count == 0 ? game->players[i] : nullptr;
   }
   const char* name = winner ? winner->DisplayNameGet() : nullptr;
   const char* wins = textManager.TextGet("DefaultWins");
   char line[256];
   // When there is no winner, no win text, or the formatting call returns zero, the popup keeps
   // whatever text it already had.
   if (name && wins && NultSnprintf(line, sizeof(line), "%s%s", name, wins))
   {
      TextSet(line, MESSAGE_BOX_TEXT_PLAIN);
   }
}

void FanTanResultsPopup::OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The callback's context is taken to be the FanTan game; a null context starts nothing.
   FanTan* fanTan = static_cast<FanTan*>(game);
   if (fanTan)
   {
      fanTan->GameNew();
   }
}
} // namespace Corvale
