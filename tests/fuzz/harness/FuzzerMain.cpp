// The libFuzzer entry of one target, chosen when the fuzzer is built (CORVALE_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/harness/FuzzTargets.h"

namespace
{
const Corvale::Fuzz::FuzzTarget* fuzzTarget = nullptr;
} // namespace

// Before libFuzzer times any input: the window, GUI or sound device a target needs is made here
// once, so that a slow start on a busy machine is not taken for an input that hangs. A set-up that
// fails ends the fuzzer with this line, which scripts/fuzz.sh tells from a finding.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
   fuzzTarget = Corvale::Fuzz::FuzzTargetFind(CORVALE_FUZZ_TARGET);
   if (!fuzzTarget || !Corvale::Fuzz::FuzzTargetSetUp(fuzzTarget))
   {
      std::fprintf(stderr,
                   "fuzz set-up failed: %s could not make what its inputs need (a display, GL, the "
                   "generated data or a sound device)\n",
                   CORVALE_FUZZ_TARGET);
      // Through exit, so that the environment removes its temporary folder.
      std::exit(3);
   }
   return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
   Corvale::Fuzz::FuzzInputRun(fuzzTarget, data, size);
   return 0;
}
