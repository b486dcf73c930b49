// Gin Rummy headless: the offer, a refused knock discard, the hand scores, and many seeded matches
// of two computer players, at levels drawn per seat, judged by the rules: cards conserved, knocks within the
// limit, hand scores from the laid-down piles, and a save at a random frame continuing to the same end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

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
#include "games/table/GinRummyResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"
#include "tests/games/table/GinRummyMeldOracle.h"
#include "tests/games/table/GinRummyTypes.h"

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
                  ", \"Position\": \"60|300\", \"CardPositionOffset\": \"32|0\"}";
      }
   }
   // The meld-row numbers here are the ones the row-layout test recomputes: seat 1's row starts at
   // x 60, each pile starts 88 after the last card step of the one before, cards step 32, and a
   // row's last card may reach at most x 900. Settings default to the standard variation, a
   // 500-point match and Medium.
   return R"({"DelayCardDeal": 10, "DelayCardFlip": 5, "DelayAIAction": 50, "DelayAITurnBegin": 20,
      "DelayGameOver": 100, "DelayDialog": 10,
      "PlayerMeldPileStartingPositions": ["60|500", "60|232"], "MeldPileOffset": "88|0",
      "MeldPileCardOffset": "32|0", "MeldRowLastCardXMax": 900,
      "Settings": [{"Name": "Variation", "Default": "GinRummy"}, {"Name": "MatchOverCondition", "Default": "500Points"},
                   {"Name": "Difficulty", "Default": "Medium"}],
      "CardPiles": [)" +
          piles + "]}";
}

