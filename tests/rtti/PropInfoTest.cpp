/*
 * Checks the type-information layer. GetPropInfos lists a class's published properties in order
 * with their platform type names. GetPropInfo finds one property by name in any letter case and
 * reports its kind, identifiers, range, default and stream flags. GetOrdProp, SetOrdProp,
 * GetStrProp, SetStrProp and GetObjectProp read and write live objects through those descriptions.
 * Expected and actual lists are flattened to one "Name:Type" string each, so a failure prints the
 * whole list and any change of order counts as a mismatch.
 */
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDICtrlsSpectrum.h"
#include "graphics/GDICtrlsTrackBar.h"
#include "rtti/PropInfo.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Props = std::vector<std::pair<const char*, const char*>>;   // name, platform type

// The framework's common properties and the display name, published by every element.
const Props kCommon = {
    {"Name", "TComponentName"}, {"Tag", "Integer"},      {"Left", "Integer"},
    {"Top", "Integer"},         {"Width", "Integer"},    {"Height", "Integer"},
    {"Cursor", "TCursor"},      {"Hint", "string"},      {"HelpType", "THelpType"},
    {"HelpKeyword", "string"},  {"HelpContext", "THelpContext"}, {"CName", "string"},
};

// The common block comes first and the class's own properties follow, matching the order in which
// element classes publish them.
Props withCommon(const Props& own)
{
    Props all = kCommon;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

struct ClassCase {
    const QMetaObject* meta;
    Props expected;
};

// Both describe overloads use the same "Name:Type" format joined by spaces, so the two sides
// compare as plain strings.
QString describe(const Props& props)
{
    QStringList parts;
    for (const auto& [name, type] : props)
        parts << QStringLiteral("%1:%2").arg(QLatin1String(name), QLatin1String(type));
    return parts.join(QLatin1Char(' '));
}

QString describe(const QList<TPropInfo>& props)
{
    QStringList parts;
    for (const TPropInfo& p : props)
        parts << QStringLiteral("%1:%2").arg(QLatin1String(p.Name), QLatin1String(p.TypeName));
    return parts.join(QLatin1Char(' '));
}

// Element classes start with the common block; TAFFTGraphic and TATrackBar publish nothing else.
// The effect parts and TFont publish only their own properties. TBLabel has neither Caption nor
// VisibleCondition, unlike TALabel.
TEST(PublishedProperties, EveryElementClassPublishesItsListInOrder)
{
    const ClassCase cases[] = {
        {&TBLabel::staticMetaObject,
         withCommon({{"Font", "TFont"}, {"Effect", "TAEffect"}, {"Direction", "TFormatDirection"},
                     {"Alignment", "TAlignment"}, {"Layout", "TTextLayout"}, {"FillColor", "TColor"},
                     {"StratAlpha", "Byte"}, {"EndAlpha", "Byte"}, {"GradualStyle", "TGradualStyle"},
                     {"Border", "Byte"}, {"Offset", "Integer"}, {"AutoSize", "Boolean"},
                     {"UserVisible", "Boolean"}, {"Locked", "Boolean"}})},
        {&TALabel::staticMetaObject,
         withCommon({{"Caption", "TCaption"}, {"Font", "TFont"}, {"Effect", "TAEffect"},
                     {"Direction", "TFormatDirection"}, {"Alignment", "TAlignment"},
                     {"Layout", "TTextLayout"}, {"FillColor", "TColor"}, {"StratAlpha", "Byte"},
                     {"EndAlpha", "Byte"}, {"GradualStyle", "TGradualStyle"}, {"Border", "Byte"},
                     {"Offset", "Integer"}, {"AutoSize", "Boolean"}, {"UserVisible", "Boolean"},
                     {"VisibleCondition", "TVisibleCondition"}, {"Locked", "Boolean"}})},
        {&TACouplets::staticMetaObject,
         withCommon({{"Caption", "TCaption"}, {"Font", "TFont"}, {"Effect", "TAEffect"},
                     {"Direction", "TFormatDirection"}, {"FillColor", "TColor"}, {"Alpha", "Byte"},
                     {"OutLineVisible", "Boolean"}, {"OutLineColor", "TColor"}, {"Border", "Byte"},
                     {"Offset", "Integer"}, {"AutoSize", "Boolean"}, {"UserVisible", "Boolean"},
                     {"VisibleCondition", "TVisibleCondition"}, {"Locked", "Boolean"}})},
        {&TATextImageList::staticMetaObject,
         withCommon({{"FillColor", "TColor"}, {"StratAlpha", "Byte"}, {"EndAlpha", "Byte"},
                     {"GradualStyle", "TGradualStyle"}, {"Locked", "Boolean"}})},
        {&TAFFTGraphic::staticMetaObject, withCommon({})},
        {&TBImage::staticMetaObject,
         withCommon({{"Proportional", "Boolean"}, {"Stretch", "Boolean"}, {"AutoSize", "Boolean"},
                     {"FillColor", "TColor"}, {"StratAlpha", "Byte"}, {"EndAlpha", "Byte"},
                     {"GradualStyle", "TGradualStyle"}, {"UserVisible", "Boolean"},
                     {"Locked", "Boolean"}})},
        {&TAImage::staticMetaObject,
         withCommon({{"PictureName", "TFileName"}, {"Proportional", "Boolean"},
                     {"Stretch", "Boolean"}, {"AutoSize", "Boolean"}, {"RotateAngle", "Integer"},
                     {"HorzMirror", "Boolean"}, {"VertMirror", "Boolean"}, {"FillColor", "TColor"},
                     {"StratAlpha", "Byte"}, {"EndAlpha", "Byte"}, {"GradualStyle", "TGradualStyle"},
                     {"UserVisible", "Boolean"}, {"VisibleCondition", "TVisibleCondition"},
                     {"Locked", "Boolean"}})},
        {&TAButton::staticMetaObject,
         withCommon({{"Font", "TFont"}, {"UserVisible", "Boolean"}, {"Locked", "Boolean"}})},
        {&TATrackBar::staticMetaObject, withCommon({})},
        {&TAEffect::staticMetaObject,
         {{"Shadow", "TAAShadow"}, {"Gradual", "TAAGradual"}, {"Outline", "TAAOutline"},
          {"Alpha", "Byte"}, {"Angle", "TAngle"}, {"HorzMirror", "Boolean"},
          {"VertMirror", "Boolean"}}},
        {&TAAShadow::staticMetaObject,
         {{"Enabled", "Boolean"}, {"Color", "TColor"}, {"Alpha", "Byte"}, {"OffsetX", "Byte"},
          {"OffsetY", "Byte"}}},
        {&TAAGradual::staticMetaObject,
         {{"Enabled", "Boolean"}, {"Style", "TGradualStyle"}, {"StartColor", "TColor"},
          {"EndColor", "TColor"}, {"Reverse", "Boolean"}}},
        {&TAAOutline::staticMetaObject,
         {{"Enabled", "Boolean"}, {"Color", "TColor"}, {"LineSize", "Byte"}, {"Hollow", "Boolean"}}},
        {&TFont::staticMetaObject,
         {{"Charset", "TFontCharset"}, {"Color", "TColor"}, {"Height", "Integer"},
          {"Name", "TFontName"}, {"Pitch", "TFontPitch"}, {"Size", "Integer"},
          {"Style", "TFontStyles"}}},
    };
    for (const ClassCase& c : cases) {
        // Converting to std::string lets the failure message show both lists in full, and the
        // class name identifies which case failed.
        EXPECT_EQ(describe(GetPropInfos(c.meta)).toStdString(), describe(c.expected).toStdString())
            << c.meta->className();
    }
}

// Identifiers come in ordinal order. MaxValue is the ordinal of the last one: seven identifiers
// give 0 to 6.
TEST(PublishedProperties, EnumerationsAndSetsCarryTheirIdentifiersInOrder)
{
    const auto condition = GetPropInfo(&TALabel::staticMetaObject, "VisibleCondition");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->Kind, TTypeKind::tkEnumeration);
    EXPECT_EQ(condition->Identifiers,
              QStringList({"vcAlways", "vcRunTask", "vsShowWinner", "vcTaskOrShowWinner",
                           "vcUnRunTask", "vsUnShowWinner", "vcUnTaskOrShowWinner"}));
    EXPECT_EQ(condition->MaxValue, 6);

    const auto style = GetPropInfo(&TAAGradual::staticMetaObject, "style");   // any case
    ASSERT_TRUE(style);
    EXPECT_EQ(style->Identifiers,
              QStringList({"gsHorizontal", "gsVertical", "gsHorCenter", "gsVerCenter",
                           "gsLeftDiagonal", "gsRightDiagonal", "gsRadial"}));

    const auto fontStyle = GetPropInfo(&TFont::staticMetaObject, "Style");
    ASSERT_TRUE(fontStyle);
    // A set property reports kind tkSet, names its element enumeration in ElementType, and carries
    // that enumeration's identifiers.
    EXPECT_EQ(fontStyle->Kind, TTypeKind::tkSet);
    EXPECT_EQ(fontStyle->ElementType, QByteArray("TFontStyle"));
    EXPECT_EQ(fontStyle->Identifiers, QStringList({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));

    const auto align = GetPropInfo(&TBLabel::staticMetaObject, "Alignment");
    EXPECT_EQ(align->Identifiers, QStringList({"taLeftJustify", "taRightJustify", "taCenter"}));
    const auto layout = GetPropInfo(&TBLabel::staticMetaObject, "Layout");
    EXPECT_EQ(layout->Identifiers, QStringList({"tlTop", "tlCenter", "tlBottom"}));
    const auto direction = GetPropInfo(&TBLabel::staticMetaObject, "Direction");
    EXPECT_EQ(direction->Identifiers, QStringList({"fdHorizontal", "fdVertical"}));
}

// Byte properties range from 0 to 255 and plain Integer properties span the full int range, while
// Angle is limited to -360..360. Boolean is reported as an enumeration from 0 to 1. Strings and
// objects have a range of 0..0.
TEST(PublishedProperties, RangesKindsAndStreamFlags)
{
    struct Case { const QMetaObject* meta; const char* name; TTypeKind kind; qint64 min, max; };
    const Case cases[] = {
        {&TAEffect::staticMetaObject, "Angle", TTypeKind::tkInteger, -360, 360},
        {&TAEffect::staticMetaObject, "Alpha", TTypeKind::tkInteger, 0, 255},
        {&TALabel::staticMetaObject, "StratAlpha", TTypeKind::tkInteger, 0, 255},
        {&TALabel::staticMetaObject, "Offset", TTypeKind::tkInteger, INT_MIN, INT_MAX},
        {&TALabel::staticMetaObject, "AutoSize", TTypeKind::tkEnumeration, 0, 1},
        {&TALabel::staticMetaObject, "Caption", TTypeKind::tkLString, 0, 0},
        {&TALabel::staticMetaObject, "Font", TTypeKind::tkClass, 0, 0},
    };
    for (const Case& c : cases) {
        const auto info = GetPropInfo(c.meta, c.name);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->Kind, c.kind) << c.name;
        EXPECT_EQ(info->MinValue, c.min) << c.name;
        EXPECT_EQ(info->MaxValue, c.max) << c.name;
        EXPECT_TRUE(info->Readable && info->Writable) << c.name;
    }
    // The element's name goes into the stream header, not among its properties.
    EXPECT_FALSE(GetPropInfo(&TALabel::staticMetaObject, "Name")->Stored);
    // Some framework properties declare stream defaults: Cursor's is 0 and HelpType's is 1.
    EXPECT_EQ(GetPropInfo(&TALabel::staticMetaObject, "Cursor")->Default, 0);
    EXPECT_EQ(GetPropInfo(&TALabel::staticMetaObject, "HelpType")->Default, 1);
    // The element settings declare no stream default: always stored.
    for (const char* name : {"Caption", "FillColor", "Border", "UserVisible", "Locked"}) {
        const auto info = GetPropInfo(&TALabel::staticMetaObject, name);
        EXPECT_TRUE(info->Stored) << name;
        EXPECT_FALSE(info->Default) << name;
    }
    // An unknown name gives an empty result, and a bare QObject publishes no properties.
    EXPECT_FALSE(GetPropInfo(&TALabel::staticMetaObject, "NoSuchProperty"));
    EXPECT_TRUE(GetPropInfos(&QObject::staticMetaObject).isEmpty());
}

