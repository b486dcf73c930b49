// Euchre headless: the legal play with the bowers, the winner of a trick, scoring and the target,
// the computer player's choices, the bid operations of the popup, and many seeded games judged by
// rules written out on their own.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "app/profile/ProfileStore.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Euchre.h"
#include "gui/popup/PopupManager.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// ---- The rules written out on their own ----

i32 OtherSuitOfColour(i32 suit)
{
   // With cards named by the suit order H, S, D, C as 0 to 3, flipping bit 1 pairs hearts with
   // diamonds and spades with clubs, which is the pairing the bower rule needs.
   return suit ^ 2;
}

// The suit a card plays as: the jack of trump's colour is a trump.
i32 RulesSuit(const Card* card, i32 trump)
{
   // A negative trump, as for the no-trump games, leaves every jack in its printed suit, so there
   // are no bowers.
   if (trump >= 0 && card->rank == RANK_JACK && card->suit == OtherSuitOfColour(trump))
   {
      return trump;
   }
   // Every other card, the right bower included, keeps its printed suit.
   return card->suit;
}

// Trump strength: right bower 16, left bower 15, then the ace 14 down to the nine.
i32 RulesTrumpValue(const Card* card, i32 trump)
{
   // Only called for cards that already play as trump, so a jack whose printed suit is not trump
   // must be the left bower.
   if (card->rank == RANK_JACK)
   {
      return card->suit == trump ? 16 : 15;
   }
   // Ranks follow the indices used by Find (nine 9, ten 10, queen 12, king 13), and the ace is
   // raised from 1 to 14 so it sits above the king but below both bowers.
   return card->rank == RANK_ACE ? 14 : card->rank;
}

// The index (in play order) of the card that wins; game 5 is Low.
size_t RulesWinnerGet(const std::vector<const Card*>& played, i32 trump, i32 game)
{
   // The led suit is the suit the first card plays as, so a led left bower asks for trump.
   const i32 led = RulesSuit(played[0], trump);
   size_t best = 0;
   // Scores are banded so any trump (209 to 216) beats any led-suit card (about 100 to 114), which
   // beats any other card (0).
   auto score = [&](const Card* card)
   {
      const i32 suit = RulesSuit(card, trump);
      const i32 high = card->rank == RANK_ACE ? 14 : card->rank;
      if (trump >= 0 && suit == trump)
      {
         return 200 + RulesTrumpValue(card, trump);
      }
      if (suit == led)
      {
         // In Low the order is reversed: a led ace scores 100 + 6 = 106 and a nine 100 + 11 = 111,
         // so the nine wins and the jack (109) sits between them.
         return 100 + (game == 5 ? 20 - high : high);
      }
      return 0;
   };
   // The comparison is strict, so on equal scores the earlier card keeps the trick; this is why
   // the leader keeps a trick nobody follows.
   for (size_t i = 1; i < played.size(); ++i)
   {
      if (score(played[i]) > score(played[best]))
      {
         best = i;
      }
   }
   return best;
}

// Points of a side: tricks, whether it made trump, whether both played.
i32 RulesPoints(i32 tricks, bool called, bool bothIn)
{
   // All five tricks: a march by the makers with both partners in scores 2; a lone march, or
   // defenders taking all five, scores 4.
   if (tricks == 5)
   {
      return called && bothIn ? 2 : 4;
   }
   // Three or four tricks score 1 for the makers and 2 for defenders who euchred them; fewer than
   // three score nothing.
   if (tricks >= 3)
   {
      return called ? 1 : 2;
   }
   return 0;
}

// Builds the Euchre constants from the generic trick-game text by exact string replacement. It
// adds the Euchre settings and a Discard pile beside the Draw pile.
std::string EuchreConsts()
{
   // If the base text ever lacks one of these exact substrings, find returns npos and
   // std::string::replace throws std::out_of_range, so the two texts must be kept in step.
   std::string text = TestTrickGameConsts();
   const std::string settings = R"([{"Name": "CardSorting", "Default": "Descending"}])";
   text.replace(
       text.find(settings), settings.size(),
       R"([{"Name": "CardSorting", "Default": "Descending"}, {"Name": "ScoreToWin", "Default": "10Points"},
                    {"Name": "StickTheDealer", "Default": false}, {"Name": "EuchreNoTrumpAceHigh", "Default": false},
                    {"Name": "EuchreNoTrumpAceLow", "Default": false}])");
   const std::string draw = R"({"Type": "Draw", "Position": "400|300"})";
   // The Discard pile is inserted right after the Draw pile entry and keeps the Draw entry as it
   // was.
   text.replace(text.find(draw), draw.size(), draw + R"(, {"Type": "Discard", "Position": "560|300"})");
   return text;
}

// Euchre without its GUI layer; every card the game accepts or refuses is judged by the rules.
class CheckedEuchre : public Euchre
{
 public:
   const char* LayerNameGet() override { return nullptr; }
   const char* ReflectionTypeNameGet() override { return "Corvale::CheckedEuchre"; }

