#pragma once

#include <array>

enum class LockKey { Caps, Num, Scroll };

// The toggle state of the keyboard's lock keys, read at the moment of use.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool isOn(LockKey key) const = 0;
};

// The real keyboard: the X server's indicator state on Linux, GetKeyState on Windows.
// Without a display (headless, offscreen) every lock key reads as off.
class SystemKeyboardState final : public KeyboardState {
public:
    SystemKeyboardState();
    ~SystemKeyboardState() override;
    SystemKeyboardState(const SystemKeyboardState&) = delete;
    SystemKeyboardState& operator=(const SystemKeyboardState&) = delete;

    bool isOn(LockKey key) const override;

private:
    struct X11;
    mutable X11* m_x11 = nullptr;   // opened at the first question
    mutable bool m_tried = false;
};

// Lock keys set by a test.
class FakeKeyboardState final : public KeyboardState {
public:
    bool isOn(LockKey key) const override { return m_on[static_cast<int>(key)]; }
    void set(LockKey key, bool on) { m_on[static_cast<int>(key)] = on; }

private:
    std::array<bool, 3> m_on{};
};
