#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QStatusBar;
class TDesignerHook;
class TDFPropertyInspector;
class Prompts;

// The designer's tool window for the properties of the selected scene elements
// ("编辑元件属性"): the property grid in the Chinese vocabulary, showing only the
// properties meant for the user, and a list of every element of the scene to pick one.
class TfrmObjectInspector : public QWidget {
    Q_OBJECT
public:
    // `hook` gives the selection; `scenePanel` holds the elements; `systemElements`
    // are the scene's own elements (the rest are the user's).
    TfrmObjectInspector(TDesignerHook* hook, QWidget* scenePanel,
                        const QList<QWidget*>& systemElements = {}, QWidget* parent = nullptr);
    ~TfrmObjectInspector() override;

    void SetSystemElements(const QList<QWidget*>& elements);
    void SetPrompts(Prompts* prompts);

    // Shows the window afresh (closed first when visible), so that the element list and
    // the selection are read again; with nothing selected the element list drops down.
    void showFor();
    // Reads the element list and the selection again without reshowing.
    void reload();
    // Empties the grid (before elements are freed).
    void clear();

    TDFPropertyInspector* Grid() const { return m_grid; }
    QComboBox* ComboBox1() const { return m_combo; }
    QStatusBar* StatusBar1() const { return m_status; }
    // The elements in the element list's order.
    QList<QWidget*> Elements() const;
    // The entry an element gets in the element list.
    QString EntryText(QWidget* component) const;

signals:
    // A property was written (the designer enables Save).
    void modified();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void fillElementList();
    void loadSelection();
    void ComboBox1Select(int index);
    void placeCombo();
    bool isSystemElement(const QWidget* w) const;

    QPointer<TDesignerHook> m_hook;
    QPointer<QWidget> m_panel;
    QList<QPointer<QWidget>> m_systemElements;
    QList<QPointer<QWidget>> m_elements;
    QWidget* m_top;
    QLabel* m_label;
    QComboBox* m_combo;
    TDFPropertyInspector* m_grid;
    QStatusBar* m_status;
    bool m_shownBefore = false;
};
