#include "core/SysPublic.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace {

// The writer format for a lower-cased extension; empty when the extension is not a
// picture format the program saves.
QByteArray formatForExtension(const QString& ext)
{
    static const std::pair<const char*, const char*> formats[] = {
        {"bmp", "bmp"}, {"jpeg", "jpg"}, {"jpg", "jpg"}, {"png", "png"}, {"gif", "gif"},
        {"tif", "tiff"}, {"ico", "ico"}, {"emf", "emf"}, {"wmf", "wmf"},
    };
    for (const auto& [extension, format] : formats)
        if (ext == QLatin1String(extension))
            return format;
    return {};
}

} // namespace

bool SaveImageAs(const QImage& image, const QString& fileName)
{
    const QByteArray format = formatForExtension(QFileInfo(fileName).suffix().toLower());
    if (image.isNull() || format.isEmpty()
        || !QImageWriter::supportedImageFormats().contains(format))
        return false;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Quality means compression effort for PNG (100 stores it uncompressed), so the
    // highest quality is asked only where it is a lossy quality.
    if (format == "jpg")
        writer.setQuality(100);
    return writer.write(image) && writeFileAtomically(fileName, buffer.data());
}
