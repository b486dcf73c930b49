// The tutorial manager on small tutorials written by the test: the exact halt at a narrated line
// and the resume once it is over, Escape, "Back", the sound entries, the language skins, and each
// failed start given back whole.
#include "tests/platform/SoundTestSupport.h"

#include <fstream>
#include <string>

#include "core/Event.h"
#include "core/TextManager.h"
#include "gui/dialog/DialogManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PlatformKeys.h"
#include "platform/image/TextureManagerOpenGL.h"
#include "tests/core/JSONTestSupport.h"
#include "tests/gui/DialogTestSupport.h"
#include "tests/tutorial/TutorialTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/skeleton/skSkeleton.h"
#include "tutorial/skeleton/skSkin.h"

namespace Corvale
{
namespace
{
using tutorial_test_support::TutorialDrawingTest;

// A line at 3.2 s, a sound at 1 s, and a bone key at 6 s that sets the length.
const char* const tutorialManagerSkeletonText = R"({
"bones": [ { "name": "root", "x": 100, "y": 100 } ],
"slots": [ { "name": "s", "bone": "root", "attachment": "card" } ],
"skins": {
  "English": { "s": { "card": { "name": "white", "width": 40, "height": 40 } } },
  "French": { "s": { "card": { "name": "green", "width": 40, "height": 40 } } } },
"events": { "line": {}, "beep": {}, "odd": {}, "music": {}, "speech": {} },
"animations": { "animation": {
  "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 6, "angle": 90 } ] } },
  "events": [ { "time": 1, "name": "beep" }, { "time": 3.2, "name": "line" } ] } }
})";

const char* const tutorialText = R"({ "Events": {
  "line": { "Type": "Dialog", "Dialog": "Line", "TextColor": "255|0|0|255" },
  "beep": { "Type": "Sound", "Filename": "Sounds/Beep" },
  "odd": { "Type": "Sound", "Filename": "Sounds/Beep", "Usage": "Voice" },
  "music": { "Type": "Sound", "Filename": "Sounds/Tune", "Usage": "Music", "Loop": true },
  "speech": { "Type": "Sound", "Filename": "Sounds/Said", "Usage": "Speech" },
  "plain": { "Type": "Dialog", "Dialog": "Line" },
  "other": { "Type": "Picture", "Dialog": "Line" } } })";

// Fixture that starts the GUI from a widget file holding a Timestamp label and a MenuBar with a
// Back button, loads English and French text, and sets up the dialog manager. TearDown checks that
// the atlas and texture caches are empty again once the tutorial is taken down.
class TutorialManagerTest : public TutorialDrawingTest
{
 protected:
   void SetUp() override
   {
      TutorialDrawingTest::SetUp();
      // The Back button written here is the one the Escape test finds at Tutorial.MenuBar.Back,
      // under the layer the manager builds.
      TextWrite("Graphics/GUI/Tutorial/Widgets.json",
                R"({ "Children": [ { "Type": "NumberLabel", "Name": "Timestamp" },
                     { "Type": "Container", "Name": "MenuBar",
                       "Children": [ { "Type": "PressButton", "Name": "Back" } ] } ] })");
      TextWrite("Text/English/Text.json", R"({ "LineText": "Here is the stock." })");
      TextWrite("Text/French/Text.json", R"({ "LineText": "Voici la pioche." })");
      GUIStart();
      // The text manager keeps a pointer to the fixture's language member, so LanguageChange only
      // has to write that member before firing the event.
      textManager.LanguageSet(&language);
      textManager.FileNameAppend("Text");
      textManager.Init();
      textManager.OnLanguageChange();
      // The tutorial's "line" event names the dialog "Line", and this entry points it at the
      // LineText key written for each language above.
      constants = JSONTest::TextParse(R"({ "Dialogs": { "Line": { "TextKey": "LineText" } },
                                           "DialogWidget": { "TextBounds": "0|0|300|64" } })");
      ASSERT_TRUE(constants);
      dialogManager.Init(constants.get(), &language);
      // Both frames of Escape are cleared so that a tutorial sees a press only when a test sets
      // one.
      keyboardState.current[VK_ESCAPE] = 0;
      keyboardState.previous[VK_ESCAPE] = 0;
   }

   void TearDown() override
   {
      // Deinit runs even when the test has already called it. The failed-start test calls it twice
      // in a row, so a repeated Deinit must be harmless before the cache counts below are read.
      tutorialManager.Deinit();
      EXPECT_EQ(SkeletonManager::atlasCache.map.count, 0) << "the atlas was left";
      EXPECT_EQ(textureManager.cache.map.count, 0) << "a page texture was left";
      dialogManager.Deinit();
      textManager.Deinit();
      TutorialDrawingTest::TearDown();
   }

   // Writes the skeleton files, then Tutorial.json unless the tutorial text is empty, and
   // initialises the tutorial named "t". The font is set only when Init built a layer to hold it.
   void Start(const std::string& skeleton = tutorialManagerSkeletonText, const std::string& tutorial = tutorialText)
   {
      TutorialFilesWrite("t", skeleton);
      if (!tutorial.empty())
      {
         TextWrite("Graphics/Tutorials/t/Tutorial.json", tutorial);
      }
      tutorialManager.Init("t");
      if (tutorialManager.layer)
      {
         tutorialManager.layer->FontSet(&font);
      }
   }

   // The manager chooses its skin again on OnLanguageChange, as the skin test shows by switching
   // from French to English while the tutorial runs.
   void LanguageChange(u32 index)
   {
      language = index;
      Event::SystemUpdate();
      Event::Trigger("OnLanguageChange", nullptr);
   }

   // Null when the skeleton wears no skin, which is what the skin test expects for language index
   // 7.
   const char* SkinName()
   {
      return tutorialManager.skeleton->skin ? tutorialManager.skeleton->skin->name : nullptr;
   }

   u32 language = 0;
   DialogTest::FixedFont font{10.0f, 12.0f, 4.0f};
   JSONTest::ValuePointer constants;
};

