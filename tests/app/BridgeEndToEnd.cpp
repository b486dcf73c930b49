// Bridge in the running program: from the main menu to the dealt table (the human's thirteen
// faces), the bid popup with its grid of calls beside the auction's names and every seat's panel, a
// click on one club and the call in its cell; then the human passes every later call and plays
// whatever the rules let it while the computers bid and play, until the score sheet shows both
// sides' numbers and its OK brings the next deal with the scores in the team panels.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

class BridgeEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Bridge");
};

// The gold frame of the active seat's panel, on its left edge.
bool PanelActiveCheck(const Snapshot& seen, Point panel)
{
   const Rgb c = seen.At(panel.x + 2, panel.y + 70);
   return c.r > 230 && c.g > 190 && c.b > 50 && c.b < 150;
}

// Thirteen faces fanned by offset from the hand's first card: the white margin at each card's left
// edge, which every face shows, court cards included, and a back never.
bool ThirteenCheck(const Snapshot& seen, Point hand, int offset)
{
   for (int i = 0; i < 13; ++i)
   {
      if (!FaceMarginCheck(seen, Point{hand.x + offset * i, hand.y}))
      {
         return false;
      }
   }
   return true;
}

// The step from card to card of the seat's fanned hand: its own, or its template's.
int BridgeFanStepGet(const JSONValue* game, const JSONValue* graphics, int owner)
{
   const JSONValue* piles = game->ItemGet("CardPiles");
   for (int i = 0; i < piles->CountGet(); i++)
   {
      const JSONValue* pile = piles->ElementGet(i);
      const char* type = pile->ItemGet("Type")->StringValueGet();
      if (!type || std::string(type) != "Hand" || pile->ItemGet("OwnerID")->IntValueGet() != owner)
      {
         continue;
      }
      if (pile->ItemFind("CardPositionOffset"))
      {
         return static_cast<int>(pile->ItemGet("CardPositionOffset")->Point2FValueGet().x);
      }
      const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
      return static_cast<int>(graphics->ItemGet("CardPileTemplates")
                                  ->ItemGet(inherited ? inherited : "")
                                  ->ItemGet("CardPositionOffset")
                                  ->Point2FValueGet()
                                  .x);
   }
   ADD_FAILURE() << "no hand of seat " << owner;
   return 0;
}

