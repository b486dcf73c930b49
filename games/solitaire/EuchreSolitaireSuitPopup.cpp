// The trump popup of Euchre solitaire: the turned-up card and its suit's question first, then after
// a pass the other three suits and the double-down toggle.
#include "games/solitaire/EuchreSolitaireSuitPopup.h"

#include <cstdio>
#include <cstring>

#include "cardgame/Card.h"
#include "cardgame/CardNames.h"
#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "games/solitaire/EuchreSolitaire.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/LayerWidget.h"
#include "gui/widgets/PressButtonWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/ToggleButtonWidget.h"

namespace Corvale
{
EuchreSolitaireSuitPopup EuchreSolitaireSuitPopup::instance;

namespace
{
// The suit buttons in suit order.
const char* const SUIT_BUTTONS[] = {"Panel.Hearts", "Panel.Spades", "Panel.Diamonds", "Panel.Clubs"};
// The doubling toggle and the two lines that say what it wins and risks, shown after a pass.
const char* const DOUBLE_DOWN_WIDGETS[] = {"Panel.DoubleDown", "Panel.DoubleDownLabel",
                                           "Panel.DoubleDownRiskLabel"};
} // namespace

// Names the layer the popup pushes and marks that it has one, before any layer is set up.
EuchreSolitaireSuitPopup::EuchreSolitaireSuitPopup()
{
   NultStrncpy(layerName, "EuchreSolitaireSuit", sizeof(layerName));
   hasLayer = 1;
}

// Indexes the table by the suit value itself, so the keys follow the suit enumeration from
// SUIT_HEARTS at index 0; any suit outside hearts to clubs, SUIT_NONE included, gives null.
const char* EuchreSolitaireSuitPopup::SuitTextKeyGet(i32 suit)
{
   static const char* const keys[] = {"CardSuitHearts", "CardSuitSpades", "CardSuitDiamonds",
                                      "CardSuitClubs"};
   return suit >= SUIT_HEARTS && suit <= SUIT_CLUBS ? keys[suit] : nullptr;
}

// Accepts a format only when it holds exactly one %s and otherwise only %% escapes, so it can be
// handed to snprintf with one string. For example, "Call %s?" passes, "%s or %s" fails on the
// count, "%d %s" fails on the %d, and a format ending in a lone % fails because the character
// after it is the terminator. A null format fails.
bool EuchreSolitaireSuitPopup::CallTrumpFormatCheck(const char* format)
{
   i32 names = 0;
   for (const char* c = format; c && *c; c++)
   {
      if (*c != '%')
      {
         continue;
      }
      // Steps onto the character after the %; for a %% escape the loop's own increment then moves
      // past the second %.
      c++;
      if (*c == 's')
      {
         names++;
      }
      else if (*c != '%')
      {
         return false;
      }
   }
   return format && names == 1;
}

// Empties the buffer first, so every early path leaves an empty string rather than old text. An
// unknown suit or missing suit text gives an empty name, and a bad format falls back to the bare
// suit name with a warning.
void EuchreSolitaireSuitPopup::CallTrumpTextFormat(i32 suit, char* buffer, u32 size)
{
   if (!buffer || size == 0)
   {
      return;
   }
   buffer[0] = '\0';
   const char* key = SuitTextKeyGet(suit);
   const char* suitName = key ? textManager.TextGet(key) : nullptr;
   if (!suitName)
   {
      suitName = "";
   }
   const char* format = textManager.TextGet("EuchreCallTrump");
   if (!CallTrumpFormatCheck(format))
   {
      WarningPrintf(
          "EuchreSolitaireSuitPopup::CallTrumpTextFormat -- text \"EuchreCallTrump\" is not a format "
          "with one %%s\n");
      NultStrncpy(buffer, suitName, size);
      return;
   }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
   // The format was checked to take exactly one string, and snprintf cuts the line to size,
   // terminator included.
   std::snprintf(buffer, size, format, suitName);
#pragma GCC diagnostic pop
}

// A missing layer or a path that names no widget is silently ignored.
void EuchreSolitaireSuitPopup::WidgetShow(const char* path, bool visible)
{
   Widget* widget = layer ? layer->DescendantGetByPath(path) : nullptr;
   if (widget)
   {
      widget->VisibleSet(visible);
   }
}

// Clears the toggle pointer first, so that an early return never leaves one from an earlier layer
// to be read by DoubleDownGet. The popup starts before the pass: the question is shown, the suit
// buttons are hidden, the turned-up card is drawn, and the double-down toggle is switched off and
// hidden with its two lines.
void EuchreSolitaireSuitPopup::LayerInit(LayerWidget* pushedLayer)
{
   layer = pushedLayer;
   doubleDown = nullptr;
   if (!pushedLayer || !game)
   {
      return;
   }
   const i32 turnUpSuit = game->TurnUpCardSuitGet();
   passed = false;
   QuestionShow();
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      PressButtonWidget* button =
          dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath(SUIT_BUTTONS[suit]));
      if (!button)
      {
         continue;
      }
      button->VisibleSet(false);
      // The turned-up suit's button stays disabled, since that suit was offered first and is the
      // one passed.
      button->EnabledSet(suit != turnUpSuit);
      button->onClick = &EuchreSolitaireSuitPopup::OnSuitClick;
      button->onClickUserData = this;
   }
   const struct
   {
      const char* path;
      PressButtonCallback function;
   } wirings[] = {{"Panel.PickUp", &EuchreSolitaireSuitPopup::OnPickUpClick},
                  {"Panel.Pass", &EuchreSolitaireSuitPopup::OnPassClick}};
   for (const auto& wiring : wirings)
   {
      PressButtonWidget* button =
          dynamic_cast<PressButtonWidget*>(pushedLayer->DescendantGetByPath(wiring.path));
      if (button)
      {
         button->onClick = wiring.function;
         button->onClickUserData = this;
      }
   }
   SpriteWidget* card = dynamic_cast<SpriteWidget*>(pushedLayer->DescendantGetByPath("Panel.TurnUpCard"));
   const char* style = game->CardFrontStyleGet();
   const JSONValue* sizeItem = game->constants ? game->constants->ItemGet("TrumpSelectionCardSize") : nullptr;
   const char* cardSize = sizeItem ? sizeItem->StringValueGet() : nullptr;
   char file[MINIGAME_PATH_SIZE];
   // The card sprite needs the front style, the size from the constants and a turned-up card; with
   // the Flip pile empty the suit is -1 and the sprite is left as it is.
   if (card && style && cardSize && turnUpSuit >= 0 &&
       NultSnprintf(file, sizeof(file), "Sprites/Cards/Fronts/%s/%s", style, cardSize))
   {
      card->AnimationSet(file, CardSpriteNameGet(game->TurnUpCardRankGet(), turnUpSuit));
   }
   doubleDown = dynamic_cast<ToggleButtonWidget*>(pushedLayer->DescendantGetByPath("Panel.DoubleDown"));
   if (doubleDown)
   {
      doubleDown->OnSet(false);
   }
   for (const char* path : DOUBLE_DOWN_WIDGETS)
   {
      WidgetShow(path, false);
   }
}

