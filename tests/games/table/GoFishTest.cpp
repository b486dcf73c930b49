// Go Fish headless: asking and fishing on stacked hands, the speech by count, books, refills, the
// turn and the end, the record of asks, the sorted hand, the computer's memory and its random
// choice, the results text, and many seeded games of four computers checked against the rules.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/Action.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardSort.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/Random.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/GoFish.h"
#include "games/table/GoFishResultsPopup.h"
#include "gui/dialog/DialogManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Builds the consts file the game reads on entering. The first raw string ends with a comma, so
// the optional AIHistoryLengths entry and the CardPiles list both land in the same JSON object.
// Passing false leaves out the history lengths, and TheComputerRemembersByDifficulty relies on
// that to turn the computer's memory off. The Tableau pile is the one Spare() looks up.
std::string GoFishConsts(bool memory = true)
{
   return std::string(
              R"({"DelayCardDeal": 10, "DelayAIAction": 50, "DelayAITurnBegin": 20, "DelayGameOver": 100,
      "Settings": [{"Name": "CardSorting", "Default": "Ascending"}, {"Name": "Difficulty", "Default": "Medium"}],)") +
          (memory ? R"("AIHistoryLengths": {"Easy": 1, "Medium": 4, "Hard": 25},)" : "") +
          R"("CardPiles": [{"Type": "Draw", "Position": "440|386"},
                    {"Type": "Discard", "Position": "560|386"},
                    {"Type": "Hand", "OwnerID": 0, "Position": "354|646", "CardPositionOffset": "32|0"},
                    {"Type": "Hand", "OwnerID": 1, "Position": "60|422", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 2, "Position": "420|210", "CardPositionOffset": "12|0"},
                    {"Type": "Hand", "OwnerID": 3, "Position": "680|422", "CardPositionOffset": "12|0"},
                    {"Type": "Tableau", "Position": "-300|-300"}]})";
}

