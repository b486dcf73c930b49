// The hand review of every trick game headless, with the shipped constants: each seat's cards lie in
// the order the table laid that hand, whichever sort the game's settings and contract chose.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/tricktaking/TrickReviewPopup.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "games/tricktaking/Bridge.h"
#include "games/tricktaking/Euchre.h"
#include "games/tricktaking/Hearts.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pinochle4PlayersPopups.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/Spades.h"
#include "games/tricktaking/Whist.h"
#include "gui/popup/PopupManager.h"
#include "tests/TestSourceFolder.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"
#include "tests/core/JSONTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
std::string ReviewOrderSourceRead(const std::string& path)
{
   std::ifstream file(std::string(CORVALE_SOURCE_DIR) + "/" + path);
   std::stringstream text;
   text << file.rdbuf();
   return text.str();
}

// The harness's motion constants with the games' constants templates and the card pile templates
// of the data, as the program merges them.
std::string ReviewOrderGlobalConstsGet()
{
   JSONTest::ValuePointer build = JSONTest::TextParse(ReviewOrderSourceRead("data/Scripts/BuildConsts.json"));
   JSONTest::ValuePointer graphics =
       JSONTest::TextParse(ReviewOrderSourceRead("data/Graphics/GraphicsConsts.json"));
   JSONTest::ValuePointer object = JSONTest::TextParse(CARD_GAME_HARNESS_CONSTS);
   if (!build || !graphics || !object)
   {
      ADD_FAILURE() << "the data's constants do not parse";
      return "{}";
   }
   object->ItemSet("MinigameConstsTemplates", build->ItemGet("MinigameConstsTemplates")->Clone(HEAP_DEFAULT));
   object->ItemSet("CardPileTemplates", graphics->ItemGet("CardPileTemplates")->Clone(HEAP_DEFAULT));
   return JSONTest::TextWrite(object.get());
}

std::string ReviewOrderCardsText(const std::vector<Card*>& cards)
{
   static const char ranks[] = "XA23456789TJQK";
   static const char suits[] = "HSDC";
   std::string text;
   for (const Card* card : cards)
   {
      text += text.empty() ? "" : " ";
      text += ranks[card->rank];
      text += suits[card->suit];
   }
   return text;
}

// Each of a in the order of b, the cards b lacks left out.
std::vector<Card*> ReviewOrderCommonGet(const std::vector<Card*>& a, const std::vector<Card*>& b)
{
   std::vector<Card*> common;
   for (Card* card : b)
   {
      for (Card* other : a)
      {
         if (other == card)
         {
            common.push_back(card);
         }
      }
   }
   return common;
}

struct ReviewOrderCase
{
   const char* key;
   std::function<TrickTakingGame*()> make;
   // An option set on, where the first hand would be too short to show an order.
   const char* option;
};

TEST(TrickReviewHandOrderTest, EachHandLiesAsTheTableLaidIt)
{
   const ReviewOrderCase cases[] = {
       {"Hearts", []() { return new Hearts(); }, nullptr},
       {"Spades", []() { return new Spades(); }, nullptr},
       {"Euchre", []() { return new Euchre(); }, nullptr},
       {"Pinochle4Players", []() { return new Pinochle4Players(); }, nullptr},
       {"Bridge", []() { return new Bridge(); }, nullptr},
       {"Whist", []() { return new Whist(); }, nullptr},
       {"Pitch", []() { return new Pitch(); }, nullptr},
       {"OhHell", []() { return new OhHell(); }, "ReverseDeal"},
       {"Skat", []() { return new Skat(); }, nullptr},
   };
   for (const ReviewOrderCase& c : cases)
   {
      for (const u32 seed : {2024u, 7u, 99u})
      {
         for (const char* sorting : {"Descending", "Ascending"})
         {
            SCOPED_TRACE(std::string(c.key) + ", " + sorting + ", seed " + std::to_string(seed));
            // The game outlives the harness, which leaves it.
            std::unique_ptr<TrickTakingGame> game(c.make());
            CardGameHarness harness;
            TestTrickGameTypesRegister();
            harness.CardGlobalConstsSet(ReviewOrderGlobalConstsGet());
            harness.FileWrite(
                std::string("Scripts/Minigames/") + c.key + ".json",
                ReviewOrderSourceRead(std::string("data/Scripts/Minigames/") + c.key + ".json"));
            ProfileMinigameSettingsGet(c.key)->ItemStringSet("CardSorting", sorting);
            if (c.option)
            {
               ProfileMinigameSettingsGet(c.key)->ItemBoolSet(c.option, true);
            }
            harness.Enter(game.get(), seed, seed * 31u + 77u);
            harness.cardGame = game.get();
            // Every seat played by the computer: the bids and the play need no answer.
            for (i32 i = 0; i < game->players.count; ++i)
            {
               game->players[i]->human = false;
            }
            auto playUntil = [&](const std::function<bool()>& reached)
            {
               for (i32 frame = 0; frame < 100000; ++frame)
               {
                  if (reached())
                  {
                     return true;
                  }
                  // The melds shown are let go on as the player would.
                  for (i32 i = 0; i < PopupManager::popups.count; ++i)
                  {
                     if (auto* melds = dynamic_cast<Pinochle4PlayersMeldPopup*>(PopupManager::popups[i]))
                     {
                        melds->DonePress();
                     }
                  }
                  harness.Frame();
               }
               return false;
            };
            ASSERT_TRUE(playUntil(
                [&]() { return game->trickIndexCurrent >= 0 && game->TrickCardsPlayedCount() > 0; }))
                << "no card was played";

            // Each hand as the table lays it for the seat's own player, the contract and trumps known.
            std::vector<std::vector<Card*>> tables;
            for (i32 seat = 0; seat < game->players.count; ++seat)
            {
               game->players[seat]->human = true;
               game->HandsSort();
               const CardPile* hand = game->PlayerHandGet(game->players[seat]);
               ASSERT_NE(hand, nullptr);
               tables.emplace_back(hand->cards.data, hand->cards.data + hand->cards.count);
               game->players[seat]->human = false;
            }
            // Up to the last trick of the hand (a seat that sits a hand out keeps its cards): all but
            // one of each seat's cards lie in the review.
            size_t tricks = 0;
            for (const std::vector<Card*>& table : tables)
            {
               tricks = table.size() > tricks ? table.size() : tricks;
            }
            ASSERT_TRUE(playUntil([&]() { return game->trickIndexCurrent >= static_cast<i32>(tricks) - 1; }))
                << "the hand was never played out";

            i32 compared = 0;
            for (i32 seat = 0; seat < game->players.count; ++seat)
            {
               Table<Card*> shown(allocatorTemp);
               TrickReviewHandPopup::HandCardsGet(game.get(), game->TrickPlayerGet(seat), &shown);
               const std::vector<Card*> review(shown.data, shown.data + shown.count);
               const std::vector<Card*> table =
                   ReviewOrderCommonGet(review, tables[static_cast<size_t>(seat)]);
               const std::vector<Card*> reviewed = ReviewOrderCommonGet(table, review);
               EXPECT_EQ(ReviewOrderCardsText(reviewed), ReviewOrderCardsText(table)) << "seat " << seat;
               compared += static_cast<i32>(table.size());
            }
            EXPECT_GE(compared, 3 * game->players.count) << "too few cards to compare an order";
            harness.Leave();
            ReflectionManager::Deinit();
         }
      }
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
