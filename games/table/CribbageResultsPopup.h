// The end of a cribbage match: who won it, and OK for a new match.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Cribbage;

class CribbageResultsPopup : public MessageBoxPopup
{
 public:
   CribbageResultsPopup();

   static CribbageResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   // The match winner's name and "DefaultWins".
   void TextsRefresh() override;

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   Cribbage* game = nullptr;
};
} // namespace Corvale
