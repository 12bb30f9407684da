/*
 * Builds the nine built-in scene elements hidden on the panel, in the order templates store them.
 * It then sets their default rectangles, their skin, fonts and display settings from TSettings,
 * and their visibility from the scene state, the hide flags and whether the rolling display covers
 * them. A separate function adds the two title labels of a scene without a template.
 */
#include "scene/SceneElements.h"

#include "core/Settings.h"
#include "core/SysPublic.h"
#include "graphics/GDIColor.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include <QFileInfo>

namespace {

constexpr TColor kWhite = MakeTColor(255, 255, 255);
constexpr TColor kYellow = MakeTColor(255, 255, 0);
const QString kHeiti = QStringLiteral("黑体");

template <typename T>
T* makeElement(QWidget* panel, const char* name, const QString& displayName)
{
    auto* element = new T(panel);
    element->SetName(QString::fromLatin1(name));
    element->SetCName(displayName);
    // Starts hidden, so nothing shows before applyVisibility decides.
    element->hide();
    return element;
}

void setLabelFont(TBLabel* label, int points, quint8 style, Vcl::TAlignment alignment)
{
    label->Font()->SetData(makeFont(kHeiti, points, kWhite, style));
    label->SetAlignment(alignment);
}

bool hidden(const QString& flags, int position)
{
    // An element is hidden only when the flag digit at that position is 1; any other digit leaves
    // it shown.
    return flagDigit(flags, position) == 1;
}

// The display's alignment settings count centre first; the display counts it last.
int listAlignment(int textListAlign)
{
    // Setting 1 becomes 0 and setting 2 becomes 1; 0 or any unknown value becomes 2.
    switch (textListAlign) {
    case 1: return 0;    // left
    case 2: return 1;    // right
    default: return 2;   // centre
    }
}

int listLayout(int textListLayout)
{
    // Only settings 1 and 2 move the text; 0 and unknown values keep it centred as 1.
    switch (textListLayout) {
    case 1: return 0;    // top
    case 2: return 2;    // bottom
    default: return 1;   // centre
    }
}

} // namespace

SceneElements::SceneElements(QWidget* panel)
    : formImage(makeElement<TBImage>(panel, "FormImage", QStringLiteral("抽奖窗体"))),
      labelTitle(makeElement<TBLabel>(panel, "LabelTitle", QStringLiteral("抽奖标题"))),
      closeButton(makeElement<TAButton>(panel, "CloseButton", QStringLiteral("关闭按钮"))),
      prizeImage(makeElement<TBImage>(panel, "PrizeImage", QStringLiteral("奖品图片"))),
      prizeName(makeElement<TBLabel>(panel, "PrizeName", QStringLiteral("奖品名称"))),
      lotteryTips(makeElement<TBLabel>(panel, "LotteryTips", QStringLiteral("抽奖提示"))),
      operatTips(makeElement<TBLabel>(panel, "OperatTips", QStringLiteral("操作提示"))),
      textImageList(makeElement<TATextImageList>(panel, "TextImageList",
                                                 QStringLiteral("抽奖文字图片显示区域"))),
      mainButton(makeElement<TAButton>(panel, "MainButton", QStringLiteral("抽奖按钮")))
{
    // Templates are applied to list() by index, so reordering this list would put each stored
    // element onto the wrong control.
    m_list = {formImage, labelTitle, closeButton, prizeImage, prizeName,
              lotteryTips, operatTips, textImageList, mainButton};
    // The prize picture scales into its box, keeping its proportions, instead of sizing itself to
    // the picture.
    prizeImage->SetProportional(true);
    prizeImage->SetStretch(true);
    prizeImage->SetAutoSize(false);
    prizeName->SetAutoSize(false);
    prizeName->SetAlignment(Vcl::taCenter);
}

void SceneElements::applyDefaultGeometry(const SceneArrange::DefaultGeometry& g)
{
    formImage->setGeometry(g.frame);
    labelTitle->setGeometry(g.title);
    closeButton->setGeometry(g.closeButton);
    textImageList->setGeometry(g.display);
    lotteryTips->setGeometry(g.tips);
    operatTips->setGeometry(g.operatTips);
    prizeImage->setGeometry(g.prizeImage);
    prizeName->setGeometry(g.prizeName);
    mainButton->setGeometry(g.mainButton);
    // Keeps the close button in front of its siblings, including the frame image it sits on.
    closeButton->raise();
}

