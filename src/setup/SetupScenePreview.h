#pragma once

#include "core/Settings.h"
#include "core/SysPublic.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

class QWidget;
class TSceneObject;

// The options dialog's scene preview: a scene object of its own on a hidden host of the
// screen's size. It works on copies of the settings record, the draw status and the
// shell state, so a template that fails to load is reported nowhere and clears nothing
// of the running program.
class SetupScenePreview {
public:
    SetupScenePreview(const DrawContext& context, QSize screenSize);
    ~SetupScenePreview();

    // The scene as the live settings describe it, with this template and background.
    QImage render(const QString& templateName, const QString& backgroundName);
    // Where the rolling display lies in the last rendered image.
    QRect rollingArea() const;

private:
    class QuietPrompts;
    const TSettings& m_live;
    TSettings m_settings;
    TDrawStatus m_status;
    ShellState m_shell;
    std::unique_ptr<QuietPrompts> m_prompts;
    std::unique_ptr<DrawContext> m_context;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<TSceneObject> m_scene;
};
