#pragma once

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The retype dialog that confirms a newly entered password.
class TfrmCheckPassword final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCheckPassword(Prompts& prompts, QWidget* parent = nullptr);

    // Runs the dialog for a new password: true when the same text is typed again. A
    // different text shows "两次密码输入不一致，请重新输入！"; Cancel also gives false.
    // The caller then empties and focuses its password field.
    bool confirm(const QString& newPassword);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompts& m_prompts;
};
