// Hearts on screen with the shipped constants, layers and generated art: the player's fanned
// hand, three face-down hands, the panels with faces, the raised passing choice and a trick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/PlayerPanelWidget.h"
#include "core/TextManager.h"
#include "games/tricktaking/Hearts.h"
#include "games/tricktaking/HeartsResultsPopup.h"
#include "games/tricktaking/HeartsTrickReviewHandPopup.h"
#include "gui/widgets/ToggleButtonWidget.h"
#include "gui/widgets/WidgetChildSprite.h"
#include "platform/sprite/SpriteAnimation.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "platform/window/Screen.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"
#include "tests/cardgame/tricktaking/TrickTableSupport.h"
#include "tests/platform/SpriteTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
class HeartsTableDisplayTest : public ::testing::Test
{
 protected:
   // SetUp copies the shipped Hearts.json from the build's data folder into the harness, so the
   // game reads the real rules data. The existence check comes first so that missing build data
   // fails with the folder path in the message.
   void SetUp() override
   {
      const std::string data = BuildDataFolderGet();
      ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/Minigames/Hearts.json")) << data;
      TrickTableTreeMake(harness, {"NonSolitaireFrontendBasedCardGame", "TrickReviewPrevious4Players",
                                   "TrickReviewHand4Players", "TrickTaking", "MessageBoxOK", "HeartsResults",
                                   "MessageBox", "TrickReviewHandHearts"});
      harness.FileWrite("Scripts/Minigames/Hearts.json", FileRead(data + "/Scripts/Minigames/Hearts.json"));

      // Without a display the assertion ends SetUp here, before any registration. Google Test
      // still runs TearDown afterwards.
      ASSERT_TRUE(window.Open()) << "needs a display";
      // The widget, portrait and reflection registrations come before harness.Enter, so the game's
      // widget and reflected types are known when it starts.
      CardWidgetTypesRegister();
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      PortraitTablesInit();
      TestTrickGameTypesRegister();
      HeartsPlayer::ReflectionRegister();
      Hearts::ReflectionRegister();
      harness.Enter(&game, 2024, 77);
      harness.cardGame = &game;
   }

   void TearDown() override
   {
      // TearDown closes popups, then closes the window with a callback that deinitializes the
      // portrait tables, and deinitializes reflection last. This is roughly the reverse of SetUp's
      // order.
      PopupManager::CloseAll();
      window.Close(harness, []() { PortraitTablesDeinit(); });
      ReflectionManager::Deinit();
   }

   // Forwards to CardTableWindow::RunUntil with this fixture's harness. The tests assert a true
   // result as the condition having been reached.
   template <class Condition> bool RunUntil(Condition condition)
   {
      return CardTableWindow::RunUntil(harness, condition);
   }

   // On the human's turn, its first legal card chosen as a double-click chooses it.
   void HumanLegalChoose()
   {
      CardPile* hand = game.PlayerHandGet(game.players[0]);
      // The guard lets this helper be called on every polling step. It posts nothing while another
      // seat is active, while the human may not act, or while earlier actions are still queued, so
      // each turn gets at most one post.
      if (!game.HumanMayActCheck() || game.playerActiveID != 0 || game.actionQueue.count != 0)
      {
         return;
      }
      // Scans the hand in order and posts only the first card that CardLegalCheck accepts. If no
      // card is legal, nothing is posted.
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         if (game.CardLegalCheck(hand->cards[i]))
         {
            harness.ChoosePost(hand->cards[i]);
            return;
         }
      }
   }

   static std::string AnimationGet(SpriteWidget* sprite)
   {
      // Any null link in the chain yields an empty string, so a comparison against an expected
      // sprite name fails rather than dereferencing null.
      return sprite && sprite->sprite && sprite->sprite->animation && sprite->sprite->animation->name
                 ? sprite->sprite->animation->name
                 : "";
   }

   void Shot(const char* name) { TableShot(name); }

   CardGameHarness harness;
   Hearts game;
   CardTableWindow window;
};

