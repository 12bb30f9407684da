#pragma once

#include <QString>
#include <QStringList>

// The scene template files of the templates folder, named without extension. Names
// typed by the operator must be bare file names inside that folder; every file this
// writes is replaced whole (temporary file, then rename).
class TemplateFiles {
public:
    explicit TemplateFiles(QString folder);

    const QString& folder() const { return m_folder; }
    // The template names, sorted as the folder listing gives them.
    QStringList list() const;
    QString pathOf(const QString& name) const;

    // Not empty, no path separator, no "..", no drive, no control character: a name
    // that stays a file of the templates folder.
    static bool isBareName(const QString& name);

    // Each returns false, leaving the folder unchanged, with the system's reason in
    // `error` (an unusable name refuses too).
    bool copy(const QString& from, const QString& to, QString* error = nullptr) const;
    bool remove(const QString& name, QString* error = nullptr) const;
    bool rename(const QString& from, const QString& to, QString* error = nullptr) const;
    // Writes the template to an outside file (a ".tmz" copy).
    bool exportTo(const QString& name, const QString& file, QString* error = nullptr) const;
    // Writes an outside file as the template `name` (replacing it).
    bool importFrom(const QString& file, const QString& name, QString* error = nullptr) const;

private:
    bool writeCopy(const QString& source, const QString& target, QString* error) const;

    QString m_folder;
};
