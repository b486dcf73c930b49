// Spades headless: the team scores with nil, double nil and bags, the legal play and the first
// leader, the end of the game by the options, the computer's estimate and card choice, the bid
// command, the records of the other partnership trick games, and many seeded games of four
// computer players judged by rules written out on their own.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/Spades.h"
#include "games/tricktaking/Whist.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"
#include "tests/games/tricktaking/BidRefusals.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

bool RulesNil(i32 bid)
{
   // Bids of 0 (nil) and 14 (double nil) are the two nil bids; every other bid counts toward the
   // partnership's contract.
   return bid == 0 || bid == 14;
}

// One team's hand: the points it adds and the bags it keeps.
struct RulesScore
{
   // The change to the team's score for the hand, which may be negative.
   i32 points;
   // Overtricks carried into the next hand, kept as the remainder after each full ten is paid for.
   i32 bags;
};

// Scores in four steps. Each nil bid adds its worth (100 for nil, 200 for double nil) if its
// bidder took no trick, and subtracts it otherwise. The non-nil bids form the contract, which
// earns or loses ten per promised trick. Overtricks beyond the nil bidders' tricks score one point
// each. Every ten accumulated bags cost 100. Example: bids 0 and 4 that take 3 and 5 give -100,
// then +40 because 5 >= 4. Overtricks are 8 - 4 = 4, of which 3 are nil tricks, so +1, and 4 bags
// are kept.
RulesScore RulesTeamScore(i32 bidA, i32 bidB, i32 tA, i32 tB, i32 bags)
{
   i32 points = 0;
   for (const auto& [bid, taken] : {std::pair<i32, i32>{bidA, tA}, {bidB, tB}})
   {
      // A non-nil bid has no worth in this loop; it is judged as part of the contract below.
      const i32 worth = bid == 0 ? 100 : (bid == 14 ? 200 : 0);
      points += taken == 0 ? worth : -worth;
   }
   // Nil bids promise nothing, so two nils promise zero and a nil beside 4 promises 4.
   const i32 promised = (RulesNil(bidA) ? 0 : bidA) + (RulesNil(bidB) ? 0 : bidB);
   // The tricks that count toward the contract: a nil bidder's belong to nobody's contract.
   i32 judged = -1;
   // judged stays -1 only when both partners bid nil; that team has no contract, so no
   // ten-per-trick points are added or lost.
   if (RulesNil(bidA) && !RulesNil(bidB))
   {
      judged = tB;
   }
   else if (RulesNil(bidB) && !RulesNil(bidA))
   {
      judged = tA;
   }
   else if (!RulesNil(bidA) && !RulesNil(bidB))
   {
      judged = tA + tB;
   }
   if (judged >= 0)
   {
      // A made contract earns exactly ten per promised trick; extra tricks are handled as bags
      // below, not here.
      points += judged >= promised ? 10 * promised : -10 * promised;
   }
   // Overtricks count every trick above the promise, nil bidders' tricks included, so a broken nil
   // still adds to the bags.
   const i32 over = std::max(0, tA + tB - promised);
   const i32 nilTricks = (RulesNil(bidA) ? tA : 0) + (RulesNil(bidB) ? tB : 0);
   // Only overtricks beyond the nil tricks earn a point. With two nils, promised is 0, so every
   // trick is both over and a nil trick, and nothing is added.
   points += std::max(0, over - nilTricks);
   // Each full ten of accumulated bags costs 100. For example, 8 bags plus 3 overtricks make 11:
   // one penalty, with 1 bag kept.
   points -= 100 * ((bags + over) / 10);
   return {points, (bags + over) % 10};
}

i32 RankValue(const Card* card)
{
   // The ace counts as 14 so the spade run below can be counted down from it; other cards keep
   // their rank value.
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// The computer's bid: half a trick per spade outside the top run, one per card of the run and
// per side ace, half per side king.
i32 RulesEstimate(const CardPile* hand)
{
   // The distinct spade values held, so the unbroken run from the ace down can be looked up value
   // by value.
   std::set<i32> spades;
   i32 count = 0;
   i32 aces = 0;
   i32 kings = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      if (card->suit == SUIT_SPADES)
      {
         spades.insert(RankValue(card));
         count++;
      }
      else
      {
         aces += card->rank == RANK_ACE;
         kings += card->rank == RANK_KING;
      }
   }
   i32 run = 0;
   // Counts down from 14 while each next value is held. A K Q gives a run of 3; A Q J gives 1
   // because the king is missing; no ace gives 0.
   while (spades.count(14 - run))
   {
      run++;
   }
   // The sum is kept in half tricks and halved once, so a leftover half rounds down. For the first
   // test hand: 5 spades with the run A K Q, one side ace and one side king give (5 - 3 + 2*(3+1)
   // + 1)/2 = 11/2 = 5.
   return (count - run + 2 * (run + aces) + kings) / 2;
}

// Takes the generic trick game's consts text and swaps its settings list for the Spades settings
// with their defaults. The base text must contain this exact list, since find would otherwise
// return npos and replace would throw std::out_of_range.
std::string SpadesConsts()
{
   std::string text = TestTrickGameConsts();
   const std::string settings = R"([{"Name": "CardSorting", "Default": "Descending"}])";
   text.replace(
       text.find(settings), settings.size(),
       R"([{"Name": "CardSorting", "Default": "Descending"}, {"Name": "WinCondition", "Default": "500Points"},
                    {"Name": "LoseCondition", "Default": "Negative200Points"},
                    {"Name": "FirstTrickLeader", "Default": "LeftOfDealer"}, {"Name": "NoBlindBid", "Default": true}])");
   return text;
}

