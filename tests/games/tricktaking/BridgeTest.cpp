// Bridge headless: the order of bids, the auction through the calls the bid popup makes, the grid's
// texts, who acts for each seat under each dummy setting, the legal play, saving in the auction and
// in the play, the refusal of broken saves, the scoring, the rubber and the four-deal game, the
// computer's calls and cards, and many seeded hands and games judged by rules written out on their
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "core/TextManager.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "games/tricktaking/Bridge.h"
#include "games/tricktaking/BridgeBidPopup.h"
#include "gui/GUIManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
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
   // Any strain other than the four suits falls to the default and ranks as no trump, so callers
   // rely only on the order: 1S (3) outbids 1H (2), and 1NT (4) outbids 1S at the same level.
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

// The ace, rank 1, is lifted to 14 so it beats the king (13) in trick and hand-order comparisons;
// every other rank keeps its own number.
i32 RulesRank(const Card* card)
{
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// One call: a bid (level 1-7), a pass (level 0), a double or a redouble.
struct RulesCall
{
   // The kind decides which fields count. A bid carries level and strain, and a pass uses level 0.
   // LegalCalls fills a double or redouble with the bid in force so it can be posted as that bid
   // again.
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
   // Seat index of the first call; every later seat follows from the number of calls made so far.
   i32 first = 0;
   std::vector<RulesCall> calls;
   // The bid in force: level 0 and bidder -1 until somebody bids, so LegalCheck accepts any
   // opening level from 1 and refuses a double before a bid.
   i32 level = 0;
   i32 strain = SUIT_NONE;
   i32 bidder = -1;
   // Both flags clear on a new bid; doubled stays true after a redouble, and that is what blocks a
   // second double.
   bool doubled = false;
   bool redoubled = false;
   // Passes in a row since the last bid, double or redouble; OverCheck reads it.
   i32 passes = 0;

   // The seat whose turn it is; e.g. first 3 with two calls made gives (3 + 2) % 4 = 1.
   i32 SeatNext() const { return (first + static_cast<i32>(calls.size())) % 4; }
   // Three passes after a bid end the auction with a contract; with no bid it takes four. E.g. P,
   // P, P leaves level 0 and passes 3, still running; a fourth pass passes the hand out.
   bool OverCheck() const { return (level > 0 && passes == 3) || (level == 0 && passes == 4); }
   // Partners sit two apart, so two seats are opponents when their difference is odd; adding 4
   // keeps the dividend positive. E.g. 0 and 3 give (0 - 3 + 4) % 2 = 1, opponents; 0 and 2 give
   // 0.
   bool Opponents(i32 a, i32 b) const { return (a - b + 4) % 2 == 1; }

   // Judges the call for SeatNext against the state Apply built; it does not ask whether the
   // auction is already over, which callers check with OverCheck.
   bool LegalCheck(const RulesCall& call) const
   {
      const i32 seat = SeatNext();
      switch (call.kind)
      {
      // A bid must lie in 1-7 and beat the bid in force by level, or tie it and name a higher
      // strain. With nothing bid the level is 0, so every bid from 1 passes on level alone.
      case RulesCall::BID:
         return call.level >= 1 && call.level <= 7 &&
                (call.level > level ||
                 (call.level == level && RulesStrainRank(call.strain) > RulesStrainRank(strain)));
      case RulesCall::PASS:
         return true;
      // A double needs a bid, no earlier double (a redoubled auction still has doubled set) and a
      // caller on the other side from the bidder.
      case RulesCall::DOUBLE:
         return level > 0 && !doubled && Opponents(seat, bidder);
      // Only the bidding side may redouble, once, and only after a double.
      case RulesCall::REDOUBLE:
         return doubled && !redoubled && !Opponents(seat, bidder);
      }
      // Reached only by a kind outside the four listed.
      return false;
   }

   // Records a call without judging it. HandJudge runs LegalCheck first, and HumanAct replays only
   // calls the game already accepted.
   void Apply(const RulesCall& call)
   {
      // The seat is read before the push because SeatNext counts the calls already made; read
      // after it, the call would be credited to the next seat.
      const i32 seat = SeatNext();
      calls.push_back(call);
      switch (call.kind)
      {
      case RulesCall::BID:
         // A new bid becomes the bid in force, wipes any double or redouble and restarts the count
         // of passes.
         level = call.level;
         strain = call.strain;
         bidder = seat;
         doubled = redoubled = false;
         passes = 0;
         break;
      case RulesCall::PASS:
         passes++;
         break;
      // A double or redouble also restarts the pass count, so three more passes are needed to end
      // the auction.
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
      // Pass always comes first, then the bids by level and strain, then any double or redouble.
      // HumanAct relies on this order: it takes a pass from index 0 and a double or redouble from
      // the back.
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
         // The double or redouble carries the bid in force's level and strain, which is how the
         // game's BidMake receives it.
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
   // E.g. bidder 2 with canBeDummy false gives 0, the human declaring; bidder 2 with it true, or
   // any other bidder, is returned unchanged.
   return bidder == 2 && !canBeDummy ? 0 : bidder;
}

// Whether the human plays for the active seat.
bool RulesHumanActs(i32 active, bool played, i32 declarer, const std::string& dummySetting)
{
   // The dummy sits opposite the declarer; played is false during the auction, and declarer -1
   // means there is none yet.
   const i32 dummy = (declarer + 2) % 4;
   if (played && declarer >= 0 && active == dummy)
   {
      // A human allowed to be dummy leaves its own hand to the computer declarer.
      if (dummy == 0 && dummySetting == "CanBeDummy")
      {
         return false;
      }
      // Otherwise the dummy's hand belongs to the human only when the human declares; e.g.
      // declarer 1 with dummy 3 under NeverDummy gives false for seat 3.
      return declarer == 0;
   }
   // Outside the dummy case the human acts for every seat in DoubleDummy, and for seat 0 alone
   // under any other setting, an unknown one included.
   return dummySetting == "DoubleDummy" || active == 0;
}

std::string RulesName(const Card* card)
{
   // Indexed by the card's rank and suit values, so rank 1 gives 'A', rank 10 'T', and index 0 is
   // no real rank; Find reads names through the same two tables.
   static const std::string ranks = "XA23456789TJQK";
   static const std::string suits = "HSDC";
   return std::string(1, ranks[card->rank]) + suits[card->suit];
}

// One side's sheet fields for a hand, scored from the rules.
struct RulesHandFields
{
   i32 points = 0; // below the line, in the deal's column
   // Overtrick points of the declaring side.
   i32 over = 0;
   // Undertrick points, which only the defending side receives.
   i32 under = 0;
   i32 slam = 0;
   // Bonus for making a doubled or redoubled contract.
   i32 madeDouble = 0;
};

// The side's fields; defeatedVulnerable is the declaring side's vulnerability.
RulesHandFields RulesScore(bool declaring, i32 level, i32 strain, bool doubled, bool redoubled, i32 tricks,
                           bool vulnerable, bool declarerVulnerable)
{
   RulesHandFields f;
   // Minors pay 20 a trick and majors and no trump 30, and no trump adds 10 for its first trick;
   // factor multiplies only the points below the line.
   const bool minor = strain == SUIT_CLUBS || strain == SUIT_DIAMONDS;
   const i32 factor = redoubled ? 4 : (doubled ? 2 : 1);
   if (declaring)
   {
      // Tricks beyond the book of six plus the level. E.g. 3NT with 10 tricks gives 1 over: 30 * 3
      // + 10 = 100 below the line and 30 above.
      const i32 over = tricks - 6 - level;
      if (over < 0)
      {
         // A failed contract gives the declaring side nothing; the undertricks go to the defenders
         // in the branch below.
         return f;
      }
      f.points = factor * ((minor ? 20 : 30) * level + (strain == SUIT_NONE ? 10 : 0));
      // Doubled overtricks pay 100 each and redoubled ones 200, twice that when vulnerable. E.g.
      // 2C redoubled with one over, vulnerable: 200 * 2 = 400 over, 4 * 40 = 160 below, plus 100
      // for making it.
      const i32 each = redoubled ? 200 : (doubled ? 100 : (minor ? 20 : 30));
      f.over = over * each * ((doubled || redoubled) && vulnerable ? 2 : 1);
      f.madeDouble = redoubled ? 100 : (doubled ? 50 : 0);
      // Level six earns the small slam bonus and seven the grand; e.g. 6H with 13 tricks, not
      // vulnerable: 180 below, 30 over and 500.
      f.slam = level == 6 ? (vulnerable ? 750 : 500) : (level == 7 ? (vulnerable ? 1500 : 1000) : 0);
      return f;
   }
   // Here tricks are the defenders', who defeat the contract once they take more than 7 - level.
   // E.g. declarers making 8 in 3NT leave the defenders 5, down 5 - 4 = 1. A made contract gives
   // zero or less, and the loop does not run.
   const i32 down = tricks - (7 - level);
   for (i32 k = 1; k <= down; ++k)
   {
      // The k-th undertrick's price.
      i32 price = 50;
      // Each undertrick's price depends on vulnerability and doubling. Vulnerable: 100 plain, 200
      // then 300 doubled, 400 then 600 redoubled. Not vulnerable: 50 plain, and doubled 100, 200,
      // 200, then 300 each; redoubled is twice that. E.g. 5H doubled down five, not vulnerable:
      // 100 + 200 + 200 + 300 + 300 = 1100.
      if (declarerVulnerable)
      {
         price = redoubled ? (k == 1 ? 400 : 600) : (doubled ? (k == 1 ? 200 : 300) : 100);
      }
      else if (redoubled)
      {
         price = k == 1 ? 200 : (k <= 3 ? 400 : 600);
      }
      else if (doubled)
      {
         price = k == 1 ? 100 : (k <= 3 ? 200 : 300);
      }
      f.under += price;
   }
   return f;
}

// Honours held in one hand: 150 for four aces at no trump; 100 for four of the five trump honours,
// 150 for all five; 0 otherwise.
i32 RulesHonours(const std::vector<const Card*>& hand, i32 strain)
{
   // The ace and the ten up to the king are the five honours; trumps counts every card of the
   // strain in the hand.
   i32 aces = 0;
   i32 honours = 0;
   i32 trumps = 0;
   for (const Card* card : hand)
   {
      aces += card->rank == RANK_ACE ? 1 : 0;
      trumps += card->suit == strain ? 1 : 0;
      honours += card->suit == strain && (card->rank == RANK_ACE || card->rank >= RANK_TEN) ? 1 : 0;
   }
   // At no trump only the four aces score, in whichever single hand holds them.
   if (strain == SUIT_NONE)
   {
      return aces == 4 ? 150 : 0;
   }
   // E.g. AH KH QH JH with 2S at hearts: four trumps and four honours, 100. AS KS QS 3S with AH at
   // spades holds only three trump honours and scores 0.
   return trumps >= 4 && honours == 4 ? 100 : (trumps >= 4 && honours == 5 ? 150 : 0);
}

// What follows a scored hand.
enum RulesNext
{
   // Not yet decided, or already consumed by SubgameNew.
   NEXT_NONE,
   // The next deal follows at once, without the score sheet.
   NEXT_DEAL,
   // The score sheet is shown (subgameOver) before the next deal.
   NEXT_SHEET,
   // The game is over; any further deal is a fault.
   NEXT_END
};

// Bridge without its GUI layer; cards offered to a trick are judged by the rules.
class CheckedBridge : public Bridge
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // The same name SetUp registers with Bridge as its base, so a saved CheckedBridge loads back
   // into this type.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedBridge"; }

   // dynamic_cast gives null for a player that is not a BridgePlayer. Callers here pass seats 0 to
   // 3, treating a player's id and its index as the same.
   BridgePlayer* Seat(i32 i) { return dynamic_cast<BridgePlayer*>(players[i]); }
   // Returned by reference so tests can hand the game a grid they built, and take it back before
   // freeing it.
   ContainerWidget*& Grid() { return auctionGrid; }

   // Only the first ten faults are kept, so a run that goes wrong everywhere still prints a
   // readable list; tests expect the list empty.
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
      // The leader is the seat whose history marks it as leader of the current trick. If none is
      // marked, the trick is empty and leaderOut gets -1.
      i32 leader = -1;
      for (i32 p = 0; p < 4; ++p)
      {
         leader = Seat(p)->HistoryLeaderCheck(trickIndexCurrent) ? p : leader;
      }
      std::vector<const Card*> out;
      // Walks the seats in play order from the leader and keeps those that have a card for this
      // trick, giving the trick so far.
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
      // Refused during the auction, for no card, for a card outside the active hand, and for a
      // seat that already has a card in this trick.
      if (bidCalled < 0 || !card || card->pile != hand ||
          Seat(playerActiveID)->HistoryCardGet(trickIndexCurrent) >= 0)
      {
         return false;
      }
      i32 leader = -1;
      const std::vector<const Card*> trick = TrickSoFar(&leader);
      // The lead may be any card of the hand.
      if (trick.empty())
      {
         return true;
      }
      if (card->suit == trick[0]->suit)
      {
         return true;
      }
      // A card of another suit is a discard, legal only when no card of the led suit is left. E.g.
      // with 2H led, a hand of 3H, QD and 5S may play only 3H.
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
      // A drop carries the card in its second parameter, a choice in its first.
      Card* card = CardGet(command.type == COMMAND_CARD_DROP ? command.intParam1 : command.intParam0);
      // The card's pile before the command; a card whose pile has changed afterwards is taken as
      // played.
      const CardPile* before = card ? card->pile : nullptr;
      const bool legal = RulesLegalCheck(card);
      // An illegal offer is a fault only in games of computers alone, since the harness's human
      // offers illegal cards on purpose.
      if (computersOnly && !legal)
      {
         Fault("a computer offered " + (card ? RulesName(card) : std::string("no card")));
      }
      const bool result = Bridge::CommandExecute(command);
      // The game must agree with the rules either way: a legal card has to leave its pile and an
      // illegal one has to stay.
      if (legal != (card && card->pile != before))
      {
         Fault("card " + (card ? RulesName(card) : std::string("?")) +
               (legal ? " legal, refused" : " illegal, played"));
      }
      cardsOffered++;
      return result;
   }

   // The hand just played, judged from what the game keeps of it; its tricks per side go to
   // sideTricks.
   void HandJudge()
   {
      // A missing setting reads as an empty string; only "CanBeDummy" matters below.
      const std::string setting = SettingStringGet("DummySettings") ? SettingStringGet("DummySettings") : "";
      RulesAuction auction;
      // Replays the game's history through the rules' auction, starting from the seat after the
      // dealer.
      auction.first = (PlayerIndexGet(DealerGet()) + 1) % 4;
      for (i32 i = 0; i < auctionHistory.count; ++i)
      {
         const PlayerBid& call = auctionHistory[i];
         RulesCall rules{RulesCall::PASS, 0, SUIT_NONE};
         // The history stores a double or redouble as the bid in force repeated, as Calls does
         // with "X". So a repeat becomes a double, or a redouble once the bid is doubled.
         if (!call.PassCheck())
         {
            const bool repeat = auction.level > 0 && call.bid == auction.level && call.suit == auction.strain;
            rules = {repeat ? (auction.doubled ? RulesCall::REDOUBLE : RulesCall::DOUBLE) : RulesCall::BID,
                     call.bid, call.suit};
         }
         // A call after the end, or one the rules refuse, stops judging at the first bad call; the
         // checks after it would only repeat the fault.
         if (auction.OverCheck() || !auction.LegalCheck(rules))
         {
            Fault("call " + std::to_string(i) + " breaks the auction");
            return;
         }
         auction.Apply(rules);
      }
      // Level 0 here means four passes, which should have redealt rather than led to play.
      if (!auction.OverCheck() || auction.level == 0)
      {
         Fault("the hand was played without a finished auction");
         return;
      }
      // Only a human seat 0 declares in its partner's place.
      const i32 declarer = RulesDeclarer(auction.bidder, setting == "CanBeDummy" || !players[0]->human);
      // Kept for HandOverScore, which scores the contract from these rather than from the game's
      // own fields.
      judged = auction;
      judgedDeclarer = declarer;
      sideTricks[0] = sideTricks[1] = 0;
      // trumpSuit is -1 at no trump. lastBidderID must hold the declarer, who is the human rather
      // than the final bidder when it takes its partner's place.
      if (bidCalled != auction.level || trumpSuit != (auction.strain == SUIT_NONE ? -1 : auction.strain) ||
          doubleBid != auction.doubled || redoubleBid != auction.redoubled || lastBidderID != declarer)
      {
         Fault("contract, doubling or declarer");
      }
      std::set<const Card*> seen;
      // The opening lead comes from the left of the final bidder, even when the human declares in
      // its partner's place.
      i32 leader = (auction.bidder + 1) % 4;
      for (i32 t = 0; t < 13; ++t)
      {
         // Each later trick must be led by the winner of the trick before it.
         if (!Seat(leader)->HistoryLeaderCheck(t))
         {
            Fault("trick " + std::to_string(t) + " led by the wrong seat");
         }
         const Card* led = CardGet(Seat(leader)->HistoryCardGet(t));
         i32 winner = leader;
         const Card* best = led;
         // With no led card the loop is skipped; the count of distinct cards at the end then comes
         // short and faults.
         for (i32 k = 0; k < 4 && led; ++k)
         {
            const i32 seat = (leader + k) % 4;
            const Card* card = CardGet(Seat(seat)->HistoryCardGet(t));
            // insert fails for a card already seen in an earlier trick. Judging stops here because
            // the checks that follow would read the missing card.
            if (!card || !seen.insert(card).second)
            {
               Fault("trick " + std::to_string(t) + " lacks a card or repeats one");
               return;
            }
            // A discard is legal only when none of the seat's later cards follows.
            for (i32 later = t + 1; card->suit != led->suit && later < 13; ++later)
            {
               // The cards the seat played in later tricks are the cards it still held now; one of
               // the led suit among them shows it could have followed.
               const Card* kept = CardGet(Seat(seat)->HistoryCardGet(later));
               if (kept && kept->suit == led->suit)
               {
                  Fault("a discard while holding the suit led");
               }
            }
            // A trump beats a best card that is not a trump, and within the best card's suit the
            // higher rank wins; any other card loses. E.g. with spades trumps and 8H led, 9H beats
            // 8H, 2S beats both, and AH after 2S does not.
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
            // Every seat's history must mark the rules' winner and nobody else.
            if (Seat(p)->HistoryWinnerCheck(t) != (p == winner))
            {
               Fault("trick " + std::to_string(t) + " went to the wrong seat");
            }
         }
         // Seats 0 and 2 form side 0, seats 1 and 3 side 1.
         sideTricks[winner % 2]++;
         leader = winner;
      }
      // Thirteen full tricks must give exactly 52 distinct cards.
      if (seen.size() != 52u)
      {
         Fault("the hand did not play 52 distinct cards");
      }
      doubledHands += doubleBid ? 1 : 0;
      handsPlayed++;
   }

   // The sheet of the game so far, kept from the rules: each side's columns and the bonuses above
   // the line of the hands before this one.
   struct RulesSide
   {
      // Columns 0-2 hold the first three deals below the line, and column 3 the latest later deal.
      // above holds the bonuses of hands already scored.
      i32 columns[4] = {};
      i32 above = 0;
      // Bools add as 0 or 1, so columns {120, 40, 100} count two games. Column 3 never counts, so
      // it brings no vulnerability and no rubber bonus.
      i32 GamesCount() const { return (columns[0] >= 100) + (columns[1] >= 100) + (columns[2] >= 100); }
   };

   bool Load(JSONValue* document) override
   {
      // After the base load the rules' sheet is unknown. The next SubgameNew copies it from the
      // teams, and until then no hand is scored by the rules.
      const bool loaded = Bridge::Load(document);
      // dealSeen false keeps the loaded hand, whose deal was never recorded, out of the honours
      // check.
      rulesKnown = dealSeen = false;
      // Clears the order expectation, so the first deal after a load raises no false fault.
      next = NEXT_NONE;
      return loaded;
   }

   void GameNew() override
   {
      // The rules' state is cleared before the base call. Any deal the base call starts through
      // these overrides then meets a blank sheet and no pending order check.
      rules[0] = rules[1] = RulesSide();
      rulesDeals = 0;
      rulesKnown = true;
      next = NEXT_NONE;
      Bridge::GameNew();
   }

   void SubgameNew() override
   {
      // Compares the deal's start with what the rules decided after the last hand: no deal after
      // the end, the sheet when it was due, and no sheet when a deal was due at once.
      if (next == NEXT_END)
      {
         Fault("a deal after the game's last");
      }
      if (next == NEXT_SHEET && !subgameOver)
      {
         Fault("the next deal began without the sheet");
      }
      if (next == NEXT_DEAL && subgameOver)
      {
         Fault("the sheet was shown after a game");
      }
      // The expectation is consumed here, and dealSeen is cleared so TurnBegin records the new
      // hands.
      next = NEXT_NONE;
      dealSeen = false;
      // No contract with calls recorded means the last auction was passed out.
      if (bidCalled < 0 && auctionHistory.count > 0)
      {
         // Passed out: four passes, and the redeal keeps the deal's number.
         const i32 dealNumber = gameCount + 1;
         passedOut++;
         if (auctionHistory.count != 4)
         {
            Fault("passed out after " + std::to_string(auctionHistory.count) + " calls");
         }
         // The base call must leave gameCount at the number taken before it, one above its old
         // value; any other count is a fault.
         Bridge::SubgameNew();
         if (gameCount != dealNumber)
         {
            Fault("a passed-out hand changed the deal's number");
         }
         // A redeal skips the sheet copy below and leaves rulesKnown as it was.
         return;
      }
      Bridge::SubgameNew();
      // Reached only after a Load. The teams' columns (read 1-based through ColumnGet) and their
      // bonuses above the line become the rules' sheet, and the rules' deal count restarts at the
      // game's.
      if (!rulesKnown)
      {
         // A loaded game: the rules' sheet starts from the one the game kept.
         for (i32 t = 0; t < 2; ++t)
         {
            const BridgeTeam* side = BridgeTeamGet(t);
            for (i32 c = 0; c < 4; ++c)
            {
               rules[t].columns[c] = side->ColumnGet(c + 1);
            }
            rules[t].above = side->scorePrevOverLine;
         }
         rulesDeals = gameCount;
         rulesKnown = true;
      }
   }

   void TurnBegin() override
   {
      // The first turn of a deal: thirteen cards in every hand, kept for the honours.
      if (!dealSeen && bidCalled < 0 && auctionHistory.count == 0)
      {
         // Reached once per deal, at the first turn before any call, while every hand still holds
         // its 13 cards.
         dealSeen = true;
         for (i32 p = 0; p < 4; ++p)
         {
            const CardPile* hand = PlayerHandGet(players[p]);
            dealt[p].clear();
            for (i32 i = 0; i < hand->cards.count; ++i)
            {
               // Pointers rather than copies: the cards outlive the emptying of the hand, so
               // HandOverScore can read the honours after every trick is played.
               dealt[p].push_back(hand->cards[i]);
            }
            if (hand->cards.count != 13)
            {
               Fault("a hand of " + std::to_string(hand->cards.count) + " cards dealt");
            }
         }
      }
      Bridge::TurnBegin();
   }

   void AITurnTake() override
   {
      // The history's length and the bid in force are taken before the computer acts, to find and
      // judge the call it adds.
      const i32 calls = auctionHistory.count;
      const PlayerBid inForce = CurrentBidGet();
      Bridge::AITurnTake();
      // A turn that adds no call, such as a card played, has nothing to judge.
      if (auctionHistory.count == calls)
      {
         return;
      }
      aiCalls++;
      const PlayerBid& call = auctionHistory[calls];
      // The call must outbid the bid in force by level, or by strain at the same level; with none
      // in force any level 1-7 counts. A double arrives as the bid in force repeated, which is
      // never higher, so this check also holds the computer to never doubling.
      const bool higher =
          call.bid >= 1 && call.bid <= 7 &&
          (inForce.bid < 1 || call.bid > inForce.bid ||
           (call.bid == inForce.bid && RulesStrainRank(call.suit) > RulesStrainRank(inForce.suit)));
      if (!call.PassCheck() && !higher)
      {
         Fault("a computer call that does not outbid the bid in force");
      }
   }

   void HandOverScore() override
   {
      // Judged first, so sideTricks, judged and judgedDeclarer describe this hand before the
      // expectations read them.
      HandJudge();
      const bool fourDeal = FourDealCheck();
      // Scores are checked only against a known sheet, a deal whose hands were recorded, and a
      // hand judged without faults; otherwise the expected values would rest on broken input.
      const bool checked = rulesKnown && dealSeen && faults.empty();
      RulesHandFields expected[2];
      i32 honours[2] = {};
      if (checked)
      {
         // rulesDeals counts the hands the rules scored since GameNew, or since the sheet was
         // copied after a load; it must equal the game's deal number.
         if (gameCount != rulesDeals)
         {
            Fault("deal " + std::to_string(gameCount) + " where the rules count " +
                  std::to_string(rulesDeals));
         }
         const i32 declaring = judgedDeclarer % 2;
         // Vulnerability is taken before the base call adds this hand's columns, since a game made
         // in this deal counts only from the next one. Four-deal games never make a side
         // vulnerable here.
         const bool vulnerable[2] = {!fourDeal && rules[0].GamesCount() > 0,
                                     !fourDeal && rules[1].GamesCount() > 0};
         for (i32 t = 0; t < 2; ++t)
         {
            // A redoubled contract is passed as redoubled only; RulesScore checks the redouble
            // first either way.
            expected[t] =
                RulesScore(t == declaring, judged.level, judged.strain, judged.doubled && !judged.redoubled,
                           judged.redoubled, sideTricks[t], vulnerable[t], vulnerable[declaring]);
            if (BridgeTeamGet(t)->vulnerable != vulnerable[t])
            {
               Fault("vulnerability");
            }
         }
         for (i32 p = 0; p < 4; ++p)
         {
            const i32 h = RulesHonours(dealt[p], judged.strain);
            // Only one hand can hold four of the five trump honours or all four aces. Keeping the
            // nonzero value therefore gives each side its single holding, the defenders included.
            honours[p % 2] = h ? h : honours[p % 2];
         }
      }
      Bridge::HandOverScore();
      // A hand that could not be checked drops the rules' sheet; the next SubgameNew copies it
      // back from the game.
      if (!checked)
      {
         rulesKnown = false;
         return;
      }
      // Deals 0-2 have their own columns. Every later deal lands in column 3, which is overwritten
      // rather than added to, so it holds the latest deal alone.
      const i32 column = std::min(rulesDeals, 3);
      for (i32 t = 0; t < 2; ++t)
      {
         if (column == 3)
         {
            rules[t].columns[3] = expected[t].points;
         }
         else
         {
            rules[t].columns[column] += expected[t].points;
         }
      }
      i32 bonus[2] = {};
      const i32 declaring = judgedDeclarer % 2;
      // In rubber bridge, a side that makes its second game in the first three columns takes the
      // rubber bonus: 700 when the opponents have no game, 500 otherwise. E.g. 4S (120) then 3NT
      // (100) with nothing against gives 700.
      if (!fourDeal && column <= 2 && expected[declaring].points > 0 &&
          rules[declaring].columns[column] >= 100 && rules[declaring].GamesCount() == 2)
      {
         bonus[declaring] = rules[1 - declaring].GamesCount() == 0 ? 700 : 500;
      }
      i32 totals[2] = {};
      for (i32 t = 0; t < 2; ++t)
      {
         const BridgeTeam* side = BridgeTeamGet(t);
         // Both lists name the eleven sheet fields in one order. First come the four columns and
         // the earlier bonuses, then this hand's overtricks, undertricks, honours, slam, made
         // double and rubber bonus.
         const std::vector<i32> wanted = {rules[t].columns[0],
                                          rules[t].columns[1],
                                          rules[t].columns[2],
                                          rules[t].columns[3],
                                          rules[t].above,
                                          expected[t].over,
                                          expected[t].under,
                                          honours[t],
                                          expected[t].slam,
                                          expected[t].madeDouble,
                                          bonus[t]};
         const std::vector<i32> kept = {
             side->scoreGame1,        side->scoreGame2,      side->scoreGame3,       side->scoreGame4,
             side->scorePrevOverLine, side->scoreOverTricks, side->scoreUndertricks, side->scoreHonors,
             side->scoreSlamBonus,    side->scoreMadeDouble, side->scoreRubberBonus};
         if (wanted != kept)
         {
            Fault("side " + std::to_string(t) + "'s sheet of deal " + std::to_string(rulesDeals));
         }
         // The running total is the plain sum of the eleven fields.
         for (i32 v : wanted)
         {
            totals[t] += v;
         }
         if (side->minigameScore != totals[t])
         {
            Fault("side " + std::to_string(t) + "'s running total");
         }
         // This hand's bonuses join the earlier ones, which the next hand expects in
         // scorePrevOverLine.
         rules[t].above += expected[t].over + expected[t].under + honours[t] + expected[t].slam +
                           expected[t].madeDouble + bonus[t];
      }
      rubberBonuses += bonus[0] + bonus[1] > 0 ? 1 : 0;
      // A game is made when the declaring side made its contract and its column for this deal
      // reached 100.
      gamesMade +=
          expected[declaring].points > 0 && column <= 2 && rules[declaring].columns[column] >= 100 ? 1 : 0;
      handsRescored++;
      // What comes next, by the rules.
      const bool anyGame =
          column <= 2 && (rules[0].columns[column] >= 100 || rules[1].columns[column] >= 100);
      // After the second deal, a side with both of its first two columns at 100 or more has won
      // two straight games, which ends the rubber.
      const bool twoStraight = column == 1 && ((rules[0].columns[0] >= 100 && rules[0].columns[1] >= 100) ||
                                               (rules[1].columns[0] >= 100 && rules[1].columns[1] >= 100));
      if (fourDeal)
      {
         // Four deals go on without a sheet and end after the fourth.
         next = rulesDeals >= 3 ? NEXT_END : NEXT_DEAL;
      }
      else
      {
         // A rubber ends after its third deal or after two straight games; otherwise a game made
         // deals at once and a part score shows the sheet. E.g. 2H with 8 tricks on the first deal
         // puts 60 in column 0, no game: NEXT_SHEET.
         next = rulesDeals >= 2 || twoStraight ? NEXT_END : (anyGame ? NEXT_DEAL : NEXT_SHEET);
      }
      rulesTotals[0] = totals[0];
      rulesTotals[1] = totals[1];
      rulesDeals++;
   }

   RulesSide rules[2];
   i32 rulesDeals = 0;
   // False after a load or an unchecked hand until SubgameNew copies the sheet; HandOverScore
   // skips its checks meanwhile.
   bool rulesKnown = false;
   i32 rulesTotals[2] = {};
   // Set by HandOverScore, then checked and cleared by the next SubgameNew; SeededGames expects
   // NEXT_END when the game stops.
   RulesNext next = NEXT_NONE;
   bool dealSeen = false;
   // Each seat's 13 dealt cards, filled by TurnBegin and read for the honours.
   std::vector<const Card*> dealt[4];
   RulesAuction judged;
   i32 judgedDeclarer = -1;
   i32 sideTricks[2] = {};
   // Turns an illegal card offer into a fault; only SeededGames sets it.
   bool computersOnly = false;
   i32 aiCalls = 0;
   i32 rubberBonuses = 0;
   i32 handsRescored = 0;
   i32 gamesMade = 0;

   std::vector<std::string> faults;
   i32 handsPlayed = 0;
   i32 doubledHands = 0;
   i32 passedOut = 0;
   i32 cardsOffered = 0;
};

// 52 cards: each in one pile that holds it once.
::testing::AssertionResult DeckConservedCheck(CardGame& game)
{
   // Each card pointer may appear once across all piles and must agree with its card's pile field;
   // then both the piles and the game must count 52.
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
      // Every type a saved Bridge names is registered before the test type. The test type's record
      // names Bridge as its base, so reflection and loading treat CheckedBridge as a Bridge.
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
      // The test consts serve both as the file the game reads and as the harness's record of what
      // was entered.
      harness.FileWrite("Scripts/Minigames/Bridge.json", TestTrickGameConsts());
      harness.enteredConsts = TestTrickGameConsts();
      // The dummy setting is written before Enter, so the entered game starts under NeverDummy.
      DummySet("NeverDummy");
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      // Only tests that called TextsLoad started the text manager, so only they shut it down.
      if (textsLoaded)
      {
         textManager.Deinit();
         textManager.LanguageSet(nullptr);
      }
      ReflectionManager::Deinit();
   }

   // The program's own texts in one language (English beneath it), copied beside the game's files.
   void TextsLoad(const char* languageName)
   {
      // Finds the language's index by name; a name that matches none leaves language as it was.
      for (u32 i = 0; i < TEXT_LANGUAGE_COUNT; ++i)
      {
         if (std::strcmp(TextManager::LanguageNameGet(i), languageName) == 0)
         {
            language = i;
         }
      }
      // Copies English and the chosen language from the build's data folder into the harness's
      // files; a missing file fails the test here.
      for (const char* name : {"English", languageName})
      {
         std::ifstream in(BuildDataFolderGet() + "/Text/" + name + "/Text.json");
         ASSERT_TRUE(in) << name;
         harness.FileWrite(std::string("Text/") + name + "/Text.json",
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      }
      // The first call starts the text manager on the address of language. Later calls only change
      // that value and ask for a reload, so the pointer stays valid.
      if (!textsLoaded)
      {
         textsLoaded = true;
         textManager.Init();
         textManager.LanguageSet(&language);
         textManager.FileAdd("Text");
         return;
      }
      textManager.OnLanguageChange();
   }

   // Every seat a human, so that nobody acts by itself; or the table's usual one human.
   void AllHuman(bool on)
   {
      // Seat 0 keeps its own setting; only the other three change.
      for (i32 p = 1; p < 4; ++p)
      {
         game.players[p]->human = on;
      }
   }

   Card* Find(const std::string& name)
   {
      // The same tables as RulesName: in "QD" the index of 'Q' is the rank and that of 'D' the
      // suit.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   void DummySet(const char* value)
   {
      // Written to the profile, where the game's settings read it.
      ProfileMinigameSettingsGet("Bridge")->ItemStringSet("DummySettings", value);
   }

   // A fresh deal with every seat waiting: nobody calls or plays by itself.
   void Deal()
   {
      // GameNew starts the deal; with every seat human, the settle runs it to a standstill. The
      // queue and animations are then cleared, so each test starts from a still table.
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
            // Repeating the bid in force is how a double, or a redouble once doubled, is posted.
            game.BidMake(game.currentBid, game.currentSuit);
         }
         else
         {
            // The digit is the level and the letter the strain; "1N" gives level 1 at no trump, as
            // any letter other than C, D, H or S does.
            game.BidMake(call[0] - '0', StrainOf(call.substr(1)));
         }
         // The turn passes here rather than through the queue; the contract's and a redeal's
         // actions stay queued.
         if (game.bidCalled < 0 && game.auctionHistory.count > 0)
         {
            // While the auction runs the turn is moved by hand. A contract sets bidCalled and a
            // pass-out empties the history, so their queued actions stay.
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
   u32 language = 0;
   bool textsLoaded = false;
};

TEST_F(BridgeTest, BidsRankByLevelThenStrain)
{
   struct Case
   {
      PlayerBid a;
      PlayerBid b;
      bool greater;
   };
   // A default PlayerBid is no bid, below any real bid, and a pass mark is not greater than it; a
   // real bid is greater than either. Equal bids are never greater.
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
   // The English texts give the grid's bids and the text keys of pass and double.
   TextsLoad("English");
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
   // On TextsRefresh the game fills cells Bid1 to Bid20 of this grid.
   game.Grid() = grid;
   // A pass shows as its text key.
   auto cellText = [&](i32 i)
   {
      // A cell with a text key reports the key, otherwise its plain text; an empty cell gives "".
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
   // E.g. "a bid after a double clears it": the first caller bids 1C, the next doubles and the
   // third bids 1NT. Three passes then leave 1NT undoubled, declared two seats after the first.
   const Case cases[] = {
       {"the doubled bidder declares",
        {"1H", "P", "P", "X", "P", "P", "P"},
        1,
        SUIT_HEARTS,
        true,
        false,
        0,
        {"1♥", "key:Pass", "key:Pass", "key:BridgeDoubleShort", "key:Pass", "key:Pass"}},
       {"a redouble, then three passes",
        {"1S", "X", "XX", "P", "P", "P"},
        1,
        SUIT_SPADES,
        true,
        true,
        0,
        {"1♠", "key:BridgeDoubleShort", "key:BridgeRedoubleShort", "key:Pass", "key:Pass"}},
       {"a bid after a double clears it",
        {"1C", "X", "1N", "P", "P", "P"},
        1,
        SUIT_NONE,
        false,
        false,
        2,
        {"1♣", "key:BridgeDoubleShort", "1NT", "key:Pass", "key:Pass"}},
       {"partners' bids: the last bidder declares",
        {"1D", "P", "3D", "P", "P", "P"},
        3,
        SUIT_DIAMONDS,
        false,
        false,
        2,
        {"1♦", "key:Pass", "3♦", "key:Pass"}},
       {"two passes do not end it",
        {"P", "P", "2C"},
        -1,
        0,
        false,
        false,
        -1,
        {"key:Pass", "key:Pass", "2♣", ""}},
       {"a double of a partner is refused",
        {"1H", "P", "X"},
        -1,
        0,
        false,
        false,
        -1,
        {"1♥", "key:Pass", ""}},
       {"a lower bid is refused", {"2H", "1S", "2D"}, -1, 0, false, false, -1, {"2♥", ""}},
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
         // "XX" is written as "X", since the game reads a repeat of a doubled bid as the redouble.
         calls.push_back(call == "XX" ? "X" : call);
      }
      // A refused call leaves the turn where it was; the helper's turn step assumes one call each.
      for (const std::string& call : calls)
      {
         const i32 count = game.auctionHistory.count;
         Calls({call});
         if (game.auctionHistory.count == count)
         {
            // Calls moved the turn on after a refused call; stepping back three seats returns it,
            // so the next call comes from the same seat.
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
      // The auction's end hides the grid; showing it again keeps the next case's check meaningful.
      EXPECT_FALSE(grid->visible) << "the grid goes with the auction";
      grid->VisibleSet(true);
   }

   // Four passes: the next dealer deals, under the same deal number.
   Deal();
   // Four passes on a fresh deal move the deal to the next dealer under the same number and clear
   // the history; the redeal's queued actions then run.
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
   // Twenty-five rising bids from 1C to 5NT; the auction never ends because nobody passes.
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
   // The twentieth cell holds the twentieth call, 4NT; the five calls after it go unshown while
   // 5NT is in force.
   EXPECT_EQ(cellText(19), "4NT");
   EXPECT_EQ(game.CurrentBidGet().bid, 5);

   // The cells leave with the grid through the GUI manager's removal, which runs only while it
   // counts as started.
   game.Grid() = nullptr;
   const auto started = GUIManager::initialised;
   GUIManager::initialised = 1;
   // Deinit queues the cells for removal. RemovedWidgetsDestroy frees them only while GUIManager
   // counts as started, and the old value is put back afterwards.
   grid->Deinit();
   GUIManager::RemovedWidgetsDestroy();
   GUIManager::initialised = started;
   MemoryDelete(grid);
}

// The grid, the declarer's panel and the bid buttons speak the player's language: suits as the
// buttons' symbols, the words through the texts.
TEST_F(BridgeTest, BidTextsFollowTheLanguage)
{
   ContainerWidget* grid = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
   grid->InitWithoutSpecification("Auction", nullptr);
   std::vector<LabelWidget*> cells;
   for (i32 i = 1; i <= 6; ++i)
   {
      LabelWidget* cell = MemoryNew<LabelWidget>(HEAP_DEFAULT);
      cell->InitWithoutSpecification(("Bid" + std::to_string(i)).c_str(), grid);
      grid->ChildAddLast(cell);
      cells.push_back(cell);
   }
   game.Grid() = grid;
   // The deal comes after the grid is installed, so TextsRefresh writes the auction into these six
   // cells.
   Deal();
   DummySet("CanBeDummy");
   // The opponent doubles, the bidder's side redoubles, a new bid clears them and is doubled again.
   Calls({"1H", "X", "X", "1N", "X", "P"});

   struct Case
   {
      const char* language;
      std::vector<std::string> grid;
      std::string sevenNoTrump;
      std::string threeSpades;
   };
   const Case cases[] = {
       {"English", {"1♥", "DBL", "REDBL", "1NT", "DBL", "Pass"}, "7NT", "3♠"},
       {"German", {"1♥", "Kontra", "Rekontra", "1SA", "Kontra", "Passen"}, "7SA", "3♠"},
       {"Russian", {"1♥", "Контра", "Реконтра", "1БК", "Контра", "Пас"}, "7БК", "3♠"},
       {"French", {"1♥", "Contre", "Surcontre", "1SA", "Contre", "Passer"}, "7SA", "3♠"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.language);
      TextsLoad(c.language);
      game.TextsRefresh();
      for (size_t i = 0; i < c.grid.size(); ++i)
      {
         const char* text = cells[i]->TextGet();
         EXPECT_EQ(std::string(text ? text : ""), c.grid[i]) << "cell " << i + 1;
      }
      // What the declarer's panel and the bid buttons write.
      char bid[32];
      EXPECT_TRUE(BridgeBidTextWrite(bid, sizeof(bid), 7, SUIT_NONE));
      EXPECT_EQ(std::string(bid), c.sevenNoTrump);
      EXPECT_TRUE(BridgeBidTextWrite(bid, sizeof(bid), 3, SUIT_SPADES));
      EXPECT_EQ(std::string(bid), c.threeSpades);
   }

   game.Grid() = nullptr;
   const auto started = GUIManager::initialised;
   GUIManager::initialised = 1;
   grid->Deinit();
   GUIManager::RemovedWidgetsDestroy();
   GUIManager::initialised = started;
   MemoryDelete(grid);
}

// Once the auction ends the declarer's panel shows the contract with its double or redouble, as
// the score counts it; a new bid over a redouble leaves a plain contract.
TEST_F(BridgeTest, DeclarersPanelCarriesTheDoubleAndTheRedouble)
{
   // A panel per seat with its three lines, as the table's panels have them.
   struct PanelLines
   {
      // Panel, plaque and three lines; the third line is where the declarer's contract is checked.
      PlayerPanelWidget widget;
      ContainerWidget plaque;
      LabelWidget lines[3];
   };
   std::vector<std::unique_ptr<PanelLines>> panels;
   for (i32 seat = 0; seat < 4; ++seat)
   {
      panels.push_back(std::make_unique<PanelLines>());
      PanelLines& p = *panels.back();
      p.widget.InitWithoutSpecification("Panel", nullptr);
      p.plaque.InitWithoutSpecification("Plaque", &p.widget);
      p.widget.ChildAddLast(&p.plaque);
      for (i32 i = 0; i < 3; ++i)
      {
         p.lines[i].InitWithoutSpecification(("Text" + std::to_string(i)).c_str(), &p.plaque);
         p.plaque.ChildAddLast(&p.lines[i]);
      }
      p.widget.ChildrenWire();
      PlayerPanel* panel = MemoryNew<PlayerPanel>(HEAP_DEFAULT);
      panel->Init(&game);
      panel->playerID = seat;
      panel->widget = &p.widget;
      game.playerPanels.Insert(panel, game.playerPanels.count);
   }
   DummySet("CanBeDummy");

   struct Case
   {
      const char* language;
      std::vector<std::string> calls;
      std::string contract;
   };
   const Case cases[] = {
       {"English", {"1C", "P", "P", "P"}, "1♣"},
       {"English", {"1C", "X", "P", "P", "P"}, "1♣ DBL"},
       {"English", {"1C", "X", "X", "P", "P", "P"}, "1♣ REDBL"},
       {"English", {"1C", "X", "X", "1N", "P", "P", "P"}, "1NT"},
       {"English", {"3S", "X", "P", "P", "P"}, "3♠ DBL"},
       {"German", {"7N", "X", "X", "P", "P", "P"}, "7SA Rekontra"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(std::string(c.language) + " " + c.contract);
      TextsLoad(c.language);
      Deal();
      Calls(c.calls);
      ASSERT_GT(game.bidCalled, 0);
      game.TextsRefresh();
      const i32 declarer = game.LastBidderGet()->id;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         const char* text = panels[static_cast<size_t>(seat)]->lines[2].TextGet();
         // Only the declarer's panel carries the contract; every other seat's third line stays
         // empty.
         EXPECT_EQ(std::string(text ? text : ""), seat == declarer ? c.contract : "") << "seat " << seat;
      }
   }

   for (i32 seat = 0; seat < 4; ++seat)
   {
      // The widgets belong to this test and are freed before the game, so each panel's pointer to
      // them is cleared first.
      game.playerPanels[seat]->widget = nullptr;
      PanelLines& p = *panels[static_cast<size_t>(seat)];
      p.widget.Deinit();
      p.plaque.Deinit();
      for (LabelWidget& line : p.lines)
      {
         line.Deinit();
      }
   }
}

// In double dummy the human plays all four hands, so all four are sorted as the human's own is,
// from the deal on; at a table of one human only the human's hand is.
TEST_F(BridgeTest, EveryHandTheHumanPlaysIsSorted)
{
   // The descending order: each suit in one run, its ranks from the ace down.
   auto sorted = [](const CardPile* hand)
   {
      // Each suit must form one run in the hand, its ranks falling with the ace high; the order of
      // the suits themselves is not checked. E.g. AS KS 2H is sorted, AS 2H KS is not.
      std::set<i32> suitsDone;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         const Card* card = hand->cards[i];
         const Card* before = i > 0 ? hand->cards[i - 1] : nullptr;
         if (before && before->suit == card->suit)
         {
            if (RulesRank(before) <= RulesRank(card))
            {
               return false;
            }
            continue;
         }
         // A card that opens a run of a suit already seen means the suit was split.
         if (!suitsDone.insert(card->suit).second)
         {
            return false;
         }
      }
      return true;
   };
   struct Case
   {
      const char* setting;
      std::vector<bool> sortedHands;
   };
   const Case cases[] = {
       {"DoubleDummy", {true, true, true, true}},
       {"NeverDummy", {true, false, false, false}},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.setting);
      DummySet(c.setting);
      game.GameNew();
      // With computers at seats 1-3, the game deals and calls until the human's turn, and the
      // settle stops there.
      AllHuman(false);
      // The deal and its sort; the auction waits for the human's call at the latest.
      harness.RunUntilSettled(20000);
      game.CardAnimationsFinish();
      ASSERT_EQ(game.bidCalled, -1);
      for (i32 seat = 0; seat < 4; ++seat)
      {
         const CardPile* hand = game.PlayerHandGet(game.players[seat]);
         ASSERT_EQ(hand->cards.count, 13) << "hand " << seat;
         EXPECT_EQ(sorted(hand), c.sortedHands[static_cast<size_t>(seat)]) << "hand " << seat;
      }
      game.ActionQueueClear();
   }
}

// The bid popup's title says whose call the human makes: its own, or in double dummy the seat it
// calls for, by name and in the player's language.
TEST_F(BridgeTest, BidPopupTitleNamesTheSeatThatCalls)
{
   LayerWidget layer;
   // A minimal popup layer: the Title label under the Call container, which LayerInit looks up by
   // name.
   layer.InitWithoutSpecification("BridgeBid", nullptr);
   ContainerWidget call;
   call.InitWithoutSpecification("Call", &layer);
   layer.ChildAddLast(&call);
   LabelWidget title;
   title.InitWithoutSpecification("Title", &call);
   call.ChildAddLast(&title);

   DummySet("DoubleDummy");
   Deal();
   AllHuman(false);
   // The computer players go by their characters' names, which are text keys.
   const char* const characters[] = {"Mabel", "Oswin", "Priya"};
   for (i32 seat = 1; seat < 4; ++seat)
   {
      ASSERT_TRUE(game.players[seat]->NameSet(characters[seat - 1]));
   }
   // The popup is one shared instance; its game pointer is cleared at the end so later tests start
   // without one.
   BridgeBidPopup& popup = BridgeBidPopup::instance;
   popup.game = &game;
   struct Case
   {
      const char* language;
      i32 seat;
      std::string title;
   };
   const Case cases[] = {
       {"English", 0, "Your call"},      {"English", 1, "Call for Mabel"}, {"English", 3, "Call for Priya"},
       {"German", 2, "Gebot für Oswin"}, {"German", 0, "Dein Gebot"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(std::string(c.language) + " seat " + std::to_string(c.seat));
      TextsLoad(c.language);
      // Seat ids equal their indexes here, so the title follows the seat named.
      game.playerActiveID = c.seat;
      popup.LayerInit(&layer);
      const char* text = title.TextGet();
      EXPECT_EQ(std::string(text ? text : ""), c.title);
   }
   // A language change while the popup is open follows.
   game.playerActiveID = 1;
   popup.LayerInit(&layer);
   TextsLoad("English");
   popup.TextsRefresh();
   const char* text = title.TextGet();
   EXPECT_EQ(std::string(text ? text : ""), "Call for Mabel");

   popup.Deinit();
   popup.game = nullptr;
   layer.Deinit();
   call.Deinit();
   title.Deinit();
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
      // Tries all 35 bids; none is greater only once 7NT is in force.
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

TEST_F(BridgeTest, CallsOutsideTheLevelsAndStrainsAreRefused)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> before;
      i32 level;
      i32 strain;
   };
   const Case cases[] = {
       {"the pass mark as a strain", {}, 1, BRIDGE_STRAIN_PASS},
       {"a strain past Clubs", {"1H"}, 2, 7},
       {"a strain below no trump", {}, 3, -2},
       {"a repeat of an unknown strain", {"1H"}, 1, 9},
       {"level zero", {}, 0, SUIT_CLUBS},
       {"level eight", {"7N"}, 8, SUIT_CLUBS},
       {"a negative level", {}, -3, SUIT_NONE},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      Calls(c.before);
      // Comparing the saved text before and after the refused call shows it changed no saved
      // state.
      const std::string saved = harness.SavedText(&game);
      const i32 active = game.playerActiveID;
      LogCapture log;
      game.BidMake(c.level, c.strain);
      EXPECT_EQ(harness.SavedText(&game), saved);
      EXPECT_EQ(game.playerActiveID, active);
      EXPECT_EQ(game.actionQueue.count, 0) << "the turn stays";
      // Every refusal is logged under BidMake's name.
      EXPECT_TRUE(log.Contains("Bridge::BidMake -- ")) << log.text;
   }
   // The ends of the ranges are still calls.
   Deal();
   // 7C over 1NT is taken: level 7 and clubs lie inside the ranges.
   Calls({"1N", "P", "7C"});
   EXPECT_EQ(game.currentBid, 7);
   EXPECT_EQ(game.currentSuit, SUIT_CLUBS);
   ASSERT_EQ(game.auctionHistory.count, 3);
   EXPECT_EQ(game.auctionHistory[0], PlayerBid(1, SUIT_NONE));
}

TEST_F(BridgeTest, WhoActsForEachSeat)
{
   // Seat 0 is the human. For each setting and each final bidder: the declarer, the dummy, and
   // who acts for every seat in the play.
   for (const char* setting : {"CanBeDummy", "NeverDummy", "DoubleDummy", "Anything"})
   {
      // "Anything" names no known setting; RulesHumanActs and RulesDeclarer treat it as
      // NeverDummy.
      for (i32 bidder = 0; bidder < 4; ++bidder)
      {
         SCOPED_TRACE(std::string(setting) + ", seat " + std::to_string(bidder) + " bids last");
         DummySet(setting);
         Deal();
         AllHuman(false);
         // The bidder bids, the other three pass.
         game.playerActiveID = bidder;
         // The bidder calls 1S and the three after it pass. The turn is moved by hand until the
         // contract stands, and HumanTurnCheck is compared with the rules before each call.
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
         // The expected declarer is the bidder, or the human in seat 2's place unless the setting
         // lets it be dummy.
         const i32 declarer = RulesDeclarer(bidder, std::string(setting) == "CanBeDummy");
         EXPECT_EQ(game.LastBidderGet()->id, declarer);
         // The opening lead stays left of the final bidder even when the human declares in its
         // partner's place.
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
            // Seats 1-3 show their hands face up only in double dummy, or when they are the dummy.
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
      // Gathers every card into the draw pile and hands out only the named cards. Seat 0 bids 1S
      // and the rest pass, which puts seat 1 on lead.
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
   // After seat 1's lead, any second card of its own is refused, both for pick-up and for a
   // choice.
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
   // Seat 2 holds no heart, so both its diamond and its trump are legal.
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
   // The first caller bids 1H and the next doubles. The saved fields name the doubler as last
   // bidder and the 1H bidder as the doubled one, with no passes yet.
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
   // Three passes after the double end the auction as they would have without the reload, and the
   // 1H bidder declares.
   EXPECT_EQ(fresh.bidCalled, 1) << "three passes end it, as uninterrupted";
   ASSERT_TRUE(fresh.LastBidderGet());
   EXPECT_EQ(fresh.LastBidderGet()->id, first);
   EXPECT_TRUE(fresh.DoubledCheck());

   // In the play: the same contract, declarer and dummy, and the dummy still played for.
   harness.RunUntilSettled(20000);
   Card* card = nullptr;
   const CardPile* hand = fresh.PlayerHandGet(fresh.PlayerActiveGet());
   // Takes the first card the game itself calls legal.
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
   // The saved lead comes back as trick 0 in its leader's history.
   EXPECT_EQ(again.Seat(leader)->HistoryCardGet(0), cardID);
   EXPECT_TRUE(DeckConservedCheck(again));
   // The fixture's game is entered again so that TearDown's Leave acts on it.
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

TEST_F(BridgeTest, LoadRefusesBrokenAuctionFields)
{
   Deal();
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   // Each case parses a fresh copy of this text and changes one field; LoadCheck judges the
   // document against the fixture's game.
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
      // Each pass adds one call outside the levels and strains to a fresh copy of the auction
      // history.
      JSONTest::ValuePointer document = JSONTest::TextParse(text);
      JSONValue* history = document->ItemGet("Frontend")->ItemGet("Minigame")->ItemArraySet("auctionHistory");
      JSONValue* entry = history->ElementAdd();
      entry->ObjectSet();
      entry->ItemNumberSet("bid", call.first);
      entry->ItemNumberSet("suit", call.second);
      EXPECT_FALSE(game.LoadCheck(document.get())) << call.first << "/" << call.second;
   }
}

// ---- Scoring ----

// A played-out hand set up by hand: the contract, its declarer (seat 0, North-South) and each
// side's tricks, with nothing left in the hands.
class BridgeScoringTest : public BridgeTest
{
 protected:
   void Contract(i32 level, i32 strain, bool doubled, bool redoubled, i32 declarerTricks, i32 deal)
   {
      // Sets the contract fields directly, with seat 0 as declarer and deal as the deal number.
      // Only trick winner flags are set, without cards; seats 2 and 3 win nothing, so the sides'
      // tricks are seat 0's and seat 1's.
      game.bidCalled = level;
      game.trumpSuit = strain;
      game.doubleBid = doubled || redoubled;
      game.redoubleBid = redoubled;
      game.lastBidderID = 0;
      game.gameCount = deal;
      for (i32 p = 0; p < 4; ++p)
      {
         BridgePlayer* seat = game.Seat(p);
         seat->trickHistory.SizeSet(0);
         for (i32 t = 0; t < 13; ++t)
         {
            TrickTakingGamePlayerHistoryEntry entry;
            // Seat 0 takes the declarers' tricks, seat 1 the rest.
            entry.winner = (p == 0 && t < declarerTricks) || (p == 1 && t >= declarerTricks);
            seat->trickHistory.Insert(entry, seat->trickHistory.count);
         }
      }
   }

   BridgeTeam* Side(i32 t) { return game.BridgeTeamGet(t); }

   void Variation(const char* value)
   {
      ProfileMinigameSettingsGet("Bridge")->ItemStringSet("Variation", value);
   }
};

TEST_F(BridgeScoringTest, HandScoresByContractAndTricks)
{
   struct Case
   {
      const char* what;
      i32 level;
      i32 strain;
      bool doubled;
      bool redoubled;
      i32 tricks; // the declarers'
      bool vulnerable;
      i32 column;
      i32 over;
      i32 madeDouble;
      i32 slam;
      i32 under; // the defenders'
   };
   // E.g. "2D redoubled with one over": 4 * (20 * 2) = 160 below, one redoubled overtrick 200, and
   // 100 for making it.
   const Case cases[] = {
       {"1C made exactly", 1, SUIT_CLUBS, false, false, 7, false, 20, 0, 0, 0, 0},
       {"2D made with two over", 2, SUIT_DIAMONDS, false, false, 10, false, 40, 40, 0, 0, 0},
       {"3NT made with 10 tricks", 3, SUIT_NONE, false, false, 10, false, 100, 30, 0, 0, 0},
       {"4S doubled made exactly", 4, SUIT_SPADES, true, false, 10, false, 240, 0, 50, 0, 0},
       {"2D redoubled with one over", 2, SUIT_DIAMONDS, false, true, 9, false, 160, 200, 100, 0, 0},
       {"1NT redoubled made", 1, SUIT_NONE, false, true, 7, false, 160, 0, 100, 0, 0},
       {"6H made with 13 tricks", 6, SUIT_HEARTS, false, false, 13, false, 180, 30, 0, 500, 0},
       {"7NT made", 7, SUIT_NONE, false, false, 13, false, 220, 0, 0, 1000, 0},
       {"3NT down one", 3, SUIT_NONE, false, false, 8, false, 0, 0, 0, 0, 50},
       {"5C down three", 5, SUIT_CLUBS, false, false, 8, false, 0, 0, 0, 0, 150},
       {"2S doubled down one", 2, SUIT_SPADES, true, false, 7, false, 0, 0, 0, 0, 100},
       {"3S doubled down three", 3, SUIT_SPADES, true, false, 6, false, 0, 0, 0, 0, 500},
       {"4H doubled down four", 4, SUIT_HEARTS, true, false, 6, false, 0, 0, 0, 0, 800},
       {"5H doubled down five", 5, SUIT_HEARTS, true, false, 6, false, 0, 0, 0, 0, 1100},
       {"1H redoubled down one", 1, SUIT_HEARTS, false, true, 6, false, 0, 0, 0, 0, 200},
       {"2H redoubled down three", 2, SUIT_HEARTS, false, true, 5, false, 0, 0, 0, 0, 1000},
       {"4H redoubled down five", 4, SUIT_HEARTS, false, true, 5, false, 0, 0, 0, 0, 2200},
       // Vulnerable declarers.
       {"3NT doubled one over, vulnerable", 3, SUIT_NONE, true, false, 10, true, 200, 200, 50, 0, 0},
       {"2C redoubled one over, vulnerable", 2, SUIT_CLUBS, false, true, 9, true, 160, 400, 100, 0, 0},
       {"4S made with one over, vulnerable", 4, SUIT_SPADES, false, false, 11, true, 120, 30, 0, 0, 0},
       {"6S made, vulnerable", 6, SUIT_SPADES, false, false, 12, true, 180, 0, 0, 750, 0},
       {"7C made, vulnerable", 7, SUIT_CLUBS, false, false, 13, true, 140, 0, 0, 1500, 0},
       {"4H down two, vulnerable", 4, SUIT_HEARTS, false, false, 8, true, 0, 0, 0, 0, 200},
       {"4H doubled down three, vulnerable", 4, SUIT_HEARTS, true, false, 7, true, 0, 0, 0, 0, 800},
       {"4H redoubled down two, vulnerable", 4, SUIT_HEARTS, false, true, 8, true, 0, 0, 0, 0, 1000},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      Contract(c.level, c.strain, c.doubled, c.redoubled, c.tricks, 0);
      Side(0)->vulnerable = c.vulnerable;
      Side(1)->vulnerable = !c.vulnerable;
      // Nonzero starting columns show that the declarers' points are added to their column and the
      // defenders' column is left alone.
      Side(0)->scoreGame1 = 10;
      Side(1)->scoreGame1 = 20;
      game.TeamHandScore(game.teams[0]);
      game.TeamHandScore(game.teams[1]);
      EXPECT_EQ(Side(0)->scoreGame1, 10 + c.column);
      EXPECT_EQ(Side(0)->scoreOverTricks, c.over);
      EXPECT_EQ(Side(0)->scoreMadeDouble, c.madeDouble);
      EXPECT_EQ(Side(0)->scoreSlamBonus, c.slam);
      EXPECT_EQ(Side(0)->scoreUndertricks, 0);
      EXPECT_EQ(Side(1)->scoreUndertricks, c.under);
      EXPECT_EQ(Side(1)->scoreGame1, 20) << "the defenders' column keeps its value";
      EXPECT_EQ(Side(1)->scoreOverTricks + Side(1)->scoreSlamBonus + Side(1)->scoreMadeDouble +
                    Side(1)->scoreRubberBonus,
                0);
   }
   // Deal columns: 1-3 add up, the fourth holds the latest deal alone.
   Deal();
   // Deal 1 adds 60 to column 2's 40, making 100. Deal 3 writes 60 over column 4's 70, and the
   // defenders' 90 there becomes 0.
   Side(0)->scoreGame2 = 40;
   Side(0)->scoreGame4 = 70;
   Side(1)->scoreGame4 = 90;
   Contract(2, SUIT_SPADES, false, false, 8, 1);
   game.TeamHandScore(game.teams[0]);
   EXPECT_EQ(Side(0)->scoreGame2, 100);
   Contract(2, SUIT_SPADES, false, false, 8, 3);
   game.TeamHandScore(game.teams[0]);
   game.TeamHandScore(game.teams[1]);
   EXPECT_EQ(Side(0)->scoreGame4, 60);
   EXPECT_EQ(Side(1)->scoreGame4, 0);
   EXPECT_EQ(Side(0)->scoreGame2, 100);
}

TEST_F(BridgeScoringTest, HonoursOfTheDealtHands)
{
   struct Case
   {
      const char* what;
      i32 strain;
      std::vector<std::string> hand; // seat 1's (East-West)
      i32 honours;
   };
   const Case cases[] = {
       {"four aces at no trump", SUIT_NONE, {"AH", "AS", "AD", "AC"}, 150},
       {"three aces at no trump", SUIT_NONE, {"AH", "AS", "AD", "KC"}, 0},
       {"four trump honours", SUIT_HEARTS, {"AH", "KH", "QH", "JH", "2S"}, 100},
       {"five trump honours", SUIT_HEARTS, {"AH", "KH", "QH", "JH", "TH"}, 150},
       {"four honours among five trumps", SUIT_SPADES, {"AS", "KS", "QS", "TS", "3S"}, 100},
       {"three honours in four trumps", SUIT_SPADES, {"AS", "KS", "QS", "3S", "AH"}, 0},
       {"four aces at a suit", SUIT_CLUBS, {"AH", "AS", "AD", "AC"}, 0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      // Seat 1 gets the case's cards and seat 0 four low minors; the other hands stay empty.
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), c.hand);
      // The declarers (seat 0) get two low cards of each suit: never honours.
      harness.CardsPlace(game.PlayerHandGet(game.players[0]), {"2C", "3C", "2D", "3D"});
      game.trumpSuit = c.strain;
      game.HonorsScore();
      EXPECT_EQ(Side(1)->scoreHonors, c.honours) << "the defenders score their honours too";
      EXPECT_EQ(Side(0)->scoreHonors, 0);
   }
}

// A whole hand scored at the end of its play: the sheet, what follows and the winner.
TEST_F(BridgeScoringTest, DealsOfARubberAndOfFourDeals)
{
   struct Played
   {
      i32 level;
      i32 strain;
      i32 tricks; // the declarers': North's (seat 0), or East's (seat 1)
      bool eastDeclares;
      RulesNext next;
   };
   struct Case
   {
      const char* what;
      const char* variation;
      std::vector<Played> deals;
      i32 bonus[2]; // after the last deal
      i32 winner;   // 0, 1, or -1 for a draw or a game that goes on
   };
   const RulesNext D = NEXT_DEAL;
   const RulesNext S = NEXT_SHEET;
   const RulesNext E = NEXT_END;
   // E.g. "a level rubber is a draw": North-South make 1C for 20, then take 50 when East-West go
   // down one in 2C. East-West then make 1NT with one over, 40 + 30. Both sides total 70.
   const Case cases[] = {
       {"two straight games",
        "RubberBridge",
        {{4, SUIT_SPADES, 10, false, D}, {3, SUIT_NONE, 9, false, E}},
        {700, 0},
        0},
       {"a part score shows the sheet", "RubberBridge", {{2, SUIT_HEARTS, 8, false, S}}, {0, 0}, -1},
       {"a game goes on at once", "RubberBridge", {{3, SUIT_NONE, 9, true, D}}, {0, 0}, -1},
       {"one game each, the third decides",
        "RubberBridge",
        {{4, SUIT_HEARTS, 10, false, D}, {5, SUIT_CLUBS, 11, true, D}, {3, SUIT_NONE, 10, true, E}},
        {0, 500},
        1},
       {"a game, a part score, then the second game",
        "RubberBridge",
        {{4, SUIT_HEARTS, 10, false, D}, {1, SUIT_CLUBS, 7, true, S}, {4, SUIT_SPADES, 10, false, E}},
        {700, 0},
        0},
       {"a part score, then games each side",
        "RubberBridge",
        {{1, SUIT_CLUBS, 7, false, S}, {4, SUIT_HEARTS, 10, true, D}, {4, SUIT_SPADES, 10, false, E}},
        {0, 0},
        0},
       {"the third deal ends the rubber without a game",
        "RubberBridge",
        {{1, SUIT_CLUBS, 7, false, S}, {1, SUIT_CLUBS, 7, false, S}, {1, SUIT_CLUBS, 7, true, E}},
        {0, 0},
        0},
       {"a level rubber is a draw",
        "RubberBridge",
        {{1, SUIT_CLUBS, 7, false, S}, {2, SUIT_CLUBS, 7, true, S}, {1, SUIT_NONE, 8, true, E}},
        {0, 0},
        -1},
       {"four deals without a sheet",
        "FourDealBridge",
        {{4, SUIT_SPADES, 10, false, D}, {4, SUIT_SPADES, 10, false, D}, {2, SUIT_HEARTS, 8, true, D}},
        {0, 0},
        -1},
       {"the fourth deal ends four deals",
        "FourDealBridge",
        {{4, SUIT_SPADES, 10, false, D},
         {4, SUIT_SPADES, 10, false, D},
         {2, SUIT_HEARTS, 8, true, D},
         {3, SUIT_NONE, 9, true, E}},
        {0, 0},
        0},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Variation(c.variation);
      Deal();
      for (size_t d = 0; d < c.deals.size(); ++d)
      {
         const bool lastDeal = d + 1 == c.deals.size();
         if (d > 0)
         {
            // The next deal's begin carries the bonuses above the line and marks vulnerability.
            game.SubgameNew();
            game.ActionQueueClear();
            game.CardAnimationsFinish();
         }
         const Played& deal = c.deals[d];
         // The deal number comes from the game, so each deal lands in its own column.
         Contract(deal.level, deal.strain, false, false, deal.tricks, game.gameCount);
         if (deal.eastDeclares)
         {
            // Seat 1 declares with the tricks given, seat 0 takes the rest.
            for (i32 p = 0; p < 2; ++p)
            {
               // Swapping seat 0's and seat 1's winner flags gives East the declarers' tricks and
               // North the rest.
               for (i32 t = 0; t < 13; ++t)
               {
                  game.Seat(p)->trickHistory[t].winner = !game.Seat(p)->trickHistory[t].winner;
               }
            }
            game.lastBidderID = 1;
         }
         game.ActionQueueClear();
         game.HandOverScore();
         std::vector<i32> actions;
         for (i32 i = 0; i < game.actionQueue.count; ++i)
         {
            actions.push_back(game.actionQueue[i].type);
         }
         auto has = [&](i32 type)
         { return std::find(actions.begin(), actions.end(), type) != actions.end(); };
         // The queued actions show what follows: any game result is the end, a subgame-over is the
         // sheet, and a subgame-new alone is the next deal.
         const RulesNext next =
             has(ACTION_GAME_WIN) || has(ACTION_GAME_LOSE) || has(ACTION_GAME_DRAW)
                 ? NEXT_END
                 : (has(ACTION_SUBGAME_OVER) ? NEXT_SHEET
                                             : (has(ACTION_SUBGAME_NEW) ? NEXT_DEAL : NEXT_NONE));
         EXPECT_EQ(next, deal.next) << "after deal " << d;
         if (!lastDeal)
         {
            continue;
         }
         EXPECT_EQ(Side(0)->scoreRubberBonus, c.bonus[0]);
         EXPECT_EQ(Side(1)->scoreRubberBonus, c.bonus[1]);
         for (i32 t = 0; t < 2; ++t)
         {
            EXPECT_EQ(Side(t)->minigameScore, Side(t)->RunningTotalGet());
         }
         if (deal.next == NEXT_END)
         {
            EXPECT_EQ(Side(0)->minigameWinner, c.winner == 0);
            EXPECT_EQ(Side(1)->minigameWinner, c.winner == 1);
            EXPECT_EQ(has(ACTION_GAME_DRAW), c.winner < 0);
         }
      }
   }
   Variation("RubberBridge");
}

TEST_F(BridgeScoringTest, VulnerableFromTheDealAfterAGame)
{
   struct Case
   {
      const char* variation;
      bool vulnerable;
   };
   for (const Case& c : {Case{"RubberBridge", true}, Case{"FourDealBridge", false}})
   {
      SCOPED_TRACE(c.variation);
      Variation(c.variation);
      Deal();
      EXPECT_FALSE(Side(0)->vulnerable);
      // 4H with 10 tricks puts 120 in the first column, a game.
      Contract(4, SUIT_HEARTS, false, false, 10, game.gameCount);
      game.HandOverScore();
      game.ActionQueueClear();
      EXPECT_FALSE(Side(0)->vulnerable) << "not within the deal that made the game";
      game.SubgameNew();
      game.ActionQueueClear();
      EXPECT_EQ(Side(0)->vulnerable, c.vulnerable);
      EXPECT_FALSE(Side(1)->vulnerable);
      EXPECT_EQ(Side(0)->scorePrevOverLine, 0) << "a game alone brings nothing above the line";
      EXPECT_EQ(Side(0)->scoreGame1, 120);
   }
   Variation("RubberBridge");
   // A new game wipes the sheet.
   Side(0)->scoreGame2 = 50;
   // Dirty fields before GameNew show that it clears both the sheet and vulnerability.
   Side(0)->vulnerable = true;
   game.GameNew();
   EXPECT_EQ(Side(0)->RunningTotalGet(), 0);
   EXPECT_FALSE(Side(0)->vulnerable);
}

TEST_F(BridgeScoringTest, SheetTitleAndFieldsSurviveASave)
{
   Deal();
   // 4S with 11 tricks gives 120 below and 30 over. With side 1's 100 in honours, these move above
   // the line at the next SubgameNew.
   Contract(4, SUIT_SPADES, false, false, 11, 0);
   Side(1)->scoreHonors = 100;
   game.HandOverScore();
   game.ActionQueueClear();
   game.SubgameNew();
   game.ActionQueueClear();
   game.CardAnimationsFinish();
   // Set after the new deal, so it counts as this hand's honours and must survive the save
   // unchanged.
   Side(0)->scoreHonors = 150;
   ASSERT_TRUE(Side(0)->vulnerable);
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   CheckedBridge fresh;
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   ASSERT_TRUE(fresh.Load(saved.get()));
   const BridgeTeam* ns = fresh.BridgeTeamGet(0);
   const BridgeTeam* ew = fresh.BridgeTeamGet(1);
   EXPECT_EQ(ns->scoreGame1, 120);
   EXPECT_EQ(ns->scorePrevOverLine, 30);
   EXPECT_EQ(ns->scoreHonors, 150) << "this hand's honours";
   EXPECT_EQ(ew->scorePrevOverLine, 100);
   EXPECT_TRUE(ns->vulnerable);
   EXPECT_FALSE(ew->vulnerable);
   // The loaded rubber ends on the same deals: North-South's second game ends it with 700.
   fresh.bidCalled = 3;
   // 3NT made exactly in the loaded game puts 100 in column 2. That is North-South's second game
   // with none against, so the rubber ends with 700.
   fresh.trumpSuit = SUIT_NONE;
   fresh.lastBidderID = 0;
   for (i32 p = 0; p < 4; ++p)
   {
      fresh.Seat(p)->trickHistory.SizeSet(0);
      for (i32 t = 0; t < 13; ++t)
      {
         TrickTakingGamePlayerHistoryEntry entry;
         entry.winner = (p == 0 && t < 9) || (p == 1 && t >= 9);
         fresh.Seat(p)->trickHistory.Insert(entry, fresh.Seat(p)->trickHistory.count);
      }
   }
   fresh.ActionQueueClear();
   fresh.HandOverScore();
   EXPECT_EQ(ns->scoreRubberBonus, 700);
   EXPECT_TRUE(ns->minigameWinner);
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

// ---- The computer player ----

// "AKQ2.J32.K32.Q32": spades, hearts, diamonds, clubs.
std::vector<std::string> HandCards(const std::string& shape)
{
   // Suits come in S, H, D, C order, each dot moving to the next, and '1' is written as the ten
   // 'T'. E.g. "KQ432.J32.32.432" gives KS QS 4S 3S 2S JH 3H 2H 3D 2D 4C 3C 2C.
   std::vector<std::string> out;
   const char suits[] = "SHDC";
   i32 suit = 0;
   for (char c : shape)
   {
      if (c == '.')
      {
         suit++;
         continue;
      }
      out.push_back(std::string(1, c == '1' ? 'T' : c) + suits[suit]);
   }
   return out;
}

TEST_F(BridgeTest, ComputerCalls)
{
   struct Case
   {
      const char* what;
      const char* hand;
      i32 level; // the bid in force; 0 for none
      i32 strain;
      i32 calls; // calls already made
      i32 wantLevel;
      i32 wantStrain; // BRIDGE_STRAIN_PASS for a pass
   };
   // The strain a pass writes. The two cases of "nothing" expect level -1 and strain -1 instead.
   const i32 P = BRIDGE_STRAIN_PASS;
   const Case cases[] = {
       {"10 points: pass", "AK32.Q32.J32.432", 0, 0, 0, -1, P},
       {"16 points, 4-3-3-3 with four spades: 1NT", "AK32.KJ2.Q32.K32", 0, 0, 0, 1, SUIT_NONE},
       {"23 points: 2C", "AKQ2.AK2.KQ2.Q32", 0, 0, 0, 2, SUIT_CLUBS},
       {"13 points with five hearts and five spades: 1H", "AKJ32.KQ432.32.2", 0, 0, 0, 1, SUIT_HEARTS},
       {"13 points with five spades: 1S", "AKJ32.K32.Q32.32", 0, 0, 0, 1, SUIT_SPADES},
       {"14 points, four clubs, three diamonds: 1D", "AK3.K32.Q32.Q432", 0, 0, 0, 1, SUIT_DIAMONDS},
       {"14 points, five clubs: 1C", "AK3.K32.Q3.Q5432", 0, 0, 0, 1, SUIT_CLUBS},
       {"14 points, four of each minor: 1C", "AK3.K2.Q432.Q432", 0, 0, 0, 1, SUIT_CLUBS},
       {"14 points, short minors: 1C", "AK32.KQ32.Q32.32", 0, 0, 0, 1, SUIT_CLUBS},
       {"over 1NT, six hearts: 4H", "32.KQ5432.32.432", 1, SUIT_NONE, 1, 4, SUIT_HEARTS},
       {"over 1NT, six spades: 4S", "KQ5432.32.32.432", 1, SUIT_NONE, 1, 4, SUIT_SPADES},
       {"over 1NT, five spades and 6 points: 2S", "KQ432.J32.32.432", 1, SUIT_NONE, 1, 2, SUIT_SPADES},
       {"over 1NT, five hearts and 9 points: 2C", "K32.AJ432.32.J32", 1, SUIT_NONE, 1, 2, SUIT_CLUBS},
       {"over 1NT, five hearts and 12 points: 3H", "K32.AQ432.Q2.J32", 1, SUIT_NONE, 1, 3, SUIT_HEARTS},
       {"over 1NT, four hearts: 2C", "K32.AQ32.432.J32", 1, SUIT_NONE, 1, 2, SUIT_CLUBS},
       {"over 1NT, six diamonds: 3C", "K3.32.AQ5432.J32", 1, SUIT_NONE, 1, 3, SUIT_CLUBS},
       {"over 1NT, five clubs and 13 points: pass", "K32.A32.K2.QJ432", 1, SUIT_NONE, 1, -1, P},
       {"over 1NT, five clubs and 15 points: 2C", "K32.A32.K2.KQ432", 1, SUIT_NONE, 1, 2, SUIT_CLUBS},
       {"over 1NT, flat 9 points: 2NT", "K32.A32.432.Q432", 1, SUIT_NONE, 1, 2, SUIT_NONE},
       {"over 1NT, flat 6 points: pass", "K32.Q32.432.J432", 1, SUIT_NONE, 1, -1, P},
       {"over 1NT, flat 10 points: 3NT", "K32.A32.J32.Q432", 1, SUIT_NONE, 1, 3, SUIT_NONE},
       {"over 1H with 10 points: 1S whatever the spades", "32.AK32.Q432.J32", 1, SUIT_HEARTS, 1, 1,
        SUIT_SPADES},
       {"over 1S with 17 points: 2C", "32.AK32.AQ32.KJ2", 1, SUIT_SPADES, 1, 2, SUIT_CLUBS},
       {"over 1D with 10 points: 1H", "A32.K32.32.QJ432", 1, SUIT_DIAMONDS, 1, 1, SUIT_HEARTS},
       {"over 1C with 12 points: 1D", "A32.K32.K32.Q432", 1, SUIT_CLUBS, 1, 1, SUIT_DIAMONDS},
       {"over 1H with 8 points and four hearts: 3H", "32.KQ32.Q432.J32", 1, SUIT_HEARTS, 1, 3, SUIT_HEARTS},
       {"over 1H with 13 points and three hearts: pass", "AK2.K32.Q432.J32", 1, SUIT_HEARTS, 1, -1, P},
       {"over 1H with 4 points: pass", "32.K432.J432.432", 1, SUIT_HEARTS, 1, -1, P},
       {"over 2H with 15 points: pass", "AK2.K432.K32.Q32", 2, SUIT_HEARTS, 1, -1, P},
       {"over 2H with 16 points, hearts longest below: 3H", "AK2.K432.K32.K32", 2, SUIT_HEARTS, 1, 3,
        SUIT_HEARTS},
       {"over 2H with 16 points, longer clubs: pass", "AK.K432.K2.K5432", 2, SUIT_HEARTS, 1, -1, P},
       {"over 2S with 17 points, spades tie hearts: 3S", "AK32.K432.K32.A2", 2, SUIT_SPADES, 1, 3,
        SUIT_SPADES},
       {"over 2NT with 18 points: pass", "AK32.KQ32.A32.Q2", 2, SUIT_NONE, 1, -1, P},
       {"over 7C with 30 points: past seven, nothing", "AKQ.AKQ.AKQ2.AK2", 7, SUIT_CLUBS, 1, -1, -1},
       {"after 16 calls: nothing", "AK32.KJ2.Q32.A32", 0, 0, 16, -1, -1},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), HandCards(c.hand));
      ASSERT_EQ(game.PlayerHandGet(game.players[1])->cards.count, 13);
      // No bid in force is written as level -1 at no trump.
      game.currentBid = c.level > 0 ? c.level : -1;
      game.currentSuit = static_cast<Suit>(c.level > 0 ? c.strain : SUIT_NONE);
      game.auctionHistory.SizeSet(0);
      for (i32 i = 0; i < c.calls; ++i)
      {
         game.auctionHistory.Insert(PlayerBid(-1, BRIDGE_STRAIN_PASS), game.auctionHistory.count);
      }
      // Writes the chosen call into seat 1's bid without posting it, and the cases read it from
      // there.
      game.AIBidChoose(game.Seat(1));
      EXPECT_EQ(game.Seat(1)->bid.bid, c.wantLevel);
      EXPECT_EQ(game.Seat(1)->bid.suit, c.wantStrain);
   }
}

TEST_F(BridgeTest, ComputerCallsThroughTheAuctionAndNeverDoubles)
{
   // Seat 1, a computer, answers 1NT at once; under "DoubleDummy" it never calls.
   for (const char* setting : {"NeverDummy", "DoubleDummy"})
   {
      SCOPED_TRACE(setting);
      DummySet(setting);
      Deal();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), HandCards("32.KQ5432.32.432"));
      game.playerActiveID = 0;
      game.BidMake(1, SUIT_NONE);
      game.ActionQueueClear();
      game.playerActiveID = 1;
      game.players[1]->human = false;
      game.AITurnTake();
      // Under DoubleDummy the human acts for every seat, so the computer's turn adds no call.
      if (std::string(setting) == "DoubleDummy")
      {
         EXPECT_EQ(game.auctionHistory.count, 1);
         continue;
      }
      ASSERT_EQ(game.auctionHistory.count, 2) << "called at once";
      EXPECT_EQ(game.auctionHistory[1], PlayerBid(4, SUIT_HEARTS));
      // A strong hand over the opponents' bid passes: the computer never doubles.
      game.ActionQueueClear();
      game.playerActiveID = 2;
      game.players[2]->human = false;
      // A hand holding nearly every high card still passes after 4H; a double would be the bid in
      // force repeated, which CheckedBridge's AITurnTake also faults.
      harness.CardsPlace(game.PlayerHandGet(game.players[2]), HandCards("AKQ.AKQ.AKQJ.AKJ"));
      game.AITurnTake();
      ASSERT_EQ(game.auctionHistory.count, 3);
      EXPECT_FALSE(game.DoubledCheck());
   }
   DummySet("NeverDummy");
}

TEST_F(BridgeTest, ComputerCards)
{
   struct Case
   {
      const char* what;
      i32 strain;                      // the contract, bid by seat 0
      std::vector<std::string> hand;   // seat 2's, the declarer's partner
      std::vector<std::string> before; // seat 1's lead, before seat 2
      const char* want;
   };
   // Seat 1 leads, seat 2 follows; seat 2's partner has not played.
   const Case cases[] = {
       {"partner not winning: the lowest card above", SUIT_SPADES, {"2H", "9H", "KH", "3C"}, {"8H"}, "9H"},
       {"nothing above: the lowest of the suit", SUIT_SPADES, {"2H", "5H", "3C"}, {"AH"}, "2H"},
       {"void: the lowest trump", SUIT_SPADES, {"4S", "9S", "2C"}, {"AH"}, "4S"},
       {"void without trumps: the lowest non-trump", SUIT_SPADES, {"9C", "2D", "KD"}, {"AH"}, "2D"},
       {"void at no trump: the lowest card", SUIT_NONE, {"9C", "2D", "KD"}, {"AH"}, "2D"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      Deal();
      game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
      game.CardAnimationsFinish();
      // Seat 1 holds the card it leads plus 7D, and seats 0 and 3 hold one club each, so only seat
      // 2's choice is tested.
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), {c.before[0], "7D"});
      harness.CardsPlace(game.PlayerHandGet(game.players[2]), c.hand);
      harness.CardsPlace(game.PlayerHandGet(game.players[0]), {"JC"});
      harness.CardsPlace(game.PlayerHandGet(game.players[3]), {"QC"});
      game.playerActiveID = 0;
      game.BidMake(1, c.strain);
      for (i32 p = 1; p <= 3; ++p)
      {
         game.ActionQueueClear();
         game.playerActiveID = p;
         game.BidPass();
      }
      harness.RunUntilSettled(20000);
      ASSERT_EQ(game.playerActiveID, 1);
      game.CardChoose(Find(c.before[0]));
      game.CardAnimationsFinish();
      game.playerActiveID = 2;
      // AICardChoose returns its choice without playing it. E.g. with 8H led and 2H 9H KH in hand,
      // the lowest heart above 8H is 9H.
      Card* card = game.AICardChoose();
      ASSERT_TRUE(card);
      EXPECT_EQ(RulesName(card), c.want);
   }
   // Leading: the highest card; following a partner who wins: the lowest of the suit, or a low
   // discard when void.
   Deal();
   game.CardsGather(game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1));
   game.CardAnimationsFinish();
   harness.CardsPlace(game.PlayerHandGet(game.players[1]), {"KH", "2C"});
   harness.CardsPlace(game.PlayerHandGet(game.players[2]), {"3H", "9H"});
   harness.CardsPlace(game.PlayerHandGet(game.players[3]), {"5S", "4D", "JC"});
   harness.CardsPlace(game.PlayerHandGet(game.players[0]), {"QD"});
   game.playerActiveID = 0;
   game.BidMake(1, SUIT_SPADES);
   for (i32 p = 1; p <= 3; ++p)
   {
      game.ActionQueueClear();
      game.playerActiveID = p;
      game.BidPass();
   }
   harness.RunUntilSettled(20000);
   ASSERT_EQ(game.playerActiveID, 1);
   Card* lead = game.AICardChoose();
   ASSERT_TRUE(lead);
   EXPECT_EQ(RulesName(lead), "KH") << "the leader's highest card";
   game.CardChoose(lead);
   game.CardAnimationsFinish();
   game.playerActiveID = 2;
   game.CardChoose(Find("3H"));
   game.CardAnimationsFinish();
   game.playerActiveID = 3;
   // Seat 1's KH beats seat 2's 3H, so seat 3's partner is winning. Void in hearts, seat 3 throws
   // its lowest non-trump, 4D, and keeps 5S.
   EXPECT_TRUE(game.PartnerWinningCheck());
   Card* discard = game.AICardChoose();
   ASSERT_TRUE(discard);
   EXPECT_EQ(RulesName(discard), "4D") << "partner wins: the lowest non-trump";
}

