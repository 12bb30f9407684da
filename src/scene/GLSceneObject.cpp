/*
 * Owns and lays out the draw scene: an Impl holds the panel, its background image, the built-in
 * elements, a surface that turns engine requests into widget changes and the TSceneForm engine,
 * built in that order because each takes the ones before it. The surface calls back into Impl
 * through hooks, so engine state changes re-run element visibility, display layout and the winner
 * window. arrange() is the full layout pass: panel size, background, default geometry, template
 * load, visibility, scaling from the design size, then the display area. Most public methods
 * forward to the engine and then refresh texts, visibility or the winner window.
 */
#include "scene/GLSceneObject.h"

#include "core/FileError.h"
#include "core/Settings.h"
#include "draw/DrawContext.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/SceneClasses.h"
#include "graphics/ScenePanel.h"
#include "marquee/MarqueeWinner.h"
#include "platform/Prompts.h"
#include "rtti/ComponentBinder.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/StreamError.h"
#include "scene/SceneArrange.h"
#include "scene/SceneElements.h"
#include "scene/SceneTemplateFile.h"
#include "scene/SceneValuesProvider.h"
#include "scene/WidgetSceneSurface.h"

#include <QFileInfo>
#include <QPointer>
#include <QRect>

#include <cmath>
#include <vector>

namespace {

// Registers the scene classes when TALabel is missing, so template loading and the class filter in
// templateControls work even where start-up registration did not run.
const ComponentClassRegistry& sceneClassRegistry()
{
    ComponentClassRegistry& registry = ComponentClassRegistry::instance();
    // The program registers the classes at start; a tool or test may not have.
    if (!registry.contains(QByteArrayLiteral("TALabel")))
        RegisterSceneClasses(registry);
    return registry;
}

} // namespace

class TSceneObject::Impl {
public:
    Impl(TSceneObject& owner, QWidget* hostWindow, const DrawContext& context, TBassPlay* player,
         TfrmMarqueeWinner* winners);
    ~Impl();

    // The operator's controls: every scene control on the panel, or nested in a
    // decorative panel of it, but the built-in elements and the background.
    QList<TAGraphicControl*> decorativeControls() const;
    // The controls a template made: every scene control on the panel that is neither
    // a built-in element nor the background (a decorative TPanel included).
    QList<QWidget*> templateControls() const;
    void freeDecorativeControls();

    void setSceneActive(bool active);
    void layoutDisplay();
    void applyElementVisibility();
    void applyDecorativeVisibility();
    void layoutBackground();
    void loadNamedTemplate();
    void scaleFromDesignSize(QSize design);
    void refreshWinnerWindow();
    void showWinnerWindow();
    void closeWinnerWindow();
    bool winnerWindowVisible() const { return winnerWindow && winnerWindow->isVisible(); }

    TSceneObject& q;
    QPointer<QWidget> host;
    DrawContext ctx;
    TBassPlay* player;
    QPointer<TfrmMarqueeWinner> winnerWindow;
    QPointer<QObject> undoAnchor;

    QPointer<TPanel> panel;                     // the host may free it first
    TBImage* background;                         // ours, though it sits on the panel
    std::unique_ptr<SceneElements> elements;
    std::unique_ptr<WidgetSceneSurface> surface;
    std::unique_ptr<TSceneForm> engine;
    SceneValuesProvider values;

    bool preview = false;
    bool active = false;
    QString templateName;
    QString backgroundName;
    QRect defaultDisplayArea;
    std::vector<ComponentNode> defaultState;    // the elements before the first template
    // Set once, before the first template file loads, so later templates never replace the
    // snapshot of the built-in elements.
    bool haveDefaultState = false;
};

