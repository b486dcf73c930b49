// The open tableau solitaires' deals, drop rules, ends and scores as tables of small fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cardgame/Player.h"
#include "tests/games/solitaire/OpenTableauHarness.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// One-letter aliases for the pile types keep the fixture tables below on one line each: T the
// tableau's columns, F foundations, R reserves or cells, DR the stock, W the talon.
constexpr i32 T = CARD_PILE_TYPE_TABLEAU;
constexpr i32 F = CARD_PILE_TYPE_FOUNDATION;
constexpr i32 R = CARD_PILE_TYPE_RESERVE;
constexpr i32 DR = CARD_PILE_TYPE_DRAW;
constexpr i32 W = CARD_PILE_TYPE_TALON;

// One pile of a fixture, found through harness.Pile by type and id, and its cards listed bottom
// first, because Lay appends each one at the pile's current count.
struct PileCards
{
   i32 type;
   // An id of -1 names a pile the game has only one of, such as the stock, the talon or a lone
   // reserve; a game with several reserves numbers them from 0.
   i32 id;
   // Each name is a rank letter and a suit letter, with a third character making the card face up:
   // "9D" lies face down, "9D*" face up.
   std::vector<std::string> cards;
};

using Options = std::vector<std::pair<const char*, bool>>;

// One game entered per test, options set before its deal, fixtures laid on a cleared table.
struct Table
{
   // Because game is declared before harness, the game is built first and destroyed last, so the
   // harness never holds a pointer to a game that has already gone.
   explicit Table(const char* key, const Options& options = {}, const char* faceDown = nullptr)
       : game(OpenTableauCreate(key))
   {
      // Kept on the harness so tests can branch on the game, as the deal test does for Batsford's
      // face-down cards.
      harness.key = key;
      for (const auto& option : options)
      {
         harness.OptionSet(option.first, option.second);
      }
      // With no faceDown value the CardsFaceDown option is left as the game sets it.
      if (faceDown)
      {
         harness.OptionSet("CardsFaceDown", faceDown);
      }
      // Entering deals the game, so every option has to be set above this line for the deal to use
      // it.
      harness.TableauEnter(game.get());
   }
   // Each card named ("AH", "KD*" face up) comes from the stock, so a second deck's twin is
   // taken for a name used twice.
   void Lay(const std::vector<PileCards>& piles)
   {
      // StockCardTake below searches only the stock, so the fixture depends on Clear leaving every
      // card there.
      harness.Clear();
      for (const PileCards& pile : piles)
      {
         for (const std::string& name : pile.cards)
         {
            Card* card = StockCardTake(name);
            // A fatal assertion here returns only from Lay; the streamed name shows which card
            // could not be found.
            ASSERT_NE(card, nullptr) << name;
            // Inserting at the current count appends, so the order in PileCards::cards runs from
            // the bottom of the pile to its top.
            harness.Pile(pile.type, pile.id)->CardInsert(harness.Pile(pile.type, pile.id)->cards.count, card);
            // Only the length is tested, so any third character turns the card face up.
            card->FaceUpSet(name.size() > 2, false);
         }
      }
      // Finishing the animations the inserts started leaves the cards at rest before the test asks
      // the game anything.
      harness.tableau->CardAnimationsFinish();
   }
   // Returns the first stock card with the name's rank and suit without removing it; the card
   // leaves the stock when the caller inserts it into another pile, which is what lets a repeated
   // name reach the second deck's copy. The name needs at least two characters.
   Card* StockCardTake(const std::string& name)
   {
      // The filler X at index 0 makes each letter's position its rank value: A is 1, T is 10 and K
      // is 13. The suits are numbered H 0, S 1, D 2, C 3.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      const CardPile* stock = harness.Pile(DR, -1);
      for (i32 i = 0; i < stock->cards.count; ++i)
      {
         Card* card = stock->cards[i];
         if (card->rank == static_cast<i32>(ranks.find(name[0])) &&
             card->suit == static_cast<i32>(suits.find(name[1])))
         {
            return card;
         }
      }
      // Null when no matching card is left, for example when a one-deck game is asked for the same
      // name twice; Lay asserts on that.
      return nullptr;
   }
   // The cards left in the stock out of play on the pile, face up, the named card on top.
   void Sink(CardPile* sink, const char* top)
   {
      // The top card is only located here: the loop below carries it into the sink with the
      // others, and the insert after the loop lifts it to the top.
      Card* last = top ? StockCardTake(top) : nullptr;
      CardPile* stock = harness.Pile(DR, -1);
      while (stock->cards.count > 0)
      {
         Card* card = stock->CardTopGet();
         // Each stock top goes in at index 0 under the cards already moved, so the sink keeps the
         // stock's order. For a stock a, b, c with c on top, the sink goes c, then b c, then a b
         // c.
         sink->CardInsert(0, card);
         // Sunk cards are out of play, so all of them are shown face up.
         card->FaceUpSet(true, false);
      }
      if (last)
      {
         // Reinserting at the count moves the located card from inside the sink to its top, where
         // the game sees it as that foundation's card.
         sink->CardInsert(sink->cards.count, last);
      }
      harness.tableau->CardAnimationsFinish();
   }
   // The Table owns the game; the harness is only handed its raw pointer in TableauEnter.
   std::unique_ptr<OpenTableauSolitaire> game;
   OpenTableauHarness harness;
};

