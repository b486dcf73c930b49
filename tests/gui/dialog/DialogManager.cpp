// The dialog manager against a running sound manager and a small text tree: balloon text with
// speech where the language has it and alone where not, the speaker's talking, group rotation,
// replays on a language change, the balloon's life inside its container, and lines that nobody
// can hear standing long enough to be read.
#include "tests/platform/SoundTestSupport.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/core/JSONTestSupport.h"
#include "tests/gui/DialogTestSupport.h"
#include "core/Random.h"
#include "core/TextManager.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogPortraitWidget.h"
#include "gui/GUIManager.h"

using namespace CorvaleTest;
using DialogTest::FixedFont;
using DialogTest::LineText;

namespace
{
// Counts what the manager asks of a face.
class StandInPortrait : public DialogPortraitWidget
{
 public:
   void TalkStart() override
   {
      starts++;
      talking = true;
   }
   void TalkStop() override
   {
      stops++;
      talking = false;
   }

   int starts = 0;
   int stops = 0;
   bool talking = false;
};

const std::string LONG_NAME(64, 'n');
// Seven lines of 30 characters in the 300-unit text box: two pages of at most four lines.
const std::string LONG_TEXT = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo "
                              "pppp qqqq rrrr ssss tttt uuuu vvvv wwww xxxx yyyy zzzz 1111 2222 3333 4444 "
                              "5555 6666 7777 8888 9999 0000 abcd efgh ijkl mnop qrst uvwx";

Bytes TextBytes(const std::string& text)
{
   return Bytes(text.begin(), text.end());
}

class DialogManagerTest : public SoundFixture
{
 protected:
   void SetUp() override
   {
      SoundFixture::SetUp();
      DialogTest::SystemClickSet(false);
      GUIManager::initialised = 1;
      GUIManager::removedChain = nullptr;
      folder.Write("Text/English/DialogText.json",
                   TextBytes(R"({"HelloText": "Hello there", "PlainText": "Plain words",
                                 "OtherText": "Other words", "WideText": "Тихие слова",
                                 "LongText": ")" +
                             LONG_TEXT + R"("})"));
      folder.Write("Text/French/DialogText.json",
                   TextBytes(R"({"HelloText": "Bonjour", "PlainText": "Mots simples",
                                 "OtherText": "Autres mots"})"));
      folder.Write("Speech/English/hello.snd", StreamMake(100));
      textManager.LanguageSet(&language);
      textManager.FileNameAppend("DialogText");
      textManager.Init();
      textManager.OnLanguageChange();
      // The tests' sound runs on the null output, which plays to nobody: the speech here is to be
      // heard, as from a real device.
      soundManager.outputAudible = 1;

      constants = JSONTest::TextParse(R"({
         "DialogGroups": {"Three": ["a", "b", "c"], "Empty": [], "NotArray": "x", "Mixed": [1, "b"]},
         "Dialogs": {
            "Hello": {"Speech": "hello", "TextKey": "HelloText"},
            "Plain": {"TextKey": "PlainText"},
            "Other": {"TextKey": "OtherText"},
            "Long": {"Speech": "hello", "TextKey": "LongText"},
            "Wide": {"TextKey": "WideText"},
            "Mute": {"TextKey": "Missing"},
            "Broken": "not an object",
            ")" + LONG_NAME + R"(": {"TextKey": "PlainText"}
         },
         "DialogWidget": {"TextBounds": "0|0|300|64"}
      })");
      ASSERT_TRUE(constants);
      container = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
      container->InitWithoutSpecification("DialogContainer", nullptr);
      container->FontSet(&font);
      manager.Init(constants.get(), &language);
      manager.position = Point2F{100.0f, 50.0f};
      manager.WidgetAdd(container);
   }

   void TearDown() override
   {
      manager.Deinit();
      container->Deinit();
      MemoryDelete(container);
      GUIManager::RemovedWidgetsDestroy();
      GUIManager::initialised = 0;
      textManager.Deinit();
      SoundFixture::TearDown();
   }

   void LanguageChange(u32 index)
   {
      language = index;
      Event::SystemUpdate();
      Event::Trigger("OnLanguageChange", nullptr);
   }

