// Bridge's score sheet: both sides' bonuses above the line, the trick points of each deal below it,
// and their running totals; shown after a hand without a game and at the game's end.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Bridge;

class BridgeResultsPopup : public MessageBoxPopup
{
 public:
   BridgeResultsPopup();

   static BridgeResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override { TextsSet(); }

   // The title and the column captions.
   void TextsSet();

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void TrickReviewHandPress(PressButtonWidget* button, void* popup);

   Bridge* game = nullptr;
};
} // namespace Corvale
