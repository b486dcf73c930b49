// The OpenAL sound manager: device set-up and shutdown, the ticker thread, and every command body
// that the sound thread runs against OpenAL.
#include "platform/sound/SoundManagerOpenAL.h"

#include <AL/al.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>

#include "core/File.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "platform/sound/SoundManager.h"
#include "platform/sound/SoundOpenAL.h"
#include "platform/sound/SoundStreamOpenALCelt.h"

namespace Corvale
{
// The one manager instance; Init and Deinit on it bracket all sound work.
SoundManagerOpenAL soundManager;

namespace
{
// The manager whose ticker runs; the thread wrapper passes no argument.
SoundManagerOpenAL* tickerOwner = nullptr;

// The sound thread is woken about 62 times a second even when no command arrives.
constexpr i32 TICKER_INTERVAL_MS = 16;

// libasound's error handler, as its header declares it; the library is loaded by name, so the
// program does not link against it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaErrorHandlerSet = int (*)(AlsaErrorHandler handler);

// Matches libasound's handler signature and ignores every argument, so its reports go nowhere.
void AlsaErrorIgnore(const char* file, int line, const char* function, int error, const char* format, ...)
{
   (void)file;
   (void)line;
   (void)function;
   (void)error;
   (void)format;
}

// Before OpenAL looks for a device. On a machine without a sound card the libraries under it fill
// the terminal with their own reports (eight lines from libasound, one from OpenAL Soft) ahead of
// our one line that says what is wrong. libasound's handler is made silent in the library OpenAL
// will load (kept loaded, so the handler stays), and OpenAL Soft's log is off unless the player
// set its level himself.
void SoundLibrariesQuiet()
{
   // A last argument of 0 makes setenv keep a level already set in the environment.
   setenv("ALSOFT_LOGLEVEL", "0", 0);
   void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
   if (!alsa)
   {
      // No libasound: OpenAL will not use it either, and nothing of it reaches the terminal.
      return;
   }
   // A libasound without this symbol is left as it is.
   auto handlerSet = reinterpret_cast<AlsaErrorHandlerSet>(dlsym(alsa, "snd_lib_error_set_handler"));
   if (handlerSet)
   {
      handlerSet(&AlsaErrorIgnore);
   }
}

bool VoiceBusyCheck(SoundSourceOpenAL* voice)
{
   // A null voice counts as idle; any state but idle counts as busy.
   return voice && voice->StateGet() != SOUND_SOURCE_IDLE;
}

// The playing stream of a busy stream source, or null.
SoundStreamOpenAL* SourceStreamGet(SoundStreamSource* source)
{
   if (!source)
   {
      return nullptr;
   }
   // State and stream are read under the source's lock because the main thread writes them in
   // StreamPlay.
   std::lock_guard<std::mutex> guard(source->lock);
   if (source->state == SOUND_SOURCE_IDLE)
   {
      return nullptr;
   }
   return source->stream;
}
// The null back end names its one device "No Output"; older libraries give that name only to the
// full device list, and "OpenAL Soft" as the plain name.
bool OutputAudibleNameCheck(ALCdevice* device)
{
   if (!device)
   {
      return false;
   }
   // Without the extension names[1] stays null, and the loop skips null entries.
   const char* names[2] = {alcGetString(device, ALC_DEVICE_SPECIFIER), nullptr};
   if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
   {
      names[1] = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
   }
   for (const char* name : names)
   {
      // One match is enough for silent output; with no device the answer is false too.
      if (name && std::strcmp(name, "No Output") == 0)
      {
         return false;
      }
   }
   return true;
}
} // namespace

SoundManagerOpenAL::SoundManagerOpenAL()
    : initialised(0), outputAudible(0), tickerThread(nullptr), tickerRunning(0), device(nullptr),
      context(nullptr)
{
}

SoundManagerOpenAL::~SoundManagerOpenAL() = default;

void SoundManagerOpenAL::Init(Allocator* soundDataAllocatorUsed)
{
   if (initialised)
   {
      return;
   }
   // Must run before alcOpenDevice, which is where OpenAL loads its back ends.
   SoundLibrariesQuiet();
   // A null name asks OpenAL for its default device.
   device = alcOpenDevice(nullptr);
   if (!device)
   {
      ErrorPrintf("OpenAL failed to open device.  Make sure your computer has an audio device connected and "
                  "enabled.\n");
   }
   context = alcCreateContext(device, nullptr);
   if (!context)
   {
      ErrorPrintf("OpenAL failed to create a context.  Make sure your computer has an audio device connected "
                  "and enabled.\n");
   }
   // AL calls act on the current context, so it is made current before any sources are generated.
   alcMakeContextCurrent(context);
   outputAudible = OutputAudibleNameCheck(device) ? 1 : 0;

   freeSourceIds.Clear();
   activeVoices.Clear();
   freeVoices.Clear();
   // Clears any stale error, so the check inside the loop sees only alGenSources.
   alGetError();
   // Generation stops at the first failure, so fewer source names and free voices than
   // SOUND_VOICE_COUNT may exist.
   for (i32 i = 0; i < SOUND_VOICE_COUNT; i++)
   {
      ALuint name = 0;
      alGenSources(1, &name);
      if (alGetError() != AL_NO_ERROR)
      {
         break;
      }
      freeSourceIds.Add(name);
      voices[i].Reset();
      // Marks voices that VoiceRelease hands back to freeVoices; voices from SourceCreate are not
      // added there.
      voices[i].managerOwned = 1;
      freeVoices.Add(&voices[i]);
   }
   const float zero[3] = {0.0f, 0.0f, 0.0f};
   // "At" then "up" vectors: facing negative z with positive y up.
   const float orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
   alListenerfv(AL_POSITION, zero);
   alListenerfv(AL_VELOCITY, zero);
   alListenerfv(AL_ORIENTATION, orientation);

   // Runs once the context is current, so every command the sound thread executes finds one.
   SoundManagerCommon::Init(nullptr, nullptr, soundDataAllocatorUsed);

   {
      // The flag is set under the lock before the thread exists, so TickerRun's first check sees
      // it.
      std::lock_guard<std::mutex> guard(tickerLock);
      tickerRunning = 1;
   }
   // Set before the thread starts, because TickerEntry reads it to find its manager.
   tickerOwner = this;
   tickerThread = MemoryNew<Thread>(objectHeapId, &SoundManagerOpenAL::TickerEntry);
   if (tickerThread)
   {
      tickerThread->PrioritySet(1);
   }
   // Set last; a second Init returns at the top.
   initialised = 1;
}

void SoundManagerOpenAL::Deinit()
{
   if (!initialised)
   {
      return;
   }
   // Cleared first, so a second Deinit returns at the top.
   initialised = 0;
   outputAudible = 0;
   {
      std::lock_guard<std::mutex> guard(tickerLock);
      // The ticker is stopped and joined first, so it no longer wakes the sound thread during
      // shutdown.
      tickerRunning = 0;
   }
   if (tickerThread)
   {
      tickerThread->Wait();
      MemoryDelete(tickerThread);
      tickerThread = nullptr;
   }
   // Waits until the sound thread has stopped every stream and voice; releasing a voice returns
   // its source name to freeSourceIds.
   CommandPost(SOUND_COMMAND_STOP_ALL, true);
   for (i32 i = 0; i < SOUND_VOICE_COUNT; i++)
   {
      voices[i].Release();
   }
   freeVoices.Clear();
   // After the waited stop, each name taken from freeSourceIds by a voice has been returned, so
   // this loop deletes them.
   for (i32 i = 0; i < freeSourceIds.count; i++)
   {
      ALuint name = freeSourceIds.items[i];
      alDeleteSources(1, &name);
   }
   freeSourceIds.Clear();
   // The common shutdown runs while the context is still current.
   SoundManagerCommon::Deinit();
   alcMakeContextCurrent(nullptr);
   alcDestroyContext(context);
   alcCloseDevice(device);
   context = nullptr;
   device = nullptr;
   // Cleared only if it still names this manager.
   if (tickerOwner == this)
   {
      tickerOwner = nullptr;
   }
}

void SoundManagerOpenAL::TickerEntry(void*)
{
   if (tickerOwner)
   {
      tickerOwner->TickerRun();
   }
}

void SoundManagerOpenAL::TickerRun()
{
   // The flag is checked under the lock on each pass, so Deinit waits at most about one interval
   // plus a wake.
   for (;;)
   {
      {
         std::lock_guard<std::mutex> guard(tickerLock);
         if (!tickerRunning)
         {
            return;
         }
      }
      // Wakes the sound thread only while it sleeps on an empty queue.
      queueCondition.WakeAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(TICKER_INTERVAL_MS));
   }
}

