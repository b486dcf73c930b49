// The container widget: children built from JSON, walks over a copy of the children, point tests
// topmost first, removal bottom-up through the GUI manager's removed chain, paths and sorting.
#include "gui/widgets/ContainerWidget.h"

#include <cstring>

#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/StringHelpers.h"
#include "gui/GUIManager.h"
#include "gui/widgets/WidgetChildSprite.h"

namespace Corvale
{
void ContainerWidget::InitWithoutSpecification(const char* widgetName, Widget* parentWidget)
{
   Widget::InitWithoutSpecification(widgetName, parentWidget);
   children.allocator = allocatorDefault;
   childrenDrawOrderReverse = 0;
}

// Widget::Init runs first, so the name used in the warnings below and the base state are set
// before any child is built.
void ContainerWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   Widget::Init(widgetName, parentWidget, specification);
   children.allocator = allocatorDefault;
   if (!specification)
   {
      // A null specification reads as the null value, so every lookup below falls back to its
      // default and no children are made.
      specification = &JSONValue::nullValue;
   }
   bool flag;
   // The flag only flips the order of drawing and of point tests; the children table itself keeps
   // the file's order.
   specification->BoolGet(&flag, "ChildrenDrawOrderReverse", false);
   childrenDrawOrderReverse = flag ? 1 : 0;

   const JSONValue* list = specification->ItemFind("Children");
   if (list)
   {
      i32 n = list->CountGet();
      // Reserving all n entries up front spares the appends below from growing the table; entries
      // that are skipped just leave spare room.
      ChildrenCapacitySet(n);
      for (i32 i = 0; i < n; i++)
      {
         // Only an array holds child entries; an object's members all read as the null value.
         const JSONValue* item = list->ElementGet(i);
         // The checks below expect null here when an entry has no "Name" or no "Type": a nameless
         // child is still built, a typeless one is skipped.
         const char* childName = item->ItemGet("Name")->StringValueGet();
         const char* type = item->ItemGet("Type")->StringValueGet();
         if (!type)
         {
            if (childName && name)
            {
               WarningPrintf("%s -- Missing type for widget \"%s\" in: %s\n", TypeNameGet(), childName, name);
            }
            else if (childName)
            {
               WarningPrintf("%s -- Missing type for widget \"%s\"\n", TypeNameGet(), childName);
            }
            else
            {
               WarningPrintf("%s -- Missing type for widget\n", TypeNameGet());
            }
            // Only this entry is lost; the remaining entries are still built.
            continue;
         }
         // The type name maps to a factory that was registered with the GUI manager, as
         // DropDownListWidget::TypeRegister does for "DropDownList".
         WidgetCreateFunction create = GUIManager::WidgetTypeFind(type);
         if (!create)
         {
            WarningPrintf("%s -- Unrecognized widget type name: \"%s\"\n", TypeNameGet(), type);
            continue;
         }
         Widget* child = create(type, HEAP_DEFAULT);
         if (!child)
         {
            WarningPrintf("%s -- Failed to create widget of type: \"%s\"\n", TypeNameGet(), type);
            continue;
         }
         // Init runs before ChildAdd, so the child is fully built, with this container as its
         // parent, before the add hooks see it.
         child->Init(childName, this, item);
         ChildAdd(child);
      }
   }

   // Without explicit "Bounds", the box is the union of the child boxes, each moved by its child's
   // position; the last argument starts the union at child 0. Example: A with bounds 0,0,10,10 at
   // (5,5) and B with 0,0,20,5 at (0,20) give the boxes (5,5,10,10) and (0,20,20,5), spanning x
   // 0..20 and y 5..25.
   if (!specification->Box2FTryGet("Bounds", nullptr) && children.count > 0)
   {
      Box2F box;
      for (i32 i = 0; i < children.count; i++)
      {
         Box2F childBox = children[i]->BoundsGet();
         Point2F at = children[i]->PositionGet();
         childBox.x += at.x;
         childBox.y += at.y;
         BoxUnionAdd(&box, childBox, i == 0);
      }
      BoundsSet(box);
   }
}

