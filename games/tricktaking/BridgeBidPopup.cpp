// Bridge's bid popup: its buttons call the game's auction at once, then the popup leaves; the game
// opens it again for the next call the human makes.
#include "games/tricktaking/BridgeBidPopup.h"

#include <cstdint>
#include <cstdio>

#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Bridge.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// The single popup that Bridge's game opens; OnBidClick reaches it through this object rather than
// through the button's user data.
BridgeBidPopup BridgeBidPopup::instance;

namespace
{
// The grid's columns, lowest strain first.
const char bidLetters[5] = {'C', 'D', 'H', 'S', 'N'};
// Matches bidLetters column by column: one column index picks both the letter in a button's path
// and the strain passed to GreaterCheck, with no trump stored as SUIT_NONE.
const i32 bidStrains[5] = {SUIT_CLUBS, SUIT_DIAMONDS, SUIT_HEARTS, SUIT_SPADES, SUIT_NONE};

// Answers null for a null layer, and also for a widget at the path that is no PressButtonWidget.
PressButtonWidget* ButtonFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<PressButtonWidget*>(layer->DescendantGetByPath(path)) : nullptr;
}
} // namespace

BridgeBidPopup::BridgeBidPopup()
{
   NultStrncpy(layerName, "BridgeBid", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void BridgeBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   // Walks the 7×5 grid of bid buttons. For example, level 3 in column 4 looks up "Call.Bid3N". A
   // missing button is still stored as null, so ButtonsEnable and Deinit simply skip it.
   for (i32 level = 1; level <= BRIDGE_LEVEL_MAXIMUM; ++level)
   {
      for (i32 column = 0; column < 5; ++column)
      {
         char path[32];
         std::snprintf(path, sizeof(path), "Call.Bid%d%c", level, bidLetters[column]);
         PressButtonWidget* button = ButtonFind(pushedLayer, path);
         if (button)
         {
            // Written in the current language, as the grid and the declarer's panel show it; the
            // layer's own text stays when the texts lack the word.
            char text[32];
            if (BridgeBidTextWrite(text, sizeof(text), level, bidStrains[column]))
            {
               button->TextSet(text);
            }
            button->onClick = &BridgeBidPopup::OnBidClick;
            // Only the level fits in the user data; OnBidClick reads the strain back from the
            // button's own name.
            button->onClickUserData = reinterpret_cast<void*>(static_cast<intptr_t>(level));
         }
         bidButtons[level - 1][column] = button;
      }
   }
   passButton = ButtonFind(pushedLayer, "Call.Pass");
   if (passButton)
   {
      passButton->onClick = &BridgeBidPopup::OnPassClick;
      passButton->onClickUserData = this;
   }
   doubleButton = ButtonFind(pushedLayer, "Call.Double");
   if (doubleButton)
   {
      doubleButton->onClick = &BridgeBidPopup::OnDoubleClick;
      doubleButton->onClickUserData = this;
   }
   title = pushedLayer ? dynamic_cast<LabelWidget*>(pushedLayer->DescendantGetByPath("Call.Title")) : nullptr;
   // Both run here so the popup opens with the right caption and the right calls enabled for the
   // seat now calling.
   TitleRefresh();
   ButtonsEnable();
}

void BridgeBidPopup::TitleRefresh()
{
   const Player* caller = game ? game->PlayerActiveGet() : nullptr;
   if (!title)
   {
      return;
   }
   if (!caller || (caller->local && caller->human))
   {
      title->TextKeySet("BridgeBidTitle");
      return;
   }
   const char* format = textManager.TextGet("BridgeBidTitleSeat");
   const char* name = caller->DisplayNameGet();
   char text[160];
   // The text is used as a format only when its conversions are a single %s. Otherwise a warning
   // is logged and the seat's bare name is shown.
   if (format && FormatConversionsCheck(format, "s"))
   {
      NultSnprintf(text, sizeof(text), format, name ? name : "");
   }
   else
   {
      WarningPrintf("BridgeBidPopup::TitleRefresh -- \"BridgeBidTitleSeat\" is no format taking one name\n");
      NultStrncpy(text, name ? name : "", sizeof(text));
   }
   title->TextSet(text);
}

void BridgeBidPopup::Deinit()
{
   // The widgets belong to the layer that is going away, so every cached pointer is cleared before
   // the base Deinit.
   title = nullptr;
   for (auto& row : bidButtons)
   {
      for (PressButtonWidget*& button : row)
      {
         button = nullptr;
      }
   }
   passButton = doubleButton = nullptr;
   Popup::Deinit();
}

i32 BridgeBidPopup::StrainFromNameGet(const char* name)
{
   // Reads the fifth character, as in "Bid2H", which gives hearts. The first four characters must
   // be non-NUL, so a shorter name never reads past its end. A null name, a short name or an
   // unknown letter falls to clubs.
   const char letter = name && name[0] && name[1] && name[2] && name[3] ? name[4] : '\0';
   switch (letter)
   {
   case 'D':
      return SUIT_DIAMONDS;
   case 'H':
      return SUIT_HEARTS;
   case 'S':
      return SUIT_SPADES;
   case 'N':
      return SUIT_NONE;
   default:
      return SUIT_CLUBS;
   }
}

void BridgeBidPopup::ButtonsEnable()
{
   // With no game, the empty bid is the bid in force.
   const PlayerBid inForce = game ? game->CurrentBidGet() : PlayerBid();
   for (i32 level = 1; level <= BRIDGE_LEVEL_MAXIMUM; ++level)
   {
      for (i32 column = 0; column < 5; ++column)
      {
         PressButtonWidget* button = bidButtons[level - 1][column];
         if (button)
         {
            button->EnabledSet(PlayerBid(level, bidStrains[column]).GreaterCheck(inForce));
         }
      }
   }
   if (doubleButton)
   {
      // A redouble takes the button when it is allowed, and the button's caption follows.
      const bool redouble = game && game->RedoubleAllowedCheck();
      doubleButton->TextKeySet(redouble ? "Redouble" : "Double");
      doubleButton->EnabledSet(redouble || (game && game->DoubleAllowedCheck()));
   }
}

void BridgeBidPopup::BidPress(i32 level, i32 strain)
{
   // A click that comes during the exit transition is dropped, so one popup never makes two calls.
   if (closing || !game)
   {
      return;
   }
   game->BidMake(level, strain);
   Close(true);
}

void BridgeBidPopup::PassPress()
{
   if (closing || !game)
   {
      return;
   }
   game->BidPass();
   Close(true);
}

void BridgeBidPopup::DoublePress()
{
   if (closing || !game || !(game->DoubleAllowedCheck() || game->RedoubleAllowedCheck()))
   {
      return;
   }
   // Repeating the bid in force is how BidMake receives a double or a redouble.
   game->BidMake(game->currentBid, game->currentSuit);
   Close(true);
}

void BridgeBidPopup::OnBidClick(PressButtonWidget* button, void* level)
{
   BridgeBidPopup& popup = instance;
   const i32 value = static_cast<i32>(reinterpret_cast<intptr_t>(level));
   popup.BidPress(value, StrainFromNameGet(button ? button->name : nullptr));
}

void BridgeBidPopup::OnPassClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<BridgeBidPopup*>(popup)->PassPress();
}

void BridgeBidPopup::OnDoubleClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<BridgeBidPopup*>(popup)->DoublePress();
}
} // namespace Corvale
