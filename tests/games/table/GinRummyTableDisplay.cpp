// Gin Rummy on screen with the shipped constants, layers and generated art: a hand the computer
// knocks stays on the table until Continue, the human's lay-offs tinted on the computer's melds, every
// corner index readable and nothing over the cards, in English, German and Russian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardWidget.h"
#include "cardgame/Command.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "core/ReflectionTypeObject.h"
#include "core/TextManager.h"
#include "games/table/GinRummy.h"
#include "games/table/GinRummyResultsPopup.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/WidgetChildSprite.h"
#include "platform/window/Screen.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/DocumentTestSupport.h"
#include "tests/cardgame/FannedIndexCheck.h"
#include "tests/cardgame/tricktaking/TrickTableSupport.h"
#include "tests/games/table/GinRummyTypes.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// A widget's box on screen joined with its shown descendants': what a panel or a button covers.
void ShownBoxJoin(Widget* widget, Box2F* joined, bool* any)
{
   // A hidden widget ends the walk for its whole subtree, so children of a hidden panel never join
   // the box, whatever their own flags say.
   if (!widget || !widget->visible)
   {
      return;
   }
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   // Bounds are an offset and size relative to the widget's absolute position. Zero-sized widgets,
   // such as bare containers, add no box, but their children are still visited below.
   if (bounds.width > 0.0f && bounds.height > 0.0f)
   {
      const Box2F box{at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height};
      // The first box found seeds the join. The caller's box starts empty, so `any` is the only
      // sign that `joined` holds a real area.
      if (!*any)
      {
         *joined = box;
      }
      else
      {
         // Right and bottom edges are taken before x and y move, because moving x first would
         // shift the old right edge. For example, joined {10,10,20,20} with box {0,5,15,10} gives
         // right 30 and bottom 30, then x 0, y 5, width 30 and height 25.
         const float right = std::max(joined->x + joined->width, box.x + box.width);
         const float bottom = std::max(joined->y + joined->height, box.y + box.height);
         joined->x = std::min(joined->x, box.x);
         joined->y = std::min(joined->y, box.y);
         joined->width = right - joined->x;
         joined->height = bottom - joined->y;
      }
      *any = true;
   }
   for (i32 i = 0; i < widget->ChildCountGet(); ++i)
   {
      ShownBoxJoin(widget->ChildGetAt(i), joined, any);
   }
}

