// Crazy Eights headless: the legal plays, Very Crazy Eights' special cards, the drawing options,
// blocked hands and the reshuffle, eights going round alone, scoring, the suit choice, its popup
// and its cancel, and many seeded games of four computer players, and of the human playing by a
// policy against three, judged by the rules at every card and suit they choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/Action.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/CrazyEights.h"
#include "games/table/CrazyEightsPopups.h"
#include "gui/popup/PopupManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
std::string CrazyEightsConsts()
{
   return R"({"DelayCardDeal": 10, "DelayAIAction": 50, "DelayAITurnBegin": 20, "DelayGameOver": 100,
      "DelayDialog": 10,
      "Settings": [{"Name": "Variation", "Default": "CrazyEights"}, {"Name": "GameOverCondition", "Default": "1Hand"},
                   {"Name": "CardDrawing", "Default": "Manual"}, {"Name": "ReshuffleDiscards", "Default": true},
                   {"Name": "OnlyDrawIfNecessary", "Default": false}, {"Name": "DrawOneOnly", "Default": false},
                   {"Name": "CardSorting", "Default": "Descending"}],
      "CardPiles": [{"Type": "Draw", "Position": "430|390"},
                    {"Type": "Discard", "Position": "530|390"},
                    {"Type": "Hand", "OwnerID": 0, "Position": "300|646", "CardPositionOffset": "32|0"},
                    {"Type": "Hand", "OwnerID": 1, "Position": "60|422", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 2, "Position": "380|210", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 3, "Position": "680|422", "CardPositionOffset": "12|0"},
                    {"Type": "Reserve", "Position": "-300|-300"}]})";
}

constexpr i32 EIGHT = 8;

// The rules, written apart from the game: what a card on the discard pile lets follow.
bool RulesMatch(const Card* card, const Card* top)
{
   return card->rank == EIGHT || card->rank == top->rank || card->suit == top->suit;
}

i32 PrintedSuit(const Card* card)
{
   return (card->id % 52) / 13;
}

// Crazy Eights judged by the rules before every card and suit chosen (Command 16 and 12). The
// judge keeps its own account of the turn: the penalty handed on by the last special card, the
// cards drawn, and whether a suit is owed after an eight.
class CheckedCrazyEights : public CrazyEights
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedCrazyEights"; }

   void SubgameNew() override
   {
      CrazyEights::SubgameNew();
      JudgeReset();
   }

   void JudgeReset()
   {
      facingTwo = facingQueen = nextFacingTwo = nextFacingQueen = suitOwed = false;
      penalty = nextPenalty = drawn = 0;
      reversed = played = false;
      turnPositions.clear();
      turn = unplayedRun = 0;
      firstRepeatTurn = -1;
   }

   void PlayerActiveAdvance() override
   {
      unplayedRun = played ? 0 : unplayedRun + 1;
      CrazyEights::PlayerActiveAdvance();
      turn++;
      gameTurns++;
   }

   // The table as the judge sees it: each card by ID and suit in every hand in order, the Draw and
   // the Discard pile, the seat on turn, the direction, the penalty the judge counted and the turns
   // in a row that played no card (a round of them blocks the hand whatever the table).
   std::string TableKey()
   {
      std::string key;
      for (i32 p = 0; p < players.count + 2; ++p)
      {
         const CardPile* pile = p < players.count    ? PlayerHandGet(players[p])
                                : p == players.count ? DrawPileGet()
                                                     : DiscardPileGet();
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            key += std::to_string(pile->cards[i]->id) + ":" + std::to_string(pile->cards[i]->suit) + " ";
         }
         key += "/ ";
      }
      return key + std::to_string(PlayerIndexGet(PlayerActiveGet())) + (reversed ? " R " : " L ") +
             std::to_string(penalty) + (facingTwo ? " two" : "") + (facingQueen ? " queen" : "") + " run " +
             std::to_string(unplayedRun);
   }

   // The turn of this hand at which a table was first seen before the player on turn moves.
   void TurnPositionRecord()
   {
      const std::string key = TableKey();
      const auto seen = turnPositions.find(key);
      if (seen == turnPositions.end())
      {
         turnPositions[key] = turn;
      }
      else if (seen->second < turn && firstRepeatTurn < 0)
      {
         firstRepeatTurn = turn;
      }
   }

   // The table now was seen before the move of an earlier turn of this hand.
   bool TableRepeatedCheck()
   {
      const auto seen = turnPositions.find(TableKey());
      return seen != turnPositions.end() && seen->second < turn;
   }

   void TurnBegin() override
   {
      CrazyEights::TurnBegin();
      if (!judging)
      {
         return;
      }
      facingTwo = nextFacingTwo;
      facingQueen = nextFacingQueen;
      penalty = nextPenalty;
      nextFacingTwo = nextFacingQueen = false;
      nextPenalty = 0;
      drawn = 0;
      suitOwed = false;
      played = false;
      if (penalty != penaltyDrawCount || facingTwo != respondToTwo || facingQueen != respondToQueenOfHearts)
      {
         ADD_FAILURE() << "the turn starts with penalty " << penaltyDrawCount << ", the rules say "
                       << penalty;
      }
   }

   // A hand card the rules let the active player play now: nothing facing the Queen, a Two to
   // answer a Two before any draw, else once the penalty is drawn a card that follows the top.
   bool Legal(const Card* card, const Card* top)
   {
      const bool answer = facingTwo && drawn == 0 && card->rank == RANK_TWO;
      return !facingQueen && (answer || (drawn >= penalty && RulesMatch(card, top)));
   }

   bool Playable(const CardPile* hand, const Card* top)
   {
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (Legal(hand->cards[i], top))
         {
            return true;
         }
      }
      return false;
   }

   i32 HandEndsQueued()
   {
      i32 count = 0;
      for (i32 i = 0; i < actionQueue.count; ++i)
      {
         const i32 type = actionQueue[i].type;
         count += type == ACTION_GAME_WIN || type == ACTION_GAME_LOSE || type == ACTION_GAME_DRAW ||
                          type == ACTION_SUBGAME_OVER
                      ? 1
                      : 0;
      }
      return count;
   }

   // A hand that ends with no hand empty is blocked: judged from the table as it ends, the player
   // on turn holds no card he may play and no draw could bring him one other than an eight, or else
   // the table is one an earlier turn of the hand started from.
   void Refresh() override
   {
      if (judging && drawn == 0 && !played)
      {
         TurnPositionRecord();
      }
      const i32 before = HandEndsQueued();
      CrazyEights::Refresh();
      if (!judging || HandEndsQueued() == before)
      {
         return;
      }
      for (i32 seat = 0; seat < players.count; ++seat)
      {
         if (PlayerHandGet(players[seat])->cards.count == 0)
         {
            return;
         }
      }
      blocks++;
      const CardPile* hand = ActiveHandGet();
      const CardPile* draw = DrawPileGet();
      const CardPile* discard = DiscardPileGet();
      const Card* top = discard->CardTopGet();
      const bool refill = SettingBoolGet("ReshuffleDiscards") && discard->cards.count > 1;
      bool onlyEights = true;
      for (const CardPile* pile : {draw, discard})
      {
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            onlyEights = onlyEights && pile->cards[i]->rank == EIGHT;
         }
      }
      const bool playable = Playable(hand, top);
      const bool drawable = !(draw->cards.count == 0 && !refill) && !onlyEights;
      // Only a table come round again ends a hand in which the player on turn could still play or
      // draw something other than an eight.
      const bool repeated = TableRepeatedCheck();
      repeatedTableBlocks += repeated ? 1 : 0;
      lastBlockRepeated = (playable || drawable) && repeated;
      if (lastBlockRepeated)
      {
         repeatBlocks++;
         return;
      }
      EXPECT_FALSE(playable) << "blocked while seat " << PlayerIndexGet(PlayerActiveGet()) << " holds "
                             << CardGameHarness::PileText(hand) << " to play on rank " << top->rank
                             << " suit " << top->suit;
      EXPECT_FALSE(drawable) << "blocked with " << draw->cards.count << " cards to draw";
   }

   bool CommandExecute(const Command& command) override
   {
      if (judging && command.type == COMMAND_CRAZY_EIGHTS_SUIT_CANCEL && suitOwed)
      {
         // The eight comes back to the hand and the turn stands as before it, its draws counted.
         suitOwed = played = false;
      }
      if (!judging || (command.type != COMMAND_CARD_CHOOSE && command.type != COMMAND_CRAZY_EIGHTS_SUIT))
      {
         return CrazyEights::CommandExecute(command);
      }
      CardPile* hand = ActiveHandGet();
      CardPile* draw = DrawPileGet();
      CardPile* discard = DiscardPileGet();
      const Card* top = discard->CardTopGet();
      if (command.type == COMMAND_CRAZY_EIGHTS_SUIT)
      {
         commands++;
         if (!suitOwed || command.intParam0 < 0 || command.intParam0 > 3)
         {
            ADD_FAILURE() << "a suit named when none is owed";
         }
         suitOwed = false;
         return CrazyEights::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      if (!card || !hand || !top)
      {
         ADD_FAILURE() << "a choice without a card, hand or discard";
         return CrazyEights::CommandExecute(command);
      }
      commands++;
      if (card->pile == draw)
      {
         const bool penaltyOwed = drawn < penalty;
         EXPECT_EQ(card, draw->CardTopGet()) << "only the top card is drawn";
         if (SettingBoolGet("OnlyDrawIfNecessary") && !facingTwo && !penaltyOwed)
         {
            EXPECT_FALSE(Playable(hand, top)) << "a draw with a playable card";
         }
         if (SettingBoolGet("DrawOneOnly") && !facingTwo && !penaltyOwed)
         {
            EXPECT_EQ(drawn, 0) << "a second draw in one turn";
         }
         EXPECT_FALSE(facingQueen && !penaltyOwed) << "a draw after the Queen's five";
         const i32 before = hand->cards.count;
         const bool result = CrazyEights::CommandExecute(command);
         drawn += hand->cards.count - before;
         return result;
      }
      if (card->pile != hand)
      {
         ADD_FAILURE() << "a card chosen from elsewhere";
         return CrazyEights::CommandExecute(command);
      }
      const bool answer = facingTwo && drawn == 0 && card->rank == RANK_TWO;
      EXPECT_TRUE(Legal(card, top)) << "rank " << card->rank << " suit " << card->suit << " on rank "
                                    << top->rank << " suit " << top->suit << ", penalty " << penalty
                                    << ", drawn " << drawn;
      const bool result = CrazyEights::CommandExecute(command);
      if (card->pile == discard)
      {
         plays++;
         played = true;
         reversed = reversed != (VeryCrazyCheck() && card->rank == RANK_KING);
         suitOwed = card->rank == EIGHT && hand->cards.count > 0;
         if (VeryCrazyCheck() && card->rank == RANK_TWO)
         {
            nextFacingTwo = true;
            nextPenalty = answer ? penalty + 2 : 2;
         }
         else if (VeryCrazyCheck() && card->rank == RANK_QUEEN && card->suit == SUIT_HEARTS)
         {
            nextFacingQueen = true;
            nextPenalty = 5;
         }
      }
      return result;
   }

   bool judging = true;
   bool facingTwo = false, facingQueen = false, nextFacingTwo = false, nextFacingQueen = false;
   bool suitOwed = false, reversed = false, played = false, lastBlockRepeated = false;
   i32 penalty = 0, nextPenalty = 0, drawn = 0;
   // Blocked hands; those whose table came round again, and those that nothing else explains.
   i32 commands = 0, plays = 0, blocks = 0, repeatedTableBlocks = 0, repeatBlocks = 0;
   // This hand's turns (hand-overs) and the first turn at which a table came round again; the
   // turns of the whole game.
   i32 turn = 0, firstRepeatTurn = -1, gameTurns = 0, unplayedRun = 0;
   std::map<std::string, i32> turnPositions;
};

class CrazyEightsTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      FrameworkTypesRegister();
      CrazyEights::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedCrazyEights>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedCrazyEights");
      record->BaseAdd(typeid(CrazyEights).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/CrazyEights.json", CrazyEightsConsts());
      harness.enteredConsts = CrazyEightsConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("CrazyEights"); }

   // The options the seeded games cycle through.
   void SeededOptionsSet(i32 seed)
   {
      const char* const conditions[] = {"1Hand", "1Hand", "100Points", "1Hand", "200Points"};
      Options()->ItemStringSet("Variation", seed % 2 ? "VeryCrazyEights" : "CrazyEights");
      Options()->ItemStringSet("GameOverCondition", conditions[(seed / 2) % 5]);
      Options()->ItemBoolSet("ReshuffleDiscards", (seed / 3) % 3 != 0);
      Options()->ItemBoolSet("OnlyDrawIfNecessary", (seed / 5) % 2 == 1);
      Options()->ItemBoolSet("DrawOneOnly", (seed / 7) % 2 == 1);
   }
   CardPile* Hand(i32 seat) { return game.PlayerHandGet(game.players[seat]); }

   // Every seat human and unsorted (nothing plays by itself), every card in the spare pile with
   // its printed suit, then the named cards laid out bottom first and seat `active` on turn with
   // a fresh turn.
   void TableSet(const std::vector<std::vector<std::string>>& hands, const std::vector<std::string>& discard,
                 const std::vector<std::string>& draw, i32 active)
   {
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.judging = false;
      CardPile* spare = game.CardPileGet(CARD_PILE_TYPE_RESERVE, -1, -1);
      ASSERT_NE(spare, nullptr);
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         CrazyEights::CardPrintedSuitRestore(game.cards[i]);
         spare->CardInsert(spare->cards.count, game.cards[i]);
      }
      for (i32 seat = 0; seat < game.players.count; ++seat)
      {
         game.players[seat]->human = true;
         Hand(seat)->sortType = CARD_SORT_TYPE_UNSORTED;
         if (seat < static_cast<i32>(hands.size()))
         {
            harness.CardsPlace(Hand(seat), hands[seat]);
         }
      }
      harness.CardsPlace(game.DiscardPileGet(), discard);
      harness.CardsPlace(game.DrawPileGet(), draw);
      game.JudgeReset();
      game.choosingSuit = game.lastTurnWasPassed = game.cardDiscarded = game.playProceedsRight = false;
      game.skipNextPlayer = game.respondToTwo = game.nextPlayerRespondToTwo = false;
      game.respondToQueenOfHearts = game.nextPlayerRespondToQueenOfHearts = false;
      game.consecutivePassCount = game.cardDrawCount = game.penaltyDrawCount = 0;
      game.nextPlayerPenaltyDrawCount = 0;
      game.playerActiveID = game.players[active]->id;
      game.subgameFirstTurnBegan = true;
      game.refreshPending = false;
   }

   // The table of a pair of players of whom the first is on turn, each with his hand; the other
   // two seats share every card left but the discard pile's one and the stock's one. The hands.
   std::vector<std::vector<std::string>> PairTableSet(const std::vector<std::string>& hand0,
                                                      const std::vector<std::string>& hand1, i32 seat0,
                                                      i32 seat1, const std::string& discard,
                                                      const std::string& stock)
   {
      std::vector<std::vector<std::string>> hands(4);
      hands[seat0] = hand0;
      hands[seat1] = hand1;
      std::vector<i32> others;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         if (seat != seat0 && seat != seat1)
         {
            others.push_back(seat);
         }
      }
      i32 dealt = 0;
      for (const char suit : std::string("HSDC"))
      {
         for (const char rank : std::string("A23456789TJQK"))
         {
            const std::string name{rank, suit};
            const bool placed = name + "*" == discard || name == stock ||
                                std::count(hand0.begin(), hand0.end(), name) > 0 ||
                                std::count(hand1.begin(), hand1.end(), name) > 0;
            if (!placed)
            {
               hands[others[dealt++ % 2]].push_back(name);
            }
         }
      }
      TableSet(hands, {discard}, {stock}, seat0);
      return hands;
   }

   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // The active player chooses the card (as Command 16 does), then the table settles.
   void Choose(const std::string& name)
   {
      game.CardChoose(name == "draw" ? game.DrawPileGet()->CardTopGet() : Find(name));
      harness.RunUntilIdle(400);
   }

   i32 Seat() { return game.PlayerIndexGet(game.PlayerActiveGet()); }
   std::string Text(CardPile* pile) { return CardGameHarness::PileText(pile); }

   // The game as it stands, saved and loaded into a freshly entered one (unjudged: the judge's
   // account of the turn is no part of a save), which the harness then plays. Null on failure.
   CheckedCrazyEights* ReloadedGet(CheckedCrazyEights& current)
   {
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      if (!current.Save(saved.get()))
      {
         ADD_FAILURE() << "the game does not save";
         return nullptr;
      }
      auto fresh = std::make_unique<CheckedCrazyEights>();
      harness.Enter(fresh.get(), 99, 98);
      harness.cardGame = fresh.get();
      reloaded = std::move(fresh);
      reloaded->judging = false;
      if (!reloaded->Load(saved.get()))
      {
         ADD_FAILURE() << "the saved game does not load";
         return nullptr;
      }
      return reloaded.get();
   }

   // Back to the fixture's own game, freshly entered.
   void GameReenter(u32 state0, u32 state1)
   {
      harness.Enter(&game, state0, state1);
      harness.cardGame = &game;
      reloaded.reset();
   }

   // Judged from the table after a cancelled suit: the hand still runs with seat 0 on turn,
   // nobody has won or scored, the human holds the cards held (by ID) and may act, and each
   // eight of his still plays.
   static ::testing::AssertionResult HandGoesOnCheck(CheckedCrazyEights& current, std::vector<i32> held)
   {
      if (current.gameResult != MINIGAME_RESULT_RUNNING || current.subgameOver)
      {
         return ::testing::AssertionFailure() << "the hand is over";
      }
      if (current.PlayerIndexGet(current.PlayerActiveGet()) != 0)
      {
         return ::testing::AssertionFailure()
                << "seat " << current.PlayerIndexGet(current.PlayerActiveGet()) << " on turn";
      }
      const CardPile* hand = current.PlayerHandGet(current.players[0]);
      std::vector<i32> ids;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         ids.push_back(hand->cards[i]->id);
      }
      std::sort(ids.begin(), ids.end());
      std::sort(held.begin(), held.end());
      if (ids != held)
      {
         return ::testing::AssertionFailure() << "the human holds " << CardGameHarness::PileText(hand);
      }
      for (i32 seat = 0; seat < current.players.count; ++seat)
      {
         const Player* player = current.players[seat];
         if (player->minigameScore != 0 || player->minigameWinner || player->iconWinnerVisible)
         {
            return ::testing::AssertionFailure() << "seat " << seat << " won or scored";
         }
      }
      if (!current.HumanMayActCheck())
      {
         return ::testing::AssertionFailure() << "the human may not act";
      }
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->rank == EIGHT &&
             !current.CardDropCheck(current.DiscardPileGet(), hand->cards[i]))
         {
            return ::testing::AssertionFailure()
                   << "an eight of " << CardGameHarness::PileText(hand) << " does not play";
         }
      }
      return ::testing::AssertionSuccess();
   }

   static std::vector<i32> HeldGet(CheckedCrazyEights& current, i32 seat)
   {
      const CardPile* hand = current.PlayerHandGet(current.players[seat]);
      std::vector<i32> ids;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         ids.push_back(hand->cards[i]->id);
      }
      return ids;
   }

   // Frames until nothing is queued, no card moves and the table is judged.
   void Settle()
   {
      harness.RunUntilSettled(400);
      harness.RunUntilIdle(400);
   }

   // The human plays the eight as a double click does and the table settles: false, with a
   // failure, when no suit is asked for.
   bool EightPlayed(CheckedCrazyEights& current, Card* eight)
   {
      current.CardChooseCommandQueue(eight, 0);
      Settle();
      if (!current.HumanSuitChoiceCheck())
      {
         ADD_FAILURE() << "no suit asked for after an eight";
         return false;
      }
      return true;
   }

   // The suit popup's Cancel, and the table settles.
   void SuitCancel(CheckedCrazyEights& current)
   {
      current.CommandCodePost(COMMAND_CRAZY_EIGHTS_SUIT_CANCEL, 0);
      Settle();
   }

   CardGameHarness harness;
   CheckedCrazyEights game;
   // A game loaded from a save of the fixture's, entered in its place; it goes after the harness
   // has left it.
   std::unique_ptr<CheckedCrazyEights> reloaded;
};

TEST_F(CrazyEightsTest, NewHandDealsFiveEachAndTurnsUpAStarter)
{
   ASSERT_TRUE(harness.RunUntilSettled(400));
   for (i32 seat = 0; seat < 4; ++seat)
   {
      EXPECT_EQ(Hand(seat)->cards.count, 5);
   }
   ASSERT_EQ(game.DiscardPileGet()->cards.count, 1);
   EXPECT_TRUE(game.DiscardPileGet()->CardTopGet()->faceUp);
   EXPECT_EQ(game.DrawPileGet()->cards.count, 31);
   EXPECT_TRUE(harness.CardsConservedCheck());
   // The human's hand is face up and in the default order, by suit with ranks descending.
   const CardPile* human = Hand(0);
   for (i32 i = 0; i < human->cards.count; ++i)
   {
      EXPECT_TRUE(human->cards[i]->faceUp);
   }
   EXPECT_EQ(human->sortType, 2);
   EXPECT_STREQ(game.DisplayNameGet(), "CrazyEights");
   Options()->ItemStringSet("Variation", "VeryCrazyEights");
   EXPECT_STREQ(game.DisplayNameGet(), "VeryCrazyEights");
}

