/*
 * Edits the task bar settings held in the shared settings() object. Each show that the program
 * requests reloads the skin list and every control from settings, then clears m_changed. From then
 * on, picking a skin or moving the hue writes that one value straight into settings and emits a
 * signal, so listeners can apply it live. done() runs for accept and reject alike: it copies all
 * seven controls back into settings, closes, then emits closed() with whether the skin or hue was
 * touched.
 */
#include "access/TaskBarAttrib.h"

#include "access/DialogParts.h"
#include "access/EhTrackBar.h"
#include "core/Settings.h"
#include "core/SysPublic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

TfrmTaskBarAttrib::TfrmTaskBarAttrib(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("任务栏属性"));

    cbThemeSkin = new QComboBox(this);
    tbThemeSkinHue = new TEhTrackBar(this);
    // The hue is an offset from -128 to 128; a tick every 32 gives nine marks.
    tbThemeSkinHue->setRange(-128, 128);
    tbThemeSkinHue->setTickInterval(32);
    cbHideTaskBar = new QComboBox(this);
    cbHideTaskBar->addItems({QStringLiteral("不隐藏任务栏"), QStringLiteral("自动隐藏(鼠标移入显示)"),
                             QStringLiteral("快捷键F1切换显示/隐藏")});
    ckShowFFTGraphic =
        new QCheckBox(QStringLiteral("播放音乐时，在时钟中显示“音乐频谱”"), this);
    ckHideSoundButton =
        new QCheckBox(QStringLiteral("在任务栏中，隐藏音量控制和音响控制按钮"), this);
    ckHideOperatTips = new QCheckBox(QStringLiteral("在任务栏中，隐藏抽奖状态提示文字"), this);
    cbHideOperatButton = new QCheckBox(QStringLiteral("在任务栏中，隐藏“抽奖按钮”"), this);
    BitBtn1 = makeDialogButton(QStringLiteral("确定"), this);
    BitBtn1->setDefault(true);

    auto* group = new QGroupBox(QStringLiteral("任务栏外观"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("外观主题："), cbThemeSkin);
    form->addRow(QStringLiteral("主题颜色："), tbThemeSkinHue);
    form->addRow(QStringLiteral("隐藏任务栏："), cbHideTaskBar);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    for (QCheckBox* box : {ckShowFFTGraphic, ckHideSoundButton, ckHideOperatTips, cbHideOperatButton})
        groupLayout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cbThemeSkin, &QComboBox::currentIndexChanged, this,
            &TfrmTaskBarAttrib::cbThemeSkinChange);
    connect(tbThemeSkinHue, &QSlider::valueChanged, this,
            &TfrmTaskBarAttrib::tbThemeSkinHueChange);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmTaskBarAttrib::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system. Only a show requested by the program reloads
    // the controls, so edits already made are not overwritten.
    if (event->spontaneous())
        return;
    const TSettings& s = settings();
    {
        // Blocking both signals keeps the refill from writing to settings, emitting the change
        // signals or setting m_changed. Without it, clear() and addItem would fire
        // currentIndexChanged with -1 and then 0.
        const QSignalBlocker skinBlock(cbThemeSkin);
        const QSignalBlocker hueBlock(tbThemeSkinHue);
        cbThemeSkin->clear();
        for (const TThemeSkin& skin : themeSkins())
            cbThemeSkin->addItem(skin.name);
        // A stored skin number past the list, say 5 with three skins, falls back to the first
        // skin.
        cbThemeSkin->setCurrentIndex(s.ThemeSkin < cbThemeSkin->count() ? int(s.ThemeSkin) : 0);
        tbThemeSkinHue->setValue(s.ThemeSkinHue);
    }
    // The same fallback applies to the hide mode, which has only rows 0 to 2.
    cbHideTaskBar->setCurrentIndex(s.HideTaskBar < cbHideTaskBar->count() ? int(s.HideTaskBar) : 0);
    ckShowFFTGraphic->setChecked(s.ShowFFTGraphic);
    ckHideSoundButton->setChecked(s.HideSoundButton);
    ckHideOperatTips->setChecked(s.HideOperatTips);
    cbHideOperatButton->setChecked(s.HideOperatButton);
    // Reset after loading, so closed() reports only changes the operator makes during this
    // showing.
    m_changed = false;
}

void TfrmTaskBarAttrib::cbThemeSkinChange(int index)
{
    // std::max turns the -1 of an emptied combo box into 0 before narrowing to quint8.
    settings().ThemeSkin = quint8(std::max(index, 0));
    m_changed = true;
    emit themeSkinChanged();
}

void TfrmTaskBarAttrib::tbThemeSkinHueChange(int value)
{
    settings().ThemeSkinHue = value;
    m_changed = true;
    emit themeSkinHueChanged();
}

// Writes every control, including the two already stored live, so settings match the dialog
// whichever way it closes.
void TfrmTaskBarAttrib::storeSettings()
{
    TSettings& s = settings();
    s.ThemeSkin = quint8(std::max(cbThemeSkin->currentIndex(), 0));
    s.ThemeSkinHue = tbThemeSkinHue->value();
    s.HideTaskBar = quint8(std::max(cbHideTaskBar->currentIndex(), 0));
    s.ShowFFTGraphic = ckShowFFTGraphic->isChecked();
    s.HideSoundButton = ckHideSoundButton->isChecked();
    s.HideOperatTips = ckHideOperatTips->isChecked();
    s.HideOperatButton = cbHideOperatButton->isChecked();
}

void TfrmTaskBarAttrib::done(int result)
{
    storeSettings();
    QDialog::done(result);
    // Emitted after QDialog::done, so receivers see the dialog closed and all settings stored.
    emit closed(m_changed);
}
