// Pinochle headless: the meld table and what may be declared, the legal play with following,
// heading and trumping, the winner of a trick, the hand's score with counters and the set-back, the
// auction, the computer player's choices, the bid popup's amounts, the meld popup's buttons, and
// many seeded games of four computer players judged by rules written out on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pinochle4PlayersPopups.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

// Ace 6 down to the nine 1.
i32 RulesStrength(const Card* card)
{
   // Strength replaces rank order inside a suit, so a ten (5) beats a king (4). A rank outside
   // these six makes map::at throw std::out_of_range.
   static const std::map<i32, i32> order = {{RANK_ACE, 6},   {RANK_TEN, 5},  {RANK_KING, 4},
                                            {RANK_QUEEN, 3}, {RANK_JACK, 2}, {RANK_NINE, 1}};
   return order.at(card->rank);
}

// Builds a two-letter name such as "AH": the rank letter is chosen by card->rank and the suit
// letter by card->suit. Twins get the same name, so the two copies of a card cannot be told apart
// by it.
std::string RulesName(const Card* card)
{
   // Both strings are indexed directly by the rank and suit values. Find reads them back with
   // std::string::find, so the letters must stay in step with the numbering of the RANK_ and SUIT_
   // constants.
   static const std::string ranks = "XA23456789TJQK";
   static const std::string suits = "HSDC";
   return std::string(1, ranks[card->rank]) + suits[card->suit];
}

// The meld a set of cards makes: its kind (or -1), from the sorted card names.
i32 RulesMeldKind(const std::vector<const Card*>& cards, i32 trump)
{
   // The cards are reduced to sorted names, so a pattern matches whatever order the cards were
   // chosen in. A pattern also matches only when its size is exact: one card too many or too few
   // matches nothing.
   std::vector<std::string> names;
   for (const Card* card : cards)
   {
      names.push_back(RulesName(card));
   }
   std::sort(names.begin(), names.end());
   // The trump letter picked from "HSDC", which needs trump to lie in 0..3.
   const std::string t(1, "HSDC"[trump]);
   // `want` is taken by value so the lambda can sort its own copy before comparing it with the
   // sorted hand names.
   auto is = [&names](std::vector<std::string> want)
   {
      std::sort(want.begin(), want.end());
      return want == names;
   };
   // Every test compares whole multisets, so at most one pattern can match. The flush only counts
   // in trumps: AH TH KH QH JH with spades as trumps falls through every test to -1.
   if (is({"A" + t, "T" + t, "K" + t, "Q" + t, "J" + t}))
   {
      return PINOCHLE_MELD_FLUSH;
   }
   if (is({"K" + t, "Q" + t}))
   {
      return PINOCHLE_MELD_ROYAL_MARRIAGE;
   }
   // `s != t` compares the contents of a C string with a std::string. The trump suit is skipped
   // because its king and queen were already taken as the royal marriage above.
   for (const char* s : {"H", "S", "D", "C"})
   {
      if (s != t && is({std::string("K") + s, std::string("Q") + s}))
      {
         return PINOCHLE_MELD_MARRIAGE;
      }
   }
   if (is({"JD", "QS"}))
   {
      return PINOCHLE_MELD_PINOCHLE;
   }
   // Double pinochle needs each name twice. Since twins share a name, the two JD entries stand for
   // the two copies of the card.
   if (is({"JD", "JD", "QS", "QS"}))
   {
      return PINOCHLE_MELD_DOUBLE_PINOCHLE;
   }
   if (is({"9" + t}))
   {
      return PINOCHLE_MELD_DIX;
   }
   // The index is added to PINOCHLE_MELD_HUNDRED_ACES. The meld kinds must therefore run aces,
   // kings, queens, jacks in this order: i = 2 (queens) gives HUNDRED_ACES + 2, which the tests
   // expect to be SIXTY_QUEENS.
   const char* const arounds[4] = {"A", "K", "Q", "J"};
   for (i32 i = 0; i < 4; ++i)
   {
      const std::string r = arounds[i];
      if (is({r + "H", r + "S", r + "D", r + "C"}))
      {
         return PINOCHLE_MELD_HUNDRED_ACES + i;
      }
   }
   return -1;
}

i32 RulesMeldValue(i32 kind)
{
   // Indexed by meld kind, so the list follows the order of the PINOCHLE_MELD_ constants, and a
   // kind of -1 is worth 0. For example, a marriage and a dix add up to 20 + 10 = 30, which the
   // hand-score cases use for North-South.
   static const i32 values[] = {150, 40, 20, 40, 300, 10, 100, 80, 60, 40};
   return kind < 0 ? 0 : values[kind];
}

i32 RulesMeldClass(i32 kind)
{
   // Classes come from the kind order. Kinds up to MARRIAGE are class 1, kinds up to DIX are class
   // 2, the four arounds are class 3, and no meld is 0. A card may be reused across classes but
   // not within one.
   return kind < 0 ? 0 : (kind <= PINOCHLE_MELD_MARRIAGE ? 1 : (kind <= PINOCHLE_MELD_DIX ? 2 : 3));
}

// Whether the card may be played from the hand onto the trick so far (cards in play order).
bool RulesLegal(const Card* card, const std::vector<const Card*>& hand, const std::vector<const Card*>& trick,
                i32 trump)
{
   // The leader may play anything.
   if (trick.empty())
   {
      return true;
   }
   // Walks the trick to find the card now winning. A card replaces `best` only if it is stronger
   // in best's suit, or if it is a trump while best is not. An equal twin never replaces, so the
   // first of two identical cards keeps winning.
   const Card* best = trick[0];
   for (const Card* c : trick)
   {
      if ((c->suit == best->suit && RulesStrength(c) > RulesStrength(best)) ||
          (c->suit == trump && best->suit != trump))
      {
         best = c;
      }
   }
   // The led suit comes from the first card. `best` may be a trump that has already overtaken it.
   const i32 led = trick[0]->suit;
   auto beats = [&](const Card* c)
   {
      return (c->suit == best->suit && RulesStrength(c) > RulesStrength(best)) ||
             (c->suit == trump && best->suit != trump);
   };
   auto any = [&](auto test) { return std::any_of(hand.begin(), hand.end(), test); };
   // Following suit comes first: with any card of the led suit in hand, only such cards are legal.
   if (any([&](const Card* c) { return c->suit == led; }))
   {
      if (card->suit != led)
      {
         return false;
      }
      // Heading: a card of the led suit that wins must be played when there is one.
      return beats(card) || !any([&](const Card* c) { return c->suit == led && beats(c); });
   }
   // A player void in the led suit and without trumps may discard anything.
   if (!any([&](const Card* c) { return c->suit == trump; }))
   {
      return true;
   }
   // A player void in the led suit who holds a trump must play one.
   if (card->suit != trump)
   {
      return false;
   }
   // Among trumps, the player must over-trump if possible. With KH TC laid and 9C AC in hand, only
   // AC beats TC. If no trump beats the trick, every trump is legal.
   return beats(card) || !any([&](const Card* c) { return c->suit == trump && beats(c); });
}

// Starts from the shared trick-game constants and adds one Meld pile per seat, positioned by owner
// index. The piles are spliced before the last "]}", so the constants text must end by closing the
// pile array and the object.
std::string PinochleConsts()
{
   std::string text = TestTrickGameConsts();
   // A Meld pile in each Hand's place.
   const char* const meldPositions[] = {"480|620", "160|430", "480|210", "800|430"};
   std::string melds;
   for (int p = 0; p < 4; ++p)
   {
      melds += R"(, {"Type": "Meld", "OwnerID": )" + std::to_string(p) + R"(, "Position": ")" +
               meldPositions[p] + R"(", "CardPositionOffset": "24|0"})";
   }
   text.insert(text.rfind("]}"), melds);
   return text;
}

