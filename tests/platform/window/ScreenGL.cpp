// The screen under a real window and OpenGL context (run under Xvfb): pixels read back after
// flat boxes, premultiplied and additive textured quads, odd-width RGB textures and the letterbox,
// shader failures, input reaching the frame's records through the event pump, and frames that
// repeat the one on screen going undrawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/Event.h"
#include "core/FileManagerStdio.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseManager.h"
#include "platform/input/PlatformKeys.h"
#include "platform/window/Screen.h"
#include "platform/window/ShaderProgramGLSL.h"
#include "platform/image/Texture.h"
#include "tests/TestSupport.h"
#include "tests/core/FileManagerFaulty.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
// Initialises the engine's memory only if nothing has done so yet, then the event system, once
// before any test runs.
class EngineEnvironment : public ::testing::Environment
{
 public:
   void SetUp() override
   {
      if (!Memory::InitialisedCheck())
      {
         Memory::Init();
      }
      Event::SystemInit();
   }
};
// Registered during static initialisation, so the test framework owns the environment and calls
// its SetUp before the first test.
const ::testing::Environment* const engineEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// Stands in for the application's window procedure: the mouse manager first, then typed
// characters, then the screen.
uptr WindowProcedureTest(PlatformWindow* window, u32 message, uptr wParam, uptr lParam)
{
   uptr result = 0;
   // A message the mouse manager takes ends here with its result, and neither the keyboard nor the
   // screen sees it.
   if (mouseManager.WindowMessageHandle(window, message, wParam, lParam, &result))
   {
      return result;
   }
   if (message == MESSAGE_CHAR)
   {
      // For MESSAGE_CHAR, wParam carries the typed character, which is queued for the keyboard
      // before the screen also gets the message.
      KeyboardCharacterAdd(static_cast<u32>(wParam));
   }
   screen.WindowMessageHandle(window, message, wParam, lParam, &result);
   return result;
}

ScreenSettings WindowedSettings()
{
   // The shared windowed settings with this procedure; the tests below expect them to give a
   // 960x720 client.
   return TestSupport::WindowSettingsGet(WindowProcedureTest);
}

using TestSupport::Pixel;

class ScreenGLTest : public ::testing::Test
{
 protected:
   void Open(const ScreenSettings& settings)
   {
      ASSERT_TRUE(screen.Init(settings));
      // The cleared mark is reset so that the Clear below does clear; while the mark is set, a
      // second clear in the frame does nothing.
      screen.clearedThisFrame = 0;
      // Black, so every pixel that no draw touched reads 0, 0, 0.
      screen.ClearColorSet(ColorRGBA8{0, 0, 0, 255});
      screen.Clear();
   }
   void TearDown() override
   {
      // Every texture made by TextureMake is released before the screen goes down.
      for (Texture& texture : textures)
      {
         texture.Deinit();
      }
      screen.Deinit();
   }
   std::vector<u8> Frame() { return TestSupport::FrameRead(); }
   Pixel At(const std::vector<u8>& frame, int x, int y) { return TestSupport::PixelAt(frame, x, y); }
   // The constructor reserves room for eight, so emplace_back never moves the elements and each
   // pointer handed out stays valid while a test makes at most eight. Formats go by their byte
   // counts: format 1 takes four bytes a texel, format 0 three and format 4 two.
   Texture* TextureMake(const u8* pixels, i32 width, i32 height, i32 format)
   {
      textures.emplace_back();
      Texture* texture = &textures.back();
      EXPECT_TRUE(texture->NameCreate());
      EXPECT_TRUE(texture->PixelsUpload(pixels, width, height, format, 0));
      return texture;
   }
   void Quad(Texture* texture, float x, float y, float w, float h, ColorRGBA8 color, float additive)
   {
      // Four vertices of five floats each: x, y, a zero z, then u and v, in the order top-left,
      // bottom-left, top-right, bottom-right, so the whole texture spans the box.
      const float vertices[20] = {x, y, 0, 0, 0, x, y + h, 0, 0, 1, x + w, y, 0, 1, 0, x + w, y + h, 0, 1, 1};
      screen.TexturedQuadDraw(texture, vertices, color, additive);
   }
   std::vector<Texture> textures = std::vector<Texture>();

 public:
   ScreenGLTest() { textures.reserve(8); }
};

