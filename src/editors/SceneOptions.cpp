/*
 * Converts SceneOptionChoices to and from the two settings texts. The format lists serve both as
 * the dialog's entries and as the valid range for each stored index.
 */
#include "editors/SceneOptions.h"

#include "core/Settings.h"   // flagDigit

#include <algorithm>

namespace SceneOptions {

QStringList hideableParts()
{
    return {
        QStringLiteral("隐藏“抽奖窗体”"),
        QStringLiteral("隐藏“奖品名称”"),
        QStringLiteral("隐藏“奖品图片”"),
        QStringLiteral("隐藏“抽奖标题文字”(“正在抽取三等奖”)"),
        QStringLiteral("隐藏“抽奖提示文字”(“三等奖名额10名 已抽取5名 还剩5名)"),
        QStringLiteral("隐藏“抽奖按钮”(可使用空格键或其它快捷键代替操作)"),
    };
}

QStringList titleFormats()
{
    return {QStringLiteral("正在抽取+[奖项名称]+(1/3)"), QStringLiteral("正在抽取+[奖项名称]"),
            QStringLiteral("[奖项名称]+(1/3)"), QStringLiteral("[奖项名称]")};
}

QStringList prizeNameFormats()
{
    return {QStringLiteral("奖品：+[奖品名称]"), QStringLiteral("[奖品名称]")};
}

QStringList headingFormats()
{
    return {QStringLiteral("[奖项名称]+中奖名单(3名)："), QStringLiteral("[奖项名称](3名)："),
            QStringLiteral("中奖名单(3名)：")};
}

namespace {

int listIndex(const QString& text, int position, int count)
{
    // Only the upper end is limited here. Example: if the digit at position 2 reads as 5,
    // prizeNameFormats has 2 entries, so the index becomes 1.
    return std::min(flagDigit(text, position), count - 1);
}

QChar hexDigit(int value)
{
    // Clamping first keeps the result to one hex digit; for example 12 gives 'c' and 20 gives 'f'.
    return QString::number(std::clamp(value, 0, 15), 16).at(0);
}

} // namespace

void read(SceneOptionChoices& choices, const QString& hideSceneObjects, const QString& sceneTextOption)
{
    if (!hideSceneObjects.isEmpty())
        for (int i = 0; i < SceneOptionChoices::HideableCount; ++i)
            choices.hidden[size_t(i)] = flagDigit(hideSceneObjects, i + 1) != 0;
    choices.titleFormat = listIndex(sceneTextOption, 1, int(titleFormats().size()));
    choices.prizeNameFormat = listIndex(sceneTextOption, 2, int(prizeNameFormats().size()));
    choices.replaceDrawWording = flagDigit(sceneTextOption, 3) != 0;
    choices.headingFormat = listIndex(sceneTextOption, 4, int(headingFormats().size()));
}

QString hideSceneObjectsText(const SceneOptionChoices& choices)
{
    QString text;
    // One character per hideable part, in order, so the text always has six characters: parts 0
    // and 5 hidden gives "100001".
    for (const bool hidden : choices.hidden)
        text += hidden ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString sceneTextOptionText(const SceneOptionChoices& choices)
{
    // Example: title format 2, prize-name format 1, wording replaced, heading format 0 gives
    // "2110". These positions are the ones read() looks up.
    const QChar digits[] = {hexDigit(choices.titleFormat), hexDigit(choices.prizeNameFormat),
                            hexDigit(choices.replaceDrawWording ? 1 : 0), hexDigit(choices.headingFormat)};
    return QString(digits, 4);
}

} // namespace SceneOptions
