#pragma once

#include "access/PasswordPolicy.h"

class TfrmInputLockPassword;
class TfrmInputPassword;

// The main window's password questions and the screen lock. The program runs the real
// dialogs; tests script the answers.
class AccessGate {
public:
    virtual ~AccessGate() = default;
    // True when the operator entered an accepted password.
    virtual bool askPassword(PasswordMode mode) = 0;
    // Runs the lock until the right password is entered.
    virtual void lockScreen() = 0;
    virtual bool isLocked() const = 0;
};

class DialogAccessGate final : public AccessGate {
public:
    DialogAccessGate(TfrmInputPassword& password, TfrmInputLockPassword& lock)
        : m_password(password), m_lock(lock) {}

    bool askPassword(PasswordMode mode) override;
    void lockScreen() override;
    bool isLocked() const override;

private:
    TfrmInputPassword& m_password;
    TfrmInputLockPassword& m_lock;
};
