/*
 * Changes the draw display mode and its text layout together, lets the caller rebuild the scene,
 * and shows a four-second balloon naming the new mode.
 */
#include "listwin/LotteryMode.h"

#include "core/Settings.h"
#include "platform/Prompts.h"

#include <QString>

bool SwitchLotteryMode(int mode, TSettings& settings, Prompts& prompts, QObject* anchor,
                       const std::function<void()>& rebuildScene)
{
    // An unchanged mode causes neither a rebuild nor a balloon.
    if (settings.LotteryDispMode == mode)
        return false;
    settings.LotteryDispMode = quint8(mode);
    settings.TextListLayout = mode == PictureLottery ? 2 : 0;
    if (rebuildScene)
        rebuildScene();
    prompts.ShowTip(anchor, 0,
                    QStringLiteral("抽奖模式已自动更换为“%1抽奖模式”。")
                        .arg(mode == PictureLottery ? QStringLiteral("图片(照片)")
                                                    : QStringLiteral("文字(号码)")),
                    4000);
    return true;
}
