/*
 * Drives a scene object built by SceneFixture through its whole life: the nine built-in elements,
 * templates saved at one window size and loaded at another, decorative controls and the background
 * kept in order, and draws run round by round. Each test calls makeScene first. It then either
 * saves a template with saveTemplate, selects it with useTemplate and loads it with arrange, or
 * opens a task and steps through Ready, Rolling, RoundDone and AllDone with press, tick and
 * pressAfter. Visibility of scene widgets is judged relative to the panel through shownOn, and
 * user messages are checked through the scripted prompts' recorded calls.
 */
#include "SceneTestSupport.h"

#include "core/FileError.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/ScenePanel.h"
#include "graphics/SceneVariables.h"
#include "rtti/StreamError.h"

#include <QFile>

namespace {

// True when the widget would be visible if the panel were shown. isVisibleTo looks only at the
// hidden flags of the widget and its ancestors up to the panel, not at whether the panel is on
// screen.
bool shownOn(const QWidget* w, const TSceneObject& scene)
{
    return w->isVisibleTo(scene.panel());
}

// The names of the panel's named decorative controls, back to front.
QStringList decorativeOrder(const TSceneObject& scene)
{
    QStringList names;
    // Panel children come in stacking order, with the first child at the back. Built-ins and
    // unnamed controls are skipped, so only named decorative ones are listed.
    for (QObject* child : scene.panel()->children()) {
        auto* control = qobject_cast<TAGraphicControl*>(child);
        if (control && !control->objectName().isEmpty() && !scene.builtins().contains(control))
            names << control->objectName();
    }
    return names;
}

// The label's name and caption are both set to the given text, and it is shown at once. The parent
// widget owns it under Qt's parent ownership.
TALabel* addLabel(QWidget* panel, const QString& name, const QRect& bounds)
{
    auto* label = new TALabel(panel);
    label->SetName(name);
    label->SetCaption(name);
    label->setGeometry(bounds);
    label->show();
    return label;
}

// Replaces the file with the raw bytes, so tests can plant damaged templates. A fatal ASSERT
// failure here returns only from this helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class SceneObjectTest : public SceneFixture {
protected:
    // The fixture only creates and sizes the host; these tests also show it before any scene is
    // built on it.
    void SetUp() override
    {
        SceneFixture::SetUp();
        host->show();
    }
};