// A margin of two levels either way absorbs rounding in blending, such as 127 against 128 at half
// alpha.
void ExpectPixel(const Pixel& seen, const Pixel& wanted, const char* what)
{
   EXPECT_NEAR(seen.r, wanted.r, 2) << what;
   EXPECT_NEAR(seen.g, wanted.g, 2) << what;
   EXPECT_NEAR(seen.b, wanted.b, 2) << what;
}
} // namespace

TEST_F(ScreenGLTest, FlatBoxesDrawWhereTheyAreAndEmptyOrClippedOnesDrawNothing)
{
   Open(WindowedSettings());
   ASSERT_EQ(screen.clientWidth, 960);
   ASSERT_EQ(screen.clientHeight, 720);
   // Covers x 10..109 and y 20..69, the corners checked below, as two triangles.
   screen.BoxFilledDraw(Box2F{10, 20, 100, 50}, ColorRGBA8{255, 0, 0, 255}, 0.0f, nullptr);
   EXPECT_EQ(screen.trianglesThisFrame, 2);
   const Box2F clip{500, 500, 10, 10};
   screen.BoxFilledDraw(Box2F{0, 0, 100, 100}, ColorRGBA8{0, 255, 0, 255}, 0.0f, &clip);
   screen.BoxFilledDraw(Box2F{300, 300, 0, 100}, ColorRGBA8{0, 255, 0, 255}, 0.0f, nullptr);
   // The box outside the clip and the zero-width box add no triangles.
   EXPECT_EQ(screen.trianglesThisFrame, 2);
   const std::vector<u8> frame = Frame();
   ExpectPixel(At(frame, 10, 20), Pixel{255, 0, 0}, "top-left corner inside");
   ExpectPixel(At(frame, 109, 69), Pixel{255, 0, 0}, "bottom-right corner inside");
   ExpectPixel(At(frame, 110, 40), Pixel{0, 0, 0}, "right of the box");
   ExpectPixel(At(frame, 50, 19), Pixel{0, 0, 0}, "above the box (y grows downwards)");
}

TEST_F(ScreenGLTest, OnlyTheFrameEndLetsTheNextClearClearAgain)
{
   Open(WindowedSettings());
   screen.BoxFilledDraw(Box2F{10, 10, 50, 50}, ColorRGBA8{255, 0, 0, 255}, 0.0f, nullptr);
   screen.Clear();
   ExpectPixel(At(Frame(), 20, 20), Pixel{255, 0, 0}, "a second clear in the same frame does nothing");

   screen.FrameEnd();
   EXPECT_EQ(screen.clearedThisFrame, 0);
   screen.Clear();
   EXPECT_EQ(screen.clearedThisFrame, 1);
   ExpectPixel(At(Frame(), 20, 20), Pixel{0, 0, 0}, "the next frame's clear");
   screen.FrameEnd();
   // Ending a frame twice, with no clear between, leaves the mark clear.
   screen.FrameEnd();
   EXPECT_EQ(screen.clearedThisFrame, 0);
}

TEST_F(ScreenGLTest, TexturedQuadsBlendPremultipliedAndAdditive)
{
   Open(WindowedSettings());
   const u8 white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
   // A 2x2 white texture in format 1, sixteen bytes, so each quad shows its draw colour alone.
   Texture* texture = TextureMake(white, 2, 2, 1);
   screen.BoxFilledDraw(Box2F{0, 0, 400, 100}, ColorRGBA8{0, 0, 255, 255}, 0.0f, nullptr);
   // Half-transparent red over blue: the colour arrives premultiplied by its alpha.
   Quad(texture, 0, 0, 100, 100, ColorRGBA8{255, 0, 0, 128}, 0.0f);
   // Additive 1: green is added to the blue below.
   Quad(texture, 200, 0, 100, 100, ColorRGBA8{0, 255, 0, 255}, 1.0f);
   // Additive 0.5 of white at half alpha: half premultiplied, so blue keeps three quarters.
   Quad(texture, 300, 0, 100, 100, ColorRGBA8{255, 255, 255, 128}, 0.5f);
   // The blue box and three quads, two triangles each: 2 + 3 x 2 = 8.
   EXPECT_EQ(screen.trianglesThisFrame, 8);
   const std::vector<u8> frame = Frame();
   // Red 255 x 128/255 ≈ 128, plus blue 255 x (1 - 128/255) ≈ 127.
   ExpectPixel(At(frame, 50, 50), Pixel{128, 0, 127}, "premultiplied half red over blue");
   ExpectPixel(At(frame, 250, 50), Pixel{0, 255, 255}, "additive green over blue");
   ExpectPixel(At(frame, 350, 50), Pixel{128, 128, 255}, "half additive");
}

