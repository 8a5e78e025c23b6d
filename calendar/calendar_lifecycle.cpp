// The calendar window's life: creation, set-up from its settings file, the timer's state
// machine (full load, re-layout after a resize, running ticks), the screen-saver exit,
// the focus handling of month windows and what the window writes when it closes.
#include "balloons_state.h"
#include "calendar_window.h"
#include "commands_state.h"
#include "core/set_up_step.h"
#include "day_dates_state.h"
#include "menus_state.h"
#include "settings_keys.h"

#include "core/app_identity.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/display_routines.h"
#include "core/file_helpers.h"
#include "core/first_start_look.h"
#include "core/help_about.h"
#include "core/program_path.h"
#include "core/settings_templates.h"
#include "core/system_info.h"
#include "core/window_placement.h"
#include "core/year_dates.h"
#include "system/clock.h"
#include "system/message_box.h"
#include "system/program_end.h"
#include "system/user_locale.h"
#include "system/whole_file_write.h"
#include "ui/event_guard.h"
#include "ui/update_lock.h"
#include "ui/window_shape.h"

#include <QDebug>
#include <QFileInfo>
#include <vector>

using namespace mduAlmanorvqueLib;
using mduLib::Step;
namespace keys = calendarkeys;

void frmAlmanorvique::Form_Initialize()
{
    Properties_.Create(5);
    // The personal dates are the run's: another window may hold unsaved edits in them.
    if (!gPersonalDates.IsCreated())
        gPersonalDates.Create(1);
    balloons_->Tip = std::make_unique<CBalloonToolTip>();
    platform::SetAfterEveryHandler(&SaveChangedDatesOfEveryWindow);
}

void frmAlmanorvique::Form_Load()
{
    FormState_ = kNotLoaded;
    if (conv::LeadingNumber(Tag) == 0)
        Tag = QStringLiteral("1");
    StartTime_ = platform::Now();
    txtMsg.SetVisible(false);
    lblClock.SetVisible(false);
    lblYear.SetCaption(QString());
    lblMonth.SetCaption(QString());
    lblDate(1).SetCaption(QString());
    lblClock.SetCaption(QString());
    lblDate(1).SetVisible(false);
    lblDateShadow(1).SetVisible(false);
    for (int i = 0; i <= 2; ++i)
        imgCalendar(i).SetVisible(false);
    if (MDIChild()) {
        SetWidth(0);
        SetHeight(0);
    }
    // The window keeps the ordinary stacking; only the screen-saver run goes on top.
    FormState_ = kFullLoad;
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
}

void frmAlmanorvique::ShowMe(int intStyle, const QDate& dStartDate)
{
    platform::ScopedUpdateLock lock(hWnd());
    // Whatever fails on the way, the window is shown (before the lock is released): a
    // calendar that never appears would leave the program running unseen. A window of its
    // own is shown by the full load instead, once its settings gave it its frame.
    struct ShowAtEnd {
        frmAlmanorvique* f;
        ~ShowAtEnd()
        {
            if (f->MDIChild() || f->FormState_ != kFullLoad)
                f->Show();
        }
    } showAtEnd{this};
    Tag = QString::number(intStyle);
    SetDisplayedDate(dStartDate);
    ConfigSetup();
    mduUILib::RestoreWindowPlacement(*this, Properties_);
    PlacedAt_ = mduUILib::OuterRect(*this);
    // A child window is shown as soon as its place is known, so the frame maps it while the
    // month is built; the update lock keeps it from drawing before the month is there.
    if (MDIChild())
        Show();
    SetWeekdayHeadings(false, 0);
    MoveMonth(0);
}

int frmAlmanorvique::ShowMeMDIChild(platform::Form* frmParent, int intStyle, const QDate& dStartDate)
{
    ParentForm_ = frmParent;
    SetMDIChild(true);
    ShowMe(intStyle, dStartDate);
    return 0;
}

void frmAlmanorvique::SetMDIChildSize(float sngLeft, float sngTop, float sngWidth, float sngHeight)
{
    ChildLeft_ = sngLeft;
    ChildTop_ = sngTop;
    ChildWidth_ = sngWidth;
    ChildHeight_ = sngHeight;
}

