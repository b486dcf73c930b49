// Rummy 500 headless: takes deep and from the top, undo, passing and going out, the meld piles'
// layout, the hand scores, the computer's choices and the results, then many seeded games of two
// computer players judged by the rules: cards conserved, melds valid at every discard, deep takes
// meldable and melded, the scores recomputed, and a save at a random frame continuing to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/Rummy500.h"
#include "games/table/Rummy500ResultsPopup.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// Builds the constants JSON: the stock, the discard pile, two hands and RUMMY500_MELD_PILES meld
// piles numbered by SecondaryID, all at 40|200 until the layout moves them. The meld row starts,
// offsets and row width and step are the values MeldPileRows measures against. The defaults are
// Pip, SubtractFromLoser, no top-discard rule and ascending sorting.
std::string RummyConsts()
{
   std::string piles = R"({"Type": "Draw", "Position": "80|420"}, {"Type": "Discard", "Position": "200|420",
      "CardPositionOffset": "22|0"},
      {"Type": "Hand", "OwnerID": 0, "Position": "520|620", "CardPositionOffset": "32|0"},
      {"Type": "Hand", "OwnerID": 1, "Position": "560|70", "CardPositionOffset": "16|0"})";
   for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
   {
      piles += ", {\"Type\": \"Meld\", \"SecondaryID\": " + std::to_string(m) +
               ", \"OwnerID\": -1, \"Position\": \"40|200\", \"CardPositionOffset\": \"20|0\"}";
   }
   return R"({"DelayCardDeal": 10, "DelayCardFlip": 5, "DelayAIAction": 50, "DelayAITurnBegin": 20,
      "DelayGameOver": 100, "DelayDialog": 10,
      "MeldPileStartingPositions": ["40|200", "40|296"], "MeldPileOffsetMax": 44, "MeldPileCardOffsetMin": 8,
      "MeldPileCardOffsetMax": 20, "MeldPileRowWidthMax": 880, "MeldPileRowWidthStepSize": 40,
      "Settings": [{"Name": "LowCardValue", "Default": "Pip"}, {"Name": "UnmeldedCardScoring", "Default": "SubtractFromLoser"},
                   {"Name": "TopDiscardMustBeMeldedIfDrawn", "Default": false}, {"Name": "CardSorting", "Default": "Ascending"}],
      "CardPiles": [)" +
          piles + "]}";
}

// Same mapping as the table of rank and suit letters, with "-" for a null card so failure messages
// still print.
std::string Name(const Card* card)
{
   static const std::string ranks = "XA23456789TJQK";
   static const std::string suits = "HSDC";
   return card ? std::string(1, ranks[static_cast<size_t>(card->rank)]) +
                     suits[static_cast<size_t>(card->suit)]
               : std::string("-");
}

// Card points: an ace is 15 when high, otherwise 5 under five or 1. Tens and face cards are 10,
// and two to nine give their pip, or 5 under five. For example, 7H scores 7 under Pip and 5 under
// 5Points, and KC scores 10 either way.
i32 Value(const Card* card, bool aceHigh, bool five)
{
   if (card->rank == RANK_ACE)
   {
      return aceHigh ? 15 : (five ? 5 : 1);
   }
   return card->rank >= 10 ? 10 : (five ? 5 : card->rank);
}

// A meld pile as the rules see it, whatever order it lies in: three or more of a rank, or three or
// more of a suit in sequence with the ace below the two or above the king.
bool ValidMeldCheck(const CardPile* pile)
{
   // Fewer than three cards is never a meld, whatever they are.
   if (pile->cards.count < 3)
   {
      return false;
   }
   std::set<i32> ranks;
   std::set<i32> suits;
   for (i32 i = 0; i < pile->cards.count; ++i)
   {
      ranks.insert(pile->cards[i]->rank);
      suits.insert(pile->cards[i]->suit);
   }
   // A single rank is a set, whatever suits it holds.
   if (ranks.size() == 1)
   {
      return true;
   }
   // A run needs one suit and no repeated rank.
   if (suits.size() != 1 || static_cast<i32>(ranks.size()) != pile->cards.count)
   {
      return false;
   }
   const i32 low = *ranks.begin();
   const i32 high = *ranks.rbegin();
   // An ace-low or an ordinary run spans count minus one ranks, e.g. A 2 3 gives 3 - 1 = 2.
   if (high - low == pile->cards.count - 1)
   {
      return true;
   }
   // With the ace on top: the rest runs up to the king.
   return low == RANK_ACE && ranks.count(RANK_KING) &&
          RANK_KING - *std::next(ranks.begin()) == pile->cards.count - 2;
}

// The rules' judge, and with recording on, commands are only noted.
class CheckedRummy500 : public Rummy500
{
 public:
   // Three modes. Recording only notes the command and reports success, so the table never
   // changes. Not judging passes straight through. Judging checks drops and choices around the
   // real execution.
   bool CommandExecute(const Command& command) override
   {
      if (recording)
      {
         recorded.push_back(command);
         return true;
      }
      if (!judging)
      {
         return Rummy500::CommandExecute(command);
      }
      Card* card = nullptr;
      // A drop must be one the game's own CardDropCheck accepts. A drop onto a meld pile records
      // the active player as that card's melder, which Refresh uses to check the scores.
      if (command.type == COMMAND_CARD_DROP)
      {
         card = CardGet(command.intParam1);
         CardPile* pile = CardPileByIDGet(command.intParam0);
         EXPECT_TRUE(card && pile && CardDropCheck(pile, card)) << "a refused drop of " << Name(card);
         if (card && pile && pile->type == CARD_PILE_TYPE_MELD && PlayerActiveGet())
         {
            melder[card->id] = PlayerActiveGet()->id;
         }
      }
      // For a choice, the card's pile is taken before execution; a choice that leaves the card in
      // the same pile counts as refused.
      const CardPile* before = nullptr;
      if (command.type == COMMAND_CARD_CHOOSE)
      {
         card = CardGet(command.intParam0);
         before = card ? card->pile : nullptr;
      }
      const bool result = Rummy500::CommandExecute(command);
      if (command.type == COMMAND_CARD_CHOOSE)
      {
         EXPECT_TRUE(card && card->pile != before) << "a refused choice of " << Name(card);
      }
      return result;
   }

   // While judging, any card leaving the discard pile is a take. It counts as deep unless it was
   // the top card, and the counting check must find a meld or lay-off for it.
   void CardStackAddBeginNotify(CardPile* pile, CardPile* oldPile, Card* card) override
   {
      if (judging && oldPile == DiscardPileGet() && card)
      {
         deepTakes += card != oldPile->CardTopGet() ? 1 : 0;
         EXPECT_TRUE(TakeMeldableCheck(card)) << "took " << Name(card) << " without a meld for it";
      }
      Rummy500::CardStackAddBeginNotify(pile, oldPile, card);
   }

