// The flexible grid's keys, mouse and focus: moving and selecting, resizing by the edges
// of the fixed cells, and the events the host hears.
#include "flex_grid.h"

#include "event_guard.h"
#include "form.h"
#include "twips.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <algorithm>
#include <cstdlib>

namespace platform {

// KeyDown may change the code and shift bits; a code it clears to 0 ends the key, but a key that
// had no code to begin with still goes on to KeyPress. Shift bit 1 extends the selection from its
// far corner (RowSel, ColSel) instead of moving Row and Col, and bit 2 with the first-or-last case
// also jumps to the first or last data row. A navigation key never fires KeyPress.
void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    Guarded("grid key", [&] {
        int code = KeyCodeOf(e->key());
        const int before = code; // a key without a code (a letter of another script) still types
        int shift = ShiftBits(e->modifiers());
        if (Events.KeyDown)
            Events.KeyDown(code, shift);
        // An empty grid takes neither navigation nor KeyPress.
        if ((code == 0 && before != 0) || Rows() == 0 || cols_ == 0)
            return;
        const bool extend = (shift & 1) != 0;
        qint32 r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
        // A page is the rows that fit at the default height, less one: a 300-pixel view with
        // 20-pixel rows gives 300 / 20 - 1 = 14 rows, and never fewer than 1.
        const qint32 page = std::max(1, viewport()->height() / std::max(1, DefaultRowHeightPx()) - 1);
        bool navigation = true;
        // Each case clamps its move to the data cells: it never enters the fixed rows or columns,
        // nor passes the last row or column.
        switch (code) {
        case 37:
            c = std::max(fixedCols_, c - 1);
            break;
        case 39:
            c = std::min(cols_ - 1, c + 1);
            break;
        case 38:
            r = std::max(fixedRows_, r - 1);
            break;
        case 40:
            r = std::min(Rows() - 1, r + 1);
            break;
        case 33:
            r = std::max(fixedRows_, r - page);
            break;
        case 34:
            r = std::min(Rows() - 1, r + page);
            break;
        case 36:
            c = fixedCols_;
            if (shift & 2)
                r = fixedRows_;
            break;
        case 35:
            c = cols_ - 1;
            if (shift & 2)
                r = Rows() - 1;
            break;
        default:
            navigation = false;
            break;
        }
        if (navigation) {
            if (extend)
                ExtendTo(r, c);
            else
                MoveTo(r, c, r, c);
            // ShowCell scrolls to the cell just reached, which when extending is the far corner of
            // the selection, not Row and Col.
            ShowCell(r, c);
            return;
        }
        const QString text = e->text();
        // Delete carries U+007F as its text on some systems: it is no typed character.
        if (!text.isEmpty() && text.at(0) != QChar(0x7f) && Events.KeyPress) {
            // The character's code point, not the first half of a surrogate pair.
            int ascii = static_cast<int>(text.toUcs4().value(0));
            // The text is kept only while KeyPress runs; the scope guard clears it even when the
            // handler throws.
            typedText_ = text;
            const auto forget = qScopeGuard([this] { typedText_.clear(); });
            Events.KeyPress(ascii);
        }
    });
}

// Auto-repeated releases are dropped, so a held key gives one KeyUp, while every repeated press
// still reaches KeyDown.
void FlexGrid::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    if (e->isAutoRepeat() || !Events.KeyUp)
        return;
    Guarded("grid key", [&] {
        int code = KeyCodeOf(e->key());
        int shift = ShiftBits(e->modifiers());
        Events.KeyUp(code, shift);
    });
}

// Rows are walked from the top through the fixed ones, then from TopRow, and columns likewise past
// the fixed ones from LeftCol; a point past the last row or column leaves that index at -1 and the
// result false.
bool FlexGrid::HitCell(const QPoint& pos, qint32& r, qint32& c) const
{
    r = c = -1;
    int y = 0;
    for (qint32 i = 0; i < std::min(fixedRows_, Rows()) && r < 0; ++i) {
        const int h = RowHeightPx(i);
        if (pos.y() >= y && pos.y() < y + h)
            r = i;
        y += h;
    }
    if (r < 0 && pos.y() >= y) {
        // From TopRow on, or from the partly shown row above it at the end of the range.
        const int gap = EndGapPx();
        qint32 i = topRow_;
        // With an 8-pixel gap and a 20-pixel row above TopRow, y moves back by 12, so that row's
        // lower 8 pixels show just under the fixed rows.
        if (gap > 0)
            y += gap - RowHeightPx(--i);
        for (; i < Rows() && y <= pos.y(); ++i) {
            const int h = RowHeightPx(i);
            if (pos.y() < y + h) {
                r = i;
                break;
            }
            y += h;
        }
    }
    int x = 0;
    for (qint32 i = 0; i < cols_ && x <= pos.x(); ++i) {
        // From the first non-fixed column the walk jumps straight to LeftCol, so the scrolled-away
        // columns add no width.
        if (i >= fixedCols_ && i < leftCol_)
            i = leftCol_;
        if (i >= cols_)
            break;
        const int w = ColWidthPx(i);
        if (pos.x() >= x && pos.x() < x + w) {
            c = i;
            break;
        }
        x += w;
    }
    return r >= 0 && c >= 0;
}

