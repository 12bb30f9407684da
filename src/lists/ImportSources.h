#pragma once

#include "lists/ImportSource.h"

// The readers behind openImportSource, one per format.
std::unique_ptr<ImportSource> openXlsSource(const QString& fileName);
std::unique_ptr<ImportSource> openMdbSource(const QString& fileName);

// "文件“name”工作表“sheet”：cause" (no sheet part when `sheet` is empty).
QString importSourceError(const QString& fileName, const QString& sheet, const QString& cause);
