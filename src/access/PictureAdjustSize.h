#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

// The parameters of resizing all photos of a list: a size in pixels (optionally keeping
// the proportions) or a percentage of the original, and whether to convert to BMP.
class TfrmPictureAdjustSize final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPictureAdjustSize(QWidget* parent = nullptr);

    bool bySize() const;
    int targetWidth() const;
    int targetHeight() const;
    bool keepProportions() const;
    int percent() const;
    bool convertToBmp() const;
    // Set by the caller before each run.
    void setConvertToBmp(bool convert);

    QRadioButton* RadioButton1 = nullptr;
    TUpDownEdit* edWidth = nullptr;
    TUpDownEdit* edHeight = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    TUpDownEdit* edPercent = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    void updateEnabled();
};
