// The data check: every name the resource tree refers to must exist with its exact case, because
// the folder tree is case-sensitive on Linux while the archive's lookup is not, and some missing
// parts stop the program outright. It runs over the tree the build assembled, and over small
// broken trees to prove that each kind of fault is caught.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cardgame/CardNames.h"
#include "cardgame/CribbageHandScorer.h"
#include "cardgame/PokerHandEvaluator.h"
#include "app/Minigames.h"
#include "tests/app/LayerTestSupport.h"
#include "tests/app/SourceReads.h"
#include "app/ProfileMenu.h"
#include "tests/gui/widgets/NameCharactersTestSupport.h"
#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/TemplateInheritance.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Progression.h"
#include "core/ProgressionManager.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/solitaire/EuchreSolitaireSuitPopup.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "gui/widgets/ButtonWidget.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/DropDownListWidget.h"
#include "gui/widgets/JoystickNubWidget.h"
#include "gui/widgets/JSONEditorWidget.h"
#include "gui/widgets/JoystickWidget.h"
#include "gui/GUIManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/ParticleEffectWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/ProgressBarWidget.h"
#include "gui/widgets/ScrollBoxWidget.h"
#include "gui/widgets/ScrollbarWidget.h"
#include "gui/widgets/SelectorItemWidget.h"
#include "gui/widgets/SelectorSelectionChangeButtonWidget.h"
#include "gui/widgets/SelectorWidget.h"
#include "gui/widgets/SliderWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/TableWidget.h"
#include "gui/widgets/TextDocumentWidget.h"
#include "gui/widgets/TextEntryWidget.h"
#include "platform/window/ScreenSettings.h"
#include "tutorial/TutorialSkeletonWidget.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DataCheckSupport.h"
#include "tests/TestSourceFolder.h"

