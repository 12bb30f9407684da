#pragma once

#include <QColor>
#include <QString>
#include <vector>

// The colours of one skin. Every skin picture is drawn from these, so the skins differ
// in colour only and share their shapes.
struct SkinTheme
{
    QString folder; // sub-folder of "Skins/"
    QColor barTop, barBottom;        // bottom bar
    QColor rimLight, rimDark;        // metallic rims and ornaments
    QColor buttonTop, buttonBottom;  // buttons, normal look
    QColor hoverTop, hoverBottom;    // buttons under the mouse
    QColor pressedTop, pressedBottom;
    QColor panelTop, panelBottom;    // the draw frame (translucent)
    QColor menuTop, menuBottom;      // task menu body (light: its items are written in black)
    QColor stripTop, stripBottom;    // task menu side strip
    QColor highlightTop, highlightBottom; // task menu item under the mouse
};

// "Default" (the fallback for any missing skin picture) and the skins offered for
// choice. The skin list leaves "Default" out and a fresh installation shows the list's
// first skin, so the red skin repeats Default under a name that sorts first both by
// code point and by pinyin (丹 dan < 富 fu < 科 ke).
const std::vector<SkinTheme>& skinThemes();
