// Bridge headless: the order of bids, the auction through the calls the bid popup makes, the grid's
// texts, who acts for each seat under each dummy setting, the legal play, saving in the auction and
// in the play, the refusal of broken saves, and many seeded hands judged by rules written out on
// their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Bridge.h"
#include "gui/GUIManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

// Clubs 0 up to no trump 4.
i32 RulesStrainRank(i32 strain)
{
   switch (strain)
   {
   case SUIT_CLUBS:
      return 0;
   case SUIT_DIAMONDS:
      return 1;
   case SUIT_HEARTS:
      return 2;
   case SUIT_SPADES:
      return 3;
   default:
      return 4;
   }
}

i32 RulesRank(const Card* card)
{
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// One call: a bid (level 1-7), a pass (level 0), a double or a redouble.
struct RulesCall
{
   enum Kind
   {
      BID,
      PASS,
      DOUBLE,
      REDOUBLE
   } kind;
   i32 level = 0;
   i32 strain = SUIT_NONE;
};

// An auction followed call by call from the seat after the dealer.
struct RulesAuction
{
   i32 first = 0;
   std::vector<RulesCall> calls;
   i32 level = 0;
   i32 strain = SUIT_NONE;
   i32 bidder = -1;
   bool doubled = false;
   bool redoubled = false;
   i32 passes = 0;

   i32 SeatNext() const { return (first + static_cast<i32>(calls.size())) % 4; }
   bool OverCheck() const { return (level > 0 && passes == 3) || (level == 0 && passes == 4); }
   bool Opponents(i32 a, i32 b) const { return (a - b + 4) % 2 == 1; }

   bool LegalCheck(const RulesCall& call) const
   {
      const i32 seat = SeatNext();
      switch (call.kind)
      {
      case RulesCall::BID:
         return call.level >= 1 && call.level <= 7 &&
                (call.level > level ||
                 (call.level == level && RulesStrainRank(call.strain) > RulesStrainRank(strain)));
      case RulesCall::PASS:
         return true;
      case RulesCall::DOUBLE:
         return level > 0 && !doubled && Opponents(seat, bidder);
      case RulesCall::REDOUBLE:
         return doubled && !redoubled && !Opponents(seat, bidder);
      }
      return false;
   }

   void Apply(const RulesCall& call)
   {
      const i32 seat = SeatNext();
      calls.push_back(call);
      switch (call.kind)
      {
      case RulesCall::BID:
         level = call.level;
         strain = call.strain;
         bidder = seat;
         doubled = redoubled = false;
         passes = 0;
         break;
      case RulesCall::PASS:
         passes++;
         break;
      case RulesCall::DOUBLE:
         doubled = true;
         passes = 0;
         break;
      case RulesCall::REDOUBLE:
         redoubled = true;
         passes = 0;
         break;
      }
   }

   // Every legal call now.
   std::vector<RulesCall> LegalCalls() const
   {
      std::vector<RulesCall> out = {{RulesCall::PASS, 0, SUIT_NONE}};
      for (i32 l = 1; l <= 7; ++l)
      {
         for (i32 s : {SUIT_CLUBS, SUIT_DIAMONDS, SUIT_HEARTS, SUIT_SPADES, SUIT_NONE})
         {
            if (LegalCheck({RulesCall::BID, l, s}))
            {
               out.push_back({RulesCall::BID, l, s});
            }
         }
      }
      for (RulesCall::Kind kind : {RulesCall::DOUBLE, RulesCall::REDOUBLE})
      {
         if (LegalCheck({kind, level, strain}))
         {
            out.push_back({kind, level, strain});
         }
      }
      return out;
   }
};

// The declarer under the dummy setting: the final bidder, or the human (seat 0) in its partner's
// place unless it agreed to be dummy.
i32 RulesDeclarer(i32 bidder, bool canBeDummy)
{
   return bidder == 2 && !canBeDummy ? 0 : bidder;
}

// Whether the human plays for the active seat.
bool RulesHumanActs(i32 active, bool played, i32 declarer, const std::string& dummySetting)
{
   const i32 dummy = (declarer + 2) % 4;
   if (played && declarer >= 0 && active == dummy)
   {
      if (dummy == 0 && dummySetting == "CanBeDummy")
      {
         return false;
      }
      return declarer == 0;
   }
   return dummySetting == "DoubleDummy" || active == 0;
}

std::string RulesName(const Card* card)
{
   static const std::string ranks = "XA23456789TJQK";
   static const std::string suits = "HSDC";
   return std::string(1, ranks[card->rank]) + suits[card->suit];
}

// Bridge without its GUI layer; cards offered to a trick are judged by the rules.
class CheckedBridge : public Bridge
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedBridge"; }

   BridgePlayer* Seat(i32 i) { return dynamic_cast<BridgePlayer*>(players[i]); }
   ContainerWidget*& Grid() { return auctionGrid; }

   void Fault(const std::string& what)
   {
      if (faults.size() < 10)
      {
         faults.push_back(what);
      }
   }

   // The current trick's cards in play order from its leader.
   std::vector<const Card*> TrickSoFar(i32* leaderOut)
   {
      i32 leader = -1;
      for (i32 p = 0; p < 4; ++p)
      {
         leader = Seat(p)->HistoryLeaderCheck(trickIndexCurrent) ? p : leader;
      }
      std::vector<const Card*> out;
      for (i32 k = 0; leader >= 0 && k < 4; ++k)
      {
         const Card* card = CardGet(Seat((leader + k) % 4)->HistoryCardGet(trickIndexCurrent));
         if (card)
         {
            out.push_back(card);
         }
      }
      *leaderOut = leader;
      return out;
   }

   bool RulesLegalCheck(const Card* card)
   {
      const CardPile* hand = PlayerHandGet(PlayerActiveGet());
      if (bidCalled < 0 || !card || card->pile != hand ||
          Seat(playerActiveID)->HistoryCardGet(trickIndexCurrent) >= 0)
      {
         return false;
      }
      i32 leader = -1;
      const std::vector<const Card*> trick = TrickSoFar(&leader);
      if (trick.empty())
      {
         return true;
      }
      if (card->suit == trick[0]->suit)
      {
         return true;
      }
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (hand->cards[i]->suit == trick[0]->suit)
         {
            return false;
         }
      }
      return true;
   }

   bool CommandExecute(const Command& command) override
   {
      if (command.type != COMMAND_CARD_CHOOSE && command.type != COMMAND_CARD_DROP)
      {
         return Bridge::CommandExecute(command);
      }
      Card* card = CardGet(command.type == COMMAND_CARD_DROP ? command.intParam1 : command.intParam0);
      const CardPile* before = card ? card->pile : nullptr;
      const bool legal = RulesLegalCheck(card);
      const bool result = Bridge::CommandExecute(command);
      if (legal != (card && card->pile != before))
      {
         Fault("card " + (card ? RulesName(card) : std::string("?")) +
               (legal ? " legal, refused" : " illegal, played"));
      }
      cardsOffered++;
      return result;
   }

   // The hand just played, judged from what the game keeps of it.
   void HandJudge()
   {
      const std::string setting = SettingStringGet("DummySettings") ? SettingStringGet("DummySettings") : "";
      RulesAuction auction;
      auction.first = (PlayerIndexGet(DealerGet()) + 1) % 4;
      for (i32 i = 0; i < auctionHistory.count; ++i)
      {
         const PlayerBid& call = auctionHistory[i];
         RulesCall rules{RulesCall::PASS, 0, SUIT_NONE};
         if (!call.PassCheck())
         {
            const bool repeat = auction.level > 0 && call.bid == auction.level && call.suit == auction.strain;
            rules = {repeat ? (auction.doubled ? RulesCall::REDOUBLE : RulesCall::DOUBLE) : RulesCall::BID,
                     call.bid, call.suit};
         }
         if (auction.OverCheck() || !auction.LegalCheck(rules))
         {
            Fault("call " + std::to_string(i) + " breaks the auction");
            return;
         }
         auction.Apply(rules);
      }
      if (!auction.OverCheck() || auction.level == 0)
      {
         Fault("the hand was played without a finished auction");
         return;
      }
      const i32 declarer = RulesDeclarer(auction.bidder, setting == "CanBeDummy");
      if (bidCalled != auction.level || trumpSuit != (auction.strain == SUIT_NONE ? -1 : auction.strain) ||
          doubleBid != auction.doubled || redoubleBid != auction.redoubled || lastBidderID != declarer)
      {
         Fault("contract, doubling or declarer");
      }
      std::set<const Card*> seen;
      i32 leader = (auction.bidder + 1) % 4;
      for (i32 t = 0; t < 13; ++t)
      {
         if (!Seat(leader)->HistoryLeaderCheck(t))
         {
            Fault("trick " + std::to_string(t) + " led by the wrong seat");
         }
         const Card* led = CardGet(Seat(leader)->HistoryCardGet(t));
         i32 winner = leader;
         const Card* best = led;
         for (i32 k = 0; k < 4 && led; ++k)
         {
            const i32 seat = (leader + k) % 4;
            const Card* card = CardGet(Seat(seat)->HistoryCardGet(t));
            if (!card || !seen.insert(card).second)
            {
               Fault("trick " + std::to_string(t) + " lacks a card or repeats one");
               return;
            }
            // A discard is legal only when none of the seat's later cards follows.
            for (i32 later = t + 1; card->suit != led->suit && later < 13; ++later)
            {
               const Card* kept = CardGet(Seat(seat)->HistoryCardGet(later));
               if (kept && kept->suit == led->suit)
               {
                  Fault("a discard while holding the suit led");
               }
            }
            const bool trumps = trumpSuit >= 0 && card->suit == trumpSuit;
            const bool bestTrumps = trumpSuit >= 0 && best->suit == trumpSuit;
            if ((trumps && !bestTrumps) || (card->suit == best->suit && RulesRank(card) > RulesRank(best)))
            {
               best = card;
               winner = seat;
            }
         }
         for (i32 p = 0; p < 4; ++p)
         {
            if (Seat(p)->HistoryWinnerCheck(t) != (p == winner))
            {
               Fault("trick " + std::to_string(t) + " went to the wrong seat");
            }
         }
         leader = winner;
      }
      if (seen.size() != 52u)
      {
         Fault("the hand did not play 52 distinct cards");
      }
      doubledHands += doubleBid ? 1 : 0;
      handsPlayed++;
   }

   void SubgameNew() override
   {
      if (bidCalled >= 0)
      {
         HandJudge();
      }
      else if (auctionHistory.count > 0)
      {
         // Passed out: four passes, and the redeal keeps the deal's number.
         const i32 dealNumber = gameCount + 1;
         passedOut++;
         if (auctionHistory.count != 4)
         {
            Fault("passed out after " + std::to_string(auctionHistory.count) + " calls");
         }
         Bridge::SubgameNew();
         if (gameCount != dealNumber)
         {
            Fault("a passed-out hand changed the deal's number");
         }
         return;
      }
      Bridge::SubgameNew();
   }

   std::vector<std::string> faults;
   i32 handsPlayed = 0;
   i32 doubledHands = 0;
   i32 passedOut = 0;
   i32 cardsOffered = 0;
};