   void CardAddDoneNotify(CardPile* pile, CardPile* oldPile, Card* card) override
   {
      // A discard is a card reaching the discard pile from a hand. At each one, every non-empty
      // meld pile must be valid, a deep-taken card must already lie on a meld, and the card taken
      // this turn must not be the one discarded.
      if (judging && pile == DiscardPileGet() && oldPile && oldPile->type == CARD_PILE_TYPE_HAND)
      {
         discards++;
         for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
         {
            const CardPile* meld = MeldPileGet(m);
            EXPECT_TRUE(meld->cards.count == 0 || ValidMeldCheck(meld)) << "an invalid meld at a discard";
         }
         const Card* taken = CardGet(takenDiscardCardID);
         if (taken && !takenDiscardWasTopCard)
         {
            EXPECT_EQ(taken->pile->type, CARD_PILE_TYPE_MELD) << "a deep take not melded before the discard";
         }
         EXPECT_NE(card->id, takenDiscardCardID) << "the taken card discarded";
      }
      Rummy500::CardAddDoneNotify(pile, oldPile, card);
   }

   // The hand's scores from the melders seen and the cards left in the hands.
   void Refresh() override
   {
      // ended records whether the hands were already shown before this refresh. The check below
      // runs only on the refresh that first shows them, which is once per finished hand.
      const bool ended = allHandsVisible;
      // Scores before the game's refresh, so the hand's change can be recomputed.
      i32 before[2] = {players[0]->minigameScore, players[1]->minigameScore};
      Rummy500::Refresh();
      if (!judging || ended || !allHandsVisible)
      {
         return;
      }
      hands++;
      const bool five = std::string(SettingStringGet("LowCardValue")) == "5Points";
      i32 meld[2] = {0, 0};
      i32 left[2] = {0, 0};
      for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
      {
         const CardPile* pile = MeldPileGet(m);
         // An ace counts high in a set, which holds more than one suit, or in a run holding a
         // king; otherwise it counts low. For example, Q K A gives the ace 15, and A 2 3 under Pip
         // gives it 1.
         std::set<i32> suits;
         bool king = false;
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            suits.insert(pile->cards[i]->suit);
            king = king || pile->cards[i]->rank == RANK_KING;
         }
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            // Every card on a meld must have come through a judged drop, otherwise no one would
            // score it.
            ASSERT_TRUE(melder.count(pile->cards[i]->id)) << "a melded card nobody put there";
            meld[melder[pile->cards[i]->id]] += Value(pile->cards[i], suits.size() > 1 || king, five);
         }
      }
      for (i32 p = 0; p < 2; ++p)
      {
         const CardPile* hand = PlayerHandGet(players[p]);
         for (i32 i = 0; i < hand->cards.count; ++i)
         {
            // Aces left in hand count high, 15 against the holder.
            left[p] += Value(hand->cards[i], true, five);
         }
      }
      const bool subtract = std::string(SettingStringGet("UnmeldedCardScoring")) == "SubtractFromLoser";
      for (i32 p = 0; p < 2; ++p)
      {
         // SubtractFromLoser takes each player's own hand off their score, while AddToWinner gives
         // each player the opponent's hand. For example, player 1 holding KH under AddToWinner
         // adds 10 to player 0.
         const i32 deadwood = subtract ? -left[p] : left[1 - p];
         EXPECT_EQ(players[p]->minigameScore, before[p] + meld[p] + deadwood) << "player " << p;
         EXPECT_EQ(dynamic_cast<Rummy500Player*>(players[p])->meldPoints, meld[p]);
      }
      // Cleared so the next hand's melders start empty.
      melder.clear();
   }

   // Whether the card, with the hand and the cards above it, makes a meld or a lay-off: judged by
   // counting ranks and neighbours, not by the game's finder.
   bool TakeMeldableCheck(const Card* chosen)
   {
      // The candidates are the hand plus the chosen card and every card above it on the discard
      // pile, which is what a take from that depth brings into the hand.
      std::vector<const Card*> cards;
      const CardPile* hand = PlayerHandGet(PlayerActiveGet());
      const CardPile* discard = DiscardPileGet();
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         cards.push_back(hand->cards[i]);
      }
      for (i32 i = discard->CardIndexGet(chosen); i < discard->cards.count; ++i)
      {
         cards.push_back(discard->cards[i]);
      }
      // Ranks past the king mean the ace, so the ace-high pass can look up the ace.
      auto held = [&](i32 rank, i32 suit)
      {
         const i32 r = rank == RANK_ACE_HIGH ? RANK_ACE : rank;
         for (const Card* card : cards)
         {
            if (card->rank == r && card->suit == suit)
            {
               return true;
            }
         }
         return false;
      };
      // The chosen card is among the candidates, so it counts itself.
      i32 same = 0;
      for (const Card* card : cards)
      {
         same += card->rank == chosen->rank ? 1 : 0;
      }
      // A run through the card among the candidates, the ace low and high.
      for (const bool aceHigh : {false, true})
      {
         const i32 rank = aceHigh && chosen->rank == RANK_ACE ? RANK_ACE_HIGH : chosen->rank;
         i32 low = rank;
         i32 high = rank;
         while (low - 1 >= (aceHigh ? RANK_TWO : RANK_ACE) && held(low - 1, chosen->suit))
         {
            low--;
         }
         while (high + 1 <= (aceHigh ? RANK_ACE_HIGH : RANK_KING) && held(high + 1, chosen->suit))
         {
            high++;
         }
         if (high - low >= 2)
         {
            return true;
         }
      }
      // Three of the rank, the chosen card included, make a set.
      if (same >= 3)
      {
         return true;
      }
      // A lay-off onto a table meld, through neighbours the candidates hold.
      for (i32 m = 0; m < RUMMY500_MELD_PILES; ++m)
      {
         const CardPile* pile = MeldPileGet(m);
         if (pile->cards.count == 0)
         {
            continue;
         }
         // A pile all of the chosen rank is a set and takes the card.
         if (pile->CardsOfRankCount(chosen->rank) == pile->cards.count)
         {
            return true;
         }
         // Only a pile entirely of the chosen suit can take the card in sequence.
         if (pile->CardsOfSuitCount(chosen->suit) != pile->cards.count)
         {
            continue;
         }
         for (const bool aceHigh : {false, true})
         {
            const i32 rank = aceHigh && chosen->rank == RANK_ACE ? RANK_ACE_HIGH : chosen->rank;
            for (const i32 step : {-1, 1})
            {
               // Walks away from the chosen rank one step at a time. It succeeds on meeting a pile
               // card of the suit and carries on only through ranks the candidates hold. For
               // example, chosen 2H, 3H held and the pile 4H 5H 6H: r = 3 is held, then r = 4 is
               // on the pile.
               for (i32 r = rank + step; r >= RANK_ACE && r <= RANK_ACE_HIGH; r += step)
               {
                  const i32 cardRank = r == RANK_ACE_HIGH ? RANK_ACE : r;
                  // Ace-high is reached only in the ace-high pass.
                  if (!aceHigh && r == RANK_ACE_HIGH)
                  {
                     break;
                  }
                  if (pile->CardByRankAndSuitGet(cardRank, chosen->suit))
                  {
                     return true;
                  }
                  if (!held(r, chosen->suit))
                  {
                     break;
                  }
               }
            }
         }
      }
      return false;
   }

   // Set by the computer-choice test to capture decisions without moving cards.
   bool recording = false;
   // Turns on the rule checks in the overrides; off by default, so the fixed-table tests run the
   // plain game.
   bool judging = false;
   std::vector<Command> recorded;
   // Card id to the id of the player who dropped it on a meld, gathered during a hand and cleared
   // when it is scored.
   std::map<i32, i32> melder;
   // Running counts over every judged game; begin in the seeded test does not reset them.
   i32 hands = 0, discards = 0, deepTakes = 0;
};

