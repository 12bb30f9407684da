/*
 * Carries out the draw engine's surface calls on widgets. Texts become captions of the built-in
 * elements, bottom-bar changes leave as signals of the scene object, and whole-scene work runs
 * through the hooks. A QTimer drives rolling, and each timeout is noted in the roll's lateness
 * counter before the tick hook runs.
 */
#include "scene/WidgetSceneSurface.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "media/BassPlayer.h"
#include "scene/GLSceneObject.h"
#include "scene/LateTicks.h"
#include "scene/SceneElements.h"

#include <QGuiApplication>

WidgetSceneSurface::WidgetSceneSurface(TSceneObject& scene, QWidget* panel, SceneElements& elements,
                                       TBassPlay* player, Hooks hooks)
    : m_scene(scene), m_panel(panel), m_elements(elements), m_player(player), m_hooks(std::move(hooks))
{
    // Recorded before the refresh, so the time the refresh takes shows as lateness of the next
    // tick.
    connect(&m_rollTimer, &QTimer::timeout, this, [this] {
        LateTicks::roll().ticked();
        m_hooks.tick();
    });
}

WidgetSceneSurface::~WidgetSceneSurface()
{
    // Pops each wait cursor this surface still holds, so none outlives it.
    while (m_busyDepth > 0)
        setBusy(false);
}

void WidgetSceneSurface::stopRollTimer()
{
    m_rollTimer.stop();
    LateTicks::roll().stopped();
}

void WidgetSceneSurface::startRollTimer()
{
    m_rollTimer.start();
    // The clock starts with the timer, so the first tick is measured against the new interval.
    LateTicks::roll().started(m_rollTimer.interval());
}

void WidgetSceneSurface::setTitle(const QString& text)
{
    m_elements.labelTitle->SetCaption(text);
}

void WidgetSceneSurface::setPrizeName(const QString& text)
{
    m_elements.prizeName->SetCaption(text);
}

void WidgetSceneSurface::setPrizePicture(const QString& path)
{
    m_elements.prizeImage->SetPictureName(path);
}

void WidgetSceneSurface::setStatusTip(const QString& text)
{
    m_elements.lotteryTips->SetCaption(text);
}

void WidgetSceneSurface::setDrawButtonCaption(const QString& text)
{
    m_elements.mainButton->SetCaptionText(text);
    emit m_scene.drawButtonCaptionChanged(text);
}

void WidgetSceneSurface::setOperationTip(const QString& text)
{
    emit m_scene.operationTipChanged(text);
}

void WidgetSceneSurface::refreshTextControls()
{
    const QList<QWidget*>& builtins = m_elements.list();
    // Nested ones too: a template may place captions on a decorative panel.
    for (TATextControl* control : m_panel->findChildren<TATextControl*>())
        if (!builtins.contains(control))
            control->ContentChanged();
}

void WidgetSceneSurface::setDrawButtonHover(bool enabled)
{
    // While rolling, hover repaints would compete with the display.
    m_elements.mainButton->SetAutoRepaint(enabled);
    emit m_scene.drawButtonHoverChanged(enabled);
}

void WidgetSceneSurface::setPrizeNavigationVisible(bool visible)
{
    emit m_scene.prizeNavigationVisibleChanged(visible);
}

void WidgetSceneSurface::setRollTimer(bool running, int intervalMs)
{
    // The interval is stored even when stopping, so a later startRollTimer uses it.
    m_rollTimer.setInterval(intervalMs);
    if (running)
        startRollTimer();
    else
        stopRollTimer();
}

void WidgetSceneSurface::setBusy(bool busy)
{
    if (busy) {
        // The depth counts wait cursors pushed here, so an unmatched release never pops a cursor
        // set elsewhere.
        ++m_busyDepth;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QGuiApplication::restoreOverrideCursor();
    }
}

void WidgetSceneSurface::playMusic(const QString& path, bool loop)
{
    // Without a player, sound calls do nothing.
    if (m_player)
        m_player->PlayFile(path, loop);
}

void WidgetSceneSurface::stopMusic()
{
    if (m_player)
        m_player->Stop();
}

void WidgetSceneSurface::autoPrintWinners()
{
    emit m_scene.autoPrintRequested();
}

void WidgetSceneSurface::autoExportWinners()
{
    emit m_scene.autoExportRequested();
}
