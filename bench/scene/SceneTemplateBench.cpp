// Arranging the scene at 1920 × 1080 with a template of 40 decorative controls saved at
// 1024 × 768: free the old controls, read the template, apply the visibility conditions,
// scale everything, lay the display out. This runs at every resize or move of the host.

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Constructs a static QApplication on the first call; later calls return the same one. The
// platform variable only has effect before that first construction.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_scene";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Lays controls out eight per row, 120 px apart across and 140 px down: i = 9 lands at (140, 180)
// with size 110 × 60. i % 7 cycles through seven visibility conditions.
template <typename T>
T* place(QWidget* panel, const QString& name, int i)
{
    auto* control = new T(panel);
    control->SetName(name + QString::number(i));
    control->setGeometry(20 + (i % 8) * 120, 40 + (i / 8) * 140, 110, 60);
    control->SetVisibleCondition(Vcl::TVisibleCondition(i % 7));
    return control;
}

void BM_ArrangeWithTemplate(benchmark::State& state)
{
    application();
    QTemporaryDir dir;
    // Points the app folders at the temporary folder, so the database and templates are created
    // inside it.
    appFolders() = AppFolders(dir.path());
    appFolders().createFolders();
    TSettings s;
    // Starts with no scene template or background picture selected.
    s.SceneTemplate.clear();
    s.BackgroundPicture.clear();
    TPrizeTable prizes;
    TIniFileEx prizeStore(appFolders().prizesFile());
    DrawDatabase database;
    database.open(appFolders().databaseFile());
    ShellState shell;
    TDrawStatus status;
    SeededRandomSource random(1);
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    // The seeded random source, fake clock, fake keyboard and scripted prompts stand in for their
    // real counterparts; prompts records its calls so they can be checked after the run.
    DrawContext context{s, prizes, prizeStore, database.connection(), shell, status, appFolders(),
                        random, clock, keyboard, prompts};

    QWidget host;
    host.resize(1024, 768);
    TSceneObject scene(&host, context, nullptr, nullptr);
    scene.applyAppearance(true);
    QWidget* panel = scene.panel();
    const int controls = int(state.range(0));
    // i % 5 cycles through five control types, so 40 controls give eight of each.
    for (int i = 0; i < controls; ++i) {
        switch (i % 5) {
        case 0: place<TALabel>(panel, QStringLiteral("Label"), i)->SetCaption(QStringLiteral("{奖项名称} 第%1行").arg(i)); break;
        case 1: place<TAImage>(panel, QStringLiteral("Image"), i); break;
        case 2: place<TAButton>(panel, QStringLiteral("Button"), i)->SetCaptionText(QStringLiteral("按钮")); break;
        case 3: place<TAMarqueeText>(panel, QStringLiteral("Marquee"), i); break;
        default: place<TAColorLights>(panel, QStringLiteral("Lights"), i); break;
        }
    }
    const QString path = appFolders().templatesFolder() + QStringLiteral("bench");
    // The template is saved while the host is still 1024 × 768, then selected, and only then is
    // the host resized, so each arrange reads a template saved at the smaller size.
    scene.saveTemplate(path);
    s.SceneTemplate = QStringLiteral("bench");
    scene.setTemplateName(QStringLiteral("bench"));
    host.resize(1920, 1080);

    for (auto _ : state) {
        scene.arrange();
        benchmark::DoNotOptimize(panel->children().size());
    }
    // Any prompt recorded during the run fails the benchmark with the first prompt's text.
    if (!prompts.calls.isEmpty())
        state.SkipWithError(prompts.calls.first().toStdString().c_str());
    // Counts every child of the panel, not only the controls read from the template.
    state.counters["controls"] = double(panel->children().size());
}

} // namespace

BENCHMARK(BM_ArrangeWithTemplate)->Arg(40)->Unit(benchmark::kMillisecond);
