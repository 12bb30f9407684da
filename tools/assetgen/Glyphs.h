#pragma once

#include <QPainterPath>

// Icon outlines on a 24 × 24 grid, filled as one shape. Shared by the bottom-bar
// pictures, the dialogs' pictures and the player window.
namespace glyph {

QPainterPath undo();
QPainterPath print();
QPainterPath addPrize();
QPainterPath invalidate();
QPainterPath previous();
QPainterPath next();
QPainterPath choose();
QPainterPath sound();
QPainterPath muted();
QPainterPath mixer();
QPainterPath window();
QPainterPath padlock();
QPainterPath hidden();
QPainterPath picture();
QPainterPath play();
QPainterPath pause();
QPainterPath stop();
QPainterPath loop();
QPainterPath openFile();
QPainterPath cross();
QPainterPath plus();
QPainterPath minus();

// `shape` scaled uniformly to fit `box`, centred.
QPainterPath fitted(const QPainterPath& shape, const QRectF& box);

} // namespace glyph
