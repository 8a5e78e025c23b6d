// The item menu as each target fills it: a day or a selection of days, the grid frame, a
// weekday header cell, the clock, the month and the year caption. The six share one menu
// and its three submenus, so every opening writes each entry it shows, hides the others
// and sets (or clears) every check mark it shows.
#include "calendar_window.h"
#include "commands_state.h"
#include "menus_state.h"
#include "settings_keys.h"

#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/file_helpers.h"
#include "core/settings_store.h"
#include "core/text_utilities.h"
#include "core/year_dates.h"
#include "hand_cursors.h"
#include "menu_checks.h"
#include "system/clock.h"
#include "ui/menu_fillers.h"

using namespace mduAlmanorvqueLib;
namespace keys = calendarkeys;
namespace cmd = calendarcommands;
using namespace menuchecks;

namespace {
// Button codes as the MouseDown handlers receive them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kBackHand = 1, kForwardHand = 2; // the captions' pictures of imgList

// A value counts as a picture only if it names an image file that exists, so a stale path checks
// nothing.
bool IsPictureOnDisk(const QString& v) { return mduLib::IsImageFile(v) && mduLib::FileExists(v); }

// "Clock Top" is automatic only when it is the number -1.
bool IsAutomaticNumber(const QString& text)
{
    // " -1 " and "-1.0" give true; an empty text, a word or any other number gives false.
    bool ok = false;
    const double v = conv::Trim(text).toDouble(&ok);
    return ok && v == -1;
}
} // namespace

// Every filler goes through this, so any entry it writes is also made visible; the caption of
// entry 1 is also kept in commands_.
void frmAlmanorvique::SetItemEntry(int n, const QString& caption, const QString& tag)
{
    platform::MenuItem& entry = ItemMenuCaption(n);
    entry.SetCaption(caption);
    entry.Tag = tag;
    entry.SetVisible(true);
    if (n == 1)
        commands_->ItemMenuFirstCaption = caption; // "Auto Position" asks which menu was last
}

// Hides the listed entries numbered from "from" upward. Entry 4 is never touched:
// HideItemMenuItems(4) hides 5, 6 and 7, and HideItemMenuItems(2) hides 2, 3, 5, 6 and 7.
void frmAlmanorvique::HideItemMenuItems(int from)
{
    for (int n : {1, 2, 3, 5, 6, 7})
        if (n >= from)
            ItemMenuCaption(n).SetVisible(false);
}

void frmAlmanorvique::ShowDateMenu(const QString& dates)
{
    // A list with no comma is taken as a single day.
    const bool oneDay = !dates.contains(u',');
    // One day comes as its date from a cell, or as its "dd/mm" key from a selection.
    const bool fromCell = conv::IsDateText(dates);
    // A date from a cell is turned into its day-month key; text from a selection is already a key
    // and is only trimmed.
    const QString key = fromCell ? DayMonthKey(dates) : conv::Trim(dates);

    SetItemEntry(1, cmd::SetDateImage, dates);
    mduUILib::FillImageMenu(menus_->ItemMenuItem1, gImagesFolder);
    UncheckAll(menus_->ItemMenuItem1);
    // At most one image is checked, and only for a single day: the year's dates are tried first,
    // and the personal dates only when that value is not a picture on disk.
    if (oneDay && !key.isEmpty()) {
        QString v = mduLib::GetProp(key, YearDates(), keys::ImageSection);
        if (!IsPictureOnDisk(v))
            v = mduLib::GetProp(key, gPersonalDates, keys::ImageSection);
        if (IsPictureOnDisk(v))
            mduUILib::CheckMenuItem(menus_->ItemMenuItem1, v, kByTag);
    }
    SetItemEntry(2, cmd::SetDateCaption, dates);
    mduUILib::FillMenuFromList(menus_->ItemMenuItem2, mduLib::GetPropOptions(keys::DateCaption, Properties_));
    UncheckAll(menus_->ItemMenuItem2);
    SetItemEntry(3, cmd::SetDateFont, dates);
    mduUILib::FillMenuFromList(menus_->ItemMenuItem3, cmd::Default + u',' + cmd::Custom);
    UncheckAll(menus_->ItemMenuItem3);
    // This hides 5, 6 and 7; for a single day, 6 and 7 are shown again below, and entry 5 stays
    // hidden.
    HideItemMenuItems(4);

    if (oneDay) {
        platform::MenuItem& useFont = ItemMenuCaption(6);
        // From a cell, entry 6's Tag was already set by lblDate_MouseDown to the pressed cell's
        // font.
        if (!fromCell) {
            // A selection of one day offers that day's font, not the last cell pressed.
            for (int i = 8; i <= lblDate.UBound(); ++i) {
                // Selected cells are the greyed ones, so the first disabled cell with the same key
                // supplies the font; if none matches, the Tag keeps its earlier value.
                if (lblDate.Exists(i) && !lblDate(i).Enabled() && DayMonthKey(lblDate(i).Tag) == key) {
                    useFont.Tag = GetFontSpec(lblDate(i));
                    break;
                }
            }
        }
        useFont.SetCaption(cmd::UseThisFontAsDefault);
        useFont.SetVisible(true);
        ItemMenuCaption(7).SetCaption(cmd::ResetAllDateFonts);
        ItemMenuCaption(7).SetVisible(true);
    }
    OpenPopup(menus_->ItemPopup);
}

