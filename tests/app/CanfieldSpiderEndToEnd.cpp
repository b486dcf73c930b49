// Canfield, Spider and Spiderette in the running program: from the main menu through the solitaire
// menu and the settings menu to a dealt table whose column tops show their faces beside the stock's
// back; in Spider a click on the stock puts a new face on every column. Places come from the built
// constants.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/SolitaireMenuGameFixture.h"

namespace
{
using namespace ProgramTestSupport;
using Corvale::JSONValue;

// Drives the running program through menus to Canfield, Spider and Spiderette tables and judges
// each table from screenshots at the pile places the built game documents give. TableReach clicks
// from the main menu through the solitaire menu to the game's settings page, then waits for a
// table that DealtCheck accepts; DealtCheck uses ColumnTopGet to find each column's top card and
// WhiteShareGet to tell a face from a back. Each test loads its document in a field, calls
// TableReach, reads further piles off the screen, then calls Finish, which stops the program and
// requires an empty log.
class CanfieldSpiderEndToEnd : public SolitaireMenuGameFixture
{
 protected:
   // The top card of a column of count cards, fanned down by fan pixels each.
   static Point ColumnTopGet(const JSONValue* game, int column, int count, int fan)
   {
      // The pile's position is the centre of its bottom card; each later card sits fan pixels
      // lower, so for Spider's 6-card column with fan 19 the top lies 95 pixels down.
      Point at = PilePointGet(game, "Tableau", column);
      at.y += fan * (count - 1);
      return at;
   }

   // Every column top shows a face (of a card of half size w, h) and the stock, leaning by its
   // cards' quarter-unit offsets, its back.
   static bool DealtCheck(const Snapshot& shot, const JSONValue* game, const std::vector<int>& counts,
                          int fan, int w, int h, int stockLean)
   {
      // A column top whose white share is below 0.35 is taken as a back or bare felt, and fails
      // the whole table.
      for (size_t column = 0; column < counts.size(); column++)
      {
         if (WhiteShareGet(shot, ColumnTopGet(game, static_cast<int>(column), counts[column], fan), w, h) <
             0.35)
         {
            return false;
         }
      }
      Point stock = PilePointGet(game, "Draw", -1);
      // The lean moves the box onto the stock's top card, for example 12 pixels both ways for
      // Spider.
      stock.x += stockLean;
      stock.y += stockLean;
      // The box is shrunk to three quarters of the card so the lean's uncovered edge stays out;
      // under 0.1 white reads as a back.
      return WhiteShareGet(shot, stock, w * 3 / 4, h * 3 / 4) < 0.1;
   }

   // From the main menu to the game's dealt table through its solitaire-menu button.
   void TableReach(const char* button, const std::function<bool(const Snapshot&)>& dealtCheck,
                   const std::string& keptAs, std::unique_ptr<Snapshot>* shot)
   {
      ASSERT_NO_FATAL_FAILURE(MainMenuReach());
      Point play{}, entry{}, gameTab{}, settingsPlay{};
      ASSERT_TRUE(LayerFiles::CentreGet("MainMenu", "MenuPanel.Play", &play.x, &play.y));
      ASSERT_TRUE(LayerFiles::CentreGet("SolitaireMenu", button, &entry.x, &entry.y));
      ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.SubmenuButtons.Game", &gameTab.x, &gameTab.y));
      ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Game.Play", &settingsPlay.x,
                                        &settingsPlay.y));
      // Both checks capture the centres by reference, so they must be called only while this
      // method's locals are alive.
      const auto solitaireMenuCheck = [&](const Snapshot& seen)
      { return ButtonCheck(seen, entry.x, entry.y); };
      const auto settingsMenuCheck = [&](const Snapshot& seen)
      {
         // The gold pixel 14 above the Game tab's centre marks that tab as the selected page.
         return GoldCheck(seen.At(gameTab.x, gameTab.y - 14)) &&
                ButtonCheck(seen, settingsPlay.x, settingsPlay.y);
      };
      ASSERT_TRUE(ClickUntil(play.x, play.y, solitaireMenuCheck,
                             [&](const Snapshot& seen)
                             { return MainMenuCheck(seen) && ButtonCheck(seen, play.x, play.y); }))
          << "the main menu's Play opened no solitaire menu with the game's button";
      ASSERT_TRUE(ClickUntil(entry.x, entry.y, settingsMenuCheck, solitaireMenuCheck))
          << "the game's button opened no settings menu on the game's page";
      // The settings shot is kept before dealing, so it is saved even if the deal then fails.
      ScreenKeep(lastShot, keptAs + "Settings.png", 960);
      ASSERT_TRUE(DealtWait(dealtCheck, settingsPlay, settingsMenuCheck, shot))
          << "the table never showed its column tops beside the stock's back";
      ScreenKeep(lastShot, keptAs + "Dealt.png", 960);
   }

   void Finish()
   {
      // The program is stopped before its log is read.
      Stop();
      EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
   }

   // Each document is loaded when the fixture is built and freed by the deleter; a failed load
   // leaves the pointer null, which each test asserts against.
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> canfield =
       DocumentLoad("Scripts/Minigames/CanfieldSolitaire");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> spider =
       DocumentLoad("Scripts/Minigames/SpiderSolitaire");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> spiderette =
       DocumentLoad("Scripts/Minigames/SpideretteSolitaire");
};

