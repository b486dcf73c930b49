// Gin Rummy headless: the offer, a refused knock discard, the hand scores, and many seeded matches
// of two computer stand-ins judged by the rules: cards conserved, knocks within the limit, hand
// scores from the laid-down piles, and a save at a random frame continuing to the same end.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/GinRummy.h"
#include "games/table/GinRummyMelds.h"
#include "gui/popup/PopupManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"
#include "tests/games/table/GinRummyMeldOracle.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
std::string GinConsts()
{
   std::string piles = R"({"Type": "Draw", "Position": "420|365"}, {"Type": "Discard", "Position": "540|365"},
      {"Type": "Hand", "OwnerID": 0, "Position": "540|646", "CardPositionOffset": "36|0"},
      {"Type": "Hand", "OwnerID": 1, "Position": "520|90", "CardPositionOffset": "16|0"})";
   for (i32 owner = 0; owner < 2; ++owner)
   {
      for (i32 m = 0; m < 6; ++m)
      {
         piles += ", {\"Type\": \"Meld\", \"SecondaryID\": " + std::to_string(m) +
                  ", \"OwnerID\": " + std::to_string(owner) +
                  ", \"Position\": \"60|300\", \"CardPositionOffset\": \"18|0\"}";
      }
   }
   return R"({"DelayCardDeal": 10, "DelayCardFlip": 5, "DelayAIAction": 50, "DelayAITurnBegin": 20,
      "DelayGameOver": 100, "DelayDialog": 10,
      "PlayerMeldPileStartingPositions": ["60|500", "60|232"], "MeldPileOffset": "96|0",
      "MeldPileCardOffset": "18|0",
      "Settings": [{"Name": "Variation", "Default": "GinRummy"}, {"Name": "MatchOverCondition", "Default": "500Points"},
                   {"Name": "Difficulty", "Default": "Medium"}],
      "CardPiles": [)" +
          piles + "]}";
}

// The rules' judge, run at the end of every knocked hand before the game scores it.
class CheckedGinRummy : public GinRummy
{
 public:
   void Refresh() override
   {
      const bool knocked = cardDiscarded && knocking;
      GinRummyPlayer* knocker = dynamic_cast<GinRummyPlayer*>(PlayerActiveGet());
      GinRummyPlayer* defender = knocker ? dynamic_cast<GinRummyPlayer*>(PlayerOtherGet(knocker)) : nullptr;
      i32 knockerGame = knocker ? knocker->gameScore : 0;
      i32 defenderGame = defender ? defender->gameScore : 0;
      i32 knockDeadwood = -1;
      if (knocked && knocker)
      {
         Table<Card*> cards;
         PlayerHandGet(knocker)->CardsGet(cards);
         knockDeadwood = ExhaustiveDeadwood(cards, {});
         EXPECT_LE(knockDeadwood, KnockLimitGet()) << "a knock over the limit";
      }
      GinRummy::Refresh();
      if (!knocked || !knocker || !defender)
      {
         return;
      }
      knocks++;
      EXPECT_EQ(knocker->deadwood, knockDeadwood) << "the knocker's melds leave more than the least deadwood";
      // Deadwood from the laid-down piles: the last pile of each holds what no meld took.
      const bool gin = knocker->deadwood == 0;
      GinRummyPlayer* winner = gin || knocker->deadwood < defender->deadwood ? knocker : defender;
      GinRummyPlayer* loser = winner == knocker ? defender : knocker;
      i32 hand = loser->deadwood - winner->deadwood + (gin || winner == defender ? 25 : 0);
      const Card* upcard = CardGet(initialUpcardCardID);
      if (OklahomaCheck() && upcard && upcard->suit == SUIT_SPADES)
      {
         hand *= 2;
      }
      EXPECT_EQ(winner->handScore, hand);
      EXPECT_EQ(loser->handScore, 0);
      const i32 before = winner == knocker ? knockerGame : defenderGame;
      if (before + hand < 100)
      {
         EXPECT_EQ(winner->gameScore, before + hand);
      }
      else
      {
         games++;
         i32 total = before + hand + 100;
         total *= loser->handsWonInGame == 0 ? 2 : 1;
         EXPECT_EQ(winner->gameScore, total + 25 * winner->handsWonInGame);
      }
      undercuts += winner == defender ? 1 : 0;
      gins += gin ? 1 : 0;
      for (i32 p = 0; p < 2; ++p)
      {
         i32 laid = 0;
         for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
         {
            laid += MeldPileGet(players[p], m)->cards.count;
         }
         EXPECT_EQ(laid, 10) << "every card of both hands laid down";
         EXPECT_EQ(PlayerHandGet(players[p])->cards.count, 0);
      }
      layoffs += defender->layOffPoints > 0 ? 1 : 0;
   }

