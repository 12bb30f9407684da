#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <span>

struct TSettings;

// How a control holds its setting.
enum class SetupStorage {
    Index,      // item index of a drop-down list (int)
    Position,   // track bar position (int)
    Value,      // number field (int)
    Text,       // text of a field or editable list (QString)
    Checked,    // check box (bool)
    Colour,     // colour field (TColor as int)
    Time,       // time field (QTime)
    Font,       // working font, kept as its font text (QString)
    Effect,     // working effect text (QString)
    Password,   // the stored form of a password (QString; a typed one arrives hashed)
    Lines,      // one line per entry (QStringList)
    ShortCuts,  // the shortcut text (QString)
};

// One control of the options dialog (or of the two dialogs loaded and saved with it)
// and the settings key it edits.
struct SetupBinding {
    QString control;
    QString key;
    SetupStorage storage;
};

// Every binding, in page order.
std::span<const SetupBinding> setupBindings();
const SetupBinding* findSetupBinding(const QString& control);

// The keys of the settings record that the dialog does not edit; every other key has
// exactly one binding.
QStringList keysNotInSetup();

// A control's value, keyed by control name.
using SetupValues = QMap<QString, QVariant>;

// Settings → control values and back, by the one table. storeSetupValues writes only
// the controls present in `values`.
SetupValues loadSetupValues(const TSettings& record);
void storeSetupValues(const SetupValues& values, TSettings& record);

// A settings key's value as the control kind of its binding sees it, and the reverse;
// also used to compare two records key by key. An unknown key gives an invalid value.
QVariant settingValue(const TSettings& record, const QString& key);
void setSettingValue(TSettings& record, const QString& key, const QVariant& value);
