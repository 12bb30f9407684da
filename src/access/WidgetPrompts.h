#pragma once

#include "platform/Prompts.h"

class QWidget;
class TToolTips;
class TfrmInputDialog;
class TfrmTipWizard;

// The program's prompts as real windows: modal boxes titled "提示" that stay on top,
// the shared input dialog, the balloon tips and the tip wizard.
class WidgetPrompts final : public Prompts {
public:
    // `owner` (may be null) centres the boxes.
    WidgetPrompts(TToolTips& tips, TfrmInputDialog& input, TfrmTipWizard& wizard,
                  QWidget* owner = nullptr);

    void ShowTip(QObject* control, int kind, const QString& text, int timeMs = 0) override;
    void InfoBox(const QString& text, MessageIcon icon = MessageIcon::Exclamation) override;
    bool AskYesNo(const QString& text, MessageIcon icon = MessageIcon::Question) override;
    PromptAnswer AskYesNoCancel(const QString& text) override;
    bool InputText(const QString& caption, const QString& prompt, QString& text) override;
    bool TipWizard() override;

private:
    TToolTips& m_tips;
    TfrmInputDialog& m_input;
    TfrmTipWizard& m_wizard;
    QWidget* m_owner;
};
