// Which editor a property gets, and which properties several objects have in common.
#include "PropEditTestSupport.h"

#include "core/ShortCutList.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"

#include <QStringList>

namespace {

// Names the editor class EditorClassFor picks, or "(none)" when it picks none, which is how an
// excluded property shows.
QString chosenFor(QObject* object, const char* property, const TDFEditorClassQuery& query = {})
{
    const TDFPropEditorClass cls = EditorClassFor(object, propOf(object, property), query);
    return cls ? QString::fromLatin1(cls->ClassName) : QStringLiteral("(none)");
}

// The query is captured by value, so the returned choice does not depend on the caller's query
// staying alive.
TDFEditorClassChoice defaultChoice(const TDFEditorClassQuery& query = {})
{
    return [query](QObject* o, const TPropInfo& p) { return EditorClassFor(o, p, query); };
}

// Editor names in list order, used to check both membership and ordering.
QStringList namesOf(const TDFPropEditorList& editors)
{
    QStringList names;
    for (const auto& e : editors)
        names << e->Name();
    return names;
}

} // namespace

// Each case names the editor class expected for one property. The font's own properties are
// reached through label.Font(), and TestSubject covers float, component and string types.
TEST(EditorChoice, EachPropertyOfTheSceneControlsGetsTheEditorOfItsType)
{
    TALabel label;
    TAImage image;
    TAColorLights lights;
    TAMarqueeText marquee;
    TShortCutList shortcuts;
    TestSubject subject;

    struct Case {
        QObject* object;
        const char* property;
        const char* editor;
    };
    const Case cases[] = {
        {&label, "Name", "TDFComponentNamePropEditor"},
        {&label, "Tag", "TDFIntegerPropEditor"},
        {&label, "Left", "TDFIntegerPropEditor"},
        {&label, "Cursor", "TDFCursorPropEditor"},
        {&label, "Hint", "TDFStringPropEditor"},
        {&label, "HelpType", "TDFEnumPropEditor"},
        {&label, "Caption", "TDFCaptionPropEditor"},
        {&label, "Font", "TDFFontPropEditor"},
        {&label, "Effect", "TDFFontEffectPropEditor"},
        {&label, "FillColor", "TDFColorPropEditor"},
        {&label, "StratAlpha", "TDFIntegerPropEditor"},
        {&label, "Alignment", "TDFEnumPropEditor"},
        {&label, "AutoSize", "TDFEnumPropEditor"},
        {&image, "PictureName", "TDFFileNamePropEditor"},
        {&lights, "ColorItems", "TDFColorItemsPropEditor"},
        {&lights, "LightStyle", "TDFClassPropEditor"},
        {&marquee, "MarqueeLace", "TDFClassPropEditor"},
        {label.Font(), "Charset", "TDFFontCharsetPropEditor"},
        {label.Font(), "Name", "TDFFontNamePropEditor"},
        {label.Font(), "Style", "TDFSetPropEditor"},
        {label.Font(), "Color", "TDFColorPropEditor"},
        {&shortcuts, "MainButton", "TDFShortCutPropEditor"},
        {&subject, "Ratio", "TDFFloatPropEditor"},
        {&subject, "Buddy", "TDFComponentPropEditor"},
        {&subject, "Label", "TDFStringPropEditor"},
    };
    // The property name is streamed so a failing row shows which one it was.
    for (const Case& c : cases)
        EXPECT_EQ(chosenFor(c.object, c.property), QString::fromLatin1(c.editor)) << c.property;
}