// The nine built-ins are checked in builtins() order against their object names and display names,
// and each sits directly on the panel. Index 7 is the rolling display. A fresh scene is not shown
// yet, and its panel already has the host's 1024x768 size.
TEST_F(SceneObjectTest, BuiltinElementsInTheirOrderWithDisplayNames)
{
    makeScene();
    const char* names[] = {"FormImage",   "LabelTitle",  "CloseButton",   "PrizeImage", "PrizeName",
                           "LotteryTips", "OperatTips", "TextImageList", "MainButton"};
    const char* displayNames[] = {"抽奖窗体", "抽奖标题", "关闭按钮", "奖品图片", "奖品名称",
                                  "抽奖提示", "操作提示", "抽奖文字图片显示区域", "抽奖按钮"};
    ASSERT_EQ(scene->builtins().size(), 9);
    for (int i = 0; i < 9; ++i) {
        auto* element = qobject_cast<TAGraphicControl*>(scene->builtins()[i]);
        ASSERT_NE(element, nullptr) << i;
        EXPECT_EQ(element->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(element->CName(), QString::fromUtf8(displayNames[i]));
        EXPECT_EQ(element->parentWidget(), scene->panel());
    }
    EXPECT_NE(qobject_cast<TATextImageList*>(scene->builtins()[7]), nullptr);
    EXPECT_FALSE(scene->sceneShown());
    EXPECT_EQ(scene->panel()->size(), host->size());
}

TEST_F(SceneObjectTest, MissingTemplateGivesTheTitleLabels)
{
    // With no template selected (SetUp clears SceneTemplate), the scene falls back to the two
    // title labels. Their stored captions keep the tokens.
    makeScene();
    auto* main = control<TALabel>(QStringLiteral("MainTitle"));
    auto* sub = control<TALabel>(QStringLiteral("SubTitle"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(main->StoredCaption(), QStringLiteral("{主标题}"));
    EXPECT_EQ(sub->StoredCaption(), QStringLiteral("{副标题}"));
    EXPECT_EQ(main->geometry(), QRect(0, 40, 1024, 60));
    EXPECT_EQ(sub->geometry(), QRect(0, 101, 1024, 50));
    EXPECT_EQ(main->Font()->Size(), 35);
    EXPECT_EQ(sub->Font()->Color(), 0x00FFFF);   // yellow as 0x00BBGGRR
    EXPECT_TRUE(main->Effect()->Shadow()->Enabled());
    EXPECT_EQ(main->CName(), QStringLiteral("文字"));
    // The titles show the settings' texts through the scene variables.
    settings.MainTitle = QStringLiteral("年会抽奖");
    // Caption() resolves the token when it is read. Changing the settings text is enough, and no
    // arrange runs in between.
    EXPECT_EQ(main->Caption(), QStringLiteral("年会抽奖"));
    // Falling back for an empty template name must raise no prompt.
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();
}

// Loading a template and then switching to one that does not exist must put the built-ins back to
// their defaults rather than keep what the first template loaded. At 1024x768 the defaults are
// font size 20 and bounds (145,160,733,52).
TEST_F(SceneObjectTest, MissingTemplateRestoresTheElementsBeforeTheFirstTemplate)
{
    // One scene writes a template with a larger title font.
    makeScene();
    builtin<TBLabel>("LabelTitle")->Font()->SetSize(30);
    scene->saveTemplate(templatePath(QStringLiteral("styled")));
    // Destroying the scene makes the next makeScene read the template from disk.
    scene.reset();

    // A fresh scene reads it, then loses it.
    settings.SceneTemplate = QStringLiteral("styled");
    makeScene();
    EXPECT_EQ(builtin<TBLabel>("LabelTitle")->Font()->Size(), 30);
    EXPECT_EQ(control(QStringLiteral("MainTitle"))->parentWidget(), scene->panel());
    useTemplate(QStringLiteral("gone"));
    scene->arrange();
    EXPECT_EQ(builtin<TBLabel>("LabelTitle")->Font()->Size(), 20);
    EXPECT_EQ(builtin("LabelTitle")->geometry(), QRect(145, 160, 733, 52));
    EXPECT_NE(control(QStringLiteral("SubTitle")), nullptr);
    // Falling back must leave a single MainTitle, not add a second one beside the one the loaded
    // template brought.
    EXPECT_EQ(scene->panel()->findChildren<QWidget*>(QStringLiteral("MainTitle")).size(), 1);
}

// A template saved at 1024x768 and loaded at 1920x1080 scales x and width by 1920/1024 = 1.875 and
// y and height by 1080/768 = 1.40625, truncating the results.
TEST_F(SceneObjectTest, TemplateSavedAt1024ScalesTo1920)
{
    makeScene();
    addLabel(scene->panel(), QStringLiteral("Label1"), QRect(100, 200, 300, 50));
    auto* button = new TAButton(scene->panel());
    button->SetName(QStringLiteral("Button1"));
    button->setGeometry(100, 100, 100, 50);
    scene->saveTemplate(templatePath(QStringLiteral("scaled")));

    host->resize(1920, 1080);
    useTemplate(QStringLiteral("scaled"));
    scene->arrange();

    ASSERT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();
    EXPECT_EQ(scene->panel()->size(), QSize(1920, 1080));
    // Label1 (100,200,300,50) becomes x 187.5 → 187, y 281.25 → 281, width 562.5 → 562 and height
    // 70.3 → 70.
    EXPECT_EQ(control(QStringLiteral("Label1"))->geometry(), QRect(187, 281, 562, 70));
    // Slot 187 wide from 187; the button keeps 2:1 at height 70 and is centred in it.
    const QRect b = control(QStringLiteral("Button1"))->geometry();
    // The button's slot scales to 187x70 at (187,140). Keeping its 100:50 ratio at height 70 gives
    // width 140, centred at 187 + (187 - 140) / 2 = 210.
    EXPECT_EQ(b, QRect(187 + (187 - 140) / 2, 140, 140, 70));
    EXPECT_EQ(b.width() * 50, b.height() * 100);
    // The built-in elements come from the template too and scale with it.
    EXPECT_EQ(builtin("LabelTitle")->geometry(), QRect(145 * 1920 / 1024, 225, 733 * 1920 / 1024, 73));
    // MainTitle (0,40,1024,60) becomes y 40 × 1.40625 = 56.25 → 56 and height 60 × 1.40625 =
    // 84.375 → 84, and it spans the full 1920 width.
    EXPECT_EQ(control(QStringLiteral("MainTitle"))->geometry(), QRect(0, 56, 1920, 84));
    // The default display area is taken from the rolling display after scaling.
    EXPECT_EQ(scene->defaultDisplayArea(), builtin("TextImageList")->geometry());
}

TEST_F(SceneObjectTest, DesignSizeZeroLeavesControlsAsStored)
{
    makeScene();
    addLabel(scene->panel(), QStringLiteral("Label1"), QRect(100, 200, 300, 50));
    auto* button = new TAButton(scene->panel());
    button->SetName(QStringLiteral("Button1"));
    // A zero-sized button checks that empty bounds also stay exactly as stored.
    button->setGeometry(40, 30, 0, 0);
    // Shrinking the panel to 0x0 before saving stores a zero design size. On loading, the stored
    // bounds are left unscaled while the panel still fills the 1920x1080 host.
    scene->panel()->resize(0, 0);
    scene->saveTemplate(templatePath(QStringLiteral("zero")));

    host->resize(1920, 1080);
    useTemplate(QStringLiteral("zero"));
    scene->arrange();
    EXPECT_EQ(scene->panel()->size(), QSize(1920, 1080));
    EXPECT_EQ(control(QStringLiteral("Label1"))->geometry(), QRect(100, 200, 300, 50));
    EXPECT_EQ(control(QStringLiteral("Button1"))->geometry(), QRect(40, 30, 0, 0));
}

// Each arrange reloads the template. After three loads the panel and its inner label must exist
// once, not be stacked three times.
TEST_F(SceneObjectTest, DecorativePanelIsReplacedNotPiledUpOnEveryArrange)
{
    makeScene();
    auto* box = new TPanel(scene->panel());
    box->setObjectName(QStringLiteral("Box"));
    box->setGeometry(100, 100, 200, 100);
    addLabel(box, QStringLiteral("Inside"), QRect(5, 5, 50, 20));
    scene->saveTemplate(templatePath(QStringLiteral("boxed")));

    useTemplate(QStringLiteral("boxed"));
    host->resize(1920, 1080);
    for (int i = 0; i < 3; ++i)   // every resize reloads the template
        scene->arrange();

    ASSERT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();
    // Box (100,100,200,100) scales to x 187.5 → 187, y 140.6 → 140, width 375 and height 140.6 →
    // 140.
    const QList<TPanel*> boxes = scene->panel()->findChildren<TPanel*>(QStringLiteral("Box"));
    ASSERT_EQ(boxes.size(), 1);
    // A panel placed by the operator scales like every other control.
    EXPECT_EQ(boxes[0]->geometry(), QRect(187, 140, 375, 140));
    // The label inside Box comes with it exactly once.
    EXPECT_EQ(boxes[0]->findChildren<TALabel*>().size(), 1);
}

TEST_F(SceneObjectTest, TextControlsOnADecorativePanelFollowTheVariablesAndConditions)
{
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    makeScene();
    auto* box = new TPanel(scene->panel());
    box->setObjectName(QStringLiteral("Box"));
    box->setGeometry(100, 100, 600, 300);
    box->show();
    // Each label holds the winners token, sizes itself to its caption and carries the run-task
    // condition.
    auto addWinnersLabel = [](QWidget* parent, const QString& name, int y) {
        TALabel* label = addLabel(parent, name, QRect(5, y, 50, 20));
        label->SetCaption(QStringLiteral("名单：{中奖名单}"));
        label->SetAutoSize(true);
        label->SetVisibleCondition(Vcl::vcRunTask);
        return label;
    };
    // Saved as the designer saves: the captions with their tokens.
    for (TALabel* label : {addWinnersLabel(scene->panel(), QStringLiteral("Outside"), 500),
                           addWinnersLabel(box, QStringLiteral("Inside"), 5)})
        label->SetDesigning(true);
    scene->saveTemplate(templatePath(QStringLiteral("boxed")));
    useTemplate(QStringLiteral("boxed"));
    scene->arrange();
    ASSERT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();

    auto* outside = control<TALabel>(QStringLiteral("Outside"));
    // findChild searches recursively, so it reaches the label inside Box. control() looks only at
    // direct children and would miss it.
    auto* inside = scene->panel()->findChild<TALabel*>(QStringLiteral("Inside"));
    ASSERT_NE(outside, nullptr);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(inside->parentWidget(), scene->panel());
    // Box has no condition and shows. Both labels stay hidden until a task runs.
    EXPECT_TRUE(shownOn(inside->parentWidget(), *scene)) << "the decorative panel shows";
    for (TALabel* label : {outside, inside})
        EXPECT_FALSE(shownOn(label, *scene)) << label->objectName().toStdString();

    ASSERT_TRUE(scene->openTask());
    // Widths are taken while the winners token is still empty, so later growth shows that autosize
    // ran on the new text.
    const int widthBefore[] = {outside->width(), inside->width()};
    // The first press starts the roll and the tick fills the candidates. pressAfter moves the
    // clock five seconds before the stop press, and two winners are recorded.
    scene->press();
    scene->engine().tick();
    pressAfter(5);
    ASSERT_EQ(winnerCount(0), 2);
    int i = 0;
    for (TALabel* label : {outside, inside}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(shownOn(label, *scene));
        // The caption now lists the winners: the label has been laid out anew.
        EXPECT_GT(label->width(), widthBefore[i++]);
    }
    // Closing the scene hides the run-task labels again, whether they sit on the panel or inside
    // Box.
    scene->closeScene();
    for (TALabel* label : {outside, inside})
        EXPECT_FALSE(shownOn(label, *scene)) << label->objectName().toStdString();
}

TEST_F(SceneObjectTest, SaveAndLoadKeepTheBackToFrontOrder)
{
    makeScene();
    for (const char* name : {"A", "B", "C", "D"})
        addLabel(scene->panel(), QString::fromLatin1(name), QRect(10, 10, 50, 20));
    // Raising C, A, MainTitle, D and B in turn moves each to the front. SubTitle, never raised,
    // ends at the back: SubTitle, C, A, MainTitle, D, B.
    for (const char* name : {"C", "A", "MainTitle", "D", "B"})
        control(QString::fromLatin1(name))->raise();
    const QStringList before = decorativeOrder(*scene);
    ASSERT_EQ(before, (QStringList{"SubTitle", "C", "A", "MainTitle", "D", "B"}));
    scene->saveTemplate(templatePath(QStringLiteral("order")));
    // Saving puts everything back where it was.
    EXPECT_EQ(decorativeOrder(*scene), before);
    // After saving, the first built-in is still parented on the panel.
    EXPECT_EQ(scene->builtins()[0]->parentWidget(), scene->panel());

    useTemplate(QStringLiteral("order"));
    scene->arrange();
    // Loading the template rebuilds the decorative controls in the same back-to-front order.
    EXPECT_EQ(decorativeOrder(*scene), before);
    // The built-in buttons come to the front after a load.
    const QObjectList children = scene->panel()->children();
    // children() runs back to front, so a higher index means nearer the front.
    const qsizetype mainButton = children.indexOf(builtin("MainButton"));
    EXPECT_GT(mainButton, children.indexOf(control(QStringLiteral("B"))));
}

TEST_F(SceneObjectTest, DamagedTemplateIsReportedAndForgotten)
{
    makeScene();
    addLabel(scene->panel(), QStringLiteral("Label1"), QRect(100, 200, 300, 50));
    scene->saveTemplate(templatePath(QStringLiteral("good")));
    QFile good(templatePath(QStringLiteral("good")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"not a component stream", QByteArray("this is not a template at all")},
        {"cut off in the middle", bytes.left(bytes.size() / 2)},
        {"a class nobody knows", QByteArray(bytes).replace("TALabel", "TXLabel")},
    };
    for (const Case& c : cases) {
        // The non-ASCII name has to appear unchanged inside the quoted name of the message head.
        const QString name = QStringLiteral("坏模板");
        writeFile(templatePath(name), c.content);
        prompts.calls.clear();
        useTemplate(name);
        scene->arrange();

        // Each failure gives exactly one info box made of the fixed head, the error text and a
        // closing quote. The size check ensures the error text is not empty.
        ASSERT_EQ(prompts.calls.size(), 1) << c.what;
        const QString call = prompts.calls.first();
        const QString head = QStringLiteral("InfoBox:场景模板\"坏模板\"载入失败！请退出软件重新运行一次\r错误信息\"");
        EXPECT_TRUE(call.startsWith(head)) << c.what << ": " << call.toStdString();
        EXPECT_TRUE(call.endsWith(QLatin1Char('"'))) << c.what;
        EXPECT_GT(call.size(), head.size() + 1) << c.what << ": the error text is missing";
        // The failed name is cleared from the settings, so later arranges do not try it again.
        EXPECT_TRUE(settings.SceneTemplate.isEmpty()) << c.what;
        // The next arrange does not complain again, and the scene still draws.
        scene->arrange();
        EXPECT_EQ(prompts.calls.size(), 1) << c.what;
        EXPECT_NE(control(QStringLiteral("MainTitle")), nullptr) << c.what;
    }
}

TEST_F(SceneObjectTest, TemplateNamesOutsideTheFolderAreRefused)
{
    makeScene();
    // An empty name makes the path the templates folder itself, and saving refuses it with
    // FileError.
    EXPECT_THROW(scene->saveTemplate(templatePath(QString())), FileError);
    EXPECT_FALSE(QFile::exists(templatePath(QStringLiteral("escape"))));

    // A name that leaves the templates folder is never read.
    writeFile(dir.filePath(QStringLiteral("outside")), QByteArray("x"));
    useTemplate(QStringLiteral("../outside"));
    scene->arrange();
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_TRUE(prompts.calls.first().startsWith(QStringLiteral("InfoBox:场景模板\"../outside\"载入失败！")));
    EXPECT_TRUE(settings.SceneTemplate.isEmpty());
}

// The conditions and the three situations of a decorative control's visibility.
TEST_F(SceneObjectTest, VisibilityConditionsFollowSceneAndWinnerWindow)
{
    // One prize of two places, one per round, and five users are enough to open a task.
    addPrize(QStringLiteral("一等奖"), 2, 1);
    addUsers(5);
    makeScene();
    const char* conditions[] = {"vcAlways",  "vcRunTask",       "vsShowWinner",        "vcTaskOrShowWinner",
                                "vcUnRunTask", "vsUnShowWinner", "vcUnTaskOrShowWinner"};
    // Label i gets TVisibleCondition(i), so the names array must follow the enum's declared order.
    // Labels are placed 30 pixels apart.
    for (int i = 0; i < 7; ++i)
        addLabel(scene->panel(), QString::fromLatin1(conditions[i]), QRect(10, 10 + 30 * i, 100, 20))
            ->SetVisibleCondition(Vcl::TVisibleCondition(i));
    scene->saveTemplate(templatePath(QStringLiteral("conditions")));
    useTemplate(QStringLiteral("conditions"));
    scene->arrange();

    // Returns the names of the visible labels, in the conditions array's order.
    auto shown = [&] {
        QStringList names;
        for (const char* name : conditions)
            if (shownOn(control(QString::fromLatin1(name)), *scene))
                names << QString::fromLatin1(name);
        return names;
    };
    // Before the task opens.
    EXPECT_EQ(shown(), (QStringList{"vcAlways", "vcUnRunTask", "vsUnShowWinner", "vcUnTaskOrShowWinner"}));
    ASSERT_TRUE(scene->openTask());
    EXPECT_EQ(shown(), (QStringList{"vcAlways", "vcRunTask", "vcTaskOrShowWinner", "vsUnShowWinner"}));
    scene->closeScene();
    // With the task closed and the winner window up, the scene is not shown. The run-task labels
    // drop out and the show-winner labels appear.
    scene->showWinnerWindow();
    ASSERT_TRUE(scene->winnerWindowVisible());
    EXPECT_FALSE(scene->sceneShown());
    EXPECT_EQ(shown(), (QStringList{"vcAlways", "vsShowWinner", "vcTaskOrShowWinner", "vcUnRunTask"}));
    // Closing the winner window brings back the same set as before the task opened.
    scene->closeWinnerWindow();
    EXPECT_FALSE(scene->winnerWindowVisible());
    EXPECT_EQ(shown(), (QStringList{"vcAlways", "vcUnRunTask", "vsUnShowWinner", "vcUnTaskOrShowWinner"}));

    // The designer's preview runs the scene but leaves the controls as they are.
    scene->preview();
    EXPECT_TRUE(scene->sceneShown());
    EXPECT_EQ(shown(), (QStringList{"vcAlways", "vcUnRunTask", "vsUnShowWinner", "vcUnTaskOrShowWinner"}));
}

TEST_F(SceneObjectTest, WinnerWindowIsPlacedOnTheScene)
{
    addPrize(QStringLiteral("一等奖"), 2, 1);
    // Width and height are percentages of the panel: 50% of 1024 is 512 and 25% of 768 is 192. The
    // window is centred at offsets (1024 - 512) / 2 = 256 and (768 - 192) / 2 = 288, then moved by
    // X 7 and Y -9.
    settings.WinnerListWidthR = 50;
    settings.WinnerListHeightR = 25;
    settings.WinnerListX = 7;
    settings.WinnerListY = -9;
    makeScene();
    ASSERT_TRUE(scene->openTask());
    scene->showWinnerWindow();
    EXPECT_FALSE(scene->sceneShown());
    // The expected rectangle is in screen coordinates, starting from the panel's top-left corner
    // mapped to the screen.
    const QPoint origin = scene->panel()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(winnerWindow->geometry(),
              QRect(origin.x() + (1024 - 512) / 2 + 7, origin.y() + (768 - 192) / 2 - 9, 512, 192));

    // WinnerListMode 2: the window closes at the end of its list and the task goes on.
    winnerWindow->close();
    // The continue request brings the scene back in Ready, and the winner window no longer counts
    // as visible.
    emit winnerWindow->continueTaskRequested();
    EXPECT_TRUE(scene->sceneShown());
    EXPECT_EQ(scene->state(), DrawState::Ready);
    EXPECT_FALSE(scene->winnerWindowVisible());
}

TEST_F(SceneObjectTest, HiddenPrizePictureNeverShows)
{
    addUsers(5);
    struct Case {
        const char* flags;
        bool pictureShows;
    } cases[] = {{"000", true}, {"001", false}, {"0010", false}};
    for (const Case& c : cases) {
        settings.HideSceneObjects = QString::fromLatin1(c.flags);
        // Each case starts from one fresh prize and an empty Winners table, so every case draws
        // the same two rounds from the start.
        prizes.clear();
        addPrize(QStringLiteral("一等奖"), 2, 1);
        database.connection().exec(QStringLiteral("DELETE FROM Winners"));
        makeScene();
        QWidget* picture = builtin("PrizeImage");
        QStringList seen;
        auto look = [&](const char* when) {
            if (shownOn(picture, *scene))
                seen << QString::fromLatin1(when);
        };
        // The picture is sampled before the task, at Ready, while rolling, at round end and at the
        // next round's Ready.
        look("before");
        ASSERT_TRUE(scene->openTask());
        look("ready");
        pressAfter(5);
        ASSERT_EQ(scene->state(), DrawState::Rolling);
        scene->engine().tick();
        look("rolling");
        pressAfter(5);
        ASSERT_EQ(scene->state(), DrawState::RoundDone);
        look("round done");
        pressAfter(5);
        look("next round");
        const QStringList expected = c.pictureShows
                                         ? QStringList{"ready", "rolling", "round done", "next round"}
                                         : QStringList{};
        // With the flag clear the picture shows in every sampled state after the task opens. With
        // it set, it never shows.
        EXPECT_EQ(seen, expected) << c.flags;
        // The other elements are not touched by position 3.
        EXPECT_TRUE(shownOn(builtin("PrizeName"), *scene)) << c.flags;
        scene.reset();
    }
}

TEST_F(SceneObjectTest, PicturePresentationWidensTheDisplayWhileRolling)
{
    // Display mode 1 is the picture presentation this test covers.
    settings.LotteryDispMode = 1;
    addPrize(QStringLiteral("一等奖"), 6, 3);
    addUsers(10);
    makeScene();
    const QRect area = scene->defaultDisplayArea();
    const QRect frame = builtin("FormImage")->geometry();
    auto* display = builtin<TATextImageList>("TextImageList");
    ASSERT_TRUE(scene->openTask());
    EXPECT_EQ(display->geometry(), area);
    EXPECT_TRUE(shownOn(builtin("PrizeImage"), *scene));

    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::Rolling);
    // While rolling, the display starts 20 pixels inside the frame and keeps the area's right
    // edge. The right edge is frame.x + 20 + width - 1 = area.right(). The prize picture and name
    // are hidden.
    EXPECT_EQ(display->geometry(), QRect(frame.x() + 20, area.y(), area.right() - frame.x() - 19, area.height()));
    EXPECT_FALSE(shownOn(builtin("PrizeImage"), *scene));
    EXPECT_FALSE(shownOn(builtin("PrizeName"), *scene));
    scene->engine().tick();
    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::RoundDone);
    // At round end the display stays widened and the picture stays hidden.
    EXPECT_NE(display->geometry(), area);
    EXPECT_FALSE(shownOn(builtin("PrizeImage"), *scene));

    // The next press returns to Ready, which restores the default area and both prize elements.
    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::Ready);
    EXPECT_EQ(display->geometry(), area);
    EXPECT_TRUE(shownOn(builtin("PrizeImage"), *scene));
    EXPECT_TRUE(shownOn(builtin("PrizeName"), *scene));
}

