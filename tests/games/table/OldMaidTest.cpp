// Old Maid headless: the 41-card deck and its deal, the opening round of discards, the draw
// source skipping empty hands, taking a card and discarding the pair it makes, the selection,
// the end with the Joker and the results text, and many seeded games of four computers checked
// against the rules.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "core/TextManager.h"
#include "games/table/OldMaid.h"
#include "games/table/OldMaidResultsPopup.h"
#include "gui/dialog/DialogManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// The tableau pile is no part of play; TableSet uses it as the spare that takes every card before
// a layout.
const char* const OLD_MAID_CONSTS =
    R"({"DelayCardDeal": 10, "DelayAIAction": 50, "DelayAITurnBegin": 20, "DelayGameOver": 100,
        "CardPiles": [{"Type": "Draw", "Position": "430|400"},
                      {"Type": "Discard", "Position": "530|400"},
                      {"Type": "Hand", "OwnerID": 0, "Position": "354|646", "CardPositionOffset": "32|0"},
                      {"Type": "Hand", "OwnerID": 1, "Position": "60|422", "CardPositionOffset": "12|0"},
                      {"Type": "Hand", "OwnerID": 2, "Position": "420|210", "CardPositionOffset": "12|0"},
                      {"Type": "Hand", "OwnerID": 3, "Position": "680|422", "CardPositionOffset": "12|0"},
                      {"Type": "Tableau", "Position": "-300|-300"}]})";

// The hand a player draws from, as the rules say: the nearest player before him holding cards.
const CardPile* RuleSourceGet(CardGame& game, i32 seat)
{
   // step < players.count keeps the player's own hand out; (seat - step + 4) % 4 walks backwards
   // round four seats, so seat 0 looks at 3, 2, then 1, and nullptr means no other hand holds a
   // card.
   for (i32 step = 1; step < game.players.count; ++step)
   {
      const CardPile* hand = game.PlayerHandGet(game.players[(seat - step + 4) % 4]);
      if (hand->cards.count > 0)
      {
         return hand;
      }
   }
   return nullptr;
}

// Old Maid watched by the rules: a computer takes one card a turn, from the hand the rules name,
// and only after the opening round; otherwise it chooses two cards of one rank of its own hand.
class CheckedOldMaid : public OldMaid
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // Matches the name registered in SetUp, with OldMaid as its base.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedOldMaid"; }

   // The per-turn checks restart after the base's turn setup: no card taken yet, no first pair
   // card pending.
   void TurnBegin() override
   {
      OldMaid::TurnBegin();
      takes = 0;
      pendingID = -1;
   }

   // Only computer choices are checked, and every command still goes on to OldMaid unchanged. A
   // card from another pile is a draw; from its own hand it is the first or the second card of a
   // discarded pair.
   bool CommandExecute(const Command& command) override
   {
      const Player* active = PlayerActiveGet();
      const Card* card = command.type == COMMAND_CARD_CHOOSE ? CardGet(command.intParam0) : nullptr;
      if (card && active && !active->human)
      {
         const CardPile* own = PlayerHandGet(active);
         if (card->pile != own)
         {
            EXPECT_FALSE(firstRound) << "nothing is drawn in the opening round";
            // players.Find gives the active player's seat for the rule's draw source.
            EXPECT_EQ(card->pile, RuleSourceGet(*this, players.Find(const_cast<Player*>(active))));
            EXPECT_EQ(++takes, 1) << "one card a turn";
            drawn++;
         }
         else if (pendingID < 0)
         {
            // The first card of a pair is only remembered; it is checked when the second comes.
            pendingID = card->id;
         }
         else
         {
            const Card* first = CardGet(pendingID);
            // The second choice must be a different card of the same rank.
            EXPECT_TRUE(first && first != card && first->rank == card->rank) << "a pair of one rank";
            pendingID = -1;
            pairs++;
         }
      }
      return OldMaid::CommandExecute(command);
   }

   // Draws in the current turn; more than one fails the check above.
   i32 takes = 0;
   // Id of the first card of a pending pair, or -1 when none is pending.
   i32 pendingID = -1;
   // Totals across all games, printed by the soak test.
   i32 drawn = 0;
   i32 pairs = 0;
};

class OldMaidTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      FrameworkTypesRegister();
      OldMaid::ReflectionRegister();
      // CheckedOldMaid is registered under its own name with OldMaid as base, the name its
      // ReflectionTypeNameGet returns.
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedOldMaid>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedOldMaid");
      record->BaseAdd(typeid(OldMaid).name());
      ReflectionManager::TypeRegister(record);
      // The loser text and the two player names that TheJokersHolderLoses expects to see in the
      // results popup.
      harness.FileWrite("Text/English/Text.json",
                        R"({"OldMaidLose": " loses!", "Guest": "Guest", "Cassie": "Cassie the Cook"})");
      textManager.LanguageSet(&language);
      textManager.FileNameAppend("Text");
      textManager.OnLanguageChange();
      Enter();
   }

   void TearDown() override
   {
      harness.Leave();
      dialogManager.Deinit();
      textManager.Deinit();
      textManager.LanguageSet(nullptr);
      ReflectionManager::Deinit();
   }

   void Enter(CheckedOldMaid* which = nullptr)
   {
      // With no argument the fixture's game is entered; the constants file is written again on
      // each entry.
      which = which ? which : &game;
      harness.FileWrite("Scripts/Minigames/OldMaid.json", OLD_MAID_CONSTS);
      harness.enteredConsts = OLD_MAID_CONSTS;
      harness.Enter(which, 12345, 67890);
      harness.cardGame = which;
   }

   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   std::string Text(const CardPile* pile) { return CardGameHarness::PileText(pile); }

   // Every card once, linked to its pile, and 41 of them.
   static ::testing::AssertionResult Conserved(CardGame& game)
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
      // Both totals must be 41: the set catches cards missing from piles, the card list catches
      // extra or lost cards.
      if (seen.size() != 41u || game.cards.count != 41)
      {
         return ::testing::AssertionFailure()
                << seen.size() << " cards in piles, " << game.cards.count << " made";
      }
      return ::testing::AssertionSuccess();
   }

   // Seat 0 the local human, the others remote (nothing plays by itself) unless computers is set;
   // every card in the spare pile, then the named cards ("XH" the Joker) laid out bottom first.
   void TableSet(const std::vector<std::vector<std::string>>& hands, i32 active, bool firstRound,
                 bool computers = false)
   {
      // Pending actions and animations are ended first, so nothing queued moves a card after the
      // layout below.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      for (i32 i = 0; i < 4; ++i)
      {
         // Seat 0 is always the local human; the others are remote humans, or local computers when
         // computers is set.
         game.players[i]->human = i == 0 || !computers;
         game.players[i]->local = i == 0 || computers;
         game.players[i]->minigameWinner = false;
      }
      CardPile* spare = game.CardPileGet(CARD_PILE_TYPE_TABLEAU, -1, -1);
      ASSERT_NE(spare, nullptr);
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         // Every card starts unselected in the spare pile, so no earlier selection survives the
         // layout.
         game.cards[i]->SelectedSet(false);
         spare->CardInsert(spare->cards.count, game.cards[i]);
      }
      for (i32 i = 0; i < 4; ++i)
      {
         // A name ending in "*" is laid face up, as the expected texts below show.
         harness.CardsPlace(Hand(i), hands[static_cast<size_t>(i)]);
      }
      // The spare is no part of the game; the discards hold the cards not in play.
      while (spare->cards.count > 0)
      {
         // Always taking index 0 empties the spare onto the discard pile.
         game.DiscardPileGet()->CardInsert(game.DiscardPileGet()->cards.count, spare->cards[0]);
      }
      // The turn state is set afresh: the given seat is active and first, no card taken, game
      // running.
      game.playerActiveID = game.players[active]->id;
      game.firstRound = firstRound;
      game.firstTurn = false;
      game.firstPlayerID = game.players[active]->id;
      game.cardTaken = false;
      game.refreshPending = false;
      game.gameResult = MINIGAME_RESULT_RUNNING;
   }

   // One digit per card, bottom first: 1 selected, 0 not.
   std::string Selected(const CardPile* pile)
   {
      std::string text;
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         text += pile->cards[i]->selected ? "1" : "0";
      }
      return text;
   }

   u32 language = 0;
   CardGameHarness harness;
   CheckedOldMaid game;
};