// propAs presents Number with the given kind and type name, so EditorClassByType is tested on the
// type alone. Some type names get their own editor, such as TDateTime, TPenStyle or TImeName.
// Others follow their kind, and an array falls back to the base TDFPropEditor.
TEST(EditorChoice, KindsWithoutATypeNameFallBackToTheirKindEditor)
{
    TestSubject subject;
    struct Case {
        TTypeKind kind;
        const char* type;
        const char* editor;
    };
    const Case cases[] = {
        {TTypeKind::tkChar, "Char", "TDFCharPropEditor"},
        {TTypeKind::tkWChar, "WideChar", "TDFCharPropEditor"},
        {TTypeKind::tkInt64, "Int64", "TDFInt64PropEditor"},
        {TTypeKind::tkVariant, "Variant", "TDFVariantPropEditor"},
        {TTypeKind::tkWString, "WideString", "TDFStringPropEditor"},
        {TTypeKind::tkInteger, "TModalResult", "TDFModalResultPropEditor"},
        {TTypeKind::tkInteger, "TTabOrder", "TDFTabOrderPropEditor"},
        {TTypeKind::tkFloat, "TDateTime", "TDFDateTimePropEditor"},
        {TTypeKind::tkFloat, "TDate", "TDFDatePropEditor"},
        {TTypeKind::tkFloat, "TTime", "TDFTimePropEditor"},
        {TTypeKind::tkEnumeration, "TPenStyle", "TDFPenStylePropEditor"},
        {TTypeKind::tkEnumeration, "TBrushStyle", "TDFBrushStylePropEditor"},
        {TTypeKind::tkLString, "TImeName", "TDFImeNamePropEditor"},
        {TTypeKind::tkArray, "TArray", "TDFPropEditor"},
    };
    for (const Case& c : cases) {
        const TDFPropEditorClass cls = EditorClassByType(&subject, propAs(&subject, "Number", c.kind, c.type));
        // ASSERT before the STREQ, which would otherwise read ClassName through a null class.
        ASSERT_NE(cls, nullptr) << c.type;
        EXPECT_STREQ(cls->ClassName, c.editor) << c.type;
    }
}

// Each block checks one gate of EditorClassFor with the query otherwise left default.
TEST(EditorChoice, TheInspectorsRulesComeBeforeTheType)
{
    TestSubject subject;
    TALabel label;

    // The event chooses first.
    TDFEditorClassQuery custom;
    // The event receives cls by reference and writes it only for Number, so other properties keep
    // the editor of their type.
    custom.OnGetEditorClass = [](QObject*, const TPropInfo& p, TDFPropEditorClass& cls) {
        if (p.Name == "Number")
            cls = &TDFColorPropEditor::Class;
    };
    EXPECT_EQ(chosenFor(&subject, "Number", custom), "TDFColorPropEditor");
    EXPECT_EQ(chosenFor(&subject, "Label", custom), "TDFStringPropEditor");

    // A read-only value is left out unless read-only ones are wanted; objects stay.
    EXPECT_EQ(chosenFor(&subject, "Counter"), "(none)");
    TDFEditorClassQuery readOnly;
    readOnly.PropKinds = pkProperties | pkReadOnly;
    EXPECT_EQ(chosenFor(&subject, "Counter", readOnly), "TDFIntegerPropEditor");
    EXPECT_EQ(chosenFor(&subject, "Fixed"), "TDFComponentPropEditor");

    // Only events wanted: no property qualifies.
    TDFEditorClassQuery events;
    events.PropKinds = pkEvents;
    EXPECT_EQ(chosenFor(&label, "Left", events), "(none)");

    // The filter hides.
    TDFEditorClassQuery filtered;
    // include is decided per property; only Left is hidden, so Top still gets its editor.
    filtered.OnFilterProp = [](QObject*, const TPropInfo& p, bool& include) { include = p.Name != "Left"; };
    EXPECT_EQ(chosenFor(&label, "Left", filtered), "(none)");
    EXPECT_EQ(chosenFor(&label, "Top", filtered), "TDFIntegerPropEditor");
}

