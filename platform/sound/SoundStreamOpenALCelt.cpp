// The ".snd" stream: reads fixed-size frames, decodes them with the Opus Custom (CELT) decoder
// and keeps four OpenAL buffers of about a quarter of a second each queued on its source.
#include "platform/sound/SoundStreamOpenALCelt.h"

#include <AL/al.h>
#include <cmath>
#include <cstring>
#include <opus/opus_custom.h>

#include "core/File.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "platform/sound/SoundManagerOpenAL.h"
#include "platform/sound/SoundStreamSource.h"

namespace Corvale
{
namespace
{
// The largest packet the decoder takes.
constexpr u32 FRAME_SIZE_MAX = 1275;
// Each page lasts at least this long: pageFrames is this divided by one frame's length, rounded
// up. At 48000 Hz and 960 samples per frame, a frame lasts 20 ms, so a page holds 13 frames, or
// 260 ms.
constexpr float PAGE_MILLISECONDS = 250.0f;

// Debian's libopus aborts, crashes or hangs inside the decoder for many custom modes when a frame
// is damaged (most modes with more than 21 bands, and some lower rates such as 16000 Hz at 320 or
// 32000 Hz at 400 samples). These 48000 Hz modes survive every frame size with arbitrary bytes,
// and our encoder writes the last of them.
bool ModeSafeCheck(i32 sampleRate, u32 samplesPerFrame)
{
   // These four sizes are frames of 2.5, 5, 10 and 20 ms. Any other rate is refused before a mode
   // is created, even one the decoder would accept.
   return sampleRate == 48000 && (samplesPerFrame == 120 || samplesPerFrame == 240 ||
                                  samplesPerFrame == 480 || samplesPerFrame == 960);
}

u32 ReadU32(const u8* bytes)
{
   // Header words are little-endian whatever the host's byte order: bytes 01 00 00 00 read as 1.
   return static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 | static_cast<u32>(bytes[2]) << 16 |
          static_cast<u32>(bytes[3]) << 24;
}
} // namespace

// Every pointer starts null and no buffer is marked created, so Deinit, which the destructor also
// runs, releases only what Init got as far as making.
SoundStreamOpenALCelt::SoundStreamOpenALCelt()
    : file(nullptr), fileManager(nullptr), heapId(HEAP_SOUND_THREAD), loop(0), mode(nullptr),
      decoder(nullptr), encoding(0), sampleRate(0), frameCount(0), frameSize(0), samplesPerFrame(0),
      channels(0), bytesPerFrame(0), compressedFrame(nullptr), pagePCM(nullptr), buffers{}, pageFrames(0),
      framesRemaining(0), pagesPlayed(0), playedMillisecondsReported(0), finished(0)
{
}

SoundStreamOpenALCelt::~SoundStreamOpenALCelt()
{
   // Deinit clears each thing it releases, so running it a second time after an explicit Deinit
   // does nothing more.
   Deinit();
}

// The checks run in this order and stop at the first failure, which logs one warning. The frame
// size must be 1 to FRAME_SIZE_MAX bytes.
bool SoundStreamOpenALCelt::HeaderCheck(const SoundStreamHeader& header)
{
   if (header.encoding != SOUND_STREAM_ENCODING_CELT)
   {
      WarningPrintf("SoundStreamOpenALCelt::HeaderCheck -- Unsupported encoding (%u)\n", header.encoding);
      return false;
   }
   if (header.channels != 1 && header.channels != 2)
   {
      WarningPrintf("SoundStreamOpenALCelt::HeaderCheck -- Unsupported channel count (%u)\n",
                    header.channels);
      return false;
   }
   if (header.frameSize == 0 || header.frameSize > FRAME_SIZE_MAX)
   {
      WarningPrintf("SoundStreamOpenALCelt::HeaderCheck -- Unsupported frame size (%u)\n", header.frameSize);
      return false;
   }
   if (!ModeSafeCheck(header.sampleRate, header.samplesPerFrame))
   {
      WarningPrintf("SoundStreamOpenALCelt::HeaderCheck -- Unsupported mode (%d Hz, %u samples per frame)\n",
                    header.sampleRate, header.samplesPerFrame);
      return false;
   }
   return true;
}

// A false return leaves whatever was already allocated, the borrowed source and the file in place.
// Deinit releases them, and it closes the file through fileManager.
bool SoundStreamOpenALCelt::Init(File* fileUsed, FileManager* fileManagerUsed, i32 heapIdUsed,
                                 SoundStreamSource* source, bool loopUsed, i32 usageUsed, i32 volumeUsed,
                                 const float* position, const float* velocity)
{
   finished = 0;
   // The manager's pause count is copied so that a stream started while sound is paused starts
   // paused too, and Resume brings it in step with the others.
   pauseCount = soundManager.PauseCountGet();
   file = fileUsed;
   fileManager = fileManagerUsed;
   heapId = heapIdUsed;
   streamSource = source;
   loop = loopUsed ? 1 : 0;
   usage = usageUsed;
   volume = volumeUsed;
   pagesPlayed = 0;
   playedMillisecondsReported = 0;

   u8 words[SOUND_STREAM_HEADER_SIZE];
   // The header is six 4-byte words, exactly SOUND_STREAM_HEADER_SIZE bytes.
   if (!file || file->Read(words, sizeof(words)) != sizeof(words))
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Unable to read the stream header.\n");
      return false;
   }
   SoundStreamHeader header;
   header.encoding = ReadU32(words);
   header.sampleRate = static_cast<i32>(ReadU32(words + 4));
   header.frameCount = ReadU32(words + 8);
   header.frameSize = ReadU32(words + 12);
   header.samplesPerFrame = ReadU32(words + 16);
   header.channels = ReadU32(words + 20);
   encoding = header.encoding;
   sampleRate = header.sampleRate;
   frameCount = header.frameCount;
   frameSize = header.frameSize;
   samplesPerFrame = header.samplesPerFrame;
   channels = header.channels;
   framesRemaining = frameCount;