TSceneObject::Impl::Impl(TSceneObject& owner, QWidget* hostWindow, const DrawContext& context,
                         TBassPlay* audio, TfrmMarqueeWinner* winners)
    : q(owner), host(hostWindow), ctx(context), player(audio), winnerWindow(winners),
      panel(new TPanel(hostWindow)), values(context.settings, context.status),
      templateName(context.settings.SceneTemplate), backgroundName(context.settings.BackgroundPicture)
{
    // Declares that the panel's painting covers all its pixels and turns off background filling,
    // so Qt does not clear it first; the background image laid over the whole panel is what shows.
    panel->setAttribute(Qt::WA_OpaquePaintEvent);
    panel->setAutoFillBackground(false);
    background = new TBImage(panel);
    // The background is the scene's own, not part of any template.
    background->setProperty(SceneTemplateFile::kNotInTemplate, true);
    // Lowered before the elements are made, so every element created next sits above it.
    background->lower();
    elements = std::make_unique<SceneElements>(panel);

    // The lambdas read `engine` when they run, not when they are made, which is why the surface
    // can be built before the engine on the next lines.
    WidgetSceneSurface::Hooks hooks;
    hooks.setSceneActive = [this](bool on) { setSceneActive(on); };
    hooks.layoutDisplay = [this] { layoutDisplay(); };
    hooks.applyVisibility = [this] { applyDecorativeVisibility(); };
    hooks.showWinnerWindow = [this] { showWinnerWindow(); };
    hooks.closeWinnerWindow = [this] { closeWinnerWindow(); };
    hooks.tick = [this] { engine->tick(); };
    surface = std::make_unique<WidgetSceneSurface>(q, panel, *elements, player, std::move(hooks));
    engine = std::make_unique<TSceneForm>(ctx, *elements->textImageList, *surface);

    // Using the TSceneObject as context ends these connections when it is destroyed.
    QObject::connect(elements->closeButton, &TAButton::clicked, &q, [this] { engine->closeScene(); });
    QObject::connect(elements->mainButton, &TAButton::clicked, &q, [this] { q.press(); });
    // The winner window is optional, so its signals are connected only when one was given.
    if (winnerWindow) {
        QObject::connect(winnerWindow, &TfrmMarqueeWinner::continueTaskRequested, &q,
                         [this] { engine->openTask(); });
        QObject::connect(winnerWindow, &TfrmMarqueeWinner::closed, &q,
                         [this] { applyDecorativeVisibility(); });
    }
    // Installs this scene's values as the global scene variables only if none are set; the
    // destructor clears them only while they are still this scene's.
    if (!CurrentSceneVariables())
        SetSceneVariables(&values);
    panel->show();
}

TSceneObject::Impl::~Impl()
{
    if (CurrentSceneVariables() == &values)
        SetSceneVariables(nullptr);
    // Stopping the roll timer first keeps a tick from reaching the engine while it is torn down.
    surface->stopRollTimer();
    // The engine goes before the panel, since it holds a reference to the display element that
    // lives on the panel.
    engine.reset();
    // If the host already freed the panel, the QPointer is null and the delete does nothing.
    delete panel.data();   // with the elements and the operator's controls
}

QList<TAGraphicControl*> TSceneObject::Impl::decorativeControls() const
{
    QList<TAGraphicControl*> controls;
    const QList<QWidget*>& builtins = elements->list();
    // findChildren searches the whole tree by default, so controls nested in a decorative panel
    // are found too.
    for (TAGraphicControl* c : panel->findChildren<TAGraphicControl*>())
        if (c != background && !builtins.contains(c))
            controls << c;
    return controls;
}

QList<QWidget*> TSceneObject::Impl::templateControls() const
{
    QList<QWidget*> controls;
    const QList<QWidget*>& builtins = elements->list();
    const ComponentClassRegistry& registry = sceneClassRegistry();
    // Only direct children whose class is in the registry count, so a widget of an unregistered
    // class on the panel is neither freed nor scaled.
    for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != background && !builtins.contains(c) && registry.contains(c->metaObject()->className()))
            controls << c;
    return controls;
}

void TSceneObject::Impl::freeDecorativeControls()
{
    // Deleting the direct children is enough: controls nested in a decorative TPanel are deleted
    // with it as its Qt children.
    qDeleteAll(templateControls());
}

void TSceneObject::Impl::setSceneActive(bool on)
{
    active = on;
    surface->stopRollTimer();
    applyElementVisibility();
}