// Pinochle without its GUI layer; the commands it accepts are judged by the rules.
class CheckedPinochle : public Pinochle4Players
{
 public:
   // With no layer name, the game runs without loading any GUI layer.
   const char* LayerNameGet() override { return nullptr; }
   // This name has to match the reflection record registered in SetUp, so that the game can be
   // saved and loaded under this type.
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedPinochle"; }

   // Copies the pile's cards bottom to top. A null pile gives an empty list.
   std::vector<const Card*> CardsOf(const CardPile* pile)
   {
      std::vector<const Card*> out;
      for (i32 i = 0; pile && i < pile->cards.count; ++i)
      {
         out.push_back(pile->cards[i]);
      }
      return out;
   }

   // The current trick's cards in play order, from the leader round the table.
   std::vector<const Card*> TrickSoFar()
   {
      std::vector<const Card*> out;
      i32 leader = -1;
      for (i32 p = 0; p < 4; ++p)
      {
         const auto* seat = dynamic_cast<Pinochle4PlayersPlayer*>(players[p]);
         leader = seat->HistoryLeaderCheck(trickIndexCurrent) ? p : leader;
      }
      for (i32 k = 0; leader >= 0 && k < 4; ++k)
      {
         const auto* seat = dynamic_cast<Pinochle4PlayersPlayer*>(players[(leader + k) % 4]);
         const Card* card = CardGet(seat->HistoryCardGet(trickIndexCurrent));
         if (card)
         {
            out.push_back(card);
         }
      }
      return out;
   }

   // Only the first ten faults are kept, so a game that goes wrong repeatedly does not grow the
   // list without end.
   void Fault(const std::string& what)
   {
      if (faults.size() < 10)
      {
         faults.push_back(what);
      }
   }

   // Each check records the state before handing the command to the base class. It then compares
   // what the base class did with what the rules above allow. Disagreements become faults instead
   // of assertions, and the seeded games check them at the end.
   bool CommandExecute(const Command& command) override
   {
      Pinochle4PlayersPlayer* active = PinochlePlayerActiveGet();
      const i32 stateBefore = state;
      // Bids are judged against the table before the base class runs. The computer is expected to
      // bid exactly the minimum. A player who has passed must not bid again.
      if (command.type == COMMAND_CHOICE && active && stateBefore == PINOCHLE_STATE_BIDDING)
      {
         i32 highest = -1;
         for (i32 p = 0; p < 4; ++p)
         {
            highest = std::max(highest, dynamic_cast<Pinochle4PlayersPlayer*>(players[p])->bid);
         }
         // The first bid must be 100; otherwise it must be 10 above the highest standing bid. A
         // standing 150 means 160 is expected.
         const i32 expected = highest < 0 ? 100 : highest + 10;
         if (command.intParam0 != expected || command.intParam0 > 2000 || active->bid == -2)
         {
            Fault("bid " + std::to_string(command.intParam0));
         }
         // Counts every bid command seen during bidding, whether or not it was faulty.
         bids++;
      }
      // COMMAND_12 is judged here as naming trumps. It must arrive in the trump state from the one
      // player whose bid is still non-negative.
      if (command.type == COMMAND_12)
      {
         i32 standing = 0;
         for (i32 p = 0; p < 4; ++p)
         {
            standing += dynamic_cast<Pinochle4PlayersPlayer*>(players[p])->bid >= 0 ? 1 : 0;
         }
         if (stateBefore != PINOCHLE_STATE_TRUMP || !active || active->bid < 0 || standing != 1)
         {
            Fault("trump named by someone who did not win the auction");
         }
      }
      // The selection is read before the base class runs, because an accepted meld deselects its
      // cards.
      if (command.type == COMMAND_MELD && active)
      {
         std::vector<const Card*> chosen;
         for (const Card* card : CardsOf(PlayerHandGet(active)))
         {
            if (card->selected)
            {
               chosen.push_back(card);
            }
         }
         const i32 kind = RulesMeldKind(chosen, trumpSuit);
         // The number of melds before the command shows whether the base class added exactly one.
         const size_t before = active->melds.count;
         const bool result = Pinochle4Players::CommandExecute(command);
         bool reused = false;
         // A chosen card counts as reused if it appears in an earlier meld of the same class. QS
         // in a royal marriage may still join a pinochle, which is class 2, but KD in one marriage
         // cannot join a second marriage.
         for (size_t m = 0; m < before; ++m)
         {
            std::vector<const Card*> earlier;
            for (i32 c = 0; c < active->melds[m]->cards.count; ++c)
            {
               earlier.push_back(CardGet(active->melds[m]->cards[c]));
            }
            if (RulesMeldClass(RulesMeldKind(earlier, trumpSuit)) != RulesMeldClass(kind))
            {
               continue;
            }
            for (const Card* card : chosen)
            {
               reused = reused || std::find(earlier.begin(), earlier.end(), card) != earlier.end();
            }
         }
         const bool allowed = kind >= 0 && !reused;
         // The base class must add a meld exactly when the rules allow one, and must add nothing
         // otherwise.
         if (allowed != (static_cast<size_t>(active->melds.count) == before + 1))
         {
            Fault("meld accepted against the table");
         }
         // Counts the melds the rules allow, independently of what the base class did.
         melds += allowed ? 1 : 0;
         return result;
      }
      // The card's pile and the trick are captured before the base class moves anything. A card
      // that has been played is recognised by its pile changing.
      if (command.type == COMMAND_CARD_CHOOSE && stateBefore == PINOCHLE_STATE_TRICKS && active)
      {
         Card* card = CardGet(command.intParam0);
         const CardPile* before = card ? card->pile : nullptr;
         const bool legal = card && card->pile == PlayerHandGet(active) &&
                            RulesLegal(card, CardsOf(PlayerHandGet(active)), TrickSoFar(), trumpSuit);
         const bool result = Pinochle4Players::CommandExecute(command);
         // A fault is recorded when a legal card stays in the hand, or when an illegal card leaves
         // it.
         if (legal != (card && card->pile != before))
         {
            Fault("card " + (card ? RulesName(card) : std::string("?")) +
                  (legal ? " legal, refused" : " illegal, played"));
         }
         return result;
      }
      // Every other command passes through unchecked.
      return Pinochle4Players::CommandExecute(command);
   }

   // Same lookup as the fixture's Seat, for code that has only the game.
   Pinochle4PlayersPlayer* Seat(i32 i) { return dynamic_cast<Pinochle4PlayersPlayer*>(players[i]); }
   // Up to ten fault messages from CommandExecute; the seeded games expect the list to be empty.
   std::vector<std::string> faults;
   // Bid commands seen during bidding.
   i32 bids = 0;
   // Melds the rules allowed.
   i32 melds = 0;
};

// 48 cards: each in one pile that holds it once.
::testing::AssertionResult DeckConservedCheck(CardGame& game)
{
   // A card found twice, or listed in a pile that its own pile pointer does not name, fails at
   // once. After the walk, both the cards in piles and the game's card list must come to 48, so no
   // card may sit outside every pile.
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
   if (seen.size() != 48u || game.cards.count != 48)
   {
      return ::testing::AssertionFailure()
             << seen.size() << " cards in piles, " << game.cards.count << " in the game";
   }
   return ::testing::AssertionSuccess();
}

