#pragma once

#include "core/AppFolders.h"
#include "core/PrizeFile.h"
#include "marquee/MarqueeTypes.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class Database;
class Prompts;
class QPainter;
class QTimer;
class TBassPlay;
struct TSettings;

// What the credits read: the settings, the prize table, the draw database and the
// player for the winner music (null: silent) and the prompts that report a failure (null:
// none is reported, the window still closes).
struct MarqueeContext {
    TSettings& settings;
    TPrizeTable& prizes;
    Database& db;
    AppFolders folders;
    TBassPlay* player = nullptr;
    Prompts* prompts = nullptr;
};

// The winners of the task rolling up over the scene like film credits. A long list is
// measured a slice at a time between events, and every list is painted in strips as it
// comes into view, so neither the pause at the start nor the memory grows with the
// number of winners. A
// failure closes the window with a message and lets the task go on.
class TfrmMarqueeWinner : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMarqueeWinner(const MarqueeContext& context, QWidget* parent = nullptr);
    ~TfrmMarqueeWinner() override;

    void LoadOptions();
    // Reads the groups and measures them: a short list at once, a long one a slice at a
    // time between events (a prize's winners, or names for up to 15 ms). The list
    // scrolls once it is measured.
    void Rebuild();
    void BuildGroups();
    void AddGroup(const QString& title);
    QList<TMarqueeItem>& Groups();
    // Total height of the content; sets every group's grid and heights at once.
    int MeasureContent();
    // Measures what Rebuild left to measure now, instead of between events.
    void FinishLayout();
    bool IsLaidOut() const;
    void PaintBackground(QPainter& painter);
    void PaintContent(QPainter& painter, int top);

    int ScrollPos() const;
    bool IsScrolling() const;
    // The pause shortcut: toggles the scrolling once it has moved more than 20 pixels.
    void TogglePause();
    // One tick of the scroll timer.
    void ScrollStep();
    // The height of the content with one window height of space above and below it;
    // 0 until laid out.
    int ContentHeight() const;
    // The bytes of content painted and held now (the strips in view and beside it).
    qint64 ContentBytes() const;
    // The frame as it is shown now.
    QImage CurrentFrame() const;

    // The look, as LoadOptions copied it; the options preview sets it directly.
    TMarqueeOptions& Options();
    // Space kept free left and right of the grid (0 whenever the window is shown).
    void SetSideMargin(int margin);
    // Why the last BuildGroups or Rebuild fell short (empty when all went well).
    QString LastError() const;

signals:
    // Key releases go to the main window's key handling.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // WinnerListMode 2: the list has run out, the scene continues the task.
    void continueTaskRequested();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowFrame();
    void readStep();
    void layoutStep();
    void finishLayout();
    void fail(const QString& reason);
    void reportFailure();
    void continueTask();
    void captureBackdrop();
    void PlayWinnerMusic();
    void StopWinnerMusic();

    class Impl;
    std::unique_ptr<Impl> d;
};
