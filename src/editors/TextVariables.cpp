/*
 * Holds the fixed table of scene variables the text dialog offers and turns one entry into the
 * braced token written into a text.
 */
#include "editors/TextVariables.h"

namespace {

constexpr TextVariable kVariables[] = {
    {u"主标题", u"显示主标题文字内容"},
    {u"副标题", u"显示副标题文字内容"},
    {u"中奖名单", u"显示当前已抽取奖项的中奖名单(横向排列)"},
    {u"中奖名单2", u"显示当前已抽取奖项的中奖名单(分行排列)"},
    {u"奖项名称", u"显示当前抽取奖项的名称"},
    {u"奖品名称", u"显示当前奖项的奖品名称"},
    {u"中奖名额", u"显示当前奖项的中奖名额"},
    {u"本轮抽取名额", u"显示当前奖项的本轮抽取名额"},
    {u"已抽名额", u"显示当前奖项的已抽取名额"},
    {u"剩余名额", u"显示当前奖项的剩余名额"},
};

} // namespace

std::span<const TextVariable> textVariables()
{
    return kVariables;
}

QString variableToken(const TextVariable& variable)
{
    // A variable named X yields the token "{X}".
    return QLatin1Char('{') + QString::fromUtf16(variable.name) + QLatin1Char('}');
}