TEST_F(SceneObjectTest, TextPresentationOfFewEntriesKeepsTheDefaultArea)
{
    // Under the default display mode with three entries per round, rolling neither moves the
    // display nor hides the prize picture.
    addPrize(QStringLiteral("一等奖"), 6, 3);
    addUsers(10);
    makeScene();
    ASSERT_TRUE(scene->openTask());
    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::Rolling);
    EXPECT_EQ(builtin("TextImageList")->geometry(), scene->defaultDisplayArea());
    EXPECT_TRUE(shownOn(builtin("PrizeImage"), *scene));
}

TEST_F(SceneObjectTest, WholePrizeDrawnWithTheSceneWidgets)
{
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    makeScene();
    QStringList captions, tips;
    // Every caption and tip change is captured from the scene's signals, so the sequence and the
    // pairing of the two can be checked.
    QObject::connect(scene.get(), &TSceneObject::drawButtonCaptionChanged,
                     [&](const QString& text) { captions << text; });
    QObject::connect(scene.get(), &TSceneObject::operationTipChanged,
                     [&](const QString& text) { tips << text; });
    auto* title = builtin<TBLabel>("LabelTitle");
    auto* tip = builtin<TBLabel>("LotteryTips");
    auto* button = builtin<TAButton>("MainButton");
    auto* display = builtin<TATextImageList>("TextImageList");

    scene->press();   // no scene yet: nothing happens
    EXPECT_EQ(scene->state(), DrawState::Ready);
    EXPECT_TRUE(captions.isEmpty());

    ASSERT_TRUE(scene->openTask());
    EXPECT_TRUE(scene->sceneShown());
    // Four places at two per round means two rounds. The title counts them as 1/2 and then 2/2,
    // and the tip counts places drawn and left.
    EXPECT_EQ(title->Caption(), QStringLiteral("正在抽取一等奖 (1/2)"));
    EXPECT_EQ(tip->Caption(), QStringLiteral("一等奖中奖名额4名 已抽取0名 还剩4名"));
    EXPECT_EQ(builtin<TBLabel>("PrizeName")->Caption(), QStringLiteral("奖品:一等奖礼品"));
    EXPECT_EQ(button->CaptionText(), QStringLiteral("开始"));

    button->Click();   // the scene's own draw button presses
    ASSERT_EQ(scene->state(), DrawState::Rolling);
    EXPECT_EQ(button->CaptionText(), QStringLiteral("停止"));
    // The tick fills the display with the round's two candidates.
    scene->engine().tick();
    EXPECT_EQ(display->Count(), 2);
    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::RoundDone);
    EXPECT_EQ(winnerCount(0), 2);
    EXPECT_EQ(tip->Caption(), QStringLiteral("一等奖中奖名额4名 已抽取2名 还剩2名"));
    EXPECT_EQ(button->CaptionText(), QStringLiteral("继续"));

    pressAfter(5);
    EXPECT_EQ(title->Caption(), QStringLiteral("正在抽取一等奖 (2/2)"));
    pressAfter(5);
    scene->engine().tick();
    // These are the texts on show just before the final stop. They are compared with what the
    // database recorded for batch 2.
    const QStringList last{display->Text(0), display->Text(1)};
    pressAfter(5);
    ASSERT_EQ(scene->state(), DrawState::AllDone);
    EXPECT_EQ(winnerCount(0), 4);
    EXPECT_EQ(tip->Caption(), QStringLiteral("一等奖中奖名额4名 当前奖项已抽奖完毕"));
    // The shown entries of the last round are its winners.
    Statement q = database.connection().prepare(QStringLiteral("SELECT Number FROM Winners WHERE BatchNo = 2 ORDER BY ID"));
    QStringList recorded;
    while (q.step())
        recorded << q.columnText(0);
    EXPECT_EQ(recorded, last);
    // There is one caption per button state over the two rounds, ending with the winner-list
    // caption. Tips are emitted exactly as often as captions.
    EXPECT_EQ(captions, (QStringList{"开始", "停止", "继续", "开始", "停止", "中奖名单"}));
    EXPECT_EQ(tips.size(), captions.size());

    pressAfter(5);   // the winner list closes the scene
    EXPECT_FALSE(scene->sceneShown());
    EXPECT_TRUE(scene->winnerWindowVisible());
    EXPECT_FALSE(shownOn(button, *scene));
}

