/*
 * Shows a fixed palette of colours as swatch items, each holding its TColor as int item data,
 * followed by a last item tagged "other" that asks chooseColor for any colour. setColor selects
 * the item holding a colour, inserts one just before that last item when none does, and records it
 * in m_color. itemChosen handles the operator's pick, sends "other" through chooseColor and emits
 * colorChanged.
 */
#include "setup/ColorBox.h"

#include "graphics/GDIColor.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

const QString kOtherData = QStringLiteral("other");

QIcon swatch(TColor color)
{
    // The border is drawn at 15 by 11 because a one-pixel pen on drawRect covers width plus one
    // pixels, so it lands on the last row and column of the 16 by 12 pixmap.
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorFromPercent(100, color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

QString colorName(TColor color)
{
    static const QHash<TColor, QString> names = {
        {0x000000, QStringLiteral("黑色")}, {0xC0C0C0, QStringLiteral("银色")}, {0x808080, QStringLiteral("灰色")},
        {0xFFFFFF, QStringLiteral("白色")}, {0x000080, QStringLiteral("褐红")}, {0x0000FF, QStringLiteral("红色")},
        {0x800080, QStringLiteral("紫色")}, {0xFF00FF, QStringLiteral("紫红")}, {0x00FFFF, QStringLiteral("黄色")},
        {0x008000, QStringLiteral("绿色")}, {0x00FF00, QStringLiteral("酸橙")}, {0x008080, QStringLiteral("橄榄")},
        {0x800000, QStringLiteral("藏青")}, {0xFF0000, QStringLiteral("蓝色")}, {0x808000, QStringLiteral("水鸭")},
        {0xFFFF00, QStringLiteral("浅绿")},
    };
    // A colour missing from the table is named by its decimal value.
    return names.value(color, QString::number(color));
}

} // namespace

const QList<TColor>& TColorBox::palette()
{
    static const QList<TColor> colors = {0x000000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x000080, 0x0000FF, 0x800080,
                                         0xFF00FF, 4227327,  8388863,  0x00FFFF, 0x008000, 0x00FF00, 0x008080,
                                         0x800000, 0xFF0000, 0x808000, 0xFFFF00, 8421440,  4210688};
    return colors;
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    // Inserting at count() appends, so the items keep palette order and the "other" item ends up
    // last.
    for (TColor color : palette())
        addColorItem(color, count());
    addItem(QStringLiteral("其他颜色..."), kOtherData);
    chooseColor = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(ColorFromPercent(100, current), this);
        if (!chosen.isValid())
            return std::nullopt;
        return MakeTColor(quint8(chosen.red()), quint8(chosen.green()), quint8(chosen.blue()));
    };
    // Colour 0 matches the first palette item, so the box starts there without inserting an item.
    setColor(0);
    connect(this, &QComboBox::activated, this, &TColorBox::itemChosen);
}

void TColorBox::addColorItem(TColor color, int at)
{
    insertItem(at, swatch(color), colorName(color), color);
}

int TColorBox::indexOf(TColor color) const
{
    // Only int data counts, which skips the "other" item because its data is a string.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).typeId() == QMetaType::Int && itemData(i).toInt() == color)
            return i;
    return -1;
}

void TColorBox::setColor(TColor color)
{
    // Keeps currentIndexChanged from firing while the box is set from code.
    const QSignalBlocker block(this);
    int index = indexOf(color);
    if (index < 0) {
        index = count() - 1;   // before "其他颜色..."
        addColorItem(color, index);
    }
    setCurrentIndex(index);
    m_color = color;
}

void TColorBox::itemChosen(int index)
{
    // A cancelled or absent chooser keeps m_color. setColor then moves the selection back off
    // "other", and colorChanged is still emitted with the unchanged colour.
    TColor color = m_color;
    if (itemData(index).toString() == kOtherData) {
        const std::optional<TColor> chosen = chooseColor ? chooseColor(m_color) : std::nullopt;
        if (chosen)
            color = *chosen;
    } else {
        color = itemData(index).toInt();
    }
    setColor(color);
    emit colorChanged(color);
}