// Unsorted gives declaration order, with Caption right before Font and Locked last. Sorted holds
// the same properties, ordered by name without case.
TEST(CommonProperties, OneObjectListsItsPropertiesInDeclarationOrderOrSorted)
{
    TALabel label;
    const QStringList declared = namesOf(GetCommonProperties({&label}, false, defaultChoice(), false, nullptr));
    EXPECT_EQ(declared.mid(0, 6), (QStringList{"Name", "Tag", "Left", "Top", "Width", "Height"}));
    EXPECT_EQ(declared.indexOf("Caption") + 1, declared.indexOf("Font"));
    EXPECT_EQ(declared.last(), "Locked");

    QStringList sorted = namesOf(GetCommonProperties({&label}, true, defaultChoice(), false, nullptr));
    EXPECT_EQ(sorted.size(), declared.size());
    // The expectation is rebuilt from the declared list with the same case-insensitive comparison
    // the sorted call must match.
    QStringList expected = declared;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, expected);
}

// The shared properties must appear, and each class's own ones, such as Caption or PictureName,
// must not.
TEST(CommonProperties, ObjectsOfDifferentClassesShareOnlySameNamedSameTypedProperties)
{
    TALabel label;
    TAImage image;
    const QStringList common = namesOf(GetCommonProperties({&label, &image}, false, defaultChoice(), false, nullptr));
    for (const char* shared : {"Left", "Top", "Width", "Height", "FillColor", "StratAlpha", "EndAlpha",
                               "GradualStyle", "AutoSize", "UserVisible", "VisibleCondition", "Locked"})
        EXPECT_TRUE(common.contains(QLatin1String(shared))) << shared;
    for (const char* own : {"Caption", "Font", "Effect", "PictureName", "Stretch", "Alignment"})
        EXPECT_FALSE(common.contains(QLatin1String(own))) << own;
}

TEST(CommonProperties, OneEditorWritesEveryObjectThroughItsOwnProperty)
{
    // FillColor sits at a different index in each class: each entry keeps its own.
    TALabel label;
    TAImage image;
    TDFPropEditorList editors = GetCommonProperties({&label, &image}, false, defaultChoice(), false, nullptr);
    auto fill = std::find_if(editors.begin(), editors.end(), [](const auto& e) { return e->Name() == "FillColor"; });
    ASSERT_NE(fill, editors.end());
    // One property entry per object, so the single editor holds two.
    EXPECT_EQ((*fill)->PropCount(), 2);
    (*fill)->SetValue("$00123456");
    // The one SetValue reached both objects, so both read back 0x123456 and AllEqual holds.
    EXPECT_EQ(label.FillColor(), 0x123456);
    EXPECT_EQ(image.FillColor(), 0x123456);
    EXPECT_TRUE((*fill)->AllEqual());
}

// Both drops appear only with two objects; with one object, Tag and Top stay. Left, untouched by
// the event, survives either way.
TEST(CommonProperties, EditorsWithoutMultiSelectOrNestingOrAgreementAreLeftOut)
{
    TALabel first;
    TALabel second;
    // Tag gets the single-object editor; Top gets different editors per object.
    TDFEditorClassQuery query;
    // The lambda captures second by reference to tell the two objects apart.
    query.OnGetEditorClass = [&](QObject* o, const TPropInfo& p, TDFPropEditorClass& cls) {
        if (p.Name == "Tag")
            cls = &TDFTabOrderPropEditor::Class;
        if (p.Name == "Top" && o == &second)
            cls = &TDFColorPropEditor::Class;
    };
    // defaultChoice(query) puts the event in front of the type choice for every listed object.
    const QStringList one = namesOf(GetCommonProperties({&first}, false, defaultChoice(query), false, nullptr));
    EXPECT_TRUE(one.contains("Tag"));
    EXPECT_TRUE(one.contains("Top"));
    const QStringList two = namesOf(GetCommonProperties({&first, &second}, false, defaultChoice(query), false, nullptr));
    EXPECT_FALSE(two.contains("Tag"));
    EXPECT_FALSE(two.contains("Top"));
    EXPECT_TRUE(two.contains("Left"));

    // A component name is not nestable.
    EXPECT_TRUE(one.contains("Name"));
    // true as the fourth argument keeps only nestable editors, so Left stays.
    const QStringList nested = namesOf(GetCommonProperties({&first}, false, defaultChoice(), true, nullptr));
    EXPECT_FALSE(nested.contains("Name"));
    EXPECT_TRUE(nested.contains("Left"));
}
