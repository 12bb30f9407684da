#pragma once

#include <QString>

#include <optional>

struct TSettings;

// Which passwords a prompt accepts: the system (administrator) password only, or the
// system or the user password.
enum class PasswordMode { System, General };

// True when `typed` opens a prompt of the given mode. An empty entry is accepted only
// while no password is set at all; otherwise it matches nothing, so an unset password
// of one kind never opens the door the other kind guards.
bool passwordAccepted(const QString& typed, PasswordMode mode, const QString& adminPassword,
                      const QString& userPassword);

// The same, against the passwords of the settings record.
bool passwordAccepted(const QString& typed, PasswordMode mode, const TSettings& record);

// The occasions on which the program may ask for a password.
enum class PasswordOccasion { Login, Exit, NewTask, UserList, Options };

// The mode to ask in on that occasion, or nothing when the settings ask for no password.
std::optional<PasswordMode> passwordModeFor(PasswordOccasion occasion, const TSettings& record);