TEST_F(OldMaidTest, TheDeckAndTheDeal)
{
   // The deck as made: the Joker, then the Aces to the Tens in the suit order of the table.
   ASSERT_EQ(game.cards.count, 41);
   static const char* const first[] = {"XH", "AH", "AS", "AD", "AC", "2H"};
   for (i32 i = 0; i < 6; ++i)
   {
      // Names are built from "XA23456789T" by rank and "HSDC" by suit, so rank 0 is the Joker.
      EXPECT_EQ(std::string(1, "XA23456789T"[game.cards[i]->rank]) + "HSDC"[game.cards[i]->suit], first[i]);
   }
   EXPECT_EQ(game.cards[40]->rank, 10);
   EXPECT_EQ(game.cards[40]->suit, SUIT_CLUBS);
   // Ranks run 0 to 10: one Joker and four each of Ace to Ten make 41.
   i32 perRank[11] = {};
   for (i32 i = 0; i < 41; ++i)
   {
      perRank[game.cards[i]->rank]++;
   }
   EXPECT_EQ(perRank[0], 1);
   for (i32 rank = 1; rank <= 10; ++rank)
   {
      EXPECT_EQ(perRank[rank], 4) << rank;
   }

   // The deal: the active player before it deals, the next one has the first turn, and the cards
   // go round from the player after him, so he holds one card fewer than that player.
   for (i32 deal = 0; deal < 2; ++deal)
   {
      SCOPED_TRACE(deal);
      if (deal > 0)
      {
         // The second pass checks a deal made by GameNew rather than by entering.
         game.GameNew();
      }
      EXPECT_TRUE(game.firstRound);
      EXPECT_EQ(game.firstPlayerID, game.playerActiveID);
      const Player* dealer = game.DealerGet();
      ASSERT_NE(dealer, nullptr);
      EXPECT_EQ(game.PlayerActiveGet(), game.PlayerNextGet(dealer));
      // Only seat 0 plays; remote seats act on nothing, so the dealt hands stay as dealt.
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->human = i == 0;
         game.players[i]->local = i == 0;
      }
      ASSERT_TRUE(harness.RunUntilSettled(2000));
      EXPECT_EQ(game.DrawPileGet()->cards.count, 0);
      const i32 firstSeat = game.players.Find(game.PlayerGet(game.firstPlayerID));
      i32 total = 0;
      for (i32 i = 0; i < 4; ++i)
      {
         total += Hand(i)->cards.count + 0;
         for (i32 c = 0; c < Hand(i)->cards.count; ++c)
         {
            EXPECT_EQ(Hand(i)->cards[c]->faceUp, i == 0) << "seat " << i;
         }
      }
      // Nothing is discarded by remote seats; the human's dealt hand is as dealt until he acts.
      EXPECT_EQ(total, 41);
      // 41 cards dealt round from the seat after the first player: that seat gets 11 and the other
      // three 10 each, 11 + 3*10 = 41.
      EXPECT_EQ(Hand((firstSeat + 1) % 4)->cards.count, 11);
      for (i32 i = 2; i <= 4; ++i)
      {
         EXPECT_EQ(Hand((firstSeat + i) % 4)->cards.count, 10);
      }
      EXPECT_TRUE(Conserved(game));
   }
}

