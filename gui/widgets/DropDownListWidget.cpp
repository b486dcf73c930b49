// Drop-down lists: opening and closing, the selection and its notices, the keyboard highlight with
// hold repeat, and the item buttons stacked in the scroll box.
#include "gui/widgets/DropDownListWidget.h"

#include <cstring>

#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/ScriptManager.h"
#include "gui/GUIManager.h"
#include "gui/widgets/ScrollBoxWidget.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseState.h"
#include "platform/input/PlatformKeys.h"

namespace Corvale
{
namespace
{
// Indexed by the same i as keyTrackers and as the switch in Update, so entry i is the key that
// drives case i.
const u8 highlightKeys[DROP_DOWN_LIST_KEY_COUNT] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};

// The required child specifications: missing any of them is a broken layer file.
void RequiredObjectCheck(Widget* widget, const JSONValue* specification, const char* key)
{
   // Only an object passes. A missing key or any other type prints an error, and Init goes on
   // regardless.
   if (specification->ItemGet(key)->TypeGet() == JSONValue::TYPE_OBJECT)
   {
      return;
   }
   if (widget->NameGet())
   {
      ErrorPrintf("%s::Init -- Missing \"%s\" for widget \"%s\"\n", widget->TypeNameGet(), key,
                  widget->NameGet());
   }
   ErrorPrintf("%s::Init -- Missing \"%s\"\n", widget->TypeNameGet(), key);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Open button

void DropDownListOpenButtonWidget::OnClick()
{
   // The base click handler runs first, so OnGet gives the state that the list is then set to.
   ToggleButtonWidget::OnClick();
   DropDownListWidget* owner = dynamic_cast<DropDownListWidget*>(ParentGet());
   if (owner)
   {
      // OpenSet calls back into the button with the same value it already holds.
      owner->OpenSet(OnGet());
   }
}

// ---------------------------------------------------------------------------------------------
// Item button

void DropDownListItemButtonWidget::Init(const char* widgetName, Widget* parentWidget,
                                        const JSONValue* specification)
{
   // An item built from a plain specification has no owning list, so its Update and OnRelease do
   // nothing.
   Init(widgetName, parentWidget, specification, nullptr);
}

void DropDownListItemButtonWidget::Init(const char* widgetName, Widget* parentWidget,
                                        const JSONValue* specification, DropDownListWidget* owner)
{
   // list is cleared before the base Init and set only after it, so nothing during that Init sees
   // a list from earlier use.
   list = nullptr;
   ToggleButtonWidget::Init(widgetName, parentWidget, specification);
   list = owner;
}

void DropDownListItemButtonWidget::Update(u32 elapsed)
{
   ToggleButtonWidget::Update(elapsed);
   // Without an owner, or while input isn't accepted, hovering leaves the highlight where it is.
   if (!list || !InputAcceptableCheck())
   {
      return;
   }
   // Only a mouse that moves over the item takes the highlight, so that a still pointer does not
   // fight the arrow keys; touch has no hover to follow.
   for (i32 i = 0; i < GUIManager::pointerRecords.count; i++)
   {
      const PointerRecord& record = GUIManager::pointerRecords[i];
      const MouseState* pointer = record.mouseState;
      // Skips pointers that are absent, active touches, and pointers whose hovered widget is
      // another one.
      if (!pointer || !pointer->present || pointer->touchActive || record.hovered != this)
      {
         continue;
      }
      // A position different from the previous one means the mouse moved this frame.
      if (pointer->x != pointer->previousX || pointer->y != pointer->previousY)
      {
         list->HighlightSet(this);
      }
   }
}

void DropDownListItemButtonWidget::OnRelease()
{
   // A release selects only on an item that belongs to a list and is usable.
   if (!list || !UsableCheck())
   {
      return;
   }
   // The list holds the pointer to this item; it stays valid through both calls.
   DropDownListWidget* owner = list;
   // The list is closed first and then selected, so the selection notices find it already closed.
   owner->OpenSet(false);
   owner->SelectionSet(this, true);
}

// ---------------------------------------------------------------------------------------------
// List

void DropDownListWidget::TypeRegister()
{
   // "DropDownList" is the name a "Children" entry gives as its "Type"; ContainerWidget::Init
   // finds the factory through WidgetTypeFind.
   GUIManager::WidgetTypeRegister("DropDownList", &WidgetCreate<DropDownListWidget>);
}

DropDownListWidget::~DropDownListWidget()
{
   // Only a list destroyed without its Deinit still owns its template here.
   MemoryDelete(itemTemplate);
   itemTemplate = nullptr;
}

void DropDownListWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   // All state is reset before the base Init, and any template from an earlier Init is deleted, so
   // Init can run again on a list already used.
   open = 0;
   selection = nullptr;
   highlight = nullptr;
   scrollBox = nullptr;
   openButton = nullptr;
   MemoryDelete(itemTemplate);
   itemTemplate = nullptr;
   onSelection = nullptr;
   onSelectionUserData = nullptr;
   onSelectionChange = nullptr;
   onSelectionChangeUserData = nullptr;
   onOpenChange = nullptr;
   onOpenChangeUserData = nullptr;
   ContainerWidget::Init(widgetName, parentWidget, specification);
   // The base Init has built any "Children" the specification lists; two more places are kept for
   // the scroll box and the open button.
   ChildrenCapacitySet(children.count + 2);
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }

