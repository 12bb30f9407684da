#pragma once

#include <QString>

class Database;

// The photo folder of a task and the rules for its files: a record names its photo by a
// bare file name, a file is removed only when no participant names it any more, and a new
// file never takes a name another file or participant already has.
class PhotoFolder {
public:
    PhotoFolder(Database& db, const QString& folder);

    const QString& folder() const { return m_folder; }

    // The bare file name of a stored value (either separator); empty for an empty value or
    // for "." and "..", which name no file.
    static QString bareName(const QString& storedName);
    // The full path of a stored value inside the folder; empty when it names no file.
    QString path(const QString& storedName) const;
    bool exists(const QString& storedName) const;

    // True when a participant other than `exceptId` names the file (0: any participant).
    bool isNamed(const QString& bareName, qint64 exceptId = 0) const;
    // A name for a new file: `wanted` itself when no file and no participant has it, else
    // "base(n).ext" with the smallest free n.
    QString freeName(const QString& wanted) const;
    // Deletes the file unless a participant other than `exceptId` still names it. True
    // when the file is gone (or was not there).
    bool removeUnlessNamed(const QString& storedName, qint64 exceptId = 0) const;
    // Makes the folder when missing.
    bool create() const;

private:
    Database& m_db;
    QString m_folder;   // ends in '/'
};

// The file name without its extension: only the suffix goes ("a.jpg.jpg" gives "a.jpg").
QString nameWithoutExtension(const QString& fileName);
