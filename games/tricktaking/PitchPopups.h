// Pitch's popups: the bid, through which the local human outbids or passes, and the results of
// every hand with each player's points, bid and score.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Pitch;

class PitchBidPopup : public Popup
{
 public:
   PitchBidPopup();

   static PitchBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;

   // A bid is enabled only above the highest so far; the pass always.
   void ButtonsRefresh();

   // Posts the bid of the button's data at once and leaves.
   static void BidPress(PressButtonWidget* button, void* bid);

   Pitch* game = nullptr;
};

class PitchResultsPopup : public MessageBoxPopup
{
 public:
   PitchResultsPopup();

   static PitchResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override { TextsSet(); }

   // The title and the players' names.
   void TextsSet();

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void TrickReviewHandPress(PressButtonWidget* button, void* popup);

   Pitch* game = nullptr;
};
} // namespace Corvale
