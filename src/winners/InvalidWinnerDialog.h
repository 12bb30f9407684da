#pragma once

#include "winners/RoundInvalidation.h"

#include <QDialog>

class Database;
class Prompts;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
struct TSettings;

// "作废中奖名额": the operator ticks winners of one round; OK marks them void and can
// ask for an added draw of their places at once.
class TfrmInvalidWinnerDialog final : public QDialog {
    Q_OBJECT
public:
    TfrmInvalidWinnerDialog(Database& db, TSettings& settings, Prompts& prompts, QWidget* parent = nullptr);

    void FormShow();
    void ComboBox1Change();
    void cbSelectAllClick();
    void btOKClick();
    void btHelpClick();

    // After OK: the chosen round, how many were voided, the added draw's per-round count.
    const TPrizeItem* chosenRound() const;
    int voidedCount() const { return m_voided; }
    int perDraw() const { return m_perDraw; }
    bool addedDrawWanted() const;

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* cbSelectAll = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* btOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QList<RoundWinner> tickedState() const;
    void paintTicks();

    Database& m_db;
    TSettings& m_settings;
    Prompts& m_prompts;
    QList<TPrizeItem> m_rounds;
    QList<RoundWinner> m_winners;
    int m_voided = 0;
    int m_perDraw = 0;
    bool m_loading = false;
};
