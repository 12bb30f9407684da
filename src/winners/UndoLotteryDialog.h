#pragma once

#include "core/PrizeFile.h"
#include "winners/UndoRound.h"

#include <QDialog>

class Database;
class Prompts;
class QLabel;
class QPushButton;
class QTableWidget;

// "撤销抽奖结果": shows the last recorded round and, on OK, deletes it and gives its
// places back to the prize.
class TfrmUndoLotteryDialog final : public QDialog {
    Q_OBJECT
public:
    TfrmUndoLotteryDialog(Database& db, TPrizeTable& prizes, TIniFileEx& prizeStore, Prompts& prompts,
                          QWidget* parent = nullptr);

    // Reads the last round into the grid (also run when the dialog shows).
    void FormShow();
    void btOKClick();

    const LastRound& round() const { return m_round; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* countLabel() const { return m_count; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Database& m_db;
    TPrizeTable& m_prizes;
    TIniFileEx& m_prizeStore;
    Prompts& m_prompts;
    LastRound m_round;
    QTableWidget* m_grid;
    QLabel* m_count;
    QPushButton* m_ok;
};
