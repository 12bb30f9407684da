#pragma once

#include "core/AppFolders.h"
#include "core/FontText.h"
#include "core/ShortCutList.h"
#include "packages/PackFile.h"
#include "prizes/PrizeApply.h"
#include "setup/SetupMapping.h"
#include "setup/TemplateFiles.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class Prompts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimeEdit;
class QTimer;
class TBassPlay;
class TColorBox;
class TDFPropertyInspector;
class TEhTrackBar;
class TPrizePage;
class TUpDownEdit;
class TemplateManager;
class TfrmPrizeEdit;
struct TSettings;

// Shows the part of a preview at `scroll` that fits the box (the whole when smaller).
void showPart(QLabel* box, const QImage& image, QPoint scroll);

// The other windows the options dialog opens, and what it asks of the running program.
// Every hook may be left empty: a command whose window is missing stays disabled, and a
// missing dialog hook falls back to the platform's own dialog where one exists.
struct SetupHooks {
    // Live changes while the dialog is open: the main window re-applies its skin (and
    // hue), or its options after a cancel.
    std::function<void()> skinChanged;
    std::function<void()> optionsRestored;
    // Applying: the main scene takes the new settings (not while exporting a package).
    std::function<void()> applyToMain;
    // The split screen on an extended monitor (in memory only, not a setting).
    std::function<bool()> extendedMonitorOn;
    std::function<void(bool on)> setExtendedMonitor;
    // Writes both settings files. Throws IniError.
    std::function<void()> saveSettings;
    // The automatic lock counts from now.
    std::function<void()> resetLockTime;

    // The scene designer on a template and a background; true when it saved.
    std::function<bool(const QString& templateName, const QString& backgroundName)> design;
    // The font effect dialog on a working font and effect; true on OK.
    std::function<bool(TFontData& font, QString& effect)> editFontEffect;
    // The font dialog; true on OK.
    std::function<bool(TFontData& font)> chooseFont;
    // The scene element options ("隐藏界面元件"): edits the record directly; the dialog's
    // cancel puts back what it kept.
    std::function<bool(TSettings& record)> sceneOptions;
    // The winner display options on the dialog's working values of their controls.
    std::function<bool(SetupValues& values)> winnerOptions;
    // The shortcut application editor on a kind (0 music, 1 template) and the lines.
    std::function<bool(int kind, QStringList& lines)> editShortcutApplications;
    // The retype dialog for a new password: true when confirmed (it shows the mismatch
    // message itself).
    std::function<bool(const QString& typed)> confirmPassword;
    // File dialogs (filter "text|patterns"); empty: cancelled.
    std::function<QString(const QString& title, const QString& filter, const QString& name)> saveFile;
    std::function<QString(const QString& title, const QString& filter)> openFile;
    std::function<QString(const QString& title)> browseFolder;
    std::function<QString()> choosePicture;
    // The player window ("音响控制").
    std::function<void()> showPlayer;

    // The task package: packs the application folder's task; restores one (with the
    // stores reloaded in place), then the draw starts over on the restored data.
    std::function<bool(const QString& packageFile, QString* error)> exportPackage;
    std::function<PackFile::UnpackResult(const QString& packageFile)> importPackage;
    std::function<void()> afterImport;

    // The scene as it would look with a template and a background, for the preview.
    std::function<QImage(const QString& templateName, const QString& backgroundName)> sceneImage;
    // The rolling area inside that scene image (empty: the whole image).
    std::function<QRect()> sceneRollingArea;
    // The longest participant number, for the rolling text sample (empty: none).
    std::function<QString()> longestNumber;
};

// What the dialog edits: the settings record, the prize table (through the prize
// page), the files beside the program.
struct SetupContext {
    TSettings& settings;
    AppFolders folders;
    Prompts& prompts;
    PrizeTableTarget prizes;
    TfrmPrizeEdit& prizeEditor;
    TBassPlay* player = nullptr;   // the music preview; null: none
};

// "系统选项设置": almost every option in seven pages, with live previews. Loading and
// applying go through the one control table of SetupMapping; a control the operator
// did not change leaves its setting exactly as it was.
class TfrmSetup final : public QDialog {
    Q_OBJECT
public:
    TfrmSetup(const SetupContext& context, SetupHooks hooks, QWidget* parent = nullptr);
    ~TfrmSetup() override;

    // Fills every page from the settings and the prize table (what showing does).
    void prepare();

    // The values the controls hold now, keyed by control name (passwords: the stored
    // form they would keep; a changed one is marked, see passwordChanged).
    SetupValues controlValues() const;
    // Puts one value into its control (as loading does).
    void setControlValue(const QString& control, const QVariant& value);
    QWidget* control(const QString& name) const { return m_controls.value(name); }

    // "应用(&U)": true when applied; `exporting` leaves the main scene alone.
    bool btApplyClick(bool exporting = false);
    void btOKClick();
    void btCancelClick();

