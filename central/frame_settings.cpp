// The frame's own settings file: found, created from its template or merged with a newer
// one, applied at start-up, stored by "Save Current Settings" and at the exit.
#include "frame_banner_state.h"
#include "frame_settings_state.h"
#include "frame_window.h"

#include "core/app_identity.h"
#include "core/colour_names.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/display_routines.h"
#include "core/file_helpers.h"
#include "core/set_up_step.h"
#include "core/settings_templates.h"
#include "core/text_utilities.h"
#include "core/window_placement.h"
#include "system/message_box.h"
#include "system/whole_file_write.h"
#include "ui/picture.h"
#include "ui/window_shape.h"

#include <QTimer>

using namespace mduAlmanorvqueLib;
using mduLib::GetProp;
using mduLib::SetProp;
using mduLib::Step;

mduLib::PropertyTable& frmMain::CentralSettings() { return settings_->CentralSettings; }

const mduLib::PropertyTable& frmMain::CentralSettings() const { return settings_->CentralSettings; }

void frmMain::LoadCentralSettingsFile()
{
    const QString name = mduLib::WithIniExtension(appinfo::ExeName());
    const QString templ = gIniTemplateFolder + name;
    gCentralIniFile = gDataFolder + "/" + name;
    // Found, made or merged as a calendar window's own file is.
    const mduLib::SettingsFileSetUp setUp =
        mduLib::SetUpSettingsFile(gCentralIniFile, templ, settings_->CentralSettings);
    settings_->FileLeftAsItIs = !setUp.problem.isEmpty();
    const QString notice = mduLib::SettingsFileNotice(gCentralIniFile, setUp);
    gPropertyTable = settings_->CentralSettings;
    if (notice.isEmpty())
        return;
    qWarning().noquote() << "AlmanorviqueCentral:" << notice;
    // Said from the event loop, over the frame; a screen saver is only written down.
    if (!mduLib::IsScreenSaverRun())
        QTimer::singleShot(
            0, this, [this, notice] { ShowMsgbox(notice, platform::vbExclamation, QStringLiteral("Settings File")); });
}

void frmMain::LoadBackgroundPicture()
{
    QString file = GetProp(QStringLiteral("Window Background File"), settings_->CentralSettings);
    if (!mduLib::IsPathPresent(file))
        return;
    const platform::Picture picture = platform::Picture::FromFile(file);
    if (!picture.IsEmpty()) // a file that is no picture leaves the backdrop as it is
        banner_->BackgroundPicture = picture;
}

void frmMain::ApplyCentralSettings()
{
    const auto prop = [&](const char* key) { return GetProp(QString::fromLatin1(key), settings_->CentralSettings); };
    Step([&] { SetWindowState(mduUILib::WindowStateFromName(prop("Window State"))); });
    // Top and Left are not set again from the stored numbers: the restore has placed them
    // so already (-1 centred), and keeps a place saved on a larger screen on this one.
    if (WindowState() == platform::vbNormal)
        Step([&] { mduUILib::RestoreWindowPosition(*this, settings_->CentralSettings); });
    Step([&] { SetToolbarSize(prop("Toolbar Size")); });
    Step([&] { SetToolbarPosition(prop("Tool Bar")); });
    Step([&] { SetStatusBarPosition(prop("Status Bar")); });
    Step([&] {
        QString colour = prop("Window Background Colour");
        SetWindowBackground(colour);
    });
    Step([&] { mduAPILib::ApplyBorderStyle(*this, prop("Window Border")); });
    Step([&] {
        mduAPILib::SetCaptionStyle(
            *this, !mduLib::GetYesNoProp(QStringLiteral("Window Title Bar"), CentralSettings(), true), false);
    });
}

void frmMain::SaveCentralSettings()
{
    SetProp(QStringLiteral("Window Background Colour"), mduUILib::ColourName(BackColor()), settings_->CentralSettings);
    SetProp(QStringLiteral("Tool Bar"), mduLib::AlignName(tbToolBar->Align(), tbToolBar->Visible()),
            settings_->CentralSettings);
    SetProp(QStringLiteral("Toolbar Size"), tbToolBar->Tag, settings_->CentralSettings);
    SetProp(QStringLiteral("Status Bar"), mduLib::YesNoText(StatusBar().isVisible()), settings_->CentralSettings);
    SetProp(QStringLiteral("Window State"), mduUILib::WindowStateName(QString::number(WindowState())),
            settings_->CentralSettings);
    SaveWindowSettings();
}

void frmMain::SetChangedPlace()
{
    // Only the values the frame changed: a place another copy saved meanwhile stays.
    if (WindowState() != platform::vbNormal)
        return;
    for (const auto& [key, value] :
         mduUILib::PlaceChangedSince(*this, settings_->PlacedAt ? &*settings_->PlacedAt : nullptr))
        SetProp(key, value, settings_->CentralSettings);
}

bool frmMain::WriteSettingsFile()
{
    if (!mduLib::SaveIniFileMerged(settings_->CentralSettings, gCentralIniFile))
        return false;
    if (WindowState() == platform::vbNormal)
        settings_->PlacedAt = mduUILib::OuterRect(*this);
    return true;
}

void frmMain::SaveWindowSettings(bool exiting)
{
    SetChangedPlace();
    Step([&] {
        // Only what the frame changed goes into the file as it is now: another copy's
        // saved settings stay, and a file that cannot be read whole is left alone. The start
        // said so of a file it left as it is: the exit only writes it down.
        if (exiting && settings_->FileLeftAsItIs) {
            if (!WriteSettingsFile())
                qWarning().noquote() << "AlmanorviqueCentral: the frame's settings could not be saved:"
                                     << platform::LastWriteFailure();
            return;
        }
        SaveFrameFileOrAsk([&] { return WriteSettingsFile(); }, gCentralIniFile, QStringLiteral("The frame's settings"),
                           exiting ? QStringLiteral("No ends the program without them.")
                                   : QStringLiteral("No leaves the file as it was."));
    });
    Step([&] { SaveToolbarLayout(); });
}

bool frmMain::SaveFrameFileOrAsk(const std::function<bool()>& write, const QString& path, const QString& what,
                                 const QString& consequence)
{
    for (;;) {
        if (write())
            return true;
        const QString why = platform::LastWriteFailure().isEmpty() ? path : platform::LastWriteFailure();
        // A screen saver ends at the first key: it is only written down.
        if (mduLib::IsScreenSaverRun()) {
            qWarning().noquote() << "AlmanorviqueCentral:" << what << "could not be saved:" << why;
            return false;
        }
        const QString prompt = what + QStringLiteral(" could not be saved:\r\n\r\n") + why +
                               QStringLiteral("\r\n\r\nTry again? ") + consequence;
        if (ShowMsgbox(prompt, platform::vbYesNo | platform::vbExclamation, QStringLiteral("Save Settings")) !=
            platform::vbYes)
            return false;
    }
}

void frmMain::WindowTitleBar_Click(const QString& itemTag)
{
    // The item's tag says whether the title bar is shown now.
    if (mduLib::IsYes(itemTag)) {
        mduAPILib::SetCaptionStyle(*this, true, true);
        SetProp(QStringLiteral("Window Title Bar"), QStringLiteral("No"), settings_->CentralSettings);
    } else {
        mduAPILib::SetCaptionStyle(*this, false, true);
        SetProp(QStringLiteral("Window Title Bar"), QStringLiteral("Yes"), settings_->CentralSettings);
    }
}
