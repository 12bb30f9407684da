#pragma once

#include <QHash>
#include <QSet>
#include <QImage>
#include <QPoint>
#include <QString>

// Finished pictures of cell texts (effect included) for rolling frames: a rolling
// frame shows the same names over and over, and copying a small picture is cheaper than
// laying out, outlining and filling the text again. The cache holds one look (font,
// effect) at a time. A text earns a picture the second time it is shown, so names that
// pass only once cost no more than drawing them. When its byte budget is spent the cache
// keeps what it has and takes no more: the draw walks the candidates in a cycle, which
// would make any evicting cache miss every time, while a full one still serves its share.
//
// The budget follows what a frame needs: the pictures of kFramesKept frames (a list of
// up to that many frames' names is held whole), within kMinBudget..kMaxBudget. Past that
// a picture saves little over drawing the text, and memory on an event laptop counts.
class TextSpriteCache {
public:
    struct Sprite {
        QImage image;     // the painted area only
        QPoint offset;    // of the image from the text rectangle's top-left corner
    };

    static constexpr int kFramesKept = 16;
    static constexpr qsizetype kMinBudget = 1LL * 1024 * 1024;
    static constexpr qsizetype kMaxBudget = 32LL * 1024 * 1024;

    TextSpriteCache() = default;
    // A fixed budget instead of one that follows the frames.
    explicit TextSpriteCache(qsizetype budgetBytes) : m_fixedBudget(budgetBytes) {}

    // Starts a frame in the given look; a different look empties the cache.
    void SetLook(const QString& look);
    // How many texts a frame shows.
    void SetTextsPerFrame(int count) { m_textsPerFrame = std::max(count, 1); }
    const Sprite* Find(const QString& key) const;
    // Whether a text not found should get a picture now: not when the budget is
    // spent, nor the first time the text is seen.
    bool Admit(const QString& key);
    const Sprite& Insert(const QString& key, Sprite sprite);
    void Clear();
    int Count() const { return int(m_sprites.size()); }
    qsizetype Bytes() const { return m_bytes; }
    // The budget now: from the average picture so far and the texts per frame.
    qsizetype Budget() const;

private:
    QString m_look;
    QHash<QString, Sprite> m_sprites;
    QSet<QString> m_seen;
    qsizetype m_bytes = 0;
    qsizetype m_fixedBudget = 0;
    int m_textsPerFrame = 1;
};
