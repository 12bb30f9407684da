/*
 * Builds the winner-list options dialog and moves values between its controls and a TSettings
 * record. LoadFrom brings each setting into its control's range, and StoreTo reads every control
 * back. A scaled preview (AreaBox) redraws through UpdateArea whenever a size or offset field
 * changes, the dialog is shown or the screen size is set. The two custom-picture buttons copy a
 * chosen file into the custom media folder, then refill both picture lists while keeping what each
 * list showed. m_screen, taken from the primary screen unless SetScreenSize replaces it, is the
 * only state the preview depends on besides the four fields.
 */
#include "winneropts/WinnerOptionSetup.h"

#include "access/UpDownEdit.h"
#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "menus/GDIDlgs.h"
#include "platform/Prompts.h"
#include "winneropts/CustomPicture.h"
#include "winneropts/WinnerArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Size of the area preview in pixels. The same value fixes the AreaBox's size and is the box
// passed to winnerAreaPreview, so the computed rectangle is in that widget's own coordinates.
constexpr QSize kAreaBox(80, 56);

// std::clamp expects min not to exceed max, as every caller here passes.
int bounded(int value, int min, int max)
{
    return std::clamp(value, min, max);
}

// A stored index past the end selects the last item, and a negative one selects the first.
void selectIndex(QComboBox* box, int index)
{
    box->setCurrentIndex(bounded(index, 0, box->count() - 1));
}

// Reads a field back within the field's own Min and Max, so StoreTo and the preview only ever see
// values in the range numberField set up.
int fieldValue(const TUpDownEdit* field)
{
    return bounded(field->Value(), field->Min(), field->Max());
}

QComboBox* choiceList(const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

} // namespace

// The screen in miniature with the winner list's area on it.
class TfrmWinnerOptionSetup::AreaBox final : public QWidget {
public:
    // Fixed at kAreaBox so the drawn rectangle and the size used to scale it agree.
    explicit AreaBox(QWidget* parent) : QWidget(parent) { setFixedSize(kAreaBox); }
    // Set by UpdateArea and read by AreaRect; paintEvent only draws it.
    QRect area;

protected:
    // Paints the background over the whole widget, then the area rectangle with an outline pen and
    // a fill brush, using whatever rect UpdateArea last stored.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x30, 0x30, 0x30));
        painter.setPen(QColor(0xFF, 0xD0, 0x40));
        painter.setBrush(QColor(0xC0, 0x20, 0x20));
        painter.drawRect(area);
    }
};

// The order of the winner window's parts, top to bottom.
class TfrmWinnerOptionSetup::OrderBox final : public QWidget {
public:
    // The height fits the three bands drawn below: 2 + 18 + 2 + 32 + 2 + 18 = 74 of the 76 pixels.
    explicit OrderBox(QWidget* parent) : QWidget(parent) { setFixedSize(kAreaBox.width() + 20, 76); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QString parts[] = {QStringLiteral("置顶图片"), QStringLiteral("中奖名单"),
                                 QStringLiteral("置底图片")};
        const int heights[] = {18, 32, 18};
        int top = 2;
        // Three bands stacked with 2-pixel gaps, whose tops are at 2, 22 and 56. The middle band
        // is the winner list and gets the darker fill and white text.
        for (int i = 0; i < 3; ++i) {
            const QRect box(0, top, width() - 1, heights[i]);
            painter.setPen(Qt::gray);
            painter.setBrush(i == 1 ? QColor(0xC0, 0x20, 0x20) : QColor(0xE8, 0xE8, 0xE8));
            painter.drawRect(box);
            painter.setPen(i == 1 ? Qt::white : Qt::black);
            painter.drawText(box, Qt::AlignCenter, parts[i]);
            top += heights[i] + 2;
        }
    }
};

