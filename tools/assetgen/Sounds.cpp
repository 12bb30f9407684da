/*
 * Renders every music file and stop sound and hands the bytes to an AssetSink. The scores are
 * checked first. If any is off, the failure is reported and nothing is rendered. Otherwise each
 * piece is rendered to WAV bytes: files ending in .mp3 are then encoded with the lame program, and
 * the rest are saved as WAV. An encoding failure is reported for that file, and the loop goes on
 * to the next piece.
 */
#include "Sounds.h"

#include "AssetSink.h"
#include "AudioFiles.h"
#include "Songs.h"

#include <functional>

namespace {

struct Piece
{
    QString file;
    // Deferred, so each piece is computed only when the loop reaches it.
    std::function<synth::Mix()> render;
};

} // namespace

void makeSounds(AssetSink& sink, const QString& lame)
{
    const QString scoreProblems = songs::scoreErrors();
    if (!scoreProblems.isEmpty()) {
        sink.fail(scoreProblems);
        return;
    }
    const Piece pieces[] = {
        {QStringLiteral("Music/Start/worldcup.mp3"), [] { return songs::rolling(128, 0, false, 1); }},
        {QStringLiteral("Music/Start/欢乐节拍.mp3"), [] { return songs::rolling(140, 5, true, 2); }},
        {QStringLiteral("Music/Start/鼓点节奏.mp3"), [] { return songs::drumRoll(3); }},
        {QStringLiteral("Music/End/dong.wav"), [] { return songs::stopChime(); }},
        {QStringLiteral("Music/End/叮咚.wav"), [] { return songs::dingDong(); }},
        {QStringLiteral("Music/End/锣声.wav"), [] { return songs::gongStroke(); }},
        {QStringLiteral("Music/End/掌声.wav"), [] { return songs::applauseClip(); }},
        {QStringLiteral("Music/背景音乐1.mp3"), [] { return songs::celebration(120, false, 4); }},
        {QStringLiteral("Music/背景音乐2.mp3"), [] { return songs::celebration(100, true, 5); }},
    };
    for (const Piece& piece : pieces) {
        const QByteArray wav = wavBytes(piece.render());
        // The file extension alone decides between saving the WAV as it is and encoding it.
        if (!piece.file.endsWith(QLatin1String(".mp3"))) {
            sink.saveBytes(piece.file, wav);
            continue;
        }
        QString error;
        const QByteArray mp3 = mp3Bytes(wav, lame, error);
        // An empty MP3 counts as failure and is reported with the file's path and the error text
        // filled in beside it.
        if (mp3.isEmpty())
            sink.fail(QStringLiteral("%1: %2").arg(piece.file, error));
        else
            sink.saveBytes(piece.file, mp3);
    }
}