// Go Fish watched by the rules: every Command 16 a computer posts is checked in its pair (its own
// card, then a card of another player's non-empty hand), and each ask, once its cards have moved,
// against what the rules give: the asked cards, else the stock's top, and who is on turn.
class CheckedGoFish : public GoFish
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   // Must match the name SetUp registers for this class, so that Save and Load find it through the
   // reflection manager.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedGoFish"; }

   // The checks run before the base class executes the command. So AskExpect sees the hands and
   // the stock as they are before any card of the ask moves.
   bool CommandExecute(const Command& command) override
   {
      const Player* active = PlayerActiveGet();
      // Only a COMMAND_CARD_CHOOSE carries a card, as the card's id in intParam0. Any other
      // command, and any choice by a human, goes straight to the base class.
      Card* card = command.type == COMMAND_CARD_CHOOSE ? CardGet(command.intParam0) : nullptr;
      if (card && active && !active->human)
      {
         const CardPile* pile = card->pile;
         // A null choiceOwn means this choice opens a pair; a non-null one means it completes a
         // pair.
         if (!choiceOwn)
         {
            EXPECT_TRUE(pile && pile->type == CARD_PILE_TYPE_HAND && pile->ownerID == active->id)
                << "a computer's first choice is a card of its own hand";
            choiceOwn = card;
         }
         else
         {
            EXPECT_TRUE(pile && pile->type == CARD_PILE_TYPE_HAND && pile->ownerID != active->id &&
                        pile->cards.count > 0)
                << "the second choice is a card of another player's hand";
            // The rank asked is the rank of the first-chosen card, and the asked player is the
            // owner of the second card's hand.
            AskExpect(active->id, pile->ownerID, choiceOwn->rank);
            choiceOwn = nullptr;
            pairs++;
         }
      }
      return GoFish::CommandExecute(command);
   }

   // Takes the snapshot that Refresh later settles. For example, if the asked hand holds 7H 3C 7S
   // 9D and the rank is 7, then given is 2 and drawn stays null. The stock's top is recorded only
   // when given is 0.
   void AskExpect(i32 asker, i32 asked, i32 rank)
   {
      ask.pending = true;
      ask.asker = asker;
      ask.rank = rank;
      ask.given = PlayerHandGet(PlayerGet(asked))->CardsOfRankCount(rank);
      ask.askedHand = PlayerHandGet(PlayerGet(asked));
      ask.askerBefore = PlayerHandGet(PlayerGet(asker))->cards.count;
      const CardPile* stock = StockGet();
      // With a null stock, drawn stays null and stockBefore is 0, so Refresh takes the branch
      // where the turn must pass.
      ask.drawn = ask.given == 0 && stock ? stock->CardTopGet() : nullptr;
      ask.stockBefore = stock ? stock->cards.count : 0;
   }

   // A pending ask is settled on the next Refresh, once its cards have moved. Then the books are
   // checked, and only after that does the base Refresh run. Because of this order, the checks see
   // the table before this refresh lays books or refills hands.
   void Refresh() override
   {
      if (ask.pending)
      {
         // Cleared first, so each ask is settled exactly once.
         ask.pending = false;
         const CardPile* hand = PlayerHandGet(PlayerGet(ask.asker));
         EXPECT_EQ(ask.askedHand->CardsOfRankCount(ask.rank), 0) << "the asked player gives every card";
         if (ask.given > 0)
         {
            // Example: an asker with 2 cards who is given two sevens must hold 4.
            EXPECT_EQ(hand->cards.count, ask.askerBefore + ask.given);
            EXPECT_EQ(playerActiveID, ask.asker) << "cards given keep the turn";
         }
         else if (ask.drawn)
         {
            EXPECT_EQ(ask.drawn->pile, hand) << "the stock's top is drawn";
            EXPECT_EQ(StockGet()->cards.count, ask.stockBefore - 1);
            // The turn stays with the asker exactly when the drawn card's rank equals the rank
            // asked, and it passes otherwise.
            EXPECT_EQ(playerActiveID == ask.asker, ask.drawn->rank == ask.rank)
                << "a lucky draw keeps the turn";
         }
         else
         {
            EXPECT_NE(playerActiveID, ask.asker) << "an empty stock passes the turn";
         }
         asks++;
      }
      // Every laid book is four cards of one rank.
      const CardPile* books = BooksGet();
      // The condition i + 3 < count steps over whole groups of four. A trailing group of fewer
      // than four cards is not checked.
      for (i32 i = 0; i + 3 < books->cards.count; i += 4)
      {
         for (i32 k = 1; k < 4; ++k)
         {
            EXPECT_EQ(books->cards[i + k]->rank, books->cards[i]->rank) << "book " << i / 4;
         }
      }
      GoFish::Refresh();
   }

   // The watch by IDs, so that a loaded game can take it over: a pair half made, an ask not yet
   // settled.
   struct Watch
   {
      // A value of -1 in any field means no object: no half-made pair, no asked hand, no drawn
      // card.
      i32 choiceOwnID = -1;
      i32 askedHandID = -1;
      i32 drawnID = -1;
   };
   Watch WatchGet() const
   {
      // Turns the watch's pointers into ids, which stay valid across a save and a load, unlike the
      // pointers.
      return {choiceOwn ? choiceOwn->id : -1, ask.askedHand ? ask.askedHand->id : -1,
              ask.drawn ? ask.drawn->id : -1};
   }
   // The order matters here. Copying from.ask brings over the scalar fields, but also pointers
   // into the other game. Those pointers are then overwritten with this game's card and pile that
   // carry the same ids.
   void WatchAdopt(const Watch& watch, const CheckedGoFish& from)
   {
      ask = from.ask;
      choiceOwn = watch.choiceOwnID >= 0 ? CardGet(watch.choiceOwnID) : nullptr;
      ask.askedHand = watch.askedHandID >= 0 ? CardPileByIDGet(watch.askedHandID) : nullptr;
      ask.drawn = watch.drawnID >= 0 ? CardGet(watch.drawnID) : nullptr;
   }

   struct
   {
      // Set by AskExpect and cleared by Refresh. While it is true, the other fields describe an
      // ask whose cards may still be moving.
      bool pending = false;
      i32 asker = -1;
      i32 rank = 0;
      i32 given = 0;
      i32 askerBefore = 0;
      i32 stockBefore = 0;
      const CardPile* askedHand = nullptr;
      const Card* drawn = nullptr;
   } ask;
   // Points to the first card of a computer's pair until the second choice arrives.
   const Card* choiceOwn = nullptr;
   // Counts the completed pairs of computer choices. The seeded test expects this to be above
   // zero, which proves the watch saw computer play.
   i32 pairs = 0;
   // Counts the asks settled in Refresh.
   i32 asks = 0;
};

class GoFishTest : public ::testing::Test
{
 protected:
   // Registers the game's reflected types, and then a record for CheckedGoFish with GoFish as its
   // base, so a saved CheckedGoFish loads as a GoFish subtype. After that, it enters the game with
   // the default consts.
   void SetUp() override
   {
      FrameworkTypesRegister();
      ReflectionTypeInt::EnumerationRegister<Rank>("Corvale::Rank");
      GoFishPlayer::ReflectionRegister();
      GoFish::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedGoFish>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedGoFish");
      record->BaseAdd(typeid(GoFish).name());
      ReflectionManager::TypeRegister(record);
      Enter(GoFishConsts());
   }

   void TearDown() override
   {
      // Leaves the game first, then shuts down the dialog manager (which TheAnswerIsSpokenByCount
      // initializes), and finally the reflection manager.
      harness.Leave();
      dialogManager.Deinit();
      ReflectionManager::Deinit();
   }

