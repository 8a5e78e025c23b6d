#pragma once
// The frame's settings: the table its settings file is loaded into, which the menus change
// and "Save Current Settings" and the exit write back.
#include "core/settings_store.h"

#include <QRectF>
#include <optional>

namespace centralframe {

struct SettingsState {
    mduLib::PropertyTable CentralSettings;
    // The file was not read whole and is left as it is: that was said at the start, and the
    // exit does not ask about it again.
    bool FileLeftAsItIs = false;
    // Where the settings placed the frame at its start, or its place was last written (none
    // when it started maximised or minimised): only what the frame changed since is written.
    std::optional<QRectF> PlacedAt;
};

} // namespace centralframe
