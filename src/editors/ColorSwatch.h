#pragma once

#include "core/FontText.h"   // TColor

#include <QFrame>

// A small framed colour field; a left click asks for another colour through the
// editor pickers and raises ColorChanged when the operator confirms one.
class TColorSwatch final : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    // Shows the colour without raising ColorChanged.
    void SetColor(TColor color);

signals:
    void ColorChanged(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor m_color = 0;
};