// The rules' judge, run at the end of every knocked hand before the game scores it.
class CheckedGinRummy : public GinRummy
{
 public:
   // Snapshots what the base Refresh changes when it lays the hands down and scores: both seats'
   // game scores, the defender's cards before lay-offs move them, and the knocker's least possible
   // deadwood. Then it runs the base Refresh and compares the scores and piles with the rules.
   void Refresh() override
   {
      // Only a refresh that follows the knock's discard is judged; every other refresh just runs
      // the base Refresh and returns.
      const bool knocked = cardDiscarded && knocking;
      // The active seat at this moment is the knocker. Both pointers may be null, and then the
      // game-score snapshots fall back to 0 and no check after the base call runs.
      GinRummyPlayer* knocker = dynamic_cast<GinRummyPlayer*>(PlayerActiveGet());
      GinRummyPlayer* defender = knocker ? dynamic_cast<GinRummyPlayer*>(PlayerOtherGet(knocker)) : nullptr;
      i32 knockerGame = knocker ? knocker->gameScore : 0;
      i32 defenderGame = defender ? defender->gameScore : 0;
      // -1 means no deadwood was computed; it is replaced before use whenever the later checks
      // run.
      i32 knockDeadwood = -1;
      // Pointers to the defender's cards as they stood before the lay-down. A card of this set
      // found later on a knocker's meld pile is a lay-off.
      std::set<const Card*> defenderCards;
      if (knocked && defender)
      {
         const CardPile* hand = PlayerHandGet(defender);
         // The copy must be taken now, because the base Refresh empties the hand onto the meld
         // piles.
         defenderCards.insert(hand->cards.data, hand->cards.data + hand->cards.count);
      }
      if (knocked && knocker)
      {
         Table<Card*> cards;
         PlayerHandGet(knocker)->CardsGet(cards);
         // The oracle's exhaustive search gives the least deadwood any choice of melds leaves in
         // the knocker's hand. The knock is legal only if that is within KnockLimitGet, which for
         // Oklahoma follows the upcard.
         knockDeadwood = ExhaustiveDeadwood(cards, {});
         EXPECT_LE(knockDeadwood, KnockLimitGet()) << "a knock over the limit";
      }
      // Must sit between the snapshots and the checks: it lays both hands down and fills deadwood,
      // handScore and gameScore.
      GinRummy::Refresh();
      if (!knocked || !knocker || !defender)
      {
         return;
      }
      // The counters add up over every match the fixture's game plays; the seeded test requires
      // some of them to be positive.
      knocks++;
      // The game's own meld choice must reach the oracle's minimum, not merely stay under the
      // limit.
      EXPECT_EQ(knocker->deadwood, knockDeadwood) << "the knocker's melds leave more than the least deadwood";
      // Deadwood from the laid-down piles: the last pile of each holds what no meld took.
      const bool gin = knocker->deadwood == 0;
      // Gin always goes to the knocker. Otherwise the knocker needs strictly less deadwood, so a
      // tie goes to the defender: 7 against 7 is an undercut scoring 0 + 25.
      GinRummyPlayer* winner = gin || knocker->deadwood < defender->deadwood ? knocker : defender;
      GinRummyPlayer* loser = winner == knocker ? defender : knocker;
      // The difference, plus 25 for gin or an undercut. For example, 5 against 20 gives 15; gin
      // against 30 gives 30 + 25 = 55.
      i32 hand = loser->deadwood - winner->deadwood + (gin || winner == defender ? 25 : 0);
      const Card* upcard = CardGet(initialUpcardCardID);
      // Only Oklahoma with a spade as the first upcard doubles, and the bonus is doubled with it:
      // gin against 12 gives 37, then 74.
      if (OklahomaCheck() && upcard && upcard->suit == SUIT_SPADES)
      {
         hand *= 2;
      }
      EXPECT_EQ(winner->handScore, hand);
      EXPECT_EQ(loser->handScore, 0);
      // The winner's game score as it stood before this hand, taken from the snapshot because the
      // base Refresh has already added to it.
      const i32 before = winner == knocker ? knockerGame : defenderGame;
      // Below 100 the game goes on, and the hand score is simply added.
      if (before + hand < 100)
      {
         EXPECT_EQ(winner->gameScore, before + hand);
      }
      else
      {
         // A game is won: the game score, the hand and 100, doubled if the loser won no hand in
         // this game, then 25 per hand won. handsWonInGame already counts this hand, so 80 + 48 +
         // 100 = 228 plus 3 × 25 gives 303.
         games++;
         i32 total = before + hand + 100;
         total *= loser->handsWonInGame == 0 ? 2 : 1;
         EXPECT_EQ(winner->gameScore, total + 25 * winner->handsWonInGame);
      }
      undercuts += winner == defender ? 1 : 0;
      gins += gin ? 1 : 0;
      // Every card of both hands laid down: the defender's on his own piles or laid off on the
      // knocker's melds, which still read as a set or a rising run with them; the knocker's last
      // pile holds his deadwood.
      i32 laidOff = 0;
      i32 laidOffPoints = 0;
      for (GinRummyPlayer* player : {knocker, defender})
      {
         // laid counts the cards a seat put on its own piles. For the knocker that excludes the
         // defender's lay-offs; for the defender every card on his piles counts.
         i32 laid = 0;
         // The number of non-empty meld piles. The knocker's last one, index piles - 1, is his
         // deadwood pile whenever his deadwood is above 0.
         i32 piles = 0;
         for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
         {
            piles += MeldPileGet(player, m)->cards.count > 0 ? 1 : 0;
         }
         for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
         {
            const CardPile* pile = MeldPileGet(player, m);
            // Both start true and narrow card by card. A run must keep the first card's suit and
            // rise by exactly one per position, so 5H 6H 7H passes as 5+0, 5+1, 5+2, while a
            // falling order fails.
            bool set = true;
            bool run = true;
            for (i32 c = 0; c < pile->cards.count; ++c)
            {
               const Card* card = pile->cards[c];
               const bool theirs = defenderCards.count(card) > 0;
               // The defender's piles may hold only his own cards; lay-offs belong on the
               // knocker's piles.
               EXPECT_TRUE(player == knocker || theirs) << "a knocker's card on the defender's piles";
               laid += player == knocker && theirs ? 0 : 1;
               laidOff += player == knocker && theirs ? 1 : 0;
               laidOffPoints += player == knocker && theirs ? MeldCardValueGet(card) : 0;
               const Card* first = pile->cards[0];
               set = set && card->rank == first->rank;
               run = run && card->suit == first->suit && card->rank == first->rank + c;
            }
            // Only the knocker's melds are checked as melds, and his deadwood pile is skipped. A
            // knocker's meld with lay-offs must still be at least three cards forming a set or a
            // run.
            if (player == knocker && m < piles - (knocker->deadwood > 0 ? 1 : 0))
            {
               EXPECT_TRUE(pile->cards.count >= 3 && (set || run))
                   << "the knocker's meld " << m << " reads " << CardGameHarness::PileText(pile);
            }
         }
         // Each hand holds ten cards after the knock's discard; the defender's lay-offs sit on the
         // knocker's piles, so his own piles hold ten minus those.
         EXPECT_EQ(laid, 10 - (player == defender ? laidOff : 0)) << "every card of both hands laid down";
         EXPECT_EQ(PlayerHandGet(player)->cards.count, 0);
      }
      // Each laid-off card contributes its meld value, and the sum must match what the game
      // credited the defender.
      EXPECT_EQ(laidOffPoints, defender->layOffPoints) << "the lay-off points are the cards laid off";
      layoffs += defender->layOffPoints > 0 ? 1 : 0;
   }

