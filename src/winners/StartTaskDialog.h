#pragma once

#include "core/PrizeFile.h"

#include <QDialog>

class QComboBox;

// "重新开始抽奖任务": which prize (or all) to clear and draw again.
class TfrmStartTaskDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartTaskDialog(const TPrizeTable& prizes, QWidget* parent = nullptr);

    void FormShow();
    // The chosen item: 0 all prizes, i ≥ 1 prize i − 1.
    int chosenItem() const;

    QComboBox* cbPrize = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TPrizeTable& m_prizes;
};
