// The registry of games: the 72 keys in their order, exact lookups, placeholders that are not
// available and, entered anyway, say so and leave; and the registry emptied at shutdown.
#include "app/Minigames.h"

#include <fstream>
#include <string>
#include <vector>

#include "app/MinigamePlaceholder.h"
#include "app/profile/ProfileStore.h"
#include "cardgame/CardGame.h"
#include "gui/state/GameState.h"
#include "tests/app/AppTestSupport.h"
#include "tests/cardgame/GameHarness.h"
#include "tests/cardgame/TestGame.h"
#include "tests/core/JSONTestSupport.h"
#include "tests/TestSourceFolder.h"

using namespace Corvale;

namespace
{
// Registers the app environment with gtest at static initialisation; gtest owns and deletes it,
// and the pointer is kept only to make the call.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CorvaleTest::AppEnvironment);

// Expected registry order: index i here is index i in minigames, so 0 is AcesUpSolitaire and 71 is
// Bridge.
const std::vector<std::string> keys = {
    "AcesUpSolitaire",
    "SpiderSolitaire",
    "KlondikeSolitaire",
    "BatsfordSolitaire",
    "BakersDozenSolitaire",
    "ColoradoSolitaire",
    "ScorpionSolitaire",
    "CanfieldSolitaire",
    "FlowerGardenSolitaire",
    "BaronessSolitaire",
    "YukonSolitaire",
    "StrategySolitaire",
    "RedAndBlackSolitaire",
    "FourSeasonsSolitaire",
    "EightOffSolitaire",
    "EliminatorSolitaire",
    "FortressSolitaire",
    "EagleWingSolitaire",
    "GolfSolitaire",
    "FortyThievesSolitaire",
    "FourFreeSolitaire",
    "SultanSolitaire",
    "BetsyRossSolitaire",
    "BristolSolitaire",
    "CalculationSolitaire",
    "NestorSolitaire",
    "BeleagueredCastleSolitaire",
    "PenguinSolitaire",
    "SpideretteSolitaire",
    "ClockSolitaire",
    "SeahavenTowersSolitaire",
    "PyramidSolitaire",
    "MountOlympusSolitaire",
    "LaBelleLucieSolitaire",
    "TerraceSolitaire",
    "TripletsSolitaire",
    "GapsSolitaire",
    "SlideSolitaire",
    "AlhambraSolitaire",
    "ShamrocksSolitaire",
    "AcesAndKingsSolitaire",
    "OldMaid",
    "War",
    "CrazyEights",
    "SpiteAndMalice",
    "GoFish",
    "FanTan",
    "Spades",
    "MemoryMatch",
    "OhHell",
    "Tuxedo",
    "Whist",
    "Fast21Solitaire",
    "Best21Solitaire",
    "GinRummy",
    "Pick2Solitaire",
    "ThreeTowersSolitaire",
    "EuchreSolitaire",
    "Sum11Solitaire",
    "CribbageSquareSolitaire",
    "PokerSquareSolitaire",
    "Hearts",
    "Cribbage",
    "Pitch",
    "BowlingSolitaire",
    "Canasta",
    "Euchre",
    "Rummy500",
    "Pinochle4Players",
    "FiveCardDrawPoker",
    "Skat",
    "Bridge",
};

// Each test starts from a freshly registered list and unregisters it afterwards.
class MinigamesTest : public ::testing::Test
{
 protected:
   void SetUp() override { MinigamesRegister(); }
   void TearDown() override { MinigamesUnregister(); }
};

TEST_F(MinigamesTest, HoldsTheSeventyTwoKeysInOrder)
{
   // Size is asserted first so keys[i] stays in range in the loop.
   ASSERT_EQ(minigames.count, static_cast<i32>(keys.size()));
   for (i32 i = 0; i < minigames.count; i++)
   {
      ASSERT_NE(minigames[i], nullptr);
      // The message counts entries from 1, so index 0 is reported as entry 1.
      EXPECT_EQ(minigames[i]->GameNameGet(), keys[i]) << "entry " << i + 1;
      // Every name query of a game not built yet answers with its key; Pinochle keeps its
      // statistics under its display name.
      EXPECT_STREQ(minigames[i]->StatisticsNameGet(),
                   keys[i] == "Pinochle4Players" ? "Pinochle" : keys[i].c_str());
      EXPECT_STREQ(minigames[i]->HelpNameGet(), keys[i].c_str());
   }
}

TEST_F(MinigamesTest, FindsOnlyExactKeys)
{
   struct Case
   {
      const char* name;
      i32 index;
   };
   // Only exact keys match: the first and last keys are found, while case changes, a trailing
   // space, "" and null find nothing. The 41st key sits at index 40 because indices count from 0.
   const Case cases[] = {
       {"AcesAndKingsSolitaire", 40},
       // The class name of that entry is not its key.
       {"AcesAndKingSolitaire", -1},
       {"AcesUpSolitaire", 0},
       {"Bridge", 71},
       {"klondikeSolitaire", -1},
       {"KLONDIKESOLITAIRE", -1},
       {"KlondikeSolitaire ", -1},
       {"", -1},
       {nullptr, -1},
   };
   for (const Case& c : cases)
   {
      Minigame* found = MinigameGetByName(c.name);
      // A negative index expects null; a null name is printed as "null", since streaming a null
      // char pointer is undefined.
      EXPECT_EQ(found, c.index < 0 ? nullptr : minigames[c.index]) << (c.name ? c.name : "null");
   }
}

TEST_F(MinigamesTest, OnlyBuiltGamesAreAvailable)
{
   // A game that is built brings its constants: a registered game without them, or constants for a
   // game still held by its placeholder, is a mistake.
   for (i32 i = 0; i < minigames.count; i++)
   {
      const std::string key = keys[i];
      // A game counts as built when its constants file exists under the source tree's data, and
      // availability must agree with that for every entry.
      const bool built =
          std::ifstream(std::string(CORVALE_SOURCE_DIR) + "/data/Scripts/Minigames/" + key + ".json").good();
      EXPECT_EQ(MinigameAvailableCheck(minigames[i]), built) << keys[i];
   }
   // Null is unavailable, while a test game outside the registry still reports itself available.
   EXPECT_FALSE(MinigameAvailableCheck(nullptr));
   TestSupport::TestGame game;
   EXPECT_TRUE(MinigameAvailableCheck(&game));
}

// The settings menu's card page stores one choice for every game: a game that draws its own card
// faces must not offer it, or a choice made there changes the other games and not this one.
TEST_F(MinigamesTest, AGameWithItsOwnCardFacesOffersNoCardStyles)
{
   JSONTest::ValuePointer profile = JSONTest::TextParse(R"({"CardFrontStyle": "FourColor"})");
   ASSERT_NE(profile, nullptr);
   // The global profile is swapped for this one and restored at the end; the loop uses only
   // EXPECT, so the restore always runs.
   JSONValue* const profileBefore = profileCurrent;
   profileCurrent = profile.get();
   i32 ownFaces = 0;
   for (i32 i = 0; i < minigames.count; i++)
   {
      CardGame* game = dynamic_cast<CardGame*>(minigames[i]);
      // Entries that are not card games have no card styles and are skipped.
      if (!game)
      {
         continue;
      }
      const char* front = game->CardFrontStyleGet();
      // A game whose front style is not the profile's FourColor draws its own faces, so it must
      // report no style choice.
      const bool chosen = front && std::string(front) == "FourColor";
      ownFaces += chosen ? 0 : 1;
      EXPECT_EQ(game->CardStyleChoiceCheck(), chosen) << keys[i] << " draws " << (front ? front : "null");
   }
   profileCurrent = profileBefore;
   // Exactly three games of the registry draw their own faces.
   EXPECT_EQ(ownFaces, 3) << "Old Maid, Crazy Eights and Memory Match";
}

TEST_F(MinigamesTest, EmptyOnceUnregistered)
{
   // Unregistering frees the storage, not just the count: capacity 0 and null data.
   MinigamesUnregister();
   EXPECT_EQ(minigames.count, 0);
   EXPECT_EQ(minigames.capacity, 0);
   EXPECT_EQ(minigames.data, nullptr);
   EXPECT_EQ(MinigameGetByName("KlondikeSolitaire"), nullptr);
   // Registered again, as a second start in one process would.
   MinigamesRegister();
   EXPECT_EQ(minigames.count, static_cast<i32>(keys.size()));
}

TEST_F(MinigamesTest, AGameWithoutItsConstantsOrPilesSaysSoAndTheMenuComesBack)
{
   struct Case
   {
      const char* what;
      // Null: no constants file at all.
      const char* constants;
      std::string line;
   };
   for (i32 i = 0; i < minigames.count; i++)
   {
      // Placeholders are skipped: they never reach the start check.
      if (!MinigameAvailableCheck(minigames[i]))
      {
         continue;
      }
      const std::string key = keys[i];
      // Two cases per built game, each with the exact log line built from the key K, such as
      // "...without its constants \"Scripts/Minigames/K.json\"\n".
      const Case cases[] = {
          {"no constants", nullptr,
           "CardGame::StartCheck -- " + key + " can't start without its constants \"Scripts/Minigames/" +
               key + ".json\"\n"},
          {"no piles", R"({"CardPiles": []})",
           "CardGame::StartCheck -- " + key + " can't start: its constants describe no card piles\n"},
      };
      for (const Case& c : cases)
      {
         SCOPED_TRACE(key + ": " + c.what);
         TestSupport::GameHarness harness;
         // Constants are written only for the "no piles" case; the other case has no file at all.
         if (c.constants)
         {
            harness.FileWrite("Scripts/Minigames/" + key + ".json", c.constants);
         }
         TestSupport::LogCapture log;
         GameState menu;
         GameStateManager::Init(&menu);
         GameStateManager::Push(minigames[i]);
         // At most 100 frames, until the menu is current again and no switch is pending.
         for (i32 frame = 0;
              frame < 100 && (GameStateManager::current != &menu || GameStateManager::switchPending); frame++)
         {
            harness.Frame();
         }
         EXPECT_EQ(GameStateManager::current, &menu);
         EXPECT_EQ(GameStateManager::states.count, 1);
         // The refused start logs exactly one line and nothing else.
         EXPECT_EQ(log.text, c.line);
         // Cleared after each case so the next Init starts with an empty stack.
         GameStateManager::Deinit();
      }
   }
}

TEST(MinigamePlaceholderTest, EnteredItSaysTheGameIsNotAvailableAndLeaves)
{
   TestSupport::GameHarness harness;
   MinigamePlaceholder placeholder("KlondikeSolitaire");
   GameState menu;
   GameStateManager::Init(&menu);
   GameStateManager::Push(&placeholder);
   harness.Frame();
   // One frame finishes the switch, and the placeholder is current.
   ASSERT_EQ(GameStateManager::current, &placeholder);
   // The box outlives the switch that brought the placeholder in.
   MessageBoxPopup* box = harness.MessageBoxGet();
   ASSERT_NE(box, nullptr);
   EXPECT_STREQ(box->text, "GameNotAvailable");
   // While the box stays open, five more frames leave the placeholder in place.
   for (i32 i = 0; i < 5; i++)
   {
      harness.Frame();
   }
   EXPECT_EQ(GameStateManager::current, &placeholder) << "left while the box was still up";
   EXPECT_EQ(harness.MessageBoxGet(), box);

   // Closing the box lets the placeholder leave; at most 100 frames are allowed for the return to
   // the menu.
   PopupManager::Close(box);
   for (i32 i = 0; i < 100 && GameStateManager::current != &menu; i++)
   {
      harness.Frame();
   }
   EXPECT_EQ(GameStateManager::current, &menu);
   EXPECT_EQ(GameStateManager::states.count, 1);
   GameStateManager::Deinit();
}
} // namespace
