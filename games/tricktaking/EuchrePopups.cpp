// Euchre's bid popup (its buttons call the game's bid operations, then leave) and its results.
#include "games/tricktaking/EuchrePopups.h"

#include <cstdio>

#include "cardgame/CardPile.h"
#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Euchre.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/ToggleButtonWidget.h"

namespace Corvale
{
// Singleton instance; OnCallClick reaches the popup through it because each suit button's user
// data holds the call value, not the popup.
EuchreBidPopup EuchreBidPopup::instance;
EuchreResultsPopup EuchreResultsPopup::instance;

namespace
{
// Looks up a dotted descendant path and casts it to the wanted widget type, giving null for a null
// layer, a missing path or a widget of another type.
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// Parallel to callButtons: indexes 0-3 are the suits in the order hearts, spades, diamonds, clubs,
// and 4 and 5 are the no-trump calls. Buttons keep pointers into this array as their user data, so
// it must stay in static storage.
const i32 callValues[6] = {0, 1, 2, 3, EUCHRE_TRUMP_HIGH, EUCHRE_TRUMP_LOW};
const char* const callButtons[6] = {"Panel.Hearts", "Panel.Spades", "Panel.Diamonds",
                                    "Panel.Clubs",  "Panel.High",   "Panel.Low"};
// Indexed by the turned-up suit (0-3), in the same suit order as the first four buttons.
const char* const callKeys[4] = {"CallHearts", "CallSpades", "CallDiamonds", "CallClubs"};

// Accepts null, so callers can pass the result of a path lookup without checking it.
void Show(Widget* widget, bool shown)
{
   if (widget)
   {
      widget->VisibleSet(shown);
   }
}

// "<first> <and> <second>" of two players' display names.
void PairNameGet(const Euchre* game, i32 first, i32 second, char* out, u32 size)
{
   // The game is only read here; the cast lets PlayerGet be called through the const pointer.
   Euchre* euchre = const_cast<Euchre*>(game);
   const Player* a = euchre->PlayerGet(first);
   const Player* b = euchre->PlayerGet(second);
   const char* teamAnd = textManager.TextGet("TeamAnd");
   // A missing name or "TeamAnd" text becomes an empty string, so the output keeps its spaces.
   // snprintf truncates to size.
   std::snprintf(out, size, "%s %s %s", a && a->DisplayNameGet() ? a->DisplayNameGet() : "",
                 teamAnd ? teamAnd : "", b && b->DisplayNameGet() ? b->DisplayNameGet() : "");
}
} // namespace

// ---- The bid ----

EuchreBidPopup::EuchreBidPopup()
{
   // Default layer; Open replaces it every time before pushing.
   NultStrncpy(layerName, "EuchreSuit", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void EuchreBidPopup::Open()
{
   // The layer is chosen before Popup::Open, so the base pushes the variant with or without the
   // no-trump buttons.
   const bool noTrump = game && game->NoTrumpOfferedCheck();
   NultStrncpy(layerName, noTrump ? "EuchreSuitWithNoTrumpOptions" : "EuchreSuit", sizeof(layerName));
   // The toggle belonged to the previous layer; LayerInit finds it again.
   alone = nullptr;
   Popup::Open();
}

void EuchreBidPopup::Deinit()
{
   // Clearing it keeps AloneCheck from reading a toggle in a released layer.
   alone = nullptr;
   Popup::Deinit();
}

void EuchreBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   if (!pushedLayer || !game)
   {
      return;
   }
   // An empty kitty marks the second round, in which any suit but the turned-up one may be named.
   const bool secondRound = game->KittyEmptyCheck();
   const bool dealer = game->ActivePlayerDealerCheck();
   const i32 turnedUp = game->TurnedUpSuitGet();
   const bool high = game->SettingBoolGet("EuchreNoTrumpAceHigh");
   const bool low = game->SettingBoolGet("EuchreNoTrumpAceLow");
   // High and Low are looked up only if a no-trump setting is on; otherwise only the four suit
   // buttons are.
   const i32 buttons = high || low ? 6 : 4;
   for (i32 i = 0; i < buttons; ++i)
   {
      PressButtonWidget* button = PathFind<PressButtonWidget>(pushedLayer, callButtons[i]);
      if (!button)
      {
         continue;
      }
      button->onClick = &EuchreBidPopup::OnCallClick;
      button->onClickUserData = const_cast<i32*>(&callValues[i]);
      // Suits are always offered; index 4 only with ace-high no trump, index 5 only with ace-low.
      const bool offered = i < 4 || (i == 4 ? high : low);
      button->VisibleSet(secondRound && offered);
      // The turned-up suit cannot be named again: with turnedUp 2, Panel.Diamonds is disabled.
      button->EnabledSet(i != turnedUp);
   }
   Show(pushedLayer->DescendantGetByPath("Panel.NoTrumpLabel"), secondRound && (high || low));
   PressButtonWidget* pickUp = PathFind<PressButtonWidget>(pushedLayer, "Panel.PickUp");
   if (pickUp)
   {
      pickUp->onClick = &EuchreBidPopup::OnPickUpClick;
      pickUp->onClickUserData = this;
      // Picking up is a first-round action only.
      pickUp->VisibleSet(!secondRound);
      // The dealer sees "PickItUp"; another player sees the call of the turned-up suit, e.g.
      // turnedUp 1 gives "CallSpades". An out-of-range suit leaves the text as it was.
      if (dealer)
      {
         pickUp->TextKeySet("PickItUp");
      }
      else if (turnedUp >= 0 && turnedUp < 4)
      {
         pickUp->TextKeySet(callKeys[turnedUp]);
      }
   }
   PressButtonWidget* pass = PathFind<PressButtonWidget>(pushedLayer, "Panel.Pass");
   if (pass)
   {
      pass->onClick = &EuchreBidPopup::OnPassClick;
      pass->onClickUserData = this;
      // With StickTheDealer the dealer may not pass in the second round, so the button is hidden.
      pass->VisibleSet(!(secondRound && dealer && game->SettingBoolGet("StickTheDealer")));
   }
   // Kept so AloneCheck can read it at click time; it starts off on every opening.
   alone = PathFind<ToggleButtonWidget>(pushedLayer, "Panel.GoItAlone");
   if (alone)
   {
      alone->OnSet(false);
   }
   Show(alone, true);
   Show(pushedLayer->DescendantGetByPath("Panel.AloneLabel"), true);
}

bool EuchreBidPopup::AloneCheck()
{
   // False when the layer has no GoItAlone toggle.
   return alone && alone->OnGet();
}

void EuchreBidPopup::Leave()
{
   // The closing flag keeps a second Close from starting while the exit transition runs.
   if (!closing)
   {
      Close(true);
   }
}

void EuchreBidPopup::OnCallClick(PressButtonWidget* button, void* value)
{
   (void)button;
   EuchreBidPopup& popup = instance;
   // Clicks arriving during the exit transition are ignored, so a bid is not made twice.
   if (popup.closing)
   {
      return;
   }
   if (popup.game && value)
   {
      // The user data points into callValues, so the dereference yields the suit or no-trump
      // value.
      popup.game->BidCall(*static_cast<const i32*>(value), popup.AloneCheck());
   }
   popup.Leave();
}

void EuchreBidPopup::OnPickUpClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   EuchreBidPopup* self = static_cast<EuchreBidPopup*>(popup);
   if (!self || self->closing)
   {
      return;
   }
   if (self->game)
   {
      self->game->BidPickUp(self->AloneCheck());
   }
   self->Leave();
}

void EuchreBidPopup::OnPassClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   EuchreBidPopup* self = static_cast<EuchreBidPopup*>(popup);
   if (!self || self->closing)
   {
      return;
   }
   if (self->game)
   {
      self->game->BidPass();
   }
   self->Leave();
}

