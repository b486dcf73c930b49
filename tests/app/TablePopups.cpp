// Every game as the program runs it, in-process on the built data: the popups it shows over its
// table once a hand is over (its results) and the message boxes it asks and tells by (the question
// whether to leave, a notice) stand where they are shown, on the screen and clear of every player's
// panel, every team's panel and the table's common panel, so that the names and scores stay in
// sight beside them. With CORVALE_SCREENSHOT_DIR set, each popup over its table is saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "app/Minigames.h"
#include "app/RootMenu.h"
#include "cardgame/Minigame.h"
#include "cardgame/PlayerPanelWidget.h"
#include "games/solitaire/EuchreSolitaireSuitPopup.h"
#include "core/FileStdio.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/GUIManager.h"
#include "gui/popup/MessageBoxPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcessTest.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
constexpr float TABLE_POPUPS_SCREEN_WIDTH = 960.0f;
constexpr float TABLE_POPUPS_SCREEN_HEIGHT = 720.0f;
// Rounding of the layout's float positions.
constexpr float TABLE_POPUPS_SLACK = 0.5f;
constexpr u32 TABLE_POPUPS_KEY_ESCAPE = 27;
// Seeds from which Mount Olympus is dealt a table with no move, as the game is entered here.
constexpr u64 TABLE_POPUPS_SEEDS_LOST_ON_ARRIVAL[] = {16, 46};

// Popups over a table that still cover a panel there ("game layer"), to be laid out anew; the list
// only shrinks.
const std::set<std::string> TABLE_POPUPS_LEFT = {};

struct TablePopupsBox
{
   std::string what;
   Box2F box;
};

Box2F TablePopupsBoxGet(Widget* widget)
{
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   return Box2F{at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height};
}

bool TablePopupsOverlapCheck(const Box2F& a, const Box2F& b)
{
   return a.x + TABLE_POPUPS_SLACK < b.x + b.width && b.x + TABLE_POPUPS_SLACK < a.x + a.width &&
          a.y + TABLE_POPUPS_SLACK < b.y + b.height && b.y + TABLE_POPUPS_SLACK < a.y + a.height;
}

std::string TablePopupsBoxText(const Box2F& box)
{
   char text[96];
   std::snprintf(text, sizeof(text), "(%g, %g, %g x %g)", box.x, box.y, box.width, box.height);
   return text;
}

class TablePopupsTest : public ProgramInProcessTest
{
 protected:
   // What a popup over the table must leave in sight: the shown player, team and common panels.
   static std::vector<TablePopupsBox> PanelsGet(Minigame* game)
   {
      std::vector<TablePopupsBox> panels;
      for (i32 i = 0; i < game->playerPanels.count; i++)
      {
         Widget* widget = game->playerPanels[i]->widget;
         if (widget && widget->VisibleCheck())
         {
            panels.push_back({"the panel of seat " + std::to_string(i), TablePopupsBoxGet(widget)});
         }
      }
      for (i32 i = 0; i < game->teamPanels.count; i++)
      {
         Widget* widget = game->teamPanels[i];
         if (widget && widget->VisibleCheck())
         {
            panels.push_back({"the panel of team " + std::to_string(i), TablePopupsBoxGet(widget)});
         }
      }
      if (game->commonPanel && game->commonPanel->VisibleCheck())
      {
         panels.push_back({"the common panel", TablePopupsBoxGet(game->commonPanel)});
      }
      return panels;
   }

   // The popups open now, and the layers over the game's: some games push their results layer
   // without a popup.
   struct Shown
   {
      std::vector<Popup*> popups;
      std::vector<Widget*> layers;
   };

   static Shown ShownGet()
   {
      Shown shown;
      for (i32 i = 0; i < PopupManager::popups.count; i++)
      {
         shown.popups.push_back(PopupManager::popups[i]);
      }
      for (i32 i = 0; GUIManager::root && i < GUIManager::root->ChildCountGet(); i++)
      {
         shown.layers.push_back(GUIManager::root->ChildGetAt(i));
      }
      return shown;
   }

