#pragma once

#include <QString>
#include <QtGlobal>

class QFont;

// The platform colour value: 0x00BBGGRR (red in the low byte); a value with the high
// byte set (negative) names a system colour.
using TColor = qint32;

// A font as the settings and the displays keep it. The size in points is not stored
// on its own: like the platform font it follows from the height and the pixels per inch.
struct TFontData {
    // Style bits.
    static constexpr quint8 Bold = 1;
    static constexpr quint8 Italic = 2;
    static constexpr quint8 Underline = 4;
    static constexpr quint8 StrikeOut = 8;

    TColor Color = 0;
    int Height = -12;        // pixels; negative: character height (without leading)
    int PixelsPerInch = 96;
    quint8 Pitch = 0;        // 0 default, 1 variable, 2 fixed
    quint8 Charset = 1;      // character set number; 1 is the default set
    quint8 Style = 0;        // Bold | Italic | Underline | StrikeOut
    QString Name = QStringLiteral("宋体");

    int size() const;             // points
    void setSize(int points);     // sets the height for the current pixels per inch

    // The colour is not part of a QFont; pass it with fromQFont.
    QFont toQFont() const;
    static TFontData fromQFont(const QFont& font, TColor color);

    bool operator==(const TFontData&) const = default;
};

// A face, size in points, colour and style with the other fields at their defaults.
TFontData makeFont(const QString& name, int points, TColor color, quint8 style);

// The font text: "%.8X%.8X%.4X%.4X%.1X%.2X%.1X%.4X%s" of colour, height, size, pixels
// per inch, pitch, character set, style, face-name length in GBK bytes, face name.
QString fontToText(const TFontData& font);

// Applies a font text to the font. A text of 32 characters or fewer leaves the font
// unchanged (and counts as read). Returns false, leaving the font unchanged, when a
// field is not hexadecimal.
bool fontFromText(const QString& text, TFontData& font);
