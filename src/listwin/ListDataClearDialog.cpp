/*
 * Builds the dialog that chooses between clearing a whole list and deleting a range of its rows,
 * and turns the choice into a ListClear::Request. setGroup must come before each showing to give
 * the list ID and bound both row fields by the record count. OK runs ListClear::check and closes
 * the dialog only when that returns no message; otherwise the message is shown and the dialog
 * stays open.
 */
#include "listwin/ListDataClearDialog.h"

#include "access/DialogParts.h"
#include "access/UpDownEdit.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

TfrmListDataClearDialog::TfrmListDataClearDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("清空数据"));
    auto* warning = new QLabel(ListClear::kWarning, this);
    warning->setStyleSheet(QStringLiteral("color: red"));
    auto* group = new QGroupBox(QStringLiteral("选择删除内容"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("清空名单内的全部数据"), group);
    RadioButton2 = new QRadioButton(QStringLiteral("删除指定范围内的数据"), group);
    RadioButton1->setChecked(true);
    // Both row fields start at 1 with maximum 1 until setGroup raises the maximum.
    auto number = [group] {
        auto* field = new TUpDownEdit(group);
        field->setMax(1);
        field->setMin(1);
        field->setValue(1);
        return field;
    };
    lbKSH = new QLabel(QStringLiteral("起始行："), group);
    lbJSH = new QLabel(QStringLiteral("结束行："), group);
    edKSH = number();
    edJSH = number();
    auto* grid = new QGridLayout(group);
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0, 1, 3);
    grid->addWidget(lbKSH, 2, 1);
    grid->addWidget(edKSH, 2, 2);
    grid->addWidget(lbJSH, 3, 1);
    grid->addWidget(edJSH, 3, 2);
    // Column 0 stays empty as an indent, so the row captions and fields sit under the radio
    // buttons.
    grid->setColumnMinimumWidth(0, 20);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Watching RadioButton2 alone is enough, because the two buttons share a parent and are
    // mutually exclusive.
    connect(RadioButton2, &QRadioButton::toggled, this, &TfrmListDataClearDialog::updateEnabled);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmListDataClearDialog::btOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the row fields' enabled state for the initial choice of the whole list.
    updateEnabled();
}

void TfrmListDataClearDialog::updateEnabled()
{
    const bool range = RadioButton2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lbKSH), static_cast<QWidget*>(lbJSH),
                       static_cast<QWidget*>(edKSH), static_cast<QWidget*>(edJSH)})
        w->setEnabled(range);
}

void TfrmListDataClearDialog::setGroup(int groupId, qint64 recordCount)
{
    m_groupId = groupId;
    // Clamped into int for the spin fields: an empty list still gives maximum 1, and 3,000,000,000
    // records give INT_MAX.
    const int maximum = int(std::clamp<qint64>(recordCount, 1, INT_MAX));
    edKSH->setMax(maximum);
    edJSH->setMax(maximum);
}

ListClear::Request TfrmListDataClearDialog::request() const
{
    ListClear::Request r;
    r.groupId = m_groupId;
    // The row fields are copied even when the whole list is chosen.
    r.all = RadioButton1->isChecked();
    r.startRow = edKSH->Value();
    r.endRow = edJSH->Value();
    return r;
}

void TfrmListDataClearDialog::btOKClick()
{
    if (const QString problem = ListClear::check(request()); !problem.isEmpty()) {
        m_prompts.InfoBox(problem);
        return;
    }
    accept();
}
