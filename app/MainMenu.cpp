// The main menu: the game selector and its preview, the buttons, the keyboard, the link buttons and
// the update page opened after shutdown.
#include "app/MainMenu.h"

#include <cstring>

#include "app/Application.h"
#include "app/MenuBar.h"
#include "app/Minigames.h"
#include "app/SolitaireMenu.h"
#include "app/profile/PortraitWidget.h"
#include "app/profile/ProfileStore.h"
#include "cardgame/Minigame.h"
#include "core/JSONValue.h"
#include "core/TextManager.h"
#include "gui/GUIManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/FadeManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/LinearSelectorWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/SelectorItemWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/sprite/SpriteManager.h"
#include "platform/sprite/SpriteResourceFile.h"
#include "platform/window/PlatformShell.h"

namespace Corvale
{
// The one main menu. ApplicationInit hands it the face creator popup and registers its
// OnFaceCreatorDeinit as the creator's deinit callback, and SelectedStart reads the game to start
// from its selector.
MainMenu mainMenu;

namespace
{
// The sprite resource file with one preview animation per game, named after the game's selector
// key. Init loads and preloads it, SelectedGameShow looks animations up in it, and Deinit undoes
// the preload and drops its reference.
const char* const PREVIEW_SPRITES = "GUI/MainMenu/GamePreviews/Sprites";
// Key codes checked by Update. The two Alt codes keep Return from starting a game while either Alt
// key is held.
constexpr u32 KEY_RETURN = 13;
constexpr u32 KEY_UP = 38;
constexpr u32 KEY_DOWN = 40;
constexpr u32 KEY_ALT_LEFT = 164;
constexpr u32 KEY_ALT_RIGHT = 165;

// Looks up a widget by its dotted path and casts it to the wanted type. The result is null when
// the path finds nothing or the widget has another type, so every caller tests it before use.
template <class T> T* WidgetAt(const char* path)
{
   return dynamic_cast<T*>(GUIManager::WidgetGetByPath(path));
}

// The string of a top-level constant, or null when no constants are loaded.
const char* ConstStringGet(const char* key)
{
   return consts ? consts->ItemGet(key)->StringValueGet() : nullptr;
}

// Shared by both Play buttons and the Return key. MainMenuGameStart turns away a null name, so an
// empty selector starts nothing.
void SelectedStart()
{
   MainMenuGameStart(mainMenu.SelectedNameGet());
}
} // namespace

// A null name is never available. "Solitaire" is always accepted because it opens the solitaire
// menu, not a registered game. Any other name must match a registered game that is not a
// MinigamePlaceholder, so an unknown name fails when MinigameGetByName returns null.
bool MainMenuGameAvailableCheck(const char* name)
{
   if (!name)
   {
      return false;
   }
   return std::strcmp(name, "Solitaire") == 0 || MinigameAvailableCheck(MinigameGetByName(name));
}

// Both checks come before ExitStart, so a refused start leaves the menu exactly as it was. Only an
// accepted start begins the menu's exit and pushes the solitaire menu or the game as the next
// state.
void MainMenuGameStart(const char* name)
{
   if (MenuInputIgnoredCheck() || !MainMenuGameAvailableCheck(name))
   {
      return;
   }
   mainMenu.ExitStart();
   if (std::strcmp(name, "Solitaire") == 0)
   {
      GameStateManager::Push(&solitaireMenu);
      return;
   }
   GameStateManager::Push(MinigameGetByName(name));
}

// quitOnDeinit is cleared on each entry, so only an Exit click made during this visit ends the
// program. The preview file may fail to load; the later code tests it before use. The menu bar
// popup is opened here, and then the first-entry popups are given this menu.
void MainMenu::Init()
{
   EnterStart();
   quitOnDeinit = false;
   previewSprites = SpriteManager::ResourceFileLoad(PREVIEW_SPRITES);
   if (previewSprites)
   {
      previewSprites->Preload();
   }
   PopupManager::Open(&menuBar);
   RootMenuFirstEntryPopupsOpen(this);
}

// The order of steps matters. Callbacks are wired first. Then the selector is filled from
// "MainMenuGames" and the first selection is shown. Then the profile's most recent game is
// selected over it. The profile's name and portrait come last.
void MainMenu::GUIInit(LayerWidget* pushedLayer)
{
   (void)pushedLayer;
   PressButtonWidget::OnClickCallbackSet("MainMenu.MenuPanel.Play", &MainMenu::OnPlayClick, this);
   PressButtonWidget::OnClickCallbackSet("MainMenu.MenuPanel.CurrentGameButton", &MainMenu::OnPlayClick,
                                         this);
   // The face creator button shows only when the face creator is included. Its callback is set on
   // the widget directly, and the widget may be missing from the layout.
   if (PressButtonWidget* faceCreator = WidgetAt<PressButtonWidget>("MainMenu.MenuPanel.FaceCreator"))
   {
      faceCreator->VisibleSet(FaceCreatorIncludedCheck());
      faceCreator->onClick = &MainMenu::OnFaceCreatorClick;
      faceCreator->onClickUserData = this;
   }
   URLButton1Init(WidgetAt<ContainerWidget>("MainMenu.MenuPanel.URLButton1Container"));
   URLButton2Init(WidgetAt<ContainerWidget>("MainMenu.MenuPanel.URLButton2Container"));
   PressButtonWidget::OnClickCallbackSet("MainMenu.Exit", &MainMenu::OnExitClick, this);

   // The selector is null when the layout has no widget of that path and type. SelectedNameGet,
   // SelectedGameShow and Update all test it.
   gameSelector = WidgetAt<LinearSelectorWidget>("MainMenu.MenuPanel.GameSelector");
   if (gameSelector)
   {
      gameSelector->onSelectionChange = &MainMenu::OnSelectionChange;
      gameSelector->onSelectionChangeUserData = this;
      gameSelector->onItemClick = &MainMenu::OnItemClick;
      gameSelector->onItemClickUserData = this;
      JSONValue* games = consts ? consts->ItemFind("MainMenuGames") : nullptr;
      if (games && games->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         gameSelector->ItemsAddLast(games);
      }
      SelectedGameShow();
   }
   TextsRefresh();

   const char* recent =
       profileCurrent ? profileCurrent->ItemGet("MinigameMostRecent")->StringValueGet() : nullptr;
   // The profile's "MinigameMostRecent" is selected by name. When the selector has no item of that
   // name but the name is listed in the constants' "SolitaireGames", the "Solitaire" entry is
   // selected instead. That way a recent solitaire still points the menu at the solitaire menu.
   if (gameSelector && recent && !gameSelector->SelectionSetByName(recent, false))
   {
      const JSONValue* solitaires = consts ? consts->ItemGet("SolitaireGames") : &JSONValue::nullValue;
      if (solitaires->TypeGet() == JSONValue::TYPE_ARRAY && solitaires->ElementStringFind(recent) >= 0)
      {
         gameSelector->SelectionSetByName("Solitaire", false);
      }
   }
   ProfileShow();
}

const char* MainMenu::SelectedNameGet()
{
   return gameSelector ? gameSelector->SelectionNameGet() : nullptr;
}

// Every widget here is optional. With no selection, the label's text key and the preview are both
// cleared. The not-available label shows only for a named game that cannot start, so an empty
// selection shows neither it nor enabled Play buttons.
void MainMenu::SelectedGameShow()
{
   SelectorItemWidget* item = gameSelector ? gameSelector->SelectionGet() : nullptr;
   const char* name = item ? item->NameGet() : nullptr;
   if (LabelWidget* label = WidgetAt<LabelWidget>("MainMenu.MenuPanel.SelectedGameName"))
   {
      label->TextKeySet(item ? item->TextKeyGet() : nullptr);
   }
   if (SpriteWidget* preview = WidgetAt<SpriteWidget>("MainMenu.MenuPanel.SelectedGamePreviewSprite"))
   {
      if (name && SpriteManager::AnimationExistsCheck(PREVIEW_SPRITES, name))
      {
         preview->AnimationSet(PREVIEW_SPRITES, name);
      }
      else
      {
         preview->AnimationClear();
      }
   }
   // A game not built yet keeps its place in the selector, but cannot be started.
   const bool available = MainMenuGameAvailableCheck(name);
   // Both Play buttons start the selected game, so both follow its availability.
   for (const char* path : {"MainMenu.MenuPanel.Play", "MainMenu.MenuPanel.CurrentGameButton"})
   {
      if (PressButtonWidget* button = WidgetAt<PressButtonWidget>(path))
      {
         button->EnabledSet(available);
      }
   }
   if (LabelWidget* notAvailable = WidgetAt<LabelWidget>("MainMenu.MenuPanel.GameNotAvailable"))
   {
      notAvailable->VisibleSet(name && !available);
   }
}

// The guest profile "<Guest>" is shown through the "Guest" text key. Any other name is shown as
// literal text, with the key cleared first so the label shows the raw name. A null profile name
// shows as an empty string.
void MainMenu::ProfileShow()
{
   if (LabelWidget* label = WidgetAt<LabelWidget>("MainMenu.MenuPanel.ProfileName"))
   {
      const char* name = profileCurrentName ? profileCurrentName : "";
      if (std::strcmp(name, "<Guest>") == 0)
      {
         label->TextKeySet("Guest");
      }
      else
      {
         label->TextKeySet(nullptr);
         label->TextSet(name);
      }
   }
   // The portrait follows the same inclusion test as the face creator button. It is only pointed
   // at a profile when a profile name exists.
   if (PortraitWidget* portrait = WidgetAt<PortraitWidget>("MainMenu.MenuPanel.ProfilePortrait"))
   {
      const bool included = FaceCreatorIncludedCheck();
      portrait->VisibleSet(included);
      if (included && profileCurrentName)
      {
         portrait->ProfilePortraitSet(profileCurrentName);
      }
   }
}

void MainMenu::TextsRefresh()
{
   VersionLabelUpdate(WidgetAt<LabelWidget>("MainMenu.Version"));
   // The first start's language choice renames the default profile it made while we are up.
   ProfileShow();
}

// Keys are ignored while the layer is missing or disabled, while a fade, state switch or layer
// transition is under way, and once quitting is requested. This stops a key from starting a second
// game while the first is coming in. The else-if chain handles one key per frame, with Return
// first.
void MainMenu::Update(u32 elapsed)
{
   RootMenu::Update(elapsed);
   if (!layer || !layer->EnabledCheck() || FadeManager::fading || GameStateManager::switchPending ||
       layer->TransitionActiveCheck() || quitRequested)
   {
      return;
   }
   if (KeyPressedCheck(KEY_RETURN) && !KeyHeldCheck(KEY_ALT_LEFT) && !KeyHeldCheck(KEY_ALT_RIGHT))
   {
      SelectedStart();
   }
   else if (gameSelector && KeyPressedCheck(KEY_UP))
   {
      gameSelector->SelectionStep(-1, true);
   }
   else if (gameSelector && KeyPressedCheck(KEY_DOWN))
   {
      gameSelector->SelectionStep(1, true);
   }
}

// Exit only sets quitOnDeinit, so the program is asked to quit when the popped menu is torn down
// here. The preview file is removed once its reference count drops below 1; otherwise another user
// still holds it.
void MainMenu::Deinit()
{
   if (quitOnDeinit)
   {
      quitRequested = true;
   }
   gameSelector = nullptr;
   if (previewSprites)
   {
      previewSprites->UndoPreload();
      if (--previewSprites->referenceCount < 1)
      {
         SpriteManager::ResourceFileRemove(previewSprites);
      }
      previewSprites = nullptr;
   }
   LayerRemove();
}

void MainMenu::OnPlayClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   SelectedStart();
}