   RequiredObjectCheck(this, specification, "ScrollBox");
   RequiredObjectCheck(this, specification, "OpenButton");
   RequiredObjectCheck(this, specification, "ItemTemplate");

   scrollBox = MemoryNew<ScrollBoxWidget>(HEAP_DEFAULT);
   openButton = MemoryNew<DropDownListOpenButtonWidget>(HEAP_DEFAULT);
   // The template is cloned, so it outlives the specification and every ItemCreate reuses it;
   // Deinit or the destructor frees it.
   itemTemplate = specification->ItemGet("ItemTemplate")->Clone(HEAP_DEFAULT);
   if (!scrollBox || !openButton || !itemTemplate)
   {
      ErrorPrintf("%s::Init -- unable to allocate the parts of widget \"%s\"\n", TypeNameGet(),
                  NameGet() ? NameGet() : "");
   }
   scrollBox->Init("ScrollBox", this, specification->ItemGet("ScrollBox"));
   openButton->Init("OpenButton", this, specification->ItemGet("OpenButton"));
   // The button shows no text until a selection sets one.
   openButton->TextSet("");

   bool itemsOverOpenButton = false;
   specification->BoolGet(&itemsOverOpenButton, "ItemsOverOpenButton", false);
   // In the default draw order later children are drawn on top and are hit first, so this flag
   // decides whether the open list covers the button.
   if (itemsOverOpenButton)
   {
      ChildAddLast(openButton);
      ChildAddLast(scrollBox);
   }
   else
   {
      ChildAddLast(scrollBox);
      ChildAddLast(openButton);
   }

   for (HoldTracker& tracker : keyTrackers)
   {
      // Each key gets a fresh tracker with fireOnStart set and the widget's hold delay and repeat
      // interval; remaining starts at the first delay.
      tracker = HoldTracker();
      tracker.fireOnStart = true;
      tracker.startDelay = HoldStartDelayGet();
      tracker.remaining = tracker.startDelay;
      tracker.interval = HoldIntervalDurationGet();
   }

   // Forced through a change so that the scroll box and the button start in the closed state.
   open = 1;
   OpenSet(false);
}

void DropDownListWidget::Deinit()
{
   // The template is freed and nulled here, so the destructor finds nothing left to delete.
   MemoryDelete(itemTemplate);
   itemTemplate = nullptr;
   ContainerWidget::Deinit();
   // These are cleared after the base Deinit has removed the children they pointed into.
   selection = nullptr;
   highlight = nullptr;
   scrollBox = nullptr;
   openButton = nullptr;
}

