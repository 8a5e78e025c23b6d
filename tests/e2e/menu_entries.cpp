// Lists what a calendar window's popup menu offers to the arrow keys, so that the
// end-to-end scripts find an entry by its caption instead of counting their way to it.
// The window is made offscreen in a scratch folder of its own, on a first start from the
// given program folder's settings templates, with that folder's pictures and styles, and
// the menu it opens is recorded instead of shown. The program folder is only read.
//
// Usage: menu_entries <program folder> picture|page|backdrop|day [entry]
// Prints the entries the arrow keys stop at, top to bottom, one a line: those of the menu
// opened on that place (a right click on the picture, the page, the backdrop or a day of
// the month shown), or with an entry the items of its submenu. Status 1 when the menu has
// no such entry, 2 for a wrong call.
#include "calendar/menus_state.h"
#include "core/data_folders.h"
#include "system/clock.h"
#include "system/message_box.h"
#include "tests/support/scratch_program_folder.h"
#include "tests/support/test_calendar.h"
#include "ui/menu_items.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

// The caption the program gave an item (its shown text doubles "&").
QString CaptionOf(const QAction& a)
{
    const QVariant caption = a.property("caption");
    return caption.isValid() ? caption.toString() : a.text();
}

// The items of a menu the Up and Down keys stop at, in their order: Qt passes over
// separators, hidden items and, unless its style lets a disabled item be active, disabled ones.
std::vector<QAction*> KeyStops(const QMenu& menu)
{
    const bool disabledStops = menu.style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, &menu);
    std::vector<QAction*> stops;
    for (QAction* a : menu.actions())
        if (a->isVisible() && !a->isSeparator() && (disabledStops || platform::ItemEnabled(a)))
            stops.push_back(a);
    return stops;
}

int Usage()
{
    std::fputs("usage: menu_entries <program folder> picture|page|backdrop|day [entry]\n", stderr);
    return 2;
}

void CopyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    QFile::copy(from, to);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const std::map<QString, int> surfaces = {{"picture", 0}, {"page", 1}, {"backdrop", 2}};
    if (args.size() < 3 || args.size() > 4 || (!surfaces.count(args[2]) && args[2] != "day"))
        return Usage();
    const QDir programFolder(args[1]);
    if (!programFolder.exists())
        return Usage();

    QTemporaryDir scratch;
    testsupport::UseScratchProgramFolder(scratch.path());
    const QString program = scratch.path() + "/program/";
    CopyFile(programFolder.filePath("Almanorvique.ini"), program + "Almanorvique.ini");
    for (const QString& name : QDir(programFolder.filePath("ini")).entryList(QDir::Files))
        CopyFile(programFolder.filePath("ini/" + name), program + "ini/" + name);
    mduAlmanorvqueLib::SetupDataFolders();
    // The lists the menus fill from, read where the program reads them (the styles come
    // newest first by their file times).
    mduAlmanorvqueLib::gImagesFolder = programFolder.absoluteFilePath("Images") + "/";
    mduAlmanorvqueLib::gStylesFolder = programFolder.absoluteFilePath("Styles") + "/";
    platform::ScriptedMessageBox boxes; // a first start's notes are not wanted here

    testsupport::TestCalendar w;
    w.ShowMe(0, platform::Today());
    w.Timer1.Fire(); // the full load

    std::vector<QString> lines;
    bool found = args.size() == 3;
    platform::SetMenuRunner([&](QMenu& menu, QPoint) -> QAction* {
        for (QAction* a : KeyStops(menu)) {
            if (args.size() == 3) {
                lines.push_back(CaptionOf(*a));
            } else if (CaptionOf(*a) == args[3] && a->menu() && !found) {
                found = true;
                for (QAction* item : KeyStops(*a->menu()))
                    lines.push_back(CaptionOf(*item));
            }
        }
        return nullptr;
    });
    constexpr int kRight = 2;
    if (args[2] == "day") {
        const int cell = testsupport::CellOf(w, platform::Today());
        if (cell == 0)
            return Usage();
        w.lblDate_MouseDown(cell, kRight, 0, 10, 10);
    } else {
        w.imgCalendar_MouseUp(surfaces.at(args[2]), kRight, 0, 10, 10);
    }
    platform::SetMenuRunner(nullptr);
    for (const QString& line : lines)
        std::printf("%s\n", line.toUtf8().constData());
    if (!found)
        std::fprintf(stderr, "the menu offers no entry \"%s\" with a submenu\n", args[3].toUtf8().constData());
    w.Unload();
    return found ? 0 : 1;
}
