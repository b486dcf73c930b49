// Pinochle's popups: the bid, the trump choice, the melds (made, then shown), the results after
// every hand, and the hand review with each player's melds. Their buttons post the game's commands
// and let its rules act.
#pragma once

#include "cardgame/tricktaking/TrickReviewPopup.h"
#include "core/Table.h"
#include "gui/popup/MessageBoxPopup.h"

namespace Corvale
{
class LabelWidget;
class NumberLabelWidget;
class Pinochle4Players;
class PinochleMeld;
class TableWidget;

class PinochleBidPopup : public Popup
{
 public:
   PinochleBidPopup();

   static PinochleBidPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;

   // Down while above the minimum next bid, Up while below the cap, Bid while bids remain.
   void ButtonsEnable();
   // The shown amount moves by step × 10 within the minimum next bid and the cap.
   void AmountStep(i32 step);
   void BidPress();
   void PassPress();

   static void OnUpClick(PressButtonWidget* button, void* popup);
   static void OnDownClick(PressButtonWidget* button, void* popup);
   static void OnBidClick(PressButtonWidget* button, void* popup);
   static void OnPassClick(PressButtonWidget* button, void* popup);

   Pinochle4Players* game = nullptr;
   i32 amount = 0;
   PressButtonWidget* upButton = nullptr;
   PressButtonWidget* downButton = nullptr;
   PressButtonWidget* bidButton = nullptr;
   PressButtonWidget* passButton = nullptr;
   NumberLabelWidget* amountLabel = nullptr;

 protected:
   void Leave();
};

class Pinochle4PlayersTrumpPopup : public Popup
{
 public:
   Pinochle4PlayersTrumpPopup();

   static Pinochle4PlayersTrumpPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void SuitPress(i32 suit);

   // The user data of a suit button is its suit number.
   static void OnSuitClick(PressButtonWidget* button, void* suit);

   Pinochle4Players* game = nullptr;
};

class Pinochle4PlayersMeldPopup : public Popup
{
 public:
   Pinochle4PlayersMeldPopup();

   static Pinochle4PlayersMeldPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;

   // One row per meld kind present, in the table's kind order, with how many there are.
   void MeldTableFill(const Table<PinochleMeld*>& melds);
   // Done is enabled unless a card of the active player's Hand is selected, Meld only while one
   // is: both follow the selection.
   void DoneButtonRefresh();
   void MeldPress();
   void DonePress();

   static void OnMeldClick(PressButtonWidget* button, void* popup);
   static void OnDoneClick(PressButtonWidget* button, void* popup);

   Pinochle4Players* game = nullptr;
   PressButtonWidget* meldButton = nullptr;
   PressButtonWidget* doneButton = nullptr;
   TableWidget* meldTable = nullptr;
};

class Pinochle4PlayersResultsPopup : public MessageBoxPopup
{
 public:
   Pinochle4PlayersResultsPopup();

   static Pinochle4PlayersResultsPopup instance;

   void LayerInit(LayerWidget* pushedLayer) override;
   void TextsRefresh() override;

   static void OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game);
   static void OnTrickReviewHandClick(PressButtonWidget* button, void* popup);

   Pinochle4Players* game = nullptr;
};

class Pinochle4PlayersTrickReviewHandPopup : public TrickReviewHandPopup
{
 public:
   // The game's hand review layer: the four-player review with the melds page.
   static const char* LayerNameGet();

   void LayerInit(LayerWidget* pushedLayer) override;
   void Deinit() override;
   void Update(u32 elapsed) override;
   void TrickTextsUpdate() override;

   ContainerWidget* meldsPanel = nullptr;
   PressButtonWidget* meldsButton = nullptr;
};

// "PlayerMeld" with the name, when the translation is a format taking exactly one name; else the
// name alone (logged once per call).
void PinochlePlayerMeldTextGet(const char* name, char* out, u32 size);
} // namespace Corvale