   // The rule of what the active player may give to the trick, from the cards on the table.
   bool RulesAllowCheck(const Card* card)
   {
      // Refuses when bidding is on, when the card is absent or not in the active player's hand, or
      // when that player has no trick pile.
      Player* active = PlayerActiveGet();
      const CardPile* hand = PlayerHandGet(active);
      const CardPile* own = active ? CardPileGet(CARD_PILE_TYPE_TRICK, -1, active->id) : nullptr;
      if (BiddingCheck() || !card || !hand || card->pile != hand || !own)
      {
         return false;
      }
      // Six cards in hand means the dealer has picked up and still owes a discard, and any card
      // may go.
      if (hand->cards.count == 6)
      {
         return true;
      }
      // A card already in the player's own trick pile means they have played to this trick and may
      // give nothing more.
      if (own->cards.count > 0)
      {
         return false;
      }
      // The leader sits as many seats in the hand before the active player as cards lie played.
      i32 onTable = 0;
      for (i32 i = 0; i < players.count; ++i)
      {
         const CardPile* pile = CardPileGet(CARD_PILE_TYPE_TRICK, -1, players[i]->id);
         onTable += pile ? pile->cards.count : 0;
      }
      // With no card on the table the active player leads and may play anything.
      if (onTable == 0)
      {
         return true;
      }
      const Player* leader = active;
      for (i32 k = 0; k < onTable; ++k)
      {
         // Steps back one seat per card on the table, skipping seats out of the hand. Adding
         // players.count keeps the index non-negative. Example: seat 2 sits out, active seat 3,
         // two cards played: 3 goes to 2, which is skipped, then to 1, then to 0, so seat 0 led.
         do
         {
            leader = players[(PlayerIndexGet(leader) + players.count - 1) % players.count];
         } while (!leader->subgameIn);
      }
      const Card* lead = CardPileGet(CARD_PILE_TYPE_TRICK, -1, leader->id)->CardTopGet();
      if (!lead)
      {
         return false;
      }
      const i32 trump = trumpSuit;
      const i32 led = RulesSuit(lead, trump);
      bool holds = false;
      // The void check uses the suit each card plays as, so a left bower counts as trump and not
      // as its printed suit.
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         holds = holds || RulesSuit(hand->cards[i], trump) == led;
      }
      // Legal when the card follows the led suit, or when the hand holds nothing of that suit.
      return RulesSuit(card, trump) == led || !holds;
   }

   // Only card choices are judged; every other command goes straight through.
   bool CommandExecute(const Command& command) override
   {
      if (command.type != COMMAND_CARD_CHOOSE)
      {
         return Euchre::CommandExecute(command);
      }
      Card* card = CardGet(command.intParam0);
      // The pile and the rule's verdict are taken before execution, because executing moves the
      // card and changes whose turn it is.
      const CardPile* before = card ? card->pile : nullptr;
      const bool allowed = RulesAllowCheck(card);
      const bool result = Euchre::CommandExecute(command);
      const bool moved = card && card->pile != before;
      // A violation is any mismatch, either a legal card the game refused or an illegal one it
      // moved.
      violations += moved != allowed ? 1 : 0;
      return result;
   }

   // Every hand, a redeal too, moves the deal one seat on.
   void SubgameNew() override
   {
      const Player* before = DealerGet();
      Euchre::SubgameNew();
      const Player* after = DealerGet();
      // The first hand has no earlier dealer and is not judged. After that, dealer ids must rise
      // by one modulo 4, redeals included.
      violations += before && after && after->id != (before->id + 1) % 4 ? 1 : 0;
   }

   i32 violations = 0;
};

// Cards of a 24-card pack: each in one pile that holds it once.
::testing::AssertionResult PackConservedCheck(CardGame& game)
{
   // A card met twice, or one whose pile pointer disagrees with the pile listing it, fails at
   // once.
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
   // 24 cards are the nine up to the ace in four suits, and the piles must hold exactly the game's
   // own cards.
   if (seen.size() != 24u || game.cards.count != 24)
   {
      return ::testing::AssertionFailure()
             << seen.size() << " cards in piles, " << game.cards.count << " in the game";
   }
   return ::testing::AssertionSuccess();
}

class EuchreTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      // All reflection types, CheckedEuchre among them with Euchre as its base, are registered
      // before Enter, which loads the game by its reflected type.
      TestTrickGameTypesRegister();
      ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");
      ReflectionTypeInt::EnumerationRegister<EuchreTrumpSuit>("Corvale::EuchreTrumpSuit");
      DocumentTableTypeRegister<Team*>("Table<EuchreTeam*>");
      EuchrePlayer::ReflectionRegister();
      EuchreTeam::ReflectionRegister();
      Euchre::ReflectionRegister();
      auto* record = MemoryNew<ReflectionTypeObjectTyped<CheckedEuchre>>(HEAP_DEFAULT);
      record->Init("Corvale::CheckedEuchre");
      record->BaseAdd(typeid(Euchre).name());
      ReflectionManager::TypeRegister(record);
      // The constants are written both as the script file and as the harness's expected text, so
      // the game entered here sees the Euchre settings and piles.
      harness.FileWrite("Scripts/Minigames/Euchre.json", EuchreConsts());
      harness.enteredConsts = EuchreConsts();
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      // Deinit after Leave clears every registration, so the next test's SetUp registers again
      // from empty.
      harness.Leave();
      ReflectionManager::Deinit();
   }

   JSONValue* Options() { return ProfileMinigameSettingsGet("Euchre"); }
   EuchrePlayer* Seat(i32 i) { return dynamic_cast<EuchrePlayer*>(game.players[i]); }
   CardPile* Hand(i32 i) { return game.PlayerHandGet(game.players[i]); }
   // The pile is looked up by player id, which these tests take to equal the seat index.
   CardPile* Trick(i32 i) { return game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, i); }
   Card* Find(const std::string& name)
   {
      // A card name is rank character then suit character, as index into these strings: "JD" is
      // rank 11 (jack) of suit 2 (diamonds), "AH" rank 1 of suit 0.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      return harness.CardFind(static_cast<i32>(ranks.find(name[0])), static_cast<i32>(suits.find(name[1])));
   }

   // Every card back in the kitty, the hand's records empty, trump as given (-1 bidding).
   void TableClear(i32 trump)
   {
      // Queued actions and running animations are finished before gathering, so no pending move
      // can put a card back afterwards.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      game.CardsGather(game.KittyGet());
      game.CardAnimationsFinish();
      game.HandBegin();
      // A second clear drops anything queued since the first, so each case starts with an empty
      // queue.
      game.ActionQueueClear();
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->subgameIn = true;
         Seat(i)->called = false;
      }
      // Values 0 to 3 are suits and set trumpSuit and its same-colour partner. High, Low or -1
      // leave trumpSuit at -1 and no secondary suit.
      game.euchreTrumpSuit = static_cast<EuchreTrumpSuit>(trump);
      game.trumpSuit = trump >= 0 && trump < 4 ? trump : -1;
      game.secondarySuit = trump >= 0 && trump < 4 ? CardSuitSameColourOtherGet(trump) : SUIT_NONE;
   }

   // A trick led by seat 0: each seat's card ("-" none) goes to its Trick pile and history.
   void TrickLay(const std::vector<std::string>& cards)
   {
      // Seat 0 is made active before TrickBegin, so the trick is begun with seat 0 as leader.
      game.playerActiveID = 0;
      game.TrickBegin();
      for (i32 p = 0; p < 4; ++p)
      {
         if (cards[p] != "-")
         {
            harness.CardsPlace(Trick(p), {cards[p]});
            // The card is also written into the seat's history at the current trick index, since
            // winner finding and leader checks read that history.
            Seat(p)->HistoryCardSet(game.trickIndexCurrent, Find(cards[p]));
         }
      }
   }

   CardGameHarness harness;
   CheckedEuchre game;
};

