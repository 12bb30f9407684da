#pragma once

class AssetSink;

// The draw screen's backgrounds in "Media/" (1920 × 1080), among them the default
// "红色喜庆5.jpg". Their decoration keeps to the top band and the sides, which the draw
// frame leaves free; the middle stays calm behind the frame.
void drawBackgrounds(AssetSink& sink);
