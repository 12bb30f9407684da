// The seven pages of the options dialog: controls, captions, items and ranges.
#include "setup/Setup.h"

#include "access/EhTrackBar.h"
#include "access/UpDownEdit.h"
#include "inspector/DFPropertyInspector.h"
#include "propedit/DisplayVocabulary.h"
#include "prizes/PrizePage.h"
#include "setup/ColorBox.h"
#include "setup/SetupPresets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Items keep the order given, and for Index-kind bindings that order is the stored number: the
// first caption is index 0.
QComboBox* dropDown(QWidget* parent, const QStringList& items, bool editable = false)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setEditable(editable);
    return box;
}

// With the default tick of 0 no tick interval or tick marks are set; a positive tick draws marks
// below the bar every tick units.
TEhTrackBar* trackBar(QWidget* parent, int min, int max, int tick = 0)
{
    auto* bar = new TEhTrackBar(parent);
    bar->setRange(min, max);
    if (tick > 0) {
        bar->setTickInterval(tick);
        bar->setTickPosition(QSlider::TicksBelow);
    }
    return bar;
}

// The range is set on the field itself; the width cap of 80 pixels applies whatever the range.
TUpDownEdit* numberField(QWidget* parent, int min, int max)
{
    auto* field = new TUpDownEdit(parent);
    field->setMin(min);
    field->setMax(max);
    field->setMaximumWidth(80);
    return field;
}

// Shows hours, minutes and seconds in 24-hour form, so the time-kind bindings edit a full time of
// day down to the second.
QTimeEdit* timeField(QWidget* parent)
{
    auto* field = new QTimeEdit(parent);
    field->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return field;
}

// Sixteen preset sizes, from 8 to 72, turned into strings for the editable size lists.
QStringList fontSizes()
{
    QStringList sizes;
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizes << QString::number(size);
    return sizes;
}

// An editable drop-down over the preset sizes, so a size not in the list can also be typed.
QComboBox* sizeField(QWidget* parent)
{
    QComboBox* box = dropDown(parent, fontSizes(), true);
    // Sizes 4 to 200 are taken; at most three digits reach the field.
    box->lineEdit()->setMaxLength(3);
    box->setMaximumWidth(70);
    return box;
}

// Creates a caption parented to parent; the grid it is added to then manages its position.
QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// One row of caption and control.
void row(QGridLayout* grid, int r, const QString& caption, QWidget* control, int span = 1)
{
    // The caption is created with the control's parent, so both live in the same group box; the
    // caption always takes column 0 and the control starts at column 1, spanning span columns.
    grid->addWidget(new QLabel(caption, control->parentWidget()), r, 0);
    grid->addWidget(control, r, 1, 1, span);
}

} // namespace

