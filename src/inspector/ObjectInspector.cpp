/*
 * Implements a tool window with a combo box of the scene panel's elements above a property grid
 * for the designer's selection. Opening runs showFor, then showEvent, then FormShow. FormShow
 * refills the combo from the panel children the hook accepts as elements, loads the hook's
 * selection into the grid and selects the matching combo entry. Picking an entry makes that
 * element the only selection and shows it alone in the grid. The grid's callbacks pass captions,
 * values and pick lists through the display vocabulary and re-emit property changes as modified.
 * Hiding commits the edited row and empties the grid.
 */
#include "inspector/ObjectInspector.h"

#include "designer/DesignerHook.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "inspector/DFPropertyInspector.h"
#include "propedit/DisplayVocabulary.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The splitter position is applied once, on the first show.
constexpr int NameColumnWidth = 130;
constexpr int ComboRightGap = 20;
// The label and the combo are centred vertically in this fixed height.
constexpr int TopPanelHeight = 30;
} // namespace

TfrmObjectInspector::TfrmObjectInspector(TDesignerHook* hook, QWidget* scenePanel,
                                         const QList<QWidget*>& systemElements, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_hook(hook), m_panel(scenePanel)
{
    setWindowTitle(QStringLiteral("编辑元件属性"));
    setMinimumWidth(200);
    resize(300, 520);
    SetSystemElements(systemElements);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_top = new QWidget(this);
    m_top->setFixedHeight(TopPanelHeight);
    m_label = new QLabel(QStringLiteral("编辑元件："), m_top);
    m_label->adjustSize();
    m_combo = new QComboBox(m_top);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->setEditable(false);
    m_combo->setMaxVisibleItems(15);
    layout->addWidget(m_top);

    m_grid = new TDFPropertyInspector(this);
    m_grid->setObjectName(QStringLiteral("DFPropertyInspector1"));
    m_grid->SetSortList(false);
    layout->addWidget(m_grid, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(true);
    layout->addWidget(m_status);

    using namespace DisplayVocabulary;
    // The filter decides, for each property of each object, whether it gets a row.
    m_grid->OnFilterProp = [](QObject* object, const TPropInfo& prop, bool& include) {
        include = showsElementProperty(object, prop);
    };
    m_grid->OnGetCaption = [](const TDFPropType& type, QString& text) {
        text = elementPropertyCaption(type, text);
    };
    m_grid->OnGetValue = [](const TDFPropType& type, QString& text) {
        text = elementValueText(type, text);
    };
    // A caption typed or picked goes back to its name; the editor applies it.
    m_grid->OnSetValue = [](const TDFPropType& type, QString& text, bool&) {
        text = valueOfDisplay(type.Name, text);
    };
    m_grid->OnGetPickList = [](const TDFPropType& type, QStringList& list, bool& handled) {
        // handled reports whether the vocabulary supplied a list for this property name.
        handled = valueListFor(type.Name, list);
    };
    // The lambda captures this; the grid is a child of this window.
    m_grid->OnModified = [this](const TPropInfo&) { emit modified(); };

    connect(m_combo, &QComboBox::activated, this, &TfrmObjectInspector::ComboBox1Select);
    placeCombo();
}

TfrmObjectInspector::~TfrmObjectInspector() = default;

void TfrmObjectInspector::SetSystemElements(const QList<QWidget*>& elements)
{
    m_systemElements.clear();
    for (QWidget* w : elements)
        m_systemElements.append(w);
}

void TfrmObjectInspector::SetPrompts(Prompts* prompts)
{
    m_grid->SetPrompts(prompts);
}

bool TfrmObjectInspector::isSystemElement(const QWidget* w) const
{
    // The system elements are guarded pointers, so a deleted one compares as null and never
    // matches a live widget.
    for (const QPointer<QWidget>& system : m_systemElements)
        if (system == w)
            return true;
    return false;
}

QList<QWidget*> TfrmObjectInspector::Elements() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : m_elements)
        out << w.data();
    return out;
}

