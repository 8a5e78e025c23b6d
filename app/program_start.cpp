#include "program_start.h"

#include "display_check.h"

#include "core/app_identity.h"
#include "system/file_read.h"
#include "system/message_box.h"
#include "ui/desktop_services.h"
#include "ui/event_guard.h"
#include "ui/form_owner.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>

#if ALMANORVIQUE_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <thread>
#endif

namespace programstart {
namespace {

// The usage: how the program is started, what it reads and where each user's data lives.
QString Usage(const QString& command, const QString& title, const QString& summary)
{
    return QStringLiteral("Usage: %1 [/s]\n"
                          "       %1 --help | -h | --version\n"
                          "\n"
                          "%2 %3\n"
                          "\n"
                          "  /s             run as a screen saver: the whole screen, ended at once by a key or\n"
                          "                 a sideways move of the mouse, saving nothing\n"
                          "  -h, --help     show this text\n"
                          "  --version      show the version\n"
                          "\n"
                          "The settings templates (ini), holiday templates (Dates), pictures (Images),\n"
                          "styles (Styles) and help pages (Help) are read from the program's own folder,\n"
                          "the folder of the program file. Each user's settings and dates live in a folder\n"
                          "named after the user: in the program folder when the user may write there, and\n"
                          "otherwise, and always for an installed program, in\n"
                          "$XDG_DATA_HOME/Almanorvique/<user> (~/.local/share/Almanorvique/<user>).\n"
                          "The autostart and screen-saver choices are kept in\n"
                          "$XDG_CONFIG_HOME/Almanorvique/registry.json (~/.config/Almanorvique).\n")
        .arg(command, title, summary);
}

// The usage or the version when the whole command line asks for one; nullopt otherwise.
std::optional<QString> InformationAskedFor(int argc, char* argv[], const QString& title, const QString& summary)
{
    if (argc != 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--version")
        return title + u' ' + appinfo::Version() + u'\n';
    if (option == "--help" || option == "-h")
        return Usage(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), title, summary);
    return std::nullopt;
}

// The programs' icon, drawn at build time into the program folder: every window shows it.
// The largest drawn (256) is left out, since a window hands every size it has to the
// window manager. Read as every file is: a pipe planted under a size's name never holds
// the start.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QString file = appinfo::ProgramFolder() + QStringLiteral("/Images/Icon/%1x%1.png").arg(size);
        std::optional<QByteArray> bytes = platform::ReadFileWhole(file, platform::kPictureFileBound);
        if (!bytes)
            continue;
        // As a PNG only: a reader left to find out who reads it loads, and keeps, every
        // image plugin.
        QBuffer buffer(&*bytes);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

int Run(int argc, char* argv[], const QString& title, const QString& exeName, const QString& summary,
        const std::function<void()>& start)
{
    if (const std::optional<QString> text = InformationAskedFor(argc, argv, title, summary)) {
        std::fputs(text->toLocal8Bit().constData(), stdout);
        return 0;
    }
    // A file-size limit (ulimit -f) would end the program at the first write past it, with
    // whatever the user entered. Ignored, such a write fails with EFBIG like a full disk,
    // and the save that made it says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Placing and shaping our own windows needs X11; under Wayland ask for XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Before Qt starts and before any file is touched: without a display Qt would abort.
    displaycheck::DisplayCheck display(argc, argv);
    if (display.ReportProblem(exeName))
        return 1;

#if ALMANORVIQUE_WARM_FONTCONFIG
    // The windows draw text from their first paint, and fontconfig's first use reads its
    // whole configuration: let that run while Qt connects to the display.
    std::thread fonts([] { FcInit(); });
#endif
    QApplication app(argc, argv);
#if ALMANORVIQUE_WARM_FONTCONFIG
    fonts.join();
#endif
    display.Release();
    QApplication::setApplicationName(exeName);
    QApplication::setWindowIcon(ProgramIcon());
    appinfo::SetIdentity(title, exeName);
    appinfo::SetCommandLine(QCoreApplication::arguments().mid(1).join(u' '));
    platform::SetDefaultMessageBoxTitle(appinfo::ProgramTitle());
    platform::InstallDesktopServices();

    platform::Guarded("start-up", start);
    const int rc = app.exec();
    platform::CloseTopLevelForms();
    return rc;
}

} // namespace programstart
