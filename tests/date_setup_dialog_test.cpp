/*
 * Tests the date caption dialog through its shared default instance: where it opens relative to
 * the pointer, which ways of closing it give the typed texts back, how Enter and Escape behave,
 * when it is kept on top, that timers keep ticking while it waits, and that its labels fit their
 * text. ShowMe blocks until the dialog closes. Each test that shows the dialog therefore first
 * queues its actions with a zero-delay single-shot timer, and those actions run once the dialog's
 * event loop is turning.
 */
#include "editors/dialogs/date_setup_dialog.h"
#include "support/kept_on_top.h"
#include "support/test_folders.h"
#include "ui/timer.h"
#include "ui/twips.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// These are the four ways the tests close the dialog; of them, only Set is expected to make ShowMe
// report success.
enum class Close { Set, Cancel, DoubleClick, CloseBox };

// Runs the closing action once the dialog is up, after typing the texts.
void CloseWith(Close how, const QString& caption, const QString& message)
{
    // The closing action must be queued before ShowMe is called, because the dialog is only up,
    // and Default only hands back the visible dialog, once ShowMe is running.
    QTimer::singleShot(0, [=] {
        frmDateSetup& d = frmDateSetup::Default();
        d.txtCaption.SetText(caption);
        d.txtMsg.SetText(message);
        switch (how) {
        case Close::Set:
            QTest::mouseClick(d.cmdButton(0).Widget(), Qt::LeftButton);
            break;
        case Close::Cancel:
            QTest::mouseClick(d.cmdButton(1).Widget(), Qt::LeftButton);
            break;
        case Close::DoubleClick:
            QTest::mouseDClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(3, 100)); // background
            break;
        case Close::CloseBox:
            d.close();
            break;
        }
    });
}
} // namespace

class DateSetupDialog : public testsupport::ProgramFolderTest {};

