// Pinochle's popups: each button posts the game's command with no delay, then the popup leaves
// (the meld button stays); the results and the hand review only read the game.
#include "games/tricktaking/Pinochle4PlayersPopups.h"

#include <cstdio>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/Command.h"
#include "cardgame/Player.h"
#include "cardgame/Team.h"
#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/tricktaking/Pinochle4Players.h"
#include "gui/state/GameStateManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/NumberLabelWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/TableWidget.h"

namespace Corvale
{
// The trump popup's suit callback reaches its popup through this instance, because its button user
// data carries a suit rather than the popup.
PinochleBidPopup PinochleBidPopup::instance;
Pinochle4PlayersTrumpPopup Pinochle4PlayersTrumpPopup::instance;
Pinochle4PlayersMeldPopup Pinochle4PlayersMeldPopup::instance;
Pinochle4PlayersResultsPopup Pinochle4PlayersResultsPopup::instance;

namespace
{
// Returns null both when there is no layer and when the widget at the path is missing or of
// another type, so callers only need one null check.
template <class W> W* PathFind(LayerWidget* layer, const char* path)
{
   return layer ? dynamic_cast<W*>(layer->DescendantGetByPath(path)) : nullptr;
}

// Sets the click callback and its user data on the button at the path; a missing button wires
// nothing and comes back as null, which callers that keep the pointer must test before use.
PressButtonWidget* ButtonWire(LayerWidget* layer, const char* path, PressButtonCallback callback, void* data)
{
   PressButtonWidget* button = PathFind<PressButtonWidget>(layer, path);
   if (button)
   {
      button->onClick = callback;
      button->onClickUserData = data;
   }
   return button;
}

// The integer format is set before the value so the label shows a whole number; a missing label is
// skipped without notice.
void NumberShow(LayerWidget* layer, const char* path, i32 value)
{
   NumberLabelWidget* label = PathFind<NumberLabelWidget>(layer, path);
   if (label)
   {
      label->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
      label->ValueSet(value);
   }
}

// Gives the popup its layer and custom transitions named "Enter" and "Exit"; each copy is bounded
// by the size of its destination field.
void PopupNameSet(Popup* popup, const char* layerName)
{
   NultStrncpy(popup->layerName, layerName, sizeof(popup->layerName));
   popup->hasLayer = 1;
   popup->customEnter = 1;
   NultStrncpy(popup->enterTransition, "Enter", sizeof(popup->enterTransition));
   popup->customExit = 1;
   NultStrncpy(popup->exitTransition, "Exit", sizeof(popup->exitTransition));
}

// The closing flag keeps a second click during the exit transition from closing the popup again.
void PopupLeave(Popup* popup)
{
   if (!popup->closing)
   {
      popup->Close(true);
   }
}

// "<first> <and> <second>" of two players' display names.
void PairNameGet(Pinochle4Players* game, i32 first, i32 second, char* out, u32 size)
{
   // Either player may be missing and the "TeamAnd" text may be absent; each is replaced by an
   // empty string so the format never receives null, and snprintf cuts the result to size.
   const Player* a = game->PlayerGet(first);
   const Player* b = game->PlayerGet(second);
   const char* teamAnd = textManager.TextGet("TeamAnd");
   std::snprintf(out, size, "%s %s %s", a && a->DisplayNameGet() ? a->DisplayNameGet() : "",
                 teamAnd ? teamAnd : "", b && b->DisplayNameGet() ? b->DisplayNameGet() : "");
}

// Same order as the trump popup's button paths; each suit button's user data points into this
// array, which lives for the whole program, and is only read back as const.
const i32 suitValues[4] = {SUIT_HEARTS, SUIT_SPADES, SUIT_DIAMONDS, SUIT_CLUBS};
} // namespace

// The "PlayerMeld" text is used as a format only when FormatConversionsCheck accepts it for a
// single string argument; any other text logs a warning and the bare name is written instead, so
// the formatter is never given a format that expects other arguments.
void PinochlePlayerMeldTextGet(const char* name, char* out, u32 size)
{
   const char* format = textManager.TextGet("PlayerMeld");
   if (format && FormatConversionsCheck(format, "s"))
   {
      NultSnprintf(out, size, format, name ? name : "");
      return;
   }
   WarningPrintf("PinochlePlayerMeldTextGet -- \"PlayerMeld\" is no format taking one name\n");
   NultStrncpy(out, name ? name : "", size);
}

// ---- The bid ----

PinochleBidPopup::PinochleBidPopup()
{
   PopupNameSet(this, "Pinochle4PlayerBid");
}

// Wires the four buttons and starts the amount at the game's minimum bid, or at the first bid of
// 100 when no game is attached.
void PinochleBidPopup::LayerInit(LayerWidget* pushedLayer)
{
   upButton = ButtonWire(pushedLayer, "Panel.UpButton", &PinochleBidPopup::OnUpClick, this);
   downButton = ButtonWire(pushedLayer, "Panel.DownButton", &PinochleBidPopup::OnDownClick, this);
   bidButton = ButtonWire(pushedLayer, "Panel.BidButton", &PinochleBidPopup::OnBidClick, this);
   passButton = ButtonWire(pushedLayer, "Panel.PassButton", &PinochleBidPopup::OnPassClick, this);
   amountLabel = PathFind<NumberLabelWidget>(pushedLayer, "Panel.CountValue");
   if (amountLabel)
   {
      amountLabel->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
   }
   // Reset on every push of the layer, so an amount stepped in an earlier turn does not carry
   // over.
   amount = game ? game->BidMinimumGet() : PINOCHLE_BID_FIRST;
   if (amountLabel)
   {
      amountLabel->ValueSet(amount);
   }
   ButtonsEnable();
}

// The widgets belong to the layer being torn down, so the pointers are dropped before the base
// Deinit.
void PinochleBidPopup::Deinit()
{
   upButton = downButton = bidButton = passButton = nullptr;
   amountLabel = nullptr;
   Popup::Deinit();
}

// Down is enabled only above the minimum and Up only below 2000; Bid is disabled once the highest
// bid has reached 2000, since nothing can go above it. Example: amount 100 with minimum 100 leaves
// Down disabled.
void PinochleBidPopup::ButtonsEnable()
{
   const i32 minimum = game ? game->BidMinimumGet() : PINOCHLE_BID_FIRST;
   if (downButton)
   {
      downButton->EnabledSet(amount > minimum);
   }
   if (upButton)
   {
      upButton->EnabledSet(amount < PINOCHLE_BID_MAXIMUM);
   }
   if (bidButton)
   {
      bidButton->EnabledSet(!game || game->BidHighestGet() < PINOCHLE_BID_MAXIMUM);
   }
}

// Moves by one step of 10 and clamps into the minimum and 2000. Example: 2000 stepped up gives
// 2010 and is clamped back to 2000; a minimum of 100 stepped down gives 90 and returns to 100.
void PinochleBidPopup::AmountStep(i32 step)
{
   const i32 minimum = game ? game->BidMinimumGet() : PINOCHLE_BID_FIRST;
   amount += step * PINOCHLE_BID_STEP;
   amount = amount < minimum ? minimum : amount;
   amount = amount > PINOCHLE_BID_MAXIMUM ? PINOCHLE_BID_MAXIMUM : amount;
   if (amountLabel)
   {
      amountLabel->ValueSet(amount);
   }
   ButtonsEnable();
}

void PinochleBidPopup::BidPress()
{
   // Clicks while closing are ignored, so one press posts one command.
   if (closing || !game)
   {
      return;
   }
   game->Command13Post(amount, 0);
   Leave();
}

void PinochleBidPopup::PassPress()
{
   if (closing || !game)
   {
      return;
   }
   game->CommandPassPost(0);
   Leave();
}

void PinochleBidPopup::Leave()
{
   PopupLeave(this);
}

// Each button callback's user data is the popup registered in LayerInit; the button itself is
// unused.
void PinochleBidPopup::OnUpClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<PinochleBidPopup*>(popup)->AmountStep(1);
}

