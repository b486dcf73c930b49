// The program's menus at rest, brought up in-process on the built data: once a menu has settled,
// its frames are neither drawn nor swapped, the pixels stay those a full draw gives, and the
// cursor moving over a button is drawn at once.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "app/SolitaireMenu.h"
#include "gui/state/GameStateManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcess.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
class StillScreenTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      started = ProgramInProcess::Start(TestSupport::BuildDataFolderGet().c_str());
      if (!started)
      {
         ASSERT_FALSE(TestSupport::ProgramStartExpectedCheck())
             << "the program did not start, with a display and the built data at hand";
         GTEST_SKIP() << "no built data or no display";
      }
      // However slow the machine, the once-a-second redraw must not count as a change here.
      screen.redrawIntervalMicroseconds = std::numeric_limits<u64>::max();
      mouseStateSystem.present = 1;
      mouseStateSystem.x = 950;
      mouseStateSystem.y = 710;
   }

   void TearDown() override
   {
      if (started)
      {
         ProgramInProcess::Stop();
      }
   }

   void Frame(u32 elapsed = 16)
   {
      frameClock.elapsed = elapsed;
      ApplicationUpdate();
      mouseStateSystem.previousButtons = mouseStateSystem.frameButtons;
      std::memcpy(keyboardState.previous, keyboardState.current, sizeof(keyboardState.current));
   }

   // The menu alone, entered, until a frame goes undrawn; false if none does in 20 s of frames.
   bool MenuSettle(RootMenu* menu)
   {
      GameStateManager::Deinit();
      GameStateManager::Init(nullptr);
      GameStateManager::Push(menu);
      for (int i = 0; i < 1200; ++i)
      {
         const u32 skipped = screen.framesSkipped;
         Frame();
         if (screen.framesSkipped != skipped && GameStateManager::current == menu)
         {
            return true;
         }
      }
      return false;
   }

   bool started = false;
};

TEST_F(StillScreenTest, SettledMenusAreNotDrawnAgainUntilTheCursorMoves)
{
   const struct
   {
      const char* name;
      RootMenu* menu;
      // The main menu's portrait may blink once in the frames counted: eyes shut, eyes open.
      u32 drawsAtRestMax;
      int buttonX;
      int buttonY;
   } menus[] = {{"solitaire menu", &solitaireMenu, 0, 495, 153}, {"main menu", &mainMenu, 2, 478, 557}};
   for (const auto& m : menus)
   {
      mouseStateSystem.x = 950;
      mouseStateSystem.y = 710;
      ASSERT_TRUE(MenuSettle(m.menu)) << m.name << " never came to rest";
      const u32 drawn = screen.framesDrawn;
      for (int i = 0; i < 30; ++i)
      {
         Frame();
      }
      EXPECT_LE(screen.framesDrawn - drawn, m.drawsAtRestMax) << m.name << ": frames drawn at rest";
      const std::vector<u8> still = TestSupport::FrameRead();
      const u32 beforeForced = screen.framesDrawn;
      screen.redrawForced = 1;
      // No time passes: the portrait must not blink between the two pictures.
      Frame(0);
      EXPECT_EQ(screen.framesDrawn, beforeForced + 1) << m.name << ": a forced redraw";
      EXPECT_TRUE(still == TestSupport::FrameRead()) << m.name << ": a full draw changes the pixels at rest";

      const u32 beforeMove = screen.framesDrawn;
      mouseStateSystem.x = m.buttonX;
      mouseStateSystem.y = m.buttonY;
      Frame();
      EXPECT_EQ(screen.framesDrawn, beforeMove + 1) << m.name << ": the cursor over a button";
   }
}
} // namespace
} // namespace Corvale
