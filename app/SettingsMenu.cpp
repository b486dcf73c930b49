// The settings menu's pages: each control stores its value in the current profile and applies it
// at once; the files are written when the menu closes after a change.
#include "app/SettingsMenu.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/RootMenu.h"
#include "app/profile/ProfileStore.h"
#include "app/profile/SettingsApply.h"
#include "app/profile/Unlockables.h"
#include "cardgame/CardGame.h"
#include "cardgame/Minigame.h"
#include "core/Event.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/RadioButtonWidget.h"
#include "gui/widgets/SliderWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/TableWidget.h"
#include "platform/window/Screen.h"

namespace Corvale
{
// The single menu instance; OnCardsLayoutClick writes its changed flag through this object because
// that callback's user data carries the layout value instead of the menu.
SettingsMenu settingsMenu;
// WindowModeRefresh and OnWindowModeClick reach the screen only through this pointer and do
// nothing when it is null.
ScreenCommon* settingsMenuScreen = &screen;

namespace
{
// The trailing dot lets "%s%s" append a widget name, giving paths such as
// "Panel.Submenus.Environment.Play".
constexpr const char* ENVIRONMENT = "Panel.Submenus.Environment.";
constexpr const char* SONGS = "Panel.Submenus.Environment.Songs";
constexpr const char* BACKGROUNDS = "Panel.Submenus.Backgrounds.Backgrounds";
constexpr const char* THUMBNAIL = "Panel.Submenus.Backgrounds.Thumbnail";
constexpr const char* FRONT_STYLES = "Panel.Submenus.Cards.CardFrontStyles";
constexpr const char* BACK_STYLES = "Panel.Submenus.Cards.CardBackStyles";
constexpr const char* GAME_SETTINGS = "Panel.Submenus.Game.Settings";
// The name held by the random background row and stored in the profile when it is chosen;
// ThumbnailUpdate clears the thumbnail for it.
constexpr const char* BACKGROUND_RANDOM = "<Random>";
// A text key is the item type followed by the name; an entry whose key does not fit in this buffer
// is left out of the table.
constexpr u32 CHOICE_TEXT_KEY_SIZE = 256;
constexpr u32 CARD_SPRITES_PATH_SIZE = 260;

const JSONValue* ConstGet(const char* key)
{
   // With no constants loaded every lookup yields the null value, so callers always get a value to
   // query, never a null pointer.
   return consts ? consts->ItemGet(key) : &JSONValue::nullValue;
}

// A bool true or a number other than 0.
bool ConstFlagCheck(const char* key)
{
   const JSONValue* value = ConstGet(key);
   // A number counts as set when it is not 0, so 1 and 0.5 are true and 0 is false; any other type
   // is read through BoolValueGet.
   return value->TypeGet() == JSONValue::TYPE_NUMBER ? value->FloatValueGet() != 0.0f : value->BoolValueGet();
}

bool StringsEqualCheck(const char* a, const char* b)
{
   // A null on either side compares unequal, even when both are null.
   return a && b && std::strcmp(a, b) == 0;
}

bool ProfileObjectCheck()
{
   // Every profile write in this file is skipped when this fails, though most callers still flag a
   // change.
   return profileCurrent && profileCurrent->TypeGet() == JSONValue::TYPE_OBJECT;
}

Minigame* MinigameCurrentGet()
{
   // Null when the current state is not a Minigame; every game-dependent path checks for that.
   return dynamic_cast<Minigame*>(GameStateManager::current);
}

// A list the player chooses one entry of, and where the choice is kept.
struct ChoiceList
{
   // Constant key of the array holding every name.
   const char* list;
   // Constant key of the flag that makes names subject to unlocking.
   const char* unlockableFlag;
   // Constant key of the array of names unlocked from the start.
   const char* unlockedList;
   // Constant key of the name used when the profile holds none.
   const char* defaultKey;
   // Prefix of each row's text key, and the category passed to ItemUnlockedCheck.
   const char* itemType;
   // Profile key holding the current choice.
   const char* profileKey;
};

const ChoiceList SONG_CHOICES = {"Songs", "SongsUnlockable", "SongsUnlocked", "SongDefault", "Song", "Song"};
// The item type is "Background" but the choice is stored under "MinigameBackground", the key
// BackgroundsApply writes.
const ChoiceList BACKGROUND_CHOICES = {"MinigameBackgrounds",
                                       "MinigameBackgroundsUnlockable",
                                       "MinigameBackgroundsUnlocked",
                                       "MinigameBackgroundDefault",
                                       "Background",
                                       "MinigameBackground"};
const ChoiceList FRONT_STYLE_CHOICES = {"CardFrontStyles",         "CardFrontStylesUnlockable",
                                        "CardFrontStylesUnlocked", "CardFrontStyleDefault",
                                        "CardFrontStyle",          "CardFrontStyle"};
const ChoiceList BACK_STYLE_CHOICES = {"CardBackStyles",         "CardBackStylesUnlockable",
                                       "CardBackStylesUnlocked", "CardBackStyleDefault",
                                       "CardBackStyle",          "CardBackStyle"};

// Adds a row showing the text of the key and holding the name; false when the row is not to be had.
bool ChoiceRowAdd(TableWidget* table, const char* textKey, const char* name)
{
   if (!table->RowAdd())
   {
      return false;
   }
   // The new row is the last one; column 0 shows the localized text and column 1 holds the raw
   // name that SelectedNameGet reads back.
   const i32 row = table->RowCountGet() - 1;
   LabelWidget* shown = dynamic_cast<LabelWidget*>(table->CellGet(row, 0));
   LabelWidget* held = dynamic_cast<LabelWidget*>(table->CellGet(row, 1));
   if (shown)
   {
      shown->TextKeySet(textKey);
   }
   if (held)
   {
      held->TextSet(name);
   }
   return true;
}

// Lists the eligible choices (the "<Random>" row first when asked), selects the current one and
// sorts by the shown text.
void ChoiceTableFill(TableWidget* table, const ChoiceList& choices, bool randomRow)
{
   // The current choice comes from the profile, or from the constant default when the profile
   // lacks a string there.
   const char* current =
       ProfileObjectCheck() ? profileCurrent->ItemGet(choices.profileKey)->StringValueGet() : nullptr;
   if (!current)
   {
      current = ConstGet(choices.defaultKey)->StringValueGet();
   }
   const JSONValue* list = ConstGet(choices.list);
   const bool unlockable = ConstFlagCheck(choices.unlockableFlag);
   const JSONValue* unlocked = ConstGet(choices.unlockedList);
   // Nothing is changed when the table is missing or the lists are malformed; the rows already
   // shown stay.
   if (!table || list->TypeGet() != JSONValue::TYPE_ARRAY ||
       (unlockable && unlocked->TypeGet() != JSONValue::TYPE_ARRAY))
   {
      return;
   }
   // The selection is cleared first, then rows are removed from the end until none remain.
   table->SelectionClear();
   while (table->RowCountGet() > 0)
   {
      table->RowRemoveAt(table->RowCountGet() - 1);
   }
   // Index of the row matching the current choice; it stays -1, and nothing is selected, when no
   // row matches.
   i32 remembered = -1;
   if (randomRow && ChoiceRowAdd(table, "BackgroundRandom", BACKGROUND_RANDOM) &&
       StringsEqualCheck(current, BACKGROUND_RANDOM))
   {
      remembered = table->RowCountGet() - 1;
   }
   for (i32 i = 0; i < list->CountGet(); ++i)
   {
      const char* name = list->ElementGet(i)->StringValueGet();
      // Non-string entries are skipped; when unlocking applies, a name must be in the unlocked
      // list or pass ItemUnlockedCheck.
      if (!name ||
          (unlockable && unlocked->ElementStringFind(name) < 0 && !ItemUnlockedCheck(choices.itemType, name)))
      {
         continue;
      }
      char textKey[CHOICE_TEXT_KEY_SIZE];
      // For example item type "CardBackStyle" and name "Red" give the key "CardBackStyleRed".
      if (!NultSnprintf(textKey, sizeof(textKey), "%s%s", choices.itemType, name))
      {
         continue;
      }
      if (ChoiceRowAdd(table, textKey, name) && StringsEqualCheck(name, current))
      {
         remembered = table->RowCountGet() - 1;
      }
   }
   // The index is taken in insertion order and the selection is set before Sort runs.
   if (remembered >= 0)
   {
      table->SelectionSetByIndex(remembered, false);
   }
   table->Sort(0, true);
   // The random choice heads the list whatever its name sorts as.
   ContainerWidget* rows = randomRow ? table->RowsContainerGet() : nullptr;
   // Row 0 is skipped as already in place; the loop stops after one move, and if ChildDetach fails
   // the row stays where sorting put it.
   for (i32 i = 0; rows && i < table->RowCountGet(); ++i)
   {
      LabelWidget* held = dynamic_cast<LabelWidget*>(table->CellGet(i, 1));
      TableRowWidget* row = table->RowGet(i);
      if (i > 0 && held && StringsEqualCheck(held->TextGet(), BACKGROUND_RANDOM) && rows->ChildDetach(row))
      {
         rows->ChildAddFirst(row);
         table->RowsLayout();
         break;
      }
   }
}

// The options of a game that the page knows: objects with a string "Type" and "Name".
bool OptionReadCheck(const JSONValue* option, const char** type, const char** name)
{
   // A non-object is rejected before ItemGet reads its fields.
   if (option->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return false;
   }
   *type = option->ItemGet("Type")->StringValueGet();
   *name = option->ItemGet("Name")->StringValueGet();
   // An option lacking either string is skipped by all three passes over the Game page options.
   return *type && *name;
}

// The selected button of a radio group's "RadioButtons"; null for none.
RadioButtonWidget* RadioSelectedGet(ContainerWidget* option)
{
   ContainerWidget* buttons =
       option ? dynamic_cast<ContainerWidget*>(option->ChildGetByName("RadioButtons")) : nullptr;
   // A missing group or missing "RadioButtons" child gives null; the first button found on wins.
   for (i32 i = 0; buttons && i < buttons->ChildCountGet(); ++i)
   {
      RadioButtonWidget* button = dynamic_cast<RadioButtonWidget*>(buttons->ChildGetAt(i));
      if (button && button->OnGet())
      {
         return button;
      }
   }
   return nullptr;
}

template <class T>
T* WidgetFromTemplateCreate(const char* name, ContainerWidget* parent, const JSONValue* specification)
{
   // On allocation failure a warning is printed and null returned; the callers then skip that
   // option or its remaining parts.
   T* widget = MemoryNew<T>(HEAP_DEFAULT);
   if (!widget)
   {
      WarningPrintf("SettingsMenu::GamePageInit -- unable to allocate the widget of \"%s\"\n",
                    name ? name : "");
      return nullptr;
   }
   // Init runs before the widget is added to its parent; its result is not checked here.
   widget->Init(name, parent, specification);
   parent->ChildAddLast(widget);
   return widget;
}

// A checkbox option's control; null when its widget is missing.
ToggleButtonWidget* CheckboxGet(ContainerWidget* page, const char* name)
{
   return dynamic_cast<ToggleButtonWidget*>(page->ChildGetByName(name));
}

ContainerWidget* RadioGroupGet(ContainerWidget* page, const char* name)
{
   return dynamic_cast<ContainerWidget*>(page->ChildGetByName(name));
}

// The profile key of each slider.
const char* SliderKeyGet(const char* name)
{
   // Only "SoundVolume" maps to a different key, "SFXVolume"; an unknown name gives null and
   // OnSliderValueChange ignores that slider.
   static const char* const keys[][2] = {{"GameSpeed", "GameSpeed"},
                                         {"MusicVolume", "MusicVolume"},
                                         {"SoundVolume", "SFXVolume"},
                                         {"SpeechVolume", "SpeechVolume"}};
   for (const auto& key : keys)
   {
      if (StringsEqualCheck(name, key[0]))
      {
         return key[1];
      }
   }
   return nullptr;
}
} // namespace

template <class T> T* SettingsMenu::WidgetGet(const char* path)
{
   // Null before the layer exists, when the path names no widget, or when the widget is of another
   // type.
   return layer ? dynamic_cast<T*>(layer->DescendantGetByPath(path)) : nullptr;
}

const char* SettingsMenu::SelectedNameGet(const char* tablePath)
{
   TableWidget* table = WidgetGet<TableWidget>(tablePath);
   // The row is -1 when the table is missing or nothing is selected.
   const i32 row = table && table->SelectedRowGet() ? table->SelectionGet() : -1;
   LabelWidget* held = row >= 0 ? dynamic_cast<LabelWidget*>(table->CellGet(row, 1)) : nullptr;
   return held ? held->TextGet() : nullptr;
}

bool SettingsMenu::BackgroundUnlockedCheck(const char* name)
{
   return ItemUnlockedCheck("Background", name);
}

void SettingsMenu::Open()
{
   // The flags are reset on every open so nothing carries over from the previous one.
   changed = false;
   gameRestartConfirmed = false;
   closeAfterApply = false;
   // The layer name and flag are set ahead of Popup::Open so they are in place when it runs.
   NultSnprintf(layerName, sizeof(layerName), "%s", "SettingsMenu");
   hasLayer = 1;
   Popup::Open();
   // The test sound is loaded once per open and unloaded in Deinit; no sound target or no constant
   // means none.
   const char* testSoundName = ConstGet("SoundVolumeTestSound")->StringValueGet();
   if (testSoundName && settingsSoundTarget && !testSound)
   {
      testSound = settingsSoundTarget->EffectLoad(testSoundName);
   }
   // The menu opens on Game when the game has options, otherwise on Cards when styles can be
   // chosen, otherwise on the default page.
   if (SubmenuAvailableCheck("Game"))
   {
      SubmenuShow("Game");
   }
   else if (SubmenuAvailableCheck("Cards"))
   {
      SubmenuShow("Cards");
   }
   // Window changes, including those OnWindowModeClick triggers, re-check the mode buttons; Deinit
   // removes this registration.
   EventMethodRegister(this, "OnWindowChange", &SettingsMenu::WindowModeRefresh, 0);
}

void SettingsMenu::LayerInit(LayerWidget* pushedLayer)
{
   (void)pushedLayer;
   // Every step after SubmenusInit needs the layer it creates.
   SubmenusInit();
   if (!layer)
   {
      return;
   }
   EnvironmentPageInit();
   // The Play and Apply buttons of all three pages share one handler, which tells pages apart by
   // the button's parent name.
   for (const char* page : {"Backgrounds", "Cards", "Game"})
   {
      for (const char* name : {"Play", "Apply"})
      {
         char path[POPUP_NAME_SIZE];
         PressButtonWidget* button = NultSnprintf(path, sizeof(path), "Panel.Submenus.%s.%s", page, name)
                                         ? WidgetGet<PressButtonWidget>(path)
                                         : nullptr;
         if (button)
         {
            button->onClick = &SettingsMenu::OnPageApplyClick;
            button->onClickUserData = this;
         }
      }
   }
   // A selection change in any of these three tables refreshes both the thumbnail and the card
   // previews.
   for (const char* path : {BACKGROUNDS, FRONT_STYLES, BACK_STYLES})
   {
      if (TableWidget* table = WidgetGet<TableWidget>(path))
      {
         table->onSelectionChange = &SettingsMenu::OnPreviewedSelectionChange;
         table->onSelectionChangeUserData = this;
      }
   }
   BackgroundsFill();
   CardStylesFill();
   GamePageInit();
}

void SettingsMenu::Deinit()
{
   // The files are written only when some control changed a setting during this open.
   if (changed)
   {
      ProfileSave();
      SettingsSave();
   }
   Minigame* game = MinigameCurrentGet();
   if (game)
   {
      // The page opened on entry has closed: the game starts.
      game->gameStartPending = false;
   }
   // A confirmed restart deals a new game unless a state switch is already pending or no minigame
   // is current.
   if (gameRestartConfirmed && !GameStateManager::switchPending && game)
   {
      game->GameNew();
   }
   changed = false;
   gameRestartConfirmed = false;
   // The pointer is cleared so the next Open loads the test sound again.
   if (testSound && settingsSoundTarget)
   {
      settingsSoundTarget->EffectUnload(testSound);
   }
   testSound = nullptr;
   Event::OwnerEventUnregister("OnWindowChange", this);
   Popup::Deinit();
}

bool SettingsMenu::SubmenuAvailableCheck(const char* name)
{
   if (!name)
   {
      return false;
   }
   Minigame* game = MinigameCurrentGet();
   // Backgrounds needs a minigame that allows background choice, Cards a CardGame that allows
   // style choice, Game a non-empty options array; any other name is available.
   if (std::strcmp(name, "Backgrounds") == 0)
   {
      return game && game->BackgroundChoiceCheck();
   }
   if (std::strcmp(name, "Cards") == 0)
   {
      CardGame* cardGame = dynamic_cast<CardGame*>(game);
      return cardGame && cardGame->CardStyleChoiceCheck();
   }
   if (std::strcmp(name, "Game") == 0)
   {
      const JSONValue* options = game ? game->SettingsGet() : nullptr;
      return options && options->TypeGet() == JSONValue::TYPE_ARRAY && options->CountGet() > 0;
   }
   return true;
}

void SettingsMenu::EnvironmentPageInit()
{
   char path[POPUP_NAME_SIZE];
   // Builds each path in the shared buffer; a name whose path does not fit yields null and its
   // control is left unwired.
   auto widgetFind = [&](const char* name) -> Widget*
   {
      return NultSnprintf(path, sizeof(path), "%s%s", ENVIRONMENT, name) ? layer->DescendantGetByPath(path)
                                                                         : nullptr;
   };

   if (PressButtonWidget* play = dynamic_cast<PressButtonWidget*>(widgetFind("Play")))
   {
      play->onClick = &SettingsMenu::OnPlayClick;
      play->onClickUserData = this;
   }
   for (const char* name : {"Fullscreen", "WideWindow", "NarrowWindow"})
   {
      if (RadioButtonWidget* button = dynamic_cast<RadioButtonWidget*>(widgetFind(name)))
      {
         button->onClick = &SettingsMenu::OnWindowModeClick;
         button->onClickUserData = this;
      }
   }
   WindowModeRefresh();
   // Index 0 is the organized layout and 1 the natural one; the index is passed as user data, and
   // the button matching cardsMessy starts on.
   const char* const layouts[2] = {"CardsOrganized", "CardsNatural"};
   for (uintptr_t value = 0; value < 2; ++value)
   {
      if (RadioButtonWidget* button = dynamic_cast<RadioButtonWidget*>(widgetFind(layouts[value])))
      {
         button->onClick = &SettingsMenu::OnCardsLayoutClick;
         button->onClickUserData = reinterpret_cast<void*>(value);
         if ((value == 1) == cardsMessy)
         {
            button->OnSet(true);
         }
      }
   }
   // Slider i from 1 reads volume usage volumeUsages[i-1]: MusicVolume reads usage 1, SoundVolume
   // 0, SpeechVolume 2.
   const i32 volumeUsages[3] = {1, 0, 2};
   const char* const sliders[4] = {"GameSpeed", "MusicVolume", "SoundVolume", "SpeechVolume"};
   for (i32 i = 0; i < 4; ++i)
   {
      SliderWidget* slider = dynamic_cast<SliderWidget*>(widgetFind(sliders[i]));
      if (!slider)
      {
         continue;
      }
      // GameSpeed shows gameSpeed; each volume comes from the sound target, or 100 when there is
      // none.
      const i32 value = i == 0                ? gameSpeed
                        : settingsSoundTarget ? settingsSoundTarget->VolumeGet(volumeUsages[i - 1])
                                              : 100;
      // The value is set before the callback is attached, and the callback ignores changes not
      // made by the user.
      slider->ValueSet(static_cast<float>(value), false);
      slider->valueChangeCallback = &SettingsMenu::OnSliderValueChange;
      slider->valueChangeCallbackData = this;
   }
   SongsFill();
   // The song callback is attached after SongsFill has made its selection, and it also ignores
   // selections the user did not make.
   if (TableWidget* songs = WidgetGet<TableWidget>(SONGS))
   {
      songs->onSelectionChange = &SettingsMenu::OnSongSelectionChange;
      songs->onSelectionChangeUserData = this;
   }
}

void SettingsMenu::WindowModeRefresh()
{
   ScreenCommon* target = settingsMenuScreen;
   if (!layer || !target)
   {
      return;
   }
   // Full screen takes precedence over the wide flag when choosing which button to turn on.
   const char* mode = target->fullscreen                    ? "Fullscreen"
                      : target->preparedAreaWindowedEnabled ? "WideWindow"
                                                            : "NarrowWindow";
   char path[POPUP_NAME_SIZE];
   if (!NultSnprintf(path, sizeof(path), "%s%s", ENVIRONMENT, mode))
   {
      return;
   }
   if (RadioButtonWidget* button = WidgetGet<RadioButtonWidget>(path))
   {
      button->OnSet(true);
   }
}

void SettingsMenu::SongsFill()
{
   ChoiceTableFill(WidgetGet<TableWidget>(SONGS), SONG_CHOICES, false);
}

void SettingsMenu::BackgroundsFill()
{
   ChoiceTableFill(WidgetGet<TableWidget>(BACKGROUNDS), BACKGROUND_CHOICES, true);
   ThumbnailUpdate();
}

void SettingsMenu::CardStylesFill()
{
   ChoiceTableFill(WidgetGet<TableWidget>(FRONT_STYLES), FRONT_STYLE_CHOICES, false);
   ChoiceTableFill(WidgetGet<TableWidget>(BACK_STYLES), BACK_STYLE_CHOICES, false);
   CardPreviewsUpdate();
}

void SettingsMenu::ThumbnailUpdate()
{
   SpriteWidget* thumbnail = WidgetGet<SpriteWidget>(THUMBNAIL);
   if (!thumbnail)
   {
      return;
   }
   const char* name = SelectedNameGet(BACKGROUNDS);
   // The random row and an empty selection both clear the thumbnail; otherwise the animation named
   // after the background is shown.
   if (name && !StringsEqualCheck(name, BACKGROUND_RANDOM))
   {
      thumbnail->AnimationSet(nullptr, name);
   }
   else
   {
      thumbnail->AnimationClear();
   }
}

void SettingsMenu::CardPreviewsUpdate()
{
   // With no default card size the previews are left unchanged.
   const char* size = ConstGet("CardSizeDefault")->StringValueGet();
   if (!size)
   {
      return;
   }
   struct Preview
   {
      const char* path;
      const char* table;
      const char* format;
      const char* animation;
   };
   // For example style "Red" and size "Small" give "Sprites/Cards/Fronts/Red/Small", shown with
   // the "S_1" animation.
   const Preview previews[2] = {
       {"Panel.Submenus.Cards.CardFrontPreview", FRONT_STYLES, "Sprites/Cards/Fronts/%s/%s", "S_1"},
       {"Panel.Submenus.Cards.CardBackPreview", BACK_STYLES, "Sprites/Cards/Backs/%s/%s", "Back"}};
   for (const Preview& preview : previews)
   {
      SpriteWidget* sprite = WidgetGet<SpriteWidget>(preview.path);
      if (!sprite)
      {
         continue;
      }
      const char* style = SelectedNameGet(preview.table);
      char resource[CARD_SPRITES_PATH_SIZE];
      if (style && NultSnprintf(resource, sizeof(resource), preview.format, style, size))
      {
         sprite->AnimationSet(resource, preview.animation);
      }
      else
      {
         sprite->AnimationClear();
      }
   }
}

void SettingsMenu::BackgroundsApply()
{
   // With nothing selected nothing is stored and no change is flagged.
   const char* name = SelectedNameGet(BACKGROUNDS);
   if (!name)
   {
      return;
   }
   if (ProfileObjectCheck())
   {
      profileCurrent->ItemStringSet("MinigameBackground", name);
   }
   changed = true;
   // The game reapplies its background at once, so the choice shows before the menu closes.
   if (Minigame* game = MinigameCurrentGet())
   {
      game->BackgroundApply();
   }
}

void SettingsMenu::CardsApply()
{
   // Unlike BackgroundsApply, nothing is flagged when the profile is not an object.
   if (!ProfileObjectCheck())
   {
      return;
   }
   if (const char* front = SelectedNameGet(FRONT_STYLES))
   {
      profileCurrent->ItemStringSet("CardFrontStyle", front);
   }
   if (const char* back = SelectedNameGet(BACK_STYLES))
   {
      profileCurrent->ItemStringSet("CardBackStyle", back);
   }
   changed = true;
   // The sprites are reloaded for any current CardGame, whether or not it is a Minigame.
   if (CardGame* game = dynamic_cast<CardGame*>(GameStateManager::current))
   {
      game->CardSpritesReload();
   }
}

void SettingsMenu::GamePageInit()
{
   Minigame* game = MinigameCurrentGet();
   const JSONValue* options = game ? game->SettingsGet() : nullptr;
   ContainerWidget* page = WidgetGet<ContainerWidget>(GAME_SETTINGS);
   if (!options || options->TypeGet() != JSONValue::TYPE_ARRAY || !page)
   {
      return;
   }
   // The templates come from the constants; an option whose template is missing or not an object
   // is skipped.
   const JSONValue* templates = ConstGet("MinigameSettingsWidgets");
   const JSONValue* checkbox = templates->ItemGet("Checkbox");
   const JSONValue* heading = templates->ItemGet("Heading");
   const JSONValue* radioButton = templates->ItemGet("RadioButton");
   const float radioSpacing = ConstGet("MinigameSettingsRadioButtonSpacingY")->FloatValueGet();
   for (i32 i = 0; i < options->CountGet(); ++i)
   {
      const JSONValue* option = options->ElementGet(i);
      const char* type = nullptr;
      const char* name = nullptr;
      if (!OptionReadCheck(option, &type, &name))
      {
         continue;
      }
      const char* textKey = option->ItemGet("TextKey")->StringValueGet();
      if (std::strcmp(type, "Checkbox") == 0)
      {
         if (checkbox->TypeGet() != JSONValue::TYPE_OBJECT)
         {
            continue;
         }
         ToggleButtonWidget* toggle = WidgetFromTemplateCreate<ToggleButtonWidget>(name, page, checkbox);
         if (toggle)
         {
            // The checkbox starts with the game's current value of the setting.
            toggle->OnSet(game->SettingBoolGet(name));
            if (textKey)
            {
               toggle->TextKeySet(textKey);
            }
         }
         continue;
      }
      const JSONValue* values = option->ItemGet("Values");
      // A radio group needs the setting's current string value; without it the whole option is
      // skipped.
      const char* current = game->SettingStringGet(name);
      if (std::strcmp(type, "StringRadioButtons") != 0 || radioButton->TypeGet() != JSONValue::TYPE_OBJECT ||
          heading->TypeGet() != JSONValue::TYPE_OBJECT || values->TypeGet() != JSONValue::TYPE_ARRAY ||
          values->CountGet() == 0 || !current)
      {
         continue;
      }
      // The group is named after the option, so RadioGroupGet finds it; its buttons container is
      // named "RadioButtons", which RadioSelectedGet looks for.
      ContainerWidget* group = WidgetFromTemplateCreate<ContainerWidget>(name, page, &JSONValue::nullValue);
      LabelWidget* title = group ? WidgetFromTemplateCreate<LabelWidget>(nullptr, group, heading) : nullptr;
      ContainerWidget* buttons = title ? WidgetFromTemplateCreate<RadioButtonContainerWidget>(
                                             "RadioButtons", group, &JSONValue::nullValue)
                                       : nullptr;
      if (!buttons)
      {
         continue;
      }
      if (textKey)
      {
         title->TextKeySet(textKey);
      }
      // For example a title 20 high with spacing 4 puts the first button at y 24; a button 16 high
      // puts the next at 44.
      Box2F covered = title->BoundsGet();
      float y = covered.height + radioSpacing;
      for (i32 j = 0; j < values->CountGet(); ++j)
      {
         const JSONValue* choice = values->ElementGet(j);
         const char* value = choice->ItemGet("Value")->StringValueGet();
         const char* choiceKey = choice->ItemGet("TextKey")->StringValueGet();
         if (choice->TypeGet() != JSONValue::TYPE_OBJECT || !value || !choiceKey)
         {
            continue;
         }
         // Each button is named by its value, so the selected button's name is the string that
         // gets stored.
         RadioButtonWidget* button = WidgetFromTemplateCreate<RadioButtonWidget>(value, buttons, radioButton);
         if (!button)
         {
            continue;
         }
         button->TextKeySet(choiceKey);
         button->PositionSet(Point2F{0.0f, y});
         Box2F bounds = button->BoundsGet();
         bounds.y += y;
         covered.Include(bounds);
         y += bounds.height + radioSpacing;
         if (std::strcmp(value, current) == 0)
         {
            button->OnSet(true);
         }
      }
      // The group's bounds become the union of its title and buttons, for ColumnsLayOut to
      // arrange.
      group->BoundsSet(covered);
   }
   ColumnsLayOut(page, ConstGet("MinigameSettingsWidgetSpacingY")->FloatValueGet());
}

void SettingsMenu::GameSettingsApply(bool close)
{
   // GameSettingsSave reads this flag, whether it runs now or later from the Yes answer.
   closeAfterApply = close;
   Minigame* game = MinigameCurrentGet();
   const JSONValue* options = game ? game->SettingsGet() : nullptr;
   ContainerWidget* page = WidgetGet<ContainerWidget>(GAME_SETTINGS);
   if (!options || options->TypeGet() != JSONValue::TYPE_ARRAY || !page)
   {
      return;
   }
   bool restartChange = false;
   // The scan stops at the first option that needs a restart and whose widget differs from the
   // game's current value; options without RequiresMinigameRestart never stop it.
   for (i32 i = 0; i < options->CountGet() && !restartChange; ++i)
   {
      const JSONValue* option = options->ElementGet(i);
      const char* type = nullptr;
      const char* name = nullptr;
      if (!OptionReadCheck(option, &type, &name) ||
          !option->ItemGet("RequiresMinigameRestart")->BoolValueGet())
      {
         continue;
      }
      if (std::strcmp(type, "Checkbox") == 0)
      {
         ToggleButtonWidget* toggle = CheckboxGet(page, name);
         restartChange = toggle && toggle->OnGet() != game->SettingBoolGet(name);
      }
      else if (std::strcmp(type, "StringRadioButtons") == 0)
      {
         RadioButtonWidget* selected = RadioSelectedGet(RadioGroupGet(page, name));
         restartChange = selected && !StringsEqualCheck(selected->NameGet(), game->SettingStringGet(name));
      }
   }
   if (!restartChange || gameRestartConfirmed || !game->GameInProgressCheck())
   {
      // Before the game starts or once it has ended no game is lost: the change needs no
      // question, and the close deals a new game with it.
      gameRestartConfirmed = gameRestartConfirmed || restartChange;
      GameSettingsSave();
      return;
   }
   // Otherwise nothing is saved yet: only a Yes answer saves, through OnGameRestartYes; if no box
   // appears, nothing happens.
   if (MessageBoxPopup* box = MessageBoxPopup::Show("SettingsConfirmGameRestart", "MessageBoxYesNo"))
   {
      box->onYes = &SettingsMenu::OnGameRestartYes;
      box->onYesUserData = this;
   }
}

void SettingsMenu::GameSettingsSave()
{
   Minigame* game = MinigameCurrentGet();
   // The game's own settings object in the profile; nothing is saved when it is missing or not an
   // object.
   JSONValue* stored = game ? ProfileMinigameSettingsGet(game->GameNameGet()) : nullptr;
   const JSONValue* options = game ? game->SettingsGet() : nullptr;
   ContainerWidget* page = WidgetGet<ContainerWidget>(GAME_SETTINGS);
   if (!stored || stored->TypeGet() != JSONValue::TYPE_OBJECT || !options ||
       options->TypeGet() != JSONValue::TYPE_ARRAY || !page)
   {
      return;
   }
   bool optionChanged = false;
   for (i32 i = 0; i < options->CountGet(); ++i)
   {
      const char* type = nullptr;
      const char* name = nullptr;
      if (!OptionReadCheck(options->ElementGet(i), &type, &name))
      {
         continue;
      }
      if (std::strcmp(type, "Checkbox") == 0)
      {
         if (ToggleButtonWidget* toggle = CheckboxGet(page, name))
         {
            // The comparison comes before the write, so it sees the value in effect before this
            // save.
            optionChanged = optionChanged || toggle->OnGet() != game->SettingBoolGet(name);
            stored->ItemBoolSet(name, toggle->OnGet());
         }
      }
      else if (std::strcmp(type, "StringRadioButtons") == 0)
      {
         if (RadioButtonWidget* selected = RadioSelectedGet(RadioGroupGet(page, name)))
         {
            optionChanged =
                optionChanged || !StringsEqualCheck(selected->NameGet(), game->SettingStringGet(name));
            stored->ItemStringSet(name, selected->NameGet());
         }
      }
   }
   // The game is marked for refresh once, after all options are written.
   game->RefreshMark();
   // Changed options give the hands their order at once: a hand kept in the old order until the
   // next deal is one that a save cannot describe, and the same game loaded would sort it anew.
   CardGame* cardGame = dynamic_cast<CardGame*>(game);
   if (cardGame && optionChanged)
   {
      cardGame->HandsSort();
   }
   // Deinit writes the files because of this flag.
   changed = true;
   if (closeAfterApply)
   {
      // The flag is cleared before Close, so it does not carry over.
      closeAfterApply = false;
      Close(true);
   }
}

void SettingsMenu::OnPlayClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   if (SettingsMenu* self = static_cast<SettingsMenu*>(menu))
   {
      self->Close(true);
   }
}