// Builds the look page from two groups: display parameters at the top and scene template selection
// with its preview below.
QWidget* TfrmSetup::buildLookPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* look = new QGroupBox(QStringLiteral("界面参数设置"), page);
    auto* grid = new QGridLayout(look);
    // Created with no items here; the skin list is filled elsewhere before the stored index can
    // select anything.
    cbThemeSkin = dropDown(look, {});
    // Hue runs from -128 to 128 with a mark every 32 units, giving eight intervals with 0 in the
    // middle.
    tbThemeSkinHue = trackBar(look, -128, 128, 32);
    cbBackgroundPicture = dropDown(look, {}, true);
    btCustomBackground = new QPushButton(QStringLiteral("自定背景图片"), look);
    // The four scaling captions are in stored-index order: index 0 is the first caption, 3 the
    // last.
    cbBackPictureMode = dropDown(look, {QStringLiteral("拉伸图像"), QStringLiteral("实际大小"),
                                        QStringLiteral("适合宽度"), QStringLiteral("适合高度")});
    edMainTitle = new QLineEdit(look);
    edSubTitle = new QLineEdit(look);
    cbHideTaskBar = dropDown(look, {QStringLiteral("不隐藏任务栏"), QStringLiteral("自动隐藏(鼠标移入显示)"),
                                    QStringLiteral("快捷键F1切换显示/隐藏")});
    // This check box has no row in the binding table, so loadSetupValues and storeSetupValues
    // never touch its state.
    ckDispInExpandMonitor = new QCheckBox(QStringLiteral("在扩展显示器中分屏显示抽奖界面"), look);
    row(grid, 0, QStringLiteral("外观主题："), cbThemeSkin);
    row(grid, 1, QStringLiteral("颜色："), tbThemeSkinHue);
    row(grid, 2, QStringLiteral("背景图片："), cbBackgroundPicture);
    grid->addWidget(btCustomBackground, 2, 2);
    row(grid, 3, QStringLiteral("图片缩放："), cbBackPictureMode);
    row(grid, 4, QStringLiteral("主标题："), edMainTitle, 2);
    row(grid, 5, QStringLiteral("副标题："), edSubTitle, 2);
    row(grid, 6, QStringLiteral("隐藏任务栏："), cbHideTaskBar);
    // Spans all three columns of row 7 so its long caption is not squeezed into the caption
    // column.
    grid->addWidget(ckDispInExpandMonitor, 7, 0, 1, 3);
    layout->addWidget(look);

    auto* scene = new QGroupBox(QStringLiteral("界面场景设置"), page);
    auto* sceneGrid = new QGridLayout(scene);
    cbSceneTemplate = dropDown(scene, {});
    btEditTemplate = new QPushButton(QStringLiteral("编辑模板(&E)"), scene);
    btNewTemplate = new QPushButton(QStringLiteral("新建模板"), scene);
    btTemplateMenu = new QPushButton(QStringLiteral("模板管理"), scene);
    btSceneOptions = new QPushButton(QStringLiteral("隐藏界面元件"), scene);
    // The menu is parented to the dialog rather than to the page, so it is destroyed with the
    // dialog.
    pmTemplate = new QMenu(this);
    const QStringList menuItems = {QStringLiteral("复制模板"), QStringLiteral("删除模板"),
                                   QStringLiteral("模板重命名"), QStringLiteral("-"),
                                   QStringLiteral("导出当前模板"), QStringLiteral("导入到当前模板"),
                                   QStringLiteral("导入到新建模板")};
    // Command numbers start at 2 and rise by one per action; the separator takes none, so the six
    // actions get 2 through 7 in list order, the first entry 2 and the last 7.
    int command = 2;
    for (const QString& item : menuItems) {
        if (item == QLatin1String("-")) {
            pmTemplate->addSeparator();
            continue;
        }
        QAction* action = pmTemplate->addAction(item);
        const int id = command++;
        // id is copied before the counter moves on and captured by value, so each action keeps its
        // own number when triggered and passes it to templateCommand.
        connect(action, &QAction::triggered, this, [this, id] { templateCommand(id); });
    }
    // The template list spans columns 1 to 4, the same width as the four buttons in the row below.
    row(sceneGrid, 0, QStringLiteral("选择场景模板："), cbSceneTemplate, 4);
    sceneGrid->addWidget(btEditTemplate, 1, 1);
    sceneGrid->addWidget(btNewTemplate, 1, 2);
    sceneGrid->addWidget(btTemplateMenu, 1, 3);
    sceneGrid->addWidget(btSceneOptions, 1, 4);
    // The preview label reserves at least 360 by 203 pixels and centres whatever it shows; it
    // spans all five columns under the buttons.
    imgScene = new QLabel(scene);
    imgScene->setMinimumSize(360, 203);
    imgScene->setAlignment(Qt::AlignCenter);
    sceneGrid->addWidget(imgScene, 2, 0, 1, 5);
    // Stretch factor 1 hands any extra page height to the scene group, not to the display group
    // above it.
    layout->addWidget(scene, 1);
    return page;
}

QWidget* TfrmSetup::buildPrizePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The prize editor page gets the dialog context's prompts and prize editor and takes all extra
    // height, leaving the parameter group at its natural size.
    prizePage = new TPrizePage(m_ctx.prompts, m_ctx.prizeEditor, page);
    layout->addWidget(prizePage, 1);
    auto* group = new QGroupBox(QStringLiteral("抽奖参数"), page);
    auto* grid = new QGridLayout(group);
    // Index 0 starts with the later prizes, index 1 with the earlier ones; the index is what
    // LotteryOrder stores.
    cbLotteryOrder = dropDown(group, {QStringLiteral("从后面奖项开始抽奖(小奖->大奖)"),
                                      QStringLiteral("从前面奖项开始抽奖(大奖->小奖)")});
    cbDefaultPicture = dropDown(group, {}, true);
    btCustomPrizePicture = new QPushButton(QStringLiteral("自定图片"), group);
    ckEachOnce = new QCheckBox(QStringLiteral("限制每人只能中奖一次"), group);
    row(grid, 0, QStringLiteral("设置抽奖顺序："), cbLotteryOrder);
    row(grid, 1, QStringLiteral("默认奖品图片："), cbDefaultPicture);
    grid->addWidget(btCustomPrizePicture, 1, 2);
    grid->addWidget(ckEachOnce, 2, 0, 1, 2);
    // The note sits in column 2 beside the check box, which spans columns 0 and 1.
    grid->addWidget(label(QStringLiteral("(不允许重复中奖)"), group), 2, 2);
    layout->addWidget(group);
    return page;
}

