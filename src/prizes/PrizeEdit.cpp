/*
 * Builds and drives the prize dialog. The constructor lays out the fields and wires their signals,
 * setPrize loads a TPrize into the widgets, and prize() reads one back. btOKClick passes the
 * values to checkPrizeEdit and points a failure at its widget. Picture add, delete and rename call
 * helpers on the prize folder, then refill or patch the picture combo with its signals blocked and
 * refresh the preview. The filter and advanced dialogs are created once as children.
 * m_loadedSource records which candidate source the advanced dialog last loaded, so it reloads
 * only after group or filter changes, and reloadLists clears it.
 */
#include "prizes/PrizeEdit.h"

#include "access/UpDownEdit.h"
#include "core/FileError.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "core/SysPublic.h"
#include "menus/GDIDlgs.h"
#include "platform/Prompts.h"
#include "prizes/PrizeAdvancedEdit.h"
#include "prizes/PrizeChecks.h"
#include "prizes/PrizeFilterListEdit.h"
#include "prizes/PrizePictures.h"
#include "prizes/RoundPlan.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Always item 0 of the list combo, paired with group value "0".
const QString kAllLists = QStringLiteral("[全部抽奖名单]");
// Item 0 of the font size combo, read back as size 0.
const QString kDefaultSize = QStringLiteral("[默认]");

} // namespace

