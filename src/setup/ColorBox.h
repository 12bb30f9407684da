#pragma once

#include "core/FontText.h"

#include <QComboBox>

#include <functional>
#include <optional>

// A drop-down of colours that also lets the operator choose any colour ("其他颜色...").
// It holds a TColor; a colour outside the palette gets an item of its own.
class TColorBox final : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);

    // The palette of the options dialog: black, silver, gray, white, maroon, red, purple,
    // fuchsia, 4227327, 8388863, yellow, green, lime, olive, navy, blue, teal, aqua,
    // 8421440, 4210688.
    static const QList<TColor>& palette();

    TColor color() const { return m_color; }
    void setColor(TColor color);

    // How "其他颜色..." asks for a colour (a test answers it); none: cancelled.
    std::function<std::optional<TColor>(TColor current)> chooseColor;

signals:
    void colorChanged(TColor color);

private:
    void itemChosen(int index);
    int indexOf(TColor color) const;
    void addColorItem(TColor color, int at);

    TColor m_color = 0;
};