TEST_F(DateSetupDialog, TheDialogStandsNearThePointerOnItsScreen)
{
    // All sizes are in twips. The cases expect the dialog's corner 2800 to the left of and 1500
    // above the pointer, then pulled into the screen: at least 10 in from its left and top edges,
    // and no further than the far edge less the dialog size. For example, pointer (28700, 16100)
    // gives (25900, 14600), which is past 25100 and 12800, so the far-edge limits win.
    const QSizeF dialog(3700, 3400);
    const QRectF screen(0, 0, 28800, 16200);
    const QRectF right(28800, 0, 28800, 16200);
    const struct {
        QPointF pointer;
        QRectF screen;
        QPointF expected;
    } cases[] = {
        {{5000, 4000}, screen, {2200, 2500}},
        {{1510, 1510}, screen, {10, 10}},
        {{2810, 1400}, screen, {10, 10}},
        {{2811, 1511}, screen, {11, 11}},
        {{28700, 16100}, screen, {28800 - 3700, 16200 - 3400}}, // kept inside the far edges
        {{29000, 500}, right, {28810, 10}},                     // a second screen's own margin
        {{40000, 8000}, right, {37200, 6500}},
        {{2000, 2000}, QRectF(0, 0, 3000, 3000), {10, 10}}, // a screen smaller than the dialog
    };
    // On a second screen the margin is counted from that screen's own left edge, so 29000 - 2800
    // is raised to 28810. On a screen smaller than the dialog the margin wins over the far edge:
    // 2000 - 2800 becomes 10 even though 3000 - 3700 is negative.
    for (const auto& c : cases) {
        const QPointF at = frmDateSetup::PlaceNearPointer(c.pointer, dialog, c.screen);
        // The streamed pointer coordinates name the failing case in the output.
        EXPECT_EQ(at, c.expected) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST_F(DateSetupDialog, OnlySetReturnsTheTexts)
{
    const struct {
        Close how;
        const char *caption, *message;
        bool result;
    } cases[] = {
        {Close::Set, "New caption", "New\r\nmessage", true},
        {Close::DoubleClick, "Edited", "Edited", false}, // right after a "Set"
        {Close::Set, "", "", true},
        {Close::CloseBox, "Edited", "Edited", false},
        {Close::Cancel, "Edited", "Edited", false},
    };
    frmDateSetup& dialog = frmDateSetup::Default();
    // Default returns the same instance on every call, so all cases reuse one dialog, and that
    // dialog has to unload itself between shows.
    EXPECT_EQ(&dialog, &frmDateSetup::Default());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The old texts are reset on each pass. The returned texts are checked only when ShowMe
        // returns true; the other cases check only the result.
        QString caption = "Old caption", message = "Old message";
        CloseWith(c.how, c.caption, c.message);
        const bool result = dialog.ShowMe(caption, message, 0);
        EXPECT_EQ(result, c.result);
        if (result) {
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(message, c.message);
        }
        // After every kind of close the dialog is neither shown nor loaded, so the next ShowMe
        // starts from scratch.
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_FALSE(dialog.IsLoaded()); // it unloads itself
    }
}

TEST_F(DateSetupDialog, OpensAtThePointerAndIgnoresEnterAndEsc)
{
    frmDateSetup& dialog = frmDateSetup::Default();
    QCursor::setPos(400, 300);
    // Twips per pixel turn the pointer position, which is set in pixels, into the twips that Left
    // and Top report. The expected corner is that position less 2800 across and 1500 down.
    const double tx = platform::TwipsPerPixelX(), ty = platform::TwipsPerPixelY();
    float left = 0, top = 0;
    bool stillShown = false, captionFocused = false;
    QString typed;
    // The queued action reads the position and focus as soon as the dialog shows, then presses
    // Return and Escape in the caption box and Escape on the dialog itself. The dialog must stay
    // up through all three, and Return in the message box must insert a CRLF break rather than
    // close it.
    QTimer::singleShot(0, [&] {
        left = dialog.Left();
        top = dialog.Top();
        captionFocused = dialog.focusWidget() == dialog.txtCaption.Widget();
        QTest::keyClick(dialog.txtCaption.Widget(), Qt::Key_Return);
        QTest::keyClick(dialog.txtCaption.Widget(), Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.txtMsg.SetFocus();
        QTest::keyClicks(dialog.txtMsg.Widget(), "one");
        QTest::keyClick(dialog.txtMsg.Widget(), Qt::Key_Return);
        QTest::keyClicks(dialog.txtMsg.Widget(), "two");
        stillShown = dialog.IsShown();
        typed = dialog.txtMsg.Text();
        QTest::mouseClick(dialog.cmdButton(0).Widget(), Qt::LeftButton);
    });
    QString caption = "Day", message;
    // The title set beforehand survives ShowMe. The caption argument comes back as it went in
    // because its box is never edited.
    dialog.SetCaption("Set 2026-03-15");
    EXPECT_TRUE(dialog.ShowMe(caption, message, 1));
    EXPECT_FLOAT_EQ(left, static_cast<float>(400 * tx - 2800));
    EXPECT_FLOAT_EQ(top, static_cast<float>(300 * ty - 1500));
    EXPECT_TRUE(captionFocused);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(typed, "one\r\ntwo");
    EXPECT_EQ(message, "one\r\ntwo");
    EXPECT_EQ(caption, "Day");
    EXPECT_EQ(dialog.Caption(), "Set 2026-03-15");
}

// Opened over a window kept on top, or while another window of the program is kept on top
// (the property editor beside the calendar), the dialog is kept on top too, or it opens
// behind that window; otherwise it is an ordinary one again.
TEST_F(DateSetupDialog, WhileAWindowOfTheProgramIsKeptOnTopTheDialogIsKeptOnTop)
{
    frmDateSetup& dialog = frmDateSetup::Default();
    for (const auto& c : testsupport::kKeptOnTopCases) {
        SCOPED_TRACE(c.what);
        QWidget calendar, editor;
        testsupport::ShowOwnerAndOther(c, calendar, editor);
        calendar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
        // The flag starts as the opposite of the expected value, so the test fails if the queued
        // check never runs.
        bool onTop = !c.expectOnTop;
        QTimer::singleShot(0, [&] {
            onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::mouseClick(dialog.cmdButton(1).Widget(), Qt::LeftButton);
        });
        QString caption, message;
        // Cancel closes the dialog on each pass; only the flag read while it was shown matters.
        dialog.ShowMe(caption, message, 0);
        EXPECT_EQ(onTop, c.expectOnTop);
    }
}

TEST_F(DateSetupDialog, TimersKeepRunningWhileTheDialogWaits)
{
    // This test needs real timers. Manual mode is restored at the end so later tests get
    // hand-fired timers again.
    platform::Timer::SetManualMode(false);
    frmDateSetup& dialog = frmDateSetup::Default();
    int ticks = 0;
    platform::Timer timer(nullptr, 1, true);
    timer.OnTimer = [&] {
        // The third tick clicks Set from inside the timer handler, which can only happen if timers
        // tick during the modal wait.
        if (++ticks == 3)
            QTest::mouseClick(dialog.cmdButton(0).Widget(), Qt::LeftButton);
    };
    // Should the timer never tick, the dialog is cancelled rather than left waiting.
    QTimer fallback;
    fallback.setSingleShot(true);
    // Closing from the fallback makes ShowMe return false, so a timer that never ticks fails the
    // expectation instead of hanging the run.
    QObject::connect(&fallback, &QTimer::timeout, &dialog, [&] { dialog.close(); });
    fallback.start(20000);
    QString caption = "c", message = "m";
    EXPECT_TRUE(dialog.ShowMe(caption, message, 0));
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    platform::Timer::SetManualMode(true);
}

TEST_F(DateSetupDialog, TheLabelsAreNeverNarrowerThanTheirText)
{
    // The designed 975 twips cut "Date Caption:" in wider fonts.
    frmDateSetup& dialog = frmDateSetup::Default();
    for (int i : {0, 1}) {
        const platform::Label& label = dialog.Label1(i);
        SCOPED_TRACE(label.Caption().toStdString());
        // Half a twip of slack allows for rounding between the stored width and the fitted width.
        EXPECT_GE(label.Width() + 0.5f, label.FittedWidth(label.Caption()));
    }
}
