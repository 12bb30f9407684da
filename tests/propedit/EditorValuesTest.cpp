// Value texts, accepted texts and rejections of each editor kind, on real scene controls
// where one has the property.
#include "PropEditTestSupport.h"

#include "core/ShortCutList.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"

#include <QDateTime>
#include <QLocale>

namespace {

// One accepted input: the text typed, the ordinal read back with GetOrdProp, and the value text
// shown after the write, which can differ from the typed text, as with hex or lower-case input.
struct TextCase {
    const char* typed;
    qint64 stored;       // expected ordinal after the write
    const char* shown;   // expected value text after the write
};

// One refused input and the exact message its exception carries, as returned by rejection.
struct RejectCase {
    const char* typed;
    const char* message;
};

// Writes each text, checks the stored ordinal and the text shown afterwards.
void expectTexts(TDFPropEditor& editor, QObject* object, const TPropInfo& info, std::initializer_list<TextCase> cases)
{
    // Cases run in order on the same object, so each write starts from the value the previous case
    // left.
    for (const TextCase& c : cases) {
        // Tags any failure with the typed text, since all cases share the same assertions.
        SCOPED_TRACE(c.typed);
        editor.SetValue(QString::fromUtf8(c.typed));
        EXPECT_EQ(GetOrdProp(object, info), c.stored);
        EXPECT_EQ(editor.Value(), QString::fromUtf8(c.shown));
    }
}

// Each text is refused with its message and the value stays.
void expectRejections(TDFPropEditor& editor, QObject* object, const TPropInfo& info,
                      std::initializer_list<RejectCase> cases)
{
    // Read once before the loop, so a partial write in any case shows as a changed value.
    const qint64 before = GetOrdProp(object, info);
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // An empty message here means SetValue threw nothing.
        EXPECT_EQ(rejection([&] { editor.SetValue(QString::fromUtf8(c.typed)); }), QString::fromUtf8(c.message));
        EXPECT_EQ(GetOrdProp(object, info), before);
    }
}

} // namespace

TEST(EditorValues, IntegersAreDecimalAndCheckedAgainstTheirTypesRange)
{
    TALabel label;
    auto left = editorOn<TDFIntegerPropEditor>({&label}, "Left");
    // '$20' is read as hexadecimal, 0x20 = 32, and shown back in decimal.
    expectTexts(*left, &label, propOf(&label, "Left"), {{"10", 10, "10"}, {"-5", -5, "-5"}, {"$20", 32, "32"}});
    // An empty text is refused rather than read as zero.
    expectRejections(*left, &label, propOf(&label, "Left"), {{"abc", "Invalid property value"}, {"", "Invalid property value"}});

    // StratAlpha is a Byte.
    auto alpha = editorOn<TDFIntegerPropEditor>({&label}, "StratAlpha");
    // Both ends of the byte range are accepted; 300 and -1 fall outside 0..255 and give the range
    // message.
    expectTexts(*alpha, &label, propOf(&label, "StratAlpha"), {{"255", 255, "255"}, {"0", 0, "0"}});
    expectRejections(*alpha, &label, propOf(&label, "StratAlpha"),
                     {{"300", "Value must be between 0 and 255"}, {"-1", "Value must be between 0 and 255"}});

    // An unsigned 32-bit type shows its values without sign.
    TestSubject subject;
    // Relabels the int member Number as a Cardinal with range 0..0xFFFFFFFF, so the stored -1 is
    // expected as 4294967295, that is 2^32 - 1.
    const TPropInfo cardinal = propAs(&subject, "Number", TTypeKind::tkInteger, "Cardinal", 0, 0xFFFFFFFFLL);
    auto unsignedEditor = editorOn<TDFIntegerPropEditor>(&subject, cardinal);
    subject.Number = -1;
    EXPECT_EQ(unsignedEditor->Value(), "4294967295");
}

