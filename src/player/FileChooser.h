#pragma once

#include <QString>

class QWidget;

// The open dialogs the player and the editor ask; tests script the choices.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The file chosen under a filter written as description|patterns pairs; empty when
    // the operator cancelled.
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    // The program's picture dialog (with its preview); empty when cancelled.
    virtual QString openPicture(QWidget* parent) = 0;
};

// The real dialogs.
class DialogFileChooser final : public FileChooser {
public:
    QString openFile(QWidget* parent, const QString& filter) override;
    QString openPicture(QWidget* parent) override;
};
