// The trick-taking tables in a real window with their shipped constants and layers, driven by the
// pointer as a player drives them: the human's last card played by a double click on its middle,
// each of Bridge's dummy cards by one on the strip it shows, and Skat's hand laid out anew at once
// when a contract toggle of the bid popup sorts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardgame/CardWidget.h"
#include "cardgame/PlayerPanelWidget.h"
#include "core/ReflectionManager.h"
#include "core/ReflectionTypeBasic.h"
#include "games/tricktaking/Bridge.h"
#include "games/tricktaking/Euchre.h"
#include "games/tricktaking/Hearts.h"
#include "games/tricktaking/OhHell.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "games/tricktaking/Pitch.h"
#include "games/tricktaking/Skat.h"
#include "games/tricktaking/SkatPopups.h"
#include "games/tricktaking/Spades.h"
#include "games/tricktaking/Whist.h"
#include "gui/GUIManager.h"
#include "gui/popup/PopupManager.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/ToggleButtonWidget.h"
#include "platform/input/MouseState.h"
#include "tests/cardgame/CardGameHarness.h"
#include "tests/cardgame/CardTableWindow.h"
#include "tests/cardgame/DocumentTestSupport.h"
#include "tests/cardgame/tricktaking/TestTrickGame.h"
#include "tests/cardgame/tricktaking/TrickTableSupport.h"

namespace Corvale
{
namespace TestSupport
{
namespace
{
class TrickTablePointerTest : public ::testing::Test
{
 protected:
   void SetUp() override
   {
      const std::string data = BuildDataFolderGet();
      ASSERT_TRUE(std::filesystem::exists(data + "/Scripts/Minigames/Pinochle4Players.json")) << data;
      // Every shipped layer: each game pushes its own table and popups.
      const std::string base = harness.folder.path;
      std::filesystem::create_directories(base + "/Graphics/GUI");
      for (const auto& entry : std::filesystem::directory_iterator(data + "/Graphics/GUI"))
      {
         const std::string name = entry.path().filename().string();
         if (name != "MinigameBackground")
         {
            std::filesystem::create_directory_symlink(entry.path(), base + "/Graphics/GUI/" + name);
         }
      }
      TrickTableTreeMake(harness, {});
      for (const char* name :
           {"Hearts", "Spades", "Euchre", "Pinochle4Players", "Bridge", "Whist", "Pitch", "OhHell", "Skat"})
      {
         const std::string path = std::string("Scripts/Minigames/") + name + ".json";
         harness.FileWrite(path, FileRead(data + "/" + path));
      }

      ASSERT_TRUE(window.Open()) << "needs a display";
      CardWidgetTypesRegister();
      TestTrickGameTypesRegister();
      ReflectionTypeInt::EnumerationRegister<Suit>("Corvale::Suit");
      ReflectionTypeInt::EnumerationRegister<EuchreTrumpSuit>("Corvale::EuchreTrumpSuit");
      ReflectionTypeInt::EnumerationRegister<SkatAnnouncementType>("Corvale::SkatAnnouncementType");
      ReflectionTypeInt::EnumerationRegister<SkatContractType>("Corvale::SkatContractType");
      ReflectionTypeInt::EnumerationRegister<SkatState>("Corvale::SkatState");
      DocumentTableTypeRegister<PlayerBid>("Table<PlayerBid>");
      DocumentTableTypeRegister<Team*>("Table<EuchreTeam*>");
      DocumentTableTypeRegister<PinochleMeld*>("Table<PinochleMeld*>");
      HeartsPlayer::ReflectionRegister();
      Hearts::ReflectionRegister();
      SpadesPlayer::ReflectionRegister();
      SpadesTeam::ReflectionRegister();
      Spades::ReflectionRegister();
      EuchrePlayer::ReflectionRegister();
      EuchreTeam::ReflectionRegister();
      Euchre::ReflectionRegister();
      PinochleMeld::ReflectionRegister();
      Pinochle4PlayersPlayer::ReflectionRegister();
      Pinochle4PlayersTeam::ReflectionRegister();
      Pinochle4Players::ReflectionRegister();
      PlayerBid::ReflectionRegister();
      BridgePlayer::ReflectionRegister();
      BridgeTeam::ReflectionRegister();
      Bridge::ReflectionRegister();
      Whist::ReflectionRegister();
      PitchPlayer::ReflectionRegister();
      Pitch::ReflectionRegister();
      OhHellPlayer::ReflectionRegister();
      OhHell::ReflectionRegister();
      SkatPlayer::ReflectionRegister();
      Skat::ReflectionRegister();
   }

