#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The scene options as the dialog shows them, and their two settings texts:
// HideSceneObjects (one "0"/"1" per hideable part) and SceneTextOption (four hex
// digits: title format, prize-name format, draw wording replaced, winner heading format).
struct SceneOptionChoices {
    static constexpr int HideableCount = 6;

    std::array<bool, HideableCount> hidden{};
    int titleFormat = 0;          // index into titleFormats()
    int prizeNameFormat = 0;      // index into prizeNameFormats()
    bool replaceDrawWording = false;
    int headingFormat = 0;        // index into headingFormats()

    bool operator==(const SceneOptionChoices&) const = default;
};

namespace SceneOptions {

// The dialog's list entries, in order.
QStringList hideableParts();
QStringList titleFormats();
QStringList prizeNameFormats();
QStringList headingFormats();

// Reads both settings over `choices`. An empty HideSceneObjects leaves the hidden
// marks as they are; a missing or non-hex digit reads as 0; a digit beyond its list
// is brought to the list's last entry, so storing again writes a valid digit.
void read(SceneOptionChoices& choices, const QString& hideSceneObjects, const QString& sceneTextOption);
QString hideSceneObjectsText(const SceneOptionChoices& choices);
QString sceneTextOptionText(const SceneOptionChoices& choices);

} // namespace SceneOptions
