// The game base headless: its queue timing and order, the update's order, the end of a game,
// constants with templates, players, options and the game's own random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/profile/StatisticsStore.h"
#include "app/profile/Unlockables.h"
#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "gui/dialog/DialogManager.h"
#include "tests/cardgame/GameHarness.h"
#include "tests/cardgame/TestGame.h"

using namespace Corvale;
using namespace Corvale::TestSupport;

namespace
{
// Fixture for every test below. The harness is declared before the game, so the game is destroyed
// first. Each test writes its constants into the harness's temporary tree and then enters the
// game.
class MinigameTest : public ::testing::Test
{
 protected:
   // Marks stamp the frame they run in from the harness counter, giving entries such as "mark1@0".
   // The pointer is set before any frame runs.
   void SetUp() override { game.frameNow = &harness.frames; }
   // The game goes before the harness: leave it while it is still there.
   void TearDown() override { harness.Leave(); }
   void EnterWith(const std::string& gameConsts)
   {
      // The file is rewritten on each call, so a loop can enter the game again with new constants.
      // Enter leaves any previous game first.
      harness.FileWrite("Scripts/Minigames/TestGame.json", gameConsts);
      harness.Enter(&game);
   }
   // Marks seen so far, in order, with the frame each ran in.
   std::vector<std::string> Marks()
   {
      std::vector<std::string> marks;
      for (const std::string& entry : game.journal)
      {
         // rfind from position 0 is a prefix test. Entries such as "refresh", "ai" or command
         // entries are dropped, and marks keep their posting order.
         if (entry.rfind("mark", 0) == 0)
         {
            marks.push_back(entry);
         }
      }
      return marks;
   }

   GameHarness harness;
   TestGame game;
};

// Each case posts one mark and finds the frame it ran in, counted from a reset frame counter.
TEST_F(MinigameTest, ActionRunsWhenItsScaledDelayHasPassed)
{
   struct Case
   {
      u32 startDelay;
      bool applySpeed;
      i32 speed;
      i32 frame;
   };
   // 16 ms frames: a delay runs in the first frame whose end reaches delay × (100 − speed) / 50.
   const Case cases[] = {
       {0, true, 50, 1},    {100, true, 50, 7},   {100, true, 0, 13},   {100, true, 100, 1},
       {100, false, 100, 7}, {100, false, 0, 7},  {1000, true, 100, 1}, {32, true, 50, 2},
   };
   EnterWith("{}");
   for (const Case& c : cases)
   {
      game.journal.clear();
      // gameSpeed is the global the harness set to 50. Each case sets it again.
      gameSpeed = c.speed;
      // The counter is reset so the "@" stamp counts from the post. The stamp is read before Frame
      // increments frames, hence c.frame − 1 below.
      harness.frames = 0;
      game.MarkPost(1, c.startDelay, c.applySpeed);
      ASSERT_TRUE(harness.RunUntilIdle(100));
      EXPECT_EQ(Marks(), std::vector<std::string>{"mark1@" + std::to_string(c.frame - 1)})
          << c.startDelay << " ms, speed " << c.speed << (c.applySpeed ? "" : ", unscaled");
   }
}

// Three marks queued up front run one per frame. A mark posted during a run joins the back of the
// queue.
TEST_F(MinigameTest, QueueRunsInOrderOneActionPerFrame)
{
   EnterWith("{}");
   // The second mark posts a fourth while it runs: that one goes after the third.
   game.onMark = [](TestGame* self, i32 number) {
      if (number == 2)
      {
         self->MarkPost(4);
      }
   };
   game.MarkPost(1);
   game.MarkPost(2);
   game.MarkPost(3);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   EXPECT_EQ(Marks(), (std::vector<std::string>{"mark1@0", "mark2@1", "mark3@2", "mark4@3"}));
}

// A refused command stays at the head of the queue, so the mark queued behind it cannot run while
// refusals go on.
TEST_F(MinigameTest, RefusedCommandHoldsTheQueueBehindIt)
{
   EnterWith("{}");
   game.refuseCommands = true;
   game.CommandCodePost(COMMAND_PASS, 0);
   game.MarkPost(1);
   for (i32 i = 0; i < 10; ++i)
   {
      harness.Frame();
   }
   EXPECT_TRUE(Marks().empty());
   // After ten refused frames the flag is expected to be clear.
   EXPECT_FALSE(game.actionFirstAttempt);
   game.refuseCommands = false;
   ASSERT_TRUE(harness.RunUntilIdle(10));
   // Once commands are accepted, the command's journal entry comes first, ahead of the mark it
   // held back.
   EXPECT_EQ(game.journal.front(), "command14");
   EXPECT_EQ(Marks().size(), 1u);
}

TEST_F(MinigameTest, NewGameFromInsideAnActionKeepsTheNewQueueWhole)
{
   EnterWith("{}");
   // GameNew is called inside the running action, and the two new marks are posted after it so
   // they belong to the new queue.
   game.onMark = [](TestGame* self, i32 number) {
      if (number == 1)
      {
         self->GameNew();
         self->MarkPost(10);
         self->MarkPost(11);
      }
   };
   game.MarkPost(1);
   game.MarkPost(2);
   ASSERT_TRUE(harness.RunUntilIdle(100));
   // The old second mark went with the old queue; both new ones ran.
   EXPECT_EQ(Marks(), (std::vector<std::string>{"mark1@0", "mark10@1", "mark11@2"}));
}

// The game end must wait while any unlock message is pending. Results appear once and statistics
// are recorded once.
TEST_F(MinigameTest, GameEndWaitsForUnlockMessagesThenShowsResultsOnce)
{
   EnterWith(R"({"DelayGameOver": 100})");
   game.GameNew();
   game.players[0]->minigameWinner = true;
   // A single empty message is enough to hold back the results for all forty frames.
   unlockMessages.Insert(UnlockMessage{nullptr, nullptr}, 0);
   game.ActionGameWinPost();
   for (i32 i = 0; i < 40; ++i)
   {
      harness.Frame();
   }
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_WON);
   EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "results"), 0);
   // Emptying the global table lets the pending end finish within ten frames.
   unlockMessages.count = 0;
   ASSERT_TRUE(harness.RunUntilIdle(10));
   EXPECT_EQ(std::count(game.journal.begin(), game.journal.end(), "results"), 1);
   EXPECT_EQ(StatisticGameGet("GamesWon", "TestGame", "Player"), 1);
   EXPECT_EQ(StatisticGeneralGet("GamesPlayed", "Player"), 1);
   // A second end records nothing more.
   game.GameDraw();
   EXPECT_EQ(StatisticGeneralGet("GamesPlayed", "Player"), 1);
   // The global table is replaced so the entry inserted here cannot reach later tests.
   unlockMessages = Table<UnlockMessage>();
}

