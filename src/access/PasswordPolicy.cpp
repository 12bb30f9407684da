/*
 * Decides whether a typed entry passes a prompt, and which prompt, if any, each occasion needs.
 * The record overload passes on the settings' two passwords.
 */
#include "access/PasswordPolicy.h"

#include "access/PasswordHash.h"
#include "core/Settings.h"

bool passwordAccepted(const QString& typed, PasswordMode mode, const QString& adminPassword,
                      const QString& userPassword)
{
    if (adminPassword.isEmpty() && userPassword.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty())
        return false;
    // The administrator password passes in both modes; the user password passes only in General.
    // When only the user password is set, the admin check fails because matches rejects an empty
    // stored value.
    if (PasswordHash::matches(typed, adminPassword))
        return true;
    return mode == PasswordMode::General && PasswordHash::matches(typed, userPassword);
}

bool passwordAccepted(const QString& typed, PasswordMode mode, const TSettings& record)
{
    return passwordAccepted(typed, mode, record.AdminPassword, record.UserPassword);
}

std::optional<PasswordMode> passwordModeFor(PasswordOccasion occasion, const TSettings& record)
{
    const bool adminSet = !record.AdminPassword.isEmpty();
    switch (occasion) {
    case PasswordOccasion::Login:
        return record.LoginAuthenticate ? std::optional(PasswordMode::General) : std::nullopt;
    case PasswordOccasion::Exit:
        return record.ExitAuthenticate ? std::optional(PasswordMode::General) : std::nullopt;
    case PasswordOccasion::NewTask:
        return record.NewTaskAuthenticate ? std::optional(PasswordMode::General) : std::nullopt;
    case PasswordOccasion::UserList:
        // UserList and Options ask in System mode only while an administrator password exists;
        // otherwise no prompt is asked.
        return record.UserListAuthenticate && adminSet ? std::optional(PasswordMode::System)
                                                       : std::nullopt;
    case PasswordOccasion::Options:
        return adminSet ? std::optional(PasswordMode::System) : std::nullopt;
    }
    return std::nullopt;
}
