// Bridge's bid popup: a grid of the thirty-five bids, a pass and a double (or redouble) button;
// only the calls open to the active seat are enabled.
#pragma once

#include "gui/popup/Popup.h"

namespace Corvale
{
class Bridge;
class LabelWidget;
class PressButtonWidget;

class BridgeBidPopup : public Popup
{
 public:
   BridgeBidPopup();

   static BridgeBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void TextsRefresh() override { TitleRefresh(); }

   // "Your call" while the human calls for its own seat; the calling seat's name when it calls
   // for another (double dummy).
   void TitleRefresh();

   // Each bid enabled while it outbids the bid in force; the double as a double, a redouble or off.
   void ButtonsEnable();
   // The strain named by a bid button's name ("Bid3N": no trump); a name too short answers clubs.
   static i32 StrainFromNameGet(const char* name);
   void BidPress(i32 level, i32 strain);
   void PassPress();
   void DoublePress();

   // A bid button's user data is its level.
   static void OnBidClick(PressButtonWidget* button, void* level);
   static void OnPassClick(PressButtonWidget* button, void* popup);
   static void OnDoubleClick(PressButtonWidget* button, void* popup);

   Bridge* game = nullptr;
   PressButtonWidget* bidButtons[7][5] = {};
   PressButtonWidget* passButton = nullptr;
   PressButtonWidget* doubleButton = nullptr;
   LabelWidget* title = nullptr;
};
} // namespace Corvale
