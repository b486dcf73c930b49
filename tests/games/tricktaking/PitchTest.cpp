// Pitch headless: the bidding with its passes, its five and its redeal, the computer's bids and
// cards, the legal play with trumping always allowed, the hand's points with the set-back, the cap
// on the others' gain and the target, one bid per seat, and many seeded games of four computer
// players judged by rules written out on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "games/tricktaking/Pitch.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

i32 RankValue(const Card* card)
{
   // The ace is mapped to 14 and every other card keeps its rank number, so within trump the ace
   // compares above the king.
   return card->rank == RANK_ACE ? 14 : card->rank;
}

i32 RulesCardPoints(const Card* card)
{
   // Game points per card: ten 10, ace 4, king 3, queen 2, jack 1. Any other rank is absent from
   // the map and scores 0. The ten is keyed by the literal 10, the same rank Find gives the
   // character 'T'.
   const std::map<i32, i32> points = {
       {10, 10}, {RANK_ACE, 4}, {RANK_KING, 3}, {RANK_QUEEN, 2}, {RANK_JACK, 1}};
   const auto found = points.find(card->rank);
   return found == points.end() ? 0 : found->second;
}

// The computer's bid from its aces, kings, twos and threes, the highest bid so far and how many
// have bid before it.
i32 RulesBid(const std::vector<const Card*>& hand, i32 highest, i32 biddersBefore)
{
   // Only aces, kings, twos and threes feed the estimate; every other rank is ignored.
   i32 aces = 0, kings = 0, twos = 0, threes = 0;
   for (const Card* card : hand)
   {
      aces += card->rank == RANK_ACE;
      kings += card->rank == RANK_KING;
      twos += card->rank == 2;
      threes += card->rank == 3;
   }
   i32 estimate = 0;
   // The estimate is the first tier that fits: four or more aces and kings give 4, two or more
   // with a two give 3, an ace with a two or a three gives 2, and anything else gives 0. Example:
   // AH AS KD 2C 7H 8S has three honours and a two, so 3.
   if (aces + kings >= 4)
   {
      estimate = 4;
   }
   else if (aces + kings >= 2 && twos > 0)
   {
      estimate = 3;
   }
   else if (aces > 0 && twos + threes > 0)
   {
      estimate = 2;
   }
   // Fewer than three earlier bids, with passes counted, means this seat does not speak last. It
   // bids its estimate only when that is strictly above the highest bid, and otherwise passes.
   if (biddersBefore < 3)
   {
      return estimate > highest ? estimate : 0;
   }
   // The last seat bids one above the highest, never below 2 and never above its estimate.
   // Example: estimate 4 facing 2 gives min(4, 3) = 3. Estimate 2 after three passes gives min(2,
   // 1) = 1, raised to 2. Estimate 3 facing 3 passes.
   return estimate <= highest || estimate == 0 ? 0 : std::max(2, std::min(estimate, highest + 1));
}

// The hand's points from the cards each seat holds at its end (Hand, Trick and Take piles):
// each seat's score change, with the bidder's bid.
std::vector<i32> RulesHandPoints(const std::vector<std::vector<const Card*>>& taken, i32 trump, i32 bidder,
                                 i32 bid, const std::vector<i32>& tricks, const std::vector<i32>& before,
                                 i32 target)
{
   // Each of high, low, jack and game holds the seat that won that point, or -1 for nobody. Jack
   // stays -1 when the trump jack was never taken, and game stays -1 when the top count is shared.
   i32 high = -1, low = -1, jack = -1, game = -1;
   const Card* highest = nullptr;
   const Card* lowest = nullptr;
   std::vector<i32> gamePoints(4, 0);
   // Game points are summed over every card a seat took, trump or not. Only trump cards go on to
   // the high, low and jack tests.
   for (i32 seat = 0; seat < 4; ++seat)
   {
      for (const Card* card : taken[seat])
      {
         gamePoints[seat] += RulesCardPoints(card);
         if (card->suit != trump)
         {
            continue;
         }
         // Two distinct trump cards never share a rank, so the strict comparisons leave high and
         // low each on one seat once any trump was taken.
         if (!highest || RankValue(card) > RankValue(highest))
         {
            highest = card;
            high = seat;
         }
         if (!lowest || RankValue(card) < RankValue(lowest))
         {
            lowest = card;
            low = seat;
         }
         jack = card->rank == RANK_JACK ? seat : jack;
      }
   }
   // Game goes only to a unique maximum. Example: seat 0 with TD AC and seat 2 with AS 2S TH both
   // have 14, so the tie leaves game at -1.
   const i32 most = *std::max_element(gamePoints.begin(), gamePoints.end());
   if (std::count(gamePoints.begin(), gamePoints.end(), most) == 1)
   {
      game = static_cast<i32>(std::find(gamePoints.begin(), gamePoints.end(), most) - gamePoints.begin());
   }
   // The fifth point needs a bid of at least 5, with the bidder holding all four points and at
   // least six tricks.
   const bool all =
       bid >= 5 && high == bidder && low == bidder && jack == bidder && game == bidder && tricks[bidder] >= 6;
   // Awards are paid in this order: high, low, jack, game, then the all-points point. The loop
   // below may stop partway, so the order decides who is paid.
   const std::vector<i32> winners = {high, low, jack, game, all ? bidder : -1};
   const i32 won = static_cast<i32>(std::count(winners.begin(), winners.end(), bidder));
   // The bid is made when the bidder fills at least as many of these five slots as it bid. A
   // bidder who is set loses the bid and gets nothing for the points it took.
   const bool made = won >= bid;
   std::vector<i32> change(4, 0);
   if (!made)
   {
      change[bidder] -= bid;
   }
   for (i32 winner : winners)
   {
      // A non-bidder stops gaining once its change reaches the bid. Example: a bid of 2 is set and
      // seat 1 holds high, low, jack and game. Seat 1 gets 1 for high and 1 for low, then jack and
      // game are skipped, giving {-2, 2, 0, 0}.
      if (winner < 0 || (winner == bidder ? !made : change[winner] >= bid))
      {
         continue;
      }
      change[winner]++;
      // The first award that brings a seat to the target ends all awarding. Example: seat 0 stands
      // at 6 with a target of 7 and takes high, which brings it to 7. The bidder's low and jack
      // are never paid, though its bid of 2 counts as made, giving {1, 0, 0, 0}.
      if (before[winner] + change[winner] >= target)
      {
         break;
      }
   }
   return change;
}

