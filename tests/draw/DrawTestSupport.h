/*
 * Gives each test a draw task that lives entirely in a temporary folder. SetUp points the global
 * appFolders() at that folder and opens the prize store and database there. The test then adds
 * prizes and participants. The first call to engine() builds one TSceneForm over the fixture's
 * settings, prizes, store, database, shell, status, random source, clock, keyboard and prompts,
 * plus the two recording fakes. The query helpers read back the Winners table, the history file
 * and the prize file. randomInUse and promptsInUse are read only on that first engine() call, so a
 * test must set them before it.
 */
#pragma once

// Fakes and a fixture for running whole draws in a test: a real database file, a real
// prize file and history file in a temporary folder, a seeded random source, a clock
// and keyboard that move only when told, scripted prompts, and a display and scene
// surface that record what they were asked to show.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/DrawStatus.h"
#include "draw/SceneForm.h"
#include "draw/SceneSurface.h"
#include "graphics/RollingDisplay.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// Joins the items with "|", so {"A","B"} prints as [A|B] and an empty list prints as [].
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

// Keeps the shown entries in a vector in the order they were added, so texts() can be compared
// directly with the winners' numbers.
class FakeDisplay final : public RollingDisplay {
public:
    using RollingDisplay::SetTextFont;
    struct Entry {
        QString text, image;
    };
    std::vector<Entry> entries;
    int imageMode = 0;
    int fontSize = 0;
    int fixedCols = 0;
    int numberBase = 0;
    bool maskNames = true;
    int rollingFrames = 0;
    int finalFrames = 0;
    // A snapshot of maskNames taken at each final ShowContent, so a test can see whether names
    // were masked when the result was shown even if the mask changed afterwards.
    bool maskedAtLastFinal = true;

    int Count() const override { return static_cast<int>(entries.size()); }
    void Clear() override { entries.clear(); }
    void Add(const QString& text, const QString& image) override { entries.push_back({text, image}); }
    // Out-of-range indices are ignored rather than asserted on, so the engine's swaps never throw
    // in a test.
    void Exchange(int i, int j) override
    {
        if (i >= 0 && j >= 0 && i < Count() && j < Count())
            std::swap(entries[i], entries[j]);
    }
    // Returns the first matching entry, so with duplicate texts the earliest index wins; returns
    // -1 when no entry matches.
    int IndexOfText(const QString& text) const override
    {
        for (int i = 0; i < Count(); ++i)
            if (entries[i].text == text)
                return i;
        return -1;
    }
    bool ContainsText(const QString& text) const override { return IndexOfText(text) >= 0; }
    void Overwrite(int i, const QString& text, const QString& image) override
    {
        if (i >= 0 && i < Count())
            entries[i] = {text, image};
    }
    QString Text(int i) const override { return i >= 0 && i < Count() ? entries[i].text : QString(); }
    QString ImageFile(int i) const override { return i >= 0 && i < Count() ? entries[i].image : QString(); }
    // Counts rolling and final frames separately; only a final frame records the mask state.
    void ShowContent(bool rolling) override
    {
        if (rolling) {
            ++rollingFrames;
        } else {
            ++finalFrames;
            maskedAtLastFinal = maskNames;
        }
    }
    void SetImageMode(int mode) override { imageMode = mode; }
    int ImageMode() const override { return imageMode; }
    void SetTextFont(const QFont&) override {}
    void SetFontSize(int points) override { fontSize = points; }
    void SetFixedCols(int cols) override { fixedCols = cols; }
    void SetNumberBase(int base) override { numberBase = base; }
    void SetMaskNames(bool mask) override { maskNames = mask; }
    bool MaskNames() const override { return maskNames; }

    QStringList texts() const
    {
        QStringList list;
        for (const Entry& e : entries)
            list << e.text;
        return list;
    }
};

// Stores each text the engine sets and counts the calls that have no value to keep; layout, hover,
// visibility and navigation calls are accepted and dropped.
class FakeSurface final : public SceneSurface {
public:
    QString title, prizeName, prizePicture, statusTip, caption, operationTip;
    bool sceneActive = false;
    bool rollTimer = false;
    int rollInterval = 0;
    int busyDepth = 0;
    int textRefreshes = 0;
    int winnerWindows = 0;
    int autoPrints = 0;
    int autoExports = 0;
    QStringList sounds;                 // "play:<path>:<loop>" or "stop"
    // Called after winnerWindows is incremented; the fixture uses it to react to the winner window
    // as a user would.
    std::function<void()> onShowWinnerWindow;

