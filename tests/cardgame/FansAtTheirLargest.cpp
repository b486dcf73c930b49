// Every fanned pile of every game at the most cards its rules let it hold: every card the player
// takes or reads still leaves the next one at least the strip the shared fan templates give for
// its size (the strips the fanned-indices window test proves show a whole corner index), along the
// fan and, for a pile laid in rows, across it; and every pile at its largest stays off the players'
// panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "tests/TestSourceFolder.h"

using namespace Corvale;

namespace
{
using Document = std::unique_ptr<JSONValue, void (*)(JSONValue*)>;

// The source data's document (name without ".json"), freed with its pointer.
Document FansAtTheirLargestDocumentLoad(const std::string& name)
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

// Every fanned pile of every game, at the most cards its rules let it hold where the data doesn't
// say it: a column's deal (backs included) plus a full run on its top card, a hand its deal.
// Cards 0: the fan may close up, for only its top card is ever taken, its cards face the player's
// back, or it is a run whose ends say the rest. Owner -1: every pile of the type.
struct Largest
{
   const char* game;
   const char* type;
   int owner;
   int cards;
};
const Largest LARGEST[] = {
    // Columns and fans whose cards the player moves.
    {"AcesUpSolitaire", "Tableau", -1, 1 + 12},
    {"AcesUpSolitaire", "Waste", -1, 5},
    {"BakersDozenSolitaire", "Tableau", -1, 4 + 12},
    {"BaronessSolitaire", "Tableau", -1, 11},
    {"BatsfordSolitaire", "Tableau", -1, 9 + 13},
    {"Best21Solitaire", "Tableau", -1, 11},
    {"BristolSolitaire", "Tableau", -1, 3 + 12},
    {"CanfieldSolitaire", "Tableau", -1, 13},
    {"EagleWingSolitaire", "Tableau", -1, 13},
    {"EightOffSolitaire", "Tableau", -1, 6 + 12},
    {"EliminatorSolitaire", "Tableau", -1, 13},
    {"Fast21Solitaire", "Tableau", -1, 11},
    {"FlowerGardenSolitaire", "Tableau", -1, 6 + 12},
    {"FlowerGardenSolitaire", "Reserve", -1, 16},
    {"FortressSolitaire", "Tableau", -1, 6 + 12},
    {"FortyThievesSolitaire", "Tableau", -1, 4 + 12},
    {"FortyThievesSolitaire", "Reserve", -1, 104 - 40},
    {"FourFreeSolitaire", "Tableau", -1, 7 + 12},
    {"GapsSolitaire", "Tableau", -1, 13},
    {"GolfSolitaire", "Tableau", -1, 5},
    {"KlondikeSolitaire", "Tableau", -1, 6 + 13},
    {"KlondikeSolitaire", "Talon", -1, 52 - 28},
    {"MountOlympusSolitaire", "Tableau", -1, 12},
    {"NestorSolitaire", "Tableau", -1, 6},
    {"PenguinSolitaire", "Tableau", -1, 7 + 12},
    {"RedAndBlackSolitaire", "Tableau", -1, 1 + 12},
    {"ScorpionSolitaire", "Tableau", -1, 7 + 12},
    {"SeahavenTowersSolitaire", "Tableau", -1, 5 + 12},
    {"ShamrocksSolitaire", "Tableau", -1, 3},
    {"SpiderSolitaire", "Tableau", -1, 5 + 13},
    {"SpideretteSolitaire", "Tableau", -1, 6 + 13},
    {"TerraceSolitaire", "Tableau", -1, 1 + 12},
    {"TripletsSolitaire", "Tableau", -1, 3},
    {"YukonSolitaire", "Tableau", -1, 11 + 12},
    // Only the top card is ever taken: waste fans, single-card builders, the open reserves.
    {"AlhambraSolitaire", "Reserve", -1, 0},
    {"AlhambraSolitaire", "Talon", -1, 0},
    {"BeleagueredCastleSolitaire", "Tableau", -1, 0},
    {"BetsyRossSolitaire", "Talon", -1, 0},
    {"BowlingSolitaire", "Waste", -1, 0},
    {"CalculationSolitaire", "Tableau", -1, 0},
    {"CanfieldSolitaire", "Talon", -1, 0},
    {"ColoradoSolitaire", "Tableau", -1, 0},
    {"CribbageSquareSolitaire", "Waste", -1, 0},
    {"EagleWingSolitaire", "Talon", -1, 0},
    {"EuchreSolitaire", "Flip", -1, 0},
    {"Fast21Solitaire", "Waste", -1, 0},
    {"FourSeasonsSolitaire", "Tableau", -1, 0},
    {"GolfSolitaire", "Foundation", -1, 0},
    {"LaBelleLucieSolitaire", "Tableau", -1, 0},
    {"PokerSquareSolitaire", "Waste", -1, 0},
    {"StrategySolitaire", "Tableau", -1, 0},
    {"TerraceSolitaire", "Reserve", -1, 0},
    // The player's hands, and the hands shown face up to be read: the poker showdown, the
    // partner's hand when the player declares, the computer's crib hand and pegging cards.
    {"Bridge", "Hand", 0, 13},
    {"Bridge", "Hand", 2, 13},
    // Canasta's hand in two rows of nine between the players' panels.
    {"Canasta", "Hand", 0, 18},
    {"CrazyEights", "Hand", 0, 7},
    {"Cribbage", "Hand", -1, 6},
    {"Cribbage", "Discard", -1, 4},
    {"Euchre", "Hand", 0, 5},
    {"FanTan", "Hand", 0, 13},
    {"FiveCardDrawPoker", "Hand", -1, 5},
    {"GinRummy", "Hand", 0, 11},
    // The deadwood laid down with the melds is no run, and lay-offs can make a run ace to king.
    {"GinRummy", "Meld", -1, 13},
    {"GoFish", "Hand", 0, 7},
    {"Hearts", "Hand", 0, 13},
    {"OhHell", "Hand", 0, 13},
    {"OldMaid", "Hand", 0, 13},
    {"Pinochle4Players", "Hand", 0, 12},
    {"Pinochle4Players", "Meld", -1, 12},
    {"Pitch", "Hand", 0, 6},
    // The deal and the card drawn in each turn.
    {"Rummy500", "Hand", 0, 13 + 1},
    // The discard pile holds every card but the one each hand keeps.
    {"Rummy500", "Discard", -1, 52 - 2},
    {"Skat", "Hand", 0, 12},
    {"Skat", "Skat", -1, 2},
    {"Spades", "Hand", 0, 13},
    {"SpiteAndMalice", "Hand", 0, 5},
    {"Tuxedo", "Hand", -1, 4},
    {"Tuxedo", "Take", -1, 16},
    {"Whist", "Hand", 0, 13},
    // The computers' hands: backs, or a dummy the computer declarer plays.
    {"Bridge", "Hand", 1, 0},
    {"Bridge", "Hand", 3, 0},
    {"Canasta", "Hand", -1, 0},
    {"CrazyEights", "Hand", -1, 0},
    {"Euchre", "Hand", -1, 0},
    {"FanTan", "Hand", -1, 0},
    {"GinRummy", "Hand", -1, 0},
    {"GoFish", "Hand", -1, 0},
    {"Hearts", "Hand", -1, 0},
    {"OhHell", "Hand", -1, 0},
    {"OldMaid", "Hand", -1, 0},
    {"Pinochle4Players", "Hand", -1, 0},
    {"Pitch", "Hand", -1, 0},
    {"Rummy500", "Hand", -1, 0},
    {"Skat", "Hand", -1, 0},
    {"Spades", "Hand", -1, 0},
    {"SpiteAndMalice", "Hand", -1, 0},
    {"Whist", "Hand", -1, 0},
    // Runs and sets laid out in order: their end cards say every card between.
    {"FanTan", "Foundation", -1, 0},
    {"Rummy500", "Meld", -1, 0},
    // The war's face-down stakes.
    {"War", "Trick", -1, 0},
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

std::string FansAtTheirLargestStringGet(const JSONValue* value)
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
   const Document graphics = FansAtTheirLargestDocumentLoad("Graphics/GraphicsConsts");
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
      const Document game = FansAtTheirLargestDocumentLoad("Scripts/Minigames/" + name);
      ASSERT_TRUE(game) << name;
      const JSONValue* piles = game->ItemFind("CardPiles");
      games += piles ? 1 : 0;
      for (int i = 0; piles && i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const JSONValue* ownerItem = pile->ItemFind("OwnerID");
         const JSONValue* offsetItem = PileItemFind(pile, templates, "CardPositionOffset");
         const Point2F offset = offsetItem ? offsetItem->Point2FValueGet() : Point2F();
         // Under a pixel apart the cards lie in one stack, showing only the top one.
         if (LengthGet(offset) < 1.0f)
         {
            continue;
         }
         const std::string type = FansAtTheirLargestStringGet(pile->ItemFind("Type"));
         const Largest* found = LargestFind(name, type, ownerItem ? ownerItem->IntValueGet() : -1);
         ASSERT_NE(found, nullptr) << name << " " << type << " #" << i
                                   << " fans its cards, but its most cards "
                                   << "aren't known here";
         used.insert(found);
         const Largest& largest = *found;
         if (largest.cards <= 1)
         {
            continue;
         }
         const std::string what = name + " " + largest.type + " #" + std::to_string(i) + " with " +
                                  std::to_string(largest.cards) + " cards";
         const JSONValue* size = PileItemFind(pile, templates, "CardSize");
         const std::string sizeName =
             size ? FansAtTheirLargestStringGet(size) : FansAtTheirLargestStringGet(graphics->ItemFind("CardSizeDefault"));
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
   EXPECT_GE(checked, static_cast<int>(std::count_if(std::begin(LARGEST), std::end(LARGEST),
                                                     [](const Largest& l) { return l.cards > 1; })));
}
} // namespace

namespace
{
// The card art's sizes, width and height; a card's position is its centre.
struct LargestCardSize
{
   const char* name;
   float width;
   float height;
};
const LargestCardSize LARGEST_CARD_SIZES[] = {{"Small", 60, 84}, {"Medium", 80, 112}, {"Large", 100, 140}};

// Piles found under a player's panel that are still to be laid out anew, as
// "game type #index"; the list only shrinks. North's Pinochle meld of twelve cards is wider than the
// room between the side players' panels.
const std::set<std::string> LARGEST_COVERING_LEFT = {"Pinochle4Players Meld #12"};

struct LargestBox
{
   float x0, y0, x1, y1;
};

bool LargestOverlapCheck(const LargestBox& a, const LargestBox& b)
{
   return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string LargestBoxText(const LargestBox& b)
{
   return std::to_string(static_cast<int>(b.x0)) + "," + std::to_string(static_cast<int>(b.y0)) + " to " +
          std::to_string(static_cast<int>(b.x1)) + "," + std::to_string(static_cast<int>(b.y1));
}

// The game constants' value of the key, looked up through the minigame templates.
const JSONValue* LargestGameItemFind(const JSONValue* game, const JSONValue* templates, const char* key)
{
   for (int depth = 0; game && depth < 8; depth++)
   {
      if (const JSONValue* item = game->ItemFind(key))
      {
         return item;
      }
      const JSONValue* inherited = game->ItemFind("Inherited");
      game = inherited && inherited->StringValueGet() ? templates->ItemFind(inherited->StringValueGet())
                                                      : nullptr;
   }
   return nullptr;
}

LargestBox LargestBoxParse(const JSONValue* value, const Point2F& at)
{
   float x = 0, y = 0, w = 0, h = 0;
   const std::string text = FansAtTheirLargestStringGet(value);
   if (std::sscanf(text.c_str(), "%f|%f|%f|%f", &x, &y, &w, &h) != 4)
   {
      return LargestBox{0, 0, 0, 0};
   }
   return LargestBox{at.x + x, at.y + y, at.x + x + w, at.y + y + h};
}
} // namespace

// Each pile at its largest (the most cards the table above gives it; a pile that caps its span, at
// that span), with its selected card lifted, lies off every player's panel where the game's
// constants put it: the player reads the names, scores and counts on them while he plays.
TEST(FansAtTheirLargest, EveryPileAtItsLargestLeavesThePlayersPanelsInSight)
{
   const Document graphics = FansAtTheirLargestDocumentLoad("Graphics/GraphicsConsts");
   const Document build = FansAtTheirLargestDocumentLoad("Scripts/BuildConsts");
   ASSERT_TRUE(graphics && build);
   const JSONValue* templates = graphics->ItemFind("CardPileTemplates");
   const JSONValue* gameTemplates = build->ItemFind("MinigameConstsTemplates");
   ASSERT_TRUE(templates && gameTemplates);
   const JSONValue* panelWidget = build->ItemFind("PlayerPanelWidget");
   ASSERT_NE(panelWidget, nullptr);
   std::set<std::string> covering;
   int panelled = 0;
   const std::string folder = std::string(CORVALE_SOURCE_DIR) + "/data/Scripts/Minigames";
   for (const auto& entry : std::filesystem::directory_iterator(folder))
   {
      const std::string name = entry.path().stem().string();
      const Document game = FansAtTheirLargestDocumentLoad("Scripts/Minigames/" + name);
      ASSERT_TRUE(game) << name;
      const JSONValue* piles = game->ItemFind("CardPiles");
      if (!piles)
      {
         continue;
      }
      // The players' panels.
      std::vector<std::pair<std::string, LargestBox>> sights;
      const JSONValue* included = LargestGameItemFind(game.get(), gameTemplates, "PlayerPanelsIncluded");
      const JSONValue* places = game->ItemFind("PlayerPanelPositions");
      if (!places || places->CountGet() == 0)
      {
         places = LargestGameItemFind(game.get(), gameTemplates, "PlayerPanelPositions");
      }
      if (included && included->BoolValueGet() && places)
      {
         panelled++;
         for (int i = 0; i < places->CountGet(); i++)
         {
            sights.push_back(
                {"panel " + std::to_string(i),
                 LargestBoxParse(panelWidget->ItemFind("Bounds"), places->ElementGet(i)->Point2FValueGet())});
         }
      }
      for (int i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         if (sights.empty() || !pile->ItemFind("Position"))
         {
            continue;
         }
         const std::string type = FansAtTheirLargestStringGet(pile->ItemFind("Type"));
         const JSONValue* ownerItem = pile->ItemFind("OwnerID");
         const Largest* largest = LargestFind(name, type, ownerItem ? ownerItem->IntValueGet() : -1);
         const JSONValue* offsetItem = PileItemFind(pile, templates, "CardPositionOffset");
         const Point2F offset = offsetItem ? offsetItem->Point2FValueGet() : Point2F();
         const float length = LengthGet(offset);
         const JSONValue* spanItem = PileItemFind(pile, templates, "CardsSpanLengthMax");
         const float spanMax = spanItem ? spanItem->FloatValueGet() : -1.0f;
         const JSONValue* perRowItem = PileItemFind(pile, templates, "CardsPerRowMax");
         const int perRow = perRowItem ? perRowItem->IntValueGet() : 0;
         // A fan that may close up lies anywhere along its length: only a capped span is known.
         const int cards = largest && length >= 1.0f ? largest->cards : 1;
         float span = 0.0f;
         int rows = 1;
         if (cards > 1)
         {
            const int along = perRow > 0 ? std::min(cards, perRow) : cards;
            rows = perRow > 0 ? (cards + perRow - 1) / perRow : 1;
            span = static_cast<float>(along - 1) * length;
         }
         if (spanMax >= 0.0f && (span > spanMax || (cards == 0 && length >= 1.0f)))
         {
            span = spanMax;
         }
         const Point2F u = length >= 1.0f ? Point2F{offset.x / length, offset.y / length} : Point2F();
         const Point2F at = pile->ItemFind("Position")->Point2FValueGet();
         const JSONValue* centredItem = PileItemFind(pile, templates, "CardsCentered");
         const float back = centredItem && centredItem->BoolValueGet() ? span / 2.0f : 0.0f;
         const JSONValue* rowItem = PileItemFind(pile, templates, "CardRowPositionOffset");
         const Point2F row = rowItem ? rowItem->Point2FValueGet() : Point2F();
         const float xs[] = {at.x - u.x * back, at.x + u.x * (span - back)};
         const float ys[] = {at.y - u.y * back, at.y + u.y * (span - back)};
         const float rx = row.x * static_cast<float>(rows - 1);
         const float ry = row.y * static_cast<float>(rows - 1);
         const std::string sizeName = FansAtTheirLargestStringGet(PileItemFind(pile, templates, "CardSize")).empty()
                                          ? FansAtTheirLargestStringGet(graphics->ItemFind("CardSizeDefault"))
                                          : FansAtTheirLargestStringGet(PileItemFind(pile, templates, "CardSize"));
         const LargestCardSize* size = nullptr;
         for (const LargestCardSize& s : LARGEST_CARD_SIZES)
         {
            size = sizeName == s.name ? &s : size;
         }
         ASSERT_NE(size, nullptr) << name << " #" << i << " " << sizeName;
         LargestBox box{std::min({xs[0], xs[1], xs[0] + rx, xs[1] + rx}) - size->width / 2.0f,
                        std::min({ys[0], ys[1], ys[0] + ry, ys[1] + ry}) - size->height / 2.0f,
                        std::max({xs[0], xs[1], xs[0] + rx, xs[1] + rx}) + size->width / 2.0f,
                        std::max({ys[0], ys[1], ys[0] + ry, ys[1] + ry}) + size->height / 2.0f};
         if (const JSONValue* liftItem = PileItemFind(pile, templates, "CardSelectedPositionOffset"))
         {
            const Point2F lift = liftItem->Point2FValueGet();
            box.x0 += std::min(lift.x, 0.0f);
            box.x1 += std::max(lift.x, 0.0f);
            box.y0 += std::min(lift.y, 0.0f);
            box.y1 += std::max(lift.y, 0.0f);
         }
         const std::string what = name + " " + type + " #" + std::to_string(i);
         for (const auto& sight : sights)
         {
            if (!LargestOverlapCheck(box, sight.second))
            {
               continue;
            }
            covering.insert(what);
            EXPECT_TRUE(LARGEST_COVERING_LEFT.count(what))
                << what << " at its largest (" << LargestBoxText(box) << ") lies on " << sight.first << " ("
                << LargestBoxText(sight.second) << ")";
         }
      }
   }
   EXPECT_GT(panelled, 20);
   for (const std::string& left : LARGEST_COVERING_LEFT)
   {
      EXPECT_TRUE(covering.count(left)) << left << " covers nothing now: take it off the list";
   }
}
