// Spades' bid popup (its buttons post the bid command, then leave) and its results.
#include "games/tricktaking/SpadesPopups.h"

#include <cstdio>
#include <cstring>

#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Spades.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// One instance of each popup; BidPress reaches the bid popup through instance, because its user
// data carries the bid.
SpadesBidPopup SpadesBidPopup::instance;
SpadesResultsPopup SpadesResultsPopup::instance;

namespace
{
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   // Null when there is no layer or the widget at the path is not of type W.
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// The bid popup names its widgets from the layer's name, the layer's own children after it.
template <class W> W* BidWidgetFind(LayerWidget* layer, const char* path)
{
   // "SpadesBid.Panel.Bid3" becomes "Panel.Bid3"; a path without the prefix is used as given.
   const char* prefix = "SpadesBid.";
   const size_t length = std::strlen(prefix);
   return PathFind<W>(layer, std::strncmp(path, prefix, length) == 0 ? path + length : path);
}

// The data of each bid button: 1 to 13 tricks, and double nil.
const i32 bidValues[SPADES_BID_DOUBLE_NIL + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

bool NoBlindBidCheck(Spades* game)
{
   // No game reads as blind bids allowed.
   return game && game->SettingBoolGet("NoBlindBid");
}

// "<first> <and> <second>" of two players' display names.
void PairNameGet(Spades* game, i32 first, i32 second, char* out, u32 size)
{
   const Player* a = game->PlayerGet(first);
   const Player* b = game->PlayerGet(second);
   const char* teamAnd = textManager.TextGet("TeamAnd");
   // A missing player, name or text leaves an empty part, and both spaces stay.
   std::snprintf(out, size, "%s %s %s", a && a->DisplayNameGet() ? a->DisplayNameGet() : "",
                 teamAnd ? teamAnd : "", b && b->DisplayNameGet() ? b->DisplayNameGet() : "");
}
} // namespace

// ---- The bid ----

SpadesBidPopup::SpadesBidPopup()
{
   // The layer name matches the "SpadesBid." prefix that BidWidgetFind strips.
   NultStrncpy(layerName, "SpadesBid", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void SpadesBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   // Nothing is wired without a layer or a game; ControlsRefresh sets the game before each update.
   if (!pushedLayer || !game)
   {
      return;
   }
   PressButtonWidget* misc2 = BidWidgetFind<PressButtonWidget>(pushedLayer, "SpadesBid.Panel.Misc2");
   if (misc2)
   {
      // Misc2 bids nil or double nil, decided at press time by handShown.
      misc2->onClick = &SpadesBidPopup::NilPress;
      misc2->onClickUserData = this;
   }
   char path[64];
   for (i32 bid = 1; bid <= SPADES_HAND_SIZE; ++bid)
   {
      std::snprintf(path, sizeof(path), "SpadesBid.Panel.Bid%d", bid);
      PressButtonWidget* button = BidWidgetFind<PressButtonWidget>(pushedLayer, path);
      if (button)
      {
         button->onClick = &SpadesBidPopup::BidPress;
         // Each button points at its own constant value; the const_cast only fits the void* user
         // data, and BidPress reads the value back as const.
         button->onClickUserData = const_cast<i32*>(&bidValues[bid]);
      }
   }
   PressButtonWidget* misc1 = BidWidgetFind<PressButtonWidget>(pushedLayer, "SpadesBid.Panel.Misc1");
   // With blind bids off, the hand is shown at once and Misc1 becomes a plain double-nil bid.
   // Otherwise Misc1 reveals the hand.
   if (NoBlindBidCheck(game))
   {
      game->ActiveHumanHandShow();
      game->handShown = true;
      if (misc1)
      {
         misc1->onClick = &SpadesBidPopup::BidPress;
         misc1->onClickUserData = const_cast<i32*>(&bidValues[SPADES_BID_DOUBLE_NIL]);
      }
   }
   else if (misc1)
   {
      misc1->onClick = &SpadesBidPopup::ShowHandPress;
      misc1->onClickUserData = this;
   }
   // Labels and enabled states are set from handShown before the first press.
   ButtonsRefresh();
}

void SpadesBidPopup::ButtonsRefresh()
{
   if (!layer || !game)
   {
      return;
   }
   const bool shown = game->handShown;
   PressButtonWidget* misc1 = BidWidgetFind<PressButtonWidget>(layer, "SpadesBid.Panel.Misc1");
   if (misc1)
   {
      const bool noBlind = NoBlindBidCheck(game);
      // Under the no-blind option Misc1 always stays enabled. Otherwise it can be pressed only
      // until the hand is shown.
      misc1->EnabledSet(noBlind || !shown);
      misc1->TextKeySet(noBlind ? "BidDoubleNil" : "ShowHand");
   }
   PressButtonWidget* misc2 = BidWidgetFind<PressButtonWidget>(layer, "SpadesBid.Panel.Misc2");
   if (misc2)
   {
      // The label follows NilPress: double nil while blind, nil once the hand is seen.
      misc2->TextKeySet(shown ? "BidNil" : "BidDoubleNil");
   }
   char path[64];
   for (i32 bid = 1; bid <= SPADES_HAND_SIZE; ++bid)
   {
      std::snprintf(path, sizeof(path), "SpadesBid.Panel.Bid%d", bid);
      PressButtonWidget* button = BidWidgetFind<PressButtonWidget>(layer, path);
      if (button)
      {
         // Trick bids open only after the hand is shown, so a blind bidder can only bid double nil
         // or look.
         button->EnabledSet(shown);
      }
   }
}

void SpadesBidPopup::ShowHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SpadesBidPopup* self = static_cast<SpadesBidPopup*>(popup);
   // Presses during the exit transition are ignored.
   if (!self || self->closing || !self->game)
   {
      return;
   }
   self->game->ActiveHumanHandShow();
   // TurnBegin clears this for the next bidder.
   self->game->handShown = true;
   self->ButtonsRefresh();
}

void SpadesBidPopup::BidPost(i32 bid)
{
   // A press during closing posts nothing, so one popup sends at most one bid.
   if (closing)
   {
      return;
   }
   if (game)
   {
      Command command;
      command.type = COMMAND_CHOICE;
      command.intParam0 = bid;
      // Posted with no delay; CommandExecute checks the range and the turn.
      game->CommandPost(command, 0);
   }
   // The popup closes even without a game.
   Close(true);
}

void SpadesBidPopup::NilPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SpadesBidPopup* self = static_cast<SpadesBidPopup*>(popup);
   if (self && self->game)
   {
      // Blind, the button bids double nil; with the hand shown, it bids nil.
      self->BidPost(self->game->handShown ? SPADES_BID_NIL : SPADES_BID_DOUBLE_NIL);
   }
}

