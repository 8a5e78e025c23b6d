// Windows on a real X display with a window manager that frames them after they are
// mapped: each native window has the size its widget paints, what the screen shows at the
// bottom of each dialog, under the buttons, is what the dialog draws, the calendar's choosers
// stand in front of the property editor kept on top, a window framed while its program is
// busy still gets its outer size, and a see-through calendar shows what it draws and, where
// that is pure white, what lies behind it.
#include "core/settings_store.h"
#include "editors/dialogs/date_manager.h"
#include "editors/dialogs/folder_picker.h"
#include "editors/dialogs/property_editor.h"
#include "support/running_calendar.h"
#include "ui/common_dialog.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/twips.h"
#include "ui/window_shape.h"
#include "x11/shown_on_x.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using testsupport::ShownOnX;
using testsupport::WaitOnX;

namespace {

// The X window's own inner size, as the server has it.
QSize NativeSize(QWidget* w)
{
    QProcess p;
    // The window handle's id: the widget's own may name a native window made before.
    p.start("xdotool", {"getwindowgeometry", "--shell", QString::number(w->windowHandle()->winId())});
    p.waitForFinished();
    const QByteArray out = p.readAllStandardOutput();
    QSize s;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("WIDTH="))
            s.setWidth(line.mid(6).toInt());
        else if (line.startsWith("HEIGHT="))
            s.setHeight(line.mid(7).toInt());
    }
    if (!s.isValid())
        ADD_FAILURE() << "xdotool: " << out.toStdString() << p.readAllStandardError().toStdString();
    return s;
}

// The X window's corner on the screen, as the server has it.
QPoint NativePosition(QWidget& w)
{
    QProcess p;
    p.start("xdotool", {"getwindowgeometry", "--shell", QString::number(w.windowHandle()->winId())});
    p.waitForFinished();
    QPoint at(-1, -1);
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("X="))
            at.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            at.setY(line.mid(2).toInt());
    }
    return at;
}

// The window manager's clients in their stacking order, the lowest first.
QList<WId> Stacking()
{
    QProcess p;
    p.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    p.waitForFinished();
    QList<WId> ids;
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype hash = out.indexOf('#');
    for (const QByteArray& id : out.mid(hash + 1).split(','))
        if (const WId n = id.trimmed().toULongLong(nullptr, 16))
            ids << n;
    return ids;
}

// Whether the window manager stacks upper above lower (it may take a moment to do so).
bool StandsAbove(QWidget* upper, QWidget* lower)
{
    const WId up = upper->windowHandle()->winId(), low = lower->windowHandle()->winId();
    return WaitOnX(
        [&] {
            const QList<WId> s = Stacking();
            return s.contains(low) && s.indexOf(up) > s.indexOf(low);
        },
        5000);
}

// Pixels of the bottom rows that differ between the screen and the widget's own drawing.
int DifferingBottomPixels(QWidget* w, int rows)
{
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), w->width(), w->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = std::max(0, w->height() - rows); y < w->height(); ++y)
        for (int x = 0; x < w->width(); ++x) {
            const QColor a = drawn.pixelColor(x, y), b = shown.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24)
                ++differing;
        }
    return differing;
}

// Waits until the form's hold on its outer rectangle has ended: from then on nothing of
// the program moves or resizes the window by itself.
void WaitForTheHoldsEnd(platform::Form& form)
{
    EXPECT_TRUE(WaitOnX([&] { return !form.IsBeingFramed(); })) << "the hold did not end";
}

// Pixels of the widget's area (all of it when empty) where the screen does not show what the
// widget draws; with behind, where it draws pure white the screen shows that colour instead:
// the shape the server has of the window and the pixels it was given, against the drawing.
int SeeThroughMismatches(QWidget& w, std::optional<QRgb> behind, QRect area = {})
{
    if (area.isEmpty())
        area = w.rect();
    const QImage drawn = w.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = w.mapToGlobal(area.topLeft());
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return area.width() * area.height();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb d = drawn.pixel(x, y) & 0xFFFFFFu;
            const QRgb expected = d == 0xFFFFFFu && behind ? *behind & 0xFFFFFFu : d;
            differing += (shown.pixel(x, y) & 0xFFFFFFu) != expected;
        }
    return differing;
}

// A green window under every other, so that what a see-through window leaves out shows.
class GreenDesktop : public QWidget {
public:
    static constexpr QRgb kGreen = 0xFF00A000;
    GreenDesktop() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(kGreen));
        setPalette(p);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        show();
    }
};

