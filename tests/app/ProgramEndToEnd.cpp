// Runs the real corvale-cards under the test's X display (Xvfb): it must open its window, run
// frames, save Snap0000.png of the window on F9, and on SIGTERM shut down with status 0, leaving
// Log.txt and Settings.json in the save-data folder; and it must show its splash, skip it on
// Escape and fill the loading screen's bar, then reach the main menu under the profile menu, whose
// Close uncovers it, and whose menu bar closes the program; and its menu bar's settings menu must
// change the music volume and the window for good.
#include <gtest/gtest.h>

#include <vector>

#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;

using ProgramEndToEnd = MainMenuGameFixture;

TEST_F(ProgramEndToEnd, RunsFramesTakesAScreenshotAndShutsDownCleanly)
{
   const std::string snapshot = saveFolder + "/Snap0000.png";
   ASSERT_NE(Snap()->bitmap, nullptr) << "F9 saved no screenshot";
   EXPECT_EQ(lastShot, snapshot);
   Stop();

   const std::string png = FileRead(snapshot);
   ASSERT_GE(png.size(), 33u) << "no valid " << snapshot;
   EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8), 0);
   EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
   EXPECT_EQ(BigEndianRead(png, 16), 960u);
   EXPECT_EQ(BigEndianRead(png, 20), 720u);

   EXPECT_TRUE(FileExists(saveFolder + "/Log.txt"));
   const std::string settingsText = FileRead(saveFolder + "/Settings.json");
   EXPECT_NE(settingsText.find("\"Fullscreen\": false"), std::string::npos) << settingsText;
   EXPECT_NE(settingsText.find("\"PreparedAreaWindowedEnabled\""), std::string::npos) << settingsText;
   // The first start signs in the default profile and saves it at the end.
   EXPECT_NE(settingsText.find("\"Profile\": \"Player\""), std::string::npos) << settingsText;
   EXPECT_NE(settingsText.find("\"FolderNumber\": 0"), std::string::npos) << settingsText;
   EXPECT_TRUE(FileExists(saveFolder + "/Profiles/0/Profile.json"));
}

// The title card first; Escape skips it; the loading screen's bar fills over its felt and the panel leaves
// for the main menu; the program then ends cleanly with nothing logged.
TEST_F(ProgramEndToEnd, SplashSkipsToTheLoadingScreenWhoseBarFills)
{
   if (!x11.fakeKeyEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys";
   }
   // The splash and the loading screen can pass in a few frames: F9 goes again and again until the
   // next picture is there, so that one is taken in as many of those frames as can be.
   const auto SnapPressing = [this]()
   {
      const std::string path = ShotPathGet(taken++);
      lastShot = path;
      while (window && !FileExists(path) && !ProgramEndedCheck() &&
             std::chrono::steady_clock::now() < deadline)
      {
         x11.KeyTap(window, XK_F9);
         std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
      auto shot = std::make_unique<Snapshot>(path);
      while (!shot->bitmap && FileExists(path) && std::chrono::steady_clock::now() < deadline)
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(50));
         shot = std::make_unique<Snapshot>(path);
      }
      if (shot->bitmap)
      {
         StepPassed();
      }
      return shot;
   };

   // The title card's felt: green at the centre of the screen, the rest black.
   bool titleSeen = false;
   while (!titleSeen && window && std::chrono::steady_clock::now() < deadline)
   {
      std::unique_ptr<Snapshot> shotRead = SnapPressing();
      if (!shotRead->bitmap)
      {
         continue;
      }
      const Snapshot& shot = *shotRead;
      const Rgb centre = shot.At(480, 600);
      const Rgb felt = shot.At(480, 560);
      titleSeen = centre.r + centre.g + centre.b < 10 && felt.g > felt.r + 20 && felt.g > 40;
   }
   EXPECT_TRUE(titleSeen) << "the splash's title card never showed";

   x11.KeyTap(window, XK_Escape);
   // The splash is black under its title card, which alone reaches x 120; the loading screen's
   // felt fills the whole screen. The loading panel's gold border runs down x 261, and its bar's
   // gold fill reaches x 650 only once everything is loaded.
   bool panelSeen = false, barFull = false, ended = false;
   while (!ended && window && std::chrono::steady_clock::now() < deadline)
   {
      std::unique_ptr<Snapshot> shotRead = SnapPressing();
      if (!shotRead->bitmap)
      {
         continue;
      }
      const Snapshot& shot = *shotRead;
      if (MainMenuCheck(shot) || ProfileMenuCheck(shot) || LanguageMenuCheck(shot))
      {
         ended = panelSeen;
         EXPECT_TRUE(panelSeen) << "the main menu came before the loading screen";
         break;
      }
      const Rgb side = shot.At(120, 360);
      const Rgb below = shot.At(480, 600);
      const bool felt = below.g > below.r + 15 && below.g > 30;
      if (!felt && side.r + side.g + side.b > 30)
      {
         // The title card, or the main menu's backdrop fading in before its menu bar shows.
         continue;
      }
      bool panel = false;
      for (int y = 0; y < 720; y += 2)
      {
         const Rgb fill = shot.At(650, y);
         barFull = barFull || (fill.r > 180 && fill.g > 130 && fill.b < 120);
         const Rgb border = shot.At(261, y);
         panel = panel || (border.r > 150 && border.g > 120);
      }
      panelSeen = panelSeen || panel;
   }
   EXPECT_TRUE(panelSeen) << "the loading screen never showed";
   EXPECT_TRUE(barFull) << "the loading bar never filled";
   EXPECT_TRUE(ended) << "the loading screen never left for the main menu";

   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
