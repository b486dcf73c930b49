// The reflected types a Gin Rummy game saves and loads with, for its tests.
#pragma once

#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/GinRummy.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
inline void GinRummyTypesRegister()
{
   FrameworkTypesRegister();
   ReflectionTypeInt::EnumerationRegister<GinRummyHistoryItemType>("Corvale::GinRummyHistoryItemType");
   DocumentTableTypeRegister<GinRummyHistoryItem>("Table<GinRummyHistoryItem>");
   GinRummyHistoryItem::ReflectionRegister();
   GinRummyPlayer::ReflectionRegister();
   GinRummy::ReflectionRegister();
}
} // namespace TestSupport
} // namespace Corvale
