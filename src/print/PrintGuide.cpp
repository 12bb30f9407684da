/*
 * A two-page print wizard for a table view. Page 0 picks the columns; page 1 picks the printer,
 * the copies and a page range. Callers call setGrid, set startOnFields and rowUnits, call prepare,
 * then exec; prepare resets every choice from the previous run. Next checks the columns on page 0
 * and prints on page 1. Each preview and each print builds a fresh report from the model. The
 * page-setup and preview dialogs are created on first use and reused. Page setup changes the
 * title, paper and font that later reports use.
 */
#include "print/PrintGuide.h"

#include "platform/Prompts.h"
#include "print/PrintError.h"
#include "print/PrintPageSetup.h"
#include "print/PrintPreview.h"
#include "print/ReportPrinter.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// showPage switches the Next button between these two texts.
const QString kNext = QStringLiteral("下一步(&N)");
const QString kPrint = QStringLiteral("打印(&P)");

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TdlgPrintGuide::TdlgPrintGuide(ReportPrinter& printer, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("打印向导"));

    // Page 1: the columns.
    auto* fieldsPage = new QWidget;
    lbFields = new QListWidget;
    lbFields->setFlow(QListView::TopToBottom);
    lbFields->setWrapping(true);
    lbFields->setResizeMode(QListView::Adjust);
    lbFields->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-click menu checks or unchecks every enabled field.
    connect(lbFields, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("全选(&A)"), this, [this] { checkAll(true); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("全不选(&N)"), this, [this] { checkAll(false); });
        menu.exec(lbFields->viewport()->mapToGlobal(at));
    });
    ckLineNumbers = new QCheckBox(QStringLiteral("打印序号(&R)"));
    auto* fieldsLayout = new QVBoxLayout(fieldsPage);
    fieldsLayout->addWidget(heading(QStringLiteral("定义须要打印的报表内容")));
    fieldsLayout->addWidget(new QLabel(QStringLiteral("选择所要打印字段：")));
    fieldsLayout->addWidget(lbFields, 1);
    fieldsLayout->addWidget(ckLineNumbers);

    // Page 2: printer, copies, pages.
    auto* optionsPage = new QWidget;
    cbPrinter = new QComboBox;
    edCopies = new QSpinBox;
    edCopies->setRange(1, 10000);
    auto* btPreview = new QPushButton(QStringLiteral("预览打印结果(&V)"));
    connect(btPreview, &QPushButton::clicked, this, &TdlgPrintGuide::btPreviewClick);
    rbAllPages = new QRadioButton(QStringLiteral("全部页(&A)"));
    rbPages = new QRadioButton(QStringLiteral("页(&P)："));
    edPages = new QLineEdit;
    // Typing a page list selects the pages option, and choosing that option moves focus to the
    // list, so the two stay in step.
    connect(edPages, &QLineEdit::textEdited, this, [this] { rbPages->setChecked(true); });
    connect(rbPages, &QRadioButton::clicked, this, [this] { edPages->setFocus(); });
    auto* range = new QGroupBox(QStringLiteral("页范围"));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(rbAllPages);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(rbPages);
    pagesRow->addWidget(edPages, 1);
    rangeLayout->addLayout(pagesRow);
    rangeLayout->addWidget(new QLabel(QStringLiteral("输入页号或页范围,逗号分隔. 例如：1,3,5-7")));
    auto* optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(heading(QStringLiteral("设置打印选项，完成打印")));
    optionsLayout->addWidget(new QLabel(QStringLiteral("选择打印机：")));
    optionsLayout->addWidget(cbPrinter);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel(QStringLiteral("打印份数：")));
    copiesRow->addWidget(edCopies);
    copiesRow->addStretch();
    copiesRow->addWidget(btPreview);
    optionsLayout->addLayout(copiesRow);
    optionsLayout->addWidget(range);
    optionsLayout->addStretch();

    // Stack index 0 is the fields page and 1 is the options page; showPage, pageIndex and
    // btPrevClick rely on these indexes.
    m_pages = new QStackedWidget;
    m_pages->addWidget(fieldsPage);
    m_pages->addWidget(optionsPage);

    auto* btPageSetup = new QPushButton(QStringLiteral("页面设置(&S)"));
    btPrev = new QPushButton(QStringLiteral("上一步(&B)"));
    btNext = new QPushButton(kNext);
    auto* btCancel = new QPushButton(QStringLiteral("取消(&C)"));
    connect(btPageSetup, &QPushButton::clicked, this, &TdlgPrintGuide::btPageSetupClick);
    connect(btPrev, &QPushButton::clicked, this, &TdlgPrintGuide::btPrevClick);
    connect(btNext, &QPushButton::clicked, this, &TdlgPrintGuide::btNextClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPageSetup);
    buttons->addStretch();
    buttons->addWidget(btPrev);
    buttons->addWidget(btNext);
    buttons->addWidget(btCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(560, 400);
}

TdlgPrintGuide::~TdlgPrintGuide() = default;

void TdlgPrintGuide::setGrid(const QAbstractItemModel* model, QList<GridColumn> columns, const QString& title)
{
    m_model = model;
    m_columns = std::move(columns);
    m_callerTitle = title;
}

