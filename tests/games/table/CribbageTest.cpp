// Cribbage headless: pegging scores, go and last card, heels, the stepped show and the end of a
// game with its skunks, the pegs on the board and their saving, and seeded matches of two computer
// seats judged card by card by the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "app/profile/SettingsApply.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "cardgame/CribbageHandScorer.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/Cribbage.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Hole positions that name themselves: x is 1000 × track + hole, y the area.
std::string HolesJSON()
{
   // Builds the hole table as text: an object with three areas ("Start", "Points", "GamesWon") of
   // 3, 121 and 7 holes, and each area an array of two tracks, so a peg's position reveals its
   // track, hole and area.
   const char* const areas[] = {"Start", "Points", "GamesWon"};
   const i32 counts[] = {3, 121, 7};
   std::string text = "{";
   for (i32 a = 0; a < 3; ++a)
   {
      // Every area after the first is preceded by a comma, and the opening bracket begins that
      // area's pair of track arrays.
      text += std::string(a ? ", " : "") + "\"" + areas[a] + "\": [";
      for (i32 t = 0; t < 2; ++t)
      {
         text += t ? ", [" : "[";
         for (i32 h = 0; h < counts[a]; ++h)
         {
            // Each hole is the string "x|y". For example, track 1, area 1 ("Points"), hole 120
            // gives "1120|1", the x that the peg tests expect after a long hop on track 1.
            text += (h ? ", \"" : "\"") + std::to_string(1000 * t + h) + "|" + std::to_string(a) + "\"";
         }
         text += "]";
      }
      text += "]";
   }
   return text + "}";
}

// Gives the consts document the game reads on entering. It has short delays, the settings with
// their defaults, one pile per role and seat, and the reserve pile off the table at -300|-300. The
// raw string stops after the "CribbageBoardHolePositions" key, so the generated hole table and the
// closing brace are appended to it.
std::string CribbageConsts()
{
   return std::string(
              R"({"DelayCardDeal": 10, "DelayAIAction": 20, "DelayAITurnBegin": 10, "DelayGameOver": 50,
      "DelayDialog": 10,
      "Settings": [{"Name": "LeadingDealer", "Default": "South"}, {"Name": "Difficulty", "Default": "Medium"},
                   {"Name": "Muggins", "Default": false}, {"Name": "SevenGameMatch", "Default": false},
                   {"Name": "TrackColor", "Default": "Inner"}, {"Name": "PegColor", "Default": "Blue"},
                   {"Name": "CardSorting", "Default": "Descending"}],
      "CardPiles": [{"Type": "Draw", "Position": "500|300"},
                    {"Type": "Hand", "OwnerID": 0, "Position": "300|640", "CardPositionOffset": "32|0"},
                    {"Type": "Hand", "OwnerID": 1, "Position": "300|90", "CardPositionOffset": "32|0"},
                    {"Type": "Discard", "SecondaryID": 0, "Position": "300|500", "CardPositionOffset": "30|0"},
                    {"Type": "Discard", "SecondaryID": 1, "Position": "300|240", "CardPositionOffset": "30|0"},
                    {"Type": "Crib", "SecondaryID": 0, "Position": "600|480"},
                    {"Type": "Crib", "SecondaryID": 1, "Position": "600|360"},
                    {"Type": "LayAway", "SecondaryID": 0, "Position": "330|370"},
                    {"Type": "LayAway", "SecondaryID": 1, "Position": "430|370"},
                    {"Type": "Reserve", "Position": "-300|-300"}],
      "CribRevealedCardPositionOffset": "18|0",
      "CribbagePegSpriteAnimations": ["CribbagePegBlue", "CribbagePegRed"],
      "CribbagePegScaleMin": "0.5|0.5", "CribbagePegScaleMax": "1|1", "CribbagePegLinearSpeed": 4000,
      "CribbageBoardHolePositions": )") +
          HolesJSON() + "}";
}

// Counting value of a rank from 1 to 13. Jack, queen and king count 10, so Value(13) is 10 and
// Value(5) is 5.
i32 Value(i32 rank)
{
   return std::min(rank, 10);
}

// The pegging points of a card, written from the rules: ranks holds the series with the card last.
i32 RulesPegPoints(const std::vector<i32>& ranks, i32 count, bool handsEmpty)
{
   // Counts the points of a card added to the series. Matching ranks give the pairs, then the
   // longest run in the tail adds its length, then 15 and 31 are checked against the running
   // count.
   i32 points = 0;
   i32 same = 0;
   // Walks back from the card before the last while ranks match the last one, and stops at the
   // first different rank. So 7 7 8 7 gives 0 matches and 7 7 7 gives 2.
   for (i32 i = static_cast<i32>(ranks.size()) - 2; i >= 0 && ranks[i] == ranks.back(); --i)
   {
      same++;
   }
   // Indexed by the number of matching cards: one match is a pair for 2, two are three of a kind
   // for 6, three are four of a kind for 12. The std::min keeps the index inside the table.
   const i32 pairPoints[] = {0, 2, 6, 12};
   points += pairPoints[std::min(same, 3)];
   // Tries the longest tail first and stops at the first run, so only the longest run counts. A
   // repeated rank can never pass the +1 test: in 4 6 6 5, the sorted tails 5 6 6 and 4 5 6 6 both
   // fail.
   for (i32 k = static_cast<i32>(ranks.size()); k >= 3; --k)
   {
      std::vector<i32> tail(ranks.end() - k, ranks.end());
      std::sort(tail.begin(), tail.end());
      bool run = true;
      for (i32 i = 1; i < k; ++i)
      {
         run = run && tail[i] == tail[i - 1] + 1;
      }
      if (run)
      {
         points += k;
         break;
      }
   }
   points += count == 15 ? 2 : 0;
   // Thirty-one scores 2 and leaves out the last-card point. Otherwise the last card of both hands
   // scores 1. So an ace making 31 with both hands empty scores 2, not 3.
   points += count == 31 ? 2 : (handsEmpty ? 1 : 0);
   return points;
}

// Cribbage whose every pegged card and Go is judged by the rules above, with its own account of
// the series.
class CheckedCribbage : public Cribbage
{
 public:
   // Returns no layer name for the test game.
   const char* LayerNameGet() override { return nullptr; }
   // Must match the name that SetUp registers for this type's reflection record.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedCribbage"; }
   using Cribbage::ShowItemOpen;

