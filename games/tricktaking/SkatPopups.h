// Skat's popups for the local human: the bid (an amount to name, or the standing bid to hold), the
// question whether to take up the skat, the contract with its announcement (and the forfeit), and
// the results after every hand.
#pragma once

#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class Skat;
class ToggleButtonWidget;

constexpr i32 SKAT_CONTRACT_TOGGLES = 6;
constexpr i32 SKAT_ANNOUNCEMENT_TOGGLES = 4;

class SkatBidPopup : public Popup
{
 public:
   SkatBidPopup();

   static SkatBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override { OpponentBidRefresh(); }

   // What the human faces: "BidToDeclare", "NoBidYet" or the opponents' standing bid.
   void OpponentBidRefresh();
   // The human names an amount (fewer than two bidders left, or not the holder) rather than
   // holding the standing bid.
   bool AmountNamedCheck();
   // The next amount of "ValidBidAmounts" up, or down while it stays admissible.
   void BidIncrease();
   void BidDecrease();
   // Shows the amount; an arrow that has no amount left to step to is disabled.
   void AmountShow();
   void ArrowsEnable();
   // Where each arrow leads; the amount itself at the end of the list.
   i32 AmountUpGet();
   i32 AmountDownGet();

   static void BidPress(PressButtonWidget* button, void* popup);
   static void AcceptPress(PressButtonWidget* button, void* popup);
   static void PassPress(PressButtonWidget* button, void* popup);
   static void IncreasePress(PressButtonWidget* button, void* popup);
   static void DecreasePress(PressButtonWidget* button, void* popup);
   static void ContractPress(u8 on, ToggleButtonWidget* button, void* popup);

   Skat* game = nullptr;
   i32 amount = 0;
   ToggleButtonWidget* contractToggles[SKAT_CONTRACT_TOGGLES] = {};

 protected:
   // Posts the command at once and leaves.
   void CommandSend(i32 type, i32 value);
};

class SkatPickUpPopup : public MessageBoxPopup
{
 public:
   SkatPickUpPopup();

   static SkatPickUpPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;

   static void YesPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void NoPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);

   Skat* game = nullptr;
};

class SkatContractPopup : public Popup
{
 public:
   SkatContractPopup();

   static SkatContractPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;

   // The checked contract's index, -1 for none.
   i32 ContractCheckedGet();
   // Which announcements the contract admits: Schneider and Schwarz only from the hand and never
   // in Null; none and Open from the hand, or in Null.
   static bool AnnouncementEnabledCheck(i32 announcement, i32 contract, bool pickedUp);
   void TogglesUpdate();

   static void ContractPress(u8 on, ToggleButtonWidget* button, void* popup);
   static void AnnouncementPress(u8 on, ToggleButtonWidget* button, void* popup);
   static void OKPress(PressButtonWidget* button, void* popup);
   static void ResignPress(PressButtonWidget* button, void* popup);

   Skat* game = nullptr;
   ToggleButtonWidget* contractToggles[SKAT_CONTRACT_TOGGLES] = {};
   ToggleButtonWidget* announcementToggles[SKAT_ANNOUNCEMENT_TOGGLES] = {};
};

class SkatResultsPopup : public MessageBoxPopup
{
 public:
   SkatResultsPopup();

   static SkatResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   static void OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void TrickReviewHandPress(PressButtonWidget* button, void* popup);

   Skat* game = nullptr;
};
} // namespace Corvale
