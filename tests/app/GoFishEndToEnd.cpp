// Go Fish in the running program: started from the main menu, the human's cards (five dealt, fewer
// once a computer has asked him for some) lie face up where the built constants put them; on the
// human's turn a click on one of them raises it, and a click on the left player's hand then brings
// cards into the human's hand (the asked cards or the stock's top).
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

// Half the Medium card's width and height, and the lift of the human's chosen card.
constexpr int GO_FISH_END_TO_END_HALF_W = 40;
constexpr int GO_FISH_END_TO_END_HALF_H = 56;

class GoFishEndToEnd : public MainMenuGameFixture
{
 protected:
   // The place of the hand owned by that player, and the step from one of its cards to the next.
   void HandGet(int owner, Point* at, Point* step)
   {
      const JSONValue* piles = game->ItemGet("CardPiles");
      for (int i = 0; i < piles->CountGet(); i++)
      {
         const JSONValue* pile = piles->ElementGet(i);
         const char* type = pile->ItemGet("Type")->StringValueGet();
         if (type && std::string(type) == "Hand" && pile->ItemGet("OwnerID")->IntValueGet() == owner)
         {
            const Corvale::Point2F position = pile->ItemGet("Position")->Point2FValueGet();
            const char* inherited = pile->ItemGet("Inherited")->StringValueGet();
            const JSONValue* offset = pile->ItemGet("CardPositionOffset");
            if (!pile->ItemStringCheck("CardPositionOffset") && inherited)
            {
               offset =
                   graphics->ItemGet("CardPileTemplates")->ItemGet(inherited)->ItemGet("CardPositionOffset");
            }
            const Corvale::Point2F delta = offset->Point2FValueGet();
            *at = Point{static_cast<int>(position.x), static_cast<int>(position.y)};
            *step = Point{static_cast<int>(delta.x), static_cast<int>(delta.y)};
            return;
         }
      }
      ADD_FAILURE() << "no hand of player " << owner;
   }

   // The visible strip of the human's nth card (the part the next card leaves uncovered).
   Point StripGet(int n)
   {
      return Point{human.x + step.x * n - GO_FISH_END_TO_END_HALF_W + step.x / 2, human.y};
   }

   // How many of the human's cards lie face up at their places, from the first on, with the felt
   // just beyond the last of them; 0 when the hand shows otherwise (a card face down or flying, or
   // more than five).
   int HandCountGet(const Snapshot& seen)
   {
      for (int count = 1; count <= 5; ++count)
      {
         bool faces = true;
         for (int n = 0; n < count && faces; ++n)
         {
            faces = WhiteShareGet(seen, StripGet(n), step.x / 2 - 4, GO_FISH_END_TO_END_HALF_H - 12) >= 0.35;
         }
         // The last card shows whole: its face up to its right edge, the felt just beyond.
         const int edge = human.x + step.x * (count - 1) + GO_FISH_END_TO_END_HALF_W;
         if (faces &&
             WhiteShareGet(seen, Point{edge - 8, human.y}, 4, GO_FISH_END_TO_END_HALF_H - 12) >= 0.35 &&
             WhiteShareGet(seen, Point{edge + 12, human.y}, 6, GO_FISH_END_TO_END_HALF_H - 12) < 0.1)
         {
            return count;
         }
      }
      return 0;
   }

   // The human's dealt hand at rest: his cards face up at their places, as many as in the look
   // before. Five are dealt, and before his first turn only a computer's ask changes them: one
   // moving first may take some before any look (on a loaded machine the looks come seconds
   // apart), and a book dealt to him leaves at once. No more than five: only his own asks bring
   // cards in, and an emptied hand is refilled with five.
   bool DealtCheck(const Snapshot& seen)
   {
      const int count = HandCountGet(seen);
      const bool rest = count > 0 && count == dealtCount;
      dealtCount = count;
      return rest;
   }

