#pragma once
// What the command dispatcher keeps between commands.
#include <QString>
#include <QStringList>

namespace calendarform {

struct CommandsState {
    bool Replaying = false;       // the settings table is being replayed
    QString AutoStartTag;         // the auto-start entry's Tag: "1" when auto start is set
    QString ItemMenuFirstCaption; // the caption of the item menu's first entry
    // What the replay could not apply ("key: why"), until it is said.
    QStringList FailedSettings;
};

} // namespace calendarform
