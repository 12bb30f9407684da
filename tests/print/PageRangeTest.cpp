/*
 * Tests parsePageRange. Valid lists come back sorted, with duplicates and spaces removed. Empty,
 * zero, reversed, malformed or oversized input gives no value.
 */
#include "print/PageRange.h"

#include <gtest/gtest.h>

namespace {

TEST(PageRange, ParsesListsAndRejectsWhatIsNotOne)
{
    const struct {
        const char* text;
        std::optional<QList<int>> pages;
    } cases[] = {
        {"1,3,5-7", QList<int>{1, 3, 5, 6, 7}},
        {" 2 , 2-3 ,1", QList<int>{1, 2, 3}},
        {"4", QList<int>{4}},
        {"5-5", QList<int>{5}},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"7-5", std::nullopt},
        {"1,,2", std::nullopt},
        {"1-", std::nullopt},
        {"a", std::nullopt},
        {"-3", std::nullopt},
        {"1-99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePageRange(QString::fromUtf8(c.text)), c.pages) << c.text;
}

} // namespace
