// The flexible grid's painting: only the cells that changed, only the rows and columns in
// view, merged cells as one.
#include "flex_grid.h"

#include "flex_grid_internal.h"
#include "twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace platform {
namespace {
using flexgrid::IsNumberText;
using flexgrid::kPad;

// Maps a to a Qt alignment. For 0 to 8, a / 3 picks the horizontal part (left, centre, right) and
// a % 3 picks the vertical part (top, centre, bottom). For example, 4 gives h[1] | v[1], centred
// both ways, and 7 gives right and vertical centre. flexAlignGeneral or any value outside 0 to 8
// falls back to content: number text goes right and other text goes left, both vertically centred.
Qt::Alignment QtAlignment(int a, const QString& text)
{
    if (a == flexAlignGeneral || a < 0 || a > 8)
        return (IsNumberText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

// Each line break or separator as one blank.
QString OneLineShown(const QString& text)
{
    // The replacement works on a copy, so the cell's stored text keeps its breaks. It goes one
    // character at a time, so "\r\n" becomes two blanks, not one.
    QString shown = text;
    for (QChar& ch : shown)
        if (ch == u'\r' || ch == u'\n' || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            ch = u' ';
    return shown;
}
} // namespace

void FlexGrid::InvalidateAll()
{
    // While Redraw is off nothing is scheduled, and paintEvent returns early as well.
    if (look_.Redraw)
        viewport()->update();
}

// Schedules a repaint of just one cell's rectangle, working out its pixel position the same way
// RowY and ColX do.
void FlexGrid::InvalidateCell(qint32 r, qint32 c)
{
    // Indexes outside the grid are ignored rather than rejected.
    if (!look_.Redraw || r < 0 || c < 0 || r >= Rows() || c >= cols_)
        return;
    // The end gap shifts only scrolled rows. When there is a gap, the row above TopRow is partly
    // shown, so it counts as in view.
    const int gap = r >= fixedRows_ ? EndGapPx() : 0;
    const qint32 firstShown = gap > 0 ? topRow_ - 1 : topRow_;
    // Rows scrolled above the first shown row and columns left of LeftCol are off screen, so there
    // is nothing to repaint.
    if ((r >= fixedRows_ && r < firstShown) || (c >= fixedCols_ && c < leftCol_))
        return;
    // Walk only as far as the view goes.
    const int vh = viewport()->height(), vw = viewport()->width();
    int y = 0;
    for (qint32 i = 0; i < std::min(r, fixedRows_); ++i)
        y += RowHeightPx(i);
    if (r >= fixedRows_) {
        y += gap;
        // The gap row sits with its bottom edge at the end of the gap, and its top lies under the
        // fixed rows. For example, with fixed rows 20 px high, a gap of 8 and a row height of 20,
        // y = 20 + 8 - 20 = 8.
        if (r < topRow_)
            y -= RowHeightPx(r);
        // The walk stops once y passes the viewport bottom, so a cell far below the view costs no
        // more than one screenful of rows.
        for (qint32 i = topRow_; i < r && y <= vh; ++i)
            y += RowHeightPx(i);
    }
    if (y > vh)
        return;
    int x = 0;
    for (qint32 i = 0; i < std::min(c, fixedCols_); ++i)
        x += ColWidthPx(i);
    if (c >= fixedCols_)
        for (qint32 i = leftCol_; i < c && x <= vw; ++i)
            x += ColWidthPx(i);
    if (x > vw)
        return;
    // The rectangle grows by one pixel on each side so the edge lines shared with neighbouring
    // cells are repainted too.
    viewport()->update(QRect(x, y, ColWidthPx(c), RowHeightPx(r)).adjusted(-1, -1, 1, 1));
}

bool FlexGrid::IsSelected(qint32 r, qint32 c) const
{
    // HighLight 0 never highlights, and 2 highlights only while the grid has focus. Fixed cells
    // and the current cell itself are never drawn as selected.
    if (look_.HighLight == 0 || (look_.HighLight == 2 && !hasFocus()))
        return false;
    if (r < fixedRows_ || c < fixedCols_ || (r == row_ && c == col_))
        return false;
    // The selection is the rectangle between the current cell and the selection end, in either
    // order. For example, row_ 5 and rowSel_ 2 cover rows 2 to 5.
    return r >= std::min(row_, rowSel_) && r <= std::max(row_, rowSel_) && c >= std::min(col_, colSel_) &&
           c <= std::max(col_, colSel_);
}

void FlexGrid::CellColours(qint32 r, qint32 c, qint32& back, qint32& fore) const
{
    const Cell& cell = CellAt(r, c);
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    // A stored colour of 0 counts as unset, so the fixed or normal default applies. Selection
    // colours then override even a cell's own colours.
    back = cell.backColor != 0 ? cell.backColor : fixed ? look_.BackColorFixed : look_.BackColor;
    fore = cell.foreColor != 0 ? cell.foreColor : fixed ? look_.ForeColorFixed : look_.ForeColor;
    if (IsSelected(r, c)) {
        back = look_.BackColorSel;
        fore = look_.ForeColorSel;
    }
}

void FlexGrid::PaintCellBack(QPainter& p, qint32 r, qint32 c, const QRect& rect, bool rightLine, bool bottomLine) const
{
    const Cell& cell = CellAt(r, c);
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    qint32 back, fore;
    CellColours(r, c, back, fore);
    p.fillRect(rect, ColorFromValue(back));
    const QRect inner = rect.adjusted(kPad, 0, -kPad, 0);
    // The picture sits at the left edge of the padded area and is centred vertically. It is scaled
    // down, keeping its aspect ratio, only when it is too large. A 40x20 image in a 30x30 area
    // becomes 30x15, while a smaller image keeps its own size.
    if (!cell.picture.IsEmpty()) {
        const QImage& img = cell.picture.Image();
        QSize s = img.size().scaled(inner.size(), Qt::KeepAspectRatio);
        if (img.width() <= inner.width() && img.height() <= inner.height())
            s = img.size();
        const QRect target(inner.left(), inner.top() + (inner.height() - s.height()) / 2, s.width(), s.height());
        p.drawImage(target, img);
    }
    const qint32 lines = fixed ? look_.GridLinesFixed : look_.GridLines;
    if (lines != 0) {
        QPen pen(ColorFromValue(fixed ? look_.GridColorFixed : look_.GridColor));
        // Fixed-cell line styles 2 and above take the palette's Dark (2) or Mid colour in place of
        // GridColorFixed.
        if (fixed && lines >= 2)
            pen.setColor(palette().color(lines == 2 ? QPalette::Dark : QPalette::Mid));
        pen.setWidth(std::max<int>(1, look_.GridLineWidth));
        p.setPen(pen);
        // rightLine and bottomLine are false between merged neighbours, so no line divides a
        // merged run.
        if (rightLine)
            p.drawLine(rect.topRight(), rect.bottomRight());
        if (bottomLine)
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

void FlexGrid::PaintCellText(QPainter& p, qint32 r, qint32 c, const QRect& rect) const
{
    const Cell& cell = CellAt(r, c);
    // Empty text returns before any font or colour work.
    if (cell.text.isEmpty())
        return;
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    qint32 back, fore;
    CellColours(r, c, back, fore);
    QFont f = font_.ToQFont();
    if (cell.fontSet) {
        // A bit set in fontSet takes its on/off value from fontOn. A bit not set there inherits
        // the control font's setting.
        auto pick = [&](quint8 flag, bool base) { return cell.fontSet & flag ? (cell.fontOn & flag) != 0 : base; };
        f.setBold(pick(kBold, font_.Bold));
        f.setItalic(pick(kItalic, font_.Italic));
        f.setUnderline(pick(kUnderline, font_.Underline));
        f.setStrikeOut(pick(kStrike, font_.Strikethrough));
    }
    p.setFont(f);
    int a = cell.alignment >= 0 ? cell.alignment : colInfo_[static_cast<size_t>(c)].alignment;
    // In fixed cells, a column fixed alignment that has been set overrides even the cell's own
    // alignment.
    if (fixed && colInfo_[static_cast<size_t>(c)].fixedAlignment >= 0)
        a = colInfo_[static_cast<size_t>(c)].fixedAlignment;
    // Without word wrap every row is one line high: a kept line break (U+2028, which the
    // single-line drawing would still break at) shows as the one-line editor shows it.
    const QString text = look_.WordWrap ? cell.text : OneLineShown(cell.text);
    const int flags = static_cast<int>(QtAlignment(a, text)) | (look_.WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // The text keeps clear of the lines above and below as of those beside it, so a
    // top-aligned column does not touch the line above.
    const int vpad = rect.height() > 2 * kPad ? kPad : 0;
    const QRect inner = rect.adjusted(kPad, vpad, -kPad, -vpad);
    // 3-D text: 1 raised, 2 inset, 3 raised light, 4 inset light.
    const qint32 style = fixed ? look_.TextStyleFixed : look_.TextStyle;
    // The offset copies are drawn first so the fore-coloured text lands on top. Styles 1 and 2
    // draw a light copy and a dark copy on opposite sides, while 3 and 4 draw only one.
    if (style >= 1 && style <= 4) {
        const bool raised = style == 1 || style == 3;
        p.setPen(palette().color(raised ? QPalette::Light : QPalette::Dark));
        p.drawText(inner.translated(raised ? -1 : 1, raised ? -1 : 1), flags, text);
        if (style <= 2) {
            p.setPen(palette().color(raised ? QPalette::Dark : QPalette::Light));
            p.drawText(inner.translated(raised ? 1 : -1, raised ? 1 : -1), flags, text);
        }
    }
    p.setPen(ColorFromValue(fore));
    p.drawText(inner, flags, text);
}

bool FlexGrid::MergesAcross(qint32 r, qint32 c1, qint32 c2) const
{
    // MergeCells 0 never merges, and the row must have its merge flag. Mode 4 merges only pairs of
    // fixed cells. Both texts must be equal and not empty.
    if (look_.MergeCells == 0 || !rowInfo_[static_cast<size_t>(r)].merge)
        return false;
    const bool fixed1 = r < fixedRows_ || c1 < fixedCols_, fixed2 = r < fixedRows_ || c2 < fixedCols_;
    if (look_.MergeCells == 4 && !(fixed1 && fixed2))
        return false;
    const QString& t = CellAt(r, c1).text;
    if (t.isEmpty() || t != CellAt(r, c2).text)
        return false;
    // Restricted rows merge only under cells that merge as well.
    return look_.MergeCells != 2 || r == 0 || MergesAcross(r - 1, c1, c2);
}

// r1 and r2 are the rows shown one above the other in paintEvent, so they need not be adjacent
// indexes. For example, the last fixed row is compared with TopRow.
bool FlexGrid::MergesDown(qint32 r1, qint32 r2, qint32 c) const
{
    if (look_.MergeCells == 0 || !colInfo_[static_cast<size_t>(c)].merge)
        return false;
    const bool fixed1 = r1 < fixedRows_ || c < fixedCols_, fixed2 = r2 < fixedRows_ || c < fixedCols_;
    if (look_.MergeCells == 4 && !(fixed1 && fixed2))
        return false;
    const QString& t = CellAt(r1, c).text;
    if (t.isEmpty() || t != CellAt(r2, c).text)
        return false;
    // In mode 3 the same pair of rows must also merge in each column to the left, down to column
    // 0.
    return look_.MergeCells != 3 || c == 0 || MergesDown(r1, r2, c - 1);
}

void FlexGrid::paintEvent(QPaintEvent* e)
{
    if (!look_.Redraw)
        return;
    QPainter p(viewport());
    const QRect clip = e->rect();
    const int vh = viewport()->height(), vw = viewport()->width();
    // The whole clip is filled grey first, so any area past the last row or column shows grey.
    p.fillRect(clip, QColor(128, 128, 128));
    // The rows and columns in view: the fixed ones, then from TopRow and LeftCol on.
    struct Span {
        qint32 index;
        int at, size;
    };
    // Each Span holds a grid index, its pixel start and its size, in the order shown, so merge
    // checks compare neighbours on screen rather than in the grid.
    std::vector<Span> rows, cols;
    int y = 0;
    for (qint32 r = 0; r < std::min(fixedRows_, Rows()) && y < vh; ++r) {
        rows.push_back({r, y, RowHeightPx(r)});
        y += rows.back().size;
    }
    const int fixedH = y;
    // At the end of the range the row above TopRow fills the gap, partly under the fixed rows.
    const int gap = EndGapPx();
    if (gap > 0) {
        // For example, with y = 20, a gap of 8 and a row height of 20, the row starts at 8 and
        // ends at 28, where TopRow begins.
        rows.push_back({topRow_ - 1, y + gap - RowHeightPx(topRow_ - 1), RowHeightPx(topRow_ - 1)});
        y += gap;
    }
    // Starting at no less than fixedRows_ keeps the fixed rows from being listed twice.
    for (qint32 r = std::max(topRow_, fixedRows_); r < Rows() && y < vh; ++r) {
        rows.push_back({r, y, RowHeightPx(r)});
        y += rows.back().size;
    }
    // What the scrolled rows draw stays below the fixed ones.
    const QRect fixedBand(0, 0, vw, fixedH), scrolledBand(0, fixedH, vw, vh - fixedH);
    // Clipping is needed only when a gap row exists, because only that row reaches up into the
    // fixed band.
    auto clipTo = [&](qint32 r) {
        if (gap > 0)
            p.setClipRect(r < fixedRows_ ? fixedBand : scrolledBand);
    };
    int x = 0;
    for (qint32 c = 0; c < cols_ && x < vw; ++c) {
        // After the fixed columns the loop jumps to LeftCol. If LeftCol is past the last column,
        // no scrolled column is listed. Columns have no end gap.
        if (c >= fixedCols_ && c < leftCol_)
            c = leftCol_;
        if (c >= cols_)
            break;
        cols.push_back({c, x, ColWidthPx(c)});
        x += cols.back().size;
    }
    auto rectOf = [&](size_t ri, size_t ci) { return QRect(cols[ci].at, rows[ri].at, cols[ci].size, rows[ri].size); };
    auto across = [&](size_t ri, size_t ci) { // the cell and the one right of it merge
        return ci + 1 < cols.size() && MergesAcross(rows[ri].index, cols[ci].index, cols[ci + 1].index);
    };
    auto down = [&](size_t ri, size_t ci) { // the cell and the one below it merge
        return ri + 1 < rows.size() && MergesDown(rows[ri].index, rows[ri + 1].index, cols[ci].index);
    };
    // Backgrounds and lines first, then each text once over the cells it merges with.
    for (size_t ri = 0; ri < rows.size(); ++ri)
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            const QRect rect = rectOf(ri, ci);
            if (!rect.isEmpty() && rect.intersects(clip)) {
                clipTo(rows[ri].index);
                PaintCellBack(p, rows[ri].index, cols[ci].index, rect, !across(ri, ci), !down(ri, ci));
            }
        }
    for (size_t ri = 0; ri < rows.size(); ++ri)
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            // A cell whose left or upper neighbour merges into it belongs to a run that starts
            // earlier, so it draws no text of its own.
            if ((ci > 0 && across(ri, ci - 1)) || (ri > 0 && down(ri - 1, ci)))
                continue; // drawn by the first cell of its run
            QRect rect = rectOf(ri, ci);
            // The run is extended right as far as across() holds. Only a cell that merges with
            // nothing to its right is then extended downward.
            size_t k = ci;
            while (across(ri, k))
                rect = rect.united(rectOf(ri, ++k));
            if (k == ci)
                for (size_t j = ri; down(j, ci);)
                    rect = rect.united(rectOf(++j, ci));
            if (!rect.isEmpty() && rect.intersects(clip)) {
                clipTo(rows[ri].index);
                PaintCellText(p, rows[ri].index, cols[ci].index, rect);
            }
        }
    // The focus rectangle is clipped to the band of the current row, so it cannot show over the
    // fixed rows.
    clipTo(row_);
    // The focus frame is drawn only for a scrolled, non-fixed current cell at or past the first
    // shown row and LeftCol.
    if (hasFocus() && look_.FocusRect != 0 && row_ < Rows() && col_ < cols_ && row_ >= fixedRows_ &&
        col_ >= fixedCols_ && row_ >= FirstShownRow() && (col_ >= leftCol_)) {
        QPen pen(ColorFromValue(look_.ForeColor));
        // FocusRect 1 draws a thin dotted line, 2 a solid 2 px line, and any other non-zero value
        // a solid 1 px line.
        pen.setStyle(look_.FocusRect == 1 ? Qt::DotLine : Qt::SolidLine);
        pen.setWidth(look_.FocusRect == 2 ? 2 : 1);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The inset keeps the frame inside the cell's own grid lines.
        p.drawRect(CellRect(row_, col_).adjusted(1, 1, -2, -2));
    }
}

} // namespace platform
