/*
 * A modal text editor with a list of system variables taken from textVariables. Selecting a row
 * enables the insert button; the button or a double-click appends the variable's token to the end
 * of the text. editText runs the dialog over one string and writes it back only on OK. Lines and
 * SetLines convert between the memo text and a list of lines split and joined on '\n'.
 */
#include "editors/StringsEditorDlg.h"

#include "editors/TextVariables.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmStringsEditorDlg::TfrmStringsEditorDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("文本编辑器"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* memoLabel = new QLabel(QStringLiteral("文本内容："), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoLabel->setBuddy(Memo1);

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QGroupBox(QStringLiteral("系统变量"), this);
    ListView1 = new QTreeWidget(group);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("变量名"), QStringLiteral("变量说明")});
    ListView1->setColumnWidth(0, 120);
    ListView1->setColumnWidth(1, 250);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const TextVariable& variable : textVariables())
        new QTreeWidgetItem(ListView1, {variableToken(variable), QString::fromUtf16(variable.description)});
    BitBtn1 = new QPushButton(QStringLiteral("插入变量(&I)"), group);
    // The insert button starts disabled. ListView1SelectItem enables it once a row is selected.
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmStringsEditorDlg::BitBtn1Click);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
            &TfrmStringsEditorDlg::ListView1SelectItem);
    // A double-click inserts the variable just as the button does, through the current selection.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            &TfrmStringsEditorDlg::BitBtn1Click);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(ListView1);
    auto* insertRow = new QHBoxLayout;
    insertRow->addStretch();
    insertRow->addWidget(BitBtn1);
    groupLayout->addLayout(insertRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memoLabel);
    layout->addWidget(Memo1, 1);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(440, 460);
}

QStringList TfrmStringsEditorDlg::Lines() const
{
    // Empty parts are kept: an empty memo gives one empty line, and "a\nb\n" gives "a", "b", "".
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TfrmStringsEditorDlg::SetLines(const QStringList& lines)
{
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

QString TfrmStringsEditorDlg::Text() const
{
    return Memo1->toPlainText();
}

void TfrmStringsEditorDlg::SetText(const QString& text)
{
    Memo1->setPlainText(text);
}

bool TfrmStringsEditorDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

void TfrmStringsEditorDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Selecting all means typing replaces the existing text. Making the first row current selects
    // it, which enables the insert button straight away.
    Memo1->selectAll();
    Memo1->setFocus();
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void TfrmStringsEditorDlg::ListView1SelectItem()
{
    BitBtn1->setEnabled(!ListView1->selectedItems().isEmpty());
}

void TfrmStringsEditorDlg::BitBtn1Click()
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    // With no row selected, for example after a double-click that cleared the selection, nothing
    // is inserted.
    if (selected.isEmpty())
        return;
    // Always at the very end, wherever the caret stands, so a variable never splits
    // what the operator typed; as one edit, so Ctrl+Z takes it back.
    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(selected.first()->text(0));
    // The caret is moved to the end of the inserted token, so further typing follows it.
    Memo1->setTextCursor(end);
    Memo1->setFocus();
}

bool editText(QWidget* parent, QString& text, const QString& caption)
{
    TfrmStringsEditorDlg dialog(parent);
    // An empty caption keeps the dialog's default title. The text is changed only when the dialog
    // is confirmed with OK.
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.SetText(text);
    if (!dialog.Execute())
        return false;
    text = dialog.Text();
    return true;
}