TEST_F(MinigameTest, UpdateRefreshesAndAsksTheComputerOnlyWhenIdle)
{
   EnterWith("{}");
   // Two players, so player 1 can be the one the computer is asked about.
   game.playerCount = 2;
   game.GameNew();
   game.playerActiveID = 1;
   // The computer's turn posts a mark and hands the turn back to player 0, so it is asked only
   // once.
   game.onAITurn = [](TestGame* self) {
      self->MarkPost(7);
      self->playerActiveID = 0;
   };
   game.journal.clear();
   game.refreshPending = true;
   // Delayed 32 ms, the mark is still waiting in the first frame, keeping the game busy. At speed
   // 50 it runs in the second frame, hence "mark1@1".
   game.MarkPost(1, 32);
   harness.Frame();
   // Busy: neither the refresh nor the computer.
   EXPECT_EQ(game.journal, std::vector<std::string>{});
   ASSERT_TRUE(harness.RunUntilIdle(10));
   harness.Frame();
   // In the frame the queue empties: the refresh, then the computer's turn, which posted.
   ASSERT_GE(game.journal.size(), 3u);
   EXPECT_EQ(game.journal[0], "mark1@1");
   EXPECT_EQ(game.journal[1], "refresh");
   EXPECT_EQ(game.journal[2], "ai");
}

// Key 27 is pressed in the same frame the mark is due. The quit question takes that frame, so the
// mark does not run.
TEST_F(MinigameTest, EscapeAsksToQuitAndFreezesThatFrame)
{
   EnterWith("{}");
   game.MarkPost(1);
   harness.KeyPress(27);
   harness.Frame();
   EXPECT_TRUE(Marks().empty());
   MessageBoxPopup* box = harness.MessageBoxGet();
   ASSERT_NE(box, nullptr);
   EXPECT_STREQ(box->text, "ConfirmQuit");
   // With the key released, the next frame runs the mark even though the box is still open.
   harness.KeyRelease(27);
   harness.Frame();
   EXPECT_EQ(Marks().size(), 1u);
   harness.MessageBoxYes(box);
   // Yes asks the state manager to switch away from the game.
   EXPECT_TRUE(GameStateManager::switchPending);
}

