// The registration of the card games' types. The order is fixed; an entry whose owner is not part
// of the program yet is named in a comment at its place, to be registered there when it lands.
#include "app/ReflectionTypesRegister.h"

#include <typeinfo>

#include "cardgame/Action.h"
#include "cardgame/BackendBasedGame.h"
#include "cardgame/CardGame.h"
#include "cardgame/CardNames.h"
#include "cardgame/Command.h"
#include "cardgame/FrontendBasedCardGame.h"
#include "cardgame/GinRummyHistoryItem.h"
#include "cardgame/Minigame.h"
#include "cardgame/NonSolitaireFrontendBasedCardGame.h"
#include "cardgame/Player.h"
#include "cardgame/PokerHandEvaluator.h"
#include "cardgame/TablePokerGame.h"
#include "cardgame/Team.h"
#include "cardgame/solitaire/ArcadeSolitaireGame.h"
#include "cardgame/solitaire/SolitaireGame.h"
#include "cardgame/solitaire/TalonSolitaire.h"
#include "cardgame/solitaire/TraditionalSolitaireGame.h"
#include "cardgame/TrickTakingGamePlayerHistoryEntry.h"
#include "cardgame/tricktaking/TrickTakingGame.h"
#include "cardgame/tricktaking/TrickTakingGamePlayer.h"
#include "core/Log.h"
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
#include "core/Memory.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeTable.h"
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

