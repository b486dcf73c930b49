// Oh Hell headless: the cards of each hand both ways with the turned trump, the bid popup's
// buttons, exact-bid scoring and the end of the game, the computer's bid, its choice to win or
// avoid a trick and its card, a human bid across a save, and many seeded games of four computer
// players judged by rules written out on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/OhHellPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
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

i32 RankValue(const Card* card)
{
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// The computer's bid: t trumps, r of them the unbroken run down from the ace, k side kings and
// a side aces make (max(t - r, 0) + 2 (r + a) + k) / 2.
i32 RulesBid(const CardPile* hand, i32 trump)
{
   std::set<i32> trumps;
   i32 t = 0;
   i32 a = 0;
   i32 k = 0;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Card* card = hand->cards[i];
      if (trump >= 0 && card->suit == trump)
      {
         trumps.insert(RankValue(card));
         t++;
      }
      else
      {
         a += card->rank == RANK_ACE;
         k += card->rank == RANK_KING;
      }
   }
   i32 r = 0;
   while (trumps.count(14 - r))
   {
      r++;
   }
   return (std::max(t - r, 0) + 2 * (r + a) + k) / 2;
}

std::string OhHellConsts()
{
   std::string text = TestTrickGameConsts();
   const std::string settings = R"([{"Name": "CardSorting", "Default": "Descending"}])";
   text.replace(
       text.find(settings), settings.size(),
       R"([{"Name": "CardSorting", "Default": "Descending"}, {"Name": "ReverseDeal", "Default": false}])");
   return text;
}

// Oh Hell without its GUI layer; every bid and every card the game accepts or refuses is judged
// by the rules.
class CheckedOhHell : public OhHell
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedOhHell"; }

   CardPile* Trick(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat); }
   CardPile* DrawPile() { return CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1); }
   OhHellPlayer* Seat(i32 i) { return dynamic_cast<OhHellPlayer*>(players[i]); }

   i32 RulesCardsPerHand() { return SettingBoolGet("ReverseDeal") ? 13 - handIndex : handIndex + 1; }

   // The suit of the card turned on what is left of the pack; none after a deal of thirteen.
   i32 RulesTrump()
   {
      const Card* top = DrawPile()->CardTopGet();
      return top ? top->suit : SUIT_NONE;
   }

   bool RulesBiddingOverCheck()
   {
      for (i32 i = 0; i < 4; ++i)
      {
         if (Seat(i)->bid < 0)
         {
            return false;
         }
      }
      return true;
   }

   // The rule of what the active player may give to the trick, from the cards on the table.
   bool RulesAllowCheck(const Card* card)
   {
      const OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
      const CardPile* hand = PlayerHandGet(active);
      if (!active || !RulesBiddingOverCheck() || !card || !hand || card->pile != hand ||
          Trick(active->id)->cards.count)
      {
         return false;
      }
      i32 onTable = 0;
      for (i32 p = 0; p < 4; ++p)
      {
         onTable += Trick(p)->cards.count;
      }
      if (onTable == 0)
      {
         return true;
      }
      const Card* lead = Trick((active->id + 4 - onTable) % 4)->CardTopGet();
      return card->suit == lead->suit || hand->CardsOfSuitCount(lead->suit) == 0;
   }

   bool CommandExecute(const Command& command) override
   {
      OhHellPlayer* active = dynamic_cast<OhHellPlayer*>(PlayerActiveGet());
      if (command.type == COMMAND_CHOICE && active && active->bid < 0)
      {
         // Once round in table order from the dealer's left, each from 0 to the hand's cards.
         i32 made = 0;
         for (i32 i = 0; i < 4; ++i)
         {
            made += Seat(i)->bid >= 0 ? 1 : 0;
         }
         const bool inTurn = active->id == (DealerGet()->id + 1 + made) % 4;
         const bool inRange = command.intParam0 >= 0 && command.intParam0 <= RulesCardsPerHand();
         const i32 trump = RulesTrump();
         const bool result = OhHell::CommandExecute(command);
         if (active->bid < 0)
         {
            violations += inRange && gameResult == MINIGAME_RESULT_RUNNING ? 1 : 0;
            return result;
         }
         violations += !inTurn || !inRange || trumpSuit != trump ? 1 : 0;
         if (!active->human)
         {
            violations += command.intParam0 != RulesBid(PlayerHandGet(active), trump) ? 1 : 0;
         }
         bids++;
         handBids++;
         return result;
      }
      if (command.type != COMMAND_CARD_CHOOSE)
      {
         return OhHell::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      const CardPile* before = card ? card->pile : nullptr;
      const bool allowed = RulesAllowCheck(card);
      const bool result = OhHell::CommandExecute(command);
      violations += (card && card->pile != before) != allowed ? 1 : 0;
      return result;
   }

   i32 violations = 0;
   i32 bids = 0;
   i32 handBids = 0;
};

class OhHellTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      OhHellPlayer::ReflectionRegister();
      OhHell::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedOhHell>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedOhHell");
      record->BaseAdd(typeid(OhHell).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/OhHell.json", OhHellConsts());
      harness.enteredConsts = OhHellConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("OhHell"); }
   OhHellPlayer* Seat(i32 i) { return game.Seat(i); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card back in the Draw pile, the hand's records empty, every seat bid as given.
   void TableClear(const std::vector<i32>& bids)
   {
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(game.DrawPile());
      game.CardAnimationsFinish();
      game.HandBegin();
      game.ActionQueueClear();
      for (i32 i = 0; i < 4; ++i)
      {
         Seat(i)->bid = bids[i];
      }
   }

   // A trick led by the seat: each seat's card in play order goes to its Trick pile and history.
   void TrickLay(i32 leader, const std::vector<std::string>& cards)
   {
      game.playerActiveID = leader;
      game.TrickBegin();
      for (i32 k = 0; k < static_cast<i32>(cards.size()); ++k)
      {
         const i32 seat = (leader + k) % 4;
         harness.CardsPlace(game.Trick(seat), {cards[k] + "*"});
         Seat(seat)->HistoryCardSet(game.trickIndexCurrent, Find(cards[k]));
      }
   }

   // Tricks won earlier in the hand: the given count for each seat.
   void TricksWon(const std::vector<i32>& counts)
   {
      for (i32 seat = 0; seat < 4; ++seat)
      {
         for (i32 n = 0; n < counts[seat]; ++n)
         {
            game.playerActiveID = seat;
            game.TrickBegin();
            Seat(seat)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
         }
      }
   }

   CardGameHarness harness;
   CheckedOhHell game;
};

// Each hand of a game both ways: the cards dealt from the dealer's left, the rest of the pack with
// its top card turned for trump; the thirteen-card hand leaves nothing and has no trump.
TEST_F(OhHellTest, HandsAndTheTurnedTrump)
{
   for (const bool reverse : {false, true})
   {
      Options()->ItemBoolSet("ReverseDeal", reverse);
      game.GameNew();
      // Nobody acts by itself.
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->human = true;
      }
      for (i32 hand = 0; hand < 13; ++hand)
      {
         SCOPED_TRACE(std::string(reverse ? "13 down to 1, hand " : "1 up to 13, hand ") +
                      std::to_string(hand));
         if (hand > 0)
         {
            game.SubgameNew();
         }
         ASSERT_TRUE(harness.RunUntilSettled(5000));
         for (i32 frame = 0; frame < 3; ++frame)
         {
            harness.Frame();
         }
         const i32 cards = reverse ? 13 - hand : hand + 1;
         EXPECT_EQ(game.handIndex, hand);
         EXPECT_EQ(game.CardsPerHandGet(), cards);
         for (i32 i = 0; i < 4; ++i)
         {
            EXPECT_EQ(Hand(i)->cards.count, cards) << "seat " << i;
            EXPECT_EQ(Seat(i)->bid, -1);
         }
         EXPECT_EQ(game.playerActiveID, (game.DealerGet()->id + 1) % 4) << "the dealer's left bids first";
         EXPECT_TRUE(game.trumpEstablished);
         const Card* top = game.DrawPile()->CardTopGet();
         EXPECT_EQ(game.DrawPile()->cards.count, 52 - 4 * cards);
         if (cards == 13)
         {
            EXPECT_EQ(top, nullptr);
            EXPECT_EQ(game.trumpSuit, SUIT_NONE);
         }
         else
         {
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->faceUp) << "the trump card is turned";
            EXPECT_EQ(game.trumpSuit, top->suit);
            EXPECT_FALSE(game.DrawPile()->cards[0]->faceUp);
         }
      }
   }
   Options()->ItemBoolSet("ReverseDeal", false);
}

