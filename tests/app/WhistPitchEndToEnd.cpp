// Whist and Pitch in one run of the program: from the main menu to Whist's dealt table (the
// human's fan, three hands of backs and the trump, turned or on the indicator) and a card of the
// human's, double-clicked, on its Trick pile; back through the quit question to Pitch.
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

class WhistPitchEndToEnd : public MainMenuGameFixture
{
 protected:
   // Pitch's bid popup shades the table: its white reads as grey 145 there.
   static constexpr double BID_SHADE_LIGHT = 0.55;

   // The others' backs beside their panels; a bid popup over the table's middle (asked) leaves
   // only the left hand in view, under its shade.
   bool BacksShownCheck(const Snapshot& seen, const JSONValue* game, bool asked = false)
   {
      for (int owner = 1; owner < 4; ++owner)
      {
         const Point back = PilePointGet(game, "Hand", owner, "OwnerID");
         if (!(asked && back.x > 200) &&
             BlueShareGet(seen, Point{back.x + 24, back.y}, 20, 40, asked ? BID_SHADE_LIGHT : 1.0) < 0.3)
         {
            return false;
         }
      }
      return true;
   }

   // The human's cards double-clicked in turn, from the left of the fan, until one lands on the
   // Trick pile; the fan steps by the pile's card offset.
   bool CardPlay(const JSONValue* game, int cards, int step,
                 const std::function<bool(const Snapshot&)>& ready, std::unique_ptr<Snapshot>* shot)
   {
      const Point hand = PilePointGet(game, "Hand", 0, "OwnerID");
      const Point trick = PilePointGet(game, "Trick", 0, "OwnerID");
      int tried = 0;
      return ScreenWait(
          [&](const Snapshot& seen)
          {
             if (WhiteShareGet(seen, trick, 30, 40) > 0.3)
             {
                return true;
             }
             if (ready(seen))
             {
                const int card = tried++ % cards;
                DoubleClick(Point{hand.x + step * card - (card < cards - 1 ? step - 8 : 0), hand.y + 10});
             }
             return false;
          },
          shot);
   }

   std::unique_ptr<JSONValue, void (*)(JSONValue*)> whist = DocumentLoad("Scripts/Minigames/Whist");
   std::unique_ptr<JSONValue, void (*)(JSONValue*)> pitch = DocumentLoad("Scripts/Minigames/Pitch");
};