class Rummy500Test : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      FrameworkTypesRegister();
      Rummy500Player::ReflectionRegister();
      Rummy500::ReflectionRegister();
      // Registers CheckedRummy500 with Rummy500 as its base, after the framework and Rummy500
      // records.
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedRummy500>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedRummy500");
      record->BaseAdd(typeid(Rummy500).name());
      ReflectionManager::TypeRegister(record);
      // The same constants are written as the script file and kept as the harness's entered
      // constants.
      harness.FileWrite("Scripts/Minigames/Rummy500.json", RummyConsts());
      harness.enteredConsts = RummyConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("Rummy500"); }

   // Posts one bare command of the given type, then runs the harness until idle, at most 400 by
   // its count.
   void Run(i32 type)
   {
      Command command;
      command.type = type;
      game.CommandPost(command, 0);
      harness.RunUntilIdle(400);
   }

   void Choose(const std::string& name)
   {
      harness.ChoosePost(Find(name));
      harness.RunUntilIdle(400);
   }

   void Drop(i32 meld, const std::string& name)
   {
      harness.DropPost(game.MeldPileGet(meld), Find(name));
      harness.RunUntilIdle(400);
   }

   // Maps a two-letter name back to rank and suit by its place in the same strings, e.g. "TD"
   // gives rank 10 and suit 2.
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Both seats human, player 0 to move with nothing taken; the named cards in the hands, the
   // discard pile (bottom first) and the meld piles, every other card in the stock, or in player
   // 1's hand when the stock is to be empty.
   void Arrange(const std::vector<std::string>& hand, const std::vector<std::string>& discard,
                const std::vector<std::vector<std::string>>& melds = {}, bool stockEmpty = false,
                const std::vector<std::string>& other = {})
   {
      PopupManager::CloseAll();
      game.players[0]->human = true;
      game.players[1]->human = true;
      // The deal finishes with both seats human, so no computer move starts, and the actions still
      // queued are dropped.
      harness.RunUntilSettled(600);
      game.ActionQueueClear();
      CardPile* stock = game.StockGet();
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         while (pile != stock && pile->cards.count > 0)
         {
            Card* card = pile->cards[pile->cards.count - 1];
            card->SelectedSet(false);
            stock->CardInsert(0, card);
         }
      }
      // Counters, scores and winner flags are reset, so each arrangement scores from zero.
      for (i32 p = 0; p < 2; ++p)
      {
         if (auto* player = dynamic_cast<Rummy500Player*>(game.players[p]))
         {
            player->CountersClear();
            player->minigameScore = 0;
            player->minigameWinner = false;
         }
      }
      harness.CardsPlace(game.PlayerHandGet(game.players[0]), hand);
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), other);
      harness.CardsPlace(game.DiscardPileGet(), discard);
      for (size_t m = 0; m < melds.size(); ++m)
      {
         harness.CardsPlace(game.MeldPileGet(static_cast<i32>(m)), melds[m]);
      }
      // With stockEmpty, every card left in the stock goes into player 1's hand, so the stock ends
      // with none.
      if (stockEmpty)
      {
         while (stock->cards.count > 0)
         {
            game.PlayerHandGet(game.players[1])->CardInsert(0, stock->cards[stock->cards.count - 1]);
         }
      }
      // The flags that end a hand are reset and player 0's turn begins afresh. A pending refresh
      // is dropped and animations finished, so the placed cards are final.
      game.allHandsVisible = false;
      game.subgameOver = false;
      game.PlayerActiveSet(0);
      game.TurnBegin();
      game.refreshPending = false;
      game.CardAnimationsFinish();
   }

   std::string Pile(const CardPile* pile)
   {
      std::string text;
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         text += (text.empty() ? "" : " ") + Name(pile->cards[i]);
      }
      return text;
   }

   CardGameHarness harness;
   CheckedRummy500 game;
};

TEST_F(Rummy500Test, TheDeal)
{
   game.players[0]->human = true;
   game.players[1]->human = true;
   harness.RunUntilSettled(600);
   EXPECT_EQ(game.PlayerHandGet(game.players[0])->cards.count, 13);
   EXPECT_EQ(game.PlayerHandGet(game.players[1])->cards.count, 13);
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 1);
   EXPECT_TRUE(game.DiscardPileGet()->CardTopGet()->faceUp);
   // 52 cards minus 13 for each hand and one upcard leave 25.
   EXPECT_EQ(game.StockGet()->cards.count, 25);
   // The player after the dealer moves first.
   EXPECT_NE(game.PlayerActiveGet(), game.DealerGet());
   EXPECT_FALSE(game.PassAllowedCheck());
   // Only the first empty meld pile shows.
   EXPECT_TRUE(game.MeldPileGet(0)->visible);
   for (i32 m = 1; m < RUMMY500_MELD_PILES; ++m)
   {
      EXPECT_FALSE(game.MeldPileGet(m)->visible) << m;
   }
}