// 52 cards: each in one pile that holds it once.
::testing::AssertionResult DeckConservedCheck(CardGame& game)
{
   std::set<const Card*> seen;
   for (i32 p = 0; p < game.cardPiles.count; ++p)
   {
      const CardPile* pile = game.cardPiles[p];
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         if (!seen.insert(pile->cards[i]).second || pile->cards[i]->pile != pile)
         {
            return ::testing::AssertionFailure() << "card " << pile->cards[i]->id << " misplaced";
         }
      }
   }
   if (seen.size() != 52u || game.cards.count != 52)
   {
      return ::testing::AssertionFailure()
             << seen.size() << " cards in piles, " << game.cards.count << " in the game";
   }
   return ::testing::AssertionSuccess();
}

class BridgeTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");
      DocumentTableTypeRegister<PlayerBid>("Table<PlayerBid>");
      PlayerBid::ReflectionRegister();
      BridgePlayer::ReflectionRegister();
      BridgeTeam::ReflectionRegister();
      Bridge::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedBridge>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedBridge");
      record->BaseAdd(typeid(Bridge).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Bridge.json", TestTrickGameConsts());
      harness.enteredConsts = TestTrickGameConsts();
      DummySet("NeverDummy");
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // Every seat a human, so that nobody acts by itself; or the table's usual one human.
   void AllHuman(bool on)
   {
      for (i32 p = 1; p < 4; ++p)
      {
         game.players[p]->human = on;
      }
   }

   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   void DummySet(const char* value)
   {
      ProfileMinigameSettingsGet("Bridge")->ItemStringSet("DummySettings", value);
   }

   // A fresh deal with every seat waiting: nobody calls or plays by itself.
   void Deal()
   {
      game.GameNew();
      AllHuman(true);
      harness.RunUntilSettled(20000);
      game.ActionQueueClear();
      game.CardAnimationsFinish();
   }

   // Calls in turn from the active seat, as the popup makes them: "1H", "P", "X" (double or
   // redouble).
   void Calls(const std::vector<std::string>& calls)
   {
      for (const std::string& call : calls)
      {
         SCOPED_TRACE(call);
         const i32 before = game.playerActiveID;
         if (call == "P")
         {
            game.BidPass();
         }
         else if (call == "X")
         {
            game.BidMake(game.currentBid, game.currentSuit);
         }
         else
         {
            game.BidMake(call[0] - '0', StrainOf(call.substr(1)));
         }
         // The turn passes here rather than through the queue; the contract's and a redeal's
         // actions stay queued.
         if (game.bidCalled < 0 && game.auctionHistory.count > 0)
         {
            game.ActionQueueClear();
            game.playerActiveID = (before + 1) % 4;
         }
      }
   }

   static i32 StrainOf(const std::string& letter)
   {
      return letter == "C"
                 ? SUIT_CLUBS
                 : (letter == "D"
                        ? SUIT_DIAMONDS
                        : (letter == "H" ? SUIT_HEARTS : (letter == "S" ? SUIT_SPADES : SUIT_NONE)));
   }

   CardGameHarness harness;
   CheckedBridge game;
};

