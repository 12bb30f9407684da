// assetgen: draws the default pictures and synthesizes the default sounds of the
// application folder, so a fresh installation shows a complete, festive draw screen.
//
//   assetgen OUTPUT_FOLDER [--lame PROGRAM] [--preview FOLDER]
//
// --preview also renders contact sheets and scene mock-ups of the result for review.

#include "AssetSink.h"
#include "BackgroundArt.h"
#include "PlayerArt.h"
#include "Preview.h"
#include "PrizeArt.h"
#include "SkinArt.h"
#include "SkinTheme.h"
#include "Sounds.h"
#include "SystemArt.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>

namespace {

struct Options
{
    QString output;
    QString lame;
    QString preview;
};

bool parse(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == QLatin1String("--lame") || a == QLatin1String("--preview")) && i + 1 < args.size())
            (a == QLatin1String("--lame") ? options.lame : options.preview) = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && options.output.isEmpty())
            options.output = a;
        else
            return false;
    }
    if (options.lame.isEmpty())
        options.lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    return !options.output.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    Options options;
    if (!parse(app.arguments(), options)) {
        err << "usage: assetgen OUTPUT_FOLDER [--lame PROGRAM] [--preview FOLDER]\n";
        return 2;
    }

    AssetSink sink(options.output);
    for (const char* folder : {"Media/Systems", "Media/Custom", "Skins/Default", "Prize", "Templates",
                               "Photo", "Data", "Music/Start", "Music/End"})
        sink.makeFolder(QString::fromLatin1(folder));

    for (const SkinTheme& theme : skinThemes())
        drawSkin(sink, theme);
    drawSystemPictures(sink);
    drawPlayerPictures(sink);
    drawBackgrounds(sink);
    drawPrizePictures(sink);
    makeSounds(sink, options.lame);

    if (!options.preview.isEmpty())
        renderPreviews(options.output, options.preview, sink);

    for (const QString& e : sink.errors())
        err << "assetgen: " << e << '\n';
    if (!sink.errors().isEmpty())
        return 1;
    QTextStream(stdout) << "assetgen: " << sink.written() << " files in " << sink.root() << '\n';
    return 0;
}
