// The real corvale-cards started on hostile save data and closed through its window while it still
// starts: every earlier profile file keeps its bytes, a damaged file is kept aside and named in
// Log.txt, and the close ends the program in order with the settings saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "tests/ChildRun.h"
#include "tests/app/ProgramTestSupport.h"

namespace
{
using namespace ProgramTestSupport;

// Every file under folder: its path below folder, and its bytes.
std::map<std::string, std::string> FilesRead(const std::string& folder)
{
   std::map<std::string, std::string> files;
   for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
   {
      if (entry.is_regular_file())
      {
         files[std::filesystem::relative(entry.path(), folder).string()] = FileRead(entry.path().string());
      }
   }
   return files;
}

void FileWrite(const std::string& path, const std::string& bytes)
{
   std::filesystem::create_directories(std::filesystem::path(path).parent_path());
   std::ofstream(path, std::ios::binary) << bytes;
}

std::string Repeated(const std::string& piece, int times)
{
   std::string text;
   for (int i = 0; i < times; i++)
   {
      text += piece;
   }
   return text;
}

// The window manager's close: WM_DELETE_WINDOW, as a title bar's close button sends it.
bool CloseSend(X11& x11, Window window)
{
   auto atomGet = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11.library, "XInternAtom"));
   if (!atomGet)
   {
      return false;
   }
   XEvent event;
   std::memset(&event, 0, sizeof(event));
   event.xclient.type = ClientMessage;
   event.xclient.window = window;
   event.xclient.message_type = atomGet(x11.display, "WM_PROTOCOLS", False);
   event.xclient.format = 32;
   event.xclient.data.l[0] = static_cast<long>(atomGet(x11.display, "WM_DELETE_WINDOW", False));
   event.xclient.data.l[1] = CurrentTime;
   const bool sent = x11.eventSend(x11.display, window, False, NoEventMask, &event) != 0;
   x11.flush(x11.display);
   return sent;
}