   bool SpeechPlaying() { return manager.speechSource->StreamActiveCheck(); }

   u32 language = 0;
   FixedFont font{10.0f, 12.0f, 4.0f};
   JSONTest::ValuePointer constants;
   ContainerWidget* container = nullptr;
   DialogManager manager;
};

TEST_F(DialogManagerTest, GroupsRotateFromARandomStart)
{
   manager.Deinit();
   randomState0 = 12345;
   randomState1 = 67890;
   // Groups are met in key order; only non-empty arrays draw a start.
   RandomIntegerGet(2);
   const u32 start = RandomIntegerGet(3);
   randomState0 = 12345;
   randomState1 = 67890;
   manager.Init(constants.get(), &language);

   const char* names[] = {"a", "b", "c"};
   for (u32 i = 0; i < 4; i++)
   {
      const char* got = manager.GroupDialogNameGet("Three");
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, names[(start + i) % 3]);
   }

   *manager.groupCounters.Find("Three")->value = 2;
   for (const char* expected : {"c", "a", "b", "c"})
   {
      EXPECT_STREQ(manager.GroupDialogNameGet("Three"), expected);
   }

   for (const char* group : {static_cast<const char*>(nullptr), "Empty", "NotArray", "Nope"})
   {
      EXPECT_EQ(manager.GroupDialogNameGet(group), nullptr) << (group ? group : "null");
   }
   *manager.groupCounters.Find("Mixed")->value = 0;
   EXPECT_EQ(manager.GroupDialogNameGet("Mixed"), nullptr) << "a number is not a dialog name";
   EXPECT_STREQ(manager.GroupDialogNameGet("Mixed"), "b");
}

TEST_F(DialogManagerTest, SpeechWhereTheLanguageHasItTextWhereItDoesNot)
{
   ASSERT_NE(manager.balloon, nullptr);
   StandInPortrait portrait;
   manager.DialogPlay("Hello", &portrait);
   EXPECT_FALSE(manager.IdleCheck()) << "busy from the frame the line was asked for";
   EXPECT_TRUE(WaitFor([&] { return SpeechPlaying(); }));
   // Whoever hears nothing reads the line.
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING) << "no text while speaking";
   EXPECT_EQ(LineText(manager.balloon, 0), "Hello there");
   EXPECT_TRUE(portrait.talking);
   EXPECT_EQ(portrait.dialogManager, &manager);
   EXPECT_FALSE(manager.IdleCheck());
   manager.Update();
   EXPECT_TRUE(portrait.talking);

   // A click skips the speech and the portrait rests.
   DialogTest::SystemClickSet(true);
   manager.Update();
   DialogTest::SystemClickSet(false);
   manager.Update();
   EXPECT_FALSE(SpeechPlaying());
   EXPECT_FALSE(portrait.talking);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY) << "the balloon closes with the speech";
   EXPECT_TRUE(manager.IdleCheck());

   // Heard to its end, the line closes its balloon by itself: the game waits no longer than the
   // speech.
   manager.DialogPlay("Hello", &portrait);
   ASSERT_TRUE(WaitFor([&] { return SpeechPlaying(); }));
   EXPECT_NE(manager.balloon->StateGet(), DIALOG_STATE_EMPTY);
   EXPECT_TRUE(WaitFor(
       [&]
       {
          manager.Update();
          return manager.IdleCheck();
       },
       30000));
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY);
   EXPECT_FALSE(portrait.talking);

   LanguageChange(1);
   StandInPortrait french;
   manager.DialogPlay("Hello", &french);
   EXPECT_FALSE(SpeechPlaying());
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING);
   EXPECT_EQ(LineText(manager.balloon, 0), "Bonjour");
   EXPECT_TRUE(french.talking);
   EXPECT_FALSE(manager.IdleCheck());
   DialogTest::RevealToRest(manager.balloon);
   manager.Update();
   EXPECT_FALSE(french.talking) << "the portrait rests once the text is out";
   manager.Stop();
   EXPECT_TRUE(manager.IdleCheck());
}