TfrmPrizeEdit::TfrmPrizeEdit(Prompts& prompts, Database& db, TSettings& settings, const QString& prizeFolder,
                             QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_db(db), m_settings(settings), m_prizeFolder(prizeFolder)
{
    m_filter = new TfrmPrizeFilterListEdit(prompts, this);
    m_advanced = new TfrmPrizeAdvancedEdit(prompts, db, settings, this);
    choosePicture = [this] {
        TAOpenPictureDialog dialog(this);
        return dialog.Execute() ? dialog.FileName() : QString();
    };

    auto* outer = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    int row = 0;
    // Captures row by reference, so it labels the row being filled; each row's last addWidget
    // advances row.
    const auto label = [&](const QString& text) { grid->addWidget(new QLabel(text, this), row, 0); };

    label(QStringLiteral("奖项名称："));
    edName = new QLineEdit(this);
    edName->setMaxLength(50);
    grid->addWidget(edName, row++, 1, 1, 3);

    label(QStringLiteral("中奖名额："));
    edTotal = new TUpDownEdit(this);
    edTotal->setMin(0);
    edTotal->setMax(10000000);
    grid->addWidget(edTotal, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("已抽取："), this), row, 2);
    // Read-only display of the drawn count; prize() reads it back, so editing a prize keeps its
    // Accumul.
    edAccumul = new QLineEdit(this);
    edAccumul->setReadOnly(true);
    grid->addWidget(edAccumul, row++, 3);

    label(QStringLiteral("每次抽取："));
    edEachDraw = new TUpDownEdit(this);
    edEachDraw->setMin(0);
    edEachDraw->setMax(32767);
    grid->addWidget(edEachDraw, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("个名额"), this), row++, 2);

    label(QStringLiteral("奖品名称："));
    edPrizeName = new QLineEdit(this);
    grid->addWidget(edPrizeName, row++, 1, 1, 3);

    label(QStringLiteral("奖品图片："));
    cbPicture = new QComboBox(this);
    cbPicture->setEditable(true);
    // The editable combo's line edit takes right-clicks over its text, so both widgets get the
    // custom policy and the same menu handler.
    cbPicture->setContextMenuPolicy(Qt::CustomContextMenu);
    cbPicture->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(cbPicture, row++, 1, 1, 3);
    BitBtn1 = new QPushButton(QStringLiteral("添加自定奖品图片"), this);
    grid->addWidget(BitBtn1, row++, 1, 1, 3);

    label(QStringLiteral("字体大小："));
    cbFontSize = new QComboBox(this);
    cbFontSize->addItem(kDefaultSize);
    // Sizes 4 to 200 follow the default item, so size n sits at index n - 3, for example 12 at
    // index 9.
    for (int size = 4; size <= 200; ++size)
        cbFontSize->addItem(QString::number(size));
    grid->addWidget(cbFontSize, row, 1);
    cbColsNumber = new QComboBox(this);
    cbColsNumber->addItem(QStringLiteral("自动排列"));
    // Index n means n columns and index 0 automatic, so ColsNumber is stored as the index itself.
    for (int n = 1; n <= 30; ++n)
        cbColsNumber->addItem(QString::asprintf("分成%2d列", n));
    grid->addWidget(cbColsNumber, row++, 2, 1, 2);

    label(QStringLiteral("抽奖名单："));
    cbGroupName = new QComboBox(this);
    grid->addWidget(cbGroupName, row++, 1, 1, 3);
    BitBtn2 = new QPushButton(QStringLiteral("设置名单筛选条件"), this);
    grid->addWidget(BitBtn2, row, 1);
    lbFilterExplain = new QLabel(this);
    grid->addWidget(lbFilterExplain, row++, 2, 1, 2);

    lbExplainCaption = new QLabel(QStringLiteral("抽奖说明："), this);
    grid->addWidget(lbExplainCaption, row, 0, Qt::AlignTop);
    lbExplain = new QLabel(this);
    lbExplain->setWordWrap(true);
    lbExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(lbExplain, row++, 1, 1, 3);

    auto* side = new QVBoxLayout;
    preview = new QLabel(this);
    preview->setFixedSize(180, 180);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    side->addWidget(preview);
    btAdvanced = new QPushButton(QStringLiteral("高级设置"), this);
    side->addWidget(btAdvanced);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    side->addLayout(buttons);
    outer->addLayout(side);

    connect(edTotal, &TUpDownEdit::OnChange, this, [this] { refreshPlan(); });
    connect(edEachDraw, &TUpDownEdit::OnChange, this, [this] { refreshPlan(); });
    // Watched in eventFilter, to clear an each-draw count left above a lowered total.
    edTotal->installEventFilter(this);
    connect(cbPicture, &QComboBox::currentTextChanged, this, [this] { refreshPreview(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(btAdvanced, &QPushButton::clicked, this, [this] { btAdvancedClick(); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    const auto pictureMenu = [this](const QPoint& at) {
        QMenu menu(this);
        // Actions are disabled for an empty name; the handlers also return unless the file exists
        // in the folder.
        const bool named = !cbPicture->currentText().isEmpty();
        menu.addAction(QStringLiteral("删除图片文件"), this, [this] { deletePictureClick(); })->setEnabled(named);
        menu.addAction(QStringLiteral("更改图片文件名"), this, [this] { renamePictureClick(); })->setEnabled(named);
        menu.exec(cbPicture->mapToGlobal(at));
    };
    connect(cbPicture, &QWidget::customContextMenuRequested, this, pictureMenu);
    connect(cbPicture->lineEdit(), &QWidget::customContextMenuRequested, this, pictureMenu);

    // Fills the picture list with nothing chosen and starts in new-prize mode. The preview is
    // drawn later by showEvent.
    refillPictures(QString());
    reloadLists();
    setMode(NewPrize);
}

TfrmPrizeEdit::~TfrmPrizeEdit() = default;

void TfrmPrizeEdit::setMode(Mode mode)
{
    m_mode = mode;
    // Indexed by the Mode value, 0 to 2, in enum order.
    static const QString captions[] = {QStringLiteral("新增奖项"), QStringLiteral("编辑奖项"),
                                       QStringLiteral("增加临时奖项")};
    setWindowTitle(captions[mode]);
    // The temporary prize hides the round explanation and the advanced button and uses a smaller
    // size. The advanced button is also hidden when the setting asks for it.
    const bool full = mode != TemporaryPrize;
    lbExplainCaption->setVisible(full);
    lbExplain->setVisible(full);
    btAdvanced->setVisible(full && !m_settings.HidePrizeAdvancedBt);
    resize(full ? QSize(553, 353) : QSize(300, 305));
}

void TfrmPrizeEdit::reloadLists()
{
    cbGroupName->clear();
    m_groupValues.clear();
    cbGroupName->addItem(kAllLists);
    // m_groupValues runs parallel to the combo items, so a combo index maps straight to a group id
    // string.
    m_groupValues << QStringLiteral("0");
    try {
        for (const ListChoice& list : participantLists(m_db)) {
            cbGroupName->addItem(list.name);
            m_groupValues << QString::number(list.groupId);
        }
    } catch (const DbError& e) {
        // On a database error only the all-lists item remains, and the message is shown.
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    // Forces the next advanced opening to reload its candidates from the freshly read lists.
    m_loadedSource.reset();
}

QString TfrmPrizeEdit::GetGroupValue() const
{
    const int i = cbGroupName->currentIndex();
    // No selection (-1) falls back to "0", the same as all lists.
    return i >= 0 && i < m_groupValues.size() ? m_groupValues[i] : QStringLiteral("0");
}

// An unknown group gives index -1, leaving no list selected, which btOKClick then refuses.
void TfrmPrizeEdit::SetGroupIndex(const QString& value) { cbGroupName->setCurrentIndex(m_groupValues.indexOf(value)); }

QString TfrmPrizeEdit::GetFontSizeValue() const
{
    // Index 0 is the default item; any other item's text is the number itself.
    return cbFontSize->currentIndex() <= 0 ? QStringLiteral("0") : cbFontSize->currentText();
}

void TfrmPrizeEdit::SetFontSizeIndex(const QString& value)
{
    const int i = cbFontSize->findText(value);
    // Sizes not listed, including 0, are not found and select the default item.
    cbFontSize->setCurrentIndex(i > 0 ? i : 0);
}

void TfrmPrizeEdit::setPrize(const TPrize& p)
{
    edName->setText(p.Name);
    // An each-draw count of zero or less shows an empty field rather than "0".
    edTotal->setText(p.Total > 0 ? QString::number(p.Total) : QStringLiteral("0"));
    edAccumul->setText(QString::number(p.Accumul));
    edEachDraw->setText(p.EachDraw > 0 ? QString::number(p.EachDraw) : QString());
    edPrizeName->setText(p.PrizeName);
    // setEditText after the index keeps a name that is not in the folder list visible as typed
    // text with no item selected.
    cbPicture->setCurrentIndex(cbPicture->findText(p.PictureName));
    cbPicture->setEditText(p.PictureName);
    SetFontSizeIndex(QString::number(p.FontSize));
    // Column counts above 30 fall back to automatic.
    cbColsNumber->setCurrentIndex(p.ColsNumber <= 30 ? p.ColsNumber : 0);
    SetGroupIndex(QString::number(p.Group_ID));
    m_filter->setFilter(p.FilterComp, p.FilterValue);
    lbFilterExplain->setText(m_filter->filterText());
    m_advanced->setLists(p.DefaultList, p.ExcludeList, p.DistributeList);
    refreshPlan();
}

TPrize TfrmPrizeEdit::prize() const
{
    TPrize p;
    // Only the name is trimmed; the picture name is kept exactly as shown.
    p.Name = edName->text().trimmed();
    p.PrizeName = edPrizeName->text();
    p.PictureName = cbPicture->currentText();
    p.Total = edTotal->Value();
    p.Accumul = edAccumul->text().toInt();
    p.EachDraw = edEachDraw->Value();
    p.FontSize = GetFontSizeValue().toInt();
    p.Group_ID = GetGroupValue().toInt();
    p.DefaultList = m_advanced->designatedLines();
    p.ExcludeList = m_advanced->excludedLines();
    p.DistributeList = m_advanced->ruleLines();
    p.FilterComp = quint8(m_filter->comparison());
    p.FilterValue = m_filter->value();
    // No selection (-1) is stored as 0, automatic.
    p.ColsNumber = quint8(std::max(cbColsNumber->currentIndex(), 0));
    return p;
}

void TfrmPrizeEdit::refreshPlan()
{
    lbExplain->setText(roundPlanText(edTotal->Value(), edEachDraw->Value()));
}

QString TfrmPrizeEdit::previewedFile() const
{
    const QString name = cbPicture->currentText();
    // A non-bare name yields an empty path, so the preview, delete and rename all ignore it.
    return isBareFileName(name) ? m_prizeFolder + name : QString();
}

void TfrmPrizeEdit::refreshPreview()
{
    const QString file = previewedFile();
    QPixmap picture;
    // A missing file or failed load leaves a null pixmap, which clears the preview.
    if (!file.isEmpty() && QFileInfo(file).isFile())
        picture.load(file);
    // The pixmap holds the pixels, not the file, so the file can be renamed or deleted.
    preview->setPixmap(picture.isNull() ? QPixmap()
                                        : picture.scaled(preview->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
}

void TfrmPrizeEdit::refillPictures(const QString& choose)
{
    QStringList names;
    ListFolder(names, m_prizeFolder, ListPictures);
    // Blocking keeps clear and refill from firing refreshPreview on every change; each caller
    // refreshes once afterwards.
    const QSignalBlocker quiet(cbPicture);
    cbPicture->clear();
    cbPicture->addItems(names);
    // A name not in the list gives index -1 but still appears as edit text.
    cbPicture->setCurrentIndex(names.indexOf(choose));
    cbPicture->setEditText(choose);
}

CandidateSource TfrmPrizeEdit::candidateSource() const
{
    // Group id plus filter comparison and value, compared in btAdvancedClick to decide whether
    // candidates must be reloaded.
    return {GetGroupValue().toInt(), m_filter->comparison(), m_filter->value()};
}

void TfrmPrizeEdit::showEvent(QShowEvent* event)
{
    // Redrawn on every show, since fields or the filter may have changed while the dialog was
    // hidden.
    refreshPreview();
    refreshPlan();
    lbFilterExplain->setText(m_filter->filterText());
    edName->setFocus();
    QDialog::showEvent(event);
}

bool TfrmPrizeEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Only on focus leaving the total. The event still goes to the base class, so focus handling
    // continues.
    if (watched == edTotal && event->type() == QEvent::FocusOut && edEachDraw->Value() > edTotal->Value())
        edEachDraw->clear();
    return QDialog::eventFilter(watched, event);
}

void TfrmPrizeEdit::btOKClick()
{
    PrizeEditValues v;
    v.name = edName->text();
    v.otherNames = m_otherNames;
    // False only when the list combo has no selection, for example after SetGroupIndex with an
    // unknown group.
    v.listChosen = cbGroupName->currentIndex() >= 0;
    v.total = edTotal->Value();
    v.eachDraw = edEachDraw->Value();
    v.picture = cbPicture->currentText();
    v.prizeFolder = m_prizeFolder;
    v.designated = m_advanced->designatedLines();
    const auto failure = checkPrizeEdit(v);
    if (!failure) {
        accept();
        return;
    }
    // The designated list lives in the advanced dialog and has no widget here, so it falls through
    // to a message box.
    QWidget* at = nullptr;
    switch (failure->field) {
    case PrizeField::Name: at = edName; break;
    case PrizeField::GroupName: at = cbGroupName; break;
    case PrizeField::Total: at = edTotal; break;
    case PrizeField::EachDraw: at = edEachDraw; break;
    case PrizeField::Picture: at = cbPicture; break;
    case PrizeField::DesignatedList: break;
    }
    if (at) {
        m_prompts.ShowTip(at, failure->kind, failure->text);
        at->setFocus();
    } else {
        m_prompts.InfoBox(failure->text);
    }
}

void TfrmPrizeEdit::BitBtn1Click()
{
    preview->setPixmap(QPixmap());
    const QString source = choosePicture();
    // On cancel nothing is copied, and the preview of the current name is redrawn.
    if (source.isEmpty()) {
        refreshPreview();
        return;
    }
    try {
        // The name the picture was stored under is selected in the refilled list.
        const QString name = copyPrizePicture(source, m_prizeFolder);
        refillPictures(name);
    } catch (const FileError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    refreshPreview();
}

void TfrmPrizeEdit::BitBtn2Click()
{
    m_filter->exec();
    lbFilterExplain->setText(m_filter->filterText());
}

void TfrmPrizeEdit::btAdvancedClick()
{
    const int eachDraw = edEachDraw->Value();
    // The advanced dialog needs a positive each-draw count to compute the round count.
    if (eachDraw <= 0) {
        m_prompts.InfoBox(QStringLiteral("请填写每次抽取名额！"));
        edEachDraw->setFocus();
        return;
    }
    const CandidateSource source = candidateSource();
    // Reloads only on the first opening or after the group or filter changed; an unchanged source
    // keeps the candidates already loaded.
    const bool reload = !m_loadedSource || *m_loadedSource != source;
    m_loadedSource = source;
    m_advanced->prepare(edName->text().trimmed(), roundCount(edTotal->Value(), eachDraw), eachDraw, source, reload);
    m_advanced->exec();
}

void TfrmPrizeEdit::deletePictureClick()
{
    const QString name = cbPicture->currentText();
    const QString file = previewedFile();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    if (!m_prompts.AskYesNo(QStringLiteral("确定删除当前图片文件？")))
        return;
    preview->setPixmap(QPixmap());
    try {
        deletePrizePicture(name, m_prizeFolder);
        // Removing the item and clearing the text emit nothing; refreshPreview runs once at the
        // end, after a failure too.
        const QSignalBlocker quiet(cbPicture);
        if (const int i = cbPicture->findText(name); i >= 0)
            cbPicture->removeItem(i);
        cbPicture->setCurrentIndex(-1);
        cbPicture->setEditText(QString());
    } catch (const FileError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    refreshPreview();
}

void TfrmPrizeEdit::renamePictureClick()
{
    const QString name = cbPicture->currentText();
    const QString file = previewedFile();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QString newName = name;
    if (!m_prompts.InputText(QStringLiteral("更改文件名"), QStringLiteral("将图片文件修改为："), newName))
        return;
    // The entered name is trimmed before renaming.
    newName = newName.trimmed();
    preview->setPixmap(QPixmap());
    try {
        renamePrizePicture(name, newName, m_prizeFolder);
        const QSignalBlocker quiet(cbPicture);
        // The item is renamed in place, so the list keeps its order without a refill.
        if (const int i = cbPicture->findText(name); i >= 0)
            cbPicture->setItemText(i, newName);
        cbPicture->setEditText(newName);
    } catch (const FileError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
    }
    refreshPreview();
}
