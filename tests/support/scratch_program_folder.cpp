/*
 * Points the process-wide program, registry, login, locale and data-folder overrides at a scratch
 * folder, then runs the registered extra steps and resets the run state, in that order.
 * ReleaseScratchProgramFolder clears those overrides again, and CopyShippedFolders fills the
 * scratch program folder from the build's program folder.
 */
#include "scratch_program_folder.h"

#include "core/app_identity.h"
#include "core/data_folders.h"
#include "system/registry_store.h"
#include "system/user_locale.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <vector>

#ifndef ALMANORVIQUE_PROGRAM_DIR
#error "the scratch program folder needs the build's program folder"
#endif

namespace testsupport {

namespace {
std::vector<std::function<void()>>& ScratchSteps()
{
    // A function-local static, so steps added before the first call are kept; steps are only ever
    // appended and stay for the whole process.
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void AddScratchStep(std::function<void()> step) { ScratchSteps().push_back(std::move(step)); }

void UseScratchProgramFolder(const QString& scratch)
{
    const QString program = scratch + "/program";
    QDir().mkpath(program);
    appinfo::SetProgramFolder(program);
    appinfo::SetCommandLine(QString());
    platform::registry::SetConfigFolder(scratch + "/config");
    platform::registry::SetStorePath(scratch + "/config/registry.json");
    platform::SetLoginNameOverride(QStringLiteral("tester"));
    platform::SetLocaleCountryOverride(QStringLiteral("United Kingdom"));
    platform::SetUserDataHomeOverride(scratch + "/data");
    // The steps run after every override is set, so they see the scratch paths, and before the run
    // state is reset.
    for (const auto& step : ScratchSteps())
        step();
    mduAlmanorvqueLib::ResetRunState();
}

// Only the overrides are cleared: the added steps and the run state are left as they are.
void ReleaseScratchProgramFolder()
{
    appinfo::SetProgramFolder(QString());
    platform::registry::SetConfigFolder(QString());
    platform::registry::SetStorePath(QString());
    platform::SetLoginNameOverride(QString());
    platform::SetLocaleCountryOverride(QString());
    platform::SetUserDataHomeOverride(QString());
}

void CopyShippedFolders(const QString& programFolder, const QStringList& folders)
{
    const QDir build(QStringLiteral(ALMANORVIQUE_PROGRAM_DIR));
    for (const QString& folder : folders) {
        QDirIterator it(build.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The path is taken relative to the build folder, so the folder name is kept:
            // build/ini/a.ini lands at programFolder/ini/a.ini.
            const QString dst = programFolder + "/" + build.relativeFilePath(f);
            QDir().mkpath(QFileInfo(dst).absolutePath());
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(dst);
            QFile::copy(f, dst);
        }
    }
}

} // namespace testsupport