   // Each seat plays at its own level.
   void AITurnTake() override
   {
      // Indexed by seatLevels, which the seeded test fills with seed-derived values from 0 to 2.
      static const char* const levels[] = {"Easy", "Medium", "Hard"};
      const Player* active = PlayerActiveGet();
      JSONValue* options = ProfileMinigameSettingsGet("GinRummy");
      // A seat level of -1 leaves the profile's difficulty as it stands. Otherwise the shared
      // profile option is rewritten before each computer turn, so seat 0 and the other seat each
      // read their own level when it matters.
      if (active && options && seatLevels[0] >= 0)
      {
         options->ItemStringSet("Difficulty", levels[seatLevels[active->id == 0 ? 0 : 1]]);
      }
      GinRummy::AITurnTake();
   }

   // With recording on, commands are only noted.
   bool CommandExecute(const Command& command) override
   {
      // While recording, a test can call a computer choice and read the commands it would post,
      // without the game changing; true is returned as if each one ran.
      if (recording)
      {
         recorded.push_back(command);
         return true;
      }
      return GinRummy::CommandExecute(command);
   }

   // Set only around single AI calls in the choices test.
   bool recording = false;
   std::vector<Command> recorded;
   // Never reset, so they sum over all seeds the fixture's game plays; a reloaded game keeps its
   // own counters, which are not read.
   i32 knocks = 0, games = 0, undercuts = 0, gins = 0, layoffs = 0;
   // -1 means no per-seat level.
   i32 seatLevels[2] = {-1, -1};
};

class GinRummyTest : public ::testing::Test
{
 protected:
   // Registers the checked subclass with reflection under its own name and with GinRummy as its
   // base, next to the game's types. It writes the constants to the script path and hands the same
   // text in as the entered constants before entering with fixed seeds.
   void SetUp() override
   {
      GinRummyTypesRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedGinRummy>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedGinRummy");
      record->BaseAdd(typeid(GinRummy).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/GinRummy.json", GinConsts());
      harness.enteredConsts = GinConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   // Popups close before the harness leaves, and reflection is shut down so the next test's SetUp
   // can register the types again.
   void TearDown() override
   {
      PopupManager::CloseAll();
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("GinRummy"); }

   // Posts one command of the given type, then runs until the game is idle, with 400 as the cap.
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
   // Two human seats stop the computer from acting, so every move below is the test's own.
   game.players[0]->human = true;
   game.players[1]->human = true;
   harness.RunUntilSettled(600);
   EXPECT_EQ(game.PlayerHandGet(game.players[0])->cards.count, 10);
   EXPECT_EQ(game.PlayerHandGet(game.players[1])->cards.count, 10);
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 1);
   // 52 cards less two hands of ten and the upcard leave 31.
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
   // The offer is over, so a third pass is refused, and the history holds only the two passes.
   Run(COMMAND_PASS);
   EXPECT_EQ(game.PlayerActiveGet(), nonDealer) << "no pass outside the offer";
   ASSERT_EQ(game.history.count, 2);
   EXPECT_EQ(game.history[0].type, GIN_RUMMY_HISTORY_ITEM_PASS);
   // A draw from the stock, then a discard, hand over the turn.
   Card* drawn = game.StockGet()->CardTopGet();
   // Choosing the stock's top draws it. Choosing the same card again once it is in the hand
   // discards it and hands over the turn.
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
   // The oracle finds the best discard of the eleven cards and the deadwood it leaves. Knocking
   // must be allowed exactly when that deadwood is within the standard limit of 10.
   DiscardBestFind(nullptr, &best, &deadwood, cards, cards, -1);
   EXPECT_EQ(game.KnockAllowedCheck(), deadwood <= 10);
}

TEST_F(GinRummyTest, HistoryKeepsTheLastHundred)
{
   // 130 entries into a history that keeps GIN_RUMMY_HISTORY_MAX. The oldest 30 drop out, leaving
   // 30 at index 0 and 129 at index 99.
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
   // The deal settles first, so HandScore below runs on a dealt table with its cards and players
   // set up.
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
      // gameBonus is 100 plus 25 per hand won, without the shutout doubling: 175 is 100 + 3 × 25
      // and 150 is 100 + 2 × 25. The loser's 55 is his 30 plus 25 for his one hand.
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
      // The match score grows by the winner's game score less the loser's once a game is won. For
      // example, 303 - 55 = 248, so 800 reaches 1000 and 600 does not; a shutout's 480 ends a
      // 300-point match but not a 500-point one.
      SCOPED_TRACE(c.why);
      Options()->ItemStringSet("Variation", c.variation);
      Options()->ItemStringSet("MatchOverCondition", c.condition);
      // The number of games already finished in the match, so index 2 under "3Games" plays the
      // last game.
      game.gameIndex = c.gameIndex;
      game.initialUpcardCardID = -1;
      // Picks the five of the row's suit as the first upcard, keeping the last match found and -1
      // if none. Only the suit matters here, since Oklahoma doubles on spades.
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
      // The sides' numbers are set directly, without play; HandScore scores from deadwood and the
      // counters, not from the cards.
      for (i32 p = 0; p < 2; ++p)
      {
         both[p]->CountersClear();
         both[p]->deadwood = sides[p].deadwood;
         both[p]->gameScore = sides[p].gameBefore;
         both[p]->handsWonInGame = sides[p].handsBefore;
         both[p]->minigameScore = sides[p].matchBefore;
         both[p]->minigameWinner = false;
      }
      // HandScore takes the active seat as the knocker.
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
      // Clears what HandScore queued, so it cannot run into the next row.
      game.ActionQueueClear();
   }
}

