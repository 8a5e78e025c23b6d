#pragma once
// A dialog or box of the program opens in the on-top layer exactly while its owner or
// another shown window of the program is kept on top (the property editor beside the
// calendar): in the ordinary layer the window manager would open it under such a window.
#include <QWidget>

namespace testsupport {

struct KeptOnTopCase {
    const char* what;
    bool ownerOnTop, otherOnTop, otherShown;
    bool expectOnTop; // the dialog opens in the on-top layer
};

inline constexpr KeptOnTopCase kKeptOnTopCases[] = {
    {"over a window kept on top", true, false, false, true},
    {"over an ordinary window", false, false, true, false},
    {"with another window kept on top beside it (the property editor)", false, true, true, true},
    {"with that window closed", false, true, false, false},
};

// Shows the owner and, as the case has it, the other window.
inline void ShowOwnerAndOther(const KeptOnTopCase& c, QWidget& owner, QWidget& other)
{
    owner.setWindowFlag(Qt::WindowStaysOnTopHint, c.ownerOnTop);
    other.setWindowFlag(Qt::WindowStaysOnTopHint, c.otherOnTop);
    if (c.otherShown)
        other.show();
    owner.show();
}

} // namespace testsupport
