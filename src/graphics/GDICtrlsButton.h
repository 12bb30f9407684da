#pragma once

#include "graphics/GDICtrlsPictures.h"

// A source area inside a picture, as left, top, right, bottom; all zero: the whole one.
struct TPictureRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool IsWhole() const { return Right == 0 && Bottom == 0; }
    bool operator==(const TPictureRect&) const = default;
};

// A skinned button: a picture for each of the normal, pressed and hover looks (or areas
// of one picture), a caption, and a click.
class TAButton : public TAPictureControl {
    Q_OBJECT
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    enum class State { Up, Down, Disabled };

    explicit TAButton(QWidget* parent = nullptr);

    State ButtonState() const { return m_state; }
    QString CaptionText() const { return m_caption; }
    void SetCaptionText(const QString& text);
    QString NormalPicture() const { return m_normalName; }
    QString DownPicture() const { return m_downName; }
    QString HotPicture() const { return m_hotName; }
    void SetNormalPicture(const QString& file);
    void SetDownPicture(const QString& file);
    void SetHotPicture(const QString& file);
    TPictureRect NormalRect() const { return m_normalRect; }
    TPictureRect DownRect() const { return m_downRect; }
    TPictureRect HotRect() const { return m_hotRect; }
    void SetNormalRect(const TPictureRect& r);
    void SetDownRect(const TPictureRect& r);
    void SetHotRect(const TPictureRect& r);
    bool StretchPicture() const { return m_stretchPicture; }
    void SetStretchPicture(bool value);
    bool AutoRepaint() const { return m_autoRepaint; }
    void SetAutoRepaint(bool value) { m_autoRepaint = value; }

    // A click: the button comes up, and clicked() fires when it is visible.
    void Click();

    void SetHue(quint8 hue) override;
    void Paint(QPainter& painter) override;

signals:
    void clicked();

protected:
    bool RepaintOnMouseState() const override { return m_autoRepaint; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setState(State state);

    State m_state = State::Up;
    QString m_caption;
    QString m_normalName, m_downName, m_hotName;
    QImage m_normal, m_down, m_hot;
    TPictureRect m_normalRect, m_downRect, m_hotRect;
    bool m_stretchPicture = true;
    bool m_autoRepaint = true;
};