TEST_F(CanfieldSpiderEndToEnd, CanfieldDealsItsColumnsReserveAndFirstFoundation)
{
   // Without XTest no click or key can be sent, so the test skips instead of failing.
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(canfield);
   const JSONValue* game = canfield.get();
   std::unique_ptr<Snapshot> dealt;
   ASSERT_NO_FATAL_FAILURE(TableReach(
       "Games.Game8",
       [&](const Snapshot& seen) {
          // Canfield's four columns hold one card each with no fan, so each top is the pile's own
          // position.
          return DealtCheck(seen, game, {1, 1, 1, 1}, 0, 40, 60, 8);
       },
       ScreensFolderGet() + "/Canfield", &dealt));
   // The reserve's top and the first foundation show faces too, once the deal has settled.
   Point reserve = PilePointGet(game, "Tableau", 4);
   // The reserve's top leans 3 pixels, like the stock's lean.
   reserve.x += 3;
   reserve.y += 3;
   const Point first = PilePointGet(game, "Foundation", 0);
   const Point second = PilePointGet(game, "Foundation", 1);
   std::unique_ptr<Snapshot> settled;
   EXPECT_TRUE(ScreenWait(
       [&](const Snapshot& seen)
       {
          // The second foundation must still be empty or show no face, so only the first
          // foundation's card has been dealt.
          return WhiteShareGet(seen, reserve, 40, 60) > 0.35 && WhiteShareGet(seen, first, 40, 60) > 0.35 &&
                 WhiteShareGet(seen, second, 40, 60) < 0.1 &&
                 DealtCheck(seen, game, {1, 1, 1, 1}, 0, 40, 60, 8);
       },
       &settled))
       << "the reserve's top or the first foundation shows no face";
   ScreenKeep(lastShot, ScreensFolderGet() + "/CanfieldSettled.png", 960);
   Finish();
}

TEST_F(CanfieldSpiderEndToEnd, SpiderDealsAndAClickOnTheStockPutsAFaceOnEveryColumn)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(spider);
   const JSONValue* game = spider.get();
   // 4 columns of 6 and 6 of 5 make the 54 cards Spider deals.
   const std::vector<int> counts = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
   std::unique_ptr<Snapshot> dealt;
   ASSERT_NO_FATAL_FAILURE(TableReach(
       "Games.Game2", [&](const Snapshot& seen) { return DealtCheck(seen, game, counts, 19, 30, 45, 12); },
       ScreensFolderGet() + "/Spider", &dealt));
   // Under each column's top card, the strip that the next card's fan uncovers.
   const auto rowDealtCheck = [&](const Snapshot& seen)
   {
      for (size_t column = 0; column < counts.size(); column++)
      {
         Point strip = ColumnTopGet(game, static_cast<int>(column), counts[column], 19);
         // The 14-pixel strip runs 59 to 73 pixels below the top card's centre, a part that the
         // next card, fanned 19 lower, covers.
         strip.y += 56 + 10;
         if (WhiteShareGet(seen, strip, 30, 7) < 0.35)
         {
            return false;
         }
      }
      return true;
   };
   const Point stock = PilePointGet(game, "Draw", -1);
   // The click lands on the stock's top, leaned 12 pixels; the second check requires a dealt table
   // still without the new row.
   const bool shown =
       ClickUntil(stock.x + 12, stock.y + 12, rowDealtCheck,
                  [&](const Snapshot& seen)
                  { return DealtCheck(seen, game, counts, 19, 30, 45, 12) && !rowDealtCheck(seen); });
   // The shot is kept before the expectation so the screen is saved on failure too.
   ScreenKeep(lastShot, ScreensFolderGet() + "/SpiderRowDealt.png", 960);
   EXPECT_TRUE(shown) << "no new face on every column after the click on the stock";
   Finish();
}

TEST_F(CanfieldSpiderEndToEnd, SpideretteDealsItsKlondikeColumns)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(spiderette);
   const JSONValue* game = spiderette.get();
   std::unique_ptr<Snapshot> dealt;
   ASSERT_NO_FATAL_FAILURE(TableReach(
       "Games.Game29",
       [&](const Snapshot& seen) {
          // Spiderette's seven columns hold 1 to 7 cards, fanned 19 apart.
          return DealtCheck(seen, game, {1, 2, 3, 4, 5, 6, 7}, 19, 30, 45, 6);
       },
       ScreensFolderGet() + "/Spiderette", &dealt));
   // The foundation must show no face right after the deal.
   EXPECT_LT(WhiteShareGet(*dealt, PilePointGet(game, "Foundation", -1), 30, 45), 0.1) << "the foundation";
   Finish();
}
} // namespace
