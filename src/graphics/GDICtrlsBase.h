#pragma once

#include "core/FontText.h"
#include "graphics/OverlayHost.h"
#include "graphics/TFont.h"
#include "rtti/VclTypes.h"

#include <QWidget>

#include <memory>
#include <optional>

// Base of every scene element: a widget that paints itself with QPainter, with a
// display name for the designer, a background fill with opacity and gradient, the
// user's on/off switch, a visibility condition tied to the draw, a lock against
// editing in the designer, design markers, and an overlay for animated content.
//
// Published here: the framework's common properties and CName. The other shared
// settings are published by the subclasses that offer them (each declares its own
// list, in its own order), so the accessors live here without a Q_PROPERTY.
class TAGraphicControl : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PublishedRoot", "")
    Q_PROPERTY(QString Name READ Name WRITE SetName STORED false)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(Vcl::THelpType HelpType READ HelpType WRITE SetHelpType)
    Q_PROPERTY(QString HelpKeyword READ HelpKeyword WRITE SetHelpKeyword)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString CName READ CName WRITE SetCName)
    Q_CLASSINFO("Name", "TComponentName")
    Q_CLASSINFO("Tag", "Integer default 0")
    Q_CLASSINFO("Cursor", "TCursor default 0")
    Q_CLASSINFO("HelpType", "THelpType default 1")
    Q_CLASSINFO("HelpContext", "THelpContext default 0")
    // Types of the properties the subclasses publish.
    Q_CLASSINFO("FillColor", "TColor")
    Q_CLASSINFO("StratAlpha", "Byte")
    Q_CLASSINFO("EndAlpha", "Byte")
    Q_CLASSINFO("Caption", "TCaption")
    Q_CLASSINFO("Border", "Byte")
    Q_CLASSINFO("OutLineColor", "TColor")
    Q_CLASSINFO("Alpha", "Byte")
    Q_CLASSINFO("PictureName", "TFileName")
public:
    // Cursor identifiers of the platform used by the controls.
    static constexpr int crDefault = 0;
    static constexpr int crHandPoint = -21;

    explicit TAGraphicControl(QWidget* parent = nullptr);
    ~TAGraphicControl() override;

    // Common properties.
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int value) { move(value, y()); }
    void SetTop(int value) { move(x(), value); }
    void SetWidth(int value) { resize(value, height()); }
    void SetHeight(int value) { resize(width(), value); }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
    int Cursor() const { return m_cursor; }
    void SetCursor(int value);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& value) { m_hint = value; setToolTip(value); }
    Vcl::THelpType HelpType() const { return m_helpType; }
    void SetHelpType(Vcl::THelpType value) { m_helpType = value; }
    QString HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString& value) { m_helpKeyword = value; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }

    // Shared settings.
    QString CName() const { return m_cname; }
    void SetCName(const QString& value) { m_cname = value; }
    bool UserVisible() const { return m_userVisible; }
    virtual void SetUserVisible(bool value);
    Vcl::TVisibleCondition VisibleCondition() const { return m_visibleCondition; }
    void SetVisibleCondition(Vcl::TVisibleCondition value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    bool Locked() const { return m_locked; }
    void SetLocked(bool value);
    TColor FillColor() const { return m_fillColor; }
    void SetFillColor(TColor value);
    int StratAlpha() const { return m_stratAlpha; }
    void SetStratAlpha(int value);
    int EndAlpha() const { return m_endAlpha; }
    void SetEndAlpha(int value);
    Vcl::TGradualStyle GradualStyle() const { return m_gradualStyle; }
    void SetGradualStyle(Vcl::TGradualStyle value);

    // The control's font (owned; writing copies the values).
    TFont* Font() const { return m_font.get(); }
    void SetFont(const TFont* value) { m_font->Assign(value); }

    bool MouseInside() const { return m_mouseInside; }

    // The designer edits the control (markers and frame show, captions stay raw, no
    // overlay).
    bool Designing() const { return m_designing; }
    virtual void SetDesigning(bool value);
    // Set while a template stream is read into the control; Loaded() ends it.
    bool Loading() const { return m_loading; }
    Q_INVOKABLE void SetLoading(bool value) { m_loading = value; }
    Q_INVOKABLE virtual void Loaded();

    // The content or its measured size changed: re-measure (auto-size) and repaint.
    virtual void ContentChanged();
    // Renders the overlay content (RenderTo) and shows it in the overlay.
    virtual void RenderToWindow();
    // The overlay's content; empty here.
    virtual void RenderTo(QPainter& painter);
    // Where the frame RenderTo just drew differs from the one before, when the control
    // knows; nothing means anywhere.
    virtual std::optional<QRegion> FrameChange();
    // Where the frame RenderTo just drew has no transparency; the overlay need not show
    // the scene beneath there.
    virtual QRegion OpaqueArea() const { return {}; }
    // Paints the control on the scene; the base adds the design markers and must run
    // after the subclass's own drawing.
    virtual void Paint(QPainter& painter);

    bool HasOverlay() const { return m_overlay != nullptr; }
    void HideOverlay();

protected:
    // Paints the background: nothing when both opacities are 0.
    void FillBackground(QPainter& painter) const;
    // Creates the overlay when there is none and renders into it.
    void ShowOverlay();
    // The overlay, while there is one.
    OverlayHost* Overlay() const { return m_overlay.get(); }
    // Clears `area` of `frame` to transparent, ready to be drawn again inside it.
    static void ClearArea(QImage& frame, const QRegion& area);
    // The framework's size adjustment; subclasses that size themselves route it to
    // ContentChanged.
    virtual void AdjustSize() {}
    // Font values changed.
    virtual void FontChanged() { update(); }
    // Called when the bounds change, before the overlay goes.
    virtual void BoundsChanged() {}
    // Whether entering or leaving repaints the control outside the designer.
    virtual bool RepaintOnMouseState() const { return false; }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void drawDesignMarkers(QPainter& painter) const;

    int m_tag = 0;
    int m_cursor = crDefault;
    QString m_hint;
    Vcl::THelpType m_helpType = Vcl::htContext;
    QString m_helpKeyword;
    int m_helpContext = 0;
    QString m_cname;
    bool m_userVisible = true;
    Vcl::TVisibleCondition m_visibleCondition = Vcl::vcAlways;
    bool m_autoSize = false;
    bool m_locked = false;
    TColor m_fillColor = 0xFFFFFF;   // white
    int m_stratAlpha = 0;
    int m_endAlpha = 0;
    Vcl::TGradualStyle m_gradualStyle = Vcl::gsHorizontal;
    bool m_mouseInside = false;
    bool m_designing = false;
    bool m_loading = false;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<OverlayHost> m_overlay;
};
