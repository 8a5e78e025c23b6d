// The flexible grid stand-in: the order of its cell events, selection, sorting and clip.
#include "ui/flex_grid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using platform::FlexGrid;

namespace {
// A grid of 3 columns and 6 rows whose four cell events each log their name with the row and
// column current at the moment they fire, so a test can check both the order of events and where
// the grid stood during each; the current cell starts at 1,1.
struct LoggedGrid {
    FlexGrid grid;
    QStringList log;
    LoggedGrid()
    {
        grid.SetCols(3);
        grid.SetRows(6);
        // at() reads Row() and Col() when an event fires, not when the handler is set, giving "
        // 3,1" after a move to row 3.
        auto at = [this] { return QStringLiteral(" %1,%2").arg(grid.Row()).arg(grid.Col()); };
        grid.Events.LeaveCell = [this, at] { log << "LeaveCell" + at(); };
        grid.Events.EnterCell = [this, at] { log << "EnterCell" + at(); };
        grid.Events.RowColChange = [this, at] { log << "RowColChange" + at(); };
        grid.Events.SelChange = [this, at] { log << "SelChange" + at(); };
    }
};

// Pixel centre of cell r,c in viewport coordinates: the twip midpoints of column and row converted
// to pixels, less the viewport's offset inside the grid, which is where clicks sent to viewport()
// must land.
QPoint CellCentre(FlexGrid& g, qint32 r, qint32 c)
{
    const QPoint corner = g.viewport()->geometry().topLeft();
    return {platform::TwipsToPixelsX(g.ColPos(c) + g.ColWidth(c) / 2) - corner.x(),
            platform::TwipsToPixelsY(g.RowPos(r) + g.RowHeight(r) / 2) - corner.y()};
}
} // namespace

TEST(FlexGrid, AMoveFiresLeaveCellWhileTheOldCellIsCurrent)
{
    LoggedGrid g;
    // LeaveCell still sees the old cell 1,1, while EnterCell, RowColChange and SelChange, in that
    // order, all see the new one.
    g.grid.SetRow(3);
    const QStringList expected = {"LeaveCell 1,1", "EnterCell 3,1", "RowColChange 3,1", "SelChange 3,1"};
    EXPECT_EQ(g.log, expected);
    g.log.clear();
    g.grid.SetRow(3); // unchanged: nothing
    g.grid.SetCol(1);
    // Neither setting the current row again nor setting the current column again fires any event.
    EXPECT_TRUE(g.log.isEmpty());
}

TEST(FlexGrid, SettingRowOrColCollapsesTheSelection)
{
    LoggedGrid g;
    // Moving only the far end of the selection fires SelChange alone, and the current cell stays
    // 1,1.
    g.grid.SetRowSel(4);
    g.grid.SetColSel(2);
    EXPECT_EQ(g.log, QStringList({"SelChange 1,1", "SelChange 1,1"}));
    // Setting the row collapses the selection onto the new current cell 2,1, dropping the earlier
    // far end 4,2.
    g.grid.SetRow(2);
    EXPECT_EQ(g.grid.RowSel(), 2);
    EXPECT_EQ(g.grid.ColSel(), 1);
    g.grid.SetRowSel(5);
    // Setting the column collapses it too: RowSel 5 falls back to the current row 2.
    g.grid.SetCol(2);
    EXPECT_EQ(g.grid.RowSel(), 2);
    EXPECT_EQ(g.grid.ColSel(), 2);
    // With 6 rows the valid rows are 0 to 5, so 6 throws.
    EXPECT_THROW(g.grid.SetRow(6), platform::InvalidIndexError);
}

