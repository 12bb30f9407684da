#pragma once

#include "core/Settings.h"

#include <span>
#include <variant>

enum class SettingsFile { Config, Sortivo };

// An effect key: a stored empty text means the record's default effect.
struct EffectMember {
    QString TSettings::*member;
};

// The record member behind a key; its type decides how the value is read and written
// (quint8: byte, int: integer or colour, QStringList: lines, TShortCutList: shortcut
// text, TFontData: font text).
using SettingsMember =
    std::variant<quint8 TSettings::*, int TSettings::*, bool TSettings::*, float TSettings::*,
                 QTime TSettings::*, QString TSettings::*, EffectMember, TFontData TSettings::*,
                 QStringList TSettings::*, TShortCutList TSettings::*>;

struct SettingsKey {
    SettingsFile file;
    QString section;
    QString key;
    SettingsMember member;
};

// Every key, each file's keys in the order they are written.
std::span<const SettingsKey> settingsKeys();