TEST_F(EuchreTest, LegalPlayWithTheBowers)
{
   struct Case
   {
      const char* what;
      std::string lead;
      std::vector<std::string> hand;
      std::string legal;
   };
   // Hearts are trump, so the jack of diamonds is a heart.
   const Case cases[] = {
       {"a led left bower asks for trump", "JD", {"9D", "TH", "AS"}, "TH"},
       {"a led left bower, no trump held", "JD", {"9D", "AS"}, "9D AS"},
       {"the left bower does not follow its printed suit", "9D", {"JD", "TD"}, "TD"},
       {"void in the led suit", "9D", {"JD", "AS"}, "JD AS"},
       {"a trump lead is followed by the left bower", "9H", {"JD", "AS"}, "JD"},
       {"leading", "-", {"9D", "TH"}, "9D TH"},
       {"six cards: the dealer's discard", "-", {"9D", "TH", "AS", "KS", "QC", "9C"}, "9D TH AS KS QC 9C"},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(SUIT_HEARTS);
      // The six-card case lays no trick and makes seat 0 the dealer discarding. A "-" lead makes
      // seat 0 the leader; otherwise seat 1 answers seat 0's lead.
      const bool six = c.hand.size() == 6;
      if (!six)
      {
         TrickLay({c.lead, "-", "-", "-"});
      }
      game.playerActiveID = six || c.lead == "-" ? 0 : 1;
      const i32 seat = game.playerActiveID;
      harness.CardsPlace(Hand(seat), c.hand);
      std::string legal;
      // Legal cards are collected in the case's hand order, joined by single spaces, so the
      // expected string must list them in that order.
      for (const std::string& name : c.hand)
      {
         if (game.CardLegalCheck(Find(name)))
         {
            legal += (legal.empty() ? "" : " ") + name;
         }
      }
      EXPECT_EQ(legal, c.legal);
      EXPECT_TRUE(PackConservedCheck(game));
   }
}

TEST_F(EuchreTest, TrickWinner)
{
   struct Case
   {
      const char* what;
      i32 trump;
      std::vector<std::string> cards;
      i32 winner;
   };
   const Case cases[] = {
       {"the right bower beats the left, played first", SUIT_HEARTS, {"JH", "JD", "AH", "9S"}, 0},
       {"the right bower beats the left, played after", SUIT_HEARTS, {"JD", "AH", "JH", "9S"}, 2},
       {"the left bower beats the ace of trump", SUIT_HEARTS, {"AH", "JD", "KH", "9H"}, 1},
       {"a low trump beats the led ace", SUIT_SPADES, {"AD", "KD", "9S", "QD"}, 2},
       {"nobody follows: the leader keeps it", SUIT_SPADES, {"9D", "AH", "AC", "KH"}, 0},
       {"High: the ace of the led suit", EUCHRE_TRUMP_HIGH, {"KC", "AC", "AH", "JC"}, 1},
       {"Low: the nine beats the ace", EUCHRE_TRUMP_LOW, {"AC", "9C", "KC", "9H"}, 1},
       {"Low: another suit never wins", EUCHRE_TRUMP_LOW, {"TC", "AC", "9D", "KC"}, 0},
       {"a lone hand's trick of three", SUIT_CLUBS, {"9C", "-", "JS", "AC"}, 2},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      TableClear(c.trump);
      for (i32 p = 0; p < 4; ++p)
      {
         // Seats marked "-" are taken out of the hand first, so a lone hand's trick of three
         // counts as complete.
         game.players[p]->subgameIn = c.cards[p] != "-";
      }
      TrickLay(c.cards);
      EXPECT_TRUE(game.TrickCompleteCheck());
      Player* winner = nullptr;
      Card* best = nullptr;
      game.TrickWinnerDetermine(&winner, &best);
      ASSERT_TRUE(winner);
      EXPECT_EQ(winner->id, c.winner);
      // The rules on their own agree.
      std::vector<const Card*> played;
      std::vector<i32> seats;
      for (i32 p = 0; p < 4; ++p)
      {
         if (c.cards[p] != "-")
         {
            played.push_back(Find(c.cards[p]));
            seats.push_back(p);
         }
      }
      // Trumps of 4 and above (High, Low) go to the rules as no trump, and the raw value picks the
      // Low ordering. Example, Low case: AC 106, 9C 111, KC 107, 9H 0, so index 1 wins.
      EXPECT_EQ(seats[RulesWinnerGet(played, c.trump < 4 ? c.trump : -1, c.trump)], c.winner);
   }
   TableClear(SUIT_HEARTS);
   TrickLay({"9H", "TH", "-", "-"});
   // Only seats 0 and 1 have played while all four are in, so the trick stays open.
   EXPECT_FALSE(game.TrickCompleteCheck()) << "two seats still to play";
}

