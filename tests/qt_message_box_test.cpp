// The message boxes of the running programs on Qt's message box.
#include "system/message_box.h"
#include "ui/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A box opens above its owner and above every shown window of the program kept on top
// (the property editor beside the calendar that owns the box): in the ordinary layer the
// window manager would open it under such a window.
TEST(QtMessageBoxes, ABoxStaysAboveEveryWindowOfTheProgramKeptOnTop)
{
    platform::InstallQtMessageBoxes();
    const struct {
        const char* what;
        bool ownerOnTop, otherOnTop, otherShown;
        bool boxOnTop;
    } cases[] = {
        {"owned by a window kept on top", true, false, false, true},
        {"owned by an ordinary window", false, false, true, false},
        {"with another window kept on top", false, true, true, true},
        {"with that window closed", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner, other;
        owner.setWindowFlag(Qt::WindowStaysOnTopHint, c.ownerOnTop);
        other.setWindowFlag(Qt::WindowStaysOnTopHint, c.otherOnTop);
        if (c.otherShown)
            other.show();
        owner.show();
        bool onTop = !c.boxOnTop;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(platform::MsgBox("The picture cannot be shown.", platform::vbExclamation, "Picture", &owner),
                  platform::vbOK);
        EXPECT_EQ(onTop, c.boxOnTop);
    }
    platform::SetMessageBoxHandler(nullptr);
}