TEST_F(WhistPitchEndToEnd, ACardOfEachFromTheMainMenu)
{
   if (!x11.fakeKeyEvent || !x11.fakeButtonEvent || !x11.fakeMotionEvent)
   {
      GTEST_SKIP() << "XTest is not available to press keys and buttons";
   }
   deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
   ASSERT_TRUE(whist && pitch);
   const std::string screens = ScreensFolderGet();
   const Point hand = PilePointGet(whist.get(), "Hand", 0, "OwnerID");
   const Point draw = PilePointGet(whist.get(), "Draw", -1, "SecondaryID");

   // The trump shows as the turned card on the Draw pile or, once the dealer holds it, on the
   // indicator; the human's fan is face up.
   auto dealtCheck = [&](const Snapshot& seen)
   {
      return BacksShownCheck(seen, whist.get()) &&
             FaceMarginCheck(seen, Point{hand.x + 32 * 6, hand.y}) &&
             (WhiteShareGet(seen, draw, 30, 40) > 0.3 || TrumpIndicatorCheck(seen));
   };
   ASSERT_NO_FATAL_FAILURE(MainMenuReach());
   // Whist is the twelfth entry of the main menu's games.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(11));
   std::unique_ptr<Snapshot> shot;
   ASSERT_NO_FATAL_FAILURE(PlayUntil(dealtCheck, &shot, "WhistNotDealt.png"));
   ScreenKeep(lastShot, screens + "/WhistDealt.png", 960);
   ASSERT_TRUE(CardPlay(
       whist.get(), 13, 32, [](const Snapshot&) { return true; }, &shot))
       << "no card of the human's reached its Trick pile";
   ScreenKeep(lastShot, screens + "/WhistPlayed.png", 960);
   EXPECT_TRUE(TrumpIndicatorCheck(*shot) || WhiteShareGet(*shot, draw, 30, 40) > 0.3) << "no trump shown";
   ASSERT_NO_FATAL_FAILURE(MainMenuReturn("Whist"));

   // Pitch sits four games below Whist: six cards each, the human's face up.
   ASSERT_NO_FATAL_FAILURE(SelectorStep(4));
   const Point pitchHand = PilePointGet(pitch.get(), "Hand", 0, "OwnerID");
   int passX = 0, passY = 0;
   ASSERT_TRUE(LayerFiles::CentreGet("PitchBid", "Panel.Bid0", &passX, &passY));
   ASSERT_NO_FATAL_FAILURE(PlayUntil(
       [&](const Snapshot& seen)
       {
          const bool asked = ButtonCheck(seen, passX, passY);
          for (int card = 0; card < 6; ++card)
          {
             if (!FaceMarginCheck(seen, Point{pitchHand.x + 32 * card, pitchHand.y},
                                  asked ? BID_SHADE_LIGHT : 1.0))
             {
                return false;
             }
          }
          return BacksShownCheck(seen, pitch.get(), asked);
       },
       &shot, "PitchNotDealt.png"));
   ScreenKeep(lastShot, screens + "/PitchDealt.png", 960);

   // The bid popup on the human's turn: the bids it may press are the ones above the highest so
   // far, so the enabled numbers run up to 5 without a gap, and the pass is always enabled. The
   // human passes; should everyone pass and the hand be dealt again, it bids 2 when it may.
   Point bids[4];
   for (int b = 2; b <= 5; ++b)
   {
      ASSERT_TRUE(LayerFiles::CentreGet("PitchBid", ("Panel.Bid" + std::to_string(b)).c_str(), &bids[b - 2].x,
                                        &bids[b - 2].y));
   }
   auto popupShownCheck = [&](const Snapshot& seen) { return ButtonCheck(seen, passX, passY); };
   auto enabledGet = [&](const Snapshot& seen, int b)
   { return BlueCheck(seen.At(bids[b].x - 38, bids[b].y)); };
   bool kept = false;
   bool passed = false;
   ASSERT_TRUE(ScreenWait(
       [&](const Snapshot& seen)
       {
          if (!popupShownCheck(seen))
          {
             return passed;
          }
          if (!kept)
          {
             ScreenKeep(lastShot, screens + "/PitchBid.png", 960);
             kept = true;
          }
          for (int b = 1; b < 4; ++b)
          {
             EXPECT_TRUE(!enabledGet(seen, b - 1) || enabledGet(seen, b)) << "bid " << b + 1 << " disabled";
          }
          // Pressed again until the popup leaves: a press while it slides in does nothing.
          x11.Click(window, passX, passY);
          passed = true;
          return false;
       },
       &shot))
       << "the bid popup never showed";
   // Should everyone pass, the hand is dealt again and the human bids 2 when it may.
   auto readyCheck = [&](const Snapshot& seen)
   {
      if (!popupShownCheck(seen))
      {
         return true;
      }
      const bool two = enabledGet(seen, 0);
      x11.Click(window, two ? bids[0].x : passX, two ? bids[0].y : passY);
      return false;
   };
   ASSERT_TRUE(CardPlay(pitch.get(), 6, 32, readyCheck, &shot))
       << "no card of the human's reached its Trick pile in Pitch";
   ScreenKeep(lastShot, screens + "/PitchPlayed.png", 960);
   Stop();
   EXPECT_EQ(FileRead(saveFolder + "/Log.txt"), "") << "the run logged a problem";
}
} // namespace
