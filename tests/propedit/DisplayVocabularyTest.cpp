// The Chinese names and values the element inspector shows, and their way back.
#include "PropEditTestSupport.h"

#include "core/ShortCutList.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "propedit/DisplayVocabulary.h"

using namespace DisplayVocabulary;

namespace {

// Editors for what the element inspector shows of the objects.
TDFPropEditorList elementRows(const QList<QObject*>& objects)
{
    // Properties that showsElementProperty rejects are filtered out here and get no editor class,
    // hence no row, which is how the hidden names below stay absent.
    const TDFEditorClassChoice choice = [](QObject* o, const TPropInfo& p) {
        TDFEditorClassQuery query;
        query.OnFilterProp = [](QObject* object, const TPropInfo& prop, bool& include) {
            include = showsElementProperty(object, prop);
        };
        return EditorClassFor(o, p, query);
    };
    // Unsorted, so rows keep declaration order, which the fixed caption sequences below rely on.
    return GetCommonProperties(objects, false, choice, false, nullptr);
}

// One caption per row, from its type and name, in row order.
QStringList captionsOf(const TDFPropEditorList& editors)
{
    QStringList captions;
    for (const auto& e : editors)
        captions << elementPropertyCaption(e->PropType(), e->Name());
    return captions;
}

// Exact, case-sensitive match on the property name, with nullptr when absent. The pointer belongs
// to the list, which must outlive its use.
TDFPropEditor* rowNamed(const TDFPropEditorList& editors, const char* name)
{
    for (const auto& e : editors)
        if (e->Name() == QLatin1String(name))
            return e.get();
    return nullptr;
}

// Same filter as elementRows, passed to GetSubEditors so expanded rows are filtered alike.
TDFEditorClassChoice elementChoice()
{
    return [](QObject* o, const TPropInfo& p) {
        TDFEditorClassQuery query;
        query.OnFilterProp = [](QObject* object, const TPropInfo& prop, bool& include) {
            include = showsElementProperty(object, prop);
        };
        return EditorClassFor(o, p, query);
    };
}

} // namespace

// The counts pin each table's size, so adding or removing an entry means updating them. A type
// without a table gives an empty one.
TEST(DisplayVocabulary, TablesHoldTheirEntries)
{
    EXPECT_EQ(propertyCaptions().size(), 57u);
    EXPECT_EQ(commandCaptions().size(), 29u);
    EXPECT_EQ(fontStyleCaptions().size(), 4u);
    EXPECT_EQ(valueTable("TColor").size(), 18u);
    EXPECT_EQ(valueTable("TTransformMode").size(), 11u);
    EXPECT_TRUE(valueTable("Integer").empty());

    // Every command of the shortcut table has a caption, in the same order.
    ASSERT_EQ(int(commandCaptions().size()), TShortCutList::Count);
    // The size is asserted first so the index loop cannot run past the caption table. The captions
    // must follow the shortcut list's order.
    for (int i = 0; i < TShortCutList::Count; ++i)
        EXPECT_EQ(QString::fromLatin1(commandCaptions()[std::size_t(i)].Name), TShortCutList::nameAt(i));
}

