/*
 * Checks the password storage helpers: hashing text to salted Argon2id strings, matching typed
 * text against a hashed or a legacy plain stored value, upgrading plain values in a settings
 * record, and choosing the prompt mode for each occasion. The upgrade test also writes the record
 * with saveSettings and reads it back with loadSettings. This shows that a hash survives the
 * settings files and is still accepted by passwordAccepted.
 */
#include "AccessTestSupport.h"

#include "access/PasswordHash.h"
#include "access/PasswordPolicy.h"
#include "core/IniFilesEx.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PasswordHash, HashIsSaltedArgon2idThatOnlyTheExactTextMatches)
{
    // adminHash() comes from the test support, and its result is also compared with a fresh hash
    // of the same text.
    const QString& stored = adminHash();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored.toStdString();
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_FALSE(stored.contains(QLatin1String("Adm1n!")));
    // Two hashes of the same text differ because each one takes a new salt, so matching has to
    // verify the text rather than compare the strings.
    EXPECT_NE(PasswordHash::hash(QStringLiteral("Adm1n!")), stored) << "a fresh salt every time";

    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("Adm1n!"), stored));
    // A change of case, a missing or extra character, a leading or trailing blank and the empty
    // text must each fail.
    for (const char* wrong : {"adm1n!", "Adm1n", "Adm1n! ", " Adm1n!", ""})
        EXPECT_FALSE(PasswordHash::matches(QString::fromUtf8(wrong), stored)) << wrong;
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("用户pw"), userHash()));
    EXPECT_FALSE(PasswordHash::matches(QStringLiteral("用户PW"), userHash()));
}

TEST(PasswordHash, LegacyPlainValuesCompareExactlyAndEmptyMatchesNothing)
{
    // The rows expect a stored value without the hash prefix to be compared as plain text, so only
    // an identical non-empty string matches. An empty stored value matches nothing, not even an
    // empty entry.
    const struct {
        const char* typed;
        const char* stored;
        bool matches;
    } cases[] = {
        {"secret", "secret", true},     {"Secret", "secret", false}, {"secre", "secret", false},
        {"secret1", "secret", false},   {"密码", "密码", true},       {"", "", false},
        {"x", "", false},               {"", "secret", false},
        // A damaged hash holds no password, not even its own text.
        {"$argon2id$broken", "$argon2id$broken", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordHash::matches(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)),
                  c.matches)
            << c.typed << " / " << c.stored;
}

TEST(PasswordHash, UpgradeHashesPlainValuesOnlyAndSurvivesTheSettingsFiles)
{
    SettingsGuard guard;
    TSettings record;
    record.AdminPassword = QStringLiteral("plain-admin");
    record.UserPassword = userHash();
    // The result is true when something was rewritten; here only the plain admin value is.
    ASSERT_TRUE(PasswordHash::upgradeStoredPasswords(record));
    EXPECT_TRUE(record.AdminPassword.startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("plain-admin"), record.AdminPassword));
    EXPECT_EQ(record.UserPassword, userHash()) << "a hashed value is kept as it is";
    // A second pass finds only hashes, so it reports false.
    EXPECT_FALSE(PasswordHash::upgradeStoredPasswords(record)) << "nothing left to upgrade";

    TSettings empty;
    // Empty values stay empty instead of being hashed, so an unset password stays unset.
    EXPECT_FALSE(PasswordHash::upgradeStoredPasswords(empty));
    EXPECT_TRUE(empty.AdminPassword.isEmpty());
    EXPECT_TRUE(empty.UserPassword.isEmpty());

    // The hashed form goes through the enciphered settings files unchanged.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TIniFileEx config(dir.filePath(QStringLiteral("config.ini")));
        TIniFileEx sortivo(dir.filePath(QStringLiteral("sortivo.ini")));
        saveSettings(record, config, sortivo);
    }
    const TIniFileEx config(dir.filePath(QStringLiteral("config.ini")));
    const TIniFileEx sortivo(dir.filePath(QStringLiteral("sortivo.ini")));
    TSettings loaded;
    loadSettings(loaded, config, sortivo);
    EXPECT_EQ(loaded.AdminPassword, record.AdminPassword);
    // After the round trip, the admin text is accepted in System mode and the user text in General
    // mode.
    EXPECT_TRUE(passwordAccepted(QStringLiteral("plain-admin"), PasswordMode::System, loaded));
    EXPECT_TRUE(passwordAccepted(QStringLiteral("用户pw"), PasswordMode::General, loaded));
}

TEST(PasswordPolicy, OccasionsAskInTheirModeOnlyWhenTheSettingsSaySo)
{
    using O = PasswordOccasion;
    using M = PasswordMode;
    const std::optional<M> none;
    const struct {
        O occasion;
        bool switchOn;    // the occasion's own switch (none for the options dialog)
        bool adminSet;
        std::optional<M> expected;
    } cases[] = {
        {O::Login, false, true, none},       {O::Login, true, false, M::General},
        {O::Exit, false, true, none},        {O::Exit, true, false, M::General},
        {O::NewTask, false, true, none},     {O::NewTask, true, false, M::General},
        {O::UserList, true, false, none},    {O::UserList, false, true, none},
        {O::UserList, true, true, M::System},
        {O::Options, false, false, none},    {O::Options, false, true, M::System},
    };
    for (const auto& c : cases) {
        // Each row gets a fresh record, and all four switches take the row's value, so whichever
        // switch the occasion reads has that value.
        TSettings record;
        record.LoginAuthenticate = record.ExitAuthenticate = record.NewTaskAuthenticate =
            record.UserListAuthenticate = c.switchOn;
        record.AdminPassword = c.adminSet ? adminHash() : QString();
        // The rows expect Login, Exit and NewTask to ask in General mode whenever their switch is
        // on, whatever the admin password. UserList asks in System mode only when its switch is on
        // and an admin password is set. Options has no switch and asks in System mode whenever an
        // admin password is set.
        EXPECT_EQ(passwordModeFor(c.occasion, record), c.expected)
            << int(c.occasion) << " switch " << c.switchOn << " admin " << c.adminSet;
    }
}
