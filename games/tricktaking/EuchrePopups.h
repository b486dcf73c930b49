// Euchre's popups: the bid through which the local human names trump or passes, and the results
// after every hand and at the game's end.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Euchre;
class ToggleButtonWidget;

class EuchreBidPopup : public Popup
{
 public:
   EuchreBidPopup();

   static EuchreBidPopup instance;

   // The layer follows the current no-trump options.
   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;

   // The buttons: the user data of a suit button is its value (0-3, 4 High, 5 Low).
   static void OnCallClick(PressButtonWidget* button, void* value);
   static void OnPickUpClick(PressButtonWidget* button, void* popup);
   static void OnPassClick(PressButtonWidget* button, void* popup);

   bool AloneCheck();

   Euchre* game = nullptr;
   ToggleButtonWidget* alone = nullptr;

 protected:
   void Leave();
};

class EuchreResultsPopup : public MessageBoxPopup
{
 public:
   EuchreResultsPopup();

   static EuchreResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   static void OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void OnTrickReviewHandClick(PressButtonWidget* button, void* popup);

   Euchre* game = nullptr;
};
} // namespace Corvale
