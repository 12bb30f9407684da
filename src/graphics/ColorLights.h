#pragma once

#include "graphics/ColorItem.h"
#include "graphics/ColorLightsTypes.h"
#include "graphics/AnimatedText.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDIEffect.h"

#include <QImage>
#include <QTimer>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class RandomSource;
class TAColorLights;

// How every light looks. The three text settings stand in for the control's caption
// and font, so the text of the text shapes is edited and stored here.
class TLightStyle : public TNotifyClass {
    Q_OBJECT
    Q_PROPERTY(Lights::TLightShape LightShape READ LightShape WRITE SetLightShape)
    Q_PROPERTY(int Brightness READ Brightness WRITE SetBrightness)
    Q_PROPERTY(int OutLineAlpha READ OutLineAlpha WRITE SetOutLineAlpha)
    Q_PROPERTY(int BorderLineAlpha READ BorderLineAlpha WRITE SetBorderLineAlpha)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(Vcl::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Brightness", "Byte")
    Q_CLASSINFO("OutLineAlpha", "Byte")
    Q_CLASSINFO("BorderLineAlpha", "Byte")
    Q_CLASSINFO("Caption", "TCaption")
    Q_CLASSINFO("FontName", "TFontName")
public:
    explicit TLightStyle(TATextControl* control = nullptr);

    Lights::TLightShape LightShape() const { return m_lightShape; }
    int Brightness() const { return m_brightness; }
    int OutLineAlpha() const { return m_outLineAlpha; }
    int BorderLineAlpha() const { return m_borderLineAlpha; }
    void SetLightShape(Lights::TLightShape value) { store(m_lightShape, value); }
    // At most 100.
    void SetBrightness(int value);
    void SetOutLineAlpha(int value);
    void SetBorderLineAlpha(int value);

    QString Caption() const;
    void SetCaption(const QString& value);
    QString FontName() const;
    void SetFontName(const QString& value);
    Vcl::TFontStyles Style() const;
    void SetStyle(Vcl::TFontStyles value);

    void Assign(const QObject* source) override;

private:
    TATextControl* m_control;
    Lights::TLightShape m_lightShape = Lights::lsRectangle;
    int m_brightness = 30;
    int m_outLineAlpha = 50;
    int m_borderLineAlpha = 0;
};

// A grid of glowing lights whose colours chase across it, like stage lights or a
// signboard. Each tick builds a whole frame off screen and shows it through the
// overlay, so the scene beneath is never repainted.
class TAColorLights : public TAAnimatedText<TATextControl> {
    Q_OBJECT
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int RowSpacing READ RowSpacing WRITE SetRowSpacing)
    Q_PROPERTY(int ColSpacing READ ColSpacing WRITE SetColSpacing)
    Q_PROPERTY(TColorItems* ColorItems READ ColorItems WRITE SetColorItems)
    Q_PROPERTY(TLightStyle* LightStyle READ LightStyle WRITE SetLightStyle)
    Q_PROPERTY(Lights::TTransformMode TransformMode READ TransformMode WRITE SetTransformMode)
    Q_PROPERTY(bool ReverseTrans READ ReverseTrans WRITE SetReverseTrans)
    Q_PROPERTY(int TransInterval READ TransInterval WRITE SetTransInterval)
    Q_PROPERTY(bool OnlyDisplayFrame READ OnlyDisplayFrame WRITE SetOnlyDisplayFrame)
    Q_PROPERTY(int Border READ Border WRITE SetBorder)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(Vcl::TVisibleCondition VisibleCondition READ VisibleCondition WRITE SetVisibleCondition)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_CLASSINFO("Cols", "Byte")
    Q_CLASSINFO("Rows", "Byte")
public:
    static constexpr int kMinInterval = 100;
    // The text of the text shapes when the caption is empty.
    static QString DefaultText();

    explicit TAColorLights(QWidget* parent = nullptr);
    ~TAColorLights() override;

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    // At least 1; a value that would make more than 1000 lights is ignored.
    void SetCols(int value);
    void SetRows(int value);
    int RowSpacing() const { return m_rowSpacing; }
    int ColSpacing() const { return m_colSpacing; }
    void SetRowSpacing(int value);
    void SetColSpacing(int value);
    TColorItems* ColorItems() const { return m_colorItems.get(); }
    void SetColorItems(const TColorItems* value);
    TLightStyle* LightStyle() const { return m_lightStyle.get(); }
    void SetLightStyle(const TLightStyle* value);
    Lights::TTransformMode TransformMode() const { return m_transformMode; }
    void SetTransformMode(Lights::TTransformMode value) { m_transformMode = value; }
    bool ReverseTrans() const { return m_reverseTrans; }
    void SetReverseTrans(bool value) { m_reverseTrans = value; }
    int TransInterval() const { return m_transInterval; }
    // Values below 100 ms are stored as 100.
    void SetTransInterval(int value);
    bool OnlyDisplayFrame() const { return m_onlyDisplayFrame; }
    void SetOnlyDisplayFrame(bool value);
    void SetUserVisible(bool value) override;

    // The animation: 0..255, moved one step per tick; the run position of dynamic text.
    int Phase() const { return m_phase; }
    void SetPhase(int value) { m_phase = value & 0xFF; }
    int CharIndex() const { return m_charIndex; }
    bool TimerRunning() const { return m_timer.isActive(); }
    int TimerInterval() const { return m_timer.interval(); }
    // The source of tmRandom (not owned; null: the system's).
    void SetRandomSource(RandomSource* source) { m_random = source; }

    // One light of the last frame: its cell, its colour item and (text shapes) the
    // 1-based character it shows, 0 for none.
    struct Light {
        int row;
        int col;
        int colorIndex;
        int charNumber;
    };
    const std::vector<Light>& LastLights() const { return m_lights; }
    const QImage& FrameBitmap() const { return m_frame; }

    // Draws the whole frame into FrameBitmap.
    void BuildFrame();
    // One timer step: show a frame, then move the colours on.
    void Tick();

    void ContentChanged() override;
    void RenderTo(QPainter& painter) override;
    void Loaded() override;

protected:
    void FontChanged() override { ContentChanged(); }

private:
    struct Sprite {
        QImage image;
        QPoint offset;   // of the image from the cell's rounded top-left
    };
    using SpriteKey = std::tuple<TColor, TColor, int, char32_t>;
    const Sprite& spriteFor(const TColorItem& item, char32_t character, const QRectF& cell);
    void startLights();
    RandomSource& random();

    int m_cols = 4;
    int m_rows = 4;
    int m_rowSpacing = 5;
    int m_colSpacing = 5;
    std::unique_ptr<TColorItems> m_colorItems;
    std::unique_ptr<TLightStyle> m_lightStyle;
    Lights::TTransformMode m_transformMode = Lights::tmLeftRight;
    bool m_reverseTrans = false;
    int m_transInterval = 300;
    bool m_onlyDisplayFrame = false;

    int m_phase = 0;
    int m_charIndex = 0;
    QImage m_frame;
    std::vector<Light> m_lights;
    std::map<SpriteKey, Sprite> m_sprites;
    QSizeF m_spriteCell;
    RandomSource* m_random = nullptr;
    std::unique_ptr<RandomSource> m_ownRandom;
};
