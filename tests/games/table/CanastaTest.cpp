// Canasta headless: meld legality, the turn-end and take rules, the projection, the minimum, the
// hand's scores and the game's end as tables; the deal, the first upcard, red threes, the pile's
// transfer, undo, the go-out question, the meld slots and a mid-turn save; the computer player's
// decisions and plans on fixed tables; then seeded whole games of four computer seats judged by the
// rules: every card kept, every move legal, and a save at a random frame continuing to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeObject.h"
#include "games/table/Canasta.h"
#include "games/table/CanastaPopups.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/DocumentTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
const char* const SLOT_RANKS[] = {"Ace",   "King", "Queen", "Jack", "Ten",   "Nine", "Eight",
                                  "Seven", "Six",  "Five",  "Four", "Three", "Three"};

std::string CanastaConsts()
{
   std::string melds;
   for (i32 team = 0; team < 2; ++team)
   {
      for (i32 i = 0; i < 13; ++i)
      {
         melds += std::string(melds.empty() ? "" : ", ") + "{\"Rank\": \"" + SLOT_RANKS[i] +
                  "\", \"NorthSouth\": " + (team == 0 ? "true" : "0") +
                  ", \"Red\": " + (i == 12 ? "1" : "false") + ", \"PositionOffset\": \"" +
                  std::to_string(51 + 66 * i) + "|" + (team == 0 ? "452" : "238") + "\"}";
      }
   }
   return R"({"DelayCardDeal": 10, "DelayCardFlip": 5, "DelayAIAction": 50, "DelayAITurnBegin": 20,
      "DelayGameOver": 100, "DelayDialog": 10,
      "CardPileTemplates": {"CanastaMeld": {"CardPositionOffset": "0|1.5"}, "CanastaMeldMovement": {}},
      "MeldPilePositionOffset": "32|62", "MeldMovementPilePositionOffset": "32|62",
      "MeldRankTextColor": "1|2|3|255", "MeldRedRankTextColor": "200|0|0|255",
      "MeldCanastaTextColorNatural": "250|220|0|255", "MeldCanastaTextColorMixed": "0|0|250|255",
      "MeldTemplate": {"Bounds": "0|0|64|124", "Children": [
         {"Type": "PressButton", "Name": "Button", "Bounds": "0|0|64|124"},
         {"Type": "Label", "Name": "RankLabel"},
         {"Type": "NumberLabel", "Name": "CardCountNatural"}, {"Type": "NumberLabel", "Name": "CardCountMixed"},
         {"Type": "NumberLabel", "Name": "WildCount"}, {"Type": "Label", "Name": "RunLabelNatural"},
         {"Type": "Label", "Name": "RunLabelMixed"}, {"Type": "Label", "Name": "WildLabel"},
         {"Type": "Label", "Name": "CanastaIndicator"}]},
      "Melds": [)" +
          melds + R"(],
      "CardPiles": [{"Type": "Draw", "Position": "500|406"}, {"Type": "Discard", "Position": "570|406"},
         {"Type": "Hand", "OwnerID": 0, "Position": "650|656", "CardPositionOffset": "28|0"},
         {"Type": "Hand", "OwnerID": 1, "Position": "160|192", "CardPositionOffset": "10|0"},
         {"Type": "Hand", "OwnerID": 2, "Position": "480|192", "CardPositionOffset": "10|0"},
         {"Type": "Hand", "OwnerID": 3, "Position": "800|192", "CardPositionOffset": "10|0"}]})";
}

const std::string RANKS = "XA23456789TJQK";
const std::string SUITS = "HSDC";

std::string Name(const Card* card)
{
   if (!card)
   {
      return "-";
   }
   return std::string(1, RANKS[static_cast<size_t>(card->rank)]) +
          (card->suit < 0 ? 'X' : SUITS[static_cast<size_t>(card->suit)]);
}

i32 Value(i32 rank)
{
   return rank == 0 ? 50 : rank <= 2 ? 20 : rank <= 7 ? 5 : 10;
}

// The rules' judge: a meld as the rules read it, both of its piles together.
struct MeldSeen
{
   i32 naturals = 0;
   i32 wilds = 0;
};

class CheckedCanasta : public Canasta
{
 public:
   using Canasta::MeldSlotWidgetCreate;

   std::map<i32, MeldSeen> Melds(i32 team)
   {
      std::map<i32, MeldSeen> melds;
      for (i32 s = 0; s < meldSlots.count; ++s)
      {
         const CanastaMeldSlot* slot = meldSlots[s];
         if (slot->red || slot->northSouth != (team == 0))
         {
            continue;
         }
         for (const CardPile* pile : {slot->movementPile, slot->meldPile})
         {
            for (i32 i = 0; i < pile->cards.count; ++i)
            {
               (pile->cards[i]->rank == slot->rank ? melds[slot->rank].naturals : melds[slot->rank].wilds)++;
            }
         }
      }
      return melds;
   }