// Spades without its GUI layer; every card the game accepts or refuses and every computer bid is
// judged by the rules.
class CheckedSpades : public Spades
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // Its own reflection name, registered in SpadesTest::SetUp with Spades as its base.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedSpades"; }

   // The cards this seat has put on the table in the current trick.
   CardPile* Trick(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat); }
   // Team i seen as a SpadesTeam, so its bags can be read.
   SpadesTeam* Side(i32 i) { return dynamic_cast<SpadesTeam*>(teams[i]); }

   // Whether a spade lies in a won trick or on the table.
   bool RulesSpadePlayedCheck()
   {
      // Every pile is visited, but the loop condition only looks inside Take and Trick piles. A
      // spade in a finished trick or in the one in play therefore counts as broken.
      for (i32 p = 0; p < cardPiles.count; ++p)
      {
         const CardPile* pile = cardPiles[p];
         for (i32 i = 0; (pile->type == CARD_PILE_TYPE_TAKE || pile->type == CARD_PILE_TYPE_TRICK) &&
                         i < pile->cards.count;
              ++i)
         {
            if (pile->cards[i]->suit == SUIT_SPADES)
            {
               return true;
            }
         }
      }
      return false;
   }

   // The rule of what the active player may give to the trick, from the cards on the table.
   bool RulesAllowCheck(const Card* card)
   {
      // Refuses the card if nobody is active, the active seat has not bid yet (bid below zero),
      // the card is missing or not in that seat's hand, or the seat already has a card in this
      // trick.
      const SpadesPlayer* active = dynamic_cast<SpadesPlayer*>(PlayerActiveGet());
      const CardPile* hand = PlayerHandGet(active);
      if (!active || active->bid < 0 || !card || !hand || card->pile != hand ||
          Trick(active->id)->cards.count)
      {
         return false;
      }
      // The cards on the table tell how far the trick has gone; the cards in Take piles tell
      // whether any trick of the hand has been won yet.
      i32 onTable = 0;
      i32 taken = 0;
      for (i32 p = 0; p < 4; ++p)
      {
         onTable += Trick(p)->cards.count;
         taken += CardPileGet(CARD_PILE_TYPE_TAKE, -1, p)->cards.count;
      }
      if (onTable > 0)
      {
         // Play goes round the seats in order, so the leader sits onTable seats before the active
         // one; the +4 keeps the index from going negative. Example: active seat 2 with two cards
         // down reads the lead from seat (2+4-2)%4 = 0.
         const Card* lead = Trick((active->id + 4 - onTable) % 4)->CardTopGet();
         // The player must follow suit when able; a hand void in the suit led may play anything,
         // spades included.
         return card->suit == lead->suit || hand->CardsOfSuitCount(lead->suit) == 0;
      }
      const char* leader = SettingStringGet("FirstTrickLeader");
      // With the two-of-clubs option, the first lead of the hand, made before any card has been
      // taken, must be exactly that card.
      if (taken == 0 && leader && std::string(leader) == "TwoOfClubs")
      {
         return card->rank == 2 && card->suit == SUIT_CLUBS;
      }
      // On a lead, a spade is allowed only once one has been played earlier or lies on the table,
      // or when the hand holds nothing but spades.
      return card->suit != SUIT_SPADES || RulesSpadePlayedCheck() ||
             hand->CardsOfSuitCount(SUIT_SPADES) == hand->cards.count;
   }

   // Wraps the game's own handling. Computer bids are compared with RulesEstimate. A card choice
   // is judged by whether the card left its pile, compared with what RulesAllowCheck said
   // beforehand.
   bool CommandExecute(const Command& command) override
   {
      const Player* active = PlayerActiveGet();
      // Only computer bids made during bidding are counted and checked; a human's choice may carry
      // any bid.
      if (command.type == COMMAND_CHOICE && active && !active->human && BiddingCheck())
      {
         bids++;
         violations += command.intParam0 != RulesEstimate(PlayerHandGet(active)) ? 1 : 0;
      }
      if (command.type != COMMAND_CARD_CHOOSE)
      {
         return Spades::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      // The card's pile before the call; if the card has moved afterwards, the game accepted it.
      const CardPile* before = card ? card->pile : nullptr;
      // Judged before executing, while the table still shows the state the rules read.
      const bool allowed = RulesAllowCheck(card);
      const bool result = Spades::CommandExecute(command);
      // One violation whenever the game accepts a card the rules refuse or refuses one they allow.
      violations += (card && card->pile != before) != allowed ? 1 : 0;
      return result;
   }

   // Disagreements with the written rules; every test that reads it expects 0.
   i32 violations = 0;
   // Computer bids seen. Across a save and load, the count is split between the two games and
   // summed by the tests.
   i32 bids = 0;
};

