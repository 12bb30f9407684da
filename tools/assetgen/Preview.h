#pragma once

#include <QString>

class AssetSink;

// Review aids, not installed files: contact sheets of every generated picture and
// mock-ups of the draw screen composed from them the way the main window places them.
// Failures are reported through `sink`.
void renderPreviews(const QString& assetRoot, const QString& previewFolder, AssetSink& sink);
