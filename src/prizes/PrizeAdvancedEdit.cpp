/*
 * Builds and runs the 高级设置 dialog for one prize. Its four tabs edit designated winners, excluded
 * participants, zone quota rules and the global designation options. The owner calls prepare and
 * setLists before showing it. showEvent then refills the drop-downs from the database when
 * m_reload is set, and copies TSettings into the option controls. Each add looks up the stored
 * candidate, passes the entryRefusal or ruleRefusal check, appends to an in-memory list and
 * redraws that whole view. OK, Escape and the window frame all pass through closeCheck, and the
 * owner reads the lists back through designatedLines, excludedLines and ruleLines.
 */
#include "prizes/PrizeAdvancedEdit.h"

#include "access/UpDownEdit.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "platform/Gbk.h"
#include "platform/Prompts.h"
#include "listwin/XLSImportSetup.h"
#include "prizes/ShowZoneNoExplain.h"
#include "prizes/WorkbookNumbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These words serve as the first column header, as the base of listCaption's count caption, and as
// the list name given to entryRefusal.
const QString kDesignatedWord = QStringLiteral("内定中奖者");
const QString kExcludedWord = QStringLiteral("排除中奖者");
// The drop-downs offer this many candidates; any candidate can still be typed.
constexpr int kOfferedCandidates = 2000;

// Selects the list that deleteSelected and clearAll act on. It is passed around as a plain int.
enum Which { Designated, Excluded, Rules };

QTreeWidget* makeList(QWidget* parent, const QStringList& headers, const QList<int>& widths)
{
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, widths[i]);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

// An out-of-range row, such as the refresh methods' default -1, leaves the freshly cleared view
// with nothing selected.
void selectRow(QTreeWidget* view, int row)
{
    if (row < 0 || row >= view->topLevelItemCount())
        return;
    view->setCurrentItem(view->topLevelItem(row));
    view->scrollToItem(view->topLevelItem(row));
}

QPushButton* button(const QString& caption, QWidget* parent, QLayout* layout)
{
    auto* b = new QPushButton(caption, parent);
    layout->addWidget(b);
    return b;
}

} // namespace

TfrmPrizeAdvancedEdit::TfrmPrizeAdvancedEdit(Prompts& prompts, Database& db, TSettings& settings, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_db(db), m_settings(settings)
{
    setWindowTitle(QStringLiteral("高级设置"));
    resize(560, 460);
    // The file chooser and the workbook reader are public members so they can be replaced; these
    // lambdas are the dialog-based defaults.
    chooseImportFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("导入数据"), QString(),
                                            QStringLiteral("Excel文件/文本文件 (*.xls *.xlsx *.txt);;"
                                                           "Excel文件 (*.xls *.xlsx);;文本文件 (*.txt)"));
    };
    // Returns nullopt when the setup dialog cannot open the file or the user cancels it;
    // importFile then adds nothing.
    readWorkbookNumbers = [this](const QString& path) -> std::optional<QStringList> {
        TfrmXLSImportSetup setup(m_prompts, this);
        if (!setup.open(path) || setup.exec() != QDialog::Accepted)
            return std::nullopt;
        return workbookNumbers(setup);
    };
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(buildDesignatedPage(), QStringLiteral("设置内定中奖名单"));
    PageControl1->addTab(buildExcludedPage(), QStringLiteral("设置排除中奖名单"));
    PageControl1->addTab(buildRulesPage(), QStringLiteral("分配中奖名额"));
    PageControl1->addTab(buildOptionsPage(), QStringLiteral("高级选项"));
    layout->addWidget(PageControl1);
    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btOK);
    layout->addLayout(bottom);
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

