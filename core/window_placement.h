#pragma once
// A window's size and position kept in its settings table under "Window Width",
// "Window Height", "Window Top" and "Window Left" (twips; -1 = placed automatically).
#include "settings_store.h"
#include "window_model.h"

#include <QRectF>
#include <utility>
#include <vector>

namespace mduUILib {

// A width or height below this (twips) leaves no usable window: a settings file without
// its geometry keys reads "0", and a window of that size could never be enlarged again.
constexpr qint32 kMinimumWindowSize = 1500;
// A stored width or height as it is applied: -1 (automatic) when below the minimum, and
// at most the largest screen's side (LargestScreenSizeTwips), for a child window too: a
// window drawn at any size a settings file may hold would take the memory of its drawing.
qint32 UsableWindowSize(qint32 stored, double screenSide);

// Automatic size a quarter of the screen, centred; automatic values leave a child alone.
void RestoreWindowPlacement(PlacedWindow& window, const mduLib::PropertyTable& table);
// As RestoreWindowPlacement, but automatic values place a child window as well: a quarter
// of the screen's size, centred in area (its frame's window area, twips), never above or
// left of the area's corner.
void RestoreChildWindowPlacement(PlacedWindow& window, const mduLib::PropertyTable& table, const QSizeF& area);
// The same with the screen divided by 1.8 and no child-window test.
void RestoreWindowPosition(PlacedWindow& window, const mduLib::PropertyTable& table);
// Stores value under key and writes the file, unless the key holds -1; a width or height
// is written only when both the stored and the new size are usable.
bool SaveWindowValue(const QString& key, const QString& value, mduLib::PropertyTable& table, const QString& path);
// A window's outer rectangle (twips).
QRectF OuterRect(const PlacedWindow& window);
// The geometry keys whose value in the window differs from since (the rectangle its
// settings placed it at, or its place was last written at), each with the window's value
// as the file holds it, in the order top, left, height, width; all four without since.
std::vector<std::pair<QString, QString>> PlaceChangedSince(const PlacedWindow& window, const QRectF* since);
// Writes top, left, height and width into the file as it is on disk (the whole table
// when there is no file yet, or an empty one). With placedAt, only the values the window
// changed since it stood there: a place another copy saved meanwhile stays unless this run
// moved the window too; after a write placedAt is the place written.
// False when the file could not be read whole or written.
bool SaveWindowPlacement(PlacedWindow& window, const QString& path, mduLib::PropertyTable& table,
                         QRectF* placedAt = nullptr);
// Enables or disables the window itself; returns enabled.
bool EnableFormWindow(PlacedWindow& window, bool enabled);

// The available area of each screen in twips; the window layer installs the real one.
std::vector<QRectF> AvailableAreasTwips();
void SetAvailableAreasProvider(std::function<std::vector<QRectF>()> provider);
// The width of the widest screen and the height of the tallest (twips), the whole screen's
// size at least: a window on a screen larger than the first keeps the size it has there.
QSizeF LargestScreenSizeTwips();
// The window moved, and shrunk where it is larger, into the available area of the screen
// nearest to it; unchanged when it lies within one already or no area is known.
QRectF KeptOnScreens(const QRectF& window, const std::vector<QRectF>& areas);

} // namespace mduUILib