class SpadesTest : public ::testing::Test
{
 protected:
   // Registers the generic trick types and the Spades records, then a hand-built record for
   // CheckedSpades naming Spades as its base. It then writes the Spades consts file and enters
   // this game into the harness.
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      SpadesPlayer::ReflectionRegister();
      SpadesTeam::ReflectionRegister();
      Spades::ReflectionRegister();
      // The record is built here because CheckedSpades is declared only in this test file.
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedSpades>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedSpades");
      record->BaseAdd(typeid(Spades).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Spades.json", SpadesConsts());
      harness.enteredConsts = SpadesConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // The profile's Spades settings. Tests that change them set them back to the SpadesConsts
   // defaults before they end.
   JSONValue* Options() { return ProfileMinigameSettingsGet("Spades"); }
   SpadesPlayer* Seat(i32 i) { return dynamic_cast<SpadesPlayer*>(game.players[i]); }
   SpadesTeam* Side(i32 i) { return dynamic_cast<SpadesTeam*>(game.teams[i]); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   // Names are a rank letter then a suit letter. Each letter's position in its string is the value
   // passed on; 'X' fills position 0 so that 'A' lands at 1. Example: "QS" gives rank 12 and suit
   // 1.
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card back in the Draw pile, the hand's records empty, every seat bid as given.
   void TableClear(const std::vector<i32>& bids = {3, 3, 3, 3})
   {
      // Queued actions and animations are finished or dropped around the gather, so no pending
      // move alters the piles the tests set next.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      // HandBegin resets the hand's records; the actions it queues are dropped so none of them
      // runs during the test.
      game.HandBegin();
      game.ActionQueueClear();
      for (i32 i = 0; i < 4; ++i)
      {
         // Bids are written directly; -1 leaves a seat still to bid, as ComputerBidEstimate needs.
         Seat(i)->bid = bids[i];
      }
   }

   // A trick led by the seat: each seat's card in play order ("-" none) goes to its Trick pile
   // and history; a won trick ("*" after the leader) is marked for its leader.
   void TrickLay(i32 leader, const std::vector<std::string>& cards)
   {
      // The leader is made active before TrickBegin opens the trick.
      game.playerActiveID = leader;
      game.TrickBegin();
      for (i32 k = 0; k < static_cast<i32>(cards.size()); ++k)
      {
         // Play order wraps past seat 3: leader 2 with three cards uses seats 2, 3 and 0.
         const i32 seat = (leader + k) % 4;
         if (cards[k] != "-")
         {
            // Besides the Trick pile, the card is written into the seat's history for the current
            // trick index. A list shorter than four is a trick still in play.
            harness.CardsPlace(game.Trick(seat), {cards[k] + "*"});
            Seat(seat)->HistoryCardSet(game.trickIndexCurrent, Find(cards[k]));
         }
      }
   }

   // Tricks won earlier in the hand, one per entry, by the given seats; their cards stay aside.
   void TricksWon(const std::vector<i32>& winners)
   {
      // Each entry opens a new trick with its winner active and marks that history entry as won.
      for (i32 winner : winners)
      {
         game.playerActiveID = winner;
         game.TrickBegin();
         // No cards move, so only the history records these wins; TeamHandScore below reads the
         // tricks taken from these marks.
         Seat(winner)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
      }
   }

   // Declared before the game, so the game is destroyed first, while the harness it was entered
   // into still exists.
   CardGameHarness harness;
   CheckedSpades game;
};

TEST_F(SpadesTest, TeamHandScore)
{
   struct Case
   {
      const char* what;
      i32 bidA, bidB, tA, tB, bags;
      i32 points, bagsAfter;
   };
   // Each case is first checked against RulesTeamScore, so a wrong expectation fails before the
   // game is asked.
   const Case cases[] = {
       {"both partners nil, no trick", 0, 0, 0, 0, 3, 200, 3},
       {"nil takes 3 beside a bid of 4 that takes 5", 0, 4, 3, 5, 0, -100 + 40 + 1, 4},
       {"8 bags and 3 overtricks", 3, 2, 4, 4, 8, 50 + 3 - 100, 1},
       {"a contract set", 4, 3, 2, 3, 5, -70, 5},
       {"double nil made beside a contract made", 14, 5, 0, 5, 0, 200 + 50, 0},
       {"double nil broken by one trick", 14, 5, 1, 5, 0, -200 + 50, 1},
       {"nil set beside double nil made", 0, 14, 1, 0, 0, -100 + 200, 1},
       {"exactly ten bags", 2, 2, 5, 4, 5, 40 + 5 - 100, 0},
       {"a contract made exactly", 6, 4, 6, 4, 9, 100, 9},
       {"the partner alone misses beside a nil", 0, 5, 0, 4, 2, 100 - 50, 2},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      const RulesScore rules = RulesTeamScore(c.bidA, c.bidB, c.tA, c.tB, c.bags);
      ASSERT_EQ(rules.points, c.points) << "the rules written out";
      // Partners sit opposite: bidA goes to seat 0 and bidB to seat 2, side 0's seats. Seats 1 and
      // 3 bid 3 and take nothing.
      TableClear({c.bidA, 3, c.bidB, 3});
      // tA wins for seat 0 followed by tB wins for seat 2; for example, 3 and 5 mark eight tricks.
      std::vector<i32> winners(static_cast<size_t>(c.tA), 0);
      winners.insert(winners.end(), static_cast<size_t>(c.tB), 2);
      TricksWon(winners);
      Side(0)->bags = c.bags;
      // A starting score of 40 shows that TeamHandScore adds the hand's points rather than
      // replacing the score.
      Side(0)->minigameScore = 40;
      // Reading the score must not change the team, since the score afterwards is expected at 40
      // plus the points exactly once.
      const SpadesHandScore score = game.TeamHandScoreGet(Side(0));
      EXPECT_EQ(score.TotalGet(), c.points);
      EXPECT_EQ(score.bagsAfter, c.bagsAfter);
      game.TeamHandScore(Side(0));
      EXPECT_EQ(Side(0)->minigameScore, 40 + c.points);
      EXPECT_EQ(Side(0)->bags, c.bagsAfter);
   }
}

TEST_F(SpadesTest, LegalPlay)
{
   struct Case
   {
      const char* what;
      const char* leader;
      // Earlier tricks, each led by seat 0; the current trick's cards before the player's.
      std::vector<std::vector<std::string>> earlier;
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string legal;
   };
   const Case cases[] = {
       {"follow the suit led", "LeftOfDealer", {}, {"9H"}, {"2H", "AS", "3D"}, "2H"},
       {"void: any card, a spade too", "LeftOfDealer", {}, {"9H"}, {"AS", "3D"}, "AS 3D"},
       {"leading before spades are broken", "LeftOfDealer", {}, {}, {"AS", "3D", "KH"}, "3D KH"},
       {"only spades may be led unbroken", "LeftOfDealer", {}, {}, {"AS", "2S"}, "AS 2S"},
       {"a spade played earlier breaks them",
        "LeftOfDealer",
        {{"4H", "5H", "6H", "2S"}},
        {},
        {"AS", "3D"},
        "AS 3D"},
       {"the first lead is the two of clubs", "TwoOfClubs", {}, {}, {"2C", "3D", "AS", "KC"}, "2C"},
       {"later leads follow the spade rule",
        "TwoOfClubs",
        {{"2C", "5C", "6C", "7C"}},
        {},
        {"AS", "3D", "KC"},
        "3D KC"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Set before the table is built, because both the game and RulesAllowCheck read this option
      // when judging a card.
      Options()->ItemStringSet("FirstTrickLeader", c.leader);
      TableClear();
      for (const auto& trick : c.earlier)
      {
         TrickLay(0, trick);
         // The trick goes to seat 0, and the actions it queues are dropped. The Take piles are
         // emptied, then the trick's cards are moved into seat 0's Take pile at once.
         game.TrickTake(game.players[0]);
         game.ActionQueueClear();
         for (i32 p = 0; p < 4; ++p)
         {
            harness.CardsPlace(game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, p), {});
         }
         // The trick's cards leave the table at once.
         for (i32 p = 0; p < 4; ++p)
         {
            CardPile* trickPile = game.Trick(p);
            while (trickPile->cards.count)
            {
               // A spade from the earlier trick now lies in a Take pile, where
               // RulesSpadePlayedCheck finds it. Taken becomes nonzero, so the two-of-clubs lead
               // is no longer required.
               game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, 0)->CardInsert(0, trickPile->CardTopGet());
            }
         }
      }
      TrickLay(0, c.table.empty() ? std::vector<std::string>{} : c.table);
      // Every trick here is led by seat 0, so the seat to act equals the number of cards on the
      // table; two cards make seat 2 active.
      const i32 seat = static_cast<i32>(c.table.size());
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      std::string legal;
      for (const std::string& name : c.hand)
      {
         // Game and rules are asked about every card, so the test checks both the legal list and
         // that the two agree card by card.
         const bool playable = game.CardPlayableCheck(Find(name));
         EXPECT_EQ(playable, game.RulesAllowCheck(Find(name))) << name;
         legal += playable ? (legal.empty() ? "" : " ") + name : "";
      }
      EXPECT_EQ(legal, c.legal);
   }
   // Put back to the default from SpadesConsts.
   Options()->ItemStringSet("FirstTrickLeader", "LeftOfDealer");
}

TEST_F(SpadesTest, FirstLeaderAndTheGameEnd)
{
   TableClear();
   // A dealer at seat 2 puts the first lead at seat 3.
   game.DealerSet(game.players[2]);
   game.FirstTrickLeaderSet();
   EXPECT_EQ(game.playerActiveID, 3) << "left of the dealer";
   Options()->ItemStringSet("FirstTrickLeader", "TwoOfClubs");
   // Seat 1 holds the two of clubs, so under that option it leads regardless of the dealer.
   harness.CardsPlace(Hand(1), {"2C"});
   game.FirstTrickLeaderSet();
   EXPECT_EQ(game.playerActiveID, 1) << "the two of clubs";
   Options()->ItemStringSet("FirstTrickLeader", "LeftOfDealer");

   struct Case
   {
      const char* what;
      const char* win;
      const char* lose;
      i32 s0, s1;
      i32 result;
   };
   // Every seat bid one and took nothing: each side loses 20 in the hand.
   const Case cases[] = {
       {"north-south reach 500", "500Points", "Negative200Points", 520, 100, MINIGAME_RESULT_WON},
       {"east-west reach 250", "250Points", "Negative200Points", 100, 290, MINIGAME_RESULT_LOST},
       {"both past the total, equal", "500Points", "Negative200Points", 600, 600, MINIGAME_RESULT_DRAWN},
       {"east-west fall to -200", "500Points", "Negative200Points", 100, -180, MINIGAME_RESULT_WON},
       {"neither", "500Points", "Negative200Points", 300, 200, MINIGAME_RESULT_RUNNING},
       {"an unknown winning total means 1000", "Other", "Negative200Points", 900, 100,
        MINIGAME_RESULT_RUNNING},
       {"1000 reached", "1000Points", "Negative200Points", 1030, 100, MINIGAME_RESULT_WON},
       {"an unknown losing total means -300", "500Points", "", 100, -260, MINIGAME_RESULT_RUNNING},
       {"-400 reached", "500Points", "Negative400Points", -390, 100, MINIGAME_RESULT_LOST},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Every seat then bids 1 and takes nothing, so each side's contract of 2 fails for -20. The
      // scores given are 20 above the end totals; for example, 520 ends at 500, which reaches the
      // winning total.
      game.GameNew();
      Options()->ItemStringSet("WinCondition", c.win);
      Options()->ItemStringSet("LoseCondition", c.lose);
      TableClear({1, 1, 1, 1});
      game.teams[0]->minigameScore = c.s0;
      game.teams[1]->minigameScore = c.s1;
      game.players[0]->human = true;
      game.HandOver();
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      EXPECT_EQ(game.gameResult, c.result);
      // Side 0 always loses the 20 of its failed contract, whatever the result.
      EXPECT_EQ(game.teams[0]->minigameScore, c.s0 - 20);
      // subgameOver is expected only while the game goes on: the hand has ended but the game has
      // not.
      EXPECT_EQ(game.subgameOver, c.result == MINIGAME_RESULT_RUNNING);
      if (c.result != MINIGAME_RESULT_RUNNING)
      {
         // Seat 2 partners seat 0 and shares its win; on a draw, neither side nor seat 2 is a
         // winner.
         EXPECT_EQ(game.teams[0]->minigameWinner, c.s0 > c.s1);
         EXPECT_EQ(game.teams[1]->minigameWinner, c.s1 > c.s0);
         EXPECT_EQ(game.players[2]->minigameWinner, c.s0 > c.s1);
      }
   }
   Options()->ItemStringSet("WinCondition", "500Points");
   Options()->ItemStringSet("LoseCondition", "Negative200Points");
}

TEST_F(SpadesTest, ComputerBidEstimate)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> hand;
      i32 estimate;
   };
   const Case cases[] = {
       {"ace, king, queen and two low spades, a side ace and king",
        {"AS", "KS", "QS", "5S", "3S", "AH", "KD", "2H", "3H", "4D", "5D", "6C", "7C"},
        5},
       {"no honours: nil", {"2S", "3H", "4H", "5H", "6H", "7D", "8D", "9D", "TD", "JC", "QC", "3C", "4C"}, 0},
       {"all thirteen spades",
        {"AS", "KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"},
        13},
       {"the run stops at the first missing spade",
        {"AS", "QS", "JS", "2H", "3H", "4H", "5H", "6D", "7D", "8D", "9C", "TC", "JC"},
        2},
       {"four aces and four kings, no spade",
        {"AH", "AD", "AC", "KH", "KD", "KC", "2H", "3H", "4D", "5D", "6C", "7C", "8C"},
        4},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Bids of -1 leave every seat still to bid, so the computer's turn below makes a bid.
      TableClear({-1, -1, -1, -1});
      harness.CardsPlace(Hand(1), c.hand);
      EXPECT_EQ(game.BidEstimate(game.players[1]), c.estimate);
      // The written formula must give the same figure for each case as the game.
      EXPECT_EQ(RulesEstimate(Hand(1)), c.estimate);
      game.playerActiveID = 1;
      // The turn must queue exactly one action: a choice command carrying the estimate as its bid.
      game.AITurnTake();
      ASSERT_EQ(game.actionQueue.count, 1);
      EXPECT_EQ(game.actionQueue[0].command.type, COMMAND_CHOICE);
      EXPECT_EQ(game.actionQueue[0].command.intParam0, c.estimate);
   }
}

