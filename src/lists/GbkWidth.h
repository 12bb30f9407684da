#pragma once

#include <QStringView>

// The length of a text in GBK bytes, as the alignment of merged columns counts it.
namespace GbkWidth {
int of(QStringView text);
}
