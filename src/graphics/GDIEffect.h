#pragma once

#include "core/FontText.h"   // TColor
#include "rtti/VclTypes.h"

#include <QObject>

#include <functional>
#include <memory>

// The text effect carried by every text element: shadow, gradient fill, outline,
// opacity, rotation and mirrors. The classes publish their settings for the inspector
// and the templates and report changes to their holder.

// Base of the effect classes: a change handler and a non-owning owner (for naming).
class TNotifyClass : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
public:
    using ChangeHandler = std::function<void(TNotifyClass* sender)>;

    explicit TNotifyClass(ChangeHandler onChange = {});

    ChangeHandler OnChange;
    QObject* Owner() const { return m_owner; }
    void SetOwner(QObject* owner) { m_owner = owner; }

    // Copies the source's values without raising a change. Throws std::invalid_argument
    // ("Cannot assign a X to a Y") when the source is of an unrelated class.
    virtual void Assign(const QObject* source);
    virtual void DoChange();
    // The handler a parent installs as its children's OnChange.
    void Changed() { DoChange(); }

protected:
    // Stores a new value and raises a change when it differs.
    template <typename T>
    void store(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        DoChange();
    }
    [[noreturn]] void refuseAssign(const QObject* source) const;

private:
    QObject* m_owner = nullptr;
};

// A sub-effect that can be switched off; a switched-off one raises no changes except
// for its own switching.
class TEnabledClass : public TNotifyClass {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    using TNotifyClass::TNotifyClass;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool value);

    void Assign(const QObject* source) override;
    void DoChange() override;

private:
    bool m_enabled = false;
};

class TAAShadow : public TEnabledClass {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(int OffsetX READ OffsetX WRITE SetOffsetX)
    Q_PROPERTY(int OffsetY READ OffsetY WRITE SetOffsetY)
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("Alpha", "Byte")
    Q_CLASSINFO("OffsetX", "Byte")
    Q_CLASSINFO("OffsetY", "Byte")
public:
    using TEnabledClass::TEnabledClass;

    TColor Color() const { return m_color; }
    int Alpha() const { return m_alpha; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    void SetColor(TColor v) { store(m_color, v); }
    void SetAlpha(int v) { store(m_alpha, v & 0xFF); }
    void SetOffsetX(int v) { store(m_offsetX, v & 0xFF); }
    void SetOffsetY(int v) { store(m_offsetY, v & 0xFF); }

    void Assign(const QObject* source) override;

private:
    TColor m_color = 0;
    int m_alpha = 50;
    int m_offsetX = 4;
    int m_offsetY = 3;
};

class TAAGradual : public TEnabledClass {
    Q_OBJECT
    Q_PROPERTY(Vcl::TGradualStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(TColor StartColor READ StartColor WRITE SetStartColor)
    Q_PROPERTY(TColor EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse)
    Q_CLASSINFO("StartColor", "TColor")
    Q_CLASSINFO("EndColor", "TColor")
public:
    using TEnabledClass::TEnabledClass;

    Vcl::TGradualStyle Style() const { return m_style; }
    TColor StartColor() const { return m_startColor; }
    TColor EndColor() const { return m_endColor; }
    bool Reverse() const { return m_reverse; }
    void SetStyle(Vcl::TGradualStyle v) { store(m_style, v); }
    void SetStartColor(TColor v) { store(m_startColor, v); }
    void SetEndColor(TColor v) { store(m_endColor, v); }
    void SetReverse(bool v) { store(m_reverse, v); }

    void Assign(const QObject* source) override;

private:
    Vcl::TGradualStyle m_style = Vcl::gsHorizontal;
    TColor m_startColor = 0x0080FF;  // orange: red 255, green 128, blue 0
    TColor m_endColor = 65535;       // yellow
    bool m_reverse = false;
};

class TAAOutline : public TEnabledClass {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int LineSize READ LineSize WRITE SetLineSize)
    Q_PROPERTY(bool Hollow READ Hollow WRITE SetHollow)
    Q_CLASSINFO("Color", "TColor")
    Q_CLASSINFO("LineSize", "Byte")
public:
    using TEnabledClass::TEnabledClass;

    TColor Color() const { return m_color; }
    int LineSize() const { return m_lineSize; }
    bool Hollow() const { return m_hollow; }
    void SetColor(TColor v) { store(m_color, v); }
    void SetLineSize(int v) { store(m_lineSize, v & 0xFF); }
    void SetHollow(bool v) { store(m_hollow, v); }

    void Assign(const QObject* source) override;

private:
    TColor m_color = 255;   // red
    int m_lineSize = 1;
    bool m_hollow = false;
};

class TAEffect : public TNotifyClass {
    Q_OBJECT
    Q_PROPERTY(TAAShadow* Shadow READ Shadow WRITE SetShadow)
    Q_PROPERTY(TAAGradual* Gradual READ Gradual WRITE SetGradual)
    Q_PROPERTY(TAAOutline* Outline READ Outline WRITE SetOutline)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(bool HorzMirror READ HorzMirror WRITE SetHorzMirror)
    Q_PROPERTY(bool VertMirror READ VertMirror WRITE SetVertMirror)
    Q_CLASSINFO("Alpha", "Byte")
    Q_CLASSINFO("Angle", "TAngle")
public:
    explicit TAEffect(ChangeHandler onChange = {});
    ~TAEffect() override;

    TAAShadow* Shadow() const { return m_shadow.get(); }
    TAAGradual* Gradual() const { return m_gradual.get(); }
    TAAOutline* Outline() const { return m_outline.get(); }
    int Alpha() const { return m_alpha; }
    int Angle() const { return m_angle; }
    bool HorzMirror() const { return m_horzMirror; }
    bool VertMirror() const { return m_vertMirror; }

    // The owned sub-effects are never replaced: these copy the given values into them.
    void SetShadow(const TAAShadow* v);
    void SetGradual(const TAAGradual* v);
    void SetOutline(const TAAOutline* v);
    void SetAlpha(int v) { store(m_alpha, v & 0xFF); }
    void SetAngle(int v) { store(m_angle, int(qint16(v))); }
    void SetHorzMirror(bool v) { store(m_horzMirror, v); }
    void SetVertMirror(bool v) { store(m_vertMirror, v); }

    void Assign(const QObject* source) override;

private:
    std::unique_ptr<TAAShadow> m_shadow;
    std::unique_ptr<TAAGradual> m_gradual;
    std::unique_ptr<TAAOutline> m_outline;
    int m_alpha = 100;
    int m_angle = 0;
    bool m_horzMirror = false;
    bool m_vertMirror = false;
};