TEST_F(BridgeTest, BidsRankByLevelThenStrain)
{
   struct Case
   {
      PlayerBid a;
      PlayerBid b;
      bool greater;
   };
   const Case cases[] = {
       {{2, SUIT_CLUBS}, {1, SUIT_NONE}, true},
       {{1, SUIT_NONE}, {2, SUIT_CLUBS}, false},
       {{1, SUIT_NONE}, {1, SUIT_SPADES}, true},
       {{1, SUIT_SPADES}, {1, SUIT_HEARTS}, true},
       {{1, SUIT_HEARTS}, {1, SUIT_DIAMONDS}, true},
       {{1, SUIT_DIAMONDS}, {1, SUIT_CLUBS}, true},
       {{1, SUIT_CLUBS}, {1, SUIT_DIAMONDS}, false},
       {{3, SUIT_HEARTS}, {3, SUIT_HEARTS}, false},
       {{7, SUIT_NONE}, {7, SUIT_NONE}, false},
       {{1, SUIT_CLUBS}, {}, true},
       {{}, {1, SUIT_CLUBS}, false},
       {{}, {}, false},
       {{-1, BRIDGE_STRAIN_PASS}, {}, false},
       {{1, SUIT_CLUBS}, {-1, BRIDGE_STRAIN_PASS}, true},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(std::to_string(c.a.bid) + "/" + std::to_string(c.a.suit) + " against " +
                   std::to_string(c.b.bid) + "/" + std::to_string(c.b.suit));
      EXPECT_EQ(c.a.GreaterCheck(c.b), c.greater);
   }
}

