// Spades' popups: the bid through which the local human bids, blind or with the hand shown, and
// the results after every hand and at the game's end.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Spades;
class Team;

class SpadesBidPopup : public Popup
{
 public:
   SpadesBidPopup();

   static SpadesBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;

   // Misc1 and Misc2 by the option and whether the hand is shown; the numbers once it is.
   void ButtonsRefresh();

   // Misc1 while bidding blind: the hand turns face up and the numbers open.
   static void ShowHandPress(PressButtonWidget* button, void* popup);
   // Misc2: nil with the hand seen, double nil blind.
   static void NilPress(PressButtonWidget* button, void* popup);
   // A number, or Misc1's double nil with the hand seen: the bid of the button's data.
   static void BidPress(PressButtonWidget* button, void* bid);

   Spades* game = nullptr;

 protected:
   // Posts the bid at once and leaves.
   void BidPost(i32 bid);
};

// One team's lines of the results: a summary of the hand for the eye; the score itself is the
// game's.
struct SpadesResultsLines
{
   i32 nilPoints = 0;
   i32 bidSum = 0;
   i32 trickSum = 0;

   bool MadeCheck() const { return trickSum >= bidSum; }
   i32 BidMadePointsGet() const { return nilPoints + (MadeCheck() ? 10 * bidSum : 0); }
   i32 OverBidGet() const { return trickSum > bidSum ? trickSum - bidSum : 0; }
};

class SpadesResultsPopup : public MessageBoxPopup
{
 public:
   SpadesResultsPopup();

   static SpadesResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override { TextsSet(); }

   // The title and the team names.
   void TextsSet();
   SpadesResultsLines LinesGet(const Team* team);

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void TrickReviewHandPress(PressButtonWidget* button, void* popup);

   Spades* game = nullptr;
};
} // namespace Corvale
