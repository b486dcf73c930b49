// A start whose Log.txt can't be written: the one box the player gets says, in the program's own
// words, that the log goes to the terminal. Its own file, so that no earlier warning of the process
// has used the run's first box up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ApplicationConsts.h"
#include "app/ApplicationSettings.h"
#include "app/Program.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "tests/ChildRun.h"
#include "tests/app/AppTestSupport.h"

namespace CorvaleTest
{
namespace
{
const ::testing::Environment* const logUnwritableEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

std::vector<std::string> logUnwritableBoxes;

void LogUnwritableBoxRecord(const char*, const char* text, bool)
{
   logUnwritableBoxes.push_back(text);
}

// Every file the constants name is there: no earlier warning takes the run's first box.
void LogUnwritableConstsLoad(ResourceTree* tree)
{
   tree->Write("Scripts/BuildConsts.json", R"({"SaveDataDeveloperFolder": "Corvale", "SaveDataProjectFolder":
      "CardGames", "ProfileNameDefault": "Player", "LanguageDefault": "English"})");
   tree->Write("Scripts/DialogConsts.json", "{}");
   ApplicationConstsLoad();
}

// The start's save-data steps with the save data in home, from a log that holds its lines as a
// start's does, each box recorded.
void LogUnwritableStart(const TempFolder& home)
{
   setenv("XDG_DATA_HOME", home.path.c_str(), 1);
   LogFileSet(nullptr);
   LogHoldBegin();
   LogMessageBoxFunctionSet(&LogUnwritableBoxRecord);
   ProgramSaveDataLoad();
}

// A folder at Log.txt is set aside and the log written anew: the box and the log tell of the folder
// kept under its new name, not of an open that failed. In a child, forked before the test below uses
// the run's first box up.
TEST(ProgramLogUnwritable, AFolderAtTheLogIsToldOfAsSetAsideNotAsAFailedOpen)
{
   TempFolder home;
   ResourceTree tree;
   LogUnwritableConstsLoad(&tree);
   const std::string save = "Corvale/CardGames/";
   ASSERT_TRUE(home.FileWrite(save + "Log.txt/notes", "kept"));
   const bool told = Corvale::TestSupport::ChildRunWithin(
       std::chrono::seconds(30),
       [&home]()
       {
          LogUnwritableStart(home);
          for (const std::string& box : logUnwritableBoxes)
          {
             std::fprintf(stderr, "box: %s", box.c_str());
          }
          return LogFileGet() && logUnwritableBoxes.size() == 1 &&
                 logUnwritableBoxes[0].find("kept as \"Log.txt.damaged\"") != std::string::npos &&
                 logUnwritableBoxes[0].find("Unable to open") == std::string::npos;
       });
   EXPECT_TRUE(told) << "one box, naming the folder's new name";
   const std::string log = home.FileRead(save + "Log.txt");
   EXPECT_NE(log.find("DamagedFileSetAside -- \"Log.txt\" is damaged; it is kept as \"Log.txt.damaged\""),
             std::string::npos)
       << log;
   EXPECT_EQ(log.find("Unable to open"), std::string::npos) << log;
   EXPECT_EQ(home.FileRead(save + "Log.txt.damaged/notes"), "kept");
   ApplicationConstsFree();
}

TEST(ProgramLogUnwritable, TheBoxSaysTheLogGoesToTheTerminal)
{
   TempFolder home;
   ResourceTree tree;
   LogUnwritableConstsLoad(&tree);
   // A folder at Log.txt whose every set-aside name is taken: no file can be made there, even as root.
   const std::string save = "Corvale/CardGames/";
   ASSERT_TRUE(home.FileWrite(save + "Log.txt/notes", "kept"));
   for (int k = 0; k < 1000; k++)
   {
      const std::string name = "Log.txt.damaged" + (k ? "-" + std::to_string(k) : std::string());
      ASSERT_EQ(symlink("nowhere", home.Join(save + name).c_str()), 0) << name;
   }
   const char* dataHome = getenv("XDG_DATA_HOME");
   const std::string dataHomeBefore = dataHome ? dataHome : "";
   LogUnwritableStart(home);
   LogMessageBoxFunctionSet(nullptr);
   if (dataHome)
   {
      setenv("XDG_DATA_HOME", dataHomeBefore.c_str(), 1);
   }
   else
   {
      unsetenv("XDG_DATA_HOME");
   }
   EXPECT_EQ(LogFileGet(), nullptr);
   ASSERT_EQ(logUnwritableBoxes.size(), 1u);
   EXPECT_EQ(logUnwritableBoxes[0], "LogOpen -- Log.txt could not be written in \"" + home.Join(save) +
                                        "\"; the log goes to the terminal\n");
   EXPECT_EQ(home.FileRead(save + "Log.txt/notes"), "kept");
   ApplicationSettingsSave();
   ApplicationConstsFree();
   fileManagerPersistence = nullptr;
}
} // namespace
} // namespace CorvaleTest
