// What the solitaire end-to-end tests read to tell a game over from one in progress: the results
// panel's frame over a drawn table, and the games played that the saved settings count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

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
} // namespace