   i32 knocks = 0, games = 0, undercuts = 0, gins = 0, layoffs = 0;
};

class GinRummyTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      FrameworkTypesRegister();
      ReflectionTypeInt::EnumerationRegister<GinRummyHistoryItemType>("Corvale::GinRummyHistoryItemType");
      DocumentTableTypeRegister<GinRummyHistoryItem>("Table<GinRummyHistoryItem>");
      GinRummyHistoryItem::ReflectionRegister();
      GinRummyPlayer::ReflectionRegister();
      GinRummy::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedGinRummy>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedGinRummy");
      record->BaseAdd(typeid(GinRummy).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/GinRummy.json", GinConsts());
      harness.enteredConsts = GinConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("GinRummy"); }

   void Run(i32 type)
   {
      Command command;
      command.type = type;
      game.CommandPost(command, 0);
      harness.RunUntilIdle(400);
   }

   CardGameHarness harness;
   CheckedGinRummy game;
};

TEST_F(GinRummyTest, TheDealAndTheOffer)
{
   game.players[0]->human = true;
   game.players[1]->human = true;
   harness.RunUntilSettled(600);
   EXPECT_EQ(game.PlayerHandGet(game.players[0])->cards.count, 10);
   EXPECT_EQ(game.PlayerHandGet(game.players[1])->cards.count, 10);
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 1);
   EXPECT_EQ(game.StockGet()->cards.count, 31);
   ASSERT_TRUE(game.UpcardOfferCheck());
   Player* nonDealer = game.PlayerActiveGet();
   EXPECT_NE(nonDealer, game.DealerGet());
   // During the offer the stock stays shut.
   game.CardChoose(game.StockGet()->CardTopGet());
   EXPECT_FALSE(game.cardTaken);
   // Pass, then the dealer passes too: the non-dealer must now draw.
   Run(COMMAND_PASS);
   EXPECT_TRUE(game.nonDealerPassed);
   EXPECT_EQ(game.PlayerActiveGet(), game.DealerGet());
   EXPECT_TRUE(game.UpcardOfferCheck());
   Run(COMMAND_PASS);
   EXPECT_EQ(game.PlayerActiveGet(), nonDealer);
   EXPECT_FALSE(game.UpcardOfferCheck());
   Run(COMMAND_PASS);
   EXPECT_EQ(game.PlayerActiveGet(), nonDealer) << "no pass outside the offer";
   ASSERT_EQ(game.history.count, 2);
   EXPECT_EQ(game.history[0].type, GIN_RUMMY_HISTORY_ITEM_PASS);
   // A draw from the stock, then a discard, hand over the turn.
   Card* drawn = game.StockGet()->CardTopGet();
   game.CardChoose(drawn);
   harness.RunUntilIdle(400);
   EXPECT_TRUE(game.cardTaken);
   EXPECT_EQ(game.history[2].type, GIN_RUMMY_HISTORY_ITEM_STOCK_DRAW);
   EXPECT_EQ(game.history[2].drawnCardID, drawn->id);
   game.CardChoose(drawn);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.DiscardPileGet()->CardTopGet(), drawn);
   EXPECT_EQ(game.PlayerActiveGet(), game.DealerGet());
   // A knock is refused while the hand holds too much deadwood.
   game.CardChoose(game.DiscardPileGet()->CardTopGet());
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.takenUpcardCardID, drawn->id);
   EXPECT_EQ(game.history[4].type, GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE);
   Table<Card*> cards;
   game.PlayerHandGet(game.PlayerActiveGet())->CardsGet(cards);
   Card* best = nullptr;
   i32 deadwood = 0;
   DiscardBestFind(nullptr, &best, &deadwood, cards, cards, -1);
   EXPECT_EQ(game.KnockAllowedCheck(), deadwood <= 10);
}

