/*
 * Holds the running program's identity in one static record, made on first use, that every
 * accessor reads and the setters overwrite. ProgramFolder prefers a folder set explicitly, then
 * the application's directory, then the current directory. The install note and LaunchPath build
 * their paths on that folder, so a folder set for tests redirects them too.
 */
#include "app_identity.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace appinfo {
namespace {
struct Identity {
    QString folder;
    QString title = QStringLiteral("Almanorvique");
    QString exe = QStringLiteral("Almanorvique");
    QString commandLine;
};
Identity& Id()
{
    static Identity id;
    return id;
}
} // namespace

QString ProgramFolder()
{
    if (!Id().folder.isEmpty())
        return Id().folder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    QString f = folder;
    // Trailing slashes are removed but a lone "/" stays, so "/opt/a//" becomes "/opt/a"; an empty
    // folder brings back the default.
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    Id().folder = f;
}

QString ProgramTitle() { return Id().title; }
QString ExeName() { return Id().exe; }

void SetIdentity(const QString& title, const QString& exeName)
{
    Id().title = title;
    Id().exe = exeName;
}

QString InstalledNotePath() { return ProgramFolder() + u'/' + QLatin1String(kInstalledNote); }

bool IsInstalled() { return QFileInfo(InstalledNotePath()).isFile(); }

QString LaunchPath(const QString& exeName)
{
    const QString executable = ProgramFolder() + u'/' + exeName;
    if (!IsInstalled())
        return executable;
    // A missing note reads as no lines. Each line splits at its first '=', so the launcher part
    // may hold further '=' signs. A line with an empty or non-executable launcher is passed over,
    // and later lines are still tried.
    for (const QString& line : textfile::ReadLines(InstalledNotePath()).value_or(QStringList())) {
        if (line.section(u'=', 0, 0) != exeName)
            continue;
        const QString relative = line.section(u'=', 1);
        const QString launcher = QDir::cleanPath(ProgramFolder() + u'/' + relative);
        if (!relative.isEmpty() && QFileInfo(launcher).isExecutable())
            return launcher;
    }
    return executable;
}

QString CommandLine() { return Id().commandLine; }
void SetCommandLine(const QString& commandLine) { Id().commandLine = commandLine; }

QString Version() { return QStringLiteral(ALMANORVIQUE_VERSION); }

} // namespace appinfo