void TSceneObject::Impl::applyElementVisibility()
{
    // Element visibility depends on three inputs only: whether the scene is shown, the engine's
    // draw state and the HideSceneObjects setting.
    elements->applyVisibility({active, engine->state(), ctx.settings.HideSceneObjects});
}

void TSceneObject::Impl::layoutDisplay()
{
    TATextImageList* display = elements->textImageList;
    // Only the first call captures the bounds here; arrange() overwrites them after each layout,
    // so widening always starts from the arranged area and never from an already widened one.
    if (defaultDisplayArea.isNull())
        defaultDisplayArea = display->geometry();
    SceneArrange::DisplayWidening w;
    w.expandDisplayArea = ctx.settings.ExpandDisplayArea;
    w.ready = engine->state() == DrawState::Ready;
    w.locked = display->Locked();
    w.imageMode = display->ImageMode();
    w.perRound = ctx.status.PerRound;
    // When widening applies the display takes an area derived from its default bounds and the form
    // image; otherwise it returns to its default bounds.
    display->setGeometry(SceneArrange::displayWidens(w)
                             ? SceneArrange::widenedDisplay(defaultDisplayArea,
                                                            elements->formImage->geometry())
                             : defaultDisplayArea);
    applyElementVisibility();
}

void TSceneObject::Impl::applyDecorativeVisibility()
{
    // In preview the decorative controls keep the visibility they have.
    if (preview)
        return;
    // A running task wins over a shown winner list; with neither the situation is Idle.
    const SceneSituation situation = active ? SceneSituation::TaskRunning
                                     : winnerWindowVisible() ? SceneSituation::WinnerListShown
                                                             : SceneSituation::Idle;
    for (TAGraphicControl* control : decorativeControls())
        control->setVisible(VisibleIn(control->VisibleCondition(), situation));
}

void TSceneObject::Impl::layoutBackground()
{
    background->setGeometry(panel->rect());
    background->SetFillColor(TPanel::kDefaultColor);
    background->SetStratAlpha(100);
    background->SetEndAlpha(100);
    background->SetAutoSize(false);
    // The BackPictureMode setting decides stretch, proportional scaling and fit mode together.
    const SceneArrange::BackgroundFit fit = SceneArrange::backgroundFit(ctx.settings.BackPictureMode);
    background->SetStretch(fit.stretch);
    background->SetProportional(fit.proportional);
    background->SetFitMode(fit.fitMode);
    background->lower();
    background->show();
}

void TSceneObject::Impl::loadNamedTemplate()
{
    try {
        // The name comes from the settings, which a task package may carry: it must
        // stay a file of the templates folder.
        if (!templateName.isEmpty() && !SceneTemplateFile::isValidTemplateName(templateName))
            throw FileError(QStringLiteral("模板名称无效"));
        // An empty name gives an empty path, which makes loadTemplate free the template controls
        // and restore the default layout.
        const QString path = templateName.isEmpty() ? QString()
                                                    : ctx.folders.templatesFolder() + templateName;
        // Success returns here; both catch blocks fall through to clearing the name.
        q.loadTemplate(path);
        return;
    } catch (const StreamError& e) {
        // Only StreamError and FileError are handled here; any other exception leaves the name set
        // and leaves arrange().
        ctx.prompts.InfoBox(TemplateLoadFailedMessage(templateName, e.message()));
    } catch (const FileError& e) {
        ctx.prompts.InfoBox(TemplateLoadFailedMessage(templateName, e.message()));
    }
    // Forget the template for this run too, or every resize would complain again.
    ctx.settings.SceneTemplate.clear();
    templateName.clear();
}

void TSceneObject::Impl::scaleFromDesignSize(QSize design)
{
    // arrange() passes the panel's size after the template load, so the controls are scaled only
    // when that size differs from the host's.
    const QSize target = host ? host->size() : panel->size();
    panel->setGeometry(QRect(QPoint(0, 0), target));
    if (design == target)
        return;
    QList<QWidget*> controls = templateControls();
    controls += elements->list();
    for (QWidget* c : controls) {
        const auto* control = qobject_cast<TAGraphicControl*>(c);
        // A control that sizes itself keeps its size and has only its position scaled through
        // scaleBounds.
        const bool sizesItself = control && control->AutoSize();
        const bool isButton = qobject_cast<TAButton*>(c) != nullptr;
        c->setGeometry(SceneArrange::scaleBounds(c->geometry(), design, target, sizesItself, isButton));
    }
}

