#pragma once

class AssetSink;
struct SkinTheme;

// Every picture of one skin folder: bottom bar, task-menu button and menu, draw buttons,
// the draw frame with its close button, and the volume track bar.
void drawSkin(AssetSink& sink, const SkinTheme& theme);