   // A card counts as pegged only when judging, in the play state, and moved from the active
   // seat's hand to that seat's played pile. The card is added to the test's own series before the
   // game scores it. The score change across the base call is then compared with RulesPegPoints.
   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override
   {
      Player* active = PlayerActiveGet();
      const bool pegged = judging && state == CribbageStatePlay && pile && card &&
                          pile == PlayedPileGet(active) && oldPile == PlayerHandGet(active);
      // Taken before the base call, so the difference afterwards is exactly what this card earned.
      const i32 before = active ? active->minigameScore : 0;
      if (pegged)
      {
         ranks.push_back(card->rank);
         count += Value(card->rank);
         EXPECT_LE(count, 31) << "a card over 31";
      }
      // The game does its own scoring here. The check below only reads its result.
      Cribbage::CardAddDoneNotify(pile, oldPile, card);
      if (!pegged)
      {
         return;
      }
      // Checked after the move, so a seat's final card already counts its hand as empty when the
      // last-card point is judged.
      bool empty = true;
      for (i32 i = 0; i < players.count; ++i)
      {
         empty = empty && PlayerHandGet(players[i])->cards.count == 0;
      }
      EXPECT_EQ(active->minigameScore - before, RulesPegPoints(ranks, count, empty))
          << "count " << count << ", " << ranks.size() << " cards in the series";
      cardsJudged++;
      // Thirty-one ends the series, so the test's count starts again from zero, as the game's
      // does.
      if (count == 31)
      {
         SeriesForget();
      }
   }

   // Checks every computer lay-away and every Go during play against the rules. All other commands
   // go straight to the game.
   bool CommandExecute(const Command& command) override
   {
      if (judging && command.type == COMMAND_CRIBBAGE_LAY_AWAY_DONE && state == CribbageStateDiscard &&
          !PlayerActiveGet()->human)
      {
         // Two cards of a six-card hand, one in each slot.
         EXPECT_EQ(PlayerHandGet(PlayerActiveGet())->cards.count, 4);
         // Each lay-away slot holds exactly one of the two cards.
         EXPECT_EQ(LayAwaySlotGet(0)->cards.count, 1);
         EXPECT_EQ(LayAwaySlotGet(1)->cards.count, 1);
      }
      if (!judging || command.type != COMMAND_CRIBBAGE_GO || state != CribbageStatePlay)
      {
         return Cribbage::CommandExecute(command);
      }
      Player* active = PlayerActiveGet();
      const CardPile* hand = PlayerHandGet(active);
      bool fits = false;
      // Go is lawful only if no card in hand fits. At a count of 25, a 9 (34) does not fit but a 2
      // (27) would, and the Go would be flagged.
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         fits = fits || count + Value(hand->cards[i]->rank) <= 31;
      }
      EXPECT_FALSE(fits) << "Go with a card that fits";
      const i32 seat = PlayerIndexGet(active);
      const i32 before = active->minigameScore;
      // The go point goes to the second seat to say Go, and only once per series. It is worked out
      // before the base call because said is updated after it.
      const bool point = said[1 - seat] && !pointGiven;
      Cribbage::CommandExecute(command);
      said[seat] = true;
      pointGiven = pointGiven || point;
      EXPECT_EQ(active->minigameScore - before, point ? 1 : 0) << "the go point";
      // When both seats have said Go, the series ends and the next card starts a new count.
      if (said[0] && said[1])
      {
         SeriesForget();
      }
      return true;
   }

   // Clears the test's series before passing the event on, so a new hand is judged from an empty
   // series.
   void SubgameEvent(i32 value) override
   {
      SeriesForget();
      Cribbage::SubgameEvent(value);
   }

   // Resets the test's account of the series. It runs at 31, when both seats have said Go, on a
   // subgame event, and from TableSet.
   void SeriesForget()
   {
      ranks.clear();
      count = 0;
      said[0] = said[1] = false;
      pointGiven = false;
   }

   // When false, the checks are off but the game still plays normally.
   bool judging = true;
   // Ranks of the current series in play order, with the newest last, as RulesPegPoints needs.
   std::vector<i32> ranks;
   // Running count of the current series, from 0 to 31.
   i32 count = 0;
   // Whether each seat has said Go in this series, indexed by seat.
   bool said[2] = {false, false};
   // Whether this series' go point has already been scored.
   bool pointGiven = false;
   // Total of cards checked against the rules. It is never reset, so the seeded test takes
   // differences of it.
   i32 cardsJudged = 0;
};