// The settings page a game's entry opens, without a layer of its own.
class MinigameEntryPagePopup : public Popup
{
 public:
   // The layer is ignored so the popup can stand as the entry's settings page without any GUI
   // layer, which the harness never loads.
   void LayerInit(LayerWidget* pushedLayer) override { (void)pushedLayer; }
};

// Leaving asks only while a game is in progress: not once the game has a result, and not while the
// settings page its entry opened is still up, before the game starts. Otherwise it leaves at once.
TEST_F(MinigameTest, EscapeAsksOnlyWhileAGameIsInProgress)
{
   MinigameEntryPagePopup entryPage;
   struct Case
   {
      const char* why;
      bool entryPageOpen;
      i32 result;
      bool asked;
   } cases[] = {
       {"a game running", false, MINIGAME_RESULT_RUNNING, true},
       {"a won game", false, MINIGAME_RESULT_WON, false},
       {"a lost game", false, MINIGAME_RESULT_LOST, false},
       {"a drawn game", false, MINIGAME_RESULT_DRAWN, false},
       {"the entry's settings page up", true, MINIGAME_RESULT_RUNNING, false},
   };
   for (const Case& c : cases)
   {
      SCOPED_TRACE(c.why);
      // The static must be set before entering, because gameStartPending is read straight after
      // EnterWith.
      Minigame::settingsMenuPopup = c.entryPageOpen ? &entryPage : nullptr;
      EnterWith("{}");
      EXPECT_EQ(game.gameStartPending, c.entryPageOpen);
      game.gameResult = c.result;
      EXPECT_EQ(game.GameInProgressCheck(), c.asked);
      harness.KeyPress(27);
      harness.Frame();
      harness.KeyRelease(27);
      MessageBoxPopup* box = harness.MessageBoxGet();
      EXPECT_EQ(box != nullptr, c.asked);
      EXPECT_EQ(GameStateManager::switchPending != 0, !c.asked) << "left at once";
      // Popups and the game are cleared between cases so the next case finds no leftover box or
      // pending switch.
      PopupManager::CloseAll();
      harness.Leave();
   }
   // The static is reset so later tests do not see this test's page.
   Minigame::settingsMenuPopup = nullptr;
}

TEST_F(MinigameTest, ConstantsInheritTemplatesAndStopOnACycle)
{
   harness.GlobalConstsSet(R"({"MinigameConstsTemplates": {
      "Base": {"DelayAIAction": 1, "DelayDialog": 2, "DelayGameOver": 3},
      "Middle": {"Inherited": "Base", "DelayDialog": 20, "DelayGameOver": 30},
      "LoopA": {"Inherited": "LoopB", "DelayAIAction": 5},
      "LoopB": {"Inherited": "LoopA", "DelayDialog": 6},
      "NotObject": 4}})");
   EnterWith(R"({"Inherited": "Middle", "DelayGameOver": 300})");
   // The value comes from Base through Middle. Middle's DelayDialog overrides Base, and the game's
   // own DelayGameOver overrides both.
   EXPECT_EQ(game.delayAIAction, 1);
   EXPECT_EQ(game.delayDialog, 20);
   EXPECT_EQ(game.delayGameOver, 300);

   LogCapture log;
   // LoopA and LoopB name each other. The chain stops and logs, and values from both templates are
   // still taken.
   EnterWith(R"({"Inherited": "LoopA", "DelayGameOver": 7})");
   EXPECT_EQ(game.delayAIAction, 5);
   EXPECT_EQ(game.delayDialog, 6);
   EXPECT_EQ(game.delayGameOver, 7);
   EXPECT_TRUE(log.Contains("Minigame::ConstsInheritanceHelper -- card pile template chain returns to: LoopA"))
       << log.text;

   // With an unknown template, the game's own value still applies.
   EnterWith(R"({"Inherited": "Missing", "DelayGameOver": 8})");
   EXPECT_EQ(game.delayGameOver, 8);
   EXPECT_TRUE(log.Contains("Minigame::ConstsInheritanceHelper -- Unable to find card pile template: Missing"));
   EnterWith(R"({"Inherited": "NotObject"})");
   EXPECT_TRUE(log.Contains("Minigame::ConstsInheritanceHelper -- Card pile templates must be JSON objects: NotObject"));
}

