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
class QPainter;
class QTimer;
class TBassPlay;
struct TSettings;

// What the credits read: the settings, the prize table, the draw database and the
// player for the winner music (null: silent).
struct MarqueeContext {
    TSettings& settings;
    TPrizeTable& prizes;
    Database& db;
    AppFolders folders;
    TBassPlay* player = nullptr;
};

// The winners of the task rolling up over the scene like film credits.
class TfrmMarqueeWinner : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMarqueeWinner(const MarqueeContext& context, QWidget* parent = nullptr);
    ~TfrmMarqueeWinner() override;

    void LoadOptions();
    void Rebuild();
    void BuildGroups();
    void AddGroup(const QString& title);
    QList<TMarqueeItem>& Groups();
    // Total height of the content; sets every group's grid and heights.
    int MeasureContent();
    void PaintBackground(QPainter& painter);
    void PaintContent(QPainter& painter, int top);

    int ScrollPos() const;
    bool IsScrolling() const;
    // The pause shortcut: toggles the scrolling once it has moved more than 20 pixels.
    void TogglePause();
    // One tick of the scroll timer.
    void ScrollStep();
    const QImage& ContentBitmap() const;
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
    void captureBackdrop();
    void PlayWinnerMusic();
    void StopWinnerMusic();

    class Impl;
    std::unique_ptr<Impl> d;
};