   // The team's meld points from the table: melds of three or more (or any, with short), canastas.
   i32 MeldPoints(i32 team, bool withShort)
   {
      i32 points = 0;
      for (i32 s = 0; s < meldSlots.count; ++s)
      {
         const CanastaMeldSlot* slot = meldSlots[s];
         if (slot->red || slot->northSouth != (team == 0))
         {
            continue;
         }
         i32 n = 0;
         i32 value = 0;
         bool wild = false;
         for (const CardPile* pile : {slot->movementPile, slot->meldPile})
         {
            for (i32 i = 0; i < pile->cards.count; ++i)
            {
               n++;
               value += Value(pile->cards[i]->rank);
               wild = wild || pile->cards[i]->rank == 0 || pile->cards[i]->rank == 2;
            }
         }
         if (n >= 3 || (withShort && n > 0))
         {
            points += value + (n >= 7 ? (wild ? 300 : 500) : 0);
         }
      }
      return points;
   }
   i32 Minimum(i32 team)
   {
      const i32 score = teams[team]->minigameScoreSubgameBegin;
      return score < 0 ? 15 : score <= 1495 ? 50 : score <= 2995 ? 90 : 120;
   }
   bool Met(i32 team) { return MeldPoints(team, false) >= Minimum(team); }
   // The turn's end as the rules read it, with the melds as they lie: proper melds, the minimum, and
   // a canasta and the partner's leave when the hand is empty.
   void TurnEndJudge(i32 team, bool out, i32 laidRank = -1, const Card* laid = nullptr)
   {
      bool canasta = false;
      bool any = false;
      std::map<i32, MeldSeen> melds = Melds(team);
      i32 extraPoints = 0;
      if (laid)
      {
         (laid->rank == laidRank ? melds[laidRank].naturals : melds[laidRank].wilds)++;
         extraPoints = Value(laid->rank);
      }
      for (const auto& meld : melds)
      {
         const i32 n = meld.second.naturals;
         const i32 w = meld.second.wilds;
         any = any || n + w > 0;
         EXPECT_TRUE(n + w == 0 || (n + w >= 3 && n >= w && w <= 3))
             << "an improper meld of rank " << meld.first << ": " << n << "+" << w;
         canasta = canasta || (n + w >= 7 && meld.first != 3);
      }
      if (any || out)
      {
         EXPECT_GE(MeldPoints(team, true) + extraPoints, Minimum(team)) << "short of the minimum";
      }
      if (out)
      {
         EXPECT_TRUE(canasta) << "out without a canasta";
         EXPECT_FALSE(goOutPermissionRequested && !goOutPermissionGranted) << "out against the partner";
      }
   }
   // A move of the computer, judged before it runs from the rules alone: the draw or a take the rules
   // allow, lays onto the team's own melds of the card's rank, and a discard or last lay that ends the
   // turn with proper melds.
   bool CommandExecute(const Command& command) override
   {
      const Team* team = TeamOfPlayerGet(PlayerActiveGet());
      const CardPile* hand = PlayerHandGet(PlayerActiveGet());
      const Player* active = PlayerActiveGet();
      const bool computer = judging && active && !active->human && team && hand;
      Card* card = nullptr;
      CardPile* pile = nullptr;
      if (computer && command.type == COMMAND_CARD_CHOOSE)
      {
         card = CardGet(command.intParam0);
         EXPECT_EQ(state, CanastaStateDraw) << "a choice out of the draw";
         if (card && card == DiscardPileGet()->CardTopGet())
         {
            pile = DiscardPileGet();
            const i32 r = card->rank;
            EXPECT_TRUE(r != 0 && r != 2 && r != 3) << "took a wild card or a three";
            i32 h = 0;
            i32 w = 0;
            for (i32 i = 0; i < hand->cards.count; ++i)
            {
               h += hand->cards[i]->rank == r ? 1 : 0;
               w += hand->cards[i]->rank == 0 || hand->cards[i]->rank == 2 ? 1 : 0;
            }
            const MeldSeen meld = Melds(team->id)[r];
            if (discardPileFrozen || !Met(team->id))
            {
               EXPECT_GE(h, 2) << "took a frozen pile or an opening without a natural pair";
            }
            w += meld.wilds;
            EXPECT_GE(h + meld.naturals + 1 + std::min(std::min(h + meld.naturals, w), 3), 3)
                << "no meld to take to";
            takes++;
         }
         else
         {
            EXPECT_TRUE(card && card == StockGet()->CardTopGet()) << "chose neither the stock nor the pile";
         }
      }
      if (computer && command.type == COMMAND_CARD_DROP)
      {
         card = CardGet(command.intParam1);
         pile = CardPileByIDGet(command.intParam0);
         if (pile == hand)
         {
            // The draw's own move.
            EXPECT_TRUE(card && card->pile == StockGet()) << "into the hand from elsewhere than the stock";
            return Canasta::CommandExecute(command);
         }
         EXPECT_EQ(state, CanastaStatePlay) << "a lay or a discard out of play";
         EXPECT_FALSE(cardDiscarded) << "a move after the discard";
         EXPECT_TRUE(card && card->pile == hand) << "a card not from the hand";
         const bool out = hand->cards.count == 1;
         if (pile == DiscardPileGet())
         {
            TurnEndJudge(team->id, out);
            discards++;
         }
         else
         {
            const CanastaMeldSlot* slot = MeldSlotOfPileGet(pile);
            EXPECT_TRUE(slot && !slot->red && slot->northSouth == (team->id == 0))
                << "laid on a foreign slot";
            if (slot && card)
            {
               const bool wild = card->rank == 0 || card->rank == 2;
               const MeldSeen meld = Melds(team->id)[slot->rank];
               EXPECT_TRUE(wild ? slot->rank != 3 && meld.wilds < 3 : card->rank == slot->rank)
                   << Name(card) << " on rank " << slot->rank;
               if (slot->rank == 3)
               {
                  for (i32 i = 0; i < hand->cards.count; ++i)
                  {
                     EXPECT_TRUE(hand->cards[i]->rank == 3 && hand->cards[i]->suit % 2 == 1)
                         << "black threes laid with other cards in hand";
                  }
               }
               if (out)
               {
                  // Judged as if the card lay there already.
                  TurnEndJudge(team->id, true, slot->rank, card);
               }
               lays++;
            }
         }
      }
      if (judging &&
          (command.type == COMMAND_CANASTA_PERMISSION_YES || command.type == COMMAND_CANASTA_PERMISSION_NO))
      {
         EXPECT_EQ(state, CanastaStateGoOutPermission);
         EXPECT_EQ(command.type, COMMAND_CANASTA_PERMISSION_YES) << "the computer partner always grants";
      }
      if (judging && command.type == COMMAND_CANASTA_GO_OUT_ASK)
      {
         EXPECT_GT(StockGet()->cards.count, 0) << "asked with an empty stock";
         asks++;
      }
      if (judging && command.type == COMMAND_CANASTA_HAND_END)
      {
         EXPECT_EQ(StockGet()->cards.count, 0) << "ended with cards in the stock";
      }
      const bool result = Canasta::CommandExecute(command);
      // A computer step the rules refuse would come again on every idle frame.
      if (computer && card && pile && card->pile != pile &&
          !(pile == DiscardPileGet() && cardFromDiscardPileID == card->id))
      {
         ADD_FAILURE() << "a refused computer step: " << Name(card) << " to pile " << pile->id;
      }
      return result;
   }
   // A card that lay on a meld and goes back to a hand or to the discard pile: a turn taken back,
   // seen on the table whatever the game counts.
   void CardPileCardAddedNotify(CardPile* pile, Card* card) override
   {
      Canasta::CardPileCardAddedNotify(pile, card);
      const CanastaMeldSlot* slot = MeldSlotOfPileGet(pile);
      if (slot && !slot->red)
      {
         onMelds.insert(card);
         return;
      }
      if (onMelds.erase(card) > 0 && judging &&
          (pile->type == CARD_PILE_TYPE_HAND || pile == DiscardPileGet()))
      {
         ADD_FAILURE() << "a turn taken back: " << Name(card) << " went from a meld to pile " << pile->id;
      }
   }
   void GameNew() override
   {
      onMelds.clear();
      Canasta::GameNew();
   }
   void TurnBegin() override
   {
      Canasta::TurnBegin();
      const Team* team = TeamOfPlayerGet(PlayerActiveGet());
      if (team)
      {
         metAtTurnBegin[team->id] = Met(team->id) ? 1 : 0;
      }
   }
   void HandEnd() override
   {
      i32 before[2] = {teams[0]->minigameScore, teams[1]->minigameScore};
      bool out[2] = {false, false};
      bool met[2] = {Met(0), Met(1)};
      for (i32 p = 0; p < 4; ++p)
      {
         out[p % 2] = out[p % 2] || PlayerHandGet(players[p])->cards.count == 0;
      }
      Canasta::HandEnd();
      if (!judging)
      {
         return;
      }
      hands++;
      // The hand's score from the table alone: melds of three or more, canastas, red threes (against
      // a team without its minimum when the others went out), the cards left, going out.
      for (i32 t = 0; t < 2; ++t)
      {
         i32 expected = MeldPoints(t, false);
         for (i32 s = 0; s < meldSlots.count; ++s)
         {
            const CanastaMeldSlot* slot = meldSlots[s];
            const i32 n = slot->movementPile->cards.count + slot->meldPile->cards.count;
            if (slot->northSouth == (t == 0) && slot->red)
            {
               expected += (n == 4 ? 800 : 100 * n) * (out[1 - t] && !met[t] ? -1 : 1);
            }
         }
         for (i32 p = 0; p < 4; ++p)
         {
            const CardPile* hand = PlayerHandGet(players[p]);
            for (i32 i = 0; p % 2 == t && i < hand->cards.count; ++i)
            {
               expected -= Value(hand->cards[i]->rank);
            }
         }
         if (out[t])
         {
            wentOut++;
            const i32 known = metAtTurnBegin[t];
            const bool metBefore =
                known < 0 ? dynamic_cast<CanastaTeam*>(teams[t])->initialMeldMadeTurnBegin : known == 1;
            expected += metBefore ? 100 : 200;
         }
         EXPECT_EQ(teams[t]->minigameScore - before[t], expected) << "team " << t;
      }
   }
   // The oracle's own record of each team's minimum at its last turn's begin; -1 unknown (loaded).
   i32 metAtTurnBegin[2] = {-1, -1};
   std::set<const Card*> onMelds;
   i32 takes = 0;
   i32 lays = 0;
   i32 asks = 0;
   i32 wentOut = 0;
   bool judging = false;
   i32 hands = 0;
   i32 discards = 0;
};

class CanastaTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      FrameworkTypesRegister();
      CanastaTeam::ReflectionRegister();
      Canasta::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedCanasta>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedCanasta");
      record->BaseAdd(typeid(Canasta).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Canasta.json", CanastaConsts());
      harness.enteredConsts = CanastaConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      harness.Leave();
      ReflectionManager::Deinit();
   }

   // Every card of the game in exactly one pile, 108 of them.
   static ::testing::AssertionResult Conserved(Canasta& which)
   {
      std::set<const Card*> seen;
      for (i32 p = 0; p < which.cardPiles.count; ++p)
      {
         const CardPile* pile = which.cardPiles[p];
         for (i32 i = 0; i < pile->cards.count; ++i)
         {
            if (!seen.insert(pile->cards[i]).second || pile->cards[i]->pile != pile)
            {
               return ::testing::AssertionFailure() << "card " << pile->cards[i]->id << " held twice";
            }
         }
      }
      if (seen.size() != 108u || which.cards.count != 108)
      {
         return ::testing::AssertionFailure() << seen.size() << " cards in piles, " << which.cards.count;
      }
      return ::testing::AssertionSuccess();
   }

   struct Meld
   {
      i32 team;
      i32 rank;
      bool red;
      std::vector<std::string> cards;
   };

   // All four seats human, the player to move at the start of his turn (state 0) or, with play,
   // having drawn; the named cards in the hands, the discard pile (bottom first) and the melds, every
   // other card in the stock, or spread over the hands of players 1 and 3 when it is to be empty.
   void Arrange(const std::vector<std::vector<std::string>>& hands, const std::vector<std::string>& discard,
                const std::vector<Meld>& melds = {}, i32 active = 0, bool play = false,
                bool stockEmpty = false, bool frozen = false)
   {
      PopupManager::CloseAll();
      for (i32 p = 0; p < 4; ++p)
      {
         game.players[p]->human = true;
      }
      Settle();
      game.ActionQueueClear();
      CardPile* stock = game.StockGet();
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         while (pile != stock && pile->cards.count > 0)
         {
            stock->CardInsert(0, pile->cards[pile->cards.count - 1]);
         }
      }
      placed.clear();
      for (size_t p = 0; p < hands.size(); ++p)
      {
         Place(game.PlayerHandGet(game.players[p]), hands[p]);
      }
      Place(game.DiscardPileGet(), discard);
      for (const Meld& meld : melds)
      {
         Place(game.MeldPileGet(meld.rank, meld.team, meld.red), meld.cards);
      }
      if (stockEmpty)
      {
         for (i32 i = 0; stock->cards.count > 0; ++i)
         {
            game.PlayerHandGet(game.players[i % 2 == 0 ? 1 : 3])->CardInsert(0, stock->CardTopGet());
         }
      }
      for (i32 t = 0; t < 2; ++t)
      {
         game.teams[t]->minigameScore = 0;
         game.teams[t]->minigameScoreSubgameBegin = 0;
         game.teams[t]->minigameWinner = false;
      }
      game.subgameOver = false;
      game.gameResult = MINIGAME_RESULT_RUNNING;
      game.subgameFirstTurnBegan = true;
      game.discardPileFrozen = frozen;
      game.PlayerActiveSet(active);
      game.TurnBegin();
      if (play)
      {
         game.SubgameEvent(CanastaStatePlay);
      }
      game.refreshPending = false;
      game.CardAnimationsFinish();
   }

   // Cards named "KH", "2S", "XX" (a joker), each the first of its kind not yet placed.
   void Place(CardPile* pile, const std::vector<std::string>& names)
   {
      for (const std::string& name : names)
      {
         const i32 rank = static_cast<i32>(RANKS.find(name[0]));
         const i32 suit = name[1] == 'X' ? -1 : static_cast<i32>(SUITS.find(name[1]));
         Card* found = nullptr;
         for (i32 i = 0; i < game.cards.count && !found; ++i)
         {
            Card* card = game.cards[i];
            found = card->rank == rank && (rank == RANK_JOKER || card->suit == suit) && !placed.count(card)
                        ? card
                        : nullptr;
         }
         ASSERT_NE(found, nullptr) << name;
         placed.insert(found);
         pile->CardInsert(pile->cards.count, found);
         found->FaceUpSet(true, false);
      }
   }

   Card* Find(const std::string& name, CardPile* in)
   {
      for (i32 i = 0; in && i < in->cards.count; ++i)
      {
         if (Name(in->cards[i]) == name)
         {
            return in->cards[i];
         }
      }
      return nullptr;
   }

   CardPile* Hand(i32 player) { return game.PlayerHandGet(game.players[player]); }

   std::string Pile(const CardPile* pile)
   {
      std::string text;
      for (i32 i = 0; i < pile->cards.count; ++i)
      {
         text += (text.empty() ? "" : " ") + Name(pile->cards[i]);
      }
      return text;
   }

   // Until nothing is queued, moving or waiting for the after-move check.
   void Settle()
   {
      for (i32 i = 0; i < 50; ++i)
      {
         harness.RunUntilIdle(2000);
         harness.RunUntilSettled(2000);
         if (harness.IdleCheck() && !harness.cardGame->CardsAnimatingCheck())
         {
            return;
         }
      }
      ADD_FAILURE() << "the game never settled";
   }

   void Post(i32 code)
   {
      harness.cardGame->CommandCodePost(code, 0);
      Settle();
   }

   // The text key of the newest message box, closed; empty when none.
   std::string MessageTake()
   {
      MessageBoxPopup* box = harness.MessageBoxGet();
      const std::string key = box && box->text ? box->text : "";
      PopupManager::CloseAll();
      return key;
   }

   CardGameHarness harness;
   CheckedCanasta game;
   std::set<Card*> placed;
};

TEST_F(CanastaTest, TheDealAndTheSlots)
{
   for (i32 p = 0; p < 4; ++p)
   {
      game.players[p]->human = true;
   }
   harness.RunUntilSettled(3000);
   EXPECT_TRUE(Conserved(game));
   i32 jokers = 0;
   for (i32 i = 0; i < game.cards.count; ++i)
   {
      jokers += game.cards[i]->rank == RANK_JOKER && game.cards[i]->suit == SUIT_NONE ? 1 : 0;
   }
   EXPECT_EQ(jokers, 4);
   for (i32 p = 0; p < 4; ++p)
   {
      EXPECT_EQ(Hand(p)->cards.count, 11) << p;
      // By rank from the ace down, the wild cards last.
      const CardPile* hand = Hand(p);
      for (i32 i = 1; i < hand->cards.count; ++i)
      {
         const auto key = [](const Card* card) { return card->rank == RANK_ACE ? 14 : card->rank; };
         EXPECT_GE(key(hand->cards[i - 1]), key(hand->cards[i])) << Pile(hand);
      }
   }
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 1);
   EXPECT_TRUE(game.DiscardPileGet()->CardTopGet()->faceUp);
   EXPECT_EQ(game.state, CanastaStateDraw);
   // The slots' secondary ids: the red threes 0, Three to King 1 to 11, Ace 12; east-west plus 13.
   ASSERT_EQ(game.MeldSlotCountGet(), 26);
   const struct
   {
      i32 rank;
      i32 team;
      bool red;
      i32 secondary;
   } ids[] = {{RANK_ACE, 0, false, 12}, {3, 0, false, 1}, {3, 0, true, 0},  {RANK_KING, 0, false, 11},
              {RANK_ACE, 1, false, 25}, {3, 1, true, 13}, {4, 1, false, 15}};
   for (const auto& id : ids)
   {
      const CardPile* meld = game.MeldPileGet(id.rank, id.team, id.red);
      const CardPile* movement = game.MeldMovementPileGet(id.rank, id.team, id.red);
      ASSERT_TRUE(meld && movement) << id.rank;
      EXPECT_EQ(meld->secondaryID, id.secondary) << id.rank;
      EXPECT_EQ(movement->secondaryID, id.secondary) << id.rank;
      EXPECT_EQ(meld->type, CARD_PILE_TYPE_MELD);
      EXPECT_EQ(movement->type, CARD_PILE_TYPE_MELD_MOVEMENT);
   }
   EXPECT_EQ(game.MeldSlotPileGet(26), nullptr);
   EXPECT_EQ(game.MeldSlotPileGet(-1), nullptr);
   EXPECT_EQ(game.DropTargetCardPileGet(0), game.MeldPileGet(RANK_ACE, 0, false));
}

TEST_F(CanastaTest, InitialMeldMinimumByScore)
{
   const struct
   {
      i32 score;
      i32 minimum;
   } cases[] = {{-5, 15}, {0, 50}, {1495, 50}, {1496, 90}, {2995, 90}, {2996, 120}, {9000, 120}};
   for (const auto& c : cases)
   {
      game.teams[1]->minigameScoreSubgameBegin = c.score;
      EXPECT_EQ(game.InitialMeldMinimumGet(1), c.minimum) << c.score;
   }
   EXPECT_EQ(game.InitialMeldMinimumGet(7), 120) << "no such team";
}

// Drops on the melds of the team on turn, after its draw.
TEST_F(CanastaTest, WhatAMeldTakes)
{
   const struct
   {
      const char* name;
      std::vector<Meld> melds;
      std::vector<std::string> hand;
      std::string card;
      i32 rank;
      i32 team;
      bool red;
      bool play;
      bool allowed;
   } cases[] = {
       {"a natural of the rank", {}, {"KH", "KS", "9C"}, "KH", RANK_KING, 0, false, true, true},
       {"another rank", {}, {"KH", "QS", "9C"}, "QS", RANK_KING, 0, false, true, false},
       {"a wild card on any meld",
        {{0, 9, false, {"9H", "9S", "9D"}}},
        {"2H", "5C"},
        "2H",
        9,
        0,
        false,
        true,
        true},
       {"a fourth wild card",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "2S", "XX", "2C"}}},
        {"XX", "5C"},
        "XX",
        9,
        0,
        false,
        true,
        false},
       {"the other team's meld",
        {{1, 9, false, {"9H", "9S", "9D"}}},
        {"9C", "5C"},
        "9C",
        9,
        1,
        false,
        true,
        false},
       {"the red three slot", {}, {"3H", "5C"}, "3H", 3, 0, true, true, false},
       {"before the draw", {}, {"KH", "KS", "9C"}, "KH", RANK_KING, 0, false, false, false},
       {"a black three with other cards", {}, {"3S", "3C", "5C"}, "3S", 3, 0, false, true, false},
       {"black threes alone", {}, {"3S", "3C", "3S"}, "3S", 3, 0, false, true, true},
       {"a wild card on the threes", {}, {"2S", "3C", "3S"}, "2S", 3, 0, false, true, false},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, c.melds, 0, c.play);
      Card* card = Find(c.card, Hand(0));
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(game.CardDropCheck(game.MeldMovementPileGet(c.rank, c.team, c.red), card), c.allowed);
      EXPECT_EQ(game.CardDropCheck(game.MeldPileGet(c.rank, c.team, c.red), card), c.allowed);
   }
}