void MainMenu::OnFaceCreatorClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   // The same callback could run with no menu attached, so a null userData does nothing.
   MainMenu* self = static_cast<MainMenu*>(userData);
   if (self && !MenuInputIgnoredCheck())
   {
      // OpenUnlessOpen keeps repeated clicks from opening a second face creator.
      PopupManager::OpenUnlessOpen(self->faceCreatorPopup);
   }
}

void MainMenu::OnFaceCreatorDeinit(void* userData)
{
   MainMenu* self = static_cast<MainMenu*>(userData);
   // The menu beneath the creator showed the face the profile had when it came up; a new
   // profile's first menu showed the default face until it was entered again.
   if (self && self->layer && GameStateManager::current == self)
   {
      self->ProfileShow();
   }
}

void MainMenu::OnExitClick(PressButtonWidget* button, void* userData)
{
   (void)button;
   MainMenu* self = static_cast<MainMenu*>(userData);
   if (!self || MenuInputIgnoredCheck())
   {
      return;
   }
   // ExitStart and the flag come before Pop, so Deinit finds quitOnDeinit set when the menu is
   // removed.
   self->ExitStart();
   self->quitOnDeinit = true;
   GameStateManager::Pop();
}

void MainMenu::OnSelectionChange(SelectorItemWidget* newItem, SelectorItemWidget* oldItem, bool byUser,
                                 void* userData)
{
   (void)newItem;
   (void)oldItem;
   (void)byUser;
   // Every selection change refreshes the name, the preview and the buttons, whether the user or
   // the code made it.
   if (MainMenu* self = static_cast<MainMenu*>(userData))
   {
      self->SelectedGameShow();
   }
}

