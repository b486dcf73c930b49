// The end of a game of Fan Tan: who emptied his hand first, and OK for a new game.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class FanTan;

class FanTanResultsPopup : public MessageBoxPopup
{
 public:
   FanTanResultsPopup();

   static FanTanResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   // OK: a new game.
   static void OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   FanTan* game = nullptr;
};
} // namespace Corvale