namespace CorvaleTest
{
namespace
{
// gtest takes ownership of the environment passed to AddGlobalTestEnvironment. It runs its SetUp
// before the first test and its TearDown after the last. The call sits in a namespace-scope
// initialiser so it happens during static initialisation; the stored pointer is not read again.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// The text files the application adds to the text manager, in its order.
const char* const textFileNames[] = {"Text", "DialogText", "TextNew"};
// What the image manager tries for a sprite frame or a font bitmap, in its order.
const std::vector<std::string> imageExtensions = {".img", ".png"};
// The widget keys that name a sound to be played.
const char* const soundKeys[] = {"MouseOverSound", "PressSound", "InvalidPressSound", "ClickSound"};

// Upper-cases byte by byte, converting through unsigned char so that bytes above 127 never reach
// toupper as negative values. The result keys byUpper and every case-insensitive comparison, so
// "Graphics/GUI/Art/Panel.png" and "Graphics/GUI/Art/PANEL.png" both become
// "GRAPHICS/GUI/ART/PANEL.PNG" and land in one group.
std::string Upper(std::string text)
{
   std::transform(text.begin(), text.end(), text.begin(),
                  [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
   return text;
}

// The size test comes first so compare never starts before the text: "a.json" ends with ".json",
// while ".js" is never compared. An empty tail always matches.
bool EndsWith(const std::string& text, const std::string& tail)
{
   return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// No escaping is done, so a name holding a quote is printed as it stands. The quotes only mark
// where a name begins and ends in a reported line, and the tests match those quoted names as
// substrings.
std::string Quoted(const std::string& text)
{
   return "\"" + text + "\"";
}

// The member of an object that holds a string, or null.
const char* StringMemberGet(const JSONValue* object, const char* key)
{
   // A null object gives null, so lookups can be chained through members that may be absent. A
   // member that exists but is not a string also gives null, and the callers treat both alike as
   // not named.
   return object ? object->ItemGet(key)->StringValueGet() : nullptr;
}

bool ObjectMemberCheck(const JSONValue* object, const char* key)
{
   // True only for an object, however empty: {} passes, while a string, array, number or missing
   // member does not. This is what lets RequiredPartCheck and PartCheck tell a present part from a
   // misspelled or absent one.
   return object && object->ItemGet(key)->TypeGet() == JSONValue::TYPE_OBJECT;
}

// Walks a resource tree and collects one line per broken reference.
class DataChecker
{
 public:
   // The graphics paths come from a default-constructed ScreenSettings, so art is looked for where
   // the program looks by default. A null path adds no prefix, an empty one adds the empty prefix
   // (the root itself), and any other gets a trailing slash: "Graphics" becomes "Graphics/". The
   // order path0, path1 is kept, so lookups try the first path before the second.
   explicit DataChecker(const std::string& rootFolder) : root(rootFolder)
   {
      const ScreenSettings defaults;
      for (const char* path : {defaults.graphicsPath0, defaults.graphicsPath1})
      {
         if (path)
         {
            graphicsPrefixes.push_back(path[0] ? std::string(path) + "/" : std::string());
         }
      }
   }

   // Frees each document DocumentGet parsed; entries recorded for files that were missing or did
   // not parse hold null. spriteFiles only points into these documents, so its entries are not
   // freed separately.
   ~DataChecker()
   {
      for (auto& entry : documents)
      {
         MemoryDelete(entry.second);
      }
   }

   // Runs every check in one pass and returns one line per problem. The order matters: the index
   // must exist before any lookup, ConstantsCheck collects the languages that TextsCheck and
   // DialogsCheck read, and TextsCheck fills the English texts before any later TextKeyCheck. Run
   // earlier, every text key would be reported missing. Only the problem list is cleared between
   // calls; the document caches survive.
   std::vector<std::string> Run()
   {
      problems.clear();
      // A missing root gives one line and stops before any global state is changed, so nothing
      // needs restoring on this path.
      if (!std::filesystem::is_directory(root))
      {
         Report(root, "is not a folder");
         return problems;
      }
      // The global resource file manager is pointed at the root so the JSON parser in DocumentGet
      // reads names relative to the tree. The old base folder is copied into a string before it
      // changes, so it can be set back at the end; an unset base is kept as empty and restored as
      // null.
      FileManager* resourceBefore = fileManagerResource;
      const std::string baseBefore =
          fileManagerStdioResource.BaseFolderGet() ? fileManagerStdioResource.BaseFolderGet() : "";
      fileManagerStdioResource.BaseFolderSet(root.c_str());
      fileManagerResource = &fileManagerStdioResource;
      // ProgressionsCheck asks the progression manager for names, so it must be initialised. It is
      // set up here only when nobody else did, and torn down at the end only in that case, leaving
      // a caller's own manager untouched.
      const bool progressionsOwned = !ProgressionManager::InitialisedCheck();
      if (progressionsOwned)
      {
         ProgressionManager::Init();
      }
      // The widget and transition registries are emptied and refilled with the toolkit's, the
      // front end's and the card game's types. ChildrenCheck and TransitionsCheck then accept
      // exactly the types these registrations give, and the registries are emptied again after the
      // checks.
      GUIManager::TypesClear();
      GUIManager::WidgetTypesRegister();
      // The front end's own types, registered at start-up.
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      GUIManager::WidgetTypeRegister("TutorialSkeleton", &TutorialSkeletonWidgetCreate);
      CardWidgetTypesRegister();
      GUIManager::TransitionTypesRegister();
      // The application registers its own widget types beside the toolkit's.
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);

      // Each check appends to problems. JSONFilesCheck parses every file up front, so the later
      // checks read their documents from the cache instead of parsing again.
      IndexBuild();
      CaseCollisionsCheck();
      JSONFilesCheck();
      ConstantsCheck();
      TextsCheck();
      UnlockablesCheck();
      FontFilesCheck();
      LayersCheck();
      ProgressionsCheck();
      // These checks read names that only the program's own tree holds (fixed text keys, portrait
      // and dialog constants, the trick tables), so the small trees of the tests leave them off.
      if (programNamesChecked)
      {
         ProgramNamesCheck();
         PortraitsCheck();
         DialogsCheck();
         TrickTablesCheck();
      }
      ChipsCheck();
      BackgroundsCheck();
      CardPileHelpLabelCheck();
      CardArtCheck();
      TutorialsCheck();

      // Teardown runs in the reverse order of setup: registries, then the progression manager if
      // this run made it, then the file manager's base folder and the global pointer.
      GUIManager::TypesClear();
      if (progressionsOwned)
      {
         ProgressionManager::Deinit();
      }
      fileManagerStdioResource.BaseFolderSet(baseBefore.empty() ? nullptr : baseBefore.c_str());
      fileManagerResource = resourceBefore;
      return problems;
   }

   // Counted by LayersCheck (each layer whose Widgets.json parses) and by WidgetCheck (each widget
   // specification visited, each layer's root included). The tests read them to prove that a walk
   // actually found layers.
   i32 layersChecked = 0;
   i32 widgetsChecked = 0;
   // Also the names that the program's code reads, for the program's own tree.
   bool programNamesChecked = false;

 private:
   // Every problem reads "<where>: <what>" on one line. The tests look for parts of these lines,
   // so rewording a message may need the expected parts in the fault tables changed too.
   void Report(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

   // ---------------------------------------------------------------------------------------
   // The files and folders of the tree, exactly and by their upper-cased names.

   void IndexBuild()
   {
      // Rebuilds the index from scratch. files and folders hold paths relative to the root with
      // forward slashes, and byUpper groups them by upper-cased path; the root itself is not
      // listed.
      files.clear();
      folders.clear();
      byUpper.clear();
      // The iterator takes an error_code, so an unreadable folder ends the walk instead of
      // throwing; what was indexed until then is kept.
      std::error_code error;
      for (auto it = std::filesystem::recursive_directory_iterator(root, error);
           !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
      {
         // generic_string gives '/' separators on every platform, matching the way names are
         // written in the data, e.g. "Graphics/GUI/Sample/Widgets.json".
         const std::string relative = std::filesystem::relative(it->path(), root).generic_string();
         if (it->is_directory())
         {
            folders.insert(relative);
         }
         else if (it->is_regular_file())
         {
            files.insert(relative);
         }
         else
         {
            // Links, sockets and other special entries are neither files nor folders and stay out
            // of byUpper, so they can never collide by case.
            continue;
         }
         // Files and folders share byUpper, so a folder "Art" and a file "ART" at the same place
         // form one group for CaseCollisionsCheck and CaseHintGet.
         byUpper[Upper(relative)].insert(relative);
      }
   }

   // Only regular files with the exact case count: a folder of that name, or a name differing in
   // case, answers false.
   bool FileExistsCheck(const std::string& path) const { return files.count(path) != 0; }

   // " (but ... exists ...)" when a candidate exists in another case, else "".
   std::string CaseHintGet(const std::vector<std::string>& candidates) const
   {
      // Returns at the first candidate that has any spelling in byUpper, naming the first spelling
      // of its group in byte order. It is only called after the exact name failed, so that
      // spelling differs in case: candidate "Graphics/GUI/Art/panel.png" finds
      // "Graphics/GUI/Art/Panel.png" and yields the "but ... exists" hint.
      for (const std::string& candidate : candidates)
      {
         auto found = byUpper.find(Upper(candidate));
         if (found != byUpper.end() && !found->second.empty())
         {
            return " (but " + Quoted(*found->second.begin()) + " exists: names are case-sensitive)";
         }
      }
      return "";
   }

   // True when one of the candidates exists; otherwise reports them all.
   bool FilesFind(const std::string& where, const std::string& what,
                  const std::vector<std::string>& candidates)
   {
      // The first existing candidate ends the search with no report, so for an image the ".img"
      // along the first graphics path wins over every later candidate.
      for (const std::string& candidate : candidates)
      {
         if (FileExistsCheck(candidate))
         {
            return true;
         }
      }
      // On failure all candidates are listed, joined by " or ", then the case hint. With the one
      // prefix "Graphics/", the image "GUI/Art/Ikon" reads "image "GUI/Art/Ikon" not found (no
      // Graphics/GUI/Art/Ikon.img or Graphics/GUI/Art/Ikon.png)".
      std::string looked;
      for (const std::string& candidate : candidates)
      {
         looked += (looked.empty() ? "" : " or ") + candidate;
      }
      Report(where, what + " not found (no " + looked + ")" + CaseHintGet(candidates));
      return false;
   }

   // The candidates of a name along the graphics paths, each with every extension.
   std::vector<std::string> GraphicsCandidatesGet(const std::string& name,
                                                  const std::vector<std::string>& extensions) const
   {
      // Prefix-major, extension-minor: for prefixes P and Q and extensions .img and .png the list
      // is Pname.img, Pname.png, Qname.img, Qname.png. FilesFind tries them in that order.
      std::vector<std::string> candidates;
      for (const std::string& prefix : graphicsPrefixes)
      {
         for (const std::string& extension : extensions)
         {
            candidates.push_back(prefix + name + extension);
         }
      }
      return candidates;
   }

   // The archive upper-cases names, so two names that differ only in case would be one entry.
   void CaseCollisionsCheck()
   {
      // byUpper is a map, so groups come in order of their upper-cased names and each group's
      // spellings in byte order, making the report the same from run to run.
      for (const auto& entry : byUpper)
      {
         if (entry.second.size() < 2)
         {
            continue;
         }
         // Upper-case letters sort before lower-case ones in byte order. For
         // "Graphics/GUI/Art/PANEL.png" and "Graphics/GUI/Art/Panel.png" the line is placed at the
         // PANEL spelling and lists both, the form the NamesThatDifferOnlyInCase fault expects.
         std::string names;
         for (const std::string& name : entry.second)
         {
            names += (names.empty() ? "" : ", ") + Quoted(name);
         }
         Report(*entry.second.begin(),
                "names differ only in case (" + names + "): the resource archive cannot tell them apart");
      }
   }

   // ---------------------------------------------------------------------------------------
   // JSON documents, parsed once through our own parser (comments allowed as in the program).

   // The document of a file ("<path>.json" relative to the root); null when it is missing or
   // does not parse, which the walk over every file reports.
   const JSONValue* DocumentGet(const std::string& pathWithoutExtension)
   {
      // Documents are cached by path without extension, null included, so a file that is missing
      // or does not parse is read once however many checks ask for it.
      auto found = documents.find(pathWithoutExtension);
      if (found != documents.end())
      {
         return found->second;
      }
      JSONValue* document = nullptr;
      // Only a file indexed with exactly this case is parsed. A differently cased file is left to
      // the callers' case hints rather than read through a lookup that ignores case.
      if (FileExistsCheck(pathWithoutExtension + ".json"))
      {
         // The capture collects whatever is logged during this load. JSONFilesCheck appends that
         // text to its "does not parse" line.
         LogCapture log;
         JSONParser parser;
         // The parser is handed the name without ".json", together with the stdio resource file
         // manager whose base folder Run set to the root.
         document = parser.Load(pathWithoutExtension.c_str(), &fileManagerStdioResource);
         // The log is recorded for every load, successful or not; only a failed load's log is
         // printed.
         parseErrors[pathWithoutExtension] = log.text;
      }
      // The map owns the parsed document from here on, and the destructor frees it.
      documents[pathWithoutExtension] = document;
      return document;
   }

   // The document of a name along the graphics paths, with the path it was found at.
   const JSONValue* GraphicsDocumentGet(const std::string& name, std::string* foundPath)
   {
      // The first graphics path holding the file wins, and its document is returned even when that
      // copy does not parse; a copy along a later path is then not tried.
      for (const std::string& prefix : graphicsPrefixes)
      {
         if (FileExistsCheck(prefix + name + ".json"))
         {
            if (foundPath)
            {
               *foundPath = prefix + name + ".json";
            }
            return DocumentGet(prefix + name);
         }
      }
      return nullptr;
   }

   void JSONFilesCheck()
   {
      // Parsing every ".json" of the tree both reports the broken ones and fills the cache that
      // every later check reads from.
      for (const std::string& file : files)
      {
         if (!EndsWith(file, ".json"))
         {
            continue;
         }
         // Five characters of ".json" come off, giving the cache key DocumentGet expects, e.g.
         // "Scripts/BuildConsts".
         const std::string name = file.substr(0, file.size() - 5);
         if (!DocumentGet(name))
         {
            std::string error = parseErrors[name];
            // Line breaks of the parser's log are removed so the problem stays on one line, as all
            // reported lines do.
            error.erase(std::remove(error.begin(), error.end(), '\n'), error.end());
            Report(file, "does not parse" + (error.empty() ? std::string() : ": " + error));
         }
      }
   }

   // ---------------------------------------------------------------------------------------
   // Constants: languages and songs.

   void ConstantsCheck()
   {
      const std::string where = "Scripts/BuildConsts.json";
      const JSONValue* consts = DocumentGet("Scripts/BuildConsts");
      // A file that exists but did not parse was already reported by JSONFilesCheck, so only a
      // missing file adds a line here.
      if (!consts)
      {
         if (!FileExistsCheck(where))
         {
            Report(where, "missing");
         }
         return;
      }
      const JSONValue* list = consts->ItemGet("Languages");
      // A missing "Languages" reads as null and is allowed; any other non-array type is reported.
      // Each string entry is kept in languages, in order, for TextsCheck and DialogsCheck.
      if (list->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < list->CountGet(); i++)
         {
            const char* language = list->ElementGet(i)->StringValueGet();
            if (!language)
            {
               // A non-string entry is named by its index, e.g. entry 2, and is not kept.
               Report(where, "\"Languages\" entry " + std::to_string(i) + " is not a string");
               continue;
            }
            languages.push_back(language);
            LanguageCheck(where + " \"Languages\"", language);
         }
      }
      else if (list->TypeGet() != JSONValue::TYPE_NULL)
      {
         Report(where, "\"Languages\" is not an array");
      }
      // The default language need not be among "Languages"; it is checked on its own, against the
      // text manager and the folders.
      const char* languageDefault = StringMemberGet(consts, "LanguageDefault");
      if (languageDefault)
      {
         LanguageCheck(where + " \"LanguageDefault\"", languageDefault);
      }

      // The same loop reads both song lists. A member that is absent or not an array ends the loop
      // at once with nothing checked.
      for (const char* key : {"Songs", "SongsUnlocked"})
      {
         list = consts->ItemGet(key);
         for (i32 i = 0; list->TypeGet() == JSONValue::TYPE_ARRAY && i < list->CountGet(); i++)
         {
            const char* song = list->ElementGet(i)->StringValueGet();
            if (!song)
            {
               Report(where, Quoted(key) + " entry " + std::to_string(i) + " is not a string");
               continue;
            }
            SongCheck(where + " " + Quoted(key), song);
         }
      }
      // Like the language default, the default song is checked on its own, whether or not a list
      // names it.
      const char* songDefault = StringMemberGet(consts, "SongDefault");
      if (songDefault)
      {
         SongCheck(where + " \"SongDefault\"", songDefault);
      }

      const char* splash = StringMemberGet(consts, "SplashScreenImages");
      // Split drops empty pieces, so an absent member, "" and "a||b" give zero, zero and two
      // images. The healthy tree's "GUI/Art/Panel|GUI/Art/Icon" gives two, found as Panel.png and
      // Icon.img.
      for (const std::string& image : Split(splash ? splash : "", '|'))
      {
         FilesFind(where + " \"SplashScreenImages\"", "image " + Quoted(image),
                   GraphicsCandidatesGet(image, imageExtensions));
      }
      // Each element goes to ResourceCheck with its index in the location, e.g.
      // "\"LoadingScreenResources\" entry 1", the part the MissingLoadingResource fault looks for.
      list = consts->ItemGet("LoadingScreenResources");
      for (i32 i = 0; list->TypeGet() == JSONValue::TYPE_ARRAY && i < list->CountGet(); i++)
      {
         ResourceCheck(where + " \"LoadingScreenResources\" entry " + std::to_string(i), list->ElementGet(i));
      }
   }

   // One item of a resource list, as the loader's delegate of its "Type" finds it.
   void ResourceCheck(const std::string& where, const JSONValue* item)
   {
      // Both members must be strings; an element that is not an object gives null for both and
      // lands in the same single report.
      const char* type = StringMemberGet(item, "Type");
      const char* name = StringMemberGet(item, "Filename");
      if (!type || !name)
      {
         Report(where, "has no string \"Type\" and \"Filename\"");
         return;
      }
      const std::string kind = type;
      // Each type is looked up where its loader looks. Fonts sit under Fonts/ along the graphics
      // paths and sounds are "<name>.wav" from the root. Layers and sprite files are JSON along
      // the graphics paths, and textures are images.
      if (kind == "Font")
      {
         FontCheck(where, name);
      }
      else if (kind == "Sound")
      {
         FilesFind(where, "sound " + Quoted(name), {std::string(name) + ".wav"});
      }
      else if (kind == "GUILayer")
      {
         // A layer needs both its widget file and its sprite file, each reported on its own.
         // "Sample" looks for "GUI/Sample/Widgets.json" and "GUI/Sample/Sprites.json" along each
         // graphics path.
         for (const char* file : {"/Widgets", "/Sprites"})
         {
            FilesFind(where, "GUI layer " + Quoted(name),
                      GraphicsCandidatesGet("GUI/" + std::string(name) + file, {".json"}));
         }
      }
      else if (kind == "SpriteResourceFile")
      {
         FilesFind(where, "sprite file " + Quoted(name), GraphicsCandidatesGet(name, {".json"}));
      }
      else if (kind == "Texture")
      {
         FilesFind(where, "texture " + Quoted(name), GraphicsCandidatesGet(name, imageExtensions));
      }
      else if (kind == "TextureResourceFile")
      {
         // A texture resource file is a folder of numbered frames; only its first frame,
         // "<name>/001" with either image extension, is looked for.
         FilesFind(where, "texture " + Quoted(name),
                   GraphicsCandidatesGet(std::string(name) + "/001", imageExtensions));
      }
      else
      {
         // An unknown type is reported rather than skipped, as with "Layer" in the
         // UnknownLoadingResourceType fault, since no loader delegate is named for it.
         Report(where, "names the type " + Quoted(type) + ", which no loader delegate takes");
      }
   }

   // ---------------------------------------------------------------------------------------
   // Names that the program's code reads rather than the data.

   void ProgramNamesCheck()
   {
      // The location of these lines is the program itself, since the names come from its code and
      // not from a data file.
      const std::string where = "the program";
      // A font the code names directly, looked up as "Fonts/AauxProBOutlined.json" along the
      // graphics paths.
      FontCheck(where, "AauxProBOutlined");
      for (const char* key :
           {"GameNotAvailable", "ConfirmQuit", "ConfirmGameNew", "Guest", "AskSaveFace", "CanNotDeleteFace"})
      {
         // Each key must exist in one of the English text files, which TextsCheck has read earlier
         // in Run.
         TextKeyCheck(where, key, "text key");
      }
      // The cribbage scorer's lines.
      for (const char* key : {"Flush4InHand", "Flush5InHand", "NobInHand", "FifteenInHand", "RunInHand",
                              "TwoOfKindInHand", "ThreeOfKindInHand", "FourOfKindInHand"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // The trick review's lines and the team panels' names.
      for (const char* key : {"TrickLabel", "TrickLeaderLabel", "TrickWinnerLabel", "TrickPointsTakenLabel",
                              "PointCount", "TeamAnd"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Hearts' pass button, its refused lead and the sound of broken hearts.
      for (const char* key : {"PassLeft", "PassRight", "PassAcross", "HeartsLeadTwoOfClubs"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Sound names the code plays directly, each looked for as "<name>.wav" from the root.
      FilesFind(where, "sound \"Sounds/GlassBreak\"", {"Sounds/GlassBreak.wav"});
      FilesFind(where, "sound \"Sounds/Knock\"", {"Sounds/Knock.wav"});
      // War's panels and Memory Match's results.
      for (const char* key : {"WarsLabelShort", "DefaultWins", "Easy", "Normal", "Hard", "BrainStrain", "4x4",
                              "6x4", "6x6", "MultiplyScoreFormat"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Crazy Eights' panels, messages and results.
      for (const char* key : {"Score", "Scores", "DefaultDraw", "VeryCrazyEights", "PlayATwoOrDraw",
                              "YouMustDrawAPenaltyCard", "CrazyEightsChooseSuit"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Five Card Draw's panels, popups and results.
      for (const char* key : {"BettingCheck",
                              "BettingCall",
                              "BettingOpen",
                              "BettingRaise",
                              "BettingAllIn",
                              "BettingFold",
                              "BettingPot",
                              "PokerDraw",
                              "PokerStandPat",
                              "GameOverOutOfMoney",
                              "RoundHand",
                              "WinItAll",
                              "FiveCardDrawDrawExplanation",
                              "PokerHighCard",
                              "PokerPair",
                              "PokerTwoPair",
                              "PokerThreeOfAKind",
                              "PokerStraight",
                              "PokerFlush",
                              "PokerFullHouse",
                              "PokerFourOfAKind",
                              "PokerStraightFlush",
                              "PokerRoyalFlush",
                              "PokerFiveOfAKind"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Tuxedo's panels.
      TextKeyCheck(where, "Score", "text key");
      // Euchre's panels, bid, messages and results.
      for (const char* key : {"TricksTakenLabelShort", "CalledLabelShort", "PointCount",
                              "EuchreEndGameDefault", "PickItUp", "CallHearts", "CallSpades", "CallDiamonds",
                              "CallClubs", "TeamWin", "TeamAnd", "Scores", "DefaultDraw"})
      {
         TextKeyCheck(where, key, "text key");
      }
      // Widgets the code finds by path, with the type it needs: layer, then child names.
      const struct
      {
         // The layer whose Widgets.json holds the widget, the names leading to it through nested
         // "Children" from that layer's root, and the exact "Type" string it must carry.
         const char* layer;
         std::vector<const char*> names;
         const char* type;
      } widgets[] = {
          {"LoadingScreen", {"MenuPanel", "ProgressBar"}, "ProgressBar"},
          {"MinigameBackground", {"Background"}, "ScreenFillSprite"},
          {"FaceCreator", {"Portrait"}, "Portrait"},
          {"FaceCreator", {"PartOption17", "Portrait"}, "Portrait"},
          {"FaceCreator", {"PartOption17", "Button"}, "PressButton"},
          {"FaceCreator", {"skinZombieGreen"}, "RadioButton"},
          {"FaceCreator", {"toggleBoth"}, "RadioButton"},
          {"FaceCreatorAddUpdateCancel", {"Panel", "PortraitNew"}, "Portrait"},
          {"FaceSelect", {"Panel", "FaceOption5", "Portrait"}, "Portrait"},
          {"Tutorial", {"Skeleton"}, "TutorialSkeleton"},
          {"Tutorial", {"Timestamp"}, "NumberLabel"},
          {"Tutorial", {"MenuBar", "Back"}, "PressButton"},
          {"NonSolitaireFrontendBasedCardGame", {"ButtonContainerBottom"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"ChipContainerTop"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"ChipContainerBottom"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"PlayerPanelContainer"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"DialogContainer"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"CardPileContainer"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"CardContainerBottom"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"CardContainerTop"}, "Container"},
          {"NonSolitaireFrontendBasedCardGame", {"HelpLabelContainer"}, "Container"},
          {"Tuxedo", {"ButtonContainerBottom"}, "Container"},
          {"Tuxedo", {"ChipContainerTop"}, "Container"},
          {"Tuxedo", {"ChipContainerBottom"}, "Container"},
          {"Tuxedo", {"PlayerPanelContainer"}, "Container"},
          {"Tuxedo", {"DialogContainer"}, "Container"},
          {"Tuxedo", {"CardPileContainer"}, "Container"},
          {"Tuxedo", {"CardContainerBottom"}, "Container"},
          {"Tuxedo", {"CardContainerTop"}, "Container"},
          {"Tuxedo", {"HelpLabelContainer"}, "Container"},
          {"Tuxedo", {"Build"}, "PressButton"},
          {"Tuxedo", {"Match"}, "PressButton"},
          {"SpiteAndMalice", {"ButtonContainerBottom"}, "Container"},
          {"SpiteAndMalice", {"ChipContainerTop"}, "Container"},
          {"SpiteAndMalice", {"ChipContainerBottom"}, "Container"},
          {"SpiteAndMalice", {"PlayerPanelContainer"}, "Container"},
          {"SpiteAndMalice", {"DialogContainer"}, "Container"},
          {"SpiteAndMalice", {"CardPileContainer"}, "Container"},
          {"SpiteAndMalice", {"CardContainerBottom"}, "Container"},
          {"SpiteAndMalice", {"CardContainerTop"}, "Container"},
          {"SpiteAndMalice", {"HelpLabelContainer"}, "Container"},
          {"SpiteAndMalice", {"pile1"}, "PressButton"},
          {"SpiteAndMalice", {"pile2"}, "PressButton"},
          {"SpiteAndMalice", {"pile3"}, "PressButton"},
          {"SpiteAndMalice", {"pile4"}, "PressButton"},
          {"GinRummy", {"ButtonContainerBottom"}, "Container"},
          {"GinRummy", {"ChipContainerTop"}, "Container"},
          {"GinRummy", {"ChipContainerBottom"}, "Container"},
          {"GinRummy", {"PlayerPanelContainer"}, "Container"},
          {"GinRummy", {"DialogContainer"}, "Container"},
          {"GinRummy", {"CardPileContainer"}, "Container"},
          {"GinRummy", {"CardContainerBottom"}, "Container"},
          {"GinRummy", {"CardContainerTop"}, "Container"},
          {"GinRummy", {"HelpLabelContainer"}, "Container"},
          {"GinRummy", {"DeadwoodLabel"}, "Label"},
          {"GinRummyResults", {"Panel", "Title"}, "Label"},
          {"GinRummyResults", {"Panel", "OK"}, "PressButton"},
          {"GinRummyResults", {"Panel", "Player0", "PlayerName"}, "Label"},
          {"GinRummyResults", {"Panel", "Player0", "Deadwood"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "DeadwoodPoints"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "HandsWon"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "UndercutOrGinBonus"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "LayoffPoints"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "HandScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "GameScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "GameBonus"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "PointsForGame"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "MatchScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player0", "GamesWonInMatch"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "PlayerName"}, "Label"},
          {"GinRummyResults", {"Panel", "Player1", "Deadwood"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "DeadwoodPoints"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "HandsWon"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "UndercutOrGinBonus"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "LayoffPoints"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "HandScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "GameScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "GameBonus"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "PointsForGame"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "MatchScore"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Player1", "GamesWonInMatch"}, "NumberLabel"},
          {"GinRummyResults", {"Panel", "Captions", "Deadwood"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "DeadwoodPoints"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "HandsWon"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "UndercutOrGinBonus"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "LayoffPoints"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "HandScore"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "GameScore"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "GameBonus"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "PointsForGame"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "MatchScore"}, "Label"},
          {"GinRummyResults", {"Panel", "Captions", "GamesWonInMatch"}, "Label"},
          {"Rummy500Results", {"Panel", "Title"}, "Label"},
          {"Rummy500Results", {"Panel", "OK"}, "PressButton"},
          {"Rummy500Results", {"Panel", "Player0", "PlayerName"}, "Label"},
          {"Rummy500Results", {"Panel", "Player0", "ScoreHandBegin"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player0", "MelpPointsThisHand"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player0", "Subtotal"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player0", "UnmeldedBonus"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player0", "ScoreHandEnd"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player1", "PlayerName"}, "Label"},
          {"Rummy500Results", {"Panel", "Player1", "ScoreHandBegin"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player1", "MelpPointsThisHand"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player1", "Subtotal"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player1", "UnmeldedBonus"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Player1", "ScoreHandEnd"}, "NumberLabel"},
          {"Rummy500Results", {"Panel", "Captions", "ScoreHandBegin"}, "Label"},
          {"Rummy500Results", {"Panel", "Captions", "MelpPointsThisHand"}, "Label"},
          {"Rummy500Results", {"Panel", "Captions", "Subtotal"}, "Label"},
          {"Rummy500Results", {"Panel", "Captions", "UnmeldedBonus"}, "Label"},
          {"Rummy500Results", {"Panel", "Captions", "ScoreHandEnd"}, "Label"},
          {"Canasta", {"PlayerPanelContainer"}, "Container"},
          {"Canasta", {"CardPileContainer"}, "Container"},
          {"Canasta", {"CardContainerBottom"}, "Container"},
          {"Canasta", {"CardContainerTop"}, "Container"},
          {"Canasta", {"ButtonContainerBottom"}, "Container"},
          {"Canasta", {"MeldTrayNorthSouth"}, "Container"},
          {"Canasta", {"MeldTrayEastWest"}, "Container"},
          {"Canasta", {"FrozenIndicator"}, "Label"},
          {"Canasta", {"MayIGoOutButton"}, "PressButton"},
          {"Canasta", {"HandEndButton"}, "PressButton"},
          {"CanastaResults", {"Panel", "Title"}, "Label"},
          {"CanastaResults", {"Panel", "OK"}, "PressButton"},
          {"CanastaResults", {"Panel", "NorthSouth", "PlayerNames"}, "Label"},
          {"CanastaResults", {"Panel", "NorthSouth", "ScoreHandBegin"}, "NumberLabel"},
          {"CanastaResults", {"Panel", "NorthSouth", "ScoreHandEnd"}, "NumberLabel"},
          {"CanastaResults", {"Panel", "EastWest", "PlayerNames"}, "Label"},
          {"CanastaResults", {"Panel", "EastWest", "ScoreHandBegin"}, "NumberLabel"},
          {"CanastaResults", {"Panel", "EastWest", "ScoreHandEnd"}, "NumberLabel"},
          {"MessageBoxOKResults", {"Shade"}, "Container"},
          {"MessageBoxOKResults", {"Panel", "Text"}, "TextDocument"},
          {"MessageBoxOKResults", {"Panel", "OK"}, "PressButton"},
          {"MemoryMatchResults", {"Panel", "DeckDifficulty"}, "Label"},
          {"MemoryMatchResults", {"Panel", "GridSize"}, "Label"},
          {"MemoryMatchResults", {"Panel", "MatchesScore"}, "Label"},
          {"MemoryMatchResults", {"Panel", "TripletsScore"}, "Label"},
          {"MemoryMatchResults", {"Panel", "MissesScore"}, "Label"},
          {"MemoryMatchResults", {"Panel", "ScoreTotal"}, "NumberLabel"},
          {"MemoryMatchResults", {"Panel", "OK"}, "PressButton"},
          {"CrazyEightsSuit", {"Panel", "Hearts"}, "PressButton"},
          {"EuchreSuit", {"Panel", "Hearts"}, "PressButton"},
          {"EuchreSuit", {"Panel", "Spades"}, "PressButton"},
          {"EuchreSuit", {"Panel", "Diamonds"}, "PressButton"},
          {"EuchreSuit", {"Panel", "Clubs"}, "PressButton"},
          {"EuchreSuit", {"Panel", "Pass"}, "PressButton"},
          {"EuchreSuit", {"Panel", "PickUp"}, "PressButton"},
          {"EuchreSuit", {"Panel", "GoItAlone"}, "ToggleButton"},
          {"EuchreSuit", {"Panel", "AloneLabel"}, "Label"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Hearts"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Spades"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Diamonds"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Clubs"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Pass"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "PickUp"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "GoItAlone"}, "ToggleButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "AloneLabel"}, "Label"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "High"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "Low"}, "PressButton"},
          {"EuchreSuitWithNoTrumpOptions", {"Panel", "NoTrumpLabel"}, "Label"},
          {"EuchreResults", {"Panel", "NorthSouth", "TricksTaken"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "NorthSouth", "LastScore"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "NorthSouth", "GameScore"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "NorthSouth", "ScoreChange"}, "Label"},
          {"EuchreResults", {"Panel", "NorthSouth", "PlayerNames"}, "Label"},
          {"EuchreResults", {"Panel", "EastWest", "TricksTaken"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "EastWest", "LastScore"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "EastWest", "GameScore"}, "NumberLabel"},
          {"EuchreResults", {"Panel", "EastWest", "ScoreChange"}, "Label"},
          {"EuchreResults", {"Panel", "EastWest", "PlayerNames"}, "Label"},
          {"EuchreResults", {"Panel", "Title"}, "Label"},
          {"EuchreResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"EuchreResults", {"Panel", "OK"}, "PressButton"},
          {"SpadesBid", {"Panel", "Misc1"}, "PressButton"},
          {"SpadesBid", {"Panel", "Misc2"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid1"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid2"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid3"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid4"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid5"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid6"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid7"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid8"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid9"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid10"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid11"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid12"}, "PressButton"},
          {"SpadesBid", {"Panel", "Bid13"}, "PressButton"},
          {"SpadesResults", {"Panel", "NorthSouth", "PlayerNames"}, "Label"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreHandBegin"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreBidMadeLabel"}, "Label"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreBidMade"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreOverBidLabel"}, "Label"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreOverBid"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "NorthSouth", "ScoreHandEnd"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "EastWest", "PlayerNames"}, "Label"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreHandBegin"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreBidMadeLabel"}, "Label"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreBidMade"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreOverBidLabel"}, "Label"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreOverBid"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "EastWest", "ScoreHandEnd"}, "NumberLabel"},
          {"SpadesResults", {"Panel", "Title"}, "Label"},
          {"SpadesResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"SpadesResults", {"Panel", "OK"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid0"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid1"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid2"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid3"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid4"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid5"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid6"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid7"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid8"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid9"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid10"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid11"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid12"}, "PressButton"},
          {"OhHellBid", {"Panel", "Bid13"}, "PressButton"},
          {"OhHellBid", {"Panel", "Title"}, "Label"},
          {"OhHellResults", {"Panel", "Title"}, "Label"},
          {"OhHellResults", {"Panel", "Name0"}, "Label"},
          {"OhHellResults", {"Panel", "ScoreChange0"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Score0"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Name1"}, "Label"},
          {"OhHellResults", {"Panel", "ScoreChange1"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Score1"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Name2"}, "Label"},
          {"OhHellResults", {"Panel", "ScoreChange2"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Score2"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Name3"}, "Label"},
          {"OhHellResults", {"Panel", "ScoreChange3"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "Score3"}, "NumberLabel"},
          {"OhHellResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"OhHellResults", {"Panel", "OK"}, "PressButton"},
          {"WhistResults", {"Panel", "NorthSouth", "PlayerNames"}, "Label"},
          {"WhistResults", {"Panel", "NorthSouth", "ScoreHandBegin"}, "NumberLabel"},
          {"WhistResults", {"Panel", "NorthSouth", "ScoreHandChange"}, "NumberLabel"},
          {"WhistResults", {"Panel", "NorthSouth", "ScoreHandEnd"}, "NumberLabel"},
          {"WhistResults", {"Panel", "EastWest", "PlayerNames"}, "Label"},
          {"WhistResults", {"Panel", "EastWest", "ScoreHandBegin"}, "NumberLabel"},
          {"WhistResults", {"Panel", "EastWest", "ScoreHandChange"}, "NumberLabel"},
          {"WhistResults", {"Panel", "EastWest", "ScoreHandEnd"}, "NumberLabel"},
          {"WhistResults", {"Panel", "Title"}, "Label"},
          {"WhistResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"WhistResults", {"Panel", "OK"}, "PressButton"},
          {"PitchBid", {"Panel", "Bid0"}, "PressButton"},
          {"PitchBid", {"Panel", "Bid2"}, "PressButton"},
          {"PitchBid", {"Panel", "Bid3"}, "PressButton"},
          {"PitchBid", {"Panel", "Bid4"}, "PressButton"},
          {"PitchBid", {"Panel", "Bid5"}, "PressButton"},
          {"PitchResults", {"Panel", "Name0"}, "Label"},
          {"PitchResults", {"Panel", "Bid0"}, "NumberLabel"},
          {"PitchResults", {"Panel", "HighPointCheck0"}, "Sprite"},
          {"PitchResults", {"Panel", "LowPointCheck0"}, "Sprite"},
          {"PitchResults", {"Panel", "JackPointCheck0"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePointCheck0"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePoints0"}, "NumberLabel"},
          {"PitchResults", {"Panel", "ScoreChange0"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Score0"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Name1"}, "Label"},
          {"PitchResults", {"Panel", "Bid1"}, "NumberLabel"},
          {"PitchResults", {"Panel", "HighPointCheck1"}, "Sprite"},
          {"PitchResults", {"Panel", "LowPointCheck1"}, "Sprite"},
          {"PitchResults", {"Panel", "JackPointCheck1"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePointCheck1"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePoints1"}, "NumberLabel"},
          {"PitchResults", {"Panel", "ScoreChange1"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Score1"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Name2"}, "Label"},
          {"PitchResults", {"Panel", "Bid2"}, "NumberLabel"},
          {"PitchResults", {"Panel", "HighPointCheck2"}, "Sprite"},
          {"PitchResults", {"Panel", "LowPointCheck2"}, "Sprite"},
          {"PitchResults", {"Panel", "JackPointCheck2"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePointCheck2"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePoints2"}, "NumberLabel"},
          {"PitchResults", {"Panel", "ScoreChange2"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Score2"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Name3"}, "Label"},
          {"PitchResults", {"Panel", "Bid3"}, "NumberLabel"},
          {"PitchResults", {"Panel", "HighPointCheck3"}, "Sprite"},
          {"PitchResults", {"Panel", "LowPointCheck3"}, "Sprite"},
          {"PitchResults", {"Panel", "JackPointCheck3"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePointCheck3"}, "Sprite"},
          {"PitchResults", {"Panel", "GamePoints3"}, "NumberLabel"},
          {"PitchResults", {"Panel", "ScoreChange3"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Score3"}, "NumberLabel"},
          {"PitchResults", {"Panel", "Title"}, "Label"},
          {"PitchResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"PitchResults", {"Panel", "OK"}, "PressButton"},
          {"Pinochle4Player", {"ButtonContainerBottom"}, "Container"},
          {"Pinochle4Player", {"ChipContainerTop"}, "Container"},
          {"Pinochle4Player", {"ChipContainerBottom"}, "Container"},
          {"Pinochle4Player", {"PlayerPanelContainer"}, "Container"},
          {"Pinochle4Player", {"DialogContainer"}, "Container"},
          {"Pinochle4Player", {"CardPileContainer"}, "Container"},
          {"Pinochle4Player", {"CardContainerBottom"}, "Container"},
          {"Pinochle4Player", {"CardContainerTop"}, "Container"},
          {"Pinochle4Player", {"HelpLabelContainer"}, "Container"},
          {"Pinochle4PlayerBid", {"Panel", "UpButton"}, "PressButton"},
          {"Pinochle4PlayerBid", {"Panel", "DownButton"}, "PressButton"},
          {"Pinochle4PlayerBid", {"Panel", "BidButton"}, "PressButton"},
          {"Pinochle4PlayerBid", {"Panel", "PassButton"}, "PressButton"},
          {"Pinochle4PlayerBid", {"Panel", "CountValue"}, "NumberLabel"},
          {"Pinochle4PlayersSuit", {"Panel", "Hearts"}, "PressButton"},
          {"Pinochle4PlayersSuit", {"Panel", "Spades"}, "PressButton"},
          {"Pinochle4PlayersSuit", {"Panel", "Diamonds"}, "PressButton"},
          {"Pinochle4PlayersSuit", {"Panel", "Clubs"}, "PressButton"},
          {"Pinochle4PlayerMeld", {"Panel", "Background", "MeldButton"}, "PressButton"},
          {"Pinochle4PlayerMeld", {"Panel", "Background", "DoneButton"}, "PressButton"},
          {"Pinochle4PlayerMeld", {"Panel", "Background", "MeldTable"}, "Table"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "PlayerNames"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "FirstMeldName"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "FirstMeldScore"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "SecondMeldName"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "SecondMeldScore"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "TricksTaken"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "ScoreHand"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "NorthSouth", "ScoreHandEnd"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "PlayerNames"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "FirstMeldName"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "FirstMeldScore"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "SecondMeldName"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "SecondMeldScore"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "TricksTaken"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "ScoreHand"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "EastWest", "ScoreHandEnd"}, "NumberLabel"},
          {"Pinochle4PlayerResults", {"Panel", "Title"}, "Label"},
          {"Pinochle4PlayerResults", {"Panel", "TrickReviewHand"}, "PressButton"},
          {"Pinochle4PlayerResults", {"Panel", "OK"}, "PressButton"},
          {"TrickReviewHandPinochle4Players", {"Panel", "TrickText", "TrickPrevious"}, "PressButton"},
          {"TrickReviewHandPinochle4Players", {"Panel", "TrickText", "TrickNext"}, "PressButton"},
          {"TrickReviewHandPinochle4Players", {"Panel", "HandCards"}, "Container"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Trick"}, "Container"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Melds"}, "Container"},
          {"TrickReviewHandPinochle4Players", {"Panel", "MeldsButton"}, "PressButton"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Melds", "MeldsValue0"}, "Label"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Melds", "MeldsValue1"}, "Label"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Melds", "MeldsValue2"}, "Label"},
          {"TrickReviewHandPinochle4Players", {"Panel", "Melds", "MeldsValue3"}, "Label"},
          {"CrazyEightsSuit", {"Panel", "HeartsNumber"}, "NumberLabel"},
          {"CrazyEightsSuit", {"Panel", "Spades"}, "PressButton"},
          {"CrazyEightsSuit", {"Panel", "SpadesNumber"}, "NumberLabel"},
          {"CrazyEightsSuit", {"Panel", "Diamonds"}, "PressButton"},
          {"CrazyEightsSuit", {"Panel", "DiamondsNumber"}, "NumberLabel"},
          {"CrazyEightsSuit", {"Panel", "Clubs"}, "PressButton"},
          {"CrazyEightsSuit", {"Panel", "ClubsNumber"}, "NumberLabel"},
          {"CrazyEightsSuit", {"Panel", "Cancel"}, "PressButton"},
          {"CrazyEightsResultsScoring", {"Panel", "Title"}, "Label"},
          {"CrazyEightsResultsScoring", {"Panel", "Name0"}, "Label"},
          {"CrazyEightsResultsScoring", {"Panel", "ScoreChange0"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Score0"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Name1"}, "Label"},
          {"CrazyEightsResultsScoring", {"Panel", "ScoreChange1"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Score1"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Name2"}, "Label"},
          {"CrazyEightsResultsScoring", {"Panel", "ScoreChange2"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Score2"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Name3"}, "Label"},
          {"CrazyEightsResultsScoring", {"Panel", "ScoreChange3"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "Score3"}, "NumberLabel"},
          {"CrazyEightsResultsScoring", {"Panel", "OK"}, "PressButton"},
          {"TablePokerGame", {"ButtonContainerBottom"}, "Container"},
          {"TablePokerGame", {"ChipContainerTop"}, "Container"},
          {"TablePokerGame", {"ChipContainerBottom"}, "Container"},
          {"TablePokerGame", {"PlayerPanelContainer"}, "Container"},
          {"TablePokerGame", {"DialogContainer"}, "Container"},
          {"TablePokerGame", {"CardPileContainer"}, "Container"},
          {"TablePokerGame", {"CardContainerBottom"}, "Container"},
          {"TablePokerGame", {"CardContainerTop"}, "Container"},
          {"TablePokerGame", {"HelpLabelContainer"}, "Container"},
          {"TablePokerGame", {"CurrentStateText"}, "Label"},
          {"TablePokerAnte", {"Panel", "Ante"}, "PressButton"},
          {"TablePokerAnte", {"Panel", "SitOut"}, "PressButton"},
          {"TablePokerBet", {"Panel", "Fold"}, "PressButton"},
          {"TablePokerBet", {"Panel", "Check"}, "PressButton"},
          {"TablePokerBet", {"Panel", "Call"}, "PressButton"},
          {"TablePokerBet", {"Panel", "Bet"}, "PressButton"},
          {"TablePokerBet", {"Panel", "Raise"}, "PressButton"},
          {"TablePokerBet", {"Panel", "BetIncrease"}, "PressButton"},
          {"TablePokerBet", {"Panel", "BetDecrease"}, "PressButton"},
          {"TablePokerBet", {"Panel", "CallAmount"}, "NumberLabel"},
          {"TablePokerBet", {"Panel", "BetAmount"}, "NumberLabel"},
          {"TablePokerResults", {"Panel", "Title"}, "Label"},
          {"TablePokerResults", {"Panel", "OK"}, "PressButton"},
          {"TablePokerResults", {"Panel", "Name0"}, "Label"},
          {"TablePokerResults", {"Panel", "Score0"}, "NumberLabel"},
          {"TablePokerResults", {"Panel", "Name1"}, "Label"},
          {"TablePokerResults", {"Panel", "Score1"}, "NumberLabel"},
          {"TablePokerResults", {"Panel", "Name2"}, "Label"},
          {"TablePokerResults", {"Panel", "Score2"}, "NumberLabel"},
          {"TablePokerResults", {"Panel", "Name3"}, "Label"},
          {"TablePokerResults", {"Panel", "Score3"}, "NumberLabel"},
          {"TraditionalSolitaireGame", {"ButtonContainerBottom"}, "Container"},
          {"TraditionalSolitaireGame", {"ChipContainerTop"}, "Container"},
          {"TraditionalSolitaireGame", {"ChipContainerBottom"}, "Container"},
          {"TraditionalSolitaireGame", {"PlayerPanelContainer"}, "Container"},
          {"TraditionalSolitaireGame", {"DialogContainer"}, "Container"},
          {"TraditionalSolitaireGame", {"CardPileContainer"}, "Container"},
          {"TraditionalSolitaireGame", {"CardContainerBottom"}, "Container"},
          {"TraditionalSolitaireGame", {"CardContainerTop"}, "Container"},
          {"TraditionalSolitaireGame", {"HelpLabelContainer"}, "Container"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickPrevious"}, "PressButton"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickNext"}, "PressButton"},
          {"TrickReviewHand4Players", {"Panel", "HandCards"}, "Container"},
          {"TrickReviewPrevious4Players", {"Panel", "Done"}, "PressButton"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "Cards"}, "Container"},
          {"TrickReviewPrevious4Players", {"Panel", "TrickText", "TrickNumber"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "TrickText", "TrickLeader"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "TrickText", "TrickWinner"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "TrickText", "TrickPointsTaken"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "Cards", "Card0"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickLeaderIcon0"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickWinnerIcon0"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "PlayerName0"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "CardValue0"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "Cards", "Card1"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickLeaderIcon1"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickWinnerIcon1"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "PlayerName1"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "CardValue1"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "Cards", "Card2"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickLeaderIcon2"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickWinnerIcon2"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "PlayerName2"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "CardValue2"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "Cards", "Card3"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickLeaderIcon3"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "TrickWinnerIcon3"}, "Sprite"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "PlayerName3"}, "Label"},
          {"TrickReviewPrevious4Players", {"Panel", "Trick", "CardValue3"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Done"}, "PressButton"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "Cards"}, "Container"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickNumber"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickLeader"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickWinner"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "TrickText", "TrickPointsTaken"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "Cards", "Card0"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickLeaderIcon0"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickWinnerIcon0"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "PlayerName0"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "CardValue0"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "Cards", "Card1"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickLeaderIcon1"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickWinnerIcon1"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "PlayerName1"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "CardValue1"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "Cards", "Card2"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickLeaderIcon2"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickWinnerIcon2"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "PlayerName2"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "CardValue2"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "Cards", "Card3"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickLeaderIcon3"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "TrickWinnerIcon3"}, "Sprite"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "PlayerName3"}, "Label"},
          {"TrickReviewHand4Players", {"Panel", "Trick", "CardValue3"}, "Label"},
      };
      // Each entry walks down one name at a time. Once a level has no match, every later level
      // stays null, so a missing parent and a missing child both end in the one report for that
      // entry.
      for (const auto& widget : widgets)
      {
         std::string path = widget.layer;
         // Only the first graphics path is used for these layers, and a layer whose Widgets.json
         // is missing or broken leaves the walk at null from the start.
         const JSONValue* at = DocumentGet(graphicsPrefixes.front() + "GUI/" + widget.layer + "/Widgets");
         for (const char* name : widget.names)
         {
            // The path grows with each name so the report shows the whole route, e.g.
            // "GinRummyResults.Panel.Player0.Deadwood".
            path += std::string(".") + name;
            const JSONValue* children = at ? at->ItemGet("Children") : nullptr;
            const JSONValue* found = nullptr;
            // Every child is compared and the last one with a matching "Name" wins, so of two
            // siblings named alike the later one is checked.
            for (i32 i = 0; children && i < children->CountGet(); i++)
            {
               const char* childName = StringMemberGet(children->ElementGet(i), "Name");
               found = childName && std::strcmp(childName, name) == 0 ? children->ElementGet(i) : found;
            }
            at = found;
         }
         const char* type = StringMemberGet(at, "Type");
         // A widget found with another type gives the same line as one not found, since both the
         // name and the type must match.
         if (!type || std::strcmp(type, widget.type) != 0)
         {
            Report(where, "needs the widget " + Quoted(path) + " of type " + Quoted(widget.type));
         }
      }
   }

   // The portrait constants against the generated part files: every sprite the counts and skin
   // lists offer rests, mouths talk and eyes blink; pairs are numbered alike; every character's
   // face names sprites that exist.
   void PortraitsCheck()
   {
      const std::string where = "Scripts/BuildConsts.json";
      const JSONValue* consts = DocumentGet("Scripts/BuildConsts");
      if (!consts)
      {
         // A missing or broken file was already reported by ConstantsCheck or JSONFilesCheck.
         return;
      }
      const JSONValue* counts = consts->ItemGet("PortraitPartCounts");
      if (counts->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report(where, "\"PortraitPartCounts\" is not an object");
         return;
      }
      // A part's count is read by the part's name from "PortraitPartCounts"; portraitPartNames
      // maps each part index to that name.
      auto countGet = [counts](i32 part) { return counts->ItemGet(portraitPartNames[part])->IntValueGet(); };
      // Checks one numbered sprite of a part, each animation in the part's own sprite file. "Rest"
      // is always checked, "Talk" too for the mouth and "Blink" for either eye. Sprite 7 of the
      // mouth is looked for as "007_Rest" and "007_Talk".
      auto spriteCheck = [this](const std::string& at, i32 part, i32 sprite)
      {
         // Three digits, an underscore and the longest animation name, "Blink", fit well inside 32
         // bytes; snprintf would cut a longer number rather than overrun.
         char name[32];
         std::vector<const char*> animations = {"Rest"};
         if (part == PORTRAIT_PART_MOUTH)
         {
            animations.push_back("Talk");
         }
         if (part == PORTRAIT_PART_EYE_LEFT || part == PORTRAIT_PART_EYE_RIGHT)
         {
            animations.push_back("Blink");
         }
         const JSONValue* file = SpriteFileGet(portraitPartFolders[part]);
         for (const char* animation : animations)
         {
            std::snprintf(name, sizeof(name), "%03d_%s", sprite, animation);
            AnimationCheck(at, portraitPartFolders[part], name);
            if (file && file->ItemGet(name)->TypeGet() != JSONValue::TYPE_NULL)
            {
               // The frames are checked under a location that names the count or character asking
               // for the sprite, which SpriteFileGet's own frame walk does not give.
               FramesCheck(at + " " + Quoted(name), file->ItemGet(name));
            }
         }
      };
      for (i32 part = 0; part < PORTRAIT_PART_COUNT; ++part)
      {
         const std::string at = where + " \"PortraitPartCounts\" " + Quoted(portraitPartNames[part]);
         // A count below one offers nothing, and the loop below then checks no sprite.
         if (countGet(part) < 1)
         {
            Report(at, "offers no sprite");
         }
         // Sprites are numbered from 1 up to the count itself, so a count of 3 checks sprites 1, 2
         // and 3.
         for (i32 sprite = 1; sprite <= countGet(part); ++sprite)
         {
            spriteCheck(at, part, sprite);
         }
      }
      // Each pair is drawn as two halves sharing one number, so their counts must match: with 5
      // fronts and 4 backs, front 5 would have no back.
      const i32 pairs[][2] = {{PORTRAIT_PART_BODY_FRONT, PORTRAIT_PART_BODY_BACK},
                              {PORTRAIT_PART_HAIR_FRONT, PORTRAIT_PART_HAIR_BACK},
                              {PORTRAIT_PART_ACCESSORY_FRONT, PORTRAIT_PART_ACCESSORY_BACK},
                              {PORTRAIT_PART_EYE_LEFT, PORTRAIT_PART_EYE_RIGHT},
                              {PORTRAIT_PART_EYEBROW_LEFT, PORTRAIT_PART_EYEBROW_RIGHT}};
      for (const auto& pair : pairs)
      {
         if (countGet(pair[0]) != countGet(pair[1]))
         {
            Report(where, "\"PortraitPartCounts\" of " + Quoted(portraitPartNames[pair[0]]) + " and " +
                              Quoted(portraitPartNames[pair[1]]) + " differ: the halves share numbers");
         }
      }
      const JSONValue* skins = consts->ItemGet("PortraitSkinSpecificParts");
      // The skin lists are read by position: list 0 offers head bases, 1 mouths, 2 eyes, 3 noses
      // and 4 necks. Each number must fall within that part's count. The left eye's count bounds
      // both eyes, the pair check having made the two counts equal.
      const i32 slotParts[PORTRAIT_SKIN_SLOT_COUNT] = {PORTRAIT_PART_HEAD_BASE, PORTRAIT_PART_MOUTH,
                                                       PORTRAIT_PART_EYE_LEFT, PORTRAIT_PART_NOSE,
                                                       PORTRAIT_PART_NECK};
      for (i32 skin = 0; skin < SKIN_TYPE_COUNT; ++skin)
      {
         const std::string at = where + " \"PortraitSkinSpecificParts\" " + Quoted(skinTypeNames[skin]);
         const JSONValue* lists = skins->ItemGet(skinTypeNames[skin]);
         for (i32 slot = 0; slot < PORTRAIT_SKIN_SLOT_COUNT; ++slot)
         {
            const JSONValue* list = lists->ElementGet(slot);
            // A list that is absent, not an array or empty gives one report, and its numbers are
            // not read.
            if (list->TypeGet() != JSONValue::TYPE_ARRAY || list->CountGet() == 0)
            {
               Report(at, "list " + std::to_string(slot) + " is missing or empty");
               continue;
            }
            for (i32 i = 0; i < list->CountGet(); ++i)
            {
               const i32 sprite = list->ElementGet(i)->IntValueGet();
               if (sprite < 1 || sprite > countGet(slotParts[slot]))
               {
                  Report(at, "offers sprite " + std::to_string(sprite) + " beyond the part's count");
               }
            }
         }
      }
      const JSONValue* exclusive = consts->ItemGet("PortraitGenderExclusiveParts");
      // The male list of facial hair: GENDER_MALE picks the gender's entry and
      // PORTRAIT_PART_FACIAL_HAIR the part's list inside it.
      const JSONValue* maleFacialHair =
          exclusive->ElementGet(GENDER_MALE)->ElementGet(PORTRAIT_PART_FACIAL_HAIR);
      // Every facial hair sprite from 1 to the count must be in that list; one missing from it is
      // reported.
      for (i32 sprite = 1; sprite <= countGet(PORTRAIT_PART_FACIAL_HAIR); ++sprite)
      {
         bool listed = false;
         for (i32 i = 0; i < maleFacialHair->CountGet(); ++i)
         {
            listed = listed || maleFacialHair->ElementGet(i)->IntValueGet() == sprite;
         }
         if (!listed)
         {
            Report(where,
                   "facial hair " + std::to_string(sprite) + " is not male-only: random women would wear it");
         }
      }
      const JSONValue* characters = consts->ItemGet("Characters");
      // At least eight characters are needed; the report does not say which are missing.
      if (characters->CountGet() < 8)
      {
         Report(where, "\"Characters\" holds fewer than eight characters");
      }
      std::set<std::string> faces;
      for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         // Each character's key doubles as the text key of its name, so "Characters" and the
         // English texts must agree.
         const std::string at = where + " character " + Quoted(it.node->key);
         TextKeyCheck(at, it.node->key, "name");
         const JSONValue* face = it.node->value->ItemGet("Portrait");
         const char* skin = StringMemberGet(face, "SkinType");
         const char* gender = StringMemberGet(face, "Gender");
         // Both names must resolve to known values; one report per character, whichever of the two
         // fails.
         if (PortraitSkinTypeFromName(skin) < 0 || PortraitGenderFromName(gender) < 0)
         {
            Report(at, "has no valid \"SkinType\" and \"Gender\"");
         }
         // The identity joins skin, gender and every part's number. Two characters alike in all of
         // these give the same string, leaving the faces set smaller than the character count.
         std::string identity = std::string(skin ? skin : "") + (gender ? gender : "");
         for (i32 part = 0; part < PORTRAIT_PART_COUNT; ++part)
         {
            // Each part's ID sits at Portrait.Parts.<part name>.ID.
            const JSONValue* id = face->ItemGet("Parts")->ItemGet(portraitPartNames[part])->ItemGet("ID");
            const i32 sprite = id->IntValueGet();
            identity += " " + std::to_string(sprite);
            // An ID must be a number, either -1 or from 1 up to the part's count. 0, -2 and
            // anything above the count are reported. -1 is accepted without a sprite check, and a
            // positive ID has its sprite checked as the counts' sprites are.
            if (id->TypeGet() != JSONValue::TYPE_NUMBER || sprite == 0 || sprite < -1 ||
                sprite > countGet(part))
            {
               Report(at, "names no sprite of " + Quoted(portraitPartNames[part]));
            }
            else if (sprite > 0)
            {
               spriteCheck(at, part, sprite);
            }
         }
         faces.insert(identity);
      }
      // With no characters the set and the count are both zero; the second test keeps that case
      // out.
      if (static_cast<i32>(faces.size()) != characters->CountGet() && characters->CountGet() > 0)
      {
         Report(where, "two characters share one face");
      }
   }

   // The lines the characters say, their groups, and the balloon's sprites and font.
   void DialogsCheck()
   {
      const std::string where = "Scripts/DialogConsts.json";
      const JSONValue* dialogs = DocumentGet("Scripts/DialogConsts");
      if (!dialogs)
      {
         // Unlike the build constants, a missing dialog file is reported here, since only this
         // check reads it.
         Report(where, "missing or broken");
         return;
      }
      const JSONValue* lines = dialogs->ItemGet("Dialogs");
      // Each dialog's "TextKey" must be an English text; an absent one is not reported,
      // TextKeyCheck ignoring a null key.
      for (JSONValue::Iterator it = lines->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         const std::string line = where + " dialog " + Quoted(it.node->key);
         TextKeyCheck(line, StringMemberGet(it.node->value, "TextKey"), "TextKey");
         // Spoken at build time in every language.
         const char* speech = StringMemberGet(it.node->value, "Speech");
         if (!speech)
         {
            Report(line, "has no \"Speech\"");
            continue;
         }
         // Each listed language needs the recording: language "English" and speech "Hello" need
         // "Speech/English/Hello.snd". The languages come from ConstantsCheck, which Run calls
         // first.
         for (const std::string& language : languages)
         {
            FilesFind(line, "speech", {"Speech/" + language + "/" + speech + ".snd"});
         }
      }
      const JSONValue* groups = dialogs->ItemGet("DialogGroups");
      // Each group is an array of dialog names, and every one must be an object in "Dialogs"; a
      // non-string element is reported the same way.
      for (JSONValue::Iterator it = groups->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         for (i32 i = 0; i < it.node->value->CountGet(); ++i)
         {
            const char* line = it.node->value->ElementGet(i)->StringValueGet();
            if (!line || lines->ItemGet(line)->TypeGet() != JSONValue::TYPE_OBJECT)
            {
               Report(where + " group " + Quoted(it.node->key), "names a line that is not in \"Dialogs\"");
            }
         }
      }
      // The lines the games have every character say.
      const JSONValue* build = DocumentGet("Scripts/BuildConsts");
      // Without the build constants the two loops below do not run, since each tests build before
      // reading characters.
      const JSONValue* characters = build ? build->ItemGet("Characters") : groups;
      // One voice a character, none alike; a line's one recording is in one speaker's voice, so no
      // line is handed out by the groups of two characters.
      std::map<std::string, std::string> voices;
      std::map<std::string, std::string> speakers;
      // One pass per character: its voice must be complete and unlike every other character's, and
      // the lines its groups hand out must be its own.
      for (JSONValue::Iterator it = characters->ItemsBegin(); build && it.ValidCheck(); it.Next())
      {
         const std::string character = it.node->key;
         const JSONValue* voice = it.node->value->ItemGet("Voice");
         const char* variant = StringMemberGet(voice, "Variant");
         if (!variant || !voice->ItemNumberCheck("Pitch") || !voice->ItemNumberCheck("Speed"))
         {
            Report("Scripts/BuildConsts.json character " + Quoted(character.c_str()),
                   "has no \"Voice\" with \"Variant\", \"Pitch\" and \"Speed\"");
            continue;
         }
         // Pitch and speed are read as integers, so variant V, pitch 50 and speed 170 give the key
         // "V 50 170". A second character with those three values fails to enter the map and is
         // reported with the first one's name.
         const std::string sound = std::string(variant) + " " +
                                   std::to_string(voice->ItemGet("Pitch")->IntValueGet()) + " " +
                                   std::to_string(voice->ItemGet("Speed")->IntValueGet());
         if (!voices.emplace(sound, character).second)
         {
            Report("Scripts/BuildConsts.json character " + Quoted(character.c_str()),
                   "speaks in the voice of " + voices[sound]);
         }
         // A group belongs to the character when the group's key begins with the character's key,
         // as "<Character>_<LINE>" does.
         for (JSONValue::Iterator group = groups->ItemsBegin(); group.ValidCheck(); group.Next())
         {
            if (std::string(group.node->key).compare(0, character.size(), character) != 0)
            {
               continue;
            }
            for (i32 i = 0; i < group.node->value->CountGet(); ++i)
            {
               const char* said = group.node->value->ElementGet(i)->StringValueGet();
               // speakers keeps the first character that handed out each line, since emplace does
               // not replace. A line handed out again by another character is reported with both
               // names. A non-string element is stored under "" but never reported.
               auto known = speakers.emplace(said ? said : "", character);
               if (said && known.first->second != character)
               {
                  Report(where + " dialog " + Quoted(said),
                         "is said by " + known.first->second + " and by " + character +
                             ", but has one recording: give each character a line of its own");
               }
            }
         }
      }
      // Every character needs an array group "<Character>_<LINE>" for each line below; a missing
      // one is named in full.
      for (JSONValue::Iterator it = characters->ItemsBegin(); build && it.ValidCheck(); it.Next())
      {
         for (const char* line :
              {"WAR_TIME_FOR_WAR", "CRAZY_EIGHTS_QUEEN_PLAYED_ON_ME", "CRAZY_EIGHTS_I_PENALTY_DRAW_TWO",
               "CRAZY_EIGHTS_I_PENALTY_DRAW_FOUR", "CRAZY_EIGHTS_I_PENALTY_DRAW_SIX",
               "CRAZY_EIGHTS_I_PENALTY_DRAW_EIGHT", "CRAZY_EIGHTS_I_DRAW_MANY",
               "CRAZY_EIGHTS_JACK_PLAYED_ON_YOU", "CRAZY_EIGHTS_QUEEN_PLAYED_ON_YOU",
               "CRAZY_EIGHTS_JACK_PLAYED_ON_ME", "CRAZY_EIGHTS_I_CHOOSE_RED", "CRAZY_EIGHTS_I_CHOOSE_YELLOW",
               "CRAZY_EIGHTS_I_CHOOSE_GREEN", "CRAZY_EIGHTS_I_CHOOSE_BLUE", "GENERIC_I_WIN_HAND_SMALL",
               "CARD_SHARED_I_WIN_HAND", "GENERIC_I_WIN_HAND_BIG"})
         {
            const std::string group = std::string(it.node->key) + "_" + line;
            if (groups->ItemGet(group.c_str())->TypeGet() != JSONValue::TYPE_ARRAY)
            {
               Report(where, "no group " + Quoted(group.c_str()));
            }
         }
      }
      const JSONValue* balloon = dialogs->ItemGet("DialogWidget");
      const char* spriteFile = StringMemberGet(balloon, "SpriteResourceFilename");
      // The balloon needs both a sprite file and a font; without either, nothing more of it is
      // checked.
      if (!spriteFile || !StringMemberGet(balloon, "Font"))
      {
         Report(where, "\"DialogWidget\" names no sprite resource file or font");
         return;
      }
      FontCheck(where + " \"DialogWidget\"", StringMemberGet(balloon, "Font"));
      for (const char* sprite : {"BackgroundSprite", "ContinueIndicatorSprite"})
      {
         // A sprite without an "Animation" is checked under the empty name, which AnimationCheck
         // reports unless the file has an animation with that name.
         const char* animation = StringMemberGet(balloon->ItemGet(sprite), "Animation");
         AnimationCheck(where + " \"DialogWidget\" " + Quoted(sprite), spriteFile,
                        animation ? animation : "");
      }
   }

   // The multi-player table's constants: the panels built from the global constants, the
   // characters' address suffixes and the four-player trick games' template.
   void TrickTablesCheck()
   {
      const std::string where = "Scripts/BuildConsts.json";
      const JSONValue* consts = DocumentGet("Scripts/BuildConsts");
      if (!consts)
      {
         return;
      }
      const JSONValue* panel = consts->ItemGet("PlayerPanelWidget");
      const char* spriteFile = StringMemberGet(panel, "SpriteResourceFilename");
      // The panel's widget tree is walked with an explicit stack, so children at any depth are
      // seen. Their order does not matter, since only a set of names and each animation are kept.
      std::vector<const JSONValue*> pending = {panel};
      std::set<std::string> names;
      while (!pending.empty())
      {
         const JSONValue* widget = pending.back();
         pending.pop_back();
         // A widget without "Children", or with a non-array there, adds no children and is not
         // reported.
         const JSONValue* children = widget->ItemGet("Children");
         for (i32 i = 0; children->TypeGet() == JSONValue::TYPE_ARRAY && i < children->CountGet(); i++)
         {
            pending.push_back(children->ElementGet(i));
         }
         const char* name = StringMemberGet(widget, "Name");
         const char* animation = StringMemberGet(widget, "Animation");
         // Names are collected from every depth, so a required child such as "Portrait" may sit
         // inside "PortraitContainer". An unnamed widget adds "", which satisfies no requirement.
         names.insert(name ? name : "");
         if (animation)
         {
            // Animations come from the panel's own sprite file. When it names none, AnimationCheck
            // reports each one as having no file to come from.
            AnimationCheck(where + " \"PlayerPanelWidget\"", spriteFile ? spriteFile : "", animation);
         }
      }
      // The frame's two looks are set by the code.
      for (const char* animation : {"FrameOn", "FrameOff"})
      {
         AnimationCheck(where + " \"PlayerPanelWidget\"", spriteFile ? spriteFile : "", animation);
      }
      for (const char* name :
           {"Plaque", "Frame", "Background", "PortraitContainer", "Portrait", "Text0", "Text1", "Text2",
            "IconDealer", "IconWinner", "IconCribbagePegRed", "IconCribbagePegBlue"})
      {
         // Each name in the list must appear somewhere in the panel's tree.
         if (!names.count(name))
         {
            Report(where, "\"PlayerPanelWidget\" has no child " + Quoted(name));
         }
      }
      for (const char* key : {"TeamPanelWidget", "CommonPanelWidget"})
      {
         // Unlike the player panel, only the direct children of these two panels are searched for
         // "Text".
         const JSONValue* children = consts->ItemGet(key)->ItemGet("Children");
         bool text = false;
         for (i32 i = 0; children->TypeGet() == JSONValue::TYPE_ARRAY && i < children->CountGet(); i++)
         {
            const char* name = StringMemberGet(children->ElementGet(i), "Name");
            text = text || (name && std::strcmp(name, "Text") == 0);
         }
         if (!text)
         {
            Report(where, Quoted(key) + " has no \"Text\" container");
         }
      }
      for (const char* key :
           {"DialogWidgetSize", "DialogWidgetPlayerLeftOffset", "DialogWidgetPlayerRightOffset"})
      {
         // Each of these three members must hold a point the JSON value reads as one.
         if (!consts->ItemPoint2FCheck(key))
         {
            Report(where, Quoted(key) + " is not a point");
         }
      }
      const JSONValue* characters = consts->ItemGet("Characters");
      for (JSONValue::Iterator it = characters->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         if (!StringMemberGet(it.node->value, "AddressDialogGroupSuffix"))
         {
            Report(where,
                   "character " + Quoted(it.node->key) + " has no string \"AddressDialogGroupSuffix\"");
         }
      }
      // The four-player trick games' template sits in "MinigameConstsTemplates". When it is
      // absent, every member read below is null and each is reported.
      const JSONValue* trick = consts->ItemGet("MinigameConstsTemplates")->ItemGet("TrickTaking4Players");
      for (const char* key : {"PlayerPanelPositions", "TrickReviewHandHands"})
      {
         if (trick->ItemGet(key)->TypeGet() != JSONValue::TYPE_ARRAY)
         {
            Report(where, "\"TrickTaking4Players\" has no array " + Quoted(key));
         }
      }
      // Four members are tested together and share one report naming all of them.
      if (trick->ItemGet("DelayTrickTake")->TypeGet() != JSONValue::TYPE_NUMBER ||
          trick->ItemGet("TrickReviewPreviousButton")->TypeGet() != JSONValue::TYPE_OBJECT ||
          !trick->ItemPoint2FCheck("TrickReviewPreviousButtonPosition") ||
          !StringMemberGet(trick, "TrickReviewCardSize"))
      {
         Report(where, "\"TrickTaking4Players\" lacks its delay, review button or review card size");
      }
      const char* cardSize = StringMemberGet(trick, "TrickReviewCardSize");
      // The "H_1" animation of the default front style must exist at the review's card size: style
      // S and size Small give "Sprites/Cards/Fronts/S/Small". No default style means no check.
      const char* cardStyle =
          StringMemberGet(GraphicsDocumentGet("GraphicsConsts", nullptr), "CardFrontStyleDefault");
      if (cardSize && cardStyle)
      {
         AnimationCheck(where + " \"TrickReviewCardSize\"",
                        std::string("Sprites/Cards/Fronts/") + cardStyle + "/" + cardSize, "H_1");
      }
      const JSONValue* states = trick->ItemGet("TrumpIndicatorWidget")->ItemGet("Children");
      // Exactly nine children are required, while the animation of each child present is checked
      // whatever their number.
      if (states->TypeGet() != JSONValue::TYPE_ARRAY || states->CountGet() != 9)
      {
         Report(where, "\"TrumpIndicatorWidget\" does not hold the nine trump states");
      }
      for (i32 i = 0; states->TypeGet() == JSONValue::TYPE_ARRAY && i < states->CountGet(); i++)
      {
         const char* animation = StringMemberGet(states->ElementGet(i), "Animation");
         AnimationCheck(where + " \"TrumpIndicatorWidget\"", "GUI/NonSolitaireFrontendBasedCardGame/Sprites",
                        animation ? animation : "");
      }
   }

   // Splits on separator and drops empty pieces: "a|b" gives "a" and "b", while "", "|" and
   // "a||b|" give nothing, nothing and "a", "b". The loop runs while start is at most the size, so
   // a last piece without a separator is taken; start then passes the end and the loop stops.
   static std::vector<std::string> Split(const std::string& text, char separator)
   {
      std::vector<std::string> parts;
      size_t start = 0;
      while (start <= text.size())
      {
         size_t end = text.find(separator, start);
         end = end == std::string::npos ? text.size() : end;
         if (end > start)
         {
            parts.push_back(text.substr(start, end - start));
         }
         start = end + 1;
      }
      return parts;
   }

   // LanguageNameGet is read from index 0 until it returns null, so every name the text manager
   // knows is compared. An unknown name and a missing folder are reported separately, as the
   // MissingLanguageFolder and UnknownLanguage faults show.
   void LanguageCheck(const std::string& where, const std::string& language)
   {
      bool known = false;
      for (u32 i = 0; TextManager::LanguageNameGet(i); i++)
      {
         known = known || language == TextManager::LanguageNameGet(i);
      }
      if (!known)
      {
         Report(where, "language " + Quoted(language) + " is not one the text manager knows");
      }
      const std::string folder = "Text/" + language;
      // The folder must exist with exactly this case; a "Text/french" beside a wanted
      // "Text/French" adds the case hint.
      if (folders.count(folder) == 0)
      {
         Report(where,
                "language " + Quoted(language) + " has no folder " + folder + "/" + CaseHintGet({folder}));
      }
   }

   void SongCheck(const std::string& where, const std::string& song)
   {
      // Songs are looked for as "Music/<song>.snd" from the root, so "Theme" needs
      // "Music/Theme.snd".
      FilesFind(where, "song " + Quoted(song), {"Music/" + song + ".snd"});
   }

   // ---------------------------------------------------------------------------------------
   // Texts: the English keys every widget may name, and the fonts named by tags in any language.

   void TextsCheck()
   {
      // English is always read, listed or not, since every key check compares with it; the set
      // also drops a language listed twice.
      std::set<std::string> languageFolders(languages.begin(), languages.end());
      languageFolders.insert("English");
      // Per language, every key of its files; and the English file each English key comes from.
      std::map<std::string, std::set<std::string>> keysByLanguage;
      std::map<std::string, std::string> englishFiles;
      for (const std::string& language : languageFolders)
      {
         for (const char* fileName : textFileNames)
         {
            const std::string name = "Text/" + language + "/" + fileName;
            const JSONValue* texts = DocumentGet(name);
            // A language may leave out any of the three files. A file that exists but does not
            // parse was reported by JSONFilesCheck.
            if (!texts)
            {
               continue;
            }
            if (texts->TypeGet() != JSONValue::TYPE_OBJECT)
            {
               Report(name + ".json", "is not a JSON object");
               continue;
            }
            for (JSONValue::Iterator it = texts->ItemsBegin(); it.ValidCheck(); it.Next())
            {
               // A key found in any of the language's three files counts as present. A language
               // may spread its keys over files differently from English, as French does in the
               // translation test.
               keysByLanguage[language].insert(it.node->key);
               if (language == "English")
               {
                  // emplace keeps the first file naming a key, in the order Text, DialogText,
                  // TextNew, so a key in two English files is reported against the first.
                  englishFiles.emplace(it.node->key, name + ".json");
               }
               const char* text = it.node->value->StringValueGet();
               const std::string where = name + ".json key " + Quoted(it.node->key);
               // Every value goes through CountedFormsCheck. The text stored for a counted text is
               // its joined forms, so SharedWordsCheck compares counted texts form by form.
               textsByLanguage[language][it.node->key] = CountedFormsCheck(where, it.node->value, language);
               // Only English plain strings are searched for a count before a noun; counted texts
               // are already split into forms.
               if (language == "English" && text && CountBeforeNounCheck(text))
               {
                  Report(where, "prints a count with a counted noun; give it the forms of a counted text");
               }
               // The first English file holding a key gives its text. A key whose value is not a
               // string is stored with an empty text, so it still counts as present for
               // TextKeyCheck.
               if (language == "English" && !englishTexts.count(it.node->key))
               {
                  englishTexts[it.node->key] = text ? text : "";
               }
               if (text)
               {
                  // Tags are checked in every language, but only for fonts. The sprite file is
                  // known only once a widget shows the text, and WidgetCheck checks the sprites
                  // there.
                  TagsCheck(name + ".json key " + Quoted(it.node->key), text, nullptr);
               }
               // Score lines the cribbage scorer formats with its points, Gaps' reshuffle count and
               // Spades' results lines.
               const std::string key = it.node->key;
               // Each of these keys must pass CribbageLineFormatCheck. "Runs: %s" for "RunInHand"
               // is the case the ScoreLineWithAnotherConversion fault uses.
               if ((key == "FifteenInHand" || key == "RunInHand" || key == "ShuffleWithNumber" ||
                    key == "ScoreBidMade" || key == "ScoreBidNotMade" || key == "ScoreOverBid") &&
                   !CribbageLineFormatCheck(text))
               {
                  Report(name + ".json key " + Quoted(key), "is not a format with exactly one %d");
               }
               // Memory Match's score lines: count, factor and product.
               if (key == "MultiplyScoreFormat" && !IntegerFormatCheck(text, 3))
               {
                  Report(name + ".json key " + Quoted(key), "is not a format with exactly three %d");
               }
            }
         }
      }
      // Runs once all languages are read, as it compares every language's texts with the English
      // ones.
      SharedWordsCheck();
      // The program shows English for an untranslated key; the data must not rely on that. A
      // language without a folder is reported once by LanguageCheck instead of key by key.
      for (const std::string& language : languageFolders)
      {
         // English is the reference and is not compared with itself. A language without a folder
         // was reported once by LanguageCheck.
         if (language == "English" || folders.count("Text/" + language) == 0)
         {
            continue;
         }
         const std::set<std::string>& keys = keysByLanguage[language];
         // Each English key missing from all of this language's files gives its own line naming
         // the English file. In the translation test German lacks "OK", giving exactly one line.
         for (const auto& english : englishFiles)
         {
            if (!keys.count(english.first))
            {
               Report("Text/" + language, "text " + Quoted(english.first) + " of " + english.second +
                                              " is not translated into " + language);
            }
         }
      }
   }

   // A text is a string, or the forms of a counted text: one per form its language tells apart,
   // each with the count once. Returns what the text reads as for comparing (forms joined by '|').
   std::string CountedFormsCheck(const std::string& where, const JSONValue* value,
                                 const std::string& language)
   {
      // A string is returned as it is and needs no forms. A number, object or null value is
      // reported and compares as "".
      if (value->StringValueGet())
      {
         return value->StringValueGet();
      }
      if (value->TypeGet() != JSONValue::TYPE_ARRAY)
      {
         Report(where, "is neither a text nor the forms of a counted text");
         return "";
      }
      u32 index = 0;
      // The language's index is found by name. A name the text manager does not know falls back to
      // index 0's form count, its own problem being reported by LanguageCheck.
      while (index < TEXT_LANGUAGE_COUNT && language != TextManager::LanguageNameGet(index))
      {
         ++index;
      }
      const u32 wanted = TextManager::PluralFormCountGet(index < TEXT_LANGUAGE_COUNT ? index : 0);
      // The number of forms must equal the language's form count. The tests show English and
      // German with 2 and Russian with 3, so a Russian text of two forms reads "has 2 forms, where
      // Russian counts with 3".
      if (static_cast<u32>(value->CountGet()) != wanted)
      {
         Report(where, "has " + std::to_string(value->CountGet()) + " forms, where " + language +
                           " counts with " + std::to_string(wanted));
      }
      // The forms are joined between bars with a bar at each end: ["%d Card", "%d Cards"] becomes
      // "|%d Card|%d Cards|". A non-string form adds an empty piece after being reported.
      std::string joined = "|";
      for (i32 i = 0; i < value->CountGet(); ++i)
      {
         const char* form = value->ElementGet(i)->StringValueGet();
         // Each form must pass IntegerFormatCheck with one integer, so ["%d trick", "tricks"]
         // reports form 1.
         if (!IntegerFormatCheck(form, 1))
         {
            Report(where, "form " + std::to_string(i) + " is not a text with exactly one %d");
         }
         joined += std::string(form ? form : "") + "|";
      }
      return joined;
   }

   // "%d points", "%d Cards": a count written before one of the nouns the program counts, which
   // reads wrong wherever a language has more than one plural form.
   static bool CountBeforeNounCheck(const std::string& text)
   {
      // The nouns match as prefixes of the word after the count, so singular and plural both hit:
      // "card" matches "Cards", "trick" matches "tricks".
      static const char* const nouns[] = {"card", "point",  "trick", "game",
                                          "hand", "minute", "hour",  "second"};
      // Each "%d" is tried in turn, and the search resumes two characters on, past the conversion
      // just seen.
      for (size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + 2))
      {
         // Spaces after the count are skipped and the rest lower-cased. "%d tricks taken" leaves
         // "tricks taken", which begins with "trick" and returns true. A "%d" at the very end
         // leaves "" and matches nothing.
         size_t word = at + 2;
         while (word < text.size() && text[word] == ' ')
         {
            ++word;
         }
         const std::string rest = Lower(text.substr(word));
         for (const char* noun : nouns)
         {
            if (rest.compare(0, std::strlen(noun), noun) == 0)
            {
               return true;
            }
         }
      }
      return false;
   }

   // Lower-cases byte by byte through unsigned char, as Upper does.
   static std::string Lower(std::string text)
   {
      std::transform(text.begin(), text.end(), text.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return text;
   }

   // One word for one thing: the keys whose English texts are the same name one thing, and every
   // language names it alike, except for the keys that give an English word another meaning.
   void SharedWordsCheck()
   {
      // English keys are grouped by their English text, so keys sharing a text form one group; the
      // homonym keys stay out of every group.
      std::map<std::string, std::vector<std::string>> keysByEnglish;
      for (const auto& [key, text] : textsByLanguage["English"])
      {
         if (!homonymKeys.count(key))
         {
            keysByEnglish[text].push_back(key);
         }
      }
      // English is compared like every other language, but its groups hold one text each by
      // construction.
      for (const auto& [language, texts] : textsByLanguage)
      {
         for (const auto& [english, keys] : keysByEnglish)
         {
            // named maps each translation to the first key giving it. A key the language lacks is
            // skipped here, its absence being reported by TextsCheck.
            std::map<std::string, std::string> named;
            for (const std::string& key : keys)
            {
               const auto found = texts.find(key);
               if (found != texts.end())
               {
                  named.emplace(found->second, key);
               }
            }
            // Zero or one distinct translation is consistent; two or more give one line. German
            // "Pass" as "Passen" and "GinRummyPass" as "Passe" give "names "Pass" in 2 ways:
            // "GinRummyPass" "Passe", "Pass" "Passen"", the ways ordered by translation.
            if (named.size() < 2)
            {
               continue;
            }
            std::string ways;
            for (const auto& [text, key] : named)
            {
               ways += (ways.empty() ? "" : ", ") + Quoted(key) + " " + Quoted(text);
            }
            Report("Text/" + language,
                   "names " + Quoted(english) + " in " + std::to_string(named.size()) + " ways: " + ways);
         }
      }
   }

   // ---------------------------------------------------------------------------------------
   // Unlockable items: the texts of their messages and of every song's name, and the songs that
   // achievements reward.

   void UnlockablesCheck()
   {
      const std::string where = "Scripts/BuildConsts.json";
      const JSONValue* consts = DocumentGet("Scripts/BuildConsts");
      if (!consts)
      {
         return;
      }
      const JSONValue* messages = consts->ItemGet("ItemTypeUnlockMessages");
      for (JSONValue::Iterator it = messages->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         // Each message maps an item type to a text key. The item type is printed where a widget
         // key would be, e.g. "Song" naming text "Unlocked".
         TextKeyCheck(where + " \"ItemTypeUnlockMessages\"", it.node->value->StringValueGet(), it.node->key);
      }
      // A song name's key is this prefix joined to the song's name: "Song" and "Theme" give
      // "SongTheme". Without a prefix no song name is checked.
      const char* prefix = consts->ItemGet("ItemNameTextKeyPrefixes")->ItemGet("Song")->StringValueGet();
      const JSONValue* songs = consts->ItemGet("Songs");
      for (i32 i = 0; prefix && songs->TypeGet() == JSONValue::TYPE_ARRAY && i < songs->CountGet(); i++)
      {
         const char* song = songs->ElementGet(i)->StringValueGet();
         if (song)
         {
            TextKeyCheck(where + " \"Songs\"", (prefix + std::string(song)).c_str(), song);
         }
      }
      const JSONValue* achievements = consts->ItemGet("Achievements");
      for (JSONValue::Iterator it = achievements->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         // Only rewards of type "Song" are checked. The song file must exist and the song must be
         // in "Songs", each reported on its own.
         const char* reward = StringMemberGet(it.node->value, "RewardID");
         const char* type = StringMemberGet(it.node->value, "RewardType");
         if (reward && type && std::strcmp(type, "Song") == 0)
         {
            SongCheck(where + " \"Achievements\" " + Quoted(it.node->key), reward);
            if (songs->ElementStringFind(reward) < 0)
            {
               Report(where, "achievement " + Quoted(it.node->key) + " rewards song " + Quoted(reward) +
                                 ", which is not in \"Songs\"");
            }
         }
      }
   }

   void TextKeyCheck(const std::string& where, const char* key, const char* widgetKey)
   {
      // A null key is accepted so callers can pass an optional member straight through. The
      // English texts come from TextsCheck, which must run first.
      if (key && !englishTexts.count(key))
      {
         Report(where, Quoted(widgetKey) + " names text " + Quoted(key) +
                           ", which is in none of Text/English/{Text,DialogText,TextNew}.json");
      }
   }

   // "<Font=...>" and "<Sprite=...>" in a text; sprites only when the sprite file is known.
   void TagsCheck(const std::string& where, const std::string& text, const std::string* spriteFile,
                  bool fonts = true)
   {
      // Both tags are searched in full; "</Font>" does not contain "<Font=", so closing tags are
      // never taken for fonts.
      for (const char* tag : {"<Font=", "<Sprite="})
      {
         // The next search starts one past the tag just seen, so adjacent tags are all found.
         for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
         {
            const size_t start = at + std::strlen(tag);
            const size_t close = text.find('>', start);
            // An unclosed tag ends the search for its kind, so later tags of that kind go
            // unchecked.
            if (close == std::string::npos)
            {
               break;
            }
            // The argument is the text between "=" and the next ">": "<Font=Body>Hello</Font>
            // <Sprite=Icon>" gives the font "Body" and the sprite "Icon".
            const std::string argument = text.substr(start, close - start);
            // tag[1] tells the two kinds apart: 'F' for "<Font=", 'S' for "<Sprite=".
            const bool font = tag[1] == 'F';
            if (font && fonts)
            {
               FontCheck(where, argument);
            }
            else if (!font && spriteFile)
            {
               AnimationCheck(where + " tag <Sprite=" + argument + ">", *spriteFile, argument);
            }
         }
      }
   }

   // ---------------------------------------------------------------------------------------
   // Fonts: every font file's bitmaps, and every font a widget or a text names.

   void FontFilesCheck()
   {
      // Only font files directly in each "Fonts/" folder are read; files in subfolders and
      // non-JSON files are passed over.
      for (const std::string& prefix : graphicsPrefixes)
      {
         const std::string folder = prefix + "Fonts/";
         for (const std::string& file : files)
         {
            if (file.compare(0, folder.size(), folder) != 0 || !EndsWith(file, ".json") ||
                file.find('/', folder.size()) != std::string::npos)
            {
               continue;
            }
            const JSONValue* font = DocumentGet(file.substr(0, file.size() - 5));
            if (!font)
            {
               // A font file that does not parse was reported by JSONFilesCheck.
               continue;
            }
            const JSONValue* bitmaps = font->ItemGet("Bitmaps");
            if (bitmaps->TypeGet() != JSONValue::TYPE_ARRAY || bitmaps->CountGet() == 0)
            {
               Report(file, "has no \"Bitmaps\" array");
               continue;
            }
            for (i32 i = 0; i < bitmaps->CountGet(); i++)
            {
               const char* name = StringMemberGet(bitmaps->ElementGet(i), "Name");
               if (!name)
               {
                  Report(file, "bitmap " + std::to_string(i) + " has no \"Name\"");
                  continue;
               }
               // Each bitmap is an image under Fonts/ along the graphics paths, so the healthy
               // tree's bitmap "Body" needs "Graphics/Fonts/Body.png" or ".img".
               FilesFind(file, "bitmap " + Quoted(name),
                         GraphicsCandidatesGet(std::string("Fonts/") + name, imageExtensions));
            }
         }
      }
   }

   void FontCheck(const std::string& where, const std::string& font)
   {
      // A font is named without folder or extension; "Body" is looked for as "Fonts/Body.json"
      // along each graphics path.
      FilesFind(where, "font " + Quoted(font), GraphicsCandidatesGet("Fonts/" + font, {".json"}));
   }

   // ---------------------------------------------------------------------------------------
   // Card art: every front and back style the constants offer, and those later games force on
   // their cards, in every card size; the empty-pile pictures that pile specifications name.

   void CardArtCheck()
   {
      std::string where;
      // where is the graphics constants' path as found, or empty when they are missing; the lines
      // below then start with the member's name.
      const JSONValue* graphics = GraphicsDocumentGet("GraphicsConsts", &where);
      const char* sizeDefault = StringMemberGet(graphics, "CardSizeDefault");
      // The global templates are checked for their animations, and each "Inherited" among them is
      // looked for in the global templates alone.
      PileAnimationsCheck(where + " \"CardPileTemplates\"",
                          graphics ? graphics->ItemGet("CardPileTemplates") : nullptr, sizeDefault);
      PileTemplatesCheck(where + " \"CardPileTemplates\"",
                         graphics ? graphics->ItemGet("CardPileTemplates") : nullptr, nullptr,
                         graphics ? graphics->ItemGet("CardPileTemplates") : nullptr);
      for (const std::string& file : files)
      {
         // Each game file under "Scripts/Minigames/", in any subfolder, has its templates and its
         // piles checked. A pile may inherit a template of its own game or a global one.
         if (file.rfind("Scripts/Minigames/", 0) == 0 && EndsWith(file, ".json"))
         {
            const JSONValue* game = DocumentGet(file.substr(0, file.size() - 5));
            for (const char* key : {"CardPileTemplates", "CardPiles"})
            {
               PileAnimationsCheck(file + " " + Quoted(key), game ? game->ItemGet(key) : nullptr,
                                   sizeDefault);
               PileTemplatesCheck(file + " " + Quoted(key), game ? game->ItemGet(key) : nullptr,
                                  game ? game->ItemGet("CardPileTemplates") : nullptr,
                                  graphics ? graphics->ItemGet("CardPileTemplates") : nullptr);
            }
         }
      }
      // A tree without card styles has no card art to check (the small trees of the tests below).
      if (!graphics || (graphics->ItemGet("CardFrontStyles")->TypeGet() == JSONValue::TYPE_NULL &&
                        graphics->ItemGet("CardBackStyles")->TypeGet() == JSONValue::TYPE_NULL))
      {
         return;
      }
      // Every front and back style is checked in each of these three sizes.
      static const char* const sizes[] = {"Small", "Medium", "Large"};
      // Styles set on the cards of the games named, checked along with those the constants list.
      std::set<std::string> fronts = {"CrazyEights",     "OldMaid",         "MemoryMatchNormal",
                                      "MemoryMatchEasy", "MemoryMatchHard", "MemoryMatchVeryHard"};
      std::set<std::string> backs = {"CrazyEights", "MemoryMatchBlue", "MemoryMatchGreen",
                                     "MemoryMatchYellow", "MemoryMatchPurple"};
      for (const char* key :
           {"CardFrontStyles", "CardBackStyles", "CardFrontStyleDefault", "CardBackStyleDefault"})
      {
         // The first nine characters, "CardFront", tell the front keys from the back keys.
         const bool front = std::strncmp(key, "CardFront", 9) == 0;
         const JSONValue* value = graphics->ItemGet(key);
         if (value->TypeGet() == JSONValue::TYPE_NULL)
         {
            continue;
         }
         const bool list = value->TypeGet() == JSONValue::TYPE_ARRAY;
         // A list is read element by element; a default is a single string, read as a list of one.
         for (i32 i = 0; i < (list ? value->CountGet() : 1); i++)
         {
            const char* style = (list ? value->ElementGet(i) : value)->StringValueGet();
            if (!style)
            {
               Report(where, Quoted(key) + " holds a style that is not a string");
               continue;
            }
            (front ? fronts : backs).insert(style);
            // Only styles the player can choose from a list need a name text,
            // "CardFrontStyle<style>" or "CardBackStyle<style>"; the defaults need none.
            if (list)
            {
               TextKeyCheck(where, (std::string(front ? "CardFrontStyle" : "CardBackStyle") + style).c_str(),
                            key);
            }
         }
      }
      for (const char* size : sizes)
      {
         for (const std::string& style : fronts)
         {
            // A front style's art for one size is one sprite file: style S at size Medium is
            // "Sprites/Cards/Fronts/S/Medium".
            const std::string file = "Sprites/Cards/Fronts/" + style + "/" + size;
            if (!CardSpriteFileCheck(where + " front style " + Quoted(style), file))
            {
               continue;
            }
            // Fifty-two animations, "H_1" to "C_13", one per suit letter and rank 1 to 13, plus
            // the three named after them.
            for (const char suit : {'H', 'S', 'D', 'C'})
            {
               for (i32 rank = 1; rank <= 13; rank++)
               {
                  AnimationCheck(where + " front style " + Quoted(style), file,
                                 std::string(1, suit) + "_" + std::to_string(rank));
               }
            }
            for (const char* animation : {"Joker", "Selected", "Highlighted"})
            {
               AnimationCheck(where + " front style " + Quoted(style), file, animation);
            }
         }
         for (const std::string& style : backs)
         {
            const std::string file = "Sprites/Cards/Backs/" + style + "/" + size;
            // A back style needs only its "Back" animation in each size.
            if (CardSpriteFileCheck(where + " back style " + Quoted(style), file))
            {
               AnimationCheck(where + " back style " + Quoted(style), file, "Back");
            }
         }
      }
   }

   // One line for a card sprite resource file that is missing, rather than one per animation.
   bool CardSpriteFileCheck(const std::string& where, const std::string& file)
   {
      // A missing file gives one line, where checking each animation would give 55 per front style
      // and size.
      if (SpriteFileGet(file))
      {
         return true;
      }
      Report(where, "sprite resource file " + Quoted(file + ".json") + " is missing or broken" +
                        CaseHintGet(GraphicsCandidatesGet(file, {".json"})));
      return false;
   }

   // The "Animation" of each pile specification (an object of templates or an array of piles) in
   // the pile sprites of its card size.
   // Every pile specification's "Inherited" names a card pile template of its game or of the
   // graphics constants (a missing one only logs while the pile loses its offsets and sizes).
   void PileTemplatesCheck(const std::string& where, const JSONValue* piles, const JSONValue* gameTemplates,
                           const JSONValue* globalTemplates)
   {
      // A missing member, or one that is neither object nor array, is nothing to check.
      if (!piles || (piles->TypeGet() != JSONValue::TYPE_OBJECT && piles->TypeGet() != JSONValue::TYPE_ARRAY))
      {
         return;
      }
      // A pile without "Inherited" passes. One that names a template must find it as an object in
      // its game's templates or in the global ones. "ColumnFanHuge" found in neither gives "card
      // pile template "ColumnFanHuge" not found".
      auto check = [&](const JSONValue* pile)
      {
         const char* inherited = StringMemberGet(pile, "Inherited");
         auto holds = [inherited](const JSONValue* templates)
         {
            return templates && templates->TypeGet() == JSONValue::TYPE_OBJECT &&
                   templates->ItemGet(inherited)->TypeGet() == JSONValue::TYPE_OBJECT;
         };
         if (inherited && !holds(gameTemplates) && !holds(globalTemplates))
         {
            Report(where, "card pile template " + Quoted(inherited) + " not found");
         }
      };
      // Templates are an object keyed by name, piles an array; both are visited with the same
      // check.
      if (piles->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < piles->CountGet(); i++)
         {
            check(piles->ElementGet(i));
         }
         return;
      }
      for (JSONValue::Iterator it = piles->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         check(it.node->value);
      }
   }

   void PileAnimationsCheck(const std::string& where, const JSONValue* piles, const char* sizeDefault)
   {
      // A missing member, or one that is neither object nor array, is nothing to check.
      if (!piles || (piles->TypeGet() != JSONValue::TYPE_OBJECT && piles->TypeGet() != JSONValue::TYPE_ARRAY))
      {
         return;
      }
      auto check = [&](const JSONValue* pile)
      {
         // The animation is looked for in "Sprites/CardPiles/<size>", the size being the pile's
         // own "CardSize", else the graphics constants' default; with neither, nothing is checked.
         // A "Large" pile with "EmptyKing" needs that animation in "Sprites/CardPiles/Large".
         const char* animation = StringMemberGet(pile, "Animation");
         const char* size = StringMemberGet(pile, "CardSize");
         size = size ? size : sizeDefault;
         if (animation && size)
         {
            AnimationCheck(where, std::string("Sprites/CardPiles/") + size, animation);
         }
         // The outline a setting puts in its place.
         const char* settingAnimation = StringMemberGet(pile->ItemGet("SettingAnimation"), "Animation");
         if (settingAnimation && size)
         {
            AnimationCheck(where, std::string("Sprites/CardPiles/") + size, settingAnimation);
         }
      };
      // Same traversal as PileTemplatesCheck: an array of piles or an object of templates.
      if (piles->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < piles->CountGet(); i++)
         {
            check(piles->ElementGet(i));
         }
         return;
      }
      for (JSONValue::Iterator it = piles->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         check(it.node->value);
      }
   }

   // ---------------------------------------------------------------------------------------
   // Sprite resource files and their animations.

   // The sprite resource file of that name, its animations' frames checked the first time.
   const JSONValue* SpriteFileGet(const std::string& name)
   {
      // Sprite files are cached by name, null included, so each file's frames are walked once
      // however many widgets use it.
      auto found = spriteFiles.find(name);
      if (found != spriteFiles.end())
      {
         return found->second;
      }
      std::string path;
      const JSONValue* document = GraphicsDocumentGet(name, &path);
      // A parsed document that is not an object holds no animations; it is reported once and then
      // treated as missing.
      if (document && document->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report(path, "is not a JSON object of animations");
         document = nullptr;
      }
      spriteFiles[name] = document;
      // A missing file is not reported here; each caller reports it in its own terms.
      if (!document)
      {
         return nullptr;
      }
      // Each animation's frames are checked the first time the file is asked for, under the file's
      // path and the animation's name.
      for (JSONValue::Iterator it = document->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         FramesCheck(path + " animation " + Quoted(it.node->key), it.node->value);
      }
      return document;
   }

   // The images the animation's frames are loaded from, as the animation reads them.
   void FramesCheck(const std::string& where, const JSONValue* animation)
   {
      std::vector<std::string> images;
      // A string is itself the image's name: "Panel": "GUI/Art/Panel" needs "GUI/Art/Panel" with
      // .img or .png.
      if (animation->TypeGet() == JSONValue::TYPE_STRING)
      {
         images.push_back(animation->StringValueGet());
      }
      else if (animation->TypeGet() == JSONValue::TYPE_OBJECT)
      {
         const char* fileName = StringMemberGet(animation, "Filename");
         if (!fileName)
         {
            Report(where, "has no \"Filename\"");
            return;
         }
         const JSONValue* sequence = animation->ItemGet("ImageSequence");
         // "FrameSize" marks one image cut into frames, so only the file itself is looked for.
         const bool sheet = animation->ItemGet("FrameSize")->TypeGet() != JSONValue::TYPE_NULL;
         // "FrameCount" defaults to 1 when absent or not a number, and 0 is read as 1.
         i32 frameCount = animation->ItemGet("FrameCount")->TypeGet() == JSONValue::TYPE_NUMBER
                              ? animation->ItemGet("FrameCount")->IntValueGet()
                              : 1;
         if (frameCount == 0)
         {
            frameCount = 1;
         }
         // Numbered frames are files inside a folder named by "Filename", three digits wide: frame
         // 2 of "GUI/Art/Button" is "GUI/Art/Button/002". Sixteen bytes hold "/" and any i32 in
         // decimal.
         auto numbered = [fileName](i32 number)
         {
            char suffix[16];
            std::snprintf(suffix, sizeof(suffix), "/%03d", number);
            return std::string(fileName) + suffix;
         };
         // A sequence of any type other than an array is refused before any image is listed.
         if (sequence->TypeGet() != JSONValue::TYPE_NULL && sequence->TypeGet() != JSONValue::TYPE_ARRAY)
         {
            Report(where, "\"ImageSequence\" is not an array");
            return;
         }
         // A sheet, or a single frame with no sequence, is one image. Otherwise a sequence's
         // numbers are used as given, or frames 1 to the count. The healthy "Button" with two
         // frames needs "GUI/Art/Button/001" and "/002"; the MissingFrame fault removes the
         // second.
         if (sheet || (frameCount == 1 && sequence->TypeGet() == JSONValue::TYPE_NULL))
         {
            images.push_back(fileName);
         }
         else if (sequence->TypeGet() == JSONValue::TYPE_ARRAY)
         {
            for (i32 i = 0; i < sequence->CountGet(); i++)
            {
               images.push_back(numbered(sequence->ElementGet(i)->IntValueGet()));
            }
         }
         else
         {
            for (i32 i = 1; i <= frameCount; i++)
            {
               images.push_back(numbered(i));
            }
         }
      }
      else
      {
         Report(where, "is neither a file name nor an object");
         return;
      }
      // Each image is looked for with both extensions along every graphics path.
      for (const std::string& image : images)
      {
         FilesFind(where, "image " + Quoted(image), GraphicsCandidatesGet(image, imageExtensions));
      }
   }

   void AnimationCheck(const std::string& where, const std::string& spriteFile, const std::string& animation)
   {
      // An empty sprite file name means neither the widget nor anything above it named one.
      if (spriteFile.empty())
      {
         Report(where, "animation " + Quoted(animation) + " has no sprite resource file to come from");
         return;
      }
      const JSONValue* document = SpriteFileGet(spriteFile);
      if (!document)
      {
         // A missing or unparsable file gives one line per animation asked of it, each with the
         // case hint for the file.
         Report(where, "animation " + Quoted(animation) + ": sprite resource file " +
                           Quoted(spriteFile + ".json") + " is missing or broken" +
                           CaseHintGet(GraphicsCandidatesGet(spriteFile, {".json"})));
         return;
      }
      // Any member of that name passes, whatever its type; FramesCheck has already judged its
      // content.
      if (document->ItemGet(animation.c_str())->TypeGet() != JSONValue::TYPE_NULL)
      {
         return;
      }
      std::string hint;
      // Names are compared upper-cased to find a spelling in another case, and the last such
      // spelling is named: "panel" gives "(but "Panel" is: names are case-sensitive)".
      for (JSONValue::Iterator it = document->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         if (Upper(it.node->key) == Upper(animation))
         {
            hint = " (but " + Quoted(it.node->key) + " is: names are case-sensitive)";
         }
      }
      Report(where, "animation " + Quoted(animation) + " is not in " + Quoted(spriteFile + ".json") + hint);
   }

   // ---------------------------------------------------------------------------------------
   // The chips: every denomination of every style drawn in every size, and their sounds.

   void ChipsCheck()
   {
      const JSONValue* graphics = GraphicsDocumentGet("GraphicsConsts", nullptr);
      const JSONValue* build = DocumentGet("Scripts/BuildConsts");
      // When the graphics constants are missing, styles is JSONValue::nullValue, whose type is
      // null, so the walk below runs zero times.
      const JSONValue* styles = graphics ? graphics->ItemGet("ChipStyles") : &JSONValue::nullValue;
      const std::string where = "GraphicsConsts.json \"ChipStyles\"";
      // Only an object of styles is walked; any other type of "ChipStyles" is passed over
      // silently.
      for (JSONValue::Iterator it = styles->ItemsBegin();
           styles->TypeGet() == JSONValue::TYPE_OBJECT && it.ValidCheck(); it.Next())
      {
         const JSONValue* denominations = it.node->value->ItemGet("Denominations");
         for (const char* size : {"Small", "Medium", "Large"})
         {
            // Each style and size is one sprite file, e.g. "Sprites/Chips/S/Medium". In it every
            // denomination is an animation named by its decimal value, 25 as "25".
            const std::string file = std::string("Sprites/Chips/") + it.node->key + "/" + size;
            for (i32 i = 0;
                 denominations->TypeGet() == JSONValue::TYPE_ARRAY && i < denominations->CountGet(); i++)
            {
               AnimationCheck(where, file, std::to_string(denominations->ElementGet(i)->IntValueGet()));
            }
         }
      }
      const char* styleDefault = graphics ? StringMemberGet(graphics, "ChipStyleDefault") : nullptr;
      // The default style must be a key of "ChipStyles"; with "ChipStyles" absent, any default is
      // reported.
      if (styleDefault && styles->ItemGet(styleDefault)->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report("GraphicsConsts.json", "\"ChipStyleDefault\" names no style of \"ChipStyles\"");
      }
      for (const char* key : {"ChipMoveSounds", "CardMoveSounds"})
      {
         // Both sound lists are arrays of names, each a ".wav" from the root; a non-string element
         // is passed over.
         const JSONValue* sounds = build ? build->ItemGet(key) : &JSONValue::nullValue;
         for (i32 i = 0; sounds->TypeGet() == JSONValue::TYPE_ARRAY && i < sounds->CountGet(); i++)
         {
            const char* sound = sounds->ElementGet(i)->StringValueGet();
            if (sound)
            {
               FilesFind("Scripts/BuildConsts.json " + Quoted(key), "sound " + Quoted(sound),
                         {std::string(sound) + ".wav"});
            }
         }
      }
   }

   // The card piles' help label: its widget, the label the code fills in, and the texts it uses.
   void CardPileHelpLabelCheck()
   {
      const JSONValue* graphics = GraphicsDocumentGet("GraphicsConsts", nullptr);
      const JSONValue* specification = graphics ? graphics->ItemGet("CardPileHelpLabelWidget") : nullptr;
      const std::string where = "GraphicsConsts.json \"CardPileHelpLabelWidget\"";
      // Only a tree with card art has card piles to label.
      if (!graphics || graphics->ItemGet("CardSizeDefault")->TypeGet() == JSONValue::TYPE_NULL)
      {
         return;
      }
      // Once the tree has card art the label is required; a missing one and one of another type
      // give the same line.
      if (!specification || specification->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report(where, "missing or not an object");
         return;
      }
      bool textLabel = false;
      const JSONValue* children = specification->ItemGet("Children");
      // Only direct children are searched for a Label named "Text".
      for (i32 i = 0; children->TypeGet() == JSONValue::TYPE_ARRAY && i < children->CountGet(); i++)
      {
         const JSONValue* child = children->ElementGet(i);
         const char* type = StringMemberGet(child, "Type");
         const char* name = StringMemberGet(child, "Name");
         textLabel =
             textLabel || (type && name && std::strcmp(type, "Label") == 0 && std::strcmp(name, "Text") == 0);
      }
      if (!textLabel)
      {
         Report(where, "has no Label named \"Text\"");
      }
      // layerFile sets the start of each line WidgetCheck reports, so the label's widgets are
      // placed in the graphics constants rather than in a layer file.
      layerFile = where;
      // The label is read as a container, which leads WidgetCheck on to ChildrenCheck. It starts
      // with no sprite file, so unless it names one, any animation inside it is reported as having
      // no file to come from.
      ContainerWidget kind;
      WidgetCheck(specification, &kind, "", "");
      // The "CardCount" key must be an English text. The location names the text procedure where a
      // widget key would be.
      TextKeyCheck(where, "CardCount", "TextProcedure \"CardCount\"");
      if (graphics && !graphics->ItemPoint2FCheck("CardPileHelpLabelPositionOffsetDefault"))
      {
         Report("GraphicsConsts.json", "\"CardPileHelpLabelPositionOffsetDefault\" is not a point");
      }
   }

   // ---------------------------------------------------------------------------------------
   // Table backgrounds: each one the games may choose has its picture and its name's text.

   void BackgroundsCheck()
   {
      const JSONValue* build = DocumentGet("Scripts/BuildConsts");
      // A background's name key is this prefix joined to the background's name; without a prefix
      // no names are checked.
      const char* prefix =
          build ? build->ItemGet("ItemNameTextKeyPrefixes")->ItemGet("Background")->StringValueGet()
                : nullptr;
      // Every background either list offers is an animation of "Backgrounds/BackgroundSprites".
      for (const char* key : {"MinigameBackgrounds", "MinigameBackgroundsUnlocked"})
      {
         const JSONValue* names = build ? build->ItemGet(key) : &JSONValue::nullValue;
         const std::string where = "Scripts/BuildConsts.json " + Quoted(key);
         for (i32 i = 0; names->TypeGet() == JSONValue::TYPE_ARRAY && i < names->CountGet(); i++)
         {
            const char* name = names->ElementGet(i)->StringValueGet();
            if (!name)
            {
               Report(where, "holds an element that is not a string");
               continue;
            }
            AnimationCheck(where, "Backgrounds/BackgroundSprites", name);
            if (prefix)
            {
               TextKeyCheck(where, (prefix + std::string(name)).c_str(), name);
            }
         }
      }
      const char* chosen = build ? StringMemberGet(build, "MinigameBackgroundDefault") : nullptr;
      // "<Random>" names no background, so it is the one default not looked up.
      if (chosen && std::strcmp(chosen, "<Random>") != 0)
      {
         AnimationCheck("Scripts/BuildConsts.json \"MinigameBackgroundDefault\"",
                        "Backgrounds/BackgroundSprites", chosen);
      }
   }

   // ---------------------------------------------------------------------------------------
   // Each "Tutorials" entry: its files, the page images of its atlas, and the skeleton events,
   // dialog lines and sounds its event table names.

   void TutorialsCheck()
   {
      const JSONValue* build = DocumentGet("Scripts/BuildConsts");
      const JSONValue* names = build ? build->ItemGet("Tutorials") : &JSONValue::nullValue;
      const std::string where = "Scripts/BuildConsts.json \"Tutorials\"";
      // A missing list means no tutorials; any type other than an array gives one line and nothing
      // more.
      if (names->TypeGet() != JSONValue::TYPE_NULL && names->TypeGet() != JSONValue::TYPE_ARRAY)
      {
         Report(where, "is not an array");
         return;
      }
      for (i32 i = 0; names->TypeGet() == JSONValue::TYPE_ARRAY && i < names->CountGet(); i++)
      {
         const char* name = names->ElementGet(i)->StringValueGet();
         if (!name)
         {
            Report(where, "holds an element that is not a string");
            continue;
         }
         // Each name maps to a folder under "Tutorials/", "Intro" to "Tutorials/Intro/", looked up
         // along the graphics paths.
         TutorialCheck(where + " " + Quoted(name), std::string("Tutorials/") + name + "/");
      }
   }

   void TutorialCheck(const std::string& where, const std::string& folder)
   {
      // Three files must exist along the graphics paths: "Tutorial.json", "skeleton.json" and
      // "skeleton.atlas".
      FilesFind(where, "tutorial file", GraphicsCandidatesGet(folder + "Tutorial", {".json"}));
      FilesFind(where, "skeleton", GraphicsCandidatesGet(folder + "skeleton", {".json"}));
      std::set<std::string> regions;
      std::string atlasPath;
      // The atlas is read from the first graphics path that has it, giving the regions for
      // SkeletonNamesCheck. A missing atlas is not reported by this loop but by the FilesFind just
      // after it.
      for (const std::string& atlas : GraphicsCandidatesGet(folder + "skeleton", {".atlas"}))
      {
         if (FileExistsCheck(atlas))
         {
            regions = AtlasPagesCheck(atlas);
            atlasPath = atlas;
            break;
         }
      }
      FilesFind(where, "atlas", GraphicsCandidatesGet(folder + "skeleton", {".atlas"}));

      std::string tutorialPath;
      std::string skeletonPath;
      const JSONValue* tutorial = GraphicsDocumentGet(folder + "Tutorial", &tutorialPath);
      const JSONValue* skeleton = GraphicsDocumentGet(folder + "skeleton", &skeletonPath);
      // Without a parsed skeleton its regions and events cannot be checked; its absence was
      // reported above.
      if (skeleton)
      {
         SkeletonNamesCheck(skeletonPath, skeleton, atlasPath, regions);
      }
      // A missing tutorial gives nullValue for its events, so the loop below runs zero times.
      const JSONValue* events = tutorial ? tutorial->ItemGet("Events") : &JSONValue::nullValue;
      if (tutorial && events->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report(tutorialPath, "has no \"Events\" object");
         return;
      }
      const JSONValue* consts = DocumentGet("Scripts/DialogConsts");
      const JSONValue* dialogs = consts ? consts->ItemGet("Dialogs") : &JSONValue::nullValue;
      for (JSONValue::Iterator it = events->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         const std::string eventWhere = tutorialPath + " event " + Quoted(it.node->key);
         // Every event the tutorial handles must be an event of the skeleton: renaming "click" to
         // "clock" in the skeleton leaves the tutorial's "click" reported.
         if (skeleton && !skeleton->ItemGet("events")->ItemFind(it.node->key))
         {
            Report(eventWhere, "is not an event of " + skeletonPath);
         }
         const char* type = StringMemberGet(it.node->value, "Type");
         const std::string kind = type ? type : "";
         if (kind == "Dialog")
         {
            // A dialog event must name an entry of the dialog file's "Dialogs", whose "TextKey" is
            // then checked in turn.
            const char* dialog = StringMemberGet(it.node->value, "Dialog");
            const JSONValue* entry = dialog ? dialogs->ItemFind(dialog) : nullptr;
            if (!entry)
            {
               Report(eventWhere, "names the dialog " + Quoted(dialog ? dialog : "") +
                                      ", which is not in Scripts/DialogConsts.json \"Dialogs\"");
               continue;
            }
            TextKeyCheck(eventWhere, StringMemberGet(entry, "TextKey"), "TextKey");
         }
         else if (kind == "Sound")
         {
            // A sound event names a ".wav" file from the root; a missing name is looked for as
            // ".wav" alone.
            const char* sound = StringMemberGet(it.node->value, "Filename");
            FilesFind(eventWhere, "sound " + Quoted(sound ? sound : ""),
                      {std::string(sound ? sound : "") + ".wav"});
         }
         else
         {
            // Only "Dialog" and "Sound" events are taken, so any other type, or none, is reported.
            Report(eventWhere, "has the type " + Quoted(kind) + ", which a tutorial ignores");
         }
      }
   }

   // The tutorial plays the animation "animation", and every attachment that needs a picture
   // names a region of the atlas.
   void SkeletonNamesCheck(const std::string& where, const JSONValue* skeleton, const std::string& atlas,
                           const std::set<std::string>& regions)
   {
      // Only the animation named exactly "animation" counts; "Animation" in another case is
      // reported.
      if (!skeleton->ItemGet("animations")->ItemFind("animation"))
      {
         Report(where, "has no animation named \"animation\"");
      }
      const JSONValue* skins = skeleton->ItemGet("skins");
      // Attachments sit three levels down: skin, then slot, then attachment name.
      for (JSONValue::Iterator skin = skins->ItemsBegin(); skin.ValidCheck(); skin.Next())
      {
         for (JSONValue::Iterator slot = skin.node->value->ItemsBegin(); slot.ValidCheck(); slot.Next())
         {
            for (JSONValue::Iterator it = slot.node->value->ItemsBegin(); it.ValidCheck(); it.Next())
            {
               const char* type = StringMemberGet(it.node->value, "type");
               const char* path = StringMemberGet(it.node->value, "path");
               const char* name = StringMemberGet(it.node->value, "name");
               // An attachment's region is its "path", else its "name", else its own key. The
               // healthy skeleton's attachment "r" gives neither and needs region "r".
               const std::string region = path ? path : name ? name : it.node->key;
               // A bounding box has no picture and is passed over. With no atlas found there are
               // no regions to compare with, and the missing atlas was reported already.
               if ((!type || std::strcmp(type, "boundingbox") != 0) && !atlas.empty() &&
                   !regions.count(region))
               {
                  Report(where + " skin " + Quoted(skin.node->key) + " slot " + Quoted(slot.node->key),
                         "names the region " + Quoted(region) + ", which is not in " + atlas);
               }
            }
         }
      }
   }

   // A page's image is the first line of each block of the atlas text, beside the atlas; the
   // other lines without a colon name its regions, which are returned.
   std::set<std::string> AtlasPagesCheck(const std::string& atlas)
   {
      std::set<std::string> regions;
      // The index holds paths relative to the root, so the file is opened under it. An atlas that
      // cannot be read gives no lines and no regions.
      std::ifstream stream(root + "/" + atlas);
      // Page images lie beside the atlas: the folder is the atlas's path up to and including its
      // last '/'.
      const std::string folder = atlas.substr(0, atlas.rfind('/') + 1);
      std::string line;
      bool blockStart = true;
      while (std::getline(stream, line))
      {
         // A carriage return left by CRLF line endings is dropped so names compare exactly.
         if (!line.empty() && line.back() == '\r')
         {
            line.pop_back();
         }
         // A blank line, made of spaces and tabs only, ends a block; the next line is the image of
         // a new page.
         if (line.find_first_not_of(" \t") == std::string::npos)
         {
            blockStart = true;
            continue;
         }
         // The first line and each line after a blank are page images. In "\nskeleton.png\nformat:
         // RGBA8888\nr\n  xy: 0, 0\n", "skeleton.png" is a page, "format" and "xy" are properties,
         // and "r" is the only region.
         if (blockStart)
         {
            FilesFind(atlas, "page image " + Quoted(line), {folder + line});
         }
         else if (line.find(':') == std::string::npos)
         {
            // Leading whitespace is trimmed; a line of whitespace alone never gets here, having
            // been taken as blank above.
            regions.insert(line.substr(line.find_first_not_of(" \t")));
         }
         blockStart = false;
      }
      return regions;
   }

   // ---------------------------------------------------------------------------------------
   // GUI layers and their widget trees.

   void LayersCheck()
   {
      // Every folder below "<prefix>GUI/", at any depth, is a candidate layer, named by the rest
      // of its path after "GUI/".
      for (const std::string& prefix : graphicsPrefixes)
      {
         const std::string gui = prefix + "GUI/";
         for (const std::string& folder : folders)
         {
            if (folder.compare(0, gui.size(), gui) != 0)
            {
               continue;
            }
            // A folder with any of these three files counts as a layer; a folder of art alone is
            // skipped.
            const bool widgets = FileExistsCheck(folder + "/Widgets.json");
            const bool sprites = FileExistsCheck(folder + "/Sprites.json");
            // A folder of art alone is no layer.
            if (!widgets && !sprites && !FileExistsCheck(folder + "/Scripts.lua"))
            {
               continue;
            }
            const std::string layer = folder.substr(gui.size());
            // A sprite file of its own inside a layer's folder (the main menu's previews) is
            // read by the program by name, not as a layer.
            const std::string parent = folder.substr(0, folder.rfind('/'));
            // The parent lies inside GUI/ only when the folder is two or more levels down. For
            // "Graphics/GUI/Sample" the parent "Graphics/GUI" is one character shorter than
            // "Graphics/GUI/", so the test fails and top-level layers never take this path.
            if (!widgets && sprites && parent.size() > gui.size() &&
                FileExistsCheck(parent + "/Widgets.json"))
            {
               // Such a sprite file is still read, so its frames are checked like any other.
               SpriteFileGet("GUI/" + layer + "/Sprites");
               continue;
            }
            if (!widgets)
            {
               // A missing Widgets.json and a missing Sprites.json each get their own line, with a
               // hint when the file exists in another case.
               Report(folder + "/", "GUI layer " + Quoted(layer) + " has no Widgets.json" +
                                        CaseHintGet({folder + "/Widgets.json"}));
            }
            if (!sprites)
            {
               Report(folder + "/", "GUI layer " + Quoted(layer) + " has no Sprites.json" +
                                        CaseHintGet({folder + "/Sprites.json"}));
            }
            // Sprite files are named without the graphics path, as the data names them, since
            // SpriteFileGet looks along each path.
            const std::string spriteFile = "GUI/" + layer + "/Sprites";
            if (sprites)
            {
               // The layer's sprite file is read whether or not a widget uses it, so all its
               // frames are checked.
               SpriteFileGet(spriteFile);
            }
            const JSONValue* specification = widgets ? DocumentGet(folder + "/Widgets") : nullptr;
            if (!specification)
            {
               // With no Widgets.json, or one that does not parse, there are no widgets to check.
               continue;
            }
            layersChecked++;
            layerFile = folder + "/Widgets.json";
            // The root is read as a LayerWidget with the layer's sprite file and an empty path, so
            // its own problems are placed at ", the layer".
            LayerWidget kind;
            WidgetCheck(specification, &kind, spriteFile, "");
         }
      }
   }

   std::string WidgetWhereGet(const std::string& path) const
   {
      // Gives the file and dotted path of a widget's problems, e.g.
      // "Graphics/GUI/Sample/Widgets.json, widget "List.ItemTemplate"", or ", the layer" for the
      // root.
      return layerFile + (path.empty() ? std::string(", the layer") : ", widget " + Quoted(path));
   }

   // One widget's specification, read as the widget class kind reads it.
   void WidgetCheck(const JSONValue* specification, Widget* kind, std::string spriteFile,
                    const std::string& path)
   {
      // kind is an object of the class that would read this specification, made only so its type
      // can be tested and, for buttons, its state names read. spriteFile is passed by value, so a
      // widget's own "SpriteResourceFilename" holds for it and everything beneath it, not for its
      // siblings.
      widgetsChecked++;
      const std::string where = WidgetWhereGet(path);
      const char* own = StringMemberGet(specification, "SpriteResourceFilename");
      if (own)
      {
         spriteFile = own;
         // A named file that is missing is reported here with its case hint. One that exists but
         // holds no object was reported by SpriteFileGet, and this lookup then finds the file and
         // adds nothing.
         if (!SpriteFileGet(spriteFile))
         {
            FilesFind(where, "\"SpriteResourceFilename\" " + Quoted(spriteFile),
                      GraphicsCandidatesGet(spriteFile, {".json"}));
         }
      }
      const char* font = StringMemberGet(specification, "Font");
      if (font)
      {
         FontCheck(where, font);
      }
      // Each sound key names a ".wav" from the root: "ClickSound": "Sounds/Click" needs
      // "Sounds/Click.wav".
      for (const char* key : soundKeys)
      {
         const char* sound = StringMemberGet(specification, key);
         if (sound)
         {
            FilesFind(where, Quoted(key) + " " + Quoted(sound), {std::string(sound) + ".wav"});
         }
      }
      // Only a text document has its sprite tags looked up; in other widgets they are passed over.
      const bool document = dynamic_cast<TextDocumentWidget*>(kind) != nullptr;
      for (const char* key : {"TextKey", "DetailTextKey"})
      {
         const char* textKey = StringMemberGet(specification, key);
         TextKeyCheck(where, textKey, key);
         // In the healthy tree, "Text" shows "Greeting", whose "<Sprite=Icon>" needs "Icon" in
         // "GUI/Sample/Sprites"; the MissingSpriteInTextTag fault breaks it.
         if (textKey && document && englishTexts.count(textKey))
         {
            // Its fonts were checked with the text file; its sprites need this widget's sprite file.
            TagsCheck(where + " text " + Quoted(textKey), englishTexts[textKey], &spriteFile, false);
         }
      }
      // A document not translated yet is read in English, so only the English one must exist.
      for (const char* key : {"TextFilename", "DetailTextFilename"})
      {
         const char* textFile = StringMemberGet(specification, key);
         if (textFile)
         {
            // The file is "<name>.txt" under "Text/English/"; the French test passes with "Help"
            // present in English alone.
            FilesFind(where, Quoted(key) + " " + Quoted(textFile),
                      {"Text/English/" + std::string(textFile) + ".txt"});
         }
      }
      for (const char* key : {"Text", "DetailText"})
      {
         const char* text = StringMemberGet(specification, key);
         if (text)
         {
            // Literal texts always have their fonts checked, but their sprites only in a document.
            TagsCheck(where + " " + Quoted(key), text, document ? &spriteFile : nullptr);
         }
      }
      TransitionsCheck(where, specification);

      if (dynamic_cast<SpriteWidget*>(kind))
      {
         const char* animation = StringMemberGet(specification, "Animation");
         if (animation)
         {
            AnimationCheck(where + " \"Animation\"", spriteFile, animation);
         }
      }
      ButtonWidget* button = dynamic_cast<ButtonWidget*>(kind);
      if (button)
      {
         ButtonStatesCheck(where, specification, button, spriteFile);
      }
      // These four kinds may draw a background sprite from the widget's sprite file; an absent one
      // is not reported.
      if (dynamic_cast<ScrollBoxWidget*>(kind) || dynamic_cast<SliderWidget*>(kind) ||
          dynamic_cast<ProgressBarWidget*>(kind) || dynamic_cast<JoystickWidget*>(kind))
      {
         ChildSpriteCheck(where, specification, "BackgroundSprite", spriteFile);
      }
      if (dynamic_cast<ScrollBoxWidget*>(kind))
      {
         // The scroll box stops the program without its content window.
         RequiredPartCheck(where, specification, "ClipContainer");
         // The parts are checked as the classes that read them, each under the scroll box's path
         // extended by the part's key, with the box's sprite file.
         PartCheck<ScrollBoxClipContainerWidget>(specification, "ClipContainer", spriteFile, path);
         PartCheck<ScrollbarWidget>(specification, "VerticalScrollbar", spriteFile, path);
         PartCheck<ScrollbarWidget>(specification, "HorizontalScrollbar", spriteFile, path);
      }
      if (dynamic_cast<SliderWidget*>(kind))
      {
         PartCheck<SliderValueChangeButtonWidget>(specification, "IncreaseButton", spriteFile, path);
         PartCheck<SliderValueChangeButtonWidget>(specification, "DecreaseButton", spriteFile, path);
         PartCheck<SliderThumbWidget>(specification, "Thumb", spriteFile, path);
      }
      if (dynamic_cast<ProgressBarWidget*>(kind))
      {
         PartCheck<ProgressBarSpriteWidget>(specification, "ProgressSprite", spriteFile, path);
      }
      if (dynamic_cast<JoystickWidget*>(kind))
      {
         PartCheck<JoystickNubWidget>(specification, "Nub", spriteFile, path);
      }
      if (dynamic_cast<ParticleEffectWidget*>(kind))
      {
         const char* effect = StringMemberGet(specification, "ParticleEffect");
         if (effect)
         {
            FilesFind(where, "\"ParticleEffect\" " + Quoted(effect),
                      GraphicsCandidatesGet(effect, {".json"}));
         }
      }
      if (dynamic_cast<DropDownListWidget*>(kind))
      {
         // As for the scroll box, a list without any of these stops the program.
         for (const char* key : {"ScrollBox", "OpenButton", "ItemTemplate"})
         {
            RequiredPartCheck(where, specification, key);
         }
         PartCheck<ScrollBoxWidget>(specification, "ScrollBox", spriteFile, path);
         PartCheck<DropDownListOpenButtonWidget>(specification, "OpenButton", spriteFile, path);
         // The items live in the scroll box's content window and take their sprites from there.
         std::string itemSprites = spriteFile;
         const JSONValue* box = specification->ItemGet("ScrollBox");
         // A list without a scroll box reads nullValue for both, which names no file, so the
         // list's own file stays.
         for (const JSONValue* part : {box, static_cast<const JSONValue*>(box->ItemGet("ClipContainer"))})
         {
            const char* file = StringMemberGet(part, "SpriteResourceFilename");
            itemSprites = file ? file : itemSprites;
         }
         PartCheck<DropDownListItemButtonWidget>(specification, "ItemTemplate", itemSprites, path);
      }
      if (dynamic_cast<TableWidget*>(kind))
      {
         // Tables have parts in two places, the scroll box and the row template, both handled by
         // TableCheck.
         TableCheck(where, specification, spriteFile, path);
      }
      if (dynamic_cast<JSONEditorWidget*>(kind))
      {
         // The editor makes its rows' widgets and its back button from these.
         for (const char* key : {"ItemKeyReadOnlyTemplate", "ItemStringReadOnlyTemplate",
                                 "ItemEditButtonTemplate", "BackButton"})
         {
            // Each template is read as a press button, so its states and their animations are
            // checked.
            PartCheck<PressButtonWidget>(specification, key, spriteFile, path);
         }
         PartCheck<TextEntryWidget>(specification, "ItemStringTemplate", spriteFile, path);
         PartCheck<DropDownListWidget>(specification, "ItemEnumerationTemplate", spriteFile, path);
      }
      if (dynamic_cast<TextEntryWidget*>(kind))
      {
         // A text entry limited to certain characters must draw each of them with its font.
         CharactersAllowedCheck(where, specification);
      }
      if (dynamic_cast<SelectorWidget*>(kind))
      {
         PartCheck<SelectorSelectionChangeButtonWidget>(specification, "NextButton", spriteFile, path);
         PartCheck<SelectorSelectionChangeButtonWidget>(specification, "PreviousButton", spriteFile, path);
         PartCheck<TextDocumentWidget>(specification, "DetailTextDocument", spriteFile, path);
         PartCheck<SelectorItemWidget>(specification, "ItemTemplate", spriteFile, path);
      }
      if (dynamic_cast<ContainerWidget*>(kind))
      {
         // Containers are reached last, after the widget's own parts, and hand their sprite file
         // down to every child.
         ChildrenCheck(where, specification, spriteFile, path);
      }
   }

   // A table stops the program without its scroll box, row template, column headers or row cells.
   void TableCheck(const std::string& where, const JSONValue* specification, const std::string& spriteFile,
                   const std::string& path)
   {
      // Both parts are required, each missing one giving its own line.
      RequiredPartCheck(where, specification, "ScrollBox");
      RequiredPartCheck(where, specification, "RowTemplate");
      // Part paths extend the table's own: "Scores" gives "Scores.ScrollBox".
      const std::string boxPath = (path.empty() ? "" : path + ".") + "ScrollBox";
      const JSONValue* box = specification->ItemGet("ScrollBox");
      std::string boxSprites = spriteFile;
      // Columns are required only inside a scroll box that is an object, since a missing box has
      // been reported once already.
      if (ObjectMemberCheck(specification, "ScrollBox"))
      {
         RequiredPartCheck(WidgetWhereGet(boxPath), box, "Columns");
         const char* file = StringMemberGet(box, "SpriteResourceFilename");
         // The box's own sprite file, when named, serves the columns.
         boxSprites = file ? file : boxSprites;
      }
      PartCheck<TableScrollBoxWidget>(specification, "ScrollBox", spriteFile, path);
      PartCheck<ContainerWidget>(box, "Columns", boxSprites, boxPath);
      // The rows live in the scroll box's content window and take their sprites from there.
      const char* file = StringMemberGet(box->ItemGet("ClipContainer"), "SpriteResourceFilename");
      // The rows' sprite file is the box's content window's, else the box's, else the table's.
      const std::string rowSprites = file ? file : boxSprites;
      const std::string rowPath = (path.empty() ? "" : path + ".") + "RowTemplate";
      const JSONValue* row = specification->ItemGet("RowTemplate");
      // Cells are required only in a row template that is an object.
      if (ObjectMemberCheck(specification, "RowTemplate"))
      {
         RequiredPartCheck(WidgetWhereGet(rowPath), row, "Cells");
      }
      // The row template is checked as a row under the table's path, and its button and cells
      // under the row's path, e.g. "Scores.RowTemplate.RowButton".
      PartCheck<TableRowWidget>(specification, "RowTemplate", rowSprites, path);
      PartCheck<TableRowButtonWidget>(row, "RowButton", rowSprites, rowPath);
      PartCheck<TableRowCellsContainerWidget>(row, "Cells", rowSprites, rowPath);
   }

   // Every character a text entry lets the player type must be drawn by its font, which the entry
   // must therefore name.
   void CharactersAllowedCheck(const std::string& where, const JSONValue* specification)
   {
      // Without "CharactersAllowed" nothing is checked.
      const char* allowed = StringMemberGet(specification, "CharactersAllowed");
      if (!allowed)
      {
         return;
      }
      const char* font = StringMemberGet(specification, "Font");
      if (!font)
      {
         // The font is needed to know what can be drawn, so its absence is reported rather than
         // passed.
         Report(where, "has \"CharactersAllowed\" but no \"Font\" that shows it draws them");
         return;
      }
      const std::set<u32>* glyphs = FontGlyphsGet(font);
      if (!glyphs)
      {
         // A font file that is missing or not an object gives no glyphs and nothing more here; a
         // missing one is reported by the FontCheck in WidgetCheck.
         return;
      }
      std::string missing;
      for (const char* at = allowed; *at;)
      {
         u32 codePoint = 0;
         // Each UTF-8 sequence is decoded into one code point; a non-positive length ends the
         // check with one line.
         const i32 length = UTF8CharacterToUnicode(&codePoint, at);
         if (length <= 0)
         {
            Report(where, "\"CharactersAllowed\" is not valid UTF-8");
            return;
         }
         if (codePoint != ' ' && !glyphs->count(codePoint))
         {
            missing += std::string(at, static_cast<size_t>(length));
         }
         at += length;
      }
      if (!missing.empty())
      {
         Report(where,
                "\"CharactersAllowed\" holds characters font " + Quoted(font) + " does not draw: " + missing);
      }
   }

   // The characters of a font's bitmap lines; null when the font file is missing or unreadable.
   const std::set<u32>* FontGlyphsGet(const std::string& font)
   {
      // Glyph sets are cached per font, null included, so each font file is read once.
      auto found = fontGlyphs.find(font);
      if (found != fontGlyphs.end())
      {
         return found->second.get();
      }
      const JSONValue* document = GraphicsDocumentGet("Fonts/" + font, nullptr);
      std::unique_ptr<std::set<u32>> glyphs;
      if (document && document->TypeGet() == JSONValue::TYPE_OBJECT)
      {
         // Every character of every string in every bitmap's "Lines" is collected. A line stops at
         // its first invalid sequence, and non-string lines add nothing.
         glyphs = std::make_unique<std::set<u32>>();
         const JSONValue* bitmaps = document->ItemGet("Bitmaps");
         for (i32 i = 0; i < bitmaps->CountGet(); i++)
         {
            const JSONValue* lines = bitmaps->ElementGet(i)->ItemGet("Lines");
            for (i32 j = 0; j < lines->CountGet(); j++)
            {
               const char* line = lines->ElementGet(j)->StringValueGet();
               u32 codePoint = 0;
               i32 length = 0;
               for (const char* at = line ? line : "";
                    *at && (length = UTF8CharacterToUnicode(&codePoint, at)) > 0; at += length)
               {
                  glyphs->insert(codePoint);
               }
            }
         }
      }
      // The set lives on the heap, so the pointer taken before the move stays valid once the map
      // owns it.
      const std::set<u32>* result = glyphs.get();
      fontGlyphs[font] = std::move(glyphs);
      return result;
   }

   void RequiredPartCheck(const std::string& where, const JSONValue* specification, const char* key)
   {
      // An empty object passes; a missing member or one of another type is reported.
      if (!ObjectMemberCheck(specification, key))
      {
         Report(where, "has no " + Quoted(key) + " object, without which the program stops");
      }
   }

   // A part the owning class makes itself from an object under key.
   template <class T>
   void PartCheck(const JSONValue* specification, const char* key, const std::string& spriteFile,
                  const std::string& path)
   {
      // An absent or non-object part is passed over; a part that must exist is reported by
      // RequiredPartCheck instead.
      if (!ObjectMemberCheck(specification, key))
      {
         return;
      }
      // The part is made on the stack only so WidgetCheck can test its class, then destroyed. Its
      // path extends the owner's: "List" and "ItemTemplate" give "List.ItemTemplate".
      T part;
      WidgetCheck(specification->ItemGet(key), &part, spriteFile, (path.empty() ? "" : path + ".") + key);
   }

   void ChildSpriteCheck(const std::string& where, const JSONValue* specification, const char* key,
                         const std::string& spriteFile)
   {
      // The key holds an object whose "Animation" is looked up in the given file; with no object
      // or no animation there is nothing to check.
      const char* animation = StringMemberGet(specification->ItemGet(key), "Animation");
      if (animation)
      {
         AnimationCheck(where + " " + Quoted(key), spriteFile, animation);
      }
   }

   void ButtonStatesCheck(const std::string& where, const JSONValue* specification, ButtonWidget* button,
                          const std::string& spriteFile)
   {
      // The state names come from the button class, so each kind of button is checked for the
      // states it reads, such as "UpOutState" and "DownOverState".
      const char* const* states = button->StateNamesGet();
      for (i32 i = 0; i < button->StateCountGet(); i++)
      {
         const JSONValue* state = specification->ItemGet(states[i]);
         // A string state is an animation. An object state has an "Animation" and may name a
         // "Font", as "DownOverState" does in the healthy tree. States of other types are passed
         // over.
         if (state->TypeGet() == JSONValue::TYPE_STRING)
         {
            AnimationCheck(where + " " + Quoted(states[i]), spriteFile, state->StringValueGet());
         }
         else if (state->TypeGet() == JSONValue::TYPE_OBJECT)
         {
            ChildSpriteCheck(where, specification, states[i], spriteFile);
            const char* font = StringMemberGet(state, "Font");
            if (font)
            {
               FontCheck(where + " " + Quoted(states[i]), font);
            }
         }
      }
   }

   void ChildrenCheck(const std::string& where, const JSONValue* specification, const std::string& spriteFile,
                      const std::string& path)
   {
      const JSONValue* children = specification->ItemGet("Children");
      // A container without "Children" has nothing to check; one of another type is reported.
      if (children->TypeGet() == JSONValue::TYPE_NULL)
      {
         return;
      }
      if (children->TypeGet() != JSONValue::TYPE_ARRAY)
      {
         Report(where, "\"Children\" is not an array");
         return;
      }
      for (i32 i = 0; i < children->CountGet(); i++)
      {
         const JSONValue* child = children->ElementGet(i);
         const char* name = StringMemberGet(child, "Name");
         // A child is named by "Name", else by its index in brackets, e.g. "Group.Caption" or
         // "[3]".
         const std::string childPath =
             (path.empty() ? "" : path + ".") + (name ? std::string(name) : "[" + std::to_string(i) + "]");
         const char* type = StringMemberGet(child, "Type");
         if (!type)
         {
            Report(WidgetWhereGet(childPath), "has no \"Type\"");
            continue;
         }
         // The type must be in the registry Run filled.
         WidgetCreateFunction create = GUIManager::WidgetTypeFind(type);
         if (!create)
         {
            Report(WidgetWhereGet(childPath), "type " + Quoted(type) + " is not a registered widget type");
            continue;
         }
         // The child object is made and deleted around the check, so WidgetCheck sees the class
         // the registry makes for that type.
         Widget* kind = create(type, HEAP_DEFAULT);
         if (!kind)
         {
            Report(WidgetWhereGet(childPath), "type " + Quoted(type) + " could not be made");
            continue;
         }
         // The child inherits the sprite file in force here, which its own
         // "SpriteResourceFilename" may replace.
         WidgetCheck(child, kind, spriteFile, childPath);
         MemoryDelete(kind);
      }
   }

   void TransitionsCheck(const std::string& where, const JSONValue* specification)
   {
      const JSONValue* transitions = specification->ItemGet("Transitions");
      // A widget without "Transitions" has none to check; a value of another type is reported.
      if (transitions->TypeGet() == JSONValue::TYPE_NULL)
      {
         return;
      }
      if (transitions->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         Report(where, "\"Transitions\" is not an object");
         return;
      }
      for (JSONValue::Iterator it = transitions->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         const JSONValue* member = it.node->value;
         // A transition is a type name alone or an object carrying "Type", e.g. "Exit": "ToTop"
         // and "Enter": {"Type": "FromTop"}.
         const char* type = member->TypeGet() == JSONValue::TYPE_STRING ? member->StringValueGet()
                                                                        : StringMemberGet(member, "Type");
         if (!type)
         {
            Report(where, "transition " + Quoted(it.node->key) + " has no type");
         }
         else if (!GUIManager::TransitionTypeFind(type))
         {
            Report(where, "transition " + Quoted(it.node->key) + " has type " + Quoted(type) +
                              ", which is not a registered transition type");
         }
      }
   }

   // ---------------------------------------------------------------------------------------
   // Easing curves: every "...Progression" key of the graphics data (transitions, particles).

   void ProgressionsCheck()
   {
      // Every JSON file under each graphics path is searched, whatever it holds.
      for (const std::string& prefix : graphicsPrefixes)
      {
         for (const std::string& file : files)
         {
            if (file.compare(0, prefix.size(), prefix) == 0 && EndsWith(file, ".json"))
            {
               const JSONValue* document = DocumentGet(file.substr(0, file.size() - 5));
               if (document)
               {
                  ProgressionsFind(file, document, "");
               }
            }
         }
      }
   }

   void ProgressionsFind(const std::string& file, const JSONValue* value, const std::string& path)
   {
      // Arrays are entered element by element with an index in brackets, objects member by member
      // with dots. This gives paths like "Children[0].Transitions.Enter.Progression".
      if (value->TypeGet() == JSONValue::TYPE_ARRAY)
      {
         for (i32 i = 0; i < value->CountGet(); i++)
         {
            ProgressionsFind(file, value->ElementGet(i), path + "[" + std::to_string(i) + "]");
         }
         return;
      }
      // Strings, numbers and other plain values hold no members.
      if (value->TypeGet() != JSONValue::TYPE_OBJECT)
      {
         return;
      }
      for (JSONValue::Iterator it = value->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         const std::string key = it.node->key;
         const std::string memberPath = path.empty() ? key : path + "." + key;
         const char* name = it.node->value->StringValueGet();
         // Only a string under a key ending in "Progression" names a curve; a non-string value
         // under such a key is searched like any other member.
         if (name && EndsWith(key, "Progression"))
         {
            // An unknown name falls back to the linear curve, so only "Linear" may give it.
            if (ProgressionManager::Get(name) == &progressionLinear && std::strcmp(name, "Linear") != 0)
            {
               Report(file, Quoted(memberPath) + " names " + Quoted(name) +
                                ", which is not a registered progression");
            }
            continue;
         }
         ProgressionsFind(file, it.node->value, memberPath);
      }
   }

   // The tree's folder as given; all lookups use paths relative to it.
   std::string root;
   // Prefixes along the graphics paths, each ending in '/' or empty, in the order they are tried.
   std::vector<std::string> graphicsPrefixes;
   std::vector<std::string> problems;
   // Relative paths with '/' separators, in exact case; folders are kept apart from files.
   std::set<std::string> files;
   std::set<std::string> folders;
   // Maps each upper-cased path to the exact spellings of the files and folders that share it.
   std::map<std::string, std::set<std::string>> byUpper;
   // Parsed documents by path without extension, owned here; null where the file was missing or
   // did not parse.
   std::map<std::string, JSONValue*> documents;
   // The log of each load, read by JSONFilesCheck.
   std::map<std::string, std::string> parseErrors;
   // Sprite files by name, pointing into documents; null where a file is missing or not an object.
   std::map<std::string, const JSONValue*> spriteFiles;
   // Glyphs of each font; null where the font file is missing or not an object.
   std::map<std::string, std::unique_ptr<std::set<u32>>> fontGlyphs;
   // The "Languages" list in order, filled by ConstantsCheck.
   std::vector<std::string> languages;
   // Each English key's text, taken from the first English file holding it.
   std::map<std::string, std::string> englishTexts;
   // Per language, each key's text (a counted text's forms joined by '|').
   std::map<std::string, std::map<std::string, std::string>> textsByLanguage;
   // Keys whose English word names another thing than the same word elsewhere, with the reason.
   const std::map<std::string, std::string> homonymKeys = {
       {"Hearts", "the game, not the suit"},
       {"CribbagePegColorBlue", "a peg's colour, which some languages inflect unlike a card back's"},
       {"CribbagePegColorRed", "a peg's colour, which some languages inflect unlike a card back's"},
       {"GinRummyResultsGamesWonInMatch", "a game within a match"},
       {"GinRummyResultsGameScore", "a game within a match"},
       {"PitchResultsGame", "Pitch's point for the most counting cards"},
       {"PitchResultsHigh", "Pitch's point for the highest trump"},
       {"PitchResultsLow", "Pitch's point for the lowest trump"},
       {"SkatAnnouncementNone", "no announcement, which some languages inflect unlike no cards"},
       {"SkatDiscard", "Skat's laying away of two cards"},
       {"SkatHand", "Skat's game without the skat"},
       {"TuxedoMatch", "Tuxedo's taking of a matching card"},
       {"PinochleMelds", "Pinochle's declared melds"},
       {"Flush", "Pinochle's meld of ace to nine in trumps"},
       {"PokerDraw", "a player's draw as shown beside the name"},
       {"Bid", "the button that bids, a verb"},
   };
   // The file named at the start of each widget's problems, set per layer and for the help label.
   std::string layerFile;
};

// The source data files whose copy in the build's tree is missing or out of date.
std::vector<std::string> StaleCopiesGet(const std::string& data)
{
   // The source data folder comes from the build's CORVALE_SOURCE_DIR. Each of its files is
   // compared byte for byte with the file at the same relative path in the build's copy.
   const std::filesystem::path source = std::filesystem::path(CORVALE_SOURCE_DIR) / "data";
   std::vector<std::string> stale;
   std::error_code error;
   // An error while walking the source ends the walk with the files compared so far.
   for (auto it = std::filesystem::recursive_directory_iterator(source, error);
        !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
   {
      if (!it->is_regular_file())
      {
         continue;
      }
      const std::string relative = std::filesystem::relative(it->path(), source).generic_string();
      std::ifstream original(it->path(), std::ios::binary);
      std::ifstream copy(data + "/" + relative, std::ios::binary);
      const std::string originalText((std::istreambuf_iterator<char>(original)),
                                     std::istreambuf_iterator<char>());
      const std::string copyText((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
      // A copy that cannot be opened counts as stale, as does any byte difference; files that
      // exist only in the copy are not looked for.
      if (!copy.is_open() || originalText != copyText)
      {
         stale.push_back(relative);
      }
   }
   return stale;
}

TEST(DataCheck, EveryNameTheBuiltDataRefersToExists)
{
   // The build's assembled tree is checked, not the source folder, since the fonts exist only
   // after the build generates them.
   const std::string data = TestSupport::BuildDataFolderGet();
   ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/BuildConsts.json"))
       << data << " has not been assembled: build the corvale_data target";
   ASSERT_TRUE(std::filesystem::is_directory(data + "/Graphics/Fonts"))
       << "the fonts were not generated: build the corvale_fonts target";
   // Checking an old copy would pass or fail on data that is no longer there.
   const std::vector<std::string> stale = StaleCopiesGet(data);
   // gtest builds the failure message only when the assertion fails, so stale.front() is read only
   // from a list holding at least one name.
   ASSERT_TRUE(stale.empty()) << "the build's copy of data/ is out of date (build the corvale_data target): "
                              << stale.front() << (stale.size() > 1 ? " and others" : "");
   DataChecker checker(data);
   // The program's tree holds every name the code reads, so the checks of those names are turned
   // on here.
   checker.programNamesChecked = true;
   for (const std::string& problem : checker.Run())
   {
      // Each problem is its own failure, so one run lists them all.
      ADD_FAILURE() << problem;
   }
   // Files the program opens by a fixed name rather than through the data's references.
   for (const char* fixed : {"Graphics/Icon.png"})
   {
      EXPECT_TRUE(std::filesystem::is_regular_file(data + "/" + fixed)) << fixed << " is missing";
   }
   // A walk that found nothing would pass whatever the data holds.
   EXPECT_GT(checker.layersChecked, 0);
   // Each layer's root is itself a widget, so more widgets than layers means at least one layer
   // had children to walk.
   EXPECT_GT(checker.widgetsChecked, checker.layersChecked);
}

// A small tree in which every kind of reference is used once, correctly.
std::map<std::string, std::string> HealthyTreeGet()
{
   // Each reference kind is used once, so a fault test can break exactly one of them. "Icon"
   // exists only as ".img" to exercise the extension order, "Button" has two numbered frames, and
   // the loading list covers four loader types.
   return {
       {"Scripts/BuildConsts.json", R"({
   // Comments are allowed, as the program allows them.
   "Languages": ["English"],
   "LanguageDefault": "English",
   "Songs": ["Theme"],
   "SongDefault": "Theme",
   "SongsUnlocked": ["Theme"],
   "SplashScreenImages": "GUI/Art/Panel|GUI/Art/Icon",
   "LoadingScreenResources": [{"Type": "Font", "Filename": "Body"}, {"Type": "Sound", "Filename": "Sounds/Click"},
      {"Type": "GUILayer", "Filename": "Sample"}, {"Type": "SpriteResourceFile", "Filename": "GUI/Sample/Sprites"}]
})"},
       {"Music/Theme.snd", "snd"},
       {"Sounds/Click.wav", "wav"},
       {"Text/English/Text.json", R"({"Greeting": "<Font=Body>Hello</Font> <Sprite=Icon>", "OK": "OK"})"},
       {"Text/English/Help.txt", "Help"},
       {"Graphics/Fonts/Body.json", R"({"Bitmaps": [{"Name": "Body", "Lines": ["ab"]}]})"},
       {"Graphics/Fonts/Body.png", "png"},
       {"Graphics/GUI/Art/Panel.png", "png"},
       {"Graphics/GUI/Art/Icon.img", "img"},
       {"Graphics/GUI/Art/Button/001.png", "png"},
       {"Graphics/GUI/Art/Button/002.png", "png"},
       {"Graphics/GUI/Sample/Sprites.json", R"({
   "Panel": "GUI/Art/Panel",
   "Icon": {"Filename": "GUI/Art/Icon", "Origin": "Center"},
   "Button": {"Filename": "GUI/Art/Button", "FrameCount": 2}
})"},
       {"Graphics/GUI/Sample/Widgets.json", R"({
   /* The layer holds one of each kind of reference. */
   "Children": [
      {"Type": "Sprite", "Name": "Background", "Animation": "Panel",
       "Transitions": {"Enter": {"Type": "FromTop", "Progression": "SmoothStop"}, "Exit": "ToTop"}},
      {"Type": "TextDocument", "Name": "Text", "Font": "Body", "TextKey": "Greeting",
       "ClipContainer": {"ClipArea": "0|0|10|10"}},
      {"Type": "TextDocument", "Name": "Help", "TextFilename": "Help", "ClipContainer": {}},
      {"Type": "PressButton", "Name": "OK", "TextKey": "OK", "UpOutState": "Button",
       "DownOverState": {"Animation": "Panel", "Font": "Body"}, "ClickSound": "Sounds/Click"},
      {"Type": "DropDownList", "Name": "List", "ScrollBox": {"ClipContainer": {}},
       "OpenButton": {"OffUpOutState": "Button"}, "ItemTemplate": {"OffUpOutState": "Panel"}},
      {"Type": "Container", "Name": "Group", "Children": [{"Type": "Label", "Name": "Caption", "Text": "Hi"}]},
      {"Type": "Table", "Name": "Scores", "ScrollBox": {"Columns": {}, "ClipContainer": {}},
       "RowTemplate": {"RowButton": {"OffUpOutState": "Button"},
                       "Cells": {"Children": [{"Type": "Label", "Name": "Who"}]}}},
      {"Type": "JSONEditor", "Name": "Editor", "ScrollBox": {"Columns": {}, "ClipContainer": {}},
       "RowTemplate": {"Cells": {}}, "ItemKeyReadOnlyTemplate": {"UpOutState": "Panel"},
       "BackButton": {"UpOutState": "Button"}},
      {"Type": "TextEntry", "Name": "Entry", "Font": "Body", "CharactersAllowed": "ab "},
      {"Type": "ProgressBar", "Name": "Bar", "BackgroundSprite": {"Animation": "Panel"},
       "ProgressSprite": {"Animation": "Icon"}}
   ]
})"},
   };
}

// One fault put into the healthy tree: in file, the first "from" becomes "to"; a null "from"
// removes the file and a null "to" adds it with "from" as its contents.
struct Fault
{
   // Used as the test's name, so it must be unique among the faults.
   const char* name;
   // Path relative to the tree's root.
   const char* file;
   const char* from;
   const char* to;
   // Each must be part of one reported line.
   std::vector<const char*> expected;
};

// The tree is written to a temporary folder and checked with the program's names off, since the
// small trees lack them. The layer count is handed back when asked for.
std::vector<std::string> TreeCheck(const std::map<std::string, std::string>& tree, i32* layers = nullptr)
{
   TempFolder folder;
   for (const auto& file : tree)
   {
      folder.FileWrite(file.first, file.second);
   }
   DataChecker checker(folder.path);
   std::vector<std::string> problems = checker.Run();
   if (layers)
   {
      *layers = checker.layersChecked;
   }
   return problems;
}

TEST(DataCheck, AHealthyTreePassesWithoutProblems)
{
   i32 layers = 0;
   // The healthy tree yields no line and exactly one layer, "Sample".
   const std::vector<std::string> problems = TreeCheck(HealthyTreeGet(), &layers);
   EXPECT_TRUE(problems.empty()) << Joined(problems);
   EXPECT_EQ(layers, 1);
}

TEST(DataCheck, EveryEnglishTextIsTranslatedIntoEachLanguage)
{
   std::map<std::string, std::string> tree = HealthyTreeGet();
   std::string& build = tree["Scripts/BuildConsts.json"];
   // French and German are added to "Languages", so both keys of the English Text.json must exist
   // in each.
   build.replace(build.find(R"("Languages": ["English"])"), std::strlen(R"("Languages": ["English"])"),
                 R"("Languages": ["English", "French", "German"])");
   // French spreads its keys over two files; German lacks one.
   tree["Text/French/Text.json"] = R"({"Greeting": "<Font=Body>Bonjour</Font>"})";
   tree["Text/French/TextNew.json"] = R"({"OK": "OK"})";
   tree["Text/German/Text.json"] = R"({"Greeting": "Hallo"})";
   tree["Text/French/Help.txt"] = "Aide";
   tree["Text/German/Help.txt"] = "Hilfe";
   // French holds both keys across two files and passes; German lacks "OK", giving the one line
   // expected.
   const std::vector<std::string> problems = TreeCheck(tree);
   ASSERT_EQ(problems.size(), 1u) << Joined(problems);
   EXPECT_NE(
       problems[0].find(R"(Text/German: text "OK" of Text/English/Text.json is not translated into German)"),
       std::string::npos)
       << problems[0];
}

TEST(DataCheck, EveryLanguageNamesOneThingOneWayAndCountsWithItsOwnForms)
{
   // Two games' pass buttons share the English "Pass", and "Hearts" names both a game and a suit.
   // Each language must say "Pass" one way, while the two Hearts may differ.
   std::map<std::string, std::string> tree = HealthyTreeGet();
   std::string& build = tree["Scripts/BuildConsts.json"];
   build.replace(build.find(R"("Languages": ["English"])"), std::strlen(R"("Languages": ["English"])"),
                 R"("Languages": ["English", "German", "Russian"])");
   // Two games' pass buttons and Hearts, a game and a suit; a count of cards.
   tree["Text/English/Text.json"] =
       R"({"Greeting": "Hello", "OK": "OK", "Pass": "Pass", "GinRummyPass": "Pass",
      "Hearts": "Hearts", "CardSuitHearts": "Hearts", "CardCount": ["%d Card", "%d Cards"]})";
   // In German both pass keys read the same, the game and the suit differ, and "CardCount" has
   // German's two forms.
   const std::string german = R"({"Greeting": "Hallo", "OK": "OK", "Pass": "Passen", "GinRummyPass": "Passen",
      "Hearts": "Hearts", "CardSuitHearts": "Herz", "CardCount": ["%d Karte", "%d Karten"]})";
   // Russian is laid out as German is, with "CardCount" in Russian's three forms.
   const std::string russian = R"({"Greeting": "Привет", "OK": "OK", "Pass": "Пас", "GinRummyPass": "Пас",
      "Hearts": "Черви", "CardSuitHearts": "Червы", "CardCount": ["%d Карта", "%d Карты", "%d Карт"]})";
   for (const char* language : {"German", "Russian"})
   {
      tree[std::string("Text/") + language + "/Help.txt"] = "Help";
   }
   tree["Text/German/Text.json"] = german;
   tree["Text/Russian/Text.json"] = russian;
   {
      // The unbroken tree passes, the Hearts keys being exempt from the shared-word check.
      const std::vector<std::string> problems = TreeCheck(tree);
      EXPECT_TRUE(problems.empty()) << "Hearts the game may differ from the suit:\n" << Joined(problems);
   }
   const struct
   {
      const char* language;
      const char* from;
      const char* to;
      const char* expected;
   } faults[] = {
       {"German", R"("GinRummyPass": "Passen")", R"("GinRummyPass": "Passe")",
        R"(Text/German: names "Pass" in 2 ways: "GinRummyPass" "Passe", "Pass" "Passen")"},
       {"Russian", R"(["%d Карта", "%d Карты", "%d Карт"])", R"(["%d Карта", "%d Карты"])",
        R"(Text/Russian/Text.json key "CardCount": has 2 forms, where Russian counts with 3)"},
       {"German", R"(["%d Karte", "%d Karten"])", R"(["%d Karte", "%d Karten", "%d Karten"])",
        R"(Text/German/Text.json key "CardCount": has 3 forms, where German counts with 2)"},
   };
   // Each fault breaks one text in a copy of the tree and must give exactly one line holding the
   // expected text.
   for (const auto& fault : faults)
   {
      std::map<std::string, std::string> broken = tree;
      std::string& text = broken[std::string("Text/") + fault.language + "/Text.json"];
      ASSERT_NE(text.find(fault.from), std::string::npos) << fault.from;
      text.replace(text.find(fault.from), std::strlen(fault.from), fault.to);
      const std::vector<std::string> problems = TreeCheck(broken);
      ASSERT_EQ(problems.size(), 1u) << Joined(problems);
      EXPECT_NE(problems[0].find(fault.expected), std::string::npos) << problems[0];
   }
}

TEST(DataCheck, AnUntranslatedDocumentIsReadInEnglish)
{
   std::map<std::string, std::string> tree = HealthyTreeGet();
   std::string& build = tree["Scripts/BuildConsts.json"];
   build.replace(build.find(R"("Languages": ["English"])"), std::strlen(R"("Languages": ["English"])"),
                 R"("Languages": ["English", "French"])");
   // The French texts copy the English ones, and no French document exists. The "Help" document
   // needs only its English file, so the tree passes.
   tree["Text/French/Text.json"] = tree["Text/English/Text.json"];
   const std::vector<std::string> problems = TreeCheck(tree);
   EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DataCheck, TutorialsFindTheirFilesPagesLinesAndSounds)
{
   std::map<std::string, std::string> healthy = HealthyTreeGet();
   std::string& build = healthy["Scripts/BuildConsts.json"];
   // A length of zero inserts the tutorial list before "Languages" without removing anything.
   build.replace(build.find("\"Languages\""), 0, "\"Tutorials\": [\"Intro\"], ");
   healthy["Scripts/DialogConsts.json"] = R"({"Dialogs": {"Hello": {"TextKey": "OK"}}})";
   healthy["Graphics/Tutorials/Intro/Tutorial.json"] =
       R"({"Events": {"talk": {"Type": "Dialog", "Dialog": "Hello"}, "click": {"Type": "Sound", "Filename": "Sounds/Click"}}})";
   healthy["Graphics/Tutorials/Intro/skeleton.json"] =
       R"({"skins": {"default": {"s": {"r": {}, "box": {"type": "boundingbox"}}}}, "events": {"talk": {}, "click": {}}, "animations": {"animation": {}}})";
   // A leading blank line, then the page "skeleton.png", a property, the region "r" and its
   // position.
   healthy["Graphics/Tutorials/Intro/skeleton.atlas"] = "\nskeleton.png\nformat: RGBA8888\nr\n  xy: 0, 0\n";
   healthy["Graphics/Tutorials/Intro/skeleton.png"] = "png";
   // The complete tutorial passes before any fault is tried.
   const std::vector<std::string> problems = TreeCheck(healthy);
   EXPECT_TRUE(problems.empty()) << Joined(problems);

   const struct
   {
      const char* file;
      const char* from; // null: the file is removed
      const char* to;
      const char* expected;
   } faults[] = {
       {"Graphics/Tutorials/Intro/skeleton.png", nullptr, nullptr, "page image \"skeleton.png\" not found"},
       {"Graphics/Tutorials/Intro/skeleton.atlas", nullptr, nullptr, "atlas not found"},
       {"Graphics/Tutorials/Intro/Tutorial.json", nullptr, nullptr, "tutorial file not found"},
       {"Graphics/Tutorials/Intro/Tutorial.json", "\"Hello\"", "\"Nope\"", "names the dialog \"Nope\""},
       {"Graphics/Tutorials/Intro/Tutorial.json", "Sounds/Click", "Sounds/Clack",
        "sound \"Sounds/Clack\" not found"},
       {"Graphics/Tutorials/Intro/Tutorial.json", "\"Sound\"", "\"Noise\"", "which a tutorial ignores"},
       {"Graphics/Tutorials/Intro/skeleton.json", "\"click\"", "\"clock\"", "is not an event of"},
       {"Graphics/Tutorials/Intro/skeleton.json", "\"animation\"", "\"Animation\"",
        "has no animation named \"animation\""},
       {"Graphics/Tutorials/Intro/skeleton.json", "\"r\"", "\"q\"", "names the region \"q\""},
       {"Scripts/DialogConsts.json", "\"OK\"", "\"Missing\"", "names text \"Missing\""},
   };
   // Each fault either removes a file or replaces the first occurrence of from; the expected text
   // may appear anywhere in the joined report.
   for (const auto& fault : faults)
   {
      std::map<std::string, std::string> tree = healthy;
      if (!fault.from)
      {
         tree.erase(fault.file);
      }
      else
      {
         std::string& text = tree[fault.file];
         ASSERT_NE(text.find(fault.from), std::string::npos) << fault.from;
         text.replace(text.find(fault.from), std::strlen(fault.from), fault.to);
      }
      const std::string reported = Joined(TreeCheck(tree));
      EXPECT_NE(reported.find(fault.expected), std::string::npos) << fault.expected << "; reported:\n"
                                                                  << reported;
   }
}

class DataCheckFault : public ::testing::TestWithParam<Fault>
{
};

// A fault counts as found only when a single reported line holds every expected part; parts spread
// over two lines do not count.
TEST_P(DataCheckFault, IsReported)
{
   const Fault& fault = GetParam();
   std::map<std::string, std::string> tree = HealthyTreeGet();
   if (!fault.from)
   {
      ASSERT_EQ(tree.erase(fault.file), 1u) << fault.file;
   }
   else if (!fault.to)
   {
      // A null "to" adds the file with "from" as its contents, replacing any file already at that
      // path.
      tree[fault.file] = fault.from;
   }
   else
   {
      std::string& text = tree[fault.file];
      const size_t at = text.find(fault.from);
      ASSERT_NE(at, std::string::npos) << fault.from;
      // Only the first occurrence of "from" is replaced, so a fault's text must be unique enough
      // to hit the place it means.
      text.replace(at, std::strlen(fault.from), fault.to);
   }
   const std::vector<std::string> problems = TreeCheck(tree);
   bool found = false;
   for (const std::string& problem : problems)
   {
      bool all = true;
      for (const char* part : fault.expected)
      {
         all = all && problem.find(part) != std::string::npos;
      }
      found = found || all;
   }
   EXPECT_TRUE(found) << "no line holds every expected part; reported:\n" << Joined(problems);
}

// The healthy tree's only layer, the file most faults edit.
const char* const widgetsFile = "Graphics/GUI/Sample/Widgets.json";

const char* const spritesFile = "Graphics/GUI/Sample/Sprites.json";

// The name generator turns each fault's name into its test's name, e.g.
// "Faults/DataCheckFault.IsReported/MissingSound".
INSTANTIATE_TEST_SUITE_P(
    Faults, DataCheckFault,
    ::testing::Values(
        Fault{"MissingSplashImage",
              "Scripts/BuildConsts.json",
              "GUI/Art/Icon\"",
              "GUI/Art/Ikon\"",
              {"\"SplashScreenImages\"", "image \"GUI/Art/Ikon\""}},
        Fault{"MissingLoadingResource",
              "Scripts/BuildConsts.json",
              R"("Filename": "Sounds/Click")",
              R"("Filename": "Sounds/Clack")",
              {"\"LoadingScreenResources\" entry 1", "sound \"Sounds/Clack\""}},
        Fault{"UnknownLoadingResourceType",
              "Scripts/BuildConsts.json",
              R"("Type": "GUILayer")",
              R"("Type": "Layer")",
              {"entry 2", "\"Layer\", which no loader delegate takes"}},
        Fault{"MissingProgressSpriteAnimation",
              widgetsFile,
              R"("ProgressSprite": {"Animation": "Icon"})",
              R"("ProgressSprite": {"Animation": "Fill"})",
              {"widget \"Bar.ProgressSprite\"", "\"Fill\""}},
        Fault{"MissingAnimation",
              widgetsFile,
              R"("Animation": "Panel")",
              R"("Animation": "Pane")",
              {"widget \"Background\"", "\"Pane\" is not in"}},
        Fault{"AnimationInOtherCase",
              widgetsFile,
              R"("Animation": "Panel")",
              R"("Animation": "panel")",
              {"\"panel\"", "but \"Panel\" is"}},
        Fault{"ImageNameInOtherCase",
              spritesFile,
              R"("GUI/Art/Panel")",
              R"("GUI/Art/panel")",
              {"animation \"Panel\"", "Graphics/GUI/Art/panel.png",
               "but \"Graphics/GUI/Art/Panel.png\" exists"}},
        Fault{"MissingFrame",
              "Graphics/GUI/Art/Button/002.png",
              nullptr,
              nullptr,
              {"animation \"Button\"", "GUI/Art/Button/002"}},
        Fault{"MissingButtonStateAnimation",
              widgetsFile,
              R"("UpOutState": "Button")",
              R"("UpOutState": "Buttons")",
              {"widget \"OK\"", "\"UpOutState\"", "\"Buttons\""}},
        Fault{"MissingItemTemplateAnimation",
              widgetsFile,
              R"("OffUpOutState": "Panel")",
              R"("OffUpOutState": "Tile")",
              {"widget \"List.ItemTemplate\"", "\"Tile\""}},
        Fault{"MissingEditorTemplateAnimation",
              widgetsFile,
              R"("ItemKeyReadOnlyTemplate": {"UpOutState": "Panel"})",
              R"("ItemKeyReadOnlyTemplate": {"UpOutState": "Tile"})",
              {"widget \"Editor.ItemKeyReadOnlyTemplate\"", "\"Tile\""}},
        Fault{"MissingClipContainer",
              widgetsFile,
              R"("ClipContainer": {"ClipArea": "0|0|10|10"})",
              R"("Bounds": "0|0|10|10")",
              {"widget \"Text\"", "\"ClipContainer\"", "stops"}},
        Fault{"MissingClipContainerInDropDownList",
              widgetsFile,
              R"("ScrollBox": {"ClipContainer": {}})",
              R"("ScrollBox": {})",
              {"widget \"List.ScrollBox\"", "\"ClipContainer\""}},
        Fault{"MissingOpenButton",
              widgetsFile,
              R"("OpenButton")",
              R"("OpenKnob")",
              {"widget \"List\"", "\"OpenButton\"", "stops"}},
        Fault{"MissingItemTemplate",
              widgetsFile,
              R"("ItemTemplate")",
              R"("ItemPattern")",
              {"widget \"List\"", "\"ItemTemplate\""}},
        Fault{"MissingTableColumns",
              widgetsFile,
              R"("Columns": {}, )",
              "",
              {"widget \"Scores.ScrollBox\"", "\"Columns\"", "stops"}},
        Fault{"MissingRowTemplate",
              widgetsFile,
              R"("RowTemplate")",
              R"("RowPattern")",
              {"widget \"Scores\"", "\"RowTemplate\"", "stops"}},
        Fault{"MissingRowCells",
              widgetsFile,
              R"("Cells")",
              R"("Cellz")",
              {"widget \"Scores.RowTemplate\"", "\"Cells\"", "stops"}},
        Fault{"MissingRowButtonAnimation",
              widgetsFile,
              R"("RowButton": {"OffUpOutState": "Button"})",
              R"("RowButton": {"OffUpOutState": "Knob"})",
              {"widget \"Scores.RowTemplate.RowButton\"", "\"Knob\""}},
        Fault{"AllowedCharacterWithoutGlyph",
              widgetsFile,
              R"("CharactersAllowed": "ab ")",
              R"("CharactersAllowed": "ab\u00e9")",
              {"widget \"Entry\"", "font \"Body\" does not draw: \xC3\xA9"}},
        Fault{"AllowedCharactersWithoutFont",
              widgetsFile,
              R"("Name": "Entry", "Font": "Body",)",
              R"("Name": "Entry",)",
              {"widget \"Entry\"", "no \"Font\""}},
        Fault{"UnregisteredWidgetType",
              widgetsFile,
              R"("Type": "Label")",
              R"("Type": "Blinker")",
              {"widget \"Group.Caption\"", "\"Blinker\" is not a registered widget type"}},
        Fault{"MissingWidgetType",
              widgetsFile,
              R"({"Type": "Container", "Name": "Group")",
              R"({"Name": "Group")",
              {"widget \"Group\"", "has no \"Type\""}},
        Fault{"UnregisteredTransitionType",
              widgetsFile,
              R"("Exit": "ToTop")",
              R"("Exit": "ToSide")",
              {"widget \"Background\"", "\"ToSide\"", "not a registered transition type"}},
        Fault{"UnregisteredProgression",
              widgetsFile,
              R"("SmoothStop")",
              R"("Wobbly")",
              {"Children[0].Transitions.Enter.Progression", "\"Wobbly\"", "not a registered progression"}},
        Fault{"CountWrittenBeforeANoun",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "Taken": "%d tricks taken")",
              {"key \"Taken\"", "prints a count with a counted noun"}},
        Fault{"CountedTextShortOfForms",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "Taken": ["%d tricks"])",
              {"key \"Taken\"", "has 1 forms, where English counts with 2"}},
        Fault{"CountedFormWithoutItsCount",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "Taken": ["%d trick", "tricks"])",
              {"key \"Taken\"", "form 1 is not a text with exactly one %d"}},
        Fault{"TextThatIsNeitherTextNorForms",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "Taken": 3)",
              {"key \"Taken\"", "is neither a text nor the forms of a counted text"}},
        Fault{"MissingTextKey",
              widgetsFile,
              R"("TextKey": "OK")",
              R"("TextKey": "Okay")",
              {"widget \"OK\"", "\"Okay\""}},
        Fault{"MissingTextFile",
              "Text/English/Help.txt",
              nullptr,
              nullptr,
              {"widget \"Help\"", "Text/English/Help.txt"}},
        Fault{"MissingWidgetFont",
              widgetsFile,
              R"("Font": "Body")",
              R"("Font": "Bodoni")",
              {"widget \"Text\"", "font \"Bodoni\"", "Graphics/Fonts/Bodoni.json"}},
        Fault{"MissingButtonStateFont",
              widgetsFile,
              R"("Animation": "Panel", "Font": "Body")",
              R"("Animation": "Panel", "Font": "body")",
              {"\"DownOverState\"", "font \"body\"", "but"}},
        Fault{"MissingFontInTextTag",
              "Text/English/Text.json",
              "<Font=Body>",
              "<Font=Heading>",
              {"key \"Greeting\"", "font \"Heading\""}},
        Fault{"ScoreLineWithAnotherConversion",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "RunInHand": "Runs: %s")",
              {"key \"RunInHand\"", "exactly one %d"}},
        Fault{"MultiplyFormatWithAString",
              "Text/English/Text.json",
              R"("OK": "OK")",
              R"("OK": "OK", "MultiplyScoreFormat": "%d x %s = %d")",
              {"key \"MultiplyScoreFormat\"", "exactly three %d"}},
        Fault{"MissingSpriteInTextTag",
              "Text/English/Text.json",
              "<Sprite=Icon>",
              "<Sprite=Star>",
              {"widget \"Text\"", "<Sprite=Star>", "\"Star\" is not in"}},
        Fault{"MissingFontBitmap",
              "Graphics/Fonts/Body.png",
              nullptr,
              nullptr,
              {"Graphics/Fonts/Body.json", "bitmap \"Body\""}},
        Fault{"MissingSound",
              widgetsFile,
              R"("Sounds/Click")",
              R"("Sounds/Clack")",
              {"widget \"OK\"", "Sounds/Clack.wav"}},
        Fault{"MissingSong",
              "Scripts/BuildConsts.json",
              R"("Songs": ["Theme"])",
              R"("Songs": ["Theme", "Finale"])",
              {"\"Songs\"", "Music/Finale.snd"}},
        Fault{"MissingDefaultSong",
              "Scripts/BuildConsts.json",
              R"("SongDefault": "Theme")",
              R"("SongDefault": "theme")",
              {"\"SongDefault\"", "Music/theme.snd", "but"}},
        Fault{"MissingLanguageFolder",
              "Scripts/BuildConsts.json",
              R"("Languages": ["English"])",
              R"("Languages": ["English", "French"])",
              {"\"French\"", "Text/French/"}},
        Fault{"UnknownLanguage",
              "Scripts/BuildConsts.json",
              R"("Languages": ["English"])",
              R"("Languages": ["English", "Klingon"])",
              {"\"Klingon\"", "text manager"}},
        Fault{"CardStyleWithoutArt",
              "Graphics/GraphicsConsts.json",
              R"({"CardBackStyles": ["Blue"]})",
              nullptr,
              {"back style \"Blue\"", "Sprites/Cards/Backs/Blue/Small.json"}},
        Fault{"PileAnimationWithoutArt",
              "Scripts/Minigames/Klondike.json",
              R"({"CardPiles": [{"Type": "Tableau", "CardSize": "Large", "Animation": "EmptyKing"}]})",
              nullptr,
              {"\"CardPiles\"", "EmptyKing", "Sprites/CardPiles/Large.json"}},
        Fault{"UnknownPileTemplate",
              "Scripts/Minigames/Klondike.json",
              R"({"CardPiles": [{"Type": "Tableau", "Inherited": "ColumnFanHuge"}]})",
              nullptr,
              {"\"CardPiles\"", "\"ColumnFanHuge\"", "not found"}},
        Fault{"MissingUnlockMessageText",
              "Scripts/BuildConsts.json",
              R"("SongsUnlocked": ["Theme"])",
              R"("SongsUnlocked": ["Theme"], "ItemTypeUnlockMessages": {"Song": "Unlocked"})",
              {"\"ItemTypeUnlockMessages\"", "\"Unlocked\""}},
        Fault{"MissingSongNameText",
              "Scripts/BuildConsts.json",
              R"("SongsUnlocked": ["Theme"])",
              R"("SongsUnlocked": ["Theme"], "ItemNameTextKeyPrefixes": {"Song": "Song"})",
              {"\"Songs\"", "\"SongTheme\""}},
        Fault{
            "MissingRewardSong",
            "Scripts/BuildConsts.json",
            R"("SongsUnlocked": ["Theme"])",
            R"("SongsUnlocked": ["Theme"], "Achievements": {"Win": {"RewardType": "Song", "RewardID": "Gone"}})",
            {"\"Win\"", "\"Gone\""}},
        Fault{"LayerWithoutSprites", spritesFile, nullptr, nullptr, {"GUI layer \"Sample\"", "Sprites.json"}},
        Fault{"LayerWithoutWidgets", widgetsFile, nullptr, nullptr, {"GUI layer \"Sample\"", "Widgets.json"}},
        Fault{"JSONThatDoesNotParse",
              widgetsFile,
              R"("Children": [)",
              R"("Children" [)",
              {"Graphics/GUI/Sample/Widgets.json", "does not parse"}},
        Fault{"NamesThatDifferOnlyInCase",
              "Graphics/GUI/Art/PANEL.png",
              "png",
              nullptr,
              {"Graphics/GUI/Art/PANEL.png", "Graphics/GUI/Art/Panel.png", "differ only in case"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });
} // namespace
} // namespace CorvaleTest
