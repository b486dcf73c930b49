// Seeded mutations of a valid skeleton file and its atlas, read and, when data comes back, posed
// and played through the animation state for some frames with a listener that changes the
// track at random. The sanitizers and the allocation count judge each case; a failure names
// its seed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/tutorial/skeleton/Mutations.h"
#include "tests/tutorial/skeleton/SkeletonFiles.h"
#include "tests/tutorial/skeleton/SkeletonTestSupport.h"
#include "tutorial/skeleton/skAnimation.h"
#include "tutorial/skeleton/skAnimationState.h"
#include "tutorial/skeleton/skAnimationStateData.h"
#include "tutorial/skeleton/skAttachment.h"
#include "tutorial/skeleton/skRegionAttachment.h"
#include "tutorial/skeleton/skSkeleton.h"
#include "tutorial/skeleton/skSlot.h"

#ifdef CORVALE_SANITIZE
#include <sanitizer/common_interface_defs.h>
#endif

namespace Corvale
{
namespace
{
using skeleton_test_support::HookedTest;
using skeleton_test_support::Mutate;
using skeleton_test_support::State;

// Ten thousand seeds; each is played for 24 frames when its data has something to play.
constexpr unsigned CASES = 10000;
constexpr int FRAMES = 24;

// A crash ends the run before any assertion can name the case: report it on the way out.
volatile sig_atomic_t currentSeed = -1;

// Formats into a stack buffer and writes it with write() straight to the error descriptor, with no
// stdio stream, because it runs while the process is dying. It prints -1 when no case is running.
extern "C" void SeedReport()
{
   char text[64];
   const int length = std::snprintf(text, sizeof(text), "failing seed %d\n", static_cast<int>(currentSeed));
   if (length > 0 && write(STDERR_FILENO, text, static_cast<size_t>(length)) < 0)
   {
      return;
   }
}

// After the report, the default action is restored and the signal raised again, so the process
// still ends with the signal that hit it.
extern "C" void CrashReport(int signal)
{
   SeedReport();
   std::signal(signal, SIG_DFL);
   std::raise(signal);
}

// Sanitizer builds report through the death callback, and the four signals through CrashReport.
// This is installed once, before the first case.
void CrashReportInstall()
{
#ifdef CORVALE_SANITIZE
   __sanitizer_set_death_callback(SeedReport);
#endif
   for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS})
   {
      std::signal(signal, CrashReport);
   }
}

// The listener's dice and the data it may switch to.
struct Player
{
   // Reseeded from the case's generator in each Play, so the listener's choices replay with the
   // seed.
   std::mt19937 random;
   skSkeletonData* data = nullptr;
   int notifications = 0;
};

// The listener is a plain function with no user pointer, so it reaches its dice and its data
// through this one static.
Player& Dice()
{
   static Player player;
   return player;
}

// Picks one animation at random by index. With no animations it returns null and draws nothing
// from random.
skAnimation* AnimationPick(std::mt19937& random, const skSkeletonData* data)
{
   return data->animationsCount > 0
              ? data->animations[random() % static_cast<unsigned>(data->animationsCount)]
              : nullptr;
}

// One time in eight it switches the track to a random animation, and one time in eight it clears
// the track. Both happen inside the notification, so the state must cope with its track changing
// while it reports.
void Listener(skAnimationState* state, i32 trackIndex, skEventType type, skEvent* event, i32)
{
   Player& player = Dice();
   player.notifications++;
   if (type == SK_ANIMATION_EVENT && !event)
   {
      ADD_FAILURE() << "an event notification without its event";
   }
   switch (player.random() % 8)
   {
   case 0:
      if (skAnimation* animation = AnimationPick(player.random, player.data))
      {
         skAnimationState_setAnimation(state, animation);
      }
      break;
   case 1:
      skAnimationState_clearTrack(state, trackIndex);
      break;
   default:
      break;
   }
}

