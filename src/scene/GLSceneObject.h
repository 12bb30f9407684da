#pragma once

#include "draw/DrawStatus.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QObject;
class QRect;
class QWidget;
class TBassPlay;
class TSceneForm;
class TfrmMarqueeWinner;
struct DrawContext;

// The draw scene: a panel filling its host window with the background picture, the
// nine built-in elements the draw engine drives and the operator's decorative
// controls from the scene template. Everything that drives the draw (the main window,
// its menus and shortcuts, the dialogs, the designer) goes through this object.
class TSceneObject : public QObject {
    Q_OBJECT
public:
    // `player` plays the start, end and winner music (may be null: silent);
    // `winnerWindow` is the credits window shown after a prize (may be null).
    TSceneObject(QWidget* host, const DrawContext& context, TBassPlay* player,
                 TfrmMarqueeWinner* winnerWindow, QObject* parent = nullptr);
    ~TSceneObject() override;

    QWidget* panel() const;
    QWidget* host() const;
    // Moves the scene panel into another window (main window or extended monitor).
    void setHost(QWidget* window);
    TSceneForm& engine();
    // The nine built-in elements in their fixed order (FormImage ... MainButton).
    const QList<QWidget*>& builtins() const;

    bool isPreview() const;
    void setPreview(bool preview);

    QString templateName() const;
    void setTemplateName(const QString& name);     // the setting is not changed
    QString backgroundName() const;
    void setBackgroundName(const QString& name);

    // Background, the engine's appearance, then (when asked) arrange().
    void applyAppearance(bool arrange);
    // Sizes the panel to the host, lays out the background and the default geometry,
    // loads the template (a failure is reported and clears SceneTemplate), applies the
    // visibility conditions, scales from the design size, lays the display area out.
    void arrange();
    // Throws StreamError or FileError; see SceneTemplateFile for the file layout.
    void loadTemplate(const QString& path);
    void saveTemplate(const QString& path);

    // The engine's operations.
    bool openTask();
    bool restartTask(int prizeIndex);               // -1: the whole task
    void closeScene();
    void selectPrize(int index);
    void previousPrize();
    void nextPrize();
    void press();                                   // only while the scene is shown
    void pauseRoll();
    void resumeRoll();
    void afterListChanges();
    // The second halves of undo, added draw and invalidation, after their dialogs.
    void afterUndo();
    bool startAddedDraw(int prizeIndex, int count, int perRound);
    void afterInvalidate();

    void showWinnerWindow();
    void closeWinnerWindow();
    bool winnerWindowVisible() const;

    // The designer's preview: the scene started with sample texts.
    void preview();

    DrawState state() const;
    bool sceneShown() const;

    // The bottom bar's undo button, where the tip after an undo points (may be null).
    void setUndoTipAnchor(QObject* undoButton);
    // The rolling display's bounds as arranged, before any widening.
    QRect defaultDisplayArea() const;

signals:
    // For the bottom bar of the main window.
    void operationTipChanged(const QString& text);
    void drawButtonCaptionChanged(const QString& text);
    void drawButtonHoverChanged(bool enabled);
    void prizeNavigationVisibleChanged(bool visible);
    void autoPrintRequested();
    void autoExportRequested();
    // A template file was read and the built-in buttons raised: the main window's task
    // menu goes in front of them.
    void templateLoaded();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
