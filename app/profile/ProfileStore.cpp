// Loads, saves, switches and deletes the local profiles. Every member read from the documents may
// be missing or mistyped and falls back quietly; only damaged files and folders that can't be made
// durable are logged.
#include "app/profile/ProfileStore.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "app/profile/DamagedFile.h"
#include "core/File.h"
#include "core/FileManager.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/JSONWriter.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"

namespace Corvale
{
JSONValue* consts = nullptr;
JSONValue* settings = nullptr;
bool quitRequested = false;
bool settingsSaveRefused = false;
JSONValue* profileCurrent = nullptr;
char* profileCurrentName = nullptr;

namespace
{
// Folder numbers run from 0 to this, exclusive.
constexpr i32 PROFILE_FOLDER_NUMBER_COUNT = 100000;

u32 profileLoadCount = 0;
// Set while the current profile's damaged file could not be set aside.
bool profileSaveRefused = false;
// Set while the current profile is the default one this start created.
bool profileDefaultFresh = false;
// The last folder of the current profile that could not be made and was reported.
char folderFailureReported[PROFILE_PATH_SIZE] = "";
// A save the player relies on that fails is told of once a run, for each kind of file.
WriteFailureNotice settingsSaveNotice;
WriteFailureNotice profileSaveNotice;
// Left in the folder of a default profile that a start made without writing a Settings.json that
// lists it (one that could be neither read nor set aside is never written): the next start would
// not know the folder and make yet another, its play out of reach. The next start that makes a
// default profile takes the marked folder up instead.
constexpr const char* UNLISTED_DEFAULT_MARK = "UnlistedDefault";
// The marked folder of the current run's default profile, whose mark goes once a Settings.json that
// lists it is written; -1 for none.
i32 unlistedDefaultFolder = -1;
// Whether the last SettingsSave put the settings on the disk.
bool settingsWritten = false;

bool LanguageKnownCheck(const char* name)
{
   for (u32 i = 0; name && i < TEXT_LANGUAGE_COUNT; ++i)
   {
      if (std::strcmp(TextManager::LanguageNameGet(i), name) == 0)
      {
         return true;
      }
   }
   return false;
}

// The default profile's name in a language's texts (read straight from the files: at start-up the
// texts are not loaded yet, and a language change names it before they reload), else the
// constants' name. Copied, or null; the caller frees it.
char* ProfileNameDefaultCopy(const char* language)
{
   char path[PROFILE_PATH_SIZE];
   char file[PROFILE_PATH_SIZE];
   JSONValue* texts = nullptr;
   if (LanguageKnownCheck(language) && fileManagerResource &&
       NultSnprintf(path, sizeof(path), "Text/%s/Text", language) &&
       NultSnprintf(file, sizeof(file), "%s.json", path) && fileManagerResource->Exists(file))
   {
      JSONParser parser;
      texts = parser.Load(path, fileManagerResource, HEAP_TEMP);
   }
   const char* name = texts ? texts->ItemGet("ProfileNameDefault")->StringValueGet() : nullptr;
   if (!name)
   {
      name = consts ? consts->ItemGet("ProfileNameDefault")->StringValueGet() : nullptr;
   }
   char* copy = name ? StringDuplicate(name, HEAP_DEFAULT) : nullptr;
   MemoryDelete(texts);
   return copy;
}

bool FolderNumberListedCheck(i32 number)
{
   const JSONValue* profiles = settings ? settings->ItemGet("Profiles") : &JSONValue::nullValue;
   for (i32 i = 0; profiles->TypeGet() == JSONValue::TYPE_ARRAY && i < profiles->CountGet(); i++)
   {
      const JSONValue* listed = profiles->ElementGet(i)->ItemGet("FolderNumber");
      if (listed->TypeGet() == JSONValue::TYPE_NUMBER && listed->IntValueGet() == number)
      {
         return true;
      }
   }
   return false;
}

// The lowest folder under "Profiles" that holds the mark of an unlisted default profile, is a folder
// of its own and no entry lists; -1 for none.
i32 UnlistedDefaultFolderFind()
{
   FileManager* manager = fileManagerPersistence;
   Table<char*>* names = manager ? manager->FolderContentsGet("Profiles", HEAP_TEMP, 0) : nullptr;
   i32 found = -1;
   char folder[PROFILE_PATH_SIZE];
   char mark[PROFILE_PATH_SIZE];
   for (i32 i = 0; names && i < names->count; i++)
   {
      // Only the names the program gives its folders: decimal, without a sign or a leading zero.
      const char* name = names->data[i];
      i32 number = 0;
      bool decimal = name[0] && (name[0] != '0' || !name[1]);
      for (const char* c = name; decimal && *c; c++)
      {
         decimal = *c >= '0' && *c <= '9' && number < PROFILE_FOLDER_NUMBER_COUNT;
         number = number * 10 + (*c - '0');
      }
      if (!decimal || number >= PROFILE_FOLDER_NUMBER_COUNT || (found != -1 && number >= found) ||
          FolderNumberListedCheck(number) || !NultSnprintf(folder, sizeof(folder), "Profiles/%d", number) ||
          !NultSnprintf(mark, sizeof(mark), "%s/%s", folder, UNLISTED_DEFAULT_MARK))
      {
         continue;
      }
      if (manager->FolderCheck(folder) && !manager->LinkCheck(folder) && manager->RegularFileCheck(mark) &&
          !manager->LinkCheck(mark))
      {
         found = number;
      }
   }
   if (names)
   {
      manager->FolderContentsFree(names);
   }
   return found;
}

// Marks the current profile's folder, made now, as the one the next start without settings takes.
void UnlistedDefaultMark()
{
   FileManager* manager = fileManagerPersistence;
   const i32 number = ProfileFolderNumberGet(profileCurrentName);
   char folder[PROFILE_PATH_SIZE];
   char mark[PROFILE_PATH_SIZE];
   if (!manager || number == -1 || !NultSnprintf(folder, sizeof(folder), "Profiles/%d", number) ||
       !NultSnprintf(mark, sizeof(mark), "%s/%s", folder, UNLISTED_DEFAULT_MARK))
   {
      return;
   }
   File* file =
       ProfileFoldersCreate(profileCurrentName) ? manager->Open(mark, FILE_OPEN_WRITE, HEAP_TEMP) : nullptr;
   if (!file || !manager->Close(file) || !manager->FolderSync(folder))
   {
      WarningPrintf("ProfileStoreInit -- the default profile's folder \"%s\" could not be marked; the next "
                    "start that makes the default profile makes another\n",
                    folder);
   }
}

// A first profile is named in the player's words, not always in English.
void ProfileDefaultLoad()
{
   const char* language = settings ? settings->ItemGet("Language")->StringValueGet() : nullptr;
   if (!LanguageKnownCheck(language))
   {
      language = consts ? consts->ItemGet("LanguageDefault")->StringValueGet() : nullptr;
   }
   char* name = ProfileNameDefaultCopy(language);
   const bool existed = name && ProfileEntryGet(name);
   // A default profile made by a start whose settings were never written is in a marked folder that
   // nothing lists: a start that makes the default profile again takes that folder up, under the
   // default name, whether or not it can write its own settings, so the player finds that play.
   const bool made = name && !existed;
   const i32 marked = made ? UnlistedDefaultFolderFind() : -1;
   JSONValue* profiles = marked != -1 ? ProfilesGet() : nullptr;
   if (profiles)
   {
      JSONValue* entry = profiles->ElementAdd();
      entry->ObjectSet();
      entry->ItemStringSet("Name", name);
      entry->ItemNumberSet("FolderNumber", marked);
      // The load's settings save takes the mark away once it has listed the folder.
      unlistedDefaultFolder = marked;
   }
   ProfileLoad(name);
   profileDefaultFresh = made && profileCurrentName;
   // A folder made now that no written Settings.json lists is marked for the next start.
   if (made && marked == -1 && profileCurrentName && !settingsWritten)
   {
      UnlistedDefaultMark();
      unlistedDefaultFolder = ProfileFolderNumberGet(profileCurrentName);
   }
   MemoryFree(name);
}

void ProfileCurrentFree()
{
   profileDefaultFresh = false;
   MemoryDelete(profileCurrent);
   profileCurrent = nullptr;
   MemoryFree(profileCurrentName);
   profileCurrentName = nullptr;
   profileSaveRefused = false;
   folderFailureReported[0] = '\0';
}

bool NameEqualCheck(const JSONValue* entry, const char* name)
{
   const char* entryName =
       entry->TypeGet() == JSONValue::TYPE_OBJECT ? entry->ItemGet("Name")->StringValueGet() : nullptr;
   return entryName && std::strcmp(entryName, name) == 0;
}

// The folder numbers in use, gathered once: a Settings.json with thousands of entries must not
// cost a walk over every entry for every number tried.
class FolderNumberPool
{
 public:
   explicit FolderNumberPool(const JSONValue* profiles) : used(), next(0)
   {
      for (i32 i = 0; profiles && profiles->TypeGet() == JSONValue::TYPE_ARRAY && i < profiles->CountGet();
           i++)
      {
         const JSONValue* number = profiles->ElementGet(i)->ItemGet("FolderNumber");
         if (number->TypeGet() == JSONValue::TYPE_NUMBER)
         {
            Mark(number->IntValueGet());
         }
      }
   }