class CribbageTest : public ::testing::Test
{
 protected:
   // Registers the framework and cribbage types, then a record for the checked game with Cribbage
   // as its base, so the name from ReflectionTypeNameGet resolves. The consts go both to the file
   // the game reads and to the harness before the game is entered with fixed seeds.
   void SetUp() override
   {
      FrameworkTypesRegister();
      CribbagePlayer::ReflectionRegister();
      Cribbage::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedCribbage>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedCribbage");
      record->BaseAdd(typeid(Cribbage).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Cribbage.json", CribbageConsts());
      harness.enteredConsts = CribbageConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   // Deinit clears the registered types, so the next test's SetUp can register them again.
   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // The live Cribbage settings. Tests that change an option set it back to its default at the
   // end.
   JSONValue* Options() { return ProfileMinigameSettingsGet("Cribbage"); }
   CardPile* Hand(i32 seat) { return game.PlayerHandGet(game.players[seat]); }
   CardPile* Played(i32 seat) { return game.PlayedPileGet(game.players[seat]); }
   CribbagePlayer* Seat(i32 seat) { return game.CribbagePlayerGet(seat); }

   // A name is a rank letter then a suit letter. The rank is its index in "XA23456789TJQK", so "A"
   // is 1, "T" is 10 and "K" is 13. The suit indexes "HSDC", so "TS" is rank 10, suit 1.
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card to the spare pile, then the named ones where they go; the play phase with seat
   // `active` to act, the dealer seat 1, both seats human so nothing moves by itself.
   void TableSet(const std::vector<std::string>& hand0, const std::vector<std::string>& hand1,
                 const std::vector<std::string>& deck, i32 active)
   {
      // Clears queued actions and finishes animations first, so nothing left from the deal moves a
      // card after it is placed.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      CardPile* spare = game.CardPileGet(CARD_PILE_TYPE_RESERVE, -1, -1);
      ASSERT_NE(spare, nullptr);
      // Every card goes to the reserve first, so each named card is taken from one place and
      // unnamed cards stay out of play.
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         spare->CardInsert(spare->cards.count, game.cards[i]);
      }
      for (i32 seat = 0; seat < 2; ++seat)
      {
         game.players[seat]->human = true;
         // Unsorted hands keep the order the test placed. Scores start at zero so each case reads
         // its own points.
         Hand(seat)->sortType = CARD_SORT_TYPE_UNSORTED;
         Seat(seat)->minigameScore = 0;
      }
      harness.CardsPlace(Hand(0), hand0);
      harness.CardsPlace(Hand(1), hand1);
      harness.CardsPlace(game.DeckGet(), deck);
      // The dealer, state, counters and active seat are set directly, without the game's own
      // transitions, so the table holds exactly the position the test describes.
      game.DealerSet(game.players[1]);
      game.state = CribbageStatePlay;
      // This is the checker's reset, so its series and the game's counters below start empty
      // together.
      game.SeriesForget();
      game.peggingCount = 0;
      game.lastCardID = -1;
      game.pairCount = 0;
      game.playedRanks.count = 0;
      for (i32 seat = 0; seat < 2; ++seat)
      {
         Seat(seat)->calledGo = false;
      }
      game.goCalled = game.goPointGiven = false;
      game.playerActiveID = game.players[active]->id;
      game.subgameFirstTurnBegan = true;
      game.refreshPending = false;
   }

   // The active seat pegs the named card; the game runs until it waits again.
   void Peg(const std::string& name)
   {
      // An ASSERT failure here returns from this helper only. The test goes on and reports the
      // failure.
      Card* card = Find(name);
      ASSERT_NE(card, nullptr);
      // Posts a drop of the card onto the played pile of whichever seat is active, then runs up to
      // 400 frames until the game waits.
      harness.DropPost(game.PlayedPileGet(game.PlayerActiveGet()), card);
      harness.RunUntilIdle(400);
   }

   void Go()
   {
      // Goes through the command path, so the checker's CommandExecute judges the Go like any
      // other.
      game.CommandCodePost(COMMAND_CRIBBAGE_GO, 0);
      harness.RunUntilIdle(400);
   }

   CardGameHarness harness;
   CheckedCribbage game;
};

TEST_F(CribbageTest, DealGivesSixEachAndLayAwayBuildsTheCrib)
{
   // Both seats are human, so the game stops at the lay-away and waits.
   game.players[0]->human = true;
   game.players[1]->human = true;
   ASSERT_TRUE(harness.RunUntilIdle(2000));
   EXPECT_EQ(game.state, CribbageStateDiscard);
   EXPECT_EQ(Hand(0)->cards.count, 6);
   EXPECT_EQ(Hand(1)->cards.count, 6);
   // 52 cards less six in each hand leave 40.
   EXPECT_EQ(game.DeckGet()->cards.count, 40);
   EXPECT_TRUE(harness.CardsConservedCheck());
   // South leads the match: the deal passes at the new game and again at the deal, so South deals
   // the first hand and North lays away first.
   EXPECT_EQ(game.DealerGet(), game.players[0]);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]);
   // Each peg starts in the start hole given by its id modulo 3, one start hole per peg of a
   // track.
   for (CribbagePeg* peg : game.pegs)
   {
      EXPECT_EQ(peg->boardArea, CRIBBAGE_AREA_START);
      EXPECT_EQ(peg->holeIndex, peg->id % 3);
   }
   // A slot takes one card, Ok needs both, and the crib fills from the slots.
   CardPile* slot0 = game.LayAwaySlotGet(0);
   CardPile* slot1 = game.LayAwaySlotGet(1);
   Card* first = Hand(1)->cards[0];
   Card* second = Hand(1)->cards[1];
   EXPECT_TRUE(game.CardDropCheck(slot0, first));
   EXPECT_FALSE(game.CardDropCheck(slot0, Hand(0)->cards[0])) << "only the active player's cards";
   EXPECT_FALSE(game.CardDropCheck(game.PlayedPileGet(game.players[1]), first));
   // The Ok with empty slots is posted on purpose and must leave the turn unchanged.
   game.CommandCodePost(COMMAND_CRIBBAGE_LAY_AWAY_DONE, 0);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]) << "Ok with empty slots does nothing";
   harness.DropPost(slot0, first);
   harness.RunUntilIdle(400);
   EXPECT_FALSE(game.CardDropCheck(slot0, second)) << "a slot holds one card";
   harness.DropPost(slot1, second);
   harness.RunUntilIdle(400);
   game.CommandCodePost(COMMAND_CRIBBAGE_LAY_AWAY_DONE, 0);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.CribPileGet(game.players[0])->cards.count, 2);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[0]);
   // South, a computer now, lays away its two; the starter is turned and North leads the play.
   game.players[0]->human = false;
   for (i32 i = 0; i < 400 && game.state == CribbageStateDiscard; ++i)
   {
      harness.Frame();
   }
   EXPECT_EQ(game.state, CribbageStatePlay);
   EXPECT_EQ(game.CribPileGet(game.players[0])->cards.count, 4);
   EXPECT_TRUE(game.StarterGet()->faceUp);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]);
   EXPECT_TRUE(harness.CardsConservedCheck());
}

TEST_F(CribbageTest, PeggingScoresFromTheRules)
{
   const struct
   {
      const char* what;
      std::vector<std::string> cards;
      std::vector<i32> points;
   } cases[] = {
       {"4 6 5: a run of three and fifteen", {"4H", "6H", "5H"}, {0, 0, 5}},
       {"4 6 6 5: no run through a pair", {"4H", "6H", "6S", "5H"}, {0, 0, 2, 0}},
       {"pair, three, four of a kind", {"7H", "7S", "7D", "7C"}, {0, 2, 6, 12}},
       {"another rank between resets the pairs", {"7H", "7S", "8H", "7D"}, {0, 2, 0, 0}},
       {"fifteen", {"KH", "5H"}, {0, 2}},
       {"thirty-one", {"KH", "QH", "JH", "AH"}, {0, 0, 3, 2}},
       {"a run of five that makes fifteen", {"AH", "2H", "3H", "4H", "5H"}, {0, 0, 3, 4, 7}},
       {"a run in any order", {"3H", "5H", "2H", "4H"}, {0, 0, 0, 4}},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      std::vector<std::string> hand = c.cards;
      // A spare 9C stays in South's hand, and North holds a 9D, so no case ends with both hands
      // empty and no last-card point is mixed in.
      hand.push_back("9C");
      TableSet(hand, {"9D"}, {"2C"}, 0);
      // The table's expected points are the check here, so the checker stays off.
      game.judging = false;
      for (size_t i = 0; i < c.cards.size(); ++i)
      {
         // The turn is given back to South before every card, so one seat pegs the whole series.
         game.playerActiveID = game.players[0]->id;
         const i32 before = Seat(0)->minigameScore;
         Peg(c.cards[i]);
         EXPECT_EQ(Seat(0)->minigameScore - before, c.points[i]) << c.cards[i];
      }
   }
   // A series reset by 31 lets no pair reach across it.
   TableSet({"KH", "QH", "JH", "AH", "AS"}, {"9D"}, {"2C"}, 0);
   game.judging = false;
   for (const char* card : {"KH", "QH", "JH", "AH", "AS"})
   {
      game.playerActiveID = game.players[0]->id;
      Peg(card);
   }
   EXPECT_EQ(Seat(0)->minigameScore, 5);
   EXPECT_EQ(game.peggingCount, 1);
}