void frmAlmanorvique::ConfigSetup()
{
    Step([&] {
        // Always one plain folder level: never empty, never leading out of the user folder.
        gRegion = platform::CountryFolderName();
        gUserRegionFolder = gDataFolder + "/" + gRegion + "/";
        mduLib::MakeFolderIfMissing(gUserRegionFolder);
    });
    QString templ;
    Step([&] {
        const QString name = MDIChild() ? QString::number(DisplayedDate().month()) : QStringLiteral("Almanorvique");
        templ = gIniTemplateFolder + mduLib::WithIniExtension(name);
        IniFilePath_ = gUserRegionFolder + mduLib::WithIniExtension(name);
        gIniFile = IniFilePath_;
    });
    Step([&] { platform::RemoveLeftoverTemporariesIn(gUserRegionFolder); });
    // A new file, and the template's settings shown in place of a file that gave none, name
    // the shipped pictures; a file not read whole is never written over, and the user
    // hears what became of it once the window is there.
    Step([&] {
        const int month = DisplayedDate().month();
        const auto setUp = mduLib::SetUpSettingsFile(IniFilePath_, templ, Properties_, [&](mduLib::PropertyTable& t) {
            FillFirstStartPictures(t, month, gImagesFolder);
        });
        IniFileProblem_ = mduLib::SettingsFileNotice(IniFilePath_, setUp);
    });
}

void frmAlmanorvique::SetCalendarSize()
{
    if (WindowState() != platform::vbNormal)
        return;
    const QSizeF screen = mduUILib::ScreenSizeTwips();
    const QSizeF largest = mduUILib::LargestScreenSizeTwips();
    Step([&] {
        qint32 w =
            mduUILib::UsableWindowSize(conv::ToInt32(mduLib::GetProp(keys::WindowWidth, Properties_)), largest.width());
        if (w == -1 && !MDIChild())
            w = static_cast<qint32>(screen.width() / 4);
        // Automatic means its cell: a window the frame gave none yet keeps its width.
        if (w == -1 && ChildWidth_ <= 0)
            return;
        SetWidth(ChildWidth_ >= w ? ChildWidth_ : static_cast<float>(w));
    });
    Step([&] {
        qint32 h = mduUILib::UsableWindowSize(conv::ToInt32(mduLib::GetProp(keys::WindowHeight, Properties_)),
                                              largest.height());
        if (h == -1 && !MDIChild())
            h = static_cast<qint32>(screen.height() / 4);
        if (h == -1 && ChildHeight_ <= 0)
            return;
        SetHeight(ChildHeight_ >= h ? ChildHeight_ : static_cast<float>(h));
    });
}

void frmAlmanorvique::RefreshForm(const QString&)
{
    Properties_ = gPropertyTable;
    mduUILib::RestoreWindowPlacement(*this, Properties_);
    ApplyAllSettings();
}

QString frmAlmanorvique::DefaultIniFile()
{
    return appinfo::ProgramFolder() + "/" + mduLib::WithIniExtension(QStringLiteral("Almanorvique"));
}

void frmAlmanorvique::SetFormState(int iState) { FormState_ = iState; }

int frmAlmanorvique::ShowMsgbox(const QString& Prompt, int Button, const QString& Title)
{
    return platform::MsgBox(Prompt, Button, Title, this);
}

void frmAlmanorvique::LoadPersonalDates()
{
    // A table this run has loaded keeps its unsaved entries on top of what the file holds
    // now; one that could not be read whole is read afresh.
    if (gPersonalDates.IsCreated() && (gPersonalDatesLoaded || gPersonalDates.Changed())) {
        if (mduLib::ReloadKeepingChanges(gPersonalDates, gPersonalDatesFile))
            gPersonalDatesLoaded = true;
        return; // unreadable now: the table stays as it is, with its unsaved entries
    }
    gPersonalDates.Create(1);
    gPersonalDatesLoaded = mduLib::LoadIniFileForRewrite(gPersonalDatesFile, gPersonalDates);
}

