// Saving the settings table to the window's settings file or as a style, and loading a
// style into it.
#include "calendar_window.h"
#include "commands_state.h"
#include "settings_keys.h"

#include "core/app_identity.h"
#include "core/data_folders.h"
#include "core/first_start_look.h"
#include "core/style_files.h"
#include "core/window_placement.h"
#include "system/message_box.h"
#include "system/whole_file_write.h"
#include "ui/update_lock.h"

#include <QDebug>
#include <exception>
#include <utility>

using namespace mduAlmanorvqueLib;

namespace {
// A screen saver ends at the first key: what it has to say is only written down.
void Tell(const QString& text, const QString& title, bool screenSaver, QObject* owner)
{
    if (screenSaver)
        qWarning().noquote() << "Almanorvique:" << text;
    else
        platform::MsgBox(text, platform::vbExclamation, title, owner);
}
} // namespace

void frmAlmanorvique::SavePropertiesMenu_Click()
{
    // Only what this window changed goes into the file as it is now: another copy's saved
    // settings stay, and a file that cannot be read whole is not cut short.
    if (!mduLib::SaveIniFileMerged(Properties_, IniFilePath_))
        platform::MsgBox("The settings could not be saved.\r\n" +
                             (platform::LastWriteFailure().isEmpty() ? IniFilePath_ : platform::LastWriteFailure()),
                         platform::vbExclamation, QStringLiteral("Save Current Properties"), this);
}

void frmAlmanorvique::TellUnreadableSettings()
{
    if (IniFileProblem_.isEmpty())
        return;
    Tell(std::exchange(IniFileProblem_, QString()), QStringLiteral("Settings File"), IsScreenSaverStyle(), this);
}

void frmAlmanorvique::TellFailedSettings()
{
    if (commands_->FailedSettings.isEmpty())
        return;
    const QStringList failed = std::exchange(commands_->FailedSettings, QStringList());
    for (const QString& f : failed)
        qWarning().noquote() << "Almanorvique: a setting could not be applied:" << f;
    if (IsScreenSaverStyle())
        return;
    platform::MsgBox("These settings hold a value the window cannot apply, so each keeps what the window showed "
                     "before:\r\n\r\n" +
                         failed.join(QStringLiteral("\r\n")),
                     platform::vbExclamation, QStringLiteral("Settings"), this);
}

void frmAlmanorvique::SaveStyleAs_Click() { SaveStyleToFile(); }

void frmAlmanorvique::SaveStyleToFile()
{
    objDialog.DefaultExt = QStringLiteral("*.ini");
    objDialog.FileName = objDialog.DefaultExt;
    objDialog.Filter = QStringLiteral("Ini File (*.ini)");
    objDialog.InitDir = gStylesFolder;
    try {
        if (!objDialog.ShowSave())
            return;
    } catch (const std::exception&) {
        return; // cancelled
    }
    const std::optional<QString> path = mduLib::StyleSavePath(objDialog.FileName);
    if (!path) {
        platform::MsgBox(QStringLiteral("A style name cannot hold * ? or \\."), platform::vbExclamation,
                         QStringLiteral("Save Style As"), this);
        return;
    }
    // The style carries its own name, and the window wears it once it is saved: the menu
    // checks the style by this name.
    mduLib::PropertyTable style = Properties_;
    mduLib::SetProp(calendarkeys::WindowStyles, mduLib::StyleNameOf(*path), style);
    // Pictures of the program folder by their place in it, so that the style shows them
    // in a copied or moved program folder too.
    for (const QString& key : {calendarkeys::CalendarImageFiles, calendarkeys::CalendarBackgroundFiles,
                               calendarkeys::WindowBackgroundFiles}) {
        const QString value = mduLib::GetProp(key, style);
        const QString kept = PictureValueFor(value, appinfo::ProgramFolder());
        if (kept != value)
            mduLib::SetProp(key, kept, style);
    }
    // A style file too long to read whole, or not decoded, is not replaced by a table that
    // holds only part of it.
    if (mduLib::SaveIniFileReplacing(style, *path))
        Properties_ = style;
    else
        platform::MsgBox("The style could not be saved to " + *path + ". The old file is kept.\r\n" +
                             platform::LastWriteFailure(),
                         platform::vbExclamation, QStringLiteral("Save Style As"), this);
}

void frmAlmanorvique::LoadStyle(const QString& path)
{
    if (!mduLib::IsStylePath(path))
        return;
    // A style is taken whole or not at all, and that is known before anything changes.
    mduLib::PropertyTable styled = Properties_;
    QString why;
    if (!mduLib::LoadStyleFile(path, styled, &why)) {
        if (!why.isEmpty())
            TellRefusedStyle(path, why);
        return;
    }
    platform::ScopedUpdateLock lock(hWnd());
    // The full load reads the date files again: what the tables hold goes there first.
    SaveDateTablesOrAsk(QStringLiteral("No loads the style; the dates stay in the window and are saved later."));
    Properties_ = std::move(styled);
    // The full load shows exactly the style's picture and page, or none.
    for (int slot : {0, 1}) {
        imgCalendar(slot).SetPicture(platform::Picture());
        imgCalendar(slot).Tag.clear();
    }
    mduUILib::RestoreWindowPlacement(*this, Properties_);
    FormState_ = kFullLoad;
    Timer1.SetInterval(1);
}

void frmAlmanorvique::TellRefusedStyle(const QString& path, const QString& why)
{
    Tell("The style " + path + " was not loaded: " + why + ".\r\n\r\nThe window keeps its settings.",
         calendarkeys::WindowStyles, IsScreenSaverStyle(), this);
}
