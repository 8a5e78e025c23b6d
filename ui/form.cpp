// A form's life: loading, showing and hiding, unloading and closing, the focus and the
// window's activation.
#include "form.h"

#include "event_guard.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace platform {
namespace {
std::vector<Form*>& Forms()
{
    // A function-local list of every live form, filled by the constructor and emptied by the
    // destructor.
    static std::vector<Form*> forms;
    return forms;
}
} // namespace

Form::Form(const QString& name) : name_(name)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    Forms().push_back(this);
}

Form::~Form()
{
    auto& f = Forms();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

// Returns a copy, so callers can loop over it while forms are created or destroyed.
std::vector<Form*> Form::AllForms() { return Forms(); }

void Form::EnsureLoaded()
{
    if (loaded_ || loading_)
        return;
    // loaded_ is set before Form_Load runs, so a Show or hWnd call made from inside the load
    // returns at once instead of loading again.
    loading_ = true;
    loaded_ = true;
    try {
        Form_Load();
    } catch (...) {
        // loading_ is cleared before the exception propagates, so the guard does not stay stuck
        // on.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

QWidget* Form::hWnd()
{
    EnsureLoaded();
    return this;
}

void Form::SetCaption(const QString& c)
{
    caption_ = c;
    setWindowTitle(c);
}

void Form::Show()
{
    EnsureLoaded();
    const bool first = !shown_;
    // Geometry is applied only on the first show after a load. Unload clears shown_, so a reload
    // applies it again.
    if (first) {
        shown_ = true;
        ApplyGeometry();
    }
    // A form inside an MDI area is shown through its sub-window, in the stored window state.
    if (mdiSub_) {
        show();
        if (windowState_ == vbMaximized)
            mdiSub_->showMaximized();
        else if (windowState_ == vbMinimized)
            mdiSub_->showMinimized();
        else
            mdiSub_->show();
        return;
    }
    if (windowState_ == vbMaximized)
        showMaximized();
    else if (windowState_ == vbMinimized)
        showMinimized();
    else
        show();
    if (first)
        HoldOuterGeometry();
}

void Form::Hide()
{
    if (mdiSub_)
        mdiSub_->hide();
    else
        hide();
}

bool Form::Visible() const { return mdiSub_ ? mdiSub_->isVisible() : isVisible(); }

void Form::SetVisible(bool on)
{
    if (on)
        Show();
    else
        Hide();
}

void Form::ReportActivation(bool active)
{
    // Repeated reports of the same state are dropped, so GotFocus and LostFocus alternate.
    if (active == activeWindow_)
        return;
    activeWindow_ = active;
    Guarded("focus", [&] {
        if (active)
            Form_GotFocus();
        else
            Form_LostFocus();
    });
}

bool Form::Unload(int mode)
{
    if (!loaded_ || unloading_)
        return true;
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    // A non-zero cancel from QueryUnload skips Form_Unload, and either handler can stop the
    // unload.
    if (cancel == 0)
        Form_Unload(cancel);
    if (cancel != 0) {
        unloading_ = false;
        return false;
    }
    // The flags are reset before the sub-window closes, so a close event that arrives afterwards
    // finds the form not loaded and accepts without a second unload.
    hide();
    loaded_ = false;
    shown_ = false;
    unloading_ = false;
    // A child window goes with its sub-window, which deletes both.
    if (QPointer<QMdiSubWindow> sub = mdiSub_)
        sub->close();
    return true;
}

void Form::Refresh()
{
    // Paints at once when updates are enabled, and otherwise only queues a paint.
    if (updatesEnabled())
        repaint();
    else
        update();
}

void Form::SetFocus()
{
    // An MDI child is made the area's active sub-window before it takes focus.
    if (mdiSub_ && mdiSub_->mdiArea())
        mdiSub_->mdiArea()->setActiveSubWindow(mdiSub_);
    if (isWindow())
        activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    SettleLater(); // what it held back while hidden
}

void Form::closeEvent(QCloseEvent* e)
{
    if (unloading_ || !loaded_) {
        e->accept();
        return;
    }
    // A close from the window's own frame goes through the same QueryUnload and Unload path, and a
    // cancelled unload keeps the window open.
    bool done = true;
    Guarded("close", [&] { done = Unload(vbFormControlMenu); });
    if (done)
        e->accept();
    else
        e->ignore();
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        // The stored state follows the user's minimise and maximise so a later Show restores it.
        windowState_ = (s & Qt::WindowMinimized) ? vbMinimized : (s & Qt::WindowMaximized) ? vbMaximized : vbNormal;
    } else if (e->type() == QEvent::ActivationChange && isWindow()) {
        ReportActivation(isActiveWindow());
    }
}

void Form::focusInEvent(QFocusEvent* e) { QWidget::focusInEvent(e); }
void Form::focusOutEvent(QFocusEvent* e) { QWidget::focusOutEvent(e); }

} // namespace platform
