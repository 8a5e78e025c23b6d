#pragma once
// Who the running program is: its folder, title, executable name and command line.
#include <QString>

namespace appinfo {

// The folder of the running executable, without a trailing separator.
QString ProgramFolder();
void SetProgramFolder(const QString& folder); // tests; empty restores the default

// "Almanorvique" or "Almanorvique Central"; the executable's name without extension.
QString ProgramTitle();
QString ExeName();
void SetIdentity(const QString& title, const QString& exeName);

// The note an install leaves in the program folder: one line for each program,
// "<executable>=<its launcher, relative to the program folder>" (packaging/CMakeLists.txt).
inline constexpr char kInstalledNote[] = "Installed.ini";
// Whether the program runs from an installed tree (its folder holds that note). An
// installed program keeps every user's data out of its folder, also root's.
bool IsInstalled();
// What starts the program exeName of this program folder: its launcher when the note names
// one that is there (an autostart entry or a screen-saver choice then outlives an upgrade),
// else the executable itself.
QString LaunchPath(const QString& exeName);

// The arguments after the program name joined by blanks ("" without any).
QString CommandLine();
void SetCommandLine(const QString& commandLine);

// The project's version ("1.0.0").
QString Version();

} // namespace appinfo
