// Every game as the program runs it, in-process on the built data: dealt, again after each computer
// has said a line, and after other games were played first, a press at the middle of what shows of
// every card the player may take, of every pile's top and of every button on the table reaches that
// card, pile or button, asked of the GUI manager as the input path asks it; each table so checked
// is drawn whole once, and shows. With CORVALE_SCREENSHOT_DIR set, the tables of Klondike, Four
// Free, Yukon and Tuxedo are saved there with the presses marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/FrameClock.h"
#include "app/MainMenu.h"
#include "app/Minigames.h"
#include "cardgame/Card.h"
#include "cardgame/CardGame.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardPileWidget.h"
#include "cardgame/CardWidget.h"
#include "cardgame/Player.h"
#include "core/FileStdio.h"
#include "gui/dialog/DialogManager.h"
#include "gui/dialog/DialogWidget.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ButtonWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "platform/image/Bitmap.h"
#include "platform/image/BitmapLoaderPNG.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "tests/TestSupport.h"
#include "tests/app/ProgramInProcessTest.h"
#include "tests/platform/ScreenTestSupport.h"

namespace Corvale
{
namespace
{
// A band of a card that shows less than twice this squared is an edge, not something to aim at.
constexpr float TABLE_PRESSES_STRIP_MIN = 6.0f;

// The games in the order the runs play them: every game after the first of its run follows another,
// and Tuxedo follows Go Fish, whose computers speak where Tuxedo's table lies.
std::vector<std::vector<std::string>> TablePressesRunsGet()
{
   std::vector<std::string> keys;
   for (i32 i = 0; i < minigames.count; i++)
   {
      if (MinigameAvailableCheck(minigames[i]))
      {
         keys.push_back(minigames[i]->GameNameGet());
      }
   }
   std::vector<std::vector<std::string>> runs(2);
   for (size_t i = 0; i < keys.size(); i++)
   {
      runs[i < keys.size() / 2 ? 0 : 1].push_back(keys[i]);
   }
   // A freshly started program plays Tuxedo first, then Go Fish, then Tuxedo again.
   runs.insert(runs.begin(), {"Tuxedo", "GoFish", "Tuxedo"});
   return runs;
}

struct TablePressesBox
{
   float x, y, width, height;
};

TablePressesBox TablePressesBoxGet(Widget* widget)
{
   const Point2F at = widget->PositionAbsoluteGet();
   const Box2F bounds = widget->BoundsGet();
   return {at.x + bounds.x, at.y + bounds.y, bounds.width, bounds.height};
}

// The boxes of the cards drawn over this one in its container, whatever pile they belong to.
std::vector<TablePressesBox> TablePressesCardsAboveGet(Widget* card)
{
   std::vector<TablePressesBox> above;
   ContainerWidget* parent = dynamic_cast<ContainerWidget*>(card->ParentGet());
   if (!parent)
   {
      return above;
   }
   const i32 count = parent->ChildCountGet();
   i32 index = -1;
   for (i32 i = 0; i < count && index < 0; i++)
   {
      index = parent->ChildGetAt(i) == card ? i : -1;
   }
   for (i32 i = 0; i < count; i++)
   {
      const bool drawnLater = parent->childrenDrawOrderReverse ? i < index : i > index;
      Widget* other = parent->ChildGetAt(i);
      if (drawnLater && dynamic_cast<CardWidget*>(other) && other->VisibleCheck() &&
          other->PointTestEnabledCheck())
      {
         above.push_back(TablePressesBoxGet(other));
      }
   }
   return above;
}

// Where to press what shows of a card under the cards drawn over it: in each third of its height
// that shows, the uncovered point nearest to the middle of that third's uncovered points. None
// when too little shows to aim at.
std::vector<Point2F> TablePressesVisiblePointsGet(const TablePressesBox& card,
                                                  const std::vector<TablePressesBox>& above)
{
   constexpr float step = 2.0f;
   constexpr int bandCount = 3;
   std::vector<Point2F> bands[bandCount];
   size_t shownCount = 0;
   for (float y = card.y + 1.0f; y < card.y + card.height - 1.0f; y += step)
   {
      const int band = std::min(bandCount - 1, static_cast<int>((y - card.y) * bandCount / card.height));
      for (float x = card.x + 1.0f; x < card.x + card.width - 1.0f; x += step)
      {
         bool covered = false;
         for (const TablePressesBox& box : above)
         {
            covered =
                covered || (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height);
         }
         if (!covered)
         {
            bands[band].push_back(Point2F{x, y});
            shownCount++;
         }
      }
   }
   std::vector<Point2F> points;
   const float bandArea = TABLE_PRESSES_STRIP_MIN * TABLE_PRESSES_STRIP_MIN * 2.0f;
   for (const std::vector<Point2F>& shown : bands)
   {
      if (static_cast<float>(shown.size()) * step * step < bandArea)
      {
         continue;
      }
      Point2F mean{0.0f, 0.0f};
      for (const Point2F& p : shown)
      {
         mean.x += p.x / static_cast<float>(shown.size());
         mean.y += p.y / static_cast<float>(shown.size());
      }
      float best = -1.0f;
      Point2F nearest{};
      for (const Point2F& p : shown)
      {
         const float d = (p.x - mean.x) * (p.x - mean.x) + (p.y - mean.y) * (p.y - mean.y);
         if (best < 0.0f || d < best)
         {
            best = d;
            nearest = p;
         }
      }
      points.push_back(nearest);
   }
   return points;
}

bool TablePressesWithinCheck(Widget* hit, Widget* target)
{
   for (Widget* w = hit; w; w = w->ParentGet())
   {
      if (w == target)
      {
         return true;
      }
   }
   return false;
}

std::string TablePressesPathGet(Widget* widget)
{
   if (!widget)
   {
      return "nothing";
   }
   std::string path;
   for (Widget* w = widget; w; w = w->ParentGet())
   {
      const std::string name = w->NameGet() ? w->NameGet() : "?";
      path = path.empty() ? name : name + "." + path;
   }
   return path + " (" + widget->TypeNameGet() + ")";
}

class TablePressesTest : public ProgramInProcessTest
{
 protected:
   // Each computer says a line from its own place, as its game places it; the line is then cut short.
   void ComputersSpeak(Minigame* game)
   {
      // Behind a popup (a bid) the table and its queue wait for the player.
      if (PopupOverTableCheck())
      {
         return;
      }
      for (i32 i = 0; i < game->players.count; i++)
      {
         const Player* player = game->players[i];
         if (!player || player->human)
         {
            continue;
         }
         // A popup the computers' play opened (a bid) holds the queue: the rest keep silent.
         if (PopupOverTableCheck())
         {
            return;
         }
         game->ActionCharacterDialogPost(player, "MabelHello", 0);
         EXPECT_TRUE(FramesUntil(
             [] { return dialogManager.balloon && dialogManager.balloon->StateGet() != DIALOG_STATE_EMPTY; },
             400))
             << game->GameNameGet() << ": player " << i << "'s line showed no balloon";
         dialogManager.Stop();
         if (!SettleWait(game))
         {
            ADD_FAILURE() << game->GameNameGet() << " never settled after player " << i << "'s line";
            return;
         }
      }
   }

