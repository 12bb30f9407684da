#pragma once

#include "draw/SceneSurface.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;
class SceneElements;
class TBassPlay;
class TSceneObject;

// The draw engine's surface over the real scene: texts go to the built-in elements,
// the roll timer is a QTimer, sound goes to the shared player, and what concerns the
// bottom bar leaves as the scene object's signals. What needs the whole scene (layout,
// visibility, the winner window) is handed back to the scene object through hooks.
class WidgetSceneSurface final : public QObject, public SceneSurface {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(bool)> setSceneActive;
        std::function<void()> layoutDisplay;
        std::function<void()> applyVisibility;
        std::function<void()> showWinnerWindow;
        std::function<void()> closeWinnerWindow;
        std::function<void()> tick;      // one roll refresh
    };

    WidgetSceneSurface(TSceneObject& scene, QWidget* panel, SceneElements& elements,
                       TBassPlay* player, Hooks hooks);
    ~WidgetSceneSurface() override;

    bool rollTimerActive() const { return m_rollTimer.isActive(); }
    void stopRollTimer();
    void startRollTimer();

    void setTitle(const QString& text) override;
    void setPrizeName(const QString& text) override;
    void setPrizePicture(const QString& path) override;
    void setStatusTip(const QString& text) override;
    void setDrawButtonCaption(const QString& text) override;
    void setOperationTip(const QString& text) override;
    void refreshTextControls() override;
    void setSceneActive(bool active) override { m_hooks.setSceneActive(active); }
    void layoutDisplay() override { m_hooks.layoutDisplay(); }
    void setDrawButtonHover(bool enabled) override;
    void applyVisibility() override { m_hooks.applyVisibility(); }
    void setPrizeNavigationVisible(bool visible) override;
    void setRollTimer(bool running, int intervalMs) override;
    void setBusy(bool busy) override;
    void playMusic(const QString& path, bool loop) override;
    void stopMusic() override;
    void showWinnerWindow() override { m_hooks.showWinnerWindow(); }
    void closeWinnerWindow() override { m_hooks.closeWinnerWindow(); }
    void autoPrintWinners() override;
    void autoExportWinners() override;

private:
    TSceneObject& m_scene;
    QWidget* m_panel;
    SceneElements& m_elements;
    TBassPlay* m_player;
    Hooks m_hooks;
    QTimer m_rollTimer;
    int m_busyDepth = 0;
};
