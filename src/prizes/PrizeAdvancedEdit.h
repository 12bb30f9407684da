#pragma once

#include "prizes/CandidateNumbers.h"
#include "prizes/PrizeRules.h"

#include <QDialog>

#include <functional>
#include <optional>

class Database;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TUpDownEdit;
struct TSettings;

// "高级设置" of one prize: its designated winners, its excluded participants, its zone
// quota rules, and the global options of designation.
class TfrmPrizeAdvancedEdit final : public QDialog {
    Q_OBJECT
public:
    TfrmPrizeAdvancedEdit(Prompts& prompts, Database& db, TSettings& settings, QWidget* parent = nullptr);

    // What the prize dialog sets before showing it: the prize's name, round count and
    // per-round quota, where its candidates come from, and whether they must be read
    // again.
    void prepare(const QString& prizeName, int rounds, int eachDraw, const CandidateSource& source, bool reload);
    // The prize's three lists as stored; rule lines that hold no rule are reported and
    // left out.
    void setLists(const QStringList& designated, const QStringList& excluded, const QStringList& rules);
    QStringList designatedLines() const;
    QStringList excludedLines() const;
    QStringList ruleLines() const;

    // How "选择导入文件" asks for a file (a test answers it); empty: cancelled.
    std::function<QString()> chooseImportFile;
    // The numbers of a workbook or database file, through the list import's setup dialog;
    // none when the dialog was cancelled or the file could not be read (a test answers it).
    std::function<std::optional<QStringList>(const QString& path)> readWorkbookNumbers;

    QTabWidget* PageControl1 = nullptr;
    // Designated winners.
    QLabel* lbPrize1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    TUpDownEdit* UpDownEdit1 = nullptr;
    QLabel* lbMessage = nullptr;
    QPushButton* btAdd1 = nullptr;
    QPushButton* btDelete1 = nullptr;
    QPushButton* btClear1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QCheckBox* ckRandomDefaultList = nullptr;
    // Excluded participants.
    QLabel* lbPrize2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* btAdd2 = nullptr;
    QPushButton* btDelete2 = nullptr;
    QPushButton* btClear2 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    // Quota rules.
    TUpDownEdit* edZoneNo = nullptr;
    TUpDownEdit* edNumber = nullptr;
    TUpDownEdit* edBatch = nullptr;
    QLabel* LbMessage2 = nullptr;
    QPushButton* btZoneExplain = nullptr;
    QPushButton* btAdd3 = nullptr;
    QPushButton* btDelete3 = nullptr;
    QPushButton* btClear3 = nullptr;
    QPushButton* btUp3 = nullptr;
    QPushButton* btDown3 = nullptr;
    QTreeWidget* ListView3 = nullptr;
    // Global options.
    QComboBox* cbSwitchMode = nullptr;
    QCheckBox* ckAutoDelSpecificList = nullptr;
    QPushButton* btOK = nullptr;

    void btAdd1Click();
    void btAdd2Click();
    void btAdd3Click();
    void btOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildDesignatedPage();
    QWidget* buildExcludedPage();
    QWidget* buildRulesPage();
    QWidget* buildOptionsPage();
    void loadCandidates();
    void refreshDesignated(int select = -1);
    void refreshExcluded(int select = -1);
    void refreshRules(int select = -1);
    // The typed number as the database stores it, when it is a candidate.
    std::optional<QString> storedCandidate(const QString& typed);
    // One number through the entry check and the add step; false when refused.
    bool addDesignated(const QString& number, bool fromFile);
    bool addExcluded(const QString& number);
    void addFromField(QComboBox* field, bool designated);
    void importFile(const QString& path, QComboBox* field, bool designated);
    void deleteSelected(QTreeWidget* view, int which);
    void clearAll(int which);
    void moveRule(int delta);
    bool closeCheck();

    Prompts& m_prompts;
    Database& m_db;
    TSettings& m_settings;
    QString m_prizeName;
    int m_rounds = 1;
    int m_eachDraw = 1;
    CandidateSource m_source;
    bool m_reload = true;
    QList<DesignatedEntry> m_designated;
    QStringList m_excluded;
    QList<TDistributeRule> m_rules;
};