std::string PitchConsts()
{
   // The base text must contain this exact settings array. Otherwise find returns npos and
   // std::string::replace throws std::out_of_range. The replacement adds a GameOverCondition
   // setting with 11Points as its default.
   std::string text = TestTrickGameConsts();
   const std::string settings = R"([{"Name": "CardSorting", "Default": "Descending"}])";
   text.replace(
       text.find(settings), settings.size(),
       R"([{"Name": "CardSorting", "Default": "Descending"}, {"Name": "GameOverCondition", "Default": "11Points"}])");
   return text;
}

// Pitch without its GUI layer; every card a seat gives and every computer bid is judged by the
// rules.
class CheckedPitch : public Pitch
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // Matches the name SetUp registers for this type's reflection record.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedPitch"; }

   CardPile* Trick(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat); }
   CardPile* Take(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TAKE, -1, seat); }
   PitchPlayer* Seat(i32 seat) { return dynamic_cast<PitchPlayer*>(players[seat]); }

   // Rebuilds the current trick in play order from the four trick piles, each seat holding at most
   // one card.
   std::vector<const Card*> TableGet(i32 active)
   {
      i32 onTable = 0;
      for (i32 p = 0; p < 4; ++p)
      {
         onTable += Trick(p)->cards.count;
      }
      std::vector<const Card*> table;
      for (i32 k = 0; k < onTable; ++k)
      {
         // The cards on the table were laid by the onTable seats just before the active one.
         // Example: with seat 2 active and two cards down, this reads seats 0 then 1, so table[0]
         // is the card led. Adding 4 keeps the index non-negative.
         table.push_back(Trick((active + 4 - onTable + k) % 4)->CardTopGet());
      }
      return table;
   }

   bool RulesAllowCheck(const Card* card)
   {
      const Player* active = PlayerActiveGet();
      const CardPile* hand = PlayerHandGet(active);
      // No card is playable during bidding, from outside the active seat's hand, or once that seat
      // has a card in its trick pile; this enforces one card per seat and trick.
      if (bidding || !active || !card || !hand || card->pile != hand || Trick(active->id)->cards.count)
      {
         return false;
      }
      const std::vector<const Card*> table = TableGet(active->id);
      // Any card may be led. Otherwise a card may follow the led suit or be trump, and any card is
      // allowed when the hand has none of the led suit. Trump is allowed even when the hand could
      // follow suit.
      return table.empty() || card->suit == table[0]->suit || card->suit == trumpSuit ||
             hand->CardsOfSuitCount(table[0]->suit) == 0;
   }

   bool CommandExecute(const Command& command) override
   {
      const PitchPlayer* active = dynamic_cast<PitchPlayer*>(PlayerActiveGet());
      // The check runs before the base class handles the command, so the seats' bids still show
      // what the computer saw when it chose. Only computer choices made during bidding are judged.
      if (command.type == COMMAND_CHOICE && active && !active->human && BiddingCheck())
      {
         const CardPile* hand = PlayerHandGet(active);
         std::vector<const Card*> cards;
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            cards.push_back(hand->cards[i]);
         }
         // highest starts at -1 and seats with no bid (-1) leave it there, so with no bids
         // RulesBid sees -1, as in ComputerBids. before counts passes as well as bids.
         i32 highest = -1, before = 0;
         for (i32 p = 0; p < 4; ++p)
         {
            highest = std::max(highest, Seat(p)->bid);
            before += Seat(p)->bid >= 0 ? 1 : 0;
         }
         bids++;
         // Each posted bid that differs from the rules' bid counts as one violation.
         violations += command.intParam0 != RulesBid(cards, highest, before) ? 1 : 0;
      }
      if (command.type != COMMAND_CARD_CHOOSE)
      {
         return Pitch::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      // Keeping the card's pile from before the command lets the outcome be judged by whether the
      // card actually moved.
      const CardPile* before = card ? card->pile : nullptr;
      const bool allowed = RulesAllowCheck(card);
      const bool result = Pitch::CommandExecute(command);
      // A violation counts when a legal card did not move or an illegal one did. A null card is
      // never allowed and never moves, so it adds nothing.
      violations += (card && card->pile != before) != allowed ? 1 : 0;
      return result;
   }

   // The tests read these counters after play: violations must stay 0, and bids totals the
   // computer bids that were checked.
   i32 violations = 0;
   i32 bids = 0;
};

class PitchTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      // Types are registered before any game is entered. CheckedPitch gets its own record with
      // Pitch as its base.
      TestTrickGameTypesRegister();
      PitchPlayer::ReflectionRegister();
      Pitch::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedPitch>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedPitch");
      record->BaseAdd(typeid(Pitch).name());
      ReflectionManager::TypeRegister(record);
      // The same consts text is written as the game's script file and also set as the harness's
      // entered consts.
      harness.FileWrite("Scripts/Minigames/Pitch.json", PitchConsts());
      harness.enteredConsts = PitchConsts();
      // The fixed entry seeds 12345 and 67890 are the ones the save-and-load tests re-enter with
      // after using a fresh game.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      // Reflection is torn down after each test, so SetUp registers every type again.
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("Pitch"); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   CardPile* Draw() { return game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1); }
   Card* Find(const std::string& name)
   {
      // A card name is a rank character followed by a suit character. The rank is its index in
      // this string and the suit its index in the suit string. Example: "TD" gives rank 10 and
      // suit 2, and "AH" gives rank 1 and suit 0.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card back in the Draw pile, the hand's records empty, bidding over with the bids given.
   void TableClear(const std::vector<i32>& bids = {-1, -1, -1, -1})
   {
      // Pending actions and animations are finished before gathering. The queue is cleared again
      // after HandBegin so nothing it queued runs, and the test lays the table itself.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(Draw());
      game.CardAnimationsFinish();
      game.HandBegin();
      game.ActionQueueClear();
      // Every seat's bid is taken from bids, and its point flags and game points are reset, so
      // nothing carries over from an earlier case.
      for (i32 i = 0; i < 4; ++i)
      {
         PitchPlayer* seat = game.Seat(i);
         seat->bid = bids[i];
         seat->tookHighestTrump = seat->tookLowestTrump = seat->tookJackOfTrump = false;
         seat->wonHighestGamePoints = false;
         seat->gamePoints = 0;
      }
      // Bidding is forced off so that card play is judged by the play rules.
      game.bidding = false;
   }

   void TrickLay(i32 leader, const std::vector<std::string>& cards)
   {
      // The leader is made active before TrickBegin. Cards go to the seats in turn from the
      // leader, and each is also recorded in that seat's history for the current trick.
      game.playerActiveID = leader;
      game.TrickBegin();
      for (i32 k = 0; k < static_cast<i32>(cards.size()); ++k)
      {
         const i32 seat = (leader + k) % 4;
         harness.CardsPlace(game.Trick(seat), {cards[k] + "*"});
         game.Seat(seat)->HistoryCardSet(game.trickIndexCurrent, Find(cards[k]));
      }
   }

   void BidPost(i32 bid)
   {
      Command command;
      command.type = COMMAND_CHOICE;
      command.intParam0 = bid;
      // The command is only queued; the tests run the harness until idle before reading its
      // effect.
      game.CommandPost(command, 0);
   }

   // The deal done and the first bidder on turn, no computer bidding by itself.
   void BiddingReach()
   {
      // Making every seat human stops any computer from bidding on its own, so the test posts each
      // bid. The deal must finish within 5000 frames.
      game.GameNew();
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->human = true;
      }
      ASSERT_TRUE(harness.RunUntilIdle(5000));
      ASSERT_TRUE(game.bidding);
   }

   CardGameHarness harness;
   CheckedPitch game;
};

TEST_F(PitchTest, TheDealInTwoPasses)
{
   game.GameNew();
   // Seats played from elsewhere: nobody bids by itself.
   for (i32 p = 1; p < 4; ++p)
   {
      // Seats 1 to 3 are marked not local, so nothing bids for them while the deal runs.
      game.players[p]->local = false;
   }
   const i32 dealer = game.dealerPlayerID;
   // The first seat to act is the one after the dealer.
   EXPECT_EQ(game.playerActiveID, (dealer + 1) % 4);
   i32 dealtTo[4] = {};
   // Frames run until the harness is idle, at most 5000, and the hands are then read once.
   for (i32 frame = 0; frame < 5000 && !harness.IdleCheck(); ++frame)
   {
      harness.Frame();
   }
   for (i32 p = 0; p < 4; ++p)
   {
      dealtTo[p] = Hand(p)->cards.count;
      EXPECT_EQ(dealtTo[p], 6) << p;
   }
   // Twenty-four cards dealt, six to each of four seats, leave 28 in the Draw pile.
   EXPECT_EQ(Draw()->cards.count, 28);
   EXPECT_TRUE(game.bidding);
   // No trump is shown during bidding; the first card led names it later.
   EXPECT_EQ(game.trumpIndication, TRUMP_INDICATION_NONE);
   for (i32 i = 0; i < 6; ++i)
   {
      EXPECT_TRUE(Hand(0)->cards[i]->faceUp) << "the human's hand";
      EXPECT_FALSE(Hand(1)->cards[i]->faceUp) << "a computer's hand";
   }
}

