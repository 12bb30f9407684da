/*
 * Saves scenes with SceneTemplateFile and loads them into a fresh TestScene, checking that stored
 * properties, names, classes, nesting and stacking order come back unchanged. Objects are compared
 * through their flattened property snapshots, and perturb first moves most properties away from
 * their defaults, so equality means the values were really carried. Further tests check that
 * saving leaves the scene as it was, skips marked and foreign children, refuses names that cannot
 * go into the trailer and keeps the old file when a save fails; a table checks which template
 * names are accepted.
 */
#include "SceneTemplateTestScene.h"

#include "core/FileError.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "rtti/StreamError.h"
#include "scene/SceneTemplateFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct DecorativeClass {
    // The class name as the meta-object reports it, used in failure messages.
    const char* className;
    std::function<QWidget*(QWidget*)> create;
};

template <typename T>
DecorativeClass decorativeClass()
{
    return {T::staticMetaObject.className(), [](QWidget* parent) { return new T(parent); }};
}

const QList<DecorativeClass>& everySceneClass()
{
    // Built once and shared; TPanel comes first, so the first decorative control of a scene built
    // from this list is a panel.
    static const QList<DecorativeClass> classes = {
        decorativeClass<TPanel>(),        decorativeClass<TALabel>(),
        decorativeClass<TAImage>(),       decorativeClass<TAButton>(),
        decorativeClass<TAMarqueeText>(), decorativeClass<TACouplets>(),
        decorativeClass<TAColorLights>(), decorativeClass<TATextImageList>(),
        decorativeClass<TBLabel>(),       decorativeClass<TBImage>(),
    };
    return classes;
}

void expectSameProperties(const QObject* expected, const QObject* actual)
{
    const PropertySnapshot want = snapshot(expected);
    const PropertySnapshot got = snapshot(actual);
    // An empty snapshot would let the comparison pass without checking anything.
    ASSERT_FALSE(want.empty()) << expected->metaObject()->className();
    for (const auto& [name, value] : want) {
        const auto it = got.find(name);
        // A property missing after load stops the comparison for this object.
        ASSERT_NE(it, got.end()) << expected->metaObject()->className() << "." << name.constData();
        EXPECT_TRUE(it->second == value)
            << expected->metaObject()->className() << " " << expected->objectName().toStdString()
            << "." << name.constData() << ": saved " << value.toString().toStdString()
            << ", loaded " << it->second.toString().toStdString();
    }
    // Every expected key was found above, so equal sizes also rule out extra keys in the loaded
    // object.
    EXPECT_EQ(got.size(), want.size()) << expected->metaObject()->className();
}

class SceneTemplateRoundTrip : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SceneRegistry classes;
    QString path() const { return dir.filePath(QStringLiteral("模板样式")); }
};

TEST_F(SceneTemplateRoundTrip, EverySceneClassKeepsEveryPublishedProperty)
{
    TestScene source;
    int seed = 1;
    for (QWidget* element : source.builtins)
        EXPECT_GT(perturb(element, seed++), 5) << element->objectName().toStdString();
    perturb(source.panel.get(), seed++);
    for (const DecorativeClass& c : everySceneClass()) {
        QWidget* control = c.create(source.panel.get());
        control->setObjectName(QStringLiteral("装饰_%1").arg(QString::fromLatin1(c.className)));
        // Most properties must really change, or the comparison below proves little.
        const int changed = perturb(control, seed++);
        // At least half the snapshot's entry count must have changed for each class.
        EXPECT_GE(changed, int(snapshot(control).size()) / 2) << c.className;
    }
    // A panel among the decorative controls keeps the controls placed on it.
    auto* onPanel = new TALabel(source.decorative().first());
    onPanel->setObjectName(QStringLiteral("OnPanel"));
    perturb(onPanel, seed++);
    SceneTemplateFile::save(path(), source.builtins, source.panel.get());

    TestScene copy;
    SceneTemplateFile::load(path(), copy.builtins, copy.panel.get(), classes.registry);

    expectSameProperties(source.panel.get(), copy.panel.get());
    // value(0) yields null on an empty list, which the next assertion catches before the pointer
    // is used.
    auto* innerPanel = qobject_cast<TPanel*>(copy.decorative().value(0));
    ASSERT_NE(innerPanel, nullptr);
    const auto inner = innerPanel->findChildren<TALabel*>();
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(inner[0]->objectName(), QStringLiteral("OnPanel"));
    expectSameProperties(onPanel, inner[0]);
    for (qsizetype i = 0; i < source.builtins.size(); ++i) {
        expectSameProperties(source.builtins[i], copy.builtins[i]);
        EXPECT_EQ(copy.builtins[i]->objectName(), source.builtins[i]->objectName());
    }
    const QList<QWidget*> want = source.decorative();
    const QList<QWidget*> got = copy.decorative();
    // Only direct children count: the label on the inner panel is not on the scene panel, so the
    // count is the ten classes.
    ASSERT_EQ(got.size(), qsizetype(everySceneClass().size()));
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_STREQ(got[i]->metaObject()->className(), want[i]->metaObject()->className());
        EXPECT_EQ(got[i]->objectName(), want[i]->objectName());
        expectSameProperties(want[i], got[i]);
    }
    // Stacking order covers built-ins and decorative controls together, compared by name.
    EXPECT_EQ(copy.stackingOrder(), source.stackingOrder());
}

