/*
 * Helpers shared by the setup tests, both driven by settingsKeys() and settingValue(). One builds
 * a record in which every key differs from a fresh TSettings; the round-trip test needs it, and
 * checks it with the other helper. The other lists the keys on which two records differ, which is
 * how the tests compare whole records.
 */
#pragma once

#include "core/FontText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "setup/SetupMapping.h"
#include "setup/SetupPresets.h"

#include <QTime>

// A record in which every key differs from its default, each by a change its control
// can show (`inRange`: small indexes and numbers that every control's range holds).
inline TSettings recordWithEveryKeyChanged()
{
    TSettings record;
    const TSettings defaults;
    // Each key's default is read from a separate untouched record, so the change is always made
    // against the real default.
    for (const SettingsKey& k : settingsKeys()) {
        const QVariant now = settingValue(defaults, k.key);
        QVariant changed;
        // The kind of change depends on the type of the default value.
        switch (now.typeId()) {
        case QMetaType::Int: {
            // Indexes stay small (every list has at least two items), numbers in range.
            const int value = now.toInt();
            // For example, 0 becomes 1, 1 becomes 0 and 50 becomes 49, so an index never goes past
            // the second item and a number never rises above its default, except 0 to 1.
            changed = value == 0 ? 1 : value == 1 ? 0 : value - 1;
            break;
        }
        case QMetaType::Bool: changed = !now.toBool(); break;
        case QMetaType::Double: changed = 0.25; break;
        // For example, 00:01:30 becomes 00:02:31.
        case QMetaType::QTime: changed = now.toTime().addSecs(61); break;
        case QMetaType::QStringList: changed = QStringList{QStringLiteral("模板样式02=0070"), QStringLiteral("x.mp3=2071")}; break;
        // Any other type leaves changed invalid, so the key is skipped here and has to be set by
        // hand below.
        default: break;
        }
        if (changed.isValid())
            setSettingValue(record, k.key, changed);
    }
    // Text, font and effect keys get hand-picked values, set after the loop.
    record.HideSceneObjects = QStringLiteral("1010");
    record.SceneTextOption = QStringLiteral("21");
    record.BackgroundPicture = QStringLiteral("back2.jpg");
    record.MainTitle = QStringLiteral("年会抽奖");
    record.SubTitle = QStringLiteral("第二场");
    record.SceneTemplate = QStringLiteral("模板二");
    record.ReplaceChar = QStringLiteral("#");
    record.DefaultPicture = QStringLiteral("gift.png");
    record.TextListFont = makeFont(QStringLiteral("黑体"), 30, 0x00FF00, TFontData::Bold);
    record.WinnerListFont = makeFont(QStringLiteral("宋体"), 22, 0x0000FF, TFontData::Italic);
    record.WinnerTitleFont = makeFont(QStringLiteral("黑体"), 40, 0xFFFF00, 0);
    // Each of the three effects gets a different pair of outline and shadow flags; the text list
    // effect is built from an empty string.
    record.TextListEffect = SetupPresets::withOutlineAndShadow(QString(), true, true);
    record.WinnerListEffect = SetupPresets::withOutlineAndShadow(record.WinnerListEffect, true, false);
    record.WinnerTitleEffect = SetupPresets::withOutlineAndShadow(record.WinnerTitleEffect, false, false);
    record.WinnerTopPicture = QStringLiteral("top.png");
    record.WinnerBottomPicture = QStringLiteral("bottom.png");
    record.StartMusic = QStringLiteral("go.mp3");
    record.EndMusic = QStringLiteral("stop.wav");
    record.WinnerMusic = QStringLiteral("credits.mp3");
    record.BackMusic = QStringLiteral("back.mp3");
    record.AutoExportPath = QStringLiteral("/tmp");
    record.UserPassword = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo");
    record.AdminPassword = QStringLiteral("legacy-plain");
    record.SoundEffect = QStringLiteral("0102030405");
    // Two shortcut slots are set, one with a value that has an extra high bit.
    record.ShortCutList.setAt(0, 0x20 | 0x4000);
    record.ShortCutList.setAt(5, 0x70);
    // These replace the loop's generic change for some integer keys with hand-picked values,
    // several of them negative.
    record.ThemeSkinHue = -64;
    record.TextListOffsetX = -20;
    record.TextListOffsetY = 15;
    record.WinnerListX = -300;
    record.MaxDisplayCount = 20;
    record.StopMinInterva = 3;
    record.ContinueMinInterval = 4;
    record.AutoPrintCopies = 2;
    record.WinnerListMaxCols = 3;
    record.WinnerListImageWidth = 200;
    return record;
}

// The keys on which two records differ.
inline QStringList differingKeys(const TSettings& a, const TSettings& b)
{
    // Keys come back in settingsKeys() order and are compared as QVariant values.
    QStringList keys;
    for (const SettingsKey& k : settingsKeys())
        if (settingValue(a, k.key) != settingValue(b, k.key))
            keys << k.key;
    return keys;
}