// The popup's numbers up to the hand's cards are enabled; a press posts the bid once.
TEST_F(OhHellTest, BidPopupButtons)
{
   LayerWidget layer;
   layer.InitWithoutSpecification("OhHellBid", nullptr);
   ContainerWidget panel;
   panel.InitWithoutSpecification("Panel", &layer);
   layer.ChildAddLast(&panel);
   PressButtonWidget buttons[14];
   for (i32 i = 0; i < 14; ++i)
   {
      buttons[i].InitWithoutSpecification(("Bid" + std::to_string(i)).c_str(), &panel);
      panel.ChildAddLast(&buttons[i]);
   }
   OhHellBidPopup& popup = OhHellBidPopup::instance;
   popup.game = &game;
   struct Case
   {
      const char* what;
      bool reverse;
      i32 handIndex;
      i32 highestEnabled;
   };
   const Case cases[] = {
       {"the first hand: 0 and 1", false, 0, 1},
       {"the seventh hand", false, 6, 7},
       {"the last hand: every number", false, 12, 13},
       {"reversed, the first hand: every number", true, 0, 13},
       {"reversed, the last hand: 0 and 1", true, 12, 1},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Options()->ItemBoolSet("ReverseDeal", c.reverse);
      game.handIndex = c.handIndex;
      popup.LayerInit(&layer);
      for (i32 i = 0; i < 14; ++i)
      {
         EXPECT_EQ(buttons[i].EnabledCheck(), i <= c.highestEnabled) << "Bid" << i;
      }
   }
   Options()->ItemBoolSet("ReverseDeal", false);
   game.ActionQueueClear();
   ASSERT_NE(buttons[1].onClick, nullptr);
   buttons[1].onClick(&buttons[1], buttons[1].onClickUserData);
   buttons[0].onClick(&buttons[0], buttons[0].onClickUserData);
   ASSERT_EQ(game.actionQueue.count, 1) << "the popup leaves after its first answer";
   EXPECT_EQ(game.actionQueue[0].command.type, COMMAND_CHOICE);
   EXPECT_EQ(game.actionQueue[0].command.intParam0, 1);
   popup.game = nullptr;
   popup.closing = 0;
   layer.Deinit();
   panel.Deinit();
   for (PressButtonWidget& button : buttons)
   {
      button.Deinit();
   }
   game.ActionQueueClear();
}

TEST_F(OhHellTest, ExactBidsScore)
{
   struct Case
   {
      const char* what;
      std::vector<i32> bids, taken, points;
   };
   const Case cases[] = {
       {"0 made scores 10, 3 made 13, one short or one over nothing",
        {0, 3, 2, 1},
        {0, 3, 1, 2},
        {10, 13, 0, 0}},
       {"all thirteen bid and made", {13, 0, 0, 0}, {13, 0, 0, 0}, {23, 10, 10, 10}},
       {"a zero broken by one trick", {0, 0, 1, 2}, {1, 0, 0, 0}, {0, 10, 0, 0}},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      game.GameNew();
      TableClear(c.bids);
      TricksWon(c.taken);
      game.handIndex = 4;
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->minigameScore = 7;
      }
      game.HandScore();
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      EXPECT_TRUE(game.subgameOver) << "hands remain";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
      for (i32 i = 0; i < 4; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameScore, 7 + c.points[i]) << "seat " << i;
      }
   }
}

