/*
 * Shows a report's pages on a PDF-format printer inside a preview widget, with buttons for paging
 * and zooming. setReport gives the printer the page setup and asks the widget to redraw. The
 * widget then calls paintPages, which paints every page through a ReportPainter. The zoom factor
 * lives both in m_zoom and in the widget, and setZoom and chooseZoom keep the two in step along
 * with the caption on the zoom button.
 */
#include "print/PrintPreview.h"

#include "print/PrintError.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kZoomStep = 0.1;
constexpr double kZoomMax = 10.0;
constexpr double kZoomMin = 0.1;

} // namespace

TdlgPrintPreview::TdlgPrintPreview(QWidget* parent)
    : QDialog(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowState(Qt::WindowMaximized);
    m_printer->setOutputFormat(QPrinter::PdfFormat);  // a preview needs no printer
    preview = new QPrintPreviewWidget(m_printer.get());
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &TdlgPrintPreview::paintPages);

    auto* bar = new QHBoxLayout;
    auto addButton = [&](const QString& caption, void (TdlgPrintPreview::*handler)()) {
        auto* button = new QPushButton(caption);
        connect(button, &QPushButton::clicked, this, handler);
        bar->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("最前"), &TdlgPrintPreview::btFirstClick);
    addButton(QStringLiteral("上页"), &TdlgPrintPreview::btPriorClick);
    addButton(QStringLiteral("下页"), &TdlgPrintPreview::btNextClick);
    addButton(QStringLiteral("最后"), &TdlgPrintPreview::btLastClick);
    addButton(QStringLiteral("放大"), &TdlgPrintPreview::btZoomInClick);
    addButton(QStringLiteral("缩小"), &TdlgPrintPreview::btZoomOutClick);
    btZoom = new QToolButton;
    btZoom->setText(QStringLiteral("100%"));
    btZoom->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(btZoom);
    // Each menu item passes its own caption to chooseZoom, which tells percentages from fit modes
    // by the trailing percent sign.
    for (const char* caption : {"200%", "150%", "100%", "75%", "50%", "25%", "10%", "页宽", "全页", "双页"}) {
        const QString text = QString::fromUtf8(caption);
        menu->addAction(text, this, [this, text] { chooseZoom(text); });
    }
    btZoom->setMenu(menu);
    // Clicking the main part of the split button, not its arrow, goes back to 100%.
    connect(btZoom, &QToolButton::clicked, this, &TdlgPrintPreview::btZoom100Click);
    bar->addWidget(btZoom);
    addButton(QStringLiteral("打印"), &TdlgPrintPreview::btPrintClick);
    auto* btClose = new QPushButton(QStringLiteral("关闭"));
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(btClose);
    bar->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview, 1);
}

TdlgPrintPreview::~TdlgPrintPreview() = default;

void TdlgPrintPreview::setReport(const Report* report, const PageSetup& page)
{
    m_report = report;
    // The page setup reaches the printer before updatePreview, so the pages are laid out on the
    // new paper. The zoom then returns to 100% for every report.
    applyPageSetup(*m_printer, page);
    preview->updatePreview();
    setZoom(1.0);
}

void TdlgPrintPreview::paintPages(QPrinter* printer)
{
    if (!m_report)
        return;
    const ReportPainter painter(*m_report, *printer);
    try {
        painter.paintAll(*printer);
    } catch (const PrintError&) {
        // The preview's own printer always paints; nothing to show otherwise.
    }
}

int TdlgPrintPreview::pageCount() const { return preview->pageCount(); }

int TdlgPrintPreview::currentPage() const { return preview->currentPage(); }

QString TdlgPrintPreview::zoomCaption() const { return btZoom->text(); }

void TdlgPrintPreview::btFirstClick() { preview->setCurrentPage(1); }

// Both steps clamp to 1..pageCount, so on page 1 the prior button stays on page 1.
void TdlgPrintPreview::btPriorClick() { preview->setCurrentPage(std::max(1, currentPage() - 1)); }

void TdlgPrintPreview::btNextClick() { preview->setCurrentPage(std::min(pageCount(), currentPage() + 1)); }

void TdlgPrintPreview::btLastClick() { preview->setCurrentPage(pageCount()); }

void TdlgPrintPreview::btZoomInClick()
{
    // Each click adds 0.1, up to 10, which is 1000%.
    setZoom(std::min(kZoomMax, m_zoom + kZoomStep));
}

void TdlgPrintPreview::btZoomOutClick()
{
    // Repeated 0.1 steps in floating point need not land exactly on 0.1. The small tolerance makes
    // a zoom that is within a hair of the minimum count as the floor, so no further step is taken.
    if (m_zoom > kZoomMin + 1e-9)
        setZoom(std::max(kZoomMin, m_zoom - kZoomStep));
}

void TdlgPrintPreview::btZoom100Click() { setZoom(1.0); }

void TdlgPrintPreview::btPrintClick()
{
    // The print action belongs to the caller. With none set, the button only closes the preview.
    if (printRequested)
        printRequested();
    close();
}

void TdlgPrintPreview::setZoom(double zoom)
{
    const int page = currentPage();
    m_zoom = zoom;
    // A custom factor applies in single-page view with custom zoom mode, so both are set before
    // the factor; this also leaves facing-page view.
    preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(zoom);
    preview->setCurrentPage(page);  // zooming keeps the page in view
    // The caption shows the rounded percentage: 0.3 becomes "30%" and 1.1 becomes "110%".
    btZoom->setText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
}

void TdlgPrintPreview::chooseZoom(const QString& caption)
{
    const int page = currentPage();
    if (caption.endsWith(QLatin1Char('%'))) {
        // "75%" drops its sign to become "75", which gives the factor 0.75.
        setZoom(caption.chopped(1).toDouble() / 100);
    } else {
        // "双页" shows facing pages fitted in the view, "页宽" one page fitted to the width, and "全页"
        // one page fitted in the view.
        preview->setViewMode(caption == QStringLiteral("双页") ? QPrintPreviewWidget::FacingPagesView
                                                              : QPrintPreviewWidget::SinglePageView);
        preview->setZoomMode(caption == QStringLiteral("页宽") ? QPrintPreviewWidget::FitToWidth
                                                              : QPrintPreviewWidget::FitInView);
        // The widget's own fitted factor becomes the zoom, so a later zoom-in or zoom-out steps
        // from what is on screen.
        m_zoom = preview->zoomFactor();
        preview->setCurrentPage(page);
    }
    // The button shows the menu caption itself, such as "页宽", rather than a percentage.
    btZoom->setText(caption);
}
