/*
 * Builds the retype dialog: a label, a masked field and OK and Cancel buttons. confirm runs the
 * dialog modally and compares the retyped text with the given password, reporting a mismatch
 * through Prompts. showEvent empties and focuses the field each time the program shows the dialog.
 */
#include "access/CheckPassword.h"

#include "access/DialogParts.h"
#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmCheckPassword::TfrmCheckPassword(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("输入密码"));

    Label1 = new QLabel(QStringLiteral("请再次输入密码："), this);
    Edit1 = makeMaskedEdit(this);
    btOK = makeDialogButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    btCancel = makeDialogButton(QStringLiteral("取消(&C)"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A fixed size constraint holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCheckPassword::confirm(const QString& newPassword)
{
    // Cancel or closing the dialog gives false without a message.
    if (exec() != Accepted)
        return false;
    // Both texts are what the operator just typed; nothing stored is compared here.
    if (Edit1->text() == newPassword)
        return true;
    m_prompts.InfoBox(QStringLiteral("两次密码输入不一致，请重新输入！"), MessageIcon::Exclamation);
    return false;
}

void TfrmCheckPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system keep what was typed; only shows the program asks for,
    // such as exec's, clear the field.
    if (event->spontaneous())
        return;
    Edit1->clear();
    Edit1->setFocus();
}