TEST(FlexGrid, SortsTheSelectedRowsStablyWithTheirRowData)
{
    // Numeric orders put the non-number "x" before every number ascending and after them
    // descending; string orders compare characters, so "100" precedes "9"; equal no-case keys such
    // as "A" and "a" keep their input order, which shows the sort is stable.
    const struct {
        int order;
        QStringList keys, expected;
    } cases[] = {
        {platform::flexSortGenericAscending, {"10", "9", "b", "100", "A"}, {"9", "10", "100", "A", "b"}},
        {platform::flexSortNumericAscending, {"10", "9", "100", "x", "2"}, {"x", "2", "9", "10", "100"}},
        {platform::flexSortNumericDescending, {"10", "9", "100", "x", "2"}, {"100", "10", "9", "2", "x"}},
        {platform::flexSortStringAscending, {"10", "9", "100", "b", "B"}, {"10", "100", "9", "B", "b"}},
        {platform::flexSortStringNoCaseAscending, {"b", "A", "a", "B", "c"}, {"A", "a", "b", "B", "c"}},
        {platform::flexSortStringNoCaseDescending, {"b", "A", "a", "B", "c"}, {"c", "b", "B", "A", "a"}},
        {platform::flexSortStringDescending, {"b", "A", "a", "B", "c"}, {"c", "b", "a", "B", "A"}},
    };
    for (const auto& c : cases) {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(6);
        for (int r = 1; r <= 5; ++r) {
            grid.SetTextMatrix(r, 1, c.keys[r - 1]);
            grid.SetTextMatrix(r, 2, "row" + c.keys[r - 1]);
            // Row data r*10 tags each row with its first position, so after the sort a key carries
            // (its index in keys + 1) * 10, e.g. "9", index 1 in the generic case, brings 20 to
            // row 1.
            grid.SetRowData(r, r * 10);
        }
        // The sort covers the selected rows 1 to 5, with column 1, the selected column, as the key
        // and column 2 moving along.
        grid.SetRow(1);
        grid.SetRowSel(5);
        grid.SetSort(c.order);
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(grid.TextMatrix(r, 1), c.expected[r - 1]) << c.order << " row " << r;
            EXPECT_EQ(grid.TextMatrix(r, 2), "row" + c.expected[r - 1]);
            // indexOf finds the key's first row only because the keys within each case are
            // distinct.
            EXPECT_EQ(grid.RowData(r), (c.keys.indexOf(c.expected[r - 1]) + 1) * 10) << "key and row stay together";
        }
    }
}

TEST(FlexGrid, ClipReadsAndFillsTheSelectedRange)
{
    FlexGrid grid;
    grid.SetCols(4);
    grid.SetRows(5);
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetRowSel(2);
    grid.SetColSel(2);
    // "\r" separates rows and "\t" cells; the selection spans rows 1 to 2 and columns 1 to 2, so
    // the third cell "e" and the third row "f" fall outside and are dropped.
    grid.SetClip("a\tb\rc\td\te\rf");
    EXPECT_EQ(grid.TextMatrix(1, 1), "a");
    EXPECT_EQ(grid.TextMatrix(2, 2), "d");
    EXPECT_EQ(grid.TextMatrix(2, 3), ""); // beyond the selection
    // Reading back yields just the 2 by 2 selection, in the same format.
    EXPECT_EQ(grid.Clip(), "a\tb\rc\td");
    // TextArray numbers cells row by row as row * Cols + col, so 2 * 4 + 1 is cell 2,1.
    EXPECT_EQ(grid.TextArray(2 * 4 + 1), "c");
}

TEST(FlexGrid, RowsComeAndGoButFixedOnesStay)
{
    FlexGrid grid;
    grid.SetRows(4);
    // Inserts at row 2, the tab splitting the text over columns 0 and 1, and pushes the old rows
    // down.
    grid.AddItem("x\ty", 2);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(2, 0), "x");
    EXPECT_EQ(grid.TextMatrix(2, 1), "y");
    // Row 0 is the fixed row and cannot be removed.
    EXPECT_THROW(grid.RemoveItem(0), platform::InvalidIndexError);
    grid.RemoveItem(2);
    EXPECT_EQ(grid.Rows(), 4);
    grid.SetRow(3);
    grid.RemoveItem(3); // the current row goes: the one above becomes current
    EXPECT_EQ(grid.Row(), 2);
}

TEST(FlexGrid, APressOnAHeaderSelectsTheColumnAndTheMouseCellIsLastSeen)
{
    LoggedGrid g;
    g.grid.Move(0, 0, 4000, 3000);
    g.grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.grid));
    QStringList mouse;
    // Records the button, current row, RowSel and MouseCol as they stand when MouseDown fires.
    g.grid.Events.MouseDown = [&](int& b, int&, float&, float&) {
        mouse << QStringLiteral("%1 %2,%3-%4").arg(b).arg(g.grid.Row()).arg(g.grid.RowSel()).arg(g.grid.MouseCol());
    };
    // A press on fixed row 0 of column 2 selects the whole column: current cell 1,2 with the
    // selection running to the last row 5; the left button logs as 1.
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, CellCentre(g.grid, 0, 2));
    EXPECT_EQ(mouse, QStringList{"1 1,5-2"}); // the move comes before MouseDown
    EXPECT_EQ(g.grid.Col(), 2);
    EXPECT_EQ(g.grid.ColSel(), 2);
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, CellCentre(g.grid, 3, 1));
    EXPECT_EQ(g.grid.MouseRow(), 3);
    EXPECT_EQ(g.grid.MouseCol(), 1);
    // A point below the last row, where no row lies under the pointer.
    const QPoint below(CellCentre(g.grid, 3, 1).x(), g.grid.viewport()->height() - 2);
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(g.grid.MouseRow(), 3); // no row under the pointer: the last one stays
    EXPECT_EQ(g.grid.Row(), 3);
}