// After a knock the melds and lay-offs stay on the table, the score sheet shut, until the player
// goes on; a table of computers alone goes on by itself.
TEST_F(GinRummyTest, AKnockedHandWaitsForThePlayerToGoOn)
{
   Options()->ItemStringSet("Variation", "GinRummy");
   Options()->ItemStringSet("MatchOverCondition", "500Points");
   // A seated human must go on by hand; a table of computers alone queues the hand's end at once.
   for (bool seated : {true, false})
   {
      SCOPED_TRACE(seated ? "a player seated" : "computers alone");
      game.ActionQueueClear();
      game.subgameOver = false;
      game.players[0]->human = seated;
      game.players[1]->human = false;
      auto* knocker = dynamic_cast<GinRummyPlayer*>(game.players[0]);
      auto* defender = dynamic_cast<GinRummyPlayer*>(game.players[1]);
      for (GinRummyPlayer* p : {knocker, defender})
      {
         p->CountersClear();
         p->gameScore = 0;
         p->handsWonInGame = 0;
         p->minigameScore = 0;
      }
      // 4 against 30: the knocker wins and no game is won.
      knocker->deadwood = 4;
      defender->deadwood = 30;
      game.PlayerActiveSet(knocker->id);
      game.knocking = true;
      game.HandScore();
      if (!seated)
      {
         EXPECT_EQ(game.handReviewEnd, GIN_RUMMY_REVIEW_NONE);
         EXPECT_GT(game.actionQueue.count, 0) << "the hand's end was not posted";
         continue;
      }
      EXPECT_EQ(game.handReviewEnd, GIN_RUMMY_REVIEW_SUBGAME_OVER);
      // Running until idle must not open the score sheet by itself while the melds wait for the
      // player.
      harness.RunUntilIdle(400);
      EXPECT_FALSE(game.subgameOver) << "the score sheet came over the melds by itself";
      Run(COMMAND_CONTINUE);
      EXPECT_EQ(game.handReviewEnd, GIN_RUMMY_REVIEW_NONE);
      EXPECT_TRUE(game.subgameOver) << "going on brings the score sheet";
   }
   game.ActionQueueClear();
}

