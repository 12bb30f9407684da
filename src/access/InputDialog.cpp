/*
 * Builds a modal one-line text prompt whose OK button is enabled only while the field is not
 * empty. run fills in the caption, the prompt and the starting text, runs the dialog, and writes
 * the edited text back only when the dialog was accepted.
 */
#include "access/InputDialog.h"

#include "access/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmInputDialog::TfrmInputDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("输入内容"));

    Label1 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setMinimumWidth(300);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Edit1, &QLineEdit::textChanged, this, &TfrmInputDialog::updateOk);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Called once here so OK starts disabled before any text arrives.
    updateOk();
}

bool TfrmInputDialog::run(const QString& caption, const QString& prompt, QString& text)
{
    setWindowTitle(caption);
    Label1->setText(prompt);
    Edit1->setText(text);
    if (exec() != Accepted)
        return false;
    text = Edit1->text();
    return true;
}

void TfrmInputDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising. Only
    // the show started by exec re-checks OK and puts focus in the field.
    if (event->spontaneous())
        return;
    updateOk();
    Edit1->setFocus();
}

void TfrmInputDialog::updateOk()
{
    BitBtn1->setEnabled(!Edit1->text().isEmpty());
}
