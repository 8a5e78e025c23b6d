/*
 * Wraps a QComboBox for a form, offering list, text, selection and position calls in twips, and
 * throwing std::out_of_range for indexes outside the list. The wrapper deletes the widget when
 * destroyed; a ComboFilter child of the widget turns key and focus events into the KeyDown, KeyUp
 * and LostFocus handlers, while the activated signal calls Click, each run through Guarded.
 * Position, width, font and visibility live in fields and reach the widget through Apply, and the
 * height always follows the widget's size hint. Style decides whether an editable text field
 * exists, which several methods check first.
 */
#include "combo_box.h"

#include "event_guard.h"
#include "form.h"
#include "text_box.h"
#include "twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace platform {
namespace {
bool LosesFocus(const QFocusEvent* e)
{
    // Focus taken by a popup or by another window becoming active does not count as leaving.
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

// The combo's own drop-down list: dropping it hands the focus over as a plain focus
// change when the list's window is not yet the active popup (the first drop on X).
bool InOwnList(const QComboBox* combo, const QWidget* focus)
{
    // Only a view whose window differs from the combo's counts as a separate drop-down list.
    const QWidget* list = combo->view() ? combo->view()->window() : nullptr;
    return focus && list && list != combo->window() && (focus == list || list->isAncestorOf(focus));
}

// Sees the keys and the focus of the combo and of its text field.
class ComboFilter : public QObject {
public:
    ComboFilter(QObject* parent, ComboBox* box) : QObject(parent), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        QComboBox* combo = box_->Widget();
        if (!combo)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            const bool down = e->type() == QEvent::KeyPress;
            // The text field's focus is the combo's: keys and focus arrive at the combo.
            if (watched != combo)
                return false;
            auto& handler = down ? box_->KeyDown : box_->KeyUp;
            // Auto-repeated releases are skipped, so a held key gives many KeyDown calls but one
            // KeyUp.
            if (!handler || (!down && ke->isAutoRepeat()))
                return false;
            int code = KeyCodeOf(ke->key());
            const int before = code;
            Guarded("key", [&] { handler(code, ShiftBits(ke->modifiers())); });
            // The event is eaten only when the handler turned a nonzero code into 0; a key whose
            // code starts at 0 always goes on to the combo.
            return code == 0 && before != 0; // keys without a code are the combo's
        }
        case QEvent::FocusOut: {
            auto* fe = static_cast<QFocusEvent*>(e);
            if (watched != combo)
                return false;
            // LostFocus runs only when the new focus widget is not the combo, inside it, or in its
            // own list; the event still reaches the combo.
            if (box_->LostFocus && LosesFocus(fe) && !combo->isAncestorOf(QApplication::focusWidget()) &&
                QApplication::focusWidget() != combo && !InOwnList(combo, QApplication::focusWidget()))
                Guarded("lost focus", box_->LostFocus);
            return false;
        }
        default:
            return false;
        }
    }

private:
    ComboBox* box_;
};
} // namespace

ComboBox::ComboBox(QWidget* parent, QString name, int index, int style)
    : name_(std::move(name)),
      index_(index),
      style_(style)
{
    // The filter is a child of the widget, so deleting the widget also removes the filter.
    combo_ = new QComboBox(parent);
    filter_ = new ComboFilter(combo_, this);
    combo_->installEventFilter(filter_);
    SetStyle(style);
    QObject::connect(combo_, QOverload<int>::of(&QComboBox::activated), combo_, [this](int) {
        if (Click)
            Guarded("click", Click);
    });
    Apply();
}

ComboBox::~ComboBox() { delete combo_.data(); }

void ComboBox::SetStyle(int style)
{
    style_ = style;
    // Only vbComboDropdown gets a text field; NoInsert keeps Enter from adding what was typed as
    // an entry.
    combo_->setEditable(style_ == vbComboDropdown);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    if (combo_->lineEdit()) {
        // Typing completes nothing by itself: the text is the user's, and a long one is
        // not cut at the field's default limit.
        combo_->setCompleter(nullptr);
        combo_->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    }
}

// With no widget, a height of 21 pixels is assumed.
float ComboBox::Height() const { return static_cast<float>(PixelsToTwipsY(combo_ ? combo_->sizeHint().height() : 21)); }