// With 50 ms steps the clock would reach 3.2 s only through summed floats, so the exact 3.2f shows
// the manager stops on the line's own time. Time then stays there until dialogManager.Stop ends
// the line, and the next frame moves it on by exactly one step, to 3.25. The 0.06 tolerance at the
// end allows one 50 ms frame past the 6 s bone key.
TEST_F(TutorialManagerTest, ALineHaltsTheAnimationExactlyOnItsTimeUntilItIsOver)
{
   Start();
   ASSERT_FALSE(tutorialManager.finished);
   ASSERT_NE(tutorialManager.skeleton, nullptr);
   ASSERT_EQ(tutorialManager.dialogTimes.count, 1);
   for (int frame = 0; frame < 200 && tutorialManager.dialogTimeNext == 0; ++frame)
   {
      tutorialManager.Update(50);
   }
   EXPECT_EQ(tutorialManager.elapsed, 3.2f);
   EXPECT_FALSE(dialogManager.IdleCheck()) << "the line's event fired in the halting frame";
   for (int frame = 0; frame < 20; ++frame)
   {
      tutorialManager.Update(50);
   }
   EXPECT_EQ(tutorialManager.elapsed, 3.2f);
   EXPECT_FALSE(tutorialManager.finished);

   dialogManager.Stop();
   tutorialManager.Update(50);
   EXPECT_NEAR(tutorialManager.elapsed, 3.25f, 1e-4f);
   for (int frame = 0; frame < 200 && !tutorialManager.finished; ++frame)
   {
      tutorialManager.Update(50);
   }
   EXPECT_TRUE(tutorialManager.finished) << "the animation's completion ends the tutorial";
   EXPECT_NEAR(tutorialManager.elapsed, 6.0f, 0.06f);
}

// Escape down in both the previous and the current frame is a held key, not a new press, and it
// must not end the tutorial. Clearing the previous frame turns it into a press. The Back button's
// click handler is then called directly on a fresh start.
TEST_F(TutorialManagerTest, OnlyANewPressOfEscapeOrBackEndsIt)
{
   Start();
   keyboardState.current[VK_ESCAPE] = 1;
   keyboardState.previous[VK_ESCAPE] = 1;
   tutorialManager.Update(16);
   EXPECT_FALSE(tutorialManager.finished) << "held from before";
   keyboardState.previous[VK_ESCAPE] = 0;
   tutorialManager.Update(16);
   EXPECT_TRUE(tutorialManager.finished);

   tutorialManager.Deinit();
   keyboardState.current[VK_ESCAPE] = 0;
   Start();
   ASSERT_FALSE(tutorialManager.finished);
   PressButtonWidget* back = Find<PressButtonWidget>("Tutorial.MenuBar.Back");
   ASSERT_NE(back, nullptr);
   ASSERT_NE(back->onClick, nullptr);
   back->onClick(back, back->onClickUserData);
   EXPECT_TRUE(tutorialManager.finished);
}

