// A failed write the player relies on is told once a run for each kind, in a box beside the log
// line, whatever warnings came before. Its own file, so that no earlier warning of the process has
// used the run's first box up.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/Log.h"
#include "tests/ChildRun.h"

using namespace Corvale;
using Corvale::TestSupport::ChildRunWithin;

namespace
{
std::vector<std::string> noticeBoxes;

void NoticeBoxRecord(const char* title, const char* text, bool)
{
   noticeBoxes.push_back(std::string(title) + ": " + text);
}
} // namespace

// An attempt in its own words: when it fails, the box says what Fail says, not the low-level line
// that came first; when it succeeds, the first warning it raised gets its box at the end. Each in a
// child, forked before the test below uses the run's first box up.
TEST(WriteFailureNotice, AnAttemptInItsOwnWordsHoldsTheFirstBoxUntilItEnds)
{
   struct Case
   {
      const char* name;
      bool fails;
      const char* box;
   };
   const Case cases[] = {{"fails", true, "Warning: the log goes to the terminal\n"},
                         {"succeeds", false, "Warning: open failed\n"}};
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0)
      {
         LogMessageBoxFunctionSet(&NoticeBoxRecord);
         WriteFailureNotice notice;
         notice.Begin(true);
         WarningPrintf("open failed\n");
         const bool heldUntilTheEnd = noticeBoxes.empty();
         if (c.fails)
         {
            notice.Fail("the log goes to the terminal\n");
         }
         else
         {
            notice.End();
         }
         WarningPrintf("a later warning\n");
         _exit(heldUntilTheEnd && noticeBoxes == std::vector<std::string>{c.box} ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
   }
}

// A plain notice (another kind of file) begun, or begun and failed, while an attempt in its own
// words holds the run's first box leaves the hold alone: the held box is still shown when that
// attempt ends. Each in a child, as above.
TEST(WriteFailureNotice, APlainNoticeMeanwhileLeavesTheHeldBoxToItsAttempt)
{
   struct Case
   {
      const char* name;
      bool plainFails;
      std::vector<std::string> boxes;
   };
   const Case cases[] = {{"begun", false, {"Warning: open failed\n"}},
                         {"failed", true, {"Warning: settings not saved\n", "Warning: open failed\n"}}};
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(ChildRunWithin(std::chrono::seconds(30),
                                 [&c]()
                                 {
                                    LogMessageBoxFunctionSet(&NoticeBoxRecord);
                                    WriteFailureNotice log;
                                    WriteFailureNotice plain;
                                    log.Begin(true);
                                    WarningPrintf("open failed\n");
                                    plain.Begin();
                                    if (c.plainFails)
                                    {
                                       plain.Fail("settings not saved\n");
                                    }
                                    log.End();
                                    return noticeBoxes == c.boxes;
                                 }));
   }
}

// The settings' first failure is the run's first warning, whose box says it already; the
// screenshot's comes after the first box is used up and gets one of its own; no kind is told twice.
TEST(WriteFailureNotice, EachKindShowsOneBoxARunAndNeverTwoForOneFailure)
{
   LogMessageBoxFunctionSet(&NoticeBoxRecord);
   WriteFailureNotice settings;
   WriteFailureNotice screenshot;
   for (int attempt = 0; attempt < 3; ++attempt)
   {
      settings.Begin();
      WarningPrintf("open failed %d\n", attempt);
      settings.Fail("settings not saved %d\n", attempt);
      screenshot.Begin();
      WarningPrintf("name taken %d\n", attempt);
      screenshot.Fail("no screenshot %d\n", attempt);
      // A warning of another kind shows nothing now.
      WarningPrintf("something else\n");
   }
   LogMessageBoxFunctionSet(nullptr);
   EXPECT_TRUE(settings.ToldCheck());
   EXPECT_TRUE(screenshot.ToldCheck());
   const std::vector<std::string> expected = {"Warning: open failed 0\n", "Warning: no screenshot 0\n"};
   EXPECT_EQ(noticeBoxes, expected);
}
