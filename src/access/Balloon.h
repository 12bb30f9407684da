#pragma once

#include <QWidget>

// The balloon window of the tip manager: a rounded box with a tail whose point is at
// a given screen position, an icon, a bold title and the text. It never takes the focus.
class Balloon final : public QWidget {
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Error = 3 };

    Balloon();

    void setContent(Icon icon, const QString& title, const QString& text);
    // Places the window so that the tail's point is at `anchor` (screen coordinates),
    // below it, or above it when there is no room below on that screen.
    void pointAt(const QPoint& anchor);

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    Icon icon() const { return m_icon; }
    // Where the tail points, in screen coordinates.
    QPoint anchor() const { return m_anchor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize contentSize() const;
    int titleHeight() const;
    // The box without the tail, in window coordinates.
    QRect boxRect() const;

    Icon m_icon = NoIcon;
    QString m_title;
    QString m_text;
    QPoint m_anchor;
    bool m_tailUp = true;   // the tail points up at an anchor above the box
    int m_tailX = 0;        // the tail point's x inside the window
};
