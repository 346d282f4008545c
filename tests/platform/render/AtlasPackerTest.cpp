/*
 * Fills atlas pages through AtlasPacker::Insert and checks the positions that come back. A
 * parameterised test packs seeded random sizes and then compares the placed rectangles pair by
 * pair, while two plain tests pin down the size limit and the sharing of a row. The packer
 * remembers what it has placed, so the order of Insert calls within a test matters.
 */
#include "platform/render/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

struct PackCase {
    int pageSize, padding, minSide, maxSide;
};

class AtlasPackerFill : public ::testing::TestWithParam<PackCase> {};

// Packs random rectangles until the page refuses one, then checks the layout.
TEST_P(AtlasPackerFill, PlacedRectanglesNeverOverlapAndKeepTheirPadding) {
    const PackCase                     c = GetParam();
    AtlasPacker                        packer(c.pageSize, c.padding);
    std::mt19937                       rng(1234);
    std::uniform_int_distribution<int> side(c.minSide, c.maxSide);
    std::vector<RectInt>               placed;
    int                                refusals = 0;
    // A refusal only means that this size found no room. A smaller one may still fit, so filling
    // goes on until 20 refusals in total, and a success does not reset the count.
    while (refusals < 20) {
        int  w = side(rng), h = side(rng);
        auto r = packer.Insert(w, h);
        if (!r) {
            ++refusals;
            continue;
        }
        EXPECT_EQ(r->width, w);
        EXPECT_EQ(r->height, h);
        placed.push_back(*r);
    }
    // Guards the loops below, which would pass without checking much if hardly anything had been
    // placed.
    ASSERT_GT(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const RectInt& a = placed[i];
        EXPECT_GE(a.x, c.padding);
        EXPECT_GE(a.y, c.padding);
        EXPECT_LE(a.Right(), c.pageSize - c.padding);
        EXPECT_LE(a.Bottom(), c.pageSize - c.padding);
        // Grown by the padding, no rectangle may touch another.
        RectInt grown{a.x - c.padding, a.y - c.padding, a.width + 2 * c.padding, a.height + 2 * c.padding};
        // Growing one of the two asks for a single padding between neighbours, not two. The answer
        // is the same from either side, so j starts after i.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(grown.Overlaps(placed[j])) << "rect " << i << " and " << j << " are closer than the padding";
    }
    // Shelves waste some room, but a page of small art should still be mostly used.
    EXPECT_GT(packer.Occupancy(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasPackerFill,
                         ::testing::Values(PackCase{256, 0, 4, 40}, PackCase{512, 2, 8, 64}, PackCase{1024, 4, 16, 200},
                                           PackCase{512, 1, 30, 32}));

TEST(AtlasPacker, RefusesWhatCannotFitAndWhatNoLongerFits) {
    AtlasPacker packer(64, 2);
    EXPECT_FALSE(packer.Insert(61, 10)) << "61 + 2 * 2 padding exceeds the page";
    EXPECT_FALSE(packer.Insert(0, 10));
    // 64 - 2 * 2 leaves 60 on each axis. Success here also shows that the refused calls above used
    // up no room.
    ASSERT_TRUE(packer.Insert(60, 60)) << "exactly the page less its padding";
    EXPECT_FALSE(packer.Insert(1, 1)) << "the page is full";
}

TEST(AtlasPacker, ShortRectanglesShareAShelf) {
    AtlasPacker packer(128, 1);
    auto        tall   = packer.Insert(20, 40);
    auto        short1 = packer.Insert(20, 30);
    ASSERT_TRUE(tall && short1);
    EXPECT_EQ(short1->y, tall->y) << "fits beside the taller one";
    // One padding separates neighbours: if tall spans x 1 to 21, short1 starts at 22.
    EXPECT_EQ(short1->x, tall->Right() + 1);
}

}  // namespace
}  // namespace engine
