#pragma once

#include "designer/DesignerDialogs.h"

#include <QPointer>

class TfrmMainDesigner;
#include "inspector/ObjectInspector.h"

// The program's dialogs for the scene designer together with its element inspector
// window, which is created the first time it is shown and goes before the design's
// elements do.
class InspectedDesignerDialogs final : public StandardDesignerDialogs {
public:
    InspectedDesignerDialogs();
    ~InspectedDesignerDialogs() override;

    // The designer the inspector works for; set before the designer is shown.
    void SetDesigner(TfrmMainDesigner* designer);
    TfrmObjectInspector* Inspector() const { return m_inspector; }

    void ShowInspector() override;
    void CloseInspector() override;
    void ClearInspector() override;
    void SelectionChanged() override;

private:
    QPointer<TfrmMainDesigner> m_designer;
    // A child of the designer window: it may go with the window.
    QPointer<TfrmObjectInspector> m_inspector;
};
