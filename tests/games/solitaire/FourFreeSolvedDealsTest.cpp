// Four Free's seeded deals played to the win along a line a solver found, the reported seed words
// (1002, 15839) and (1154, 1219527) among them: the game must never count a deal out on a line that
// wins. Each line is led, where greedy walks find one, through a position that a move check counts
// out (the cells full, every move a trade between two cards of a rank, or a card going home over a
// card of the rank below it): the first check did so for both kinds, the single-move check of the
// first fix for trades, which may uncover a card that then empties a column. The game goes on there
// and is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/games/solitaire/OpenLayoutHarness.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
constexpr i32 COLUMNS = 8;
constexpr i32 CELLS = 4;
constexpr size_t COLUMN_CARDS_MAX = 18;

// A card as rank 1-13 and suit 0-3 (the game's suits); 0 is none.
struct Model
{
   std::array<std::vector<i32>, COLUMNS> columns;
   std::array<i32, CELLS> cells{};
   // The top rank home, by suit.
   std::array<i32, 4> home{};
};

i32 Rank(i32 card)
{
   return (card - 1) % 13 + 1;
}
i32 Suit(i32 card)
{
   return (card - 1) / 13;
}
i32 Code(i32 rank, i32 suit)
{
   return suit * 13 + rank;
}
bool Red(i32 card)
{
   return Suit(card) == SUIT_HEARTS || Suit(card) == SUIT_DIAMONDS;
}

enum Place
{
   COLUMN,
   CELL,
   HOME
};

struct Move
{
   Place from;
   i32 fromIndex;
   Place to;
   i32 toIndex;
};

i32 Top(const Model& m, Place place, i32 index)
{
   if (place == COLUMN)
      return m.columns[index].empty() ? 0 : m.columns[index].back();
   if (place == CELL)
      return m.cells[index];
   return m.home[index] ? Code(m.home[index], index) : 0;
}

bool HomeNext(const Model& m, i32 card)
{
   return card && m.home[Suit(card)] + 1 == Rank(card);
}

// Every legal single-card move; with all is false, one empty cell and one empty column stand for
// the others.
std::vector<Move> Moves(const Model& m, bool all)
{
   std::vector<Move> moves;
   std::vector<std::pair<Place, i32>> sources;
   for (i32 c = 0; c < COLUMNS; ++c)
      if (!m.columns[c].empty())
         sources.push_back({COLUMN, c});
   for (i32 c = 0; c < CELLS; ++c)
      if (m.cells[c])
         sources.push_back({CELL, c});
   for (const auto& [from, index] : sources)
   {
      const i32 card = Top(m, from, index);
      if (HomeNext(m, card))
         moves.push_back({from, index, HOME, Suit(card)});
      bool emptyColumnSeen = false;
      for (i32 c = 0; c < COLUMNS; ++c)
      {
         if (from == COLUMN && c == index)
            continue;
         const std::vector<i32>& column = m.columns[c];
         if (column.empty())
         {
            if (all || !emptyColumnSeen)
               moves.push_back({from, index, COLUMN, c});
            emptyColumnSeen = true;
         }
         else if (column.size() < COLUMN_CARDS_MAX && Rank(column.back()) == Rank(card) + 1 &&
                  Red(column.back()) != Red(card))
         {
            moves.push_back({from, index, COLUMN, c});
         }
      }
      if (from == COLUMN)
      {
         for (i32 c = 0; c < CELLS; ++c)
         {
            if (!m.cells[c])
            {
               moves.push_back({from, index, CELL, c});
               if (!all)
                  break;
            }
         }
      }
   }
   return moves;
}

void Apply(Model& m, const Move& move)
{
   i32 card = 0;
   if (move.from == COLUMN)
   {
      card = m.columns[move.fromIndex].back();
      m.columns[move.fromIndex].pop_back();
   }
   else
   {
      card = m.cells[move.fromIndex];
      m.cells[move.fromIndex] = 0;
   }
   if (move.to == COLUMN)
      m.columns[move.toIndex].push_back(card);
   else if (move.to == CELL)
      m.cells[move.toIndex] = card;
   else
      m.home[move.toIndex] = Rank(card);
}

bool Won(const Model& m)
{
   return m.home[0] == 13 && m.home[1] == 13 && m.home[2] == 13 && m.home[3] == 13;
}

// The card under the moving one, in its column; none from a cell or a column's last card.
i32 Under(const Model& m, const Move& move)
{
   if (move.from != COLUMN)
      return 0;
   const std::vector<i32>& column = m.columns[move.fromIndex];
   return column.size() >= 2 ? column[column.size() - 2] : 0;
}

