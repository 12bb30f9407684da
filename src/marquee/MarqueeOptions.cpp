/*
 * Copies the winner-list fields of the settings record one to one into the credits' options. Only
 * the two picture names are changed, being joined to the custom folder.
 */
#include "marquee/MarqueeTypes.h"

#include "core/Settings.h"

namespace {

QString pictureIn(const QString& folder, const QString& name)
{
    // An empty name stays empty rather than becoming the folder itself, so the picture is left
    // out. The folder is joined as given, so it has to end with its separator.
    return name.isEmpty() ? QString() : folder + name;
}

} // namespace

TMarqueeOptions marqueeOptionsFromSettings(const TSettings& s, const QString& customFolder)
{
    TMarqueeOptions o;
    o.dispMode = s.LotteryDispMode;
    o.titleFont = s.WinnerTitleFont;
    o.listFont = s.WinnerListFont;
    o.titleEffect = s.WinnerTitleEffect;
    o.listEffect = s.WinnerListEffect;
    o.backColor = s.WinnerBackColor;
    o.backAlpha = s.WinnerBackAlpha;
    o.titleColor1 = s.WinnerTitleColor1;
    o.titleColor2 = s.WinnerTitleColor2;
    o.titleAlpha = s.WinnerTitleAlpha;
    o.titleStyle = s.WinnerTitleStyle;
    o.listColor1 = s.WinnerListColor1;
    o.listColor2 = s.WinnerListColor2;
    o.listAlpha1 = s.WinnerListAlpha1;
    o.listAlpha2 = s.WinnerListAlpha2;
    o.listStyle = s.WinnerListStyle;
    o.listAlign = s.WinnerListAlign;
    o.listLayout = s.TextListLayout;
    o.maxCols = s.WinnerListMaxCols;
    o.imageWidth = s.WinnerListImageWidth;
    o.imageCaption = s.WinnerListImageCaption;
    o.topPicture = pictureIn(customFolder, s.WinnerTopPicture);
    o.bottomPicture = pictureIn(customFolder, s.WinnerBottomPicture);
    return o;
}
