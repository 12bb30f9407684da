/*
 * Runs the draw scene. TSceneForm holds a state machine driven by press and by the roll timer's
 * tick, and keeps the shared TDrawStatus that the surface texts read. A typical path is openTask,
 * startScene, selectPrize, loadCandidates; press then moves Ready to Rolling, each tick calls
 * refreshRoll, and the next press calls stopRoll. stopRoll records through WinnerRecorder, and
 * applyRecordedCount sets RoundDone or the end-of-prize state. With the audit trail on, each load
 * is recorded with a commitment and its snapshot is encoded in the background; each recorded round
 * cites the load, window and steps, and releaseAuditLoad ends the load before the candidates
 * close.
 */
#include "draw/SceneForm.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "core/PrizeLines.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/Database.h"
#include "draw/CandidateQuery.h"
#include "draw/CandidateWalk.h"
#include "draw/DesignationCondition.h"
#include "draw/DrawOrder.h"
#include "draw/DrawTexts.h"
#include "draw/HistoryBlocks.h"
#include "draw/PreparedOutcomes.h"
#include "draw/SampleTask.h"
#include "draw/SceneSurface.h"
#include "draw/ChaChaStream.h"
#include "draw/WinnerRecorder.h"
#include "draw/WinnersTexts.h"
#include "graphics/RollingDisplay.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The busy cursor for the length of a scope.
class BusyScope {
public:
    // Busy is set on construction and cleared in the destructor, so it ends on every exit,
    // including exceptions; copying is deleted so it is cleared only once.
    explicit BusyScope(SceneSurface& surface) : m_surface(surface) { m_surface.setBusy(true); }
    ~BusyScope() { m_surface.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    SceneSurface& m_surface;
};

QString existingFile(const QString& path)
{
    // An empty result stands for no file; selectPrize uses it to fall back to the default picture.
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

TSceneForm::TSceneForm(const DrawContext& context, RollingDisplay& display, SceneSurface& surface)
    : m_ctx(context), m_display(display), m_surface(surface)
{
}

// ---- Helpers ---------------------------------------------------------------------------

bool TSceneForm::hasPrize() const
{
    // Guards prize(), which indexes the table without a check.
    return m_prizeIndex >= 0 && m_prizeIndex < m_ctx.prizes.size();
}

TPrize& TSceneForm::prize()
{
    return m_ctx.prizes[m_prizeIndex];
}

void TSceneForm::setRollTimerRunning(bool on)
{
    // m_rollTimer mirrors the surface timer so that tick and autoStopDue can test it.
    m_rollTimer = on;
    m_surface.setRollTimer(on, rollIntervalMs());
}

void TSceneForm::enableRollTimer(bool on)
{
    // A resumed roll shows new entries: a stop that failed to record is void, and
    // the next stop places the outcomes, plays the end music and halts the timer.
    if (on)
        m_stopPending = false;
    setRollTimerRunning(on);
}

int TSceneForm::rollIntervalMs() const
{
    // RefreshSpeed 0 gives 1000/2 = 500 ms per refresh; 8 gives 1000/10 = 100 ms.
    return static_cast<int>(std::lrint(1000.0 / (m_ctx.settings.RefreshSpeed + 2)));
}

bool TSceneForm::autoStopDue() const
{
    // Auto stop needs the setting, a rolling state, a running timer, and the deadline that press
    // set to have passed.
    return m_ctx.settings.AutoStopEnabled && m_state == DrawState::Rolling && m_rollTimer
        && m_ctx.clock.monotonicMs() >= m_autoStopAtMs;
}

int TSceneForm::currentRound(const TPrize& p) const
{
    // Accumul 7 with 3 per round is round 7/3+1 = 3; an EachDraw below 1 counts as 1.
    return p.Accumul / std::max(p.EachDraw, 1) + 1;
}

bool TSceneForm::conditionHolds() const
{
    return designationConditionHolds(m_ctx.settings.SpecificSwitchMode, m_ctx.keyboard);
}

void TSceneForm::reportError(const QString& message)
{
    m_ctx.prompts.InfoBox(message, MessageIcon::Error);
}

// Quota, drawn, per round, remaining and this round of the current prize or added draw.
void TSceneForm::takeCounts(bool startAdded)
{
    TDrawStatus& s = m_ctx.status;
    if (m_added) {
        // A new added draw starts from zero; selecting again during one keeps its progress.
        if (startAdded)
            s.AddedDrawn = 0;
        s.Quota = s.AddedTotal;
        s.Drawn = s.AddedDrawn;
        s.PerRound = std::max(s.AddedPerRound, 1);
    } else {
        s.Quota = prize().Total;
        s.Drawn = prize().Accumul;
        s.PerRound = std::max(prize().EachDraw, 1);
    }
    s.Remaining = s.Quota - s.Drawn;
    // Quota 10, drawn 8, 4 per round gives remaining 2 and this round 2.
    s.ThisRound = std::min(s.Remaining, s.PerRound);
}

DrawState TSceneForm::endOfPrizeState() const
{
    return DrawOrder::endOfPrizeState(m_prizeIndex, m_ctx.prizes.size(), m_ctx.settings.LotteryOrder,
                                      m_ctx.settings.WinnerListKind);
}

int TSceneForm::nextPrizeIndex() const
{
    return DrawOrder::next(m_prizeIndex, m_ctx.prizes.size(), m_ctx.settings.LotteryOrder);
}

int TSceneForm::previousPrizeIndex() const
{
    return DrawOrder::previous(m_prizeIndex, m_ctx.prizes.size(), m_ctx.settings.LotteryOrder);
}

int TSceneForm::firstUnfinishedPrize() const
{
    return DrawOrder::firstUnfinished(m_ctx.prizes, m_ctx.settings.LotteryOrder);
}

bool TSceneForm::allFinished() const
{
    return DrawOrder::allFinished(m_ctx.prizes);
}

bool TSceneForm::onlyLatestPrizeListed() const
{
    const int kind = m_ctx.settings.WinnerListKind;
    // Kind 1 always lists only the latest prize; kind 2 does so only until every prize is
    // finished.
    return kind == 1 || (kind == 2 && !allFinished());
}

// ---- Texts -----------------------------------------------------------------------------

void TSceneForm::updateTitle()
{
    if (hasPrize())
        m_surface.setTitle(DrawTexts::title(m_ctx.status, m_added, m_ctx.settings.SceneTextOption));
}

void TSceneForm::updateStatusTip()
{
    if (hasPrize())
        m_surface.setStatusTip(DrawTexts::statusTip(m_ctx.status, m_added, m_ctx.settings.SceneTextOption));
}

void TSceneForm::updateButtonAndTip()
{
    const QString& option = m_ctx.settings.SceneTextOption;
    m_surface.setDrawButtonCaption(DrawTexts::buttonCaption(m_state, option));
    m_surface.setOperationTip(DrawTexts::operationTip(m_state, m_ctx.status.ThisRound,
                                                      m_ctx.status.PrizeTitle, m_keyText, option));
}

void TSceneForm::updateAllTexts()
{
    updateTitle();
    updateButtonAndTip();
    updateStatusTip();
    // A preview skips the refresh of the text controls.
    if (!m_preview)
        m_surface.refreshTextControls();
}

void TSceneForm::rebuildWinnersTexts()
{
    try {
        const WinnersTexts texts = WinnersTexts::build(m_ctx.db, m_ctx.prizes, m_ctx.settings,
                                                       onlyLatestPrizeListed(), m_preview);
        m_ctx.status.WinnersOneLine = texts.oneLine;
        m_ctx.status.WinnersLines = texts.lines;
    } catch (const DbError& e) {
        // A failed build also drops the audit load id, so later rounds are recorded without audit
        // data and the load is not ended.
        m_auditLoad = 0;
        reportError(e.message());
    }
}

// The snapshot of the current load, stored once its encoding is done; its hash.
const QByteArray& TSceneForm::auditSnapshotHash()
{
    // get consumes the future and waits for the encoding, so the snapshot is stored once; later
    // calls return the kept hash.
    if (m_auditSnapshot.valid())
        m_auditSnapshotHash = AuditTrail::storeSnapshot(m_ctx.db, m_auditLoad, m_auditSnapshot.get());
    return m_auditSnapshotHash;
}

// ---- Scene -----------------------------------------------------------------------------

void TSceneForm::startScene()
{
    m_surface.setSceneActive(true);
    // Any load left from a previous scene is ended and closed before the scene begins.
    closeCandidates();
    m_stopPending = false;
    m_lastAuditHash.clear();
    setState(DrawState::Ready);
    m_surface.layoutDisplay();
    m_surface.setDrawButtonHover(true);
    // A preview stops here, with no winner window, visibility change, music or prize navigation.
    if (m_preview)
        return;
    m_surface.closeWinnerWindow();
    m_surface.applyVisibility();
    if (!m_ctx.settings.BackMusic.isEmpty())
        m_surface.playMusic(m_ctx.folders.musicFolder() + m_ctx.settings.BackMusic,
                            m_ctx.settings.BackMusicLoop);
    m_surface.setPrizeNavigationVisible(true);
}

void TSceneForm::closeScene()
{
    // Read before the state becomes Closing, so the music is stopped only when a roll was under
    // way.
    const bool wasRolling = m_state == DrawState::Rolling;
    m_surface.setSceneActive(false);
    setRollTimerRunning(false);
    closeCandidates();
    m_display.Clear();
    m_surface.applyVisibility();
    if (wasRolling)
        m_surface.stopMusic();
    if (!m_preview)
        m_surface.setPrizeNavigationVisible(false);
    m_stopPending = false;
    setState(DrawState::Closing);
}

void TSceneForm::resetToReady()
{
    // Only a roll has its start music stopped; other states leave the current music playing.
    if (m_state == DrawState::Rolling)
        m_surface.stopMusic();
    setRollTimerRunning(false);
    m_stopPending = false;
    m_lastAuditHash.clear();
    setState(DrawState::Ready);
    m_surface.layoutDisplay();
    closeCandidates();
}

void TSceneForm::selectPrize(int index, bool added)
{
    if (m_ctx.prizes.isEmpty())
        return;
    BusyScope busy(m_surface);
    // Out-of-range indices clamp: -1 selects the first prize, and 99 in a table of 3 selects the
    // last.
    m_prizeIndex = std::clamp(index, 0, static_cast<int>(m_ctx.prizes.size()) - 1);
    m_added = added;
    // Selecting a prize halts any roll timer.
    setRollTimerRunning(false);

    const TPrize& p = prize();
    const TSettings& settings = m_ctx.settings;
    m_ctx.status.PrizeTitle = p.Name;
    m_ctx.status.PrizeItem = p.PrizeName;
    takeCounts(added);

    const QString prizeFolder = m_ctx.folders.prizeFolder();
    // Uses the prize's picture, else the default picture, each only if the file exists; otherwise
    // the picture is empty.
    QString picture = p.PictureName.isEmpty() ? QString() : existingFile(prizeFolder + p.PictureName);
    if (picture.isEmpty() && !settings.DefaultPicture.isEmpty())
        picture = existingFile(prizeFolder + settings.DefaultPicture);
    m_surface.setPrizePicture(picture);
    m_surface.setPrizeName(DrawTexts::prizeNameLabel(p.PrizeName, settings.SceneTextOption));

    m_display.SetImageMode(settings.LotteryDispMode);
    m_display.Clear();
    m_display.ShowContent(true);
    m_display.SetTextFont(settings.TextListFont);
    if (p.FontSize > 0)
        m_display.SetFontSize(p.FontSize);
    m_display.SetFixedCols(p.ColsNumber);
    if (!added && !m_preview)
        reportUnreadableRules(p);

    // Only a Ready scene loads candidates or moves on; other states keep their own.
    if (m_state == DrawState::Ready) {
        // A prize with quota left loads its candidates unless they are already open for it; a
        // finished prize jumps to its end-of-prize state.
        if (m_ctx.status.Drawn < m_ctx.status.Quota) {
            if (!candidatesReadyFor(m_prizeIndex))
                loadCandidates(m_prizeIndex);
        } else {
            setState(endOfPrizeState());
        }
    }
    updateAllTexts();
}

bool TSceneForm::ensurePrizes()
{
    if (!m_ctx.prizes.isEmpty())
        return true;
    // An empty table asks the operator first; declining leaves the task unopened.
    if (!m_ctx.prompts.TipWizard())
        return false;
    try {
        SampleTask::create(m_ctx.prizes, m_ctx.prizeStore, m_ctx.db, m_ctx.random);
    } catch (const IniError& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (const DbError& e) {
        reportError(e.message());
    }
    // Success is judged by whether prizes now exist, so a failed save or participant insert is
    // reported and the task still opens.
    return !m_ctx.prizes.isEmpty();
}

bool TSceneForm::openTask()
{
    if (!ensurePrizes())
        return false;
    startScene();
    // Opens on the first prize with quota left in draw order, or on index 0 when every prize is
    // finished.
    selectPrize(firstUnfinishedPrize());
    return true;
}

bool TSceneForm::startAddedDraw(int index, int count, int perRound)
{
    // A bad index or a count below 1 is refused; perRound is stored as given, and takeCounts
    // treats values below 1 as 1.
    if (!ensurePrizes() || index < 0 || index >= m_ctx.prizes.size() || count < 1)
        return false;
    startScene();
    m_ctx.status.AddedTotal = count;
    m_ctx.status.AddedPerRound = perRound;
    selectPrize(index, true);
    return true;
}

bool TSceneForm::restartTask(int index)
{
    if (!ensurePrizes())
        return false;
    // Any index outside the table means every prize.
    const bool all = index < 0 || index >= m_ctx.prizes.size();
    const QString name = all ? QStringLiteral("所有奖项") : m_ctx.prizes[index].Name;
    if (!m_ctx.prompts.AskYesNo(QStringLiteral("执行此操作将清除\" ") + name
                                    + QStringLiteral(" \" 的中奖数据！并且不能恢复！是否继续？"),
                                MessageIcon::Exclamation))
        return false;

    // The winners go first, in one transaction: when the database refuses, the counts
    // and the log stay as they were.
    try {
        Transaction transaction = m_ctx.db.transaction();
        Statement remove = m_ctx.db.prepare(all ? QStringLiteral("DELETE FROM Winners")
                                                : QStringLiteral("DELETE FROM Winners WHERE PrizeID = :prize"));
        if (!all)
            remove.bind(":prize", index);
        remove.run();
        // The trail withdraws those rounds with the rows, in the same transaction.
        if (m_ctx.settings.AuditTrail)
            AuditTrail::appendAuditEvent(m_ctx.db, QStringLiteral("restart"),
                                         {{QStringLiteral("prize"), all ? -1 : index}}, m_ctx.clock.now());
        transaction.commit();
    } catch (const DbError& e) {
        reportError(e.message());
        return false;
    }

    // Counts are reset only after the delete has committed.
    for (int i = 0; i < m_ctx.prizes.size(); ++i)
        if (all || i == index)
            resetDrawnCount(m_ctx.prizeStore, m_ctx.prizes[i]);
    // A failed write of the prize file is reported, and the restart goes on with the in-memory
    // counts reset.
    try {
        m_ctx.prizeStore.updateFile();
    } catch (const IniError& e) {
        reportError(QString::fromUtf8(e.what()));
    }

    QStringList& history = m_ctx.shell.historyLines;
    history += HistoryBlocks::restartBlock(name, m_ctx.clock.now());
    HistoryBlocks::trim(history);
    try {
        SaveHistoryLines(history, m_ctx.folders.historyFile());
    } catch (const FileError& e) {
        reportError(e.message());
    }

    rebuildWinnersTexts();
    startScene();
    // A full restart opens on the first prize in draw order: index 0 going forward, the last index
    // going backward.
    const int first = m_ctx.settings.LotteryOrder == 1 ? 0 : static_cast<int>(m_ctx.prizes.size()) - 1;
    selectPrize(all ? first : index);
    return true;
}

// ---- Candidates ------------------------------------------------------------------------

void TSceneForm::closeCandidates()
{
    // The audit load is ended first, because ending it reads the candidates' seed and rows before
    // close.
    releaseAuditLoad();
    m_candidates.close();
}

// The load is over: its seed is published, so its rounds can be replayed.
void TSceneForm::releaseAuditLoad()
{
    m_windowSteps.clear();
    // With no load or no open candidates there is nothing to end, but the id is still cleared.
    if (m_auditLoad == 0 || !m_candidates.isOpen()) {
        m_auditLoad = 0;
        return;
    }
    try {
        auditSnapshotHash();   // the encoder reads the rows: done before they go
        // std::exchange clears the id before endLoad runs, so a failed endLoad is not attempted
        // again.
        AuditTrail::endLoad(m_ctx.db, std::exchange(m_auditLoad, 0), m_candidates.seed());
    } catch (const DbError& e) {
        reportError(e.message());
    }
}

bool TSceneForm::candidatesReadyFor(int index) const
{
    return m_candidates.isOpen() && m_candidates.prizeIndex() == index;
}

void TSceneForm::loadCandidates(int index)
{
    closeCandidates();
    // Closing first means an out-of-range index leaves no candidates open.
    if (index < 0 || index >= m_ctx.prizes.size())
        return;
    const TPrize& p = m_ctx.prizes[index];
    const bool eachOnce = m_ctx.settings.EachWinningOnce;
    try {
        m_candidates.open(CandidateQuery::loadCandidates(m_ctx.db, p, eachOnce), index, m_ctx.random);
        // The commitment is stored before anything of the load is shown.
        if (m_ctx.settings.AuditTrail) {
            m_auditLoad = AuditTrail::recordLoad(m_ctx.db, index, m_candidates.commitment(), m_candidates.size());
            m_auditSnapshotHash.clear();
            const CandidateRows& rows = m_candidates.rows();
            // The encoder runs on another thread and reads the rows by reference;
            // auditSnapshotHash and the error path below wait for it before the rows are closed.
            m_auditSnapshot = std::async(std::launch::async, [&rows] { return AuditTrail::encodeSnapshot(rows); });
        }

        QStringList picks;
        // Added draws take no distribution picks, so the list assigned below stays empty for them.
        if (!p.DistributeList.isEmpty() && !m_added) {
            std::vector<TDistributeRule> rules;
            for (const QString& line : p.DistributeList)
                if (const auto rule = parseDistributeLine(line))
                    rules.push_back(*rule);
            // The picks of a round come from the load's own stream for that round, so
            // the seed replays them too.
            const int round = currentRound(p);
            ChaChaStream pickRandom(m_candidates.seed(), "pick", static_cast<std::uint64_t>(round));
            picks = PreparedOutcomes::drawDistributionPicks(
                rules, round,
                [&](qint64 zone) { return CandidateQuery::loadZone(m_ctx.db, p, eachOnce, zone); },
                p.ExcludeList, pickRandom);
        }
        // Assigned on every successful load, so picks of another prize or round do not survive.
        m_ctx.shell.distributionPicks = picks;
    } catch (const DbError& e) {
        // The draw keeps its state. A roll halts first: its timer would go on firing
        // inside the message box and open one box per tick. The draw key carries on.
        // A load already in the trail stays without rounds; its encoder must finish
        // before the rows go.
        if (m_auditSnapshot.valid())
            m_auditSnapshot.wait();
        m_auditSnapshot = {};
        m_auditLoad = 0;
        m_candidates.close();
        setRollTimerRunning(false);
        reportError(e.message());
        return;
    }
    // Photo paths and both lookups are rebuilt only after a successful load.
    m_designatedPhotos = PreparedOutcomes::refreshDesignationIndex(m_ctx.shell.designationIndex, m_candidates);
    m_excluded = NumberLookup(p.ExcludeList);
    // Passed with the excluded list to the walk in refreshRoll, whenever the designation condition
    // holds.
    m_designatedAnywhere = NumberLookup(m_ctx.shell.designationIndex);
}

// ---- Rolling ---------------------------------------------------------------------------

void TSceneForm::tick()
{
    // Ticks that arrive after the timer was halted or the state changed do nothing.
    if (m_rollTimer && m_state == DrawState::Rolling)
        refreshRoll();
}

void TSceneForm::refreshRoll()
{
    // New entries void any pending stop.
    m_stopPending = false;
    m_display.Clear();
    if (!candidatesReadyFor(m_prizeIndex))
        loadCandidates(m_prizeIndex);
    if (!m_candidates.isOpen())
        return;

    // ThisRound is cut to the number of candidates and written back: 5 wanted from 3 candidates
    // shows 3.
    const int count = std::max(0, std::min(m_ctx.status.ThisRound, m_candidates.size()));
    m_ctx.status.ThisRound = count;
    const bool applies = conditionHolds();
    const WalkExclusions exclusions{m_excluded, m_designatedAnywhere};
    std::vector<qint64> steps;
    m_window.start = m_candidates.step();
    // The exclusions apply only while the designation condition holds.
    CandidateWalk::fill(m_candidates, count, m_display, applies ? &exclusions : nullptr, &steps);
    // The window records where the stream stood before the walk and how many steps it advanced,
    // for the audit.
    m_window.visited = m_candidates.step() - m_window.start;
    m_windowSteps.clear();
    for (std::size_t i = 0; i < steps.size(); ++i)
        m_windowSteps.insert(m_display.Text(int(i)), steps[i]);
    finishShownEntries(true);
}

// The end of a refresh or a placement: a prize without entries to show is over,
// otherwise the entries are (optionally) shuffled and drawn.
void TSceneForm::finishShownEntries(bool shuffle)
{
    if (m_display.Count() == 0) {
        noDrawableCandidate();
        return;
    }
    if (shuffle) {
        // The shuffle uses the load's display stream when candidates are open, and the program's
        // random source otherwise.
        RandomSource& random = m_candidates.isOpen() ? m_candidates.displayRandom() : m_ctx.random;
        random.shuffle(m_display.Count(), [this](int i, int j) { m_display.Exchange(i, j); });
    }
    m_display.ShowContent(true);
}

void TSceneForm::noDrawableCandidate()
{
    setRollTimerRunning(false);
    m_surface.stopMusic();
    m_display.SetFontSize(45);
    m_display.Clear();
    m_display.Add(DrawTexts::noCandidateMessage(), QString());
    setState(endOfPrizeState());
    // The next prize's candidates are loaded ahead, as they are after a finished prize.
    loadCandidates(nextPrizeIndex());
    updateButtonAndTip();
    m_display.SetImageMode(0);
    m_display.ShowContent(true);
}

// ---- The draw key ----------------------------------------------------------------------

void TSceneForm::press()
{
    const TSettings& settings = m_ctx.settings;
    const qint64 now = m_ctx.clock.monotonicMs();
    const qint64 sinceTransition = now - m_lastTransitionMs;
    // Presses too soon after the last transition are ignored: a StopMinInterva of 3 blocks
    // stopping for 3000 ms after the start.
    if (m_state == DrawState::Rolling && sinceTransition < qint64(settings.StopMinInterva) * 1000)
        return;
    if ((m_state == DrawState::RoundDone || m_state == DrawState::PrizeDone)
        && sinceTransition < qint64(settings.ContinueMinInterval) * 1000)
        return;

    switch (m_state) {
    case DrawState::Ready:
        if (!hasPrize())
            return;
        setState(DrawState::Rolling);
        m_lastAuditHash.clear();   // the fingerprint shown belongs to the round before
        m_display.Clear();
        m_display.SetNumberBase(m_ctx.status.Drawn);
        setRollTimerRunning(true);
        // AutoStopTime is read as a length of time from midnight: 00:00:30 stops the roll 30000 ms
        // after the start.
        m_autoStopAtMs = now + settings.AutoStopTime.msecsSinceStartOfDay();
        m_ctx.status.AutoStopDeadline = m_ctx.clock.now().addMSecs(settings.AutoStopTime.msecsSinceStartOfDay());
        m_lastTransitionMs = now;
        if (!settings.StartMusic.isEmpty())
            m_surface.playMusic(m_ctx.folders.startMusicFolder() + settings.StartMusic, true);
        break;
    case DrawState::Rolling:
        // Nothing shown yet (no refresh since the start): there is nothing to stop on.
        // A roll halted by a failed load goes on with the key.
        if (m_display.Count() == 0) {
            if (!m_rollTimer)
                enableRollTimer(true);
            return;
        }
        // A failed recording leaves the state rolling, and the shared tail below is skipped.
        if (!stopRoll())
            return;
        break;
    case DrawState::RoundDone:
        setState(DrawState::Ready);
        updateTitle();
        updateStatusTip();
        m_display.Clear();
        m_display.ShowContent(true);
        break;
    case DrawState::PrizeDone:
        setState(DrawState::Ready);
        m_display.Clear();
        m_display.ShowContent(true);
        // Moves to the next prize in draw order; selectPrize loads its candidates if they are not
        // already open.
        selectPrize(nextPrizeIndex());
        break;
    case DrawState::Closing:
        closeScene();
        return;
    case DrawState::PrizeDoneListDue:
    case DrawState::AllDone:
        m_surface.showWinnerWindow();
        return;
    }

    // Only Ready, Rolling, RoundDone and PrizeDone reach this point; the other cases return.
    m_surface.layoutDisplay();
    m_surface.setDrawButtonHover(m_state != DrawState::Rolling);
    if (m_state == DrawState::RoundDone) {
        // After a recorded round the current prize's candidates are loaded again, so the next
        // round starts from a fresh load.
        loadCandidates(m_prizeIndex);
        // NotContinueState skips the RoundDone pause and goes straight back to Ready.
        if (settings.NotContinueState) {
            setState(DrawState::Ready);
            updateTitle();
        }
    } else if (m_state == DrawState::PrizeDone) {
        // A finished prize preloads the candidates of the prize that follows in draw order.
        loadCandidates(nextPrizeIndex());
    }
    updateButtonAndTip();
}

// Stops the roll and records the shown entries. False when the recording failed: the
// state stays rolling with the same entries, and the next press records them.
bool TSceneForm::stopRoll()
{
    const TSettings& settings = m_ctx.settings;
    m_lastTransitionMs = m_ctx.clock.monotonicMs();
    // A retried stop skips the music, placement and shuffle, so the same entries are recorded
    // again.
    if (!m_stopPending) {
        if (!settings.EndMusic.isEmpty())
            m_surface.playMusic(m_ctx.folders.endMusicFolder() + settings.EndMusic, false);
        setRollTimerRunning(false);

        const bool applied = hasPrize() && PreparedOutcomes::place(
            m_display,
            {m_ctx.shell.distributionPicks, prize().DefaultList, m_designatedPhotos,
             currentRound(prize()), m_added},
            [this] { return conditionHolds(); });
        // Placed entries are shuffled again only when RandomDefaultList is on.
        if (applied)
            finishShownEntries(settings.RandomDefaultList);
        m_stopPending = true;
    }

    BusyScope busy(m_surface);
    // The name mask is turned off only for this ShowContent call and then restored.
    if (m_display.ImageMode() == 1 || settings.WinnerListNotFormat) {
        const bool masked = m_display.MaskNames();
        if (settings.WinnerListNotFormat)
            m_display.SetMaskNames(false);
        m_display.ShowContent(false);
        m_display.SetMaskNames(masked);
    }
    // Without a prize there is nothing to record.
    if (!hasPrize()) {
        m_stopPending = false;
        return true;
    }

    RoundRecord round;
    round.prizeIndex = m_prizeIndex;
    round.prizeName = prize().Name;
    round.itemName = prize().PrizeName;
    round.added = m_added;
    for (int i = 0; i < m_display.Count(); ++i)
        round.numbers << m_display.Text(i);

    WinnerRecorder recorder(m_ctx.db, m_ctx.shell.historyLines, m_ctx.folders.historyFile(), m_ctx.clock);
    WinnerRecorder::Result result;
    try {
        const AuditTrail::RoundAudit audit = roundAudit();
        // Audit data goes along only while a load is recorded in the trail.
        result = recorder.record(round, m_auditLoad != 0 ? &audit : nullptr);
        m_lastAuditHash = result.auditHash;
    } catch (const DbError& e) {
        reportError(e.message());
        // m_stopPending stays true, so the next press retries the recording without placing again.
        return false;
    }
    m_stopPending = false;
    // A history file failure is reported after the winners are recorded; the round still counts.
    if (result.historyError)
        reportError(*result.historyError);

    applyRecordedCount(round.numbers.size());
    rebuildWinnersTexts();
    if (!m_preview)
        m_surface.refreshTextControls();
    // m_state here is the state that applyRecordedCount just set.
    runAutoFollowUps(m_state);
    return true;
}

// The trail's view of the shown entries: each from the window with its step, or
// placed by a rule.
AuditTrail::RoundAudit TSceneForm::roundAudit()
{
    AuditTrail::RoundAudit audit;
    if (m_auditLoad == 0)
        return audit;
    audit.loadId = m_auditLoad;
    audit.commitment = m_candidates.commitment();
    // Waits for the snapshot encoding if it is still running.
    audit.snapshotHash = auditSnapshotHash();
    audit.rowCount = m_candidates.size();
    audit.window = m_window;
    QSet<QString> picked, designated;
    for (const QString& line : m_ctx.shell.distributionPicks)
        picked.insert(prizeLineKey(line).toCaseFolded());
    if (hasPrize())
        for (const QString& line : m_ctx.prizes[m_prizeIndex].DefaultList)
            designated.insert(prizeLineKey(line).toCaseFolded());
    audit.winners.reserve(std::size_t(m_display.Count()));
    for (int i = 0; i < m_display.Count(); ++i) {
        AuditTrail::Winner winner;
        winner.number = m_display.Text(i);
        const auto step = m_windowSteps.constFind(winner.number);
        // A winner found among the walk's steps is credited to the window; otherwise the
        // designated list is checked before the picks.
        if (step != m_windowSteps.constEnd())
            winner.step = *step;
        else if (designated.contains(winner.number.toCaseFolded()))
            winner.rule = QStringLiteral("designated");
        else if (picked.contains(winner.number.toCaseFolded()))
            winner.rule = QStringLiteral("quota");
        else
            winner.rule = QStringLiteral("unknown");   // the replay reports it
        audit.winners.push_back(std::move(winner));
    }
    return audit;
}

// Counts after a recorded round of `count` winners, and the state that follows.
void TSceneForm::applyRecordedCount(int count)
{
    TDrawStatus& s = m_ctx.status;
    TPrize& p = prize();
    if (m_added) {
        s.AddedDrawn += count;
        s.Drawn = s.AddedDrawn;
    } else {
        // Regular draws add to the prize's Accumul and store it; added draws only count in the
        // status.
        p.Accumul += count;
        s.Drawn = p.Accumul;
        try {
            storeDrawnCount(m_ctx.prizeStore, p);
        } catch (const IniError& e) {
            reportError(QString::fromUtf8(e.what()));
        }
    }
    s.Remaining = s.Quota - s.Drawn;
    updateStatusTip();

    // An added draw that reaches its count falls back to the prize's own counts, and the test
    // below uses them: an added draw that is done, on a prize with 2 of 5 drawn, gives Remaining 3
    // and so RoundDone.
    if (m_added && s.Remaining < 1) {
        m_added = false;
        takeCounts(false);
    }
    if (s.Remaining < 1) {
        setState(endOfPrizeState());
        // AutoDelSpecificList clears the designated and excluded lists of the finished prize and
        // saves every prize.
        if (m_ctx.settings.AutoDelSpecificList) {
            p.DefaultList.clear();
            p.ExcludeList.clear();
            try {
                savePrizes(m_ctx.prizeStore, m_ctx.prizes);
            } catch (const IniError& e) {
                reportError(QString::fromUtf8(e.what()));
            }
        }
    } else {
        setState(DrawState::RoundDone);
        // Remaining 2 with 4 per round makes the next round draw 2.
        s.ThisRound = std::min(s.Remaining, s.PerRound);
    }
}

// A zone quota rule that does not read would be dropped without a word: the operator
// hears of it once per prize and rule text.
void TSceneForm::reportUnreadableRules(const TPrize& p)
{
    QStringList unreadable;
    for (const QString& line : p.DistributeList) {
        const QString rule = line.trimmed();
        if (rule.isEmpty() || parseDistributeLine(rule))
            continue;
        // Joining the prize name and the rule means the same rule text is reported once per prize
        // for the life of the form.
        const QString key = p.Name + QChar(u'\n') + rule;
        if (m_reportedRules.contains(key))
            continue;
        m_reportedRules.insert(key);
        unreadable << rule;
    }
    if (!unreadable.isEmpty())
        reportError(DrawTexts::unreadableRulesMessage(p.Name, unreadable));
}

void TSceneForm::runAutoFollowUps(DrawState newState)
{
    const TSettings& settings = m_ctx.settings;
    const auto due = [&](int mode) {
        switch (mode) {
        // Mode 0 runs after every recorded round, mode 1 when the current draw has nothing left,
        // mode 2 when every prize is done or the scene is closing; any other mode never runs.
        case 0: return true;
        case 1: return m_ctx.status.Remaining < 1;
        case 2: return newState == DrawState::AllDone || newState == DrawState::Closing;
        default: return false;
        }
    };
    if (settings.AutoPrintEnabled && due(settings.AutoPrintMode))
        m_surface.autoPrintWinners();
    if (settings.AutoExportEnabled && due(settings.AutoExportMode))
        m_surface.autoExportWinners();
}
