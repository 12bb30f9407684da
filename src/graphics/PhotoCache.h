#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <deque>

// Photos for the rolling display, decoded once per size and kept while they fit in a
// byte budget (oldest out first), so a rolling frame only copies pixels.
class PhotoCache {
public:
    explicit PhotoCache(qsizetype budgetBytes = 192LL * 1024 * 1024);
    ~PhotoCache();
    PhotoCache(const PhotoCache&) = delete;
    PhotoCache& operator=(const PhotoCache&) = delete;

    // The stored size of the picture, read from its header once; invalid when the file
    // is missing or is not a picture.
    QSize PictureSize(const QString& file);

    // The picture scaled to exactly `size`: quick (decoder scaling, for rolling frames)
    // or smooth. Null when it cannot be read.
    QImage Scaled(const QString& file, const QSize& size, bool smooth);

    void Clear();
    // Drops everything kept of one file (its size and every scaled copy).
    void Forget(const QString& file);
    // Forget(file) in every cache of the process: a photo was replaced or removed.
    static void ForgetEverywhere(const QString& file);

private:
    struct Key {
        QString file;
        QSize size;
        bool smooth;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.file, key.size.width(), key.size.height(), key.smooth);
    }

    QHash<QString, QSize> m_sizes;
    QHash<Key, QImage> m_images;
    std::deque<Key> m_order;
    qsizetype m_bytes = 0;
    qsizetype m_budget;
};