void PinochleBidPopup::OnDownClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<PinochleBidPopup*>(popup)->AmountStep(-1);
}

void PinochleBidPopup::OnBidClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<PinochleBidPopup*>(popup)->BidPress();
}

void PinochleBidPopup::OnPassClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<PinochleBidPopup*>(popup)->PassPress();
}

// ---- Trump ----

Pinochle4PlayersTrumpPopup::Pinochle4PlayersTrumpPopup()
{
   PopupNameSet(this, "Pinochle4PlayersSuit");
}

// Each button's user data is the address of its suit in suitValues, so one callback serves all
// four buttons.
void Pinochle4PlayersTrumpPopup::LayerInit(LayerWidget* pushedLayer)
{
   static const char* const paths[4] = {"Panel.Hearts", "Panel.Spades", "Panel.Diamonds", "Panel.Clubs"};
   for (i32 i = 0; i < 4; ++i)
   {
      ButtonWire(pushedLayer, paths[i], &Pinochle4PlayersTrumpPopup::OnSuitClick,
                 const_cast<i32*>(&suitValues[i]));
   }
}

// Posts the chosen suit and leaves; a click during the exit transition or without a game does
// nothing.
void Pinochle4PlayersTrumpPopup::SuitPress(i32 suit)
{
   if (closing || !game)
   {
      return;
   }
   game->Command12Post(suit, 0);
   PopupLeave(this);
}