// A snapshot of every pile in the table's own pile order, each ended by a bar, so two snapshots
// compare equal only if no card moved, flipped or changed pile; the tests use it around an Undo.
std::string Texts(OpenTableauHarness& harness)
{
   std::string text;
   for (i32 p = 0; p < harness.tableau->cardPiles.count; ++p)
   {
      text += CardGameHarness::PileText(harness.tableau->cardPiles[p]) + "|";
   }
   return text;
}

TEST(OpenTableauRulesTest, DealsLayTheTablesOut)
{
   struct Case
   {
      const char* key;
      Options options;
      // Cards in each column, in each foundation (all alike) and in each reserve pile; the stock.
      std::vector<i32> columns;
      // The number of cards on each foundation; when it is not zero, the top card must be an Ace.
      i32 perFoundation;
      // A single entry means one reserve with id -1; two or more mean reserves numbered from 0.
      std::vector<i32> reserves;
      // Cards left in the stock after the deal.
      i32 stock;
   } cases[] = {
       {"BeleagueredCastleSolitaire", {{"StreetsAndAlleys", false}}, {6, 6, 6, 6, 6, 6, 6, 6}, 1, {0}, 0},
       {"BeleagueredCastleSolitaire", {{"StreetsAndAlleys", true}}, {7, 7, 7, 7, 6, 6, 6, 6}, 0, {0}, 0},
       {"BristolSolitaire", {}, {3, 3, 3, 3, 3, 3, 3, 3}, 0, {0, 0, 0}, 28},
       {"EightOffSolitaire",
        {{"FourCardsDealtToReserve", true}},
        {6, 6, 6, 6, 6, 6, 6, 6},
        0,
        {1, 1, 1, 1, 0, 0, 0, 0},
        0},
       {"EightOffSolitaire",
        {{"FourCardsDealtToReserve", false}},
        {7, 7, 7, 7, 6, 6, 6, 6},
        0,
        {0, 0, 0, 0, 0, 0, 0, 0},
        0},
       {"EliminatorSolitaire", {}, {13, 13, 13, 13}, 0, {0}, 0},
       {"ColoradoSolitaire", {}, std::vector<i32>(20, 1), 0, {0}, 84},
       {"BatsfordSolitaire", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, {0}, 49},
   };
   // Each row accounts for the whole pack. Beleaguered Castle deals 8 × 6 = 48 cards plus 4 Aces
   // to the foundations, or 4 × 7 + 4 × 6 = 52 with StreetsAndAlleys; Bristol 24 + 28 in the
   // stock; Colorado 20 + 84 = 104 and Batsford 1 + … + 10 = 55 + 49 = 104 from two decks.
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.key);
      // A fresh Table per row, so no option or deal carries over from one row to the next.
      Table table(c.key, c.options);
      OpenTableauHarness& h = table.harness;
      // The deal alone must not end the game.
      EXPECT_EQ(h.tableau->gameResult, MINIGAME_RESULT_RUNNING);
      for (size_t i = 0; i < c.columns.size(); ++i)
      {
         const CardPile* column = h.Column(static_cast<i32>(i));
         // A fatal check, because the loop below indexes the column by the expected count.
         ASSERT_EQ(column->cards.count, c.columns[i]) << "column " << i;
         for (i32 k = 0; k < column->cards.count; ++k)
         {
            // Only Batsford's staircase deals backs: column k has k of them under one face.
            const bool down = h.key == "BatsfordSolitaire" && k < column->cards.count - 1;
            EXPECT_EQ(column->cards[k]->faceUp, !down) << "column " << i << " card " << k;
         }
      }
      // Runs until Foundation returns null, so every foundation the game has is checked, however
      // many its options give it.
      for (i32 f = 0; h.Foundation(f); ++f)
      {
         EXPECT_EQ(h.Foundation(f)->cards.count, c.perFoundation) << "foundation " << f;
         if (c.perFoundation)
         {
            EXPECT_EQ(h.Foundation(f)->CardTopGet()->rank, RANK_ACE);
         }
      }
      // Bristol's three reserves and Eight Off's eight are numbered from 0; every other row has
      // one reserve at -1.
      const i32 firstReserve = c.reserves.size() == 1 ? -1 : 0;
      for (size_t i = 0; i < c.reserves.size(); ++i)
      {
         // Checked before the next line dereferences the pile.
         ASSERT_NE(h.Pile(R, firstReserve + static_cast<i32>(i)), nullptr);
         EXPECT_EQ(h.Pile(R, firstReserve + static_cast<i32>(i))->cards.count, c.reserves[i]);
      }
      EXPECT_EQ(h.Pile(DR, -1)->cards.count, c.stock);
      // No card may be lost or doubled by the deal.
      EXPECT_TRUE(h.CardsConservedCheck());
   }
}

