// Five Card Draw and the table poker base headless: side pots, the legality of the betting actions,
// short calls and the raise cap, the comparison of shown hands, the showdown's pots, splits and
// game ends, the popups, the computer's strength, draws and bets, and many seeded games with the
// human seat played through its popups, judged by the rules at every bet and every showdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "cardgame/TablePokerGamePopups.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/FiveCardDrawPoker.h"
#include "gui/popup/PopupManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Builds the constants document that EnterWith writes for the game, with only InitialScore
// varying. The other values fix the numbers the tests below rely on: an ante of 10, round limits
// of 10–50 before the draw and 20–100 after it, a step of 10, at most 3 replaced cards, one Pot
// chip pile, Draw and Discard piles, and one Hand pile for each owner 0 to 3.
std::string PokerConsts(i32 initialScore = 1000)
{
   return R"({"DelayCardDeal": 10, "DelayAIAction": 50, "DelayAITurnBegin": 20, "DelayGameOver": 100,
      "DelayDialog": 10, "DelayShowHand": 40, "DelayLocalHumanMoneyUse": 30,
      "InitialScore": )" +
          std::to_string(initialScore) + R"(, "AnteAmount": 10,
      "BetMinimumRound1": 10, "BetMaximumRound1": 50, "BetMinimumRound2": 20, "BetMaximumRound2": 100,
      "BetStepSize": 10, "AIBetStepSize": 10, "AIPreDrawWeakHandCurrentBetMax": 30, "CardReplaceCountMax": 3,
      "Settings": [{"Name": "GameOverCondition", "Default": "WinItAll"}],
      "ChipPiles": [{"Type": "Pot", "Position": "480|340"}],
      "CardPiles": [{"Type": "Draw", "Position": "380|340"},
                    {"Type": "Discard", "Position": "580|340"},
                    {"Type": "Hand", "OwnerID": 0, "Position": "480|620", "CardPositionOffset": "40|0"},
                    {"Type": "Hand", "OwnerID": 1, "Position": "90|430", "CardPositionOffset": "16|0"},
                    {"Type": "Hand", "OwnerID": 2, "Position": "420|210", "CardPositionOffset": "16|0"},
                    {"Type": "Hand", "OwnerID": 3, "Position": "730|430", "CardPositionOffset": "16|0"}]})";
}

// Matches the four Hand piles in PokerConsts; the seat loops and the odd-chip walk modulo SEATS
// both depend on it.
constexpr i32 SEATS = 4;