// The cache is keyed by name and file manager, so one name from two file managers is two sounds.
Sound* SoundManagerOpenAL::Load(const char* name)
{
   FileManager* fileManager = fileManagerResource;
   if (!name || !fileManager)
   {
      return nullptr;
   }
   Sound* cached = soundCache.Get(name, fileManager);
   if (cached)
   {
      return cached;
   }
   char path[SOUND_NAME_SIZE];
   // The name gets the ".wav" suffix; a failed format or a missing file gives a warning and no
   // sound.
   if (!NultSnprintf(path, sizeof(path), "%s%s", name, ".wav") || !fileManager->Exists(path))
   {
      WarningPrintf("SoundManagerOpenAL::Load -- unable to find sound file: \"%s\"\n", path);
      return nullptr;
   }
   SoundOpenAL* sound = nullptr;
   File* file = fileManager->Open(path, FILE_OPEN_READ, objectHeapId);
   if (file)
   {
      sound = SoundManager::WAVLoad(file, name);
      fileManager->Close(file);
   }
   if (!sound)
   {
      WarningPrintf("SoundManagerOpenAL::Load -- Failed to load %s.  The file is probably incompatible.\n",
                    name);
      return nullptr;
   }
   // Only sounds that loaded are cached; a failed load is tried again on the next call.
   soundCache.Add(name, fileManager, sound);
   return sound;
}