TEST_F(CrazyEightsTest, HandOrderBySortingOption)
{
   const struct
   {
      const char* sorting;
      bool firstTurnBegan;
      i32 sortType;
   } cases[] = {{"Ascending", true, 6},
                {"Descending", true, 2},
                {"Unsorted", false, 7},
                {"Unsorted", true, 0},
                {"Other", true, 2}};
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
}

TEST_F(CrazyEightsTest, LegalPlays)
{
   const struct
   {
      const char* what;
      const char* card;
      const char* top;
      i32 penalty, drawn;
      bool two, queen;
      bool legal;
   } cases[] = {
       {"same rank", "5C", "5H", 0, 0, false, false, true},
       {"same suit", "KH", "5H", 0, 0, false, false, true},
       {"neither", "KC", "5H", 0, 0, false, false, false},
       {"an eight on anything", "8C", "5H", 0, 0, false, false, true},
       {"on a named eight, its suit", "KD", "8D", 0, 0, false, false, true},
       {"on an eight, an eight", "8S", "8D", 0, 0, false, false, true},
       {"facing a Two, a Two", "2C", "2H", 2, 0, true, false, true},
       {"facing a Two, a match", "5H", "2H", 2, 0, true, false, false},
       {"facing a Two, an eight", "8C", "2H", 2, 0, true, false, false},
       {"a Two after one draw", "2C", "2H", 2, 1, true, false, false},
       {"a match once the penalty is drawn", "5H", "2H", 2, 2, true, false, true},
       {"facing the Queen of Hearts", "QS", "QH", 5, 0, false, true, false},
       {"after the Queen's five", "5H", "QH", 5, 5, false, true, false},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableSet({{c.card, "9S"}}, {std::string(c.top) + "*"}, {"3D", "4D"}, 0);
      game.penaltyDrawCount = c.penalty;
      game.cardDrawCount = c.drawn;
      game.respondToTwo = c.two;
      game.respondToQueenOfHearts = c.queen;
      Card* card = Find(c.card);
      EXPECT_EQ(game.CardDropCheck(game.DiscardPileGet(), card), c.legal);
      EXPECT_FALSE(game.CardDropCheck(game.DrawPileGet(), card)) << "only the discard pile takes cards";
      // After a play the turn is over: nothing more goes down.
      game.cardDiscarded = true;
      EXPECT_FALSE(game.CardDropCheck(game.DiscardPileGet(), card));
   }
   // Another player's card never goes down.
   TableSet({{"9S"}, {"5H"}}, {"5C*"}, {"3D"}, 0);
   EXPECT_FALSE(game.CardDropCheck(game.DiscardPileGet(), Find("5H")));
}

TEST_F(CrazyEightsTest, PlayChooseAndTheSuitChoice)
{
   // A matching card before the eight, in the hand's order; the eight when nothing else fits; the
   // draw when neither does.
   TableSet({{"8H", "KC", "5D", "5S"}}, {"5H*"}, {"3D"}, 0);
   EXPECT_EQ(game.PlayChoose(), Find("5D"));
   TableSet({{"KC", "8H", "8S"}}, {"5H*"}, {"3D"}, 0);
   EXPECT_EQ(game.PlayChoose(), Find("8H"));
   TableSet({{"KC"}}, {"5H*"}, {"3D"}, 0);
   EXPECT_EQ(game.PlayChoose(), Find("3D"));
   TableSet({{"KC"}}, {"5H*"}, {}, 0);
   EXPECT_EQ(game.PlayChoose(), nullptr);
   // Facing a Two: the first Two, else the draw.
   TableSet({{"5H", "2S", "2C"}}, {"2H*"}, {"3D"}, 0);
   game.respondToTwo = true;
   game.penaltyDrawCount = 2;
   EXPECT_EQ(game.PlayChoose(), Find("2S"));
   game.cardDrawCount = 1;
   EXPECT_EQ(game.PlayChoose(), Find("3D"));

   // Suits counted over the hand; ties go to the lower suit (Hearts, Spades, Diamonds, Clubs).
   const struct
   {
      std::vector<std::string> hand;
      i32 suit;
   } suits[] = {{{"KC", "3C", "4S"}, SUIT_CLUBS},
                {{"KD", "3S"}, SUIT_SPADES},
                {{"KC", "3D", "4D", "5C"}, SUIT_DIAMONDS},
                {{}, SUIT_HEARTS},
                {{"KH", "5C"}, SUIT_HEARTS}};
   for (const auto& c : suits)
   {
      TableSet({c.hand}, {"8H*"}, {"9S"}, 0);
      EXPECT_EQ(game.SuitChoiceGet(), c.suit);
   }
   // The popup's counts leave the eights out.
   TableSet({{"8C", "KC", "8D", "3D", "4D"}}, {"8H*"}, {"9S"}, 0);
   EXPECT_EQ(CrazyEights::SuitCountGet(Hand(0), SUIT_CLUBS), 1);
   EXPECT_EQ(CrazyEights::SuitCountGet(Hand(0), SUIT_DIAMONDS), 2);
   EXPECT_EQ(CrazyEights::SuitCountGet(Hand(0), SUIT_HEARTS), 0);
}

TEST_F(CrazyEightsTest, EightsNameASuitOrEndTheHand)
{
   TableSet({{"8S", "KC", "4D"}, {"9C"}, {"9H"}, {"9D"}}, {"5H*"}, {"3D", "3C"}, 0);
   Choose("8S");
   EXPECT_TRUE(game.choosingSuit);
   EXPECT_EQ(Seat(), 0) << "the turn waits for the suit";
   // Cancelling takes back the eight and nothing else: the turn goes on with its draw counted.
   game.cardDrawCount = 1;
   Command cancel;
   cancel.type = COMMAND_CRAZY_EIGHTS_SUIT_CANCEL;
   game.CommandPost(cancel, 0);
   harness.RunUntilIdle(400);
   EXPECT_EQ(Text(Hand(0)), "KC 4D 8S*");
   EXPECT_FALSE(game.choosingSuit);
   EXPECT_FALSE(game.cardDiscarded);
   EXPECT_EQ(game.cardDrawCount, 1);
   EXPECT_EQ(Seat(), 0);
   // Named: the eight takes the suit, the turn passes on; a suit that does not exist is refused.
   Choose("8S");
   for (i32 outside : {-1, 4, 1000})
   {
      LogCapture log;
      game.Command12Post(outside, 0);
      harness.RunUntilIdle(400);
      EXPECT_TRUE(game.choosingSuit) << outside;
      EXPECT_EQ(game.DiscardPileGet()->CardTopGet()->suit, SUIT_SPADES) << outside;
      EXPECT_TRUE(log.Contains("CrazyEights::CommandExecute -- the suit")) << outside;
   }
   game.Command12Post(SUIT_CLUBS, 0);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.DiscardPileGet()->CardTopGet()->suit, SUIT_CLUBS);
   EXPECT_EQ(Seat(), 1);
   EXPECT_TRUE(game.CardDropCheck(game.DiscardPileGet(), Find("9C")));
   EXPECT_FALSE(game.CardDropCheck(game.DiscardPileGet(), Find("3D")));
   // A second suit finds no choice pending.
   game.Command12Post(SUIT_HEARTS, 0);
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.DiscardPileGet()->CardTopGet()->suit, SUIT_CLUBS);

   // An eight as the last card ends the hand without a suit.
   TableSet({{"8S"}, {"9C"}, {"9H"}, {"9D"}}, {"5H*"}, {"3D"}, 0);
   Choose("8S");
   EXPECT_FALSE(game.choosingSuit);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   EXPECT_TRUE(game.players[0]->minigameWinner);
}

TEST_F(CrazyEightsTest, VeryCrazyEightsSpecialCards)
{
   Options()->ItemStringSet("Variation", "VeryCrazyEights");
   // The Two chain: 2, then 4 for an answer, then 6; a player who draws plays after his penalty.
   TableSet({{"2S", "KC"}, {"2C", "KD"}, {"2D", "KS"}, {"5H", "6H", "9D"}}, {"2H*"},
            {"3C", "4C", "5C", "6C", "7C", "9C", "TC", "JC"}, 0);
   Choose("2S");
   EXPECT_EQ(Seat(), 1);
   EXPECT_EQ(game.penaltyDrawCount, 2);
   Choose("2C");
   EXPECT_EQ(game.penaltyDrawCount, 4);
   Choose("2D");
   ASSERT_EQ(Seat(), 3);
   EXPECT_EQ(game.penaltyDrawCount, 6);
   EXPECT_FALSE(game.CardDropCheck(game.DiscardPileGet(), Find("5H")));
   for (i32 i = 0; i < 6; ++i)
   {
      Choose("draw");
   }
   EXPECT_EQ(Hand(3)->cards.count, 9);
   EXPECT_EQ(game.cardDrawCount, 6);
   Choose("9D");
   EXPECT_EQ(game.DiscardPileGet()->CardTopGet(), Find("9D")) << "after the penalty a matching card";

   // The Jack skips the next player; the King reverses, a second King restores the order.
   TableSet({{"JH", "5C"}, {"TH", "5S"}, {"9H", "KS", "5D"}, {"KH", "9D"}}, {"4H*"}, {"3D", "3C"}, 0);
   Choose("JH");
   EXPECT_EQ(Seat(), 2);
   Choose("9H");
   EXPECT_EQ(Seat(), 3);
   TableSet({{"KH", "5C"}, {"KC", "5S"}, {"9S", "5D"}, {"KS", "9D"}}, {"4H*"}, {"3D", "3C"}, 0);
   Choose("KH");
   EXPECT_EQ(Seat(), 3) << "reversed";
   Choose("KS");
   EXPECT_EQ(Seat(), 0) << "restored";

   // The Queen of Hearts: five draws, no play, the turn passes on.
   TableSet({{"QH", "5C"}, {"5H", "QS", "8D"}, {"9S"}, {"9D"}}, {"4H*"}, {"3D", "3C", "4C", "5D", "6D", "7D"},
            0);
   Choose("QH");
   ASSERT_EQ(Seat(), 1);
   EXPECT_TRUE(game.respondToQueenOfHearts);
   EXPECT_EQ(game.PlayChoose(), game.DrawPileGet()->CardTopGet());
   for (i32 i = 0; i < 4; ++i)
   {
      EXPECT_FALSE(game.CardDropCheck(game.DiscardPileGet(), Find("QS")));
      Choose("draw");
      EXPECT_EQ(Seat(), 1);
   }
   // The fifth, then a click on the stock in the frame before the game passes the turn: no sixth.
   game.CardChoose(game.DrawPileGet()->CardTopGet());
   EXPECT_FALSE(game.DrawAllowedCheck());
   game.CardChoose(game.DrawPileGet()->CardTopGet());
   harness.RunUntilIdle(400);
   EXPECT_EQ(Hand(1)->cards.count, 8);
   EXPECT_EQ(Seat(), 2);
   EXPECT_EQ(Text(game.DiscardPileGet()), "4H* QH*");

   // A special card as the last one still ends the hand.
   TableSet({{"2H"}, {"5C"}, {"9S"}, {"9D"}}, {"4H*"}, {"3D"}, 0);
   Choose("2H");
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   // In the plain game a Two is a plain card.
   Options()->ItemStringSet("Variation", "CrazyEights");
   harness.Enter(&game, 3, 4);
   TableSet({{"2H", "5C"}, {"5S"}, {"9S"}, {"9D"}}, {"4H*"}, {"3D"}, 0);
   Choose("2H");
   EXPECT_EQ(game.penaltyDrawCount, 0);
   EXPECT_FALSE(game.respondToTwo);
}

