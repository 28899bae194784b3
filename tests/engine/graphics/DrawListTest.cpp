// The frame's draw list: batches of one texture and clip, culling of what cannot be seen, and
// storage that stops growing once frames repeat.
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Texture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Order matters more than texture here: the last quad uses a again, but b lies between, and
// joining it to the first batch would draw it too early.
TEST(DrawListTest, ConsecutiveQuadsOfOneTextureShareABatch) {
    Texture a(Image(4, 4));
    Texture b(Image(4, 4));
    DrawList list;
    list.Begin(100, 100);
    const Rect uv(0, 0, 1, 1);
    list.AddRect(&a, Rect(0, 0, 10, 10), uv, {});
    list.AddRect(&a, Rect(20, 0, 10, 10), uv, {});
    list.AddRect(&b, Rect(40, 0, 10, 10), uv, {});
    list.AddRect(&a, Rect(60, 0, 10, 10), uv, {});
    ASSERT_EQ(list.batches().size(), 3u) << "a, a | b | a";
    EXPECT_EQ(list.batches()[0].indexCount, 12);
    EXPECT_EQ(list.batches()[1].texture, &b);
    // Each quad takes six indices. The a, a and b quads before this one fill indices 0 to 17, so
    // the last batch starts at 18.
    EXPECT_EQ(list.batches()[2].firstIndex, 18);
    EXPECT_EQ(list.drawnCount(), 4);
}

TEST(DrawListTest, InvisibleGeometryIsDropped) {
    DrawList list;
    list.Begin(100, 100);
    const Rect uv(0, 0, 1, 1);
    // The right edge is -50 + 20 = -30, still short of 0.
    list.AddRect(nullptr, Rect(-50, 10, 20, 20), uv, {});          // left of the target
    list.AddRect(nullptr, Rect(10, 10, 20, 20), uv, {0, 0, 0, 0}); // transparent
    list.PushClip(Rect(0, 0, 50, 50));
    list.AddRect(nullptr, Rect(60, 60, 10, 10), uv, {}); // outside the clip
    list.AddRect(nullptr, Rect(40, 40, 20, 20), uv, {}); // partly inside: kept
    list.PopClip();
    list.AddRect(nullptr, Rect(60, 60, 10, 10), uv, {}); // inside the target again
    EXPECT_EQ(list.drawnCount(), 2);
    EXPECT_EQ(list.culledCount(), 2) << "the transparent quad is skipped without counting as culled";
    ASSERT_EQ(list.batches().size(), 2u) << "the clip splits the batches";
    // Batches name their clip by index: 0 is the first one pushed, -1 means only the target's own
    // bounds apply.
    EXPECT_EQ(list.batches()[0].clip, 0);
    EXPECT_EQ(list.batches()[1].clip, -1);
}

TEST(DrawListTest, NestedClipsIntersect) {
    DrawList list;
    list.Begin(100, 100);
    list.PushClip(Rect(0, 0, 60, 60));
    list.PushClip(Rect(40, 40, 60, 60));
    // The second clip runs from 40 to 100 and the first ends at 60, so 40 to 60 is left on both
    // axes.
    EXPECT_EQ(list.visibleArea(), Rect(40, 40, 20, 20));
    list.PopClip();
    EXPECT_EQ(list.visibleArea(), Rect(0, 0, 60, 60));
}

TEST(DrawListTest, RepeatedFramesReuseTheirStorage) {
    DrawList list;
    const Rect uv(0, 0, 1, 1);
    const DrawVertex* data = nullptr;
    for (int frame = 0; frame < 5; ++frame) {
        list.Begin(100, 100);
        for (int i = 0; i < 200; ++i)
            list.AddRect(nullptr, Rect(static_cast<float>(i % 90), 0, 5, 5), uv, {});
        // The pointer is taken in the second frame, after the first has grown the storage. A later
        // reallocation would normally show as a different address.
        if (frame == 1)
            data = list.vertices().data();
        if (frame > 1) {
            EXPECT_EQ(list.vertices().data(), data) << "frame " << frame << " should not reallocate";
        }
    }
}

} // namespace
