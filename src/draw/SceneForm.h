#pragma once

#include "draw/AuditTrail.h"
#include "draw/CandidateSet.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "draw/NumberLookup.h"

#include <QHash>
#include <QSet>

#include <future>

class RollingDisplay;
class SceneSurface;

// The draw engine. One key drives the whole draw: each press() starts a roll, stops it
// and records the shown entries as winners, continues with the next round or prize,
// shows the winner list, closes. The engine keeps the counts of the current prize and
// the scene's texts in step. It needs no widget: the scene hands it the rolling display
// and a surface for everything else, and calls tick() from its roll timer.
class TSceneForm {
public:
    TSceneForm(const DrawContext& context, RollingDisplay& display, SceneSurface& surface);

    DrawState state() const { return m_state; }
    int prizeIndex() const { return m_prizeIndex; }
    bool isAdded() const { return m_added; }
    const TDrawStatus& status() const { return m_ctx.status; }

    // The scene runs inside the designer's preview: no music, no other windows.
    void setPreview(bool preview) { m_preview = preview; }
    // The display text of the draw key, used in the tips ("空格键").
    void setMainKeyText(const QString& text) { m_keyText = text; }

    void startScene();
    void closeScene();
    void resetToReady();
    void selectPrize(int index, bool added = false);
    void press();
    // One refresh of the roll; the scene's roll timer calls it.
    void tick();
    void enableRollTimer(bool on);
    bool rollTimerRunning() const { return m_rollTimer; }
    int rollIntervalMs() const;
    // A roll has passed its automatic stop time (the main window then presses).
    bool autoStopDue() const;

    int nextPrizeIndex() const;
    int previousPrizeIndex() const;
    int firstUnfinishedPrize() const;
    bool allFinished() const;
    // The winner lists show only the latest prize.
    bool onlyLatestPrizeListed() const;

    // Makes sure prizes exist (offering the demonstration task), starts the scene and
    // selects the first unfinished prize. False when there is still no prize.
    bool openTask();
    // An added draw of `count` quotas, `perRound` per round, on prize `index`.
    bool startAddedDraw(int index, int count, int perRound);
    // Clears the winners of one prize (or of all, index -1) after the operator agrees,
    // and starts over with that prize (or the first in draw order).
    bool restartTask(int index);
    // True when the prize table is not empty, if need be after the operator accepted
    // the demonstration task.
    bool ensurePrizes();

    void rebuildWinnersTexts();
    // After a list edit: the next use reads the participants again.
    void closeCandidates();

    // The hash of the last recorded round's audit record, until the next roll starts or
    // the scene starts over (empty when the trail is off).
    const QByteArray& lastAuditHash() const { return m_lastAuditHash; }

private:
    bool hasPrize() const;
    TPrize& prize();
    void setState(DrawState state) { m_state = state; }
    void setRollTimerRunning(bool on);
    void takeCounts(bool startAdded);
    int currentRound(const TPrize& prize) const;
    bool conditionHolds() const;

    void loadCandidates(int index);
    void releaseAuditLoad();
    AuditTrail::RoundAudit roundAudit();
    const QByteArray& auditSnapshotHash();
    bool candidatesReadyFor(int index) const;
    void refreshRoll();
    void finishShownEntries(bool shuffle);
    void noDrawableCandidate();
    bool stopRoll();
    void applyRecordedCount(int count);
    void runAutoFollowUps(DrawState newState);
    void reportUnreadableRules(const TPrize& p);
    DrawState endOfPrizeState() const;

    void updateTitle();
    void updateStatusTip();
    void updateButtonAndTip();
    void updateAllTexts();
    void reportError(const QString& message);

    DrawContext m_ctx;
    RollingDisplay& m_display;
    SceneSurface& m_surface;

    DrawState m_state = DrawState::Ready;
    int m_prizeIndex = 0;
    bool m_added = false;
    bool m_preview = false;
    bool m_rollTimer = false;
    bool m_stopPending = false;   // a stop placed its outcomes but is not recorded yet
    qint64 m_lastTransitionMs = 0;
    qint64 m_autoStopAtMs = 0;
    QString m_keyText = QStringLiteral("空格键");

    CandidateSet m_candidates;
    QHash<QString, QString> m_designatedPhotos;
    NumberLookup m_excluded;
    NumberLookup m_designatedAnywhere;
    QSet<QString> m_reportedRules;   // prize name + "\n" + rule text, told once

    // The trail of the current load: its record (0: none) and the last refresh.
    qint64 m_auditLoad = 0;
    QByteArray m_auditSnapshotHash;
    std::future<QByteArray> m_auditSnapshot;   // encoded beside the roll
    AuditTrail::Window m_window;
    QHash<QString, qint64> m_windowSteps;   // shown number → step
    QByteArray m_lastAuditHash;
};
