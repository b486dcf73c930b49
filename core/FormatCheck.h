// The guard for translated formats: a text read from the language files is used as a printf
// format only when its conversions are exactly the ones the caller passes.
#pragma once

#include "core/Types.h"

namespace Corvale
{
// True when the text is a printf format whose only conversions are exactly count of "%<conversion>"
// ("%%" allowed): "%s" once for a format that takes one name. Defined with the string helpers.
bool FormatConversionsCheck(const char* format, char conversion, i32 count);
} // namespace Corvale
