/*
 * Builds both winners texts by running one prepared query per prize, in the order
 * DrawOrder::sequence gives, and appending each prize's header and winner numbers to the two
 * strings. The one-line text separates numbers with a space and prizes with two spaces. The
 * multi-line text puts each header and number on its own line, with an empty line after each
 * prize. A prize with no valid winners adds nothing to either text.
 */
#include "draw/WinnersTexts.h"

#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/Database.h"
#include "draw/DrawOrder.h"
#include "draw/DrawTexts.h"

WinnersTexts WinnersTexts::build(Database& db, const TPrizeTable& prizes, const TSettings& settings,
                                 bool onlyLatest, bool preview)
{
    QString sql = QStringLiteral("SELECT Number FROM Winners WHERE Invalid = 0 AND Prize = :Prize");
    // The subquery takes the PrizeID of the winner row with the highest ID, so only that prize's
    // rows pass the filter.
    if (onlyLatest)
        sql += QStringLiteral(" AND PrizeID = (SELECT PrizeID FROM Winners ORDER BY ID DESC LIMIT 1)");
    sql += QStringLiteral(" ORDER BY ID");
    // The limit applies per prize, because the statement is run once for each prize.
    if (preview)
        sql += QStringLiteral(" LIMIT 10");
    Statement query = db.prepare(sql);

    const NumberMask mask = numberMaskFrom(settings);
    WinnersTexts texts;
    for (int index : DrawOrder::sequence(prizes.size(), settings.LotteryOrder)) {
        const TPrize& prize = prizes[index];
        // The same statement is reused for every prize, so it must be reset before the next bind
        // and step.
        query.reset();
        query.bind(":Prize", prize.Name);
        QStringList numbers;
        while (query.step())
            numbers << query.columnText(0);
        if (numbers.isEmpty())
            continue;

        const QString header = DrawTexts::winnersHeader(prize.Name, numbers.size(), settings.SceneTextOption);
        texts.oneLine += header;
        texts.lines += header + QLatin1Char('\n');
        for (int i = 0; i < numbers.size(); ++i) {
            QString shown = settings.WinnerListNotFormat ? numbers[i] : MaskNumber(numbers[i], mask);
            // Each pair of spaces is removed: "12  34" becomes "1234", while three spaces leave
            // one.
            shown.replace(QStringLiteral("  "), QString());
            // The record number is 1-based and restarts at each prize: the third winner of a prize
            // becomes "(3)" followed by the number.
            if (settings.WinnerListRecNo)
                shown = QStringLiteral("(%1)%2").arg(QString::number(i + 1), shown);
            texts.oneLine += shown + QLatin1Char(' ');
            texts.lines += shown + QLatin1Char('\n');
        }
        texts.oneLine += QStringLiteral("  ");
        texts.lines += QLatin1Char('\n');
    }
    return texts;
}
