// The source folder the tests read their data from. It is taken at run time, from the environment
// the test runner gives every test, so that the test files compile alike in every clone and a
// compiler cache shares them; a test run by hand finds it in the CMake cache above its executable.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Corvale
{
inline const char* TestSourceFolderGet()
{
   static const std::string folder = []() -> std::string
   {
      const char* fromEnvironment = std::getenv("CORVALE_SOURCE_DIR");
      if (fromEnvironment && fromEnvironment[0])
      {
         return fromEnvironment;
      }
      char executable[PATH_MAX];
      const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
      std::string dir(executable, length > 0 ? static_cast<size_t>(length) : 0);
      const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
      for (size_t slash = dir.rfind('/'); slash != std::string::npos && slash > 0; slash = dir.rfind('/'))
      {
         dir.resize(slash);
         std::ifstream cache(dir + "/CMakeCache.txt");
         for (std::string line; std::getline(cache, line);)
         {
            if (line.compare(0, key.size(), key) == 0)
            {
               return line.substr(key.size());
            }
         }
      }
      return ".";
   }();
   return folder.c_str();
}
} // namespace Corvale

#define CORVALE_SOURCE_DIR (::Corvale::TestSourceFolderGet())