TEST_F(PitchTest, Bidding)
{
   struct Case
   {
      const char* what;
      // Bids posted in turn from the first bidder.
      std::vector<i32> bids;
      // Bids recorded by seat, counted from the first bidder, while bidding goes on (-1 none);
      // once it ends, the winner's alone.
      std::vector<i32> recorded;
      bool over;
      // Seats after the dealer of the winner.
      i32 winner;
   };
   // Trace of "only higher bids count": the first seat bids 3, then the second seat's 2 and 3 are
   // both refused as not above 3, so the turn stays and only the first bid is recorded. In "a 5
   // ends it at once", the 5 closes bidding and only the winner's bid remains.
   const Case cases[] = {
       {"a pass and a bid", {0, 2}, {0, 2, -1, -1}, false, -1},
       {"only higher bids count", {3, 2, 3}, {3, -1, -1, -1}, false, -1},
       {"a bid of 1 is no bid", {1}, {-1, -1, -1, -1}, false, -1},
       {"a 5 ends it at once", {2, 5}, {-1, 5, -1, -1}, true, 1},
       {"the highest of four", {2, 0, 4, 0}, {-1, -1, 4, -1}, true, 2},
       {"the dealer outbids last", {0, 0, 2, 3}, {-1, -1, -1, 3}, true, 3},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      ASSERT_NO_FATAL_FAILURE(BiddingReach());
      // Seats are counted from the first bidder, the seat after the dealer.
      const i32 first = game.playerActiveID;
      for (i32 bid : c.bids)
      {
         BidPost(bid);
         ASSERT_TRUE(harness.RunUntilIdle(2000));
      }
      EXPECT_EQ(game.bidding, !c.over);
      for (i32 k = 0; k < 4; ++k)
      {
         EXPECT_EQ(game.Seat((first + k) % 4)->bid, c.recorded[k]) << "seat " << k << " after the dealer";
      }
      if (c.over)
      {
         // When bidding ends, the winning bidder leads trick 0.
         EXPECT_EQ(game.playerActiveID, (first + c.winner) % 4) << "the bidder leads";
         EXPECT_EQ(game.trickIndexCurrent, 0);
      }
   }
   // Everyone passes: the deal passes on and the bidding starts again.
   ASSERT_NO_FATAL_FAILURE(BiddingReach());
   // The dealer is read before the four passes so the move to the next seat can be checked.
   const i32 dealer = game.dealerPlayerID;
   for (i32 k = 0; k < 4; ++k)
   {
      BidPost(0);
      ASSERT_TRUE(harness.RunUntilIdle(5000));
   }
   EXPECT_EQ(game.dealerPlayerID, (dealer + 1) % 4);
   EXPECT_TRUE(game.bidding);
   for (i32 p = 0; p < 4; ++p)
   {
      EXPECT_EQ(game.Seat(p)->bid, -1);
      // Each hand is dealt again to six cards and every bid is cleared to -1.
      EXPECT_EQ(Hand(p)->cards.count, 6);
   }
}

// A bid command outside pass and 2..5 changes nothing and says so in one log line; the bidder
// keeps the turn, and a bid inside the range is then taken.
TEST_F(PitchTest, BidCommandsOutsideTheirRangeAreRefusedWithALogLine)
{
   ASSERT_NO_FATAL_FAILURE(BiddingReach());
   const i32 first = game.playerActiveID;
   // The values tried are -1, one below the lowest bid, one above the highest bid and a very large
   // number. Each must be refused without moving the turn.
   for (i32 value : {-1, PITCH_BID_MIN - 1, PITCH_BID_MAX + 1, 1000000})
   {
      SCOPED_TRACE(value);
      // Each capture holds only the lines logged while its own value was handled.
      LogCapture log;
      BidPost(value);
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      EXPECT_EQ(game.Seat(first)->bid, -1);
      EXPECT_EQ(game.playerActiveID, first) << "the turn stays";
      EXPECT_TRUE(game.bidding);
      EXPECT_EQ(log.text, "Pitch::CommandExecute -- the bid " + std::to_string(value) +
                              " is not a pass nor above the highest bid\n");
   }
   // After the refusals the same seat still holds the turn and can bid normally.
   BidPost(PITCH_BID_MIN);
   ASSERT_TRUE(harness.RunUntilIdle(2000));
   EXPECT_EQ(game.Seat(first)->bid, PITCH_BID_MIN);
}

// A bid posted twice (a quick second press) counts once and the turn passes once.
TEST_F(PitchTest, ABidCountsOnce)
{
   ASSERT_NO_FATAL_FAILURE(BiddingReach());
   const i32 first = game.playerActiveID;
   // Both bids are posted before any frame runs. Only the first is taken, and the 3 is not applied
   // to the next seat either, which is human here and so makes no bid of its own.
   BidPost(2);
   BidPost(3);
   ASSERT_TRUE(harness.RunUntilIdle(2000));
   EXPECT_EQ(game.Seat(first)->bid, 2);
   EXPECT_EQ(game.playerActiveID, (first + 1) % 4);
   EXPECT_EQ(game.Seat((first + 1) % 4)->bid, -1);
}