TEST_F(BridgeTest, AuctionContractDeclarerAndGrid)
{
   // A grid of names and twenty cells, as the table layer has it.
   ContainerWidget* grid = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
   grid->InitWithoutSpecification("Auction", nullptr);
   std::vector<LabelWidget*> cells;
   for (i32 i = 1; i <= 20; ++i)
   {
      LabelWidget* cell = MemoryNew<LabelWidget>(HEAP_DEFAULT);
      cell->InitWithoutSpecification(("Bid" + std::to_string(i)).c_str(), grid);
      grid->ChildAddLast(cell);
      cells.push_back(cell);
   }
   game.Grid() = grid;
   // A pass shows as its text key.
   auto cellText = [&](i32 i)
   {
      const char* key = cells[i]->TextKeyGet();
      const char* text = cells[i]->TextGet();
      return key ? "key:" + std::string(key) : std::string(text ? text : "");
   };

   struct Case
   {
      const char* what;
      std::vector<std::string> calls;
      // The contract (level -1: still bidding or passed out), the declarer as seats after the
      // first caller, and the grid's first cells.
      i32 level;
      i32 strain;
      bool doubled;
      bool redoubled;
      i32 declarerAfterFirst;
      std::vector<std::string> grid;
   };
   const Case cases[] = {
       {"the doubled bidder declares",
        {"1H", "P", "P", "X", "P", "P", "P"},
        1,
        SUIT_HEARTS,
        true,
        false,
        0,
        {"1 H", "key:Pass", "key:Pass", "DBL", "key:Pass", "key:Pass"}},
       {"a redouble, then three passes",
        {"1S", "X", "XX", "P", "P", "P"},
        1,
        SUIT_SPADES,
        true,
        true,
        0,
        {"1 S", "DBL", "REDBL", "key:Pass", "key:Pass"}},
       {"a bid after a double clears it",
        {"1C", "X", "1N", "P", "P", "P"},
        1,
        SUIT_NONE,
        false,
        false,
        2,
        {"1 C", "DBL", "1 NT", "key:Pass", "key:Pass"}},
       {"partners' bids: the last bidder declares",
        {"1D", "P", "3D", "P", "P", "P"},
        3,
        SUIT_DIAMONDS,
        false,
        false,
        2,
        {"1 D", "key:Pass", "3 D", "key:Pass"}},
       {"two passes do not end it",
        {"P", "P", "2C"},
        -1,
        0,
        false,
        false,
        -1,
        {"key:Pass", "key:Pass", "2 C", ""}},
       {"a double of a partner is refused",
        {"1H", "P", "X"},
        -1,
        0,
        false,
        false,
        -1,
        {"1 H", "key:Pass", ""}},
       {"a lower bid is refused", {"2H", "1S", "2D"}, -1, 0, false, false, -1, {"2 H", ""}},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Every seat a human, so that the human never declares for its partner here.
      Deal();
      DummySet("CanBeDummy");
      const i32 first = game.playerActiveID;
      EXPECT_EQ(first, (game.DealerGet()->id + 1) % 4) << "the player after the dealer calls first";
      std::vector<std::string> calls;
      for (const std::string& call : c.calls)
      {
         calls.push_back(call == "XX" ? "X" : call);
      }
      // A refused call leaves the turn where it was; the helper's turn step assumes one call each.
      for (const std::string& call : calls)
      {
         const i32 count = game.auctionHistory.count;
         Calls({call});
         if (game.auctionHistory.count == count)
         {
            game.playerActiveID = (game.playerActiveID + 3) % 4;
         }
      }
      game.TextsRefresh();
      for (size_t i = 0; i < c.grid.size(); ++i)
      {
         EXPECT_EQ(cellText(static_cast<i32>(i)), c.grid[i]) << "cell " << i + 1;
      }
      EXPECT_EQ(game.bidCalled, c.level);
      if (c.level < 0)
      {
         continue;
      }
      EXPECT_EQ(game.trumpSuit, c.strain);
      EXPECT_EQ(game.trumpIndication, c.strain == SUIT_NONE ? TRUMP_INDICATION_NO_TRUMP : c.strain);
      EXPECT_EQ(game.DoubledCheck(), c.doubled);
      EXPECT_EQ(game.RedoubledCheck(), c.redoubled);
      ASSERT_TRUE(game.LastBidderGet());
      const i32 declarer = (first + c.declarerAfterFirst) % 4;
      EXPECT_EQ(game.LastBidderGet()->id, declarer);
      EXPECT_EQ(game.DummyGet()->id, (declarer + 2) % 4);
      EXPECT_EQ(game.playerActiveID, (declarer + 1) % 4) << "the opening lead";
      EXPECT_FALSE(grid->visible) << "the grid goes with the auction";
      grid->VisibleSet(true);
   }

   // Four passes: the next dealer deals, under the same deal number.
   Deal();
   const i32 dealer = game.DealerGet()->id;
   const i32 deal = game.gameCount;
   Calls({"P", "P", "P", "P"});
   EXPECT_EQ(game.DealerGet()->id, (dealer + 1) % 4);
   EXPECT_EQ(game.gameCount, deal);
   EXPECT_EQ(game.auctionHistory.count, 0);
   EXPECT_EQ(game.bidCalled, -1);
   harness.RunUntilSettled(20000);
   EXPECT_TRUE(DeckConservedCheck(game));

   // Past twenty calls the auction goes on; the grid shows the first twenty.
   Deal();
   std::vector<std::string> climb;
   for (i32 l = 1; l <= 5; ++l)
   {
      for (const char* s : {"C", "D", "H", "S", "N"})
      {
         climb.push_back(std::to_string(l) + s);
      }
   }
   Calls(climb);
   game.TextsRefresh();
   EXPECT_EQ(game.auctionHistory.count, 25);
   EXPECT_EQ(game.bidCalled, -1);
   EXPECT_EQ(cellText(19), "4 NT");
   EXPECT_EQ(game.CurrentBidGet().bid, 5);

   // The cells leave with the grid through the GUI manager's removal, which runs only while it
   // counts as started.
   game.Grid() = nullptr;
   const auto started = GUIManager::initialised;
   GUIManager::initialised = 1;
   grid->Deinit();
   GUIManager::RemovedWidgetsDestroy();
   GUIManager::initialised = started;
   MemoryDelete(grid);
}

