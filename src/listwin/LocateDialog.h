#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "查找": the text to look for in the numbers and memos of the current list. The text
// is kept between uses.
class TfrmLocateDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLocateDialog(QWidget* parent = nullptr);

    QString text() const;

    QLineEdit* edKey = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
