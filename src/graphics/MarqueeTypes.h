#pragma once

#include <QObject>

// The enumerations the marquee publishes. Identifiers and their order are what the
// templates store: never rename or reorder them.
namespace Marquee {
Q_NAMESPACE

enum TLaceStyle { lsNone, lsStyle1, lsStyle2, lsStyle3, lsStyle4, lsStyle5, lsStyle6, lsStyle7 };
Q_ENUM_NS(TLaceStyle)

enum TGradualMode { gmHorizontal, gmVertical, gmLeftDiagonal, gmRightDiagonal };
Q_ENUM_NS(TGradualMode)

enum TRollMode { rdShiftLeft, rdShiftUpward, rdSubPageLeft, rdSubPageUpward, rdLeftRight, rdUpDown };
Q_ENUM_NS(TRollMode)

// Whether the text moves along x.
constexpr bool IsHorizontalRoll(TRollMode mode)
{
    return mode == rdShiftLeft || mode == rdSubPageLeft || mode == rdLeftRight;
}

} // namespace Marquee
