/*
 * Implements the list manager's dialog interface with real widgets. Each method builds a modal
 * dialog on the stack, presets it, runs it and turns a cancel into an empty string, an empty list
 * or no value, so callers only test for emptiness. The picture open and save dialogs come from the
 * shared dialog module. Import and export use QFileDialog with "xls" as the default suffix. The
 * resize and format methods hand back what their own dialogs chose.
 */
#include "listwin/ListWindowDialogs.h"

#include "access/PictureAdjustSize.h"
#include "access/PictureFormatConver.h"
#include "menus/GDIDlgs.h"

#include <QDialog>
#include <QFileDialog>

QStringList WidgetListWindowDialogs::openPictures(QWidget* parent, bool multiple)
{
    TAOpenPictureDialog dialog(parent);
    dialog.SetFilter(OpenPictureFilter);
    dialog.SetAllowMultiSelect(multiple);
    // Files() is read only after Execute() reports acceptance, so a cancel gives an empty list
    // whatever was selected.
    return dialog.Execute() ? dialog.Files() : QStringList();
}

QString WidgetListWindowDialogs::pictureFolder(QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("请选择图片文件夹"));
}

QString WidgetListWindowDialogs::importFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("导入数据"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The default suffix is appended only to a typed name that has no extension.
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    dialog.setNameFilters({QStringLiteral("Excel/Access/文本文件(*.xls *.xlsx *.txt *.mdb)"),
                           QStringLiteral("Excel文件(*.xls *.xlsx)"), QStringLiteral("Access文件(*.mdb)"),
                           QStringLiteral("文本文件(*.txt)")});
    // value(0) yields an empty string when the selection is empty, so no index check is needed.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetListWindowDialogs::exportFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("导出数据"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    dialog.setNameFilters({QStringLiteral("Excel文件(*.xls)"), QStringLiteral("Excel 2007文件(*.xlsx)"),
                           QStringLiteral("文本文件(*.txt)")});
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetListWindowDialogs::savePictureFile(QWidget* parent, const QString& name,
                                                 const QString& extension)
{
    // The prompts object is handed to the save dialog so it can ask before an existing file is
    // replaced.
    TASavePictureDialog dialog(m_prompts, parent);
    dialog.SetFilter(SavePictureFilter);
    dialog.SetFileName(name);
    dialog.SetDefaultExt(extension);
    return dialog.Execute() ? dialog.FileName() : QString();
}

std::optional<ResizeChoice> WidgetListWindowDialogs::resizeChoice(QWidget* parent, bool toBmp)
{
    TfrmPictureAdjustSize dialog(parent);
    dialog.setConvertToBmp(toBmp);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The values follow ResizeChoice's field order: bySize, width, height, keepProportions,
    // percent, toBmp.
    return ResizeChoice{dialog.bySize(), dialog.targetWidth(), dialog.targetHeight(),
                        dialog.keepProportions(), dialog.percent(), dialog.convertToBmp()};
}

QString WidgetListWindowDialogs::pictureFormat(QWidget* parent)
{
    TfrmPictureFormatConver dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.extension() : QString();
}

bool WidgetListWindowDialogs::run(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}
