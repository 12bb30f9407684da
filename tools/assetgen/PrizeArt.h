#pragma once

class AssetSink;

// Prize pictures in "Prize/" (the default gift and the first-run sample task's three
// prizes) and decorative banners in "Media/Custom/" for the winner list.
void drawPrizePictures(AssetSink& sink);
