// The walk from the main menu to a game's table that the games' end-to-end tests share: the
// selector stepped down to the game, then Play (and the settings' Play of a game entered the first
// time) until the table shows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/app/CardTableShots.h"
#include "tests/app/ProgramTestSupport.h"

namespace ProgramTestSupport
{
class MainMenuGameFixture : public ProgramFixture
{
 protected:
   // The main menu's selector steps down that many games. A key pressed while the menu still
   // slides is lost, so each Down waits for the selector at rest, and the next for the move.
   void SelectorStep(int steps)
   {
      ASSERT_NO_FATAL_FAILURE(SelectorCount(steps, [](const Snapshot& shot) { return HeaderGet(shot); }));
   }

   // The game's name and the selector above it, summed with weights: a move changes it.
   static long long HeaderGet(const Snapshot& shot)
   {
      long long sum = 0;
      for (int py = 130; py < 225; py += 3)
      {
         for (int px = 170; px < 790; px += 3)
         {
            const Rgb colour = shot.At(px, py);
            sum += (colour.r * 3 + colour.g * 5 + colour.b * 7) * (px + 7 * py);
         }
      }
      return sum;
   }

   template <typename Measure> void SelectorCount(int steps, Measure header)
   {
      std::unique_ptr<Snapshot> shot;
      ASSERT_TRUE(ScreenSettle(header, &shot)) << "the main menu never came to rest";
      for (int step = 0; step < steps; ++step)
      {
         const long long previous = header(*shot);
         int look = 0;
         // Down again only after many looks at an unmoved header: a key taken makes the
         // selector move within a frame or two, and a second Down would skip a game.
         ASSERT_TRUE(ScreenWait(
             [&](const Snapshot& seen)
             {
                if (header(seen) != previous)
                {
                   return true;
                }
                if (look++ % 12 == 0)
                {
                   x11.KeyTap(window, XK_Down);
                }
                return false;
             }))
             << "the main menu did not move to its next game at step " << step;
         ASSERT_TRUE(ScreenSettle(header, &shot)) << "the selector never came to rest at step " << step;
      }
   }

   // Two clicks within the program's double-click interval.
   void DoubleClick(Point at)
   {
      XWindowAttributes attributes;
      if (!x11.windowAttributesGet(x11.display, window, &attributes))
      {
         return;
      }
      x11.fakeMotionEvent(x11.display, -1, attributes.x + at.x, attributes.y + at.y, 0);
      x11.flush(x11.display);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      for (int i = 0; i < 2; i++)
      {
         x11.fakeButtonEvent(x11.display, 1, True, 0);
         x11.flush(x11.display);
         std::this_thread::sleep_for(std::chrono::milliseconds(40));
         x11.fakeButtonEvent(x11.display, 1, False, 0);
         x11.flush(x11.display);
         std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
   }

   // How long the table must show before it counts as shown (two looks at least this far apart).
   static constexpr std::chrono::milliseconds SHOWN_TIME{400};

   // Play, then the settings' Play of a game entered the first time, until the table shows. The
   // settings open on the game's page, or on the environment's for a game without options or card
   // styles.
   void PlayUntil(const std::function<bool(const Snapshot&)>& shown, std::unique_ptr<Snapshot>* shot,
                  const std::string& notShownName = "TableGamesNotShown.png",
                  const char* settingsPlay = "Panel.Submenus.Game.Play")
   {
      int x = 0, y = 0, playX = 0, playY = 0;
      ASSERT_TRUE(LayerFiles::CentreGet("MainMenu", "MenuPanel.Play", &x, &y));
      ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", settingsPlay, &playX, &playY));
      bool seen = false;
      std::string lastRead;
      // The main menu sliding away shows its game's picture across the screen, where a look can
      // find what the check asks of the table: on a loaded machine a check passed there, and the
      // settings that came next were never played. The table counts as shown once the check has
      // passed in two looks at least SHOWN_TIME apart.
      bool shownBefore = false;
      auto shownSince = std::chrono::steady_clock::now();
      for (int look = 0; !seen && window && std::chrono::steady_clock::now() < deadline; ++look)
      {
         if (!shownBefore && look % 20 == 0)
         {
            x11.Click(window, x, y);
         }
         else if (!shownBefore && look % 20 == 10)
         {
            x11.Click(window, playX - 50, playY);
         }
         *shot = Snap();
         if (!(*shot)->bitmap)
         {
            break;
         }
         lastRead = lastShot;
         const bool shownNow = shown(**shot);
         const auto now = std::chrono::steady_clock::now();
         if (shownNow && !shownBefore)
         {
            shownSince = now;
         }
         seen = shownNow && shownBefore && now - shownSince >= SHOWN_TIME;
         shownBefore = shownNow;
         if (shownNow && !seen)
         {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
         }
      }
      if (seen)
      {
         StepPassed();
      }
      if (!seen && !lastRead.empty())
      {
         ScreenKeep(lastRead, ScreensFolderGet() + "/" + notShownName, 960);
      }
      ASSERT_TRUE(seen) << "the table never showed";
   }

   // Out of the game (its key names its constants) through the quit question (Escape, then Yes)
   // until the main menu shows. Each is pressed only when the screen asks for it: Escape on the
   // table without the question (a second Escape would close a question still moving in, so only
   // after many looks), Yes while the question shows where the game's table puts it.
   void MainMenuReturn(const char* game)
   {
      int yesX = 0, yesY = 0, noX = 0, noY = 0, playX = 0, playY = 0;
      ASSERT_TRUE(LayerFiles::PopupCentreGet(game, "MessageBoxYesNo", "Panel.Yes", &yesX, &yesY));
      ASSERT_TRUE(LayerFiles::PopupCentreGet(game, "MessageBoxYesNo", "Panel.No", &noX, &noY));
      ASSERT_TRUE(LayerFiles::CentreGet("MainMenu", "MenuPanel.Play", &playX, &playY));
      // The menu bar shows over the table too: the main menu is known by its Play, and only
      // once the question has been answered.
      bool asked = false;
      int escapeLook = 0, yesLook = 0;
      ASSERT_TRUE(ScreenWait(
          [&](const Snapshot& seen)
          {
             if (ButtonCheck(seen, yesX, yesY) && ButtonCheck(seen, noX, noY))
             {
                asked = true;
                if (yesLook++ % 5 == 0)
                {
                   x11.Click(window, yesX, yesY);
                }
                return false;
             }
             yesLook = 0;
             if (asked && MainMenuCheck(seen) && ButtonCheck(seen, playX, playY))
             {
                return true;
             }
             // No Escape once asked: on the main menu it would ask to close the program.
             if (!asked && escapeLook++ % 12 == 0)
             {
                x11.KeyTap(window, XK_Escape);
             }
             return false;
          }))
          << "the quit question led back to no main menu";
   }
};
} // namespace ProgramTestSupport