void ComboBox::Apply()
{
    if (!combo_)
        return;
    combo_->setFont(font_.ToQFont());
    // The width is kept at 1 pixel or more, and the height given to Move is ignored in favour of
    // the size hint.
    combo_->setGeometry(TwipsToPixelsX(left_), TwipsToPixelsY(top_), std::max(1, TwipsToPixelsX(width_)),
                        combo_->sizeHint().height());
    combo_->setVisible(visible_);
}

void ComboBox::Move(float left, float top, float width, float /*height*/)
{
    left_ = left;
    top_ = top;
    width_ = width;
    Apply();
}

void ComboBox::SetVisible(bool v)
{
    visible_ = v;
    if (combo_)
        combo_->setVisible(v);
}

void ComboBox::SetFont(const FontModel& f)
{
    font_ = f;
    Apply();
}

void ComboBox::AddItem(const QString& item)
{
    // An entry added to an empty list is not selected by that.
    const bool wasEmpty = combo_->count() == 0;
    const QString text = combo_->lineEdit() ? combo_->lineEdit()->text() : QString();
    combo_->addItem(item);
    // Qt selects the first entry added to an empty list; going back to -1 and restoring the typed
    // text undoes that, e.g. typed "ab", AddItem("x") leaves index -1 and text "ab".
    if (wasEmpty) {
        combo_->setCurrentIndex(-1);
        if (combo_->lineEdit())
            combo_->lineEdit()->setText(text);
    }
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo_->count())
        throw std::out_of_range("Invalid procedure call or argument");
    combo_->removeItem(index);
}

void ComboBox::Clear()
{
    combo_->clear();
    if (combo_->lineEdit())
        combo_->lineEdit()->clear();
}

int ComboBox::ListCount() const { return combo_->count(); }

QString ComboBox::List(int index) const { return combo_->itemText(index); }

int ComboBox::ListIndex() const { return combo_->currentIndex(); }

void ComboBox::SetListIndex(int index)
{
    // -1 is allowed and means no entry is chosen; the text field is then emptied as well.
    if (index < -1 || index >= combo_->count())
        throw std::out_of_range("Invalid property value");
    combo_->setCurrentIndex(index);
    if (index == -1 && combo_->lineEdit())
        combo_->lineEdit()->clear();
}

qint32 ComboBox::ItemData(int index) const { return combo_->itemData(index).toInt(); }

void ComboBox::SetItemData(int index, qint32 value) { combo_->setItemData(index, value); }

QString ComboBox::Text() const { return combo_->currentText(); }

void ComboBox::SetText(const QString& t)
{
    if (combo_->lineEdit()) {
        combo_->lineEdit()->setText(t);
        return;
    }
    // Without a text field the text can only be an entry's, so only an exact, case-sensitive match
    // changes the selection; otherwise nothing changes.
    const int i = combo_->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        combo_->setCurrentIndex(i);
}

int ComboBox::SelStart() const { return LineSelStart(combo_->lineEdit()); }
void ComboBox::SetSelStart(int v) { SetLineSelStart(combo_->lineEdit(), v); }
int ComboBox::SelLength() const { return LineSelLength(combo_->lineEdit()); }
void ComboBox::SetSelLength(int v) { SetLineSelLength(combo_->lineEdit(), v); }

void ComboBox::SetFocus()
{
    if (combo_)
        combo_->setFocus(Qt::OtherFocusReason);
}

bool ComboBox::HasFocus() const
{
    if (!combo_)
        return false;
    QWidget* f = QApplication::focusWidget();
    // Focus on the text field, a child of the combo, counts as the combo's.
    return f == combo_ || combo_->isAncestorOf(f);
}

void ComboBox::ZOrder(int position)
{
    if (!combo_)
        return;
    // 0 brings the combo to the front; any other value sends it to the back.
    if (position == 0)
        combo_->raise();
    else
        combo_->lower();
}

// Copies style, font and position only: entries, text, visibility and handlers stay as they are.
void ComboBox::CopyFrom(const ComboBox& other)
{
    SetStyle(other.style_);
    font_ = other.font_;
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    Apply();
}

} // namespace platform