   void PressCheck(const std::string& where, const std::string& what, const TablePressesBox& box,
                   Widget* target)
   {
      PressCheck(where, what, Point2F{box.x + box.width * 0.5f, box.y + box.height * 0.5f}, target);
   }

   void PressCheck(const std::string& where, const std::string& what, const Point2F& centre, Widget* target)
   {
      Widget* hit = GUIManager::root->WidgetAtPointGet(centre);
      checked++;
      pressed.push_back(centre);
      EXPECT_TRUE(TablePressesWithinCheck(hit, target))
          << where << ": a press at " << centre.x << "," << centre.y << " on " << what << " reaches "
          << TablePressesPathGet(hit);
   }

   // Every card the player may take, every pile's top and every button on the table.
   void TableCheck(Minigame* game, const std::string& when)
   {
      const std::string where = std::string(game->GameNameGet()) + " " + when;
      pressed.clear();
      TableChecksRun(game, where);
      ShotSave(where, TableDraw(where));
      // The frame drawn is a frame of the game too, which may start what its idle check starts
      // (cards played home): what follows begins from a table at rest again.
      EXPECT_TRUE(SettleWait(game)) << where << ": never settled after its table was drawn";
   }

   // The table as checked, drawn whole: the checks read the layout of frames held back from the
   // renderer, and these two frames a game are where every game's draws reach it, under the
   // sanitizers too. The pixels read back show a table, not one colour.
   std::vector<u8> TableDraw(const std::string& where)
   {
      const u32 drawn = screen.framesDrawn;
      screen.redrawForced = 1;
      // No time passes: the table stays as it was checked.
      frameClock.elapsed = 0;
      ApplicationUpdate();
      EXPECT_EQ(screen.framesDrawn, drawn + 1) << where << ": the table was not drawn";
      std::vector<u8> frame = TestSupport::FrameRead();
      // Each pixel the same as the one before it: every pixel the colour of the first.
      EXPECT_FALSE(frame.size() > 3 && std::equal(frame.begin() + 3, frame.end(), frame.begin()))
          << where << ": the frame drawn is one colour";
      return frame;
   }

