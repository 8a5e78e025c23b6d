/*
 * Shows a tooltip or balloon for one tool widget. Without tracking it watches the tool's events:
 * entering or moving starts the initial delay, whose timeout places the window at the pointer,
 * shows it and starts the auto-pop timer, while leaving, pressing or hiding the tool stops both
 * and hides it. With tracking, the owner moves it with TrackPosition and shows or hides it with
 * TrackActivate. PlaceAt lays the text out through LayOut, sizes and clamps the window into the
 * screen's available area and sets where the tail points, and paintEvent draws outline, icon,
 * title, close cross and lines. Without a compositing manager the window is masked to its outline
 * instead of drawn translucent, and a separate TooltipCloseBox window takes the clicks on the
 * cross, since the balloon lets input through.
 */
#include "tooltip_window.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if ALMANORVIQUE_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {
// Padding around the contents, height of the balloon's tail, icon size and close-cross size, all
// in pixels.
constexpr int kPad = 6;
constexpr int kTail = 12;
constexpr int kIcon = 16;
constexpr int kClose = 10;

// Stored texts break lines with CR LF; the painter wants LF alone.
QString Drawn(const QString& text) { return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// A line of the text broken into lines no wider than width: at its last blank that fits,
// else where it fits.
void BreakLine(const QString& line, const QFont& font, int width, QStringList& out)
{
    // An empty line is kept as an empty entry, so blank lines in the text survive the breaking.
    if (line.isEmpty()) {
        out << line;
        return;
    }
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line created is given the width, which lays it out; the loop ends once the layout has
    // no text left to place.
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        // The blank a line breaks at is not drawn at its end.
        QString part = line.mid(l.textStart(), l.textLength());
        // Only lines that end before the text does lose trailing blanks, and at least one
        // character stays; the last line keeps its blanks. For example, "hello world" broken after
        // "hello " gives "hello" and "world".
        while (part.size() > 1 && part.endsWith(u' ') && l.textStart() + l.textLength() < line.size())
            part.chop(1);
        out << part;
    }
    layout.endLayout();
}

std::optional<bool>& ForcedCompositing()
{
    // Set by ForceCompositing; while it holds a value, Compositing returns it without asking the
    // display.
    static std::optional<bool> forced;
    return forced;
}

#if ALMANORVIQUE_HAVE_XCB
// The screen number in DISPLAY (":0.1" is screen 1), 0 when it names none.
int DisplayScreen()
{
    // Examples: ":0" has no dot and gives 0; "host:1.2" gives 2; text after the dot that is not a
    // number also gives 0.
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int n = display.mid(dot + 1).toInt(&ok);
    return ok ? n : 0;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
std::optional<bool> X11Compositing()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // No X11 connection gives nullopt, so Compositing falls back to its default.
    if (!c)
        return std::nullopt;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DisplayScreen());
    // The atom is only looked up, not created (only_if_exists is 1); xcb replies are allocated
    // with malloc and so released with free.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever asked for the name, so nobody owns it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    // Any owner window counts as a running compositing manager.
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif
} // namespace