TEST_F(CrazyEightsTest, DrawingOptions)
{
   Options()->ItemStringSet("Variation", "VeryCrazyEights");
   // Whether the draw is allowed after 0, 1 and 2 draws this turn, with a playable card in hand.
   const struct
   {
      bool onlyIfNecessary, oneOnly;
      const char* facing; // "", "two" (penalty 2), "queen" (penalty 5)
      bool after[3];
   } cases[] = {
       {false, false, "", {true, true, true}},     {true, false, "", {false, false, false}},
       {false, true, "", {true, false, false}},    {true, true, "", {false, false, false}},
       {false, false, "two", {true, true, true}},  {true, true, "two", {true, true, true}},
       {false, true, "queen", {true, true, true}}, {true, true, "queen", {true, true, true}},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.facing) + (c.onlyIfNecessary ? " only-if-necessary" : "") +
                   (c.oneOnly ? " one-only" : ""));
      Options()->ItemBoolSet("OnlyDrawIfNecessary", c.onlyIfNecessary);
      Options()->ItemBoolSet("DrawOneOnly", c.oneOnly);
      TableSet({{"5H", "KC"}}, {std::strcmp(c.facing, "queen") == 0 ? "QH*" : "2H*"},
               {"3D", "4D", "6D", "7D", "9D", "TD"}, 0);
      game.respondToTwo = std::strcmp(c.facing, "two") == 0;
      game.respondToQueenOfHearts = std::strcmp(c.facing, "queen") == 0;
      game.penaltyDrawCount = game.respondToTwo ? 2 : (game.respondToQueenOfHearts ? 5 : 0);
      for (i32 drawn = 0; drawn < 3; ++drawn)
      {
         game.cardDrawCount = drawn;
         EXPECT_EQ(game.DrawAllowedCheck(), c.after[drawn]) << "after " << drawn;
         EXPECT_EQ(game.CardChooseOnClickCheck(game.DrawPileGet()->CardTopGet()), c.after[drawn]);
      }
      EXPECT_FALSE(game.CardChooseOnClickCheck(Find("5H"))) << "hand cards play by a double click";
   }

   // One draw only, and it does not fit: the turn passes by itself.
   Options()->ItemBoolSet("OnlyDrawIfNecessary", false);
   Options()->ItemBoolSet("DrawOneOnly", true);
   TableSet({{"KC"}, {"5S"}, {"9S"}, {"9D"}}, {"5H*"}, {"3D", "4D"}, 0);
   Choose("draw");
   EXPECT_EQ(Seat(), 1);
   EXPECT_EQ(Hand(0)->cards.count, 2);

   // Automatic drawing draws for the human until a card fits.
   Options()->ItemBoolSet("DrawOneOnly", false);
   Options()->ItemStringSet("CardDrawing", "Automatic");
   TableSet({{"KC"}, {"5S"}, {"9S"}, {"9D"}}, {"5H*"}, {"7H", "3D", "4D"}, 0);
   game.refreshPending = true;
   harness.RunUntilIdle(400);
   EXPECT_EQ(Text(Hand(0)), "KC 4D* 3D* 7H*");
   EXPECT_EQ(Seat(), 0) << "the human plays the card that fits himself";
}

TEST_F(CrazyEightsTest, BlockedHandsAndTheReshuffle)
{
   // Nobody can play and nothing is left to draw: after a whole round of passes, a draw.
   TableSet({{"KC"}, {"KS"}, {"KD"}, {"QC"}}, {"5H*"}, {}, 0);
   game.refreshPending = true;
   harness.RunUntilIdle(2000);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN);
   for (i32 i = 0; i < 4; ++i)
   {
      EXPECT_FALSE(game.players[i]->minigameWinner);
   }
   // In a points game a blocked hand scores nothing and the game goes on.
   harness.Enter(&game, 5, 6);
   Options()->ItemStringSet("GameOverCondition", "100Points");
   TableSet({{"KC"}, {"KS"}, {"KD"}, {"QC"}}, {"5H*"}, {}, 0);
   game.refreshPending = true;
   harness.RunUntilIdle(2000);
   EXPECT_TRUE(game.subgameOver);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_EQ(game.players[1]->minigameScore, 0);

   // The stock runs out: the discards go back under the kept top card, eights with their printed
   // suit, face down.
   harness.Enter(&game, 7, 8);
   Options()->ItemStringSet("GameOverCondition", "1Hand");
   TableSet({{"KC", "2C"}, {"KS"}, {"KD"}, {"QC"}}, {"5H*", "8S*", "6H*", "7H*"}, {}, 0);
   Find("8S")->suit = SUIT_HEARTS;
   game.refreshPending = true;
   harness.RunUntilSettled(400);
   harness.RunUntilIdle(400);
   EXPECT_EQ(Text(game.DiscardPileGet()), "7H*");
   EXPECT_EQ(game.DrawPileGet()->cards.count, 3);
   EXPECT_EQ(Find("8S")->suit, SUIT_SPADES);
   EXPECT_EQ(Find("8S")->pile, game.DrawPileGet());
   EXPECT_TRUE(harness.CardsConservedCheck());
}

// The human's turn as a policy plays it: the computer's own choices, or (with a generator) any
// legal draw, play or suit at random; posted as the clicks and the suit popup post them.
void HumanTurnPlay(CrazyEights& game, std::mt19937* random)
{
   if (!game.HumanMayActCheck())
   {
      return;
   }
   if (game.HumanSuitChoiceCheck())
   {
      Command command;
      command.type = COMMAND_CRAZY_EIGHTS_SUIT;
      command.intParam0 = random ? static_cast<i32>((*random)() % 4) : game.SuitChoiceGet();
      game.CommandPost(command, 0);
      return;
   }
   Card* choice = game.PlayChoose();
   if (random)
   {
      std::vector<Card*> legal;
      CardPile* hand = game.ActiveHandGet();
      for (i32 i = 0; hand && i < hand->cards.count; ++i)
      {
         if (game.CardDropCheck(game.DiscardPileGet(), hand->cards[i]))
         {
            legal.push_back(hand->cards[i]);
         }
      }
      if (game.DrawAllowedCheck())
      {
         legal.push_back(game.DrawPileGet()->CardTopGet());
      }
      choice = legal.empty() ? nullptr : legal[(*random)() % legal.size()];
   }
   if (choice)
   {
      game.CardChooseCommandQueue(choice, 0);
   }
}

TEST_F(CrazyEightsTest, EightsGoingRoundAloneBlockTheHand)
{
   // Each player holds one suit, the one the player before him lacks; nothing but eights is left
   // to draw. Each draws an eight, plays it and names his own suit, which the next one cannot
   // follow: every hand stays as it was, and the reshuffled eights would go round for ever. A whole
   // round of that blocks the hand as a round of passes does. The human plays as the computers do.
   const struct
   {
      const char* condition;
      i32 result;
   } cases[] = {{"1Hand", MINIGAME_RESULT_DRAWN}, {"100Points", MINIGAME_RESULT_RUNNING}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.condition);
      harness.Enter(&game, 21, 22);
      Options()->ItemStringSet("GameOverCondition", c.condition);
      TableSet({{"2H", "3H", "4H"}, {"2S", "3S", "4S"}, {"2C", "3C", "4C"}, {"2D", "3D", "4D"}}, {"8H*"},
               {"8S", "8D", "8C"}, 0);
      Find("8H")->suit = SUIT_DIAMONDS;
      for (i32 seat = 1; seat < 4; ++seat)
      {
         game.players[seat]->human = false;
      }
      game.refreshPending = true;
      for (i32 frame = 0; frame < 3000 && !game.subgameOver && game.gameResult == MINIGAME_RESULT_RUNNING;
           ++frame)
      {
         HumanTurnPlay(game, nullptr);
         harness.Frame();
      }
      ASSERT_TRUE(game.subgameOver || game.gameResult != MINIGAME_RESULT_RUNNING) << "the eights go round";
      harness.RunUntilIdle(400);
      EXPECT_EQ(game.gameResult, c.result);
      for (i32 seat = 0; seat < 4; ++seat)
      {
         EXPECT_EQ(Hand(seat)->cards.count, 3) << "every hand as it was";
         EXPECT_FALSE(game.players[seat]->minigameWinner);
         EXPECT_EQ(game.players[seat]->minigameScore, 0);
      }
      EXPECT_EQ(game.consecutivePassCount, 4) << "one whole round";
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}

