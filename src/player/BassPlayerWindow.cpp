/*
 * A skinned, frameless, always-on-top window that drives the TBassPlay given in its context. The
 * constructor builds the controls and menus and cuts the window to the skin's non-fuchsia pixels.
 * Buttons and both menus lead into ButtonClick, PresetClick or the slider handlers, which act on
 * the player. While the window is shown, the player's OnStateChange calls Refresh, which redraws
 * the labels and the play/pause look and starts or stops the timer. Each timer tick moves the time
 * display and position slider. Sliders write equalizer, reverb and balance settings back to the
 * player as they change.
 */
#include "player/BassPlayerWindow.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDICtrlsSpectrum.h"
#include "graphics/GDICtrlsTrackBar.h"
#include "graphics/GDIEffect.h"
#include "media/BassPlayer.h"
#include "player/FileChooser.h"
#include "player/PlayerParts.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Marks transparent areas: applyShape removes every skin pixel of this colour from the window, and
// the window background is filled with it.
const QColor kFuchsia(255, 0, 255);
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kBlue = 0xFF0000;

// A 9-point label with a transparent background, so only its text in `colour` shows over the skin.
QLabel* makeTextLabel(QWidget* parent, const QRect& place, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = label->font();
    font.setPointSize(9);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// A white TBLabel of the given point size, with `alpha` passed to its effect.
TBLabel* makeTimeLabel(QWidget* parent, const QRect& place, int points, int alpha)
{
    auto* label = new TBLabel(parent);
    label->SetBounds(place.x(), place.y(), place.width(), place.height());
    label->Font()->SetSize(points);
    label->Font()->SetColor(kWhite);
    label->Effect()->SetAlpha(alpha);
    return label;
}

}  // namespace

// What the spectrum display asks besides the spectrum.
struct TfrmBassPlayer::PlaybackAdapter final : PlaybackState {
    // Holds a reference to the player, so the player must outlive this adapter, which the window
    // owns through m_state.
    explicit PlaybackAdapter(TBassPlay& player) : player(player) {}
    bool IsPlaying() const override { return player.IsPlaying(); }
    bool IsPaused() const override { return player.Status() == PlayStatus::Paused; }
    bool IsMuted() const override { return player.IsMuted(); }
    TBassPlay& player;
};

// The order matters: createControls loads the skin that applyShape needs, so the shape comes last.
// The timer is only created here; Refresh starts it.
TfrmBassPlayer::TfrmBassPlayer(const PlayerWindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ctx(context),
      m_state(std::make_unique<PlaybackAdapter>(context.player))
{
    setObjectName(QStringLiteral("frmBassPlayer"));
    setWindowTitle(kCaption);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFuchsia);
    setPalette(colours);
    createControls();
    createMenus();
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TfrmBassPlayer::Timer1Timer);
    applyShape();
}

TfrmBassPlayer::~TfrmBassPlayer() = default;

// Plain concatenation, so picturesFolder must end with a path separator.
QString TfrmBassPlayer::picture(const QString& name) const
{
    return m_ctx.picturesFolder + name;
}

// Every button's click goes to ButtonClick, which tells buttons apart by comparing their pointers
// with the members.
TAButton* TfrmBassPlayer::makeButton(int left, int top, int width, int height, const QString& hint)
{
    auto* button = new TAButton(this);
    button->SetBounds(left, top, width, height);
    button->SetHint(hint);
    connect(button, &TAButton::clicked, this, [this, button] { ButtonClick(button); });
    return button;
}

// The slider comes back unconnected; callers connect changed() wherever its value must reach the
// player.
TATrackBar* TfrmBassPlayer::makeSlider(int left, int top, int width, int height, bool vertical,
                                       const QString& thumb, int min, int max, const QString& hint)
{
    auto* slider = new TATrackBar(this);
    slider->SetVertical(vertical);
    slider->SetThumbPicture(picture(thumb));
    slider->SetBounds(left, top, width, height);
    slider->SetMin(min);
    slider->SetMax(max);
    slider->SetHint(hint);
    return slider;
}

