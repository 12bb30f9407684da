#pragma once

#include "inspector/DFCustomPropertyInspector.h"

// The property inspector with its settings and events open to its user.
class TDFPropertyInspector : public TDFCustomPropertyInspector {
    Q_OBJECT
public:
    using TDFCustomPropertyInspector::TDFCustomPropertyInspector;

    using TDFCustomPropertyInspector::OnFilterProp;
    using TDFCustomPropertyInspector::OnGetEditorClass;
    using TDFCustomPropertyInspector::OnGetCaption;
    using TDFCustomPropertyInspector::OnGetValue;
    using TDFCustomPropertyInspector::OnSetValue;
    using TDFCustomPropertyInspector::OnGetPickList;
    using TDFCustomPropertyInspector::OnGetCaptionColor;
    using TDFCustomPropertyInspector::OnModified;
    using TDFCustomPropertyInspector::OnObjectChange;
    using TDFCustomPropertyInspector::OnGetComponent;
    using TDFCustomPropertyInspector::OnGetComponentNames;
    using TDFCustomPropertyInspector::OnGetComponentName;
};
