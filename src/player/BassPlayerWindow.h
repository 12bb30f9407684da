#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class FileChooser;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class TAButton;
class TAFFTGraphic;
class TATrackBar;
class TBassPlay;
class TBImage;
class TBLabel;

// What the player window works with.
struct PlayerWindowContext {
    TBassPlay& player;
    FileChooser& files;
    QString picturesFolder;  // where "Player_*.png" live, ending in '/'
    // The main window's key handling, so every shortcut works while the player has the
    // focus (may be empty).
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyRelease;
    // Opens the shortcut application editor from the context menu (empty: no such item).
    std::function<void()> editShortcutApplications;
};

// The skinned, shaped, always-on-top player window: open, play and pause, stop, loop,
// position, volume, balance, ten equaliser bands with presets, reverb, spectrum and a
// turning disc. Everything it changes stays in the audio player; closing it leaves the
// music playing.
class TfrmBassPlayer final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("播放器");
    static inline const QString kAudioFilter =
        QStringLiteral("音频文件(*.mp3;*.wav;*.ogg;*.mod)|*.mp3;*.wav;*.ogg;*.mod");
    static constexpr int kTimerInterval = 70;

    explicit TfrmBassPlayer(const PlayerWindowContext& context, QWidget* parent = nullptr);
    ~TfrmBassPlayer() override;

    // The open-file command (also the main window's MusicOpen): the chosen file replaces
    // the current sound and keeps the current loop setting.
    void OpenFileCommand();
    // Follows the audio player's state: labels, disc, position slider, timer, looks.
    void Refresh();

    // The one click handler of the buttons, the context menu's and the preset menu's.
    void ButtonClick(TAButton* button);
    void N1Click(int tag);
    void PresetClick(int tag);
    // Enables and checks the context menu's items for the player's state.
    void PopupMenu2Popup();
    void Timer1Timer();

    // Controls, in creation order.
    TBImage* imgSkin = nullptr;
    TBImage* imgLoop = nullptr;
    TBImage* imgCD = nullptr;
    TBLabel* lblTime = nullptr;
    TBLabel* lblLength = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblStatus = nullptr;
    TAFFTGraphic* fftGraphic = nullptr;
    TATrackBar* tbReverb = nullptr;
    TATrackBar* tbBalance = nullptr;
    TATrackBar* tbPosition = nullptr;
    std::array<TATrackBar*, 10> tbBands{};
    TAButton* btPlayPause = nullptr;
    TAButton* btStop = nullptr;
    TAButton* btClose = nullptr;
    TAButton* btVolumeUp = nullptr;
    TAButton* btVolumeDown = nullptr;
    TAButton* btReset = nullptr;
    TAButton* btPresets = nullptr;
    TAButton* btOpen = nullptr;
    TAButton* btLoop = nullptr;
    QMenu* PopupMenu1 = nullptr;  // presets
    QMenu* PopupMenu2 = nullptr;  // context menu
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N6 = nullptr,
            *N7 = nullptr, *N8 = nullptr, *N10 = nullptr, *N11 = nullptr, *N12 = nullptr,
            *N13 = nullptr, *N14 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void applyShape();
    TAButton* makeButton(int left, int top, int width, int height, const QString& hint);
    TATrackBar* makeSlider(int left, int top, int width, int height, bool vertical,
                           const QString& thumb, int min, int max, const QString& hint);
    QString picture(const QString& name) const;
    void bandChanged(int band);
    void reverbChanged();

    PlayerWindowContext m_ctx;
    struct PlaybackAdapter;
    std::unique_ptr<PlaybackAdapter> m_state;
    QPoint m_dragOffset;
};