void TfrmBassPlayer::createControls()
{
    // The skin sizes itself to its picture. That picture then gives the window its size and its
    // shape, and the event filter lets a press on it drag the window.
    imgSkin = new TBImage(this);
    imgSkin->SetAutoSize(true);
    imgSkin->SetPictureName(picture(QStringLiteral("Player_Skin.png")));
    imgSkin->move(0, 0);
    imgSkin->installEventFilter(this);

    imgLoop = new TBImage(this);
    imgLoop->SetBounds(92, 44, 17, 15);
    imgLoop->SetPictureName(picture(QStringLiteral("Player_Loop.png")));
    imgLoop->hide();

    imgCD = new TBImage(this);
    imgCD->SetBounds(120, 28, 50, 50);
    imgCD->SetPictureName(picture(QStringLiteral("Player_CD.png")));
    imgCD->hide();

    lblTime = makeTimeLabel(this, {40, 22, 120, 20}, 12, 80);
    lblTime->SetCaption(PlayerParts::timeText(0));
    lblLength = makeTimeLabel(this, {28, 40, 60, 20}, 10, 60);
    lblLength->hide();
    lblInfo = makeTextLabel(this, {178, 22, 290, 15}, QColor(128, 128, 128));
    lblInfo->hide();
    lblStatus = makeTextLabel(this, {178, 38, 294, 15}, QColor(134, 194, 255));
    lblStatus->hide();

    // Given the adapter as well as the player, so it can ask whether the player is playing, paused
    // or muted.
    fftGraphic = new TAFFTGraphic(this);
    fftGraphic->SetBounds(28, 62, 80, 20);
    fftGraphic->SetPlayer(&m_ctx.player, m_state.get());

    const QString thumb = QStringLiteral("Player_Thumb.png");
    // Position 0 switches reverb off in reverbChanged; 1 to 32 set its level.
    tbReverb = makeSlider(66, 140, 15, 52, true, thumb, 0, 32, QStringLiteral("混响"));
    connect(tbReverb, &TATrackBar::changed, this, &TfrmBassPlayer::reverbChanged);
    tbBalance = makeSlider(372, 178, 66, 18, false, thumb, -20, 20, QStringLiteral("声道平衡"));
    connect(tbBalance, &TATrackBar::changed, this,
            [this] { m_ctx.player.SetPan(PlayerParts::balanceOf(tbBalance->Position())); });
    // The range is 0 to 100 until Refresh sets the stream length in milliseconds as the maximum.
    // The filter lets a press on the slider pause the timer.
    tbPosition = makeSlider(130, 238, 324, 18, false, QStringLiteral("Player_Thumb2.png"), 0, 100, QString());
    tbPosition->SetTrackStyle(2);
    tbPosition->SetTrackHeight(3);
    tbPosition->SetFillColor(kBlue);
    tbPosition->SetStratAlpha(0);
    tbPosition->SetEndAlpha(100);
    tbPosition->setEnabled(false);
    tbPosition->installEventFilter(this);
    // One slider per equalizer band, each capturing its band index so bandChanged knows which gain
    // to set.
    for (int band = 0; band < int(tbBands.size()); ++band) {
        TATrackBar* slider = makeSlider(PlayerParts::bandSliderLeft(band), 140, 15, 52, true, thumb,
                                        -12, 12, QStringLiteral("0"));
        slider->SetTag(band);
        connect(slider, &TATrackBar::changed, this, [this, band] { bandChanged(band); });
        tbBands[size_t(band)] = slider;
    }

    // All three states share one picture; Refresh picks the play or pause rectangles through
    // playPauseLooks.
    const QString playPause = picture(QStringLiteral("Player_PlayPause.png"));
    btPlayPause = makeButton(68, 248, 49, 49, QString());
    btPlayPause->SetNormalPicture(playPause);
    btPlayPause->SetHotPicture(playPause);
    btPlayPause->SetDownPicture(playPause);

    // Each state shows its own rectangle cut from one sprite picture.
    auto skinned = [this](TAButton* button, const QString& file, const PlayerParts::ButtonLooks& looks) {
        const QString path = picture(file);
        button->SetNormalPicture(path);
        button->SetHotPicture(path);
        button->SetDownPicture(path);
        button->SetNormalRect(looks.normal);
        button->SetHotRect(looks.hot);
        button->SetDownRect(looks.down);
    };
    btStop = makeButton(50, 238, 15, 15, QStringLiteral("停止播放"));
    skinned(btStop, QStringLiteral("Player_Button2.png"), {{61, 0, 76, 14}, {61, 29, 76, 43}, {61, 58, 76, 72}});
    btClose = makeButton(473, 3, 28, 28, QStringLiteral("关闭"));
    skinned(btClose, QStringLiteral("Player_Close.png"), {{0, 0, 14, 14}, {0, 20, 14, 34}, {0, 40, 14, 54}});
    btVolumeUp = makeButton(427, 66, 34, 15, QStringLiteral("增加音量"));
    skinned(btVolumeUp, QStringLiteral("Player_volume.png"), {{0, 0, 33, 15}, {0, 16, 33, 31}, {0, 32, 33, 47}});
    btVolumeDown = makeButton(427, 83, 34, 15, QStringLiteral("减小音量"));
    skinned(btVolumeDown, QStringLiteral("Player_volume.png"), {{36, 0, 69, 15}, {36, 16, 69, 31}, {36, 32, 69, 47}});

    auto captioned = [](TAButton* button, const QString& caption) {
        button->SetCaptionText(caption);
        button->Font()->SetColor(kSilver);
    };
    btReset = makeButton(56, 220, 30, 20, QStringLiteral("复位默认配置"));
    captioned(btReset, QStringLiteral("复位"));
    btPresets = makeButton(98, 220, 30, 20, QStringLiteral("选择预设配置"));
    captioned(btPresets, QStringLiteral("预设"));

    // No normal picture: the skin shows there until the mouse comes.
    auto highlighted = [this](TAButton* button, const TPictureRect& hot, const TPictureRect& down) {
        const QString path = picture(QStringLiteral("Player_Button.png"));
        button->SetHotPicture(path);
        button->SetDownPicture(path);
        button->SetHotRect(hot);
        button->SetDownRect(down);
    };
    btOpen = makeButton(412, 62, 25, 23, QStringLiteral("播放文件"));
    highlighted(btOpen, {0, 0, 25, 23}, {0, 27, 25, 50});
    btLoop = makeButton(445, 62, 30, 23, QStringLiteral("循环播放"));
    highlighted(btLoop, {26, 0, 57, 23}, {26, 27, 57, 50});

    // Starts with the not-playing look, before Refresh has seen any player state.
    const PlayerParts::ButtonLooks looks = PlayerParts::playPauseLooks(false);
    btPlayPause->SetNormalRect(looks.normal);
    btPlayPause->SetHotRect(looks.hot);
    btPlayPause->SetDownRect(looks.down);

    // The window takes the skin's size.
    const QSize skin = imgSkin->Picture().size();
    // Falls back to 502 by 300 when the skin picture is missing or empty.
    setFixedSize(skin.isEmpty() ? QSize(502, 300) : skin);
}