TEST_F(CrazyEightsTest, TwoCardsGoingRoundForEverBlockTheHand)
{
   // Only two cards are off the hands, two Kings or two Jacks, one in the stock and one on the
   // discard pile, and neither player of the pair they pass between holds a card of the suit he
   // faces, of their rank, or an eight. Each draws the one card the stock holds (after the
   // reshuffle) and must play it, and it sends the turn back to the other one: a King reverses the
   // direction, a Jack skips the player between. Every hand keeps its cards and the table comes
   // round every second turn; the first time it does, the hand is blocked. The human at seat 0
   // draws automatically and plays as the computers do; the other seats are computers.
   const struct
   {
      const char* name;
      const char* condition;
      std::vector<std::string> pairHand0, pairHand1;
      i32 pairSeat0, pairSeat1;
      const char* discard;
      const char* stock;
   } cases[] = {
       {"Kings between seat 1 and the human",
        "300Points",
        {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "9C", "TC", "JC", "QC", "AS", "2S"},
        {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "9D", "TD", "JD", "QD", "AH", "2H"},
        1,
        0,
        "KD*",
        "KC"},
       {"Kings between seats 2 and 1: the human never gets a turn",
        "1Hand",
        {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "9C", "TC", "JC", "QC", "AS", "2S"},
        {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "9D", "TD", "JD", "QD", "AH", "2H"},
        2,
        1,
        "KD*",
        "KC"},
       {"Jacks between seats 1 and 3, skipping the others",
        "300Points",
        {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "9C", "TC", "QC", "AS", "2S", "3S"},
        {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "9D", "TD", "QD", "AH", "2H", "3H"},
        1,
        3,
        "JD*",
        "JC"},
   };
   Options()->ItemStringSet("Variation", "VeryCrazyEights");
   Options()->ItemStringSet("CardDrawing", "Automatic");
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      harness.Enter(&game, 41, 42);
      Options()->ItemStringSet("GameOverCondition", c.condition);
      const std::vector<std::vector<std::string>> hands =
          PairTableSet(c.pairHand0, c.pairHand1, c.pairSeat0, c.pairSeat1, c.discard, c.stock);
      for (i32 seat = 1; seat < 4; ++seat)
      {
         game.players[seat]->human = false;
      }
      game.judging = true;
      game.refreshPending = true;
      const i32 repeatBlocks = game.repeatBlocks;
      bool seat0OnTurn = false;
      for (i32 frame = 0; frame < 3000 && !game.subgameOver && game.gameResult == MINIGAME_RESULT_RUNNING;
           ++frame)
      {
         seat0OnTurn = seat0OnTurn || (Seat() == 0 && c.pairSeat0 != 0 && c.pairSeat1 != 0);
         HumanTurnPlay(game, nullptr);
         harness.Frame();
      }
      ASSERT_TRUE(game.subgameOver || game.gameResult != MINIGAME_RESULT_RUNNING)
          << "the pair still plays after " << game.turn << " turns";
      EXPECT_FALSE(seat0OnTurn);
      // Judged from the table: the hand ended on a table a turn before it started from, at the
      // first turn whose table had been seen before.
      EXPECT_EQ(game.repeatBlocks - repeatBlocks, 1);
      EXPECT_EQ(game.firstRepeatTurn, game.turn);
      EXPECT_EQ(game.turn, 2) << "the table comes round at the pair's second turns";
      harness.RunUntilIdle(400);
      for (i32 seat = 0; seat < 4; ++seat)
      {
         EXPECT_EQ(Hand(seat)->cards.count, static_cast<i32>(hands[seat].size())) << "every hand as it was";
         EXPECT_FALSE(game.players[seat]->minigameWinner);
         EXPECT_FALSE(game.players[seat]->iconWinnerVisible);
         EXPECT_EQ(game.players[seat]->minigameScore, 0);
      }
      EXPECT_TRUE(harness.CardsConservedCheck());
      if (std::strcmp(c.condition, "1Hand") == 0)
      {
         EXPECT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN);
         continue;
      }
      // A hand with no winner; the next one is dealt from the results.
      ASSERT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
      ASSERT_TRUE(game.subgameOver);
      CrazyEightsResultsPopup::ResultsContinue(nullptr, nullptr, &game);
      ASSERT_TRUE(harness.RunUntilSettled(400));
      EXPECT_FALSE(game.subgameOver);
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
      i32 held = 0;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         held += Hand(seat)->cards.count;
      }
      EXPECT_LE(held, 4 * 5 + 2) << "a new hand of five cards each";
   }
   Options()->ItemStringSet("Variation", "CrazyEights");
   Options()->ItemStringSet("CardDrawing", "Manual");
   Options()->ItemStringSet("GameOverCondition", "1Hand");
}

TEST_F(CrazyEightsTest, TheHandsPositionsGoWithASavedGame)
{
   // Two Kings going round between seats 1 and 0, all four seats computers, saved as seat 0's
   // first turn starts. Loaded as saved, the game goes on as it would have: the table seat 1
   // started from comes round at his next turn. A game saved before positions went with it (or
   // with a malformed list of them) still loads, and its hand ends one round of the pair later,
   // on seat 0's turn. Saved again as seat 1's second turn starts, before it is judged, the loaded
   // game ends there at once; a save without a sound count of the positions the turn on play
   // recorded lets that turn own them all, and the hand ends at seat 0's next turn instead.
   const std::vector<std::string> clubs = {"AC", "2C", "3C", "4C", "5C", "6C", "7C",
                                           "9C", "TC", "JC", "QC", "AS", "2S"};
   const std::vector<std::string> diamonds = {"AD", "2D", "3D", "4D", "5D", "6D", "7D",
                                              "9D", "TD", "JD", "QD", "AH", "2H"};
   enum Damage
   {
      AS_SAVED,
      NO_LIST,
      LIST_NO_ARRAY,
      ENTRY_NO_TEXT,
      NO_COUNT,
      COUNT_NO_NUMBER,
      COUNT_BEYOND_THE_LIST,
      COUNT_NEGATIVE,
      COUNT_FRACTION
   };
   const struct
   {
      const char* name;
      Damage damage;
      // Saved as seat 1's second turn starts, else as seat 0's first.
      bool secondRound;
      i32 lastSeat;
   } cases[] = {{"as saved", AS_SAVED, false, 1},
                {"saved without the positions", NO_LIST, false, 0},
                {"a list that is no array", LIST_NO_ARRAY, false, 0},
                {"an entry that is no text", ENTRY_NO_TEXT, false, 0},
                {"saved without the count", NO_COUNT, false, 1},
                {"as saved, second round", AS_SAVED, true, 1},
                {"saved without the count, second round", NO_COUNT, true, 0},
                {"a count that is no number", COUNT_NO_NUMBER, true, 0},
                {"a count beyond the list", COUNT_BEYOND_THE_LIST, true, 0},
                {"a negative count", COUNT_NEGATIVE, true, 0},
                {"a count with a fraction", COUNT_FRACTION, true, 0}};
   Options()->ItemStringSet("Variation", "VeryCrazyEights");
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      harness.Enter(&game, 51, 52);
      PairTableSet(clubs, diamonds, 1, 0, "KD*", "KC");
      CardGameHarness::ComputerSeatSet(game, 0);
      for (i32 seat = 1; seat < 4; ++seat)
      {
         game.players[seat]->human = false;
      }
      game.refreshPending = true;
      for (i32 frame = 0; frame < 400 && Seat() != 0; ++frame)
      {
         harness.Frame();
      }
      ASSERT_EQ(Seat(), 0);
      for (i32 frame = 0; c.secondRound && frame < 400 && Seat() != 1; ++frame)
      {
         harness.Frame();
      }
      ASSERT_EQ(Seat(), c.secondRound ? 1 : 0);
      ASSERT_EQ(Text(game.DrawPileGet()), "");
      ASSERT_FALSE(game.subgameOver) << "the turn on play is not judged yet";
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      JSONValue* frontend = saved->ItemGet("Frontend");
      ASSERT_EQ(frontend->ItemGet("CrazyEightsPositions")->TypeGet(), JSONValue::TYPE_ARRAY);
      const i32 listed = frontend->ItemGet("CrazyEightsPositions")->CountGet();
      switch (c.damage)
      {
      case AS_SAVED:
         break;
      case NO_LIST:
         frontend->ItemRemove("CrazyEightsPositions");
         break;
      case LIST_NO_ARRAY:
         frontend->ItemNumberSet("CrazyEightsPositions", 7);
         break;
      case ENTRY_NO_TEXT:
         frontend->ItemGet("CrazyEightsPositions")->ElementGet(0)->NumberSet(7);
         break;
      case NO_COUNT:
         frontend->ItemRemove("CrazyEightsTurnPositions");
         break;
      case COUNT_NO_NUMBER:
         frontend->ItemStringSet("CrazyEightsTurnPositions", "0");
         break;
      case COUNT_BEYOND_THE_LIST:
         frontend->ItemNumberSet("CrazyEightsTurnPositions", listed + 1);
         break;
      case COUNT_NEGATIVE:
         frontend->ItemNumberSet("CrazyEightsTurnPositions", -1);
         break;
      case COUNT_FRACTION:
         frontend->ItemGet("CrazyEightsTurnPositions")->NumberSet(0.5);
         break;
      }
      CheckedCrazyEights fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      fresh.judging = false;
      {
         LogCapture log;
         ASSERT_TRUE(fresh.Load(saved.get()));
         EXPECT_EQ(log.Contains("CrazyEights::Load -- \"CrazyEightsTurnPositions\""), c.damage >= NO_COUNT);
      }
      for (i32 frame = 0; frame < 3000 && !fresh.subgameOver && fresh.gameResult == MINIGAME_RESULT_RUNNING;
           ++frame)
      {
         harness.Frame();
      }
      EXPECT_EQ(fresh.gameResult, MINIGAME_RESULT_DRAWN) << "the hand goes on";
      EXPECT_EQ(fresh.PlayerIndexGet(fresh.PlayerActiveGet()), c.lastSeat);
      for (i32 seat = 0; seat < 4; ++seat)
      {
         EXPECT_EQ(fresh.PlayerHandGet(fresh.players[seat])->cards.count, seat < 2 ? 13 : 12);
      }
      harness.Enter(&game, 11, 12);
      harness.cardGame = &game;
   }
   Options()->ItemStringSet("Variation", "CrazyEights");
}

TEST_F(CrazyEightsTest, CancelledSuitsNeverEndTheHand)
{
   // The human plays an eight and cancels the suit, again and again, holding two eights or more.
   // In an unsorted hand each cancel puts the eight back at the end, so a later cancel can bring
   // back an order the same turn had before: that is the same turn, not a table come round again,
   // and the hand goes on. Both variations, the hand unsorted and sorted, and each sequence also
   // with the game saved and loaded between two cancels, or while the suit is asked for.
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      std::vector<std::string> cancelled;
      // Played at the end, and the turn passes on.
      const char* play;
   } cases[] = {
       {"two eights", {"8S", "8H"}, {"8S", "8H", "8S", "8H"}, "8H"},
       {"two eights and a King", {"8S", "8H", "KC"}, {"8H", "8S", "8H", "8S", "8H", "8S"}, "8S"},
       {"two eights, a King and a Six that plays",
        {"8S", "8H", "KC", "6H"},
        {"8H", "8S", "8H", "8S", "8H", "8S"},
        "6H"},
   };
   enum Reload
   {
      NONE,
      BETWEEN_CANCELS,
      WHILE_THE_SUIT_IS_ASKED
   };
   for (const char* variation : {"CrazyEights", "VeryCrazyEights"})
   {
      for (const char* sorting : {"Unsorted", "Descending"})
      {
         for (const Reload reload : {NONE, BETWEEN_CANCELS, WHILE_THE_SUIT_IS_ASKED})
         {
            for (const auto& c : cases)
            {
               SCOPED_TRACE(testing::Message() << variation << ", " << sorting << ", " << c.name
                                               << ", reload " << static_cast<i32>(reload));
               GameReenter(61, 62);
               Options()->ItemStringSet("Variation", variation);
               Options()->ItemStringSet("CardSorting", sorting);
               TableSet({c.hand, {"9C", "TC"}, {"9D", "TD"}, {"9S", "TS"}}, {"5H*"}, {"3D", "4C"}, 0);
               for (i32 seat = 1; seat < 4; ++seat)
               {
                  CardGameHarness::ComputerSeatSet(game, seat);
               }
               // The table judged as the turn begins, as every turn's is.
               game.refreshPending = true;
               Settle();
               const std::vector<i32> held = HeldGet(game, 0);
               const bool sorted = std::strcmp(sorting, "Unsorted") != 0;
               // The hand's order, face up or down.
               auto orderGet = [](const CardPile* hand)
               {
                  std::string text = CardGameHarness::PileText(hand);
                  text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
                  return text;
               };
               const std::string order = orderGet(Hand(0));
               CheckedCrazyEights* current = &game;
               for (size_t i = 0; i < c.cancelled.size(); ++i)
               {
                  SCOPED_TRACE(testing::Message() << "cancel " << i + 1 << ", " << c.cancelled[i]);
                  ASSERT_TRUE(EightPlayed(*current, Find(c.cancelled[i])));
                  if (reload == WHILE_THE_SUIT_IS_ASKED && i == 1)
                  {
                     current = ReloadedGet(*current);
                     ASSERT_NE(current, nullptr);
                     Settle();
                     ASSERT_TRUE(current->HumanSuitChoiceCheck());
                  }
                  SuitCancel(*current);
                  ASSERT_TRUE(HandGoesOnCheck(*current, held));
                  if (sorted)
                  {
                     EXPECT_EQ(orderGet(current->PlayerHandGet(current->players[0])), order)
                         << "the eight back in its place";
                  }
                  if (reload == BETWEEN_CANCELS && i == 0)
                  {
                     current = ReloadedGet(*current);
                     ASSERT_NE(current, nullptr);
                     Settle();
                     ASSERT_TRUE(HandGoesOnCheck(*current, held));
                  }
               }
               // He plays on, and the turn passes on.
               const CardPile* hand = current->PlayerHandGet(current->players[0]);
               Card* card = Find(c.play);
               ASSERT_TRUE(RulesMatch(card, current->DiscardPileGet()->CardTopGet()));
               current->CardChooseCommandQueue(card, 0);
               Settle();
               if (current->HumanSuitChoiceCheck())
               {
                  current->Command12Post(SUIT_CLUBS, 0);
                  Settle();
               }
               EXPECT_NE(card->pile, hand);
               EXPECT_EQ(hand->cards.count, static_cast<i32>(c.hand.size()) - 1);
               EXPECT_TRUE(harness.CardsConservedCheck());
            }
         }
      }
   }
   GameReenter(11, 12);
}

