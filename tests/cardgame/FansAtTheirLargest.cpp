// Fanned piles at the most cards their rules let them hold: every card still leaves the next one
// at least the strip the shared fan templates give for its size (the strips the fanned-indices
// window test proves show a whole corner index), along the fan and, for a pile laid in rows,
// across it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/FileManagerStdio.h"
#include "core/JSONParser.h"
#include "core/JSONValue.h"
#include "core/Memory.h"

using namespace Corvale;

namespace
{
using Document = std::unique_ptr<JSONValue, void (*)(JSONValue*)>;

// The source data's document (name without ".json"), freed with its pointer.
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

// The most cards a pile can hold where its rules don't say it in data: a column's deal plus a
// full run on its top card, a waste the whole stock.
// Owner -1: every pile of the type.
struct Largest
{
   const char* game;
   const char* type;
   int owner;
   int cards;
};
const Largest LARGEST[] = {
    {"AcesUpSolitaire", "Tableau", -1, 1 + 12},
    {"KlondikeSolitaire", "Tableau", -1, 6 + 13},
    {"KlondikeSolitaire", "Talon", -1, 52 - 28},
    {"YukonSolitaire", "Tableau", -1, 11 + 12},
    {"FortyThievesSolitaire", "Tableau", -1, 4 + 12},
    {"FortyThievesSolitaire", "Reserve", -1, 104 - 40},
    // The computers' hands are shown face up at the showdown.
    {"FiveCardDrawPoker", "Hand", -1, 5},
    {"Spades", "Hand", 0, 13},
    {"Hearts", "Hand", 0, 13},
    {"Whist", "Hand", 0, 13},
};

const Largest* LargestFind(const std::string& game, const std::string& type, int owner)
{
   for (const Largest& largest : LARGEST)
   {
      if (game == largest.game && type == largest.type && (largest.owner < 0 || largest.owner == owner))
      {
         return &largest;
      }
   }
   return nullptr;
}

// The pile's value of the key, looked up through its template chain.
const JSONValue* PileItemFind(const JSONValue* pile, const JSONValue* templates, const char* key)
{
   for (int depth = 0; pile && depth < 8; depth++)
   {
      if (const JSONValue* item = pile->ItemFind(key))
      {
         return item;
      }
      const JSONValue* inherited = pile->ItemFind("Inherited");
      pile = inherited && inherited->StringValueGet() ? templates->ItemFind(inherited->StringValueGet())
                                                      : nullptr;
   }
   return nullptr;
}

std::string StringGet(const JSONValue* value)
{
   const char* s = value ? value->StringValueGet() : nullptr;
   return s ? s : "";
}

float LengthGet(const Point2F& p)
{
   return std::sqrt(p.x * p.x + p.y * p.y);
}

TEST(FansAtTheirLargest, EveryFannedPileLeavesEachCardARoomyStripAtItsMostCards)
{
   const Document graphics = DocumentLoad("Graphics/GraphicsConsts");
   ASSERT_TRUE(graphics);
   const JSONValue* templates = graphics->ItemFind("CardPileTemplates");
   ASSERT_NE(templates, nullptr);
   int games = 0;
   int checked = 0;
   std::set<const Largest*> used;
   const std::string folder = std::string(CORVALE_SOURCE_DIR) + "/data/Scripts/Minigames";
   for (const auto& entry : std::filesystem::directory_iterator(folder))
   {
      const std::string name = entry.path().stem().string();
      const Document game = DocumentLoad("Scripts/Minigames/" + name);
      ASSERT_TRUE(game) << name;
      const JSONValue* piles = game->ItemFind("CardPiles");
      games += piles ? 1 : 0;
      for (int i = 0; piles && i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const JSONValue* ownerItem = pile->ItemFind("OwnerID");
         const Largest* found =
             LargestFind(name, StringGet(pile->ItemFind("Type")), ownerItem ? ownerItem->IntValueGet() : -1);
         if (!found)
         {
            continue;
         }
         used.insert(found);
         const Largest& largest = *found;
         const std::string what = name + " " + largest.type + " #" + std::to_string(i) + " with " +
                                  std::to_string(largest.cards) + " cards";
         const JSONValue* size = PileItemFind(pile, templates, "CardSize");
         const JSONValue* offsetItem = PileItemFind(pile, templates, "CardPositionOffset");
         ASSERT_TRUE(size && offsetItem) << what;
         const std::string sizeName = StringGet(size);
         const Point2F offset = offsetItem->Point2FValueGet();
         const bool down = std::fabs(offset.y) > std::fabs(offset.x);
         // The strips the shared templates give this card size, down a column and along a row.
         const JSONValue* column = templates->ItemFind(("ColumnFan" + sizeName).c_str());
         const JSONValue* row = templates->ItemFind(("RowFan" + sizeName).c_str());
         ASSERT_TRUE(column && row) << what;
         const float columnStrip = column->ItemFind("CardPositionOffset")->Point2FValueGet().y;
         const float rowStrip = row->ItemFind("CardPositionOffset")->Point2FValueGet().x;

         const JSONValue* perRowItem = PileItemFind(pile, templates, "CardsPerRowMax");
         const int perRowMax = perRowItem ? perRowItem->IntValueGet() : -1;
         const JSONValue* fannedItem = PileItemFind(pile, templates, "CardsFannedMax");
         const int fannedMax = fannedItem ? fannedItem->IntValueGet() : -1;
         const JSONValue* spanItem = PileItemFind(pile, templates, "CardsSpanLengthMax");
         const float spanMax = spanItem ? spanItem->FloatValueGet() : -1.0f;
         int spread = largest.cards;
         if (perRowMax > 0)
         {
            spread = std::min(spread, perRowMax);
         }
         else if (fannedMax > 0)
         {
            spread = std::min(spread, fannedMax);
         }
         const float length = LengthGet(offset);
         ASSERT_TRUE(length > 0.0f && columnStrip > 0.0f && rowStrip > 0.0f) << what << ": not a fan";
         float step = length;
         const float span = static_cast<float>(spread - 1) * length;
         if (spanMax >= 0.0f && span > spanMax)
         {
            step = length * spanMax / span;
         }
         EXPECT_GE(step, down ? columnStrip : rowStrip) << what << ": the fan squeezes each strip";
         if (perRowMax > 0 && largest.cards > perRowMax)
         {
            const JSONValue* rowOffsetItem = PileItemFind(pile, templates, "CardRowPositionOffset");
            ASSERT_NE(rowOffsetItem, nullptr) << what;
            const Point2F rowOffset = rowOffsetItem->Point2FValueGet();
            EXPECT_GE(std::fabs(down ? rowOffset.x : rowOffset.y), down ? rowStrip : columnStrip)
                << what << ": the next row covers the index";
         }
         checked++;
      }
   }
   EXPECT_EQ(games, 72);
   // Every row of the table names piles that exist.
   EXPECT_EQ(used.size(), std::size(LARGEST));
   EXPECT_GE(checked, static_cast<int>(std::size(LARGEST)));
}
} // namespace