// Each value is written through the layer and then read back both through the object's own
// accessor and through the layer.
TEST(PublishedProperties, ValuesReadAndWriteThroughTheLayer)
{
    TALabel label;
    const QMetaObject* meta = label.metaObject();
    SetOrdProp(&label, *GetPropInfo(meta, "GradualStyle"), Vcl::gsRadial);
    EXPECT_EQ(label.GradualStyle(), Vcl::gsRadial);
    // gsRadial reads back as ordinal 6, the seventh identifier in the gradual style list.
    EXPECT_EQ(GetOrdProp(&label, *GetPropInfo(meta, "GradualStyle")), 6);

    // A Boolean is written and read as the ordinal 1.
    SetOrdProp(&label, *GetPropInfo(meta, "Locked"), 1);
    EXPECT_TRUE(label.Locked());
    EXPECT_EQ(GetOrdProp(&label, *GetPropInfo(meta, "Locked")), 1);

    SetOrdProp(&label, *GetPropInfo(meta, "FillColor"), 0x00123456);
    EXPECT_EQ(label.FillColor(), 0x00123456);

    SetStrProp(&label, *GetPropInfo(meta, "Caption"), QStringLiteral("{主标题}"));
    label.SetDesigning(true);
    EXPECT_EQ(GetStrProp(&label, *GetPropInfo(meta, "Caption")), QStringLiteral("{主标题}"));

    // GetObjectProp returns the label's own font, so writes through it reach the label.
    QObject* font = GetObjectProp(&label, *GetPropInfo(meta, "Font"));
    ASSERT_EQ(font, label.Font());
    const auto style = GetPropInfo(font->metaObject(), "Style");
    SetOrdProp(font, *style, Vcl::fsBold | Vcl::fsItalic);
    // A set travels as a bit mask: bold together with italic reads back as 3.
    EXPECT_EQ(label.Font()->Data().Style, TFontData::Bold | TFontData::Italic);
    EXPECT_EQ(GetOrdProp(font, *style), 3);

    QObject* effect = GetObjectProp(&label, *GetPropInfo(meta, "Effect"));
    // -90 lies inside Angle's range of -360..360.
    SetOrdProp(effect, *GetPropInfo(effect->metaObject(), "Angle"), -90);
    EXPECT_EQ(label.Effect()->Angle(), -90);
}

} // namespace
