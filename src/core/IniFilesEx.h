#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/DES.h"
#include "core/IniError.h"

#include <vector>

// The settings key text handed to every enciphered store (only its first 8 bytes count).
inline const QString kDefaultCipherKey = QStringLiteral("K4QW8ZR2M7PX5NB3HT6VJC");

// An in-memory INI store whose file lines are enciphered one by one. Sections and keys
// are compared without case; a duplicated section name makes a second section that
// lookups never find. The file is read whole when the store is created and written
// whole (atomically) by updateFile().
class TIniFileEx {
public:
    // Loads at once; a missing file gives an empty store. Throws IniError for a
    // line that is not hexadecimal, a file that exists but cannot be read, and a file
    // with content from which no section header deciphers (a wrong key or a damaged
    // file: going on would overwrite the task with defaults). `keySource` names the
    // key in that message (the key file's path); empty names the default or a
    // custom key.
    explicit TIniFileEx(const QString& fileName, const QString& cipherKey = kDefaultCipherKey);
    TIniFileEx(const QString& fileName, const QString& cipherKey, const QString& keySource);

    const QString& fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def) const;
    QTime readTime(const QString& section, const QString& key, const QTime& def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);
    void writeTime(const QString& section, const QString& key, const QTime& value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;       // key parts only
    QStringList entries(const QString& section) const;    // whole "key=value" lines
    void clear();

    // Writes every section to the file through a temporary file and a rename.
    // Throws IniError naming the file when it cannot be written.
    void updateFile() const;

    // The plain (deciphered) lines as they would be written, for tests and tools.
    QStringList toLines() const;
    // Replaces the content with parsed plain lines (the load rules, without the cipher).
    void fromLines(const QStringList& lines);

private:
    struct Section {
        QString name;
        QStringList entries;
    };
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);

    void load();

    QString m_fileName;
    QString m_keySource;
    TDesCipher m_cipher;
    std::vector<Section> m_sections;
};