TEST_F(HeartsTableDisplayTest, PassingThenPlayingACard)
{
   ASSERT_EQ(game.playerPanels.count, 4);
   ASSERT_TRUE(game.players[0]->human);
   // The first wait is for the human's passing turn to show the button. The second wait is for the
   // game to stop being busy, so the hand is read only after dealing has settled.
   ASSERT_TRUE(RunUntil([this]() { return game.passCardsButton && game.passCardsButton->VisibleCheck(); }))
       << "the pass button comes with the human's passing turn";
   ASSERT_TRUE(RunUntil([this]() { return !game.BusyCheck(); }));
   CardPile* hand = game.PlayerHandGet(game.players[0]);
   ASSERT_EQ(hand->cards.count, 13);
   // Seats 1 to 3 must be face-down and only seat 0's thirteen cards face-up.
   for (i32 p = 1; p < 4; ++p)
   {
      const CardPile* other = game.PlayerHandGet(game.players[p]);
      for (i32 i = 0; i < other->cards.count; ++i)
      {
         EXPECT_FALSE(other->cards[i]->faceUp) << "seat " << p;
      }
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      EXPECT_TRUE(hand->cards[i]->faceUp);
   }
   Shot("HeartsPassing");
   // Chooses cards at indexes 0, 2 and 4. The button is checked before each choice, that is with
   // 0, 1 and 2 cards selected, and it must be disabled every time. It is enabled only after the
   // third choice and a frame.
   for (i32 i = 0; i < 3; ++i)
   {
      EXPECT_FALSE(game.passCardsButton->EnabledCheck()) << "enabled only at three";
      harness.ChoosePost(hand->cards[2 * i]);
      ASSERT_TRUE(RunUntil([this]() { return game.actionQueue.count == 0; }));
   }
   CardTableWindow::FrameRun(harness);
   EXPECT_TRUE(game.passCardsButton->EnabledCheck());
   ASSERT_TRUE(RunUntil([this]() { return !game.CardsAnimatingCheck(); }));
   Shot("HeartsSelected");
   // Kept for a load in this passing turn at the end.
   JSONTest::ValuePointer passing(JSONValue::New(HEAP_DEFAULT));
   ASSERT_TRUE(game.Save(passing.get()));
   // Records every seat's passed IDs and the human's selected IDs before the pass command, so the
   // Load at the end can be compared against this state.
   std::vector<std::vector<i32>> passedBefore(4);
   std::vector<i32> selectedBefore;
   for (i32 p = 0; p < 4; ++p)
   {
      const HeartsPlayer* seat = dynamic_cast<HeartsPlayer*>(game.players[p]);
      for (i32 j = 0; j < seat->cardsPassedIDs.count; ++j)
      {
         passedBefore[p].push_back(seat->cardsPassedIDs[j]);
      }
   }
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         selectedBefore.push_back(hand->cards[i]->id);
      }
   }
   game.CommandCodePost(COMMAND_PASS_CARDS, 0);
   ASSERT_TRUE(RunUntil([this]() { return game.passingComplete; }));

   // The human plays its turn's legal card by choosing it, as a double-click does.
   CardPile* trick = game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, 0);
   // Stops at the first card in the trick, whoever leads it. Until then each poll offers the
   // human's first legal card.
   ASSERT_TRUE(RunUntil(
       [&]()
       {
          if (trick->cards.count > 0)
          {
             return true;
          }
          HumanLegalChoose();
          return false;
       }));
   ASSERT_TRUE(RunUntil([this]() { return !game.CardsAnimatingCheck(); }));
   Shot("HeartsTrick");
   EXPECT_TRUE(trick->cards[0]->faceUp);
   for (i32 i = 0; i < 4; ++i)
   {
      PlayerPanelWidget* widget = game.playerPanels[i]->widget;
      ASSERT_NE(widget, nullptr);
      ASSERT_GT(widget->textLines.count, 1);
      EXPECT_STREQ(widget->textLines[1]->TextGet(), "0") << "line 1 is the score";
   }

   // The hand played out by choosing a legal card at each turn: the results show its points.
   HeartsResultsPopup& results = HeartsResultsPopup::instance;
   // Each poll offers the human's legal card until the results popup is open, which plays out the
   // rest of the hand.
   ASSERT_TRUE(RunUntil(
       [&]()
       {
          if (PopupManager::IndexGet(&results) >= 0)
          {
             return true;
          }
          HumanLegalChoose();
          return false;
       }));
   // Waits for GUI transitions to finish so the shot and the widget reads see the popup at rest.
   ASSERT_TRUE(RunUntil([]() { return GUIManager::transitionsRunning == 0; }));
   Shot("HeartsResults");
   ASSERT_NE(results.layer, nullptr);
   i32 total = 0;
   for (i32 i = 0; i < 4; ++i)
   {
      const std::string index = std::to_string(i);
      auto* change = dynamic_cast<NumberLabelWidget*>(
          results.layer->DescendantGetByPath(("Panel.ScoreChange" + index).c_str()));
      auto* score = dynamic_cast<NumberLabelWidget*>(
          results.layer->DescendantGetByPath(("Panel.Score" + index).c_str()));
      ASSERT_TRUE(change && score);
      // After the first hand, both the change and the running score equal each seat's
      // minigameScore.
      EXPECT_EQ(change->ValueGet(), game.players[i]->minigameScore)
          << "the first hand's points are the score";
      EXPECT_EQ(score->ValueGet(), game.players[i]->minigameScore);
      total += game.players[i]->minigameScore;
   }
   // The usual hand total is 26: thirteen hearts at one point each plus 13 for the queen of
   // spades. A total of 78 is 3 × 26, when one seat takes every point card and each of the other
   // three scores 26.
   EXPECT_TRUE(total == 26 || total == 78) << total;
   auto* title = dynamic_cast<LabelWidget*>(results.layer->DescendantGetByPath("Panel.Title"));
   ASSERT_NE(title, nullptr);
   EXPECT_STREQ(title->TextGet(), textManager.TextGet("Scores"));

   // The hand's review from the results, with the page of the cards passed to the left.
   auto* reviewButton =
       dynamic_cast<PressButtonWidget*>(results.layer->DescendantGetByPath("Panel.TrickReviewHand"));
   ASSERT_NE(reviewButton, nullptr);
   // Calls the button's click handler directly with its user data. The review opened is then the
   // last popup in the list.
   reviewButton->onClick(reviewButton, reviewButton->onClickUserData);
   auto* review =
       dynamic_cast<HeartsTrickReviewHandPopup*>(PopupManager::popups[PopupManager::popups.count - 1]);
   ASSERT_NE(review, nullptr);
   ASSERT_TRUE(review->passingContainer && review->passingButton);
   // Each card's points under it, over the hand's thirteen tricks: every heart reads "1 point".
   i32 onePoint = 0;
   for (i32 trick = 0; trick < 13; ++trick)
   {
      // The Next clicks move trickShown from 0 up to 12 in step with the loop.
      ASSERT_EQ(review->trickShown, trick);
      for (i32 i = 0; i < 4; ++i)
      {
         const std::string name = "CardValue" + std::to_string(i);
         auto* value = dynamic_cast<LabelWidget*>(review->trickContainer->ChildGetByName(name.c_str()));
         ASSERT_NE(value, nullptr) << name;
         const std::string text = value->TextGet();
         const int points = std::atoi(text.c_str());
         // The label must read "1 point" for exactly one point and "N points" otherwise, for
         // example "0 points" or "13 points".
         EXPECT_EQ(text, std::to_string(points) + (points == 1 ? " point" : " points"));
         onePoint += points == 1 ? 1 : 0;
      }
      TrickReviewHandPopup::OnNextClick(nullptr, review);
   }
   EXPECT_EQ(onePoint, 13);
   // Thirteen Previous clicks step back from the position reached after thirteen Next clicks. The
   // passing button is then visible, but its container stays hidden until it is toggled.
   for (i32 trick = 0; trick < 13; ++trick)
   {
      TrickReviewHandPopup::OnPreviousClick(nullptr, review);
   }
   EXPECT_TRUE(review->passingButton->VisibleCheck());
   EXPECT_FALSE(review->passingContainer->VisibleCheck());
   // Each passing sprite is named Card<seat>_<j>. For example, Card2_1 must show the animation for
   // seat 2's second passed card.
   for (i32 i = 0; i < 4; ++i)
   {
      const HeartsPlayer* seat = dynamic_cast<HeartsPlayer*>(game.players[i]);
      ASSERT_EQ(seat->cardsPassedIDs.count, 3);
      for (i32 j = 0; j < 3; ++j)
      {
         const Card* card = game.CardGet(seat->cardsPassedIDs[j]);
         const std::string name = "Card" + std::to_string(i) + "_" + std::to_string(j);
         EXPECT_EQ(AnimationGet(
                       dynamic_cast<SpriteWidget*>(review->passingContainer->ChildGetByName(name.c_str()))),
                   CardSpriteNameGet(card->rank, card->suit));
      }
   }
   review->passingButton->OnSet(true);
   ASSERT_TRUE(RunUntil([]() { return GUIManager::transitionsRunning == 0; }));
   EXPECT_TRUE(review->passingContainer->VisibleCheck());
   // Counts hand cards whose red channel is not 255. Twelve is 4 seats × 3 passed cards.
   i32 tinted = 0;
   for (i32 i = 0; i < review->handCardsContainer->ChildCountGet(); ++i)
   {
      const ColorRGBA8 color = review->handCardsContainer->ChildGetAt(i)->ColorGet();
      tinted += color.r != 255 ? 1 : 0;
   }
   EXPECT_EQ(tinted, 12) << "the passed cards take the review's highlight";
   Shot("HeartsReviewPassing");
   review->passingButton->OnSet(false);
   CardTableWindow::FrameRun(harness);
   EXPECT_FALSE(review->passingContainer->VisibleCheck());
   PopupManager::Close(review);
   // The pass direction is forced to none to check that the review then has no passing page. It is
   // restored afterwards, so that OK deals with the real direction.
   const i32 direction = game.passDirection;
   game.passDirection = HEARTS_PASS_NONE;
   game.TrickReviewHandShow();
   review = dynamic_cast<HeartsTrickReviewHandPopup*>(PopupManager::popups[PopupManager::popups.count - 1]);
   ASSERT_NE(review, nullptr);
   EXPECT_FALSE(review->passingButton->VisibleCheck()) << "no passing page for a hand without passing";
   PopupManager::Close(review);
   game.passDirection = direction;

   // OK deals the next hand.
   results.onOK(&results, nullptr, results.onOKUserData);
   EXPECT_LT(PopupManager::IndexGet(&results), 0);
   EXPECT_EQ(game.passDirection, HEARTS_PASS_RIGHT);

   // At the game's end a tie for the lowest score is a draw.
   game.gameResult = MINIGAME_RESULT_DRAWN;
   game.ResultsShow();
   ASSERT_NE(results.layer, nullptr);
   title = dynamic_cast<LabelWidget*>(results.layer->DescendantGetByPath("Panel.Title"));
   ASSERT_NE(title, nullptr);
   EXPECT_STREQ(title->TextGet(), textManager.TextGet("DefaultDraw"));
   game.players[2]->minigameWinner = true;
   // Hiding before showing again makes the popup rebuild its title from the changed winner flag.
   game.ResultsHide();
   game.ResultsShow();
   title = dynamic_cast<LabelWidget*>(results.layer->DescendantGetByPath("Panel.Title"));
   EXPECT_EQ(std::string(title->TextGet()),
             std::string(game.players[2]->DisplayNameGet()) + textManager.TextGet("DefaultWins"));

   // A game loaded in the human's passing turn shows the pass button with the choice kept.
   game.ResultsHide();
   // Loads the snapshot taken with three cards chosen. Passing is no longer complete, and the pass
   // button is visible and enabled because the three selections are restored.
   ASSERT_TRUE(game.Load(passing.get()));
   CardTableWindow::FrameRun(harness);
   EXPECT_FALSE(game.passingComplete);
   EXPECT_TRUE(game.passCardsButton->VisibleCheck());
   EXPECT_TRUE(game.passCardsButton->EnabledCheck());
   hand = game.PlayerHandGet(game.players[0]);
   std::vector<i32> selectedAfter;
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      if (hand->cards[i]->selected)
      {
         selectedAfter.push_back(hand->cards[i]->id);
      }
   }
   EXPECT_EQ(selectedAfter, selectedBefore);
   for (i32 p = 0; p < 4; ++p)
   {
      const HeartsPlayer* seat = dynamic_cast<HeartsPlayer*>(game.players[p]);
      std::vector<i32> passedAfter;
      for (i32 j = 0; j < seat->cardsPassedIDs.count; ++j)
      {
         passedAfter.push_back(seat->cardsPassedIDs[j]);
      }
      EXPECT_EQ(passedAfter, passedBefore[p]) << "seat " << p;
   }
}

