// Fan Tan headless: the deal and the dealer moving round, the placement rule as a table (with 7s
// or with 5s and 9s), a card played by a choice or a drop, the automatic pass, the first empty
// hand ending the game at once with its statistics and results text, the open suits read back
// after a load, and many seeded games of four computers checked against the rules.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "app/profile/StatisticsStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "core/TextManager.h"
#include "games/table/FanTan.h"
#include "games/table/FanTanResultsPopup.h"
#include "gui/dialog/DialogManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
std::string FanTanConsts()
{
   std::string piles = R"({"Type": "Draw", "Position": "430|428"})";
   for (i32 k = 0; k < 12; ++k)
   {
      piles += R"(, {"Type": "Foundation", "SecondaryID": )" + std::to_string(k) + R"(, "Position": ")" +
               std::to_string(364 + 66 * (k % 3)) + "|" + std::to_string(308 + 80 * (k / 3)) + R"("})";
   }
   return R"({"DelayCardDeal": 10, "DelayAIAction": 50, "DelayAITurnBegin": 20, "DelayGameOver": 100,
      "Settings": [{"Name": "FiveOrNine", "Default": false}, {"Name": "CardSorting", "Default": "Ascending"}],
      "CardPiles": [)" +
          piles + R"(,
                    {"Type": "Hand", "OwnerID": 0, "Position": "354|646", "CardPositionOffset": "32|0"},
                    {"Type": "Hand", "OwnerID": 1, "Position": "60|422", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 2, "Position": "420|210", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 3, "Position": "680|422", "CardPositionOffset": "12|0"},
                    {"Type": "Tableau", "Position": "-300|-300"}]})";
}

// The placement rule as the rules state it, with the open suits read from the table itself.
bool RuleFits(CardGame& game, const CardPile* pile, const Card* card, bool fiveOrNine)
{
   // Anything but one of the twelve foundations is refused, which is how the case that drops onto
   // a hand gets false.
   if (!pile || pile->type != CARD_PILE_TYPE_FOUNDATION || pile->secondaryID < 0 || pile->secondaryID > 11)
   {
      return false;
   }
   const i32 k = pile->secondaryID;
   // Finds the starter of pile k's group, the middle pile of its three: k=5 gives 5-2+1=4, and k=0
   // gives 1.
   const CardPile* starter = game.CardPileGet(CARD_PILE_TYPE_FOUNDATION, k - k % 3 + 1, -1);
   // A starter pile must be empty, the card must have the opening rank, and its suit must not
   // already sit at the bottom of any of the four starters.
   if (k % 3 == 1)
   {
      std::set<i32> open;
      for (i32 g = 0; g < 4; ++g)
      {
         const CardPile* other = game.CardPileGet(CARD_PILE_TYPE_FOUNDATION, 3 * g + 1, -1);
         if (other->cards.count > 0)
         {
            open.insert(other->cards[0]->suit);
         }
      }
      // The conditional binds looser than the ors, so with the option a 5 or a 9 opens, and
      // without it only a 7.
      const bool rank = fiveOrNine ? card->rank == 5 || card->rank == 9 : card->rank == 7;
      return pile->cards.count == 0 && rank && !open.count(card->suit);
   }
   // A down or up pile builds on its own top card, or on the starter's top while it is still
   // empty. If the starter is empty too, the from check makes the card fit nowhere.
   const Card* from = pile->cards.count > 0 ? pile->CardTopGet() : starter->CardTopGet();
   // Piles with k%3==0 go one rank down and those with k%3==2 one rank up. With 7H on pile 1, pile
   // 0 takes 6H and then 5H, and pile 2 takes 8H.
   return from && card->suit == from->suit && card->rank == from->rank + (k % 3 == 0 ? -1 : 1);
}

