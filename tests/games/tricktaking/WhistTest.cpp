// Whist headless: the turned trump and the dealer's thirteenth card, the partnerships' scores and
// the end of the game by the options, the shared computer card choice, one card per seat and
// trick, and many seeded games of four computer players judged by rules written out on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "cardgame/Team.h"
#include "games/tricktaking/Whist.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

i32 WhistRankValue(const Card* card)
{
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// The card a computer gives to the trick: leads high, keeping its trumps while none has fallen;
// lets a winning partner be; else wins as cheaply as it can, or gets rid of its lowest card.
// cards: the hand; table: the trick so far from its leader; partnerWinning: the partner's card
// leads the trick; trumpFallen: a trump was played earlier in the hand or on this trick.
const Card* RulesChoose(const std::vector<const Card*>& cards, const std::vector<const Card*>& table,
                        i32 trump, bool partnerWinning, bool trumpFallen)
{
   auto pick = [&cards](auto keep, bool highest)
   {
      const Card* best = nullptr;
      for (const Card* card : cards)
      {
         if (keep(card) &&
             (!best || (highest ? WhistRankValue(card) > WhistRankValue(best) : WhistRankValue(card) < WhistRankValue(best))))
         {
            best = card;
         }
      }
      return best;
   };
   auto any = [](const Card*) { return true; };
   auto notTrump = [trump](const Card* card) { return card->suit != trump; };
   auto lowestNotTrump = [&]()
   {
      const Card* card = pick(notTrump, false);
      return card ? card : pick(any, false);
   };
   if (table.empty())
   {
      const Card* card = trumpFallen ? nullptr : pick(notTrump, true);
      return card ? card : pick(any, true);
   }
   const i32 led = table[0]->suit;
   const Card* winning = table[0];
   for (const Card* card : table)
   {
      const bool beats =
          card->suit == winning->suit ? WhistRankValue(card) > WhistRankValue(winning) : card->suit == trump;
      winning = beats ? card : winning;
   }
   auto ofLed = [led](const Card* card) { return card->suit == led; };
   const bool holdsLed = pick(ofLed, false) != nullptr;
   if (partnerWinning)
   {
      return holdsLed ? pick(ofLed, false) : lowestNotTrump();
   }
   auto beatsWinning = [winning, trump](const Card* card)
   {
      return card->suit == winning->suit ? WhistRankValue(card) > WhistRankValue(winning)
                                         : card->suit == trump && winning->suit != trump;
   };
   if (holdsLed)
   {
      const Card* card = pick([&](const Card* c) { return ofLed(c) && beatsWinning(c); }, false);
      return card ? card : pick(ofLed, false);
   }
   const Card* card = pick([&](const Card* c) { return c->suit == trump && beatsWinning(c); }, false);
   return card ? card : lowestNotTrump();
}

std::vector<const Card*> CardsOf(const CardPile* pile)
{
   std::vector<const Card*> cards;
   for (i32 i = 0; i < pile->cards.count; ++i)
   {
      cards.push_back(pile->cards[i]);
   }
   return cards;
}

// With two or three cards down, the partner's card (two seats back) leads the trick.
bool RulesPartnerWinningCheck(const std::vector<const Card*>& table, i32 trump)
{
   if (table.size() < 2)
   {
      return false;
   }
   size_t at = 0;
   for (size_t k = 1; k < table.size(); ++k)
   {
      const Card* winning = table[at];
      const Card* other = table[k];
      if (other->suit == winning->suit ? WhistRankValue(other) > WhistRankValue(winning) : other->suit == trump)
      {
         at = k;
      }
   }
   return at == table.size() - 2;
}

std::string WhistConsts()
{
   std::string text = TestTrickGameConsts();
   const std::string settings = R"([{"Name": "CardSorting", "Default": "Descending"}])";
   text.replace(
       text.find(settings), settings.size(),
       R"([{"Name": "CardSorting", "Default": "Descending"}, {"Name": "ScoreToWin", "Default": "5Points"}])");
   return text;
}

// Whist without its GUI layer; every card a seat gives is judged by the rules, and every
// computer card by the rules' choice.
class CheckedWhist : public Whist
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedWhist"; }

   CardPile* Trick(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat); }
   CardPile* Take(i32 seat) { return CardPileGet(CARD_PILE_TYPE_TAKE, -1, seat); }
   TrickTakingGamePlayer* Seat(i32 seat) { return TrickPlayerGet(seat); }

   // The trick on the table from its leader, who sits as many seats before the active one as
   // cards lie on the table.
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
         table.push_back(Trick((active + 4 - onTable + k) % 4)->CardTopGet());
      }
      return table;
   }

   bool RulesTrumpFallenCheck()
   {
      for (i32 p = 0; p < 4; ++p)
      {
         for (const CardPile* pile : {Trick(p), Take(p)})
         {
            for (i32 i = 0; i < pile->cards.count; ++i)
            {
               if (pile->cards[i]->suit == trumpSuit)
               {
                  return true;
               }
            }
         }
      }
      return false;
   }

   bool RulesAllowCheck(const Card* card)
   {
      const Player* active = PlayerActiveGet();
      const CardPile* hand = PlayerHandGet(active);
      const CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      if (!active || !card || !hand || card->pile != hand || Trick(active->id)->cards.count ||
          (active->id == dealerPlayerID && draw->cards.count))
      {
         return false;
      }
      const std::vector<const Card*> table = TableGet(active->id);
      return table.empty() || card->suit == table[0]->suit || hand->CardsOfSuitCount(table[0]->suit) == 0;
   }

   bool CommandExecute(const Command& command) override
   {
      if (command.type != COMMAND_CARD_CHOOSE)
      {
         return Whist::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      const Player* active = PlayerActiveGet();
      const CardPile* before = card ? card->pile : nullptr;
      const bool allowed = RulesAllowCheck(card);
      if (active && !active->human && allowed)
      {
         const CardPile* hand = PlayerHandGet(active);
         const std::vector<const Card*> cards = CardsOf(hand);
         const std::vector<const Card*> table = TableGet(active->id);
         const bool partnerWinning = RulesPartnerWinningCheck(table, trumpSuit);
         choices++;
         violations +=
             RulesChoose(cards, table, trumpSuit, partnerWinning, RulesTrumpFallenCheck()) != card ? 1 : 0;
      }
      const bool result = Whist::CommandExecute(command);
      violations += (card && card->pile != before) != allowed ? 1 : 0;
      return result;
   }

   i32 violations = 0;
   i32 choices = 0;
};

class WhistTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      Whist::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedWhist>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedWhist");
      record->BaseAdd(typeid(Whist).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Whist.json", WhistConsts());
      harness.enteredConsts = WhistConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("Whist"); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   CardPile* Draw() { return game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1); }
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card back in the Draw pile, the hand's records empty.
   void TableClear()
   {
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(Draw());
      game.CardAnimationsFinish();
      game.HandBegin();
      game.ActionQueueClear();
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
         game.Seat(seat)->HistoryCardSet(game.trickIndexCurrent, Find(cards[k]));
      }
   }

   // Tricks won in the hand, one per entry, by the given seats.
   void TricksWon(const std::vector<i32>& winners)
   {
      for (i32 winner : winners)
      {
         game.playerActiveID = winner;
         game.TrickBegin();
         game.Seat(winner)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
      }
   }

   CardGameHarness harness;
   CheckedWhist game;
};

// The turned card: the trump is its suit, it stays on the table face up while the dealer holds
// twelve cards, and the dealer takes it at its first turn, when the indicator shows the trump.
TEST_F(WhistTest, TheTurnedCardIsTheDealersAtItsFirstTurn)
{
   game.players[0]->human = false;
   for (i32 hand = 0; hand < 4; ++hand)
   {
      SCOPED_TRACE(hand);
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.SubgameNew();
      ASSERT_EQ(Draw()->cards.count, 52);
      const Card* turned = Draw()->CardGet(0);
      EXPECT_EQ(game.trumpSuit, turned->suit);
      EXPECT_EQ(game.trumpIndication, TRUMP_INDICATION_NONE);
      const i32 dealer = game.dealerPlayerID;
      EXPECT_EQ(game.playerActiveID, (dealer + 1) % 4);
      // Run until the dealer is on turn; its hand has twelve cards all along.
      i32 frames = 0;
      for (; frames < 20000 && game.playerActiveID != dealer; ++frames)
      {
         harness.Frame();
         if (game.actionQueue.count == 0 && game.trickIndexCurrent >= 0)
         {
            EXPECT_EQ(Hand(dealer)->cards.count, 12);
            EXPECT_EQ(Draw()->cards.count, 1);
            EXPECT_TRUE(Draw()->CardTopGet() == turned && turned->faceUp);
            EXPECT_EQ(game.trumpIndication, TRUMP_INDICATION_NONE);
         }
      }
      for (; frames < 20000 && Draw()->cards.count > 0; ++frames)
      {
         harness.Frame();
      }
      EXPECT_EQ(turned->pile, Hand(dealer));
      EXPECT_EQ(game.trumpIndication, turned->suit);
      EXPECT_EQ(game.Seat(dealer)->HistoryCardGet(0), -1) << "took the card before playing";
      EXPECT_EQ(Hand(dealer)->cards.count, 13);
      EXPECT_EQ(game.TrickCardsPlayedCount(), 3);
   }
}