void TfrmBassPlayer::createMenus()
{
    // Each item's data is its index in PlayerParts::presets(), and the same index goes to
    // PresetClick.
    PopupMenu1 = new QMenu(this);
    const auto& presets = PlayerParts::presets();
    for (int tag = 0; tag < int(presets.size()); ++tag) {
        QAction* item = PopupMenu1->addAction(presets[size_t(tag)].caption);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { PresetClick(tag); });
    }

    PopupMenu2 = new QMenu(this);
    // The tag goes to N1Click, which maps it to the matching button's action.
    auto add = [this](QMenu* menu, const QString& caption, int tag) {
        QAction* item = menu->addAction(caption);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { N1Click(tag); });
        return item;
    };
    N1 = add(PopupMenu2, QStringLiteral("播放"), 1);
    N2 = add(PopupMenu2, QStringLiteral("暂停"), 2);
    N3 = add(PopupMenu2, QStringLiteral("停止"), 3);
    PopupMenu2->addSeparator();
    N4 = add(PopupMenu2, QStringLiteral("播放文件..."), 4);
    N12 = add(PopupMenu2, QStringLiteral("循环播放"), 12);
    N12->setCheckable(true);
    QMenu* volume = PopupMenu2->addMenu(QStringLiteral("音量控制"));
    N6 = add(volume, QStringLiteral("增大"), 6);
    N7 = add(volume, QStringLiteral("减小"), 7);
    N8 = add(volume, QStringLiteral("静音"), 8);
    N8->setCheckable(true);
    QMenu* equalizer = PopupMenu2->addMenu(QStringLiteral("均衡器"));
    N10 = add(equalizer, QStringLiteral("预设"), 10);
    N11 = add(equalizer, QStringLiteral("复位"), 11);
    // The shortcut item is only created when the context provides an editor for it.
    if (m_ctx.editShortcutApplications) {
        PopupMenu2->addSeparator();
        N14 = add(PopupMenu2, QStringLiteral("设置快捷应用..."), 14);
    }
    N13 = add(PopupMenu2, QStringLiteral("关闭"), 13);
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TfrmBassPlayer::PopupMenu2Popup);
}

