#pragma once
// A program folder and registry store in a scratch folder, as the programs would find
// them after an install: used by the tests and the benchmark alike.
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// Points the program folder at scratch/program, the registry store into scratch/config and
// the user's data folder at scratch/data, with a fixed user and country, the steps added
// below and a fresh run state.
void UseScratchProgramFolder(const QString& scratch);
// A step every later UseScratchProgramFolder runs too: a program with widgets adds its
// manual timers here, since this part knows nothing above core.
void AddScratchStep(std::function<void()> step);
// Takes the overrides back.
void ReleaseScratchProgramFolder();
// Copies the build's shipped folders (ini, Dates, ...) into programFolder.
void CopyShippedFolders(const QString& programFolder, const QStringList& folders);

} // namespace testsupport