void DropDownListWidget::Update(u32 elapsed)
{
   ContainerWidget::Update(elapsed);

   bool held[DROP_DOWN_LIST_KEY_COUNT] = {};
   // While input isn't accepted the list closes and held stays all false, so every tracker sees
   // its key released.
   if (!InputAcceptableCheck())
   {
      OpenSet(false);
   }
   else
   {
      if (FocusCheck() && OpenCheck())
      {
         bool matched = false;
         // Only the first held key counts, in the order up, down, page up, page down; up and down
         // held together move up only.
         for (i32 i = 0; i < DROP_DOWN_LIST_KEY_COUNT && !matched; i++)
         {
            matched = held[i] = KeyHeldCheck(highlightKeys[i]);
         }
         // Alt+Enter belongs to the window (full screen), not to the list.
         if (!matched && KeyPressedCheck(VK_RETURN) && !KeyHeldCheck(VK_LMENU) && !KeyHeldCheck(VK_RMENU))
         {
            // Enter closes the list and commits the highlighted item as the user's choice; with no
            // highlight it only closes.
            OpenSet(false);
            if (highlight)
            {
               SelectionSet(highlight, true);
            }
         }
      }

      if (OpenCheck())
      {
         for (i32 i = 0; i < GUIManager::pointerRecords.count; i++)
         {
            MouseState* pointer = GUIManager::pointerRecords[i].mouseState;
            // One left press outside the list and all of its descendants is enough to close it.
            if (pointer && pointer->present && pointer->PressedCheck(MOUSE_BUTTON_LEFT) &&
                !HoveredByCheck(pointer) && !HoveredByDescendantCheck(pointer))
            {
               OpenSet(false);
               break;
            }
         }
      }
   }

   for (i32 i = 0; i < DROP_DOWN_LIST_KEY_COUNT; i++)
   {
      // Step is fed every frame, including frames with the key released, and returns true on the
      // frames that should move the highlight.
      if (!keyTrackers[i].Step(held[i], elapsed))
      {
         continue;
      }
      switch (i)
      {
      case DROP_DOWN_LIST_KEY_UP:
         HighlightMove(-1);
         break;
      case DROP_DOWN_LIST_KEY_DOWN:
         HighlightMove(1);
         break;
      case DROP_DOWN_LIST_KEY_PAGE_UP:
         // PageSizeGet gives 0 without a clip container, and a move of 0 leaves an existing
         // highlight where it is.
         HighlightMove(-PageSizeGet());
         break;
      default:
         HighlightMove(PageSizeGet());
         break;
      }
   }
}

void DropDownListWidget::OpenSet(bool value)
{
   // An unchanged value does no work and sends no notice; Init relies on this by setting open to 1
   // before closing.
   if ((open != 0) == value)
   {
      return;
   }
   open = value ? 1 : 0;
   if (scrollBox)
   {
      // The scroll box is shown and takes input only while the list is open.
      scrollBox->VisibleSet(value);
      scrollBox->EnabledSet(value);
   }
   if (openButton)
   {
      openButton->OnSet(value);
   }
   // Opening moves the highlight to the current selection and scrolls it into view.
   if (value && selection)
   {
      HighlightSet(selection);
   }
   OnOpenChange(value);
}

void DropDownListWidget::OnOpenChange(bool value)
{
   if (onOpenChange)
   {
      onOpenChange(value, this, onOpenChangeUserData);
   }
}

void DropDownListWidget::SelectionSet(DropDownListItemButtonWidget* item, bool byUser)
{
   DropDownListItemButtonWidget* old = selection;
   // The button text and OnSelectionChange follow only a different item. OnSelection fires on
   // every call, even when the same item is chosen again.
   if (item != old)
   {
      selection = item;
      if (openButton)
      {
         // The button takes the item's own text form, so that keys and expressions still follow
         // the language.
         if (item && item->TextExpressionGet())
         {
            openButton->TextExpressionSet(item->TextExpressionGet());
         }
         else if (item && item->TextKeyGet())
         {
            openButton->TextKeySet(item->TextKeyGet());
         }
         else if (item && item->TextGet())
         {
            openButton->TextSet(item->TextGet());
         }
         else
         {
            openButton->TextSet("");
         }
      }
      OnSelectionChange(item, old, byUser);
   }
   OnSelection(item, old, byUser);
}

bool DropDownListWidget::SelectionSetByIndex(i32 index, bool byUser)
{
   // An out-of-range index, or a child that isn't an item, returns false and leaves the selection
   // as it was.
   DropDownListItemButtonWidget* item = ItemGetAt(index);
   if (!item)
   {
      return false;
   }
   SelectionSet(item, byUser);
   return true;
}

