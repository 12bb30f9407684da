#pragma once

#include "player/FileChooser.h"

#include <QStringList>

// Open dialogs answered by the test: each call is recorded, the answers are taken in
// order, and a call without an answer is a cancel.
class ScriptedFiles final : public FileChooser {
public:
    QStringList calls;    // "file:<filter>" or "picture"
    QStringList answers;

    QString openFile(QWidget*, const QString& filter) override
    {
        calls << QStringLiteral("file:") + filter;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString openPicture(QWidget*) override
    {
        calls << QStringLiteral("picture");
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
