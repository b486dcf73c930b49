// Whist's results after every hand: both partnerships' scores before, during and after the hand,
// the line-ups, the game's title line and the hand's trick review; OK goes on.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Whist;

class WhistResultsPopup : public MessageBoxPopup
{
 public:
   WhistResultsPopup();

   static WhistResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override { TextsSet(); }

   // The title and the team line-ups.
   void TextsSet();

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void TrickReviewHandPress(PressButtonWidget* button, void* popup);

   Whist* game = nullptr;

 protected:
   // Both teams and players 0 to 3 exist.
   bool SeatsCheck();
};
} // namespace Corvale
