// Sets, objects and component references: their value texts, their sub-editors, and
// agreement between several objects.
#include "PropEditTestSupport.h"

#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"

namespace {

// The chooser picks each property's editor class through EditorClassFor, passing an empty third
// argument.
TDFEditorClassChoice plainChoice()
{
    return [](QObject* o, const TPropInfo& p) { return EditorClassFor(o, p, {}); };
}

// Names are collected in the editors' own order, so comparing the list also checks that order.
QStringList namesOf(const TDFPropEditorList& editors)
{
    QStringList names;
    for (const auto& e : editors)
        names << e->Name();
    return names;
}

// Returns the first editor with that name, or nullptr. The pointer is owned by the list and lives
// only as long as the list does.
TDFPropEditor* byName(const TDFPropEditorList& editors, const QString& name)
{
    for (const auto& e : editors)
        if (e->Name() == name)
            return e.get();
    return nullptr;
}

} // namespace

// A set editor prints its members in identifier order inside brackets. Its sub-editors are one
// Boolean per element, in declaration order, and each one reads and writes that element's bit.
TEST(SetEditor, ShowsItsMembersAndExpandsIntoOneBooleanPerElement)
{
    TALabel label;
    label.Font()->SetStyle(Vcl::fsBold | Vcl::fsItalic);
    auto style = editorOn<TDFSetPropEditor>({label.Font()}, "Style");
    EXPECT_EQ(style->Value(), "[fsBold,fsItalic]");
    EXPECT_EQ(style->Attributes(), 0x002A);

    TDFPropEditorList members;
    style->GetSubEditors(members, false, plainChoice(), nullptr);
    ASSERT_EQ(namesOf(members), (QStringList{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
    QStringList values;
    for (const auto& m : members) {
        values << m->Value();
        EXPECT_EQ(m->PropType().Name, "Boolean");
        EXPECT_EQ(m->Attributes(), 0x0019);
    }
    EXPECT_EQ(values, (QStringList{"True", "True", "False", "False"}));
    QStringList list;
    // A Boolean member offers "False" before "True".
    members[2]->GetValues(list);
    EXPECT_EQ(list, (QStringList{"False", "True"}));

    // "TRUE" is accepted in any case. Each write goes straight into the font, so the parent
    // editor's value shows the new set when it is read again.
    members[2]->SetValue("TRUE");
    members[0]->SetValue("no");   // anything but "True" removes
    EXPECT_EQ(label.Font()->Style(), Vcl::fsItalic | Vcl::fsUnderline);
    EXPECT_EQ(style->Value(), "[fsItalic,fsUnderline]");
    // A set with no members prints as "[]", not as empty text.
    label.Font()->SetStyle({});
    EXPECT_EQ(style->Value(), "[]");
}

// With two fonts, writing one member flips only that bit on each object and leaves their differing
// other bits in place. OnModified fires once per SetValue, not once per object.
TEST(SetEditor, SwitchingOneMemberKeepsEachObjectsOtherMembers)
{
    TALabel first;
    TALabel second;
    first.Font()->SetStyle(Vcl::fsItalic);
    second.Font()->SetStyle(Vcl::fsUnderline);
    auto style = editorOn<TDFSetPropEditor>({first.Font(), second.Font()}, "Style");
    // The whole sets differ, yet each member editor compares only its own bit across the objects.
    EXPECT_FALSE(style->AllEqual());
    TDFPropEditorList members;
    style->GetSubEditors(members, false, plainChoice(), nullptr);
    EXPECT_TRUE(members[0]->AllEqual());    // neither is bold
    EXPECT_FALSE(members[1]->AllEqual());   // one is italic

    int modified = 0;
    members[0]->OnModified = [&](TDFPropEditor*) { ++modified; };
    members[0]->SetValue("True");
    EXPECT_EQ(first.Font()->Style(), Vcl::fsBold | Vcl::fsItalic);
    EXPECT_EQ(second.Font()->Style(), Vcl::fsBold | Vcl::fsUnderline);
    EXPECT_EQ(modified, 1);
}

// A class editor shows the property's type name in parentheses and expands into the published
// properties of the object it holds.
TEST(ClassEditor, ShowsItsTypeAndExpandsIntoTheObjectsProperties)
{
    TALabel label;
    auto font = editorOn<TDFFontPropEditor>({&label}, "Font");
    EXPECT_EQ(font->Value(), "(TFont)");
    EXPECT_EQ(font->Attributes(), 0x002E);
    TDFPropEditorList sub;
    font->GetSubEditors(sub, false, plainChoice(), nullptr);
    EXPECT_EQ(namesOf(sub), (QStringList{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));

    // Writing a sub-property writes into the owned font.
    byName(sub, "Size")->SetValue("36");
    // The sub-editor writes into the label's own font object, so the label reads back the new
    // size.
    EXPECT_EQ(label.Font()->Size(), 36);

    // The effect expands through the plain class editor; its parts nest further.
    TAColorLights lights;
    auto lightStyle = editorOn<TDFClassPropEditor>({&lights}, "LightStyle");
    EXPECT_EQ(lightStyle->Value(), "(TLightStyle)");
    TDFPropEditorList styleRows;
    lightStyle->GetSubEditors(styleRows, true, plainChoice(), nullptr);
    EXPECT_EQ(namesOf(styleRows).first(), "BorderLineAlpha");   // sorted
    // An enumeration value is written by its identifier text, two levels below the component.
    byName(styleRows, "LightShape")->SetValue("lsHeart");
    EXPECT_EQ(lights.LightStyle()->LightShape(), Lights::lsHeart);
}

// With two labels, each sub-editor holds one entry per font. A single SetValue writes every entry,
// after which they agree.
TEST(ClassEditor, SeveralObjectsExpandIntoTheirCommonPropertiesWrittenTogether)
{
    TALabel first;
    TALabel second;
    first.Font()->SetSize(12);
    second.Font()->SetSize(20);
    auto font = editorOn<TDFFontPropEditor>({&first, &second}, "Font");
    TDFPropEditorList sub;
    font->GetSubEditors(sub, false, plainChoice(), nullptr);
    TDFPropEditor* size = byName(sub, "Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->PropCount(), 2);
    EXPECT_FALSE(size->AllEqual());
    size->SetValue("28");
    EXPECT_EQ(first.Font()->Size(), 28);
    EXPECT_EQ(second.Font()->Size(), 28);
    EXPECT_TRUE(size->AllEqual());
}

// The shown value is the referenced component's name, empty when there is none. GetValues asks
// GetComponentNames for the property's class, here QWidget, and offers exactly the names it
// returns. SetValue resolves a name through GetComponent.
TEST(ComponentEditor, ReferencesComponentsByNameThroughTheLookups)
{
    TestSubject subject;
    TestSubject other;
    TALabel title;
    title.SetName("Title");
    TAImage logo;
    logo.SetName("Logo");
    QWidget plain;
    plain.setObjectName("Plain");

    auto editor = editorOn<TDFComponentPropEditor>({&subject}, "Buddy");
    // The lookup sets c only on a match and reads object names at call time.
    editor->Lookups.GetComponent = [&](const QString& name, QObject*& c) {
        for (QObject* o : {static_cast<QObject*>(&title), static_cast<QObject*>(&logo), static_cast<QObject*>(&plain),
                           static_cast<QObject*>(&other)})
            if (o->objectName() == name)
                c = o;
    };
    editor->Lookups.GetComponentNames = [&](const QMetaObject* cls, QStringList& names) {
        EXPECT_EQ(cls, &QWidget::staticMetaObject);
        names << "Title" << "Logo" << "Plain";
    };
    // The rename happens after the lookups are installed. "NotAWidget" therefore resolves to a
    // TestSubject, which is not a QWidget and is rejected later.
    other.setObjectName("NotAWidget");

    EXPECT_EQ(editor->Value(), "");
    EXPECT_EQ(editor->Attributes(), 0x0419);
    QStringList names;
    editor->GetValues(names);
    EXPECT_EQ(names, (QStringList{"Title", "Logo", "Plain"}));

    editor->SetValue("Logo");
    EXPECT_EQ(subject.Buddy, &logo);
    EXPECT_EQ(editor->Value(), "Logo");
    EXPECT_EQ(editor->Attributes(), 0x0419 | 0x0042);

    // The name lookup may rename what is shown.
    editor->Lookups.GetComponentName = [](QObject*, QString& name) { name = "[" + name + "]"; };
    EXPECT_EQ(editor->Value(), "[Logo]");

    // Unknown names and components of another class are the property layer's error.
    EXPECT_EQ(rejection([&] { editor->SetValue("Nobody"); }), "EPropertyError: Invalid property value");
    EXPECT_EQ(rejection([&] { editor->SetValue("NotAWidget"); }), "EPropertyError: Invalid property value");
    // A rejected write leaves the earlier reference in place.
    EXPECT_EQ(subject.Buddy, &logo);

    // Its sub-properties are the referenced component's, nested (no component name).
    TDFPropEditorList sub;
    // These rows come from the referenced image, not from the subject.
    editor->GetSubEditors(sub, false, plainChoice(), nullptr);
    EXPECT_TRUE(namesOf(sub).contains("PictureName"));
    EXPECT_FALSE(namesOf(sub).contains("Name"));

    // An empty name clears the reference to nullptr.
    editor->SetValue("");
    EXPECT_EQ(subject.Buddy, nullptr);

    // A read-only reference.
    auto fixed = editorOn<TDFComponentPropEditor>({&subject}, "Fixed");
    EXPECT_EQ(fixed->Attributes(), 0x0428);
}

// Agreement compares the referenced objects, read afresh on each call, so reassigning b.Buddy is
// seen at once. While the objects disagree, the editor offers no sub-properties.
TEST(ComponentEditor, AgreesOnlyWhenEveryObjectReferencesTheSameComponent)
{
    TestSubject a;
    TestSubject b;
    TALabel one;
    TALabel two;
    a.Buddy = &one;
    b.Buddy = &one;
    auto editor = editorOn<TDFComponentPropEditor>({&a, &b}, "Buddy");
    EXPECT_TRUE(editor->AllEqual());
    b.Buddy = &two;
    EXPECT_FALSE(editor->AllEqual());
    EXPECT_EQ(editor->Attributes() & TDFPropEditor::SubProperties, 0);
}

// For each kind of editor (integer, string, enumeration, colour), copying the shown value into
// both labels makes them agree, and then changing only the second label makes them disagree.
TEST(AllEqual, EachEditorKindComparesItsOwnValues)
{
    TALabel first;
    TALabel second;
    struct Case {
        const char* property;
        std::function<void(TALabel&)> differ;
    };
    const Case cases[] = {
        {"Left", [](TALabel& l) { l.SetLeft(99); }},
        {"Caption", [](TALabel& l) { l.SetCaption("B"); }},
        {"Alignment", [](TALabel& l) { l.SetAlignment(Vcl::taCenter); }},
        {"FillColor", [](TALabel& l) { l.SetFillColor(0xFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // The editors are rebuilt for each row. The changes to the second label from earlier rows
        // persist, which is why the value is written back to both objects first.
        TDFPropEditorList editors = GetCommonProperties({&first, &second}, false, plainChoice(), false, nullptr);
        TDFPropEditor* editor = byName(editors, QString::fromLatin1(c.property));
        ASSERT_NE(editor, nullptr);
        editor->SetValue(editor->Value());   // both the same
        EXPECT_TRUE(editor->AllEqual());
        c.differ(second);
        EXPECT_FALSE(editor->AllEqual());
    }
    // A single object always agrees with itself, even for the base editor.
    TDFPropEditor base(nullptr, 1);
    base.SetPropEntry(0, &first, propOf(&first, "Left"));
    EXPECT_TRUE(base.AllEqual());
    EXPECT_EQ(base.Value(), "(Unknown)");
    EXPECT_EQ(base.Attributes(), TDFPropEditor::MultiSelect);
    // A nested editor shares its parent's entries under its own name.
    TDFNestedPropEditor nested(base);
    EXPECT_EQ(nested.Name(), "SubProp");
    EXPECT_EQ(nested.GetInstance(), &first);
    EXPECT_EQ(nested.PropType().Name, "Integer");
}