// ---- Seeded hands ----

// A number for the decision at this point of the hand, the same whether or not the game was saved
// and loaded on the way.
// The active hand's cards are part of it, so that a redeal after a passed-out hand decides anew.
u32 DecisionHash(i32 seed, CheckedBridge& game, u32 salt)
{
   // Starts from the seed and the salt, so calls (salt 1) and cards (salt 2) draw apart; each
   // value is xored in, multiplied and folded with a shift. Every value read is kept in a saved
   // game, so a reloaded game makes the same choices.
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
      // Rebuilds the auction from the game's history as HandJudge does, to list the calls legal
      // now.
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
         // A repeat of the bid in force while no double or redouble is open must be refused; a
         // longer history means the game took it.
         game.BidMake(auction.level, auction.strain);
         if (game.auctionHistory.count != count)
         {
            game.Fault("an illegal call was taken");
         }
      }
      // Passes weigh more, so that auctions end; doubles come up often enough.
      RulesCall call = legal[0];
      // Picks 0-4 pass; 5-9 take a random call after the pass, and 8-9 take the double or redouble
      // when one is open at the back of the list. E.g. pick 9 with a double open gives the double.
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
   // Cards are sorted by the rules' check rather than the game's, so the game is tested against
   // the rules.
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
   // A legal card goes in by a posted choice or by a drop, half each; before it, an illegal card
   // may be dropped, and the game must refuse that drop.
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
      // The sheet stops the game, with a refresh left pending for the next deal.
      const bool idle = game.actionQueue.count == 0 && !game.CardsAnimatingCheck() &&
                        (!game.refreshPending || game.subgameOver);
      // Idle means nothing queued, no card moving, and no refresh pending unless the sheet is up.
      // The first idle frame after a hand ends the run, and this is checked before the stop frame.
      if (idle && game.handsPlayed > 0)
      {
         return frame;
      }
      if (frame == stopFrame)
      {
         return frame;
      }
      // The harness acts only when the table is idle and the turn is the human's, one decision per
      // such frame.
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
   // The game timer differs between an uninterrupted run and a reloaded one, so it is left out of
   // the comparison.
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
#ifdef CORVALE_SANITIZE
   const i32 hands = 30;