// One card per seat and trick: two cards posted at once, the second stays in the hand. A dealer
// may not play before it holds the turned card.
TEST_F(WhistTest, OneCardPerSeatAndTheDealersWait)
{
   game.players[0]->human = true;
   game.GameNew();
   for (i32 frame = 0; frame < 20000 && !(game.HumanTurnCheck() && harness.IdleCheck()); ++frame)
   {
      harness.Frame();
   }
   ASSERT_TRUE(game.HumanTurnCheck());
   // The human deals the first hand and plays last to the first trick, the turned card in hand.
   ASSERT_EQ(game.dealerPlayerID, 0);
   EXPECT_EQ(Draw()->cards.count, 0);
   EXPECT_EQ(Hand(0)->cards.count, 13);
   EXPECT_EQ(game.TrickCardsPlayedCount(), 3);
   std::vector<Card*> legal;
   for (i32 i = 0; i < Hand(0)->cards.count; ++i)
   {
      legal.push_back(game.RulesAllowCheck(Hand(0)->cards[i]) ? Hand(0)->cards[i] : nullptr);
   }
   legal.erase(std::remove(legal.begin(), legal.end(), nullptr), legal.end());
   ASSERT_FALSE(legal.empty());
   for (Card* card : legal)
   {
      harness.ChoosePost(card);
   }
   harness.Frame();
   harness.Frame();
   EXPECT_EQ(game.Trick(0)->cards.count, 1);
   EXPECT_EQ(Hand(0)->cards.count, 12);
   EXPECT_EQ(game.violations, 0);

   // The turned card waits on the table for its first turn.
   TableClear();
   game.dealerPlayerID = 0;
   // The cards not in play wait aside.
   while (Draw()->cards.count)
   {
      game.Take(3)->CardInsert(0, Draw()->CardTopGet());
   }
   harness.CardsPlace(Hand(0), {"2H", "5D"});
   harness.CardsPlace(Draw(), {"KS*"});
   game.trumpSuit = SUIT_SPADES;
   TrickLay(1, {"9D", "3D", "QD"});
   game.playerActiveID = 0;
   EXPECT_FALSE(game.CardPickUpCheck(Find("5D")));
   game.Refresh();
   EXPECT_EQ(Find("KS")->pile, Hand(0));
   EXPECT_TRUE(Find("KS")->faceUp) << "a human's card";
   EXPECT_EQ(game.trumpIndication, SUIT_SPADES);
   EXPECT_TRUE(game.CardPickUpCheck(Find("5D")));
   EXPECT_TRUE(game.CardDropCheck(game.Trick(0), Find("5D")));
   EXPECT_FALSE(game.CardDropCheck(game.Trick(0), Find("KS"))) << "must follow the diamonds";
   EXPECT_FALSE(game.CardDropCheck(game.Trick(1), Find("5D"))) << "another seat's trick";
}

