// The end of a game of War: who won, or the draw, and OK for a new game.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class War;

class WarResultsPopup : public MessageBoxPopup
{
 public:
   WarResultsPopup();

   static WarResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   // The winner's name and the winning text, or the draw text; nothing while the game runs.
   void TextsRefresh() override;

   static void OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   War* game = nullptr;
};
} // namespace Corvale
