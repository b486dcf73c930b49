// Moves damaged save-data documents aside before anything writes a new one in their place.
#include "app/profile/DamagedFile.h"

#include <cstring>

#include "core/File.h"
#include "core/FileManager.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/JSONWriter.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"

namespace Corvale
{
namespace
{
// Copies kept side by side before the player is expected to have noticed them.
constexpr i32 DAMAGED_COPY_COUNT = 1000;
} // namespace

bool DamagedFileSetAside(FileManager* manager, const char* path)
{
   if (!manager || !path)
   {
      return false;
   }
   char copy[FILE_PATH_SIZE];
   bool found = false;
   for (i32 k = 0; k < DAMAGED_COPY_COUNT && !found; k++)
   {
      const bool formed = k == 0 ? NultSnprintf(copy, sizeof(copy), "%s.damaged", path)
                                 : NultSnprintf(copy, sizeof(copy), "%s.damaged-%d", path, k);
      if (!formed)
      {
         break;
      }
      // A link to nowhere holds its name: a check that follows it would call the name free, and the
      // rename of a folder onto it fails.
      found = !manager->NameTakenCheck(copy);
   }
   if (!found || !manager->FileRename(copy, path))
   {
      WarningPrintf(
          "DamagedFileSetAside -- \"%s\" is damaged and could not be set aside; it is left as it is\n", path);
      return false;
   }
   // The folder whose list of names the rename changed: everything up to the last '/'.
   char folder[FILE_PATH_SIZE];
   NultStrncpy(folder, path, sizeof(folder));
   char* slash = std::strrchr(folder, '/');
   *(slash ? slash : folder) = '\0';
   if (!manager->FolderSync(folder))
   {
      WarningPrintf("DamagedFileSetAside -- \"%s\" is damaged; its copy \"%s\" may not survive a power cut\n",
                    path, copy);
      return false;
   }
   WarningPrintf("DamagedFileSetAside -- \"%s\" is damaged; it is kept as \"%s\" and a new one is started\n",
                 path, copy);
   return true;
}

JSONValue* SaveDataObjectLoad(const char* name, i32 heapId, bool* keptInPlace)
{
   *keptInPlace = false;
   FileManager* manager = fileManagerPersistence;
   char path[FILE_PATH_SIZE];
   if (!manager || !name || !NultSnprintf(path, sizeof(path), "%s.json", name) || !manager->Exists(path))
   {
      return nullptr;
   }
   JSONValue* document = nullptr;
   // A pipe or a device at the name would block the start, or worse, as soon as it is opened: it
   // is damaged input like any other, and is never opened.
   File* file = nullptr;
   if (!manager->RegularFileCheck(path))
   {
      WarningPrintf("SaveDataObjectLoad -- \"%s\" is not a regular file\n", path);
   }
   else
   {
      file = manager->Open(path, FILE_OPEN_READ, HEAP_TEMP);
   }
   if (file)
   {
      const i64 size = file->SizeGet();
      if (size > SAVE_DATA_FILE_SIZE_MAX)
      {
         WarningPrintf("SaveDataObjectLoad -- \"%s\" holds %lld bytes, more than any the program writes\n",
                       path, static_cast<long long>(size));
      }
      else
      {
         JSONParser parser;
         document = parser.Parse(file, heapId);
      }
      manager->Close(file);
   }
   if (document && document->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      // Long numbers in a compact file can be written back longer than they were read ("0.1" as
      // twenty digits): a document that could not be saved whole would be refused at the next
      // start, so it is refused now, while its file is still as the player left it.
      bool indented = true;
      const i64 written = JSONWriter::PersistenceSizeGet(document, &indented);
      if (written >= 0 && written <= SAVE_DATA_FILE_SIZE_MAX)
      {
         return document;
      }
      WarningPrintf("SaveDataObjectLoad -- \"%s\" would be written back in %lld bytes, more than any the "
                    "program reads\n",
                    path, static_cast<long long>(written));
   }
   MemoryDelete(document);
   *keptInPlace = !DamagedFileSetAside(manager, path);
   return nullptr;
}
} // namespace Corvale