   void Enter(const std::string& consts)
   {
      // The consts are written to the path the game reads and also kept on the harness before
      // Enter. harness.cardGame is set after Enter.
      harness.FileWrite("Scripts/Minigames/GoFish.json", consts);
      harness.enteredConsts = consts;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   // The profile's GoFish settings. Tests set CardSorting and Difficulty here before the game
   // reads them.
   JSONValue* Options() { return ProfileMinigameSettingsGet("GoFish"); }
   // The dynamic_cast yields null for a seat that is not a GoFishPlayer.
   GoFishPlayer* Seat(i32 i) { return dynamic_cast<GoFishPlayer*>(game.players[i]); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   CardPile* Spare() { return game.CardPileGet(CARD_PILE_TYPE_TABLEAU, -1, -1); }
   std::string Text(const CardPile* pile) { return CardGameHarness::PileText(pile); }

   // Seat 0 the local human, the others remote (nothing plays by itself, nothing sorts or turns
   // their hands); every card in the spare pile; then the named cards laid out, bottom first.
   void TableSet(const std::vector<std::vector<std::string>>& hands, const std::vector<std::string>& stock,
                 const std::vector<std::string>& books, i32 active)
   {
      // Clearing queued actions and finishing animations before cards are moved keeps earlier play
      // from acting on the new layout.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->human = true;
         game.players[i]->local = i == 0;
         game.players[i]->minigameScore = 0;
         // Every hand is set unsorted, so cards keep the order in which they are placed.
         Hand(i)->sortType = CARD_SORT_TYPE_UNSORTED;
         Seat(i)->rankAsks.SizeSet(0);
      }
      CardPile* spare = Spare();
      ASSERT_NE(spare, nullptr);
      // Every card goes through the spare pile, so each starts in one known pile, and any card not
      // named stays there.
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         game.cards[i]->SelectedSet(false);
         spare->CardInsert(spare->cards.count, game.cards[i]);
      }
      // Card selection is reset along with each card's selected flag.
      game.selectedCardID = -1;
      for (i32 i = 0; i < 4; ++i)
      {
         harness.CardsPlace(Hand(i), hands[i]);
      }
      harness.CardsPlace(game.StockGet(), stock);
      harness.CardsPlace(game.BooksGet(), books);
      // The active seat is given as an index and stored as that player's id.
      game.playerActiveID = game.players[active]->id;
      // With refreshPending false, no refresh runs until a test asks for one.
      game.refreshPending = false;
   }

   CardGameHarness harness;
   CheckedGoFish game;
};

TEST_F(GoFishTest, NewGameDealsFiveEachAndShowsTheHumanHand)
{
   // Seat 1 becomes a computer, so it can take its turn once the deal is done.
   game.players[1]->human = false;
   ASSERT_TRUE(harness.RunUntilSettled(400));
   // 52 cards minus five for each of four hands leaves 32 in the stock.
   EXPECT_EQ(game.StockGet()->cards.count, 32);
   for (i32 i = 0; i < 4; ++i)
   {
      // A computer on turn may already have asked; nobody has fewer than one card or more than nine.
      const CardPile* hand = Hand(i);
      EXPECT_GT(hand->cards.count, 0);
      for (i32 c = 0; c < hand->cards.count; ++c)
      {
         // Only seat 0, the local human, sees its cards face up.
         EXPECT_EQ(hand->cards[c]->faceUp, i == 0) << "seat " << i;
      }
   }
   EXPECT_TRUE(harness.CardsConservedCheck());
}

TEST_F(GoFishTest, AskingGivesTheCardsOrSendsFishing)
{
   // Stock lists are given bottom first, so the last card named is the top. In "another rank
   // drawn", KD is on top: seat 1 draws it, and since K is not 5, the turn passes to seat 2. The
   // expected texts mark face-up cards with a trailing *.
   const struct
   {
      const char* what;
      i32 asker, asked, rank;
      std::vector<std::string> askerHand, askedHand, stock;
      std::string askerAfter, askedAfter, stockAfter;
      i32 activeAfter;
   } cases[] = {
       {"cards given in hand order",
        1,
        2,
        7,
        {"2C", "7D"},
        {"7H", "3C", "7S", "9D"},
        {"KD"},
        "2C 7D 7H 7S",
        "3C 9D",
        "KD",
        1},
       {"none: the asked rank drawn", 1, 2, 5, {"5C"}, {"3C"}, {"KD", "5D"}, "5C 5D", "3C", "KD", 1},
       {"none: another rank drawn", 1, 2, 5, {"5C"}, {"3C"}, {"5D", "KD"}, "5C KD", "3C", "5D", 2},
       {"none and an empty stock", 3, 0, 5, {"5C"}, {"3C"}, {}, "5C", "3C*", "", 0},
       {"the human draws face up", 0, 3, 4, {"4C"}, {"3C"}, {"JD"}, "4C* JD*", "3C", "", 1},
       {"the human receives face up",
        0,
        1,
        4,
        {"4C"},
        {"4S", "JC", "4D"},
        {"JD"},
        "4C* 4S* 4D*",
        "JC",
        "JD",
        0},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.what);
      // One queen in each other hand keeps every hand non-empty.
      std::vector<std::vector<std::string>> hands = {{"QH"}, {"QS"}, {"QD"}, {"QC"}};
      hands[static_cast<size_t>(c.asker)] = c.askerHand;
      hands[static_cast<size_t>(c.asked)] = c.askedHand;
      TableSet(hands, c.stock, {}, c.asker);
      if (c.asked == 0)
      {
         // When seat 0 is asked, its card is shown face up, like the human's own hand.
         Hand(0)->cards[0]->FaceUpSet(true, false);
      }
      if (c.asker == 0)
      {
         for (i32 i = 0; i < Hand(0)->cards.count; ++i)
         {
            Hand(0)->cards[i]->FaceUpSet(true, false);
         }
      }
      // The asked seat's record is seeded with rank, 2, rank. After the ask, both entries of the
      // rank read -1 while the 2 stays and the count stays 3. So being asked marks the entries
      // rather than removing them.
      Seat(c.asked)->rankAsks.Insert(c.rank, 0);
      Seat(c.asked)->rankAsks.Insert(2, 1);
      Seat(c.asked)->rankAsks.Insert(c.rank, 2);
      // The two choices, as a click on one's own card and a click on the other hand.
      Card* own = nullptr;
      // Keeps the last card of the asked rank found in the asker's hand.
      for (i32 i = 0; i < Hand(c.asker)->cards.count; ++i)
      {
         own = Hand(c.asker)->cards[i]->rank == c.rank ? Hand(c.asker)->cards[i] : own;
      }
      ASSERT_NE(own, nullptr);
      harness.ChoosePost(own);
      // The second choice is the asked hand's top card.
      harness.ChoosePost(Hand(c.asked)->CardTopGet());
      ASSERT_TRUE(harness.RunUntilIdle(400));
      // Finishing the animations leaves the cards in their final piles before the texts are read.
      game.CardAnimationsFinish();
      EXPECT_EQ(Text(Hand(c.asker)), c.askerAfter);
      EXPECT_EQ(Text(Hand(c.asked)), c.askedAfter);
      EXPECT_EQ(Text(game.StockGet()), c.stockAfter);
      EXPECT_EQ(game.playerActiveID, game.players[c.activeAfter]->id);
      const Table<i32>& asks = Seat(c.asked)->rankAsks;
      ASSERT_EQ(asks.count, 3);
      EXPECT_EQ(asks[0], -1) << "being asked erases that rank from one's record";
      EXPECT_EQ(asks[1], 2);
      EXPECT_EQ(asks[2], -1);
      ASSERT_GT(Seat(c.asker)->rankAsks.count, 0);
      // The asker's newest record entry is the rank it just asked for.
      EXPECT_EQ(Seat(c.asker)->rankAsks[Seat(c.asker)->rankAsks.count - 1], c.rank);
      EXPECT_TRUE(harness.CardsConservedCheck());
   }
}

