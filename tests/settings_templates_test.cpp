/*
 * Tests MergeIniFile, which writes a template's lines and takes the user's value wherever a key
 * matches, along with the key collection, ini naming, and setting up a settings file when it
 * cannot be written or its template cannot be read. Each test writes raw bytes into the fixture's
 * program folder through Path, calls the function, and compares the bytes that come out. Most
 * merges pass the user file as both input and output, so the result must not depend on reading the
 * user file after writing has begun.
 */
#include "core/app_identity.h"
#include "core/data_folders.h"
#include "core/settings_store.h"
#include "core/settings_templates.h"
#include "support/full_disk.h"
#include "support/test_folders.h"
#include "system/file_read.h"
#include "system/whole_file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace mduLib;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {
// Lines as a file holds them: each followed by CR LF.
QByteArray FileOf(const std::vector<QByteArray>& lines)
{
    // Every line gets CR LF, the last one too: {"A=1", "B"} gives "A=1\r\nB\r\n". An empty vector
    // gives an empty array, which the cases use for an empty user file.
    QByteArray b;
    for (const QByteArray& l : lines)
        b += l + "\r\n";
    return b;
}
} // namespace

// User() and Template() are fixed names in the test folder, so each case overwrites the files the
// previous case left behind.
class SettingsTemplates : public testsupport::ProgramFolderTest {
protected:
    QString User() const { return Path("user.ini"); }
    QString Template() const { return Path("template.ini"); }
};

TEST_F(SettingsTemplates, TheWorkedExampleMergesIntoTheUsersOwnFile)
{
    // The first item of a comma list is the value and the rest are its options; a ^ before a value
    // forces it on the user.
    WriteBytes(Template(), FileOf({"Window Width=-1",
                                   "Orientation=Portrait Top,Portrait Top,Portrait Bottom,Landscape Left,"
                                   "Landscape Right,Center",
                                   "Show Clock=^Yes", "Clock Colour=Black"}));
    // The user file has a key the template lacks, a shorter option list, a forced key with another
    // value, and a missing key. Its order also differs from the template's.
    WriteBytes(User(), FileOf({"Old Key=1", "Show Clock=No", "Orientation=Center,Portrait Top,Portrait Bottom",
                               "Window Width=5200"}));
    // Input and output are the same path, so the merge has to finish reading before it replaces
    // the file.
    ASSERT_TRUE(MergeIniFile(User(), Template(), User()));
    // The template's order wins and Old Key is dropped. Window Width keeps 5200. Orientation keeps
    // the user's choice Center followed by the template's five options. The forced Show Clock
    // becomes Yes without its marker, and Clock Colour is copied because the user lacks it.
    EXPECT_EQ(ReadBytes(User()),
              FileOf({"Window Width=5200",
                      "Orientation=Center,Portrait Top,Portrait Bottom,Landscape Left,Landscape Right,Center",
                      "Show Clock=Yes", "Clock Colour=Black"}));
}

