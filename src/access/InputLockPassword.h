#pragma once

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The screen lock: a dialog only the system or the user password closes. Escape, the
// window's close command and an empty entry (while a password is set) leave it up.
class TfrmInputLockPassword final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputLockPassword(Prompts& prompts, QWidget* parent = nullptr);

    // Set from the moment the dialog shows until the right password is entered.
    bool isLocked() const { return m_locked; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // the hint shown while no password is set
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

signals:
    // The right password was entered; the idle count starts again from now.
    void unlocked();

public slots:
    void BitBtn1Click();
    // Escape and the dialog's own reject path do nothing: the lock has no way out but
    // the password.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Prompts& m_prompts;
    bool m_locked = false;
};