   // These two checks keep the divisions finite. A rate of 0 or less is refused here, and 0
   // samples per frame gives 0 ms and is refused next. For example, 48000 Hz gives 48 samples per
   // ms, so 960 samples is a 20 ms frame.
   float samplesPerMillisecond = static_cast<float>(sampleRate) / 1000.0f;
   if (samplesPerMillisecond <= 0.0f)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Sample rate too low: %d\n", sampleRate);
      return false;
   }
   float frameMilliseconds = static_cast<float>(samplesPerFrame) / samplesPerMillisecond;
   if (frameMilliseconds <= 0.0f)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Not enough samples per frame: %d\n",
                    static_cast<i32>(samplesPerFrame));
      return false;
   }
   // Nothing is sized from the header before it is known to be safe.
   if (!HeaderCheck(header))
   {
      return false;
   }
   // 16-bit interleaved PCM: stereo at 960 samples is 2 * 960 * 2 = 3840 bytes per frame.
   bytesPerFrame = channels * samplesPerFrame * 2;
   pageFrames = static_cast<u32>(std::ceil(PAGE_MILLISECONDS / frameMilliseconds));

   // The source comes from the manager's pool and fails when none is free. hasSource marks that
   // Deinit must stop it and give it back.
   if (!soundManager.SourceNameTake(&sourceName))
   {
      return false;
   }
   hasSource = 1;

   compressedFrame = static_cast<u8*>(Memory::Allocate(frameSize, heapId, MEMORY_ALIGNMENT_MIN));
   if (!compressedFrame)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Unable to allocate compressedFrame buffer. size: %d\n",
                    static_cast<i32>(frameSize));
      return false;
   }
   // For example, 3840 * 13 = 49920 bytes: one page, reused for every buffer fill.
   u32 pageBytes = bytesPerFrame * pageFrames;
   pagePCM = static_cast<u8*>(Memory::Allocate(pageBytes, heapId, MEMORY_ALIGNMENT_MIN));
   if (!pagePCM)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Unable to allocate pageSoundData buffer. size: %d\n",
                    static_cast<i32>(pageBytes));
      return false;
   }

   int error = 0;
   // The decoder is built on this mode, so Deinit destroys the decoder first and the mode after
   // it.
   mode = opus_custom_mode_create(sampleRate, static_cast<int>(samplesPerFrame), &error);
   if (!mode)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Unable to create Celt mode.\n");
      return false;
   }
   decoder = opus_custom_decoder_create(mode, static_cast<int>(channels), &error);
   if (!decoder)
   {
      WarningPrintf("SoundStreamOpenALCelt::Init -- Unable to create Celt decoder.\n");
      return false;
   }

   GainApply();
   alSourcefv(sourceName, AL_POSITION, position);
   alSourcefv(sourceName, AL_VELOCITY, velocity);
   // Looping is done by rereading the file, so that the loop point falls inside a page.
   alSourcei(sourceName, AL_LOOPING, AL_FALSE);
   alSourcef(sourceName, AL_PITCH, 1.0f);

   // All four pages are decoded and queued before the source starts, which is about one second of
   // sound at 250 ms a page. The error is cleared first so that an older error isn't blamed on
   // alGenBuffers.
   for (BufferEntry& entry : buffers)
   {
      alGetError();
      ALuint name = 0;
      alGenBuffers(1, &name);
      ALenum alError = alGetError();
      if (alError != AL_NO_ERROR)
      {
         WarningPrintf("SoundStreamOpenALCelt::Init -- Failed to create OpenAL buffer.  error: %d\n",
                       alError);
         return false;
      }
      entry.created = 1;
      entry.name = name;
      PagePrepare(&entry);
   }

   // Rewinding leaves the queued buffers waiting in the initial state. Resume's alSourcePlay
   // starts them once the pause count drops to zero.
   if (pauseCount > 0)
   {
      alSourceRewind(sourceName);
   }
   else
   {
      alSourcePlay(sourceName);
   }
   return true;
}