   // With CORVALE_SCREENSHOT_DIR set, the table as checked, each press marked by a small magenta
   // cross, for the games whose presses were reported lost.
   void ShotSave(const std::string& where, const std::vector<u8>& frame)
   {
      const char* folder = std::getenv("CORVALE_SCREENSHOT_DIR");
      const char* shown[] = {"KlondikeSolitaire", "FourFreeSolitaire", "YukonSolitaire", "Tuxedo"};
      if (!folder ||
          std::none_of(std::begin(shown), std::end(shown),
                       [&](const char* name) { return where.rfind(std::string(name) + " ", 0) == 0; }))
      {
         return;
      }
      Bitmap bitmap;
      if (!bitmap.Init(screen.clientWidth, screen.clientHeight, BITMAP_FORMAT_RGBA8, allocatorDefault))
      {
         return;
      }
      for (i32 y = 0; y < screen.clientHeight; y++)
      {
         for (i32 x = 0; x < screen.clientWidth; x++)
         {
            const TestSupport::Pixel p = TestSupport::PixelAt(frame, x, y);
            const u8 bytes[4] = {static_cast<u8>(p.r), static_cast<u8>(p.g), static_cast<u8>(p.b), 255};
            bitmap.PixelSet(bytes, x, y);
         }
      }
      const u8 mark[4] = {255, 0, 255, 255};
      for (const Point2F& at : pressed)
      {
         for (i32 d = -3; d <= 3; d++)
         {
            const i32 x = static_cast<i32>(at.x), y = static_cast<i32>(at.y);
            if (x + d >= 0 && x + d < screen.clientWidth && y >= 0 && y < screen.clientHeight)
            {
               bitmap.PixelSet(mark, x + d, y);
            }
            if (y + d >= 0 && y + d < screen.clientHeight && x >= 0 && x < screen.clientWidth)
            {
               bitmap.PixelSet(mark, x, y + d);
            }
         }
      }
      std::string name = where;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      FileStdio file(std::fopen((std::string(folder) + "/TablePresses_" + name + ".png").c_str(), "wb"));
      if (file.stream)
      {
         bitmapLoaderPNG.Save(&bitmap, &file, HEAP_TEMP);
         std::fclose(file.stream);
         file.stream = nullptr;
      }
      bitmap.Free();
   }

