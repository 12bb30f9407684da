/*
 * Lets the user pick a sheet or table of an import file and tick the columns that form the
 * displayed number. open resets everything, opens the source, fills the sheet list and loads the
 * first sheet with data through loadSheet. loadSheet reads the table and rebuilds the column check
 * list, keeping existing ticks. SourceTableModel shows the table in the grid and highlights ticked
 * columns from the same check list. After acceptance the caller reads table() and columns().
 */
#include "listwin/XLSImportSetup.h"

#include "access/DialogParts.h"
#include "platform/Prompts.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The loaded sheet for the grid; ticked columns stand out while several columns exist.
class SourceTableModel final : public QAbstractTableModel {
public:
    explicit SourceTableModel(QListWidget* columns) : m_columns(columns) {}

    void setTable(const SourceTable* table)
    {
        beginResetModel();
        m_table = table;
        endResetModel();
    }
    void repaint() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table counts rows as qint64, so the view's count is capped at INT_MAX.
        return parent.isValid() || !m_table ? 0 : int(std::min<qint64>(m_table->rowCount(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_table ? 0 : m_table->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_table || !index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_table->cell(index.row(), index.column());
        // Highlighting needs at least two columns: with one column it is always the number and
        // nothing is marked.
        const bool marked = m_columns->count() > 1 && index.column() < m_columns->count()
                            && m_columns->item(index.column())->checkState() == Qt::Checked;
        if (marked && role == Qt::BackgroundRole)
            return QApplication::palette().brush(QPalette::ToolTipBase);
        if (marked && role == Qt::ForegroundRole)
            return QBrush(Qt::black);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || !m_table)
            return {};
        return orientation == Qt::Vertical ? QVariant(section + 1)
                                           : QVariant(m_table->columnNames().value(section));
    }

private:
    QListWidget* m_columns;
    const SourceTable* m_table = nullptr;
};

TfrmXLSImportSetup::TfrmXLSImportSetup(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("导入抽奖数据"));
    resize(820, 560);
    lbFile = new QLabel(QStringLiteral("文件："), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(200);
    lbRows = new QLabel(QStringLiteral("行数："), this);
    CheckListBox1 = new QListWidget(this);
    CheckBox1 = new QCheckBox(QStringLiteral("第一行包含列标题"), this);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("多列合并自动对齐排列"), this);
    edSeparator = new QLineEdit(QStringLiteral(" "), this);
    edSeparator->setMaximumWidth(60);
    DBGrid1 = new QTableView(this);
    // The model reads tick states from CheckListBox1, so the list must be created first. The model
    // is owned here rather than by a Qt parent, and the view only points to it.
    m_model = std::make_unique<SourceTableModel>(CheckListBox1);
    DBGrid1->setModel(m_model.get());
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("选择工作表："), this));
    top->addWidget(ComboBox1);
    top->addWidget(lbRows);
    top->addStretch();
    auto* options = new QGroupBox(QStringLiteral("导入选项"), this);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(new QLabel(QStringLiteral("请选择需要在抽奖时显示的列："), options));
    optionLayout->addWidget(CheckListBox1);
    optionLayout->addWidget(new QLabel(QStringLiteral("未选择的列将导入到“备注”栏中"), options));
    optionLayout->addWidget(CheckBox1);
    optionLayout->addWidget(CheckBox2);
    auto* separator = new QHBoxLayout;
    separator->addWidget(new QLabel(QStringLiteral("多列合并分隔符："), options));
    separator->addWidget(edSeparator);
    separator->addStretch();
    optionLayout->addLayout(separator);
    options->setFixedWidth(240);
    auto* middle = new QHBoxLayout;
    middle->addWidget(options);
    middle->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbFile);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // Picking a sheet by hand clears the check list so its ticks start fresh. Toggling the header
    // option reloads the same sheet and keeps the ticks.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        CheckListBox1->clear();
        loadSheet(index);
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { loadSheet(ComboBox1->currentIndex()); });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { m_model->repaint(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where SourceTableModel is a complete type, because unique_ptr needs the complete
// type to delete it.
TfrmXLSImportSetup::~TfrmXLSImportSetup() = default;

bool TfrmXLSImportSetup::open(const QString& fileName)
{
    m_fileName = fileName;
    lbFile->setText(QStringLiteral("文件：") + fileName);
    // The view is detached before the old table is freed, so it never reads a deleted table.
    m_model->setTable(nullptr);
    m_table.reset();
    CheckListBox1->clear();
    ComboBox1->clear();
    lbRows->setText(QStringLiteral("行数："));
    try {
        m_source = openImportSource(fileName);
    } catch (const ImportError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // The header-row option applies only to spreadsheets. loadSheet also ignores it for other
    // sources.
    CheckBox1->setEnabled(m_source->isSpreadsheet());
    ComboBox1->addItems(m_source->tableNames());
    // When no sheet has data, the result is still true, with no table loaded and table() null.
    const int first = firstSheetWithData(*m_source, CheckBox1->isChecked());
    if (first >= 0) {
        ComboBox1->setCurrentIndex(first);
        return loadSheet(first);
    }
    return true;
}

bool TfrmXLSImportSetup::loadSheet(int index)
{
    if (!m_source || index < 0 || index >= ComboBox1->count())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Detached before m_table is replaced, for the same reason as in open.
    m_model->setTable(nullptr);
    try {
        m_table = m_source->readTable(ComboBox1->itemText(index),
                                      m_source->isSpreadsheet() && CheckBox1->isChecked());
    } catch (const ImportError& e) {
        m_table.reset();
        // The wait cursor is restored before the error prompt is shown.
        QApplication::restoreOverrideCursor();
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    lbRows->setText(QStringLiteral("总行数：%1").arg(m_table->rowCount()));
    const QStringList names = m_table->columnNames();
    // Blocking itemChanged avoids a repaint for every text, flag or tick change while the list is
    // rebuilt.
    QSignalBlocker quiet(CheckListBox1);
    for (int i = 0; i < names.size(); ++i) {
        const QString text = QStringLiteral("第%1列(%2)").arg(i + 1).arg(names[i]);
        const bool zone = names[i] == kZoneColumnName;
        // An existing item keeps its tick and only gets the new caption. A new item is ticked only
        // if it is the first column and not the zone column.
        if (i < CheckListBox1->count()) {
            CheckListBox1->item(i)->setText(text);
        } else {
            auto* item = new QListWidgetItem(text, CheckListBox1);
            item->setCheckState(i == 0 && !zone ? Qt::Checked : Qt::Unchecked);
        }
        // The zone column fills ZoneNo and can never be part of the number.
        QListWidgetItem* item = CheckListBox1->item(i);
        // The zone column is disabled, made uncheckable and unticked, so it can never be chosen
        // for the number.
        item->setFlags(zone ? (item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled))
                            : (item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        if (zone)
            item->setCheckState(Qt::Unchecked);
    }
    while (CheckListBox1->count() > names.size())
        delete CheckListBox1->takeItem(CheckListBox1->count() - 1);
    m_model->setTable(m_table.get());
    const int width = names.size() == 1 ? 300 : 150;
    for (int i = 0; i < names.size(); ++i)
        DBGrid1->setColumnWidth(i, width);
    QApplication::restoreOverrideCursor();
    DBGrid1->setFocus();
    return true;
}

// Ticked positions in list order: ticks on the first and third columns give {0, 2}.
ImportColumns TfrmXLSImportSetup::columns() const
{
    ImportColumns c;
    c.numberColumns.clear();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            c.numberColumns.append(i);
    c.separator = edSeparator->text();
    c.align = CheckBox2->isChecked();
    return c;
}