void frmAlmanorvique::ReloadDates()
{
    // The tables take what the date manager just wrote; this window's own unsaved entries
    // stay on top.
    LoadPersonalDates();
    LoadYearDates(true);
    ShowReloadedDates();
}

void frmAlmanorvique::ReloadDatesOf(const QString& file)
{
    if (file == gPersonalDatesFile)
        LoadPersonalDates();
    for (int k = 0; k < 3; ++k)
        if (dayDates_->YearTables[k] && YearFilePath(dayDates_->TablesYear - 1 + k) == file)
            dayDates_->YearTables[k] = SharedYearDates(dayDates_->TablesYear - 1 + k, true);
    ShowReloadedDates();
}

void frmAlmanorvique::ShowReloadedDates()
{
    // The month shows the dates just saved at once.
    if (IsLoaded() && DisplayedDate().isValid()) {
        FillMonthGrid(DisplayedDate(), QStringLiteral("M"));
        FormatAllDateCells();
        LayoutDayGrid();
        RepaintCalendar();
    }
}

void frmAlmanorvique::ApplyAllSettings()
{
    struct Replay {
        bool& on;
        explicit Replay(bool& flag) : on(flag) { on = true; }
        ~Replay() { on = false; }
    } replay(commands_->Replaying);
    // The window state goes to the window after the frame settings (title bar, border,
    // topmost), which make its native window again: a state given before may be lost.
    struct HeldState {
        platform::Form& form;
        explicit HeldState(platform::Form& f) : form(f) { form.HoldWindowState(true); }
        ~HeldState() { form.HoldWindowState(false); }
    } held(*this);
    // Each setting on its own: one that fails keeps what the window showed, and the rest
    // still take effect.
    const int u = Properties_.UBound();
    for (int i = 1; i <= u; ++i) {
        const mduLib::PropertyItem e = Properties_[i];
        const QString value = mduLib::FirstListItem(e.Value);
        try {
            ApplySetting(e.Key, value, QString());
        } catch (const std::exception& failure) {
            // Once a run for the key and value, whichever window met it.
            if (gRun.ToldSettingFailures.insert(e.Key + u'\n' + value).second)
                commands_->FailedSettings.append(u'"' + e.Key + QStringLiteral("\": ") +
                                                 QString::fromLocal8Bit(failure.what()));
        }
    }
    // The full load says it once the window is shown.
    if (FormState_ != kFullLoad)
        TellFailedSettings();
}

mduLib::PropertyTable& frmAlmanorvique::YearTable(int k)
{
    return dayDates_->YearTables[k] ? dayDates_->YearTables[k]->Table : dayDates_->NoYearTable;
}

const mduLib::PropertyTable& frmAlmanorvique::YearDates() const
{
    return dayDates_->YearTables[1] ? dayDates_->YearTables[1]->Table : dayDates_->NoYearTable;
}

void frmAlmanorvique::LoadYearDates(bool fromFiles)
{
    // The old tables are held until the new ones are: a year shown again keeps its table,
    // with what was not written yet.
    std::shared_ptr<SharedYearTable> old[3];
    for (int k = 0; k < 3; ++k)
        old[k] = std::move(dayDates_->YearTables[k]);
    dayDates_->TablesYear = 0;
    if (lblMonth.Tag.isEmpty())
        SetDisplayedDate(platform::Today());
    const QDate d = DisplayedDate();
    if (!d.isValid())
        return;
    // The first and the last year have no neighbour on one side: no table, and no file.
    for (int k = 0; k < 3; ++k)
        if (IsRealYear(d.year() - 1 + k))
            dayDates_->YearTables[k] = SharedYearDates(d.year() - 1 + k, fromFiles);
    dayDates_->TablesYear = d.year();
}

