/*
 * Tests the program's help and its About box. An empty topic name resolves to the program's own
 * help file at the active window's context. A help file and context map to an HTML page in the
 * program folder's Help directory, and a single help window shows and navigates those pages. SetUp
 * swaps the help viewer for a recorder so OpenHelpTopic can be checked with no window. TearDown
 * clears the viewer, the active-window provider and any help window and restores the identity, so
 * each test starts without a help window; tests needing the real window copy the shipped Help data
 * and call InstallHelpViewer.
 */
#include "core/app_identity.h"
#include "core/help_about.h"
#include "support/test_folders.h"
#include "system/file_read.h"
#include "system/message_box.h"
#include "ui/form.h"
#include "ui/help_viewer.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace mduUILib;

class Help : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The second argument is the help file's stem: with "AlmanorviqueCentral" the default file
        // becomes "AlmanorviqueCentral.chm". The first argument is the title that AboutText starts
        // with.
        appinfo::SetIdentity("Almanorvique", "Almanorvique");
        // Each request is recorded instead of opening a window, so the tests can compare path,
        // context and owner.
        SetHelpViewer([this](const QString& path, int context, QObject* owner) {
            opened_.push_back({path, context, owner});
        });
    }
    void TearDown() override
    {
        SetHelpViewer(nullptr);
        SetActiveHelpWindow(nullptr);
        // The help window outlives a test unless deleted here; the window test expects
        // HelpWindow() to be null before its first ShowHelp.
        delete platform::HelpWindow();
        appinfo::SetIdentity("Almanorvique", "Almanorvique");
        ProgramFolderTest::TearDown();
    }
    void ActiveWindow(platform::Form* form)
    {
        // The provider hands back the form and a pointer to its HelpContextID, so OpenHelpTopic
        // can both read the context and write back a default into the form.
        SetActiveHelpWindow([form] { return HelpWindowRef{form, &form->HelpContextID}; });
    }
    QString PageOf(const QString& file, int context) const
    {
        // Resolves the page for a help file in the program folder's Help directory, the same
        // lookup ShowHelp uses.
        return platform::HelpPagePath(Path("Help/" + file), context);
    }

    struct Opened {
        QString path;
        int context;
        QObject* owner;
    };
    std::vector<Opened> opened_;
};

TEST_F(Help, AnEmptyNameIsTheProgramsOwnHelpAtTheWindowsContext)
{
    platform::Form form("frmAlmanorvique");
    ActiveWindow(&form);
    QString file;
    // The name is passed by reference: when empty it is filled with the program's own help file
    // name.
    OpenHelpTopic(file);
    EXPECT_EQ(file, "Almanorvique.chm");
    // 100 is the default context; the form is left at it, and the request carries it too.
    EXPECT_EQ(form.HelpContextID, 100); // a window without a context keeps the default
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].path, Path("Help/Almanorvique.chm"));
    EXPECT_EQ(opened_[0].context, 100);
    EXPECT_EQ(opened_[0].owner, &form);

    // Changing the identity changes the default file, and a context set on the form afterwards is
    // read at the next request.
    appinfo::SetIdentity("Almanorvique Central", "AlmanorviqueCentral");
    form.HelpContextID = 400;
    QString other;
    OpenHelpTopic(other);
    EXPECT_EQ(other, "AlmanorviqueCentral.chm");
    EXPECT_EQ(opened_.back().context, 400);

    QString named = "almanorvique.chm";
    OpenHelpTopic(named);
    // A name already given is kept as written, case included, and only joined to the Help folder.
    EXPECT_EQ(named, "almanorvique.chm");
    EXPECT_EQ(opened_.back().path, Path("Help/almanorvique.chm"));
}

TEST_F(Help, WithoutAnActiveWindowTheDefaultPageOpensWithoutOwner)
{
    QString file;
    OpenHelpTopic(file); // no active-window provider at all
    // A provider that returns an empty reference counts the same as having none: default context
    // and no owner.
    SetActiveHelpWindow([] { return HelpWindowRef{}; });
    OpenHelpTopic(file);
    ASSERT_EQ(opened_.size(), 2u);
    for (const Opened& o : opened_) {
        EXPECT_EQ(o.path, Path("Help/Almanorvique.chm"));
        EXPECT_EQ(o.context, 100);
        EXPECT_EQ(o.owner, nullptr);
    }
}

