// A close that comes while the program still starts is kept: the frame loop ends at its first pass
// instead of running on until another close.
#include <gtest/gtest.h>

#include "platform/window/WindowMessages.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcess.h"

namespace
{
using namespace Corvale;

TEST(ProgramCloseDuringStartup, ACloseBeforeTheApplicationIsUpEndsTheFirstPass)
{
   // Delivered before the application has set itself up, as a close can be while start-up reads
   // the constants, the settings and the texts.
   ApplicationWindowProcedure(nullptr, MESSAGE_CLOSE, 0, 0);
   if (!ProgramInProcess::Start(TestSupport::BuildDataFolderGet().c_str()))
   {
      ASSERT_FALSE(TestSupport::ProgramStartExpectedCheck())
          << "the program did not start, with a display and the built data at hand";
      GTEST_SKIP() << "needs the built data and a display";
   }
   FrameLoop loop;
   ScreenFrameLoopHost host;
   const bool ranOn = loop.PassRun(&host);
   ProgramInProcess::Stop();
   EXPECT_FALSE(ranOn) << "the close was forgotten";
}
} // namespace