TEST_F(CribbageTest, GoAndLastCard)
{
   // South cannot play under 31 and says Go; North plays on, runs out and takes the go point;
   // South's last card scores one.
   TableSet({"9H"}, {"5C"}, {"2C"}, 0);
   // The game's count and the checker's count are both set, so they agree. 25 + 9 is 34, so South
   // cannot play.
   game.peggingCount = 25;
   game.count = 25;
   Go();
   EXPECT_EQ(Seat(0)->minigameScore, 0);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]);
   // 25 + 5 makes 30 and scores nothing: South still holds 9H, so this is not the last card.
   Peg("5C");
   EXPECT_EQ(Seat(1)->minigameScore, 0) << "not the last card of the hand";
   // South says Go again (no point: North has not said it), then North, out of cards, says Go at
   // once and takes the point.
   Go();
   EXPECT_EQ(Seat(1)->minigameScore, 1);
   EXPECT_EQ(game.peggingCount, 0) << "both said Go: a new series";
   EXPECT_EQ(game.PlayerActiveGet(), game.players[0]);
   // The 9H opens the new series at 9 and is the last card of both hands: 1 point, then the show.
   Peg("9H");
   EXPECT_EQ(Seat(0)->minigameScore, 1) << "last card";
   EXPECT_EQ(game.state, CribbageStateShow);
   // The Go button's rule holds in the command: a Go with a card that fits is refused.
   TableSet({"9H", "2H"}, {"5C"}, {"2C"}, 0);
   game.judging = false;
   Go();
   EXPECT_FALSE(Seat(0)->calledGo);
   EXPECT_EQ(game.PlayerActiveGet(), game.players[0]);
   // Thirty-one with the last card of both hands scores two, and no last card.
   TableSet({"AH"}, {}, {"2C"}, 0);
   game.peggingCount = 30;
   game.count = 30;
   Peg("AH");
   EXPECT_EQ(Seat(0)->minigameScore, 2);
}

TEST_F(CribbageTest, HeelsScoresTheDealerTwo)
{
   for (const char* starter : {"JH", "QH"})
   {
      SCOPED_TRACE(starter);
      TableSet({"AH"}, {"2H"}, {starter}, 0);
      // Starting from the lay-away state makes StateSet go through the real transition into play,
      // where the starter is turned.
      game.state = CribbageStateDiscard;
      game.StateSet(CribbageStatePlay);
      harness.RunUntilIdle(400);
      // A turned jack gives the dealer, North, 2 points. A queen gives nothing.
      EXPECT_EQ(Seat(1)->minigameScore, std::string(starter) == "JH" ? 2 : 0);
      EXPECT_EQ(Seat(0)->minigameScore, 0);
      EXPECT_TRUE(game.StarterGet()->faceUp);
   }
}

TEST_F(CribbageTest, ShowStepsThroughEveryItemAndStopsAtTheWinner)
{
   // Every item of the show is shown and counted in turn, even when all three score 0.
   auto showSet = [this](i32 poneScore, const char* starter, const std::vector<std::string>& pone,
                         const std::vector<std::string>& dealer, const std::vector<std::string>& crib)
   {
      // The show counts the cards on the played piles and North's crib. South is pone and North,
      // the dealer, starts at 50.
      TableSet({}, {}, {starter}, 0);
      harness.CardsPlace(Played(0), pone);
      harness.CardsPlace(Played(1), dealer);
      harness.CardsPlace(game.CribPileGet(game.players[1]), crib);
      Seat(0)->minigameScore = poneScore;
      Seat(1)->minigameScore = 50;
      game.state = CribbageStatePlay;
      game.StateSet(CribbageStateShow);
   };
   showSet(10, "KS", {"AH", "2H", "6H", "TS"}, {"AS", "2S", "6S", "TH"}, {"AD", "2D", "6D", "TC"});
   // Entering the show works out every item's points before any OK. The scores themselves only
   // change with the OKs.
   EXPECT_EQ(Seat(0)->scoreIncrease, 0);
   EXPECT_EQ(Seat(1)->scoreIncrease, 0);
   EXPECT_EQ(Seat(1)->cribScoreIncrease, 0);
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_PONE_HAND);
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_DEALER_HAND);
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_CRIB);
   game.HandScorePopupAdvance(false);
   // The crib's OK deals the next hand, so more frames are allowed.
   harness.RunUntilIdle(2000);
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_NONE);
   EXPECT_EQ(game.state, CribbageStateDiscard) << "the crib's OK deals the next hand";

   // Pone South: 5 5 5 J with the 5 of the jack's suit turned scores 29; North's hand and the
   // crib 4 each. The points come with each OK, in the order pone, dealer, crib.
   const std::vector<std::string> pone = {"5S", "5D", "5C", "JH"};
   const std::vector<std::string> dealer = {"AS", "3D", "7C", "9S"};
   const std::vector<std::string> crib = {"2S", "4D", "8C", "TS"};
   showSet(10, "5H", pone, dealer, crib);
   EXPECT_EQ(Seat(0)->scoreIncrease, 29);
   EXPECT_EQ(Seat(0)->minigameScore, 10) << "points come with the OK";
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(400);
   EXPECT_EQ(Seat(0)->minigameScore, 39);
   EXPECT_EQ(Seat(1)->minigameScore, 50);
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(400);
   EXPECT_EQ(Seat(1)->minigameScore, 50 + Seat(1)->scoreIncrease);
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(2000);
   EXPECT_EQ(Seat(1)->minigameScore, 50 + Seat(1)->scoreIncrease + Seat(1)->cribScoreIncrease);

   // The pone reaches 121 on his hand: the game ends before the dealer's hand is counted.
   showSet(100, "5H", pone, dealer, crib);
   game.HandScorePopupAdvance(false);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   EXPECT_EQ(Seat(1)->minigameScore, 50);
   EXPECT_EQ(Seat(0)->gamesWonInMatch, 3) << "North below 61: a double skunk";
   EXPECT_TRUE(Seat(0)->minigameWinner);
}

TEST_F(CribbageTest, SkunksAndTheSevenGameMatch)
{
   const struct
   {
      i32 loser;
      i32 games;
   } cases[] = {{0, 3}, {60, 3}, {61, 2}, {90, 2}, {91, 1}, {120, 1}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.loser);
      Options()->ItemBoolSet("SevenGameMatch", true);
      // A new game for each case, so the match total starts at zero and equals this case's games.
      game.GameNew();
      harness.RunUntilIdle(2000);
      Seat(1)->minigameScore = 121;
      Seat(0)->minigameScore = c.loser;
      // Refresh notices 121 and ends the game. In a seven-game match the next game starts at once.
      game.Refresh();
      EXPECT_EQ(Seat(1)->gamesWonInMatch, c.games);
      EXPECT_EQ(game.matchGameTotal, c.games);
      EXPECT_EQ(Seat(1)->minigameScore, 0) << "the next game of the match begins";
      harness.RunUntilIdle(2000);
      // Peg 5 is North's games-won peg. Its hole is the number of games won less one.
      const CribbagePeg* wonPeg = game.PegGetById(5);
      EXPECT_EQ(wonPeg->boardArea, CRIBBAGE_AREA_GAMES_WON);
      EXPECT_EQ(wonPeg->holeIndex, c.games - 1);
   }
   // Skunks end the match early once seven games are counted; more games won takes it.
   game.GameNew();
   harness.RunUntilIdle(2000);
   // South has 3 games and the match 5. North's win with South at 70 counts 2, taking the total to
   // 7, so the match ends with South ahead, 3 to 2.
   Seat(0)->gamesWonInMatch = 3;
   game.matchGameTotal = 5;
   Seat(1)->minigameScore = 121;
   Seat(0)->minigameScore = 70;
   // South is human, so the match result is read from South's side as won.
   game.players[0]->human = true;
   game.Refresh();
   EXPECT_EQ(game.matchGameTotal, 7);
   EXPECT_TRUE(Seat(0)->minigameWinner) << "three games against two";
   EXPECT_FALSE(Seat(1)->minigameWinner);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   Options()->ItemBoolSet("SevenGameMatch", false);
}

