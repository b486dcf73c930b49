// The score sheet after every hand of Rummy 500: each player's score before the hand, his melds,
// the deadwood's effect and the new score; OK deals the next hand or starts a new game.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Rummy500;

class Rummy500ResultsPopup : public MessageBoxPopup
{
 public:
   Rummy500ResultsPopup();

   static Rummy500ResultsPopup instance;

   // Opens on its own layer with OK leading on.
   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   // The title (the game's winner, else the layer's own) and the player names.
   void TextsRefresh() override;
   // A new game once the game has a result, else the next hand.
   void ResultsContinue();

   static void OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* userData);

   Rummy500* game = nullptr;

 protected:
   void ScoreLinesFill(LayerWidget* layerWidget);
};
} // namespace Corvale
