// Canasta's popups: the score sheet after each hand and the yes/no question a human partner answers
// when the other player asks to go out.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Canasta;

class CanastaResultsPopup : public MessageBoxPopup
{
 public:
   CanastaResultsPopup();

   static CanastaResultsPopup instance;

   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   // The title (scores, the winning pair or a draw) and the pairs' names.
   void TextsRefresh() override;
   // A new game once the game has a result, else the next hand.
   void ResultsContinue();

   static void OnOK(MessageBoxPopup* popup, PressButtonWidget* button, void* userData);

   Canasta* game = nullptr;
};

class CanastaGoOutPermissionPopup : public MessageBoxPopup
{
 public:
   CanastaGoOutPermissionPopup();

   static CanastaGoOutPermissionPopup instance;

   void Open() override;

   static void OnYes(MessageBoxPopup* popup, PressButtonWidget* button, void* userData);
   static void OnNo(MessageBoxPopup* popup, PressButtonWidget* button, void* userData);

   Canasta* game = nullptr;
};
} // namespace Corvale
