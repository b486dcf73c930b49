// Behaviour shared by every file manager: whole-file readers, the graphics-path search, the base
// folder, and the choice of the program's resource and persistence managers.
#include "core/FileManager.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core/Allocator.h"
#include "core/File.h"
#include "core/FileManagerDat.h"
#include "core/FileManagerStdio.h"
#include "core/GraphicsPathManager.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"

namespace Corvale
{
// Both stay null until FileManagersInit and FileManagersPersistenceInit set them, and
// FileManagersDeinit puts both back to null.
FileManager* fileManagerResource = nullptr;
FileManager* fileManagerPersistence = nullptr;

// The zeroed array is an empty base folder, so until BaseFolderSet runs, FullPathForm yields the
// path alone.
FileManager::FileManager() : baseFolder{}
{
}

void FileManager::Deinit()
{
}

bool FileManager::FullPathForm(char* destination, u32 destinationSize, const char* path) const
{
   // A null path fails instead of forming the base folder alone; an empty path forms just the base
   // folder.
   if (!path)
   {
      return false;
   }
   return NultSnprintf(destination, destinationSize, "%s%s", baseFolder, path);
}

void* FileManager::FileContentsRead(u32* sizeOut, Allocator* allocator, i32 alignment, i32 heapId,
                                    u32 extraBytes, File* file)
{
   // A size of -1, meaning the size can't be had, is refused by the check below like an empty
   // file.
   const i64 size = file->SizeGet();
   // An empty file can't be read whole: callers take null as "nothing there".
   if (size <= 0 || static_cast<u64>(size) + extraBytes > 0xFFFFFFFFull)
   {
      Close(file);
      return nullptr;
   }
   const u32 total = static_cast<u32>(size) + extraBytes;
   // With an allocator, alignment and heapId are not used; otherwise an alignment below 4 is
   // raised to 4.
   void* buffer =
       allocator ? allocator->Allocate(total) : MemoryAllocate(total, heapId, alignment < 4 ? 4 : alignment);
   if (!buffer)
   {
      Close(file);
      return nullptr;
   }
   // Only the file's bytes are read; the extraBytes after them are left as the allocation gave
   // them.
   const bool complete = file->Read(buffer, static_cast<u32>(size)) == static_cast<u32>(size);
   // The file is closed before the result is judged, so it is released on every path, and a
   // failing close also discards the buffer.
   const bool closed = Close(file);
   if (!complete || !closed)
   {
      // The buffer goes back to whichever of the two sources made it.
      if (allocator)
      {
         allocator->Free(buffer);
      }
      else
      {
         MemoryFree(buffer);
      }
      return nullptr;
   }
   // On any failure sizeOut is left untouched.
   if (sizeOut)
   {
      *sizeOut = static_cast<u32>(size);
   }
   return buffer;
}

void* FileManager::FileContentsGet(const char* path, u32* sizeOut, Allocator* allocator, u32 extraBytes)
{
   if (!allocator)
   {
      return nullptr;
   }
   // The File object comes from HEAP_TEMP, while the contents come from the given allocator.
   File* file = Open(path, FILE_OPEN_READ, HEAP_TEMP);
   if (!file)
   {
      return nullptr;
   }
   return FileContentsRead(sizeOut, allocator, 4, HEAP_DEFAULT, extraBytes, file);
}

void* FileManager::FileContentsGet(const char* path, u32* sizeOut, i32 alignment, i32 heapId, u32 extraBytes)
{
   File* file = Open(path, FILE_OPEN_READ, HEAP_TEMP);
   if (!file)
   {
      return nullptr;
   }
   return FileContentsRead(sizeOut, nullptr, alignment, heapId, extraBytes, file);
}

// MemoryFree matches the MemoryAllocate of the heap overload.
void FileManager::FileContentsFree(void* buffer)
{
   MemoryFree(buffer);
}

char* FileManager::FileTextGet(const char* path, u32* sizeOut, i32 alignment, i32 heapId, i32 fileHeapId)
{
   File* file = Open(path, FILE_OPEN_READ, fileHeapId);
   if (!file)
   {
      return nullptr;
   }
   u32 size = 0;
   // One extra byte is asked for so the terminator fits: a 10-byte file gets an 11-byte buffer,
   // and text[10] is set to 0 below.
   char* text = static_cast<char*>(FileContentsRead(&size, nullptr, alignment, heapId, 1, file));
   if (!text)
   {
      return nullptr;
   }
   text[size] = '\0';
   // A malformed sequence ends the text; the size reported stays that of the file.
   UTF8Truncate(text, size + 1);
   if (sizeOut)
   {
      *sizeOut = size;
   }
   return text;
}

void FileManager::FileTextFree(char* text)
{
   MemoryFree(text);
}

// The base class has no storage of its own: these checks and folder operations report absence or
// failure until a derived manager overrides them.
bool FileManager::FileCheck(const char* /*path*/)
{
   return false;
}

// Without an override, a regular file is taken to be whatever FileCheck accepts.
bool FileManager::RegularFileCheck(const char* path)
{
   return FileCheck(path);
}

bool FileManager::FolderCheck(const char* /*path*/)
{
   return false;
}

// Without an override this is Exists, whatever that makes of links.
bool FileManager::NameTakenCheck(const char* path)
{
   return Exists(path);
}

bool FileManager::LinkCheck(const char* /*path*/)
{
   return false;
}

bool FileManager::FolderIdentityGet(const char* /*path*/, u64* /*device*/, u64* /*inode*/)
{
   return false;
}

bool FileManager::FileDelete(const char* /*path*/)
{
   return false;
}

bool FileManager::FolderDelete(const char* /*path*/)
{
   return false;
}

bool FileManager::DeleteWithin(const char* /*folder*/, const char* /*path*/)
{
   return false;
}

bool FileManager::FileRename(const char* /*newPath*/, const char* /*oldPath*/)
{
   return false;
}

bool FileManager::FolderRename(const char* /*newPath*/, const char* /*oldPath*/)
{
   return false;
}

bool FileManager::FileCopy(const char* /*destination*/, const char* /*source*/, i32 /*heapId*/)
{
   return false;
}

bool FileManager::FolderCreate(const char* /*path*/)
{
   return false;
}

bool FileManager::FolderSync(const char* /*path*/)
{
   return false;
}

Table<char*>* FileManager::FolderContentsGet(const char* /*path*/, i32 /*heapId*/, u32 /*option*/)
{
   return nullptr;
}

void FileManager::FolderContentsFree(Table<char*>* /*table*/)
{
}

u64 FileManager::FileModificationTimeGet(const char* /*path*/)
{
   return 0;
}

bool FileManager::GraphicsPathSearch(const char* name, char* foundPath, u32 foundPathSize)
{
   const i32 count = GraphicsPathManager::CountGet();
   // An empty graphics-path list finds nothing.
   if (!name || count == 0)
   {
      return false;
   }
   char path[GRAPHICS_PATH_SIZE];
   for (i32 i = 0; i < count; ++i)
   {
      // Prefix and name are joined with nothing between them; a pair too long for
      // GRAPHICS_PATH_SIZE skips that prefix instead of ending the search.
      if (!NultSnprintf(path, GRAPHICS_PATH_SIZE, "%s%s", GraphicsPathManager::Get(i), name))
      {
         continue;
      }
      if (Exists(path))
      {
         // A null foundPath only asks whether the name exists, and foundPathSize is then not used.
         if (!foundPath)
         {
            return true;
         }
         // The first prefix under which the name exists decides: a copy that does not fit returns
         // false without trying later prefixes.
         return NultStrncpy(foundPath, path, foundPathSize);
      }
   }
   return false;
}

File* FileManager::GraphicsPathOpen(const char* name)
{
   char path[GRAPHICS_PATH_SIZE];
   File* file = nullptr;
   if (GraphicsPathSearch(name, path, GRAPHICS_PATH_SIZE))
   {
      file = Open(path, FILE_OPEN_READ, HEAP_TEMP);
   }
   // Both a failed search and a failed open give the same warning.
   if (!file)
   {
      WarningPrintf("FileManager::GraphicsPathOpen -- Unable to open file for reading: \"%s\"\n",
                    name ? name : "");
   }
   return file;
}

File* FileManager::GraphicsPathContentsOpen(const char* name, i32 fileHeapId, char* foundPath,
                                            u32 foundPathSize)
{
   char path[GRAPHICS_PATH_SIZE];
   if (!GraphicsPathSearch(name, path, GRAPHICS_PATH_SIZE))
   {
      return nullptr;
   }
   // A foundPathSize of 0 skips the copy; a copy that does not fit fails before anything is
   // opened.
   if (foundPath && foundPathSize != 0 && !NultStrncpy(foundPath, path, foundPathSize))
   {
      return nullptr;
   }
   return Open(path, FILE_OPEN_READ, fileHeapId);
}

void* FileManager::GraphicsPathFileContentsGet(const char* name, u32* sizeOut, Allocator* allocator,
                                               i32 fileHeapId, char* foundPath, u32 foundPathSize)
{
   if (!allocator)
   {
      return nullptr;
   }
   File* file = GraphicsPathContentsOpen(name, fileHeapId, foundPath, foundPathSize);
   if (!file)
   {
      return nullptr;
   }
   // The graphics readers ask for no extra bytes.
   return FileContentsRead(sizeOut, allocator, 4, HEAP_DEFAULT, 0, file);
}

void* FileManager::GraphicsPathFileContentsGet(const char* name, u32* sizeOut, i32 alignment, i32 heapId,
                                               i32 fileHeapId, char* foundPath, u32 foundPathSize)
{
   File* file = GraphicsPathContentsOpen(name, fileHeapId, foundPath, foundPathSize);
   if (!file)
   {
      return nullptr;
   }
   return FileContentsRead(sizeOut, nullptr, alignment, heapId, 0, file);
}

bool FileManager::BaseFolderSet(const char* folder)
{
   if (!folder || folder[0] == '\0')
   {
      baseFolder[0] = '\0';
      return true;
   }
   const size_t length = strlen(folder);
   // Room for the '/' that may be appended and the terminator.
   if (length >= FILE_FULL_PATH_SIZE - 3)
   {
      return false;
   }
   // length is at least 1 here, since the empty string returned above.
   if (folder[length - 1] == '/')
   {
      return NultStrncpy(baseFolder, folder, FILE_FULL_PATH_SIZE);
   }
   return NultSnprintf(baseFolder, FILE_FULL_PATH_SIZE, "%s/", folder);
}

void FileManagersInit()
{
   // With no base folder, resource paths, and resource.dat itself, are taken relative to the
   // working folder.
   fileManagerStdioResource.BaseFolderSet(nullptr);
   fileManagerResource = &fileManagerStdioResource;
   char path[FILE_FULL_PATH_SIZE];
   // access with F_OK asks only whether something stands at the name.
   if (NultSnprintf(path, FILE_FULL_PATH_SIZE, "%s%s", fileManagerStdioResource.BaseFolderGet(),
                    "resource.dat") &&
       access(path, F_OK) == 0)
   {
      // With the archive present nothing is read from the folders, so the two never mix.
      fileManagerDatResource.Init();
      fileManagerResource = &fileManagerDatResource;
   }
}

bool FileManagersPersistenceInit(const char* developerFolder, const char* projectFolder)
{
   char folder[FILE_FULL_PATH_SIZE];
   if (!FileManagerStdio::ApplicationDataFolderGet(folder, FILE_FULL_PATH_SIZE))
   {
      // Cleared here too, so a failure before the persistence set-up runs still leaves no manager.
      fileManagerPersistence = nullptr;
      return false;
   }
   return FileManagerStdio::PersistenceFileManagerInit(folder, developerFolder, projectFolder);
}

void FileManagersDeinit()
{
   // Only the archive manager has anything to tear down; the folder managers need no Deinit here.
   if (fileManagerResource == &fileManagerDatResource)
   {
      fileManagerDatResource.Deinit();
   }
   // Only the globals are cleared; the manager objects themselves remain.
   fileManagerResource = nullptr;
   fileManagerPersistence = nullptr;
}
} // namespace Corvale
