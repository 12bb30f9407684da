/*
 * Declares the dialog for adding winner places: a prize, a count of places and a per-round count,
 * which are read back after it is accepted.
 */
#pragma once

#include "core/PrizeFile.h"

#include <QDialog>

class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "补抽中奖名额": a prize, how many places to add and how many per round.
class TfrmAddedLottery final : public QDialog {
    Q_OBJECT
public:
    TfrmAddedLottery(const TPrizeTable& prizes, Prompts& prompts, QWidget* parent = nullptr);

    void FormShow();
    void btOKClick();

    int prizeIndex() const;
    int addedNumber() const;
    int eachDraw() const { return m_eachDraw; }

    QComboBox* cbPrize = nullptr;
    QSpinBox* edAddNumber = nullptr;
    QLineEdit* edAddEachDraw = nullptr;
    QLabel* lbHint = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateHint();

    // Held by reference, so the table must outlive the dialog; FormShow reads it on every show.
    const TPrizeTable& m_prizes;
    Prompts& m_prompts;
    int m_eachDraw = 0;
};
