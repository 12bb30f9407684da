/*
 * Runs the real password and lock dialogs; a password counts only when the dialog returns OK.
 */
#include "mainwin/AccessGate.h"

#include "access/InputLockPassword.h"
#include "access/InputPassword.h"

bool DialogAccessGate::askPassword(PasswordMode mode)
{
    return m_password.ask(mode) == TfrmInputPassword::OK;
}

void DialogAccessGate::lockScreen()
{
    if (!m_lock.isVisible())
        m_lock.exec();
}

bool DialogAccessGate::isLocked() const
{
    return m_lock.isLocked();
}
