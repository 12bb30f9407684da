/*
 * Holds a fixed table of twelve winner-list looks and writes one of them into a map of control
 * values keyed by control name. items() builds the combo entries so that entry n (1..Count)
 * selects table row n-1, with a prompt entry at index 0 and a restore entry after the last preset.
 * apply() writes a row, and restore() copies the same control names back from the stored settings
 * record. The btFontEffect2 value is never replaced outright: its effect text is parsed, only the
 * outline and shadow switches change, and it is written back. controls() and apply() name the same
 * twelve keys, so restore resets exactly what apply sets.
 */
#include "setup/SetupPresets.h"

#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include <array>

namespace {

// One row per look, filled positionally from kPresets, so the field order must match the column
// order of the table. outline and shadow together feed the single btFontEffect2 value.
struct Preset {
    int titleColor1, titleColor2, titleAlpha, titleStyle;
    int listColor1, listColor2, listAlpha1, listAlpha2, listStyle;
    bool outline, shadow;
    int backColor, backAlpha;
};

// The array size is tied to Count: more rows than Count fail to compile, and fewer would leave the
// trailing rows zero-initialised.
constexpr std::array<Preset, SetupPresets::Count> kPresets{{
    {191, 191, 100, 1, 227, 131839, 100, 100, 0, false, true, 16777215, 0},
    {65535, 4227327, 80, 1, 16711935, 16777215, 40, 50, 2, true, false, 16777215, 0},
    {65535, 4227327, 80, 1, 16777215, 16777215, 0, 0, 0, false, true, 0, 10},
    {65535, 4227327, 0, 1, 0, 0, 10, 5, 0, false, true, 16711935, 35},
    {65535, 4227327, 80, 1, 0, 0, 10, 5, 0, false, true, 255, 40},
    {255, 196, 90, 1, 16777215, 16777215, 30, 20, 0, true, false, 16777215, 0},
    {65280, 32768, 90, 1, 0, 16777215, 20, 20, 1, false, true, 16744448, 70},
    {128, 128, 50, 1, 33023, 33023, 60, 35, 0, false, true, 16777215, 0},
    {4227327, 255, 80, 1, 0, 0, 10, 3, 0, false, true, 128, 20},
    {191, 255, 90, 3, 65535, 33023, 25, 100, 0, false, true, 16777215, 0},
    {4227327, 255, 100, 1, 65280, 65535, 30, 30, 2, false, true, 16777215, 0},
    {16777215, 8421504, 60, 1, 16711808, 16711935, 40, 40, 0, false, true, 16777215, 0},
}};

} // namespace

namespace SetupPresets {

QStringList items()
{
    // The prompt entry sits at index 0, so combo index n selects preset n. With Count 12 the list
    // has 14 entries, "样式3" is at index 3 and the restore entry is at index 13.
    QStringList list{QStringLiteral("选择预设样式...")};
    for (int i = 1; i <= Count; ++i)
        list << QStringLiteral("样式%1").arg(i);
    list << QStringLiteral("恢复");
    return list;
}

QStringList controls()
{
    return {QStringLiteral("clTitleColor1"), QStringLiteral("clTitleColor2"), QStringLiteral("tbTitleAlpha"),
            QStringLiteral("cbTitleStyle"),  QStringLiteral("clListColor1"),  QStringLiteral("clListColor2"),
            QStringLiteral("tbListAlpha1"),  QStringLiteral("tbListAlpha2"),  QStringLiteral("cbListStyle"),
            QStringLiteral("btFontEffect2"), QStringLiteral("clBackColor"),   QStringLiteral("tbBackAlpha")};
}

// Every part other than outline and shadow keeps whatever EffectFromString parsed from the input
// text.
QString withOutlineAndShadow(const QString& effect, bool outline, bool shadow)
{
    TAEffect e;
    EffectFromString(e, effect);
    e.Outline()->SetEnabled(outline);
    e.Shadow()->SetEnabled(shadow);
    return EffectToString(e);
}

void apply(int number, SetupValues& values)
{
    // Any number outside 1..Count leaves values untouched; this covers the prompt entry (0) and
    // the restore entry (Count+1). Restoring has its own function.
    if (number < 1 || number > Count)
        return;
    // Presets are numbered from 1, so number 5 reads kPresets[4].
    const Preset& p = kPresets[number - 1];
    values[QStringLiteral("clTitleColor1")] = p.titleColor1;
    values[QStringLiteral("clTitleColor2")] = p.titleColor2;
    values[QStringLiteral("tbTitleAlpha")] = p.titleAlpha;
    values[QStringLiteral("cbTitleStyle")] = p.titleStyle;
    values[QStringLiteral("clListColor1")] = p.listColor1;
    values[QStringLiteral("clListColor2")] = p.listColor2;
    values[QStringLiteral("tbListAlpha1")] = p.listAlpha1;
    values[QStringLiteral("tbListAlpha2")] = p.listAlpha2;
    values[QStringLiteral("cbListStyle")] = p.listStyle;
    // The current effect text is read before it is overwritten, so only its two switches change
    // and the rest of the operator's effect survives.
    const QString effect = values.value(QStringLiteral("btFontEffect2")).toString();
    values[QStringLiteral("btFontEffect2")] = withOutlineAndShadow(effect, p.outline, p.shadow);
    values[QStringLiteral("clBackColor")] = p.backColor;
    values[QStringLiteral("tbBackAlpha")] = p.backAlpha;
}

void restore(const TSettings& record, SetupValues& values)
{
    // A full value set is loaded from the record, but only the preset's controls are copied, so
    // every other control keeps its edited value.
    const SetupValues stored = loadSetupValues(record);
    for (const QString& control : controls())
        values[control] = stored.value(control);
}

} // namespace SetupPresets