// After the thirteenth hand a sole top score takes ten more and wins; a shared one wins nothing.
TEST_F(OhHellTest, TheEndOfTheGame)
{
   struct Case
   {
      const char* what;
      i32 human;
      std::vector<i32> scores, after;
      i32 winner;
      i32 result;
   };
   const Case cases[] = {
       {"a computer's sole top score", 0, {30, 50, 20, 10}, {30, 60, 20, 10}, 1, MINIGAME_RESULT_LOST},
       {"the human's sole top score", 0, {80, 50, 20, 10}, {90, 50, 20, 10}, 0, MINIGAME_RESULT_WON},
       {"a top score shared with the human", 0, {50, 50, 20, 10}, {50, 50, 20, 10}, -1, MINIGAME_RESULT_LOST},
       {"a top score shared by computers", 0, {10, 40, 40, 40}, {10, 40, 40, 40}, -1, MINIGAME_RESULT_LOST},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      game.GameNew();
      game.players[c.human]->human = true;
      // Nobody made a bid in the last hand.
      TableClear({5, 5, 5, 5});
      game.handIndex = 12;
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->minigameScore = c.scores[i];
      }
      game.HandScore();
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      EXPECT_EQ(game.gameResult, c.result);
      for (i32 i = 0; i < 4; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameScore, c.after[i]) << "seat " << i;
         EXPECT_EQ(game.players[i]->minigameWinner, i == c.winner) << "seat " << i;
      }
      game.players[c.human]->human = false;
   }
}

TEST_F(OhHellTest, ComputerBid)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> hand;
      i32 trump;
      i32 bid;
   };
   const Case cases[] = {
       {"ace, king and queen of trumps, two low trumps, a side ace and king",
        {"AS", "KS", "QS", "5S", "3S", "AH", "KD", "2H", "3H", "4D", "5D", "6C", "7C"},
        SUIT_SPADES,
        5},
       {"no trump ace: every trump counts a half", {"KH", "QH", "2H", "3D"}, SUIT_HEARTS, 1},
       {"the run stops at the first missing trump", {"AD", "QD", "JD", "2C"}, SUIT_DIAMONDS, 2},
       {"one low card", {"2C"}, SUIT_HEARTS, 0},
       {"a lone side ace", {"AC"}, SUIT_HEARTS, 1},
       {"the ace of trumps alone", {"AH"}, SUIT_HEARTS, 1},
       {"no trump: aces and kings of every suit",
        {"AH", "AD", "AC", "KH", "KD", "KC", "2H", "3H", "4D", "5D", "6C", "7C", "8S"},
        SUIT_NONE,
        4},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear({-1, -1, -1, -1});
      harness.CardsPlace(Hand(1), c.hand);
      game.trumpSuit = c.trump;
      EXPECT_EQ(RulesBid(Hand(1), c.trump), c.bid) << "the rules written out";
      EXPECT_EQ(game.AIBidGet(game.players[1]), c.bid);
      game.playerActiveID = 1;
      game.AITurnTake();
      ASSERT_EQ(game.actionQueue.count, 1);
      EXPECT_EQ(game.actionQueue[0].command.type, COMMAND_CHOICE);
      EXPECT_EQ(game.actionQueue[0].command.intParam0, c.bid);
   }
}

TEST_F(OhHellTest, ComputerAvoidsOrTriesToWin)
{
   struct Case
   {
      const char* what;
      std::vector<i32> bids, taken;
      bool avoid;
   };
   // Seat 0 decides.
   const Case cases[] = {
       {"a bid of 0", {0, 1, 1, 1}, {0, 0, 0, 0}, true},
       {"short of the bid", {2, 1, 1, 1}, {1, 0, 0, 0}, false},
       {"the bid reached", {2, 1, 1, 1}, {2, 0, 0, 0}, true},
       {"over, two others on their bid and one below", {1, 1, 2, 0}, {2, 1, 0, 0}, true},
       {"over, one other on its bid and two below", {1, 2, 3, 0}, {2, 0, 1, 0}, false},
       {"over, as many on their bids as below", {1, 1, 2, 0}, {2, 1, 0, 1}, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.bids);
      TricksWon(c.taken);
      game.playerActiveID = 0;
      EXPECT_EQ(game.AIAvoidTricksCheck(), c.avoid);
   }
}

