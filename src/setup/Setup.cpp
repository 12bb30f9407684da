/*
 * Builds a seven-tab options dialog whose controls are registered by name, so that setupBindings
 * can read them all into one SetupValues map (controlValues) and write them back one at a time
 * (setControlValue). prepare must run before each showing: it fills the file lists, keeps a copy
 * of the settings that live handlers write straight into, loads the controls and records the
 * loaded values as the baseline. Apply stores only the values that differ from that baseline,
 * after hashing typed passwords and applying prize rows. Cancel restores the kept settings. Every
 * external action goes through SetupHooks, and empty hooks get default Qt dialogs.
 */
#include "setup/Setup.h"

#include "access/CheckPassword.h"
#include "access/EhTrackBar.h"
#include "access/PasswordHash.h"
#include "access/UpDownEdit.h"
#include "core/IniError.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DbError.h"
#include "media/BassPlayer.h"
#include "packages/TaskPackage.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "prizes/PrizePage.h"
#include "setup/ColorBox.h"
#include "setup/SetupPresets.h"
#include "setup/TemplateManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include "inspector/DFPropertyInspector.h"
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first item of the music lists, standing for no file. comboText reads it as an empty string.
const QString kOff = QStringLiteral("[禁用]");
// Filters are written as "text|patterns" and converted by qtFilter for the Qt dialogs.
const QString kAudioFilter = QStringLiteral("音频文件(*.mp3;*.wav;*.ogg;*.mod)|*.mp3;*.wav;*.ogg;*.mod");
const QString kPackageFilter = QStringLiteral("配置文件(*.cfz)|*.cfz");

// "text|patterns" as the platform's file dialogs take it.
QString qtFilter(const QString& filter)
{
    // Example: "配置文件(*.cfz)|*.cfz" splits into text "配置文件(*.cfz)" and patterns "*.cfz". The text
    // is cut at the '(' at index 4, giving "配置文件 (*.cfz)". A filter without '|' is returned
    // unchanged.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    QString patterns = parts[1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString text = parts[0];
    const int paren = text.indexOf(QLatin1Char('('));
    // A '(' at position 0 leaves the text whole, because cutting there would leave it empty.
    if (paren > 0)
        text = text.left(paren);
    return QStringLiteral("%1 (%2)").arg(text, patterns);
}

bool isOffList(const QComboBox* box)
{
    // Only a non-editable box whose first item is kOff counts. An editable box holding that text
    // is treated as ordinary text.
    return box->count() > 0 && box->itemText(0) == kOff && !box->isEditable();
}

QString comboText(const QComboBox* box)
{
    // The off item (index 0) and no selection (-1) both read as an empty name.
    if (isOffList(box))
        return box->currentIndex() <= 0 ? QString() : box->currentText();
    return box->currentText();
}

void setComboText(QComboBox* box, const QString& text)
{
    // An editable box always shows the given text, including one absent from its items. A matching
    // item is selected first so that the index agrees with the text.
    if (box->isEditable()) {
        const int index = box->findText(text);
        if (index >= 0)
            box->setCurrentIndex(index);
        box->setEditText(text);
        return;
    }
    // On a non-editable box an empty text selects the off item. A name that is not found selects
    // the off item on an off list, and clears the selection otherwise.
    const int index = text.isEmpty() && isOffList(box) ? 0 : box->findText(text);
    // A stored name that is not offered shows as off (the setting stays unless changed).
    box->setCurrentIndex(index >= 0 ? index : (isOffList(box) ? 0 : -1));
}

void refill(QComboBox* box, const QStringList& items, bool withOff)
{
    // The blocker lasts through clear, addItems and setComboText, so no preview or live-settings
    // handler sees the box emptied or half filled.
    const QSignalBlocker block(box);
    // The choice survives the rebuild by its text, not its index, so it still holds when files are
    // added to or removed from the folder.
    const QString current = box->currentText();
    box->clear();
    if (withOff)
        box->addItem(kOff);
    box->addItems(items);
    setComboText(box, current);
}

// The controls whose values live outside any widget of this dialog.
bool isExtraControl(const SetupBinding& b)
{
    // The values of these keys, and of every Lines binding, are kept in m_extraValues and edited
    // through hooks such as winnerOptions and editShortcutApplications.
    static const QStringList keys = {
        QStringLiteral("WinnerListKind"),      QStringLiteral("WinnerListMode"),
        QStringLiteral("WinnerListRollStep"),  QStringLiteral("WinnerListTopSotp"),
        QStringLiteral("WinnerListAutoClose"), QStringLiteral("WinnerListWidthR"),
        QStringLiteral("WinnerListHeightR"),   QStringLiteral("WinnerListX"),
        QStringLiteral("WinnerListY"),         QStringLiteral("WinnerListImageWidth"),
        QStringLiteral("WinnerListImageCaption"), QStringLiteral("WinnerTopPicture"),
        QStringLiteral("WinnerBottomPicture"), QStringLiteral("WinnerTitleFormat"),
        QStringLiteral("RandomDefaultList"),   QStringLiteral("SpecificSwitchMode"),
        QStringLiteral("AutoDelSpecificList")};
    return b.storage == SetupStorage::Lines || keys.contains(b.key);
}

} // namespace

