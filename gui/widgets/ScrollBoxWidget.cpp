// The scroll box: its clip container and scroll bars, the content offset, the wheel, and scrolling
// a box of the content into view.
#include "gui/widgets/ScrollBoxWidget.h"

#include "core/JSONValue.h"
#include "core/Log.h"
#include "core/Memory.h"
#include "core/Progression.h"
#include "gui/widgets/ScrollbarWidget.h"
#include "gui/widgets/WidgetChildSprite.h"

namespace Corvale
{
namespace
{
// One axis of the least movement that shows [start, start + extent) in a view of viewExtent whose
// offset is offset, kept inside the content [contentStart, contentStart + contentExtent).
float ScrollAxisGet(float start, float extent, float viewExtent, float offset, float contentStart,
                    float contentExtent)
{
   // Three cases by the box's size against the view. A box larger than the view keeps the offset
   // while the view lies inside it, and otherwise aligns the nearer edge. A smaller box aligns its
   // far edge when it sticks out past the view's end, and its start when it sticks out before. For
   // example, start 100, extent 20, view 50 and offset 0 give end 120 beyond viewEnd 50, so the
   // result is 70 and the box sits flush with the bottom.
   float end = start + extent;
   float viewEnd = viewExtent + offset;
   float result;
   if (extent > viewExtent)
   {
      result = viewEnd > end ? end - viewExtent : (start > offset ? start : offset);
   }
   else if (extent < viewExtent)
   {
      result = end > viewEnd ? end - viewExtent : (offset > start ? start : offset);
   }
   else
   {
      result = start;
   }
   // The highest offset that still keeps the view inside the content. When the content is shorter
   // than the view, high falls below contentStart and the final test returns contentStart. For
   // example, content 0..30 in a view of 50 gives high -20 and then 0.
   float high = contentStart + contentExtent - viewExtent;
   if (result > high)
   {
      result = high;
   }
   return result < contentStart ? contentStart : result;
}

// Whether the child may show in window, a box in its parent's own coordinates. A child whose
// extent can't be told from its box (none, or scaled) is taken to show.
bool ChildInWindowCheck(Widget* child, const Box2F& window)
{
   const Box2F box = child->BoundsGet();
   const Point2F scale = child->ScaleGet();
   // A non-unit scale would make the bounds differ from what is drawn, so the child is drawn
   // rather than risk hiding it.
   if (box.width <= 0.0f || box.height <= 0.0f || scale.x != 1.0f || scale.y != 1.0f)
   {
      return true;
   }
   const Point2F at = child->PositionGet();
   // The child's box in the parent's coordinates is its position plus the bounds' own offset.
   const float x = at.x + box.x;
   const float y = at.y + box.y;
   // The overlap tests are strict, so a child that only touches the window's edge is skipped.
   return x < window.x + window.width && window.x < x + box.width && y < window.y + window.height &&
          window.y < y + box.height;
}
} // namespace

void ScrollBoxClipContainerWidget::Draw()
{
   if (!VisibleCheck())
   {
      return;
   }
   // This calls Widget's Draw, not ContainerWidget's, and draws the children itself through the
   // walk below so that the window test applies.
   Widget::Draw();
   const Box2F window = ClipAreaEffectiveGet(false);
   ChildrenWalk(
       [&window](Widget* child)
       {
          if (ChildInWindowCheck(child, window))
          {
             child->DrawBegin();
             child->Draw();
             child->DrawEnd();
          }
       },
       false, childrenDrawOrderReverse != 0);
}

void ScrollBoxClipContainerWidget::BoundsSet(const Box2F& box)
{
   // The owner is found by type. A clip container under any other parent only resizes and updates
   // no bars.
   ContainerWidget::BoundsSet(box);
   ScrollBoxWidget* owner = dynamic_cast<ScrollBoxWidget*>(ParentGet());
   if (owner)
   {
      owner->LayoutUpdate();
   }
}

void ScrollBoxClipContainerWidget::ClipAreaSet(const Box2F& box)
{
   ContainerWidget::ClipAreaSet(box);
   ScrollBoxWidget* owner = dynamic_cast<ScrollBoxWidget*>(ParentGet());
   if (owner)
   {
      owner->LayoutUpdate();
   }
}

char* ScrollBoxClipContainerWidget::EventHandlerTableBuild(i32 spareLength)
{
   Widget* owner = ParentGet();
   if (!owner)
   {
      ErrorPrintf("%s::EventHandlerTableBuild parent not defined for widget \"%s\".", TypeNameGet(),
                  NameGet() ? NameGet() : "");
   }
   return owner->EventHandlerTableBuild(spareLength);
}

i32 ScrollBoxClipContainerWidget::PageStepGet()
{
   if (ChildCountGet() == 0)
   {
      return 0;
   }
   const i32 clipHeight = static_cast<i32>(ClipAreaGet().height);
   if (clipHeight == 0)
   {
      return 0;
   }
   const i32 childHeight = static_cast<i32>(ChildGetAt(0)->BoundsGet().height);
   // Children less than a unit high would divide by zero; a page is then one step.
   if (childHeight <= 0)
   {
      return 1;
   }
   // Whole children that fit, less one, so a page keeps one row of overlap. For example, a clip
   // height of 200 and rows of 24 give 200 / 24 - 1 = 7. A clip of 30 gives 0, which is raised to
   // 1.
   const i32 step = clipHeight / childHeight - 1;
   return step < 1 ? 1 : step;
}

void ScrollBoxWidget::TypeRegister()
{
   GUIManager::WidgetTypeRegister("ScrollBox", &WidgetCreate<ScrollBoxWidget>);
}

ScrollBoxWidget::ScrollBoxWidget()
{
   scrollMotion.curve = &progressionLinear;
}

ScrollBoxWidget::~ScrollBoxWidget()
{
   // Only a box destroyed without its Deinit still owns its sprite here.
   WidgetChildSprite::Destroy(&backgroundSprite);
}

ScrollbarWidget* ScrollBoxWidget::ScrollbarCreate(const char* key, const JSONValue* specification,
                                                  bool vertical)
{
   // An absent key or a non-object value leaves the bar out. LayoutUpdate skips null bars, so a
   // box may have no bars, one bar or both.
   const JSONValue* item = specification->ItemGet(key);
   if (item->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      return nullptr;
   }
   ScrollbarWidget* bar = MemoryNew<ScrollbarWidget>(HEAP_DEFAULT);
   if (!bar)
   {
      WarningPrintf("ScrollBoxWidget::Init -- unable to allocate \"%s\"\n", key);
      return nullptr;
   }
   bar->Init(key, this, item, vertical);
   ChildAddLast(bar);
   return bar;
}

void ScrollBoxWidget::Init(const char* widgetName, Widget* parentWidget, const JSONValue* specification)
{
   // These are cleared before the base Init, so any LayoutUpdate or ContentOffsetSet reached
   // before the container exists returns at its null check.
   backgroundSprite = nullptr;
   verticalScrollbar = nullptr;
   horizontalScrollbar = nullptr;
   clipContainer = nullptr;
   ContainerWidget::Init(widgetName, parentWidget, specification);
   if (!specification)
   {
      specification = &JSONValue::nullValue;
   }

   backgroundSprite = WidgetChildSprite::Create("BackgroundSprite", specification, this);
   ChildrenCapacitySet(3);

   const JSONValue* item = specification->ItemGet("ClipContainer");
   if (item->TypeGet() != JSONValue::TYPE_OBJECT)
   {
      // Every scroll box needs its content window; the data check guards our own layer files.
      if (NameGet())
      {
         ErrorPrintf("%s::Init -- Missing \"ClipContainer\" for widget \"%s\"\n", TypeNameGet(), NameGet());
      }
      ErrorPrintf("%s::Init -- Missing \"ClipContainer\"\n", TypeNameGet());
   }
   ScrollBoxClipContainerWidget* container = MemoryNew<ScrollBoxClipContainerWidget>(HEAP_DEFAULT);
   if (!container)
   {
      ErrorPrintf("%s::Init -- unable to allocate the clip container\n", TypeNameGet());
   }
   // During this Init the container's BoundsSet finds this box as its parent, but clipContainer is
   // still null, so that LayoutUpdate returns early. The first real update is the one below.
   container->Init("ClipContainer", this, item);
   ChildAddLast(container);
   clipContainer = container;

   // The bars are appended after the container, so they follow it in the child order.
   verticalScrollbar = ScrollbarCreate("VerticalScrollbar", specification, true);
   horizontalScrollbar = ScrollbarCreate("HorizontalScrollbar", specification, false);

   Box2F content = clipContainer->BoundsGet();
   // With the offset at the content's own corner, the content's top-left shows at the clip area's
   // corner. For example, content at y -40 gives an offset of (x, -40).
   ContentOffsetSet(content.x, content.y);
   LayoutUpdate();
   // Marked finished, so Update leaves the offset alone until ScrollToShowAnimated starts a
   // motion.
   scrollMotion.finished = 1;
}

void ScrollBoxWidget::Deinit()
{
   WidgetChildSprite::Destroy(&backgroundSprite);
   ContainerWidget::Deinit();
   // These are cleared after the base Deinit, so later calls to LayoutUpdate, ContentOffsetSet or
   // OnMouseScroll stop at their null checks.
   verticalScrollbar = nullptr;
   horizontalScrollbar = nullptr;
   clipContainer = nullptr;
}

void ScrollBoxWidget::Update(u32 elapsed)
{
   if (backgroundSprite)
   {
      backgroundSprite->Update(elapsed);
   }
   if (!scrollMotion.finished)
   {
      if (scrollMotion.active)
      {
         scrollMotion.elapsed += elapsed;
         // The frame that sets finished still applies the position below, so the motion's last
         // step is reached before it stops.
         if (scrollMotion.elapsed >= scrollMotion.end)
         {
            scrollMotion.finished = 1;
         }
      }
      float t = scrollMotion.ProgressGet();
      // Linear mix between the endpoints by the curve's progress. For example, from (0,0) to
      // (0,100) with t 0.25 gives (0,25).
      ContentOffsetSet(scrollMotion.from.x * (1.0f - t) + scrollMotion.to.x * t,
                       scrollMotion.from.y * (1.0f - t) + scrollMotion.to.y * t);
   }
   // The base update runs after the offset has moved, so the children update at their new place.
   ContainerWidget::Update(elapsed);
}

void ScrollBoxWidget::Draw()
{
   BackdropAndChildrenDraw(backgroundSprite);
}

bool ScrollBoxWidget::PixelTest(const Point2F& point)
{
   return BackdropPixelTest(backgroundSprite, point);
}

void ScrollBoxWidget::OnMouseScroll(i32 notches)
{
   if (notches == 0 || !clipContainer)
   {
      return;
   }
   Box2F content = clipContainer->BoundsGet();
   Box2F clip = clipContainer->ClipAreaGet();
   Point2F offset = ContentOffsetGet();
   // The scroll range runs from min(content.y, 0) to max(content bottom - clip height, 0). Because
   // low is at most 0 and high at least 0, the two clamps never conflict.
   float low = content.y < 0.0f ? content.y : 0.0f;
   float contentEnd = content.y + content.height - clip.height;
   float high = contentEnd > 0.0f ? contentEnd : 0.0f;
   // Each notch is 30 units scaled by the coefficient, and positive notches lower the offset. For
   // example, content 0..500 with a clip of 200 gives a range of 0..300, and two notches at
   // coefficient 1 from 100 give 40.
   float y = static_cast<float>(offset.y + MouseScrollCoefficientGet() * (notches * -30.0));
   if (y > high)
   {
      y = high;
   }
   if (y < low)
   {
      y = low;
   }
   // Only y changes; the wheel never scrolls sideways.
   ContentOffsetSet(offset.x, y);
   LayoutUpdate();
}

Widget* ScrollBoxWidget::DescendantGetByPath(const char* path)
{
   return clipContainer ? clipContainer->DescendantGetByPath(path) : nullptr;
}

void ScrollBoxWidget::LayoutUpdate()
{
   if (!clipContainer)
   {
      return;
   }
   Box2F content = clipContainer->BoundsGet();
   Box2F clip = clipContainer->ClipAreaGet();
   Point2F offset = ContentOffsetGet();
   auto barUpdate = [](ScrollbarWidget* bar, float start, float extent, float view, float at)
   {
      if (!bar)
      {
         return;
      }
      // The bar ranges from min(start, 0) to max(start + extent - view, 0), with the offset as its
      // value. For example, content 0..500 in a clip of 200 gives 0..300.
      float end = start + extent - view;
      bar->MinimumSet(start < 0.0f ? start : 0.0f);
      bar->MaximumSet(end > 0.0f ? end : 0.0f);
      bar->ValueSet(at, false);
      // A bar that is not needed is both hidden and disabled, so it neither draws nor takes input.
      bool needed = view < extent;
      bar->VisibleSet(needed);
      bar->EnabledSet(needed);
   };
   barUpdate(verticalScrollbar, content.y, content.height, clip.height, offset.y);
   barUpdate(horizontalScrollbar, content.x, content.width, clip.width, offset.x);
}

void ScrollBoxWidget::ContentOffsetSet(float x, float y)
{
   if (!clipContainer)
   {
      return;
   }
   Box2F clip = clipContainer->ClipAreaGet();
   // The container moves opposite to the offset. An offset of (0,120) with the clip area at (0,0)
   // puts the container at (0,-120), and ContentOffsetGet reverses this.
   clipContainer->PositionSet(Point2F{clip.x - x, clip.y - y});
   LayoutUpdate();
}

Point2F ScrollBoxWidget::ContentOffsetGet()
{
   if (!clipContainer)
   {
      return Point2F{0.0f, 0.0f};
   }
   Box2F clip = clipContainer->ClipAreaGet();
   Point2F at = clipContainer->PositionGet();
   return Point2F{clip.x - at.x, clip.y - at.y};
}

bool ScrollBoxWidget::ScrollOffsetForBox(float x, float y, float width, float height, Point2F* offset)
{
   // A zero-sized box is refused, but a negative size is not checked here.
   if (!clipContainer || width == 0.0f || height == 0.0f)
   {
      return false;
   }
   Box2F content = clipContainer->BoundsGet();
   // Only a box wholly inside the content's bounds can be targeted; a partly outside box gives
   // false and nothing moves.
   bool inside = x >= content.x && y >= content.y && x + width <= content.x + content.width &&
                 y + height <= content.y + content.height;
   if (!inside)
   {
      return false;
   }
   Box2F clip = clipContainer->ClipAreaGet();
   Point2F current = ContentOffsetGet();
   offset->x = ScrollAxisGet(x, width, clip.width, current.x, content.x, content.width);
   offset->y = ScrollAxisGet(y, height, clip.height, current.y, content.y, content.height);
   return true;
}

void ScrollBoxWidget::ScrollToShow(float x, float y, float width, float height)
{
   Point2F target;
   if (ScrollOffsetForBox(x, y, width, height, &target))
   {
      ContentOffsetSet(target.x, target.y);
   }
}

void ScrollBoxWidget::ScrollToShowAnimated(float x, float y, float width, float height, u32 duration,
                                           const Progression* curve)
{
   Point2F target;
   if (!ScrollOffsetForBox(x, y, width, height, &target))
   {
      return;
   }
   scrollMotion.MotionStart(0, duration, ContentOffsetGet(), target, curve);
   // A zero duration still moves on the next Update rather than never.
   scrollMotion.active = 1;
   scrollMotion.finished = 0;
   scrollMotion.elapsed = 0;
}
} // namespace Corvale
