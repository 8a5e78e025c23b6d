// The banner over the frame's client area: the backdrop, the background picture, the title
// in one label per letter in random colours and heights, and the maker line under it.
#include "banner_box.h"
#include "frame_banner_state.h"
#include "frame_window.h"

#include "core/app_identity.h"
#include "core/set_up_step.h"
#include "core/settings_store.h"
#include "ui/display_effects.h"
#include "ui/twips.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

// The box is made a child widget of the given parent without focus. Label index 1 is created here
// as the template: BuildHeaderLetters copies its font name and size into every letter label it
// loads later, and LayoutBanner sizes and places it.
BannerBox::BannerBox(QWidget* parent) : platform::Form(QStringLiteral("picMain"))
{
    setParent(parent);
    setWindowFlags(Qt::Widget);
    setFocusPolicy(Qt::NoFocus);
    surface.SetBorderStyle(0);
    surface.SetBackColor(0xC0C000);
    imgMain.SetStretch(true);
    platform::Label& first = lblHeaderChar.Create(1);
    first.SetCaption(QStringLiteral("Label1"));
    first.SetBackStyle(0);
    first.SetFontName(QStringLiteral("Alba Super"));
    first.SetFontSize(24);
    lblVersionLocation.SetBackStyle(0);
    lblVersionLocation.SetAutoSize(true);
    lblVersionLocation.SetFont({QStringLiteral("Times New Roman"), 14.25f, false, true});
    lblVersionLocation.SetForeColor(0x80C0FF);
    lblMaker.SetBackStyle(0);
    lblMaker.SetAutoSize(true);
    lblMaker.SetFont({QStringLiteral("Times New Roman"), 14.25f});
    lblMaker.SetForeColor(0x404080);
    lblMaker.SetCaption(QLatin1String(bannerbox::kMakerLine));
}

// Each of the four mouse handlers forwards to its BoxEvents callback only when one is set; with
// none set the event is dropped. BuildBanner sets all four.
void BannerBox::Form_MouseDown(int b, int s, float x, float y)
{
    if (BoxEvents.MouseDown)
        BoxEvents.MouseDown(b, s, x, y);
}
void BannerBox::Form_MouseMove(int b, int s, float x, float y)
{
    if (BoxEvents.MouseMove)
        BoxEvents.MouseMove(b, s, x, y);
}
void BannerBox::Form_Click()
{
    if (BoxEvents.Click)
        BoxEvents.Click();
}
void BannerBox::Form_DblClick()
{
    if (BoxEvents.DblClick)
        BoxEvents.DblClick();
}

namespace bannerbox {

// An empty or unknown setting gives 0. "Rotation" gives -1, which ArrangementFor has no case for,
// so that heading is not animated.
int HeadingStyleFor(const QString& setting)
{
    if (setting == QLatin1String("Rotation"))
        return -1;
    if (setting == QLatin1String("Random"))
        return 1;
    if (setting == QLatin1String("Up Down"))
        return 2;
    if (setting == QLatin1String("Bend Down"))
        return 3;
    if (setting == QLatin1String("Bend Up"))
        return 4;
    return 0;
}

// Returns base top, amplitude and mode for AnimateControlArray; any style outside 0 to 5 gives
// nothing. For example, style 4 with firstTop 500 gives base 3500, amplitude -3000 and mode 3: the
// same mode as style 3, but starting 3000 lower and moving the other way.
std::optional<Arrangement> ArrangementFor(int style, int firstTop)
{
    switch (style) {
    case 0:
        return Arrangement{firstTop, 0, 0};
    case 1:
        return Arrangement{firstTop, 1000, 1};
    case 2:
        return Arrangement{firstTop, 1000, 2};
    case 3:
        return Arrangement{firstTop, 3000, 3};
    case 4:
        return Arrangement{firstTop + 3000, -3000, 3};
    case 5:
        return Arrangement{firstTop, 1000, 4};
    default:
        return std::nullopt;
    }
}

// The title grows with the frame and is capped at 200. For example, a width of 12000 gives 30,
// while 100000 would give 250 and is cut to 200.
double TitleFontSize(double frameWidth) { return std::min(frameWidth / 400, 200.0); }

// Left edge that centres a width in the frame. For example, a frame of 12000 and a label of 3000
// give 6000 - 1500 = 4500.
double CentredLeft(double frameWidth, double width) { return frameWidth / 2 - width / 2; }

} // namespace bannerbox

