/*
 * Builds the picture dialogs on Qt's non-native file dialog, with a preview pane added to its
 * grid. Filters are kept as description|patterns text and parsed by SetFilter into FileFilter
 * entries. Execute calls prepareRun, which turns the settings into name filters, title, labels,
 * start folder and preset file. It then runs the dialog modally, and takeResults copies back the
 * chosen files and the 1-based filter index. accept asks the virtual ConfirmChoice before closing,
 * which the save dialog overrides with a replace prompt. Each filter change updates the default
 * suffix through followFilterExtension.
 */
#include "menus/GDIDlgs.h"

#include "core/AppFolders.h"
#include "menus/PicturePreview.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QSplitter>
#include <QToolTip>
#include <QUrl>

const QString OpenPictureFilter = QStringLiteral(
    "所有图片格式|*.png;*.jpg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico|PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|"
    "BMP文件(*.bmp)|*.bmp|GIF文件(*.gif)|*.gif|TIF文件(*.tif)|*.tif|EMF文件(*.emf)|*.emf|WMF文件(*.wmf)|*.wmf|"
    "Icon文件(*.ico)|*.ico");
const QString SavePictureFilter = QStringLiteral(
    "PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|BMP文件(*.bmp)|*.bmp|GIF文件(*.gif)|*.gif|TIF文件(*.tif)|*.tif");

QString AllPictureFormatsFilter()
{
    QStringList patterns, entries;
    // One pattern per format Qt reads. Formats "png" and "jpg" give
    // "所有图片格式|*.png;*.jpg|PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        patterns << pattern;
        // %2 appears twice, so the same pattern fills both the description's parentheses and the
        // pattern part.
        entries << QStringLiteral("%1文件(%2)|%2").arg(QString::fromLatin1(format).toUpper(), pattern);
    }
    return QStringLiteral("所有图片格式|") + patterns.join(QLatin1Char(';')) + QLatin1Char('|') + entries.join(QLatin1Char('|'));
}

TAOpenPictureDialog::TAOpenPictureDialog(QWidget* parent)
    : QFileDialog(parent)
{
    // The preview lives inside the dialog, which the platform's own dialog cannot offer.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);  // asked through the program's prompts
    setViewMode(QFileDialog::List);
    // CreateOpenPictureDialog and CreateSavePictureDialog replace this with their fixed lists.
    SetFilter(AllPictureFormatsFilter());

    m_preview = new TPicturePreview(this);
    m_preview->setMinimumWidth(220);
    // The preview takes a new column to the right, spanning every existing row. If the layout is
    // not a grid, the pane is created but not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        m_preview->setContentsMargins(0, 4, 0, 0);
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    showProgramPlaces();
    connect(this, &QFileDialog::currentChanged, m_preview, &TPicturePreview::SelectionChanged);
    connect(this, &QFileDialog::filterSelected, this, &TAOpenPictureDialog::followFilterExtension);
    resize(780, 460);
}

void TAOpenPictureDialog::showProgramPlaces()
{
    // The folders the program's pictures live in, one click away.
    QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
    const AppFolders& folders = appFolders();
    // After the home folder, only those of these folders that exist on disk are added.
    for (const QString& folder : {folders.mediaFolder(), folders.prizeFolder(), folders.photoFolder()})
        if (QFileInfo(folder).isDir())
            places << QUrl::fromLocalFile(folder);
    setSidebarUrls(places);
    // If the dialog has a child splitter of that name, the sidebar and file list start 130 and 400
    // pixels wide.
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({130, 400});
}

void TAOpenPictureDialog::SetFilter(const QString& filter)
{
    m_filter = filter;
    m_filters = ParseFileFilter(filter);
}

