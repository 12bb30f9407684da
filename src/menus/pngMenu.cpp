/*
 * Builds the task menu widget. It keeps guarded pointers to its item widgets and stacks them below
 * ItemsTop, to the right of a rotated side caption. It paints the tinted background stretched over
 * its whole rect. Skin and hue changes are pushed down to each TMenubar item, while a font colour
 * change only repaints the items. ArrangeItems runs on construction, after each insert and on
 * every resize, so item geometry follows the menu's size.
 */
#include "menus/pngMenu.h"

#include "core/SysPublic.h"
#include "menus/SkinPicture.h"

#include <QPainter>

#include <algorithm>

TPNGMenu::TPNGMenu(QWidget* owner)
    : QWidget(owner)
{
    setGeometry(0, 0, DefaultWidth, DefaultHeight);
    SetupSideCaption();
    // ArrangeItems reads width() and height(), so the geometry must be set first. At 265×390 the
    // side caption gets 32×374 at (2, 0).
    ArrangeItems();
    // Without an owner the widget is top-level and stays hidden until someone shows it.
    if (owner)
        show();
}

void TPNGMenu::SetupSideCaption()
{
    m_sideCaption.text = QStringLiteral("幸运抽奖 · 任务菜单");
    QFont font(QStringLiteral("黑体"));
    font.setBold(true);
    font.setPointSize(shellState().screenIs96Dpi ? 16 : 12);
    m_sideCaption.font = font;
    // White at 85 % opacity.
    m_sideCaption.color = QColor(255, 255, 255, 85 * 255 / 100);
}

void TPNGMenu::ApplySkin()
{
    SetBackgroundPicture(SkinFile(QStringLiteral("Menu.png")));
    const QString highlight = SkinFile(QStringLiteral("Menubar.png"));
    // qobject_cast yields null both for deleted entries and for widgets that are not TMenubar, so
    // only menu bars get the highlight.
    for (const QPointer<QWidget>& item : std::as_const(m_items))
        if (auto* bar = qobject_cast<TMenubar*>(item.data()))
            bar->SetHotPicture(highlight);
}

void TPNGMenu::SetBackgroundPicture(const QString& fileName)
{
    m_backgroundName = fileName;
    loadBackground();
    update();
}

void TPNGMenu::loadBackground()
{
    m_background = LoadSkinPicture(m_backgroundName, m_hue);
}

void TPNGMenu::SetHue(quint8 hue)
{
    if (hue == m_hue)
        return;
    m_hue = hue;
    loadBackground();
    update();
    // Each TMenubar reloads its own highlight with the new tint.
    for (const QPointer<QWidget>& item : std::as_const(m_items))
        if (auto* bar = qobject_cast<TMenubar*>(item.data()))
            bar->SetHue(hue);
}

void TPNGMenu::SetFontColor(const QColor& color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    for (const QPointer<QWidget>& item : std::as_const(m_items))
        if (item)
            item->update();
}

void TPNGMenu::InsertItem(int index, QWidget* control)
{
    if (!control)
        return;
    // Purging dead entries first makes the index and the clamp count only live items, matching
    // ItemCount and Item. With 3 live items, index 10 becomes 3, an append.
    dropDeletedItems();
    control->setParent(this);
    // A child shows and hides with its parent; it must only not be hidden itself.
    control->setVisible(true);
    m_items.insert(qBound(0, index, int(m_items.size())), control);
    ArrangeItems();
}

int TPNGMenu::ItemCount() const
{
    // Entries whose widget was deleted stay as null pointers until the next insert, so they are
    // left out of the count.
    return int(std::count_if(m_items.begin(), m_items.end(), [](const QPointer<QWidget>& item) { return !item.isNull(); }));
}

QWidget* TPNGMenu::Item(int index) const
{
    // Only live entries count toward the index. A negative or too large index never reaches zero
    // and gives nullptr.
    for (const QPointer<QWidget>& item : m_items)
        if (item && index-- == 0)
            return item;
    return nullptr;
}

void TPNGMenu::dropDeletedItems()
{
    m_items.removeIf([](const QPointer<QWidget>& item) { return item.isNull(); });
}

void TPNGMenu::ArrangeItems()
{
    // Items start at x 33 and are width() − 44 wide: 221 pixels at the default width. Separators
    // are forced to 10 pixels; other items keep their current height. Two 34-high bars and a
    // separator get tops 15, 49 and 83.
    m_sideCaption.rect = QRect(2, 0, 32, height() - 16);
    const int left = m_sideCaption.rect.width() + 1;
    int top = ItemsTop;
    for (const QPointer<QWidget>& item : std::as_const(m_items)) {
        if (!item)
            continue;
        const auto* bar = qobject_cast<TMenubar*>(item.data());
        const int itemHeight = bar && bar->IsSeparator() ? SeparatorHeight : item->height();
        item->setGeometry(left, top, width() - 44, itemHeight);
        top += itemHeight;
    }
}

void TPNGMenu::resizeEvent(QResizeEvent*)
{
    ArrangeItems();
}

void TPNGMenu::showEvent(QShowEvent*)
{
    // Opened over the scene and its animations, the menu belongs in front of them.
    raise();
}

void TPNGMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the widget's rect, and smooth transformation softens the
    // scaling.
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
    drawSideCaption(painter);
}

void TPNGMenu::drawSideCaption(QPainter& painter) const
{
    // The text runs downwards (glyphs turned a quarter clockwise) and ends at the
    // caption's bottom edge.
    const QRect& box = m_sideCaption.rect;
    painter.save();
    // After moving to the box's top-right corner and turning 90°, x runs down the box and y runs
    // leftwards. The rect of height × width therefore covers the box exactly, and AlignRight puts
    // the text's end at the bottom.
    painter.translate(box.x() + box.width(), box.y());
    painter.rotate(90);
    painter.setFont(m_sideCaption.font);
    painter.setPen(m_sideCaption.color);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(QRect(0, 0, box.height(), box.width()), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_sideCaption.text);
    painter.restore();
}