void FlexGrid::NoteMouse(const QPoint& pos)
{
    qint32 r, c;
    HitCell(pos, r, c);
    // Outside the cells the last row and column seen stay.
    if (r >= 0)
        mouseRow_ = r;
    if (c >= 0)
        mouseCol_ = c;
}

// The grip reaches 3 pixels either side of an edge. Column edges count only within the fixed rows'
// height, row edges only within the fixed columns' width; each loop stops at the first edge past
// the pointer plus the grip, as edges only grow along the walk.
bool FlexGrid::ResizeHit(const QPoint& pos, int& kind, qint32& index) const
{
    constexpr int kGrip = 3;
    const int fixedH = FixedRowsHeightPx();
    int fixedW = 0;
    for (qint32 c = 0; c < fixedCols_; ++c)
        fixedW += ColWidthPx(c);
    // Bit 1 of AllowUserResizing allows columns and bit 2 rows, so 3 allows both.
    if ((look_.AllowUserResizing & 1) && pos.y() < fixedH) {
        for (qint32 c = 0; c < cols_; ++c) {
            if (c >= fixedCols_ && c < leftCol_)
                continue;
            const int right = ColX(c) + ColWidthPx(c);
            if (std::abs(pos.x() - right) <= kGrip) {
                kind = 1;
                index = c;
                return true;
            }
            if (right > pos.x() + kGrip)
                break;
        }
    }
    if ((look_.AllowUserResizing & 2) && pos.x() < fixedW) {
        const qint32 firstShown = FirstShownRow();
        for (qint32 r = 0; r < Rows(); ++r) {
            // Rows between the fixed ones and the first shown row are scrolled away, and RowY
            // gives INT_MIN for them, so they are skipped rather than measured.
            if (r >= fixedRows_ && r < firstShown)
                continue;
            const int bottom = RowY(r) + RowHeightPx(r);
            if (std::abs(pos.y() - bottom) <= kGrip) {
                kind = 2;
                index = r;
                return true;
            }
            if (bottom > pos.y() + kGrip)
                break;
        }
    }
    return false;
}