// The backdrop is read once, from Images/Backdrop.jpg under the program folder, and kept in
// banner_ so that each layout can stretch it again from the original. Clicks and mouse moves on
// the picture go to its own handlers.
void frmMain::BuildBanner()
{
    picMain = new BannerBox(&ClientArea());
    picMain->setObjectName(QStringLiteral("picMain"));
    banner_->Backdrop = platform::Picture::FromFile(appinfo::ProgramFolder() + QStringLiteral("/Images/Backdrop.jpg"));
    picMain->surface.SetPicture(banner_->Backdrop);
    picMain->BoxEvents.Click = [this] { picMain_Click(); };
    picMain->BoxEvents.DblClick = [this] { picMain_DblClick(); };
    picMain->BoxEvents.MouseDown = [this](int b, int s, float x, float y) { picMain_MouseDown(b, s, x, y); };
    picMain->BoxEvents.MouseMove = [this](int b, int s, float x, float y) { picMain_MouseMove(b, s, x, y); };
    platform::MouseHandlers& img = picMain->imgMain.Events;
    img.Click = [this] { imgMain_Click(); };
    // The picture fills the box: a double click on it is one on the box.
    img.DblClick = [this] { picMain_DblClick(); };
    img.MouseDown = [this](int b, int s, float x, float y) { imgMain_MouseDown(b, s, x, y); };
    img.MouseMove = [this](int b, int s, float x, float y) { imgMain_MouseMove(b, s, x, y); };
    picMain->lblMaker.Events.Click = [this] { lblMaker_Click(); };
    // The frame receives the client area's events through its own event filter.
    ClientArea().installEventFilter(this);
}

// Raising the box only when showing it keeps it above the client area's other children. The labels
// are switched on their own, and each header index up to UBound is checked with Exists before it
// is used.
void frmMain::ShowBanner(bool show)
{
    picMain->setVisible(show);
    if (show)
        picMain->raise();
    picMain->lblVersionLocation.SetVisible(show);
    picMain->lblMaker.SetVisible(show);
    for (int i = 1; i <= picMain->lblHeaderChar.UBound(); ++i)
        if (picMain->lblHeaderChar.Exists(i))
            picMain->lblHeaderChar(i).SetVisible(show);
}

// Nothing is laid out while the frame is minimised. The box is made 1000 taller than the frame.
void frmMain::LayoutBackground()
{
    if (WindowState() == platform::vbMinimized)
        return;
    mduLib::Step([&] { PaintClientBackground(); });
    BannerBox& box = *picMain;
    mduLib::Step([&] { box.Move(0, 0, Width(), Height() + 1000); });
    mduLib::Step([&] {
        // Stretched from the original each time: a stretched copy would lose more on every resize.
        box.surface.Move(0, 0, box.ScaleWidth(), box.ScaleHeight());
        box.surface.SetPicture(banner_->Backdrop);
        mduUILib::FitPictureToBox(box.surface);
        box.surface.ZOrder(1);
    });
    mduLib::Step([&] {
        box.imgMain.Move(0, 0, box.Width(), box.Height());
        box.imgMain.SetPicture(banner_->BackgroundPicture);
        box.imgMain.ZOrder(1);
        box.surface.ZOrder(1);
    });
}

// With no background picture, or a viewport of no size, the client area is just filled with the
// colour.
void frmMain::PaintClientBackground()
{
    // The frame's picture stands in the client area's top left corner at its own size,
    // the background colour around it; the banner, when shown, lies over both.
    const QColor colour = platform::ColorFromValue(BackColor());
    const QSize size = ClientArea().viewport()->size();
    if (banner_->BackgroundPicture.IsEmpty() || size.isEmpty()) {
        ClientArea().setBackground(colour);
        return;
    }
    QPixmap area(size);
    area.fill(colour);
    // Decoded for this drawing only, and only the part the area shows is drawn: a painter
    // may turn the whole picture into its own format first.
    QImage shown = banner_->BackgroundPicture.Whole();
    // Clips the picture to the viewport. For example, a 2000x1500 picture in a 1200x800 viewport
    // is cut to 1200x800; a picture smaller than the viewport keeps its size, and the colour shows
    // around it.
    shown = shown.copy(shown.rect() & QRect(QPoint(0, 0), size));
    QPainter p(&area);
    p.drawImage(0, 0, shown);
    p.end();
    ClientArea().setBackground(area);
}