QWidget* TfrmPrizeAdvancedEdit::buildDesignatedPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lbPrize1 = new QLabel(page);
    layout->addWidget(lbPrize1);
    auto* group = new QGroupBox(QStringLiteral("添加记录"), page);
    auto* grid = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("内定中奖者："), group));
    ComboBox1 = new QComboBox(group);
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(180);
    row->addWidget(ComboBox1, 1);
    BitBtn7 = button(QStringLiteral("选择导入文件"), group, row);
    grid->addLayout(row);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("抽奖批次："), group));
    UpDownEdit1 = new TUpDownEdit(group);
    UpDownEdit1->setMin(1);
    // The maximum stays at 1 until prepare raises it to the prize's round count.
    UpDownEdit1->setMax(1);
    UpDownEdit1->setValue(1);
    UpDownEdit1->setMaximumWidth(90);
    row2->addWidget(UpDownEdit1);
    lbMessage = new QLabel(group);
    row2->addWidget(lbMessage, 1);
    grid->addLayout(row2);
    layout->addWidget(group);

    auto* body = new QHBoxLayout;
    ListView1 = makeList(page, {kDesignatedWord, QStringLiteral("抽奖批次")}, {300, 70});
    body->addWidget(ListView1, 1);
    auto* buttons = new QVBoxLayout;
    btAdd1 = button(QStringLiteral("加入(&A)"), page, buttons);
    btAdd1->setDefault(true);
    btDelete1 = button(QStringLiteral("删除(&D)"), page, buttons);
    btClear1 = button(QStringLiteral("清空(&C)"), page, buttons);
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);
    ckRandomDefaultList = new QCheckBox(QStringLiteral("中奖时随机排列内定中奖者"), page);
    layout->addWidget(ckRandomDefaultList);

    connect(btAdd1, &QPushButton::clicked, this, [this] { btAdd1Click(); });
    connect(btDelete1, &QPushButton::clicked, this, [this] { deleteSelected(ListView1, Designated); });
    connect(btClear1, &QPushButton::clicked, this, [this] { clearAll(Designated); });
    // Choosing a file only writes its path into the field. Pressing 加入 later makes addFromField
    // import the file.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (const QString path = chooseImportFile(); !path.isEmpty())
            ComboBox1->setEditText(path);
    });
    return page;
}

QWidget* TfrmPrizeAdvancedEdit::buildExcludedPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lbPrize2 = new QLabel(page);
    layout->addWidget(lbPrize2);
    auto* group = new QGroupBox(QStringLiteral("添加记录"), page);
    auto* grid = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("排除中奖者："), group));
    ComboBox2 = new QComboBox(group);
    ComboBox2->setEditable(true);
    ComboBox2->setMinimumWidth(180);
    row->addWidget(ComboBox2, 1);
    BitBtn8 = button(QStringLiteral("选择导入文件"), group, row);
    grid->addLayout(row);
    grid->addWidget(new QLabel(QStringLiteral("提示：排除名单中请勿加入过多记录，以免影响滚动速度"), group));
    layout->addWidget(group);

    auto* body = new QHBoxLayout;
    ListView2 = makeList(page, {kExcludedWord}, {350});
    body->addWidget(ListView2, 1);
    auto* buttons = new QVBoxLayout;
    btAdd2 = button(QStringLiteral("加入(&A)"), page, buttons);
    btDelete2 = button(QStringLiteral("删除(&D)"), page, buttons);
    btClear2 = button(QStringLiteral("清空(&C)"), page, buttons);
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);

    connect(btAdd2, &QPushButton::clicked, this, [this] { btAdd2Click(); });
    connect(btDelete2, &QPushButton::clicked, this, [this] { deleteSelected(ListView2, Excluded); });
    connect(btClear2, &QPushButton::clicked, this, [this] { clearAll(Excluded); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        if (const QString path = chooseImportFile(); !path.isEmpty())
            ComboBox2->setEditText(path);
    });
    return page;
}