// A game's constants give the shared popups a place over its table, layer by layer; a place that
// is no point is named in the log and the layer keeps its own.
TEST_F(MinigameTest, PopupPlacesComeFromTheConstantsLayerByLayer)
{
   LogCapture log;
   // "here" is not an x|y pair, so MessageBoxOK is logged and keeps its own place.
   EnterWith(R"({"PopupPanelPositions": {"MessageBoxYesNo": "345|372", "MessageBoxOK": "here"}})");
   const struct
   {
      const char* layer;
      bool placed;
      Point2F at;
   } cases[] = {{"MessageBoxYesNo", true, Point2F{345.0f, 372.0f}},
                {"MessageBoxOK", false, Point2F{}},
                {"MessageBoxOKResults", false, Point2F{}},
                {nullptr, false, Point2F{}}};
   for (const auto& c : cases)
   {
      // The point is preset to −1 so a write is detectable. It is only compared when a place is
      // expected.
      Point2F at{-1.0f, -1.0f};
      EXPECT_EQ(game.PopupPanelPositionGet(c.layer, &at), c.placed) << (c.layer ? c.layer : "no layer");
      if (c.placed)
      {
         EXPECT_EQ(at.x, c.at.x);
         EXPECT_EQ(at.y, c.at.y);
      }
   }
   EXPECT_TRUE(log.Contains("Minigame::PopupPanelPositionGet -- the place of \"MessageBoxOK\" in "
                            "\"PopupPanelPositions\" is no x|y point"))
       << log.text;
   EnterWith("{}");
   Point2F at;
   // Without the key, no layer has a place.
   EXPECT_FALSE(game.PopupPanelPositionGet("MessageBoxYesNo", &at));
}

TEST_F(MinigameTest, ComputerPlayersTakeDistinctCharacterNames)
{
   harness.GlobalConstsSet(R"({"Characters": {"Ann": {}, "Bob": {}, "Cid": {}, "Dee": {}}})");
   EnterWith("{}");
   game.playerCount = 4;
   // Twenty seeds vary the draw. Every one must give three different names for the three computer
   // seats.
   for (u32 seed = 0; seed < 20; ++seed)
   {
      randomState0 = seed;
      game.GameNew();
      ASSERT_EQ(game.players.count, 4);
      EXPECT_STREQ(game.players[0]->name, "Player");
      EXPECT_TRUE(game.players[0]->human);
      std::set<std::string> names;
      for (i32 i = 1; i < 4; ++i)
      {
         EXPECT_FALSE(game.players[i]->human);
         names.insert(game.players[i]->name);
      }
      EXPECT_EQ(names.size(), 3u);
   }
   // Fewer characters than seats: names repeat instead of drawing for ever.
   harness.GlobalConstsSet(R"({"Characters": {"Ann": {}}})");
   game.GameNew();
   EXPECT_STREQ(game.players[3]->name, "Ann");
   harness.GlobalConstsSet("{}");
   game.GameNew();
   // With no Characters object, computer seats get no name at all.
   EXPECT_EQ(game.players[2]->name, nullptr);
}

TEST_F(MinigameTest, ScoresStopAtTheLimits)
{
   Player player;
   player.minigameScore = 2147483000;
   // 2147483000 + 1000 would pass 2147483647, so the sum stops at the int32 maximum.
   player.MinigameScoreAdd(1000);
   EXPECT_EQ(player.minigameScore, 2147483647);
   player.minigameScore = -2147483000;
   player.MinigameScoreAdd(-1000);
   // The minimum is written as −2147483647 − 1 because 2147483648 is not an int literal.
   EXPECT_EQ(player.minigameScore, -2147483647 - 1);
   Team team;
   team.MinigameScoreAdd(5);
   EXPECT_EQ(team.minigameScore, 5);
}

TEST_F(MinigameTest, OptionsComeFromTheProfileOrTheDeclaredDefault)
{
   // Flag is declared twice. Zero, Odd and Number test defaults against profile values of the
   // wrong kind.
   EnterWith(R"({"Settings": [
      {"Name": "Flag", "Default": true}, {"Name": "Flag", "Default": false},
      {"Name": "Number", "Default": 2}, {"Name": "Zero", "Default": 0},
      {"Name": "Text", "Default": "Ascending"}, {"Name": "Odd", "Default": "yes"}]})");
   JSONValue* chosen = ProfileMinigameSettingsGet("TestGame");
   chosen->ItemNumberSet("Flag", 0);
   chosen->ItemStringSet("Zero", "x");
   chosen->ItemStringSet("Text", "Descending");
   chosen->ItemNumberSet("Odd", 1);
   EXPECT_TRUE(game.SettingBoolGet("Flag")) << "a number for a bool option is ignored; the first default wins";
   // A numeric default of 2 reads as true when no profile value exists.
   EXPECT_TRUE(game.SettingBoolGet("Number"));
   // Zero's profile holds a string, so the default 0 decides, giving false.
   EXPECT_FALSE(game.SettingBoolGet("Zero"));
   EXPECT_FALSE(game.SettingBoolGet("Odd")) << "a string default is no bool";
   EXPECT_FALSE(game.SettingBoolGet("Missing"));
   EXPECT_STREQ(game.SettingStringGet("Text"), "Descending");
   // The profile's number for Odd is passed over for its string default.
   EXPECT_STREQ(game.SettingStringGet("Odd"), "yes");
   // A numeric default gives no string.
   EXPECT_EQ(game.SettingStringGet("Number"), nullptr);
   EXPECT_EQ(game.SettingStringGet(nullptr), nullptr);
   // Only a real bool in the profile overrides the declared default.
   chosen->ItemBoolSet("Flag", false);
   EXPECT_FALSE(game.SettingBoolGet("Flag"));
}

