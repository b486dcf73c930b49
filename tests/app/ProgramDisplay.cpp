// Runs the real corvale-cards against displays that show no window (a DISPLAY that names no
// server, SDL's drivers that draw nowhere): it must say so and end with status 1 at once, never
// run its frame loop unseen. On the test's own display it runs with SIGPIPE ignored, so that a
// broken display connection is an error it handles, and its screenshot key passes over names that
// folders hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/ProgramTestSupport.h"

namespace
{
using ProgramTestSupport::FileExists;
using ProgramTestSupport::FileRead;

// Starts the program in the build's data folder with its save data under home, the given
// variables set (an empty value unsets one) and SIGPIPE as a shell leaves it: at its default,
// whatever the test runner's was.
// The program started with its save folder under home and the given variables set (an empty value
// unsets one); with errorsPath, its standard error goes to that file.
pid_t ProgramDisplayStart(const std::string& home,
                          const std::vector<std::pair<std::string, std::string>>& variables,
                          const std::string& errorsPath = "")
{
   const std::string build = ProgramTestSupport::BuildFolderGet();
   const std::string program = build + "/app/corvale-cards";
   const std::string dataFolder = build + "/data";
   if (!FileExists(program) || !FileExists(dataFolder + "/Scripts/BuildConsts.json"))
   {
      ADD_FAILURE() << program << " or its data is missing";
      return -1;
   }
   const pid_t child = fork();
   if (child == 0)
   {
      if (chdir(dataFolder.c_str()) != 0)
      {
         _exit(126);
      }
      signal(SIGPIPE, SIG_DFL);
      if (!errorsPath.empty())
      {
         const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         if (errors < 0 || dup2(errors, STDERR_FILENO) < 0)
         {
            _exit(125);
         }
         close(errors);
      }
      setenv("XDG_DATA_HOME", home.c_str(), 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
      setenv("CORVALE_HEADLESS", "1", 1);
      for (const auto& variable : variables)
      {
         if (variable.second.empty())
         {
            unsetenv(variable.first.c_str());
         }
         else
         {
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
         }
      }
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
   }
   return child;
}

// The child's status once it ends; -1 when it still runs at the deadline (it is then killed).
int ProgramDisplayEndWait(pid_t child, std::chrono::seconds limit)
{
   const auto deadline = std::chrono::steady_clock::now() + limit;
   int status = -1;
   while (waitpid(child, &status, WNOHANG) == 0)
   {
      if (std::chrono::steady_clock::now() > deadline)
      {
         kill(child, SIGKILL);
         waitpid(child, nullptr, 0);
         return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
   }
   return status;
}

// Holds a display number that no X server answers for the test's time: its abstract socket is
// bound and never listened on, so a connection is refused and no server can take the number.
class ProgramDisplayNoServer
{
 public:
   ProgramDisplayNoServer()
   {
      for (int number = 700 + getpid() % 200; number < 1700 && name.empty(); ++number)
      {
         if (FileExists("/tmp/.X11-unix/X" + std::to_string(number)) ||
             FileExists("/tmp/.X" + std::to_string(number) + "-lock"))
         {
            continue;
         }
         const int held = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address = {};
         address.sun_family = AF_UNIX;
         const int length =
             std::snprintf(address.sun_path + 1, sizeof(address.sun_path) - 1, "/tmp/.X11-unix/X%d", number);
         if (held >= 0 && bind(held, reinterpret_cast<sockaddr*>(&address),
                               static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length)) == 0)
         {
            socketHeld = held;
            name = ":" + std::to_string(number);
         }
         else if (held >= 0)
         {
            close(held);
         }
      }
   }
   ~ProgramDisplayNoServer()
   {
      if (socketHeld >= 0)
      {
         close(socketHeld);
      }
   }

   std::string name;

 private:
   int socketHeld = -1;
};

class ProgramDisplayTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      char pattern[] = "/tmp/corvale-display-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      home = pattern;
      saveFolder = home + "/Corvale/CardGames";
   }
   void TearDown() override
   {
      if (child > 0)
      {
         kill(child, SIGKILL);
         waitpid(child, nullptr, 0);
      }
      EXPECT_EQ(std::system(("rm -rf '" + home + "'").c_str()), 0);
   }

   std::string home;
   std::string saveFolder;
   pid_t child = -1;
};