// Fan Tan watched by the rules: each drop a computer posts is a card of its own hand that fits
// its pile, and a turn passed without a card is passed only when no card fitted anywhere.
class CheckedFanTan : public FanTan
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // Must match the name that SetUp gives the reflection record for this class.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedFanTan"; }

   // Only drops made while a computer is on turn are checked against the rule. Every command is
   // then forwarded unchanged, so the checks never alter play.
   bool CommandExecute(const Command& command) override
   {
      if (command.type == COMMAND_CARD_DROP)
      {
         // intParam1 holds the card's ID and intParam0 the pile's ID.
         const Card* card = CardGet(command.intParam1);
         const CardPile* pile = CardPileByIDGet(command.intParam0);
         const Player* active = PlayerActiveGet();
         if (active && !active->human)
         {
            EXPECT_TRUE(card && card->pile == PlayerHandGet(active)) << "a card of the player on turn";
            EXPECT_TRUE(card && RuleFits(*this, pile, card, SettingBoolGet("FiveOrNine")))
                << "a card that fits";
            // Tells PlayerActiveAdvance that this turn laid a card, so the advance is not counted
            // as a pass.
            placed = true;
            drops++;
         }
      }
      return FanTan::CommandExecute(command);
   }

   // Runs before the turn moves on. A turn that laid nothing once the draw pile is empty counts as
   // a pass, and then no card of that hand may fit any of the twelve piles.
   void PlayerActiveAdvance() override
   {
      const CardPile* hand = PlayerHandGet(PlayerActiveGet());
      // The draw pile check leaves out the turn changes that happen while cards are still being
      // dealt.
      if (!placed && hand && DrawPileGet()->cards.count == 0)
      {
         for (i32 c = 0; c < hand->cards.count; ++c)
         {
            for (i32 k = 0; k < 12; ++k)
            {
               EXPECT_FALSE(RuleFits(*this, FoundationGet(k), hand->cards[c], SettingBoolGet("FiveOrNine")))
                   << "a pass while a card fits";
            }
         }
         passes++;
      }
      // Cleared before the base advance, so the next player's turn starts unmarked.
      placed = false;
      FanTan::PlayerActiveAdvance();
   }

   bool placed = false;
   // Running totals over every game this object plays. The soak test adds the reloaded game's
   // drops to them and prints them at the end.
   i32 drops = 0;
   i32 passes = 0;
};

class FanTanTest : public ::testing::Test
{
 protected:
   // Registers the framework and FanTan reflection types, plus a record for CheckedFanTan that
   // names FanTan as its base. It then writes the text file whose keys the results test reads,
   // loads that language, and enters the fixture's game.
   void SetUp() override
   {
      FrameworkTypesRegister();
      FanTan::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedFanTan>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedFanTan");
      record->BaseAdd(typeid(FanTan).name());
      ReflectionManager::TypeRegister(record);
      // " wins!" is appended to the winner's name text in the results popup; the other two keys
      // are the player names that popup looks up.
      harness.FileWrite("Text/English/Text.json",
                        R"({"DefaultWins": " wins!", "Guest": "Guest", "Cassie": "Cassie the Cook"})");
      textManager.LanguageSet(&language);
      textManager.FileNameAppend("Text");
      textManager.OnLanguageChange();
      Enter();
   }

   // Undoes SetUp in reverse order: the game is left first, then the dialog, text and reflection
   // managers are shut down.
   void TearDown() override
   {
      harness.Leave();
      dialogManager.Deinit();
      textManager.Deinit();
      textManager.LanguageSet(nullptr);
      ReflectionManager::Deinit();
   }

   // Enters the given game, or the fixture's own one, with the constants written out and the fixed
   // seeds 12345 and 67890.
   void Enter(CheckedFanTan* which = nullptr)
   {
      which = which ? which : &game;
      harness.FileWrite("Scripts/Minigames/FanTan.json", FanTanConsts());
      harness.enteredConsts = FanTanConsts();
      harness.Enter(which, 12345, 67890);
      harness.cardGame = which;
   }

