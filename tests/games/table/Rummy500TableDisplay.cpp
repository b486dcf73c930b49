// Rummy 500 on screen with the shipped constants, layers and generated art, in German and Russian:
// the player's hand of fourteen cards with one raised, the discards and the melds of both players lie
// off the players' panels and the buttons, and the computer's melds are tinted, every other card plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/profile/PortraitModel.h"
#include "app/profile/PortraitWidget.h"
#include "cardgame/Card.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardWidget.h"
#include "cardgame/PlayerPanel.h"
#include "cardgame/PlayerPanelWidget.h"
#include "core/ReflectionManager.h"
#include "core/TextManager.h"
#include "games/table/Rummy500.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/WidgetChildSprite.h"
#include "platform/window/Screen.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/DocumentTestSupport.h"
#include "tests/cardgame/tricktaking/TrickTableSupport.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
// A shown widget's box on screen joined with its shown descendants'.
void Rummy500ShownBoxJoin(Widget* widget, Box2F* joined, bool* any)
{
   // A hidden widget ends the walk, so a hidden parent keeps its whole subtree out of the join
   // even when its children are marked visible.
   if (!widget || !widget->visible)
   {
      return;
   }
   // Bounds are relative to the widget's absolute position, so the box on screen is that position
   // plus the bounds' offset.
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   // A zero-sized widget adds no box, but its children are still visited below.
   if (bounds.width > 0.0f && bounds.height > 0.0f)
   {
      const Box2F box{at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height};
      // The right and bottom edges are taken before x and y move. For example, joined 10|10|20|20
      // with box 5|40|10|10 gives right 30 and bottom 50, so the result is 5|10|25|40.
      if (*any)
      {
         const float right = std::max(joined->x + joined->width, box.x + box.width);
         const float bottom = std::max(joined->y + joined->height, box.y + box.height);
         joined->x = std::min(joined->x, box.x);
         joined->y = std::min(joined->y, box.y);
         joined->width = right - joined->x;
         joined->height = bottom - joined->y;
      }
      else
      {
         *joined = box;
      }
      *any = true;
   }
   for (i32 i = 0; i < widget->ChildCountGet(); ++i)
   {
      Rummy500ShownBoxJoin(widget->ChildGetAt(i), joined, any);
   }
}

// Each field is truncated to int and the four are joined as x|y|width|height for failure messages.
std::string Rummy500BoxText(const Box2F& box)
{
   return std::to_string(static_cast<int>(box.x)) + "|" + std::to_string(static_cast<int>(box.y)) + "|" +
          std::to_string(static_cast<int>(box.width)) + "|" + std::to_string(static_cast<int>(box.height));
}

class Rummy500TableDisplayTest : public ::testing::Test
{
 protected:
   // The built data folder's Rummy500 constants are copied into the harness, and a window must
   // open. The language, the widget types and the reflection records are set up before any game
   // enters.
   void SetUp() override
   {
      const std::string data = BuildDataFolderGet();
      ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/Minigames/Rummy500.json")) << data;
      TrickTableTreeMake(
          harness, {"NonSolitaireFrontendBasedCardGame", "Rummy500Results", "MessageBoxOK", "Solitaire"});
      harness.FileWrite("Scripts/Minigames/Rummy500.json",
                        FileRead(data + "/Scripts/Minigames/Rummy500.json"));
      // Fails on a machine where no display can be opened.
      ASSERT_TRUE(window.Open()) << "needs a display";
      textManager.LanguageSet(&language);
      CardWidgetTypesRegister();
      GUIManager::WidgetTypeRegister("Portrait", &PortraitWidgetCreate);
      PortraitTablesInit();
      FrameworkTypesRegister();
      Rummy500Player::ReflectionRegister();
      Rummy500::ReflectionRegister();
   }

   // Popups close before the window. The portrait tables are released inside the window's close
   // callback, and the reflection records are removed last.
   void TearDown() override
   {
      PopupManager::CloseAll();
      window.Close(harness, []() { PortraitTablesDeinit(); });
      ReflectionManager::Deinit();
   }

   // The table is still when no action is queued, no card is animating and no GUI transition runs.
   // Frames are drawn and measured only then.
   bool StillCheck()
   {
      return game.actionQueue.count == 0 && !game.CardsAnimatingCheck() &&
             GUIManager::transitionsRunning == 0;
   }

