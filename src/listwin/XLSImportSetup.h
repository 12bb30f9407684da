#pragma once

#include "lists/ImportSource.h"
#include "lists/ListImport.h"

#include <QDialog>

#include <memory>

class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class SourceTableModel;

// "导入抽奖数据": the sheet or table of a workbook or database to import and the columns
// that form the displayed text (the others go to the memo, a column "区号" to the zone).
class TfrmXLSImportSetup final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmXLSImportSetup(Prompts& prompts, QWidget* parent = nullptr);
    ~TfrmXLSImportSetup() override;

    // Opens the source and shows its first sheet with data. False (with the cause shown)
    // when the file cannot be opened: nothing is to be imported then.
    bool open(const QString& fileName);
    // The loaded sheet or table (null when none) and how its columns make a record.
    const SourceTable* table() const { return m_table.get(); }
    ImportColumns columns() const;
    const QString& fileName() const { return m_fileName; }

    QLabel* lbFile = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* lbRows = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* edSeparator = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    // Reads the chosen sheet; keeps the ticks of columns that stay.
    bool loadSheet(int index);

    Prompts& m_prompts;
    QString m_fileName;
    std::unique_ptr<ImportSource> m_source;
    std::unique_ptr<SourceTable> m_table;
    std::unique_ptr<SourceTableModel> m_model;
};
