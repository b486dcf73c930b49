// The help screen on a small layer: the page it starts on from a menu and during a game, its lists
// of built games and the selections they keep, the rules document with its English stand-in, the
// pages the constants offer, and the tutorial button.
#include "app/HelpScreen.h"

#include <fstream>

#include "app/RootMenu.h"
#include "core/TextManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/widgets/StateContainerWidget.h"
#include "gui/widgets/TextDocumentWidget.h"
#include "tests/app/MenuTestSupport.h"
#include "tutorial/TutorialState.h"

namespace MenuTest
{
namespace
{
// A built game that is not a solitaire.
class ParlorGame : public PlayableGame
{
 public:
   // The name matches the "Parlor" entry of HelpScreenGames and the HelpGames/Parlor documents
   // that SetUp writes, so the help screen both lists this game and finds its rules under this
   // key.
   const char* GameNameGet() override { return "Parlor"; }
};

// Reaches the list's items by index, as the list itself does.
class ListItems : public DropDownListWidget
{
 public:
   using DropDownListWidget::ItemGetAt;
};

// Builds a drop-down list's data shifted x pixels to the right; the games page places its two
// lists at 0 and 110 so they sit side by side, each opening its 100-pixel scroll box below its
// 30-pixel button.
std::string List(const char* name, int x)
{
   return std::string(R"({"Type": "DropDownList", "Name": ")") + name + R"(", "PositionOffset": ")" +
          std::to_string(x) + R"(|0", "Bounds": "0|0|100|30",
      "ScrollBox": {"Position": "0|30", "Bounds": "0|0|100|100", "ClipContainer": {"ClipArea": "0|0|100|100"}},
      "OpenButton": {"Bounds": "0|0|100|30"}, "ItemTemplate": {"Bounds": "0|0|100|20"}})";
}

// The same document goes into both pages, each time under the name Text, which is the name
// Document() looks up below a page.
const char* const document =
    R"({"Type": "TextDocument", "Name": "Text", "PositionOffset": "0|40", "Bounds": "0|0|400|200",
       "ClipContainer": {"ClipArea": "0|0|400|200"}})";

// Playable is a built solitaire with a tutorial; Unbuilt stands for a game not built yet.
const char* const helpConsts = R"({"SolitaireGames": ["Unbuilt", "Playable"],
   "HelpScreenGames": ["Solitaire", "Unbuilt", "Parlor"], "Tutorials": ["Playable"]})";