TEST(FlexGrid, ScrollingKeepsTheCurrentCellAndReportsItself)
{
    FlexGrid grid;
    grid.Move(0, 0, 3000, 1500);
    grid.SetRows(200);
    int scrolls = 0;
    grid.Events.Scroll = [&] { ++scrolls; };
    // Moving the top row reports through Scroll exactly once.
    grid.SetTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(grid.RowIsVisible(10));
    EXPECT_TRUE(grid.RowIsVisible(50));
    // ShowCell scrolls up until row 10 is the top row.
    grid.ShowCell(10, 1);
    EXPECT_EQ(grid.TopRow(), 10);
    grid.SetTopRow(199); // as far as the last row at the bottom
    // The top row is held back so that row 199 sits at the bottom of the view rather than at its
    // top.
    EXPECT_LT(grid.TopRow(), 199);
    EXPECT_TRUE(grid.RowIsVisible(199));
}

TEST(FlexGrid, TheUserResizesColumnsOnlyWhenAllowed)
{
    FlexGrid grid;
    grid.Move(0, 0, 5000, 3000);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const qint32 before = grid.ColWidth(1);
    // Pixel x of column 1's right edge in viewport coordinates; the grip lies 5 pixels from the
    // top.
    const int edge = platform::TwipsToPixelsX(grid.ColPos(1) + before) - grid.viewport()->geometry().left();
    const QPoint grip(edge, 5);
    // Events are sent directly so the move carries the left button as held, which a drag needs:
    // press, move 30 pixels right, release.
    auto drag = [&] {
        QWidget* vp = grid.viewport();
        QMouseEvent press(QEvent::MouseButtonPress, grip, vp->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &press);
        const QPoint to = grip + QPoint(30, 0);
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, {}, {});
        QApplication::sendEvent(vp, &release);
    };
    drag();
    EXPECT_EQ(grid.ColWidth(1), before);
    // Value 1 lets columns be resized, and the same drag now widens column 1 by 30 pixels, within
    // a twip of rounding.
    grid.SetLook(&platform::FlexLook::AllowUserResizing, 1);
    drag();
    EXPECT_NEAR(grid.ColWidth(1), before + platform::PixelsToTwipsX(30), 1);
}

TEST(FlexGrid, EqualNeighboursMergeWhereMergingIsOn)
{
    FlexGrid grid;
    grid.Move(0, 0, 5000, 3000);
    grid.SetCols(4);
    grid.SetRows(4);
    // Colours are in blue-green-red byte order, so 0x0000FF is red, as the expected pixel shows.
    grid.SetLook(&platform::FlexLook::GridColor, static_cast<qint32>(0x0000FF)); // red lines
    grid.SetLook(&platform::FlexLook::BackColor, static_cast<qint32>(0xFFFFFF));
    // No highlight, so the current cell does not colour the area sampled.
    grid.SetLook(&platform::FlexLook::HighLight, 0);
    grid.SetTextMatrix(2, 1, "same");
    grid.SetTextMatrix(2, 2, "same");
    // Row 2 may merge, but the grid-wide MergeCells look still decides whether it does.
    grid.SetMergeRow(2, true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The line between the two cells, half way down, away from the text.
    const QPoint corner = grid.viewport()->geometry().topLeft();
    // One pixel left of column 2's start is the line between columns 1 and 2; the y lies just
    // inside row 2.
    const int lineX = platform::TwipsToPixelsX(grid.ColPos(2)) - corner.x() - 1;
    const int midY = platform::TwipsToPixelsY(grid.RowPos(2)) - corner.y() + 2;
    // grab() paints the viewport afresh on each call, so each check sees the current looks and
    // text.
    auto lineColour = [&] { return grid.viewport()->grab().toImage().pixelColor(lineX, midY); };
    EXPECT_EQ(lineColour(), QColor(255, 0, 0)); // MergeCells 0: no merging
    grid.SetLook(&platform::FlexLook::MergeCells, 1);
    EXPECT_EQ(lineColour(), QColor(255, 255, 255));
    // Cells with different texts no longer merge, so the line comes back.
    grid.SetTextMatrix(2, 2, "other");
    EXPECT_EQ(lineColour(), QColor(255, 0, 0));
}

TEST(FlexGrid, ALineBreakInACellIsDrawnOnItsOneLine)
{
    // A row is one line high: a value kept with a line break shows as the one-line editor
    // shows it, the break a blank, and the cell keeps its text as stored.
    FlexGrid grid;
    grid.Move(0, 0, 5000, 3000);
    grid.SetCols(2);
    grid.SetRows(5);
    // Wide enough that "line1 line2" fits whole in the cell.
    grid.SetColWidth(1, 3000);
    // Without highlight or focus rectangle the current cell 1,1 draws like the others, so the
    // cells differ only by their text.
    grid.SetLook(&platform::FlexLook::HighLight, 0);
    grid.SetLook(&platform::FlexLook::FocusRect, 0);
    // A Unicode line separator, a line feed and a carriage return, then the reference row with a
    // blank in their place.
    const QString texts[] = {QString::fromUtf16(u"line1\u2028line2"), "line1\nline2", "line1\rline2", "line1 line2"};
    for (int r = 1; r <= 4; ++r)
        grid.SetTextMatrix(r, 1, texts[r - 1]);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QImage shot = grid.viewport()->grab().toImage();
    const QPoint corner = grid.viewport()->geometry().topLeft();
    auto cell = [&](qint32 r) {
        return shot.copy(platform::TwipsToPixelsX(grid.ColPos(1)) - corner.x(),
                         platform::TwipsToPixelsY(grid.RowPos(r)) - corner.y(),
                         platform::TwipsToPixelsX(grid.ColWidth(1)), platform::TwipsToPixelsY(grid.RowHeight(r)));
    };
    // Each broken text must paint pixel for pixel like the reference row 4.
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(cell(r) == cell(4));
    }
    EXPECT_EQ(grid.TextMatrix(1, 1), texts[0]);
}