TEST_F(SpadesTest, ComputerPlay)
{
   struct Case
   {
      const char* what;
      std::vector<i32> bids;
      // Tricks seats won earlier in the hand.
      std::vector<i32> won;
      i32 leader;
      // The current trick so far, from the leader; the player to choose sits after them.
      std::vector<std::string> table;
      std::vector<std::string> hand;
      i32 mode;
      std::string chosen;
   };
   const Case cases[] = {
       {"nil follows below the winner", {3, 0, 3, 3}, {}, 0, {"KH"}, {"AH", "QH", "9H", "2S"}, 1, "QH"},
       {"nil void discards its highest non-spade", {3, 0, 3, 3}, {}, 0, {"KH"}, {"AS", "9D", "JC"}, 1, "JC"},
       {"nil void under a spade: a lower spade",
        {3, 3, 0, 3},
        {},
        0,
        {"2H", "5S"},
        {"AS", "3S", "KD"},
        1,
        "3S"},
       {"nil void under a spade, none lower", {3, 3, 0, 3}, {}, 0, {"2H", "2S"}, {"AS", "3S", "KD"}, 1, "KD"},
       {"partner winning: the lowest of the suit",
        {3, 3, 3, 3},
        {},
        0,
        {"AH", "3H"},
        {"KH", "4H", "2S"},
        2,
        "4H"},
       {"partner winning, void: the lowest non-spade",
        {3, 3, 3, 3},
        {},
        0,
        {"AH", "3H"},
        {"KS", "9D", "4C"},
        2,
        "4C"},
       {"leading before spades break: the highest non-spade",
        {3, 3, 3, 3},
        {},
        1,
        {},
        {"AS", "KH", "3D"},
        0,
        "KH"},
       {"the cheapest card that wins", {3, 3, 3, 3}, {}, 0, {"9H"}, {"KH", "TH", "2H", "AS"}, 0, "TH"},
       {"void: the lowest spade trumps", {3, 3, 3, 3}, {}, 0, {"9H"}, {"3S", "AS", "4D"}, 0, "3S"},
       {"no card wins: the lowest of the suit", {3, 3, 3, 3}, {}, 0, {"AH"}, {"KH", "2H"}, 0, "2H"},
       {"contract made beside a nil partner: duck",
        {3, 1, 3, 0},
        {1},
        0,
        {"9H"},
        {"KH", "8H", "2H"},
        1,
        "8H"},
       {"the team's contract made: duck", {2, 1, 3, 1}, {1, 3}, 0, {"9H"}, {"KH", "8H", "2H"}, 1, "8H"},
       {"leading while ducking: the lowest non-spade", {3, 0, 3, 3}, {}, 1, {}, {"2S", "KH", "5D"}, 1, "5D"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.bids);
      // Earlier wins let a case start with a contract already made. In "the team's contract made",
      // seats 1 and 3 bid 1 each and each has won one trick.
      TricksWon(c.won);
      TrickLay(c.leader, c.table);
      // The chooser sits after the last card on the table; leader 0 with two cards makes seat 2
      // choose.
      const i32 seat = (c.leader + static_cast<i32>(c.table.size())) % 4;
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      // The cases pair mode 1 with nil and ducking play, mode 2 with a partner already winning,
      // and mode 0 with the rest.
      EXPECT_EQ(game.AIPlayModeGet(), c.mode);
      const Card* chosen = game.AICardChoose();
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(harness.PileText(chosen->pile).find(""), 0u);
      EXPECT_EQ(chosen, Find(c.chosen)) << "chose rank " << chosen->rank << " suit " << chosen->suit;
      // Whatever the computer picks must also be legal by the written rules.
      EXPECT_TRUE(game.RulesAllowCheck(chosen));
   }
   Options()->ItemStringSet("FirstTrickLeader", "TwoOfClubs");
   TableClear();
   TrickLay(2, {});
   harness.CardsPlace(Hand(2), {"AH", "2C", "KC"});
   // No trick has been taken yet, so under this option seat 2 must lead the two of clubs, even
   // though it holds the ace of hearts.
   EXPECT_EQ(game.AICardChoose(), Find("2C")) << "the two of clubs leads";
   Options()->ItemStringSet("FirstTrickLeader", "LeftOfDealer");
}