// The discard and the hand's last card: the melds' shape, the first meld's minimum, going out.
TEST_F(CanastaTest, WhenATurnMayEnd)
{
   const std::vector<std::string> canasta = {"KH", "KS", "KD", "KC", "KH", "KS", "2D"};
   const struct
   {
      const char* name;
      std::vector<Meld> melds;
      std::vector<std::string> hand;
      std::string card;
      bool toDiscard;
      bool allowed;
      const char* message;
   } cases[] = {
       {"no melds yet", {}, {"9H", "5C"}, "5C", true, true, ""},
       {"two naturals and a wild",
        {{0, 9, false, {"9H", "9S", "XX"}}, {0, 13, false, canasta}},
        {"9D", "5C"},
        "5C",
        true,
        true,
        ""},
       {"one natural and two wilds",
        {{0, 9, false, {"9H", "2S", "XX"}}, {0, 13, false, canasta}},
        {"9D", "5C"},
        "5C",
        true,
        false,
        "CanastaImproperMelds"},
       {"four naturals and three wilds",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "2S", "XX", "2C"}}},
        {"9D", "5C"},
        "5C",
        true,
        true,
        ""},
       {"two cards in a meld",
        {{0, 9, false, {"9H", "9S"}}, {0, 13, false, canasta}},
        {"9D", "5C"},
        "5C",
        true,
        false,
        "CanastaImproperMelds"},
       {"forty points before the first meld",
        {{0, 9, false, {"9H", "9S", "9D"}}, {0, 4, false, {"4H", "4S"}}},
        {"4D", "5C"},
        "5C",
        true,
        false,
        "CanastaImproperMelds"},
       {"under the minimum",
        {{0, 4, false, {"4H", "4S", "4D"}}, {0, 5, false, {"5H", "5S", "5D"}}},
        {"6D", "7C"},
        "7C",
        true,
        false,
        "CanastaFinishInitialMeld"},
       {"the laid card counts",
        {{0, 4, false, {"4H", "4S", "4D"}}, {0, 9, false, {"9H", "9S", "9D"}}},
        {"9C", "7C"},
        "9C",
        false,
        true,
        ""},
       {"the minimum reached",
        {{0, 9, false, {"9H", "9S", "9D"}}, {0, 8, false, {"8H", "8S", "8D", "2C"}}},
        {"4D", "5C"},
        "5C",
        true,
        true,
        ""},
       {"out without a canasta",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "9S"}}},
        {"5C"},
        "5C",
        true,
        false,
        "CanastaCannotGoOutWithoutCanasta"},
       {"out with a mixed canasta",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "2S", "XX"}}},
        {"5C"},
        "5C",
        true,
        true,
        ""},
       {"out by laying the seventh",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "9S"}}},
        {"9D"},
        "9D",
        false,
        true,
        ""},
       {"black threes make no canasta",
        {{0, 3, false, {"3S", "3C", "3S", "3C"}}, {0, 9, false, {"9H", "9S", "9D"}}},
        {"5C"},
        "5C",
        true,
        false,
        "CanastaCannotGoOutWithoutCanasta"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, c.melds, 0, true);
      Card* card = Find(c.card, Hand(0));
      ASSERT_NE(card, nullptr);
      CardPile* target = c.toDiscard ? game.DiscardPileGet() : game.MeldMovementPileGet(card->rank, 0, false);
      EXPECT_EQ(game.TurnEndCheck(target, card, true), c.allowed);
      EXPECT_EQ(MessageTake(), c.message);
   }
   // A refused permission forbids going out that turn.
   Arrange({{"5C"}, {"4H"}, {"4S"}, {"4D"}}, {"8H"},
           {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "2S", "XX"}}}, 0, true);
   game.goOutPermissionRequested = true;
   game.goOutPermissionGranted = false;
   EXPECT_FALSE(game.TurnEndCheck(game.DiscardPileGet(), Find("5C", Hand(0)), true));
   EXPECT_EQ(MessageTake(), "CanastaPartnerProhibitsGoingOut");
}

TEST_F(CanastaTest, TakingTheDiscardPile)
{
   const struct
   {
      const char* name;
      std::vector<Meld> melds;
      std::vector<std::string> hand;
      std::vector<std::string> discard;
      bool frozen;
      bool allowed;
      const char* message;
   } cases[] = {
       {"a wild card on top", {}, {"2H", "2S", "KC"}, {"9H", "2D"}, false, false, "CannotTakeWildCard"},
       {"a black three on top", {}, {"3S", "3C", "KC"}, {"9H", "3S"}, false, false, "CannotTakeBlackThree"},
       {"a pair and enough points", {}, {"KH", "KS", "XX", "7C"}, {"9H", "KD"}, false, true, ""},
       {"one natural before the first meld",
        {},
        {"KH", "XX", "XX", "7C"},
        {"9H", "KD"},
        false,
        false,
        "CanastaTakingDiscardNotEnoughNaturalsBeforeInitialMeld"},
       {"a pair short of the minimum",
        {},
        {"KH", "KS", "4C", "7C"},
        {"9H", "KD"},
        false,
        false,
        "CanastaTakingDiscardNotEnoughPointsBeforeInitialMeld"},
       {"a natural and a wild card after the first meld",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "XX"}}},
        {"KH", "2S", "7C"},
        {"5H", "KD"},
        false,
        true,
        ""},
       {"a meld of the rank after the first meld",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "XX"}}, {0, 13, false, {"KH", "KS", "KC"}}},
        {"4H", "7C"},
        {"5H", "KD"},
        false,
        true,
        ""},
       {"no help after the first meld",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "XX"}}},
        {"KH", "7C"},
        {"5H", "KD"},
        false,
        false,
        "CannotPlayDiscardError"},
       {"frozen with one natural and a meld",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "XX"}}, {0, 13, false, {"KH", "KS", "KC"}}},
        {"KH", "7C"},
        {"5H", "KD"},
        true,
        false,
        "CanastaTakingFrozenDiscardFailed"},
       {"frozen with a pair",
        {{0, 9, false, {"9H", "9S", "9D", "9C", "XX"}}},
        {"KH", "KS", "7C"},
        {"5H", "KD"},
        true,
        true,
        ""},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, c.discard, c.melds, 0, false, false, c.frozen);
      EXPECT_EQ(game.DiscardPileTakeCheck(), c.allowed);
      harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
      harness.RunUntilIdle(2000);
      EXPECT_EQ(MessageTake(), c.message);
      EXPECT_EQ(game.state, c.allowed ? CanastaStatePlay : CanastaStateDraw);
      EXPECT_EQ(game.cardFromDiscardPileID >= 0 || game.discardUndoList.count > 1, c.allowed);
   }
}

// The greedy trial that decides a take before the first meld.
TEST_F(CanastaTest, TheProjectedMeld)
{
   const struct
   {
      std::vector<std::string> hand;
      std::string top;
      i32 points;
   } cases[] = {
       // Kings 30, sevens 15, the joker on the kings 50.
       {{"KH", "KS", "7C", "7D", "7H", "XX", "4C", "9C"}, "KD", 95},
       {{"KH", "KS", "4C", "9C"}, "KD", 30},
       // A pair of aces with the two: the wild card goes to the kings first, the aces stay a pair.
       {{"KH", "AS", "AC", "2C", "9C"}, "KD", 40},
       // A pair of aces and a joker left after the kings have theirs: aces 40 and the joker 50.
       {{"KH", "KS", "AS", "AC", "XX", "9C"}, "KD", 120},
       // Black threes alone left with a single card taken: 5 each.
       {{"KH", "KS", "3S", "3C", "3S"}, "KD", 45},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.top);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {c.top});
      EXPECT_EQ(game.DiscardTakeMeldPointsProject(), c.points);
   }
}

// The hand's score for each team, written from the rules.
TEST_F(CanastaTest, HandScores)
{
   const std::vector<std::string> kings = {"KH", "KS", "KD", "KC", "KH", "KS", "KD"};
   const struct
   {
      const char* name;
      std::vector<std::vector<std::string>> hands;
      std::vector<Meld> melds;
      bool firstMeldMadeBefore;
      i32 northSouth;
      i32 eastWest;
   } cases[] = {
       {"out with a natural canasta",
        {{}, {"XX"}, {"4C"}, {"AH"}},
        {{0, 13, false, kings}, {1, 5, false, {"5H", "5S", "5D"}}},
        true,
        570 + 100 - 5,
        15 - 70},
       {"out in the turn of the first meld",
        {{}, {"XX"}, {"4C"}, {"AH"}},
        {{0, 13, false, kings}},
        false,
        570 + 200 - 5,
        -70},
       {"a mixed canasta and short melds",
        {{"4C"}, {"4H"}, {"5C"}, {"5H"}},
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "2S", "XX"}}, {0, 8, false, {"8H", "8S"}}},
        true,
        300 + 50 + 20 + 50 - 10,
        -10},
       {"four red threes",
        {{"4C"}, {"4H"}, {"5C"}, {"5H"}},
        {{0, 3, true, {"3H", "3D", "3H", "3D"}}, {0, 7, false, {"7H", "7S", "7D"}}},
        true,
        800 + 15 - 10,
        -10},
       {"three red threes without melds",
        {{"4C"}, {"4H"}, {"5C"}, {"5H"}},
        {{1, 3, true, {"3H", "3D", "3H"}}},
        true,
        -10,
        300 - 10},
       {"red threes against a team without melds when the other goes out",
        {{"4C"}, {}, {"5C"}, {"5H"}},
        {{0, 3, true, {"3H", "3D"}}, {1, 13, false, kings}},
        true,
        -200 - 10,
        570 + 100 - 5},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      Arrange(c.hands, {"8H"}, c.melds, 0, true);
      for (i32 t = 0; t < 2; ++t)
      {
         dynamic_cast<CanastaTeam*>(game.teams[t])->initialMeldMadeTurnBegin = c.firstMeldMadeBefore;
      }
      game.HandEnd();
      EXPECT_EQ(dynamic_cast<CanastaTeam*>(game.teams[0])->handScore, c.northSouth);
      EXPECT_EQ(dynamic_cast<CanastaTeam*>(game.teams[1])->handScore, c.eastWest);
      EXPECT_EQ(game.teams[0]->minigameScore, c.northSouth);
      game.ActionQueueClear();
   }
}

