#pragma once

#include "print/Report.h"
#include "print/ReportPainter.h"

#include <QDialog>

#include <functional>

class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;

// "打印预览": the report's pages as they will print, with page and zoom buttons.
class TdlgPrintPreview final : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPrintPreview(QWidget* parent = nullptr);
    ~TdlgPrintPreview() override;

    // Shows the report on the page setup; the report must outlive the dialog's use.
    void setReport(const Report* report, const PageSetup& page);
    // What "打印" does (the guide prints its job); the dialog closes afterwards.
    std::function<void()> printRequested;

    int pageCount() const;
    int currentPage() const;
    double zoom() const { return m_zoom; }
    QString zoomCaption() const;

    void btFirstClick();
    void btPriorClick();
    void btNextClick();
    void btLastClick();
    void btZoomInClick();
    void btZoomOutClick();
    void btZoom100Click();
    void btPrintClick();
    // An item of the zoom menu by its caption ("200%" ... "10%", "页宽", "全页", "双页").
    void chooseZoom(const QString& caption);

    QPrintPreviewWidget* preview = nullptr;
    QToolButton* btZoom = nullptr;

private:
    void setZoom(double zoom);
    void paintPages(QPrinter* printer);

    std::unique_ptr<QPrinter> m_printer;
    const Report* m_report = nullptr;
    double m_zoom = 1.0;
};
