/*
 * Lets the operator void winners of one drawn round. On every show, FormShow lists the rounds that
 * still have valid winners. Choosing a round in ComboBox1 reloads its winners into the grid with a
 * tick column, and ComboBox2 offers the per-round count of an added draw. OK turns the ticks into
 * a RoundWinner list, marks those winners void through RoundInvalidation, and keeps the voided and
 * per-round counts for the caller to read after the dialog closes. The added-draw checkbox is read
 * from the settings on show and written back on close.
 */
#include "winners/InvalidWinnerDialog.h"

#include "core/Settings.h"
#include "db/DbError.h"
#include "platform/Prompts.h"
#include "winners/DialogGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmInvalidWinnerDialog::TfrmInvalidWinnerDialog(Database& db, TSettings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_db(db), m_settings(settings), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("作废中奖名额"));
    // With only the title hint, the title bar shows no close button, so the dialog ends through
    // OK, Cancel or the dialog's own key handling.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(400, 480);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请在列表中选择需要作废的中奖者(在后面打勾)"), this), 1);
    cbSelectAll = new QCheckBox(QStringLiteral("全选"), this);
    top->addWidget(cbSelectAll);
    layout->addLayout(top);
    grid = DialogGrid::make(this, {QStringLiteral("中奖者"), QStringLiteral("作废")});
    // The tick column stays 50 pixels wide while the winner column stretches.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grid->setColumnWidth(1, 50);
    layout->addWidget(grid, 1);
    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("选择中奖名单："), this));
    ComboBox1 = new QComboBox(this);
    choose->addWidget(ComboBox1, 1);
    layout->addLayout(choose);
    auto* added = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("作废后立即进行补抽"), this);
    ComboBox2 = new QComboBox(this);
    added->addWidget(CheckBox1);
    added->addWidget(ComboBox2, 1);
    layout->addLayout(added);
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("说明"), this);
    buttons->addWidget(help);
    buttons->addStretch(1);
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(btOK);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // addItem emits currentIndexChanged while FormShow is still filling the list; m_loading keeps
    // that from reading winners before the list is complete.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            ComboBox1Change();
    });
    connect(cbSelectAll, &QCheckBox::clicked, this, &TfrmInvalidWinnerDialog::cbSelectAllClick);
    // The per-round choice is visible only while an added draw is asked for.
    connect(CheckBox1, &QCheckBox::toggled, ComboBox2, &QWidget::setVisible);
    // Any tick change repaints the rows, so ticked winners stand out.
    connect(grid, &QTableWidget::itemChanged, this, [this] { paintTicks(); });
    connect(help, &QPushButton::clicked, this, &TfrmInvalidWinnerDialog::btHelpClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmInvalidWinnerDialog::btOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmInvalidWinnerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmInvalidWinnerDialog::FormShow()
{
    // Clears the results first, so a show that ends in Cancel does not report the counts of an
    // earlier OK.
    m_voided = 0;
    m_perDraw = 0;
    m_loading = true;
    ComboBox1->clear();
    try {
        m_rounds = RoundInvalidation::rounds(m_db, m_settings.LotteryOrder);
    } catch (const DbError& e) {
        m_rounds.clear();
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    for (const TPrizeItem& item : m_rounds)
        ComboBox1->addItem(item.caption());
    m_loading = false;
    CheckBox1->setChecked(m_settings.AfterInvalidExecAdded);
    // Set directly because setChecked emits toggled only when the state actually changes.
    ComboBox2->setVisible(CheckBox1->isChecked());
    // After filling, the index is already 0, or -1 when there are no rounds, so this emits
    // nothing; the explicit call below loads the first round's winners.
    ComboBox1->setCurrentIndex(m_rounds.isEmpty() ? -1 : 0);
    ComboBox1Change();
}

void TfrmInvalidWinnerDialog::ComboBox1Change()
{
    cbSelectAll->setChecked(false);
    btOK->setEnabled(false);
    grid->setHorizontalHeaderLabels({QStringLiteral("中奖者"), QStringLiteral("作废")});
    m_winners.clear();
    const TPrizeItem* item = chosenRound();
    if (item) {
        try {
            m_winners = RoundInvalidation::winnersOf(m_db, item->prizeId, item->batchNo);
        } catch (const DbError& e) {
            m_prompts.InfoBox(e.message(), MessageIcon::Error);
        }
    }
    // Blocks itemChanged while rows are built, so paintTicks runs once at the end instead of once
    // per cell.
    const QSignalBlocker block(grid);
    grid->setRowCount(static_cast<int>(m_winners.size()));
    // Row i holds m_winners[i]; tickedState reads the ticks back by that same position.
    for (int i = 0; i < m_winners.size(); ++i) {
        grid->setItem(i, 0, DialogGrid::readOnlyItem(m_winners[i].number));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(m_winners[i].ticked ? Qt::Checked : Qt::Unchecked);
        grid->setItem(i, 1, tick);
    }
    btOK->setEnabled(!m_winners.isEmpty());
    // winnersOf returns a lone winner already ticked, so the select-all box is checked to match.
    if (m_winners.size() == 1)
        cbSelectAll->setChecked(true);
    if (item)
        grid->setHorizontalHeaderLabels({RoundInvalidation::columnCaption(*item, static_cast<int>(m_winners.size())),
                                         QStringLiteral("作废")});
    ComboBox2->clear();
    // With 3 winners the list holds the all-at-once item and then 1 to 3 per round, so index k
    // means k per round.
    ComboBox2->addItems(RoundInvalidation::perDrawChoices(static_cast<int>(m_winners.size())));
    ComboBox2->setCurrentIndex(0);
    paintTicks();
}

void TfrmInvalidWinnerDialog::cbSelectAllClick()
{
    const Qt::CheckState state = cbSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    // Signals are blocked while every box changes, and the rows are repainted once afterwards.
    const QSignalBlocker block(grid);
    for (int i = 0; i < grid->rowCount(); ++i)
        grid->item(i, 1)->setCheckState(state);
    paintTicks();
}

void TfrmInvalidWinnerDialog::paintTicks()
{
    // Changing cell colours raises itemChanged, which is connected back to paintTicks; blocking it
    // stops the recursion.
    const QSignalBlocker block(grid);
    const QBrush tipBase = palette().toolTipBase();
    for (int i = 0; i < grid->rowCount(); ++i) {
        const bool ticked = grid->item(i, 1) && grid->item(i, 1)->checkState() == Qt::Checked;
        for (int c = 0; c < 2; ++c) {
            if (QTableWidgetItem* cell = grid->item(i, c)) {
                // Ticked rows get the tooltip background with black text; unticked rows go back to
                // the default brushes.
                cell->setBackground(ticked ? tipBase : QBrush());
                cell->setForeground(ticked ? QBrush(Qt::black) : QBrush());
            }
        }
    }
}

QList<RoundWinner> TfrmInvalidWinnerDialog::tickedState() const
{
    QList<RoundWinner> winners = m_winners;
    // Copies the loaded winners and overwrites only their ticked flag from the tick column of the
    // same row.
    for (int i = 0; i < winners.size() && i < grid->rowCount(); ++i)
        winners[i].ticked = grid->item(i, 1)->checkState() == Qt::Checked;
    return winners;
}

void TfrmInvalidWinnerDialog::btOKClick()
{
    const QList<RoundWinner> winners = tickedState();
    const int ticked = static_cast<int>(std::count_if(winners.begin(), winners.end(),
                                                      [](const RoundWinner& w) { return w.ticked; }));
    if (ticked == 0) {
        m_prompts.InfoBox(QStringLiteral("请选择需要作废的记录！请在后面打勾。"));
        return;
    }
    try {
        // If the database fails, nothing is marked and the dialog stays open.
        m_voided = RoundInvalidation::markTicked(m_db, winners);
    } catch (const DbError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return;
    }
    // Example: 2 voided with ComboBox2 at index 5 gives 2 per round; index 0 means all at once.
    m_perDraw = RoundInvalidation::perDrawCount(ComboBox2->currentIndex(), m_voided);
    accept();
}

void TfrmInvalidWinnerDialog::btHelpClick()
{
    m_prompts.InfoBox(RoundInvalidation::explanation(CheckBox1->text()), MessageIcon::Information);
}

void TfrmInvalidWinnerDialog::done(int result)
{
    // done runs for both accept and reject, so the checkbox choice is kept even after Cancel.
    m_settings.AfterInvalidExecAdded = CheckBox1->isChecked();
    QDialog::done(result);
}

const TPrizeItem* TfrmInvalidWinnerDialog::chosenRound() const
{
    const int i = ComboBox1->currentIndex();
    // Returns null when no round is chosen or the index lies outside the loaded list.
    return i >= 0 && i < m_rounds.size() ? &m_rounds[i] : nullptr;
}

bool TfrmInvalidWinnerDialog::addedDrawWanted() const
{
    return CheckBox1->isChecked();
}