TfrmSetup::TfrmSetup(const SetupContext& context, SetupHooks hooks, QWidget* parent)
    : QDialog(parent), m_ctx(context), m_hooks(std::move(hooks)), m_templates(context.folders.templatesFolder())
{
    setWindowTitle(QStringLiteral("系统选项设置"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    // The pages create the widgets that the rest of the constructor uses, so they are built first.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(buildLookPage(), QStringLiteral("界面(&G)"));
    PageControl1->addTab(buildPrizePage(), QStringLiteral("奖项(&P)"));
    PageControl1->addTab(buildTextPage(), QStringLiteral("抽奖显示(&D)"));
    PageControl1->addTab(buildWinnerPage(), QStringLiteral("中奖显示(&W)"));
    PageControl1->addTab(buildMusicPage(), QStringLiteral("音乐(&M)"));
    PageControl1->addTab(buildExtensionPage(), QStringLiteral("扩展功能(&E)"));
    PageControl1->addTab(buildAdvancedPage(), QStringLiteral("高级(&A)"));
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btApply = new QPushButton(QStringLiteral("应用(&U)"), this);
    btCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    for (QPushButton* b : {btOK, btApply, btCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // With a single screen the box stays disabled, and btApplyClick then never passes its state to
    // setExtendedMonitor.
    ckDispInExpandMonitor->setEnabled(QGuiApplication::screens().size() > 1);
    // tmMusic is created before connectLiveChanges, which connects it. Its 100 ms ticks run
    // musicTick while a preview plays.
    tmMusic = new QTimer(this);
    tmMusic->setInterval(100);

    // Each hook left empty gets a default built on Qt dialogs, so callers, tests for example, can
    // replace any of them.
    if (!m_hooks.saveFile)
        m_hooks.saveFile = [this](const QString& title, const QString& filter, const QString& name) {
            return QFileDialog::getSaveFileName(this, title, name, qtFilter(filter));
        };
    if (!m_hooks.openFile)
        m_hooks.openFile = [this](const QString& title, const QString& filter) {
            return QFileDialog::getOpenFileName(this, title, QString(), qtFilter(filter));
        };
    if (!m_hooks.browseFolder)
        m_hooks.browseFolder = [this](const QString& title) { return QFileDialog::getExistingDirectory(this, title); };
    if (!m_hooks.chooseFont)
        m_hooks.chooseFont = [this](TFontData& font) {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, font.toQFont(), this);
            if (ok)
                font = TFontData::fromQFont(chosen, font.Color);
            return ok;
        };
    if (!m_hooks.confirmPassword)
        m_hooks.confirmPassword = [this](const QString& typed) {
            TfrmCheckPassword check(m_ctx.prompts, this);
            return check.confirm(typed);
        };
    if (!m_hooks.choosePicture)
        m_hooks.choosePicture = [this] {
            return QFileDialog::getOpenFileName(this, QString(), QString(),
                                                QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.bmp *.gif)"));
        };

    // The manager is handed saveFile and openFile, so their defaults are filled in before it is
    // built.
    m_templateManager = std::make_unique<TemplateManager>(
        m_templates, m_ctx.prompts,
        TemplateManager::Dialogs{m_hooks.design, m_hooks.saveFile, m_hooks.openFile});

    // This must run before any apply, because btApplyClick finds the password entries in the
    // changed map by the fields' object names, which are set here.
    registerControls();
    connectLiveChanges();

    // What has no window yet stays disabled.
    btEditTemplate->setEnabled(bool(m_hooks.design));
    btNewTemplate->setEnabled(bool(m_hooks.design));
    btSceneOptions->setEnabled(bool(m_hooks.sceneOptions));
    btWinnerOptions->setEnabled(bool(m_hooks.winnerOptions));
    for (QPushButton* b : {btFontEffect, btFontEffect2, btFontEffect3})
        b->setEnabled(bool(m_hooks.editFontEffect));
    btShortCutApplic->setEnabled(bool(m_hooks.editShortcutApplications));
    btMusicApplic->setEnabled(bool(m_hooks.editShortcutApplications));
    btPlayer->setEnabled(bool(m_hooks.showPlayer));
    btExport->setEnabled(bool(m_hooks.exportPackage));
    btImport->setEnabled(bool(m_hooks.importPackage));
}

TfrmSetup::~TfrmSetup() = default;

// #name turns the member name into the key, so each binding's control name must be spelled exactly
// like its member.
#define REG(name) m_controls.insert(QStringLiteral(#name), name)

void TfrmSetup::registerControls()
{
    REG(cbThemeSkin); REG(tbThemeSkinHue); REG(cbBackgroundPicture); REG(cbBackPictureMode);
    REG(edMainTitle); REG(edSubTitle); REG(cbHideTaskBar); REG(cbSceneTemplate);
    REG(cbLotteryOrder); REG(cbDefaultPicture); REG(ckEachOnce);
    REG(cbLotteryDispMode); REG(tbRefreshSpeed); REG(cbExpandDisplayArea); REG(ckCaptionVisible);
    REG(ckCaptionInOutside); REG(cbFontSize); REG(btFontEffect); REG(clTextListColor); REG(tbTextListAlpha);
    REG(edTextListSpacing); REG(cbTextListNoStyle); REG(ckReplaceEnabled); REG(edReplaceStart);
    REG(edReplaceEnd); REG(edReplaceChar); REG(ckInterceptEnabled); REG(edInterceptStart);
    REG(edInterceptEnd); REG(ckWinnerListNotFormat); REG(cbTextListAlign); REG(cbTextListLayout);
    REG(edTextListOffsetX); REG(edTextListOffsetY);
    REG(cbFontSize3); REG(btFontEffect3); REG(clTitleColor1); REG(clTitleColor2); REG(tbTitleAlpha);
    REG(cbTitleStyle); REG(cbFontSize2); REG(btFontEffect2); REG(clListColor1); REG(tbListAlpha1);
    REG(clListColor2); REG(tbListAlpha2); REG(cbListStyle); REG(cbListAlign); REG(ckListRecNo);
    REG(edWinnerListMaxCols); REG(clBackColor); REG(tbBackAlpha);
    REG(cbStartMusic); REG(cbEndMusic); REG(cbWinnerMusic); REG(cbBackMusic); REG(ckBackMusicLoop);
    REG(ckAutoPrintEnabled); REG(cbAutoPrintMode); REG(edAutoPrintCopies); REG(cbAutoExportEnabled);
    REG(cbAutoExportMode); REG(edAutoExportPath); REG(ckAutoStopEnabled); REG(dtpAutoStopTime);
    REG(ckNotContinueState); REG(edStopMinInterval); REG(edContinueMinInterval); REG(edMaxDisplayCount);
    REG(edAdminPassword); REG(edUserPassword); REG(CheckBox1); REG(dtpLockWaitTime); REG(CheckBox2);
    REG(CheckBox3); REG(CheckBox4); REG(CheckBox5); REG(ckHidePrizeAdvancedBt); REG(ShortCutInspector);
    REG(btShortCutApplic);
    // Object names equal the keys, which lets code go from a widget back to its binding name.
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it)
        it.value()->setObjectName(it.key());
}

#undef REG

TFontData* TfrmSetup::workingFont(int which)
{
    // Slot 1 is the rolling-text font, 2 the list font, and any other number the title font.
    return which == 1 ? &textFont : which == 2 ? &listFont : &titleFont;
}

QString* TfrmSetup::workingEffect(int which)
{
    return which == 1 ? &textEffect : which == 2 ? &listEffect : &titleEffect;
}

static int fontSlot(const QString& control)
{
    // Example: "cbFontSize3" gives 3, "btFontEffect2" gives 2 and "btFontEffect" gives 1.
    return control.endsWith(QLatin1Char('2')) ? 2 : control.endsWith(QLatin1Char('3')) ? 3 : 1;
}

QString TfrmSetup::passwordValue(const QLineEdit* field) const
{
    // An untouched field that still shows the placeholder returns the stored value, so it matches
    // m_loaded and counts as unchanged.
    const QString stored = m_passwordStored.value(field);
    if (!stored.isEmpty() && field->text() == kPasswordPlaceholder)
        return stored;
    return field->text();   // empty: no password; else the typed text, hashed on apply
}

SetupValues TfrmSetup::controlValues() const
{
    SetupValues values;
    // The map has one entry per binding. An extra control absent from m_extraValues gets a null
    // QVariant.
    for (const SetupBinding& b : setupBindings()) {
        // Lines bindings are always extra, so the Lines case in the switch is never reached from
        // here.
        if (isExtraControl(b)) {
            values.insert(b.control, m_extraValues.value(b.control));
            continue;
        }
        QWidget* w = m_controls.value(b.control);
        QVariant v;
        // The static_casts rely on each binding's storage kind matching the widget actually
        // registered under its control name.
        switch (b.storage) {
        case SetupStorage::Index: v = static_cast<QComboBox*>(w)->currentIndex(); break;
        case SetupStorage::Position: v = static_cast<QSlider*>(w)->value(); break;
        case SetupStorage::Value: v = static_cast<TUpDownEdit*>(w)->Value(); break;
        case SetupStorage::Text:
            if (auto* box = qobject_cast<QComboBox*>(w))
                v = comboText(box);
            else
                v = static_cast<QLineEdit*>(w)->text();
            break;
        case SetupStorage::Checked: v = static_cast<QCheckBox*>(w)->isChecked(); break;
        case SetupStorage::Colour: v = static_cast<TColorBox*>(w)->color(); break;
        case SetupStorage::Time: v = static_cast<QTimeEdit*>(w)->time(); break;
        case SetupStorage::Font:
            // workingFont is non-const, so the const_cast is only there to call it. The font is
            // only read.
            v = fontToText(*const_cast<TfrmSetup*>(this)->workingFont(fontSlot(b.control)));
            break;
        case SetupStorage::Effect: v = *const_cast<TfrmSetup*>(this)->workingEffect(fontSlot(b.control)); break;
        case SetupStorage::Password: v = passwordValue(static_cast<QLineEdit*>(w)); break;
        case SetupStorage::ShortCuts: v = shortcutsShown().toText(); break;
        case SetupStorage::Lines: break;
        }
        values.insert(b.control, v);
    }
    return values;
}

void TfrmSetup::setControlValue(const QString& control, const QVariant& value)
{
    // An unknown control name is ignored.
    const SetupBinding* b = findSetupBinding(control);
    if (!b)
        return;
    if (isExtraControl(*b)) {
        m_extraValues.insert(control, value);
        return;
    }
    QWidget* w = m_controls.value(control);
    switch (b->storage) {
    case SetupStorage::Index: {
        auto* box = static_cast<QComboBox*>(w);
        const int index = value.toInt();
        // An index at or beyond the item count clears the selection instead of selecting nothing
        // valid.
        box->setCurrentIndex(index < box->count() ? index : -1);
        break;
    }
    case SetupStorage::Position: static_cast<QSlider*>(w)->setValue(value.toInt()); break;
    case SetupStorage::Value: static_cast<TUpDownEdit*>(w)->setValue(value.toInt()); break;
    case SetupStorage::Text:
        if (auto* box = qobject_cast<QComboBox*>(w))
            setComboText(box, value.toString());
        else
            static_cast<QLineEdit*>(w)->setText(value.toString());
        break;
    case SetupStorage::Checked: static_cast<QCheckBox*>(w)->setChecked(value.toBool()); break;
    // A colour outside the palette gets its own item through TColorBox::setColor.
    case SetupStorage::Colour: static_cast<TColorBox*>(w)->setColor(value.toInt()); break;
    case SetupStorage::Time: static_cast<QTimeEdit*>(w)->setTime(value.toTime()); break;
    case SetupStorage::Font: {
        const int slot = fontSlot(control);
        // The text is parsed into the working font of the slot named by the control, and its size
        // and colour boxes then show it.
        fontFromText(value.toString(), *workingFont(slot));
        fontToControls(slot);
        break;
    }
    case SetupStorage::Effect: *workingEffect(fontSlot(control)) = value.toString(); break;
    case SetupStorage::Password: {
        auto* field = static_cast<QLineEdit*>(w);
        // The stored value is kept aside and never shown. The field shows the placeholder when a
        // value is stored and stays empty when none is.
        m_passwordStored.insert(field, value.toString());
        field->setText(value.toString().isEmpty() ? QString() : kPasswordPlaceholder);
        break;
    }
    case SetupStorage::ShortCuts:
        // The parsed list goes into m_shortcuts, which the inspector shows after UpdateValues.
        m_shortcuts.fromText(value.toString());
        ShortCutInspector->UpdateValues();
        break;
    case SetupStorage::Lines: break;
    }
}

void TfrmSetup::fontToControls(int which)
{
    const TFontData& font = *workingFont(which);
    QComboBox* size = which == 1 ? cbFontSize : which == 2 ? cbFontSize2 : cbFontSize3;
    TColorBox* color = which == 1 ? clFontColor : which == 2 ? clFontColor2 : clFontColor3;
    // Blocking the size box keeps editTextChanged from setting the font size again and redrawing.
    // setColor blocks the colour box itself.
    const QSignalBlocker sizeBlock(size);
    size->setEditText(QString::number(font.size()));
    color->setColor(font.Color);
}

TShortCutList TfrmSetup::shortcutsShown() const
{
    // Returns a copy, so callers cannot change the list the inspector shows.
    return m_shortcuts;
}

void TfrmSetup::loadShortcuts()
{
    // Shortcuts are loaded from the settings directly. loadControls skips their entry in the
    // loaded values and calls this last.
    setControlValue(QStringLiteral("ShortCutInspector"), m_ctx.settings.ShortCutList.toText());
}

// ---- Showing ----------------------------------------------------------------------------

void TfrmSetup::showEvent(QShowEvent* event)
{
    // A spontaneous show, such as one coming from the window system, does not restart the timer.
    // The zero-interval timer draws once the event loop has run the layout.
    QDialog::showEvent(event);
    // The previews fit their boxes, which have their sizes only once laid out.
    if (!event->spontaneous())
        m_previewTimer->start();
}

void TfrmSetup::fillLists()
{
    // The skins are cleared and re-added rather than refilled by text. loadControls sets the skin
    // by its index afterwards.
    const QSignalBlocker skinBlock(cbThemeSkin);
    cbThemeSkin->clear();
    for (const TThemeSkin& skin : themeSkins())
        cbThemeSkin->addItem(skin.name);
    QStringList items;
    // items is reused for every folder and cleared before each new listing.
    ListFolder(items, m_ctx.folders.mediaFolder(), ListPictures);
    refill(cbBackgroundPicture, items, false);
    refill(cbSceneTemplate, m_templates.list(), false);
    items.clear();
    ListFolder(items, m_ctx.folders.prizeFolder(), ListPictures);
    refill(cbDefaultPicture, items, false);
    for (QComboBox* list : {cbStartMusic, cbEndMusic, cbWinnerMusic, cbBackMusic}) {
        items.clear();
        ListAudio(items, musicFolderOf(list));
        // Only the music lists get the off item first.
        refill(list, items, true);
    }
}

QString TfrmSetup::musicFolderOf(const QComboBox* list) const
{
    if (list == cbStartMusic)
        return m_ctx.folders.startMusicFolder();
    if (list == cbEndMusic)
        return m_ctx.folders.endMusicFolder();
    // Winner music and background music share the general music folder.
    return m_ctx.folders.musicFolder();
}

void TfrmSetup::keepValues()
{
    // Keeps the settings that live handlers or hooks write to while the dialog is open, so
    // restoreKeptValues can put them back on cancel.
    const TSettings& s = m_ctx.settings;
    m_kept.themeSkin = s.ThemeSkin;
    m_kept.themeSkinHue = s.ThemeSkinHue;
    m_kept.hideSceneObjects = s.HideSceneObjects;
    m_kept.sceneTextOption = s.SceneTextOption;
    m_kept.backPictureMode = s.BackPictureMode;
    m_kept.mainTitle = s.MainTitle;
    m_kept.subTitle = s.SubTitle;
    m_kept.shortcuts = s.ShortCutList;
    m_kept.randomDefaultList = s.RandomDefaultList;
    m_kept.specificSwitchMode = s.SpecificSwitchMode;
    m_kept.autoDelSpecificList = s.AutoDelSpecificList;
}

void TfrmSetup::restoreKeptValues()
{
    // Writes back exactly the fields that keepValues took.
    TSettings& s = m_ctx.settings;
    s.ThemeSkin = m_kept.themeSkin;
    s.ThemeSkinHue = m_kept.themeSkinHue;
    s.HideSceneObjects = m_kept.hideSceneObjects;
    s.SceneTextOption = m_kept.sceneTextOption;
    s.BackPictureMode = m_kept.backPictureMode;
    s.MainTitle = m_kept.mainTitle;
    s.SubTitle = m_kept.subTitle;
    s.ShortCutList = m_kept.shortcuts;
    s.RandomDefaultList = m_kept.randomDefaultList;
    s.SpecificSwitchMode = m_kept.specificSwitchMode;
    s.AutoDelSpecificList = m_kept.autoDelSpecificList;
}

void TfrmSetup::loadControls()
{
    // Values come from the settings, not from the controls, so an unapplied change from an earlier
    // showing is dropped.
    const SetupValues values = loadSetupValues(m_ctx.settings);
    // The display mode first: its rule may move the vertical alignment, which then
    // shows its stored value.
    setControlValue(QStringLiteral("cbLotteryDispMode"), values.value(QStringLiteral("cbLotteryDispMode")));
    // m_filling is set during prepare, which makes the connected handler skip, so the rule is run
    // here directly.
    cbLotteryDispModeChange();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key() != QLatin1String("cbLotteryDispMode") && it.key() != QLatin1String("ShortCutInspector"))
            setControlValue(it.key(), it.value());
    // The caption options follow ckCaptionVisible, which the display-mode rule enabled or
    // disabled.
    ckCaptionInOutside->setEnabled(ckCaptionVisible->isEnabled());
    loadShortcuts();
}

void TfrmSetup::prepare()
{
    // Order matters. m_filling stops the live handlers from writing to the settings while the
    // lists and values load. keepValues runs before loading, and m_loaded is taken only after
    // every rule has changed the controls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_previewOn = false;
    m_filling = true;
    fillLists();
    keepValues();
    loadControls();
    prizePage->fill(m_ctx.prizes.prizes);
    // Without the hook the box starts unchecked.
    ckDispInExpandMonitor->setChecked(m_hooks.extendedMonitorOn && m_hooks.extendedMonitorOn());
    stopMusicPreview();
    // setChecked emits toggled only when the state changes, so each group's enabled state is set
    // explicitly here.
    for (QCheckBox* head : {ckAutoPrintEnabled, cbAutoExportEnabled, ckAutoStopEnabled})
        groupSwitchClick(head);
    updateTemplateButtons();
    // This baseline is what btApplyClick compares against, so values moved by the rules above do
    // not count as operator changes.
    m_loaded = controlValues();
    m_filling = false;
    // The sample text is set only once, from the longest number if the hook gives one, and is
    // otherwise a fixed phrase. A text set through setSampleText survives later calls.
    if (m_sampleText.isEmpty()) {
        m_sampleText = m_hooks.longestNumber ? m_hooks.longestNumber() : QString();
        if (m_sampleText.isEmpty())
            m_sampleText = QStringLiteral("抽奖文字样式");
    }
    // m_previewOn is cleared at the start and set again here, just before the three previews are
    // drawn once.
    m_previewOn = true;
    drawScenePreview();
    drawTextPreview();
    drawWinnerPreview();
    QApplication::restoreOverrideCursor();
}

void TfrmSetup::setSampleText(const QString& text)
{
    m_sampleText = text;
    drawTextPreview();
}

// ---- Live changes and rules --------------------------------------------------------------

void TfrmSetup::connectLiveChanges()
{
    TSettings& s = m_ctx.settings;
    // The skin goes into the settings at once, so the main window can follow through skinChanged.
    // An index of -1, as from clearing the box, is ignored.
    connect(cbThemeSkin, &QComboBox::currentIndexChanged, this, [this, &s](int index) {
        if (m_filling || index < 0)
            return;
        s.ThemeSkin = quint8(index);
        if (m_hooks.skinChanged)
            m_hooks.skinChanged();
        drawScenePreview();
    });
    // The hue is written and reported on every step, but while the slider is dragged the preview
    // waits for sliderReleased.
    connect(tbThemeSkinHue, &QSlider::valueChanged, this, [this, &s](int value) {
        if (m_filling)
            return;
        s.ThemeSkinHue = value;
        if (m_hooks.skinChanged)
            m_hooks.skinChanged();
        if (!tbThemeSkinHue->isSliderDown())
            drawScenePreview();
    });
    connect(tbThemeSkinHue, &QSlider::sliderReleased, this, [this] { drawScenePreview(); });
    connect(edMainTitle, &QLineEdit::textChanged, this, [this, &s](const QString& text) {
        if (!m_filling)
            s.MainTitle = text;
    });
    connect(edSubTitle, &QLineEdit::textChanged, this, [this, &s](const QString& text) {
        if (!m_filling)
            s.SubTitle = text;
    });
    connect(cbBackPictureMode, &QComboBox::currentIndexChanged, this, [this, &s](int index) {
        if (m_filling || index < 0)
            return;
        s.BackPictureMode = quint8(index);
        drawScenePreview();
    });
    connect(cbBackgroundPicture, &QComboBox::currentTextChanged, this, [this] { drawScenePreview(); });
    // Keeps the template buttons and menu in step with whether a template is chosen.
    connect(cbSceneTemplate, &QComboBox::currentIndexChanged, this, [this] {
        updateTemplateButtons();
        drawScenePreview();
    });

    // The rule may change the layout box, whose own handler then redraws the text preview.
    connect(cbLotteryDispMode, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cbLotteryDispModeChange();
    });
    connect(ckCaptionVisible, &QCheckBox::clicked, this, [this] { ckCaptionVisibleClick(); });
    for (QCheckBox* head : {ckAutoPrintEnabled, cbAutoExportEnabled, ckAutoStopEnabled})
        connect(head, &QCheckBox::toggled, this, [this, head] { groupSwitchClick(head); });
    // activated fires only on the operator's pick, so resetting the box to 0 in
    // cbSelectStyleChange does not run it again.
    connect(cbSelectStyle, &QComboBox::activated, this, [this](int index) { cbSelectStyleChange(index); });

    // Fonts and effects.
    const QList<std::tuple<int, QComboBox*, TColorBox*, QPushButton*, QPushButton*>> fonts = {
        {1, cbFontSize, clFontColor, btSetFont, btFontEffect},
        {2, cbFontSize2, clFontColor2, btSetFont2, btFontEffect2},
        {3, cbFontSize3, clFontColor3, btSetFont3, btFontEffect3},
    };
    for (const auto& [which, size, color, setFont, effect] : fonts) {
        // Lambdas cannot capture structured bindings before C++20, so the slot number is copied
        // into a plain variable.
        const int slot = which;
        connect(size, &QComboBox::editTextChanged, this, [this, slot](const QString& text) {
            bool ok = false;
            const int points = text.toInt(&ok);
            // Text that is not a number, or a size outside 4 to 200 points, is ignored and the
            // font keeps its size. Typing "12" passes through "1", which is ignored, before 12 is
            // taken.
            if (!ok || points < 4 || points > 200)
                return;
            workingFont(slot)->setSize(points);
            // Slot 1 feeds the rolling-text preview. Slots 2 and 3 feed the winner preview.
            slot == 1 ? drawTextPreview() : drawWinnerPreview();
        });
        connect(color, &TColorBox::colorChanged, this, [this, slot](TColor c) {
            workingFont(slot)->Color = c;
            slot == 1 ? drawTextPreview() : drawWinnerPreview();
        });
        connect(setFont, &QPushButton::clicked, this, [this, slot] { btSetFontClick(slot); });
        connect(effect, &QPushButton::clicked, this, [this, slot] { btFontEffectClick(slot); });
    }
    connect(btFontSizeHelp, &QPushButton::clicked, this,
            [this] { m_ctx.prompts.ShowTip(cbFontSize, 0, cbFontSize->toolTip()); });

    // What redraws the rolling text preview, and the winner list preview.
    auto text = [this] { drawTextPreview(); };
    auto winner = [this] { drawWinnerPreview(); };
    for (QComboBox* box : {cbTextListNoStyle, cbTextListAlign, cbTextListLayout})
        connect(box, &QComboBox::currentIndexChanged, this, text);
    for (TUpDownEdit* field : {edTextListSpacing, edReplaceStart, edReplaceEnd, edInterceptStart, edInterceptEnd,
                               edTextListOffsetX, edTextListOffsetY})
        connect(field, &TUpDownEdit::OnChange, this, text);
    for (QCheckBox* box : {ckReplaceEnabled, ckInterceptEnabled})
        connect(box, &QCheckBox::toggled, this, text);
    connect(edReplaceChar, &QLineEdit::textChanged, this, text);
    connect(clTextListColor, &TColorBox::colorChanged, this, text);
    connect(tbTextListAlpha, &QSlider::sliderReleased, this, text);
    // As with the hue, a drag redraws only on release, while keyboard and code changes redraw at
    // once.
    connect(tbTextListAlpha, &QSlider::valueChanged, this, [this] {
        if (!tbTextListAlpha->isSliderDown())
            drawTextPreview();
    });
    for (TColorBox* box : {clTitleColor1, clTitleColor2, clListColor1, clListColor2, clBackColor})
        connect(box, &TColorBox::colorChanged, this, winner);
    for (QComboBox* box : {cbTitleStyle, cbListStyle, cbListAlign})
        connect(box, &QComboBox::currentIndexChanged, this, winner);
    // The track bars are cast to QSlider* so the initializer list has one element type.
    for (QSlider* bar : {static_cast<QSlider*>(tbTitleAlpha), static_cast<QSlider*>(tbListAlpha1),
                         static_cast<QSlider*>(tbListAlpha2), static_cast<QSlider*>(tbBackAlpha)}) {
        connect(bar, &QSlider::sliderReleased, this, winner);
        connect(bar, &QSlider::valueChanged, this, [this, bar] {
            if (!bar->isSliderDown())
                drawWinnerPreview();
        });
    }
    connect(ckListRecNo, &QCheckBox::toggled, this, winner);
    connect(edWinnerListMaxCols, &TUpDownEdit::OnChange, this, winner);

    // Commands.
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btApply, &QPushButton::clicked, this, [this] { btApplyClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    // The numbers match the cases of templateCommand.
    connect(btEditTemplate, &QPushButton::clicked, this, [this] { templateCommand(0); });
    connect(btNewTemplate, &QPushButton::clicked, this, [this] { templateCommand(1); });
    connect(btTemplateMenu, &QPushButton::clicked, this, [this] {
        pmTemplate->popup(btTemplateMenu->mapToGlobal(QPoint(0, btTemplateMenu->height())));
    });
    connect(btSceneOptions, &QPushButton::clicked, this, [this] { btSceneOptionsClick(); });
    connect(btWinnerOptions, &QPushButton::clicked, this, [this] { btWinnerOptionsClick(); });
    connect(btShortCutApplic, &QPushButton::clicked, this, [this] { btShortCutApplicClick(0); });
    connect(btMusicApplic, &QPushButton::clicked, this, [this] { btShortCutApplicClick(2); });
    connect(btExport, &QPushButton::clicked, this, [this] { btExportClick(); });
    connect(btImport, &QPushButton::clicked, this, [this] { btImportClick(); });
    connect(btCustomBackground, &QPushButton::clicked, this, [this] { btCustomBackgroundClick(); });
    connect(btCustomPrizePicture, &QPushButton::clicked, this, [this] {
        // The picture is copied into the prize folder under its own file name, then the list is
        // reread and the copy selected.
        const QString file = m_hooks.choosePicture();
        if (file.isEmpty())
            return;
        const QString name = QFileInfo(file).fileName();
        QString error;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)
            || !writeFileAtomically(m_ctx.folders.prizeFolder() + name, in.readAll(), &error)) {
            // If opening failed, the write was never tried and the file's error text is shown.
            // Otherwise the write's error is shown.
            m_ctx.prompts.InfoBox(error.isEmpty() ? in.errorString() : error, MessageIcon::Error);
            return;
        }
        QStringList items;
        ListFolder(items, m_ctx.folders.prizeFolder(), ListPictures);
        refill(cbDefaultPicture, items, false);
        setComboText(cbDefaultPicture, name);
    });
    connect(btBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = m_hooks.browseFolder(QStringLiteral("请选择文件夹"));
        if (!folder.isEmpty())
            edAutoExportPath->setText(folder);
    });
    connect(btMaxDisplayHelp, &QPushButton::clicked, this, [this] {
        m_ctx.prompts.ShowTip(edMaxDisplayCount, 0,
                              QStringLiteral("设置该值可以限制屏幕滚动显示的号码个数，但不会影响实际出奖人数\r"
                                             "（例如要抽100人，屏幕只滚动显示20人，实际会抽取100人）。"));
    });
    // The filter handles focus-out on the export path, dragging and resizing of the previews, and
    // resizing of the shortcut grid.
    edAutoExportPath->installEventFilter(this);
    imgText->installEventFilter(this);
    imgWinner->installEventFilter(this);
    imgScene->installEventFilter(this);
    ShortCutInspector->installEventFilter(this);
    // One single-shot, zero-interval timer merges a burst of show and resize events into one
    // redraw of the scene and winner previews.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(0);
    connect(m_previewTimer, &QTimer::timeout, this, [this] {
        drawScenePreview();
        drawWinnerPreview();
    });

    // The music preview.
    connect(tmMusic, &QTimer::timeout, this, [this] { musicTick(); });
    connect(btPlay, &QPushButton::clicked, this, [this] {
        // The timer restarts only when Resume reports success.
        if (m_ctx.player && m_ctx.player->Resume())
            tmMusic->start();
    });
    connect(btPause, &QPushButton::clicked, this, [this] {
        if (m_ctx.player)
            m_ctx.player->Pause();
    });
    connect(btStop, &QPushButton::clicked, this, [this] {
        if (m_ctx.player)
            m_ctx.player->Stop();
    });
    connect(btPlayer, &QPushButton::clicked, this, [this] {
        if (m_hooks.showPlayer)
            m_hooks.showPlayer();
    });
    // Position ticks stop while the slider is held. On release the player seeks to the slider's
    // value and the ticks start again.
    connect(tbPosition, &QSlider::sliderPressed, tmMusic, &QTimer::stop);
    connect(tbPosition, &QSlider::sliderReleased, this, [this] {
        if (m_ctx.player)
            m_ctx.player->SeekMs(tbPosition->value());
        tmMusic->start();
    });
}