TEST_F(GoFishTest, ChoicesOutOfTurnOrWithoutASelectionAskNothing)
{
   // The human, seat 0, is on turn, with 7C in hand and KD in the stock.
   TableSet({{"7C"}, {"7D"}, {"7H"}, {"2C"}}, {"KD"}, {}, 0);
   // No card selected: a click on another hand asks nothing.
   game.CardChoose(Hand(1)->cards[0]);
   // A card of a hand not on turn selects nothing either.
   game.CardChoose(Hand(2)->cards[0]);
   EXPECT_EQ(game.selectedCardID, -1);
   EXPECT_EQ(game.actionQueue.count, 0);
   game.CardChoose(Hand(0)->cards[0]);
   // Only a card of the hand on turn becomes selected.
   EXPECT_EQ(game.selectedCardID, Hand(0)->cards[0]->id);
   EXPECT_TRUE(Hand(0)->cards[0]->selected);
   // With a card selected, a card of another hand counts as a choice on click, but a card of the
   // stock does not.
   EXPECT_TRUE(game.CardChooseOnClickCheck(Hand(3)->cards[0]));
   EXPECT_FALSE(game.CardChooseOnClickCheck(game.StockGet()->cards[0]));
   // A Pass hands the turn on and the new turn clears the selection.
   game.CommandPassPost(0);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   // The Pass moves the turn from seat 0 to seat 1.
   EXPECT_EQ(game.playerActiveID, game.players[1]->id);
   EXPECT_EQ(game.selectedCardID, -1);
   EXPECT_FALSE(Hand(0)->cards[0]->selected);
}

TEST_F(GoFishTest, TheAnswerIsSpokenByCount)
{
   // Adds the characters' address suffixes near the start of the global consts.
   harness.CardGlobalConstsSet(std::string(CARD_GAME_HARNESS_CONSTS)
                                   .insert(1, R"("Characters": {"Ann": {"AddressDialogGroupSuffix": "TO_ANN"},
                                         "Bob": {"AddressDialogGroupSuffix": "TO_BOB"}},)"));
   // Group names are a speaker's name joined to a suffix, such as Ann_TO_BOB. The answer groups
   // differ by how many cards of the rank Bob holds.
   JSONTest::ValuePointer dialogs = JSONTest::TextParse(R"({"Dialogs": {}, "DialogGroups": {
       "Ann_TO_BOB": ["AnnToBob"], "Ann_GO_FISH_I_ASK_FOR_SEVENS": ["AnnSevens"],
       "Bob_GO_FISH_I_SAY_GO_FISH": ["BobFish"], "Bob_GO_FISH_I_HAVE_ONE": ["BobOne"],
       "Bob_GO_FISH_I_HAVE_TWO": ["BobTwo"], "Bob_GO_FISH_I_HAVE_THREE": ["BobThree"]}})");
   // The dialog manager is given the language by pointer, so the variable has to outlive Init.
   u32 language = 0;
   dialogManager.Init(dialogs.get(), &language);
   const struct
   {
      std::vector<std::string> asked;
      const char* answer;
   } cases[] = {{{"2C"}, "BobFish"},
                {{"7C", "2C"}, "BobOne"},
                {{"7C", "7D"}, "BobTwo"},
                {{"7C", "7D", "7H"}, "BobThree"}};
   // Bob's hand holds 0, 1, 2 or 3 sevens. Case two holds a single seven next to a two, so it
   // expects BobOne.
   for (const auto& c : cases)
   {
      TableSet({{"AS"}, {"7S"}, c.asked, {"2D"}}, {"KD"}, {}, 1);
      game.players[1]->human = false;
      game.players[2]->human = false;
      game.players[1]->NameSet("Ann");
      game.players[2]->NameSet("Bob");
      // Ann (seat 1, on turn) asks Bob for sevens directly, without the two choices.
      game.AskResolve(game.players[2]->id, 7);
      std::string said;
      // Only speech actions are collected. Reading the queue from its last entry to its first
      // gives the address line, then the ask, then the answer.
      for (i32 i = game.actionQueue.count - 1; i >= 0; --i)
      {
         const Action& action = game.actionQueue[i];
         if (action.type == ACTION_SPEAK)
         {
            said += std::string(said.empty() ? "" : " ") + (action.string0 ? action.string0 : "?");
         }
      }
      EXPECT_EQ(said, std::string("AnnToBob AnnSevens ") + c.answer);
      // The queue is cleared so one case's speech does not carry into the next.
      game.ActionQueueClear();
   }
}

