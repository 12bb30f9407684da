/*
 * Maps the printer interface's paper codes to page sizes and list text. A code not in the table
 * falls back to the A4 entry.
 */
#include "print/PaperSizes.h"

const QList<PaperChoice>& paperChoices()
{
    // Codes 12 and 13 are the JIS B sizes on the printer interface.
    static const QList<PaperChoice> choices = {
        {66, QPageSize::A2, QStringLiteral("A2 (420 x 594 毫米)")},
        {8, QPageSize::A3, QStringLiteral("A3 (297 x 420 毫米)")},
        {9, QPageSize::A4, QStringLiteral("A4 (210 x 297 毫米)")},
        {11, QPageSize::A5, QStringLiteral("A5 (148 x 210 毫米)")},
        {12, QPageSize::JisB4, QStringLiteral("B4 (257 x 364 毫米)")},
        {13, QPageSize::JisB5, QStringLiteral("B5 (182 x 257 毫米)")},
    };
    return choices;
}

int paperIndexOf(int code)
{
    const QList<PaperChoice>& choices = paperChoices();
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].code == code)
            return i;
    // Position 2 is A4 in paperChoices; reordering that list changes which paper is the fallback.
    return 2;
}

QPageSize pageSizeOf(int code)
{
    return QPageSize(paperChoices()[paperIndexOf(code)].size);
}