TEST_F(CanastaTest, TheGameEndsAt5000)
{
   const struct
   {
      i32 northSouth;
      i32 eastWest;
      i32 result;
      bool northSouthWins;
      bool eastWestWins;
   } cases[] = {
       {4000, 4000, MINIGAME_RESULT_RUNNING, false, false},
       {5000, 4000, MINIGAME_RESULT_WON, true, false},
       {4000, 5200, MINIGAME_RESULT_LOST, false, true},
       {5100, 5100, MINIGAME_RESULT_DRAWN, false, false},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.northSouth);
      // Nobody melded and nobody went out: each team loses its two hands' five points.
      Arrange({{"5C"}, {"5H"}, {"5D"}, {"5S"}}, {"8H"}, {}, 0, true);
      game.players[1]->human = false;
      game.players[3]->human = false;
      game.teams[0]->minigameScore = c.northSouth + 10;
      game.teams[1]->minigameScore = c.eastWest + 10;
      game.HandEnd();
      harness.RunUntilIdle(3000);
      EXPECT_EQ(game.gameResult, c.result);
      EXPECT_EQ(game.teams[0]->minigameWinner, c.northSouthWins);
      EXPECT_EQ(game.teams[1]->minigameWinner, c.eastWestWins);
      EXPECT_EQ(game.players[0]->minigameWinner, c.northSouthWins);
      EXPECT_EQ(game.players[3]->minigameWinner, c.eastWestWins);
      if (c.result == MINIGAME_RESULT_RUNNING)
      {
         EXPECT_TRUE(game.subgameOver);
      }
   }
}

TEST_F(CanastaTest, AWildFirstUpcardFreezesThePileUnderOneMoreCard)
{
   Arrange({{"5C"}, {"5H"}, {"5D"}, {"5S"}}, {"XX"}, {}, 0, false);
   // The arranged first turn has begun; begin it again as the hand's first.
   Place(game.StockGet(), {"2H"});
   game.subgameFirstTurnBegan = false;
   game.discardPileFrozen = false;
   game.TurnBegin();
   harness.RunUntilIdle(2000);
   EXPECT_EQ(Pile(game.DiscardPileGet()), "XX 2H") << "a second wild card turned stays";
   EXPECT_TRUE(game.discardPileFrozen);
   EXPECT_TRUE(game.discardPileFrozenTurnBegin) << "an undo in the first turn keeps it frozen";
   // Later turns turn nothing.
   game.TurnBegin();
   harness.RunUntilIdle(2000);
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 2);
}

TEST_F(CanastaTest, RedThreesAreLaidAndReplacedUntilTheStockRunsOut)
{
   Arrange({{"3H", "5C", "6C"}, {"5H"}, {"5D"}, {"5S"}}, {"8H"}, {}, 0, false);
   game.RefreshMark();
   Settle();
   // A red three drawn as the replacement is laid and replaced in turn.
   EXPECT_GE(game.MeldPileGet(3, 0, true)->cards.count, 1);
   EXPECT_EQ(Hand(0)->cards.count, 3) << "a replacement from the stock";
   EXPECT_EQ(Hand(0)->CardByRankAndSuitGet(3, SUIT_HEARTS), nullptr);
   EXPECT_EQ(Hand(0)->CardByRankAndSuitGet(3, SUIT_DIAMONDS), nullptr);
   EXPECT_FALSE(game.subgameOver);

   Arrange({{"3H", "5C", "6C"}, {"5H"}, {"5D"}, {"5S"}}, {"8H"}, {}, 0, false, true);
   game.RefreshMark();
   Settle();
   EXPECT_EQ(game.MeldPileGet(3, 0, true)->cards.count, 1) << "laid all the same";
   EXPECT_EQ(Hand(0)->cards.count, 2) << "no replacement";
   EXPECT_TRUE(game.subgameOver) << "the hand ends";
}

TEST_F(CanastaTest, TheTakenPileWaitsForThreeCardsAndTheMinimum)
{
   // Before the first meld: kings 30 with the pair, the sevens 15, the joker 50 on the kings.
   Arrange({{"KH", "KS", "7C", "7D", "7H", "XX", "4C", "9C"}, {"5H"}, {"5D"}, {"5S"}}, {"6H", "QS", "KD"});
   harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
   Settle();
   EXPECT_EQ(game.state, CanastaStatePlay);
   EXPECT_EQ(Pile(game.DiscardPileGet()), "6H QS") << "the top card alone went to its meld";
   EXPECT_EQ(Pile(game.MeldPileGet(RANK_KING, 0, false)), "KD");
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KH", Hand(0)));
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KS", Hand(0)));
   Settle();
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 2) << "three kings, 30 points: not yet";
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("XX", Hand(0)));
   Settle();
   EXPECT_EQ(game.DiscardPileGet()->cards.count, 0) << "the minimum met: the pile comes";
   EXPECT_TRUE(Find("QS", Hand(0)) && Find("6H", Hand(0)));
   EXPECT_EQ(game.cardFromDiscardPileID, -1);
   EXPECT_TRUE(Conserved(game));
}

// A hand of the natural pair alone takes the pile: its last card completes the meld that brings
// the rest of the pile in, so it is no going out. A last card that leaves the meld short stays
// refused, or the hand would lie empty with the pile still waiting.
TEST_F(CanastaTest, TheLastCardOfAPairBringsTheTakenPileIn)
{
   for (bool complete : {true, false})
   {
      SCOPED_TRACE(complete ? "the pair" : "one king and a seven");
      Arrange({{"KH", complete ? "KS" : "7C"}, {"5H"}, {"5D"}, {"5S"}}, {"6H", "QS", "KD"},
              {{0, 9, false, {"9H", "9S", "9D", "9C", "2H"}}}, 0, false, false, true);
      harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
      Settle();
      harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KH", Hand(0)));
      Settle();
      Card* last = Hand(0)->CardTopGet();
      ASSERT_NE(last, nullptr);
      CardPile* kings = game.MeldMovementPileGet(RANK_KING, 0, false);
      EXPECT_EQ(game.CardDropCheck(kings, last), complete);
      if (complete)
      {
         harness.DropPost(kings, last);
         Settle();
         EXPECT_EQ(game.DiscardPileGet()->cards.count, 0);
         EXPECT_TRUE(Find("QS", Hand(0)) && Find("6H", Hand(0))) << "the pile came into the hand";
         EXPECT_EQ(game.state, CanastaStatePlay);
      }
      EXPECT_TRUE(Conserved(game));
   }
}

TEST_F(CanastaTest, UndoAfterTakingThePileRestoresItsOrderAndTheFrozenFlag)
{
   Arrange({{"KH", "KS", "7C", "4C", "9C"}, {"5H"}, {"5D"}, {"5S"}}, {"6H", "XX", "QS", "KD"},
           {{0, 9, false, {"9H", "9S", "9D", "9C", "2H"}}}, 0, false, false, true);
   harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
   Settle();
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KH", Hand(0)));
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KS", Hand(0)));
   Settle();
   ASSERT_EQ(game.DiscardPileGet()->cards.count, 0);
   EXPECT_FALSE(game.discardPileFrozen) << "a taken pile thaws";
   Post(COMMAND_UNDO_ALL);
   Settle();
   EXPECT_EQ(Pile(game.DiscardPileGet()), "6H XX QS KD");
   EXPECT_TRUE(game.discardPileFrozen);
   EXPECT_EQ(game.state, CanastaStateDraw);
   EXPECT_EQ(Hand(0)->cards.count, 5);
   EXPECT_EQ(game.MeldPileGet(RANK_KING, 0, false)->cards.count, 0);
   EXPECT_TRUE(Conserved(game));
}

TEST_F(CanastaTest, UndoAfterAStockDrawKeepsTheDraw)
{
   Arrange({{"KH", "KS", "KC", "9C"}, {"5H"}, {"5D"}, {"5S"}}, {"6H"});
   harness.ChoosePost(game.StockGet()->CardTopGet());
   Settle();
   ASSERT_EQ(Hand(0)->cards.count, 5);
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KH", Hand(0)));
   Settle();
   Post(COMMAND_UNDO_ALL);
   Settle();
   EXPECT_EQ(game.state, CanastaStatePlay) << "no second draw";
   EXPECT_EQ(Hand(0)->cards.count, 5);
   harness.ChoosePost(game.StockGet()->CardTopGet());
   Settle();
   EXPECT_EQ(Hand(0)->cards.count, 5) << "the stock refuses a second draw";
}