void MainMenu::OnItemClick(bool wasSelected, SelectorItemWidget* item, void* userData)
{
   (void)userData;
   // The first click on a neighbour selects it; a click on the selected item chooses it.
   if (wasSelected && item)
   {
      // MainMenuGameStart works on the global menu, so userData is not needed here.
      MainMenuGameStart(item->NameGet());
   }
}

// Link buttons.

namespace
{
// A click while menu input is ignored opens nothing. The link buttons get this callback only when
// their constant exists, so the key normally resolves to an address.
void URLPageOpen(const char* key)
{
   if (!MenuInputIgnoredCheck())
   {
      URLOpen(ConstStringGet(key));
   }
}

void OnURLButton1Click(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   URLPageOpen("MainURLButton1URL");
}

// The update page is not opened now. The flag records the request and quitRequested ends the
// program; UpdatePageOpen, run after shutdown, opens the page.
void OnUpdateConfirmYes(MessageBoxPopup* popup, PressButtonWidget* button, void* userData)
{
   (void)popup;
   (void)button;
   (void)userData;
   updatePageOpenAtExit = true;
   quitRequested = true;
}

// With no update address, the second button just opens its plain link; that path checks ignored
// input inside URLPageOpen. With an update address, it first asks for confirmation, and Yes quits
// the program so the page opens at exit.
void OnURLButton2Click(PressButtonWidget* button, void* userData)
{
   (void)button;
   (void)userData;
   if (!UpdateURLGet())
   {
      URLPageOpen("MainURLButton2URL");
      return;
   }
   if (MenuInputIgnoredCheck())
   {
      return;
   }
   MessageBoxPopup* box = MessageBoxPopup::Show("UpdateCheckConfirmation", "MessageBoxYesNo");
   if (box)
   {
      box->onYes = &OnUpdateConfirmYes;
   }
}

// The clickable part of a link container is its child named "Button". The result is null when that
// child is missing or is not a press button.
PressButtonWidget* LinkButtonGet(ContainerWidget* container)
{
   return container ? dynamic_cast<PressButtonWidget*>(container->ChildGetByName("Button")) : nullptr;
}
} // namespace

