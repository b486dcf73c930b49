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
      if (knocked && knocker)
      {
         Table<Card*> cards;
         PlayerHandGet(knocker)->CardsGet(cards);
         EXPECT_LE(MeldsBestFind(nullptr, cards, nullptr), KnockLimitGet()) << "a knock over the limit";
      }
      GinRummy::Refresh();
      if (!knocked || !knocker || !defender)
      {
         return;
      }
      knocks++;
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
   const i32 matches = 10;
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
      if (seed % 10 != 0)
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
