/*
 * Windowless label, image and shape controls that their form draws and hit-tests in twips. Each
 * visible change goes through Changed, which asks the owning form to invalidate the control's
 * twips rectangle, usually once before and once after a geometry change. A size that follows
 * content is deferred: ResizeLater marks it due and asks the form to SettleLater. Any later read
 * of Width, Height, RectTwips or PixelRect, or the form's call to Settle, runs FitSize first.
 * Label measures and draws its caption with a cached Qt font and metrics, Image caches the picture
 * scaled to its drawn size, and Shape paints a fill and a frame.
 */
#include "controls.h"

#include "form.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform {

QFont FontModel::ToQFont() const
{
    QFont f(Name);
    // Zero or a negative size falls back to 8.25 points.
    f.setPointSizeF(Size > 0 ? Size : 8.25);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(Strikethrough);
    return f;
}

// ---- LightControl ----

LightControl::LightControl(Form* owner, QString name, int index) : owner_(owner), name_(std::move(name)), index_(index)
{
    // Registers with the form here and unregisters in the destructor; a null owner skips both.
    if (owner_)
        owner_->AddControl(this);
}

LightControl::~LightControl()
{
    if (owner_)
        owner_->RemoveControl(this);
}

// Does nothing for a hidden control or one without an owner, so callers that change visibility
// must order their calls around the flag.
void LightControl::Changed()
{
    // An area still due is redrawn once, where the control ends up (Settle); the area it
    // had before was redrawn when it became due.
    if (owner_ && visible_ && !areaDue_)
        owner_->InvalidateTwips(RectTwips());
}

void LightControl::ResizeLater()
{
    // Every call marks the size due, but only the first while no area is due asks the form to
    // SettleLater, so a run of changes schedules one settle.
    sizeDue_ = true;
    if (areaDue_)
        return;
    areaDue_ = true;
    if (owner_)
        owner_->SettleLater();
}

void LightControl::FitSizeNow() const
{
    // Cleared before FitSize runs, so a read of Width or Height inside it returns the stored size
    // rather than fitting again.
    sizeDue_ = false;
    const_cast<LightControl*>(this)->FitSize();
}

void LightControl::SetFittedSize(float width, float height)
{
    // Writes straight to the fields, with no redraw of its own.
    width_ = width;
    height_ = height;
}

void LightControl::Settle()
{
    // Only a control marked by ResizeLater does work: the size is fitted, the flag cleared, and
    // then Changed, which is skipped while areaDue_ is set, invalidates the area the control now
    // has.
    if (!areaDue_)
        return;
    SettleSize();
    areaDue_ = false;
    Changed();
}

// Returns from the calling setter when the value is unchanged; otherwise it invalidates the old
// area, assigns and invalidates the new one, so a move redraws both where the control was and
// where it is.
#define SET_GEOMETRY(field, v)                                                                                         \
    do {                                                                                                               \
        if (field == v)                                                                                                \
            return;                                                                                                    \
        Changed();                                                                                                     \
        field = v;                                                                                                     \
        Changed();                                                                                                     \
    } while (0)

void LightControl::SetLeft(float v) { SET_GEOMETRY(left_, v); }
void LightControl::SetTop(float v) { SET_GEOMETRY(top_, v); }
void LightControl::SetWidth(float v)
{
    SettleSize(); // the height is still fitted
    SET_GEOMETRY(width_, v);
}
void LightControl::SetHeight(float v)
{
    SettleSize();
    SET_GEOMETRY(height_, v);
}
#undef SET_GEOMETRY

// Sets all four fields with one redraw of the old area and one of the new, instead of four pairs.
void LightControl::Move(float left, float top, float width, float height)
{
    Changed();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    sizeDue_ = false; // given, not fitted
    Changed();
}

// Width() and Height() settle any pending fit first, so the kept size is the fitted one.
void LightControl::Move(float left, float top) { Move(left, top, Width(), Height()); }

void LightControl::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    // Changed does nothing while hidden, so hiding invalidates before the flag flips and showing
    // after it; either way the area is redrawn.
    if (!v)
        Changed();
    visible_ = v;
    Changed();
}

void LightControl::SetEnabled(bool v)
{
    if (enabled_ == v)
        return;
    enabled_ = v;
    Changed();
}

void LightControl::ZOrder(int position)
{
    if (!owner_)
        return;
    // Only 0 brings the control to the front; every other value sends it to the back.
    if (position == 0)
        owner_->BringToFront(this);
    else
        owner_->SendToBack(this);
    Changed();
}

void LightControl::Refresh()
{
    Changed();
    if (owner_)
        owner_->Refresh();
}