namespace {
// Writes what this run changed in a date table into its file; the reason when it failed.
// False when the file was not written (a failure of the user's own entries is in failed).
// year: the table is that year's.
bool SaveDateTable(mduLib::PropertyTable& table, const QString& path, QStringList& failed, QStringList* paths,
                   int year = 0)
{
    // A year file that could not be made at the load is made now: the table alone in its
    // place would be a year without its holidays and feasts.
    if (year && !QFileInfo::exists(path))
        Step([&] { PrepareYearDatesFile(QString::number(year)); });
    // Each table is written key by key into its file as it is now, so that what another
    // copy of the program or the date manager wrote meanwhile stays; a table another
    // window saved already has nothing left to write.
    if ((!year || QFileInfo::exists(path)) && mduLib::SaveIniFileMerged(table, path))
        return true;
    const QString why = platform::LastWriteFailure().isEmpty() ? path : platform::LastWriteFailure();
    // A file that was never made, of a table the user did not change, loses nothing: the
    // user is asked only about their own entries.
    if (mduLib::ChangesSinceSaved(table).empty()) {
        qWarning().noquote() << "Almanorvique: a date file could not be made:" << why;
        return false;
    }
    failed.append(why);
    if (paths)
        paths->append(path);
    return false;
}

// The files whose question was answered No while a OneSaveQuestionPerFile lives, and what
// its question ends with; none outside one.
struct SaveQuestionScope {
    QString consequence;
    QStringList declined;
};
SaveQuestionScope* gSaveQuestions = nullptr;
} // namespace

frmAlmanorvique::OneSaveQuestionPerFile::OneSaveQuestionPerFile(const QString& consequence)
{
    if (!gSaveQuestions)
        gSaveQuestions = new SaveQuestionScope{consequence, {}};
}

frmAlmanorvique::OneSaveQuestionPerFile::~OneSaveQuestionPerFile()
{
    delete gSaveQuestions;
    gSaveQuestions = nullptr;
}

QStringList frmAlmanorvique::SaveYearTables(QStringList* paths)
{
    QStringList failed;
    // A table that could not read its whole file is written only when it holds entries of
    // this run: the merged write then refuses that file and says so.
    for (int k = 0; k < 3; ++k)
        if (dayDates_->YearTables[k] && (dayDates_->YearTables[k]->Safe || dayDates_->YearTables[k]->Table.Changed()))
            SaveDateTable(dayDates_->YearTables[k]->Table, YearFilePath(dayDates_->TablesYear - 1 + k), failed, paths,
                          dayDates_->TablesYear - 1 + k);
    return failed;
}

QStringList frmAlmanorvique::SaveDateTables(QStringList* paths)
{
    QStringList failed;
    // A window closed before its first full load has nothing of the personal dates to write.
    if (gPersonalDates.IsCreated() && (gPersonalDatesLoaded || gPersonalDates.Changed()))
        SaveDateTable(gPersonalDates, gPersonalDatesFile, failed, paths);
    // The tables belong to the year in lblYear's caption: they are reloaded whenever it
    // changes.
    failed += SaveYearTables(paths);
    return failed;
}

bool frmAlmanorvique::HoldsUnsavedDates() const
{
    if (gPersonalDates.IsCreated() && gPersonalDates.Changed())
        return true;
    for (const auto& t : dayDates_->YearTables)
        if (t && t->Table.Changed())
            return true;
    return false;
}

namespace {
bool ChangedSinceRefused(const mduLib::PropertyTable& table, quint64 refused)
{
    return table.IsCreated() && table.Changed() && table.Revision() != refused;
}

// Writes one table that changed since the last write of its own accord failed; says a
// failure once. year: the table is that year's.
void SaveIfChangedSinceRefused(mduLib::PropertyTable& table, quint64& refused, const QString& path, int year = 0)
{
    if (!ChangedSinceRefused(table, refused))
        return;
    QStringList failed;
    refused = SaveDateTable(table, path, failed, nullptr, year) ? 0 : table.Revision();
    for (const QString& f : failed)
        qWarning().noquote() << "Almanorvique: dates not saved yet (closing asks again):" << f;
}
} // namespace

