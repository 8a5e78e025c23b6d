// A form's light controls: their z-order, the drawing, the mouse and its pointer, and the
// controls' tooltips.
#include "form.h"

#include "event_guard.h"
#include "tooltip_window.h"
#include "twips.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace platform {
namespace {
// A position in the client area, pixels to twips.
std::pair<float, float> TwipsAt(QPointF px)
{
    return {static_cast<float>(PixelsToTwipsX(px.x())), static_cast<float>(PixelsToTwipsY(px.y()))};
}

// Maps a pointer value to a Qt cursor shape. vbSizePointer and vbSizeAll share one shape, and any
// value not listed falls back to the arrow. That includes a vbCustom whose icon is missing, which
// ShowPointer passes on here.
Qt::CursorShape ShapeOf(int pointer)
{
    switch (pointer) {
    case vbCrosshair:
        return Qt::CrossCursor;
    case vbIbeam:
        return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll:
        return Qt::SizeAllCursor;
    case vbSizeNESW:
        return Qt::SizeBDiagCursor;
    case vbSizeNS:
        return Qt::SizeVerCursor;
    case vbSizeNWSE:
        return Qt::SizeFDiagCursor;
    case vbSizeWE:
        return Qt::SizeHorCursor;
    case vbUpArrow:
        return Qt::UpArrowCursor;
    case vbHourglass:
        return Qt::WaitCursor;
    case vbNoDrop:
        return Qt::ForbiddenCursor;
    case vbArrowHourglass:
        return Qt::BusyCursor;
    case vbArrowQuestion:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

// The whole client area is repainted and announced, since every background pixel changes colour.
void Form::SetBackColor(qint32 c)
{
    backColor_ = c;
    update();
    emit AreaInvalidated(rect());
}

void Form::SetMousePointer(int p)
{
    mousePointer_ = p;
    // The form's pointer shows at once. The next mouse move recomputes it in UpdateCursorAt, where
    // a control under the mouse with its own pointer overrides it.
    ShowPointer(p, &MouseIcon);
}

void Form::ShowPointer(int pointer, const QImage* icon)
{
    // vbDefault unsets the cursor so the widget falls back to its parent's or the system cursor. A
    // vbCustom with no usable icon reaches ShapeOf and shows the arrow.
    if (pointer == vbCustom && icon && !icon->isNull())
        setCursor(QCursor(QPixmap::fromImage(*icon)));
    else if (pointer == vbDefault)
        unsetCursor();
    else
        setCursor(ShapeOf(pointer));
}

// The end of zorder_ is the top: paintEvent draws from the front of the list, so later controls
// cover earlier ones, and ControlAt searches from the back.
void Form::AddControl(LightControl* c) { zorder_.push_back(c); }

void Form::RemoveControl(LightControl* c)
{
    // Every entry of c goes, and a capture or pending click on c is dropped, so no later move or
    // release reaches a removed control.
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), c), zorder_.end());
    if (captured_ == c)
        captured_ = nullptr;
    if (pressedOn_ == c)
        pressedOn_ = nullptr;
}

void Form::BringToFront(LightControl* c)
{
    // Going through RemoveControl keeps c from being listed twice, but it also ends any capture or
    // pending click on c.
    RemoveControl(c);
    zorder_.push_back(c);
}

void Form::SendToBack(LightControl* c)
{
    RemoveControl(c);
    zorder_.insert(zorder_.begin(), c);
}

void Form::InvalidateTwips(const QRectF& r)
{
    if (r.isEmpty())
        return;
    // Widened by 2 pixels before the left and top and 3 past the right and bottom. For example, a
    // rectangle converting to x 10 and width 20 covers pixels 8 to 32 instead of 10 to 29, so
    // antialiased edges are redrawn too.
    const QRect px(TwipsToPixelsX(r.left()) - 2, TwipsToPixelsY(r.top()) - 2, TwipsToPixelsX(r.width()) + 5,
                   TwipsToPixelsY(r.height()) + 5);
    update(px);
    emit AreaInvalidated(px);
}

void Form::SettleLater()
{
    // Changes made during one event share a single queued settle and a single ControlsDue signal.
    if (settleDue_)
        return;
    settleDue_ = true;
    // Queued: it runs before the paint that the same changes asked for.
    QMetaObject::invokeMethod(this, &Form::SettleControls, Qt::QueuedConnection);
    emit ControlsDue();
}

void Form::SettleControls()
{
    // Cleared before the settle runs, so a control that asks again while settling queues a fresh
    // pass rather than being lost.
    settleDue_ = false;
    // A hidden form draws nothing: its sizes are worked out when read, or once it shows.
    if (!isVisible())
        return;
    for (LightControl* c : zorder_)
        c->Settle();
}

LightControl* Form::ControlAt(float x, float y, Qt::MouseButton button) const
{
    // Only a press of a button other than the left one skips controls marked LeftButtonOnly. A
    // move or a left press can hit any control.
    const bool otherButton = button != Qt::NoButton && button != Qt::LeftButton;
    // Searching from the back of the list, the top of the z-order, makes the first hit the topmost
    // control.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
        if ((*it)->HitTest(x, y) && !(otherButton && (*it)->LeftButtonOnly))
            return *it;
    return nullptr;
}

