#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a file dialog's filter: what the operator reads and the name patterns
// it stands for.
struct FileFilter {
    QString description;   // "PNG文件(*.png)"
    QStringList patterns;  // {"*.png"}

    // The entry as the Qt file dialog reads it: the description (without a pattern
    // list of its own at the end) followed by the patterns in parentheses,
    // "所有图片格式(*.png *.jpg)".
    QString nameFilter() const;
    // The extension a typed name without one receives under this entry: "png" for
    // "*.png"; empty when the first pattern names no single extension ("*.*").
    QString extension() const;

    bool operator==(const FileFilter&) const = default;
};

// Reads a filter written as description|patterns pairs separated by '|', each pattern
// list separated by ';' ("PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg"). A description
// without patterns is dropped.
QList<FileFilter> ParseFileFilter(const QString& filter);
