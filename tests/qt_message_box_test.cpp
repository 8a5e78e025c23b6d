// The message boxes of the running programs on Qt's message box.
#include "support/kept_on_top.h"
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
    for (const auto& c : testsupport::kKeptOnTopCases) {
        SCOPED_TRACE(c.what);
        QWidget owner, other;
        testsupport::ShowOwnerAndOther(c, owner, other);
        bool onTop = !c.expectOnTop;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(platform::MsgBox("The picture cannot be shown.", platform::vbExclamation, "Picture", &owner),
                  platform::vbOK);
        EXPECT_EQ(onTop, c.expectOnTop);
    }
    platform::SetMessageBoxHandler(nullptr);
}
