// The in-memory JSON tree behind every configuration, layout, text table, profile and saved game.
// Lookups never fail: whatever is missing or mistyped reads as the shared null value.
#include "core/JSONValue.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Allocator.h"
#include "core/Log.h"
#include "core/StringHelpers.h"

namespace Corvale
{
// The one shared null value that every failed lookup returns. Each setter refuses to change it and
// ValueFree never deletes it, so it stays null however callers misuse what they get back.
JSONValue JSONValue::nullValue;

// Saturates rather than overflowing: NaN reads as 0, 3e9 as 2147483647, -5e9 as -2147483648, and
// values in range truncate toward zero, so -2.7 gives -2.
i32 DoubleToInt(double number)
{
   // Only NaN compares unequal to itself.
   if (number != number)
   {
      return 0;
   }
   // Both bounds are exactly representable as doubles, so the comparisons are exact at the limits.
   if (number >= 2147483647.0)
   {
      return 2147483647;
   }
   if (number <= -2147483648.0)
   {
      return -2147483647 - 1;
   }
   return static_cast<i32>(number);
}

// Negative numbers wrap as they do in a two's-complement cast; the magnitude saturates.
u32 DoubleToUnsignedInt(double number)
{
   // Example: -1.0 becomes -1 through DoubleToInt, then 0xFFFFFFFF through the cast; -1e12
   // saturates to INT32_MIN first and so gives 0x80000000.
   if (number < 0.0)
   {
      return static_cast<u32>(DoubleToInt(number));
   }
   if (number != number)
   {
      return 0;
   }
   // Values from 4294967295.0 up clamp to the maximum; below that the cast truncates, so 3.9 gives
   // 3.
   if (number >= 4294967295.0)
   {
      return 0xFFFFFFFFu;
   }
   return static_cast<u32>(number);
}

namespace
{

// Two null texts count as equal, and a null never equals a non-null text, so strcmp only ever sees
// valid pointers.
bool TextEqual(const char* a, const char* b)
{
   if (!a || !b)
   {
      return a == b;
   }
   return std::strcmp(a, b) == 0;
}

// A missing key is logged as an empty name instead of passing null to a %s conversion.
const char* KeyText(const char* key)
{
   return key ? key : "";
}

// All four fields must convert for success. sscanf may still have written some of them on failure,
// which is why callers parse into a local box. Text after the last field is ignored.
bool Box2FFromString(const char* text, Box2F* box)
{
   return text && std::sscanf(text, "%g|%g|%g|%g", &box->x, &box->y, &box->width, &box->height) == 4;
}

bool Box3FFromString(const char* text, Box3F* box)
{
   return text && std::sscanf(text, "%g|%g|%g|%g|%g|%g", &box->x, &box->y, &box->z, &box->width, &box->height,
                              &box->depth) == 6;
}

// What a text-form reader logs: namedFormat takes the context, the key and the item,
// plainFormat and missingFormat the key alone.
struct TextFormMessages
{
   // Used when the context and item names are both given; it takes three %s arguments.
   const char* namedFormat;
   // Takes only the key.
   const char* plainFormat;
   // Read only when the item is required but missing or not a string; a reader that never passes
   // required may leave it null.
   const char* missingFormat;
};

// The text-form readers' common path: text is the item's string, or null with isString false
// when the item is missing or not a string. A malformed text is reported (fatally when
// required), a missing one only when required; either way the default is written.
template <class T>
bool TextFormGet(bool isString, const char* text, bool (*parse)(const char*, T*), T* out, const char* key,
                 const T* defaultValue, const char* contextName, const char* itemName, bool required,
                 const TextFormMessages& messages)
{
   // The named messages need both names; with only one of them, the plain format is used.
   bool named = contextName && itemName;
   if (isString)
   {
      // Parsing into a local keeps *out from being half-written by a parse that fails partway.
      T parsed;
      if (text && parse(text, &parsed))
      {
         if (out)
         {
            *out = parsed;
         }
         // A successful parse returns before the default is applied.
         return true;
      }
      if (named)
      {
         // A required item gets the error line as well as the warning below it.
         if (required)
         {
            ErrorPrintf(messages.namedFormat, contextName, KeyText(key), itemName);
         }
         WarningPrintf(messages.namedFormat, contextName, KeyText(key), itemName);
      }
      else
      {
         if (required)
         {
            ErrorPrintf(messages.plainFormat, KeyText(key));
         }
         WarningPrintf(messages.plainFormat, KeyText(key));
      }
   }
   else if (required)
   {
      // A required item that is missing or not a string is logged once with the names, when known,
      // and again with the key alone.
      if (named)
      {
         ErrorPrintf("%s -- %s not specified as a string for \"%s\".\n", contextName, KeyText(key), itemName);
      }
      ErrorPrintf(messages.missingFormat, KeyText(key));
   }
   // With no default, *out keeps whatever the caller put there.
   if (out && defaultValue)
   {
      *out = *defaultValue;
   }
   return false;
}
} // namespace

// The heap id goes to the constructor as well, so the value later allocates its strings, maps,
// tables and children from the same heap.
JSONValue* JSONValue::New(i32 heapId)
{
   return MemoryNew<JSONValue>(heapId, heapId);
}

Allocator* JSONValue::HeapAllocatorGet(i32 heapId)
{
   // The allocator objects exist once the memory manager does.
   Memory::FirstUse();
   // An out-of-range id or an empty slot falls back to the default allocator, so callers always
   // get a usable allocator.
   Allocator* allocator = (heapId >= 0 && heapId < HEAP_COUNT) ? allocatorHeaps[heapId] : nullptr;
   return allocator ? allocator : allocatorDefault;
}

void JSONValue::ValueFree(JSONValue* value)
{
   // Guards the shared null value, which is not heap-allocated.
   if (value && value != &nullValue)
   {
      MemoryDelete(value);
   }
}

JSONValue* JSONValue::NullSet()
{
   // Clear already ignores the shared null value, so no guard is needed here.
   Clear();
   return this;
}

JSONValue* JSONValue::BoolSet(bool value)
{
   if (this == &nullValue)
   {
      return this;
   }
   Clear();
   type = TYPE_BOOL;
   payload.boolean = value;
   return this;
}

JSONValue* JSONValue::NumberSet(double value)
{
   if (this == &nullValue)
   {
      return this;
   }
   Clear();
   type = TYPE_NUMBER;
   payload.number = value;
   return this;
}

JSONValue* JSONValue::StringSet(const char* text)
{
   // Setting the same text again is a no-op; comparing before copying also keeps text that points
   // into this value's own string from being freed first.
   if (this == &nullValue || (type == TYPE_STRING && TextEqual(payload.string, text)))
   {
      return this;
   }
   // Copied before clearing: the text may lie inside what this value owns.
   char* copy = nullptr;
   // A null text leaves a string-typed value with a null payload; readers check payload.string
   // before using it.
   if (text)
   {
      copy = StringDuplicate(text, heap);
      if (!copy)
      {
         WarningPrintf("JSONValue::StringSet -- unable to copy a text of %u bytes\n",
                       static_cast<u32>(std::strlen(text)));
         // When the copy fails, the value keeps its old contents.
         return this;
      }
   }
   Clear();
   type = TYPE_STRING;
   payload.string = copy;
   return this;
}

// The parser's entry point. It takes an explicit length because YAJL's text is not NUL-terminated.
// False leaves the old contents in place.
bool JSONValue::StringSetN(const char* text, u32 length)
{
   if (this == &nullValue)
   {
      return false;
   }
   char* copy = StringDuplicateN(text, length, heap);
   if (!copy)
   {
      return false;
   }
   Clear();
   type = TYPE_STRING;
   payload.string = copy;
   return true;
}

JSONValue* JSONValue::ObjectSet()
{
   if (this == &nullValue)
   {
      return this;
   }
   // When the map can't be allocated, the value has already been cleared and stays null; callers
   // test ObjectCheck on the result.
   Clear();
   MemberMap* map = MemoryNew<MemberMap>(heap, HeapAllocatorGet(heap));
   if (map)
   {
      type = TYPE_OBJECT;
      payload.object = map;
   }
   return this;
}

JSONValue* JSONValue::ArraySet()
{
   if (this == &nullValue)
   {
      return this;
   }
   // As with ObjectSet, a failed allocation leaves the value null, and ArrayCheck on the result
   // detects it.
   Clear();
   ElementTable* table = MemoryNew<ElementTable>(heap, HeapAllocatorGet(heap));
   if (table)
   {
      type = TYPE_ARRAY;
      payload.array = table;
   }
   return this;
}

// Children with no children of their own, whether scalars or empty containers, are deleted at
// once; only non-empty containers are deferred.
void JSONValue::ChildRelease(JSONValue* child, ElementTable* pending)
{
   if (!child || child == &nullValue)
   {
      return;
   }
   // CountGet is 0 for every non-container, so strings take this path too.
   if (child->CountGet() == 0)
   {
      MemoryDelete(child);
      return;
   }
   // The list's heap is looked up only once a tree is deeper than one level.
   if (pending->capacity == 0)
   {
      // The pending table starts with a null allocator, so it receives the temporary heap's
      // allocator before its first insert.
      pending->allocator = HeapAllocatorGet(HEAP_TEMP);
   }
   if (!pending->Insert(child, pending->count))
   {
      // Out of memory for the list: freed by recursion instead, as deep as the parser lets a
      // tree grow.
      MemoryDelete(child);
   }
}

// Pops one value at a time. Its children go back onto the same list, so the whole tree is freed in
// a loop whose stack use does not depend on depth.
void JSONValue::PendingRelease(ElementTable* pending)
{
   while (pending->count > 0)
   {
      // Taking from the end makes each pop constant-time.
      JSONValue* value = pending->data[pending->count - 1];
      pending->SizeSet(pending->count - 1);
      // Emptied first, so that its destructor has nothing left to walk.
      value->ContainerRelease(pending);
      MemoryDelete(value);
   }
}

void JSONValue::MembersRelease(ElementTable* pending)
{
   // Keys were duplicated into this value's heap by ItemGetOrAdd or ItemSet and belong to the map,
   // so they are freed here.
   MemberMap* map = payload.object;
   // Keys are compared only while the tree changes, so they can all go before the nodes do.
   for (MemberMap::Node* node = map->First(); node != map->End(); node = map->Next(node))
   {
      ChildRelease(node->value, pending);
      MemoryFree(const_cast<char*>(node->key));
   }
   map->Clear();
}

void JSONValue::ElementsRelease(ElementTable* pending)
{
   // Working backwards makes the pending list pop elements in their original order; the table is
   // emptied only after every child has been handed off.
   ElementTable* table = payload.array;
   for (i32 i = table->count - 1; i >= 0; i--)
   {
      ChildRelease(table->data[i], pending);
   }
   table->SizeSet(0);
}

void JSONValue::ContainerRelease(ElementTable* pending)
{
   // Deleting the map or table after its children have been handed off leaves no dangling child
   // pointers.
   if (type == TYPE_OBJECT && payload.object)
   {
      MembersRelease(pending);
      MemoryDelete(payload.object);
   }
   else if (type == TYPE_ARRAY && payload.array)
   {
      ElementsRelease(pending);
      MemoryDelete(payload.array);
   }
   // Resets the type so the value reads as null, and so that the deletion in PendingRelease finds
   // nothing left to release.
   type = TYPE_NULL;
   payload.number = 0.0;
}

void JSONValue::Clear()
{
   if (this == &nullValue)
   {
      return;
   }
   // Strings own their text; scalars need nothing freed.
   if (type == TYPE_STRING)
   {
      MemoryFree(payload.string);
   }
   else if (type == TYPE_OBJECT || type == TYPE_ARRAY)
   {
      // Children that hold children wait in a list rather than on the stack: a tree may be
      // nested far deeper than the stack could follow.
      ElementTable pending(nullptr);
      ContainerRelease(&pending);
      PendingRelease(&pending);
   }
   type = TYPE_NULL;
   payload.number = 0.0;
}

// Unlike Clear, the container itself survives: an object stays an empty object and an array an
// empty array, with its map or table kept.
void JSONValue::ItemsClear()
{
   if (this == &nullValue)
   {
      return;
   }
   ElementTable pending(nullptr);
   if (ObjectCheck())
   {
      MembersRelease(&pending);
   }
   else if (ArrayCheck())
   {
      ElementsRelease(&pending);
   }
   PendingRelease(&pending);
}

// Copies this value into destination, or into a new value in heapId when destination is null, and
// returns the destination, or null if allocating the new value fails.
JSONValue* JSONValue::Clone(i32 heapId, JSONValue* destination) const
{
   if (!destination)
   {
      destination = New(heapId);
      if (!destination)
      {
         return nullptr;
      }
   }
   // Cloning into itself, or into the shared null value, changes nothing.
   if (destination == this || destination == &nullValue)
   {
      return destination;
   }
   switch (type)
   {
   case TYPE_BOOL:
      destination->BoolSet(payload.boolean);
      break;
   case TYPE_NUMBER:
      destination->NumberSet(payload.number);
      break;
   case TYPE_STRING:
      destination->StringSet(payload.string);
      break;
   case TYPE_ARRAY:
   {
      // An existing array is reused; CountSet then trims it or pads it to the source's length.
      if (!destination->ArrayCheck())
      {
         destination->ArraySet();
      }
      i32 count = CountGet();
      destination->CountSet(count);
      // The bound on the destination's count stops the copy early when CountSet could not grow it
      // all the way.
      for (i32 i = 0; i < count && i < destination->CountGet(); i++)
      {
         JSONValue* copy = ElementGet(i)->Clone(HEAP_DEFAULT, nullptr);
         // ElementSet hands back anything but copy when it fails, so the clone is freed to avoid a
         // leak.
         if (copy && destination->ElementSet(i, copy) != copy)
         {
            ValueFree(copy);
         }
      }
      break;
   }
   case TYPE_OBJECT:
   {
      // Members missing from the source are removed first, so the destination ends with exactly
      // the source's keys; members it shares are overwritten below. Next is saved beforehand
      // because ItemRemove frees the node.
      if (destination->ObjectCheck())
      {
         MemberMap* map = destination->payload.object;
         MemberMap::Node* node = map->First();
         while (node != map->End())
         {
            MemberMap::Node* next = map->Next(node);
            if (!ObjectCheck() || payload.object->Find(node->key) == payload.object->End())
            {
               destination->ItemRemove(node->key);
            }
            node = next;
         }
      }
      else
      {
         destination->ObjectSet();
      }
      // ObjectSet may have failed, or the source may not be an object; either way there is nothing
      // to copy into.
      if (!ObjectCheck() || !destination->ObjectCheck())
      {
         break;
      }
      MemberMap* map = payload.object;
      for (MemberMap::Node* node = map->First(); node != map->End(); node = map->Next(node))
      {
         JSONValue* target = destination->ItemGetOrAdd(node->key);
         if (target)
         {
            // Each member is cloned into the heap of the value that will hold it, so the
            // destination tree stays in its own heap.
            target->Clear();
            (node->value ? node->value : &nullValue)->Clone(target->heap, target);
         }
      }
      break;
   }
   default:
      // Null and unknown types make the destination null.
      destination->Clear();
      break;
   }
   return destination;
}

// Moves every member of other into this object, replacing members with the same key, and then
// frees other. On false, nothing moves and the caller still owns other.
bool JSONValue::ItemsMerge(JSONValue* other)
{
   if (!other || other == this || this == &nullValue || other == &nullValue || !ObjectCheck() ||
       !other->ObjectCheck())
   {
      return false;
   }
   MemberMap* map = other->payload.object;
   for (MemberMap::Node* node = map->First(); node != map->End(); node = map->Next(node))
   {
      // A member that can't be moved stays in other and is freed with it.
      if (node->value && ItemSet(node->key, node->value) == node->value)
      {
         // Nulling the moved pointer keeps ValueFree(other) from freeing a child that now belongs
         // to this object.
         node->value = nullptr;
      }
   }
   ValueFree(other);
   return true;
}

// Members of an object or elements of an array; 0 for every other type.
i32 JSONValue::CountGet() const
{
   if (ObjectCheck())
   {
      return payload.object->count;
   }
   if (ArrayCheck())
   {
      return payload.array->count;
   }
   return 0;
}

// Shrinking frees the trailing elements. Growing appends new null values and may stop short when
// memory runs out, so callers compare the count afterwards.
void JSONValue::CountSet(i32 count)
{
   if (this == &nullValue || count < 0 || !ArrayCheck())
   {
      return;
   }
   ElementTable* table = payload.array;
   if (count < table->count)
   {
      for (i32 i = table->count - 1; i >= count; i--)
      {
         ValueFree(table->data[i]);
      }
      table->SizeSet(count);
      return;
   }
   // Reserve's result is not needed here; Insert still reports its own failure.
   table->Reserve(count);
   while (table->count < count)
   {
      JSONValue* value = New(heap);
      if (!value)
      {
         return;
      }
      if (!table->Insert(value, table->count))
      {
         ValueFree(value);
         return;
      }
   }
}

// Never null: a missing key, a null key or a non-object returns the shared null value, so chained
// lookups read safely.
JSONValue* JSONValue::ItemGet(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value ? value : &nullValue;
}

// The form that reports a miss as null, for callers that must tell missing from present.
JSONValue* JSONValue::ItemFind(const char* key) const
{
   if (!key || !ObjectCheck())
   {
      return nullptr;
   }
   MemberMap::Node* node = payload.object->Find(key);
   return node != payload.object->End() ? node->value : nullptr;
}

JSONValue* JSONValue::ItemGetOrAdd(const char* key)
{
   if (this == &nullValue || !key || !ObjectCheck())
   {
      return nullptr;
   }
   MemberMap* map = payload.object;
   MemberMap::Node* node = map->Find(key);
   if (node != map->End())
   {
      // A node holding null is given a fresh value, so callers always get a writable slot.
      if (!node->value)
      {
         node->value = New(heap);
      }
      return node->value;
   }
   // The map owns its own copy of the key, made in this value's heap.
   char* copy = StringDuplicate(key, heap);
   JSONValue* value = copy ? New(heap) : nullptr;
   if (!value || !map->Insert(copy, value))
   {
      WarningPrintf("JSONValue::ItemGetOrAdd -- unable to add the member \"%s\"\n", key);
      MemoryFree(copy);
      ValueFree(value);
      return nullptr;
   }
   return value;
}

// The member ends up null, whether it existed before or not; on failure the shared null value
// comes back.
JSONValue* JSONValue::ItemClear(const char* key)
{
   JSONValue* value = ItemGetOrAdd(key);
   if (!value)
   {
      return &nullValue;
   }
   value->Clear();
   return value;
}

// An existing non-null member is kept as it is; a missing or null one is created or cleared.
JSONValue* JSONValue::ItemEnsure(const char* key)
{
   JSONValue* value = ItemFind(key);
   if (value && value->type != TYPE_NULL)
   {
      return value;
   }
   return ItemClear(key);
}

// On success the object owns value, and any different value that held the key before is freed. On
// failure the shared null value comes back and the caller still owns value.
JSONValue* JSONValue::ItemSet(const char* key, JSONValue* value)
{
   // Storing the shared null value would free it with the tree one day.
   if (!value || value == &nullValue || value == this || this == &nullValue || !key || !ObjectCheck())
   {
      return &nullValue;
   }
   MemberMap* map = payload.object;
   MemberMap::Node* node = map->Find(key);
   if (node != map->End())
   {
      if (node->value != value)
      {
         ValueFree(node->value);
         node->value = value;
      }
      return value;
   }
   char* copy = StringDuplicate(key, heap);
   if (!copy || !map->Insert(copy, value))
   {
      WarningPrintf("JSONValue::ItemSet -- unable to add the member \"%s\"\n", key);
      MemoryFree(copy);
      return &nullValue;
   }
   return value;
}

JSONValue* JSONValue::ItemObjectSet(const char* key)
{
   JSONValue* value = ItemGetOrAdd(key);
   if (!value || !value->ObjectSet()->ObjectCheck())
   {
      return &nullValue;
   }
   return value;
}

JSONValue* JSONValue::ItemArraySet(const char* key)
{
   JSONValue* value = ItemGetOrAdd(key);
   if (!value || !value->ArraySet()->ArrayCheck())
   {
      return &nullValue;
   }
   return value;
}

JSONValue* JSONValue::ItemBoolSet(const char* key, bool state)
{
   JSONValue* value = ItemGetOrAdd(key);
   return value ? value->BoolSet(state) : &nullValue;
}

JSONValue* JSONValue::ItemStringSet(const char* key, const char* text)
{
   JSONValue* value = ItemGetOrAdd(key);
   return value ? value->StringSet(text) : &nullValue;
}

JSONValue* JSONValue::ItemNumberSet(const char* key, i32 number)
{
   JSONValue* value = ItemGetOrAdd(key);
   // Every 32-bit integer converts to a double exactly.
   return value ? value->NumberSet(static_cast<double>(number)) : &nullValue;
}

void JSONValue::ItemRemove(const char* key)
{
   if (this == &nullValue || !key || !ObjectCheck())
   {
      return;
   }
   MemberMap* map = payload.object;
   MemberMap::Node* node = map->Find(key);
   if (node == map->End())
   {
      return;
   }
   // The key pointer is saved before Remove, because the lookup needs it and the node no longer
   // holds it afterwards; it is freed only once it is out of the map.
   JSONValue* value = node->value;
   const char* keyCopy = node->key;
   map->Remove(keyCopy);
   MemoryFree(const_cast<char*>(keyCopy));
   ValueFree(value);
}

JSONValue::Iterator JSONValue::ItemsBegin() const
{
   // For a non-object, the default iterator is returned as it is.
   Iterator iterator;
   if (ObjectCheck())
   {
      iterator.map = payload.object;
      iterator.node = payload.object->First();
   }
   return iterator;
}

// A missing key counts as null here, unlike the type checks below, which need the member to exist.
bool JSONValue::MemberIsNull(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return !value || value->type == TYPE_NULL;
}

bool JSONValue::MemberIsBool(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value && value->type == TYPE_BOOL;
}

bool JSONValue::ItemNumberCheck(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value && value->type == TYPE_NUMBER;
}

bool JSONValue::ItemStringCheck(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value && value->type == TYPE_STRING;
}

bool JSONValue::ItemArrayCheck(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value && value->type == TYPE_ARRAY;
}

bool JSONValue::MemberObjectCheck(const char* key) const
{
   JSONValue* value = ItemFind(key);
   return value && value->type == TYPE_OBJECT;
}

// True only when the member is a string that parses as a point; other strings fail.
bool JSONValue::ItemPoint2FCheck(const char* key) const
{
   JSONValue* value = ItemFind(key);
   Point2F point;
   return value && value->type == TYPE_STRING && value->payload.string &&
          Point2FFromString(value->payload.string, &point);
}

JSONValue* JSONValue::ElementGet(i32 index) const
{
   JSONValue* value = ElementFind(index);
   return value ? value : &nullValue;
}

JSONValue* JSONValue::ElementFind(i32 index) const
{
   if (!ArrayCheck() || index < 0 || index >= payload.array->count)
   {
      return nullptr;
   }
   return payload.array->data[index];
}

// Grows the array with null values as needed: with 2 elements and index 4, CountSet(5) adds three,
// then the new null at 4 is freed and replaced. The array owns value on success; on failure the
// shared null value comes back and the caller still owns value.
JSONValue* JSONValue::ElementSet(i32 index, JSONValue* value)
{
   if (!value || value == &nullValue || value == this || this == &nullValue || index < 0 || !ArrayCheck())
   {
      return &nullValue;
   }
   ElementTable* table = payload.array;
   if (index >= table->count)
   {
      CountSet(index + 1);
      if (index >= table->count)
      {
         return &nullValue;
      }
   }
   if (table->data[index] != value)
   {
      ValueFree(table->data[index]);
      table->data[index] = value;
   }
   return value;
}

// Like ElementSet, but fills the slot with a fresh null value and returns it, or null when the
// array can't hold the index.
JSONValue* JSONValue::ElementSlotGet(i32 index)
{
   if (this == &nullValue || index < 0 || !ArrayCheck())
   {
      return nullptr;
   }
   ElementTable* table = payload.array;
   if (index >= table->count)
   {
      CountSet(index + 1);
      if (index >= table->count)
      {
         return nullptr;
      }
   }
   // A slot may hold null, for instance after a failed allocation, so a fresh value is made on
   // demand.
   if (!table->data[index])
   {
      table->data[index] = New(heap);
   }
   return table->data[index];
}

JSONValue* JSONValue::ElementBoolSet(i32 index, bool state)
{
   JSONValue* value = ElementSlotGet(index);
   return value ? value->BoolSet(state) : &nullValue;
}

JSONValue* JSONValue::ElementNumberSet(i32 index, double number)
{
   JSONValue* value = ElementSlotGet(index);
   return value ? value->NumberSet(number) : &nullValue;
}

void JSONValue::ElementNumberAdd(double number)
{
   if (ArrayCheck())
   {
      // Writing at the current count appends a new element.
      ElementNumberSet(payload.array->count, number);
   }
}

// Failure returns the shared null value, which the parser's SlotNext turns into null.
JSONValue* JSONValue::ElementAdd()
{
   if (this == &nullValue || !ArrayCheck())
   {
      return &nullValue;
   }
   JSONValue* value = New(heap);
   if (!value)
   {
      return &nullValue;
   }
   if (!payload.array->Insert(value, payload.array->count))
   {
      ValueFree(value);
      return &nullValue;
   }
   return value;
}

void JSONValue::ElementRemove(i32 index)
{
   if (this == &nullValue || !ArrayCheck() || index < 0 || index >= payload.array->count)
   {
      return;
   }
   ElementTable* table = payload.array;
   JSONValue* value = table->data[index];
   // Later elements shift down one place, so removal costs time proportional to the elements after
   // index.
   for (i32 i = index; i < table->count - 1; i++)
   {
      table->data[i] = table->data[i + 1];
   }
   table->SizeSet(table->count - 1);
   ValueFree(value);
}

bool JSONValue::ElementNumberCheck(i32 index) const
{
   JSONValue* value = ElementFind(index);
   return value && value->type == TYPE_NUMBER;
}

bool JSONValue::ElementStringCheck(i32 index) const
{
   JSONValue* value = ElementFind(index);
   return value && value->type == TYPE_STRING;
}

// Index of the first string element equal to text, or -1 when none matches, text is null or this
// is not an array.
i32 JSONValue::ElementStringFind(const char* text) const
{
   if (!text || !ArrayCheck())
   {
      return -1;
   }
   for (i32 i = 0; i < payload.array->count; i++)
   {
      JSONValue* value = payload.array->data[i];
      if (value && value->type == TYPE_STRING && value->payload.string &&
          std::strcmp(value->payload.string, text) == 0)
      {
         return i;
      }
   }
   return -1;
}

bool JSONValue::BoolValueGet() const
{
   switch (type)
   {
   // Any non-zero number, NaN included, reads as true; strings, objects and arrays read as false.
   case TYPE_NUMBER:
      return payload.number != 0.0;
   case TYPE_BOOL:
      return payload.boolean;
   default:
      return false;
   }
}

i32 JSONValue::IntValueGet() const
{
   switch (type)
   {
   case TYPE_NUMBER:
      // Saturates through DoubleToInt, so 1e10 reads as 2147483647.
      return DoubleToInt(payload.number);
   case TYPE_BOOL:
      return payload.boolean ? 1 : 0;
   default:
      return 0;
   }
}

u32 JSONValue::UnsignedIntValueGet() const
{
   switch (type)
   {
   case TYPE_NUMBER:
      return DoubleToUnsignedInt(payload.number);
   case TYPE_BOOL:
      return payload.boolean ? 1u : 0u;
   default:
      return 0u;
   }
}

float JSONValue::FloatValueGet() const
{
   switch (type)
   {
   case TYPE_NUMBER:
      // Doubles beyond float range become infinity here, and extra precision is rounded away.
      return static_cast<float>(payload.number);
   case TYPE_BOOL:
      return payload.boolean ? 1.0f : 0.0f;
   default:
      return 0.0f;
   }
}

double JSONValue::DoubleValueGet() const
{
   switch (type)
   {
   case TYPE_NUMBER:
      return payload.number;
   case TYPE_BOOL:
      return payload.boolean ? 1.0 : 0.0;
   default:
      return 0.0;
   }
}

Point2I JSONValue::Point2IValueGet() const
{
   Point2I point;
   // %i also accepts 0x and leading-zero prefixes, so "0x10|010" reads as 16 and 8.
   if (type == TYPE_STRING && payload.string && std::sscanf(payload.string, "%i|%i", &point.x, &point.y) == 2)
   {
      return point;
   }
   return Point2I();
}

Point2F JSONValue::Point2FValueGet() const
{
   Point2F point;
   if (type == TYPE_STRING && Point2FFromString(payload.string, &point))
   {
      return point;
   }
   return Point2F();
}

Point3F JSONValue::Point3FValueGet() const
{
   Point3F point;
   // Text after the third number is ignored, so "1|2|3|4" reads as 1, 2 and 3.
   if (type == TYPE_STRING && payload.string &&
       std::sscanf(payload.string, "%g|%g|%g", &point.x, &point.y, &point.z) == 3)
   {
      return point;
   }
   return Point3F();
}

Box2F JSONValue::Box2FValueGet() const
{
   Box2F box;
   if (type == TYPE_STRING && Box2FFromString(payload.string, &box))
   {
      return box;
   }
   return Box2F();
}

Box3F JSONValue::Box3FValueGet() const
{
   Box3F box;
   if (type == TYPE_STRING && Box3FFromString(payload.string, &box))
   {
      return box;
   }
   return Box3F();
}

ColorRGBA8 JSONValue::ColorRGBA8ValueGet() const
{
   ColorRGBA8 color;
   if (type == TYPE_STRING && payload.string && ColorRGBA8FromString(payload.string, &color))
   {
      return color;
   }
   // The fallback is a default-constructed color with alpha 255.
   ColorRGBA8 black;
   black.a = 255;
   return black;
}

// True only for a string that parses into six numbers.
bool JSONValue::Box3FCheck() const
{
   Box3F box;
   return type == TYPE_STRING && Box3FFromString(payload.string, &box);
}

// Unlike Box2FGet, this logs nothing and leaves *out alone on failure.
bool JSONValue::Box2FTryGet(const char* key, Box2F* out) const
{
   JSONValue* value = ItemFind(key);
   Box2F box;
   if (!value || value->type != TYPE_STRING || !Box2FFromString(value->payload.string, &box))
   {
      return false;
   }
   if (out)
   {
      *out = box;
   }
   return true;
}

void JSONValue::TextFormSet(const char* format, ...)
{
   if (this == &nullValue)
   {
      return;
   }
   char text[JSON_VALUE_TEXT_SIZE];
   va_list arguments;
   va_start(arguments, format);
   // If formatting fails, the value keeps what it held before.
   bool formatted = NultVsnprintf(text, JSON_VALUE_TEXT_SIZE, format, arguments);
   va_end(arguments);
   if (formatted)
   {
      StringSet(text);
   }
}

void JSONValue::Point2ISet(const Point2I& point)
{
   // Point (3, -4) is written as "3|-4", which Point2IValueGet reads back.
   TextFormSet("%i|%i", point.x, point.y);
}

void JSONValue::Point2FSet(const Point2F& point)
{
   // Writes ten significant digits: 2.5f becomes "2.5|...".
   TextFormSet("%.10g|%.10g", static_cast<double>(point.x), static_cast<double>(point.y));
}

void JSONValue::Point3FSet(const Point3F& point)
{
   TextFormSet("%.10g|%.10g|%.10g", static_cast<double>(point.x), static_cast<double>(point.y),
               static_cast<double>(point.z));
}

void JSONValue::Box2FSet(const Box2F& box)
{
   TextFormSet("%.10g|%.10g|%.10g|%.10g", static_cast<double>(box.x), static_cast<double>(box.y),
               static_cast<double>(box.width), static_cast<double>(box.height));
}

void JSONValue::Box3FSet(const Box3F& box)
{
   TextFormSet("%.10g|%.10g|%.10g|%.10g|%.10g|%.10g", static_cast<double>(box.x), static_cast<double>(box.y),
               static_cast<double>(box.z), static_cast<double>(box.width), static_cast<double>(box.height),
               static_cast<double>(box.depth));
}

void JSONValue::ColorRGBA8Set(const ColorRGBA8& color)
{
   // %hhu prints each channel as 0 to 255: (255, 128, 0, 255) becomes "255|128|0|255".
   TextFormSet("%hhu|%hhu|%hhu|%hhu", color.r, color.g, color.b, color.a);
}

bool JSONValue::FloatGet(float* out, const char* key, float defaultValue) const
{
   JSONValue* value = ItemFind(key);
   // Only a number counts as found; a bool member falls back to the default, although
   // FloatValueGet would turn it into 0 or 1.
   bool found = value && value->type == TYPE_NUMBER;
   // On a miss, *out receives defaultValue, so callers can pass in a variable without setting it
   // first.
   if (out)
   {
      *out = found ? static_cast<float>(value->payload.number) : defaultValue;
   }
   return found;
}

bool JSONValue::DoubleGet(double* out, const char* key, double defaultValue) const
{
   JSONValue* value = ItemFind(key);
   bool found = value && value->type == TYPE_NUMBER;
   if (out)
   {
      *out = found ? value->payload.number : defaultValue;
   }
   return found;
}

bool JSONValue::BoolGet(bool* out, const char* key, bool defaultValue) const
{
   JSONValue* value = ItemFind(key);
   bool found = value && value->type == TYPE_BOOL;
   if (out)
   {
      *out = found ? value->payload.boolean : defaultValue;
   }
   return found;
}

void JSONValue::Point2FGet(Point2F* out, const char* key, const Point2F* defaultValue,
                           const char* contextName, const char* itemName, bool required) const
{
   static const TextFormMessages messages = {
       "%s -- Incorrect %s format for \"%s\".  Correct format is \"x|y\" with no spaces.\n",
       "JSONValue::Point2FGet -- Incorrect format for \"%s\".  Correct format is \"x|y\" with no spaces.\n",
       "JSONValue::Point2FGet -- Required item at key \"%s\" not specified as a string\n"};
   // Any non-string member, or a missing one, reaches TextFormGet with isString false.
   JSONValue* value = ItemFind(key);
   bool isString = value && value->type == TYPE_STRING;
   TextFormGet(isString, isString ? value->payload.string : nullptr, &Point2FFromString, out, key,
               defaultValue, contextName, itemName, required, messages);
}

void JSONValue::Box2FGet(Box2F* out, const char* key, const Box2F* defaultValue, const char* contextName,
                         const char* itemName, bool required) const
{
   static const TextFormMessages messages = {
       "%s -- Incorrect %s format for \"%s\".  Correct format is \"x|y|width|height\" with no spaces.\n",
       "JSONValue::Box2FGet -- Incorrect format at key \"%s\".  Correct format is \"x|y|width|height\" with "
       "no spaces.\n",
       "JSONValue::Box2FGet -- Required item at key \"%s\" not specified as a string.\n"};
   JSONValue* value = ItemFind(key);
   bool isString = value && value->type == TYPE_STRING;
   TextFormGet(isString, isString ? value->payload.string : nullptr, &Box2FFromString, out, key, defaultValue,
               contextName, itemName, required, messages);
}

bool JSONValue::ColorRGBA8Get(ColorRGBA8* out, const char* key, const ColorRGBA8* defaultValue,
                              const char* contextName, const char* itemName, bool required) const
{
   // Never fatal: a wrong colour is a cosmetic fault.
   (void)required;
   static const TextFormMessages messages = {
       "%s -- Incorrect %s format for \"%s\".  Correct format is \"red|green|blue|alpha\" with no spaces "
       "and each value between 0 and 255 (inclusive).\n",
       "JSONValue::ColorRGBA8Get -- Incorrect format for item at key \"%s\".  Correct format is "
       "\"red|green|blue|alpha\" with no spaces and each value between 0 and 255 (inclusive).\n",
       nullptr};
   JSONValue* value = ItemFind(key);
   bool isString = value && value->type == TYPE_STRING;
   // Because required is always false, a missing colour is silent and the null missing-text format
   // is never read.
   return TextFormGet(isString, isString ? value->payload.string : nullptr, &ColorRGBA8FromString, out, key,
                      defaultValue, contextName, itemName, false, messages);
}
} // namespace Corvale
