/*
 * Benchmarks parsing, loading and saving a scene template file. Scene holds a panel with nine
 * named built-in widgets, and decorate adds fifty more controls to it. TemplateFile saves one
 * decorated scene into a temporary folder once and keeps the file's bytes. The parse benchmark
 * times the bytes alone, the load benchmark frees the previous decorative controls and rebuilds
 * them from the file through a class registry, and the save benchmark writes a decorated scene to
 * the fixture's path. app() has to be called before any widget is created.
 */
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "graphics/SceneClasses.h"
#include "graphics/ScenePanel.h"
#include "rtti/ComponentClassRegistry.h"
#include "scene/SceneTemplateFile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The platform variable is set on every call, but it only has effect before the static
// QApplication is first constructed; argc and argv are static so they outlive it.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "scenetemplate_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

struct Scene {
    // The panel owns every control created with it as parent, so destroying a Scene destroys the
    // built-ins and all decorative controls with it.
    std::unique_ptr<TPanel> panel = std::make_unique<TPanel>();
    QList<QWidget*> builtins;

    Scene()
    {
        QWidget* p = panel.get();
        // The loop below pairs builtins[i] with names[i], so both lists must keep the same length
        // and order.
        builtins = {new TBImage(p), new TBLabel(p), new TAButton(p), new TBImage(p), new TBLabel(p),
                    new TBLabel(p), new TBLabel(p), new TATextImageList(p), new TAButton(p)};
        const char* names[] = {"FormImage", "LabelTitle", "CloseButton", "PrizeImage", "PrizeName",
                               "LotteryTips", "OperatTips", "TextImageList", "MainButton"};
        for (int i = 0; i < builtins.size(); ++i)
            builtins[i]->setObjectName(QString::fromLatin1(names[i]));
    }

    // Collects every direct child of the panel that is a widget and not one of the nine built-ins;
    // non-widget children are skipped.
    QList<QWidget*> decorative() const
    {
        QList<QWidget*> list;
        for (QObject* child : panel->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !builtins.contains(w))
                list << w;
        return list;
    }
    // Each deleted control leaves the panel's child list as it is destroyed, so decorative() is
    // empty afterwards.
    void freeDecorative() { qDeleteAll(decorative()); }
};

// Fifty decorative controls: labels, couplets, lights, marquees, pictures and buttons.
void decorate(Scene& scene)
{
    // Case i % 6 over 0..49 yields nine labels and nine couplets (cases 0 and 1) and eight of each
    // of the other four kinds.
    for (int i = 0; i < 50; ++i) {
        TAGraphicControl* c = nullptr;
        switch (i % 6) {
        case 0: {
            auto* label = new TALabel(scene.panel.get());
            label->SetCaption(QStringLiteral("欢迎来宾 %1").arg(i));
            label->Effect()->Shadow()->SetEnabled(true);
            c = label;
            break;
        }
        case 1: {
            auto* couplet = new TACouplets(scene.panel.get());
            couplet->SetCaption(QStringLiteral("万事如意"));
            c = couplet;
            break;
        }
        case 2: {
            auto* lights = new TAColorLights(scene.panel.get());
            lights->ColorItems()->Add(0x0000FF, 0xFFFFFF, 80);
            c = lights;
            break;
        }
        case 3: {
            auto* marquee = new TAMarqueeText(scene.panel.get());
            marquee->SetCaption(QStringLiteral("祝各位好运连连"));
            c = marquee;
            break;
        }
        case 4: c = new TAImage(scene.panel.get()); break;
        default: c = new TAButton(scene.panel.get()); break;
        }
        c->setObjectName(QStringLiteral("Decor%1").arg(i));
        // Positions step diagonally, so i = 49 lands at (490, 245) with size 200 × 60; controls
        // overlap.
        c->SetBounds(10 * i, 5 * i, 200, 60);
    }
}

struct TemplateFile {
    QTemporaryDir dir;
    // Initialised from dir, which is declared first and so already exists; swapping the two
    // members would read an unconstructed dir.
    QString path = dir.filePath(QStringLiteral("bench"));
    QByteArray bytes;

    TemplateFile()
    {
        // This scene is destroyed when the constructor ends; only the saved file and its bytes
        // remain.
        Scene scene;
        decorate(scene);
        SceneTemplateFile::save(path, scene.builtins, scene.panel.get());
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
};

void BM_ParseTemplate(benchmark::State& state)
{
    app();
    TemplateFile file;
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneTemplateFile::parse(file.bytes));
    // Reports throughput as bytes parsed per second.
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}
BENCHMARK(BM_ParseTemplate);

// Read the file, parse, apply to the elements and create the fifty controls; the
// previous load's controls are freed first, as the scene object does.
void BM_LoadTemplate(benchmark::State& state)
{
    app();
    TemplateFile file;
    ComponentClassRegistry registry;
    // The registry lets load create each saved control from its class.
    RegisterSceneClasses(registry);
    Scene scene;
    for (auto _ : state) {
        // Freed before each load so controls don't pile up across iterations; the counter after
        // the loop therefore counts only the last load's controls.
        scene.freeDecorative();
        SceneTemplateFile::load(file.path, scene.builtins, scene.panel.get(), registry);
    }
    state.counters["controls"] = double(scene.decorative().size());
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond);

void BM_SaveTemplate(benchmark::State& state)
{
    app();
    TemplateFile file;
    Scene scene;
    decorate(scene);
    for (auto _ : state)
        SceneTemplateFile::save(file.path, scene.builtins, scene.panel.get());
}
BENCHMARK(BM_SaveTemplate)->Unit(benchmark::kMillisecond);

} // namespace
