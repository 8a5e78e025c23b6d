#pragma once
// The window menu (its setting entries and submenus, its commands and the screen-saver
// times), the item menu with its three submenus, and the popups open now.
#include "ui/menu_items.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace calendarform {

// How a setting entry fills its submenu each time the window menu opens.
enum class SettingFill {
    List,         // the options of its key; the current value checked
    Styles,       // at most ten style files and "More_"; the current style checked
    Pictures,     // the images folder's pictures, "None" and "More _"; the value's file checked
    AutoPosition, // the automatic-position choices; none checked
};

struct SettingMenu {
    QString key{}; // the entry's caption: the setting or command its choices go to
    SettingFill fill = SettingFill::List;
    bool separatorAfter = false;
    // For the surface the menu opens on (0 picture, 1 page, 2 backdrop): the key when
    // it depends on it, and whether the entry shows (always without).
    std::function<QString(int surface)> keyOn{};
    std::function<bool(int surface)> shownOn{};
};

struct MenusState {
    // The window menu: its setting entries are the rows of SettingMenus(), in its order;
    // entry MenuCaption(n), from 2 on, opens the item array MenuItem(n) ("MenuItem<n>").
    // The fixed commands follow.
    platform::MenuItemArray CalendarPopupMenu{QStringLiteral("CalendarPopupMenu")};
    std::unique_ptr<platform::MenuItem> AutoStart, Help, About, CloseDown, SavePropertiesMenu, SaveStyleAs,
        PropertiesMenu;
    // The screen-saver time-outs of the window menu.
    platform::MenuItemArray ScreenSaverTime{QStringLiteral("ScreenSaverTime"), QStringLiteral("Set Screen Saver")};
    // The item menu of the day cells, the grid frame, the weekday row, the clock and the
    // captions: entries 1 to 3 open ItemMenuItem1 to 3, entries 5 to 7 are commands.
    platform::MenuItemArray ItemPopup{QStringLiteral("ItemPopup")};
    platform::MenuItemArray ItemMenuItem1{QStringLiteral("ItemMenuItem1")},
        ItemMenuItem2{QStringLiteral("ItemMenuItem2")}, ItemMenuItem3{QStringLiteral("ItemMenuItem3")};
    // Last, so that they are destroyed before the menu that opens them.
    std::vector<std::unique_ptr<platform::MenuItemArray>> SettingSubmenus; // a row's MenuItem(n)
    // How many popups are open: the timer closes no window under a running menu.
    int OpenPopups = 0;
};

} // namespace calendarform