// The knocker's row with the lay-offs on his melds: its piles keep the card step while the last
// card stays within the row's end, and close up just enough when it would pass it.
TEST_F(GinRummyTest, AKnockersRowClosesUpOnlyWhenTheLayOffsWouldRunItOffTheTable)
{
   harness.RunUntilSettled(600);
   // Clears queued actions so nothing moves the cards placed by hand.
   game.ActionQueueClear();
   // Runs of hearts and spades, a run of diamonds and the knocker's deadwood; a row's piles start
   // at 60 and 148, 236, 324 with the step 32 for each card before them.
   const std::vector<std::vector<std::string>> rows[] = {
       {{"2H", "3H", "4H"}, {"2S", "3S", "4S"}, {"2D", "3D", "4D"}, {"KC"}},
       {{"2H", "3H", "4H", "5H", "6H", "7H"},
        {"2S", "3S", "4S", "5S", "6S", "7S"},
        {"2D", "3D", "4D", "5D", "6D", "7D"},
        {"KC"}},
       {{"AH", "2H", "3H", "4H", "5H", "6H", "7H"},
        {"2S", "3S", "4S", "5S", "6S", "7S"},
        {"2D", "3D", "4D", "5D", "6D", "7D"},
        {"KC"}},
   };
   // The last card at 60 + 3 * 88 + 32 * 18 = 900 just fits; one more closes the row up to 576 / 19.
   const float steps[] = {32.0f, 32.0f, 576.0f / 19.0f};
   for (size_t r = 0; r < 3; ++r)
   {
      SCOPED_TRACE(r);
      CardPile* stock = game.StockGet();
      // Each insert moves the meld's last card to the stock's bottom, so the loop empties seat 1's
      // piles before the next row is placed.
      for (i32 m = 0; m < GIN_RUMMY_MELD_PILES; ++m)
      {
         CardPile* meld = game.MeldPileGet(game.players[1], m);
         while (meld->cards.count > 0)
         {
            stock->CardInsert(0, meld->cards[meld->cards.count - 1]);
         }
      }
      for (size_t m = 0; m < rows[r].size(); ++m)
      {
         std::vector<std::string> names;
         for (const std::string& name : rows[r][m])
         {
            names.push_back(name + "*");
         }
         harness.CardsPlace(game.MeldPileGet(game.players[1], static_cast<i32>(m)), names);
      }
      game.MeldPilesLayout();
      // The expected x of each pile's first card: each pile starts 88 after the last card step of
      // the pile before it.
      float x = 60.0f;
      for (size_t m = 0; m < rows[r].size(); ++m)
      {
         const CardPile* meld = game.MeldPileGet(game.players[1], static_cast<i32>(m));
         for (i32 c = 0; c < meld->cards.count; ++c)
         {
            EXPECT_NEAR(meld->cards[c]->position.x, x + steps[r] * static_cast<float>(c), 0.01f)
                << "pile " << m << " card " << c;
         }
         // Row 1 holds 19 cards, so its last card lands at 60 + 3 × 88 + 18 × 32 = 900. Row 2
         // holds 20 cards and would pass 900, so the step shrinks until its last card sits exactly
         // at 900: 60 + 264 + 19 × step = 900.
         x += 88.0f + steps[r] * static_cast<float>(meld->cards.count);
      }
      const CardPile* last = game.MeldPileGet(game.players[1], static_cast<i32>(rows[r].size()) - 1);
      // A small tolerance absorbs float rounding at the row's end.
      EXPECT_LE(last->cards[last->cards.count - 1]->position.x, 900.01f);
   }
}

