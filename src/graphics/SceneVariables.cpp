/*
 * Holds a process-wide, unowned pointer to the provider of live scene values. It fills "{name}"
 * tokens in captions from a SceneValues snapshot, and decides whether a decorative control's
 * visibility condition admits the scene's current situation.
 */
#include "graphics/SceneVariables.h"

#include <utility>

namespace {
const SceneVariables* g_provider = nullptr;
} // namespace

void SetSceneVariables(const SceneVariables* provider)
{
    g_provider = provider;
}

const SceneVariables* CurrentSceneVariables()
{
    return g_provider;
}

QString FillSceneVariables(const QString& caption, const SceneValues& v)
{
    // Without a brace no token can match, so the caption comes back before the table is built.
    if (!caption.contains(QLatin1Char('{')))
        return caption;
    const std::pair<const char16_t*, QString> table[] = {
        {u"{主标题}", v.MainTitle},
        {u"{副标题}", v.SubTitle},
        {u"{中奖名单}", v.Winners},
        {u"{中奖名单2}", v.WinnersLines},
        {u"{奖项名称}", v.PrizeTitle},
        {u"{奖品名称}", v.PrizeItem},
        {u"{中奖名额}", QString::number(v.Quota)},
        {u"{本轮抽取名额}", QString::number(v.ThisRound)},
        {u"{已抽名额}", QString::number(v.Drawn)},
        {u"{剩余名额}", QString::number(v.Remaining)},
    };
    QString text = caption;
    // Tokens are replaced one after another in table order, each over the text already replaced.
    // Each token includes its closing brace, so {中奖名单} never matches inside {中奖名单2}.
    for (const auto& [token, value] : table) {
        const QString t = QString::fromUtf16(token);
        if (text.contains(t))
            text.replace(t, value);
    }
    return text;
}

bool VisibleIn(Vcl::TVisibleCondition c, SceneSituation s)
{
    // vcAlways shows in all three situations; each other condition is listed under the situations
    // it admits.
    switch (s) {
    case SceneSituation::TaskRunning:
        return c == Vcl::vcAlways || c == Vcl::vcRunTask || c == Vcl::vcTaskOrShowWinner
               || c == Vcl::vsUnShowWinner;
    case SceneSituation::WinnerListShown:
        return c == Vcl::vcAlways || c == Vcl::vsShowWinner || c == Vcl::vcTaskOrShowWinner
               || c == Vcl::vcUnRunTask;
    case SceneSituation::Idle:
        return c == Vcl::vcAlways || c == Vcl::vcUnRunTask || c == Vcl::vsUnShowWinner
               || c == Vcl::vcUnTaskOrShowWinner;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}
