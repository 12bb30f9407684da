/*
 * Draws a participant's photo over the cell's normal painting, taking the thumbnail from the
 * shared pixmap cache when it is already there.
 */
#include "winners/ThumbnailDelegate.h"

#include "core/SysPublic.h"

#include <QPainter>
#include <QPixmapCache>

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base painting comes first, so selection and focus are drawn under the photo.
    QStyledItemDelegate::paint(painter, option, index);
    const QString stored = index.data(ImageFileRole).toString();
    const QString path = PhotoPath(stored);
    // An empty path shares the error image's cache entry; a file that fails to load is cached
    // under its own path.
    const QString key = QStringLiteral("thumb:") + (path.isEmpty() ? m_errorImage : path);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image;
        if (!path.isEmpty())
            image.load(path);
        if (image.isNull())
            image.load(m_errorImage);
        // Thumbnails only: a large photo is scaled once, not at every paint.
        if (!image.isNull())
            pixmap = QPixmap::fromImage(image.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // A null pixmap is cached too, so an image that fails to load is not read again on every
        // paint.
        QPixmapCache::insert(key, pixmap);
    }
    if (!pixmap.isNull())
        painter->drawPixmap(option.rect.adjusted(1, 1, -1, -1), pixmap);
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Keeps cells at least 36 pixels square so thumbnails stay visible.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(36, 36));
}