// A deep take holds back every discard until the taken card is melded; undoing that meld holds it
// back again, and the taken card itself never goes back.
TEST_F(Rummy500Test, ADeepTakeMustBeMeldedFirst)
{
   // The discard pile runs from 3C at the bottom to 4S on top. 7D finds 7H and 7S in hand, while
   // 3C and KC have no set or run among the candidates.
   Arrange({"7H", "7S", "2C", "9D", "QS"}, {"3C", "7D", "KC", "4S"});
   EXPECT_FALSE(game.DiscardTakeCheck(Find("3C"), false)) << "no meld for it";
   EXPECT_TRUE(game.DiscardTakeCheck(Find("7D"), false));
   EXPECT_FALSE(game.DiscardTakeCheck(Find("KC"), false));
   EXPECT_TRUE(game.DiscardTakeCheck(Find("4S"), false)) << "the top card, the option off";
   EXPECT_FALSE(game.DiscardTakeCheck(Find("4S"), true)) << "the computer's strict ask";
   // Taking 7D also takes KC and 4S above it, so the hand grows from 5 to 8 and only 3C remains.
   Choose("7D");
   EXPECT_EQ(Pile(game.DiscardPileGet()), "3C");
   EXPECT_EQ(game.takenDiscardCardID, Find("7D")->id);
   EXPECT_TRUE(Find("7D")->selected);
   EXPECT_EQ(game.PlayerHandGet(game.players[0])->cards.count, 8);
   EXPECT_FALSE(game.DiscardTakeCheck(Find("3C"), false)) << "one take a turn";
   // Until 7D is melded no card may be discarded, and 7D itself never in this turn.
   for (const char* name : {"2C", "KC", "4S", "7D"})
   {
      EXPECT_FALSE(game.DiscardCheck(Find(name))) << name;
   }
   EXPECT_FALSE(game.MeldDropCheck(game.MeldPileGet(0), Find("2C")));
   EXPECT_TRUE(game.MeldDropCheck(game.MeldPileGet(0), Find("7D")));
   Drop(0, "7H");
   EXPECT_TRUE(game.MeldPileGet(1)->visible) << "the next empty pile shows";
   EXPECT_FALSE(game.MeldPileGet(2)->visible);
   Drop(0, "7S");
   Drop(0, "7D");
   EXPECT_EQ(Pile(game.MeldPileGet(0)), "7H 7S 7D");
   EXPECT_TRUE(game.DiscardCheck(Find("4S")));
   // Passes when there is no undo button at all.
   EXPECT_TRUE(game.undoButton == nullptr || game.undoButton->enabled != 0);
   Run(COMMAND_UNDO);
   EXPECT_EQ(Pile(game.MeldPileGet(0)), "7H 7S");
   // Two sevens are no meld, so the taken card is again unmelded.
   EXPECT_FALSE(game.MeldsValidCheck());
   EXPECT_FALSE(game.DiscardCheck(Find("4S"))) << "the taken card is back in the hand";
   Drop(0, "7D");
   // Undoing all removes the meld and both records of melded card ids.
   Run(COMMAND_UNDO_ALL);
   EXPECT_EQ(game.MeldPileGet(0)->cards.count, 0);
   EXPECT_EQ(game.meldedCardIDs.count, 0);
   EXPECT_EQ(dynamic_cast<Rummy500Player*>(game.players[0])->meldedCardIDs.count, 0);
   for (const char* name : {"7D", "7H", "7S"})
   {
      Drop(0, name);
   }
   // Discarding 4S ends player 0's turn, so player 1 moves.
   Choose("4S");
   EXPECT_EQ(Pile(game.DiscardPileGet()), "3C 4S");
   EXPECT_EQ(game.PlayerActiveGet(), game.players[1]);
   EXPECT_FALSE(game.cardTaken);
   Run(COMMAND_UNDO);
   // Undo in player 1's new turn leaves player 0's meld on the table.
   EXPECT_EQ(game.MeldPileGet(0)->cards.count, 3) << "a new turn has nothing to undo";
}

// A lone top discard: free to take with the option off, the taken card never discarded again that
// turn; with the option on it must meld, and be melded before the discard.
TEST_F(Rummy500Test, TheTopDiscard)
{
   // takeable: whether the top card may be taken; otherDiscardable: whether 2C may be discarded
   // right after taking it.
   const struct
   {
      const char* why;
      bool mustMeld;
      const char* top;
      bool takeable;
      bool otherDiscardable;
   } cases[] = {
       {"free take", false, "KC", true, true},
       {"free take of a meldable card", false, "8H", true, true},
       {"option on, no meld", true, "KC", false, false},
       {"option on, meldable: meld it first", true, "8H", true, false},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      Options()->ItemBoolSet("TopDiscardMustBeMeldedIfDrawn", c.mustMeld);
      // 6H and 7H in hand make a run with 8H, while KC makes nothing.
      Arrange({"6H", "7H", "2C", "4D"}, {"3S", c.top});
      EXPECT_EQ(game.DiscardTakeCheck(Find(c.top), false), c.takeable);
      if (!c.takeable)
      {
         continue;
      }
      Choose(c.top);
      EXPECT_TRUE(game.takenDiscardWasTopCard);
      EXPECT_FALSE(game.DiscardCheck(Find(c.top)));
      EXPECT_EQ(game.DiscardCheck(Find("2C")), c.otherDiscardable);
      if (std::string(c.top) == "8H")
      {
         for (const char* name : {"6H", "7H", "8H"})
         {
            Drop(0, name);
         }
         EXPECT_TRUE(game.DiscardCheck(Find("2C")));
      }
   }
   // The option is set back off after the cases.
   Options()->ItemBoolSet("TopDiscardMustBeMeldedIfDrawn", false);
}