void TfrmSetup::cbLotteryDispModeChange()
{
    // Index 1 is the picture mode. It enables the caption options and forces layout 2, while every
    // other mode forces layout 0.
    const bool pictures = cbLotteryDispMode->currentIndex() == 1;
    ckCaptionVisible->setEnabled(pictures);
    ckCaptionInOutside->setEnabled(pictures);
    if (!pictures && cbTextListLayout->currentIndex() != 0)
        cbTextListLayout->setCurrentIndex(0);
    else if (pictures && cbTextListLayout->currentIndex() != 2)
        cbTextListLayout->setCurrentIndex(2);
    drawTextPreview();
}

void TfrmSetup::ckCaptionVisibleClick()
{
    // Checked stores 0 and unchecked stores 1.
    m_extraValues.insert(QStringLiteral("cbWinnerListImageCaption"), ckCaptionVisible->isChecked() ? 0 : 1);
}

void TfrmSetup::groupSwitchClick(QCheckBox* head)
{
    // Every direct child of the head's parent follows the head, except the head itself and labels,
    // which stay enabled.
    QWidget* group = head->parentWidget();
    const bool on = head->isChecked();
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != head && !qobject_cast<QLabel*>(child))
            child->setEnabled(on);
}

bool TfrmSetup::edAutoExportPathExit()
{
    // An empty path is filled with a default even when the field is disabled.
    if (edAutoExportPath->text().isEmpty())
        edAutoExportPath->setText(QStringLiteral("D:\\"));
    // A disabled field is accepted without checking that the folder exists.
    if (!edAutoExportPath->isEnabled())
        return true;
    const QString path = edAutoExportPath->text();
    // A missing folder keeps the focus in the field. The result is not used by eventFilter.
    if (!QDir(path).exists()) {
        m_ctx.prompts.InfoBox(QStringLiteral("文件夹 \"") + path + QStringLiteral("\" 不存在！"));
        edAutoExportPath->setFocus();
        return false;
    }
    return true;
}