// No display that shows a window: the program logs why and that no window could be opened, says
// both on the terminal it was started from too, and ends with status 1 long before a start that
// opened its window would.
TEST_F(ProgramDisplayTest, WithoutADisplayThatShowsAWindowItEndsAtOnceWithStatusOne)
{
   ProgramDisplayNoServer noServer;
   ASSERT_FALSE(noServer.name.empty());
   struct Case
   {
      const char* what;
      std::vector<std::pair<std::string, std::string>> variables;
      const char* why;
   };
   const Case cases[] = {
       {"a DISPLAY that names no server",
        {{"DISPLAY", noServer.name}, {"WAYLAND_DISPLAY", ""}},
        "PlatformVideoOpen -- no display to show a window on"},
       {"the offscreen driver",
        {{"SDL_VIDEODRIVER", "offscreen"}},
        "\"offscreen\" driver, which shows nothing\n"},
       {"the dummy driver", {{"SDL_VIDEODRIVER", "dummy"}}, "\"dummy\" driver, which shows nothing\n"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(std::system(("rm -rf '" + home + "'/*").c_str()), 0);
      const std::string errorsPath = home + "/errors.txt";
      child = ProgramDisplayStart(home, c.variables, errorsPath);
      ASSERT_GT(child, 0);
      // Generous for a loaded sanitizer run, yet far short of a frame loop that never ends.
      const int status = ProgramDisplayEndWait(child, std::chrono::seconds(120));
      child = -1;
      ASSERT_NE(status, -1) << "the program still ran without a window";
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), 1);
      const std::string log = FileRead(saveFolder + "/Log.txt");
      EXPECT_NE(log.find(c.why), std::string::npos) << log;
      EXPECT_NE(log.find("ProgramRun -- no window could be opened; the program ends\n"), std::string::npos)
          << log;
      const std::string errors = FileRead(errorsPath);
      EXPECT_NE(errors.find(c.why), std::string::npos) << errors;
      EXPECT_NE(errors.find("ProgramRun -- no window could be opened; the program ends\n"), std::string::npos)
          << errors;
   }
}

// Whether the process ignores the signal, from its status in /proc.
bool ProgramDisplaySignalIgnoredCheck(pid_t process, int signalNumber)
{
   std::ifstream status("/proc/" + std::to_string(process) + "/status");
   std::string line;
   while (std::getline(status, line))
   {
      if (line.rfind("SigIgn:", 0) == 0)
      {
         const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
         return (mask >> (signalNumber - 1)) & 1u;
      }
   }
   return false;
}

// On the test's own display, with folders at the first screenshot's name and at the second one's
// temporary name: the program ignores SIGPIPE, F9 saves the next name that nothing holds, and
// SIGTERM still ends it with status 0.
TEST_F(ProgramDisplayTest, OnADisplaySigpipeIsIgnoredAndTheScreenshotKeyPassesOverHeldNames)
{
   ProgramTestSupport::X11 x11;
   if (!std::getenv("DISPLAY") || !x11.Open())
   {
      ASSERT_FALSE(Corvale::TestSupport::DisplayExpectedCheck())
          << "no display, or Xlib could not open it, in a run that has one";
      GTEST_SKIP() << "needs an X display and Xlib";
   }
   const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
   child = ProgramDisplayStart(home, {});
   ASSERT_GT(child, 0);
   const Window window = x11.WindowWait(deadline);
   ASSERT_NE(window, 0u) << "the 960 x 720 window never appeared";
   EXPECT_TRUE(ProgramDisplaySignalIgnoredCheck(child, SIGPIPE));

   ASSERT_EQ(mkdir((saveFolder + "/Snap0000.png").c_str(), 0755), 0);
   ASSERT_EQ(mkdir((saveFolder + "/Snap0001.png.tmp").c_str(), 0755), 0);
   const std::string shot = saveFolder + "/Snap0002.png";
   // A tap the program missed is tapped again.
   auto retap = std::chrono::steady_clock::now();
   while (!FileExists(shot) && std::chrono::steady_clock::now() < deadline)
   {
      if (std::chrono::steady_clock::now() >= retap)
      {
         x11.KeyTap(window, XK_F9);
         retap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
   }
   ASSERT_TRUE(FileExists(shot)) << "F9 saved no picture under the next free name";
   EXPECT_EQ(FileRead(shot).compare(0, 8, "\x89PNG\r\n\x1a\n", 8), 0);
   struct stat status;
   EXPECT_TRUE(stat((saveFolder + "/Snap0000.png").c_str(), &status) == 0 && S_ISDIR(status.st_mode));

   kill(child, SIGTERM);
   const int ended = ProgramDisplayEndWait(child, std::chrono::seconds(240));
   child = -1;
   ASSERT_TRUE(ended != -1 && WIFEXITED(ended)) << "status " << ended;
   EXPECT_EQ(WEXITSTATUS(ended), 0);
}
} // namespace
