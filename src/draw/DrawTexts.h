#pragma once

#include "draw/DrawStatus.h"

#include <QString>
#include <QStringList>

// The texts the draw shows: the draw button's caption, the tips, the title and the
// winners header. `sceneTextOption` is the setting of that name: position 1 the title
// format (0-3), 2 the prize-name format, 3 the wording replacement (1 = on), 4 the
// winners header format (0-2).
namespace DrawTexts {

// Position `pos` (1-based) of a flags text read as one hexadecimal digit; a missing or
// unreadable position reads as 0.
int flagAt(const QString& flags, int pos);

// "抽奖" → "抽取", "中奖名额" → "名额", "中奖名单" → "抽中名单", "奖项" → "项目",
// in this order, when position 3 of the option is 1; otherwise the text unchanged.
QString applyWording(const QString& text, const QString& sceneTextOption);

QString buttonCaption(DrawState state, const QString& sceneTextOption);

// The bottom bar's operation tip; `keyText` names the draw key ("空格键").
QString operationTip(DrawState state, int thisRound, const QString& prizeTitle,
                     const QString& keyText, const QString& sceneTextOption);

// The scene's title (never passed through the wording replacement).
QString title(const TDrawStatus& status, bool added, const QString& sceneTextOption);

QString statusTip(const TDrawStatus& status, bool added, const QString& sceneTextOption);

// The prize name label under the prize picture.
QString prizeNameLabel(const QString& itemName, const QString& sceneTextOption);

// The header of one prize in the winners texts.
QString winnersHeader(const QString& prizeName, int count, const QString& sceneTextOption);

// The message shown in the display when a prize has no drawable candidate.
inline QString noCandidateMessage() { return QStringLiteral("当前奖项的抽奖名单没有可抽奖记录"); }

// Told when a prize is selected whose zone quota rules include lines that hold no rule.
inline QString unreadableRulesMessage(const QString& prizeName, const QStringList& rules)
{
    return QStringLiteral("奖项\"%1\"的名额分配规则无法识别，抽奖时将不起作用：%2")
        .arg(prizeName, rules.join(QStringLiteral("、")));
}

} // namespace DrawTexts