TEST_F(CrazyEightsTest, ACancelledSuitTakesBackTheEightAlone)
{
   // The turn goes on as it stood before the eight: the cards drawn stay counted, so a player who
   // may draw one card only gets no second one, and a penalty drawn is not owed again.
   const struct
   {
      const char* name;
      const char* variation;
      bool drawOneOnly;
      const char* top;
      // The penalty of a Two he faces; he draws it, or one card, before his eight.
      i32 twoPenalty;
      bool drawAllowed;
   } cases[] = {
       {"one draw only", "CrazyEights", true, "5H*", 0, false},
       {"one draw only, Very Crazy Eights", "VeryCrazyEights", true, "5H*", 0, false},
       {"a Two's penalty drawn", "VeryCrazyEights", false, "2H*", 2, true},
       {"a Two's penalty drawn, one draw only", "VeryCrazyEights", true, "2H*", 2, true},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      GameReenter(71, 72);
      Options()->ItemStringSet("Variation", c.variation);
      Options()->ItemBoolSet("DrawOneOnly", c.drawOneOnly);
      TableSet({{"8S", "KC"}, {"9C", "TC"}, {"9D", "TD"}, {"9S", "TS"}}, {c.top}, {"3D", "4C", "5C", "6C"},
               0);
      game.respondToTwo = c.twoPenalty > 0;
      game.penaltyDrawCount = c.twoPenalty;
      game.refreshPending = true;
      Settle();
      for (i32 i = 0; i < std::max(c.twoPenalty, 1); ++i)
      {
         Choose("draw");
      }
      const std::vector<i32> held = HeldGet(game, 0);
      Card* eight = Find("8S");
      ASSERT_TRUE(EightPlayed(game, eight));
      SuitCancel(game);
      ASSERT_TRUE(HandGoesOnCheck(game, held));
      Choose("draw");
      EXPECT_EQ(Hand(0)->cards.count, static_cast<i32>(held.size()) + (c.drawAllowed ? 1 : 0));
      // The eight plays; with its suit named the turn passes on, and the next player faces no
      // penalty.
      ASSERT_TRUE(EightPlayed(game, eight));
      game.Command12Post(SUIT_CLUBS, 0);
      Settle();
      EXPECT_EQ(game.DiscardPileGet()->CardTopGet(), eight);
      EXPECT_EQ(Seat(), 1);
      EXPECT_EQ(game.penaltyDrawCount, 0);
      EXPECT_TRUE(game.CardDropCheck(game.DiscardPileGet(), Find("9C")));
   }
   Options()->ItemBoolSet("DrawOneOnly", false);
   Options()->ItemStringSet("Variation", "CrazyEights");
   GameReenter(11, 12);
}

TEST_F(CrazyEightsTest, ACancelledEightStillCountsAsAPass)
{
   // Nothing but eights is off the hands and nobody holds the suit named before him (the table of
   // EightsGoingRoundAloneBlockTheHand): each player draws an eight and plays it on, a turn that
   // counts as a pass, and a whole round of them blocks the hand as the human's turn comes again.
   // The human cancelling his eight's suit on the way changes nothing of that.
   for (const i32 cancels : {0, 1, 3})
   {
      SCOPED_TRACE(testing::Message() << cancels << " cancels");
      GameReenter(21, 22);
      TableSet({{"2H", "3H", "4H"}, {"2S", "3S", "4S"}, {"2C", "3C", "4C"}, {"2D", "3D", "4D"}}, {"8H*"},
               {"8S", "8D", "8C"}, 0);
      Find("8H")->suit = SUIT_DIAMONDS;
      for (i32 seat = 1; seat < 4; ++seat)
      {
         game.players[seat]->human = false;
      }
      game.refreshPending = true;
      i32 left = cancels;
      for (i32 frame = 0; frame < 3000 && !game.subgameOver && game.gameResult == MINIGAME_RESULT_RUNNING;
           ++frame)
      {
         if (left > 0 && game.HumanMayActCheck() && game.HumanSuitChoiceCheck())
         {
            left--;
            SuitCancel(game);
            continue;
         }
         HumanTurnPlay(game, nullptr);
         harness.Frame();
      }
      EXPECT_EQ(left, 0);
      ASSERT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN) << "the eights go round";
      EXPECT_EQ(game.turn, 4) << "blocked after one whole round";
      EXPECT_EQ(Seat(), 0);
      for (i32 seat = 0; seat < 4; ++seat)
      {
         EXPECT_EQ(Hand(seat)->cards.count, 3) << "every hand as it was";
      }
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
   GameReenter(11, 12);
}

TEST_F(CrazyEightsTest, AHandGoesOnWhileThePlayerOnTurnCanPlay)
{
   // A round of turns that each draw and play an eight, with nothing but eights left off the hands,
   // then a player on turn who holds a card to play: he plays it, the hand is not blocked. Each
   // turn draws its cards, plays the last one drawn (an eight) and names a suit the next player
   // lacks.
   struct Turn
   {
      i32 draws;
      i32 suit;
   };
   const struct
   {
      const char* name;
      const char* variation;
      std::vector<std::vector<std::string>> hands;
      std::vector<std::string> draw;
      i32 first;
      std::vector<Turn> turns;
      const char* play;
   } cases[] = {
       {"the first turn draws the last card that is no eight and keeps an eight; the eight plays",
        "CrazyEights",
        {{"KC"}, {"2D", "3D"}, {"4C", "5C"}, {"2S", "3S"}},
        {"8C", "8S", "8D", "3C"},
        0,
        {{3, SUIT_SPADES}, {1, SUIT_HEARTS}, {1, SUIT_HEARTS}, {1, SUIT_HEARTS}},
        "8D"},
       {"only eights were drawn, and diamonds named find the diamonds",
        "VeryCrazyEights",
        {{"6C", "7C"}, {"KD", "9D", "AD"}, {"4S", "5S"}, {"4C", "5C"}},
        {"8S", "8C", "8D"},
        1,
        {{1, SUIT_CLUBS}, {1, SUIT_HEARTS}, {1, SUIT_SPADES}, {1, SUIT_DIAMONDS}},
        "9D"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      harness.Enter(&game, 31, 32);
      Options()->ItemStringSet("Variation", c.variation);
      TableSet(c.hands, {"8H*"}, c.draw, c.first);
      for (const Turn& turn : c.turns)
      {
         ASSERT_FALSE(game.subgameOver || game.gameResult != MINIGAME_RESULT_RUNNING) << "ended mid-round";
         for (i32 i = 0; i < turn.draws; ++i)
         {
            Choose("draw");
         }
         CardPile* hand = Hand(Seat());
         ASSERT_EQ(hand->cards[hand->cards.count - 1]->rank, EIGHT);
         game.CardChoose(hand->cards[hand->cards.count - 1]);
         harness.RunUntilIdle(400);
         ASSERT_TRUE(game.choosingSuit);
         game.Command12Post(turn.suit, 0);
         harness.RunUntilIdle(400);
      }
      // The table itself: nothing but eights off the hands, and the player on turn can play.
      for (const CardPile* pile : {game.DrawPileGet(), game.DiscardPileGet()})
      {
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            ASSERT_EQ(pile->cards[i]->rank, EIGHT);
         }
      }
      const Card* top = game.DiscardPileGet()->CardTopGet();
      ASSERT_TRUE(RulesMatch(Find(c.play), top));
      ASSERT_EQ(Find(c.play)->pile, Hand(Seat()));
      EXPECT_FALSE(game.subgameOver) << "blocked with " << c.play << " to play";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
      Choose(c.play);
      EXPECT_EQ(game.DiscardPileGet()->CardTopGet(), Find(c.play));
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
   Options()->ItemStringSet("Variation", "CrazyEights");
}

TEST_F(CrazyEightsTest, Scoring)
{
   const struct
   {
      const char* card;
      i32 value;
   } values[] = {{"8H", 50}, {"KS", 10}, {"QD", 10}, {"JC", 10}, {"TH", 10}, {"AH", 1}, {"2S", 2}, {"9D", 9}};
   for (const auto& v : values)
   {
      EXPECT_EQ(CrazyEights::CardValueGet(Find(v.card)), v.value) << v.card;
   }
   const struct
   {
      const char* condition;
      i32 before;
      i32 result;
   } cases[] = {{"100Points", 0, MINIGAME_RESULT_LOST},   {"200Points", 69, MINIGAME_RESULT_RUNNING},
                {"200Points", 70, MINIGAME_RESULT_LOST},  {"300Points", 100, MINIGAME_RESULT_RUNNING},
                {"400Points", 270, MINIGAME_RESULT_LOST}, {"400Points", 0, MINIGAME_RESULT_RUNNING}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.condition) + " from " + std::to_string(c.before));
      harness.Enter(&game, 9, 10);
      Options()->ItemStringSet("GameOverCondition", c.condition);
      // Seat 1 goes out and scores the hands left: 50 + 10, 1 + 5 + 10, 50 + 4.
      TableSet({{"8H", "KS"}, {"5C"}, {"AD", "5D", "QS"}, {"8C", "4S"}}, {"5H*"}, {"3D"}, 1);
      game.players[1]->human = false;
      game.players[1]->minigameScore = c.before;
      game.players[1]->minigameScoreSubgameBegin = c.before;
      Choose("5C");
      EXPECT_EQ(game.players[1]->minigameScore, c.before + 60 + 16 + 54);
      EXPECT_EQ(game.gameResult, c.result);
      EXPECT_EQ(game.players[1]->minigameWinner, c.result != MINIGAME_RESULT_RUNNING);
      EXPECT_EQ(game.subgameOver, c.result == MINIGAME_RESULT_RUNNING);
      EXPECT_EQ(game.PlayerPanelNameLineGet(), 0);
   }
   Options()->ItemStringSet("GameOverCondition", "1Hand");
   EXPECT_EQ(game.PlayerPanelNameLineGet(), 1);
}

