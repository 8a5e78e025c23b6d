/*
 * Turns the window size, the picture's aspect, the orientation and the numeric settings into
 * control boxes, grid measures and positions for the captions, clock, shadows and icons. It keeps
 * no state of its own. LayoutPage takes a margin from the window and lets the orientation place
 * the picture, and then the page relative to it. Only after that does it lay any pinned values
 * over both, and the message line follows the final picture. LayoutGridFrame reads a page box,
 * such as the one LayoutPage returns, and yields the measures that PlaceCaptions, HeaderCellLeft,
 * NextDayCell and PlaceClock build on.
 */
#include "layout_math.h"

#include "core/conversions.h"
#include "core/text_utilities.h"
#include "core/window_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

using conv::ToInt32;
using mduLib::MaxValue;
using mduLib::MinValue;

namespace calendarlayout {

qint32 NumericSetting(const QString& text)
{
    // Text that IsNumeric rejects never reaches the conversion, and any exception the conversion
    // throws also falls back to -1.
    if (!conv::IsNumeric(text))
        return -1;
    try {
        const double v = conv::RoundHalfEven(conv::ToDouble(text));
        // The range is checked on the rounded double before the cast, so a value beyond qint32
        // becomes -1 instead of being converted out of range.
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            return -1;
        return static_cast<qint32>(v);
    } catch (const std::exception&) {
        return -1;
    }
}

qint32 OptionValue(qint32 current, qint32 value) { return value == -1 ? current : value; }

// Example: W 9000 and H 6000 give min(300, 200) = 200. The height term is rounded before the
// comparison, the width term only after it.
qint32 Margin(double W, double H) { return ToInt32(MinValue(W / 30, ToInt32(H / 30))); }

// Example: x 1234.7 with cap 1000 gives 1000, and x 3.2 gives 10. The floor of 10 wins even over a
// cap below 10.
double Fit(double x, qint32 cap) { return MaxValue(MinValue(std::floor(x), cap), 10); }

namespace {

// Like fit, the heights the portrait arrangements take from the window's height never
// drop below 10 twips, however short the window.
double AtLeastTen(double x) { return MaxValue(x, 10); }

// The picture by the orientation; false for an orientation that arranges nothing. Each
// value is stored as the control stores it (single precision) before a later formula
// reads it back.
bool PlacePicture(const PageInput& in, double aspect, qint32 m, Box& p)
{
    const double W = in.W, H = in.H, X0 = in.X0, Y0 = in.Y0;
    const qint32 m2 = 2 * m, m3 = 3 * m, m5 = 5 * m;
    const QString& o = in.Orientation;
    if (o == QLatin1String("Portrait Top")) {
        p.Top = static_cast<float>(Y0 + m);
        p.Left = static_cast<float>(X0 + m);
        // Example with W 9000, H 6000, m 200 and aspect 0.75: w = 8500 and h = min(6375, 5400) =
        // 5400.
        double w = ToInt32(W - 2.5 * m);
        double h = in.HasPicture ? Fit(aspect * w, ToInt32(H - m3))
                                 : AtLeastTen(ToInt32(MinValue(W - m2, ToInt32((H - m5) / 2.0))));
        // The picture may take at most half the height left after five margins, since the page
        // below it gets the same height. The width is then recomputed from the aspect. In the
        // example 5400 exceeds 2500, so h becomes 2500 and w becomes floor(2500 / 0.75) = 3333.
        if ((H - m5) / 2.0 < h) {
            h = AtLeastTen(ToInt32((H - m5) / 2.0));
            w = Fit(h / aspect, ToInt32(W - m2));
        }
        p.Width = static_cast<float>(w);
        p.Height = static_cast<float>(h);
    } else if (o == QLatin1String("Portrait Bottom")) {
        p.Width = static_cast<float>(W - m2);
        p.Height = static_cast<float>(in.HasPicture ? Fit(aspect * p.Width, ToInt32(H - m2))
                                                    : AtLeastTen(MinValue(W - m2, ToInt32((H - m5) / 2.0))));
        // The page takes the top place (see PlacePage) and the picture starts one margin below the
        // page, whose height equals the picture's.
        p.Top = static_cast<float>(Y0 + m2 + p.Height);
        p.Left = static_cast<float>(X0 + m);
    } else if (o == QLatin1String("Landscape Left")) {
        p.Top = static_cast<float>(Y0 + m);
        p.Left = static_cast<float>(X0 + m);
        // Landscape Left halves W - 3.6m, whereas Landscape Right halves W - 3m.
        p.Width = static_cast<float>((W - 3.6 * m) / 2.0);
        p.Height = static_cast<float>(Fit(aspect * p.Width, ToInt32(H - m2)));
    } else if (o == QLatin1String("Landscape Right")) {
        p.Top = static_cast<float>(Y0 + m);
        p.Width = static_cast<float>((W - m3) / 2.0);
        // The page takes the left place at X0 + m, and the picture starts one margin past the
        // page's right edge.
        p.Left = static_cast<float>(X0 + p.Width + m2);
        p.Height = static_cast<float>(Fit(aspect * p.Width, ToInt32(H - m2)));
    } else if (o == QLatin1String("Center")) {
        p.Top = static_cast<float>(Y0 + 1.5 * m);
        p.Left = static_cast<float>(X0 + 1.5 * m);
        p.Width = static_cast<float>(W - m3);
        p.Height = static_cast<float>(Fit(aspect * p.Width, ToInt32(H - m3)));
    } else {
        return false;
    }
    return true;
}

// The page beside the picture, with one margin between them and the same size.
void PlacePage(const PageInput& in, double aspect, qint32 m, const Box& p, Box& g)
{
    const QString& o = in.Orientation;
    if (o == QLatin1String("Portrait Top")) {
        // Height is widened to double before the sum, and the result is stored back as float like
        // the picture's values.
        g = {p.Left, static_cast<float>(p.Top + static_cast<double>(p.Height) + m), p.Width, p.Height};
    } else if (o == QLatin1String("Portrait Bottom")) {
        g = {p.Left, static_cast<float>(in.Y0 + m), p.Width, p.Height};
    } else if (o == QLatin1String("Landscape Left")) {
        g = {static_cast<float>(p.Left + static_cast<double>(p.Width) + m), p.Top, p.Width, p.Height};
    } else if (o == QLatin1String("Landscape Right")) {
        g = {static_cast<float>(in.X0 + m), p.Top, p.Width, p.Height};
    } else if (o == QLatin1String("Center")) {
        // Center gives the page its own box one margin in from the client origin, half a margin
        // outside the picture's top and left. Its height uses the same formula as the picture's,
        // so the two heights match.
        g.Top = static_cast<float>(in.Y0 + m);
        g.Left = static_cast<float>(in.X0 + m);
        g.Width = static_cast<float>(in.W - 3 * m);
        g.Height = static_cast<float>(Fit(aspect * p.Width, ToInt32(in.H - 3 * m)));
    }
}

// ToInt32 runs even when no pin is set, so every box value leaving LayoutPage is a whole number of
// twips.
float Pinned(float current, qint32 pin) { return static_cast<float>(OptionValue(ToInt32(current), pin)); }

} // namespace

PageResult LayoutPage(const PageInput& in)
{
    PageResult r;
    r.Picture = in.Picture;
    r.Page = in.Page;
    const double aspect = in.HasPicture ? in.Aspect : 1.0;
    const qint32 m = Margin(in.W, in.H);
    // An orientation PlacePicture does not know leaves both boxes as they came in, and only the
    // pins below still change them.
    if (PlacePicture(in, aspect, m, r.Picture))
        PlacePage(in, aspect, m, r.Picture, r.Page);

    // Pins are applied after the arrangement. A pinned picture therefore does not move the page,
    // which was already placed from the unpinned picture.
    r.Page.Top = Pinned(r.Page.Top, in.Pins.PageTop);
    r.Page.Left = Pinned(r.Page.Left, in.Pins.PageLeft);
    r.Page.Width = Pinned(r.Page.Width, in.Pins.PageWidth);
    r.Page.Height = Pinned(r.Page.Height, in.Pins.PageHeight);
    r.Picture.Top = Pinned(r.Picture.Top, in.Pins.ImageTop);
    r.Picture.Left = Pinned(r.Picture.Left, in.Pins.ImageLeft);
    r.Picture.Width = Pinned(r.Picture.Width, in.Pins.ImageWidth);
    r.Picture.Height = Pinned(r.Picture.Height, in.Pins.ImageHeight);

    r.Backdrop = {static_cast<float>(in.X0), static_cast<float>(in.Y0), static_cast<float>(in.W),
                  static_cast<float>(in.H)};
    // This is read after pinning, so the message line follows a pinned picture.
    r.MessageTop = static_cast<float>(static_cast<double>(r.Picture.Top) + r.Picture.Height + 10);
    r.MessageRight = static_cast<float>(static_cast<double>(r.Picture.Left) + r.Picture.Width);
    return r;
}

GridFrame LayoutGridFrame(const Box& page, const GridSettings& s)
{
    GridFrame g;
    // Example for a 3000 x 2400 page at 0,0: Wg 2500, Hg 1600, T = 800 / 5 = 160 and L = 250 +
    // 2500 / 28 ≈ 339. A pinned Width or Height feeds the automatic Top and Left.
    g.Wg = s.Width == -1 ? ToInt32(page.Width / 1.2) : s.Width;
    g.Hg = s.Height == -1 ? ToInt32(page.Height / 1.5) : s.Height;
    g.T = s.Top == -1 ? ToInt32((page.Height - static_cast<double>(g.Hg)) / 5 + page.Top) : s.Top;
    g.L = s.Left == -1 ? ToInt32((page.Width - static_cast<double>(g.Wg)) / 2 + page.Left + g.Wg / 28.0) : s.Left;
    g.FontSize = s.FontSize;
    // With Hg 1600 this gives floor(10.4) = 10, and the size never drops below 4.
    if (g.FontSize == -1 || g.FontSize == 0)
        g.FontSize = static_cast<qint32>(MaxValue(std::floor(g.Hg * 0.0065), 4));
    // Continuing the example: ColumnWidth 357, RowHeight 267, HeaderTop 320.4 + 160 rounded to
    // 480, year font 12, header font 7 and clock font 5.
    g.ColumnWidth = ToInt32(g.Wg / 7.0);
    g.RowHeight = ToInt32(g.Hg / 6.0);
    g.HeaderTop = ToInt32(g.RowHeight * 1.2 + g.T);
    g.YearFontSize = std::floor(g.FontSize * 1.2);
    g.HeaderFontSize = g.FontSize * 0.7;
    g.ClockFontSize = MaxValue(g.FontSize * 0.5, 2);
    return g;
}

CaptionPlaces PlaceCaptions(const GridFrame& g, double yearWidth, double monthWidth)
{
    CaptionPlaces c;
    const double sixColumns = static_cast<double>(g.ColumnWidth) * 6;
    // Example with ColumnWidth 357, L 339, a year 600 wide and a month 900 wide: (2142 - 1500) / 2
    // + 339 = 660. With a year font of 12 the year starts at 660 + 900 + 120 = 1680, and that
    // value is not held to any minimum.
    c.MonthLeft = static_cast<float>(MaxValue((sixColumns - yearWidth - monthWidth) / 2 + g.L, 100));
    c.YearLeft = c.MonthLeft + monthWidth + 10 * g.YearFontSize;
    return c;
}

double HeaderCellLeft(const GridFrame& g, int i)
{
    // i = 1 gives L, and i = 7 gives L plus six columns.
    return static_cast<double>(g.L) + static_cast<double>(g.ColumnWidth) * (i - 1);
}

CellStep NextDayCell(const GridFrame& g, qint32 rowTop, double previousLeft, bool beginsWeek)
{
    if (beginsWeek)
        return {rowTop + g.RowHeight, static_cast<double>(g.L)};
    return {rowTop, previousLeft + g.ColumnWidth};
}

// QDate numbers Monday 1 to Sunday 7, so % 7 + 1 maps Sunday to 1 and Monday to Saturday to 2 to
// 7.
int WeekdayNumber(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

CellLook DayCellLook(const QDate& date, const QDate& today, bool captionEmpty, const QString& monthCaption,
                     const QString& monthNameOfDate)
{
    // Today's cell with an empty caption falls through to the month check like any other day.
    if (date == today && !captionEmpty)
        return CellLook::Framed;
    return conv::Trim(monthCaption) == monthNameOfDate ? CellLook::Enabled : CellLook::Greyed;
}

QPointF PlaceClock(qint32 clockLeft, qint32 clockTop, const Box& page, double clockWidth)
{
    const double left =
        clockLeft == -1 ? MaxValue(static_cast<double>(page.Left) + page.Width - clockWidth - 100, 500) : clockLeft;
    const double top = clockTop == -1 ? static_cast<double>(page.Top) + 100 : clockTop;
    return {left, top};
}

QPointF ShadowOffset(double fontSize, int angle)
{
    // The integer angle is passed to cos and sin as radians, and angle 0 gives a purely rightward
    // offset of 1.2 x the size.
    return {1.2 * fontSize * std::cos(static_cast<double>(angle)),
            1.2 * fontSize * std::sin(static_cast<double>(angle))};
}

QPointF ActivityIconPlace(double cellLeft, double cellTop, double fontSize)
{
    return {cellLeft - 10 * fontSize, cellTop};
}

// A negative width or height is turned into an empty area before KeptOnScreens receives it.
Box NoteEditorBox(const Box& wanted, double width, double height)
{
    // Kept inside the client area as a window is kept on its screen.
    const QRectF r = mduUILib::KeptOnScreens(QRectF(wanted.Left, wanted.Top, wanted.Width, wanted.Height),
                                             {QRectF(0, 0, std::max(width, 0.0), std::max(height, 0.0))});
    return {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.width()),
            static_cast<float>(r.height())};
}

} // namespace calendarlayout