TEST_F(EuchreTest, HandScoringAndTheTarget)
{
   struct Case
   {
      const char* what;
      i32 makersTricks;
      bool alone;
      i32 northSouth, eastWest;
   };
   // North-south (seat 0) made trump; the defenders take the other tricks.
   const Case cases[] = {
       {"makers take three", 3, false, 1, 0},
       {"makers take four", 4, false, 1, 0},
       {"a march", 5, false, 2, 0},
       {"a lone march", 5, true, 4, 0},
       {"a lone hand of three", 3, true, 1, 0},
       {"euchred: the defenders take three", 2, false, 0, 2},
       {"defenders taking all five tricks score 4", 0, false, 0, 4},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.what);
      // A new game each case sets the scores back to zero, so the score read after HandScore is
      // only this hand's points.
      game.GameNew();
      harness.RunUntilSettled(20000);
      TableClear(SUIT_HEARTS);
      // Seat 0 made trump. Going alone takes its partner, seat 2, out of the hand.
      Seat(0)->called = true;
      game.players[2]->subgameIn = !c.alone;
      for (i32 t = 0; t < 5; ++t)
      {
         for (i32 p = 0; p < 4; ++p)
         {
            TrickTakingGamePlayerHistoryEntry entry;
            // Every seat gets one history entry per trick. The first makersTricks tricks are
            // marked won by seat 0 and the rest by seat 1, for the other side.
            entry.winner = t < c.makersTricks ? p == 0 : p == 1;
            Seat(p)->trickHistory.Insert(entry, Seat(p)->trickHistory.count);
         }
      }
      game.HandScore();
      EXPECT_EQ(game.teams[0]->minigameScore, c.northSouth);
      EXPECT_EQ(game.teams[1]->minigameScore, c.eastWest);
      EXPECT_EQ(RulesPoints(c.makersTricks, true, !c.alone), c.northSouth);
      // No hand scores more than 4, so neither side can reach the 10-point default from zero.
      EXPECT_FALSE(game.teams[0]->minigameWinner || game.teams[1]->minigameWinner) << "far from 10";
   }

   struct Target
   {
      const char* value;
      i32 before0, before1;
      bool ends, draw;
   };
   // North-south take three tricks as makers (+1).
   const Target targets[] = {
       {"7Points", 6, 3, true, false}, {"7Points", 5, 3, false, false},  {"5Points", 4, 0, true, false},
       {"Seven", 4, 0, true, false},   {"10Points", 8, 3, false, false}, {"7Points", 6, 7, true, true},
   };
   for (const Target& t : targets)
   {
      SCOPED_TRACE(std::string(t.value) + " " + std::to_string(t.before0) + ":" + std::to_string(t.before1));
      Options()->ItemStringSet("ScoreToWin", t.value);
      game.GameNew();
      harness.RunUntilSettled(20000);
      TableClear(SUIT_HEARTS);
      game.teams[0]->minigameScore = t.before0;
      game.teams[1]->minigameScore = t.before1;
      Seat(0)->called = true;
      for (i32 tr = 0; tr < 5; ++tr)
      {
         for (i32 p = 0; p < 4; ++p)
         {
            TrickTakingGamePlayerHistoryEntry entry;
            entry.winner = tr < 3 ? p == 0 : p == 1;
            Seat(p)->trickHistory.Insert(entry, Seat(p)->trickHistory.count);
         }
      }
      game.HandScore();
      harness.RunUntilSettled(20000);
      EXPECT_EQ(game.gameResult != MINIGAME_RESULT_RUNNING, t.ends);
      if (t.ends)
      {
         // In a draw neither team is flagged the winner; otherwise only north-south is, and so are
         // their players.
         EXPECT_EQ(game.teams[0]->minigameWinner, !t.draw);
         EXPECT_FALSE(game.teams[1]->minigameWinner);
         EXPECT_EQ(game.players[0]->minigameWinner, !t.draw) << "the team's flag passes to its players";
      }
   }
   // The option lives in the profile and outlasts this test, so it is put back to the default.
   Options()->ItemStringSet("ScoreToWin", "10Points");
}

