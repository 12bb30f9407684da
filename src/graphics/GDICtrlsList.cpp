/*
 * Holds a list of text and image entries and renders them as a grid of cells into an overlay,
 * either as texts or as photos with captions. RenderTo draws a whole frame: startFrame refreshes
 * the number mask, the effect and the sprite look, a layout step picks the grid and may change the
 * font size, and each cell is filled and then gets its text or picture. While drawing, m_drawn
 * records whether the frame is bounded, a key of the cell geometry, the area the content covers,
 * and the opaque photo area. For rolling content, RenderToWindow first tries to patch only the
 * area that changed since m_shown, and only when the cell key matches; otherwise it falls back to
 * a whole render, which FrameChange then compares against m_shown. Rolling texts come from a cache
 * of pre-drawn, ink-trimmed sprites, and texts the cache will not admit are drawn directly.
 */
#include "graphics/GDICtrlsList.h"

#include "graphics/BandedDraw.h"
#include "graphics/GDITextLayout.h"
#include "graphics/MarqueeScroll.h"

#include <QPainter>

#include <cmath>
#include <utility>

TATextImageList::TATextImageList(QWidget* parent)
    : TAGraphicControl(parent), m_effect(std::make_unique<TAEffect>())
{
    m_effect->SetOwner(this);
    // The default look is white text at size 40 in the given face.
    Font()->SetData(makeFont(QStringLiteral("宋体"), 40, MakeTColor(255, 255, 255), 0));
}

TATextImageList::~TATextImageList() = default;

// ---- Entries ---------------------------------------------------------------------

void TATextImageList::Add(const QString& text, const QString& imageFile)
{
    m_items.append({text, imageFile});
}

void TATextImageList::Insert(int index, const QString& text, const QString& imageFile)
{
    // The index is clamped: a negative index inserts at the front, and one past the end appends.
    m_items.insert(std::clamp(index, 0, Count()), {text, imageFile});
}

void TATextImageList::Delete(int index)
{
    // Out-of-range indexes are ignored silently, here as in Exchange and Overwrite.
    if (index >= 0 && index < Count())
        m_items.removeAt(index);
}

void TATextImageList::Exchange(int i, int j)
{
    if (i >= 0 && j >= 0 && i < Count() && j < Count())
        m_items.swapItemsAt(i, j);
}

int TATextImageList::IndexOfText(const QString& text) const
{
    // A linear search in which the first match wins; it returns -1 when no entry matches.
    for (int i = 0; i < Count(); ++i)
        if (m_items[i].Text == text)
            return i;
    return -1;
}

void TATextImageList::Overwrite(int index, const QString& text, const QString& imageFile)
{
    if (index >= 0 && index < Count())
        m_items[index] = {text, imageFile};
}

QString TATextImageList::Text(int index) const
{
    return index >= 0 && index < Count() ? m_items[index].Text : QString();
}

QString TATextImageList::ImageFile(int index) const
{
    return index >= 0 && index < Count() ? m_items[index].ImageFile : QString();
}

int TATextImageList::DisplayCount() const
{
    // A limit of zero or less means no limit. For example, limit 10 with 25 entries shows 10, and
    // limit 0 shows all 25.
    return m_maxDisplayCount > 0 ? std::min(m_maxDisplayCount, Count()) : Count();
}

QString TATextImageList::DisplayText(int k) const
{
    // value() yields a default entry for an out-of-range k, so the text is then empty.
    QString text = m_items.value(k).Text;
    // m_mask is refreshed only in startFrame, so a call before the first frame uses whatever mask
    // was there before.
    if (m_maskNames && (m_mask.replaceEnabled || m_mask.interceptEnabled))
        text = MaskNumber(text, m_mask);
    if (m_numberStyle != 0) {
        const int n = DisplayCount();
        // Entry k is numbered k + base + 1, with n + base as the top number: with base 0 and 12
        // shown, k 3 becomes item 4 of 12.
        text = NumberedItem(text, k + m_numberBase + 1, n + m_numberBase, m_numberStyle);
    }
    return text;
}

// ---- Presentation ----------------------------------------------------------------

void TATextImageList::SetImageMode(int mode)
{
    if (m_imageMode == mode)
        return;
    m_imageMode = mode;
    // A layout count of -1 matches no real count, so the grid is laid out again on the next frame.
    m_layoutCount = -1;
}