TEST_F(SettingsTemplates, MergeRules)
{
    // Each case gives a label, the template lines, the user lines and the expected output lines,
    // all passed through FileOf.
    const struct {
        const char* what;
        std::vector<QByteArray> templ, user, out;
    } cases[] = {
        {"keys match in any case; the user's line is kept as it stands", {"Width=1"}, {"width=5 "}, {"width=5 "}},
        {"a forced value replaces the user's", {"K=  ^5 "}, {"K=7"}, {"K=5"}},
        {"a forced value the user lacks keeps its marker", {"K=^5"}, {}, {"K=^5"}},
        {"text after a second = is lost in a rewritten line", {"K=^a=b"}, {"K=c"}, {"K=a"}},
        {"text after a second = stays in the user's line", {"K=a=b"}, {"K=c=d"}, {"K=c=d"}},
        {"equal option lists keep the user's line", {"List=b,x,y"}, {"List=a,x,y"}, {"List=a,x,y"}},
        {"a user value without options keeps the user's line", {"List=b,x,y"}, {"List=a"}, {"List=a"}},
        {"a newer option list keeps the user's choice", {"List=b,x,y,z"}, {"List=a,x,y"}, {"List=a,x,y,z"}},
        {"blank lines and section lines are copied",
         {"", "   ", "[Main]", "Width=1"},
         {"[Main]", "Width=9"},
         {"", "   ", "[Main]", "Width=9"}},
        {"a key under a section only finds the user's key under that section",
         {"Width=1", "[Main]", "Width=2", "[Other]", "Width=3"},
         {"Width=7", "[Main]", "Width=8"},
         {"Width=7", "[Main]", "Width=8", "[Other]", "Width=3"}},
        {"a value with brackets is no section line",
         {"Caption=Hello [World]", "Width=1"},
         {"Caption=Bye [World]", "Width=5"},
         {"Caption=Bye [World]", "Width=5"}},
        {"a key moved behind a prefix keeps the user's value", {"Sec:Key=1"}, {"Key=5"}, {"Sec:Key=5"}},
        {"the prefix rule compares the key exactly", {"Sec:Key=1"}, {"key=5"}, {"Sec:Key=1"}},
        {"a forced prefixed key takes the template's value", {"Sec:Key=^9"}, {"key=5"}, {"Sec:Key=9"}},
        {"user-only lines are dropped", {"A=1"}, {"Old=2", "A=3"}, {"A=3"}},
        {"a template line without = keeps the rest of the merge",
         {"Bare", "Note line", "Width=1"},
         {"Bare=5", "Width=3"},
         {"Bare=5", "Note line", "Width=3"}},
        {"a user line without = has an empty value and gets its =",
         {"K=a,b", "F=^x", "Width=1"},
         {"K", "F", "Width=3"},
         {"K=", "F=x", "Width=3"}},
        {"a repeated user key keeps its first line and the later keys",
         {"Width=0", "Height=0"},
         {"Width=1", "Width=2", "Height=3"},
         {"Width=1", "Height=3"}},
        {"a repeated section keeps the keys after it",
         {"[A]", "X=0", "Y=0"},
         {"[A]", "X=1", "[A]", "Y=2"},
         {"[A]", "X=1", "Y=2"}},
        {"characters of the code page survive",
         {"Caption=\xe9t\xe9", "Sign=\x80"},
         {"Caption=\xe0 \x80"},
         {"Caption=\xe0 \x80", "Sign=\x80"}},
        {"a value with brackets is no section line",
         {"Window Background Files=None", "Clock Colour=Black,Black,Red", "Show Clock=Yes"},
         {"Window Background Files=/home/me/Pictures/[2024] Holiday/sea.jpg", "Clock Colour=Red,Black,Red",
          "Show Clock=No"},
         {"Window Background Files=/home/me/Pictures/[2024] Holiday/sea.jpg", "Clock Colour=Red,Black,Red",
          "Show Clock=No"}},
        {"a section line may have blanks around it",
         {"  [Main]  ", "Width=1"},
         {"[Main]", "Width=9"},
         {"  [Main]  ", "Width=9"}},
        {"a bracketed line with = is an entry", {"[A]=x", "Width=1"}, {"[A]=y", "Width=9"}, {"[A]=y", "Width=9"}},
        {"a key named as its section line keeps its value",
         {"[Main]", "[Main]=x", "Width=1"},
         {"[Main]", "[Main]=Red", "Width=9"},
         {"[Main]", "[Main]=Red", "Width=9"}},
        {"an empty section and a key named after it", {"[]", "[]=x"}, {}, {"[]", "[]=x"}},
        {"a template key with blanks finds the user's value",
         {"Clock:Show = Yes,Yes,No", "Clock : Size =^2"},
         {"Clock:Show=No,Yes", "Clock:Size=5"},
         {"Clock:Show=No,Yes,No", "Clock : Size=2"}},
        {"a user key with blanks is found", {"Clock:Show=Yes"}, {" Clock : Show =No"}, {" Clock : Show =No"}},
        {"a user line without = keeps its key",
         {"PMessage:25/12=Merry", "K=a,b"},
         {"PMessage:25/12", "K"},
         {"PMessage:25/12=", "K="}},
        {"a template line without = stays as it is", {"Note line", "Width=1"}, {"Width=3"}, {"Note line", "Width=3"}},
        {"the first of the user's duplicates stays",
         {"PMessage:25/12=x", "K=0"},
         {" PMessage:25/12=first", "PMessage:25/12=second", "K=1", "k =2"},
         {" PMessage:25/12=first", "K=1"}},
        {"a duplicate template key the user lacks", {"K=1", " k =2", "L=3"}, {"L=4"}, {"K=1", "K=1", "L=4"}},
        {"a forced value the user lacks, merged again", {"K=^5", "L=^6"}, {"L=7"}, {"K=^5", "L=6"}},
        {"a sectionless key with a colon",
         {":PCaption:25/12=Template", ":X:Y=t"},
         {":PCaption:25/12=Mine", "X:Y=u"},
         {":PCaption:25/12=Mine", ":X:Y=u"}},
        {"font formats are no option lists",
         {"PFormat:25/12=,,True,False,255,,", "Format:01/01=Arial,10,,,0,,"},
         {"PFormat:25/12=Georgia,14,True,True,16711680,True,", "format:01/01=Georgia,12,,,255,,"},
         {"PFormat:25/12=Georgia,14,True,True,16711680,True,", "format:01/01=Georgia,12,,,255,,"}},
    };
    // Each merge gives the result, and merging the result again changes nothing.
    for (const auto& c : cases) {
        // The same two paths are reused across cases, so each case rewrites both files before it
        // merges.
        WriteBytes(Template(), FileOf(c.templ));
        WriteBytes(User(), FileOf(c.user));
        // EXPECT rather than ASSERT lets the remaining cases run after one fails, and c.what names
        // the failing case.
        EXPECT_TRUE(MergeIniFile(User(), Template(), User())) << c.what;
        EXPECT_EQ(ReadBytes(User()).toStdString(), FileOf(c.out).toStdString()) << c.what;
        // A second merge reads the first merge's output as the user file and must give the same
        // bytes. This covers cases such as a forced value the user lacked, whose ^ marker stays in
        // the output.
        EXPECT_TRUE(MergeIniFile(User(), Template(), User())) << c.what;
        EXPECT_EQ(ReadBytes(User()).toStdString(), FileOf(c.out).toStdString()) << c.what << ", merged again";
    }
}