TEST_F(PitchTest, ComputerBids)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> hand;
      // Bids already made, from the first bidder.
      std::vector<i32> before;
      i32 bid;
   };
   const Case cases[] = {
       {"two aces, a king and a two open with 3", {"AH", "AS", "KD", "2C", "7H", "8S"}, {}, 3},
       {"the dealer with the same hand facing 3 passes", {"AH", "AS", "KD", "2C", "7H", "8S"}, {3, 0, 0}, 0},
       {"the dealer with four honours facing 2 bids 3", {"AH", "AS", "KD", "KC", "7H", "8S"}, {2, 0, 0}, 3},
       {"the dealer with four honours facing 4 passes", {"AH", "AS", "KD", "KC", "7H", "8S"}, {0, 4, 0}, 0},
       {"the dealer after three passes bids at least 2", {"AH", "3S", "9D", "8C", "7H", "8S"}, {0, 0, 0}, 2},
       {"an ace and a three open with 2", {"AH", "3S", "9D", "8C", "7H", "8S"}, {}, 2},
       {"an ace alone passes", {"AH", "4S", "9D", "8C", "7H", "8S"}, {}, 0},
       {"two kings and a two open with 3", {"KH", "KS", "2D", "8C", "7H", "8S"}, {}, 3},
       {"not above the highest: a pass", {"AH", "AS", "KD", "2C", "7H", "8S"}, {3}, 0},
       {"the dealer with nothing passes", {"4H", "5S", "9D", "8C", "7H", "8S"}, {0, 0, 0}, 0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear();
      game.bidding = true;
      // Seat 3 deals, so bidding opens at seat 0, and the seat to bid is the count of bids already
      // made. Three earlier bids put the dealer on turn.
      game.DealerSet(game.players[3]);
      for (size_t k = 0; k < c.before.size(); ++k)
      {
         game.Seat(static_cast<i32>(k))->bid = c.before[k];
      }
      const i32 seat = static_cast<i32>(c.before.size());
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      // AIBidChoose is compared with the expected value here and, below, with RulesBid given the
      // same hand, highest bid and count.
      EXPECT_EQ(game.AIBidChoose(game.Seat(seat)), c.bid);
      std::vector<const Card*> cards;
      for (const std::string& name : c.hand)
      {
         cards.push_back(Find(name));
      }
      // With no earlier bids, highest stays -1, as CheckedPitch::CommandExecute computes it.
      i32 highest = -1;
      for (i32 b : c.before)
      {
         highest = std::max(highest, b);
      }
      EXPECT_EQ(RulesBid(cards, highest, seat), c.bid) << "the rules written out";
   }
}