// ---- Results ----

EuchreResultsPopup::EuchreResultsPopup()
{
   NultStrncpy(layerName, "EuchreResults", sizeof(layerName));
   hasLayer = 1;
   customEnter = 1;
   NultStrncpy(enterTransition, "Enter", sizeof(enterTransition));
   customExit = 1;
   NultStrncpy(exitTransition, "Exit", sizeof(exitTransition));
}

void EuchreResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   // The base sets up the message box parts first; then the Euchre labels are filled in.
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   static const char* const sides[2] = {"Panel.NorthSouth", "Panel.EastWest"};
   // Team 0 fills the north-south side and team 1 the east-west side; extra teams are ignored.
   for (i32 t = 0; t < 2 && t < game->teams.count; ++t)
   {
      const Team* team = game->teams[t];
      const struct
      {
         const char* name;
         i32 value;
      } numbers[] = {{"TricksTaken", game->TeamTricksCount(team)},
                     {"LastScore", team->minigameScoreSubgameBegin},
                     {"GameScore", team->minigameScore}};
      char path[64];
      for (const auto& number : numbers)
      {
         // For example, team 0 and "TricksTaken" give "Panel.NorthSouth.TricksTaken".
         std::snprintf(path, sizeof(path), "%s.%s", sides[t], number.name);
         NumberLabelWidget* label = PathFind<NumberLabelWidget>(pushedLayer, path);
         if (label)
         {
            label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
            label->ValueSet(number.value);
         }
      }
      std::snprintf(path, sizeof(path), "%s.ScoreChange", sides[t]);
      LabelWidget* change = PathFind<LabelWidget>(pushedLayer, path);
      if (change)
      {
         char text[32];
         // The change shown is the game score minus the value shown as LastScore: 7 and 5 give
         // "+2".
         std::snprintf(text, sizeof(text), "+%i", team->minigameScore - team->minigameScoreSubgameBegin);
         change->TextSet(text);
      }
   }
   PressButtonWidget* review = PathFind<PressButtonWidget>(pushedLayer, "Panel.TrickReviewHand");
   if (review)
   {
      review->onClick = &EuchreResultsPopup::OnTrickReviewHandClick;
      review->onClickUserData = this;
   }
   // Fills in the player names and the title once the numbers are set.
   TextsRefresh();
}

