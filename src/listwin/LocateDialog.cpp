/*
 * Builds the find dialog: a key field above right-aligned OK and Cancel buttons. OK is the default
 * button, so Enter accepts. Callers read text() after exec() returns Accepted.
 */
#include "listwin/LocateDialog.h"

#include "access/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLocateDialog::TfrmLocateDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("查找"));
    edKey = new QLineEdit(this);
    edKey->setMinimumWidth(220);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    BitBtn1->setDefault(true);
    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("查找内容："), this));
    field->addWidget(edKey);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmLocateDialog::text() const
{
    return edKey->text();
}

void TfrmLocateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edKey->setFocus();
    // This runs on every show, so reopening the dialog focuses the field and selects the previous
    // key, and typing replaces it.
    edKey->selectAll();
}