// Lays four groups out in a two-by-two grid, with the text preview spanning both columns in the
// bottom row.
QWidget* TfrmSetup::buildTextPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* mode = new QGroupBox(page);
    auto* modeGrid = new QGridLayout(mode);
    cbLotteryDispMode = dropDown(mode, {QStringLiteral("文字(号码)抽奖模式"), QStringLiteral("图片(照片)抽奖模式")});
    // Speed runs from 0 to 50 with a mark every 5 units; the captions on either side put slow at
    // the left end and fast at the right.
    tbRefreshSpeed = trackBar(mode, 0, 50, 5);
    cbExpandDisplayArea = dropDown(mode, {QStringLiteral("自动最大化"), QStringLiteral("始终最大化"),
                                          QStringLiteral("禁止最大化")});
    ckCaptionVisible = new QCheckBox(QStringLiteral("在图片中显示抽奖文字"), mode);
    ckCaptionInOutside = new QCheckBox(QStringLiteral("抽奖文字位于图片之外"), mode);
    row(modeGrid, 0, QStringLiteral("抽奖模式："), cbLotteryDispMode, 3);
    modeGrid->addWidget(label(QStringLiteral("滚动速度： 慢"), mode), 1, 0);
    modeGrid->addWidget(tbRefreshSpeed, 1, 1, 1, 2);
    modeGrid->addWidget(label(QStringLiteral("快"), mode), 1, 3);
    row(modeGrid, 2, QStringLiteral("抽奖时最大化显示区域："), cbExpandDisplayArea, 3);
    modeGrid->addWidget(ckCaptionVisible, 3, 0, 1, 2);
    modeGrid->addWidget(ckCaptionInOutside, 3, 2, 1, 2);
    layout->addWidget(mode, 0, 0);

    auto* font = new QGroupBox(page);
    auto* fontGrid = new QGridLayout(font);
    // The tool tip separates its two sentences with a carriage return.
    cbFontSize = sizeField(font);
    cbFontSize->setToolTip(QStringLiteral("如果字体设置过大，系统将在抽奖时自动调整字体大小\r"
                                          "在奖项编辑中可以单独设置每个奖项的字体大小。"));
    btFontSizeHelp = new QPushButton(QStringLiteral("?"), font);
    btFontSizeHelp->setMaximumWidth(24);
    btSetFont = new QPushButton(QStringLiteral("设置字体..."), font);
    // Only cbFontSize, btFontEffect and clTextListColor in this group have binding rows; this
    // colour box and the font buttons are not moved by loadSetupValues or storeSetupValues.
    clFontColor = new TColorBox(font);
    btFontEffect = new QPushButton(QStringLiteral("字体特效..."), font);
    clTextListColor = new TColorBox(font);
    // Opacity runs 0 to 100 with a mark every 10 and a percent hint.
    tbTextListAlpha = trackBar(font, 0, 100, 10);
    tbTextListAlpha->setHintType(TEhTrackBar::htPercent);
    edTextListSpacing = numberField(font, 0, 100);
    // Index 0 means no numbering; indices 1 to 12 pick one of the number styles shown, in the
    // order listed.
    cbTextListNoStyle = dropDown(font, {QStringLiteral("(无)"), QStringLiteral("1"), QStringLiteral("1."),
                                        QStringLiteral("1)"), QStringLiteral("1>"), QStringLiteral("1|"),
                                        QStringLiteral("(1)"), QStringLiteral("<1>"), QStringLiteral("[1]"),
                                        QStringLiteral("|1|"), QStringLiteral("1#"), QStringLiteral("1*"),
                                        QStringLiteral("1号")});
    row(fontGrid, 0, QStringLiteral("字体大小："), cbFontSize);
    fontGrid->addWidget(btFontSizeHelp, 0, 2);
    fontGrid->addWidget(btSetFont, 0, 3);
    row(fontGrid, 1, QStringLiteral("字体颜色："), clFontColor);
    fontGrid->addWidget(btFontEffect, 1, 3);
    row(fontGrid, 2, QStringLiteral("背景颜色："), clTextListColor);
    row(fontGrid, 3, QStringLiteral("不透明度："), tbTextListAlpha, 3);
    row(fontGrid, 4, QStringLiteral("单元间距"), edTextListSpacing);
    row(fontGrid, 5, QStringLiteral("显示序号"), cbTextListNoStyle);
    layout->addWidget(font, 1, 0);

    auto* format = new QGroupBox(QStringLiteral("文字显示格式 (提示：每个汉字占1位字符)"), page);
    auto* formatGrid = new QGridLayout(format);
    ckReplaceEnabled = new QCheckBox(
        QStringLiteral("替换抽奖文字内容 (例如将“123456789”替换为“12345**89”)"), format);
    // Start and end positions for replacing, and later for cutting, are limited to 0 to 50.
    edReplaceStart = numberField(format, 0, 50);
    edReplaceEnd = numberField(format, 0, 50);
    edReplaceChar = new QLineEdit(format);
    // Only a single replacement character can be typed, so ReplaceChar holds at most one character
    // from this field.
    edReplaceChar->setMaxLength(1);
    edReplaceChar->setMaximumWidth(40);
    ckInterceptEnabled = new QCheckBox(
        QStringLiteral("截取抽奖文字内容 (例如将“123456789”截取为“345678”)"), format);
    edInterceptStart = numberField(format, 0, 50);
    edInterceptEnd = numberField(format, 0, 50);
    ckWinnerListNotFormat = new QCheckBox(QStringLiteral("中奖后不格式化显示"), format);
    formatGrid->addWidget(ckReplaceEnabled, 0, 0, 1, 6);
    formatGrid->addWidget(label(QStringLiteral("起始位："), format), 1, 0);
    formatGrid->addWidget(edReplaceStart, 1, 1);
    formatGrid->addWidget(label(QStringLiteral("结束位："), format), 1, 2);
    formatGrid->addWidget(edReplaceEnd, 1, 3);
    formatGrid->addWidget(label(QStringLiteral("替换成字符："), format), 1, 4);
    formatGrid->addWidget(edReplaceChar, 1, 5);
    formatGrid->addWidget(ckInterceptEnabled, 2, 0, 1, 6);
    formatGrid->addWidget(label(QStringLiteral("起始位："), format), 3, 0);
    formatGrid->addWidget(edInterceptStart, 3, 1);
    formatGrid->addWidget(label(QStringLiteral("结束位："), format), 3, 2);
    formatGrid->addWidget(edInterceptEnd, 3, 3);
    formatGrid->addWidget(ckWinnerListNotFormat, 4, 0, 1, 6);
    layout->addWidget(format, 0, 1);

    auto* align = new QGroupBox(QStringLiteral("文字对齐方式"), page);
    auto* alignGrid = new QGridLayout(align);
    cbTextListAlign = dropDown(align, {QStringLiteral("水平居中"), QStringLiteral("左对齐"), QStringLiteral("右对齐")});
    cbTextListLayout = dropDown(align, {QStringLiteral("垂直居中"), QStringLiteral("上对齐"), QStringLiteral("下对齐")});
    // Horizontal and vertical offsets range from -200 to 200.
    edTextListOffsetX = numberField(align, -200, 200);
    edTextListOffsetY = numberField(align, -200, 200);
    row(alignGrid, 0, QStringLiteral("水平对齐："), cbTextListAlign);
    row(alignGrid, 1, QStringLiteral("垂直对齐："), cbTextListLayout);
    row(alignGrid, 2, QStringLiteral("左右缩进："), edTextListOffsetX);
    row(alignGrid, 3, QStringLiteral("上下缩进："), edTextListOffsetY);
    layout->addWidget(align, 1, 1);

    // The preview label has a box frame and an open-hand cursor and spans both grid columns under
    // the four groups.
    imgText = new QLabel(page);
    imgText->setMinimumSize(300, 90);
    imgText->setAlignment(Qt::AlignCenter);
    imgText->setFrameShape(QFrame::Box);
    imgText->setCursor(Qt::OpenHandCursor);
    layout->addWidget(imgText, 2, 0, 1, 2);
    return page;
}

