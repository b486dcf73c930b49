// The menu bar over the root menus and every game: Back, Profile, Settings and Help. Back leaves
// the game (after its own question) or the submenu, and at the root menu asks to close the program.
#pragma once

#include "gui/popup/Popup.h"

namespace Corvale
{
class MessageBoxPopup;
class PressButtonWidget;

class MenuBar : public Popup
{
 public:
   void Open() override;
   void LayerInit(LayerWidget* pushedLayer) override;
   // Keeps the bar above the game's popups: see LayerRaise.
   void Update(u32 elapsed) override;

   static void OnBackClick(PressButtonWidget* button, void* userData);
   static void OnProfileClick(PressButtonWidget* button, void* userData);
   static void OnSettingsClick(PressButtonWidget* button, void* userData);
   static void OnHelpClick(PressButtonWidget* button, void* userData);
   static void OnConfirmCloseProgramYes(MessageBoxPopup* popup, PressButtonWidget* button, void* userData);

 private:
   // A game's popups (a bid, a trump choice, the results, a notice) shut off its table, not the
   // way out of it: over a game the bar's layer goes above them, unshaded and taking the pointer,
   // unless one of its own popups stands over it.
   void LayerRaise();
};

// What Back does: see the class comment.
void MenuBarBackOnClick();

extern MenuBar menuBar;
} // namespace Corvale