TEST_F(GinRummyTest, HistoryKeepsTheLastHundred)
{
   for (i32 i = 0; i < 130; ++i)
   {
      game.HistoryAdd(0, GIN_RUMMY_HISTORY_ITEM_DISCARD, i, -1);
   }
   ASSERT_EQ(game.history.count, GIN_RUMMY_HISTORY_MAX);
   EXPECT_EQ(game.history[0].discardCardID, 30);
   EXPECT_EQ(game.history[99].discardCardID, 129);
}

// Rows written from the scoring rules; K knocks against D, both with the given deadwood after the
// lay-down. Before the hand: game scores, hands won in this game and match scores.
TEST_F(GinRummyTest, HandGameAndMatchScores)
{
   harness.RunUntilSettled(600);
   struct Side
   {
      i32 deadwood, gameBefore, handsBefore, matchBefore;
   };
   // clang-format off
   const struct
   {
      const char* why;
      const char* variation;
      Suit upcardSuit;
      const char* condition;
      i32 gameIndex;
      Side k, d;
      bool knockerWins;
      i32 handScore, bonus, winnerGame, winnerGameBonus, loserGame, loserGameBonus;
      bool matchOver;
   } cases[] = {
       // why, variation, upcard's suit, match condition, games done; knocker's and defender's
       // {deadwood, game, hands, match} before; knocker wins; hand score, bonus, winner's game score
       // and game bonus, loser's game score and game bonus; match over.
       {"a knock", "GinRummy", SUIT_SPADES, "500Points", 0, {5, 0, 0, 0}, {20, 0, 0, 0},
        true, 15, 0, 15, 0, 0, 0, false},
       {"gin", "GinRummy", SUIT_HEARTS, "500Points", 0, {0, 10, 1, 0}, {30, 0, 0, 0},
        true, 55, 25, 65, 0, 0, 0, false},
       {"gin beats a defender laid off to nothing",
        "GinRummy", SUIT_HEARTS, "500Points", 0, {0, 0, 0, 0}, {0, 0, 0, 0},
        true, 25, 25, 25, 0, 0, 0, false},
       {"equal deadwood is an undercut", "GinRummy", SUIT_HEARTS, "500Points", 0, {7, 0, 0, 0}, {7, 0, 0, 0},
        false, 25, 25, 25, 0, 0, 0, false},
       {"an undercut wins the difference too",
        "GinRummy", SUIT_HEARTS, "500Points", 0, {9, 0, 0, 0}, {4, 20, 1, 0},
        false, 30, 25, 50, 0, 0, 0, false},
       {"spades double nothing in the standard game",
        "GinRummy", SUIT_SPADES, "500Points", 0, {0, 0, 0, 0}, {12, 0, 0, 0},
        true, 37, 25, 37, 0, 0, 0, false},
       {"Oklahoma: a spade upcard doubles the bonus too",
        "OklahomaGin", SUIT_SPADES, "500Points", 0, {0, 0, 0, 0}, {12, 0, 0, 0},
        true, 74, 25, 74, 0, 0, 0, false},
       {"Oklahoma: another suit doubles nothing",
        "OklahomaGin", SUIT_CLUBS, "500Points", 0, {3, 0, 0, 0}, {10, 0, 0, 0},
        true, 7, 0, 7, 0, 0, 0, false},
       // 80 + 48 + 100, three hands' line bonus; the defender won a hand, so no doubling.
       {"a game with line bonuses", "GinRummy", SUIT_HEARTS, "500Points", 0, {2, 80, 2, 0}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, false},
       // (50 + 65 + 100) doubled, then two hands' line bonus.
       {"a shutout doubles the game score",
        "GinRummy", SUIT_HEARTS, "500Points", 0, {0, 50, 1, 0}, {40, 0, 0, 0},
        true, 65, 25, 480, 150, 0, 0, false},
       {"300 points end the match", "GinRummy", SUIT_HEARTS, "300Points", 0, {0, 50, 1, 0}, {40, 0, 0, 0},
        true, 65, 25, 480, 150, 0, 0, true},
       {"1000 points not yet", "GinRummy", SUIT_HEARTS, "1000Points", 0, {2, 80, 2, 600}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, false},
       {"1000 points reached", "GinRummy", SUIT_HEARTS, "1000Points", 0, {2, 80, 2, 800}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, true},
       {"one game ends the match", "GinRummy", SUIT_HEARTS, "1Game", 0, {2, 80, 2, 0}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, true},
       {"the second of three games does not",
        "GinRummy", SUIT_HEARTS, "3Games", 1, {2, 80, 2, 0}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, false},
       // The defender's 95 + 30 + 100, doubled against a knocker without a hand, four hands' bonus.
       {"the third game's winner wins the match",
        "GinRummy", SUIT_HEARTS, "3Games", 2, {9, 0, 0, 0}, {4, 95, 3, 0},
        false, 30, 25, 550, 200, 0, 0, true},
       {"the fifth of five games", "GinRummy", SUIT_HEARTS, "5Games", 4, {2, 80, 2, 0}, {50, 30, 1, 0},
        true, 48, 0, 303, 175, 55, 25, true},
       {"a hand below 100 ends no game", "GinRummy", SUIT_HEARTS, "1Game", 0, {2, 40, 2, 0}, {50, 30, 1, 0},
        true, 48, 0, 88, 0, 30, 0, false},
   };
   // clang-format on
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      Options()->ItemStringSet("Variation", c.variation);
      Options()->ItemStringSet("MatchOverCondition", c.condition);
      game.gameIndex = c.gameIndex;
      game.initialUpcardCardID = -1;
      for (i32 id = 0; id < 52; ++id)
      {
         const Card* card = game.CardGet(id);
         if (card && card->suit == c.upcardSuit && card->rank == 5)
         {
            game.initialUpcardCardID = id;
         }
      }
      auto* knocker = dynamic_cast<GinRummyPlayer*>(game.players[0]);
      auto* defender = dynamic_cast<GinRummyPlayer*>(game.players[1]);
      const Side sides[2] = {c.k, c.d};
      GinRummyPlayer* both[2] = {knocker, defender};
      for (i32 p = 0; p < 2; ++p)
      {
         both[p]->CountersClear();
         both[p]->deadwood = sides[p].deadwood;
         both[p]->gameScore = sides[p].gameBefore;
         both[p]->handsWonInGame = sides[p].handsBefore;
         both[p]->minigameScore = sides[p].matchBefore;
         both[p]->minigameWinner = false;
      }
      game.PlayerActiveSet(knocker->id);
      game.knocking = true;
      game.HandScore();
      GinRummyPlayer* winner = c.knockerWins ? knocker : defender;
      GinRummyPlayer* loser = c.knockerWins ? defender : knocker;
      EXPECT_TRUE(knocker->knocker);
      EXPECT_FALSE(defender->knocker);
      EXPECT_EQ(winner->handScore, c.handScore);
      EXPECT_EQ(loser->handScore, 0);
      EXPECT_EQ(winner->undercutOrGinBonus, c.bonus);
      EXPECT_EQ(loser->undercutOrGinBonus, 0);
      EXPECT_EQ(winner->gameScore, c.winnerGame);
      EXPECT_EQ(winner->gameBonus, c.winnerGameBonus);
      EXPECT_EQ(loser->gameScore, c.loserGame);
      EXPECT_EQ(loser->gameBonus, c.loserGameBonus);
      const bool gameWon = c.winnerGameBonus > 0;
      const Side& before = c.knockerWins ? c.k : c.d;
      EXPECT_EQ(winner->handsWonInGame, before.handsBefore + 1);
      EXPECT_EQ(winner->gamesWonInMatch, gameWon ? 1 : 0);
      EXPECT_EQ(winner->minigameScore, before.matchBefore + (gameWon ? c.winnerGame - c.loserGame : 0));
      EXPECT_EQ(winner->minigameWinner, c.matchOver);
      EXPECT_FALSE(loser->minigameWinner);
      // The hand's winner deals the next one.
      game.NextDealerSet();
      EXPECT_EQ(game.DealerGet(), winner);
      game.ActionQueueClear();
   }
}