TEST_F(EuchreTest, ComputerChoices)
{
   game.GameNew();
   harness.RunUntilSettled(20000);
   // The bid evaluation, seat 1 bidding; the dealer is seat 0 unless said.
   struct Bid
   {
      const char* what;
      std::vector<std::string> hand;
      std::string turnedUp;
      bool firstRound, dealer, high, low;
      i32 expected;
   };
   const Bid bids[] = {
       {"a dealer with both bowers and the ace picks up",
        {"JH", "JD", "AH", "9S", "TC"},
        "9H",
        true,
        true,
        false,
        false,
        SUIT_HEARTS},
       {"two small trumps pass", {"9H", "TH", "AS", "9C", "TC"}, "QH", true, false, false, false, -1},
       {"the right bower, ace and king order up",
        {"JS", "AS", "KS", "9H", "TD"},
        "9S",
        true,
        false,
        false,
        false,
        SUIT_SPADES},
       {"second round: the strongest suit",
        {"JC", "JS", "AC", "KC", "9H"},
        "",
        false,
        false,
        false,
        false,
        SUIT_CLUBS},
       {"second round: a weak hand passes",
        {"9C", "TS", "QD", "KH", "9H"},
        "",
        false,
        false,
        false,
        false,
        -1},
       {"High with three aces",
        {"AC", "AS", "AH", "9D", "TD"},
        "",
        false,
        false,
        true,
        false,
        EUCHRE_TRUMP_HIGH},
       {"Low with nines and tens",
        {"9C", "TC", "9S", "TS", "KD"},
        "",
        false,
        false,
        false,
        true,
        EUCHRE_TRUMP_LOW},
   };
   for (const Bid& b : bids)
   {
      SCOPED_TRACE(b.what);
      Options()->ItemBoolSet("EuchreNoTrumpAceHigh", b.high);
      Options()->ItemBoolSet("EuchreNoTrumpAceLow", b.low);
      TableClear(-1);
      // The dealer flag makes the bidder, seat 1, the dealer; otherwise seat 0 deals.
      game.DealerSet(game.players[b.dealer ? 1 : 0]);
      harness.CardsPlace(Hand(1), b.hand);
      if (b.firstRound)
      {
         // First round: the turned-up card lies in the kitty and its suit is recorded as the one
         // to order up.
         harness.CardsPlace(game.KittyGet(), {b.turnedUp});
         game.turnedUpSuit = static_cast<Suit>(Find(b.turnedUp)->suit);
      }
      else
      {
         // Second round: the kitty is cleared into the discard pile. An empty kitty is how the
         // second round shows; HumanAct tells the rounds apart the same way.
         game.CardPileCardsMove(game.DiscardGet(), game.KittyGet());
      }
      // The evaluation returns a suit, High, Low, or -1 for a pass.
      EXPECT_EQ(game.BidEvaluate(game.players[1]), b.expected);
   }
   Options()->ItemBoolSet("EuchreNoTrumpAceHigh", false);
   Options()->ItemBoolSet("EuchreNoTrumpAceLow", false);

   // Stick the dealer: two hearts and three clubs name hearts.
   Options()->ItemBoolSet("StickTheDealer", true);
   // Seat 1 deals and is active with the kitty turned down. With StickTheDealer on it may not
   // pass, so even this weak hand must name a suit; here hearts is expected.
   TableClear(-1);
   game.DealerSet(game.players[1]);
   game.playerActiveID = 1;
   harness.CardsPlace(Hand(1), {"9H", "TH", "9C", "TC", "QC"});
   game.CardPileCardsMove(game.DiscardGet(), game.KittyGet());
   game.AITurnTake();
   EXPECT_EQ(game.EuchreTrumpSuitGet(), SUIT_HEARTS);
   EXPECT_TRUE(Seat(1)->called);
   // After the call, play starts at the seat after dealer seat 1.
   EXPECT_EQ(game.playerActiveID, 2) << "the player after the dealer leads";
   Options()->ItemBoolSet("StickTheDealer", false);

   // The dealer's discard.
   struct Discard
   {
      const char* what;
      std::vector<std::string> hand;
      std::string expected;
   };
   const Discard discards[] = {
       {"the short suit's low card", {"JH", "AH", "9S", "TS", "QC", "KD"}, "QC"},
       {"equal lengths: the lower card", {"JH", "AH", "KH", "QS", "9D", "TC"}, "9D"},
       {"a void suit leaves the lowest plain card", {"JH", "AH", "KH", "QS", "TS", "9S"}, "9S"},
       {"all trump but an ace: the ace goes", {"JH", "JD", "AH", "KH", "QH", "AS"}, "AS"},
   };
   for (const Discard& d : discards)
   {
      SCOPED_TRACE(d.what);
      TableClear(SUIT_HEARTS);
      // Six cards in the dealer's hand with trump set, so the computer's turn is a discard, queued
      // as a single card choice whose first int parameter is the card's id.
      harness.CardsPlace(Hand(0), d.hand);
      game.playerActiveID = 0;
      game.AITurnTake();
      ASSERT_EQ(game.actionQueue.count, 1);
      EXPECT_EQ(game.actionQueue[0].command.intParam0, Find(d.expected)->id);
      game.ActionQueueClear();
   }

   // The play choice: seat 2 is to play after seats 0 and 1.
   struct Play
   {
      const char* what;
      i32 trump;
      std::vector<std::string> trick;
      std::vector<std::string> hand;
      std::string expected;
   };
   const Play plays[] = {
       {"partner's king wins: the lowest of the suit",
        SUIT_HEARTS,
        {"KS", "9S", "-", "-"},
        {"AS", "TS", "9C"},
        "TS"},
       {"overtake with the lowest card that beats",
        SUIT_HEARTS,
        {"9S", "QS", "-", "-"},
        {"AS", "KS", "9C"},
        "KS"},
       {"void: the lowest trump", SUIT_HEARTS, {"9S", "AS", "-", "-"}, {"AH", "TH", "9C"}, "TH"},
       {"void, trump to beat: a bower only when needed",
        SUIT_HEARTS,
        {"9S", "KH", "-", "-"},
        {"JH", "AH", "9C"},
        "AH"},
       {"cannot win: the lowest of the suit", SUIT_HEARTS, {"9S", "AS", "-", "-"}, {"QS", "TS", "AD"}, "TS"},
       {"Low: the highest card below the winner",
        EUCHRE_TRUMP_LOW,
        {"KS", "QS", "-", "-"},
        {"JS", "9S", "AD"},
        "JS"},
   };
   for (const Play& p : plays)
   {
      SCOPED_TRACE(p.what);
      TableClear(p.trump);
      game.players[0]->subgameIn = true;
      // Seat 0 is the partner of seat 2.
      TrickLay(p.trick);
      game.playerActiveID = 2;
      harness.CardsPlace(Hand(2), p.hand);
      game.AITurnTake();
      ASSERT_EQ(game.actionQueue.count, 1);
      EXPECT_EQ(game.actionQueue[0].command.intParam0, Find(p.expected)->id);
      game.ActionQueueClear();
   }
   // Leading: the highest card outside trump; in Low the lowest.
   TableClear(SUIT_HEARTS);
   game.playerActiveID = 0;
   game.TrickBegin();
   // Hearts are trump, so AH and the left bower JD are both trump. KS is the highest card outside
   // trump and 9C the lowest.
   harness.CardsPlace(Hand(0), {"AH", "KS", "9C", "JD"});
   game.AITurnTake();
   EXPECT_EQ(game.actionQueue[0].command.intParam0, Find("KS")->id);
   game.ActionQueueClear();
}

TEST_F(EuchreTest, BidCommandsOutsideTheTrumpChoicesAreRefused)
{
   game.GameNew();
   game.ActionQueueClear();
   game.CardAnimationsFinish();
   for (i32 i = 0; i < 4; ++i)
   {
      // Every seat is marked human so no computer turn acts while commands are sent by hand.
      game.players[i]->human = true;
   }
   harness.RunUntilSettled(20000);
   game.ActionQueueClear();
   ASSERT_TRUE(game.BiddingCheck());
   Command bid;
   bid.type = COMMAND_CHOICE;
   // Each out-of-range bid must leave the saved document unchanged, queue nothing and log the
   // refusal.
   for (i32 outside : {-1, 6, 1000, -1000})
   {
      SCOPED_TRACE(outside);
      const std::string saved = harness.SavedText(&game);
      LogCapture log;
      bid.intParam0 = outside;
      game.CommandExecute(bid);
      EXPECT_EQ(harness.SavedText(&game), saved);
      EXPECT_EQ(game.actionQueue.count, 0) << "the turn stays";
      EXPECT_TRUE(log.Contains("Euchre::CommandExecute -- the bid")) << log.text;
   }
   // Every trump choice, a suit or High or Low, is a bid.
   for (i32 inside : {static_cast<i32>(SUIT_HEARTS), static_cast<i32>(SUIT_CLUBS),
                      static_cast<i32>(EUCHRE_TRUMP_HIGH), static_cast<i32>(EUCHRE_TRUMP_LOW)})
   {
      // The active seat is captured before the bid, because an accepted bid passes the turn on.
      const i32 active = game.playerActiveID;
      bid.intParam0 = inside;
      game.CommandExecute(bid);
      EXPECT_EQ(Seat(active)->bid, inside);
      game.ActionQueueClear();
   }
}