TEST(FlexGrid, AtTheEndOfTheListTheLastRowEndsAtTheBottom)
{
    // The view is no whole number of rows high: the row above the first whole one shows
    // its lower part rather than a grey band under the last row.
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(5000);
    grid.SetTextMatrix(4999, 1, "last");
    grid.SetTextMatrix(4980, 1, "upper");
    grid.SetLook(&platform::FlexLook::BackColor, static_cast<qint32>(0xFFFFFF));
    grid.Move(0, 0, 3000, 2000);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QWidget* vp = grid.viewport();
    const int rowPx = platform::TwipsToPixelsY(grid.RowHeight(1));
    // Viewport height less the fixed row is no whole number of rows, so a partly shown row must
    // appear somewhere; without that the checks below prove nothing.
    ASSERT_NE((vp->height() - rowPx) % rowPx, 0); // the fixed row, then a part of a row
    // Bottom pixel of row 4999 in viewport coordinates: its top converted to pixels plus one row's
    // height.
    auto bottomOfLastRow = [&] { return platform::TwipsToPixelsY(grid.RowPos(4999)) - vp->geometry().top() + rowPx; };
    auto bottomLineIsGrey = [&] {
        const QImage shot = vp->grab().toImage();
        // Grey at the bottom centre would be the band past the last row.
        return shot.pixelColor(shot.width() / 2, shot.height() - 1) == QColor(128, 128, 128);
    };
    grid.setFocus();
    // Ctrl+End goes to the last row and scrolls so that it ends exactly at the viewport's bottom.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 4999);
    EXPECT_EQ(bottomOfLastRow(), vp->height());
    EXPECT_FALSE(bottomLineIsGrey());
    // The partly shown row takes a click, and showing it brings it into view whole.
    const qint32 top = grid.TopRow();
    // The first pixel below the fixed row, which belongs to the partly shown row just above the
    // top row.
    const int partY = platform::TwipsToPixelsY(grid.RowPos(0) + grid.RowHeight(0)) - vp->geometry().top() + 1;
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(vp->width() / 2, partY));
    EXPECT_EQ(grid.Row(), top - 1);
    // ShowCell brings that row fully into view, directly under the fixed row.
    grid.ShowCell(top - 1, 1);
    EXPECT_EQ(grid.TopRow(), top - 1);
    EXPECT_EQ(grid.RowPos(top - 1), grid.RowPos(0) + grid.RowHeight(0));
    // The scroll bar's end is the same place.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    // The scroll bar's maximum lands on the same top row as Ctrl+End did.
    EXPECT_EQ(grid.TopRow(), top);
    EXPECT_EQ(bottomOfLastRow(), vp->height());
    EXPECT_FALSE(bottomLineIsGrey());
    // Where rows may be resized, the line under the partly shown row is a grip as well.
    grid.SetLook(&platform::FlexLook::AllowUserResizing, 2);
    const qint32 height = grid.RowHeight(top - 1);
    // Grip in the middle of the fixed column, on the lower edge of the partly shown row, whose top
    // is hidden again after the scroll.
    const QPoint grip(platform::TwipsToPixelsX(grid.ColWidth(0)) / 2,
                      platform::TwipsToPixelsY(grid.RowPos(top - 1) + height) - vp->geometry().top());
    const QPoint to = grip + QPoint(0, 6);
    QMouseEvent press(QEvent::MouseButtonPress, grip, vp->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &press);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, {}, {});
    QApplication::sendEvent(vp, &release);
    // Dragging 6 pixels down adds 6 pixels, in twips, to that row's height, within a twip.
    EXPECT_NEAR(grid.RowHeight(top - 1), height + platform::PixelsToTwipsY(6), 1);
}