TEST_F(SettingsTemplates, AMissingUserFileGivesTheTemplate)
{
    WriteBytes(Template(), FileOf({"A=^1", "B=2"}));
    // A user file that does not exist is no failure: the output is the template as it stands,
    // forced markers included.
    ASSERT_TRUE(MergeIniFile(Path("missing.ini"), Template(), Path("out.ini")));
    EXPECT_EQ(ReadBytes(Path("out.ini")), FileOf({"A=^1", "B=2"}));
    // A new file has CR LF, whatever the template has.
    WriteBytes(Template(), "A=^1\nB=2\n");
    // The template here uses LF only, yet the new file comes out with CR LF.
    ASSERT_TRUE(MergeIniFile(Path("missing.ini"), Template(), Path("new.ini")));
    EXPECT_EQ(ReadBytes(Path("new.ini")), FileOf({"A=^1", "B=2"}));
}

TEST_F(SettingsTemplates, AFailedMergeLeavesTheUsersFileAsItWas)
{
    // Every failing step below is checked against these exact bytes, so any partial write would
    // show.
    const QByteArray own = FileOf({"Window Width=5200", "Old Key=1"});
    WriteBytes(User(), own);
    // A missing template makes the merge fail before the user's file, which is also the output, is
    // touched.
    EXPECT_FALSE(MergeIniFile(User(), Path("no such template.ini"), User()));
    EXPECT_EQ(ReadBytes(User()), own);

    // An output that cannot be written.
    WriteBytes(Template(), FileOf({"Window Width=-1"}));
    // The output's folder does not exist. The merge reports false, leaves no file, and leaves the
    // user file unchanged.
    EXPECT_FALSE(MergeIniFile(User(), Template(), Path("no such folder/out.ini")));
    EXPECT_FALSE(QFileInfo::exists(Path("no such folder/out.ini")));
    EXPECT_EQ(ReadBytes(User()), own);
}

TEST_F(SettingsTemplates, AUserFileThatCannotBeReadIsNotReplaced)
{
    // Something that exists under the user file's name but cannot be read as one.
    QDir().mkpath(Path("user as folder.ini"));
    WriteBytes(Template(), FileOf({"Window Width=-1"}));
    // A folder standing at the user file's name counts as a read failure, unlike the missing file
    // above, so no output is made from the template alone.
    EXPECT_FALSE(MergeIniFile(Path("user as folder.ini"), Template(), Path("out.ini")));
    EXPECT_FALSE(QFileInfo::exists(Path("out.ini")));
}

