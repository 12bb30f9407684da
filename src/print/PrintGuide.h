#pragma once

#include "print/GridReport.h"
#include "print/ReportPainter.h"

#include <QDialog>

#include <functional>

class Prompts;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class ReportPrinter;
class TdlgPrintPageSetup;
class TdlgPrintPreview;

// "打印向导": prints a grid as a table report. Page 1 chooses the columns, page 2 the
// printer, copies and pages; the page setup and the preview hang off it.
class TdlgPrintGuide final : public QDialog {
    Q_OBJECT
public:
    TdlgPrintGuide(ReportPrinter& printer, Prompts& prompts, QWidget* parent = nullptr);
    ~TdlgPrintGuide() override;

    // The grid to print (its model must stay alive while the guide is open) and the
    // report title. The columns are the grid's, in column order.
    void setGrid(const QAbstractItemModel* model, QList<GridColumn> columns, const QString& title);
    bool startOnFields = false;
    double rowUnits = 10;

    // Fills the guide for its grid and opens it on its first page (with startOnFields)
    // or on its last. Call it before showing the guide.
    void prepare();

    void btNextClick();
    void btPrevClick();
    void btPageSetupClick();
    void btPreviewClick();
    void checkAll(bool checked);

    int pageIndex() const;
    // The report as the guide would print it now.
    Report report() const;
    GridReportOptions reportOptions() const;

    // Shown modally by btPreviewClick; tests reach it to look at it.
    TdlgPrintPreview& previewWindow();
    TdlgPrintPageSetup& pageSetupWindow();
    // How the guide runs a modal window (tests replace it to answer instead).
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

    QListWidget* lbFields = nullptr;
    QCheckBox* ckLineNumbers = nullptr;
    QComboBox* cbPrinter = nullptr;
    QSpinBox* edCopies = nullptr;
    QRadioButton* rbAllPages = nullptr;
    QRadioButton* rbPages = nullptr;
    QLineEdit* edPages = nullptr;
    QPushButton* btPrev = nullptr;
    QPushButton* btNext = nullptr;

private:
    void showPage(int index);
    void print();
    QList<GridColumn> checkedColumns() const;

    ReportPrinter& m_printer;
    Prompts& m_prompts;
    const QAbstractItemModel* m_model = nullptr;
    QList<GridColumn> m_columns;
    QString m_callerTitle;
    QString m_title;
    PageSetup m_page;
    QFont m_font;
    QStackedWidget* m_pages = nullptr;
    std::unique_ptr<TdlgPrintPageSetup> m_pageSetup;
    std::unique_ptr<TdlgPrintPreview> m_preview;
    std::unique_ptr<Report> m_previewReport;
};

// The list manager's print button: the guide on a grid view, starting on its fields,
// with rows 10 units high. Returns when the guide closes.
void showPrintGuide(const QTableView& grid, const QString& title, ReportPrinter& printer, Prompts& prompts,
                    QWidget* parent);