TEST_F(DialogManagerTest, ALanguageChangeReplaysTheVisibleLine)
{
   manager.DialogPlay("Plain", nullptr);
   manager.balloon->Update(20);
   manager.balloon->Update(20);
   EXPECT_EQ(LineText(manager.balloon, 0), "Plain words");

   LanguageChange(1);
   EXPECT_EQ(LineText(manager.balloon, 0), "Mots simples");
   EXPECT_EQ(manager.balloon->LineCountGet(), 1);
   EXPECT_EQ(manager.balloon->revealBytes, 0) << "replayed from its start";
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING);

   // Once the balloon is empty a change shows nothing again.
   manager.balloon->TextClear();
   LanguageChange(0);
   EXPECT_EQ(manager.balloon->LineCountGet(), 0);
}

TEST_F(DialogManagerTest, ANewLineStopsTheOneBeforeAtOnce)
{
   StandInPortrait first;
   StandInPortrait second;
   manager.DialogPlay("Plain", &first);
   manager.DialogPlay("Other", &second);
   EXPECT_EQ(manager.balloon->LineCountGet(), 1);
   EXPECT_EQ(LineText(manager.balloon, 0), "Other words");
   EXPECT_FALSE(first.talking);
   EXPECT_EQ(first.dialogManager, nullptr);
   EXPECT_EQ(manager.speaker, &second);
   EXPECT_STREQ(manager.currentDialogName, "Other");

   // Speech, too, is cut off by the next line.
   manager.DialogPlay("Hello", nullptr);
   ASSERT_TRUE(WaitFor([&] { return SpeechPlaying(); }));
   manager.DialogPlay("Plain", nullptr);
   EXPECT_FALSE(SpeechPlaying());
   EXPECT_EQ(LineText(manager.balloon, 0), "Plain words");
}

TEST_F(DialogManagerTest, LinesThatCannotBePlayedLeaveEverythingAlone)
{
   StandInPortrait portrait;
   const struct
   {
      const char* name;
      const char* why;
   } cases[] = {
       {nullptr, "no name"},
       {"Nope", "not in the constants"},
       {"Broken", "not an object"},
       {"Mute", "no text for its key"},
       {LONG_NAME.c_str(), "a name of 64 bytes"},
   };
   for (const auto& test : cases)
   {
      manager.DialogPlay(test.name, &portrait);
      EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY) << test.why;
      EXPECT_EQ(portrait.starts, 0) << test.why;
      EXPECT_EQ(manager.speaker, nullptr) << test.why;
      EXPECT_FALSE(SpeechPlaying()) << test.why;
   }
   EXPECT_STREQ(manager.currentDialogName, "");
   EXPECT_TRUE(log.Contains("NultStrncpy -- truncation"));
}

TEST_F(DialogManagerTest, APortraitThatGoesWhileSpeakingLeavesTheManager)
{
   StandInPortrait* portrait = MemoryNew<StandInPortrait>(HEAP_DEFAULT);
   portrait->InitWithoutSpecification("Portrait", nullptr);
   manager.DialogPlay("Plain", portrait);
   ASSERT_EQ(manager.speaker, portrait);
   portrait->Deinit();
   MemoryDelete(portrait);
   EXPECT_EQ(manager.speaker, nullptr);
   manager.Update();
   manager.Stop();
}

