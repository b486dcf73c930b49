// Pitch's bid popup (its buttons post the bid command, then leave) and its results.
#include "games/tricktaking/PitchPopups.h"

#include <cstdio>
#include <cstring>

#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Pitch.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
// Both popups are single static objects, so the static button callbacks below reach their state
// through `instance` rather than through a pointer passed to them.
PitchBidPopup PitchBidPopup::instance;
PitchResultsPopup PitchResultsPopup::instance;

namespace
{
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   // A null layer gives null, and so does a widget at the path that is not of type W, because
   // `dynamic_cast` fails.
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// The data of each bid button: the pass and two to five; nobody bids one.
const i32 bidValues[PITCH_BID_MAX + 1] = {0, 1, 2, 3, 4, 5};

// The bid popup names its widgets from the layer's name, the layer's own children after it.
PressButtonWidget* BidButtonFind(LayerWidget* layer, i32 bid)
{
   char path[64];
   // For example, bid 3 gives the path "Panel.Bid3". `LayerInit` and `ButtonsRefresh` both find
   // the buttons this way.
   std::snprintf(path, sizeof(path), "Panel.Bid%d", bid);
   return PathFind<PressButtonWidget>(layer, path);
}

// The layer with its enter and exit transitions.
void PopupLayerSet(Popup* popup, const char* layer)
{
   // Each copy is bounded by the size of its field in `Popup`.
   NultStrncpy(popup->layerName, layer, sizeof(popup->layerName));
   popup->hasLayer = 1;
   popup->customEnter = 1;
   NultStrncpy(popup->enterTransition, "Enter", sizeof(popup->enterTransition));
   popup->customExit = 1;
   NultStrncpy(popup->exitTransition, "Exit", sizeof(popup->exitTransition));
}
} // namespace

// ---- The bid ----

PitchBidPopup::PitchBidPopup()
{
   PopupLayerSet(this, "PitchBid");
}

void PitchBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer)
   {
      return;
   }
   // Buttons that are absent from the layer are skipped. The handler and the data are set on every
   // push, because the pushed layer's widgets are new each time.
   for (i32 bid = PITCH_BID_PASS; bid <= PITCH_BID_MAX; ++bid)
   {
      PressButtonWidget* button = BidButtonFind(pushedLayer, bid);
      if (button)
      {
         button->onClick = &PitchBidPopup::BidPress;
         // The callback takes a non-const `void*`, but `BidPress` only reads through it.
         button->onClickUserData = const_cast<i32*>(&bidValues[bid]);
      }
   }
   // The enabled states depend on the highest bid, so they are set once the handlers are in place.
   ButtonsRefresh();
}

void PitchBidPopup::ButtonsRefresh()
{
   // Nothing happens until both a pushed layer and a game are set.
   if (!layer || !game)
   {
      return;
   }
   const i32 highest = game->BidHighestGet();
   for (i32 bid = PITCH_BID_MIN; bid <= PITCH_BID_MAX; ++bid)
   {
      PressButtonWidget* button = BidButtonFind(layer, bid);
      if (button)
      {
         // If the highest bid so far is 3, only the buttons for bids above 3 are enabled. If no
         // one has bid and `BidHighestGet` is negative, all of them are enabled.
         button->EnabledSet(bid > highest);
      }
   }
   // The pass is handled after the loop, so it stays pressable whatever the highest bid is.
   PressButtonWidget* pass = BidButtonFind(layer, PITCH_BID_PASS);
   if (pass)
   {
      pass->EnabledSet(true);
   }
}

void PitchBidPopup::BidPress(PressButtonWidget* button, void* bid)
{
   (void)button;
   PitchBidPopup& self = instance;
   // `closing` blocks a second press during the exit transition, which would otherwise post a
   // second bid.
   if (!bid || self.closing)
   {
      return;
   }
   if (self.game)
   {
      Command command;
      command.type = COMMAND_CHOICE;
      // The bid value comes from `bidValues`, through the button's user data.
      command.intParam0 = *static_cast<const i32*>(bid);
      self.game->CommandPost(command, 0);
   }
   // The popup closes even when no game is attached, so a press always dismisses it.
   self.Close(true);
}