class HelpScreenTest : public MenuFixture
{
 protected:
   void SetUp() override
   {
      MenuFixture::SetUp();
      // Parlor is added after the registered games, so the "Parlor" entry of HelpScreenGames names
      // a built game that is not a solitaire.
      minigames.Insert(&parlor, minigames.count);
      ConstsSet(helpConsts);
      LayerWrite("Help", R"({"Children": [{"Type": "Container", "Name": "Panel", )" +
                             std::string(transitions) +
                             R"(, "Children": [
         {"Type": "PressButton", "Name": "Close", "Bounds": "0|0|40|40"},
         {"Type": "RadioButtonContainer", "Name": "SubmenuButtons", "Children": [
            {"Type": "RadioButton", "Name": "General", "Bounds": "0|0|40|40"},
            {"Type": "RadioButton", "Name": "Games", "PositionOffset": "50|0", "Bounds": "0|0|40|40"}]},
         {"Type": "StateContainer", "Name": "Submenus", "Children": [
            {"Type": "Container", "Name": "General", "Children": [)" +
                             document + R"(]},
            {"Type": "Container", "Name": "Games", "Children": [)" +
                             document + "," + List("GameList", 0) + "," + List("SolitaireGameList", 110) +
                             R"(, {"Type": "PressButton", "Name": "TutorialButton", "PositionOffset": "300|0",
                  "Bounds": "0|0|40|40"}]}]}]}]})");
      TextFileWrite("English", "HelpGeneral", "How to play");
      TextFileWrite("English", "HelpGames/Playable", "Playable rules");
      TextFileWrite("English", "HelpGames/Parlor", "Parlor rules");
      TextFileWrite("French", "HelpGames/Parlor", "Regles du salon");
      // The text manager reads the current language through this field, so a test sets language =
      // 1 before opening to see the French texts.
      textManager.LanguageSet(&language);
      // The help screen keeps its page and its lists' indexes from one opening to the next, so
      // each test starts with the first entry of each.
      helpScreenPopup = &helpScreen;
      helpScreen.submenuIndex = 0;
      helpScreen.gameListIndex = 0;
      helpScreen.solitaireListIndex = 0;
   }

   void TearDown() override
   {
      // Popups are closed while helpScreenPopup still points at the screen. The language pointer
      // is cleared because the field it points to is destroyed with the fixture.
      PopupManager::CloseAll();
      helpScreenPopup = nullptr;
      textManager.LanguageSet(nullptr);
      GameStateManager::Deinit();
      TutorialQueueEmpty();
      MenuFixture::TearDown();
   }

   static void TutorialQueueEmpty()
   {
      // The tutorial tests queue game names here; emptying the queue keeps a count from one test
      // out of the next.
      std::memset(tutorialState.queue, 0, sizeof(tutorialState.queue));
      tutorialState.queueCount = 0;
   }

   void TextFileWrite(const char* language, const std::string& name, const char* text)
   {
      const std::string path = folder + "/Text/" + language + "/" + name + ".txt";
      // Names such as "HelpGames/Parlor" need their subfolder, which is created before the file is
      // written.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path) << text;
   }

   // Opened from the menu bar, as the player opens it; the stand-in game shows no menu bar.
   void HelpOpen()
   {
      if (WidgetAt<PressButtonWidget>("MenuBar.Panel.Help"))
      {
         Click("MenuBar.Panel.Help");
      }
      else
      {
         // Without a menu bar, the popup is opened directly.
         PopupManager::OpenUnlessOpen(helpScreenPopup);
      }
      Settle();
      ASSERT_GE(PopupManager::IndexGet(&helpScreen), 0);
   }

   void HelpClose()
   {
      Click("Help.Panel.Close");
      Settle();
      ASSERT_LT(PopupManager::IndexGet(&helpScreen), 0);
   }

   void GameEnter(Minigame* played)
   {
      // The main menu lies under the game, so a later Pop returns to a menu.
      Enter(&mainMenu);
      GameStateManager::Push(played);
      Settle();
      ASSERT_EQ(GameStateManager::current, played);
   }

   std::string Page()
   {
      StateContainerWidget* pages = WidgetAt<StateContainerWidget>("Help.Panel.Submenus");
      // Gives "" when no page is chosen, which is what an empty HelpScreenSubmenus list leads to.
      return pages && pages->StateNameGet() ? pages->StateNameGet() : "";
   }

   DropDownListWidget* ListAt(const char* name)
   {
      return WidgetAt<DropDownListWidget>((std::string("Help.Panel.Submenus.Games.") + name).c_str());
   }

   std::string Items(const char* name)
   {
      std::string items;
      DropDownListWidget* list = ListAt(name);
      // The using-declaration makes ItemGetAt public when it is named through ListItems, but the
      // pointer still has the type of a DropDownListWidget member, so it can be called on the real
      // list.
      DropDownListItemButtonWidget* (DropDownListWidget::*itemGet)(i32) = &ListItems::ItemGetAt;
      for (i32 i = 0; list && i < list->ItemCountGet(); i++)
      {
         // Joins the items' names with commas, e.g. "Solitaire,Parlor".
         items += std::string(items.empty() ? "" : ",") + (list->*itemGet)(i)->NameGet();
      }
      return items;
   }

   std::string Selected(const char* name)
   {
      DropDownListWidget* list = ListAt(name);
      return list && list->SelectionNameGet() ? list->SelectionNameGet() : "";
   }

   // The file a page's document reads and the text it shows.
   std::string Document(const char* page)
   {
      // Gives "file: text", e.g. "HelpGames/Parlor: Regles du salon", so a single comparison
      // checks both which document is open and which language was read.
      TextDocumentWidget* text =
          WidgetAt<TextDocumentWidget>((std::string("Help.Panel.Submenus.") + page + ".Text").c_str());
      if (!text)
      {
         return "no document";
      }
      return std::string(text->TextFilenameGet() ? text->TextFilenameGet() : "") + ": " +
             (text->TextGet() ? text->TextGet() : "");
   }

   bool TutorialShown()
   {
      PressButtonWidget* button = WidgetAt<PressButtonWidget>("Help.Panel.Submenus.Games.TutorialButton");
      return button && button->visible;
   }

   ParlorGame parlor;
   u32 language = 0;
};

