#pragma once

#include <QImage>

#include <functional>
#include <map>

class QPainter;

// The content of the credits as a column of strips as wide as the window, each painted
// when a frame first needs it and dropped once the window has moved away from it:
// memory follows the window's size, never the length of the list.
class MarqueeStrips {
public:
    static constexpr int kStripHeight = 256;

    // Paints the content's rows [fromY, toY) onto a painter whose origin is the content's
    // top left.
    using Painter = std::function<void(QPainter& painter, int fromY, int toY)>;

    // `inked`: the content rows anything is painted in; strips outside it stay empty.
    void reset(int width, int inkedTop, int inkedBottom, Painter paint);
    // Drops every strip (the painter is kept).
    void clear();

    // Draws the content's rows [pos, pos + height) at the painter's (0, 0). Throws
    // std::bad_alloc when a strip cannot be allocated.
    void draw(QPainter& painter, int pos, int height);

    // Strips held now, and their bytes.
    int count() const { return int(m_strips.size()); }
    qint64 bytes() const;

private:
    const QImage& strip(int index);

    int m_width = 0;
    int m_inkedTop = 0;
    int m_inkedBottom = 0;
    Painter m_paint;
    std::map<int, QImage> m_strips;   // by index; a null image: nothing painted there
};