TEST_F(DialogManagerTest, TheBalloonLivesInItsContainer)
{
   DialogWidget* balloon = manager.balloon;
   ASSERT_NE(balloon, nullptr);
   EXPECT_EQ(container->ChildLastGet(), balloon);
   EXPECT_EQ(balloon->manager, &manager);
   EXPECT_FLOAT_EQ(balloon->PositionGet().x, 100.0f);
   EXPECT_FLOAT_EQ(balloon->PositionGet().y, 50.0f);
   manager.WidgetAdd(container);
   EXPECT_EQ(container->ChildCountGet(), 1) << "one balloon at a time";

   manager.DialogPlay("Plain", nullptr);
   manager.WidgetRemove();
   EXPECT_EQ(manager.balloon, nullptr);
   GUIManager::RemovedWidgetsDestroy();
   EXPECT_EQ(container->ChildCountGet(), 0);
   EXPECT_TRUE(manager.IdleCheck());
   manager.DialogPlay("Other", nullptr);
   EXPECT_STREQ(manager.currentDialogName, "Plain") << "nothing plays without a balloon";

   // A container that goes takes the balloon with it; the manager hears of it.
   ContainerWidget* layer = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
   layer->InitWithoutSpecification("Layer", container);
   container->ChildAddLast(layer);
   manager.WidgetAdd(layer);
   ASSERT_NE(manager.balloon, nullptr);
   container->ChildRemove(layer);
   GUIManager::RemovedWidgetsDestroy();
   EXPECT_EQ(manager.balloon, nullptr);

   // Without a "DialogWidget" object there is no balloon.
   JSONTest::ValuePointer bare = JSONTest::TextParse(R"({"Dialogs": {}})");
   manager.Deinit();
   manager.Init(bare.get(), &language);
   manager.WidgetAdd(container);
   EXPECT_EQ(manager.balloon, nullptr);
   manager.Deinit();
   manager.Init(constants.get(), &language);
}
// Lines that nobody can hear: the speech is not played, and once a page of text is out whole it
// stands its reading time (1.5 s and 60 ms a character), or until a click, before the next page
// comes or the line closes.
class DialogManagerReadTest : public DialogManagerTest
{
 protected:
   // One frame in the program's order: the widgets (the balloon among them), then the manager.
   void Frame(u32 elapsed)
   {
      manager.balloon->Update(elapsed);
      manager.Update();
   }

   // Frames of 16 ms, the last one shorter, that take the given time.
   void FramesFor(u32 time)
   {
      for (; time >= 16; time -= 16)
      {
         Frame(16);
      }
      if (time > 0)
      {
         Frame(time);
      }
   }

   // 16 ms frames until the balloon has no more to reveal; false when it never stops.
   bool RevealedWait()
   {
      for (i32 i = 0; i < 5000 && manager.balloon->StateGet() == DIALOG_STATE_REVEALING; i++)
      {
         Frame(16);
      }
      return manager.balloon->StateGet() != DIALOG_STATE_REVEALING;
   }

   void SpeechVolumeSet(i32 volume)
   {
      soundManager.VolumeSet(DIALOG_SPEECH_USAGE, volume);
      soundManager.CommandQueueWait();
   }
};

TEST_F(DialogManagerReadTest, ALineNobodyCanHearIsReadForItsReadingTimeThenCloses)
{
   const char* drivers = std::getenv("ALSOFT_DRIVERS");
   const bool nullOutput = drivers && std::string(drivers) == "null";
   // Each line is eleven characters long.
   const struct
   {
      const char* why;
      const char* line;
      const char* text;
      std::function<void()> arrange;
      std::function<void()> restore;
   } cases[] = {
       {"the null output, found by the sound manager itself", "Hello", "Hello there",
        []
        {
           soundManager.Deinit();
           soundManager.Init(allocatorDefault);
        },
        [] { soundManager.outputAudible = 1; }},
       {"speech turned down to nothing", "Hello", "Hello there", [&] { SpeechVolumeSet(0); },
        [&] { SpeechVolumeSet(100); }},
       {"no speech for the line", "Plain", "Plain words", [] {}, [] {}},
       {"no speech for a line in two-byte letters, timed by its letters", "Wide", "Тихие слова", [] {},
        [] {}},
       {"no sound running", "Hello", "Hello there", [] { soundManager.Deinit(); },
        []
        {
           soundManager.Init(allocatorDefault);
           soundManager.outputAudible = 1;
        }},
   };
   for (const auto& test : cases)
   {
      if (test.why == cases[0].why && !nullOutput)
      {
         continue;
      }
      test.arrange();
      StandInPortrait portrait;
      manager.DialogPlay(test.line, &portrait);
      soundManager.CommandQueueWait();
      EXPECT_FALSE(SpeechPlaying()) << test.why << ": speech played";
      EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING) << test.why;
      EXPECT_TRUE(portrait.talking) << test.why;
      ASSERT_TRUE(RevealedWait()) << test.why;
      EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE) << test.why;
      EXPECT_EQ(LineText(manager.balloon, 0), test.text) << test.why;
      EXPECT_FALSE(portrait.talking) << test.why << ": the portrait rests once the text is out";
      // Eleven characters: 1.5 s + 11 x 60 ms.
      FramesFor(2159);
      EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE)
          << test.why << ": gone before 2.16 s";
      EXPECT_FALSE(manager.IdleCheck()) << test.why << ": the game would go on before the line is read";
      Frame(1);
      EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY) << test.why << ": still shown after 2.16 s";
      EXPECT_TRUE(manager.IdleCheck()) << test.why;
      // The stand-in face goes with this round.
      manager.Stop();
      test.restore();
   }
}