TEST_F(CribbageTest, PegsLeapFrogAndHoldTheirHoles)
{
   TableSet({"AH"}, {"2H"}, {"3H"}, 0);
   const Player* south = game.players[0];
   auto score = [&](i32 points)
   {
      Seat(0)->minigameScore = points;
      game.PegAdvance(south);
      harness.RunUntilIdle(400);
   };
   // Three points put the peg in hole 2, with hole 0 being the first point, at the hole table's
   // "2|1": track 0, area 1.
   score(3);
   EXPECT_EQ(game.PegGetById(0)->boardArea, CRIBBAGE_AREA_POINTS);
   EXPECT_EQ(game.PegGetById(0)->holeIndex, 2);
   EXPECT_EQ(game.PegGetById(0)->position.x, 2.0f) << "the hole table's position";
   EXPECT_EQ(game.PegGetById(0)->position.y, 1.0f);
   // The peg behind, peg 1 from start hole 1, moves to the new total: 5 points is hole 4.
   score(5);
   EXPECT_EQ(game.PegGetById(1)->holeIndex, 4) << "the second points move the peg from start hole 1";
   // Peg 0 is now the peg behind, at 2, and jumps over peg 1 to hole 8.
   score(9);
   EXPECT_EQ(game.PegGetById(0)->holeIndex, 8) << "the back peg jumps over the front one";
   score(9);
   EXPECT_EQ(game.PegGetById(1)->holeIndex, 4) << "a held hole moves nothing";
   // 500 points stop at hole 120, the last of the 121.
   score(500);
   EXPECT_EQ(game.PegGetById(1)->holeIndex, 120);
   EXPECT_EQ(game.PegGetById(2)->boardArea, CRIBBAGE_AREA_START) << "the games-won peg stays";
   EXPECT_FALSE(game.PegsMovingCheck());

   // A hop: no distance finishes at once; a long one runs and ends at rest.
   CribbagePeg* peg = game.PegGetById(3);
   peg->Place(CRIBBAGE_AREA_START, 0, true);
   EXPECT_TRUE(peg->RestingCheck());
   peg->Place(CRIBBAGE_AREA_POINTS, 120, true);
   EXPECT_FALSE(peg->RestingCheck());
   peg->Update(100000);
   EXPECT_TRUE(peg->RestingCheck());
   EXPECT_EQ(peg->PositionCurrentGet().x, 1120.0f);
   // Holes outside the table and unknown areas stand at (0, 0).
   EXPECT_EQ(peg->HolePositionGet(CRIBBAGE_AREA_POINTS, 121).x, 0.0f);
   EXPECT_EQ(peg->HolePositionGet(3, 0).x, 0.0f);
   EXPECT_EQ(peg->HolePositionGet(CRIBBAGE_AREA_GAMES_WON, -1).y, 0.0f);

   const struct
   {
      const char* track;
      i32 south, north;
   } tracks[] = {{"Inner", 0, 1}, {"Outer", 1, 0}, {"Other", 0, 1}};
   for (const auto& t : tracks)
   {
      Options()->ItemStringSet("TrackColor", t.track);
      EXPECT_EQ(game.TrackIndexGet(game.players[0]), t.south) << t.track;
      EXPECT_EQ(game.TrackIndexGet(game.players[1]), t.north) << t.track;
   }
   EXPECT_EQ(game.TrackIndexGet(nullptr), 0);
   // A refresh with the same options moves no peg; a new track keeps each peg's hole.
   Options()->ItemStringSet("TrackColor", "Inner");
   game.RefreshMark();
   EXPECT_EQ(game.PegGetById(1)->holeIndex, 120);
   Options()->ItemStringSet("TrackColor", "Outer");
   game.RefreshMark();
   EXPECT_EQ(game.PegGetById(1)->trackIndex, 1);
   EXPECT_EQ(game.PegGetById(1)->holeIndex, 120);
   EXPECT_EQ(game.PegGetById(1)->position.x, 1120.0f);
   Options()->ItemStringSet("TrackColor", "Inner");
}

TEST_F(CribbageTest, PegsSaveLoadAndRefusedDocuments)
{
   TableSet({"AH", "5S"}, {"2H"}, {"3H"}, 0);
   Seat(0)->minigameScore = 7;
   // Seven points put peg 0 in hole 6. The pegging count and one played rank are also set so the
   // round trip must carry them.
   game.PegAdvance(game.players[0]);
   harness.RunUntilIdle(400);
   game.peggingCount = 12;
   game.playedRanks.Insert(12, 0);
   CheckedCribbage fresh;
   ASSERT_TRUE(harness.RoundTripCheck(&fresh));
   EXPECT_EQ(fresh.PegGetById(0)->holeIndex, 6);
   EXPECT_EQ(fresh.PegGetById(0)->boardArea, CRIBBAGE_AREA_POINTS);
   EXPECT_EQ(fresh.peggingCount, 12);
   ASSERT_EQ(fresh.playedRanks.count, 1);

   const struct
   {
      const char* what;
      const char* pegs;
   } refused[] = {
       {"not an array", R"({"ID": 0})"},
       {"an element that is not an object", "[3]"},
       {"a missing key", R"([{"ID": 0, "TrackIndex": 0, "ColorIndex": 0, "BoardArea": 1}])"},
       {"an area outside 0-2",
        R"([{"ID": 0, "TrackIndex": 0, "ColorIndex": 0, "BoardArea": 3, "HoleIndex": 1}])"},
       {"an unknown peg", R"([{"ID": 9, "TrackIndex": 0, "ColorIndex": 0, "BoardArea": 1, "HoleIndex": 1}])"},
   };
   // Each bad document is fresh's own save with only the CribbagePegs entry replaced. The saved
   // text must match this after every refusal.
   const std::string before = harness.SavedText(&fresh);
   for (const auto& r : refused)
   {
      SCOPED_TRACE(r.what);
      JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(fresh.Save(document.get()));
      JSONTest::ValuePointer pegs = JSONTest::TextParse(r.pegs);
      document->ItemGet("Frontend")->ItemSet("CribbagePegs", pegs.release());
      EXPECT_FALSE(fresh.LoadCheck(document.get()));
      EXPECT_EQ(harness.SavedText(&fresh), before) << "a refused document changes nothing";
   }
   // The fixture's game is entered again before TearDown.
   harness.Enter(&game, 1, 2);
}

