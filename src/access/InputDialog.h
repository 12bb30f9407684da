#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The shared one-line text input behind InputText. OK is enabled exactly while the
// field holds text, so an empty text can never be confirmed.
class TfrmInputDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputDialog(QWidget* parent = nullptr);

    // Shows the dialog with the caption, the prompt and the text; on OK stores the
    // edited text in `text` and returns true.
    bool run(const QString& caption, const QString& prompt, QString& text);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOk();
};
