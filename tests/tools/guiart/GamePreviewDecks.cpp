// The main menu's game previews against the games: each game, started headless with its shipped
// constants, makes exactly the deck its preview deals from, seats the players its preview seats
// with the cards it shows, and draws its cards in the preview's art; the faces a preview shows come
// from one deal of that deck, and a hand shows no pair where the game's players lay pairs down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "games/table/Canasta.h"
#include "games/table/CrazyEights.h"
#include "games/table/Cribbage.h"
#include "games/table/FanTan.h"
#include "games/table/FiveCardDrawPoker.h"
#include "games/table/GinRummy.h"
#include "games/table/GoFish.h"
#include "games/table/MemoryMatch.h"
#include "games/table/OldMaid.h"
#include "games/table/Rummy500.h"
#include "games/table/SpiteAndMalice.h"
#include "games/table/Tuxedo.h"
#include "games/table/War.h"
#include "games/tricktaking/Bridge.h"
#include "games/tricktaking/Euchre.h"
#include "games/tricktaking/Hearts.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/Spades.h"
#include "games/tricktaking/Whist.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tools/guiart/GamePreviews.h"
#include "tests/TestSourceFolder.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
std::string SourceFileRead(const std::string& path)
{
   std::ifstream file(std::string(CORVALE_SOURCE_DIR) + "/" + path);
   std::stringstream text;
   text << file.rdbuf();
   return text.str();
}

CardGame* GameFind(const char* key)
{
   CardGame* const games[] = {&OldMaid::instance,
                              &War::instance,
                              &CrazyEights::instance,
                              &SpiteAndMalice::instance,
                              &GoFish::instance,
                              &FanTan::instance,
                              &Spades::instance,
                              &MemoryMatch::instance,
                              &OhHell::instance,
                              &Tuxedo::instance,
                              &Whist::instance,
                              &GinRummy::instance,
                              &Hearts::instance,
                              &Cribbage::instance,
                              &Pitch::instance,
                              &Canasta::instance,
                              &Euchre::instance,
                              &Rummy500::instance,
                              &Pinochle4Players::instance,
                              &FiveCardDrawPoker::instance,
                              &Skat::instance,
                              &Bridge::instance};
   for (CardGame* game : games)
   {
      if (std::string(game->GameNameGet()) == key)
      {
         return game;
      }
   }
   return nullptr;
}

// The sheet cell of each card the game made, sorted.
std::vector<int> GameDeckGet(const CardGame& game)
{
   std::vector<int> cells;
   for (i32 i = 0; i < game.cards.count; i++)
   {
      const Card* card = game.cards[i];
      cells.push_back(card->rank == RANK_JOKER ? GamePreviews::CELL_JOKER
                                               : GamePreviews::CellGet(card->rank, card->suit));
   }
   std::sort(cells.begin(), cells.end());
   return cells;
}

// The preview's seat of the game's player: two face each other, three leave the top free.
GamePreviews::Seat SeatGet(i32 players, i32 index)
{
   if (players == 2)
   {
      return index == 0 ? GamePreviews::SEAT_PLAYER : GamePreviews::SEAT_ACROSS;
   }
   if (players == 3)
   {
      const GamePreviews::Seat seats[] = {GamePreviews::SEAT_PLAYER, GamePreviews::SEAT_LEFT,
                                          GamePreviews::SEAT_RIGHT};
      return seats[index];
   }
   return static_cast<GamePreviews::Seat>(index);
}

