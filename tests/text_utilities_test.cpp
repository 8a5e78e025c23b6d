/*
 * Checks mduLib's text and file helpers one behaviour at a time, feeding fixed inputs and
 * comparing each result exactly. Most tests walk a table of cases and stream the input into the
 * failure message, so a failing row names itself. WrapText gets both hand-picked cases and a long
 * generated text whose lines are measured. WriteTextFile runs inside a temporary folder that is
 * removed with its contents when the test ends.
 */
#include "core/text_utilities.h"
#include "support/test_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mduLib;

TEST(TextUtilities, MaxAndMinKeepTheWinnersTypeAndGiveBOnATie)
{
    EXPECT_EQ(MaxValue(3.5, 3), 3.5);
    EXPECT_EQ(MaxValue(2.5, 3), 3.0);
    EXPECT_EQ(MaxValue(3, 3), 3);
    // The static_asserts fix the result type at compile time: two ints give qint32, and a double
    // with an int gives double, so 2.5 against 3 yields 3.0.
    static_assert(std::is_same_v<decltype(MaxValue(3, 3)), qint32>);
    static_assert(std::is_same_v<decltype(MaxValue(3.5, 3)), double>);
    EXPECT_EQ(MinValue(3.5, 3), 3.0);
    EXPECT_EQ(MinValue(2.5, 3), 2.5);
    EXPECT_EQ(MinValue(-1, 3), -1);
    static_assert(std::is_same_v<decltype(MinValue(3, 3)), qint32>);
}

