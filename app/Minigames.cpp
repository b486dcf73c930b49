// The registry of games, in the order of the menus and the statistics.
#include "app/Minigames.h"

#include <cstring>

#include "app/MinigamePlaceholder.h"
#include "cardgame/Minigame.h"
#include "games/solitaire/AcesAndKingSolitaire.h"
#include "games/solitaire/AcesUpSolitaire.h"
#include "games/solitaire/AlhambraSolitaire.h"
#include "games/solitaire/BakersDozenSolitaire.h"
#include "games/solitaire/BaronessSolitaire.h"
#include "games/solitaire/BatsfordSolitaire.h"
#include "games/solitaire/BeleagueredCastleSolitaire.h"
#include "games/solitaire/Best21Solitaire.h"
#include "games/solitaire/BetsyRossSolitaire.h"
#include "games/solitaire/BowlingSolitaire.h"
#include "games/solitaire/BristolSolitaire.h"
#include "games/solitaire/CalculationSolitaire.h"
#include "games/solitaire/CanfieldSolitaire.h"
#include "games/solitaire/ClockSolitaire.h"
#include "games/solitaire/ColoradoSolitaire.h"
#include "games/solitaire/CribbageSquareSolitaire.h"
#include "games/solitaire/EagleWingSolitaire.h"
#include "games/solitaire/EightOffSolitaire.h"
#include "games/solitaire/EliminatorSolitaire.h"
#include "games/solitaire/EuchreSolitaire.h"
#include "games/solitaire/Fast21Solitaire.h"
#include "games/solitaire/FlowerGardenSolitaire.h"
#include "games/solitaire/FortressSolitaire.h"
#include "games/solitaire/FortyThievesSolitaire.h"
#include "games/solitaire/FourFreeSolitaire.h"
#include "games/solitaire/FourSeasonsSolitaire.h"
#include "games/solitaire/GapsSolitaire.h"
#include "games/solitaire/GolfSolitaire.h"
#include "games/solitaire/KlondikeSolitaire.h"
#include "games/solitaire/LaBelleLucieSolitaire.h"
#include "games/solitaire/MountOlympusSolitaire.h"
#include "games/solitaire/NestorSolitaire.h"
#include "games/solitaire/PenguinSolitaire.h"
#include "games/solitaire/Pick2Solitaire.h"
#include "games/solitaire/PokerSquareSolitaire.h"
#include "games/solitaire/PyramidSolitaire.h"
#include "games/solitaire/RedAndBlackSolitaire.h"
#include "games/solitaire/ScorpionSolitaire.h"
#include "games/solitaire/SeahavenTowersSolitaire.h"
#include "games/solitaire/ShamrocksSolitaire.h"
#include "games/solitaire/SlideSolitaire.h"
#include "games/solitaire/SpiderSolitaire.h"
#include "games/solitaire/SpideretteSolitaire.h"
#include "games/solitaire/StrategySolitaire.h"
#include "games/solitaire/SultanSolitaire.h"
#include "games/solitaire/Sum11Solitaire.h"
#include "games/solitaire/TerraceSolitaire.h"
#include "games/solitaire/ThreeTowersSolitaire.h"
#include "games/solitaire/TripletsSolitaire.h"
#include "games/solitaire/YukonSolitaire.h"
#include "games/table/Canasta.h"
#include "games/table/CrazyEights.h"
#include "games/table/Cribbage.h"
#include "games/table/FanTan.h"
#include "games/table/FiveCardDrawPoker.h"
#include "games/table/GinRummy.h"
#include "games/table/GoFish.h"
#include "games/table/MemoryMatch.h"
#include "games/table/OldMaid.h"
#include "games/table/Rummy500.h"
#include "games/table/SpiteAndMalice.h"
#include "games/table/Tuxedo.h"
#include "games/table/War.h"
#include "games/tricktaking/Bridge.h"
#include "games/tricktaking/Euchre.h"
#include "games/tricktaking/Hearts.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/Spades.h"
#include "games/tricktaking/Whist.h"