// The move check before the fix: a card with one under it counted only when the destination was
// empty, differed in rank from that card, or a foundation took that card next; a move home was
// judged the same way.
bool FormerRuleMoveLeft(const Model& m)
{
   for (const Move& move : Moves(m, true))
   {
      const i32 card = Top(m, move.from, move.fromIndex);
      const i32 under = Under(m, move);
      const i32 destination = Top(m, move.to, move.toIndex);
      if (!under ? Rank(card) != 13 || destination
                 : !destination || Rank(under) != Rank(destination) || HomeNext(m, under))
         return true;
   }
   return false;
}

// The single-move check of the first fix: a move home always counts, and two cards of a rank are
// traded only when they share a colour. Where no single move counts, the game now also looks at
// the positions such trades reach.
bool RuleMoveLeft(const Model& m)
{
   for (const Move& move : Moves(m, true))
   {
      if (move.to == HOME)
         return true;
      const i32 card = Top(m, move.from, move.fromIndex);
      const i32 under = Under(m, move);
      const i32 destination = Top(m, move.to, move.toIndex);
      const bool traded =
          under && destination && Rank(under) == Rank(destination) && Red(under) == Red(destination);
      if (!under ? Rank(card) != 13 || destination : !traded || HomeNext(m, under))
         return true;
   }
   return false;
}

std::string Key(const Model& m)
{
   std::vector<std::string> columns;
   for (const auto& column : m.columns)
      columns.emplace_back(column.begin(), column.end());
   std::sort(columns.begin(), columns.end());
   std::array<i32, CELLS> cells = m.cells;
   std::sort(cells.begin(), cells.end());
   std::string key;
   for (const auto& column : columns)
      key += column + '|';
   for (i32 c : cells)
      key += static_cast<char>(c);
   return key;
}

// A best-first solver over single-card moves: the positions with the fewest cards left out, the
// next cards of each suit least buried and the most room come first; cards that nothing can
// need any more go home at once (as moves of the line).
struct Solver
{
   std::vector<Move> line;
   i64 budget = 60000;

   static i32 Score(const Model& m)
   {
      i32 score = 0;
      for (i32 suit = 0; suit < 4; ++suit)
      {
         score += 6 * (13 - m.home[suit]);
         if (m.home[suit] == 13)
            continue;
         const i32 next = Code(m.home[suit] + 1, suit);
         for (const auto& column : m.columns)
            for (size_t k = 0; k < column.size(); ++k)
               if (column[k] == next)
                  score += 2 * static_cast<i32>(column.size() - 1 - k);
      }
      for (i32 c : m.cells)
         score += c ? 3 : 0;
      for (const auto& column : m.columns)
         score -= column.empty() ? 4 : 0;
      return score;
   }

   // Cards no column could want any more: both cards of the other colour one rank down are home.
   static void SafeHome(Model& m, std::vector<Move>* moves)
   {
      for (bool moved = true; moved;)
      {
         moved = false;
         for (const Move& move : Moves(m, false))
         {
            if (move.to != HOME)
               continue;
            const i32 card = Top(m, move.from, move.fromIndex);
            const bool red = Red(card);
            i32 lowest = 13;
            for (i32 suit = 0; suit < 4; ++suit)
               if (Red(Code(1, suit)) != red)
                  lowest = std::min(lowest, m.home[suit]);
            if (Rank(card) <= lowest + 2 || Rank(card) <= 2)
            {
               Apply(m, move);
               moves->push_back(move);
               moved = true;
               break;
            }
         }
      }
   }

   bool Solve(const Model& start)
   {
      struct Node
      {
         Model model;
         i32 parent;
         std::vector<Move> moves;
      };
      std::vector<Node> nodes;
      std::unordered_set<std::string> seen;
      using Entry = std::pair<i32, i32>;
      std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
      Node first{start, -1, {}};
      SafeHome(first.model, &first.moves);
      nodes.push_back(first);
      seen.insert(Key(nodes[0].model));
      open.push({Score(nodes[0].model), 0});
      while (!open.empty() && static_cast<i64>(nodes.size()) < budget)
      {
         const i32 index = open.top().second;
         open.pop();
         if (Won(nodes[index].model))
         {
            std::vector<std::vector<Move>> parts;
            for (i32 at = index; at >= 0; at = nodes[at].parent)
               parts.push_back(nodes[at].moves);
            line.clear();
            for (auto part = parts.rbegin(); part != parts.rend(); ++part)
               line.insert(line.end(), part->begin(), part->end());
            return true;
         }
         const Model here = nodes[index].model;
         for (const Move& move : Moves(here, false))
         {
            Node next{here, index, {move}};
            Apply(next.model, move);
            SafeHome(next.model, &next.moves);
            if (!seen.insert(Key(next.model)).second)
               continue;
            nodes.push_back(std::move(next));
            const i32 added = static_cast<i32>(nodes.size()) - 1;
            open.push({Score(nodes[added].model), added});
         }
      }
      return false;
   }
};