void TfrmSetup::cbSelectStyleChange(int index)
{
    // Index 0 is no choice. Indexes 1 to SetupPresets::Count are presets, and higher ones restore
    // the saved settings.
    if (index <= 0)
        return;
    // The preset changes a copy of all current values, and only the controls it names are written
    // back.
    SetupValues values = controlValues();
    if (index <= SetupPresets::Count)
        SetupPresets::apply(index, values);
    else
        SetupPresets::restore(m_ctx.settings, values);
    m_previewOn = false;
    for (const QString& control : SetupPresets::controls())
        setControlValue(control, values.value(control));
    m_previewOn = true;
    // The restore entry is a command rather than a style, so the box goes back to no choice.
    if (index > SetupPresets::Count)
        cbSelectStyle->setCurrentIndex(0);
    drawWinnerPreview();
}

void TfrmSetup::btSetFontClick(int which)
{
    // The font is edited as a copy, so a cancelled dialog leaves the working font unchanged.
    TFontData font = *workingFont(which);
    if (!m_hooks.chooseFont || !m_hooks.chooseFont(font))
        return;
    *workingFont(which) = font;
    fontToControls(which);
    which == 1 ? drawTextPreview() : drawWinnerPreview();
}

void TfrmSetup::btFontEffectClick(int which)
{
    if (!m_hooks.editFontEffect)
        return;
    // Font and effect are both edited as copies, and both are taken only when the hook reports
    // success.
    TFontData font = *workingFont(which);
    QString effect = *workingEffect(which);
    if (!m_hooks.editFontEffect(font, effect))
        return;
    *workingFont(which) = font;
    *workingEffect(which) = effect;
    fontToControls(which);
    which == 1 ? drawTextPreview() : drawWinnerPreview();
}

