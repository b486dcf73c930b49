// The trick-taking tables in a real window with their shipped constants and layers, driven by the
// pointer as a player drives them: the human's last card played by a double click on its middle,
// each of Bridge's dummy cards by one on the strip it shows, a card dragged onto the trick played
// by the same rules, and Skat's hand laid out anew at once when a contract toggle of the bid popup
// sorts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardgame/CardPileWidget.h"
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

   // Pressed at from, carried to to in a few frames and let go there; held runs while the card is
   // held there. The press waits out the double click of an earlier release on the same card, which
   // would play it by the click's path instead.
   void Drag(const Point2F& from, const Point2F& to, const std::function<void()>& held = nullptr)
   {
      PointerFrame(from, 0);
      ASSERT_TRUE(RunUntil(
          []()
          {
             for (i32 i = 0; i < GUIManager::pointerRecords.count; ++i)
             {
                if (GUIManager::pointerRecords[i].doubleClickTimer != 0)
                {
                   return false;
                }
             }
             return true;
          }));
      PointerFrame(from, MOUSE_BUTTON_LEFT);
      for (i32 step = 1; step <= 8; ++step)
      {
         const float t = static_cast<float>(step) / 8.0f;
         PointerFrame(Point2F{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, MOUSE_BUTTON_LEFT);
      }
      if (held)
      {
         held();
      }
      PointerFrame(to, 0);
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

   // Enters the game and begins a fresh hand in its play phase, every bid and choice made by
   // playPhase, with the whole deck gathered on the Draw pile for the test to hand out.
   void PlayPhaseEnter(TrickTakingGame* game, const std::function<void(TrickTakingGame*)>& playPhase,
                       CardPile** draw)
   {
      harness.Enter(game, 2024, 77);
      harness.cardGame = game;
      ASSERT_TRUE(RunUntil([&]() { return game->cardContainerBottom && !GameStateManager::switchPending; }));
      game->ActionQueueClear();
      game->CardAnimationsFinish();
      PopupManager::CloseAll();
      *draw = game->CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
      ASSERT_NE(*draw, nullptr);
      game->CardsGather(*draw);
      game->CardAnimationsFinish();
      game->HandBegin();
      game->ActionQueueClear();
      playPhase(game);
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

// Each game's play phase, with every bid and choice behind it made, and the seat whose cards the
// human plays.
struct PlayPhaseCase
{
   const char* name;
   std::function<TrickTakingGame*()> make;
   std::function<void(TrickTakingGame*)> playPhase;
   i32 seat = 0;
};

template <class Seat> void BidsSet(TrickTakingGame* game, i32 bid)
{
   for (i32 i = 0; i < game->players.count; ++i)
   {
      dynamic_cast<Seat*>(game->players[i])->bid = bid;
   }
}

std::vector<PlayPhaseCase> PlayPhaseCasesGet()
{
   return {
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
        [](TrickTakingGame* g)
        {
           static_cast<Pitch*>(g)->bidding = false;
           g->trumpSuit = SUIT_HEARTS;
        }},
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
}

TEST_F(TrickTablePointerTest, ADoubleClickOnTheMiddleOfTheLastCardPlaysIt)
{
   for (const PlayPhaseCase& c : PlayPhaseCasesGet())
   {
      SCOPED_TRACE(c.name);
      std::unique_ptr<TrickTakingGame> game(c.make());
      GameLeaveGuard leave{harness};
      CardPile* draw = nullptr;
      ASSERT_NO_FATAL_FAILURE(PlayPhaseEnter(game.get(), c.playPhase, &draw));
      // The hand at its last trick: the human holds one card and leads it.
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

// The human follows a spade led by the seat before his: the diamond he may not play, dragged onto
// the middle of the trick, flies back to his hand as a refused drop; his legal king dropped away
// from the trick flies back too; dropped on the middle of the trick it is played, to his Trick
// pile, and the turn passes on. In Bridge also the dummy's card when the human declares.
TEST_F(TrickTablePointerTest, ACardDraggedOntoTheTrickIsPlayedByTheRulesOfAClick)
{
   std::vector<PlayPhaseCase> cases = PlayPhaseCasesGet();
   cases.push_back({"Bridge, the dummy", []() { return new Bridge; },
                    [](TrickTakingGame* g)
                    {
                       Bridge* bridge = static_cast<Bridge*>(g);
                       bridge->bidCalled = 1;
                       bridge->currentBid = 1;
                       bridge->lastBidderID = g->players[0]->id;
                       g->trumpSuit = SUIT_NONE;
                    },
                    2});
   for (const PlayPhaseCase& c : cases)
   {
      SCOPED_TRACE(c.name);
      std::unique_ptr<TrickTakingGame> game(c.make());
      GameLeaveGuard leave{harness};
      CardPile* draw = nullptr;
      ASSERT_NO_FATAL_FAILURE(PlayPhaseEnter(game.get(), c.playPhase, &draw));
      Player* seat = game->players[c.seat];
      Player* leader = game->PlayerPreviousInSubgameGet(seat);
      ASSERT_NE(leader, nullptr);
      CardPile* hand = game->PlayerHandGet(seat);
      CardPile* leaderHand = game->PlayerHandGet(leader);
      ASSERT_NE(hand, nullptr);
      ASSERT_NE(leaderHand, nullptr);
      // No jack, which is a trump in Euchre and Skat; hearts are the trump where the game has one.
      Card* lead = draw->CardByRankAndSuitGet(RANK_ACE, SUIT_SPADES);
      ASSERT_NE(lead, nullptr);
      leaderHand->CardInsert(0, lead);
      Card* legal = draw->CardByRankAndSuitGet(RANK_KING, SUIT_SPADES);
      Card* illegal = draw->CardByRankAndSuitGet(10, SUIT_DIAMONDS);
      ASSERT_NE(legal, nullptr);
      ASSERT_NE(illegal, nullptr);
      hand->CardInsert(0, illegal);
      hand->CardInsert(1, legal);
      for (i32 i = 0; i < hand->cards.count; ++i)
      {
         hand->cards[i]->FaceUpSet(true, false);
      }
      for (i32 next = 0; draw->cards.count > 0; next = (next + 1) % game->players.count)
      {
         CardPile* other = next == c.seat ? nullptr : game->PlayerHandGet(game->players[next]);
         if (other)
         {
            other->CardInsert(other->cards.count, draw->CardTopGet());
         }
      }
      if (std::string(c.name) == "Pinochle")
      {
         Pinochle4Players* pinochle = static_cast<Pinochle4Players*>(game.get());
         pinochle->SubgameEvent(PINOCHLE_STATE_MELDS_SHOWN);
         pinochle->SubgameEvent(PINOCHLE_STATE_TRICKS);
         game->ActionQueueClear();
         PopupManager::CloseAll();
      }
      // The seat before leads its ace, and the turn comes to the human's seat.
      game->playerActiveID = leader->id;
      game->subgameFirstTurnBegan = true;
      game->refreshPending = false;
      game->TrickBegin();
      game->CardAddAndNotify(game->CardPileGet(CARD_PILE_TYPE_TRICK, -1, leader->id), lead);
      game->cardPilesLayoutPending = true;
      ASSERT_TRUE(RunUntil([&]() { return game->playerActiveID == seat->id && SettledCheck(game.get()); }));
      ASSERT_EQ(game->TrickLeadCardGet(), lead);
      ASSERT_TRUE(game->HumanTurnCheck());
      CardPile* trick = game->CardPileGet(CARD_PILE_TYPE_TRICK, -1, seat->id);
      ASSERT_NE(trick, nullptr);
      ASSERT_TRUE(game->CardPickUpCheck(illegal));
      ASSERT_FALSE(game->CardDropCheck(trick, illegal)) << "the human must follow suit";
      ASSERT_TRUE(game->CardDropCheck(trick, legal));

      // The middle of the Trick piles' places.
      Point2F low{1e9f, 1e9f};
      Point2F high{-1e9f, -1e9f};
      for (i32 i = 0; i < game->cardPiles.count; ++i)
      {
         const CardPile* pile = game->cardPiles[i];
         if (pile->type == CARD_PILE_TYPE_TRICK && pile->widget)
         {
            const Point2F at = pile->widget->PositionAbsoluteGet();
            low = Point2F{std::min(low.x, at.x), std::min(low.y, at.y)};
            high = Point2F{std::max(high.x, at.x), std::max(high.y, at.y)};
         }
      }
      ASSERT_LE(low.x, high.x);
      const Point2F middle{(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f};
      // The strip of each of the human's cards that shows: the first ends where the second begins.
      auto grip = [&](Card* card)
      {
         const Point2F at = card->widget->PositionAbsoluteGet();
         const Box2F box = card->widget->BoundsGet();
         const i32 index = hand->CardIndexGet(card);
         float right = at.x + box.x + box.width;
         if (index + 1 < hand->cards.count)
         {
            Widget* next = hand->cards[index + 1]->widget;
            right = std::min(right, next->PositionAbsoluteGet().x + next->BoundsGet().x);
         }
         return Point2F{(at.x + box.x + right) / 2.0f, at.y + box.y + box.height / 2.0f};
      };
      auto home = [&](Card* card)
      {
         ASSERT_TRUE(RunUntil([&]() { return SettledCheck(game.get()); }));
         EXPECT_EQ(card->pile, hand);
         EXPECT_EQ(trick->cards.count, 0);
         EXPECT_EQ(game->playerActiveID, seat->id);
         const Point2F at = card->widget->PositionAbsoluteGet();
         const Point2F wanted = hand->CardPositionGet(hand->CardIndexGet(card));
         EXPECT_NEAR(at.x, wanted.x, 0.5f);
         EXPECT_NEAR(at.y, wanted.y, 0.5f);
         PopupManager::CloseAll();
      };

      Drag(grip(illegal), middle);
      home(illegal);
      // Away from the trick, at the right of the table below the seat there.
      Drag(grip(legal), Point2F{middle.x + 400.0f, middle.y + 150.0f});
      home(legal);

      CardPile* landed = nullptr;
      i32 passedTo = -1;
      harness.afterFrame = [&]()
      {
         if (!landed && legal->pile != hand)
         {
            landed = legal->pile;
         }
         if (landed && passedTo < 0 && game->playerActiveID != seat->id)
         {
            passedTo = game->playerActiveID;
         }
      };
      Drag(grip(legal), middle,
           [&]()
           {
              EXPECT_EQ(legal->dragLead, legal) << "a drag, not a click";
              if (std::string(c.name) == "Hearts")
              {
                 TableShot("TrickDropHeartsHeld");
              }
           });
      EXPECT_TRUE(
          RunUntil([&]() { return passedTo >= 0 || (landed == nullptr && SettledCheck(game.get())); }));
      harness.afterFrame = nullptr;
      ASSERT_EQ(landed, trick) << "the drop played nothing";
      EXPECT_EQ(game->TrickCardGet(dynamic_cast<TrickTakingGamePlayer*>(seat), game->trickIndexCurrent),
                legal);
      EXPECT_EQ(passedTo, game->PlayerNextInSubgameGet(seat)->id) << "the turn passes";
      if (std::string(c.name) == "Bridge, the dummy")
      {
         TableShot("TrickDropBridgeDummyPlayed");
      }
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
