// corvale-speechgen: speaks every dialog line of the constants in each language of the text tree
// with the espeak-ng library, in its speaker's voice, and encodes it into "Speech/<Language>/<Speech>.snd".
//   corvale-speechgen --data <source data> --output <build data> --scratch <folder> [--jobs N]
// A line's speaker is the character whose name begins the names of the dialog groups that hand it
// out; lines no character's group hands out (the tutorials') take "NarratorVoice". A line whose
// text, voice and speaking program are unchanged since the last run is not made again; the files of
// lines that are gone are removed. Without espeak-ng's data it says so once and makes nothing: the
// lines then show as text. The library is loaded once and speaks in-process: a program started for
// each of thousands of lines cost more than the speaking. It is not thread-safe, so the work is shared
// by forked worker processes.
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <yajl/yajl_tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SndEncode.h"
#include "WavPcm.h"

namespace fs = std::filesystem;

namespace Corvale
{
namespace
{
const char* const TOOL = "corvale-speechgen";
// Raised when the way a line is made changes, so that every line is made again.
constexpr int RECIPE = 2;
// Speech needs far less than music: 32 kbit/s mono.
constexpr int SPEECH_BITRATE = 32000;

// The languages of the text tree and espeak-ng's voices for them.
const std::map<std::string, std::string> LANGUAGE_VOICES = {
    {"English", "en-gb"}, {"French", "fr-fr"}, {"German", "de"}, {"Italian", "it"},
    {"Russian", "ru"},    {"Spanish", "es"},   {"Dutch", "nl"}};

struct Voice
{
   std::string variant = "m3";
   int pitch = 50;
   int speed = 160;
};

struct Job
{
   std::string language;
   std::string languageVoice;
   std::string speech;
   std::string text;
   Voice voice;
};

struct Tree
{
   yajl_val root = nullptr;
   ~Tree() { yajl_tree_free(root); }
};

bool TreeLoad(const fs::path& path, Tree* tree)
{
   std::ifstream in(path, std::ios::binary);
   if (!in)
   {
      std::fprintf(stderr, "%s: unable to read %s\n", TOOL, path.c_str());
      return false;
   }
   std::stringstream text;
   text << in.rdbuf();
   char error[512] = {0};
   tree->root = yajl_tree_parse(text.str().c_str(), error, sizeof(error));
   if (!tree->root || !YAJL_IS_OBJECT(tree->root))
   {
      std::fprintf(stderr, "%s: %s is not a JSON object: %s\n", TOOL, path.c_str(), error);
      return false;
   }
   return true;
}

yajl_val Member(yajl_val object, const char* key)
{
   if (!object || !YAJL_IS_OBJECT(object))
   {
      return nullptr;
   }
   for (size_t i = 0; i < object->u.object.len; i++)
   {
      if (std::strcmp(object->u.object.keys[i], key) == 0)
      {
         return object->u.object.values[i];
      }
   }
   return nullptr;
}

Voice VoiceRead(yajl_val entry, const Voice& fallback)
{
   Voice voice = fallback;
   yajl_val variant = Member(entry, "Variant");
   yajl_val pitch = Member(entry, "Pitch");
   yajl_val speed = Member(entry, "Speed");
   if (variant && YAJL_IS_STRING(variant))
   {
      voice.variant = YAJL_GET_STRING(variant);
   }
   if (pitch && YAJL_IS_INTEGER(pitch))
   {
      voice.pitch = static_cast<int>(std::clamp<long long>(YAJL_GET_INTEGER(pitch), 0, 99));
   }
   if (speed && YAJL_IS_INTEGER(speed))
   {
      voice.speed = static_cast<int>(std::clamp<long long>(YAJL_GET_INTEGER(speed), 80, 450));
   }
   return voice;
}

// The words as a player reads them: font tags and format codes out, "%%" as "%".
std::string SpokenText(const std::string& text)
{
   std::string out;
   for (size_t i = 0; i < text.size();)
   {
      if (text.compare(i, 6, "<font=") == 0 && text.find('>', i) != std::string::npos)
      {
         i = text.find('>', i) + 1;
         continue;
      }
      if (text.compare(i, 7, "</font>") == 0)
      {
         i += 7;
         continue;
      }
      if (text[i] == '%')
      {
         if (i + 1 < text.size() && text[i + 1] == '%')
         {
            out += '%';
            i += 2;
            continue;
         }
         size_t j = i + 1;
         while (j < text.size() && std::strchr("-+ #0123456789.l", text[j]))
         {
            j++;
         }
         if (j < text.size() && std::strchr("sdiufxXc", text[j]))
         {
            i = j + 1;
            continue;
         }
      }
      out += text[i] == '\n' ? ' ' : text[i];
      i++;
   }
   // Spaces left where a value was taken out.
   std::string squeezed;
   for (char c : out)
   {
      if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' ')))
      {
         squeezed += c;
      }
   }
   while (!squeezed.empty() && squeezed.back() == ' ')
   {
      squeezed.pop_back();
   }
   return squeezed;
}