void SpadesBidPopup::BidPress(PressButtonWidget* button, void* bid)
{
   (void)button;
   if (bid)
   {
      // The user data is a pointer into bidValues, set in LayerInit.
      instance.BidPost(*static_cast<const i32*>(bid));
   }
}

// ---- Results ----

SpadesResultsPopup::SpadesResultsPopup()
{
   NultStrncpy(layerName, "SpadesResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

SpadesResultsLines SpadesResultsPopup::LinesGet(const Team* team)
{
   SpadesResultsLines lines;
   // The loop runs only with both a game and a team.
   for (i32 i = 0; game && team && i < team->playerIDs.count; ++i)
   {
      const SpadesPlayer* player = game->SpadesPlayerGet(team->playerIDs[i]);
      if (!player)
      {
         continue;
      }
      const i32 taken = player->TricksTakenCount();
      // Nil and double nil score as in TeamHandScoreGet: ±100 and ±200 by whether any trick was
      // taken.
      if (player->bid == SPADES_BID_NIL)
      {
         lines.nilPoints += taken == 0 ? 100 : -100;
      }
      else if (player->bid == SPADES_BID_DOUBLE_NIL)
      {
         lines.nilPoints += taken == 0 ? 200 : -200;
      }
      // A double nil bidder is left out of both sums. A nil bidder adds its tricks but no bid,
      // since only bids above 0 count. Example: bids 4 and nil with 3 and 1 tricks give bidSum 4
      // and trickSum 4.
      if (player->bid != SPADES_BID_DOUBLE_NIL)
      {
         lines.bidSum += player->bid > 0 ? player->bid : 0;
         lines.trickSum += taken;
      }
   }
   return lines;
}

namespace
{
// The format with the number when it takes exactly one whole number, else the number alone.
void LineFormat(char* out, u32 size, const char* key, i32 value)
{
   const char* format = textManager.TextGet(key);
   if (format && FormatConversionsCheck(format, "d"))
   {
      std::snprintf(out, size, format, value);
      return;
   }
   WarningPrintf("SpadesResultsPopup::LayerInit -- the text %s is no format of one whole number\n", key);
   std::snprintf(out, size, "%d", value);
}
} // namespace

void SpadesResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The message box base is set up first, even when no game is set.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   // Team 0 fills the north-south side and team 1 the east-west side, matching seats 0 and 2 and
   // seats 1 and 3 in TextsSet.
   static const char* const sides[2] = {"Panel.NorthSouth", "Panel.EastWest"};
   for (i32 t = 0; t < 2 && t < game->teams.count; ++t)
   {
      const Team* team = game->teams[t];
      const SpadesResultsLines lines = LinesGet(team);
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"ScoreHandBegin", team->minigameScoreSubgameBegin},
                     {"ScoreBidMade", lines.BidMadePointsGet()},
                     {"ScoreOverBid", lines.OverBidGet()},
                     {"ScoreHandEnd", team->minigameScore}};
      char path[64];
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), "%s.%s", sides[t], number.name);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            // The integer format is set before the value so the value shows through it.
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
      char text[256];
      std::snprintf(path, sizeof(path), "%s.ScoreBidMadeLabel", sides[t]);
      LabelWidget* made = PathFind<LabelWidget>(pushedLayer, path);
      if (made)
      {
         // The made or not-made text shows the sum of trick bids.
         LineFormat(text, sizeof(text), lines.MadeCheck() ? "ScoreBidMade" : "ScoreBidNotMade", lines.bidSum);
         made->TextSet(text);
      }
      std::snprintf(path, sizeof(path), "%s.ScoreOverBidLabel", sides[t]);
      LabelWidget* over = PathFind<LabelWidget>(pushedLayer, path);
      if (over)
      {
         LineFormat(text, sizeof(text), "ScoreOverBid", lines.OverBidGet());
         over->TextSet(text);
      }
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      review->onClick = &SpadesResultsPopup::TrickReviewHandPress;
      review->onClickUserData = this;
   }
   // Names and title are filled last, from the same game.
   TextsSet();
}

