/*
 * Builds the skinned bottom task bar: a task menu button, seven small action buttons, tip and
 * fingerprint labels, a main button, and volume, mute, player, spectrum and window-mode controls.
 * arrange puts the left group at fixed x positions and the right group at offsets from the bar's
 * width. applyPictures loads pictures tinted by the theme hue and applies the settings' visibility
 * choices. Tips and the main button show only while prize navigation is on, and the fingerprint
 * only while the tips label is shown.
 */
#include "mainwin/BottomBar.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/AuditFingerprint.h"
#include "menus/SkinPicture.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

const TPictureRect kSmallNormal{0, 0, 32, 32};
const TPictureRect kSmallHot{0, 33, 32, 64};
const TPictureRect kPlayerNormal{0, 0, 47, 40};
const TPictureRect kPlayerHot{0, 41, 47, 80};
const TPictureRect kWindowNormal{0, 0, 48, 24};
const TPictureRect kWindowHot{0, 25, 48, 48};

// The pressed state reuses the hot region of the picture.
void setRegions(TAButton* button, const TPictureRect& normal, const TPictureRect& hot)
{
    button->SetNormalRect(normal);
    button->SetHotRect(hot);
    button->SetDownRect(hot);
}

// All three states use the same file, and the button's regions pick the part shown.
void setSystemPicture(TAButton* button, const QString& file)
{
    const QString path = appFolders().systemsFolder() + file;
    button->SetNormalPicture(path);
    button->SetHotPicture(path);
    button->SetDownPicture(path);
}

void setCaptionFont(TAButton* button, int points, bool bold)
{
    button->Font()->SetName(QStringLiteral("宋体"));
    button->Font()->SetSize(points);
    button->Font()->SetStyle(bold ? Vcl::TFontStyles(Vcl::fsBold) : Vcl::TFontStyles());
}

} // namespace

// The signal fires only for a left-button release still inside the image, so dragging off cancels
// the click.
void TClickImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    TAImage::mouseReleaseEvent(event);
}

// A hue of 30 or more gets black text, and anything below gets white.
TColor barTextColor(int themeSkinHue)
{
    return themeSkinHue >= 30 ? kBlack : kWhite;
}

// Only the low byte is kept: 300 gives 44.
quint8 skinHue(int themeSkinHue)
{
    return quint8(themeSkinHue & 0xFF);
}