// The samples of the line being spoken: the library hands them to its callback from espeak_Synth.
std::vector<int16_t>* spokenSamples = nullptr;

int SamplesTake(short* samples, int count, espeak_EVENT*)
{
   if (samples && count > 0 && spokenSamples)
   {
      spokenSamples->insert(spokenSamples->end(), samples, samples + count);
   }
   return 0;
}

// The line in its voice, at the library's own rate (mono, 16-bit).
bool Speak(const Job& job, int sampleRate, WavPcm* wav)
{
   // As espeak-ng's own program picks a voice: by name, else by language ("en-gb" is no name).
   const std::string voice = job.languageVoice + "+" + job.voice.variant;
   if (espeak_SetVoiceByName(voice.c_str()) != EE_OK)
   {
      espeak_VOICE wanted = {};
      wanted.languages = voice.c_str();
      if (espeak_SetVoiceByProperties(&wanted) != EE_OK)
      {
         return false;
      }
   }
   espeak_SetParameter(espeakRATE, job.voice.speed, 0);
   espeak_SetParameter(espeakPITCH, job.voice.pitch, 0);
   std::vector<int16_t> samples;
   spokenSamples = &samples;
   const espeak_ERROR status = espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, nullptr);
   espeak_Synchronize();
   spokenSamples = nullptr;
   wav->channels = 1;
   wav->sampleRate = sampleRate;
   wav->samples = std::move(samples);
   return status == EE_OK && !wav->samples.empty();
}

// To 48000 Hz by cubic (Catmull-Rom) interpolation; enough for speech.
WavPcm Resampled(const WavPcm& in)
{
   WavPcm out;
   out.channels = 1;
   out.sampleRate = SND_SAMPLE_RATE;
   const double step = static_cast<double>(in.sampleRate) / SND_SAMPLE_RATE;
   const size_t count = static_cast<size_t>(static_cast<double>(in.samples.size()) / step);
   out.samples.resize(count);
   const auto at = [&](long i)
   {
      i = std::clamp<long>(i, 0, static_cast<long>(in.samples.size()) - 1);
      return static_cast<double>(in.samples[static_cast<size_t>(i)]);
   };
   for (size_t n = 0; n < count; n++)
   {
      const double position = static_cast<double>(n) * step;
      const long i = static_cast<long>(position);
      const double t = position - static_cast<double>(i);
      const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
      const double value =
          p1 +
          0.5 * t * (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
      out.samples[n] = static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
   }
   return out;
}

// FNV-1a over everything a line's sound depends on.
std::string StampGet(const Job& job, const std::string& programVersion)
{
   std::ostringstream key;
   key << RECIPE << '\n'
       << programVersion << '\n'
       << job.languageVoice << '+' << job.voice.variant << ' ' << job.voice.pitch << ' ' << job.voice.speed
       << '\n'
       << job.text;
   uint64_t hash = 14695981039346656037ull;
   for (unsigned char c : key.str())
   {
      hash = (hash ^ c) * 1099511628211ull;
   }
   char text[17];
   std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
   return text;
}

std::string FileText(const fs::path& path)
{
   std::ifstream in(path, std::ios::binary);
   std::stringstream text;
   text << in.rdbuf();
   return text.str();
}

// Whole or not at all: written beside it, then renamed over it.
bool FileReplace(const fs::path& path, const std::string& bytes)
{
   const fs::path partial = path.string() + ".partial";
   {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.good())
      {
         return false;
      }
   }
   std::error_code error;
   fs::rename(partial, path, error);
   return !error;
}

// Whether the line's file is missing or was made from other words, voice or library.
bool JobPendingCheck(const Job& job, const fs::path& output, const fs::path& scratch,
                     const std::string& programVersion)
{
   const fs::path file = output / "Speech" / job.language / (job.speech + ".snd");
   const fs::path stampFile = scratch / job.language / (job.speech + ".stamp");
   return !fs::exists(file) || FileText(stampFile) != StampGet(job, programVersion);
}