TEST(EditorValues, CharactersShowPrintableCodesAsThemselvesOthersAsHashCodes)
{
    TestSubject subject;
    const TPropInfo info = propAs(&subject, "Number", TTypeKind::tkChar, "Char", 0, 255);
    auto editor = editorOn<TDFCharPropEditor>(&subject, info);
    // Here 65 and 33 print as themselves and 127 as its raw character, while 9, 32 and 128 show as
    // '#' plus the decimal code; an empty text stores 0.
    expectTexts(*editor, &subject, info,
                {{"#9", 9, "#9"}, {"A", 65, "A"}, {"#32", 32, "#32"}, {"!", 33, "!"},
                 {"#127", 127, "\x7f"}, {"#128", 128, "#128"}, {"", 0, "#0"}});
    // 'ab' is two characters, '#x' has no number after '#', and '#300' parses but exceeds the
    // 0..255 range.
    expectRejections(*editor, &subject, info,
                     {{"ab", "Invalid property value"}, {"#x", "Invalid property value"},
                      {"#300", "Value must be between 0 and 255"}});
}

TEST(EditorValues, EnumerationsTakeTheirIdentifiersOnly)
{
    TALabel label;
    const TPropInfo info = propOf(&label, "Alignment");
    auto editor = editorOn<TDFEnumPropEditor>({&label}, "Alignment");
    // Identifiers match in any case and are shown in their declared spelling; the ordinal is the
    // position in the list below, so taCenter stores 2.
    expectTexts(*editor, &label, info, {{"taCenter", 2, "taCenter"}, {"tarightjustify", 1, "taRightJustify"}});
    // Neither a translated name nor the ordinal '2' itself is accepted as text.
    expectRejections(*editor, &label, info, {{"水平居中", "Invalid property value"}, {"2", "Invalid property value"}});
    QStringList values;
    editor->GetValues(values);
    EXPECT_EQ(values, (QStringList{"taLeftJustify", "taRightJustify", "taCenter"}));
    // The attribute mask is compared as a whole number.
    EXPECT_EQ(editor->Attributes(), 0x0809);

    // Booleans step False → True in the list; a value past the maximum shows the maximum.
    auto autoSize = editorOn<TDFEnumPropEditor>({&label}, "AutoSize");
    QStringList booleans;
    autoSize->GetValues(booleans);
    EXPECT_EQ(booleans, (QStringList{"False", "True"}));
    TestSubject subject;
    // 7 lies past the TThree maximum of 2, and the value text is expected to be the last
    // identifier.
    subject.Number = 7;
    const TPropInfo three = propAs(&subject, "Number", TTypeKind::tkEnumeration, "TThree", 0, 2, {"one", "two", "three"});
    EXPECT_EQ(editorOn<TDFEnumPropEditor>(&subject, three)->Value(), "three");

    // A type whose minimum is negative offers only the identifiers of 0 and 1.
    const TPropInfo signedEnum =
        propAs(&subject, "Number", TTypeKind::tkEnumeration, "TSigned", -1, 2, {"minus", "zero", "one", "two"});
    // Identifiers are matched to ordinals starting at the minimum, so 'minus' is -1 and 'zero' is
    // 0, and 'two' at ordinal 2 is left out too.
    QStringList signedValues;
    editorOn<TDFEnumPropEditor>(&subject, signedEnum)->GetValues(signedValues);
    EXPECT_EQ(signedValues, (QStringList{"zero", "one"}));
}

