/*
 * Builds the dialog that turns a start and end number, a fixed width, a prefix, a suffix and an
 * exclusion rule into a NumberGeneration request, previews it live and runs generateNumbers on OK.
 * Every field change ends in fieldsChanged, which rebuilds the preview from settings(). Changes to
 * the end number or the fixed-width box first let widenForEnd raise the width. setGroup must come
 * before each showing, since it names the target list and re-enables the buttons a failed run
 * leaves disabled.
 */
#include "listwin/GenerateNumber.h"

#include "access/DialogParts.h"
#include "access/UpDownEdit.h"
#include "db/Database.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGenerateNumber::TfrmGenerateNumber(Database& db, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("自动生成号码"));
    // Each spin field gets minimum 0; the caller picks its maximum and starting value.
    auto number = [this](int max, int value) {
        auto* field = new TUpDownEdit(this);
        field->setMax(max);
        field->setMin(0);
        field->setValue(value);
        return field;
    };
    // Start and end share the same upper bound, kMaxNumber.
    edKSSZ = number(int(NumberGeneration::kMaxNumber), 1);
    edJSSZ = number(int(NumberGeneration::kMaxNumber), 1);
    CheckBox1 = new QCheckBox(QStringLiteral("显示固定位数(不足补0，如：000008)   "), this);
    CheckBox1->setChecked(true);
    edWS = number(NumberGeneration::kMaxWidth, 0);
    edQZ = new QLineEdit(this);
    edHZ = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("排除尾号(多个用逗号分隔)"), QStringLiteral("排除号码中包含数字(如:4)")});
    edFZXX = new QLineEdit(this);
    // Its keystrokes are checked in eventFilter before the field sees them.
    edFZXX->installEventFilter(this);
    lbYL = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    BitBtn1->setDefault(true);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a caption in column 0, the field in column 1 and an optional extra widget in column 2,
    // then moves to the next grid row.
    auto line = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    line(QStringLiteral("起始数字："), edKSSZ);
    line(QStringLiteral("结束数字："), edJSSZ);
    // The checkbox takes a row of its own across all three columns.
    grid->addWidget(CheckBox1, row++, 0, 1, 3);
    line(QStringLiteral("固定位数： "), edWS);
    line(QStringLiteral("前缀(可选)："), edQZ);
    line(QStringLiteral("后缀(可选)："), edHZ);
    line(QStringLiteral("辅助选项："), ComboBox1, edFZXX);
    line(QStringLiteral("生成数据："), lbYL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    for (TUpDownEdit* field : {edKSSZ, edWS})
        connect(field, &TUpDownEdit::OnChange, this, &TfrmGenerateNumber::fieldsChanged);
    // Unlike the start number, the end number may also widen the fixed width before the preview is
    // rebuilt.
    connect(edJSSZ, &TUpDownEdit::OnChange, this, [this] {
        widenForEnd();
        fieldsChanged();
    });
    // Turning fixed width off disables the width field; turning it on may raise the width to fit
    // the end number.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        edWS->setEnabled(on);
        widenForEnd();
        fieldsChanged();
    });
    for (QLineEdit* field : {edQZ, edHZ, edFZXX})
        connect(field, &QLineEdit::textChanged, this, &TfrmGenerateNumber::fieldsChanged);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmGenerateNumber::fieldsChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmGenerateNumber::btOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the preview once for the starting values.
    fieldsChanged();
}

void TfrmGenerateNumber::setGroup(int groupId)
{
    m_groupId = groupId;
    m_appended = 0;
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    ProgressBar1->setValue(0);
}

NumberGeneration TfrmGenerateNumber::settings() const
{
    NumberGeneration g;
    g.start = edKSSZ->text().toLongLong();
    g.end = edJSSZ->text().toLongLong();
    g.fixedWidth = CheckBox1->isChecked();
    g.width = edWS->Value();
    g.prefix = edQZ->text();
    g.suffix = edHZ->text();
    g.exclusionMode = ComboBox1->currentIndex();
    g.exclusion = edFZXX->text();
    return g;
}

void TfrmGenerateNumber::widenForEnd()
{
    if (!CheckBox1->isChecked())
        return;
    // The request computes the width its end number needs; the field is written only when that
    // differs from its current value.
    const int wanted = settings().widenedWidth();
    if (wanted != edWS->Value())
        edWS->setValue(wanted);
}

void TfrmGenerateNumber::fieldsChanged()
{
    // An empty start or end field leaves the preview blank instead of building one from a number
    // parsed as 0.
    lbYL->setText(edKSSZ->text().isEmpty() || edJSSZ->text().isEmpty() ? QString() : settings().preview());
}

bool TfrmGenerateNumber::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edFZXX && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QChar c;
        switch (key->key()) {
        // Backspace and Enter reach exclusionKeyAccepted as characters 8 and 13, so it can treat
        // them apart from typed text.
        case Qt::Key_Backspace: c = QChar(8); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: c = QChar(13); break;
        default: c = key->text().isEmpty() ? QChar() : key->text().at(0);
        }
        // Moving the cursor or selecting is no typing: let it through.
        if (c.isNull())
            return false;
        // A fully selected text tells exclusionKeyAccepted the key would replace everything rather
        // than add to it.
        const bool allSelected = edFZXX->hasSelectedText() && edFZXX->selectedText() == edFZXX->text();
        // Returning true swallows a key the exclusion rule refuses.
        return !exclusionKeyAccepted(edFZXX->text(), allSelected, c);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGenerateNumber::btOKClick()
{
    const NumberGeneration g = settings();
    if (const QString problem = g.check(); !problem.isEmpty()) {
        m_prompts.InfoBox(problem);
        return;
    }
    // Both buttons stay off during the run, while processEvents in the callback keeps repainting.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 100);
    GenerationResult result;
    try {
        result = generateNumbers(m_db, m_groupId, g, [this](qint64 done, qint64 total) {
            // For example, 250 of 1000 gives 25; a zero total counts as finished. The bar is set,
            // and the window repainted, only when the whole percent changes.
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (percent != ProgressBar1->value()) {
                ProgressBar1->setValue(percent);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            return true;
        });
    } catch (const DbError& e) {
        // The cursor is restored before the message, so the box does not show the wait cursor.
        QApplication::restoreOverrideCursor();
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Recorded even when the run reports an error, so the caller learns that some records were
    // added.
    m_appended = result.appended;
    if (!result.error.isEmpty()) {
        // The buttons stay disabled until the dialog is shown again; its close box closes it.
        m_prompts.InfoBox(result.error);
        return;
    }
    accept();
}
