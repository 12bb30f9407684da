/*
 * Supplies the choice lists, hints and checks for the added-draw and restart dialogs. Prizes whose
 * drawn count has reached their total get a mark after their name.
 */
#include "winners/CorrectionChoices.h"

namespace CorrectionChoices {

namespace {

QStringList withMark(const TPrizeTable& prizes, const QString& mark)
{
    QStringList names;
    for (const TPrize& p : prizes)
        names << (p.Accumul >= p.Total ? p.Name + mark : p.Name);
    return names;
}

} // namespace

QStringList addedDrawPrizes(const TPrizeTable& prizes)
{
    return withMark(prizes, QStringLiteral(" (已抽完)"));
}

QString addedDrawHint(int added, int eachDraw)
{
    // The number of rounds is rounded up: 5 places at 2 per round give (5 − 1) / 2 + 1 = 3.
    if (eachDraw > 0)
        return QStringLiteral("(分成%1次抽取)").arg((added - 1) / eachDraw + 1);
    return QStringLiteral("(请填写每次抽取个数)");
}

AddedDrawCheck checkAddedDraw(const AddedDrawInput& input)
{
    AddedDrawCheck check;
    const QString text = input.eachDrawText.trimmed();
    // An empty count with a single place counts as 1, and any other empty or non-numeric text
    // gives 0, which is an error.
    check.eachDraw = text.isEmpty() && input.added == 1 ? 1 : text.toInt();
    if (check.eachDraw <= 0) {
        check.error = QStringLiteral("请填写每次抽取个数！");
        check.focusEachDraw = true;
    } else if (check.eachDraw > input.added) {
        check.error = QStringLiteral("\"每次抽取个数\" 不能大于 \"补抽名额\"！");
    }
    return check;
}

QStringList restartPrizes(const TPrizeTable& prizes)
{
    return QStringList{QStringLiteral("[全部奖项]")} + withMark(prizes, QStringLiteral(" (已完成)"));
}

} // namespace CorrectionChoices
