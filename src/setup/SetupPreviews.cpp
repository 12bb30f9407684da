// The three previews of the options dialog: the scene, one rolling-text cell and the
// winner credits, each composed from the controls as they stand.
#include "setup/Setup.h"

#include "access/EhTrackBar.h"
#include "access/UpDownEdit.h"
#include "core/SysPublic.h"
#include "graphics/GDIColor.h"
#include "graphics/GDIEffectString.h"
#include "graphics/GDIFont.h"
#include "marquee/MarqueeLayout.h"
#include "marquee/MarqueePainter.h"
#include "setup/ColorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <algorithm>

namespace {

// The background is identified by its visible text, not its index, because that text is appended
// to the media folder to form the picture path.
QString comboShown(const QComboBox* box)
{
    return box->currentText();
}

// The rolling display's alignment and layout as the text routine numbers them.
int textAlignment(int index)
{
    // Maps combo index to the text routine's value: 1→0, 2→1, and anything else (0, -1, 3 and so
    // on)→2.
    return index == 1 ? 0 : index == 2 ? 1 : 2;
}

int textLayout(int index)
{
    // Layout uses a different order from alignment: 1→0, 2→2, and any other index→1.
    return index == 1 ? 0 : index == 2 ? 2 : 1;
}

} // namespace

// The shown part starts at scroll and is the label size clipped to the image size, so the pixmap
// is never larger than the image itself.
void showPart(QLabel* box, const QImage& image, QPoint scroll)
{
    const QSize part = box->size().boundedTo(image.size());
    box->setPixmap(QPixmap::fromImage(image.copy(QRect(scroll, part))));
}

