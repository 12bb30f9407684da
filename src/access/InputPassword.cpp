/*
 * Implements the reusable password prompt. ask stores the mode and runs the dialog modally,
 * turning the exec result into a Result. Each non-spontaneous show sets the label text for the
 * mode, clears the entry and resets the failure count, so every run allows MaxFailures tries.
 * btOKClick ends the run with OK on a match, warns and retries while under the limit, and ends it
 * with Abort on the last failure; Cancel comes from the cancel button's reject.
 */
#include "access/InputPassword.h"

#include "access/DialogParts.h"
#include "core/Settings.h"
#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmInputPassword::TfrmInputPassword(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("密码验证"));
    removeTitleBarButtons(this);
    keepAboveTheProgram(this);

    Label1 = new QLabel(this);
    Edit1 = makeMaskedEdit(this);
    btOK = makeDialogButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    btCancel = makeDialogButton(QStringLiteral("取消(&C)"), this);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(Label1);
    fields->addWidget(Edit1);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(makeSystemPicture(QStringLiteral("lock.png"), this), 0, Qt::AlignTop);
    top->addLayout(fields, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btOK, &QPushButton::clicked, this, &TfrmInputPassword::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmInputPassword::Result TfrmInputPassword::ask(PasswordMode mode)
{
    setMode(mode);
    // exec returns the code passed to done, so 0, 1 and 3 map straight onto Cancel, OK and Abort.
    return Result(exec());
}

void TfrmInputPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bringToFront(this);
    if (event->spontaneous())   // shown again after being minimised: the run goes on
        return;
    Label1->setText(m_mode == PasswordMode::System ? QStringLiteral("请输入系统管理密码：")
                                                   : QStringLiteral("请输入验证密码："));
    Edit1->clear();
    Edit1->setFocus();
    m_failures = 0;
}

void TfrmInputPassword::btOKClick()
{
    if (passwordAccepted(Edit1->text(), m_mode, settings())) {
        done(OK);
        return;
    }
    // With MaxFailures at 3, the first two wrong entries warn and keep the dialog open. The third
    // raises m_failures to 3 and aborts.
    if (++m_failures < MaxFailures) {
        m_prompts.InfoBox(QStringLiteral("密码错误，请重新输入！"), MessageIcon::Exclamation);
        Edit1->setFocus();
        return;
    }
    m_prompts.InfoBox(QStringLiteral("密码错误，你无权登陆！"), MessageIcon::Exclamation);
    done(Abort);
}