QString TfrmObjectInspector::EntryText(QWidget* component) const
{
    auto* element = qobject_cast<TAGraphicControl*>(component);
    // A widget that is not a graphic control is listed by its objectName.
    if (!element)
        return component->objectName();
    if (isSystemElement(component))
        return QStringLiteral("[系统]") + element->CName();
    // A user element shows the prefix and CName, then its caption, else its picture's file name,
    // else its objectName in parentheses. For example, picture "pics/logo.png" adds "logo.png".
    QString entry = QStringLiteral("[自定") + element->CName() + QStringLiteral("]");
    auto* text = qobject_cast<TATextControl*>(component);
    auto* image = qobject_cast<TACustomImage*>(component);
    if (text && !text->Caption().isEmpty())
        return entry + text->Caption();
    if (image && !image->PictureName().isEmpty())
        return entry + QFileInfo(image->PictureName()).fileName();
    return entry + QLatin1Char('(') + component->objectName() + QLatin1Char(')');
}

void TfrmObjectInspector::fillElementList()
{
    m_combo->clear();
    // m_elements and the combo entries stay index-aligned, which ComboBox1Select relies on.
    m_elements.clear();
    if (!m_panel)
        return;
    for (QObject* child : m_panel->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // The designer's own widgets on the panel (grab handles, the band) are not
        // components of the scene.
        if (!w || (m_hook && !m_hook->IsElement(w)))
            continue;
        m_elements.append(w);
        m_combo->addItem(EntryText(w));
    }
}

void TfrmObjectInspector::loadSelection()
{
    const int count = m_hook ? m_hook->SelectionCount() : 0;
    {
        // The update scope covers clearing and adding and ends before the combo is set and the
        // values are updated.
        TDFPropsPageUpdate update(m_grid);
        m_grid->ClearObjects();
        for (int i = 0; i < count; ++i)
            m_grid->AddObject(m_hook->SelectionItem(i));
    }
    int entry = -1;
    // Only a single selection picks a combo entry; any other count sets -1 and blanks the combo.
    if (count == 1)
        for (int i = 0; i < m_elements.size(); ++i)
            if (m_elements[i] == m_hook->SelectionItem(0))
                entry = i;
    m_combo->setCurrentIndex(entry);
    m_grid->UpdateValues();
}

void TfrmObjectInspector::FormShow()
{
    fillElementList();
    loadSelection();
}

void TfrmObjectInspector::reload()
{
    FormShow();
}

void TfrmObjectInspector::clear()
{
    m_grid->CommitRow();
    m_grid->ClearObjects();
}

void TfrmObjectInspector::ComboBox1Select(int index)
{
    // An entry's pointer is null if that element was deleted after the list was filled.
    if (index < 0 || index >= m_elements.size() || !m_elements[index])
        return;
    QWidget* element = m_elements[index];
    if (m_hook)
        m_hook->SelectOnly(element);
    m_grid->ClearObjects();
    m_grid->AddObject(element);
}

void TfrmObjectInspector::showFor()
{
    // Closing first runs hideEvent's clear, and the following show reruns showEvent, which reloads
    // everything.
    if (isVisible())
        close();
    // The window is centred on the owner only the first time; later it opens where it was left.
    if (!m_shownBefore && parentWidget()) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    // With nothing selected, the combo opens so an element can be picked.
    if (!m_hook || m_hook->SelectionCount() == 0)
        m_combo->showPopup();
}

void TfrmObjectInspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The layout is activated first so the grid has its real width before the splitter is set.
        if (layout())
            layout()->activate();
        m_grid->SetSplitter(NameColumnWidth);
    }
    FormShow();
}

void TfrmObjectInspector::hideEvent(QHideEvent* event)
{
    // What was typed is kept; the grid lets go of the elements while hidden.
    clear();
    QWidget::hideEvent(event);
}

void TfrmObjectInspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCombo();
}

void TfrmObjectInspector::placeCombo()
{
    // The label sits 6px in and the combo 4px after it, extending to 20px from the right edge with
    // a minimum of 40. For example, a 300px window with a 60px label gives left 70 and width 210.
    const int left = 6 + m_label->width() + 4;
    m_label->move(6, (TopPanelHeight - m_label->height()) / 2);
    const int comboHeight = m_combo->sizeHint().height();
    m_combo->setGeometry(left, (TopPanelHeight - comboHeight) / 2,
                         std::max(40, width() - ComboRightGap - left), comboHeight);
}