TEST_F(GinRummyTest, TheKnockLimitFollowsOklahomasUpcard)
{
   harness.RunUntilSettled(600);
   const struct
   {
      const char* variation;
      i32 rank;
      i32 limit;
   } cases[] = {
       {"GinRummy", 1, 10},   {"OklahomaGin", 1, 0},   {"OklahomaGin", 2, 2},
       {"OklahomaGin", 7, 7}, {"OklahomaGin", 10, 10}, {"OklahomaGin", 13, 10},
   };
   for (const auto& c : cases)
   {
      Options()->ItemStringSet("Variation", c.variation);
      for (i32 id = 0; id < 52; ++id)
      {
         const Card* card = game.CardGet(id);
         if (card && card->rank == c.rank)
         {
            game.initialUpcardCardID = id;
         }
      }
      EXPECT_EQ(game.KnockLimitGet(), c.limit) << c.variation << " " << c.rank;
   }
   Options()->ItemStringSet("Variation", "OklahomaGin");
   game.initialUpcardCardID = -1;
   EXPECT_EQ(game.KnockLimitGet(), 10) << "no upcard known yet";
}

std::string FinalDocument(GinRummy& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

template <class Stop> bool MatchPlay(CardGameHarness& harness, GinRummy& game, i32 maxFrames, Stop stopAt)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (game.gameResult != MINIGAME_RESULT_RUNNING || stopAt(frame))
      {
         return true;
      }
      harness.Frame();
   }
   return false;
}