// Ranks the Ace above the King as 14; every other rank keeps its own value, so straights and
// kickers compare by plain integers.
i32 RankHigh(const Card* card)
{
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// ---- The rules, written apart from the game ----

struct Bet
{
   // The seat's whole stake this hand, as in subgameBetTotal.
   i32 total;
   // Marks a stake that cannot grow, so that RulesPots makes a pot level at it.
   bool allIn;
};

// A pot as the rules build it; a cap of 0 marks the open pot above every all-in level.
struct Pot
{
   i32 amount;
   i32 cap;
   // Lets EXPECT_EQ compare whole vectors of pots.
   bool operator==(const Pot& other) const { return amount == other.amount && cap == other.cap; }
};

// One pot per distinct all-in stake, lowest first, each holding every player's part of his stake
// between the level below and its own; the rest in an open pot.
std::vector<Pot> RulesPots(const std::vector<Bet>& bets)
{
   // Gathers each distinct positive all-in stake. A stake of 0 makes no level, so the player adds
   // nothing to any pot.
   std::vector<i32> levels;
   for (const Bet& bet : bets)
   {
      if (bet.allIn && bet.total > 0 && std::find(levels.begin(), levels.end(), bet.total) == levels.end())
      {
         levels.push_back(bet.total);
      }
   }
   // Ascending order lets each pot take the slice between the previous level and its own.
   std::sort(levels.begin(), levels.end());
   std::vector<Pot> pots;
   i32 below = 0;
   for (i32 level : levels)
   {
      i32 amount = 0;
      for (const Bet& bet : bets)
      {
         // For example, stakes 50 all in, 100 all in, 200 and 0 give levels 50 and 100. Level 50
         // takes 50+50+50+0 = 150, and level 100 takes 0+50+50+0 = 100.
         amount += std::max(0, std::min(bet.total, level) - below);
      }
      pots.push_back({amount, level});
      below = level;
   }
   i32 rest = 0;
   for (const Bet& bet : bets)
   {
      // Whatever lies above the top level, folded stakes included: in the same example, 200-100 =
      // 100.
      rest += std::max(0, bet.total - below);
   }
   // The open pot is pushed even when empty, so a table of equal all-in stakes ends in {0, 0}.
   pots.push_back({rest, 0});
   return pots;
}

// The order of shown hands as keys compared left to right: the category, then what decides
// within it (ranks with the Ace 14; a card's suit counts as 3 - suit, Hearts best).
std::vector<i32> RulesKey(const Table<Card*>& hand, PokerHandType type)
{
   // The key is compared as a vector, that is left to right, so the category decides before any
   // rank.
   std::vector<i32> key = {type};
   // A hand of fewer than five cards keeps only its category, so two such hands of one category
   // never beat each other.
   if (hand.count < 5)
   {
      return key;
   }
   auto r = [&](i32 i) { return RankHigh(hand[i]); };
   // Find maps H, S, D, C to 0 to 3, so 3 - suit makes Hearts the highest and Clubs the lowest.
   auto s = [&](i32 i) { return 3 - hand[i]->suit; };
   switch (type)
   {
   case POKER_HAND_TYPE_HIGH_CARD:
      key.insert(key.end(), {r(0), r(1), r(2), r(3), r(4)});
      break;
   case POKER_HAND_TYPE_PAIR:
      // The positions assume the pair sits in cards 0 and 1 and the kickers follow highest first;
      // s(4) lets the last kicker's suit break a tie of equal ranks.
      key.insert(key.end(), {r(0), r(2), r(3), r(4), s(4)});
      break;
   case POKER_HAND_TYPE_TWO_PAIR:
      key.insert(key.end(), {r(0), r(2), r(4), s(4)});
      break;
   case POKER_HAND_TYPE_THREE_OF_A_KIND:
      key.insert(key.end(), {r(0), r(3), r(4), s(4)});
      break;
   case POKER_HAND_TYPE_STRAIGHT:
   case POKER_HAND_TYPE_FLUSH:
   case POKER_HAND_TYPE_FIVE_OF_A_KIND:
      // One card's rank and suit decide these categories. In the flush case AH 2H 4H 6H 8H against
      // AS KS QS JS 9S, the equal Aces leave the Hearts to win.
      key.insert(key.end(), {r(0), s(0)});
      break;
   case POKER_HAND_TYPE_FULL_HOUSE:
      key.insert(key.end(), {r(0), r(3), r(4), s(0)});
      break;
   case POKER_HAND_TYPE_FOUR_OF_A_KIND:
      key.insert(key.end(), {r(0), r(4), s(4)});
      break;
   case POKER_HAND_TYPE_STRAIGHT_FLUSH:
      key.insert(key.end(), {r(1), s(1)});
      break;
   default:
      break;
   }
   return key;
}

struct Entry
{
   i32 seat;
   Table<Card*> hand;
   PokerHandType type;
   i32 bet;
};

// What each seat wins at a showdown: pots from the top down, a pot nobody may win added to the
// one below, the best hands by the keys, ties by equal ranks, the odd money to the first tied
// winner after the dealer.
std::vector<i32> RulesPayouts(const std::vector<Bet>& bets, const std::vector<Entry>& entries, i32 dealerSeat)
{
   // Indexed by seat, since the bets and the entries' seat numbers use the same order.
   std::vector<i32> paid(bets.size(), 0);
   const std::vector<Pot> pots = RulesPots(bets);
   i32 carried = 0;
   // Pots are settled from the top down, so that a pot with no eligible hand can be carried into
   // the one below it.
   for (i32 k = static_cast<i32>(pots.size()) - 1; k >= 0; --k)
   {
      const i32 amount = pots[k].amount + carried;
      carried = 0;
      std::vector<const Entry*> open;
      for (const Entry& entry : entries)
      {
         // The lowest pot is open to every shown hand. Pot k is open only to hands whose stake
         // exceeds the cap of pot k-1, that is, to those who paid into it.
         if (k == 0 || entry.bet > pots[k - 1].cap)
         {
            open.push_back(&entry);
         }
      }
      if (open.empty())
      {
         // For example, with stakes 50 and 100 all in against a folded 150, the open pot of 50 has
         // no stake above 100, so it joins the 100 of the middle pot, which seat 1 takes as 150.
         carried = amount;
         continue;
      }
      const Entry* best = open[0];
      for (const Entry* entry : open)
      {
         // A strict comparison keeps the earlier entry when two keys are equal.
         if (RulesKey(entry->hand, entry->type) > RulesKey(best->hand, best->type))
         {
            best = entry;
         }
      }
      std::vector<i32> winners;
      for (const Entry* entry : open)
      {
         // Winners are every hand whose category, card count and ranks card by card match the best
         // one. Suits play no part here, so hands equal in ranks split even when their keys differ
         // by suit.
         bool tie = entry->type == best->type && entry->hand.count == best->hand.count;
         for (i32 c = 0; tie && c < best->hand.count; ++c)
         {
            tie = entry->hand[c]->rank == best->hand[c]->rank;
         }
         if (tie)
         {
            winners.push_back(entry->seat);
         }
      }
      // Integer division: three winners of 10 get 3 each, which leaves 1 over.
      const i32 share = amount / static_cast<i32>(winners.size());
      for (i32 seat : winners)
      {
         paid[seat] += share;
      }
      const i32 odd = amount - share * static_cast<i32>(winners.size());
      i32 receiver = -1;
      for (i32 step = 1; step <= SEATS && receiver < 0; ++step)
      {
         // Walks the seats from the one after the dealer. A dealer of -1 counts as seat 0, and
         // step 4 comes back to the dealer himself.
         const i32 seat = ((dealerSeat < 0 ? 0 : dealerSeat) + step) % SEATS;
         receiver = std::find(winners.begin(), winners.end(), seat) != winners.end() ? seat : -1;
      }
      // With dealer 1 and winners 0, 1 and 2, the walk reaches seat 2 first, so the payouts are 3,
      // 3, 4 and 0.
      paid[receiver >= 0 ? receiver : winners[0]] += odd;
   }
   return paid;
}

// The betting actions the rules allow the player: check, call, open, raise.
struct Allowed
{
   // Each flag tells whether the rules let the player to act take that action now; folding is
   // always allowed and needs none.
   bool check, call, open, raise;
};

Allowed RulesAllowed(const TablePokerPlayer* player, i32 currentBet, i32 raiseCount, i32 inHand)
{
   // A player with no player record, out of the game, or folded from the hand may take none of
   // these actions.
   if (!player || !player->minigameIn || !player->subgameIn)
   {
      return {false, false, false, false};
   }
   // What the player still owes to match the current bet.
   const i32 call = currentBet - player->subgameBetTotal;
   // Three raises cap the betting only while more than two players remain in the hand; two players
   // may raise without limit.
   const bool capped = inHand > 2 && raiseCount >= 3;
   // A raise needs more money than the call, so a player who holds exactly the call, such as 20
   // facing 20, may call but not raise. Opening needs nothing owed and some money.
   return {call == 0, !player->allIn && call != 0, player->minigameScore > 0 && call == 0,
           !capped && call >= 1 && player->minigameScore > call};
}

// Five Card Draw whose seat 0 is the human, judged at every betting command and every showdown.
class CheckedPoker : public FiveCardDrawPoker
{
 public:
   // No layer name; the tests drive the game directly through the harness.
   const char* LayerNameGet() override { return nullptr; }
   // Must match the name registered for this type in SetUp.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedPoker"; }

   TablePokerPlayer* Seat(i32 seat) { return PokerPlayerGet(players[seat]); }

   bool CommandExecute(const Command& command) override
   {
      // Relies on the betting commands being numbered from FOLD to RAISE without gaps.
      const bool betting = command.type >= COMMAND_BET_FOLD && command.type <= COMMAND_BET_RAISE;
      // Commands the game will drop, for example a second answer once no bet is pending, reach the
      // base unjudged, and so do those made while TableSet has judging off.
      if (!judging || !betting || !BetPendingCheck())
      {
         return FiveCardDrawPoker::CommandExecute(command);
      }
      // The player to act is read before the command runs, since running it moves the turn on.
      TablePokerPlayer* player = PokerPlayerActiveGet();
      const Allowed allowed = RulesAllowed(player, currentBet, raiseCount, PlayersInSubgameCount());
      const bool legal = command.type == COMMAND_BET_FOLD ||
                         (command.type == COMMAND_BET_CHECK && allowed.check) ||
                         (command.type == COMMAND_BET_CALL && allowed.call) ||
                         (command.type == COMMAND_BET_OPEN && allowed.open) ||
                         (command.type == COMMAND_BET_RAISE && allowed.raise);
      // Fold is legal in every case; each other action must be one RulesAllowed grants.
      EXPECT_TRUE(legal) << "command " << command.type << " by seat " << player->id << ": money "
                         << player->minigameScore << ", call " << currentBet - player->subgameBetTotal
                         << ", raises " << raiseCount;
      // A computer always has a check or a call to fall back on.
      EXPECT_TRUE(allowed.check || allowed.call) << "a player to act may neither check nor call";
      // The limits are taken before the command runs, because it may end the round and change
      // them.
      const i32 minimum = BetMinimumGet();
      const i32 maximum = BetMaximumGet();
      if (command.type == COMMAND_BET_OPEN || command.type == COMMAND_BET_RAISE)
      {
         EXPECT_TRUE(command.intParam0 >= minimum && command.intParam0 <= maximum)
             << "amount " << command.intParam0 << " outside " << minimum << "-" << maximum;
      }
      // These snapshots of the money, stake, pot and bet let the checks below compare before and
      // after.
      const i32 money = player->minigameScore;
      const i32 stake = player->subgameBetTotal;
      const i32 pot = potAmount;
      const i32 call = currentBet - stake;
      const i32 bet = currentBet;
      const bool result = FiveCardDrawPoker::CommandExecute(command);
      judged++;
      // Money only moves from the player into the pot, never more than he had.
      EXPECT_EQ(money - player->minigameScore, player->subgameBetTotal - stake);
      EXPECT_EQ(potAmount - pot, player->subgameBetTotal - stake);
      EXPECT_GE(player->minigameScore, 0);
      const i32 paid = player->subgameBetTotal - stake;
      switch (command.type)
      {
      case COMMAND_BET_CALL:
         // A short call pays all the player has. A player owing 50 with 30 pays 30 and is all in.
         EXPECT_EQ(paid, std::min(call, money));
         EXPECT_EQ(currentBet, bet);
         break;
      case COMMAND_BET_OPEN:
      case COMMAND_BET_RAISE:
      {
         // The expected amount is the posted one clamped to the limits, in case a command out of
         // range reaches the base.
         const i32 amount = std::min(std::max(command.intParam0, minimum), maximum);
         EXPECT_EQ(paid, std::min(call + amount, money));
         // The bet rises only by what was paid beyond the call. From a stake of 10 facing 30, a
         // raise of 20 pays 40 and lifts the bet to 50.
         EXPECT_EQ(currentBet, bet + std::max(0, paid - call));
         break;
      }
      default:
         // A check or a fold moves no money.
         EXPECT_EQ(paid, 0);
         break;
      }
      return result;
   }

   void Refresh() override
   {
      if (!judging)
      {
         FiveCardDrawPoker::Refresh();
         return;
      }
      // A refresh that ends the hand pays the pots: the money after it is what the rules pay.
      std::vector<Bet> bets;
      std::vector<Entry> entries;
      std::vector<i32> before;
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         const TablePokerPlayer* player = Seat(seat);
         bets.push_back({player->subgameBetTotal, player->allIn});
         before.push_back(player->minigameScore);
         // Only seats still in both the game and the hand show a hand at the showdown.
         if (player->minigameIn && player->subgameIn)
         {
            // Copies the hand's cards before the refresh can move them to other piles.
            Entry entry{seat, PlayerHandGet(players[seat])->cards, POKER_HAND_TYPE_NONE,
                        player->subgameBetTotal};
            entry.type = pokerHandEvaluator.HandRankGet(entry.hand);
            entries.push_back(entry);
         }
      }
      // The dealer is read now, because paying the pots could move to the next hand.
      const i32 dealer = PlayerIndexGet(DealerGet());
      const FiveCardDrawPokerState was = state;
      FiveCardDrawPoker::Refresh();
      // Only a refresh that takes the state from a hand in play to NONE has paid the pots. A hand
      // won when all others fold counts too, and then the one remaining entry is owed every pot.
      if (was == FIVE_CARD_DRAW_STATE_NONE || state != FIVE_CARD_DRAW_STATE_NONE)
      {
         return;
      }
      showdowns++;
      const std::vector<i32> paid = RulesPayouts(bets, entries, dealer);
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         EXPECT_EQ(Seat(seat)->minigameScore - before[seat], paid[seat])
             << "seat " << seat << " at a showdown";
      }
   }

   // On by default. TableSet turns it off so that hand-built positions are not judged, and the
   // seeded games turn it back on.
   bool judging = true;
   // Both counters run across all games; the seeded test adds up their growth during each game.
   i32 judged = 0;
   i32 showdowns = 0;
};

class FiveCardDrawPokerTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      // Registers the framework, the enumerations and the poker types. TearDown deinitialises the
      // reflection manager, so each test must register them again.
      FrameworkTypesRegister();
      ReflectionTypeInt::EnumerationRegister<PokerHandType>("Corvale::PokerHandType");
      ReflectionTypeInt::EnumerationRegister<TablePokerPlayerStatus>("Corvale::TablePokerPlayerStatus");
      ReflectionTypeInt::EnumerationRegister<FiveCardDrawPokerState>("Corvale::FiveCardDrawPokerState");
      TablePokerPlayer::ReflectionRegister();
      TablePokerGame::ReflectionRegister();
      FiveCardDrawPoker::ReflectionRegister();
      // Registers CheckedPoker with FiveCardDrawPoker as its base, under the name
      // ReflectionTypeNameGet returns.
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedPoker>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedPoker");
      record->BaseAdd(typeid(FiveCardDrawPoker).name());
      ReflectionManager::TypeRegister(record);
      // Every test starts in a game entered with the default 1000 of money for each seat.
      EnterWith(PokerConsts());
   }

   void EnterWith(const std::string& constants)
   {
      // The constants are written where the game loads them from, and enteredConsts keeps them for
      // the harness, before Enter runs with fixed seeds.
      harness.FileWrite("Scripts/Minigames/FiveCardDrawPoker.json", constants);
      harness.enteredConsts = constants;
      harness.Enter(&game, 12345, 67890);
      // Set after Enter, so that the harness's per-frame work and afterFrame see this game.
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // The profile's settings for this minigame, where the tests set GameOverCondition.
   JSONValue* Options() { return ProfileMinigameSettingsGet("FiveCardDrawPoker"); }
   CardPile* Hand(i32 seat) { return game.PlayerHandGet(game.players[seat]); }
   TablePokerPlayer* Seat(i32 seat) { return game.Seat(seat); }

   struct SeatSet
   {
      // Becomes the seat's minigameScore.
      i32 money;
      // Becomes subgameBetTotal, and counts toward the pot TableSet builds.
      i32 bet;
      bool allIn;
      // A seat out of the hand gets the FOLD status but stays in the game.
      bool inHand;
      // Card names in the harness's form, as PileText prints them.
      std::vector<std::string> cards;
   };

   // A hand in the given state, every card in the Draw pile but the named ones, seat `active` to
   // act, nothing queued and nothing judged.
   void TableSet(const std::vector<SeatSet>& seats, FiveCardDrawPokerState state, i32 active,
                 i32 currentBet = 0)
   {
      // Clears the queue and finishes the animations first, so nothing pending acts on the cards
      // being moved.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.judging = false;
      CardPile* draw = game.DrawPileGet();
      // Gathers every card, deselected, into the Draw pile. The hands are then filled from it, so
      // the other 47 or so cards stay in Draw.
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         game.cards[i]->selected = false;
         draw->CardInsert(draw->cards.count, game.cards[i]);
      }
      i32 pot = 0;
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         TablePokerPlayer* player = Seat(seat);
         // Clears the per-hand fields before the listed values go in; a seat beyond the list keeps
         // only its money.
         player->HandFieldsClear();
         player->human = seat == 0;
         player->minigameIn = true;
         player->minigameWinner = false;
         if (seat < static_cast<i32>(seats.size()))
         {
            player->minigameScore = seats[seat].money;
            player->subgameBetTotal = seats[seat].bet;
            player->allIn = seats[seat].allIn;
            player->subgameIn = seats[seat].inHand;
            player->pokerStatus = seats[seat].inHand ? TABLE_POKER_STATUS_CALL : TABLE_POKER_STATUS_FOLD;
            harness.CardsPlace(Hand(seat), seats[seat].cards);
            // The pot is made the sum of the stakes, so money plus pot still adds up to what the
            // seats hold.
            pot += seats[seat].bet;
         }
      }
      game.potAmount = pot;
      game.currentBet = currentBet;
      // Reset here; tests that need raises set raiseCount after the call.
      game.raiseCount = 0;
      game.state = state;
      game.subgameOver = false;
      game.gameResult = MINIGAME_RESULT_RUNNING;
      // The turn is set by the player's id, not by seat index.
      game.playerActiveID = game.players[active]->id;
      // Marks the hand's first turn as begun, and no refresh as pending, so the game does not
      // start the hand over.
      game.subgameFirstTurnBegan = true;
      game.refreshPending = false;
   }

   Card* Find(const std::string& name)
   {
      // The rank is the letter's position, so A gives 1, T gives 10 and K gives 13; the suit is H
      // 0, S 1, D 2, C 3.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   TablePokerShownHand Shown(const std::vector<std::string>& names)
   {
      TablePokerShownHand shown;
      for (const std::string& name : names)
      {
         // Keeps the order given, which the keys in RulesKey read by position.
         shown.hand.Insert(Find(name), shown.hand.count);
      }
      // The type comes from the game's evaluator, as HandBetterCheck would see it.
      shown.type = pokerHandEvaluator.HandRankGet(shown.hand);
      return shown;
   }

   // The commands waiting in the queue, head first.
   std::vector<Command> Queued()
   {
      std::vector<Command> commands;
      // The last element is the head of the queue, so walking the indices down yields the commands
      // in order; delays and other actions are skipped.
      for (i32 i = game.actionQueue.count - 1; i >= 0; --i)
      {
         if (game.actionQueue[i].type == ACTION_COMMAND)
         {
            commands.push_back(game.actionQueue[i].command);
         }
      }
      return commands;
   }

   // Declared before the game, so the game is destroyed first.
   CardGameHarness harness;
   CheckedPoker game;
};

TEST_F(FiveCardDrawPokerTest, SidePots)
{
   const struct
   {
      std::vector<Bet> bets;
      std::vector<Pot> pots;
   } cases[] = {
       // All in for 50 and for 100 against 200: each pot takes the stakes between two levels.
       {{{50, true}, {100, true}, {200, false}, {0, false}}, {{150, 50}, {100, 100}, {100, 0}}},
       {{{100, false}, {100, false}, {100, false}, {100, false}}, {{400, 0}}},
       // Two all in at the same level make one pot.
       {{{30, true}, {30, true}, {100, false}, {100, false}}, {{120, 30}, {140, 0}}},
       // A folded stake above the all-in level feeds the open pot.
       {{{50, true}, {80, false}, {200, false}, {200, false}}, {{200, 50}, {330, 0}}},
       // An all-in player who put in nothing makes no level.
       {{{0, true}, {10, true}, {10, false}, {10, false}}, {{30, 10}, {0, 0}}},
   };
   for (const auto& c : cases)
   {
      std::vector<SeatSet> seats;
      for (const Bet& bet : c.bets)
      {
         // Every seat holds 1000 and is in the hand; only the stakes vary.
         seats.push_back({1000, bet.total, bet.allIn, true, {}});
      }
      // SHOWDOWN state, so no betting step runs around the computation.
      TableSet(seats, FIVE_CARD_DRAW_STATE_SHOWDOWN, 0);
      Table<TablePokerPot> pots;
      game.SidePotsCompute(pots);
      std::vector<Pot> got;
      for (i32 i = 0; i < pots.count; ++i)
      {
         got.push_back({pots[i].amount, pots[i].cap});
      }
      // Checks both the written expectation and the rules model, so the two cannot drift apart.
      EXPECT_EQ(got, c.pots) << "first stake " << c.bets[0].total;
      EXPECT_EQ(got, RulesPots(c.bets));
   }
}

TEST_F(FiveCardDrawPokerTest, LegalityOfTheBettingActions)
{
   const struct
   {
      const char* what;
      i32 money, bet, currentBet;
      bool allIn, inHand;
      i32 raises, inHandCount;
      Allowed allowed;
   } cases[] = {
       {"nothing to call", 100, 10, 10, false, true, 0, 4, {true, false, true, false}},
       {"a bet to call", 100, 10, 30, false, true, 0, 4, {false, true, false, true}},
       {"money only for the call", 20, 10, 30, false, true, 0, 4, {false, true, false, false}},
       {"three raises, four players", 100, 10, 30, false, true, 3, 4, {false, true, false, false}},
       {"three raises, three players", 100, 10, 30, false, true, 3, 3, {false, true, false, false}},
       {"two players raise without a cap", 100, 10, 30, false, true, 7, 2, {false, true, false, true}},
       {"all in", 0, 10, 30, true, true, 0, 4, {false, false, false, false}},
       {"folded", 100, 10, 30, false, false, 0, 4, {false, false, false, false}},
   };
   for (const auto& c : cases)
   {
      // Seat 0 is the player judged. The others hold stakes equal to the current bet.
      std::vector<SeatSet> seats = {{c.money, c.bet, c.allIn, c.inHand, {}}};
      for (i32 seat = 1; seat < SEATS; ++seat)
      {
         // With seat 0 in the hand, seats 1 up to inHandCount-1 are also in, so inHandCount
         // players remain. When seat 0 has folded, the other three stay in.
         seats.push_back({500, c.currentBet, false, seat < c.inHandCount + (c.inHand ? 0 : 1), {}});
      }
      TableSet(seats, FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, c.currentBet);
      // Set after TableSet, which resets the raise count to 0.
      game.raiseCount = c.raises;
      EXPECT_EQ(game.CheckAllowedCheck(), c.allowed.check) << c.what;
      EXPECT_EQ(game.CallAllowedCheck(), c.allowed.call) << c.what;
      EXPECT_EQ(game.OpenAllowedCheck(), c.allowed.open) << c.what;
      EXPECT_EQ(game.RaiseAllowedCheck(), c.allowed.raise) << c.what;
      // Only the raise is checked against the rules model, because that is where the cap and the
      // money rule meet.
      const Allowed rules = RulesAllowed(Seat(0), c.currentBet, c.raises, game.PlayersInSubgameCount());
      EXPECT_EQ(rules.raise, c.allowed.raise) << c.what;
   }
}

