// The profile menu's two pages: signing in, adding and removing profiles, and the statistics of a
// profile laid out in columns from the lines the constants give per game.
#include "app/ProfileMenu.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/FaceCreator.h"
#include "app/MainMenu.h"
#include "app/ProfileAddPopup.h"
#include "app/RootMenu.h"
#include "app/profile/Achievements.h"
#include "app/profile/ProfileStore.h"
#include "app/profile/SettingsApply.h"
#include "app/profile/StatisticsStore.h"
#include "cardgame/Minigame.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/DropDownListWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/TableWidget.h"

namespace Corvale
{
// The one instance of the menu; the handlers below reach it only through the user-data pointer
// they were wired with, and other code reaches it through the extern in the header.
ProfileMenu profileMenu;

namespace
{
// Path of the sign-in page's main panel; each button's path is this prefix, a dot and the button's
// name, as the loops in SignInButtonsRefresh and SignInPageInit build it.
constexpr const char* SIGN_IN_MAIN = "Panel.Submenus.SignIn.Main";

// Without loaded constants every lookup gives JSONValue::nullValue instead of null, so the callers
// below chain value reads on the result without checking it.
const JSONValue* ConstGet(const char* key)
{
   return consts ? consts->ItemGet(key) : &JSONValue::nullValue;
}

bool ConstFlagCheck(const char* key)
{
   return ConstGet(key)->BoolValueGet();
}

// A null on either side counts as unequal, so a null current profile name never matches a listed
// row.
bool StringsEqualCheck(const char* a, const char* b)
{
   return a && b && std::strcmp(a, b) == 0;
}

// A profile entry that the menu lists: an object with a string "Name" other than the guest's.
const char* ListedNameGet(const JSONValue* entry)
{
   // Entries that are not objects, or whose "Name" is not a string, give null and are skipped by
   // both profile lists.
   const char* name = entry && entry->TypeGet() == JSONValue::TYPE_OBJECT
                          ? entry->ItemGet("Name")->StringValueGet()
                          : nullptr;
   // The guest is filtered out here, which is why it never appears in the sign-in table or the
   // statistics profile list.
   return name && std::strcmp(name, PROFILE_GUEST_NAME) != 0 ? name : nullptr;
}

// A statistic of a line: the per-game key wins over the general one; neither reads 0.
i32 StatisticRead(const JSONValue* line, const char* gameKey, const char* generalKey, const char* game,
                  const char* profile)
{
   // Example: a line with "GameStatistic": "Wins" and "GeneralStatistic": "Played" reads the
   // game's Wins; the general key is only consulted when the per-game key is absent or not a
   // string.
   if (const char* key = line->ItemGet(gameKey)->StringValueGet())
   {
      return StatisticGameGet(key, game, profile);
   }
   if (const char* key = line->ItemGet(generalKey)->StringValueGet())
   {
      return StatisticGeneralGet(key, profile);
   }
   return 0;
}
} // namespace

const JSONValue* StatisticsLinesGet(const JSONValue* statistics, const char* name)
{
   // A null table, a table that is not an object, or a null name gives null before any lookup.
   if (!statistics || statistics->TypeGet() != JSONValue::TYPE_OBJECT || !name)
   {
      return nullptr;
   }
   // Every name visited so far, starting with the requested one, so a loop of any length is
   // caught. With {"A": "B", "B": "A"}, asking for A follows to B, then finds A already seen and
   // returns null.
   std::vector<std::string> followed;
   const JSONValue* value = statistics->ItemFind(name);
   followed.push_back(name);
   // A string value is an alias naming another entry; the walk continues until it reaches
   // something that is not a string.
   while (value && value->TypeGet() == JSONValue::TYPE_STRING)
   {
      const char* next = value->StringValueGet();
      for (const std::string& seen : followed)
      {
         if (seen == next)
         {
            return nullptr;
         }
      }
      followed.push_back(next);
      value = statistics->ItemFind(next);
   }
   // The walk ends on a missing name, a number or an object, and all of these give null just like
   // a loop. Only an array counts as the lines.
   return value && value->TypeGet() == JSONValue::TYPE_ARRAY ? value : nullptr;
}

bool StatisticsValueFormat(char* buffer, u32 size, const char* type, i32 value, bool denominatorGiven,
                           i32 denominator)
{
   if (!buffer || !type)
   {
      return false;
   }
   // "IntWithPercentage" falls back to the plain integer when no denominator key was given or the
   // denominator read 0. This keeps the division below from dividing by zero.
   if (std::strcmp(type, "Int") == 0 ||
       (std::strcmp(type, "IntWithPercentage") == 0 && (!denominatorGiven || denominator == 0)))
   {
      return NultSnprintf(buffer, size, "%d", value);
   }
   if (std::strcmp(type, "IntWithPercentage") == 0)
   {
      // Example: value 3 with denominator 8 gives 37.5, printed as "3 (37.50%)".
      const float percentage = static_cast<float>(value) * 100.0f / static_cast<float>(denominator);
      return NultSnprintf(buffer, size, "%d (%.02f%%)", value, static_cast<double>(percentage));
   }
   if (std::strcmp(type, "IntMoney") == 0)
   {
      // In 64 bits: the smallest int has no 32-bit absolute value.
      const i64 amount = value;
      // Example: -1500 prints as "-$1500" and 1500 as "$1500". Negating in 64 bits keeps the
      // smallest i32 representable.
      return value >= 0 ? NultSnprintf(buffer, size, "$%" PRId64, amount)
                        : NultSnprintf(buffer, size, "-$%" PRId64, -amount);
   }
   if (std::strcmp(type, "TimeFromSeconds") == 0)
   {
      // Example: 3725 seconds gives "1:02:05". The hours are not wrapped, and a negative value
      // yields negative parts, since C++ division truncates toward zero.
      return NultSnprintf(buffer, size, "%d:%02d:%02d", value / 3600, (value % 3600) / 60, value % 60);
   }
   // For an unknown type the caller leaves the Value label's text as the widget specification made
   // it.
   return false;
}

void ProfileMenu::Open()
{
   // Reset on every opening, so only a sign-in made during this opening can make the close open
   // the face creator.
   faceCreatorOnClose = false;
   NultSnprintf(layerName, sizeof(layerName), "%s", "ProfileMenu");
   hasLayer = 1;
   Popup::Open();
   // When a card game is the current state, the statistics page starts on that game's statistics.
   // This runs after Popup::Open, with whatever layer the menu has at that point.
   if (Minigame* game = dynamic_cast<Minigame*>(GameStateManager::current))
   {
      StatisticsGamePreselect(game->StatisticsNameGet());
   }
   const JSONValue* profiles = ProfilesGet();
   // With no profiles at all, the add-profile popup opens on top of the menu. A negative index
   // means it is not already in the popup manager.
   if ((!profiles || profiles->CountGet() == 0) && PopupManager::IndexGet(&profileAddPopup) < 0)
   {
      PopupManager::Open(&profileAddPopup);
   }
}

// The order matters. SubmenusInit comes first because the pages need the layer, and the button
// states come last because they read the table selection that ProfileListFill sets.
void ProfileMenu::LayerInit(LayerWidget* pushedLayer)
{
   (void)pushedLayer;
   SubmenusInit();
   if (!layer)
   {
      return;
   }
   SignInPageInit();
   StatisticsPageInit();
   Refresh();
   SignInButtonsRefresh();
}

void ProfileMenu::Deinit()
{
   Popup::Deinit();
   // The face creator is opened only after the base teardown, and only if a sign-in armed it and
   // input is not being ignored.
   if (faceCreatorOnClose && !MenuInputIgnoredCheck())
   {
      PopupManager::OpenUnlessOpen(faceCreatorPopup ? faceCreatorPopup : &faceCreator);
   }
}

void ProfileMenu::Close(bool withTransition)
{
   // However the menu is left, someone is signed in: the guest stands in when no profile is
   // current.
   if (!profileCurrent)
   {
      SignIn(PROFILE_GUEST_NAME);
   }
   Popup::Close(withTransition);
}

bool ProfileMenu::SubmenuAvailableCheck(const char* name)
{
   if (!name)
   {
      return false;
   }
   // With two or more game states stacked, a game runs behind the menu, so the sign-in page is
   // refused.
   return !(std::strcmp(name, "SignIn") == 0 && GameStateManager::states.count >= 2);
}

void ProfileMenu::Refresh()
{
   StatisticsRefresh();
   VersionLabelUpdate(
       layer ? dynamic_cast<LabelWidget*>(layer->DescendantGetByPath("Panel.Submenus.SignIn.Version"))
             : nullptr);
}

void ProfileMenu::TextsRefresh()
{
   ProfileListFill();
   Refresh();
}

void ProfileMenu::SignInButtonsRefresh()
{
   if (!layer)
   {
      return;
   }
   TableWidget* table =
       dynamic_cast<TableWidget*>(layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.Profiles"));
   // A missing table counts as no selection, which leaves all three row buttons disabled.
   const bool selected = table && table->SelectedRowGet();
   for (const char* name : {"SignIn", "ProfileRemove", "FaceCreator"})
   {
      const std::string path = std::string(SIGN_IN_MAIN) + "." + name;
      if (Widget* button = layer->DescendantGetByPath(path.c_str()))
      {
         button->EnabledSet(selected);
      }
   }
}

void ProfileMenu::SignInPageInit()
{
   Widget* main = layer ? layer->DescendantGetByPath(SIGN_IN_MAIN) : nullptr;
   if (!main)
   {
      return;
   }
   main->PositionSet(ConstGet("SignInMainPositionOffset")->Point2FValueGet());
   struct Wiring
   {
      const char* name;
      PressButtonCallback callback;
   };
   // Each button found gets its static handler with this menu as user data. Widgets that are
   // missing or not press buttons are skipped silently.
   const Wiring wirings[] = {{"SignIn", &ProfileMenu::OnSignInClick},
                             {"ProfileAdd", &ProfileMenu::OnProfileAddClick},
                             {"ProfileRemove", &ProfileMenu::OnProfileRemoveClick},
                             {"PlayAsGuest", &ProfileMenu::OnPlayAsGuestClick},
                             {"Language", &ProfileMenu::OnLanguageClick},
                             {"FaceCreator", &ProfileMenu::OnFaceCreatorClick}};
   for (const Wiring& wiring : wirings)
   {
      const std::string path = std::string(SIGN_IN_MAIN) + "." + wiring.name;
      if (PressButtonWidget* button =
              dynamic_cast<PressButtonWidget*>(layer->DescendantGetByPath(path.c_str())))
      {
         button->onClick = wiring.callback;
         button->onClickUserData = this;
      }
   }
   const JSONValue* languages = ConstGet("Languages");
   if (Widget* language = layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.Language"))
   {
      // The language button shows only when "Languages" is an array of more than one entry.
      language->VisibleSet(languages->TypeGet() == JSONValue::TYPE_ARRAY && languages->CountGet() > 1);
   }
   if (Widget* faces = layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.FaceCreator"))
   {
      faces->VisibleSet(FaceCreatorIncludedCheck());
   }
   // Both link containers share one visibility flag. They are initialised only when included, and
   // a missing container is passed on as null.
   const bool links = ConstFlagCheck("SignInURLButtonsIncluded");
   ContainerWidget* link1 = dynamic_cast<ContainerWidget*>(
       layer->DescendantGetByPath("Panel.Submenus.SignIn.URLButton1Container"));
   ContainerWidget* link2 = dynamic_cast<ContainerWidget*>(
       layer->DescendantGetByPath("Panel.Submenus.SignIn.URLButton2Container"));
   for (ContainerWidget* link : {link1, link2})
   {
      if (link)
      {
         link->VisibleSet(links);
      }
   }
   if (links)
   {
      URLButton1Init(link1);
      URLButton2Init(link2);
   }
   if (TableWidget* table =
           dynamic_cast<TableWidget*>(layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.Profiles")))
   {
      // Double-clicking a row signs in exactly like the button. A selection change re-enables or
      // disables the row buttons.
      table->onRowDoubleClick = &ProfileMenu::OnRowDoubleClick;
      table->onRowDoubleClickUserData = this;
      table->onSelectionChange = &ProfileMenu::OnTableSelectionChange;
      table->onSelectionChangeUserData = this;
   }
   ProfileListFill();
}

void ProfileMenu::ProfileListFill()
{
   TableWidget* table =
       layer ? dynamic_cast<TableWidget*>(layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.Profiles"))
             : nullptr;
   if (!table)
   {
      return;
   }
   // The selection is cleared before the rows go, and rows are removed from the end until none
   // remain.
   table->SelectionClear();
   while (table->RowCountGet() > 0)
   {
      table->RowRemoveAt(table->RowCountGet() - 1);
   }
   const JSONValue* profiles = ProfilesGet();
   TableRowWidget* current = nullptr;
   for (i32 i = 0; profiles && i < profiles->CountGet(); ++i)
   {
      const char* name = ListedNameGet(profiles->ElementGet(i));
      // An unlisted entry or a failed RowAdd skips the entry. The new row is therefore always the
      // last one.
      if (!name || !table->RowAdd())
      {
         continue;
      }
      const i32 row = table->RowCountGet() - 1;
      if (LabelWidget* cell = dynamic_cast<LabelWidget*>(table->CellGet(row, 0)))
      {
         cell->TextSet(name);
      }
      // The current profile's row is kept as a row pointer rather than an index, so the selection
      // made before sorting still marks the right row after it.
      if (StringsEqualCheck(name, profileCurrentName))
      {
         current = table->RowGet(row);
      }
   }
   if (current)
   {
      table->RowSelect(current, false);
   }
   table->Sort(0, true);
}

const char* ProfileMenu::SelectedProfileNameGet()
{
   TableWidget* table =
       layer ? dynamic_cast<TableWidget*>(layer->DescendantGetByPath("Panel.Submenus.SignIn.Main.Profiles"))
             : nullptr;
   const i32 selected = table ? table->SelectionGet() : -1;
   // The returned text belongs to the cell label. The handlers copy it into a std::string before
   // acting, since removing or refilling the rows replaces those labels.
   LabelWidget* cell = selected >= 0 ? dynamic_cast<LabelWidget*>(table->CellGet(selected, 0)) : nullptr;
   return cell ? cell->TextGet() : nullptr;
}

void ProfileMenu::SignIn(const char* name)
{
   // Loading comes first; settings and achievements then follow the newly loaded profile.
   ProfileLoad(name);
   SettingsApply();
   AchievementsUpdate();
   // The main menu shows the new profile only when it is the current state.
   if (GameStateManager::current == &mainMenu)
   {
      mainMenu.ProfileShow();
   }
   const JSONValue* entry = ProfileEntryGet(profileCurrentName);
   if (entry && FaceCreatorIncludedCheck())
   {
      // The flag is changed only when the signed-in profile has an entry and the face creator is
      // included. Otherwise it keeps its previous value.
      faceCreatorOnClose = !entry->ItemGet("FaceCreatorSeen")->BoolValueGet();
   }
}

void ProfileMenu::SignInAndLeave(const char* name)
{
   if (name)
   {
      SignIn(name);
   }
   // This also covers a null name, and a sign-in that left nobody current.
   if (!profileCurrent)
   {
      SignIn(PROFILE_GUEST_NAME);
   }
   Close(true);
}

void ProfileMenu::StatisticsPageInit()
{
   if (!layer)
   {
      return;
   }
   // Both dropdowns are filled from lists in the constants and restored to the indices that the
   // selection handlers last stored.
   GameListFill(
       dynamic_cast<DropDownListWidget*>(layer->DescendantGetByPath("Panel.Submenus.Statistics.GameList")),
       "StatisticsScreenGames", nullptr, statisticsGameIndex, &ProfileMenu::OnGameListSelectionChange, this);
   GameListFill(dynamic_cast<DropDownListWidget*>(
                    layer->DescendantGetByPath("Panel.Submenus.Statistics.SolitaireGameList")),
                "SolitaireGames", nullptr, solitaireGameIndex, &ProfileMenu::OnSolitaireListSelectionChange,
                this);
   StatisticsProfileListFill();
   StatisticsRefresh();
}

void ProfileMenu::StatisticsProfileListFill()
{
   DropDownListWidget* list = layer ? dynamic_cast<DropDownListWidget*>(
                                          layer->DescendantGetByPath("Panel.Submenus.Statistics.ProfileList"))
                                    : nullptr;
   if (!list)
   {
      return;
   }
   list->ItemsRemoveAll();
   const JSONValue* profiles = ProfilesGet();
   for (i32 i = 0; profiles && i < profiles->CountGet(); ++i)
   {
      if (const char* name = ListedNameGet(profiles->ElementGet(i)))
      {
         // Each item is named by its profile name, so the current profile can be selected by name
         // right after.
         list->ItemAdd(name, name, DROP_DOWN_LIST_TEXT_PLAIN);
      }
   }
   if (profileCurrentName)
   {
      list->SelectionSetByName(profileCurrentName, false);
   }
}

void ProfileMenu::StatisticsRefresh()
{
   if (!layer)
   {
      return;
   }
   DropDownListWidget* profiles =
       dynamic_cast<DropDownListWidget*>(layer->DescendantGetByPath("Panel.Submenus.Statistics.ProfileList"));
   DropDownListWidget* games =
       dynamic_cast<DropDownListWidget*>(layer->DescendantGetByPath("Panel.Submenus.Statistics.GameList"));
   DropDownListWidget* solitaires = dynamic_cast<DropDownListWidget*>(
       layer->DescendantGetByPath("Panel.Submenus.Statistics.SolitaireGameList"));
   ContainerWidget* lines =
       dynamic_cast<ContainerWidget*>(layer->DescendantGetByPath("Panel.Submenus.Statistics.Statistics"));
   if (!profiles || !games || !solitaires || !lines)
   {
      return;
   }
   // The old lines are removed before the early returns, so an incomplete selection leaves an
   // empty page rather than stale figures.
   lines->ChildrenRemoveAll();
   const char* profile = profiles->SelectionNameGet();
   const char* name = games->SelectionNameGet();
   if (!profile || !name)
   {
      return;
   }
   // The "Solitaire" entry stands for the second list. Its selection then replaces the game name
   // for every lookup below, and the second list is visible only in that case.
   const bool solitaire = std::strcmp(name, "Solitaire") == 0;
   solitaires->VisibleSet(solitaire);
   if (solitaire && !(name = solitaires->SelectionNameGet()))
   {
      return;
   }
   const JSONValue* descriptions = StatisticsLinesGet(ConstGet("Statistics"), name);
   const JSONValue* specification = ConstGet("StatisticsWidget");
   if (!descriptions || specification->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return;
   }
   for (i32 i = 0; i < descriptions->CountGet(); ++i)
   {
      const JSONValue* line = descriptions->ElementGet(i);
      // Lines without a string "Type", or that are not objects, produce no widget.
      const char* type = line->ItemGet("Type")->StringValueGet();
      if (line->TypeGet() != JSONValue::TYPE_OBJECT || !type)
      {
         continue;
      }
      // Each line becomes a container built from the "StatisticsWidget" specification and expected
      // to hold "Label" and "Value" children. A failed allocation skips the line.
      ContainerWidget* widget = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
      if (!widget)
      {
         continue;
      }
      widget->Init(nullptr, lines, specification);
      lines->ChildAddLast(widget);
      LabelWidget* label = dynamic_cast<LabelWidget*>(widget->ChildGetByName("Label"));
      const char* textKey = line->ItemGet("TextKey")->StringValueGet();
      if (label && textKey)
      {
         label->TextKeySet(textKey);
      }
      LabelWidget* value = dynamic_cast<LabelWidget*>(widget->ChildGetByName("Value"));
      if (!value)
      {
         continue;
      }
      const char* condition = line->ItemGet("ValueVisibleConditionNonZeroGameStatistic")->StringValueGet();
      // The value is hidden, not zeroed, when the named per-game statistic is 0.
      if (condition && StatisticGameGet(condition, name, profile) == 0)
      {
         value->VisibleSet(false);
         continue;
      }
      const i32 amount = StatisticRead(line, "GameStatistic", "GeneralStatistic", name, profile);
      // This records whether either denominator key names a statistic, not whether it is nonzero.
      // A named denominator that reads 0 still falls back to the plain integer in
      // StatisticsValueFormat.
      const bool denominatorGiven = line->ItemGet("DenominatorGameStatistic")->StringValueGet() ||
                                    line->ItemGet("DenominatorGeneralStatistic")->StringValueGet();
      const i32 denominator =
          StatisticRead(line, "DenominatorGameStatistic", "DenominatorGeneralStatistic", name, profile);
      char text[STATISTICS_TEXT_SIZE];
      if (StatisticsValueFormat(text, sizeof(text), type, amount, denominatorGiven, denominator))
      {
         value->TextSet(text);
      }
   }
   // The layout runs once, after every line has been added.
   StatisticsLayout();
}

void ProfileMenu::StatisticsLayout()
{
   ContainerWidget* lines = layer ? dynamic_cast<ContainerWidget*>(
                                        layer->DescendantGetByPath("Panel.Submenus.Statistics.Statistics"))
                                  : nullptr;
   if (!lines)
   {
      return;
   }
   // The lines are arranged in columns with the constant vertical spacing between them.
   ColumnsLayOut(lines, ConstGet("StatisticsWidgetSpacingY")->FloatValueGet());
}

void ProfileMenu::StatisticsGamePreselect(const char* statisticsName)
{
   DropDownListWidget* games = layer ? dynamic_cast<DropDownListWidget*>(
                                           layer->DescendantGetByPath("Panel.Submenus.Statistics.GameList"))
                                     : nullptr;
   DropDownListWidget* solitaires = layer ? dynamic_cast<DropDownListWidget*>(layer->DescendantGetByPath(
                                                "Panel.Submenus.Statistics.SolitaireGameList"))
                                          : nullptr;
   // The lists are passed as null when there is no layer yet; the refresh that follows then
   // returns at once.
   GameListsPreselect(games, solitaires, "StatisticsScreenGames", statisticsName);
   StatisticsRefresh();
}

void ProfileMenu::OnSignInClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   const char* name = self->SelectedProfileNameGet();
   // The copy keeps the name valid through SignIn and Close, which the table's label text is not
   // guaranteed to survive.
   if (name && !MenuInputIgnoredCheck())
   {
      const std::string kept = name;
      self->SignInAndLeave(kept.c_str());
   }
}

void ProfileMenu::OnRowDoubleClick(TableRowWidget* row, TableWidget* table, void* menu)
{
   (void)row;
   (void)table;
   // A double-click goes through the same path as the button, including the ignored-input check.
   OnSignInClick(nullptr, menu);
}

void ProfileMenu::OnProfileAddClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   (void)menu;
   if (MenuInputIgnoredCheck())
   {
      return;
   }
   const JSONValue* limit = ConstGet("ProfileCountMax");
   const JSONValue* profiles = ProfilesGet();
   // The limit applies only when "ProfileCountMax" is a number or a bool. Example: with a limit of
   // 5 and five non-guest entries, the add popup does not open.
   if ((limit->TypeGet() == JSONValue::TYPE_NUMBER || limit->TypeGet() == JSONValue::TYPE_BOOL) && profiles)
   {
      // Anything but the guest counts, a malformed entry included.
      i32 count = 0;
      for (i32 i = 0; i < profiles->CountGet(); ++i)
      {
         // An entry without a string name still counts, since a null name never equals the
         // guest's.
         count +=
             StringsEqualCheck(profiles->ElementGet(i)->ItemGet("Name")->StringValueGet(), PROFILE_GUEST_NAME)
                 ? 0
                 : 1;
      }
      if (count >= limit->IntValueGet())
      {
         return;
      }
   }
   PopupManager::OpenUnlessOpen(&profileAddPopup);
}

void ProfileMenu::OnProfileRemoveClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   // A confirmation is asked only when a row is selected.
   if (MenuInputIgnoredCheck() || !self->SelectedProfileNameGet())
   {
      return;
   }
   if (MessageBoxPopup* box = MessageBoxPopup::Show("ProfileRemoveConfirmation", "MessageBoxYesNo"))
   {
      box->onYes = &ProfileMenu::OnProfileRemoveYes;
      box->onYesUserData = self;
   }
}

void ProfileMenu::OnProfileRemoveYes(MessageBoxPopup* box, PressButtonWidget* button, void* menu)
{
   (void)box;
   (void)button;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   // The name is read when Yes is pressed, so the row selected at that moment is the one removed.
   const char* name = self->SelectedProfileNameGet();
   if (!name)
   {
      return;
   }
   const std::string removed = name;
   ProfileDelete(removed.c_str());
   // Both profile lists and the row buttons are rebuilt so that none still show the deleted
   // profile.
   self->ProfileListFill();
   self->StatisticsProfileListFill();
   self->SignInButtonsRefresh();
}

void ProfileMenu::OnPlayAsGuestClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   if (!MenuInputIgnoredCheck())
   {
      // This signs in as the guest and closes the menu, whatever row is selected.
      static_cast<ProfileMenu*>(menu)->SignInAndLeave(PROFILE_GUEST_NAME);
   }
}

void ProfileMenu::OnLanguageClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   (void)menu;
   if (!MenuInputIgnoredCheck())
   {
      PopupManager::OpenUnlessOpen(languageMenuPopup);
   }
}

void ProfileMenu::OnFaceCreatorClick(PressButtonWidget* button, void* menu)
{
   (void)button;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   const char* name = self->SelectedProfileNameGet();
   if (MenuInputIgnoredCheck() || !name)
   {
      return;
   }
   const std::string kept = name;
   // The selected profile is loaded without settings, achievements or the face-creator flag, so
   // the face creator works on that profile.
   ProfileLoad(kept.c_str());
   PopupManager::OpenUnlessOpen(self->faceCreatorPopup ? self->faceCreatorPopup : &faceCreator);
}

void ProfileMenu::OnTableSelectionChange(TableRowWidget* newRow, TableRowWidget* oldRow, bool byUser,
                                         TableWidget* table, void* menu)
{
   (void)newRow;
   (void)oldRow;
   (void)byUser;
   (void)table;
   // Only the button states depend on the selection, so every argument is ignored.
   static_cast<ProfileMenu*>(menu)->SignInButtonsRefresh();
}

namespace
{
// The index is stored so the next fill of the page restores this selection. Only user changes
// refresh the page here, since StatisticsGamePreselect refreshes after its own change.
void GameListSelectionHandle(DropDownListItemButtonWidget* newItem, bool byUser, DropDownListWidget* list,
                             ProfileMenu* menu, i32* index)
{
   if (!newItem || !list)
   {
      return;
   }
   *index = list->SelectionIndexGet();
   if (byUser)
   {
      menu->StatisticsRefresh();
   }
}
} // namespace

void ProfileMenu::OnGameListSelectionChange(DropDownListItemButtonWidget* newItem,
                                            DropDownListItemButtonWidget* oldItem, bool byUser,
                                            DropDownListWidget* list, void* menu)
{
   (void)oldItem;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   // Each list keeps its own stored index, so the game list and the solitaire list are restored
   // separately.
   GameListSelectionHandle(newItem, byUser, list, self, &self->statisticsGameIndex);
}

void ProfileMenu::OnSolitaireListSelectionChange(DropDownListItemButtonWidget* newItem,
                                                 DropDownListItemButtonWidget* oldItem, bool byUser,
                                                 DropDownListWidget* list, void* menu)
{
   (void)oldItem;
   ProfileMenu* self = static_cast<ProfileMenu*>(menu);
   GameListSelectionHandle(newItem, byUser, list, self, &self->solitaireGameIndex);
}
} // namespace Corvale