// Each test gets a fresh CheckedPinochle entered through the harness with fixed seeds, and the
// helpers below set up hands and tricks directly.
class PinochleTest : public ::testing::Test
{
 protected:
   // Registers the game's reflection types together with the checking subclass. The constants are
   // written where the game reads them, and the game is entered with fixed seeds so that every
   // test starts from the same deal.
   void SetUp() override
   {
      TestTrickGameTypesRegister();
      DocumentTableTypeRegister<PinochleMeld*>("Table<PinochleMeld*>");
      PinochleMeld::ReflectionRegister();
      Pinochle4PlayersPlayer::ReflectionRegister();
      Pinochle4PlayersTeam::ReflectionRegister();
      Pinochle4Players::ReflectionRegister();
      // Registers the subclass with Pinochle4Players as its base, looked up by typeid name, so
      // that reflection can create and save it like the real game.
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedPinochle>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedPinochle");
      record->BaseAdd(typeid(Pinochle4Players).name());
      ReflectionManager::TypeRegister(record);
      harness.FileWrite("Scripts/Minigames/Pinochle4Players.json", PinochleConsts());
      harness.enteredConsts = PinochleConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      // The game leaves the harness before the reflection registry is torn down.
      harness.Leave();
      ReflectionManager::Deinit();
   }

   Pinochle4PlayersPlayer* Seat(i32 i) { return dynamic_cast<Pinochle4PlayersPlayer*>(game.players[i]); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   // The Trick pile owned by no player, with index i, one for each seat.
   CardPile* Trick(i32 i) { return game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, i); }
   // The nth twin of the named card ("AH", "AH2" for the second).
   Card* Find(const std::string& name)
   {
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      // A '2' in the third character selects the second twin: "AH2" gives 1, while "AH" and "AH9"
      // give 0.
      const i32 nth = name.size() > 2 && name[2] == '2' ? 1 : 0;
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])),
                              nth);
   }
   // Puts the named cards on top of the pile in that order, at once.
   void Place(CardPile* pile, const std::vector<std::string>& names)
   {
      // Each card is appended at the top, so the last name ends up uppermost. Animations are then
      // finished so that every card is already in its pile.
      for (const std::string& name : names)
      {
         Card* card = Find(name);
         ASSERT_TRUE(card) << name;
         pile->CardInsert(pile->cards.count, card);
      }
      game.CardAnimationsFinish();
   }
   // A name that is not found contributes -1.
   Table<int> Ids(const std::vector<std::string>& names)
   {
      Table<int> ids;
      for (const std::string& name : names)
      {
         Card* card = Find(name);
         ids.Insert(card ? card->id : -1, ids.count);
      }
      return ids;
   }
   // Records a meld directly on the seat, without the declare command and its checks.
   void MeldGive(i32 seat, const std::vector<std::string>& names)
   {
      PinochleMeld* meld = MemoryNew<PinochleMeld>(HEAP_DEFAULT);
      meld->Init();
      meld->cards = Ids(names);
      Seat(seat)->melds.Insert(meld, Seat(seat)->melds.count);
   }

   // Every card back in the Draw pile, the hand's records empty, trump as given, trick play.
   void TableClear(i32 trump)
   {
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(game.DrawPileGet());
      game.CardAnimationsFinish();
      game.HandBegin();
      game.ActionQueueClear();
      for (i32 i = 0; i < 4; ++i)
      {
         Seat(i)->MeldsClear();
         Seat(i)->bid = PINOCHLE_BID_NONE;
         Seat(i)->finishedMelding = false;
      }
      game.trumpSuit = trump;
      game.state = PINOCHLE_STATE_TRICKS;
   }

   // A trick led by seat 0: each seat's card ("-" none) on its Trick pile and in its history.
   void TrickLay(const std::vector<std::string>& cards)
   {
      game.playerActiveID = 0;
      game.TrickBegin();
      for (i32 p = 0; p < 4; ++p)
      {
         if (cards[p] != "-")
         {
            Card* card = Find(cards[p]);
            Trick(p)->CardInsert(Trick(p)->cards.count, card);
            Seat(p)->HistoryCardSet(game.trickIndexCurrent, card);
         }
      }
      game.CardAnimationsFinish();
   }

   CardGameHarness harness;
   CheckedPinochle game;
};

// The meld table is checked against the rules functions for kind, value and class. Allowed
// declarations are then checked against earlier melds.
TEST_F(PinochleTest, MeldTableAndWhatMayBeDeclared)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> cards;
      i32 kind;
   };
   // Spades are trumps.
   const Case cases[] = {
       {"flush", {"AS", "TS", "KS", "QS", "JS"}, PINOCHLE_MELD_FLUSH},
       {"flush in another order", {"JS", "QS", "AS", "KS", "TS"}, PINOCHLE_MELD_FLUSH},
       {"a flush outside trumps is nothing", {"AH", "TH", "KH", "QH", "JH"}, -1},
       {"royal marriage", {"KS", "QS"}, PINOCHLE_MELD_ROYAL_MARRIAGE},
       {"marriage", {"QD", "KD"}, PINOCHLE_MELD_MARRIAGE},
       {"king and queen of two suits", {"KD", "QH"}, -1},
       {"pinochle", {"JD", "QS"}, PINOCHLE_MELD_PINOCHLE},
       {"double pinochle", {"JD", "QS", "JD2", "QS2"}, PINOCHLE_MELD_DOUBLE_PINOCHLE},
       {"one card twice is no double pinochle", {"JD", "QS", "JD", "QS2"}, -1},
       {"dix", {"9S"}, PINOCHLE_MELD_DIX},
       {"the other nine of trumps", {"9S2"}, PINOCHLE_MELD_DIX},
       {"a nine outside trumps", {"9H"}, -1},
       {"hundred aces", {"AH", "AS", "AD", "AC"}, PINOCHLE_MELD_HUNDRED_ACES},
       {"eighty kings", {"KC", "KD", "KS", "KH"}, PINOCHLE_MELD_EIGHTY_KINGS},
       {"sixty queens", {"QH", "QS", "QD", "QC"}, PINOCHLE_MELD_SIXTY_QUEENS},
       {"forty jacks", {"JH", "JS", "JD", "JC"}, PINOCHLE_MELD_FORTY_JACKS},
       {"two aces of one suit", {"AH", "AH2", "AD", "AC"}, -1},
       {"a flush with one card more", {"AS", "TS", "KS", "QS", "JS", "9S"}, -1},
       {"nothing", {}, -1},
   };
   TableClear(SUIT_SPADES);
   game.state = PINOCHLE_STATE_MELDING;
   // Each case compares the game's kind, value and class for the same cards with RulesMeldKind,
   // RulesMeldValue and RulesMeldClass.
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      const Table<int> ids = Ids(c.cards);
      EXPECT_EQ(game.MeldKindGet(ids), c.kind);
      EXPECT_EQ(game.MeldValueGet(ids), RulesMeldValue(c.kind));
      EXPECT_EQ(game.MeldClassGet(ids), RulesMeldClass(c.kind));
   }

   // A card serves in melds of different classes, never twice in one class.
   struct Allowed
   {
      const char* what;
      std::vector<std::vector<std::string>> declared;
      std::vector<std::string> next;
      bool allowed;
   };
   const Allowed allowed[] = {
       {"a queen of spades in a royal marriage, a pinochle and sixty queens",
        {{"KS", "QS"}, {"JD", "QS"}},
        {"QH", "QS", "QD", "QC"},
        true},
       {"one king in two marriages", {{"KD", "QD"}}, {"KD", "QD2"}, false},
       {"the twin king makes a second marriage", {{"KD", "QD"}}, {"KD2", "QD2"}, true},
       {"a king of trumps in a flush and a royal marriage",
        {{"AS", "TS", "KS", "QS", "JS"}},
        {"KS", "QS2"},
        false},
       {"both nines of trumps make two separate dix", {{"9S"}}, {"9S2"}, true},
       {"the same nine twice", {{"9S"}}, {"9S"}, false},
       {"a pinochle's jack in a double pinochle", {{"JD", "QS"}}, {"JD", "QS", "JD2", "QS2"}, false},
       {"no meld at all", {}, {"AH", "KH"}, false},
   };
   // Each case starts with an empty meld list, records its earlier melds directly, and then asks
   // the game about the next one.
   for (const Allowed& c : allowed)
   {
      SCOPED_TRACE(c.what);
      Seat(0)->MeldsClear();
      for (const auto& meld : c.declared)
      {
         MeldGive(0, meld);
      }
      EXPECT_EQ(game.MeldAllowedCheck(Seat(0), Ids(c.next)), c.allowed);
   }
   // Two dix from the twin nines and a marriage: 10 + 10 + 20 = 40.
   Seat(0)->MeldsClear();
   MeldGive(0, {"9S"});
   MeldGive(0, {"9S2"});
   MeldGive(0, {"KD", "QD"});
   EXPECT_EQ(game.MeldsValueTotal(Seat(0)), 40);
}