TEST_F(SceneObjectTest, CloseButtonClosesTheScene)
{
    addPrize(QStringLiteral("一等奖"), 2, 1);
    makeScene();
    ASSERT_TRUE(scene->openTask());
    ASSERT_TRUE(shownOn(builtin("CloseButton"), *scene));
    builtin<TAButton>("CloseButton")->Click();
    EXPECT_FALSE(scene->sceneShown());
    // The close button leaves the state in Closing and hides every built-in, the close button
    // included.
    EXPECT_EQ(scene->state(), DrawState::Closing);
    for (QWidget* element : scene->builtins())
        EXPECT_FALSE(shownOn(element, *scene)) << element->objectName().toStdString();
}

TEST_F(SceneObjectTest, PreviewShowsTheSampleTexts)
{
    // Preview needs no prize or task. Fixed sample texts fill the title, prize name, tips and
    // display, and the picture points at the default image in the prize folder.
    makeScene();
    scene->preview();
    EXPECT_TRUE(scene->isPreview());
    EXPECT_EQ(builtin<TBLabel>("LabelTitle")->Caption(), QStringLiteral("正在抽取三等奖"));
    EXPECT_EQ(builtin<TBLabel>("PrizeName")->Caption(), QStringLiteral("奖品：精美礼品"));
    EXPECT_EQ(builtin<TBLabel>("LotteryTips")->Caption(), QStringLiteral("三等奖名额10名 已抽取5名 还剩5名"));
    EXPECT_EQ(builtin<TAButton>("MainButton")->CaptionText(), QStringLiteral("开始"));
    EXPECT_EQ(builtin<TBImage>("PrizeImage")->PictureName(),
              appFolders().prizeFolder() + QStringLiteral("[默认图片].png"));
    auto* display = builtin<TATextImageList>("TextImageList");
    ASSERT_EQ(display->Count(), 2);
    EXPECT_EQ(display->Text(0), QStringLiteral("抽奖文字图片"));
    EXPECT_EQ(display->Text(1), QStringLiteral("(显示区域)"));
}