TEST_F(PitchTest, PlayableCardsAndTheTrumpNamed)
{
   struct Case
   {
      const char* what;
      i32 trump;
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string legal;
   };
   const Case cases[] = {
       {"leading: any card", SUIT_NONE, {}, {"2H", "AS", "3D"}, "2H AS 3D"},
       {"follow the suit led, or trump", SUIT_SPADES, {"9H"}, {"2H", "AS", "3D"}, "2H AS"},
       {"void: any card", SUIT_SPADES, {"9H"}, {"AS", "3D"}, "AS 3D"},
       {"trump led: follow with trump", SUIT_SPADES, {"9S"}, {"2H", "AS", "3D"}, "AS"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear({-1, -1, -1, -1});
      game.trumpSuit = c.trump;
      TrickLay(0, c.table);
      // With leader 0, the seat to play is the number of cards already laid.
      const i32 seat = static_cast<i32>(c.table.size());
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      std::string legal;
      for (const std::string& name : c.hand)
      {
         // The game's own check must agree with the rules card by card. The legal string lists the
         // playable cards in hand order, joined by spaces.
         const bool playable = game.CardPlayableCheck(Find(name));
         EXPECT_EQ(playable, game.RulesAllowCheck(Find(name))) << name;
         legal += playable ? (legal.empty() ? "" : " ") + name : "";
      }
      EXPECT_EQ(legal, c.legal);
   }
   // The first card led names trump and shows it.
   TableClear({-1, 3, -1, -1});
   game.playerActiveID = 1;
   game.TrickBegin();
   harness.CardsPlace(Hand(1), {"8D", "AS"});
   game.CardChoose(Find("8D"));
   game.CardAnimationsFinish();
   EXPECT_EQ(game.trumpSuit, SUIT_DIAMONDS);
   EXPECT_EQ(game.trumpIndication, SUIT_DIAMONDS);
   game.CardChoose(Find("AS"));
   EXPECT_EQ(Find("AS")->pile, Hand(1)) << "one card per seat and trick";
   EXPECT_EQ(game.trumpSuit, SUIT_DIAMONDS);
}

TEST_F(PitchTest, HandPoints)
{
   struct Case
   {
      const char* what;
      i32 trump;
      i32 bidder, bid;
      // The cards each seat took; the bidder's tricks (the others' are not read).
      std::vector<std::vector<std::string>> taken;
      i32 bidderTricks;
      std::vector<i32> before;
      const char* target;
      std::vector<i32> change;
   };
   const Case cases[] = {
       {"high and low to the bidder, jack and game elsewhere",
        SUIT_HEARTS,
        0,
        2,
        {{"AH", "2H"}, {"JH", "TD", "TC"}, {"5S"}, {"3H"}},
        3,
        {0, 0, 0, 0},
        "11Points",
        {2, 2, 0, 0}},
       {"low goes to whoever captured it",
        SUIT_HEARTS,
        0,
        2,
        {{"AH", "TD"}, {"2H"}, {}, {"QC"}},
        3,
        {0, 0, 0, 0},
        "11Points",
        {2, 1, 0, 0}},
       {"the jack undealt: no jack point",
        SUIT_CLUBS,
        1,
        2,
        {{}, {"AC", "3C", "TH"}, {"2C"}, {}},
        3,
        {0, 0, 0, 0},
        "11Points",
        {0, 2, 1, 0}},
       {"a tie for game: no game point",
        SUIT_SPADES,
        2,
        2,
        {{"TD", "AC"}, {}, {"AS", "2S", "TH"}, {}},
        3,
        {0, 0, 0, 0},
        "11Points",
        {0, 0, 2, 0}},
       {"set back: the bid of 3 with high and game only",
        SUIT_SPADES,
        0,
        3,
        {{"AS", "TD", "TH"}, {"2S"}, {"JS"}, {}},
        4,
        {5, 0, 0, 0},
        "11Points",
        {-3, 1, 1, 0}},
       {"a bid of 5 with every trick and point scores 5",
        SUIT_HEARTS,
        3,
        5,
        {{}, {}, {}, {"AH", "2H", "JH", "TD"}},
        6,
        {0, 0, 0, 0},
        "21Points",
        {0, 0, 0, 5}},
       {"a bid of 5 with all four points but a trick missing is set",
        SUIT_HEARTS,
        3,
        5,
        {{"4D"}, {}, {}, {"AH", "2H", "JH", "TD"}},
        5,
        {0, 0, 0, 0},
        "21Points",
        {0, 0, 0, -5}},
       {"the others gain at most the bid",
        SUIT_DIAMONDS,
        0,
        2,
        {{"4C"}, {"AD", "2D", "JD", "TC", "TS"}, {}, {}},
        1,
        {0, 0, 0, 0},
        "11Points",
        {-2, 2, 0, 0}},
       {"the awards stop at the target",
        SUIT_HEARTS,
        1,
        2,
        {{"AH", "TD"}, {"2H", "JH"}, {}, {}},
        3,
        {6, 0, 0, 0},
        "7Points",
        {1, 0, 0, 0}},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // The target is set through the profile options for each case; GameOverConditionGet then
      // reads it back as a number.
      Options()->ItemStringSet("GameOverCondition", c.target);
      std::vector<i32> bids(4, -1);
      bids[c.bidder] = c.bid;
      TableClear(bids);
      game.trumpSuit = c.trump;
      // Each seat's cards in tricks it won, four to a trick; the bidder's other tricks hold no
      // card of the table's.
      std::vector<std::vector<const Card*>> taken(4);
      i32 bidderChunks = 0;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         // Both the current score and the score at the subgame's start are set to before, so each
         // change is measured from there.
         game.players[seat]->minigameScore = game.players[seat]->minigameScoreSubgameBegin = c.before[seat];
         for (size_t k = 0; k < c.taken[seat].size(); ++k)
         {
            // Every fourth card of a seat's list begins a new trick won by that seat. Within a
            // trick, the cards are recorded as played by seats 0 to 3 in turn, and each lands in
            // the winning seat's Take pile.
            if (k % 4 == 0)
            {
               game.playerActiveID = seat;
               game.TrickBegin();
               game.Seat(seat)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
               bidderChunks += seat == c.bidder ? 1 : 0;
            }
            Card* card = Find(c.taken[seat][k]);
            taken[seat].push_back(card);
            game.Seat(static_cast<i32>(k % 4))->HistoryCardSet(game.trickIndexCurrent, card);
            harness.CardsPlace(game.Take(seat), {c.taken[seat][k] + "*"});
         }
      }
      // Tricks the bidder's cards did not fill are begun empty and marked won by the bidder, which
      // brings its trick count up to bidderTricks.
      for (i32 t = bidderChunks; t < c.bidderTricks; ++t)
      {
         game.playerActiveID = c.bidder;
         game.TrickBegin();
         game.Seat(c.bidder)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
      }
      std::vector<i32> tricks(4, 0);
      tricks[c.bidder] = c.bidderTricks;
      const i32 target = game.GameOverConditionGet();
      EXPECT_EQ(RulesHandPoints(taken, c.trump, c.bidder, c.bid, tricks, c.before, target), c.change)
          << "the rules written out";
      game.players[0]->human = true;
      // HandScore must give every seat the same change as the rules and the expected column.
      game.HandScore();
      for (i32 seat = 0; seat < 4; ++seat)
      {
         EXPECT_EQ(game.players[seat]->minigameScore - c.before[seat], c.change[seat]) << "seat " << seat;
      }
      // Once the results have run, the whole game is over exactly when some seat reached the
      // target; otherwise only the hand is over.
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      bool reached = false;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         reached = reached || game.players[seat]->minigameScore >= target;
      }
      EXPECT_EQ(game.gameResult != MINIGAME_RESULT_RUNNING, reached);
      EXPECT_EQ(game.subgameOver, !reached);
      // GameNew resets the game before the next case. After the loop, the target option goes back
      // to its default.
      game.GameNew();
   }
   Options()->ItemStringSet("GameOverCondition", "11Points");
}

