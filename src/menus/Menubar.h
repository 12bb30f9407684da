#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// One item of the task menu: a caption over the menu's picture that lights up with a
// highlight picture while the mouse is over it. An item whose caption is "-" is a
// separator: a white line that does nothing when clicked. Clicking any other item
// first hides the menu it sits in, then raises OnClick, so the menu is gone before
// the command runs.
class TMenubar : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 75;
    static constexpr int DefaultHeight = 34;

    explicit TMenubar(QWidget* parent = nullptr);
    TMenubar(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool IsSeparator() const;

    // The highlight picture; a missing file leaves the item without one, so only its
    // text colour shows the mouse.
    QString HotPicture() const { return m_hotPictureName; }
    void SetHotPicture(const QString& fileName);
    // The tint of the highlight picture (reloaded with it when the value changes).
    quint8 Hue() const { return m_hue; }
    void SetHue(quint8 hue);

    bool MouseInside() const { return m_mouseInside; }

    // What a click does: hides the menu (unless this is a separator), then OnClick.
    void Click();

signals:
    void OnClick();

protected:
    // Draws the caption left-aligned 20 pixels in, vertically centred, on one line:
    // in the menu's font colour while the mouse is over an enabled item, else black.
    virtual void DrawCaption(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void loadHotPicture();
    void setMouseInside(bool inside);
    QColor hotTextColor() const;

    QString m_caption;
    QString m_hotPictureName;
    QImage m_hotPicture;
    quint8 m_hue = 0;
    bool m_mouseInside = false;
    bool m_pressed = false;
};