TEST_F(CribbageTest, HandOrderBySortingOption)
{
   const struct
   {
      const char* sorting;
      bool firstTurnBegan;
      i32 sortType;
   } cases[] = {{"Ascending", true, 5},
                {"Descending", true, 1},
                {"Unsorted", false, 1},
                {"Unsorted", true, 0},
                {"Other", false, 1}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.sorting);
      Options()->ItemStringSet("CardSorting", c.sorting);
      game.players[0]->human = true;
      game.players[1]->human = false;
      game.subgameFirstTurnBegan = c.firstTurnBegan;
      game.HandsSort();
      EXPECT_EQ(Hand(0)->sortType, c.sortType);
      EXPECT_EQ(Hand(1)->sortType, 0) << "a computer's hand stays as dealt";
   }
   Options()->ItemStringSet("CardSorting", "Descending");
}

// The lay-away of the computer on Hard, every skill check passing, from the rules: the best keep
// of four (no starter) with the crib's pair and fifteen added as dealer or taken off as pone, then
// the heuristic, highest as dealer and lowest as pone, the first winning a tie.
std::pair<i32, i32> RulesDiscard(const std::vector<Card*>& hand, bool dealer)
{
   struct Candidate
   {
      i32 i, j;
   };
   std::vector<Candidate> best;
   i32 bestValue = 0;
   for (i32 i = 0; i < 6; ++i)
   {
      for (i32 j = i + 1; j < 6; ++j)
      {
         CribbageHandScorer scorer;
         i32 n = 0;
         for (i32 k = 0; k < 6; ++k)
         {
            if (k != i && k != j)
            {
               scorer.hand[n++] = hand[k];
            }
         }
         const i32 crib = (hand[i]->rank == hand[j]->rank ? 2 : 0) +
                          (Value(hand[i]->rank) + Value(hand[j]->rank) == 15 ? 2 : 0);
         const i32 value = scorer.Score() + (dealer ? crib : -crib);
         // The empty check matters because a pone's value can be negative, below the starting
         // bestValue of 0.
         if (best.empty() || value > bestValue)
         {
            best.clear();
            bestValue = value;
         }
         if (value == bestValue)
         {
            best.push_back({i, j});
         }
      }
   }
   i32 chosen = -1, chosenH = 0;
   for (i32 c = 0; c < static_cast<i32>(best.size()); ++c)
   {
      const Card* a = hand[best[c].i];
      const Card* b = hand[best[c].j];
      // Heuristic for a pair: a fifteen 4, a pair 4, 3 for each five, 3 for each ten or face card.
      // Adjacent ranks add 2, or 1 when the lower is an ace or a queen. A gap of two adds 1, and a
      // shared suit adds 1. 5H 5S gives 4 + 6 = 10.
      i32 h = Value(a->rank) + Value(b->rank) == 15 ? 4 : 0;
      h += a->rank == b->rank ? 4 : 0;
      h += 3 * ((a->rank == 5) + (b->rank == 5)) + 3 * ((a->rank >= 10) + (b->rank >= 10));
      const i32 gap = std::abs(a->rank - b->rank);
      h += gap == 1 ? (std::min(a->rank, b->rank) == 1 || std::min(a->rank, b->rank) == 12 ? 1 : 2) : 0;
      h += gap == 2 ? 1 : 0;
      h += a->suit == b->suit ? 1 : 0;
      // The strict comparison keeps the earliest pair on equal heuristic.
      if (chosen < 0 || (dealer ? h > chosenH : h < chosenH))
      {
         chosen = c;
         chosenH = h;
      }
   }
   // With six cards there are always 15 candidates, so best is not empty and chosen is set.
   return {best[chosen].i, best[chosen].j};
}

TEST_F(CribbageTest, ComputerLaysAwayByTheRules)
{
   Options()->ItemStringSet("Difficulty", "Hard");
   const std::vector<std::vector<std::string>> hands = {
       {"5H", "5S", "KC", "9D", "2C", "7H"}, {"AH", "2S", "3C", "4D", "9H", "KS"},
       {"6H", "6S", "7C", "8D", "QH", "JS"}, {"TH", "5S", "4C", "8D", "AH", "QS"},
       {"2H", "4S", "6C", "8D", "TH", "QS"}, {"3H", "3S", "9C", "9D", "KH", "KS"}};
   bool dealerLaidCribPoints = false;
   for (const auto& names : hands)
   {
      for (const bool dealer : {true, false})
      {
         SCOPED_TRACE(names[0] + (dealer ? " dealer" : " pone"));
         // South holds the six cards. The role is passed straight to CribDiscardChoose, so the
         // same hand is tried as dealer and as pone.
         TableSet(names, {}, {"JC"}, 0);
         game.state = CribbageStateDiscard;
         std::vector<Card*> hand(Hand(0)->cards.data, Hand(0)->cards.data + 6);
         Card* first = nullptr;
         Card* second = nullptr;
         game.CribDiscardChoose(&first, &second, dealer);
         const auto expected = RulesDiscard(hand, dealer);
         EXPECT_EQ(first, hand[expected.first]);
         EXPECT_EQ(second, hand[expected.second]);
         // Makes sure at least one dealer case actually lays a pair or a fifteen in the crib, so
         // the crib bonus is exercised.
         dealerLaidCribPoints =
             dealerLaidCribPoints ||
             (dealer && first && second &&
              (first->rank == second->rank || Value(first->rank) + Value(second->rank) == 15));
      }
   }
   EXPECT_TRUE(dealerLaidCribPoints);
   // Only a six-card hand is considered.
   TableSet({"5H", "5S", "KC", "9D", "2C"}, {}, {"JC"}, 0);
   // The outputs are set to cards beforehand, so the null results show the call cleared them.
   Card* first = Find("5H");
   Card* second = Find("5S");
   game.CribDiscardChoose(&first, &second, true);
   EXPECT_EQ(first, nullptr);
   EXPECT_EQ(second, nullptr);
   Options()->ItemStringSet("Difficulty", "Medium");
}

TEST_F(CribbageTest, ComputerPegsByTheRules)
{
   Options()->ItemStringSet("Difficulty", "Hard");
   // The run estimate counts every step of one below and above the card, across gaps.
   const struct
   {
      std::vector<i32> series;
      i32 rank, estimate;
   } runs[] = {{{}, 7, 1},           {{4, 6}, 5, 3}, {{2, 9}, 3, 2},
               {{1, 2, 4, 5}, 6, 4}, {{8, 8}, 9, 2}, {{13, 1}, 12, 2}};
   for (const auto& r : runs)
   {
      game.playedRanks.count = 0;
      for (const i32 rank : r.series)
      {
         game.playedRanks.Insert(rank, game.playedRanks.count);
      }
      Card card;
      card.rank = r.rank;
      EXPECT_EQ(game.PeggingRunEstimate(&card), r.estimate) << r.rank;
   }
   // The card with the best merit; a later one of equal merit wins; null when none fits.
   const struct
   {
      std::vector<std::string> hand;
      std::vector<std::string> played;
      const char* chosen;
   } plays[] = {{{"5H", "4S"}, {}, "4S"},
                {{"4S", "5H"}, {}, "4S"},
                {{"5C", "6D"}, {"KH", "6S"}, "6D"},
                {{"7S", "9D"}, {"7H"}, "7S"},
                {{"8D", "7S"}, {"7H"}, "7S"},
                {{"KH", "QS"}, {"KD", "KC", "9S"}, nullptr},
                {{"3C", "2D"}, {"TH", "TS", "9C"}, "2D"}};
   for (const auto& c : plays)
   {
      SCOPED_TRACE(c.hand[0] + c.hand[1]);
      // North is active with the hand. The played cards go to South's pile, and the game's
      // counters are updated card by card as a real series would leave them.
      TableSet({}, c.hand, {"JC"}, 1);
      for (const std::string& card : c.played)
      {
         Card* played = Find(card);
         game.PlayedPileGet(game.players[0])->CardInsert(0, played);
         game.playedRanks.Insert(played->rank, game.playedRanks.count);
         game.peggingCount += Value(played->rank);
         // pairCount grows while the same rank repeats and drops to 0 on any other rank.
         game.pairCount = game.lastCardID >= 0 && game.CardGet(game.lastCardID)->rank == played->rank
                              ? game.pairCount + 1
                              : 0;
         game.lastCardID = played->id;
      }
      // K K 9 makes 29, so neither a king nor a queen fits and nothing is chosen. After T T 9,
      // also 29, only the 2 fits, making 31.
      EXPECT_EQ(game.PeggingCardChoose(), c.chosen ? Find(c.chosen) : nullptr);
   }
   Options()->ItemStringSet("Difficulty", "Medium");
}