// Starts the program on home, closes its window as soon as it shows, while the program still
// loads, and waits for it to end with status 0.
void StartAndClose(X11& x11, const char* home, std::chrono::seconds windowLimit)
{
   const auto start = std::chrono::steady_clock::now();
   pid_t child = ProgramStart(home);
   ASSERT_GT(child, 0);
   const Window window = x11.WindowWait(start + windowLimit);
   EXPECT_NE(window, 0u) << "the window did not appear within " << windowLimit.count() << " s";
   EXPECT_TRUE(window && CloseSend(x11, window));
   int status = -1;
   const bool ended = Corvale::TestSupport::ChildEndWait(child, start + std::chrono::seconds(240), &status);
   EXPECT_TRUE(ended) << "the close did not end the program";
   EXPECT_TRUE(!ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
}

struct SaveCase
{
   const char* name;
   std::string settings;
   // Ann's Profile.json.
   std::string ann;
   // The file that must be kept aside, below the save folder; empty when none is damaged.
   const char* damaged;
   // A line Log.txt must hold.
   const char* logged;
};

TEST(ProgramDamagedSaveData, EachStartKeepsEveryProfileAndEndsOnAClose)
{
   if (!std::getenv("DISPLAY"))
   {
      ASSERT_FALSE(Corvale::TestSupport::DisplayExpectedCheck()) << "no display in a run that always has one";
      GTEST_SKIP() << "needs an X display (run under xvfb-run)";
   }
   X11 x11;
   if (!x11.Open())
   {
      ASSERT_FALSE(Corvale::TestSupport::DisplayExpectedCheck()) << "Xlib could not open the display given";
      GTEST_SKIP() << "Xlib is not available";
   }
   const std::string settings = R"({"Profile": "Ann", "Language": "English", "Profiles": [
      {"Name": "Ann", "FolderNumber": 0, "Statistics": {"General": {"GamesWon": 12}}},
      {"Name": "Bob", "FolderNumber": 1}, {"Name": "Cy", "FolderNumber": 2}]})";
   if (!Corvale::Memory::InitialisedCheck())
   {
      Corvale::Memory::Init();
   }
   // Ann's file as the writer writes it: she is signed in, and saved at the end, in some cases.
   const std::string ann = JSONTest::TextWrite(
       JSONTest::TextParse(R"({"Song": "Random", "GameSpeed": 60, "CardsMessy": true})").get());
   std::string badName = settings;
   badName.replace(badName.find("Bob"), 3, "B\xed\xa0\x80ob");
   std::string sharedFolder = settings;
   sharedFolder.replace(sharedFolder.find("\"FolderNumber\": 1"), 17, "\"FolderNumber\": -0");
   const std::string deepObjects = Repeated("{\"a\": ", 100000) + "1" + std::string(100000, '}');
   const SaveCase cases[] = {
       {"deep settings", settings.substr(0, settings.size() - 1) + ", \"Deep\": " + deepObjects + "}", ann,
        "Settings.json", "nested deeper than 127 levels"},
       {"deep profile", settings,
        R"({"Song": "Random", "Deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
        "Profiles/0/Profile.json", "nested deeper than 127 levels"},
       {"50 MB profile", settings, ann + std::string(50 * 1024 * 1024, ' '), "Profiles/0/Profile.json",
        "more than any the program writes"},
       {"bad UTF-8", badName, ann, "Settings.json", "is not valid UTF-8"},
       {"shared folder", sharedFolder, ann, "", "\"Bob\" named the folder of \"Ann\""},
   };
   for (const SaveCase& c : cases)
   {
      SCOPED_TRACE(c.name);
      char home[] = "/tmp/corvale-damaged-XXXXXX";
      ASSERT_NE(mkdtemp(home), nullptr);
      const std::string save = std::string(home) + "/Corvale/CardGames/";
      FileWrite(save + "Settings.json", c.settings);
      FileWrite(save + "Profiles/0/Profile.json", c.ann);
      FileWrite(save + "Profiles/1/Profile.json", R"({"GameSpeed": 80})");
      FileWrite(save + "Profiles/2/Profile.json", R"({"CardsMessy": false})");
      const std::map<std::string, std::string> before = FilesRead(save);

      StartAndClose(x11, home, std::chrono::seconds(240));

      const std::map<std::string, std::string> after = FilesRead(save);
      for (const auto& [path, bytes] : before)
      {
         if (path == c.damaged)
         {
            const std::string copy = path + ".damaged";
            EXPECT_TRUE(after.count(copy) && after.at(copy) == bytes)
                << copy << " does not hold the damaged bytes";
         }
         else if (path.rfind("Profiles/", 0) == 0)
         {
            EXPECT_TRUE(after.count(path) && after.at(path) == bytes) << path << " changed";
         }
      }
      const std::string log = after.count("Log.txt") ? after.at("Log.txt") : "";
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
      if (c.damaged[0])
      {
         EXPECT_NE(log.find("\"" + std::string(c.damaged) + "\" is damaged; it is kept as \"" + c.damaged +
                            ".damaged\""),
                   std::string::npos)
             << log;
      }
      // The settings were saved in order, whole.
      const std::string saved = after.count("Settings.json") ? after.at("Settings.json") : "";
      EXPECT_NE(saved.find("\"PreparedAreaWindowedEnabled\""), std::string::npos) << saved.substr(0, 400);
      EXPECT_EQ(after.count("Settings.json.tmp") + after.count("Profiles/0/Profile.json.tmp"), 0u);
      std::filesystem::remove_all(home);
   }
}

