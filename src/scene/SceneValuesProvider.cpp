/*
 * Builds a fresh SceneValues on each call, taking the two titles from the referenced settings and
 * the winners, prize and count figures from the referenced draw status.
 */
#include "scene/SceneValuesProvider.h"

#include "core/Settings.h"
#include "draw/DrawStatus.h"

SceneValues SceneValuesProvider::Values() const
{
    SceneValues v;
    v.MainTitle = m_settings.MainTitle;
    v.SubTitle = m_settings.SubTitle;
    v.Winners = m_status.WinnersOneLine;
    v.WinnersLines = m_status.WinnersLines;
    v.PrizeTitle = m_status.PrizeTitle;
    v.PrizeItem = m_status.PrizeItem;
    v.Quota = m_status.Quota;
    v.ThisRound = m_status.ThisRound;
    v.Drawn = m_status.Drawn;
    v.Remaining = m_status.Remaining;
    return v;
}
