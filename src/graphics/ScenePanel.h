#pragma once

#include "core/FontText.h"   // TColor

#include <QWidget>

// The scene panel: the borderless surface that fills the host window and holds the
// built-in elements and the decorative controls. Its published properties are what a
// template stores of it; its width and height there are the design size.
class TPanel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Color", "TColor default 128")   // clMaroon
    Q_CLASSINFO("Visible", "Boolean default 1")
public:
    static constexpr TColor kDefaultColor = 0x000080;   // maroon, as the scene uses

    explicit TPanel(QWidget* parent = nullptr);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int value) { move(value, y()); }
    void SetTop(int value) { move(x(), value); }
    void SetWidth(int value) { resize(value, height()); }
    void SetHeight(int value) { resize(width(), value); }
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // Whether the panel shows with its window: only an explicit hide counts, as a
    // widget not yet shown is hidden too.
    bool Visible() const
    {
        return !isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide);
    }
    void SetVisible(bool value) { setVisible(value); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_color = kDefaultColor;
};