void TSceneObject::Impl::refreshWinnerWindow()
{
    // A hidden winner window is not reloaded; it is refreshed when next shown.
    if (!winnerWindowVisible())
        return;
    winnerWindow->LoadOptions();
    winnerWindow->Rebuild();
}

void TSceneObject::Impl::showWinnerWindow()
{
    // Without prizes nothing opens; with a task running the scene is closed first.
    if (!engine->ensurePrizes())
        return;
    if (active)
        engine->closeScene();
    if (winnerWindow) {
        const TSettings& s = ctx.settings;
        const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
        const int W = panel->width(), H = panel->height();
        // For example a 1000-pixel panel with WinnerListWidthR 80 gives a width of 800, centred at
        // origin.x + 100 and then shifted by WinnerListX.
        const int width = int(std::lrint(W * s.WinnerListWidthR / 100.0));
        const int height = int(std::lrint(H * s.WinnerListHeightR / 100.0));
        QPoint topLeft(origin.x() + (W - width) / 2 + s.WinnerListX,
                       origin.y() + (H - height) / 2 + s.WinnerListY);
        // A winner window that is a child widget takes coordinates of its parent, so the global
        // point is converted.
        if (!winnerWindow->isWindow() && winnerWindow->parentWidget())
            topLeft = winnerWindow->parentWidget()->mapFromGlobal(topLeft);
        winnerWindow->setGeometry(QRect(topLeft, QSize(width, height)));
        winnerWindow->show();
    }
    // The shown window makes the situation WinnerListShown for the decorative controls.
    applyDecorativeVisibility();
}

void TSceneObject::Impl::closeWinnerWindow()
{
    if (!winnerWindowVisible())
        return;
    winnerWindow->close();
    applyDecorativeVisibility();
}

// ---- TSceneObject ------------------------------------------------------------------

TSceneObject::TSceneObject(QWidget* host, const DrawContext& context, TBassPlay* player,
                           TfrmMarqueeWinner* winnerWindow, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(*this, host, context, player, winnerWindow))
{
}

TSceneObject::~TSceneObject() = default;

QWidget* TSceneObject::panel() const { return d->panel; }
QWidget* TSceneObject::host() const { return d->host; }

void TSceneObject::setHost(QWidget* window)
{
    d->host = window;
    // setParent hides a widget, so the panel is shown again in its new window.
    d->panel->setParent(window);
    d->panel->show();
}

TSceneForm& TSceneObject::engine() { return *d->engine; }
const QList<QWidget*>& TSceneObject::builtins() const { return d->elements->list(); }

bool TSceneObject::isPreview() const { return d->preview; }

void TSceneObject::setPreview(bool preview)
{
    d->preview = preview;
    // The flag is kept in both places: Impl reads it for decorative visibility and font size, the
    // engine for its own behaviour.
    d->engine->setPreview(preview);
}

QString TSceneObject::templateName() const { return d->templateName; }
void TSceneObject::setTemplateName(const QString& name) { d->templateName = name; }
QString TSceneObject::backgroundName() const { return d->backgroundName; }
void TSceneObject::setBackgroundName(const QString& name) { d->backgroundName = name; }