    void setTitle(const QString& t) override { title = t; }
    void setPrizeName(const QString& t) override { prizeName = t; }
    void setPrizePicture(const QString& p) override { prizePicture = p; }
    void setStatusTip(const QString& t) override { statusTip = t; }
    void setDrawButtonCaption(const QString& t) override { caption = t; }
    void setOperationTip(const QString& t) override { operationTip = t; }
    void refreshTextControls() override { ++textRefreshes; }
    void setSceneActive(bool active) override { sceneActive = active; }
    void layoutDisplay() override {}
    void setDrawButtonHover(bool) override {}
    void applyVisibility() override {}
    void setPrizeNavigationVisible(bool) override {}
    void setRollTimer(bool running, int interval) override
    {
        rollTimer = running;
        rollInterval = interval;
    }
    // A nesting counter: it returns to 0 when every setBusy(true) has been matched by a
    // setBusy(false), and goes negative on an unmatched false.
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void playMusic(const QString& path, bool loop) override
    {
        // playMusic("start.mp3", true) records "play:start.mp3:loop"; with loop false it records
        // "play:start.mp3:once".
        sounds << QStringLiteral("play:%1:%2").arg(path, loop ? QStringLiteral("loop") : QStringLiteral("once"));
    }
    void stopMusic() override { sounds << QStringLiteral("stop"); }
    void showWinnerWindow() override
    {
        ++winnerWindows;
        if (onShowWinnerWindow)
            onShowWinnerWindow();
    }
    void closeWinnerWindow() override {}
    void autoPrintWinners() override { ++autoPrints; }
    void autoExportWinners() override { ++autoExports; }
};

// One Winners row as stored.
struct WinnerRow {
    // The fields follow the column order of the SELECT in winners().
    int prizeId = 0;
    QString prize, prizeName;
    bool added = false;
    QString dateTime, number;
    int batchNo = 0;
    bool invalid = false;

    // The defaulted comparison covers every field, including dateTime and invalid, so whole rows
    // can be compared directly.
    bool operator==(const WinnerRow&) const = default;
};

// Prints only the id, prize, number, batch and the added mark, so two rows that differ only in
// time, prize name or invalid print alike.
inline void PrintTo(const WinnerRow& r, std::ostream* os)
{
    *os << r.prizeId << "|" << r.prize.toStdString() << "|" << r.number.toStdString() << "|b"
        << r.batchNo << (r.added ? "|added" : "");
}