TfrmWinnerOptionSetup::TfrmWinnerOptionSetup(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("中奖名单选项"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without a primary screen m_screen keeps QSize's default of -1 by -1, and winnerAreaPreview
    // then ignores the offsets.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_screen = screen->geometry().size();

    // The default chooser, which opens the program's picture dialog; an empty string means it was
    // cancelled.
    ChoosePicture = [](QWidget* parent) {
        const auto dialog = CreateOpenPictureDialog(parent);
        return dialog->Execute() ? dialog->FileName() : QString();
    };

    // Display.
    auto* display = new QGroupBox(QStringLiteral("设置中奖名单显示参数："), this);
    cbWinnerListKind = choiceList({QStringLiteral("仅在抽奖结束后显示全部中奖名单"),
                                   QStringLiteral("每抽完一个奖项显示该奖项名单(单个奖项)"),
                                   QStringLiteral("每次显示单个奖项，抽奖结束显示全部名单"),
                                   QStringLiteral("不显示中奖名单")},
                                  display);
    cbWinnerListMode = choiceList({QStringLiteral("循环显示"), QStringLiteral("显示1次后退出"),
                                   QStringLiteral("显示1次后返回任务")},
                                  display);
    // numberField parents each field to the dialog, and it is reparented into its group box before
    // it is laid out.
    edWinnerListRollStep = numberField(1, 100);
    ckWinnerListTopSotp = new QCheckBox(QStringLiteral("当中奖名单滚动至顶部时停止滚动"), display);
    ckWinnerListAutoClose = new QCheckBox(QStringLiteral("点任务菜单时关闭中奖名单"), display);
    cbWinnerTitleFormat = choiceList({QStringLiteral("奖项名称+中奖名额+奖品名称"),
                                      QStringLiteral("奖项名称+中奖名额+奖品名称(换行)"),
                                      QStringLiteral("奖项名称+中奖名额"),
                                      QStringLiteral("奖项名称+奖品名称"), QStringLiteral("奖项名称")},
                                     display);
    auto* displayGrid = new QGridLayout(display);
    displayGrid->addWidget(new QLabel(QStringLiteral("显示方式："), display), 0, 0);
    displayGrid->addWidget(cbWinnerListKind, 0, 1, 1, 2);
    displayGrid->addWidget(new QLabel(QStringLiteral("显示次数："), display), 1, 0);
    displayGrid->addWidget(cbWinnerListMode, 1, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("滚动速度："), display), 2, 0);
    edWinnerListRollStep->setParent(display);
    displayGrid->addWidget(edWinnerListRollStep, 2, 1, Qt::AlignLeft);
    displayGrid->addWidget(ckWinnerListTopSotp, 3, 0, 1, 3);
    displayGrid->addWidget(ckWinnerListAutoClose, 4, 0, 1, 3);
    displayGrid->addWidget(new QLabel(QStringLiteral("中奖名单标题栏显示内容："), display), 5, 0, 1, 3);
    displayGrid->addWidget(cbWinnerTitleFormat, 6, 0, 1, 3);

    // Area.
    auto* area = new QGroupBox(QStringLiteral("设置中奖名单显示区域大小(占屏幕高宽比率)："), this);
    edWinnerListWidthR = numberField(1, 100);
    edWinnerListHeightR = numberField(1, 100);
    edWinnerListX = numberField(-1000, 1000);
    edWinnerListY = numberField(-1000, 1000);
    m_areaBox = new AreaBox(area);
    auto* areaGrid = new QGridLayout(area);
    const QList<QPair<QString, TUpDownEdit*>> areaRows = {
        {QStringLiteral("宽度比率："), edWinnerListWidthR}, {QStringLiteral("高度比率："), edWinnerListHeightR},
        {QStringLiteral("水平偏移："), edWinnerListX}, {QStringLiteral("垂直偏移："), edWinnerListY}};
    // Each area field gets a label; only the first two rows, the ratios, get a "%" after them.
    // Every change calls UpdateArea so the preview follows the typing.
    for (int row = 0; row < areaRows.size(); ++row) {
        areaGrid->addWidget(new QLabel(areaRows[row].first, area), row, 0);
        areaRows[row].second->setParent(area);
        areaGrid->addWidget(areaRows[row].second, row, 1);
        if (row < 2)
            areaGrid->addWidget(new QLabel(QStringLiteral("%"), area), row, 2);
        connect(areaRows[row].second, &TUpDownEdit::OnChange, this, &TfrmWinnerOptionSetup::UpdateArea);
    }
    // The preview spans all four field rows in a column of its own.
    areaGrid->addWidget(m_areaBox, 0, 3, 4, 1, Qt::AlignCenter);

    // Pictures of the list.
    auto* pictures = new QGroupBox(QStringLiteral("设置中奖名单图片显示格式(图片抽奖模式)："), this);
    edWinnerListImageWidth = numberField(0, 1000);
    edWinnerListImageWidth->setParent(pictures);
    edWinnerListImageWidth->setToolTip(QStringLiteral("设置值为 0 时，按图片实际大小显示"));
    cbWinnerListImageCaption = choiceList({QStringLiteral("显示照片+文字"), QStringLiteral("只显示照片"),
                                           QStringLiteral("只显示文字")},
                                          pictures);
    auto* picturesGrid = new QGridLayout(pictures);
    picturesGrid->addWidget(new QLabel(QStringLiteral("图片宽度："), pictures), 0, 0);
    picturesGrid->addWidget(edWinnerListImageWidth, 0, 1, Qt::AlignLeft);
    picturesGrid->addWidget(new QLabel(QStringLiteral("显示内容："), pictures), 1, 0);
    picturesGrid->addWidget(cbWinnerListImageCaption, 1, 1);

    // Top and bottom pictures.
    auto* ends = new QGroupBox(QStringLiteral("设置中奖名单“置顶图片”和“置底图片”："), this);
    cbWinnerTopPicture = new QComboBox(ends);
    cbWinnerBottomPicture = new QComboBox(ends);
    // Editable with NoInsert: the operator may type a name that is not in the list, and it stays
    // only as the edit text, which StoreTo saves as is.
    for (QComboBox* list : {cbWinnerTopPicture, cbWinnerBottomPicture}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumWidth(180);
    }
    btTopPicture = new QPushButton(QStringLiteral("自定图片"), ends);
    btBottomPicture = new QPushButton(QStringLiteral("自定图片"), ends);
    // Each button passes its own list and the other one, so the other list's text survives the
    // refill that follows a copy.
    connect(btTopPicture, &QPushButton::clicked, this,
            [this] { CustomPictureClick(cbWinnerTopPicture, cbWinnerBottomPicture); });
    connect(btBottomPicture, &QPushButton::clicked, this,
            [this] { CustomPictureClick(cbWinnerBottomPicture, cbWinnerTopPicture); });
    m_orderBox = new OrderBox(ends);
    auto* endsGrid = new QGridLayout(ends);
    endsGrid->addWidget(new QLabel(QStringLiteral("置顶图片："), ends), 0, 0);
    endsGrid->addWidget(cbWinnerTopPicture, 0, 1);
    endsGrid->addWidget(btTopPicture, 0, 2);
    endsGrid->addWidget(new QLabel(QStringLiteral("置底图片："), ends), 1, 0);
    endsGrid->addWidget(cbWinnerBottomPicture, 1, 1);
    endsGrid->addWidget(btBottomPicture, 1, 2);
    endsGrid->addWidget(m_orderBox, 0, 3, 2, 1, Qt::AlignCenter);

    // clicked is emitted only by the user, not by setChecked, so loading settings never pops up
    // these tips.
    connect(ckWinnerListTopSotp, &QCheckBox::clicked, this, &TfrmWinnerOptionSetup::ckWinnerListTopSotpClick);
    connect(ckWinnerListAutoClose, &QCheckBox::clicked, this,
            &TfrmWinnerOptionSetup::ckWinnerListAutoCloseClick);

    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(display);
    layout->addWidget(area);
    layout->addWidget(pictures);
    layout->addWidget(ends);
    layout->addLayout(buttons);

    // The lists are filled before LoadFrom so that the loaded picture names are set on lists that
    // already hold their items. Default settings stand in until the caller loads real ones.
    FillPictureLists();
    LoadFrom(TSettings());
}