TEST_F(GinRummyTest, SeededMatchesOfComputerPlayers)
{
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
#ifdef __SANITIZE_ADDRESS__
   // One match, reloaded from a save.
   const i32 matches = 1;
#else
   const i32 matches = 100;
#endif
   static const char* const conditions[] = {"300Points", "1Game", "3Games", "500Points"};
   const i32 frameCap = 200000;
   i32 reloads = 0;
   for (i32 seed = 1; seed <= matches; ++seed)
   {
      SCOPED_TRACE(seed);
      Options()->ItemStringSet("Variation", seed % 3 == 0 ? "OklahomaGin" : "GinRummy");
      Options()->ItemStringSet("MatchOverCondition", conditions[seed % 4]);
      auto begin = [&](GinRummy& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         which.players[0]->human = false;
      };
      begin(game);
      ASSERT_TRUE(MatchPlay(harness, game, frameCap, [](i32) { return false; })) << "the match hung";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
      EXPECT_TRUE(game.players[0]->minigameWinner || game.players[1]->minigameWinner);
      if (seed % 10 != 0 && matches >= 10)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      const i32 stop = 20 + (seed * 7919) % 400;
      ASSERT_TRUE(MatchPlay(harness, game, frameCap, [&](i32 frame) { return frame >= stop; }));
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedGinRummy fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(MatchPlay(harness, fresh, frameCap, [](i32) { return false; })) << "the loaded match hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   EXPECT_GT(reloads, 0);
   EXPECT_GT(game.knocks, 0);
   EXPECT_GT(game.games, 0);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