// The computers choose their passes on face-down hands: the choice is kept for the exchange but no
// outline may tell the human which cards are coming, while the human's own choice shows.
TEST_F(HeartsTableDisplayTest, ComputersPassingChoiceDrawsNoOutline)
{
   // Seats whose selected cards drew an outline, and those whose selected cards were seen at all.
   std::vector<i32> outlined(4, 0);
   std::vector<i32> selected(4, 0);
   bool shot = false;
   // The counts accumulate over every polling step. outlined[p] staying zero therefore means no
   // frame ever showed an outline on that seat's selected cards.
   auto outlinesCount = [&]()
   {
      for (i32 p = 0; p < 4; ++p)
      {
         const CardPile* hand = game.PlayerHandGet(game.players[p]);
         for (i32 i = 0; hand && i < hand->cards.count; ++i)
         {
            const Card* card = hand->cards[i];
            if (!card->selected)
            {
               continue;
            }
            selected[p]++;
            ASSERT_TRUE(card->widget && card->widget->selectedSprite);
            outlined[p] += card->widget->selectedSprite->VisibleCheck() ? 1 : 0;
         }
         // The screenshot is taken once: the first time a computer seat holds three selected cards
         // while nothing is animating.
         if (p > 0 && !shot && hand && hand->CardsSelectedCount() == 3 && !game.CardsAnimatingCheck())
         {
            Shot("HeartsComputerPassing");
            shot = true;
         }
      }
   };
   CardPile* hand = game.PlayerHandGet(game.players[0]);
   bool loaded = false;
   ASSERT_TRUE(RunUntil(
       [&]()
       {
          outlinesCount();
          if (game.passingComplete)
          {
             return true;
          }
          // Acts only on the human's own turn, with an empty queue and no card animating.
          if (!game.HumanMayActCheck() || game.playerActiveID != 0 || game.actionQueue.count != 0 ||
              game.CardsAnimatingCheck())
          {
             return false;
          }
          // Once in the human's turn: a load keeps every seat's choice, and must not show theirs.
          if (!loaded)
          {
             JSONTest::ValuePointer saved(JSONValue::New(HEAP_DEFAULT));
             EXPECT_TRUE(game.Save(saved.get()));
             EXPECT_TRUE(game.Load(saved.get()));
             loaded = true;
             return false;
          }
          if (hand->CardsSelectedCount() < 3)
          {
             // The index is the selected count × 4, so the choices are cards 0, 4 and 8; the pass
             // command follows once three are selected.
             harness.ChoosePost(hand->cards[hand->CardsSelectedCount() * 4]);
          }
          else
          {
             game.CommandCodePost(COMMAND_PASS_CARDS, 0);
          }
          return false;
       }));
   EXPECT_TRUE(loaded);
   // Without the shot, no frame showed a computer's full choice, and zero outlines would prove
   // nothing.
   EXPECT_TRUE(shot) << "no computer's choice of three was seen on screen";
   EXPECT_GT(outlined[0], 0) << "the human's choice is outlined";
   for (i32 p = 1; p < 4; ++p)
   {
      // Each computer seat must have had selected cards seen, so zero outlines is a real absence.
      EXPECT_GT(selected[p], 0) << "seat " << p << " chose no card to pass";
      EXPECT_EQ(outlined[p], 0) << "seat " << p << "'s face-down pass drew an outline";
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
