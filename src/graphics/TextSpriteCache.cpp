/*
 * Stores finished text pictures by key under a byte budget, one look at a time: a changed look
 * empties the cache, a missed text gets a picture only on its second sighting and only while the
 * kept bytes are under the budget, and each insert adds its image's bytes to the running total.
 */
#include "graphics/TextSpriteCache.h"

#include <algorithm>

void TextSpriteCache::SetLook(const QString& look)
{
    if (look == m_look)
        return;
    Clear();
    m_look = look;
}

const TextSpriteCache::Sprite* TextSpriteCache::Find(const QString& key) const
{
    auto it = m_sprites.constFind(key);
    return it == m_sprites.constEnd() ? nullptr : &*it;
}

qsizetype TextSpriteCache::Budget() const
{
    if (m_fixedBudget > 0)
        return m_fixedBudget;
    if (m_sprites.isEmpty())
        return kMaxBudget;
    // With 100 pictures of 400000 bytes in all, the average is 4000; at 20 texts per frame that
    // gives 16 * 20 * 4000 = 1280000, which lies inside the 1 MiB to 32 MiB range.
    const qsizetype average = m_bytes / m_sprites.size();
    return std::clamp(qsizetype(kFramesKept) * m_textsPerFrame * average, kMinBudget, kMaxBudget);
}

bool TextSpriteCache::Admit(const QString& key)
{
    if (m_bytes >= Budget()) {
        // Full for good (until the look changes): the names seen are no longer needed.
        if (!m_seen.isEmpty())
            m_seen = QSet<QString>();
        return false;
    }
    if (m_seen.size() > 500000)   // a stream of names that never return
        m_seen = QSet<QString>();
    if (m_seen.contains(key))
        return true;
    m_seen.insert(key);
    return false;
}

const TextSpriteCache::Sprite& TextSpriteCache::Insert(const QString& key, Sprite sprite)
{
    // Replacing a key first takes off the old picture's bytes, so m_bytes stays the sum of the
    // kept images.
    if (const Sprite* old = Find(key))
        m_bytes -= old->image.sizeInBytes();
    m_bytes += sprite.image.sizeInBytes();
    return *m_sprites.insert(key, std::move(sprite));
}

void TextSpriteCache::Clear()
{
    m_sprites = QHash<QString, Sprite>();
    m_seen = QSet<QString>();
    m_bytes = 0;
}
