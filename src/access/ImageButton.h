#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button drawn entirely from pictures: one for normal, one under the mouse, one
// while pressed, each stretched over the button.
class ImageButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed);

    // The picture the button shows now.
    const QPixmap& currentPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normal, m_hover, m_pressed;
    bool m_hovered = false;
};