Sound* SoundManagerOpenAL::SoundLoadedGet(const char* name)
{
   if (!name || !fileManagerResource)
   {
      return nullptr;
   }
   return soundCache.Find(name, fileManagerResource);
}

void SoundManagerOpenAL::NameUnload(const char* name)
{
   if (!name || !fileManagerResource)
   {
      return;
   }
   // Waits for the queue first, so no queued command still points at the sound when it is
   // destroyed.
   CommandQueueWait();
   Sound* sound = soundCache.Release(name, fileManagerResource);
   if (!sound)
   {
      // Without a sound returned from the cache there is nothing to destroy.
      return;
   }
   SoundDestroy(sound);
}

SoundSourceOpenAL* SoundManagerOpenAL::SourceCreate()
{
   // The caller keeps this voice; it is not added to freeVoices.
   SoundSourceOpenAL* source = MemoryNew<SoundSourceOpenAL>(objectHeapId);
   if (!source)
   {
      WarningPrintf("SoundManagerOpenAL::SourceCreate -- unable to allocate a voice\n");
   }
   return source;
}

void SoundManagerOpenAL::StreamPlay(const char* name, SoundStreamSource* source, bool loop, i32 usage,
                                    FileManager* fileManager)
{
   // Without the sound thread the pool is never filled and no command would run: the source stays idle.
   if (!fileManager || !name || !SoundThreadRunningCheck())
   {
      return;
   }
   if (source)
   {
      // A busy source is stopped before it is reused.
      if (source->StateGet() != SOUND_SOURCE_IDLE)
      {
         source->Stop();
      }
      std::lock_guard<std::mutex> guard(source->lock);
      // The source stays reserved until the sound thread starts the stream or sets it idle on a
      // failure.
      source->state = SOUND_SOURCE_RESERVED;
      source->loop = loop ? 1 : 0;
      source->volume = 100;
      for (i32 i = 0; i < 3; i++)
      {
         source->position[i] = 0.0f;
         source->velocity[i] = 0.0f;
      }
   }
   SoundCommand* command = CommandGet();
   command->type = SOUND_COMMAND_STREAM_PLAY;
   // The name is copied into the record, since the caller's string may change before the sound
   // thread runs.
   NultStrncpy(command->streamName, name, sizeof(command->streamName));
   command->fileManager = fileManager;
   command->streamSource = source;
   command->loop = loop ? 1 : 0;
   command->usage = usage;
   command->volume = 100;
   // The record's position and velocity stay zero, as CommandGet clears it.
   CommandQueueAdd(command);
}

void SoundManagerOpenAL::MusicPlay(const char* name, bool loop)
{
   if (!name)
   {
      return;
   }
   FileManager* fileManager = fileManagerResource;
   // The same name from the same file manager while music plays does nothing, so repeated calls
   // never restart it.
   if (musicSource.StateGet() != SOUND_SOURCE_IDLE && musicFileManager == fileManager &&
       std::strcmp(musicName, name) == 0)
   {
      return;
   }
   // The name is copied into musicName first, and StreamPlay copies it from there into the
   // command.
   NultStrncpy(musicName, name, sizeof(musicName));
   musicFileManager = fileManager;
   musicSource.Stop();
   StreamPlay(musicName, &musicSource, loop, SOUND_USAGE_MUSIC, fileManager);
}