TEST_F(GoFishTest, RefreshLaysBooksRefillsAndPassesTheTurn)
{
   // Two books in one hand: one per refresh, each in hand order, face up.
   TableSet({{"2C"}, {"4C", "9S", "4D", "9C", "4H", "9D", "4S", "9H", "KC"}, {"3C"}, {"5C"}}, {"QD"}, {}, 1);
   // Asks for the refresh that lays books, refills hands and passes the turn.
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(600));
   game.CardAnimationsFinish();
   // The fours come first because 4C sits ahead of every nine in the hand. Each book keeps hand
   // order and lies face up.
   EXPECT_EQ(Text(game.BooksGet()), "4C* 4D* 4H* 4S* 9S* 9C* 9D* 9H*");
   EXPECT_EQ(Text(Hand(1)), "KC");
   // The score counts books: two books, two points. Seat 1 still holds KC, so it keeps the turn.
   EXPECT_EQ(game.players[1]->minigameScore, 2);
   EXPECT_EQ(game.playerActiveID, game.players[1]->id);

   // Two empty hands: the first takes the stock's five bottom cards, the next the rest; the
   // active hand was empty, so the turn passes.
   TableSet({{"2C"}, {}, {}, {"5C"}}, {"AC", "2D", "3C", "4C", "5D", "6C", "7C"}, {}, 1);
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(600));
   game.CardAnimationsFinish();
   // Seven cards are in the stock: the first empty hand takes the five bottom cards, and the next
   // takes the remaining two.
   EXPECT_EQ(Text(Hand(1)), "AC 2D 3C 4C 5D");
   EXPECT_EQ(Text(Hand(2)), "6C 7C");
   EXPECT_EQ(Text(game.StockGet()), "");
   EXPECT_EQ(game.playerActiveID, game.players[2]->id);
   // Every hand holds cards again, so the game goes on.
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);

   // The human's refilled hand is shown.
   TableSet({{}, {"2C"}, {"3C"}, {"5C"}}, {"AC", "2D"}, {}, 1);
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(600));
   game.CardAnimationsFinish();
   // Only two cards remain, and the human's hand gets them face up.
   EXPECT_EQ(Text(Hand(0)), "AC* 2D*");
   EXPECT_TRUE(harness.CardsConservedCheck());
}

// Each case empties all hands and the stock, so one refresh ends the game. Seat 0 wins only when
// it holds the most books alone. A shared lead of 4 and 4 names nobody, which counts as a loss and
// shows DefaultDraw.
TEST_F(GoFishTest, TheEndNamesTheMostBooksOrNobody)
{
   const struct
   {
      i32 books[4];
      i32 result;
      i32 winner;
      const char* shown;
   } cases[] = {
       {{5, 3, 3, 2}, MINIGAME_RESULT_WON, 0, "was"},
       {{3, 5, 2, 3}, MINIGAME_RESULT_LOST, 1, "was"},
       {{4, 4, 3, 2}, MINIGAME_RESULT_LOST, -1, "DefaultDraw"},
       {{2, 3, 3, 5}, MINIGAME_RESULT_LOST, 3, "was"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.winner);
      // Each case enters the game again, so no result from the previous case remains.
      harness.Enter(&game, 3, 4);
      TableSet({{}, {}, {}, {}}, {}, {}, 0);
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->minigameScore = c.books[i];
      }
      game.refreshPending = true;
      ASSERT_TRUE(harness.RunUntilIdle(200));
      EXPECT_EQ(game.gameResult, c.result);
      for (i32 i = 0; i < 4; ++i)
      {
         EXPECT_EQ(game.players[i]->minigameWinner, i == c.winner) << "seat " << i;
      }
      // The results: a shared lead is a draw; without the texts a winner leaves the text alone.
      GoFishResultsPopup popup;
      popup.game = &game;
      // The popup starts with the text "was". A case with a winner expects it unchanged.
      popup.TextSet("was", MESSAGE_BOX_TEXT_PLAIN);
      popup.TextRefresh();
      ASSERT_NE(popup.text, nullptr);
      EXPECT_STREQ(popup.text, c.shown);
      // The popup's text is cleared before the popup goes out of scope.
      popup.TextSet(nullptr, MESSAGE_BOX_TEXT_PLAIN);
   }
   // Cards still in a hand: the game goes on.
   harness.Enter(&game, 3, 4);
   // Seat 1 still holds 2C, so the game must keep running even with an empty stock.
   TableSet({{}, {"2C"}, {}, {}}, {}, {}, 1);
   game.refreshPending = true;
   ASSERT_TRUE(harness.RunUntilIdle(200));
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
}