TEST_F(SettingsTemplates, TheKeyCollectionKeysLinesBySectionAndKeyPart)
{
    // The blank line is not held. The second Width under [Main] repeats a key, so Count is 4:
    // Width=1, [Main], Width=2 and Bare.
    WriteBytes(User(), FileOf({"Width=1", "", "[Main]", "Width=2", "Width=3", "Bare"}));
    KeyCollection keys;
    ASSERT_TRUE(LoadKeyCollection(User(), keys));
    EXPECT_EQ(keys.Count(), 4);
    const struct {
        const char* key;
        // Keys are "[section]" followed by the key part and match in any case. A section line is
        // keyed by its own name twice, and lines before any section have no prefix.
        const char* line; // nullptr: not held
    } cases[] = {
        {"width", "Width=1"},   {"[main][main]", "[Main]"}, {"[MAIN]Width", "Width=2"},
        {"[Main]Bare", "Bare"}, {"Bare", nullptr},          {"", nullptr},
    };
    // "Bare" alone is not held because that line sits under [Main]. An empty key is never held.
    for (const auto& c : cases) {
        EXPECT_EQ(CollectionHasKey(keys, c.key), c.line != nullptr) << c.key;
        const QString* line = keys.Find(c.key);
        // The line is compared only when one was expected and found, so a missing entry fails
        // once, on CollectionHasKey.
        if (c.line && line) {
            EXPECT_EQ(*line, c.line) << c.key;
        }
    }
    KeyCollection none;
    // Loading a missing file reports false and leaves the collection empty.
    EXPECT_FALSE(LoadKeyCollection(Path("missing.ini"), none));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(SettingsTemplates, WithIniExtension)
{
    const struct {
        const char* name;
        const char* result;
    } cases[] = {
        {"7", "7.ini"}, {"Almanorvique", "Almanorvique.ini"}, {"Style.INI", "Style.INI"}, {"a.Ini.bak", "a.Ini.bak"},
        {"", ".ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithIniExtension(c.name), c.result) << c.name;
    // The default settings path is the program folder joined with the executable's name given the
    // same treatment.
    EXPECT_EQ(DefaultIniPath(), ProgramFolder() + "/" + WithIniExtension(appinfo::ExeName()));
}

TEST_F(SettingsTemplates, TheMergeWritesInTheUsersEncodingAndLineEnds)
{
    const struct {
        const char* what;
        QByteArray templ, user, out;
    } cases[] = {
        {"Windows-1252 stays", "A=x\r\nB=\xe9\r\n", "A=\xe0\r\n", "A=\xe0\r\nB=\xe9\r\n"},
        {"UTF-8 stays", "A=x\r\nB=\xe9\r\n", "A=\xc3\xa0\r\n", "A=\xc3\xa0\r\nB=\xc3\xa9\r\n"},
        {"what does not fit becomes UTF-8", "A=x\r\nB=\xe9\r\n", "A=\xc5\xbc\r\n", "A=\xc5\xbc\r\nB=\xc3\xa9\r\n"},
        {"LF stays", "A=x\r\nB=2\r\n", "A=1\nC=3\n", "A=1\nB=2\n"},
        {"CR stays", "A=x\nB=2\n", "A=1\r", "A=1\rB=2\r"},
        {"mixed becomes CR LF", "A=x\nB=2\n", "A=1\nC=3\r", "A=1\r\nB=2\r\n"},
    };
    for (const auto& c : cases) {
        WriteBytes(Template(), c.templ);
        WriteBytes(User(), c.user);
        ASSERT_TRUE(MergeIniFile(User(), Template(), User())) << c.what;
        EXPECT_EQ(ReadBytes(User()).toStdString(), c.out.toStdString()) << c.what;
    }
}

// A settings file that cannot be made from its template (here a full disk) leaves the table
// the template's settings, whatever left it to be made: missing, empty (an earlier full
// disk), or kept aside as damaged. The file is never made as a cut copy, and the window says
// where and why, once a run.
TEST_F(SettingsTemplates, AFileThatCannotBeMadeGivesTheTemplatesSettings)
{
    // Orientation's first item, Portrait Top, is the value the table is expected to take.
    const QByteArray templ = FileOf({"Window Width=5400", "Orientation=Portrait Top,Center", "Clock Colour=Black"});
    const struct {
        const char* what;
        // std::nullopt means no file at all, while an empty QByteArray makes a file of zero bytes.
        // These are two different starts.
        std::optional<QByteArray> file; // none: missing
        bool keptAside;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", QByteArray(), false},
        {"another program's lines, kept aside", FileOf({"[Display]", "Gamma=2.2"}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh user folder per case, because the entry count at the end counts every file in
        // it.
        QDir(Path("user")).removeRecursively();
        QDir().mkpath(Path("user"));
        const QString file = Path("user/Almanorvique.ini");
        WriteBytes(Template(), templ);
        if (c.file)
            WriteBytes(file, *c.file);
        // Notices are said once a run, so the run state is reset before each case.
        mduAlmanorvqueLib::ResetRunState();
        {
            // The full disk lasts only for this block. The file checks after it see what the setup
            // left on disk.
            const testsupport::FullDisk full(4);
            PropertyTable table(1);
            // The callback runs as on a first start; the expected Red shows it was applied over
            // the template's Black.
            const SettingsFileSetUp setUp =
                SetUpSettingsFile(file, Template(), table, [](PropertyTable& t) { SetProp("Clock Colour", "Red", t); });
            EXPECT_EQ(GetProp("Orientation", table), "Portrait Top");
            EXPECT_EQ(GetProp("Clock Colour", table), "Red"); // as a first start
            EXPECT_TRUE(setUp.templateLook);
            // keptAs holds the damaged file's new name, the original path plus ".damaged", and is
            // empty when nothing was set aside.
            EXPECT_EQ(setUp.keptAs, c.keptAside ? file + ".damaged" : QString());
            const QString said = SettingsFileNotice(file, setUp);
            if (c.keptAside) {
                EXPECT_TRUE(said.contains(file + ".damaged") && said.contains("default settings"))
                    << said.toStdString();
            } else {
                // The notice names the user's folder followed by CR LF and the write failure's
                // reason.
                EXPECT_TRUE(said.contains(Path("user") + "\r\n") && said.contains("File too large"))
                    << said.toStdString();
                // The next window of the run meets the same folder: it is said once.
                EXPECT_EQ(SettingsFileNotice(file, setUp), QString());
            }
        }
        // An empty or missing file stays as it was; the empty one keeps size 0. A kept-aside file
        // is gone from its own name.
        EXPECT_EQ(QFileInfo(file).size(), c.file && !c.keptAside ? c.file->size() : 0);
        EXPECT_EQ(QFileInfo::exists(file), c.file && !c.keptAside);
        // The folder holds just the .damaged file, the untouched empty file, or nothing. No cut
        // copy of the settings file is ever left.
        EXPECT_EQ(QDir(Path("user")).entryList(QDir::Files | QDir::Hidden).size(), c.keptAside ? 1 : c.file ? 1 : 0);
    }
}

// A template that cannot be read, planted in the program folder, keeps the settings file
// from being made: the notice names the template and why, not the user's folder with the
// reason of some earlier write, and the file is made at a later start.
TEST_F(SettingsTemplates, ATemplateThatCannotBeReadIsNamedWithItsReason)
{
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        QDir(Path("user")).removeRecursively();
        QDir().mkpath(Path("user"));
        // An earlier case may have made the template as a file or as a folder, so both are
        // cleared.
        QFile::remove(Template());
        QDir(Template()).removeRecursively();
        // A settings file's template is read as the settings file is.
        c.make(Template(), platform::kTextFileBound);
        const QString file = Path("user/Almanorvique.ini");
        mduAlmanorvqueLib::ResetRunState();
        // A failure recorded for an unrelated path, which the notice must not repeat as its own
        // reason.
        platform::SetWriteFailure(Path("elsewhere"), "File too large"); // an earlier write's
        PropertyTable table(1);
        const SettingsFileSetUp setUp = SetUpSettingsFile(file, Template(), table);
        const QString said = SettingsFileNotice(file, setUp);
        EXPECT_TRUE(said.contains(Template()) && said.contains(c.why)) << said.toStdString();
        // "()" would show an empty reason placed in the notice.
        EXPECT_FALSE(said.contains("File too large") || said.contains("()")) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
        // Every window of the run that meets it says it.
        EXPECT_EQ(SettingsFileNotice(file, setUp), said);
    }
}
