// The common dialog's real choosers: open, save, font and colour.
#include "support/kept_on_top.h"
#include "ui/common_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::CommonDialog;

// Opened over a window kept on top, or while another window of the program is kept on top
// (the property editor beside the calendar that opens the chooser), each chooser is kept on
// top too, or the window manager opens it behind that window; otherwise it is an ordinary
// one.
TEST(CommonDialogChoosers, WhileAWindowOfTheProgramIsKeptOnTopEachChooserIsKeptOnTop)
{
    const struct {
        const char* what;
        CommonDialog::Kind kind;
    } kinds[] = {
        {"open", CommonDialog::Kind::Open},
        {"save", CommonDialog::Kind::Save},
        {"font", CommonDialog::Kind::Font},
        {"colour", CommonDialog::Kind::Color},
    };
    for (const auto& k : kinds) {
        for (const auto& c : testsupport::kKeptOnTopCases) {
            SCOPED_TRACE(std::string(k.what) + ", " + c.what);
            QWidget owner, other;
            testsupport::ShowOwnerAndOther(c, owner, other);
            CommonDialog d(&owner);
            d.InitDir = QDir::tempPath();
            bool seen = false, onTop = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dlg)
                    return;
                seen = true;
                onTop = dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                dlg->reject();
            });
            poll.start(20);
            switch (k.kind) {
            case CommonDialog::Kind::Open:
                EXPECT_FALSE(d.ShowOpen());
                break;
            case CommonDialog::Kind::Save:
                EXPECT_FALSE(d.ShowSave());
                break;
            case CommonDialog::Kind::Font:
                EXPECT_FALSE(d.ShowFont());
                break;
            case CommonDialog::Kind::Color:
                EXPECT_FALSE(d.ShowColor());
                break;
            }
            ASSERT_TRUE(seen);
            EXPECT_EQ(onTop, c.expectOnTop);
        }
    }
}

// Esc or Enter in the font chooser, wherever the focus stands in it, ends the whole chooser
// as Cancel or OK do; it never leaves the chooser open with its font lists gone.
TEST(CommonDialogChoosers, EscAndEnterEndTheFontChooser)
{
    const struct {
        Qt::Key key;
        bool confirmed;
    } cases[] = {{Qt::Key_Escape, false}, {Qt::Key_Return, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key == Qt::Key_Escape ? "Esc" : "Enter");
        QWidget owner;
        owner.show();
        CommonDialog d(&owner);
        d.FontName = "No Such Font";
        QString shownFamily;
        bool keyPressed = false, leftOpen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (keyPressed) {
                leftOpen = true; // still open after the key
                dlg->reject();
                return;
            }
            auto* fonts = dlg->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            keyPressed = true;
            shownFamily = fonts->currentFont().family();
            // The focus starts in the font name box, inside Qt's font widget.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && fonts->isAncestorOf(focus) ? focus : fonts, c.key);
        });
        poll.start(20);
        EXPECT_EQ(d.ShowFont(), c.confirmed);
        EXPECT_TRUE(keyPressed);
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(d.FontName, c.confirmed ? shownFamily : "No Such Font");
    }
}