// The few pixels over a balloon's close box that take the mouse; the balloon itself lets
// it through.
class TooltipCloseBox : public QWidget {
public:
    // A separate tooltip-flagged window laid over the close cross, parented to the balloon so it
    // goes with it.
    explicit TooltipCloseBox(TooltipWindow* tip)
        : QWidget(tip, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          tip_(tip)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("closeBox"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Paints the part of the balloon under itself, found by mapping its own origin into
        // balloon coordinates, so it looks like the cross it covers.
        tip_->render(&p, QPoint(), QRegion(QRect(tip_->mapFromGlobal(mapToGlobal(QPoint())), size())));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Hiding the balloon also hides this box, through the balloon's hideEvent.
        if (e->button() == Qt::LeftButton)
            tip_->hide();
    }

private:
    TooltipWindow* tip_;
};

// The text comes back unchanged when every line fits the width; otherwise each line is broken with
// BreakLine and the pieces joined with LF.
QString TipTextWithin(const QString& text, const QFont& font, int width)
{
    const QFontMetrics fm(font);
    const QStringList lines = text.split(u'\n');
    if (std::all_of(lines.begin(), lines.end(), [&](const QString& l) { return fm.horizontalAdvance(l) <= width; }))
        return text;
    QStringList out;
    for (const QString& line : lines)
        BreakLine(line, font, width, out);
    return out.join(u'\n');
}

// Finds the visible Qt tooltip label and the visible balloons; if the label overlaps a balloon, it
// tries above, below, right and left of that balloon, each clamped into the screen, and moves the
// label to the first place that touches no balloon and not the pointer.
void KeepPlainTipOffBalloons()
{
    QWidget* tip = nullptr;
    std::vector<QRect> balloons;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (w->inherits("QTipLabel"))
            tip = w;
        else if (dynamic_cast<TooltipWindow*>(w))
            balloons.push_back(w->geometry());
    }
    if (!tip)
        return;
    QRect at = tip->geometry();
    const auto covers = [&](const QRect& r) {
        return std::any_of(balloons.begin(), balloons.end(), [&](const QRect& b) { return b.intersects(r); });
    };
    if (!covers(at))
        return;
    const QScreen* screen = QGuiApplication::screenAt(at.center());
    if (!screen)
        screen = tip->screen();
    const QRect area = screen ? screen->geometry() : QRect();
    // The arrow of the pointer hangs down and right from its spot.
    const QPoint cursor = QCursor::pos();
    // The pointer is taken as a 20 by 26 rectangle starting 2 pixels above and left of its hot
    // spot.
    const QRect pointer(cursor - QPoint(2, 2), QSize(20, 26));
    constexpr int kGap = 2;
    for (const QRect& b : balloons) {
        if (!b.intersects(at))
            continue;
        const QPoint candidates[] = {
            {at.x(), std::min(b.top(), pointer.top()) - kGap - at.height()},
            {at.x(), b.bottom() + 1 + kGap},
            {b.right() + 1 + kGap, at.y()},
            {b.left() - kGap - at.width(), at.y()},
        };
        for (QPoint c : candidates) {
            if (!area.isNull()) {
                // The upper bound is kept at least the lower one, since std::clamp needs lo not
                // above hi; a label wider than the screen goes to its left edge.
                c.setX(std::clamp(c.x(), area.left(), std::max(area.left(), area.right() + 1 - at.width())));
                c.setY(std::clamp(c.y(), area.top(), std::max(area.top(), area.bottom() + 1 - at.height())));
            }
            const QRect moved(c, at.size());
            if (!covers(moved) && !moved.intersects(pointer)) {
                tip->move(c);
                return;
            }
        }
    }
    // No place off the balloons (one as tall as the screen): rather not shown than over a
    // balloon; a day's balloon shows the caption its tooltip would.
    tip->hide();
}

bool TooltipWindow::Compositing()
{
    // A forced answer wins, then the X11 selection check; true is the default.
    if (ForcedCompositing())
        return *ForcedCompositing();
#if ALMANORVIQUE_HAVE_XCB
    if (const std::optional<bool> x11 = X11Compositing())
        return *x11;
#endif
    return true; // the other desktops compose every window
}

void TooltipWindow::ForceCompositing(std::optional<bool> answer) { ForcedCompositing() = answer; }

TooltipWindow::TooltipWindow(QWidget* parent, bool tracking)
    // A tooltip stays on top and bypasses the window manager anyway; spelled out, they keep
    // X11 from making the native window again at show, which would drop its input shape.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      tool_(parent),
      tracking_(tracking)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    initial_.setSingleShot(true);
    autoPop_.setSingleShot(true);
    connect(&initial_, &QTimer::timeout, this, [this] {
        // By the time the delay runs out the pointer may have left the tool or the text may be
        // empty, and then nothing is shown.
        if (tool_ && tool_->underMouse() && !look_.Text.isEmpty()) {
            PlaceAt(QCursor::pos());
            ShowSurface();
            autoPop_.start(visibleMs_);
        }
    });
    connect(&autoPop_, &QTimer::timeout, this, &QWidget::hide);
    // Only a non-tracking window follows the tool's events itself; a tracking one is driven by its
    // owner.
    if (tool_ && !tracking_)
        tool_->installEventFilter(this);
}