bool SoundManagerOpenAL::StreamExistsCheck(const char* name)
{
   FileManager* fileManager = fileManagerResource;
   if (!name || !fileManager)
   {
      return false;
   }
   char path[SOUND_NAME_SIZE];
   // Checks only that the ".snd" file exists; its encoding is read when the stream starts.
   return NultSnprintf(path, sizeof(path), "%s%s", name, ".snd") && fileManager->Exists(path);
}

void SoundManagerOpenAL::StreamPlayHelper(const char* name, FileManager* fileManager,
                                          SoundStreamSource* source, bool loop, i32 usage, i32 volume,
                                          const float* position, const float* velocity)
{
   char path[SOUND_NAME_SIZE];
   if (!NultSnprintf(path, sizeof(path), "%s%s", name, ".snd") || !fileManager->Exists(path))
   {
      if (source)
      {
         source->StateSet(SOUND_SOURCE_IDLE);
      }
      WarningPrintf("SoundManagerOpenAL::StreamPlayHelper -- unable to find sound stream file: \"%s\"\n",
                    path);
      return;
   }
   File* file = fileManager->Open(path, FILE_OPEN_READ, streamHeapId);
   if (!file)
   {
      if (source)
      {
         source->StateSet(SOUND_SOURCE_IDLE);
      }
      WarningPrintf("SoundManagerOpenAL::StreamPlayHelper -- unable to open sound stream file: \"%s\"\n",
                    path);
      return;
   }
   // The first four bytes are read as a little-endian encoding tag, so bytes 01 00 00 00 read as
   // 1; the file is then rewound so the stream reads from its start.
   u8 word[4] = {0, 0, 0, 0};
   file->Read(word, sizeof(word));
   file->PositionSet(0, FILE_ORIGIN_START);
   u32 encoding = static_cast<u32>(word[0]) | static_cast<u32>(word[1]) << 8 |
                  static_cast<u32>(word[2]) << 16 | static_cast<u32>(word[3]) << 24;
   if (encoding != SOUND_STREAM_ENCODING_CELT)
   {
      WarningPrintf("SoundManagerOpenAL::StreamPlayHelper -- Unsupported encoding (%d) for file: %s\n",
                    static_cast<i32>(encoding), name);
      fileManager->Close(file);
      if (source)
      {
         source->StateSet(SOUND_SOURCE_IDLE);
      }
      return;
   }
   // A full table would lose the stream: it could never be updated or stopped.
   SoundStreamOpenALCelt* stream = nullptr;
   if (streams.count < SOUND_STREAM_COUNT)
   {
      stream = MemoryNew<SoundStreamOpenALCelt>(streamHeapId);
   }
   if (!stream)
   {
      WarningPrintf("SoundManagerOpenAL::StreamPlayHelper -- unable to start another stream: %s\n", name);
      fileManager->Close(file);
      if (source)
      {
         source->StateSet(SOUND_SOURCE_IDLE);
      }
      return;
   }
   // Published under the source's lock before Init, since SourceStreamGet reads it from the other
   // thread.
   if (source)
   {
      std::lock_guard<std::mutex> guard(source->lock);
      source->stream = stream;
   }
   if (!stream->Init(file, fileManager, streamHeapId, source, loop, usage, volume, position, velocity))
   {
      // Deinit closes the file and leaves the source idle.
      stream->Deinit();
      MemoryDelete(stream);
      return;
   }
   // Marked playing and added to the table only after Init succeeds, so StreamsUpdate feeds only
   // started streams.
   if (source)
   {
      source->StateSet(SOUND_SOURCE_PLAYING);
   }
   streams.Add(stream);
}

bool SoundManagerOpenAL::SourceNameTake(u32* name)
{
   // Names are taken from the end of the table, so the last one returned is the first reused.
   if (freeSourceIds.count == 0)
   {
      return false;
   }
   *name = freeSourceIds.Last();
   freeSourceIds.count--;
   return true;
}

void SoundManagerOpenAL::SourceNameReturn(u32 name)
{
   freeSourceIds.Add(name);
}