TEST(EditorValues, FloatsUseTheSignificantDigitsOfTheirType)
{
    TestSubject subject;
    auto doubles = editorOn<TDFFloatPropEditor>({&subject}, "Ratio");
    subject.Ratio = 1.0 / 3.0;
    // A Double is shown with 15 significant digits, so 1/3 gives fifteen 3s after '0.'.
    EXPECT_EQ(doubles->Value(), "0.333333333333333");
    doubles->SetValue("2.5");
    EXPECT_EQ(subject.Ratio, 2.5);
    EXPECT_EQ(doubles->Value(), "2.5");
    subject.Ratio = 1e20;
    // Large and small magnitudes switch to exponent form with an upper-case E and an unpadded
    // exponent.
    EXPECT_EQ(doubles->Value(), "1E20");
    subject.Ratio = -2.5e-7;
    EXPECT_EQ(doubles->Value(), "-2.5E-7");
    doubles->SetValue("1E-7");
    EXPECT_EQ(subject.Ratio, 1e-7);
    // Reset to 2.5 before the bad text so the check after it proves the refused write left the
    // value alone.
    doubles->SetValue("2.5");
    EXPECT_EQ(rejection([&] { doubles->SetValue("zwei"); }), "Invalid property value");
    EXPECT_EQ(subject.Ratio, 2.5);

    // The same double member described as Single is shown with 7 significant digits.
    const TPropInfo single = propAs(&subject, "Ratio", TTypeKind::tkFloat, "Single");
    subject.Ratio = 1.0 / 3.0;
    EXPECT_EQ(editorOn<TDFFloatPropEditor>(&subject, single)->Value(), "0.3333333");
}

TEST(EditorValues, Int64AndStringsAreWrittenAsTyped)
{
    TestSubject subject;
    const TPropInfo big = propAs(&subject, "Big", TTypeKind::tkInt64, "Int64");
    auto int64 = editorOn<TDFInt64PropEditor>(&subject, big);
    int64->SetValue("9000000000");
    EXPECT_EQ(subject.Big, 9000000000LL);
    EXPECT_EQ(int64->Value(), "9000000000");
    // Exponent notation is refused for Int64 even though 9e9 would fit.
    EXPECT_EQ(rejection([&] { int64->SetValue("9e9"); }), "Invalid property value");

    TALabel label;
    auto hint = editorOn<TDFStringPropEditor>({&label}, "Hint");
    // Leading and trailing spaces are kept both ways; nothing is trimmed.
    hint->SetValue("  两个空格 ");
    EXPECT_EQ(label.Hint(), "  两个空格 ");
    EXPECT_EQ(hint->Value(), "  两个空格 ");
}

TEST(EditorValues, ColoursShowEightHexDigitsAndAcceptIdentifiersAndListEntries)
{
    TALabel label;
    const TPropInfo info = propOf(&label, "FillColor");
    auto editor = editorOn<TDFColorPropEditor>({&label}, "FillColor");
    label.SetFillColor(0x123456);
    // Colours show as '$' and eight upper-case hex digits, zero padded.
    EXPECT_EQ(editor->Value(), "$00123456");
    // A list entry 'name=$hex' stores its hex part, and plain decimal is read too: 65280 = 0xFF00.
    expectTexts(*editor, &label, info,
                {{"clRed", 0x0000FF, "$000000FF"},
                 {"红色=$000000FF", 0x0000FF, "$000000FF"},
                 {"黑色=$00000000", 0, "$00000000"},
                 {"$00FF0000", 0xFF0000, "$00FF0000"},
                 {"65280", 0x00FF00, "$0000FF00"},
                 // What the editor shows for a system colour is accepted back.
                 {"$FF000005", qint32(0xFF000005), "$FF000005"},
                 {"clWindow", qint32(0xFF000005), "$FF000005"}});
    // A caption without '=' is not taken as a colour, and $1FFFFFFFF needs more than 32 bits, so
    // it gets the signed 32-bit range message.
    expectRejections(*editor, &label, info, {{"红色", "Invalid property value"}, {"$1FFFFFFFF", "Value must be between -2147483648 and 2147483647"}});
    QStringList values;
    editor->GetValues(values);
    EXPECT_EQ(values.first(), "clBlack");
    EXPECT_TRUE(values.contains("clWhite"));
    EXPECT_EQ(editor->Attributes(), 0x020D);
}

