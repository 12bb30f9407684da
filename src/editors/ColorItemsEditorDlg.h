#pragma once

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>

class QPushButton;
class QSpinBox;
class QTableWidget;
class TColorComboBox;
class TColorItems;

// The colour-list dialog of the colour lights: one grid row per colour (number, colour,
// opacity); a colour combo or a spin box opens over the selected cell and edits the
// item at once. The first colour can never be deleted.
class TfrmDFColorItemsEditorDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDFColorItemsEditorDlg(QWidget* parent = nullptr);

    // The list being edited, in place (not owned; set before the run).
    TColorItems* ColorItems() const { return m_items; }
    void SetColorItems(TColorItems* items);

    // The selected item's index, -1 when none.
    int SelectedIndex() const;
    void SelectIndex(int index, int column = 1);

    QTableWidget* StringGrid1 = nullptr;
    TColorComboBox* cxColor = nullptr;
    QSpinBox* cxSpin = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btUp = nullptr;
    QPushButton* btDown = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void StringGrid1SelectCell(int row, int column);
    void placeEditor(QWidget* editor, int row, int column);
    void cxColorChange();
    void cxSpinChange();
    void btAddClick();
    void btDeleteClick();
    void btUpClick();
    void btDownClick();
    void updateButtons();

    TColorItems* m_items = nullptr;
    bool m_loading = false;
};

// The component that runs the colour-list dialog on its own copy of a colour list.
class TColorItemsDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorItemsDialog(QObject* owner = nullptr);
    ~TColorItemsDialog() override;

    TColorItems* ColorItems() const { return m_items.get(); }
    // Copies the values into the owned list.
    void SetColorItems(const TColorItems* items);
    // Copies the other dialog's colour list.
    void Assign(const TColorItemsDialog* source);

    std::function<void(QObject* sender)> OnShow;
    std::function<void(QObject* sender)> OnClose;

    // Edits the owned list modally over `parent`; true for OK. OnShow is raised before
    // the run and OnClose after it. The owned list keeps what was edited either way:
    // callers hand in a copy and take it over only on OK.
    bool Execute(QWidget* parent = nullptr);

protected:
    virtual void DoShow();
    virtual void DoClose();

private:
    std::unique_ptr<TColorItems> m_items;
};

// Edits `items` in the colour-list dialog over `parent`; they change only on OK.
bool editColorItems(QWidget* parent, TColorItems& items);