void TfrmSetup::drawScenePreview()
{
    // Nothing is drawn while m_previewOn is false.
    if (!m_previewOn)
        return;
    const QString templateName = cbSceneTemplate->currentText();
    const QString background = comboShown(cbBackgroundPicture);
    QImage scene;
    // If the hook is unset or returns a null image, the fallback below draws the scene instead.
    if (m_hooks.sceneImage)
        scene = m_hooks.sceneImage(templateName, background);
    if (scene.isNull()) {
        // Without a scene object: the background picture with the titles.
        scene = QImage(1024, 576, QImage::Format_ARGB32_Premultiplied);
        scene.fill(QColor(0x80, 0, 0));
        QPainter painter(&scene);
        const QImage picture(m_ctx.folders.mediaFolder() + background);
        if (!picture.isNull())
            painter.drawImage(scene.rect(), picture);
        painter.setPen(Qt::yellow);
        QFont font = painter.font();
        font.setPixelSize(48);
        painter.setFont(font);
        painter.drawText(QRect(0, 40, scene.width(), 80), Qt::AlignCenter, edMainTitle->text());
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(QRect(0, 120, scene.width(), 50), Qt::AlignCenter, edSubTitle->text());
    }
    // The full-size scene is kept because drawTextPreview cuts the rolling area out of it.
    m_sceneImage = scene;
    const int height = std::max(imgScene->height(), 100);
    // The scene is scaled to the label height (at least 100) while keeping its aspect ratio. For a
    // 1024×576 scene and a label 90 high: height 100, width 1024*100/576 = 177. A zero-height
    // scene falls back to a square.
    const int width = scene.height() > 0 ? scene.width() * height / scene.height() : height;
    imgScene->setPixmap(QPixmap::fromImage(
        scene.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // Redrawn after m_sceneImage is updated, because the text cell is painted over that image.
    drawTextPreview();
}

void TfrmSetup::drawTextPreview()
{
    if (!m_previewOn)
        return;
    NumberMask mask;
    mask.replaceEnabled = ckReplaceEnabled->isChecked();
    mask.replaceStart = edReplaceStart->Value();
    mask.replaceEnd = edReplaceEnd->Value();
    mask.replaceChar = edReplaceChar->text();
    mask.interceptEnabled = ckInterceptEnabled->isChecked();
    mask.interceptStart = edInterceptStart->Value();
    mask.interceptEnd = edInterceptEnd->Value();
    const QString text =
        NumberedItem(MaskNumber(m_sampleText, mask), 1, 1, std::max(cbTextListNoStyle->currentIndex(), 0));

    TAFont font;
    EffectFromString(*font.Effect(), textEffect);
    font.SetAlignment(textAlignment(cbTextListAlign->currentIndex()));
    font.SetLayout(textLayout(cbTextListLayout->currentIndex()));
    const QSize measured = font.MeasureText(text, textFont);
    const int spacing = edTextListSpacing->Value();
    // The image is never smaller than the label minus 5 and grows to fit the text plus the spacing
    // on both sides. With spacing 10, text 200 wide and label 150: max(145, 240) = 240.
    const int width = std::max(imgText->width() - 5, 2 * spacing + measured.width() + 20);
    const int height = std::max(imgText->height() - 5, 2 * spacing + measured.height());

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_sceneImage.isNull()) {
        // The hook gives the rolling display's place in the scene; if it is unset or empty, the
        // whole scene is used. That source area is stretched over the entire preview image.
        QRect area = m_hooks.sceneRollingArea ? m_hooks.sceneRollingArea() : QRect();
        if (area.isEmpty())
            area = m_sceneImage.rect();
        painter.drawImage(image.rect(), m_sceneImage, area);
    }
    // The cell is inset by the spacing on every side and filled with the list colour at the
    // slider's opacity. The text then starts at the cell corner plus the X/Y offsets.
    const QRectF cell(spacing, spacing, width - 2 * spacing, height - 2 * spacing);
    painter.fillRect(cell, ColorFromPercent(tbTextListAlpha->value(), clTextListColor->color()));
    font.DrawEffectText(painter, text, textFont, cell.x() + edTextListOffsetX->Value(),
                        cell.y() + edTextListOffsetY->Value(), cell.width(), cell.height());
    painter.end();
    m_textImage = image;
    // The initial scroll centres the image in the label, and is 0 on an axis where the image is
    // not larger. For width 240 and label 150: (240-150)/2 = 45.
    m_textScroll = QPoint(std::max(0, (width - imgText->width()) / 2), std::max(0, (height - imgText->height()) / 2));
    showPart(imgText, image, m_textScroll);
}

void TfrmSetup::drawWinnerPreview()
{
    if (!m_previewOn)
        return;
    TMarqueeOptions options;
    options.titleFont = titleFont;
    options.listFont = listFont;
    options.titleEffect = titleEffect;
    options.listEffect = listEffect;
    options.backColor = clBackColor->color();
    options.backAlpha = tbBackAlpha->value();
    options.titleColor1 = clTitleColor1->color();
    options.titleColor2 = clTitleColor2->color();
    options.titleAlpha = tbTitleAlpha->value();
    // A combo with no selection (-1) is clamped to index 0, here and for the other style and
    // alignment combos.
    options.titleStyle = std::max(cbTitleStyle->currentIndex(), 0);
    options.listColor1 = clListColor1->color();
    options.listColor2 = clListColor2->color();
    options.listAlpha1 = tbListAlpha1->value();
    options.listAlpha2 = tbListAlpha2->value();
    options.listStyle = std::max(cbListStyle->currentIndex(), 0);
    options.listAlign = std::max(cbListAlign->currentIndex(), 0);
    options.maxCols = edWinnerListMaxCols->Value();

    TMarqueeItem group;
    group.title = QStringLiteral("中奖名单标题");
    // Four sample names are added; when the record-number box is checked, each is prefixed with
    // its number, for example "(1)名单文字".
    for (int n = 1; n <= 4; ++n)
        group.names << (ckListRecNo->isChecked() ? QStringLiteral("(%1)%2").arg(n).arg(QStringLiteral("名单文字"))
                                                 : QStringLiteral("名单文字"));
    const TAFont titleMeasure = MarqueeTitleFont(options);
    const TAFont listMeasure = MarqueeListFont(options);
    const int titleWidth = titleMeasure.MeasureText(group.title, titleFont).width();
    const int entryWidth = listMeasure.MeasureText(group.names.first(), listFont).width();
    // The width fits either the title or two entries side by side plus 30, then adds the X offset
    // on both sides plus 10, but is never below the label width minus 21. For example, title 300,
    // entry 120, offset 5: max(300, 270) + 10 + 10 = 320.
    const int width = std::max(std::max(titleWidth, 2 * entryWidth + 30) + 2 * edTextListOffsetX->Value() + 10,
                               imgWinner->width() - 21);

    QList<TMarqueeItem> groups{group};
    MarqueeSheet sheet;
    sheet.width = width;
    // The sheet takes the width into measuring, and the same sheet object is passed on to
    // PaintMarqueeContent, so painting uses the width that produced listHeight.
    const int listHeight = MeasureMarquee(groups, options, sheet);
    // The image is at least the label height minus 21; any extra height is split above and below
    // the list by the (height - listHeight)/2 offset below.
    const int height = std::max(listHeight, imgWinner->height() - 21);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The picture is drawn unscaled at the top left corner, and the background colour layer is
    // then painted over it.
    const QImage picture(m_ctx.folders.mediaFolder() + comboShown(cbBackgroundPicture));
    if (!picture.isNull())
        painter.drawImage(0, 0, picture);
    PaintMarqueeBackground(painter, image.size(), options);
    PaintMarqueeContent(painter, (height - listHeight) / 2, groups, options, sheet);
    painter.end();
    m_winnerImage = image;
    // Centred across at first; dragging moves it.
    m_winnerScroll = QPoint(std::max(0, (width - imgWinner->width()) / 2), 0);
    showPart(imgWinner, image, m_winnerScroll);
}