void frmAlmanorvique::SaveChangedDates()
{
    // This runs after every tick of the clock: a window with nothing to write finds that
    // out first, without a path or a setting worked out.
    bool anyChanged = ChangedSinceRefused(gPersonalDates, gRun.PersonalDatesRefusedRevision);
    for (const auto& t : dayDates_->YearTables)
        anyChanged = anyChanged || (t && ChangedSinceRefused(t->Table, t->RefusedRevision));
    if (!anyChanged)
        return;
    // A screen-saver run writes nothing; a question about a failed write is answered first;
    // before the full load the window holds nothing of its files.
    if (IsScreenSaverStyle() || dayDates_->AskingAboutDates || platform::ProgramEnded() || FormState_ == kNotLoaded ||
        FormState_ == kFullLoad)
        return;
    SaveIfChangedSinceRefused(gPersonalDates, gRun.PersonalDatesRefusedRevision, gPersonalDatesFile);
    for (int k = 0; k < 3; ++k)
        if (const auto& t = dayDates_->YearTables[k]; t && ChangedSinceRefused(t->Table, t->RefusedRevision))
            SaveIfChangedSinceRefused(t->Table, t->RefusedRevision, YearFilePath(dayDates_->TablesYear - 1 + k),
                                      dayDates_->TablesYear - 1 + k);
}

bool frmAlmanorvique::SaveDateTablesOrAsk(const QString& consequence)
{
    struct Asking {
        bool& on;
        const bool was;
        explicit Asking(bool& flag) : on(flag), was(flag) { on = true; }
        ~Asking() { on = was; }
    } asking(dayDates_->AskingAboutDates);
    for (;;) {
        QStringList paths;
        QStringList failed = SaveDateTables(&paths);
        bool declinedBefore = false;
        if (gSaveQuestions) {
            // A file another window asked about already: its answer holds here too.
            for (qsizetype i = paths.size() - 1; i >= 0; --i)
                if (gSaveQuestions->declined.contains(paths[i])) {
                    failed.removeAt(i);
                    paths.removeAt(i);
                    declinedBefore = true;
                }
        }
        if (failed.isEmpty())
            return !declinedBefore;
        const QString prompt = QStringLiteral("These dates could not be saved:\r\n\r\n") + failed.join("\r\n") +
                               QStringLiteral("\r\n\r\nTry again? ") +
                               (gSaveQuestions ? gSaveQuestions->consequence : consequence);
        if (ShowMsgbox(prompt, platform::vbYesNo | platform::vbExclamation, QStringLiteral("Save Dates")) !=
            platform::vbYes) {
            if (gSaveQuestions)
                gSaveQuestions->declined += paths;
            return false;
        }
    }
}

void frmAlmanorvique::SaveWindowPlace()
{
    if (!MDIChild())
        Step([&] {
            if (!mduUILib::SaveWindowPlacement(*this, IniFilePath_, Properties_, &PlacedAt_))
                qWarning().noquote() << "Almanorvique: the window's place could not be saved:"
                                     << platform::LastWriteFailure();
        });
}

bool frmAlmanorvique::SaveCalendarData()
{
    SaveWindowPlace();
    return SaveDateTablesOrAsk(QStringLiteral("No closes the window without them."));
}

// The dates went into their files after every handler.
void frmAlmanorvique::SaveOnDisplayLost() { SaveWindowPlace(); }

void frmAlmanorvique::CloseCalendar()
{
    const bool child = MDIChild();
    Unload(platform::vbFormCode);
    if (!child)
        platform::EndProgram();
}

void frmAlmanorvique::CloseDown_Click() { CloseCalendar(); }

bool frmAlmanorvique::IsScreenSaverStyle() const { return conv::LeadingNumber(Tag) == kScreenSaverStyle; }

void frmAlmanorvique::CheckScreenSaverExit(float x)
{
    if (!IsScreenSaverStyle() || FormState_ != kRunning)
        return;
    if (!firstPointerX_) {
        firstPointerX_ = x;
        return;
    }
    if (std::abs(x - *firstPointerX_) > 20)
        platform::EndProgram();
}

void frmAlmanorvique::Form_KeyDown(int& /*keyCode*/, int /*shift*/)
{
    if (IsScreenSaverStyle() && FormState_ == kRunning)
        platform::EndProgram();
}

void frmAlmanorvique::Form_KeyUp(int& keyCode, int /*shift*/)
{
    if (keyCode == platform::vbKeyF1) {
        QString file;
        mduUILib::OpenHelpTopic(file);
    }
}