TEST_F(OldMaidTest, TheOpeningRoundOnlyDiscardsUntilTheTurnComesBack)
{
   TableSet({{"2H", "3H"}, {"5H", "5S", "6H", "XH"}, {"7H", "7S", "7D", "8H"}, {"9H", "9S", "2S"}}, 1, true,
            true);
   std::vector<i32> counts = {2, 4, 4, 3};
   bool grew = false;
   // A hand that grows while the opening round lasts means a card was drawn, which the rules
   // forbid then.
   harness.afterFrame = [&]()
   {
      for (i32 i = 0; i < 4; ++i)
      {
         grew = grew || (game.firstRound && Hand(i)->cards.count > counts[static_cast<size_t>(i)]);
         counts[static_cast<size_t>(i)] = Hand(i)->cards.count;
      }
   };
   // Setting refreshPending starts the computers off.
   game.refreshPending = true;
   for (i32 frame = 0; frame < 2000 && game.firstRound; ++frame)
   {
      harness.Frame();
   }
   harness.afterFrame = nullptr;
   ASSERT_FALSE(game.firstRound);
   EXPECT_FALSE(grew) << "a card was drawn in the opening round";
   EXPECT_EQ(game.playerActiveID, game.players[1]->id) << "the round ends back at its first player";
   // Seat 1 drops 5H 5S; seat 2 keeps two of 7H 7S 7D 8H after one pair of sevens; seat 3 drops 9H
   // 9S.
   EXPECT_EQ(Text(Hand(1)), "6H XH") << "the computers' pairs went";
   EXPECT_EQ(Hand(2)->cards.count, 2);
   EXPECT_EQ(Text(Hand(3)), "2S");
   EXPECT_EQ(Text(Hand(0)), "2H 3H") << "the human held no pair";
}

TEST_F(OldMaidTest, TheDrawSourceIsTheNearestHandBeforeThatHoldsCards)
{
   const struct
   {
      std::vector<std::vector<std::string>> hands;
      i32 seat;
      i32 source;
   } cases[] = {
       {{{"2H"}, {"3H"}, {"4H"}, {"5H"}}, 1, 0},
       {{{"2H"}, {"3H"}, {"4H"}, {"5H"}}, 0, 3},
       {{{}, {"3H"}, {"4H"}, {"5H"}}, 1, 3},
       {{{}, {"3H"}, {"4H"}, {}}, 1, 2},
       {{{}, {"3H"}, {}, {}}, 1, -1},
       {{{}, {}, {"4H"}, {}}, 1, 2},
   };
   for (const auto& c : cases)
   {
      // The trace reads seat * 10 + source, so 13 is seat 1 drawing from seat 3 and 9 is seat 1
      // with no source.
      SCOPED_TRACE(c.seat * 10 + c.source);
      TableSet(c.hands, 0, false);
      const CardPile* source = game.DrawSourceGet(game.players[c.seat]);
      EXPECT_EQ(source, c.source >= 0 ? Hand(c.source) : nullptr);
      // The same cases check RuleSourceGet, the rule the soak test relies on.
      EXPECT_EQ(source, RuleSourceGet(game, c.seat)) << "the soak's oracle agrees";
   }
   // A null player has no draw source.
   EXPECT_EQ(game.DrawSourceGet(nullptr), nullptr);
}

