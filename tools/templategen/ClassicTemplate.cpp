#include "ClassicTemplate.h"

#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "graphics/ScenePanel.h"
#include "scene/SceneArrange.h"

namespace ClassicTemplate {

namespace {

// Colours as the platform stores them: 0x00BBGGRR.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kPaleGold = 0xB4F5FF;     // RGB 255 245 180
constexpr TColor kGold = 0x00C8FF;         // RGB 255 200 0
constexpr TColor kDeepGold = 0x0090F0;     // RGB 240 144 0
constexpr TColor kCoupletGold = 0x5CC5FC;  // RGB 252 197 92
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kDarkRed = 0x000060;      // RGB 96 0 0
constexpr TColor kCrimson = 0x1010B4;      // RGB 180 16 16
constexpr TColor kOrange = 0x0080FF;       // RGB 255 128 0
constexpr TColor kTangerine = 0x2060FF;    // RGB 255 96 32

const QString kHei = QStringLiteral("黑体");
const QString kSong = QStringLiteral("宋体");

// The bottom bar of the main window covers the lowest 41 pixels of the scene.
constexpr int kBottomBarHeight = 41;

// The engine's default places of the built-in elements, in the built-in list's order.
QList<QRect> defaultGeometry(int width, int height)
{
    const SceneArrange::DefaultGeometry g = SceneArrange::defaultGeometry(width, height);
    return {g.frame, g.title, g.closeButton, g.prizeImage, g.prizeName, g.tips,
            g.operatTips, g.display, g.mainButton};
}

template <typename T>
T* add(QWidget* panel, const char* name, const QString& displayName, const QRect& bounds)
{
    auto* control = new T(panel);
    control->SetName(QString::fromLatin1(name));
    control->SetCName(displayName);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return control;
}

void setFont(TFont* font, const QString& name, int points, TColor color, Vcl::TFontStyles style)
{
    font->SetName(name);
    font->SetSize(points);
    font->SetColor(color);
    font->SetStyle(style);
}

void setShadow(TAEffect* effect, int alpha, int offset)
{
    effect->Shadow()->SetEnabled(true);
    effect->Shadow()->SetColor(kDarkRed);
    effect->Shadow()->SetAlpha(alpha);
    effect->Shadow()->SetOffsetX(offset);
    effect->Shadow()->SetOffsetY(offset);
}

// Bright gold at the top of the letters, deep gold at their foot.
void setGoldFace(TAEffect* effect)
{
    effect->Gradual()->SetEnabled(true);
    effect->Gradual()->SetStyle(Vcl::gsVertical);
    effect->Gradual()->SetStartColor(kPaleGold);
    effect->Gradual()->SetEndColor(kDeepGold);
}

void setOutline(TAEffect* effect, TColor color, int size)
{
    effect->Outline()->SetEnabled(true);
    effect->Outline()->SetColor(color);
    effect->Outline()->SetLineSize(size);
}

QList<QWidget*> buildBuiltins(QWidget* panel)
{
    const QList<QRect> g = defaultGeometry(kDesignWidth, kDesignHeight);

    auto* formImage = add<TBImage>(panel, "FormImage", QStringLiteral("抽奖窗体"), g[0]);
    formImage->SetStretch(true);

    auto* title = add<TBLabel>(panel, "LabelTitle", QStringLiteral("抽奖标题"), g[1]);
    setFont(title->Font(), kHei, 22, kWhite, Vcl::fsBold);
    title->SetAlignment(Vcl::taCenter);
    setShadow(title->Effect(), 60, 2);

    auto* closeButton = add<TAButton>(panel, "CloseButton", QStringLiteral("关闭按钮"), g[2]);

    auto* prizeImage = add<TBImage>(panel, "PrizeImage", QStringLiteral("奖品图片"), g[3]);
    prizeImage->SetProportional(true);
    prizeImage->SetStretch(true);

    auto* prizeName = add<TBLabel>(panel, "PrizeName", QStringLiteral("奖品名称"), g[4]);
    setFont(prizeName->Font(), kHei, 18, kPaleGold, Vcl::fsBold);
    prizeName->SetAlignment(Vcl::taCenter);
    prizeName->SetLayout(Vcl::tlTop);
    setShadow(prizeName->Effect(), 50, 2);

    auto* lotteryTips = add<TBLabel>(panel, "LotteryTips", QStringLiteral("抽奖提示"), g[5]);
    setFont(lotteryTips->Font(), kHei, 14, kWhite, Vcl::fsBold);
    setShadow(lotteryTips->Effect(), 50, 1);

    auto* operatTips = add<TBLabel>(panel, "OperatTips", QStringLiteral("操作提示"), g[6]);

    auto* display = add<TATextImageList>(panel, "TextImageList",
                                         QStringLiteral("抽奖文字图片显示区域"), g[7]);

    auto* mainButton = add<TAButton>(panel, "MainButton", QStringLiteral("抽奖按钮"), g[8]);
    setFont(mainButton->Font(), kHei, 18, kWhite, Vcl::fsBold);

    return {formImage, title, closeButton, prizeImage, prizeName, lotteryTips, operatTips,
            display, mainButton};
}

TALabel* addTitle(QWidget* panel, const char* name, const QString& caption, const QRect& bounds)
{
    auto* label = add<TALabel>(panel, name, QStringLiteral("文字"), bounds);
    label->SetCaption(caption);
    label->SetAlignment(Vcl::taCenter);
    return label;
}

// A string of lights. Without `reverse` the colours run to the right.
TAColorLights* addLights(QWidget* panel, const char* name, const QRect& bounds, int cols,
                         Lights::TLightShape shape, bool reverse)
{
    auto* lights = add<TAColorLights>(panel, name, QStringLiteral("彩灯"), bounds);
    lights->SetRows(1);
    lights->SetCols(cols);
    lights->SetColSpacing(6);
    lights->SetRowSpacing(2);
    lights->SetBorder(2);
    lights->SetTransInterval(180);
    lights->SetReverseTrans(reverse);
    lights->LightStyle()->SetLightShape(shape);
    lights->LightStyle()->SetBrightness(45);
    lights->LightStyle()->SetOutLineAlpha(35);

    // Warm colours that stand out on the red background.
    TColorItems* colours = lights->ColorItems();
    colours->BeginUpdate();
    colours->Clear();
    colours->Add(kGold, kWhite, 100);
    colours->Add(kOrange, kPaleGold, 100);
    colours->Add(kYellow, kWhite, 100);
    colours->Add(kTangerine, kPaleGold, 100);
    colours->Add(kPaleGold, kWhite, 100);
    colours->EndUpdate();
    return lights;
}

TACouplets* addCouplet(QWidget* panel, const char* name, const QString& text, const QRect& bounds)
{
    auto* couplet = add<TACouplets>(panel, name, QStringLiteral("对联"), bounds);
    couplet->SetCaption(text);
    setFont(couplet->Font(), kSong, 36, kCoupletGold, Vcl::fsBold);
    setShadow(couplet->Effect(), 60, 3);
    couplet->SetFillColor(kCrimson);
    couplet->SetAlpha(92);
    couplet->SetOutLineVisible(true);
    couplet->SetOutLineColor(kYellow);
    return couplet;
}

QList<QWidget*> buildDecorations(QWidget* panel)
{
    const int w = kDesignWidth;
    const int h = kDesignHeight;
    const QRect frame = defaultGeometry(w, h)[0];

    // Lights along the top edge, then the titles beneath them.
    auto* topLights = addLights(panel, "TopLights", QRect(0, 0, w, 18), 64,
                                Lights::lsCircular, false);
    topLights->SetTransformMode(Lights::tmLeftRightMid);

    auto* mainTitle = addTitle(panel, "MainTitle", QStringLiteral("{主标题}"),
                               QRect(0, 20, w, 74));
    setFont(mainTitle->Font(), kHei, 42, kGold, Vcl::fsBold);
    setGoldFace(mainTitle->Effect());
    setOutline(mainTitle->Effect(), kDarkRed, 2);
    setShadow(mainTitle->Effect(), 70, 4);

    auto* subTitle = addTitle(panel, "SubTitle", QStringLiteral("{副标题}"),
                              QRect(0, 96, w, 46));
    setFont(subTitle->Font(), kHei, 24, kPaleGold, Vcl::fsBold);
    setShadow(subTitle->Effect(), 60, 2);

    // Stars on both sides of the sub title, chasing outwards from the middle.
    const int starsWidth = 230;
    const int starsGap = 120;
    auto* leftStars = addLights(panel, "TitleStarsLeft",
                                QRect(w / 2 - starsGap - starsWidth, 98, starsWidth, 40), 5,
                                Lights::lsFiveStar, true);
    auto* rightStars = addLights(panel, "TitleStarsRight",
                                 QRect(w / 2 + starsGap, 98, starsWidth, 40), 5,
                                 Lights::lsFiveStar, false);

    // The couplets hang in the margins left and right of the frame: the first line on
    // the right, the second on the left.
    const int margin = frame.left();
    const int coupletWidth = 100;
    const int coupletHeight = 560;
    const int coupletTop = frame.top() + (frame.height() - coupletHeight) / 2;
    auto* leftCouplet = addCouplet(panel, "CoupletLeft", QStringLiteral("喜鹊登枝报佳音"),
                                   QRect((margin - coupletWidth) / 2, coupletTop,
                                         coupletWidth, coupletHeight));
    auto* rightCouplet = addCouplet(panel, "CoupletRight", QStringLiteral("福星高照迎好运"),
                                    QRect(w - margin + (margin - coupletWidth) / 2, coupletTop,
                                          coupletWidth, coupletHeight));

    // The marquee runs in the strip between the frame and the bottom bar.
    const int marqueeTop = frame.bottom() + 1;
    auto* marquee = add<TAMarqueeText>(
        panel, "WelcomeMarquee", QStringLiteral("滚动文字"),
        QRect(frame.left(), marqueeTop, frame.width(), h - kBottomBarHeight - marqueeTop));
    marquee->SetCaption(QStringLiteral(
        "热烈欢迎各位来宾光临！祝大家好运连连、心想事成、满载而归！"));
    setFont(marquee->Font(), kHei, 10, kPaleGold, {});
    marquee->SetBorder(1);
    marquee->SetStep(1);
    marquee->MarqueeLace()->SetLaceStyle(Marquee::lsNone);

    // Before the draw starts, in the middle of the screen where the frame will open.
    auto* waiting = addTitle(panel, "WaitingTips", QStringLiteral("请稍候，抽奖即将开始……"),
                             QRect(frame.left(), frame.top() + frame.height() / 2 - 60,
                                   frame.width(), 90));
    setFont(waiting->Font(), kHei, 40, kWhite, Vcl::fsBold);
    setGoldFace(waiting->Effect());
    setShadow(waiting->Effect(), 70, 3);
    waiting->SetVisibleCondition(Vcl::vcUnTaskOrShowWinner);

    return {topLights, mainTitle, subTitle, leftStars, rightStars, leftCouplet, rightCouplet,
            marquee, waiting};
}

} // namespace

QString fileName()
{
    return QStringLiteral("模板样式01(经典)");
}

Scene build()
{
    Scene scene;
    auto* panel = new TPanel;
    scene.panel.reset(panel);
    panel->resize(kDesignWidth, kDesignHeight);
    scene.builtins = buildBuiltins(panel);
    scene.decorations = buildDecorations(panel);
    // In design mode captions read back raw, so the tokens are saved rather than their
    // values. Switched on last: while designing, a font change grows a label that is
    // too low for it.
    for (QWidget* control : std::as_const(scene.builtins) + scene.decorations)
        static_cast<TAGraphicControl*>(control)->SetDesigning(true);
    // The close button stays in front of the frame and the decorations.
    scene.builtins[2]->raise();
    return scene;
}

} // namespace ClassicTemplate