// Selects and declares melds through CardChoose and COMMAND_MELD, the way play does.
TEST_F(PinochleTest, MeldingThroughCommands)
{
   TableClear(SUIT_HEARTS);
   game.state = PINOCHLE_STATE_MELDING;
   Place(Hand(1), {"KH", "QH", "9H", "JD", "QS", "AC"});
   game.playerActiveID = 1;
   game.players[1]->human = false;
   auto choose = [&](const std::string& name)
   {
      game.CardChoose(Find(name));
      return Find(name)->selected;
   };
   // Only the active player's cards toggle.
   Place(Hand(2), {"9C"});
   // Seat 2 is not active, so choosing its card leaves it unselected.
   game.CardChoose(Find("9C"));
   EXPECT_FALSE(Find("9C")->selected);
   EXPECT_TRUE(choose("KH"));
   EXPECT_TRUE(choose("QH"));
   EXPECT_TRUE(game.HandSelectionCheck());
   Command meld;
   meld.type = COMMAND_MELD;
   EXPECT_TRUE(game.CommandExecute(meld));
   ASSERT_EQ(Seat(1)->melds.count, 1);
   EXPECT_EQ(game.MeldKindGet(Seat(1)->melds[0]->cards), PINOCHLE_MELD_ROYAL_MARRIAGE);
   EXPECT_FALSE(Find("KH")->selected) << "declared cards are deselected";
   EXPECT_FALSE(game.HandSelectionCheck());
   // A refused set stays selected and adds nothing.
   choose("AC");
   choose("9H");
   game.CommandExecute(meld);
   EXPECT_EQ(Seat(1)->melds.count, 1);
   EXPECT_TRUE(Find("AC")->selected && Find("9H")->selected);
   // Choosing AC again deselects it, leaving 9H alone, which makes a dix with hearts as trumps.
   choose("AC");
   game.CommandExecute(meld);
   ASSERT_EQ(Seat(1)->melds.count, 2) << "the nine of trumps alone";
   EXPECT_EQ(game.meldSelection.count, 0);
   EXPECT_TRUE(DeckConservedCheck(game));
}

