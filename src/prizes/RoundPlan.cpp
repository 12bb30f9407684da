/*
 * Works out how many rounds a prize needs and the sentence describing the split. Any input that is
 * zero or negative yields one round, or an empty text or a prompt.
 */
#include "prizes/RoundPlan.h"

int roundCount(int total, int eachDraw)
{
    if (total <= 0 || eachDraw <= 0 || eachDraw >= total)
        return 1;
    if (eachDraw == 1)
        return total;
    // This is ceiling division: total 10 with eachDraw 3 gives 3 + 1 = 4 rounds.
    return total / eachDraw + (total % eachDraw != 0 ? 1 : 0);
}

QString roundPlanText(int total, int eachDraw)
{
    if (total <= 0)
        return {};
    if (eachDraw <= 0)
        return QStringLiteral("请填写每次抽取名额(1-%1)").arg(total);
    if (eachDraw > total)
        return QStringLiteral("输入错误，每次抽取名额不能大于中奖名额");
    if (eachDraw == total)
        return QStringLiteral("该奖项一次全部抽完");
    if (eachDraw == 1)
        return QStringLiteral("该奖项分成 %1 次抽取，每次抽取一个名额").arg(total);
    const int whole = total / eachDraw, rest = total % eachDraw;
    if (rest == 0)
        return QStringLiteral("该奖项分成 %1 次抽取，每次抽取%2个名额").arg(whole).arg(eachDraw);
    // With total 5 and eachDraw 3, whole is 1 and rest is 2: a round of 3, then a round of 2.
    if (whole == 1)
        return QStringLiteral("该奖项分成 2 次抽取，第一次抽取%1个名额 ，第二次抽取%2个名额").arg(eachDraw).arg(rest);
    return QStringLiteral("该奖项分成 %1 次抽取，前 %2 次每次抽取%3个名额 ，最后一次抽取%4个名额")
        .arg(whole + 1).arg(whole).arg(eachDraw).arg(rest);
}
