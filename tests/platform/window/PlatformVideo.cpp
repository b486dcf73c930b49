// SDL's video for the program's window (run under Xvfb): the drivers SDL falls back to where no
// display answers show nothing, so the window is refused there with a line that says why; and the
// screen's start-up asks the display everything through one connection, where each connection more
// is one more that a busy display may refuse.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Event.h"
#include "core/Memory.h"
#include "platform/window/PlatformWindow.h"
#include "platform/window/Screen.h"
#include "tests/TestSupport.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
class PlatformVideoEnvironment : public ::testing::Environment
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
const ::testing::Environment* const platformVideoEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlatformVideoEnvironment);

// Sets an environment variable for the test's time, and puts it back.
class PlatformVideoVariable
{
 public:
   PlatformVideoVariable(const char* name, const char* value) : name(name)
   {
      const char* before = std::getenv(name);
      had = before != nullptr;
      old = before ? before : "";
      setenv(name, value, 1);
   }
   ~PlatformVideoVariable()
   {
      if (had)
      {
         setenv(name, old.c_str(), 1);
      }
      else
      {
         unsetenv(name);
      }
   }

 private:
   const char* name;
   bool had = false;
   std::string old;
};

// A display on the loopback (DISPLAY "127.0.0.1:n") that passes every connection through to the
// test's own X server and counts them.
class PlatformVideoDisplayRelay
{
 public:
   PlatformVideoDisplayRelay()
   {
      listener = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = {};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof(address);
      // Port 0: the system picks a free one, and the display number follows from it.
      if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
          listen(listener, 64) != 0 ||
          getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
          ntohs(address.sin_port) <= 6000)
      {
         return;
      }
      name = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
      const char* display = std::getenv("DISPLAY");
      real = display ? display : "";
      accepter = std::thread([this]() { Accept(); });
   }

   ~PlatformVideoDisplayRelay()
   {
      stopping = true;
      if (listener >= 0)
      {
         shutdown(listener, SHUT_RDWR);
      }
      if (accepter.joinable())
      {
         accepter.join();
      }
      {
         std::lock_guard<std::mutex> guard(lock);
         for (int socket : sockets)
         {
            shutdown(socket, SHUT_RDWR);
         }
      }
      for (std::thread& pump : pumps)
      {
         pump.join();
      }
      for (int socket : sockets)
      {
         close(socket);
      }
      if (listener >= 0)
      {
         close(listener);
      }
   }

   int Count() const { return accepted; }

   std::string name;

 private:
   // The test's X server's socket, as Xlib finds it from a DISPLAY of ":n".
   static int ServerConnect(const char* display)
   {
      const char* colon = display ? std::strchr(display, ':') : nullptr;
      if (!colon)
      {
         return -1;
      }
      const std::string number(colon + 1, std::strcspn(colon + 1, "."));
      const int server = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof(address.sun_path), "/tmp/.X11-unix/X%s", number.c_str());
      if (server >= 0 && connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
      {
         return server;
      }
      if (server >= 0)
      {
         close(server);
      }
      return -1;
   }

   void Accept()
   {
      while (!stopping)
      {
         const int client = accept(listener, nullptr, nullptr);
         if (client < 0)
         {
            continue;
         }
         ++accepted;
         const int server = ServerConnect(real.c_str());
         std::lock_guard<std::mutex> guard(lock);
         sockets.push_back(client);
         if (server < 0)
         {
            shutdown(client, SHUT_RDWR);
            continue;
         }
         sockets.push_back(server);
         pumps.emplace_back([client, server]() { Pump(client, server); });
         pumps.emplace_back([client, server]() { Pump(server, client); });
      }
   }

   // One direction of a connection, until either end closes.
   static void Pump(int from, int to)
   {
      char buffer[65536];
      ssize_t got;
      while ((got = read(from, buffer, sizeof(buffer))) > 0)
      {
         for (ssize_t sent = 0; sent < got;)
         {
            const ssize_t wrote = send(to, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
            if (wrote <= 0)
            {
               shutdown(from, SHUT_RDWR);
               return;
            }
            sent += wrote;
         }
      }
      shutdown(to, SHUT_RDWR);
   }

   // The display passed through to, read before the test points DISPLAY here.
   std::string real;
   int listener = -1;
   std::atomic<bool> stopping{false};
   std::atomic<int> accepted{0};
   std::thread accepter;
   std::mutex lock;
   std::vector<int> sockets;
   std::vector<std::thread> pumps;
};

uptr PlatformVideoProcedure(PlatformWindow*, u32, uptr, uptr)
{
   return 0;
}

// SDL's "offscreen" (its fallback where no display answers) and "dummy" drivers: the screen, a
// window and a display query are each refused, with a line that names the driver.
TEST(PlatformVideoTest, TheDriversThatShowNothingAreRefused)
{
   for (const char* driver : {"offscreen", "dummy"})
   {
      SCOPED_TRACE(driver);
      PlatformVideoVariable chosen("SDL_VIDEODRIVER", driver);
      TestSupport::LogCapture log;
      const std::string why =
          std::string("SDL video runs on its \"") + driver + "\" driver, which shows nothing\n";

      EXPECT_FALSE(PlatformVideoOpen());
      EXPECT_TRUE(log.Contains("PlatformVideoOpen -- no display to show a window on")) << log.text;
      PlatformWindow window;
      EXPECT_FALSE(window.Create("refused", false, 64, 48, 0, PlatformVideoProcedure));
      EXPECT_FALSE(window.CreatedCheck());
      EXPECT_TRUE(log.Contains("PlatformWindow::Create -- no display to show a window on")) << log.text;
      EXPECT_FALSE(screen.Init(TestSupport::WindowSettingsGet(PlatformVideoProcedure)));
      EXPECT_EQ(screen.initialised, 0);
      PlatformDisplayMode mode;
      EXPECT_FALSE(PlatformDesktopModeGet(&mode));
      EXPECT_TRUE(log.Contains(why)) << log.text;
   }
   // The test's own display is one that shows windows.
   PlatformWindow window;
   EXPECT_TRUE(window.Create("shown", false, 64, 48, 0, PlatformVideoProcedure));
}

// The screen's start-up asks for the desktop's mode and every display mode before it makes its
// window: all of that, window and context included, takes one video initialisation's connections.
TEST(PlatformVideoTest, TheScreenStartsThroughOneVideoConnection)
{
   PlatformVideoDisplayRelay relay;
   ASSERT_FALSE(relay.name.empty());
   // What one initialisation of SDL's video takes, window and context included, on this display.
   int oneInitialisation = 0;
   {
      PlatformVideoVariable display("DISPLAY", relay.name.c_str());
      PlatformWindow window;
      ASSERT_TRUE(window.Create("counted", false, 64, 48, 0, PlatformVideoProcedure));
      ASSERT_TRUE(window.ContextCreate());
      window.Destroy();
      oneInitialisation = relay.Count();
      ASSERT_GT(oneInitialisation, 0);

      ASSERT_TRUE(screen.Init(TestSupport::WindowSettingsGet(PlatformVideoProcedure)));
      EXPECT_TRUE(screen.MessagesPump());
      screen.Deinit();
   }
   EXPECT_EQ(relay.Count() - oneInitialisation, oneInitialisation)
       << "the screen's start-up opened more display connections than one initialisation of video";
}
} // namespace
} // namespace Corvale