TooltipWindow::~TooltipWindow()
{
    // The filter is removed only while tool_ is still set.
    if (tool_)
        tool_->removeEventFilter(this);
}

void TooltipWindow::SetLook(const TooltipLook& look)
{
    // Only stored and repainted; the size changes at the next PlaceAt.
    look_ = look;
    update();
}

void TooltipWindow::SetTitle(int icon, const QString& title)
{
    look_.Icon = icon;
    look_.Title = title;
    // A new title changes the size, so a visible window is laid out and placed again.
    if (isVisible())
        PlaceAt(tracking_ ? tracked_ : pos());
    update();
}

void TooltipWindow::SetText(const QString& text)
{
    look_.Text = text;
    // A non-tracking window is placed again at the pointer.
    if (isVisible())
        PlaceAt(tracking_ ? tracked_ : QCursor::pos());
    update();
}

void TooltipWindow::SetTextColor(const QColor& c)
{
    look_.TextColor = c;
    update();
}

void TooltipWindow::SetBackColor(const QColor& c)
{
    look_.BackColor = c;
    update();
}

void TooltipWindow::SetCloseBox(bool on)
{
    // Setting the same value does nothing; a change alters the width, so a visible window is
    // placed again.
    if (closeBox_ == on)
        return;
    closeBox_ = on;
    if (isVisible())
        PlaceAt(tracking_ ? tracked_ : pos());
    PlaceCloseBox();
    update();
}

QWidget* TooltipWindow::CloseBoxWindow() const
{
    // Null while the close box is hidden or was never made.
    return closeWindow_ && closeWindow_->isVisible() ? closeWindow_.data() : nullptr;
}

void TooltipWindow::PlaceCloseBox()
{
    // Hidden whenever the cross is off or the balloon is hidden; made on first need.
    if (!closeBox_ || !isVisible()) {
        if (closeWindow_)
            closeWindow_->hide();
        return;
    }
    if (!closeWindow_)
        closeWindow_ = new TooltipCloseBox(this);
    // A little larger than the cross drawn, so it is easy to hit.
    const QRect box = CloseBoxRect().adjusted(-3, -3, 3, 3).intersected(rect());
    closeWindow_->setGeometry(QRect(mapToGlobal(box.topLeft()), box.size()));
    closeWindow_->show();
    closeWindow_->raise();
    closeWindow_->update();
}

void TooltipWindow::PrepareSurface()
{
    const bool cut = !Compositing();
    // The native window's visual follows the choice; a window made for the other one is
    // made again.
    if (cut != cut_ && testAttribute(Qt::WA_WState_Created))
        destroy();
    cut_ = cut;
    setAttribute(Qt::WA_TranslucentBackground, !cut_);
    // Turning on WA_TranslucentBackground also sets WA_NoSystemBackground, and turning it off
    // leaves that set, so a masked window clears it here.
    if (cut_)
        setAttribute(Qt::WA_NoSystemBackground, false);
    UpdateShape();
}

void TooltipWindow::ShowSurface()
{
    // The surface is prepared before show so the native window is made with the right visual; the
    // close box is placed after show because PlaceCloseBox needs the balloon visible.
    PrepareSurface();
    show();
    raise();
    PlaceCloseBox();
    KeepPlainTipOffBalloons();
}

void TooltipWindow::UpdateShape()
{
    // Masked at inset 0, the full outline; an existing mask is cleared only when there is one.
    if (cut_)
        setMask(QRegion(OutlineAt(0).toFillPolygon().toPolygon()));
    else if (!mask().isEmpty())
        clearMask();
}

void TooltipWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The close box follows the balloon on show, move and resize.
    PlaceCloseBox();
}

void TooltipWindow::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (closeWindow_)
        closeWindow_->hide();
}

void TooltipWindow::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    PlaceCloseBox();
}

void TooltipWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceCloseBox();
}

QRect TooltipWindow::CloseBoxRect() const
{
    const int tail = look_.Balloon ? kTail : 0;
    // Top-right of the body, below any tail; for a 200-pixel-wide balloon the cross is at (184,
    // 18), 10 by 10.
    return {width() - kPad - kClose, tail + kPad, kClose, kClose};
}

