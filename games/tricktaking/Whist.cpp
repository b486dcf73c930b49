// Whist's record: the trick base's fields and nothing more.
#include "games/tricktaking/Whist.h"

#include <typeinfo>

#include "cardgame/RecordSupport.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
Whist Whist::instance;

void Whist::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Whist>>("Corvale::Whist");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   ReflectionManager::TypeRegister(record);
}

Player* Whist::PlayerCreate()
{
   return MemoryNew<TrickTakingGamePlayer>(HEAP_DEFAULT);
}
} // namespace Corvale
