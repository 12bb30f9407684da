#pragma once

#include "graphics/GDICtrlsBase.h"

#include <QImage>

// Loads a picture for a control: a file that is gone is looked for under its own name
// in the templates folder (templates carry their pictures with them); the picture is
// then tinted by `hue`. A missing or unreadable file gives a null image, which draws
// nothing and measures 0 × 0.
QImage LoadPicture(const QString& fileName, quint8 hue);

// Controls that show pictures, all tinted by one hue (the skin colour setting).
class TAPictureControl : public TAGraphicControl {
    Q_OBJECT
public:
    using TAGraphicControl::TAGraphicControl;

    quint8 Hue() const { return m_hue; }
    // A new hue reloads the control's pictures with the new tint.
    virtual void SetHue(quint8 hue);

protected:
    void StoreHue(quint8 hue) { m_hue = hue; }

private:
    quint8 m_hue = 0;
};

class TACustomImage : public TAPictureControl {
    Q_OBJECT
public:
    explicit TACustomImage(QWidget* parent = nullptr);

    QString PictureName() const { return m_pictureName; }
    void SetPictureName(const QString& name);
    // A picture made by code (no file); PictureName is cleared.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    int PictureWidth() const { return m_picture.width(); }
    int PictureHeight() const { return m_picture.height(); }

    bool Proportional() const { return m_proportional; }
    void SetProportional(bool value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    int RotateAngle() const { return m_rotateAngle; }
    void SetRotateAngle(int value);
    bool HorzMirror() const { return m_horzMirror; }
    void SetHorzMirror(bool value);
    bool VertMirror() const { return m_vertMirror; }
    void SetVertMirror(bool value);
    int FitMode() const { return m_fitMode; }   // 0 inside, 1 to width, 2 to height
    void SetFitMode(int value);

    // Where the picture goes in the client area (before rotation and mirrors).
    QRect PictureRect() const;

    void SetHue(quint8 hue) override;
    void ContentChanged() override;
    void Paint(QPainter& painter) override;

protected:
    void AdjustSize() override { ContentChanged(); }

private:
    QImage m_picture;
    QImage m_scaled;   // the picture at its last drawn size, so repaints only copy
    QString m_pictureName;
    bool m_proportional = false;
    bool m_stretch = false;
    int m_rotateAngle = 0;
    bool m_horzMirror = false;
    bool m_vertMirror = false;
    int m_fitMode = 0;
};

// The picture of the program's own windows and system elements, set by code.
class TBImage : public TACustomImage {
    Q_OBJECT
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    using TACustomImage::TACustomImage;
};

// The user's scene picture.
class TAImage : public TACustomImage {
    Q_OBJECT
    Q_PROPERTY(QString PictureName READ PictureName WRITE SetPictureName)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int RotateAngle READ RotateAngle WRITE SetRotateAngle)
    Q_PROPERTY(bool HorzMirror READ HorzMirror WRITE SetHorzMirror)
    Q_PROPERTY(bool VertMirror READ VertMirror WRITE SetVertMirror)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(Vcl::TVisibleCondition VisibleCondition READ VisibleCondition WRITE SetVisibleCondition)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    using TACustomImage::TACustomImage;
};
