#include "core/SysPublic.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>

namespace {

// The busy cursor for the length of a listing, restored however the listing ends.
class BusyCursor {
public:
    BusyCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown;
};

// The extension as the file name spells it from its last dot on, lower-cased; empty
// when the name has no dot.
QString lowerExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

bool matchesKind(const QString& fileName, int kind)
{
    static const QStringList pictures = {".jpg", ".jpeg", ".bmp", ".ico",
                                         ".png", ".gif",  ".emf", ".wmf"};
    static const QStringList audio = {".wav", ".mid", ".mp3"};
    const QString ext = lowerExtension(fileName);
    switch (kind) {
    case ListPictures:
        return pictures.contains(ext);
    case ListAudioFiles:
        return audio.contains(ext);
    case ListNoExtension:
        return ext.isEmpty();
    default:
        return false;
    }
}

// Windows lists a folder in name order; readdir order on Linux is arbitrary, so names
// are sorted to give the same, stable order (a stored skin index depends on it).
QStringList entries(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace

void ListFolder(QStringList& list, const QString& folder, int kind)
{
    BusyCursor busy;
    list.clear();
    for (const QString& name : entries(folder, QDir::Files))
        if (matchesKind(name, kind))
            list.append(name);
}

void ListAudio(QStringList& list, const QString& folder)
{
    ListFolder(list, folder, ListAudioFiles);
    list.prepend(QStringLiteral("[禁用]"));
}

void ListSubfolders(QStringList& list, const QString& folder)
{
    BusyCursor busy;
    list = entries(folder, QDir::Dirs);
}