TEST_F(EuchreTest, BidOperationsOfThePopup)
{
   // Seat 0 is the human; the dealer is seat 3 so that the human bids first.
   auto deal = [&](i32 dealer)
   {
      // Sets the dealer one seat before the wanted one, because SubgameNew moves the deal on by
      // one. Example: deal(3) sets seat 2, SubgameNew makes seat 3 the dealer and seat 0 bids
      // first.
      game.GameNew();
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      for (i32 i = 0; i < 4; ++i)
      {
         game.players[i]->human = true;
      }
      game.DealerSet(game.players[(dealer + 3) % 4]);
      game.SubgameNew();
      harness.RunUntilSettled(20000);
      game.playerActiveID = (dealer + 1) % 4;
   };
   deal(3);
   ASSERT_TRUE(game.BiddingCheck());
   // The 24-card pack less 4 hands of 5 leaves 4 cards in the kitty.
   ASSERT_EQ(game.KittyGet()->cards.count, 4);
   const Card* turned = game.KittyGet()->CardTopGet();
   EXPECT_TRUE(turned->faceUp) << "the kitty's top card is turned up";
   EXPECT_FALSE(game.BidCall((turned->suit + 1) % 4, false)) << "no suit call in the first round";
   EXPECT_TRUE(game.BidPickUp(false));
   EXPECT_EQ(game.trumpSuit, turned->suit);
   EXPECT_EQ(game.secondarySuit, CardSuitSameColourOtherGet(turned->suit));
   EXPECT_TRUE(Seat(0)->called);
   harness.RunUntilSettled(20000);
   // Seat 0 ordered up, so dealer seat 3 takes the turned card to six and is active to discard;
   // the other three kitty cards go to the discard pile.
   EXPECT_EQ(Hand(3)->cards.count, 6) << "the dealer picked the card up";
   EXPECT_EQ(game.playerActiveID, 3);
   EXPECT_EQ(game.DiscardGet()->cards.count, 3);
   EXPECT_FALSE(game.BidPass()) << "bidding is over";
   EXPECT_TRUE(PackConservedCheck(game));

   // Everybody passes the first round: the kitty is turned down, the second round asks for suits.
   deal(3);
   const i32 up = game.KittyGet()->CardTopGet()->suit;
   for (i32 i = 0; i < 4; ++i)
   {
      ASSERT_TRUE(game.BidPass());
      harness.RunUntilSettled(20000);
   }
   EXPECT_TRUE(game.KittyEmptyCheck());
   EXPECT_EQ(game.turnedUpSuit, up);
   EXPECT_EQ(game.playerActiveID, 0);
   EXPECT_FALSE(game.BidPickUp(false)) << "nothing to pick up";
   EXPECT_FALSE(game.BidCall(up, false)) << "the turned-down suit";
   EXPECT_FALSE(game.BidCall(EUCHRE_TRUMP_HIGH, false)) << "no-trump not offered";
   // In the second round only a suit other than the turned-down one can be called; no-trump stays
   // refused while neither option is on.
   EXPECT_TRUE(game.BidCall((up + 1) % 4, true)) << "another suit, alone";
   harness.RunUntilSettled(20000);
   EXPECT_FALSE(game.players[2]->subgameIn) << "the partner sits out";
   EXPECT_EQ(Hand(2)->cards.count, 0);
   // The turned-down kitty's 4 cards and the sitting-out partner's 5 cards end on the discard
   // pile.
   EXPECT_EQ(game.DiscardGet()->cards.count, 4 + 5);
   EXPECT_EQ(game.playerActiveID, 0) << "the player after the dealer leads";
   EXPECT_TRUE(PackConservedCheck(game));

   // The dealer in the second round: stuck, or a redeal.
   for (bool stick : {true, false})
   {
      SCOPED_TRACE(stick);
      Options()->ItemBoolSet("StickTheDealer", stick);
      deal(0);
      const Player* dealer = game.DealerGet();
      // Dealer seat 0, seat 1 bids first: 4 first-round passes and 3 second-round passes bring the
      // turn back to the dealer.
      for (i32 i = 0; i < 7; ++i)
      {
         ASSERT_TRUE(game.BidPass());
         harness.RunUntilSettled(20000);
      }
      ASSERT_EQ(game.PlayerActiveGet(), dealer);
      // A stuck dealer's pass is refused. Without the option the pass triggers a redeal: a new
      // dealer and a full kitty of 4.
      EXPECT_EQ(game.BidPass(), !stick);
      harness.RunUntilSettled(20000);
      EXPECT_EQ(game.DealerGet() != dealer, !stick) << "a redeal moves the deal on";
      EXPECT_EQ(game.KittyGet()->cards.count, stick ? 0 : 4);
   }
   Options()->ItemBoolSet("StickTheDealer", false);

   // A lone caller whose partner deals: the dealer sits out and the kitty is turned down whole.
   deal(2);
   // Dealer seat 2's partner, seat 0, orders up alone, so the dealer neither picks up nor plays
   // and the turned card goes down with the rest of the kitty.
   game.playerActiveID = 0;
   EXPECT_TRUE(game.BidPickUp(true));
   harness.RunUntilSettled(20000);
   EXPECT_FALSE(game.players[2]->subgameIn);
   EXPECT_EQ(Hand(2)->cards.count, 0);
   EXPECT_EQ(game.KittyGet()->cards.count, 0);
   EXPECT_EQ(game.DiscardGet()->cards.count, 4 + 5);
   // After dealer 2 the next seat, 3, is in the hand and leads.
   EXPECT_EQ(game.playerActiveID, 3) << "the first player in the hand after the dealer leads";
   EXPECT_TRUE(PackConservedCheck(game));

   // No-trump calls when offered.
   Options()->ItemBoolSet("EuchreNoTrumpAceLow", true);
   deal(3);
   for (i32 i = 0; i < 4; ++i)
   {
      game.BidPass();
      harness.RunUntilSettled(20000);
   }
   EXPECT_FALSE(game.BidCall(EUCHRE_TRUMP_HIGH, false));
   EXPECT_TRUE(game.BidCall(EUCHRE_TRUMP_LOW, false));
   // A Low call leaves no trump suit and shows the Low indication.
   EXPECT_EQ(game.trumpSuit, -1);
   EXPECT_EQ(game.trumpIndication, TRUMP_INDICATION_NO_TRUMP_LOW);
   Options()->ItemBoolSet("EuchreNoTrumpAceLow", false);
}

