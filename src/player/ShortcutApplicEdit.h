#pragma once

#include "player/ShortcutApplicList.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

class FileChooser;
class Prompts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The list of the editor: rows are reordered by dragging one onto another.
class TRowDragList final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TRowDragList(QWidget* parent = nullptr);

signals:
    // A row dropped onto another one.
    void rowDropped(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
};

// "设置快捷应用": edits the operator's shortcut applications, a function key that
// changes the scene template or background, plays music, or opens a document.
class TfrmShortcutApplicEdit final : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("设置快捷应用");

    TfrmShortcutApplicEdit(Prompts& prompts, FileChooser& files, QWidget* parent = nullptr);

    // Before showing: the kind chosen first (-1: none, which chooses 0), the template
    // names offered, and the current list.
    void SetApplicType(int type);
    void SetTemplateNames(const QStringList& names) { m_templateNames = names; }
    void SetLines(const QStringList& lines);
    // After OK: the rows in order, as the setting's lines.
    QStringList Lines() const;
    QList<ShortcutApplicList::Row> Rows() const;

    // Runs modally; true on OK.
    bool Execute();

    void FormShow();
    void cbApplicTypeChange();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void btOKClick();
    void MoveRow(int from, int to);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cbApplicType = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cbShortcut = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cbApplicName = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TRowDragList* ListView1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QList<QIcon> ImageList1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void appendRow(const ShortcutApplicList::Row& row);

    Prompts& m_prompts;
    FileChooser& m_files;
    QStringList m_templateNames;
};