void TATextImageList::SetTextFont(const QFont& font)
{
    // A QFont carries no colour, so the current colour is kept.
    Font()->SetData(TFontData::fromQFont(font, Font()->Color()));
}

void TATextImageList::SetTextFont(const TFontData& font)
{
    Font()->SetData(font);
}

void TATextImageList::SetFontSize(int points)
{
    Font()->SetSize(points);
}

void TATextImageList::SetEffect(const TAEffect* effect)
{
    if (effect && effect != m_effect.get())
        m_effect->Assign(effect);
}

void TATextImageList::FontChanged()
{
    // The grid search measures text in this font, so any font change forces a new layout.
    m_layoutCount = -1;
    TAGraphicControl::FontChanged();
}

void TATextImageList::ShowContent(bool rolling)
{
    m_rolling = rolling;
    // The rolling flag is recorded even while hidden; the overlay appears only outside the
    // designer, for a control that is visible and user-visible.
    if (isVisible() && UserVisible() && !Designing())
        ShowOverlay();
}

// ---- Rendering -------------------------------------------------------------------

void TATextImageList::startFrame()
{
    // The number mask is read again from the settings on every frame.
    m_mask = numberMaskFromSettings();
    m_renderer.Effect()->Assign(m_effect.get());
    // The font's text form encodes its face name: made again only when the font changes.
    if (Font()->Data() != m_lookFont || m_lookFontText.isEmpty()) {
        m_lookFont = Font()->Data();
        m_lookFontText = fontToText(m_lookFont);
    }
    m_sprites.SetLook(m_lookFontText + EffectToString(*m_effect));
    m_sprites.SetTextsPerFrame(DisplayCount());
    // A fresh record is unbounded, with no cells key and empty areas; the render then fills it in.
    m_drawn = FrameRecord();
}

QString TATextImageList::cellsKey() const
{
    // The key covers everything that moves or colours the cells. Partial redraws rely on equal
    // keys meaning identical cells.
    return QStringLiteral("%1 %2x%3 %4x%5 %6 %7 %8 %9")
        .arg(m_imageMode)
        .arg(width())
        .arg(height())
        .arg(m_grid.cols)
        .arg(m_grid.rows)
        .arg(m_margin)
        .arg(m_spacing)
        .arg(m_cellAlpha)
        .arg(m_cellColor);
}

void TATextImageList::RenderTo(QPainter& painter)
{
    const int n = DisplayCount();
    // With nothing to show, this returns before startFrame and leaves m_drawn as it was after the
    // last frame.
    if (n == 0)
        return;
    startFrame();
    // Only rolling frames track what they drew. A still frame stays unbounded, so FrameChange
    // reports everything as changed.
    m_drawn.bounded = m_rolling;
    if (m_imageMode == 1)
        renderPictures(painter, n);
    else
        renderText(painter, n);
    // The key is taken after rendering because the layout step may have changed m_grid.
    m_drawn.cells = cellsKey();
}

void TATextImageList::RenderToWindow()
{
    // Each partial path returns false without drawing when its mode does not apply, so at most one
    // of them patches the frame; otherwise the whole frame is rendered.
    if (!renderChangedTexts() && !renderChangedPictures())
        TAGraphicControl::RenderToWindow();
}