// Stacks the title, list and background groups in column 0 and puts a preview beside them spanning
// all three rows.
QWidget* TfrmSetup::buildWinnerPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // One caption list reused for the list alignment drop-down; its order is the stored index.
    const QStringList aligns = {QStringLiteral("水平居中"), QStringLiteral("左对齐"), QStringLiteral("右对齐")};

    auto* title = new QGroupBox(QStringLiteral("中奖名单标题"), page);
    auto* titleGrid = new QGridLayout(title);
    // Each font group pairs an editable size list with a colour box and font and effect buttons;
    // the size list and the effect button have binding rows, and this colour box and the font
    // button do not.
    cbFontSize3 = sizeField(title);
    clFontColor3 = new TColorBox(title);
    btSetFont3 = new QPushButton(QStringLiteral("设置字体..."), title);
    btFontEffect3 = new QPushButton(QStringLiteral("字体特效..."), title);
    clTitleColor1 = new TColorBox(title);
    clTitleColor2 = new TColorBox(title);
    // Title opacity runs 0 to 100 in steps of 10 and shows a percent hint.
    tbTitleAlpha = trackBar(title, 0, 100, 10);
    tbTitleAlpha->setHintType(TEhTrackBar::htPercent);
    cbTitleStyle = dropDown(title, {QStringLiteral("从左到右"), QStringLiteral("从上到下"), QStringLiteral("左-中-右"),
                                    QStringLiteral("上-中-下")});
    row(titleGrid, 0, QStringLiteral("字体大小："), cbFontSize3);
    titleGrid->addWidget(btSetFont3, 0, 2);
    row(titleGrid, 1, QStringLiteral("字体颜色："), clFontColor3);
    titleGrid->addWidget(btFontEffect3, 1, 2);
    row(titleGrid, 2, QStringLiteral("背景色起始："), clTitleColor1);
    titleGrid->addWidget(label(QStringLiteral("结束："), title), 2, 2);
    titleGrid->addWidget(clTitleColor2, 2, 3);
    row(titleGrid, 3, QStringLiteral("不透明度："), tbTitleAlpha, 3);
    row(titleGrid, 4, QStringLiteral("渐变方式："), cbTitleStyle);
    layout->addWidget(title, 0, 0);

    auto* list = new QGroupBox(QStringLiteral("中奖名单文字"), page);
    auto* listGrid = new QGridLayout(list);
    cbFontSize2 = sizeField(list);
    clFontColor2 = new TColorBox(list);
    btSetFont2 = new QPushButton(QStringLiteral("设置字体..."), list);
    btFontEffect2 = new QPushButton(QStringLiteral("字体特效..."), list);
    clListColor1 = new TColorBox(list);
    tbListAlpha1 = trackBar(list, 0, 100, 10);
    clListColor2 = new TColorBox(list);
    tbListAlpha2 = trackBar(list, 0, 100, 10);
    // Six fill styles; WinnerListStyle stores the index in this order.
    cbListStyle = dropDown(list, {QStringLiteral("行间隔"), QStringLiteral("列间隔"), QStringLiteral("行列间隔"),
                                  QStringLiteral("全部单色"), QStringLiteral("全部双色"), QStringLiteral("不填色")});
    cbListAlign = dropDown(list, aligns);
    ckListRecNo = new QCheckBox(QStringLiteral("显示名单序号"), list);
    // The per-row count is limited to 1 to 100.
    edWinnerListMaxCols = numberField(list, 1, 100);
    row(listGrid, 0, QStringLiteral("字体大小："), cbFontSize2);
    listGrid->addWidget(btSetFont2, 0, 2);
    row(listGrid, 1, QStringLiteral("字体颜色："), clFontColor2);
    listGrid->addWidget(btFontEffect2, 1, 2);
    row(listGrid, 2, QStringLiteral("背景色(单)："), clListColor1);
    listGrid->addWidget(label(QStringLiteral("不透明度："), list), 2, 2);
    listGrid->addWidget(tbListAlpha1, 2, 3);
    row(listGrid, 3, QStringLiteral("背景色(双)："), clListColor2);
    listGrid->addWidget(label(QStringLiteral("不透明度："), list), 3, 2);
    listGrid->addWidget(tbListAlpha2, 3, 3);
    row(listGrid, 4, QStringLiteral("填色方式："), cbListStyle);
    row(listGrid, 5, QStringLiteral("文本对齐："), cbListAlign);
    listGrid->addWidget(ckListRecNo, 5, 2, 1, 2);
    row(listGrid, 6, QStringLiteral("限制每行显示个数："), edWinnerListMaxCols);
    layout->addWidget(list, 1, 0);

    auto* back = new QGroupBox(page);
    auto* backGrid = new QGridLayout(back);
    clBackColor = new TColorBox(back);
    tbBackAlpha = trackBar(back, 0, 100, 10);
    // The preset list comes from SetupPresets and has no binding row, so its selection is not
    // stored with the settings.
    cbSelectStyle = dropDown(back, SetupPresets::items());
    btWinnerOptions = new QPushButton(QStringLiteral("设置更多选项..."), back);
    row(backGrid, 0, QStringLiteral("背景颜色："), clBackColor);
    backGrid->addWidget(label(QStringLiteral("不透明度："), back), 0, 2);
    backGrid->addWidget(tbBackAlpha, 0, 3);
    backGrid->addWidget(cbSelectStyle, 1, 0, 1, 2);
    backGrid->addWidget(btWinnerOptions, 1, 2, 1, 2);
    layout->addWidget(back, 2, 0);

    imgWinner = new QLabel(page);
    imgWinner->setMinimumSize(320, 300);
    imgWinner->setAlignment(Qt::AlignCenter);
    imgWinner->setFrameShape(QFrame::Box);
    imgWinner->setCursor(Qt::OpenHandCursor);
    // The preview takes column 1 across rows 0 to 2, matching the height of the three stacked
    // groups.
    layout->addWidget(imgWinner, 0, 1, 3, 1);
    return page;
}