// ---- Seeded games ----

struct Tally
{
   // Hands judged by HandJudge, bids the random human made alone that were accepted, and clicks on
   // cards the rules refuse.
   i32 hands = 0;
   i32 lone = 0;
   i32 refused = 0;
};

// The human's random policy at seat 0: the popup's operations while bidding, clicks on any card of
// its hand after (refused ones included).
void HumanAct(CheckedEuchre& game, CardGameHarness& harness, u32& rng, Tally& tally)
{
   auto next = [&rng](u32 n)
   {
      // A linear congruential step. The low 8 bits are dropped because the low bits of such a
      // generator repeat with short periods.
      rng = rng * 1664525u + 1013904223u;
      return (rng >> 8) % n;
   };
   if (game.BiddingCheck())
   {
      // One bid in four is tried alone. In the first round only choice 0 of 5 picks up. In the
      // second round choices 0 and 1 call a value from 0 to 5, which the game may refuse.
      const bool alone = next(4) == 0;
      const u32 choice = next(5);
      bool done = false;
      if (!game.KittyEmptyCheck())
      {
         done = choice == 0 && game.BidPickUp(alone);
      }
      else if (choice < 2)
      {
         const i32 value = static_cast<i32>(next(6));
         done = game.BidCall(value, alone);
      }
      // Only bids the game accepted count toward lone hands.
      tally.lone += done && alone ? 1 : 0;
      // A refused pass means the dealer is stuck. Suits are tried in order until one call is
      // accepted; the turned-down suit is refused and the loop moves on.
      if (!done && !game.BidPass())
      {
         // A stuck dealer must name a suit.
         for (i32 s = 0; s < 4 && !game.BidCall(s, false); ++s)
         {
         }
      }
      return;
   }
   CardPile* hand = game.PlayerHandGet(game.PlayerActiveGet());
   if (hand && hand->cards.count > 0)
   {
      // Any card of the hand is clicked. The tally counts refusals by the same rule CheckedEuchre
      // judges with, and the click is posted anyway so the game must refuse it.
      Card* card = hand->cards[static_cast<i32>(next(static_cast<u32>(hand->cards.count)))];
      tally.refused += game.RulesAllowCheck(card) ? 0 : 1;
      harness.ChoosePost(card);
   }
}

// The end of a hand judged by the rules: every trick's winner from its cards, five tricks, and
// the points of each side.
void HandJudge(CheckedEuchre& game, const std::vector<i32>& scoresBefore)
{
   std::vector<i32> tricks(2, 0);
   const i32 trump = game.trumpSuit;
   for (i32 t = 0; t < 5; ++t)
   {
      std::vector<const Card*> played;
      std::vector<i32> seats;
      // The leader is the seat whose history marks it as leading trick t; if none does, the
      // assertion ends the judgment of this hand.
      i32 leader = -1;
      for (i32 p = 0; p < 4; ++p)
      {
         const EuchrePlayer* seat = dynamic_cast<EuchrePlayer*>(game.players[p]);
         leader = seat->HistoryLeaderCheck(t) ? p : leader;
      }
      ASSERT_GE(leader, 0);
      // Seats are walked in play order from the leader, and a seat has a card in trick t exactly
      // when it is in the hand.
      for (i32 k = 0; k < 4; ++k)
      {
         const EuchrePlayer* seat = dynamic_cast<EuchrePlayer*>(game.players[(leader + k) % 4]);
         const Card* card = game.CardGet(seat->HistoryCardGet(t));
         EXPECT_EQ(card != nullptr, seat->subgameIn);
         if (card)
         {
            played.push_back(card);
            seats.push_back(seat->id);
         }
      }
      // trumpSuit is -1 in no-trump games, and euchreTrumpSuit picks the Low ordering when Low was
      // called.
      const i32 winner = seats[RulesWinnerGet(played, trump, game.euchreTrumpSuit)];
      EXPECT_TRUE(dynamic_cast<EuchrePlayer*>(game.players[winner])->HistoryWinnerCheck(t)) << "trick " << t;
      // Seats 0 and 2 form side 0 and seats 1 and 3 side 1, so a seat's side is its id modulo 2.
      tricks[winner % 2]++;
      if (t == 0)
      {
         // The first player after the dealer who is in the hand leads.
         i32 first = (game.DealerGet()->id + 1) % 4;
         // The seat after the dealer is skipped once if it sits out; as shown, at most the lone
         // caller's partner sits out.
         first = game.players[first]->subgameIn ? first : (first + 1) % 4;
         EXPECT_EQ(leader, first);
      }
   }
   for (i32 side = 0; side < 2; ++side)
   {
      const EuchrePlayer* a = dynamic_cast<EuchrePlayer*>(game.players[side]);
      const EuchrePlayer* b = dynamic_cast<EuchrePlayer*>(game.players[side + 2]);
      // A side counts as makers when either partner called, and as both in only when neither sits
      // out.
      const i32 points = RulesPoints(tricks[side], a->called || b->called, a->subgameIn && b->subgameIn);
      EXPECT_EQ(game.teams[side]->minigameScore, scoresBefore[side] + points) << "side " << side;
   }
}

