/*
 * Builds the preview pane: a size label above a framed panel that holds the paint box. The box's
 * decode failure is wired into the panel's caption. SelectionChanged reads only the file's header
 * size before naming the picture. A file that is not readable, or that gives an empty size, falls
 * back to showNothing, which blanks the label and the box and shows the placeholder caption.
 */
#include "menus/PicturePreview.h"

#include "menus/PicturePaintBox.h"
#include "menus/SilentPaintPanel.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kNothing = QStringLiteral("(无)");

// The picture's size in pixels from its header (a full decode only for formats that
// do not tell it); invalid when the file is no picture that can be read here.
QSize pictureSize(const QString& fileName)
{
    // canRead fails for files no image plugin recognises. In that case the size stays invalid and
    // the caller shows nothing.
    QImageReader header(fileName);
    if (!header.canRead())
        return {};
    const QSize size = header.size();
    if (!size.isEmpty())
        return size;
    // A second, fresh reader decodes the whole image, only for formats whose header gives no size.
    QImageReader whole(fileName);
    return whole.read().size();
}

} // namespace

TPicturePreview::TPicturePreview(QWidget* parent)
    : QWidget(parent)
    , m_pictureLabel(new QLabel(this))
    , m_paintPanel(new TSilentPaintPanel(this))
    , m_paintBox(new TPicturePaintBox(m_paintPanel))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_pictureLabel);
    // Stretch factor 1 gives the panel all spare height, while the label keeps its natural height.
    layout->addWidget(m_paintPanel, 1);

    auto* panelLayout = new QVBoxLayout(m_paintPanel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(m_paintBox);

    connect(m_paintBox, &TPicturePaintBox::paintFailed, m_paintPanel, &TSilentPaintPanel::PaintFailed);
    // The pane starts out showing the placeholder caption instead of an empty panel.
    Clear();
}

void TPicturePreview::Clear()
{
    m_fileName.clear();
    showNothing();
}

void TPicturePreview::showNothing()
{
    m_pictureLabel->clear();
    m_paintBox->SetPictureName({});
    m_paintPanel->SetCaption(kNothing);
}

void TPicturePreview::SelectionChanged(const QString& fileName)
{
    // The name is stored even when it turns out to be no picture, so repeating a non-picture also
    // returns here without touching the disk.
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;

    const QFileInfo file(fileName);
    const QSize size = file.isFile() && file.isReadable() ? pictureSize(fileName) : QSize();
    if (size.isEmpty()) {
        showNothing();
        return;
    }
    m_paintBox->SetPictureName(fileName);
    m_pictureLabel->setText(QString::asprintf(" (%dx%d)", size.width(), size.height()));
    // An empty caption leaves only the frame behind the picture.
    m_paintPanel->SetCaption({});
}
