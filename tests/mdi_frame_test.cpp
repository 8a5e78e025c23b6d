// Child windows in a frame: their twips geometry is their sub-window's in the frame's
// client area, the user's moves come back, closing unloads them, and the frame arranges
// only what is shown; its background reports mouse buttons as every form does.
#include "ui/mdi_frame.h"
#include "ui/twips.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A child form that counts Form_Unload and Form_Resize calls; setting refuse makes every unload
// cancel.
struct Child : platform::Form {
    Child() : Form(QStringLiteral("frmChild")) {}
    int unloads = 0;
    int resizes = 0;
    bool refuse = false;

protected:
    void Form_Unload(int& cancel) override
    {
        ++unloads;
        // A nonzero cancel keeps the form loaded, so its sub-window stays open and it is not
        // deleted.
        cancel = refuse ? 1 : 0;
    }
    void Form_Resize() override { ++resizes; }
};

struct Frame : platform::MDIForm {
    // A 12000 by 9000 twip frame, shown, so its MDI area has a viewport for the children.
    Frame() : MDIForm(QStringLiteral("frmFrame"))
    {
        Move(0, 0, 12000, 9000);
        Show();
    }
};

// Closed children are deleted later; flushing the deferred deletes lets a QPointer show whether
// the child is gone.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

TEST(MdiFrame, AChildsGeometryIsItsSubWindowsInTheClientArea)
{
    Frame frame;
    auto* child = new Child;
    // AddChild makes the form an MDI child, placed in its own sub-window in the frame's client
    // area.
    frame.AddChild(*child);
    EXPECT_TRUE(child->MDIChild());
    child->EnsureLoaded();
    child->Move(1500, 750, 6000, 4500);
    child->Show();
    QMdiSubWindow* sub = child->MDISubWindow();
    // At 15 twips a pixel, the twip rectangle 1500, 750, 6000, 4500 becomes the sub-window
    // rectangle 100, 50, 400, 300.
    EXPECT_EQ(sub->geometry(), QRect(100, 50, 400, 300));
    EXPECT_TRUE(child->Visible());
    // The client area is what the sub-window's frame leaves.
    const QMargins m = sub->contentsMargins();
    // ScaleWidth is the inner width, the outer 6000 twips less the sub-window's left and right
    // margins converted to twips, within a twip of rounding.
    EXPECT_NEAR(child->ScaleWidth(), 6000 - platform::PixelsToTwipsX(m.left() + m.right()), 1);

    // The user moves and sizes the sub-window.
    sub->setGeometry(200, 100, 500, 350);
    EXPECT_FLOAT_EQ(child->Left(), 3000);
    EXPECT_FLOAT_EQ(child->Top(), 1500);
    EXPECT_FLOAT_EQ(child->Width(), 7500);
    EXPECT_GT(child->resizes, 0);

    child->Hide();
    EXPECT_FALSE(child->Visible());
    // A state set while hidden is stored and not applied until Show, so the sub-window stays
    // hidden.
    child->SetWindowState(platform::vbMinimized); // taken when it is shown again
    EXPECT_FALSE(sub->isVisible());
    child->Show();
    EXPECT_TRUE(sub->isMinimized());
}

// Minimised or maximised by its sub-window's title bar, a child keeps its normal size as
// its size while minimised (not the minimised bar's) and has it back when restored.
TEST(MdiFrame, AChildMinimisedOrMaximisedByItsTitleBarKeepsItsNormalSize)
{
    Frame frame;
    auto* child = new Child;
    frame.AddChild(*child);
    child->EnsureLoaded();
    child->Move(1500, 750, 6000, 4500);
    child->Show();
    QMdiSubWindow* sub = child->MDISubWindow();
    const QSize normal = sub->size();
    const struct {
        const char* how;
        // A pointer to the QMdiSubWindow member that minimises or maximises, so one loop runs both
        // cases.
        void (QMdiSubWindow::*show)();
        int state;
    } cases[] = {{"minimised", &QMdiSubWindow::showMinimized, platform::vbMinimized},
                 {"maximised", &QMdiSubWindow::showMaximized, platform::vbMaximized}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        (sub->*c.show)();
        // Events are processed so the child hears of the state change before it is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(child->WindowState(), c.state);
        ASSERT_NE(sub->size(), normal);
        if (c.state == platform::vbMinimized) {
            // While minimised, the child keeps the normal 6000 by 4500 twips rather than the
            // minimised bar's size.
            EXPECT_FLOAT_EQ(child->Width(), 6000);
            EXPECT_FLOAT_EQ(child->Height(), 4500);
        }
        sub->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(child->WindowState(), platform::vbNormal);
        EXPECT_EQ(sub->size(), normal);
        EXPECT_EQ(QRectF(child->Left(), child->Top(), child->Width(), child->Height()), QRectF(1500, 750, 6000, 4500));
        // "Normal" from the code gives the same rectangle back.
        (sub->*c.show)();
        // Restoring through the child's own WindowState must give back the same pixel rectangle as
        // the title bar's restore.
        child->SetWindowState(platform::vbNormal);
        QCoreApplication::processEvents();
        EXPECT_EQ(sub->geometry(), QRect(100, 50, 400, 300));
        EXPECT_EQ(QRectF(child->Left(), child->Top(), child->Width(), child->Height()), QRectF(1500, 750, 6000, 4500));
    }
}

