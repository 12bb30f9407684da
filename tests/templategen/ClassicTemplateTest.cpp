/*
 * Checks the classic scene template both as freshly generated into a temporary folder and as
 * staged under the application's Templates folder; the staged run is skipped when that file does
 * not exist. SetUp parses the bytes into SceneTemplateContent and then loads the file onto a
 * TPanel that already holds the nine built-in elements. It collects every other TAGraphicControl
 * the load created as a decoration. The tests compare stream names and classes, geometry, panel
 * size, the z-order trailer, caption variables, on-screen placement and visibility by scene
 * situation. A final test requires the staged file to match the generator byte for byte.
 */
#include "ClassicTemplate.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/SceneClasses.h"
#include "graphics/ScenePanel.h"
#include "graphics/SceneVariables.h"
#include "rtti/ComponentClassRegistry.h"
#include "scene/SceneTemplateFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBottomBar = 41;
// The draw frame at 1920 × 1080: left (W − fw) / 2, top 150, fw = W × 5 / 6, fh = H − 210.
const QRect kFrame(160, 150, 1600, 870);

// SORTIVO_APP_DIR is a string literal joined at compile time with the folder and the generator's
// file name.
QString stagedPath()
{
    return QStringLiteral(SORTIVO_APP_DIR "/Templates/") + ClassicTemplate::fileName();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the scene and saves it exactly as the generator does, so the "fresh" case and the staging
// check both test the current generator output.
void writeFresh(const QString& path)
{
    ClassicTemplate::Scene scene = ClassicTemplate::build();
    SceneTemplateFile::save(path, scene.builtins, scene.panel.get());
}

struct Builtin {
    const char* name;
    const char* className;
    QRect bounds;   // the engine's default place at 1920 × 1080
};

// Worked out by hand from the engine's default geometry at W = 1920, H = 1080.
const Builtin kBuiltins[] = {
    {"FormImage", "TBImage", QRect(160, 150, 1600, 870)},
    {"LabelTitle", "TBLabel", QRect(220, 160, 1480, 52)},
    {"CloseButton", "TAButton", QRect(1676, 168, 30, 30)},
    {"PrizeImage", "TBImage", QRect(190, 270, 210, 210)},
    {"PrizeName", "TBLabel", QRect(190, 481, 210, 120)},
    {"LotteryTips", "TBLabel", QRect(190, 960, 630, 25)},
    {"OperatTips", "TBLabel", QRect(-100, 0, 10, 10)},
    {"TextImageList", "TATextImageList", QRect(410, 225, 1330, 710)},
    {"MainButton", "TAButton", QRect(1570, 945, 145, 46)},
};

// Returns null for any other class name; every class listed in kBuiltins is one of these four.
TAGraphicControl* newBuiltin(const QByteArray& className, QWidget* panel)
{
    if (className == "TBImage")
        return new TBImage(panel);
    if (className == "TBLabel")
        return new TBLabel(panel);
    if (className == "TAButton")
        return new TAButton(panel);
    if (className == "TATextImageList")
        return new TATextImageList(panel);
    return nullptr;
}

// The template as the scene reads it: the built-in elements of their classes on the
// panel, the decorative controls created by registered class name, the z-order applied.
class ClassicTemplateTest : public ::testing::TestWithParam<const char*> {
protected:
    // The registry has to be filled before load, because the decorations are created by their
    // registered class name. In SetUp, GTEST_SKIP skips the test body.
    void SetUp() override
    {
        RegisterSceneClasses(registry);
        QString path = stagedPath();
        if (QString::fromLatin1(GetParam()) == QLatin1String("fresh")) {
            path = dir.filePath(ClassicTemplate::fileName());
            writeFresh(path);
        } else if (!QFile::exists(path)) {
            GTEST_SKIP() << "not staged yet: " << qPrintable(path);
        }
        bytes = readFile(path);
        content = SceneTemplateFile::parse(bytes);

        // The elements are created in kBuiltins order, so builtins[i] lines up with kBuiltins[i]
        // and content.builtins[i] in the tests.
        QList<QWidget*> elements;
        for (const Builtin& builtin : kBuiltins) {
            TAGraphicControl* element = newBuiltin(builtin.className, &panel);
            element->setObjectName(QString::fromLatin1(builtin.name));
            elements << element;
        }
        SceneTemplateFile::load(path, elements, &panel, registry);
        // Any panel child that is a TAGraphicControl but not a built-in element must have come
        // from the template, so it counts as a decoration.
        for (QObject* child : panel.children()) {
            auto* control = qobject_cast<TAGraphicControl*>(child);
            if (control && !elements.contains(control))
                decorations.push_back(control);
        }
        builtins = elements;
    }

    // Names back to front, as the panel stacks its children.
    QStringList stacking() const
    {
        QStringList names;
        for (const QObject* child : panel.children())
            names << child->objectName();
        return names;
    }

    QTemporaryDir dir;
    ComponentClassRegistry registry;
    QByteArray bytes;
    SceneTemplateContent content;
    TPanel panel;
    QList<QWidget*> builtins;
    std::vector<TAGraphicControl*> decorations;
};

TEST_P(ClassicTemplateTest, BuiltinStreamsNameTheNineElementsAtTheirDefaultPlaces)
{
    // The built-in streams must appear in kBuiltins order, and the load must have placed each
    // element at its default bounds.
    ASSERT_EQ(content.builtins.size(), std::size(kBuiltins));
    for (size_t i = 0; i < std::size(kBuiltins); ++i) {
        SCOPED_TRACE(kBuiltins[i].name);
        EXPECT_EQ(content.builtins[i].className, kBuiltins[i].className);
        EXPECT_EQ(content.builtins[i].name, kBuiltins[i].name);
        EXPECT_TRUE(content.builtins[i].children.empty());
        EXPECT_EQ(builtins[i]->geometry(), kBuiltins[i].bounds);
    }
}

TEST_P(ClassicTemplateTest, PanelCarriesTheDesignSizeAndRegisteredDecorations)
{
    EXPECT_EQ(content.panel.className, "TPanel");
    EXPECT_EQ(panel.size(), QSize(kWidth, kHeight));

    ASSERT_GE(content.panel.children.size(), 6u);
    // Each stream child of the panel must have created exactly one decoration, and names must be
    // unique across built-ins and decorations.
    ASSERT_EQ(decorations.size(), content.panel.children.size());
    QSet<QByteArray> names;
    for (const Builtin& builtin : kBuiltins)
        names.insert(builtin.name);
    QSet<QByteArray> classes;
    for (const ComponentNode& child : content.panel.children) {
        SCOPED_TRACE(child.name.constData());
        EXPECT_TRUE(registry.contains(child.className));
        EXPECT_FALSE(child.name.isEmpty());
        EXPECT_FALSE(names.contains(child.name)) << "name used twice";
        names.insert(child.name);
        classes.insert(child.className);
    }
    // The classic look: titles, a pair of couplets, lights and a marquee.
    for (const char* const className : {"TALabel", "TACouplets", "TAColorLights", "TAMarqueeText"})
        EXPECT_TRUE(classes.contains(className)) << className;
}

TEST_P(ClassicTemplateTest, TrailerStacksEveryControlOnceWithTheCloseButtonOverTheFrame)
{
    QStringList expected;
    for (const Builtin& builtin : kBuiltins)
        expected << QString::fromLatin1(builtin.name);
    for (const TAGraphicControl* control : decorations)
        expected << control->objectName();
    // Sorting both lists turns the check into a multiset comparison: every control appears in the
    // trailer exactly once, with no extra or missing names.
    QStringList trailer = content.zOrder;
    trailer.sort();
    expected.sort();
    EXPECT_EQ(trailer, expected);
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const QStringList stack = stacking();
    // The panel's child order has to follow zOrder, so the later index of CloseButton means it is
    // stacked above FormImage.
    EXPECT_EQ(stack, content.zOrder);
    EXPECT_GT(stack.indexOf(QStringLiteral("CloseButton")), stack.indexOf(QStringLiteral("FormImage")));
}

TEST_P(ClassicTemplateTest, TitlesKeepTheirSceneVariables)
{
    // StoredCaption is compared rather than the displayed text, so the scene variables in braces
    // are checked as written.
    QStringList captions;
    for (const TAGraphicControl* control : decorations)
        if (auto* label = qobject_cast<const TALabel*>(control))
            captions << label->StoredCaption();
    EXPECT_TRUE(captions.contains(QStringLiteral("{主标题}")));
    EXPECT_TRUE(captions.contains(QStringLiteral("{副标题}")));
    for (const TAGraphicControl* control : decorations) {
        if (auto* text = qobject_cast<const TAEffectText*>(control)) {
            EXPECT_FALSE(text->StoredCaption().isEmpty()) << qPrintable(control->objectName());
        }
    }
}

// Text stays on the screen, above the bottom bar, and off the draw frame whenever the
// frame is shown.
TEST_P(ClassicTemplateTest, TextStaysOnScreenAndOffTheOpenFrame)
{
    // The bottom 41 pixels are left for the bottom bar, so the usable screen is 1920 × 1039. A
    // text control must avoid kFrame (160, 150, 1600 × 870) only in the situations where it is
    // shown during a running task.
    const QRect screen(0, 0, kWidth, kHeight - kBottomBar);
    for (const TAGraphicControl* control : decorations) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(screen.contains(control->geometry()));
        const bool text = qobject_cast<const TATextControl*>(control) != nullptr;
        if (text && VisibleIn(control->VisibleCondition(), SceneSituation::TaskRunning)) {
            EXPECT_FALSE(control->geometry().intersects(kFrame));
        }
    }
}