TEST_F(CanastaTest, ThePartnerIsAskedAndMayRefuse)
{
   Arrange({{"9D", "5C"}, {"5H"}, {"5D", "6D"}, {"5S"}}, {"8H"},
           {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "2S", "XX"}}}, 0, true);
   Post(COMMAND_CANASTA_GO_OUT_ASK);
   EXPECT_EQ(game.state, CanastaStateGoOutPermission);
   EXPECT_EQ(game.playerActiveID, 2) << "the partner answers";
   // Nobody but the partner's answer acts now: no lay, no undo.
   EXPECT_FALSE(game.CardDropCheck(game.MeldMovementPileGet(5, 0, false), Find("5D", Hand(2))));
   Post(COMMAND_CANASTA_PERMISSION_NO);
   EXPECT_EQ(game.state, CanastaStatePlay);
   EXPECT_EQ(game.playerActiveID, 0) << "the asker is on turn again";
   EXPECT_TRUE(game.goOutPermissionRequested);
   EXPECT_FALSE(game.goOutPermissionGranted);
   harness.DropPost(game.MeldMovementPileGet(9, 0, false), Find("9D", Hand(0)));
   Settle();
   EXPECT_FALSE(game.TurnEndCheck(game.DiscardPileGet(), Find("5C", Hand(0)), false)) << "not out this turn";
   // The question is put once a turn.
   Post(COMMAND_CANASTA_GO_OUT_ASK);
   EXPECT_EQ(game.state, CanastaStatePlay);
}

// What the computer posts for one call of its turn, in words: "draw", "take", "KH>discard",
// "KH>meld13", "ask", "yes", "end", "undo".
// keep leaves the step queued to run.
std::string Decision(CheckedCanasta& game, bool keep = false)
{
   Player* active = game.PlayerActiveGet();
   const bool human = active->human;
   active->human = false;
   game.ActionQueueClear();
   game.AITurnTake();
   active->human = human;
   std::string text;
   for (i32 i = 0; i < game.actionQueue.count; ++i)
   {
      const Action& action = game.actionQueue[i];
      if (action.type != ACTION_COMMAND)
      {
         continue;
      }
      const Command& command = action.command;
      std::string word;
      switch (command.type)
      {
      case COMMAND_CARD_CHOOSE:
         word = game.CardGet(command.intParam0) == game.DiscardPileGet()->CardTopGet() ? "take" : "draw";
         break;
      case COMMAND_CARD_DROP:
      {
         const CardPile* pile = game.CardPileByIDGet(command.intParam0);
         const CanastaMeldSlot* slot = game.MeldSlotOfPileGet(pile);
         word = Name(game.CardGet(command.intParam1)) + ">" +
                (pile == game.DiscardPileGet() ? std::string("discard")
                                               : "meld" + std::to_string(slot ? slot->rank : -1));
         break;
      }
      case COMMAND_CANASTA_PERMISSION_YES:
         word = "yes";
         break;
      case COMMAND_CANASTA_PERMISSION_NO:
         word = "no";
         break;
      case COMMAND_CANASTA_GO_OUT_ASK:
         word = "ask";
         break;
      case COMMAND_CANASTA_HAND_END:
         word = "end";
         break;
      case COMMAND_UNDO_ALL:
         word = "undo";
         break;
      default:
         word = "?" + std::to_string(command.type);
      }
      text += (text.empty() ? "" : " ") + word;
   }
   if (!keep)
   {
      game.ActionQueueClear();
   }
   return text;
}

// The computer's step on fixed tables: player 0 (north-south) on turn, after an optional first move.
TEST_F(CanastaTest, TheComputersStep)
{
   enum Before
   {
      NOTHING,
      ASKED,    // player 0 asked to go out: the partner decides
      TAKEN,    // player 0 took the discard pile's top card
      LAID_PAIR // player 0 laid his two kings on a new meld
   };
   const std::vector<std::string> others = {"4H"};
   const std::vector<std::string> nines7 = {"9H", "9S", "9D", "9C", "9H", "9S", "9D"};
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      std::vector<std::string> discard;
      std::vector<Meld> melds;
      bool play;
      bool stockEmpty;
      Before before;
      const char* expected;
   } cases[] = {
       {"a natural pair and three aces reach 50: the pile is taken",
        {"KH", "KS", "AH", "AS", "AD", "5C", "6D", "7H", "9S"},
        {"4C", "KC"},
        {},
        false,
        false,
        NOTHING,
        "take"},
       {"a pair short of 50 draws",
        {"KH", "KS", "5C", "6D", "7H", "9S", "8C"},
        {"KC"},
        {},
        false,
        false,
        NOTHING,
        "draw"},
       // The team's kings count for its own plan (60) but not for the game's projection (30).
       {"a take the projection refuses is not tried",
        {"QH", "QS", "5C", "6D", "7H", "8C"},
        {"QC"},
        {{0, 13, false, {"KH", "KS", "KD"}}},
        false,
        false,
        NOTHING,
        "draw"},
       {"an empty stock and a wild top card end the hand",
        {"5C", "6D"},
        {"2H"},
        {},
        false,
        true,
        NOTHING,
        "end"},
       {"an empty stock and a takeable pile: taken",
        {"KH", "KS", "AH", "AS", "AD", "5C", "6D", "7H", "9S"},
        {"KC"},
        {},
        false,
        true,
        NOTHING,
        "take"},
       {"the partner always grants",
        {"KH", "KS", "KD", "5C"},
        {"8H"},
        {{0, 9, false, nines7}},
        true,
        false,
        ASKED,
        "yes"},
       {"with a going out planned and cards in the stock, the partner is asked",
        {"KH", "KS", "KD", "5C"},
        {"8H"},
        {{0, 9, false, nines7}},
        true,
        false,
        NOTHING,
        "ask"},
       {"with an empty stock no question, but the going out is played",
        {"KH", "KS", "KD", "5C"},
        {"8H"},
        {{0, 9, false, nines7}},
        true,
        true,
        NOTHING,
        "KD>meld13 KS>meld13 KH>meld13"},
       {"a natural goes before any wild card, the lower rank first",
        {"XX", "2C", "KD", "9H"},
        {"8H"},
        {},
        true,
        false,
        NOTHING,
        "9H>discard"},
       {"a rank the opponents meld is kept back",
        {"XX", "2C", "KD", "9H"},
        {"8H"},
        {{1, 9, false, {"9S", "9D", "9C"}}},
        true,
        false,
        NOTHING,
        "KD>discard"},
       {"the fewest of a rank between hand and own meld",
        {"5C", "KD"},
        {"8H"},
        {{0, 5, false, {"5H", "5S", "5D"}}, {0, 1, false, {"AH", "AS", "AC"}}},
        true,
        false,
        NOTHING,
        "KD>discard"},
       {"wild cards alone: the hand's last card",
        {"XX", "2C", "2D"},
        {"8H"},
        {},
        true,
        false,
        NOTHING,
        "last"},
       // The taken queen lies on its meld already: two more make three, not one.
       {"the taken card counts once",
        {"QH", "QS", "4C", "6D", "7H"},
        {"8C", "JH", "QC"},
        {{0, 9, false, {"9H", "9S", "9D", "9C"}}, {0, 5, false, {"5H", "5S", "5D"}}},
        false,
        false,
        TAKEN,
        "QS>meld12 QH>meld12"},
       // The queens' wild card would be the hand's last card, which it keeps: the queens wait in
       // hand rather than lie as a meld of two, and the joker goes to the kings.
       {"a pair whose wild card the hand must keep is not laid",
        {"KH", "KS", "QH", "QS", "XX"},
        {"4C", "5D", "KC"},
        {},
        false,
        false,
        TAKEN,
        "XX>meld13 KS>meld13 KH>meld13"},
       // Laying the four leaves the two that would make the meld three; laying both empties the
       // hand before the pile joins it. Either way the turn could not end: the top card is left.
       {"a top card whose meld would leave the hand one card is not taken",
        {"4S", "2S"},
        {"8H", "4H"},
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "9S"}}},
        false,
        false,
        NOTHING,
        "draw"},
       {"with a card more, that meld is taken",
        {"4S", "2S", "5C"},
        {"8H", "4H"},
        {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "9S"}}},
        false,
        false,
        NOTHING,
        "take"},
       {"no discard passes a two-card meld: the turn is undone",
        {"KH", "KS", "5C", "6D"},
        {"8H"},
        {},
        true,
        false,
        LAID_PAIR,
        "undo"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, others, {"4S"}, {"4D"}}, c.discard, c.melds, 0, c.play, c.stockEmpty);
      if (c.before == ASKED)
      {
         Post(COMMAND_CANASTA_GO_OUT_ASK);
         ASSERT_EQ(game.playerActiveID, 2);
      }
      else if (c.before == TAKEN)
      {
         harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
         Settle();
         ASSERT_EQ(game.state, CanastaStatePlay);
         ASSERT_NE(game.cardFromDiscardPileID, -1);
      }
      else if (c.before == LAID_PAIR)
      {
         harness.DropPost(game.MeldMovementPileGet(13, 0, false), Find("KH", Hand(0)));
         harness.DropPost(game.MeldMovementPileGet(13, 0, false), Find("KS", Hand(0)));
         Settle();
         ASSERT_EQ(Hand(0)->cards.count, 2);
      }
      const CardPile* hand = Hand(0);
      const std::string last = Name(hand->cards[hand->cards.count - 1]) + ">discard";
      EXPECT_EQ(Decision(game), std::string(c.expected) == "last" ? last : c.expected);
   }
}