   // The profile's settings for this game, where the tests switch FiveOrNine on and off and always
   // reset it to false afterwards.
   JSONValue* Options() { return ProfileMinigameSettingsGet("FanTan"); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   // The tableau sits off screen at -300|-300 and holds every card that a laid-out table leaves
   // out of play.
   CardPile* Spare() { return game.CardPileGet(CARD_PILE_TYPE_TABLEAU, -1, -1); }
   std::string Text(const CardPile* pile) { return CardGameHarness::PileText(pile); }

   // Seat 0 the local human, the others remote (nothing plays by itself); every card in the spare
   // pile, then the named cards laid out bottom first; the open suits as the table shows them.
   void TableSet(const std::vector<std::vector<std::string>>& hands,
                 const std::map<i32, std::vector<std::string>>& foundations, i32 active)
   {
      // Queued actions and running animations from earlier play are dropped, so nothing moves a
      // card after the layout below.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      for (i32 i = 0; i < 4; ++i)
      {
         // Every seat is made human, so no seat acts by itself, and only seat 0 is local.
         game.players[i]->human = true;
         game.players[i]->local = i == 0;
         game.players[i]->minigameWinner = false;
         // Unsorted hands keep the order given, so an index such as cards[1] names the intended
         // card.
         Hand(i)->sortType = CARD_SORT_TYPE_UNSORTED;
      }
      CardPile* spare = Spare();
      ASSERT_NE(spare, nullptr);
      // Gathering all 52 cards in the spare first means any card not named stays out of play.
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         spare->CardInsert(spare->cards.count, game.cards[i]);
      }
      for (i32 i = 0; i < 4; ++i)
      {
         harness.CardsPlace(Hand(i), hands[static_cast<size_t>(i)]);
      }
      // The starter record is rebuilt from the laid-out piles. The map runs in ascending pile
      // order, so the starter suits are recorded group by group.
      game.StartersClear();
      for (const auto& entry : foundations)
      {
         harness.CardsPlace(game.FoundationGet(entry.first), entry.second);
         if (entry.first % 3 == 1)
         {
            game.starterSuits[game.startersPlaced++] = game.FoundationGet(entry.first)->cards[0]->suit;
         }
      }
      game.playerActiveID = game.players[active]->id;
      // Left false so nothing acts on the new table; tests that want the active player to act set
      // it true again.
      game.refreshPending = false;
      game.gameResult = MINIGAME_RESULT_RUNNING;
   }

   // Its address is handed to the text manager as the language in use.
   u32 language = 0;
   CardGameHarness harness;
   CheckedFanTan game;
};

