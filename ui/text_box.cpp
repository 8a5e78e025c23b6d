/*
 * A text field control whose Qt editor is created only when needed: a QLineEdit subclass for one
 * line or a QPlainTextEdit subclass for many, made when the box is shown, focused or its selection
 * set, or by a zero-delay timer if it is still visible when the event loop runs. Until then text,
 * font, colours and visibility are held in the TextBox and applied through Apply once the widget
 * exists. The editor subclasses pass double clicks, keys and focus loss to the box's callbacks
 * through Guarded. On a Form, edits emit AreaInvalidated so the form repaints what changed, and
 * multi-line text is given and returned with CR LF while the editor holds LF.
 */
#include "text_box.h"

#include "event_guard.h"
#include "form.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace platform {
namespace {
// The multi-line editor adds only the double-click callback, run after the base handling has
// selected the word.
class NoteEdit : public QPlainTextEdit {
public:
    NoteEdit(QWidget* parent, TextBox* box) : QPlainTextEdit(parent), box_(box) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        if (box_->DblClick)
            Guarded("double click", box_->DblClick);
    }

private:
    TextBox* box_;
};

class LineEdit : public QLineEdit {
public:
    LineEdit(QWidget* parent, TextBox* box) : QLineEdit(parent), box_(box) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseDoubleClickEvent(e);
        if (box_->DblClick)
            Guarded("double click", box_->DblClick);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // The KeyDown handler may set code to 0 to swallow the key: when it was non-zero and came
        // back 0, the event is accepted and never reaches QLineEdit, so the field does not act on
        // it.
        if (box_->KeyDown) {
            int code = KeyCodeOf(e->key());
            const int before = code; // keys without a code are always the box's
            Guarded("key", [&] { box_->KeyDown(code, ShiftBits(e->modifiers())); });
            if (code == 0 && before != 0) {
                e->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // Auto-repeated releases are skipped, so KeyUp fires once for each physical release.
        if (box_->KeyUp && !e->isAutoRepeat()) {
            int code = KeyCodeOf(e->key());
            const int before = code;
            Guarded("key", [&] { box_->KeyUp(code, ShiftBits(e->modifiers())); });
            if (code == 0 && before != 0) {
                e->accept();
                return;
            }
        }
        QLineEdit::keyReleaseEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        // Focus lost to a popup, such as the context menu, or to another window becoming active
        // does not count as LostFocus.
        if (box_->LostFocus && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
            Guarded("lost focus", box_->LostFocus);
    }

private:
    TextBox* box_;
};
} // namespace

TextBox::TextBox(Form* owner, QString name, bool multiLine)
    : TextBox(static_cast<QWidget*>(owner), std::move(name), multiLine)
{
    // Only a box made on a form routes its widget's events through the form's event filter; a null
    // owner leaves that off.
    formKeys_ = owner != nullptr;
}

TextBox::TextBox(QWidget* parent, QString name, bool multiLine)
    : WindowedControl(1200, 600),
      parent_(parent),
      formKeys_(false),
      name_(std::move(name)),
      multiLine_(multiLine),
      pending_(std::make_unique<QObject>())
{
    // A box still shown when the event loop comes round gets its widget then.
    QTimer::singleShot(0, pending_.get(), [this] {
        if (visible_)
            EnsureWidget();
    });
}

QWidget* TextBox::EnsureWidget() const
{
    // Without a parent no widget is ever made, and callers get null.
    if (widget_ || !parent_)
        return widget_;
    // Made on first use: an editor costs a good part of a window's start, and most
    // windows never show theirs.
    auto* self = const_cast<TextBox*>(this);
    // textChanged also fires for SetText, so the stored text moved in below raises Change once
    // during creation.
    auto changed = [self] {
        if (self->Change)
            Guarded("change", self->Change);
    };
    // On a form the box tells what of it is drawn anew, as the light controls do: the
    // see-through shape must take in typed text before it is painted.
    auto* form = qobject_cast<Form*>(parent_);
    if (multiLine_) {
        self->editor_ = new NoteEdit(parent_, self);
        self->widget_ = editor_.data();
        QObject::connect(editor_, &QPlainTextEdit::textChanged, editor_, changed);
        if (form)
            QObject::connect(editor_, &QPlainTextEdit::updateRequest, form, [form, self](const QRect& r, int dy) {
                if (QPlainTextEdit* e = self->editor_.data()) {
                    const QWidget* port = e->viewport();
                    // A scroll (non-zero dy) moves every visible line, so the whole viewport is
                    // reported; otherwise only the requested rectangle, mapped into form
                    // coordinates.
                    const QRect area = dy != 0 ? port->rect() : r;
                    emit form->AreaInvalidated(QRect(port->mapTo(form, area.topLeft()), area.size()));
                }
            });
    } else {
        self->line_ = new LineEdit(parent_, self);
        self->widget_ = line_.data();
        // A stored value may be longer than the field's default limit of 32,767
        // characters: the box never cuts the text it was given.
        line_->setMaxLength(std::numeric_limits<int>::max());
        QObject::connect(line_, &QLineEdit::textChanged, line_, changed);
        if (form) {
            // The whole field's rectangle is reported for any change of text, cursor or selection.
            auto whole = [form, self] {
                if (QLineEdit* e = self->line_.data())
                    emit form->AreaInvalidated(QRect(e->mapTo(form, QPoint()), e->size()));
            };
            QObject::connect(line_, &QLineEdit::textChanged, form, whole);
            QObject::connect(line_, &QLineEdit::cursorPositionChanged, form, whole);
            QObject::connect(line_, &QLineEdit::selectionChanged, form, whole);
        }
    }
    // With the parent as event filter, the form sees the widget's events before the widget handles
    // them.
    if (formKeys_)
        widget_->installEventFilter(parent_);
    // Text given before the widget existed is moved in first, then geometry, font, colours and
    // visibility are applied.
    if (!text_.isEmpty())
        self->SetText(text_);
    self->Apply();
    return widget_;
}

// Deletes the editor with the box rather than leaving it to its parent.
TextBox::~TextBox() { delete widget_.data(); }

void TextBox::Apply()
{
    // Before the widget exists the fields alone change; EnsureWidget applies them later.
    if (!widget_)
        return;
    widget_->setGeometry(WidgetRect());
    widget_->setFont(font_.ToQFont());
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Text, ColorFromValue(foreColor_));
    pal.setColor(QPalette::Base, ColorFromValue(backColor_));
    widget_->setPalette(pal);
    widget_->setVisible(visible_);
}