void ContainerWidget::Deinit()
{
   // Children are removed first, through ChildRemove, so each one is notified and handed to the
   // GUI manager before the base teardown. A fresh table then replaces the emptied one.
   ChildrenRemoveAll();
   children = Table<Widget*>(allocatorDefault);
   Widget::Deinit();
}

void ContainerWidget::Update(u32 elapsed)
{
   // The container updates itself first and its children over a walk copy, so a child that removes
   // itself or a sibling during its update does not upset the loop.
   Widget::Update(elapsed);
   ChildrenWalk([elapsed](Widget* child) { child->Update(elapsed); });
}

void ContainerWidget::Draw()
{
   // An invisible container draws neither itself nor any of its children.
   if (!VisibleCheck())
   {
      return;
   }
   Widget::Draw();
   ChildrenDraw();
}

void ContainerWidget::ChildrenDraw()
{
   // Each child is drawn between its DrawBegin and DrawEnd. With the reverse flag the walk runs
   // last to first, so child 0 is drawn last, on top.
   ChildrenWalk(
       [](Widget* child)
       {
          child->DrawBegin();
          child->Draw();
          child->DrawEnd();
       },
       false, childrenDrawOrderReverse != 0);
}

void ContainerWidget::BackdropAndChildrenDraw(WidgetChildSprite* backdrop)
{
   if (!VisibleCheck())
   {
      return;
   }
   // A null backdrop draws only the children. The qualified call runs this class's Draw, not a
   // subclass override that may be the one calling this method.
   if (backdrop)
   {
      backdrop->Draw();
   }
   ContainerWidget::Draw();
}

bool ContainerWidget::BackdropPixelTest(WidgetChildSprite* backdrop, const Point2F& point)
{
   // The pointer counts as over the container only while it is visible, has a backdrop and that
   // sprite's own test hits.
   return VisibleCheck() && backdrop && backdrop->PointTest(point);
}

void ContainerWidget::TextsRefresh()
{
   Widget::TextsRefresh();
   ChildrenWalk([](Widget* child) { child->TextsRefresh(); });
}

void ContainerWidget::OnRemoveBegin()
{
   Widget::OnRemoveBegin();
   ChildrenWalk([](Widget* child) { child->OnRemoveBegin(); });
}

void ContainerWidget::OnRemoved()
{
   Widget::OnRemoved();
   // includeRemoved lets this notice reach children that are already flagged removed, which the
   // other walks skip.
   ChildrenWalk([](Widget* child) { child->OnRemoved(); }, true);
}

void ContainerWidget::TransitionsApply()
{
   Widget::TransitionsApply();
   ChildrenWalk([](Widget* child) { child->TransitionsApply(); });
}

void ContainerWidget::PressRecordsClear()
{
   Widget::PressRecordsClear();
   for (i32 i = 0; i < children.count; i++)
   {
      children[i]->PressRecordsClear();
   }
}

void ContainerWidget::TransitionStart(const char* transitionName)
{
   Widget::TransitionStart(transitionName);
   // Every descendant gets the same transition name, so the whole subtree plays it together; Popup
   // starts its layer's Enter and Exit this way.
   ChildrenWalk([transitionName](Widget* child) { child->TransitionStart(transitionName); });
}

bool ContainerWidget::TransitionRunningCheck()
{
   // True as soon as this widget or any descendant still runs a transition; the search stops at
   // the first one found.
   if (Widget::TransitionRunningCheck())
   {
      return true;
   }
   for (i32 i = 0; i < children.count; i++)
   {
      if (children[i]->TransitionRunningCheck())
      {
         return true;
      }
   }
   return false;
}

void ContainerWidget::TransitionFinish()
{
   Widget::TransitionFinish();
   ChildrenWalk([](Widget* child) { child->TransitionFinish(); });
}

Widget* ContainerWidget::WidgetAtPointGet(const Point2F& point)
{
   if (!VisibleCheck() || !PointTestEnabledCheck())
   {
      return nullptr;
   }
   // Child positions are local to this container, so the point is converted once for all children;
   // the fallback below uses the original point.
   Point2F local = PointToLocal(point);
   // The child drawn on top is asked first.
   for (i32 i = 0; i < children.count; i++)
   {
      // Example with 3 children: normal order asks 2, 1, 0, and reversed order asks 0, 1, 2.
      // Either way this mirrors ChildrenDraw, so the child drawn on top is asked first.
      i32 index = childrenDrawOrderReverse ? i : children.count - 1 - i;
      Widget* hit = children[index]->WidgetAtPointGet(local);
      if (hit)
      {
         return hit;
      }
   }
   // When no child is hit, the container's own test decides.
   return Widget::WidgetAtPointGet(point);
}