TEST_F(CrazyEightsTest, SuitPopupOpensForTheHumanAndSurvivesALoad)
{
   // The hands as laid out, which a load keeps.
   Options()->ItemStringSet("CardSorting", "Unsorted");
   TableSet({{"8S", "KC", "4D"}, {"9C"}, {"9H"}, {"9D"}}, {"5H*"}, {"3D", "3C"}, 0);
   CrazyEightsSuitPopup& popup = CrazyEightsSuitPopup::instance;
   Choose("8S");
   harness.Frame();
   ASSERT_GE(PopupManager::IndexGet(&popup), 0) << "the human names the suit in the popup";
   // Saved while the human names the suit: the loaded game asks again.
   CheckedCrazyEights fresh;
   fresh.judging = false;
   ASSERT_TRUE(harness.RoundTripCheck(&fresh));
   fresh.players[0]->human = true;
   EXPECT_TRUE(fresh.choosingSuit);
   EXPECT_LT(PopupManager::IndexGet(&popup), 0) << "a load closes the popup";
   harness.Frame();
   ASSERT_GE(PopupManager::IndexGet(&popup), 0) << "and the loaded choice opens it again";
   EXPECT_EQ(popup.game, &fresh);
   // Two presses while it leaves: two commands, one exit; the second finds no choice pending.
   i32 clubs = SUIT_CLUBS;
   i32 diamonds = SUIT_DIAMONDS;
   CrazyEightsSuitPopup::SuitChoose(nullptr, &clubs);
   EXPECT_TRUE(popup.ClosingCheck());
   CrazyEightsSuitPopup::SuitChoose(nullptr, &diamonds);
   EXPECT_EQ(fresh.actionQueue.count, 2);
   harness.RunUntilIdle(400);
   EXPECT_EQ(fresh.DiscardPileGet()->CardTopGet()->suit, SUIT_CLUBS);
   EXPECT_LT(PopupManager::IndexGet(&popup), 0);
   EXPECT_EQ(fresh.PlayerIndexGet(fresh.PlayerActiveGet()), 1);
   harness.Enter(&game, 11, 12);
}

// One game until it ends or the frame cap; the results' OK starts each next hand. stopFrame >= 0
// returns there with the game running. False at the cap. A human seat plays by the policy of
// HumanTurnPlay.
bool GamePlay(CardGameHarness& harness, CheckedCrazyEights& game, i32 maxFrames, i32 stopFrame = -1,
              std::mt19937* humanRandom = nullptr)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame || game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      if (game.subgameOver && game.actionQueue.count == 0)
      {
         CrazyEightsResultsPopup::ResultsContinue(nullptr, nullptr, &game);
      }
      HumanTurnPlay(game, humanRandom);
      harness.Frame();
   }
   return false;
}

std::string FinalDocument(CheckedCrazyEights& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

constexpr i32 SEEDED_FRAME_CAP = 20000;
// Turns a whole game may take: well above the longest game to 400 points the soaks play.
constexpr i32 SEEDED_TURN_CAP = 6000;

// A new game of the seed, judged; without the human, seat 0 plays as a computer from the deal on.
void SeededGameBegin(CheckedCrazyEights& game, i32 seed, bool human)
{
   game.seed1 = static_cast<u32>(seed) * 7919u;
   game.seed2 = static_cast<u32>(seed) * 104729u;
   game.judging = true;
   game.gameTurns = 0;
   game.GameNew();
   if (!human)
   {
      CardGameHarness::ComputerSeatSet(game, 0);
   }
}

// The game saved as it stands, loaded into a freshly entered game and played on there (a human seat
// by the policy of HumanTurnPlay): the end document of the loaded game. The harness is on game
// again afterwards.
std::string ReloadedEndGet(CardGameHarness& harness, CheckedCrazyEights& game,
                           i32 maxFrames = SEEDED_FRAME_CAP, std::mt19937* humanRandom = nullptr)
{
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(saved.get()))
   {
      ADD_FAILURE() << "the game does not save";
      return "<failed>";
   }
   std::string end = "<failed>";
   CheckedCrazyEights fresh;
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   fresh.judging = false;
   if (fresh.Load(saved.get()))
   {
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      GamePlay(harness, fresh, maxFrames, -1, humanRandom);
      end = FinalDocument(fresh);
   }
   else
   {
      ADD_FAILURE() << "the saved game does not load";
   }
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
   return end;
}

TEST_F(CrazyEightsTest, SeededGamesOfComputerPlayers)
{
   // 52 cards, each once, and every card off the discard pile with its printed suit.
   harness.afterFrame = [this]()
   {
      CardGame* current = harness.cardGame;
      const CardPile* discard = current->CardPileGet(CARD_PILE_TYPE_DISCARD, -1, -1);
      bool held[52] = {};
      i32 count = 0;
      bool sound = current->cards.count == 52;
      for (i32 p = 0; sound && p < current->cardPiles.count; ++p)
      {
         const CardPile* pile = current->cardPiles[p];
         for (i32 i = 0; sound && i < pile->cards.count; ++i)
         {
            const Card* card = pile->cards[i];
            sound = card->id >= 0 && card->id < 52 && !held[card->id] && card->pile == pile &&
                    (pile == discard || card->suit == PrintedSuit(card));
            held[sound ? card->id : 0] = true;
            count++;
         }
      }
      if (!sound || count != 52)
      {
         ADD_FAILURE() << "cards lost, doubled or renamed after frame " << harness.frames;
      }
   };
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   i32 reloads = 0;
   i32 capped = 0;
   i32 results[4] = {0, 0, 0, 0};
   i32 commands = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      SeededOptionsSet(seed);
      SeededGameBegin(game, seed, false);
      const i32 before = game.commands;
      const bool ended = GamePlay(harness, game, SEEDED_FRAME_CAP);
      commands += game.commands - before;
      EXPECT_LE(game.gameTurns, SEEDED_TURN_CAP);
      if (!ended)
      {
         capped++;
         continue;
      }
      results[game.gameResult]++;
      // The end the rules give: an empty hand for the winner, or no card left to draw.
      i32 winners = 0;
      for (i32 i = 0; i < 4; ++i)
      {
         winners += game.players[i]->minigameWinner ? 1 : 0;
         if (game.players[i]->minigameWinner)
         {
            EXPECT_EQ(game.PlayerHandGet(game.players[i])->cards.count, 0);
         }
      }
      EXPECT_EQ(winners, game.gameResult == MINIGAME_RESULT_DRAWN ? 0 : 1);
      if (game.gameResult == MINIGAME_RESULT_DRAWN && !game.lastBlockRepeated)
      {
         // Blocked, and not by a table come round again: nothing left to draw, or nothing but
         // eights going round.
         for (const CardPile* pile : {game.DrawPileGet(), game.DiscardPileGet()})
         {
            for (i32 i = 0; game.DrawPileGet()->cards.count > 0 && i < pile->cards.count; ++i)
            {
               EXPECT_EQ(pile->cards[i]->rank, EIGHT);
            }
         }
      }
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      SeededGameBegin(game, seed, false);
      const i32 stop = 20 + (seed * 7919) % 300;
      GamePlay(harness, game, SEEDED_FRAME_CAP, stop);
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         continue;
      }
      EXPECT_EQ(ReloadedEndGet(harness, game), uninterrupted);
      reloads++;
   }
   harness.afterFrame = nullptr;
   // About one game in ten is reloaded; the first hundred seeds (the sanitizer run) reach two.
   EXPECT_GE(reloads, games / 50);
   EXPECT_EQ(capped, 0) << "games circling until the frame cap";
   // Seat 0 plays as a computer here, so a winner is always reported as the human's loss.
   EXPECT_EQ(results[MINIGAME_RESULT_WON], 0);
   EXPECT_GT(results[MINIGAME_RESULT_LOST], games / 2);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf(
       "%d games (%d won, %d lost, %d drawn), %d commands judged, %d reloads, %.1f games per second\n", games,
       results[1], results[2], results[3], commands, reloads, games / seconds);
}

TEST_F(CrazyEightsTest, GamesSavedWhileTheFirstHandIsDealtEndAsUninterrupted)
{
   // Saved at frame 20, with the first hand still being dealt, and loaded into a fresh game: the
   // game ends as it does without the break. These seeds end otherwise when a card dealt after the
   // load finds seat 0's hand in another order than before the save; with the human at seat 0 his
   // hand is sorted both times.
   harness.frameMilliseconds = 400;
   for (const bool human : {false, true})
   {
      for (const i32 seed : {2100, 2400, 2700, 5400, 6600, 12600, 14100})
      {
         SCOPED_TRACE(testing::Message() << "seed " << seed << (human ? ", the human at seat 0" : ""));
         SeededOptionsSet(seed);
         SeededGameBegin(game, seed, human);
         ASSERT_TRUE(GamePlay(harness, game, SEEDED_FRAME_CAP));
         const std::string uninterrupted = FinalDocument(game);
         SeededGameBegin(game, seed, human);
         GamePlay(harness, game, SEEDED_FRAME_CAP, 20);
         ASSERT_GT(game.DrawPileGet()->cards.count, 52 - 4 * 5 - 1) << "saved while the hands are dealt";
         EXPECT_EQ(ReloadedEndGet(harness, game), uninterrupted);
      }
   }
}

// The soak's seeds: 1 to 1000 (100 under the sanitizers), then the listed ones.
std::vector<i32> SoakSeedsGet(const std::vector<i32>& listed)
{
#ifdef CORVALE_SANITIZE
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   std::vector<i32> seeds;
   for (i32 seed = 1; seed <= games; ++seed)
   {
      seeds.push_back(seed);
   }
   seeds.insert(seeds.end(), listed.begin(), listed.end());
   return seeds;
}