TEST_F(OhHellTest, ComputerCard)
{
   struct Case
   {
      const char* what;
      i32 trump;
      // Seat 0's bid and tricks; the others bid 1 and took nothing.
      i32 bid, won;
      // The current trick so far, led by seat 1; seat 0 chooses when four cards... or fewer.
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string chosen;
   };
   const Case cases[] = {
       {"a bid of 0 leads the lowest non-trump", SUIT_SPADES, 0, 0, {}, {"2S", "KH", "5D"}, "5D"},
       {"avoiding with only trumps leads the lowest", SUIT_SPADES, 0, 0, {}, {"AS", "3S"}, "3S"},
       {"trying to win leads the highest", SUIT_SPADES, 2, 0, {}, {"KH", "AD", "5S"}, "AD"},
       {"avoiding: the highest of the suit below the winner",
        SUIT_SPADES,
        0,
        0,
        {"KH"},
        {"AH", "QH", "9H", "2S"},
        "QH"},
       {"avoiding, nothing below: the lowest of the suit", SUIT_SPADES, 0, 0, {"2H"}, {"AH", "9H"}, "9H"},
       {"avoiding, void under a trump: the highest trump below it",
        SUIT_SPADES,
        0,
        0,
        {"2H", "9S"},
        {"TS", "5S", "3S", "KD"},
        "5S"},
       {"avoiding, void under a trump, none below: the highest non-trump",
        SUIT_SPADES,
        1,
        1,
        {"2H", "2S"},
        {"AS", "3S", "KD", "4C"},
        "KD"},
       {"avoiding, void, no trump down: the highest non-trump",
        SUIT_SPADES,
        0,
        0,
        {"9H"},
        {"AS", "JC", "4D"},
        "JC"},
       {"avoiding, void with only trumps: the lowest", SUIT_SPADES, 0, 0, {"9H"}, {"AS", "4S"}, "4S"},
       {"winning: the lowest of the suit above the winner",
        SUIT_SPADES,
        1,
        0,
        {"9H"},
        {"KH", "TH", "2H", "AS"},
        "TH"},
       {"winning, nothing above: the lowest of the suit", SUIT_SPADES, 1, 0, {"AH"}, {"KH", "2H"}, "2H"},
       {"winning, void: the lowest trump", SUIT_SPADES, 1, 0, {"9H"}, {"AS", "3S", "4D"}, "3S"},
       {"winning, void over a trump: the lowest trump above it",
        SUIT_SPADES,
        1,
        0,
        {"9H", "5S"},
        {"3S", "7S", "AS"},
        "7S"},
       {"winning, void, no trump above: the lowest non-trump",
        SUIT_SPADES,
        1,
        0,
        {"9H", "QS"},
        {"3S", "JC", "4D"},
        "4D"},
       {"winning without a trump suit, void: the lowest card", SUIT_NONE, 1, 0, {"9H"}, {"KD", "3C"}, "3C"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear({c.bid, 1, 1, 1});
      TricksWon({c.won, 0, 0, 0});
      game.trumpSuit = c.trump;
      const i32 leader = (4 - static_cast<i32>(c.table.size())) % 4;
      TrickLay(leader, c.table);
      game.playerActiveID = 0;
      harness.CardsPlace(Hand(0), c.hand);
      const Card* chosen = game.AICardChoose();
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen, Find(c.chosen)) << "chose " << CardGameHarness::PileText(chosen->pile);
      EXPECT_TRUE(game.RulesAllowCheck(chosen) || !game.RulesBiddingOverCheck());
   }
}

// A bid command below nothing or above the hand's cards changes nothing and says so in one log
// line; a bid inside the range is then taken.
TEST_F(OhHellTest, BidCommandsOutsideTheirRangeAreRefusedWithALogLine)
{
   game.players[0]->human = true;
   game.GameNew();
   ASSERT_TRUE(HumanBiddingReach(game, harness));
   const i32 cards = game.CardsPerHandGet();
   BidsRefusedCheck(game, harness, "OhHell::CommandExecute", {-1, cards + 1, 1000000},
                    [this]() { return Seat(0)->bid; });
   Command bid;
   bid.type = COMMAND_CHOICE;
   bid.intParam0 = cards;
   game.CommandPost(bid, 0);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   EXPECT_EQ(Seat(0)->bid, cards);
   game.players[0]->human = false;
}