TEST_F(FiveCardDrawPokerTest, ShortCallsRaisesAndWhoActsAgain)
{
   // Seat 0 owes 50 and holds 30: the call puts him all in, the pot grows by 30 alone.
   TableSet({{30, 10, false, true, {}},
             {500, 60, false, true, {}},
             {0, 40, true, true, {}},
             {500, 60, false, true, {}}},
            FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, 60);
   // Resets who has acted; an all-in seat counts as done at once.
   game.PlayersActedReset();
   EXPECT_TRUE(Seat(2)->readyForBettingEnd) << "an all-in player never acts again";
   // Seat 0 owes 60-10 = 50 but holds 30, so the call makes his stake 40 and takes him all in.
   game.CommandCodePost(COMMAND_BET_CALL, 0);
   harness.RunUntilIdle(50);
   EXPECT_EQ(Seat(0)->minigameScore, 0);
   EXPECT_EQ(Seat(0)->subgameBetTotal, 40);
   EXPECT_TRUE(Seat(0)->allIn);
   EXPECT_EQ(Seat(0)->pokerStatus, TABLE_POKER_STATUS_ALL_IN);
   // Stakes of 10+60+40+60 = 170, plus the 30 of the short call. A short call leaves the bet at
   // 60.
   EXPECT_EQ(game.potAmount, 10 + 60 + 40 + 60 + 30);
   EXPECT_EQ(game.currentBet, 60);

   // A raise: the call first, then the amount; everyone able to bet must answer it.
   TableSet({{500, 10, false, true, {}},
             {500, 30, false, true, {}},
             {0, 20, true, true, {}},
             {500, 30, false, false, {}}},
            FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, 30);
   // Every seat human, so that nobody answers by himself.
   for (i32 seat = 1; seat < SEATS; ++seat)
   {
      // Marked ready and human, so no computer answers during RunUntilIdle and only the raise can
      // clear someone's readiness.
      Seat(seat)->readyForBettingEnd = true;
      Seat(seat)->human = true;
   }
   game.CommandBetRaisePost(20, 0);
   harness.RunUntilIdle(50);
   // From a stake of 10 facing 30, the raise pays 20 to call and 20 more: 500-40 = 460, and the
   // bet becomes 50.
   EXPECT_EQ(Seat(0)->minigameScore, 460);
   EXPECT_EQ(game.currentBet, 50);
   EXPECT_EQ(game.raiseCount, 1);
   EXPECT_EQ(Seat(0)->pokerStatus, TABLE_POKER_STATUS_RAISE);
   EXPECT_EQ(Seat(0)->pokerStatusQuantity, 20);
   EXPECT_TRUE(Seat(0)->readyForBettingEnd);
   // Seat 1 faces 20 more, so he must act again; seat 2 is all in and seat 3 has folded, so both
   // stay ready.
   EXPECT_FALSE(Seat(1)->readyForBettingEnd) << "the raise is answered";
   EXPECT_TRUE(Seat(2)->readyForBettingEnd) << "all in";
   EXPECT_TRUE(Seat(3)->readyForBettingEnd) << "folded";
   EXPECT_FALSE(game.BettingEndCheck());
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]) << "the next able to bet acts";

   // Commands no longer pending or allowed are dropped: a check facing a bet, a second answer.
   game.CommandCodePost(COMMAND_BET_CHECK, 0);
   harness.RunUntilIdle(50);
   EXPECT_FALSE(Seat(1)->readyForBettingEnd);
   // Opening needs nothing owed, so this command is dropped too and seat 1 keeps his 500.
   game.CommandBetOpenPost(20, 0);
   harness.RunUntilIdle(50);
   EXPECT_EQ(Seat(1)->minigameScore, 500);
}

// An opening or a raise whose amount lies outside the round's limits, as a saved queue could
// carry it, is refused with a log line and moves no money; one inside them is then taken.
TEST_F(FiveCardDrawPokerTest, BetAmountsOutsideTheRoundsLimitsAreRefusedWithALogLine)
{
   // The same position as the raise above. Judging is off after TableSet, so CheckedPoker does not
   // flag the out-of-range amounts itself.
   TableSet({{500, 10, false, true, {}},
             {500, 30, false, true, {}},
             {0, 20, true, true, {}},
             {500, 30, false, false, {}}},
            FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, 30);
   for (i32 seat = 1; seat < SEATS; ++seat)
   {
      Seat(seat)->readyForBettingEnd = true;
      Seat(seat)->human = true;
   }
   const i32 minimum = game.BetMinimumGet();
   const i32 maximum = game.BetMaximumGet();
   ASSERT_LT(minimum, maximum);
   // Just below the minimum, just above the maximum, and far out of range.
   for (i32 amount : {minimum - 1, maximum + 1, -1000000})
   {
      SCOPED_TRACE(amount);
      // Captures the log output, so the exact refusal line can be compared.
      LogCapture log;
      game.CommandBetRaisePost(amount, 0);
      harness.RunUntilIdle(50);
      EXPECT_EQ(Seat(0)->minigameScore, 500);
      // The pot keeps the stakes TableSet placed: 10+30+20+30.
      EXPECT_EQ(game.potAmount, 10 + 30 + 20 + 30);
      EXPECT_EQ(game.currentBet, 30);
      EXPECT_EQ(game.raiseCount, 0);
      EXPECT_EQ(game.PlayerActiveGet(), game.players[0]) << "the turn stays";
      EXPECT_EQ(log.text, "TablePokerGame::CommandExecute -- the amount " + std::to_string(amount) +
                              " is outside " + std::to_string(minimum) + ".." + std::to_string(maximum) +
                              "\n");
   }
   // At the maximum of 50 before the draw, seat 0 pays the call of 20 plus 50.
   game.CommandBetRaisePost(maximum, 0);
   harness.RunUntilIdle(50);
   EXPECT_EQ(Seat(0)->minigameScore, 500 - 20 - maximum);
   EXPECT_EQ(game.currentBet, 30 + maximum);
   EXPECT_EQ(game.raiseCount, 1);
}

TEST_F(FiveCardDrawPokerTest, ShownHandsCompareByTheRules)
{
   const struct
   {
      std::vector<std::string> a, b;
      // 1 means a beats b, -1 means b beats a, and 0 means neither beats the other.
      i32 better;
   } cases[] = {
       {{"AH", "KS", "9D", "7C", "2H"}, {"AS", "KH", "9C", "7D", "3H"}, -1},
       {{"AH", "3S", "4D", "6C", "8H"}, {"KS", "QH", "JC", "9D", "7S"}, 1},
       {{"AH", "KS", "9D", "7C", "2H"}, {"AS", "KH", "9C", "7D", "2S"}, 0},
       {{"9H", "9S", "2D", "3C", "4H"}, {"8D", "8C", "AS", "KD", "QS"}, 1},
       // Equal kickers: the suit of the last one decides.
       {{"8H", "8S", "AD", "5C", "3H"}, {"8D", "8C", "AS", "5D", "3S"}, 1},
       {{"KH", "KS", "4D", "4C", "9H"}, {"KD", "KC", "4H", "4S", "9S"}, 1},
       {{"QH", "QS", "JD", "JC", "2H"}, {"QD", "QC", "TH", "TS", "AH"}, 1},
       {{"7H", "7S", "7D", "AC", "2H"}, {"6H", "6S", "6D", "AS", "KH"}, 1},
       {{"KH", "QS", "JD", "TC", "9H"}, {"QD", "JC", "TS", "9D", "8H"}, 1},
       {{"5H", "4S", "3D", "2C", "AH"}, {"6D", "5C", "4H", "3S", "2S"}, -1},
       // Two flushes with the same highest card: its suit decides, not the second card.
       {{"AH", "2H", "4H", "6H", "8H"}, {"AS", "KS", "QS", "JS", "9S"}, 1},
       {{"3H", "3S", "3D", "2C", "2H"}, {"2D", "2S", "2C", "AH", "AS"}, 1},
       {{"5H", "5S", "5D", "5C", "2H"}, {"4H", "4S", "4D", "4C", "AH"}, 1},
       {{"9H", "8H", "7H", "6H", "5H"}, {"5S", "4S", "3S", "2S", "AS"}, 1},
       {{"AH", "KH", "QH", "JH", "TH"}, {"AS", "KS", "QS", "JS", "TS"}, 0},
       {{"2H", "2S", "3D", "4C", "5H"}, {"AS", "KH", "QC", "JD", "9S"}, 1},
       // Fewer than five cards never win within a category.
       {{"AH", "AS"}, {"KH", "KS"}, 0},
   };
   for (const auto& c : cases)
   {
      const TablePokerShownHand a = Shown(c.a);
      const TablePokerShownHand b = Shown(c.b);
      // Both directions are checked, so an equal pair must return false in each.
      EXPECT_EQ(TablePokerGame::HandBetterCheck(a, b), c.better == 1) << c.a[0] << c.a[1] << " vs " << c.b[0];
      EXPECT_EQ(TablePokerGame::HandBetterCheck(b, a), c.better == -1)
          << c.b[0] << c.b[1] << " vs " << c.a[0];
   }
}

