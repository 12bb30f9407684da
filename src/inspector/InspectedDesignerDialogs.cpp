/*
 * Gives the designer dialogs an object-inspector window. ShowInspector creates it on first use for
 * the designer's hook, scene panel and built-ins, and connects its modified signal to the
 * designer's PropertiesEdited. The window is cleared and deleted whenever the designer changes or
 * this object is destroyed.
 */
#include "inspector/InspectedDesignerDialogs.h"

#include "designer/MainDesigner.h"
#include "inspector/ObjectInspector.h"
#include "scene/GLSceneObject.h"

InspectedDesignerDialogs::InspectedDesignerDialogs() = default;
InspectedDesignerDialogs::~InspectedDesignerDialogs()
{
    ClearInspector();
}

void InspectedDesignerDialogs::SetDesigner(TfrmMainDesigner* designer)
{
    // The old window is bound to the previous designer's hook, so it is dropped first.
    ClearInspector();
    m_designer = designer;
}

void InspectedDesignerDialogs::ShowInspector()
{
    // Without a designer, hook and scene, nothing is shown.
    if (!m_designer || !m_designer->Hook() || !m_designer->Scene())
        return;
    if (!m_inspector) {
        m_inspector = new TfrmObjectInspector(
            m_designer->Hook(), m_designer->Scene()->panel(), m_designer->Scene()->builtins(),
            m_designer);
        m_inspector->setWindowFlag(Qt::Tool);
        QObject::connect(m_inspector, &TfrmObjectInspector::modified, m_designer,
                         &TfrmMainDesigner::PropertiesEdited);
    }
    m_inspector->showFor();
}

void InspectedDesignerDialogs::CloseInspector()
{
    if (m_inspector)
        m_inspector->close();
}

void InspectedDesignerDialogs::ClearInspector()
{
    // The window lets go of the elements before they are freed with the design.
    if (m_inspector) {
        m_inspector->clear();
        delete m_inspector;
    }
}

void InspectedDesignerDialogs::SelectionChanged()
{
    // A hidden inspector is not reloaded; its showEvent reloads it when it next opens.
    if (m_inspector && m_inspector->isVisible())
        m_inspector->reload();
}
