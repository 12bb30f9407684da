/*
 * Checks the prize dialog's values before OK closes it. checkPrizeEdit runs its checks in a fixed
 * order and returns the first failure with its field, balloon kind and text. isBareFileName and
 * designatedWinnersFit are the helpers behind its picture and designated-list checks.
 */
#include "prizes/PrizeChecks.h"

#include "core/PrizeLines.h"
#include "prizes/PrizeRows.h"
#include "prizes/RoundPlan.h"

#include <QFileInfo>
#include <QHash>

bool isBareFileName(const QString& name)
{
    // Empty, "." and ".." would resolve to the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Any slash, backslash, colon or control character below 0x20 makes the name refer outside the
    // bare-name form.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

bool designatedWinnersFit(const QStringList& designated, int total, int eachDraw)
{
    if (designated.size() > total)
        return false;
    QHash<int, int> perRound;
    for (const QString& line : designated)
        ++perRound[prizeLineValue(line).trimmed().toInt()];
    const int rounds = roundCount(total, eachDraw);
    // With eachDraw 2, three lines for round 2 fail here, even when their count fits within total.
    for (int r = 1; r <= rounds; ++r)
        if (perRound.value(r) > eachDraw)
            return false;
    return true;
}

std::optional<PrizeCheckFailure> checkPrizeEdit(const PrizeEditValues& v)
{
    // Only the emptiness test trims; prizeNameTaken receives the name as typed.
    if (v.name.trimmed().isEmpty())
        return PrizeCheckFailure{PrizeField::Name, 0, QStringLiteral("请填写奖项名称！")};
    if (prizeNameTaken(v.name, v.otherNames))
        return PrizeCheckFailure{PrizeField::Name, 0, QStringLiteral("奖项名称已存在，请改用其它名称！")};
    if (!v.listChosen)
        return PrizeCheckFailure{PrizeField::GroupName, 0, QStringLiteral("请选择抽奖名单！")};
    if (v.total <= 0)
        return PrizeCheckFailure{PrizeField::Total, 0, QStringLiteral("请填写中奖名额！")};
    if (v.eachDraw <= 0)
        return PrizeCheckFailure{PrizeField::EachDraw, 0, QStringLiteral("请填写每次抽取名额！")};
    // Kind 2 shows an error balloon where the earlier checks use 0, information.
    if (v.eachDraw > v.total)
        return PrizeCheckFailure{PrizeField::EachDraw, 2, QStringLiteral("每次抽取名额不能大于中奖名额！")};
    // A non-empty picture fails when it is not a bare name, even if the path points to an existing
    // file, and then gets the same "does not exist" text.
    if (!v.picture.isEmpty()
        && (!isBareFileName(v.picture) || !QFileInfo(v.prizeFolder + v.picture).isFile()))
        return PrizeCheckFailure{PrizeField::Picture, 2,
                                 QStringLiteral("图片文件\"") + v.picture + QStringLiteral("\"不存在！")};
    if (!designatedWinnersFit(v.designated, v.total, v.eachDraw))
        return PrizeCheckFailure{PrizeField::DesignatedList, 0,
                                 QStringLiteral("当前设置的内定名单人数超过中奖名额或每次抽取名额，请核对！")};
    return std::nullopt;
}
