#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The target format of converting all photos of a list.
class TfrmPictureFormatConver final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPictureFormatConver(QWidget* parent = nullptr);

    // The chosen format's extension: ".bmp", ".jpg", ".png", ".gif" or ".tif".
    QString extension() const;

    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