// Past splash and loading the main menu shows under the profile menu; once that is closed, the
// menu bar's Back asks to close the program, and Yes ends it with status 0.
TEST_F(ProgramEndToEnd, ReachesTheMainMenuAndClosesThroughTheMenuBar)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Once the entry transitions are over, the panel, the preview and the buttons make far more
   // than one colour.
   std::unique_ptr<Snapshot> shot;
   ASSERT_TRUE(ScreenSettle([](const Snapshot& seen) { return HeaderGet(seen); }, &shot));
   EXPECT_TRUE(ManyColoursCheck(*shot, 960)) << "the main menu is nearly one flat colour";

   ASSERT_NO_FATAL_FAILURE(CloseThroughTheMenuBar(0));
   const std::string settingsText = FileRead(saveFolder + "/Settings.json");
   EXPECT_NE(settingsText.find("\"Language\": \"English\""), std::string::npos) << settingsText;
}

// The menu bar's Settings opens the settings menu; the music volume slider's increase button
// raises the volume, the wide window shows the whole prepared area, Play closes the menu, and
// both stay when the program ends. Each screen on the way is kept in "test-screens".
TEST_F(ProgramEndToEnd, TheSettingsMenuRaisesTheMusicAndWidensTheWindowForGood)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   ScreenKeep(profileMenuShot, screens + "/ProfileMenu.png", 960);
   ASSERT_TRUE(ScreenSettle([](const Snapshot& seen) { return HeaderGet(seen); }));
   ScreenKeep(lastShot, screens + "/MainMenu.png", 960);

   int x = 0, y = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("MenuBar", "Panel.Settings", &x, &y));
   int tabX = 0, tabY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.SubmenuButtons.Environment", &tabX, &tabY));
   float tab[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("SettingsMenu", "Panel.SubmenuButtons.Environment", tab));
   // Above the tab's caption, near its left end: left of the main menu's panel, whose gold rim
   // the tab's middle lies over.
   tabX = static_cast<int>(tab[0]) + 20;
   tabY -= 14;
   // The settings menu: the environment page's gold tab, where the profile menu has none.
   ASSERT_TRUE(ClickUntil(
       x, y, [&](const Snapshot& shot) { return GoldCheck(shot.At(tabX, tabY)) && !ProfileMenuCheck(shot); },
       [](const Snapshot& shot) { return MainMenuCheck(shot); }))
       << "the menu bar's Settings opened no settings menu";

   // The music volume slider's track, where its thumb moves (the increase button, lit under the
   // pointer, left out).
   float track[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("SettingsMenu", "Panel.Submenus.Environment.MusicVolume", track));
   const Point trackCentre{static_cast<int>(track[0] + 190), static_cast<int>(track[1] + track[3] / 2)};
   const auto trackGet = [&](const Snapshot& seen)
   {
      std::vector<int> pixels;
      for (int py = trackCentre.y - 15; py < trackCentre.y + 15; ++py)
      {
         for (int px = trackCentre.x - 150; px < trackCentre.x + 150; ++px)
         {
            const Rgb c = seen.At(px, py);
            pixels.push_back(c.r << 16 | c.g << 8 | c.b);
         }
      }
      return pixels;
   };
   // The page at rest before its first click: a click while it moves in is lost.
   std::unique_ptr<Snapshot> shot;
   ASSERT_TRUE(ScreenSettle(trackGet, &shot)) << "the settings menu never came to rest";
   ScreenKeep(lastShot, screens + "/SettingsMenu.png", 960);

   // One step up: the thumb moves in the frame that takes the click, and each screenshot shows
   // every click sent before it, so a thumb unmoved over several looks means the click was lost
   // and another is no second step.
   const std::vector<int> volumeBefore = trackGet(*shot);
   ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Environment.MusicVolume.IncreaseButton",
                                     &x, &y));
   int look = 0;
   ASSERT_TRUE(ScreenWait(
       [&](const Snapshot& seen)
       {
          if (trackGet(seen) != volumeBefore)
          {
             return true;
          }
          if (look++ % 6 == 0)
          {
             x11.Click(window, x, y, 0);
          }
          return false;
       }))
       << "the increase button did not move the music volume's thumb";

   // The wide window is a radio button: a second click on it changes nothing.
   ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Environment.WideWindow", &x, &y));
   // The wide window shows the prepared area from x -160: the virtual area moves right by 160.
   const int wide = 160;
   Window widened = 0;
   for (look = 0; !widened && std::chrono::steady_clock::now() < deadline; ++look)
   {
      if (look % 50 == 0)
      {
         x11.Click(window, x, y);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      widened = x11.WindowFind(1280, 720);
   }
   ASSERT_EQ(widened, window) << "the window did not widen to 1280 x 720";
   // The program takes the new size a few frames after X does: screenshots until one is wide.
   ASSERT_TRUE(ScreenWait([](const Snapshot& seen) { return seen.bitmap->width == 1280; }))
       << "no screenshot came 1280 wide";
   ScreenKeep(lastShot, screens + "/SettingsMenuWide.png", 1280);

   ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Environment.Play", &x, &y));
   ASSERT_TRUE(ClickUntil(
       x + wide, y,
       [&](const Snapshot& shot)
       { return MainMenuCheck(shot, wide) && !GoldCheck(shot.At(tabX + wide, tabY)); },
       [&](const Snapshot& shot) { return GoldCheck(shot.At(tabX + wide, tabY)); }))
       << "Play did not close the settings menu";

   ASSERT_NO_FATAL_FAILURE(CloseThroughTheMenuBar(wide, screens + "/ConfirmCloseProgram.png"));
   const std::string profileText = FileRead(saveFolder + "/Profiles/0/Profile.json");
   EXPECT_NE(profileText.find("\"MusicVolume\": 71"), std::string::npos) << profileText;
   const std::string settingsText = FileRead(saveFolder + "/Settings.json");
   EXPECT_NE(settingsText.find("\"PreparedAreaWindowedEnabled\": true"), std::string::npos) << settingsText;
   EXPECT_NE(settingsText.find("\"Profile\": \"Player\""), std::string::npos) << settingsText;
}
// Hearts from the main menu: the selector steps down from Solitaire to Hearts, Play starts it, and the
// human's fanned hand lies face up at the bottom of the table; the screen is kept in
// "test-screens".
TEST_F(ProgramEndToEnd, HeartsStartsFromTheMainMenuWithTheHumansHandDealt)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   const std::string screens = BuildFolderGet() + "/test-screens";
   std::filesystem::create_directories(screens);
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Hearts is the fourteenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(13));
   // The hand: thirteen cards from x 330 on, their white faces along y 690, where the main menu
   // shows only felt.
   const auto dealtCheck = [](const Snapshot& shot)
   {
      int white = 0;
      for (int px = 330; px < 720; ++px)
      {
         const Rgb colour = shot.At(px, 690);
         white += colour.r > 225 && colour.g > 225 && colour.b > 225 ? 1 : 0;
      }
      return white > 250;
   };
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "HeartsNotDealt.png"));
   ScreenKeep(lastShot, screens + "/Hearts.png", 960);
   Stop();
}
} // namespace