   // The frame as the program draws it on the table's green, also kept beside the test program.
   static void FrameDraw(const std::string& name)
   {
      // Clears to the table green, draws the GUI, reads the frame back and writes it as a PNG
      // named after the language.
      screen.clearedThisFrame = 0;
      screen.ClearColorSet(ColorRGBA8{16, 72, 40, 255});
      screen.Clear();
      GUIManager::Draw();
      ShotWriter::Save(FrameRead(), ProgramFolderGet() + "/" + name + ".png");
   }

   // The human to move with fourteen cards after his draw, the first of them selected; the
   // computer's set of kings and run of clubs and the human's run of hearts on the table, and a row
   // of discards.
   void TableArrange()
   {
      // Every card outside the stock goes back under the stock, taken from the top of each pile
      // and unselected, so the placements below start from a table with only the stock.
      CardPile* stock = game.StockGet();
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         while (pile != stock && pile->cards.count > 0)
         {
            Card* card = pile->cards[pile->cards.count - 1];
            card->SelectedSet(false);
            stock->CardInsert(0, card);
         }
      }
      for (i32 i = 0; i < stock->cards.count; ++i)
      {
         // Face down, so the stock shows its backs.
         stock->cards[i]->FaceUpSet(false, false);
      }
      harness.CardsPlace(
          game.PlayerHandGet(game.players[0]),
          {"2D*", "3D*", "4S*", "5S*", "6D*", "7D*", "8S*", "9S*", "TD*", "JS*", "QS*", "KD*", "AS*", "9D*"});
      harness.CardsPlace(game.PlayerHandGet(game.players[1]), {"2S", "3S", "4D", "5D"});
      harness.CardsPlace(game.DiscardPileGet(), {"2H*", "3H*", "4H*", "8D*", "AD*", "TS*"});
      harness.CardsPlace(game.MeldPileGet(0), {"KH*", "KS*", "KC*"});
      harness.CardsPlace(game.MeldPileGet(1), {"5H*", "6H*", "7H*"});
      harness.CardsPlace(game.MeldPileGet(2), {"8C*", "9C*", "TC*", "JC*"});
      auto* human = dynamic_cast<Rummy500Player*>(game.players[0]);
      auto* computer = dynamic_cast<Rummy500Player*>(game.players[1]);
      ASSERT_TRUE(human && computer);
      // Meld piles 0 and 2 are recorded as the computer's and pile 1 as the human's. The tint
      // check in the test expects exactly this split.
      for (i32 m : {0, 2})
      {
         for (i32 c = 0; c < game.MeldPileGet(m)->cards.count; ++c)
         {
            computer->meldedCardIDs.Insert(game.MeldPileGet(m)->cards[c]->id, computer->meldedCardIDs.count);
         }
      }
      for (i32 c = 0; c < game.MeldPileGet(1)->cards.count; ++c)
      {
         human->meldedCardIDs.Insert(game.MeldPileGet(1)->cards[c]->id, human->meldedCardIDs.count);
      }
      // Raises the hand's first card, as a selection shows on screen.
      game.PlayerHandGet(game.players[0])->cards[0]->SelectedSet(true);
      // Layout and card positions are set without animation, and the texts refreshed, so the frame
      // shows every card in its final place.
      game.MeldPilesLayout();
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         game.cardPiles[p]->CardsPositionUpdate(false);
      }
      game.TextsRefresh();
      game.CardAnimationsFinish();
   }

   // The index of the language to show. SetUp hands its address to the text manager, and the test
   // sets it before OnLanguageChange.
   u32 language = 0;
   CardGameHarness harness;
   Rummy500 game;
   CardTableWindow window;
};

