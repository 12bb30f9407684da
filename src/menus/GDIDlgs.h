#pragma once

#include "menus/DialogFilter.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Prompts;
class TPicturePreview;

// The program's open-picture dialog: the file dialog with a preview pane on its right
// that shows the selected picture, fitted and centred, with its size in pixels. The
// program creates one and runs it whenever a window asks for a picture; what the
// operator chose stays in FileName, Files and FilterIndex until the next run.
class TAOpenPictureDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TAOpenPictureDialog(QWidget* parent = nullptr);

    // Runs the dialog modally; true when the operator confirmed a choice.
    bool Execute();

    // Preset before a run (a bare name opens in InitialDir, or where the last run
    // ended), the chosen file after it.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    // Every chosen file (several with AllowMultiSelect).
    QStringList Files() const { return m_files; }

    // Description|patterns pairs, "PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg".
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter);
    QList<FileFilter> Filters() const { return m_filters; }
    // The filter entry shown first, and after a run the one chosen; 1-based.
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }

    // When set, a name typed without extension receives the chosen filter entry's
    // extension, or this one when the entry names none.
    QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString& extension);

    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString& folder) { m_initialDir = folder; }
    // The window title; empty gives the usual one ("打开", "另存为").
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool AllowMultiSelect() const { return m_allowMultiSelect; }
    void SetAllowMultiSelect(bool on) { m_allowMultiSelect = on; }

    TPicturePreview* Preview() const { return m_preview; }

    void accept() override;
    void done(int result) override;

protected:
    // Asked for the file about to be accepted; false keeps the dialog open.
    virtual bool ConfirmChoice(const QString& fileName);
    void showEvent(QShowEvent* event) override;

private:
    void showProgramPlaces();
    void prepareRun();
    void takeResults();
    void followFilterExtension(const QString& nameFilter);

    TPicturePreview* m_preview;
    QString m_fileName;
    QStringList m_files;
    QString m_filter;
    QList<FileFilter> m_filters;
    int m_filterIndex = 1;
    QString m_defaultExt;
    QString m_initialDir;
    QString m_title;
    bool m_allowMultiSelect = false;
};

// The save-picture dialog: the same preview; choosing a file that exists asks first
// whether to replace it (through the program's prompts) and stays open on No.
class TASavePictureDialog : public TAOpenPictureDialog {
    Q_OBJECT
public:
    explicit TASavePictureDialog(Prompts& prompts, QWidget* parent = nullptr);

    bool OverwritePrompt() const { return m_overwritePrompt; }
    void SetOverwritePrompt(bool on) { m_overwritePrompt = on; }

protected:
    bool ConfirmChoice(const QString& fileName) override;

private:
    Prompts& m_prompts;
    bool m_overwritePrompt = true;
};

// Every picture format this platform reads: "所有图片格式" first, then one entry per
// format. The dialogs start with it.
QString AllPictureFormatsFilter();

// The filters of the program's shared picture dialogs.
extern const QString OpenPictureFilter;
extern const QString SavePictureFilter;

// The program's shared picture dialogs, as the shell creates them at start.
std::unique_ptr<TAOpenPictureDialog> CreateOpenPictureDialog(QWidget* parent = nullptr);
std::unique_ptr<TASavePictureDialog> CreateSavePictureDialog(Prompts& prompts, QWidget* parent = nullptr);