TEST_F(PitchTest, ComputerCards)
{
   struct Case
   {
      const char* what;
      i32 trump;
      i32 leader;
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string chosen;
   };
   // Trace of "a trump winning": 9H is led and 5S trumps it, with 2H 3S 8S in hand. 3S cannot beat
   // 5S, so the lowest spade above it, 8S, is chosen even though hearts could be followed.
   const Case cases[] = {
       {"leading: the highest card", SUIT_NONE, 1, {}, {"9H", "AS", "KD"}, "AS"},
       {"holding the suit, a non-trump winning: the lowest trump",
        SUIT_SPADES,
        0,
        {"9H"},
        {"KH", "2H", "7S", "4S"},
        "4S"},
       {"holding the suit, no trump: the lowest card above",
        SUIT_SPADES,
        0,
        {"9H"},
        {"KH", "TH", "2H"},
        "TH"},
       {"a trump winning: the lowest trump above it", SUIT_SPADES, 0, {"9H", "5S"}, {"2H", "3S", "8S"}, "8S"},
       {"void, a non-trump winning: the lowest trump", SUIT_SPADES, 0, {"9H"}, {"KS", "3S", "4D"}, "3S"},
       {"cannot win: the ten kept back", SUIT_SPADES, 0, {"AH"}, {"TH", "QH"}, "QH"},
       {"cannot win with the suit: the ten only when nothing else", SUIT_SPADES, 0, {"AH"}, {"TH"}, "TH"},
       {"void, cannot win: a spare card not of trump",
        SUIT_SPADES,
        0,
        {"9H", "AS"},
        {"JS", "TD", "4S", "8C"},
        "8C"},
       {"void, cannot win: the jack of trump kept", SUIT_SPADES, 0, {"9H", "AS"}, {"JS", "3S"}, "3S"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear({3, -1, -1, -1});
      game.trumpSuit = c.trump;
      TrickLay(c.leader, c.table);
      // The seat to play follows the last card laid; with leader 1 and an empty table, seat 1
      // leads.
      const i32 seat = (c.leader + static_cast<i32>(c.table.size())) % 4;
      game.playerActiveID = seat;
      harness.CardsPlace(Hand(seat), c.hand);
      const Card* chosen = game.AICardChoose();
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen, Find(c.chosen)) << "chose rank " << chosen->rank << " suit " << chosen->suit;
      // Every computer choice must also be legal by the rules written out.
      EXPECT_TRUE(game.RulesAllowCheck(chosen));
   }
}

// ---- Seeded games ----

struct Tally
{
   // Totals across all seeded games: hands judged, deals redone before play began, and hands in
   // which the bidder lost points.
   i32 hands = 0;
   i32 redeals = 0;
   i32 setBacks = 0;
};

// The end of a hand judged by the rules: six tricks of four distinct cards, 28 cards undealt, each
// seat's score change.
void HandJudge(CheckedPitch& game, Tally& tally)
{
   // Card ids are gathered from every seat's history. Twenty-four distinct ids with no -1 mean six
   // full tricks with no card played twice.
   std::set<i32> seen;
   std::vector<std::vector<const Card*>> taken(4);
   std::vector<i32> tricks(4, 0), before(4, 0);
   for (i32 p = 0; p < 4; ++p)
   {
      const PitchPlayer* seat = game.Seat(p);
      EXPECT_EQ(seat->trickHistory.count, 6);
      for (i32 t = 0; t < seat->trickHistory.count; ++t)
      {
         seen.insert(seat->HistoryCardGet(t));
      }
      const CardPile* take = game.Take(p);
      for (i32 i = 0; i < take->cards.count; ++i)
      {
         taken[p].push_back(take->cards[i]);
      }
      // Each trick sends its four cards to the winner's Take pile, so the pile size divided by 4
      // is the tricks that seat won.
      tricks[p] = take->cards.count / 4;
      // The score at the subgame's start is the base the change is measured from, as in
      // HandPoints.
      before[p] = seat->minigameScoreSubgameBegin;
   }
   EXPECT_EQ(seen.size(), 24u);
   EXPECT_EQ(seen.count(-1), 0u);
   EXPECT_EQ(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1)->cards.count, 28);
   const PitchPlayer* bidder = game.BidWinnerGet();
   ASSERT_NE(bidder, nullptr);
   const std::vector<i32> change = RulesHandPoints(taken, game.trumpSuit, bidder->id, bidder->bid, tricks,
                                                   before, game.GameOverConditionGet());
   for (i32 p = 0; p < 4; ++p)
   {
      EXPECT_EQ(game.players[p]->minigameScore - before[p], change[p]) << "seat " << p;
   }
   // A set-back is any hand where the bidder's change is negative.
   tally.setBacks += change[bidder->id] < 0 ? 1 : 0;
}

