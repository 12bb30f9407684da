#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class TEhTrackBar;

// The bottom bar's settings. A chosen skin and a moved hue take effect at once (the
// main window listens); however the dialog closes, all seven settings are stored from
// the controls and closed() says whether the scene needs rebuilding.
class TfrmTaskBarAttrib final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTaskBarAttrib(QWidget* parent = nullptr);

    QComboBox* cbThemeSkin = nullptr;
    TEhTrackBar* tbThemeSkinHue = nullptr;
    QComboBox* cbHideTaskBar = nullptr;
    QCheckBox* ckShowFFTGraphic = nullptr;
    QCheckBox* ckHideSoundButton = nullptr;
    QCheckBox* ckHideOperatTips = nullptr;
    QCheckBox* cbHideOperatButton = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void done(int result) override;

signals:
    void themeSkinChanged();
    void themeSkinHueChanged();
    // After the settings are stored on closing; `skinChanged` when the skin or its hue
    // was changed while the dialog was open.
    void closed(bool skinChanged);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cbThemeSkinChange(int index);
    void tbThemeSkinHueChange(int value);
    void storeSettings();

    bool m_changed = false;
};