void frmAlmanorvique::PopupFrameMenu()
{
    // The frame menu offers only entry 1 (the auto-position list) and entry 5 (the date manager).
    SetItemEntry(1, cmd::ResetCalendarPosition, QString());
    mduUILib::FillMenuFromList(menus_->ItemMenuItem1, GetAutoPositionList());
    UncheckAll(menus_->ItemMenuItem1);
    HideItemMenuItems(2);
    SetItemEntry(5, cmd::DateManager, QString());
    OpenPopup(menus_->ItemPopup);
}

void frmAlmanorvique::PopupWeekdayMenu(platform::Label& cell)
{
    cell.MousePointer = platform::vbDefault;
    const QString colourKey = GetColumnColourKey(cell.Caption());
    // Entry 1 is captioned with the column's colour key and tagged with the weekday caption; its
    // current colour is checked by caption.
    SetItemEntry(1, colourKey, cell.Caption());
    mduUILib::FillMenuFromList(menus_->ItemMenuItem1, mduLib::GetPropOptions(keys::ColumnColour, Properties_));
    mduUILib::CheckMenuItem(menus_->ItemMenuItem1, mduLib::GetProp(colourKey, Properties_), kByCaption);
    HideItemMenuItems(2);
    SetItemEntry(5, keys::WeekStartDay, cell.Tag);
    OpenPopup(menus_->ItemPopup);
}

void frmAlmanorvique::PopupClockMenu()
{
    lblClock.MousePointer = platform::vbDefault;
    // Colour and format each become an entry captioned by its own key, with the current value
    // checked in its submenu.
    const std::pair<platform::MenuItemArray*, QString> lists[] = {{&menus_->ItemMenuItem1, keys::ClockColour},
                                                                  {&menus_->ItemMenuItem2, keys::ClockFormat}};
    int n = 1;
    for (const auto& [menu, key] : lists) {
        SetItemEntry(n++, key, QString());
        mduUILib::FillMenuFromList(*menu, mduLib::GetPropOptions(key, Properties_));
        mduUILib::CheckMenuItem(*menu, mduLib::GetProp(key, Properties_), kByCaption);
    }
    SetItemEntry(3, cmd::ClockAutoPosition, QString());
    mduUILib::FillMenuFromList(menus_->ItemMenuItem3, QStringLiteral("Yes,No"));
    // Auto position shows as checked when Clock Top is the number -1.
    mduUILib::CheckMenuItem(menus_->ItemMenuItem3,
                            mduLib::YesNo(IsAutomaticNumber(mduLib::GetProp(keys::ClockTop, Properties_))), kByCaption);
    HideItemMenuItems(4);
    SetItemEntry(5, cmd::HideClock, QString());
    OpenPopup(menus_->ItemPopup);
}