QWidget* TfrmSetup::buildMusicPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("抽奖音乐设置"), page);
    auto* grid = new QGridLayout(group);
    // Each caption is paired with the address of the member it fills, so the loop below can create
    // each list and store it in its own member.
    const QList<std::pair<QString, QComboBox**>> lists = {
        {QStringLiteral("开始抽奖音乐："), &cbStartMusic},
        {QStringLiteral("停止抽奖音乐："), &cbEndMusic},
        {QStringLiteral("中奖名单音乐："), &cbWinnerMusic},
        {QStringLiteral("背景音乐："), &cbBackMusic},
    };
    int r = 0;
    for (const auto& [caption, box] : lists) {
        *box = dropDown(group, {});
        QComboBox* list = *box;
        auto* listen = new QPushButton(QStringLiteral("试听"), group);
        auto* custom = new QPushButton(QStringLiteral("自定"), group);
        // Each button captures its own list by value, so listening or picking a custom file always
        // acts on the row it sits in.
        connect(listen, &QPushButton::clicked, this, [this, list] { btListenClick(list); });
        connect(custom, &QPushButton::clicked, this, [this, list] { btCustomMusicClick(list); });
        row(grid, r, caption, list);
        grid->addWidget(listen, r, 2);
        grid->addWidget(custom, r, 3);
        ++r;
    }
    ckBackMusicLoop = new QCheckBox(QStringLiteral("循环播放"), group);
    // After the four lists r is 4, so the loop check box lands in row 4, column 1, under the
    // background music list.
    grid->addWidget(ckBackMusicLoop, r++, 1);
    layout->addWidget(group);

    auto* preview = new QGroupBox(page);
    auto* previewGrid = new QGridLayout(preview);
    btPlay = new QPushButton(QStringLiteral("播放"), preview);
    btPause = new QPushButton(QStringLiteral("暂停"), preview);
    btStop = new QPushButton(QStringLiteral("停止"), preview);
    btPlayer = new QPushButton(QStringLiteral("音响控制"), preview);
    btMusicApplic = new QPushButton(QStringLiteral("设置快捷应用"), preview);
    // A plain horizontal slider for the playback position, with no range set here.
    tbPosition = new QSlider(Qt::Horizontal, preview);
    lbPlaying = new QLabel(preview);
    pbLeft = new QProgressBar(preview);
    pbRight = new QProgressBar(preview);
    // Both level bars run from 0 to 32767, hide their text and are at most 8 pixels high.
    for (QProgressBar* gauge : {pbLeft, pbRight}) {
        gauge->setRange(0, 32767);
        gauge->setTextVisible(false);
        gauge->setMaximumHeight(8);
    }
    previewGrid->addWidget(lbPlaying, 0, 0, 1, 5);
    previewGrid->addWidget(tbPosition, 1, 0, 1, 5);
    previewGrid->addWidget(pbLeft, 2, 0, 1, 5);
    previewGrid->addWidget(pbRight, 3, 0, 1, 5);
    previewGrid->addWidget(btPlay, 4, 0);
    previewGrid->addWidget(btPause, 4, 1);
    previewGrid->addWidget(btStop, 4, 2);
    previewGrid->addWidget(btPlayer, 4, 3);
    previewGrid->addWidget(btMusicApplic, 4, 4);
    layout->addWidget(preview);
    // The stretch keeps both groups at the top of the page when the dialog is taller.
    layout->addStretch();
    return page;
}

