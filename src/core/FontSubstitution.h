#pragma once

#include <QStringList>

// Maps the Chinese face names that settings and templates carry ("宋体", "黑体",
// "微软雅黑", ...) onto the CJK fonts installed here. Needs the application object;
// only the first call does anything. Returns the installed fonts used, best first.
QStringList InstallFontSubstitutions();