// The computer's choices on fixed hands, from its rules. Hand: melds A-2-3 of hearts and three
// sevens, then the loose cards.
TEST_F(GinRummyTest, TheComputersChoicesPerLevel)
{
   // Human seats keep the computer from playing its own turns; the test calls its choices
   // directly.
   game.players[0]->human = true;
   game.players[1]->human = true;
   harness.RunUntilSettled(600);
   Options()->ItemStringSet("Variation", "GinRummy");
   CardPile* hand = game.PlayerHandGet(game.PlayerActiveGet());
   CardPile* stock = game.StockGet();
   CardPile* discard = game.DiscardPileGet();
   // Returns the hand and the discard pile to the stock's bottom, then places the named cards, and
   // the upcard if one is given.
   auto deal = [&](const std::vector<std::string>& cards, const char* top)
   {
      while (hand->cards.count > 0)
      {
         stock->CardInsert(0, hand->cards[hand->cards.count - 1]);
      }
      while (discard->cards.count > 0)
      {
         stock->CardInsert(0, discard->cards[discard->cards.count - 1]);
      }
      harness.CardsPlace(hand, cards);
      if (top)
      {
         harness.CardsPlace(discard, {top});
      }
   };
   // Loose cards 4S, 3D, KC and 2C give 4 + 3 + 10 + 2 = 19 deadwood against the ten limit.
   const std::vector<std::string> loose = {"AH", "2H", "3H", "7S", "7D", "7C", "4S", "3D", "KC", "2C"};
   // clang-format off
   const struct
   {
      const char* why;
      const char* top;
      bool easy, medium, hard;
   } takes[] = {
       {"a card that extends a run", "4H", true, true, true},
       {"a fourth seven", "7H", true, true, true},
       // Hand plus the ace of spades, less the king: 4 + 3 + 2 + 1 deadwood, exactly the limit.
       {"a loose ace that lets it knock", "AS", true, false, true},
       {"a far card", "JD", false, false, false},
   };
   // clang-format on
   static const char* const levels[] = {"Easy", "Medium", "Hard"};
   for (const auto& c : takes)
   {
      SCOPED_TRACE(c.why);
      deal(loose, c.top);
      const bool wanted[] = {c.easy, c.medium, c.hard};
      // Medium and Hard are deterministic and are checked once each; Easy, at index 0, is checked
      // by frequency below.
      for (i32 level = 1; level < 3; ++level)
      {
         Options()->ItemStringSet("Difficulty", levels[level]);
         EXPECT_EQ(game.AIDiscardTakeCheck(), wanted[level]) << levels[level];
      }
      // Easy takes a neighbour about three times in four, and a far card never unless it melds.
      Options()->ItemStringSet("Difficulty", "Easy");
      i32 taken = 0;
      for (i32 i = 0; i < 400; ++i)
      {
         taken += game.AIDiscardTakeCheck() ? 1 : 0;
      }
      // The rows Medium takes are the cards that meld. Easy always takes those and never takes a
      // far card; a neighbouring card lands between 250 and 350 of the 400 tries, around three in
      // four.
      const bool melds = c.medium;
      if (melds || !c.easy)
      {
         EXPECT_EQ(taken, melds ? 400 : 0);
      }
      else
      {
         EXPECT_GT(taken, 250);
         EXPECT_LT(taken, 350);
      }
   }

   // The discard after a take: eleven cards. Knock first when the discard reaches the limit, never
   // discard the upcard just taken, and Medium keeps back a rank the opponent collects.
   const Player* opponent = game.PlayerOtherGet(game.PlayerActiveGet());
   // Records an opponent move with the club of the given rank. A take puts the card in the taken
   // slot, while a discard or a pass puts it in the discarded slot.
   auto history = [&](GinRummyHistoryItemType type, i32 rank, bool taken)
   {
      Card* card = harness.CardFind(rank, SUIT_CLUBS);
      game.HistoryAdd(opponent->id, type, taken ? -1 : card->id, taken ? card->id : -1);
   };
   struct Step
   {
      GinRummyHistoryItemType type;
      i32 rank;
   };
   // clang-format off
   const struct
   {
      const char* why;
      std::vector<std::string> cards;
      const char* taken;
      const char* level;
      std::vector<Step> steps;
      const char* discarded;
      bool knocks;
   } discards[] = {
       {"exactly ten knocks", {"AH", "2H", "3H", "7S", "7D", "7C", "4S", "3D", "KC", "2C", "AS"}, nullptr, "Medium",
        {}, "KC", true},
       {"nine knocks at Easy", {"AH", "2H", "3H", "7S", "7D", "7C", "4S", "2D", "KC", "2C", "AS"}, nullptr, "Easy",
        {}, "KC", true},
       {"not the upcard just taken", {"AH", "2H", "3H", "7S", "7D", "7C", "4S", "3D", "KC", "2C", "AS"}, "KC", "Hard",
        {}, "4S", false},
       {"Medium keeps a collected queen", {"AH", "2H", "3H", "7S", "7D", "7C", "QS", "QD", "9C", "8S", "5D"}, nullptr,
        "Medium", {{GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_QUEEN}}, "9C", false},
       {"Hard does not look", {"AH", "2H", "3H", "7S", "7D", "7C", "QS", "QD", "9C", "8S", "5D"}, nullptr,
        "Hard", {{GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_QUEEN}}, "QS", false},
       {"a queen he let go of since is free", {"AH", "2H", "3H", "7S", "7D", "7C", "QS", "QD", "9C", "8S", "5D"},
        nullptr, "Medium",
        {{GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_QUEEN}, {GIN_RUMMY_HISTORY_ITEM_DISCARD, RANK_QUEEN}}, "QS", false},
       {"a pass is no take", {"AH", "2H", "3H", "7S", "7D", "7C", "QS", "QD", "9C", "8S", "5D"}, nullptr, "Medium",
        {{GIN_RUMMY_HISTORY_ITEM_PASS, RANK_QUEEN}}, "QS", false},
       {"every card collected: the best stands",
        {"AH", "2H", "3H", "7S", "7D", "7C", "QS", "QD", "9C", "8S", "5D"}, nullptr, "Medium",
        {{GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_ACE}, {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_TWO},
         {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, 3}, {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, 5},
         {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, 7}, {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, 8},
         {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_NINE}, {GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE, RANK_QUEEN}},
        "QS", false},
   };
   // clang-format on
   for (const auto& c : discards)
   {
      SCOPED_TRACE(c.why);
      game.ActionQueueClear();
      // Every row starts from the same state: a fresh hand, a 6D upcard and a history holding only
      // the row's steps.
      deal(c.cards, "6D");
      Options()->ItemStringSet("Difficulty", c.level);
      game.history.Clear();
      for (const Step& step : c.steps)
      {
         history(step.type, step.rank, step.type == GIN_RUMMY_HISTORY_ITEM_DISCARD_TAKE);
      }
      // The state just after a take: eleven cards, no discard and no knock yet.
      game.cardTaken = true;
      game.cardDiscarded = false;
      game.knocking = false;
      Card* taken = nullptr;
      // Only the row with a taken upcard marks the king of clubs as the card just taken; the loop
      // leaves taken null for the others.
      for (i32 i = 0; c.taken && i < hand->cards.count; ++i)
      {
         taken = hand->cards[i];
         if (taken->rank == RANK_KING && taken->suit == SUIT_CLUBS)
         {
            break;
         }
         taken = nullptr;
      }
      game.takenUpcardCardID = taken ? taken->id : -1;
      game.recording = true;
      game.recorded.clear();
      game.AIDiscardChoose();
      harness.RunUntilIdle(400);
      game.recording = false;
      // A knock posts COMMAND_KNOCK first, then its discard; otherwise there is only the discard.
      ASSERT_EQ(game.recorded.size(), c.knocks ? 2u : 1u);
      EXPECT_EQ(game.recorded[0].type,
                c.knocks ? static_cast<i32>(COMMAND_KNOCK) : static_cast<i32>(COMMAND_CARD_CHOOSE));
      ASSERT_EQ(game.recorded.back().type, COMMAND_CARD_CHOOSE);
      const Card* chosen = game.CardGet(game.recorded.back().intParam0);
      ASSERT_NE(chosen, nullptr);
      // Maps rank 1 to 13 and the suit index to the two-letter names used in the rows.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      EXPECT_EQ(std::string(1, ranks[chosen->rank]) + suits[chosen->suit], c.discarded);
   }
   // Leaves no queued actions or history behind for later steps.
   game.ActionQueueClear();
   game.history.Clear();
}

