// Message boxes through SDL, link opening through xdg-open, and signal dispositions.
#include "platform/window/PlatformShell.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/Log.h"
#include "platform/window/PlatformWindow.h"

namespace Corvale
{
namespace
{
bool BoxesShownCheck()
{
   const char* headless = std::getenv("CORVALE_HEADLESS");
   if (headless && headless[0])
   {
      return false;
   }
   return PlatformDisplayAvailableCheck();
}

void MessageBoxShow(const char* title, const char* text, bool error)
{
   if (!BoxesShownCheck())
   {
      return;
   }
   SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, title ? title : "",
                            text ? text : "", nullptr);
}
} // namespace

void PlatformMessageBoxInstall()
{
   LogMessageBoxFunctionSet(MessageBoxShow);
}

void PlatformMessageBox(const char* title, const char* text, bool error)
{
   MessageBoxShow(title, text, error);
}

void PlatformBrokenPipeIgnore()
{
   std::signal(SIGPIPE, SIG_IGN);
}

bool URLOpen(const char* address)
{
   if (!address || !address[0])
   {
      WarningPrintf("URLOpen -- no address\n");
      return false;
   }
   // posix_spawnp, not fork: the sound threads are running, and a forked copy of a threaded
   // program may only call what is safe in a signal handler. The address is one argument of an
   // argument vector, never seen by a shell.
   char program[] = "xdg-open";
   char* const arguments[] = {program, const_cast<char*>(address), nullptr};
   // The browser starts with SIGPIPE as programs expect it, not as ignored as we keep it.
   posix_spawnattr_t attributes;
   posix_spawnattr_init(&attributes);
   sigset_t defaults;
   sigemptyset(&defaults);
   sigaddset(&defaults, SIGPIPE);
   posix_spawnattr_setsigdefault(&attributes, &defaults);
   posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
   pid_t child = 0;
   const int result = posix_spawnp(&child, program, nullptr, &attributes, arguments, environ);
   posix_spawnattr_destroy(&attributes);
   if (result != 0)
   {
      WarningPrintf("URLOpen -- unable to start xdg-open: %s\n", std::strerror(result));
      return false;
   }
   // A detached waiter collects the child whenever it ends, so no zombie stays behind and the
   // caller never waits on the browser.
   std::thread(
       [child]()
       {
          int status = 0;
          while (waitpid(child, &status, 0) < 0 && errno == EINTR)
          {
          }
       })
       .detach();
   return true;
}
} // namespace Corvale