TEST_F(PinochleTest, LegalPlayAndTheWinner)
{
   struct Case
   {
      const char* what;
      std::vector<std::string> trick;
      std::vector<std::string> hand;
      std::string legal;
   };
   // Clubs are trumps; the trick so far is led by seat 0, seat 1 (or the next) plays.
   const Case cases[] = {
       {"leading: anything", {}, {"9H", "AC", "KS"}, "9H AC KS"},
       {"follow and head", {"KH"}, {"9H", "AH", "TH", "AC"}, "AH TH"},
       {"follow, unable to head", {"AH"}, {"9H", "KH", "AC"}, "9H KH"},
       {"the led suit trumped: any card of it", {"9H", "9C"}, {"9H2", "AH", "AC"}, "9H2 AH"},
       {"void: must trump", {"KH"}, {"9C", "AD", "AS"}, "9C"},
       {"void: must over-trump", {"KH", "TC"}, {"9C", "AC", "AD"}, "AC"},
       {"void, unable to over-trump: any trump", {"KH", "AC"}, {"9C", "TC", "AD"}, "9C TC"},
       {"void without trumps: anything", {"KH"}, {"AD", "9S"}, "AD 9S"},
       {"an identical card does not head", {"AH"}, {"AH2", "9H"}, "AH2 9H"},
       {"trumps led: head with trumps", {"QC"}, {"KC", "9C", "AH"}, "KC"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(SUIT_CLUBS);
      // The trick is padded to four seats with "-" so that TrickLay has an entry for every seat.
      std::vector<std::string> laid = c.trick;
      laid.resize(4, "-");
      if (c.trick.empty())
      {
         game.playerActiveID = 0;
         game.TrickBegin();
      }
      else
      {
         TrickLay(laid);
      }
      // The next seat to play is the number of cards already laid: an empty trick gives seat 0,
      // and two laid cards give seat 2.
      const i32 seat = static_cast<i32>(c.trick.size()) % 4;
      game.playerActiveID = seat;
      Place(Hand(seat), c.hand);
      std::string legal;
      // The hand is read after Place, so the rules see exactly the cards this case dealt.
      std::vector<const Card*> hand = game.CardsOf(Hand(seat));
      std::vector<const Card*> trick;
      for (const std::string& name : c.trick)
      {
         trick.push_back(Find(name));
      }
      for (const std::string& name : c.hand)
      {
         const Card* card = Find(name);
         if (game.CardLegalCheck(card))
         {
            legal += (legal.empty() ? "" : " ") + name;
         }
         // Every card in the hand is judged by both the game and RulesLegal. The legal cards are
         // also collected in hand order and compared with the expected string.
         EXPECT_EQ(game.CardLegalCheck(card), RulesLegal(card, hand, trick, SUIT_CLUBS)) << name;
      }
      EXPECT_EQ(legal, c.legal);
      EXPECT_TRUE(DeckConservedCheck(game));
   }

   struct Winner
   {
      const char* what;
      std::vector<std::string> cards;
      i32 winner;
   };
   // The winner is a seat index. Seat 0 leads, so it also indexes the card that should win.
   const Winner winners[] = {
       {"the highest of the led suit", {"KH", "AH", "TH", "9D"}, 1},
       {"a ten beats a king", {"KH", "TH", "QH", "JH"}, 1},
       {"of two identical cards the first", {"TH", "AH", "AH2", "9H"}, 1},
       {"any trump beats the led suit", {"AH", "9C", "TH", "AD"}, 1},
       {"the higher trump", {"AH", "9C", "KC", "QC"}, 2},
       {"another suit never wins", {"9H", "AD", "AS", "TD"}, 0},
   };
   for (const Winner& w : winners)
   {
      SCOPED_TRACE(w.what);
      TableClear(SUIT_CLUBS);
      TrickLay(w.cards);
      Player* player = nullptr;
      Card* best = nullptr;
      // TrickWinnerDetermine fills in both the winning player and the winning card.
      game.TrickWinnerDetermine(&player, &best);
      ASSERT_TRUE(player);
      EXPECT_EQ(player->id, w.winner);
      EXPECT_EQ(best, Find(w.cards[w.winner]));
   }
}

// With six counter tricks of 40 each plus 10 for the last trick, the counters total 250. For
// "000000111111", North-South take 240 plus melds of 30, making 270. East-West take only the last
// trick, 10, plus melds of 40, making 50.
TEST_F(PinochleTest, HandScoreCountersAndSetBack)
{
   // Tricks 0-5 hold four counters each (40), tricks 6-11 none; the last trick adds 10.
   struct Case
   {
      const char* what;
      std::string winners; // the team of each trick's winner
      i32 bidder;
      i32 bid;
      i32 northSouth, eastWest;
   };
   // North-South meld 30 (a marriage and a dix), East-West 40 (a pinochle); diamonds are trumps.
   const Case cases[] = {
       {"all tricks: 250 and the melds", "000000000000", 0, 280, 280, 0},
       {"bidders ten short are set back", "000000000000", 2, 290, -290, 0},
       {"melds are lost without a trick", "000000000000", 1, 100, 280, -100},
       {"counters of both sides add up to 250", "000000111111", 0, 200, 270, 50},
       {"the last trick counts 10", "111111111110", 3, 100, 40, 280},
       {"bidders short by far are set back", "000001111110", 1, 250, 240, -250},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(SUIT_DIAMONDS);
      std::vector<Card*> counters;
      std::vector<Card*> others;
      // Aces, tens and kings are the counters: 3 ranks × 4 suits × 2 copies = 24 cards, and the
      // other 24 cards fill the empty tricks.
      for (i32 i = 0; i < game.cards.count; ++i)
      {
         Card* card = game.cards[i];
         const bool counts = card->rank == RANK_ACE || card->rank == RANK_TEN || card->rank == RANK_KING;
         (counts ? counters : others).push_back(card);
      }
      ASSERT_EQ(counters.size(), 24u);
      for (i32 t = 0; t < 12; ++t)
      {
         game.TrickBegin();
         for (i32 p = 0; p < 4; ++p)
         {
            // Tricks are written straight into the histories: trick t < 6 takes counters 4t to
            // 4t+3, one for each seat.
            Seat(p)->HistoryCardSet(t, t < 6 ? counters[t * 4 + p] : others[(t - 6) * 4 + p]);
         }
         // Each digit is a seat, 0 or 1, and seat parity is the team.
         const i32 winner = c.winners[t] - '0';
         // Only the winner flag marks who took the trick; no leader is set.
         Seat(winner)->HistoryEntryGet(t)->winner = true;
      }
      MeldGive(0, {"KH", "QH"});
      MeldGive(2, {"9D"});
      MeldGive(1, {"JD", "QS"});
      for (i32 p = 0; p < 4; ++p)
      {
         Seat(p)->bid = p == c.bidder ? c.bid : PINOCHLE_BID_PASSED;
      }
      // Scores start at 0 so that the score afterwards is this hand's result alone.
      for (i32 t = 0; t < 2; ++t)
      {
         game.teams[t]->minigameScore = 0;
      }
      bool took0 = false;
      bool took1 = false;
      const i32 counters0 = game.TeamCountersGet(game.teams[0], &took0);
      const i32 counters1 = game.TeamCountersGet(game.teams[1], &took1);
      // Only when both teams took a trick do the counters have to split the whole 250 between
      // them.
      if (took0 && took1)
      {
         EXPECT_EQ(counters0 + counters1, 250);
      }
      game.TeamHandScore(game.teams[0]);
      game.TeamHandScore(game.teams[1]);
      EXPECT_EQ(game.teams[0]->minigameScore, c.northSouth);
      EXPECT_EQ(game.teams[1]->minigameScore, c.eastWest);
   }
}

TEST_F(PinochleTest, TheGameEndsAt1000)
{
   struct Case
   {
      const char* what;
      i32 northSouth, eastWest;
      i32 result;
   };
   const Case cases[] = {
       {"below 1000: the next hand", 990, 600, MINIGAME_RESULT_RUNNING},
       {"North-South, with the human, reach it", 1000, 600, MINIGAME_RESULT_WON},
       {"East-West reach it", 700, 1010, MINIGAME_RESULT_LOST},
       {"both reach it: the higher wins", 1200, 1100, MINIGAME_RESULT_WON},
       {"both reach it equally: a draw", 1100, 1100, MINIGAME_RESULT_DRAWN},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // Every player is human during the deal, so no computer acts while the harness settles.
      game.GameNew();
      for (i32 p = 0; p < 4; ++p)
      {
         game.players[p]->human = true;
      }
      harness.RunUntilSettled(20000);
      TableClear(SUIT_HEARTS);
      // Twelve empty tricks, so nobody has won a trick.
      for (i32 t = 0; t < 12; ++t)
      {
         game.TrickBegin();
      }
      for (i32 p = 0; p < 4; ++p)
      {
         Seat(p)->bid = p == 1 ? 100 : PINOCHLE_BID_PASSED;
      }
      // Nobody won a trick, so the bidders are set back by 100.
      game.teams[0]->minigameScore = c.northSouth;
      // The 100 added here is taken off by the set-back of seat 1's bid. East-West go from 1110 to
      // 1010 in the third case.
      game.teams[1]->minigameScore = c.eastWest + 100;
      for (i32 p = 0; p < 4; ++p)
      {
         // Only seat 0 is human; the result is read from its side, North-South.
         game.players[p]->human = p == 0;
      }
      game.ActionQueueClear();
      // HandEnd scores the hand. After that either a further hand is pending or the game result is
      // set.
      game.HandEnd();
      harness.RunUntilSettled(20000);
      EXPECT_EQ(game.gameResult, c.result);
      EXPECT_TRUE(game.subgameOver || game.gameResult != MINIGAME_RESULT_RUNNING) << "the hand is over";
   }
}

TEST_F(PinochleTest, Auction)
{
   // Every player is human, so nothing acts by itself. The queue is cleared so that the test alone
   // drives the auction.
   auto deal = [&]()
   {
      game.GameNew();
      // Nobody is a computer, so nothing acts by itself.
      for (i32 p = 0; p < 4; ++p)
      {
         game.players[p]->human = true;
      }
      harness.RunUntilSettled(20000);
      game.ActionQueueClear();
      ASSERT_EQ(game.state, PINOCHLE_STATE_BIDDING);
   };
   // The first bid and three passes: the bidder wins at 100.
   deal();
   const i32 first = game.playerActiveID;
   const Player* dealer = game.DealerGet();
   ASSERT_TRUE(dealer);
   // The seat after the dealer opens the auction.
   EXPECT_EQ(first, (dealer->id + 1) % 4) << "the player after the dealer bids first";
   EXPECT_EQ(game.BidMinimumGet(), 100);
   EXPECT_EQ(game.BidHighestGet(), -1);
   Command bid;
   bid.type = COMMAND_CHOICE;
   bid.intParam0 = 100;
   game.CommandExecute(bid);
   EXPECT_EQ(game.BidMinimumGet(), 110);
   EXPECT_FALSE(game.BidWinnerGet()) << "the others have not spoken";
   for (i32 i = 0; i < 3; ++i)
   {
      game.ActionQueueClear();
      // Each pass comes from a seat set here explicitly, so all three remaining seats speak in
      // order, whatever seat the game made active.
      game.playerActiveID = (first + 1 + i) % 4;
      Command pass;
      pass.type = COMMAND_PASS;
      game.CommandExecute(pass);
   }
   ASSERT_TRUE(game.BidWinnerGet());
   EXPECT_EQ(game.BidWinnerGet()->id, first);
   EXPECT_EQ(game.state, PINOCHLE_STATE_TRUMP);
   EXPECT_EQ(game.playerActiveID, first) << "the winner names trumps";
   // A bid out of turn is ignored.
   bid.intParam0 = 500;
   game.CommandExecute(bid);
   EXPECT_EQ(Seat(first)->bid, 100);

   // All four pass: the hand is thrown in and the next player deals.
   deal();
   const i32 dealerBefore = game.DealerGet()->id;
   for (i32 i = 0; i < 4; ++i)
   {
      game.ActionQueueClear();
      game.playerActiveID = (dealerBefore + 1 + i) % 4;
      Command pass;
      pass.type = COMMAND_PASS;
      game.CommandExecute(pass);
   }
   EXPECT_FALSE(game.BidWinnerGet());
   harness.RunUntilSettled(20000);
   EXPECT_EQ(game.DealerGet()->id, (dealerBefore + 1) % 4);
   EXPECT_EQ(game.state, PINOCHLE_STATE_BIDDING);
   for (i32 p = 0; p < 4; ++p)
   {
      // A dealer who moved on starts a new auction: no bid is left negative, and any bid is at
      // least 100.
      EXPECT_TRUE(Seat(p)->bid == PINOCHLE_BID_NONE || Seat(p)->bid >= 100) << "a fresh auction";
   }
   EXPECT_TRUE(DeckConservedCheck(game));

   // The minimum next bid stops at the cap; the computer passes there.
   deal();
   // The minimum is 10 above the highest bid but stops at 2000: 1990 gives 2000, and 2000 also
   // gives 2000.
   Seat(0)->bid = 1990;
   EXPECT_EQ(game.BidMinimumGet(), 2000);
   Seat(0)->bid = 2000;
   EXPECT_EQ(game.BidMinimumGet(), 2000);
   game.playerActiveID = 1;
   game.players[1]->human = false;
   Seat(1)->bid = PINOCHLE_BID_NONE;
   // A computer facing the cap queues exactly one command, a pass.
   game.AITurnTake();
   ASSERT_EQ(game.actionQueue.count, 1);
   EXPECT_EQ(game.actionQueue[0].command.type, COMMAND_PASS);
}

TEST_F(PinochleTest, BidsAndTrumpsOutsideTheirRangesAreRefused)
{
   game.GameNew();
   for (i32 p = 0; p < 4; ++p)
   {
      game.players[p]->human = true;
   }
   harness.RunUntilSettled(20000);
   game.ActionQueueClear();
   ASSERT_EQ(game.state, PINOCHLE_STATE_BIDDING);
   const i32 first = game.playerActiveID;
   // A standing bid of 150 from the seat before the first bidder. The cases try bids equal to it,
   // below 100, negative, over the cap, off the 10 step, and the passed value, as well as trump
   // suits outside range.
   Seat((first + 3) % 4)->bid = 150;
   struct Case
   {
      i32 type;
      i32 value;
      const char* logged;
   };
   const Case cases[] = {
       {COMMAND_CHOICE, 150, "the bid 150"},      {COMMAND_CHOICE, 90, "the bid 90"},
       {COMMAND_CHOICE, -5, "the bid -5"},        {COMMAND_CHOICE, 2010, "the bid 2010"},
       {COMMAND_CHOICE, 165, "the bid's step"},   {COMMAND_CHOICE, PINOCHLE_BID_PASSED, "the bid -2"},
       {COMMAND_12, SUIT_NONE, "the trump suit"}, {COMMAND_12, 4, "the trump suit"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.logged);
      // The trump suit is named by the auction's winner.
      game.state = c.type == COMMAND_12 ? PINOCHLE_STATE_TRUMP : PINOCHLE_STATE_BIDDING;
      const std::string saved = harness.SavedText(&game);
      LogCapture log;
      Command command;
      command.type = c.type;
      command.intParam0 = c.value;
      game.CommandExecute(command);
      // A refused command must leave the saved game unchanged, queue nothing and log a message
      // naming the cause.
      EXPECT_EQ(harness.SavedText(&game), saved);
      EXPECT_EQ(game.actionQueue.count, 0);
      EXPECT_TRUE(log.Contains(c.logged)) << log.text;
   }
   // Above the standing bid in its steps, up to the top, a bid stands.
   game.state = PINOCHLE_STATE_BIDDING;
   Command bid;
   bid.type = COMMAND_CHOICE;
   // 160 is one step above 150 and stands. After that, the next seat may bid the maximum directly.
   bid.intParam0 = 160;
   game.CommandExecute(bid);
   EXPECT_EQ(Seat(first)->bid, 160);
   game.ActionQueueClear();
   game.playerActiveID = (first + 1) % 4;
   bid.intParam0 = PINOCHLE_BID_MAXIMUM;
   game.CommandExecute(bid);
   EXPECT_EQ(Seat((first + 1) % 4)->bid, PINOCHLE_BID_MAXIMUM);
}

TEST_F(PinochleTest, BidPopupAmounts)
{
   // The popup is a shared instance, so it is pointed at this game here and detached at the end.
   PinochleBidPopup& popup = PinochleBidPopup::instance;
   popup.game = &game;
   TableClear(-1);
   game.state = PINOCHLE_STATE_BIDDING;
   struct Case
   {
      const char* what;
      i32 highest;
      std::vector<i32> steps;
      i32 shown;
   };
   const Case cases[] = {
       {"first bidder", -1, {}, 100},         {"down never below the minimum", -1, {-1, -1}, 100},
       {"after 300", 300, {}, 310},           {"up from 1990 stops at 2000", 1980, {1, 1, 1}, 2000},
       {"up and down", 500, {1, 1, -1}, 520},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // The highest bid is put on seat 3. For example, 500 opens the popup at 510, and +1 +1 −1
      // then gives 520, so each step moves 10.
      Seat(3)->bid = c.highest;
      // LayerInit without a layer resets the amount to the current minimum.
      popup.LayerInit(nullptr);
      for (i32 step : c.steps)
      {
         popup.AmountStep(step);
      }
      EXPECT_EQ(popup.amount, c.shown);
   }
   // The game is detached because the shared popup outlives the fixture's game.
   popup.game = nullptr;
}

// Meld acts only on chosen cards and Done only without them: each button looks disabled when it
// cannot act, and a Meld press with nothing chosen posts nothing.
TEST_F(PinochleTest, MeldPopupButtonsFollowTheSelection)
{
   // Builds the widget tree the popup expects: layer, Panel, Background, then the two buttons. The
   // test then checks that the popup found MeldButton.
   LayerWidget layer;
   layer.InitWithoutSpecification("Pinochle4PlayerMeld", nullptr);
   ContainerWidget panel;
   panel.InitWithoutSpecification("Panel", &layer);
   layer.ChildAddLast(&panel);
   ContainerWidget background;
   background.InitWithoutSpecification("Background", &panel);
   panel.ChildAddLast(&background);
   PressButtonWidget meldButton;
   meldButton.InitWithoutSpecification("MeldButton", &background);
   background.ChildAddLast(&meldButton);
   PressButtonWidget doneButton;
   doneButton.InitWithoutSpecification("DoneButton", &background);
   background.ChildAddLast(&doneButton);

   TableClear(SUIT_HEARTS);
   game.state = PINOCHLE_STATE_MELDING;
   Place(Hand(0), {"KH", "QH", "9C"});
   game.playerActiveID = 0;
   Pinochle4PlayersMeldPopup& popup = Pinochle4PlayersMeldPopup::instance;
   popup.game = &game;
   popup.LayerInit(&layer);
   ASSERT_EQ(popup.meldButton, &meldButton);
   EXPECT_FALSE(meldButton.EnabledCheck()) << "nothing chosen: nothing to meld";
   EXPECT_TRUE(doneButton.EnabledCheck());
   game.ActionQueueClear();
   popup.MeldPress();
   EXPECT_EQ(game.actionQueue.count, 0) << "a press with nothing chosen declares nothing";

   struct Case
   {
      const char* what;
      std::vector<std::string> chosen;
      bool meld;
   };
   const Case cases[] = {
       {"the nine chosen", {"9C"}, true},
       {"and the king", {"KH"}, true},
       {"the nine put back", {"9C"}, true},
       {"the king put back", {"KH"}, false},
   };
   // The choices add up, because each CardChoose toggles: 9C on, then KH on, then 9C off leaving
   // KH, then KH off leaving nothing.
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      for (const std::string& name : c.chosen)
      {
         game.CardChoose(Find(name));
      }
      popup.DoneButtonRefresh();
      EXPECT_EQ(meldButton.EnabledCheck(), c.meld);
      EXPECT_EQ(doneButton.EnabledCheck(), !c.meld);
   }
   // The king and queen of hearts are chosen so that the press queues exactly one meld command.
   game.CardChoose(Find("KH"));
   game.CardChoose(Find("QH"));
   popup.DoneButtonRefresh();
   popup.MeldPress();
   ASSERT_EQ(game.actionQueue.count, 1);
   EXPECT_EQ(game.actionQueue[0].command.type, COMMAND_MELD);

   // The shared popup's pointers are cleared before the widgets are torn down, so it keeps no
   // reference to them.
   popup.game = nullptr;
   popup.meldButton = popup.doneButton = nullptr;
   popup.meldTable = nullptr;
   game.ActionQueueClear();
   layer.Deinit();
   panel.Deinit();
   background.Deinit();
   meldButton.Deinit();
   doneButton.Deinit();
}

