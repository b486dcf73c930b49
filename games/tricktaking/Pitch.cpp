// Pitch's records: the player's bid and the hand's points, the game's bidding flag.
#include "games/tricktaking/Pitch.h"

#include <typeinfo>

#include "cardgame/RecordSupport.h"

namespace Corvale
{
Pitch Pitch::instance;

void PitchPlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   bid = -1;
   tookHighestTrump = false;
   tookLowestTrump = false;
   tookJackOfTrump = false;
   gamePoints = 0;
   wonHighestGamePoints = false;
}

void PitchPlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<PitchPlayer>>("Corvale::PitchPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &PitchPlayer::Clear;
   record->FieldAdd(&PitchPlayer::bid, "bid");
   record->FieldAdd(&PitchPlayer::tookHighestTrump, "tookHighestTrump");
   record->FieldAdd(&PitchPlayer::tookLowestTrump, "tookLowestTrump");
   record->FieldAdd(&PitchPlayer::tookJackOfTrump, "tookJackOfTrump");
   record->FieldAdd(&PitchPlayer::gamePoints, "gamePoints");
   record->FieldAdd(&PitchPlayer::wonHighestGamePoints, "wonHighestGamePoints");
   ReflectionManager::TypeRegister(record);
}

void Pitch::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Pitch>>("Corvale::Pitch");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   record->FieldAdd(&Pitch::bidding, "bidding");
   ReflectionManager::TypeRegister(record);
}

Player* Pitch::PlayerCreate()
{
   return MemoryNew<PitchPlayer>(HEAP_DEFAULT);
}
} // namespace Corvale