TEST_F(TutorialManagerTest, EventEntriesGiveTheirSoundsAndLines)
{
   Start();
   struct Case
   {
      const char* event;
      bool found;
      const char* file;
      i32 usage;
      bool loop;
   };
   // A Sound entry with no Usage gives usage 0, Music gives 1 and Speech gives 2. "odd" is found
   // as an event but refused for its Voice usage, and only it writes the log line. "line" is a
   // Dialog entry and "missing" has no entry at all.
   for (const Case& c :
        {Case{"beep", true, "Sounds/Beep", 0, false}, Case{"music", true, "Sounds/Tune", 1, true},
         Case{"speech", true, "Sounds/Said", 2, false}, Case{"odd", false, "", 0, false},
         Case{"line", false, "", 0, false}, Case{"missing", false, "", 0, false}})
   {
      TestSupport::LogCapture log;
      char file[TUTORIAL_PATH_SIZE] = "";
      i32 usage = -1;
      bool loop = false;
      ASSERT_EQ(tutorialManager.EventSoundParametersGet(c.event, file, &usage, &loop), c.found) << c.event;
      EXPECT_EQ(
          log.Contains("TutorialManager::EventSoundParametersGet -- Unrecognized sound usage type: Voice\n"),
          std::string(c.event) == "odd")
          << c.event;
      if (c.found)
      {
         EXPECT_STREQ(file, c.file) << c.event;
         EXPECT_EQ(usage, c.usage) << c.event;
         EXPECT_EQ(loop, c.loop) << c.event;
      }
   }
   const char* key = nullptr;
   bool hasColor = false;
   ColorRGBA8 color;
   // The colour "255|0|0|255" is read as r, g, b, a. "plain" has no colour, "other" is refused for
   // its Picture type, and "beep" for being a sound.
   ASSERT_TRUE(tutorialManager.EventDialogGet("line", &key, &hasColor, &color));
   EXPECT_STREQ(key, "Line");
   EXPECT_TRUE(hasColor);
   EXPECT_EQ(color.r, 255);
   EXPECT_EQ(color.g, 0);
   ASSERT_TRUE(tutorialManager.EventDialogGet("plain", &key, &hasColor, &color));
   EXPECT_FALSE(hasColor);
   EXPECT_FALSE(tutorialManager.EventDialogGet("other", &key, &hasColor, &color));
   EXPECT_FALSE(tutorialManager.EventDialogGet("beep", &key, &hasColor, &color));
}

TEST_F(TutorialManagerTest, EachLanguageWearsItsSkinOrTheEnglishOne)
{
   for (u32 index = 0; index < 8; ++index)
   {
      language = index;
      Start();
      ASSERT_NE(tutorialManager.skeleton, nullptr);
      // Only index 1 has a skin of its own. Indexes 2 to 6 fall back to the English skin, and
      // index 7 gets no skin.
      const char* expected = index == 1 ? "French" : index < 7 ? "English" : nullptr;
      if (expected)
      {
         EXPECT_STREQ(SkinName(), expected) << index;
      }
      else
      {
         EXPECT_EQ(SkinName(), nullptr) << index;
      }
      tutorialManager.Deinit();
   }
   language = 0;
   Start();
   LanguageChange(1);
   EXPECT_STREQ(SkinName(), "French");
   LanguageChange(4);
   EXPECT_STREQ(SkinName(), "English");
   tutorialManager.Deinit();
   // The event fires once more after Deinit, with no tutorial running to answer it.
   LanguageChange(1);
}