TEST_F(SceneObjectTest, AddedDrawOnAPrizeBeyondTheTableIsRefused)
{
    addPrize(QStringLiteral("一等奖"), 2, 1);
    makeScene();
    // With one prize only index 0 is valid. Both -1 and 1 end in the same single info box, and the
    // scene is not shown.
    for (int index : {-1, 1}) {
        prompts.calls.clear();
        EXPECT_FALSE(scene->startAddedDraw(index, 2, 1));
        EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:奖项无效，请重新再试！")});
        EXPECT_FALSE(scene->sceneShown());
    }
    EXPECT_TRUE(scene->startAddedDraw(0, 2, 1));
    EXPECT_TRUE(scene->engine().isAdded());
}

TEST_F(SceneObjectTest, ListChangeDuringAnAddedDrawKeepsItsCount)
{
    addPrize(QStringLiteral("一等奖"), 10, 1);
    addUsers(10);
    makeScene();
    // An added draw of three places on prize 0, one per round, is started. After the first round
    // one winner is recorded.
    ASSERT_TRUE(scene->startAddedDraw(0, 3, 1));
    pressAfter(5);
    scene->engine().tick();
    pressAfter(5);
    ASSERT_EQ(winnerCount(0), 1);
    // The list is reported as changed in the middle of the added draw.
    scene->afterListChanges();
    // Two quotas of the added draw are left, not three again.
    EXPECT_EQ(status.Remaining, 2);
    for (int round = 0; round < 2; ++round) {
        pressAfter(5);   // continue (or start)
        // After a round the first press may only bring the scene back to Ready, and a second press
        // then starts rolling. The loop handles either case.
        if (scene->state() == DrawState::Ready)
            pressAfter(5);
        scene->engine().tick();
        pressAfter(5);
    }
    EXPECT_EQ(winnerCount(0), 3);
    // After the third winner the added draw is used up and the engine leaves added mode.
    EXPECT_FALSE(scene->engine().isAdded());
}

