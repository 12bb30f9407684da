#pragma once

#include "core/FontText.h"   // TColor
#include "graphics/GDIEffect.h"
#include "graphics/MarqueeTypes.h"

#include <QList>
#include <QRectF>

class QPainter;

// The animated border of the marquee: dashed lines whose dashes run around the edge,
// painted with a repeating gradient.
class TMarqueeLace : public TNotifyClass {
    Q_OBJECT
    Q_PROPERTY(Marquee::TLaceStyle LaceStyle READ LaceStyle WRITE SetLaceStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TColor BeginColor READ BeginColor WRITE SetBeginColor)
    Q_PROPERTY(TColor EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(Marquee::TGradualMode GradualMode READ GradualMode WRITE SetGradualMode)
    Q_PROPERTY(int GraduaWidth READ GraduaWidth WRITE SetGraduaWidth)
    Q_CLASSINFO("Width", "Byte")
    Q_CLASSINFO("BeginColor", "TColor")
    Q_CLASSINFO("EndColor", "TColor")
    Q_CLASSINFO("Alpha", "Byte")
    Q_CLASSINFO("GraduaWidth", "Byte")
public:
    static constexpr int kMaxWidth = 20;

    using TNotifyClass::TNotifyClass;

    Marquee::TLaceStyle LaceStyle() const { return m_laceStyle; }
    int Width() const { return m_width; }
    TColor BeginColor() const { return m_beginColor; }
    TColor EndColor() const { return m_endColor; }
    int Alpha() const { return m_alpha; }
    Marquee::TGradualMode GradualMode() const { return m_gradualMode; }
    int GraduaWidth() const { return m_graduaWidth; }

    void SetLaceStyle(Marquee::TLaceStyle value) { store(m_laceStyle, value); }
    // 1..20: 0 is stored as 1, anything above 20 as 20.
    void SetWidth(int value);
    void SetBeginColor(TColor value) { store(m_beginColor, value); }
    void SetEndColor(TColor value) { store(m_endColor, value); }
    void SetAlpha(int value);
    void SetGradualMode(Marquee::TGradualMode value) { store(m_gradualMode, value); }
    void SetGraduaWidth(int value);

    void Assign(const QObject* source) override;

private:
    Marquee::TLaceStyle m_laceStyle = Marquee::lsStyle1;
    int m_width = 1;
    TColor m_beginColor = 0xFFFFFF;   // white
    TColor m_endColor = 0xFFFFFF;
    int m_alpha = 100;
    Marquee::TGradualMode m_gradualMode = Marquee::gmHorizontal;
    int m_graduaWidth = 10;
};

namespace Marquee {

// Dash and gap lengths, alternating, in multiples of the line width; empty for lsNone.
QList<qreal> DashPattern(TLaceStyle style);

// Draws the four lines just inside `rect`. `phase` is the dash offset in line widths:
// top and right lines run with −phase, bottom and left with +phase, so the dashes
// travel around the rectangle.
void DrawLace(QPainter& painter, const TMarqueeLace& lace, const QRectF& rect, qreal phase);

} // namespace Marquee