TfrmWinnerOptionSetup::~TfrmWinnerOptionSetup() = default;

// Creates a spin-style field with the given range, owned by the dialog.
TUpDownEdit* TfrmWinnerOptionSetup::numberField(int min, int max)
{
    auto* field = new TUpDownEdit(this);
    field->setMin(min);
    field->setMax(max);
    field->setFixedWidth(72);
    return field;
}

// The bounds repeat those given to numberField, so each loaded value lands inside its field. The
// final UpdateArea redraws the preview once from all of the loaded values.
void TfrmWinnerOptionSetup::LoadFrom(const TSettings& record)
{
    selectIndex(cbWinnerListKind, record.WinnerListKind);
    selectIndex(cbWinnerListMode, record.WinnerListMode);
    edWinnerListRollStep->setValue(bounded(record.WinnerListRollStep, 1, 100));
    ckWinnerListTopSotp->setChecked(record.WinnerListTopSotp);
    ckWinnerListAutoClose->setChecked(record.WinnerListAutoClose);
    edWinnerListWidthR->setValue(bounded(record.WinnerListWidthR, 1, 100));
    edWinnerListHeightR->setValue(bounded(record.WinnerListHeightR, 1, 100));
    edWinnerListX->setValue(bounded(record.WinnerListX, -1000, 1000));
    edWinnerListY->setValue(bounded(record.WinnerListY, -1000, 1000));
    edWinnerListImageWidth->setValue(bounded(record.WinnerListImageWidth, 0, 1000));
    selectIndex(cbWinnerListImageCaption, record.WinnerListImageCaption);
    // On an editable combo box this sets the edit text even when the name is not among the items.
    cbWinnerTopPicture->setCurrentText(record.WinnerTopPicture);
    cbWinnerBottomPicture->setCurrentText(record.WinnerBottomPicture);
    selectIndex(cbWinnerTitleFormat, record.WinnerTitleFormat);
    UpdateArea();
}

