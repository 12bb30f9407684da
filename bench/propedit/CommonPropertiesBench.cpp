// What the inspector pays when the designer's selection changes: the common properties
// of the selected elements, one editor per property, and every row's value read with
// its agreement test; also a value written to all of them.
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "propedit/DisplayVocabulary.h"
#include "propedit/PropEditors.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

TDFEditorClassChoice elementChoice()
{
    // For each object and property, builds an editor query whose filter keeps the property only
    // when DisplayVocabulary::showsElementProperty allows it.
    return [](QObject* o, const TPropInfo& p) {
        TDFEditorClassQuery query;
        query.OnFilterProp = [](QObject* object, const TPropInfo& prop, bool& include) {
            include = DisplayVocabulary::showsElementProperty(object, prop);
        };
        return EditorClassFor(o, p, query);
    };
}

// Half labels, half pictures, on one panel.
struct Selection {
    QWidget panel;
    QList<QObject*> objects;
    // Even indexes give labels and odd ones pictures: a count of 3 gives two labels and one
    // picture. The panel owns them all.
    explicit Selection(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0)
                objects << new TALabel(&panel);
            else
                objects << new TAImage(&panel);
        }
    }
};

void BM_FillRows(benchmark::State& state)
{
    Selection selection(int(state.range(0)));
    const TDFEditorClassChoice choice = elementChoice();
    for (auto _ : state) {
        // Rebuilt every iteration, so the timing covers finding the common properties and creating
        // their editors.
        TDFPropEditorList rows = GetCommonProperties(selection.objects, false, choice, false, nullptr);
        int shown = 0;
        for (const auto& row : rows) {
            // Where the selected elements disagree, an empty text is formatted instead of a value.
            const QString text = row->AllEqual() ? row->Value() : QString();
            shown += DisplayVocabulary::elementValueText(row->PropType(), text).size();
        }
        benchmark::DoNotOptimize(shown);
    }
    // Items are the selected elements, so per-item time shows how the cost grows with selection
    // size.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteToAll(benchmark::State& state)
{
    Selection selection(int(state.range(0)));
    TDFPropEditorList rows = GetCommonProperties(selection.objects, false, elementChoice(), false, nullptr);
    // The fill row is found once, before timing, so only the write is measured.
    TDFPropEditor* fill = nullptr;
    for (const auto& row : rows)
        if (row->Name() == "FillColor")
            fill = row.get();
    int colour = 0;
    for (auto _ : state)
        fill->SetValue(QStringLiteral("$%1").arg(++colour & 0xFFFFFF, 8, 16, QLatin1Char('0')));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_FillRows)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteToAll)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // A platform already set in the environment is kept; otherwise offscreen is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives on main's stack for the whole run, so every benchmark can create
    // widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
