// The two popup menus of the calendar window: the window menu of the picture, the page
// and the backdrop, and the item menu that the day cells, the grid frame, the weekday
// row, the clock and the captions fill for themselves. Each entry is named after a
// setting or a command and its items carry the values; every choice goes to ApplySetting.
#include "calendar_window.h"
#include "commands_state.h"
#include "menu_checks.h"
#include "menus_state.h"
#include "settings_keys.h"

#include "core/data_folders.h"
#include "core/desktop_settings.h"
#include "core/settings_store.h"
#include "ui/menu_fillers.h"

#include <QCursor>
#include <QMenu>

using namespace mduAlmanorvqueLib;
namespace keys = calendarkeys;
using namespace menuchecks;

namespace {
// Surface indices as imgCalendar numbers them: 1 is the page and 2 the backdrop. Anything else,
// such as 0, is treated as the picture by the setting rows below.
constexpr int kPageSurface = 1;
constexpr int kBackdropSurface = 2;

// Makes a menu entry around a new blank action that the QMenu owns. The caption is set afterwards
// through the item. The caller must keep the returned item alive, because it holds the Click
// handler.
std::unique_ptr<platform::MenuItem> AddCommand(QMenu& menu, const QString& name, const QString& caption,
                                               std::function<void()> click)
{
    auto item = std::make_unique<platform::MenuItem>(name, 0, menu.addAction(QString()));
    item->SetCaption(caption);
    item->Click = std::move(click);
    return item;
}
} // namespace

void frmAlmanorvique::BuildPopupMenus()
{
    // The window menu is laid out in order: one submenu per SettingMenus row, then Auto Start, the
    // screen saver time, Help, About, Close and the three property commands.
    QMenu& window = *menus_->CalendarPopupMenu.Menu();
    for (const calendarform::SettingMenu& setting : SettingMenus()) {
        // The name is taken before emplace_back, so the first row is "MenuItem2", the next
        // "MenuItem3", and so on. MenuItem(n) relies on this offset of 2.
        const QString name = QStringLiteral("MenuItem") + QString::number(menus_->SettingSubmenus.size() + 2);
        platform::MenuItemArray* menu =
            menus_->SettingSubmenus.emplace_back(std::make_unique<platform::MenuItemArray>(name)).get();
        // The lambda keeps a raw pointer to the array. It stays valid when the vector grows,
        // because only the unique_ptr moves, not the array it owns.
        menu->Click = [this, menu](int i) { ApplySubmenuChoice(*menu, i); };
        window.addMenu(menu->Menu());
        if (setting.separatorAfter)
            window.addSeparator(); // sp1, sp2
    }
    menus_->AutoStart =
        AddCommand(window, QStringLiteral("AutoStart"), QStringLiteral(" Auto Start"), [this] { AutoStart_Click(); });
    menus_->ScreenSaverTime.Click = [this](int i) { ScreenSaverTime_Click(i); };
    window.addMenu(menus_->ScreenSaverTime.Menu());
    window.addSeparator(); // sp3
    menus_->Help = AddCommand(window, QStringLiteral("Help"), QStringLiteral("Help"), [this] { Help_Click(); });
    menus_->About = AddCommand(window, QStringLiteral("About"), QStringLiteral("About"), [this] { About_Click(); });
    window.addSeparator(); // sp4
    menus_->CloseDown =
        AddCommand(window, QStringLiteral("CloseDown"), QStringLiteral("Close"), [this] { CloseDown_Click(); });
    window.addSeparator(); // sp6
    menus_->SavePropertiesMenu =
        AddCommand(window, QStringLiteral("SavePropertiesMenu"), QStringLiteral("Save Current Properties"),
                   [this] { SavePropertiesMenu_Click(); });
    menus_->SaveStyleAs = AddCommand(window, QStringLiteral("SaveStyleAs"), QStringLiteral("Save Style As"),
                                     [this] { SaveStyleAs_Click(); });
    menus_->PropertiesMenu = AddCommand(window, QStringLiteral("PropertiesMenu"), QStringLiteral("Properties"),
                                        [this] { PropertiesMenu_Click(); });

    QMenu& item = *menus_->ItemPopup.Menu();
    menus_->ItemMenuItem1.Click = [this](int i) { ItemMenuItem1_Click(i); };
    menus_->ItemMenuItem2.Click = [this](int i) { ItemMenuItem2_Click(i); };
    menus_->ItemMenuItem3.Click = [this](int i) { ItemMenuItem3_Click(i); };
    for (platform::MenuItemArray* sub : {&menus_->ItemMenuItem1, &menus_->ItemMenuItem2, &menus_->ItemMenuItem3})
        item.addMenu(sub->Menu());
    // Entries 5 to 7 are plain commands. Entries 1 to 3 are the submenus added above, and index 4
    // is never created.
    for (int n = 5; n <= 7; ++n)
        menus_->ItemPopup.Create(n);
    menus_->ItemPopup.Click = [this](int i) { ItemMenuCaption_Click(i); };

    lblMonth.Events.MouseDown = [this](int b, int sh, float x, float y) { lblMonth_MouseDown(b, sh, x, y); };
    lblYear.Events.MouseDown = [this](int b, int sh, float x, float y) { lblYear_MouseDown(b, sh, x, y); };
}