// currentIndex is -1 when nothing is selected, and std::max turns that into item 0. Fields of at
// most 100 fit quint8.
void TfrmWinnerOptionSetup::StoreTo(TSettings& record) const
{
    record.WinnerListKind = quint8(std::max(cbWinnerListKind->currentIndex(), 0));
    record.WinnerListMode = quint8(std::max(cbWinnerListMode->currentIndex(), 0));
    record.WinnerListRollStep = quint8(fieldValue(edWinnerListRollStep));
    record.WinnerListTopSotp = ckWinnerListTopSotp->isChecked();
    record.WinnerListAutoClose = ckWinnerListAutoClose->isChecked();
    record.WinnerListWidthR = quint8(fieldValue(edWinnerListWidthR));
    record.WinnerListHeightR = quint8(fieldValue(edWinnerListHeightR));
    // Offsets may be negative, so they are stored without narrowing to quint8.
    record.WinnerListX = fieldValue(edWinnerListX);
    record.WinnerListY = fieldValue(edWinnerListY);
    record.WinnerListImageWidth = fieldValue(edWinnerListImageWidth);
    record.WinnerListImageCaption = quint8(std::max(cbWinnerListImageCaption->currentIndex(), 0));
    record.WinnerTopPicture = cbWinnerTopPicture->currentText();
    record.WinnerBottomPicture = cbWinnerBottomPicture->currentText();
    record.WinnerTitleFormat = quint8(std::max(cbWinnerTitleFormat->currentIndex(), 0));
}

// Index 0 is "显示照片+文字" and index 1 is "只显示照片" in cbWinnerListImageCaption.
void TfrmWinnerOptionSetup::ShowTextInPicture(bool ticked)
{
    cbWinnerListImageCaption->setCurrentIndex(ticked ? 0 : 1);
}

void TfrmWinnerOptionSetup::FillPictureLists()
{
    QStringList names;
    ListFolder(names, appFolders().customFolder(), ListPictures);
    for (QComboBox* list : {cbWinnerTopPicture, cbWinnerBottomPicture}) {
        // clear() drops the edit text, so each list's text is saved before the refill and set back
        // afterwards.
        const QString text = list->currentText();
        list->clear();
        list->addItems(names);
        list->setCurrentText(text);
    }
}

// Replaces the screen the preview is scaled to and redraws it at once.
void TfrmWinnerOptionSetup::SetScreenSize(QSize size)
{
    m_screen = size;
    UpdateArea();
}

// Returns the rectangle from the last UpdateArea, in AreaBox coordinates.
QRect TfrmWinnerOptionSetup::AreaRect() const
{
    return m_areaBox->area;
}

// Recomputed on each show so the preview matches the current fields and screen size.
void TfrmWinnerOptionSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateArea();
}

// Example on a 1920×1080 screen with both ratios at 50 and both offsets at 0: the area is 40×28 at
// (19, 13). An X offset of 192 adds 192 × 80 / 1920 = 8, moving it to x 27.
void TfrmWinnerOptionSetup::UpdateArea()
{
    m_areaBox->area = winnerAreaPreview(fieldValue(edWinnerListWidthR), fieldValue(edWinnerListHeightR),
                                        fieldValue(edWinnerListX), fieldValue(edWinnerListY), kAreaBox,
                                        m_screen);
    m_areaBox->update();
}

// A cancelled choice does nothing. A failed copy shows the native source path with the reason and
// leaves both lists as they were. On success the copied name goes into the list that asked, and
// the other list's text, captured before the refill, is put back.
void TfrmWinnerOptionSetup::CustomPictureClick(QComboBox* list, QComboBox* other)
{
    const QString source = ChoosePicture ? ChoosePicture(this) : QString();
    if (source.isEmpty())
        return;
    QString error;
    const QString name = copyPictureInto(source, appFolders().customFolder(), &error);
    if (name.isEmpty()) {
        m_prompts.InfoBox(QStringLiteral("无法复制图片“%1”：%2").arg(QDir::toNativeSeparators(source), error));
        return;
    }
    const QString otherText = other->currentText();
    FillPictureLists();
    list->setCurrentText(name);
    other->setCurrentText(otherText);
}

void TfrmWinnerOptionSetup::ckWinnerListTopSotpClick()
{
    // The tip is shown only when the box has just been ticked.
    if (ckWinnerListTopSotp->isChecked())
        m_prompts.ShowTip(ckWinnerListTopSotp, 0, QStringLiteral("按空格键继续滚动"));
}

void TfrmWinnerOptionSetup::ckWinnerListAutoCloseClick()
{
    // The tip is shown only when the box has just been cleared.
    if (!ckWinnerListAutoClose->isChecked())
        m_prompts.ShowTip(ckWinnerListAutoClose, 0, QStringLiteral("按\"ESC键\"可以关闭中奖名单"));
}