TEST_F(GoFishTest, TheRecordOfAsks)
{
   GoFishPlayer* player = Seat(1);
   player->rankAsks.SizeSet(0);
   // The record ends up as 5, 7, 9, with 9 the newest.
   for (i32 rank : {5, 7, 9})
   {
      player->RankAskAdd(rank);
   }
   const struct
   {
      i32 rank, length;
      bool asked;
   } cases[] = {{9, 1, true},  {7, 1, false}, {7, 2, true},   {9, 0, false}, {5, -1, true},
                {5, 25, true}, {5, 2, false}, {4, -1, false}, {4, 25, false}};
   for (const auto& c : cases)
   {
      EXPECT_EQ(player->RankAskedRecentlyCheck(c.rank, c.length), c.asked)
          << c.rank << " within " << c.length;
   }
   player->rankAsks.SizeSet(0);
   // 26 asks of ranks 1 to 13 twice over. The assert requires the count to equal
   // GO_FISH_RANK_ASKS_MAX, and entry 24 to be the last king, so the cap is 25 and the first ask,
   // rank 1, is dropped.
   for (i32 i = 0; i < 26; ++i)
   {
      player->RankAskAdd(1 + i % 13);
   }
   ASSERT_EQ(player->rankAsks.count, GO_FISH_RANK_ASKS_MAX);
   EXPECT_EQ(player->rankAsks[0], 2) << "the 26th ask drops the oldest";
   EXPECT_EQ(player->rankAsks[24], RANK_KING);
}

TEST_F(GoFishTest, TheHumanHandIsSortedByTheOption)
{
   const struct
   {
      const char* sorting;
      const char* ranks;
   } cases[] = {{"Ascending", "2 2 K A"}, {"Descending", "A K 2 2"}, {"Unknown", "A K 2 2"}};
   for (const auto& c : cases)
   {
      Options()->ItemStringSet("CardSorting", c.sorting);
      TableSet({{"KD", "2C", "AS", "2H"}, {"KC", "2D", "AH"}, {"3C"}, {"4C"}}, {}, {}, 0);
      game.HandsSort();
      std::string ranks;
      for (i32 i = 0; i < Hand(0)->cards.count; ++i)
      {
         // Indexed by rank value, so index 0 is empty and the ace is 1.
         static const char* const names[] = {"",  "A", "2", "3", "4", "5", "6",
                                             "7", "8", "9", "T", "J", "Q", "K"};
         ranks += std::string(ranks.empty() ? "" : " ") + names[Hand(0)->cards[i]->rank];
      }
      EXPECT_EQ(ranks, c.ranks) << c.sorting;
      EXPECT_EQ(Text(Hand(1)), "KC 2D AH") << "a hand not the local human's stays unsorted";
      // A card received joins the sorted hand in its place.
      Hand(0)->CardInsert(Hand(0)->cards.count, harness.CardFind(RANK_QUEEN, SUIT_SPADES));
      // QS lands at index 2 under both orders: 2 2 Q K A and A K Q 2 2.
      EXPECT_EQ(Hand(0)->CardIndexGet(harness.CardFind(RANK_QUEEN, SUIT_SPADES)), 2);
   }
}

TEST_F(GoFishTest, TheComputerRemembersByDifficulty)
{
   // Seat 2 asked for eights five asks ago and for jacks lately; seat 3 asked for eights but was
   // asked for them since.
   const struct
   {
      const char* difficulty;
      bool memory;
      i32 rank, player;
   } cases[] = {
       {"Easy", true, RANK_JACK, 2},  {"Medium", true, RANK_JACK, 2}, {"Hard", true, 8, 2},
       {"Other", true, RANK_JACK, 2}, {"Hard", false, -1, -1},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.difficulty) + (c.memory ? "" : " without lengths"));
      // Enters again with or without the history lengths, so each case reads its own consts.
      Enter(GoFishConsts(c.memory));
      Options()->ItemStringSet("Difficulty", c.difficulty);
      bool remembered = true;
      for (u32 seed = 1; seed <= 20; ++seed)
      {
         TableSet({{"AS", "5C"}, {"8D", "JD", "3C"}, {"QC", "8C", "JC"}, {"8H"}}, {"KD"}, {}, 1);
         game.players[1]->human = false;
         // Seat 1 is made a local computer so AITurnTake plays for it.
         game.players[1]->local = true;
         for (i32 rank : {8, 4, 4, 4, static_cast<i32>(RANK_JACK)})
         {
            Seat(2)->RankAskAdd(rank);
         }
         // Seat 3's record holds only -1, the mark left where an asked rank was erased.
         Seat(3)->RankAskAdd(-1);
         // Setting the seeds on every pass makes each pass reproducible, seed by seed.
         game.seed1 = seed * 7919u;
         game.seed2 = seed * 104729u;
         game.AITurnTake();
         if (c.rank >= 0)
         {
            EXPECT_EQ(Seat(1)->lastAskedRank, c.rank);
            EXPECT_EQ(Seat(1)->lastAskedPlayerID, game.players[c.player]->id);
         }
         // Stays true only if every seed led to the remembered ask, eights from seat 2.
         remembered =
             remembered && Seat(1)->lastAskedRank == 8 && Seat(1)->lastAskedPlayerID == game.players[2]->id;
         // The queue is cleared so actions posted by one AITurnTake do not pile up.
         game.ActionQueueClear();
      }
      if (c.rank < 0)
      {
         EXPECT_FALSE(remembered) << "without the lengths every ask is drawn at random";
      }
   }
   // Without the lengths the memory is off.
   EXPECT_EQ(game.AIHistoryLengthGet(), 0);
}