// A bid command outside nil..double nil, as a saved queue or a script could carry it, changes
// nothing and says so in one log line; a bid inside the range is then taken.
TEST_F(SpadesTest, BidCommandsOutsideTheirRangeAreRefusedWithALogLine)
{
   // A human seat 0 makes the bidding wait there for a posted command.
   game.players[0]->human = true;
   game.GameNew();
   ASSERT_TRUE(HumanBiddingReach(game, harness));
   // Three bids are tried: one below nil, one above double nil and a large negative value. Each
   // must leave seat 0's bid as it was.
   BidsRefusedCheck(game, harness, "Spades::CommandExecute",
                    {SPADES_BID_NIL - 1, SPADES_BID_DOUBLE_NIL + 1, -1000000},
                    [this]() { return Seat(0)->bid; });
   Command bid;
   bid.type = COMMAND_CHOICE;
   bid.intParam0 = 3;
   // 3 lies in range and is taken once the queue has run.
   game.CommandPost(bid, 0);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   EXPECT_EQ(Seat(0)->bid, 3);
   game.players[0]->human = false;
}

// The human bids through the command the popup posts: once, in turn, double nil blind included;
// a bid saved while the human is to bid is asked and counted once after the load.
TEST_F(SpadesTest, HumanBidsOnceAcrossASave)
{
   game.players[0]->human = true;
   game.GameNew();
   ASSERT_TRUE(HumanBiddingReach(game, harness));
   Command bid;
   bid.type = COMMAND_CHOICE;
   // 99 is out of range, so the seat stays at -1, still to bid.
   bid.intParam0 = 99;
   game.CommandPost(bid, 0);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   EXPECT_EQ(Seat(0)->bid, -1) << "a bid out of range is refused";

   // Saved while the human is still to bid; the fresh game must reopen that same turn after the
   // load.
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   CheckedSpades fresh;
   // The fresh game becomes the harness's game until the end, where the fixture's game is entered
   // again for TearDown.
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   ASSERT_TRUE(fresh.Load(saved.get()));
   ASSERT_TRUE(fresh.HumanTurnCheck() && fresh.BiddingCheck());
   // Double nil, then a second press that arrives after the turn passed.
   bid.intParam0 = 14;
   fresh.CommandPost(bid, 0);
   bid.intParam0 = 5;
   fresh.CommandPost(bid, 0);
   // The first frame takes the double nil. The second press then arrives after the turn has passed
   // and must not become any bid.
   harness.Frame();
   harness.Frame();
   EXPECT_EQ(dynamic_cast<SpadesPlayer*>(fresh.players[0])->bid, 14);
   i32 bidders = 0;
   // Frames run until the first trick opens (trickIndexCurrent stops being negative) or 20000
   // frames have passed.
   for (i32 frame = 0; frame < 20000 && fresh.trickIndexCurrent < 0; ++frame)
   {
      harness.Frame();
   }
   for (i32 i = 0; i < 4; ++i)
   {
      const i32 value = dynamic_cast<SpadesPlayer*>(fresh.players[i])->bid;
      bidders += value >= 0 ? 1 : 0;
      // The late 5 must not show up as any seat's bid.
      EXPECT_NE(value, 5) << "seat " << i;
   }
   EXPECT_EQ(bidders, 4);
   EXPECT_EQ(dynamic_cast<SpadesPlayer*>(fresh.players[0])->bid, 14);
   // The three computer seats bid once each in total. Those that bid before the save are counted
   // in game, the rest in fresh.
   EXPECT_EQ(game.bids + fresh.bids, 3) << "each computer bid once";
   EXPECT_EQ(fresh.violations, 0);
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

// ---- Seeded games ----

struct Tally
{
   // Hands judged by HandJudge.
   i32 hands = 0;
   // Nil or double-nil bids seen, counted per seat per hand.
   i32 nils = 0;
   // Side-hands in which ten bags were paid for.
   i32 bagPenalties = 0;
   // Games that ended with equal scores.
   i32 draws = 0;
};

// The end of a hand judged by the rules: thirteen tricks of four distinct cards each, 52 cards
// taken, and each side's points and bags.
void HandJudge(CheckedSpades& game, const std::vector<i32>& scoresBefore, const std::vector<i32>& bagsBefore,
               Tally& tally)
{
   // The history cards of all four seats: 52 distinct ids with no -1 show that each card was
   // played exactly once and every trick was recorded.
   std::set<i32> seen;
   i32 taken = 0;
   for (i32 p = 0; p < 4; ++p)
   {
      const SpadesPlayer* seat = dynamic_cast<SpadesPlayer*>(game.players[p]);
      EXPECT_EQ(seat->trickHistory.count, 13);
      for (i32 t = 0; t < seat->trickHistory.count; ++t)
      {
         seen.insert(seat->HistoryCardGet(t));
      }
      taken += game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, p)->cards.count;
      // Both nil and double nil count, one per seat that bid either.
      tally.nils += RulesNil(seat->bid) ? 1 : 0;
   }
   EXPECT_EQ(seen.size(), 52u);
   EXPECT_EQ(seen.count(-1), 0u);
   EXPECT_EQ(taken, 52);
   for (i32 side = 0; side < 2; ++side)
   {
      const SpadesPlayer* a = dynamic_cast<SpadesPlayer*>(game.players[side]);
      const SpadesPlayer* b = dynamic_cast<SpadesPlayer*>(game.players[side + 2]);
      // Each trick's four cards go to the winner's Take pile, so the tricks won are a quarter of
      // the pile; 20 cards make 5 tricks.
      const i32 tA = game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, side)->cards.count / 4;
      const i32 tB = game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, side + 2)->cards.count / 4;
      // Seats side and side + 2 are partners; side 0 is seats 0 and 2.
      const RulesScore rules = RulesTeamScore(a->bid, b->bid, tA, tB, bagsBefore[side]);
      // Fewer bags after the hand than before: ten of them were paid for.
      tally.bagPenalties += rules.bags < bagsBefore[side] ? 1 : 0;
      // The score at the subgame's start plus the rules' points must equal the score now.
      EXPECT_EQ(game.teams[side]->minigameScore, scoresBefore[side] + rules.points) << "side " << side;
      EXPECT_EQ(dynamic_cast<SpadesTeam*>(game.teams[side])->bags, rules.bags) << "side " << side;
   }
}