bool JobRun(const Job& job, const fs::path& output, const fs::path& scratch, const std::string& programVersion,
            int sampleRate, std::string* message)
{
   const fs::path file = output / "Speech" / job.language / (job.speech + ".snd");
   const fs::path stampFile = scratch / job.language / (job.speech + ".stamp");
   const std::string stamp = StampGet(job, programVersion);
   WavPcm spoken;
   if (!Speak(job, sampleRate, &spoken))
   {
      *message = "espeak-ng made no sound for " + job.language + "/" + job.speech;
      return false;
   }
   std::vector<unsigned char> encoded;
   std::string error;
   if (!SndEncode(Resampled(spoken), SPEECH_BITRATE, &encoded, &error))
   {
      *message = job.language + "/" + job.speech + ": " + error;
      return false;
   }
   if (!FileReplace(file, std::string(encoded.begin(), encoded.end())) || !FileReplace(stampFile, stamp))
   {
      *message = "unable to write " + file.string();
      return false;
   }
   return true;
}

int Run(const fs::path& data, const fs::path& output, const fs::path& scratch, unsigned jobsWanted)
{
   // Loaded once, before the workers fork: each starts with the data already read.
   const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
   if (sampleRate <= 0)
   {
      std::fprintf(stderr, "%s: espeak-ng's data is not installed; the dialog lines stay text\n", TOOL);
      return 0;
   }
   espeak_SetSynthCallback(SamplesTake);
   const char* version = espeak_Info(nullptr);
   const std::string programVersion = version ? version : "";
   Tree dialogConsts;
   Tree buildConsts;
   if (!TreeLoad(data / "Scripts" / "DialogConsts.json", &dialogConsts) ||
       !TreeLoad(data / "Scripts" / "BuildConsts.json", &buildConsts))
   {
      return 1;
   }
   const Voice narrator = VoiceRead(Member(dialogConsts.root, "NarratorVoice"), Voice());
   std::map<std::string, Voice> characters;
   yajl_val cast = Member(buildConsts.root, "Characters");
   for (size_t i = 0; cast && YAJL_IS_OBJECT(cast) && i < cast->u.object.len; i++)
   {
      characters[cast->u.object.keys[i]] = VoiceRead(Member(cast->u.object.values[i], "Voice"), narrator);
   }
   // Each line's speaker, from the groups that hand it out.
   std::map<std::string, std::string> speakers;
   yajl_val groups = Member(dialogConsts.root, "DialogGroups");
   for (size_t g = 0; groups && YAJL_IS_OBJECT(groups) && g < groups->u.object.len; g++)
   {
      const std::string group = groups->u.object.keys[g];
      yajl_val lines = groups->u.object.values[g];
      std::string speaker;
      for (const auto& character : characters)
      {
         if (group.compare(0, character.first.size(), character.first) == 0)
         {
            speaker = character.first;
         }
      }
      for (size_t l = 0; !speaker.empty() && YAJL_IS_ARRAY(lines) && l < lines->u.array.len; l++)
      {
         yajl_val line = lines->u.array.values[l];
         if (!YAJL_IS_STRING(line))
         {
            continue;
         }
         auto known = speakers.emplace(YAJL_GET_STRING(line), speaker);
         if (!known.second && known.first->second != speaker)
         {
            std::fprintf(stderr, "%s: the line %s is said by %s and by %s; spoken as %s's\n", TOOL,
                         YAJL_GET_STRING(line), known.first->second.c_str(), speaker.c_str(),
                         known.first->second.c_str());
         }
      }
   }

   std::vector<Job> jobs;
   std::map<std::string, std::set<std::string>> made;
   std::vector<std::string> languages;
   for (const auto& entry : fs::directory_iterator(data / "Text"))
   {
      if (entry.is_directory())
      {
         languages.push_back(entry.path().filename().string());
      }
   }
   std::sort(languages.begin(), languages.end());
   yajl_val dialogs = Member(dialogConsts.root, "Dialogs");
   for (const std::string& language : languages)
   {
      const auto languageVoice = LANGUAGE_VOICES.find(language);
      if (languageVoice == LANGUAGE_VOICES.end())
      {
         std::fprintf(stderr, "%s: no voice speaks %s; its lines stay text\n", TOOL, language.c_str());
         continue;
      }
      std::vector<std::unique_ptr<Tree>> texts;
      for (const auto& entry : fs::directory_iterator(data / "Text" / language))
      {
         if (entry.path().extension() == ".json")
         {
            texts.push_back(std::make_unique<Tree>());
            if (!TreeLoad(entry.path(), texts.back().get()))
            {
               texts.pop_back();
            }
         }
      }
      fs::create_directories(output / "Speech" / language);
      fs::create_directories(scratch / language);
      for (size_t d = 0; dialogs && YAJL_IS_OBJECT(dialogs) && d < dialogs->u.object.len; d++)
      {
         yajl_val dialog = dialogs->u.object.values[d];
         yajl_val speech = Member(dialog, "Speech");
         yajl_val key = Member(dialog, "TextKey");
         if (!speech || !YAJL_IS_STRING(speech) || !key || !YAJL_IS_STRING(key))
         {
            continue;
         }
         std::string text;
         for (const auto& tree : texts)
         {
            yajl_val value = Member(tree->root, YAJL_GET_STRING(key));
            if (value && YAJL_IS_STRING(value))
            {
               text = YAJL_GET_STRING(value);
            }
         }
         Job job;
         job.language = language;
         job.languageVoice = languageVoice->second;
         job.speech = YAJL_GET_STRING(speech);
         job.text = SpokenText(text);
         const auto speaker = speakers.find(dialogs->u.object.keys[d]);
         job.voice = speaker != speakers.end() ? characters[speaker->second] : narrator;
         if (job.text.empty() || job.speech.find('/') != std::string::npos ||
             !made[language].insert(job.speech).second)
         {
            continue;
         }
         jobs.push_back(job);
      }
   }

   std::vector<const Job*> pending;
   for (const Job& job : jobs)
   {
      if (JobPendingCheck(job, output, scratch, programVersion))
      {
         pending.push_back(&job);
      }
   }
   // Worker w speaks lines w, w + workers, ...; it reports each failure and exits with 1 on any.
   const auto work = [&](size_t first, size_t step)
   {
      int failed = 0;
      for (size_t i = first; i < pending.size(); i += step)
      {
         std::string message;
         if (!JobRun(*pending[i], output, scratch, programVersion, sampleRate, &message))
         {
            failed = 1;
            std::fprintf(stderr, "%s: %s\n", TOOL, message.c_str());
         }
      }
      return failed;
   };
   const size_t workers = std::max<size_t>(1, std::min<size_t>(jobsWanted, pending.size()));
   int failures = 0;
   std::vector<pid_t> children;
   for (size_t w = 1; w < workers; w++)
   {
      std::fflush(stderr);
      const pid_t child = fork();
      if (child == 0)
      {
         const int failed = work(w, workers);
         std::fflush(stderr);
         _exit(failed);
      }
      if (child < 0)
      {
         // Without another process this one speaks that share too.
         failures += work(w, workers);
         continue;
      }
      children.push_back(child);
   }
   failures += work(0, workers);
   for (const pid_t child : children)
   {
      int status = 0;
      if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      {
         failures++;
      }
   }
   espeak_Terminate();

   // Lines that are gone take their files with them.
   for (const auto& language : made)
   {
      for (const auto& entry : fs::directory_iterator(output / "Speech" / language.first))
      {
         if (entry.path().extension() == ".snd" && !language.second.count(entry.path().stem().string()))
         {
            fs::remove(entry.path());
         }
      }
   }
   return failures > 0 ? 1 : 0;
}
} // namespace
} // namespace Corvale

int main(int argc, char** argv)
{
   std::string data;
   std::string output;
   std::string scratch;
   const long cores = sysconf(_SC_NPROCESSORS_ONLN);
   unsigned jobs = cores > 0 ? static_cast<unsigned>(cores) : 1u;
   for (int i = 1; i + 1 < argc; i += 2)
   {
      const std::string option = argv[i];
      if (option == "--data")
      {
         data = argv[i + 1];
      }
      else if (option == "--output")
      {
         output = argv[i + 1];
      }
      else if (option == "--scratch")
      {
         scratch = argv[i + 1];
      }
      else if (option == "--jobs")
      {
         jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
      }
   }
   if (data.empty() || output.empty() || scratch.empty())
   {
      std::fprintf(stderr, "usage: corvale-speechgen --data DIR --output DIR --scratch DIR [--jobs N]\n");
      return 2;
   }
   return Corvale::Run(data, output, scratch, jobs);
}