// The comparisons are strict, so boxes that only share an edge do not overlap. For a {0,0,10,10}
// and b {10,0,5,5}, the test 10 < 0 + 10 fails, giving false.
bool OverlapCheck(const Box2F& a, const Box2F& b)
{
   return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string BoxText(const Box2F& box)
{
   // Each field is truncated toward zero and the four are joined by "|". The result is only used
   // in failure messages.
   return std::to_string(static_cast<int>(box.x)) + "|" + std::to_string(static_cast<int>(box.y)) + "|" +
          std::to_string(static_cast<int>(box.width)) + "|" + std::to_string(static_cast<int>(box.height));
}

class GinRummyTableDisplayTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      const std::string data = BuildDataFolderGet();
      // The shipped rules file must exist in the build's data folder; the test stops and prints
      // that folder if it is missing. Its text is then copied into the harness's files.
      ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/Minigames/GinRummy.json")) << data;
      TrickTableTreeMake(harness, {"NonSolitaireFrontendBasedCardGame", "GinRummy", "GinRummyResults",
                                   "MessageBoxOK", "Solitaire"});
      harness.FileWrite("Scripts/Minigames/GinRummy.json",
                        FileRead(data + "/Scripts/Minigames/GinRummy.json"));
      // An assertion in SetUp skips the test body, so machines without a display fail here rather
      // than inside the table code.
      ASSERT_TRUE(window.Open()) << "needs a display";
      textManager.LanguageSet(&language);
      CardWidgetTypesRegister();
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      PortraitTablesInit();
      GinRummyTypesRegister();
   }

   void TearDown() override
   {
      // Popups are closed before the window. The portrait tables are torn down inside the window's
      // close, and reflection is torn down last.
      PopupManager::CloseAll();
      window.Close(harness, []() { PortraitTablesDeinit(); });
      ReflectionManager::Deinit();
   }

   template <class Condition> bool RunUntil(Condition condition)
   {
      // The callers assert on this result and treat false as the condition never coming true.
      return CardTableWindow::RunUntil(harness, condition);
   }

   // The frame as the program draws it on the table's green, also kept beside the test program.
   static std::vector<u8> FrameDraw(const std::string& name)
   {
      // The clear counter is reset and the table's green is set before drawing. The read-back
      // pixels are saved as a PNG under the given name and also returned for the corner-index
      // check.
      screen.clearedThisFrame = 0;
      screen.ClearColorSet(ColorRGBA8{16, 72, 40, 255});
      screen.Clear();
      GUIManager::Draw();
      std::vector<u8> frame = FrameRead();
      ShotWriter::Save(frame, ProgramFolderGet() + "/" + name + ".png");
      return frame;
   }

   bool StillCheck()
   {
      // All three must hold together: no queued actions, no cards in motion and no GUI
      // transitions. Otherwise a pile or widget could be read halfway through a move.
      return game.actionQueue.count == 0 && !game.CardsAnimatingCheck() &&
             GUIManager::transitionsRunning == 0;
   }

   // The human holds eleven cards after his draw, the five of clubs to discard. The computer then
   // draws the ten of diamonds and knocks with the ace of clubs beside 4-5-6 of hearts, three nines
   // and J-Q-K of spades. The human lays off 3, 7 and 8 of hearts and the ten of spades, melds 2-3-4
   // of clubs and keeps 8D, TC and AD.
   void KnockAhead()
   {
      CardPile* stock = game.StockGet();
      CardPile* discard = game.DiscardPileGet();
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         // Each pass moves the pile's last card to the bottom of the stock until the pile is
         // empty. The stock itself is skipped, so afterwards every card lies in the stock.
         while (pile != stock && pile->cards.count > 0)
         {
            stock->CardInsert(0, pile->cards[pile->cards.count - 1]);
         }
      }
      for (i32 i = 0; i < stock->cards.count; ++i)
      {
         // All cards are turned face down, so only the cards placed below start from a set state.
         stock->cards[i]->FaceUpSet(false, false);
      }
      harness.CardsPlace(discard, {"TD"});
      // After this the ten of diamonds sits in the stock, where the computer's draw finds it. The
      // two of diamonds then becomes the discard.
      harness.CardsPlace(stock, {"TD"});
      harness.CardsPlace(discard, {"2D*"});
      harness.CardsPlace(game.PlayerHandGet(game.players[0]),
                         {"3H*", "7H*", "8H*", "TS*", "2C*", "3C*", "4C*", "8D*", "TC*", "AD*", "5C*"});
      harness.CardsPlace(game.PlayerHandGet(game.players[1]),
                         {"4H", "5H", "6H", "9C", "9D", "9S", "JS", "QS", "KS", "AC"});
      // These flags say that the offer and both first turns are over and that the human has
      // already drawn. The human's only remaining step is the discard of the eleventh card.
      game.nonDealerPassed = true;
      game.nonDealerFirstTurnEnded = true;
      game.dealerFirstTurnEnded = true;
      game.cardTaken = true;
      game.cardDiscarded = false;
      game.knocking = false;
      game.takenUpcardCardID = -1;
      game.history.Clear();
      // The first discard is recorded as the initial upcard, and history is cleared so that
      // nothing from the real deal remains.
      game.initialUpcardCardID = discard->cards[0]->id;
      game.PlayerActiveSet(game.players[0]->id);
      game.ButtonsUpdate();
      game.TextsRefresh();
   }

   u32 language = 0;
   CardGameHarness harness;
   GinRummy game;
   CardTableWindow window;
};