TEST_F(FiveCardDrawPokerTest, ShowdownPaysEachPotToItsBestEligibleHands)
{
   const struct
   {
      const char* what;
      std::vector<SeatSet> seats;
      i32 dealer;
      std::vector<i32> paid;
   } cases[] = {
       {"each all-in player wins only the pots he paid into",
        {{0, 50, true, true, {"AH", "AS", "AD", "KC", "KH"}},
         {0, 100, true, true, {"QH", "QS", "QD", "2C", "3H"}},
         {800, 200, false, true, {"JH", "JS", "4D", "5C", "7H"}},
         {900, 0, false, false, {}}},
        0,
        {150, 100, 100, 0}},
       {"a pot nobody may win goes to the one below",
        {{0, 50, true, true, {"2H", "3S", "5D", "7C", "9H"}},
         {0, 100, true, true, {"QH", "QS", "QD", "2C", "3H"}},
         {800, 150, false, false, {}},
         {900, 0, false, false, {}}},
        0,
        {0, 300, 0, 0}},
       {"three equal straights split 10, the odd one to the first after the dealer",
        {{100, 4, false, true, {"9H", "8S", "7D", "6C", "5H"}},
         {100, 3, false, true, {"9S", "8D", "7C", "6H", "5S"}},
         {100, 3, false, true, {"9D", "8C", "7H", "6S", "5D"}},
         {100, 0, false, false, {}}},
        1,
        {3, 3, 4, 0}},
       {"the odd one goes round past a folded seat",
        {{100, 4, false, true, {"9H", "8S", "7D", "6C", "5H"}},
         {100, 3, false, true, {"9S", "8D", "7C", "6H", "5S"}},
         {100, 3, false, true, {"9D", "8C", "7H", "6S", "5D"}},
         {100, 0, false, false, {}}},
        3,
        {4, 3, 3, 0}},
       {"a straight to the King beats one to the Queen",
        {{100, 20, false, true, {"KH", "QS", "JD", "TC", "9H"}},
         {100, 20, false, true, {"QD", "JC", "TS", "9D", "8H"}},
         {100, 0, false, false, {}},
         {100, 0, false, false, {}}},
        0,
        {40, 0, 0, 0}},
   };
   for (const auto& c : cases)
   {
      // All listed hands are in SHOWDOWN; the stakes build the side pots as in RulesPots.
      TableSet(c.seats, FIVE_CARD_DRAW_STATE_SHOWDOWN, 0);
      // The dealer decides where the odd money goes when the pot splits.
      game.DealerSet(game.players[c.dealer]);
      std::vector<i32> before;
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         before.push_back(Seat(seat)->minigameScore);
      }
      // Showdown runs directly, without the action queue, so the money can be read at once.
      game.Showdown();
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         EXPECT_EQ(Seat(seat)->minigameScore - before[seat], c.paid[seat]) << c.what << ", seat " << seat;
      }
      // The state goes to NONE, which in CheckedPoker is the sign that the pots were paid.
      EXPECT_EQ(game.state, FIVE_CARD_DRAW_STATE_NONE) << "paid once";
   }
}

TEST_F(FiveCardDrawPokerTest, GameEnds)
{
   // Hand 25 of "25Hands" ends the game: the richest wins, equal richest draw.
   Options()->ItemStringSet("GameOverCondition", "25Hands");
   // Seats 0 and 1 each stake 10 and seats 2 and 3 sit out. The human's Aces beat the Kings, so
   // seat 0 gains the pot of 20.
   const auto showdown = [&](i32 handIndex, std::vector<i32> money)
   {
      TableSet({{money[0], 10, false, true, {"AH", "AS", "2D", "3C", "4H"}},
                {money[1], 10, false, true, {"KH", "KS", "2C", "3D", "4S"}},
                {money[2], 0, false, false, {}},
                {money[3], 0, false, false, {}}},
               FIVE_CARD_DRAW_STATE_SHOWDOWN, 0);
      // The index counts from 0, so 24 is the 25th hand and 23 the one before it.
      game.handIndex = handIndex;
      game.Showdown();
      harness.RunUntilIdle(400);
   };
   // Hand 24 of 25Hands ends only this hand; the game runs on.
   showdown(23, {990, 990, 1000, 1000});
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_TRUE(game.subgameOver);
   // The human's 980 and the pot of 20 match the two who sat the hand out.
   showdown(24, {980, 990, 1000, 1000});
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN) << "the human ties the richest";
   i32 kind = 0;
   char line[128];
   EXPECT_STREQ(TablePokerGameResultsPopup::TitleGet(&game, line, sizeof(line), &kind), "DefaultDraw");
   // With 1000+20 = 1020, the human is alone at the top.
   showdown(24, {1000, 990, 1000, 1000});
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   EXPECT_TRUE(Seat(0)->minigameWinner);
   // The title begins with the human's display name, or an empty name when he has none.
   EXPECT_EQ(std::string(TablePokerGameResultsPopup::TitleGet(&game, line, sizeof(line), &kind))
                 .find(game.players[0]->DisplayNameGet() ? game.players[0]->DisplayNameGet() : ""),
             0u);
   EXPECT_EQ(kind, MESSAGE_BOX_TEXT_PLAIN);

   // A busted human loses, though the game goes on for the others.
   Options()->ItemStringSet("GameOverCondition", "WinItAll");
   // The human is all in with all his money, and his high card loses to the Kings, so he ends with
   // nothing.
   TableSet({{0, 20, true, true, {"2H", "3S", "5D", "7C", "9H"}},
             {100, 20, false, true, {"KH", "KS", "2C", "3D", "4S"}},
             {100, 0, false, false, {}},
             {100, 0, false, false, {}}},
            FIVE_CARD_DRAW_STATE_SHOWDOWN, 0);
   game.Showdown();
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
   EXPECT_STREQ(TablePokerGameResultsPopup::TitleGet(&game, line, sizeof(line), &kind), "GameOverOutOfMoney");

   // One player left with money wins it all.
   TableSet({{0, 20, true, true, {"2H", "3S", "5D", "7C", "9H"}},
             {100, 20, false, true, {"KH", "KS", "2C", "3D", "4S"}},
             {0, 0, false, false, {}},
             {0, 0, false, false, {}}},
            FIVE_CARD_DRAW_STATE_SHOWDOWN, 0);
   game.Showdown();
   harness.RunUntilIdle(400);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
   EXPECT_TRUE(Seat(1)->minigameWinner);
}

TEST_F(FiveCardDrawPokerTest, AllButOneSitOutAndTheLastTakesTheAntesWithoutADeal)
{
   // A new game gives each seat the 1000 of the default constants. Seats 1 and 2 are then emptied
   // before the hand begins.
   game.GameNew();
   Seat(1)->minigameScore = 0;
   Seat(2)->minigameScore = 0;
   game.SubgameNew();
   TablePokerGameAntePopup& popup = TablePokerGameAntePopup::instance;
   bool satOut = false;
   // Runs frames until the hand is over, answering the ante popup with a sit-out whenever it is
   // open and not closing.
   for (i32 frame = 0; frame < 400 && !game.subgameOver; ++frame)
   {
      if (PopupManager::IndexGet(&popup) >= 0 && !popup.ClosingCheck())
      {
         TablePokerGameAntePopup::OnSitOutClick(nullptr, &popup);
         satOut = true;
      }
      harness.Frame();
   }
   EXPECT_TRUE(satOut) << "the human is asked for the ante";
   ASSERT_TRUE(game.subgameOver);
   EXPECT_EQ(Seat(0)->minigameScore, 1000);
   // Seat 3 alone pays the ante and takes it back, so his 1000 is unchanged.
   EXPECT_EQ(Seat(3)->minigameScore, 1000) << "his own ante back";
   EXPECT_EQ(Hand(3)->cards.count, 0) << "no deal";
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
}

