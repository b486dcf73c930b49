// The end of a game of Old Maid: who kept the Joker, and OK for a new game.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class OldMaid;

class OldMaidResultsPopup : public MessageBoxPopup
{
 public:
   OldMaidResultsPopup();

   static OldMaidResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   // OK: a new game.
   static void ResultsContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   OldMaid* game = nullptr;
};
} // namespace Corvale