TEST_F(GinRummyTableDisplayTest, TheComputersKnockShowsTheHumansLayOffsOnItsMelds)
{
   std::string englishCaption;
   for (const char* languageName : {"English", "German", "Russian"})
   {
      SCOPED_TRACE(languageName);
      for (u32 i = 0; i < TEXT_LANGUAGE_COUNT; ++i)
      {
         // Each language index whose name matches overwrites `language`. If no name matches, the
         // previous value stays.
         language = std::strcmp(TextManager::LanguageNameGet(i), languageName) == 0 ? i : language;
      }
      textManager.OnLanguageChange();
      // The seeded deal only brings the game to the human's turn; KnockAhead then replaces every
      // card.
      harness.Enter(&game, 2024, 77);
      harness.cardGame = &game;
      ASSERT_TRUE(game.players[0]->human && !game.players[1]->human);
      // The deal done and the human to act, in the offer or his first turn.
      ASSERT_TRUE(
          RunUntil([this]() { return StillCheck() && game.playerActiveID == 0 && game.HumanMayActCheck(); }));
      KnockAhead();
      // Discarding the five of clubs ends the human's turn and leaves the computer to draw and
      // knock.
      harness.ChoosePost(harness.CardFind(5, SUIT_CLUBS));
      ASSERT_TRUE(RunUntil([this]() { return game.handReviewEnd != GIN_RUMMY_REVIEW_NONE && StillCheck(); }))
          << "the computer did not knock";
      const std::vector<u8> frame = FrameDraw(std::string("GinLayOff-") + languageName);
      GinRummyPlayer* computer = dynamic_cast<GinRummyPlayer*>(game.players[1]);
      GinRummyPlayer* human = dynamic_cast<GinRummyPlayer*>(game.players[0]);
      ASSERT_TRUE(computer && human);
      EXPECT_TRUE(computer->knocker);
      // The computer's deadwood is its unmelded ace of clubs, worth 1. The human's is 8D + TC + AD
      // = 8 + 10 + 1 = 19, once 2-3-4 of clubs is melded and four cards are laid off.
      EXPECT_EQ(computer->deadwood, 1);
      EXPECT_EQ(human->deadwood, 19);
      EXPECT_EQ(human->layOffPoints, 3 + 7 + 8 + 10);
      // The hand review stays on the table: the score sheet must not be open until Continue.
      EXPECT_LT(PopupManager::IndexGet(&GinRummyResultsPopup::instance), 0)
          << "the score sheet covers the table";

      // Each laid-off card lies in order on the computer's meld it extends.
      const struct
      {
         const char* card;
         const char* meld;
      } layoffs[] = {{"3H", "3H* 4H* 5H* 6H* 7H* 8H*"},
                     {"7H", "3H* 4H* 5H* 6H* 7H* 8H*"},
                     {"8H", "3H* 4H* 5H* 6H* 7H* 8H*"},
                     {"TS", "TS* JS* QS* KS*"}};
      // A character's position in these strings is passed as rank and suit. For example, 'A' is at
      // 1 and 'K' at 13, with 'X' filling index 0.
      static const std::string ranks = "XA23456789TJQK";
      static const std::string suits = "HSDC";
      for (const auto& layoff : layoffs)
      {
         const Card* card = harness.CardFind(static_cast<i32>(ranks.find(layoff.card[0])),
                                             static_cast<i32>(suits.find(layoff.card[1])));
         ASSERT_TRUE(card && card->pile) << layoff.card;
         EXPECT_EQ(card->pile->type, CARD_PILE_TYPE_MELD) << layoff.card;
         EXPECT_EQ(card->pile->ownerID, computer->id) << layoff.card << " lies in the human's row";
         // The pile text checks the order: each laid-off card sits at its rank's place inside the
         // meld it extends.
         EXPECT_EQ(CardGameHarness::PileText(card->pile), layoff.meld) << layoff.card;
         EXPECT_TRUE(card->widget && card->widget->visible) << layoff.card;
      }
      // The lay-offs are drawn with the marked tint, the knocker's own cards plain.
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         const CardPile* pile = game.cardPiles[p];
         for (i32 c = 0;
              pile->type == CARD_PILE_TYPE_MELD && pile->ownerID == computer->id && c < pile->cards.count;
              ++c)
         {
            const Card* card = pile->cards[c];
            bool laidOff = false;
            for (const auto& layoff : layoffs)
            {
               laidOff = laidOff || (card->rank == static_cast<i32>(ranks.find(layoff.card[0])) &&
                                     card->suit == static_cast<i32>(suits.find(layoff.card[1])));
            }
            ASSERT_TRUE(card->widget && card->widget->cardSprite && card->widget->cardSprite->sprite);
            const ColorRGBA8 drawn = card->widget->cardSprite->sprite->color;
            // Only red, green and blue are compared. Lay-offs must carry the marked tint and the
            // knocker's own cards the untinted white.
            const ColorRGBA8 wanted = laidOff ? CARD_MARKED_COLOR : ColorRGBA8{255, 255, 255, 255};
            EXPECT_TRUE(drawn.r == wanted.r && drawn.g == wanted.g && drawn.b == wanted.b)
                << CardGameHarness::PileText(pile) << " card " << c
                << (laidOff ? " is laid off" : " is the knocker's");
         }
      }

      // Every meld pile's covered cards show their whole corner index; no pile's cards reach into
      // another's, and none lie under a panel, the Continue button or a label.
      FannedIndexCheck indices(BuildDataFolderGet());
      std::vector<std::pair<std::string, Box2F>> piles;
      i32 covered = 0;
      i32 checked = 0;
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         if (pile->cards.count == 0)
         {
            continue;
         }
         if (pile->type == CARD_PILE_TYPE_MELD)
         {
            // Every card of a meld pile except its last is partly covered by the next one. For
            // example, the six-card heart run adds 5, and the index check must read all of them.
            covered += pile->cards.count - 1;
            checked += indices.PileCheck(frame, pile, game.CardFrontStyleGet());
         }
         Box2F box{};
         bool any = false;
         for (i32 c = 0; c < pile->cards.count; ++c)
         {
            ShownBoxJoin(pile->cards[c]->widget, &box, &any);
         }
         ASSERT_TRUE(any) << "pile " << pile->id << " shows no card";
         // Each pile's shown area must lie within the 960 by 720 screen.
         EXPECT_TRUE(box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= 960.0f &&
                     box.y + box.height <= 720.0f)
             << "pile " << pile->id << " " << BoxText(box) << " leaves the screen";
         piles.push_back({"pile " + std::to_string(pile->id) + " " + CardGameHarness::PileText(pile), box});
      }
      EXPECT_EQ(checked, covered);
      std::vector<std::pair<std::string, Widget*>> others = {{"Continue", game.continueButton},
                                                             {"common panel", game.commonPanel}};
      for (i32 i = 0; i < game.playerPanels.count; ++i)
      {
         others.push_back({"panel " + std::to_string(i), game.playerPanels[i]->widget});
      }
      others.push_back({"deadwood", GUIManager::WidgetGetByPath("GinRummy.DeadwoodLabel")});
      // Each pair of piles is compared once, since b starts after a. Each pile is also compared
      // with every other widget; a widget that shows no box passes.
      for (size_t a = 0; a < piles.size(); ++a)
      {
         for (size_t b = a + 1; b < piles.size(); ++b)
         {
            EXPECT_FALSE(OverlapCheck(piles[a].second, piles[b].second))
                << piles[a].first << " " << BoxText(piles[a].second) << " reaches " << piles[b].first << " "
                << BoxText(piles[b].second);
         }
         for (const auto& other : others)
         {
            Box2F box{};
            bool any = false;
            ShownBoxJoin(other.second, &box, &any);
            EXPECT_FALSE(any && OverlapCheck(piles[a].second, box))
                << piles[a].first << " " << BoxText(piles[a].second) << " lies under the " << other.first
                << " " << BoxText(box);
         }
      }

      // Continue, in the language and at its full size, brings the score sheet.
      PressButtonWidget* next = game.continueButton;
      ASSERT_NE(next, nullptr);
      EXPECT_TRUE(next->visible);
      const char* caption = textManager.TextGet("GinRummyContinue");
      ASSERT_NE(caption, nullptr);
      EXPECT_STREQ(next->TextGet(), caption);
      // A lower effective scale than the set scale would mean the caption was shrunk to fit the
      // button.
      EXPECT_FLOAT_EQ(next->TextScaleEffectiveGet().x, next->TextScaleGet().x) << "the caption is shrunk";
      // English comes first in the loop, so its caption is stored, and each later language's
      // caption must differ from it.
      if (englishCaption.empty())
      {
         englishCaption = caption;
      }
      else
      {
         EXPECT_NE(englishCaption, caption) << "Continue reads in English";
      }
      // Continue is posted as a command, as a click would be. The review must then end and the
      // score sheet open.
      game.CommandCodePost(COMMAND_CONTINUE, 0);
      ASSERT_TRUE(RunUntil([]() { return PopupManager::IndexGet(&GinRummyResultsPopup::instance) >= 0; }))
          << "Continue brought no score sheet";
      EXPECT_EQ(game.handReviewEnd, GIN_RUMMY_REVIEW_NONE);
      // The popup is closed and the game is left, so the next language enters a fresh table.
      PopupManager::CloseAll();
      harness.Leave();
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
