// Seeded mutations of a valid atlas and a valid JSON document: flipped bytes, cut and doubled
// lines, huge and negative numbers, cut texts and failed allocations. Whatever comes back is
// used and disposed; the sanitizers and the allocation count judge each case, and a failing
// case names its seed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/tutorial/skeleton/Mutations.h"
#include "tests/tutorial/skeleton/SkeletonTestSupport.h"
#include "tutorial/skeleton/Json.h"
#include "tutorial/skeleton/skAtlas.h"
#include "tutorial/skeleton/skAtlasAttachmentLoader.h"
#include "tutorial/skeleton/skMeshAttachment.h"
#include "tutorial/skeleton/skRegionAttachment.h"

namespace Corvale
{
namespace
{
using skeleton_test_support::HookedTest;
using skeleton_test_support::Mutate;
using skeleton_test_support::State;

// Seeds 0 to 2999 run in order, each one its own case.
constexpr unsigned CASES = 3000;

// Two pages, with regions that carry split, pad and a nonnegative index and pages with differing
// format, filter and repeat values, so a mutation can land in each kind of line the reader takes.
const char* const fuzzAtlasText = "page.png\n"
                              "size: 64,32\n"
                              "format: RGBA8888\n"
                              "filter: Linear,Linear\n"
                              "repeat: none\n"
                              "head\n"
                              "  rotate: true\n"
                              "  xy: 2, 4\n"
                              "  size: 16, 8\n"
                              "  split: 1, 2, 3, 4\n"
                              "  pad: 1, 2, 3, 4\n"
                              "  orig: 20, 10\n"
                              "  offset: 1, 2\n"
                              "  index: -1\n"
                              "\n"
                              "two.png\n"
                              "format: RGB\n"
                              "filter: Nearest,MipMap\n"
                              "repeat: x\n"
                              "arm\n"
                              "  rotate: false\n"
                              "  xy: 32, 0\n"
                              "  size: 8, 16\n"
                              "  orig: 8, 16\n"
                              "  offset: 0, 0\n"
                              "  index: 3\n";

// Escaped quotes, unicode escapes including a surrogate pair, an exponent, negative numbers,
// nested and empty arrays and objects, null and booleans, all in one valid document.
const char* const jsonText =
    "{\n"
    "\"skeleton\": { \"hash\": \"a\\\"b\", \"width\": 12.5, \"height\": -3e2 },\n"
    "\"bones\": [ { \"name\": \"root\" }, { \"name\": \"arm\", \"parent\": \"root\",\n"
    "\"x\": 1.25, \"rotation\": 90, \"flipX\": true } ],\n"
    "\"slots\": [ { \"name\": \"s\\u00e9\", \"bone\": \"arm\", \"color\": \"ff00ffaa\" } ],\n"
    "\"events\": { \"talk\": { \"int\": 3, \"string\": \"\\ud83d\\ude00\" } },\n"
    "\"animations\": { \"animation\": { \"bones\": { \"arm\": { \"rotate\": [\n"
    "{ \"time\": 0, \"angle\": 0, \"curve\": [0.25, 0, 0.75, 1] },\n"
    "{ \"time\": 1.5, \"angle\": 180, \"curve\": \"stepped\" } ] } } } },\n"
    "\"list\": [[], {}, null, false, [1, [2, [3]]]]\n"
    "}\n";

// Visits every node as the skeleton reader would, recursing no deeper than the parse allowed.
int JsonWalk(Json* node)
{
   // Counts this node, its following siblings and all their descendants; a null node gives 0.
   int nodes = 0;
   for (; node; node = node->next)
   {
      nodes++;
      if (node->name)
      {
         Json_getItem(node, node->name);
      }
      if (node->type == Json_Object)
      {
         // Lookups with defaults run on every object, hitting or missing depending on what the
         // mutation left.
         Json_getString(node, "NAME", nullptr);
         Json_getFloat(node, "x", 0);
         Json_getInt(node, "int", 0);
      }
      nodes += JsonWalk(node->child);
   }
   return nodes;
}

// Makes every attachment kind on every region.
void AtlasUse(skAtlas* atlas)
{
   // Under an injected allocation failure the loader may not come back; the caller still disposes
   // the atlas.
   skAtlasAttachmentLoader* loader = skAtlasAttachmentLoader_create(atlas);
   if (!loader)
   {
      return;
   }
   for (skAtlasRegion* region = atlas->regions; region; region = region->next)
   {
      for (skAttachmentType type : {SK_ATTACHMENT_REGION, SK_ATTACHMENT_MESH})
      {
         skAttachment* attachment =
             skAttachmentLoader_newAttachment(loader, nullptr, type, "a", region->name);
         // Mutated data can give a region the loader refuses; that attachment is skipped and the
         // rest are still made.
         if (!attachment)
         {
            continue;
         }
         if (type == SK_ATTACHMENT_REGION)
         {
            skRegionAttachment* quad = static_cast<skRegionAttachment*>(attachment);
            // The region's own size stands in as the displayed size, so updateOffset works on
            // whatever numbers the mutation produced, zero or huge included.
            quad->width = static_cast<float>(region->width);
            quad->height = static_cast<float>(region->height);
            skRegionAttachment_updateOffset(quad);
         }
         else
         {
            skMeshAttachment* mesh = static_cast<skMeshAttachment*>(attachment);
            // If this allocation fails, verticesCount stays 0, so updateUVs is given no
            // coordinates to read.
            mesh->regionUVs = SK_ALLOC(float, 4);
            mesh->verticesCount = mesh->regionUVs ? 4 : 0;
            skMeshAttachment_updateUVs(mesh);
         }
         skAttachment_dispose(attachment);
      }
   }
   skAttachmentLoader_dispose(loader);
}

class FuzzTest : public HookedTest
{
 protected:
   // Mutates text for each seed and hands the exact bytes to read; some cases also fail one
   // allocation.
   template <class Read> void Run(const std::string& text, Read read)
   {
      // Each seed seeds its own generator, so any single case replays from its seed alone.
      for (unsigned seed = 0; seed < CASES; ++seed)
      {
         std::mt19937 random(seed);
         const std::vector<char> mutated = Exact(Mutate(text, random));
         // The count restarts so that failAt counts from this case's first allocation. Every
         // fourth seed (seed % 4 == 3) fails one of its first 40 allocations; the others fail
         // none.
         State().allocations = 0;
         State().failAt = seed % 4 == 3 ? static_cast<long>(random() % 40) : -1;
         read(mutated);
         // Failures are switched off before the checks and before the next seed starts.
         State().failAt = -1;
         // Every allocation and texture of the case must be released by now; the first leak stops
         // the test and names its seed.
         ASSERT_EQ(State().live, 0) << "seed " << seed;
         ASSERT_EQ(State().texturesLive, 0) << "seed " << seed;
      }
   }
};

TEST_F(FuzzTest, MutatedAtlases)
{
   int read = 0;
   Run(fuzzAtlasText,
       [&](const std::vector<char>& text)
       {
          // Mutated text may or may not parse; whatever parses is used and then disposed.
          skAtlas* atlas = skAtlas_create(text.data(), static_cast<i32>(text.size()), "dir");
          if (atlas)
          {
             read++;
             AtlasUse(atlas);
             skAtlas_dispose(atlas);
          }
       });
   // Both outcomes must have been exercised for the run to mean anything.
   EXPECT_GT(read, 0);
   EXPECT_LT(read, static_cast<int>(CASES));
}

TEST_F(FuzzTest, MutatedJSONDocuments)
{
   int read = 0;
   Run(jsonText,
       [&](const std::vector<char>& text)
       {
          Json* json = Json_create(text.data(), static_cast<i32>(text.size()));
          if (json)
          {
             read++;
             // A parsed document has at least its root node.
             EXPECT_GT(JsonWalk(json), 0);
             Json_dispose(json);
          }
          else
          {
             // Every refused document, whether from bad text or a failed allocation, leaves an
             // error message.
             ASSERT_NE(Json_getError(), nullptr);
          }
       });
   EXPECT_GT(read, 0);
   EXPECT_LT(read, static_cast<int>(CASES));
}
} // namespace
} // namespace Corvale
