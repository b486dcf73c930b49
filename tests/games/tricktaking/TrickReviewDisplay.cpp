// Skat's and Pinochle's trick reviews on screen with the shipped constants, layers and art, every
// seat a computer player: a few tricks in, the previous-trick review and the hand review write each
// seat's name and card value at the label's own scale, clear of each other and of the shown icons,
// in English and in Russian, and keep a screenshot of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/tricktaking/TrickReviewPopup.h"
#include "core/ReflectionTypeBasic.h"
#include "core/TextManager.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pinochle4PlayersPopups.h"
#include "games/tricktaking/Skat.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/ButtonWidget.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"
#include "tests/cardgame/tricktaking/TrickTableSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
bool OverlapCheck(const Box2F& a, const Box2F& b)
{
   return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The text manager's index of Russian.
u32 RussianIndexGet()
{
   for (u32 index = 0; TextManager::LanguageNameGet(index); index++)
   {
      if (std::string(TextManager::LanguageNameGet(index)) == "Russian")
      {
         return index;
      }
   }
   return 0;
}

class TrickReviewDisplayTest : public ::testing::Test
{
 protected:
   // The game's own layer and constants beside the review layers, a window, and the types.
   void Open(const char* gameLayer, const char* gameKey)
   {
      const std::string data = BuildDataFolderGet();
      ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/Minigames/" + gameKey + ".json")) << data;
      TrickTableTreeMake(harness, {gameLayer, "TrickReviewPrevious3Players", "TrickReviewHand3Players",
                                   "TrickReviewPrevious4Players", "TrickReviewHandPinochle4Players",
                                   "TrickTaking", "MessageBox", "MessageBoxOK", "Pinochle4PlayerBid",
                                   "Pinochle4PlayerMeld", "Pinochle4PlayersSuit", "Pinochle4PlayerResults"});
      harness.FileWrite(std::string("Scripts/Minigames/") + gameKey + ".json",
                        FileRead(data + "/Scripts/Minigames/" + gameKey + ".json"));
      ASSERT_TRUE(window.Open()) << "needs a display";
      CardWidgetTypesRegister();
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      PortraitTablesInit();
      TestTrickGameTypesRegister();
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      textManager.LanguageSet(&english);
      window.Close(harness, []() { PortraitTablesDeinit(); });
      ReflectionManager::Deinit();
   }

   // Every seat a computer player until the fourth trick is on, the meld display (Pinochle's) let
   // go on as the player would; then the human's seat is its own again, named as the reviews name
   // it.
   void TricksPlay(TrickTakingGame& game)
   {
      std::vector<bool> human;
      for (i32 i = 0; i < game.players.count; ++i)
      {
         human.push_back(game.players[i]->human);
         game.players[i]->human = false;
      }
      bool reached = false;
      for (i32 frame = 0; frame < 60000 && !reached; ++frame)
      {
         reached = game.trickIndexCurrent >= 3 && game.actionQueue.count == 0;
         auto* melds = PopupManager::popups.count > 0
                           ? dynamic_cast<Pinochle4PlayersMeldPopup*>(
                                 PopupManager::popups[PopupManager::popups.count - 1])
                           : nullptr;
         if (melds && GUIManager::transitionsRunning == 0)
         {
            melds->DonePress();
         }
         CardTableWindow::FrameRun(harness);
      }
      for (i32 i = 0; i < game.players.count; ++i)
      {
         game.players[i]->human = human[static_cast<size_t>(i)];
      }
      ASSERT_TRUE(reached) << "the fourth trick never came";
   }

   void TransitionsFinish()
   {
      for (i32 frame = 0; frame < 600 && GUIManager::transitionsRunning > 0; ++frame)
      {
         CardTableWindow::FrameRun(harness);
      }
      CardTableWindow::FrameRun(harness);
   }

   // The open review's seats: every name and card value drawn unshrunk, and no two of them nor a
   // shown icon on one another.
   void SeatsCheck(TrickReviewPopup* review, i32 seats, const std::string& what)
   {
      ASSERT_NE(review, nullptr) << what;
      ASSERT_NE(review->trickContainer, nullptr) << what;
      std::vector<std::pair<std::string, Box2F>> marks;
      for (i32 i = 0; i < review->trickContainer->ChildCountGet(); ++i)
      {
         Widget* child = review->trickContainer->ChildGetAt(i);
         const std::string name = child->NameGet() ? child->NameGet() : "";
         const Point2F at = child->PositionAbsoluteGet();
         if (auto* label = dynamic_cast<LabelWidget*>(child))
         {
            if (!label->VisibleCheck() || !label->TextGet() || !*label->TextGet())
            {
               continue;
            }
            const Point2F drawn = label->TextScaleEffectiveGet();
            EXPECT_TRUE(drawn.x == label->TextScaleGet().x && drawn.y == label->TextScaleGet().y)
                << what << " " << name << " \"" << label->TextGet() << "\" is shrunk to " << drawn.x;
            const Box2F box = label->TextBoundsGet();
            marks.emplace_back(name, Box2F{at.x + box.x, at.y + box.y, box.width, box.height});
         }
         else if (child->VisibleCheck() && name.find("Icon") != std::string::npos)
         {
            const Box2F box = child->BoundsGet();
            marks.emplace_back(name, Box2F{at.x + box.x, at.y + box.y, box.width, box.height});
         }
      }
      i32 names = 0;
      for (const auto& mark : marks)
      {
         names += mark.first.rfind("PlayerName", 0) == 0 ? 1 : 0;
      }
      EXPECT_EQ(names, seats) << what << ": every seat is named";
      for (size_t a = 0; a < marks.size(); ++a)
      {
         for (size_t b = a + 1; b < marks.size(); ++b)
         {
            EXPECT_FALSE(OverlapCheck(marks[a].second, marks[b].second))
                << what << ": " << marks[a].first << " overlaps " << marks[b].first;
         }
      }
   }

   // Both reviews of the game's current hand, in English and in Russian.
   void ReviewsShow(TrickTakingGame& game, const char* key)
   {
      for (const u32* shown : {&english, &russian})
      {
         textManager.LanguageSet(shown);
         textManager.OnLanguageChange();
         // As the program's language event does through the running game state: the panels' lines
         // are written anew in the language now shown.
         game.TextsRefresh();
         const std::string language = TextManager::LanguageNameGet(*shown);
         PopupManager::CloseAll();
         TransitionsFinish();
         game.TrickReviewShow();
         ASSERT_GT(PopupManager::popups.count, 0) << "no previous-trick review";
         TransitionsFinish();
         SeatsCheck(dynamic_cast<TrickReviewPopup*>(PopupManager::popups[PopupManager::popups.count - 1]),
                    game.players.count, std::string(key) + " previous trick in " + language);
         TableShot((std::string(key) + "ReviewPrevious-" + language).c_str());
         PopupManager::CloseAll();
         TransitionsFinish();
         game.TrickReviewHandShow();
         ASSERT_GT(PopupManager::popups.count, 0) << "no hand review";
         TransitionsFinish();
         SeatsCheck(dynamic_cast<TrickReviewPopup*>(PopupManager::popups[PopupManager::popups.count - 1]),
                    game.players.count, std::string(key) + " hand in " + language);
         TableShot((std::string(key) + "ReviewHand-" + language).c_str());
      }
      PopupManager::CloseAll();
   }

   // What the text manager reads its language from while a test runs.
   const u32 english = 0;
   const u32 russian = RussianIndexGet();
   CardGameHarness harness;
   CardTableWindow window;
   // The game a test enters, left with the window after the test.
   Skat skat;
   Pinochle4Players pinochle;
};

TEST_F(TrickReviewDisplayTest, SkatsReviewsNameEverySeatUnshrunk)
{
   ASSERT_NO_FATAL_FAILURE(Open("NonSolitaireFrontendBasedCardGame", "Skat"));
   ReflectionTypeInt::EnumerationRegister<SkatAnnouncementType>("Corvale::SkatAnnouncementType");
   ReflectionTypeInt::EnumerationRegister<SkatContractType>("Corvale::SkatContractType");
   ReflectionTypeInt::EnumerationRegister<SkatState>("Corvale::SkatState");
   SkatPlayer::ReflectionRegister();
   Skat::ReflectionRegister();
   harness.Enter(&skat, 2024, 77);
   harness.cardGame = &skat;
   ASSERT_NO_FATAL_FAILURE(TricksPlay(skat));
   ReviewsShow(skat, "Skat");
}

TEST_F(TrickReviewDisplayTest, PinochlesReviewsNameEverySeatUnshrunk)
{
   ASSERT_NO_FATAL_FAILURE(Open("Pinochle4Player", "Pinochle4Players"));
   DocumentTableTypeRegister<PinochleMeld*>("Table<PinochleMeld*>");
   PinochleMeld::ReflectionRegister();
   Pinochle4PlayersPlayer::ReflectionRegister();
   Pinochle4PlayersTeam::ReflectionRegister();
   Pinochle4Players::ReflectionRegister();
   harness.Enter(&pinochle, 2024, 77);
   harness.cardGame = &pinochle;
   ASSERT_NO_FATAL_FAILURE(TricksPlay(pinochle));
   ReviewsShow(pinochle, "Pinochle");
}

// Pinochle's team panels and its results draw every name and line the game writes at full size,
// beside their full-size neighbours, in German and Russian.
TEST_F(TrickReviewDisplayTest, PinochlesTeamPanelsAndResultsDrawTheirLinesUnshrunk)
{
   ASSERT_NO_FATAL_FAILURE(Open("Pinochle4Player", "Pinochle4Players"));
   DocumentTableTypeRegister<PinochleMeld*>("Table<PinochleMeld*>");
   PinochleMeld::ReflectionRegister();
   Pinochle4PlayersPlayer::ReflectionRegister();
   Pinochle4PlayersTeam::ReflectionRegister();
   Pinochle4Players::ReflectionRegister();
   harness.Enter(&pinochle, 2024, 77);
   harness.cardGame = &pinochle;
   ASSERT_NO_FATAL_FAILURE(TricksPlay(pinochle));
   // A bid won: its team's panel shows the bid beside the score.
   ASSERT_NE(pinochle.BidWinnerGet(), nullptr);
   static const u32 german = 4;
   const auto unshrunkCheck = [](Widget* root, const std::string& what)
   {
      i32 lines = 0;
      std::vector<Widget*> pending{root};
      while (!pending.empty())
      {
         Widget* widget = pending.back();
         pending.pop_back();
         if (auto* container = dynamic_cast<ContainerWidget*>(widget))
         {
            for (i32 i = 0; i < container->ChildCountGet(); ++i)
            {
               pending.push_back(container->ChildGetAt(i));
            }
         }
         // The names and lines, not the buttons' captions.
         auto* label = dynamic_cast<LabelWidget*>(widget);
         if (!label || dynamic_cast<ButtonWidget*>(widget) || !label->VisibleCheck() || !label->TextGet() ||
             !*label->TextGet())
         {
            continue;
         }
         ++lines;
         const Point2F drawn = label->TextScaleEffectiveGet();
         EXPECT_TRUE(drawn.x == label->TextScaleGet().x && drawn.y == label->TextScaleGet().y)
             << what << " " << (label->NameGet() ? label->NameGet() : "") << " \"" << label->TextGet()
             << "\" is shrunk to " << drawn.x;
      }
      return lines;
   };
   for (const u32* shown : {&german, &russian})
   {
      textManager.LanguageSet(shown);
      textManager.OnLanguageChange();
      pinochle.TextsRefresh();
      const std::string language = TextManager::LanguageNameGet(*shown);
      PopupManager::CloseAll();
      TransitionsFinish();
      ASSERT_EQ(pinochle.teamPanels.count, 2);
      for (ContainerWidget* panel : {pinochle.teamPanels[0], pinochle.teamPanels[1]})
      {
         EXPECT_EQ(unshrunkCheck(panel, "Pinochle's team panel in " + language), 3);
      }
      TableShot(("PinochleTeamPanels-" + language).c_str());
      pinochle.ResultsShow();
      TransitionsFinish();
      Widget* results = GUIManager::WidgetGetByPath("Pinochle4PlayerResults.Panel");
      ASSERT_NE(results, nullptr);
      EXPECT_GE(unshrunkCheck(results, "Pinochle's results in " + language), 12);
      TableShot(("PinochleResults-" + language).c_str());
   }
   PopupManager::CloseAll();
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