void SpadesResultsPopup::TextsSet()
{
   // Both teams must exist, because seats 0 to 3 and both winner flags are read.
   if (!layer || !game || game->teams.count < 2)
   {
      return;
   }
   char line[256];
   LabelWidget* northSouth = PathFind<LabelWidget>(layer, "Panel.NorthSouth.PlayerNames");
   if (northSouth)
   {
      PairNameGet(game, 0, 2, line, sizeof(line));
      northSouth->TextSet(line);
   }
   LabelWidget* eastWest = PathFind<LabelWidget>(layer, "Panel.EastWest.PlayerNames");
   if (eastWest)
   {
      PairNameGet(game, 1, 3, line, sizeof(line));
      eastWest->TextSet(line);
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (!title)
   {
      return;
   }
   const bool first = game->teams[0]->minigameWinner;
   // While the game runs, the title just reads "Scores".
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   // HandOver leaves both flags false on equal scores, which shows as a draw.
   if (first == game->teams[1]->minigameWinner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   char pair[200];
   // The winning pair's names come first, then the win text; pair is smaller than line, which
   // leaves room for that text.
   PairNameGet(game, first ? 0 : 1, first ? 2 : 3, pair, sizeof(pair));
   const char* win = textManager.TextGet("TeamWin");
   std::snprintf(line, sizeof(line), "%s %s", pair, win ? win : "");
   title->TextSet(line);
}

void SpadesResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The user data is the game, set by ResultsShow after the popup opens.
   Spades* spades = static_cast<Spades*>(game);
   if (spades)
   {
      spades->ResultsContinue();
   }
}

void SpadesResultsPopup::TrickReviewHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   SpadesResultsPopup* self = static_cast<SpadesResultsPopup*>(popup);
   // Ignored while a game-state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
