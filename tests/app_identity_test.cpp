// Who the running program is, and what starts it: an installed program is started through
// its launcher, which outlives an upgrade of the program folder.
#include "core/app_identity.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using testsupport::WriteBytes;

// Makes the fixture's protected Path and ProgramFolder public, so that the case lambdas below can
// reach them through the fixture reference they are given.
class AppIdentity : public testsupport::ProgramFolderTest {
public:
    using ProgramFolderTest::Path;
    using ProgramFolderTest::ProgramFolder;
};

TEST_F(AppIdentity, AnInstalledProgramIsStartedThroughItsLauncher)
{
    // The launchers' folder beside the program folder; cleanPath resolves the ".." and drops the
    // trailing slash, so it joins with "/almanorvique" to match.
    const QString bin = QDir::cleanPath(ProgramFolder() + "/../bin/");
    const struct Case {
        const char* what;
        std::function<void(AppIdentity&)> prepare;
        bool installed;
        QString calendar; // what starts each program
        QString central;
    } cases[] = {
        {"a program folder of a build", [](AppIdentity&) {}, false, Path("Almanorvique"), Path("AlmanorviqueCentral")},
        {"an installed program folder", [](AppIdentity& t) { testsupport::MarkInstalled(t.ProgramFolder()); }, true,
         bin + "/almanorvique", bin + "/almanorvique-central"},
        {"an installed folder whose note has CR LF lines",
         [](AppIdentity& t) {
             testsupport::MarkInstalled(t.ProgramFolder());
             // The rewritten note names only the calendar's launcher, so the central program is
             // expected to start from the program folder.
             WriteBytes(t.Path(appinfo::kInstalledNote), "Almanorvique=../bin/almanorvique\r\n");
         },
         true, bin + "/almanorvique", Path("AlmanorviqueCentral")},
        {"an installed folder copied away from its launchers",
         [](AppIdentity& t) {
             testsupport::MarkInstalled(t.ProgramFolder());
             // The folder still counts as installed, but with no launcher left, both programs are
             // expected to start from the program folder.
             QDir(t.ProgramFolder() + "/../bin").removeRecursively();
         },
         true, Path("Almanorvique"), Path("AlmanorviqueCentral")},
        {"a launcher that cannot be run",
         [](AppIdentity& t) {
             testsupport::MarkInstalled(t.ProgramFolder());
             // Without an execute bit, only this launcher falls back to the program folder; the
             // central one is still used.
             QFile::setPermissions(t.ProgramFolder() + "/../bin/almanorvique", QFile::ReadOwner | QFile::WriteOwner);
         },
         true, Path("Almanorvique"), bin + "/almanorvique-central"},
        {"a folder named like the note", [](AppIdentity& t) { QDir().mkpath(t.Path(appinfo::kInstalledNote)); }, false,
         Path("Almanorvique"), Path("AlmanorviqueCentral")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty program folder and no launchers' folder, so no mark or
        // launcher carries over from the previous case.
        QDir(ProgramFolder()).removeRecursively();
        QDir(bin).removeRecursively();
        QDir().mkpath(ProgramFolder());
        c.prepare(*this);
        EXPECT_EQ(appinfo::IsInstalled(), c.installed);
        EXPECT_EQ(appinfo::LaunchPath("Almanorvique"), c.calendar);
        EXPECT_EQ(appinfo::LaunchPath("AlmanorviqueCentral"), c.central);
    }
}
