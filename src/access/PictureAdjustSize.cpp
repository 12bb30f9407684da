/*
 * Lays out the resize-parameters dialog. Two radio buttons choose between an absolute size, with a
 * keep-proportions option, and a percentage, and a checkbox asks for BMP conversion. Toggling the
 * first radio button enables the size fields and disables the percentage field, or the reverse.
 * The accessors read the widgets directly, so they report the choice as it stands when they are
 * called after the run.
 */
#include "access/PictureAdjustSize.h"

#include "access/DialogParts.h"
#include "access/UpDownEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Makes a 90-pixel-wide number field with the given range and starting value. The callers use 1 to
// 32767 for width and height and 1 to 100 for the percentage.
TUpDownEdit* numberField(int min, int max, int value, QWidget* parent)
{
    auto* field = new TUpDownEdit(parent);
    field->setMax(max);
    field->setMin(min);
    field->setValue(value);
    field->setFixedWidth(90);
    return field;
}

} // namespace

TfrmPictureAdjustSize::TfrmPictureAdjustSize(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("图像调整大小"));

    auto* group = new QGroupBox(QStringLiteral("设置调整参数"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("调整图像大小为(像素)："), group);
    // Size mode is the default. Both radio buttons share the group box as parent, so checking one
    // unchecks the other.
    RadioButton1->setChecked(true);
    edWidth = numberField(1, 32767, 480, group);
    edHeight = numberField(1, 32767, 360, group);
    CheckBox1 = new QCheckBox(QStringLiteral("保持图像原始比例"), group);
    CheckBox1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("调整图像为原始图像百分比："), group);
    edPercent = numberField(1, 100, 50, group);
    CheckBox2 = new QCheckBox(QStringLiteral("将图片转换为“BMP格式”(推荐)"), group);

    auto* grid = new QGridLayout(group);
    // Column 0 is an empty indent at least 24 pixels wide, so the fields under each radio button
    // sit to its right; column 3 takes the spare width.
    grid->setColumnMinimumWidth(0, 24);
    grid->addWidget(RadioButton1, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("宽度："), group), 1, 1);
    grid->addWidget(edWidth, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("高度："), group), 2, 1);
    grid->addWidget(edHeight, 2, 2);
    grid->addWidget(CheckBox1, 3, 1, 1, 3);
    grid->addWidget(RadioButton2, 4, 0, 1, 4);
    grid->addWidget(edPercent, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 5, 3);
    grid->addWidget(CheckBox2, 6, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    auto* hint = new QLabel(QStringLiteral("提示：执行此操作将会调整所有图片大小。调整前请先备份图片文件，"
                                           "调整后会改变原始图像分辨率。"),
                            this);
    hint->setWordWrap(true);

    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    // The width is fixed at 400 pixels and the hint label word-wraps within it; the height is left
    // to the layout.
    setFixedWidth(400);

    connect(RadioButton1, &QRadioButton::toggled, this, &TfrmPictureAdjustSize::updateEnabled);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so the enabled fields match the starting size mode. Later, RadioButton1's toggled
    // fires both when it is checked and when it is unchecked, so one connection covers both radio
    // buttons.
    updateEnabled();
}

bool TfrmPictureAdjustSize::bySize() const { return RadioButton1->isChecked(); }
int TfrmPictureAdjustSize::targetWidth() const { return edWidth->Value(); }
int TfrmPictureAdjustSize::targetHeight() const { return edHeight->Value(); }
bool TfrmPictureAdjustSize::keepProportions() const { return CheckBox1->isChecked(); }
int TfrmPictureAdjustSize::percent() const { return edPercent->Value(); }
bool TfrmPictureAdjustSize::convertToBmp() const { return CheckBox2->isChecked(); }
void TfrmPictureAdjustSize::setConvertToBmp(bool convert) { CheckBox2->setChecked(convert); }

void TfrmPictureAdjustSize::updateEnabled()
{
    const bool size = RadioButton1->isChecked();
    edWidth->setEnabled(size);
    edHeight->setEnabled(size);
    CheckBox1->setEnabled(size);
    edPercent->setEnabled(!size);
}
