#pragma once

#include <QDialog>

class Database;
class Prompts;
class QCheckBox;
class QPushButton;
class TUpDownEdit;

// "批量设置区号": sets or clears the zone of a range of rows of the current list.
class TfrmUpdateZoneNo final : public QDialog {
    Q_OBJECT
public:
    TfrmUpdateZoneNo(Database& db, Prompts& prompts, QWidget* parent = nullptr);

    // Before each use: the list and its record count (the row fields' maximum).
    void setGroup(int groupId, qint64 recordCount);
    qint64 changed() const { return m_changed; }

    void btOKClick();

    TUpDownEdit* edKSH = nullptr;
    TUpDownEdit* edJSH = nullptr;
    TUpDownEdit* edQH = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    Database& m_db;
    Prompts& m_prompts;
    int m_groupId = 0;
    qint64 m_changed = 0;
};
