// The fuzz entry points, one for every reader of data from outside the program. libFuzzer and
// the replay test hand inputs to the same functions, so a reproducer replays what was fuzzed.
#pragma once

#include <cstddef>

#include "core/Types.h"

namespace Corvale
{
namespace Fuzz
{
// Hands one input to a reader and drops whatever it made; never keeps state between inputs
// beyond the environment's caches, which it leaves as it found them.
typedef void (*FuzzFunction)(const u8* data, size_t size);
// What a target needs made once before its inputs (a window and GL context, the GUI, a sound
// device); false when it cannot be made, and the target's inputs then test nothing.
typedef bool (*FuzzSetUpFunction)();

struct FuzzTarget
{
   const char* name;
   FuzzFunction function;
   // Null when memory and the resource folder are all the target needs.
   FuzzSetUpFunction setUp;
};

// Every target; the list ends with a null name.
extern const FuzzTarget fuzzTargets[];
const FuzzTarget* FuzzTargetFind(const char* name);

// Makes the environment and what the target needs before its first input; false when that fails.
// The fuzzers call it before they start timing inputs: a window opened on a busy machine takes
// longer than an input may.
bool FuzzTargetSetUp(const FuzzTarget* target);

// Runs one input. An intended fatal exit of the engine (a damaged archive, a widget missing a
// required key) comes back here as false instead of ending the process: only real faults count.
bool FuzzInputRun(const FuzzTarget* target, const u8* data, size_t size);
} // namespace Fuzz
} // namespace Corvale
