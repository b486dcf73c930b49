// The results of the trick games scored seat by seat: each player's points of the hand and
// total, the scores while the game runs or the winner at its end, the way to the hand's review,
// and OK to play on.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class TrickTakingGame;

class PlayerScoresResultsPopup : public MessageBoxPopup
{
 public:
   explicit PlayerScoresResultsPopup(const char* layer);

   void LayerInit(LayerWidget* pushedLayer) override;

   // Opens the popup for the game unless it is open already.
   void Show(TrickTakingGame* shown);
   void Hide();

   // The OK: the next hand while the game runs, else a new game.
   static void OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void OnTrickReviewHandClick(PressButtonWidget* button, void* popup);

   TrickTakingGame* game = nullptr;
};
} // namespace Corvale