    // Commands.
    void cbLotteryDispModeChange();
    void cbSelectStyleChange(int index);
    void ckCaptionVisibleClick();
    void groupSwitchClick(QCheckBox* head);
    bool edAutoExportPathExit();
    void btSetFontClick(int which);      // 1 text, 2 list, 3 title
    void btFontEffectClick(int which);
    void btSceneOptionsClick();
    void btWinnerOptionsClick();
    void btShortCutApplicClick(int kind);
    void btExportClick();
    void btImportClick();
    void btCustomBackgroundClick();
    void btCustomMusicClick(QComboBox* list);
    void btListenClick(QComboBox* list);
    void templateCommand(int item);      // 0 edit, 1 new, 2.. the template menu items
    // One tick of the music preview's timer: gauges, buttons, position.
    void musicTick();
    void passwordEntered(QLineEdit* field);
    bool passwordLeft(QLineEdit* field);

    // The previews as drawn last.
    QImage scenePreview() const { return m_sceneImage; }
    QImage textPreview() const { return m_textImage; }
    QImage winnerPreview() const { return m_winnerImage; }
    QString sampleText() const { return m_sampleText; }
    void setSampleText(const QString& text);
    void drawScenePreview();
    void drawTextPreview();
    void drawWinnerPreview();

    // The working fonts and effects.
    TFontData textFont, listFont, titleFont;
    QString textEffect, listEffect, titleEffect;

    QTabWidget* PageControl1 = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btCancel = nullptr;

    // "界面(&G)"
    QComboBox* cbThemeSkin = nullptr;
    TEhTrackBar* tbThemeSkinHue = nullptr;
    QComboBox* cbBackgroundPicture = nullptr;
    QComboBox* cbBackPictureMode = nullptr;
    QLineEdit* edMainTitle = nullptr;
    QLineEdit* edSubTitle = nullptr;
    QComboBox* cbHideTaskBar = nullptr;
    QCheckBox* ckDispInExpandMonitor = nullptr;
    QComboBox* cbSceneTemplate = nullptr;
    QPushButton* btCustomBackground = nullptr;
    QPushButton* btSceneOptions = nullptr;
    QPushButton* btEditTemplate = nullptr;
    QPushButton* btNewTemplate = nullptr;
    QPushButton* btTemplateMenu = nullptr;
    QMenu* pmTemplate = nullptr;
    QLabel* imgScene = nullptr;
    // "奖项(&P)"
    TPrizePage* prizePage = nullptr;
    QComboBox* cbLotteryOrder = nullptr;
    QComboBox* cbDefaultPicture = nullptr;
    QCheckBox* ckEachOnce = nullptr;
    QPushButton* btCustomPrizePicture = nullptr;
    // "抽奖显示(&D)"
    QComboBox* cbLotteryDispMode = nullptr;
    TEhTrackBar* tbRefreshSpeed = nullptr;
    QComboBox* cbExpandDisplayArea = nullptr;
    QCheckBox* ckCaptionVisible = nullptr;
    QCheckBox* ckCaptionInOutside = nullptr;
    QComboBox* cbFontSize = nullptr;
    TColorBox* clFontColor = nullptr;
    QPushButton* btSetFont = nullptr;
    QPushButton* btFontEffect = nullptr;
    QPushButton* btFontSizeHelp = nullptr;
    TColorBox* clTextListColor = nullptr;
    TEhTrackBar* tbTextListAlpha = nullptr;
    TUpDownEdit* edTextListSpacing = nullptr;
    QComboBox* cbTextListNoStyle = nullptr;
    QCheckBox* ckReplaceEnabled = nullptr;
    TUpDownEdit* edReplaceStart = nullptr;
    TUpDownEdit* edReplaceEnd = nullptr;
    QLineEdit* edReplaceChar = nullptr;
    QCheckBox* ckInterceptEnabled = nullptr;
    TUpDownEdit* edInterceptStart = nullptr;
    TUpDownEdit* edInterceptEnd = nullptr;
    QCheckBox* ckWinnerListNotFormat = nullptr;
    QComboBox* cbTextListAlign = nullptr;
    QComboBox* cbTextListLayout = nullptr;
    TUpDownEdit* edTextListOffsetX = nullptr;
    TUpDownEdit* edTextListOffsetY = nullptr;
    QLabel* imgText = nullptr;
    // "中奖显示(&W)"
    QComboBox* cbFontSize3 = nullptr;
    TColorBox* clFontColor3 = nullptr;
    QPushButton* btSetFont3 = nullptr;
    QPushButton* btFontEffect3 = nullptr;
    TColorBox* clTitleColor1 = nullptr;
    TColorBox* clTitleColor2 = nullptr;
    TEhTrackBar* tbTitleAlpha = nullptr;
    QComboBox* cbTitleStyle = nullptr;
    QComboBox* cbFontSize2 = nullptr;
    TColorBox* clFontColor2 = nullptr;
    QPushButton* btSetFont2 = nullptr;
    QPushButton* btFontEffect2 = nullptr;
    TColorBox* clListColor1 = nullptr;
    TEhTrackBar* tbListAlpha1 = nullptr;
    TColorBox* clListColor2 = nullptr;
    TEhTrackBar* tbListAlpha2 = nullptr;
    QComboBox* cbListStyle = nullptr;
    QComboBox* cbListAlign = nullptr;
    QCheckBox* ckListRecNo = nullptr;
    TUpDownEdit* edWinnerListMaxCols = nullptr;
    TColorBox* clBackColor = nullptr;
    TEhTrackBar* tbBackAlpha = nullptr;
    QComboBox* cbSelectStyle = nullptr;
    QPushButton* btWinnerOptions = nullptr;
    QLabel* imgWinner = nullptr;
    // "音乐(&M)"
    QComboBox* cbStartMusic = nullptr;
    QComboBox* cbEndMusic = nullptr;
    QComboBox* cbWinnerMusic = nullptr;
    QComboBox* cbBackMusic = nullptr;
    QCheckBox* ckBackMusicLoop = nullptr;
    QPushButton* btPlay = nullptr;
    QPushButton* btPause = nullptr;
    QPushButton* btStop = nullptr;
    QPushButton* btPlayer = nullptr;
    QPushButton* btMusicApplic = nullptr;
    QSlider* tbPosition = nullptr;
    QLabel* lbPlaying = nullptr;
    QProgressBar* pbLeft = nullptr;
    QProgressBar* pbRight = nullptr;
    QTimer* tmMusic = nullptr;
    // "扩展功能(&E)"
    QCheckBox* ckAutoPrintEnabled = nullptr;
    QComboBox* cbAutoPrintMode = nullptr;
    TUpDownEdit* edAutoPrintCopies = nullptr;
    QCheckBox* cbAutoExportEnabled = nullptr;
    QComboBox* cbAutoExportMode = nullptr;
    QLineEdit* edAutoExportPath = nullptr;
    QPushButton* btBrowse = nullptr;
    QCheckBox* ckAutoStopEnabled = nullptr;
    QTimeEdit* dtpAutoStopTime = nullptr;
    QCheckBox* ckNotContinueState = nullptr;
    TUpDownEdit* edStopMinInterval = nullptr;
    TUpDownEdit* edContinueMinInterval = nullptr;
    TUpDownEdit* edMaxDisplayCount = nullptr;
    QPushButton* btMaxDisplayHelp = nullptr;
    // "高级(&A)"
    QLineEdit* edAdminPassword = nullptr;
    QLineEdit* edUserPassword = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTimeEdit* dtpLockWaitTime = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* ckHidePrizeAdvancedBt = nullptr;
    TDFPropertyInspector* ShortCutInspector = nullptr;
    QPushButton* btShortCutApplic = nullptr;
    QPushButton* btExport = nullptr;
    QPushButton* btImport = nullptr;