Widget* ContainerWidget::ChildGetAt(i32 index)
{
   // Any index out of range, including the -1 of a failed name lookup, gives null.
   return index >= 0 && index < children.count ? children[index] : nullptr;
}

bool ContainerWidget::ChildRemoveAt(i32 index)
{
   if (index < 0 || index >= children.count)
   {
      return false;
   }
   return ChildRemove(ChildGetAt(index));
}

bool ContainerWidget::HoveredByDescendantCheck(MouseState* pointer)
{
   Widget* hovered = GUIManager::WidgetUnderPointerGet(pointer);
   return hovered && DescendantCheck(hovered);
}

// Searches the whole subtree depth first; a widget does not count as its own descendant.
bool ContainerWidget::DescendantCheck(Widget* widget)
{
   for (i32 i = 0; i < children.count; i++)
   {
      if (children[i] == widget || children[i]->DescendantCheck(widget))
      {
         return true;
      }
   }
   return false;
}

void ContainerWidget::ChildInsert(i32 index, Widget* child)
{
   // An index equal to count is allowed and appends the child.
   if (!child || index < 0 || index > children.count)
   {
      return;
   }
   OnChildAddBegin(child);
   children.Insert(child, index);
   OnChildAdded(child);
}

void ContainerWidget::ChildAddFirst(Widget* child)
{
   ChildInsert(0, child);
}

void ContainerWidget::ChildAddLast(Widget* child)
{
   if (!child)
   {
      return;
   }
   OnChildAddBegin(child);
   children.Insert(child, children.count);
   OnChildAdded(child);
}

bool ContainerWidget::ChildInsertBefore(Widget* existing, Widget* child)
{
   if (!child || children.Find(existing) < 0)
   {
      return false;
   }
   OnChildAddBegin(child);
   // The hook may have moved the children.
   i32 index = children.Find(existing);
   if (index < 0)
   {
      return false;
   }
   children.Insert(child, index);
   OnChildAdded(child);
   return true;
}

bool ContainerWidget::ChildInsertBefore(const char* existingName, Widget* child)
{
   return ChildInsertBefore(ChildGetByName(existingName), child);
}

bool ContainerWidget::ChildInsertAfter(Widget* existing, Widget* child)
{
   if (!child || children.Find(existing) < 0)
   {
      return false;
   }
   OnChildAddBegin(child);
   // The index is looked up again after the hook, for the same reason as in ChildInsertBefore.
   i32 index = children.Find(existing);
   if (index < 0)
   {
      return false;
   }
   // When existing is the last child, index + 1 equals count and the child is appended.
   children.Insert(child, index + 1);
   OnChildAdded(child);
   return true;
}

bool ContainerWidget::ChildInsertAfter(const char* existingName, Widget* child)
{
   return ChildInsertAfter(ChildGetByName(existingName), child);
}

bool ContainerWidget::ChildRemoveLast()
{
   if (children.count == 0)
   {
      return false;
   }
   return ChildRemove(ChildLastGet());
}

bool ContainerWidget::ChildRemove(Widget* child)
{
   // Only direct children are removed; a widget further down the tree returns false here.
   if (!child || children.Find(child) < 0)
   {
      return false;
   }
   // Bottom-up, so that every descendant is notified and queued before its container.
   for (i32 i = child->ChildCountGet() - 1; i >= 0; i--)
   {
      child->ChildRemoveAt(i);
   }
   OnChildRemoveBegin(child);
   child->OnRemoveBegin();
   // References are cleared before the child leaves the table, so the GUI manager keeps none to it
   // once it is gone.
   GUIManager::WidgetReferencesClear(child);
   // When the hooks have already taken the child out, neither OnRemoved nor OnChildRemoved is
   // sent.
   if (!children.Remove(child))
   {
      return false;
   }
   child->OnRemoved();
   OnChildRemoved(child);
   return true;
}

