#include "graphics/TextSpriteCache.h"

TextSpriteCache::TextSpriteCache(qsizetype budgetBytes) : m_budget(budgetBytes) {}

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

bool TextSpriteCache::Admit(const QString& key)
{
    if (m_bytes >= m_budget)
        return false;
    if (m_seen.size() > 500000)   // a stream of names that never return
        m_seen.clear();
    if (m_seen.contains(key))
        return true;
    m_seen.insert(key);
    return false;
}

const TextSpriteCache::Sprite& TextSpriteCache::Insert(const QString& key, Sprite sprite)
{
    if (const Sprite* old = Find(key))
        m_bytes -= old->image.sizeInBytes();
    m_bytes += sprite.image.sizeInBytes();
    return *m_sprites.insert(key, std::move(sprite));
}

void TextSpriteCache::Clear()
{
    m_sprites.clear();
    m_seen.clear();
    m_bytes = 0;
}
