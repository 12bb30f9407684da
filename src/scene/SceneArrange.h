#pragma once

#include <QRect>
#include <QSize>

// The scene's layout rules as pure functions of sizes and flags, so they are tested
// without widgets.
namespace SceneArrange {

// Where the nine built-in elements go on a panel of W × H before a template moves them.
struct DefaultGeometry {
    QRect frame, title, closeButton, display, tips, operatTips, prizeImage, prizeName, mainButton;
};
DefaultGeometry defaultGeometry(int width, int height);

// How the background picture fills the panel for a BackPictureMode (0..3).
struct BackgroundFit {
    bool stretch = true;
    bool proportional = false;
    int fitMode = 0;            // 0 inside, 1 to the width, 2 to the height
};
BackgroundFit backgroundFit(int backPictureMode);

// A control's bounds scaled from the design size to the panel. Self-sizing controls
// keep their size; a button keeps its aspect ratio and stays centred in its scaled
// slot. A design size with a zero side leaves that axis as it is.
QRect scaleBounds(const QRect& bounds, QSize design, QSize target, bool autoSize, bool isButton);

// Whether the rolling display widens over the frame for the current draw.
struct DisplayWidening {
    int expandDisplayArea = 0;  // 0 by the per-round count, 1 always, 2 never
    bool ready = true;          // the draw is in the ready state
    bool locked = false;        // the display is locked in the designer
    int imageMode = 0;          // 0 text cells, 1 picture cells
    int perRound = 1;
};
bool displayWidens(const DisplayWidening& w);
// The widened bounds: horizontally out to 20 pixels inside the frame, never narrower
// than the default area.
QRect widenedDisplay(const QRect& defaultArea, const QRect& frame);
// An element under the display while a draw is not ready, or any element while the
// scene is not shown.
bool coveredByDisplay(const QRect& element, const QRect& display, bool sceneShown, bool ready);

} // namespace SceneArrange
