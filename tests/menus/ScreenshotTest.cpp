// Pictures of the task menu and the open-picture dialog as the operator sees them,
// drawn with the skin and pictures staged beside the program. They land in the build
// folder's shots/ for a person to look at.
#include "menus/GDIDlgs.h"
#include "menus/pngMenu.h"

#include "MenusTestSupport.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "menus/PicturePreview.h"

#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const QString kShots = QStringLiteral(SORTIVO_SHOTS);

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appFolders() = AppFolders(QStringLiteral(SORTIVO_APP_DIR));
        const QString menuPicture = appFolders().defaultSkinFolder() + "Menu.png";
        ASSERT_TRUE(QFileInfo::exists(menuPicture))
            << "missing " << menuPicture.toStdString() << " (build sortivo_assets)";
        themeSkins() = LoadThemeSkins(appFolders().skinsFolder());
        settings().ThemeSkin = 0;
        ASSERT_TRUE(QDir().mkpath(kShots));
    }
};

// A piece of the default scene background, for the menu to open over.
class Backdrop : public QWidget {
public:
    explicit Backdrop(const QImage& picture) : m_picture(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 0, 0));
        if (!m_picture.isNull())
            painter.drawImage(QPoint(0, 0), m_picture, QRect(QPoint(120, m_picture.height() - height() - 60), size()));
    }

private:
    QImage m_picture;
};

TEST_F(ScreenshotTest, TaskMenu)
{
    Backdrop owner(QImage(appFolders().mediaFolder() + "红色喜庆5.jpg"));
    owner.resize(305, 430);
    auto* menu = new TPNGMenu(&owner);
    menu->move(20, 20);
    const QStringList captions{"打开当前抽奖任务", "重新开始抽奖任务", "补抽中奖名额...", "显示中奖名单", "-", "系统选项设置",
                               "抽奖名单管理",     "中奖名单管理",     "-",               "帮助和支持",   "锁定屏幕", "退出系统"};
    QList<TMenubar*> items;
    for (const QString& caption : captions) {
        items << new TMenubar(caption);
        menu->AddItem(items.back());
    }
    menu->ApplySkin();
    menu->SetFontColor(Qt::white);  // hue below 30: white text on the highlight
    owner.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(items[5], &enter);

    const QImage shot = grabImage(&owner);
    ASSERT_TRUE(shot.save(kShots + "/task-menu.png"));
    // The lit item shows its highlight and white text; the others dark text.
    const QRect lit = items[5]->geometry().translated(menu->pos());
    EXPECT_GT(countPixels(shot, lit, [](QColor c) { return c.red() > 150 && c.green() < 80; }), lit.width() * lit.height() / 3);
    EXPECT_GT(countPixels(shot, lit.adjusted(20, 0, 0, 0), [](QColor c) { return c.lightness() > 240; }), 40);
}

TEST_F(ScreenshotTest, OpenPictureDialogWithPreview)
{
    const QString picture = appFolders().prizeFolder() + "苹果ipod.png";
    ASSERT_TRUE(QFileInfo::exists(picture)) << "missing " << picture.toStdString() << " (build sortivo_assets)";
    const QImage image(picture);
    const QString expectedLabel = QString(" (%1x%2)").arg(image.width()).arg(image.height());
    const auto dialog = CreateOpenPictureDialog();
    dialog->SetFileName(picture);
    QImage shot;
    QString label;
    bool listed = false;
    QTimer::singleShot(0, dialog.get(), [&] {
        // Wait until the folder is listed, as the operator would.
        auto* files = dialog->findChild<QListView*>("listView");
        listed = files && QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) >= 3; }, 20000);
        // The preview follows the selected file.
        QTest::qWaitFor([&] { return dialog->Preview()->PictureLabel()->text() == expectedLabel; }, 20000);
        shot = grabImage(dialog.get());
        label = dialog->Preview()->PictureLabel()->text();
        dialog->reject();
    });
    dialog->Execute();

    EXPECT_TRUE(listed);
    ASSERT_TRUE(shot.save(kShots + "/open-picture-dialog.png"));
    EXPECT_EQ(label, expectedLabel);
}

} // namespace