namespace Corvale
{
namespace
{
// A table type another part of the program registered first is kept as it is.
template <class T> void TableTypeRegister(const char* name)
{
   // The lookup key is the typeid name of Table<T>, which the implementation defines; the readable
   // name passed in is used only for Init and for the warning.
   if (ReflectionManager::TypeGet(typeid(Table<T>).name()))
   {
      // Returning early leaves the record already present untouched, so calling this twice for the
      // same T, or after another part has registered it, creates nothing and prints nothing.
      return;
   }
   auto* record = MemoryNew<ReflectionTypeTable<T>>(HEAP_DEFAULT);
   // A failed allocation and a failed Init both take this path: the warning names the type and
   // registration of the remaining types goes on without it.
   if (!record || !record->Init(name))
   {
      WarningPrintf("GameTypesRegister -- unable to create the table type %s\n", name);
      if (record)
      {
         // A record that was allocated but failed Init is torn down with Deinit and freed, so it
         // never reaches the manager.
         record->Deinit();
         MemoryDelete(record);
      }
      return;
   }
   // Only a record whose Init succeeded is handed to the manager; this is the single place a new
   // table record is registered.
   ReflectionManager::TypeRegister(record);
}
} // namespace

void ReflectionTypesRegister()
{
   // The manager is initialised before every registration in this function and in
   // GameTypesRegister, which it calls last.
   ReflectionManager::Init();

   // The enumerations are registered as integer types under their namespace-qualified names, all
   // before GameTypesRegister runs, so they are in place when the classes that use them are
   // registered.
   ReflectionTypeInt::EnumerationRegister<Rank>("Corvale::Rank");
   ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");
   ReflectionTypeInt::EnumerationRegister<EuchreTrumpSuit>("Corvale::EuchreTrumpSuit");
   ReflectionTypeInt::EnumerationRegister<PokerHandType>("Corvale::PokerHandType");
   ReflectionTypeInt::EnumerationRegister<TrumpIndication>("Corvale::TrumpIndication");
   ReflectionTypeInt::EnumerationRegister<GinRummyHistoryItemType>("Corvale::GinRummyHistoryItemType");
   ReflectionTypeInt::EnumerationRegister<CanastaState>("Corvale::CanastaState");
   ReflectionTypeInt::EnumerationRegister<TablePokerPlayerStatus>("Corvale::TablePokerPlayerStatus");
   ReflectionTypeInt::EnumerationRegister<FiveCardDrawPokerState>("Corvale::FiveCardDrawPokerState");
   ReflectionTypeInt::EnumerationRegister<SkatAnnouncementType>("Corvale::SkatAnnouncementType");
   ReflectionTypeInt::EnumerationRegister<SkatContractType>("Corvale::SkatContractType");
   ReflectionTypeInt::EnumerationRegister<SkatState>("Corvale::SkatState");

   // GameTypesRegister is also reachable on its own; called that way it relies on the manager
   // having been initialised earlier.
   GameTypesRegister();
}

void GameTypesRegister()
{
   // The table types come before any class registration; each is skipped if it is already known,
   // so this block can run again without duplicates.
   TableTypeRegister<int>("Table<int>");
   TableTypeRegister<Player*>("Table<Player*>");
   TableTypeRegister<Team*>("Table<Team*>");
   // Table<Action> is registered here, ahead of Action::ReflectionRegister further down; the table
   // step never waits for its element's class.
   TableTypeRegister<Action>("Table<Action>");
   TableTypeRegister<TrickTakingGamePlayerHistoryEntry>("Table<TrickTakingGamePlayerHistoryEntry>");
   TableTypeRegister<GinRummyHistoryItem>("Table<GinRummyHistoryItem>");
   TableTypeRegister<PinochleMeld*>("Table<PinochleMeld*>");
   // PlayerBid's table is registered here, long before PlayerBid itself is registered near the
   // end.
   TableTypeRegister<PlayerBid>("Table<PlayerBid>");

   // The class order is not by hierarchy: ArcadeSolitaireGame and AcesUpSolitaire come before
   // CardGame and SolitaireGame, and SpiderSolitaire comes before TalonSolitaire.
   ArcadeSolitaireGame::ReflectionRegister();
   AcesUpSolitaire::ReflectionRegister();
   BackendBasedGame::ReflectionRegister();
   // CardGame and FrontendBasedCardGame precede Command, Action, Player and Team, which the card
   // games' registrations follow.
   CardGame::ReflectionRegister();
   FrontendBasedCardGame::ReflectionRegister();
   Command::ReflectionRegister();
   Action::ReflectionRegister();
   Player::ReflectionRegister();
   Team::ReflectionRegister();
   Minigame::ReflectionRegister();
   // SolitaireGame and TraditionalSolitaireGame are registered here, between the shared player
   // types and the individual solitaire games.
   SolitaireGame::ReflectionRegister();
   TraditionalSolitaireGame::ReflectionRegister();
   SpiderSolitaire::ReflectionRegister();
   NonSolitaireFrontendBasedCardGame::ReflectionRegister();
   // The history entry, the player and then the trick-taking game itself are registered in that
   // order.
   TrickTakingGamePlayerHistoryEntry::ReflectionRegister();
   TrickTakingGamePlayer::ReflectionRegister();
   TrickTakingGame::ReflectionRegister();
   // From here on the solitaire games are listed one after another with no grouping by family.
   ScorpionSolitaire::ReflectionRegister();
   TalonSolitaire::ReflectionRegister();
   KlondikeSolitaire::ReflectionRegister();
   FlowerGardenSolitaire::ReflectionRegister();
   CanfieldSolitaire::ReflectionRegister();
   BatsfordSolitaire::ReflectionRegister();
   BaronessSolitaire::ReflectionRegister();
   ColoradoSolitaire::ReflectionRegister();
   StrategySolitaire::ReflectionRegister();
   YukonSolitaire::ReflectionRegister();
   RedAndBlackSolitaire::ReflectionRegister();
   BakersDozenSolitaire::ReflectionRegister();
   FourSeasonsSolitaire::ReflectionRegister();
   EightOffSolitaire::ReflectionRegister();
   EliminatorSolitaire::ReflectionRegister();
   FortressSolitaire::ReflectionRegister();
   EagleWingSolitaire::ReflectionRegister();
   GolfSolitaire::ReflectionRegister();
   FortyThievesSolitaire::ReflectionRegister();
   FourFreeSolitaire::ReflectionRegister();
   SultanSolitaire::ReflectionRegister();
   BetsyRossSolitaire::ReflectionRegister();
   BristolSolitaire::ReflectionRegister();
   NestorSolitaire::ReflectionRegister();
   CalculationSolitaire::ReflectionRegister();
   PenguinSolitaire::ReflectionRegister();
   SpideretteSolitaire::ReflectionRegister();
   SeahavenTowersSolitaire::ReflectionRegister();
   BeleagueredCastleSolitaire::ReflectionRegister();
   ClockSolitaire::ReflectionRegister();
   AlhambraSolitaire::ReflectionRegister();
   PyramidSolitaire::ReflectionRegister();
   MountOlympusSolitaire::ReflectionRegister();
   LaBelleLucieSolitaire::ReflectionRegister();
   ShamrocksSolitaire::ReflectionRegister();
   TerraceSolitaire::ReflectionRegister();
   TripletsSolitaire::ReflectionRegister();
   GapsSolitaire::ReflectionRegister();
   SlideSolitaire::ReflectionRegister();
   AcesAndKingSolitaire::ReflectionRegister();
   // From OldMaid on, each game's player and team types are registered directly before the game
   // that uses them: WarPlayer before War, GoFishPlayer before GoFish.
   OldMaid::ReflectionRegister();
   WarPlayer::ReflectionRegister();
   War::ReflectionRegister();
   CrazyEights::ReflectionRegister();
   SpiteAndMalice::ReflectionRegister();
   GoFishPlayer::ReflectionRegister();
   GoFish::ReflectionRegister();
   FanTan::ReflectionRegister();
   SpadesPlayer::ReflectionRegister();
   SpadesTeam::ReflectionRegister();
   Spades::ReflectionRegister();
   MemoryMatchPlayer::ReflectionRegister();
   MemoryMatch::ReflectionRegister();
   OhHellPlayer::ReflectionRegister();
   OhHell::ReflectionRegister();
   TuxedoPlayer::ReflectionRegister();
   Tuxedo::ReflectionRegister();
   // Whist has no player or team type of its own in this list and is registered alone.
   Whist::ReflectionRegister();
   Fast21Solitaire::ReflectionRegister();
   Best21Solitaire::ReflectionRegister();
   // GinRummy's history item comes first, then its player, then the game.
   GinRummyHistoryItem::ReflectionRegister();
   GinRummyPlayer::ReflectionRegister();
   GinRummy::ReflectionRegister();
   Pick2Solitaire::ReflectionRegister();
   ThreeTowersSolitaire::ReflectionRegister();
   Sum11Solitaire::ReflectionRegister();
   CribbageSquareSolitaire::ReflectionRegister();
   PokerSquareSolitaire::ReflectionRegister();
   HeartsPlayer::ReflectionRegister();
   Hearts::ReflectionRegister();
   CribbagePlayer::ReflectionRegister();
   Cribbage::ReflectionRegister();
   PitchPlayer::ReflectionRegister();
   Pitch::ReflectionRegister();
   // Solitaire games are also registered among the table and trick-taking games: EuchreSolitaire
   // and BowlingSolitaire sit between Pitch and Canasta.
   EuchreSolitaire::ReflectionRegister();
   BowlingSolitaire::ReflectionRegister();
   CanastaTeam::ReflectionRegister();
   Canasta::ReflectionRegister();
   EuchrePlayer::ReflectionRegister();
   EuchreTeam::ReflectionRegister();
   Euchre::ReflectionRegister();
   Rummy500Player::ReflectionRegister();
   Rummy500::ReflectionRegister();
   // The meld type precedes Pinochle's player, team and game, matching Table<PinochleMeld*>
   // registered at the start.
   PinochleMeld::ReflectionRegister();
   Pinochle4PlayersPlayer::ReflectionRegister();
   Pinochle4PlayersTeam::ReflectionRegister();
   Pinochle4Players::ReflectionRegister();
   TablePokerPlayer::ReflectionRegister();
   // The shared poker player and game types are registered before FiveCardDrawPoker.
   TablePokerGame::ReflectionRegister();
   FiveCardDrawPoker::ReflectionRegister();
   SkatPlayer::ReflectionRegister();
   Skat::ReflectionRegister();
   // PlayerBid is registered just before Bridge's player, team and game, the last group of the
   // run.
   PlayerBid::ReflectionRegister();
   BridgePlayer::ReflectionRegister();
   BridgeTeam::ReflectionRegister();
   Bridge::ReflectionRegister();
}
} // namespace Corvale
