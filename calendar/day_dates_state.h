#pragma once
// The year tables a window holds and the question about the dates it could not write.
#include "core/data_folders.h"
#include "core/settings_store.h"

#include <memory>

namespace calendarform {

struct DayDatesState {
    // The displayed year whose files the three year tables came from (0: none yet), and
    // the run's tables of those years (none before the first load: an empty one instead).
    int TablesYear = 0;
    std::shared_ptr<mduAlmanorvqueLib::SharedYearTable> YearTables[3];
    mduLib::PropertyTable NoYearTable{1};
    bool AskingAboutDates = false; // the question of a failed write is open
};

} // namespace calendarform
