// The command record's reflection and the range guard of its values.
#include "cardgame/Command.h"

#include "cardgame/RecordSupport.h"
#include "core/Log.h"

namespace Corvale
{
void Command::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Command>>("Corvale::Command");
   // When the record cannot be created the type stays unregistered and no field is added.
   if (!record)
   {
      return;
   }
   record->FieldAdd(&Command::type, "type");
   record->FieldAdd(&Command::intParam0, "intParam0");
   record->FieldAdd(&Command::intParam1, "intParam1");
   ReflectionManager::TypeRegister(record);
}

bool CommandValueInRangeCheck(const char* caller, const char* what, i32 value, i32 low, i32 high)
{
   // Both bounds are inclusive: with low 0 and high 3, the value 3 passes, while 4 is logged and
   // refused.
   if (value >= low && value <= high)
   {
      return true;
   }
   // A null caller or name falls back to fixed text.
   WarningPrintf("%s -- %s %d is outside %d..%d\n", caller ? caller : "CommandValueInRangeCheck",
                 what ? what : "the value", value, low, high);
   return false;
}
} // namespace Corvale
