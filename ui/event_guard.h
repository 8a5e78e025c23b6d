#pragma once
// Every event boundary (timer tick, mouse, key, menu choice) runs the form's handler here,
// so that a failing operation never ends the program.
#include <functional>

namespace platform {

void Guarded(const char* where, const std::function<void()>& handler);

// Work that follows every guarded handler at once (never inside itself): writing what the
// handler committed, so that whatever ends the run next (the display lost, a kill) finds
// it written. Empty to turn it off.
void SetAfterEveryHandler(std::function<void()> work);

} // namespace platform
