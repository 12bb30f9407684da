/*
 * Builds and drives the batch zone-number dialog: start row, end row and zone fields, a clear box,
 * and OK and Cancel. setGroup must run before each showing to set the list, widen the row limits
 * to its record count and re-enable the buttons. OK checks the range, writes the zones through
 * ZoneNumbers::setZones and accepts. The result of setZones is left in m_changed.
 */
#include "listwin/UpdateZoneNo.h"

#include "access/DialogParts.h"
#include "access/UpDownEdit.h"
#include "db/Database.h"
#include "lists/ZoneNumbers.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

QGroupBox* explanation(QWidget* parent)
{
    auto* group = new QGroupBox(ZoneNumbers::kExplainTitle, parent);
    auto* layout = new QVBoxLayout(group);
    for (const QString& line : ZoneNumbers::kExplainLines)
        layout->addWidget(new QLabel(line, group));
    return group;
}

} // namespace

TfrmUpdateZoneNo::TfrmUpdateZoneNo(Database& db, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("批量设置区号"));
    auto number = [this](int min, int max, int value) {
        auto* field = new TUpDownEdit(this);
        field->setMax(max);
        field->setMin(min);
        field->setValue(value);
        return field;
    };
    // Both row fields allow only 1 until setGroup raises their maximum.
    edKSH = number(1, 1, 1);
    edJSH = number(1, 1, 1);
    edQH = number(0, ZoneNumbers::kMaxZone, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("清除区号"), this);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    BitBtn1->setDefault(true);

    auto* range = new QGroupBox(ZoneNumbers::kRangeTitle, this);
    auto* grid = new QGridLayout(range);
    grid->addWidget(new QLabel(QStringLiteral("起始行："), range), 0, 0);
    grid->addWidget(edKSH, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("结束行："), range), 1, 0);
    grid->addWidget(edJSH, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("设置区号："), range), 2, 0);
    grid->addWidget(edQH, 2, 1);
    grid->addWidget(CheckBox1, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation(this));
    layout->addWidget(range);
    layout->addLayout(buttons);

    // A checked clear box disables the zone field, because its value is then ignored and no zone
    // is passed.
    connect(CheckBox1, &QCheckBox::toggled, edQH, [this](bool on) { edQH->setEnabled(!on); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmUpdateZoneNo::btOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUpdateZoneNo::setGroup(int groupId, qint64 recordCount)
{
    m_groupId = groupId;
    m_changed = 0;
    // An empty list still allows row 1, and counts beyond int range are capped.
    const int maximum = int(std::clamp<qint64>(recordCount, 1, INT_MAX));
    edKSH->setMax(maximum);
    edJSH->setMax(maximum);
    // A successful OK leaves both buttons disabled, so each new use must re-enable them here.
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
}

void TfrmUpdateZoneNo::btOKClick()
{
    const qint64 start = edKSH->Value(), end = edJSH->Value();
    // check returns a message for an invalid range; the dialog then stays open with nothing
    // written.
    if (const QString problem = ZoneNumbers::check(start, end); !problem.isEmpty()) {
        m_prompts.InfoBox(problem);
        return;
    }
    // The buttons are disabled during the write so a second click cannot start another run.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_changed = ZoneNumbers::setZones(m_db, m_groupId, start, end,
                                          CheckBox1->isChecked() ? std::nullopt
                                                                 : std::optional<int>(edQH->Value()));
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        BitBtn1->setEnabled(true);
        BitBtn2->setEnabled(true);
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return;
    }
    // The cursor is restored before accept, so every path that set it also restores it.
    QApplication::restoreOverrideCursor();
    accept();
}