// Poses and plays the data as the tutorial would, with what the drawing reads of regions.
void Play(skSkeletonData* data, std::mt19937& random)
{
   // Each object is made only if the one before it was, since an injected allocation failure can
   // stop the chain at any step. Whatever was made is disposed in reverse at the end.
   skSkeleton* skeleton = skSkeleton_create(data);
   skAnimationStateData* stateData = skeleton ? skAnimationStateData_create(data) : nullptr;
   skAnimationState* state = stateData ? skAnimationState_create(stateData) : nullptr;
   if (state)
   {
      Dice().random.seed(random());
      Dice().data = data;
      state->listener = Listener;
      // The data's default animation if it has one, else a random one.
      skAnimation* animation = skSkeletonData_findAnimation(data);
      animation = animation ? animation : AnimationPick(random, data);
      if (animation)
      {
         skTrackEntry* entry = skAnimationState_setAnimation(state, animation);
         // One track entry in four loops.
         if (entry && random() % 4 == 0)
         {
            entry->loop = 1;
         }
      }
      // Skins are set in order for as long as a coin keeps landing true, so a case sets none, some
      // or all of them.
      for (i32 i = 0; i < data->skinsCount && random() % 2; ++i)
      {
         skSkeleton_setSkin(skeleton, data->skins[i]);
      }
      // A zero step and a 3 second step beside frame-sized ones.
      const float deltas[] = {0.016f, 0.1f, 0.5f, 0, 3};
      for (int frame = 0; frame < FRAMES; ++frame)
      {
         skAnimationState_update(state, deltas[random() % 5]);
         skAnimationState_apply(state, skeleton);
         skSkeleton_updateWorldTransform(skeleton);
         // Reads each drawn slot's region corners the way drawing does, so the region math runs on
         // whatever pose the data produced.
         for (i32 i = 0; i < skeleton->slotsCount; ++i)
         {
            skSlot* slot = skeleton->drawOrder[i];
            if (slot->attachment && slot->attachment->type == SK_ATTACHMENT_REGION)
            {
               float vertices[8];
               skRegionAttachment_computeWorldVertices(static_cast<skRegionAttachment*>(slot->attachment),
                                                       slot->bone, vertices);
            }
         }
      }
   }
   if (state)
   {
      skAnimationState_dispose(state);
   }
   if (stateData)
   {
      skAnimationStateData_dispose(stateData);
   }
   if (skeleton)
   {
      skSkeleton_dispose(skeleton);
   }
}

class SkeletonFuzzTest : public HookedTest
{
};

TEST_F(SkeletonFuzzTest, MutatedSkeletonFilesAndAtlases)
{
   const std::string skeletonText = skeleton_test_support::SkeletonFileText();
   const std::string atlasText = skeleton_test_support::SkeletonAtlasText();
   int read = 0;
   int played = 0;
   CrashReportInstall();
   const auto start = std::chrono::steady_clock::now();
   for (unsigned seed = 0; seed < CASES; ++seed)
   {
      currentSeed = static_cast<sig_atomic_t>(seed);
      std::mt19937 random(seed);
      // One seed in ten reads the skeleton unmutated, and one in eight mutates the atlas. The
      // random draws come in a fixed order (skeleton, atlas, failAt, then Play), so changing that
      // order changes what every seed means.
      const std::vector<char> skeleton =
          Exact(seed % 10 == 9 ? skeletonText : Mutate(skeletonText, random, 8));
      const std::vector<char> atlasBytes = Exact(seed % 8 == 0 ? Mutate(atlasText, random) : atlasText);
      State().allocations = 0;
      // Every fifth seed (seed % 5 == 4) fails one of the case's first 400 allocations.
      State().failAt = seed % 5 == 4 ? static_cast<long>(random() % 400) : -1;
      Dice().notifications = 0;

      skAtlas* atlas = skAtlas_create(atlasBytes.data(), static_cast<i32>(atlasBytes.size()), "");
      // The reader is made only from an atlas that was read. Without one, the case only checks for
      // leaks.
      skSkeletonJson* json = atlas ? skSkeletonJson_create(atlas) : nullptr;
      if (json)
      {
         // One seed in three reads at half scale.
         json->scale = seed % 3 == 0 ? 0.5f : 1;
         skSkeletonData* data =
             skSkeletonJson_readSkeletonData(json, skeleton.data(), static_cast<i32>(skeleton.size()));
         if (data)
         {
            read++;
            // played counts read data that had at least one animation.
            played += data->animationsCount > 0;
            Play(data, random);
            skSkeletonData_dispose(data);
         }
         else if (State().failAt < 0)
         {
            // Only a failed allocation may leave no message.
            EXPECT_NE(json->error, nullptr) << "seed " << seed;
         }
         skSkeletonJson_dispose(json);
      }
      if (atlas)
      {
         skAtlas_dispose(atlas);
      }
      State().failAt = -1;
      ASSERT_EQ(State().live, 0) << "seed " << seed;
      ASSERT_EQ(State().texturesLive, 0) << "seed " << seed;
   }
   // After the loop, a crash in the remaining code is not blamed on the last seed.
   currentSeed = -1;
   const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
   std::printf("%u cases, %d read, %d played, in %.2f s\n", CASES, read, played, seconds);
   // Both outcomes must have been exercised for the run to mean anything.
   EXPECT_GT(played, static_cast<int>(CASES) / 10);
   EXPECT_LT(read, static_cast<int>(CASES));
}
} // namespace
} // namespace Corvale