// Fills pagePCM one frame at a time and always uploads a full page. At the end of the file without
// looping, after a short read, or after a decode error, the rest of the page is silence. For
// example, with 5 frames left of a 13-frame page, 5 frames are decoded and 8 are zeroed.
bool SoundStreamOpenALCelt::PagePrepare(BufferEntry* entry)
{
   for (u32 i = 0; i < pageFrames; i++)
   {
      u8* out = pagePCM + static_cast<size_t>(i) * bytesPerFrame;
      // The bytes from this frame to the end of the page, which is what gets zeroed if decoding
      // stops here.
      u32 rest = (pageFrames - i) * bytesPerFrame;
      // To loop, the file is set back to just past the header and the frame count is reset. This
      // happens mid-page, so there is no gap at the loop point.
      if (framesRemaining == 0 && loop)
      {
         framesRemaining = frameCount;
         file->PositionSet(SOUND_STREAM_HEADER_SIZE, FILE_ORIGIN_START);
      }
      if (framesRemaining == 0)
      {
         std::memset(out, 0, rest);
         break;
      }
      framesRemaining--;
      u32 got = file->Read(compressedFrame, frameSize);
      if (got != frameSize)
      {
         WarningPrintf("SoundStreamOpenALCelt::PagePrepare -- Only read %d bytes when expecting %d bytes.\n",
                       static_cast<i32>(got), static_cast<i32>(frameSize));
         // The file ends early: treat that as its end rather than failing again on every page.
         framesRemaining = 0;
         std::memset(out, 0, rest);
         break;
      }
      int decoded = opus_custom_decode(decoder, compressedFrame, static_cast<int>(frameSize),
                                       reinterpret_cast<opus_int16*>(out), static_cast<int>(samplesPerFrame));
      if (decoded < 0)
      {
         WarningPrintf(
             "SoundStreamOpenALCelt::PagePrepare -- Unable to decode frame with %d frames remaining\n",
             static_cast<i32>(framesRemaining));
         std::memset(out, 0, rest);
         break;
      }
   }

   // Pending errors are cleared so that only alBufferData's own result is checked.
   alGetError();
   alBufferData(entry->name, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pagePCM,
                static_cast<ALsizei>(bytesPerFrame * pageFrames), sampleRate);
   ALenum alError = alGetError();
   if (alError != AL_NO_ERROR)
   {
      WarningPrintf(
          "SoundStreamOpenALCelt::PagePrepare -- Failed to set sound data for OpenAL buffer.  error: %d\n",
          alError);
      return false;
   }
   ALuint name = entry->name;
   // Only buffers off the queue come here: new ones from Init, or ones just unqueued by
   // PageRecycle. OpenAL refuses data for a buffer that is still queued.
   alSourceQueueBuffers(sourceName, 1, &name);
   alError = alGetError();
   if (alError != AL_NO_ERROR)
   {
      WarningPrintf("SoundStreamOpenALCelt::PagePrepare -- Failed to enqueue OpenAL buffer.  error: %d\n",
                    alError);
      return false;
   }
   return true;
}

