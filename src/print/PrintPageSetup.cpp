/*
 * Lays out the page-setup dialog: a title field, a paper list built from the paper choices,
 * portrait and landscape buttons and a font button. The caller fills it with setValues, runs it
 * and, on accept, reads the title, paperCode, landscape and font back. The font is kept in a
 * member, not in a control, so it changes only through btFontClick and the chooseFont hook.
 */
#include "print/PrintPageSetup.h"

#include "print/PaperSizes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgPrintPageSetup::TdlgPrintPageSetup(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    // The default hook opens the standard font dialog preset with the given font. It writes into
    // that font only on OK, so a cancel leaves the caller's font as it was.
    chooseFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };

    edTitle = new QLineEdit;
    cbPaper = new QComboBox;
    for (const PaperChoice& choice : paperChoices())
        cbPaper->addItem(choice.text, choice.code);
    rbPortrait = new QRadioButton(QStringLiteral("纵向(&P)"));
    rbLandscape = new QRadioButton(QStringLiteral("横向(&S)"));
    // Portrait is the starting choice until setValues sets the orientation.
    rbPortrait->setChecked(true);
    auto* btFont = new QPushButton(QStringLiteral("选择字体(&A)"));
    connect(btFont, &QPushButton::clicked, this, &TdlgPrintPageSetup::btFontClick);

    auto* orientation = new QHBoxLayout;
    orientation->addWidget(rbPortrait);
    orientation->addWidget(rbLandscape);
    orientation->addStretch();
    auto* basic = new QGroupBox(QStringLiteral("基本设置"));
    auto* basicLayout = new QFormLayout(basic);
    basicLayout->addRow(QStringLiteral("纸张大小："), cbPaper);
    basicLayout->addRow(QStringLiteral("纸张方向："), orientation);
    basicLayout->addRow(QString(), btFont);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* titleRow = new QFormLayout;
    titleRow->addRow(QStringLiteral("标题："), edTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(basic);
    layout->addWidget(buttons);
}

void TdlgPrintPageSetup::setValues(const QString& title, int paperCode, bool landscape, const QFont& font)
{
    edTitle->setText(title);
    cbPaper->setCurrentIndex(paperIndexOf(paperCode));
    (landscape ? rbLandscape : rbPortrait)->setChecked(true);
    m_font = font;
}

QString TdlgPrintPageSetup::title() const { return edTitle->text(); }

int TdlgPrintPageSetup::paperCode() const { return cbPaper->currentData().toInt(); }

bool TdlgPrintPageSetup::landscape() const { return rbLandscape->isChecked(); }

void TdlgPrintPageSetup::btFontClick()
{
    // Works on a copy, so m_font changes only when the hook reports OK. With no hook set, the
    // click does nothing.
    QFont font = m_font;
    if (chooseFont && chooseFont(font))
        m_font = font;
}