   void TableChecksRun(Minigame* game, const std::string& where)
   {
      if (PopupOverTableCheck())
      {
         behindPopup.push_back(where);
         return;
      }
      CardGame* cardGame = dynamic_cast<CardGame*>(game);
      for (i32 p = 0; cardGame && p < cardGame->cardPiles.count; p++)
      {
         CardPile* pile = cardGame->cardPiles[p];
         const Player* owner = pile->ownerID >= 0 ? game->PlayerGet(pile->ownerID) : nullptr;
         // The cards of tricks are not taken, nor are those of the computers' hands.
         if (!pile->widget || !pile->widget->VisibleCheck() || pile->type == CARD_PILE_TYPE_TRICK ||
             (owner && !owner->human))
         {
            continue;
         }
         Table<Card*> cards(allocatorTemp);
         pile->CardsGet(cards);
         if (cards.count == 0)
         {
            const TablePressesBox box = TablePressesBoxGet(pile->widget);
            if (box.width > 0.0f && box.height > 0.0f)
            {
               for (const Point2F& at : TablePressesVisiblePointsGet(box, {}))
               {
                  PressCheck(where, "empty pile " + std::to_string(p), at, pile->widget);
               }
            }
            continue;
         }
         for (i32 c = 0; c < cards.count; c++)
         {
            Card* card = cards[c];
            const bool top = c == cards.count - 1;
            if (!card->widget || !card->widget->VisibleCheck() || card->widget->RotationGet() != 0.0f ||
                (!top && !card->faceUp))
            {
               continue;
            }
            for (const Point2F& at : TablePressesVisiblePointsGet(TablePressesBoxGet(card->widget),
                                                                  TablePressesCardsAboveGet(card->widget)))
            {
               PressCheck(where,
                          "card " + std::to_string(c) + " of pile " + std::to_string(p) + " (type " +
                              std::to_string(pile->type) + ")",
                          at, card->widget);
            }
         }
      }
      ButtonsCheck(where, game->buttonContainer);
   }

   void ButtonsCheck(const std::string& where, Widget* parent)
   {
      for (i32 i = 0; parent && i < parent->ChildCountGet(); i++)
      {
         Widget* child = parent->ChildGetAt(i);
         ButtonWidget* button = dynamic_cast<ButtonWidget*>(child);
         if (button)
         {
            const TablePressesBox box = TablePressesBoxGet(button);
            if (button->VisibleCheck() && button->EnabledCheck() && box.width > 0.0f && box.height > 0.0f)
            {
               PressCheck(where, std::string("button ") + (button->NameGet() ? button->NameGet() : "?"), box,
                          button);
            }
            continue;
         }
         ButtonsCheck(where, child);
      }
   }

   void RunCheck(const std::vector<std::string>& run)
   {
      ASSERT_NO_FATAL_FAILURE(MainMenuStart());
      for (size_t i = 0; i < run.size(); i++)
      {
         Minigame* game = MinigameGetByName(run[i].c_str());
         ASSERT_NE(game, nullptr) << run[i];
         const std::string after = i == 0 ? "first" : "after " + run[i - 1];
         ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
         TableCheck(game, "dealt (" + after + ")");
         ASSERT_NO_FATAL_FAILURE(ComputersSpeak(game));
         TableCheck(game, "after its computers spoke (" + after + ")");
         ASSERT_NO_FATAL_FAILURE(Leave(game));
      }
   }

   int checked = 0;
   std::vector<std::string> behindPopup;
   std::vector<Point2F> pressed;
};

TEST_F(TablePressesTest, EveryPressOnTheTableReachesTheCardPileOrButtonUnderIt)
{
   const std::vector<std::vector<std::string>> runs = TablePressesRunsGet();
   ASSERT_GE(runs[1].size() + runs[2].size(), 72u) << "the games were not found";
   for (const std::vector<std::string>& run : runs)
   {
      ASSERT_NO_FATAL_FAILURE(RunCheck(run));
   }
   for (const std::string& where : behindPopup)
   {
      std::printf("Behind a popup, not checked: %s\n", where.c_str());
   }
   std::printf("Presses checked: %d\n", checked);
   EXPECT_GT(checked, 2000) << "too few presses were checked";
}
} // namespace
} // namespace Corvale