TEST_F(FanTanTest, TheDealGivesThirteenEachAndTheDealerMovesOn)
{
   // The first pass checks the deal made on entering; the later passes start new games so that the
   // dealer has to move on.
   for (i32 deal = 0; deal < 3; ++deal)
   {
      SCOPED_TRACE(deal);
      const i32 dealerBefore = game.dealerPlayerID;
      if (deal > 0)
      {
         game.GameNew();
      }
      // Nobody plays by himself while the deal is looked at.
      for (i32 i = 1; i < 4; ++i)
      {
         game.players[i]->human = true;
         game.players[i]->local = false;
      }
      // Lets the deal animations and queued actions finish within 2000 frames before anything is
      // read.
      ASSERT_TRUE(harness.RunUntilSettled(2000));
      EXPECT_EQ(game.DrawPileGet()->cards.count, 0);
      for (i32 i = 0; i < 4; ++i)
      {
         ASSERT_EQ(Hand(i)->cards.count, 13) << "seat " << i;
         for (i32 c = 0; c < 13; ++c)
         {
            // Only the human's own cards are dealt face up.
            EXPECT_EQ(Hand(i)->cards[c]->faceUp, i == 0) << "seat " << i;
         }
      }
      // The human's hand by suit, ascending with the ace high.
      const CardPile* human = Hand(0);
      for (i32 c = 1; c < 13; ++c)
      {
         const Card* a = human->cards[c - 1];
         const Card* b = human->cards[c];
         // The ace counts as 14 here, so a sorted suit reads such as "QH KH AH". A pair passes
         // when the suits differ or the ranks rise; the order of the suits is not checked.
         const i32 ra = a->rank == RANK_ACE ? 14 : a->rank;
         const i32 rb = b->rank == RANK_ACE ? 14 : b->rank;
         EXPECT_TRUE(a->suit != b->suit || ra < rb) << Text(human);
      }
      const Player* dealer = game.DealerGet();
      ASSERT_NE(dealer, nullptr);
      if (deal > 0)
      {
         EXPECT_EQ(dealer, game.PlayerNextGet(game.PlayerGet(dealerBefore))) << "the deal passes to the left";
      }
      EXPECT_EQ(game.PlayerActiveGet(), game.PlayerNextGet(dealer)) << "the dealer's left leads";
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}

TEST_F(FanTanTest, ThePlacementRule)
{
   // Each case gives the option, the foundations laid out by pile index, the one card in seat 0's
   // hand, the target pile (where -1 stands for seat 1's hand) and whether the card fits.
   const struct
   {
      const char* what;
      bool fiveOrNine;
      std::map<i32, std::vector<std::string>> table;
      const char* card;
      i32 pile;
      bool fits;
   } cases[] = {
       {"a 7 opens an empty starter", false, {}, "7H", 1, true},
       {"a 7 opens any group's starter", false, {{1, {"7S"}}}, "7H", 10, true},
       {"a 5 is no starter without the option", false, {}, "5H", 1, false},
       {"the option's 5 opens", true, {}, "5H", 1, true},
       {"the option's 9 opens", true, {}, "9C", 4, true},
       {"the option's 7 is no starter", true, {}, "7C", 1, false},
       {"a suit opened by its 5 is not opened by its 9", true, {{1, {"5H"}}}, "9H", 4, false},
       {"another suit opens beside it", true, {{1, {"5H"}}}, "9S", 4, true},
       {"a starter pile takes nothing more", false, {{1, {"7H"}}}, "8H", 1, false},
       {"down: one below the starter", false, {{1, {"7H"}}}, "6H", 0, true},
       {"down: another suit", false, {{1, {"7H"}}}, "6S", 0, false},
       {"down: two below", false, {{1, {"7H"}}}, "5H", 0, false},
       {"down: not another group's", false, {{1, {"7H"}}}, "6H", 3, false},
       {"up: one above the starter", false, {{1, {"7H"}}}, "8H", 2, true},
       {"up: nothing before the group opens", false, {}, "8H", 2, false},
       {"down: on from its top", false, {{1, {"7H"}}, {0, {"6H"}}}, "5H", 0, true},
       {"down: not beside its top", false, {{1, {"7H"}}, {0, {"6H"}}}, "4H", 0, false},
       {"up: on to the King", false, {{1, {"7H"}}, {2, {"8H", "9H", "TH", "JH", "QH"}}}, "KH", 2, true},
       {"down: on to the Ace", false, {{1, {"7H"}}, {0, {"6H", "5H", "4H", "3H", "2H"}}}, "AH", 0, true},
       {"a 9 builds up to the 10", true, {{4, {"9D"}}}, "TD", 5, true},
       {"a 5's up pile passes its 9", true, {{1, {"5H"}}, {2, {"6H", "7H", "8H"}}}, "9H", 2, true},
       {"a 9's down pile passes its 5", true, {{7, {"9C"}}, {6, {"8C", "7C", "6C"}}}, "5C", 6, true},
       {"a hand takes no card", false, {}, "7H", -1, false},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      Options()->ItemBoolSet("FiveOrNine", c.fiveOrNine);
      // The card is seat 0's only card and seat 0 is on turn, so turn order never stops the drop.
      TableSet({{c.card}, {}, {}, {}}, c.table, 0);
      Card* card = Hand(0)->cards[0];
      CardPile* pile = c.pile >= 0 ? game.FoundationGet(c.pile) : Hand(1);
      // The game's own check and the oracle used by the soak test must both give the expected
      // answer.
      EXPECT_EQ(game.CardDropCheck(pile, card), c.fits);
      EXPECT_EQ(RuleFits(game, pile, card, c.fiveOrNine), c.fits) << "the soak's oracle agrees";
      // A drop posted as the pointer posts it moves the card exactly when it fits.
      harness.DropPost(pile, card);
      ASSERT_TRUE(harness.RunUntilIdle(400));
      // The drop actually moves the card exactly when the rule says it fits.
      EXPECT_EQ(card->pile == pile, c.fits);
   }
   Options()->ItemBoolSet("FiveOrNine", false);
}

TEST_F(FanTanTest, AChoiceLaysTheCardOnTheFirstPileThatTakesItAndPasses)
{
   // 7S is the only card of seat 0 that fits anywhere; 2C and 8H need open suits first.
   TableSet({{"2C", "7S", "8H"}, {"6S"}, {"KC"}, {"KS"}}, {}, 0);
   Card* seven = Hand(0)->cards[1];
   harness.ChoosePost(seven);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(seven->pile, game.FoundationGet(1)) << "the first group's starter";
   EXPECT_TRUE(seven->faceUp);
   EXPECT_EQ(game.startersPlaced, 1);
   EXPECT_EQ(game.starterSuits[0], SUIT_SPADES);
   // Laying one card ends the turn, so seat 1 is on turn next.
   EXPECT_EQ(game.playerActiveID, game.players[1]->id) << "one card a turn";

   // A card that fits nowhere, and a card out of turn, stay where they are.
   TableSet({{"2C", "8S"}, {"6S"}, {"KC"}, {"KS"}}, {{1, {"7S"}}}, 0);
   // 2C fits nowhere. Seat 1's 6S would fit pile 0 under 7S, so only turn order keeps it in the
   // hand, both as a choice and as a drop.
   harness.ChoosePost(Hand(0)->cards[0]);
   harness.ChoosePost(Hand(1)->cards[0]);
   harness.DropPost(game.FoundationGet(0), Hand(1)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(Hand(0)), "2C 8S");
   EXPECT_EQ(Text(Hand(1)), "6S");
   EXPECT_EQ(game.playerActiveID, game.players[0]->id);
   // 8S builds up from the 7S starter onto pile 2.
   harness.ChoosePost(Hand(0)->cards[1]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(Text(game.FoundationGet(2)), "8S*");
}

TEST_F(FanTanTest, APlayerWithNoCardToLayPassesByHimself)
{
   // Seat 1 holds nothing that fits; seat 2 must play, so the turn waits there.
   TableSet({{"KH"}, {"2C", "QD"}, {"8S", "3D"}, {"KS"}}, {{1, {"7S"}}}, 1);
   // Seat 1 holds 2C and QD, neither of which fits with only 7S laid, so the turn passes by
   // itself. Seat 2 could lay 8S, but it is remote and waits.
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(game.playerActiveID, game.players[2]->id);
   EXPECT_EQ(Text(Hand(1)), "2C QD") << "a pass lays nothing";
   // A second refresh must not pass seat 2, which has a card that fits.
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(400));
   EXPECT_EQ(game.playerActiveID, game.players[2]->id);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
}

TEST_F(FanTanTest, TheFirstEmptyHandWinsAtOnce)
{
   const struct
   {
      const char* what;
      std::vector<std::vector<std::string>> hands;
      i32 winner;
      i32 result;
      const char* shown;
   } cases[] = {
       {"the human", {{}, {"2C"}, {"3C"}, {"4C"}}, 0, MINIGAME_RESULT_WON, "Guest wins!"},
       {"a computer", {{"2C"}, {"3C"}, {}, {"4C"}}, 2, MINIGAME_RESULT_LOST, "Cassie the Cook wins!"},
       {"the first in table order",
        {{"2C"}, {}, {"3C"}, {}},
        1,
        MINIGAME_RESULT_LOST,
        "Cassie the Cook wins!"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Each case starts from a freshly entered game.
      Enter();
      TableSet(c.hands, {}, 0);
      const std::string profile = game.players[0]->name;
      // The other seats become local computers, which lets the refresh below run the game's end
      // check.
      for (i32 i = 1; i < 4; ++i)
      {
         game.players[i]->human = false;
         game.players[i]->local = true;
         game.players[i]->NameSet("Cassie");
      }
      // Statistics are read before and after, so counts from earlier cases do not matter.
      const i32 wonBefore = StatisticGameGet("GamesWon", "FanTan", profile.c_str());
      const i32 lostBefore = StatisticGameGet("GamesLost", "FanTan", profile.c_str());
      game.refreshPending = true;
      ASSERT_TRUE(harness.RunUntilIdle(400));
      EXPECT_EQ(game.gameResult, c.result);
      for (i32 i = 0; i < 4; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameWinner, i == c.winner) << "seat " << i;
      }
      // A human win adds one to GamesWon and a computer's win adds one to GamesLost, for the
      // profile of seat 0.
      EXPECT_EQ(StatisticGameGet("GamesWon", "FanTan", profile.c_str()), wonBefore + (c.winner == 0 ? 1 : 0));
      EXPECT_EQ(StatisticGameGet("GamesLost", "FanTan", profile.c_str()),
                lostBefore + (c.winner == 0 ? 0 : 1));
      EXPECT_FALSE(StatisticGameCheck("BestWinTimeSecondsDefined", "FanTan", profile.c_str()))
          << "no best time";
      // The guest profile is shown by its text.
      game.players[0]->NameSet("<Guest>");
      FanTanResultsPopup popup;
      popup.game = &game;
      popup.TextsRefresh();
      ASSERT_NE(popup.text, nullptr);
      EXPECT_STREQ(popup.text, c.shown);
      // Clears the popup's text before the popup goes out of scope.
      popup.TextSet(nullptr, MESSAGE_BOX_TEXT_PLAIN);
   }
   // No empty hand: nothing is written.
   TableSet({{"2C"}, {"3C"}, {"4C"}, {"5C"}}, {}, 0);
   FanTanResultsPopup popup;
   popup.game = &game;
   popup.TextSet("was", MESSAGE_BOX_TEXT_PLAIN);
   popup.TextsRefresh();
   EXPECT_STREQ(popup.text, "was");
   popup.TextSet(nullptr, MESSAGE_BOX_TEXT_PLAIN);
}

TEST_F(FanTanTest, AfterALoadAnOpenSuitIsNotOpenedAgain)
{
   Options()->ItemBoolSet("FiveOrNine", true);
   // With the option on, seat 0 opens hearts with its 5. Seat 1 then holds a 9 of the same suit
   // and a 9 of a suit not yet opened.
   TableSet({{"5H", "2C"}, {"9H", "9S"}, {"KC"}, {"KS"}}, {}, 0);
   harness.ChoosePost(Hand(0)->cards[0]);
   ASSERT_TRUE(harness.RunUntilIdle(400));
   ASSERT_EQ(Text(game.FoundationGet(1)), "5H*");
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));

   CheckedFanTan fresh;
   // The fresh game is entered in the usual way and only then loaded, so the open suits it knows
   // can only come from the saved document.
   Enter(&fresh);
   ASSERT_TRUE(fresh.Load(saved.get()));
   EXPECT_EQ(fresh.startersPlaced, 1);
   const CardPile* hand = fresh.PlayerHandGet(fresh.players[1]);
   ASSERT_EQ(CardGameHarness::PileText(hand), "9H 9S");
   for (i32 g = 1; g < 4; ++g)
   {
      // Hearts are already open, so 9H fits no other starter, while 9S fits each of them.
      EXPECT_FALSE(fresh.CardDropCheck(fresh.FoundationGet(3 * g + 1), hand->cards[0])) << "group " << g;
      EXPECT_TRUE(fresh.CardDropCheck(fresh.FoundationGet(3 * g + 1), hand->cards[1])) << "group " << g;
   }
   // Ends the harness's hold on the fresh game, a local object, before it goes out of scope.
   harness.Leave();
   Options()->ItemBoolSet("FiveOrNine", false);
}