// Hostile things a sync tool, a backup or a shared folder leave in the save folder: a link at a
// temporary name or at Log.txt leading into another profile's file or out of the folder, twenty
// thousand profiles naming one folder, a pipe in place of Settings.json or Log.txt. Each start
// shows its window within seconds and ends on a close, and every file it has no business changing
// keeps every byte.
TEST(ProgramDamagedSaveData, HostileFilesNeitherStallTheStartNorCostAByte)
{
   if (!std::getenv("DISPLAY"))
   {
      ASSERT_FALSE(Corvale::TestSupport::DisplayExpectedCheck()) << "no display in a run that always has one";
      GTEST_SKIP() << "needs an X display (run under xvfb-run)";
   }
   X11 x11;
   if (!x11.Open())
   {
      ASSERT_FALSE(Corvale::TestSupport::DisplayExpectedCheck()) << "Xlib could not open the display given";
      GTEST_SKIP() << "Xlib is not available";
   }
   if (!Corvale::Memory::InitialisedCheck())
   {
      Corvale::Memory::Init();
   }
   // Bob's file as the writer writes it: he is signed in, and saved at the end.
   const std::string bob =
       JSONTest::TextWrite(JSONTest::TextParse(R"({"Song": "Random", "GameSpeed": 80})").get());
   const std::string settings = R"({"Profile": "Bob", "Language": "English", "Profiles": [
      {"Name": "Ann", "FolderNumber": 0}, {"Name": "Bob", "FolderNumber": 1}, {"Name": "Cy", "FolderNumber": 2}]})";
   std::string crowd =
       R"({"Profile": "Bob", "Language": "English", "Profiles": [{"Name": "Ann", "FolderNumber": 0},
      {"Name": "Bob", "FolderNumber": 1}, {"Name": "Cy", "FolderNumber": 2})";
   for (int i = 0; i < 20000; i++)
   {
      crowd += ", {\"Name\": \"P" + std::to_string(i) + "\", \"FolderNumber\": 0}";
   }
   crowd += "]}";
   struct HostileCase
   {
      const char* name;
      const std::string& settings;
      // Makes the hostile things under the save folder, beside the profiles' files.
      std::function<void(const std::string& home, const std::string& save)> make;
      // A line Log.txt must hold.
      const char* logged;
      // What one start left may be what trips the next.
      int starts = 1;
   };
   const HostileCase cases[] = {
       {"links at temporary names", settings,
        [](const std::string& home, const std::string& save)
        {
           FileWrite(home + "/Outside.txt", "someone's notes");
           ASSERT_EQ(symlink("../0/Profile.json", (save + "Profiles/1/Profile.json.tmp").c_str()), 0);
           ASSERT_EQ(symlink((home + "/Outside.txt").c_str(), (save + "Settings.json.tmp").c_str()), 0);
        },
        nullptr},
       {"20,000 profiles on one folder", crowd, [](const std::string&, const std::string&) {},
        "\"P19999\" named the folder of \"Ann\", Profiles/0; it moves to folder 20002"},
       {"a pipe in place of Settings.json", settings,
        [](const std::string&, const std::string& save)
        {
           std::filesystem::remove(save + "Settings.json");
           ASSERT_EQ(mkfifo((save + "Settings.json").c_str(), 0600), 0);
        },
        "\"Settings.json\" is not a regular file"},
       {"Log.txt a link to another profile's file", settings,
        [](const std::string&, const std::string& save)
        { ASSERT_EQ(symlink("Profiles/0/Profile.json", (save + "Log.txt").c_str()), 0); },
        nullptr},
       {"Log.txt a hard link to another profile's file", settings,
        [](const std::string&, const std::string& save)
        { ASSERT_EQ(link((save + "Profiles/0/Profile.json").c_str(), (save + "Log.txt").c_str()), 0); },
        nullptr},
       {"Log.txt a link out of the folder", settings,
        [](const std::string& home, const std::string& save)
        {
           FileWrite(home + "/Outside.txt", "someone's notes");
           ASSERT_EQ(symlink((home + "/Outside.txt").c_str(), (save + "Log.txt").c_str()), 0);
        },
        nullptr},
       {"a pipe in place of Log.txt", settings,
        [](const std::string&, const std::string& save)
        { ASSERT_EQ(mkfifo((save + "Log.txt").c_str(), 0600), 0); },
        nullptr},
       {"a folder in place of Log.txt", settings,
        [](const std::string&, const std::string& save) { FileWrite(save + "Log.txt/notes", "kept"); },
        "\"Log.txt\" is damaged; it is kept as \"Log.txt.damaged\""},
       {"Bob's folder a link to Ann's", settings,
        [](const std::string&, const std::string& save)
        {
           std::filesystem::remove_all(save + "Profiles/1");
           ASSERT_EQ(symlink("0", (save + "Profiles/1").c_str()), 0);
        },
        "the folder of \"Bob\", Profiles/1, is a link; it moves to folder 3"},
       {"a folder at Settings.json, a link to nowhere at its set-aside name", settings,
        [](const std::string&, const std::string& save)
        {
           std::filesystem::remove(save + "Settings.json");
           std::filesystem::create_directory(save + "Settings.json");
           ASSERT_EQ(symlink("nowhere", (save + "Settings.json.damaged").c_str()), 0);
        },
        nullptr, 2},
   };
   for (const HostileCase& c : cases)
   {
      SCOPED_TRACE(c.name);
      char home[] = "/tmp/corvale-hostile-XXXXXX";
      ASSERT_NE(mkdtemp(home), nullptr);
      const std::string save = std::string(home) + "/Corvale/CardGames/";
      FileWrite(save + "Settings.json", c.settings);
      FileWrite(save + "Profiles/0/Profile.json", R"({"GameSpeed": 20})");
      FileWrite(save + "Profiles/1/Profile.json", bob);
      FileWrite(save + "Profiles/2/Profile.json", R"({"CardsMessy": false})");
      c.make(home, save);
      std::map<std::string, std::string> before = FilesRead(home);
      before.erase("Corvale/CardGames/Settings.json");
      before.erase("Corvale/CardGames/Settings.json.tmp");
      before.erase("Corvale/CardGames/Profiles/1/Profile.json.tmp");
      before.erase("Corvale/CardGames/Log.txt");
      const bool logFolder = before.erase("Corvale/CardGames/Log.txt/notes") > 0;

      for (int run = 0; run < c.starts; run++)
      {
         SCOPED_TRACE("start " + std::to_string(run + 1));
         StartAndClose(x11, home, std::chrono::seconds(60));
      }

      const std::map<std::string, std::string> after = FilesRead(home);
      for (const auto& [path, bytes] : before)
      {
         EXPECT_TRUE(after.count(path) && after.at(path) == bytes) << path << " changed";
      }
      for (const char* link : {"Settings.json", "Settings.json.tmp", "Profiles/1/Profile.json",
                               "Profiles/1/Profile.json.tmp", "Log.txt"})
      {
         EXPECT_FALSE(std::filesystem::is_symlink(save + link)) << link;
      }
      // The log is a file of the program's own, that this start wrote.
      struct stat logStatus;
      ASSERT_EQ(lstat((save + "Log.txt").c_str(), &logStatus), 0);
      EXPECT_TRUE(S_ISREG(logStatus.st_mode) && logStatus.st_nlink == 1);
      if (logFolder)
      {
         EXPECT_EQ(FileRead(save + "Log.txt.damaged/notes"), "kept");
      }
      const std::string log =
          after.count("Corvale/CardGames/Log.txt") ? after.at("Corvale/CardGames/Log.txt") : "";
      if (c.logged)
      {
         EXPECT_NE(log.find(c.logged), std::string::npos) << log.substr(0, 2000);
      }
      const std::string saved =
          after.count("Corvale/CardGames/Settings.json") ? after.at("Corvale/CardGames/Settings.json") : "";
      EXPECT_NE(saved.find("\"PreparedAreaWindowedEnabled\""), std::string::npos) << saved.substr(0, 400);
      // Folders 0 to 2, and at most one a profile moved to or the start made.
      const auto profileFolders = std::distance(std::filesystem::directory_iterator(save + "Profiles"),
                                                std::filesystem::directory_iterator());
      EXPECT_LE(profileFolders, 4);
      std::filesystem::remove_all(home);
   }
}
} // namespace