TEST_F(BridgeTest, CallsOpenToEachSeat)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> calls;
      bool anyBid;
      bool doubleOpen;
      bool redoubleOpen;
   };
   const Case cases[] = {
       {"nothing bid", {}, true, false, false},
       {"against an opponent's bid", {"1H"}, true, true, false},
       {"against the partner's bid", {"1H", "P"}, true, false, false},
       {"after 7NT by an opponent", {"7N"}, false, true, false},
       {"after 7NT by the partner", {"7N", "P"}, false, false, false},
       {"the doubled side may redouble", {"1H", "X"}, true, false, true},
       {"the doubler's partner may not redouble", {"1H", "X", "P"}, true, false, false},
       {"after a redouble", {"1H", "X", "X"}, true, false, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      Calls(c.calls);
      bool anyBid = false;
      for (i32 l = 1; l <= 7; ++l)
      {
         for (i32 s : {SUIT_CLUBS, SUIT_DIAMONDS, SUIT_HEARTS, SUIT_SPADES, SUIT_NONE})
         {
            anyBid = anyBid || PlayerBid(l, s).GreaterCheck(game.CurrentBidGet());
         }
      }
      EXPECT_EQ(anyBid, c.anyBid);
      EXPECT_EQ(game.DoubleAllowedCheck(), c.doubleOpen);
      EXPECT_EQ(game.RedoubleAllowedCheck(), c.redoubleOpen);
   }
}

TEST_F(BridgeTest, WhoActsForEachSeat)
{
   // Seat 0 is the human. For each setting and each final bidder: the declarer, the dummy, and
   // who acts for every seat in the play.
   for (const char* setting : {"CanBeDummy", "NeverDummy", "DoubleDummy", "Anything"})
   {
      for (i32 bidder = 0; bidder < 4; ++bidder)
      {
         SCOPED_TRACE(std::string(setting) + ", seat " + std::to_string(bidder) + " bids last");
         DummySet(setting);
         Deal();
         AllHuman(false);
         // The bidder bids, the other three pass.
         game.playerActiveID = bidder;
         for (i32 p = 0; p < 4 && game.bidCalled < 0; ++p)
         {
            const i32 active = game.playerActiveID;
            EXPECT_EQ(game.HumanTurnCheck(), RulesHumanActs(active, false, -1, setting))
                << "calling seat " << active;
            if (p == 0)
            {
               game.BidMake(1, SUIT_SPADES);
            }
            else
            {
               game.BidPass();
            }
            if (game.bidCalled < 0)
            {
               game.ActionQueueClear();
               game.playerActiveID = (active + 1) % 4;
            }
         }
         ASSERT_EQ(game.bidCalled, 1);
         const i32 declarer = RulesDeclarer(bidder, std::string(setting) == "CanBeDummy");
         EXPECT_EQ(game.LastBidderGet()->id, declarer);
         EXPECT_EQ(game.playerActiveID, (bidder + 1) % 4) << "the exchange keeps the opening leader";
         for (i32 seat = 0; seat < 4; ++seat)
         {
            game.playerActiveID = seat;
            EXPECT_EQ(game.HumanTurnCheck(), RulesHumanActs(seat, true, declarer, setting))
                << "playing seat " << seat;
         }
         // The dummy's hand shows, and the hands the human holds.
         AllHuman(true);
         harness.RunUntilSettled(20000);
         const Card* top = game.PlayerHandGet(game.DummyGet())->cards[0];
         EXPECT_TRUE(top->faceUp);
         const bool allOpen = std::string(setting) == "DoubleDummy";
         for (i32 seat = 1; seat < 4; ++seat)
         {
            const CardPile* hand = game.PlayerHandGet(game.players[seat]);
            EXPECT_EQ(hand->cards[0]->faceUp, allOpen || seat == game.DummyGet()->id) << "hand " << seat;
         }
      }
   }
}