// One game until it ends or the frame cap; stopFrame >= 0 returns there with the game running.
bool GamePlay(CardGameHarness& harness, CheckedFanTan& game, i32 maxFrames, i32 stopFrame = -1)
{
   // The stop frame is checked before a frame runs, so a stop frame of 30 returns after 30 frames.
   // Hitting the cap while the game still runs returns false.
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

std::string FinalDocument(CheckedFanTan& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is removed so that an uninterrupted run and a reloaded run can be compared as
   // text.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(FanTanTest, SeededGamesOfComputerPlayers)
{
   // After every frame the game must still hold 52 cards, each counted exactly once.
   harness.afterFrame = [this]()
   {
      if (harness.cardGame->cards.count != 52 || !harness.CardsConservedCheck())
      {
         ADD_FAILURE() << "cards lost or doubled after frame " << harness.frames << ": "
                       << harness.CardsConservedCheck().message();
      }
   };
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   // Sanitized builds play a tenth as many games.
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   const i32 frameCap = 5000;
   i32 reloads = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // Even seeds play with 5s and 9s, odd seeds with 7s.
      const bool fiveOrNine = seed % 2 == 0;
      auto begin = [&](CheckedFanTan& which)
      {
         Options()->ItemBoolSet("FiveOrNine", fiveOrNine);
         // Seed 3, for example, gives 23757 and 314187, so each game deals differently but the
         // same way every time it is replayed.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         // The dealer of the game before is forgotten, so that a replay deals alike.
         which.dealerPlayerID = -1;
         which.GameNew();
         // Seat 0 a computer as well, its hand left as dealt, as a load would leave it.
         which.players[0]->human = false;
         which.HandsSort();
         // A flag left over from the previous game's last turn must not count the new first turn
         // as one that laid a card.
         which.placed = false;
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, frameCap)) << "the game did not end";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST) << "no human at the table";
      i32 winners = 0;
      i32 firstEmpty = -1;
      for (i32 i = 0; i < 4; ++i)
      {
         winners += game.players[i]->minigameWinner ? 1 : 0;
         // Keeps the first seat, in seat order, whose hand is empty; that seat must be the single
         // winner.
         firstEmpty = firstEmpty < 0 && Hand(i)->cards.count == 0 ? i : firstEmpty;
      }
      EXPECT_EQ(winners, 1);
      ASSERT_GE(firstEmpty, 0);
      EXPECT_TRUE(game.players[firstEmpty]->minigameWinner);
      // Only every tenth seed is replayed through a save and a load.
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // The stop frame lies between 30 and 129; seed 10, for example, stops at 30 + 370 % 100 =
      // 100.
      const i32 stop = 30 + (seed * 37) % 100;
      ASSERT_TRUE(GamePlay(harness, game, frameCap, stop));
      // A game that has already ended by the stop frame is not reloaded and does not count toward
      // the reloads.
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedFanTan fresh;
      // The fresh game is entered with other seeds, so matching the final document shows that play
      // after the load depends only on what was saved.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // The checker's own turn flag is carried over so the first advance after the load is judged
      // as it would have been.
      fresh.placed = game.placed;
      // Saving straight after the load must give back exactly the document that was loaded.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      SCOPED_TRACE("loaded");
      ASSERT_TRUE(GamePlay(harness, fresh, frameCap)) << "the loaded game did not end";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      game.drops += fresh.drops;
      reloads++;
      // Re-enters the fixture's game with its usual seeds before the next seed begins.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   Options()->ItemBoolSet("FiveOrNine", false);
   // At least half of the replayed seeds must still have been running at their stop frame.
   EXPECT_GE(reloads, games / 20);
   // Over all the games, some computer must have had to pass at least once, so the pass check
   // actually ran.
   EXPECT_GT(game.passes, 0);
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d drops, %d passes, %d reloads, %.1f games per second\n", games, game.drops,
               game.passes, reloads, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
