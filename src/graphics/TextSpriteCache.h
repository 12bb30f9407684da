#pragma once

#include <QHash>
#include <QSet>
#include <QImage>
#include <QPoint>
#include <QString>

// Finished pictures of cell texts (effect included) for rolling frames: a rolling
// frame shows the same names over and over, and copying a small picture is many times
// cheaper than laying out, outlining and filling the text again. The cache holds one
// look (font, effect) at a time. A text earns a picture the second time it is shown,
// so names that pass only once cost no more than drawing them. When its byte budget is
// spent the cache keeps what it has and takes no more: the draw walks the candidates
// in a cycle, which would make any evicting cache miss every time, while a full one
// still serves its share.
class TextSpriteCache {
public:
    struct Sprite {
        QImage image;     // the painted area only
        QPoint offset;    // of the image from the text rectangle's top-left corner
    };

    explicit TextSpriteCache(qsizetype budgetBytes = 96LL * 1024 * 1024);

    // Starts a frame in the given look; a different look empties the cache.
    void SetLook(const QString& look);
    const Sprite* Find(const QString& key) const;
    // Whether a text not found should get a picture now: not when the budget is
    // spent, nor the first time the text is seen.
    bool Admit(const QString& key);
    const Sprite& Insert(const QString& key, Sprite sprite);
    void Clear();
    int Count() const { return int(m_sprites.size()); }

private:
    QString m_look;
    QHash<QString, Sprite> m_sprites;
    QSet<QString> m_seen;
    qsizetype m_bytes = 0;
    qsizetype m_budget;
};
