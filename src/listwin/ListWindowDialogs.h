#pragma once

#include "listwin/PictureResize.h"

#include <QString>
#include <QStringList>

#include <optional>

class Prompts;
class QDialog;
class QWidget;

// The file, folder and parameter dialogs the list manager asks through, and the modal
// run of its own dialogs: the program shows them, tests answer them.
class ListWindowDialogs {
public:
    virtual ~ListWindowDialogs() = default;

    // The picture open dialog; empty when cancelled.
    virtual QStringList openPictures(QWidget* parent, bool multiple) = 0;
    // "请选择图片文件夹"; empty when cancelled.
    virtual QString pictureFolder(QWidget* parent) = 0;
    // "导入数据": a .txt, .xls, .xlsx or .mdb file; empty when cancelled.
    virtual QString importFile(QWidget* parent) = 0;
    // "导出数据": a .xls, .xlsx or .txt target; empty when cancelled.
    virtual QString exportFile(QWidget* parent) = 0;
    // The picture save dialog preset with a name and the photo's extension.
    virtual QString savePictureFile(QWidget* parent, const QString& name, const QString& extension) = 0;
    // The picture size dialog with its BMP box preset; nothing when cancelled.
    virtual std::optional<ResizeChoice> resizeChoice(QWidget* parent, bool toBmp) = 0;
    // The picture format dialog: the chosen extension, empty when cancelled.
    virtual QString pictureFormat(QWidget* parent) = 0;
    // Runs one of the window's own dialogs modally; true when it closed with OK.
    virtual bool run(QDialog& dialog) = 0;
};

// The real dialogs.
class WidgetListWindowDialogs final : public ListWindowDialogs {
public:
    // The prompts ask before a picture file is replaced.
    explicit WidgetListWindowDialogs(Prompts& prompts) : m_prompts(prompts) {}

    QStringList openPictures(QWidget* parent, bool multiple) override;
    QString pictureFolder(QWidget* parent) override;
    QString importFile(QWidget* parent) override;
    QString exportFile(QWidget* parent) override;
    QString savePictureFile(QWidget* parent, const QString& name, const QString& extension) override;
    std::optional<ResizeChoice> resizeChoice(QWidget* parent, bool toBmp) override;
    QString pictureFormat(QWidget* parent) override;
    bool run(QDialog& dialog) override;

private:
    Prompts& m_prompts;
};
