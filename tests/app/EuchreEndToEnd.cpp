// Euchre in the running program: from the main menu to the dealt table (the human's five faces,
// three hands of backs, the turned-up card and the team panels), through the bid popup (the turned
// card ordered up, or a suit named in the second round) and a discard if the human deals, to a
// card of the human's on its Trick pile with the trump indicator showing.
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

class EuchreEndToEnd : public MainMenuGameFixture
{
 protected:
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/Euchre");
};

TEST_F(EuchreEndToEnd, ABidAndACardOnTheTrickFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
   ASSERT_TRUE(game);
   const std::string screens = ScreensFolderGet();
   const Point hand = PilePointGet(game.get(), "Hand", 0, "OwnerID");
   const Point backs[3] = {PilePointGet(game.get(), "Hand", 1, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 2, "OwnerID"),
                           PilePointGet(game.get(), "Hand", 3, "OwnerID")};
   const Point kitty = PilePointGet(game.get(), "Draw", -1, "OwnerID");
   const Point trick = PilePointGet(game.get(), "Trick", 0, "OwnerID");
   const Corvale::Point2F team = game->ItemGet("TeamPanelPositions")->ElementGet(1)->Point2FValueGet();
   int pickX = 0, pickY = 0, passX = 0, passY = 0, heartsX = 0, heartsY = 0, spadesX = 0, spadesY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("EuchreSuit", "Panel.PickUp", &pickX, &pickY));
   ASSERT_TRUE(LayerFiles::CentreGet("EuchreSuit", "Panel.Pass", &passX, &passY));
   ASSERT_TRUE(LayerFiles::CentreGet("EuchreSuit", "Panel.Hearts", &heartsX, &heartsY));
   ASSERT_TRUE(LayerFiles::CentreGet("EuchreSuit", "Panel.Spades", &spadesX, &spadesY));

   // The human's five faces fanned by 32 from the hand's position, the others' backs, the
   // turned-up card and the score of the second team. The bid popup, up at once when the human
   // speaks first, hides the top hand. When the computers speak first, on a loaded machine they can
   // order the card up or name a suit before two looks have seen it turned: trump named stands
   // for it then.
   auto dealtCheck = [&](const Snapshot& seen)
   {
      for (int i = 0; i < 5; ++i)
      {
         if (!FaceMarginCheck(seen, Point{hand.x + 32 * i, hand.y}))
         {
            return false;
         }
      }
      const bool asked = ButtonCheck(seen, passX, passY);
      for (const Point& back : backs)
      {
         const bool hidden = asked && back.y < passY + 100;
         if (!hidden && BlueShareGet(seen, Point{back.x + 24, back.y}, 20, 40) < 0.3)
         {
            return false;
         }
      }
      return (WhiteShareGet(seen, kitty, 30, 40) > 0.3 || TrumpIndicatorCheck(seen)) &&
             TextShownCheck(seen, static_cast<int>(team.x), static_cast<int>(team.y) + 56, 200, 24);
   };
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Euchre is the eighteenth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(17));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "EuchreNotDealt.png"));
   ScreenKeep(lastShot, screens + "/EuchreDealt.png", 960);

   // The bid popup, when the human is asked: the turned card ordered up in the first round, Hearts
   // or Spades (one of them is not the turned-down suit) in the second. Otherwise the human's
   // cards in turn: one click discards the dealer's sixth card or plays a legal one.
   bool popupKept = false;
   int clicks = 0;
   const bool played = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (WhiteShareGet(seen, trick, 30, 40) > 0.3)
          {
             return true;
          }
          if (ButtonCheck(seen, passX, passY))
          {
             if (!popupKept)
             {
                ScreenKeep(lastShot, screens + "/EuchreBid.png", 960);
                popupKept = true;
             }
             const int which = clicks++ % 3;
             x11.Click(window, which == 0 ? pickX : (which == 1 ? heartsX : spadesX),
                       which == 0 ? pickY : heartsY);
          }
          else
          {
             const int card = clicks++ % 6;
             x11.Click(window, hand.x + 32 * card - (card < 5 ? 24 : 0), hand.y + 10);
          }
          return false;
       },
       &shot);
   ASSERT_TRUE(played) << "no card of the human's reached its Trick pile";
   ScreenKeep(lastShot, screens + "/EuchrePlayed.png", 960);

   EXPECT_TRUE(TrumpIndicatorCheck(*shot)) << "no trump indicator";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