// After the undo of a turn no card could end, the computer neither melds nor takes again that turn.
TEST_F(CanastaTest, AnUndoneComputerTurnEndsWithAPlainDiscard)
{
   Arrange({{"KH", "KS", "5C", "6D"}, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, {}, 0, true);
   harness.DropPost(game.MeldMovementPileGet(13, 0, false), Find("KH", Hand(0)));
   harness.DropPost(game.MeldMovementPileGet(13, 0, false), Find("KS", Hand(0)));
   Settle();
   ASSERT_EQ(Decision(game, true), "undo");
   Settle();
   EXPECT_EQ(Hand(0)->cards.count, 4) << "the kings are back";
   EXPECT_EQ(game.state, CanastaStatePlay) << "the stock draw stands";
   EXPECT_EQ(Decision(game), "5C>discard");
   // Having taken the pile, the undone turn draws from the stock instead.
   Arrange({{"KH", "KS", "AH", "AS", "AD", "5C", "6D", "7H", "9S"}, {"4H"}, {"4S"}, {"4D"}}, {"4C", "KC"});
   ASSERT_EQ(Decision(game), "take");
   game.aiTurnFallback = true;
   EXPECT_EQ(Decision(game), "draw");
}

// The plans on their own, as trials.
TEST_F(CanastaTest, ThePlans)
{
   const std::vector<std::string> acesKings = {"AH", "AS", "AD", "KH", "KS", "KD", "2C", "5C", "9S"};
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      i32 scoreBegin;
      bool reached;
      bool progress;
   } initial[] = {
       {"three aces make 60 of 50", {"AH", "AS", "AD", "5C", "6D", "7H", "9S"}, 0, true, true},
       {"three aces fall short of 90", {"AH", "AS", "AD", "5C", "6D", "7H", "9S"}, 1500, false, true},
       {"aces and kings make 90", acesKings, 1500, true, true},
       {"aces, kings and a two on the aces make 110 of 120", acesKings, 3000, false, true},
       {"a joker on the aces makes 140 of 120",
        {"AH", "AS", "AD", "KH", "KS", "KD", "XX", "5C", "9S"},
        3000,
        true,
        true},
       // A pair and a wild card once the triples fall short.
       {"a pair of queens with a joker", {"QH", "QS", "XX", "5C", "6D", "9S"}, 0, true, true},
       // The hand keeps two cards, one to discard and one to stay: the discard of a last card
       // would go out, which an initial meld without a canasta may not.
       {"aces and kings would make 90 only by keeping one card",
        {"AH", "AS", "AD", "KH", "KS", "KD", "5C"},
        1500,
        false,
        true},
       {"a pair of queens with a joker would keep one card", {"QH", "QS", "XX", "5C"}, 0, false, false},
   };
   for (const auto& c : initial)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, {}, 0, true);
      game.teams[0]->minigameScoreSubgameBegin = c.scoreBegin;
      bool progress = !c.progress;
      EXPECT_EQ(game.InitialMeldPlan(false, false, &progress), c.reached);
      EXPECT_EQ(progress, c.progress);
      EXPECT_EQ(Hand(0)->cards.count, static_cast<i32>(c.hand.size())) << "a trial lays nothing";
   }

   // Kings, sevens and sixes with two twos make 100 of the 120 that 4,110 needs; the third two
   // would reach it only as the hand's last card, and the hand may not go out on its initial meld:
   // no plan, and the computer discards instead of laying melds it would have to take back.
   Arrange({{"KS", "KD", "KC", "7S", "7D", "7C", "6H", "6S", "6S", "2S", "2D", "2C"}, {"4H"}, {"4S"}, {"4D"}},
           {"8H"}, {}, 0, true);
   game.teams[0]->minigameScoreSubgameBegin = 4110;
   EXPECT_FALSE(game.InitialMeldPlan(false, false));
   EXPECT_EQ(Decision(game), "6H>discard");

   // Tens, sixes and the queens with a two make 85 of the 120 that 4,060 needs; the two other twos
   // on the sixes would reach 125 but leave only the seven, whose discard would go out. The wild
   // cards stop at two cards left: no plan, and the seven is discarded.
   Arrange({{"TS", "TS", "TC", "6H", "6S", "6C", "QD", "QC", "2S", "2S", "2D", "7S"}, {"4H"}, {"4S"}, {"4D"}},
           {"8H"}, {}, 0, true);
   game.teams[0]->minigameScoreSubgameBegin = 4060;
   EXPECT_FALSE(game.InitialMeldPlan(false, false));
   EXPECT_EQ(Decision(game), "7S>discard");

   const std::vector<Meld> met = {{0, 9, false, {"9H", "9S", "9D", "9C"}}, {0, 7, false, {"7H", "7S", "7D"}}};
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      bool progress;
   } additions[] = {
       {"a pair makes no new meld", {"KH", "KS", "5C", "6D"}, false},
       {"three of a kind make one", {"KH", "KS", "KD", "5C", "6D"}, true},
       {"an existing meld takes a single card", {"7C", "5C", "6D"}, true},
   };
   for (const auto& c : additions)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, met, 0, true);
      bool progress = !c.progress;
      EXPECT_TRUE(game.MeldsAddPlan(false, false, &progress));
      EXPECT_EQ(progress, c.progress);
   }

   // Additions keep two cards too, the pile still to come counted: in play the plan's lays, before
   // the draw the take of a top card the plan counts as taken.
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      std::vector<std::string> discard;
      bool play;
      bool planned;
      const char* step;
   } keepTwo[] = {
       {"a nine on its meld, the seven and the five kept",
        {"9C", "7C", "5C"},
        {"8H"},
        true,
        true,
        "9C>meld9"},
       {"two cards: nothing laid, one discarded", {"9C", "7C"}, {"8H"}, true, true, "7C>discard"},
       {"a top four for a pair would leave one card", {"4S", "4D", "5C"}, {"4H"}, false, false, "draw"},
       {"a card under the top four is the second kept",
        {"4S", "4D", "5C"},
        {"8H", "4H"},
        false,
        true,
        "take"},
   };
   for (const auto& c : keepTwo)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, c.discard, met, 0, c.play);
      EXPECT_EQ(game.MeldsAddPlan(!c.play, false), c.planned);
      EXPECT_EQ(Decision(game), c.step);
   }

   const std::vector<Meld> nines5 = {{0, 9, false, {"9H", "9S", "9D", "9C", "9H"}}};
   const struct
   {
      const char* name;
      std::vector<std::string> hand;
      bool found;
   } goingOut[] = {
       {"a nine and a two complete the canasta, the other two joins it", {"9C", "2C", "2D", "5H"}, true},
       {"a nine and a joker, nothing else left", {"9C", "XX"}, true},
       {"without wild cards six nines are no canasta", {"9C", "5H", "6D"}, false},
       {"two wild cards cannot bring five to seven and leave the rest", {"2C", "2D", "5H", "6D"}, false},
   };
   for (const auto& c : goingOut)
   {
      SCOPED_TRACE(c.name);
      Arrange({c.hand, {"4H"}, {"4S"}, {"4D"}}, {"8H"}, nines5, 0, true);
      EXPECT_EQ(game.GoOutPlanFind(false, false), c.found);
      EXPECT_EQ(game.GoOutAskCheck(), c.found) << "the question follows the plan";
   }
}

