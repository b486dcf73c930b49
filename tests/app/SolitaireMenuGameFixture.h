// The walk from the solitaire menu to a game's table that the solitaires' end-to-end tests share:
// the game's button, the settings menu on its page and its Play until the dealt table shows; the
// next game is reached back through the menu bar's Back and the quit question, or without it
// from a game already over, which the saved statistics must then count.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/JSONValue.h"
#include "tests/app/CardTableShots.h"
#include "tests/app/ProgramTestSupport.h"

namespace ProgramTestSupport
{
class SolitaireMenuGameFixture : public ProgramFixture
{
 protected:
   void SetUp() override
   {
      ProgramFixture::SetUp();
      if (IsSkipped() || HasFatalFailure())
      {
         return;
      }
      ASSERT_TRUE(LayerFiles::CentreGet("MainMenu", "MenuPanel.Play", &play.x, &play.y));
      ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.SubmenuButtons.Game", &gameTab.x, &gameTab.y));
      ASSERT_TRUE(LayerFiles::CentreGet("SettingsMenu", "Panel.Submenus.Game.Play", &settingsPlay.x,
                                        &settingsPlay.y));
      ASSERT_TRUE(LayerFiles::CentreGet("MenuBar", "Panel.Back", &back.x, &back.y));
      ASSERT_TRUE(LayerFiles::CentreGet("MessageBoxYesNo", "Panel.Yes", &yes.x, &yes.y));
      ASSERT_TRUE(LayerFiles::CentreGet("MessageBoxYesNo", "Panel.No", &no.x, &no.y));
      ASSERT_TRUE(LayerFiles::BoxGet(RESULTS_LAYER, "Panel", resultsPanel));
      auto build = DocumentLoad("Scripts/BuildConsts");
      const Corvale::JSONValue* traditional =
          build ? build->ItemGet("MinigameConstsTemplates")->ItemGet("TraditionalSolitaire") : nullptr;
      ASSERT_TRUE(traditional && traditional->ItemFind("NewGameButtonPosition"));
      const Corvale::Point2F at = traditional->ItemGet("NewGameButtonPosition")->Point2FValueGet();
      // Well inside the button from its top left corner, clear of its caption's ends.
      newGame = Point{static_cast<int>(at.x) + 40, static_cast<int>(at.y) + 20};
   }

   // A game left without the quit question must have ended: its statistics, saved as the program
   // closes, count it on top of the games of it that had ended before its deal. Checked only after
   // a clean Stop, when the profile is written.
   void TearDown() override
   {
      if (child < 0 && !HasFailure() && !unasked.EmptyCheck())
      {
         for (const UnaskedLeaves::Leave& leave : unasked.InProgressGet(saveFolder))
         {
            ADD_FAILURE() << leave.game
                          << " was left without the quit question while its game went on: " << leave.played
                          << " game(s) of it counted, " << leave.endedBefore << " had ended before its deal";
         }
      }
      ProgramFixture::TearDown();
   }

   // Both buttons of the question: a card's blue back may lie where one of them shows.
   bool QuestionCheck(const Snapshot& seen)
   {
      return ButtonCheck(seen, yes.x, yes.y) && ButtonCheck(seen, no.x, no.y);
   }

   // The results panel of a traditional solitaire over the table, known by its gold frame: the game
   // is over (a deal with no move is lost as it arrives).
   bool ResultsShownCheck(const Snapshot& seen) const
   {
      return SolitaireResultsFrameCheck(seen, resultsPanel);
   }

   // Looks until the screen passes the check. While the results panel shows, the deal was over on
   // arrival: the game's New Game deals again (a game over asks nothing first). While waiting(seen),
   // a click at clickAt every ten looks (a click as a menu moves in is lost).
   template <typename Check, typename Waiting>
   bool DealtWait(Check check, Point clickAt, Waiting waiting, std::unique_ptr<Snapshot>* shot = nullptr)
   {
      int look = 0, overLook = 0;
      return ScreenWait(
          [&](const Snapshot& seen)
          {
             if (check(seen))
             {
                return true;
             }
             if (ResultsShownCheck(seen))
             {
                // A deal newly seen over: one more game of it ended before the table the walk
                // goes on to, which may not stand for that table's own.
                if (!resultsSeen && !shownGame.empty())
                {
                   unasked.DealEndedAdd(shownGame);
                }
                resultsSeen = true;
                if (overLook++ % 10 == 0)
                {
                   dealsAgain++;
                   x11.Click(window, newGame.x, newGame.y);
                }
                return false;
             }
             overLook = 0;
             resultsSeen = false;
             if (look++ % 10 == 0 && waiting(seen))
             {
                x11.Click(window, clickAt.x, clickAt.y);
             }
             return false;
          },
          shot);
   }

   template <typename Check> bool DealtWait(Check check, std::unique_ptr<Snapshot>* shot = nullptr)
   {
      return DealtWait(
          check, Point{}, [](const Snapshot&) { return false; }, shot);
   }

