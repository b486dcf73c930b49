// The window, texts and GUI that a card game's on-screen tests run in, opened and closed in the
// program's order, and one frame as the program runs it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/ProgressionManager.h"
#include "core/TextManager.h"
#include "gui/GUIManager.h"
#include "gui/state/FadeManager.h"
#include "platform/image/ImageManagerOpenGL.h"
#include "platform/image/TextureManagerOpenGL.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseManager.h"
#include "platform/input/MouseState.h"
#include "platform/input/PlatformKeys.h"
#include "platform/sprite/FontManager.h"
#include "platform/sprite/SpriteManager.h"
#include "platform/window/Screen.h"
#include "tests/cardgame/GameHarness.h"
#include "tests/TestSupport.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
class CardTableWindow
{
 public:
   // The window, English texts, input, the fade and the GUI; false without a display.
   bool Open()
   {
      if (!screen.Init(WindowSettingsGet(WindowProcedureScreen)))
      {
         return false;
      }
      opened = true;
      static const u32 english = 0;
      textManager.Init();
      textManager.LanguageSet(&english);
      textManager.FileAdd("Text");
      KeyboardStateInit();
      mouseStateSystem = MouseState();
      mouseStateSystem.present = 1;
      FadeManager::Reset();
      ProgressionManager::Init();
      GUIManager::Init();
      return true;
   }

   // Leaves the game, runs afterLeave, then closes everything in reverse; no sprite file may stay.
   void Close(GameHarness& harness, const std::function<void()>& afterLeave = nullptr)
   {
      harness.Leave();
      if (afterLeave)
      {
         afterLeave();
      }
      GUIManager::Deinit();
      ProgressionManager::Deinit();
      textManager.Deinit();
      textManager.LanguageSet(nullptr);
      FontManager::Deinit();
      EXPECT_EQ(SpriteManager::resourceFiles.count, 0) << "a sprite file stayed loaded";
      imageManager.Deinit();
      textureManager.Deinit();
      PlatformKeyStateClear();
      if (opened)
      {
         screen.Deinit();
         opened = false;
      }
   }

   // The harness's game reads the built data's fonts, sprites, GUI layers and texts, and the
   // graphics constants' templates; false when the build has made no GUI art yet.
   template <typename Harness> static bool ShippedDataUse(Harness& harness)
   {
      const std::string data = BuildDataFolderGet();
      if (!std::filesystem::exists(data + "/Graphics/GUI/Solitaire/ButtonUp.png"))
      {
         return false;
      }
      const std::string base = harness.folder.path;
      std::filesystem::create_directories(base + "/Graphics");
      for (const char* folder : {"Graphics/Fonts", "Graphics/Sprites", "Graphics/GUI", "Text"})
      {
         std::filesystem::create_directory_symlink(data + "/" + folder, base + "/" + folder);
      }
      std::ifstream file(data + "/Graphics/GraphicsConsts.json");
      harness.ConstsWithTemplatesSet(
          std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
      return true;
   }

   // One frame as the program runs it: window events, keys, the GUI's pointer input, the game.
   static void FrameRun(GameHarness& harness)
   {
      screen.MessagesPump();
      KeyboardStateUpdate(true);
      GUIManager::Update(16);
      harness.Frame();
   }

   // Frames until the condition holds; false after a generous cap.
   template <class Condition> static bool RunUntil(GameHarness& harness, Condition condition)
   {
      for (i32 frame = 0; frame < 30000; ++frame)
      {
         if (condition())
         {
            return true;
         }
         FrameRun(harness);
      }
      return false;
   }

   bool opened = false;
};
} // namespace TestSupport
} // namespace Corvale
