/*
 * Builds the draw scene's captions, tips, title, status line, prize label and winners header from
 * the draw state and the digits of the scene text option. Each text comes from a switch or a
 * formatting step. The caption, operation tip and status tip then go through applyWording, which
 * swaps terms only when option position 3 is 1. title, prizeNameLabel and winnersHeader read the
 * option themselves. flagAt reads any position as one hex digit, so a short or unreadable option
 * gives 0 for every format.
 */
#include "draw/DrawTexts.h"

#include <algorithm>

namespace DrawTexts {

namespace {

bool wordingReplaced(const QString& option)
{
    // Position 3 at 1 switches the draw vocabulary to the neutral terms; any other digit keeps the
    // original wording.
    return flagAt(option, 3) == 1;
}

// Values go in with one arg() call each: a prize name holding "%1" stays as it is.
QString drawnAndRemaining(const TDrawStatus& status)
{
    return QStringLiteral("已抽取%1名 还剩%2名")
        .arg(QString::number(status.Drawn), QString::number(status.Remaining));
}

} // namespace

int flagAt(const QString& flags, int pos)
{
    // Positions are 1-based: position 0, or one past the end, reads as 0, so an empty option
    // yields 0 at every position.
    if (pos < 1 || pos > flags.size())
        return 0;
    bool ok = false;
    // A digit such as 'a' reads as 10; a non-hex character leaves ok false and reads as 0.
    const int value = QString(flags.at(pos - 1)).toInt(&ok, 16);
    return ok ? value : 0;
}

QString applyWording(const QString& text, const QString& sceneTextOption)
{
    if (!wordingReplaced(sceneTextOption))
        return text;
    QString result = text;
    result.replace(QStringLiteral("抽奖"), QStringLiteral("抽取"));
    result.replace(QStringLiteral("中奖名额"), QStringLiteral("名额"));
    result.replace(QStringLiteral("中奖名单"), QStringLiteral("抽中名单"));
    result.replace(QStringLiteral("奖项"), QStringLiteral("项目"));
    return result;
}

QString buttonCaption(DrawState state, const QString& sceneTextOption)
{
    QString caption;
    switch (state) {
    case DrawState::Ready: caption = QStringLiteral("开始"); break;
    case DrawState::Rolling: caption = QStringLiteral("停止"); break;
    case DrawState::RoundDone: caption = QStringLiteral("继续"); break;
    case DrawState::PrizeDone: caption = QStringLiteral("下一奖项"); break;
    case DrawState::PrizeDoneListDue:
    case DrawState::AllDone: caption = QStringLiteral("中奖名单"); break;
    case DrawState::Closing: caption = QStringLiteral("关闭"); break;
    }
    return applyWording(caption, sceneTextOption);
}

QString operationTip(DrawState state, int thisRound, const QString& prizeTitle,
                     const QString& keyText, const QString& sceneTextOption)
{
    const QString lf = QStringLiteral("\n");
    QString tip;
    switch (state) {
    case DrawState::Ready:
        // %2 receives a line break, so the tip shows over two lines.
        tip = QStringLiteral(" 本轮将抽取%1个中奖名额%2 请按%3开始抽奖...").arg(QString::number(thisRound), lf, keyText);
        break;
    case DrawState::Rolling:
        tip = QStringLiteral(" 正在抽取%1个中奖名额%2 请按%3停止抽奖...").arg(QString::number(thisRound), lf, keyText);
        break;
    case DrawState::RoundDone:
        tip = QStringLiteral(" 请按%1继续下一轮抽奖").arg(keyText);
        break;
    case DrawState::PrizeDone:
        tip = QStringLiteral(" %1抽奖完毕%2 请按%3进入下一奖项...").arg(prizeTitle, lf, keyText);
        break;
    case DrawState::PrizeDoneListDue:
        tip = QStringLiteral(" %1抽奖完毕%2 请按%3显示中奖名单").arg(prizeTitle, lf, keyText);
        break;
    case DrawState::AllDone:
        tip = QStringLiteral(" 所有奖项已抽奖完毕%1 请按%2显示中奖名单").arg(lf, keyText);
        break;
    case DrawState::Closing:
        tip = QStringLiteral(" 所有奖项已抽奖完毕%1 请按%2退出").arg(lf, keyText);
        break;
    }
    return applyWording(tip, sceneTextOption);
}

QString title(const TDrawStatus& status, bool added, const QString& sceneTextOption)
{
    // A regular prize with Drawn at or above Quota only reports that it is finished, whatever the
    // format; an added draw never takes this branch.
    if (!added && status.Drawn >= status.Quota)
        return status.PrizeTitle + QStringLiteral("(已抽完)");

    const int format = flagAt(sceneTextOption, 1);
    const QString prefix = added ? QStringLiteral("正在补抽") : QStringLiteral("正在抽取");
    // Formats 0 and 1 put the action word before the prize title; formats 2 and 3 show the bare
    // title.
    QString text = format < 2 ? prefix + status.PrizeTitle : status.PrizeTitle;

    int rounds, round;
    if (added) {
        const int perRound = std::max(status.AddedPerRound, 1);
        // Ceiling division: AddedTotal 7 with 3 per round gives (7-1)/3+1 = 3 rounds.
        rounds = (status.AddedTotal - 1) / perRound + 1;
        // AddedTotal minus Remaining is what has been drawn: total 7, remaining 4, 3 per round
        // gives 3/3+1 = round 2.
        round = (status.AddedTotal - status.Remaining) / perRound + 1;
    } else {
        const int perRound = std::max(status.PerRound, 1);
        rounds = (status.Quota - 1) / perRound + 1;
        // Quota 10 with 4 per round gives (10-1)/4+1 = 3 rounds; with 4 drawn the round is 4/4+1 =
        // 2.
        round = status.Drawn / perRound + 1;
    }
    // The (round/rounds) suffix appears only for formats 0 and 2, and only when more than one
    // round is needed.
    if (rounds > 1 && (format == 0 || format == 2))
        text += QStringLiteral(" (%1/%2)").arg(QString::number(round), QString::number(rounds));
    return text;
}

QString statusTip(const TDrawStatus& status, bool added, const QString& sceneTextOption)
{
    QString tip;
    if (added) {
        tip = QStringLiteral("%1补抽%2个名额 ").arg(status.PrizeTitle, QString::number(status.Quota))
            + drawnAndRemaining(status);
    } else {
        tip = QStringLiteral("%1中奖名额%2名 ").arg(status.PrizeTitle, QString::number(status.Quota));
        // A regular prize with nothing left swaps the drawn/remaining counts for a finished note;
        // added draws always show the counts.
        tip += status.Remaining > 0
            ? drawnAndRemaining(status)
            : QStringLiteral("当前奖项已抽奖完毕");
    }
    return applyWording(tip, sceneTextOption);
}

QString prizeNameLabel(const QString& itemName, const QString& sceneTextOption)
{
    if (itemName.isEmpty())
        return {};
    // A prize-name format of 1, or wording replacement on, drops the "奖品:" prefix.
    if (flagAt(sceneTextOption, 2) == 1 || flagAt(sceneTextOption, 3) == 1)
        return itemName;
    return QStringLiteral("奖品:") + itemName;
}

QString winnersHeader(const QString& prizeName, int count, const QString& sceneTextOption)
{
    // The header never goes through applyWording, so it picks its label from the wording switch
    // directly.
    const QString label = wordingReplaced(sceneTextOption) ? QStringLiteral("抽中名单")
                                                           : QStringLiteral("中奖名单");
    // Format 1 shows only the prize name, 2 only the label, and any other value both.
    switch (flagAt(sceneTextOption, 4)) {
    case 1: return QStringLiteral("%1(%2名): ").arg(prizeName, QString::number(count));
    case 2: return QStringLiteral("%1(%2名): ").arg(label, QString::number(count));
    default: return QStringLiteral("%1%2(%3名): ").arg(prizeName, label, QString::number(count));
    }
}

} // namespace DrawTexts