// Plays until the game ends (or until stopFrame); framesOut counts the frames played.
bool GamePlay(CardGameHarness& harness, CheckedSpades& game, i32 maxFrames, Tally& tally, i32 stopFrame = -1,
              i32* framesOut = nullptr)
{
   // A loaded game may stand inside a hand; its bags change only when the hand is scored.
   std::vector<i32> bags = {game.Side(0)->bags, game.Side(1)->bags};
   // Each frame: note the bags while no trick is open, then step once. When nothing is queued or
   // moving and a hand or the game has ended, judge the hand. At the game's end, also check the
   // totals and winner flags.
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (framesOut)
      {
         *framesOut = frame;
      }
      // Returns before stepping that frame, leaving the game mid-way for a save.
      if (frame == stopFrame)
      {
         return true;
      }
      // No trick is open, so this hand's scoring has not yet changed the bags.
      if (game.trickIndexCurrent < 0)
      {
         // The bags before the hand's scoring.
         bags = {game.Side(0)->bags, game.Side(1)->bags};
      }
      harness.Frame();
      // Ends are judged only once nothing is queued or animating, so the piles and scores are
      // settled.
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         HandJudge(game, {game.teams[0]->minigameScoreSubgameBegin, game.teams[1]->minigameScoreSubgameBegin},
                   bags, tally);
         tally.hands++;
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const i32 a = game.teams[0]->minigameScore;
            const i32 b = game.teams[1]->minigameScore;
            const i32 win = game.WinConditionGet();
            const i32 lose = game.LoseConditionGet();
            // A finished game must have some side at or past the winning total or at or below the
            // losing one.
            EXPECT_TRUE(a >= win || b >= win || a <= lose || b <= lose);
            EXPECT_EQ(game.teams[0]->minigameWinner, a > b);
            EXPECT_EQ(game.teams[1]->minigameWinner, b > a);
            // A drawn result exactly when the two scores are equal.
            EXPECT_EQ(game.gameResult == MINIGAME_RESULT_DRAWN, a == b);
            tally.draws += a == b ? 1 : 0;
            return true;
         }
         // The results' OK.
         game.ResultsContinue();
      }
   }
   // maxFrames passed without an end; callers report this as a hung game.
   return false;
}

