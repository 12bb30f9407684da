#pragma once

#include <QString>

class AssetSink;

// The music folders' content: roll music in "Music/Start/", stop sounds in "Music/End/"
// and winner music in "Music/". MP3 files are encoded with `lame` (the program's path).
void makeSounds(AssetSink& sink, const QString& lame);
