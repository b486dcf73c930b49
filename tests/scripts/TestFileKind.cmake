# Which test files the build compiles alone: every file that sets up its process before its tests
# run, in any of the ways a file can, and no file that only changes its process inside its tests.
#   cmake -P tests/scripts/TestFileKind.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../TestFileKind.cmake)

set(_failures 0)
macro(kind_check name expected text)
  corvale_test_file_kind("${text}" _kind)
  if(NOT _kind STREQUAL "${expected}")
    message("FAILED: ${name}: ${_kind}, not ${expected}")
    math(EXPR _failures "${_failures} + 1")
  endif()
endmacro()

kind_check("a plain file" plain [=[
// Plain.
#include <gtest/gtest.h>

TEST(Plain, Holds)
{
   EXPECT_TRUE(true);
}
]=])

kind_check("a global object whose constructor sets the environment" alone [=[
#include <cstdlib>

namespace
{
struct WaveBackEnd
{
   WaveBackEnd()
   {
      setenv("ALSOFT_DRIVERS", "wave", 1);
   }
};

WaveBackEnd waveBackEnd;
} // namespace
]=])

kind_check("a static global object that puts a variable" alone [=[
class Chosen
{
 public:
   Chosen() { ::putenv(text); }
   char text[16] = "LANG=C";
};
static Chosen chosen{};
]=])

kind_check("a global pointer to an object made at load time" alone [=[
struct Home
{
   Home() { chdir("/tmp"); }
};
Home* const home = new Home();
]=])

kind_check("a global object that sets the locale" alone [=[
struct Locale
{
   Locale() { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
};
const Locale locale;
]=])

kind_check("a namespace-scope initialiser that sets a variable" alone [=[
namespace
{
const bool chosen = setenv("ALSOFT_DRIVERS", "wave", 1) == 0;
}
]=])

kind_check("a namespace-scope initialiser that ignores a signal" alone [=[
auto previous = std::signal(SIGPIPE, SIG_IGN);
]=])

kind_check("a constructor function" alone [=[
__attribute__((constructor)) void Chosen()
{
}
]=])

kind_check("the sanitizers' default options" alone [=[
extern "C" const char* __asan_default_options()
{
   return "max_allocation_size_mb=1024";
}
]=])

kind_check("a global test environment of its own" alone [=[
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
]=])

kind_check("the engine heaps' environment" memory [=[
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TestSupport::MemoryEnvironment);
]=])

kind_check("the engine heaps' environment twice" memory [=[
const auto* first = ::testing::AddGlobalTestEnvironment(new TestSupport::MemoryEnvironment);
const auto* second = ::testing::AddGlobalTestEnvironment(new TestSupport::MemoryEnvironment);
]=])

kind_check("the environment set in a test" plain [=[
TEST(Folder, FollowsTheDataHome)
{
   setenv("XDG_DATA_HOME", "/srv/data", 1);
   EXPECT_TRUE(true);
}
]=])

kind_check("the environment set in a fixture of its own" plain [=[
class PathTest : public ::testing::Test
{
 protected:
   void SetUp() override { setenv("PATH", "/nothing", 1); }
};
]=])

kind_check("a function at namespace scope that returns a class of the file and sets the environment" plain [=[
struct Outcome
{
   int status = -1;
};

Outcome RunIn(const std::string& folder)
{
   Outcome run;
   setenv("CORVALE_HEADLESS", "1", 1);
   return run;
}
]=])

kind_check("a global object that leaves the process alone" plain [=[
struct Sink
{
   Sink() { text.reserve(64); }
   std::string text;
};
Sink sink;
]=])

kind_check("Xlib" x11 [=[
#include <X11/Xlib.h>
]=])

kind_check("Xlib in a file that sets up its process" alone [=[
#include <X11/Xlib.h>
const bool chosen = setenv("DISPLAY", ":1", 1) == 0;
]=])

if(_failures GREATER 0)
  message(FATAL_ERROR "${_failures} case(s) failed")
endif()
message("every case passed")