TBottomBar::TBottomBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TaskBar"));
    resize(parent ? parent->width() : 800, DefaultHeight);

    btTaskMenu = new TAButton(this);
    btTaskMenu->setObjectName(QStringLiteral("btTaskMenu"));
    btTaskMenu->SetCaptionText(QStringLiteral("任务菜单"));
    setCaptionFont(btTaskMenu, 14, true);

    btUndo = addToolButton(QStringLiteral("撤消抽奖结果"));
    btPrint = addToolButton(QStringLiteral("打印中奖名单"));
    btAddItem = addToolButton(QStringLiteral("增加临时奖项"));
    btInvalid = addToolButton(QStringLiteral("作废中奖名额"));
    btPrev = addToolButton(QStringLiteral("上一奖项"));
    btChoice = addToolButton(QStringLiteral("转到指定奖项"));
    btNext = addToolButton(QStringLiteral("下一奖项"));

    lbOperatTips = new TBLabel(this);
    lbOperatTips->setObjectName(QStringLiteral("lbOperatTips"));
    lbOperatTips->Font()->SetName(QStringLiteral("宋体"));
    lbOperatTips->Font()->SetSize(9);
    lbOperatTips->Font()->SetColor(kWhite);
    lbOperatTips->Effect()->SetAlpha(80);
    lbOperatTips->SetFillColor(kBlack);
    lbOperatTips->SetStratAlpha(12);
    lbOperatTips->SetEndAlpha(12);

    lbFingerprint = new TBLabel(this);
    lbFingerprint->setObjectName(QStringLiteral("lbFingerprint"));
    lbFingerprint->Font()->SetName(QStringLiteral("宋体"));
    lbFingerprint->Font()->SetSize(9);
    lbFingerprint->Font()->SetColor(kWhite);
    lbFingerprint->Effect()->SetAlpha(80);
    lbFingerprint->SetFillColor(kBlack);
    lbFingerprint->SetStratAlpha(12);
    lbFingerprint->SetEndAlpha(12);

    btMainButton = new TAButton(this);
    btMainButton->setObjectName(QStringLiteral("btMainButton"));
    setCaptionFont(btMainButton, 9, false);

    tbVolume = new TATrackBar(this);
    tbVolume->setObjectName(QStringLiteral("tbVolume"));
    tbVolume->SetHint(QStringLiteral("音量"));
    tbVolume->SetMin(0);
    tbVolume->SetMax(10);

    imgMute = new TClickImage(this);
    imgMute->setObjectName(QStringLiteral("imgMute"));
    imgMute->SetHint(QStringLiteral("静音切换"));
    imgMute->SetStretch(false);

    btPlayer = new TAButton(this);
    btPlayer->setObjectName(QStringLiteral("btPlayer"));
    btPlayer->SetHint(QStringLiteral("音响控制"));
    setRegions(btPlayer, kPlayerNormal, kPlayerHot);

    fftGraphic = new TAFFTGraphic(this);
    fftGraphic->setObjectName(QStringLiteral("fftGraphic"));
    fftGraphic->SetFillColor(kBlack);
    fftGraphic->SetStratAlpha(15);
    fftGraphic->SetEndAlpha(5);
    fftGraphic->SetGradualStyle(Vcl::gsHorCenter);
    fftGraphic->SetShowClock(true);

    btWindowMode = new TAButton(this);
    btWindowMode->setObjectName(QStringLiteral("btWindowMode"));
    btWindowMode->SetHint(QStringLiteral("窗口/全屏切换"));
    setRegions(btWindowMode, kWindowNormal, kWindowHot);

    // Navigation buttons, tips, fingerprint and main button start hidden until
    // setPrizeNavigationVisible and applyPictures decide. setMuted sets the first mute picture.
    for (TAButton* b : {btPrev, btChoice, btNext})
        b->hide();
    lbOperatTips->hide();
    lbFingerprint->hide();
    btMainButton->hide();
    setMuted(false);
    arrange();
}

TAButton* TBottomBar::addToolButton(const QString& hint)
{
    auto* button = new TAButton(this);
    button->SetHint(hint);
    button->resize(32, 32);
    setRegions(button, kSmallNormal, kSmallHot);
    return button;
}

// Must run after every resize. With a bar 800 wide and 50 high, the task menu sits at y 7, volume
// at x 520, mute at 590, player at 630, the spectrum at 680 and the window button at 760.
void TBottomBar::arrange()
{
    const int bw = width();
    const int bh = height();
    btTaskMenu->setGeometry(5, (bh - 38) / 2 + 1, 145, 38);
    const std::pair<TAButton*, int> small[] = {{btUndo, 170}, {btPrint, 210}, {btAddItem, 250},
                                               {btInvalid, 290}, {btPrev, 340}, {btChoice, 380},
                                               {btNext, 420}};
    for (const auto& [button, left] : small)
        button->setGeometry(left, 5, 32, 32);
    lbOperatTips->setGeometry(470, 5, 170, 33);
    btMainButton->setGeometry(650, 5, 65, 30);
    lbFingerprint->setGeometry(725, 5, 80, 33);
    tbVolume->setGeometry(bw - 280, 0, 60, bh);
    imgMute->setGeometry(bw - 210, 0, 40, bh);
    btPlayer->setGeometry(bw - 170, 0, 40, 50);
    fftGraphic->setGeometry(bw - 120, 6, 72, bh - 17);
    // As wide as the bar leaves room for (the picture's area is 48 × 24).
    btWindowMode->setGeometry(bw - 40, 6, 36, bh - 17);
}

