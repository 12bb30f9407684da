#include "graphics/PhotoCache.h"

#include <QImageReader>
#include <QList>

namespace {

// Every live cache, so that a changed photo can be forgotten wherever it is kept (all on
// the user-interface thread).
QList<PhotoCache*>& liveCaches()
{
    static QList<PhotoCache*> caches;
    return caches;
}

} // namespace

PhotoCache::PhotoCache(qsizetype budgetBytes) : m_budget(budgetBytes)
{
    liveCaches().append(this);
}

PhotoCache::~PhotoCache()
{
    liveCaches().removeOne(this);
}

QSize PhotoCache::PictureSize(const QString& file)
{
    if (file.isEmpty())
        return {};
    auto it = m_sizes.constFind(file);
    if (it != m_sizes.constEnd())
        return *it;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    m_sizes.insert(file, size);
    return size;
}

QImage PhotoCache::Scaled(const QString& file, const QSize& size, bool smooth)
{
    if (file.isEmpty() || size.isEmpty())
        return {};
    const Key key{file, size, smooth};
    auto it = m_images.constFind(key);
    if (it != m_images.constEnd())
        return *it;

    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image;
    if (smooth) {
        image = reader.read();
        if (!image.isNull())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // The decoder scales while it decodes (JPEG does so in its transform), which is
        // far quicker than decoding the whole photo; rotated photos scale afterwards.
        const bool turned =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        reader.setScaledSize(turned ? size.transposed() : size);
        image = reader.read();
        if (!image.isNull() && image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (image.isNull())
        return image;
    // Photos without transparency stay opaque: drawn the same, but a display can then
    // copy them over whatever lies beneath instead of blending.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);

    m_images.insert(key, image);
    m_order.push_back(key);
    m_bytes += image.sizeInBytes();
    while (m_bytes > m_budget && m_order.size() > 1) {
        const Key old = m_order.front();
        m_order.pop_front();
        m_bytes -= m_images.value(old).sizeInBytes();
        m_images.remove(old);
    }
    return image;
}

void PhotoCache::Clear()
{
    m_sizes.clear();
    m_images.clear();
    m_order.clear();
    m_bytes = 0;
}

void PhotoCache::Forget(const QString& file)
{
    m_sizes.remove(file);
    for (auto it = m_order.begin(); it != m_order.end();) {
        if (it->file == file) {
            m_bytes -= m_images.value(*it).sizeInBytes();
            m_images.remove(*it);
            it = m_order.erase(it);
        } else {
            ++it;
        }
    }
}

void PhotoCache::ForgetEverywhere(const QString& file)
{
    for (PhotoCache* cache : liveCaches())
        cache->Forget(file);
}
