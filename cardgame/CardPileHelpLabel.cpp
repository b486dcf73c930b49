// A pile's help label: its text (fixed, a text key, or the pile's card count), its place beside the
// pile and when it shows.
#include "cardgame/CardPileHelpLabel.h"

#include <cstdio>

#include "cardgame/Card.h"
#include "cardgame/CardGame.h"
#include "cardgame/CardPile.h"
#include "cardgame/CardPileWidget.h"
#include "core/JSONValue.h"
#include "core/StringHelpers.h"
#include "core/TextManager.h"
#include "gui/widgets/LabelWidget.h"
#include "gui/widgets/SpriteWidget.h"
#include "gui/widgets/WidgetChildSprite.h"

namespace Corvale
{
namespace
{
// A null text stays null; any other text becomes a heap copy that the label owns until
// TextRelease.
char* TextCopy(const char* text)
{
   return text ? StringDuplicate(text, HEAP_DEFAULT) : nullptr;
}

// The pointer is nulled after the free, so the text checks in WidgetCreate and TextUpdate see no
// text afterwards.
void TextRelease(char*& text)
{
   MemoryFree(text);
   text = nullptr;
}
} // namespace

// Without both a pile and a specification the label stays as it was, with no widget. TextKey wins
// over TextProcedure when both are given. The place is an absolute Position, else a
// PositionOffset, else the default offset in Card::consts, else a zero offset from the pile.
void CardPileHelpLabel::Init(CardPile* pileUsed, const JSONValue* specification)
{
   if (!pileUsed || !specification)
   {
      return;
   }
   pile = pileUsed;
   enabled = true;
   const char* key = specification->ItemGet("TextKey")->StringValueGet();
   const char* procedure = specification->ItemGet("TextProcedure")->StringValueGet();
   if (key)
   {
      textKey = TextCopy(key);
   }
   else if (procedure)
   {
      textProcedure = TextCopy(procedure);
   }
   position = Point2F();
   relative = true;
   if (specification->ItemPoint2FCheck("Position"))
   {
      position = specification->ItemGet("Position")->Point2FValueGet();
      // An absolute Position is used as it stands; PositionUpdate adds the pile's position only
      // while relative is true.
      relative = false;
   }
   else if (specification->ItemPoint2FCheck("PositionOffset"))
   {
      position = specification->ItemGet("PositionOffset")->Point2FValueGet();
   }
   else if (Card::consts && Card::consts->ItemPoint2FCheck("CardPileHelpLabelPositionOffsetDefault"))
   {
      position = Card::consts->ItemGet("CardPileHelpLabelPositionOffsetDefault")->Point2FValueGet();
   }
   // If WidgetCreate finds no container or widget specification, widget stays null and every later
   // update returns at once.
   WidgetCreate();
}

void CardPileHelpLabel::Deinit()
{
   if (widget)
   {
      CardPileHelpLabelWidget* old = widget;
      // The label drops the widget and the widget's back link before removal, so the widget's
      // Deinit, if it runs, finds no label to reset.
      widget = nullptr;
      old->label = nullptr;
      ContainerWidget* parent = dynamic_cast<ContainerWidget*>(old->ParentGet());
      if (parent)
      {
         parent->ChildRemove(old);
      }
   }
   TextRelease(text);
   TextRelease(textKey);
   TextRelease(textProcedure);
   pile = nullptr;
}

void CardPileHelpLabel::WidgetCreate()
{
   const JSONValue* specification = Card::consts ? Card::consts->ItemGet("CardPileHelpLabelWidget") : nullptr;
   // One widget per label: a second call returns while widget is set.
   if (!pile || widget || !pile->game || !specification ||
       specification->TypeGet() != JSONValue::TYPE_OBJECT || !pile->game->helpLabelContainer)
   {
      return;
   }
   ContainerWidget* container = pile->game->helpLabelContainer;
   CardPileHelpLabelWidget* created = MemoryNew<CardPileHelpLabelWidget>(HEAP_DEFAULT);
   if (!created)
   {
      WarningPrintf("CardPileHelpLabel::WidgetCreate -- unable to allocate the widget\n");
      return;
   }
   created->Init("CardPileHelpLabelWidget", container, specification);
   // The back link is set before the widget joins the container, and the position and visibility
   // are set before any text.
   created->label = this;
   widget = created;
   container->ChildAddLast(created);
   PositionUpdate();
   Update();
   // A widget specification without a "Text" label child still gives a placed and shown box, only
   // without text.
   if (!widget->text)
   {
      return;
   }
   // Precedence is fixed text, then the text key, then the procedure.
   if (text)
   {
      widget->text->TextSet(text);
   }
   else if (textKey)
   {
      widget->text->TextKeySet(textKey);
   }
   else if (textProcedure)
   {
      TextUpdate();
   }
}

void CardPileHelpLabel::TextUpdate()
{
   if (!widget || !widget->text)
   {
      return;
   }
   // Fixed or keyed text is set once in WidgetCreate and left alone here; only a procedure label
   // is rebuilt.
   if ((text || textKey) && !textProcedure)
   {
      return;
   }
   // The text is blanked first, so an unknown procedure or a failed format shows nothing instead
   // of a stale count.
   widget->text->TextSet("");
   if (!textProcedure || !pile || std::strcmp(textProcedure, "CardCount") != 0)
   {
      return;
   }
   char buffer[256];
   // With 7 cards on the pile, the "CardCount" text is formatted for 7 into the buffer; if
   // formatting fails the label stays blank.
   if (textManager.TextCountFormat("CardCount", pile->cards.count, buffer, sizeof(buffer)))
   {
      widget->text->TextSet(buffer);
   }
}

void CardPileHelpLabel::PositionUpdate()
{
   if (!widget)
   {
      return;
   }
   Point2F at = position;
   // Example: an offset (0, -20) on a pile at (100, 200) puts the label at (100, 180).
   if (relative && pile)
   {
      at.x += pile->position.x;
      at.y += pile->position.y;
   }
   widget->PositionSet(at);
}

void CardPileHelpLabel::Update()
{
   if (!widget)
   {
      return;
   }
   bool shown = enabled && pile && pile->visible && pile->helpLabelsEnabled;
   if (shown && pile->cards.count == 0)
   {
      // An empty pile shows its label only beside its empty-pile picture.
      const SpriteWidget* sprite = pile->widget ? pile->widget->sprite : nullptr;
      // The empty pile needs a sprite widget whose sprite has an animation; otherwise the label
      // hides.
      shown = sprite && sprite->sprite && sprite->sprite->animation;
   }
   widget->VisibleSet(shown);
}

void CardPileHelpLabelWidget::Init(const char* widgetName, Widget* parentWidget,
                                   const JSONValue* specification)
{
   ContainerWidget::Init(widgetName, parentWidget, specification);
   // The dynamic_cast gives null when there is no "Text" descendant or it is not a LabelWidget;
   // the label's code checks for that.
   text = dynamic_cast<LabelWidget*>(DescendantGetByPath("Text"));
}

void CardPileHelpLabelWidget::Deinit()
{
   // The label's pointer is cleared only while it still names this widget, so a newer widget stays
   // linked.
   if (label && label->widget == this)
   {
      label->widget = nullptr;
   }
   label = nullptr;
   text = nullptr;
   ContainerWidget::Deinit();
}
} // namespace Corvale
