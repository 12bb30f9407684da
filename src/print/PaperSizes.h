#pragma once

#include <QList>
#include <QPageSize>
#include <QString>

// The paper choices of the page setup, by the printer interface's paper codes.
struct PaperChoice {
    int code;
    QPageSize::PageSizeId size;
    QString text;   // the list item: the size's name and its dimensions
};

// A2 (66), A3 (8), A4 (9), A5 (11), B4 (12), B5 (13), in list order.
const QList<PaperChoice>& paperChoices();
// The list position of a code; a code not in the list is A4's position.
int paperIndexOf(int code);
// The page size of a code; a code not in the list is A4.
QPageSize pageSizeOf(int code);

constexpr int kPaperA4 = 9;