   // Leaves the table shown for the solitaire menu: the menu bar's Back, and Yes to the quit
   // question. A game already over leaves without the question; that game is kept to be checked
   // against its statistics once the program has closed.
   void TableLeave(const std::string& game, Point entry)
   {
      const auto solitaireMenuCheck = [&](const Snapshot& seen)
      { return ButtonCheck(seen, entry.x, entry.y); };
      const auto settingsMenuCheck = [&](const Snapshot& seen) { return SettingsMenuCheck(seen); };
      // One wait for both: a second Back while the question still moves in closes it again, and
      // the table without the question is then asked again.
      bool asked = false;
      int backLook = 0, yesLook = 0, settingsLooks = 0;
      ASSERT_TRUE(ScreenWait(
          [&](const Snapshot& seen)
          {
             if (QuestionCheck(seen))
             {
                asked = true;
                backLook = 1;
                settingsLooks = 0;
                if (yesLook++ % 5 == 0)
                {
                   x11.Click(window, yes.x, yes.y);
                }
                return false;
             }
             yesLook = 0;
             if (asked && (settingsMenuCheck(seen) || solitaireMenuCheck(seen)))
             {
                return true;
             }
             // Unasked, only the settings menu, in two looks running, tells that the table was
             // left: a card's blue back on the table may lie where a menu button's blue shows.
             settingsLooks = settingsMenuCheck(seen) ? settingsLooks + 1 : 0;
             if (!asked && settingsLooks >= 2)
             {
                unasked.TableLeftAdd(game);
                return true;
             }
             // Once asked, Back only long after: the table may still be leaving.
             if (settingsLooks == 0 && backLook++ % (asked ? 40 : 15) == 0)
             {
                x11.Click(window, back.x, back.y);
             }
             return false;
          }))
          << "Back (and Yes) did not leave the table of " << game;
      ASSERT_TRUE(ClickUntil(back.x, back.y, solitaireMenuCheck, settingsMenuCheck))
          << "Back did not lead to the solitaire menu";
      // Results seen from here on are of the next table's deals, whose game is not yet known.
      resultsSeen = false;
      shownGame.clear();
   }

   bool SettingsMenuCheck(const Snapshot& seen)
   {
      return GoldCheck(seen.At(gameTab.x, gameTab.y - 14)) &&
             ButtonCheck(seen, settingsPlay.x, settingsPlay.y);
   }

   // From the solitaire menu (or the main menu the first time) to the dealt table the check
   // recognises; its screenshot is kept under the name.
   template <typename Dealt>
   void TableReach(const char* button, Dealt dealt, const std::string& keptAs,
                   std::unique_ptr<Snapshot>* shot)
   {
      Point entry{};
      ASSERT_TRUE(LayerFiles::CentreGet("SolitaireMenu", button, &entry.x, &entry.y));
      const auto solitaireMenuCheck = [&](const Snapshot& seen)
      { return ButtonCheck(seen, entry.x, entry.y); };
      const auto settingsMenuCheck = [&](const Snapshot& seen) { return SettingsMenuCheck(seen); };
      if (first)
      {
         first = false;
         ASSERT_NO_FATAL_FAILURE(MainMenuReach());
         ASSERT_TRUE(ClickUntil(play.x, play.y, solitaireMenuCheck,
                                [&](const Snapshot& seen)
                                { return MainMenuCheck(seen) && ButtonCheck(seen, play.x, play.y); }))
             << "the main menu's Play opened no solitaire menu";
      }
      else
      {
         // Back from the table asks to quit; Yes leaves for the settings menu, whose Back leaves
         // for the solitaire menu.
         ASSERT_NO_FATAL_FAILURE(TableLeave(shownGame, entry));
      }
      ASSERT_TRUE(ClickUntil(entry.x, entry.y, settingsMenuCheck, solitaireMenuCheck))
          << button << " opened no settings menu on the game's page";
      shownGame = SolitaireGameKeyGet(button);
      ASSERT_TRUE(DealtWait(dealt, settingsPlay, settingsMenuCheck, shot))
          << "the table of " << button << " never showed its deal";
      ScreenKeep(lastShot, keptAs, 960);
   }

   // The key of the game behind the solitaire menu's "Games.Game<n>" button: the n-th of the
   // constants' "SolitaireGames".
   static std::string SolitaireGameKeyGet(const char* button)
   {
      int number = 0;
      auto build = DocumentLoad("Scripts/BuildConsts");
      const char* key = build && std::sscanf(button, "Games.Game%d", &number) == 1
                            ? build->ItemGet("SolitaireGames")->ElementGet(number - 1)->StringValueGet()
                            : nullptr;
      EXPECT_NE(key, nullptr) << "no solitaire behind " << button;
      return key ? key : "";
   }

   // The pile's place moved by its cards' offset times the index.
   static Point CardPointGet(const Corvale::JSONValue* game, const char* type, int secondaryID, int index,
                             int dx, int dy)
   {
      Point at = PilePointGet(game, type, secondaryID);
      at.x += dx * index;
      at.y += dy * index;
      return at;
   }

   static constexpr const char* RESULTS_LAYER = "TraditionalSolitaireResults";
   Point play{}, gameTab{}, settingsPlay{}, back{}, yes{}, no{}, newGame{};
   float resultsPanel[4] = {};
   bool first = true;
   // The game of the table shown, the games seen to end and the tables left without the question,
   // and the deals dealt again because one was over on arrival (a deal over may be clicked more
   // than once). Whether the last look of a deal showed the results, so that a deal over is counted
   // once however many looks it shows them.
   std::string shownGame;
   UnaskedLeaves unasked;
   int dealsAgain = 0;
   bool resultsSeen = false;
};
} // namespace ProgramTestSupport