TEST(OpenTableauRulesTest, BakersDozenSendsItsKingsDownAndItsDealCannotBeUndone)
{
   // "Unheard" is not one of the option's listed values; the expectation below counts it like
   // "One".
   for (const char* faceDown : {"None", "One", "Two", "Unheard"})
   {
      SCOPED_TRACE(faceDown);
      Table table("BakersDozenSolitaire", {}, faceDown);
      OpenTableauHarness& h = table.harness;
      // None gives 0 backs, Two gives 2, and anything else, One or Unheard, gives 1.
      const i32 down = std::string(faceDown) == "None" ? 0 : std::string(faceDown) == "Two" ? 2 : 1;
      EXPECT_EQ(static_cast<BakersDozenSolitaire*>(h.tableau)->CardsFaceDownGet(), down);
      // The King pass must be over once the deal has settled.
      EXPECT_FALSE(static_cast<BakersDozenSolitaire*>(h.tableau)->checkForKings);
      // Thirteen columns of four cards make the 52-card deal.
      for (i32 c = 0; c < 13; ++c)
      {
         const CardPile* column = h.Column(c);
         ASSERT_EQ(column->cards.count, 4);
         i32 kings = 0;
         i32 backs = 0;
         bool nonKingSeen = false;
         // Face-up Kings sent down must form an unbroken run at the bottom of the column.
         for (i32 k = 0; k < 4; ++k)
         {
            const Card* card = column->cards[k];
            backs += card->faceUp ? 0 : 1;
            if (card->rank == RANK_KING && card->faceUp)
            {
               EXPECT_FALSE(nonKingSeen) << "a face-up King above another card in column " << c;
               kings++;
            }
            // The flag turns true at the first card that is not a face-up King, and any face-up
            // King after it fails. A column of KH up, KS up, 5D, 9C passes; 5D, KH up, … fails.
            nonKingSeen = nonKingSeen || card->rank != RANK_KING || !card->faceUp;
         }
         // A column that sent no King down keeps its backs, at the bottom.
         if (kings == 0)
         {
            EXPECT_EQ(backs, down) << "column " << c;
            for (i32 k = 0; k < down; ++k)
            {
               EXPECT_FALSE(column->cards[k]->faceUp);
            }
         }
         // Even when Kings were moved, a column never holds more backs than the option asks for.
         EXPECT_LE(backs, down);
      }
      const std::string dealt = Texts(h);
      // Undoing straight after the deal must leave every pile as dealt.
      h.tableau->Undo();
      h.Settle();
      EXPECT_EQ(Texts(h), dealt) << "the undo took back part of the deal";
   }
}

struct DropCase
{
   const char* key;
   Options options;
   std::vector<PileCards> piles;
   // The moving card: its pile and index (-1: the top).
   i32 fromType;
   i32 fromID;
   i32 fromIndex;
   i32 toType;
   i32 toID;
   // The expected answer, checked against the game's drop check, the oracle and an actual drop.
   bool takes;
   // Shown in the failure trace next to the game's key.
   const char* why;
};