void SettingsMenu::OnWindowModeClick(u8 on, ToggleButtonWidget* button, void* menu)
{
   ScreenCommon* target = settingsMenuScreen;
   // A button switching off is ignored, as is any click while a state switch is pending.
   if (!on || !button || !menu || !target || GameStateManager::switchPending)
   {
      return;
   }
   if (std::strcmp(button->NameGet(), "Fullscreen") == 0)
   {
      target->FullscreenSet(true);
      return;
   }
   const bool wide = std::strcmp(button->NameGet(), "WideWindow") == 0;
   target->FullscreenSet(false);
   // When the requested windowed mode is already set, leaving full screen is the only change.
   if ((target->preparedAreaWindowedEnabled != 0) == wide)
   {
      return;
   }
   target->preparedAreaWindowedEnabled = wide ? 1 : 0;
   // Outside a window only the flag is recorded and the size is left alone.
   if (!target->WindowedCheck())
   {
      return;
   }
   // Wide uses the prepared area's size, narrow the virtual size.
   const i32 width = wide ? target->preparedArea.width : target->virtualWidth;
   const i32 height = wide ? target->preparedArea.height : target->virtualHeight;
   // Leaving full screen later restores this size, not the one the window had at start-up.
   target->windowedWidth = width;
   target->windowedHeight = height;
   target->WindowSizeSet(width, height);
   target->ViewportUpdate();
   // This refreshes the mode buttons through WindowModeRefresh, along with any other listener.
   Event::Trigger("OnWindowChange", 0);
}