// Lookups ignore case in both directions. nameOfCaption returns the table's spelling, hence the
// lowered comparison. Only whole captions match, so "坐标" is not found. replaceNames swaps each
// member name inside a set text.
TEST(DisplayVocabulary, NamesAndCaptionsAreLookedUpWithoutCaseBothWays)
{
    struct Case {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {{"Left", "X坐标"}, {"fillcolor", "背景填充颜色"}, {"TRANSINTERVAL", "变换间隔时间(毫秒)"},
                          {"OnlyDisplayFrame", "只显示外边框灯光"}};
    for (const Case& c : cases) {
        QString caption;
        ASSERT_TRUE(captionOfName(c.name, propertyCaptions(), caption)) << c.name;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        QString name;
        ASSERT_TRUE(nameOfCaption(caption, propertyCaptions(), name));
        EXPECT_EQ(name.toLower(), QString::fromLatin1(c.name).toLower());
    }
    QString unused;
    EXPECT_FALSE(captionOfName("CName", propertyCaptions(), unused));
    EXPECT_FALSE(nameOfCaption("坐标", propertyCaptions(), unused));
    EXPECT_EQ(replaceNames("[fsBold,fsUnderline,fsStrikeOut]", fontStyleCaptions()), "[粗体,下划线,删除线]");
}

// Every tabled value must show as its caption and turn back into the same name.
TEST(DisplayVocabulary, EveryTabledValueRoundTripsThroughItsCaption)
{
    const char* types[] = {"Boolean",    "TColor",      "TFormatDirection",  "TAlignment",
                           "TTextLayout", "TGradualStyle", "TRollMode",       "TLaceStyle",
                           "TGradualMode", "TVisibleCondition", "TTransformMode", "TLightShape"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        const auto table = valueTable(type);
        ASSERT_FALSE(table.empty());
        for (const TNameMapEntry& e : table) {
            const QString shown = displayOfValue(type, QString::fromLatin1(e.Name));
            EXPECT_EQ(shown, QString::fromUtf8(e.Caption));
            EXPECT_EQ(valueOfDisplay(type, shown), QString::fromLatin1(e.Name));
        }
    }
    // Not in a table, or a type without one: unchanged both ways.
    EXPECT_EQ(displayOfValue("TColor", "$00123456"), "$00123456");
    EXPECT_EQ(valueOfDisplay("TColor", "$00123456"), "$00123456");
    EXPECT_EQ(displayOfValue("Integer", "True"), "True");
    EXPECT_EQ(valueOfDisplay("TAlignment", "红色"), "红色");
}

// Colour entries read caption=$value so the number travels with the caption. A type without a
// table returns false and leaves the list as it was.
TEST(DisplayVocabulary, ValueListsAreCaptionsAndColoursCarryTheirValues)
{
    QStringList colours;
    ASSERT_TRUE(valueListFor("TColor", colours));
    EXPECT_EQ(colours.size(), 18);
    EXPECT_EQ(colours.first(), "黑色=$00000000");
    EXPECT_EQ(colours.last(), "浅蓝色=$00FFFF00");

    QStringList layouts;
    ASSERT_TRUE(valueListFor("TTextLayout", layouts));
    EXPECT_EQ(layouts, (QStringList{"上对齐", "下对齐", "垂直居中"}));
    QStringList booleans;
    ASSERT_TRUE(valueListFor("Boolean", booleans));
    EXPECT_EQ(booleans, (QStringList{"否", "是"}));

    QStringList untouched{"keep"};
    EXPECT_FALSE(valueListFor("Integer", untouched));
    EXPECT_EQ(untouched, QStringList{"keep"});
}

// Object-valued properties show a fixed prompt, or nothing for the LightStyle and MarqueeLace
// classes. elementValueText gives the same text for a raw "(TypeName)" value. Set texts are
// captioned only for TFontStyles.
TEST(DisplayVocabulary, ObjectAndSetValuesHaveTheirOwnTexts)
{
    TALabel label;
    TAColorLights lights;
    TAMarqueeText marquee;
    struct Case {
        QObject* object;
        const char* property;
        const char* shown;
    };
    const Case cases[] = {
        {&label, "Font", "(双击设置字体)"},
        {&label, "Effect", "(双击设置字体特效)"},
        {&lights, "ColorItems", "(双击设置灯光颜色)"},
        {&lights, "LightStyle", ""},
        {&marquee, "MarqueeLace", ""},
    };
    for (const Case& c : cases) {
        const TPropInfo info = propOf(c.object, c.property);
        // The type is assembled from the property info and the class PropClass reports.
        const TDFPropType type{info.TypeName, info.Kind, PropClass(c.object, info)};
        EXPECT_EQ(displayOfObjectValue(type), QString::fromUtf8(c.shown)) << c.property;
        EXPECT_EQ(elementValueText(type, "(" + QString::fromLatin1(info.TypeName) + ")"), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(displayOfSetValue("TFontStyles", "[fsBold,fsItalic]"), "[粗体,斜体]");
    EXPECT_EQ(displayOfSetValue("TOtherSet", "[fsBold]"), "[fsBold]");
}

// The fill and alignment set before building rows are what the value checks below read back
// through their captions.
TEST(ElementInspectorVocabulary, ALabelShowsOnlyCaptionedPropertiesUnderChineseNames)
{
    TALabel label;
    label.SetFillColor(0x0000FF);
    label.SetAlignment(Vcl::taCenter);
    const TDFPropEditorList rows = elementRows({&label});
    const QStringList captions = captionsOf(rows);
    EXPECT_EQ(captions.mid(0, 5), (QStringList{"X坐标", "Y坐标", "宽度", "高度", "文字内容"}));
    for (const char* hidden : {"Name", "CName", "Cursor", "Hint", "Tag", "HelpType", "HelpKeyword", "HelpContext"}) {
        EXPECT_EQ(rowNamed(rows, hidden), nullptr) << hidden;
        EXPECT_FALSE(captions.contains(QLatin1String(hidden)));
    }

    // Values as shown: colour and enumeration captions; Boolean 是/否.
    TDFPropEditor* fill = rowNamed(rows, "FillColor");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(elementValueText(fill->PropType(), fill->Value()), "红色");
    TDFPropEditor* align = rowNamed(rows, "Alignment");
    EXPECT_EQ(elementValueText(align->PropType(), align->Value()), "水平居中");
    TDFPropEditor* autoSize = rowNamed(rows, "AutoSize");
    // The raw AutoSize value is not fixed here, so the expectation follows it.
    EXPECT_EQ(elementValueText(autoSize->PropType(), autoSize->Value()), autoSize->Value() == "True" ? "是" : "否");

    // A caption typed back becomes the value the editor takes.
    align->SetValue(valueOfDisplay(align->PropType().Name, "右对齐"));
    EXPECT_EQ(label.Alignment(), Vcl::taRightJustify);
    fill->SetValue(valueOfDisplay(fill->PropType().Name, "蓝色"));
    EXPECT_EQ(label.FillColor(), 0xFF0000);
    fill->SetValue(valueOfDisplay(fill->PropType().Name, "海军蓝=$00800000"));
    EXPECT_EQ(label.FillColor(), 0x800000);
}

// The Style row shows its members' captions. Expanding it gives one row per member, shown as
// caption=是/否 from the bold and italic set at the start.
TEST(ElementInspectorVocabulary, TheFontExpandsIntoFiveChineseRowsAndTheStyleIntoItsMembers)
{
    TALabel label;
    label.Font()->SetStyle(Vcl::fsBold | Vcl::fsItalic);
    const TDFPropEditorList rows = elementRows({&label});
    TDFPropEditor* font = rowNamed(rows, "Font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(elementPropertyCaption(font->PropType(), font->Name()), "设置字体格式");
    EXPECT_EQ(elementValueText(font->PropType(), font->Value()), "(双击设置字体)");

    TDFPropEditorList sub;
    font->GetSubEditors(sub, false, elementChoice(), nullptr);
    EXPECT_EQ(captionsOf(sub), (QStringList{"字符集", "颜色", "字体名称", "大小", "字形"}));

    TDFPropEditor* style = rowNamed(sub, "Style");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(elementValueText(style->PropType(), style->Value()), "[粗体,斜体]");
    TDFPropEditorList members;
    style->GetSubEditors(members, false, elementChoice(), nullptr);
    QStringList shown;
    for (const auto& m : members)
        shown << elementPropertyCaption(m->PropType(), m->Name()) + "=" + elementValueText(m->PropType(), m->Value());
    EXPECT_EQ(shown, (QStringList{"粗体=是", "斜体=是", "下划线=否", "删除线=否"}));

    // Picking 是 on 下划线 adds the member.
    members[2]->SetValue(valueOfDisplay(members[2]->PropType().Name, "是"));
    EXPECT_EQ(label.Font()->Style(), Vcl::fsBold | Vcl::fsItalic | Vcl::fsUnderline);
}

// Only properties that both classes have and the filter keeps appear, in declaration order;
// text-only and picture-only ones drop out.
TEST(ElementInspectorVocabulary, ATextAndAPictureShareOnlyTheirCommonCaptionedProperties)
{
    TALabel label;
    TAImage image;
    const QStringList captions = captionsOf(elementRows({&label, &image}));
    EXPECT_EQ(captions, (QStringList{"X坐标", "Y坐标", "宽度", "高度", "背景填充颜色", "颜色起始不透明度",
                                     "颜色结束不透明度", "颜色渐变方式", "自动大小", "是否可见", "指定可见条件",
                                     "是否锁定"}));
}
