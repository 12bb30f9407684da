#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Icon of a message box.
enum class MessageIcon { None, Information, Exclamation, Question, Error };
// The button that closed a Yes/No/Cancel box.
enum class PromptAnswer { Yes, No, Cancel };

// What the program asks of the operator. Boxes are titled "提示", modal and always on
// top; the window implementation shows them, tests script the answers.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A balloon at `control` (may be null): kind 0 "提示" information, 1 "提示"
    // warning, 2 "错误" error; timeMs 0 chooses the time from the text's length.
    virtual void ShowTip(QObject* control, int kind, const QString& text, int timeMs = 0) = 0;
    virtual void InfoBox(const QString& text, MessageIcon icon = MessageIcon::Exclamation) = 0;
    // True when Yes.
    virtual bool AskYesNo(const QString& text, MessageIcon icon = MessageIcon::Question) = 0;
    virtual PromptAnswer AskYesNoCancel(const QString& text) = 0;
    // The shared input dialog; on OK stores the edited text and returns true.
    virtual bool InputText(const QString& caption, const QString& prompt, QString& text) = 0;
    // The tip wizard shown when no prize is defined; true when the operator asks for
    // the demonstration task.
    virtual bool TipWizard() = 0;
};

// Answers scripted by a test, and a record of every prompt with its exact text.
// A question without a scripted answer gets the cautious one (No, Cancel, not OK).
class ScriptedPrompts final : public Prompts {
public:
    QStringList calls;                // "InfoBox:<text>", "AskYesNo:<text>", ... in order
    QList<bool> yesNoAnswers;
    QList<PromptAnswer> yesNoCancelAnswers;
    QStringList inputAnswers;         // texts entered and confirmed
    QList<bool> wizardAnswers;

    void ShowTip(QObject*, int kind, const QString& text, int) override
    {
        calls << QStringLiteral("ShowTip%1:%2").arg(kind).arg(text);
    }
    void InfoBox(const QString& text, MessageIcon) override
    {
        calls << QStringLiteral("InfoBox:") + text;
    }
    bool AskYesNo(const QString& text, MessageIcon) override
    {
        calls << QStringLiteral("AskYesNo:") + text;
        return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
    }
    PromptAnswer AskYesNoCancel(const QString& text) override
    {
        calls << QStringLiteral("AskYesNoCancel:") + text;
        return yesNoCancelAnswers.isEmpty() ? PromptAnswer::Cancel : yesNoCancelAnswers.takeFirst();
    }
    bool InputText(const QString& caption, const QString& prompt, QString& text) override
    {
        calls << QStringLiteral("InputText:%1|%2").arg(caption, prompt);
        if (inputAnswers.isEmpty())
            return false;
        text = inputAnswers.takeFirst();
        return true;
    }
    bool TipWizard() override
    {
        calls << QStringLiteral("TipWizard");
        return !wizardAnswers.isEmpty() && wizardAnswers.takeFirst();
    }
};