#else
   const i32 hands = 1000;
#endif
   // One hand in ten goes through a save and a load.
   for (i32 seed = 1; seed <= hands; ++seed)
   {
      SCOPED_TRACE(seed);
      // A hash of the seed picks the dummy setting, spreading the three settings over the seeds.
      const u32 draw = static_cast<u32>(seed) * 2654435761u;
      DummySet(settings[(draw >> 16) % 3]);
      auto begin = [&](CheckedBridge& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
      };
      begin(game);
      // handsPlayed is the test's own counter, which GameNew does not reset.
      game.handsPlayed = 0;
      i32 ended = -1;
      const i32 length = HandPlay(seed, harness, game, 200000, -1, &ended);
      ASSERT_GE(length, 0) << "the hand hung";
      EXPECT_EQ(game.faults, std::vector<std::string>());
      EXPECT_EQ(game.handsPlayed, 1);
      passedOut += game.passedOut;
      cards += game.cardsOffered;
      // Per-seed counters are cleared; doubledHands keeps growing for the final check.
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
      // The stop falls before the hand's last frame and is drawn from the seed; e.g. seed 10 with
      // ended 300 gives 1 + 79190 % 299 = 255.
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
      // The reloaded hand must end in the same document as the run without a break.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // Back to the fixture's game for the next seed and for TearDown.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   EXPECT_EQ(reloads, hands / 10);
   EXPECT_GT(cards, hands * 13);
   if (hands >= 100)
   {
      // Only the long run is asked for a passed-out hand and a doubled contract.
      EXPECT_GT(passedOut, 0) << "no hand was passed out";
      EXPECT_GT(game.doubledHands, 0) << "no contract was doubled";
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   RecordProperty("HandsPerSecond", std::to_string(hands / std::max(seconds, 1e-3)));
}

// ---- Seeded games of four computers ----

// Plays to the game's end (true), pressing the sheet's OK, or to the stop frame; false when it
// hung. The game's length in frames goes to framesOut.
bool GamePlay(CardGameHarness& harness, CheckedBridge& game, i32 maxFrames, i32 stopFrame = -1,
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
      // Nothing is judged until everything has settled; queued actions and moving cards come
      // first.
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      // The sheet halts the game until its OK, which ResultsContinue gives as a player would.
      if (game.subgameOver)
      {
         // The sheet's OK.
         game.ResultsContinue();
      }
   }
   return false;
}