bool TATextImageList::renderChangedTexts()
{
    // Only a rolling frame of texts on the cells of the frame shown before.
    const int n = DisplayCount();
    // Patching needs a bounded previous frame to compare with and an overlay to draw into.
    if (!m_rolling || m_imageMode == 1 || n == 0 || !m_shown.bounded || !Overlay())
        return false;
    QImage* frame = Overlay()->ShownFrame(size());
    // Without a shown frame of this size there is nothing to patch.
    if (!frame)
        return false;
    startFrame();
    // The layout comes before the key because it can change the grid.
    layoutTextCells(n);
    const QString cells = cellsKey();
    // Different cells, for example after a resize or a new grid, need a whole frame.
    if (cells != m_shown.cells)
        return false;

    // Where the new texts go; the frame changes only where they and the old ones lie.
    QList<PlacedText> placed;
    placed.reserve(n);
    QRegion texts;
    for (int k = 0; k < n; ++k) {
        placed.append(placeText(DisplayText(k), textRect(k), m_textAlign, m_textLayout));
        texts += placed.last().bounds;
    }
    // The old text bounds are erased and the new ones drawn, so the changed area is their union.
    const QRegion changed = m_shown.texts.united(texts);
    // The record is written before drawing, and m_shown takes it too; text frames have no opaque
    // area.
    m_drawn = {true, cells, texts, {}};
    m_shown = m_drawn;

    // The same steps as a whole frame, inside the changed area only. Coloured cells are
    // written over what was there, so only what lies outside them needs clearing.
    QRegion clear = changed;
    if (m_cellAlpha != 0)
        for (int k = 0; k < m_grid.cells(); ++k) {
            const QRectF c = cellRect(k);
            // Only a cell's sure interior is taken out of the clear: ceil + 1 at the left and top,
            // floor - 2 at the right and bottom. A cell from 10.4 to 50.6 keeps x 12 to 48, so its
            // partly covered edge pixels are still cleared.
            clear -= QRect(QPoint(int(std::ceil(c.left())) + 1, int(std::ceil(c.top())) + 1),
                           QPoint(int(std::floor(c.right())) - 2, int(std::floor(c.bottom())) - 2));
        }
    // Clearing must come before drawing, because texts blend onto whatever pixels lie beneath
    // them.
    ClearArea(*frame, clear);
    if (!changed.isEmpty()) {
        // Each step is clipped to single rectangles: under a clip of many parts the
        // painter fills and blends span by span, up to twice as slow.
        QPainter painter(frame);
        const QRect box = changed.boundingRect();
        for (int k = 0; k < m_grid.cells(); ++k) {
            const QRectF cell = cellRect(k);
            // Only the parts of the changed area that lie inside this cell are filled again.
            if (m_cellAlpha != 0 && cell.toAlignedRect().intersects(box))
                for (const QRect& part : changed & cell.toAlignedRect()) {
                    painter.setClipRect(part);
                    fillCell(painter, cell);
                }
            // A text's pixels lie inside its bounds, which lie inside the changed area.
            if (k < n && !placed[k].bounds.isEmpty()) {
                painter.setClipRect(placed[k].bounds);
                drawPlaced(painter, placed[k]);
            }
        }
    }
    // The overlay is told exactly which area of its frame changed.
    Overlay()->EndFrameChanged(changed);
    return true;
}

QRegion TATextImageList::OpaqueArea() const
{
    return m_drawn.opaque;
}

std::optional<QRegion> TATextImageList::FrameChange()
{
    // m_shown becomes the frame just drawn, and before keeps the previous record for the
    // comparison.
    const FrameRecord before = std::exchange(m_shown, m_drawn);
    // If either frame is unbounded or their cells differ, the whole frame has changed.
    if (!m_drawn.bounded || !before.bounded || m_drawn.cells != before.cells)
        return std::nullopt;
    return before.texts.united(m_drawn.texts);
}

void TATextImageList::layoutText(int n)
{
    // Above 1000 entries the measured search is skipped, and the grid comes from a formula on the
    // font and control heights.
    if (n > 1000) {
        // Recomputed every frame: the direct formula is cheap.
        m_grid = TextRowGrid(n, Font()->PixelHeight(), height());
        return;
    }
    QString sample;
    // The longest of the shown texts stands in for the widest one when measuring.
    for (int k = 0; k < n; ++k)
        if (m_items[k].Text.size() > sample.size())
            sample = m_items[k].Text;
    if (m_numberStyle != 0)
        sample = NumberedItem(sample, 1, n, m_numberStyle);

    int points = std::abs(Font()->Size());
    const TFontData start = Font()->Data();
    // points is compared after the search, so the search may change it to the size that fits.
    m_grid = SearchTextGrid(n, width(), height(), m_textOffsetX, m_textOffsetY, points,
                            [&](int p) {
                                TFontData f = start;
                                f.setSize(p);
                                return QSizeF(m_renderer.MeasureText(sample, f));
                            });
    // m_layoutCount is set after the font change, so any reset of it that the change causes is
    // overwritten.
    if (points != std::abs(Font()->Size()))
        Font()->SetSize(points);
    m_layoutCount = n;
}