void SoundManagerOpenAL::VoiceRelease(SoundSourceOpenAL* voice)
{
   // Marked idle first, so per-voice commands that test for a busy voice skip it from here on.
   voice->StateSet(SOUND_SOURCE_IDLE);
   // A source that still plays would refuse to drop its buffer.
   alSourceStop(voice->sourceName);
   // Detaching the buffer means a later use of this source name plays nothing stale.
   alSourcei(voice->sourceName, AL_BUFFER, 0);
   if (voice->sound)
   {
      // Drops the reference the play command carried.
      voice->sound->UseCountAdd(-1);
      voice->sound = nullptr;
   }
   freeSourceIds.Add(voice->sourceName);
   // Only manager-owned voices rejoin freeVoices; caller-created ones are returned only as source
   // names.
   if (voice->managerOwned)
   {
      freeVoices.Add(voice);
   }
}

void SoundManagerOpenAL::VoiceStopAt(i32 index)
{
   SoundSourceOpenAL* voice = activeVoices.items[index];
   if (voice->sound)
   {
      // The sound's Stop sees the voice before it is removed and released.
      voice->sound->Stop(voice);
   }
   activeVoices.RemoveAt(index);
   VoiceRelease(voice);
}

void SoundManagerOpenAL::StreamDestroy(SoundStreamOpenAL* stream)
{
   streams.Remove(stream);
   stream->Deinit();
   MemoryDelete(stream);
}

void SoundManagerOpenAL::VoicesUpdate()
{
   // Walks backwards, so a removal never moves an item not yet visited.
   for (i32 i = activeVoices.count - 1; i >= 0; i--)
   {
      SoundSourceOpenAL* voice = activeVoices.items[i];
      ALint state = AL_STOPPED;
      alGetSourcei(voice->sourceName, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED)
      {
         activeVoices.RemoveAt(i);
         VoiceRelease(voice);
      }
   }
}

void SoundManagerOpenAL::StreamsUpdate()
{
   for (i32 i = streams.count - 1; i >= 0; i--)
   {
      SoundStreamOpenAL* stream = streams.items[i];
      // Updated before the check, so a stream gets its last feed before it counts as finished.
      stream->Update();
      if (stream->FinishedCheck())
      {
         stream->Deinit();
         MemoryDelete(stream);
         streams.RemoveAt(i);
      }
   }
}

void SoundManagerOpenAL::PlayExecute(SoundCommand* command)
{
   Sound* sound = command->sound;
   if (!sound)
   {
      return;
   }
   // Each early return below drops the reference the command carried, since no voice will hold it.
   if (freeSourceIds.count == 0)
   {
      sound->UseCountAdd(-1);
      return;
   }
   SoundSourceOpenAL* voice = command->source;
   if (voice)
   {
      // A caller's voice that still plays gives up its old sound first.
      i32 index = activeVoices.Find(voice);
      if (index >= 0)
      {
         VoiceStopAt(index);
      }
   }
   else
   {
      if (freeVoices.count == 0)
      {
         sound->UseCountAdd(-1);
         return;
      }
      // Free voices are taken from the end of their table.
      voice = freeVoices.Last();
      freeVoices.count--;
   }
   voice->sound = sound;
   voice->sourceName = freeSourceIds.Last();
   freeSourceIds.count--;
   // On failure the voice already holds the sound, so VoiceRelease drops the reference and returns
   // the name and voice.
   if (!sound->Play(voice, command->loop != 0, command->usage, command->volume, command->position,
                    command->velocity))
   {
      VoiceRelease(voice);
      return;
   }
   activeVoices.Add(voice);
}