class DialogsOnX : public testsupport::RunningCalendarTest {
protected:
    // Settles the window manager's framing and the repaint that follows it.
    void Settle(QWidget* w)
    {
        ASSERT_TRUE(ShownOnX(w));
        if (auto* form = dynamic_cast<platform::Form*>(w))
            WaitForTheHoldsEnd(*form);
        QTest::qWait(600);
    }
    // A calendar in front, ticking each second, without title bar and border, on the
    // background "Transparent".
    testsupport::TestCalendar& OpenSeeThrough()
    {
        testsupport::TestCalendar& w = Open();
        mduLib::SetProp("Clock Format", "hh:mm:ss", w.Properties());
        w.ApplySetting("Window Title Bar", "No", "");
        w.ApplySetting("Window Border", "No Border", "");
        w.ApplySetting("Window Background Colours", "Transparent", "");
        w.raise();
        Settle(&w);
        return w;
    }
    void ExpectDrawnToTheBottom(QWidget* w, const char* what)
    {
        Settle(w);
        EXPECT_EQ(NativeSize(w), w->size()) << what;
        const int rows = 40;
        EXPECT_LT(DifferingBottomPixels(w, rows), w->width() * rows / 50) << what << ": an unpainted band";
    }
};

} // namespace

TEST_F(DialogsOnX, EachDialogIsDrawnDownToItsBottomEdge)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    testsupport::TestCalendar& w = Open();
    ASSERT_TRUE(ShownOnX(&w));

    frmDateManager& dates = frmDateManager::Default();
    dates.ShowCalendarDate(&w, w.lblYear.Caption());
    ASSERT_NE(dates.Window(), nullptr);
    ExpectDrawnToTheBottom(dates.Window(), "date manager");
    dates.Unload();

    // The property editor from its first and its second opening.
    for (const char* what : {"property editor", "property editor opened again"}) {
        frmProperties& props = frmProperties::Default();
        props.ShowProperty(&w, w.Caption());
        ASSERT_NE(props.Window(), nullptr);
        ExpectDrawnToTheBottom(props.Window(), what);
        props.Unload();
        QTest::qWait(100);
    }

    const QString pictures = Path("pictures");
    QDir().mkpath(pictures);
    frmFolder& picker = frmFolder::Default();
    picker.GetFile(pictures, &w, "*.jpg");
    ExpectDrawnToTheBottom(&picker, "folder picker");
    picker.Unload();
}

// While the property editor stands beside the calendar, kept on top, the calendar's font,
// colour and file choosers stand in front of it, and the box a file chooser asks itself (a
// file name that does not exist) in front of the chooser.
TEST_F(DialogsOnX, TheCalendarsChoosersStandInFrontOfThePropertyEditor)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    testsupport::TestCalendar& w = Open();
    ASSERT_TRUE(ShownOnX(&w));
    frmProperties& props = frmProperties::Default();
    props.ShowProperty(&w, w.Caption());
    QWidget* editor = props.Window();
    ASSERT_NE(editor, nullptr);
    Settle(editor);
    ASSERT_TRUE(StandsAbove(editor, &w));

    const struct {
        const char* what;
        bool (platform::CommonDialog::*show)();
        bool asksForAMissingFile;
    } choosers[] = {
        {"font chooser", &platform::CommonDialog::ShowFont, false},
        {"colour chooser", &platform::CommonDialog::ShowColor, false},
        {"file chooser", &platform::CommonDialog::ShowOpen, true},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(c.what);
        w.objDialog.InitDir = ProgramFolder();
        w.objDialog.FileName.clear();
        QPointer<QDialog> chooser;
        bool busy = false, chooserSeen = false, boxSeen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (busy || !modal)
                return;
            busy = true;
            if (!chooser) {
                chooser = modal;
                chooserSeen = true;
                EXPECT_TRUE(ShownOnX(chooser));
                EXPECT_TRUE(StandsAbove(chooser, editor)) << "the editor covers the chooser";
                if (auto* name = chooser->findChild<QLineEdit*>("fileNameEdit"); name && c.asksForAMissingFile) {
                    name->setText("no such picture.jpg");
                    // Returns before the box the chooser opens runs its own loop.
                    QMetaObject::invokeMethod(
                        name, [name] { QTest::keyClick(name, Qt::Key_Return); }, Qt::QueuedConnection);
                } else {
                    chooser->reject();
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxSeen = true;
                EXPECT_TRUE(ShownOnX(box));
                EXPECT_TRUE(StandsAbove(box, chooser)) << "the chooser covers its own box";
                box->reject();
            } else {
                modal->reject();
            }
            busy = false;
        });
        poll.start(50);
        EXPECT_FALSE((w.objDialog.*c.show)());
        EXPECT_TRUE(chooserSeen);
        EXPECT_EQ(boxSeen, c.asksForAMissingFile);
    }
    props.Unload();
}