void TooltipWindow::mousePressEvent(QMouseEvent* e)
{
    // A press inside the cross hides the balloon; any other press goes to QWidget.
    if (closeBox_ && CloseBoxRect().contains(e->position().toPoint()))
        hide();
    else
        QWidget::mousePressEvent(e);
}

void TooltipWindow::SetDelays(int visibleMs, int initialMs)
{
    // The new delays apply from the next time each timer starts.
    visibleMs_ = visibleMs;
    initialMs_ = initialMs;
}

void TooltipWindow::TrackPosition(QPoint screen)
{
    // The point is stored even while hidden and used when TrackActivate shows the window.
    tracked_ = screen;
    if (isVisible())
        PlaceAt(screen);
}

void TooltipWindow::TrackActivate(bool on)
{
    // Ignored by a non-tracking window, which shows itself from the tool's events.
    if (!tracking_)
        return;
    if (on) {
        PlaceAt(tracked_);
        ShowSurface();
    } else {
        hide();
    }
}

QSize TooltipWindow::LayOut(const QRect& area)
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fb(bold);
    const int tail = look_.Balloon ? kTail : 0;
    const int closeW = closeBox_ ? kClose + kPad : 0;
    // The balloon is never wider or taller than the screen's free area.
    const int maxText = std::max(fm.averageCharWidth(), area.width() - 2 * kPad - closeW);
    lines_.clear();
    for (const QString& line : Drawn(look_.Text).split(u'\n'))
        BreakLine(line, font(), maxText, lines_);
    int titleH = 0, titleW = 0;
    const int iconW = look_.Icon ? kIcon + 4 : 0;
    if (!look_.Title.isEmpty() || look_.Icon != 0) {
        // Rounded up: the glyphs' fractions of a pixel add up, and a title given its width
        // rounded down would be cut by its elision below.
        titleW = iconW + static_cast<int>(std::ceil(QFontMetricsF(bold).horizontalAdvance(look_.Title)));
        titleH = std::max(kIcon, fb.height()) + 4;
    }
    const int room = area.height() - tail - 2 * kPad - titleH;
    // The first line takes a full height and each further line one line spacing: with 100 pixels
    // of room, height 15 and spacing 17, (100 - 15) / 17 + 1 gives 6 lines.
    const int fitting = std::max(1, (room - fm.height()) / fm.lineSpacing() + 1);
    if (lines_.size() > fitting) {
        lines_ = lines_.mid(0, fitting);
        // The ellipsis is appended before eliding, so it shows even when the last kept line fits;
        // if it does not fit, elidedText cuts it and puts its own.
        lines_.back() = fm.elidedText(lines_.back() + QChar(0x2026), Qt::ElideRight, maxText);
    }
    int w = 0;
    for (const QString& line : std::as_const(lines_))
        w = std::max(w, fm.size(Qt::TextExpandTabs, line).width());
    // The body is as wide as the widest line or the title, capped at the text width.
    w = std::min(std::max(w, titleW), maxText);
    title_ = fb.elidedText(look_.Title, Qt::ElideRight, w - iconW);
    const int h = titleH + fm.height() + (static_cast<int>(lines_.size()) - 1) * fm.lineSpacing();
    // The size returned excludes the tail; PlaceAt adds it.
    return {w + closeW + 2 * kPad, h + 2 * kPad};
}

void TooltipWindow::PlaceAt(QPoint screen)
{
    QScreen* s = QGuiApplication::screenAt(screen);
    if (!s && tool_)
        s = tool_->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    // Falls back to the tool's screen, then the primary one, and with no screen at all to a
    // 16384-pixel square.
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    const QSize body = LayOut(area);
    const int tail = look_.Balloon ? kTail : 0;
    resize(body.width(), body.height() + tail);
    // The tail points at the spot from above the body; a centred tip sits under it.
    QPoint topLeft = look_.CenterOnPoint ? QPoint(screen.x() - width() / 2, screen.y())
                                         : QPoint(screen.x() - std::min(20, width() / 4), screen.y());
    if (!look_.Balloon)
        topLeft += QPoint(0, 20); // a plain tip stands clear of the pointer
    // The upper bound is kept at least the lower one, so a window larger than the area sits at its
    // top-left.
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
    move(topLeft);
    // The tail's x is the spot relative to the window, kept 8 pixels from either edge: spot at 500
    // with the window at 480 gives 20.
    tailX_ = std::clamp(screen.x() - topLeft.x(), 8, std::max(8, width() - 8));
    UpdateShape();
    if (isVisible())
        KeepPlainTipOffBalloons();
}