   // The lowest number that neither an entry nor a folder uses, from then on taken; -1 when all
   // are. Numbers are handed out upwards, so each folder is looked at no more than once.
   i32 Take()
   {
      for (; next < PROFILE_FOLDER_NUMBER_COUNT; next++)
      {
         if (!UsedCheck(next) && !FolderExistsCheck(next))
         {
            Mark(next);
            return next++;
         }
      }
      return -1;
   }

 private:
   void Mark(i32 number)
   {
      if (number >= 0 && number < PROFILE_FOLDER_NUMBER_COUNT)
      {
         used[number / 8] = static_cast<u8>(used[number / 8] | (1u << (number % 8)));
      }
   }
   bool UsedCheck(i32 number) const { return (used[number / 8] >> (number % 8)) & 1u; }
   // A folder the list no longer knows (a damaged Settings.json started afresh, a deletion that
   // left files behind) still holds someone's data; a link to nowhere holds the name too.
   static bool FolderExistsCheck(i32 number)
   {
      char path[PROFILE_PATH_SIZE];
      return fileManagerPersistence && NultSnprintf(path, sizeof(path), "Profiles/%d", number) &&
             fileManagerPersistence->NameTakenCheck(path);
   }

   u8 used[(PROFILE_FOLDER_NUMBER_COUNT + 7) / 8];
   i32 next;
};

// Gives the entry the pool's next free number, which it returns. With every number taken the entry
// has none, and is never written.
i32 FolderNumberMove(JSONValue* entry, FolderNumberPool* pool)
{
   const i32 fresh = pool->Take();
   if (fresh < 0)
   {
      entry->ItemRemove("FolderNumber");
   }
   else
   {
      entry->ItemNumberSet("FolderNumber", fresh);
   }
   return fresh;
}

// An entry's folder number with the entry's place, so that the entries sharing a folder line up.
struct FolderNumberEntry
{
   i32 number;
   i32 index;
};

// A hand-edited Settings.json may name one folder in two entries ("-0" for 0, say): the later
// entry would read the earlier one's files and write over them. It moves to a folder of its own;
// whatever it had in the shared folder stays there.
void FolderNumbersSharedSeparate()
{
   JSONValue* profiles = settings ? settings->ItemFind("Profiles") : nullptr;
   if (!profiles || profiles->TypeGet() != JSONValue::TYPE_ARRAY || profiles->CountGet() < 2)
   {
      return;
   }
   const i32 count = profiles->CountGet();
   FolderNumberEntry* entries = static_cast<FolderNumberEntry*>(
       MemoryAllocate(static_cast<u32>(count) * sizeof(FolderNumberEntry), HEAP_TEMP, 4));
   bool* moving = static_cast<bool*>(MemoryAllocate(static_cast<u32>(count), HEAP_TEMP, 4));
   i32* holders = static_cast<i32*>(MemoryAllocate(static_cast<u32>(count) * sizeof(i32), HEAP_TEMP, 4));
   if (!entries || !moving || !holders)
   {
      WarningPrintf("FolderNumbersSharedSeparate -- unable to allocate the list of %d folder numbers\n",
                    count);
      MemoryFree(entries);
      MemoryFree(moving);
      MemoryFree(holders);
      return;
   }
   i32 numbered = 0;
   for (i32 i = 0; i < count; i++)
   {
      moving[i] = false;
      const JSONValue* entry = profiles->ElementGet(i);
      const JSONValue* number = entry->ItemGet("FolderNumber");
      if (number->TypeGet() == JSONValue::TYPE_NUMBER)
      {
         entries[numbered++] = FolderNumberEntry{number->IntValueGet(), i};
      }
   }
   // Sorted by number, then by place: the first entry of each run of one number keeps the folder,
   // the later ones move.
   std::sort(entries, entries + numbered,
             [](const FolderNumberEntry& a, const FolderNumberEntry& b)
             { return a.number != b.number ? a.number < b.number : a.index < b.index; });
   i32 runFirst = 0;
   for (i32 k = 1; k < numbered; k++)
   {
      if (entries[k].number != entries[runFirst].number)
      {
         runFirst = k;
      }
      else if (entries[k].number != -1)
      {
         moving[entries[k].index] = true;
         holders[entries[k].index] = entries[runFirst].index;
      }
   }
   FolderNumberPool pool(profiles);
   for (i32 i = 0; i < count; i++)
   {
      if (!moving[i])
      {
         continue;
      }
      JSONValue* entry = profiles->ElementGet(i);
      const i32 folderNumber = entry->ItemGet("FolderNumber")->IntValueGet();
      const JSONValue* holder = profiles->ElementGet(holders[i]);
      const char* name = entry->ItemGet("Name")->StringValueGet();
      const char* holderName = holder->ItemGet("Name")->StringValueGet();
      const i32 fresh = FolderNumberMove(entry, &pool);
      WarningPrintf(
          "ProfileStoreInit -- \"%s\" named the folder of \"%s\", Profiles/%d; it moves to folder %d\n",
          name ? name : "", holderName ? holderName : "", folderNumber, fresh);
   }
   MemoryFree(entries);
   MemoryFree(moving);
   MemoryFree(holders);
}

// An entry's folder with the entry's place, so that the entries whose folders are one line up.
struct FolderIdentityEntry
{
   u64 device;
   u64 inode;
   i32 index;
};

// A profile's folder that is a link (left by a sync tool, or put there by someone) leads into
// another folder, maybe another profile's: every save would land in that profile's file. So would
// two numbers whose folders are one folder. Such an entry moves to a fresh folder of its own, as one
// naming another's number does; the link and whatever it leads to are left as they are. A link of
// the whole save folder, or of "Profiles", is the player's choice and is followed.
void FoldersNotOwnSeparate()
{
   FileManager* manager = fileManagerPersistence;
   JSONValue* profiles = settings ? settings->ItemFind("Profiles") : nullptr;
   if (!manager || !profiles || profiles->TypeGet() != JSONValue::TYPE_ARRAY || profiles->CountGet() < 1)
   {
      return;
   }
   const i32 count = profiles->CountGet();
   FolderIdentityEntry* entries = static_cast<FolderIdentityEntry*>(
       MemoryAllocate(static_cast<u32>(count) * sizeof(FolderIdentityEntry), HEAP_TEMP, 8));
   // -2: keeps its folder; -1: its folder is a link; else the place of the entry whose folder it is.
   i32* holders = static_cast<i32*>(MemoryAllocate(static_cast<u32>(count) * sizeof(i32), HEAP_TEMP, 4));
   if (!entries || !holders)
   {
      WarningPrintf("FoldersNotOwnSeparate -- unable to allocate the list of %d folders\n", count);
      MemoryFree(entries);
      MemoryFree(holders);
      return;
   }
   i32 identified = 0;
   bool anyMoving = false;
   char path[PROFILE_PATH_SIZE];
   for (i32 i = 0; i < count; i++)
   {
      holders[i] = -2;
      const JSONValue* number = profiles->ElementGet(i)->ItemGet("FolderNumber");
      if (number->TypeGet() != JSONValue::TYPE_NUMBER || number->IntValueGet() == -1 ||
          !NultSnprintf(path, sizeof(path), "Profiles/%d", number->IntValueGet()))
      {
         continue;
      }
      FolderIdentityEntry& entry = entries[identified];
      if (manager->LinkCheck(path))
      {
         holders[i] = -1;
         anyMoving = true;
      }
      else if (manager->FolderIdentityGet(path, &entry.device, &entry.inode))
      {
         entry.index = i;
         identified++;
      }
   }
   std::sort(entries, entries + identified,
             [](const FolderIdentityEntry& a, const FolderIdentityEntry& b)
             {
                return a.device != b.device ? a.device < b.device
                       : a.inode != b.inode ? a.inode < b.inode
                                            : a.index < b.index;
             });
   i32 runFirst = 0;
   for (i32 k = 1; k < identified; k++)
   {
      if (entries[k].device != entries[runFirst].device || entries[k].inode != entries[runFirst].inode)
      {
         runFirst = k;
      }
      else
      {
         holders[entries[k].index] = entries[runFirst].index;
         anyMoving = true;
      }
   }
   if (anyMoving)
   {
      FolderNumberPool pool(profiles);
      for (i32 i = 0; i < count; i++)
      {
         if (holders[i] == -2)
         {
            continue;
         }
         JSONValue* entry = profiles->ElementGet(i);
         const i32 folderNumber = entry->ItemGet("FolderNumber")->IntValueGet();
         const char* name = entry->ItemGet("Name")->StringValueGet();
         const i32 fresh = FolderNumberMove(entry, &pool);
         if (holders[i] == -1)
         {
            WarningPrintf(
                "ProfileStoreInit -- the folder of \"%s\", Profiles/%d, is a link; it moves to folder "
                "%d\n",
                name ? name : "", folderNumber, fresh);
         }
         else
         {
            const JSONValue* holder = profiles->ElementGet(holders[i]);
            const char* holderName = holder->ItemGet("Name")->StringValueGet();
            WarningPrintf("ProfileStoreInit -- the folder of \"%s\", Profiles/%d, is the folder of \"%s\", "
                          "Profiles/%d; it moves to folder %d\n",
                          name ? name : "", folderNumber, holderName ? holderName : "",
                          holder->ItemGet("FolderNumber")->IntValueGet(), fresh);
         }
      }
   }
   MemoryFree(entries);
   MemoryFree(holders);
}

// A member name of "SavedGames" becomes a folder name: it must stay one level inside the
// profile's folder whatever the file says.
bool FolderNameSafeCheck(const char* name)
{
   return name && name[0] && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
          !std::strchr(name, '/');
}

// Whether "Profiles/<n>" of the profile is a folder of its own, which its file can be written into.
bool ProfileFolderPresentCheck(const char* name)
{
   char folder[PROFILE_PATH_SIZE];
   const i32 number = ProfileFolderNumberGet(name);
   return fileManagerPersistence && number != -1 &&
          NultSnprintf(folder, sizeof(folder), "Profiles/%d", number) &&
          fileManagerPersistence->FolderCheck(folder) && !fileManagerPersistence->LinkCheck(folder);
}

// Deletes what stands at the path, formed from format, inside the profile's folder. Nothing below
// the folder is deleted through a link, at any depth: the link goes, what it leads to stays, as it
// may be another profile's or the player's own files elsewhere.
bool ProfileFolderEntryDelete(FileManager* manager, i32 folderNumber, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool ProfileFolderEntryDelete(FileManager* manager, i32 folderNumber, const char* format, ...)
{
   char entry[PROFILE_PATH_SIZE];
   char path[PROFILE_PATH_SIZE];
   va_list arguments;
   va_start(arguments, format);
   const bool formed = NultVsnprintf(entry, sizeof(entry), format, arguments);
   va_end(arguments);
   // From "Profiles", which may itself be a link the player made: the profile's own folder is one of
   // the names never followed.
   return formed && NultSnprintf(path, sizeof(path), "%d/%s", folderNumber, entry) &&
          manager->DeleteWithin("Profiles", path);
}

// Once a written Settings.json lists the folder of the run's default profile, its mark would only
// hand that folder to a later start as well: it goes, through no link. A removal the disk loses
// leaves a mark in a listed folder, which no start takes up.
void UnlistedDefaultMarkDelete()
{
   FileManager* manager = fileManagerPersistence;
   const i32 number = unlistedDefaultFolder;
   char mark[PROFILE_PATH_SIZE];
   if (!manager || number == -1 || !FolderNumberListedCheck(number) ||
       !NultSnprintf(mark, sizeof(mark), "Profiles/%d/%s", number, UNLISTED_DEFAULT_MARK))
   {
      return;
   }
   unlistedDefaultFolder = -1;
   if (manager->NameTakenCheck(mark) &&
       !ProfileFolderEntryDelete(manager, number, "%s", UNLISTED_DEFAULT_MARK))
   {
      WarningPrintf("SettingsSave -- the mark \"%s\" of a listed profile's folder could not be removed\n",
                    mark);
   }
}

void SavedGameFoldersDelete(FileManager* manager, i32 folderNumber, const char* game,
                            const JSONValue* records)
{
   for (i32 i = 0; records->TypeGet() == JSONValue::TYPE_ARRAY && i < records->CountGet(); i++)
   {
      const JSONValue* number = records->ElementGet(i)->ItemGet("FolderNumber");
      if (number->TypeGet() != JSONValue::TYPE_NUMBER)
      {
         continue;
      }
      const i32 savedNumber = number->IntValueGet();
      ProfileFolderEntryDelete(manager, folderNumber, "SavedGames/%s/%d/SavedGame.json", game, savedNumber);
      ProfileFolderEntryDelete(manager, folderNumber, "SavedGames/%s/%d", game, savedNumber);
   }
   ProfileFolderEntryDelete(manager, folderNumber, "SavedGames/%s", game);
}
} // namespace

void ProfileStoreInit()
{
   settingsSaveNotice = WriteFailureNotice();
   profileSaveNotice = WriteFailureNotice();
   unlistedDefaultFolder = -1;
   FolderNumbersSharedSeparate();
   FoldersNotOwnSeparate();
   const char* name = settings ? settings->ItemGet("Profile")->StringValueGet() : nullptr;
   if (name)
   {
      ProfileLoad(name);
   }
   if (!profileCurrent)
   {
      ProfileDefaultLoad();
   }
}

void ProfileStoreDeinit()
{
   ProfileSave();
   SettingsSave();
   ProfileCurrentFree();
}

void ProfileLoad(const char* name)
{
   ProfileSave();
   // The name may be the current one (a reload), or live in the settings about to change.
   char* nameCopy = name && name[0] ? StringDuplicate(name, HEAP_DEFAULT) : nullptr;
   ProfileCurrentFree();
   profileLoadCount++;
   if (!nameCopy)
   {
      SettingsSave();
      return;
   }
   profileCurrentName = nameCopy;

   JSONValue* entry = ProfileEntryGet(nameCopy);
   JSONValue* profiles = ProfilesGet();
   if (!entry && profiles)
   {
      entry = profiles->ElementAdd();
      entry->ObjectSet();
      entry->ItemStringSet("Name", nameCopy);
   }
   if (entry && ProfileFolderNumberGet(nameCopy) == -1)
   {
      const i32 number = FolderNumberPool(profiles).Take();
      if (number >= 0)
      {
         entry->ItemNumberSet("FolderNumber", number);
      }
   }

   char path[PROFILE_PATH_SIZE];
   if (ProfilePathGet(path, nameCopy))
   {
      profileCurrent = SaveDataObjectLoad(path, HEAP_DEFAULT, &profileSaveRefused);
   }
   if (!profileCurrent)
   {
      profileCurrent = JSONValue::New(HEAP_DEFAULT);
      if (profileCurrent)
      {
         profileCurrent->ObjectSet();
      }
   }
   SettingsSave();
}

void ProfileDefaultRename(const char* language)
{
   if (!profileDefaultFresh || !profileCurrentName)
   {
      return;
   }
   char* name = ProfileNameDefaultCopy(language);
   JSONValue* entry = ProfileEntryGet(profileCurrentName);
   // Another profile may already bear the name; the default keeps its own then.
   if (name && name[0] && entry && !ProfileEntryGet(name))
   {
      entry->ItemStringSet("Name", name);
      MemoryFree(profileCurrentName);
      profileCurrentName = name;
      name = nullptr;
      SettingsSave();
   }
   MemoryFree(name);
}

void ProfileSave()
{
   char path[PROFILE_PATH_SIZE];
   // Without a save-data folder, which the start has said, or a listed folder of its own, a profile
   // has nowhere to be saved.
   if (!profileCurrent || !profileCurrentName || profileSaveRefused || !fileManagerPersistence ||
       !ProfilePathGet(path, profileCurrentName))
   {
      return;
   }
   profileSaveNotice.Begin();
   // Something in the way of the saved games' folder must not cost the player's settings: the file
   // is written whenever its own folder is there.
   const bool foldersMade = ProfileFoldersCreate(profileCurrentName);
   const bool saved = (foldersMade || ProfileFolderPresentCheck(profileCurrentName)) &&
                      JSONWriter::PersistenceSave(path, profileCurrent);
   if (!saved)
   {
      profileSaveNotice.Fail(
          "ProfileSave -- the profile \"%s\" could not be saved in \"%s\"; play goes on, and "
          "each change is tried again\n",
          profileCurrentName, fileManagerPersistence->BaseFolderGet());
   }
}

void SettingsSave()
{
   settingsWritten = false;
   if (!settings)
   {
      return;
   }
   if (!profileCurrentName)
   {
      if (settings->ItemFind("Profile") && !settings->MemberIsNull("Profile"))
      {
         settings->ItemRemove("Profile");
      }
   }
   else
   {
      settings->ItemStringSet("Profile", profileCurrentName);
   }
   if (fileManagerPersistence && !settingsSaveRefused)
   {
      settingsSaveNotice.Begin();
      settingsWritten = JSONWriter::PersistenceSave("Settings", settings);
      if (!settingsWritten)
      {
         settingsSaveNotice.Fail(
             "SettingsSave -- the settings could not be saved in \"%s\"; play goes on, and each "
             "change is tried again\n",
             fileManagerPersistence->BaseFolderGet());
      }
   }
   if (settingsWritten)
   {
      UnlistedDefaultMarkDelete();
   }
}

void ProfileDelete(const char* name)
{
   if (!name || !name[0])
   {
      return;
   }
   // The name may be the current one, which is freed below.
   char* nameCopy = StringDuplicate(name, HEAP_DEFAULT);
   if (!nameCopy)
   {
      return;
   }
   const i32 folderNumber = ProfileFolderNumberGet(nameCopy);
   if (profileCurrentName && std::strcmp(profileCurrentName, nameCopy) == 0)
   {
      if (settings)
      {
         settings->ItemRemove("Profile");
      }
      ProfileCurrentFree();
      profileLoadCount++;
   }
   SavedGamesDelete(nameCopy);
   FileManager* manager = fileManagerPersistence;
   // Nothing is deleted through a link: what it leads to is not the profile's. A link in place of
   // the folder itself goes, as a link below it does.
   char number[16];
   if (manager && folderNumber != -1 && NultSnprintf(number, sizeof(number), "%d", folderNumber))
   {
      ProfileFolderEntryDelete(manager, folderNumber, "Profile.json");
      ProfileFolderEntryDelete(manager, folderNumber, "%s", UNLISTED_DEFAULT_MARK);
      manager->DeleteWithin("Profiles", number);
   }
   JSONValue* profiles = ProfilesGet();
   for (i32 i = profiles ? profiles->CountGet() - 1 : -1; i >= 0; i--)
   {
      if (NameEqualCheck(profiles->ElementGet(i), nameCopy))
      {
         profiles->ElementRemove(i);
      }
   }
   MemoryFree(nameCopy);
   SettingsSave();
}

void SavedGamesDelete(const char* name)
{
   FileManager* manager = fileManagerPersistence;
   const i32 folderNumber = ProfileFolderNumberGet(name);
   char path[PROFILE_PATH_SIZE];
   char file[PROFILE_PATH_SIZE];
   if (!manager || folderNumber == -1 || !ProfileFolderPresentCheck(name) || !ProfilePathGet(path, name) ||
       !NultSnprintf(file, sizeof(file), "%s.json", path) || !manager->Exists(file))
   {
      return;
   }
   JSONParser parser;
   JSONValue* document = parser.Load(path, manager, HEAP_TEMP);
   if (!document)
   {
      return;
   }
   const JSONValue* savedGames = document->ItemGet("SavedGames");
   if (savedGames->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      for (JSONValue::Iterator it = savedGames->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         if (FolderNameSafeCheck(it.node->key))
         {
            SavedGameFoldersDelete(manager, folderNumber, it.node->key, it.node->value);
         }
      }
   }
   ProfileFolderEntryDelete(manager, folderNumber, "SavedGames");
   MemoryDelete(document);
}

JSONValue* ProfilesGet()
{
   if (!settings)
   {
      return nullptr;
   }
   JSONValue* profiles = settings->ItemFind("Profiles");
   if (!profiles || profiles->TypeGet() != JSONValue::TYPE_ARRAY)
   {
      profiles = settings->ItemArraySet("Profiles");
   }
   return profiles->TypeGet() == JSONValue::TYPE_ARRAY ? profiles : nullptr;
}

JSONValue* ProfileEntryGet(const char* name)
{
   // A lookup changes nothing, not even a mistyped "Profiles".
   const JSONValue* profiles = name && settings ? settings->ItemGet("Profiles") : &JSONValue::nullValue;
   for (i32 i = 0; profiles->TypeGet() == JSONValue::TYPE_ARRAY && i < profiles->CountGet(); i++)
   {
      JSONValue* entry = profiles->ElementGet(i);
      if (NameEqualCheck(entry, name))
      {
         return entry;
      }
   }
   return nullptr;
}

i32 ProfileFolderNumberGet(const char* name)
{
   const JSONValue* entry = ProfileEntryGet(name);
   const JSONValue* number = entry ? entry->ItemGet("FolderNumber") : nullptr;
   return number && number->TypeGet() == JSONValue::TYPE_NUMBER ? number->IntValueGet() : -1;
}

bool ProfilePathGet(char* buffer, const char* name)
{
   const i32 number = ProfileFolderNumberGet(name);
   return number != -1 && NultSnprintf(buffer, PROFILE_PATH_SIZE, "Profiles/%d/Profile", number);
}

bool ProfileFoldersCreate(const char* name)
{
   FileManager* manager = fileManagerPersistence;
   const i32 number = ProfileFolderNumberGet(name);
   if (!manager || number == -1)
   {
      return false;
   }
   char folders[3][PROFILE_PATH_SIZE];
   if (!NultSnprintf(folders[0], PROFILE_PATH_SIZE, "Profiles") ||
       !NultSnprintf(folders[1], PROFILE_PATH_SIZE, "Profiles/%d", number) ||
       !NultSnprintf(folders[2], PROFILE_PATH_SIZE, "Profiles/%d/SavedGames", number))
   {
      return false;
   }
   // Each new folder's name must reach the disk in its parent, as the files written into it do.
   const char* parents[3] = {"", folders[0], folders[1]};
   for (i32 i = 0; i < 3; i++)
   {
      // A link made in the profile's folder since the start would take its saves elsewhere; one of
      // "Profiles" itself is the player's, and is followed.
      const bool link = i > 0 && manager->LinkCheck(folders[i]);
      if (!link && manager->FolderCheck(folders[i]))
      {
         continue;
      }
      if (link || !manager->FolderCreate(folders[i]))
      {
         // Said once for each folder in the way, not at every save that meets it.
         if (std::strcmp(folderFailureReported, folders[i]) != 0)
         {
            NultStrncpy(folderFailureReported, folders[i], sizeof(folderFailureReported));
            if (link)
            {
               WarningPrintf("ProfileFoldersCreate -- \"%s\" is a link, not a folder of the profile's own\n",
                             folders[i]);
            }
            else
            {
               WarningPrintf("ProfileFoldersCreate -- the folder \"%s\" could not be made\n", folders[i]);
            }
         }
         return false;
      }
      if (!manager->FolderSync(parents[i]))
      {
         WarningPrintf("ProfileFoldersCreate -- the new folder \"%s\" may not survive a power cut\n",
                       folders[i]);
      }
   }
   return true;
}

JSONValue* ProfileMinigameSettingsGet(const char* game)
{
   if (!profileCurrent || !game)
   {
      return nullptr;
   }
   JSONValue* all = profileCurrent->ItemFind("MinigameSettings");
   if (!all || all->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      all = profileCurrent->ItemObjectSet("MinigameSettings");
   }
   JSONValue* options = all->ItemFind(game);
   if (!options || options->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      options = all->ItemObjectSet(game);
   }
   return options->TypeGet() == JSONValue::TYPE_OBJECT ? options : nullptr;
}

u32 ProfileLoadCountGet()
{
   return profileLoadCount;
}
} // namespace Corvale