   template <class T> static std::vector<T> Added(const std::vector<T>& before, const std::vector<T>& after)
   {
      std::vector<T> added;
      for (T item : after)
      {
         if (std::find(before.begin(), before.end(), item) == before.end())
         {
            added.push_back(item);
         }
      }
      return added;
   }

   // Each new layer's own boxes (its panels; not the shade over the whole screen) stay on the screen
   // and off the table's panels.
   void LayersMeasure(Minigame* game, const std::string& when, const std::vector<Widget*>& layers)
   {
      const std::vector<TablePopupsBox> panels = PanelsGet(game);
      for (Widget* layer : layers)
      {
         ContainerWidget* container = dynamic_cast<ContainerWidget*>(layer);
         for (i32 i = 0; container && i < container->ChildCountGet(); i++)
         {
            Widget* child = container->ChildGetAt(i);
            const Box2F box = TablePopupsBoxGet(child);
            if (!child->VisibleCheck() || box.width <= 0.0f || box.height <= 0.0f ||
                (box.width >= TABLE_POPUPS_SCREEN_WIDTH && box.height >= TABLE_POPUPS_SCREEN_HEIGHT))
            {
               continue;
            }
            const std::string what = std::string(game->GameNameGet()) + " " + when + ": " +
                                     (layer->NameGet() ? layer->NameGet() : "?") + "." +
                                     (child->NameGet() ? child->NameGet() : "?") + " " +
                                     TablePopupsBoxText(box);
            measured++;
            EXPECT_TRUE(box.x + TABLE_POPUPS_SLACK >= 0.0f && box.y + TABLE_POPUPS_SLACK >= 0.0f &&
                        box.x + box.width <= TABLE_POPUPS_SCREEN_WIDTH + TABLE_POPUPS_SLACK &&
                        box.y + box.height <= TABLE_POPUPS_SCREEN_HEIGHT + TABLE_POPUPS_SLACK)
                << what << " runs off the screen";
            const std::string entry =
                std::string(game->GameNameGet()) + " " + (layer->NameGet() ? layer->NameGet() : "?");
            for (const TablePopupsBox& panel : panels)
            {
               const bool covers = TablePopupsOverlapCheck(box, panel.box);
               if (covers && TABLE_POPUPS_LEFT.count(entry))
               {
                  stillLeft.insert(entry);
                  continue;
               }
               EXPECT_FALSE(covers) << what << " covers " << panel.what << " "
                                    << TablePopupsBoxText(panel.box);
            }
         }
      }
   }

   // Opens what show opens, waits for it to come in, measures it, saves a picture and closes it
   // again with close (then any popup it left open) until the table is at rest. True when it showed
   // anything.
   template <class Show, class Close>
   bool PopupCheck(Minigame* game, const std::string& when, Show show, Close close)
   {
      const Shown before = ShownGet();
      show();
      const std::vector<Widget*> layers = Added(before.layers, ShownGet().layers);
      if (!layers.empty())
      {
         EXPECT_TRUE(FramesUntil([] { return GUIManager::transitionsRunning == 0; }, 400))
             << game->GameNameGet() << " " << when << " never came to rest";
         Frame();
         LayersMeasure(game, when, layers);
         ShotSave(std::string(game->GameNameGet()) + "_" + when);
      }
      close();
      for (Popup* popup : Added(before.popups, ShownGet().popups))
      {
         PopupManager::Close(popup);
      }
      EXPECT_TRUE(SettleWait(game)) << game->GameNameGet() << " never settled after " << when;
      return !layers.empty();
   }