QWidget* TfrmPrizeAdvancedEdit::buildRulesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("添加分配规则"), page);
    auto* grid = new QVBoxLayout(group);
    auto* text = new QLabel(
        QStringLiteral("通过设置抽奖名单的“区号”，对抽奖名单进行分组，您可以为每一组的名单分配中奖名额"), group);
    text->setWordWrap(true);
    grid->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("分组区号："), group));
    edZoneNo = new TUpDownEdit(group);
    edZoneNo->setMin(0);
    // The zone spin box runs from 0 to 10000000. edBatch's maximum is set later by prepare to
    // min(rounds, kMaxRuleRound).
    edZoneNo->setMax(10000000);
    row->addWidget(edZoneNo);
    row->addWidget(new QLabel(QStringLiteral("中奖名额："), group));
    edNumber = new TUpDownEdit(group);
    edNumber->setMin(0);
    edNumber->setMax(32767);
    row->addWidget(edNumber);
    row->addWidget(new QLabel(QStringLiteral("抽奖批次："), group));
    edBatch = new TUpDownEdit(group);
    edBatch->setMin(1);
    edBatch->setMax(1);
    edBatch->setValue(1);
    row->addWidget(edBatch);
    btZoneExplain = button(QStringLiteral("查看区号说明"), group, row);
    grid->addLayout(row);
    LbMessage2 = new QLabel(group);
    grid->addWidget(LbMessage2);
    layout->addWidget(group);

    auto* body = new QHBoxLayout;
    ListView3 = makeList(page, {QString(), QStringLiteral("抽奖批次"), QStringLiteral("分组区号"), QStringLiteral("中奖名额")},
                         {24, 90, 120, 90});
    body->addWidget(ListView3, 1);
    auto* buttons = new QVBoxLayout;
    btAdd3 = button(QStringLiteral("加入(&A)"), page, buttons);
    btDelete3 = button(QStringLiteral("删除(&D)"), page, buttons);
    btClear3 = button(QStringLiteral("清空(&C)"), page, buttons);
    btUp3 = button(QStringLiteral("上移"), page, buttons);
    btDown3 = button(QStringLiteral("下移"), page, buttons);
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);

    connect(btAdd3, &QPushButton::clicked, this, [this] { btAdd3Click(); });
    connect(btDelete3, &QPushButton::clicked, this, [this] { deleteSelected(ListView3, Rules); });
    connect(btClear3, &QPushButton::clicked, this, [this] { clearAll(Rules); });
    connect(btUp3, &QPushButton::clicked, this, [this] { moveRule(-1); });
    connect(btDown3, &QPushButton::clicked, this, [this] { moveRule(1); });
    connect(btZoneExplain, &QPushButton::clicked, this, [this] {
        TfrmShowZoneNoExplain explain(this);
        explain.exec();
    });
    return page;
}

QWidget* TfrmPrizeAdvancedEdit::buildOptionsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("切换模式"), page);
    auto* inner = new QVBoxLayout(group);
    auto* explain = new QLabel(QStringLiteral("您可以设置使用键盘Lock按键切换(启用/禁用)内定和排除中奖功能，"
                                              "操作时可以根据Lock按键对应的指示灯判断内定功能是否激活。"),
                               group);
    explain->setWordWrap(true);
    inner->addWidget(explain);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("设置切换模式："), group));
    cbSwitchMode = new QComboBox(group);
    cbSwitchMode->addItems({QStringLiteral("(不切换 - 总是启用内定中奖功能)"),
                            QStringLiteral("[Caps Lock]   灯亮时-启用内定功能，灯灭时-禁用内定功能"),
                            QStringLiteral("[Caps Lock]   灯灭时-启用内定功能，灯亮时-禁用内定功能"),
                            QStringLiteral("[Num Lock]    灯亮时-启用内定功能，灯灭时-禁用内定功能"),
                            QStringLiteral("[Num Lock]    灯灭时-启用内定功能，灯亮时-禁用内定功能"),
                            QStringLiteral("[Scroll Lock] 灯亮时-启用内定功能，灯灭时-禁用内定功能"),
                            QStringLiteral("[Scroll Lock] 灯灭时-启用内定功能，灯亮时-禁用内定功能")});
    row->addWidget(cbSwitchMode, 1);
    inner->addLayout(row);
    layout->addWidget(group);
    ckAutoDelSpecificList = new QCheckBox(QStringLiteral("完成抽奖后自动清除已设置的“内定和排除中奖名单”"), page);
    layout->addWidget(ckAutoDelSpecificList);
    layout->addStretch();
    // The warning is meant only for the user's own ticking. showEvent also sets this box, but does
    // so under a QSignalBlocker, so no tip appears then.
    connect(ckAutoDelSpecificList, &QCheckBox::toggled, this, [this](bool on) {
        if (on && isVisible())
            m_prompts.ShowTip(ckAutoDelSpecificList, 1,
                              QStringLiteral("请注意！启用该选项后，抽奖时会自动清除当前设置的内定和排除中奖名单！"));
    });
    return page;
}