TEST_F(BridgeEndToEnd, CallsOneClubAndPlaysToTheScoreSheetFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point human = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point partner = PilePointGet(game.get(), "Hand", 2, "OwnerID");
   auto graphics = DocumentLoad("Graphics/GraphicsConsts");
   ASSERT_TRUE(graphics);
   const int humanStep = BridgeFanStepGet(game.get(), graphics.get(), 0);
   const int partnerStep = BridgeFanStepGet(game.get(), graphics.get(), 2);
   ASSERT_GT(humanStep, 0);
   ASSERT_GT(partnerStep, 0);
   // The popup's buttons where its layer puts them, clicked at their centres.
   float bidBox[4] = {}, passBox[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeBid", "Call.Bid1C", bidBox));
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeBid", "Call.Pass", passBox));
   const int bidX = static_cast<int>(bidBox[0] + bidBox[2] / 2),
             bidY = static_cast<int>(bidBox[1] + bidBox[3] / 2);
   const int passX = static_cast<int>(passBox[0] + passBox[2] / 2),
             passY = static_cast<int>(passBox[1] + passBox[3] / 2);
   // An enabled button is blue inside both its ends, beside its caption; a disabled one is grey.
   auto popupButtonCheck = [](const Snapshot& seen, const float* box)
   {
      const int y = static_cast<int>(box[1] + box[3] / 2);
      return BlueCheck(seen.At(static_cast<int>(box[0]) + 6, y)) &&
             BlueCheck(seen.At(static_cast<int>(box[0] + box[2]) - 6, y));
   };
   auto bidButtonCheck = [&](const Snapshot& seen) { return popupButtonCheck(seen, bidBox); };
   auto passButtonCheck = [&](const Snapshot& seen) { return popupButtonCheck(seen, passBox); };
   float cells[4][4] = {};
   for (int i = 0; i < 4; ++i)
   {
      ASSERT_TRUE(
          LayerFiles::BoxGet("BridgeGame", ("Auction.Bid" + std::to_string(i + 1)).c_str(), cells[i]));
   }
   float name[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeGame", "Auction.Name1", name));
   auto cellShows = [](const Snapshot& seen, const float* box)
   { return TextShownCheck(seen, static_cast<int>(box[0]), static_cast<int>(box[1]), 52, 24); };

   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Bridge is the twenty-third entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(22));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil([&](const Snapshot& seen)
                                     { return ThirteenCheck(seen, human, humanStep); },
                                     &shot, "BridgeNotDealt.png"));
   ScreenKeep(lastShot, screens + "/BridgeDealt.png", 960);
   // The table before any popup, to tell a panel in sight from one covered.
   const std::unique_ptr<Snapshot> bare = std::move(shot);

   // The computers before the human call; a click on the table between the side hands, above where
   // the popup comes, sends their balloons away. The popup's Pass is always offered, its 1♣ only
   // while nobody has bid.
   const bool asked = ActUntil(
       [&](int look)
       {
          if (look % 8 == 7)
          {
             x11.Click(window, 480, 420);
          }
       },
       [&](const Snapshot& seen) { return passButtonCheck(seen); }, &shot);
   ASSERT_TRUE(asked) << "the bid popup never showed";
   // The popup and its grid at rest before the picture and the click: what they show stays the
   // same over a second.
   ASSERT_TRUE(ScreenSettle(
       [&](const Snapshot& seen)
       {
          int shown = passButtonCheck(seen) ? 1 : 0;
          shown |= cellShows(seen, name) ? 2 : 0;
          for (int i = 0; i < 4; ++i)
          {
             shown |= cellShows(seen, cells[i]) ? 4 << i : 0;
          }
          return shown;
       },
       &shot))
       << "the bid popup never came to rest";
   ScreenKeep(lastShot, screens + "/BridgeBid.png", 960);
   EXPECT_TRUE(cellShows(*shot, name)) << "the grid names no caller";
   EXPECT_TRUE(ThirteenCheck(*shot, human, humanStep)) << "the popup covers the human's hand";
   // Every seat's panel in sight beside the popup: its portrait as dealt, its name, and the lit
   // frame of the human's, whose call it is.
   const JSONValue* places = game->ItemGet("PlayerPanelPositions");
   ASSERT_EQ(places->CountGet(), 4);
   for (int seat = 0; seat < 4; ++seat)
   {
      const Corvale::Point2F at = places->ElementGet(seat)->Point2FValueGet();
      const Point panel{static_cast<int>(at.x), static_cast<int>(at.y)};
      EXPECT_LT(DifferenceCountGet(*bare, *shot, Point{panel.x + 70, panel.y + 70}, 60, 60), 60 * 60)
          << "the popup covers the portrait of seat " << seat;
      EXPECT_TRUE(TextShownCheck(*shot, panel.x + 142, panel.y + 16, 120, 28))
          << "the popup covers the name of seat " << seat;
      EXPECT_TRUE(seat != 0 || PanelActiveCheck(*shot, panel))
          << "the human's panel is not lit while it calls";
   }
   // The human's call goes in the first empty cell.
   int mine = 0;
   while (mine < 3 && cellShows(*shot, cells[mine]))
   {
      mine++;
   }

   // The call shows in its cell until the next call; the computers may outbid it, and the human
   // then passes. In the play the human tries its cards in turn (the rules refuse the wrong ones),
   // and the dummy's too when it declares, until the hand ends on the score sheet.
   int okX = 0, okY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("BridgeResults", "Panel.OK", &okX, &okY));
   float sheetPanel[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeResults", "Panel", sheetPanel));
   const Point sheetPoint{static_cast<int>(sheetPanel[0]) + 10, static_cast<int>(sheetPanel[1]) + 20};
   const JSONValue* panels = game->ItemGet("PlayerPanelPositions");
   ASSERT_EQ(panels->CountGet(), 4);
   auto panelGet = [&](int seat)
   {
      const Corvale::Point2F at = panels->ElementGet(seat)->Point2FValueGet();
      return Point{static_cast<int>(at.x), static_cast<int>(at.y)};
   };
   // 1♣ when it is open, else the human passes; either call takes the first empty cell.
   const bool oneClub = bidButtonCheck(*shot);
   x11.Click(window, oneClub ? bidX : passX, oneClub ? bidY : passY);
   bool cellSeen = false;
   bool dummy = false;
   bool sheet = false;
   int tried = 0;
   bool acting = false;
   int actingSeat = -1;
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(420);
   for (int look = 0; !sheet && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      shot = Snap();
      ASSERT_NE(shot->bitmap, nullptr);
      if (!cellSeen && !bidButtonCheck(*shot) && cellShows(*shot, cells[mine]))
      {
         ScreenKeep(lastShot, screens + "/BridgeCalled.png", 960);
         cellSeen = true;
      }
      // The sheet's OK, and its dark green beside the title.
      const Rgb beside = shot->At(sheetPoint.x, sheetPoint.y);
      sheet = ButtonCheck(*shot, okX, okY) && beside.r < 30 && beside.g > 44 && beside.g < 62 &&
              beside.b > 26 && beside.b < 46;
      if (sheet)
      {
         break;
      }
      if (!dummy && ThirteenCheck(*shot, partner, partnerStep))
      {
         // The human declares with its partner's hand face up at the top: its panel names the
         // contract on its third line.
         dummy = true;
         std::printf("the human declares and plays the dummy's hand too\n");
         ScreenKeep(lastShot, screens + "/BridgeDummy.png", 960);
         EXPECT_TRUE(TextShownCheck(*shot, 152, 658, 120, 26)) << "the human's panel shows no contract";
      }
      if (passButtonCheck(*shot))
      {
         // Pressed again while it shows: once the popup has gone the point is bare table, which
         // takes no click.
         x11.Click(window, passX, passY);
         continue;
      }
      const bool own = PanelActiveCheck(*shot, panelGet(0));
      const int wasActingSeat = actingSeat;
      actingSeat = own ? 0 : (dummy && PanelActiveCheck(*shot, panelGet(2)) ? 2 : -1);
      acting = actingSeat >= 0;
      if (wasActingSeat >= 0 && actingSeat != wasActingSeat)
      {
         // A card of the human's taken: the deal goes on, however slowly the machine plays it. The
         // turn may pass from one of the human's hands to the other between two looks.
         StepPassed();
      }
      if (acting)
      {
         const int i = tried++ % 13;
         // Each card's visible strip, left to right, in the middle of what the next card leaves of
         // its 80 pixels; past the last card the table takes nothing.
         DoubleClick(own ? Point{human.x + humanStep * i - 38 + humanStep / 2, human.y + 10}
                         : Point{partner.x + partnerStep * i - 38 + partnerStep / 2, partner.y});
         continue;
      }
      if (look % 16 == 15)
      {
         x11.Click(window, 480, 560);
      }
   }
   if (!sheet)
   {
      ScreenKeep(lastShot, screens + "/BridgeNotScored.png", 960);
   }
   ASSERT_TRUE(sheet) << "the score sheet never showed";
   if (!cellSeen)
   {
      std::printf("the call's cell was not caught before the next call\n");
   }
   // The sheet after its enter transition: each side's numbers where the layer puts them, the
   // fourth deal's column hidden in a rubber.
   const auto numbersCheck = [&](const Snapshot& seen)
   {
      for (const char* side : {"NorthSouth", "EastWest"})
      {
         for (const char* number : {"ScoreGame1", "ScoreHonors", "ScorePrevOverLine", "ScoreRunningTotal"})
         {
            float box[4] = {};
            const std::string path = std::string("Panel.") + side + "." + number;
            if (!LayerFiles::BoxGet("BridgeResults", path.c_str(), box) ||
                !TextShownCheck(seen, static_cast<int>(box[0]), static_cast<int>(box[1]),
                                static_cast<int>(box[2]), static_cast<int>(box[3])))
            {
               return false;
            }
         }
      }
      return true;
   };
   ScreenWait(numbersCheck, &shot);
   ASSERT_TRUE(shot && shot->bitmap) << "no screenshot of the score sheet";
   ScreenKeep(lastShot, screens + "/BridgeScoreSheet.png", 960);
   for (const char* side : {"NorthSouth", "EastWest"})
   {
      for (const char* number : {"ScoreGame1", "ScoreHonors", "ScorePrevOverLine", "ScoreRunningTotal"})
      {
         float box[4] = {};
         const std::string path = std::string("Panel.") + side + "." + number;
         ASSERT_TRUE(LayerFiles::BoxGet("BridgeResults", path.c_str(), box)) << path;
         EXPECT_TRUE(TextShownCheck(*shot, static_cast<int>(box[0]), static_cast<int>(box[1]),
                                    static_cast<int>(box[2]), static_cast<int>(box[3])))
             << path << " shows no number";
      }
      float box[4] = {};
      const std::string game4 = std::string("Panel.") + side + ".ScoreGame4";
      ASSERT_TRUE(LayerFiles::BoxGet("BridgeResults", game4.c_str(), box));
      EXPECT_FALSE(TextShownCheck(*shot, static_cast<int>(box[0]), static_cast<int>(box[1]),
                                  static_cast<int>(box[2]), static_cast<int>(box[3])))
          << "a rubber shows a fourth deal";
   }
   float title[4] = {};
   ASSERT_TRUE(LayerFiles::BoxGet("BridgeResults", "Panel.Title", title));
   EXPECT_TRUE(TextShownCheck(*shot, static_cast<int>(title[0]), static_cast<int>(title[1]),
                              static_cast<int>(title[2]), static_cast<int>(title[3])));

   // OK deals again: the sheet leaves and the team panels show each side's score.
   // A click may first send a speech balloon away: OK again until the next deal shows.
   const bool dealt = ActUntil(
       [&](int look)
       {
          if (look % 20 == 0)
          {
             x11.Click(window, okX, okY);
          }
       },
       [&](const Snapshot& seen) { return ThirteenCheck(seen, human, humanStep); }, &shot);
   ASSERT_TRUE(dealt) << "OK dealt no next hand";
   ScreenKeep(lastShot, screens + "/BridgeNextDeal.png", 960);
   const JSONValue* teamPanels = game->ItemGet("TeamPanelPositions");
   ASSERT_EQ(teamPanels->CountGet(), 2);
   for (int t = 0; t < 2; ++t)
   {
      const Corvale::Point2F at = teamPanels->ElementGet(t)->Point2FValueGet();
      // The third line of the panel: the side's score.
      EXPECT_TRUE(TextShownCheck(*shot, static_cast<int>(at.x) + 6, static_cast<int>(at.y) + 52, 120, 24))
          << "team " << t << " shows no score";
   }
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