// Label 1 is first given the whole title, auto-sized and centred, so its left edge becomes the
// left of the centred title. BuildHeaderLetters then cuts its caption down to the first letter and
// puts each following letter after the one before. The maker line is placed under the version
// line, so the version line must be placed first.
void frmMain::LayoutBanner()
{
    BannerBox& box = *picMain;
    const double w = Width();
    platform::Label& first = box.lblHeaderChar(1);
    first.SetFontSize(bannerbox::TitleFontSize(w));
    first.SetTop(bannerbox::kTitleTop);
    first.SetCaption(QLatin1String(bannerbox::kTitle));
    first.SetAutoSize(true);
    first.SetLeft(static_cast<float>(bannerbox::CentredLeft(w, first.Width())));
    box.lblVersionLocation.SetTop(bannerbox::kSecondLineTop);
    box.lblVersionLocation.SetLeft(static_cast<float>(bannerbox::CentredLeft(w, box.lblVersionLocation.Width())));
    box.lblMaker.SetTop(box.lblVersionLocation.Top() + box.lblVersionLocation.Height());
    box.lblMaker.SetLeft(static_cast<float>(bannerbox::CentredLeft(w, box.lblMaker.Width())));
    BuildHeaderLetters();
}

// Labels are loaded only for indices not yet present and are never unloaded. Each letter's left is
// the previous label's left plus its auto-sized width, while letter 1 keeps the place LayoutBanner
// gave it.
void frmMain::BuildHeaderLetters()
{
    BannerBox& box = *picMain;
    const QString title = QLatin1String(bannerbox::kTitle);
    platform::Label& first = box.lblHeaderChar(1);
    for (int i = 1; i <= title.size(); ++i) {
        if (box.lblHeaderChar.UBound() < i)
            box.lblHeaderChar.Load(i);
        platform::Label& letter = box.lblHeaderChar(i);
        letter.ZOrder(0);
        letter.SetAutoSize(true);
        letter.SetFontBold(true);
        letter.SetFontName(first.Font().Name);
        letter.SetFontSize(first.Font().Size);
        // The labels count from 1 and QString counts from 0, hence i - 1.
        letter.SetCaption(title.mid(i - 1, 1));
        if (i == 1)
            continue;
        const platform::Label& before = box.lblHeaderChar(i - 1);
        letter.SetLeft(before.Left() + before.Width());
    }
    AnimateHeading(0);
}

int frmMain::GetHeadingVariation() const
{
    return bannerbox::HeadingStyleFor(mduLib::GetProp(QStringLiteral("Heading Variation"), CentralSettings()));
}

// Style 5 makes a random choice first. In every case the letters then get random fore colours
// picked against the frame's back colour.
void frmMain::AnimateHeading(int delay)
{
    const int style = GetHeadingVariation();
    if (style == 5)
        AnimateHeadingRandom(delay);
    else
        AnimateHeadingStyle(style, delay);
    mduUILib::RandomForeColors(picMain->lblHeaderChar, BackColor());
}

void frmMain::AnimateHeadingRandom(int delay)
{
    // Scales the random fraction to a style number. For example, 0.43 gives floor(3.15) = 3.
    const int style = static_cast<int>(std::floor(mduUILib::detail::RandomFraction() * 5 + 1));
    AnimateHeadingStyle(style, delay);
}

void frmMain::AnimateHeadingStyle(int style, int delay)
{
    // The first letter's top, floored, becomes the arrangement's base. All four values are
    // narrowed to qint16 for the call.
    const int firstTop = static_cast<int>(std::floor(picMain->lblHeaderChar(1).Top()));
    if (const auto a = bannerbox::ArrangementFor(style, firstTop))
        mduUILib::AnimateControlArray(picMain->lblHeaderChar, static_cast<qint16>(a->base),
                                      static_cast<qint16>(a->amplitude), static_cast<qint16>(delay),
                                      static_cast<qint16>(a->mode));
}