void TAOpenPictureDialog::SetDefaultExt(const QString& extension)
{
    // Stored without a leading dot: ".png" and "png" both become "png", the form setDefaultSuffix
    // takes.
    m_defaultExt = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

bool TAOpenPictureDialog::Execute()
{
    // Settings made through the setters reach the dialog only here, so they take effect on the
    // next run.
    prepareRun();
    if (exec() != QDialog::Accepted)
        return false;
    takeResults();
    return true;
}

void TAOpenPictureDialog::prepareRun()
{
    const bool saving = acceptMode() == QFileDialog::AcceptSave;
    setWindowTitle(!m_title.isEmpty() ? m_title : saving ? QStringLiteral("另存为") : QStringLiteral("打开"));
    setFileMode(saving ? QFileDialog::AnyFile : m_allowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setLabelText(QFileDialog::LookIn, saving ? QStringLiteral("保存在:") : QStringLiteral("查找范围:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("文件名(&N):"));
    setLabelText(QFileDialog::FileType, saving ? QStringLiteral("保存类型(&T):") : QStringLiteral("文件类型(&T):"));
    setLabelText(QFileDialog::Accept, saving ? QStringLiteral("保存(&S)") : QStringLiteral("打开(&O)"));
    setLabelText(QFileDialog::Reject, QStringLiteral("取消"));

    QStringList nameFilters;
    for (const FileFilter& filter : std::as_const(m_filters))
        nameFilters << filter.nameFilter();
    setNameFilters(nameFilters.isEmpty() ? QStringList{QStringLiteral("所有文件(*)")} : nameFilters);
    // FilterIndex is 1-based. Out of range, 0 included, falls back to the first entry: index 3
    // with two entries selects entry 1.
    const int index = m_filterIndex >= 1 && m_filterIndex <= nameFilters.size() ? m_filterIndex - 1 : 0;
    const QString chosenFilter = nameFilters.value(index);
    if (!chosenFilter.isEmpty())
        selectNameFilter(chosenFilter);
    // Called even with empty text, so the default suffix fits this run before the operator picks
    // another entry.
    followFilterExtension(chosenFilter);

    const QFileInfo preset(m_fileName);
    // A name with a folder opens in that folder. A bare name opens in InitialDir. With neither,
    // the dialog stays where the last run ended.
    if (m_fileName.contains(QLatin1Char('/')))
        setDirectory(preset.absolutePath());
    else if (!m_initialDir.isEmpty())
        setDirectory(m_initialDir);
    selectFile(preset.fileName());
}

void TAOpenPictureDialog::takeResults()
{
    m_files = selectedFiles();
    m_fileName = m_files.value(0);
    // A name filter not found in the list maps back to index 1.
    const qsizetype chosen = nameFilters().indexOf(selectedNameFilter());
    m_filterIndex = chosen >= 0 ? int(chosen) + 1 : 1;
}

void TAOpenPictureDialog::followFilterExtension(const QString& nameFilter)
{
    if (m_defaultExt.isEmpty()) {
        setDefaultSuffix({});
        return;
    }
    QString extension;
    // Matched by the generated Qt text, the same string the dialog reports. If several entries
    // match, the last one wins.
    for (const FileFilter& filter : std::as_const(m_filters))
        if (filter.nameFilter() == nameFilter)
            extension = filter.extension();
    // With DefaultExt "bmp", an entry whose first pattern is "*.png" gives "png". One whose first
    // pattern is "*.*" names no extension, so it gives "bmp".
    setDefaultSuffix(extension.isEmpty() ? m_defaultExt : extension);
}

bool TAOpenPictureDialog::ConfirmChoice(const QString&)
{
    return true;
}

void TAOpenPictureDialog::accept()
{
    // Only a single existing file is put to ConfirmChoice. Several files, or a new name, pass
    // straight to QFileDialog::accept.
    const QStringList files = selectedFiles();
    // A folder typed or chosen is opened by the dialog itself, not confirmed.
    if (files.size() == 1 && QFileInfo(files.first()).isFile() && !ConfirmChoice(files.first()))
        return;
    QFileDialog::accept();
}

void TAOpenPictureDialog::done(int result)
{
    QFileDialog::done(result);
    // Any tooltip still showing is hidden once the dialog has closed.
    QToolTip::hideText();
}

void TAOpenPictureDialog::showEvent(QShowEvent* event)
{
    // Emptied before showing, so the last run's picture never flashes up first.
    m_preview->Clear();
    QFileDialog::showEvent(event);
    // A preset file that exists is previewed straight away.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty())
        m_preview->SelectionChanged(chosen.first());
}

TASavePictureDialog::TASavePictureDialog(Prompts& prompts, QWidget* parent)
    : TAOpenPictureDialog(parent)
    , m_prompts(prompts)
{
    // prepareRun reads this mode to choose the save title, the save labels and AnyFile mode.
    setAcceptMode(QFileDialog::AcceptSave);
}

bool TASavePictureDialog::ConfirmChoice(const QString& fileName)
{
    // With the prompt off, every existing file is accepted. accept only calls this for a file that
    // exists.
    if (!m_overwritePrompt)
        return true;
    const QString text = QStringLiteral("%1 已存在。\n要替换它吗？").arg(QFileInfo(fileName).fileName());
    return m_prompts.AskYesNo(text, MessageIcon::Exclamation);
}

std::unique_ptr<TAOpenPictureDialog> CreateOpenPictureDialog(QWidget* parent)
{
    auto dialog = std::make_unique<TAOpenPictureDialog>(parent);
    dialog->SetFilter(OpenPictureFilter);
    return dialog;
}

std::unique_ptr<TASavePictureDialog> CreateSavePictureDialog(Prompts& prompts, QWidget* parent)
{
    auto dialog = std::make_unique<TASavePictureDialog>(prompts, parent);
    dialog->SetFilter(SavePictureFilter);
    dialog->SetOverwritePrompt(true);
    return dialog;
}
