// Attachments from an atlas: the loader's kinds and errors, region corner geometry and its world
// pose on a hand-filled bone, and mesh texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tutorial/skeleton/SkeletonTestSupport.h"
#include "tutorial/skeleton/skAtlas.h"
#include "tutorial/skeleton/skAtlasAttachmentLoader.h"
#include "tutorial/skeleton/skBone.h"
#include "tutorial/skeleton/skBoundingBoxAttachment.h"
#include "tutorial/skeleton/skMeshAttachment.h"
#include "tutorial/skeleton/skRegionAttachment.h"
#include "tutorial/skeleton/skSkeleton.h"
#include "tutorial/skeleton/skSkinnedMeshAttachment.h"

namespace Corvale
{
namespace
{
using skeleton_test_support::HookedTest;
using skeleton_test_support::State;

// A 64 by 32 page (the texture hook's size) with a plain and a rotated region.
const char* const attachmentAtlasText = "page.png\n"
                              "format: RGBA8888\n"
                              "filter: Linear,Linear\n"
                              "repeat: none\n"
                              "plain\n"
                              "  rotate: false\n"
                              "  xy: 16, 8\n"
                              "  size: 32, 16\n"
                              "  orig: 40, 20\n"
                              "  offset: 3, 2\n"
                              "  index: -1\n"
                              "turned\n"
                              "  rotate: true\n"
                              "  xy: 0, 0\n"
                              "  size: 16, 8\n"
                              "  orig: 16, 8\n"
                              "  offset: 0, 0\n"
                              "  index: -1\n";

// Each test gets a fresh atlas read from attachmentAtlasText and a loader built on it, so the
// errors and attachments of one test never reach the next.
class AttachmentTest : public HookedTest
{
 protected:
   void SetUp() override
   {
      HookedTest::SetUp();
      const std::string text = attachmentAtlasText;
      // The length is passed explicitly, so the parser reads exactly the text's bytes; a null
      // atlas stops the test before a loader is made from it.
      atlas = skAtlas_create(text.data(), static_cast<i32>(text.size()), "");
      ASSERT_NE(atlas, nullptr);
      loader = skAtlasAttachmentLoader_create(atlas);
      ASSERT_NE(loader, nullptr);
   }

   void TearDown() override
   {
      // Disposal runs in the reverse of creation, the loader made from the atlas going first, and
      // both before the base fixture's own teardown.
      skAttachmentLoader_dispose(loader);
      skAtlas_dispose(atlas);
      HookedTest::TearDown();
   }

   skAttachment* New(skAttachmentType type, const char* name, const char* path)
   {
      // No skin is passed; the region is looked up by path in the atlas, and on failure the
      // loader's error1 and error2 hold the message and its subject.
      return skAttachmentLoader_newAttachment(loader, nullptr, type, name, path);
   }

