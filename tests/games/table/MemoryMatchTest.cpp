// Memory Match headless: the decks and the grid per size, the turn, the score and its format
// guard, a load into a game entered with another grid, and many seeded games of random turns.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/table/MemoryMatch.h"
#include "games/table/MemoryMatchResultsPopup.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Constants for every entry, both written as the game's script file and handed to the harness; the
// cell size 80x112, padding 8x6 and grid centre 400|362 here are the numbers the position checks
// in DecksAndCellsPerGridSize reproduce.
std::string MatchConsts()
{
   return R"({"DelayCardDeal": 10, "DelayCardReveal": 300, "DelayGameOver": 100,
      "Settings": [{"Name": "GridSize", "Default": "4|4"}, {"Name": "DeckDifficulty", "Default": "Medium"},
                   {"Name": "CardBackStyle", "Default": "Blue"}],
      "TableauPileTemplate": {"Position": "400|362"},
      "CardSize": "80|112", "CardPadding": "8|6", "GridCenterPosition": "400|362",
      "CardFrontStyles": {"Easy": "MemoryMatchEasy", "Medium": "MemoryMatchNormal", "Hard": "MemoryMatchHard"},
      "CardPiles": [{"Type": "Draw", "Position": "820|300"}, {"Type": "Discard", "OwnerID": 0, "Position": "820|520"}]})";
}

class MatchTest : public ::testing::Test
{
 protected:
   // Each test starts with the reflection types registered, the constants in place and the
   // fixture's game entered, so tests that play from the first deal only need to settle it first.
   void SetUp() override
   {
      FrameworkTypesRegister();
      MemoryMatchPlayer::ReflectionRegister();
      MemoryMatch::ReflectionRegister();
      harness.FileWrite("Scripts/Minigames/MemoryMatch.json", MatchConsts());
      harness.enteredConsts = MatchConsts();
      Enter(game);
   }