bool DropDownListWidget::SelectionSetByName(const char* itemName, bool byUser)
{
   ContainerWidget* container = ItemsContainerGet();
   if (!container || !itemName)
   {
      return false;
   }
   DropDownListItemButtonWidget* item =
       dynamic_cast<DropDownListItemButtonWidget*>(container->ChildGetByName(itemName));
   if (!item)
   {
      return false;
   }
   SelectionSet(item, byUser);
   return true;
}

const char* DropDownListWidget::SelectionNameGet()
{
   return selection ? selection->NameGet() : nullptr;
}

i32 DropDownListWidget::SelectionIndexGet()
{
   ContainerWidget* container = ItemsContainerGet();
   if (!selection || !container)
   {
      return -1;
   }
   // The index counts all children of the clip container, item or not.
   return container->ChildIndexGet(selection);
}

void DropDownListWidget::SelectionEventCall(const char* eventName, DropDownListItemButtonWidget* newItem,
                                            DropDownListItemButtonWidget* oldItem, bool byUser)
{
   // With scripting off, only the C++ callbacks below run.
   if (!GUIManager::scriptingEnabled)
   {
      return;
   }
   // Item names go into Lua source, so they are quoted as literals whatever they hold.
   char* newQuoted = ScriptManager::QuotedStringCreate(newItem ? newItem->NameGet() : nullptr);
   char* oldQuoted = ScriptManager::QuotedStringCreate(oldItem ? oldItem->NameGet() : nullptr);
   if (newQuoted && oldQuoted)
   {
      // The Lua handler gets the new name, the old name, then true or false for byUser; if either
      // quoting failed, no event is sent.
      LuaEventCallf(eventName, "%s,%s,%s", newQuoted, oldQuoted, byUser ? "true" : "false");
   }
   MemoryFree(newQuoted);
   MemoryFree(oldQuoted);
}

void DropDownListWidget::OnSelection(DropDownListItemButtonWidget* newItem,
                                     DropDownListItemButtonWidget* oldItem, bool byUser)
{
   // The Lua event goes out first, then the C++ callback.
   SelectionEventCall("OnSelection", newItem, oldItem, byUser);
   if (onSelection)
   {
      onSelection(newItem, oldItem, byUser, this, onSelectionUserData);
   }
}

void DropDownListWidget::OnSelectionChange(DropDownListItemButtonWidget* newItem,
                                           DropDownListItemButtonWidget* oldItem, bool byUser)
{
   SelectionEventCall("OnSelectionChange", newItem, oldItem, byUser);
   if (onSelectionChange)
   {
      onSelectionChange(newItem, oldItem, byUser, this, onSelectionChangeUserData);
   }
}

void DropDownListWidget::HighlightSet(DropDownListItemButtonWidget* item)
{
   if (item == highlight)
   {
      return;
   }
   // The item buttons' on state shows the highlight: the old one is switched off, the new one on.
   if (highlight)
   {
      highlight->OnSet(false);
   }
   if (item)
   {
      item->OnSet(true);
      if (scrollBox)
      {
         Point2F at = item->PositionGet();
         Box2F box = item->BoundsGet();
         // The item's box is moved by its position into the clip container's space, which
         // ScrollToShow then brings into view.
         scrollBox->ScrollToShow(at.x + box.x, at.y + box.y, box.width, box.height);
      }
   }
   highlight = item;
}

void DropDownListWidget::HighlightMove(i32 delta)
{
   i32 count = ItemCountGet();
   if (count <= 0)
   {
      return;
   }
   // With no highlight yet, any move starts at the first item.
   i32 index = 0;
   if (highlight)
   {
      ContainerWidget* container = ItemsContainerGet();
      index = container->ChildIndexGet(highlight) + delta;
      // Clamped to the first and last items. Example: 10 items, highlight at 8 and a page step of
      // 5 give 13, clamped to 9.
      index = index < 0 ? 0 : (index > count - 1 ? count - 1 : index);
   }
   DropDownListItemButtonWidget* item = ItemGetAt(index);
   if (item)
   {
      HighlightSet(item);
   }
}

i32 DropDownListWidget::PageSizeGet()
{
   return scrollBox && scrollBox->ClipContainerGet() ? scrollBox->ClipContainerGet()->PageStepGet() : 0;
}

