/*
 * Builds the dialog for adding winner places to a prize. FormShow refills the prize list and
 * resets the inputs on every show. updateHint shows how many rounds the entered numbers give.
 * btOKClick validates through CorrectionChoices::checkAddedDraw and accepts only when there is no
 * error, and the caller then reads prizeIndex, addedNumber and eachDraw.
 */
#include "winners/AddedLottery.h"

#include "platform/Prompts.h"
#include "winners/CorrectionChoices.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmAddedLottery::TfrmAddedLottery(const TPrizeTable& prizes, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prizes(prizes), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("补抽中奖名额"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("补抽选项"), this);
    auto* form = new QFormLayout(group);
    cbPrize = new QComboBox(group);
    form->addRow(QStringLiteral("补抽奖项："), cbPrize);
    edAddNumber = new QSpinBox(group);
    edAddNumber->setRange(1, 100);
    form->addRow(QStringLiteral("补抽名额："), edAddNumber);
    auto* each = new QHBoxLayout;
    edAddEachDraw = new QLineEdit(group);
    // The validator limits typing to whole numbers from 0 to 32767; an empty text is still allowed
    // and is left to checkAddedDraw.
    edAddEachDraw->setValidator(new QIntValidator(0, 32767, edAddEachDraw));
    lbHint = new QLabel(group);
    each->addWidget(edAddEachDraw);
    each->addWidget(lbHint);
    form->addRow(QStringLiteral("每次抽取："), each);
    form->addRow(new QLabel(QStringLiteral("提示：在“中奖名单管理”可以作废已中奖人员"), group));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Both inputs feed the hint, so it follows every edit.
    connect(edAddNumber, &QSpinBox::valueChanged, this, &TfrmAddedLottery::updateHint);
    connect(edAddEachDraw, &QLineEdit::textChanged, this, &TfrmAddedLottery::updateHint);
    connect(ok, &QPushButton::clicked, this, &TfrmAddedLottery::btOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAddedLottery::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Resets the dialog each time it opens, so values from an earlier use never carry over.
    FormShow();
}

void TfrmAddedLottery::FormShow()
{
    cbPrize->clear();
    cbPrize->addItems(CorrectionChoices::addedDrawPrizes(m_prizes));
    // With no prizes nothing is selected, and prizeIndex() returns -1.
    cbPrize->setCurrentIndex(m_prizes.isEmpty() ? -1 : 0);
    edAddNumber->setValue(1);
    edAddEachDraw->clear();
    // eachDraw() stays 0 until OK is accepted.
    m_eachDraw = 0;
    updateHint();
}

void TfrmAddedLottery::updateHint()
{
    lbHint->setText(CorrectionChoices::addedDrawHint(edAddNumber->value(), edAddEachDraw->text().toInt()));
}

void TfrmAddedLottery::btOKClick()
{
    const CorrectionChoices::AddedDrawCheck check =
        CorrectionChoices::checkAddedDraw({edAddNumber->value(), edAddEachDraw->text()});
    if (!check.error.isEmpty()) {
        m_prompts.InfoBox(check.error);
        if (check.focusEachDraw)
            edAddEachDraw->setFocus();
        return;
    }
    m_eachDraw = check.eachDraw;
    // Writes the checked count back into the field; for example, an empty field with one place
    // becomes "1".
    edAddEachDraw->setText(QString::number(m_eachDraw));
    accept();
}

int TfrmAddedLottery::prizeIndex() const { return cbPrize->currentIndex(); }
int TfrmAddedLottery::addedNumber() const { return edAddNumber->value(); }
