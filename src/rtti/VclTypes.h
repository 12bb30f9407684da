#pragma once

#include <QObject>

// The enumeration and set types that scene elements publish. Identifiers and their
// order are those the templates store, so they must not be renamed or reordered.
namespace Vcl {
Q_NAMESPACE

enum TGradualStyle {
    gsHorizontal, gsVertical, gsHorCenter, gsVerCenter, gsLeftDiagonal, gsRightDiagonal, gsRadial
};
Q_ENUM_NS(TGradualStyle)

enum TVisibleCondition {
    vcAlways, vcRunTask, vsShowWinner, vcTaskOrShowWinner, vcUnRunTask, vsUnShowWinner,
    vcUnTaskOrShowWinner
};
Q_ENUM_NS(TVisibleCondition)

enum TFormatDirection { fdHorizontal, fdVertical };
Q_ENUM_NS(TFormatDirection)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

enum THelpType { htKeyword, htContext };
Q_ENUM_NS(THelpType)

// Set elements carry their bit (1 << ordinal), so a set is the OR of its members.
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

} // namespace Vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TFontStyles)
