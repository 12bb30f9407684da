/*
 * Checks that isProgramFile accepts a file only when it has the execute bit and also starts like
 * an ELF binary or a "#!" script. Each case writes its content to a temporary file, sets owner
 * read and write plus optionally every execute flag, and compares the result. A folder and a
 * missing path must also be rejected.
 */
#include "launcher/ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFile, TheExecuteBitAloneDoesNotMakeAProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *name;
        QByteArray content;
        bool executable;
        bool program;
    };
    // "hash" and "short-elf" carry the bit and only the first bytes of a header, so a partial
    // magic alone does not count.
    const QList<Case> cases = {
        {"elf", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10), true, true},
        {"script", "#!/bin/sh\necho hi\n", true, true},
        // Documents copied from an NTFS, exFAT or SMB mount carry the bit.
        {"notes.txt", "touch ran\n", true, false},
        {"report.pdf", "%PDF-1.4\n", true, false},
        {"empty", "", true, false},
        {"hash", "#", true, false},
        {"short-elf", "\x7f" "EL", true, false},
        {"elf-without-bit", QByteArray("\x7f" "ELF\x02\x01\x01\0", 8), false, false},
        {"script-without-bit", "#!/bin/sh\n", false, false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        // Cases without the bit keep only owner read and write, so no class of user may execute
        // them; with the bit, all four execute flags are added.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (c.executable)
            permissions |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
        EXPECT_EQ(openlet::isProgramFile(path), c.program) << c.name;
    }
    // Folders and missing files are never started.
    EXPECT_FALSE(openlet::isProgramFile(dir.path()));
    EXPECT_FALSE(openlet::isProgramFile(dir.filePath("missing")));
}

} // namespace