TEST_F(Help, HelpFileAndContextMapToAPageOfTheHelpFolder)
{
    CopyShippedData({"Help"});
    testsupport::WriteBytes(Path("Help/small/100.html"), "<html><body>only page</body></html>");
    // The page's folder is the file name lowercased without its extension. An unknown context or 0
    // falls back to index.html, and a folder with neither page yields no path. For example,
    // "ALMANORVIQUECENTRAL.CHM" with 400 gives Help/almanorviquecentral/400.html.
    const struct {
        const char* file;
        int context;
        const char* page; // under the program folder; "" for none
    } cases[] = {
        {"almanorvique.chm", 100, "Help/almanorvique/100.html"},
        {"Almanorvique.chm", 400, "Help/almanorvique/400.html"},
        {"AlmanorviqueCentral.chm", 100, "Help/almanorviquecentral/100.html"},
        {"ALMANORVIQUECENTRAL.CHM", 400, "Help/almanorviquecentral/400.html"},
        {"almanorvique.chm", 555, "Help/almanorvique/index.html"}, // unknown context: contents
        {"almanorvique.chm", 0, "Help/almanorvique/index.html"},
        {"small.chm", 100, "Help/small/100.html"},
        {"small.chm", 400, ""}, // no page and no contents
        {"Missing.chm", 100, ""},
    };
    for (const auto& c : cases) {
        // An empty page string means no page is expected, so the empty QString is compared rather
        // than the program folder.
        const QString expected = *c.page ? Path(c.page) : QString();
        EXPECT_EQ(PageOf(c.file, c.context), expected) << c.file << " " << c.context;
    }
}

TEST_F(Help, OneHelpWindowShowsThePagesAndGoesBackForwardAndToTheContents)
{
    CopyShippedData({"Help"});
    // A help file with no page creates no window and reports failure.
    EXPECT_FALSE(platform::ShowHelp(Path("Help/Missing.chm"), 100, nullptr));
    EXPECT_EQ(platform::HelpWindow(), nullptr);

    ASSERT_TRUE(platform::ShowHelp(Path("Help/Almanorvique.chm"), 100, nullptr));
    QWidget* window = platform::HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // With no owner the help window is top-level.
    EXPECT_EQ(window->parentWidget(), nullptr);
    QTextBrowser* browser = platform::HelpBrowser();
    EXPECT_EQ(browser->source().toLocalFile(), Path("Help/almanorvique/100.html"));
    EXPECT_EQ(window->windowTitle(), "Almanorvique - The calendar window");

    ASSERT_TRUE(platform::ShowHelp(Path("Help/Almanorvique.chm"), 400, nullptr));
    // A second request reuses the one window, and its browser history keeps the earlier page for
    // Back.
    EXPECT_EQ(platform::HelpWindow(), window); // reused
    EXPECT_EQ(browser->source().toLocalFile(), Path("Help/almanorvique/400.html"));

    browser->backward();
    EXPECT_EQ(browser->source().toLocalFile(), Path("Help/almanorvique/100.html"));
    browser->forward();
    EXPECT_EQ(browser->source().toLocalFile(), Path("Help/almanorvique/400.html"));

    // The Contents action is found by its text among the window's child actions.
    QAction* contents = nullptr;
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "Contents")
            contents = a;
    ASSERT_NE(contents, nullptr);
    contents->trigger();
    EXPECT_EQ(browser->source().toLocalFile(), Path("Help/almanorvique/index.html"));

    EXPECT_TRUE(browser->toPlainText().contains("Almanorvique Help"));
}

