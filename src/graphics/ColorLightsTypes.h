#pragma once

#include <QObject>

// The enumerations the colour lights publish. Identifiers and their order are what the
// templates store: never rename or reorder them.
namespace Lights {
Q_NAMESPACE

enum TLightShape {
    lsRectangle, lsCircular, lsDiamond, lsDiamonds, lsHeart, lsFiveStar, lsStaticText,
    lsDynamicText
};
Q_ENUM_NS(TLightShape)

enum TTransformMode {
    tmLeftRight, tmTopBottom, tmLeftDiagonal, tmRightDiagonal, tmLeftRightMid, tmTopBottomMid,
    tmLeftDiagMid, tmRightDiagMid, tmAroundMid, tmDiagonalMid, tmRandom
};
Q_ENUM_NS(TTransformMode)

} // namespace Lights
