#pragma once

#include "setup/TemplateFiles.h"

#include <functional>
#include <optional>

class Prompts;

// The template list as the dialog shows it: names and the chosen one (-1: none).
struct TemplateChoice {
    QStringList names;
    int current = -1;

    QString currentName() const { return current >= 0 && current < names.size() ? names[current] : QString(); }
};

// The template commands of the options dialog: edit and create in the scene designer,
// and the template menu (copy, delete, rename, export and import of ".tmz" files),
// with their questions and messages. Each command returns true when the chosen
// template's preview must be drawn again.
class TemplateManager {
public:
    struct Dialogs {
        // The scene designer on a template name and a background; true when it saved.
        std::function<bool(const QString& templateName, const QString& backgroundName)> design;
        // A save or open dialog (title, filter "text|patterns", proposed name); empty:
        // cancelled.
        std::function<QString(const QString& title, const QString& filter, const QString& name)> saveFile;
        std::function<QString(const QString& title, const QString& filter)> openFile;
    };

    static inline const QString kFilter = QStringLiteral("模板文件(*.tmz)|*.tmz");

    TemplateManager(const TemplateFiles& files, Prompts& prompts, Dialogs dialogs);

    bool edit(TemplateChoice& choice, const QString& background);
    bool create(TemplateChoice& choice, const QString& background);
    bool copy(TemplateChoice& choice);
    bool remove(TemplateChoice& choice);
    bool rename(TemplateChoice& choice);
    bool exportCurrent(TemplateChoice& choice);
    bool importOver(TemplateChoice& choice);
    bool importNew(TemplateChoice& choice);

    // Asks a template name: a name already in the list, or one that is not a bare
    // file name, is refused with its message. None when cancelled or refused.
    std::optional<QString> askName(const TemplateChoice& choice, const QString& caption, const QString& prompt,
                                   const QString& preset = {});

private:
    void reportFailure(const QString& error);

    const TemplateFiles& m_files;
    Prompts& m_prompts;
    Dialogs m_dialogs;
};
