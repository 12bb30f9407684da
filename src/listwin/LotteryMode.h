#pragma once

#include <functional>

class Prompts;
class QObject;
struct TSettings;

// The draw display modes of `LotteryDispMode`.
enum LotteryMode { TextLottery = 0, PictureLottery = 1 };

// Switches the draw display to text or picture mode after a list change: the mode and
// its text layout (bottom aligned for pictures, centred for text) change in memory, the
// scene is rebuilt and a balloon at `anchor` tells the operator. Nothing happens when
// the mode is already set; true when it changed.
bool SwitchLotteryMode(int mode, TSettings& settings, Prompts& prompts, QObject* anchor,
                       const std::function<void()>& rebuildScene);