void SettingsMenu::OnCardsLayoutClick(u8 on, ToggleButtonWidget* button, void* value)
{
   (void)button;
   if (!on)
   {
      return;
   }
   if (ProfileObjectCheck())
   {
      // Value 1 is the natural layout, stored as CardsMessy true.
      profileCurrent->ItemBoolSet("CardsMessy", reinterpret_cast<uintptr_t>(value) == 1);
   }
   settingsMenu.changed = true;
   SettingsApply();
}

void SettingsMenu::OnSliderValueChange(float newValue, float oldValue, bool byUser, SliderWidget* slider,
                                       void* menu)
{
   (void)oldValue;
   SettingsMenu* self = static_cast<SettingsMenu*>(menu);
   const char* key = slider ? SliderKeyGet(slider->NameGet()) : nullptr;
   // Changes made by code, and sliders with no profile key, are ignored.
   if (!byUser || !self || !key)
   {
      return;
   }
   if (ProfileObjectCheck())
   {
      // The value is truncated to an integer: 57.8 is stored as 57.
      profileCurrent->ItemNumberSet(key, static_cast<i32>(newValue));
   }
   self->changed = true;
   SettingsApply();
   const bool testSoundWanted = std::strcmp(key, "SFXVolume") == 0 || std::strcmp(key, "SpeechVolume") == 0;
   SettingsSoundTarget* sound = settingsSoundTarget;
   // The test sound plays only for effect and speech volumes, and only when it is not already
   // playing, so dragging a slider does not stack plays.
   if (testSoundWanted && sound && self->testSound && !sound->EffectPlayingCheck(self->testSound))
   {
      sound->EffectPlay(self->testSound);
   }
}

