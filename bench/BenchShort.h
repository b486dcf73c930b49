// The short run of the benchmark programs, for CI: with CORVALE_BENCH_SHORT set (to anything but
// "0") every fixed count of iterations, seeds or games drops to a few, so that a run shows each
// benchmark still finishes in seconds. Its figures mean nothing.
#pragma once

#include <cstdlib>
#include <cstring>

namespace Corvale
{
namespace Bench
{
inline bool ShortCheck()
{
   const char* value = std::getenv("CORVALE_BENCH_SHORT");
   return value && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

// full in a measuring run, few in a short one.
template <typename T> inline T CountGet(T full, T few)
{
   return ShortCheck() ? few : full;
}
} // namespace Bench
} // namespace Corvale