TEST_F(PinochleTest, ComputerChoices)
{
   struct Ceiling
   {
      const char* what;
      std::vector<std::string> hand;
      i32 trump;
      i32 ceiling;
   };
   const Ceiling ceilings[] = {
       {"five of the best suit, two aces, three tens, two kings",
        {"AH", "TH", "KH", "QH", "JH", "AS", "TS", "TD", "KC", "9C", "9D", "JC"},
        SUIT_HEARTS,
        140},
       {"no counters: hearts by the tie and a pass",
        {"QH", "JH", "9H", "QH2", "QS", "JS", "9S", "QD", "JD", "9D", "QC", "JC"},
        SUIT_HEARTS,
        45},
       {"diamonds before spades on a tie",
        {"AD", "AS", "9H", "9H2", "QS", "JS", "9S", "QD", "JD", "9D", "QC", "JC"},
        SUIT_DIAMONDS,
        5 * (4 + 5 * 3)},
   };
   for (const Ceiling& c : ceilings)
   {
      SCOPED_TRACE(c.what);
      TableClear(-1);
      Place(Hand(1), c.hand);
      // Both the computer's trump choice and its bid ceiling are read from the same twelve cards
      // in seat 1.
      EXPECT_EQ(game.AITrumpSuitChoose(Seat(1)), c.trump);
      EXPECT_EQ(game.AIBidLimitGet(Seat(1)), c.ceiling);
   }

   struct Melds
   {
      const char* what;
      std::vector<std::string> hand;
      std::vector<i32> kinds;
   };
   // Hearts are trumps.
   const Melds melds[] = {
       {"flush and royal marriage",
        {"AH", "TH", "KH", "QH", "JH", "KH2", "QH2"},
        {PINOCHLE_MELD_FLUSH, PINOCHLE_MELD_ROYAL_MARRIAGE}},
       {"one king of trumps: the flush only", {"AH", "TH", "KH", "QH", "JH", "QH2"}, {PINOCHLE_MELD_FLUSH}},
       {"double pinochle and both dix",
        {"JD", "QS", "JD2", "QS2", "9H", "9H2"},
        {PINOCHLE_MELD_DOUBLE_PINOCHLE, PINOCHLE_MELD_DIX, PINOCHLE_MELD_DIX}},
       {"marriage, pinochle and sixty queens share the queen of spades",
        {"KS", "QS", "JD", "QH", "QD", "QC"},
        {PINOCHLE_MELD_MARRIAGE, PINOCHLE_MELD_PINOCHLE, PINOCHLE_MELD_SIXTY_QUEENS}},
       {"eight jacks: two forty jacks",
        {"JH", "JS", "JD", "JC", "JH2", "JS2", "JD2", "JC2"},
        {PINOCHLE_MELD_FORTY_JACKS, PINOCHLE_MELD_FORTY_JACKS}},
       {"hundred aces", {"AH", "AS", "AD", "AC", "9S"}, {PINOCHLE_MELD_HUNDRED_ACES}},
   };
   for (const Melds& c : melds)
   {
      SCOPED_TRACE(c.what);
      TableClear(SUIT_HEARTS);
      game.state = PINOCHLE_STATE_MELDING;
      Place(Hand(1), c.hand);
      // The sets found are replayed in order. Each must be allowed after the ones before it, and
      // is then recorded so that the next is judged against it. Sixty queens is allowed after a
      // marriage and a pinochle because class 3 is separate.
      const Table<Table<int>> found = game.AIMeldsFind(Seat(1));
      std::vector<i32> kinds;
      for (i32 m = 0; m < found.count; ++m)
      {
         kinds.push_back(game.MeldKindGet(found[m]));
         EXPECT_TRUE(game.MeldAllowedCheck(Seat(1), found[m])) << "meld " << m;
         // Adds an empty meld record and then gives it the found card ids directly.
         MeldGive(1, {});
         Seat(1)->melds[Seat(1)->melds.count - 1]->cards = found[m];
      }
      EXPECT_EQ(kinds, c.kinds);
   }

   struct Play
   {
      const char* what;
      std::vector<std::string> trick;
      std::vector<std::string> hand;
      std::string chosen;
   };
   // Clubs are trumps.
   const Play plays[] = {
       {"leads its highest trump", {}, {"9C", "AC", "AH"}, "AC"},
       {"without trumps leads its highest card", {}, {"9H", "TD", "KS"}, "TD"},
       {"heads with the lowest winning card", {"KH"}, {"9H", "AH", "TH"}, "TH"},
       {"cannot head: its lowest of the suit", {"AH"}, {"KH", "9H"}, "9H"},
       {"the trick trumped: its lowest of the led suit", {"9H", "9C"}, {"AH", "QH"}, "QH"},
       {"void: the lowest trump", {"KH"}, {"AC", "TC", "AD"}, "TC"},
       {"void, trumped: the lowest trump that beats", {"KH", "TC"}, {"9C", "AC", "AD"}, "AC"},
       {"void, no trumps: the lowest card", {"KH"}, {"AD", "JS"}, "JS"},
   };
   for (const Play& c : plays)
   {
      SCOPED_TRACE(c.what);
      TableClear(SUIT_CLUBS);
      std::vector<std::string> laid = c.trick;
      laid.resize(4, "-");
      if (c.trick.empty())
      {
         game.playerActiveID = 0;
         game.TrickBegin();
      }
      else
      {
         TrickLay(laid);
      }
      const i32 seat = static_cast<i32>(c.trick.size()) % 4;
      game.playerActiveID = seat;
      Place(Hand(seat), c.hand);
      // The computer chooses for the active seat, and its card must also pass the game's own
      // legality check.
      const Card* card = game.AICardChoose();
      ASSERT_TRUE(card);
      EXPECT_EQ(RulesName(card), c.chosen);
      EXPECT_TRUE(game.CardLegalCheck(card));
   }
}