// Takes the oldest page off the queue as heard and refills it while the file has frames left;
// false when the stream had to stop.
bool SoundStreamOpenALCelt::PageRecycle()
{
   ALuint name = 0;
   alSourceUnqueueBuffers(sourceName, 1, &name);
   // Counts whole pages heard; PlayedMillisecondsGet adds the offset into the current page to
   // this.
   pagesPlayed++;
   // With nothing left to read, the unqueued buffer is not refilled. The queue shrinks until
   // Update finds every remaining buffer processed.
   if (!loop && framesRemaining == 0)
   {
      return true;
   }
   BufferEntry* entry = nullptr;
   // The unqueued name is matched to one of ours. If none matches, the stream stops and tears
   // itself down, so the next Update returns at once.
   for (BufferEntry& candidate : buffers)
   {
      if (candidate.created && candidate.name == name)
      {
         entry = &candidate;
      }
   }
   if (!entry)
   {
      WarningPrintf("SoundStreamOpenALCelt::Update -- Unable to get next page.\n");
      Stop();
      Deinit();
      return false;
   }
   PagePrepare(entry);
   return true;
}

// Sound thread. Refills the buffers the source has finished, then restarts a source that ran dry
// while not paused.
void SoundStreamOpenALCelt::Update()
{
   if (finished || !hasSource)
   {
      return;
   }
   ALint processed = 0;
   ALint queued = 0;
   ALint state = AL_STOPPED;
   alGetSourcei(sourceName, AL_BUFFERS_PROCESSED, &processed);
   alGetSourcei(sourceName, AL_BUFFERS_QUEUED, &queued);
   for (ALint i = 0; i < processed; i++)
   {
      // Ends the stream once nothing more can be read and every buffer still queued has been
      // heard. For example, 4 processed of 4 queued with no frames left stops at once.
      if (!loop && framesRemaining == 0 && processed == queued)
      {
         Stop();
         finished = 1;
         return;
      }
      if (!PageRecycle())
      {
         return;
      }
   }
   alGetSourcei(sourceName, AL_SOURCE_STATE, &state);
   // A paused stream must not be restarted here, and a playing one needs nothing.
   if (pauseCount != 0 || state == AL_PLAYING)
   {
      return;
   }
   // The queue ran dry, perhaps while it was being refilled: the pages still queued from before
   // were heard too. Playing the source again would replay them, so they go first.
   for (ALint i = processed; i < queued; i++)
   {
      if (!PageRecycle())
      {
         return;
      }
   }
   // The queue is read again because recycling at the end of a non-looping file leaves buffers
   // unqueued. An empty queue means everything was heard.
   alGetSourcei(sourceName, AL_BUFFERS_QUEUED, &queued);
   if (queued == 0)
   {
      Stop();
      finished = 1;
      return;
   }
   alSourcePlay(sourceName);
}