void Pinochle4PlayersTrumpPopup::OnSuitClick(PressButtonWidget* button, void* suit)
{
   (void)button;
   if (suit)
   {
      instance.SuitPress(*static_cast<const i32*>(suit));
   }
}

// ---- Melds ----

Pinochle4PlayersMeldPopup::Pinochle4PlayersMeldPopup()
{
   PopupNameSet(this, "Pinochle4PlayerMeld");
}

// The Meld button is shown only in the melding state; otherwise the popup only lists melds and
// offers Done. The list shows the active player's melds, or is emptied when there is no active
// player.
void Pinochle4PlayersMeldPopup::LayerInit(LayerWidget* pushedLayer)
{
   meldButton =
       ButtonWire(pushedLayer, "Panel.Background.MeldButton", &Pinochle4PlayersMeldPopup::OnMeldClick, this);
   doneButton =
       ButtonWire(pushedLayer, "Panel.Background.DoneButton", &Pinochle4PlayersMeldPopup::OnDoneClick, this);
   meldTable = PathFind<TableWidget>(pushedLayer, "Panel.Background.MeldTable");
   if (meldButton)
   {
      meldButton->VisibleSet(game && game->state == PINOCHLE_STATE_MELDING);
   }
   DoneButtonRefresh();
   const Pinochle4PlayersPlayer* active = game ? game->PinochlePlayerActiveGet() : nullptr;
   if (active)
   {
      MeldTableFill(active->melds);
   }
   else
   {
      MeldTableFill(Table<PinochleMeld*>());
   }
}

void Pinochle4PlayersMeldPopup::Deinit()
{
   meldButton = doneButton = nullptr;
   meldTable = nullptr;
   Popup::Deinit();
}

// Each meld is classified again from its card IDs; null melds and sets matching no row are not
// counted. The rows are rebuilt from scratch, one per kind that occurs, in table order. Example:
// two marriages and a pinochle give rows Marriage 2 and Pinochle 1.
void Pinochle4PlayersMeldPopup::MeldTableFill(const Table<PinochleMeld*>& melds)
{
   if (!meldTable || !game)
   {
      return;
   }
   i32 counts[PINOCHLE_MELD_KIND_COUNT] = {};
   for (i32 m = 0; m < melds.count; ++m)
   {
      const i32 kind = melds[m] ? game->MeldKindGet(melds[m]->cards) : PINOCHLE_MELD_NONE;
      if (kind >= 0)
      {
         counts[kind]++;
      }
   }
   meldTable->SelectionClear();
   // Rows are removed from the last to the first until the table is empty.
   while (meldTable->RowCountGet() > 0)
   {
      meldTable->RowRemoveAt(meldTable->RowCountGet() - 1);
   }
   for (i32 kind = 0; kind < PINOCHLE_MELD_KIND_COUNT; ++kind)
   {
      // A kind whose row cannot be added is skipped; otherwise the new row is the last one.
      if (counts[kind] == 0 || !meldTable->RowAdd())
      {
         continue;
      }
      const i32 row = meldTable->RowCountGet() - 1;
      LabelWidget* name = dynamic_cast<LabelWidget*>(meldTable->CellGet(row, 0));
      NumberLabelWidget* count = dynamic_cast<NumberLabelWidget*>(meldTable->CellGet(row, 1));
      if (name)
      {
         name->TextKeySet(PinochleMeldKeyGet(kind));
      }
      if (count)
      {
         count->TextFormatFunctionSet(&IntegerTextFormat, nullptr);
         count->ValueSet(counts[kind]);
      }
   }
}

