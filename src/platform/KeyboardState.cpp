/*
 * Reads lock-key toggles from the system. On Windows the low bit of GetKeyState is the toggle. On
 * X, the first query opens a display once and checks it for the XKB extension. The display and the
 * indicator bits looked up by name are then kept until the destructor closes them, and each later
 * query reads the indicator state from that display.
 */
#include "platform/KeyboardState.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

#if defined(_WIN32)

struct SystemKeyboardState::X11 {};

SystemKeyboardState::SystemKeyboardState() = default;
SystemKeyboardState::~SystemKeyboardState() = default;

bool SystemKeyboardState::isOn(LockKey key) const
{
    // Indexed in LockKey's order: Caps, Num, Scroll.
    static constexpr int codes[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    return (GetKeyState(codes[static_cast<int>(key)]) & 1) != 0;
}

#else

struct SystemKeyboardState::X11 {
    Display* display = nullptr;
    // Indicator bit of each lock key; the usual layout unless the server names them.
    std::array<int, 3> bit{0, 1, 2};
};

SystemKeyboardState::SystemKeyboardState() = default;

SystemKeyboardState::~SystemKeyboardState()
{
    if (m_x11) {
        XCloseDisplay(m_x11->display);
        delete m_x11;
    }
}

bool SystemKeyboardState::isOn(LockKey key) const
{
    // m_tried is set before the attempt, so a missing display or XKB is not retried on every
    // query. Every key then reads as off.
    if (!m_tried) {
        m_tried = true;
        int opcode = 0, event = 0, error = 0;
        int major = XkbMajorVersion, minor = XkbMinorVersion;
        Display* display = XOpenDisplay(nullptr);
        if (display && XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
            m_x11 = new X11{display, {0, 1, 2}};
            static const char* names[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
            for (int k = 0; k < 3; ++k) {
                const Atom atom = XInternAtom(display, names[k], True);
                int index = -1;
                // A name the server does not know, or an index outside the 32-bit state mask,
                // keeps the default bit.
                if (atom != 0 && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr)
                    && index >= 0 && index < 32)
                    m_x11->bit[k] = index;
            }
        } else if (display) {
            XCloseDisplay(display);
        }
    }
    if (!m_x11)
        return false;
    unsigned int state = 0;
    if (XkbGetIndicatorState(m_x11->display, XkbUseCoreKbd, &state) != Success)
        return false;
    // With Num Lock at index 1 and a state of binary 010, shifting by 1 leaves 1, so Num reads as
    // on.
    return (state >> m_x11->bit[static_cast<int>(key)]) & 1u;
}

#endif