// ---- Seeded games ----

struct PinochleTally
{
   // Hands judged across every seeded game.
   i32 hands = 0;
   // Hands in which the bidding side came short and lost its bid.
   i32 setBack = 0;
};

// The end of a hand judged by the rules: every trick's winner from its cards, twelve tricks, and
// each team's score from counters, melds and the bid.
void HandJudge(CheckedPinochle& game, PinochleTally& tally)
{
   std::vector<i32> counters(2, 0);
   std::vector<bool> took(2, false);
   const i32 trump = game.trumpSuit;
   for (i32 t = 0; t < 12; ++t)
   {
      i32 leader = -1;
      for (i32 p = 0; p < 4; ++p)
      {
         // The leader is the last seat marked as leading the trick.
         leader = dynamic_cast<Pinochle4PlayersPlayer*>(game.players[p])->HistoryLeaderCheck(t) ? p : leader;
      }
      ASSERT_GE(leader, 0) << "trick " << t;
      i32 best = leader;
      const Card* bestCard = nullptr;
      i32 points = 0;
      for (i32 k = 0; k < 4; ++k)
      {
         const i32 p = (leader + k) % 4;
         const Card* card =
             game.CardGet(dynamic_cast<Pinochle4PlayersPlayer*>(game.players[p])->HistoryCardGet(t));
         ASSERT_TRUE(card) << "trick " << t << " seat " << p;
         points += card->rank == RANK_ACE || card->rank == RANK_TEN || card->rank == RANK_KING ? 10 : 0;
         // The leader's card starts as the best. Later cards take over under the same rule as
         // RulesLegal, so an identical later card does not win.
         if (!bestCard || (card->suit == bestCard->suit && RulesStrength(card) > RulesStrength(bestCard)) ||
             (card->suit == trump && bestCard->suit != trump))
         {
            best = p;
            bestCard = card;
         }
      }
      EXPECT_TRUE(dynamic_cast<Pinochle4PlayersPlayer*>(game.players[best])->HistoryWinnerCheck(t))
          << "trick " << t;
      // Credits the trick to the winner's side. For example, a last trick holding an ace and a
      // king, won by seat 3, gives side 1 20 + 10 = 30.
      counters[best % 2] += points + (t == 11 ? 10 : 0);
      took[best % 2] = true;
   }
   EXPECT_EQ(counters[0] + counters[1], 250);
   i32 highest = -1;
   i32 bidder = -1;
   // Exactly one seat should still hold a bid of 0 or more after the auction, and its bid is the
   // one that must be met.
   for (i32 p = 0; p < 4; ++p)
   {
      const i32 bid = dynamic_cast<Pinochle4PlayersPlayer*>(game.players[p])->bid;
      if (bid >= 0)
      {
         EXPECT_EQ(bidder, -1) << "one bidder left";
         bidder = p;
         highest = bid;
      }
   }
   ASSERT_GE(bidder, 0);
   for (i32 side = 0; side < 2; ++side)
   {
      i32 meldTotal = 0;
      for (i32 p : {side, side + 2})
      {
         const auto* seat = dynamic_cast<Pinochle4PlayersPlayer*>(game.players[p]);
         for (i32 m = 0; m < seat->melds.count; ++m)
         {
            std::vector<const Card*> cards;
            for (i32 c = 0; c < seat->melds[m]->cards.count; ++c)
            {
               cards.push_back(game.CardGet(seat->melds[m]->cards[c]));
            }
            const i32 kind = RulesMeldKind(cards, trump);
            EXPECT_GE(kind, 0) << "a declared meld is a table row";
            meldTotal += RulesMeldValue(kind);
         }
      }
      i32 score = counters[side] + (took[side] ? meldTotal : 0);
      if (bidder % 2 == side && score < highest)
      {
         score = -highest;
         tally.setBack++;
      }
      const Team* team = game.teams[side];
      // Compares the score earned since this hand began, so earlier hands do not matter.
      EXPECT_EQ(team->minigameScore - team->minigameScoreSubgameBegin, score) << "side " << side;
   }
}