// Every fuchsia pixel of the skin is outside the window.
void TfrmBassPlayer::applyShape()
{
    // Without a skin picture the window keeps its full rectangle.
    const QImage& skin = imgSkin->Picture();
    if (skin.isNull())
        return;
    // RGB32 makes every pixel opaque, so pixels are matched by colour alone, whatever their alpha.
    const QImage rgb = skin.convertToFormat(QImage::Format_RGB32);
    // The mask image holds fuchsia as its "in" colour, which the bitmap reads as its
    // clear bits: the window keeps every other pixel.
    setMask(QBitmap::fromImage(rgb.createMaskFromColor(kFuchsia.rgb(), Qt::MaskInColor)));
}

// An empty result means no file was chosen and changes nothing. A new file keeps the current loop
// setting.
void TfrmBassPlayer::OpenFileCommand()
{
    const QString file = m_ctx.files.openFile(this, kAudioFilter);
    if (!file.isEmpty())
        m_ctx.player.ChangeMusic(file, m_ctx.player.IsLooping());
}

// Playing and Paused both show length, status, info and the disc. Stopped resets time and position
// to zero and hides those labels. None and Stalled leave the labels as they were. The timer,
// position slider, play/pause look and loop icon below follow the player in every case.
void TfrmBassPlayer::Refresh()
{
    TBassPlay& player = m_ctx.player;
    switch (player.Status()) {
    case PlayStatus::Playing:
    case PlayStatus::Paused: {
        const bool playing = player.Status() == PlayStatus::Playing;
        lblLength->SetCaption(PlayerParts::timeText(player.LengthMs()));
        lblLength->show();
        lblStatus->setText((playing ? QStringLiteral("正在播放 ") : QStringLiteral("暂停播放 ")) + player.FileName());
        lblStatus->show();
        lblInfo->setText(player.InfoText());
        lblInfo->show();
        imgCD->show();
        break;
    }
    case PlayStatus::Stopped:
        fftGraphic->update();
        tbPosition->SetPosition(0);
        lblTime->SetCaption(PlayerParts::timeText(0));
        lblLength->hide();
        lblStatus->hide();
        lblInfo->hide();
        imgCD->hide();
        break;
    case PlayStatus::None:
    case PlayStatus::Stalled:
        break;
    }

    if (player.IsPlaying()) {
        // The slider counts milliseconds, capped at INT_MAX: a length of 3,000,000,000 ms gives a
        // maximum of 2,147,483,647.
        tbPosition->SetMax(int(std::min<qint64>(player.LengthMs(), INT_MAX)));
        tbPosition->setEnabled(true);
        Timer1->start();
    } else {
        tbPosition->setEnabled(false);
        Timer1->stop();
    }
    const PlayerParts::ButtonLooks looks = PlayerParts::playPauseLooks(player.IsPlaying());
    btPlayPause->SetNormalRect(looks.normal);
    btPlayPause->SetHotRect(looks.hot);
    btPlayPause->SetDownRect(looks.down);
    imgLoop->setVisible(player.IsLooping());
}