TEST_F(SceneTemplateRoundTrip, SavingLeavesTheBuiltinsOnThePanelAndSkipsMarkedChildren)
{
    TestScene scene;
    auto* background = new TBImage(scene.panel.get());
    // Marked to stay out of the template and lowered, so it sits below the built-ins.
    background->setProperty(SceneTemplateFile::kNotInTemplate, true);
    background->lower();
    auto* label = new TALabel(scene.panel.get());
    label->setObjectName(QStringLiteral("Logo"));
    auto* foreign = new QWidget(scene.panel.get());   // not a scene control (a menu, say)
    foreign->setObjectName(QStringLiteral("TaskMenu"));
    // Captured before saving: the scene must look the same afterwards.
    const QStringList orderBefore = scene.stackingOrder();

    SceneTemplateFile::save(path(), scene.builtins, scene.panel.get());

    EXPECT_EQ(scene.stackingOrder(), orderBefore);
    for (QWidget* element : scene.builtins)
        EXPECT_EQ(element->parentWidget(), scene.panel.get());

    const SceneTemplateContent content = SceneTemplateFile::parse(readFile(path()));
    // The file still holds one stream per built-in, however many other children sit on the panel.
    ASSERT_EQ(content.builtins.size(), size_t(SceneTemplateFile::kBuiltinCount));
    EXPECT_EQ(content.builtins[7].className, "TATextImageList");
    EXPECT_EQ(content.builtins[7].name, "TextImageList");
    // Only Logo is saved as a child: the marked image and the plain QWidget are both left out.
    ASSERT_EQ(content.panel.children.size(), 1u);
    EXPECT_EQ(content.panel.children[0].name, "Logo");
    QStringList names = {QStringLiteral("FormImage"), QStringLiteral("LabelTitle"),
                         QStringLiteral("CloseButton"), QStringLiteral("PrizeImage"),
                         QStringLiteral("PrizeName"), QStringLiteral("LotteryTips"),
                         QStringLiteral("OperatTips"), QStringLiteral("TextImageList"),
                         QStringLiteral("MainButton"), QStringLiteral("Logo")};
    // The marked background and TaskMenu are absent from the trailer too; the built-ins keep
    // creation order and Logo, created last, comes last.
    EXPECT_EQ(content.zOrder, names);
}

TEST_F(SceneTemplateRoundTrip, StackingOrderOfNamedControlsSurvivesSaveAndLoad)
{
    TestScene source;
    QList<QWidget*> controls;
    const QStringList names = {QStringLiteral("灯光"), QStringLiteral("标题"), QStringLiteral("Logo"),
                               QStringLiteral("跑马灯"), QStringLiteral("对联")};
    for (const QString& name : names) {
        auto* label = new TALabel(source.panel.get());
        label->setObjectName(name);
        controls << label;
    }
    // A shuffled order in which decorative controls and built-ins interleave.
    for (int i : {3, 0, 4})
        controls[i]->raise();
    source.builtins[8]->raise();   // MainButton
    controls[1]->lower();
    source.builtins[2]->raise();   // CloseButton
    const QStringList order = source.stackingOrder();
    // Confirms the shuffle took effect before the round trip.
    ASSERT_EQ(order.first(), QStringLiteral("标题"));

    SceneTemplateFile::save(path(), source.builtins, source.panel.get());
    TestScene copy;
    SceneTemplateFile::load(path(), copy.builtins, copy.panel.get(), classes.registry);
    EXPECT_EQ(copy.stackingOrder(), order);
}