bool GamePlay(CardGameHarness& harness, CheckedPitch& game, i32 maxFrames, Tally& tally, i32 stopFrame = -1,
              i32* framesOut = nullptr)
{
   // The starting dealer is kept so that a change of dealer during bidding can be spotted.
   i32 dealer = game.dealerPlayerID;
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      // framesOut receives the index of the frame about to run, so after a finished game it holds
      // the frame on which the game ended.
      if (framesOut)
      {
         *framesOut = frame;
      }
      // Returning before that frame runs leaves the game as it stood after stopFrame frames.
      if (frame == stopFrame)
      {
         return true;
      }
      harness.Frame();
      // A new dealer seen while bidding counts as a redeal only while subgameFirstTurnBegan is
      // false.
      if (game.bidding && game.dealerPlayerID != dealer)
      {
         tally.redeals += game.subgameFirstTurnBegan ? 0 : 1;
         dealer = game.dealerPlayerID;
      }
      // A hand is judged only after every action and animation has settled.
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         HandJudge(game, tally);
         tally.hands++;
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const i32 target = game.GameOverConditionGet();
            i32 winners = 0;
            for (i32 p = 0; p < 4; ++p)
            {
               // There must be exactly one winner: the first seat in seat order at or above the
               // target.
               const bool first = game.players[p]->minigameScore >= target && winners == 0;
               EXPECT_EQ(game.players[p]->minigameWinner, first) << "seat " << p;
               winners += first ? 1 : 0;
            }
            EXPECT_EQ(winners, 1);
            return true;
         }
         // ResultsContinue moves to the next hand, and the dealer is read again so its fresh deal
         // is not counted as a redeal.
         game.ResultsContinue();
         dealer = game.dealerPlayerID;
      }
   }
   // Running out of frames returns false, which the callers report as a hung game.
   return false;
}

std::string FinalDocument(CheckedPitch& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is removed before the text is written, so two runs that reach the same end
   // compare equal without it.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(PitchTest, SeededGames)
{
   harness.ConservedEveryFrame();
   // Each harness frame advances 400 milliseconds.
   harness.frameMilliseconds = 400;
   const char* const targets[] = {"7Points", "11Points", "21Points"};
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   Tally tally;
   i32 reloads = 0;
   i32 bids = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   // Under the sanitizers a game costs many times as much: a few, one through a save and a load.
   const i32 games = 3;
#else
   const i32 games = 500;
#endif
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // The target cycles with seed % 3 and the sorting with (seed / 3) % 3, so every nine
      // consecutive seeds cover all nine pairs.
      Options()->ItemStringSet("GameOverCondition", targets[seed % 3]);
      Options()->ItemStringSet("CardSorting", sortings[(seed / 3) % 3]);
      auto begin = [&](CheckedPitch& which)
      {
         // Both seeds come from the seed number alone, so calling begin twice with one seed
         // replays the same game.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // The seat the human takes is played by the computer too.
         CardGameHarness::ComputerSeatSet(which, 0);
         which.bids = 0;
      };
      begin(game);
      i32 length = 0;
      ASSERT_TRUE(GamePlay(harness, game, 400000, tally, -1, &length)) << "the game hung";
      ASSERT_EQ(game.violations, 0);
      bids += game.bids;
      // Only every tenth seed and the last game go through a save and load.
      if (seed % 10 != 0 && seed != games)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      Tally ignored;
      // When the game ran more than 100 frames, the stop frame lies between 50 and length - 51;
      // shorter games stop at 50. Example: seed 10 with length 1000 gives 50 + 79190 % 900 = 50 +
      // 890 = 940.
      const i32 stop = 50 + (seed * 7919) % std::max(1, length - 100);
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedPitch fresh;
      // The fresh game is entered with entry seeds that differ from the original's.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving right after loading must reproduce the saved text exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      // The reloaded game must end in the same saved state as the uninterrupted run.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The harness is pointed back at game before fresh leaves scope at the end of the iteration.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // One reload is expected per tenth seed, plus one for the last seed when games is not a
   // multiple of 10: 50 for 500 games and 1 for 3.
   EXPECT_EQ(reloads, games / 10 + (games % 10 != 0 ? 1 : 0));
   if (games >= 100)
   {
      EXPECT_GT(tally.setBacks, 0) << "some bidder was set back";
      // The checked computer bids must number more than two per hand.
      EXPECT_GT(bids, tally.hands * 2) << "each hand's bidding asks several computers";
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %d redeals, %d set back, %.1f games per second\n", games, tally.hands,
               tally.redeals, tally.setBacks, games / seconds);
}

TEST_F(PitchTest, GamesSavedWhileTheFirstHandIsDealtEndAsUninterrupted)
{
   // Seat 0 played by the computer, the game saved while its first hand is dealt and loaded into a
   // fresh game: it ends as it does without the break.
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   // Each case names a seed, the target and sorting to play it with, and the frame at which to
   // save.
   const struct
   {
      i32 seed;
      const char* target;
      const char* sorting;
      i32 frame;
   } cases[] = {
       {54, "7Points", "Ascending", 19}, {83, "21Points", "Ascending", 12}, {404, "21Points", "Unsorted", 9}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.seed);
      Options()->ItemStringSet("GameOverCondition", c.target);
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
      // This proves the save came while seat 0's six cards were still being dealt.
      ASSERT_LT(game.PlayerHandGet(game.players[0])->cards.count, 6) << "saved while the cards are dealt";
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedPitch fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      // The harness returns to game before fresh is destroyed at the end of the iteration.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
