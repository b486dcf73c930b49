// Button captions drawn with our own fonts under Xvfb: captions with and without descenders or
// accents, in Latin and Cyrillic, share one baseline in buttons of one height, and it sits where
// the capitals look centred. The frame is kept as CaptionBaselines.png beside the test program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "tests/gui/WindowLayerTestSupport.h"
#include "tests/platform/ScreenTestSupport.h"
#include "core/FileManagerStdio.h"
#include "gui/GUIManager.h"
#include "platform/window/Screen.h"
#include "platform/window/ScreenshotWriter.h"

using namespace Corvale;
using window_layer_test_support::Filled;
using window_layer_test_support::WindowLayerTest;

namespace
{
const char* const fonts[] = {"SansRegular", "SansCondensed", "AauxProBOutlined"};
// Each starts with a letter whose stem stands on the baseline.
const char* const captions[] = {"Menu",
                                "Play",
                                "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E" /* Меню */,
                                "\xD0\xA0\xD1\x83\xD0\xBA\xD1\x83" /* Руку */,
                                "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0" /* Ёлка */,
                                "Ajy"};
constexpr int BUTTON_WIDTH = 150;
constexpr int BUTTON_HEIGHT = 44;

Box2F ButtonBoxGet(int row, int column)
{
   return Box2F{20.0f + 155.0f * static_cast<float>(column), 40.0f + 70.0f * static_cast<float>(row),
                static_cast<float>(BUTTON_WIDTH), static_cast<float>(BUTTON_HEIGHT)};
}

std::string LayerGet()
{
   std::string buttons;
   for (int row = 0; row < 3; row++)
   {
      for (int column = 0; column < 6; column++)
      {
         const Box2F box = ButtonBoxGet(row, column);
         buttons += R"(, {"Type": "PressButton", "Name": "B)" + std::to_string(row) + std::to_string(column) +
                    R"(", "PositionOffset": ")" + std::to_string(static_cast<int>(box.x)) + "|" +
                    std::to_string(static_cast<int>(box.y)) + R"(", "Bounds": "0|0|)" +
                    std::to_string(BUTTON_WIDTH) + "|" + std::to_string(BUTTON_HEIGHT) + R"(", "Font": ")" +
                    fonts[row] + R"(", "Text": ")" + captions[column] + R"(", )" + Filled("60|70|110|255") +
                    "}";
      }
   }
   return R"({"Children": [{"Type": "Container", "Name": "Backdrop", "Bounds": "0|0|960|720", )" +
          Filled("18|22|34|255") + "}" + buttons + "]}";
}

// The white of the glyphs' fill, not the button or an outline.
bool InkCheck(const std::vector<u8>& frame, int x, int y)
{
   const TestSupport::Pixel p = TestSupport::PixelAt(frame, x, y);
   return p.r + p.g + p.b > 600;
}

// The rows of the first letter's left stem (the caption's first three inked columns) in a box.
struct Stem
{
   int top = -1;
   int bottom = -1;
};

Stem StemGet(const std::vector<u8>& frame, const Box2F& box)
{
   const int left = static_cast<int>(box.x);
   const int right = static_cast<int>(box.x + box.width);
   const int top = static_cast<int>(box.y);
   const int bottom = static_cast<int>(box.y + box.height);
   int first = -1;
   for (int x = left; x < right && first < 0; x++)
   {
      for (int y = top; y < bottom && first < 0; y++)
      {
         first = InkCheck(frame, x, y) ? x : -1;
      }
   }
   Stem stem;
   for (int x = first; first >= 0 && x < first + 3; x++)
   {
      for (int y = top; y < bottom; y++)
      {
         if (InkCheck(frame, x, y))
         {
            stem.top = stem.top < 0 || y < stem.top ? y : stem.top;
            stem.bottom = y > stem.bottom ? y : stem.bottom;
         }
      }
   }
   return stem;
}

class CaptionBaselineLayerTest : public WindowLayerTest
{
 protected:
   void SetUp() override { LayerStart("CaptionBaselines", LayerGet()); }
};

TEST_F(CaptionBaselineLayerTest, CaptionsOfOneFontShareTheBaselineAndLookCentred)
{
   ASSERT_TRUE(GUIManager::Push("CaptionBaselines", nullptr, nullptr));
   FrameRun(16);
   screen.clearedThisFrame = 0;
   screen.ClearColorSet(ColorRGBA8{0, 0, 0, 255});
   screen.Clear();
   GUIManager::Draw();
   const std::vector<u8> frame = TestSupport::FrameRead();
   FileManagerStdio shots;
   shots.BaseFolderSet((TestSupport::ProgramFolderGet() + "/").c_str());
   EXPECT_TRUE(ScreenshotWrite(&shots, "CaptionBaselines.png", frame.data(), screen.clientWidth,
                               screen.clientHeight));

   for (int row = 0; row < 3; row++)
   {
      const Stem menu = StemGet(frame, ButtonBoxGet(row, 0));
      ASSERT_GE(menu.top, 0) << fonts[row] << ": no caption was drawn";
      // The capital's middle lies within a pixel and a half of the button's.
      const Box2F box = ButtonBoxGet(row, 0);
      EXPECT_NEAR((menu.top + menu.bottom + 1) / 2.0f, box.y + box.height / 2.0f, 1.5f) << fonts[row];
      for (int column = 1; column < 6; column++)
      {
         const Stem stem = StemGet(frame, ButtonBoxGet(row, column));
         EXPECT_EQ(stem.bottom - ButtonBoxGet(row, column).y, menu.bottom - box.y)
             << fonts[row] << ": \"" << captions[column] << "\" stands on another baseline than \""
             << captions[0] << "\"";
      }
   }
}
} // namespace
