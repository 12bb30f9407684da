#pragma once

#include <QString>

// What the draw engine asks of the scene around it: the texts and pictures of the
// built-in elements, the roll timer, sound, the cursor and the windows that follow a
// draw. The scene object implements it over its widgets; tests record the calls.
class SceneSurface {
public:
    virtual ~SceneSurface() = default;

    virtual void setTitle(const QString& text) = 0;
    virtual void setPrizeName(const QString& text) = 0;
    virtual void setPrizePicture(const QString& path) = 0;    // empty: no picture
    virtual void setStatusTip(const QString& text) = 0;
    // The draw button on the scene and the one on the bottom bar.
    virtual void setDrawButtonCaption(const QString& text) = 0;
    // The tip label of the bottom bar.
    virtual void setOperationTip(const QString& text) = 0;
    // Repaints the operator's text controls, so that scene variables show new values.
    virtual void refreshTextControls() = 0;

    // Shows or hides the built-in elements (the scene starts or closes).
    virtual void setSceneActive(bool active) = 0;
    // Widens or restores the rolling display for the current state.
    virtual void layoutDisplay() = 0;
    virtual void setDrawButtonHover(bool enabled) = 0;
    // Applies the visibility conditions of the operator's controls.
    virtual void applyVisibility() = 0;
    virtual void setPrizeNavigationVisible(bool visible) = 0;

    // The roll timer calls the engine's tick() every `intervalMs` while running.
    virtual void setRollTimer(bool running, int intervalMs) = 0;
    virtual void setBusy(bool busy) = 0;

    // One audio channel: a new sound replaces the current one.
    virtual void playMusic(const QString& path, bool loop) = 0;
    virtual void stopMusic() = 0;

    // The winner window closes the scene first, then shows.
    virtual void showWinnerWindow() = 0;
    virtual void closeWinnerWindow() = 0;
    virtual void autoPrintWinners() = 0;
    virtual void autoExportWinners() = 0;
};