bool LightControl::HitTest(float x, float y) const
{
    SettleSize();
    // Left and top edges are inside, right and bottom outside, so two controls sharing an edge
    // never both take a point; hidden and mouse-transparent controls never hit.
    return visible_ && !MouseTransparent && x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
}

QRect LightControl::PixelRect() const
{
    SettleSize();
    const int l = TwipsToPixelsX(left_);
    const int t = TwipsToPixelsY(top_);
    const int r = TwipsToPixelsX(left_ + width_);
    const int b = TwipsToPixelsY(top_ + height_);
    // Each edge is converted on its own, and QRect's inclusive corner makes the width r - l: edges
    // at 0 and 10 pixels give a rect from 0 to 9, ten pixels wide.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void LightControl::CopyCommonFrom(const LightControl& o)
{
    // A size still to be fitted is fitted from the copied content when needed.
    if (o.sizeDue_)
        ResizeLater();
    else
        sizeDue_ = false;
    // Owner, name, index, visibility and the mouse handlers stay this control's own; position and
    // size are copied as stored, after the due flag has been taken from the source.
    left_ = o.left_;
    top_ = o.top_;
    width_ = o.width_;
    height_ = o.height_;
    enabled_ = o.enabled_;
    Tag = o.Tag;
    ToolTipText = o.ToolTipText;
    MousePointer = o.MousePointer;
    MouseIcon = o.MouseIcon;
    MouseTransparent = o.MouseTransparent;
    LeftButtonOnly = o.LeftButtonOnly;
}

namespace {
// Text keeps the fractions of its twips position, so that a shadow a fraction of a pixel
// away reads as a soft edge rather than a doubled glyph.
QRectF ExactPixelRect(const QRectF& twips)
{
    // Divides by twips per pixel with no rounding, unlike PixelRect.
    return QRectF(twips.left() / TwipsPerPixelX(), twips.top() / TwipsPerPixelY(), twips.width() / TwipsPerPixelX(),
                  twips.height() / TwipsPerPixelY());
}
} // namespace

// ---- Label ----

Label::Label(Form* owner, QString name, int index) : LightControl(owner, std::move(name), index) {}

void Label::SetCaption(const QString& c)
{
    // Equal text returns at once, so Change runs only for a real change.
    if (caption_ == c)
        return;
    Changed();
    caption_ = c;
    // Called between the two redraws so the old area is invalidated at the old size; with AutoSize
    // the new size arrives later, at Settle.
    Fit();
    Changed();
    if (Change)
        Change();
}

const QFont& Label::QtFont() const
{
    // Built on first use and kept until SetFont or CopyFrom resets it; Metrics builds on QtFont,
    // and both are reset together.
    if (!qtFont_)
        qtFont_ = font_.ToQFont();
    return *qtFont_;
}

const QFontMetricsF& Label::Metrics() const
{
    if (!metrics_)
        metrics_.emplace(QtFont());
    return *metrics_;
}

void Label::SetFont(const FontModel& f)
{
    // Each single-property setter below copies the model, changes one field and comes here, so an
    // unchanged value costs nothing and a changed one drops both caches.
    if (font_ == f)
        return;
    Changed();
    font_ = f;
    qtFont_.reset();
    metrics_.reset();
    Fit();
    Changed();
}

void Label::SetFontName(const QString& name)
{
    FontModel f = font_;
    f.Name = name;
    SetFont(f);
}

void Label::SetFontSize(double points)
{
    FontModel f = font_;
    f.Size = static_cast<float>(points);
    SetFont(f);
}

void Label::SetFontBold(bool on)
{
    FontModel f = font_;
    f.Bold = on;
    SetFont(f);
}

void Label::SetFontItalic(bool on)
{
    FontModel f = font_;
    f.Italic = on;
    SetFont(f);
}

void Label::SetFontUnderline(bool on)
{
    FontModel f = font_;
    f.Underline = on;
    SetFont(f);
}

void Label::SetFontStrikethrough(bool on)
{
    FontModel f = font_;
    f.Strikethrough = on;
    SetFont(f);
}

void Label::SetForeColor(qint32 c)
{
    if (foreColor_ == c)
        return;
    foreColor_ = c;
    Changed();
}

void Label::SetBackColor(qint32 c)
{
    backColor_ = c;
    Changed();
}

void Label::SetBackStyle(int v)
{
    backStyle_ = v;
    Changed();
}

void Label::SetBorderStyle(int v)
{
    if (borderStyle_ == v)
        return;
    Changed();
    borderStyle_ = v;
    Fit();
    Changed();
}

void Label::SetAlignment(int v)
{
    alignment_ = v;
    Changed();
}

void Label::SetAutoSize(bool on)
{
    if (autoSize_ == on)
        return;
    SettleSize(); // a fit asked for while it was on
    autoSize_ = on;
    Changed();
    // Switching on schedules a fit; switching off leaves the last size in place, since Fit does
    // nothing then.
    Fit();
    Changed();
}

void Label::SetWordWrap(bool on)
{
    wordWrap_ = on;
    Fit();
    Changed();
}

void Label::Fit()
{
    if (autoSize_)
        ResizeLater();
}

void Label::FitSize()
{
    const QFontMetricsF& fm = Metrics();
    QString text = caption_;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(u'\n');
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const double h = fm.height() * static_cast<double>(std::max<qsizetype>(1, lines.size()));
    const double border = borderStyle_ == 1 ? 2.0 : 0.0;
    SetFittedSize(static_cast<float>(PixelsToTwipsX(std::ceil(w) + border)),
                  static_cast<float>(PixelsToTwipsY(std::ceil(h) + border)));
}

float Label::FittedWidth(const QString& line) const
{
    // Same measure as FitSize for a single line, without touching the control's size.
    const double border = borderStyle_ == 1 ? 2.0 : 0.0;
    const double w = Metrics().horizontalAdvance(line);
    return static_cast<float>(PixelsToTwipsX(std::ceil(w) + border));
}

void Label::CopyFrom(const Label& o)
{
    // The caches are reset rather than copied, so they are rebuilt for this label on next use;
    // Change is not copied.
    CopyCommonFrom(o);
    caption_ = o.caption_;
    font_ = o.font_;
    qtFont_.reset();
    metrics_.reset();
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
    backStyle_ = o.backStyle_;
    borderStyle_ = o.borderStyle_;
    alignment_ = o.alignment_;
    autoSize_ = o.autoSize_;
    wordWrap_ = o.wordWrap_;
}

void Label::Paint(QPainter& p) const
{
    // A control under one pixel in either direction draws nothing, not even its background.
    const QRect r = PixelRect();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (backStyle_ == 1)
        p.fillRect(r, ColorFromValue(backColor_));
    if (borderStyle_ == 1) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (caption_.isEmpty())
        return;
    p.setFont(QtFont());
    int flags = Qt::AlignTop;
    // Alignment 1 is right, 2 is centred and any other value is left.
    flags |= alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    QString text = caption_;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QRectF exact = ExactPixelRect(RectTwips());
    // With a border the text stays one pixel inside it.
    const QRectF inner = borderStyle_ == 1 ? exact.adjusted(1, 1, -1, -1) : exact;
    if (!Enabled()) {
        // Greyed like a disabled label: a light relief under grey text.
        p.setPen(QColor(255, 255, 255));
        // The white copy goes one pixel down and right; the grey text is then drawn over it at the
        // true place.
        p.drawText(inner.translated(1, 1), flags, text);
        p.setPen(QColor(128, 128, 128));
    } else {
        p.setPen(ColorFromValue(foreColor_));
    }
    p.drawText(inner, flags, text);
}

// ---- Image ----

Image::Image(Form* owner, QString name, int index) : LightControl(owner, std::move(name), index) {}

void Image::SetPicture(const Picture& pic)
{
    Changed();
    picture_ = pic;
    // A new picture drops the scaled copy, so the next Paint builds one.
    scaled_ = QImage();
    scaledSize_ = QSize();
    if (!stretch_ && !pic.IsEmpty()) {
        // The base setters each redraw old and new area; an empty picture, or Stretch on, keeps
        // the current size.
        LightControl::SetWidth(static_cast<float>(PixelsToTwipsX(pic.SizePixels().width())));
        LightControl::SetHeight(static_cast<float>(PixelsToTwipsY(pic.SizePixels().height())));
    }
    Changed();
}

void Image::SetStretch(bool on)
{
    stretch_ = on;
    Changed();
}

void Image::SetBorderStyle(int v)
{
    borderStyle_ = v;
    Changed();
}

void Image::CopyFrom(const Image& o)
{
    CopyCommonFrom(o);
    picture_ = o.picture_;
    // The scaled copy comes with the picture, so a copy at the same size draws without scaling
    // again.
    scaled_ = o.scaled_;
    scaledSize_ = o.scaledSize_;
    scaledPart_ = o.scaledPart_;
    stretch_ = o.stretch_;
    borderStyle_ = o.borderStyle_;
}

void Image::Paint(QPainter& p) const
{
    const QRect r = PixelRect();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (!picture_.IsEmpty()) {
        // Stretched, in device pixels, so that a scaled screen draws it sharp; else at its
        // own size in pixels.
        const qreal dpr = stretch_ && p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // A 100-pixel-wide rect at ratio 2 gives a stretched target 200 device pixels wide;
        // unstretched, the target is the picture's own size whatever the rect.
        const QSize target = stretch_ ? (QSizeF(r.size()) * dpr).toSize() : picture_.SizePixels();
        const QRect part = KeptPart(r, target);
        // The copy is rebuilt only when target size, kept part or device ratio changed, so most
        // paints reuse it; the whole target scales the picture, a smaller part cuts just that
        // region.
        if (scaledSize_ != target || scaledPart_ != part || scaled_.devicePixelRatio() != dpr) {
            scaled_ = part.size() == target ? picture_.ScaledTo(target, dpr) : picture_.PartAt(target, part, dpr);
            scaledSize_ = target;
            scaledPart_ = part;
        }
        const double sx = double(target.width()) / r.width(), sy = double(target.height()) / r.height();
        // The kept part is placed by its offset scaled back: a part starting at 40 with sx 2 draws
        // 20 pixels right of r's left edge.
        p.drawImage(QPointF(r.left() + part.left() / sx, r.top() + part.top() / sy), scaled_);
    }
    if (borderStyle_ == 1) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

QRect Image::KeptPart(const QRect& drawn, QSize target) const
{
    // All of it, unless a copy at that size would be larger than the control's window (a
    // size from the settings): then only the part the window can show, so that no size
    // takes more memory than the window.
    const QRect whole(QPoint(0, 0), target);
    const QWidget* form = Owner();
    // No owner or an empty target keeps the whole picture.
    if (!form || target.isEmpty())
        return whole;
    const QWidget* window = form->window();
    const qreal dpr = form->devicePixelRatioF();
    // Compared as areas in device pixels: a 4000 by 3000 target against a 1000 by 800 window at
    // ratio 1 is 12,000,000 against 800,000, so only the seen part is kept.
    if (double(target.width()) * target.height() <= window->width() * dpr * window->height() * dpr)
        return whole;
    // The form's rectangle that the widgets it lies in leave to be seen.
    QRect seen = form->rect();
    // Each ancestor up to the window narrows the seen rectangle to its parent's area, mapped into
    // the form's coordinates.
    for (const QWidget* w = form; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
        seen &= QRect(form->mapFrom(w->parentWidget(), QPoint(0, 0)), w->parentWidget()->size());
    const double sx = double(target.width()) / drawn.width(), sy = double(target.height()) / drawn.height();
    const QRect shown = seen.intersected(drawn).translated(-drawn.topLeft());
    if (shown.isEmpty())
        return {};
    // The shown part, in the drawn rect's pixels, is scaled to target pixels, grown to whole
    // pixels and clipped to the target; nothing shown gives an empty part.
    return QRectF(shown.left() * sx, shown.top() * sy, shown.width() * sx, shown.height() * sy).toAlignedRect() & whole;
}

// ---- Shape ----

Shape::Shape(Form* owner, QString name, int index) : LightControl(owner, std::move(name), index) {}

void Shape::SetBorderColor(qint32 c)
{
    borderColor_ = c;
    Changed();
}
void Shape::SetBorderWidth(int px)
{
    borderWidth_ = px;
    Changed();
}
void Shape::SetBorderStyle(int v)
{
    borderStyle_ = v;
    Changed();
}
void Shape::SetFillStyle(int v)
{
    fillStyle_ = v;
    Changed();
}
void Shape::SetFillColor(qint32 c)
{
    fillColor_ = c;
    Changed();
}

void Shape::CopyFrom(const Shape& o)
{
    CopyCommonFrom(o);
    borderColor_ = o.borderColor_;
    borderWidth_ = o.borderWidth_;
    borderStyle_ = o.borderStyle_;
    fillStyle_ = o.fillStyle_;
    fillColor_ = o.fillColor_;
}

void Shape::Paint(QPainter& p) const
{
    const QRect r = PixelRect();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Fill style 0 fills and any other value leaves the background; border style 0 draws no frame.
    if (fillStyle_ == 0)
        p.fillRect(r, ColorFromValue(fillColor_));
    if (borderStyle_ == 0)
        return;
    QPen pen(ColorFromValue(borderColor_), std::max(1, borderWidth_));
    pen.setStyle(borderStyle_ == 2 ? Qt::DashLine : borderStyle_ == 3 ? Qt::DotLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is at least 1 pixel wide, and insetting by half its width keeps the stroke inside:
    // width 4 insets 2 at left and top and 3 at right and bottom, the extra 1 for QRect's
    // inclusive corner.
    const int inset = std::max(1, borderWidth_) / 2;
    p.drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace platform
