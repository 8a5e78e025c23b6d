#pragma once
// Settings templates: naming settings files and merging a newer template into a user's file.
#include "text_file.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace mduLib {

// name & ".ini", unless name already contains ".ini" in any case.
QString WithIniExtension(const QString& name);
// The program folder's default settings file named after the executable.
QString DefaultIniPath();

// Whole lines of a settings file by key (section line text & key part), keys compared
// without regard to case.
class KeyCollection {
public:
    // False (and nothing changed) when the key is there already.
    bool Add(const QString& key, const QString& line);
    // The line under the key; nullptr when there is none.
    const QString* Find(const QString& key) const;
    int Count() const { return static_cast<int>(items_.size()); }

    // The same lines found as the store reads them: the section line, and the key part's
    // section and key, each trimmed and in any case. The first line of a key wins.
    void AddEntry(const QString& sectionLine, const QString& line);
    const QString* FindEntry(const QString& sectionLine, const QString& keyPart) const;

private:
    std::map<QString, QString> items_;   // case-folded key -> line
    std::map<QString, QString> entries_; // MergeKey -> line
};

// A trimmed line of the form "[...]" without "=" starts a section.
bool IsSectionLine(const QString& line);
// The key the merge compares a line's key part under (within sectionLine's section):
// section and key trimmed and case-folded, so that blanks and case do not hide an entry.
QString MergeKey(const QString& sectionLine, const QString& keyPart);

// Adds every non-empty line of the file. A key seen before keeps its first line.
// False when the file cannot be read.
bool LoadKeyCollection(const QString& path, KeyCollection& collection);
bool CollectionHasKey(const KeyCollection& collection, const QString& key);

// Settings files have "[...]" section lines and option lists; date files have neither:
// there a "[...]" line is an entry like any other and a comma list is plain text.
enum class MergeStyle { Settings, Dates };
// The template's lines carrying the user's values. Merging the result again gives the
// same lines.
QStringList MergeLines(const QStringList& user, const QStringList& templ, MergeStyle style = MergeStyle::Settings);
// MergeLines of the two files; std::nullopt when the template cannot be read, or the user
// file exists but cannot be. encoding, when given, receives the encoding to write the
// result in: the user file's, else the template's; lineEnd likewise the user file's line
// ends, else CR LF.
std::optional<QStringList> MergedIniLines(const QString& userFile, const QString& templateFile,
                                          textfile::Encoding* encoding = nullptr, textfile::LineEnd* lineEnd = nullptr);
// Writes the merge to outFile (which may be userFile). outFile is replaced only when the
// whole merge succeeded; False leaves it as it was.
bool MergeIniFile(const QString& userFile, const QString& templateFile, const QString& outFile);

class PropertyTable;

// How SetUpSettingsFile found a window's settings file.
struct SettingsFileSetUp {
    // Where a file that held none of its template's settings was kept ("" when none was).
    QString keptAs;
    // Why the table is not the whole file, as the end of a sentence for the user; "" when
    // it is.
    QString problem;
    // The table holds the template's settings: the file gave none of them and stays as it is,
    // or it could not be made.
    bool templateLook = false;
    // The file was missing or empty and could not be made from the template: problem says
    // why, as the system does.
    bool notMade = false;
    // The template that kept the file from being made, since it cannot be read (no file,
    // too large): problem says why. "" when there was none.
    QString unreadableTemplate;
};
// Finds a window's settings file and loads it into table, under the folder's lock. A file
// that is missing or empty is copied from the template. One that gives none of the
// template's keys (random bytes, another program's file) would show a blank window for
// good: read whole, it is kept aside whole (platform::KeepFileAside) and copied anew from
// the template; not read whole, or when it cannot be kept aside, it stays as it is and
// the table gets the template's settings. A file that cannot be made (kept aside or not)
// leaves the table the template's settings too. Otherwise a newer template is merged into
// it. A new copy, and the template's settings in the table, are completed by firstLook. A
// missing template judges nothing and makes nothing.
SettingsFileSetUp SetUpSettingsFile(const QString& path, const QString& templateFile, PropertyTable& table,
                                    const std::function<void(PropertyTable&)>& firstLook = {});
// What a window says about its settings file after SetUpSettingsFile: "" when nothing. A
// file that could not be made is said once a run, naming its folder and the reason: every
// window of the run meets the same folder.
QString SettingsFileNotice(const QString& path, const SettingsFileSetUp& setUp);

} // namespace mduLib
