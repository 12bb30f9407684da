/*
 * Renders the recorded winners into one image and saves it. render lays the rows out once with
 * do-nothing callbacks only to learn the total height, then allocates a white image of that size
 * and walks the same layout again with callbacks that paint each prize heading and each photo
 * cell, so both passes agree on every position. The photo size comes from measure, and PhotoCache
 * loads each stored image name once per render, substituting the error picture when a photo is
 * missing or unreadable.
 */
#include "winners/WinnerPicture.h"

#include "core/SysPublic.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace WinnerPicture {

namespace {

// Keeps a reference to the input, so it must not outlive it; render's local copy lives longer than
// the cache.
class PhotoCache {
public:
    explicit PhotoCache(const WinnerPictureInput& input) : m_input(input) {}

    const QImage& photo(const QString& stored)
    {
        auto it = m_photos.find(stored);
        if (it == m_photos.end()) {
            QImage image;
            if (m_input.photoPath) {
                const QString path = m_input.photoPath(stored);
                if (!path.isEmpty())
                    image.load(path);
            }
            // A failed load is cached as the error picture too, so a missing file is looked up
            // only once per render.
            if (image.isNull())
                image = errorImage();
            it = m_photos.insert(stored, image);
        }
        return *it;
    }

private:
    // Loads the error picture on first need only; if that load fails, the null image is returned
    // and cells draw just their frame.
    const QImage& errorImage()
    {
        if (!m_errorLoaded) {
            m_error.load(m_input.errorImage);
            m_errorLoaded = true;
        }
        return m_error;
    }

    const WinnerPictureInput& m_input;
    QHash<QString, QImage> m_photos;
    QImage m_error;
    bool m_errorLoaded = false;
};

struct Metrics {
    int cell = 0;     // C
    int image = 0;    // D
    int height = 0;   // H
};

// Five columns share the width less a 5 px margin, and each photo is its column less a 5 px gap;
// the height follows the first row's photo aspect. For example, width 800 gives cell (800-5)/5 =
// 159 and image 154, and a first photo 300 wide and 400 high gives height 400*154/300 = 205.
// Without rows, without a photo path or without a readable first photo, the cells stay square.
Metrics measure(const WinnerPictureInput& input)
{
    Metrics m;
    m.cell = (input.width - 5) / kColumns;
    m.image = std::max(1, m.cell - 5);
    m.height = m.image;
    if (!input.rows->empty() && input.photoPath) {
        QImage first(input.photoPath(input.rows->front().imageFile));
        if (!first.isNull() && first.width() > 0) {
            const int h = int(std::lrint(first.height())) * m.image / int(std::lrint(first.width()));
            if (h >= 1)
                m.height = h;
        }
    }
    return m;
}

// Walks the rows as drawn; `band` for a prize heading at y, `cell` for a winner.
template <typename Band, typename Cell>
int layout(const WinnerPictureInput& input, const Metrics& m, Band band, Cell cell)
{
    // Example with cell height 100, six winners of one prize and two of the next: the heading is
    // at 5, the first row at 30, the sixth winner at 135, the next heading at 240 and its row at
    // 265, and the walk returns 370.
    int y = 5;
    int column = 0;
    bool first = true;
    int prizeId = 0;
    for (const WinnerEntry& row : *input.rows) {
        if (first || row.prizeId != prizeId) {
            // A partly filled row still takes its full height before the next heading.
            if (column > 0)
                y += m.height + 5;
            column = 0;
            band(row, y);
            y += 25;
            first = false;
            prizeId = row.prizeId;
        }
        cell(row, QRect(m.cell * column + 5, y, m.image, m.height));
        if (++column == kColumns) {
            column = 0;
            y += m.height + 5;
        }
    }
    if (column > 0)
        y += m.height + 5;
    return y;
}

} // namespace

QImage render(const WinnerPictureInput& input)
{
    // Missing rows or prizes become empty statics, so measure, layout and the heading lookup can
    // dereference them unconditionally.
    static const std::vector<WinnerEntry> none;
    WinnerPictureInput in = input;
    if (!in.rows)
        in.rows = &none;
    static const TPrizeTable noPrizes;
    if (!in.prizes)
        in.prizes = &noPrizes;
    const Metrics m = measure(in);
    // This first pass only measures; the extra 10 px is a bottom margin.
    const int height = layout(in, m, [](const WinnerEntry&, int) {}, [](const WinnerEntry&, const QRect&) {}) + 10;

    QImage picture(std::max(1, in.width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("黑体"));
    font.setPointSize(10);
    painter.setFont(font);
    PhotoCache photos(in);

    const auto band = [&](const WinnerEntry& row, int y) {
        const QRect rect(0, y, in.width, 20);
        painter.fillRect(rect, QColor(0xFF, 0xA5, 0x00));
        const TPrize* prize = WinnerList::prizeOf(*in.prizes, row.prizeId, row.prize);
        const QString text = prize ? QStringLiteral(" %1 (中奖名额 %2 名)").arg(prize->Name).arg(prize->Total)
                                   : QStringLiteral(" %1").arg(row.prize);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    const auto cell = [&](const WinnerEntry& row, const QRect& rect) {
        const QImage& photo = photos.photo(row.imageFile);
        if (!photo.isNull())
            painter.drawImage(rect, photo);
        // The frame is black at 40% opacity (alpha 102); the -1 adjustment keeps the outline
        // inside the cell.
        painter.setPen(QColor(0, 0, 0, 40 * 255 / 100));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        if (!in.captions)
            return;
        // The caption is the bottom 20 px of the cell, red and more opaque for a void winner.
        const QRect caption(rect.left(), rect.bottom() - 19, rect.width(), 20);
        painter.fillRect(caption, row.invalid ? QColor(255, 0, 0, 60 * 255 / 100) : QColor(0, 0, 0, 40 * 255 / 100));
        painter.setPen(Qt::white);
        painter.drawText(caption, Qt::AlignCenter, row.number);
    };
    layout(in, m, band, cell);
    return picture;
}

bool save(const QImage& picture, const QString& fileName)
{
    // Converted to an opaque format before writing.
    return SaveImageAs(picture.convertToFormat(QImage::Format_RGB32), fileName);
}

} // namespace WinnerPicture
