#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XKeyboard::Connection {
    Display* display = XOpenDisplay(nullptr);
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
    void fake(KeySym symbol, bool down)
    {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
    }
};

XKeyboard::XKeyboard() : m_x(std::make_unique<Connection>()) {}

XKeyboard::~XKeyboard() = default;

bool XKeyboard::available() const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return m_x->display && XTestQueryExtension(m_x->display, &eventBase, &errorBase, &major, &minor);
}

void XKeyboard::type(Key key)
{
    KeySym symbol = XK_space;
    KeySym modifier = NoSymbol;
    switch (key) {
    case Key::Space: symbol = XK_space; break;
    case Key::Escape: symbol = XK_Escape; break;
    case Key::CtrlO: symbol = XK_o; modifier = XK_Control_L; break;
    case Key::CtrlT: symbol = XK_t; modifier = XK_Control_L; break;
    case Key::CtrlX: symbol = XK_x; modifier = XK_Control_L; break;
    }
    // As a quick typist does: the modifier goes up before the key.
    if (modifier != NoSymbol)
        m_x->fake(modifier, true);
    m_x->fake(symbol, true);
    if (modifier != NoSymbol)
        m_x->fake(modifier, false);
    m_x->fake(symbol, false);
    XFlush(m_x->display);
}