TEST_F(HelpScreenTest, OnlyBuiltGamesAreListedAndSolitaireWhileAnySolitaireIsBuilt)
{
   Enter(&mainMenu);
   HelpOpen();
   // Unbuilt is left out of both lists. Solitaire stands for the built solitaires, which the
   // second list holds.
   EXPECT_EQ(Items("GameList"), "Solitaire,Parlor");
   EXPECT_EQ(Items("SolitaireGameList"), "Playable");

   const struct
   {
      const char* solitaires;
      const char* game;
      bool listed;
   } cases[] = {
       {R"(["Unbuilt", "Playable"])", "Solitaire", true},
       {R"(["Unbuilt"])", "Solitaire", false},
       {R"([])", "Solitaire", false},
       {R"(["Playable"])", "Parlor", true},
       {R"(["Playable"])", "Unbuilt", false},
       {R"(["Playable"])", "NoSuchGame", false},
   };
   for (const auto& c : cases)
   {
      // Each case replaces the constants with a SolitaireGames list only. Solitaire is listed
      // while at least one listed solitaire is built, and a name that is not built or does not
      // exist never is.
      ConstsSet(std::string(R"({"SolitaireGames": )") + c.solitaires + "}");
      EXPECT_EQ(HelpGameListedCheck(c.game), c.listed) << c.game << " among " << c.solitaires;
   }
   EXPECT_FALSE(HelpGameListedCheck(nullptr));
}

TEST_F(HelpScreenTest, DuringASolitaireItOpensOnItsRulesWithTheEnglishStandingInForFrench)
{
   // Language 1 is French, which has no Playable document, so the English one stands in below.
   language = 1;
   GameEnter(&game);
   HelpOpen();
   EXPECT_EQ(Page(), "Games");
   EXPECT_EQ(Selected("GameList"), "Solitaire");
   EXPECT_EQ(Selected("SolitaireGameList"), "Playable");
   EXPECT_TRUE(ListAt("SolitaireGameList")->visible);
   EXPECT_STREQ(helpScreen.HelpSelectedGameGet(), "Playable");
   EXPECT_EQ(Document("Games"), "HelpGames/Playable: Playable rules");
   EXPECT_TRUE(TutorialShown());

   // A game the player picks shows its own document, translated where it is.
   ListAt("GameList")->SelectionSetByName("Parlor", true);
   EXPECT_FALSE(ListAt("SolitaireGameList")->visible);
   EXPECT_EQ(Document("Games"), "HelpGames/Parlor: Regles du salon");
   EXPECT_FALSE(TutorialShown()) << "Parlor has no tutorial";
}

// The text manager follows languageIndex, the index that LanguageCurrentSet below changes, instead
// of the fixture's field.
TEST_F(HelpScreenTest, ALanguageSwitchRereadsTheOpenDocument)
{
   textManager.LanguageSet(&languageIndex);
   Enter(&mainMenu);
   HelpOpen();
   helpScreen.SubmenuShow("Games");
   ListAt("GameList")->SelectionSetByName("Parlor", true);
   EXPECT_EQ(Document("Games"), "HelpGames/Parlor: Parlor rules");
   // The open document is read again on each switch, in French and then back in English, with no
   // reopening in between.
   LanguageCurrentSet(1);
   EXPECT_EQ(Document("Games"), "HelpGames/Parlor: Regles du salon");
   LanguageCurrentSet(0);
   EXPECT_EQ(Document("Games"), "HelpGames/Parlor: Parlor rules");
}