TEST_F(ScreenGLTest, OpaqueDrawsCoverWhatLiesBelowAndLeaveBlendingOnForTheNext)
{
   Open(WindowedSettings());
   // Which uploads count as opaque: every alpha at its top, or a format without alpha.
   const u8 rgba[8] = {9, 9, 9, 255, 9, 9, 9, 255};
   const u8 rgbaOneClear[8] = {9, 9, 9, 255, 9, 9, 9, 254};
   const u8 rgb[6] = {255, 0, 0, 255, 0, 0};
   const u8 luminanceAlpha[4] = {200, 255, 100, 0};
   const struct
   {
      const u8* pixels;
      i32 format;
      u8 opaque;
   } uploads[] = {{rgba, 1, 1}, {rgbaOneClear, 1, 0}, {rgb, 0, 1}, {luminanceAlpha, 4, 0}};
   for (const auto& c : uploads)
   {
      EXPECT_EQ(TextureMake(c.pixels, 2, 1, c.format)->opaque, c.opaque) << "format " << c.format;
   }

   // Red over blue, then a half-transparent green box over each: blending is back on after the
   // opaque draws.
   Texture* red = TextureMake(rgb, 2, 1, 0);
   screen.BoxFilledDraw(Box2F{0, 0, 400, 100}, ColorRGBA8{0, 0, 255, 255}, 0.0f, nullptr);
   Quad(red, 0, 0, 100, 100, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   screen.BoxFilledDraw(Box2F{0, 0, 200, 100}, ColorRGBA8{0, 255, 0, 128}, 0.0f, nullptr);
   // An opaque texture in a translucent colour still blends.
   Quad(red, 300, 0, 100, 100, ColorRGBA8{255, 255, 255, 128}, 0.0f);
   const std::vector<u8> frame = Frame();
   // Green at 128 over red leaves 255 x 127/255 = 127 of the red.
   ExpectPixel(At(frame, 50, 50), Pixel{127, 128, 0}, "half green over the opaque red");
   ExpectPixel(At(frame, 150, 50), Pixel{0, 128, 127}, "half green over the opaque blue");
   ExpectPixel(At(frame, 350, 50), Pixel{128, 0, 127}, "half red over blue");
}

TEST_F(ScreenGLTest, RgbTextureOfOddWidthIsNotSkewed)
{
   Open(WindowedSettings());
   // 13 x 2 RGB texels: rows are 39 bytes, not a multiple of four.
   u8 texels[13 * 2 * 3];
   for (int y = 0; y < 2; ++y)
   {
      for (int x = 0; x < 13; ++x)
      {
         u8* p = &texels[(y * 13 + x) * 3];
         // Red rises with x, up to 12 x 19 = 228 within a byte, and green tells the two rows
         // apart, so any skew between rows moves the checked values.
         p[0] = static_cast<u8>(x * 19);
         p[1] = static_cast<u8>(y * 200);
         p[2] = 77;
      }
   }
   Texture* texture = TextureMake(texels, 13, 2, 0);
   // Drawn at its own size from 200, 200, one pixel per texel.
   Quad(texture, 200, 200, 13, 2, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   const std::vector<u8> frame = Frame();
   for (int x : {0, 6, 12})
   {
      ExpectPixel(At(frame, 200 + x, 200), Pixel{x * 19, 0, 77}, "first row");
      ExpectPixel(At(frame, 200 + x, 201), Pixel{x * 19, 200, 77}, "second row");
   }
}

TEST_F(ScreenGLTest, MipmapsOnlyForSquarePowerOfTwoBitmaps)
{
   Open(WindowedSettings());
   struct Case
   {
      i32 width, height;
      u32 flags;
      i32 levels;
   };
   std::vector<u8> pixels(512 * 256 * 4, 255);
   // 512x256 is not square and 100x100 is not a power of two, so each keeps one level; 256x256
   // with the flag gets 256, 128 and so on down to 1, nine levels, and without the flag only one.
   for (const Case& c : {Case{512, 256, TEXTURE_FLAG_MIPMAPS, 1}, Case{256, 256, TEXTURE_FLAG_MIPMAPS, 9},
                         Case{256, 256, 0, 1}, Case{100, 100, TEXTURE_FLAG_MIPMAPS, 1}})
   {
      Texture texture;
      ASSERT_TRUE(texture.NameCreate());
      EXPECT_TRUE(texture.PixelsUpload(pixels.data(), c.width, c.height, 1, c.flags));
      EXPECT_EQ(texture.levelCount, c.levels) << c.width << "x" << c.height;
      texture.Deinit();
   }
   Texture unsupported;
   // Format 7 is refused, and so is an upload of nothing, on a texture that never had a name made.
   EXPECT_FALSE(unsupported.PixelsUpload(pixels.data(), 4, 4, 7, 0));
   EXPECT_FALSE(unsupported.Upload(nullptr, 0));
}

TEST_F(ScreenGLTest, LetterboxLeavesEqualBars)
{
   // A 4:3 virtual area on a 16:9 desktop-sized client: bars of 160 pixels on both sides.
   ScreenSettings settings = WindowedSettings();
   // The desktop is overridden to 1280x720, and the client takes that size.
   settings.desktopOverride = 1;
   settings.desktopOverrideSize[0] = 1280;
   settings.desktopOverrideSize[1] = 720;
   Open(settings);
   ASSERT_EQ(screen.clientWidth, 1280);
   // Wider than the area: the scissor keeps the bars clear.
   screen.BoxFilledDraw(Box2F{-500, 0, 2000, 720}, ColorRGBA8{255, 255, 255, 255}, 0.0f, nullptr);
   const std::vector<u8> frame = Frame();
   // At scale 720 / 720 = 1 the 960-wide picture spans 160..1119, leaving (1280 - 960) / 2 = 160
   // on each side.
   ExpectPixel(At(frame, 159, 360), Pixel{0, 0, 0}, "left bar");
   ExpectPixel(At(frame, 160, 360), Pixel{255, 255, 255}, "left edge of the picture");
   ExpectPixel(At(frame, 1119, 360), Pixel{255, 255, 255}, "right edge of the picture");
   ExpectPixel(At(frame, 1120, 360), Pixel{0, 0, 0}, "right bar");
}

TEST_F(ScreenGLTest, BadShaderIsLoggedAndDrawingGoesOn)
{
   ScreenSettings settings = WindowedSettings();
   // GLSL 1.10 has no implicit int to vec4.
   settings.shaderSources[3] = "#version 110\nvoid main()\n{\n   gl_FragColor = 1;\n}";
   // Open asserts that Init succeeds, so the screen must still start with this fragment source in
   // its settings.
   Open(settings);
   // The same source, compiled on its own, to show that it really fails.
   ShaderProgramGLSL program;
   program.Init();
   program.SourceAdd(SHADER_STAGE_FRAGMENT, settings.shaderSources[3]);
   EXPECT_FALSE(program.Compile());
   program.Deinit();
   screen.BoxFilledDraw(Box2F{0, 0, 10, 10}, ColorRGBA8{255, 255, 255, 255}, 0.0f, nullptr);
   const u8 white[4] = {255, 255, 255, 255};
   // One white texel drawn as a 10x10 quad at 20, 0; the pixel read at 25, 5 lies inside it.
   Quad(TextureMake(white, 1, 1, 1), 20, 0, 10, 10, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   const std::vector<u8> frame = Frame();
   ExpectPixel(At(frame, 25, 5), Pixel{255, 255, 255}, "textured program still works");
}

TEST_F(ScreenGLTest, PumpedKeysAndTextReachTheFrame)
{
   Open(WindowedSettings());
   mouseManager.Init();
   KeyboardStateInit();
   ASSERT_TRUE(PlatformKeyEventPush(VK_BACK, true));
   // A one-byte, a two-byte and a four-byte UTF-8 sequence; each becomes its own readable entry
   // after the backspace.
   ASSERT_TRUE(PlatformTextEventPush("a\xC3\xA9\xF0\x9F\x98\x80"));
   ASSERT_TRUE(PlatformWheelEventPush(1.0f));
   EXPECT_TRUE(screen.MessagesPump());
   // The records are read only after the pump has delivered the events.
   KeyboardStateUpdate(true);
   mouseManager.SystemMouseUpdate(true);
   EXPECT_TRUE(KeyPressedCheck(VK_BACK));
   // The backspace comes first, then the three typed characters: four entries in all.
   ASSERT_EQ(keyboardState.readableCount, 4);
   EXPECT_STREQ(keyboardState.readable[0], "\b");
   EXPECT_STREQ(keyboardState.readable[1], "a");
   EXPECT_STREQ(keyboardState.readable[2], "\xC3\xA9");
   EXPECT_STREQ(keyboardState.readable[3], "\xF0\x9F\x98\x80");
   EXPECT_EQ(mouseStateSystem.wheel, 1);
   mouseManager.Deinit();
   PlatformKeyStateClear();
}

namespace
{
struct WindowChangeCounter
{
   // Counts the OnWindowChange events it is registered for by name.
   int count = 0;
   void OnWindowChange() { ++count; }
};
} // namespace

TEST_F(ScreenGLTest, AltEnterTogglesFullScreenOncePerPress)
{
   Open(WindowedSettings());
   // The toggle is checked only where start-up found a display mode.
   ASSERT_EQ(screen.displayModeFound, 1);
   WindowChangeCounter counter;
   EventMethodRegister(&counter, "OnWindowChange", &WindowChangeCounter::OnWindowChange);
   KeyboardStateInit();
   PlatformKeyStateSet(VK_LMENU, true);
   PlatformKeyStateSet(VK_RETURN, true);
   // With Alt and Return both down, the first update sees a fresh press, switches to full screen
   // and sets deltaResetFlag.
   KeyboardStateUpdate(true);
   screen.KeyboardShortcutsUpdate();
   EXPECT_EQ(screen.fullscreen, 1);
   EXPECT_EQ(deltaResetFlag, 1);
   // The keys are still held, so there is no new press and no second toggle.
   KeyboardStateUpdate(true);
   screen.KeyboardShortcutsUpdate();
   EXPECT_EQ(screen.fullscreen, 1);
   // Return released and then pressed again over two updates makes a new press, which toggles
   // back.
   PlatformKeyStateSet(VK_RETURN, false);
   KeyboardStateUpdate(true);
   PlatformKeyStateSet(VK_RETURN, true);
   KeyboardStateUpdate(true);
   screen.KeyboardShortcutsUpdate();
   EXPECT_EQ(screen.fullscreen, 0);
   // One window-change event for each toggle.
   EXPECT_EQ(counter.count, 2);
   // Unregistered before counter goes out of scope.
   Event::OwnerUnregister(&counter);
   PlatformKeyStateClear();
}

namespace
{
// A blue box and a textured quad moved by the matrix: the frame each still-screen case repeats.
struct StillScene
{
   ColorRGBA8 boxColor{0, 0, 255, 255};
   float shift = 0.0f;
};
} // namespace

TEST_F(ScreenGLTest, AFrameThatRepeatsTheOneOnScreenIsNeitherDrawnNorSwapped)
{
   Open(WindowedSettings());
   // One frame is ended and swapped first, so the frames below start after a completed swap.
   screen.FrameEnd();
   screen.BuffersSwap();
   // The largest u64 as the redraw interval, so that time alone never asks for a redraw until the
   // last change below.
   const u64 never = std::numeric_limits<u64>::max();
   screen.redrawIntervalMicroseconds = never;
   const u8 red[4] = {255, 0, 0, 255};
   const u8 green[4] = {0, 255, 0, 255};
   Texture* texture = TextureMake(red, 1, 1, 1);
   StillScene scene;
   // One frame as the program runs it; whether it was drawn.
   auto frameRun = [&]()
   {
      const u32 drawn = screen.framesDrawn;
      screen.Clear();
      screen.BoxFilledDraw(Box2F{0, 0, 100, 100}, scene.boxColor, 0.0f, nullptr);
      screen.MatrixPush();
      screen.MatrixTranslate(scene.shift, 0.0f);
      Quad(texture, 200, 0, 50, 50, ColorRGBA8{255, 255, 255, 255}, 0.0f);
      screen.MatrixPop();
      screen.FrameEnd();
      // Read here because BuffersSwap puts frameSkipped back to 0.
      const bool skipped = screen.frameSkipped != 0;
      screen.BuffersSwap();
      EXPECT_EQ(screen.frameSkipped, 0) << "the swap takes the mark";
      if (skipped)
      {
         EXPECT_EQ(screen.swapWaited, 0) << "a frame not swapped leaves the loop to pace itself";
      }
      // A frame is either skipped or counted as drawn, never both.
      EXPECT_NE(skipped, screen.framesDrawn != drawn);
      return screen.framesDrawn != drawn;
   };
   // The first run has new content and is drawn; the two repeats are not.
   EXPECT_TRUE(frameRun());
   EXPECT_FALSE(frameRun());
   EXPECT_FALSE(frameRun());
   // The back buffer still holds the frame that was not drawn again.
   std::vector<u8> frame = Frame();
   ExpectPixel(At(frame, 50, 50), Pixel{0, 0, 255}, "the box after undrawn frames");
   ExpectPixel(At(frame, 210, 10), Pixel{255, 0, 0}, "the quad after undrawn frames");

   // Each change must bring one drawn frame, and the same frame run again must not be drawn; undo
   // puts back only what would otherwise force every later frame.
   const struct
   {
      const char* what;
      std::function<void()> change;
      std::function<void()> undo;
   } changes[] = {
       {"a draw's colour",
        [&] {
           scene.boxColor = ColorRGBA8{0, 0, 200, 255};
        },
        [] {}},
       {"the matrix moving a draw", [&] { scene.shift = 300.0f; }, [] {}},
       {"a texture's texels", [&] { texture->PixelsUpload(green, 1, 1, 1, 0); }, [] {}},
       {"the clear colour",
        [] {
           screen.ClearColorSet(ColorRGBA8{0, 0, 40, 255});
        },
        [] {}},
       {"the viewport", [] { screen.ViewportUpdate(); }, [] {}},
       {"a screenshot asked for", [] { screen.screenshotRequested = 1; },
        [] { screen.screenshotRequested = 0; }},
       {"the window exposed",
        []
        {
           // A paint message with no window, as when the window is exposed.
           uptr result = 0;
           screen.WindowMessageHandle(nullptr, MESSAGE_PAINT, 0, 0, &result);
        },
        [] {}},
       {"the redraw interval gone by", [] { screen.redrawIntervalMicroseconds = 0; },
        [&] { screen.redrawIntervalMicroseconds = never; }},
   };
   for (const auto& c : changes)
   {
      c.change();
      EXPECT_TRUE(frameRun()) << c.what;
      c.undo();
      EXPECT_FALSE(frameRun()) << c.what << ", repeated";
   }
   frame = Frame();
   // The quad's last shift of 300 puts it at 500, so 510, 10 lies inside it, and its old place
   // shows the last clear colour, 0, 0, 40.
   ExpectPixel(At(frame, 50, 50), Pixel{0, 0, 200}, "the box's last colour");
   ExpectPixel(At(frame, 510, 10), Pixel{0, 255, 0}, "the quad moved and green");
   ExpectPixel(At(frame, 210, 10), Pixel{0, 0, 40}, "where the quad was: the last clear colour");

   // Held draws: a changed frame is recorded but not drawn until a frame is forced.
   screen.drawsHeld = 1;
   // A new colour while draws are held: the frame differs but is not drawn.
   scene.boxColor = ColorRGBA8{200, 0, 0, 255};
   EXPECT_FALSE(frameRun()) << "a changed frame, held";
   frame = Frame();
   ExpectPixel(At(frame, 50, 50), Pixel{0, 0, 200}, "the box as last drawn, while held");
   // A forced redraw draws the held frame.
   screen.redrawForced = 1;
   EXPECT_TRUE(frameRun()) << "a forced frame, held";
   frame = Frame();
   ExpectPixel(At(frame, 50, 50), Pixel{200, 0, 0}, "the box of the forced frame");
   screen.drawsHeld = 0;
   // Once draws are no longer held, the forced frame's repeat is skipped like any other.
   EXPECT_FALSE(frameRun()) << "the forced frame, repeated";
}

TEST_F(ScreenGLTest, ATextureChangedWithinAFrameLeavesTheEarlierDrawsAsTheySawIt)
{
   // The frame's draws are held back until its end; those made before the upload keep the old texels.
   Open(WindowedSettings());
   const u8 red[4] = {255, 0, 0, 255};
   const u8 green[4] = {0, 255, 0, 255};
   Texture* texture = TextureMake(red, 1, 1, 1);
   // Drawn with red; the upload below changes the texture before the frame ends.
   Quad(texture, 0, 0, 50, 50, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   texture->PixelsUpload(green, 1, 1, 1, 0);
   Quad(texture, 100, 0, 50, 50, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   screen.FrameEnd();
   std::vector<u8> frame = Frame();
   ExpectPixel(At(frame, 10, 10), Pixel{255, 0, 0}, "drawn before the upload");
   ExpectPixel(At(frame, 110, 10), Pixel{0, 255, 0}, "drawn after the upload");

   // A texture deleted within the frame: what was drawn with it stays drawn.
   screen.Clear();
   Quad(texture, 200, 0, 50, 50, ColorRGBA8{255, 255, 255, 255}, 0.0f);
   // Deleted before FrameEnd, after the quad that used it was recorded.
   texture->Deinit();
   screen.FrameEnd();
   ExpectPixel(At(Frame(), 210, 10), Pixel{0, 255, 0}, "drawn before the deletion");
}
// F9 in a save-data folder where folders hold the first screenshot's name and the second one's
// temporary name: the picture is saved under the first name that nothing holds.
TEST_F(ScreenGLTest, TheScreenshotKeySavesUnderTheFirstNameNothingHolds)
{
   TestSupport::TempFolder saveData("screenshot-key");
   // Folders hold the names Snap0000.png and Snap0001.png.tmp, so 0000 and 0001 both count as
   // taken and 0002 is the first free name.
   ASSERT_EQ(mkdir(saveData.Join("Snap0000.png").c_str(), 0755), 0);
   ASSERT_EQ(mkdir(saveData.Join("Snap0001.png.tmp").c_str(), 0755), 0);
   FileManagerStdio saveFolder;
   ASSERT_TRUE(saveFolder.BaseFolderSet(saveData.path.c_str()));
   // The global persistence manager is swapped for this folder and put back at the end.
   FileManager* const persistence = fileManagerPersistence;
   fileManagerPersistence = &saveFolder;
   ScreenSettings settings = WindowedSettings();
   settings.screenshotKey = VK_F9;
   Open(settings);
   KeyboardStateInit();
   screen.FrameEnd();
   // F9 arrives as an event through the pump, as a real press would.
   ASSERT_TRUE(PlatformKeyEventPush(VK_F9, true));
   EXPECT_TRUE(screen.MessagesPump());
   KeyboardStateUpdate(true);
   screen.KeyboardShortcutsUpdate();
   // The shortcut only marks the request; ScreenshotSave does the writing.
   EXPECT_TRUE(screen.screenshotRequested);
   EXPECT_TRUE(screen.ScreenshotSave());
   EXPECT_TRUE(saveFolder.FileCheck("Snap0002.png"));
   EXPECT_TRUE(saveFolder.FolderCheck("Snap0000.png"));
   EXPECT_TRUE(saveFolder.FolderCheck("Snap0001.png.tmp"));
   fileManagerPersistence = persistence;
   PlatformKeyStateClear();
}

// A save-data folder that takes no new file: each screenshot fails and play goes on, and the player
// is told once, with one box, not at every press.
TEST_F(ScreenGLTest, AScreenshotThatCanNotBeWrittenIsToldOnce)
{
   // Static, so the lambda below reaches it without capturing anything.
   static std::vector<std::string> shown;
   shown.clear();
   TestSupport::TempFolder saveData("screenshot-refused");
   TestSupport::FileManagerFaulty saveFolder;
   ASSERT_TRUE(saveFolder.BaseFolderSet(saveData.path.c_str()));
   // Every file open in this folder fails.
   saveFolder.failPoint = TestSupport::FAIL_OPEN;
   FileManager* const persistence = fileManagerPersistence;
   fileManagerPersistence = &saveFolder;
   Open(WindowedSettings());
   TestSupport::LogCapture log;
   LogMessageBoxFunctionSet([](const char*, const char* text, bool) { shown.push_back(text); });
   // Three presses, each after a finished frame, and each one fails.
   for (int press = 0; press < 3; ++press)
   {
      screen.FrameEnd();
      EXPECT_FALSE(screen.ScreenshotSave());
   }
   LogMessageBoxFunctionSet(nullptr);
   fileManagerPersistence = persistence;
   const std::string told =
       "ScreenCommon::ScreenshotSave -- no screenshot could be written in \"" + saveData.path;
   // The message is found once, and not again after its first place.
   const size_t first = log.text.find(told);
   EXPECT_NE(first, std::string::npos) << log.text;
   EXPECT_EQ(log.text.find(told, first + 1), std::string::npos) << log.text;
   // Only one box is shown for the three failures.
   EXPECT_EQ(shown.size(), 1u);
}
} // namespace Corvale