// Before a pass, the line names the turned-up card's suit through the formatted question. After a
// pass, it is the fixed selection text.
void EuchreSolitaireSuitPopup::QuestionShow()
{
   LabelWidget* text = layer ? dynamic_cast<LabelWidget*>(layer->DescendantGetByPath("Panel.Text")) : nullptr;
   if (!text || !game)
   {
      return;
   }
   if (passed)
   {
      text->TextKeySet("EuchreSelect");
      return;
   }
   char line[EUCHRE_CALL_TRUMP_TEXT_SIZE];
   CallTrumpTextFormat(game->TurnUpCardSuitGet(), line, sizeof(line));
   text->TextSet(line);
}

// Formats the question again, so that a change of language rebuilds the suit name and the format.
void EuchreSolitaireSuitPopup::TextsRefresh()
{
   QuestionShow();
}

// Forgets the toggle before the base Deinit, so DoubleDownGet reads false once the layer is gone.
void EuchreSolitaireSuitPopup::Deinit()
{
   doubleDown = nullptr;
   Popup::Deinit();
}

// False without a toggle, so a layer lacking it plays the stake as not doubled.
bool EuchreSolitaireSuitPopup::DoubleDownGet()
{
   return doubleDown && doubleDown->OnGet();
}

// Closes only once; a second click while closing does nothing.
void EuchreSolitaireSuitPopup::Leave()
{
   if (!closing)
   {
      Close(true);
   }
}

void EuchreSolitaireSuitPopup::PickUp()
{
   if (closing || !game)
   {
      return;
   }
   // The popup stays open when the game refuses, for example when trump is already chosen.
   if (game->TrumpPickUp(DoubleDownGet()))
   {
      Leave();
   }
}

// The order matters: passed is set before QuestionShow so the text switches to the selection line.
// The toggle is read for TrumpPass while still hidden, as LayerInit left it off, and only then are
// the double-down widgets shown and the two first-stage buttons hidden.
void EuchreSolitaireSuitPopup::Pass()
{
   if (closing || !game)
   {
      return;
   }
   for (const char* path : SUIT_BUTTONS)
   {
      WidgetShow(path, true);
   }
   passed = true;
   QuestionShow();
   WidgetShow("Panel.TurnUpCard", false);
   game->TrumpPass(DoubleDownGet());
   for (const char* path : DOUBLE_DOWN_WIDGETS)
   {
      WidgetShow(path, true);
   }
   WidgetShow("Panel.Pass", false);
   WidgetShow("Panel.PickUp", false);
}

void EuchreSolitaireSuitPopup::SuitChoose(i32 suit)
{
   // The suit buttons come after a pass: the passed suit is not theirs to name.
   if (closing || !game || suit == game->TurnUpCardSuitGet())
   {
      return;
   }
   // A refused suit leaves the popup open for another choice.
   if (game->TrumpSuitChoose(suit, DoubleDownGet()))
   {
      Leave();
   }
}

// The user data is the popup that LayerInit wired, so the cast is to the popup that set it.
void EuchreSolitaireSuitPopup::OnPickUpClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<EuchreSolitaireSuitPopup*>(popup)->PickUp();
   }
}

void EuchreSolitaireSuitPopup::OnPassClick(PressButtonWidget* button, void* popup)
{
   (void)button;
   if (popup)
   {
      static_cast<EuchreSolitaireSuitPopup*>(popup)->Pass();
   }
}

void EuchreSolitaireSuitPopup::OnSuitClick(PressButtonWidget* button, void* popup)
{
   if (!popup || !button || !button->NameGet())
   {
      return;
   }
   // For example, a button named "Spades" matches "Panel.Spades" with its prefix skipped, giving
   // suit index 1 in the button table's order.
   for (i32 suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit)
   {
      // The button's own name is the last part of its path.
      if (std::strcmp(button->NameGet(), SUIT_BUTTONS[suit] + std::strlen("Panel.")) == 0)
      {
         static_cast<EuchreSolitaireSuitPopup*>(popup)->SuitChoose(suit);
         return;
      }
   }
}
} // namespace Corvale
