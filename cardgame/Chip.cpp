// A chip's motion: moves and turns eased like a card's, without the flip.
#include "cardgame/Chip.h"

#include <cmath>

#include "cardgame/ChipPile.h"
#include "cardgame/ChipWidget.h"
#include "cardgame/Minigame.h"
#include "core/Memory.h"
#include "core/Progression.h"
#include "core/StringHelpers.h"
#include "core/ProgressionManager.h"
#include "gui/widgets/ContainerWidget.h"
#include "platform/sprite/SpriteManager.h"

namespace Corvale
{
// With speed 0 MotionDurationGet returns 0, so every move and turn is instant until these are set.
float Chip::angularSpeed = 0.0f;
float Chip::linearSpeed = 0.0f;
// While this cap stays 0, any linear move reaches the cap at once and becomes instant.
u32 Chip::linearMoveDurationMax = 0;

namespace
{
// Milliseconds to cover distance at speed units a second; no speed (or a bad one) is instant.
u32 MotionDurationGet(float distance, float speed, bool capped, u32 cap)
{
   // The test !(speed > 0) also rejects NaN.
   if (!(speed > 0.0f) || !std::isfinite(speed))
   {
      return 0;
   }
   // Example: 300 units at 600 units a second gives 500 ms.
   const double milliseconds = static_cast<double>(distance) / speed * 1000.0;
   // A zero, negative or NaN distance gives an instant motion.
   if (!(milliseconds > 0.0))
   {
      return 0;
   }
   if (capped && milliseconds >= static_cast<double>(cap))
   {
      return cap;
   }
   // Very long durations saturate at the largest u32 instead of wrapping.
   return milliseconds >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<u32>(milliseconds);
}

// Starts the track over duration with the curve; finished at once for a duration of 0.
void TrackStart(ProgressionTrack* track, u32 duration, const char* curveName)
{
   track->active = 1;
   track->finished = duration == 0 ? 1 : 0;
   track->start = 0;
   track->end = duration;
   track->elapsed = 0;
   track->curve = ProgressionManager::Get(curveName);
}

// Advances a running track; true when it ends now.
bool TrackAdvance(ProgressionTrack* track, u32 elapsed)
{
   if (!track->active || track->finished)
   {
      return false;
   }
   // The sum saturates at the largest u32, so an overflowing elapsed time still finishes the
   // track.
   track->elapsed = track->elapsed + elapsed < track->elapsed ? 0xFFFFFFFFu : track->elapsed + elapsed;
   if (track->elapsed >= track->end)
   {
      track->finished = 1;
      return true;
   }
   return false;
}
} // namespace

void Chip::RestackMark()
{
   // The only effect is to set the game's chipsReparentPending flag; without a game the call does
   // nothing.
   if (game)
   {
      game->chipsReparentPending = true;
   }
}

void Chip::Update(u32 elapsed)
{
   if (moveTrack.active && !moveTrack.finished)
   {
      // TrackAdvance returns true only on the call that ends the move, so the restack mark is made
      // once per finished move.
      if (TrackAdvance(&moveTrack, elapsed))
      {
         RestackMark();
      }
      if (widget)
      {
         widget->PositionSet(PositionGet());
      }
   }
   if (rotationTrack.active && !rotationTrack.finished)
   {
      TrackAdvance(&rotationTrack, elapsed);
      if (widget)
      {
         const float t = rotationTrack.ProgressGet();
         // The angle is a straight blend of rotationFrom and rotationTo at the track's progress t.
         widget->RotationSet(rotationFrom * (1.0f - t) + rotationTo * t);
      }
   }
}

void Chip::PositionSet(const Point2F& target, bool animate)
{
   const Point2F old = position;
   position = target;
   if (!animate)
   {
      // A jump discards any running move, so PositionGet returns the new position at once.
      moveTrack = ProgressionTrack();
      moveTrack.curve = ProgressionManager::Get("Linear");
      RestackMark();
      if (widget)
      {
         widget->PositionSet(PositionGet());
      }
      return;
   }
   // A move begun mid-flight starts from where the widget is drawn, not from the old target, so
   // the chip does not jump.
   const Point2F from = widget ? widget->PositionAbsoluteGet() : old;
   if (from.x == target.x && from.y == target.y)
   {
      // The stored position has already changed; when the chip already sits at the target, no
      // track is started.
      return;
   }
   const float dx = target.x - from.x;
   const float dy = target.y - from.y;
   TrackStart(&moveTrack, MotionDurationGet(std::sqrt(dx * dx + dy * dy), linearSpeed, true, linearMoveDurationMax),
              "SmoothStop");
   moveTrack.from = from;
   moveTrack.to = target;
   RestackMark();
}

void Chip::RotationSet(float degrees)
{
   const float from = widget ? widget->RotationGet() : rotation;
   rotation = degrees;
   rotationFrom = from;
   rotationTo = degrees;
   // The angle does not wrap: turning from 350 to 10 covers 340 degrees.
   TrackStart(&rotationTrack, MotionDurationGet(std::fabs(degrees - from), angularSpeed, false, 0),
              "Smooth");
}

void Chip::AnimationsFinish()
{
   // Each running track is ended, and the widget is put at the chip's stored position and
   // rotation.
   if (moveTrack.active && !moveTrack.finished)
   {
      moveTrack.finished = 1;
      if (widget)
      {
         widget->PositionSet(PositionGet());
      }
      RestackMark();
   }
   if (rotationTrack.active && !rotationTrack.finished)
   {
      rotationTrack.finished = 1;
      if (widget)
      {
         widget->RotationSet(rotation);
      }
   }
}

Point2F Chip::PositionGet() const
{
   if (MovingCheck())
   {
      const float t = moveTrack.ProgressGet();
      return Point2F{moveTrack.from.x * (1.0f - t) + moveTrack.to.x * t,
                     moveTrack.from.y * (1.0f - t) + moveTrack.to.y * t};
   }
   return position;
}

void Chip::WidgetCreate()
{
   if (widget || !game)
   {
      return;
   }
   // A chip created while moving goes into the top container, and a resting chip goes into the
   // bottom one.
   ContainerWidget* container = MovingCheck() ? game->chipContainerTop : game->chipContainerBottom;
   if (!container)
   {
      return;
   }
   ChipWidget* created = MemoryNew<ChipWidget>(HEAP_DEFAULT);
   if (!created)
   {
      return;
   }
   created->InitWithoutSpecification(nullptr, container);
   created->chip = this;
   widget = created;
   container->ChildAddLast(created);
   // The sprite is chosen before the position and rotation, so the widget's bounds come from its
   // animation.
   SpriteUpdate();
   created->PositionSet(PositionGet());
   created->RotationSet(rotation);
}

void Chip::SpriteUpdate()
{
   if (!widget || !game || !pile || !pile->chipStyle || !pile->chipSize)
   {
      return;
   }
   char path[CHIP_PILE_PATH_SIZE];
   // Sixteen bytes hold any i32 in decimal: at most 11 characters and the terminator. For example,
   // denomination 25 gives "25".
   char animation[16];
   if (NultSnprintf(path, sizeof(path), "Sprites/Chips/%s/%s", pile->chipStyle, pile->chipSize) &&
       NultSnprintf(animation, sizeof(animation), "%d", denomination) &&
       SpriteManager::AnimationExistsCheck(path, animation))
   {
      widget->AnimationSet(path, animation);
   }
   // The bounds are reset from the current animation even when no new animation was set.
   widget->BoundsSet(widget->AnimationBoundsGet());
}
} // namespace Corvale