TEST_F(BridgeTest, SeededGames)
{
   // The harness checks conservation after every frame.
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 1000;
   game.computersOnly = true;
   const char* const variations[] = {"RubberBridge", "FourDealBridge"};
   const char* const dummies[] = {"CanBeDummy", "NeverDummy"};
   i32 reloads = 0;
   i32 deals = 0;
   i32 draws = 0;
   i32 bonuses = 0;
   i32 gamesMade = 0;
   i32 calls = 0;
   i32 ends[2] = {};
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   const i32 games = 20;
#else
   const i32 games = 1000;
#endif
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      const u32 draw = static_cast<u32>(seed) * 2654435761u;
      // Separate bits of the hash choose the variation and the dummy setting.
      const bool fourDeal = (draw >> 12) % 2 == 1;
      ProfileMinigameSettingsGet("Bridge")->ItemStringSet("Variation", variations[fourDeal ? 1 : 0]);
      DummySet(dummies[(draw >> 20) % 2]);
      auto begin = [&](CheckedBridge& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // The human's seat is played by the computer too.
         which.players[0]->human = false;
         // With all four seats computers and computersOnly on, every card offered is judged.
         which.computersOnly = true;
         // Per-game counters; faults are cleared after each game's checks.
         which.handsPlayed = which.handsRescored = which.rubberBonuses = which.aiCalls = 0;
      };
      begin(game);
      i32 length = 0;
      ASSERT_TRUE(GamePlay(harness, game, 400000, -1, &length)) << "the game hung";
      EXPECT_EQ(game.faults, std::vector<std::string>());
      // The rules must agree that the game is over where it stopped.
      EXPECT_EQ(game.next, NEXT_END) << "the game ended where the rules go on";
      // Every hand played was scored by the rules, and every one was rescored.
      EXPECT_EQ(game.handsPlayed, game.rulesDeals);
      EXPECT_EQ(game.handsRescored, game.handsPlayed) << "every hand rescored";
      if (fourDeal)
      {
         EXPECT_EQ(game.handsPlayed, 4);
      }
      else
      {
         // A rubber takes two deals when one side wins two straight games, otherwise three.
         EXPECT_TRUE(game.handsPlayed == 2 || game.handsPlayed == 3) << game.handsPlayed;
      }
      // The side with the higher total on the rules' sheet wins; equal totals must be a draw.
      EXPECT_EQ(game.teams[0]->minigameWinner, game.rulesTotals[0] > game.rulesTotals[1]);
      EXPECT_EQ(game.teams[1]->minigameWinner, game.rulesTotals[1] > game.rulesTotals[0]);
      EXPECT_EQ(game.gameResult == MINIGAME_RESULT_DRAWN, game.rulesTotals[0] == game.rulesTotals[1]);
      ends[fourDeal ? 1 : 0]++;
      deals += game.handsPlayed;
      draws += game.rulesTotals[0] == game.rulesTotals[1] ? 1 : 0;
      bonuses += game.rubberBonuses;
      gamesMade += game.gamesMade;
      // gamesMade accumulates in the game object, so it is added to the tally and cleared for each
      // seed.
      game.gamesMade = 0;
      calls += game.aiCalls;
      game.faults.clear();
      if (seed % 10 != 0)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // A frame inside the game: a finished game is not what a player saves.
      const i32 stop = 1 + (seed * 7919) % std::max(1, length - 2);
      // The stop falls inside the game, drawn from the seed; e.g. seed 10 with length 500 gives 1
      // + 79190 % 498 = 9.
      ASSERT_TRUE(GamePlay(harness, game, 400000, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedBridge fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      // Set before Load, which leaves it alone, so the reloaded game judges computer cards too.
      fresh.computersOnly = true;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 400000)) << "the loaded game hung";
      EXPECT_EQ(fresh.faults, std::vector<std::string>());
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
      game.faults.clear();
   }
   EXPECT_EQ(reloads, games / 10);
   if (games >= 100)
   {
      EXPECT_GT(ends[0], 0);
      EXPECT_GT(ends[1], 0);
      // The computer seldom bids a game: the rubber's bonuses are the scoring table's to show.
      EXPECT_GT(gamesMade, 0) << "no game made";
   }
   // Restores the profile's variation for later tests.
   ProfileMinigameSettingsGet("Bridge")->ItemStringSet("Variation", "RubberBridge");
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf(
       "%d games, %d deals, %d games made, %d rubber bonuses, %d draws, %d calls, %.1f games per second\n",
       games, deals, gamesMade, bonuses, draws, calls, games / std::max(seconds, 1e-3));
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
