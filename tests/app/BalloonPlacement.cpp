// Every game as the program runs it, in-process on the built data: wherever a computer's speech
// balloon shows, and wherever each computer seat's balloon would go at the deal and during the
// bidding, the balloon's box lies inside the virtual screen, beside its speaker's panel with no
// other panel nearer, and covers no line of text of a player, team or common panel (names, bids,
// scores), no auction grid and not the menu bar. The oracle is geometry alone: the screen, the
// panels' boxes and text boxes, the grid's and the menu bar's boxes. With CORVALE_SCREENSHOT_DIR
// set, each seat's balloon is shown and saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "app/Minigames.h"
#include "cardgame/Minigame.h"
#include "cardgame/Player.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "core/FileStdio.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/GUIManager.h"
#include "gui/popup/Popup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcessTest.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
// Beside its speaker: the balloon comes at least this near to the speaker's panel.
constexpr float BALLOON_PLACEMENT_NEAR = 24.0f;

struct BalloonPlacementBox
{
   float x, y, width, height;
};

// Boxes that share a strip of area; edges that only touch do not count.
bool BalloonPlacementOverlapCheck(const BalloonPlacementBox& a, const BalloonPlacementBox& b)
{
   return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The gap between two boxes along the axis where they lie furthest apart; 0 when they meet.
float BalloonPlacementGapGet(const BalloonPlacementBox& a, const BalloonPlacementBox& b)
{
   const float dx = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
   const float dy = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
   return std::max(0.0f, std::max(dx, dy));
}

std::string BalloonPlacementBoxText(const BalloonPlacementBox& box)
{
   char text[96];
   std::snprintf(text, sizeof(text), "%.0f,%.0f %.0fx%.0f", box.x, box.y, box.width, box.height);
   return text;
}

BalloonPlacementBox BalloonPlacementWidgetBoxGet(Widget* widget)
{
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   return {at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height};
}

// What a balloon must leave in sight, by name.
struct BalloonPlacementObstacle
{
   std::string what;
   BalloonPlacementBox box;
};

// The text box of every shown label under the widget.
void BalloonPlacementLabelsAdd(Widget* widget, const std::string& what,
                               std::vector<BalloonPlacementObstacle>* out)
{
   if (!widget || !widget->VisibleCheck())
   {
      return;
   }
   LabelWidget* label = dynamic_cast<LabelWidget*>(widget);
   if (label)
   {
      const Point2F at = label->PositionAbsoluteGet();
      const Box2F text = label->TextBoundsGet();
      if (text.width > 0.0f && text.height > 0.0f)
      {
         out->push_back({what + " " + (label->NameGet() ? label->NameGet() : "?"),
                         {at.x + text.x, at.y + text.y, text.width, text.height}});
      }
      return;
   }
   ContainerWidget* container = dynamic_cast<ContainerWidget*>(widget);
   for (i32 i = 0; container && i < container->ChildCountGet(); i++)
   {
      BalloonPlacementLabelsAdd(container->ChildGetAt(i), what, out);
   }
}

// Every line of text of the table's panels, and the auction grid while it shows.
std::vector<BalloonPlacementObstacle> BalloonPlacementObstaclesGet(Minigame* game)
{
   std::vector<BalloonPlacementObstacle> obstacles;
   for (i32 i = 0; i < game->playerPanels.count; i++)
   {
      PlayerPanel* panel = game->playerPanels[i];
      if (panel && panel->visible && panel->widget)
      {
         BalloonPlacementLabelsAdd(panel->widget, "player panel " + std::to_string(i), &obstacles);
      }
   }
   for (i32 i = 0; i < game->teamPanels.count; i++)
   {
      BalloonPlacementLabelsAdd(game->teamPanels[i], "team panel " + std::to_string(i), &obstacles);
   }
   BalloonPlacementLabelsAdd(game->commonPanel, "common panel", &obstacles);
   Widget* grid = game->layer ? game->layer->DescendantGetByPath("Auction") : nullptr;
   if (grid && grid->VisibleCheck())
   {
      obstacles.push_back({"auction grid", BalloonPlacementWidgetBoxGet(grid)});
   }
   // The menu bar is drawn over the table: a balloon beneath it loses the end of its text.
   Popup* menuBar = Minigame::menuBarPopup;
   Widget* bar = menuBar && PopupManager::IndexGet(menuBar) >= 0 && menuBar->layer
                     ? menuBar->layer->DescendantGetByPath("Panel")
                     : nullptr;
   if (bar && bar->VisibleCheck())
   {
      obstacles.push_back({"menu bar", BalloonPlacementWidgetBoxGet(bar)});
   }
   return obstacles;
}

class BalloonPlacementTest : public ProgramInProcessTest
{
 protected:
   // One frame, after which a balloon that shows is checked where it stands.
   void Frame() override
   {
      ProgramInProcessTest::Frame();
      ShownBalloonCheck();
   }

   // A balloon shown in a game, once per line and place.
   void ShownBalloonCheck()
   {
      Minigame* game = dynamic_cast<Minigame*>(GameStateManager::current);
      DialogWidget* balloon = dialogManager.balloon;
      if (!game || !balloon || balloon->StateGet() == DIALOG_STATE_EMPTY)
      {
         shownLast.clear();
         return;
      }
      const BalloonPlacementBox box = BalloonPlacementWidgetBoxGet(balloon);
      const std::string shown =
          std::string(dialogManager.currentDialogName) + " at " + BalloonPlacementBoxText(box);
      if (shown == shownLast)
      {
         return;
      }
      shownLast = shown;
      shownCount++;
      BoxCheck(game, std::string(game->GameNameGet()) + ": the line " + shown, box, speakerPanel);
   }

   // Inside the screen, clear of every panel's text and the auction grid, and near the speaker's
   // panel when one is given.
   void BoxCheck(Minigame* game, const std::string& where, const BalloonPlacementBox& box,
                 PlayerPanel* speaker)
   {
      checked++;
      const float width = static_cast<float>(screen.virtualWidth);
      const float height = static_cast<float>(screen.virtualHeight);
      EXPECT_TRUE(box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= width &&
                  box.y + box.height <= height)
          << where << ": the balloon " << BalloonPlacementBoxText(box) << " leaves the screen";
      for (const BalloonPlacementObstacle& obstacle : BalloonPlacementObstaclesGet(game))
      {
         EXPECT_FALSE(BalloonPlacementOverlapCheck(box, obstacle.box))
             << where << ": the balloon " << BalloonPlacementBoxText(box) << " covers " << obstacle.what
             << " " << BalloonPlacementBoxText(obstacle.box);
      }
      if (speaker && speaker->widget && speaker->visible)
      {
         const BalloonPlacementBox panel = BalloonPlacementWidgetBoxGet(speaker->widget);
         const float gap = BalloonPlacementGapGet(box, panel);
         EXPECT_LE(gap, BALLOON_PLACEMENT_NEAR)
             << where << ": the balloon " << BalloonPlacementBoxText(box)
             << " is far from its speaker's panel " << BalloonPlacementBoxText(panel);
         for (i32 i = 0; i < game->playerPanels.count; i++)
         {
            PlayerPanel* other = game->playerPanels[i];
            if (other && other != speaker && other->visible && other->widget)
            {
               const BalloonPlacementBox otherBox = BalloonPlacementWidgetBoxGet(other->widget);
               EXPECT_GE(BalloonPlacementGapGet(box, otherBox), gap)
                   << where << ": the balloon " << BalloonPlacementBoxText(box)
                   << " lies nearer to player panel " << i << " than to its speaker's";
            }
         }
      }
   }

   // Every computer seat's balloon as its game would place it now, at the balloon's own size.
   void SeatsCheck(Minigame* game, const std::string& when)
   {
      ASSERT_NE(dialogManager.balloon, nullptr) << game->GameNameGet() << " has no balloon";
      const Box2F bounds = dialogManager.balloon->BoundsGet();
      for (i32 i = 0; i < game->players.count; i++)
      {
         const Player* player = game->players[i];
         if (!player || player->human)
         {
            continue;
         }
         const std::string where =
             std::string(game->GameNameGet()) + " " + when + ", seat " + std::to_string(i);
         Point2F at;
         if (!game->PlayerDialogPositionGet(player, &at))
         {
            ADD_FAILURE() << where << ": the seat has no place for its balloon";
            continue;
         }
         BoxCheck(game, where, {at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height},
                  game->PlayerPanelGet(player));
         seatCount++;
         ShotSave(game, player, at, where);
      }
   }

   // With CORVALE_SCREENSHOT_DIR set, the seat's balloon shown whole where its game puts it.
   void ShotSave(Minigame* game, const Player* player, const Point2F& at, const std::string& where)
   {
      const char* folder = std::getenv("CORVALE_SCREENSHOT_DIR");
      if (!folder)
      {
         return;
      }
      PlayerPanel* panel = game->PlayerPanelGet(player);
      dialogManager.position = at;
      dialogManager.WidgetPositionApply();
      dialogManager.DialogPlay("MabelHello", panel ? panel->PortraitGet() : nullptr);
      for (int i = 0; i < 400 && dialogManager.balloon->StateGet() == DIALOG_STATE_REVEALING; i++)
      {
         frameClock.elapsed = frameMs;
         ApplicationUpdate();
      }
      screen.redrawForced = 1;
      frameClock.elapsed = 0;
      ApplicationUpdate();
      const std::vector<u8> frame = TestSupport::FrameRead();
      dialogManager.Stop();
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
      std::string name = where;
      for (char& c : name)
      {
         c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      FileStdio file(std::fopen((std::string(folder) + "/Balloon_" + name + ".png").c_str(), "wb"));
      if (file.stream)
      {
         bitmapLoaderPNG.Save(&bitmap, &file, HEAP_TEMP);
         std::fclose(file.stream);
         file.stream = nullptr;
      }
      bitmap.Free();
   }

   // Each computer says a line through its game's queue, placed as the game places it: the balloon
   // is checked when it shows, with its speaker known. Behind a popup (a bid) the queue waits for
   // the player, and nobody speaks.
   void SeatsSpeak(Minigame* game)
   {
      for (i32 i = 0; i < game->players.count; i++)
      {
         const Player* player = game->players[i];
         if (!player || player->human)
         {
            continue;
         }
         if (PopupOverTableCheck())
         {
            return;
         }
         speakerPanel = game->PlayerPanelGet(player);
         game->ActionCharacterDialogPost(player, "MabelHello", 0);
         const bool shown = FramesUntil(
             [] { return dialogManager.balloon && dialogManager.balloon->StateGet() != DIALOG_STATE_EMPTY; },
             400);
         speakerPanel = nullptr;
         EXPECT_TRUE(shown) << game->GameNameGet() << ": seat " << i << "'s line showed no balloon";
         dialogManager.Stop();
         if (!SettleWait(game))
         {
            ADD_FAILURE() << game->GameNameGet() << " never settled after seat " << i << "'s line";
            return;
         }
      }
   }

   int checked = 0;
   int seatCount = 0;
   int shownCount = 0;
   std::string shownLast;
   // The panel of the seat whose line is awaited, while it is.
   PlayerPanel* speakerPanel = nullptr;
};

TEST_F(BalloonPlacementTest, EveryComputersBalloonLiesOnScreenBesideItsSpeakerClearOfPanelTextAndAuction)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   int games = 0;
   for (i32 g = 0; g < minigames.count; g++)
   {
      Minigame* game = minigames[g];
      if (!MinigameAvailableCheck(game))
      {
         continue;
      }
      games++;
      // A game of one seat has nobody to speak.
      if (game->PlayersCountGet() < 2)
      {
         continue;
      }
      ASSERT_NO_FATAL_FAILURE(Enter(game));
      // The deal: each seat's place as the cards come down.
      FramesUntil([game] { return game->BusyCheck(); }, 40);
      SeatsCheck(game, "at the deal");
      // The computers' first turns and bids, their lines checked as they show, until the player is
      // to act: with a bid popup up, that is the middle of the bidding.
      EXPECT_TRUE(SettleWait(game)) << game->GameNameGet() << " never settled";
      SeatsCheck(game, PopupOverTableCheck() ? "during the bidding" : "once settled");
      SeatsSpeak(game);
      ASSERT_NO_FATAL_FAILURE(Leave(game));
   }
   EXPECT_EQ(games, 72) << "the games were not all found";
   std::printf("Balloon places checked: %d (%d seats, %d lines shown)\n", checked, seatCount, shownCount);
   EXPECT_GE(seatCount, 100) << "too few computer seats were checked";
}
} // namespace
} // namespace Corvale