void SoundManagerOpenAL::CommandExecute(SoundCommand* command)
{
   SoundSourceOpenAL* voice = command->source;
   // Per-voice commands reach a voice only while it holds a source of its own.
   bool voiceActive = voice && VoiceBusyCheck(voice) && activeVoices.Find(voice) >= 0;
   switch (command->type)
   {
   case SOUND_COMMAND_STOP_ALL:
      // Backwards, because StreamDestroy removes each stream from the table.
      for (i32 i = streams.count - 1; i >= 0; i--)
      {
         SoundStreamOpenAL* stream = streams.items[i];
         stream->Stop();
         StreamDestroy(stream);
      }
      for (i32 i = activeVoices.count - 1; i >= 0; i--)
      {
         VoiceStopAt(i);
      }
      break;
   case SOUND_COMMAND_PAUSE_ALL:
      for (i32 i = 0; i < streams.count; i++)
      {
         streams.items[i]->Pause();
      }
      for (i32 i = 0; i < activeVoices.count; i++)
      {
         SoundSourceOpenAL* active = activeVoices.items[i];
         // Pauses nest: a source is paused on 0 to 1 only, so PAUSE_ALL then VOICE_PAUSE leaves a
         // count of 2, and one resume leaves it paused.
         if (VoiceBusyCheck(active) && ++active->pauseCount == 1)
         {
            alSourcePause(active->sourceName);
         }
      }
      break;
   case SOUND_COMMAND_RESUME_ALL:
      for (i32 i = 0; i < streams.count; i++)
      {
         streams.items[i]->Resume();
      }
      for (i32 i = 0; i < activeVoices.count; i++)
      {
         SoundSourceOpenAL* active = activeVoices.items[i];
         ALint state = AL_STOPPED;
         alGetSourcei(active->sourceName, AL_SOURCE_STATE, &state);
         // A stopped source keeps its count; a live one plays again only when its count drops from
         // 1 to 0.
         if (VoiceBusyCheck(active) && state != AL_STOPPED && active->pauseCount > 0)
         {
            if (active->pauseCount-- == 1)
            {
               alSourcePlay(active->sourceName);
            }
         }
      }
      break;
   // Only the counter changes here; no stream or voice is paused by it.
   case SOUND_COMMAND_PAUSE_COUNT_RAISE:
      pauseCount++;
      break;
   case SOUND_COMMAND_PAUSE_COUNT_LOWER:
      // Never lowered below zero, so an extra lower is ignored.
      if (pauseCount > 0)
      {
         pauseCount--;
      }
      break;
   case SOUND_COMMAND_ONE_SHOTS_STOP:
      for (i32 i = activeVoices.count - 1; i >= 0; i--)
      {
         // Looping voices keep playing; every other voice is stopped.
         if (!activeVoices.items[i]->loop)
         {
            VoiceStopAt(i);
         }
      }
      break;
   case SOUND_COMMAND_BUFFER_CREATE:
   {
      Sound* sound = command->sound;
      u8 made = 0;
      if (sound)
      {
         // Clears stale errors so each check below sees only the call before it.
         alGetError();
         ALuint buffer = 0;
         alGenBuffers(1, &buffer);
         if (alGetError() == AL_NO_ERROR)
         {
            alBufferData(buffer, sound->format, command->data, sound->dataSize, sound->frequency);
            if (alGetError() == AL_NO_ERROR)
            {
               sound->buffer = buffer;
               made = 1;
            }
            else
            {
               // A buffer that took no data is deleted, and the sound's buffer stays as it was.
               alDeleteBuffers(1, &buffer);
            }
         }
      }
      // Written even without a sound, as 0, so a caller waiting on it always gets an answer.
      if (command->resultFlag)
      {
         *command->resultFlag = made;
      }
      break;
   }
   case SOUND_COMMAND_BUFFER_DELETE:
      if (command->sound)
      {
         ALuint buffer = command->sound->buffer;
         alDeleteBuffers(1, &buffer);
         // Cleared so the sound no longer names a deleted buffer.
         command->sound->buffer = 0;
      }
      break;
   case SOUND_COMMAND_PLAY:
      PlayExecute(command);
      break;
   case SOUND_COMMAND_SOUND_STOP:
      for (i32 i = activeVoices.count - 1; i >= 0; i--)
      {
         // A null sound matches no voice, so nothing stops.
         if (command->sound && activeVoices.items[i]->sound == command->sound)
         {
            VoiceStopAt(i);
         }
      }
      break;
   case SOUND_COMMAND_VOICE_STOP:
   {
      // A voice not in the active table is already released, so nothing happens.
      i32 index = voice ? activeVoices.Find(voice) : -1;
      if (index >= 0)
      {
         VoiceStopAt(index);
      }
      break;
   }
   case SOUND_COMMAND_VOICE_PAUSE:
      if (voiceActive && ++voice->pauseCount == 1)
      {
         alSourcePause(voice->sourceName);
      }
      break;
   case SOUND_COMMAND_VOICE_RESUME:
      if (voiceActive && voice->pauseCount > 0)
      {
         ALint state = AL_STOPPED;
         alGetSourcei(voice->sourceName, AL_SOURCE_STATE, &state);
         // A stopped source keeps its count and does not restart.
         if (state != AL_STOPPED && voice->pauseCount-- == 1)
         {
            alSourcePlay(voice->sourceName);
         }
      }
      break;
   case SOUND_COMMAND_VOICE_POSITION_SET:
      if (voiceActive)
      {
         alSourcefv(voice->sourceName, AL_POSITION, command->position);
      }
      break;
   case SOUND_COMMAND_VOICE_VELOCITY_SET:
      if (voiceActive)
      {
         alSourcefv(voice->sourceName, AL_VELOCITY, command->velocity);
      }
      break;
   case SOUND_COMMAND_VOICE_VOLUME_SET:
      if (voiceActive)
      {
         voice->volume = command->volume;
         voice->GainUpdate();
      }
      break;
   case SOUND_COMMAND_LISTENER_POSITION_SET:
      // Kept in the manager as well as in OpenAL, so it can be read back without asking OpenAL.
      std::memcpy(listenerPosition, command->position, sizeof(listenerPosition));
      alListenerfv(AL_POSITION, listenerPosition);
      break;
   case SOUND_COMMAND_LISTENER_VELOCITY_SET:
      std::memcpy(listenerVelocity, command->velocity, sizeof(listenerVelocity));
      alListenerfv(AL_VELOCITY, listenerVelocity);
      break;
   case SOUND_COMMAND_LISTENER_ORIENTATION_SET:
   {
      std::memcpy(listenerOrientationAt, command->orientationAt, sizeof(listenerOrientationAt));
      std::memcpy(listenerOrientationUp, command->orientationUp, sizeof(listenerOrientationUp));
      float orientation[6];
      // OpenAL takes orientation as six floats, "at" followed by "up".
      std::memcpy(orientation, listenerOrientationAt, sizeof(listenerOrientationAt));
      std::memcpy(orientation + 3, listenerOrientationUp, sizeof(listenerOrientationUp));
      alListenerfv(AL_ORIENTATION, orientation);
      break;
   }
   case SOUND_COMMAND_STREAM_PLAY:
      StreamPlayHelper(command->streamName, command->fileManager, command->streamSource, command->loop != 0,
                       command->usage, command->volume, command->position, command->velocity);
      break;
   case SOUND_COMMAND_STREAM_STOP:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      if (stream)
      {
         stream->Stop();
         StreamDestroy(stream);
      }
      break;
   }
   case SOUND_COMMAND_STREAM_PAUSE:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      if (stream)
      {
         stream->Pause();
      }
      break;
   }
   case SOUND_COMMAND_STREAM_RESUME:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      if (stream)
      {
         stream->Resume();
      }
      break;
   }
   case SOUND_COMMAND_STREAM_VELOCITY_SET:
   case SOUND_COMMAND_STREAM_POSITION_SET:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      // Position and velocity reach only a stream that holds a source name.
      if (stream && stream->hasSource)
      {
         bool position = command->type == SOUND_COMMAND_STREAM_POSITION_SET;
         alSourcefv(stream->sourceName, position ? AL_POSITION : AL_VELOCITY,
                    position ? command->position : command->velocity);
      }
      break;
   }
   case SOUND_COMMAND_STREAM_VOLUME_SET:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      if (stream)
      {
         stream->volume = command->volume;
         stream->GainApply();
      }
      break;
   }
   case SOUND_COMMAND_STREAM_POSITION_GET:
   {
      SoundStreamOpenAL* stream = SourceStreamGet(command->streamSource);
      // Writes 0 when the source has no playing stream.
      if (command->resultValue)
      {
         *command->resultValue = stream ? stream->PlayedMillisecondsGet() : 0;
      }
      break;
   }
   case SOUND_COMMAND_VOLUME_SET:
      // Usages outside the table are ignored; a valid change reapplies gain to every stream and
      // active voice.
      if (command->usage >= 0 && command->usage < SOUND_VOLUME_COUNT)
      {
         volumes[command->usage] = command->volume;
         for (i32 i = 0; i < streams.count; i++)
         {
            streams.items[i]->GainApply();
         }
         for (i32 i = 0; i < activeVoices.count; i++)
         {
            activeVoices.items[i]->GainUpdate();
         }
      }
      break;
   // Types with no case here, such as SOUND_COMMAND_NONE and SOUND_COMMAND_SYNC, do nothing in
   // this method.
   default:
      break;
   }
}
} // namespace Corvale
