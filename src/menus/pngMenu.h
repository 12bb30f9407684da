#pragma once

#include "menus/Menubar.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

// The main window's task menu: a panel of items over the skin's menu picture, with a
// vertical caption along its left edge. The picture may be partly transparent; what
// lies behind the menu shows through. The whole menu follows the skin and its hue.
//
// Items are any widgets (normally TMenubar) placed top to bottom. Adding an item makes
// the menu its parent widget, so it is shown and hidden with the menu and deleted with
// it; an item deleted earlier simply drops out of the list.
class TPNGMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 265;
    static constexpr int DefaultHeight = 390;
    static constexpr int ItemsTop = 15;
    static constexpr int SeparatorHeight = 10;

    // Created on `owner`, at its top, 265 × 390.
    explicit TPNGMenu(QWidget* owner);

    // The skin's "Menu.png" becomes the menu picture and its "Menubar.png" every
    // item's highlight.
    void ApplySkin();

    QString BackgroundPicture() const { return m_backgroundName; }
    void SetBackgroundPicture(const QString& fileName);

    // Tint of the menu picture and of every item; a repeated value reloads nothing.
    quint8 Hue() const { return m_hue; }
    void SetHue(quint8 hue);

    // The text colour of an item under the mouse.
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor& color);

    QString SideCaption() const { return m_sideCaption.text; }
    QRect SideCaptionRect() const { return m_sideCaption.rect; }

    void InsertItem(int index, QWidget* control);
    void AddItem(QWidget* control) { InsertItem(ItemCount(), control); }
    int ItemCount() const;
    QWidget* Item(int index) const;

protected:
    // The vertical caption's text and look.
    virtual void SetupSideCaption();
    // Places the side caption and the items below each other from the top.
    virtual void ArrangeItems();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SideCaptionStyle {
        QString text;
        QRect rect;
        QFont font;
        QColor color;
    };

    void dropDeletedItems();
    void loadBackground();
    void drawSideCaption(QPainter& painter) const;

    QString m_backgroundName;
    QImage m_background;
    QList<QPointer<QWidget>> m_items;
    quint8 m_hue = 0;
    QColor m_fontColor = Qt::black;
    SideCaptionStyle m_sideCaption;
};
