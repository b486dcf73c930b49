// Whist's saved record and its answers to the trick base: four players in two partnerships,
// thirteen tricks, no fields of its own. Its rules come later; until then the menus keep its
// placeholder.
#pragma once

#include "cardgame/tricktaking/TrickTakingGame.h"

namespace Corvale
{
class Whist : public TrickTakingGame
{
 public:
   static void ReflectionRegister();
   static Whist instance;

   i32 GameNumberGet() override { return 37; }
   const char* GameNameGet() override { return "Whist"; }
   const char* LayerNameGet() override { return "NonSolitaireFrontendBasedCardGame"; }
   const char* ReflectionTypeNameGet() override { return "Corvale::Whist"; }
   Player* PlayerCreate() override;
   i32 PlayersMinimumGet() override { return 4; }
   i32 PlayersMaximumGet() override { return 4; }
   // Two partnerships score, so a game can end.
   i32 TeamsCountGet() override { return 2; }
   i32 TricksPerHandGet() override { return 13; }
};
} // namespace Corvale
