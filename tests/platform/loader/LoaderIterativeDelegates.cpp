// The loader's real delegates over a resource tree on disk (with a GL context for the textures):
// texture resource files, textures, sprite resource files and fonts load, undo and release so that
// every cache ends empty.
#include <string>

#include "core/GraphicsPathManager.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "platform/sprite/Font.h"
#include "platform/sprite/FontManager.h"
#include "platform/loader/LoaderIterative.h"
#include "platform/sprite/SpriteAnimation.h"
#include "platform/sprite/SpriteManager.h"
#include "platform/sprite/SpriteResourceFile.h"
#include "platform/image/Texture.h"
#include "tests/platform/BitmapTestSupport.h"
#include "tests/platform/SpriteTestSupport.h"

using namespace Corvale;
using sprite_test_support::DrawingTest;
using testing_support::LogCapture;
using testing_support::MemoryFile;

namespace
{
// The budget test has its own fake clock; here a clock that never moves with a budget of 0 makes
// every update exactly one pass.
class FrozenClock : public ClockCommon
{
 public:
   u32 TimeGet() override { return 0; }
};

class LoaderDelegatesTest : public DrawingTest
{
 protected:
   void SetUp() override
   {
      DrawingTest::SetUp();
      // Resource names in the lists are relative to Graphics and carry no extension: "Art/One" is
      // the file written as Graphics/Art/One.png, and "Lists/Art" is Graphics/Lists/Art.json.
      GraphicsPathManager::Set(0, "Graphics");
      // Every pixel is opaque white: each of the four channel bytes is set to 255.
      auto white = [](int, int, u8* p) { p[0] = p[1] = p[2] = p[3] = 255; };
      PNGWrite("Graphics/Art/One.png", 2, 2, white);
      // Twelve frames, 001 to 012, back the "Seq" member's FrameCount of 12; no 013 is written, so
      // a loaded "Art/Seq/013" could only come from reading past the count.
      for (int i = 1; i <= 12; ++i)
      {
         char name[64];
         // %03d pads to three digits, so 1 becomes "001", the numbered name the sequence loads.
         std::snprintf(name, sizeof(name), "Graphics/Art/Seq/%03d.png", i);
         PNGWrite(name, 2, 2, white);
      }
      // Members in key order: Empty, Seq, Single, Zero.
      TextWrite("Graphics/Lists/Art.json", R"({
        "Single": "Art/One",
        "Seq": {"Filename": "Art/Seq", "FrameCount": 12},
        "Zero": {"Filename": "Art/Z", "FrameCount": 0},
        "Empty": {"FrameCount": 2}
      })");
      // "A" is a single image, "B" a two-frame sequence of the same numbered art, and "C" is null,
      // which the sprite test expects to be reported and to hold nothing.
      TextWrite("Graphics/Sprites/Cards.json", R"({
        "A": "Art/One",
        "B": {"Filename": "Art/Seq", "FrameCount": 2},
        "C": null
      })");
      // One sheet cell of 2 x 2 for the character 'A'.
      TextWrite("Graphics/Fonts/Tiny.json", R"({"Width": 2, "Height": 2, "Ascent": 2, "LineSpacing": 3,
        "CharacterSpacing": 1, "BlankSpaceWidth": 2, "Bitmaps": [{"Name": "Tiny", "Lines": ["A"]}]})");
      PNGWrite("Graphics/Fonts/Tiny.png", 2, 2, white);

      loader.Init();
      // The step counts and percentages the tests expect rest on counting each Update as one pass,
      // which this clock and a budget of 0 give.
      loader.clock = &clock;
      loader.timeBudget = 0;
   }

   void TearDown() override
   {
      // The loader is deinitialised before the parsed lists are deleted, because it was handed
      // those JSON values by ListAdd while this fixture keeps and frees them.
      loader.Deinit();
      for (JSONValue* value : parsed)
      {
         MemoryDelete(value);
      }
      // These counts are checked after the loader's Deinit and before the managers' own Deinit, so
      // a reference the loader failed to give back still shows as a cache entry.
      EXPECT_EQ(textureManager.cache.map.count, 0) << "a texture reference was left";
      EXPECT_EQ(SpriteManager::resourceFiles.count, 0) << "a sprite resource file was left";
      EXPECT_EQ(FontManager::cache.map.count, 0) << "a font reference was left";
      FontManager::Deinit();
      SpriteManager::Deinit();
      DrawingTest::TearDown();
   }

   // Wraps the text in an in-memory file, parses it on the default heap and records the result for
   // TearDown to delete; a parse failure is reported with the text.
   JSONValue* Parse(const std::string& text)
   {
      MemoryFile file(std::vector<u8>(text.begin(), text.end()));
      JSONParser parser;
      JSONValue* value = parser.Parse(file.Get(), HEAP_DEFAULT);
      EXPECT_NE(value, nullptr) << text;
      parsed.push_back(value);
      return value;
   }

   void UpdateTimes(int n)
   {
      for (int i = 0; i < n; ++i)
      {
         loader.Update();
      }
   }

   // The 1000-update cap turns a loader that never finishes into a failed assertion instead of a
   // hang.
   void UpdateUntilDone()
   {
      for (int i = 0; i < 1000 && !loader.DoneCheck(); ++i)
      {
         loader.Update();
      }
      ASSERT_TRUE(loader.DoneCheck());
   }

   // Looks up the cache key built from the name's CRC32, the name and the resource file manager;
   // an absent entry reads as 0, so "never loaded" and "fully released" look the same.
   static i32 TextureCountGet(const char* name)
   {
      ResourceCache<Texture>::EntryMap::Node* node =
          textureManager.cache.map.Find(ResourceCacheKey{StringCRC32(name), name, fileManagerResource});
      return node == textureManager.cache.map.End() ? 0 : node->value->referenceCount;
   }

   FrozenClock clock;
   LoaderIterative loader;
   std::vector<JSONValue*> parsed;
};