void TSceneObject::applyAppearance(bool arrangeToo)
{
    // A bare name is a picture of the media folder; a full path stands as it is.
    const QString& name = d->backgroundName;
    // For example "hall.jpg" becomes the media folder plus "hall.jpg", an absolute path stays as
    // it is and an empty name stays empty.
    const QString picture = name.isEmpty() || QFileInfo(name).isAbsolute()
                                ? name
                                : d->ctx.folders.mediaFolder() + name;
    d->background->SetPictureName(picture);
    const int prizeIndex = d->engine->prizeIndex();
    const bool hasPrize = prizeIndex >= 0 && prizeIndex < d->ctx.prizes.size();
    // A font size of 0 is passed in preview or when the engine has no valid prize index.
    const int fontSize = !d->preview && hasPrize ? d->ctx.prizes[prizeIndex].FontSize : 0;
    d->elements->applyAppearance(d->ctx.settings, fontSize);
    // The surface's timer is set to match whether the engine's roll timer runs and its interval.
    d->surface->setRollTimer(d->engine->rollTimerRunning(), d->engine->rollIntervalMs());
    d->engine->rebuildWinnersTexts();
    d->applyElementVisibility();
    if (arrangeToo)
        arrange();
}

void TSceneObject::arrange()
{
    const QSize size = d->host ? d->host->size() : d->panel->size();
    d->panel->setGeometry(QRect(QPoint(0, 0), size));
    d->layoutBackground();
    // The default geometry is laid first so a template, when one loads, starts from it and a
    // missing template leaves it in place.
    d->elements->applyDefaultGeometry(SceneArrange::defaultGeometry(size.width(), size.height()));
    d->loadNamedTemplate();
    d->applyDecorativeVisibility();
    // Passing the panel's current size as the design size scales the controls only when the
    // template load left the panel at a size other than the host's.
    d->scaleFromDesignSize(d->panel->size());
    d->background->setGeometry(d->panel->rect());
    // Captured after the template and scaling, so layoutDisplay widens from the arranged display
    // area.
    d->defaultDisplayArea = d->elements->textImageList->geometry();
    d->layoutDisplay();
}

void TSceneObject::loadTemplate(const QString& path)
{
    // The previous template's controls are freed in both branches, even when no file is loaded.
    d->freeDecorativeControls();
    const QList<QWidget*>& builtins = d->elements->list();
    // A path that is not an existing file falls to the default layout without an error.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // The built-in elements are snapshotted before the first file changes them, so the default
        // layout can be restored later.
        if (!d->haveDefaultState) {
            for (QWidget* element : builtins)
                d->defaultState.push_back(ComponentBinder::toNode(element));
            d->haveDefaultState = true;
        }
        // This may throw StreamError or FileError; the previous template's controls are already
        // gone by then.
        SceneTemplateFile::load(path, builtins, d->panel, sceneClassRegistry());
        // A decorative panel made while the scene shows starts hidden; it shows unless the
        // template hides it. The controls on it follow their visibility conditions.
        for (TPanel* box : d->panel->findChildren<TPanel*>())
            if (box->Visible())
                box->show();
        d->panel->move(0, 0);
        // Raised so that no control from the template covers the two buttons.
        d->elements->closeButton->raise();
        d->elements->mainButton->raise();
        emit templateLoaded();
    } else {
        const int width = d->host ? d->host->width() : d->panel->width();
        CreateDefaultTitleLabels(d->panel, width);
        if (d->haveDefaultState) {
            // The snapshot was taken in the order of the built-in list, so entry i belongs to
            // element i.
            for (int i = 0; i < builtins.size(); ++i)
                ComponentBinder::apply(d->defaultState[i], builtins[i]);
            // The snapshot holds the geometry of its day; the panel may have changed since.
            d->elements->applyDefaultGeometry(
                SceneArrange::defaultGeometry(d->panel->width(), d->panel->height()));
        }
    }
    // Lowered again so controls created above stay in front of the background.
    d->background->lower();
}

void TSceneObject::saveTemplate(const QString& path)
{
    // Only the file name is checked, not the folder part of the path.
    if (!SceneTemplateFile::isValidTemplateName(QFileInfo(path).fileName()))
        throw FileError(QStringLiteral("模板名称无效：%1").arg(QFileInfo(path).fileName()));
    SceneTemplateFile::save(path, d->elements->list(), d->panel);
}

bool TSceneObject::openTask() { return d->engine->openTask(); }
bool TSceneObject::restartTask(int prizeIndex) { return d->engine->restartTask(prizeIndex); }
void TSceneObject::closeScene() { d->engine->closeScene(); }

