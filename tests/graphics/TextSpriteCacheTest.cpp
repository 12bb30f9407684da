#include "graphics/TextSpriteCache.h"

#include <gtest/gtest.h>

namespace {

TextSpriteCache::Sprite spriteOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return {image, QPoint()};
}

// Offers names 0..names-1 twice each (the second sight earns a picture) and returns how
// many got one.
int offerTwice(TextSpriteCache& cache, int names, int width, int height)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < names; ++i) {
            const QString key = QString::number(i);
            if (!cache.Find(key) && cache.Admit(key))
                cache.Insert(key, spriteOf(width, height));
        }
    return cache.Count();
}

struct BudgetCase {
    const char* name;
    int textsPerFrame;
    int width, height;    // of each picture
    int names;            // offered
    int kept;             // pictures held at the end
};

class SpriteBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(SpriteBudget, FollowsTheTextsOfAFrame)
{
    const BudgetCase& c = GetParam();
    TextSpriteCache cache;
    cache.SetLook(QStringLiteral("look"));
    cache.SetTextsPerFrame(c.textsPerFrame);
    EXPECT_EQ(offerTwice(cache, c.names, c.width, c.height), c.kept);
    EXPECT_LE(cache.Bytes(), std::max(cache.Budget(), TextSpriteCache::kMinBudget) + 4LL * c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteBudget,
    testing::Values(
        // 10 texts of 40 KB: 16 frames' worth, 160 pictures (6.4 MB), whatever the list.
        BudgetCase{"TenPerFrameOfALongList", 10, 200, 50, 1000, 160},
        BudgetCase{"AShortListIsHeldWhole", 10, 200, 50, 120, 120},
        // Tiny pictures: at least the floor of 1 MB (26 of 40 000 bytes + one over).
        BudgetCase{"FloorForTinyPictures", 1, 100, 100, 200, 27},
        // A few huge ones: never past the ceiling of 32 MB (4 MB each: eight fill it).
        BudgetCase{"CeilingForHugePictures", 10, 1024, 1024, 40, 8}),
    [](const testing::TestParamInfo<BudgetCase>& info) { return info.param.name; });

TEST(SpriteCache, ANewLookStartsAfresh)
{
    TextSpriteCache cache;
    cache.SetLook(QStringLiteral("a"));
    offerTwice(cache, 5, 10, 10);
    EXPECT_EQ(cache.Count(), 5);
    cache.SetLook(QStringLiteral("a"));
    EXPECT_EQ(cache.Count(), 5);
    cache.SetLook(QStringLiteral("b"));
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0);
    EXPECT_FALSE(cache.Admit(QStringLiteral("1")));   // seen afresh too
    EXPECT_TRUE(cache.Admit(QStringLiteral("1")));
}

TEST(SpriteCache, AFixedBudgetHoldsRegardlessOfFrames)
{
    TextSpriteCache cache(3 * 4 * 100);   // three 10x10 pictures
    cache.SetTextsPerFrame(100);
    EXPECT_EQ(offerTwice(cache, 10, 10, 10), 3);
}

} // namespace
