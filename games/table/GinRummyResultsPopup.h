// The score sheet after every hand of Gin Rummy: both players' counts, the winner of the hand,
// game or match, and OK for the next hand or match.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class GinRummy;

class GinRummyResultsPopup : public MessageBoxPopup
{
 public:
   GinRummyResultsPopup();

   static GinRummyResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   // The title, the next hand's dealer and the player names.
   void TitleRefresh();
   // A new match once the match is decided, else the next hand.
   void ResultsContinue();

   static void OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   GinRummy* game = nullptr;

 protected:
   void SheetFill(LayerWidget* layerWidget);
};
} // namespace Corvale