// The results decide the next dealer: the hand's winner, whether he knocked or undercut; a hand
// without a knock keeps the dealer.
TEST_F(GinRummyTest, TheResultsNameTheNextDealer)
{
   // Human seats keep both computers still while the results popup is driven by hand.
   game.players[0]->human = true;
   game.players[1]->human = true;
   harness.RunUntilSettled(600);
   auto* a = dynamic_cast<GinRummyPlayer*>(game.players[0]);
   auto* b = dynamic_cast<GinRummyPlayer*>(game.players[1]);
   // clang-format off
   const struct
   {
      const char* why;
      bool aKnocked, bKnocked;
      i32 aHand, bHand;
      i32 dealerBefore, dealerAfter;
   } cases[] = {
       {"no knock keeps the dealer", false, false, 0, 0, 1, 1},
       {"the knocker wins and deals", true, false, 12, 0, 1, 0},
       {"the undercutting defender deals", true, false, 0, 27, 0, 1},
       {"a gin of the other seat", false, true, 0, 40, 0, 1},
   };
   // clang-format on
   GinRummyResultsPopup& results = GinRummyResultsPopup::instance;
   // The popup is a single shared instance, so it is pointed at the fixture's game here and reset
   // at the end.
   results.game = &game;
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      game.DealerSet(game.players[c.dealerBefore]);
      a->knocker = c.aKnocked;
      b->knocker = c.bKnocked;
      a->handScore = c.aHand;
      b->handScore = c.bHand;
      // TitleRefresh reads the knocker flags and hand scores and sets the dealer, as MatchPlay
      // relies on after each hand.
      results.TitleRefresh();
      EXPECT_EQ(game.DealerGet(), game.players[c.dealerAfter]);
   }
   results.game = nullptr;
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
      // Any card of the rank will do; the loop keeps the last one found.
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