   void TearDown() override
   {
      // The game is left while its reflection types are still registered; the reflection manager
      // is torn down only afterwards.
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // harness.cardGame is pointed at the entered game too, because afterFrame and the save
   // comparisons read the game through it.
   void Enter(MemoryMatch& which)
   {
      harness.Enter(&which, 12345, 67890);
      harness.cardGame = &which;
   }

   // The profile's saved options for this game; tests change GridSize, DeckDifficulty and
   // CardBackStyle here before GameNew or the style getters read them.
   JSONValue* Options() { return ProfileMinigameSettingsGet("MemoryMatch"); }
   // dynamic_cast yields nullptr if seat 0 does not hold a MemoryMatchPlayer, so the counter
   // checks below depend on that type.
   MemoryMatchPlayer* Seat() { return dynamic_cast<MemoryMatchPlayer*>(game.players[0]); }

   // The grid cells that hold a face-down card, by cell index.
   std::vector<Card*> FaceDownCells(MemoryMatch& which)
   {
      std::vector<Card*> found;
      // Every cell up to MEMORY_MATCH_CELLS_MAX is scanned, not just the used ones; unused cells
      // are empty and add nothing, and a null cell is skipped.
      for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
      {
         const CardPile* cell = which.CellGet(i);
         Card* card = cell ? cell->CardTopGet() : nullptr;
         if (card && !card->faceUp)
         {
            found.push_back(card);
         }
      }
      return found;
   }

   // The other copy of the card on the grid.
   Card* TwinGet(const Card* card)
   {
      // The twin is found by rank and suit, because the deck holds exactly two copies of each
      // card; nullptr once the twin has left the grid.
      for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
      {
         Card* other = game.CellGet(i) ? game.CellGet(i)->CardTopGet() : nullptr;
         if (other && other != card && other->rank == card->rank && other->suit == card->suit)
         {
            return other;
         }
      }
      return nullptr;
   }

   void Turn(Card* card)
   {
      // The ASSERT below ends only this helper on failure; the calling test carries on from its
      // next line.
      harness.ChoosePost(card);
      ASSERT_TRUE(harness.RunUntilSettled(200));
   }

   CardGameHarness harness;
   MemoryMatch game;
};

TEST_F(MatchTest, DecksAndCellsPerGridSize)
{
   // "5|5" is no supported size and is expected to give the 4 x 4 grid. The lastPairs cards must
   // each appear twice; they fit pairs counted through hearts then spades: 8 pairs end at 8H, 12
   // at QH, and 18 are all 13 hearts plus 5 spades, ending at 5S.
   const struct
   {
      const char* size;
      i32 columns, rows;
      std::vector<std::string> lastPairs;
   } cases[] = {
       {"4|4", 4, 4, {"8H"}},
       {"6|4", 6, 4, {"QH"}},
       {"6|6", 6, 6, {"KH", "5S"}},
       {"5|5", 4, 4, {"8H"}},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.size);
      // The option is read by GameNew, so each case deals a new deck at its size.
      Options()->ItemStringSet("GridSize", c.size);
      game.GameNew();
      ASSERT_TRUE(harness.RunUntilSettled(400));
      const i32 cells = c.columns * c.rows;
      EXPECT_EQ(game.cards.count, cells);
      // Counting copies per rank and suit checks both halves of the deck rule at once: exactly
      // cells / 2 distinct cards, each exactly twice.
      std::map<std::pair<i32, i32>, i32> copies;
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         copies[{game.cards[i]->rank, game.cards[i]->suit}]++;
      }
      EXPECT_EQ(static_cast<i32>(copies.size()), cells / 2);
      for (const auto& entry : copies)
      {
         EXPECT_EQ(entry.second, 2);
      }
      for (const std::string& name : c.lastPairs)
      {
         // The same name lookup as MeldTestDeck::Get: the leading X puts Ace at index 1, matching
         // the rank numbering.
         static const std::string ranks = "XA23456789TJQK";
         static const std::string suits = "HSDC";
         // The extra parentheses keep the comma inside the braces from splitting the macro's
         // arguments.
         EXPECT_EQ((copies[{static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1]))}]),
                   2)
             << name;
      }
      // Every used cell visible and holding one face-down card where the formula puts it.
      const float left = 400.0f - (80.0f * c.columns + 8.0f * (c.columns - 1)) / 2.0f + 40.0f;
      // Positions are card centres: for 4 columns the grid is 4*80 + 3*8 = 344 wide, so left = 400
      // - 172 + 40 = 268; for 4 rows it is 4*112 + 3*6 = 466 high, so top = 362 - 233 + 56 = 185.
      // Each next cell steps 88 across and 118 down (card plus padding).
      const float top = 362.0f - (112.0f * c.rows + 6.0f * (c.rows - 1)) / 2.0f + 56.0f;
      for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
      {
         const CardPile* cell = game.CellGet(i);
         ASSERT_NE(cell, nullptr);
         // Cells past the grid's count stay hidden and empty, so a smaller grid after a larger one
         // leaves no stray cards.
         if (i >= cells)
         {
            EXPECT_FALSE(cell->visible) << i;
            EXPECT_EQ(cell->cards.count, 0) << i;
            continue;
         }
         EXPECT_TRUE(cell->visible) << i;
         ASSERT_EQ(cell->cards.count, 1) << i;
         EXPECT_FALSE(cell->cards[0]->faceUp);
         EXPECT_FLOAT_EQ(cell->position.x, left + 88.0f * (i % c.columns)) << i;
         EXPECT_FLOAT_EQ(cell->position.y, top + 118.0f * (i / c.columns)) << i;
      }
   }
   // 6 x 6 fits between the menu's rows: 11 to 713.
   EXPECT_FLOAT_EQ(game.CellPositionGet(0, 0, 6, 6).y - 56.0f, 11.0f);
   // Six rows are 6*112 + 5*6 = 702 high; centred on 362 that spans 11 to 713. Only the second
   // argument changes between these two calls, and it moves y, so it picks the row.
   EXPECT_FLOAT_EQ(game.CellPositionGet(0, 5, 6, 6).y + 56.0f, 713.0f);
}