void TdlgPrintGuide::prepare()
{
    // Title, paper and font go back to the defaults on each prepare, so a page-setup change lasts
    // only until the next prepare.
    m_title = m_callerTitle;
    m_page = PageSetup{};
    m_font = QFont(QStringLiteral("宋体"), 9);

    lbFields->clear();
    for (const GridColumn& column : m_columns) {
        auto* item = new QListWidgetItem(column.caption, lbFields);
        // A column that cannot be printed is listed, but disabled and unchecked, so neither the
        // operator nor checkAll can check it.
        item->setFlags(column.printable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable);
        item->setCheckState(column.printable ? Qt::Checked : Qt::Unchecked);
    }
    ckLineNumbers->setChecked(true);

    cbPrinter->clear();
    cbPrinter->addItems(m_printer.printerNames());
    // findText returns -1 when the default printer is not listed, and max then picks the first
    // entry.
    cbPrinter->setCurrentIndex(std::max(0, cbPrinter->findText(m_printer.defaultPrinterName())));
    edCopies->setValue(1);
    rbAllPages->setChecked(true);
    edPages->clear();

    // With startOnFields false, the guide opens on the options page and prints the printable
    // columns that prepare checked.
    showPage(startOnFields ? 0 : 1);
    if (startOnFields)
        btPrev->setEnabled(false);
}

void TdlgPrintGuide::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    btNext->setText(index == 0 ? kNext : kPrint);
    btPrev->setEnabled(index > 0);
}

int TdlgPrintGuide::pageIndex() const { return m_pages->currentIndex(); }

void TdlgPrintGuide::checkAll(bool checked)
{
    for (int i = 0; i < lbFields->count(); ++i) {
        QListWidgetItem* item = lbFields->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

QList<GridColumn> TdlgPrintGuide::checkedColumns() const
{
    QList<GridColumn> checked;
    // List items and columns are matched by position; the printable flag is tested again, so only
    // printable columns are ever returned.
    for (int i = 0; i < lbFields->count() && i < m_columns.size(); ++i)
        if (m_columns[i].printable && lbFields->item(i)->checkState() == Qt::Checked)
            checked << m_columns[i];
    return checked;
}

void TdlgPrintGuide::btNextClick()
{
    if (pageIndex() == 0) {
        if (checkedColumns().isEmpty()) {
            m_prompts.InfoBox(QStringLiteral("请选择所要打印字段！"));
            return;
        }
        showPage(1);
        return;
    }
    // On page 1 the button reads "打印" and prints.
    print();
}

void TdlgPrintGuide::btPrevClick()
{
    if (pageIndex() > 0)
        showPage(pageIndex() - 1);
}

GridReportOptions TdlgPrintGuide::reportOptions() const
{
    GridReportOptions options;
    options.title = m_title;
    options.font = m_font;
    options.page = m_page;
    options.lineNumbers = ckLineNumbers->isChecked();
    options.rowUnits = rowUnits;
    // The date is taken each time a report is built, so the preview and the print each carry the
    // date on which they were built.
    options.date = QDate::currentDate();
    return options;
}

Report TdlgPrintGuide::report() const
{
    // With no model, an empty Report is returned.
    if (!m_model)
        return Report{};
    return buildGridReport(*m_model, checkedColumns(), reportOptions());
}

void TdlgPrintGuide::print()
{
    PrintJob job;
    job.printer = cbPrinter->currentText();
    job.page = m_page;
    // An empty pages string means all pages; the typed list is passed on as it stands.
    job.pages = rbPages->isChecked() ? edPages->text() : QString();
    job.copies = edCopies->value();
    if (rbPages->isChecked() && job.pages.trimmed().isEmpty()) {
        m_prompts.InfoBox(QStringLiteral("请输入页号或页范围,逗号分隔. 例如：1,3,5-7"));
        return;
    }
    try {
        // A PrintError is shown in a box, and the guide stays open so the choices can be
        // corrected.
        m_printer.print(report(), job);
    } catch (const PrintError& e) {
        m_prompts.InfoBox(e.message());
        return;
    }
    // The guide closes only after a print that did not throw.
    accept();
}

TdlgPrintPageSetup& TdlgPrintGuide::pageSetupWindow()
{
    // Created on first use and owned by the guide, so its state lasts across clicks.
    if (!m_pageSetup)
        m_pageSetup = std::make_unique<TdlgPrintPageSetup>(this);
    return *m_pageSetup;
}

TdlgPrintPreview& TdlgPrintGuide::previewWindow()
{
    if (!m_preview) {
        m_preview = std::make_unique<TdlgPrintPreview>(this);
        // A print request from the preview runs the same print() as the Print button, with the
        // guide's current choices.
        m_preview->printRequested = [this] { print(); };
    }
    return *m_preview;
}

void TdlgPrintGuide::btPageSetupClick()
{
    TdlgPrintPageSetup& setup = pageSetupWindow();
    setup.setValues(m_title, m_page.paperCode, m_page.landscape, m_font);
    // The values are copied back only when the setup dialog is accepted.
    if (runModal(setup) != QDialog::Accepted)
        return;
    m_title = setup.title();
    m_page.paperCode = setup.paperCode();
    m_page.landscape = setup.landscape();
    m_font = setup.font();
}

void TdlgPrintGuide::btPreviewClick()
{
    // The report is kept in a member, so the pointer handed to the preview stays valid after this
    // method returns; each preview replaces it.
    m_previewReport = std::make_unique<Report>(report());
    TdlgPrintPreview& preview = previewWindow();
    preview.setReport(m_previewReport.get(), m_page);
    runModal(preview);
}

// The guide lives on the stack and runs modally, so the grid's model must outlive exec; the report
// reads it while painting.
void showPrintGuide(const QTableView& grid, const QString& title, ReportPrinter& printer, Prompts& prompts,
                    QWidget* parent)
{
    TdlgPrintGuide guide(printer, prompts, parent);
    guide.setGrid(grid.model(), gridColumnsOf(grid), title);
    guide.startOnFields = true;
    guide.rowUnits = 10;
    guide.prepare();
    guide.exec();
}