TEST_F(DialogsOnX, ASeeThroughCalendarShowsItsDrawingAndWhatLiesBehindItEachSecond)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The pointer away from the calendar, whose day balloons would cover it.
    QCursor::setPos(0, 0);
    const QRgb green = GreenDesktop::kGreen;
    GreenDesktop behind;
    ASSERT_TRUE(ShownOnX(&behind));

    testsupport::TestCalendar& w = OpenSeeThrough();
    ASSERT_TRUE(w.IsTransparentWindow());
    EXPECT_TRUE(WaitOnX([&] { return SeeThroughMismatches(w, green) == 0; }, 5000))
        << SeeThroughMismatches(w, green) << " pixels";
    // Digits of every width, one second apart and a minute and an hour on.
    for (int seconds : {1, 1, 1, 7, 60, 3600}) {
        clock_.AdvanceSeconds(seconds);
        const QString before = w.lblClock.Caption();
        // A late frame event from the window manager can leave a re-layout for the first ticks.
        for (int tick = 0; tick < 5 && w.lblClock.Caption() == before; ++tick)
            w.Timer1_Timer();
        ASSERT_NE(w.lblClock.Caption(), before);
        EXPECT_TRUE(WaitOnX([&] { return SeeThroughMismatches(w, green) == 0; }, 5000))
            << w.lblClock.Caption().toStdString() << ": " << SeeThroughMismatches(w, green) << " pixels";
    }
}

// The note editor of a see-through calendar is white, the colour key, and still shows on
// the screen, and a user's double click in it (from the X server) stores the note.
TEST_F(DialogsOnX, ASeeThroughCalendarsNoteEditorShowsAndTakesItsDoubleClick)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QCursor::setPos(0, 0);
    GreenDesktop behind;
    ASSERT_TRUE(ShownOnX(&behind));
    testsupport::TestCalendar& w = OpenSeeThrough();
    ASSERT_TRUE(w.IsTransparentWindow());
    const QDate day(2026, 12, 16);
    w.lblDate_DblClick(testsupport::CellOf(w, day));
    ASSERT_TRUE(w.txtMsg.Visible());
    QTest::keyClicks(w.txtMsg.Editor(), "Dentist at 9");
    const QWidget* editor = w.txtMsg.Widget();
    const QRect area(editor->mapTo(&w, QPoint()), editor->size());
    EXPECT_TRUE(WaitOnX([&] { return SeeThroughMismatches(w, std::nullopt, area) == 0; }, 5000))
        << SeeThroughMismatches(w, std::nullopt, area) << " pixels of the editor show something else";

    const QPoint at = w.mapToGlobal(area.center());
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                            "click", "--repeat", "2", "--delay", "80", "1"}),
              0);
    EXPECT_TRUE(WaitOnX([&] { return !w.txtMsg.Visible(); }, 5000)) << "the double click went elsewhere";
    EXPECT_EQ(w.GetActivity(conv::DateText(day)), "Dentist at 9");
}