TEST_F(BridgeTest, LegalPlay)
{
   // Spades are trumps; seat 1 leads the first trick.
   auto setUp = [&](const std::vector<std::string>& hand1, const std::vector<std::string>& hand2)
   {
      Deal();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), hand1);
      harness.CardsPlace(game.PlayerHandGet(game.players[2]), hand2);
      game.playerActiveID = 0;
      game.BidMake(1, SUIT_SPADES);
      game.ActionQueueClear();
      for (i32 p = 1; p <= 3; ++p)
      {
         game.ActionQueueClear();
         game.playerActiveID = p;
         game.BidPass();
      }
      harness.RunUntilSettled(20000);
      EXPECT_EQ(game.playerActiveID, 1);
   };
   setUp({"2H", "KC", "AS"}, {"3H", "QD", "5S"});
   struct Case
   {
      const char* what;
      i32 seat;
      const char* card;
      bool legal;
   };
   // Before the lead any card of the leader's hand; another seat's card never.
   const Case leads[] = {{"a club led", 1, "KC", true},
                         {"a trump led", 1, "AS", true},
                         {"another seat's card", 1, "3H", false}};
   for (const Case& c : leads)
   {
      SCOPED_TRACE(c.what);
      game.playerActiveID = c.seat;
      Card* card = Find(c.card);
      EXPECT_EQ(game.CardLegalCheck(card), c.legal);
      EXPECT_EQ(game.CardDropCheck(game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, c.seat), card), c.legal);
   }
   // 2H led: seat 2 must follow with its heart; a second card from seat 1 is refused.
   Card* led = harness.CardFind(RANK_TWO, SUIT_HEARTS);
   game.CardChoose(led);
   game.CardAnimationsFinish();
   EXPECT_EQ(led->pile, game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, 1));
   Card* second = harness.CardFind(RANK_KING, SUIT_CLUBS);
   EXPECT_FALSE(game.CardPickUpCheck(second)) << "one card per seat and trick";
   game.CardChoose(second);
   EXPECT_EQ(second->pile, game.PlayerHandGet(game.players[1]));
   game.playerActiveID = 2;
   const Case follows[] = {{"the heart follows", 2, "3H", true},
                           {"a diamond while holding a heart", 2, "QD", false},
                           {"a trump while holding a heart", 2, "5S", false}};
   for (const Case& c : follows)
   {
      SCOPED_TRACE(c.what);
      Card* card = Find(c.card);
      EXPECT_EQ(game.CardDropCheck(game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, 2), card), c.legal);
   }
   // Void in the suit led, anything goes.
   setUp({"2H"}, {"QD", "5S"});
   game.CardChoose(harness.CardFind(RANK_TWO, SUIT_HEARTS));
   game.CardAnimationsFinish();
   game.playerActiveID = 2;
   EXPECT_TRUE(game.CardLegalCheck(Find("QD")));
   EXPECT_TRUE(game.CardLegalCheck(Find("5S")));

   // In the auction no card plays.
   Deal();
   Card* any = game.PlayerHandGet(game.PlayerActiveGet())->cards[0];
   EXPECT_FALSE(game.CardPickUpCheck(any));
   game.CardChoose(any);
   EXPECT_EQ(any->pile, game.PlayerHandGet(game.PlayerActiveGet()));
}