TEST_F(WhistTest, TeamScores)
{
   struct Case
   {
      const char* what;
      // Tricks of seats 0 to 3.
      std::vector<i32> tricks;
      i32 points0, points1;
   };
   const Case cases[] = {
       {"seven tricks score one", {4, 3, 3, 3}, 1, 0},
       {"six each side scores nothing", {3, 3, 3, 4}, 0, 1},
       {"six and seven", {6, 0, 0, 7}, 0, 1},
       {"exactly six against seven", {3, 4, 3, 3}, 0, 1},
       {"all thirteen", {10, 0, 3, 0}, 7, 0},
       {"one partner takes all of the side's", {0, 8, 0, 0}, 0, 2},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear();
      std::vector<i32> winners;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         winners.insert(winners.end(), static_cast<size_t>(c.tricks[seat]), seat);
      }
      TricksWon(winners);
      // The side's tricks over six, written from the rules.
      for (i32 side = 0; side < 2; ++side)
      {
         const i32 taken = c.tricks[side] + c.tricks[side + 2];
         EXPECT_EQ(std::max(0, taken - 6), side == 0 ? c.points0 : c.points1);
      }
      EXPECT_EQ(game.TeamHandPointsGet(game.teams[0]), c.points0);
      EXPECT_EQ(game.TeamHandPointsGet(game.teams[1]), c.points1);
      game.teams[0]->minigameScore = 2;
      game.TeamHandScore(game.teams[0]);
      EXPECT_EQ(game.teams[0]->minigameScore, 2 + c.points0);
   }
   TableClear();
   game.teams[1]->minigameScore = 2147483647;
   TricksWon({1, 1, 1, 1, 1, 1, 1, 1});
   game.TeamHandScore(game.teams[1]);
   EXPECT_EQ(game.teams[1]->minigameScore, 2147483647) << "saturates";
}