void frmAlmanorvique::Form_Resize()
{
    if (FormState_ == kRunning) {
        Timer1.SetEnabled(false);
        FormState_ = kResizeSettle;
        Timer1.SetInterval(300);
        Timer1.SetEnabled(true);
    } else if (FormState_ == kLaidOut) {
        FormState_ = kRunning;
    }
}

void frmAlmanorvique::Form_GotFocus()
{
    if (MDIChild() && FormState_ == kRunning)
        SetCalendarSize();
}

void frmAlmanorvique::Form_LostFocus()
{
    // A rubber band cut short by another window must not leave this one frozen.
    ReleaseUpdateLock();
    // A window the frame never gave a cell (no layout ran yet) has none to go back to:
    // it would shrink to nothing.
    const bool hasCell = ChildWidth_ > 0 && ChildHeight_ > 0;
    if (MDIChild() && FormState_ == kRunning && !txtMsg.Visible() && hasCell)
        Move(ChildLeft_, ChildTop_, ChildWidth_, ChildHeight_);
}

void frmAlmanorvique::FocusIfMDIChild()
{
    if (MDIChild())
        SetFocus();
}

void frmAlmanorvique::Form_MouseMove(int, int, float, float)
{
    FocusIfMDIChild();
    SetMousePointer(platform::vbDefault);
}

void frmAlmanorvique::Form_Unload(int&)
{
    if (platform::ProgramEnded())
        return; // the screen-saver exit saves nothing
    // A note still being typed goes with its editor: only the double click in it stores.
    SaveCalendarData();
    Timer1.SetEnabled(false);
}

void frmAlmanorvique::Timer1_Timer()
{
    switch (FormState_) {
    case kNotLoaded:
        return;
    case kFullLoad: {
        // Each step of the full load runs even when an earlier one failed, and the
        // window then runs: a failing step must not repeat the full load every tick.
        platform::Guarded("load personal dates", [&] { LoadPersonalDates(); });
        platform::Guarded("load year dates", [&] { LoadYearDates(); });
        platform::Guarded("apply settings", [&] { ApplyAllSettings(); });
        platform::Guarded("show pictures", [&] { ShowCurrentPictures(); });
        if (IsScreenSaverStyle()) {
            platform::Guarded("screen saver", [&] {
                mduAPILib::SetTopMostNow(*this);
                mduAPILib::SetCaptionStyle(*this, false, true);
                SetWindowState(platform::vbMaximized);
                mduAPILib::ApplyBorderStyle(*this, QStringLiteral("3D Border"));
            });
        }
        {
            // A window of its own is mapped once, with the frame and state of its settings:
            // shown before, each frame setting would hide and show it again, faster than a
            // desktop answers, and it would first flash with the default frame.
            platform::ScopedUpdateLock lock(hWnd());
            if (!IsShown())
                platform::Guarded("show", [&] { Show(); });
            platform::Guarded("layout", [&] { SetCalendarLayout(); });
            platform::Guarded("weekdays", [&] { SetWeekdayHeadings(true, 0); });
            platform::Guarded("month", [&] { MoveMonth(0); });
            platform::Guarded("program path", [&] { mduLib::StoreProgramPath(); });
            FormState_ = kRunning;
            Timer1.SetInterval(100);
        }
        platform::Guarded("settings file", [&] { TellUnreadableSettings(); });
        platform::Guarded("pictures", [&] { TellHeldPictureFailures(); });
        platform::Guarded("settings", [&] { TellFailedSettings(); });
        return;
    }
    case kResizeSettle:
        FormState_ = kLaidOut;
        Timer1.SetInterval(100);
        SetCalendarLayout();
        return;
    case kLaidOut:
        FormState_ = kRunning;
        return;
    default:
        // Not under an open menu: its handler still runs on this window.
        if (menus_->OpenPopups == 0 && mduUILib::IsStayTimeOver(StartTime_, Properties_)) {
            CloseCalendar();
            return;
        }
        TickClock();
        ScrollMessage();
        return;
    }
}