void TfrmSetup::btSceneOptionsClick()
{
    // Scene options write straight into the settings, which keepValues and restoreKeptValues only
    // partly cover.
    if (m_hooks.sceneOptions && m_hooks.sceneOptions(m_ctx.settings))
        drawScenePreview();
}

void TfrmSetup::btWinnerOptionsClick()
{
    if (m_hooks.winnerOptions && m_hooks.winnerOptions(m_extraValues))
        drawWinnerPreview();
}

void TfrmSetup::btShortCutApplicClick(int kind)
{
    if (!m_hooks.editShortcutApplications)
        return;
    // Kinds 0 and 2 edit the same stored list under "btShortCutApplic".
    QStringList lines = m_extraValues.value(QStringLiteral("btShortCutApplic")).toStringList();
    if (m_hooks.editShortcutApplications(kind, lines))
        m_extraValues.insert(QStringLiteral("btShortCutApplic"), lines);
}

// ---- Passwords ---------------------------------------------------------------------------

void TfrmSetup::passwordEntered(QLineEdit* field)
{
    // Recorded on focus-in, so passwordLeft can tell whether the text changed.
    m_passwordOnEnter.insert(field, field->text());
}

bool TfrmSetup::passwordLeft(QLineEdit* field)
{
    const QString typed = field->text();
    // An empty field, or one unchanged since focus-in (the placeholder included), needs no
    // confirming.
    if (typed.isEmpty() || typed == m_passwordOnEnter.value(field))
        return true;
    // The typed text is recorded before confirming, so leaving the field again without changing it
    // does not ask twice.
    m_passwordOnEnter.insert(field, typed);
    if (m_hooks.confirmPassword(typed))
        return true;
    // A failed confirmation clears the field, resets the record to empty so the next leave passes,
    // and moves the focus back.
    field->clear();
    m_passwordOnEnter.insert(field, QString());
    field->setFocus();
    return false;
}