// A draw task on its own folder. Prizes and participants are added by the test, then
// engine() builds the engine over them.
class DrawFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TSettings settings;
    TPrizeTable prizes;
    std::unique_ptr<TIniFileEx> prizeStore;
    DrawDatabase database;
    ShellState shell;
    TDrawStatus status;
    SeededRandomSource random{20240102};
    RandomSource* randomInUse = nullptr;   // another source for the engine; null: `random`
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    Prompts* promptsInUse = nullptr;    // another fake for the engine; null: `prompts`
    FakeDisplay display;
    FakeSurface surface;
    // Null until engine() first runs; resetting it drops the engine, as the crash test does to
    // stand for a restart.
    std::unique_ptr<TSceneForm> form;

    void SetUp() override
    {
        // appFolders() is set before prizeStore and database are created, so both files land in
        // the temporary folder.
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(appFolders().createFolders());
        prizeStore = std::make_unique<TIniFileEx>(appFolders().prizesFile());
        database.open(appFolders().databaseFile());
        // Non-empty music names let tests check the play/stop records that FakeSurface collects.
        settings.StartMusic = QStringLiteral("start.mp3");
        settings.EndMusic = QStringLiteral("end.wav");
    }

    Database& db() { return database.connection(); }

    // Builds the engine once, on the first call; every later call returns the same object.
    TSceneForm& engine()
    {
        if (!form) {
            DrawContext context{settings, prizes, *prizeStore, db(), shell, status, appFolders(),
                                randomInUse ? *randomInUse : random, clock, keyboard,
                                promptsInUse ? *promptsInUse : prompts};
            form = std::make_unique<TSceneForm>(context, display, surface);
            // Closes the scene as soon as the winner window is requested, in place of a user
            // dismissing it.
            surface.onShowWinnerWindow = [this] { form->closeScene(); };
        }
        return *form;
    }

    // addPrize("一等奖", 6, 4) makes a prize with Total 6 and EachDraw 4, in group 0, whose PrizeName
    // is "一等奖礼品".
    TPrize& addPrize(const QString& name, int total, int perRound, int group = 0)
    {
        TPrize prize;
        prize.Name = name;
        prize.PrizeName = name + QStringLiteral("礼品");
        prize.Total = total;
        prize.EachDraw = perRound;
        prize.Group_ID = group;
        prizes.append(prize);
        return prizes.last();
    }

    // Writes the in-memory table to the prize file, so prizesOnDisk() and a fresh TaskStores can
    // read it back.
    void savePrizeFile() { savePrizes(*prizeStore, prizes); }

    // Participants "P001".. in list `group`, optionally in a zone.
    QStringList addUsers(int count, int group = 1, std::optional<int> zone = std::nullopt,
                         const QString& prefix = QStringLiteral("P"), int firstNumber = 1)
    {
        QStringList numbers;
        // All inserts share one transaction, committed after the loop.
        Transaction t = db().transaction();
        Statement insert = db().prepare(QStringLiteral(
            "INSERT INTO Users (Number, ImageFile, Group_ID, ZoneNo) VALUES (:n, :img, :g, :z)"));
        for (int i = 0; i < count; ++i) {
            // Zero-padded to at least three digits: count 3 from 1 gives P001, P002, P003, and a
            // firstNumber of 1000 gives P1000.
            const QString number = prefix + QStringLiteral("%1").arg(firstNumber + i, 3, 10, QLatin1Char('0'));
            insert.bind(":n", number);
            insert.bind(":img", QStringLiteral("photos\\") + number + QStringLiteral(".jpg"));
            insert.bind(":g", group);
            // Without a zone, ZoneNo is bound to NULL.
            if (zone)
                insert.bind(":z", *zone);
            else
                insert.bindNull(":z");
            insert.run();
            // Resets the prepared statement so it can be bound and run again on the next pass.
            insert.reset();
            numbers << number;
        }
        t.commit();
        return numbers;
    }

    // Ordered by ID, so rows appear in the order they were inserted.
    std::vector<WinnerRow> winners()
    {
        std::vector<WinnerRow> rows;
        Statement q = db().prepare(QStringLiteral(
            "SELECT PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo, Invalid FROM Winners ORDER BY ID"));
        while (q.step())
            rows.push_back({q.columnInt(0), q.columnText(1), q.columnText(2), q.columnBool(3),
                            q.columnText(4), q.columnText(5), q.columnInt(6), q.columnBool(7)});
        return rows;
    }

    // A batchNo of 0 matches every batch and a negative prizeId matches every prize;
    // winnerNumbers(2) gives batch 2 of any prize.
    QStringList winnerNumbers(int batchNo = 0, int prizeId = -1)
    {
        QStringList numbers;
        for (const WinnerRow& r : winners())
            if ((batchNo == 0 || r.batchNo == batchNo) && (prizeId < 0 || r.prizeId == prizeId))
                numbers << r.number;
        return numbers;
    }

    // Returns the raw bytes, or an empty array when the file cannot be opened; callers decode
    // them, as the crash test does with Gbk::decode.
    QByteArray historyBytes()
    {
        QFile file(appFolders().historyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The prize file as another run would read it.
    TPrizeTable prizesOnDisk()
    {
        // Uses a fresh store on the file, so nothing held in prizeStore's memory is seen; the
        // index that loadPrizes fills is discarded.
        TIniFileEx store(appFolders().prizesFile());
        TPrizeTable table;
        QStringList index;
        loadPrizes(store, table, index);
        return table;
    }

    // Start, one refresh after a second, stop after another second.
    void drawRound()
    {
        // The first press starts rolling and the tick is the one refresh; the second press stops
        // the round. The fake clock moves two seconds in all.
        engine().press();
        clock.advanceSeconds(1);
        engine().tick();
        clock.advanceSeconds(1);
        engine().press();
    }
};
