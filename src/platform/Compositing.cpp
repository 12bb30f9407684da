/*
 * Tells whether translucent windows blend with what lies beneath them. Windows is taken as always
 * compositing. On X, a display is opened only for this question and closed again, and the
 * compositing-manager selection of its default screen is checked for an owner.
 */
#include "platform/Compositing.h"

#if defined(_WIN32)

bool desktopComposites()
{
    return true;   // always on since Windows 8
}

#else

#include <X11/Xlib.h>

#include <string>

bool desktopComposites()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    const bool owned = XGetSelectionOwner(display, selection) != None;
    XCloseDisplay(display);
    return owned;
}

#endif
