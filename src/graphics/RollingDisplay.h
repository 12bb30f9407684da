#pragma once

#include "core/FontText.h"

#include <QFont>
#include <QString>

// The draw area as the draw engine sees it: the entries shown while a draw rolls and,
// after the stop, the winners of the round. TATextImageList is the real one; a draw
// can run against a fake in tests.
class RollingDisplay {
public:
    virtual ~RollingDisplay() = default;

    // The entries, in display order.
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual void Add(const QString& text, const QString& imageFile) = 0;
    virtual void Exchange(int i, int j) = 0;                 // out-of-range pairs are ignored
    virtual int IndexOfText(const QString& text) const = 0;   // first exact match, or -1
    virtual bool ContainsText(const QString& text) const = 0;
    virtual void Overwrite(int index, const QString& text, const QString& imageFile) = 0;
    virtual QString Text(int index) const = 0;                // empty when out of range
    virtual QString ImageFile(int index) const = 0;

    // Draws the entries now: a cheap rolling frame, or the final picture of the winners.
    virtual void ShowContent(bool rolling) = 0;

    // How the entries are presented (set by the engine when a prize is selected or a
    // round starts and stops).
    virtual void SetImageMode(int mode) = 0;      // 0 text cells, 1 picture cells
    virtual int ImageMode() const = 0;
    virtual void SetTextFont(const QFont& font) = 0;            // keeps the text colour
    // Face, size, style and colour (a QFont has no colour).
    virtual void SetTextFont(const TFontData& font) { SetTextFont(font.toQFont()); }
    virtual void SetFontSize(int points) = 0;
    virtual void SetFixedCols(int cols) = 0;      // 0: the grid chooses
    virtual void SetNumberBase(int base) = 0;     // entries are numbered from base + 1
    virtual void SetMaskNames(bool mask) = 0;
    virtual bool MaskNames() const = 0;
};
