// The yardsticks of the start-up and idle figures: an empty Qt window shown from main, or
// with "--label" one that shows a line of text, as any window with words has to.
// "--tick MS" gives it a timer that fires every MS milliseconds and does nothing: what
// waking up that often costs by itself. "--clock" shows a plain label with the time to the
// second, looked at on a 100 ms tick and written only when its text changes: what any window
// pays for a clock that visibly ticks, without the calendar's drawing.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Empty"));
    w.resize(360, 520);
    const QStringList args = QCoreApplication::arguments();
    QLabel* clock = nullptr;
    if (args.contains(QStringLiteral("--label")) || args.contains(QStringLiteral("--clock"))) {
        auto* layout = new QVBoxLayout(&w);
        auto* label = new QLabel(QStringLiteral("Friday, 11 December 2026"), &w);
        layout->addWidget(label);
        if (args.contains(QStringLiteral("--clock")))
            clock = label;
    }
    w.show();
    QTimer tick;
    const qsizetype at = args.indexOf(QStringLiteral("--tick"));
    if (clock) {
        QObject::connect(&tick, &QTimer::timeout, [clock] {
            const QString text = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
            if (text != clock->text())
                clock->setText(text);
        });
        tick.start(100);
    } else if (at > 0 && at + 1 < args.size()) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(args.at(at + 1).toInt());
    }
    return app.exec();
}