// Pass only before taking from an empty stock; it ends the hand. A hand emptied by melds ends it
// without a discard, and so does a discard of the last card.
TEST_F(Rummy500Test, PassingAndGoingOut)
{
   // With cards left in the stock, passing is refused and playerPassed stays false.
   Arrange({"5H", "6H", "7H", "KC"}, {"2S"});
   EXPECT_FALSE(game.PassAllowedCheck());
   Run(COMMAND_PASS);
   EXPECT_FALSE(game.playerPassed);

   Arrange({"5H", "6H", "7H", "KC"}, {"2S"}, {}, true);
   EXPECT_TRUE(game.PassAllowedCheck());
   EXPECT_TRUE(game.passButton == nullptr || game.passButton->visible != 0);
   Run(COMMAND_PASS);
   EXPECT_TRUE(game.playerPassed);
   EXPECT_TRUE(game.allHandsVisible) << "passing ends the hand";
   // 5 + 6 + 7 + 10 left in player 0's hand, subtracted.
   EXPECT_EQ(game.players[0]->minigameScore, -28);
   // Player 1 holds the former stock, so its deadwood is negative.
   EXPECT_LT(game.players[1]->minigameScore, 0);

   // The drawn 8H completes the run, so all four cards go down: 5 + 6 + 7 + 8 = 26 and nothing is
   // left.
   Arrange({"5H", "6H", "7H"}, {"2S"});
   harness.CardsPlace(game.StockGet(), {"8H"});
   Choose("8H");
   EXPECT_TRUE(game.cardTaken);
   for (const char* name : {"5H", "6H", "7H", "8H"})
   {
      Drop(0, name);
   }
   EXPECT_TRUE(game.allHandsVisible) << "out without a discard";
   EXPECT_EQ(Pile(game.DiscardPileGet()), "2S");
   EXPECT_EQ(game.players[0]->minigameScore, 26);

   // KC is drawn and the run 5 + 6 + 7 = 18 is melded; KC is then the last card, and discarding it
   // ends the hand with no deadwood.
   Arrange({"5H", "6H", "7H"}, {"2S"});
   harness.CardsPlace(game.StockGet(), {"KC"});
   Choose("KC");
   for (const char* name : {"5H", "6H", "7H"})
   {
      Drop(0, name);
   }
   EXPECT_FALSE(game.allHandsVisible);
   Choose("KC");
   EXPECT_TRUE(game.allHandsVisible) << "out with the last discard";
   EXPECT_EQ(game.players[0]->minigameScore, 18);
}

// Rows from the starting positions, each pile into the shorter row; a row wider than the limit
// squeezes every pile, and a step of 0 leaves the width unrounded.
TEST_F(Rummy500Test, MeldPileRows)
{
   // Three thirteen-card runs and A 2 3 of clubs fill piles 0 to 3. Pile 4 is the first empty pile
   // and shows, while pile 5 stays hidden.
   Arrange({}, {"KC"},
           {{"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"},
            {"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS", "KS"},
            {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD", "KD"},
            {"AC", "2C", "3C"}});
   EXPECT_EQ(Name(game.MeldPileGet(0)->cards[0]), "AH") << "a run with A and 2 lies ace low";
   const struct
   {
      const char* why;
      float widthMax, step;
      float x2, x4, spacing;
   } cases[] = {
       // Rows: piles 0 and 2 in the first (608 wide), 1 and 3 in the second (408), the empty pile after
       // the second.
       {"no squeeze", 880.0f, 40.0f, 344.0f, 448.0f, 20.0f},
       // 608 rounds to 640: f = 500 / 640.
       {"squeezed", 500.0f, 40.0f, 40.0f + 304.0f * 500.0f / 640.0f, 40.0f + 408.0f * 500.0f / 640.0f,
        8.0f + 12.0f * 500.0f / 640.0f},
       {"a zero step", 500.0f, 0.0f, 40.0f + 304.0f * 500.0f / 608.0f, 40.0f + 408.0f * 500.0f / 608.0f,
        8.0f + 12.0f * 500.0f / 608.0f},
       {"a negative step", 500.0f, -10.0f, 40.0f + 304.0f * 500.0f / 608.0f, 40.0f + 408.0f * 500.0f / 608.0f,
        8.0f + 12.0f * 500.0f / 608.0f},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      // The row width limit and the rounding step are set per case and restored after the loop.
      game.meldPileRowWidthMax = c.widthMax;
      game.meldPileRowWidthStepSize = c.step;
      game.MeldPilesLayout();
      EXPECT_FLOAT_EQ(game.MeldPileGet(0)->position.x, 40.0f);
      EXPECT_FLOAT_EQ(game.MeldPileGet(1)->position.y, 296.0f);
      EXPECT_FLOAT_EQ(game.MeldPileGet(2)->position.y, 200.0f);
      EXPECT_NEAR(game.MeldPileGet(2)->position.x, c.x2, 0.01f);
      EXPECT_NEAR(game.MeldPileGet(4)->position.x, c.x4, 0.01f) << "the empty pile after the shorter row";
      EXPECT_FLOAT_EQ(game.MeldPileGet(4)->position.y, 296.0f);
      // The card spacing is scaled between MeldPileCardOffsetMin 8 and Max 20 as 8 + 12 f. For
      // example, f = 500 / 640 = 0.78125 gives 17.375.
      EXPECT_NEAR(game.MeldPileGet(3)->cardPositionOffset.x, c.spacing, 0.01f);
      EXPECT_TRUE(game.MeldPileGet(4)->visible);
      EXPECT_FALSE(game.MeldPileGet(5)->visible);
   }
   game.meldPileRowWidthMax = 880.0f;
   game.meldPileRowWidthStepSize = 40.0f;
}

// Scores from the rules: each card to whoever melded it, aces by their meld, the hands by the
// option, 500 with a lead wins and a tie plays on.
TEST_F(Rummy500Test, HandScores)
{
   // One row per meld: its cards and, per card, 0 or 1 for the player who melded it.
   struct Meld
   {
      std::vector<std::string> cards;
      std::vector<i32> melders;
   };
   // clang-format off
   const struct
   {
      const char* why;
      const char* low;
      const char* scoring;
      std::vector<Meld> melds;
      std::vector<std::string> hand0, hand1;
      i32 before0, before1;
      i32 meld0, meld1, score0, score1;
      // 0 or 1 for the player who wins the game, -1 when no one wins yet.
      i32 winner;
   } cases[] = {
       {"a lay-off scores for whoever laid it off", "Pip", "SubtractFromLoser",
        {{{"5H", "6H", "7H", "8H"}, {1, 1, 1, 0}}}, {}, {"KC"}, 0, 0, 8, 18, 8, 8, -1},
       {"the ace low in A-2-3", "Pip", "SubtractFromLoser", {{{"AH", "2H", "3H"}, {0, 0, 0}}}, {}, {}, 0, 0,
        6, 0, 6, 0, -1},
       {"the ace low at five points", "5Points", "SubtractFromLoser", {{{"AH", "2H", "3H"}, {0, 0, 0}}}, {}, {},
        0, 0, 15, 0, 15, 0, -1},
       {"the ace high in Q-K-A", "Pip", "SubtractFromLoser", {{{"QH", "KH", "AH"}, {0, 0, 0}}}, {}, {}, 0, 0,
        35, 0, 35, 0, -1},
       {"aces high in a set", "5Points", "SubtractFromLoser", {{{"AH", "AS", "AD"}, {0, 1, 0}}}, {}, {}, 0, 0,
        30, 15, 30, 15, -1},
       {"an ace in hand counts 15 against him", "Pip", "SubtractFromLoser",
        {{{"9C", "TC", "JC"}, {0, 0, 0}}}, {}, {"AD", "4S"}, 0, 0, 29, 0, 29, -19, -1},
       {"or goes to the opponent", "5Points", "AddToWinner",
        {{{"9C", "TC", "JC"}, {0, 0, 0}}}, {"2H"}, {"AD", "4S"}, 0, 0, 25, 0, 45, 5, -1},
       {"500 with a lead wins", "Pip", "SubtractFromLoser",
        {{{"9C", "TC", "JC"}, {0, 0, 0}}}, {}, {}, 480, 490, 29, 0, 509, 490, 0},
       {"the computer can win", "Pip", "SubtractFromLoser",
        {{{"9C", "TC", "JC"}, {1, 1, 1}}}, {}, {}, 480, 490, 0, 29, 480, 519, 1},
       {"a tie at 500 plays on", "Pip", "SubtractFromLoser",
        {{{"4C", "5C", "6C"}, {0, 0, 0}}, {{"4H", "5H", "6H"}, {1, 1, 1}}}, {}, {}, 495, 495, 15, 15, 510, 510, -1},
       {"scores saturate", "Pip", "AddToWinner",
        {{{"9C", "TC", "JC"}, {0, 0, 0}}}, {}, {"KH"}, INT_MAX - 20, 0, 29, 0, INT_MAX, 0, 0},
   };
   // clang-format on
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      Options()->ItemStringSet("LowCardValue", c.low);
      Options()->ItemStringSet("UnmeldedCardScoring", c.scoring);
      std::vector<std::vector<std::string>> piles;
      for (const Meld& meld : c.melds)
      {
         piles.push_back(meld.cards);
      }
      Arrange(c.hand0, {"2S"}, piles, false, c.hand1);
      auto* p0 = dynamic_cast<Rummy500Player*>(game.players[0]);
      auto* p1 = dynamic_cast<Rummy500Player*>(game.players[1]);
      // Each card's id goes into its melder's record, as a drop would. In the first case player 1
      // melds 5H 6H 7H = 18 and player 0 lays off 8H = 8, and player 1's KC costs 10, so both end
      // at 8.
      for (const Meld& meld : c.melds)
      {
         for (size_t i = 0; i < meld.cards.size(); ++i)
         {
            auto* melder = meld.melders[i] == 0 ? p0 : p1;
            melder->meldedCardIDs.Insert(Find(meld.cards[i])->id, melder->meldedCardIDs.count);
         }
      }
      p0->minigameScore = c.before0;
      p1->minigameScore = c.before1;
      game.players[1]->human = false;
      // Scores the arranged hand directly, without playing it. In the saturating case INT_MAX - 20
      // + 29 + 10 is held at INT_MAX.
      game.HandScore();
      EXPECT_EQ(p0->meldPoints, c.meld0);
      EXPECT_EQ(p1->meldPoints, c.meld1);
      EXPECT_EQ(p0->minigameScore, c.score0);
      EXPECT_EQ(p1->minigameScore, c.score1);
      EXPECT_EQ(p0->minigameWinner, c.winner == 0);
      EXPECT_EQ(p1->minigameWinner, c.winner == 1);
      // The panel line counts the same cards.
      EXPECT_EQ(game.PlayerMeldValueGet(p0, 3), c.meld0);
      // A win or loss is queued after the hand; otherwise the hand is over.
      bool over = false, won = false, lost = false;
      // A win queues ACTION_GAME_WIN, a loss for player 0 queues ACTION_GAME_LOSE, and otherwise
      // ACTION_SUBGAME_OVER is queued.
      for (i32 i = 0; i < game.actionQueue.count; ++i)
      {
         over = over || game.actionQueue[i].type == ACTION_SUBGAME_OVER;
         won = won || game.actionQueue[i].type == ACTION_GAME_WIN;
         lost = lost || game.actionQueue[i].type == ACTION_GAME_LOSE;
      }
      EXPECT_EQ(over, c.winner < 0);
      EXPECT_EQ(won, c.winner == 0);
      EXPECT_EQ(lost, c.winner == 1);
      // The queue is cleared, so queued actions never run between cases.
      game.ActionQueueClear();
      game.players[1]->human = true;
   }
   Options()->ItemStringSet("LowCardValue", "Pip");
   Options()->ItemStringSet("UnmeldedCardScoring", "SubtractFromLoser");
}