// A page or picture of the help that is no file (a pipe planted among the pages, a link to
// a device) is read as every file is: it never holds the program, and shows nothing.
TEST_F(Help, APageThatIsNoFileShowsNothingAndHoldsNothing)
{
    // The first page names two pictures, which the first two cases below turn into files that are
    // no regular file.
    testsupport::WriteBytes(Path("Help/small/100.html"),
                            "<html><body>first page<img src=\"pipe.png\"><img src=\"zero.png\"></body></html>");
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        const QString page = Path(QString("Help/small/no%1.html").arg(++n));
        // Each kind of unreadable file is made as a page, with the picture size bound passed to
        // the maker.
        c.make(page, platform::kPictureFileBound);
        if (n <= 2) // the page's pictures: a pipe, a link to /dev/zero
            c.make(Path(QString("Help/small/%1.png").arg(n == 1 ? "pipe" : "zero")), platform::kPictureFileBound);
        // Showing page 100 must still finish and show its text while its pictures cannot be read.
        ASSERT_TRUE(platform::ShowHelp(Path("Help/small.chm"), 100, nullptr));
        QTextBrowser* browser = platform::HelpBrowser();
        EXPECT_TRUE(browser->toPlainText().contains("first page"));
        browser->setSource(QUrl::fromLocalFile(page));
        EXPECT_EQ(browser->source().toLocalFile(), page);
        // Navigating to a page that is no file leaves the browser showing nothing, though its
        // source is that page.
        EXPECT_EQ(browser->toPlainText(), "");
    }
}

TEST_F(Help, F1OnAWindowWithoutContextOpensItsDefaultPageOwnedByIt)
{
    CopyShippedData({"Help"});
    // Replaces the recording viewer with the real one, so OpenHelpTopic opens the help window
    // itself.
    platform::InstallHelpViewer();
    auto form = std::make_unique<platform::Form>("frmAlmanorvique");
    ActiveWindow(form.get());
    QString file;
    OpenHelpTopic(file);
    EXPECT_EQ(form->HelpContextID, 100);
    ASSERT_NE(platform::HelpWindow(), nullptr);
    // The active form becomes the help window's parent.
    EXPECT_EQ(platform::HelpWindow()->parentWidget(), form.get());
    EXPECT_EQ(platform::HelpBrowser()->source().toLocalFile(), Path("Help/almanorvique/100.html"));

    // The window goes with its owner; the next request opens a new one.
    form.reset();
    EXPECT_EQ(platform::HelpWindow(), nullptr);
    // Without a provider the next request has no owner, so a new top-level window is made.
    SetActiveHelpWindow(nullptr);
    appinfo::SetIdentity("Almanorvique Central", "AlmanorviqueCentral");
    QString central;
    OpenHelpTopic(central);
    ASSERT_NE(platform::HelpWindow(), nullptr);
    EXPECT_EQ(platform::HelpWindow()->parentWidget(), nullptr);
    EXPECT_EQ(platform::HelpBrowser()->source().toLocalFile(), Path("Help/almanorviquecentral/100.html"));
}

TEST_F(Help, TheActiveFormIsTheWindowOrItsActiveChildWindow)
{
    // Null and a widget that is not a form both give no form.
    EXPECT_EQ(platform::HelpFormOf(nullptr), nullptr);
    QWidget plain;
    EXPECT_EQ(platform::HelpFormOf(&plain), nullptr);
    platform::Form single("frmAlmanorvique");
    EXPECT_EQ(platform::HelpFormOf(&single), &single);

    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    auto* child = new platform::Form("frmAlmanorvique");
    QMdiSubWindow* sub = area->addSubWindow(child);
    frame.show();
    sub->show();
    area->setActiveSubWindow(sub);
    ASSERT_EQ(area->activeSubWindow(), sub);
    // For a main window holding an MDI area, the form is the one in the active sub-window.
    EXPECT_EQ(platform::HelpFormOf(&frame), child);
}

TEST_F(Help, AboutShowsTitleVersionAndNoticeInAnOkBox)
{
    appinfo::SetIdentity("Almanorvique Central", "AlmanorviqueCentral");
    const QString text = AboutText();
    // The text starts with the title, " version ", the version and " - ", and spans at least three
    // CRLF-separated lines.
    EXPECT_TRUE(text.startsWith("Almanorvique Central version " + appinfo::Version() + " - ")) << text.toStdString();
    EXPECT_GE(text.split("\r\n").size(), 3);
    // The scripted box records each message box instead of showing it, for the checks below.
    platform::ScriptedMessageBox boxes;
    ShowAbout();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].prompt, text);
    EXPECT_EQ(boxes.Shown()[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, "About");
}
