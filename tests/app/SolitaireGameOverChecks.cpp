// What the solitaire end-to-end tests read to tell a game over from one in progress: the results
// panel's frame over a drawn table, the games played that the saved settings count, and the check
// of a table left without the quit question against them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Allocator.h"
#include "core/Memory.h"
#include "platform/image/Bitmap.h"
#include "tests/app/CardTableShots.h"

namespace
{
using namespace ProgramTestSupport;

// A 960 x 720 screen of felt, where cards and the built results panel are drawn.
struct DrawnScreen
{
   DrawnScreen()
   {
      if (!Corvale::Memory::InitialisedCheck())
      {
         Corvale::Memory::Init();
      }
      shot.bitmap = Corvale::MemoryNew<Corvale::Bitmap>(Corvale::HEAP_DEFAULT);
      EXPECT_TRUE(shot.bitmap->Init(960, 720, Corvale::BITMAP_FORMAT_RGBA8, Corvale::allocatorDefault));
      Fill(0, 0, 960, 720, {30, 90, 50});
   }

   void Fill(int x, int y, int w, int h, Rgb c)
   {
      const Corvale::u8 pixel[4] = {static_cast<Corvale::u8>(c.r), static_cast<Corvale::u8>(c.g),
                                    static_cast<Corvale::u8>(c.b), 255};
      Corvale::BitmapBox box;
      box.x = x;
      box.y = y;
      box.width = w;
      box.height = h;
      shot.bitmap->Fill(pixel, &box);
   }

   // Card faces and blue backs in columns across the panel's place, as a dealt table lays them.
   void CardsDraw()
   {
      for (int column = 0; column < 8; column++)
      {
         for (int row = 0; row < 6; row++)
         {
            const bool face = (column + row) % 2 == 0;
            Fill(60 + column * 110, 130 + row * 40, 80, 112, face ? Rgb{250, 250, 250} : Rgb{40, 60, 200});
         }
      }
   }

   // The panel's own picture from the built data, at the box.
   bool PanelDraw(const float box[4])
   {
      const Snapshot panel(BuildFolderGet() + "/data/Graphics/GUI/Solitaire/Panel.png");
      if (!panel.bitmap)
      {
         return false;
      }
      for (int y = 0; y < panel.bitmap->height && y < static_cast<int>(box[3]); y++)
      {
         for (int x = 0; x < panel.bitmap->width && x < static_cast<int>(box[2]); x++)
         {
            Corvale::u8 pixel[4] = {};
            panel.bitmap->PixelGet(pixel, x, y);
            if (pixel[3] == 255)
            {
               shot.bitmap->PixelSet(pixel, static_cast<int>(box[0]) + x, static_cast<int>(box[1]) + y);
            }
         }
      }
      return true;
   }

