#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The text dialog for multi-line element texts, with the scene variables to insert.
// Created for one use and freed afterwards; Cancel leaves the caller's text alone.
class TfrmStringsEditorDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStringsEditorDlg(QWidget* parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    QString Text() const;
    void SetText(const QString& text);

    // Runs the dialog modally; true for OK.
    bool Execute();

    QPlainTextEdit* Memo1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* BitBtn1 = nullptr;     // "插入变量(&I)"
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();
    void ListView1SelectItem();
};

// Edits `text` in the text dialog over `parent`; `caption` replaces the window title
// when given. On OK the edited text is stored and true returned.
bool editText(QWidget* parent, QString& text, const QString& caption = {});
