/*
 * Shows the last recorded round and deletes it on OK. FormShow loads the round through
 * UndoRound::load at every show. btOKClick applies that same loaded round, so the rows deleted are
 * the rows the grid listed.
 */
#include "winners/UndoLotteryDialog.h"

#include "core/IniError.h"
#include "db/DbError.h"
#include "platform/Prompts.h"
#include "winners/DialogGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmUndoLotteryDialog::TfrmUndoLotteryDialog(Database& db, TPrizeTable& prizes, TIniFileEx& prizeStore,
                                             Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_db(db), m_prizes(prizes), m_prizeStore(prizeStore), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("撤销抽奖结果"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(360, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("执行此操作将撤消最后一轮抽奖结果(删除以下中奖记录)"), this));
    m_grid = DialogGrid::make(this, {QStringLiteral("中奖者")});
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_count = new QLabel(this);
    buttons->addWidget(m_count, 1);
    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &TfrmUndoLotteryDialog::btOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUndoLotteryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmUndoLotteryDialog::FormShow()
{
    try {
        // Loaded again at every show, so the grid matches the winners recorded since the last
        // show.
        m_round = UndoRound::load(m_db);
    } catch (const DbError& e) {
        // On a read error the round is empty, which leaves an empty grid and disables OK.
        m_round = LastRound();
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    // The header names the prize and round, or shows only 中奖者 when there is no round.
    m_grid->setHorizontalHeaderLabels({m_round.columnCaption()});
    m_grid->setRowCount(m_round.count());
    for (int i = 0; i < m_round.count(); ++i)
        m_grid->setItem(i, 0, DialogGrid::readOnlyItem(m_round.numbers[i]));
    m_count->setText(m_round.countLabel());
    m_ok->setEnabled(!m_round.isEmpty());
}

void TfrmUndoLotteryDialog::btOKClick()
{
    // Guards a direct call while no round is loaded.
    if (m_round.isEmpty())
        return;
    try {
        UndoRound::apply(m_db, m_prizes, m_prizeStore, m_round);
    } catch (const DbError& e) {
        // A database failure keeps the dialog open, so the operator can try again or cancel.
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return;
    } catch (const IniError& e) {
        // The winners are gone; the count is right in memory and goes out with the
        // next save of the prize file.
        m_prompts.InfoBox(QString::fromUtf8(e.what()), MessageIcon::Error);
    }
    // Also reached after an IniError, because the winners are already deleted by then.
    accept();
}
