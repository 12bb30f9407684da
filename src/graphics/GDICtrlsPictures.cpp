/*
 * Loads pictures from disk with a hue applied and paints them in image controls. LoadPicture falls
 * back to the templates folder when the named file is missing. TACustomImage keeps the loaded
 * picture, its name and a scaled copy for the last target size; each picture change clears that
 * copy and goes through ContentChanged, which can resize the control. Setters return early on an
 * unchanged value, otherwise repaint, and Paint places the picture with PictureRect and then
 * rotates and mirrors it about the control's centre.
 */
#include "graphics/GDICtrlsPictures.h"

#include "core/AppFolders.h"
#include "graphics/GDIColor.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

QImage LoadPicture(const QString& fileName, quint8 hue)
{
    // An empty name yields a null image.
    if (fileName.isEmpty())
        return {};
    QString file = fileName;
    if (!QFileInfo::exists(file)) {
        // A template made on another machine names its pictures there, with either kind
        // of separator: the templates folder may hold the file itself.
        const qsizetype cut = std::max(fileName.lastIndexOf(QLatin1Char('/')),
                                       fileName.lastIndexOf(QLatin1Char('\\')));
        // With no separator, cut is -1 and mid(0) keeps the whole name; "C:\pics\a.png" becomes
        // the templates folder plus "a.png".
        file = appFolders().templatesFolder() + fileName.mid(cut + 1);
    }
    QImage image(file);
    ApplyHue(image, hue);
    return image;
}

// ---- TAPictureControl ------------------------------------------------------------

void TAPictureControl::SetHue(quint8 hue)
{
    if (m_hue == hue)
        return;
    m_hue = hue;
    update();
}

// ---- TACustomImage ---------------------------------------------------------------

TACustomImage::TACustomImage(QWidget* parent) : TAPictureControl(parent)
{
    resize(105, 105);
}

void TACustomImage::SetPictureName(const QString& name)
{
    if (m_pictureName == name)
        return;
    m_pictureName = name;
    // Reloads with the current hue; clearing m_scaled makes the next Paint rescale.
    m_picture = LoadPicture(name, Hue());
    m_scaled = QImage();
    ContentChanged();
}

void TACustomImage::SetPicture(const QImage& picture)
{
    // A picture set directly has no name, so a later SetHue cannot reload it with the new hue.
    m_pictureName.clear();
    m_picture = picture;
    m_scaled = QImage();
    ContentChanged();
}

void TACustomImage::SetHue(quint8 hue)
{
    if (hue == Hue())
        return;
    StoreHue(hue);
    // Only a named picture is reloaded to take the new hue.
    if (!m_pictureName.isEmpty()) {
        m_picture = LoadPicture(m_pictureName, hue);
        m_scaled = QImage();
    }
    update();
}

void TACustomImage::SetProportional(bool value)
{
    if (m_proportional == value)
        return;
    m_proportional = value;
    update();
}

void TACustomImage::SetStretch(bool value)
{
    if (m_stretch == value)
        return;
    m_stretch = value;
    update();
}

void TACustomImage::SetRotateAngle(int value)
{
    if (m_rotateAngle == value)
        return;
    m_rotateAngle = value;
    update();
}

void TACustomImage::SetHorzMirror(bool value)
{
    if (m_horzMirror == value)
        return;
    m_horzMirror = value;
    update();
}

void TACustomImage::SetVertMirror(bool value)
{
    if (m_vertMirror == value)
        return;
    m_vertMirror = value;
    update();
}

void TACustomImage::SetFitMode(int value)
{
    if (m_fitMode == value)
        return;
    m_fitMode = value;
    update();
}

void TACustomImage::ContentChanged()
{
    if (AutoSize() && m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.size());
    update();
}

QRect TACustomImage::PictureRect() const
{
    int a = m_picture.width(), b = m_picture.height();
    const int cw = width(), ch = height();
    // Scales when stretching, or when proportional and the picture exceeds the control; otherwise
    // it keeps its own size and is centred.
    if (m_stretch || (m_proportional && (a > cw || b > ch))) {
        if (m_proportional && a > 0 && b > 0) {
            // A 200x100 picture in a 100x100 control with fit mode 0: b < a, so toWidth gives
            // 100x50, which fits, and the result is (0, 25, 100, 50).
            const double r = double(a) / b;
            auto toWidth = [&] { a = cw; b = int(std::floor(cw / r)); };
            auto toHeight = [&] { b = ch; a = int(std::floor(r * ch)); };
            if (m_fitMode == 1) {
                toWidth();
            } else if (m_fitMode == 2) {
                toHeight();
            } else if (b < a) {
                toWidth();
                if (b > ch)
                    toHeight();
            } else {
                toHeight();
                if (a > cw)
                    toWidth();
            }
        } else {
            // Non-proportional stretch, or a picture with no size, fills the whole control.
            a = cw;
            b = ch;
        }
    }
    // A larger unscaled picture gets negative offsets and is cropped equally on both sides.
    return QRect((cw - a) / 2, (ch - b) / 2, a, b);
}

void TACustomImage::Paint(QPainter& painter)
{
    if (isVisible() && UserVisible()) {
        FillBackground(painter);
        const QRect target = PictureRect();
        if (!m_picture.isNull() && !target.isEmpty()) {
            painter.save();
            QTransform t;
            // Moves the centre to the origin, rotates, then moves it back, so rotation turns about
            // the control's centre.
            if (m_rotateAngle != 0)
                t = QTransform::fromTranslate(-width() / 2.0, -height() / 2.0)
                    * QTransform().rotate(m_rotateAngle)
                    * QTransform::fromTranslate(width() / 2.0, height() / 2.0);
            if (m_horzMirror)
                t = QTransform(-1, 0, 0, 1, width(), 0) * t;
            if (m_vertMirror)
                t = QTransform(1, 0, 0, -1, 0, height()) * t;
            painter.setWorldTransform(t, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (target.size() == m_picture.size()) {
                painter.drawImage(target.topLeft(), m_picture);
            } else {
                // The scaled copy is rebuilt only when the target size changes.
                if (m_scaled.size() != target.size())
                    m_scaled = m_picture.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
                painter.drawImage(target.topLeft(), m_scaled);
            }
            painter.restore();
        }
    }
    // The base Paint runs even when the control is hidden.
    TAPictureControl::Paint(painter);
}