   void TearDown() override
   {
      PopupManager::CloseAll();
      window.Close(harness);
      ReflectionManager::Deinit();
   }

   void PointerFrame(const Point2F& at, u32 buttons)
   {
      mouseStateSystem.previousX = mouseStateSystem.x;
      mouseStateSystem.previousY = mouseStateSystem.y;
      mouseStateSystem.previousButtons = mouseStateSystem.frameButtons;
      mouseStateSystem.x = static_cast<i32>(at.x);
      mouseStateSystem.y = static_cast<i32>(at.y);
      mouseStateSystem.dx = mouseStateSystem.x - mouseStateSystem.previousX;
      mouseStateSystem.dy = mouseStateSystem.y - mouseStateSystem.previousY;
      mouseStateSystem.frameButtons = buttons;
      CardTableWindow::FrameRun(harness);
   }

   void DoubleClick(const Point2F& at)
   {
      PointerFrame(at, 0);
      PointerFrame(at, MOUSE_BUTTON_LEFT);
      PointerFrame(at, 0);
      PointerFrame(at, MOUSE_BUTTON_LEFT);
      PointerFrame(at, 0);
   }

   // Frames with the pointer resting until the condition holds; false after a generous cap.
   bool RunUntil(const std::function<bool()>& condition)
   {
      const Point2F rest{static_cast<float>(mouseStateSystem.x), static_cast<float>(mouseStateSystem.y)};
      for (i32 frame = 0; frame < 20000; ++frame)
      {
         if (condition())
         {
            return true;
         }
         PointerFrame(rest, 0);
      }
      return false;
   }

   static Point2F Middle(Widget* widget)
   {
      const Point2F at = widget->PositionAbsoluteGet();
      const Box2F box = widget->BoundsGet();
      return Point2F{at.x + box.x + box.width / 2.0f, at.y + box.y + box.height / 2.0f};
   }

   bool SettledCheck(CardGame* game)
   {
      return game->actionQueue.count == 0 && !game->CardsAnimatingCheck() && !game->cardLayersPending &&
             !game->cardPilesLayoutPending;
   }

