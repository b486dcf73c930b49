// The talon reset, its button and its undo.
#include "cardgame/solitaire/TalonSolitaire.h"

#include <typeinfo>

#include "cardgame/CardNames.h"
#include "cardgame/CardPile.h"
#include "cardgame/RecordSupport.h"
#include "gui/widgets/PressButtonWidget.h"

namespace Corvale
{
void TalonSolitaire::ReflectionRegister()
{
   // The type is registered under its base type's name, and resetNum and maxResets are added as
   // reflected fields.
   auto* record =
       ReflectionRecordCreate<ReflectionTypeObjectTypedAbstract<TalonSolitaire>>("Corvale::TalonSolitaire");
   if (!record)
   {
      return;
   }
   record->BaseAdd(typeid(TraditionalSolitaireGame).name());
   record->FieldAdd(&TalonSolitaire::resetNum, "resetNum");
   record->FieldAdd(&TalonSolitaire::maxResets, "maxResets");
   ReflectionManager::TypeRegister(record);
}

void TalonSolitaire::Init()
{
   // The button of an earlier visit went with its layer.
   resetButton = nullptr;
   TraditionalSolitaireGame::Init();
}

bool TalonSolitaire::Load(JSONValue* document)
{
   const bool loaded = TraditionalSolitaireGame::Load(document);
   // After a successful load, the button shows only when the draw pile is empty, and it is enabled
   // as ResetAllowedCheck says. Otherwise it is hidden. A failed load leaves it untouched.
   if (loaded && DrawPileAtMostCheck(0))
   {
      ResetButtonRefresh();
   }
   else if (loaded)
   {
      ResetButtonShow(false);
   }
   return loaded;
}

void TalonSolitaire::GUIInit(LayerWidget* pushedLayer)
{
   TraditionalSolitaireGame::GUIInit(pushedLayer);
   // The counters are reset when the GUI is built, not in Init.
   resetNum = 0;
   maxResets = -1;
   resetButton = ButtonCreate("ResetButtonIncluded", "ResetButton", "ResetButtonPosition",
                              &TalonSolitaire::ResetButtonHandler);
   // The button stays hidden until the stock runs out.
   ResetButtonShow(false);
}

void TalonSolitaire::ResetButtonShow(bool shown)
{
   if (resetButton)
   {
      resetButton->VisibleSet(shown);
   }
}

void TalonSolitaire::ResetButtonHandler(PressButtonWidget* button, void* game)
{
   (void)button;
   TalonSolitaire* self = static_cast<TalonSolitaire*>(game);
   // A press is ignored unless the human may act.
   if (self && self->HumanMayActCheck())
   {
      // A press is a move of its own: one undo takes back the reset and not the stock turn before.
      self->undoMoveBegins = true;
      self->TalonReset();
   }
}

void TalonSolitaire::ResetButtonRefresh()
{
   ResetButtonShow(true);
   if (resetButton)
   {
      resetButton->EnabledSet(ResetAllowedCheck());
   }
}

void TalonSolitaire::StockCardsTurn(i32 count, i32 pileType)
{
   CardPile* stock = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   if (!stock || stock->cards.count == 0)
   {
      return;
   }
   // This is checked before dealing. If the stock holds at most count cards, this turn empties it
   // and the button is refreshed afterwards. For example, a stock of 3 with count 3 gives last
   // true.
   const bool last = DrawPileAtMostCheck(count);
   CardsDealToEachPile(pileType, stock, count, true);
   if (last)
   {
      ResetButtonRefresh();
   }
}

void TalonSolitaire::TalonReset()
{
   CardPile* talon = CardPileGet(CARD_PILE_TYPE_TALON, -1, -1);
   if (talon)
   {
      CardsDeal(CARD_PILE_TYPE_DRAW, talon, talon->cards.count, false, -1);
   }
   ResetButtonShow(false);
   resetNum++;
   // This record is pushed after the cards have moved, so undo replays it before anything pushed
   // before it.
   UndoRecordTyped(UNDO_RECORD_TALON_RESET, -1, -1, -1, false);
}

bool TalonSolitaire::DrawPileAtMostCheck(i32 count)
{
   const CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // A missing draw pile counts as empty.
   return !draw || draw->cards.count <= count;
}

void TalonSolitaire::UndoRecordReplay(const UndoRecord& record)
{
   // The reset record itself moves no cards: it only lowers the counter and shows the button again
   // with its allowed state.
   if (record.type == UNDO_RECORD_TALON_RESET)
   {
      resetNum--;
      ResetButtonRefresh();
      return;
   }
   TraditionalSolitaireGame::UndoRecordReplay(record);
   const CardPile* draw = CardPileGet(CARD_PILE_TYPE_DRAW, -1, -1);
   // After any other record is replayed, the button hides once the draw pile holds cards again.
   if (draw && draw->cards.count > 0)
   {
      ResetButtonShow(false);
   }
}
} // namespace Corvale
