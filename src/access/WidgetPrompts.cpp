/*
 * Implements Prompts with real widgets. Message boxes go through runBox, which builds a modal,
 * stay-on-top QMessageBox with Chinese captions and returns the pressed button. Tips, text input
 * and the wizard are forwarded to objects held by reference, which must outlive this one.
 */
#include "access/WidgetPrompts.h"

#include "access/InputDialog.h"
#include "access/TipWizard.h"
#include "access/ToolTips.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    // None, and any value outside the enum, gets no icon.
    return QMessageBox::NoIcon;
}

// A box titled "提示" that stays on top, with Chinese button captions.
QMessageBox::StandardButton runBox(QWidget* owner, MessageIcon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(boxIcon(icon), QStringLiteral("提示"), text, buttons, owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setDefaultButton(defaultButton);
    const struct {
        QMessageBox::StandardButton button;
        const char* caption;
    } captions[] = {{QMessageBox::Ok, "确定"},
                    {QMessageBox::Yes, "是(&Y)"},
                    {QMessageBox::No, "否(&N)"},
                    {QMessageBox::Cancel, "取消"}};
    // button() returns null for buttons not in the set, so only present buttons are renamed.
    for (const auto& c : captions)
        if (QAbstractButton* button = box.button(c.button))
            button->setText(QString::fromUtf8(c.caption));
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

WidgetPrompts::WidgetPrompts(TToolTips& tips, TfrmInputDialog& input, TfrmTipWizard& wizard,
                             QWidget* owner)
    : m_tips(tips), m_input(input), m_wizard(wizard), m_owner(owner)
{
}

// qobject_cast yields null for a null or non-widget control, in which case the tip points at the
// cursor.
void WidgetPrompts::ShowTip(QObject* control, int kind, const QString& text, int timeMs)
{
    ::ShowTip(m_tips, qobject_cast<QWidget*>(control), kind, text, timeMs);
}

void WidgetPrompts::InfoBox(const QString& text, MessageIcon icon)
{
    runBox(m_owner, icon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetPrompts::AskYesNo(const QString& text, MessageIcon icon)
{
    return runBox(m_owner, icon, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

PromptAnswer WidgetPrompts::AskYesNoCancel(const QString& text)
{
    switch (runBox(m_owner, MessageIcon::Question, text,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    // Anything other than Yes or No, including Cancel, counts as Cancel.
    default: return PromptAnswer::Cancel;
    }
}

bool WidgetPrompts::InputText(const QString& caption, const QString& prompt, QString& text)
{
    return m_input.run(caption, prompt, text);
}

bool WidgetPrompts::TipWizard()
{
    return m_wizard.run();
}