TEST_F(FiveCardDrawPokerTest, BetPopupButtonsAndAmounts)
{
   TablePokerGameBetPopup& popup = TablePokerGameBetPopup::instance;
   // Set by hand, because ChoicesCompute runs here without the popup being opened.
   popup.game = &game;
   const struct
   {
      const char* what;
      i32 money, bet, currentBet, raises;
      bool check, call, betShown, raiseShown, raiseEnabled, steps;
      i32 minimum, maximum;
   } cases[] = {
       {"nothing to call", 1000, 10, 10, 0, true, false, true, false, false, true, 10, 50},
       {"a bet to call", 1000, 10, 30, 0, false, true, false, true, true, true, 10, 50},
       {"raises capped", 1000, 10, 30, 3, false, true, false, true, false, false, 10, 50},
       {"money for the minimum alone", 10, 10, 10, 0, true, false, true, false, false, false, 10, 10},
   };
   for (const auto& c : cases)
   {
      TableSet({{c.money, c.bet, false, true, {}},
                {500, c.currentBet, false, true, {}},
                {500, c.currentBet, false, true, {}},
                {500, c.currentBet, false, true, {}}},
               FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, c.currentBet);
      game.raiseCount = c.raises;
      popup.ChoicesCompute();
      EXPECT_EQ(popup.checkShown, c.check) << c.what;
      EXPECT_EQ(popup.callShown, c.call) << c.what;
      EXPECT_EQ(popup.betShown, c.betShown) << c.what;
      EXPECT_EQ(popup.raiseShown, c.raiseShown) << c.what;
      EXPECT_EQ(popup.raiseEnabled, c.raiseEnabled) << c.what;
      EXPECT_EQ(popup.stepsShown, c.steps) << c.what;
      EXPECT_EQ(popup.amount, c.minimum) << c.what;
      // Steps of 10 reach the maximum of 50 from 10 in four presses; the remaining presses must
      // stay at 50.
      for (i32 i = 0; i < 8; ++i)
      {
         popup.AmountIncrease();
         EXPECT_LE(popup.amount, c.maximum) << c.what;
      }
      EXPECT_EQ(popup.amount, c.maximum) << c.what;
      for (i32 i = 0; i < 8; ++i)
      {
         popup.AmountDecrease();
         EXPECT_GE(popup.amount, c.minimum) << c.what;
      }
      EXPECT_EQ(popup.amount, c.minimum) << c.what;
   }

   // Pressed while the game is busy: nothing posted and the popup stays.
   TableSet({{1000, 10, false, true, {}},
             {500, 30, false, true, {}},
             {500, 30, false, true, {}},
             {500, 30, false, true, {}}},
            FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 0, 30);
   game.ControlsRefresh();
   ASSERT_GE(PopupManager::IndexGet(&popup), 0) << "the human is to bet";
   // A queued delay makes the game busy, so the Call click below must post nothing and the queue
   // must keep only that delay.
   game.ActionDelayPost(1000, false);
   TablePokerGameBetPopup::OnCallClick(nullptr, &popup);
   EXPECT_EQ(game.actionQueue.count, 1);
   EXPECT_FALSE(popup.ClosingCheck());
   game.ActionQueueClear();
   // One step from the minimum of 10 to 20. The second Raise click finds the popup closing and
   // posts nothing.
   popup.AmountIncrease();
   TablePokerGameBetPopup::OnRaiseClick(nullptr, &popup);
   TablePokerGameBetPopup::OnRaiseClick(nullptr, &popup);
   ASSERT_EQ(Queued().size(), 1u) << "one answer, then the popup leaves";
   EXPECT_EQ(Queued()[0].type, COMMAND_BET_RAISE);
   EXPECT_EQ(Queued()[0].intParam0, 20);
   EXPECT_TRUE(popup.ClosingCheck());
   harness.RunUntilIdle(100);
   EXPECT_EQ(game.currentBet, 50);
   // The stake of 10 plus the call of 20 plus the raise of 20.
   EXPECT_EQ(Seat(0)->subgameBetTotal, 50) << "20 to call and 20 more";
}

TEST_F(FiveCardDrawPokerTest, TheHumanSelectsUpToThreeCardsAndDraws)
{
   // Seat 1 is the one opponent left in the hand; the human's cards are named face up.
   TableSet({{1000, 10, false, true, {"2H*", "5S*", "8D*", "JC*", "KH*"}},
             {500, 10, false, true, {"3H", "4H", "6H", "7H", "9H"}},
             {500, 10, false, false, {}},
             {500, 10, false, false, {}}},
            FIVE_CARD_DRAW_STATE_DRAW, 0);
   for (const char* name : {"2H", "5S", "8D", "JC"})
   {
      // A fourth card may still be clicked, but CardChoose will not select it, since
      // CardReplaceCountMax is 3.
      EXPECT_TRUE(game.CardChooseOnClickCheck(Find(name)));
      game.CardChoose(Find(name));
   }
   EXPECT_FALSE(Find("JC")->selected) << "a fourth card is not selected";
   // Deselecting 5S leaves 2H and 8D, so two cards are replaced.
   game.CardChoose(Find("5S"));
   EXPECT_FALSE(Find("5S")->selected) << "a second click deselects";
   // In the draw, cards are chosen by clicks and cannot be picked up.
   EXPECT_FALSE(game.CardPickUpCheck(Find("2H")));
   game.CommandCodePost(COMMAND_DISCARD, 0);
   harness.RunUntilIdle(200);
   // The two discards are replaced from Draw, so the hand is back to five.
   EXPECT_EQ(Hand(0)->cards.count, 5);
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 2);
   EXPECT_EQ(Seat(0)->pokerStatus, TABLE_POKER_STATUS_DRAW);
   EXPECT_EQ(Seat(0)->pokerStatusQuantity, 2);
   for (i32 i = 0; i < Hand(0)->cards.count; ++i)
   {
      EXPECT_TRUE(Hand(0)->cards[i]->faceUp);
      EXPECT_FALSE(Hand(0)->cards[i]->selected);
   }
}

TEST_F(FiveCardDrawPokerTest, AComputersHandIsSortedOnlyOnceShown)
{
   TableSet({{1000, 10, false, true, {"KH*", "2S*", "9D*", "4C*", "7H*"}},
             {500, 10, false, true, {"KS", "2H", "9C", "4D", "7S"}},
             {500, 10, false, false, {}},
             {500, 10, false, false, {}}},
            FIVE_CARD_DRAW_STATE_SHOWDOWN, 1);
   // Sorts only the human's hand. The computer's hidden hand keeps the order it was dealt in.
   game.HandsSort();
   EXPECT_EQ(CardGameHarness::PileText(Hand(0)), "2S* 4C* 7H* 9D* KH*");
   EXPECT_EQ(CardGameHarness::PileText(Hand(1)), "KS 2H 9C 4D 7S") << "its order would tell its cards";
   // Seat 1 is the player to act, so its hand is the one shown; showing it turns the cards up and
   // sorts them.
   game.HandShow();
   harness.RunUntilIdle(400);
   EXPECT_EQ(CardGameHarness::PileText(Hand(1)), "2H* 4D* 7S* 9C* KS*");
   EXPECT_EQ(Seat(1)->pokerStatus, TABLE_POKER_STATUS_HAND_SHOWN);
   EXPECT_EQ(Seat(1)->pokerHandTypeHigh, POKER_HAND_TYPE_HIGH_CARD);
}

