#include "core/program_path.h"
#include "core/registry.h"
#include "support/test_folders.h"
#include "system/file_read.h"
#include "system/registry_store.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mduAPILib;
namespace reg = platform::registry;

class Registry : public testsupport::ProgramFolderTest {};

TEST_F(Registry, ValuesReadByType)
{
    const QString key = "Software\\Almanorvique Test";
    ASSERT_TRUE(reg::CreateKey(key));
    const struct {
        const char* name;
        std::optional<reg::Value> stored; // nothing: no such value
        qint32 result;
        QVariant value; // what RegQueryValue leaves in a variant that held "keep"
        QString text;   // RegReadString
    } cases[] = {
        {"Text", reg::Value::Text("C:/pictures/a b.jpg"), ERROR_SUCCESS, "C:/pictures/a b.jpg", "C:/pictures/a b.jpg"},
        {"Empty", reg::Value::Text(""), ERROR_SUCCESS, "", ""},
        {"Number", reg::Value::Number(600), ERROR_SUCCESS, 600u, "600"},
        {"Big", reg::Value::Number(4000000000u), ERROR_SUCCESS, 4000000000u, "4000000000"},
        {"Expand", reg::Value{reg::ValueType::ExpandString, "%HOME%", 0}, -1, "keep", ""},
        {"Binary", reg::Value{reg::ValueType::Binary, "00ff", 0}, -1, "keep", ""},
        {"Missing", std::nullopt, ERROR_FILE_NOT_FOUND, "keep", ""},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(reg::WriteValue(key, c.name, *c.stored));
        }
    }

    qint32 h = 0;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, key, h), ERROR_SUCCESS);
    for (const auto& c : cases) {
        QVariant value = QStringLiteral("keep");
        EXPECT_EQ(RegQueryValue(h, c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(RegReadString(key, c.name), c.text) << c.name;
    }
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
    QVariant value = QStringLiteral("keep");
    EXPECT_EQ(RegQueryValue(h, "Text", value), ERROR_INVALID_HANDLE); // closed
    EXPECT_EQ(value, QVariant("keep"));
    EXPECT_EQ(RegReadString("Software\\No Such Key", "Text"), "");
}

TEST_F(Registry, WriteStringNeedsAnExistingKeyCreateAndSetMakesIt)
{
    RegWriteString(HKEY_CURRENT_USER, "Software\\Fresh", "Name", "x");
    EXPECT_FALSE(reg::KeyExists("Software\\Fresh"));

    // The desktop's own keys are there from the start, as on any desktop.
    RegWriteString(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", "/p/a.jpg");
    EXPECT_EQ(RegReadString("control panel\\desktop", "wallpaper"), "/p/a.jpg");
    RegWriteString(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", "");
    ASSERT_TRUE(reg::ReadValue("Control Panel\\Desktop", "Wallpaper").has_value()); // empty, not gone
    EXPECT_EQ(reg::ReadValue("Control Panel\\Desktop", "Wallpaper")->text, "");

    RegCreateAndSet("Software\\Fresh\\Deeper", "Count", 42, REG_SZ);
    const auto v = reg::ReadValue("Software\\Fresh\\Deeper", "Count");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->type, reg::ValueType::String);
    EXPECT_EQ(v->text, "42");

    // Another type is not stored, and saying so is the result.
    RegCreateAndSet("Software\\Fresh\\Deeper", "Flag", 1, REG_DWORD);
    EXPECT_FALSE(reg::ReadValue("Software\\Fresh\\Deeper", "Flag").has_value());
    qint32 h = 0;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Fresh", h), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueTyped(h, "Flag", REG_DWORD, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueTyped(h, "Name", REG_SZ, "y"), ERROR_SUCCESS);
    EXPECT_EQ(RegReadString("Software\\Fresh", "Name"), "y");

    // An open key stands as a root for the keys below it.
    qint32 below = 0;
    EXPECT_EQ(RegOpenKey(h, "Deeper", below), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueTyped(below, "Count", REG_SZ, "43"), ERROR_SUCCESS);
    EXPECT_EQ(RegReadString("Software\\Fresh\\Deeper", "Count"), "43");
    EXPECT_EQ(RegOpenKey(h, "Missing", below), ERROR_FILE_NOT_FOUND);
    RegCloseKey(h);
    EXPECT_EQ(RegOpenKey(h, "Deeper", below), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ADamagedStoreIsKeptAsideBeforeANewOneIsWritten)
{
    namespace reg = platform::registry;
    const QString store = reg::StorePath();
    ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Auto Start", "Yes"));
    // One stray comma, as a hand edit leaves it.
    QByteArray damaged = testsupport::ReadBytes(store);
    damaged.insert(damaged.lastIndexOf('}'), ",");
    testsupport::WriteBytes(store, damaged);
    ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Path", "/opt"));
    EXPECT_EQ(testsupport::ReadBytes(store + ".damaged"), damaged);
    EXPECT_EQ(reg::GetSetting("Almanorvique", "Settings", "Path", ""), "/opt");
    // A second damaged store does not replace the first one kept, nor goes through a link
    // that lies under the next name and points nowhere.
    const QString elsewhere = QFileInfo(store).dir().filePath("elsewhere");
    ASSERT_TRUE(QFile::link(elsewhere, store + ".damaged2"));
    testsupport::WriteBytes(store, "not a store");
    ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Path", "/usr"));
    EXPECT_EQ(testsupport::ReadBytes(store + ".damaged"), damaged);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(testsupport::ReadBytes(store + ".damaged3"), "not a store");
    // One that cannot be opened at all (here a folder; as well a file of another user's).
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QDir().mkpath(store + "/inside"));
    ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Path", "/srv"));
    EXPECT_TRUE(QFileInfo(store + ".damaged4/inside").isDir());
    EXPECT_EQ(reg::GetSetting("Almanorvique", "Settings", "Path", ""), "/srv");
}

// A store that is no file (a pipe, a link to a device, a folder) or too large a file is
// neither waited on nor read: its values read as missing, and the next write keeps it aside
// as a damaged store, saying why, before a new one is written.
TEST_F(Registry, AStoreThatIsNoFileOrTooLargeIsNotReadAndIsKeptAside)
{
    const QString store = reg::StorePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        QFile::remove(store);
        c.make(store, platform::kStoreFileBound);
        const QStringList made = testsupport::WhatLiesAt(store);
        EXPECT_EQ(reg::GetSetting("Almanorvique", "Settings", "Path", "none"), "none");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Path", "/opt"));
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        const QString aside = store + ".damaged" + (++n > 1 ? QString::number(n) : QString());
        EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
        EXPECT_TRUE(said.contains(aside)) << said.toStdString();
        EXPECT_EQ(testsupport::WhatLiesAt(aside), made);
        EXPECT_EQ(reg::GetSetting("Almanorvique", "Settings", "Path", ""), "/opt");
    }
}

// Every window's start stores the program folder: a store that cannot be written is said
// once, not at each of them, and said again only after a write has worked meanwhile.
TEST_F(Registry, AStoreThatCannotBeWrittenIsSaidOnce)
{
    const QString store = reg::StorePath();
    const QString theirs = store + ".theirs";
    const struct {
        const char* what;
        std::function<bool()> refuse; // false: this account cannot set it up
    } cases[] = {
        {"a link another account owns",
         [&] {
             testsupport::WriteBytes(theirs, "{}");
             return QFile::link(theirs, store) && testsupport::GiveAway(store);
         }},
        {"a read-only store",
         [&] {
             testsupport::WriteBytes(store, "{}");
             return ::chmod(QFile::encodeName(store).constData(), 0444) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(store);
        if (!c.refuse()) {
            std::printf("skipped (this account cannot set it up): %s\n", c.what);
            continue;
        }
        const auto reports = [](const std::string& said) {
            int n = 0;
            for (size_t at = said.find("could not be written"); at != std::string::npos;
                 at = said.find("could not be written", at + 1))
                ++n;
            return n;
        };
        testing::internal::CaptureStderr();
        mduLib::StoreProgramPath();
        mduLib::StoreProgramPath();
        EXPECT_FALSE(reg::SaveSetting("Almanorvique", "Settings", "Auto Start", "Yes"));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports(said), 1) << said;
        EXPECT_NE(said.find(store.toStdString()), std::string::npos) << said;

        // Written once meanwhile, the store's next refusal is news again.
        QFile::remove(store);
        ASSERT_TRUE(reg::SaveSetting("Almanorvique", "Settings", "Auto Start", "Yes"));
        QFile::remove(store);
        ASSERT_TRUE(c.refuse());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reg::SaveSetting("Almanorvique", "Settings", "Auto Start", "No"));
        said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports(said), 1) << said;
        QFile::remove(store);
    }
}