TEST_F(LoaderDelegatesTest, TextureResourceFileLoadsAnEntryPerStepAndSequencesAsNumberedNames)
{
   LogCapture log;
   loader.ListAdd(Parse(R"([{"Type": "TextureResourceFile", "Filename": "Lists/Art"}])"));
   LoaderIterativeDelegateTextureResourceFile& delegate = loader.delegateTextureResourceFile;

   // Pass 1 takes the item, pass 2 parses the file; then one member per pass.
   UpdateTimes(2);
   ASSERT_NE(delegate.resource, nullptr);
   EXPECT_FLOAT_EQ(loader.ProgressGet(), 0.0f);
   // Each row is the state after one more member in key order: "Empty" loads nothing and logs,
   // "Seq" adds 12 frames, "Single" adds Art/One for 13, and each of the four members is a
   // quarter, hence 25, 50 and 75 percent.
   const struct
   {
      i32 textures;
      float percent;
   } steps[] = {{0, 25.0f}, {12, 50.0f}, {13, 75.0f}};
   for (const auto& step : steps)
   {
      loader.Update();
      EXPECT_EQ(textureManager.cache.map.count, step.textures);
      EXPECT_FLOAT_EQ(delegate.ProgressGet(), step.percent);
      EXPECT_FLOAT_EQ(loader.ProgressGet(), step.percent);
   }
   // "Zero" loads nothing and still counts as one handled member.
   loader.Update();
   EXPECT_TRUE(loader.DoneCheck());
   // stepCount counts every member handled, including "Empty" and "Zero", which loaded nothing.
   EXPECT_EQ(delegate.stepCount, 4);
   EXPECT_EQ(delegate.resource, nullptr) << "the parsed file is freed once loaded";
   EXPECT_EQ(textureManager.cache.map.count, 13);
   for (const char* name : {"Art/One", "Art/Seq/001", "Art/Seq/009", "Art/Seq/012"})
   {
      EXPECT_EQ(TextureCountGet(name), 1) << name;
   }
   // Only FrameCount frames are loaded, so the sequence stops at 012.
   EXPECT_EQ(TextureCountGet("Art/Seq/013"), 0);
   EXPECT_TRUE(log.Has("Texture sequence without a filename"));

   // Each of the 13 textures holds one reference from the file, so one release per texture empties
   // the cache.
   loader.UnloadAll();
   EXPECT_EQ(textureManager.cache.map.count, 0);
}

