#pragma once

#include "mainwin/ShortcutDispatch.h"

#include <QList>
#include <QObject>

class TMenubar;
class TPNGMenu;
class QWidget;
struct TSettings;

// The task menu: the program's commands on the skinned picture menu, in their fixed
// order. A click hides the menu, then reports the item's command.
class TaskMenu final : public QObject {
    Q_OBJECT
public:
    explicit TaskMenu(QWidget* owner);

    TPNGMenu* menu() const { return m_menu; }
    // The item of a command (null for none).
    TMenubar* item(MainCommand command) const;
    QList<TMenubar*> items() const;

    void setCommandEnabled(MainCommand command, bool enabled);
    // The skin's pictures, the hue and the highlight text colour.
    void applySkin(const TSettings& settings);
    // Above the bottom bar at the task-menu button's left.
    void place(int left, int clientHeight, int barHeight);

signals:
    void triggered(MainCommand command);

private:
    TPNGMenu* m_menu;
    QList<QPair<TMenubar*, MainCommand>> m_items;
};
