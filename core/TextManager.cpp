// Loads "Text/<language>/<file>.json" for every file of the list and merges them into one object:
// a key in a later file replaces the same key of an earlier one.
#include "core/TextManager.h"

#include <cstdio>
#include <cstring>

#include "core/Event.h"
#include "core/FileManager.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"

namespace Corvale
{
TextManager textManager;

namespace
{
const char* const languageNames[TEXT_LANGUAGE_COUNT] = {"English", "French",  "Spanish", "Italian",
                                                        "German",  "Russian", "Dutch"};
// Path buffers of the text files.
constexpr u32 TEXT_PATH_SIZE = 260;
} // namespace

const char* TextManager::LanguageNameGet(u32 index)
{
   return index < TEXT_LANGUAGE_COUNT ? languageNames[index] : nullptr;
}

u32 TextManager::PluralFormCountGet(u32 languageIndex)
{
   return languageIndex == 5 ? 3 : 2;
}

u32 TextManager::PluralFormIndexGet(u32 languageIndex, i64 count)
{
   // The rules look at the size of the count only: "-1 point" as "1 point".
   const u64 size = count < 0 ? 0 - static_cast<u64>(count) : static_cast<u64>(count);
   switch (languageIndex)
   {
   case 1:
      // French counts nothing and one alike.
      return size <= 1 ? 0 : 1;
   case 5:
   {
      // Russian: 1, 21, 31... one; 2-4, 22-24... few; 0, 5-20, 25-30... many.
      const u64 last = size % 10;
      const u64 lastTwo = size % 100;
      if (last == 1 && lastTwo != 11)
      {
         return 0;
      }
      return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? 1 : 2;
   }
   default:
      return size == 1 ? 0 : 1;
   }
}

void TextManager::Init()
{
   EventRegister("OnLanguageChange", &TextManager::OnLanguageChange);
}

Method0EventRegistration<TextManager, void>* TextManager::EventRegister(const char* key,
                                                                        void (TextManager::*method)())
{
   // Order 1: the texts are reloaded before any other handler of a language change reads them.
   return EventMethodRegister(this, key, method, 1);
}

void TextManager::Deinit()
{
   Event::OwnerUnregister(this);
   TextsFree();
   for (i32 i = 0; i < fileNames.count; ++i)
   {
      MemoryFree(fileNames[i]);
   }
   fileNames = Table<char*>(allocatorDefault);
}

void TextManager::FileNameAppend(const char* fileName)
{
   if (!fileName)
   {
      return;
   }
   char* copy = StringDuplicate(fileName, HEAP_DEFAULT);
   if (!copy || !fileNames.Insert(copy, fileNames.count))
   {
      WarningPrintf("TextManager::FileNameAppend -- unable to add \"%s\".\n", fileName);
      MemoryFree(copy);
   }
}

void TextManager::FileAdd(const char* fileName)
{
   if (!fileName)
   {
      return;
   }
   TextsFree();
   FileNameAppend(fileName);
   const u32 index = language ? *language : 0;
   Event::Trigger("OnLanguageChange", reinterpret_cast<void*>(static_cast<uptr>(index)));
}

void TextManager::OnLanguageChange()
{
   TextsFree();
   // Without a language (or past the last one) nothing is loaded and every lookup answers null.
   if (!language || *language >= TEXT_LANGUAGE_COUNT || !fileManagerResource)
   {
      return;
   }
   texts = FilesLoad(languageNames[*language]);
   PluralFormsCheck(texts, *language);
   if (*language == 0)
   {
      return;
   }
   // English lies beneath every other language, so a key not yet translated shows its English text
   // rather than nothing; each such key is named once per load for whoever translates it.
   JSONValue* english = FilesLoad(languageNames[0]);
   if (!english)
   {
      return;
   }
   for (JSONValue::Iterator it = english->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      if (!texts || !texts->ItemFind(it.node->key))
      {
         WarningPrintf(
             "TextManager::OnLanguageChange -- \"%s\" is missing in %s; the English text is shown.\n",
             it.node->key, languageNames[*language]);
      }
   }
   if (texts && !english->ItemsMerge(texts))
   {
      MemoryDelete(texts);
   }
   texts = english;
}

JSONValue* TextManager::FilesLoad(const char* languageName) const
{
   JSONValue* merged = nullptr;
   for (i32 i = 0; i < fileNames.count; ++i)
   {
      char path[TEXT_PATH_SIZE];
      if (!NultSnprintf(path, sizeof(path), "Text/%s/%s.json", languageName, fileNames[i]) ||
          !fileManagerResource->Exists(path))
      {
         continue;
      }
      char name[TEXT_PATH_SIZE];
      if (!NultSnprintf(name, sizeof(name), "Text/%s/%s", languageName, fileNames[i]))
      {
         continue;
      }
      JSONParser parser;
      JSONValue* root = parser.Load(name, fileManagerResource, HEAP_DEFAULT);
      if (!root)
      {
         continue;
      }
      if (root->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         WarningPrintf("TextManager::OnLanguageChange -- Root of %s is not a JSON object.\n", name);
         MemoryDelete(root);
      }
      else if (!merged)
      {
         merged = root;
      }
      else if (!merged->ItemsMerge(root))
      {
         // A merge that moved nothing leaves the root with us.
         MemoryDelete(root);
      }
   }
   return merged;
}

const char* TextManager::TextGet(const char* key) const
{
   if (!texts || !key)
   {
      return nullptr;
   }
   return texts->ItemGet(key)->StringValueGet();
}

bool TextManager::TextCountFormat(const char* key, i64 count, char* buffer, u32 size) const
{
   if (!buffer || size == 0)
   {
      return false;
   }
   buffer[0] = '\0';
   const JSONValue* value = texts && key ? texts->ItemGet(key) : nullptr;
   const char* form = value ? value->StringValueGet() : nullptr;
   if (value && value->TypeGet() == JSONValue::TYPE_ARRAY && value->CountGet() > 0)
   {
      // A text with too few forms (checked at load) lends its last one to the counts it lacks.
      const u32 wanted = PluralFormIndexGet(language ? *language : 0, count);
      const i32 last = value->CountGet() - 1;
      form = value->ElementGet(wanted < static_cast<u32>(last) ? static_cast<i32>(wanted) : last)
                 ->StringValueGet();
   }
   if (!form)
   {
      return false;
   }
   char number[24];
   std::snprintf(number, sizeof(number), "%lld", static_cast<long long>(count));
   // The count is put in by hand: a translated text is never handed to printf as its format.
   u32 used = 0;
   for (const char* at = form; *at; ++at)
   {
      const char* piece = at;
      u32 length = 1;
      if (at[0] == '%' && at[1] == 'd')
      {
         piece = number;
         length = static_cast<u32>(std::strlen(number));
         ++at;
      }
      else if (at[0] == '%' && at[1] == '%')
      {
         ++at;
      }
      if (used + length >= size)
      {
         buffer[used] = '\0';
         UTF8Truncate(buffer, size);
         return false;
      }
      std::memcpy(buffer + used, piece, length);
      used += length;
   }
   buffer[used] = '\0';
   return true;
}

void TextManager::PluralFormsCheck(const JSONValue* languageTexts, u32 languageIndex)
{
   if (!languageTexts)
   {
      return;
   }
   const u32 wanted = PluralFormCountGet(languageIndex);
   for (JSONValue::Iterator it = languageTexts->ItemsBegin(); it.ValidCheck(); it.Next())
   {
      const JSONValue* value = it.node->value;
      if (value->TypeGet() == JSONValue::TYPE_ARRAY && static_cast<u32>(value->CountGet()) != wanted)
      {
         WarningPrintf("TextManager::OnLanguageChange -- \"%s\" has %d forms where %s counts with %u.\n",
                       it.node->key, value->CountGet(), languageNames[languageIndex], wanted);
      }
   }
}

void TextManager::TextsFree()
{
   MemoryDelete(texts);
   texts = nullptr;
}
} // namespace Corvale