// Seat 1's record is empty, so any ask comes from the random choice. The test uses player ids as
// seat indices, both for the avoided player and in Hand(player).
TEST_F(GoFishTest, TheRandomAskAvoidsTheLastAskWhenItCan)
{
   Options()->ItemStringSet("Difficulty", "Hard");
   Seat(1)->rankAsks.SizeSet(0);
   const struct
   {
      std::vector<std::vector<std::string>> hands;
      i32 avoidedRank, avoidedPlayer;
      bool rankAvoidable, playerAvoidable;
   } cases[] = {
       {{{"AS"}, {"3C", "3D", "8D", "9D"}, {"QC"}, {"KH"}}, 3, 2, true, true},
       {{{}, {"3C", "3D", "8D"}, {"QC"}, {}}, 3, 2, true, false},
       {{{"AS"}, {"3C", "3D"}, {"QC"}, {"KH"}}, 3, 0, false, true},
   };
   for (const auto& c : cases)
   {
      std::string first;
      for (i32 round = 0; round < 2; ++round)
      {
         std::string choices;
         for (u32 seed = 1; seed <= 40; ++seed)
         {
            TableSet(c.hands, {"KD"}, {}, 1);
            game.players[1]->human = false;
            game.players[1]->local = true;
            Seat(1)->lastAskedRank = static_cast<Rank>(c.avoidedRank);
            Seat(1)->lastAskedPlayerID = game.players[c.avoidedPlayer]->id;
            game.seed1 = seed * 31u;
            game.seed2 = seed * 131u;
            game.AITurnTake();
            const i32 rank = Seat(1)->lastAskedRank;
            const i32 player = Seat(1)->lastAskedPlayerID;
            EXPECT_EQ(rank != c.avoidedRank, c.rankAvoidable) << "seed " << seed;
            EXPECT_EQ(player != c.avoidedPlayer, c.playerAvoidable) << "seed " << seed;
            EXPECT_NE(player, 1);
            EXPECT_GT(Hand(player)->cards.count, 0) << "only a hand that holds cards is asked";
            choices += std::to_string(rank) + "/" + std::to_string(player) + " ";
            game.ActionQueueClear();
         }
         // The second round repeats the first round's seeds and must give the same string of asks.
         if (round == 0)
         {
            first = choices;
         }
         else
         {
            EXPECT_EQ(choices, first) << "the same seeds, the same asks";
         }
      }
   }
}