void SceneElements::applyAppearance(const TSettings& s, int prizeFontSize)
{
    // One hue tints both the frame picture and the main button.
    const auto hue = quint8(s.ThemeSkinHue);
    const QString formPicture = SkinFile(QStringLiteral("form.png"));
    formImage->SetStretch(true);
    formImage->SetPictureName(formPicture);
    formImage->SetHue(hue);

    setLabelFont(labelTitle, 20, TFontData::Bold, Vcl::taCenter);

    // The close button's picture belongs to the frame: no frame, no picture.
    const bool framed = QFileInfo::exists(formPicture) && !hidden(s.HideSceneObjects, 1);
    // Without a frame, the normal and down pictures are empty, so only the hover picture remains
    // set.
    const QString closeNormal = framed ? SkinFile(QStringLiteral("CloseButton1.png")) : QString();
    closeButton->SetNormalPicture(closeNormal);
    closeButton->SetHotPicture(SkinFile(QStringLiteral("CloseButton2.png")));
    closeButton->SetDownPicture(closeNormal);

    setLabelFont(prizeName, 18, TFontData::Bold, Vcl::taCenter);
    setLabelFont(lotteryTips, 14, TFontData::Bold, Vcl::taLeftJustify);

    mainButton->Font()->SetData(makeFont(kHeiti, 18, kWhite, 0));
    mainButton->SetNormalPicture(SkinFile(QStringLiteral("Button1.png")));
    mainButton->SetHotPicture(SkinFile(QStringLiteral("Button2.png")));
    mainButton->SetDownPicture(SkinFile(QStringLiteral("Button3.png")));
    mainButton->SetHue(hue);

    TATextImageList* d = textImageList;
    d->Font()->SetData(makeFont(QStringLiteral("宋体"), 40, kWhite, 0));
    d->SetCellAlpha(s.TextListAlpha);
    d->SetCellColor(s.TextListColor);
    d->SetSpacing(s.TextListSpacing);
    d->SetNumberStyle(s.TextListNoStyle);
    d->SetCaptionVisible(s.CaptionVisible);
    d->SetCaptionOutside(s.CaptionInOutside);
    d->SetImageMode(s.LotteryDispMode);
    d->SetTextFont(s.TextListFont);
    // An empty effect text means the renderer's default effect, not the last one.
    TAEffect effect;
    EffectFromString(effect, s.TextListEffect);
    d->SetEffect(&effect);
    // A size of zero or below leaves the size the fonts above gave the display.
    if (prizeFontSize > 0)
        d->SetFontSize(prizeFontSize);
    d->SetTextAlign(listAlignment(s.TextListAlign));
    d->SetTextLayout(listLayout(s.TextListLayout));
    d->SetTextOffsetX(s.TextListOffsetX);
    d->SetTextOffsetY(s.TextListOffsetY);
    // How many entries the display draws; every entry is still drawn and recorded.
    d->SetMaxDisplayCount(s.MaxDisplayCount);
}

void SceneElements::applyVisibility(const Situation& s)
{
    const bool on = s.sceneShown;
    const QString& flags = s.hiddenFlags;
    const bool ready = s.state == DrawState::Ready;
    const QRect display = textImageList->geometry();
    // Uses the display's geometry as read above, so the display must already be laid out when
    // visibility is applied.
    auto uncovered = [&](const QWidget* w) {
        return !SceneArrange::coveredByDisplay(w->geometry(), display, on, ready);
    };

    formImage->setVisible(on && !hidden(flags, 1));
    // The close button and the display ignore the hide flags.
    closeButton->setVisible(on);
    labelTitle->setVisible(on && !hidden(flags, 4));
    textImageList->setVisible(on);
    // The prize name and picture hide while they lie under the display and the draw is not ready.
    prizeName->setVisible(on && !hidden(flags, 2) && uncovered(prizeName));
    prizeImage->setVisible(on && !hidden(flags, 3) && uncovered(prizeImage));
    lotteryTips->setVisible(on && !hidden(flags, 5));
    mainButton->setVisible(on && !hidden(flags, 6));
    // Operation tips never show here; the surface sends them out as a scene signal instead.
    operatTips->setVisible(false);
}

void CreateDefaultTitleLabels(QWidget* panel, int hostWidth)
{
    auto makeTitle = [&](const char* name, const char* caption, int points, TColor color, int top,
                         int height) {
        auto* label = new TALabel(panel);
        label->SetName(QString::fromLatin1(name));
        label->SetCName(QStringLiteral("文字"));
        label->SetCaption(QString::fromUtf8(caption));
        label->SetAlignment(Vcl::taCenter);
        label->Effect()->Shadow()->SetEnabled(true);
        label->Font()->SetData(makeFont(kHeiti, points, color, TFontData::Bold));
        label->raise();
        // Spans the host's full width, so centred text centres on the host.
        label->setGeometry(0, top, hostWidth, height);
        label->show();
        return label;
    };
    TALabel* main = makeTitle("MainTitle", "{主标题}", 35, kWhite, 40, 60);
    // Placed one pixel below the main title: 40 + 60 + 1 gives a top of 101.
    makeTitle("SubTitle", "{副标题}", 30, kYellow, main->y() + main->height() + 1, 50);
}