std::string FinalDocument(CheckedSpades& game)
{
   // Saves the game to JSON text so two runs can be compared as strings.
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The gameTimer entry is removed, so the comparison rests on the remaining saved state.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(SpadesTest, SeededGames)
{
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   const char* const wins[] = {"250Points", "500Points", "750Points", "1000Points"};
   const char* const loses[] = {"Negative100Points", "Negative200Points", "Negative300Points",
                                "Negative400Points"};
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   Tally tally;
   i32 reloads = 0;
   i32 bids = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   // One game, through a save and a load: under the sanitizers a game costs fifty times as much.
   const i32 games = 1;
#else
   const i32 games = 200;
#endif
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // Options cycle with the seed: win total by seed mod 4, lose total by seed/4 mod 4, leader
      // by seed/16, blind bidding by seed/32 and sorting by seed mod 3. Seed 37 plays 500Points,
      // Negative200Points (37/4 = 9, 9 mod 4 = 1), LeftOfDealer (37/16 = 2, even), NoBlindBid
      // false (37/32 = 1) and Descending (37 mod 3 = 1).
      Options()->ItemStringSet("WinCondition", wins[seed % 4]);
      Options()->ItemStringSet("LoseCondition", loses[(seed / 4) % 4]);
      Options()->ItemStringSet("FirstTrickLeader", (seed / 16) % 2 ? "TwoOfClubs" : "LeftOfDealer");
      Options()->ItemBoolSet("NoBlindBid", (seed / 32) % 2 == 0);
      Options()->ItemStringSet("CardSorting", sortings[seed % 3]);
      auto begin = [&](CheckedSpades& which)
      {
         // Both seeds derive from the game number, so replaying the same seed repeats the game.
         // That is what lets the reloaded run be compared with the uninterrupted one.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // The seat the human takes is played by the computer too.
         CardGameHarness::ComputerSeatSet(which, 0);
      };
      begin(game);
      i32 length = 0;
      ASSERT_TRUE(GamePlay(harness, game, 400000, tally, -1, &length)) << "the game hung";
      // A whole game must pass without a single disagreement with the written rules.
      ASSERT_EQ(game.violations, 0);
      bids += game.bids;
      game.bids = 0;
      // One game in ten, and the last, is played again through a save and a load.
      if (seed % 10 != 0 && seed != games)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      Tally ignored;
      // A frame inside the game: a finished game is not what a player saves.
      const i32 stop = 50 + (seed * 7919) % std::max(1, length - 100);
      // The same seeds replay the first game up to the stop frame.
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedSpades fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving the freshly loaded game must reproduce the saved text exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      // Broken by the save and load, the game must still end in the same document as without the
      // break.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // Reloads happen at seeds 10, 20 and so on, plus the last seed when it is not a multiple of
   // ten: 200 games give 20, and one game gives 1.
   EXPECT_EQ(reloads, games / 10 + (games % 10 != 0 ? 1 : 0));
   // Only a long run is expected to contain a nil bid and a ten-bag penalty.
   if (games >= 100)
   {
      EXPECT_GT(tally.nils, 0) << "some computer bid nil";
      EXPECT_GT(tally.bagPenalties, 0) << "some side paid for ten bags";
   }
   // Every seat is computer-played, so each hand adds four counted bids and the total is a
   // multiple of four.
   EXPECT_EQ(bids % 4, 0);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %d draws, %.1f games per second\n", games, tally.hands, tally.draws,
               games / seconds);
}

TEST_F(SpadesTest, GamesSavedWhileTheFirstHandIsDealtEndAsUninterrupted)
{
   // Seat 0 played by the computer, the game saved while its first hand is dealt and loaded into a
   // fresh game: it ends as it does without the break.
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   const struct
   {
      i32 seed;
      const char* win;
      const char* lose;
      const char* leader;
      bool noBlindBid;
      const char* sorting;
      i32 frame;
   } cases[] = {{240, "250Points", "Negative100Points", "TwoOfClubs", false, "Ascending", 1},
                {70, "750Points", "Negative200Points", "LeftOfDealer", true, "Descending", 11},
                {38, "750Points", "Negative200Points", "LeftOfDealer", false, "Unsorted", 27}};
   // Each case's frame falls while the first hand is being dealt, as the check on seat 0's hand
   // below requires.
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.seed);
      Options()->ItemStringSet("WinCondition", c.win);
      Options()->ItemStringSet("LoseCondition", c.lose);
      Options()->ItemStringSet("FirstTrickLeader", c.leader);
      Options()->ItemBoolSet("NoBlindBid", c.noBlindBid);
      Options()->ItemStringSet("CardSorting", c.sorting);
      auto begin = [&]()
      {
         game.seed1 = static_cast<u32>(c.seed) * 7919u;
         game.seed2 = static_cast<u32>(c.seed) * 104729u;
         game.GameNew();
         CardGameHarness::ComputerSeatSet(game, 0);
      };
      Tally ignored;
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored));
      const std::string uninterrupted = FinalDocument(game);
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, c.frame));
      // Fewer than 13 cards in seat 0's hand show that the deal is still going on at the save.
      ASSERT_LT(game.PlayerHandGet(game.players[0])->cards.count, 13) << "saved while the cards are dealt";
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedSpades fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
}
} // namespace

// ---- The records of the other partnership trick games ----

class TrickRecordsTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      // Registers the Skat enumerations and every game's player, team and game records, so
      // ReflectionManager can find each type by name.
      TestTrickGameTypesRegister();
      ReflectionTypeInt::EnumerationRegister<SkatAnnouncementType>("Corvale::SkatAnnouncementType");
      ReflectionTypeInt::EnumerationRegister<SkatContractType>("Corvale::SkatContractType");
      ReflectionTypeInt::EnumerationRegister<SkatState>("Corvale::SkatState");
      PitchPlayer::ReflectionRegister();
      Pitch::ReflectionRegister();
      SkatPlayer::ReflectionRegister();
      Skat::ReflectionRegister();
      Whist::ReflectionRegister();
      SpadesPlayer::ReflectionRegister();
      SpadesTeam::ReflectionRegister();
      Spades::ReflectionRegister();
   }
   void TearDown() override { ReflectionManager::Deinit(); }
};

