// The main menu's game previews: for each table game, the deck its cards come from, its card art,
// who sits at the table with how many cards, and the deal of the faces it shows. The GUI art tool
// draws from this table; the tests hold it against the games themselves, so a preview cannot show
// a card or a hand its game never deals.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvale
{
namespace GamePreviews
{
// The ranks of a deck, one bit each: bit 1 the ace up to bit 13 the king.
constexpr unsigned RANKS_ALL = 0x3FFEu;
// Ace, nine to king.
constexpr unsigned RANKS_NINE_UP = (1u << 1) | (0x1Fu << 9);
// Ace, seven to king.
constexpr unsigned RANKS_SEVEN_UP = (1u << 1) | (0x7Fu << 7);
// Ace to ten.
constexpr unsigned RANKS_TO_TEN = 0x7FEu;

struct Deck
{
   unsigned ranks;
   // Each card of the ranks in each suit this many times.
   int copies;
   int jokers;
};

constexpr Deck DECK_FULL{RANKS_ALL, 1, 0};

// What lies on the table besides the hands, laid out as the game lays it.
enum Centre
{
   CENTRE_NONE,
   CENTRE_STOCK,
   CENTRE_STOCK_LEFT,
   CENTRE_STOCK_RIGHT,
   // The stock and its turned-up card beside it.
   CENTRE_STOCK_DISCARD,
   CENTRE_STOCK_DISCARD_LEFT,
   CENTRE_STOCK_DISCARD_SMALL,
   // The kitty with its top card turned up.
   CENTRE_KITTY_TURNED,
   // The stock in a top corner, face down or with its top card turned for trumps.
   CENTRE_STOCK_TOP_RIGHT,
   CENTRE_TRUMP_TOP_RIGHT,
   CENTRE_TRUMP_TOP_LEFT,
   CENTRE_SEVENS,
   CENTRE_SKAT,
   CENTRE_WAR,
   CENTRE_SPITE,
   CENTRE_MEMORY,
   CENTRE_KLONDIKE,
   CENTRE_TUXEDO
};

// Seats round the table: the player at the bottom, then left, across and right.
enum Seat
{
   SEAT_PLAYER,
   SEAT_LEFT,
   SEAT_ACROSS,
   SEAT_RIGHT,
   SEATS
};

struct Game
{
   const char* key;
   // Folder names under Sprites/Cards/Fronts and Sprites/Cards/Backs.
   const char* fronts;
   const char* backs;
   Deck deck;
   // Cards in each seat's hand at the start; 0 where no one sits.
   int hands[SEATS];
   Centre centre;
   // The opponents sit side by side along the top edge, their hands in small cards.
   bool opponentsAlongTop;
   // The player holds the deck's joker: Old Maid's fronts differ from the classic ones in that
   // card alone, which the preview must show to be told apart.
   bool playerHoldsJoker = false;
   // The players lay every pair down before play (Old Maid): the hand shown holds no two cards of
   // one rank.
   bool pairsLaidDown = false;
};

// Who gets a card first decides who holds one card more when the deck does not share out evenly:
// those counts are the games' own.
const Game games[] = {
    {"Solitaire", "Classic", "Blue", DECK_FULL, {0, 0, 0, 0}, CENTRE_KLONDIKE, false},
    {"OldMaid", "OldMaid", "Blue", {RANKS_TO_TEN, 1, 1}, {10, 10, 11, 10}, CENTRE_NONE, false, true, true},
    {"War", "Classic", "Blue", DECK_FULL, {0, 0, 0, 0}, CENTRE_WAR, false},
    {"CrazyEights", "CrazyEights", "CrazyEights", DECK_FULL, {5, 5, 5, 5}, CENTRE_STOCK_DISCARD, false},
    {"SpiteAndMalice", "Classic", "Blue", {RANKS_ALL, 2, 0}, {5, 0, 5, 0}, CENTRE_SPITE, false},
    {"GoFish", "Classic", "Blue", DECK_FULL, {5, 5, 5, 5}, CENTRE_STOCK, false},
    {"FanTan", "Classic", "Blue", DECK_FULL, {13, 13, 13, 13}, CENTRE_SEVENS, false},
    {"Spades", "Classic", "Blue", DECK_FULL, {13, 13, 13, 13}, CENTRE_NONE, false},
    {"MemoryMatch", "MemoryMatchNormal", "MemoryMatchBlue", DECK_FULL, {0, 0, 0, 0}, CENTRE_MEMORY, false},
    {"OhHell", "Classic", "Blue", DECK_FULL, {1, 1, 1, 1}, CENTRE_TRUMP_TOP_LEFT, false},
    {"Tuxedo", "Classic", "Blue", {RANKS_TO_TEN, 1, 0}, {4, 0, 4, 0}, CENTRE_TUXEDO, false},
    {"Whist", "Classic", "Blue", DECK_FULL, {13, 12, 13, 13}, CENTRE_TRUMP_TOP_RIGHT, false},
    {"GinRummy", "Classic", "Blue", DECK_FULL, {10, 0, 10, 0}, CENTRE_STOCK_DISCARD, false},
    {"Hearts", "Classic", "Blue", DECK_FULL, {13, 13, 13, 13}, CENTRE_NONE, false},
    {"Cribbage", "Classic", "Blue", DECK_FULL, {6, 0, 6, 0}, CENTRE_STOCK_RIGHT, false},
    {"Pitch", "Classic", "Blue", DECK_FULL, {6, 6, 6, 6}, CENTRE_STOCK_TOP_RIGHT, false},
    {"Canasta", "Classic", "Blue", {RANKS_ALL, 2, 4}, {11, 11, 11, 11}, CENTRE_STOCK_DISCARD_SMALL, true},
    {"Euchre", "Classic", "Blue", {RANKS_NINE_UP, 1, 0}, {5, 5, 5, 5}, CENTRE_KITTY_TURNED, false},
    {"Rummy500", "Classic", "Blue", DECK_FULL, {13, 0, 13, 0}, CENTRE_STOCK_DISCARD_LEFT, false},
    {"Pinochle4Players", "Classic", "Blue", {RANKS_NINE_UP, 2, 0}, {12, 12, 12, 12}, CENTRE_NONE, false},
    {"FiveCardDrawPoker", "Classic", "Blue", DECK_FULL, {5, 5, 5, 5}, CENTRE_STOCK_LEFT, false},
    {"Skat", "Classic", "Blue", {RANKS_SEVEN_UP, 1, 0}, {10, 10, 0, 10}, CENTRE_SKAT, false},
    {"Bridge", "Classic", "Blue", DECK_FULL, {13, 13, 13, 13}, CENTRE_NONE, false},
};

// A card sheet's cell: 13 to a suit in the order hearts, spades, diamonds, clubs, ace first; the
// joker after the 52.
constexpr int CELL_JOKER = 52;
inline int CellGet(int rank, int suit)
{
   return suit * 13 + rank - 1;
}

// Every card of the deck as sheet cells, in suit and rank order.
inline std::vector<int> DeckCellsGet(const Deck& deck)
{
   std::vector<int> cells;
   for (int copy = 0; copy < deck.copies; copy++)
   {
      for (int suit = 0; suit < 4; suit++)
      {
         for (int rank = 1; rank <= 13; rank++)
         {
            if (deck.ranks & (1u << rank))
            {
               cells.push_back(CellGet(rank, suit));
            }
         }
      }
   }
   cells.insert(cells.end(), static_cast<size_t>(deck.jokers), CELL_JOKER);
   return cells;
}

// A deterministic deal from the game's own deck: each card of it at most once (a deck of two
// copies can deal the same face twice, as the game can).
struct Dealer
{
   Dealer(std::uint32_t seed, const Deck& deck)
       : state(seed), cells(DeckCellsGet(deck)), acesHigh((deck.ranks & (1u << 2)) == 0)
   {
   }

   int Next()
   {
      if (cells.empty())
      {
         return CELL_JOKER;
      }
      state = state * 1664525u + 1013904223u;
      const size_t at = (state >> 16) % cells.size();
      const int cell = cells[at];
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
      return cell;
   }

   // That card out of the deck, for a hand that must show it; the next card when none is left.
   int Take(int cell)
   {
      auto found = std::find(cells.begin(), cells.end(), cell);
      if (found == cells.end())
      {
         return Next();
      }
      cells.erase(found);
      return cell;
   }

   // The next card of a rank the hand does not hold; those passed over go back to the deck.
   int NextUnpaired(const std::vector<int>& hand)
   {
      auto paired = [&hand](int cell)
      {
         return cell != CELL_JOKER &&
                std::any_of(hand.begin(), hand.end(),
                            [cell](int held) { return held != CELL_JOKER && held % 13 == cell % 13; });
      };
      std::vector<int> passed;
      int cell = Next();
      while (paired(cell) && !cells.empty())
      {
         passed.push_back(cell);
         cell = Next();
      }
      cells.insert(cells.end(), passed.begin(), passed.end());
      return cell;
   }

   std::uint32_t state;
   std::vector<int> cells;
   bool acesHigh;
};

// A hand sorted as a player sorts it: by suit, then rank, aces high in a deck without twos (the
// short decks of Euchre, Pinochle and Skat rank them so), the joker last.
inline void HandSort(std::vector<int>& cells, bool acesHigh)
{
   auto key = [acesHigh](int cell)
   { return cell >= CELL_JOKER ? 100 : (cell / 13) * 14 + (cell % 13 == 0 && acesHigh ? 13 : cell % 13); };
   std::sort(cells.begin(), cells.end(), [&key](int a, int b) { return key(a) < key(b); });
}

// The cards a preview's centre lays face up from the deck.
inline int CentreFacesCountGet(Centre centre)
{
   switch (centre)
   {
   case CENTRE_STOCK_DISCARD:
   case CENTRE_STOCK_DISCARD_LEFT:
   case CENTRE_STOCK_DISCARD_SMALL:
   case CENTRE_KITTY_TURNED:
   case CENTRE_TRUMP_TOP_RIGHT:
   case CENTRE_TRUMP_TOP_LEFT:
      return 1;
   case CENTRE_WAR:
   case CENTRE_SPITE:
      return 2;
   case CENTRE_TUXEDO:
      return 4;
   case CENTRE_KLONDIKE:
      return 7;
   default:
      return 0;
   }
}

// The faces a preview shows: the centre's in the order it lays them, then the player's hand sorted.
struct Faces
{
   std::vector<int> centre;
   std::vector<int> player;
};

// The faces of the preview at index in the table; every card drawn from one deal of its deck.
inline Faces FacesDeal(int index)
{
   const Game& game = games[index];
   Dealer dealer(static_cast<std::uint32_t>(index + 1) * 2654435761u + 12345u, game.deck);
   Faces faces;
   for (int i = 0; i < CentreFacesCountGet(game.centre); i++)
   {
      faces.centre.push_back(dealer.Next());
   }
   for (int i = 0; i < game.hands[SEAT_PLAYER]; i++)
   {
      faces.player.push_back(i == 0 && game.playerHoldsJoker ? dealer.Take(CELL_JOKER)
                             : game.pairsLaidDown            ? dealer.NextUnpaired(faces.player)
                                                             : dealer.Next());
   }
   HandSort(faces.player, dealer.acesHigh);
   return faces;
}
} // namespace GamePreviews
} // namespace Corvale
