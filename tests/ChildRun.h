// Work run in a child process with a deadline, for the tests of calls that may block: the test fails
// within its own time instead of hanging until the run's limit.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace Corvale
{
namespace TestSupport
{
// Waits for a child until the deadline, its status in status; one still running then is killed.
// True when it ended by itself in time.
inline bool ChildEndWait(pid_t child, std::chrono::steady_clock::time_point deadline, int* status)
{
   pid_t ended = waitpid(child, status, WNOHANG);
   while (ended == 0 && std::chrono::steady_clock::now() < deadline)
   {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ended = waitpid(child, status, WNOHANG);
   }
   if (ended == 0)
   {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
   }
   return ended == child;
}

// Runs work in a child process and waits for it until the deadline: a call that blocks (an open of a
// pipe that nobody writes, a start that stalls) fails its test then. True when the child ended in
// time and work returned true.
inline bool ChildRunWithin(std::chrono::milliseconds limit, const std::function<bool()>& work)
{
   const pid_t child = fork();
   if (child < 0)
   {
      return false;
   }
   if (child == 0)
   {
      _exit(work() ? 0 : 1);
   }
   int status = 0;
   return ChildEndWait(child, std::chrono::steady_clock::now() + limit, &status) && WIFEXITED(status) &&
          WEXITSTATUS(status) == 0;
}
} // namespace TestSupport
} // namespace Corvale