TEST_F(Rummy500TableDisplayTest, TheFullHandAndTheMeldsClearThePanelsAndTheComputersMeldsAreTinted)
{
   for (const char* languageName : {"German", "Russian"})
   {
      SCOPED_TRACE(languageName);
      // Picks the index whose name matches. If none matches, language keeps its previous value.
      for (u32 i = 0; i < TEXT_LANGUAGE_COUNT; ++i)
      {
         language = std::strcmp(TextManager::LanguageNameGet(i), languageName) == 0 ? i : language;
      }
      textManager.OnLanguageChange();
      harness.Enter(&game, 2024, 77);
      harness.cardGame = &game;
      ASSERT_TRUE(game.players[0]->human && !game.players[1]->human);
      // Waits until the deal has settled and the human may act, so no later animation moves the
      // cards that TableArrange places.
      ASSERT_TRUE(CardTableWindow::RunUntil(
          harness, [this]() { return StillCheck() && game.playerActiveID == 0 && game.HumanMayActCheck(); }));
      TableArrange();
      // Buttons are updated first and then forced visible, so every button's box counts as a
      // sight.
      game.ButtonsUpdate();
      // Every button at once: Pass shows once the stock runs out, the undo buttons after a meld.
      for (PressButtonWidget* button : {game.passButton, game.undoButton, game.undoAllButton})
      {
         ASSERT_NE(button, nullptr);
         button->VisibleSet(true);
      }
      // A second wait lets the rearranged cards and the buttons settle before the frame is drawn.
      ASSERT_TRUE(CardTableWindow::RunUntil(harness, [this]() { return StillCheck(); }));
      FrameDraw(std::string("Rummy500Table-") + languageName);

      // What the player reads and presses beside the cards: the panels and the buttons.
      std::vector<std::pair<std::string, Box2F>> sights;
      // A panel that shows no box fails the test, since nothing could then be checked against it.
      for (i32 i = 0; i < game.playerPanels.count; ++i)
      {
         Box2F box{};
         bool any = false;
         Rummy500ShownBoxJoin(game.playerPanels[i]->widget, &box, &any);
         ASSERT_TRUE(any) << "panel " << i;
         sights.push_back({"panel " + std::to_string(i), box});
      }
      const std::pair<const char*, Widget*> buttons[] = {
          {"Pass", game.passButton}, {"Undo", game.undoButton}, {"Undo all", game.undoAllButton}};
      for (const auto& button : buttons)
      {
         Box2F box{};
         bool any = false;
         Rummy500ShownBoxJoin(button.second, &box, &any);
         // A button that shows nothing is left out, as no card can cover it.
         if (any)
         {
            sights.push_back({std::string(button.first) + " button", box});
         }
      }
      i32 piles = 0;
      // Each pile with cards is joined into one box from its card widgets and must miss every
      // panel and button.
      for (i32 p = 0; p < game.cardPiles.count; ++p)
      {
         CardPile* pile = game.cardPiles[p];
         if (pile->cards.count == 0)
         {
            continue;
         }
         Box2F box{};
         bool any = false;
         for (i32 c = 0; c < pile->cards.count; ++c)
         {
            Rummy500ShownBoxJoin(pile->cards[c]->widget, &box, &any);
         }
         ASSERT_TRUE(any) << "pile " << pile->id << " shows no card";
         piles++;
         for (const auto& sight : sights)
         {
            // Two boxes overlap when each starts before the other ends on both axes. Edges that
            // only touch, e.g. one box ending at x 100 and another starting at 100, do not count.
            EXPECT_FALSE(box.x < sight.second.x + sight.second.width && sight.second.x < box.x + box.width &&
                         box.y < sight.second.y + sight.second.height && sight.second.y < box.y + box.height)
                << "pile " << pile->id << " " << CardGameHarness::PileText(pile) << " "
                << Rummy500BoxText(box) << " lies on the " << sight.first << " "
                << Rummy500BoxText(sight.second);
         }
      }
      // Stock, discard pile, both hands and the three meld piles are seven piles holding cards
      // after TableArrange.
      EXPECT_GE(piles, 7);

      // The computer's melds carry the tint on screen; the human's meld and hand are plain.
      for (i32 m = 0; m < 3; ++m)
      {
         const CardPile* meld = game.MeldPileGet(m);
         for (i32 c = 0; c < meld->cards.count; ++c)
         {
            const Card* card = meld->cards[c];
            // The sprite's colour is what the draw uses; only red, green and blue are compared, so
            // alpha may differ.
            ASSERT_TRUE(card->widget && card->widget->cardSprite && card->widget->cardSprite->sprite);
            const ColorRGBA8 drawn = card->widget->cardSprite->sprite->color;
            // Pile 1 is the human's run and must stay white, while piles 0 and 2 are the
            // computer's and carry CARD_MARKED_COLOR.
            const ColorRGBA8 wanted = m == 1 ? ColorRGBA8{255, 255, 255, 255} : CARD_MARKED_COLOR;
            EXPECT_TRUE(drawn.r == wanted.r && drawn.g == wanted.g && drawn.b == wanted.b)
                << CardGameHarness::PileText(meld) << " card " << c;
         }
      }
      const CardPile* hand = game.PlayerHandGet(game.players[0]);
      for (i32 c = 0; c < hand->cards.count; ++c)
      {
         EXPECT_FALSE(hand->cards[c]->marked) << "the hand's card " << c;
      }
      // Each language leaves the game, so the next one enters it afresh.
      PopupManager::CloseAll();
      harness.Leave();
   }
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