ContainerWidget* DropDownListWidget::ItemsContainerGet()
{
   return scrollBox ? scrollBox->ClipContainerGet() : nullptr;
}

DropDownListItemButtonWidget* DropDownListWidget::ItemGetAt(i32 index)
{
   ContainerWidget* container = ItemsContainerGet();
   return container ? dynamic_cast<DropDownListItemButtonWidget*>(container->ChildGetAt(index)) : nullptr;
}

DropDownListItemButtonWidget* DropDownListWidget::ItemCreate(const char* itemName, ContainerWidget* container,
                                                             const char* text, i32 kind)
{
   if (!itemTemplate)
   {
      return nullptr;
   }
   DropDownListItemButtonWidget* item = MemoryNew<DropDownListItemButtonWidget>(HEAP_DEFAULT);
   if (!item)
   {
      WarningPrintf("DropDownListWidget::ItemCreate -- unable to allocate the item \"%s\"\n",
                    itemName ? itemName : "");
      return nullptr;
   }
   item->Init(itemName, container, itemTemplate, this);
   // kind decides how the text is stored: as an expression, as a key, or otherwise as plain text.
   if (kind == DROP_DOWN_LIST_TEXT_EXPRESSION)
   {
      item->TextExpressionSet(text);
   }
   else if (kind == DROP_DOWN_LIST_TEXT_KEY)
   {
      item->TextKeySet(text);
   }
   else
   {
      item->TextSet(text);
   }
   return item;
}

bool DropDownListWidget::ItemAdd(const char* itemName, const char* text, i32 kind)
{
   ContainerWidget* container = ItemsContainerGet();
   if (!container)
   {
      return false;
   }
   DropDownListItemButtonWidget* item = ItemCreate(itemName, container, text, kind);
   if (!item)
   {
      return false;
   }
   container->ChildAddLast(item);
   // Only the new last row is laid out, placed below the row before it; a third item is stacked
   // from index 2.
   container->ChildrenStack(container->ChildCountGet() - 1, 0.0f);
   return true;
}

void DropDownListWidget::ItemsLayout()
{
   if (ContainerWidget* container = ItemsContainerGet())
   {
      container->ChildrenStack(0, 0.0f);
   }
}

bool DropDownListWidget::ItemRemove(DropDownListItemButtonWidget* item)
{
   ContainerWidget* container = ItemsContainerGet();
   if (!item || !container || container->ChildIndexGet(item) < 0)
   {
      return false;
   }
   // Cleared through the selection so that the button's text goes and the owner hears that its
   // choice is gone; the flag says no one chose this.
   if (item == selection)
   {
      SelectionClear();
   }
   if (item == highlight)
   {
      HighlightClear();
   }
   // The index is read before removal, so stacking restarts at the gap and moves every later row
   // up.
   const i32 index = container->ChildIndexGet(item);
   container->ChildRemove(item);
   container->ChildrenStack(index, 0.0f);
   return true;
}

bool DropDownListWidget::ItemRemoveByName(const char* itemName)
{
   ContainerWidget* container = ItemsContainerGet();
   if (!container || !itemName)
   {
      return false;
   }
   return ItemRemove(dynamic_cast<DropDownListItemButtonWidget*>(container->ChildGetByName(itemName)));
}

i32 DropDownListWidget::ItemCountGet()
{
   ContainerWidget* container = ItemsContainerGet();
   return container ? container->ChildCountGet() : 0;
}

void DropDownListWidget::ItemsRemoveAll()
{
   ContainerWidget* container = ItemsContainerGet();
   if (!container)
   {
      return;
   }
   // Removal runs from the back, so the indices not yet visited stay valid; non-item children are
   // removed too.
   for (i32 i = container->ChildCountGet() - 1; i >= 0; i--)
   {
      Widget* child = container->ChildGetAt(i);
      DropDownListItemButtonWidget* item = dynamic_cast<DropDownListItemButtonWidget*>(child);
      if (item)
      {
         ItemRemove(item);
      }
      else
      {
         container->ChildRemove(child);
      }
   }
   // The full re-layout leaves an emptied list with a width and height of 0.
   ItemsLayout();
}
} // namespace Corvale
