#pragma once

#include <QString>

// A picture of the classic scene over the default background, to judge its look
// without running the program: "idle" (no draw task) or "draw" (the frame open with
// sample texts, as the designer's preview shows it). The pictures come from the staged
// application folder. Returns an error text, empty on success.
namespace PreviewShot {
QString write(const QString& appFolder, const QString& state, const QString& pngPath);
}
