/*
 * Runs the screen-lock dialog. It has no title-bar buttons, refuses close events and ignores
 * reject, so the only way out is BitBtn1Click accepting a password in General mode; that clears
 * the lock flag, emits unlocked and then accepts. Each non-spontaneous show sets the flag, clears
 * the entry, and shows the red hint only while neither the administrator nor the user password is
 * set.
 */
#include "access/InputLockPassword.h"

#include "access/DialogParts.h"
#include "access/PasswordPolicy.h"
#include "core/Settings.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmInputLockPassword::TfrmInputLockPassword(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("屏幕保护"));
    removeTitleBarButtons(this);
    keepAboveTheProgram(this);

    Label1 = new QLabel(QStringLiteral("当前屏幕已被锁定，请输入开锁密码："), this);
    Label2 = new QLabel(
        QStringLiteral("默认密码为空，请在“系统选项设置”->“高级”页面中设置密码"), this);
    Label2->setStyleSheet(QStringLiteral("color: #800000;"));
    Edit1 = makeMaskedEdit(this);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setDefault(true);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(Label1);
    fields->addWidget(Edit1);
    fields->addWidget(Label2);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(makeSystemPicture(QStringLiteral("lock.png"), this), 0, Qt::AlignTop);
    top->addLayout(fields, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmInputLockPassword::BitBtn1Click);
}

void TfrmInputLockPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bringToFront(this);
    if (event->spontaneous())
        return;
    m_locked = true;
    const TSettings& s = settings();
    // The hint shows in exactly the case where passwordAccepted lets an empty entry through.
    Label2->setVisible(s.AdminPassword.isEmpty() && s.UserPassword.isEmpty());
    Edit1->clear();
    Edit1->setFocus();
}

void TfrmInputLockPassword::closeEvent(QCloseEvent* event)
{
    // Every close event is refused, so the window's close command cannot dismiss the lock.
    event->ignore();
}

void TfrmInputLockPassword::BitBtn1Click()
{
    if (passwordAccepted(Edit1->text(), PasswordMode::General, settings())) {
        // The flag is cleared and unlocked is emitted before accept, so listeners see the unlocked
        // state before the modal run returns.
        m_locked = false;
        emit unlocked();
        accept();
        return;
    }
    m_prompts.InfoBox(QStringLiteral("密码错误，请重新输入！"), MessageIcon::Exclamation);
    Edit1->clear();
    // A wrong entry is cleared. Focus goes back to the field only if it can still take it after
    // the message box.
    if (Edit1->isVisible() && Edit1->isEnabled())
        Edit1->setFocus();
}