TEST_F(SceneObjectTest, HiddenElementFlagsByPosition)
{
    // A frame picture in the skin, so the close button would carry its picture.
    QImage frame(8, 8, QImage::Format_ARGB32);
    frame.fill(Qt::darkRed);
    ASSERT_TRUE(frame.save(appFolders().defaultSkinFolder() + QStringLiteral("form.png")));
    addPrize(QStringLiteral("一等奖"), 2, 1);
    struct Case {
        const char* flags;
        QStringList hidden;
    } cases[] = {
        {"", {}},
        {"1", {"FormImage"}},
        {"01", {"PrizeName"}},
        {"0001", {"LabelTitle"}},
        {"00001", {"LotteryTips"}},
        {"000001", {"MainButton"}},
        {"111111", {"FormImage", "LabelTitle", "PrizeImage", "PrizeName", "LotteryTips", "MainButton"}},
        {"2", {}},   // only a 1 hides
    };
    for (const Case& c : cases) {
        settings.HideSceneObjects = QString::fromLatin1(c.flags);
        makeScene();
        ASSERT_TRUE(scene->openTask());
        QStringList hidden;
        for (QWidget* element : scene->builtins())
            if (!shownOn(element, *scene) && element->objectName() != QLatin1String("OperatTips"))
                hidden << element->objectName();
        hidden.sort();
        QStringList expected = c.hidden;
        expected.sort();
        EXPECT_EQ(hidden, expected) << c.flags;
        // The close button goes with the scene; its picture goes with the frame.
        EXPECT_TRUE(shownOn(builtin("CloseButton"), *scene)) << c.flags;
        EXPECT_EQ(builtin<TAButton>("CloseButton")->NormalPicture().isEmpty(), expected.contains("FormImage"))
            << c.flags;
        scene.reset();
    }
}

