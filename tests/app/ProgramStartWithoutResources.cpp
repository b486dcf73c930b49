// Runs the real corvale-cards from folders that hold no usable resources: it must say why on
// standard error, make no save folder and end, instead of opening an empty window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
std::string ProgramPathGet()
{
   char path[PATH_MAX] = {};
   const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
   if (length <= 0)
   {
      return "";
   }
   // <build>/tests/test_app_...
   std::filesystem::path exe(std::string(path, static_cast<size_t>(length)));
   return (exe.parent_path().parent_path() / "app" / "corvale-cards").string();
}

struct ProgramOutcome
{
   int status = -1;
   std::string errors;
};

// Starts the program in folder with its save data under home; stops it if it is still running
// at the deadline, as a program that opened its window would be.
ProgramOutcome ProgramRunIn(const std::string& folder, const std::string& home)
{
   ProgramOutcome run;
   const std::string program = ProgramPathGet();
   const std::string errorsPath = home + "/stderr.txt";
   const pid_t child = fork();
   if (child < 0)
   {
      return run;
   }
   if (child == 0)
   {
      const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (errors < 0 || dup2(errors, 2) < 0 || chdir(folder.c_str()) != 0)
      {
         _exit(126);
      }
      setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
      setenv("CORVALE_HEADLESS", "1", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
   }
   const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
   while (waitpid(child, &run.status, WNOHANG) == 0)
   {
      if (std::chrono::steady_clock::now() > deadline)
      {
         kill(child, SIGKILL);
         waitpid(child, &run.status, 0);
         break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
   }
   std::ifstream in(errorsPath);
   run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
   return run;
}

class ProgramStartTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      char pattern[] = "/tmp/corvale-start-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      home = pattern;
      folder = home + "/work";
      std::filesystem::create_directories(folder);
      ASSERT_TRUE(std::filesystem::exists(ProgramPathGet())) << ProgramPathGet();
   }
   void TearDown() override { std::filesystem::remove_all(home); }

   std::string home;
   std::string folder;
};

TEST_F(ProgramStartTest, AnEmptyFolderEndsWithOneLineAndStatusOne)
{
   // A tree without its constants is no tree either.
   std::filesystem::create_directories(folder + "/Graphics");
   ProgramOutcome run = ProgramRunIn(folder, home);
   ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status << ": " << run.errors;
   EXPECT_EQ(WEXITSTATUS(run.status), 1);
   EXPECT_EQ(run.errors, "ProgramRun -- no resources in the working folder \"" + folder +
                             "\": neither a usable resource.dat nor a readable Scripts/BuildConsts.json\n");
   EXPECT_FALSE(std::filesystem::exists(home + "/data")) << "no save folder for a start that never ran";
}

// An archive of one entry "A" holding "hi", with a table key, trailer and all; damaged below.
std::string ArchiveBytes()
{
   const auto u32Append = [](std::string& bytes, uint32_t value)
   {
      for (int shift = 0; shift < 32; shift += 8)
      {
         bytes += static_cast<char>((value >> shift) & 0xFF);
      }
   };
   std::string table = std::string("A\0\0", 3);
   u32Append(table, 0);
   u32Append(table, 2);
   u32Append(table, 0);
   table += '\0';
   std::string bytes = "hi";
   for (char& c : table)
   {
      c = static_cast<char>(c ^ 0x5A);
   }
   bytes += table;
   u32Append(bytes, 0xBABEFACEu);
   u32Append(bytes, 2);
   u32Append(bytes, 1);
   bytes += static_cast<char>(0x5A);
   return bytes;
}

TEST_F(ProgramStartTest, ADamagedArchiveEndsWithItsMessageAndStatusOne)
{
   const std::string archive = ArchiveBytes();
   std::string badMagic = archive;
   badMagic[badMagic.size() - 13] ^= 0x01;
   // The table's bytes overwritten: its one record's name never ends.
   std::string garbageTable = archive;
   garbageTable.replace(2, archive.size() - 15, std::string(archive.size() - 15, '\x7F'));
   struct Case
   {
      const char* what;
      std::string bytes;
   };
   const Case cases[] = {
       {"text only", "not an archive at all, only a few bytes of text"},
       {"truncated", archive.substr(0, archive.size() - 4)},
       {"shorter than a trailer", archive.substr(0, 8)},
       {"bad magic", badMagic},
       {"garbage table", garbageTable},
   };
   for (const Case& c : cases)
   {
      std::ofstream(folder + "/resource.dat", std::ios::binary | std::ios::trunc) << c.bytes;
      ProgramOutcome run = ProgramRunIn(folder, home);
      // An exit, not an abort: a damaged file is no reason for a core dump.
      ASSERT_TRUE(WIFEXITED(run.status)) << c.what << ": status " << run.status << ": " << run.errors;
      EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.what;
      EXPECT_EQ(run.errors,
                "FileManagerDat::Init -- Failed to initialize using resource file: resource.dat\n")
          << c.what;
      EXPECT_FALSE(std::filesystem::exists(home + "/data"))
          << c.what << ": no save folder for a start that never ran";
   }
}

TEST_F(ProgramStartTest, TheUndamagedArchiveGetsPastItsTable)
{
   // The fixture above is a sound archive: what ends the start is its missing constants.
   std::ofstream(folder + "/resource.dat", std::ios::binary) << ArchiveBytes();
   ProgramOutcome run = ProgramRunIn(folder, home);
   ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status << ": " << run.errors;
   EXPECT_EQ(WEXITSTATUS(run.status), 1);
   EXPECT_EQ(run.errors.find("FileManagerDat::Init"), std::string::npos) << run.errors;
   EXPECT_NE(run.errors.find("ProgramRun -- no resources in the working folder"), std::string::npos)
       << run.errors;
}
} // namespace
