#pragma once

#include "lists/ListClear.h"

#include <QDialog>

class Prompts;
class QLabel;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

// "清空数据": all records of the current list or a range of its rows.
class TfrmListDataClearDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListDataClearDialog(Prompts& prompts, QWidget* parent = nullptr);

    // Before each use: the list and its record count (the row fields' maximum).
    void setGroup(int groupId, qint64 recordCount);
    ListClear::Request request() const;

    void btOKClick();

    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* lbKSH = nullptr;
    QLabel* lbJSH = nullptr;
    TUpDownEdit* edKSH = nullptr;
    TUpDownEdit* edJSH = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    void updateEnabled();

    Prompts& m_prompts;
    int m_groupId = 0;
};