// Rounds and quota are raised to at least 1, so the spin boxes and quota checks always have a
// valid range; for example, rounds 0 gives UpDownEdit1 a maximum of 1. reload is ORed into
// m_reload, so a pending reload survives a later prepare(…, false) until loadCandidates clears it.
void TfrmPrizeAdvancedEdit::prepare(const QString& prizeName, int rounds, int eachDraw,
                                    const CandidateSource& source, bool reload)
{
    m_prizeName = prizeName;
    m_rounds = std::max(rounds, 1);
    m_eachDraw = std::max(eachDraw, 1);
    m_source = source;
    m_reload = m_reload || reload;
    lbMessage->setText(designatedRoundHint(m_rounds));
    LbMessage2->setText(ruleRoundHint(m_rounds));
    UpDownEdit1->setMax(m_rounds);
    edBatch->setMax(std::min(m_rounds, kMaxRuleRound));
}

// Replaces all three lists. Each rule line that rulesOfLines cannot parse gets its own InfoBox and
// is dropped before the views are redrawn.
void TfrmPrizeAdvancedEdit::setLists(const QStringList& designated, const QStringList& excluded,
                                     const QStringList& rules)
{
    m_designated = designatedEntries(designated);
    m_excluded = excludedNumbers(excluded);
    QStringList unreadable;
    m_rules = rulesOfLines(rules, &unreadable);
    for (const QString& line : unreadable)
        m_prompts.InfoBox(QStringLiteral("分配规则\"%1\"无法识别，已删除！").arg(line));
    refreshDesignated();
    refreshExcluded();
    refreshRules();
}

QStringList TfrmPrizeAdvancedEdit::designatedLines() const { return ::designatedLines(m_designated); }
QStringList TfrmPrizeAdvancedEdit::excludedLines() const { return ::excludedLines(m_excluded); }
QStringList TfrmPrizeAdvancedEdit::ruleLines() const { return linesOfRules(m_rules); }

// Fills both drop-downs with at most kOfferedCandidates numbers while a wait cursor shows. On
// DbError the cursor is restored before the message box appears, and m_reload stays set, so the
// next show tries again.
void TfrmPrizeAdvancedEdit::loadCandidates()
{
    QStringList numbers;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        numbers = candidateNumbers(m_db, m_source, kOfferedCandidates);
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return;
    }
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        box->clear();
        box->addItems(numbers);
        // Index -1 and empty edit text leave the field blank, instead of showing the first
        // candidate as if it had been typed.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    QApplication::restoreOverrideCursor();
    m_reload = false;
}

// The prize labels and the two entry lists are redrawn on every show. The zone and quota fields
// are cleared, so rule input left unadded from the previous showing is discarded.
void TfrmPrizeAdvancedEdit::showEvent(QShowEvent* event)
{
    if (m_reload)
        loadCandidates();
    lbPrize1->setText(QStringLiteral("当前奖项：") + m_prizeName);
    lbPrize2->setText(QStringLiteral("当前奖项：") + m_prizeName);
    refreshDesignated();
    refreshExcluded();
    edZoneNo->clear();
    edNumber->clear();
    ckRandomDefaultList->setChecked(m_settings.RandomDefaultList);
    // The switch-mode combo has seven entries, indices 0 to 6. Any stored mode above 6 falls back
    // to 0, meaning no switching.
    cbSwitchMode->setCurrentIndex(m_settings.SpecificSwitchMode <= 6 ? m_settings.SpecificSwitchMode : 0);
    {
        const QSignalBlocker quiet(ckAutoDelSpecificList);
        ckAutoDelSpecificList->setChecked(m_settings.AutoDelSpecificList);
    }
    QDialog::showEvent(event);
}

