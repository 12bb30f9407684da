/*
 * Hosts a TPrizePage in a dialog and writes its rows back through applyPrizeRows. The page's
 * changed signal enables Apply. Applying first runs the saveSettings hook, then writes the rows,
 * then refills the page from the target's table and runs the applied hook.
 */
#include "prizes/PrizeSetup.h"

#include "core/IniError.h"
#include "db/DbError.h"
#include "platform/Prompts.h"
#include "prizes/PrizePage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrizeSetup::TfrmPrizeSetup(PrizeTableTarget target, TfrmPrizeEdit& editor, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_target(target), m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("奖项设置"));
    resize(720, 460);
    auto* layout = new QVBoxLayout(this);
    m_page = new TPrizePage(target.prompts, editor, this);
    layout->addWidget(m_page, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btApply = new QPushButton(QStringLiteral("应用(&U)"), this);
    btCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    for (QPushButton* b : {btOK, btApply, btCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    btApply->setEnabled(false);
    // Apply stays disabled until the page reports an edit.
    connect(m_page, &TPrizePage::changed, this, [this] { btApply->setEnabled(true); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btApply, &QPushButton::clicked, this, [this] { btApplyClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrizeSetup::prepare()
{
    m_page->fill(m_target.prizes);
    btApply->setEnabled(false);
}

bool TfrmPrizeSetup::btApplyClick()
{
    // Only IniError and DbError are shown and absorbed here; any other exception propagates to the
    // caller.
    try {
        if (m_hooks.saveSettings)
            m_hooks.saveSettings();
        if (!applyPrizeRows(m_page->rows(), m_target))
            return false;
    } catch (const IniError& e) {
        m_target.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    } catch (const DbError& e) {
        m_target.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // The rows now stand for the new table: their positions are the new ones.
    const int selected = m_page->selectedRow();
    // fill resets every origin to the new table positions and selects row 0, so the earlier
    // selection is restored afterwards.
    m_page->fill(m_target.prizes);
    m_page->selectRow(selected);
    btApply->setEnabled(false);
    if (m_hooks.applied)
        m_hooks.applied();
    return true;
}

void TfrmPrizeSetup::btOKClick()
{
    // OK closes the dialog only after a successful apply; Cancel rejects without writing anything.
    if (btApplyClick())
        accept();
}