TEST_F(LoaderDelegatesTest, CancelInsideATextureResourceFileReleasesItsTexturesThenTheItemsBefore)
{
   // "Art/One" is held by the single texture item and by the file's "Single" member.
   loader.ListAdd(Parse(R"([{"Type": "Texture", "Filename": "Art/One"},
                            {"Type": "TextureResourceFile", "Filename": "Lists/Art"}])"));
   // Take the texture item, load it and take the file item, parse, "Empty", "Seq", "Single".
   UpdateTimes(6);
   ASSERT_EQ(loader.currentDelegate, &loader.delegateTextureResourceFile);
   // Three members are done: "Empty", "Seq" and "Single"; "Zero" is still to come.
   EXPECT_EQ(loader.delegateTextureResourceFile.stepCount, 3);
   // Art/One is a single cache entry for both holders, so 12 frames plus it make 13.
   EXPECT_EQ(textureManager.cache.map.count, 13);
   EXPECT_EQ(TextureCountGet("Art/One"), 2);

   // Cancel must undo both the current file's members and the finished texture item before it:
   // only then does Art/One's count of 2 reach 0 and the cache empty.
   loader.Cancel();
   EXPECT_EQ(textureManager.cache.map.count, 0);
   EXPECT_EQ(loader.delegateTextureResourceFile.resource, nullptr);
   EXPECT_FALSE(loader.delegateTextureResourceFile.DoneCheck());
}

TEST_F(LoaderDelegatesTest, MissingFilesAndNamesAreReportedAndCountAsDone)
{
   LogCapture log;
   loader.ListAdd(Parse(R"([{"Type": "Texture", "Filename": "Art/Nowhere"},
                            {"Type": "Texture"},
                            {"Type": "TextureResourceFile", "Filename": "Lists/Nowhere"},
                            {"Type": "TextureResourceFile"},
                            {"Type": "SpriteResourceFile", "Filename": "Sprites/Nowhere"},
                            {"Type": "SpriteResourceFile"},
                            {"Type": "Font", "Filename": "Nowhere"},
                            {"Type": "Texture", "Filename": "Art/One"}])"));
   UpdateUntilDone();
   const char* const lines[] = {
       "TextureManagerOpenGL::Load -- Unable to load texture: Art/Nowhere",
       "LoaderIterativeDelegateTextureResourceFile::Update -- Unable to get texture file specifications.\n",
       "LoaderIterativeDelegateTextureResourceFile::FilenameGet -- Texture resource filename not specified.\n",
       "LoaderIterativeDelegateSpriteResourceFile::FilenameGet -- Sprite resource filename not specified.\n",
       "FontManager::Load -- unable to load font file",
   };
   for (const char* line : lines)
   {
      EXPECT_TRUE(log.Has(line)) << line;
   }
   // Only the last item loads anything; every failing item counts as done without leaving a cache
   // entry, so the loader still reaches Art/One.
   EXPECT_EQ(textureManager.cache.map.count, 1);
   loader.UnloadAll();
}

