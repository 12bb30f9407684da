/*
 * Asks for one of five picture formats in a fixed-size modal dialog. OK accepts, Cancel rejects,
 * and the caller then reads extension(), which maps the combo box's current row to the matching
 * entry of Extensions.
 */
#include "access/PictureFormatConver.h"

#include "access/DialogParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by combo box row: entry i is the extension of the i-th item added in the constructor, so
// reordering either list alone makes the dialog return the wrong format.
const char* const Extensions[] = {".bmp", ".jpg", ".png", ".gif", ".tif"};

} // namespace

TfrmPictureFormatConver::TfrmPictureFormatConver(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("转换图片格式"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("BMP格式(推荐)"), QStringLiteral("JPG格式"),
                         QStringLiteral("PNG格式"), QStringLiteral("GIF格式"),
                         QStringLiteral("TIF格式")});
    // BMP is preselected, in line with the hint below that recommends it.
    ComboBox1->setCurrentIndex(0);

    BitBtn1 = makeDialogButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = makeDialogButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("将图片格式转换为："), this));
    layout->addWidget(ComboBox1);
    layout->addWidget(new QLabel(QStringLiteral("提示：将图片转换为“BMP格式”可以提高图片滚动速度。"), this));
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmPictureFormatConver::extension() const
{
    const int index = ComboBox1->currentIndex();
    // Falls back to ".bmp" when no row is selected (index -1) or an index lies past the table.
    return index >= 0 && index < int(std::size(Extensions)) ? QString::fromLatin1(Extensions[index])
                                                            : QString::fromLatin1(Extensions[0]);
}
