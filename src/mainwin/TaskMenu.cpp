/*
 * Builds the task menu from a fixed caption table, with one picture-menu bar per entry. Each bar
 * is kept paired with its command, so items can be found, enabled and disabled by command. Clicks
 * come back out as the triggered signal, carrying the entry's command.
 */
#include "mainwin/TaskMenu.h"

#include "core/Settings.h"
#include "graphics/GDIColor.h"
#include "mainwin/BottomBar.h"
#include "menus/Menubar.h"
#include "menus/pngMenu.h"

namespace {

struct Entry {
    const char* caption;
    MainCommand command;
};

// Entries captioned "-" carry None: they get bars but no click connection, and item() never
// returns them.
const Entry kEntries[] = {
    {"打开当前抽奖任务", MainCommand::OpenTask},
    {"重新开始抽奖任务", MainCommand::NewTask},
    {"补抽中奖名额...", MainCommand::AddedLottery},
    {"显示中奖名单", MainCommand::ShowWinners},
    {"-", MainCommand::None},
    {"系统选项设置", MainCommand::Setup},
    {"抽奖名单管理", MainCommand::UserListEdit},
    {"中奖名单管理", MainCommand::WinningListEdit},
    {"-", MainCommand::None},
    {"帮助和支持", MainCommand::Help},
    {"锁定屏幕", MainCommand::LockScreen},
    {"退出系统", MainCommand::Exit},
};

} // namespace

TaskMenu::TaskMenu(QWidget* owner) : QObject(owner), m_menu(new TPNGMenu(owner))
{
    m_menu->setObjectName(QStringLiteral("TaskMenu"));
    m_menu->hide();
    for (const Entry& e : kEntries) {
        auto* bar = new TMenubar(QString::fromUtf8(e.caption));
        m_menu->AddItem(bar);
        m_items.append({bar, e.command});
        if (e.command != MainCommand::None) {
            const MainCommand command = e.command;
            // The command is captured by value, so each connection reports its own entry.
            connect(bar, &TMenubar::OnClick, this, [this, command] { emit triggered(command); });
        }
    }
}

TMenubar* TaskMenu::item(MainCommand command) const
{
    for (const auto& [bar, c] : m_items)
        if (c == command && command != MainCommand::None)
            return bar;
    return nullptr;
}

QList<TMenubar*> TaskMenu::items() const
{
    QList<TMenubar*> bars;
    for (const auto& entry : m_items)
        bars << entry.first;
    return bars;
}

void TaskMenu::setCommandEnabled(MainCommand command, bool enabled)
{
    if (TMenubar* bar = item(command))
        bar->setEnabled(enabled);
}

void TaskMenu::applySkin(const TSettings& settings)
{
    m_menu->ApplySkin();
    m_menu->SetHue(skinHue(settings.ThemeSkinHue));
    m_menu->SetFontColor(ColorFromPercent(100, barTextColor(settings.ThemeSkinHue)));
}

void TaskMenu::place(int left, int clientHeight, int barHeight)
{
    // The +3 makes the menu overlap the bar by three pixels; client height 600, bar 40 and menu
    // 200 give y = 363.
    m_menu->move(left, clientHeight - barHeight - m_menu->height() + 3);
}