// The computer's decisions on fixed tables, each one command or a run of drops. taken: a card was
// already taken this turn (the named one from the discard pile's top, when given).
TEST_F(Rummy500Test, TheComputersChoices)
{
   // clang-format off
   const struct
   {
      const char* why;
      const char* low;
      std::vector<std::string> hand, discard, stock;
      bool stockEmpty;
      // taken: the turn is past its take; takenTop: the named card came from the top of the
      // discard pile.
      bool taken;
      const char* takenCard;
      bool takenTop;
      std::vector<std::vector<std::string>> melds;
      std::vector<std::string> commands;
   } cases[] = {
       {"takes the second card up for a set", "Pip", {"7H", "7S", "2C", "9D"}, {"3C", "7D", "KC", "4S"}, {}, false,
        false, nullptr, false, {}, {"choose 7D"}},
       {"then melds the set with it", "Pip", {"7H", "7S", "2C", "9D", "7D", "KC", "4S"}, {"3C"}, {}, false,
        true, "7D", false, {}, {"drop0 7H", "drop0 7S", "drop0 7D"}},
       {"strict: no meld, so the stock", "Pip", {"7H", "2C", "9D"}, {"3C", "4S"}, {"QD"}, false,
        false, nullptr, false, {}, {"choose QD"}},
       {"the taken top card before a better meld", "Pip", {"KH", "KS", "KD", "4C", "5C", "3C", "9S"}, {"2S"}, {},
        false, true, "3C", true, {}, {"drop0 3C", "drop0 4C", "drop0 5C"}},
       {"without a taken card, the best meld", "Pip", {"KH", "KS", "KD", "4C", "5C", "3C", "9S"}, {"2S"}, {},
        false, true, nullptr, false, {}, {"drop0 KH", "drop0 KS", "drop0 KD"}},
       {"a lay-off onto its pile", "Pip", {"8H", "2C"}, {"2S"}, {}, false, true, nullptr, false,
        {{"5H", "6H", "7H"}}, {"drop0 8H"}},
       {"empty stock, no usable discard: pass", "Pip", {"7H", "2C", "9D"}, {"3C", "4S"}, {}, true,
        false, nullptr, false, {}, {"pass"}},
       {"equal values: the set found first", "5Points", {"4H", "4S", "4D", "6C", "7C", "8C", "KS"}, {"2S"}, {},
        false, true, nullptr, false, {}, {"drop0 4H", "drop0 4S", "drop0 4D"}},
       {"the lowest discard that gives nothing away", "Pip", {"3H", "5C", "9D", "KS"}, {"4H", "2H"}, {}, false,
        true, nullptr, false, {}, {"choose 5C"}},
       {"every discard gives a meld: the lowest", "Pip", {"9D", "3H"}, {"4H", "5H", "7D", "8D"}, {}, false,
        true, nullptr, false, {}, {"choose 3H"}},
       {"the pile gives a lay-off already: the lowest", "Pip", {"9D", "3H"}, {"KC"}, {}, false,
        true, nullptr, false, {{"TC", "JC", "QC"}}, {"choose 3H"}},
   };
   // clang-format on
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      Options()->ItemStringSet("LowCardValue", c.low);
      // The case's stock cards are placed on top after Arrange. When stockEmpty is set, only they
      // remain in the stock.
      Arrange(c.hand, c.discard, c.melds, c.stockEmpty);
      harness.CardsPlace(game.StockGet(), c.stock);
      // The turn's take state is set directly, to start the computer mid-turn.
      game.cardTaken = c.taken;
      game.takenDiscardCardID = c.takenCard ? Find(c.takenCard)->id : -1;
      game.takenDiscardWasTopCard = c.takenTop;
      // Recording keeps the table unchanged, so every noted command is decided from this one
      // position. A run of drops is recorded in full because none of them is carried out.
      game.recording = true;
      game.recorded.clear();
      game.AITurnTake();
      harness.RunUntilIdle(400);
      game.recording = false;
      std::vector<std::string> got;
      for (const Command& command : game.recorded)
      {
         if (command.type == COMMAND_CARD_CHOOSE)
         {
            got.push_back("choose " + Name(game.CardGet(command.intParam0)));
         }
         else if (command.type == COMMAND_CARD_DROP)
         {
            const CardPile* pile = game.CardPileByIDGet(command.intParam0);
            // -9 marks a drop whose pile id matches no pile.
            got.push_back("drop" + std::to_string(pile ? pile->secondaryID : -9) + " " +
                          Name(game.CardGet(command.intParam1)));
         }
         else
         {
            got.push_back(command.type == COMMAND_PASS ? "pass" : "other");
         }
      }
      EXPECT_EQ(got, c.commands);
      // Arrange does not reset the taken card, so it is cleared here for the next case.
      game.ActionQueueClear();
      game.takenDiscardCardID = -1;
   }
   Options()->ItemStringSet("LowCardValue", "Pip");
}