TEST(GamePreviewDecks, EachPreviewDealsTheGamesOwnDeckSeatsAndArt)
{
   CardGameHarness harness;
   // The constants the program merges at start: the card art and motion, and the games' templates.
   harness.CardGlobalConstsSet(SourceFileRead("data/Graphics/GraphicsConsts.json"));
   JSONTest::ValuePointer build = JSONTest::TextParse(SourceFileRead("data/Scripts/BuildConsts.json"));
   ASSERT_TRUE(build);
   consts->ItemSet("MinigameConstsTemplates", build->ItemGet("MinigameConstsTemplates")->Clone(HEAP_DEFAULT));
   int checked = 0;
   for (const GamePreviews::Game& preview : GamePreviews::games)
   {
      SCOPED_TRACE(preview.key);
      // The solitaire menu's preview stands for a whole collection, not for one game.
      if (std::string(preview.key) == "Solitaire")
      {
         continue;
      }
      CardGame* game = GameFind(preview.key);
      ASSERT_NE(game, nullptr);
      const std::string gameConsts =
          SourceFileRead(std::string("data/Scripts/Minigames/") + preview.key + ".json");
      ASSERT_FALSE(gameConsts.empty());
      harness.FileWrite(std::string("Scripts/Minigames/") + preview.key + ".json", gameConsts);
      harness.enteredConsts = gameConsts;
      harness.Enter(game, 12345, 67890);
      harness.cardGame = game;
      // Only the human is at this table, so the deal ends with nobody having moved.
      for (i32 i = 0; i < game->players.count; i++)
      {
         game->players[i]->human = i == 0;
         game->players[i]->local = i == 0;
      }
      harness.RunUntilSettled(3000);

      EXPECT_STREQ(game->CardFrontStyleGet(), preview.fronts);
      EXPECT_STREQ(game->CardBackStyleGet(), preview.backs);
      // Memory Match's preview shows its cards face down alone, whatever the deck.
      if (preview.centre != GamePreviews::CENTRE_MEMORY)
      {
         std::vector<int> deck = GamePreviews::DeckCellsGet(preview.deck);
         std::sort(deck.begin(), deck.end());
         const std::vector<int> made = GameDeckGet(*game);
         EXPECT_EQ(made, deck) << made.size() << " cards made, " << deck.size()
                               << " in the preview's deck (cells: suit * 13 + rank - 1, 52 the joker)";
      }
      // The cards in each seat's hand after the deal, seats as the preview has them.
      std::vector<int> shown(preview.hands, preview.hands + GamePreviews::SEATS);
      std::vector<int> hands(GamePreviews::SEATS, 0);
      int dealt = 0;
      for (i32 i = 0; i < game->players.count && i < GamePreviews::SEATS; i++)
      {
         const CardPile* hand = game->PlayerHandGet(game->players[i]);
         hands[SeatGet(game->players.count, i)] = hand ? hand->cards.count : -1;
         dealt += hand ? hand->cards.count : 0;
      }
      // War's halves of the deck are no hands: its preview seats nobody.
      if (preview.centre == GamePreviews::CENTRE_WAR || preview.centre == GamePreviews::CENTRE_MEMORY)
      {
         EXPECT_EQ(dealt, 0);
      }
      // Poker deals once the antes are in; its preview shows the hands of that deal.
      else if (dealt == 0 && std::string(preview.key) == "FiveCardDrawPoker")
      {
         EXPECT_EQ(game->players.count, 4 - std::count(shown.begin(), shown.end(), 0));
      }
      else
      {
         EXPECT_EQ(hands, shown) << game->players.count << " players";
      }
      harness.Leave();
      checked++;
   }
   EXPECT_EQ(checked, 22);
}

// The two cards of a hand that make an Old Maid pair, by its rules: one rank, whatever the suits.
// The deck's one joker pairs with nothing. Empty when the hand holds no pair.
std::vector<int> OldMaidPairFind(const std::vector<int>& cells)
{
   for (size_t i = 0; i < cells.size(); i++)
   {
      for (size_t k = i + 1; k < cells.size(); k++)
      {
         if (cells[i] != GamePreviews::CELL_JOKER && cells[k] != GamePreviews::CELL_JOKER &&
             cells[i] % 13 == cells[k] % 13)
         {
            return {cells[i], cells[k]};
         }
      }
   }
   return {};
}

TEST(GamePreviewDecks, FacesShownAreOneDealAndHoldNoPairWhereTheGameLaysPairsDown)
{
   // The games whose players lay down every pair they hold before play, and their rule of a pair.
   struct PairRule
   {
      const char* key;
      std::vector<int> (*pairFind)(const std::vector<int>& cells);
   };
   const PairRule pairsLaidDown[] = {{"OldMaid", &OldMaidPairFind}};
   int ruled = 0;
   for (size_t index = 0; index < std::size(GamePreviews::games); index++)
   {
      const GamePreviews::Game& preview = GamePreviews::games[index];
      SCOPED_TRACE(preview.key);
      const GamePreviews::Faces faces = GamePreviews::FacesDeal(static_cast<int>(index));
      ASSERT_EQ(static_cast<int>(faces.player.size()), preview.hands[GamePreviews::SEAT_PLAYER]);
      // Each face a card of the deck, and no card of it shown twice.
      std::vector<int> deck = GamePreviews::DeckCellsGet(preview.deck);
      std::vector<int> shown = faces.centre;
      shown.insert(shown.end(), faces.player.begin(), faces.player.end());
      for (int cell : shown)
      {
         auto found = std::find(deck.begin(), deck.end(), cell);
         ASSERT_NE(found, deck.end()) << "cell " << cell << " is not left in the deck";
         deck.erase(found);
      }
      if (preview.playerHoldsJoker)
      {
         EXPECT_NE(std::find(faces.player.begin(), faces.player.end(), GamePreviews::CELL_JOKER),
                   faces.player.end());
      }
      for (const PairRule& rule : pairsLaidDown)
      {
         if (std::string(rule.key) == preview.key)
         {
            const std::vector<int> pair = rule.pairFind(faces.player);
            EXPECT_TRUE(pair.empty()) << "the player's hand holds the pair of cells " << pair[0] << " and "
                                      << pair[1] << " (suit * 13 + rank - 1)";
            ruled++;
         }
      }
   }
   EXPECT_EQ(ruled, static_cast<int>(std::size(pairsLaidDown))) << "a rule names no preview";
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