void TATextImageList::layoutTextCells(int n)
{
    // Above 500 entries the font size follows a formula: 800 entries give 4000 / 800 + 2 = 7, and
    // 1000 give 6.
    if (n > 500)
        Font()->SetSize(4000 / n + 2);
    // The layout is redone only when the count differs from the last layout, or after an
    // invalidation to -1.
    if (n != m_layoutCount)
        layoutText(n);
    // Fixed columns are applied on every call, on top of the grid that the search found.
    m_grid = WithFixedCols(m_grid, n, m_fixedCols);
}

QRectF TATextImageList::cellRect(int k) const
{
    // Text cells run column by column: with 5 rows, k 7 is column 1, row 2. Half the spacing goes
    // before each cell, and each cell is narrower by the whole spacing.
    const double pw = double(width() - 2 * m_margin) / m_grid.cols;
    const double ph = double(height() - 2 * m_margin) / m_grid.rows;
    const int halfSpacing = m_spacing / 2;
    return QRectF((k / m_grid.rows) * pw + m_margin + halfSpacing,
                  (k % m_grid.rows) * ph + m_margin + halfSpacing, pw - m_spacing, ph - m_spacing);
}

QRectF TATextImageList::textRect(int k) const
{
    // The text box is the cell inset by the text offsets on each side.
    return cellRect(k).adjusted(m_textOffsetX, m_textOffsetY, -m_textOffsetX, -m_textOffsetY);
}

void TATextImageList::renderText(QPainter& painter, int n)
{
    layoutTextCells(n);
    // Every cell in the grid is filled, even past n, so the grid always looks complete.
    for (int k = 0; k < m_grid.cells(); ++k) {
        fillCell(painter, cellRect(k));
        if (k < n)
            drawText(painter, DisplayText(k), textRect(k), m_textAlign, m_textLayout);
    }
}

QList<TATextImageList::PictureCell> TATextImageList::layoutPictures(int n)
{
    if (n != m_layoutCount) {
        // The grid search is told whether the first photo is taller than wide. The layout is
        // cached per count, and the caption height is reset here and measured again below.
        const QSize first = m_photos.PictureSize(m_items[0].ImageFile);
        m_grid = SearchPictureGrid(n, width(), height(),
                                   first.isValid() && first.height() > first.width());
        m_captionHeight = 0;
        m_layoutCount = n;
    }
    m_grid = WithFixedCols(m_grid, n, m_fixedCols);

    // Picture cells run row by row, unlike text cells, and use integer cell sizes.
    const int cw = (width() - 2 * m_margin) / m_grid.cols;
    const int ch = (height() - 2 * m_margin) / m_grid.rows;
    const int iw = cw - m_spacing;
    const int ih = ch - m_spacing;
    const bool outside = m_captionVisible && m_captionOutside;
    QList<PictureCell> cells;
    cells.reserve(n);
    for (int k = 0; k < n; ++k) {
        const TImageListItem& item = m_items[k];
        const int x = (k % m_grid.cols) * cw + m_margin;
        const int y = (k / m_grid.cols) * ch + m_margin;
        PictureCell cell;
        cell.cell = QRectF(x, y, iw, ih);
        // The caption height is measured once per layout from the first entry's text and then
        // reused for every cell.
        if (m_captionHeight == 0)
            m_captionHeight = m_renderer.MeasureHeight(item.Text, Font()->Data());
        double cap = m_captionHeight;

        // A missing photo (or one without pixels) is sized to the cell and never
        // divided by.
        const QSize photo = m_photos.PictureSize(item.ImageFile);
        const bool present = photo.isValid() && !photo.isEmpty();
        int pw = iw, ph = ih;
        if (present) {
            const int w = photo.width(), h = photo.height();
            // The photo keeps its shape. Example: a cell of 100 by 80 with spacing 4 and a 400 by
            // 200 photo gives 2 > 1.25, so it is drawn 96 by 48. The 64-bit products guard against
            // large photo sizes.
            if (double(w) / h > double(cw) / ch) {
                pw = iw;
                ph = int(qint64(pw) * h / w);
            } else {
                ph = ih;
                pw = int(qint64(w) * ph / h);
            }
        }
        if (outside) {
            // A caption outside the photo takes at least two thirds of the leftover height: 76 -
            // 48 = 28 leaves 20 for a 20-pixel caption, and 60 leftover gives 40.
            if (ih - ph >= m_captionHeight) {
                cap = std::max(m_captionHeight, (ih - ph) * 2.0 / 3.0);
            } else {
                // When there is too little room, the photo shrinks to leave the caption height and
                // its width is scaled to match; a missing photo keeps the cell width. A tall
                // caption can make ph zero or less, and that photo is then skipped below.
                ph = int(std::lrint(ih - m_captionHeight));
                if (present)
                    pw = int(qint64(photo.width()) * ph / photo.height());
            }
        }
        const int left = x + (iw - pw) / 2;
        int top = y + (ih - ph) / 2;
        if (outside) {
            // With an outside caption, layout 0 puts the photo below the caption space and layout
            // 2 puts it above; any other layout centres it.
            if (m_textLayout == 0)
                top = y + int(cap);
            else if (m_textLayout == 2)
                top = y + ih - int(cap) - ph;
        }
        if (present && pw > 0 && ph > 0) {
            cell.image = m_photos.Scaled(item.ImageFile, QSize(pw, ph), !(m_rolling && n > 1));
            cell.at = QPoint(left, top);
        }

        double capTop = y + (ih - cap) / 2;
        if (m_textLayout == 0)
            capTop = y + m_textOffsetY;
        else if (m_textLayout == 2)
            capTop = y + ih - cap - m_textOffsetY;
        // A cell without a photo always gets a caption, so it is never left blank.
        cell.captioned = m_captionVisible || cell.image.isNull();
        cell.caption = QRectF(x + m_textOffsetX, capTop, iw - 2 * m_textOffsetX, cap);
        cells.append(cell);
    }
    return cells;
}