// An inset of half a pixel puts a 1-pixel pen on pixel centres inside the window.
QPainterPath TooltipWindow::Outline() const { return OutlineAt(0.5); }

QPainterPath TooltipWindow::OutlineAt(qreal inset) const
{
    const int tail = look_.Balloon ? kTail : 0;
    const QRectF body(inset, tail + inset, width() - 2 * inset, height() - tail - 2 * inset);
    QPainterPath path;
    // A plain tip is a rectangle; a balloon is a rounded body united with a triangle rising to
    // tailX_ at the top.
    if (!look_.Balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, 8, 8);
    QPainterPath tip;
    tip.moveTo(tailX_, inset);
    tip.lineTo(tailX_ + 4, tail + 1);
    // The triangle's base runs 16 pixels right unless that comes within 8 of the right edge, and
    // then 12 pixels left.
    tip.lineTo(tailX_ + 16 > width() - 8 ? tailX_ - 12 : tailX_ + 16, tail + 1);
    tip.closeSubpath();
    return path.united(tip);
}

void TooltipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A window cut to the outline has no half-covered edge pixels to blend.
    p.setRenderHint(QPainter::Antialiasing, !cut_);
    const QPalette pal = QApplication::palette("QToolTip");
    // Colours set in the look win; otherwise those of the QToolTip palette are used.
    const QColor back = look_.BackColor.value_or(pal.color(QPalette::ToolTipBase));
    const QColor fore = look_.TextColor.value_or(pal.color(QPalette::ToolTipText));
    const int tail = look_.Balloon ? kTail : 0;
    const QPainterPath path = Outline();
    if (cut_)
        p.fillRect(rect(), back);
    p.fillPath(path, back);
    // The border is a darker shade of the text colour.
    p.setPen(QPen(fore.darker(150), 1));
    p.drawPath(path);

    if (closeBox_) {
        const QRect box = CloseBoxRect();
        p.setPen(QPen(fore, 1.5));
        p.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
        p.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
    }
    int y = tail + kPad;
    p.setPen(fore);
    if (!look_.Title.isEmpty() || look_.Icon != 0) {
        int x = kPad;
        // Icons 1 to 3 are information, warning and critical; another non-zero value keeps the
        // icon's space in LayOut but draws nothing here.
        if (look_.Icon >= 1 && look_.Icon <= 3) {
            static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation,
                                                           QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
            p.drawPixmap(x, y, style()->standardIcon(icons[look_.Icon - 1]).pixmap(kIcon, kIcon));
            x += kIcon + 4;
        }
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const QFontMetrics fb(bold);
        const int h = std::max(kIcon, fb.height());
        // The title's box stops short of the close cross when it is shown.
        const int titleW = width() - x - kPad - (closeBox_ ? kClose + kPad : 0);
        p.drawText(QRect(x, y, titleW, h), Qt::AlignLeft | Qt::AlignVCenter, title_);
        y += h + 4;
        p.setFont(font());
    }
    const QFontMetrics fm(font());
    for (const QString& line : lines_) {
        // Each line gets a row of font height, moving down by line spacing, as LayOut counted
        // them.
        p.drawText(QRect(kPad, y, width() - 2 * kPad, fm.height()), Qt::AlignLeft | Qt::TextExpandTabs, line);
        y += fm.lineSpacing();
    }
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tool_) {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // The delay starts only while hidden and not already running, so moving about the tool
            // does not restart it.
            if (!isVisible() && !initial_.isActive())
                initial_.start(initialMs_);
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            initial_.stop();
            autoPop_.stop();
            hide();
            break;
        default:
            break;
        }
    }
    // Events are never eaten here; the tool still receives every one.
    return QWidget::eventFilter(watched, e);
}

} // namespace platform
