/*
 * Exercises ListEdit's helpers on a fresh fixture database: merging memos into numbers, refusing
 * or allowing list deletion, the confirmation texts and stripping line breaks from typed numbers.
 * Each test builds its own ListsFixture, in which list 1 already exists as the default list, and
 * reads results back through rows(), which shows a null memo or zone as "-".
 */
#include "lists/ListEdit.h"

#include "ListsTestSupport.h"

namespace {

TEST(ListEdit, MergingMemosKeepsNumbersAsText)
{
    ListsFixture f;
    const int other = f.addList(QStringLiteral("其他"));
    f.addRecord(1, QStringLiteral("001"), QStringLiteral("x"));
    f.addRecord(1, QStringLiteral("002"));                       // no memo: unchanged
    f.addRecord(1, QStringLiteral("003"), QStringLiteral(""));   // an empty memo leaves a space
    f.addRecord(other, QStringLiteral("004"), QStringLiteral("y"));
    // Only records of list 1 with a non-null memo are rewritten, so the count is 2 ("001" and
    // "003"). "002" has no memo, and the other list's record is out of scope.
    EXPECT_EQ(ListEdit::mergeMemos(f.db(), 1), 2);
    // The number becomes "number memo" joined by one space, so an empty memo still leaves a
    // trailing space. The memo itself becomes null.
    EXPECT_EQ(f.rows(1), (QStringList{QStringLiteral("001 x|-|-"), QStringLiteral("002|-|-"), QStringLiteral("003 |-|-")}));
    EXPECT_EQ(f.rows(other), QStringList{QStringLiteral("004|y|-")});
    // The merged value must keep text storage type, so a leading zero such as the one in "001" is
    // not lost to numeric conversion.
    Statement type = f.db().prepare(QStringLiteral("SELECT typeof(Number) FROM Users WHERE Number = '001 x'"));
    ASSERT_TRUE(type.step());
    EXPECT_EQ(type.columnText(0), QStringLiteral("text"));
}

TEST(ListEdit, AMergeThatWouldDuplicateChangesNothing)
{
    ListsFixture f;
    f.addRecord(1, QStringLiteral("a"), QStringLiteral("b"));
    f.addRecord(1, QStringLiteral("c"), QStringLiteral("d"));
    f.addRecord(1, QStringLiteral("a b"));
    // Merging "a" with "b" would give "a b", which already exists. The call throws DbError, and
    // the rows below show that "c d" was not kept either.
    EXPECT_THROW(ListEdit::mergeMemos(f.db(), 1), DbError);
    EXPECT_EQ(f.rows(1), (QStringList{QStringLiteral("a|b|-"), QStringLiteral("c|d|-"), QStringLiteral("a b|-|-")}));
}

TEST(ListEdit, DeletingLists)
{
    ListsFixture f;
    // With the default list as the only list, deletion is refused even though the list is empty.
    EXPECT_EQ(ListEdit::checkDeleteList(f.db(), 1, QStringLiteral("默认名单")), QStringLiteral("至少要存在一个抽奖名单！"));
    const int other = f.addList(QStringLiteral("其他"));
    f.addRecord(other, QStringLiteral("a"));
    // A list holding records is refused, and the message quotes its name.
    EXPECT_EQ(ListEdit::checkDeleteList(f.db(), other, QStringLiteral("其他")),
              QStringLiteral("当前名单“其他”已存在数据，请先清空该名单内的数据后再删除！"));
    // An empty string means deletion may proceed: list 1 holds no records and another list now
    // exists.
    EXPECT_EQ(ListEdit::checkDeleteList(f.db(), 1, QStringLiteral("默认名单")), QString());
    ListEdit::deleteList(f.db(), 1);
    // group_concat over all list names shows that only "其他" remains.
    Statement lists = f.db().prepare(QStringLiteral("SELECT group_concat(GroupName) FROM [Group]"));
    ASSERT_TRUE(lists.step());
    EXPECT_EQ(lists.columnText(0), QStringLiteral("其他"));
    EXPECT_EQ(ListEdit::confirmDeleteList(QStringLiteral("x")), QStringLiteral("确认删除名单\"x\"？"));
    EXPECT_EQ(ListEdit::confirmDeleteRecord(QStringLiteral("7")), QStringLiteral("确认删除记录\"7\"？"));
}

TEST(ListEdit, TypedNumbersLoseTheirLineBreaks)
{
    // CR LF, LF and CR are each removed outright, with no space put in their place.
    EXPECT_EQ(ListEdit::cleanNumber(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("abcd"));
}

} // namespace
