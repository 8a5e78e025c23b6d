/*
 * Shows a help file's pages as HTML in one shared window, built once and reparented to whichever
 * window asks. A help file path and context ID map to an .html page in a folder named after the
 * file, with the folder's index.html as the fallback. InstallHelpViewer gives the core library two
 * callbacks: one finds the active form and its HelpContextID, the other shows a page. Local pages
 * and their pictures go through the bounded file reader, while other URLs use the text browser's
 * default loading.
 */
#include "help_viewer.h"

#include "core/help_about.h"
#include "form.h"
#include "system/file_read.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {
namespace {

// The pages and their pictures are read as every file is: a pipe planted among them never
// holds the program.
class HelpPageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        // Never a null answer, with which the document would open the file itself.
        return ReadFileWhole(url.toLocalFile(), kPictureFileBound).value_or(QByteArray(""));
    }
};

class HelpWindowWidget : public QWidget {
public:
    HelpWindowWidget()
    {
        setWindowTitle(QStringLiteral("Help"));
        // An open help window does not keep the program alive once its windows closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QToolBar(this);
        back_ = bar->addAction(QStringLiteral("Back"));
        forward_ = bar->addAction(QStringLiteral("Forward"));
        contents_ = bar->addAction(QStringLiteral("Contents"));
        // Both start disabled and then follow the browser's history-availability signals.
        back_->setEnabled(false);
        forward_->setEnabled(false);
        layout->addWidget(bar);
        browser_ = new HelpPageView(this);
        // Links with schemes other than file are handed to the desktop's handler instead of
        // loading in this browser.
        browser_->setOpenExternalLinks(true);
        layout->addWidget(browser_);
        connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
        connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
        connect(contents_, &QAction::triggered, this, [this] {
            // contentsUrl_ stays invalid until Open runs, so Contents does nothing before then.
            if (contentsUrl_.isValid())
                browser_->setSource(contentsUrl_);
        });
        connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
            const QString title = browser_->documentTitle();
            setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
        });
        resize(720, 560);
    }

    void Open(const QString& page, const QString& contents)
    {
        // Contents goes to the folder's index.html when it exists, otherwise back to the page
        // first opened.
        contentsUrl_ = QFileInfo::exists(contents) ? QUrl::fromLocalFile(contents) : QUrl::fromLocalFile(page);
        browser_->setSource(QUrl::fromLocalFile(page));
    }

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QAction* contents_;
    QUrl contentsUrl_;
};

QPointer<HelpWindowWidget>& TheWindow()
{
    // The QPointer turns null once the window is deleted, for example with its parent, so the next
    // ShowHelp builds a new window.
    static QPointer<HelpWindowWidget> w;
    return w;
}

QString HelpFolderOf(const QString& helpFilePath)
{
    const QFileInfo file(helpFilePath);
    // Lowercased before the extension is stripped, so ".CHM" is stripped too:
    // "/opt/app/Calendar.CHM" gives the folder "/opt/app/calendar". Other extensions stay in the
    // folder name.
    QString name = file.fileName().toLower();
    if (name.endsWith(QLatin1String(".chm")))
        name.chop(4);
    return file.path() + u'/' + name;
}
} // namespace

QString HelpPagePath(const QString& helpFilePath, int helpContextID)
{
    const QString folder = HelpFolderOf(helpFilePath);
    // Context 42 looks for "calendar/42.html", then "calendar/index.html". With neither present
    // the result is empty, and ShowHelp returns false without opening a window.
    const QString page = folder + u'/' + QString::number(helpContextID) + QStringLiteral(".html");
    if (QFileInfo(page).isFile())
        return page;
    const QString index = folder + QStringLiteral("/index.html");
    if (QFileInfo(index).isFile())
        return index;
    return {};
}

bool ShowHelp(const QString& helpFilePath, int helpContextID, QWidget* owner)
{
    const QString page = HelpPagePath(helpFilePath, helpContextID);
    if (page.isEmpty())
        return false;
    // Parented to the owner's top-level window so the help window stays with it; a null owner
    // leaves it a free top-level window.
    QWidget* parent = owner ? owner->window() : nullptr;
    auto& w = TheWindow();
    if (!w) {
        w = new HelpWindowWidget;
        w->setParent(parent, Qt::Window);
    } else if (w->parentWidget() != parent) {
        // The geometry is saved and restored around setParent, so the window stays where it was.
        const QRect where = w->geometry();
        w->setParent(parent, Qt::Window); // hides it; shown again below
        w->setGeometry(where);
    }
    w->Open(page, HelpFolderOf(helpFilePath) + QStringLiteral("/index.html"));
    w->show();
    // Raising and activating brings an already open help window to the front.
    w->raise();
    w->activateWindow();
    return true;
}

QWidget* HelpWindow() { return TheWindow().data(); }
QTextBrowser* HelpBrowser() { return TheWindow() ? TheWindow()->Browser() : nullptr; }

Form* HelpFormOf(QWidget* activeWindow)
{
    if (!activeWindow)
        return nullptr;
    // A frame with child windows asks for the help of its active child.
    if (const auto* area = activeWindow->findChild<QMdiArea*>()) {
        if (const QMdiSubWindow* sub = area->activeSubWindow())
            if (auto* child = qobject_cast<Form*>(sub->widget()))
                return child;
    }
    // A non-form active window, such as the help window itself, yields null.
    return qobject_cast<Form*>(activeWindow);
}

void InstallHelpViewer()
{
    // The lambda reads the active window each time it is called. ref stays empty when no form is
    // found, and helpContextID then points into that live form.
    mduUILib::SetActiveHelpWindow([] {
        mduUILib::HelpWindowRef ref;
        if (Form* f = HelpFormOf(QApplication::activeWindow())) {
            ref.window = f;
            ref.helpContextID = &f->HelpContextID;
        }
        return ref;
    });
    mduUILib::SetHelpViewer([](const QString& path, int context, QObject* owner) {
        // ShowHelp's result is dropped. An owner that is not a widget gives a help window with no
        // parent.
        ShowHelp(path, context, qobject_cast<QWidget*>(owner));
    });
}

} // namespace platform