bool TfrmSetup::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == edAdminPassword || field == edUserPassword)) {
        if (event->type() == QEvent::FocusIn)
            passwordEntered(field);
        else if (event->type() == QEvent::FocusOut)
            passwordLeft(field);
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter in a password field move to the next control and are consumed, so
            // they go no further.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    } else if (watched == edAutoExportPath && event->type() == QEvent::FocusOut) {
        edAutoExportPathExit();
    } else if (watched == ShortCutInspector && event->type() == QEvent::Resize) {
        // The names column as wide as designed, once the grid is wide enough for it.
        // (after the grid's own resize, which clamps it to the old width).
        if (ShortCutInspector->width() > 250 && ShortCutInspector->Splitter() < 125)
            QTimer::singleShot(0, ShortCutInspector, [this] { ShortCutInspector->SetSplitter(125); });
    } else if (event->type() == QEvent::Resize && (watched == imgScene || watched == imgText || watched == imgWinner)) {
        m_previewTimer->start();
    } else if (watched == imgText || watched == imgWinner) {
        // The cast is used only after the event type is checked to be a mouse event.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool text = watched == imgText;
        // A right click on the text preview asks for a new sample text and consumes the click.
        if (event->type() == QEvent::MouseButtonPress && text && mouse->button() == Qt::RightButton) {
            QString sample = m_sampleText;
            if (m_ctx.prompts.InputText(QStringLiteral("更改文字"), QStringLiteral("请输入文字："), sample))
                setSampleText(sample);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragFrom = mouse->position().toPoint();
            static_cast<QWidget*>(watched)->setCursor(Qt::ClosedHandCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            static_cast<QWidget*>(watched)->setCursor(Qt::OpenHandCursor);
        } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            const QPoint now = mouse->position().toPoint();
            QPoint& scroll = text ? m_textScroll : m_winnerScroll;
            const QImage& image = text ? m_textImage : m_winnerImage;
            const QSize box = static_cast<QWidget*>(watched)->size();
            // The view moves opposite to the mouse and is clamped to 0 through image size minus
            // box size. Example: an 800-wide image in a 300-wide box allows x from 0 to 500, and
            // dragging 20 pixels left adds 20 to x.
            scroll -= now - m_dragFrom;
            scroll.setX(std::clamp(scroll.x(), 0, std::max(0, image.width() - box.width())));
            scroll.setY(std::clamp(scroll.y(), 0, std::max(0, image.height() - box.height())));
            m_dragFrom = now;
            showPart(static_cast<QLabel*>(watched), image, scroll);
        }
    }
    // Every event, handled or not, except those consumed above, still reaches the base filter.
    return QDialog::eventFilter(watched, event);
}