bool GamePlay(CardGameHarness& harness, CheckedEuchre& game, i32 maxFrames, Tally& tally, u32& rng,
              i32 stopFrame = -1)
{
   for (i32 frame = 0; frame < maxFrames; ++frame)
   {
      // Returning early at stopFrame leaves the game mid-play for the save and load check.
      if (frame == stopFrame)
      {
         return true;
      }
      harness.Frame();
      // Frames with queued actions or moving cards are skipped, so judgments and human moves only
      // see a settled table.
      if (game.actionQueue.count != 0 || game.CardsAnimatingCheck())
      {
         continue;
      }
      if (game.gameResult != MINIGAME_RESULT_RUNNING || game.subgameOver)
      {
         // Points are checked against each team's score when the hand began, so the judged hand's
         // points alone are compared.
         HandJudge(game,
                   {game.teams[0]->minigameScoreSubgameBegin, game.teams[1]->minigameScoreSubgameBegin});
         tally.hands++;
         if (game.gameResult != MINIGAME_RESULT_RUNNING)
         {
            const i32 a = game.teams[0]->minigameScore;
            const i32 b = game.teams[1]->minigameScore;
            EXPECT_TRUE(a >= game.TargetScoreGet() || b >= game.TargetScoreGet());
            // The winner flag must match a strictly higher score, so a tie leaves north-south
            // unflagged.
            EXPECT_EQ(game.teams[0]->minigameWinner, a > b);
            return true;
         }
         game.ResultsContinue();
         continue;
      }
      if (game.HumanTurnCheck())
      {
         HumanAct(game, harness, rng, tally);
      }
   }
   // Running out of frames without a finished game counts as a hang.
   return false;
}

std::string FinalDocument(CheckedEuchre& game)
{
   JSONTest::ValuePointer document(JSONValue::New(HEAP_DEFAULT));
   if (!game.Save(document.get()))
   {
      return "<failed>";
   }
   // The game timer is removed because it counts time and would differ between an uninterrupted
   // run and a reloaded one.
   document->ItemGet("Frontend")->ItemGet("Minigame")->ItemRemove("gameTimer");
   return JSONTest::TextWrite(document.get());
}

TEST_F(EuchreTest, SeededGames)
{
   // After every frame the whole pack is checked, so a lost or doubled card is caught on the frame
   // it happens.
   harness.afterFrame = [this]()
   { EXPECT_TRUE(PackConservedCheck(*dynamic_cast<CardGame*>(harness.cardGame))); };
   harness.frameMilliseconds = 400;
   const char* const targets[] = {"5Points", "7Points", "10Points"};
   const char* const sortings[] = {"Ascending", "Descending", "Unsorted"};
   Tally tally;
   i32 reloads = 0;
   const auto start = std::chrono::steady_clock::now();
#ifdef CORVALE_SANITIZE
   const i32 games = 20;
#else
   // Options are taken from the seed's digits in base 3 and 2, so they repeat every 72 seeds and
   // 1000 games cover every combination.
   const i32 games = 1000;
#endif
   for (i32 seed = 1; seed <= games; ++seed)
   {
      SCOPED_TRACE(seed);
      u32 rng = static_cast<u32>(seed) * 2654435761u;
      // Example, seed 10: targets[1] is "7Points", sortings[0] is "Ascending", StickTheDealer is
      // on (10/9 = 1), and both no-trump options are off.
      Options()->ItemStringSet("ScoreToWin", targets[seed % 3]);
      Options()->ItemStringSet("CardSorting", sortings[(seed / 3) % 3]);
      Options()->ItemBoolSet("StickTheDealer", (seed / 9) % 2 == 1);
      Options()->ItemBoolSet("EuchreNoTrumpAceHigh", (seed / 18) % 2 == 1);
      Options()->ItemBoolSet("EuchreNoTrumpAceLow", (seed / 36) % 2 == 1);
      // On odd seeds seat 0 plays by the random policy; on even seeds all four seats are computer
      // players.
      const bool human = seed % 2 == 1;
      auto begin = [&](CheckedEuchre& which)
      {
         // The game's own seeds come from the test seed, so replaying a seed replays the same
         // deals.
         which.seed1 = static_cast<u32>(seed) * 7919u;
         which.seed2 = static_cast<u32>(seed) * 104729u;
         which.GameNew();
         which.players[0]->human = human;
      };
      begin(game);
      ASSERT_TRUE(GamePlay(harness, game, 200000, tally, rng)) << "the game hung";
      ASSERT_EQ(game.violations, 0);
      // Every tenth seed is replayed with a save and load in the middle and must end exactly as
      // the first run did.
      if (seed % 10 != 0)
      {
         continue;
      }
      const std::string uninterrupted = FinalDocument(game);
      begin(game);
      Tally ignored;
      // The human's random stream starts again from the same value and carries on across the
      // reload, so the human makes the same choices.
      u32 rngAgain = static_cast<u32>(seed) * 2654435761u;
      // Stops somewhere between frame 50 and 649. Example: seed 10 gives 79190 % 600 = 590, so
      // stop = 640.
      const i32 stop = 50 + (seed * 7919) % 600;
      ASSERT_TRUE(GamePlay(harness, game, 200000, ignored, rngAgain, stop));
      JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
      ASSERT_TRUE(game.Save(saved.get()));
      CheckedEuchre fresh;
      // The fresh game is entered with other seeds, so matching the uninterrupted result requires
      // the saved document to carry everything that decides the rest of the game.
      harness.Enter(&fresh, 99, 98);
      harness.cardGame = &fresh;
      ASSERT_TRUE(fresh.Load(saved.get()));
      // Saving straight after loading must give back the same text it was loaded from.
      EXPECT_EQ(harness.SavedText(&fresh), JSONTest::TextWrite(saved.get())) << "load, then save";
      ASSERT_TRUE(GamePlay(harness, fresh, 200000, ignored, rngAgain)) << "the loaded game hung";
      EXPECT_EQ(fresh.violations, 0);
      EXPECT_EQ(FinalDocument(fresh), uninterrupted);
      reloads++;
      // The harness is pointed back at the fixture's game for the next seed.
      harness.Enter(&game, 12345, 67890);
      harness.cardGame = &game;
   }
   // One reload per ten games: 100 for 1000 games, 2 for 20.
   EXPECT_EQ(reloads, games / 10);
   EXPECT_GT(tally.lone, 0) << "some human went alone";
   EXPECT_GT(tally.refused, 0) << "some clicks were refused";
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%d games, %d hands, %.1f games per second\n", games, tally.hands, games / seconds);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