   skAtlas* atlas = nullptr;
   skAtlasAttachmentLoader* loader = nullptr;
};

// Compares four (x, y) corners, eight floats, each within 1e-4, and names the label and index of
// any that differs.
void CornersExpect(const float* actual, const float (&expected)[8], const char* label)
{
   for (int i = 0; i < 8; ++i)
   {
      EXPECT_NEAR(actual[i], expected[i], 1e-4f) << label << " [" << i << "]";
   }
}

TEST_F(AttachmentTest, RegionAttachmentsTakeTheRegionsCoordinatesAndTrim)
{
   skAttachment* attachment = New(SK_ATTACHMENT_REGION, "name", "plain");
   ASSERT_NE(attachment, nullptr);
   EXPECT_EQ(loader->error1, nullptr);
   EXPECT_EQ(attachment->type, SK_ATTACHMENT_REGION);
   EXPECT_STREQ(attachment->name, "name");
   // The fields come from the atlas entry: offset 3, 2, size 32 by 16 and orig 40 by 20. The uvs
   // divide xy and xy + size by the 64 by 32 page: u runs from 16 / 64 = 0.25 to 48 / 64 = 0.75,
   // and v from 8 / 32 = 0.25 to 24 / 32 = 0.75.
   skRegionAttachment* region = static_cast<skRegionAttachment*>(attachment);
   EXPECT_EQ(region->rendererObject, skAtlas_findRegion(atlas, "plain"));
   EXPECT_EQ(region->regionOffsetX, 3);
   EXPECT_EQ(region->regionOffsetY, 2);
   EXPECT_EQ(region->regionWidth, 32);
   EXPECT_EQ(region->regionHeight, 16);
   EXPECT_EQ(region->regionOrigWidth, 40);
   EXPECT_EQ(region->regionOrigHeight, 20);
   EXPECT_EQ(region->scaleX, 1.0f);
   EXPECT_EQ(region->a, 1.0f);
   // u 0.25..0.75, v 0.25..0.75; corners bottom left, top left, top right, bottom right.
   CornersExpect(region->uvs, {0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f}, "plain");
   skAttachment_dispose(attachment);

   // The rotated region covers 8 by 16 page pixels, its size swapped, so u ends at 8 / 64 = 0.125
   // and v at 16 / 32 = 0.5.
   attachment = New(SK_ATTACHMENT_REGION, "turned", "turned");
   ASSERT_NE(attachment, nullptr);
   // u 0..0.125, v 0..0.5: the corners turn by one place.
   CornersExpect(static_cast<skRegionAttachment*>(attachment)->uvs,
                 {0.125f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 0.125f, 0.0f}, "turned");
   skAttachment_dispose(attachment);
}

TEST_F(AttachmentTest, TheLoadersErrorsAndBoundingBoxes)
{
   // Every kind that needs a region fails alike on a path the atlas lacks: it returns null, with
   // the path as the error's second part.
   for (skAttachmentType type : {SK_ATTACHMENT_REGION, SK_ATTACHMENT_MESH, SK_ATTACHMENT_SKINNED_MESH})
   {
      EXPECT_EQ(New(type, "name", "nowhere"), nullptr);
      EXPECT_STREQ(loader->error1, "Region not found: ");
      EXPECT_STREQ(loader->error2, "nowhere");
   }
   // A type the loader has no case for is refused even with a real region. Its number is written
   // in decimal, a negative one with its sign.
   EXPECT_EQ(New(static_cast<skAttachmentType>(7), "name", "plain"), nullptr);
   EXPECT_STREQ(loader->error1, "Unknown attachment type: ");
   EXPECT_STREQ(loader->error2, "7");
   EXPECT_EQ(New(static_cast<skAttachmentType>(-2), "name", "plain"), nullptr);
   EXPECT_STREQ(loader->error2, "-2");

   // Clearing the error first lets the next checks show that the bounding box call set none.
   _skAttachmentLoader_setError(loader, nullptr, nullptr);
   // A bounding box needs no atlas region, so the missing path still yields one, with no vertices
   // until they are filled in.
   skAttachment* box = New(SK_ATTACHMENT_BOUNDING_BOX, "hit", "nowhere");
   ASSERT_NE(box, nullptr);
   EXPECT_EQ(loader->error1, nullptr);
   EXPECT_EQ(box->type, SK_ATTACHMENT_BOUNDING_BOX);
   EXPECT_EQ(static_cast<skBoundingBoxAttachment*>(box)->vertices, nullptr);
   skAttachment_dispose(box);
}

TEST_F(AttachmentTest, RegionCornersFromPlacementAndTrim)
{
   // A bare region attachment with no atlas: the test sets its sizes by hand before each
   // updateOffset, which recomputes all eight corners from them.
   skRegionAttachment* region = skRegionAttachment_create("r");
   ASSERT_NE(region, nullptr);
   region->width = region->height = 32;
   region->regionWidth = region->regionHeight = region->regionOrigWidth = region->regionOrigHeight = 32;
   skRegionAttachment_updateOffset(region);
   // Untrimmed, with orig equal to the region size, the corners lie at ±width / 2 and ±height / 2
   // about the attachment's origin, in the order bottom left, top left, top right, bottom right.
   CornersExpect(region->offset, {-16, -16, -16, 16, 16, 16, 16, -16}, "square");

   region->rotation = 90;
   region->x = 5;
   region->y = -1;
   // Example for the first corner: (-16, -16) turns to (16, -16), then moves to (21, -17).
   skRegionAttachment_updateOffset(region);
   // (a, b) turns to (-b, a), then moves by (5, -1).
   CornersExpect(region->offset, {21, -17, -11, -17, -11, 15, 21, 15}, "turned");

   // A 40 by 20 image trimmed to 32 by 16, 3 right and 2 up, shown 80 by 40 at scale 0.5.
   region->rotation = 0;
   region->x = region->y = 0;
   region->width = 80;
   region->height = 40;
   region->scaleX = region->scaleY = 0.5f;
   region->regionOffsetX = 3;
   region->regionOffsetY = 2;
   region->regionWidth = 32;
   region->regionHeight = 16;
   region->regionOrigWidth = 40;
   region->regionOrigHeight = 20;
   skRegionAttachment_updateOffset(region);
   // Region scale 80 / 40 × 0.5 = 1: local corners -20 + 3, -10 + 2, then + 32, + 16.
   CornersExpect(region->offset, {-17, -8, -17, 8, 15, 8, 15, -8}, "trimmed");

   // An untrimmed size of 0 collapses the trim instead of dividing by zero.
   region->regionOrigWidth = 0;
   // With both orig sizes 0, every corner lands on the box's lower left: -80 / 2 × 0.5 = -20 and
   // -40 / 2 × 0.5 = -10.
   region->regionOrigHeight = 0;
   skRegionAttachment_updateOffset(region);
   CornersExpect(region->offset, {-20, -10, -20, -10, -20, -10, -20, -10}, "no size");
   skAttachment_dispose(region);
}

TEST_F(AttachmentTest, WorldCornersFollowTheBoneAndSkeleton)
{
   skRegionAttachment* region = skRegionAttachment_create("r");
   ASSERT_NE(region, nullptr);
   // A 2 by 2 region, untrimmed, has its local corners at ±1.
   region->width = region->height = 2;
   region->regionWidth = region->regionHeight = region->regionOrigWidth = region->regionOrigHeight = 2;
   skRegionAttachment_updateOffset(region);

   // Skeleton and bone are zero-initialised and filled by hand rather than created. The world
   // corner is the bone's matrix times the local corner, plus the bone's world position, plus the
   // skeleton's x and y.
   skSkeleton skeleton{};
   skeleton.x = 100;
   skeleton.y = 50;
   skBone bone{};
   bone.skeleton = &skeleton;
   // Turned 90 degrees and scaled 2: (a, b) -> (-2b, 2a), then moved.
   bone.m00 = 0;
   bone.m01 = -2;
   bone.m10 = 2;
   bone.m11 = 0;
   bone.worldX = 10;
   bone.worldY = 20;
   float vertices[8];
   // First corner (-1, -1): x = 0 × -1 + -2 × -1 + 10 + 100 = 112 and y = 2 × -1 + 0 × -1 + 20 +
   // 50 = 68.
   skRegionAttachment_computeWorldVertices(region, &bone, vertices);
   // Corners (-1, -1), (-1, 1), (1, 1), (1, -1).
   CornersExpect(vertices, {112, 68, 108, 68, 108, 72, 112, 72}, "posed");
   skAttachment_dispose(region);
}

TEST_F(AttachmentTest, MeshesMapTheirCoordinatesIntoTheRegion)
{
   // Four (s, t) pairs in the region's own 0 to 1 space, three corners and one inner point, so a
   // swapped or flipped axis shows.
   const float regionUVs[] = {0, 0, 1, 0, 1, 1, 0.5f, 0.25f};
   struct Case
   {
      const char* path;
      float expected[8];
   };
   // plain: u 0.25..0.75, v 0.25..0.75. turned: u 0..0.125, v 0..0.5, (s, t) -> (u + t w, v + h - s h).
   const Case cases[] = {
       {"plain", {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.5f, 0.375f}},
       {"turned", {0, 0.5f, 0, 0, 0.125f, 0, 0.03125f, 0.25f}},
   };
   // Example for the inner point (0.5, 0.25): plain gives (0.25 + 0.5 × 0.5, 0.25 + 0.25 × 0.5) =
   // (0.5, 0.375), and turned gives (0 + 0.25 × 0.125, 0 + 0.5 - 0.5 × 0.5) = (0.03125, 0.25).
   for (const Case& c : cases)
   {
      skMeshAttachment* mesh = static_cast<skMeshAttachment*>(New(SK_ATTACHMENT_MESH, "m", c.path));
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->type, SK_ATTACHMENT_MESH);
      EXPECT_EQ(mesh->rendererObject, skAtlas_findRegion(atlas, c.path));
      // verticesCount counts floats, so 8 is the four pairs. The buffer comes from SK_ALLOC, and
      // the test frees nothing beyond disposing the mesh.
      mesh->verticesCount = 8;
      mesh->regionUVs = SK_ALLOC(float, 8);
      ASSERT_NE(mesh->regionUVs, nullptr);
      std::copy(regionUVs, regionUVs + 8, mesh->regionUVs);
      ASSERT_TRUE(skMeshAttachment_updateUVs(mesh));
      for (int i = 0; i < 8; ++i)
      {
         EXPECT_NEAR(mesh->uvs[i], c.expected[i], 1e-6f) << c.path << " mesh [" << i << "]";
      }
      skAttachment_dispose(mesh);

      // The skinned kind takes the region's rotate flag and original size itself and counts its
      // coordinates in uvsCount. The same inputs must give the same coordinates as the plain mesh.
      skSkinnedMeshAttachment* skinned =
          static_cast<skSkinnedMeshAttachment*>(New(SK_ATTACHMENT_SKINNED_MESH, "s", c.path));
      ASSERT_NE(skinned, nullptr);
      EXPECT_EQ(skinned->type, SK_ATTACHMENT_SKINNED_MESH);
      EXPECT_EQ(skinned->regionRotate, skAtlas_findRegion(atlas, c.path)->rotate);
      EXPECT_EQ(skinned->regionOrigWidth, skAtlas_findRegion(atlas, c.path)->origWidth);
      skinned->uvsCount = 8;
      skinned->regionUVs = SK_ALLOC(float, 8);
      ASSERT_NE(skinned->regionUVs, nullptr);
      std::copy(regionUVs, regionUVs + 8, skinned->regionUVs);
      ASSERT_TRUE(skSkinnedMeshAttachment_updateUVs(skinned));
      for (int i = 0; i < 8; ++i)
      {
         EXPECT_NEAR(skinned->uvs[i], c.expected[i], 1e-6f) << c.path << " skinned [" << i << "]";
      }
      skAttachment_dispose(skinned);
   }
}
} // namespace
} // namespace Corvale