TEST_F(OldMaidTest, ADrawnPairIsDiscardedBeforeTheTurnPasses)
{
   TableSet({{"5H*", "9C*"}, {"3S"}, {"8D"}, {"5S", "4S"}}, 0, false);
   // Nothing passes before the human has taken a card.
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(game.playerActiveID, game.players[0]->id);
   // Only the player before: seat 1's card is not his to take.
   harness.ChoosePost(Hand(1)->cards[0]);
   harness.ChoosePost(Hand(3)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   // The second choice of seat 3's front card, now 4S, takes nothing: one card a turn.
   harness.ChoosePost(Hand(3)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(Hand(0)), "5H* 9C* 5S*") << "one card, face up for the human";
   EXPECT_EQ(Text(Hand(3)), "4S");
   EXPECT_EQ(Text(Hand(1)), "3S");
   EXPECT_TRUE(game.cardTaken);
   // The drawn 5S makes a pair with 5H, so the human keeps the turn until it is discarded.
   EXPECT_EQ(game.playerActiveID, game.players[0]->id) << "the pair holds the turn";

   // A card of another rank replaces the selection; two of one rank are discarded.
   harness.ChoosePost(Hand(0)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Selected(Hand(0)), "100");
   harness.ChoosePost(Hand(0)->cards[1]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   // A card of another rank replaces the selection instead of joining it.
   EXPECT_EQ(Selected(Hand(0)), "010");
   EXPECT_EQ(game.playerActiveID, game.players[0]->id);
   harness.ChoosePost(Hand(0)->cards[0]);
   harness.ChoosePost(Hand(0)->cards[2]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(Hand(0)), "9C*");
   EXPECT_EQ(Selected(Hand(0)), "0");
   const CardPile* discard = game.DiscardPileGet();
   // The last two discards are the pair; 7 characters cover "5H* 5S*".
   EXPECT_EQ(Text(discard).substr(Text(discard).size() - 7), "5H* 5S*");
   EXPECT_EQ(game.playerActiveID, game.players[1]->id) << "no pair left: the turn passes";
   EXPECT_TRUE(Conserved(game));
}

TEST_F(OldMaidTest, TakingWaitsForTheOpeningRoundAndAnEmptyHandTakesNothing)
{
   // The opening round: a choice of the other hand takes nothing, and no pair lets the turn pass.
   TableSet({{"5H*"}, {"3S"}, {"8D"}, {"9S"}}, 0, true);
   // Seat 1 is made the opening round's first player here.
   game.firstPlayerID = game.players[1]->id;
   game.refreshPending = true;
   // In the opening round this choice of seat 3's card takes nothing.
   harness.ChoosePost(Hand(3)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(Hand(0)), "5H*");
   EXPECT_EQ(game.playerActiveID, game.players[1]->id);

   // A player whose hand is empty is safe: he takes nothing and the turn moves on.
   TableSet({{}, {"3S"}, {"3D"}, {"9S", "XH"}}, 0, false);
   game.refreshPending = true;
   harness.ChoosePost(Hand(3)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(Hand(3)), "9S XH");
   EXPECT_EQ(Hand(0)->cards.count, 0);
   EXPECT_EQ(game.playerActiveID, game.players[1]->id);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
}

TEST_F(OldMaidTest, TheJokersHolderLoses)
{
   const struct
   {
      const char* what;
      std::vector<std::vector<std::string>> hands;
      i32 holder;
      i32 result;
      const char* shown;
   } cases[] = {
       {"the human keeps it", {{"XH*"}, {}, {}, {}}, 0, MINIGAME_RESULT_LOST, "Guest loses!"},
       {"a computer keeps it", {{}, {}, {"XH"}, {}}, 2, MINIGAME_RESULT_DRAWN, "Cassie the Cook loses!"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Each case gets a freshly entered game.
      Enter();
      TableSet(c.hands, 1, false);
      game.players[0]->NameSet("<Guest>");
      for (i32 i = 1; i < 4; ++i)
      {
         game.players[i]->human = false;
         game.players[i]->NameSet("Cassie");
      }
      game.refreshPending = true;
      ASSERT_TRUE(harness.RunUntilIdle(400));
      EXPECT_EQ(game.gameResult, c.result);
      for (i32 i = 0; i < 4; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameWinner, i != c.holder) << "seat " << i;
      }
      // The Joker is turned face up in the holder's hand at the end.
      EXPECT_EQ(Text(Hand(c.holder)), "XH*") << "the Joker is shown";
      OldMaidResultsPopup popup;
      popup.game = &game;
      popup.TextsRefresh();
      ASSERT_NE(popup.text, nullptr);
      EXPECT_STREQ(popup.text, c.shown);
      popup.TextSet(nullptr, MESSAGE_BOX_TEXT_PLAIN);
   }
   // Everybody a winner (no loser): the text stays.
   OldMaidResultsPopup popup;
   popup.game = &game;
   for (i32 i = 0; i < 4; ++i)
   {
      game.players[i]->minigameWinner = true;
   }
   popup.TextSet("was", MESSAGE_BOX_TEXT_PLAIN);
   popup.TextsRefresh();
   EXPECT_STREQ(popup.text, "was");
   popup.TextSet(nullptr, MESSAGE_BOX_TEXT_PLAIN);
}

// One game until it ends or the frame cap; stopFrame >= 0 returns there with the game running.
bool GamePlay(CardGameHarness& harness, CheckedOldMaid& game, i32 maxFrames, i32 stopFrame = -1)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame || game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         return true;
      }
      harness.Frame();
   }
   return false;
}