void TBottomBar::applyPictures(const TSettings& settings)
{
    const quint8 hue = skinHue(settings.ThemeSkinHue);
    const TColor text = barTextColor(settings.ThemeSkinHue);

    m_background = LoadSkinPicture(SkinFile(QStringLiteral("Mainbar.png")), hue);

    btTaskMenu->SetHue(hue);
    btTaskMenu->SetNormalPicture(SkinFile(QStringLiteral("Menubutton1.png")));
    btTaskMenu->SetHotPicture(SkinFile(QStringLiteral("Menubutton2.png")));
    btTaskMenu->SetDownPicture(SkinFile(QStringLiteral("Menubutton2.png")));
    btTaskMenu->Font()->SetColor(text);

    btMainButton->SetHue(hue);
    btMainButton->SetNormalPicture(SkinFile(QStringLiteral("Button4.png")));
    btMainButton->SetDownPicture(SkinFile(QStringLiteral("Button2.png")));
    btMainButton->SetHotPicture(SkinFile(QStringLiteral("Button3.png")));
    btMainButton->Font()->SetColor(text);

    const std::pair<TAButton*, const char*> small[] = {
        {btUndo, "Undo.png"}, {btPrint, "Print.png"}, {btAddItem, "AddItem.png"},
        {btInvalid, "Invalid.png"}, {btPrev, "Prev.png"}, {btChoice, "Choice.png"},
        {btNext, "Next.png"}};
    for (const auto& [button, file] : small) {
        button->SetHue(hue);
        setSystemPicture(button, QString::fromLatin1(file));
    }
    setSystemPicture(btPlayer, QStringLiteral("Player.png"));
    setSystemPicture(btWindowMode, QStringLiteral("window.png"));

    tbVolume->SetHue(hue);
    tbVolume->SetTrackPicture(SkinFile(QStringLiteral("TrackBar.png")));
    tbVolume->SetThumbPicture(SkinFile(QStringLiteral("TrackThumb.png")));
    // The mute picture is loaded again for the current state.
    setMuted(m_muted);

    applyTipAndButtonVisibility(settings);
    const bool sound = !settings.HideSoundButton;
    btPlayer->setVisible(sound);
    tbVolume->setVisible(sound);
    imgMute->setVisible(sound);
    update();
}

// The fingerprint is decided last because it depends on the tips label's state just set.
void TBottomBar::applyTipAndButtonVisibility(const TSettings& settings)
{
    lbOperatTips->setVisible(m_navigationVisible && !settings.HideOperatTips);
    btMainButton->setVisible(m_navigationVisible && !settings.HideOperatButton);
    applyFingerprintVisibility();
}

void TBottomBar::applyFingerprintVisibility()
{
    // isHidden reads the label's own flag, so this works while the bar itself is not yet shown,
    // when isVisible would be false.
    lbFingerprint->setVisible(!lbOperatTips->isHidden() && !m_fingerprint.isEmpty());
}

// An empty fingerprint clears both caption and hint and hides the label. Otherwise the caption has
// two lines and the hint carries the record hash.
void TBottomBar::showRoundFingerprint(const QByteArray& recordHash)
{
    m_fingerprint = AuditFingerprint::of(recordHash);
    lbFingerprint->SetCaption(m_fingerprint.isEmpty() ? QString()
                                                      : QStringLiteral(" 本轮指纹\n ") + m_fingerprint);
    lbFingerprint->SetHint(m_fingerprint.isEmpty() ? QString()
                                                   : QStringLiteral("审计记录 ") + QString::fromLatin1(recordHash));
    applyFingerprintVisibility();
}

// Tips and the main button follow navigation as well as their settings.
void TBottomBar::setPrizeNavigationVisible(bool visible, const TSettings& settings)
{
    m_navigationVisible = visible;
    for (TAButton* b : {btPrev, btChoice, btNext})
        b->setVisible(visible);
    applyTipAndButtonVisibility(settings);
}

void TBottomBar::setMuted(bool muted)
{
    m_muted = muted;
    imgMute->SetPictureName(appFolders().systemsFolder()
                            + (muted ? QStringLiteral("muted.png") : QStringLiteral("Sound.png")));
}

// Nothing is drawn until applyPictures has loaded a background, which is stretched over the whole
// bar.
void TBottomBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
}

void TBottomBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The bar shows no menu itself. It only reports the screen position for its owner.
void TBottomBar::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuRequested(event->globalPos());
}
