// The menu bar's buttons and Back's choice between the game's question, leaving a submenu and the
// close-program question.
#include "app/MenuBar.h"

#include "app/RootMenu.h"
#include "app/profile/ProfileStore.h"
#include "cardgame/Minigame.h"
#include "core/StringHelpers.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/GUIManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// The one menu bar. MainMenu::Init opens it, and Minigame::menuBarPopup points at it.
MenuBar menuBar;

void MenuBar::Open()
{
   // The layer name is written, bounded by the buffer size, and hasLayer is set before
   // Popup::Open, so the popup opens with the "MenuBar" layer.
   NultSnprintf(layerName, sizeof(layerName), "%s", "MenuBar");
   hasLayer = 1;
   Popup::Open();
}

void MenuBar::LayerInit(LayerWidget* pushedLayer)
{
   (void)pushedLayer;
   PressButtonWidget::OnClickCallbackSet("MenuBar.Panel.Back", &MenuBar::OnBackClick, this);
   PressButtonWidget::OnClickCallbackSet("MenuBar.Panel.Profile", &MenuBar::OnProfileClick, this);
   PressButtonWidget::OnClickCallbackSet("MenuBar.Panel.Settings", &MenuBar::OnSettingsClick, this);
   PressButtonWidget::OnClickCallbackSet("MenuBar.Panel.Help", &MenuBar::OnHelpClick, this);
}

void MenuBar::Update(u32 elapsed)
{
   Popup::Update(elapsed);
   // Runs after the base update on every frame, so the bar gets back on top as soon as a game's
   // popup has covered it.
   LayerRaise();
}

void MenuBar::LayerRaise()
{
   ContainerWidget* root = GUIManager::root;
   // The bar moves only when it is open and not closing, a Minigame is the current state, its
   // layer belongs to the root, and the layer is not already the root's last child.
   if (closing || !layer || !root || !dynamic_cast<Minigame*>(GameStateManager::current) ||
       root->ChildLastGet() == layer || root->ChildIndexGet(layer) < 0)
   {
      return;
   }
   // Any open popup marked aboveMenuBar keeps the bar where it is. The compound menus and the
   // close-program question are marked this way.
   for (i32 i = 0; i < PopupManager::popups.count; i++)
   {
      if (PopupManager::popups[i]->aboveMenuBar)
      {
         return;
      }
   }
   // Detaching and re-adding moves the layer to the end of the root's children, over the game's
   // popups.
   root->ChildDetach(layer);
   root->ChildAddLast(layer);
}

void MenuBarBackOnClick()
{
   if (MenuInputIgnoredCheck())
   {
      return;
   }
   // With more than one state, a game only shows its own quit question. A menu state starts its
   // exit before being popped, and any other state is popped as it is. With one state left, Back
   // asks to close the program instead.
   if (GameStateManager::states.count > 1)
   {
      GameState* current = GameStateManager::current;
      if (Minigame* game = dynamic_cast<Minigame*>(current))
      {
         game->QuitConfirmShow();
         return;
      }
      if (MenuState* menu = dynamic_cast<MenuState*>(current))
      {
         menu->ExitStart();
      }
      GameStateManager::Pop();
      return;
   }
   MessageBoxPopup* box = MessageBoxPopup::Show("ConfirmCloseProgram", "MessageBoxYesNo");
   if (box)
   {
      // Marked aboveMenuBar so that LayerRaise does not lift the bar over the question.
      box->aboveMenuBar = 1;
      box->onYes = &MenuBar::OnConfirmCloseProgramYes;
   }
}

void MenuBar::OnBackClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   MenuBarBackOnClick();
}

void MenuBar::OnConfirmCloseProgramYes(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)popup;
   (void)button;
   (void)userData;
   // A Yes that comes while a state switch is pending is ignored.
   if (!GameStateManager::switchPending)
   {
      quitRequested = true;
   }
}

namespace
{
// Shared by the Profile, Settings and Help buttons. OpenUnlessOpen keeps a second click from
// opening a duplicate.
void FrontendPopupOpen(Popup* popup)
{
   if (!MenuInputIgnoredCheck())
   {
      PopupManager::OpenUnlessOpen(popup);
   }
}
} // namespace

void MenuBar::OnProfileClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   FrontendPopupOpen(profileMenuPopup);
}

void MenuBar::OnSettingsClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   FrontendPopupOpen(Minigame::settingsMenuPopup);
}

void MenuBar::OnHelpClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   FrontendPopupOpen(helpScreenPopup);
}
} // namespace Corvale