// ---- Applying and cancelling -------------------------------------------------------------

bool TfrmSetup::btApplyClick(bool exporting)
{
    // Only what the operator changed is stored: a value a control cannot show (a skin
    // that is gone, a music file not in its folder) stays as it was.
    SetupValues changed;
    // A value counts as changed only when it differs from the m_loaded baseline.
    const SetupValues current = controlValues();
    for (const SetupBinding& b : setupBindings())
        if (current.value(b.control) != m_loaded.value(b.control))
            changed.insert(b.control, current.value(b.control));
    // A typed password is hashed before anything is changed, so a failure changes nothing.
    for (QLineEdit* field : {edAdminPassword, edUserPassword}) {
        const auto it = changed.find(field->objectName());
        // A cleared password stays empty and is stored as no password, without hashing.
        if (it == changed.end() || it->toString().isEmpty())
            continue;
        try {
            *it = PasswordHash::hash(it->toString());
        } catch (const PasswordHash::Error& e) {
            m_ctx.prompts.InfoBox(QString::fromUtf8(e.what()), MessageIcon::Error);
            return false;
        }
    }

    try {
        // Prizes are applied before any setting, so a prize failure returns with the settings
        // unchanged.
        if (!applyPrizeRows(prizePage->rows(), m_ctx.prizes))
            return false;
    } catch (const IniError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    } catch (const DbError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // The page is refilled from the applied prizes, and its selected row is restored by position.
    const int selected = prizePage->selectedRow();
    prizePage->fill(m_ctx.prizes.prizes);
    prizePage->selectRow(selected);

    storeSetupValues(changed, m_ctx.settings);
    // Setting the fields again with the new hash makes them show the placeholder and hold the
    // hash. controlValues then returns the hash, and it matches the new baseline.
    for (QLineEdit* field : {edAdminPassword, edUserPassword})
        if (changed.contains(field->objectName()))
            setControlValue(field->objectName(), changed.value(field->objectName()));
    m_loaded = controlValues();
    if (m_hooks.resetLockTime)
        m_hooks.resetLockTime();
    // An export applies without pushing to the main window or switching monitors.
    if (!exporting && m_hooks.applyToMain)
        m_hooks.applyToMain();
    if (!exporting && m_hooks.setExtendedMonitor && ckDispInExpandMonitor->isEnabled())
        m_hooks.setExtendedMonitor(ckDispInExpandMonitor->isChecked());
    try {
        if (m_hooks.saveSettings)
            m_hooks.saveSettings();
    } catch (const IniError& e) {
        // A save failure returns before keepValues, so a later cancel still restores the values
        // kept before this apply.
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // What was applied is what a later cancel goes back to.
    keepValues();
    return true;
}

void TfrmSetup::btOKClick()
{
    // The dialog closes only when applying succeeded.
    if (btApplyClick())
        accept();
}

void TfrmSetup::btCancelClick()
{
    reject();
}

void TfrmSetup::reject()
{
    // Escape and the close button also come through reject. The live settings are rolled back
    // before the hook is told.
    restoreKeptValues();
    if (m_hooks.optionsRestored)
        m_hooks.optionsRestored();
    stopMusicPreview();
    // QDialog::reject calls done, which stops the preview a second time.
    QDialog::reject();
}

void TfrmSetup::done(int result)
{
    // However the dialog closes, a music preview ends with it.
    stopMusicPreview();
    QDialog::done(result);
}

// ---- Templates ---------------------------------------------------------------------------

QStringList TfrmSetup::templateNames() const
{
    // The names are read from the box in its order, which matches the current index.
    QStringList names;
    for (int i = 0; i < cbSceneTemplate->count(); ++i)
        names << cbSceneTemplate->itemText(i);
    return names;
}

void TfrmSetup::setTemplateChoice(const QStringList& names, int current)
{
    {
        // Blocked so the change handler does not redraw. The caller decides about the preview, and
        // the buttons are updated here.
        const QSignalBlocker block(cbSceneTemplate);
        cbSceneTemplate->clear();
        cbSceneTemplate->addItems(names);
        cbSceneTemplate->setCurrentIndex(current);
    }
    updateTemplateButtons();
}

void TfrmSetup::updateTemplateButtons()
{
    // The menu actions except the separators and import-to-new need a chosen template.
    const bool chosen = cbSceneTemplate->currentIndex() >= 0;
    btEditTemplate->setEnabled(chosen && bool(m_hooks.design));
    const QList<QAction*> actions = pmTemplate->actions();
    for (int i = 0; i < actions.size(); ++i)
        if (!actions[i]->isSeparator() && actions[i]->text() != QStringLiteral("导入到新建模板"))
            actions[i]->setEnabled(chosen);
}

void TfrmSetup::templateCommand(int item)
{
    // The manager may change the names and current index in choice, so the box is rebuilt from it
    // after every command, even when no redraw is asked for.
    TemplateChoice choice{templateNames(), cbSceneTemplate->currentIndex()};
    const QString background = comboText(cbBackgroundPicture);
    bool redraw = false;
    switch (item) {
    case 0: redraw = m_templateManager->edit(choice, background); break;
    case 1: redraw = m_templateManager->create(choice, background); break;
    case 2: redraw = m_templateManager->copy(choice); break;
    case 3: redraw = m_templateManager->remove(choice); break;
    case 4: redraw = m_templateManager->rename(choice); break;
    case 5: redraw = m_templateManager->exportCurrent(choice); break;
    case 6: redraw = m_templateManager->importOver(choice); break;
    case 7: redraw = m_templateManager->importNew(choice); break;
    // An unknown command returns without rebuilding the list.
    default: return;
    }
    setTemplateChoice(choice.names, choice.current);
    if (redraw)
        drawScenePreview();
}

// ---- Pictures and music ------------------------------------------------------------------

void TfrmSetup::btCustomBackgroundClick()
{
    // The picture is copied into the media folder under its own name, the list is reread and the
    // copy is selected.
    const QString file = m_hooks.choosePicture();
    if (file.isEmpty())
        return;
    const QString name = QFileInfo(file).fileName();
    QFile in(file);
    QString error;
    if (!in.open(QIODevice::ReadOnly)
        || !writeFileAtomically(m_ctx.folders.mediaFolder() + name, in.readAll(), &error)) {
        m_ctx.prompts.InfoBox(error.isEmpty() ? in.errorString() : error, MessageIcon::Error);
        return;
    }
    QStringList items;
    ListFolder(items, m_ctx.folders.mediaFolder(), ListPictures);
    refill(cbBackgroundPicture, items, false);
    setComboText(cbBackgroundPicture, name);
    drawScenePreview();
}

void TfrmSetup::btCustomMusicClick(QComboBox* list)
{
    const QString file = m_hooks.openFile(QString(), kAudioFilter);
    if (file.isEmpty())
        return;
    const QString name = QFileInfo(file).fileName();
    QFile in(file);
    QString error;
    // The music folder is created first, since it may not exist yet.
    QDir().mkpath(musicFolderOf(list));
    if (!in.open(QIODevice::ReadOnly) || !writeFileAtomically(musicFolderOf(list) + name, in.readAll(), &error)) {
        m_ctx.prompts.InfoBox(error.isEmpty() ? in.errorString() : error, MessageIcon::Error);
        return;
    }
    QStringList items;
    ListAudio(items, musicFolderOf(list));
    refill(list, items, true);
    setComboText(list, name);
}

void TfrmSetup::btListenClick(QComboBox* list)
{
    if (!m_ctx.player)
        return;
    // Any playing file stops first, so choosing the off item just stops playback.
    m_ctx.player->Stop();
    const QString name = comboText(list);
    if (name.isEmpty())
        return;
    if (!m_ctx.player->PlayFile(musicFolderOf(list) + name, false))
        return;
    lbPlaying->setText(QStringLiteral("正在播放：") + name);
    // The position slider works in milliseconds, up to the file's length.
    tbPosition->setMaximum(int(m_ctx.player->LengthMs()));
    tmMusic->start();
    // One tick at once updates the buttons without waiting 100 ms.
    musicTick();
}

void TfrmSetup::musicTick()
{
    const bool playing = m_ctx.player && m_ctx.player->IsPlaying();
    if (m_ctx.player) {
        // The levels are capped at 32767 before they reach the level bars.
        pbLeft->setValue(std::min(m_ctx.player->LeftLevel(), 32767));
        pbRight->setValue(std::min(m_ctx.player->RightLevel(), 32767));
        if (!tbPosition->isSliderDown())
            tbPosition->setValue(int(m_ctx.player->PositionMs()));
    }
    btPlay->setEnabled(!playing && m_ctx.player && m_ctx.player->HasStream());
    btPause->setEnabled(playing);
    btStop->setEnabled(playing);
    lbPlaying->setVisible(playing);
    tbPosition->setVisible(playing);
    tbPosition->setEnabled(playing);
    // The timer stops itself once playback ends, pause included.
    if (!playing)
        tmMusic->stop();
}

void TfrmSetup::stopMusicPreview()
{
    // The player is stopped only if the preview timer was running.
    const bool previewing = tmMusic->isActive();
    tmMusic->stop();
    if (previewing && m_ctx.player)
        m_ctx.player->Stop();
    for (QWidget* w : {static_cast<QWidget*>(btPlay), static_cast<QWidget*>(btPause),
                       static_cast<QWidget*>(btStop), static_cast<QWidget*>(tbPosition)})
        w->setEnabled(false);
    lbPlaying->clear();
    pbLeft->setValue(0);
    pbRight->setValue(0);
}

// ---- The task package --------------------------------------------------------------------

void TfrmSetup::btExportClick()
{
    if (!m_hooks.exportPackage)
        return;
    // The file is asked for first, so cancelling the file dialog applies nothing.
    const QString file = m_hooks.saveFile(QStringLiteral("导出配置"), kPackageFilter, QString());
    if (file.isEmpty())
        return;
    // The package holds what the dialog shows: nothing is packed when applying failed.
    if (!btApplyClick(true))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool packed = m_hooks.exportPackage(file, &error);
    QApplication::restoreOverrideCursor();
    // An export failure with no error text shows nothing.
    if (packed)
        m_ctx.prompts.InfoBox(TaskPackage::kExportDone);
    else if (!error.isEmpty())
        m_ctx.prompts.InfoBox(error, MessageIcon::Error);
}

void TfrmSetup::btImportClick()
{
    if (!m_hooks.importPackage)
        return;
    const QString file = m_hooks.openFile(QStringLiteral("导入配置"), kPackageFilter);
    if (file.isEmpty())
        return;
    // The music preview stops before the package replaces files.
    stopMusicPreview();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PackFile::UnpackResult result = m_hooks.importPackage(file);
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        // The general error comes first, then one line for each failed entry, then the fixed
        // failure notice.
        QStringList reasons = result.failed;
        if (!result.error.isEmpty())
            reasons.prepend(result.error);
        if (!reasons.isEmpty())
            m_ctx.prompts.InfoBox(reasons.join(QLatin1Char('\n')), MessageIcon::Error);
        m_ctx.prompts.InfoBox(TaskPackage::kImportFailed);
        return;
    }
    m_ctx.prompts.InfoBox(TaskPackage::kImportDone);
    // The restored settings and prizes are what the pages show and what cancelling keeps.
    prepare();
    if (m_hooks.afterImport)
        m_hooks.afterImport();
}
