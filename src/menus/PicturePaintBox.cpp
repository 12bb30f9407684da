/*
 * Fits a picture into the widget and paints it. The file is decoded only on the first paint after
 * SetPictureName, and a pixmap scaled to the last target size is kept between paints. The Decode
 * state makes an unreadable file emit paintFailed once; the box then stays blank until a new name
 * is set.
 */
#include "menus/PicturePaintBox.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

TPicturePaintBox::TPicturePaintBox(QWidget* parent)
    : QWidget(parent)
{
}

void TPicturePaintBox::SetPictureName(const QString& fileName)
{
    m_pictureName = fileName;
    // Back to Pending with both cached images dropped, so the next paint reads the new file
    // instead of reusing the old one.
    m_decode = Decode::Pending;
    m_picture = {};
    m_fitted = {};
    update();
}

QRect TPicturePaintBox::FittedRect(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const double ratio = double(picture.width()) / picture.height();
    const int cw = box.width(), ch = box.height();
    int a, b;
    // Example: a 400×200 picture (ratio 2) in a 100×100 box gets a = 100 and b = floor(100 / 2) =
    // 50, and lands at (0, 25).
    if (picture.height() < picture.width()) {  // landscape: width first
        a = cw;
        b = int(std::floor(cw / ratio));
        if (b > ch) {
            b = ch;
            a = int(std::floor(ratio * ch));
        }
    } else {  // portrait or square: height first
        b = ch;
        a = int(std::floor(ratio * ch));
        if (a > cw) {
            a = cw;
            b = int(std::floor(cw / ratio));
        }
    }
    // Integer halving drops an odd pixel: a 50-wide picture in a 101-wide box starts at x 25.
    return QRect((cw - a) / 2, (ch - b) / 2, a, b);
}

void TPicturePaintBox::paintEvent(QPaintEvent*)
{
    if (m_pictureName.isEmpty() || m_decode == Decode::Failed)
        return;
    if (m_decode == Decode::Pending) {
        QImageReader reader(m_pictureName);
        m_picture = reader.read();
        m_decode = m_picture.isNull() ? Decode::Failed : Decode::Done;
        if (m_decode == Decode::Failed) {
            emit paintFailed();
            return;
        }
    }
    const QRect target = FittedRect(m_picture.size(), size());
    if (target.isEmpty())
        return;
    // IgnoreAspectRatio is harmless here because FittedRect already kept the proportions. A
    // repaint at an unchanged size reuses the pixmap without scaling again.
    if (m_fitted.size() != target.size())
        m_fitted = QPixmap::fromImage(m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_fitted);
}