    // A masked stand-in shown while a password is set.
    static inline const QString kPasswordPlaceholder = QStringLiteral("********");

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLookPage();
    QWidget* buildPrizePage();
    QWidget* buildTextPage();
    QWidget* buildWinnerPage();
    QWidget* buildMusicPage();
    QWidget* buildExtensionPage();
    QWidget* buildAdvancedPage();
    void connectLiveChanges();
    void registerControls();
    void fillLists();
    void loadControls();
    void loadShortcuts();
    TShortCutList shortcutsShown() const;
    void applyValues(const SetupValues& values);
    void fontToControls(int which);
    void keepValues();
    void restoreKeptValues();
    void stopMusicPreview();
    QString musicFolderOf(const QComboBox* list) const;
    QStringList templateNames() const;
    void setTemplateChoice(const QStringList& names, int current);
    void updateTemplateButtons();
    TFontData* workingFont(int which);
    QString* workingEffect(int which);
    QString passwordValue(const QLineEdit* field) const;

    SetupContext m_ctx;
    SetupHooks m_hooks;
    TemplateFiles m_templates;
    std::unique_ptr<TemplateManager> m_templateManager;
    QHash<QString, QWidget*> m_controls;
    // What the controls showed right after loading, and the settings they were loaded
    // from: an untouched control keeps its setting as it was.
    SetupValues m_loaded;
    // The winner display options and the shortcut application lines, edited by their
    // own dialogs on these working values.
    SetupValues m_extraValues;
    // The working copy of the shortcut keys that the inspector edits.
    TShortCutList m_shortcuts;
    QHash<const QLineEdit*, QString> m_passwordOnEnter;
    QHash<const QLineEdit*, QString> m_passwordStored;

    struct Kept {
        quint8 themeSkin = 0;
        int themeSkinHue = 0;
        QString hideSceneObjects, sceneTextOption;
        quint8 backPictureMode = 0;
        QString mainTitle, subTitle;
        TShortCutList shortcuts;
        bool randomDefaultList = true;
        quint8 specificSwitchMode = 0;
        bool autoDelSpecificList = false;
    } m_kept;

    QTimer* m_previewTimer = nullptr;   // one redraw after the boxes change size
    bool m_previewOn = false;
    bool m_filling = false;
    QString m_sampleText;
    QImage m_sceneImage, m_textImage, m_winnerImage;
    QPoint m_textScroll, m_winnerScroll, m_dragFrom;
};