TEST_F(SceneTemplateRoundTrip, FailedSaveReportsTheErrorAndKeepsTheOldTemplate)
{
    TestScene scene;
    auto* label = new TALabel(scene.panel.get());
    label->setObjectName(QStringLiteral("Logo"));
    SceneTemplateFile::save(path(), scene.builtins, scene.panel.get());
    const QByteArray old = readFile(path());
    ASSERT_FALSE(old.isEmpty());

    // A name with a line break cannot stand in the name trailer: nothing is written.
    label->setObjectName(QStringLiteral("Lo\r\ngo"));
    // The new tag changes the content, so an unchanged file shows that nothing was written.
    label->SetTag(42);
    EXPECT_THROW(SceneTemplateFile::save(path(), scene.builtins, scene.panel.get()), StreamError);
    EXPECT_EQ(readFile(path()), old);

    // The folder cannot take the new file (its parent is a plain file).
    label->setObjectName(QStringLiteral("Logo"));
    // Puts a path component under an existing plain file, so neither the folder nor the file can
    // be created; writeTempFile returns the path whatever happens.
    const QString blocked = writeTempFile(dir.path(), QStringLiteral("file"), "x") + QStringLiteral("/模板");
    try {
        SceneTemplateFile::save(blocked, scene.builtins, scene.panel.get());
        ADD_FAILURE() << "saving under a plain file succeeded";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法保存文件“"))) << e.what();
        // The message names the path with the platform's native separators.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(blocked))) << e.what();
    }
}

TEST_F(SceneTemplateRoundTrip, FailedSaveIntoAReadOnlyFolderKeepsTheOldTemplate)
{
    TestScene scene;
    SceneTemplateFile::save(path(), scene.builtins, scene.panel.get());
    const QByteArray old = readFile(path());
    // Removes write permission for the owner; some users, such as root, keep write access anyway.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFileInfo(dir.path()).isWritable();
    if (!writable) {
        scene.builtins[0]->setProperty("Tag", 7);
        // Tag 7 changes the content, so an intact old file afterwards shows the write did not
        // happen.
        EXPECT_THROW(SceneTemplateFile::save(path(), scene.builtins, scene.panel.get()), FileError);
    }
    // Permissions are restored before the check and before QTemporaryDir removes the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(path()), old);
    // The skip comes after permissions are restored and the file checked, so cleanup still runs.
    if (writable)
        GTEST_SKIP() << "a read-only folder does not stop this user (root)";
}

TEST(SceneTemplateName, OnlyBareFileNamesAreAccepted)
{
    // Names with dots other than exactly . and .., spaces, parentheses and CJK pass; empty names,
    // dot names, either slash, drive-like names and control characters (NUL, tab, line breaks, DEL
    // and a C1 character) fail. The explicit length 5 keeps the embedded NUL, where a length-less
    // fromUtf16 would stop at it.
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral("模板样式01(经典)"), true},
        {QStringLiteral("my template.v2"), true},
        {QStringLiteral("..hidden"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../config.ini"), false},
        {QStringLiteral("sub/模板"), false},
        {QStringLiteral("..\\..\\Data\\Sortidata.db"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:\\Windows"), false},
        {QStringLiteral("a\nb"), false},
        {QStringLiteral("tab\there"), false},
        {QString::fromUtf16(u"nul\u0000x", 5), false},
        {QString::fromUtf16(u"del\u007F"), false},
        {QString::fromUtf16(u"c1\u0085"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneTemplateFile::isValidTemplateName(c.name), c.valid) << c.name.toStdString();
}

} // namespace