void frmAlmanorvique::PopupCaptionMenu(platform::Label& caption)
{
    // The target is told apart by identity: the year caption, or else the month caption.
    const bool year = &caption == &lblYear;
    caption.MousePointer = platform::vbDefault;
    const QString imageKey = year ? GetYearImageKey() : GetMonthImageKey();
    SetItemEntry(1, imageKey, imageKey);
    mduUILib::FillImageMenu(menus_->ItemMenuItem1, gImagesFolder);
    // The image is checked by tag and the colour by caption, both from the personal dates rather
    // than Properties_.
    mduUILib::CheckMenuItem(menus_->ItemMenuItem1, mduLib::GetProp(imageKey, gPersonalDates, keys::ImageSection),
                            kByTag);

    const QString colourKey = year ? GetYearColourKey() : GetMonthColourKey();
    SetItemEntry(2, colourKey, colourKey);
    mduUILib::FillMenuFromList(menus_->ItemMenuItem2,
                               mduLib::GetPropOptions(year ? keys::YearColour : keys::MonthColour, Properties_));
    mduUILib::CheckMenuItem(menus_->ItemMenuItem2, mduLib::GetProp(colourKey, gPersonalDates), kByCaption);

    if (year) {
        SetItemEntry(3, cmd::Year, cmd::Year);
        FillYearMenu(menus_->ItemMenuItem3);
    } else {
        SetItemEntry(3, cmd::Month, cmd::Month);
        FillMonthMenu(menus_->ItemMenuItem3);
        mduUILib::CheckMenuItem(menus_->ItemMenuItem3, lblMonth.Caption(), kByCaption);
    }
    HideItemMenuItems(4);
    SetItemEntry(5, cmd::GoToToday, cmd::GoToToday);
    OpenPopup(menus_->ItemPopup);
}

// Entry i stands for year y-6+i, so entry 6 is the displayed year; entries for years outside the
// calendar's range are hidden.
void frmAlmanorvique::FillYearMenu(platform::MenuItemArray& menu)
{
    const int y = DisplayedDate().year();
    FillNumberMenu(menu, conv::ToInt16(y - 6), 1);
    // Near the first and the last year the menu offers none outside them.
    for (int i = 1; i <= 12; ++i)
        if (!IsRealYear(y - 6 + i))
            menu(i).SetVisible(false);
    // When the displayed year is not the current one, entry 11 becomes "Current Year", is shown
    // even if it was hidden, and nothing is checked.
    if (y == platform::Today().year()) {
        mduUILib::CheckMenuItem(menu, QString::number(y), kByTag);
    } else {
        menu(11).SetCaption(cmd::CurrentYear);
        menu(11).Tag = cmd::CurrentYear;
        menu(11).SetVisible(true);
        UncheckAll(menu);
    }
}

namespace {
// Which way a left press on a caption turns: back, forward, or not at all (0).
int CaptionStep(const platform::Label& caption, const std::vector<QImage>& pictures)
{
    // Only a custom pointer showing the back or forward hand picture turns the caption, by -1 or
    // 1.
    if (caption.MousePointer != platform::vbCustom)
        return 0;
    if (handcursors::IsPicture(caption.MouseIcon, pictures, kBackHand))
        return -1;
    if (handcursors::IsPicture(caption.MouseIcon, pictures, kForwardHand))
        return 1;
    return 0;
}
} // namespace

void frmAlmanorvique::lblMonth_MouseDown(int Button, int, float, float)
{
    // A left press moves by the caption's step when it is not 0, and a right press opens the
    // caption menu; other buttons do nothing.
    if (Button == kLeftButton) {
        if (const int step = CaptionStep(lblMonth, imgList))
            MoveMonth(step);
    } else if (Button == kRightButton) {
        PopupCaptionMenu(lblMonth);
    }
}

void frmAlmanorvique::lblYear_MouseDown(int Button, int, float, float)
{
    // The same as the month caption, but moving by years.
    if (Button == kLeftButton) {
        if (const int step = CaptionStep(lblYear, imgList))
            MoveYear(step);
    } else if (Button == kRightButton) {
        PopupCaptionMenu(lblYear);
    }
}
