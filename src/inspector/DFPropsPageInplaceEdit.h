#pragma once

#include "inspector/DFPropsPageItem.h"

#include <QLineEdit>
#include <QPointer>

class QListWidget;
class TDFCustomPropsPage;
class TDFPropsPageEditButton;
class TDFPropsPageDropList;

// The single-line value editor that sits on the current row of a property page, with
// an optional button (an ellipsis for a dialog, an arrow for a drop-down list).
class TDFPropsPageInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 20;
    static constexpr int MaxDropDownRows = 12;

    explicit TDFPropsPageInplaceEdit(TDFCustomPropsPage* page);
    ~TDFPropsPageInplaceEdit() override;

    // Takes on the row's style and read-only state.
    void Configure(TDFEditStyle style, bool readOnly, bool listOnly);
    TDFEditStyle EditStyle() const { return m_style; }
    bool RowReadOnly() const { return m_readOnly; }
    bool ListOnly() const { return m_listOnly; }
    // Sets the shown text without treating it as typing.
    void SetTextSilently(const QString& text);
    bool Updating() const { return m_updating; }

    QWidget* Button() const;
    QListWidget* DropList() const;
    bool ListVisible() const;
    void DropDown();
    // Closes the list, taking its selected entry into the editor when `accept`.
    void CloseUp(bool accept);
    void ButtonPressed();

signals:
    // A list entry was accepted (the row commits it).
    void listAccepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColors();
    void placeButton();

    TDFCustomPropsPage* m_page;
    TDFPropsPageEditButton* m_button;
    TDFPropsPageDropList* m_list;
    TDFEditStyle m_style = TDFEditStyle::esSimple;
    bool m_readOnly = false;
    bool m_listOnly = false;
    bool m_updating = false;
};
