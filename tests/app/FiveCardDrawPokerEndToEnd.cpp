// Five Card Draw in the running program: from the main menu the ante popup shows; after Ante (and
// a check or call whenever the bet popup asks) the table shows the human's five faces, chips on the
// pot and the four players' panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/MainMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// The share of pixels in the box of half size (w, h) around the point that pass the test.
template <class Test> double ShareGet(const Snapshot& shot, Point centre, int w, int h, Test test)
{
   int passing = 0, all = 0;
   for (int y = centre.y - h; y < centre.y + h; y += 2)
   {
      for (int x = centre.x - w; x < centre.x + w; x += 2)
      {
         passing += test(shot.At(x, y)) ? 1 : 0;
         all++;
      }
   }
   return all > 0 ? static_cast<double>(passing) / all : 0.0;
}

// The popups' blue buttons: blue above green above red.
bool PokerBlueCheck(const Rgb& c)
{
   return c.b > 90 && c.b > c.r + 40 && c.b > c.g + 30 && c.g > c.r + 15;
}

// The popups' green panel.
bool PanelGreenCheck(const Rgb& c)
{
   return c.g > c.r + 25 && c.g > c.b + 15 && c.g < 140;
}

// The red of the five-dollar chips the antes pay with.
bool ChipRedCheck(const Rgb& c)
{
   return c.r > 150 && c.g < 80 && c.b < 80;
}

class FiveCardDrawPokerEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game =
       DocumentLoad("Scripts/Minigames/FiveCardDrawPoker");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> global = DocumentLoad("Scripts/BuildConsts");
};

TEST_F(FiveCardDrawPokerEndToEnd, TheHumanAntesAndSeesHisHandThePotAndThePanels)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
   ASSERT_TRUE(game);
   ASSERT_TRUE(global);
   const std::string screens = ScreensFolderGet();
   Point ante{}, answer{}, fold{};
   ASSERT_TRUE(LayerFiles::CentreGet("TablePokerAnte", "Panel.Ante", &ante.x, &ante.y));
   // Check and Call share their place; one of them shows.
   ASSERT_TRUE(LayerFiles::CentreGet("TablePokerBet", "Panel.Check", &answer.x, &answer.y));
   ASSERT_TRUE(LayerFiles::CentreGet("TablePokerBet", "Panel.Fold", &fold.x, &fold.y));
   const Point hand = PilePointGet(game.get(), "Hand", -1);
   const Point pot = [&]()
   {
      const Corvale::Point2F at =
          game->ItemGet("ChipPiles")->ElementGet(0)->ItemGet("Position")->Point2FValueGet();
      return Point{static_cast<int>(at.x), static_cast<int>(at.y)};
   }();
   const int step = static_cast<int>(
       game->ItemGet("CardPiles")->ElementGet(2)->ItemGet("CardPositionOffset")->Point2FValueGet().x);
   ASSERT_GT(step, 0);
   const JSONValue* panels = global->ItemGet("MinigameConstsTemplates")
                                 ->ItemGet("TableGame4Players")
                                 ->ItemGet("PlayerPanelPositions");
   ASSERT_EQ(panels->CountGet(), 4);

   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Five Card Draw is the twenty-first entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(20));
   // The ante popup's Ante button or the bet popup's Fold button, on the green panel.
   auto buttonShown = [](const Snapshot& seen, Point button)
   {
      return ShareGet(seen, button, 50, 8, PokerBlueCheck) > 0.4 &&
             ShareGet(seen, Point{button.x, button.y + 40}, 40, 8, PanelGreenCheck) > 0.6;
   };
   auto popupShown = [&](const Snapshot& seen) { return buttonShown(seen, ante) || buttonShown(seen, fold); };
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(popupShown, &shot, "FiveCardDrawPokerNoAnte.png"));
   ScreenKeep(lastShot, screens + "/FiveCardDrawPokerAnte.png", 960);

   // The human's hand is centred: five faces, each step apart.
   auto tableShown = [&](const Snapshot& seen)
   {
      if (popupShown(seen))
      {
         return false;
      }
      for (int i = 0; i < 5; ++i)
      {
         const Point face{hand.x + step * (i - 2) - (i < 4 ? 40 - step / 2 : 0), hand.y};
         if (WhiteShareGet(seen, face, i < 4 ? step / 2 - 6 : 30, 40) < 0.3)
         {
            return false;
         }
      }
      for (int i = 0; i < 4; ++i)
      {
         const Corvale::Point2F at = panels->ElementGet(i)->Point2FValueGet();
         // The money line of each panel.
         if (!TextShownCheck(seen, static_cast<int>(at.x) + 142, static_cast<int>(at.y) + 54, 120, 26))
         {
            return false;
         }
      }
      return ShareGet(seen, pot, 30, 30, ChipRedCheck) > 0.05;
   };
   // Ante when asked, check or call whenever the bet popup asks, until the table has shown and
   // the bet popup has been answered once.
   // A popup's button is pressed once it showed in two looks running (the popup at rest), and
   // again only once the popup has gone and come back, or after many looks that all still show it
   // (the press was lost): a press on a popup already leaving would land on the table.
   bool anted = false;
   bool betSeen = false;
   bool seen = false;
   bool shownBefore = false;
   int sincePress = -1;
   for (int look = 0; !(seen && betSeen) && window && std::chrono::steady_clock::now() < deadline; ++look)
   {
      shot = Snap();
      ASSERT_NE(shot->bitmap, nullptr);
      const bool shown = popupShown(*shot);
      const bool atRest = shown && shownBefore;
      shownBefore = shown;
      if (!shown)
      {
         sincePress = -1;
      }
      else if (sincePress >= 0 && ++sincePress < 10)
      {
         continue;
      }
      if (atRest && buttonShown(*shot, ante))
      {
         x11.Click(window, ante.x, ante.y);
         anted = true;
         sincePress = 0;
      }
      else if (atRest && buttonShown(*shot, fold))
      {
         if (!betSeen)
         {
            ScreenKeep(lastShot, screens + "/FiveCardDrawPokerBet.png", 960);
         }
         betSeen = true;
         x11.Click(window, answer.x, answer.y);
         sincePress = 0;
      }
      if (!shown && !seen && anted && tableShown(*shot))
      {
         seen = true;
         ScreenKeep(lastShot, screens + "/FiveCardDrawPokerTable.png", 960);
      }
   }
   if (!(seen && betSeen) && !lastShot.empty())
   {
      ScreenKeep(lastShot, screens + "/FiveCardDrawPokerNotShown.png", 960);
   }
   ASSERT_TRUE(seen) << "the table never showed the hand, the pot and the panels";
   EXPECT_TRUE(betSeen) << "the bet popup never asked";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