TEST_F(CrazyEightsTest, EveryGameWithTheHumanSeatEnds)
{
   // The human at seat 0 plays the computer's own choices in half the games and random legal
   // moves in the other half, over the options the soak cycles through; every game ends, and a
   // hand ends blocked only with the player on turn stuck (judged at each block). After the first
   // seeds come seeds in which a hand was once blocked while the player on turn could play.
   harness.frameMilliseconds = 400;
   const std::vector<i32> seeds = SoakSeedsGet({8459, 25149, 26099, 35169, 56733, 76625, 95038, 106630});
   i32 results[4] = {0, 0, 0, 0};
   const i32 blocksBefore = game.blocks;
   for (const i32 seed : seeds)
   {
      SCOPED_TRACE(seed);
      // Each game on a freshly entered table with random moves of its own: a seed plays as it
      // does alone, whatever ran before it.
      harness.Enter(&game, 12345, 67890);
      std::mt19937 random(static_cast<u32>(seed));
      SeededOptionsSet(seed);
      SeededGameBegin(game, seed, true);
      ASSERT_TRUE(game.players[0]->human);
      ASSERT_TRUE(GamePlay(harness, game, SEEDED_FRAME_CAP, -1, seed % 2 ? &random : nullptr))
          << (seed % 2 ? "random moves" : "the computer's choices") << " still playing at the frame cap";
      EXPECT_LE(game.gameTurns, SEEDED_TURN_CAP);
      results[game.gameResult]++;
   }
   EXPECT_GT(results[MINIGAME_RESULT_WON], 0);
   EXPECT_GT(results[MINIGAME_RESULT_LOST], 0);
   std::printf("%d games with the human: %d won, %d lost, %d drawn, %d hands blocked\n",
               static_cast<i32>(seeds.size()), results[1], results[2], results[3],
               game.blocks - blocksBefore);
}

TEST_F(CrazyEightsTest, EveryGameEndsWhateverTheOptions)
{
   // Every option turns, the games to 300 and 400 points and automatic drawing too, and the human
   // at seat 0 plays in two games of three (the computer's choices, or random legal moves). Every
   // second game is Very Crazy Eights with the reshuffle on and neither drawing limit, where two
   // Kings or two Jacks can go round between two players for ever. Every game ends within the
   // caps, and a hand ends blocked while the player on turn could play only on a table an earlier
   // turn of the hand started from (judged at each block). After the rotation come seeds in which
   // a hand's table came round again; each is also saved a few frames before that hand ends and
   // loaded into a fresh game, which must end as the game without the break does.
   harness.frameMilliseconds = 400;
   const std::vector<i32> comeRound = {11099, 41339, 55480};
   // Last, the numbers of two games that never ended when dealt elsewhere: their Kings going round
   // are the first case of TwoCardsGoingRoundForEverBlockTheHand.
   std::vector<i32> seedsListed = comeRound;
   seedsListed.insert(seedsListed.end(), {493687, 506509});
   const std::vector<i32> seeds = SoakSeedsGet(seedsListed);
   const char* const conditions[] = {"1Hand", "100Points", "200Points", "300Points", "400Points"};
   constexpr i32 FRAME_CAP = 80000;
   i32 results[4] = {0, 0, 0, 0};
   const i32 blocksBefore = game.blocks;
   const i32 repeatsBefore = game.repeatBlocks;
   const i32 tablesBefore = game.repeatedTableBlocks;
   i32 maxTurns = 0;
   for (const i32 seed : seeds)
   {
      SCOPED_TRACE(seed);
      const bool pairsCanCircle = seed % 2 == 0;
      const i32 seat0 = (seed / 2) % 3;
      auto begin = [&](std::mt19937& random)
      {
         harness.Enter(&game, 12345, 67890);
         random.seed(static_cast<u32>(seed));
         Options()->ItemStringSet("Variation",
                                  pairsCanCircle || (seed / 6) % 2 ? "VeryCrazyEights" : "CrazyEights");
         Options()->ItemStringSet("GameOverCondition", conditions[(seed / 12) % 5]);
         Options()->ItemBoolSet("ReshuffleDiscards", pairsCanCircle || (seed / 60) % 2 == 0);
         Options()->ItemBoolSet("OnlyDrawIfNecessary", !pairsCanCircle && (seed / 120) % 2 == 1);
         Options()->ItemBoolSet("DrawOneOnly", !pairsCanCircle && (seed / 240) % 2 == 1);
         Options()->ItemStringSet("CardDrawing", (seed / 480) % 2 ? "Automatic" : "Manual");
         SeededGameBegin(game, seed, seat0 != 0);
      };
      std::mt19937 random;
      begin(random);
      std::mt19937* humanRandom = seat0 == 2 ? &random : nullptr;
      const i32 repeats = game.repeatedTableBlocks;
      // The frame at which a hand last ended on a table come round again.
      i32 repeatFrame = -1;
      for (i32 frame = 0; frame < FRAME_CAP && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
      {
         const i32 before = game.repeatedTableBlocks;
         GamePlay(harness, game, 1, -1, humanRandom);
         repeatFrame = game.repeatedTableBlocks != before ? frame : repeatFrame;
      }
      ASSERT_NE(game.gameResult, MINIGAME_RESULT_RUNNING) << "still playing at the frame cap";

      EXPECT_LE(game.gameTurns, SEEDED_TURN_CAP);
      maxTurns = std::max(maxTurns, game.gameTurns);
      results[game.gameResult]++;
      const bool listed = std::find(comeRound.begin(), comeRound.end(), seed) != comeRound.end();
      if (!listed)
      {
         continue;
      }
      ASSERT_GT(game.repeatedTableBlocks, repeats) << "no table came round again";
      const std::string uninterrupted = FinalDocument(game);
      begin(random);
      GamePlay(harness, game, FRAME_CAP, repeatFrame - 3, humanRandom);
      ASSERT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
      EXPECT_EQ(ReloadedEndGet(harness, game, FRAME_CAP, humanRandom), uninterrupted);
   }
   std::printf("%d games over every option: %d won, %d lost, %d drawn, %d hands blocked, %d of them on a "
               "table come round again (%d with a card to play or draw), %d turns at most\n",
               static_cast<i32>(seeds.size()), results[1], results[2], results[3], game.blocks - blocksBefore,
               game.repeatedTableBlocks - tablesBefore, game.repeatBlocks - repeatsBefore, maxTurns);
}

TEST_F(CrazyEightsTest, DealtHandsGoOnThroughCancelledSuits)
{
   // One-hand games dealt from seeds, unsorted, with the reshuffle and drawing by hand, the human
   // at seat 0 playing the computer's choices until he holds two eights he may play. Then he plays
   // one and cancels its suit, then the other, three times over: after every cancel the hand goes
   // on, his cards in his hand. In every second such game the two eights are cancelled once more
   // after a save and a load between two cancels. Then the game plays to its end, judged (unless
   // it was loaded) at every choice and every blocked hand. The seeds set the game's two random
   // words; 1100185 and 1100506 are games once ended by the second cancel.
#ifdef CORVALE_SANITIZE
   const i32 games = 500;
#else
   const i32 games = 1000;
#endif
   std::vector<i32> seeds = {1100185, 1100506};
   for (i32 seed = 1100000; seed < 1100000 + games; ++seed)
   {
      if (seed != 1100185 && seed != 1100506)
      {
         seeds.push_back(seed);
      }
   }
   harness.frameMilliseconds = 400;
   i32 found = 0;
   i32 namedFound = 0;
   i32 reloads = 0;
   for (const i32 seed : seeds)
   {
      SCOPED_TRACE(seed);
      GameReenter(12345, 67890);
      Options()->ItemStringSet("Variation", seed % 2 ? "VeryCrazyEights" : "CrazyEights");
      Options()->ItemStringSet("GameOverCondition", "1Hand");
      Options()->ItemStringSet("CardSorting", "Unsorted");
      Options()->ItemStringSet("CardDrawing", "Manual");
      Options()->ItemBoolSet("ReshuffleDiscards", true);
      Options()->ItemBoolSet("OnlyDrawIfNecessary", false);
      Options()->ItemBoolSet("DrawOneOnly", false);
      game.seed1 = static_cast<u32>(seed) * 2246822519u + 11u;
      game.seed2 = static_cast<u32>(seed) * 3266489917u + 29u;
      game.judging = true;
      game.GameNew();
      ASSERT_TRUE(game.players[0]->human);
      // The human's eights that play now, when he may act and no suit is asked for.
      auto eightsGet = [](CheckedCrazyEights& current)
      {
         std::vector<i32> eights;
         const CardPile* hand = current.PlayerHandGet(current.players[0]);
         if (!current.HumanMayActCheck() || current.HumanSuitChoiceCheck())
         {
            return eights;
         }
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            if (hand->cards[i]->rank == EIGHT &&
                current.CardDropCheck(current.DiscardPileGet(), hand->cards[i]))
            {
               eights.push_back(hand->cards[i]->id);
            }
         }
         return eights;
      };
      std::vector<i32> eights;
      for (i32 frame = 0; frame < SEEDED_FRAME_CAP && game.gameResult == MINIGAME_RESULT_RUNNING; ++frame)
      {
         eights = eightsGet(game);
         if (eights.size() >= 2)
         {
            break;
         }
         HumanTurnPlay(game, nullptr);
         harness.Frame();
      }
      if (eights.size() < 2)
      {
         ASSERT_NE(game.gameResult, MINIGAME_RESULT_RUNNING) << "still playing at the frame cap";
         continue;
      }
      found++;
      namedFound += seed == 1100185 || seed == 1100506 ? 1 : 0;
      const bool reload = found % 2 == 0;
      const std::vector<i32> held = HeldGet(game, 0);
      CheckedCrazyEights* current = &game;
      for (i32 round = 0; round < (reload ? 4 : 3); ++round)
      {
         for (const i32 id : {eights[0], eights[1]})
         {
            SCOPED_TRACE(testing::Message() << "round " << round + 1 << ", card " << id);
            ASSERT_TRUE(EightPlayed(*current, current->CardGet(id)));
            SuitCancel(*current);
            ASSERT_TRUE(HandGoesOnCheck(*current, held));
         }
         if (reload && round == 1)
         {
            SCOPED_TRACE("loaded");
            current = ReloadedGet(*current);
            ASSERT_NE(current, nullptr);
            Settle();
            ASSERT_TRUE(HandGoesOnCheck(*current, held));
            reloads++;
         }
      }
      ASSERT_TRUE(GamePlay(harness, *current, SEEDED_FRAME_CAP)) << "still playing at the frame cap";
   }
   // About one game in thirteen gives the human two eights to play together; the two games named
   // do here too.
   EXPECT_EQ(namedFound, 2);
   EXPECT_GE(found, games / 20);
   EXPECT_GE(reloads, games / 50);
   std::printf("%d dealt games, %d hands with two eights cancelled in turn, %d of them loaded between\n",
               static_cast<i32>(seeds.size()), found, reloads);
   GameReenter(11, 12);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
