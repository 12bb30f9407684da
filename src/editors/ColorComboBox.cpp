/*
 * A drop-down of colours: one item per standard colour, with the colour as its user data, followed
 * by a last item flagged by kChooseRole. showColor selects the item matching a colour, or fills a
 * single custom item kept just before the choose item, with signals blocked. An activation either
 * reads the item's colour or opens the picker, then shows and emits the result. The closed box
 * paints a bar of the current colour instead of text.
 */
#include "editors/ColorComboBox.h"

#include "editors/EditorPickers.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QSignalBlocker>

namespace {

// A role separate from Qt::UserRole, which carries each item's colour value.
constexpr int kChooseRole = Qt::UserRole + 1;

QIcon swatchIcon(TColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

const QList<TColor>& TColorComboBox::StandardColors()
{
    // black, silver, gray, white, maroon, red, purple, fuchsia, two oranges, yellow,
    // green, lime, olive, navy, blue, teal, aqua and two dark cyans.
    static const QList<TColor> colors = {
        0x000000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x000080, 0x0000FF, 0x800080, 0xFF00FF,
        0x004080FF, 0x008000FF, 0x00FFFF, 0x008000, 0x00FF00, 0x008080, 0x800000, 0xFF0000,
        0x808000, 0xFFFF00, 0x00808040, 0x00404000,
    };
    return colors;
}

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent)
{
    for (const TColor color : StandardColors())
        addItem(swatchIcon(color), colorHexText(color), QVariant::fromValue(color));
    addItem(QStringLiteral("其它颜色..."));
    // The flag lets indexOfColor skip this item and lets activatedAt open the picker for it.
    setItemData(count() - 1, true, kChooseRole);
    // One extra row leaves room for the custom entry, so the whole list shows without scrolling.
    setMaxVisibleItems(count() + 1);
    connect(this, &QComboBox::activated, this, &TColorComboBox::activatedAt);
    showColor(m_color);
}

int TColorComboBox::indexOfColor(TColor color) const
{
    for (int i = 0; i < count(); ++i)
        if (!itemData(i, kChooseRole).toBool() && itemData(i).isValid() && itemData(i).toInt() == color)
            return i;
    return -1;
}

void TColorComboBox::showColor(TColor color)
{
    m_color = color;
    // Signals are blocked so selecting an item here raises no QComboBox signals.
    const QSignalBlocker quiet(this);
    int index = indexOfColor(color);
    if (index < 0) {
        // The custom item is created only once, at the place just before the choose item, which
        // then moves to last. Later unlisted colours overwrite the same item.
        if (m_customIndex < 0) {
            m_customIndex = count() - 1;
            insertItem(m_customIndex, QString());
        }
        setItemIcon(m_customIndex, swatchIcon(color));
        setItemText(m_customIndex, colorHexText(color));
        setItemData(m_customIndex, QVariant::fromValue(color));
        index = m_customIndex;
    }
    setCurrentIndex(index);
}

void TColorComboBox::SetColor(TColor color)
{
    showColor(color);
}

void TColorComboBox::activatedAt(int index)
{
    TColor chosen = m_color;
    if (itemData(index, kChooseRole).toBool()) {
        // Activating the choose item selected it, so a cancel reselects the item of the current
        // colour.
        if (!chooseColor(this, chosen)) {
            showColor(m_color);
            return;
        }
    } else {
        chosen = TColor(itemData(index).toInt());
    }
    showColor(chosen);
    emit ColorChanged(chosen);
}

void TColorComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and arrow, and the colour bar
    // fills the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    painter.setPen(Qt::gray);
    painter.setBrush(toQColor(m_color));
    painter.drawRect(field.adjusted(1, 1, -2, -2));
}
