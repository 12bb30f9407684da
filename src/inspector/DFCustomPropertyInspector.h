#pragma once

#include "inspector/DFCustomPropsPage.h"
#include "inspector/DFPathHistory.h"
#include "propedit/PropEditor.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <stdexcept>

class TDFPropertyInspectorItem;

// Raised when the inspected objects are changed while a value is being written.
class EDFPropsPage : public std::runtime_error {
public:
    explicit EDFPropsPage(const char* message) : std::runtime_error(message) {}
};

using TDFPropertyInspectorOnFilterProp =
    std::function<void(QObject* object, const TPropInfo& prop, bool& include)>;
using TDFPropertyInspectorOnGetEditorClass =
    std::function<void(QObject* object, const TPropInfo& prop, TDFPropEditorClass& editorClass)>;
using TDFConvertValueEvent = std::function<void(const TDFPropType& type, QString& text)>;
using TDFSetValueEvent = std::function<void(const TDFPropType& type, QString& text, bool& handled)>;
using TDFGetPickListEvent =
    std::function<void(const TDFPropType& type, QStringList& list, bool& handled)>;
using TDFPropertyInspectorOnGetCaptionColor =
    std::function<void(const TDFPropType& type, const QString& name, TColor& color)>;
using TDFModifyEvent = std::function<void(const TPropInfo& prop)>;
using TDFNotifyEvent = std::function<void()>;
using TELOnGetComponent = std::function<void(const QString& name, QObject*& component)>;
using TELOnGetComponentNames = std::function<void(const QMetaObject* cls, QStringList& names)>;
using TELOnGetComponentName = std::function<void(QObject* component, QString& name)>;

// The property grid over a list of objects: one row per property they have in common,
// each bound to its editor; nested properties open as child rows. Which properties
// appear and how names and values are worded is left to the events.
class TDFCustomPropertyInspector : public TDFCustomPropsPage {
    Q_OBJECT
public:
    explicit TDFCustomPropertyInspector(QWidget* parent = nullptr);
    ~TDFCustomPropertyInspector() override;

    // Throw EDFPropsPage while a value is being written.
    void AddObject(QObject* object);
    void ClearObjects();
    int ObjectCount() const { return int(m_objects.size()); }
    QObject* Objects(int index) const { return m_objects.value(index); }

    // Re-reads every row's value and state from its editor.
    void UpdateValues();
    // A value was written through an editor.
    void Modified(const TPropInfo& prop);

    TDFPropertyInspectorPropKinds PropKinds() const { return m_propKinds; }
    void SetPropKinds(TDFPropertyInspectorPropKinds value);
    bool ExpandComponentRefs() const { return m_expandComponentRefs; }
    void SetExpandComponentRefs(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool SortList() const { return m_sortList; }
    void SetSortList(bool value);
    TColor ComponentRefColor() const { return m_componentRefColor; }
    void SetComponentRefColor(TColor value);
    TColor ComponentRefChildColor() const { return m_componentRefChildColor; }
    void SetComponentRefChildColor(TColor value);

    const TDFPathHistory& PathHistory() const { return m_history; }
    QString SelectedPath() const { return m_selectedPath; }
    bool ValueChanging() const { return m_valueChanging; }
    // The row for a path of captions, opening the rows on its way; none when a
    // segment is missing.
    TDFPropsPageItem* FindPath(const QString& path);
    // The row whose caption path is `path` among the visible rows (no opening).
    TDFPropertyInspectorItem* RowForPath(const QString& path) const;

    // The editor choice as the inspector makes it (events, kinds, filter, type).
    TDFEditorClassChoice EditorChoice();

    // Row operations (used by the rows).
    void ApplyRowText(TDFPropertyInspectorItem* row, const QString& text);
    void RowDoubleClicked(TDFPropertyInspectorItem* row);
    void RowEditClicked(TDFPropertyInspectorItem* row);
    void RowList(TDFPropertyInspectorItem* row, QStringList& list);

protected:
    // Virtual operations of the inspector.
    virtual TDFPropEditorClass EditorClass(QObject* object, const TPropInfo& prop);
    virtual void GetComponent(const QString& name, QObject*& component);
    virtual void GetComponentNames(const QMetaObject* cls, QStringList& names);
    virtual void GetComponentName(QObject* component, QString& name);
    virtual void FilterProperty(QObject* object, const TPropInfo& prop, bool& include);
    virtual void CaptionColorEvent(const TDFPropType& type, const QString& name, TColor& color);

    // The page's operations.
    void AfterRowsRebuilt() override;
    void DrawValue(TDFPropsPageItem* item, QPainter& canvas, const QString& text,
                   const QRect& rect) override;
    std::unique_ptr<TDFPropsPageItem> CreateItem(TDFPropsPageItem* parent) override;
    void RowExpanded(TDFPropsPageItem* item) override;
    void RowCollapsed(TDFPropsPageItem* item) override;
    QColor CaptionColor(TDFPropsPageItem* item) override;
    void CaptionText(TDFPropsPageItem* item, QString& text) override;
    void ValueText(TDFPropsPageItem* item, QString& text) override;
    void ApplyValueText(TDFPropsPageItem* item, QString& text, bool& handled) override;
    bool DropDownList(TDFPropsPageItem* item, QStringList& list) override;
    void RowSelected(TDFPropsPageItem* item) override;

    // The events (TDFPropertyInspector publishes them).
    TDFPropertyInspectorOnFilterProp OnFilterProp;
    TDFPropertyInspectorOnGetEditorClass OnGetEditorClass;
    TDFConvertValueEvent OnGetCaption;
    TDFConvertValueEvent OnGetValue;
    TDFSetValueEvent OnSetValue;
    TDFGetPickListEvent OnGetPickList;
    TDFPropertyInspectorOnGetCaptionColor OnGetCaptionColor;
    TDFModifyEvent OnModified;
    TDFNotifyEvent OnObjectChange;
    TELOnGetComponent OnGetComponent;
    TELOnGetComponentNames OnGetComponentNames;
    TELOnGetComponentName OnGetComponentName;

private:
    void fill();
    void bindRow(TDFPropertyInspectorItem* row, std::unique_ptr<TDFPropEditor> editor);
    void updateRow(TDFPropertyInspectorItem* row);
    void updateRows(TDFPropsPageItem* parentOrNull, int count);
    bool closedComponentRef(const TDFPropEditor* editor) const;
    void objectDestroyed(QObject* object);

    QList<QObject*> m_objects;
    QList<QMetaObject::Connection> m_watches;
    TDFPropertyInspectorPropKinds m_propKinds = pkProperties;
    TColor m_componentRefColor = 0x00000080;        // maroon
    TColor m_componentRefChildColor = 0x00008000;   // green
    bool m_expandComponentRefs = true;
    bool m_readOnly = false;
    bool m_sortList = true;
    TDFPathHistory m_history;
    QString m_selectedPath;
    QString m_previousClass;
    bool m_filledBefore = false;
    bool m_restoreSelection = false;
    bool m_valueChanging = false;
};
