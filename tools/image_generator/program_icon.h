#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// The programs' icon, a calendar page: a red top band with two rings, and rows of days
// with today marked. One list of shapes gives both the scalable picture and the sizes
// painted from it, so they never differ.

// The sizes painted for the desktop's icon theme and the windows' icon.
const std::vector<int>& programIconSizes();
// The icon as SVG text, 256 units square.
QByteArray programIconSvg();
// The icon painted at size x size pixels, transparent around the page.
QImage paintProgramIcon(int size);