void EuchreResultsPopup::TextsRefresh()
{
   // Both team indexes are read below, so fewer than two teams shows nothing.
   if (!layer || !game || game->teams.count < 2)
   {
      return;
   }
   char line[256];
   LabelWidget* northSouth = PathFind<LabelWidget>(layer, "Panel.NorthSouth.PlayerNames");
   if (northSouth)
   {
      // Players 0 and 2 form the north-south pair and players 1 and 3 form the east-west pair.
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
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   // Equal winner flags, both set or both clear, count as a draw.
   const bool first = game->teams[0]->minigameWinner;
   if (first == game->teams[1]->minigameWinner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   char pair[200];
   // The winning pair's names, then the "TeamWin" text; the 200-byte pair fits inside the 256-byte
   // line.
   PairNameGet(game, first ? 0 : 1, first ? 2 : 3, pair, sizeof(pair));
   const char* win = textManager.TextGet("TeamWin");
   std::snprintf(line, sizeof(line), "%s %s", pair, win ? win : "");
   title->TextSet(line);
}

void EuchreResultsPopup::OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   // This callback's user data is the game itself, not the popup.
   Euchre* euchre = static_cast<Euchre*>(game);
   if (euchre)
   {
      euchre->ResultsContinue();
   }
}

void EuchreResultsPopup::OnTrickReviewHandClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   EuchreResultsPopup* self = static_cast<EuchreResultsPopup*>(popup);
   if (self && self->game)
   {
      self->game->TrickReviewHandShow();
   }
}
} // namespace Corvale
