#pragma once

#include "access/PasswordPolicy.h"

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt, created once at start and reused. The caller chooses the mode
// before each run; three wrong entries end the run with Abort.
class TfrmInputPassword final : public QDialog {
    Q_OBJECT
public:
    // The run's outcome. Accepted and Rejected keep their QDialog values.
    enum Result { Cancel = QDialog::Rejected, OK = QDialog::Accepted, Abort = 3 };
    static constexpr int MaxFailures = 3;

    explicit TfrmInputPassword(Prompts& prompts, QWidget* parent = nullptr);

    PasswordMode mode() const { return m_mode; }
    void setMode(PasswordMode mode) { m_mode = mode; }

    // Runs the prompt modally in the given mode.
    Result ask(PasswordMode mode);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

public slots:
    void btOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompts& m_prompts;
    PasswordMode m_mode = PasswordMode::General;
    int m_failures = 0;
};