   void ShotSave(const std::string& name)
   {
      const char* folder = std::getenv("CORVALE_SCREENSHOT_DIR");
      if (!folder)
      {
         return;
      }
      screen.redrawForced = 1;
      Frame();
      const std::vector<u8> frame = TestSupport::FrameRead();
      Bitmap bitmap;
      if (!bitmap.Init(screen.clientWidth, screen.clientHeight, BITMAP_FORMAT_RGBA8, allocatorDefault))
      {
         return;
      }
      for (i32 y = 0; y < screen.clientHeight; y++)
      {
         for (i32 x = 0; x < screen.clientWidth; x++)
         {
            const TestSupport::Pixel p = TestSupport::PixelAt(frame, x, y);
            const u8 bytes[4] = {static_cast<u8>(p.r), static_cast<u8>(p.g), static_cast<u8>(p.b), 255};
            bitmap.PixelSet(bytes, x, y);
         }
      }
      std::string file = name;
      std::replace_if(
          file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      FileStdio out(std::fopen((std::string(folder) + "/TablePopups_" + file + ".png").c_str(), "wb"));
      if (out.stream)
      {
         bitmapLoaderPNG.Save(&bitmap, &out, HEAP_TEMP);
         std::fclose(out.stream);
         out.stream = nullptr;
      }
      bitmap.Free();
   }

   void GameCheck(Minigame* game)
   {
      ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
      // The hand's results, as the end of a hand shows them; a game that shows them only once the
      // game is over, as they show then.
      const bool results = PopupCheck(
          game, "results", [game] { game->ResultsShow(); }, [game] { game->ResultsHide(); });
      if (!results)
      {
         const i32 result = game->gameResult;
         EXPECT_TRUE(PopupCheck(
             game, "results",
             [game]
             {
                game->gameResult = MINIGAME_RESULT_LOST;
                game->ResultsShow();
             },
             [game, result]
             {
                game->ResultsHide();
                game->gameResult = result;
             }))
             << game->GameNameGet() << " shows no results";
      }
      // The question whether to leave a game in progress (the menu bar's Back and Escape ask it).
      ASSERT_TRUE(game->GameInProgressCheck()) << game->GameNameGet();
      EXPECT_TRUE(PopupCheck(
          game, "quit question", [game] { game->QuitConfirmShow(); }, [] {}))
          << game->GameNameGet() << " asked nothing";
      // A notice the game gives (a card that may not be played, a meld refused).
      EXPECT_TRUE(PopupCheck(
          game, "notice", [] { MessageBoxPopup::Show("HeartsLeadTwoOfClubs", "MessageBoxOK"); }, [] {}));
      ASSERT_NO_FATAL_FAILURE(Leave(game));
   }

   // A press and release at the middle of the widget at the path, as the pointer gives them.
   void Click(const char* path)
   {
      Widget* widget = GUIManager::WidgetGetByPath(path);
      ASSERT_NE(widget, nullptr) << path;
      const Box2F box = TablePopupsBoxGet(widget);
      mouseStateSystem.x = static_cast<i32>(box.x + box.width * 0.5f);
      mouseStateSystem.y = static_cast<i32>(box.y + box.height * 0.5f);
      Frame();
      mouseStateSystem.frameButtons = MOUSE_BUTTON_LEFT;
      Frame();
      mouseStateSystem.frameButtons = 0;
      Frame();
      PointerRest();
      Frame();
   }

   void EscapePress()
   {
      keyboardState.current[TABLE_POPUPS_KEY_ESCAPE] = 1;
      Frame();
      keyboardState.current[TABLE_POPUPS_KEY_ESCAPE] = 0;
      Frame();
   }

   // The open message boxes that ask whether to leave the game.
   static int LeaveQuestionsCount()
   {
      int count = 0;
      for (i32 i = 0; i < PopupManager::popups.count; i++)
      {
         auto* box = dynamic_cast<MessageBoxPopup*>(PopupManager::popups[i]);
         count += box && box->text && std::strcmp(box->text, "ConfirmQuit") == 0 ? 1 : 0;
      }
      return count;
   }

   static bool TransitionsEndedCheck() { return GUIManager::transitionsRunning == 0; }

   // Whether the menu bar's button takes a press (its layer is not shut off) and whether it shows
   // the picture of a disabled button.
   static bool MenuButtonActsCheck(const char* name)
   {
      auto* button = dynamic_cast<PressButtonWidget*>(
          GUIManager::WidgetGetByPath((std::string("MenuBar.Panel.") + name).c_str()));
      return button && button->EnabledCheck();
   }
   static bool MenuButtonLooksDisabledCheck(const char* name)
   {
      auto* button = dynamic_cast<PressButtonWidget*>(
          GUIManager::WidgetGetByPath((std::string("MenuBar.Panel.") + name).c_str()));
      return button && button->StateResolve(button->StateCurrentGet()) == PRESS_BUTTON_DISABLED;
   }

   int measured = 0;
   std::set<std::string> stillLeft;
};

TEST_F(TablePopupsTest, ResultsAndMessageBoxesLeaveEveryPanelOfTheTableInSight)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   int games = 0;
   for (i32 i = 0; i < minigames.count; i++)
   {
      Minigame* game = minigames[i];
      if (!MinigameAvailableCheck(game))
      {
         continue;
      }
      SCOPED_TRACE(game->GameNameGet());
      ASSERT_NO_FATAL_FAILURE(GameCheck(game));
      games++;
   }
   EXPECT_GE(games, 72) << "the games were not found";
   for (const std::string& entry : TABLE_POPUPS_LEFT)
   {
      EXPECT_TRUE(stillLeft.count(entry))
          << entry << " leaves every panel in sight now: take it off the list";
   }
   // Every game's three popups at least.
   EXPECT_GE(measured, 3 * games) << "too few popups were measured";
}