// The human bids through the command the popup posts: once, in turn, up to the hand's cards; a
// bid saved while the human is to bid is asked and counted once after the load.
TEST_F(OhHellTest, HumanBidsOnceAcrossASave)
{
   game.players[0]->human = true;
   game.GameNew();
   ASSERT_TRUE(HumanBiddingReach(game, harness));
   Command bid;
   bid.type = COMMAND_CHOICE;
   bid.intParam0 = 2;
   game.CommandPost(bid, 0);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   EXPECT_EQ(Seat(0)->bid, -1) << "two tricks of a one-card hand";

   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   CheckedOhHell fresh;
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   ASSERT_TRUE(fresh.Load(saved.get()));
   ASSERT_TRUE(fresh.HumanTurnCheck() && fresh.BiddingCheck());
   // The popup asks once after the load. A press of one and a second press before it has left:
   // the second, and a command that arrives after the turn passed, count for nobody.
   OhHellBidPopup& popup = OhHellBidPopup::instance;
   for (i32 frame = 0; frame < 50 && PopupManager::IndexGet(&popup) < 0; ++frame)
   {
      harness.Frame();
   }
   ASSERT_GE(PopupManager::IndexGet(&popup), 0) << "the loaded bid is asked";
   const i32 one = 1;
   const i32 zero = 0;
   OhHellBidPopup::BidPress(nullptr, const_cast<i32*>(&one));
   OhHellBidPopup::BidPress(nullptr, const_cast<i32*>(&zero));
   EXPECT_TRUE(popup.ClosingCheck());
   bid.intParam0 = 0;
   fresh.CommandPost(bid, 0);
   for (i32 frame = 0; frame < 30; ++frame)
   {
      harness.Frame();
      EXPECT_FALSE(PopupManager::IndexGet(&popup) >= 0 && !popup.ClosingCheck())
          << "asked again, frame " << frame;
   }
   EXPECT_EQ(fresh.Seat(0)->bid, 1);
   for (i32 frame = 0; frame < 20000 && fresh.trickIndexCurrent < 0; ++frame)
   {
      harness.Frame();
   }
   for (i32 i = 0; i < 4; ++i)
   {
      EXPECT_GE(fresh.Seat(i)->bid, 0) << "seat " << i;
   }
   EXPECT_EQ(fresh.Seat(0)->bid, 1);
   EXPECT_EQ(game.bids + fresh.bids, 4) << "each seat bid once";
   EXPECT_EQ(fresh.violations, 0);

   // A damaged document: a bid no hand allows.
   JSONValue* players = saved->ItemGet("Frontend")->ItemGet("Minigame")->ItemGet("players");
   ASSERT_EQ(players->TypeGet(), JSONValue::TYPE_ARRAY);
   players->ElementGet(2)->ItemNumberSet("bid", 14);
   CheckedOhHell damaged;
   harness.Enter(&damaged, 99, 98);
   EXPECT_FALSE(damaged.Load(saved.get()));
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

// ---- Seeded games ----

struct Tally
{
   i32 hands = 0;
   i32 made = 0;
   i32 noTrump = 0;
   i32 shared = 0;
};

// The end of a hand judged by the rules: the cards dealt, the trump of the turned card, tricks as
// many as the cards, distinct cards in the histories, 10 + bid for exact bids only; after the
// thirteenth hand the sole top score's bonus and the result.
void HandJudge(CheckedOhHell& game, Tally& tally)
{
   const i32 cards = game.RulesCardsPerHand();
   std::set<i32> seen;
   i32 taken = 0;
   i32 tricks = 0;
   std::vector<i32> expected(4);
   for (i32 p = 0; p < 4; ++p)
   {
      const OhHellPlayer* seat = game.Seat(p);
      EXPECT_EQ(seat->trickHistory.count, cards);
      for (i32 t = 0; t < seat->trickHistory.count; ++t)
      {
         seen.insert(seat->HistoryCardGet(t));
      }
      taken += game.CardPileGet(CARD_PILE_TYPE_TAKE, -1, p)->cards.count;
      tricks += seat->TricksTakenCount();
      EXPECT_GE(seat->bid, 0);
      EXPECT_LE(seat->bid, cards);
      const bool exact = seat->TricksTakenCount() == seat->bid;
      tally.made += exact ? 1 : 0;
      expected[p] = seat->minigameScoreSubgameBegin + (exact ? 10 + seat->bid : 0);
   }
   EXPECT_EQ(game.handBids, 4) << "one bid a seat";
   game.handBids = 0;
   EXPECT_EQ(static_cast<i32>(seen.size()), 4 * cards);
   EXPECT_EQ(seen.count(-1), 0u);
   EXPECT_EQ(taken, 4 * cards);
   EXPECT_EQ(tricks, cards);
   EXPECT_EQ(game.DrawPile()->cards.count, 52 - 4 * cards);
   const Card* top = game.DrawPile()->CardTopGet();
   EXPECT_EQ(game.trumpSuit, top ? top->suit : SUIT_NONE);
   EXPECT_TRUE(!top || top->faceUp);
   tally.noTrump += top ? 0 : 1;
   if (game.handIndex == 12)
   {
      const i32 best = *std::max_element(expected.begin(), expected.end());
      const i32 sharing = static_cast<i32>(std::count(expected.begin(), expected.end(), best));
      tally.shared += sharing > 1 ? 1 : 0;
      for (i32 p = 0; p < 4; ++p)
      {
         const bool winner = sharing == 1 && expected[p] == best;
         EXPECT_EQ(game.players[p]->minigameWinner, winner) << "seat " << p;
         expected[p] += winner ? 10 : 0;
      }
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST) << "no human at the table";
   }
   else
   {
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   }
   for (i32 p = 0; p < 4; ++p)
   {
      EXPECT_EQ(game.players[p]->minigameScore, expected[p]) << "seat " << p;
   }
}

