#pragma once

#include "access/Balloon.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QWidget;

// The balloon-tip manager behind ShowTip: one balloon for the whole program, shown at
// the centre of a control and hidden again after the display time.
class TToolTips final : public QObject {
    Q_OBJECT
public:
    explicit TToolTips(QObject* parent = nullptr);
    ~TToolTips() override;

    // Shows the balloon with its tail at the centre of `control` (at the cursor when
    // there is no control) and starts the display time anew.
    void show(QWidget* control, const QString& title, Balloon::Icon icon, const QString& text);
    void hide();

    int displayTime() const { return m_displayTime; }
    void setDisplayTime(int ms) { m_displayTime = ms; }

    bool isShown() const { return m_shown; }
    const Balloon& balloon() const { return *m_balloon; }

private:
    std::unique_ptr<Balloon> m_balloon;
    QTimer m_hideTimer;
    int m_displayTime = 1000;
    bool m_shown = false;
};

// How long a tip stays: the given time, or 50 ms per byte of its text (GBK, as the
// operator's texts are counted everywhere) when 0; at least 1500 and at most 8000 ms.
int tipDisplayTime(const QString& text, int timeMs);

// The shared tip helper. Kind 0: "提示" with the information icon; 1: "提示" with the
// warning icon; 2: "错误" with the error icon.
void ShowTip(TToolTips& tips, QWidget* control, int kind, const QString& text, int timeMs = 0);