// The meld slots' widgets: counts and looks follow the meld pile alone.
TEST_F(CanastaTest, TheMeldWidgetFollowsItsMeldPile)
{
   GUIManager::WidgetTypeRegister("Container", &WidgetCreate<ContainerWidget>);
   LabelWidget::TypeRegister();
   NumberLabelWidget::TypeRegister();
   PressButtonWidget::TypeRegister();
   ContainerWidget* tray = MemoryNew<ContainerWidget>(HEAP_DEFAULT);
   tray->InitWithoutSpecification("MeldTrayNorthSouth", nullptr);
   game.meldTrayNorthSouth = tray;
   CanastaMeldSlot* slot = nullptr;
   for (i32 s = 0; s < game.meldSlots.count; ++s)
   {
      slot = game.meldSlots[s]->northSouth && game.meldSlots[s]->rank == 9 ? game.meldSlots[s] : slot;
   }
   ASSERT_NE(slot, nullptr);
   game.MeldSlotWidgetCreate(slot);
   CanastaMeldWidget* widget = slot->widget;
   ASSERT_TRUE(widget && widget->button && widget->cardCountNatural && widget->cardCountMixed &&
               widget->wildCount && widget->canastaIndicator);
   EXPECT_STREQ(widget->TypeNameGet(), "CanastaMeld");
   EXPECT_EQ(widget->position.x, 51 + 66 * 5);
   Arrange({{"9D", "2C", "5C"}, {"5H"}, {"5D"}, {"5S"}}, {"8H"},
           {{0, 9, false, {"9H", "9S", "9D", "9C", "9H", "9S", "9C"}}}, 0, true);
   game.MeldWidgetsRefresh();
   EXPECT_TRUE(widget->cardCountNatural->VisibleCheck());
   EXPECT_STREQ(widget->cardCountNatural->TextGet(), "7");
   EXPECT_FALSE(widget->cardCountMixed->VisibleCheck());
   EXPECT_TRUE(widget->canastaIndicator->VisibleCheck());
   EXPECT_EQ(widget->canastaIndicator->TextColorGet().r, 250);
   EXPECT_STREQ(widget->look, "MeldNatural");
   // A two on its way counts only once it lands.
   harness.DropPost(slot->movementPile, Find("2C", Hand(0)));
   harness.Frame();
   ASSERT_EQ(slot->movementPile->cards.count, 1) << "still flying";
   EXPECT_STREQ(widget->cardCountNatural->TextGet(), "7");
   Settle();
   EXPECT_FALSE(widget->cardCountNatural->VisibleCheck());
   EXPECT_TRUE(widget->cardCountMixed->VisibleCheck());
   EXPECT_STREQ(widget->cardCountMixed->TextGet(), "8");
   EXPECT_STREQ(widget->wildCount->TextGet(), "1");
   EXPECT_EQ(widget->canastaIndicator->TextColorGet().b, 250);
   EXPECT_STREQ(widget->look, "MeldMixed");
   game.meldTrayNorthSouth = nullptr;
   // Destroyed as the GUI manager destroys a removed layer's widgets, children first.
   std::vector<Widget*> children;
   for (i32 i = 0; i < widget->ChildCountGet(); ++i)
   {
      children.push_back(widget->ChildGetAt(i));
   }
   tray->Deinit();
   MemoryDelete(tray);
   widget->Deinit();
   for (Widget* child : children)
   {
      child->Deinit();
      MemoryDelete(child);
   }
   EXPECT_EQ(slot->widget, nullptr) << "the widget's end unlinks its slot";
   MemoryDelete(widget);
   GUIManager::TypesClear();
}

TEST_F(CanastaTest, AMidTurnSaveLoadsAndUndoes)
{
   Arrange({{"KH", "KS", "7C", "4C", "9C"}, {"5H"}, {"5D"}, {"5S"}}, {"6H", "XX", "QS", "KD"},
           {{0, 9, false, {"9H", "9S", "9D", "9C", "2H"}}}, 0, false, false, true);
   harness.ChoosePost(game.DiscardPileGet()->CardTopGet());
   Settle();
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KH", Hand(0)));
   harness.DropPost(game.MeldMovementPileGet(RANK_KING, 0, false), Find("KS", Hand(0)));
   Settle();
   JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(saved.get()));
   CheckedCanasta fresh;
   harness.Enter(&fresh, 99, 98);
   harness.cardGame = &fresh;
   ASSERT_TRUE(fresh.Load(saved.get()));
   EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
   EXPECT_EQ(fresh.state, CanastaStatePlay);
   fresh.CommandCodePost(COMMAND_UNDO_ALL, 0);
   Settle();
   EXPECT_EQ(Pile(fresh.DiscardPileGet()), "6H XX QS KD");
   EXPECT_TRUE(fresh.discardPileFrozen);
   EXPECT_EQ(fresh.state, CanastaStateDraw);
   EXPECT_EQ(fresh.PlayerHandGet(fresh.players[0])->cards.count, 5);
   EXPECT_TRUE(Conserved(fresh));
   harness.Enter(&game, 12345, 67890);
   harness.cardGame = &game;
}

TEST_F(CanastaTest, TheResults)
{
   Arrange({{"5C"}, {"5H"}, {"5D"}, {"5S"}}, {"8H"}, {}, 0, true);
   game.teams[0]->minigameScoreSubgameBegin = 120;
   game.teams[0]->minigameScore = 130;
   CanastaResultsPopup& results = CanastaResultsPopup::instance;
   results.game = &game;
   game.ActionQueueClear();
   results.ResultsContinue();
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_EQ(game.teams[0]->minigameScore, 130) << "the next hand keeps the score";
   EXPECT_EQ(game.teams[0]->minigameScoreSubgameBegin, 130);
   harness.RunUntilSettled(3000);
   EXPECT_EQ(Hand(0)->cards.count, 11);
   game.gameResult = MINIGAME_RESULT_WON;
   results.ResultsContinue();
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_EQ(game.teams[0]->minigameScore, 0) << "a new game";
   results.game = nullptr;
}

const i32 SEEDS = 300;
const i32 SEEDS_SANITIZED = 2;

std::string FinalDocument(Canasta& which)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!which.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

// Plays on until the given number of hands has ended (the results' OK runs headless between them)
// or the stop says so; false at the frame cap.
template <class Stop>
bool HandsPlay(CardGameHarness& harness, Canasta& which, i32 hands, i32 maxFrames, i32& ended, Stop stopAt)
{
   CanastaResultsPopup& results = CanastaResultsPopup::instance;
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (which.gameResult != MINIGAME_RESULT_RUNNING || ended >= hands || stopAt(frame))
      {
         return true;
      }
      harness.Frame();
      if (PopupManager::IndexGet(&results) >= 0)
      {
         EXPECT_EQ(results.game, &which);
         PopupManager::Close(&results);
         if (++ended < hands)
         {
            results.ResultsContinue();
            which.players[0]->human = false;
         }
      }
   }
   return false;
}

TEST_F(CanastaTest, SeededGamesOfComputerSeats)
{
   harness.afterFrame = [this]() { EXPECT_TRUE(Conserved(*dynamic_cast<Canasta*>(harness.cardGame))); };
   harness.frameMilliseconds = 400;
#ifdef CORVALE_SANITIZE
   const i32 seeds = SEEDS_SANITIZED;
#else
   const i32 seeds = SEEDS;
#endif
   // Hands enough for any game to 5000; the game's end stops the play.
   const i32 handsMax = 1000;
   const i32 frameCap = 2000000;
   // After the first seeds, seeds in which a computer once planned an initial meld that emptied its
   // hand and had the move refused; then seeds in which a computer's lays left it one card and the
   // turn was taken back, opening from the hand (421, 479) or after taking the top card (301, 305);
   // last, the numbers of two games reported so from another deal of the seeds (their positions are
   // the fixtures of ThePlans and TheComputersStep).
   std::vector<i32> order;
   for (i32 seed = 1; seed <= seeds; ++seed)
   {
      order.push_back(seed);
   }
   order.insert(order.end(), {688, 846, 421, 479, 301, 305, 4005, 4080});
   i32 reloads = 0;
   i32 games = 0;
   for (const i32 seed : order)
   {
      SCOPED_TRACE(seed);
      auto begin = [&](CheckedCanasta& which)
      {
         which.judging = true;
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         which.players[0]->human = false;
      };
      begin(game);
      i32 ended = 0;
      i32 frames = 0;
      ASSERT_TRUE(HandsPlay(harness, game, handsMax, frameCap, ended,
                            [&frames](i32 frame)
                            {
                               frames = frame;
                               return false;
                            }))
          << "hung";
      EXPECT_NE(game.gameResult, MINIGAME_RESULT_RUNNING) << "the game did not end";
      EXPECT_TRUE(game.teams[0]->minigameScore >= CANASTA_WINNING_SCORE ||
                  game.teams[1]->minigameScore >= CANASTA_WINNING_SCORE);
      games++;
      if (seed % 10 != 1)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      ended = 0;
      // A random frame of the game, before its end.
      const i32 stop = 1 + (seed * 7919) % (frames > 2 ? frames - 1 : 1);
      ASSERT_TRUE(
          HandsPlay(harness, game, handsMax, frameCap, ended, [&](i32 frame) { return frame >= stop; }));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedCanasta fresh;
      fresh.judging = true;
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(HandsPlay(harness, fresh, handsMax, frameCap, ended, [](i32) { return false; })) << "hung";
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   harness.afterFrame = nullptr;
   EXPECT_GT(reloads, 0);
   EXPECT_EQ(games, static_cast<i32>(order.size()));
   // The computer takes the pile, melds, asks and goes out.
   EXPECT_GT(game.takes, 0);
   EXPECT_GT(game.lays, 0);
   EXPECT_GT(game.asks, 0);
   EXPECT_GT(game.wentOut, 0);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
