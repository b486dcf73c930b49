// The entry of every test program. A program holds one or several test files compiled together
// (their shared headers are then parsed once); `--corvale_test_file=<path>` runs the tests of one
// of them alone, so that each file still runs whole in a process of its own, as ctest asks.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

// The files compiled into this program, written by the build beside their #include lines.
extern const char* const corvaleTestFiles[];
extern const int corvaleTestFileCount;

namespace
{
// '*' and '?' wildcards, as GoogleTest's own filter has them.
bool TestMainPatternMatchCheck(const char* pattern, const char* name)
{
   if (*pattern == '\0')
   {
      return *name == '\0';
   }
   if (*pattern == '*')
   {
      return TestMainPatternMatchCheck(pattern + 1, name) ||
             (*name != '\0' && TestMainPatternMatchCheck(pattern, name + 1));
   }
   if (*name == '\0')
   {
      return false;
   }
   return (*pattern == '?' || *pattern == *name) && TestMainPatternMatchCheck(pattern + 1, name + 1);
}

bool TestMainPatternListMatchCheck(const std::string& patterns, const std::string& name)
{
   size_t start = 0;
   while (start <= patterns.size())
   {
      size_t end = patterns.find(':', start);
      if (end == std::string::npos)
      {
         end = patterns.size();
      }
      if (TestMainPatternMatchCheck(patterns.substr(start, end - start).c_str(), name.c_str()))
      {
         return true;
      }
      start = end + 1;
   }
   return false;
}

// The filter the user gave (--gtest_filter), which still applies within the chosen file.
bool TestMainUserFilterMatchCheck(const std::string& filter, const std::string& name)
{
   const size_t dash = filter.find('-');
   const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
   const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
   if (!positive.empty() && !TestMainPatternListMatchCheck(positive, name))
   {
      return false;
   }
   return negative.empty() || !TestMainPatternListMatchCheck(negative, name);
}

bool TestMainPathEndsWith(const std::string& path, const std::string& tail)
{
   return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
          (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/');
}

// Which of the compiled files defines a test: its path ends with the file's path from the source
// root, whatever folder the compiler was started in.
int TestMainFileIndexGet(const char* testPath)
{
   for (int index = 0; index < corvaleTestFileCount; ++index)
   {
      if (TestMainPathEndsWith(testPath, corvaleTestFiles[index]))
      {
         return index;
      }
   }
   return -1;
}
// The variables that differ between the environment the program was started with (kept apart by
// the kernel) and the one it has now, as "NAME" each, joined by blanks.
std::string TestMainEnvironmentChangesGet()
{
   std::map<std::string, std::string> started;
   FILE* stream = std::fopen("/proc/self/environ", "rb");
   if (!stream)
   {
      return std::string();
   }
   std::string text;
   char piece[4096];
   size_t got;
   while ((got = std::fread(piece, 1, sizeof(piece), stream)) > 0)
   {
      text.append(piece, got);
   }
   std::fclose(stream);
   for (size_t start = 0; start < text.size();)
   {
      size_t end = text.find('\0', start);
      end = end == std::string::npos ? text.size() : end;
      const std::string entry = text.substr(start, end - start);
      started[entry.substr(0, entry.find('='))] = entry;
      start = end + 1;
   }
   std::map<std::string, std::string> now;
   for (char** entry = environ; entry && *entry; ++entry)
   {
      const std::string text(*entry);
      now[text.substr(0, text.find('='))] = text;
   }
   std::string changed;
   for (const auto& variable : now)
   {
      auto before = started.find(variable.first);
      if (before == started.end() || before->second != variable.second)
      {
         changed += (changed.empty() ? "" : " ") + variable.first;
      }
   }
   for (const auto& variable : started)
   {
      if (now.find(variable.first) == now.end())
      {
         changed += (changed.empty() ? "" : " ") + variable.first;
      }
   }
   return changed;
}
} // namespace

int main(int argc, char** argv)
{
   // Several files share this process's binary but not its state: a file whose global objects set
   // up the process (its environment, its locale) before any test would do it for the other files'
   // tests too. Such a file registers a test environment instead, which the build compiles alone.
   if (corvaleTestFileCount > 1)
   {
      const std::string changed = TestMainEnvironmentChangesGet();
      const char* locale = std::setlocale(LC_ALL, nullptr);
      if (!changed.empty() || !locale || std::strcmp(locale, "C") != 0)
      {
         std::fprintf(
             stderr,
             "TestMain -- a file of this program set up the process before its tests began (environment: "
             "%s; locale: %s): it would do so for every file's tests; let it register a test environment, "
             "which is compiled alone\n",
             changed.empty() ? "as started" : changed.c_str(), locale ? locale : "none");
         return 1;
      }
   }
   ::testing::InitGoogleTest(&argc, argv);
   const char* const option = "--corvale_test_file=";
   std::string file;
   for (int index = 1; index < argc; ++index)
   {
      if (std::strncmp(argv[index], option, std::strlen(option)) == 0)
      {
         file = argv[index] + std::strlen(option);
      }
   }

   // Every test must belong to exactly one of the files, and no two files may name one test the
   // same way: a filter by name would otherwise run a test with its namesake, or lose it.
   const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
   std::map<std::string, int> fileOfTest;
   bool sound = true;
   for (int suiteIndex = 0; suiteIndex < unit.total_test_suite_count(); ++suiteIndex)
   {
      const ::testing::TestSuite& suite = *unit.GetTestSuite(suiteIndex);
      for (int testIndex = 0; testIndex < suite.total_test_count(); ++testIndex)
      {
         const ::testing::TestInfo& info = *suite.GetTestInfo(testIndex);
         const std::string name = std::string(info.test_suite_name()) + "." + info.name();
         const int fileIndex = TestMainFileIndexGet(info.file());
         if (fileIndex < 0)
         {
            std::fprintf(stderr,
                         "TestMain -- %s is defined in %s, which is none of this program's test files\n",
                         name.c_str(), info.file());
            sound = false;
         }
         else if (!fileOfTest.emplace(name, fileIndex).second && fileOfTest[name] != fileIndex)
         {
            std::fprintf(stderr, "TestMain -- %s is defined in both %s and %s\n", name.c_str(),
                         corvaleTestFiles[fileOfTest[name]], corvaleTestFiles[fileIndex]);
            sound = false;
         }
      }
   }
   if (!sound)
   {
      return 1;
   }

   if (!file.empty())
   {
      int chosen = -1;
      for (int index = 0; index < corvaleTestFileCount; ++index)
      {
         if (TestMainPathEndsWith(corvaleTestFiles[index], file) || file == corvaleTestFiles[index])
         {
            chosen = index;
         }
      }
      if (chosen < 0)
      {
         std::fprintf(stderr, "TestMain -- this program holds no test file %s\n", file.c_str());
         return 1;
      }
      const std::string userFilter = ::testing::GTEST_FLAG(filter);
      std::string filter;
      for (const auto& entry : fileOfTest)
      {
         if (entry.second == chosen && TestMainUserFilterMatchCheck(userFilter, entry.first))
         {
            filter += (filter.empty() ? "" : ":") + entry.first;
         }
      }
      // An empty positive filter would run every test: this one runs none.
      ::testing::GTEST_FLAG(filter) = filter.empty() ? "-*" : filter;
   }
   return RUN_ALL_TESTS();
}