// Each tick moves the time text, slider and disc to the current position. The disc angle is taken
// from the slider's position. When the stream has stopped by itself, the tick calls Refresh, which
// also stops the timer.
void TfrmBassPlayer::Timer1Timer()
{
    TBassPlay& player = m_ctx.player;
    fftGraphic->update();
    const qint64 position = player.PositionMs();
    lblTime->SetCaption(PlayerParts::timeText(position));
    tbPosition->SetPosition(int(std::min<qint64>(position, INT_MAX)));
    imgCD->SetRotateAngle(PlayerParts::discAngle(tbPosition->Position()));
    if (player.Status() == PlayStatus::Stopped)
        Refresh();
}

// An unknown pointer matches no branch and does nothing.
void TfrmBassPlayer::ButtonClick(TAButton* button)
{
    TBassPlay& player = m_ctx.player;
    if (button == btPlayPause) {
        switch (player.Status()) {
        case PlayStatus::Playing: player.Pause(); break;
        case PlayStatus::Paused: player.Resume(); break;
        // Stopped with a stream loaded resumes it; with none loaded, the operator picks a file.
        case PlayStatus::Stopped:
            if (player.HasStream())
                player.Resume();  // from the start
            else
                OpenFileCommand();
            break;
        case PlayStatus::None:
        case PlayStatus::Stalled: break;
        }
    } else if (button == btStop) {
        player.Stop();
    } else if (button == btClose) {
        close();
    } else if (button == btVolumeUp) {
        player.SetVolume(player.Volume() + 0.1f);
    } else if (button == btVolumeDown) {
        player.SetVolume(player.Volume() - 0.1f);
    } else if (button == btReset) {
        for (TATrackBar* band : tbBands)
            band->SetPosition(0);
        tbReverb->SetPosition(0);
        tbBalance->SetPosition(0);
    } else if (button == btPresets) {
        // btPresets->pos() is in this window's coordinates, so mapToGlobal puts the menu at the
        // button's top-left corner.
        PopupMenu1->popup(mapToGlobal(btPresets->pos()));
    } else if (button == btOpen) {
        OpenFileCommand();
    } else if (button == btLoop) {
        player.SetLooping(!player.IsLooping());
    }
}

// Tags 1 and 2 both toggle play and pause, and PopupMenu2Popup enables only the fitting one. Tag 8
// mutes directly, since no button does. Unused tags fall to default and do nothing.
void TfrmBassPlayer::N1Click(int tag)
{
    switch (tag) {
    case 1:
    case 2: ButtonClick(btPlayPause); break;
    case 3: ButtonClick(btStop); break;
    case 4: ButtonClick(btOpen); break;
    case 6: ButtonClick(btVolumeUp); break;
    case 7: ButtonClick(btVolumeDown); break;
    case 8: m_ctx.player.SetMuted(!m_ctx.player.IsMuted()); break;
    case 10: ButtonClick(btPresets); break;
    case 11: ButtonClick(btReset); break;
    case 12: ButtonClick(btLoop); break;
    case 13: ButtonClick(btClose); break;
    case 14:
        if (m_ctx.editShortcutApplications)
            m_ctx.editShortcutApplications();
        break;
    default: break;
    }
}

// An out-of-range tag is ignored; otherwise each band slider is moved to that preset's gain for
// its band.
void TfrmBassPlayer::PresetClick(int tag)
{
    const auto& presets = PlayerParts::presets();
    if (tag < 0 || tag >= int(presets.size()))
        return;
    for (int band = 0; band < int(tbBands.size()); ++band)
        tbBands[size_t(band)]->SetPosition(presets[size_t(tag)].gains[size_t(band)]);
}

