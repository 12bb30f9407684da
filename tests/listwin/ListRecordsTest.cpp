/*
 * Tests the ListRecords rules that lie under the window: deleting, creating and renaming lists,
 * posting records with number checks, deleting a record and its photo, merging memos into numbers,
 * the status text, and ProgressSteps scaling. Each case builds a fresh ListTask and sets the
 * prompt answers in advance. It then compares the outcome and the exact prompts shown.
 */
#include "ListTestSupport.h"

#include "listwin/ProgressSteps.h"

TEST(ListGroups, DeleteRulesGiveTheirMessages)
{
    struct Case {
        const char* name;
        bool secondList;
        bool withRecord;
        QList<bool> answers;
        QStringList calls;
        bool deleted;
    };
    const QList<Case> cases = {
        {"only list, even empty", false, false, {true}, {"InfoBox:至少要存在一个抽奖名单！"}, false},
        {"list with records", true, true, {true},
         {"InfoBox:当前名单“B”已存在数据，请先清空该名单内的数据后再删除！"}, false},
        {"empty list, answered no", true, false, {false}, {"AskYesNo:确认删除名单\"B\"？"}, false},
        {"empty list, answered yes", true, false, {true}, {"AskYesNo:确认删除名单\"B\"？"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListTask task;
        int id = 1;
        {
            // The first list is renamed to B, so every case names the list being deleted the same
            // way, whether it is the first list or a second one.
            Statement rename = task.db().prepare(QStringLiteral("UPDATE [Group] SET GroupName = 'B'"));
            rename.run();
        }
        if (c.secondList)
            id = task.addGroup(QStringLiteral("B"));
        if (c.withRecord)
            task.addUser(id, QStringLiteral("7"));
        task.prompts.yesNoAnswers = c.answers;
        // The only list and a non-empty list are refused with an info message and never ask. An
        // empty second list is removed only after a yes.
        EXPECT_EQ(task.records->deleteGroup({id, QStringLiteral("B")}), c.deleted);
        EXPECT_EQ(task.prompts.calls, c.calls);
        // The list count before deleting is 2 or 1, and it drops by one only when the delete goes
        // through.
        EXPECT_EQ(task.records->groups().size(), (c.secondList ? 2 : 1) - (c.deleted ? 1 : 0));
    }
}

TEST(ListGroups, NewAndRenameAskForTheName)
{
    ListTask task;
    task.prompts.inputAnswers = {QStringLiteral("嘉宾")};
    // newGroup returns the new id, and 0 when the name prompt is cancelled, as the call further
    // down shows.
    const int id = task.records->newGroup();
    ASSERT_GT(id, 1);
    EXPECT_EQ(task.prompts.calls.last(), QStringLiteral("InputText:新建名单|请输入新建名单名称："));

    task.prompts.inputAnswers = {QStringLiteral("来宾")};
    EXPECT_TRUE(task.records->renameGroup({id, QStringLiteral("嘉宾")}));
    EXPECT_EQ(task.prompts.calls.last(), QStringLiteral("InputText:名单改名|请输入名单名称："));
    EXPECT_FALSE(task.records->renameGroup({id, QStringLiteral("来宾")}));   // cancelled
    EXPECT_EQ(task.records->groups().last().name, QStringLiteral("来宾"));
    EXPECT_EQ(task.records->newGroup(), 0);                                  // cancelled
    EXPECT_EQ(task.records->groups().size(), 2);
}

TEST(ListRecordsPost, RulesTable)
{
    struct Case {
        const char* name;
        QString number;
        PostOutcome outcome;
        QString stored;       // the number as stored
        QString prompt;       // the prompt shown, if any
    };
    // Only CRLF and LF are removed from a number; a lone CR stays. A number held in any list is
    // refused, whatever its case.
    const QList<Case> cases = {
        {"plain", QStringLiteral("A-1"), PostOutcome::Posted, QStringLiteral("A-1"), {}},
        {"line breaks go", QStringLiteral("张\r\n三\n"), PostOutcome::Posted, QStringLiteral("张三"), {}},
        {"a lone carriage return stays", QStringLiteral("a\rb"), PostOutcome::Posted, QStringLiteral("a\rb"), {}},
        {"empty", QString(), PostOutcome::EmptyNumber, {}, QStringLiteral("InfoBox:抽奖号码或姓名不能为空！")},
        {"line breaks only", QStringLiteral("\r\n"), PostOutcome::EmptyNumber, {},
         QStringLiteral("InfoBox:抽奖号码或姓名不能为空！")},
        {"number of another list", QStringLiteral("007"), PostOutcome::Duplicate, {},
         QStringLiteral("InfoBox:抽奖名单已存在记录\"007\"，不能重复！")},
        {"case does not make it new", QStringLiteral("ann"), PostOutcome::Duplicate, {},
         QStringLiteral("InfoBox:抽奖名单已存在记录\"ann\"，不能重复！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListTask task;
        const int other = task.addGroup(QStringLiteral("其他"));
        task.addUser(other, QStringLiteral("007"));
        task.addUser(other, QStringLiteral("Ann"));
        UserRecord r;
        r.groupId = 1;
        r.number = c.number;
        r.memo = QStringLiteral("m");
        EXPECT_EQ(task.records->post(r), c.outcome);
        EXPECT_EQ(task.prompts.calls, c.prompt.isEmpty() ? QStringList() : QStringList{c.prompt});
        // Rows read as number|memo|picture, with <null> for a null column.
        EXPECT_EQ(task.rows(1), c.stored.isEmpty() ? QStringList()
                                                   : QStringList{c.stored + QStringLiteral("|m|<null>")});
    }
}

TEST(ListRecordsPost, UpdateToATakenNumberIsRefusedAndKeepsTheRow)
{
    ListTask task;
    task.addUser(1, QStringLiteral("1"));
    // The record is loaded by id, changed and posted again, so post updates the row instead of
    // inserting one.
    UserRecord r = task.records->record(task.addUser(1, QStringLiteral("2")));
    r.number = QStringLiteral("1");
    EXPECT_EQ(task.records->post(r), PostOutcome::Duplicate);
    EXPECT_EQ(task.rows(1), (QStringList{"1|<null>|<null>", "2|<null>|<null>"}));
    r.number = QStringLiteral("3");
    r.zoneNo = 4;
    // After the refusal, the same record posts with a free number, and the zone number is saved
    // with it.
    EXPECT_EQ(task.records->post(r), PostOutcome::Posted);
    EXPECT_EQ(task.records->record(r.id).zoneNo.toInt(), 4);
}

TEST(ListRecordsDelete, PhotoGoesOnlyWhenNobodyElseShowsIt)
{
    struct Case {
        const char* name;
        bool shared;
        bool answer;
        bool rowGone;
        bool fileGone;
    };
    // In the shared case another list holds the same file name with a folder in front. The file is
    // kept while the row is deleted.
    for (const Case& c : {Case{"own photo", false, true, true, true},
                          Case{"shared photo", true, true, true, false},
                          Case{"answered no", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        ListTask task;
        task.picture(task.photoPath(QStringLiteral("p.png")), 4, 4);
        const qint64 id = task.addUser(1, QStringLiteral("A"), {}, QStringLiteral("p.png"));
        if (c.shared)   // in another list, stored with a folder as older data has it
            task.addUser(task.addGroup(QStringLiteral("二")), QStringLiteral("B"), {},
                         QStringLiteral("C:\\old\\p.png"));
        task.prompts.yesNoAnswers = {c.answer};
        EXPECT_EQ(task.records->deleteRecord(id), c.rowGone);
        // The confirmation is asked in every case, before any row or file is touched.
        EXPECT_EQ(task.prompts.calls, QStringList{QStringLiteral("AskYesNo:确认删除记录\"A\"？")});
        EXPECT_EQ(task.records->count(1), c.rowGone ? 0 : 1);
        EXPECT_EQ(QFileInfo::exists(task.photoPath(QStringLiteral("p.png"))), !c.fileGone);
    }
}

TEST(ListRecordsMerge, MemosJoinTheNumberAsText)
{
    ListTask task;
    const int other = task.addGroup(QStringLiteral("二"));
    task.addUser(1, QStringLiteral("001"), QStringLiteral("x"));
    task.addUser(1, QStringLiteral("002"));
    task.addUser(1, QStringLiteral("003"), QStringLiteral(""));
    task.addUser(1, QStringLiteral("张三"), QStringLiteral("销售部 A"));
    task.addUser(other, QStringLiteral("9"), QStringLiteral("y"));

    // Declining returns false and leaves the numbers untouched.
    task.prompts.yesNoAnswers = {false};
    EXPECT_FALSE(task.records->mergeMemos(1));
    EXPECT_EQ(task.rows(1).first(), QStringLiteral("001|x|<null>"));

    task.prompts.yesNoAnswers = {true};
    EXPECT_TRUE(task.records->mergeMemos(1));
    EXPECT_EQ(task.prompts.calls.last(),
              QStringLiteral("AskYesNo:执行此操作会将 \"备注\" 内容合并到第一列中，是否继续？"));
    // An empty memo still adds the space, a null memo adds nothing, and the other list is
    // unchanged.
    EXPECT_EQ(task.rows(1), (QStringList{"001 x|<null>|<null>", "002|<null>|<null>",
                                         "003 |<null>|<null>", "张三 销售部 A|<null>|<null>"}));
    EXPECT_EQ(task.rows(other), QStringList{"9|y|<null>"});
    // SQLite's typeof shows the merged number of row 1 is stored as text.
    Statement type = task.db().prepare(QStringLiteral("SELECT typeof(Number) FROM Users WHERE ID = 1"));
    ASSERT_TRUE(type.step());
    EXPECT_EQ(type.columnText(0), QStringLiteral("text"));
}

TEST(ListRecordsStatus, Texts)
{
    // With current 0 only the total is shown; otherwise the 1-based current row comes before it.
    EXPECT_EQ(ListRecords::statusText(0, 0), QStringLiteral("共0条记录"));
    EXPECT_EQ(ListRecords::statusText(1000000, 0), QStringLiteral("共1000000条记录"));
    EXPECT_EQ(ListRecords::statusText(25, 3), QStringLiteral("当前第3条/共25条记录"));
}

TEST(ProgressSteps, AboutAHundredStepsWhateverTheTotal)
{
    struct Case {
        qint64 total, step;
        int maximum, positionAfterAll;
    };
    // Up to 100 items the step is 1 and the maximum is the total. 250 gives step 2 and maximum
    // 125, and 1000001 gives step 10000 and maximum 100.
    for (const Case& c : {Case{0, 1, 0, 0}, Case{50, 1, 50, 50}, Case{100, 1, 100, 100},
                          Case{250, 2, 125, 125}, Case{1000001, 10000, 100, 100}}) {
        SCOPED_TRACE(c.total);
        ProgressSteps p;
        p.begin(c.total);
        EXPECT_EQ(p.stepSize(), c.step);
        EXPECT_EQ(p.maximum(), c.maximum);
        for (qint64 i = 1; i <= c.total; ++i)
            p.step(i);
        EXPECT_EQ(p.position(), c.positionAfterAll);
    }
    // Work that reports counts: the bar follows done div step and never passes the end.
    ProgressSteps p;
    // moveTo takes a done count. With 1000 items, 9 stays at 0 and returns false. 250 moves to 25,
    // which shows a step of 10, and 5000 stops at the maximum of 100.
    p.begin(1000);
    EXPECT_FALSE(p.moveTo(9));
    EXPECT_TRUE(p.moveTo(250));
    EXPECT_EQ(p.position(), 25);
    EXPECT_TRUE(p.moveTo(5000));
    EXPECT_EQ(p.position(), 100);
}