// ---- Results ----

PitchResultsPopup::PitchResultsPopup()
{
   PopupLayerSet(this, "PitchResults");
}

void PitchResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The message box base is set up first; the per-seat labels are filled in after it.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   char path[64];
   // Four seats are shown. A seat for which `PitchPlayerGet` returns null keeps whatever its
   // widgets already show.
   for (i32 id = 0; id < 4; ++id)
   {
      const PitchPlayer* player = game->PitchPlayerGet(id);
      if (!player)
      {
         continue;
      }
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"ScoreChange", player->minigameScore - player->minigameScoreSubgameBegin},
                     {"Score", player->minigameScore},
                     {"Bid", player->bid < 0 ? 0 : player->bid},
                     {"GamePoints", player->gamePoints}};
      for (const auto& number : numbers)
      {
         std::snprintf(path, sizeof(path), "Panel.%s%d", number.name, id);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            // The integer formatter is set before the value, so the value is drawn with it.
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
      const struct
      {
         const char* name;
         bool won;
      } checks[] = {{"HighPointCheck", player->tookHighestTrump},
                    {"LowPointCheck", player->tookLowestTrump},
                    {"JackPointCheck", player->tookJackOfTrump},
                    {"GamePointCheck", player->wonHighestGamePoints}};
      for (const auto& check : checks)
      {
         std::snprintf(path, sizeof(path), "Panel.%s%d", check.name, id);
         Widget* widget = PathFind<Widget>(pushedLayer, path);
         if (widget)
         {
            // Each check mark is visible only for a point that seat took, and hidden otherwise.
            widget->VisibleSet(check.won);
         }
      }
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      review->onClick = &PitchResultsPopup::TrickReviewHandPress;
      // The popup passes itself as the user data, and `TrickReviewHandPress` casts it back.
      review->onClickUserData = this;
   }
   // The names and title are filled in here, and again through `TextsRefresh`.
   TextsSet();
}

void PitchResultsPopup::TextsSet()
{
   if (!layer || !game)
   {
      return;
   }
   char path[64];
   for (i32 id = 0; id < 4; ++id)
   {
      const Player* player = game->PlayerGet(id);
      std::snprintf(path, sizeof(path), "Panel.Name%d", id);
      LabelWidget* name = PathFind<LabelWidget>(layer, path);
      if (name && player)
      {
         const char* shown = player->DisplayNameGet();
         name->TextSet(shown ? shown : "");
      }
   }
   LabelWidget* title = PathFind<LabelWidget>(layer, "Panel.Title");
   if (!title)
   {
      return;
   }
   const Player* winner = nullptr;
   // A winner is only looked for once the game has ended. The first seat flagged `minigameWinner`
   // is taken.
   for (i32 i = 0; game->gameResult != MINIGAME_RESULT_RUNNING && !winner && i < game->players.count; ++i)
   {
      winner = game->players[i]->minigameWinner ? game->players[i] : nullptr;
   }
   if (!winner)
   {
      // With no single winner, such as a running game or a draw, the title shows the "Scores" text
      // instead.
      title->TextKeySet("Scores");
      return;
   }
   const char* name = winner->DisplayNameGet();
   const char* wins = textManager.TextGet("DefaultWins");
   char line[256];
   // The winner's name is followed directly by the localized wins text; a missing piece becomes
   // empty.
   std::snprintf(line, sizeof(line), "%s%s", name ? name : "", wins ? wins : "");
   title->TextSet(line);
}

void PitchResultsPopup::OKPress(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // The game arrives as the OK button's user data. With a null game, OK does nothing here.
   Pitch* pitch = static_cast<Pitch*>(game);
   if (pitch)
   {
      pitch->ResultsContinue();
   }
}

void PitchResultsPopup::TrickReviewHandPress(PressButtonWidget* button, void* popup)
{
   (void)button;
   PitchResultsPopup* self = static_cast<PitchResultsPopup*>(popup);
   // The hand review is skipped while a state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