void Form::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect dirty = e->rect();
    p.fillRect(dirty, ColorFromValue(backColor_));
    // Only what the dirty area touches: a ticking clock or message line must not draw
    // every cell of the page again (a few pixels more for glyphs past a label's edge).
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    for (LightControl* c : zorder_) {
        if (!c->Visible())
            continue;
        const QRectF r = c->RectTwips();
        // The control's box in pixels grows by 4 on the left and top and 5 on the right and
        // bottom. This matches the margin InvalidateTwips adds, so a control whose glyphs reach
        // into an invalidated margin is drawn again.
        const QRectF px(r.left() / tx - 4, r.top() / ty - 4, r.width() / tx + 9, r.height() / ty + 9);
        if (px.intersects(QRectF(dirty)))
            c->Paint(p);
    }
}

void Form::UpdateCursorAt(float x, float y)
{
    // A captured control keeps its pointer while dragged outside itself. A control left at
    // vbDefault defers to the form's pointer and icon.
    LightControl* c = captured_ ? captured_ : ControlAt(x, y);
    int pointer = c ? c->MousePointer : vbDefault;
    const QImage* icon = c ? &c->MouseIcon : nullptr;
    if (pointer == vbDefault) {
        pointer = mousePointer_;
        icon = &MouseIcon;
    }
    ShowPointer(pointer, icon);
}

void Form::mousePressEvent(QMouseEvent* e)
{
    const auto at = TwipsAt(e->position());
    const float x = at.first, y = at.second;
    const int b = ButtonOf(e->button());
    const int s = ShiftBits(e->modifiers());
    LightControl* c = ControlAt(x, y, e->button());
    // The pressed control captures the mouse and gets later moves and the release even outside
    // itself. pressedOnForm_ marks a press on the background so the release can become a
    // Form_Click.
    captured_ = c;
    pressedOn_ = c;
    pressedOnForm_ = c == nullptr;
    Guarded("mouse down", [&] {
        if (c) {
            if (c->Events.MouseDown)
                c->Events.MouseDown(b, s, x - c->Left(), y - c->Top());
        } else {
            Form_MouseDown(b, s, x, y);
        }
    });
}

void Form::mouseMoveEvent(QMouseEvent* e)
{
    const auto at = TwipsAt(e->position());
    const float x = at.first, y = at.second;
    const int b = ButtonMask(e->buttons());
    const int s = ShiftBits(e->modifiers());
    // A release that went elsewhere (to a popup menu opened by the press) ends the capture.
    if (e->buttons() == Qt::NoButton)
        captured_ = nullptr;
    LightControl* c = captured_ ? captured_ : ControlAt(x, y);
    Guarded("mouse move", [&] {
        if (c) {
            if (c->Events.MouseMove)
                c->Events.MouseMove(b, s, x - c->Left(), y - c->Top());
        } else {
            Form_MouseMove(b, s, x, y);
        }
    });
    UpdateCursorAt(x, y);
}

void Form::mouseReleaseEvent(QMouseEvent* e)
{
    const auto at = TwipsAt(e->position());
    const float x = at.first, y = at.second;
    const int b = ButtonOf(e->button());
    const int s = ShiftBits(e->modifiers());
    LightControl* c = captured_;
    const bool onForm = pressedOnForm_ && !c;
    // A click needs a press recorded by mousePressEvent; a double click clears it. The state is
    // reset before the handlers run, so events arriving while a handler runs start with no
    // capture.
    const bool click = pressedOn_ != nullptr || onForm;
    LightControl* clickTarget = pressedOn_;
    captured_ = nullptr;
    pressedOn_ = nullptr;
    pressedOnForm_ = false;
    Guarded("mouse up", [&] {
        if (c) {
            if (c->Events.MouseUp)
                c->Events.MouseUp(b, s, x - c->Left(), y - c->Top());
        } else {
            Form_MouseUp(b, s, x, y);
        }
        if (click) {
            if (clickTarget) {
                // A control's Click fires only if the release is still over it, so pressing,
                // dragging off and releasing gives MouseUp without Click. A click on the
                // background is not position-checked.
                if (clickTarget->HitTest(x, y) && clickTarget->Events.Click)
                    clickTarget->Events.Click();
            } else {
                Form_Click();
            }
        }
    });
}

void Form::mouseDoubleClickEvent(QMouseEvent* e)
{
    const auto at = TwipsAt(e->position());
    const float x = at.first, y = at.second;
    LightControl* c = ControlAt(x, y, e->button());
    // The double-clicked control captures the mouse, so the release that follows reaches it as
    // MouseUp.
    captured_ = c;
    pressedOn_ = nullptr; // the release after a double click is no click
    pressedOnForm_ = false;
    Guarded("double click", [&] {
        if (c) {
            if (c->Events.DblClick)
                c->Events.DblClick();
        } else {
            Form_DblClick();
        }
    });
}

bool Form::event(QEvent* e)
{
    // Light controls are not widgets, so their tooltips are found here by hit test. The event is
    // always consumed, so when no control with tip text is under the mouse, an open tip is hidden.
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const auto at = TwipsAt(he->pos());
        const float x = at.first, y = at.second;
        LightControl* c = ControlAt(x, y);
        if (c && !c->ToolTipText.isEmpty()) {
            // A text wider than the screen is broken into lines, or the tooltip runs off it.
            const QScreen* s = QGuiApplication::screenAt(he->globalPos());
            // screenAt gives null for a point on no screen, so the form's own screen is used then.
            // The 16 pixels keep the tip off the screen's edges.
            const int width = (s ? s : screen())->geometry().width() - 16;
            QToolTip::showText(he->globalPos(), TipTextWithin(c->ToolTipText, QToolTip::font(), width), this);
            KeepPlainTipOffBalloons();
        } else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace platform