TEST_F(DialogManagerReadTest, AReadLineStandsWholeHoweverSlowTheFrames)
{
   soundManager.outputAudible = 0;
   manager.DialogPlay("Plain", nullptr);
   // Frames far longer than the reading time still reveal one character each; the line closes
   // only after it has stood whole through at least one frame.
   i32 frames = 0;
   i32 wholeFrames = 0;
   while (manager.balloon->StateGet() != DIALOG_STATE_EMPTY && frames < 100)
   {
      Frame(5000);
      frames++;
      wholeFrames += manager.balloon->StateGet() == DIALOG_STATE_TEXT_COMPLETE &&
                             LineText(manager.balloon, 0) == "Plain words"
                         ? 1
                         : 0;
   }
   EXPECT_GE(frames, 12) << "closed before its eleven characters were out";
   EXPECT_EQ(wholeFrames, 1) << "it closed without having stood whole, or stood longer than its time";
   EXPECT_TRUE(manager.IdleCheck());
}

TEST_F(DialogManagerReadTest, AClickShowsAReadLineWholeOrSendsItAway)
{
   soundManager.outputAudible = 0;
   manager.DialogPlay("Plain", nullptr);
   FramesFor(64);
   ASSERT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING);
   // A click while it unrolls shows the rest, which then stands its time.
   DialogTest::ClickFrame(manager.balloon);
   manager.Update();
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE);
   FramesFor(2000);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE) << "the hurried line closed early";
   // A click on the whole line sends it away at once.
   DialogTest::ClickFrame(manager.balloon);
   manager.Update();
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY);
   EXPECT_TRUE(manager.IdleCheck());

   // The next line is timed afresh, not cut short by what the one before had stood.
   manager.DialogPlay("Other", nullptr);
   ASSERT_TRUE(RevealedWait());
   FramesFor(2159);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE);
   Frame(1);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY);
}

TEST_F(DialogManagerReadTest, ALongReadLineTurnsItsPagesAsEachIsRead)
{
   soundManager.outputAudible = 0;
   manager.DialogPlay("Long", nullptr);
   ASSERT_TRUE(RevealedWait());
   ASSERT_EQ(manager.balloon->StateGet(), DIALOG_STATE_PAGE_COMPLETE) << "the first page is not out whole";
   EXPECT_EQ(LineText(manager.balloon, 0), "aaaa bbbb cccc dddd eeee ffff");
   // Four lines of 29 characters: 1.5 s + 116 x 60 ms = 8.46 s.
   FramesFor(8459);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_PAGE_COMPLETE)
       << "the first page turned before it was read";
   Frame(1);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_REVEALING) << "the first page did not turn by itself";
   // The second page's three lines stand their own time: 1.5 s + 87 x 60 ms = 6.72 s.
   ASSERT_TRUE(RevealedWait());
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE);
   EXPECT_EQ(LineText(manager.balloon, 0), "yyyy zzzz 1111 2222 3333 4444");
   FramesFor(6719);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_TEXT_COMPLETE);
   EXPECT_FALSE(manager.IdleCheck());
   Frame(1);
   EXPECT_EQ(manager.balloon->StateGet(), DIALOG_STATE_EMPTY);
   EXPECT_TRUE(manager.IdleCheck());
}
} // namespace