QWidget* TfrmSetup::buildExtensionPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // Builds the three mode captions with verb appended, so print and export share one index
    // order: 0 after each prize batch, 1 after each prize and 2 after all prizes.
    const auto modes = [](const QString& verb) {
        return QStringList{QStringLiteral("每抽完一个奖项批次后") + verb, QStringLiteral("每抽完一个奖项后") + verb,
                           QStringLiteral("所有奖项抽完后") + verb};
    };

    auto* print = new QGroupBox(QStringLiteral("自动打印中奖名单"), page);
    auto* printGrid = new QGridLayout(print);
    ckAutoPrintEnabled = new QCheckBox(QStringLiteral("抽奖时自动打印中奖名单"), print);
    cbAutoPrintMode = dropDown(print, modes(QStringLiteral("打印")));
    // Copies are limited to 1 to 1000, so zero copies cannot be set through this field.
    edAutoPrintCopies = numberField(print, 1, 1000);
    printGrid->addWidget(ckAutoPrintEnabled, 0, 0, 1, 2);
    row(printGrid, 1, QStringLiteral("名单打印方式："), cbAutoPrintMode);
    row(printGrid, 2, QStringLiteral("打印份数："), edAutoPrintCopies);
    layout->addWidget(print, 0, 0);

    auto* exportGroup = new QGroupBox(QStringLiteral("自动导出中奖名单"), page);
    auto* exportGrid = new QGridLayout(exportGroup);
    cbAutoExportEnabled = new QCheckBox(QStringLiteral("抽奖时自动导出中奖名单"), exportGroup);
    cbAutoExportMode = dropDown(exportGroup, modes(QStringLiteral("导出")));
    edAutoExportPath = new QLineEdit(exportGroup);
    btBrowse = new QPushButton(QStringLiteral("浏览.."), exportGroup);
    exportGrid->addWidget(cbAutoExportEnabled, 0, 0, 1, 3);
    row(exportGrid, 1, QStringLiteral("名单导出方式："), cbAutoExportMode, 2);
    exportGrid->addWidget(label(QStringLiteral("设置导出文件保存位置："), exportGroup), 2, 0, 1, 3);
    exportGrid->addWidget(edAutoExportPath, 3, 0, 1, 2);
    exportGrid->addWidget(btBrowse, 3, 2);
    layout->addWidget(exportGroup, 0, 1);

    auto* stop = new QGroupBox(QStringLiteral("抽奖自动停止"), page);
    auto* stopGrid = new QGridLayout(stop);
    ckAutoStopEnabled = new QCheckBox(QStringLiteral("开始抽奖后自动停止滚动"), stop);
    // The delay is edited as a time of day in hours, minutes and seconds.
    dtpAutoStopTime = timeField(stop);
    stopGrid->addWidget(ckAutoStopEnabled, 0, 0, 1, 2);
    row(stopGrid, 1, QStringLiteral("延时时间："), dtpAutoStopTime);
    layout->addWidget(stop, 1, 0);

    auto* options = new QGroupBox(QStringLiteral("抽奖操作选项"), page);
    auto* optionsGrid = new QGridLayout(options);
    ckNotContinueState = new QCheckBox(QStringLiteral("停止滚动后直接进入下一轮抽奖(不显示“继续”)"), options);
    // Both intervals range from 0 to 1000; the captions on either side state them in seconds.
    edStopMinInterval = numberField(options, 0, 1000);
    edContinueMinInterval = numberField(options, 0, 1000);
    optionsGrid->addWidget(ckNotContinueState, 0, 0, 1, 3);
    optionsGrid->addWidget(label(QStringLiteral("开始滚动后"), options), 1, 0);
    optionsGrid->addWidget(edStopMinInterval, 1, 1);
    optionsGrid->addWidget(label(QStringLiteral("秒内禁止停止"), options), 1, 2);
    optionsGrid->addWidget(label(QStringLiteral("停止滚动后"), options), 2, 0);
    optionsGrid->addWidget(edContinueMinInterval, 2, 1);
    optionsGrid->addWidget(label(QStringLiteral("秒内禁止继续抽奖"), options), 2, 2);
    layout->addWidget(options, 1, 1);

    auto* limit = new QGroupBox(QStringLiteral("抽奖限额滚动"), page);
    auto* limitGrid = new QGridLayout(limit);
    // The display limit ranges from 1 to 32767.
    edMaxDisplayCount = numberField(limit, 1, 32767);
    btMaxDisplayHelp = new QPushButton(QStringLiteral("说明"), limit);
    row(limitGrid, 0, QStringLiteral("限额数量："), edMaxDisplayCount);
    limitGrid->addWidget(btMaxDisplayHelp, 0, 2);
    layout->addWidget(limit, 2, 0);
    // Row 3 is left empty and takes the extra height, keeping the groups at the top.
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TfrmSetup::buildAdvancedPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* passwords = new QGroupBox(page);
    auto* passwordGrid = new QGridLayout(passwords);
    edAdminPassword = new QLineEdit(passwords);
    edUserPassword = new QLineEdit(passwords);
    // Both fields hide what is typed and send their events through this dialog's event filter
    // before the field sees them.
    for (QLineEdit* field : {edAdminPassword, edUserPassword}) {
        field->setEchoMode(QLineEdit::Password);
        field->installEventFilter(this);
    }
    row(passwordGrid, 0, QStringLiteral("系统密码："), edAdminPassword);
    passwordGrid->addWidget(label(QStringLiteral("(系统密码拥有“选项设置”等全部操作权限)"), passwords), 1, 1);
    row(passwordGrid, 2, QStringLiteral("用户密码："), edUserPassword);
    passwordGrid->addWidget(label(QStringLiteral("(用户密码拥有登陆/退出系统和锁屏权限)"), passwords), 3, 1);
    // The auto-lock check box and its wait time share row 4, with the wait caption right-aligned
    // in column 1.
    CheckBox1 = new QCheckBox(QStringLiteral("自动锁屏保护"), passwords);
    dtpLockWaitTime = timeField(passwords);
    CheckBox2 = new QCheckBox(QStringLiteral("登陆系统时密码验证"), passwords);
    CheckBox3 = new QCheckBox(QStringLiteral("退出系统密码验证"), passwords);
    CheckBox4 = new QCheckBox(QStringLiteral("重新开始抽奖任务时密码验证"), passwords);
    CheckBox5 = new QCheckBox(QStringLiteral("打开抽奖名单管理时密码验证"), passwords);
    ckHidePrizeAdvancedBt = new QCheckBox(QStringLiteral("隐藏设置按钮"), passwords);
    passwordGrid->addWidget(CheckBox1, 4, 0);
    passwordGrid->addWidget(label(QStringLiteral("等待时间："), passwords), 4, 1, Qt::AlignRight);
    passwordGrid->addWidget(dtpLockWaitTime, 4, 2);
    passwordGrid->addWidget(CheckBox2, 5, 0, 1, 2);
    passwordGrid->addWidget(CheckBox3, 5, 2);
    passwordGrid->addWidget(CheckBox4, 6, 0, 1, 2);
    passwordGrid->addWidget(CheckBox5, 6, 2);
    passwordGrid->addWidget(ckHidePrizeAdvancedBt, 7, 0, 1, 2);
    layout->addWidget(passwords, 0, 0);

    auto* keys = new QGroupBox(QStringLiteral("系统快捷键"), page);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->setContentsMargins(15, 15, 15, 15);
    // The shortcut inspector keeps properties in their given order instead of sorting them.
    ShortCutInspector = new TDFPropertyInspector(keys);
    ShortCutInspector->SetSortList(false);
    ShortCutInspector->SetSplitter(125);
    // text is both the name looked up and the output, so a name with a command caption is shown by
    // that caption.
    ShortCutInspector->OnGetCaption = [](const TDFPropType&, QString& text) {
        DisplayVocabulary::captionOfName(text, DisplayVocabulary::commandCaptions(), text);
    };
    // The inspector edits the dialog's own m_shortcuts member, which ShortCutList reads and writes
    // as text.
    ShortCutInspector->AddObject(&m_shortcuts);
    keysLayout->addWidget(ShortCutInspector);
    // The shortcut group spans rows 0 to 3 of column 1, beside all the left-hand groups.
    layout->addWidget(keys, 0, 1, 4, 1);

    auto* applic = new QGroupBox(QStringLiteral("自定义快捷应用"), page);
    auto* applicLayout = new QHBoxLayout(applic);
    btShortCutApplic = new QPushButton(QStringLiteral("设置(&T)..."), applic);
    applicLayout->addWidget(btShortCutApplic);
    applicLayout->addStretch();
    layout->addWidget(applic, 1, 0);

    auto* backup = new QGroupBox(QStringLiteral("系统配置和数据备份"), page);
    auto* backupGrid = new QGridLayout(backup);
    auto* note = label(QStringLiteral("将当前配置和数据导出到文件备份，或将配置文件导入到另一台电脑中。"), backup);
    note->setWordWrap(true);
    btExport = new QPushButton(QStringLiteral("导出(&E)"), backup);
    btImport = new QPushButton(QStringLiteral("导入(&I)"), backup);
    backupGrid->addWidget(note, 0, 0, 1, 2);
    backupGrid->addWidget(btExport, 1, 0);
    backupGrid->addWidget(btImport, 1, 1);
    layout->addWidget(backup, 2, 0);
    // Row 3 takes spare height and column 1 spare width, so the shortcut inspector grows with the
    // dialog while the left groups keep their size.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    return page;
}