// The container is hidden when "MainURLButton1URL" is missing. The click callback is set only on a
// shown button.
void URLButton1Init(ContainerWidget* container)
{
   if (!container)
   {
      return;
   }
   const bool shown = ConstStringGet("MainURLButton1URL") != nullptr;
   container->VisibleSet(shown);
   PressButtonWidget* button = LinkButtonGet(container);
   if (shown && button)
   {
      button->onClick = &OnURLButton1Click;
   }
}

// The second button is shown when either the update address or "MainURLButton2URL" exists. The
// update address takes precedence, and the "UpdateCheckIndicator" child shows only in that update
// mode.
void URLButton2Init(ContainerWidget* container)
{
   if (!container)
   {
      return;
   }
   const bool update = UpdateURLGet() != nullptr;
   const bool shown = update || ConstStringGet("MainURLButton2URL") != nullptr;
   container->VisibleSet(shown);
   if (!shown)
   {
      return;
   }
   if (PressButtonWidget* button = LinkButtonGet(container))
   {
      button->onClick = &OnURLButton2Click;
   }
   if (Widget* indicator = container->ChildGetByName("UpdateCheckIndicator"))
   {
      indicator->VisibleSet(update);
   }
}

// One source for both the second button's mode and the page opened after shutdown.
const char* UpdateURLGet()
{
   return ConstStringGet("UpdateURLWindows");
}

// The flag is cleared only when an address exists and the page is opened. Without an address,
// nothing is opened and the flag is left as it was.
void UpdatePageOpen()
{
   const char* address = UpdateURLGet();
   if (address)
   {
      updatePageOpenAtExit = false;
      URLOpen(address);
   }
}
} // namespace Corvale