TEST_F(BridgeTest, SavesTheAuctionAndThePlay)
{
   // Every seat a human that may be dummy: nobody acts by itself and the bidder declares.
   DummySet("CanBeDummy");
   Deal();
   const i32 first = game.playerActiveID;
   // Doubled in the auction: the loaded game ends the auction at the same call, with the same
   // declarer.
   Calls({"1H", "X"});
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   CheckedBridge fresh;
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   ASSERT_TRUE(fresh.Load(saved.get()));
   EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
   EXPECT_EQ(fresh.lastBidderID, (first + 1) % 4);
   EXPECT_EQ(fresh.doubledBidderID, first);
   EXPECT_EQ(fresh.passesInRow, 0);
   for (i32 i = 0; i < 3; ++i)
   {
      fresh.BidPass();
      if (fresh.bidCalled < 0)
      {
         fresh.ActionQueueClear();
         fresh.playerActiveID = (fresh.playerActiveID + 1) % 4;
      }
   }
   EXPECT_EQ(fresh.bidCalled, 1) << "three passes end it, as uninterrupted";
   ASSERT_TRUE(fresh.LastBidderGet());
   EXPECT_EQ(fresh.LastBidderGet()->id, first);
   EXPECT_TRUE(fresh.DoubledCheck());

   // In the play: the same contract, declarer and dummy, and the dummy still played for.
   harness.RunUntilSettled(20000);
   Card* card = nullptr;
   const CardPile* hand = fresh.PlayerHandGet(fresh.PlayerActiveGet());
   for (i32 i = 0; i < hand->cards.count && !card; ++i)
   {
      card = fresh.CardLegalCheck(hand->cards[i]) ? hand->cards[i] : nullptr;
   }
   ASSERT_TRUE(card);
   fresh.CardChoose(card);
   fresh.CardAnimationsFinish();
   JSONTest::ValuePointer inPlay(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(fresh.Save(inPlay.get()));
   const i32 cardID = card->id;
   const i32 leader = fresh.playerActiveID;
   CheckedBridge again;
   harness.Enter(&again, 7, 8);
   harness.cardGame = &again;
   ASSERT_TRUE(again.Load(inPlay.get()));
   EXPECT_EQ(again.bidCalled, 1);
   EXPECT_EQ(again.trumpSuit, SUIT_HEARTS);
   ASSERT_TRUE(again.LastBidderGet() && again.DummyGet());
   EXPECT_EQ(again.LastBidderGet()->id, first);
   EXPECT_EQ(again.DummyGet()->id, (first + 2) % 4);
   EXPECT_EQ(again.Seat(leader)->HistoryCardGet(0), cardID);
   EXPECT_TRUE(DeckConservedCheck(again));
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

TEST_F(BridgeTest, LoadRefusesBrokenAuctionFields)
{
   Deal();
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   const std::string text = JSONTest::TextWrite(saved.get());
   struct Case
   {
      const char* what;
      const char* key;
      double value;
      bool loads;
   };
   const Case cases[] = {
       {"a last bidder who is a player", "lastBidderID", 3, true},
       {"no last bidder", "lastBidderID", -1, true},
       {"a last bidder naming nobody", "lastBidderID", 4, false},
       {"a doubled bidder naming nobody", "doubledBidderID", -2, false},
       {"a contract of eight", "bidCalled", 8, false},
       {"a contract of zero", "bidCalled", 0, false},
       {"a bid in force of seven", "currentBid", 7, true},
       {"a strain of five", "currentSuit", 5, false},
       {"a strain below no trump", "currentSuit", -2, false},
       {"four passes in a row", "passesInRow", 4, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      JSONTest::ValuePointer document = JSONTest::TextParse(text);
      document->ItemGet("Frontend")->ItemGet("Minigame")->ItemNumberSet(c.key, c.value);
      EXPECT_EQ(game.LoadCheck(document.get()), c.loads);
   }
   // A call of the auction outside the levels and strains.
   for (const auto& call : std::vector<std::pair<double, double>>{{8, 0}, {1, 5}, {0, 0}})
   {
      JSONTest::ValuePointer document = JSONTest::TextParse(text);
      JSONValue* history = document->ItemGet("Frontend")->ItemGet("Minigame")->ItemArraySet("auctionHistory");
      JSONValue* entry = history->ElementAdd();
      entry->ObjectSet();
      entry->ItemNumberSet("bid", call.first);
      entry->ItemNumberSet("suit", call.second);
      EXPECT_FALSE(game.LoadCheck(document.get())) << call.first << "/" << call.second;
   }
}

// ---- Seeded hands ----

// A number for the decision at this point of the hand, the same whether or not the game was saved
// and loaded on the way.
// The active hand's cards are part of it, so that a redeal after a passed-out hand decides anew.
u32 DecisionHash(i32 seed, CheckedBridge& game, u32 salt)
{
   u32 h = static_cast<u32>(seed) * 2654435761u ^ salt;
   std::vector<u32> values = {static_cast<u32>(game.auctionHistory.count),
                              static_cast<u32>(game.trickIndexCurrent + 1),
                              static_cast<u32>(game.playerActiveID)};
   const CardPile* hand = game.PlayerHandGet(game.PlayerActiveGet());
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      values.push_back(static_cast<u32>(hand->cards[i]->id));
   }
   for (u32 v : values)
   {
      h = (h ^ v) * 16777619u;
      h ^= h >> 13;
   }
   return h;
}

// The harness as the human: a random legal call through the calls the popup makes (now and then
// an illegal one, which must change nothing), and a random card by a choice or a drop.
void HumanAct(i32 seed, CheckedBridge& game, CardGameHarness& harness)
{
   if (game.bidCalled < 0)
   {
      RulesAuction auction;
      auction.first = (game.PlayerIndexGet(game.DealerGet()) + 1) % 4;
      for (i32 i = 0; i < game.auctionHistory.count; ++i)
      {
         const PlayerBid& call = game.auctionHistory[i];
         const bool repeat = auction.level > 0 && call.bid == auction.level && call.suit == auction.strain;
         auction.Apply(call.PassCheck()
                           ? RulesCall{RulesCall::PASS, 0, SUIT_NONE}
                           : RulesCall{repeat ? (auction.doubled ? RulesCall::REDOUBLE : RulesCall::DOUBLE)
                                              : RulesCall::BID,
                                       call.bid, call.suit});
      }
      const std::vector<RulesCall> legal = auction.LegalCalls();
      const u32 h = DecisionHash(seed, game, 1);
      const i32 count = game.auctionHistory.count;
      // Now and then the bid in force again where no double is open: it must change nothing.
      if (h % 7 == 0 && auction.level > 0 &&
          !auction.LegalCheck({RulesCall::DOUBLE, auction.level, auction.strain}) &&
          !auction.LegalCheck({RulesCall::REDOUBLE, auction.level, auction.strain}))
      {
         game.BidMake(auction.level, auction.strain);
         if (game.auctionHistory.count != count)
         {
            game.Fault("an illegal call was taken");
         }
      }
      // Passes weigh more, so that auctions end; doubles come up often enough.
      RulesCall call = legal[0];
      const u32 pick = (h >> 4) % 10;
      if (pick >= 5 && legal.size() > 1)
      {
         call = legal[1 + (h >> 8) % (legal.size() - 1)];
         if (legal.back().kind != RulesCall::BID && pick >= 8)
         {
            call = legal.back();
         }
      }
      if (call.kind == RulesCall::PASS)
      {
         game.BidPass();
      }
      else
      {
         game.BidMake(call.level, call.strain);
      }
      return;
   }
   CardPile* hand = game.PlayerHandGet(game.PlayerActiveGet());
   std::vector<Card*> legal;
   std::vector<Card*> illegal;
   for (i32 i = 0; hand && i < hand->cards.count; ++i)
   {
      (game.RulesLegalCheck(hand->cards[i]) ? legal : illegal).push_back(hand->cards[i]);
   }
   if (legal.empty())
   {
      game.Fault("the human's seat has no legal card");
      return;
   }
   const u32 h = DecisionHash(seed, game, 2);
   CardPile* trick = game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, game.playerActiveID);
   // A card let go over the trick is taken only when it may be played.
   if (!illegal.empty() && h % 5 == 0 && harness.Drop(illegal[(h >> 3) % illegal.size()], trick))
   {
      game.Fault("an illegal card was dropped");
   }
   Card* card = legal[(h >> 7) % legal.size()];
   if ((h >> 12) % 2 == 0)
   {
      harness.ChoosePost(card);
   }
   else if (!harness.Drop(card, trick))
   {
      game.Fault("a legal card was not taken by a drop");
   }
}

// Frames to the end of the first hand played (or to the stop frame); -1 when it hung. The frame the
// played hand ended on (the next deal begins there) goes to endedOut.
i32 HandPlay(i32 seed, CardGameHarness& harness, CheckedBridge& game, i32 maxFrames, i32 stopFrame = -1,
             i32* endedOut = nullptr)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      const bool idle = game.actionQueue.count == 0 && !game.CardsAnimatingCheck() && !game.refreshPending;
      if (idle && game.handsPlayed > 0)
      {
         return frame;
      }
      if (frame == stopFrame)
      {
         return frame;
      }
      if (idle && game.HumanTurnCheck())
      {
         HumanAct(seed, game, harness);
      }
      harness.Frame();
      if (endedOut && *endedOut < 0 && game.handsPlayed > 0)
      {
         *endedOut = frame;
      }
   }
   return -1;
}