// A press on the fixed corner selects every data cell, on a fixed row that whole column, on a
// fixed column that whole row, each only when data cells exist; on a data cell Shift extends,
// SelectionMode 1 or 2 selects on to the row's or column's end, and otherwise a left press starts
// a drag selection.
void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    int kind = 0;
    qint32 index = -1;
    if (e->button() == Qt::LeftButton && look_.AllowUserResizing != 0 &&
        ResizeHit(e->position().toPoint(), kind, index)) {
        // A press on an edge resizes; it selects nothing.
        resize_ = {kind, index, kind == 1 ? e->position().toPoint().x() : e->position().toPoint().y(),
                   kind == 1 ? ColWidth(index) : RowHeight(index)};
        // A resize press fires no MouseDown and leaves the focus where it is.
        return;
    }
    Guarded("grid mouse", [&] {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        const QPoint pos = e->position().toPoint();
        NoteMouse(pos);
        qint32 r, c;
        if (HitCell(pos, r, c)) {
            const bool hasData = Rows() > fixedRows_ && cols_ > fixedCols_;
            if (r < fixedRows_ && c < fixedCols_) {
                if (hasData)
                    MoveTo(fixedRows_, fixedCols_, Rows() - 1, cols_ - 1);
            } else if (r < fixedRows_) {
                if (hasData)
                    MoveTo(fixedRows_, c, Rows() - 1, c);
            } else if (c < fixedCols_) {
                if (hasData)
                    MoveTo(r, fixedCols_, r, cols_ - 1);
            } else if (e->modifiers() & Qt::ShiftModifier) {
                ExtendTo(r, c);
            } else if (look_.SelectionMode == 1) {
                MoveTo(r, c, r, cols_ - 1);
            } else if (look_.SelectionMode == 2) {
                MoveTo(r, c, Rows() - 1, c);
            } else {
                MoveTo(r, c, r, c);
                dragging_ = e->button() == Qt::LeftButton;
            }
        }
        int button = ButtonOf(e->button());
        int shift = ShiftBits(e->modifiers());
        // Adding the viewport's corner makes x and y twips from the grid widget's own corner, not
        // from the viewport.
        float x = static_cast<float>(PixelsToTwipsX(pos.x() + ViewportOffset().x()));
        float y = static_cast<float>(PixelsToTwipsY(pos.y() + ViewportOffset().y()));
        if (Events.MouseDown)
            Events.MouseDown(button, shift, x, y);
    });
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    const QPoint at = e->position().toPoint();
    // While resizing, the size follows the pointer: 30 pixels right of the start on a 960-twip
    // column, where a pixel is 15 twips, gives 960 + 450 = 1410; a shrink stops at 0, and no grid
    // event fires.
    if (resize_.kind != 0) {
        const int delta = (resize_.kind == 1 ? at.x() : at.y()) - resize_.startPx;
        if (resize_.kind == 1)
            SetColWidth(resize_.index, std::max(0, resize_.startTwips + static_cast<qint32>(PixelsToTwipsX(delta))));
        else
            SetRowHeight(resize_.index, std::max(0, resize_.startTwips + static_cast<qint32>(PixelsToTwipsY(delta))));
        return;
    }
    // The split cursor shows over a grip; resizeCursor_ records the last move's result, so the
    // grid's own cursor is put back once, on leaving a grip.
    if (look_.AllowUserResizing != 0) {
        int kind = 0;
        qint32 index = -1;
        const bool hit = ResizeHit(at, kind, index);
        if (hit)
            viewport()->setCursor(kind == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);
        else if (resizeCursor_)
            ApplyCursor();
        resizeCursor_ = hit;
    }
    Guarded("grid mouse", [&] {
        const QPoint pos = e->position().toPoint();
        NoteMouse(pos);
        qint32 r, c;
        // A drag selection grows only over data cells and only while the left button is held.
        if (dragging_ && (e->buttons() & Qt::LeftButton) && HitCell(pos, r, c) && r >= fixedRows_ && c >= fixedCols_)
            ExtendTo(r, c);
        // MouseMove carries the mask of every button held, where press and release carry only the
        // button that changed.
        int button = ButtonMask(e->buttons());
        int shift = ShiftBits(e->modifiers());
        float x = static_cast<float>(PixelsToTwipsX(pos.x() + ViewportOffset().x()));
        float y = static_cast<float>(PixelsToTwipsY(pos.y() + ViewportOffset().y()));
        if (Events.MouseMove)
            Events.MouseMove(button, shift, x, y);
    });
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    // Releasing after a resize fires neither MouseUp nor Click; every other release fires both,
    // over a cell or not.
    dragging_ = false;
    if (resize_.kind != 0) {
        resize_ = {};
        return;
    }
    Guarded("grid mouse", [&] {
        const QPoint pos = e->position().toPoint();
        int button = ButtonOf(e->button());
        int shift = ShiftBits(e->modifiers());
        float x = static_cast<float>(PixelsToTwipsX(pos.x() + ViewportOffset().x()));
        float y = static_cast<float>(PixelsToTwipsY(pos.y() + ViewportOffset().y()));
        if (Events.MouseUp)
            Events.MouseUp(button, shift, x, y);
        if (Events.Click)
            Events.Click();
    });
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (Events.DblClick)
        Guarded("grid double click", Events.DblClick);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    InvalidateAll();
    if (Events.GotFocus)
        Guarded("grid focus", Events.GotFocus);
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    InvalidateAll();
    // Losing focus to a popup or through window activation fires neither Validate nor LostFocus.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    Guarded("grid focus", [&] {
        bool cancel = false;
        if (Events.Validate)
            Events.Validate(cancel);
        // A cancel from Validate takes the focus back to the grid, and LostFocus does not fire.
        if (cancel) {
            setFocus(Qt::OtherFocusReason);
            return;
        }
        if (Events.LostFocus)
            Events.LostFocus();
    });
}

} // namespace platform