std::string FinalDocument(CheckedOldMaid& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is dropped so the comparison covers everything else.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(OldMaidTest, SeededGamesOfComputerPlayers)
{
   // Conservation is checked after every frame; the second call only builds the message.
   harness.afterFrame = [this]()
   {
      if (!Conserved(*harness.cardGame))
      {
         ADD_FAILURE() << "after frame " << harness.frames << ": " << Conserved(*harness.cardGame).message();
      }
   };
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   const i32 frameCap = 20000;
   i32 reloads = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // Seat 0 is turned into a computer after GameNew, and the checker's per-turn state is
      // cleared so none carries over from the previous game.
      auto begin = [&](CheckedOldMaid& which)
      {
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         which.players[0]->human = false;
         which.takes = 0;
         which.pendingID = -1;
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, frameCap)) << "the game did not end";
      // With no human at the table the result is drawn.
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_DRAWN) << "no human at the table";
      // All 40 cards but the Joker end on the discard pile.
      EXPECT_EQ(game.DiscardPileGet()->cards.count, 40);
      i32 losers = 0;
      for (i32 i = 0; i < 4; ++i)
      {
         if (!game.players[i]->minigameWinner)
         {
            losers++;
            EXPECT_EQ(Hand(i)->cards.count, 1);
            EXPECT_EQ(Hand(i)->cards.count == 1 ? Hand(i)->cards[0]->rank : -1, 0) << "the Joker";
         }
         else
         {
            EXPECT_EQ(Hand(i)->cards.count, 0);
         }
      }
      EXPECT_EQ(losers, 1);
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // Seed 10 stops at 20 + 370 % 120 = 30 frames, seed 20 at 20 + 740 % 120 = 40.
      const i32 stop = 20 + (seed * 37) % 120;
      ASSERT_TRUE(GamePlay(harness, game, frameCap, stop));
      // A game that already ended before the stop frame is not reloaded, so the final count is
      // only bounded below.
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedOldMaid fresh;
      // The fresh game is entered with other seeds, so an equal final document shows play after
      // the load follows the saved state.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // The checker's per-turn state is copied so its checks go on correctly mid-turn.
      fresh.takes = game.takes;
      fresh.pendingID = game.pendingID;
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      SCOPED_TRACE("loaded");
      ASSERT_TRUE(GamePlay(harness, fresh, frameCap)) << "the loaded game did not end";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      // Draws made after the load are added to the totals printed below.
      game.drawn += fresh.drawn;
      reloads++;
      // The fixture's game is entered again before fresh is destroyed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   // Some reloads may be skipped when a game ends before its stop frame, so at least half of every
   // tenth seed is required.
   EXPECT_GE(reloads, games / 20);
   // pairs counts only the fixture game's pairs, and must be above zero so the pair check was
   // used.
   EXPECT_GT(game.pairs, 0);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d cards drawn, %d pairs, %d reloads, %.1f games per second\n", games, game.drawn,
               game.pairs, reloads, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
