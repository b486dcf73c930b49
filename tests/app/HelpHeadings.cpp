// Each game's rules open with a heading that must read as the menus name the game, in every
// language: a player looks the game up by the name the menu showed them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Minigames.h"
#include "cardgame/Minigame.h"
#include "core/TextManager.h"
#include "tests/TestSupport.h"
#include "tests/app/AppTestSupport.h"
#include "tests/core/JSONTestSupport.h"

namespace CorvaleTest
{
namespace
{
using namespace Corvale;

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

std::string FileRead(const std::string& path)
{
   std::ifstream in(path);
   return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line with its markup taken out: "<Font=...><TextColor=...>Bridge</...>" reads "Bridge".
std::string HeadingGet(const std::string& document)
{
   const std::string line = document.substr(0, document.find('\n'));
   std::string heading;
   bool inTag = false;
   for (char c : line)
   {
      if (c == '<' || c == '>')
      {
         inTag = c == '<';
      }
      else if (!inTag && c != '\r')
      {
         heading += c;
      }
   }
   return heading;
}

TEST(HelpHeadings, EveryGamesRulesOpenWithItsMenuNameInEveryLanguage)
{
   const std::string data = TestSupport::BuildDataFolderGet();
   MinigamesRegister();
   i32 compared = 0;
   for (u32 l = 0; l < TEXT_LANGUAGE_COUNT; ++l)
   {
      const std::string language = TextManager::LanguageNameGet(l);
      JSONTest::ValuePointer texts = JSONTest::TextParse(FileRead(data + "/Text/" + language + "/Text.json"));
      ASSERT_TRUE(texts) << language;
      for (i32 i = 0; i < minigames.count; ++i)
      {
         Minigame* game = minigames[i];
         if (!MinigameAvailableCheck(game))
         {
            continue;
         }
         const std::string key = game->GameNameGet();
         const std::string path = data + "/Text/" + language + "/HelpGames/" + key + ".txt";
         // An untranslated document falls back to English, which the data check covers.
         if (!std::filesystem::is_regular_file(path))
         {
            continue;
         }
         const char* name = texts->ItemGet(key.c_str())->StringValueGet();
         ASSERT_TRUE(name) << language << ": no name for " << key;
         EXPECT_EQ(HeadingGet(FileRead(path)), name) << language << "/HelpGames/" << key << ".txt";
         compared++;
      }
   }
   MinigamesUnregister();
   // Every game in every language: a folder that went missing must not pass unseen.
   EXPECT_EQ(compared, 72 * static_cast<i32>(TEXT_LANGUAGE_COUNT));
}
} // namespace
} // namespace CorvaleTest