// Removes the game timer from the saved document, so a played-through match and a reloaded one can
// be compared as text.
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

// Plays on; the results' dealer and OK steps run headless after each hand.
template <class Stop> bool MatchPlay(CardGameHarness& harness, GinRummy& game, i32 maxFrames, Stop stopAt)
{
   // Returns true once the match is over or stopAt says to stop, checked before each frame, and
   // false if the frame cap runs out. When the results popup opens mid-match, it does what the
   // player's OK would do: refresh the title, which names the dealer, then close and continue.
   GinRummyResultsPopup& results = GinRummyResultsPopup::instance;
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (game.gameResult != MINIGAME_RESULT_RUNNING || stopAt(frame))
      {
         return true;
      }
      harness.Frame();
      if (PopupManager::IndexGet(&results) >= 0 && game.gameResult == MINIGAME_RESULT_RUNNING)
      {
         EXPECT_EQ(results.game, &game);
         results.TitleRefresh();
         PopupManager::Close(&results);
         results.ResultsContinue();
      }
   }
   return false;
}

TEST_F(GinRummyTest, SeededMatchesOfComputerPlayers)
{
   // Card conservation is checked on every frame of every match.
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   // One match, reloaded from a save.
   const i32 matches = 1;
#else
   // A sanitizer build plays one match; seed 1 then also takes the save-and-reload path.
   const i32 matches = 100;
#endif
   static const char* const conditions[] = {"300Points", "1Game", "3Games", "500Points"};
   const i32 frameCap = 200000;
   i32 reloads = 0;
   for (i32 seed = 1; seed <= matches; ++seed)
   {
      SCOPED_TRACE(seed);
      // Every third seed plays Oklahoma, and the match condition cycles through the four by seed.
      Options()->ItemStringSet("Variation", seed % 3 == 0 ? "OklahomaGin" : "GinRummy");
      Options()->ItemStringSet("MatchOverCondition", conditions[seed % 4]);
      auto begin = [&](CheckedGinRummy& which)
      {
         // seed % 3 and (seed / 3) % 3 run through all nine pairs of levels over nine consecutive
         // seeds.
         which.seatLevels[0] = seed % 3;
         which.seatLevels[1] = (seed / 3) % 3;
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         // Seat 0 is made a computer after GameNew, so both seats play by themselves.
         which.GameNew();
         which.players[0]->human = false;
      };
      begin(game);
      ASSERT_TRUE(MatchPlay(harness, game, frameCap, [](i32) { return false; })) << "the match hung";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
      EXPECT_TRUE(game.players[0]->minigameWinner || game.players[1]->minigameWinner);
      // With ten or more matches, only every tenth seed is replayed with a save.
      if (seed % 10 != 0 && matches >= 10)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // The save frame lies between 20 and 419, and is the same for a seed on every run.
      const i32 stop = 20 + (seed * 7919) % 400;
      ASSERT_TRUE(MatchPlay(harness, game, frameCap, [&](i32 frame) { return frame >= stop; }));
      // A match that ended before the stop frame leaves nothing to save mid-play.
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      // Entered with seeds other than the fixture's, so continuing to the same end depends on the
      // saved state alone.
      CheckedGinRummy fresh;
      fresh.seatLevels[0] = game.seatLevels[0];
      fresh.seatLevels[1] = game.seatLevels[1];
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Loading, then saving at once, must give back the same text.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(MatchPlay(harness, fresh, frameCap, [](i32) { return false; })) << "the loaded match hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // Re-enters the fixture's game so the next seed plays and counts on it.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // Clears the harness's after-frame hook before the final checks and TearDown.
   harness.afterFrame = nullptr;
   EXPECT_GT(reloads, 0);
   // Read from the fixture's game only; the reloaded games' counters are not added.
   EXPECT_GT(game.knocks, 0);
   EXPECT_GT(game.games, 0);
   if (matches >= 10)
   {
      EXPECT_GT(game.layoffs, 0) << "no hand had lay-offs for the checks of the knocker's melds";
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