QRegion TATextImageList::opaquePictures(const QList<PictureCell>& cells)
{
    QRegion opaque;
    for (const PictureCell& cell : cells)
        if (!cell.image.isNull() && !cell.image.hasAlphaChannel())
            opaque += QRect(cell.at, cell.image.size());
    return opaque;
}

QRegion TATextImageList::directPictures(const QList<PictureCell>& cells,
                                        const QList<PlacedText>& captions, const QRegion& opaque)
{
    QList<OverlayPicture> pictures;
    QRegion area = opaque;
    for (int k = 0; k < cells.size(); ++k) {
        const PictureCell& cell = cells[k];
        if (!cell.image.isNull() && !cell.image.hasAlphaChannel())
            pictures.append({cell.image, cell.at});
        // Caption bounds are taken out of the direct area, because the captions must be drawn over
        // the photo in the frame.
        if (cell.captioned)
            area -= captions[k].bounds;
    }
    // If the overlay declines the direct pictures, the result is empty and every photo must be
    // drawn into the frame.
    return Overlay()->SetDirectPictures(pictures, area) ? area : QRegion();
}

void TATextImageList::renderPictures(QPainter& painter, int n)
{
    // Rolling frames skip smooth scaling.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !m_rolling);
    const QList<PictureCell> cells = layoutPictures(n);
    for (int k = 0; k < n; ++k) {
        const PictureCell& cell = cells[k];
        fillCell(painter, cell.cell);
        if (!cell.image.isNull()) {
            painter.drawImage(cell.at, cell.image);
            // Photo rectangles join the tracked area, so partial redraws and FrameChange erase
            // them like texts.
            m_drawn.texts += QRect(cell.at, cell.image.size());
        }
        if (cell.captioned)
            drawText(painter, DisplayText(k), cell.caption, m_textAlign, 1);
    }
    // The opaque photos become the area OpaqueArea reports.
    m_drawn.opaque = opaquePictures(cells);
}