std::string FinalDocument(CheckedBridge& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(BridgeTest, SeededHands)
{
   harness.afterFrame = [this]()
   { EXPECT_TRUE(DeckConservedCheck(*dynamic_cast<CardGame*>(harness.cardGame))); };
   harness.frameMilliseconds = 400;
   const char* const settings[] = {"CanBeDummy", "NeverDummy", "DoubleDummy"};
   i32 reloads = 0;
   i32 passedOut = 0;
   i32 cards = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef __SANITIZE_ADDRESS__
   const i32 hands = 30;
#else
   const i32 hands = 1000;
#endif
   // One hand in ten goes through a save and a load.
   for (i32 seed = 1; seed <= hands; ++seed)
   {
      SCOPED_TRACE(seed);
      const u32 draw = static_cast<u32>(seed) * 2654435761u;
      DummySet(settings[(draw >> 16) % 3]);
      auto begin = [&](CheckedBridge& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
      };
      begin(game);
      game.handsPlayed = 0;
      i32 ended = -1;
      const i32 length = HandPlay(seed, harness, game, 200000, -1, &ended);
      ASSERT_GE(length, 0) << "the hand hung";
      EXPECT_EQ(game.faults, std::vector<std::string>());
      EXPECT_EQ(game.handsPlayed, 1);
      passedOut += game.passedOut;
      cards += game.cardsOffered;
      game.passedOut = 0;
      game.cardsOffered = 0;
      game.faults.clear();
      if (seed % 10 != 0)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      game.handsPlayed = 0;
      // A frame inside the hand, before its last trick is taken.
      const i32 stop = 1 + (seed * 7919) % std::max(ended - 1, 1);
      ASSERT_EQ(HandPlay(seed, harness, game, 200000, stop), stop);
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedBridge fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_GE(HandPlay(seed, harness, fresh, 200000), 0) << "the loaded hand hung";
      EXPECT_EQ(fresh.faults, std::vector<std::string>());
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   EXPECT_EQ(reloads, hands / 10);
   EXPECT_GT(cards, hands * 13);
   if (hands >= 100)
   {
      EXPECT_GT(passedOut, 0) << "no hand was passed out";
      EXPECT_GT(game.doubledHands, 0) << "no contract was doubled";
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   RecordProperty("HandsPerSecond", std::to_string(hands / std::max(seconds, 1e-3)));
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