// One game until it ends or the frame cap; stopFrame >= 0 returns there with the game running.
bool GamePlay(CardGameHarness& harness, CheckedGoFish& game, i32 maxFrames, i32 stopFrame = -1)
{
   // The stop frame and the result are checked before each frame, so a stopFrame of 0 returns
   // before any frame runs. A game that ends during the final capped frame still returns false.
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

std::string FinalDocument(CheckedGoFish& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   // Returns a fixed marker when saving fails, so a failed save never compares equal to a good
   // document.
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is removed before comparing, leaving it out of the comparison. This assumes
   // the Frontend and Minigame items exist.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(GoFishTest, SeededGamesOfComputerPlayers)
{
   // Checked after every frame. All 52 cards must sit in piles with ids 0 to 51, none held twice,
   // and each card's pile pointer must match the pile holding it. On the first bad card the mark
   // goes to index 0 and the loops stop.
   harness.afterFrame = [this]()
   {
      const CardGame* current = harness.cardGame;
      bool held[52] = {};
      i32 count = 0;
      bool sound = current->cards.count == 52;
      for (i32 p = 0; sound && p < current->cardPiles.count; ++p)
      {
         const CardPile* pile = current->cardPiles[p];
         for (i32 i = 0; sound && i < pile->cards.count; ++i)
         {
            const Card* card = pile->cards[i];
            sound = card->id >= 0 && card->id < 52 && !held[card->id] && card->pile == pile;
            held[sound ? card->id : 0] = true;
            count++;
         }
      }
      if (!sound || count != 52)
      {
         ADD_FAILURE() << "cards lost or doubled after frame " << harness.frames << ": "
                       << harness.CardsConservedCheck().message();
      }
   };
   // Each frame advances 400 milliseconds.
   harness.frameMilliseconds = 400;
   const char* const difficulties[] = {"Easy", "Medium", "Hard"};
#ifdef CORVALE_SANITIZE
   const i32 games = 100;
#else
   const i32 games = 1000;
#endif
   const i32 frameCap = 20000;
   i32 reloads = 0;
   i32 draws = 0;
   const auto start = std::chrono::steady_clock::now();
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      auto begin = [&](CheckedGoFish& which)
      {
         // Seed 1 gives 7 % 3 = 1, Medium; seed 2 gives 14 % 3 = 2, Hard; seed 3 gives 21 % 3 = 0,
         // Easy.
         Options()->ItemStringSet("Difficulty", difficulties[(seed * 7) % 3]);
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // Seat 0 is made a computer too, so four computers play. The watch state is cleared after
         // GameNew so nothing from the previous game carries over.
         CardGameHarness::ComputerSeatSet(which, 0);
         which.choiceOwn = nullptr;
         which.ask.pending = false;
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, frameCap)) << "the game did not end";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST) << "no human at the table";
      // Once the game ends, all 52 cards lie in the books, which makes 13 books in all.
      EXPECT_EQ(game.BooksGet()->cards.count, 52);
      i32 books = 0;
      i32 most = 0;
      for (i32 i = 0; i < 4; ++i)
      {
         books += game.players[i]->minigameScore;
         most = game.players[i]->minigameScore > most ? game.players[i]->minigameScore : most;
      }
      EXPECT_EQ(books, 13);
      i32 winners = 0;
      for (i32 i = 0; i < 4; ++i)
      {
         winners += game.players[i]->minigameWinner ? 1 : 0;
         if (game.players[i]->minigameWinner)
         {
            EXPECT_EQ(game.players[i]->minigameScore, most);
         }
      }
      // There is at most one winner, and a winner holds the most books. A game with no winner
      // counts as a draw.
      EXPECT_LE(winners, 1);
      draws += winners == 0 ? 1 : 0;
      // Only every tenth seed is replayed with a save and a load.
      if (seed % 10 != 0)
      {
         continue;
      }
      // Again, saved at a frame drawn from the seed and loaded into a freshly entered game.
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // Stops within frames 20 to 319. For example, seed 10 gives 20 + 79190 % 300 = 20 + 290 =
      // 310.
      const i32 stop = 20 + (seed * 7919) % 300;
      ASSERT_TRUE(GamePlay(harness, game, frameCap, stop));
      // A game already over by the stop frame is skipped and not counted as a reload.
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      // The watch is taken from the stopped game before the fresh one is loaded, since WatchAdopt
      // copies from it.
      const CheckedGoFish::Watch watch = game.WatchGet();
      CheckedGoFish fresh;
      harness.Enter(&fresh, 99, 98);
      // Pointing the harness at the fresh game makes afterFrame check its cards.
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      fresh.WatchAdopt(watch, game);
      // Saving right after loading must reproduce the saved text exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      SCOPED_TRACE("loaded");
      ASSERT_TRUE(GamePlay(harness, fresh, frameCap)) << "the loaded game did not end";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The original game is entered again for the next seed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   // At least half of the games/10 replays must reach a reload. The pairs count is read from the
   // first game only.
   EXPECT_GE(reloads, games / 20);
   EXPECT_GT(game.pairs, 0);
   // Prints the number of games, draws and reloads, and the games per second over the whole loop.
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games (%d without a winner), %d reloads, %.1f games per second\n", games, draws, reloads,
               games / seconds);
}

// The frames chosen fall during the first deal. The assert that seat 0 holds fewer than five cards
// confirms the deal is unfinished when the game is saved.
TEST_F(GoFishTest, GamesSavedWhileTheFirstHandIsDealtEndAsUninterrupted)
{
   // Seat 0 played by the computer, the game saved while the cards are dealt and loaded into a
   // fresh game: it ends as it does without the break.
   harness.frameMilliseconds = 400;
   const struct
   {
      i32 seed;
      const char* difficulty;
      i32 frame;
   } cases[] = {{2, "Hard", 15}, {10, "Medium", 11}, {13, "Medium", 2}};
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.seed);
      Options()->ItemStringSet("Difficulty", c.difficulty);
      // Resets the seeds, the new game, seat 0 as a computer and the watch, so both runs of a case
      // start from the same state.
      auto begin = [&]()
      {
         game.seed1 = static_cast<u32>(c.seed) * 7919u;
         game.seed2 = static_cast<u32>(c.seed) * 104729u;
         game.GameNew();
         CardGameHarness::ComputerSeatSet(game, 0);
         game.choiceOwn = nullptr;
         game.ask.pending = false;
      };
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 20000));
      const std::string uninterrupted = FinalDocument(game);
      begin();
      ASSERT_TRUE(GamePlay(harness, game, 20000, c.frame));
      ASSERT_LT(game.PlayerHandGet(game.players[0])->cards.count, 5) << "saved while the cards are dealt";
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      const CheckedGoFish::Watch watch = game.WatchGet();
      CheckedGoFish fresh;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      fresh.WatchAdopt(watch, game);
      // An EXPECT here, unlike the ASSERTs before it, lets the final document still be compared.
      EXPECT_TRUE(GamePlay(harness, fresh, 20000)) << "the loaded game did not end";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      // Enters the original game again before the next case.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
