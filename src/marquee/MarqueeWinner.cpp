#include "marquee/MarqueeWinner.h"

#include "core/Settings.h"
#include "db/DbError.h"
#include "marquee/MarqueeGroups.h"
#include "marquee/MarqueeMeasurer.h"
#include "marquee/MarqueePainter.h"
#include "marquee/MarqueeStrips.h"
#include "media/BassPlayer.h"
#include "platform/Compositing.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <new>
#include <optional>

namespace {

constexpr int kScrollInterval = 10;   // ms
// The longest a slice of measuring holds up the events (the scroll ticks every 10 ms).
constexpr int kLayoutSliceMs = 15;
// Lists up to this many names (a few ms to read and measure) are laid out within the
// show, so they scroll from the first tick; longer ones a slice at a time between events.
constexpr qsizetype kNamesLaidOutAtOnce = 500;
const QString kMusicDisabled = QStringLiteral("[禁用]");
const QString kFailureText = QStringLiteral("无法显示中奖名单：%1");
const QString kOutOfMemory = QStringLiteral("内存不足");

// The hourglass while the list is rebuilt, given back however the rebuild ends.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

class TfrmMarqueeWinner::Impl {
public:
    explicit Impl(const MarqueeContext& c) : context(c) {}

    MarqueeContext context;
    TMarqueeOptions options;
    MarqueeSheet sheet;
    QList<TMarqueeItem> groups;
    std::optional<MarqueeGroupReader> reader;  // while the winners are being read
    std::optional<MarqueeMeasurer> measurer;   // while the groups are being measured
    bool laidOut = false;
    int contentHeight = 0;
    MarqueeStrips strips;
    QImage frame;
    QPixmap backdrop;           // what lies beneath, where the desktop does not blend
    bool backdropPending = false;
    int scrollPos = 0;
    int framePos = -1;          // the ScrollPos the frame shows; -1: none yet
    QTimer tmrScroll;
    QTimer layoutTimer;         // a slice of measuring whenever the events allow
    bool failurePending = false;
    QString error;
    QString musicPlaying;       // the winner music this window started
    std::optional<QPoint> dragOffset;
};

TfrmMarqueeWinner::TfrmMarqueeWinner(const MarqueeContext& context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      d(std::make_unique<Impl>(context))
{
    setAttribute(Qt::WA_TranslucentBackground);
    d->tmrScroll.setInterval(kScrollInterval);
    connect(&d->tmrScroll, &QTimer::timeout, this, &TfrmMarqueeWinner::ScrollStep);
    d->layoutTimer.setInterval(0);
    connect(&d->layoutTimer, &QTimer::timeout, this, &TfrmMarqueeWinner::layoutStep);
}

TfrmMarqueeWinner::~TfrmMarqueeWinner() = default;

void TfrmMarqueeWinner::LoadOptions()
{
    d->options = marqueeOptionsFromSettings(d->context.settings, d->context.folders.customFolder());
}

void TfrmMarqueeWinner::BuildGroups()
{
    const MarqueeGroupRules rules = marqueeRulesFromSettings(d->context.settings, d->context.prizes,
                                                             d->context.folders.photoFolder());
    MarqueeGroupsResult result = BuildMarqueeGroups(d->context.db, d->context.prizes, rules);
    d->groups = std::move(result.groups);
    d->error = result.error;
}

void TfrmMarqueeWinner::AddGroup(const QString& title)
{
    TMarqueeItem item;
    item.title = title;
    d->groups.append(item);
}

QList<TMarqueeItem>& TfrmMarqueeWinner::Groups()
{
    return d->groups;
}

int TfrmMarqueeWinner::MeasureContent()
{
    // The groups as they stand now; a reading still under way is dropped.
    d->layoutTimer.stop();
    d->reader.reset();
    d->sheet.width = width();
    LoadSheetPictures(d->sheet, d->options);
    d->measurer.emplace(d->groups, d->options, d->sheet);
    d->measurer->measure();
    const int total = d->measurer->total();
    finishLayout();
    return total;
}

void TfrmMarqueeWinner::PaintBackground(QPainter& painter)
{
    PaintMarqueeBackground(painter, size(), d->options);
}

void TfrmMarqueeWinner::PaintContent(QPainter& painter, int top)
{
    PaintMarqueeContent(painter, top, d->groups, d->options, d->sheet);
}

void TfrmMarqueeWinner::Rebuild()
{
    BusyCursor busy;
    d->layoutTimer.stop();
    d->reader.reset();
    d->measurer.reset();
    d->laidOut = false;
    d->contentHeight = 0;
    d->strips.clear();
    d->error.clear();
    try {
        d->sheet.width = width();
        LoadSheetPictures(d->sheet, d->options);
        d->reader.emplace(d->context.db, d->context.prizes,
                          marqueeRulesFromSettings(d->context.settings, d->context.prizes,
                                                   d->context.folders.photoFolder()));
        while (d->reader && d->reader->names() <= kNamesLaidOutAtOnce)
            readStep();
        qsizetype names = 0;
        for (const TMarqueeItem& group : d->groups)
            names += group.names.size();
        if (!d->reader && names <= kNamesLaidOutAtOnce) {
            d->measurer->measure();
            finishLayout();
        } else {
            d->layoutTimer.start();
        }
    } catch (const DbError& e) {
        return fail(e.message());
    } catch (const std::bad_alloc&) {
        return fail(kOutOfMemory);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    ShowFrame();
}

void TfrmMarqueeWinner::readStep()
{
    if (d->reader->readNext())
        return;
    d->groups = d->reader->takeGroups();
    d->reader.reset();
    d->measurer.emplace(d->groups, d->options, d->sheet);
}

void TfrmMarqueeWinner::layoutStep()
{
    try {
        // One prize's query a slice (a query is not cut short), then names until the
        // slice is up.
        if (d->reader) {
            readStep();
            return;
        }
        if (!d->measurer) {
            d->layoutTimer.stop();
            return;
        }
        if (!d->measurer->measure(QDeadlineTimer(kLayoutSliceMs)))
            return;
        finishLayout();
        ShowFrame();
    } catch (const DbError& e) {
        fail(e.message());
    } catch (const std::bad_alloc&) {
        fail(kOutOfMemory);
    }
}

void TfrmMarqueeWinner::FinishLayout()
{
    try {
        while (d->reader)
            readStep();
        if (!d->measurer)
            return;
        d->measurer->measure();
        finishLayout();
        ShowFrame();
    } catch (const DbError& e) {
        fail(e.message());
    } catch (const std::bad_alloc&) {
        fail(kOutOfMemory);
    }
}

void TfrmMarqueeWinner::finishLayout()
{
    const int total = d->measurer->total();
    d->measurer.reset();
    d->layoutTimer.stop();
    const int h = height();
    // The list starts one window height down, so that it rises in from below.
    d->contentHeight = total + 2 * h;
    d->laidOut = true;
    int reach = 1;
    for (const TMarqueeItem& group : d->groups)
        reach = std::max(reach, group.overflow);
    d->strips.reset(width(), h - reach, h + total + reach, [this, h](QPainter& painter, int fromY, int toY) {
        PaintMarqueeSpan(painter, h, d->groups, d->options, d->sheet, fromY, toY);
    });
    d->framePos = -1;
}

bool TfrmMarqueeWinner::IsLaidOut() const
{
    return d->laidOut;
}

void TfrmMarqueeWinner::ShowFrame()
{
    const bool sized = !d->frame.isNull() && d->frame.size() == size();
    // While the list is measured (again) the frame shown stays.
    if (sized && (!d->laidOut || d->framePos == d->scrollPos))
        return;
    try {
        if (!sized) {
            d->frame = QImage();
            if (size().isEmpty())
                return;
            d->frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            if (d->frame.isNull())
                throw std::bad_alloc();
        }
        d->frame.fill(Qt::transparent);
        QPainter painter(&d->frame);
        PaintBackground(painter);
        // A first frame before the list is measured is the background alone: the list
        // starts below the window.
        if (d->laidOut)
            d->strips.draw(painter, d->scrollPos, height());
    } catch (const std::bad_alloc&) {
        return fail(kOutOfMemory);
    }
    d->framePos = d->laidOut ? d->scrollPos : -1;
    update();
}

void TfrmMarqueeWinner::fail(const QString& reason)
{
    d->error = reason;
    d->layoutTimer.stop();
    d->tmrScroll.stop();
    d->reader.reset();
    d->measurer.reset();
    d->laidOut = false;
    d->contentHeight = 0;
    d->strips.clear();
    d->frame = QImage();
    d->framePos = -1;
    update();
    // Reported from the event loop: the failure may come from inside a show or a paint.
    if (isVisible() && !d->failurePending) {
        d->failurePending = true;
        QMetaObject::invokeMethod(this, [this] { reportFailure(); }, Qt::QueuedConnection);
    }
}

void TfrmMarqueeWinner::reportFailure()
{
    d->failurePending = false;
    if (!isVisible())
        return;
    close();
    if (d->context.prompts)
        d->context.prompts->InfoBox(kFailureText.arg(d->error), MessageIcon::Error);
    // The task goes on as it would have at the end of the list.
    if (d->context.settings.WinnerListMode != 0 && d->context.settings.WinnerListMode != 1)
        continueTask();
}

void TfrmMarqueeWinner::continueTask()
{
    emit continueTaskRequested();
    if (parentWidget())
        parentWidget()->window()->activateWindow();
}

int TfrmMarqueeWinner::ScrollPos() const
{
    return d->scrollPos;
}

bool TfrmMarqueeWinner::IsScrolling() const
{
    return d->tmrScroll.isActive();
}

void TfrmMarqueeWinner::TogglePause()
{
    if (d->scrollPos <= 20)
        return;
    if (d->tmrScroll.isActive())
        d->tmrScroll.stop();
    else
        d->tmrScroll.start();
}

void TfrmMarqueeWinner::ScrollStep()
{
    // Nothing moves until the list is measured.
    if (!d->laidOut || width() <= 0)
        return;
    const TSettings& s = d->context.settings;
    const int h = height();
    const int before = d->scrollPos;
    d->scrollPos += s.WinnerListRollStep;
    // The top of the list sits one window height down the content: it has reached the
    // window's top edge when ScrollPos reaches the height.
    if (s.WinnerListTopSotp && before < h && d->scrollPos >= h) {
        d->scrollPos = h;
        d->tmrScroll.stop();
    }
    ShowFrame();
    // A frame that could not be painted has closed the list down.
    if (!d->laidOut || d->scrollPos < d->contentHeight - h)
        return;
    switch (s.WinnerListMode) {
    case 0:
        d->scrollPos = 0;
        break;
    case 1:
        close();
        break;
    default:
        close();
        continueTask();
        break;
    }
}

int TfrmMarqueeWinner::ContentHeight() const
{
    return d->contentHeight;
}

qint64 TfrmMarqueeWinner::ContentBytes() const
{
    return d->strips.bytes();
}

QImage TfrmMarqueeWinner::CurrentFrame() const
{
    return d->frame;
}

TMarqueeOptions& TfrmMarqueeWinner::Options()
{
    return d->options;
}

void TfrmMarqueeWinner::SetSideMargin(int margin)
{
    d->sheet.sideMargin = margin;
}

QString TfrmMarqueeWinner::LastError() const
{
    return d->error;
}

void TfrmMarqueeWinner::PlayWinnerMusic()
{
    const QString& name = d->context.settings.WinnerMusic;
    if (!d->context.player || name.isEmpty() || name == kMusicDisabled)
        return;
    const QString path = d->context.folders.musicFolder() + name;
    if (QFileInfo(path).isFile() && d->context.player->PlayFile(path, true))
        d->musicPlaying = path;
}

void TfrmMarqueeWinner::StopWinnerMusic()
{
    if (d->musicPlaying.isEmpty())
        return;
    d->context.player->Stop();
    d->musicPlaying.clear();
}

void TfrmMarqueeWinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    d->sheet.sideMargin = 0;
    d->scrollPos = 0;
    // Taken at the first paint, once the scene beneath has settled what it shows.
    d->backdropPending = true;
    d->tmrScroll.start();
    LoadOptions();
    Rebuild();
    if (!d->failurePending)
        PlayWinnerMusic();
}

void TfrmMarqueeWinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    d->tmrScroll.stop();
    d->layoutTimer.stop();
    d->reader.reset();
    d->measurer.reset();
    d->laidOut = false;
    d->contentHeight = 0;
    d->strips.clear();
    d->frame = QImage();
    d->backdrop = QPixmap();
    d->framePos = -1;
    d->dragOffset.reset();
    StopWinnerMusic();
    emit closed();
}

void TfrmMarqueeWinner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        Rebuild();
}