// Rebuilds the whole view in list order, so view row i is always m_designated[i]. select picks the
// row to highlight, for example the last index right after an add.
void TfrmPrizeAdvancedEdit::refreshDesignated(int select)
{
    ListView1->clear();
    for (const DesignatedEntry& e : m_designated)
        ListView1->addTopLevelItem(new QTreeWidgetItem({e.number, QString::number(e.round)}));
    ListView1->headerItem()->setText(0, listCaption(kDesignatedWord, m_designated.size()));
    selectRow(ListView1, select);
}

void TfrmPrizeAdvancedEdit::refreshExcluded(int select)
{
    ListView2->clear();
    for (const QString& n : m_excluded)
        ListView2->addTopLevelItem(new QTreeWidgetItem({n}));
    ListView2->headerItem()->setText(0, listCaption(kExcludedWord, m_excluded.size()));
    selectRow(ListView2, select);
}

void TfrmPrizeAdvancedEdit::refreshRules(int select)
{
    ListView3->clear();
    for (const TDistributeRule& r : m_rules)
        ListView3->addTopLevelItem(new QTreeWidgetItem(
            {QString(), QString::number(r.round), QString::number(r.zone), QString::number(r.count)}));
    selectRow(ListView3, select);
}

// Empty text is never looked up. A database error is shown and then treated as "not a candidate",
// so the typed text still goes on to entryRefusal.
std::optional<QString> TfrmPrizeAdvancedEdit::storedCandidate(const QString& typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    try {
        return candidateNumber(m_db, m_source, typed);
    } catch (const DbError& e) {
        m_prompts.InfoBox(e.message(), MessageIcon::Error);
        return std::nullopt;
    }
}

// The round is clamped into 1..m_rounds. When that round already holds m_eachDraw entries, a
// single-round prize is simply full. A file import with a later round available asks to move on,
// and the spin box follows so later lines start from the new round. Anything else is refused.
// Example: with rounds 3 and eachDraw 2, and round 1 already holding 2 entries, a file line asks
// and on yes is added to round 2.
bool TfrmPrizeAdvancedEdit::addDesignated(const QString& typed, bool fromFile)
{
    // A candidate is kept as stored, whatever the case it was typed in.
    const auto stored = storedCandidate(typed);
    const QString number = stored.value_or(typed);
    const bool candidate = stored.has_value();
    // Both lists go to entryRefusal along with whether the number is a candidate. A refusal
    // appears as a tip at ComboBox1 and nothing is added.
    if (const auto refusal = entryRefusal(number, kDesignatedWord, candidate, m_designated, m_excluded)) {
        m_prompts.ShowTip(ComboBox1, 1, *refusal);
        return false;
    }
    int round = std::clamp(UpDownEdit1->Value(), 1, m_rounds);
    if (entriesInRound(m_designated, round) >= m_eachDraw) {
        if (m_rounds < 2) {
            m_prompts.InfoBox(QStringLiteral("当前奖项内定名额已满！"));
            return false;
        }
        if (fromFile && round < m_rounds) {
            if (!m_prompts.AskYesNo(
                    QStringLiteral("\"第%1批次\" 内定名额已满！是否自动分配到下一批次？").arg(round)))
                return false;
            ++round;
            UpDownEdit1->setValue(round);
        } else {
            m_prompts.ShowTip(UpDownEdit1, 2,
                              QStringLiteral("当前奖项 \"第%1批次\" 内定名额已满！请选用其它批次或奖项。").arg(round));
            return false;
        }
    }
    m_designated.append({number, round});
    refreshDesignated(m_designated.size() - 1);
    return true;
}