// The frames the game took to its end (or to the stop frame); -1 when it hung.
i32 GamePlay(CardGameHarness& harness, CheckedPinochle& game, i32 maxFrames, PinochleTally& tally, i32 stopFrame = -1)
{
   // The stop frame is checked before the frame runs, so a stop at frame n returns n after n
   // frames. Hand and game ends are judged only when nothing is queued or animating.
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      if (frame == stopFrame)
      {
         return frame;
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
         // At the game's end, a team must have 1000 or more, and each team's winner flag must
         // match a strictly higher score. On a tie both flags are false.
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const i32 a = game.teams[0]->minigameScore;
            const i32 b = game.teams[1]->minigameScore;
            EXPECT_TRUE(a >= 1000 || b >= 1000);
            EXPECT_EQ(game.teams[0]->minigameWinner, a > b);
            EXPECT_EQ(game.teams[1]->minigameWinner, b > a);
            return frame;
         }
         // After a hand that did not end the game, play moves on to the next hand.
         game.ResultsContinue();
         continue;
      }
      if (game.state == PINOCHLE_STATE_MELDS_SHOWN)
      {
         // The human's Done on the meld display.
         game.CommandContinuePost(0);
      }
   }
   return -1;
}

std::string FinalDocument(CheckedPinochle& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(PinochleTest, SeededGamesOfFourComputerPlayers)
{
   // After every frame, the 48 cards must still each be in exactly one pile.
   harness.afterFrame = [this]()
   { EXPECT_TRUE(DeckConservedCheck(*dynamic_cast<CardGame*>(harness.cardGame))); };
   harness.frameMilliseconds = 400;
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   PinochleTally tally;
   i32 reloads = 0;
   i32 bids = 0;
   i32 melds = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   // Under the sanitizers only three games are played.
   const i32 games = 3;
#else
   const i32 games = 1000;
#endif
   // One game in ten goes through a save and a load; the short run under the sanitizers takes its last.
   const i32 reloadEvery = std::min(games, 10);
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      // The sorting setting cycles with the seed, so every sort order is played.
      ProfileMinigameSettingsGet("Pinochle4Players")->ItemStringSet("CardSorting", sortings[seed % 3]);
      auto begin = [&](CheckedPinochle& which)
      {
         // Both seeds come from the seed number alone. Calling begin again replays the very same
         // game.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         // Seat 0 is made a computer too, so all four seats play by themselves.
         which.players[0]->human = false;
      };
      begin(game);
      const i32 length = GamePlay(harness, game, 400000, tally);
      ASSERT_GE(length, 0) << "the game hung";
      EXPECT_EQ(game.faults, std::vector<std::string>());
      bids += game.bids;
      melds += game.melds;
      // Every game's faults and counts are recorded. Only one game in reloadEvery is also replayed
      // through a save and load.
      if (seed % reloadEvery != 0)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      PinochleTally ignored;
      // A frame inside the game, so that the save holds a game still running.
      const i32 stop = 1 + (seed * 7919) % std::max(length - 1, 1);
      ASSERT_EQ(GamePlay(harness, game, 400000, ignored, stop), stop);
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedPinochle fresh;
      // The fresh game is entered with different seeds. Its later play can match only if Load
      // restores the saved state, random state included.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      fresh.players[0]->human = false;
      // Saving straight after loading must reproduce the saved document exactly.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_GE(GamePlay(harness, fresh, 400000, ignored), 0) << "the loaded game hung";
      EXPECT_EQ(fresh.faults, std::vector<std::string>());
      // Finished after the reload, the game must end in the same document as the run without
      // interruption.
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The fixture's own game is entered again so that later seeds and TearDown work with it.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // 1000 / 10 = 100 reloads, or 3 / 3 = 1 under the sanitizers.
   EXPECT_EQ(reloads, games / reloadEvery);
   // More than one bid and more than one allowed meld per game on average, counted over all games.
   EXPECT_GT(bids, games);
   EXPECT_GT(melds, games);
   if (games >= 100)
   {
      // A set-back is expected only over a run of at least 100 games.
      EXPECT_GT(tally.setBack, 0) << "some bid was set back";
   }
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %.1f games per second\n", games, tally.hands, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