// The list is rebuilt on each call, and the keyOn and shownOn lambdas read Properties_ when they
// are called. A change to the background file therefore takes effect at the next popup without
// rebuilding the menus.
std::vector<calendarform::SettingMenu> frmAlmanorvique::SettingMenus()
{
    // The one list of the window menu's setting entries: a row makes the entry, its
    // submenu and its filling.
    using Fill = calendarform::SettingFill;
    // The picture's pair of entries, or the page's: on the page, and on a backdrop while
    // the page has no picture.
    const auto page = [this](int surface) {
        // For example, a right click on the backdrop while "Calendar Background Files" is "None"
        // gives the page's keys. With any other value it gives the picture's keys, as index 0
        // does.
        return surface == kPageSurface ||
               (surface == kBackdropSurface &&
                mduLib::GetProp(keys::CalendarBackgroundFiles, Properties_) == calendarcommands::None);
    };
    return {
        {.key = keys::WindowStyles, .fill = Fill::Styles},
        {.key = keys::WindowStates},
        {.key = keys::WindowBackgroundFiles,
         .fill = Fill::Pictures,
         .shownOn = [this](int surface) { return surface != kBackdropSurface || !IsTransparentWindow(); }},
        {.key = keys::WindowBackgroundColours, .separatorAfter = true},
        {.fill = Fill::Pictures,
         .keyOn =
             [page](int surface) { return page(surface) ? keys::CalendarBackgroundFiles : keys::CalendarImageFiles; }},
        {.fill = Fill::AutoPosition,
         .separatorAfter = true,
         .keyOn =
             [page](int surface) {
                 // These are command names rather than settings keys. ApplySetting receives them
                 // as the entry's caption, just as it receives a key.
                 return page(surface) ? calendarcommands::AutoCalendarBackgroundPosition
                                      : calendarcommands::AutoCalendarImagePosition;
             }},
    };
}

platform::MenuItemArray& frmAlmanorvique::MenuItem(int n)
{
    // The indices are 2 to rows+1; with the six rows of SettingMenus that is 2 to 7. Anything else
    // throws instead of reading past the vector.
    if (n < 2 || n - 2 >= static_cast<int>(menus_->SettingSubmenus.size()))
        throw mduLib::SubscriptError();
    return *menus_->SettingSubmenus[n - 2];
}

platform::MenuItem& frmAlmanorvique::MenuCaption(int n) { return MenuItem(n).Entry(); }

platform::MenuItem& frmAlmanorvique::ItemMenuCaption(int n)
{
    switch (n) {
    case 1:
        return menus_->ItemMenuItem1.Entry();
    case 2:
        return menus_->ItemMenuItem2.Entry();
    case 3:
        return menus_->ItemMenuItem3.Entry();
    default:
        // Index 4 or any index outside 5 to 7 is left to ItemPopup's own indexing.
        return menus_->ItemPopup(n); // 5 to 7; 4 is no entry
    }
}

bool frmAlmanorvique::OpenPopup(platform::MenuItemArray& menu)
{
    // The Closed guard decrements the count on every way out, including an exception from
    // PopupMenu. OpenPopups therefore returns to its earlier value once the popup is gone.
    ++menus_->OpenPopups;
    struct Closed {
        int& count;
        ~Closed() { --count; }
    } closed{menus_->OpenPopups};
    return platform::PopupMenu(*menu.Menu(), QCursor::pos());
}

QString frmAlmanorvique::GetAutoPositionList()
{
    // Produces a comma list of three commands, which FillMenuFromList turns into three items.
    return calendarcommands::AutoPositionAndSize + u',' + calendarcommands::AutoPosition + u',' +
           calendarcommands::AutoSize;
}