// A deal lost on arrival (Mount Olympus with no move from the first cards) is dealt again before
// its popups are checked, whatever seed the generator had.
TEST_F(TablePopupsTest, AGameWhoseDealIsLostOnArrivalIsCheckedOnANewDeal)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   Minigame* game = MinigameGetByName("MountOlympusSolitaire");
   ASSERT_NE(game, nullptr);
   for (const u64 seed : TABLE_POPUPS_SEEDS_LOST_ON_ARRIVAL)
   {
      SCOPED_TRACE("seed " + std::to_string(seed));
      dealSeed = seed;
      dealsAgain = 0;
      ASSERT_NO_FATAL_FAILURE(GameCheck(game));
      EXPECT_GE(dealsAgain, 1) << "the deal is no longer lost on arrival: the case checks nothing";
   }
}
} // namespace
} // namespace Corvale

namespace Corvale
{
namespace
{
// Over a game's own popups (Euchre solitaire's trump choice, a hand's results, a notice) the menu bar
// stays on top and acts as it does over the bare table: Back and Escape ask whether to leave, Profile
// opens the profile menu. Under the question itself the bar looks disabled and asks nothing more.
TEST_F(TablePopupsTest, TheMenuBarActsOverTheGamesPopups)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   const struct
   {
      const char* game;
      const char* what;
      void (*show)(Minigame* game);
   } cases[] = {
       {"EuchreSolitaire", "its trump choice, up since the deal", [](Minigame*) {}},
       {"Hearts", "its results", [](Minigame* game) { game->ResultsShow(); }},
       {"Canasta", "a notice",
        [](Minigame*) { MessageBoxPopup::Show("CanastaImproperMelds", "MessageBoxOK"); }},
   };
   for (const auto& test : cases)
   {
      SCOPED_TRACE(std::string(test.game) + ", over " + test.what);
      Minigame* game = MinigameGetByName(test.game);
      ASSERT_NE(game, nullptr);
      ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
      test.show(game);
      // A popup the game opens at the end of a frame is over the bar for that frame only.
      ASSERT_TRUE(FramesUntil([] { return PopupManager::popups.count > 1 && TransitionsEndedCheck(); }, 400))
          << "no popup of the game's over its table";
      Frame();
      if (std::strcmp(test.game, "EuchreSolitaire") == 0)
      {
         ASSERT_GE(PopupManager::IndexGet(&EuchreSolitaireSuitPopup::instance), 0);
      }
      EXPECT_EQ(GUIManager::root->ChildLastGet(), Minigame::menuBarPopup->layer)
          << "the bar is under the popup";
      for (const char* name : {"Back", "Profile", "Settings", "Help"})
      {
         EXPECT_TRUE(MenuButtonActsCheck(name)) << name;
         EXPECT_FALSE(MenuButtonLooksDisabledCheck(name)) << name;
      }

      // Back asks; under its question the bar is shut off and looks it, and neither Back nor
      // Escape asks again.
      ASSERT_NO_FATAL_FAILURE(Click("MenuBar.Panel.Back"));
      EXPECT_EQ(LeaveQuestionsCount(), 1) << "Back asked nothing";
      ASSERT_TRUE(FramesUntil(TransitionsEndedCheck, 400));
      for (const char* name : {"Back", "Profile", "Settings", "Help"})
      {
         EXPECT_FALSE(MenuButtonActsCheck(name)) << name << " acts under the question";
         EXPECT_TRUE(MenuButtonLooksDisabledCheck(name)) << name << " looks enabled under the question";
      }
      ASSERT_NO_FATAL_FAILURE(Click("MenuBar.Panel.Back"));
      EscapePress();
      EXPECT_EQ(LeaveQuestionsCount(), 1) << "asked twice";
      ASSERT_NO_FATAL_FAILURE(Click("MessageBoxYesNo.Panel.No"));
      ASSERT_TRUE(FramesUntil([] { return LeaveQuestionsCount() == 0 && TransitionsEndedCheck(); }, 400));
      Frame();
      EXPECT_GT(PopupManager::popups.count, 1) << "the game's popup went with the question";
      EXPECT_TRUE(MenuButtonActsCheck("Back")) << "the bar stays shut off after No";

      // Escape asks as Back does.
      EscapePress();
      EXPECT_EQ(LeaveQuestionsCount(), 1) << "Escape asked nothing";
      ASSERT_TRUE(FramesUntil(TransitionsEndedCheck, 400));
      ASSERT_NO_FATAL_FAILURE(Click("MessageBoxYesNo.Panel.No"));
      ASSERT_TRUE(FramesUntil([] { return LeaveQuestionsCount() == 0 && TransitionsEndedCheck(); }, 400));

      // Profile opens its menu over everything, the bar beneath it.
      Frame();
      ASSERT_NO_FATAL_FAILURE(Click("MenuBar.Panel.Profile"));
      EXPECT_GE(PopupManager::IndexGet(profileMenuPopup), 0) << "Profile opened nothing";
      ASSERT_TRUE(FramesUntil(TransitionsEndedCheck, 400));
      EXPECT_FALSE(MenuButtonActsCheck("Back")) << "the bar acts under its profile menu";
      PopupManager::Close(profileMenuPopup);
      Frame();
      Frame();

      // And Back, then Yes, leaves the game.
      ASSERT_NO_FATAL_FAILURE(Click("MenuBar.Panel.Back"));
      ASSERT_TRUE(FramesUntil(TransitionsEndedCheck, 400));
      ASSERT_NO_FATAL_FAILURE(Click("MessageBoxYesNo.Panel.Yes"));
      EXPECT_TRUE(FramesUntil(
          [] { return GameStateManager::current == &mainMenu && !GameStateManager::switchPending; }))
          << "Yes did not leave the game";
      if (GameStateManager::current != &mainMenu)
      {
         ASSERT_NO_FATAL_FAILURE(Leave(game));
      }
   }
}
} // namespace
} // namespace Corvale