// Runs before the menu shows. Play is enabled only when not playing, and Pause and Stop only while
// playing. The mute and loop checks mirror the player.
void TfrmBassPlayer::PopupMenu2Popup()
{
    const bool playing = m_ctx.player.IsPlaying();
    N1->setEnabled(!playing);
    N2->setEnabled(!N1->isEnabled());
    N3->setEnabled(N2->isEnabled());
    N8->setChecked(m_ctx.player.IsMuted());
    N12->setChecked(m_ctx.player.IsLooping());
}

// The slider's position, from -12 to 12, is sent as the band's gain and also shown as its hint.
void TfrmBassPlayer::bandChanged(int band)
{
    TATrackBar* slider = tbBands[size_t(band)];
    m_ctx.player.SetBandGain(band, slider->Position());
    slider->SetHint(QString::number(slider->Position()));
}

// Level 0 only turns reverb off and leaves the stored level alone. Moving from 0 to 5 enables
// reverb and then sets level 5.
void TfrmBassPlayer::reverbChanged()
{
    TBassPlay& player = m_ctx.player;
    const int level = tbReverb->Position();
    if (level == 0) {
        player.SetReverbEnabled(false);
        return;
    }
    if (!player.IsReverbEnabled())
        player.SetReverbEnabled(true);
    player.SetReverbLevel(level);
}

// The sliders are loaded from the player before Refresh runs, so the window opens showing the
// current settings.
void TfrmBassPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TBassPlay& player = m_ctx.player;
    for (int band = 0; band < int(tbBands.size()); ++band)
        tbBands[size_t(band)]->SetPosition(player.BandGain(band));
    // The slider shows the level only while reverb is on: showing the window must not
    // switch on a reverb the operator left off.
    tbReverb->SetPosition(player.IsReverbEnabled() ? player.ReverbLevel() : 0);
    // UniqueConnection keeps a repeated show from connecting Refresh twice.
    connect(&player, &TBassPlay::OnStateChange, this, &TfrmBassPlayer::Refresh, Qt::UniqueConnection);
    Refresh();
}

// Stops the timer and the state updates while closed; the next showEvent connects them again.
void TfrmBassPlayer::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    disconnect(&m_ctx.player, &TBassPlay::OnStateChange, this, &TfrmBassPlayer::Refresh);
    QWidget::closeEvent(event);
}

// With a keyRelease handler in the context, releases that are not auto-repeats go to it and are
// not passed on. Auto-repeats, or every release when there is no handler, get the default
// handling.
void TfrmBassPlayer::keyReleaseEvent(QKeyEvent* event)
{
    if (m_ctx.keyRelease && !event->isAutoRepeat())
        m_ctx.keyRelease(event->key(), event->modifiers());
    else
        QWidget::keyReleaseEvent(event);
}

void TfrmBassPlayer::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu2->popup(event->globalPos());
}

bool TfrmBassPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgSkin) {
        // Dragged by any point of the skin.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The press records the offset from the window's corner, so a move by hand keeps the
            // grab point under the cursor.
            if (mouse->button() == Qt::LeftButton)
                m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                // The system move is tried first, and the window is moved by hand where the
                // platform refuses. Returning true keeps the move away from the skin.
                if (!(windowHandle() && windowHandle()->startSystemMove()))
                    move(mouse->globalPosition().toPoint() - m_dragOffset);
                return true;
            }
        }
    } else if (watched == tbPosition) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The timer stops while the thumb is held, so its ticks do not pull the thumb back to
            // the playing position.
            Timer1->stop();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The slider takes the release first, so the seek sees where it ended.
            QTimer::singleShot(0, this, [this] {
                // Seeks to the slider's position in milliseconds; the timer restarts only if the
                // player is playing.
                m_ctx.player.SeekMs(tbPosition->Position());
                if (m_ctx.player.IsPlaying())
                    Timer1->start();
            });
        }
    }
    // Every event except the drag move above passes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}