TEST_F(TrickRecordsTest, IdentitiesAndAnswers)
{
   struct Case
   {
      TrickTakingGame* game;
      i32 number;
      const char* key;
      i32 players;
      i32 teams;
      i32 tricks;
      bool trickPoints;
   };
   // The minimum and maximum player counts are checked against one number, so each game seats a
   // fixed count; Pitch and Skat report no teams.
   const Case cases[] = {
       {&Pitch::instance, 25, "Pitch", 4, 0, 6, true},
       {&Skat::instance, 31, "Skat", 3, 0, 10, true},
       {&Spades::instance, 32, "Spades", 4, 2, 13, false},
       {&Whist::instance, 37, "Whist", 4, 2, 13, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(c.game->GameNumberGet(), c.number);
      EXPECT_STREQ(c.game->GameNameGet(), c.key);
      EXPECT_EQ(std::string(c.game->ReflectionTypeNameGet()), std::string("Corvale::") + c.key);
      EXPECT_NE(ReflectionManager::TypeByNameGet(c.game->ReflectionTypeNameGet()), nullptr);
      EXPECT_EQ(c.game->PlayersMinimumGet(), c.players);
      EXPECT_EQ(c.game->PlayersMaximumGet(), c.players);
      EXPECT_EQ(c.game->TeamsCountGet(), c.teams);
      EXPECT_EQ(c.game->TricksPerHandGet(), c.tricks);
      EXPECT_EQ(c.game->TrickPointsShownCheck(), c.trickPoints);
   }
   EXPECT_STREQ(Skat::instance.TrickReviewLayerNameGet(), "TrickReviewPrevious3Players");
   EXPECT_STREQ(Skat::instance.TrickReviewHandLayerNameGet(), "TrickReviewHand3Players");

   // Each factory makes its own player (and Spades its own team), reset to a new hand.
   struct Made
   {
      Player* player;
      const char* type;
      i32 bid;
   };
   const Made made[] = {{Pitch::instance.PlayerCreate(), "Corvale::PitchPlayer", -1},
                        {Skat::instance.PlayerCreate(), "Corvale::SkatPlayer", -1},
                        {Spades::instance.PlayerCreate(), "Corvale::SpadesPlayer", -1},
                        {Whist::instance.PlayerCreate(), "Corvale::TrickTakingGamePlayer", -1}};
   for (const Made& m : made)
   {
      ASSERT_NE(m.player, nullptr);
      // Clear runs on each new player before the checks: no seat id, local, not human, and in both
      // the minigame and the subgame.
      m.player->Clear();
      EXPECT_STREQ(m.player->ReflectionTypeNameGet(), m.type);
      EXPECT_EQ(m.player->id, -1);
      EXPECT_TRUE(m.player->local && !m.player->human && m.player->minigameIn && m.player->subgameIn);
      m.player->Deinit();
      // Deinit, then MemoryDelete, releases what PlayerCreate returned.
      MemoryDelete(m.player);
   }
   SkatPlayer skat;
   skat.bid = 40;
   skat.resigned = true;
   // Clear resets a Skat player's bid to -1 and drops its resignation.
   skat.Clear();
   EXPECT_EQ(skat.bid, -1);
   EXPECT_FALSE(skat.resigned);
   PitchPlayer pitch;
   pitch.bid = 3;
   pitch.tookJackOfTrump = pitch.wonHighestGamePoints = true;
   pitch.gamePoints = 12;
   pitch.Clear();
   EXPECT_EQ(pitch.bid, -1);
   EXPECT_FALSE(pitch.tookJackOfTrump || pitch.wonHighestGamePoints);
   EXPECT_EQ(pitch.gamePoints, 0);
   // TeamCreate gives a SpadesTeam whose Clear zeroes both the bags and the score.
   Team* team = Spades::instance.TeamCreate();
   ASSERT_NE(team, nullptr);
   dynamic_cast<SpadesTeam*>(team)->bags = 7;
   team->minigameScore = 120;
   team->Clear();
   EXPECT_STREQ(team->ReflectionTypeNameGet(), "Corvale::SpadesTeam");
   EXPECT_EQ(dynamic_cast<SpadesTeam*>(team)->bags, 0);
   EXPECT_EQ(team->minigameScore, 0);
   team->Deinit();
   MemoryDelete(team);
}

TEST_F(TrickRecordsTest, SkatAndWhistStates)
{
   // Skat's own fields in order, its enumerations as numbers, the skat cards as arrays.
   Skat skat;
   skat.state = SKAT_STATE_DECLARING;
   skat.contractType = SKAT_CONTRACT_GRAND;
   skat.announcementType = SKAT_ANNOUNCEMENT_SCHNEIDER;
   JSONTest::ValuePointer written(JSONValue::New(HEAP_DEFAULT));
   // Saved through ReflectionManager, the enumeration fields come out as plain integers, checked
   // below.
   ASSERT_TRUE(ReflectionManager::JSONSave(&skat, written.get(), {}));
   struct Field
   {
      const char* name;
      i32 number;
   };
   // handIndex and matadorCount stay at 0 on a new Skat, and handSortContractType is expected at 2
   // without being set here.
   const Field numbers[] = {{"handIndex", 0},    {"announcementType", 1},
                            {"contractType", 4}, {"handSortContractType", 2},
                            {"state", 5},        {"matadorCount", 0}};
   for (const Field& field : numbers)
   {
      EXPECT_EQ(written->ItemGet(field.name)->IntValueGet(), field.number) << field.name;
   }
   for (const char* flag : {"declarerPickedUpSkat", "resignAvailableWhileDeclaring"})
   {
      EXPECT_EQ(written->ItemGet(flag)->TypeGet(), JSONValue::TYPE_BOOL) << flag;
   }
   for (const char* list : {"initialSkatCardIDs", "finalSkatCardIDs"})
   {
      EXPECT_EQ(written->ItemGet(list)->TypeGet(), JSONValue::TYPE_ARRAY) << list;
      // Both card-id lists must be written as empty arrays on a new game, not left out.
      EXPECT_EQ(written->ItemGet(list)->CountGet(), 0) << list;
   }
   // The record's own fields in their order.
   const auto* record =
       dynamic_cast<const ReflectionTypeObject*>(ReflectionManager::TypeByNameGet("Corvale::Skat"));
   ASSERT_NE(record, nullptr);
   std::vector<std::string> order;
   // The names are collected in the order the registered record lists its fields.
   for (i32 i = 0; i < record->fields.count; ++i)
   {
      order.push_back(record->fields[i]->name);
   }
   EXPECT_EQ(order, (std::vector<std::string>{"handIndex", "announcementType", "contractType",
                                              "handSortContractType", "state", "declarerPickedUpSkat",
                                              "matadorCount", "resignAvailableWhileDeclaring",
                                              "initialSkatCardIDs", "finalSkatCardIDs"}));

   // Whist adds nothing to the trick base's fields.
   Whist whist;
   JSONTest::ValuePointer whistWritten(JSONValue::New(HEAP_DEFAULT));
   JSONTest::ValuePointer baseWritten(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(ReflectionManager::JSONSave(&whist, whistWritten.get(), {}));
   ReflectionType* base = ReflectionManager::TypeByNameGet("Corvale::TrickTakingGame");
   ASSERT_NE(base, nullptr);
   // The same Whist object saved through the base type's record writes only base fields. Equal key
   // lists then mean Whist registers no fields of its own.
   ASSERT_TRUE(base->JSONSave(static_cast<TrickTakingGame*>(&whist), baseWritten.get(), {}));
   // Keys are gathered in iteration order, so both the names and their order must match.
   auto keys = [](const JSONValue* value)
   {
      std::vector<std::string> names;
      for (JSONValue::Iterator it = value->ItemsBegin(); it.ValidCheck(); it.Next())
      {
         names.push_back(it.node->key);
      }
      return names;
   };
   EXPECT_EQ(keys(whistWritten.get()), keys(baseWritten.get()));
   // The base must write at least one key; two empty lists would otherwise match trivially.
   EXPECT_FALSE(keys(baseWritten.get()).empty());
}
} // namespace TestSupport
} // namespace Corvale