TEST_F(MatchTest, StylesFromTheOptions)
{
   const struct
   {
      const char* difficulty;
      const char* back;
      const char* frontStyle;
      const char* backStyle;
   } cases[] = {
       {"Easy", "Green", "MemoryMatchEasy", "MemoryMatchGreen"},
       {"Medium", "Yellow", "MemoryMatchNormal", "MemoryMatchYellow"},
       {"Hard", "Purple", "MemoryMatchHard", "MemoryMatchPurple"},
       // No entry in the constants, or an unknown option: the normal deck, blue backs.
       {"VeryHard", "Red", "MemoryMatchNormal", "MemoryMatchBlue"},
       {"Silly", "Blue", "MemoryMatchNormal", "MemoryMatchBlue"},
   };
   // The getters read the options on each call, so no new game is needed between cases.
   for (const auto& c : cases)
   {
      Options()->ItemStringSet("DeckDifficulty", c.difficulty);
      Options()->ItemStringSet("CardBackStyle", c.back);
      EXPECT_STREQ(game.CardFrontStyleGet(), c.frontStyle) << c.difficulty;
      EXPECT_STREQ(game.CardBackStyleGet(), c.backStyle) << c.back;
   }
   EXPECT_FALSE(game.CardStyleChoiceCheck());
   // With a single seat there is no winner to count, so no win is recorded.
   EXPECT_FALSE(game.GamesWonRecordCheck()) << "one player records no win";
}

TEST_F(MatchTest, TheTurn)
{
   // The opening deal must finish before any card is turned.
   ASSERT_TRUE(harness.RunUntilSettled(400));
   std::vector<Card*> down = FaceDownCells(game);
   // 16 is the default 4|4 grid from the constants.
   ASSERT_EQ(down.size(), 16u);
   Card* first = down[0];
   Card* miss = nullptr;
   for (Card* card : down)
   {
      // Picks the first card after first that is not its twin; once set, miss is kept, so it stays
      // the earliest such card.
      miss = !miss && card != first && (card->rank != first->rank || card->suit != first->suit) ? card : miss;
   }
   // The first card turns; clicking it again does nothing.
   Turn(first);
   EXPECT_TRUE(first->faceUp);
   // A second choice of a face-up card neither turns it back nor counts as an attempt.
   Turn(first);
   EXPECT_TRUE(first->faceUp);
   EXPECT_EQ(Seat()->pairsAttempted, 0);
   // A miss: both turn back, the run is broken.
   game.matchesInARow = 2;
   Turn(miss);
   EXPECT_FALSE(first->faceUp);
   EXPECT_FALSE(miss->faceUp);
   EXPECT_EQ(Seat()->pairsAttempted, 1);
   EXPECT_EQ(Seat()->pairsMatched, 0);
   EXPECT_EQ(game.matchesInARow, 0);
   // Four pairs in a row: one triplet, and the fourth starts a new run.
   CardPile* pairs = game.CardPileGet(CARD_PILE_TYPE_DISCARD, -1, game.players[0]->id);
   // Worked through: n = 3 gives the first triplet and matchesInARow 3 % 3 = 0; n = 4 gives 1,
   // starting a new run with the triplet count still 1.
   for (i32 n = 1; n <= 4; ++n)
   {
      // Matched cards leave the grid, so the first face-down cell always holds an unmatched card
      // whose twin is still down.
      Card* card = FaceDownCells(game)[0];
      Card* twin = TwinGet(card);
      ASSERT_NE(twin, nullptr);
      Turn(card);
      Turn(twin);
      EXPECT_EQ(card->pile, pairs);
      EXPECT_EQ(twin->pile, pairs);
      EXPECT_FALSE(card->faceUp);
      EXPECT_EQ(Seat()->pairsMatched, n);
      EXPECT_EQ(Seat()->triplets, n >= 3 ? 1 : 0);
      EXPECT_EQ(game.matchesInARow, n % 3);
   }
   // One miss plus four matched pairs make five attempts.
   EXPECT_EQ(Seat()->pairsAttempted, 5);
   // A card off the grid is no choice.
   Turn(pairs->CardTopGet());
   EXPECT_FALSE(pairs->CardTopGet()->faceUp);
}

