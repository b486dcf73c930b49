// Go Fish, Euchre and Spades as a player without sound meets them (the tests' null output), in
// English, German and Russian, in-process on the built data, with the computers playing every seat
// so that the table goes on by itself: no line is spoken aloud, and each computer's line comes out
// whole and stands at least its reading time before the game goes on, from the north and east
// seats as from the west (a hand's results are taken in with their OK until each has spoken).
// With CORVALE_SCREENSHOT_DIR set, each line is saved there as it stands whole.
#include <gtest/gtest.h>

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
#include "cardgame/Minigame.h"
#include "cardgame/Player.h"
#include "cardgame/PlayerPanel.h"
#include "core/FileStdio.h"
#include "core/TextManager.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/popup/Popup.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LayerWidget.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/sound/SoundStreamSource.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcessTest.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
// Long frames: the lines' times are counted in them as a player's clock counts them.
constexpr u32 BALLOON_READING_FRAME_MS = 100;

class BalloonReadingTest : public ProgramInProcessTest
{
 protected:
   BalloonReadingTest() { frameMs = BALLOON_READING_FRAME_MS; }

   void Frame() override
   {
      // Each frame drawn whole, for the shots.
      screen.redrawForced = std::getenv("CORVALE_SCREENSHOT_DIR") ? 1 : screen.redrawForced;
      ProgramInProcessTest::Frame();
      now += frameMs;
   }

   // The seat whose portrait talks for the line, or -1.
   static i32 SpeakerSeatGet(Minigame* game)
   {
      for (i32 i = 0; dialogManager.speaker && i < game->playerPanels.count; i++)
      {
         if (game->playerPanels[i]->PortraitGet() == dialogManager.speaker)
         {
            return game->PlayerIndexGet(game->PlayerGet(game->playerPanels[i]->playerID));
         }
      }
      return -1;
   }

   // A hand's results are taken in with their OK, as a player does, so that the next hand is
   // dealt.
   void ResultsContinue()
   {
      for (i32 i = 0; i < PopupManager::popups.count; i++)
      {
         Popup* popup = PopupManager::popups[i];
         Widget* ok = popup != Minigame::menuBarPopup && popup->layer
                          ? popup->layer->DescendantGetByPath("Panel.OK")
                          : nullptr;
         if (!ok || !ok->VisibleCheck() || !ok->EnabledCheck() || popup->ClosingCheck())
         {
            continue;
         }
         Press(ok);
         Frame();
         PointerRest();
         return;
      }
   }

   // With CORVALE_SCREENSHOT_DIR set, the table as it shows now.
   void ShotSave(const std::string& name)
   {
      const char* folder = std::getenv("CORVALE_SCREENSHOT_DIR");
      if (!folder)
      {
         return;
      }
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
      FileStdio file(std::fopen((std::string(folder) + "/" + name + ".png").c_str(), "wb"));
      if (file.stream)
      {
         bitmapLoaderPNG.Save(&bitmap, &file, HEAP_TEMP);
         std::fclose(file.stream);
         file.stream = nullptr;
      }
      bitmap.Free();
   }

   // The game entered in that language, its settings closed, every seat played by a computer;
   // lines are followed until each computer seat has said one.
   void Read(const char* gameName, u32 language)
   {
      const std::string where = std::string(gameName) + " in " + TextManager::LanguageNameGet(language);
      LanguageCurrentSet(language);
      Minigame* game = MinigameGetByName(gameName);
      ASSERT_NE(game, nullptr) << gameName;
      SCOPED_TRACE(where);
      ASSERT_NO_FATAL_FAILURE(Enter(game));
      game->players[0]->human = false;

      std::set<i32> seats;
      int lines = 0;
      std::string line;
      u32 wholeAt = 0;
      u32 readingTime = 0;
      bool whole = false;
      // Told once: a line spoken aloud would be so in frame after frame.
      int spokenFrames = 0;
      for (int frame = 0; frame < 6000 && (seats.size() < 3 || !line.empty()); frame++)
      {
         Frame();
         DialogWidget* balloon = dialogManager.balloon;
         ASSERT_NE(balloon, nullptr);
         const i32 state = balloon->StateGet();
         spokenFrames += dialogManager.speechSource->StreamActiveCheck() ? 1 : 0;
         if (state == DIALOG_STATE_EMPTY && frame % 20 == 0)
         {
            ResultsContinue();
         }
         if (state == DIALOG_STATE_EMPTY)
         {
            if (!line.empty())
            {
               EXPECT_TRUE(whole) << where << ": " << line << " closed before it was out whole";
               EXPECT_GE(now - wholeAt, readingTime) << where << ": " << line << " stood whole "
                                                     << now - wholeAt << " ms, less than its reading time";
               line.clear();
            }
            continue;
         }
         if (line.empty())
         {
            line = dialogManager.currentDialogName;
            whole = false;
            const i32 seat = SpeakerSeatGet(game);
            EXPECT_GT(seat, 0) << where << ": " << line << " has no computer seat's face";
            seats.insert(seat);
            lines++;
         }
         if (state == DIALOG_STATE_TEXT_COMPLETE && !whole)
         {
            whole = true;
            wholeAt = now;
            readingTime = DialogManager::ReadingTimeGet(balloon->PageCharacterCountGet());
            std::string name = "Reading_" + std::string(gameName) + "_" +
                               TextManager::LanguageNameGet(language) + "_" + std::to_string(lines) +
                               "_seat" + std::to_string(SpeakerSeatGet(game)) + "_" + line;
            ShotSave(name);
         }
      }
      EXPECT_EQ(spokenFrames, 0) << where << ": lines were spoken aloud";
      EXPECT_EQ(seats, (std::set<i32>{1, 2, 3})) << where << ": not every computer seat was read";
      ASSERT_NO_FATAL_FAILURE(Leave(game));
   }

   // Milliseconds of frames since the program started.
   u32 now = 0;
};

TEST_F(BalloonReadingTest, EveryComputersLineStandsWholeItsReadingTimeWithoutSound)
{
   ASSERT_NO_FATAL_FAILURE(MainMenuStart());
   // English, German, Russian.
   for (u32 language : {0u, 4u, 5u})
   {
      for (const char* game : {"GoFish", "Euchre", "Spades"})
      {
         ASSERT_NO_FATAL_FAILURE(Read(game, language));
      }
   }
}
} // namespace
} // namespace Corvale
