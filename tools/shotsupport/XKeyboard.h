#pragma once

#include <memory>

// Key strokes sent through the X server's test extension, so that they reach the program
// as a real keyboard's would: to the window with the input focus.
class XKeyboard {
public:
    enum class Key { Space, Escape, CtrlO, CtrlT, CtrlX };

    XKeyboard();
    ~XKeyboard();

    // False when there is no X display or it lacks the test extension.
    bool available() const;
    // Presses and releases the key (with its modifier, let go before the key) and sends
    // the events at once.
    void type(Key key);

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};
