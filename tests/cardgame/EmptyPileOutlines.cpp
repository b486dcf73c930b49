// An empty pile's outline shows the card the pile takes first: the Ace's where only an Ace starts
// it, the King's where only a King does, and a plain outline wherever another card, any card or
// none may come, so that the table never invites a move the rules refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/FileManagerStdio.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Memory.h"
#include "tests/TestSourceFolder.h"

using namespace Corvale;

namespace
{
using Document = std::unique_ptr<JSONValue, void (*)(JSONValue*)>;

Document DocumentLoad(const std::string& name)
{
   if (!Memory::InitialisedCheck())
   {
      Memory::Init();
   }
   FileManagerStdio manager;
   const std::string data = std::string(CORVALE_SOURCE_DIR) + "/data";
   manager.BaseFolderSet(data.c_str());
   JSONParser parser;
   return Document(parser.Load(name.c_str(), &manager), [](JSONValue* v) { MemoryDelete(v); });
}

const char* const ACE = "EmptyFoundation";
const char* const KING = "EmptyKing";
const char* const PLAIN = "Empty";

// The piles whose rules take only an Ace or only a King when empty, from the games' drop checks;
// with a setting, only while the setting is on (and nothing or anything while it is off).
// Secondary IDs first..last; -1..-1 for every pile of the type.
struct FirstCard
{
   const char* game;
   const char* type;
   int first;
   int last;
   const char* outline;
   const char* setting;
};
const FirstCard FIRST_CARDS[] = {
    {"AcesAndKingsSolitaire", "Foundation", 0, 3, ACE, nullptr},
    {"AcesAndKingsSolitaire", "Foundation", 4, 7, KING, nullptr},
    {"ColoradoSolitaire", "Foundation", 0, 3, ACE, nullptr},
    {"ColoradoSolitaire", "Foundation", 4, 7, KING, nullptr},
    {"BakersDozenSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"BakersDozenSolitaire", "Tableau", -1, -1, KING, nullptr},
    {"BatsfordSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"BatsfordSolitaire", "Tableau", -1, -1, KING, nullptr},
    {"BatsfordSolitaire", "Reserve", -1, -1, KING, nullptr},
    {"BeleagueredCastleSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"BeleagueredCastleSolitaire", "Tableau", -1, -1, KING, nullptr},
    {"BristolSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"BristolSolitaire", "Tableau", -1, -1, KING, "KingsInEmpty"},
    {"EightOffSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"EightOffSolitaire", "Tableau", -1, -1, KING, "OnlyKingsInEmpty"},
    {"FlowerGardenSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"FortressSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"FortressSolitaire", "Tableau", -1, -1, KING, "OnlyKingsInEmpty"},
    {"FortyThievesSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"FourFreeSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"KlondikeSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"KlondikeSolitaire", "Tableau", -1, -1, KING, nullptr},
    {"LaBelleLucieSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"ScorpionSolitaire", "Tableau", -1, -1, KING, "OnlyKingsInEmpty"},
    {"SeahavenTowersSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"SeahavenTowersSolitaire", "Tableau", -1, -1, KING, nullptr},
    {"ShamrocksSolitaire", "Foundation", -1, -1, ACE, "OnlyAcesStart"},
    // Kings are wild on the building piles, but a pile is begun with its Ace.
    {"SpiteAndMalice", "Foundation", -1, -1, ACE, nullptr},
    {"YukonSolitaire", "Foundation", -1, -1, ACE, nullptr},
    {"YukonSolitaire", "Tableau", -1, -1, KING, nullptr},
};

const FirstCard* FirstCardFind(const std::string& game, const std::string& type, int id)
{
   for (const FirstCard& row : FIRST_CARDS)
   {
      if (game == row.game && type == row.type && (row.first < 0 || (id >= row.first && id <= row.last)))
      {
         return &row;
      }
   }
   return nullptr;
}

std::string StringGet(const JSONValue* value)
{
   const char* s = value ? value->StringValueGet() : nullptr;
   return s ? s : "";
}

// Whether the game declares a checkbox of that name.
bool SettingDeclaredCheck(const JSONValue* game, const std::string& name)
{
   const JSONValue* settings = game->ItemFind("Settings");
   for (int i = 0; settings && i < settings->CountGet(); i++)
   {
      if (StringGet(settings->ElementGet(i)->ItemFind("Name")) == name)
      {
         return true;
      }
   }
   return false;
}

TEST(EmptyPileOutlines, EachPileShowsTheCardItTakesFirstOrAPlainOutline)
{
   int games = 0;
   std::set<const FirstCard*> used;
   const std::string folder = std::string(CORVALE_SOURCE_DIR) + "/data/Scripts/Minigames";
   for (const auto& entry : std::filesystem::directory_iterator(folder))
   {
      const std::string name = entry.path().stem().string();
      const Document game = DocumentLoad("Scripts/Minigames/" + name);
      ASSERT_TRUE(game) << name;
      games++;
      const JSONValue* piles = game->ItemFind("CardPiles");
      for (int i = 0; piles && i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const std::string type = StringGet(pile->ItemFind("Type"));
         const JSONValue* idItem = pile->ItemFind("SecondaryID");
         const int id = idItem ? idItem->IntValueGet() : -1;
         const std::string what = name + " " + type + " #" + std::to_string(i);
         const std::string outline = StringGet(pile->ItemFind("Animation"));
         const JSONValue* settingAnimation = pile->ItemFind("SettingAnimation");
         const FirstCard* row = FirstCardFind(name, type, id);
         if (row)
         {
            used.insert(row);
         }
         if (type == "Draw")
         {
            // A stock is never built on: its outline says where a redeal turns the waste back.
            EXPECT_TRUE(outline == "EmptyStock" || outline == PLAIN || outline.empty()) << what;
            continue;
         }
         if (!row)
         {
            EXPECT_TRUE(outline == PLAIN || outline.empty())
                << what << " takes more than one first card, yet its empty outline is " << outline;
            EXPECT_EQ(settingAnimation, nullptr) << what;
            continue;
         }
         if (!row->setting)
         {
            EXPECT_EQ(outline, row->outline) << what;
            EXPECT_EQ(settingAnimation, nullptr) << what;
            continue;
         }
         // Off, the setting lets any card or none in: the plain outline; on, the one card's.
         EXPECT_EQ(outline, PLAIN) << what;
         ASSERT_NE(settingAnimation, nullptr) << what << " shows no outline for " << row->setting;
         EXPECT_EQ(StringGet(settingAnimation->ItemFind("Setting")), row->setting) << what;
         EXPECT_EQ(StringGet(settingAnimation->ItemFind("Animation")), row->outline) << what;
         EXPECT_TRUE(SettingDeclaredCheck(game.get(), row->setting)) << what;
      }
   }
   EXPECT_EQ(games, 72);
   // Every row names piles that exist.
   EXPECT_EQ(used.size(), std::size(FIRST_CARDS));
}
} // namespace
