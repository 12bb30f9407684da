/*
 * Edits the zone-number filter, a comparison code 0 to 6 where 0 means none, plus a value.
 * Changing the comparison passes the value through valueForComparison and enables or disables the
 * related widgets. Every change redraws the description label. OK, Esc (through reject) and the
 * window's close button all go through closeCheck, so the dialog cannot close on an incomplete or
 * invalid filter. Closing by the close button also reports Accepted.
 */
#include "prizes/PrizeFilterListEdit.h"

#include "platform/Prompts.h"
#include "prizes/PrizeRules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrizeFilterListEdit::TfrmPrizeFilterListEdit(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("设置名单筛选条件"));
    auto* layout = new QVBoxLayout(this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("筛选条件：  区号"), this));
    cbFilterComp = new QComboBox(this);
    // Item index is the comparison code returned by comparison(); the empty item 0 means no
    // filter.
    cbFilterComp->addItems({QString(), QStringLiteral("＝(等于)"), QStringLiteral("≠(不等于)"),
                            QStringLiteral("＞(大于)"), QStringLiteral("≥(大于或等于)"),
                            QStringLiteral("＜(小于)"), QStringLiteral("≤(小于或等于)")});
    row->addWidget(cbFilterComp);
    edFilterValue = new QLineEdit(this);
    // eventFilter drops printable keys the current comparison does not allow.
    edFilterValue->installEventFilter(this);
    row->addWidget(edFilterValue, 1);
    layout->addLayout(row);

    lbCommaHint = new QLabel(QStringLiteral("多个数字请用逗号分隔 (如：“1,2,5”)"), this);
    layout->addWidget(lbCommaHint);
    Label4 = new QLabel(this);
    layout->addWidget(Label4);

    for (const char* line : {"如果您需要为每个奖项分配不同的抽奖人员，请按以下操作：",
                             "1.请在抽奖名单中设置每个记录的“区号”(可以是任意数字)。",
                             "2.然后在每个奖项中根据“区号”设置相应的筛选条件，",
                             " (例如：“区号 = 1, 3, 4”、“区号 > 3”、“区号 < 5”等)。"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    auto* tipBox = new QGroupBox(QStringLiteral("提示："), this);
    auto* tipLayout = new QVBoxLayout(tipBox);
    tipLayout->addWidget(new QLabel(QStringLiteral("在“抽奖名单管理”中点击“设置区号”按钮可以批量设置区号"), tipBox));
    layout->addWidget(tipBox);

    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    layout->addLayout(buttons);

    connect(cbFilterComp, &QComboBox::currentIndexChanged, this, [this] { cbFilterCompChange(); });
    connect(edFilterValue, &QLineEdit::textChanged, this, [this] { refreshWords(); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    // Sets the enabled states and the label for the initial empty comparison.
    cbFilterCompChange();
}

void TfrmPrizeFilterListEdit::setFilter(int comparison, const QString& value)
{
    // Codes outside 0 to 6 become 0, no filter.
    cbFilterComp->setCurrentIndex(comparison >= 0 && comparison <= 6 ? comparison : 0);
    edFilterValue->setText(value);
    // Called directly because setting the same index emits no change signal, while the new value
    // may still need adjusting to the comparison.
    cbFilterCompChange();
}

int TfrmPrizeFilterListEdit::comparison() const { return std::max(cbFilterComp->currentIndex(), 0); }
QString TfrmPrizeFilterListEdit::value() const { return edFilterValue->text(); }
QString TfrmPrizeFilterListEdit::filterText() const { return filterWords(comparison(), value()); }

void TfrmPrizeFilterListEdit::cbFilterCompChange()
{
    const int c = comparison();
    // Text is set only when it differs, avoiding a needless textChanged and redraw.
    const QString kept = valueForComparison(c, edFilterValue->text());
    if (kept != edFilterValue->text())
        edFilterValue->setText(kept);
    // The comma hint applies only to = and ≠, codes 1 and 2, which take lists of numbers.
    lbCommaHint->setEnabled(c == 1 || c == 2);
    edFilterValue->setEnabled(c != 0);
    refreshWords();
}

void TfrmPrizeFilterListEdit::refreshWords()
{
    const QString words = filterText();
    Label4->setText(words.isEmpty() ? QStringLiteral("(无筛选条件)") : words);
}

bool TfrmPrizeFilterListEdit::closeCheck()
{
    switch (checkFilterOnClose(comparison(), value())) {
    case FilterCloseCheck::Accepted:
        return true;
    case FilterCloseCheck::Incomplete:
        m_prompts.InfoBox(QStringLiteral("当前定义的筛选条件不完整！"));
        // Resetting to no filter disables the value field through the change signal, but this
        // close is still refused.
        cbFilterComp->setCurrentIndex(0);
        return false;
    case FilterCloseCheck::Invalid:
        m_prompts.InfoBox(QStringLiteral("当前定义的筛选数值无效！"));
        if (edFilterValue->isEnabled())
            edFilterValue->setFocus();
        return false;
    }
    return false;
}

void TfrmPrizeFilterListEdit::btOKClick()
{
    if (closeCheck())
        accept();
}

// Esc is routed through the OK check, so the dialog cannot be cancelled around validation.
void TfrmPrizeFilterListEdit::reject() { btOKClick(); }

void TfrmPrizeFilterListEdit::showEvent(QShowEvent* event)
{
    cbFilterCompChange();
    QDialog::showEvent(event);
}

void TfrmPrizeFilterListEdit::closeEvent(QCloseEvent* event)
{
    if (closeCheck()) {
        // Makes exec report Accepted when the window is closed by the close button after a
        // successful check.
        setResult(QDialog::Accepted);
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfrmPrizeFilterListEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edFilterValue && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing and moving keys pass; of the printable ones only digits, spaces and,
        // for the list comparisons, commas.
        if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)
            && !filterKeyAccepted(comparison(), text[0]))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