TEST_F(WhistTest, TheGameEnds)
{
   struct Case
   {
      const char* what;
      const char* target;
      i32 s0, s1;
      // Tricks of seats 0 to 3 in the hand.
      std::vector<i32> tricks;
      i32 result;
   };
   const Case cases[] = {
       {"nobody reaches 5", "5Points", 2, 3, {4, 3, 3, 3}, MINIGAME_RESULT_RUNNING},
       {"north-south reach 5", "5Points", 4, 3, {4, 3, 3, 3}, MINIGAME_RESULT_WON},
       {"east-west reach 7", "7Points", 0, 5, {1, 5, 1, 6}, MINIGAME_RESULT_LOST},
       {"8 and 8 tricks under 9 ends at 10", "9Points", 8, 3, {4, 2, 4, 3}, MINIGAME_RESULT_WON},
       {"7 is not enough under 9", "9Points", 6, 3, {4, 2, 4, 3}, MINIGAME_RESULT_RUNNING},
       {"both at the target, equal", "5Points", 6, 5, {3, 3, 3, 4}, MINIGAME_RESULT_DRAWN},
       {"an unknown target counts as 5", "Other", 4, 0, {4, 3, 3, 3}, MINIGAME_RESULT_WON},
       {"no target at all counts as 5", nullptr, 4, 0, {4, 3, 3, 3}, MINIGAME_RESULT_WON},
       {"no target at all, 4 is not enough", nullptr, 3, 0, {4, 3, 3, 3}, MINIGAME_RESULT_RUNNING},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Without a value in the profile or among the constants' settings.
      harness.FileWrite("Scripts/Minigames/Whist.json", c.target ? WhistConsts() : TestTrickGameConsts());
      harness.Enter(&game, 12345, 67890);
      Options()->ItemStringSet("ScoreToWin", c.target ? c.target : "");
      if (!c.target)
      {
         Options()->ItemRemove("ScoreToWin");
         ASSERT_EQ(game.SettingStringGet("ScoreToWin"), nullptr);
      }
      TableClear();
      std::vector<i32> winners;
      for (i32 seat = 0; seat < 4; ++seat)
      {
         winners.insert(winners.end(), static_cast<size_t>(c.tricks[seat]), seat);
      }
      TricksWon(winners);
      game.teams[0]->minigameScore = c.s0;
      game.teams[1]->minigameScore = c.s1;
      game.players[0]->human = true;
      game.HandScore();
      ASSERT_TRUE(harness.RunUntilIdle(2000));
      EXPECT_EQ(game.gameResult, c.result);
      EXPECT_EQ(game.subgameOver, c.result == MINIGAME_RESULT_RUNNING);
      if (c.result != MINIGAME_RESULT_RUNNING)
      {
         const i32 a = game.teams[0]->minigameScore;
         const i32 b = game.teams[1]->minigameScore;
         EXPECT_EQ(game.teams[0]->minigameWinner, a > b);
         EXPECT_EQ(game.teams[1]->minigameWinner, b > a);
         EXPECT_EQ(game.players[2]->minigameWinner, a > b);
         EXPECT_EQ(game.players[3]->minigameWinner, b > a);
      }
   }
}

TEST_F(WhistTest, ComputerCardChoice)
{
   struct Case
   {
      const char* what;
      i32 trump;
      // Tricks played earlier in the hand (their cards), each led by seat 0.
      std::vector<std::vector<std::string>> earlier;
      i32 leader;
      std::vector<std::string> table;
      std::vector<std::string> hand;
      std::string chosen;
   };
   const Case cases[] = {
       {"leading: the highest card not of trump", SUIT_SPADES, {}, 1, {}, {"AS", "KH", "3D"}, "KH"},
       {"leading once a trump fell: the highest card",
        SUIT_SPADES,
        {{"4H", "5H", "6H", "2S"}},
        1,
        {},
        {"AS", "KH", "3D"},
        "AS"},
       {"leading with trumps only", SUIT_HEARTS, {}, 1, {}, {"2H", "9H", "5H"}, "9H"},
       {"partner winning: the lowest of the suit",
        SUIT_SPADES,
        {},
        0,
        {"AH", "3H"},
        {"KH", "4H", "2S"},
        "4H"},
       {"partner winning, void: the lowest not of trump",
        SUIT_SPADES,
        {},
        0,
        {"AH", "3H"},
        {"2S", "9D", "4C"},
        "4C"},
       {"partner winning, trumps only", SUIT_SPADES, {}, 0, {"AH", "3H"}, {"9S", "2S"}, "2S"},
       {"the cheapest card that wins", SUIT_SPADES, {}, 0, {"9H"}, {"KH", "TH", "2H", "AS"}, "TH"},
       {"no card of the suit wins: its lowest", SUIT_SPADES, {}, 0, {"AH"}, {"KH", "2H", "2S"}, "2H"},
       {"a trump leads a side suit: the lowest of that suit",
        SUIT_SPADES,
        {},
        3,
        {"9H", "3S"},
        {"KH", "4H"},
        "4H"},
       {"an ace leads the suit: the ace wins above the king", SUIT_CLUBS, {}, 0, {"KD"}, {"AD", "2D"}, "AD"},
       {"void: the lowest trump", SUIT_SPADES, {}, 0, {"9H"}, {"3S", "AS", "4D"}, "3S"},
       {"void under a trump: the lowest trump above it",
        SUIT_SPADES,
        {},
        3,
        {"9H", "5S"},
        {"3S", "AS", "7S", "4D"},
        "7S"},
       {"void under a high trump: the lowest not of trump",
        SUIT_SPADES,
        {},
        3,
        {"9H", "AS"},
        {"3S", "KD", "4C"},
        "4C"},
       {"void with trumps only, none high enough", SUIT_SPADES, {}, 3, {"9H", "AS"}, {"3S", "KS"}, "3S"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear();
      game.trumpSuit = c.trump;
      for (const auto& trick : c.earlier)
      {
         TrickLay(0, trick);
         game.Seat(0)->HistoryEntryGet(game.trickIndexCurrent)->winner = true;
         for (i32 p = 0; p < 4; ++p)
         {
            CardPile* trickPile = game.Trick(p);
            while (trickPile->cards.count)
            {
               game.Take(0)->CardInsert(0, trickPile->CardTopGet());
            }
         }
      }
      TrickLay(c.leader, c.table);
      const i32 seat = (c.leader + static_cast<i32>(c.table.size())) % 4;
      game.playerActiveID = seat;
      // The dealer holds its card already.
      game.dealerPlayerID = -1;
      harness.CardsPlace(Hand(seat), c.hand);
      const Card* chosen = game.TrickCardChooseAI();
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen, Find(c.chosen)) << "chose rank " << chosen->rank << " suit " << chosen->suit;
      EXPECT_TRUE(game.RulesAllowCheck(chosen));
      const std::vector<const Card*> cards = CardsOf(Hand(seat));
      const std::vector<const Card*> table = game.TableGet(seat);
      EXPECT_EQ(RulesChoose(cards, table, c.trump, RulesPartnerWinningCheck(table, c.trump),
                            game.RulesTrumpFallenCheck()),
                chosen)
          << "the rules written out";
   }
   TableClear();
   game.playerActiveID = 1;
   harness.CardsPlace(Hand(1), {});
   EXPECT_EQ(game.TrickCardChooseAI(), nullptr) << "an empty hand";
}