// Uses the same stored-case lookup and entry check as addDesignated, but has no round or quota
// limit.
bool TfrmPrizeAdvancedEdit::addExcluded(const QString& typed)
{
    const auto stored = storedCandidate(typed);
    const QString number = stored.value_or(typed);
    const bool candidate = stored.has_value();
    if (const auto refusal = entryRefusal(number, kExcludedWord, candidate, m_designated, m_excluded)) {
        m_prompts.ShowTip(ComboBox2, 1, *refusal);
        return false;
    }
    m_excluded.append(number);
    refreshExcluded(m_excluded.size() - 1);
    return true;
}

// Any path that does not end in .txt (in any case) goes to readWorkbookNumbers; .txt files are
// read here. Each number goes through the same add as a typed one. The first refusal stops the
// import and keeps the entries already added.
void TfrmPrizeAdvancedEdit::importFile(const QString& path, QComboBox* field, bool designated)
{
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        const std::optional<QStringList> numbers = readWorkbookNumbers(path);
        if (!numbers)
            return;
        for (const QString& number : *numbers)
            if (!(designated ? addDesignated(number.trimmed(), true) : addExcluded(number.trimmed())))
                break;
        // The field keeps the path when the sheet gave no rows.
        if (!numbers->isEmpty())
            field->setEditText(QString());
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_prompts.InfoBox(QStringLiteral("无法读取文件\"%1\"：%2").arg(path, file.errorString()));
        return;
    }
    // The bytes go through Gbk::decodeAuto. A leading U+FEFF is then dropped so it does not become
    // part of the first number.
    QString text = Gbk::decodeAuto(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Trimming each line also strips a trailing carriage return, and blank lines are skipped
    // rather than offered to the entry check.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!(designated ? addDesignated(line, true) : addExcluded(line)))
            break;
    }
    // Unlike the workbook branch, the field is cleared here even when the file yielded no lines or
    // an add was refused.
    field->setEditText(QString());
}

// Text naming an existing file by absolute path is imported. Anything else, including empty text,
// is treated as one number, and for empty text entryRefusal decides the outcome.
void TfrmPrizeAdvancedEdit::addFromField(QComboBox* field, bool designated)
{
    const QString text = field->currentText().trimmed();
    const QFileInfo info(text);
    if (!text.isEmpty() && info.isAbsolute() && info.isFile()) {
        importFile(text, field, designated);
        return;
    }
    // On success the field is cleared for the next entry; on refusal focus returns to it so the
    // user can correct the text.
    if (designated ? addDesignated(text, false) : addExcluded(text))
        field->setEditText(QString());
    else
        field->setFocus();
}

void TfrmPrizeAdvancedEdit::btAdd1Click() { addFromField(ComboBox1, true); }
void TfrmPrizeAdvancedEdit::btAdd2Click() { addFromField(ComboBox2, false); }

// ruleRefusal receives the zone as typed text along with the quota, round, round count and
// per-round quota. Its answer names the offending field and tip kind, and the tip is shown at the
// matching spin box. After an add only the zone is cleared, so the quota and batch carry over to
// the next rule.
void TfrmPrizeAdvancedEdit::btAdd3Click()
{
    const int round = edBatch->Value();
    const auto refusal = ruleRefusal(m_rules, edZoneNo->text(), edNumber->Value(), round, m_rounds, m_eachDraw);
    if (refusal) {
        QWidget* at = refusal->field == RuleField::Zone ? static_cast<QWidget*>(edZoneNo)
                      : refusal->field == RuleField::Quota ? static_cast<QWidget*>(edNumber)
                                                           : static_cast<QWidget*>(edBatch);
        m_prompts.ShowTip(at, refusal->kind, refusal->text);
        return;
    }
    m_rules.append({edZoneNo->Value(), edNumber->Value(), round});
    refreshRules(m_rules.size() - 1);
    edZoneNo->clear();
    edZoneNo->setFocus();
}