void TfrmMarqueeWinner::paintEvent(QPaintEvent*)
{
    if (d->backdropPending) {
        d->backdropPending = false;
        captureBackdrop();
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!d->backdrop.isNull()) {
        painter.drawPixmap(0, 0, d->backdrop);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (d->frame.isNull()) {
        painter.fillRect(rect(), Qt::transparent);
    }
    if (!d->frame.isNull())
        painter.drawImage(QPoint(0, 0), d->frame);
}

void TfrmMarqueeWinner::captureBackdrop()
{
    d->backdrop = QPixmap();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || desktopComposites())
        return;
    // The window beneath is the program's own: render it as it is now (the screen may
    // still show the scene that just closed). The window does not move while shown
    // except by dragging, which keeps the picture it started with.
    QWidget* beneath = nullptr;
    const QRect area = geometry();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || !window->geometry().contains(area.center()))
            continue;
        if (!beneath || window->width() * window->height() > beneath->width() * beneath->height())
            beneath = window;
    }
    if (beneath)
        d->backdrop = beneath->grab(QRect(beneath->mapFromGlobal(area.topLeft()), area.size()));
}

void TfrmMarqueeWinner::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release; only the real one is a command.
    if (!event->isAutoRepeat())
        emit keyReleased(event->key(), event->modifiers());
    event->accept();
}

// The whole window is a handle for moving it.
void TfrmMarqueeWinner::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    d->dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TfrmMarqueeWinner::mouseMoveEvent(QMouseEvent* event)
{
    if (d->dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *d->dragOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void TfrmMarqueeWinner::mouseReleaseEvent(QMouseEvent* event)
{
    d->dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}