std::string Describe(const Model& m)
{
   auto name = [](i32 card) {
      return card ? std::string(1, "A23456789TJQK"[Rank(card) - 1]) + "HSDC"[Suit(card)] : std::string("--");
   };
   std::string text;
   for (i32 c = 0; c < COLUMNS; ++c)
   {
      text += "column " + std::to_string(c) + ":";
      for (i32 card : m.columns[c])
         text += " " + name(card);
      text += "\n";
   }
   text += "cells:";
   for (i32 card : m.cells)
      text += " " + name(card);
   text += "\nhome by suit (H S D C):";
   for (i32 rank : m.home)
      text += " " + std::to_string(rank);
   return text + "\n";
}

Model Read(OpenLayoutHarness& harness)
{
   Model m;
   for (i32 c = 0; c < COLUMNS; ++c)
   {
      const CardPile* column = harness.Column(c);
      for (i32 i = 0; i < column->cards.count; ++i)
         m.columns[c].push_back(Code(column->cards[i]->rank, column->cards[i]->suit));
   }
   for (i32 c = 0; c < CELLS; ++c)
   {
      const Card* top = harness.Pile(CARD_PILE_TYPE_RESERVE, c)->CardTopGet();
      m.cells[c] = top ? Code(top->rank, top->suit) : 0;
   }
   for (i32 id = 0; id < 4; ++id)
   {
      const Card* top = harness.Foundation(id)->CardTopGet();
      if (top)
         m.home[top->suit] = top->rank;
   }
   return m;
}

i32 ResultGet(const Minigame* game)
{
   return game->gameResult == MINIGAME_RESULT_WON ? 1 : game->gameResult == MINIGAME_RESULT_LOST ? 2 : 0;
}

// The line through a position the former check counted out, when greedy walks reach one from which
// the solver wins; else the solver's line from the deal. Empty when neither is found.
std::vector<Move> LineFind(const Model& deal, u32 seed, i32 walks, bool* throughFormerDeadEnd)
{
   *throughFormerDeadEnd = false;
   std::mt19937 random(seed);
   for (i32 walk = 0; walk < walks; ++walk)
   {
      Model m = deal;
      std::vector<Move> prefix;
      for (i32 step = 0; step < 150 && !Won(m); ++step)
      {
         if (!FormerRuleMoveLeft(m) || !RuleMoveLeft(m))
         {
            Solver solver;
            if (solver.Solve(m))
            {
               *throughFormerDeadEnd = true;
               prefix.insert(prefix.end(), solver.line.begin(), solver.line.end());
               return prefix;
            }
            break;
         }
         // Home first, then onto cards, then cells and empty columns, at random within a class.
         std::vector<Move> moves = Moves(m, true);
         if (moves.empty())
            break;
         std::vector<Move> best;
         i32 bestClass = 5;
         for (const Move& move : moves)
         {
            const i32 moveClass = move.to == HOME                                         ? 0
                                  : move.to == COLUMN && !m.columns[move.toIndex].empty() ? 1
                                  : move.to == CELL                                       ? 2
                                                                                          : 3;
            if (moveClass < bestClass)
            {
               best.clear();
               bestClass = moveClass;
            }
            if (moveClass == bestClass)
               best.push_back(move);
         }
         const Move chosen = best[random() % best.size()];
         Apply(m, chosen);
         prefix.push_back(chosen);
      }
   }
   Solver solver;
   return solver.Solve(deal) ? solver.line : std::vector<Move>{};
}

CardPile* PileOf(OpenLayoutHarness& harness, Place place, i32 index, const Card* card)
{
   if (place == COLUMN)
      return harness.Column(index);
   if (place == CELL)
      return harness.Pile(CARD_PILE_TYPE_RESERVE, index);
   for (i32 id = 0; id < 4; ++id)
   {
      CardPile* foundation = harness.Foundation(id);
      const Card* top = foundation->CardTopGet();
      if (top ? top->suit == card->suit : card->rank == RANK_ACE)
         return foundation;
   }
   return nullptr;
}

