// Every test program starts here, with a home and configuration folder of its own, so
// that no test touches the real ones. A core test program runs on a QCoreApplication and
// holds no widget code; one with widgets (ALMANORVIQUE_TEST_WIDGETS) runs headless Qt (or
// the X display a test on X is given) with manual timers in its scratch program folder.
#include "scratch_program_folder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef ALMANORVIQUE_TEST_WIDGETS
#include "ui/timer.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef ALMANORVIQUE_TEST_WIDGETS
    // A test meant for a real X display is started on one (tests/x11/run_on_x.sh).
    if (qEnvironmentVariable("ALMANORVIQUE_TEST_ON_X") != QLatin1String("1"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::AddScratchStep([] { platform::Timer::SetManualMode(true); });
#endif
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
    qunsetenv("ALMANORVIQUE_REGISTRY");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