TEST_F(FiveCardDrawPokerTest, ComputerHandStrength)
{
   const struct
   {
      std::vector<std::string> hand;
      FiveCardDrawPokerState state;
      i32 inHand, raises, acted;
      float strength;
   } cases[] = {
       {{"AH", "KS", "9D", "7C", "2H"}, FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 4, 0, 0, 0.0f},
       {{"5H", "5S", "9D", "7C", "2H"}, FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW, 4, 0, 0, 0.0f},
       // Aces: 2.0, so 200 points, 16 more before the draw, 75 less for each of three opponents.
       {{"AH", "AS", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        4,
        0,
        0,
        (216.0f - 225 + 750) / 1500},
       {{"AH", "AS", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        4,
        0,
        0,
        (200.0f - 225 + 750) / 1500},
       {{"8H", "8S", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        4,
        0,
        0,
        (146.0f - 225 + 750) / 1500},
       // Two pair is capped at 750; 25 more when all the others have acted without a bet.
       {{"KH", "KS", "4D", "4C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        2,
        0,
        1,
        (750.0f - 75 + 25 + 750) / 1500},
       {{"KH", "KS", "4D", "4C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        2,
        1,
        1,
        (750.0f - 75 + 750) / 1500},
       {{"KH", "KS", "KD", "KC", "9H"}, FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW, 1, 0, 0, 1.0f},
   };
   for (const auto& c : cases)
   {
      std::vector<SeatSet> seats = {{500, 10, false, true, c.hand}};
      for (i32 seat = 1; seat < SEATS; ++seat)
      {
         // Seat 0 plus each seat numbered below inHand is in, so inHand players remain.
         seats.push_back({500, 10, false, seat < c.inHand, {}});
      }
      TableSet(seats, c.state, 0, 10);
      game.raiseCount = c.raises;
      // Seats 1 to `acted` are marked as having acted this round.
      for (i32 seat = 1; seat <= c.acted; ++seat)
      {
         Seat(seat)->readyForBettingEnd = true;
      }
      // The tolerance of 1e-4 allows for float rounding in the division by 1500.
      EXPECT_NEAR(game.HandStrengthGet(), c.strength, 1e-4) << c.hand[0] << c.hand[1] << c.hand[2];
   }
}

TEST_F(FiveCardDrawPokerTest, ComputerDraws)
{
   const struct
   {
      std::vector<std::string> hand;
      // The cards replaced, and the shorter choice a tenth of the time.
      std::vector<std::string> replaced, fewer;
   } cases[] = {
       {{"2H", "3S", "4D", "5C", "9H"}, {"9H"}, {"9H"}},
       {{"TH", "JS", "QD", "KC", "3H"}, {"3H"}, {"3H"}},
       // Four hearts and a low pair: only the card of another suit.
       {{"2H", "5H", "9H", "KH", "2S"}, {"2S"}, {"2S"}},
       {{"7H", "7S", "7D", "KC", "2H"}, {"KC", "2H"}, {"2H"}},
       {{"KH", "KS", "4D", "4C", "9H"}, {"9H"}, {}},
       // High card: four would go, three at most are replaced.
       {{"2H", "5S", "8D", "JC", "KH"}, {"8D", "5S", "2H"}, {"5S", "2H"}},
       {{"5H", "6S", "7D", "8C", "9H"}, {}, {}},
   };
   for (const auto& c : cases)
   {
      // Twelve seeds, so both the usual choice and the rarer shorter one may appear, and either is
      // accepted.
      for (u32 seed = 1; seed <= 12; ++seed)
      {
         TableSet({{500, 10, false, true, {}},
                   {500, 10, false, true, c.hand},
                   {500, 10, false, true, {}},
                   {500, 10, false, true, {}}},
                  FIVE_CARD_DRAW_STATE_DRAW, 1);
         game.seed1 = seed * 7919u;
         game.seed2 = seed * 104729u;
         // A card left selected from before is let go first.
         Find(c.hand[0])->selected = true;
         // Draw choices are only queued, as CARD_CHOOSE commands followed by one DISCARD; nothing
         // runs here.
         game.DrawChooseAI();
         std::vector<Command> commands = Queued();
         ASSERT_FALSE(commands.empty());
         EXPECT_EQ(commands.back().type, COMMAND_DISCARD);
         commands.pop_back();
         for (const Command& command : commands)
         {
            ASSERT_EQ(command.type, COMMAND_CARD_CHOOSE);
            // Replays each choice on the hand to see which cards end up selected. The command
            // carries the card's id in intParam0.
            game.CardChoose(game.CardGet(command.intParam0));
         }
         std::vector<std::string> selected;
         for (i32 i = 0; i < Hand(1)->cards.count; ++i)
         {
            if (Hand(1)->cards[i]->selected)
            {
               // PileText prints each of the computer's hidden cards as two characters and a
               // space, so card i starts at 3*i.
               selected.push_back(CardGameHarness::PileText(Hand(1)).substr(static_cast<size_t>(3 * i), 2));
            }
         }
         std::vector<std::string> replaced = c.replaced, fewer = c.fewer;
         std::sort(selected.begin(), selected.end());
         std::sort(replaced.begin(), replaced.end());
         std::sort(fewer.begin(), fewer.end());
         // Sorted first, so the order of the choices does not matter.
         EXPECT_TRUE(selected == replaced || selected == fewer) << c.hand[0] << c.hand[1] << c.hand[2];
      }
   }
}

TEST_F(FiveCardDrawPokerTest, ComputerBets)
{
   const struct
   {
      const char* what;
      std::vector<std::string> hand;
      FiveCardDrawPokerState state;
      i32 currentBet, raises, inHand;
      // Commands the computer may post here.
      std::vector<i32> commands;
   } cases[] = {
       {"weak hand checks",
        {"5H", "5S", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        10,
        0,
        4,
        {COMMAND_BET_CHECK}},
       {"weak hand calls a small bet before the draw",
        {"5H", "5S", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        30,
        0,
        4,
        {COMMAND_BET_CALL}},
       {"weak hand folds to a larger bet",
        {"5H", "5S", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        40,
        0,
        4,
        {COMMAND_BET_FOLD}},
       {"weak hand folds after the draw",
        {"5H", "5S", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        30,
        0,
        4,
        {COMMAND_BET_FOLD}},
       {"strong hand opens",
        {"5H", "6S", "7D", "8C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        10,
        0,
        4,
        {COMMAND_BET_OPEN}},
       {"strong hand raises",
        {"5H", "6S", "7D", "8C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        30,
        0,
        4,
        {COMMAND_BET_RAISE}},
       {"strong hand calls at the cap",
        {"5H", "6S", "7D", "8C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        30,
        3,
        4,
        {COMMAND_BET_CALL}},
       {"below half folds to a bet",
        {"AH", "AS", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        30,
        0,
        4,
        {COMMAND_BET_FOLD}},
       {"the middle band checks or bluffs",
        {"KH", "KS", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        10,
        0,
        2,
        {COMMAND_BET_CHECK, COMMAND_BET_OPEN}},
       {"the middle band calls or bluffs",
        {"KH", "KS", "9D", "7C", "2H"},
        FIVE_CARD_DRAW_STATE_BETTING_BEFORE_DRAW,
        30,
        0,
        2,
        {COMMAND_BET_CALL, COMMAND_BET_RAISE}},
       {"the top band bets or holds back",
        {"KH", "KS", "4D", "4C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        10,
        0,
        2,
        {COMMAND_BET_OPEN, COMMAND_BET_CHECK}},
       {"the top band stops raising after four",
        {"KH", "KS", "4D", "4C", "9H"},
        FIVE_CARD_DRAW_STATE_BETTING_AFTER_DRAW,
        30,
        4,
        2,
        {COMMAND_BET_CALL}},
   };
   for (const auto& c : cases)
   {
      std::map<i32, i32> seen;
      for (u32 seed = 1; seed <= 40; ++seed)
      {
         // Seat 1 is the computer to act, holding a stake of 10. Seats 2 and 3 stake the current
         // bet while they are in the hand.
         std::vector<SeatSet> seats = {{500, 10, false, true, {}}, {500, 10, false, true, c.hand}};
         for (i32 seat = 2; seat < SEATS; ++seat)
         {
            seats.push_back({500, c.currentBet, false, seat < c.inHand, {}});
         }
         TableSet(seats, c.state, 1, c.currentBet);
         // Set after TableSet, which resets the raise count to 0.
         game.raiseCount = c.raises;
         // Each seed gives the computer's random choices a different start.
         game.seed1 = seed * 7919u;
         game.seed2 = seed * 104729u;
         game.BetChooseAI();
         const std::vector<Command> commands = Queued();
         // A betting decision queues exactly one command.
         ASSERT_EQ(commands.size(), 1u) << c.what;
         seen[commands[0].type]++;
         EXPECT_NE(std::find(c.commands.begin(), c.commands.end(), commands[0].type), c.commands.end())
             << c.what << ": command " << commands[0].type;
         if (commands[0].type == COMMAND_BET_OPEN || commands[0].type == COMMAND_BET_RAISE)
         {
            EXPECT_GE(commands[0].intParam0, game.BetMinimumGet()) << c.what;
            EXPECT_LE(commands[0].intParam0, game.BetMaximumGet()) << c.what;
            // AIBetStepSize is 10, so every amount the computer bets is a multiple of it.
            EXPECT_EQ(commands[0].intParam0 % 10, 0) << c.what;
         }
      }
      // The likelier choice of each pair is the one seen most.
      EXPECT_GE(seen[c.commands[0]], 20) << c.what;
   }
   EXPECT_EQ(FiveCardDrawPoker::RoundDownToMultiple(37, 10), 30);
   // Rounds toward minus infinity, so -3 becomes -10, not 0.
   EXPECT_EQ(FiveCardDrawPoker::RoundDownToMultiple(-3, 10), -10);
   EXPECT_EQ(FiveCardDrawPoker::RoundDownToMultiple(37, 0), 37) << "a missing step leaves the amount";
}

// ---- Many games ----

// The human's choice from what the table shows, the same on every run of the same game.
u32 Choice(CheckedPoker& game, u32 salt, u32 range)
{
   // Mixes the salt with each seat's money, the hand index, the state, the raise count and the
   // current bet. The same table therefore gives the same choice, which lets a reloaded game
   // replay the human's moves exactly.
   u32 h = 2166136261u ^ salt;
   for (i32 seat = 0; seat < SEATS; ++seat)
   {
      h = (h ^ static_cast<u32>(game.players[seat]->minigameScore)) * 16777619u;
   }
   h = (h ^ static_cast<u32>(game.handIndex * 131 + game.state * 7 + game.raiseCount)) * 16777619u;
   h = (h ^ static_cast<u32>(game.currentBet)) * 16777619u;
   // A range of 0 gives 0. The top bits are used, shifted down by 7.
   return range > 0 ? (h >> 7) % range : 0;
}

// One step of the human seat: the popups' buttons, the draw and the next hand.
void HumanPlay(CheckedPoker& game, u32 salt)
{
   TablePokerGameAntePopup& ante = TablePokerGameAntePopup::instance;
   TablePokerGameBetPopup& bet = TablePokerGameBetPopup::instance;
   if (PopupManager::IndexGet(&ante) >= 0 && !ante.ClosingCheck())
   {
      // Sits out about one ante in ten.
      if (Choice(game, salt, 10) == 0)
      {
         TablePokerGameAntePopup::OnSitOutClick(nullptr, &ante);
      }
      else
      {
         TablePokerGameAntePopup::OnAnteClick(nullptr, &ante);
      }
      return;
   }
   if (PopupManager::IndexGet(&bet) >= 0 && !bet.ClosingCheck())
   {
      // Mostly checks and calls, at times a bet or a raise, seldom a fold.
      std::vector<std::function<void()>> choices;
      // Check and call go in six times each, against once each for bet, raise and fold, which
      // makes them the likeliest.
      for (i32 weight = 0; weight < 6; ++weight)
      {
         if (bet.checkShown)
         {
            // The lambdas hold the popup by reference and all run before HumanPlay returns.
            choices.push_back([&]() { TablePokerGameBetPopup::OnCheckClick(nullptr, &bet); });
         }
         if (bet.callShown)
         {
            choices.push_back([&]() { TablePokerGameBetPopup::OnCallClick(nullptr, &bet); });
         }
      }
      if (bet.betShown)
      {
         choices.push_back([&]() { TablePokerGameBetPopup::OnBetClick(nullptr, &bet); });
      }
      if (bet.raiseShown && bet.raiseEnabled)
      {
         choices.push_back([&]() { TablePokerGameBetPopup::OnRaiseClick(nullptr, &bet); });
      }
      choices.push_back([&]() { TablePokerGameBetPopup::OnFoldClick(nullptr, &bet); });
      // Presses Increase 0 to 4 times first, so bets and raises vary in amount.
      for (u32 i = Choice(game, salt + 2, 5); i > 0; --i)
      {
         TablePokerGameBetPopup::OnIncreaseClick(nullptr, &bet);
      }
      choices[Choice(game, salt + 3, static_cast<u32>(choices.size()))]();
      return;
   }
   if (game.HumanMayActCheck() && game.DrawTurnCheck())
   {
      CardPile* hand = game.PlayerHandGet(game.players[0]);
      // 0 to 4 picks of random positions; a repeated position deselects its card again, and more
      // than three are refused.
      const u32 picks = Choice(game, salt + 4, 5);
      for (u32 i = 0; i < picks; ++i)
      {
         game.CardChooseCommandQueue(hand->cards[static_cast<i32>(Choice(game, salt + 5 + i, 5))], 0);
      }
      // About one draw in four stands pat; the rest discard whatever is selected.
      game.CommandCodePost(Choice(game, salt + 9, 4) == 0 ? COMMAND_STAND_PAT : COMMAND_DISCARD, 0);
      return;
   }
   // Starts the next hand only once the queue is empty and the game has not ended.
   if (game.subgameOver && game.gameResult == MINIGAME_RESULT_RUNNING && game.actionQueue.count == 0)
   {
      game.CommandContinuePost(0);
   }
}

// Returns true when the game ends or stopFrame is reached, and false when maxFrames pass first.
// The human acts before every frame.
bool GamePlay(CardGameHarness& harness, CheckedPoker& game, u32 salt, i32 maxFrames, i32 stopFrame = -1)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame || game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      HumanPlay(game, salt);
      harness.Frame();
   }
   return false;
}

std::string FinalDocument(CheckedPoker& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   // A failed save yields a text no completed save produces, so the comparison fails.
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is removed, so only the game's own state is compared.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(FiveCardDrawPokerTest, SeededGamesWithTheHumanAtSeatZero)
{
   // Little money, so that games end in tens of hands.
   const i32 initial = 200;
   // Money of 200 for each seat, so games end in tens of hands.
   EnterWith(PokerConsts(initial));
   // The money the four seats share from the first frame to the last.
   const i32 total = SEATS * initial;
   harness.afterFrame = [this]()
   {
      CheckedPoker* current = dynamic_cast<CheckedPoker*>(harness.cardGame);
      // Each of the 52 card ids must sit in exactly one pile, and the card's pile pointer must
      // name that pile.
      bool held[52] = {};
      bool sound = current->cards.count == 52;
      for (i32 p = 0; sound && p < current->cardPiles.count; ++p)
      {
         const CardPile* pile = current->cardPiles[p];
         for (i32 i = 0; sound && i < pile->cards.count; ++i)
         {
            const Card* card = pile->cards[i];
            sound = card->id >= 0 && card->id < 52 && !held[card->id] && card->pile == pile;
            // A bad id marks slot 0 instead, so the array is never written out of range; the
            // failure is already recorded in sound.
            held[sound ? card->id : 0] = true;
         }
      }
      i32 money = 0;
      i32 bets = 0;
      for (i32 seat = 0; seat < SEATS; ++seat)
      {
         money += current->players[seat]->minigameScore;
         bets += current->Seat(seat)->subgameBetTotal;
      }
      // Within a hand money and pot hold it all; between hands the money alone does.
      const bool balanced = current->state == FIVE_CARD_DRAW_STATE_NONE
                                ? money == total
                                : money + current->potAmount == total && bets == current->potAmount;
      if (!sound || !balanced)
      {
         ADD_FAILURE() << "frame " << harness.frames << ": cards " << (sound ? "kept" : "lost or doubled")
                       << ", money " << money << ", pot " << current->potAmount << ", state "
                       << current->state;
         // Stops checking after the first failure, so one fault does not repeat on every later
         // frame.
         harness.afterFrame = nullptr;
      }
   };
   // Long frames, so delays and animations pass in few frames.
   harness.frameMilliseconds = 400;
   const char* const conditions[] = {"WinItAll", "25Hands", "WinItAll", "50Hands"};
#ifdef CORVALE_SANITIZE
   // Fewer games when built with sanitizers.
   const i32 games = 60;
#else
   const i32 games = 1000;
#endif
   const i32 frameCap = 60000;
   i32 reloads = 0, capped = 0, judged = 0, showdowns = 0, outlasted = 0;
   i32 results[4] = {0, 0, 0, 0};
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // The game-over condition cycles through the four entries by seed.
      Options()->ItemStringSet("GameOverCondition", conditions[seed % 4]);
      const u32 salt = static_cast<u32>(seed) * 2654435761u;
      // Seeds the game from the game's number and turns judging on before the new game starts.
      auto begin = [&](CheckedPoker& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.judging = true;
         which.GameNew();
      };
      begin(game);
      const i32 judgedBefore = game.judged;
      const i32 showdownsBefore = game.showdowns;
      const bool ended = GamePlay(harness, game, salt, frameCap);
      judged += game.judged - judgedBefore;
      showdowns += game.showdowns - showdownsBefore;
      if (!ended)
      {
         capped++;
         continue;
      }
      // Indexed by the result value; the summary below reads 1 as won, 2 as lost and 3 as drawn.
      results[game.gameResult]++;
      outlasted += game.players[0]->minigameScore > 0 ? 1 : 0;
      // Only every tenth game is replayed through a save and a load.
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      // Runs the same seed again up to a stop frame between 20 and 619, then saves unless the game
      // has already ended.
      begin(game);
      const i32 stop = 20 + (seed * 7919) % 600;
      GamePlay(harness, game, salt, frameCap, stop);
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedPoker fresh;
      // The fresh game is entered with other seeds, so equal results show that the saved document
      // carries the random state.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      // Off, because the loaded game starts in the middle of a hand that CheckedPoker did not see
      // begin.
      fresh.judging = false;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving straight after the load must give back the same document.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      GamePlay(harness, fresh, salt, frameCap);
      // Choice depends only on the table, so the loaded game plays the same moves and must end
      // exactly as the uninterrupted run did.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The fixture's own game is entered again for the next seed; the local fresh game is
      // destroyed at the end of the iteration.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   // At least 20 of the 100 tried reloads in a full run must find the game still running at the
   // stop frame.
   EXPECT_GE(reloads, games / 50);
   EXPECT_EQ(capped, 0) << "games circling until the frame cap";
   EXPECT_GT(results[MINIGAME_RESULT_LOST], 0);
   EXPECT_GT(outlasted, 0) << "no game ended with the human still holding money";
   // More showdowns than games, so showdowns are reached often, not just once in a while.
   EXPECT_GT(showdowns, games);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf(
       "%d games (%d won, %d lost, %d drawn), %d bets judged, %d showdowns, %d reloads, %.1f games per "
       "second\n",
       games, results[1], results[2], results[3], judged, showdowns, reloads, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
