// Pitch's saved records and its answers to the trick base: four players, six cards each, the
// bid and the points of high, low, jack and game. Its rules come later; until then the menus keep
// its placeholder.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"

namespace Corvale
{
class PitchPlayer : public TrickTakingGamePlayer
{
 public:
   void Clear() override;
   const char* ReflectionTypeNameGet() const override { return "Corvale::PitchPlayer"; }

   static void ReflectionRegister();

   // -1 until the player bids.
   i32 bid = -1;
   bool tookHighestTrump = false;
   bool tookLowestTrump = false;
   bool tookJackOfTrump = false;
   i32 gamePoints = 0;
   bool wonHighestGamePoints = false;
};

class Pitch : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Pitch instance;

   i32 GameNumberGet() override { return 25; }
   const char* GameNameGet() override { return "Pitch"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Pitch"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   i32 TricksPerHandGet() override { return 6; }
   // The game points of the tricks count toward the point for game.
   bool TrickPointsShownCheck() override { return true; }

   // Saved.
   bool bidding = false;
};
} // namespace Corvale