TEST_F(CribbageTest, MugginsClaimsAndTheirSettlement)
{
   // Hard never miscounts; every claim of the other levels stays within its maximum.
   const struct
   {
      const char* difficulty;
      i32 most;
   } levels[] = {{"Hard", 0}, {"Medium", 3}, {"Easy", 6}};
   for (const auto& level : levels)
   {
      Options()->ItemStringSet("Difficulty", level.difficulty);
      i32 missed = 0;
      for (i32 i = 0; i < 400; ++i)
      {
         // Over 400 claims on true scores 0 to 29, Hard must never miss. The other levels must
         // miss at least once and never by more than their limit.
         const i32 claim = game.MugginsClaimGet(i % 30);
         EXPECT_LE(std::abs(claim - i % 30), level.most) << level.difficulty;
         missed += claim != i % 30;
      }
      EXPECT_EQ(missed == 0, level.most == 0) << level.difficulty;
   }
   Options()->ItemStringSet("Difficulty", "Medium");

   // Settlement: A the true score, E the computer's claim, N the human's entry.
   const struct
   {
      bool computer, contested;
      i32 truth, claim;
      const char* entry;
      i32 scored, other;
   } cases[] = {
       // The human counts his own hand.
       {false, false, 8, 0, "8", 0, 0},
       {false, false, 8, 0, "5", -3, 3},
       {false, false, 8, 0, "12", -8, 12},
       {false, false, 8, 0, "", -8, 8},
       {false, false, 8, 0, "junk", -8, 8},
       {false, false, 8, 0, " +6x", -2, 2},
       {false, false, 8, 0, "-100", -8, 8},
       {false, false, 8, 0, "999999999999", -8, 29},
       // The computer's claim, accepted or contested.
       {true, false, 8, 11, "0", 0, 0},
       {true, true, 8, 11, "8", -8, 11},
       {true, true, 8, 11, "7", -8, 0},
       {true, true, 8, 5, "8", -3, 3},
       {true, true, 8, 5, "9", -3, 0},
       {true, true, 8, 8, "8", 0, 0},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.computer ? "computer " : "human ") + c.entry);
      Seat(0)->minigameScore = 50;
      Seat(1)->minigameScore = 50;
      game.players[0]->human = true;
      game.players[1]->human = false;
      const i32 scoredSeat = c.computer ? 1 : 0;
      game.mugginsPlayerIndex = scoredSeat;
      game.mugginsTrueScore = c.truth;
      game.mugginsClaim = c.claim;
      game.mugginsComputerClaim = c.computer;
      game.mugginsContested = false;
      if (c.contested)
      {
         game.MugginsContestPress();
         EXPECT_TRUE(game.mugginsContested);
      }
      // The entry is written as the human would type it. After OK it goes back to "0".
      std::snprintf(game.mugginsEntryText, sizeof(game.mugginsEntryText), "%s", c.entry);
      game.MugginsOkPress();
      EXPECT_EQ(Seat(scoredSeat)->minigameScore - 50, c.scored);
      EXPECT_EQ(Seat(1 - scoredSeat)->minigameScore - 50, c.other);
      EXPECT_FALSE(game.MugginsOpenCheck());
      EXPECT_STREQ(game.mugginsEntryText, "0");
   }
}

TEST_F(CribbageTest, ScorePopupSharesATitleAndQueuesAnother)
{
   game.ScorePopupReset();
   // Lines with the same title join the open popup. Bob's lines wait in the queue, which keeps
   // five.
   game.ScorePopupLineAdd("Ann", "Fifteen for two");
   game.ScorePopupLineAdd("Ann", "A pair for two");
   for (i32 i = 0; i < 6; ++i)
   {
      game.ScorePopupLineAdd("Bob", ("line " + std::to_string(i)).c_str());
   }
   EXPECT_TRUE(game.scorePopup.visible);
   EXPECT_STREQ(game.scorePopup.title, "Ann");
   EXPECT_STREQ(game.scorePopup.lines[1], "A pair for two");
   EXPECT_STREQ(game.scorePopup.lines[2], "");
   EXPECT_EQ(game.scorePending.count, 5) << "a sixth waiting line is dropped";
   // 4000 ms of real time, later lines not restarting it, then the waiting lines open it again.
   gameSpeed = 90;
   game.Update(3999);
   EXPECT_STREQ(game.scorePopup.title, "Ann");
   game.Update(1);
   EXPECT_TRUE(game.scorePopup.visible);
   EXPECT_STREQ(game.scorePopup.title, "Bob");
   EXPECT_STREQ(game.scorePopup.lines[4], "line 4");
   EXPECT_EQ(game.scorePending.count, 0);
   EXPECT_TRUE(game.countdownTimerStarted);
   EXPECT_EQ(game.countdownTimer, 4000u);
   game.Update(4000);
   // Set back to the value the other tests run with.
   gameSpeed = 50;
   EXPECT_FALSE(game.scorePopup.visible);
   EXPECT_FALSE(game.countdownTimerStarted);
}