TEST_F(HelpScreenTest, FromAMenuItOpensOnTheGeneralPageAndKeepsTheListsSelections)
{
   Enter(&mainMenu);
   HelpOpen();
   EXPECT_EQ(Page(), "General");
   EXPECT_EQ(Document("General"), "HelpGeneral: How to play");
   helpScreen.SubmenuShow("Games");
   ListAt("GameList")->SelectionSetByName("Parlor", true);
   EXPECT_EQ(Page(), "Games");
   HelpClose();

   // Reopened from a menu, the screen returns to the General page, but the Parlor selection is
   // kept.
   HelpOpen();
   EXPECT_EQ(Page(), "General");
   EXPECT_EQ(Selected("GameList"), "Parlor");
   EXPECT_EQ(Document("Games"), "HelpGames/Parlor: Parlor rules");
   HelpClose();

   // Played and left, the game is selected on the next opening from the menu.
   GameStateManager::Push(&game);
   Settle();
   HelpOpen();
   // Opened during the game, the list selects the game being played and replaces Parlor.
   EXPECT_EQ(Selected("GameList"), "Solitaire");
   HelpClose();
   GameStateManager::Pop();
   Settle();
   ASSERT_EQ(GameStateManager::current, &mainMenu);
   // Back on the main menu, the game last played is still selected.
   HelpOpen();
   EXPECT_EQ(Page(), "General");
   EXPECT_EQ(Selected("GameList"), "Solitaire");
   EXPECT_EQ(Selected("SolitaireGameList"), "Playable");
}

TEST_F(HelpScreenTest, TheConstantsChooseThePagesOffered)
{
   const struct
   {
      const char* submenus;
      const char* page;
      bool generalButton;
   } cases[] = {
       {R"(["Games"])", "Games", false},
       {R"(["General", "Games"])", "General", true},
       {R"("Games")", "General", true},
       {R"([])", "", false},
   };
   Enter(&mainMenu);
   for (const auto& c : cases)
   {
      ConstsSet(std::string(R"({"SolitaireGames": ["Playable"], "HelpScreenGames": ["Solitaire"],
         "HelpScreenSubmenus": )") +
                c.submenus + "}");
      HelpOpen();
      EXPECT_EQ(Page(), c.page) << c.submenus;
      EXPECT_EQ(WidgetAt<Widget>("Help.Panel.SubmenuButtons.General")->visible, c.generalButton)
          << c.submenus;
      HelpClose();
   }
   EXPECT_FALSE(helpScreen.SubmenuAvailableCheck(nullptr));
   // Without the games page, a game opens the general one.
   ConstsSet(R"({"SolitaireGames": ["Playable"], "HelpScreenSubmenus": ["General"]})");
   // A game would open the games page, but that page is not offered, so the screen falls back to
   // General.
   GameStateManager::Push(&game);
   Settle();
   HelpOpen();
   EXPECT_EQ(Page(), "General");
}

TEST_F(HelpScreenTest, TheTutorialStartsAtOnceFromAMenu)
{
   Enter(&mainMenu);
   HelpOpen();
   helpScreen.SubmenuShow("Games");
   ListAt("GameList")->SelectionSetByName("Solitaire", true);
   ASSERT_TRUE(TutorialShown());
   // While a state switch is pending, the button does nothing; once the switch is cleared, a click
   // queues Playable's tutorial and pushes the tutorial state.
   GameStateManager::switchPending = 1;
   Click("Help.Panel.Submenus.Games.TutorialButton");
   EXPECT_EQ(tutorialState.queueCount, 0) << "ignored while a switch is pending";
   GameStateManager::switchPending = 0;
   Click("Help.Panel.Submenus.Games.TutorialButton");
   ASSERT_EQ(tutorialState.queueCount, 1);
   EXPECT_STREQ(tutorialState.queue[0], "Playable");
   EXPECT_EQ(GameStateManager::TopGet(), &tutorialState);
   EXPECT_TRUE(GameStateManager::switchPending);
}

TEST_F(HelpScreenTest, DuringAGameTheTutorialStartsOnlyAfterTheQuestion)
{
   GameEnter(&game);
   HelpOpen();
   Click("Help.Panel.Submenus.Games.TutorialButton");
   // During a game the button only asks its question. The yes callback is called directly, with
   // the user data the box stores, just as an answer would call it.
   MessageBoxPopup* box = BoxGet("ShowTutorialConfirmation");
   ASSERT_NE(box, nullptr);
   EXPECT_EQ(tutorialState.queueCount, 0) << "nothing before the answer";
   EXPECT_EQ(GameStateManager::TopGet(), &game);
   ASSERT_NE(box->onYes, nullptr);
   box->onYes(box, nullptr, box->onYesUserData);
   ASSERT_EQ(tutorialState.queueCount, 1);
   EXPECT_STREQ(tutorialState.queue[0], "Playable");
   EXPECT_EQ(GameStateManager::TopGet(), &tutorialState);
}
} // namespace
} // namespace MenuTest
