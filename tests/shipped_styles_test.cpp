// The styles we ship (data/Styles, which the build writes into the program folder's
// "Styles"). A style loads key by key over the window's settings, and a key it lacks keeps
// what the window had: so every shipped style names the same keys of the window's look, and
// each looks the same whatever style was chosen before it.
#include "calendar/settings_keys.h"
#include "core/settings_store.h"
#include "core/style_files.h"
#include "support/running_calendar.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace calendarkeys;
using testsupport::TestCalendar;

namespace {

QString ShippedPath(const QString& relative) { return QStringLiteral(ALMANORVIQUE_PROGRAM_DIR "/") + relative; }

QStringList ShippedStyles()
{
    QStringList paths;
    for (const QString& name : QDir(ShippedPath("Styles")).entryList({"*.ini"}, QDir::Files, QDir::Name))
        paths << ShippedPath("Styles/" + name);
    return paths;
}

mduLib::PropertyTable Loaded(const QString& path)
{
    mduLib::PropertyTable t;
    EXPECT_TRUE(mduLib::LoadIniFile(path, t)) << path.toStdString();
    return t;
}

std::set<QString> KeysOf(const mduLib::PropertyTable& t)
{
    std::set<QString> keys;
    for (int i = 1; i <= t.UBound(); ++i)
        if (!t[i].Key.trimmed().isEmpty())
            keys.insert(t[i].Key.trimmed().toCaseFolded());
    return keys;
}

QString Name(const QString& path) { return QFileInfo(path).completeBaseName(); }

} // namespace

TEST(ShippedStyles, EachNamesEveryLookKeyOnce)
{
    const QStringList styles = ShippedStyles();
    ASSERT_GE(styles.size(), 2);
    for (const QString& path : styles) {
        const mduLib::PropertyTable t = Loaded(path);
        std::set<QString> look;
        for (const StoredSetting& s : kStoredSettings) {
            int named = 0;
            for (int i = 1; i <= t.UBound(); ++i)
                named += t[i].Key.trimmed().compare(s.key, Qt::CaseInsensitive) == 0;
            // The window's place and its behaviour are the user's, whatever the look.
            EXPECT_EQ(named, s.kind == SettingKind::Look ? 1 : 0)
                << Name(path).toStdString() << ": " << s.key.toStdString();
            if (s.kind == SettingKind::Look)
                look.insert(s.key.toCaseFolded());
        }
        for (const QString& key : KeysOf(t))
            EXPECT_TRUE(look.count(key)) << Name(path).toStdString() << " names " << key.toStdString()
                                         << ", no look setting of the window";
        EXPECT_EQ(KeysOf(t), KeysOf(Loaded(styles[0])))
            << Name(path).toStdString() << " and " << Name(styles[0]).toStdString() << " name other keys";
    }
}

// The settings a style leaves: over the window's first settings (the template), after any
// shipped style, the same as when it comes first.
TEST(ShippedStyles, EachLeavesTheSameSettingsWhateverCameBefore)
{
    const mduLib::PropertyTable fresh = Loaded(ShippedPath("Almanorvique.ini"));
    for (const QString& style : ShippedStyles()) {
        mduLib::PropertyTable first = fresh;
        ASSERT_TRUE(mduLib::LoadStyleFile(style, first));
        for (const QString& before : ShippedStyles()) {
            mduLib::PropertyTable after = fresh;
            ASSERT_TRUE(mduLib::LoadStyleFile(before, after));
            ASSERT_TRUE(mduLib::LoadStyleFile(style, after));
            std::set<QString> keys = KeysOf(first);
            keys.merge(KeysOf(after));
            for (const QString& key : keys)
                EXPECT_EQ(mduLib::GetValue(key, after), mduLib::GetValue(key, first))
                    << Name(style).toStdString() << " after " << Name(before).toStdString() << ": "
                    << key.toStdString();
        }
    }
}

// What the window shows: the same after any style as on a fresh window.
class ShippedStylesOnTheWindow : public testsupport::RunningCalendarTest {
protected:
    // Each line one thing the window shows: colours, fonts, captions and places.
    QStringList Look()
    {
        TestCalendar& w = *w_;
        QStringList look;
        const auto label = [&](const QString& name, const platform::Label& l) {
            const platform::FontModel& f = l.Font();
            look << QStringLiteral("%1 \"%2\" shown %3 at %4,%5 colour %6 font %7 %8 bold %9 italic %10")
                        .arg(name, l.Caption())
                        .arg(l.Visible())
                        .arg(l.Left())
                        .arg(l.Top())
                        .arg(l.ForeColor())
                        .arg(f.Name)
                        .arg(f.Size)
                        .arg(f.Bold)
                        .arg(f.Italic);
        };
        for (int i = 1; i <= w.lblDate.UBound(); ++i)
            if (w.lblDate.Exists(i))
                label(QStringLiteral("day cell %1").arg(i), w.lblDate(i));
        for (int i = 1; i <= w.lblDateShadow.UBound(); ++i)
            if (w.lblDateShadow.Exists(i))
                label(QStringLiteral("shadow %1").arg(i), w.lblDateShadow(i));
        label("month", w.lblMonth);
        label("year", w.lblYear);
        label("clock", w.lblClock);
        for (int i = 0; i <= 2; ++i) {
            const platform::Image& s = w.imgCalendar(i);
            look << QStringLiteral("surface %1 at %2,%3 %4 x %5")
                        .arg(i)
                        .arg(s.Left())
                        .arg(s.Top())
                        .arg(s.Width())
                        .arg(s.Height());
        }
        look << QStringLiteral("window %1 x %2 colour %3").arg(w.Width()).arg(w.Height()).arg(w.BackColor());
        // Which of them lies over which.
        std::map<const platform::LightControl*, QString> names;
        for (int i = 1; i <= w.lblDate.UBound(); ++i) {
            if (w.lblDate.Exists(i))
                names[&w.lblDate(i)] = QStringLiteral("cell %1").arg(i);
            if (w.lblDateShadow.Exists(i))
                names[&w.lblDateShadow(i)] = QStringLiteral("shadow %1").arg(i);
        }
        for (int i = 0; i <= 2; ++i)
            names[&w.imgCalendar(i)] = QStringLiteral("surface %1").arg(i);
        QStringList order;
        for (const platform::LightControl* c : w.ZOrderList())
            if (names.count(c))
                order << names[c];
        look << "back to front: " + order.join(", ");
        return look;
    }
    QStringList LookAfter(const QStringList& styles)
    {
        TestCalendar& w = Open();
        for (const QString& style : styles) {
            w.LoadStyle(style);
            w.Timer1.Fire(); // the full load with the style's settings
        }
        return Look();
    }
};

TEST_F(ShippedStylesOnTheWindow, EachLooksTheSameWhateverCameBefore)
{
    for (const QString& style : ShippedStyles()) {
        const QStringList first = LookAfter({style});
        for (const QString& before : ShippedStyles()) {
            if (before == style)
                continue;
            const QStringList after = LookAfter({before, style});
            ASSERT_EQ(after.size(), first.size());
            for (qsizetype i = 0; i < first.size(); ++i)
                EXPECT_EQ(after[i], first[i]) << Name(style).toStdString() << " after " << Name(before).toStdString();
        }
    }
}