// Plays until the game ends (or until stopFrame); framesOut counts the frames played.
bool GamePlay(CardGameHarness& harness, CheckedOhHell& game, i32 maxFrames, Tally& tally, i32 stopFrame = -1,
              i32* framesOut = nullptr)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (framesOut)
      {
         *framesOut = frame;
      }
      if (frame == stopFrame)
      {
         return true;
      }
      harness.Frame();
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
            return true;
         }
         // The results' OK.
         game.ResultsContinue();
      }
   }
   return false;
}

std::string FinalDocument(CheckedOhHell& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(OhHellTest, SeededGames)
{
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   Tally tally;
   i32 reloads = 0;
   i32 bids = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   // Under the sanitizers a game costs fifty times as much: one, through a save and a load.
   const i32 games = 1;
#else
   const i32 games = 1000;
#endif
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      Options()->ItemBoolSet("ReverseDeal", (seed * 2654435761u >> 7) % 2 == 1);
      Options()->ItemStringSet("CardSorting", seed % 3 ? "Descending" : "Ascending");
      auto begin = [&](CheckedOhHell& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // The seat the human takes is played by the computer too.
         which.players[0]->human = false;
         which.handBids = 0;
      };
      begin(game);
      i32 length = 0;
      ASSERT_TRUE(GamePlay(harness, game, 400000, tally, -1, &length)) << "the game hung";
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
      const i32 stop = 20 + (seed * 7919) % std::max(1, length - 60);
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedOhHell fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      // The bids of the hand in progress were counted by the game that was saved.
      fresh.handBids = game.handBids;
      ASSERT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      game.bids = 0;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   EXPECT_EQ(reloads, games / 10 + (games % 10 != 0 ? 1 : 0));
   EXPECT_EQ(tally.hands, 13 * games);
   EXPECT_EQ(bids, 4 * 13 * games);
   EXPECT_EQ(tally.noTrump, games) << "one hand of thirteen cards a game";
   if (games >= 100)
   {
      EXPECT_GT(tally.made, 0);
      EXPECT_GT(tally.shared, 0) << "some game ended with a shared top score";
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %d exact bids, %d shared tops, %.1f games per second\n", games,
               tally.hands, tally.made, tally.shared, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
