#pragma once

#include "core/AppFolders.h"
#include "packages/PackFile.h"

#include <QString>
#include <QStringList>

class TaskStores;

// Moving a whole task (settings, prizes, database, pictures, music, templates) between
// application folders as one ".cfz" package.
namespace TaskPackage {

// What an export carries, in package order: "config.ini", "prizes.cfg", the database,
// then the pictures of Media, Media\Custom and Prize, the audio files of Music,
// Music\Start and Music\End, and the files without extension of Templates.
QStringList exportNames(const AppFolders& folders);

// Packs the task as its files stand (the caller saves settings and prizes first). The
// shared database is closed meanwhile and reopened afterwards when it was open. False
// with the reason in `error`.
bool exportTask(const AppFolders& folders, const QString& packageFile, QString* error = nullptr);

// Restores a package into the folder. With an open task, its database is closed first
// and reopened (and upgraded) afterwards, its settings and prizes reloaded in place and
// the drawn counts reconciled with the restored winners. Throws nothing: reload
// failures come back in `failed`.
PackFile::UnpackResult importTask(const AppFolders& folders, const QString& packageFile,
                                  TaskStores* openTask = nullptr);

// The operator's messages.
inline const QString kExportDone = QStringLiteral("配置文件导出成功！");
inline const QString kImportDone = QStringLiteral("配置文件导入成功！");
inline const QString kImportFailed = QStringLiteral("配置文件导入失败！");

} // namespace TaskPackage
