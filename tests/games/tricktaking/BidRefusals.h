// The human's bid in a trick-taking game, as the bid popup posts it: reaching the human's turn to
// bid, and bids the game must refuse.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cardgame/Command.h"
#include "tests/TestSupport.h"
#include "tests/cardgame/CardGameHarness.h"

namespace Corvale
{
namespace TestSupport
{
// Frames until seat 0, the human, is to bid with nothing queued; false if that never comes.
template <class Game> bool HumanBiddingReach(Game& game, CardGameHarness& harness)
{
   for (i32 frame = 0; frame < 5000 && !(game.HumanTurnCheck() && game.BiddingCheck() && harness.IdleCheck());
        ++frame)
   {
      harness.Frame();
   }
   return game.HumanTurnCheck() && game.BiddingCheck();
}

// Seat 0's bid command with each value changes nothing, keeps the turn and logs one line:
// "<where> -- the bid <value> is out of range". bidGet reads seat 0's bid.
template <class Game, class BidGet>
void BidsRefusedCheck(Game& game, CardGameHarness& harness, const char* where,
                      std::initializer_list<i32> values, BidGet bidGet)
{
   for (i32 value : values)
   {
      SCOPED_TRACE(value);
      LogCapture log;
      Command bid;
      bid.type = COMMAND_CHOICE;
      bid.intParam0 = value;
      game.CommandPost(bid, 0);
      ASSERT_TRUE(harness.RunUntilIdle(100));
      EXPECT_EQ(bidGet(), -1);
      EXPECT_TRUE(game.HumanTurnCheck() && game.BiddingCheck()) << "the turn stays";
      EXPECT_EQ(log.text, std::string(where) + " -- the bid " + std::to_string(value) + " is out of range\n");
   }
}
} // namespace TestSupport
} // namespace Corvale