TEST_F(SceneObjectTest, BackgroundBelongsToTheSceneNotToTemplates)
{
    settings.BackgroundPicture = QStringLiteral("back.jpg");
    // Returns the panel's direct TBImage children that are not built-ins. The background should be
    // the only one.
    auto backgrounds = [&] {
        QList<TBImage*> found;
        for (TBImage* image : scene->panel()->findChildren<TBImage*>(Qt::FindDirectChildrenOnly))
            if (!scene->builtins().contains(image))
                found << image;
        return found;
    };
    struct Case {
        int mode;
        bool stretch, proportional;
        int fitMode;
    } cases[] = {{0, true, false, 0}, {1, false, false, 0}, {2, true, true, 1}, {3, true, true, 2}};
    makeScene();
    scene->saveTemplate(templatePath(QStringLiteral("plain")));
    useTemplate(QStringLiteral("plain"));
    for (const Case& c : cases) {
        settings.BackPictureMode = quint8(c.mode);
        // Each arrange reloads the plain template and sets up the background for the current mode.
        scene->arrange();
        // Saved and loaded again, there is still exactly one background, at the bottom.
        const QList<TBImage*> found = backgrounds();
        ASSERT_EQ(found.size(), 1) << c.mode;
        TBImage* background = found.first();
        EXPECT_EQ(scene->panel()->children().first(), background) << c.mode;
        EXPECT_EQ(background->geometry(), scene->panel()->rect()) << c.mode;
        // The background's file name is resolved against the media folder.
        EXPECT_EQ(background->PictureName(), appFolders().mediaFolder() + QStringLiteral("back.jpg"));
        EXPECT_EQ(background->Stretch(), c.stretch) << c.mode;
        EXPECT_EQ(background->Proportional(), c.proportional) << c.mode;
        EXPECT_EQ(background->FitMode(), c.fitMode) << c.mode;
        // The template is saved again while the background is on the panel. The next arrange must
        // still end with exactly one background.
        scene->saveTemplate(templatePath(QStringLiteral("plain")));
    }
}