TEST_F(CribbageTest, HandScorePopupHoldsItsOkWhileAClaimIsOpen)
{
   TableSet({}, {}, {"5C"}, 0);
   harness.CardsPlace(Played(0), {"5H", "5S", "TD", "JC"});
   harness.CardsPlace(Played(1), {"AH", "3S", "7D", "9C"});
   harness.CardsPlace(game.CribPileGet(game.players[1]), {"2H", "4S", "6D", "8H"});
   Options()->ItemBoolSet("Muggins", true);
   game.players[1]->human = false;
   game.state = CribbageStateShow;
   // South's hand total is set directly, and the human must enter it before the count is revealed.
   Seat(0)->scoreIncrease = 14;
   game.ShowItemOpen(CRIBBAGE_SHOW_PONE_HAND);
   EXPECT_TRUE(game.handScorePopup.visible);
   EXPECT_NE(game.handScorePopup.title[0], '\0');
   EXPECT_TRUE(game.MugginsOpenCheck());
   EXPECT_FALSE(game.mugginsComputerClaim) << "the human counts his own hand";
   EXPECT_FALSE(game.HandScoreRevealedCheck()) << "the popup's total would answer the question";
   game.HandScorePopupAdvance(false);
   // The OK is held while the claim is open, so the show stays on the pone's hand.
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_PONE_HAND) << "OK waits for the claim";
   std::snprintf(game.mugginsEntryText, sizeof(game.mugginsEntryText), "14");
   game.MugginsOkPress();
   EXPECT_TRUE(game.HandScoreRevealedCheck()) << "answered, the count shows";
   game.HandScorePopupAdvance(false);
   EXPECT_EQ(game.showStep, CRIBBAGE_SHOW_DEALER_HAND);
   EXPECT_EQ(Seat(0)->minigameScore, 14);
   EXPECT_TRUE(game.mugginsComputerClaim) << "the computer claims for its hand";
   // Whether the claim is right is the human's question: the true count waits for his answer.
   EXPECT_FALSE(game.HandScoreRevealedCheck()) << "the popup's total would judge the claim";
   game.MugginsContestPress();
   EXPECT_FALSE(game.HandScoreRevealedCheck());
   // The contest is answered with the true count, so settling changes no score.
   std::snprintf(game.mugginsEntryText, sizeof(game.mugginsEntryText), "%d", game.mugginsTrueScore);
   game.MugginsOkPress();
   EXPECT_TRUE(game.HandScoreRevealedCheck()) << "settled, the count shows";
   Options()->ItemBoolSet("Muggins", false);
}

std::string FinalDocument(CheckedCribbage& game)
{
   // The saved document with its game timer removed, so two runs are compared on the table alone.
   // A failed save gives a fixed marker.
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

// A match of two computer seats; the harness presses the show's OK when the game waits on it.
bool MatchPlay(CardGameHarness& harness, CheckedCribbage& game, i32 maxFrames, i32 stopFrame = -1)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame || game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      if (game.MugginsOpenCheck() && game.actionQueue.count == 0 && !game.refreshPending)
      {
         // Accept, or contest with the true count or another, chosen from the table so that a
         // loaded game settles alike.
         const i32 pick =
             (game.mugginsTrueScore + game.players[0]->minigameScore + 3 * game.players[1]->minigameScore) %
             4;
         if (pick > 0)
         {
            game.MugginsContestPress();
         }
         std::snprintf(game.mugginsEntryText, sizeof(game.mugginsEntryText), "%d",
                       pick == 3 ? game.mugginsTrueScore + 2 : game.mugginsTrueScore);
         game.MugginsOkPress();
      }
      if (game.showStep != CRIBBAGE_SHOW_NONE && game.actionQueue.count == 0 && !game.refreshPending)
      {
         game.HandScorePopupAdvance(false);
      }
      harness.Frame();
   }
   return false;
}

TEST_F(CribbageTest, SeededMatchesOfTwoComputerSeats)
{
   // After every frame, each of the 52 cards must sit in exactly one pile and point back to it. A
   // bad id writes to slot 0 instead of outside the array.
   harness.afterFrame = [this]()
   {
      CardGame* current = harness.cardGame;
      bool held[52] = {};
      i32 count = 0;
      bool sound = current->cards.count == 52;
      for (i32 p = 0; sound && p < current->cardPiles.count; ++p)
      {
         const CardPile* pile = current->cardPiles[p];
         for (i32 i = 0; sound && i < pile->cards.count; ++i)
         {
            const Card* card = pile->cards[i];
            sound = card->id >= 0 && card->id < 52 && !held[card->id] && card->pile == pile;
            held[sound ? card->id : 0] = true;
            count++;
         }
      }
      if (!sound || count != 52)
      {
         ADD_FAILURE() << "cards lost or doubled after frame " << harness.frames;
      }
   };
   // Long frames let the timed delays and animations pass quickly.
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   const i32 matches = 50;
#else
   const i32 matches = 500;
#endif
   const i32 frameCap = 60000;
   i32 reloads = 0;
   i32 judged = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= matches; ++seed)
   {
      SCOPED_TRACE(seed);
      // The options vary with the seed, so the matches cover every dealer, difficulty, track, peg
      // color, match length and Muggins setting.
      const char* const dealers[] = {"Random", "South", "North"};
      Options()->ItemStringSet("LeadingDealer", dealers[seed % 3]);
      Options()->ItemBoolSet("SevenGameMatch", seed % 4 == 0);
      Options()->ItemStringSet("TrackColor", seed % 5 == 0 ? "Outer" : "Inner");
      Options()->ItemStringSet("PegColor", seed % 3 == 0 ? "Red" : "Blue");
      const char* const levels[] = {"Easy", "Medium", "Hard"};
      Options()->ItemStringSet("Difficulty", levels[seed % 3]);
      Options()->ItemBoolSet("Muggins", seed % 2 == 0);
      auto begin = [&](CheckedCribbage& which)
      {
         // Both seeds come from the match number, so the same seed replays the same match.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.judging = true;
         which.GameNew();
         // South is made a computer, so no seat waits for input.
         which.players[0]->human = false;
      };
      begin(game);
      const i32 before = game.cardsJudged;
      ASSERT_TRUE(MatchPlay(harness, game, frameCap)) << "the match circles until the frame cap";
      judged += game.cardsJudged - before;
      i32 games = 0;
      i32 winners = 0;
      for (i32 i = 0; i < 2; ++i)
      {
         games += Seat(i)->gamesWonInMatch;
         winners += game.players[i]->minigameWinner ? 1 : 0;
      }
      // The games won add up to the match total, the total reaches the target, and exactly one
      // seat wins.
      EXPECT_EQ(games, game.matchGameTotal);
      EXPECT_GE(game.matchGameTotal, game.MatchTargetGet());
      EXPECT_EQ(winners, 1);
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // Every tenth seed replays its match and saves it partway. For seed 10, 79190 % 900 is 890,
      // so it stops at frame 920. A match already over by then is skipped.
      const i32 stop = 30 + (seed * 7919) % 900;
      MatchPlay(harness, game, frameCap, stop);
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedCribbage fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      // Fresh's own account of the series would start empty partway through a hand, so it does not
      // judge.
      fresh.judging = false;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      MatchPlay(harness, fresh, frameCap);
      // The match finished from the loaded save must end in the same document as the uninterrupted
      // one.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The fixture's game is entered again with the SetUp seeds for the next seed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   EXPECT_GE(reloads, 1);
   // On average, more than 50 pegged cards per match must have been checked against the rules.
   EXPECT_GT(judged, matches * 50);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d matches, %d pegged cards judged, %d reloads, %.1f matches per second\n", matches, judged,
               reloads, matches / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