TEST_F(LoaderDelegatesTest, SpriteResourceFileCreatesAnAnimationPerStepAndGivesBackOnlyItsOwnCounts)
{
   LogCapture log;
   // Somebody else holds animation "A" throughout.
   SpriteAnimation* held = SpriteManager::AnimationGet("Sprites/Cards", "A");
   ASSERT_NE(held, nullptr);
   SpriteResourceFile* file = SpriteManager::ResourceFileGet("Sprites/Cards");
   ASSERT_EQ(file->referenceCount, 2);

   loader.ListAdd(Parse(R"([{"Type": "SpriteResourceFile", "Filename": "Sprites/Cards"}])"));
   LoaderIterativeDelegateSpriteResourceFile& delegate = loader.delegateSpriteResourceFile;
   UpdateTimes(2);
   EXPECT_EQ(delegate.resource, file);
   // The delegate takes its own reference on the resource file: 2 becomes 3.
   EXPECT_EQ(file->referenceCount, 3);
   // Three members, "A", "B" and "C", each account for a third.
   const float percents[] = {100.0f / 3, 200.0f / 3};
   for (float percent : percents)
   {
      loader.Update();
      EXPECT_FLOAT_EQ(delegate.ProgressGet(), percent);
   }
   EXPECT_EQ(file->animations.count, 2);
   // The delegate's step for "A" adds one reference to the animation the test already holds.
   EXPECT_EQ(held->referenceCount, 2);
   // "C" is no animation: reported, and it holds nothing.
   loader.Update();
   EXPECT_TRUE(loader.DoneCheck());
   EXPECT_TRUE(log.Has("Unable to find sprite animation \"C\""));
   // The outside hold's 2, the delegate's 1, and 2 for each of the animations the delegate got for
   // "A" and "B"; "C" adds nothing.
   EXPECT_EQ(file->referenceCount, 2 + 1 + 2 * 2);

   loader.UnloadAll();
   // The file survives UnloadAll because the outside hold on "A" still references it.
   ASSERT_EQ(SpriteManager::ResourceFileGet("Sprites/Cards"), file);
   EXPECT_EQ(file->referenceCount, 2);
   // "B", created only for the loader, is destroyed; "A" remains for the outside holder.
   EXPECT_EQ(file->animations.count, 1);
   EXPECT_EQ(held->referenceCount, 1);
   // Releasing the last outside hold frees the file and its images, so the image cache must end
   // empty.
   SpriteManager::AnimationRelease(held);
   EXPECT_EQ(imageManager.cache.map.count, 0);
}

TEST_F(LoaderDelegatesTest, CancelInsideASpriteResourceFileDestroysWhatItCreated)
{
   loader.ListAdd(Parse(R"([{"Type": "Font", "Filename": "Tiny"},
                            {"Type": "SpriteResourceFile", "Filename": "Sprites/Cards"}])"));
   // The font, then the file opened and "A" created.
   UpdateTimes(4);
   EXPECT_EQ(FontManager::cache.map.count, 1);
   SpriteResourceFile* file = SpriteManager::ResourceFileGet("Sprites/Cards");
   ASSERT_NE(file, nullptr);
   EXPECT_EQ(file->animations.count, 1);
   // Only "A" has been handled when Cancel comes.
   EXPECT_EQ(loader.delegateSpriteResourceFile.stepCount, 1);

   loader.Cancel();
   // The file is destroyed, not just released, since only the delegate held it; the finished font
   // item before it is released too.
   EXPECT_EQ(SpriteManager::resourceFiles.count, 0);
   EXPECT_EQ(FontManager::cache.map.count, 0);
   EXPECT_EQ(imageManager.cache.map.count, 0);
   EXPECT_EQ(loader.delegateSpriteResourceFile.resource, nullptr);
}

TEST_F(LoaderDelegatesTest, UnloadAllEmptiesEveryCacheAfterAMixedLoad)
{
   loader.ListAdd(Parse(R"([{"Type": "Font", "Filename": "Tiny"},
                            {"Type": "Font", "Filename": "Tiny"},
                            {"Type": "Texture", "Filename": "Art/One"}])"));
   loader.ListAdd(Parse(R"([{"Type": "SpriteResourceFile", "Filename": "Sprites/Cards"},
                            {"Type": "TextureResourceFile", "Filename": "Lists/Art"},
                            {"Type": "SpriteResourceFile", "Filename": "Sprites/Cards"}])"));
   // A budget of 16 instead of 0 lets each Update take more than one pass, so this test checks
   // only the final counts, not how many updates they took.
   loader.timeBudget = 16;
   UpdateUntilDone();
   // The two "Tiny" items share one font entry and the two "Sprites/Cards" items one resource
   // file.
   EXPECT_EQ(FontManager::cache.map.count, 1);
   EXPECT_EQ(SpriteManager::resourceFiles.count, 1);
   EXPECT_EQ(TextureCountGet("Art/One"), 2) << "the texture item and the file's member";
   loader.UnloadAll();
   EXPECT_EQ(FontManager::cache.map.count, 0);
   EXPECT_EQ(SpriteManager::resourceFiles.count, 0);
   EXPECT_EQ(imageManager.cache.map.count, 0);
   EXPECT_EQ(textureManager.cache.map.count, 0);
}
} // namespace