// The two buttons are kept opposite: with cards selected only Meld is enabled, with none only
// Done, so the player cannot finish while a selection is pending.
void Pinochle4PlayersMeldPopup::DoneButtonRefresh()
{
   const bool selected = game && game->HandSelectionCheck();
   if (doneButton)
   {
      doneButton->EnabledSet(!selected);
   }
   if (meldButton)
   {
      meldButton->EnabledSet(selected);
   }
}

void Pinochle4PlayersMeldPopup::MeldPress()
{
   // With nothing chosen there is nothing to declare, and no refusal to explain.
   if (closing || !game || !game->HandSelectionCheck())
   {
      return;
   }
   // The command carries only its type; the popup is not closed, so further melds can be declared.
   Command meld;
   meld.type = COMMAND_MELD;
   game->CommandPost(meld, 0);
}

// Posts the continue command and leaves the popup.
void Pinochle4PlayersMeldPopup::DonePress()
{
   if (closing || !game)
   {
      return;
   }
   game->CommandContinuePost(0);
   PopupLeave(this);
}

void Pinochle4PlayersMeldPopup::OnMeldClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<Pinochle4PlayersMeldPopup*>(popup)->MeldPress();
}

void Pinochle4PlayersMeldPopup::OnDoneClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   static_cast<Pinochle4PlayersMeldPopup*>(popup)->DonePress();
}

// ---- Results ----

Pinochle4PlayersResultsPopup::Pinochle4PlayersResultsPopup()
{
   PopupNameSet(this, "Pinochle4PlayerResults");
}

// The message box base is set up first; nothing is filled unless both teams and all four seats
// exist. Side t shows team t with seats t and t+2, each player's meld total, the team's counters,
// the hand's score and the running score.
void Pinochle4PlayersResultsPopup::LayerInit(LayerWidget* pushedLayer)
{
   MessageBoxPopup::LayerInit(pushedLayer);
   if (!pushedLayer || !game)
   {
      return;
   }
   Team* teams[2] = {game->TeamGet(0), game->TeamGet(1)};
   Pinochle4PlayersPlayer* seats[4] = {game->PinochlePlayerGet(0), game->PinochlePlayerGet(1),
                                       game->PinochlePlayerGet(2), game->PinochlePlayerGet(3)};
   if (!teams[0] || !teams[1] || !seats[0] || !seats[1] || !seats[2] || !seats[3])
   {
      return;
   }
   static const char* const sides[2] = {"Panel.NorthSouth", "Panel.EastWest"};
   // The first meld line names the partner across, the second the player itself.
   const i32 firstSeats[2] = {2, 3};
   const i32 secondSeats[2] = {0, 1};
   char path[96];
   char text[128];
   for (i32 t = 0; t < 2; ++t)
   {
      const struct
      {
         const char* line;
         i32 seat;
      } meldLines[2] = {{"First", firstSeats[t]}, {"Second", secondSeats[t]}};
      for (const auto& meldLine : meldLines)
      {
         const Pinochle4PlayersPlayer* seat = seats[meldLine.seat];
         std::snprintf(path, sizeof(path), "%s.%sMeldName", sides[t], meldLine.line);
         LabelWidget* name = PathFind<LabelWidget>(pushedLayer, path);
         if (name)
         {
            PinochlePlayerMeldTextGet(seat->DisplayNameGet(), text, sizeof(text));
            name->TextSet(text);
         }
         std::snprintf(path, sizeof(path), "%s.%sMeldScore", sides[t], meldLine.line);
         NumberShow(pushedLayer, path, game->MeldsValueTotal(seat));
      }
      std::snprintf(path, sizeof(path), "%s.TricksTaken", sides[t]);
      // No trick flag is wanted here, so null is passed and only the counters are shown.
      NumberShow(pushedLayer, path, game->TeamCountersGet(teams[t], nullptr));
      std::snprintf(path, sizeof(path), "%s.ScoreHand", sides[t]);
      // The hand's score is the team's score now minus its score when the hand began. Example: 550
      // now after 400 at the start shows 150.
      NumberShow(pushedLayer, path, teams[t]->minigameScore - teams[t]->minigameScoreSubgameBegin);
      std::snprintf(path, sizeof(path), "%s.ScoreHandEnd", sides[t]);
      NumberShow(pushedLayer, path, teams[t]->minigameScore);
   }
   ButtonWire(pushedLayer, "Panel.TrickReviewHand", &Pinochle4PlayersResultsPopup::OnTrickReviewHandClick,
              this);
   TextsRefresh();
}

