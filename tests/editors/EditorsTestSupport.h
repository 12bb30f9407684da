#pragma once

#include "core/FontText.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// Runs `script` on the next modal window once it is up, so a test never blocks on a
// modal run. A window the script leaves open is rejected after a few seconds, so a
// failing script fails the test instead of hanging it.
void onNextModal(std::function<void(QWidget*)> script);

// Replaces the colour and font pickers with scripted answers for the life of the
// object: each ask takes the next answer (none left: the operator cancels) and is
// recorded with the value it was opened on.
class ScriptedPickers {
public:
    ScriptedPickers();
    ~ScriptedPickers();

    QList<TColor> colorAnswers;
    QList<TFontData> fontAnswers;
    QList<TColor> colorsAskedWith;
    QList<TFontData> fontsAskedWith;
};

// Maps the Chinese face names onto the installed CJK font.
bool useCjkFonts();

// Where screenshots go (created on demand): $SORTIVO_SHOTS_DIR, else "shots" in the
// working folder.
QString shotsFolder();
