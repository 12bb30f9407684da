#pragma once

#include "prizes/PrizeRows.h"

#include <QWidget>

class Prompts;
class QLabel;
class QPushButton;
class QTreeWidget;
class TfrmPrizeEdit;

// The prize page: every prize in draw order, to add, change, delete, clear and reorder
// (with its buttons or by dragging a row onto another). It works on a copy of the
// prize table; the window that hosts it turns the rows back into the table.
class TPrizePage final : public QWidget {
    Q_OBJECT
public:
    TPrizePage(Prompts& prompts, TfrmPrizeEdit& editor, QWidget* parent = nullptr);

    // Fills the rows from the table and selects the first.
    void fill(const TPrizeTable& prizes);
    const PrizeRows& rows() const { return m_rows; }
    int selectedRow() const;
    void selectRow(int row);

    // Moves row `source` onto row `target`, as a drop does.
    void dropRow(int source, int target);

    QTreeWidget* ListView1 = nullptr;
    QPushButton* btNew = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btClear = nullptr;
    QPushButton* btUp = nullptr;
    QPushButton* btDown = nullptr;

    void btNewClick();
    void btEditClick();
    void btDeleteClick();
    void btClearClick();
    void btUpClick();
    void btDownClick();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(int select);
    void updateButtons();
    QStringList namesExcept(int row) const;

    Prompts& m_prompts;
    TfrmPrizeEdit& m_editor;
    PrizeRows m_rows;
    int m_dragSource = -1;
};