TEST_F(MatchTest, TheScoreAndItsFormatGuard)
{
   const struct
   {
      i32 pairs, triplets, misses, total;
   } cases[] = {{8, 1, 5, 28}, {0, 0, 0, 0}, {1, 0, 9, -14}, {18, 6, 0, 108}};
   MemoryMatchResultsPopup& popup = MemoryMatchResultsPopup::instance;
   popup.game = &game;
   for (const auto& c : cases)
   {
      Seat()->pairsMatched = c.pairs;
      Seat()->triplets = c.triplets;
      // Attempts count matches and misses together, so misses are added on top of the pairs.
      Seat()->pairsAttempted = c.pairs + c.misses;
      popup.ScoresSet(nullptr);
      EXPECT_EQ(game.players[0]->minigameScore, c.total) << c.pairs << " " << c.triplets << " " << c.misses;
   }
   // The popup is a shared instance, so its link to the fixture's game is cleared before the game
   // goes away.
   popup.game = nullptr;
   const struct
   {
      const char* format;
      bool used;
   } formats[] = {{"%d x %d = %d", true}, {"%d × %d = %d%%", true}, {"%d x %s = %d", false},
                  {"%d x %d", false},     {"%d %d %d %d", false},   {nullptr, false}};
   for (const auto& f : formats)
   {
      EXPECT_EQ(IntegerFormatCheck(f.format, 3), f.used) << (f.format ? f.format : "null");
   }
}

TEST_F(MatchTest, ASixBySixGameLoadsIntoAFourByFourEntry)
{
   Options()->ItemStringSet("GridSize", "6|6");
   game.GameNew();
   ASSERT_TRUE(harness.RunUntilSettled(400));
   // One card is turned before saving, so the saved document holds a face-up card mid-turn.
   Turn(FaceDownCells(game)[3]);
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   // The 6 x 6 cell positions are kept to compare with the loaded game's cells.
   std::vector<Point2F> places;
   for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
   {
      places.push_back(game.CellGet(i)->position);
   }
   Options()->ItemStringSet("GridSize", "4|4");
   MemoryMatch fresh;
   Enter(fresh);
   ASSERT_TRUE(harness.RunUntilSettled(400));
   // Cell 20 lies beyond a 4 x 4 grid, which shows the fresh game really was entered with the
   // smaller grid.
   ASSERT_FALSE(fresh.CellGet(20)->visible);
   ASSERT_TRUE(fresh.Load(saved.get()));
   // Saving straight after loading must give back the same document text.
   EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get()));
   for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
   {
      const CardPile* cell = fresh.CellGet(i);
      EXPECT_TRUE(cell->visible) << i;
      EXPECT_EQ(cell->cards.count, 1) << i;
      EXPECT_FLOAT_EQ(cell->position.x, places[i].x) << i;
      EXPECT_FLOAT_EQ(cell->position.y, places[i].y) << i;
   }
   // The fixture's game is entered again before fresh goes out of scope, so the harness never
   // keeps a game that no longer exists.
   Enter(game);
}

// Random turns over the face-down grid cards until the game ends; every frame the cards are
// all there. False on a hang. stopFrame >= 0 returns there with the game running.
bool GamePlay(CardGameHarness& harness, MemoryMatch& game, u32* random, i32 maxFrames, i32 stopFrame = -1)
{
   // The stop and end checks come before the frame, so with stopFrame the game is returned still
   // running, ready to be saved.
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame || game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      harness.Frame();
      // A choice is only posted when nothing is queued, animating or waiting to refresh, so every
      // choice acts on a settled grid.
      if (game.actionQueue.count > 0 || game.CardsAnimatingCheck() || game.refreshPending)
      {
         continue;
      }
      std::vector<Card*> down;
      for (i32 i = 0; i < MEMORY_MATCH_CELLS_MAX; ++i)
      {
         Card* card = game.CellGet(i) ? game.CellGet(i)->CardTopGet() : nullptr;
         if (card && !card->faceUp)
         {
            down.push_back(card);
         }
      }
      if (!down.empty())
      {
         *random = *random * 1103515245u + 12345u;
         // The low 8 bits are dropped, as the low bits of this kind of linear congruential
         // generator repeat with short periods.
         harness.ChoosePost(down[(*random >> 8) % down.size()]);
      }
   }
   // Reaching maxFrames without an end counts as a hang.
   return false;
}