   Snapshot shot;
};

TEST(SolitaireGameOverChecks, TheResultsFrameIsSeenOnlyWhereThePanelShows)
{
   float box[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("TraditionalSolitaireResults", "Panel", box))
       << "the built data is missing";
   struct Case
   {
      const char* name;
      bool cards;
      bool panel;
      bool shown;
   };
   const Case cases[] = {
       {"felt alone", false, false, false},
       {"a dealt table", true, false, false},
       {"the panel over the felt", false, true, true},
       {"the panel over a dealt table", true, true, true},
   };
   for (const Case& c : cases)
   {
      DrawnScreen screen;
      if (c.cards)
      {
         screen.CardsDraw();
      }
      if (c.panel)
      {
         ASSERT_TRUE(screen.PanelDraw(box)) << "the panel's picture is missing";
      }
      EXPECT_EQ(SolitaireResultsFrameCheck(screen.shot, box), c.shown) << c.name;
   }
   // A gold court card where the frame's top runs is not a frame.
   DrawnScreen screen;
   screen.CardsDraw();
   screen.Fill(static_cast<int>(box[0]) + 40, static_cast<int>(box[1]) - 20, 80, 112, {219, 189, 107});
   EXPECT_FALSE(SolitaireResultsFrameCheck(screen.shot, box));
}

TEST(SolitaireGameOverChecks, GamesPlayedAreSummedOverTheSavedProfiles)
{
   char folder[] = "/tmp/corvale-games-played-XXXXXX";
   ASSERT_NE(mkdtemp(folder), nullptr);
   EXPECT_EQ(GamesPlayedGet(folder, "GolfSolitaire"), 0) << "no settings saved";
   std::ofstream(std::string(folder) + "/Settings.json")
       << R"({"Profiles": [)"
          R"({"Name": "A", "Statistics": {"Games": {"GolfSolitaire": {"GamesPlayed": 2, "SecondsPlayed": 9}}}},)"
          R"({"Name": "B", "Statistics": {"Games": {"GolfSolitaire": {"GamesPlayed": 1},)"
          R"( "YukonSolitaire": {"SecondsPlayed": 30}}}},)"
          R"({"Name": "C"}]})";
   struct Case
   {
      const char* game;
      int played;
   };
   // A game only sat at counts seconds, never a game played.
   for (const Case& c : {Case{"GolfSolitaire", 3}, Case{"YukonSolitaire", 0}, Case{"NestorSolitaire", 0}})
   {
      EXPECT_EQ(GamesPlayedGet(folder, c.game), c.played) << c.game;
   }
   EXPECT_EQ(std::system((std::string("rm -rf '") + folder + "'").c_str()), 0);
}

TEST(SolitaireGameOverChecks, ATableLeftUnaskedMustEndAGameBeyondThoseEndedBeforeItsDeal)
{
   char folder[] = "/tmp/corvale-unasked-leaves-XXXXXX";
   ASSERT_NE(mkdtemp(folder), nullptr);
   // What the walk saw: a deal of the game over (and dealt again), or its table left unasked.
   struct Step
   {
      bool left;
      const char* game;
   };
   struct Case
   {
      const char* name;
      std::vector<Step> steps;
      // Golf's and Yukon's games played as saved; no settings saved at all when Golf's is -1.
      int golf;
      int yukon;
      std::vector<std::string> inProgress;
   };
   const Step golfOver{false, "GolfSolitaire"}, golfLeft{true, "GolfSolitaire"};
   const Step yukonOver{false, "YukonSolitaire"}, yukonLeft{true, "YukonSolitaire"};
   const Case cases[] = {
       {"a table left after its game ended", {golfLeft}, 1, 0, {}},
       {"a table left while its game went on", {golfLeft}, 0, 0, {"GolfSolitaire"}},
       {"a table left with no settings saved", {golfLeft}, -1, 0, {"GolfSolitaire"}},
       // The run's count alone passed this: the deal over on arrival counts the only game.
       {"a deal over on arrival, its next deal left while in progress",
        {golfOver, golfLeft},
        1,
        0,
        {"GolfSolitaire"}},
       {"a deal over on arrival, its next deal left once ended", {golfOver, golfLeft}, 2, 0, {}},
       {"two deals over on arrival, the third left while in progress",
        {golfOver, golfOver, golfLeft},
        2,
        0,
        {"GolfSolitaire"}},
       {"a table left once ended, the game's next table left while in progress",
        {golfLeft, golfLeft},
        1,
        0,
        {"GolfSolitaire"}},
       {"two tables of the game left, each once ended", {golfLeft, golfOver, golfLeft}, 3, 0, {}},
       // Another game's ended deals stand for none of this one's.
       {"another game's deal over, this one's left while in progress",
        {yukonOver, golfLeft},
        0,
        1,
        {"GolfSolitaire"}},
       {"each game's table left once ended, after the other's deal over",
        {yukonOver, golfOver, golfLeft, yukonLeft},
        2,
        2,
        {}},
       {"one of two games left while in progress", {golfOver, yukonLeft, golfLeft}, 2, 0, {"YukonSolitaire"}},
   };
   for (const Case& c : cases)
   {
      const std::string settings = std::string(folder) + "/Settings.json";
      std::remove(settings.c_str());
      if (c.golf >= 0)
      {
         std::ofstream(settings) << R"({"Profiles": [{"Name": "A", "Statistics": {"Games": {)"
                                 << R"("GolfSolitaire": {"GamesPlayed": )" << c.golf << "}, "
                                 << R"("YukonSolitaire": {"GamesPlayed": )" << c.yukon << "}}}}]}";
      }
      UnaskedLeaves unasked;
      for (const Step& step : c.steps)
      {
         if (step.left)
         {
            unasked.TableLeftAdd(step.game);
         }
         else
         {
            unasked.DealEndedAdd(step.game);
         }
      }
      std::vector<std::string> inProgress;
      for (const UnaskedLeaves::Leave& leave : unasked.InProgressGet(folder))
      {
         inProgress.push_back(leave.game);
      }
      EXPECT_EQ(inProgress, c.inProgress) << c.name;
   }
   EXPECT_EQ(std::system((std::string("rm -rf '") + folder + "'").c_str()), 0);
}
} // namespace
