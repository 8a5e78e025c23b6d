// Where the captions, weekday header, day cells, shadows, note icons and clock stand on
// the page.
#include "calendar_window.h"
#include "settings_keys.h"

#include "control_boxes.h"
#include "core/colour_names.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/settings_store.h"
#include "core/text_utilities.h"
#include "layout_math.h"
#include "system/clock.h"
#include "ui/update_lock.h"

#include <QLocale>

using mduAlmanorvqueLib::gPersonalDates;
namespace keys = calendarkeys;

namespace {
// The angle each cell's shadow is offset at, passed with the cell's font size to ShadowOffset.
constexpr int kShadowAngle = 140;

// The standalone long month name in the default locale, used for the month caption and for each
// day cell's own month in DayCellLook.
QString MonthName(const QDate& d) { return QLocale().standaloneMonthName(d.month(), QLocale::LongFormat); }

} // namespace

// Reads the key's text from Properties_ and leaves its conversion to a number to
// calendarlayout::NumericSetting.
qint32 frmAlmanorvique::NumericSettingOf(const QString& key) const
{
    return calendarlayout::NumericSetting(mduLib::GetProp(key, Properties_));
}

// The order matters: the year caption is set up first because the month caption copies its font
// and top, and both captions must have their final text and font before PlaceCaptions reads their
// widths.
void frmAlmanorvique::LayoutDayGrid()
{
    calendarlayout::GridSettings s;
    s.Top = NumericSettingOf(keys::CalendarTop);
    s.Left = NumericSettingOf(keys::CalendarLeft);
    s.Width = NumericSettingOf(keys::CalendarWidth);
    s.Height = NumericSettingOf(keys::CalendarHeight);
    s.FontSize = NumericSettingOf(keys::CalendarFontSize);
    platform::ScopedUpdateLock lock(hWnd());
    // Every position below is derived from this frame, which comes from the box of imgCalendar(1)
    // and the five numeric settings.
    const calendarlayout::GridFrame g = calendarlayout::LayoutGridFrame(calendarlayout::BoxOf(imgCalendar(1)), s);

    lblYear.SetVisible(true);
    lblYear.SetFontSize(g.YearFontSize);
    // Trimmed so that blanks around the year do not count in the width PlaceCaptions uses.
    lblYear.SetCaption(conv::Trim(lblYear.Caption()));
    lblYear.SetFontName(QStringLiteral("Monotype Corsiva"));
    SetLabelColour(lblYear, mduLib::GetValue(GetYearColourKey(), gPersonalDates),
                   mduLib::GetProp(keys::YearColour, Properties_));
    lblYear.SetTop(static_cast<float>(g.T));

    lblMonth.SetVisible(true);
    lblMonth.SetFontSize(lblYear.Font().Size);
    lblMonth.SetFontName(lblYear.Font().Name);
    SetLabelColour(lblMonth, mduLib::GetValue(GetMonthColourKey(), gPersonalDates),
                   mduLib::GetProp(keys::MonthColour, Properties_));
    lblMonth.SetTop(lblYear.Top());
    // If the displayed date is invalid, the month caption keeps its earlier text.
    const QDate shown = DisplayedDate();
    if (shown.isValid())
        lblMonth.SetCaption(MonthName(shown) + QStringLiteral("  "));

    const calendarlayout::CaptionPlaces captions = calendarlayout::PlaceCaptions(g, lblYear.Width(), lblMonth.Width());
    lblMonth.SetLeft(static_cast<float>(captions.MonthLeft));
    lblYear.SetLeft(static_cast<float>(captions.YearLeft));

    // All seven weekday header cells stand on this row; each day cell then advances it through
    // NextDayCell.
    qint32 rowTop = g.HeaderTop;

    lblClock.SetFontSize(g.ClockFontSize);
    lblClock.SetForeColor(mduUILib::ColourFromName(mduLib::GetProp(keys::ClockColour, Properties_)));
    // Called after the clock's font size is set, since the clock's placement uses its width.
    SetClockPosition();

    const QDate today = platform::Today();
    const QString monthCaption = lblMonth.Caption();
    // Indices run up to UBound and may have gaps, so an index without a cell is skipped.
    for (int i = 1; i <= lblDate.UBound(); ++i) {
        if (!lblDate.Exists(i))
            continue;
        platform::Label& cell = lblDate(i);
        cell.SetVisible(true);
        cell.SetAutoSize(true);
        cell.SetAlignment(0);
        cell.SetBorderStyle(0);
        cell.SetBackStyle(0);
        // Cells 1 to 7 are the weekday header; from 8 on they are days.
        if (i <= 7) {
            cell.SetFontSize(g.HeaderFontSize);
            cell.SetLeft(static_cast<float>(calendarlayout::HeaderCellLeft(g, i)));
            cell.SetTop(static_cast<float>(rowTop));
        } else {
            cell.SetFontSize(g.FontSize);
            // The fill puts a week's first day in every seventh cell from 8; a cell without a
            // date (a day outside the calendar's years) keeps its place all the same.
            const double previousLeft = lblDate.Exists(i - 1) ? lblDate(i - 1).Left() : g.L;
            // Cells 8, 15, 22 and so on give 0 here and begin a new row; cell 9 gives 1 and
            // follows cell 8 on the same row.
            const bool beginsWeek = (i - 8) % 7 == 0;
            const calendarlayout::CellStep step = calendarlayout::NextDayCell(g, rowTop, previousLeft, beginsWeek);
            cell.SetLeft(static_cast<float>(step.Left));
            cell.SetTop(static_cast<float>(step.RowTop));
            rowTop = step.RowTop;
        }
        // Header cells never carry a date; a day cell whose Tag is not a date keeps its look and
        // is not formatted.
        const std::optional<QDate> date = i > 7 ? conv::DateFromText(cell.Tag) : std::nullopt;
        if (date) {
            switch (
                calendarlayout::DayCellLook(*date, today, cell.Caption().isEmpty(), monthCaption, MonthName(*date))) {
            case calendarlayout::CellLook::Framed:
                cell.SetBorderStyle(1);
                cell.SetBackStyle(1);
                break;
            case calendarlayout::CellLook::Enabled:
                cell.SetEnabled(true);
                break;
            case calendarlayout::CellLook::Greyed:
                cell.SetEnabled(false);
                break;
            }
            FormatDateCell(cell);
        }
        // A day's icon shows only when its cell has a caption and its date has a note; otherwise
        // any icon at that index is hidden.
        if (i > 7 && imgActivity.Exists(i)) {
            if (!cell.Caption().isEmpty() && !GetActivity(cell.Tag).isEmpty()) {
                SizeActivityIcon(i);
                PlaceActivityIcon(i);
                imgActivity(i).SetVisible(true);
            } else {
                imgActivity(i).SetVisible(false);
            }
        }
        // Placed last, because the shadow copies the cell's final font and position; header cells
        // get shadows too.
        PlaceDateShadow(cell, i, kShadowAngle);
    }
}

