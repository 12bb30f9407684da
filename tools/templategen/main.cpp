// Builds the default scene template "模板样式01(经典)" by code and writes it in the
// scene's template format. The build runs it to stage the template in the application
// folder.
//
//   sortivo_templategen OUT_FILE [--shot APP_FOLDER idle|draw PNG]...
//
// --shot also draws the scene over the staged default background into a PNG.

#include "ClassicTemplate.h"
#include "PreviewShot.h"

#include "core/FontSubstitution.h"
#include "scene/SceneTemplateFile.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "templategen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return fail(QStringLiteral("usage: sortivo_templategen OUT_FILE [--shot APP_FOLDER idle|draw PNG]..."));

    ClassicTemplate::Scene scene = ClassicTemplate::build();
    try {
        SceneTemplateFile::save(args.first(), scene.builtins, scene.panel.get());
    } catch (const std::exception& e) {
        return fail(QStringLiteral("%1: %2").arg(args.first(), QString::fromUtf8(e.what())));
    }

    if (args.size() > 1)
        InstallFontSubstitutions();   // "黑体" and "宋体" onto the installed CJK fonts
    for (qsizetype i = 1; i < args.size(); i += 4) {
        if (args[i] != QLatin1String("--shot") || i + 3 >= args.size())
            return fail(QStringLiteral("unexpected argument: %1").arg(args[i]));
        const QString error = PreviewShot::write(args[i + 1], args[i + 2], args[i + 3]);
        if (!error.isEmpty())
            return fail(error);
    }
    return 0;
}
