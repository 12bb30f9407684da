#pragma once

class AssetSink;

// The player window's pictures ("Player_*.png" in "Media/Systems/"). The skin gives the
// window its shape: every pixel outside it is fuchsia, the window's transparent colour.
void drawPlayerPictures(AssetSink& sink);