// ShowClock is read with true as the default, and the width passed to PlaceClock is read after
// AutoSize has been turned on.
void frmAlmanorvique::SetClockPosition()
{
    lblClock.SetVisible(mduLib::GetYesNoProp(keys::ShowClock, Properties_, true));
    lblClock.SetAutoSize(true);
    lblClock.ZOrder(0);
    const qint32 cl = NumericSettingOf(keys::ClockLeft);
    const qint32 ct = NumericSettingOf(keys::ClockTop);
    const QPointF at = calendarlayout::PlaceClock(cl, ct, calendarlayout::BoxOf(imgCalendar(1)), lblClock.Width());
    lblClock.SetLeft(static_cast<float>(at.x()));
    lblClock.SetTop(static_cast<float>(at.y()));
}

// Nothing happens for an index with no shadow label; the offset from the cell depends only on its
// font size and the angle.
void frmAlmanorvique::PlaceDateShadow(platform::Label& cell, int i, int angle)
{
    if (!lblDateShadow.Exists(i))
        return;
    platform::Label& shadow = lblDateShadow(i);
    shadow.SetVisible(true);
    const QPointF offset = calendarlayout::ShadowOffset(cell.Font().Size, angle);
    shadow.SetTop(static_cast<float>(cell.Top() + offset.y()));
    shadow.SetLeft(static_cast<float>(cell.Left() + offset.x()));
    shadow.SetFont(cell.Font());
    shadow.SetAlignment(0);
    shadow.SetForeColor(0x323232); // RGB(50, 50, 50)
    shadow.SetAutoSize(true);
}

// Needs both the icon and the cell at index i; the icon's place follows from the cell's left, top
// and font size, and SizeActivityIcon and EditActivity rely on it.
void frmAlmanorvique::PlaceActivityIcon(int i)
{
    if (!imgActivity.Exists(i) || !lblDate.Exists(i))
        return;
    const platform::Label& cell = lblDate(i);
    const QPointF at = calendarlayout::ActivityIconPlace(cell.Left(), cell.Top(), cell.Font().Size);
    imgActivity(i).SetTop(static_cast<float>(at.y()));
    imgActivity(i).SetLeft(static_cast<float>(at.x()));
}
