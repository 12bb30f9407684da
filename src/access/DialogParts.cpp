/*
 * Builds the parts the small dialogs share: masked fields, buttons, a picture label and
 * window-flag settings. All masked fields use one proxy style, created on first use and parented
 * to the application.
 */
#include "access/DialogParts.h"

#include "core/AppFolders.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// The platform styles mask with a bullet; the program's fields show "*".
class StarMaskStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the mask character differs; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style object for every masked field, living as long as the application.
QStyle* starMaskStyle()
{
    // QPointer becomes null once the style is destroyed, so a later call creates a new style
    // rather than returning a dangling one.
    static QPointer<StarMaskStyle> style;
    if (!style) {
        style = new StarMaskStyle;
        // Parenting to qApp ties the style's lifetime to the application rather than to a field,
        // since setStyle does not take ownership.
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QLineEdit* makeMaskedEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setStyle(starMaskStyle());
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(220);
    return edit;
}

QPushButton* makeDialogButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setMinimumWidth(88);
    // Without auto-default, Enter triggers only the button marked as default, such as btOK in the
    // retype dialog.
    button->setAutoDefault(false);
    return button;
}

void removeTitleBarButtons(QDialog* dialog)
{
    // This replaces every flag, leaving a dialog border with a title only.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void keepAboveTheProgram(QDialog* dialog)
{
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void bringToFront(QDialog* dialog)
{
    dialog->raise();
    dialog->activateWindow();
}

QLabel* makeSystemPicture(const QString& fileName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const QPixmap picture(appFolders().systemsFolder() + fileName);
    label->setPixmap(picture);
    // A missing file gives a null pixmap, and the hidden label takes no space in the layout.
    label->setVisible(!picture.isNull());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}