void frmAlmanorvique::SetAutoStartMenu()
{
    // A month window shows the same switch: the entry always says what a click will do.
    const QString caption = QStringLiteral(" Auto Start");
    // When auto start is on, the caption reads "Disable  Auto Start" with the Tag "1". When it is
    // off, it reads "Enable  Auto Start" with the Tag "0". The Tag is mirrored into commands_ so
    // the dispatcher sees the same state.
    const bool set = mduAPILib::IsAutoStartSet();
    menus_->AutoStart->SetCaption((set ? QStringLiteral("Disable ") : QStringLiteral("Enable ")) + caption);
    menus_->AutoStart->Tag = set ? QStringLiteral("1") : QStringLiteral("0");
    commands_->AutoStartTag = menus_->AutoStart->Tag;
}

void frmAlmanorvique::PopupCalendarMenu(int Index)
{
    // Each submenu's entry caption becomes the setting key. ApplySubmenuChoice later passes that
    // caption to ApplySetting as the setting's name.
    auto fill = [this, Index](platform::MenuItemArray& menu, const calendarform::SettingMenu& setting) {
        platform::MenuItem& entry = menu.Entry();
        // A hidden row is not refilled, so its old items stay but cannot be reached.
        if (setting.shownOn && !setting.shownOn(Index)) {
            entry.SetVisible(false);
            return;
        }
        const QString key = setting.keyOn ? setting.keyOn(Index) : setting.key;
        entry.SetCaption(key);
        switch (setting.fill) {
        case calendarform::SettingFill::List:
            mduUILib::FillMenuFromList(menu, mduLib::GetPropOptions(key, Properties_));
            mduUILib::CheckMenuItem(menu, mduLib::GetProp(key, Properties_), kByCaption);
            break;
        case calendarform::SettingFill::Styles:
            mduUILib::FillFileMenu(menu, gStylesFolder, QString(), calendarcommands::MoreFile, 10);
            mduUILib::CheckMenuItem(menu, mduLib::GetProp(key, Properties_), kByCaption);
            break;
        case calendarform::SettingFill::Pictures:
            mduUILib::FillImageMenu(menu, gImagesFolder);
            // The item of the file the value shows, wherever the value names it from.
            mduUILib::CheckMenuItem(menu, PictureFileOf(mduLib::GetProp(key, Properties_)), kByTag);
            break;
        case calendarform::SettingFill::AutoPosition:
            mduUILib::FillMenuFromList(menu, GetAutoPositionList());
            // These items are one-off commands, so none of them shows as checked.
            UncheckAll(menu);
            break;
        }
        entry.SetVisible(true);
    };
    // The counter starts at 2 to match the names given in BuildPopupMenus. BuildPopupMenus must
    // have run first, or MenuItem throws.
    int n = 2;
    for (const calendarform::SettingMenu& setting : SettingMenus())
        fill(MenuItem(n++), setting);
    SetAutoStartMenu();
    mduUILib::FillScreenSaverTimeMenu(menus_->ScreenSaverTime, GetScreenSaverCommand());

    OpenPopup(menus_->CalendarPopupMenu);
}

// ---- the choices ----

void frmAlmanorvique::ApplySubmenuChoice(platform::MenuItemArray& menu, int Index)
{
    // The entry's caption is the key or command, the chosen item's Tag is the value, and the
    // entry's own Tag is passed as the third argument.
    ApplySetting(menu.Entry().Caption(), menu(Index).Tag, menu.Entry().Tag);
}

void frmAlmanorvique::ItemMenuItem1_Click(int Index) { ApplySubmenuChoice(menus_->ItemMenuItem1, Index); }
void frmAlmanorvique::ItemMenuItem2_Click(int Index) { ApplySubmenuChoice(menus_->ItemMenuItem2, Index); }
void frmAlmanorvique::ItemMenuItem3_Click(int Index) { ApplySubmenuChoice(menus_->ItemMenuItem3, Index); }

void frmAlmanorvique::ItemMenuCaption_Click(int Index)
{
    // Indices 1 to 3 are the submenus' entries and 4 does not exist, so only 5 to 7 act on a
    // click.
    if (Index <= 4)
        return; // those entries open submenus
    const platform::MenuItem& entry = ItemMenuCaption(Index);
    // A plain entry has no item to choose from, so its own Tag serves as both the value and the
    // third argument.
    ApplySetting(entry.Caption(), entry.Tag, entry.Tag);
}
