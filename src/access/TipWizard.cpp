/*
 * Offers three choices in a dialog laid out with absolute geometry from the constants below. The
 * first button accepts; the other two show a help picture in the shared help window and reject.
 * The icon pictures above the buttons are created on each show the program requests and deleted on
 * each such hide. They are therefore reloaded from the systems folder every time and exist only
 * while the dialog is visible.
 */
#include "access/TipWizard.h"

#include "access/OperatHelp.h"
#include "core/AppFolders.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int ButtonTop = 124;
constexpr int ButtonWidth = 154;
constexpr int ButtonHeight = 32;
constexpr int FirstButtonLeft = 18;
constexpr int ButtonGap = 16;

} // namespace

TfrmTipWizard::TfrmTipWizard(TfrmOperatHelp& help, QWidget* parent)
    : QDialog(parent), m_help(help)
{
    setWindowTitle(QStringLiteral("操作提示"));

    auto* group = new QGroupBox(this);
    m_group = group;
    // Two margins, three buttons and two gaps: 2*18 + 3*154 + 2*16 = 530 px wide. The height is
    // 124 + 32 + 18 = 174 px.
    const int groupWidth = 2 * FirstButtonLeft + 3 * ButtonWidth + 2 * ButtonGap;
    group->setGeometry(12, 10, groupWidth, ButtonTop + ButtonHeight + 18);

    auto* text = new QLabel(QStringLiteral("当前奖项参数尚未设置，您可以选择以下操作："), group);
    text->move(FirstButtonLeft, 20);

    const QString captions[] = {QStringLiteral("生成抽奖演示数据"), QStringLiteral("查看文字抽奖说明"),
                                QStringLiteral("查看照片抽奖说明")};
    QPushButton** buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[i], group);
        // Without auto-default, Enter does not press whichever button has focus.
        button->setAutoDefault(false);
        button->setGeometry(FirstButtonLeft + i * (ButtonWidth + ButtonGap), ButtonTop, ButtonWidth,
                            ButtonHeight);
        *buttons[i] = button;
    }
    // Adds 12 px on each side horizontally and 10 px above and below the group.
    setFixedSize(group->width() + 24, group->height() + 20);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTipWizard::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmTipWizard::BitBtn3Click);
}

void TfrmTipWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Drops any leftover pictures so that repeated shows never stack labels.
    freePictures();
    const QPushButton* buttons[] = {BitBtn1, BitBtn2, BitBtn3};
    for (int i = 0; i < 3; ++i) {
        auto* picture = new QLabel(m_group);
        // Each 64 px picture is centred over its 154 px button, since (154 - 64) / 2 = 45.
        // Icon1.png to Icon3.png go left to right.
        picture->setGeometry(buttons[i]->x() + 45, 50, 64, 64);
        picture->setScaledContents(true);
        picture->setPixmap(
            QPixmap(appFolders().systemsFolder() + QStringLiteral("Icon%1.png").arg(i + 1)));
        // Children added to an already visible parent stay hidden until shown explicitly.
        picture->show();
        m_pictures.append(picture);
    }
}

void TfrmTipWizard::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    freePictures();
}

void TfrmTipWizard::freePictures()
{
    qDeleteAll(m_pictures);
    m_pictures.clear();
}

void TfrmTipWizard::BitBtn2Click()
{
    showHelp(QStringLiteral("Help_TextMode.png"));
}

void TfrmTipWizard::BitBtn3Click()
{
    showHelp(QStringLiteral("Help_PictureMode.png"));
}

void TfrmTipWizard::showHelp(const QString& pictureName)
{
    m_help.showPicture(appFolders().systemsFolder() + pictureName);
    // Rejecting makes run() return false, since asking for help is not a request for demonstration
    // data.
    reject();
}
