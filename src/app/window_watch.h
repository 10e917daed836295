// Ending the program when another program takes its window away.
#pragma once

namespace orvik::app {

// From now on, the program ends (with status 0, as when its window is closed) as soon as
// the window system destroys one of its shown windows on behalf of another program, such
// as `xdotool windowclose` or a window manager's "destroy": Qt would go on running with no
// window and no way left to end it. Only X11 lets another program do that; elsewhere this
// does nothing. Call once, after the QApplication is made.
void EndWhenAWindowIsDestroyed();

}  // namespace orvik::app