// Because every refresh rebuilds its view in list order, the selected item's row index is also its
// index in the backing list. After removal the view is redrawn with nothing selected.
void TfrmPrizeAdvancedEdit::deleteSelected(QTreeWidget* view, int which)
{
    QTreeWidgetItem* item = view->currentItem();
    // A current item can remain while being deselected, so both conditions are checked before
    // asking.
    if (!item || !item->isSelected()) {
        m_prompts.InfoBox(QStringLiteral("请选择所要删除行！"));
        return;
    }
    if (!m_prompts.AskYesNo(QStringLiteral("确定删除当前记录？")))
        return;
    const int row = view->indexOfTopLevelItem(item);
    if (which == Designated) {
        m_designated.removeAt(row);
        refreshDesignated();
    } else if (which == Excluded) {
        m_excluded.removeAt(row);
        refreshExcluded();
    } else {
        m_rules.removeAt(row);
        refreshRules();
    }
}

void TfrmPrizeAdvancedEdit::clearAll(int which)
{
    if (!m_prompts.AskYesNo(QStringLiteral("确定清空所有记录？")))
        return;
    if (which == Designated) {
        m_designated.clear();
        refreshDesignated();
    } else if (which == Excluded) {
        m_excluded.clear();
        refreshExcluded();
    } else {
        m_rules.clear();
        refreshRules();
    }
}

// Swaps the current rule with its neighbour and keeps it selected at its new row. Moving the first
// row up or the last row down does nothing.
void TfrmPrizeAdvancedEdit::moveRule(int delta)
{
    QTreeWidgetItem* item = ListView3->currentItem();
    if (!item)
        return;
    const int row = ListView3->indexOfTopLevelItem(item), to = row + delta;
    if (to < 0 || to >= m_rules.size())
        return;
    m_rules.swapItemsAt(row, to);
    refreshRules(to);
}

// advancedCloseRefusal receives whether designated entries and rules exist, and can block the
// close outright. Text left unadded in a field only produces a warning: the close still proceeds
// and that text is lost. Only the three options are written to TSettings here; the lists remain in
// members for the owner to read.
bool TfrmPrizeAdvancedEdit::closeCheck()
{
    if (const auto refusal = advancedCloseRefusal(!m_designated.isEmpty(), !m_rules.isEmpty())) {
        m_prompts.InfoBox(*refusal);
        return false;
    }
    if (!ComboBox1->currentText().isEmpty())
        m_prompts.InfoBox(QStringLiteral("\"") + ComboBox1->currentText()
                          + QStringLiteral("\"尚未添加到内定名单中，请点击[加入]按钮加入！"));
    else if (!ComboBox2->currentText().isEmpty())
        m_prompts.InfoBox(QStringLiteral("\"") + ComboBox2->currentText()
                          + QStringLiteral("\"尚未添加到排除名单中，请点击[加入]按钮加入！"));
    else if (edZoneNo->Value() > 0 && edNumber->Value() > 0)
        m_prompts.InfoBox(QStringLiteral("区号\"") + edZoneNo->text()
                          + QStringLiteral("\"尚未添加到分配规则中，请点击[加入]按钮加入！"));
    m_settings.RandomDefaultList = ckRandomDefaultList->isChecked();
    // currentIndex is -1 when nothing is selected; max turns that into mode 0 before the cast to
    // quint8.
    m_settings.SpecificSwitchMode = quint8(std::max(cbSwitchMode->currentIndex(), 0));
    m_settings.AutoDelSpecificList = ckAutoDelSpecificList->isChecked();
    return true;
}

void TfrmPrizeAdvancedEdit::btOKClick()
{
    if (closeCheck())
        accept();
}

// Escape and other rejections run OK's check, so once the check passes the dialog ends Accepted
// here too.
void TfrmPrizeAdvancedEdit::reject() { btOKClick(); }

// A window-frame close runs the same check. A refusal ignores the event and keeps the dialog open;
// otherwise the result is set to Accepted before the close goes ahead.
void TfrmPrizeAdvancedEdit::closeEvent(QCloseEvent* event)
{
    if (closeCheck()) {
        setResult(QDialog::Accepted);
        event->accept();
    } else {
        event->ignore();
    }
}
