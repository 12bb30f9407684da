#pragma once

#include "lists/NumberGenerator.h"

#include <QDialog>

class Database;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TUpDownEdit;

// "自动生成号码": numbered records over a range for the current list. The fields keep
// their values between uses.
class TfrmGenerateNumber final : public QDialog {
    Q_OBJECT
public:
    TfrmGenerateNumber(Database& db, Prompts& prompts, QWidget* parent = nullptr);

    // The list the records go to; the buttons are enabled again.
    void setGroup(int groupId);
    // The fields as a generation request.
    NumberGeneration settings() const;
    qint64 appended() const { return m_appended; }

    void btOKClick();

    TUpDownEdit* edKSSZ = nullptr;
    TUpDownEdit* edJSSZ = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TUpDownEdit* edWS = nullptr;
    QLineEdit* edQZ = nullptr;
    QLineEdit* edHZ = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* edFZXX = nullptr;
    QLabel* lbYL = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldsChanged();
    void widenForEnd();

    Database& m_db;
    Prompts& m_prompts;
    int m_groupId = 0;
    qint64 m_appended = 0;
};