   CardGameHarness harness;
   CardTableWindow window;
};

// Leaves the game when it goes out of scope, before the game object it was declared after is
// destroyed, also when an assertion ends the test early.
struct GameLeaveGuard
{
   ~GameLeaveGuard()
   {
      PopupManager::CloseAll();
      harness.Leave();
      harness.cardGame = nullptr;
   }
   CardGameHarness& harness;
};

// Each game's play phase, with every bid and choice behind it made.
struct LastTrickCase
{
   const char* name;
   std::function<TrickTakingGame*()> make;
   std::function<void(TrickTakingGame*)> playPhase;
};

template <class Seat> void BidsSet(TrickTakingGame* game, i32 bid)
{
   for (i32 i = 0; i < game->players.count; ++i)
   {
      dynamic_cast<Seat*>(game->players[i])->bid = bid;
   }
}

TEST_F(TrickTablePointerTest, ADoubleClickOnTheMiddleOfTheLastCardPlaysIt)
{
   const LastTrickCase cases[] = {
       {"Hearts", []() { return new Hearts; },
        [](TrickTakingGame* g) { static_cast<Hearts*>(g)->passingComplete = true; }},
       {"Spades", []() { return new Spades; }, [](TrickTakingGame* g) { BidsSet<SpadesPlayer>(g, 1); }},
       {"Euchre", []() { return new Euchre; },
        [](TrickTakingGame* g)
        {
           static_cast<Euchre*>(g)->EuchreTrumpSuitSet(SUIT_HEARTS);
           g->trumpSuit = SUIT_HEARTS;
        }},
       {"Pinochle", []() { return new Pinochle4Players; },
        [](TrickTakingGame* g)
        {
           static_cast<Pinochle4Players*>(g)->state = PINOCHLE_STATE_TRICKS;
           g->trumpSuit = SUIT_HEARTS;
        }},
       {"Bridge", []() { return new Bridge; },
        [](TrickTakingGame* g)
        {
           // East declares one no trump; the human defends.
           Bridge* bridge = static_cast<Bridge*>(g);
           bridge->bidCalled = 1;
           bridge->currentBid = 1;
           bridge->lastBidderID = 1;
           g->trumpSuit = SUIT_NONE;
        }},
       {"Whist", []() { return new Whist; }, [](TrickTakingGame*) {}},
       {"Pitch", []() { return new Pitch; },
        [](TrickTakingGame* g) { static_cast<Pitch*>(g)->bidding = false; }},
       {"Oh Hell", []() { return new OhHell; }, [](TrickTakingGame* g) { BidsSet<OhHellPlayer>(g, 1); }},
       {"Skat", []() { return new Skat; },
        [](TrickTakingGame* g)
        {
           Skat* skat = static_cast<Skat*>(g);
           BidsSet<SkatPlayer>(g, SKAT_BID_NONE);
           dynamic_cast<SkatPlayer*>(g->players[0])->bid = 18;
           skat->contractType = SKAT_CONTRACT_HEARTS;
           skat->state = SKAT_STATE_PLAYING;
        }},
   };
   for (const LastTrickCase& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::unique_ptr<TrickTakingGame> game(c.make());
      GameLeaveGuard leave{harness};
      harness.Enter(game.get(), 2024, 77);
      harness.cardGame = game.get();
      ASSERT_TRUE(RunUntil([&]() { return game->cardContainerBottom && !GameStateManager::switchPending; }));

      // The hand at its last trick: the human holds one card and leads it.
      game->ActionQueueClear();
      game->CardAnimationsFinish();
      PopupManager::CloseAll();
      CardPile* draw = game->CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      ASSERT_NE(draw, nullptr);
      game->CardsGather(draw);
      game->CardAnimationsFinish();
      game->HandBegin();
      game->ActionQueueClear();
      c.playPhase(game.get());
      CardPile* hand = game->PlayerHandGet(game->players[0]);
      ASSERT_NE(hand, nullptr);
      Card* last = draw->CardTopGet();
      hand->CardInsert(0, last);
      last->FaceUpSet(true, false);
      // The others keep the rest, so that no deck is left waiting to be dealt.
      for (i32 seat = 1; draw->cards.count > 0; seat = seat % (game->players.count - 1) + 1)
      {
         CardPile* other = game->PlayerHandGet(game->players[seat]);
         other->CardInsert(other->cards.count, draw->CardTopGet());
      }
      if (std::string(c.name) == "Pinochle")
      {
         // Through the shown melds, as every hand goes, to the tricks.
         Pinochle4Players* pinochle = static_cast<Pinochle4Players*>(game.get());
         pinochle->SubgameEvent(PINOCHLE_STATE_MELDS_SHOWN);
         pinochle->SubgameEvent(PINOCHLE_STATE_TRICKS);
         game->ActionQueueClear();
         PopupManager::CloseAll();
      }
      game->playerActiveID = game->players[0]->id;
      game->subgameFirstTurnBegan = true;
      game->refreshPending = false;
      game->TrickBegin();
      game->cardPilesLayoutPending = true;
      ASSERT_TRUE(RunUntil([&]() { return SettledCheck(game.get()); }));
      ASSERT_NE(last->widget, nullptr);
      ASSERT_TRUE(game->CardPickUpCheck(last)) << "the human may play it";

      CardPile* landed = nullptr;
      harness.afterFrame = [&]()
      {
         if (!landed && last->pile != hand)
         {
            landed = last->pile;
         }
      };
      DoubleClick(Middle(last->widget));
      EXPECT_TRUE(RunUntil([&]() { return landed != nullptr || SettledCheck(game.get()); }));
      harness.afterFrame = nullptr;
      ASSERT_NE(landed, nullptr) << "the double click played nothing";
      EXPECT_EQ(landed, game->CardPileGet(CARD_PILE_TYPE_TRICK, -1, game->players[0]->id));
      if (std::string(c.name) == "Pinochle")
      {
         // The human's melds, as they are shown before the tricks, in their own place.
         ASSERT_TRUE(RunUntil([&]() { return SettledCheck(game.get()); }));
         CardPile* meld = game->CardPileGet(CARD_PILE_TYPE_MELD, -1, game->players[0]->id);
         ASSERT_NE(meld, nullptr);
         CardPile* donor = game->PlayerHandGet(game->players[1]);
         for (i32 i = 0; i < 6; ++i)
         {
            Card* shown = donor->CardTopGet();
            meld->CardInsert(meld->cards.count, shown);
            shown->FaceUpSet(true, false);
         }
         game->CardAnimationsFinish();
         ASSERT_TRUE(RunUntil([&]() { return !game->CardsAnimatingCheck() && !game->cardLayersPending; }));
         TableShot("PinochleMelds");
      }

      // Released and moved away before the next table.
      PointerFrame(Point2F{1000, 20}, 0);
   }
}

// Bridge with the human declaring: each of the dummy's thirteen cards at the top of the table plays
// by a double click on the strip of it that shows, the leftmost one beside the team panels too.
TEST_F(TrickTablePointerTest, TheDeclarerPlaysEachOfTheDummysCardsByADoubleClickOnItsStrip)
{
   for (i32 position = 0; position < 13; ++position)
   {
      SCOPED_TRACE("card " + std::to_string(position) + " from the left");
      Bridge game;
      GameLeaveGuard leave{harness};
      harness.Enter(&game, 2024, 77);
      harness.cardGame = &game;
      ASSERT_TRUE(RunUntil([&]() { return game.cardContainerBottom && !GameStateManager::switchPending; }));

      // One no trump by the human; its partner's hand lies face up and sorted, and leads.
      game.ActionQueueClear();
      game.CardAnimationsFinish();
      PopupManager::CloseAll();
      CardPile* draw = game.CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      ASSERT_NE(draw, nullptr);
      game.CardsGather(draw);
      game.CardAnimationsFinish();
      game.HandBegin();
      game.ActionQueueClear();
      game.bidCalled = 1;
      game.currentBid = 1;
      game.lastBidderID = game.players[0]->id;
      game.trumpSuit = SUIT_NONE;
      for (i32 seat = 0; draw->cards.count > 0; seat = (seat + 1) % 4)
      {
         CardPile* hand = game.PlayerHandGet(game.players[seat]);
         Card* card = draw->CardTopGet();
         hand->CardInsert(hand->cards.count, card);
         card->FaceUpSet(seat == 0 || seat == 2, false);
      }
      const Player* dummy = game.DummyGet();
      ASSERT_NE(dummy, nullptr);
      ASSERT_EQ(dummy->id, game.players[2]->id);
      CardPile* hand = game.PlayerHandGet(dummy);
      game.HandsSort();
      game.playerActiveID = dummy->id;
      game.subgameFirstTurnBegan = true;
      game.refreshPending = false;
      game.TrickBegin();
      game.cardPilesLayoutPending = true;
      ASSERT_TRUE(RunUntil([&]() { return SettledCheck(&game); }));
      ASSERT_EQ(hand->cards.count, 13);
      Card* card = hand->cards[position];
      ASSERT_NE(card->widget, nullptr);
      ASSERT_TRUE(game.HumanTurnCheck()) << "the human plays for the dummy";
      ASSERT_TRUE(game.CardPickUpCheck(card));

      // The middle of the strip from the card's left edge to the next one's, or the whole last card.
      const Point2F middle = Middle(card->widget);
      Point2F at = middle;
      if (position < 12)
      {
         const float left = card->widget->PositionAbsoluteGet().x + card->widget->BoundsGet().x;
         Widget* next = hand->cards[position + 1]->widget;
         ASSERT_NE(next, nullptr);
         at.x = (left + next->PositionAbsoluteGet().x + next->BoundsGet().x) / 2.0f;
      }
      CardPile* landed = nullptr;
      harness.afterFrame = [&]()
      {
         if (!landed && card->pile != hand)
         {
            landed = card->pile;
         }
      };
      DoubleClick(at);
      EXPECT_TRUE(RunUntil([&]() { return landed != nullptr || SettledCheck(&game); }));
      harness.afterFrame = nullptr;
      EXPECT_EQ(landed, game.CardPileGet(CARD_PILE_TYPE_TRICK, -1, dummy->id))
          << "a double click at " << at.x << "|" << at.y << " played no card of the dummy's";
      PointerFrame(Point2F{1000, 20}, 0);
   }
}

TEST_F(TrickTablePointerTest, SkatContractToggleLaysTheHandOutWhileTheBidPopupIsOpen)
{
   Skat game;
   GameLeaveGuard leave{harness};
   harness.Enter(&game, 2024, 77);
   harness.cardGame = &game;
   SkatBidPopup& popup = SkatBidPopup::instance;
   ASSERT_TRUE(RunUntil(
       [&]()
       {
          return PopupManager::IndexGet(&popup) >= 0 && popup.layer &&
                 !popup.layer->TransitionActiveCheck() && game.actionQueue.count == 0 &&
                 !game.CardsAnimatingCheck();
       }))
       << "the human's bid popup";
   CardPile* hand = game.PlayerHandGet(game.players[0]);
   ASSERT_EQ(hand->cards.count, 10);
   // The popup's panel slides in: its toggles take clicks once they rest.
   ToggleButtonWidget* lastToggle = popup.contractToggles[SKAT_CONTRACT_TOGGLES - 1];
   ASSERT_NE(lastToggle, nullptr);
   i32 still = 0;
   Point2F seen = Middle(lastToggle);
   ASSERT_TRUE(RunUntil(
       [&]()
       {
          const Point2F now = Middle(lastToggle);
          still = now.x == seen.x && now.y == seen.y && !lastToggle->TransitionActiveCheck() ? still + 1 : 0;
          seen = now;
          return still >= 10;
       }));

   auto order = [hand]()
   {
      std::vector<i32> ids;
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         ids.push_back(hand->cards[i]->id);
      }
      return ids;
   };
   // A contract that orders this hand otherwise than the one it is sorted by.
   const std::vector<i32> before = order();
   bool reordered = false;
   for (i32 contract = 0; contract < SKAT_CONTRACT_TOGGLES && !reordered; ++contract)
   {
      ToggleButtonWidget* toggle = popup.contractToggles[contract];
      ASSERT_NE(toggle, nullptr) << contract;
      if (contract == game.handSortContractType)
      {
         continue;
      }
      const Point2F at = Middle(toggle);
      PointerFrame(at, 0);
      PointerFrame(at, MOUSE_BUTTON_LEFT);
      PointerFrame(at, 0);
      EXPECT_EQ(game.handSortContractType, contract) << "the toggle sorts by its contract";
      reordered = order() != before;
   }
   ASSERT_TRUE(reordered) << "no contract orders this hand otherwise";

   // The cards fly to their new places in well under a second.
   for (i32 frame = 0; frame < 120; ++frame)
   {
      PointerFrame(Point2F{1000, 20}, 0);
   }
   EXPECT_GE(PopupManager::IndexGet(&popup), 0) << "the popup is still open";
   for (i32 i = 0; i < hand->cards.count; ++i)
   {
      const Point2F at = hand->cards[i]->widget->PositionAbsoluteGet();
      const Point2F wanted = hand->CardPositionGet(i);
      EXPECT_NEAR(at.x, wanted.x, 0.5f) << "card " << i;
      EXPECT_NEAR(at.y, wanted.y, 0.5f) << "card " << i;
   }
   TableShot("SkatSortedUnderTheBidPopup");
}
} // namespace
} // namespace TestSupport
} // namespace Corvale