void TSceneObject::selectPrize(int index)
{
    // The engine returns to Ready before the new prize is selected.
    d->engine->resetToReady();
    d->engine->selectPrize(index);
}

void TSceneObject::previousPrize() { selectPrize(d->engine->previousPrizeIndex()); }
void TSceneObject::nextPrize() { selectPrize(d->engine->nextPrizeIndex()); }

void TSceneObject::press()
{
    // Ignored while the scene is not shown.
    if (d->active)
        d->engine->press();
}

void TSceneObject::pauseRoll()
{
    d->engine->enableRollTimer(false);
}

void TSceneObject::resumeRoll()
{
    // Only a rolling draw resumes; the candidates are closed before the timer restarts.
    if (d->engine->state() != DrawState::Rolling)
        return;
    d->engine->closeCandidates();
    d->engine->enableRollTimer(true);
}

void TSceneObject::afterListChanges()
{
    // While the draw rolls the prize is not reselected; the winner window is refreshed in every
    // case.
    if (d->active) {
        d->engine->closeCandidates();
        if (d->engine->state() != DrawState::Rolling) {
            TDrawStatus& status = d->ctx.status;
            if (d->engine->isAdded()) {
                // Reselecting starts the added draw's count again: carry on with what is
                // left of it, so no more quotas are drawn than were asked for.
                status.AddedTotal = std::max(status.AddedTotal - status.AddedDrawn, 0);
            }
            d->engine->selectPrize(d->engine->prizeIndex(), d->engine->isAdded());
        }
    }
    d->refreshWinnerWindow();
}

void TSceneObject::afterUndo()
{
    // The tip uses the undo button registered through setUndoTipAnchor, which may be null.
    d->ctx.prompts.ShowTip(d->undoAnchor, 0, QStringLiteral("撤消抽奖结果操作成功！"));
    d->engine->rebuildWinnersTexts();
    d->surface->refreshTextControls();
    d->refreshWinnerWindow();
}

bool TSceneObject::startAddedDraw(int prizeIndex, int count, int perRound)
{
    // An index outside the prize list is reported and the engine is not called.
    if (prizeIndex < 0 || prizeIndex >= d->ctx.prizes.size()) {
        d->ctx.prompts.InfoBox(QStringLiteral("奖项无效，请重新再试！"));
        return false;
    }
    return d->engine->startAddedDraw(prizeIndex, count, perRound);
}

void TSceneObject::afterInvalidate()
{
    d->engine->rebuildWinnersTexts();
    d->surface->refreshTextControls();
    d->refreshWinnerWindow();
}

void TSceneObject::showWinnerWindow() { d->showWinnerWindow(); }
void TSceneObject::closeWinnerWindow() { d->closeWinnerWindow(); }
bool TSceneObject::winnerWindowVisible() const { return d->winnerWindowVisible(); }

void TSceneObject::preview()
{
    // Preview mode is set before the scene starts, so the engine starts it as a preview and skips
    // the prize font size.
    setPreview(true);
    d->engine->startScene();
    d->surface->setTitle(QStringLiteral("正在抽取三等奖"));
    d->surface->setPrizeName(QStringLiteral("奖品：精美礼品"));
    d->surface->setStatusTip(QStringLiteral("三等奖名额10名 已抽取5名 还剩5名"));
    d->surface->setDrawButtonCaption(QStringLiteral("开始"));
    d->surface->setPrizePicture(d->ctx.folders.prizeFolder() + QStringLiteral("[默认图片].png"));
    TATextImageList* display = d->elements->textImageList;
    display->Clear();
    display->Add(QStringLiteral("抽奖文字图片"), QString());
    display->Add(QStringLiteral("(显示区域)"), QString());
    display->SetFontSize(40);
    // The two sample lines are added and then hidden with ShowContent(false).
    display->ShowContent(false);
}

DrawState TSceneObject::state() const { return d->engine->state(); }
bool TSceneObject::sceneShown() const { return d->active; }

void TSceneObject::setUndoTipAnchor(QObject* undoButton) { d->undoAnchor = undoButton; }
QRect TSceneObject::defaultDisplayArea() const { return d->defaultDisplayArea; }
