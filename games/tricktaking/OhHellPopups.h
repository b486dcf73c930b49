// Oh Hell's popups: the bid, one button for each count of tricks from none to thirteen, those
// above the hand's cards disabled; and the scores after every hand and at the game's end.
#pragma once

#include "cardgame/tricktaking/PlayerScoresResultsPopup.h"
#include "gui/popup/Popup.h"

namespace Corvale
{
class OhHell;

class OhHellBidPopup : public Popup
{
 public:
   OhHellBidPopup();

   static OhHellBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;

   // Posts the bid of the button's data at once and leaves.
   static void BidPress(PressButtonWidget* button, void* bid);

   OhHell* game = nullptr;
};

class OhHellResultsPopup : public PlayerScoresResultsPopup
{
 public:
   OhHellResultsPopup() : PlayerScoresResultsPopup("OhHellResults") {}

   static OhHellResultsPopup instance;
};
} // namespace Corvale