// A change of the stacking (and perhaps of the title bar) makes the window anew on the X
// server: the new window is shaped too, though what it draws, and so its see-through area,
// is the same.
TEST(WindowOnX, ASeeThroughWindowMadeAnewIsShapedAgain)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QCursor::setPos(0, 0);
    GreenDesktop behind;
    ASSERT_TRUE(ShownOnX(&behind));
    platform::Form form("frmSeeThrough");
    form.SetBackColor(0xFFFFFF);
    form.Move(1500, 1500, 4500, 3000);
    platform::Label box(&form, "lblBox");
    box.Move(300, 300, 1200, 900);
    box.SetBackStyle(1);
    box.SetBackColor(0x0000FF);
    mduAPILib::SetCaptionStyle(form, true, true);
    form.Show();
    ASSERT_TRUE(ShownOnX(&form));
    mduAPILib::MakeWhiteTransparent(form);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a title bar", [&] { mduAPILib::SetCaptionStyle(form, false, false); }},
        {"no title bar", [&] { mduAPILib::SetCaptionStyle(form, true, true); }},
        {"kept on top", [&] { mduAPILib::SetTopMostNow(form); }},
        {"back in the ordinary layer",
         [&] {
             bool onTop = false;
             mduUILib::SetTopMost(form, onTop);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_TRUE(ShownOnX(&form));
        WaitForTheHoldsEnd(form);
        EXPECT_TRUE(WaitOnX([&] { return SeeThroughMismatches(form, GreenDesktop::kGreen) == 0; }, 5000))
            << SeeThroughMismatches(form, GreenDesktop::kGreen) << " pixels";
    }
}

TEST(WindowOnX, AWindowFramedWhileItsProgramIsBusyGetsItsOuterSize)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (int busyMs : {0, 400, 2500}) {
        platform::Form form("frmBusy");
        form.Move(1500, 1500, 5400, 7800);
        form.Show();
        // The program is busy (a slow disk, a long load) while the desktop frames the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
        ASSERT_TRUE(ShownOnX(&form)) << "busy " << busyMs << " ms";
        WaitForTheHoldsEnd(form);
        QTest::qWait(300); // the window manager's answer to the last correction
        QWindow* handle = form.windowHandle();
        ASSERT_NE(handle, nullptr);
        ASSERT_FALSE(handle->frameMargins().isNull()) << "no window manager framed the window";
        EXPECT_EQ(handle->frameGeometry().size(), QSize(platform::TwipsToPixelsX(5400), platform::TwipsToPixelsY(7800)))
            << "busy " << busyMs << " ms";
        EXPECT_EQ(NativeSize(&form), form.size()) << "busy " << busyMs << " ms";
    }
}

TEST(WindowOnX, AWindowTheUserMovedWhileItsProgramWasBusyStaysWhereTheUserPutIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    platform::Form form("frmMovedWhileBusy");
    form.Move(1500, 1500, 5400, 7800);
    form.Show();
    const QString id = QString::number(form.windowHandle()->winId());
    QTemporaryDir scratch;
    const QString droppedMark = scratch.filePath("dropped");
    // Once the window manager has framed the window (and a moment later) the user drags it
    // (Alt and the left button, the window manager's move) 300 pixels right and 200 down,
    // while the program is still busy.
    QProcess::startDetached("bash", {"-c", "for i in $(seq 300); do xwininfo -id " + id +
                                               " | grep -q IsViewable && xprop -id " + id +
                                               " _NET_FRAME_EXTENTS | grep -q = && break; sleep 0.1; done; sleep 0.5; "
                                               "eval $(xdotool getwindowgeometry --shell " +
                                               id +
                                               "); xdotool mousemove $((X + 60)) $((Y + 60)) keydown alt mousedown 1 "
                                               "sleep 0.2 mousemove $((X + 210)) $((Y + 160)) sleep 0.2 "
                                               "mousemove $((X + 360)) $((Y + 260)) sleep 0.2 mouseup 1 keyup alt; "
                                               "touch '" +
                                               droppedMark + "'"});
    // The program stays busy until the user has let go and the window manager has put the
    // window where it was dropped (it stands still), and past the first moments after the
    // show, in which the program still puts its window back where it asked.
    QElapsedTimer busy;
    busy.start();
    while (!QFileInfo::exists(droppedMark) && busy.elapsed() < testsupport::kOnXTimeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QFileInfo::exists(droppedMark)) << "the drag did not end within " << busy.elapsed() << " ms";
    QPoint dropped = NativePosition(form);
    for (QPoint before(-1, -1); dropped != before && busy.elapsed() < testsupport::kOnXTimeoutMs;) {
        before = dropped;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        dropped = NativePosition(form);
    }
    while (busy.elapsed() < 3000)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GT(dropped.x(), 250) << "the drag did not move the window";
    // The program runs again; once its hold has ended nothing of it moves the window.
    WaitForTheHoldsEnd(form);
    QTest::qWait(300);
    const QPoint after = NativePosition(form);
    EXPECT_EQ(after, dropped) << "the user's move was undone: now at " << after.x() << "," << after.y()
                              << ", dropped at " << dropped.x() << "," << dropped.y();
}
