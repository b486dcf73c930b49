// Oh Hell's bid popup (its buttons post the bid command, then leave) and its results.
#include "games/tricktaking/OhHellPopups.h"

#include <cstdio>

#include "cardgame/Command.h"
#include "core/StringHelpers.h"
#include "games/tricktaking/OhHell.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
OhHellBidPopup OhHellBidPopup::instance;
OhHellResultsPopup OhHellResultsPopup::instance;

namespace
{
// The data of each bid button.
const i32 bidValues[OH_HELL_HANDS + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
} // namespace

OhHellBidPopup::OhHellBidPopup()
{
   // The popup uses its own layer and named enter and exit transitions.
   NultStrncpy(layerName, "OhHellBid", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void OhHellBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer || !game)
   {
      return;
   }
   // Buttons above the hand's cards are disabled: with 5 cards each, Bid0..Bid5 are enabled and
   // Bid6..Bid13 are not. A button that is not found is skipped.
   const i32 most = game->CardsPerHandGet();
   char path[32];
   for (i32 bid = 0; bid <= OH_HELL_HANDS; ++bid)
   {
      std::snprintf(path, sizeof(path), "Panel.Bid%d", bid);
      PressButtonWidget* button = dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath(path));
      if (button)
      {
         button->onClick = &OhHellBidPopup::BidPress;
         // The user data points into the file's static bidValues, so the pointer stays valid after
         // this call.
         button->onClickUserData = const_cast<i32*>(&bidValues[bid]);
         button->EnabledSet(bid <= most);
      }
   }
}

void OhHellBidPopup::BidPress(PressButtonWidget* button, void* bid)
{
   (void)button;
   // The static callback reaches the popup through its single instance.
   OhHellBidPopup& self = instance;
   // A press while the popup is closing posts nothing, so each opening sends at most one bid.
   if (!bid || self.closing)
   {
      return;
   }
   if (self.game)
   {
      Command command;
      command.type = COMMAND_CHOICE;
      command.intParam0 = *static_cast<const i32*>(bid);
      // The command is posted without delay, and CommandExecute then checks that the player is
      // still bidding.
      self.game->CommandPost(command, 0);
   }
   self.Close(true);
}
} // namespace Corvale