// The names of each pair are set, then the title: "Scores" while the game runs, a draw when both
// teams carry the same winner flag, otherwise the winning pair's names followed by the "TeamWin"
// text. Example: team 1 winning names seats 1 and 3.
void Pinochle4PlayersResultsPopup::TextsRefresh()
{
   if (!layer || !game || !game->TeamGet(0) || !game->TeamGet(1))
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
   if (game->gameResult == MINIGAME_RESULT_RUNNING)
   {
      title->TextKeySet("Scores");
      return;
   }
   const bool first = game->TeamGet(0)->minigameWinner;
   if (first == game->TeamGet(1)->minigameWinner)
   {
      title->TextKeySet("DefaultDraw");
      return;
   }
   char pair[200];
   PairNameGet(game, first ? 0 : 1, first ? 2 : 3, pair, sizeof(pair));
   const char* win = textManager.TextGet("TeamWin");
   std::snprintf(line, sizeof(line), "%s %s", pair, win ? win : "");
   title->TextSet(line);
}

// The user data here is the game, not the popup; a null game does nothing.
void Pinochle4PlayersResultsPopup::OnContinue(MessageBoxPopup* popup, PressButtonWidget* button, void* game)
{
   (void)popup;
   (void)button;
   Pinochle4Players* pinochle = static_cast<Pinochle4Players*>(game);
   if (pinochle)
   {
      pinochle->ResultsContinue();
   }
}

void Pinochle4PlayersResultsPopup::OnTrickReviewHandClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   Pinochle4PlayersResultsPopup* self = static_cast<Pinochle4PlayersResultsPopup*>(popup);
   // No review is opened while a game state switch is pending.
   if (self && self->game && !GameStateManager::switchPending)
   {
      self->game->TrickReviewHandShow();
   }
}

// ---- The hand review ----

namespace
{
// Whether the card lies in any meld of any player.
bool MeldedCheck(Pinochle4Players* game, const Card* card)
{
   for (i32 p = 0; card && p < game->players.count; ++p)
   {
      const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(game->players[p]);
      for (i32 m = 0; player && m < player->melds.count; ++m)
      {
         if (player->melds[m] && player->melds[m]->cards.Find(card->id) >= 0)
         {
            return true;
         }
      }
   }
   return false;
}
} // namespace

const char* Pinochle4PlayersTrickReviewHandPopup::LayerNameGet()
{
   return "TrickReviewHandPinochle4Players";
}

// The pointers are cleared before the base LayerInit, so any TrickTextsUpdate call made during it
// finds no panel and skips the meld values rather than touching widgets of an earlier layer. The
// panel stays hidden until its button is held.
void Pinochle4PlayersTrickReviewHandPopup::LayerInit(LayerWidget* pushedLayer)
{
   meldsPanel = nullptr;
   meldsButton = nullptr;
   TrickReviewHandPopup::LayerInit(pushedLayer);
   meldsPanel = PathFind<ContainerWidget>(pushedLayer, "Panel.Melds");
   if (meldsPanel)
   {
      meldsPanel->VisibleSet(false);
   }
   meldsButton = PathFind<PressButtonWidget>(pushedLayer, "Panel.MeldsButton");
   if (meldsPanel && meldsButton)
   {
      TrickTextsUpdate();
   }
}