// Exactly one label may start with the waiting text, and it must be visible only in the Idle
// situation.
TEST_P(ClassicTemplateTest, WaitingTextShowsOnlyBeforeTheDraw)
{
    int waiting = 0;
    for (const TAGraphicControl* control : decorations) {
        auto* label = qobject_cast<const TALabel*>(control);
        if (!label || !label->StoredCaption().startsWith(QStringLiteral("请稍候")))
            continue;
        ++waiting;
        EXPECT_TRUE(VisibleIn(label->VisibleCondition(), SceneSituation::Idle));
        EXPECT_FALSE(VisibleIn(label->VisibleCondition(), SceneSituation::TaskRunning));
        EXPECT_FALSE(VisibleIn(label->VisibleCondition(), SceneSituation::WinnerListShown));
    }
    EXPECT_EQ(waiting, 1);
}

INSTANTIATE_TEST_SUITE_P(Template, ClassicTemplateTest, ::testing::Values("fresh", "staged"));

// The staged file is what the generator makes now, not a leftover of an older build.
TEST(ClassicTemplateStaging, StagedFileMatchesTheGenerator)
{
    // Writing to a temporary folder and comparing with the staged file catches a staged file that
    // the current generator would no longer produce.
    if (!QFile::exists(stagedPath()))
        GTEST_SKIP() << "not staged yet: " << qPrintable(stagedPath());
    QTemporaryDir dir;
    const QString fresh = dir.filePath(ClassicTemplate::fileName());
    writeFresh(fresh);
    EXPECT_EQ(readFile(stagedPath()), readFile(fresh));
}

} // namespace