// ---- Seeded games ----

struct WhistTally
{
   i32 hands = 0;
   i32 draws = 0;
   i32 trumps[4] = {};
};

// The end of a hand judged by the rules: thirteen tricks of four distinct cards, 52 cards taken,
// each side's points.
void HandJudge(CheckedWhist& game)
{
   std::set<i32> seen;
   i32 taken = 0;
   for (i32 p = 0; p < 4; ++p)
   {
      const TrickTakingGamePlayer* seat = game.Seat(p);
      EXPECT_EQ(seat->trickHistory.count, 13);
      for (i32 t = 0; t < seat->trickHistory.count; ++t)
      {
         seen.insert(seat->HistoryCardGet(t));
      }
      taken += game.Take(p)->cards.count;
   }
   EXPECT_EQ(seen.size(), 52u);
   EXPECT_EQ(seen.count(-1), 0u);
   EXPECT_EQ(taken, 52);
   for (i32 side = 0; side < 2; ++side)
   {
      const i32 tricks = (game.Take(side)->cards.count + game.Take(side + 2)->cards.count) / 4;
      EXPECT_EQ(game.teams[side]->minigameScore - game.teams[side]->minigameScoreSubgameBegin,
                std::max(0, tricks - 6))
          << "side " << side;
   }
}