TEST_F(SceneObjectTest, RollingDisplayTakesTheListSettings)
{
    // FontSize is set on the stored prize through the reference addPrize returns.
    addPrize(QStringLiteral("一等奖"), 2, 1).FontSize = 66;
    struct Case {
        int align, layout;
        int textAlign, textLayout;
    } cases[] = {{0, 0, 2, 1}, {1, 1, 0, 0}, {2, 2, 1, 2}};
    makeScene();
    auto* display = builtin<TATextImageList>("TextImageList");
    for (const Case& c : cases) {
        settings.TextListAlign = quint8(c.align);
        settings.TextListLayout = quint8(c.layout);
        // Each case is applied by applyAppearance(false) to the same display.
        scene->applyAppearance(false);
        EXPECT_EQ(display->TextAlign(), c.textAlign) << c.align;
        EXPECT_EQ(display->TextLayout(), c.textLayout) << c.layout;
    }
    // The current prize's font size wins outside the designer's preview.
    EXPECT_EQ(display->Font()->Size(), 66);
    scene->setPreview(true);
    scene->applyAppearance(false);
    EXPECT_EQ(display->Font()->Size(), settings.TextListFont.size());
}

TEST_F(SceneObjectTest, DisplayDrawsAtMostMaxDisplayCountEntriesButAllAreRecorded)
{
    struct Case {
        int maxDisplay;
        int shown;
    } cases[] = {{0, 12}, {5, 5}, {12, 12}, {100, 12}};
    // Forty-eight places at 12 per round give exactly the four rounds the four cases use.
    addPrize(QStringLiteral("一等奖"), 48, 12);
    addUsers(60);
    makeScene();
    auto* display = builtin<TATextImageList>("TextImageList");
    int recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDisplay);
        settings.MaxDisplayCount = c.maxDisplay;
        scene->applyAppearance(false);
        ASSERT_TRUE(scene->openTask());
        pressAfter(5);
        ASSERT_EQ(scene->state(), DrawState::Rolling);
        scene->engine().tick();
        // The display always holds all twelve drawn entries, even when fewer are laid out. The
        // recorded winners grow by 12 per case.
        EXPECT_EQ(display->Count(), 12);
        EXPECT_EQ(display->DisplayCount(), c.shown);
        EXPECT_EQ(display->LayoutCount(), c.shown);
        pressAfter(5);
        recorded += 12;
        EXPECT_EQ(winnerCount(0), recorded);
        EXPECT_EQ(display->LayoutCount(), c.shown);
        // Closing the scene lets the next case open the task again for the next round.
        scene->closeScene();
    }
}

TEST_F(SceneObjectTest, PauseAndResumeAroundTheListManager)
{
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    makeScene();
    ASSERT_TRUE(scene->openTask());
    scene->resumeRoll();   // ready: nothing to resume
    EXPECT_FALSE(scene->engine().rollTimerRunning());
    pressAfter(5);
    ASSERT_TRUE(scene->engine().rollTimerRunning());
    // pauseRoll stops the engine's roll timer. resumeRoll restarts it here because the state is
    // Rolling.
    scene->pauseRoll();
    EXPECT_FALSE(scene->engine().rollTimerRunning());
    scene->resumeRoll();
    EXPECT_TRUE(scene->engine().rollTimerRunning());
    scene->engine().tick();   // the candidates are read again
    EXPECT_EQ(builtin<TATextImageList>("TextImageList")->Count(), 2);
}
