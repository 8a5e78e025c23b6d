// Style files loaded into a window's settings table.
#include "core/settings_store.h"
#include "core/style_files.h"
#include "support/test_folders.h"
#include "system/file_read.h"

#include <gtest/gtest.h>

using namespace mduLib;
using testsupport::TableOf;
using testsupport::WriteBytes;

class StyleFiles : public testsupport::ProgramFolderTest {};

// A hand-edited settings file may hold a key twice; the look-ups read its first entry, so
// that is the one a style sets, or the style would never take effect.
TEST_F(StyleFiles, AKeyTheTableHoldsTwiceTakesTheStyleAtItsFirstEntry)
{
    const struct {
        const char* what;
        QStringList table;
        QByteArray style;
        QStringList after;
    } cases[] = {
        {"without section", {"Width=1", "Height=5", "width =2"}, "WIDTH=9\r\n", {"|Width|9", "|Height|5", "|width |2"}},
        {"with its section",
         {"Caption:25/12=a", "Other:25/12=b", "Caption:25/12=c"},
         "caption:25/12=z\r\n",
         {"Caption|25/12|z", "Other|25/12|b", "Caption|25/12|c"}},
        {"a later section matched by section",
         {"Other:25/12=b", "Caption:25/12=a", "Caption:25/12=c"},
         "Caption:25/12=z\r\n",
         {"Other|25/12|b", "Caption|25/12|z", "Caption|25/12|c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("style.ini"), c.style);
        PropertyTable table = TableOf(c.table);
        ASSERT_TRUE(LoadStyleFile(Path("style.ini"), table));
        QStringList got;
        for (int i = 1; i <= table.UBound(); ++i)
            got << table[i].Section + "|" + table[i].Key + "|" + table[i].Value;
        EXPECT_EQ(got, c.after);
        const PropertyItem& first = table[1].Section == "Other" ? table[2] : table[1];
        EXPECT_EQ(GetValue(first.Key, table, first.Section), first.Value);
    }
}

// What a style changes differs from the window's file: the table counts as changed, so
// that loading its file over it later (a month window taking its new month) does not take
// the style's values for what the file holds.
TEST_F(StyleFiles, AStyleThatChangesAValueMarksTheTableChanged)
{
    const QString file = Path("Almanorvique.ini");
    WriteBytes(file, "Orientation=Center\r\nClock Colour=Red\r\n");
    WriteBytes(Path("same.ini"), "Orientation=Center\r\n");
    WriteBytes(Path("other.ini"), "Clock Colour=Blue\r\n");
    PropertyTable table(1);
    ASSERT_TRUE(LoadIniFile(file, table));
    ASSERT_TRUE(LoadStyleFile(Path("same.ini"), table));
    EXPECT_FALSE(table.Changed());
    ASSERT_TRUE(LoadStyleFile(Path("other.ini"), table));
    EXPECT_TRUE(table.Changed());
    ASSERT_TRUE(LoadIniFile(Path("same.ini"), table));
    ASSERT_EQ(ChangesSinceSaved(table).size(), 1u);
    EXPECT_EQ(ChangesSinceSaved(table)[0].entry.Value, "Blue");
    const PropertyTable before = table;
    EXPECT_FALSE(LoadStyleFile(Path("missing.ini"), table));
    EXPECT_EQ(table.Revision(), before.Revision());
}

namespace {
// n lines "<prefix>i=i".
QByteArray Lines(const char* prefix, int from, int to)
{
    QByteArray b;
    for (int i = from; i <= to; ++i)
        b += prefix + QByteArray::number(i) + '=' + QByteArray::number(i) + "\r\n";
    return b;
}
} // namespace

// A style is loaded whole or not at all: one that cannot be read whole, or whose new keys
// would take the table past its 32,767 entries, leaves the table as it was and says why.
TEST_F(StyleFiles, AStyleThatCannotBeLoadedWholeChangesNothingAndSaysWhy)
{
    const PropertyTable window = TableOf({"Orientation=Portrait Top", "Clock Colour=Black"});
    const struct {
        const char* what;
        QByteArray style; // empty: no file
        const char* why;
    } cases[] = {
        {"new keys past the limit", "Orientation=Center\r\n" + Lines("Key ", 1, 32766), "32,767 settings"},
        {"more lines than a table holds", Lines("Key ", 1, 35000), "too long to read whole"},
        {"not the UTF-16 it announces", QByteArray("\xff\xfeO\0r\0", 6) + '\x01', "UTF-16"},
        {"missing", QByteArray(), "cannot be found"},
    };
    const auto refused = [&](const QString& path, const char* because) {
        PropertyTable table = window;
        const quint64 revision = table.Revision();
        QString why;
        EXPECT_FALSE(LoadStyleFile(path, table, &why));
        EXPECT_TRUE(why.contains(because)) << why.toStdString();
        EXPECT_EQ(table.Revision(), revision);
        EXPECT_EQ(table.UBound(), 2);
        EXPECT_EQ(GetProp("Orientation", table), "Portrait Top");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path("style.ini"));
        if (!c.style.isEmpty())
            WriteBytes(Path("style.ini"), c.style);
        refused(Path("style.ini"), c.why);
    }
    // A NUL after a value, in the code page and in UTF-8: the style is no text, not one whose
    // value ends there or goes on with the NUL.
    for (const QByteArray& value : {QByteArray("Center"), QByteArray("Centr\xc3\xa9")}) {
        SCOPED_TRACE(value.constData());
        WriteBytes(Path("nul.ini"), "Orientation=" + value + '\0' + "\r\nClock Colour=Red\r\n");
        refused(Path("nul.ini"), "NUL byte");
    }
    // What is no file at all, or too large a file, is refused before it is read: a pipe
    // never holds the window.
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString("x%1.ini").arg(++n));
        c.make(path, platform::kTextFileBound);
        refused(path, c.why);
    }
    // Up to the limit it loads: keys the table holds take no new entry.
    WriteBytes(Path("style.ini"), "Orientation=Center\r\nclock colour=Red\r\n" + Lines("Key ", 1, 32765));
    PropertyTable table = window;
    QString why = "left over";
    ASSERT_TRUE(LoadStyleFile(Path("style.ini"), table, &why));
    EXPECT_EQ(why, "");
    EXPECT_EQ(table.UBound(), PropertyTable::kMaxUBound);
    EXPECT_EQ(GetProp("Clock Colour", table), "Red");
    EXPECT_EQ(GetProp("Key 32765", table), "32765");
}