TEST(EditorValues, CursorsCharsetsAndModalResultsUseTheirIdentifiersOrNumbers)
{
    TALabel label;
    auto cursor = editorOn<TDFCursorPropEditor>({&label}, "Cursor");
    // crHandPoint stores -21 and crArrow -2; 5 stays a plain number in the value text.
    expectTexts(*cursor, &label, propOf(&label, "Cursor"),
                {{"crHandPoint", -21, "crHandPoint"}, {"crarrow", -2, "crArrow"}, {"5", 5, "5"}});

    // Charset belongs to the label's font object, so the editor and the GetOrdProp checks are
    // bound to label.Font(), not to the label.
    auto charset = editorOn<TDFFontCharsetPropEditor>({label.Font()}, "Charset");
    expectTexts(*charset, label.Font(), propOf(label.Font(), "Charset"),
                {{"GB2312_CHARSET", 134, "GB2312_CHARSET"}, {"3", 3, "3"}, {"ansi_charset", 0, "ANSI_CHARSET"}});
    expectRejections(*charset, label.Font(), propOf(label.Font(), "Charset"),
                     {{"Klingon", "Invalid property value"}, {"256", "Value must be between 0 and 255"}});

    TestSubject subject;
    // With the full int range, names match in any case, 42 stays a number, an empty text stores 0
    // shown as mrNone, and GetValues lists 11 names.
    const TPropInfo modal = propAs(&subject, "Number", TTypeKind::tkInteger, "TModalResult", INT_MIN, INT_MAX);
    auto result = editorOn<TDFModalResultPropEditor>(&subject, modal);
    expectTexts(*result, &subject, modal,
                {{"mrOk", 1, "mrOk"}, {"MRYESTOALL", 10, "mrYesToAll"}, {"42", 42, "42"}, {"", 0, "mrNone"}});
    QStringList names;
    result->GetValues(names);
    EXPECT_EQ(names.size(), 11);
}

TEST(EditorValues, ShortcutsAreShownAndTypedAsTheirTexts)
{
    TShortCutList shortcuts;
    const TPropInfo info = propOf(&shortcuts, "MainButton");
    auto editor = editorOn<TDFShortCutPropEditor>({&shortcuts}, "MainButton");
    // A fresh TShortCutList already holds a MainButton value whose text is this entry, which is
    // also the first entry of the list.
    EXPECT_EQ(editor->Value(), "空格键");
    expectTexts(*editor, &shortcuts, info,
                {{"Ctrl+A", 0x4041, "Ctrl+A"}, {"^b", 0x4042, "Ctrl+B"}, {"shift+ctrl+f5", 0x6074, "Shift+Ctrl+F5"},
                 {"", 0, ""}});
    // A modifier with no key and an unknown modifier name are both refused.
    expectRejections(*editor, &shortcuts, info, {{"Ctrl+", "Invalid property value"}, {"Hyper+Q", "Invalid property value"}});
    QStringList list;
    editor->GetValues(list);
    // Size and both ends are pinned, so any change to the offered shortcuts fails here.
    EXPECT_EQ(list.size(), 125);
    EXPECT_EQ(list.first(), "空格键");
    EXPECT_EQ(list.last(), "Shift+Ctrl+F12");
}