namespace Corvale
{
// The registry starts with a null allocator and holds nothing until MinigamesRegister runs.
// MinigameGetByName finds nothing before registration and after MinigamesUnregister.
Table<Minigame*> minigames(static_cast<Allocator*>(nullptr));

// The array holds each game's static instance in the order of the menus and the statistics. A
// placeholder game stays listed in its place, and MinigameAvailableCheck filters it out later.
// Calling this a second time replaces the table instead of appending, because of the assignment
// that follows the array.
void MinigamesRegister()
{
   // The order is the order of the menus and of the statistics.
   Minigame* const games[] = {
       &AcesUpSolitaire::instance,
       &spiderSolitaire,
       &klondikeSolitaire,
       &BatsfordSolitaire::instance,
       &BakersDozenSolitaire::instance,
       &ColoradoSolitaire::instance,
       &ScorpionSolitaire::instance,
       &canfieldSolitaire,
       &FlowerGardenSolitaire::instance,
       &BaronessSolitaire::instance,
       &YukonSolitaire::instance,
       &StrategySolitaire::instance,
       &RedAndBlackSolitaire::instance,
       &FourSeasonsSolitaire::instance,
       &EightOffSolitaire::instance,
       &EliminatorSolitaire::instance,
       &FortressSolitaire::instance,
       &eagleWingSolitaire,
       &golfSolitaire,
       &FortyThievesSolitaire::instance,
       &FourFreeSolitaire::instance,
       &SultanSolitaire::instance,
       &betsyRossSolitaire,
       &BristolSolitaire::instance,
       &calculationSolitaire,
       &nestorSolitaire,
       &BeleagueredCastleSolitaire::instance,
       &PenguinSolitaire::instance,
       &spideretteSolitaire,
       &clockSolitaire,
       &SeahavenTowersSolitaire::instance,
       &PyramidSolitaire::instance,
       &MountOlympusSolitaire::instance,
       &LaBelleLucieSolitaire::instance,
       &TerraceSolitaire::instance,
       &TripletsSolitaire::instance,
       &gapsSolitaire,
       &SlideSolitaire::instance,
       &alhambraSolitaire,
       &ShamrocksSolitaire::instance,
       &AcesAndKingSolitaire::instance,
       &OldMaid::instance,
       &War::instance,
       &CrazyEights::instance,
       &SpiteAndMalice::instance,
       &GoFish::instance,
       &FanTan::instance,
       &Spades::instance,
       &MemoryMatch::instance,
       &OhHell::instance,
       &Tuxedo::instance,
       &Whist::instance,
       &Fast21Solitaire::instance,
       &Best21Solitaire::instance,
       &GinRummy::instance,
       &Pick2Solitaire::instance,
       &ThreeTowersSolitaire::instance,
       &EuchreSolitaire::instance,
       &Sum11Solitaire::instance,
       &CribbageSquareSolitaire::instance,
       &PokerSquareSolitaire::instance,
       &Hearts::instance,
       &Cribbage::instance,
       &Pitch::instance,
       &BowlingSolitaire::instance,
       &Canasta::instance,
       &Euchre::instance,
       &Rummy500::instance,
       &Pinochle4Players::instance,
       &FiveCardDrawPoker::instance,
       &Skat::instance,
       &Bridge::instance,
   };
   // The assignment drops any earlier table and starts an empty one on the default allocator.
   minigames = Table<Minigame*>(allocatorDefault);
   // Space is reserved for exactly the array's element count, computed as its total size divided
   // by one pointer's size.
   minigames.Reserve(static_cast<i32>(sizeof(games) / sizeof(games[0])));
   for (Minigame* game : games)
   {
      // Inserting at the current count appends, so the table keeps the array's order.
      minigames.Insert(game, minigames.count);
   }
}

void MinigamesUnregister()
{
   // The table goes back to the empty, allocator-less state it had before registration.
   minigames = Table<Minigame*>(static_cast<Allocator*>(nullptr));
}

// A linear search by GameNameGet over the registry's order. A null name returns null at once, null
// entries and entries without a name are skipped, and an unknown name returns null. If two games
// gave the same name, the first one in the array would win.
Minigame* MinigameGetByName(const char* name)
{
   if (!name)
   {
      return nullptr;
   }
   for (i32 i = 0; i < minigames.count; i++)
   {
      Minigame* game = minigames[i];
      const char* key = game ? game->GameNameGet() : nullptr;
      if (key && std::strcmp(key, name) == 0)
      {
         return game;
      }
   }
   return nullptr;
}

// A null game is unavailable, which covers unknown names passed through MinigameGetByName. A
// registered MinigamePlaceholder is also unavailable, so MainMenuGameStart refuses it and
// SelectedGameShow disables Play for it. Every other game counts as available.
bool MinigameAvailableCheck(Minigame* game)
{
   return game && !dynamic_cast<MinigamePlaceholder*>(game);
}
} // namespace Corvale