// The order matters: the decoder goes before its mode, and the source is stopped and emptied
// before the buffers are deleted, since OpenAL won't delete a queued buffer.
void SoundStreamOpenALCelt::Deinit()
{
   if (file)
   {
      if (fileManager)
      {
         fileManager->Close(file);
      }
      file = nullptr;
   }
   if (decoder)
   {
      opus_custom_decoder_destroy(decoder);
      decoder = nullptr;
   }
   if (mode)
   {
      opus_custom_mode_destroy(mode);
      mode = nullptr;
   }
   if (compressedFrame)
   {
      MemoryFree(compressedFrame);
      compressedFrame = nullptr;
   }
   if (pagePCM)
   {
      MemoryFree(pagePCM);
      pagePCM = nullptr;
   }
   if (hasSource)
   {
      Stop();
      // Setting AL_BUFFER to 0 on the stopped source unqueues every buffer, so the deletes below
      // succeed and the source goes back to the pool empty.
      alSourcei(sourceName, AL_BUFFER, 0);
      soundManager.SourceNameReturn(sourceName);
      hasSource = 0;
   }
   for (BufferEntry& entry : buffers)
   {
      if (entry.created)
      {
         ALuint name = entry.name;
         alDeleteBuffers(1, &name);
         entry.created = 0;
      }
   }
   if (streamSource)
   {
      std::lock_guard<std::mutex> guard(streamSource->lock);
      // The stream source is detached only if it still points to this stream, so a newer stream
      // already placed on it is left alone.
      if (streamSource->stream == this)
      {
         streamSource->stream = nullptr;
         streamSource->state = SOUND_SOURCE_IDLE;
      }
      streamSource = nullptr;
   }
   finished = 1;
}

void SoundStreamOpenALCelt::Stop()
{
   if (hasSource)
   {
      alSourceStop(sourceName);
   }
}

void SoundStreamOpenALCelt::Pause()
{
   // Pauses nest: only the first one pauses the OpenAL source. For example, Pause, Pause, Resume
   // stays paused, and a second Resume plays.
   if (++pauseCount == 1 && hasSource)
   {
      alSourcePause(sourceName);
   }
}

void SoundStreamOpenALCelt::Resume()
{
   // An extra Resume with no pause pending is ignored, so the count never goes below zero.
   if (pauseCount <= 0)
   {
      return;
   }
   if (pauseCount-- == 1 && hasSource)
   {
      alSourcePlay(sourceName);
   }
}

bool SoundStreamOpenALCelt::FinishedCheck()
{
   return finished != 0;
}

u32 SoundStreamOpenALCelt::PlayedMillisecondsGet()
{
   // A looping stream reports 0, and so does one without a source.
   if (!hasSource || loop || sampleRate <= 0)
   {
      return 0;
   }
   const u64 pageSamples = static_cast<u64>(pageFrames) * samplesPerFrame;
   ALint state = AL_STOPPED;
   ALint offset = 0;
   alGetSourcei(sourceName, AL_SOURCE_STATE, &state);
   alGetSourcei(sourceName, AL_SAMPLE_OFFSET, &offset);
   // The offset counts from the start of the first buffer still queued, the processed ones that
   // wait to be taken off included; adding them again read a page ahead until they were. A source
   // that ran dry reads 0, with every buffer still queued heard.
   if (state == AL_STOPPED)
   {
      ALint processed = 0;
      alGetSourcei(sourceName, AL_BUFFERS_PROCESSED, &processed);
      // A stopped source is taken to have played every processed buffer in full.
      offset = static_cast<ALint>(static_cast<u64>(processed) * pageSamples);
   }
   // For example, at 48000 Hz a page is 13 * 960 = 12480 samples. Three pages played plus an
   // offset of 6000 is 43440 samples, or 905 ms.
   u64 samples = static_cast<u64>(pagesPlayed) * pageSamples + static_cast<u64>(offset);
   u64 total = static_cast<u64>(frameCount) * samplesPerFrame;
   // The silence padding the last page would otherwise count past the end. A 100-frame stream caps
   // at 96000 samples, or 2000 ms.
   if (samples > total)
   {
      samples = total;
   }
   const u32 played = static_cast<u32>(samples * 1000 / static_cast<u64>(sampleRate));
   // The reported time never goes backwards.
   if (played > playedMillisecondsReported)
   {
      playedMillisecondsReported = played;
   }
   return playedMillisecondsReported;
}
} // namespace Corvale
