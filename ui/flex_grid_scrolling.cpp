// The flexible grid's scrolling: how far it may scroll, and its scroll bars.
#include "flex_grid.h"

#include "event_guard.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace platform {

int FlexGrid::FixedRowsHeightPx() const
{
    int fixedH = 0;
    // The count is capped at Rows() so a fixed-row count larger than the row count does not read
    // past the end.
    for (qint32 i = 0; i < std::min(fixedRows_, Rows()); ++i)
        fixedH += RowHeightPx(i);
    return fixedH;
}

// When the rows from TopRow to the end do not fill the space below the fixed rows, the row above
// TopRow fills the rest, up to its full height. For example, with 100 px free, 85 px of rows and a
// 20 px row above, the gap is 15.
int FlexGrid::EndGapPx() const
{
    if (topRow_ <= fixedRows_ || topRow_ >= Rows())
        return 0;
    const int avail = viewport()->height() - FixedRowsHeightPx();
    int sum = 0;
    for (qint32 r = topRow_; r < Rows(); ++r) {
        sum += RowHeightPx(r);
        if (sum >= avail)
            return 0;
    }
    return std::min(avail - sum, RowHeightPx(topRow_ - 1));
}

qint32 FlexGrid::FirstShownRow() const { return EndGapPx() > 0 ? topRow_ - 1 : topRow_; }

qint32 FlexGrid::MaxTopRow() const
{
    const int avail = viewport()->height() - FixedRowsHeightPx();
    int sum = 0;
    // Walks up from the last row until adding one more would overflow. The row after that is the
    // highest top. For example, with 100 px free and 30 px rows, the last three rows fit, so the
    // top is Rows() - 3.
    for (qint32 r = Rows() - 1; r >= fixedRows_; --r) {
        sum += RowHeightPx(r);
        if (sum > avail)
            return std::min(r + 1, Rows() - 1);
    }
    return fixedRows_;
}

qint32 FlexGrid::MaxLeftCol() const
{
    int fixedW = 0;
    for (qint32 i = 0; i < fixedCols_; ++i)
        fixedW += ColWidthPx(i);
    const int avail = viewport()->width() - fixedW;
    int sum = 0;
    for (qint32 c = cols_ - 1; c >= fixedCols_; --c) {
        sum += ColWidthPx(c);
        if (sum > avail)
            return std::min(c + 1, cols_ - 1);
    }
    return fixedCols_;
}

void FlexGrid::UpdateScrollBars()
{
    // Bit 2 enables the vertical bar and bit 1 the horizontal one.
    setVerticalScrollBarPolicy(look_.ScrollBars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(look_.ScrollBars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ClampScroll();
    SyncBars();
}

void FlexGrid::ClampScroll()
{
    const qint32 top = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    const qint32 left = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    if (top != topRow_ || left != leftCol_) {
        topRow_ = top;
        leftCol_ = left;
        InvalidateAll();
    }
}

void FlexGrid::SyncBars()
{
    // syncing_ makes scrollContentsBy ignore the value changes that setRange and setValue make
    // below.
    syncing_ = true;
    QScrollBar* v = verticalScrollBar();
    // Bar values count scrolled rows and columns from the first non-fixed one.
    v->setRange(0, std::max(0, MaxTopRow() - fixedRows_));
    v->setPageStep(std::max(1, viewport()->height() / std::max(1, DefaultRowHeightPx())));
    v->setValue(topRow_ - fixedRows_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, MaxLeftCol() - fixedCols_));
    h->setPageStep(1);
    h->setValue(leftCol_ - fixedCols_);
    syncing_ = false;
}

void FlexGrid::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    // A user move of a bar becomes the new TopRow and LeftCol, which are capped at the last row
    // and column.
    const qint32 top = fixedRows_ + verticalScrollBar()->value();
    const qint32 left = fixedCols_ + horizontalScrollBar()->value();
    if (top == topRow_ && left == leftCol_)
        return;
    topRow_ = std::min(top, std::max(fixedRows_, Rows() - 1));
    leftCol_ = std::min(left, std::max(fixedCols_, cols_ - 1));
    InvalidateAll();
    if (Events.Scroll)
        Guarded("scroll", Events.Scroll);
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    ClampScroll();
    SyncBars();
}

} // namespace platform
