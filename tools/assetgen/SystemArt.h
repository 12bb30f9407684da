#pragma once

class AssetSink;

// The pictures of "Media/Systems/" outside the player window: bottom-bar buttons, the
// designer's markers, the missing-photo picture, the tip dialog's icons and help pages,
// and the splash picture.
void drawSystemPictures(AssetSink& sink);