void ContainerWidget::ChildrenRemoveAll()
{
   // Each pass removes the last child; the loop stops when none are left or a removal fails.
   while (ChildRemoveLast())
   {
   }
}

bool ContainerWidget::ChildDetach(Widget* child)
{
   // The child is dropped from the table and nothing else happens: no hooks, no removal notices,
   // no cleared references.
   return child && children.Remove(child);
}

i32 ContainerWidget::ChildIndexGetByName(const char* childName)
{
   if (!childName)
   {
      return -1;
   }
   for (i32 i = 0; i < children.count; i++)
   {
      const char* candidate = children[i]->NameGet();
      // Children with no name or an empty name never match, so an empty childName finds nothing.
      if (candidate && candidate[0] && std::strcmp(candidate, childName) == 0)
      {
         return i;
      }
   }
   return -1;
}

Widget* ContainerWidget::ChildGetByName(const char* childName)
{
   return ChildGetAt(ChildIndexGetByName(childName));
}

Widget* ContainerWidget::DescendantGetByPath(const char* path)
{
   if (!path)
   {
      return nullptr;
   }
   const char* dot = std::strchr(path, '.');
   // Example: for "Panel.Buttons.Ok" the segment is "Panel" (length 5), and the search goes on
   // with "Buttons.Ok" inside that child.
   u32 length = dot ? static_cast<u32>(dot - path) : static_cast<u32>(std::strlen(path));
   // The segment is copied because the name comparison needs a string that ends where the segment
   // ends.
   char* segment = StringDuplicateN(path, length, HEAP_TEMP);
   if (!segment)
   {
      WarningPrintf("ContainerWidget::DescendantGetByPath -- unable to copy a segment of \"%s\"\n", path);
      return nullptr;
   }
   Widget* child = ChildGetAt(ChildIndexGetByName(segment));
   MemoryFree(segment);
   if (!dot)
   {
      return child;
   }
   // A middle segment has to name a container; any other widget ends the search with null.
   ContainerWidget* container = dynamic_cast<ContainerWidget*>(child);
   return container ? container->DescendantGetByPath(dot + 1) : nullptr;
}

void ContainerWidget::ChildrenSort(WidgetComparator* comparator)
{
   if (!comparator)
   {
      return;
   }
   children.Sort([comparator](Widget* a, Widget* b) { return comparator->LessCheck(a, b); });
}

void ContainerWidget::ChildrenStack(i32 first, float emptyWidth)
{
   // first is clamped to 0..count. With first equal to count no child moves, but the bounds are
   // still reset.
   if (first < 0)
   {
      first = 0;
   }
   if (first > children.count)
   {
      first = children.count;
   }
   float y = 0.0f;
   if (first > 0)
   {
      // Stacking continues below the child before first, whose own place is kept. Example: rows of
      // height 20 and 30 at y 0 and 20, with first = 2, start the third row at y 50.
      Widget* before = children[first - 1];
      y = before->PositionGet().y + before->BoundsGet().height;
   }
   for (i32 i = first; i < children.count; i++)
   {
      children[i]->PositionSet(Point2F{0.0f, y});
      y += children[i]->BoundsGet().height;
   }
   // The width comes from the first child alone; wider later children are not measured.
   const float width = children.count > 0 ? children[0]->BoundsGet().width : emptyWidth;
   BoundsSet(Box2F{0.0f, 0.0f, width, y});
}

Box2F ContainerWidget::ChildrenBoundsGet()
{
   Box2F result;
   for (i32 i = 0; i < children.count; i++)
   {
      Widget* child = children[i];
      Box2F box = child->BoundsGet();
      ContainerWidget* container = dynamic_cast<ContainerWidget*>(child);
      if (container)
      {
         Box2F inner = container->ChildrenBoundsGet();
         // A nested container's inner box widens its child's box only when it has both width and
         // height; empty nested containers add nothing.
         if (inner.width != 0.0f && inner.height != 0.0f)
         {
            BoxUnionAdd(&box, inner, false);
         }
      }
      Point2F at = child->PositionGet();
      // Each child's box is shifted by its position into this container's space before the union.
      box.x += at.x;
      box.y += at.y;
      BoxUnionAdd(&result, box, i == 0);
   }
   return result;
}
} // namespace Corvale