TEST(EditorValues, DatesAreShownInTheSystemsShortFormatAndEmptyForZero)
{
    TestSubject subject;
    const TPropInfo info = propAs(&subject, "Ratio", TTypeKind::tkFloat, "TDate");
    auto editor = editorOn<TDFDatePropEditor>(&subject, info);
    // A zero date shows as an empty text, not as day 0.
    EXPECT_EQ(editor->Value(), "");
    subject.Ratio = 2.0;   // day 2 after 1899-12-30
    // The expected text comes from the system locale, so the test holds under any short date
    // format.
    const QString shown = QLocale::system().toString(QDate(1900, 1, 1), QLocale::ShortFormat);
    EXPECT_EQ(editor->Value(), shown);
    subject.Ratio = 0;
    // Feeding the shown text back restores day 2, compared with EXPECT_DOUBLE_EQ because it is a
    // double round trip.
    editor->SetValue(shown);
    EXPECT_DOUBLE_EQ(subject.Ratio, 2.0);
    // An empty text writes 0, the inverse of the empty display.
    editor->SetValue("");
    EXPECT_EQ(subject.Ratio, 0.0);
    EXPECT_EQ(rejection([&] { editor->SetValue("not a date"); }), "Invalid property value");

    const TPropInfo time = propAs(&subject, "Ratio", TTypeKind::tkFloat, "TTime");
    // Half a day is noon, expected in the locale's short time format.
    subject.Ratio = 0.5;
    EXPECT_EQ(editorOn<TDFTimePropEditor>(&subject, time)->Value(),
              QLocale::system().toString(QTime(12, 0), QLocale::ShortFormat));
}

TEST(EditorValues, VariantsKeepTheirTypeWhenTheTextConvertsFaithfully)
{
    TestSubject subject;
    const TPropInfo info = propAs(&subject, "Any", TTypeKind::tkVariant, "Variant");
    auto editor = editorOn<TDFVariantPropEditor>(&subject, info);
    TDFPropEditorList sub;
    // The variant editor has a single sub-editor, named Type, which shows and sets the variant's
    // type.
    editor->GetSubEditors(sub, false, {}, nullptr);
    ASSERT_EQ(sub.size(), 1u);
    TDFPropEditor& type = *sub.front();
    EXPECT_EQ(type.Name(), "Type");

    // An invalid QVariant gives an empty value text and the type name Unassigned.
    EXPECT_EQ(editor->Value(), "");
    EXPECT_EQ(type.Value(), "Unassigned");
    subject.Any = 5;
    EXPECT_EQ(type.Value(), "Integer");
    // Text that converts faithfully keeps the current type: '7' into an Integer stays Int, while
    // 'abc' cannot and turns the value into a QString.
    editor->SetValue("7");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Int);
    EXPECT_EQ(subject.Any.toInt(), 7);
    editor->SetValue("abc");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::QString);
    // A Boolean keeps its type only for the text it gives back itself.
    subject.Any = false;
    // 'True' is the text a Boolean gives back, so Bool is kept; 'yes' is not, and the value
    // becomes a string.
    editor->SetValue("True");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Bool);
    EXPECT_TRUE(subject.Any.toBool());
    editor->SetValue("yes");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::QString);
    EXPECT_EQ(type.Value(), "String");
    // '(null)' stores a null variant, shown as '(Null)' with type Null.
    editor->SetValue("(null)");
    EXPECT_EQ(editor->Value(), "(Null)");
    EXPECT_EQ(type.Value(), "Null");
    subject.Any = true;
    EXPECT_EQ(editor->Value(), "True");
    // A QObject pointer has no text form here, and its value text is ERROR.
    subject.Any = QVariant::fromValue(static_cast<QObject*>(&subject));
    EXPECT_EQ(editor->Value(), "ERROR");
    // An empty text clears the variant to invalid.
    editor->SetValue("");
    EXPECT_FALSE(subject.Any.isValid());

    // The type row casts the value; names are matched exactly.
    subject.Any = QStringLiteral("12");
    // Setting the Type row converts the current value: the string '12' becomes Int 12, then
    // Double.
    type.SetValue("Integer");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Int);
    EXPECT_EQ(subject.Any.toInt(), 12);
    type.SetValue("Double");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Double);
    subject.Any = QStringLiteral("zwölf");
    type.SetValue("Integer");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Int);   // a failed cast starts from an empty value
    EXPECT_EQ(subject.Any.toInt(), 0);
    // 'integer' differs from 'Integer' only in case and is refused with its own message, leaving
    // the Int type in place.
    EXPECT_EQ(rejection([&] { type.SetValue("integer"); }), "Unknown Type");
    EXPECT_EQ(subject.Any.metaType().id(), QMetaType::Int);
}
