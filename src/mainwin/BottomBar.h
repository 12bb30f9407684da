#pragma once

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDICtrlsSpectrum.h"
#include "graphics/GDICtrlsTrackBar.h"

#include <QImage>
#include <QWidget>

struct TSettings;

// A picture that reports clicks (the mute switch).
class TClickImage final : public TAImage {
    Q_OBJECT
public:
    using TAImage::TAImage;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The bar along the bottom of the main window: the task-menu button, the winner tools,
// the prize navigation, the operation tip, a second draw button and the sound controls,
// over the skin's bar picture. It only shows and reports; the main window acts.
class TBottomBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultHeight = 41;

    explicit TBottomBar(QWidget* parent = nullptr);

    TAButton* btTaskMenu = nullptr;
    TAButton* btUndo = nullptr;
    TAButton* btPrint = nullptr;
    TAButton* btAddItem = nullptr;
    TAButton* btInvalid = nullptr;
    TAButton* btPrev = nullptr;
    TAButton* btChoice = nullptr;
    TAButton* btNext = nullptr;
    TBLabel* lbOperatTips = nullptr;
    TBLabel* lbFingerprint = nullptr;   // the last round's audit fingerprint, beside the tip
    TAButton* btMainButton = nullptr;
    TATrackBar* tbVolume = nullptr;
    TClickImage* imgMute = nullptr;
    TAButton* btPlayer = nullptr;
    TAFFTGraphic* fftGraphic = nullptr;
    TAButton* btWindowMode = nullptr;

    // Places every control for the bar's present width and height.
    void arrange();
    // Skin pictures, the hue, the text colours, and what the settings hide.
    void applyPictures(const TSettings& settings);
    // Previous, choose and next; the draw button and the tip as far as the settings let.
    void setPrizeNavigationVisible(bool visible, const TSettings& settings);
    bool prizeNavigationVisible() const { return m_navigationVisible; }
    // The fingerprint of the last round's audit record (empty: none), shown with the
    // tip; the whole hash is the label's hint.
    void showRoundFingerprint(const QByteArray& recordHash);
    QString roundFingerprint() const { return m_fingerprint; }
    void setMuted(bool muted);
    bool muted() const { return m_muted; }

    const QImage& background() const { return m_background; }

signals:
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TAButton* addToolButton(const QString& hint);
    void applyTipAndButtonVisibility(const TSettings& settings);
    void applyFingerprintVisibility();

    QImage m_background;
    QString m_fingerprint;
    bool m_navigationVisible = false;
    bool m_muted = false;
};

// The text colour of the bar's captions and of the task menu for a skin hue setting:
// black on light tints (30 and above), white otherwise.
TColor barTextColor(int themeSkinHue);
// The hue setting (-128..128) as the pictures' tint (a full turn in 0..255).
quint8 skinHue(int themeSkinHue);
