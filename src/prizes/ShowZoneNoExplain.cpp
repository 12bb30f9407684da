/*
 * Draws an explanation picture in memory and shows it in a dialog with one OK button. The picture
 * is a two-column table of six sample numbers shaded by zone, and beside the table one bracket per
 * zone with a note. picture() uses only the constant tables here, and the constructor turns its
 * image into a pixmap once.
 */
#include "prizes/ShowZoneNoExplain.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Record {
    const char* number;
    int zone;
};

// The records must be sorted by zone and use only zones 1 to 3. Colours are looked up by zone - 1,
// and each bracket spans consecutive rows.
const Record kRecords[] = {{"0001", 1}, {"0002", 1}, {"0003", 2}, {"0004", 2}, {"0005", 2}, {"0006", 3}};
const QColor kZoneColours[] = {QColor(0xd9, 0xea, 0xfb), QColor(0xfd, 0xe9, 0xc9), QColor(0xdc, 0xf2, 0xd4)};

} // namespace

QImage TfrmShowZoneNoExplain::picture()
{
    // The header and six rows of 28 pixels end at 20 + 7 × 28 = 216, inside the height of 250.
    QImage image(460, 250, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int left = 20, top = 20, rowHeight = 28, numberWidth = 90, zoneWidth = 70;
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.fillRect(left, top, numberWidth + zoneWidth, rowHeight, QColor(0xe8, 0xe8, 0xe8));
    p.drawRect(left, top, numberWidth + zoneWidth, rowHeight);
    p.drawText(QRect(left, top, numberWidth, rowHeight), Qt::AlignCenter, QStringLiteral("编号"));
    p.drawText(QRect(left + numberWidth, top, zoneWidth, rowHeight), Qt::AlignCenter, QStringLiteral("区号"));
    int y = top + rowHeight;
    for (const Record& r : kRecords) {
        p.fillRect(left, y, numberWidth + zoneWidth, rowHeight, kZoneColours[r.zone - 1]);
        p.drawRect(left, y, numberWidth + zoneWidth, rowHeight);
        p.drawText(QRect(left, y, numberWidth, rowHeight), Qt::AlignCenter, QString::fromLatin1(r.number));
        p.drawText(QRect(left + numberWidth, y, zoneWidth, rowHeight), Qt::AlignCenter, QString::number(r.zone));
        y += rowHeight;
    }
    // One bracket per zone, pointing at what a prize can do with it.
    const int groupsLeft = left + numberWidth + zoneWidth + 30;
    const QString notes[] = {QStringLiteral("区号 1：一等奖只从这一组抽取"),
                             QStringLiteral("区号 2：二等奖每批次分配 2 个名额"),
                             QStringLiteral("区号 3：三等奖筛选 区号≥3")};
    int first = 0;
    for (int zone = 1; zone <= 3; ++zone) {
        int count = 0;
        for (const Record& r : kRecords)
            count += r.zone == zone ? 1 : 0;
        // For zone 2, first is 2 and count is 3, so y0 = 20 + 28 × 3 + 4 = 108 and y1 = 20 + 28 ×
        // 6 − 4 = 184. The 4-pixel insets keep neighbouring brackets apart.
        const int y0 = top + rowHeight * (1 + first) + 4, y1 = top + rowHeight * (1 + first + count) - 4;
        p.setPen(QPen(kZoneColours[zone - 1].darker(160), 2));
        p.drawLine(groupsLeft - 20, y0, groupsLeft - 12, y0);
        p.drawLine(groupsLeft - 12, y0, groupsLeft - 12, y1);
        p.drawLine(groupsLeft - 20, y1, groupsLeft - 12, y1);
        p.setPen(QColor(0x30, 0x30, 0x30));
        // The note box starts at groupsLeft = 210 and is 460 − 210 − 10 = 240 pixels wide; longer
        // notes wrap.
        p.drawText(QRect(groupsLeft, y0, image.width() - groupsLeft - 10, y1 - y0), Qt::AlignVCenter | Qt::TextWordWrap,
                   notes[zone - 1]);
        first += count;
    }
    return image;
}

TfrmShowZoneNoExplain::TfrmShowZoneNoExplain(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("抽奖名单区号说明"));
    auto* layout = new QVBoxLayout(this);
    auto* image = new QLabel(this);
    image->setPixmap(QPixmap::fromImage(picture()));
    layout->addWidget(image);
    btOK = new QPushButton(QStringLiteral("确定"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btOK);
    layout->addLayout(row);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}