TEST(MdiFrame, ClosingASubWindowUnloadsAndDeletesItsChild)
{
    Frame frame;
    // QPointer turns null once its child is deleted, which the checks below use to see the
    // deferred delete.
    QPointer<Child> a = new Child, b = new Child;
    for (Child* c : {a.data(), b.data()}) {
        frame.AddChild(*c);
        c->Show();
    }
    EXPECT_EQ(frame.Children().size(), 2u);

    b->refuse = true;
    // The close asks the child to unload; refusing it means one unload call and no deletion even
    // after the deferred deletes run.
    b->MDISubWindow()->close();
    EXPECT_EQ(b->unloads, 1);
    RunDeferredDeletes();
    ASSERT_FALSE(b.isNull()); // it refused
    b->refuse = false;
    b->MDISubWindow()->close();
    RunDeferredDeletes();
    EXPECT_TRUE(b.isNull());

    // Unload on the child itself removes it from the frame's children at once, while its deletion
    // still waits for the deferred deletes.
    ASSERT_TRUE(a->Unload());
    EXPECT_TRUE(frame.Children().empty());
    RunDeferredDeletes();
    EXPECT_TRUE(a.isNull());
}

TEST(MdiFrame, TilingArrangesOnlyTheShownWindows)
{
    Frame frame;
    std::vector<Child*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(new Child);
        frame.AddChild(*kids.back());
        kids.back()->Move(0, 0, 3000, 3000);
        kids.back()->Show();
    }
    // Only the first and third children are shown, so horizontal tiling splits the viewport into
    // two halves, one above the other.
    kids[1]->Hide();
    frame.Arrange(platform::vbTileHorizontal);
    const QSize area = frame.ClientArea().viewport()->size();
    EXPECT_EQ(kids[0]->MDISubWindow()->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(kids[2]->MDISubWindow()->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
    EXPECT_FALSE(kids[1]->Visible());
    frame.Arrange(platform::vbTileVertical);
    // Vertical tiling puts the second shown child, the third one, at half the viewport's width.
    EXPECT_EQ(kids[2]->MDISubWindow()->geometry().left(), area.width() / 2);
}

TEST(MdiFrame, TheBackgroundReportsButtonsAsEveryFormDoes)
{
    struct Recording : Frame {
        std::vector<int> downs, moves;
        // The background's mouse events reach these overrides, which record only the button code.
        void MDIForm_MouseDown(int button, int, float, float) override { downs.push_back(button); }
        void MDIForm_MouseMove(int button, int, float, float) override { moves.push_back(button); }
    } frame;
    QWidget* viewport = frame.ClientArea().viewport();
    const QPointF at(10, 10);
    const struct {
        Qt::MouseButton button;
        int code; // as platform::ButtonOf and ButtonMask give it
    } cases[] = {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}, {Qt::BackButton, 0}};
    for (const auto& c : cases) {
        frame.downs.clear();
        frame.moves.clear();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), c.button, c.button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // A move carries no button of its own, so the reported code comes from the buttons held.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, c.button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), c.button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        // Each press yields exactly one down and one move, whose code is the press's button.
        EXPECT_EQ(frame.downs, std::vector<int>{c.code}) << c.code;
        EXPECT_EQ(frame.moves, std::vector<int>{c.code}) << c.code;
    }
}
