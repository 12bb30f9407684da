#pragma once

#include "core/FontText.h"   // TColor

#include <QComboBox>

// A colour chooser as a drop-down list: the named colours with a swatch and their
// hexadecimal value, then "其它颜色..." for any colour through the colour picker. A value
// that is not in the list is shown as an extra entry before that last one.
class TColorComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    // Shows the colour without raising ColorChanged.
    void SetColor(TColor color);

    // The values the list offers, in order.
    static const QList<TColor>& StandardColors();

protected:
    // The closed box shows the colour as a bar: its value would not fit a grid cell.
    void paintEvent(QPaintEvent* event) override;

signals:
    // The operator chose a colour.
    void ColorChanged(TColor color);

private:
    void activatedAt(int index);
    int indexOfColor(TColor color) const;
    void showColor(TColor color);

    TColor m_color = 0;
    int m_customIndex = -1;
};