   // The face of a raised card fills the band just above the hand's top edge.
   bool RaisedCheck(const Snapshot& seen, int n)
   {
      return WhiteShareGet(seen, Point{StripGet(n).x, human.y - GO_FISH_END_TO_END_HALF_H - 10},
                           step.x / 2 - 6, 6) > 0.5;
   }

   int HandWidthGet(const Snapshot& seen)
   {
      int width = 0;
      for (int x = human.x - GO_FISH_END_TO_END_HALF_W; x < 960; x += 4)
      {
         width += WhiteShareGet(seen, Point{x, human.y + 20}, 1, 10) > 0.5 ? 4 : 0;
      }
      return width;
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> game = DocumentLoad("Scripts/Minigames/GoFish");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> graphics = DocumentLoad("Graphics/GraphicsConsts");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> build = DocumentLoad("Scripts/BuildConsts");
   const JSONValue* places = &JSONValue::nullValue;
   // The human's cards counted in the last look at the dealt table.
   int dealtCount = 0;
   Point human{};
   Point step{};
};

TEST_F(GoFishEndToEnd, TheHumanAsksTheLeftPlayerByTwoClicks)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + STEP_TIME;
   ASSERT_TRUE(game && graphics && build);
   places = BalloonPlacesGet(game.get(), build.get());
   ASSERT_EQ(places->CountGet(), 4) << "no balloon places";
   HandGet(0, &human, &step);
   Point left{}, leftStep{};
   HandGet(1, &left, &leftStep);
   ASSERT_GT(step.x, 0);
   const std::string screens = ScreensFolderGet();
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Go Fish is the sixth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(5));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(
       PlayUntil([&](const Snapshot& seen) { return DealtCheck(seen); }, &shot, "GoFishNotDealt.png"));
   ScreenKeep(lastShot, screens + "/GoFishDealt.png", 960);

   // The human's turn comes when the computers have asked; a computer's line is clicked away as a
   // player does, a click on the first card raises it once the human may act.
   int look = 0;
   const bool raised = ScreenWait(
       [&](const Snapshot& seen)
       {
          if (RaisedCheck(seen, 0))
          {
             return true;
          }
          Point balloon{};
          if (BalloonShownGet(seen, places, build.get(), &balloon))
          {
             x11.Click(window, balloon.x, balloon.y);
          }
          else if (look % 5 == 0)
          {
             x11.Click(window, StripGet(0).x, human.y);
          }
          look++;
          return false;
       },
       &shot);
   ScreenKeep(lastShot, screens + "/GoFishRaised.png", 960);
   ASSERT_TRUE(raised) << "the clicked card did not rise";

   // The ask: cards move into the human's hand (and a book made of them leaves it), so its width
   // changes from what it was at the click on the left hand. The answer, and the computers' turns
   // after it, are read and clicked away. A card seen raised may have been one flying past that
   // band on a slow machine, or a raise its turn's start took back: the card is clicked again
   // until it stands raised over two looks, and only then is the left hand clicked.
   look = 0;
   int raisedLooks = 0;
   int widthAsked = -1;
   const bool grown = ScreenWait(
       [&](const Snapshot& seen)
       {
          const int width = HandWidthGet(seen);
          if (widthAsked >= 0 && width != widthAsked)
          {
             return true;
          }
          raisedLooks = RaisedCheck(seen, 0) ? raisedLooks + 1 : 0;
          Point balloon{};
          if (BalloonShownGet(seen, places, build.get(), &balloon))
          {
             x11.Click(window, balloon.x, balloon.y);
          }
          else if (raisedLooks == 0 && look % 5 == 0)
          {
             x11.Click(window, StripGet(0).x, human.y);
          }
          else if (raisedLooks >= 2 && (widthAsked < 0 || look % 15 == 0))
          {
             widthAsked = width;
             x11.Click(window, left.x, left.y);
          }
          look++;
          return false;
       },
       &shot);
   ScreenKeep(lastShot, screens + "/GoFishAsked.png", 960);
   EXPECT_TRUE(grown) << "no card came into the human's hand after the ask";
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