void SettingsMenu::OnSongSelectionChange(TableRowWidget* newRow, TableRowWidget* oldRow, bool byUser,
                                         TableWidget* table, void* menu)
{
   (void)newRow;
   (void)oldRow;
   (void)table;
   SettingsMenu* self = static_cast<SettingsMenu*>(menu);
   // Only selections the user makes are stored.
   const char* name = self && byUser ? self->SelectedNameGet(SONGS) : nullptr;
   if (!name)
   {
      return;
   }
   if (ProfileObjectCheck())
   {
      profileCurrent->ItemStringSet("Song", name);
   }
   self->changed = true;
   SettingsApply();
}

void SettingsMenu::OnPreviewedSelectionChange(TableRowWidget* newRow, TableRowWidget* oldRow, bool byUser,
                                              TableWidget* table, void* menu)
{
   (void)newRow;
   (void)oldRow;
   (void)byUser;
   (void)table;
   // Both previews refresh for any change in the three tables, whether or not the user made it.
   if (SettingsMenu* self = static_cast<SettingsMenu*>(menu))
   {
      self->ThumbnailUpdate();
      self->CardPreviewsUpdate();
   }
}

void SettingsMenu::OnPageApplyClick(PressButtonWidget* button, void* menu)
{
   SettingsMenu* self = static_cast<SettingsMenu*>(menu);
   // The page is the button's parent, so "Panel.Submenus.Backgrounds.Play" yields the page name
   // "Backgrounds".
   Widget* page = button ? button->ParentGet() : nullptr;
   const char* pageName = page ? page->NameGet() : nullptr;
   if (!self || !pageName)
   {
      return;
   }
   // Play is Apply, then the close.
   const bool close = StringsEqualCheck(button->NameGet(), "Play");
   if (std::strcmp(pageName, "Game") == 0)
   {
      // Its close waits for the restart question.
      self->GameSettingsApply(close);
      return;
   }
   if (std::strcmp(pageName, "Backgrounds") == 0)
   {
      self->BackgroundsApply();
   }
   else if (std::strcmp(pageName, "Cards") == 0)
   {
      self->CardsApply();
   }
   if (close)
   {
      self->Close(true);
   }
}

void SettingsMenu::OnGameRestartYes(MessageBoxPopup* box, PressButtonWidget* button, void* menu)
{
   (void)box;
   (void)button;
   if (SettingsMenu* self = static_cast<SettingsMenu*>(menu))
   {
      // Confirming lets Deinit deal a new game, then saves, closing now if Play was pressed.
      self->gameRestartConfirmed = true;
      self->GameSettingsSave();
   }
}
} // namespace Corvale