TEST(OpenTableauRulesTest, DropsFollowEachGamesTable)
{
   // Twenty-five face-up cards: the Hearts from King down to Ace, then the Spades from King down
   // to Two, so the top card is the Two of Spades.
   std::vector<std::string> twentyFive;
   for (i32 i = 0; i < 25; ++i)
   {
      static const char* const ranks[] = {"K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2", "A"};
      static const char* const suits[] = {"H", "S"};
      // i % 13 walks the ranks and i / 13 switches to Spades at i = 13, so i = 13 gives "KS*".
      twentyFive.push_back(std::string(ranks[i % 13]) + suits[i / 13] + "*");
   }
   // In each row a fromIndex of -1 moves the top card, and any other value moves the card at that
   // index with the cards above it. In the Batsford run row, index 1 lifts 7H with 6S onto 8S,
   // leaving the face-down 9D.
   const DropCase cases[] = {
       {"BakersDozenSolitaire",
        {},
        {{T, 0, {"2H*"}}, {T, 1, {"AS*"}}},
        T,
        1,
        -1,
        T,
        0,
        true,
        "down, any suit"},
       {"BakersDozenSolitaire",
        {},
        {{T, 0, {"AH*"}}, {T, 1, {"KS*"}}},
        T,
        1,
        -1,
        T,
        0,
        true,
        "wrap: King on Ace"},
       {"BakersDozenSolitaire",
        {},
        {{T, 0, twentyFive}, {T, 1, {"QD*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "25 at most"},
       {"BakersDozenSolitaire", {}, {{T, 1, {"QD*"}}}, T, 1, -1, T, 0, false, "empty: a King only"},
       {"BakersDozenSolitaire", {}, {{T, 1, {"KD*"}}}, T, 1, -1, T, 0, true, "empty takes a King"},
       {"BakersDozenSolitaire", {}, {{F, 0, {"AH*"}}, {T, 1, {"2H*"}}}, T, 1, -1, F, 0, true, "up in suit"},
       {"BakersDozenSolitaire",
        {},
        {{F, 0, {"AH*"}}, {T, 1, {"2S*"}}},
        T,
        1,
        -1,
        F,
        0,
        false,
        "in suit only"},
       {"BeleagueredCastleSolitaire", {}, {{T, 1, {"QD*"}}}, T, 1, -1, T, 0, false, "empty: a King only"},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", false}},
        {{T, 1, {"QD*"}}},
        T,
        1,
        -1,
        R,
        -1,
        false,
        "no cell without Siegecraft"},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", true}},
        {{T, 1, {"QD*"}}},
        T,
        1,
        -1,
        R,
        -1,
        true,
        "Siegecraft's cell"},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", true}},
        {{T, 1, {"QD*"}}, {R, -1, {"3C*"}}},
        T,
        1,
        -1,
        R,
        -1,
        false,
        "one card in the cell"},
       {"BeleagueredCastleSolitaire",
        {{"BuildInSuit", false}},
        {{F, 0, {"AH*"}}, {T, 1, {"2S*"}}},
        T,
        1,
        -1,
        F,
        0,
        true,
        "any suit up"},
       {"BeleagueredCastleSolitaire",
        {{"BuildInSuit", true}},
        {{F, 0, {"AH*"}}, {T, 1, {"2S*"}}},
        T,
        1,
        -1,
        F,
        0,
        false,
        "suit kept"},
       {"BristolSolitaire",
        {{"KingsInEmpty", false}},
        {{T, 1, {"KD*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "an emptied column stays empty"},
       {"BristolSolitaire", {{"KingsInEmpty", true}}, {{T, 1, {"KD*"}}}, T, 1, -1, T, 0, true, "a King in"},
       {"BristolSolitaire", {}, {{T, 0, {"AH*"}}, {T, 1, {"KS*"}}}, T, 1, -1, T, 0, false, "no wrap"},
       {"BristolSolitaire", {}, {{T, 0, {"3H*"}}, {R, 0, {"2S*"}}}, R, 0, -1, T, 0, true, "from a reserve"},
       {"BristolSolitaire",
        {},
        {{T, 0, {"3H*"}}, {T, 1, {"2S*"}}},
        T,
        1,
        -1,
        R,
        0,
        false,
        "reserves take none"},
       {"EightOffSolitaire",
        {},
        {{T, 0, {"KH*", "QH*", "JH*", "TH*", "9H*", "8H*", "7H*", "6H*", "5H*", "4H*", "3H*"}},
         {T, 1, {"2H*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "eleven at most"},
       {"EightOffSolitaire",
        {},
        {{T, 0, {"KH*", "QH*", "JH*", "TH*", "9H*", "8H*", "7H*", "6H*", "5H*", "4H*"}}, {T, 1, {"3H*"}}},
        T,
        1,
        -1,
        T,
        0,
        true,
        "the eleventh"},
       {"EightOffSolitaire", {}, {{T, 0, {"4H*"}}, {T, 1, {"3S*"}}}, T, 1, -1, T, 0, false, "in suit"},
       {"EightOffSolitaire",
        {{"OnlyKingsInEmpty", true}},
        {{T, 1, {"3S*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "Kings only"},
       {"EightOffSolitaire",
        {{"OnlyKingsInEmpty", false}},
        {{T, 1, {"3S*"}}},
        T,
        1,
        -1,
        T,
        0,
        true,
        "any card"},
       {"EightOffSolitaire", {}, {{T, 1, {"3S*"}}, {R, 5, {"4S*"}}}, T, 1, -1, R, 5, false, "a full cell"},
       {"EightOffSolitaire", {}, {{T, 1, {"3S*"}}}, T, 1, -1, R, 7, true, "an empty cell"},
       {"EliminatorSolitaire", {}, {{T, 1, {"7S*"}}}, T, 1, -1, F, 3, true, "empty takes any card"},
       {"EliminatorSolitaire", {}, {{F, 0, {"KH*"}}, {T, 1, {"QS*"}}}, T, 1, -1, F, 0, true, "Queen on King"},
       {"EliminatorSolitaire", {}, {{F, 0, {"JH*"}}, {T, 1, {"QS*"}}}, T, 1, -1, F, 0, true, "Queen on Jack"},
       {"EliminatorSolitaire",
        {},
        {{F, 0, {"KH*"}}, {T, 1, {"AS*"}}},
        T,
        1,
        -1,
        F,
        0,
        true,
        "King and Ace touch"},
       {"EliminatorSolitaire", {}, {{F, 0, {"KH*"}}, {T, 1, {"JS*"}}}, T, 1, -1, F, 0, false, "two apart"},
       {"EliminatorSolitaire",
        {{"FoundationsInAlternatingColors", true}},
        {{F, 0, {"KH*"}}, {T, 1, {"QD*"}}},
        T,
        1,
        -1,
        F,
        0,
        false,
        "colours alternate"},
       {"EliminatorSolitaire",
        {{"6Foundations", true}},
        {{T, 1, {"7S*"}}},
        T,
        1,
        -1,
        F,
        6,
        false,
        "hidden foundation"},
       {"EliminatorSolitaire", {{"6Foundations", true}}, {{T, 1, {"7S*"}}}, T, 1, -1, F, 5, true, "sixth"},
       {"EliminatorSolitaire",
        {},
        {{T, 0, {"8S*"}}, {T, 1, {"7H*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "columns take none"},
       {"EliminatorSolitaire",
        {{"OneCardReserve", false}},
        {{T, 1, {"7H*"}}},
        T,
        1,
        -1,
        R,
        -1,
        false,
        "no cell"},
       {"EliminatorSolitaire",
        {{"OneCardReserve", true}},
        {{T, 1, {"7H*"}}},
        T,
        1,
        -1,
        R,
        -1,
        true,
        "the cell"},
       {"ColoradoSolitaire",
        {},
        {{F, 0, {"AH*"}}, {T, 1, {"AH*"}}},
        T,
        1,
        -1,
        F,
        1,
        false,
        "a second Ace of a started suit"},
       {"ColoradoSolitaire", {}, {{F, 0, {"AH*"}}, {T, 1, {"AS*"}}}, T, 1, -1, F, 1, true, "another suit"},
       {"ColoradoSolitaire",
        {},
        {{F, 4, {"KH*"}}, {T, 1, {"QH*"}}},
        T,
        1,
        -1,
        F,
        4,
        true,
        "down from the King"},
       {"ColoradoSolitaire",
        {},
        {{F, 4, {"KH*"}}, {T, 1, {"QH*"}}},
        T,
        1,
        -1,
        F,
        0,
        false,
        "up needs an Ace"},
       {"ColoradoSolitaire", {}, {{T, 1, {"KH*"}}}, T, 1, -1, F, 0, false, "a King opens no Ace pile"},
       {"ColoradoSolitaire",
        {},
        {{T, 0, {"3C*"}}, {R, -1, {"9D*"}}},
        R,
        -1,
        -1,
        T,
        0,
        true,
        "the turned card on any column"},
       {"ColoradoSolitaire",
        {},
        {{T, 0, {"3C*"}}, {T, 1, {"2D*"}}},
        T,
        1,
        -1,
        T,
        0,
        false,
        "columns take only the turned card"},
       {"BatsfordSolitaire",
        {},
        {{T, 0, {"8S*"}}, {T, 1, {"9D", "7H*", "6S*"}}},
        T,
        1,
        1,
        T,
        0,
        true,
        "a run in alternating colours"},
       {"BatsfordSolitaire", {}, {{T, 0, {"7S*"}}, {T, 1, {"6C*"}}}, T, 1, -1, T, 0, false, "same colour"},
       {"BatsfordSolitaire",
        {},
        {{F, 0, {"AH*"}}, {T, 1, {"3S*", "2H*"}}},
        T,
        1,
        -1,
        F,
        0,
        true,
        "a top card up"},
       {"BatsfordSolitaire",
        {},
        {{F, 0, {"AH*"}}, {T, 1, {"2H*", "AS*"}}},
        T,
        1,
        0,
        F,
        0,
        false,
        "no run onto a foundation"},
       {"BatsfordSolitaire",
        {},
        {{R, -1, {"KH*", "KS*"}}, {T, 1, {"KD*"}}},
        T,
        1,
        -1,
        R,
        -1,
        true,
        "a third King"},
       {"BatsfordSolitaire",
        {},
        {{R, -1, {"KH*", "KS*", "KC*"}}, {T, 1, {"KD*"}}},
        T,
        1,
        -1,
        R,
        -1,
        false,
        "no fourth King"},
       {"BatsfordSolitaire", {}, {{T, 1, {"KD*", "QS*"}}}, T, 1, 0, R, -1, false, "a King under a card"},
       {"BatsfordSolitaire", {}, {{W, -1, {"QH*"}}}, W, -1, -1, T, 2, false, "empty: a King only"},
   };
   for (const DropCase& c : cases)
   {
      SCOPED_TRACE(std::string(c.key) + ": " + c.why);
      // Each row gets its own game, built with its options, so every fixture starts from a fresh
      // table.
      Table table(c.key, c.options);
      table.Lay(c.piles);
      OpenTableauHarness& h = table.harness;
      CardPile* from = h.Pile(c.fromType, c.fromID);
      ASSERT_NE(from, nullptr);
      // The picked card may lie under others, and then the drop carries the cards above it as
      // well.
      Card* card = c.fromIndex < 0 ? from->CardTopGet() : from->cards[c.fromIndex];
      CardPile* to = h.Pile(c.toType, c.toID);
      ASSERT_NE(to, nullptr);
      EXPECT_EQ(h.tableau->CardMoveToPileCheck(to, card), c.takes);
      // The oracle allows the move only when the card may be taken and the target accepts it, the
      // same pair the game's one check must match.
      EXPECT_EQ(h.OracleTakes(card) && h.OracleAccepts(to, card), c.takes) << "the soak's oracle";
      // Dropped through the pointer's path, the card lands or flies home.
      const i32 before = to->cards.count;
      // A drop is tried only when the game lets the card be picked up; otherwise only the two
      // checks above apply.
      if (h.tableau->CardPickUpCheck(card))
      {
         h.Drop(card, to);
         h.Settle();
         // A refused drop sends the card back, so the target's count grows only when the move is
         // allowed.
         EXPECT_EQ(to->cards.count > before, c.takes);
      }
      // Neither a landed drop nor a card flying back may lose or double a card.
      EXPECT_TRUE(h.CardsConservedCheck());
   }
}

TEST(OpenTableauRulesTest, EndsComeWhenTheRulesSay)
{
   // Eliminator with its one-card cell and six foundations, the setup in which a card left in the
   // cell matters.
   const Options eliminator = {{"OneCardReserve", true}, {"6Foundations", true}};
   // Foundations 1 to 5 each hold one card; each row adds foundation 0 and the cards still in
   // play.
   const std::vector<PileCards> eliminatorFoundations = {
       {F, 1, {"4S*"}}, {F, 2, {"2D*"}}, {F, 3, {"2C*"}}, {F, 4, {"3S*"}}, {F, 5, {"3D*"}}};
   // Takes the first list by value, so the shared list stays unchanged for the next row.
   auto with = [](std::vector<PileCards> piles, const std::vector<PileCards>& more)
   {
      piles.insert(piles.end(), more.begin(), more.end());
      return piles;
   };
   struct Case
   {
      const char* key;
      Options options;
      std::vector<PileCards> piles;
      // The rest of the cards, out of play on this foundation under this card.
      i32 sink;
      const char* sinkTop;
      // The card chosen (double-click) from this pile's top, then the result.
      i32 fromType;
      i32 fromID;
      // The result expected both from the game and from the oracle after the chosen move has
      // settled.
      i32 result;
      const char* why;
   } cases[] = {
       {"EliminatorSolitaire", eliminator,
        with({{T, 0, {"5H*"}}, {R, -1, {"9C*"}}, {F, 0, {"6S*"}}}, eliminatorFoundations), 7, nullptr, T, 0,
        MINIGAME_RESULT_LOST, "a card left in the cell: no win, and no move"},
       {"EliminatorSolitaire", eliminator,
        with({{T, 0, {"5H*"}}, {R, -1, {"8C*"}}, {F, 0, {"7S*"}}}, eliminatorFoundations), 7, nullptr, R, -1,
        MINIGAME_RESULT_RUNNING, "the cell's card played, the column's still goes"},
       {"EliminatorSolitaire", eliminator, with({{T, 0, {"6H*"}}, {F, 0, {"7S*"}}}, eliminatorFoundations), 7,
        nullptr, T, 0, MINIGAME_RESULT_WON, "all played"},
       {"BristolSolitaire",
        {{"KingsInEmpty", false}},
        {{T, 0, {"5H*", "KS*"}}, {T, 1, {"QH*"}}},
        3,
        nullptr,
        T,
        1,
        MINIGAME_RESULT_LOST,
        "a King on a Five, the Queen on it"},
       {"EightOffSolitaire",
        {},
        {{T, 0, {"2H*"}}, {F, 0, {"AH*"}}, {R, 0, {"9C*"}}},
        3,
        nullptr,
        T,
        0,
        MINIGAME_RESULT_WON,
        "columns empty"},
       {"BakersDozenSolitaire",
        {},
        {{T, 0, {"2H*"}}, {F, 0, {"AH*"}}, {T, 1, {"9C*"}}},
        3,
        "5D",
        T,
        0,
        MINIGAME_RESULT_LOST,
        "a Nine left alone"},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", true}},
        {{T, 0, {"2H*"}}, {F, 0, {"AH*"}}},
        3,
        nullptr,
        T,
        0,
        MINIGAME_RESULT_WON,
        "cleared"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.key) + ": " + c.why);
      Table table(c.key, c.options);
      OpenTableauHarness& h = table.harness;
      // Lay clears the table and places the fixture; Sink then moves the rest of the pack onto the
      // chosen foundation, so only the fixture's cards are left in play.
      table.Lay(c.piles);
      table.Sink(h.Foundation(c.sink), c.sinkTop);
      Card* card = h.Pile(c.fromType, c.fromID)->CardTopGet();
      ASSERT_NE(card, nullptr);
      // The chosen card is played as a double-click would play it, leaving the game to pick its
      // target.
      h.ChoosePost(card);
      h.Settle();
      EXPECT_EQ(h.tableau->gameResult, c.result);
      // The oracle must reach the same end on the same table.
      EXPECT_EQ(h.OracleEnd(), c.result);
      if (c.result != MINIGAME_RESULT_RUNNING)
      {
         // The end joins the move that made it: one undo opens the game again.
         h.tableau->Undo();
         h.Settle();
         EXPECT_EQ(h.tableau->gameResult, MINIGAME_RESULT_RUNNING);
      }
   }
}

TEST(OpenTableauRulesTest, EliminatorCountsEmptyFoundationsTenEach)
{
   struct Case
   {
      Options options;
      std::vector<PileCards> piles;
      i32 score;
   } cases[] = {
       {{}, {}, 80},
       {{{"6Foundations", true}}, {}, 80},
       {{{"6Foundations", true}}, {{F, 0, {"5H*", "6S*", "7D*"}}, {F, 5, {"KC*"}}}, 3 + 1 + 6 * 10},
       {{}, {{F, 7, {"AH*"}}}, 1 + 70},
   };
   for (const auto& c : cases)
   {
      // Each row lays its own foundations, with every other card left in the stock.
      Table table("EliminatorSolitaire", c.options);
      table.Lay(c.piles);
      // The score is the cards on the foundations plus ten for each empty one, counted over eight
      // foundations with or without 6Foundations, since both empty rows give 80. With F0 holding 3
      // and F5 holding 1: 3 + 1 + 6 × 10 = 64.
      EXPECT_EQ(table.game->ScoreGet(), c.score);
      // The score must also be shown for this game.
      EXPECT_TRUE(table.game->ScoreShownCheck());
   }
}

// Eight Off wins on its columns alone and the Siegecraft cell is no pile its win looks at: the cards
// left in cells go home before the result, so a won game scores every card, and one Undo takes the
// winning move back with them.
TEST(OpenTableauRulesTest, AWinSendsTheCellsHomeFirstAndScoresEveryCard)
{
   // Each suit's foundation from the Ace up to its card below the named rank; the rest lie where
   // the case says.
   auto foundations = [](const char* below)
   {
      // Unlike the ranks in StockCardTake there is no filler here, so index 0 is the Ace.
      static const std::string ranks = "A23456789TJQK";
      std::vector<PileCards> piles;
      for (i32 suit = 0; suit < 4; ++suit)
      {
         PileCards pile{F, suit, {}};
         // Stops at the named rank or after the King; the X in the argument matches no rank, so
         // that suit is laid in full. "QKXK" lays Hearts A to J, Spades A to Q, all the Diamonds
         // and Clubs A to Q: 48 cards, and the four Kings and Queens in the rows make 52.
         for (size_t r = 0; r < ranks.size() && ranks[r] != below[suit]; ++r)
         {
            // The suit letter is appended as a char, ahead of the face-up mark.
            pile.cards.push_back(std::string(1, ranks[r]) + "HSDC"[suit] + "*");
         }
         piles.push_back(pile);
      }
      return piles;
   };
   auto with = [](std::vector<PileCards> piles, const std::vector<PileCards>& more)
   {
      piles.insert(piles.end(), more.begin(), more.end());
      return piles;
   };
   struct Case
   {
      const char* key;
      Options options;
      std::vector<PileCards> piles;
   } cases[] = {
       {"EightOffSolitaire",
        {},
        with(foundations("QKXK"), {{R, 0, {"QH*"}}, {R, 3, {"KH*"}}, {R, 7, {"KC*"}}, {T, 5, {"KS*"}}})},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", true}, {"BuildInSuit", true}},
        with(foundations("KKXX"), {{R, -1, {"KH*"}}, {T, 2, {"KS*"}}})},
       {"BeleagueredCastleSolitaire",
        {{"Siegecraft", true}, {"BuildInSuit", false}},
        with(foundations("KKXX"), {{R, -1, {"KH*"}}, {T, 2, {"KS*"}}})},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.key);
      Table table(c.key, c.options);
      OpenTableauHarness& h = table.harness;
      table.Lay(c.piles);
      // The fixtures place all 52 cards, so nothing waits in the stock.
      ASSERT_EQ(h.CardsIn(DR), 0);
      const std::string before = Texts(h);
      Card* last = nullptr;
      // Only one column holds a card, so the first non-empty column's top is the last card in
      // play.
      for (i32 column = 0; column < 8 && !last; ++column)
      {
         last = h.Column(column)->CardTopGet();
      }
      ASSERT_NE(last, nullptr);
      CardPile* home = nullptr;
      // Among the first four foundations, the one whose suit the card continues, such as the
      // Spades at A to Q for the King of Spades.
      for (i32 id = 0; id < 4 && !home; ++id)
      {
         home = h.tableau->CardDropCheck(h.Foundation(id), last) ? h.Foundation(id) : nullptr;
      }
      ASSERT_NE(home, nullptr);
      ASSERT_TRUE(h.Drop(last, home));
      h.Settle();
      EXPECT_EQ(h.tableau->gameResult, MINIGAME_RESULT_WON);
      // The win must carry the cards still in cells to the foundations, for 52 in all, and leave
      // every reserve empty.
      EXPECT_EQ(h.CardsIn(F), 52);
      EXPECT_EQ(h.CardsIn(R), 0);
      EXPECT_EQ(h.tableau->ScoreGet(), 52);
      // The harness may run without players; the player's score is checked only when one exists.
      if (h.tableau->players.count > 0)
      {
         EXPECT_EQ(h.tableau->players[0]->minigameScore, 52);
      }

      // One Undo must restore the table as laid, cells included, not just the last card's move.
      h.tableau->Undo();
      h.Settle();
      EXPECT_EQ(h.tableau->gameResult, MINIGAME_RESULT_RUNNING);
      EXPECT_EQ(Texts(h), before) << "the winning move is taken back with the cards it sent home";
   }
}

TEST(OpenTableauRulesTest, BatsfordLosesOnlyWhenNoUsefulMoveIsLeft)
{
   struct Case
   {
      std::vector<PileCards> piles;
      bool useful;
      const char* why;
   } cases[] = {
       {{{T, 0, {"KH*"}}}, false, "a lone King to an empty column"},
       {{{T, 0, {"KH*"}}, {R, -1, {"KS*"}}}, true, "a lone King onto the reserve's King"},
       {{{T, 0, {"9C*", "8H*"}}, {T, 1, {"9S*"}}}, false, "the same Nine under both"},
       {{{T, 0, {"9C*", "8H*"}},
         {T, 1, {"9S*"}},
         {F, 0, {"AC*", "2C*", "3C*", "4C*", "5C*", "6C*", "7C*", "8C*"}}},
        true,
        "the Nine left behind goes up"},
       {{{T, 0, {"9S*", "8H*"}}, {T, 1, {"9S*"}}}, false, "the other deck's twin under it"},
       {{{T, 0, {"9D*", "8D*"}}, {T, 1, {"9S*"}}},
        true,
        "a red Nine left for a black one: they take other Eights"},
       {{{T, 0, {"5C*", "6H*"}}, {F, 0, {"AH*", "2H*", "3H*", "4H*", "5H*"}}},
        true,
        "onto a foundation, whatever lies under it"},
       {{{T, 0, {"TC*", "8H*"}}, {T, 1, {"9S*"}}}, true, "a different rank under it"},
       {{{T, 0, {"5D*", "4C*"}}, {T, 1, {}}}, false, "nothing takes a Four"},
       {{{T, 0, {"AD", "QH*"}}, {T, 1, {"KC*"}}}, true, "a Queen onto a King, a back under it"},
       {{{T, 0, {"QH", "JS*"}}, {T, 1, {"KC*", "QD*"}}},
        true,
        "a Jack between two red Queens, the one it leaves face down"},
   };
   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.why);
      // The default Batsford options, with no option set.
      Table table("BatsfordSolitaire");
      table.Lay(c.piles);
      // The stock emptied out of play, onto a foundation of its own, under a card no case needs.
      table.Sink(table.harness.Foundation(7), "2D");
      // The cast holds because the Table was created from the Batsford key.
      auto* batsford = static_cast<BatsfordSolitaire*>(table.game.get());
      // The game's own check and the oracle must give the same answer for each fixture.
      EXPECT_EQ(batsford->UsefulMoveExistsCheck(), c.useful);
      EXPECT_EQ(table.harness.OracleUsefulMove(), c.useful);
   }
}

// An end game whose only move trades the Jack of Spades between two red Queens, one of them face
// down under it: the move turns that Queen up and the deal plays out. The game goes on after a
// refresh of that table, by its own check and the rules', and wins in fourteen moves.
TEST(OpenTableauRulesTest, BatsfordPlaysOnWhenAMoveUncoversABack)
{
   // All 104 cards of Batsford's two decks are placed by hand below.
   Table table("BatsfordSolitaire");
   OpenTableauHarness& h = table.harness;
   // One deck home on foundations 4-7; the other's suits up to the card below the named rank.
   std::vector<PileCards> piles = {{T, 9, {"QC", "KD", "JD", "QS", "TS", "KH", "JH", "QH", "JS*"}},
                                   {T, 1, {"KC*", "QD*"}},
                                   {T, 2, {"KS*"}}};
   const std::string ranks = "A23456789TJQK";
   // Foundations 0 to 3 hold Hearts A to T, Spades A to 9, Diamonds A to T and Clubs A to J: 40
   // cards, which with the 52 on foundations 4 to 7 and the 12 in the columns make 104.
   const char* below = "JTJQ";
   for (i32 suit = 0; suit < 4; ++suit)
   {
      PileCards part{F, suit, {}};
      PileCards full{F, 4 + suit, {}};
      const char suitName = "HSDC"[suit];
      // The position of the named letter counts the ranks laid: J is at 10, so A to T go onto the
      // partial foundation.
      const size_t partRanks = ranks.find(below[suit]);
      for (size_t r = 0; r < ranks.size(); ++r)
      {
         const std::string name = std::string(1, ranks[r]) + suitName + "*";
         if (r < partRanks)
         {
            part.cards.push_back(name);
         }
         full.cards.push_back(name);
      }
      piles.push_back(part);
      piles.push_back(full);
   }
   table.Lay(piles);
   // With nothing in the stock, the talon or the reserve, every card is where the fixture put it.
   ASSERT_EQ(h.CardsIn(DR) + h.CardsIn(W) + h.CardsIn(R), 0);
   ASSERT_TRUE(h.CardsConservedCheck());
   auto* batsford = static_cast<BatsfordSolitaire*>(table.game.get());
   EXPECT_TRUE(batsford->UsefulMoveExistsCheck());
   // Zero from the oracle means the game goes on; below, 1 stands beside MINIGAME_RESULT_WON.
   EXPECT_EQ(h.OracleEnd(), 0);
   // A refresh makes the game look at the hand-laid table again, and it must not declare a loss
   // here.
   h.tableau->RefreshMark();
   h.Settle();
   ASSERT_EQ(h.tableau->gameResult, MINIGAME_RESULT_RUNNING);

   // Each move: the top card of one pile onto another.
   struct Move
   {
      i32 fromType;
      i32 fromID;
      i32 toType;
      i32 toID;
   } moves[] = {
       {T, 9, T, 1}, {T, 9, T, 2}, {T, 9, F, 0}, {T, 2, F, 0}, {T, 9, F, 0}, {T, 9, F, 1}, {T, 1, F, 1},
       {T, 9, F, 1}, {T, 9, F, 2}, {T, 1, F, 2}, {T, 9, F, 2}, {T, 9, F, 3}, {T, 1, F, 3}, {T, 2, F, 1},
   };
   // Numbered from 1 in the trace. The moves run: JS onto QD, uncovering QH; QH onto KS; JH, QH
   // and KH to Hearts; TS, JS and QS to Spades; JD, QD and KD to Diamonds; QC and KC to Clubs;
   // last, KS to Spades.
   i32 made = 0;
   for (const Move& move : moves)
   {
      SCOPED_TRACE("move " + std::to_string(++made));
      Card* card = h.Pile(move.fromType, move.fromID)->CardTopGet();
      ASSERT_NE(card, nullptr);
      // Every move lifts a face-up card, so each card column 9 uncovers must have been turned up
      // first.
      ASSERT_TRUE(card->faceUp);
      ASSERT_TRUE(h.Drop(card, h.Pile(move.toType, move.toID)));
      h.Settle();
      // The card must land as the target's new top, not fly back.
      ASSERT_EQ(h.Pile(move.toType, move.toID)->CardTopGet(), card);
      const CardPile* column9 = h.Column(9);
      if (column9->cards.count > 0)
      {
         EXPECT_TRUE(column9->CardTopGet()->faceUp) << "the column turns its uncovered card up";
      }
      // Only the fourteenth move may end the game, and it must end it as a win.
      const bool last = made == static_cast<i32>(std::size(moves));
      EXPECT_EQ(h.tableau->gameResult, last ? MINIGAME_RESULT_WON : MINIGAME_RESULT_RUNNING);
      EXPECT_EQ(h.OracleEnd(), last ? 1 : 0);
   }
   // A win leaves both decks, all 104 cards, on the foundations.
   EXPECT_EQ(h.CardsIn(F), 104);
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