TEST_F(MinigameTest, GameDrawsUseItsOwnWords)
{
   EnterWith("{}");
   // The engine generator is set to known words to show the game's draws leave it untouched.
   randomState0 = 11;
   randomState1 = 22;
   game.seed1 = 0;
   game.seed2 = 0;
   // Expected values pin the game's own sequence from zero seeds.
   EXPECT_EQ(game.RandomIntGet(52), 17u);
   EXPECT_EQ(game.RandomIntGet(52), 10u);
   EXPECT_EQ(game.RandomIntGet(52), 3u);
   EXPECT_EQ(randomState0, 11u);
   EXPECT_EQ(randomState1, 22u);
   game.seed1 = 0x12345678;
   game.seed2 = 0x9ABCDEF0;
   // Floats are whole steps out of 65535.
   EXPECT_FLOAT_EQ(game.RandomFloatGet(), 51343.0f / 65535.0f);
   EXPECT_FLOAT_EQ(game.RandomFloatGet(), 2975.0f / 65535.0f);
   EXPECT_EQ(game.RandomIntGet(1), 0u);
}

// A named human player shows its own name. Deinit is called by hand before the player goes out of
// scope.
TEST_F(MinigameTest, GuestShowsTheGuestText)
{
   Player player;
   player.human = true;
   player.NameSet("Sam");
   EXPECT_STREQ(player.DisplayNameGet(), "Sam");
   player.Deinit();
}
} // namespace

namespace
{
TEST_F(MinigameTest, SpeechLinePlacesTheBalloonAndWaitsForTheDialogManager)
{
   // One speech position per player, in seat order.
   EnterWith(R"({"PlayerDialogPositions": ["10|20", "300|40"]})");
   game.playerCount = 2;
   game.GameNew();
   // Preset so the check below sees that the dialog manager was moved to player 1's place.
   dialogManager.position = Point2F{-1.0f, -1.0f};
   game.ActionCharacterDialogPost(game.players[1], "Hello", 0);
   // A null speaker posts nothing, leaving only the first line queued.
   game.ActionCharacterDialogPost(nullptr, "Nobody", 0);
   EXPECT_EQ(game.actionQueue.count, 1) << "no line without a speaker";
   EXPECT_STREQ(game.actionQueue[0].string0, "Hello");
   ASSERT_TRUE(harness.RunUntilIdle(10));
   EXPECT_EQ(dialogManager.position.x, 300.0f);
   EXPECT_EQ(dialogManager.position.y, 40.0f);
}

TEST_F(MinigameTest, NewGameAsksWhileAGameRunsAndStartsAtOnceAfterIt)
{
   EnterWith("{}");
   game.GameNew();
   // The mark delayed 1000 ms keeps an action queued while the box is up, so the test can see that
   // Yes cleared it.
   game.MarkPost(1, 1000);
   Minigame::OnNewGameClick(nullptr, &game);
   MessageBoxPopup* box = harness.MessageBoxGet();
   ASSERT_NE(box, nullptr);
   EXPECT_STREQ(box->text, "ConfirmGameNew");
   EXPECT_EQ(game.actionQueue.count, 1);
   harness.MessageBoxYes(box);
   EXPECT_EQ(game.actionQueue.count, 0) << "Yes started the new game";
   // After a result, the click starts the next game at once with no box.
   game.gameResult = MINIGAME_RESULT_LOST;
   Minigame::OnNewGameClick(nullptr, &game);
   EXPECT_EQ(game.gameResult, MINIGAME_RESULT_RUNNING);
   EXPECT_EQ(harness.MessageBoxGet(), nullptr);
}
} // namespace
