// The model-view stack's specialised products against the general product, and the stack's
// own rules (never empty, in-place translate and scale).
#include <gtest/gtest.h>

#include "core/Memory.h"

#include <cmath>

#include "platform/window/MatrixEntry.h"
#include "platform/window/Screen.h"
#include "tests/MemoryEnvironment.h"

namespace Corvale
{
namespace
{
// Containers and screens take their memory from the engine's heaps.
const ::testing::Environment* const matrixStackMemoryEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestSupport::MemoryEnvironment);

// A matrix that keeps exactly the promises of its kind, filled from a small generator.
MatrixEntry MatrixOfKind(u32 kind, u32 seed)
{
   auto next = [&seed]()
   {
      // A linear congruential step; the high bits taken modulo 1000, divided by 100 and shifted by
      // 5 give values from -5.00 to 4.99 in steps of 0.01.
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 16) % 1000) / 100.0f - 5.0f;
   };
   MatrixEntry m;
   MatrixIdentitySet(&m);
   const bool unitScale = kind & MATRIX_KIND_UNIT_SCALE;
   const bool noRotation = kind & MATRIX_KIND_NO_ROTATION;
   // Per-axis scale on the diagonal elements 0, 4 and 8, with no off-diagonal terms, so no
   // rotation.
   if (noRotation && !unitScale)
   {
      m.e[0] = next();
      m.e[4] = next();
      m.e[8] = next();
   }
   else if (!noRotation && unitScale)
   {
      const float angle = next();
      // The first element is the scalar part, as the quarter-turn test below confirms; a pure
      // rotation about z keeps unit scale.
      const float q[4] = {std::cos(angle / 2), 0.0f, 0.0f, std::sin(angle / 2)};
      MatrixFromQuaternion(&m, q);
   }
   else if (!noRotation)
   {
      // Nine free elements keep no promise about rotation or scale; a kind with both promises
      // leaves the identity 3x3 part untouched.
      for (int i = 0; i < 9; ++i)
      {
         m.e[i] = next();
      }
   }
   if (!(kind & MATRIX_KIND_NO_TRANSLATION))
   {
      // Elements 9 to 11 hold the translation, as the stack test's e[9] and e[10] show.
      m.e[9] = next();
      m.e[10] = next();
      m.e[11] = next();
   }
   m.kind = kind;
   return m;
}
} // namespace

TEST(MatrixEntry, EverySpecialisedProductMatchesTheGeneralOne)
{
   for (u32 kindA = 0; kindA < 8; ++kindA)
   {
      for (u32 kindB = 0; kindB < 8; ++kindB)
      {
         // The seed depends on both kinds, so every pair is filled with different values.
         const MatrixEntry a = MatrixOfKind(kindA, 17 + kindA * 8 + kindB);
         const MatrixEntry b = MatrixOfKind(kindB, 991 + kindA * 8 + kindB);
         MatrixEntry fast, slow;
         MatrixMultiply(&fast, a, b);
         MatrixMultiplyGeneral(&slow, a, b);
         // The product keeps only the promises both factors keep, hence the bitwise and of the
         // kinds.
         EXPECT_EQ(fast.kind, kindA & kindB);
         for (int i = 0; i < 12; ++i)
         {
            EXPECT_NEAR(fast.e[i], slow.e[i], 1e-4f)
                << "kinds " << kindA << " x " << kindB << " element " << i;
         }
      }
   }
}

TEST(MatrixEntry, QuaternionTurnsXIntoY)
{
   // A quarter turn about z: (1, 0, 0) goes to (0, 1, 0).
   const float half = std::sqrt(0.5f);
   const float q[4] = {half, 0.0f, 0.0f, half};
   MatrixEntry m;
   MatrixFromQuaternion(&m, q);
   EXPECT_NEAR(m.e[0], 0.0f, 1e-6f);
   EXPECT_NEAR(m.e[1], 1.0f, 1e-6f);
   EXPECT_NEAR(m.e[3], -1.0f, 1e-6f);
   // MatrixFromQuaternion sets kind 0, making no promise even for a pure rotation.
   EXPECT_EQ(m.kind, 0u);
}

TEST(MatrixStack, PoppingTheLastEntryLeavesTheIdentity)
{
   Screen stackOwner;
   stackOwner.MatrixStackInit();
   stackOwner.MatrixTranslate(5.0f, 7.0f);
   stackOwner.MatrixPop();
   // Popping the only entry left leaves one entry, reset to the identity, rather than an empty
   // stack.
   ASSERT_EQ(stackOwner.matrixStack.count, 1);
   MatrixEntry identity;
   MatrixIdentitySet(&identity);
   for (int i = 0; i < 12; ++i)
   {
      EXPECT_EQ(stackOwner.MatrixTopGet().e[i], identity.e[i]);
   }
   EXPECT_EQ(stackOwner.MatrixTopGet().kind, 0u);
   EXPECT_EQ(stackOwner.matricesChanged, 1);
   stackOwner.MatrixStackDeinit();
}

TEST(MatrixStack, PushKeepsTheOuterEntryAndTranslateFollowsTheScale)
{
   Screen stackOwner;
   stackOwner.MatrixStackInit();
   // Marking the outer entry as the identity lets Push copy that kind, so the scale and translate
   // below show which promises each one drops.
   stackOwner.MatrixTopGet().kind = MATRIX_KIND_IDENTITY;
   stackOwner.MatrixPush();
   stackOwner.MatrixScale(2.0f, 3.0f);
   stackOwner.MatrixTranslate(1.0f, 1.0f);
   const MatrixEntry& top = stackOwner.MatrixTopGet();
   // The translation is scaled by the current (2, 3) scale, so (1, 1) lands at (2, 3).
   EXPECT_FLOAT_EQ(top.e[9], 2.0f);
   EXPECT_FLOAT_EQ(top.e[10], 3.0f);
   // Scaling drops the unit-scale promise, translating the no-translation one.
   EXPECT_EQ(top.kind, static_cast<u32>(MATRIX_KIND_NO_ROTATION));
   stackOwner.MatrixPop();
   // Pop restores the outer entry untouched by the inner scale and translate.
   EXPECT_EQ(stackOwner.MatrixTopGet().kind, static_cast<u32>(MATRIX_KIND_IDENTITY));
   EXPECT_FLOAT_EQ(stackOwner.MatrixTopGet().e[9], 0.0f);
   stackOwner.MatrixStackDeinit();
}
} // namespace Corvale