TEST(FourFreeSolvedDealsTest, AWinningLineIsNeverCountedOut)
{
   OpenLayoutHarness::fastDeal = true;
   std::unique_ptr<TraditionalSolitaireGame> game(OpenLayoutCreate("FourFreeSolitaire"));
   OpenLayoutHarness harness;
   OpenLayoutHarness::fastDeal = false;
   harness.LayoutEnter(game.get());
   // The two reported deals, and one whose line meets positions where only trades are left.
   const std::vector<std::pair<u32, u32>> named = {{1002, 15839}, {1154, 1219527}, {182138, 2408770}};
   std::vector<std::pair<u32, u32>> words = named;
   u32 seeds = 60;
#ifdef CORVALE_SANITIZE
   seeds /= 6;
#endif
   for (u32 seed = 1; seed <= seeds; ++seed)
   {
      const std::pair<u32, u32> seeded{seed * 7919u + 1u, seed * 104729u + 3u};
      if (std::find(named.begin(), named.end(), seeded) == named.end())
      {
         words.push_back(seeded);
      }
   }
   i32 solved = 0;
   i32 throughFormerDeadEnds = 0;
   i32 throughOneMoveDeadEnds = 0;
   for (const auto& [word1, word2] : words)
   {
      const bool isNamed = std::find(named.begin(), named.end(), std::make_pair(word1, word2)) != named.end();
      SCOPED_TRACE(std::to_string(word1) + ", " + std::to_string(word2));
      game->seed1 = word1;
      game->seed2 = word2;
      game->GameNew();
      harness.Settle();
      ASSERT_EQ(ResultGet(game.get()), 0);
      const Model deal = Read(harness);
      bool throughFormerDeadEnd = false;
      const std::vector<Move> line = LineFind(deal, word1 ^ word2, isNamed ? 400 : 40, &throughFormerDeadEnd);
      if (line.empty())
      {
         continue;
      }
      solved++;
      Model m = deal;
      i32 formerDeadEnds = 0;
      i32 oneMoveDeadEnds = 0;
      for (size_t step = 0; step < line.size(); ++step)
      {
         SCOPED_TRACE("move " + std::to_string(step + 1) + " of " + std::to_string(line.size()));
         const Move& move = line[step];
         Card* card = (move.from == COLUMN ? harness.Column(move.fromIndex)
                                           : harness.Pile(CARD_PILE_TYPE_RESERVE, move.fromIndex))
                          ->CardTopGet();
         ASSERT_NE(card, nullptr);
         ASSERT_EQ(Code(card->rank, card->suit), Top(m, move.from, move.fromIndex))
             << "the table and the model agree";
         CardPile* to = PileOf(harness, move.to, move.toIndex, card);
         ASSERT_NE(to, nullptr);
         ASSERT_TRUE(harness.Drop(card, to));
         harness.Settle();
         Apply(m, move);
         if (!Won(m) && !FormerRuleMoveLeft(m))
         {
            formerDeadEnds++;
         }
         if (!Won(m) && !RuleMoveLeft(m))
         {
            oneMoveDeadEnds++;
         }
         ASSERT_EQ(ResultGet(game.get()), Won(m) ? 1 : 0)
             << "the game ended early at\n"
             << Describe(m) << (FormerRuleMoveLeft(m) ? "" : "a position the first check counted out\n")
             << (RuleMoveLeft(m) ? "" : "a position where no single move counts\n");
      }
      EXPECT_EQ(game->gameResult, MINIGAME_RESULT_WON);
      EXPECT_EQ(harness.CardsIn(CARD_PILE_TYPE_FOUNDATION), 52);
      throughFormerDeadEnds += formerDeadEnds > 0 ? 1 : 0;
      throughOneMoveDeadEnds += oneMoveDeadEnds > 0 ? 1 : 0;
      std::printf(
          "Four Free (%u, %u): won in %zu moves; on the line %d positions the first check counted out, "
          "%d that a look at single moves alone counts out\n",
          word1, word2, line.size(), formerDeadEnds, oneMoveDeadEnds);
   }
   std::printf(
       "Four Free: %d of %zu deals solved and won, %d through a dead end of the first check, %d through "
       "one of the single-move check\n",
       solved, words.size(), throughFormerDeadEnds, throughOneMoveDeadEnds);
   EXPECT_GE(solved, static_cast<i32>(words.size() * 3 / 4)) << "the solver finds most lines";
   EXPECT_GE(throughFormerDeadEnds, 1) << "the lines go through positions the first check counted out";
   EXPECT_GE(throughOneMoveDeadEnds, 1) << "the lines go through positions where only trades are left";
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