bool TATextImageList::renderChangedPictures()
{
    // Only a rolling frame of pictures on the cells of the frame shown before.
    const int n = DisplayCount();
    if (!m_rolling || m_imageMode != 1 || n == 0 || !m_shown.bounded || !Overlay())
        return false;
    QImage* frame = Overlay()->ShownFrame(size());
    if (!frame)
        return false;
    startFrame();
    const QList<PictureCell> cells = layoutPictures(n);
    const QString key = cellsKey();
    if (key != m_shown.cells)
        return false;

    // Sized to n with empty entries, so cells without a caption keep empty bounds.
    QList<PlacedText> captions(n);
    QRegion content;
    for (int k = 0; k < n; ++k) {
        const PictureCell& cell = cells[k];
        if (!cell.image.isNull())
            content += QRect(cell.at, cell.image.size());
        if (cell.captioned) {
            captions[k] = placeText(DisplayText(k), cell.caption, m_textAlign, 1);
            content += captions[k].bounds;
        }
    }
    const QRegion opaque = opaquePictures(cells);
    const QRegion changed = m_shown.texts.united(content);
    // The record has the same shape as a whole frame: the content area and the opaque photos.
    m_drawn = {true, key, content, opaque};
    m_shown = m_drawn;

    // The same steps as a whole frame, inside the changed area only. Coloured cells and
    // photos are written over what was there, so only what lies outside them needs
    // clearing, and no cell is filled where a photo will cover it.
    QRegion clear = changed - opaque;
    if (m_cellAlpha != 0)
        for (const PictureCell& cell : cells)
            clear -= cell.cell.toAlignedRect().adjusted(1, 1, -2, -2);
    ClearArea(*frame, clear);
    // Opaque photos are shown by the overlay as they stand, except under captions.
    const QRegion direct = directPictures(cells, captions, opaque);
    if (!changed.isEmpty()) {
        QPainter painter(frame);
        // filled leaves out the opaque photos, and drawn leaves out the photos the overlay shows
        // directly.
        const QRegion filled = changed - opaque;
        const QRegion drawn = changed - direct;
        const QRect box = changed.boundingRect();
        // Clipped to single rectangles, as for texts.
        for (int k = 0; k < n; ++k) {
            const PictureCell& cell = cells[k];
            if (!cell.cell.toAlignedRect().intersects(box))
                continue;
            if (m_cellAlpha != 0)
                for (const QRect& part : filled & cell.cell.toAlignedRect()) {
                    painter.setClipRect(part);
                    fillCell(painter, cell.cell);
                }
            if (!cell.image.isNull())
                for (const QRect& part : drawn & QRect(cell.at, cell.image.size())) {
                    painter.setClipRect(part);
                    // The source rectangle is moved back into the image's own coordinates.
                    Banded::drawImage(painter, part.topLeft(), cell.image,
                                      part.translated(-cell.at));
                }
            if (cell.captioned && !captions[k].bounds.isEmpty()) {
                painter.setClipRect(captions[k].bounds);
                drawPlaced(painter, captions[k]);
            }
        }
    }
    // The overlay is told where it need not show the scene beneath.
    Overlay()->SetOpaqueArea(opaque);
    Overlay()->EndFrameChanged(changed);
    return true;
}

void TATextImageList::fillCell(QPainter& painter, const QRectF& cell) const
{
    // At alpha 0 nothing is filled, which matches the clear steps, since they keep cells out of
    // the clear only when the alpha is non-zero.
    if (m_cellAlpha == 0)
        return;
    // Cells never overlap and the frame starts transparent, so the colour can be
    // written rather than blended: many times quicker, same pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(cell, ColorFromPercent(m_cellAlpha, m_cellColor));
    // The default mode is restored for the drawing that follows.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TATextImageList::drawText(QPainter& painter, const QString& text, const QRectF& rect,
                               int alignment, int layout)
{
    // A still frame draws straight away and marks itself unbounded, so its drawn area is not
    // tracked.
    if (!m_rolling) {
        m_drawn.bounded = false;
        m_renderer.SetAlignment(alignment);
        m_renderer.SetLayout(layout);
        m_renderer.DrawEffectText(painter, text, Font()->Data(), rect.x(), rect.y(),
                                  rect.width(), rect.height());
        return;
    }
    const PlacedText placed = placeText(text, rect, alignment, layout);
    drawPlaced(painter, placed);
    m_drawn.texts += placed.bounds;
}

