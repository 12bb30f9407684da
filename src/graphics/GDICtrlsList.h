#pragma once

#include "core/SysPublic.h"
#include "graphics/GDICtrlsBase.h"
#include "graphics/GDIFont.h"
#include "graphics/ListGrid.h"
#include "graphics/PhotoCache.h"
#include "graphics/RollingDisplay.h"
#include "graphics/TextSpriteCache.h"

#include <QList>

struct TImageListItem {
    QString Text;        // the number or name as shown
    QString ImageFile;   // full path of the photo; may be empty
};

// The draw area: the candidates while the draw rolls, the winners when it stops, laid
// out in a grid that fits the area. Text cells carry the effect text of the rolling
// font; picture cells a photo with an optional caption. Frames go to an overlay so a
// frame repaints nothing else. The scene configures everything but the background.
class TATextImageList : public TAGraphicControl, public RollingDisplay {
    Q_OBJECT
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
public:
    explicit TATextImageList(QWidget* parent = nullptr);
    ~TATextImageList() override;

    // The entries (RollingDisplay).
    int Count() const override { return int(m_items.size()); }
    void Clear() override { m_items.clear(); }
    void Add(const QString& text, const QString& imageFile) override;
    void Insert(int index, const QString& text, const QString& imageFile);
    void Delete(int index);
    void Exchange(int i, int j) override;
    int IndexOfText(const QString& text) const override;
    bool ContainsText(const QString& text) const override { return IndexOfText(text) >= 0; }
    void Overwrite(int index, const QString& text, const QString& imageFile) override;
    QString Text(int index) const override;
    QString ImageFile(int index) const override;
    const TImageListItem& Item(int index) const { return m_items.at(index); }

    // The number of entries shown: all, or the first MaxDisplayCount when that is set.
    int DisplayCount() const;
    // The text shown for entry k: masked when MaskNames, numbered when NumberStyle ≠ 0.
    QString DisplayText(int k) const;

    // Renders a frame into the overlay: rolling (quick) or final (best quality).
    void ShowContent(bool rolling) override;

    // Presentation.
    void SetImageMode(int mode) override;
    int ImageMode() const override { return m_imageMode; }
    void SetTextFont(const QFont& font) override;
    void SetTextFont(const TFontData& font) override;
    void SetFontSize(int points) override;
    void SetFixedCols(int cols) override { m_fixedCols = std::max(0, cols) & 0xFF; }
    int FixedCols() const { return m_fixedCols; }
    void SetNumberBase(int base) override { m_numberBase = base; }
    int NumberBase() const { return m_numberBase; }
    void SetMaskNames(bool mask) override { m_maskNames = mask; }
    bool MaskNames() const override { return m_maskNames; }

    TAEffect* Effect() const { return m_effect.get(); }
    void SetEffect(const TAEffect* effect);
    TColor CellColor() const { return m_cellColor; }
    void SetCellColor(TColor value) { m_cellColor = value; }
    int CellAlpha() const { return m_cellAlpha; }
    void SetCellAlpha(int value) { m_cellAlpha = value & 0xFF; }
    int Margin() const { return m_margin; }
    void SetMargin(int value) { m_margin = value & 0xFF; }
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value) { m_spacing = value & 0xFF; }
    int NumberStyle() const { return m_numberStyle; }
    void SetNumberStyle(int value) { m_numberStyle = value & 0xFF; }
    int TextAlign() const { return m_textAlign; }       // 0 left, 1 right, 2 centre
    void SetTextAlign(int value) { m_textAlign = value; }
    int TextLayout() const { return m_textLayout; }     // 0 top, 1 centre, 2 bottom
    void SetTextLayout(int value) { m_textLayout = value; }
    int TextOffsetX() const { return m_textOffsetX; }
    int TextOffsetY() const { return m_textOffsetY; }
    void SetTextOffsetX(int value) { m_textOffsetX = value; }
    void SetTextOffsetY(int value) { m_textOffsetY = value; }
    bool CaptionVisible() const { return m_captionVisible; }
    void SetCaptionVisible(bool value) { m_captionVisible = value; }
    bool CaptionOutside() const { return m_captionOutside; }
    void SetCaptionOutside(bool value) { m_captionOutside = value; }
    int MaxDisplayCount() const { return m_maxDisplayCount; }
    void SetMaxDisplayCount(int value) { m_maxDisplayCount = std::max(0, value); }

    // The layout of the last frame.
    bool Rolling() const { return m_rolling; }
    int LayoutCount() const { return m_layoutCount; }
    int Rows() const { return m_grid.rows; }
    int Cols() const { return m_grid.cols; }
    double CaptionHeight() const { return m_captionHeight; }

    void RenderTo(QPainter& painter) override;
    // A rolling frame of texts on the cells shown before redraws only where the old and
    // the new texts lie, in the frame the overlay shows.
    void RenderToWindow() override;
    void Paint(QPainter& painter) override;
    // A rolling frame of texts on the same cells as the frame shown before differs from
    // it only where the old and the new texts lie.
    std::optional<QRegion> FrameChange() override;
    // Where the last frame shows photos without transparency.
    QRegion OpaqueArea() const override;