// The computer melds its last cards and the hand ends without a discard.
TEST_F(Rummy500Test, TheComputerGoesOutByMelding)
{
   // Player 0 is a computer that draws 8H and melds 5H 6H 7H 8H, scoring 26. Judging counts the
   // finished hand once.
   Arrange({"5H", "6H", "7H"}, {"2S"});
   harness.CardsPlace(game.StockGet(), {"8H"});
   game.players[0]->human = false;
   game.judging = true;
   // At most 2000 frames, so a stalled turn fails instead of hanging.
   for (i32 frame = 0; frame < 2000 && !game.allHandsVisible; ++frame)
   {
      harness.Frame();
   }
   EXPECT_TRUE(game.allHandsVisible);
   EXPECT_EQ(Pile(game.MeldPileGet(0)), "5H 6H 7H 8H");
   EXPECT_EQ(Pile(game.DiscardPileGet()), "2S");
   EXPECT_EQ(game.players[0]->minigameScore, 26);
   EXPECT_EQ(game.hands, 1);
}

// WCAG contrast of two sRGB colours, channels 0 to 1.
double Rummy500ContrastGet(const double a[3], const double b[3])
{
   // Linearises each sRGB channel and weights them into relative luminance.
   auto luminance = [](const double c[3])
   {
      double l[3];
      for (int i = 0; i < 3; ++i)
      {
         l[i] = c[i] <= 0.04045 ? c[i] / 12.92 : std::pow((c[i] + 0.055) / 1.055, 2.4);
      }
      return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
   };
   const double la = luminance(a);
   const double lb = luminance(b);
   // The lighter luminance over the darker, each plus 0.05. White on black gives 1.05 / 0.05 = 21,
   // and equal colours give 1.
   return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The cards the computer lays down are told apart by the marked tint, and that tint leaves every
// ink of the card art (black, red and the four-colour deck's blue and green) about as readable on
// the face as on a plain one: the player reads those cards to lay off on them.
TEST_F(Rummy500Test, TheComputersMeldsAreTintedAndStayReadable)
{
   // Player 1 holds three kings, and player 0's run 5H 6H 7H is on the table.
   Arrange({"2C", "9D"}, {"2S"}, {{"5H", "6H", "7H"}}, false, {"KH", "KS", "KD", "4C", "JD"});
   auto* human = dynamic_cast<Rummy500Player*>(game.players[0]);
   ASSERT_NE(human, nullptr);
   for (const char* name : {"5H", "6H", "7H"})
   {
      human->meldedCardIDs.Insert(Find(name)->id, human->meldedCardIDs.count);
   }
   harness.CardsPlace(game.StockGet(), {"3D"});
   game.players[1]->human = false;
   game.PlayerActiveSet(1);
   game.TurnBegin();
   // Runs until the turn is back with player 0 and the computer's three kings lie on pile 1, at
   // most 2000 frames.
   for (i32 frame = 0; frame < 2000 && !(game.playerActiveID == 0 && game.MeldPileGet(1)->cards.count == 3);
        ++frame)
   {
      harness.Frame();
   }
   ASSERT_EQ(Pile(game.MeldPileGet(1)), "KH KS KD") << "the computer laid down no kings";
   for (const char* name : {"KH", "KS", "KD"})
   {
      EXPECT_TRUE(Find(name)->marked) << name << " is the computer's";
   }
   for (const char* name : {"5H", "6H", "7H", "2C", "9D"})
   {
      EXPECT_FALSE(Find(name)->marked) << name << " is the human's";
   }

   const double face[3] = {CARD_MARKED_COLOR.r / 255.0, CARD_MARKED_COLOR.g / 255.0,
                           CARD_MARKED_COLOR.b / 255.0};
   const double white[3] = {1.0, 1.0, 1.0};
   const double inks[][3] = {{0.08, 0.08, 0.10}, {0.80, 0.08, 0.10}, {0.10, 0.25, 0.75}, {0.05, 0.50, 0.18}};
   for (const auto& ink : inks)
   {
      // The tint is modelled as multiplying each ink channel by the marked face colour.
      const double tinted[3] = {ink[0] * face[0], ink[1] * face[1], ink[2] * face[2]};
      const double plain = Rummy500ContrastGet(white, ink);
      const double marked = Rummy500ContrastGet(face, tinted);
      // A marked card must keep 70 percent of the plain card's contrast and still reach 4.5.
      EXPECT_GE(marked, 0.7 * plain) << "ink " << ink[0] << "|" << ink[1] << "|" << ink[2];
      EXPECT_GE(marked, 4.5) << "ink " << ink[0] << "|" << ink[1] << "|" << ink[2];
   }
}

// The sheet after a hand keeps the layer's title and deals on; after the deciding hand it names the
// winner and starts a new game.
TEST_F(Rummy500Test, TheResults)
{
   // Player 0 has 9C TC JC melded, worth 29, and no hand. Player 1 holds KH, which under
   // SubtractFromLoser costs only player 1.
   Arrange({}, {"2S"}, {{"9C", "TC", "JC"}}, false, {"KH"});
   auto* p0 = dynamic_cast<Rummy500Player*>(game.players[0]);
   for (const char* name : {"9C", "TC", "JC"})
   {
      p0->meldedCardIDs.Insert(Find(name)->id, p0->meldedCardIDs.count);
   }
   Rummy500ResultsPopup& results = Rummy500ResultsPopup::instance;
   results.game = &game;
   game.HandScore();
   EXPECT_FALSE(p0->minigameWinner);
   game.ActionQueueClear();
   // Continuing after a hand that decides nothing keeps the game running and deals the next hand.
   results.ResultsContinue();
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_EQ(p0->minigameScore, 29) << "the next hand keeps the score";
   EXPECT_EQ(p0->meldedCardIDs.count, 0);
   harness.RunUntilSettled(600);
   EXPECT_EQ(game.PlayerHandGet(game.players[0])->cards.count, 13);

   Arrange({}, {"2S"}, {{"9C", "TC", "JC"}}, false, {"KH"});
   for (const char* name : {"9C", "TC", "JC"})
   {
      p0->meldedCardIDs.Insert(Find(name)->id, p0->meldedCardIDs.count);
   }
   // 490 + 29 = 519 reaches 500 with a lead, so player 0 wins.
   p0->minigameScore = 490;
   game.HandScore();
   EXPECT_TRUE(p0->minigameWinner);
   // Lets the queued win run, which sets the game's result.
   harness.RunUntilIdle(2000);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   results.ResultsContinue();
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   // A new game makes its players anew.
   EXPECT_EQ(game.players[0]->minigameScore, 0);
   // The popup is a shared instance, so its game is unset before this test's game goes away.
   results.game = nullptr;
}

// The end of a run as saved text with the game timer removed. The uninterrupted and reloaded runs
// are compared by it.
std::string FinalDocument(Rummy500& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

// Plays on; the results' OK runs headless after each hand.
template <class Stop> bool GamePlay(CardGameHarness& harness, Rummy500& game, i32 maxFrames, Stop stopAt)
{
   // stopAt is asked before each frame. Returns true when the game ends or stopAt says stop, and
   // false when maxFrames run out.
   Rummy500ResultsPopup& results = Rummy500ResultsPopup::instance;
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (game.gameResult != MINIGAME_RESULT_RUNNING || stopAt(frame))
      {
         return true;
      }
      harness.Frame();
      // A results sheet shown while the game still runs is closed and continued, as pressing OK
      // would. The sheet after the deciding hand is left open.
      if (PopupManager::IndexGet(&results) >= 0 && game.gameResult == MINIGAME_RESULT_RUNNING)
      {
         EXPECT_EQ(results.game, &game);
         PopupManager::Close(&results);
         results.ResultsContinue();
      }
   }
   return false;
}

TEST_F(Rummy500Test, SeededGamesOfComputerPlayers)
{
   harness.ConservedEveryFrame();
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   // One game, reloaded from a save.
   const i32 games = 1;
#else
   const i32 games = 500;
#endif
   const i32 frameCap = 200000;
   i32 reloads = 0;
   i32 hands = 0, deepTakes = 0;
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // Options vary with the seed: odd seeds use Pip, multiples of 3 use AddToWinner, and
      // multiples of 5 turn the top-discard rule on. Seed 15, for example, gets all three.
      Options()->ItemStringSet("LowCardValue", seed % 2 ? "Pip" : "5Points");
      Options()->ItemStringSet("UnmeldedCardScoring", seed % 3 ? "SubtractFromLoser" : "AddToWinner");
      Options()->ItemBoolSet("TopDiscardMustBeMeldedIfDrawn", seed % 5 == 0);
      // The seeds depend only on seed, so a second begin replays the same game.
      auto begin = [&](CheckedRummy500& which)
      {
         which.judging = true;
         which.melder.clear();
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // Player 0 is made a computer too, so both seats play alone.
         which.players[0]->human = false;
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, frameCap, [](i32) { return false; })) << "the game hung";
      EXPECT_EQ(game.gameResult, MINIGAME_RESULT_LOST);
      EXPECT_TRUE(game.players[0]->minigameWinner || game.players[1]->minigameWinner);
      for (i32 p = 0; p < 2; ++p)
      {
         if (game.players[p]->minigameWinner)
         {
            EXPECT_GE(game.players[p]->minigameScore, RUMMY500_WINNING_SCORE);
            EXPECT_GT(game.players[p]->minigameScore, game.players[1 - p]->minigameScore);
         }
      }
      // Only every tenth seed replays with a save, unless fewer than ten games run, in which case
      // each does.
      if (seed % 10 != 0 && games >= 10)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      // The stop frame is 20 to 619. For seed 10, 79190 % 600 = 590, so play stops at frame 610.
      const i32 stop = 20 + (seed * 7919) % 600;
      ASSERT_TRUE(GamePlay(harness, game, frameCap, [&](i32 frame) { return frame >= stop; }));
      // A game that ended before the stop frame has no mid-game state to save.
      if (game.gameResult != MINIGAME_RESULT_RUNNING)
      {
         continue;
      }
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedRummy500 fresh;
      // The fresh game enters with other numbers, so its state must come entirely from the load.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving right after the load must reproduce the saved text exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, frameCap, [](i32) { return false; })) << "the loaded game hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The harness goes back to the main game for the next seed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // The game's counters have run over every seed, since begin resets only melder.
   hands += game.hands;
   deepTakes += game.deepTakes;
   harness.afterFrame = nullptr;
   EXPECT_GT(reloads, 0);
   // On average each game must take more than one hand.
   EXPECT_GT(hands, games);
   EXPECT_GT(deepTakes, 0);
   EXPECT_GT(game.discards, 0);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