void TextBox::SetVisible(bool v)
{
    visible_ = v;
    if (v)
        EnsureWidget();
    if (widget_)
        widget_->setVisible(v);
}

QString TextBox::Text() const
{
    if (line_)
        return line_->text();
    // Before creation the stored text is returned; afterwards the editor is read, its LF turned
    // back into CR LF.
    return editor_ ? editor_->toPlainText().replace(u'\n', QLatin1String("\r\n")) : text_;
}

void TextBox::SetText(const QString& t)
{
    if (!widget_) {
        text_ = t;
        return;
    }
    if (line_) {
        line_->setText(t);
    } else if (editor_) {
        QString plain = t;
        // Example: "a\r\nb" is held as "a\nb" and read back by Text as "a\r\nb".
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        editor_->setPlainText(plain);
    }
}

void TextBox::SetFont(const FontModel& f)
{
    font_ = f;
    Apply();
}

void TextBox::SetForeColor(qint32 c)
{
    foreColor_ = c;
    Apply();
}

void TextBox::SetBackColor(qint32 c)
{
    backColor_ = c;
    Apply();
}

void TextBox::SetFocus()
{
    if (EnsureWidget())
        widget_->setFocus(Qt::OtherFocusReason);
}

// Selection applies only to the single-line editor; a null editor (multi-line or not yet made)
// reports 0 and the setters do nothing.
int LineSelStart(const QLineEdit* e)
{
    if (!e)
        return 0;
    // With no selection the start is the cursor position.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void SetLineSelStart(QLineEdit* e, int v)
{
    if (e)
        e->setCursorPosition(std::clamp(v, 0, static_cast<int>(e->text().size())));
}

int LineSelLength(const QLineEdit* e) { return e ? static_cast<int>(e->selectedText().size()) : 0; }

void SetLineSelLength(QLineEdit* e, int v)
{
    if (!e)
        return;
    const int start = LineSelStart(e);
    // The start is kept; a positive length selects that many characters forward from it, and zero
    // or less clears the selection, leaving the cursor at the start.
    if (v <= 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, v);
}

int TextBox::SelStart() const { return LineSelStart(line_); }
void TextBox::SetSelStart(int v)
{
    // The setters create the widget first, while the getters do not, so before creation they read
    // 0.
    EnsureWidget();
    SetLineSelStart(line_, v);
}
int TextBox::SelLength() const { return LineSelLength(line_); }
void TextBox::SetSelLength(int v)
{
    EnsureWidget();
    SetLineSelLength(line_, v);
}

// False before the widget exists.
bool TextBox::HasFocus() const { return widget_ && widget_->hasFocus(); }

} // namespace platform