TEST(TextUtilities, YesNoWords)
{
    // Only the word no, in any case and with blanks around it stripped, reads as false. A tab is
    // not stripped, so "\tno" reads as yes, as do empty text, "0" and "nope".
    const struct {
        const char* text;
        bool yes;
    } cases[] = {{"no", false}, {"  NO ", false}, {"No", false},  {"", true},
                 {"0", true},   {"yes", true},    {"nope", true}, {"\tno", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsYes(QString::fromLatin1(c.text)), c.yes) << c.text;
    EXPECT_EQ(YesNoText(true), "Yes");
    EXPECT_EQ(YesNoText(false), "No");
}

TEST(TextUtilities, ImageFilesEndInOneOfThreeFourCharacterEndings)
{
    // Only the last four characters count: ".jpg", ".gif" or ".bmp" in any case. So "jpg" with no
    // dot, ".jpeg", ".png" and an ending followed by more text all fail.
    const struct {
        const char* path;
        bool image;
    } cases[] = {{"/p/January.jpg", true}, {"a.Jpg", true}, {"A.GIF", true},      {"x.bmp", true}, {"x.jpeg", false},
                 {"x.png", false},         {"jpg", false},  {"x.jpg.txt", false}, {"", false},     {"x.bmpx", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsImageFile(QString::fromLatin1(c.path)), c.image) << c.path;
}

TEST(TextUtilities, JoinLinesTurnsEveryCrLfIntoOneBlank)
{
    EXPECT_EQ(JoinLines("one\r\ntwo\r\n\r\nthree"), "one two  three");
    // A lone CR or a lone LF is kept; only the two-character pair collapses.
    EXPECT_EQ(JoinLines("cr\ralone\nstays"), "cr\ralone\nstays");
    // The first CR stays, the CR LF after it becomes one blank, and the last LF stays.
    EXPECT_EQ(JoinLines("a\r\r\n\nb"), "a\r \nb");
}

TEST(TextUtilities, WrapTextBreaksTheFirstLineWithinTheWidthAndTheOthersOneShorter)
{
    // A width of zero or below, or a text no longer than the width, comes back unchanged. At width
    // 10 the eleven characters of "exactly ten" break at the blank, which the CR LF replaces.
    const struct {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"thirty characters of text here", 40, "thirty characters of text here"},
        {"thirty characters of text here", 0, "thirty characters of text here"},
        {"thirty characters of text here", -3, "thirty characters of text here"},
        {"exactly ten", 11, "exactly ten"},
        {"exactly ten", 10, "exactly\r\nten"},
        // The first line holds up to width characters, each later one width - 1.
        {"aaa bbb ccc ddd", 7, "aaa\r\nbbb\r\nccc\r\nddd"},
        // The window of a later line starts at its line feed: six letters and a blank are too many.
        {"aaaaaa bbbbbb cccccc", 7, "aaaaaa\r\nbbbbbb cccccc"},
        {"aaa bb cc dd", 7, "aaa bb\r\ncc dd"},
        {"one two three four", 8, "one two\r\nthree\r\nfour"},
        {"a b c d e f", 3, "a\r\nb\r\nc\r\nd\r\ne\r\nf"},
        // A last line that fits is left whole, also one of exactly the width from its line feed.
        {"aaa bbb c", 7, "aaa\r\nbbb c"},
        {"aaa bbb cc", 7, "aaa\r\nbbb cc"},
        // A blank right after width characters is beyond the first line.
        {"aaaa bbbb", 4, "aaaa bbbb"},
        // Width characters without a blank end the wrapping; the rest stays on one line.
        {"abcdefghij klm nop", 5, "abcdefghij klm nop"},
        {"ab cdefghijkl mn op", 4, "ab\r\ncdefghijkl mn op"},
        {"aaa bbbbbbb c", 7, "aaa\r\nbbbbbbb c"},
        // Line breaks already in the text start a new line.
        {"Short\r\nA much longer line", 10, "Short\r\nA much\r\nlonger\r\nline"},
        {"\r\nabc def ghi", 5, "\r\nabc\r\ndef\r\nghi"},
        {"\nabc def", 5, "\nabc\r\ndef"},
    };
    for (const auto& c : cases) {
        const QString out = WrapText(QString::fromLatin1(c.text), c.width);
        EXPECT_EQ(out, QString::fromLatin1(c.wrapped)) << c.text << " / " << c.width;
    }
}

TEST(TextUtilities, WrapTextOfALongTextBreaksOnlyAtBlanksAndNeverPastTheWidth)
{
    QString text;
    // The words cycle from word0 to word16, giving a text far longer than fifty lines of 23
    // characters.
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("word%1 ").arg(i % 17);
    // Trimming drops the trailing blank, so the text ends on a word, as the rejoined output does.
    text = text.trimmed();
    const QString out = WrapText(text, 23);
    // Turning each CR LF back into a blank must give the input again. This shows each break
    // replaced exactly one blank and nothing else changed.
    EXPECT_EQ(QString(out).replace("\r\n", " "), text);
    const QStringList lines = out.split("\r\n");
    EXPECT_GT(lines.size(), 50);
    // The first line may use all 23 characters and each later line at most 22.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_LE(lines[i].size(), i == 0 ? 23 : 22) << lines[i].toStdString();
}

TEST(TextUtilities, SmallTextRoutines)
{
    // Only what comes before the first NUL is kept. Text with no NUL gives empty text, as does a
    // NUL at the start.
    EXPECT_EQ(TrimAtNul(QString::fromUtf16(u"Germany\0\0\0", 10)), "Germany");
    EXPECT_EQ(TrimAtNul("no nul at all"), "");
    EXPECT_EQ(TrimAtNul(QString::fromUtf16(u"\0abc", 4)), "");
    EXPECT_EQ(TrimAtNul(""), "");

    // Codes 1 to 4 name a side and any other code gives None; a hidden item gets the prefix
    // "Hide:".
    const struct {
        int alignment;
        bool visible;
        const char* name;
    } aligns[] = {{1, true, "Top"},  {2, true, "Bottom"}, {3, true, "Left"},         {4, true, "Right"},
                  {0, true, "None"}, {7, true, "None"},   {2, false, "Hide:Bottom"}, {9, false, "Hide:None"}};
    for (const auto& a : aligns)
        EXPECT_EQ(AlignName(a.alignment, a.visible), a.name) << a.alignment << a.visible;

    // Only the first match is replaced, and matching is case-sensitive. An empty search text puts
    // the replacement in front, and "aa" in "aaa" matches from the left, leaving "ba".
    const struct {
        const char *text, *find, *replacement, *result;
    } replaces[] = {{"Good <x>, <x>", "<x>", "Morning", "Good Morning, <x>"},
                    {"Good <X>", "<x>", "Morning", "Good <X>"},
                    {"text", "", "front ", "front text"},
                    {"", "a", "b", ""},
                    {"aaa", "aa", "b", "ba"}};
    for (const auto& r : replaces)
        EXPECT_EQ(ReplaceFirst(r.text, r.find, r.replacement), r.result) << r.text;

    // The result is 2 when "Large Size" appears anywhere with exactly that case, and 1 otherwise.
    EXPECT_EQ(SizeMode("Large Size"), 2);
    EXPECT_EQ(SizeMode("Toolbar Large Size,Small Size"), 2);
    EXPECT_EQ(SizeMode("large size"), 1);
    EXPECT_EQ(SizeMode("Small Size"), 1);
}

TEST(TextUtilities, WriteTextFileWritesTheTextAndALineEndOrReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/2026";
    // Each write adds a CR LF after the text.
    ASSERT_TRUE(WriteTextFile("a=1\r\nb=2", path));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("a=1\r\nb=2\r\n"));
    // A shorter second write replaces the whole file, leaving no tail of the first.
    ASSERT_TRUE(WriteTextFile("short", path));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("short\r\n"));
    // A missing folder, a path through a file and a path that is a folder all give false. The
    // earlier file keeps its content and the folder stays.
    EXPECT_FALSE(WriteTextFile("x", dir.path() + "/missing folder/2026"));
    EXPECT_FALSE(WriteTextFile("x", path + "/inside a file"));
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("short\r\n"));
    QDir().mkpath(dir.path() + "/folder");
    EXPECT_FALSE(WriteTextFile("x", dir.path() + "/folder"));
    EXPECT_TRUE(QFileInfo(dir.path() + "/folder").isDir());
}
