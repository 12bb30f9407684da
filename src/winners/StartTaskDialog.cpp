/*
 * Asks which prize, or all prizes, to restart; the dialog only reports the choice and clears
 * nothing itself.
 */
#include "winners/StartTaskDialog.h"

#include "winners/CorrectionChoices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to the prize table, so the table must outlive the dialog; it is read again at
// every show.
TfrmStartTaskDialog::TfrmStartTaskDialog(const TPrizeTable& prizes, QWidget* parent)
    : QDialog(parent), m_prizes(prizes)
{
    setWindowTitle(QStringLiteral("重新开始抽奖任务"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral("执行此操作将清除您所选择奖项的中奖数据，不能恢复！"), this);
    warning->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(warning);
    layout->addWidget(new QLabel(QStringLiteral("请选择需要重新抽取的奖项："), this));
    cbPrize = new QComboBox(this);
    layout->addWidget(cbPrize);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // OK only accepts; the caller reads the choice afterwards through chosenItem.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmStartTaskDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmStartTaskDialog::FormShow()
{
    // Refilled at every show, so the finished markers follow the current prize table.
    cbPrize->clear();
    cbPrize->addItems(CorrectionChoices::restartPrizes(m_prizes));
    // Item 0 is the all-prizes entry, so it is the default choice.
    cbPrize->setCurrentIndex(0);
}

int TfrmStartTaskDialog::chosenItem() const
{
    // Gives -1 after Cancel, so the caller can tell that no choice was made.
    return result() == QDialog::Accepted ? cbPrize->currentIndex() : -1;
}