TATextImageList::PlacedText TATextImageList::placeText(const QString& text, const QRectF& rect,
                                                       int alignment, int layout)
{
    PlacedText placed{text, rect, alignment, layout, {}, {}, {}};
    // The finished picture of this text in a cell of this size, placed on whole pixels.
    const QSize size(int(std::lrint(rect.width())), int(std::lrint(rect.height())));
    // The key suffix is rebuilt only when the size, alignment or layout differs from the previous
    // call; the \x1f separator keeps a text from running into the size part.
    if (size != m_keySize || alignment != m_keyAlignment || layout != m_keyLayout) {
        m_keySize = size;
        m_keyAlignment = alignment;
        m_keyLayout = layout;
        m_keySuffix = QStringLiteral("\x1f%1x%2x%3x%4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(alignment)
                          .arg(layout);
    }
    const QString key = text + m_keySuffix;
    const TextSpriteCache::Sprite* sprite = m_sprites.Find(key);
    if (!sprite) {
        // When the cache declines the text, it is drawn directly, and its ink bounds still keep
        // the changed area tracked.
        if (!m_sprites.Admit(key)) {
            // Among a million names most are seen once: drawn directly, their area
            // keeps the frame partial.
            m_renderer.SetAlignment(alignment);
            m_renderer.SetLayout(layout);
            placed.bounds = m_renderer.InkBounds(text, Font()->Data(), rect);
            placed.direct = true;
            return placed;
        }
        sprite = &m_sprites.Insert(key, makeSprite(text, size, alignment, layout));
    }
    // A sprite with no image drew nothing, so it gets empty bounds and is skipped when drawing.
    if (sprite->image.isNull())
        return placed;
    placed.image = sprite->image;
    // The sprite offset is relative to the rounded top-left of the text box.
    placed.at = QPoint(int(std::lrint(rect.x())), int(std::lrint(rect.y()))) + sprite->offset;
    placed.bounds = QRect(placed.at, placed.image.size());
    return placed;
}

void TATextImageList::drawPlaced(QPainter& painter, const PlacedText& placed)
{
    if (placed.direct) {
        m_renderer.SetAlignment(placed.alignment);
        m_renderer.SetLayout(placed.layout);
        const QRectF& r = placed.rect;
        m_renderer.DrawEffectText(painter, placed.text, Font()->Data(), r.x(), r.y(), r.width(),
                                  r.height());
    } else if (!placed.image.isNull()) {
        painter.drawImage(placed.at, placed.image);
    }
}

TextSpriteCache::Sprite TATextImageList::makeSprite(const QString& text, const QSize& size,
                                                    int alignment, int layout)
{
    m_renderer.SetAlignment(alignment);
    m_renderer.SetLayout(layout);
    const QRect area = m_renderer.PaintedBounds(text, Font()->Data(), 0, 0, size.width(),
                                                size.height())
                           .toAlignedRect();
    if (area.isEmpty())
        return {};
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // The measured area can start at negative coordinates for effects, so it is shifted to the
        // image origin.
        p.translate(-area.topLeft());
        m_renderer.DrawEffectText(p, text, Font()->Data(), 0, 0, size.width(), size.height());
    }
    // Only the pixels the text covers: the measured area leaves room for every effect,
    // and a tighter picture is less to keep and less to show each frame.
    const auto [left, right] = Marquee::InkSpan(image, true);
    const auto [top, bottom] = Marquee::InkSpan(image, false);
    // An image with no ink at all gives an empty sprite.
    if (left >= right)
        return {};
    const QRect ink(left, top, right - left, bottom - top);
    if (ink != image.rect())
        image = image.copy(ink);
    // The offset combines the measured area's origin and the trimmed ink origin, both relative to
    // the text box.
    return {image, area.topLeft() + ink.topLeft()};
}

void TATextImageList::Paint(QPainter& painter)
{
    FillBackground(painter);
    // The designer lists every entry, not only the displayed count.
    if (Designing()) {
        // The designer shows the entries as one centred block; frames need a run.
        QStringList lines;
        for (const TImageListItem& item : m_items)
            lines << item.Text;
        TAFont block;
        block.Effect()->Assign(m_effect.get());
        block.SetAlignment(2);
        block.SetLayout(1);
        block.DrawEffectText(painter, lines.join(QLatin1Char('\n')), Font()->Data(), 0, 0,
                             width(), height());
    }
    // The base Paint runs last so the design markers draw on top.
    TAGraphicControl::Paint(painter);
}
