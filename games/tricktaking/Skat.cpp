// Skat's records: the player's bid and resignation, the game's phase, contract and skat cards.
#include "games/tricktaking/Skat.h"

#include <typeinfo>

#include "cardgame/RecordSupport.h"

namespace Corvale
{
Skat Skat::instance;

void SkatPlayer::Clear()
{
   TrickTakingGamePlayer::Clear();
   bid = -1;
   resigned = false;
}

void SkatPlayer::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<SkatPlayer>>("Corvale::SkatPlayer");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGamePlayer).name());
   record->initMethod = &SkatPlayer::Clear;
   record->FieldAdd(&SkatPlayer::bid, "bid");
   record->FieldAdd(&SkatPlayer::resigned, "resigned");
   ReflectionManager::TypeRegister(record);
}

void Skat::ReflectionRegister()
{
   auto* record = ReflectionRecordCreate<ReflectionTypeObjectTyped<Skat>>("Corvale::Skat");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TrickTakingGame).name());
   record->FieldAdd(&Skat::handIndex, "handIndex");
   record->FieldAdd(&Skat::announcementType, "announcementType");
   record->FieldAdd(&Skat::contractType, "contractType");
   record->FieldAdd(&Skat::handSortContractType, "handSortContractType");
   record->FieldAdd(&Skat::state, "state");
   record->FieldAdd(&Skat::declarerPickedUpSkat, "declarerPickedUpSkat");
   record->FieldAdd(&Skat::matadorCount, "matadorCount");
   record->FieldAdd(&Skat::resignAvailableWhileDeclaring, "resignAvailableWhileDeclaring");
   record->FieldAdd(&Skat::initialSkatCardIDs, "initialSkatCardIDs");
   record->FieldAdd(&Skat::finalSkatCardIDs, "finalSkatCardIDs");
   ReflectionManager::TypeRegister(record);
}

Player* Skat::PlayerCreate()
{
   return MemoryNew<SkatPlayer>(HEAP_DEFAULT);
}

void Skat::Init()
{
   // The skat holds two cards; a loaded game fills the tables.
   initialSkatCardIDs = Table<i32>(allocatorDefault);
   finalSkatCardIDs = Table<i32>(allocatorDefault);
   TrickTakingGame::Init();
}

void Skat::Deinit()
{
   initialSkatCardIDs = Table<i32>();
   finalSkatCardIDs = Table<i32>();
   TrickTakingGame::Deinit();
}
} // namespace Corvale