// Plays until the game ends (or until stopFrame); framesOut counts the frames played.
bool GamePlay(CardGameHarness& harness, CheckedWhist& game, i32 maxFrames, WhistTally& tally, i32 stopFrame = -1,
              i32* framesOut = nullptr)
{
   i32 turnedSuit = -1;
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
      const CardPile* draw = game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      if (draw->cards.count == 1)
      {
         turnedSuit = draw->cards[0]->suit;
         EXPECT_EQ(game.trumpSuit, turnedSuit);
      }
      harness.Frame();
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         HandJudge(game);
         EXPECT_TRUE(turnedSuit < 0 || game.trumpSuit == turnedSuit);
         tally.trumps[std::clamp(game.trumpSuit, 0, 3)]++;
         tally.hands++;
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const i32 a = game.teams[0]->minigameScore;
            const i32 b = game.teams[1]->minigameScore;
            const i32 target = game.ScoreToWinGet();
            EXPECT_TRUE(a >= target || b >= target);
            EXPECT_TRUE(game.teams[0]->minigameScoreSubgameBegin < target &&
                        game.teams[1]->minigameScoreSubgameBegin < target);
            EXPECT_EQ(game.teams[0]->minigameWinner, a > b);
            EXPECT_EQ(game.teams[1]->minigameWinner, b > a);
            EXPECT_EQ(game.gameResult == MINIGAME_RESULT_DRAWN, a == b);
            tally.draws += a == b ? 1 : 0;
            return true;
         }
         // The results' OK.
         game.ResultsContinue();
      }
   }
   return false;
}

std::string FinalDocument(CheckedWhist& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(WhistTest, SeededGames)
{
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   const char* const targets[] = {"5Points", "7Points", "9Points"};
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   WhistTally tally;
   i32 reloads = 0;
   i32 choices = 0;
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
      Options()->ItemStringSet("ScoreToWin", targets[seed % 3]);
      Options()->ItemStringSet("CardSorting", sortings[(seed / 3) % 3]);
      auto begin = [&](CheckedWhist& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // The seat the human takes is played by the computer too.
         CardGameHarness::ComputerSeatSet(which, 0);
         which.choices = 0;
      };
      begin(game);
      i32 length = 0;
      ASSERT_TRUE(GamePlay(harness, game, 400000, tally, -1, &length)) << "the game hung";
      ASSERT_EQ(game.violations, 0);
      choices += game.choices;
      game.choices = 0;
      // One game in ten, and the last, is played again through a save and a load.
      if (seed % 10 != 0 && seed != games)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      WhistTally ignored;
      // A frame inside the game: a finished game is not what a player saves.
      const i32 stop = 50 + (seed * 7919) % std::max(1, length - 100);
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedWhist fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 400000, ignored)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   EXPECT_EQ(reloads, games / 10 + (games % 10 != 0 ? 1 : 0));
   EXPECT_EQ(choices, tally.hands * 52) << "every card of every hand chosen by a computer";
   if (games >= 100)
   {
      for (i32 suit = 0; suit < 4; ++suit)
      {
         EXPECT_GT(tally.trumps[suit], 0) << "suit " << suit << " turned for trump";
      }
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %d draws, %.1f games per second\n", games, tally.hands, tally.draws,
               games / seconds);
}

TEST_F(WhistTest, GamesSavedWhileTheFirstHandIsDealtEndAsUninterrupted)
{
   // Seat 0 played by the computer, the game saved while its first hand is dealt and loaded into a
   // fresh game: it ends as it does without the break.
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
   const struct
   {
      i32 seed;
      const char* target;
      const char* sorting;
      i32 frame;
   } cases[] = {
       {36, "5Points", "Ascending", 13}, {112, "7Points", "Descending", 5}, {150, "5Points", "Unsorted", 31}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.seed);
      Options()->ItemStringSet("ScoreToWin", c.target);
      Options()->ItemStringSet("CardSorting", c.sorting);
      auto begin = [&]()
      {
         game.seed1 = static_cast<u32>(c.seed) * 7919u;
         game.seed2 = static_cast<u32>(c.seed) * 104729u;
         game.GameNew();
         CardGameHarness::ComputerSeatSet(game, 0);
      };
      WhistTally ignored;
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored));
      const std::string uninterrupted = FinalDocument(game);
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 400000, ignored, c.frame));
      ASSERT_LT(game.PlayerHandGet(game.players[0])->cards.count, 13) << "saved while the cards are dealt";
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedWhist fresh;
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
} // namespace TestSupport
} // namespace Corvale