void Pinochle4PlayersTrickReviewHandPopup::Deinit()
{
   meldsPanel = nullptr;
   meldsButton = nullptr;
   TrickReviewHandPopup::Deinit();
}

// Label MeldsValue<i> shows player i's meld total as points, or an empty text when
// PointsTextFormat fails.
void Pinochle4PlayersTrickReviewHandPopup::TrickTextsUpdate()
{
   TrickReviewHandPopup::TrickTextsUpdate();
   Pinochle4Players* pinochle = dynamic_cast<Pinochle4Players*>(game);
   if (!meldsPanel || !pinochle)
   {
      return;
   }
   char name[32];
   char text[64];
   for (i32 i = 0; i < pinochle->players.count; ++i)
   {
      std::snprintf(name, sizeof(name), "MeldsValue%d", i);
      LabelWidget* label = dynamic_cast<LabelWidget*>(meldsPanel->ChildGetByName(name));
      if (label)
      {
         const Pinochle4PlayersPlayer* player = dynamic_cast<Pinochle4PlayersPlayer*>(pinochle->players[i]);
         const i32 meldsValue = pinochle->MeldsValueTotal(player);
         label->TextSet(PointsTextFormat(meldsValue, text, sizeof(text)) ? text : "");
      }
   }
}

// Acts only on changes: while the button is held down, with the pointer over it or not, the melds
// panel replaces the trick view and the hand's cards are recoloured; on release the trick view
// returns.
void Pinochle4PlayersTrickReviewHandPopup::Update(u32 elapsed)
{
   TrickReviewHandPopup::Update(elapsed);
   Pinochle4Players* pinochle = dynamic_cast<Pinochle4Players*>(game);
   if (!pinochle || !meldsPanel || !meldsButton || !trickContainer || !layer)
   {
      return;
   }
   const i32 buttonState = meldsButton->StateCurrentGet();
   const bool held = buttonState == PRESS_BUTTON_DOWN_OVER || buttonState == PRESS_BUTTON_DOWN_OUT;
   if (held && !meldsPanel->VisibleCheck())
   {
      meldsPanel->VisibleSet(true);
      trickContainer->VisibleSet(false);
      // The hand's cards lie player by player, each player's cards of the hand in a run, so a
      // widget's player and trick name its very card, not only its twin's face.
      i32 index = 0;
      // cardsOfOwner counts this player's trick entries that hold a card, so index moves past
      // exactly that player's run of widgets; the child count bound stops at the container's end.
      for (i32 p = 0; handCardsContainer && p < pinochle->players.count; ++p)
      {
         const TrickTakingGamePlayer* owner = pinochle->TrickPlayerGet(p);
         i32 cardsOfOwner = 0;
         for (i32 t = 0; owner && t < owner->trickHistory.count; ++t)
         {
            cardsOfOwner += pinochle->TrickCardGet(owner, t) ? 1 : 0;
         }
         for (i32 k = 0; k < cardsOfOwner && index < handCardsContainer->ChildCountGet(); ++k, ++index)
         {
            TrickReviewCardWidget* widget =
                dynamic_cast<TrickReviewCardWidget*>(handCardsContainer->ChildGetAt(index));
            // The card is looked up through the widget's own trick index, so MeldedCheck tests
            // that card's ID.
            const Card* card = widget ? pinochle->TrickCardGet(owner, widget->trickIndex) : nullptr;
            if (widget)
            {
               // Cards lying in a meld are drawn in full white, all others in the already-played
               // color.
               widget->ColorSet(MeldedCheck(pinochle, card) ? ColorRGBA8{255, 255, 255, 255}
                                                            : alreadyPlayedColor);
            }
         }
      }
   }
   else if (!held && meldsPanel->VisibleCheck())
   {
      meldsPanel->VisibleSet(false);
      trickContainer->VisibleSet(true);
      // Shows again the trick that was on view before the button was held.
      TrickSet(trickShown);
   }
}
} // namespace Corvale