std::string FinalDocument(MemoryMatch& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is dropped so the comparison covers everything else in the document.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(MatchTest, SeededGamesOfRandomTurns)
{
   // 400 ms a frame exceeds each delay in the constants (the longest is 300 for a reveal), so each
   // wait passes within a frame.
   harness.frameMilliseconds = 400;
   const char* const sizes[] = {"4|4", "6|4", "6|6"};
   const char* const difficulties[] = {"Easy", "Medium", "Hard", "VeryHard"};
#ifdef CORVALE_SANITIZE
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   i32 reloads = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // Sizes cycle with the seed and difficulties every three seeds: seed 10 gives "6|4" with
      // "VeryHard", which the constants do not list.
      Options()->ItemStringSet("GridSize", sizes[seed % 3]);
      Options()->ItemStringSet("DeckDifficulty", difficulties[(seed / 3) % 4]);
      i32 cells = 0;
      u32 random = 0;
      // Game seeds derive from the seed so each game repeats exactly; random restarts at the seed,
      // so a replay chooses the same cards as the first run.
      auto begin = [&](MemoryMatch& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         i32 columns = 0;
         i32 rows = 0;
         which.GridSizeGet(&columns, &rows);
         cells = columns * rows;
         random = static_cast<u32>(seed);
      };
      // After every frame the piles together must hold exactly the dealt cells, and the game's
      // card list must match, so no card is lost or doubled; cells is captured by reference and
      // updated by begin.
      harness.afterFrame = [&]()
      {
         MemoryMatch* current = static_cast<MemoryMatch*>(harness.cardGame);
         i32 held = 0;
         for (i32 p = 0; p < current->cardPiles.count; ++p)
         {
            held += current->cardPiles[p]->cards.count;
         }
         EXPECT_EQ(held, cells);
         EXPECT_EQ(current->cards.count, cells);
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, &random, 20000)) << "the game hung";
      // A finished one-seat game is expected to end drawn, with its player marked winner below.
      ASSERT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN);
      // The pairs pile: identical twins, every pair of the deck.
      const CardPile* pairs = game.CardPileGet(CARD_PILE_TYPE_DISCARD, -1, game.players[0]->id);
      ASSERT_EQ(pairs->cards.count, cells);
      // Pairs are added two at a time, so each even index and the next one must be the same card.
      for (i32 i = 0; i + 1 < pairs->cards.count; i += 2)
      {
         EXPECT_EQ(pairs->cards[i]->rank, pairs->cards[i + 1]->rank);
         EXPECT_EQ(pairs->cards[i]->suit, pairs->cards[i + 1]->suit);
      }
      EXPECT_EQ(Seat()->pairsMatched, cells / 2);
      EXPECT_GE(Seat()->pairsAttempted, Seat()->pairsMatched);
      // A triplet takes three matches in a row, so 18 pairs allow at most 6.
      EXPECT_LE(Seat()->triplets, Seat()->pairsMatched / 3);
      EXPECT_TRUE(game.players[0]->minigameWinner);
      // Every tenth seed is also played again with a save and load part way through.
      if (seed % 10 != 0)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // Seed 10 stops at 20 + 79190 % 150 = 160 frames, seed 20 at 20 + 158380 % 150 = 150.
      const i32 stop = 20 + (seed * 7919) % 150;
      ASSERT_TRUE(GamePlay(harness, game, &random, 20000, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      MemoryMatch fresh;
      Enter(fresh);
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, &random, 20000)) << "the loaded game hung";
      // The reloaded game must finish in the same document as the uninterrupted one.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The fixture's game is entered again before fresh is destroyed.
      Enter(game);
   }
   harness.afterFrame = nullptr;
   // Every tenth seed reaches the reload, so the count must be exactly games / 10.
   EXPECT_EQ(reloads, games / 10);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d reloads, %.1f games per second\n", games, reloads, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