TEST_F(TutorialManagerTest, AFailedStartEndsAtOnceAndGivesEverythingBack)
{
   struct Case
   {
      const char* what;
      std::string skeleton;
      bool atlasBroken;
      const char* line;
   };
   // The 11 characters are the quoted word "animation". Renaming it to "Animation" keeps the file
   // readable, but the lookup of the animation by name then fails.
   const std::string noAnimation =
       std::string(tutorialManagerSkeletonText)
           .replace(std::string(tutorialManagerSkeletonText).find("\"animation\""), 11, "\"Animation\"");
   for (const Case& c :
        {Case{"atlas", tutorialManagerSkeletonText, true, "TutorialManager::Init -- SkeletonManager::AtlasLoad failed\n"},
         Case{"skeleton file", "", false,
              "TutorialManager::Init -- skSkeletonJson_readSkeletonDataFile failed\n"},
         Case{"skeleton", "{ \"bones\": [ { \"name\": \"a\", \"parent\": \"nope\" } ] }", false,
              "TutorialManager::Init -- skSkeletonJson_readSkeletonDataFile error: "},
         Case{"animation", noAnimation, false,
              "TutorialManager::Init -- skSkeletonData_findAnimation failed\n"}})
   {
      // Each case starts from an empty tutorial folder so that no file left by the previous case
      // is read.
      std::filesystem::remove_all(folder + "/Graphics/Tutorials");
      TestSupport::LogCapture log;
      Start(c.skeleton);
      // A good start is torn down and the atlas is overwritten with a format that cannot be parsed
      // before Init runs again, so that only the atlas load fails.
      if (c.atlasBroken)
      {
         tutorialManager.Deinit();
         TextWrite("Graphics/Tutorials/t/skeleton.atlas", "page.png\nformat: nonsense\nxy\n");
         tutorialManager.Init("t");
      }
      EXPECT_TRUE(tutorialManager.finished) << c.what;
      EXPECT_TRUE(log.Contains(c.line)) << c.what << ": " << log.text;
      // Every failed start must leave no atlas, no skeleton, no cached page and no Tutorial
      // widget, even after a second Deinit.
      tutorialManager.Deinit();
      tutorialManager.Deinit();
      EXPECT_EQ(tutorialManager.atlas, nullptr) << c.what;
      EXPECT_EQ(tutorialManager.skeleton, nullptr) << c.what;
      EXPECT_EQ(SkeletonManager::atlasCache.map.count, 0) << c.what;
      EXPECT_EQ(textureManager.cache.map.count, 0) << c.what;
      EXPECT_EQ(GUIManager::WidgetGetByPath("Tutorial"), nullptr) << c.what;
   }

   // A name too long for its paths names no tutorial.
   tutorialManager.Init(std::string(255, 'n').c_str());
   // The 255-character name is too long for its paths, so the start fails and the tutorial ends at
   // once.
   EXPECT_TRUE(tutorialManager.finished);
   tutorialManager.Deinit();

   // Without an atlas there is nothing to play, but the tutorial runs until the player leaves.
   std::filesystem::remove_all(folder + "/Graphics/Tutorials");
   // With the tutorial files removed there is no atlas, yet the start does not fail. The tutorial
   // stays open with no skeleton until the player leaves.
   tutorialManager.Init("t");
   EXPECT_FALSE(tutorialManager.finished);
   EXPECT_EQ(tutorialManager.skeleton, nullptr);
   tutorialManager.Update(50);
   EXPECT_FALSE(tutorialManager.finished);
}
TEST_F(TutorialManagerTest, ItsSoundsAreHeldWhileItPlaysAndGivenBackAfter)
{
   // Focus is always reported as present, so the sound manager has no reason to hold sounds back.
   SoundManagerCommon::FocusCheckFunctionSet(&CorvaleTest::FocusYes);
   soundManager.Init(allocatorDefault);
   for (const char* name : {"Sounds/Beep.wav", "Sounds/Tune.wav", "Sounds/Said.wav"})
   {
      const CorvaleTest::Bytes wav = CorvaleTest::WavMake(CorvaleTest::WavSpec());
      std::filesystem::create_directories(folder + "/Sounds");
      std::ofstream(folder + "/" + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
   }
   Start();
   // "odd" names the beep again: one sound, held twice.
   EXPECT_EQ(tutorialManager.sounds.count, 4);
   EXPECT_NE(soundManager.SoundLoadedGet("Sounds/Beep"), nullptr);
   EXPECT_NE(soundManager.SoundLoadedGet("Sounds/Tune"), nullptr);
   // Past the beep's key at 1 s: it plays without a fixed voice.
   for (int frame = 0; frame < 30; ++frame)
   {
      tutorialManager.Update(50);
   }
   // Thirty 50 ms frames come to 1.5 s, which is past the beep key at 1 s.
   EXPECT_GT(tutorialManager.elapsed, 1.0f);
   tutorialManager.Deinit();
   EXPECT_EQ(tutorialManager.sounds.count, 0);
   // After Deinit, none of the three sounds is still loaded in the sound manager.
   for (const char* name : {"Sounds/Beep", "Sounds/Tune", "Sounds/Said"})
   {
      EXPECT_EQ(soundManager.SoundLoadedGet(name), nullptr) << name;
   }
   soundManager.Deinit();
}
} // namespace
} // namespace Corvale
