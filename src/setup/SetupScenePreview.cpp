/*
 * Renders a template and background into an image with a scene object of its own, so previewing
 * never goes through the running scene. The constructor builds a second DrawContext that points at
 * the member copies of settings, status and shell state, and at a prompts object that shows
 * nothing. Prizes, database, folders and the other services are passed through from the caller's
 * context. render() refreshes the settings copy from the live record on each call, applies the
 * template and background, empties the rolling displays and grabs the panel. rollingArea() reports
 * where the rolling display lies, for the text preview.
 */
#include "setup/SetupScenePreview.h"

#include "graphics/GDICtrlsList.h"
#include "platform/Prompts.h"
#include "scene/GLSceneObject.h"

#include <QWidget>

// Every prompt is a no-op: tips and info boxes show nothing, questions answer no or Cancel, and
// text input and the wizard report failure, so scene loading can neither wait on the operator nor
// show a message.
class SetupScenePreview::QuietPrompts final : public Prompts {
public:
    void ShowTip(QObject*, int, const QString&, int) override {}
    void InfoBox(const QString&, MessageIcon) override {}
    bool AskYesNo(const QString&, MessageIcon) override { return false; }
    PromptAnswer AskYesNoCancel(const QString&) override { return PromptAnswer::Cancel; }
    bool InputText(const QString&, const QString&, QString&) override { return false; }
    bool TipWizard() override { return false; }
};

// m_prompts is declared, and so created, before m_context, which takes *m_prompts. m_settings
// starts as a copy of the caller's settings.
SetupScenePreview::SetupScenePreview(const DrawContext& context, QSize screenSize)
    : m_live(context.settings), m_settings(context.settings), m_shell(context.shell),
      m_prompts(std::make_unique<QuietPrompts>())
{
    m_context = std::make_unique<DrawContext>(DrawContext{m_settings, context.prizes, context.prizeStore, context.db,
                                                          m_shell, m_status, context.folders, context.random,
                                                          context.clock, context.keyboard, *m_prompts});
    m_host = std::make_unique<QWidget>();
    // Set before show(), so the host gets a widget's full layout and painting without ever
    // appearing on screen.
    m_host->setAttribute(Qt::WA_DontShowOnScreen);
    m_host->resize(screenSize);
    m_host->show();   // laid out and painted like a shown window, never on screen
    m_scene = std::make_unique<TSceneObject>(m_host.get(), *m_context, nullptr, nullptr);
    m_scene->setPreview(true);
}

SetupScenePreview::~SetupScenePreview()
{
    // The scene is destroyed first, before the host it is parented to and the context and prompts
    // it was built on.
    m_scene.reset();
}

QImage SetupScenePreview::render(const QString& templateName, const QString& backgroundName)
{
    // The copy is refreshed from the live record on each call, so settings edited since
    // construction show up. The template and background overrides then go into the copy only.
    m_settings = m_live;
    m_settings.SceneTemplate = templateName;
    m_settings.BackgroundPicture = backgroundName;
    m_scene->setTemplateName(templateName);
    m_scene->setBackgroundName(backgroundName);
    m_scene->applyAppearance(true);
    m_scene->preview();
    // The rolling area stays empty: the text preview draws its own cell on it.
    for (QWidget* element : m_scene->builtins())
        if (auto* display = qobject_cast<TATextImageList*>(element)) {
            // The rolling displays are emptied after preview() has filled them, so their content
            // does not appear in the grabbed image.
            display->Clear();
            display->ShowContent(false);
        }
    return m_scene->panel()->grab().toImage();
}

QRect SetupScenePreview::rollingArea() const
{
    return m_scene->defaultDisplayArea();
}