protected:
    void FontChanged() override;
    void BoundsChanged() override { m_layoutCount = -1; }

private:
    // One text of a rolling frame: its finished picture, or the text drawn directly
    // (a name not cached); its pixels lie within `bounds` either way.
    struct PlacedText {
        QString text;
        QRectF rect;
        int alignment;
        int layout;
        QImage image;
        QPoint at;
        QRect bounds;
        bool direct = false;
    };

    // One cell of a frame of pictures: the cell, its photo scaled and placed, and where
    // its caption goes.
    struct PictureCell {
        QRectF cell;
        QImage image;
        QPoint at;
        QRectF caption;
        bool captioned = false;
    };

    void startFrame();
    QString cellsKey() const;
    bool renderChangedTexts();
    void layoutTextCells(int n);
    QRectF cellRect(int k) const;
    QRectF textRect(int k) const;
    void renderText(QPainter& painter, int n);
    void renderPictures(QPainter& painter, int n);
    QList<PictureCell> layoutPictures(int n);
    static QRegion opaquePictures(const QList<PictureCell>& cells);
    bool renderChangedPictures();
    // Hands the opaque photos to the overlay to show as they stand, where no caption lies
    // over them; the area it shows them in, empty when it cannot.
    QRegion directPictures(const QList<PictureCell>& cells, const QList<PlacedText>& captions,
                           const QRegion& opaque);
    void layoutText(int n);
    void fillCell(QPainter& painter, const QRectF& cell) const;
    // Draws text into a rectangle, from the sprite cache in rolling frames.
    void drawText(QPainter& painter, const QString& text, const QRectF& rect, int alignment,
                  int layout);
    PlacedText placeText(const QString& text, const QRectF& rect, int alignment, int layout);
    void drawPlaced(QPainter& painter, const PlacedText& placed);
    TextSpriteCache::Sprite makeSprite(const QString& text, const QSize& size, int alignment,
                                       int layout);

    QList<TImageListItem> m_items;
    std::unique_ptr<TAEffect> m_effect;
    TAFont m_renderer;
    int m_imageMode = 0;
    TColor m_cellColor = 0;
    int m_cellAlpha = 0;
    int m_margin = 2;
    int m_spacing = 2;
    int m_numberStyle = 0;
    int m_textAlign = 2;
    int m_textLayout = 1;
    int m_textOffsetX = 0;
    int m_textOffsetY = 0;
    bool m_captionVisible = true;
    bool m_captionOutside = false;
    int m_fixedCols = 0;
    int m_numberBase = 0;
    bool m_maskNames = true;
    int m_maxDisplayCount = 0;
    bool m_rolling = false;
    int m_layoutCount = -1;
    ListGrid m_grid;
    double m_captionHeight = 0;
    NumberMask m_mask;   // taken from the settings at each frame
    TextSpriteCache m_sprites;
    TFontData m_lookFont;       // the font whose text form is kept
    QString m_lookFontText;
    QString m_keySuffix;   // the cell size and alignment part of sprite keys
    QSize m_keySize;
    int m_keyAlignment = -1;
    int m_keyLayout = -1;
    PhotoCache m_photos;

    // What a frame put where: enough to tell what changed from one frame to the next.
    struct FrameRecord {
        bool bounded = false;   // a rolling frame whose areas are all known
        QString cells;          // the kind, size, grid and colour of the cells
        QRegion texts;          // where the texts (and photos) went
        QRegion opaque;         // photos without transparency
    };
    FrameRecord m_drawn;   // by the last RenderTo
    FrameRecord m_shown;   // by the last frame shown in the overlay
};
