/*
 * Carries out the dialog's template commands by combining Prompts questions, the Dialogs callbacks
 * and TemplateFiles operations, and keeps TemplateChoice in step with the folder. Most commands
 * start from choice.currentName() and return false early when nothing is chosen or a needed
 * callback is unset. choice is changed only after the file step has succeeded, except in remove.
 * Names are checked against the shown list and isBareName here, before TemplateFiles checks them
 * again. Only edit (when the designer saved), remove, importOver and importNew can return true;
 * create, copy, rename and export return false even after success.
 */
#include "setup/TemplateManager.h"

#include "platform/Prompts.h"

TemplateManager::TemplateManager(const TemplateFiles& files, Prompts& prompts, Dialogs dialogs)
    : m_files(files), m_prompts(prompts), m_dialogs(std::move(dialogs))
{
}

// An empty message, from a failure that set no text, shows nothing.
void TemplateManager::reportFailure(const QString& error)
{
    if (!error.isEmpty())
        m_prompts.InfoBox(error, MessageIcon::Error);
}

std::optional<QString> TemplateManager::askName(const TemplateChoice& choice, const QString& caption,
                                                const QString& prompt, const QString& preset)
{
    // preset is the initial text of the input box; cancelling or clearing the text gives none.
    QString name = preset;
    if (!m_prompts.InputText(caption, prompt, name) || name.isEmpty())
        return std::nullopt;
    // Duplicates are judged against the shown list, ignoring case, and before the bare-name check,
    // so "demo" is refused when "Demo" is listed.
    if (choice.names.contains(name, Qt::CaseInsensitive)) {
        m_prompts.InfoBox(QStringLiteral("模板名称\"%1\"已存在，不能重复！").arg(name));
        return std::nullopt;
    }
    if (!TemplateFiles::isBareName(name)) {
        m_prompts.InfoBox(QStringLiteral("模板名称\"%1\"无效！").arg(name));
        return std::nullopt;
    }
    return name;
}

bool TemplateManager::edit(TemplateChoice& choice, const QString& background)
{
    const QString name = choice.currentName();
    // false when nothing is chosen, when no designer is set, or when the designer did not save.
    return !name.isEmpty() && m_dialogs.design && m_dialogs.design(name, background);
}

bool TemplateManager::create(TemplateChoice& choice, const QString& background)
{
    const std::optional<QString> name = askName(choice, QStringLiteral("新建模板"), QStringLiteral("新建模板名称："));
    // The name is added to the list only after the designer has saved it.
    if (!name || !m_dialogs.design || !m_dialogs.design(*name, background))
        return false;
    // Appended at the end with current unchanged, so the chosen template and its preview stay as
    // they were.
    choice.names << *name;
    return false;
}

bool TemplateManager::copy(TemplateChoice& choice)
{
    const QString from = choice.currentName();
    if (from.isEmpty())
        return false;
    const std::optional<QString> name = askName(choice, QStringLiteral("复制模板"), QStringLiteral("复制到新模板名称："));
    if (!name)
        return false;
    QString error;
    if (!m_files.copy(from, *name, &error)) {
        reportFailure(error);
        return false;
    }
    choice.names << *name;
    m_prompts.InfoBox(QStringLiteral("模板复制完成！"), MessageIcon::Information);
    return false;
}

bool TemplateManager::remove(TemplateChoice& choice)
{
    const QString name = choice.currentName();
    if (name.isEmpty() || !m_prompts.AskYesNo(QStringLiteral("确定删除模板\"%1\"？").arg(name)))
        return false;
    // The item goes even when the file could not be deleted (it may be gone already).
    m_files.remove(name);
    choice.names.removeAt(choice.current);
    // After a delete the choice jumps to the first entry rather than a neighbour, or to -1 when
    // the list is empty, which currentName turns into an empty name.
    choice.current = choice.names.isEmpty() ? -1 : 0;
    return true;
}

bool TemplateManager::rename(TemplateChoice& choice)
{
    const QString from = choice.currentName();
    if (from.isEmpty())
        return false;
    QString typed = from;
    if (!m_prompts.InputText(QStringLiteral("更改模板名称"), QStringLiteral("将模板名称更名为："), typed)
        || typed.isEmpty() || typed == from)
        return false;
    // The duplicate check excludes the template being renamed, so a case-only change such as
    // "Demo" to "demo" passes; an identical name already returned above.
    TemplateChoice others = choice;
    others.names.removeAt(choice.current);
    if (others.names.contains(typed, Qt::CaseInsensitive)) {
        m_prompts.InfoBox(QStringLiteral("模板名称\"%1\"已存在，不能重复！").arg(typed));
        return false;
    }
    if (!TemplateFiles::isBareName(typed)) {
        m_prompts.InfoBox(QStringLiteral("模板名称\"%1\"无效！").arg(typed));
        return false;
    }
    QString error;
    if (!m_files.rename(from, typed, &error)) {
        reportFailure(error);
        return false;
    }
    // The list entry is replaced in place only after the file rename succeeded, and current keeps
    // pointing at it.
    choice.names[choice.current] = typed;
    return false;
}

bool TemplateManager::exportCurrent(TemplateChoice& choice)
{
    const QString name = choice.currentName();
    if (name.isEmpty() || !m_dialogs.saveFile)
        return false;
    // The proposed file name is the template name plus ".tmz".
    const QString file = m_dialogs.saveFile(QStringLiteral("导出模板"), kFilter, name + QStringLiteral(".tmz"));
    if (file.isEmpty())
        return false;
    QString error;
    if (!m_files.exportTo(name, file, &error)) {
        reportFailure(error);
        return false;
    }
    m_prompts.InfoBox(QStringLiteral("模板导出成功！"), MessageIcon::Information);
    return false;
}

bool TemplateManager::importOver(TemplateChoice& choice)
{
    const QString name = choice.currentName();
    if (name.isEmpty() || !m_dialogs.openFile)
        return false;
    const QString file = m_dialogs.openFile(QStringLiteral("导入模板"), kFilter);
    // Confirmation is asked only after a file was chosen, because the import replaces the current
    // template's content.
    if (file.isEmpty()
        || !m_prompts.AskYesNo(
            QStringLiteral("确定将文件导入到当前模板\"%1\"中？导入后原模板内容将被清除！").arg(name)))
        return false;
    QString error;
    if (!m_files.importFrom(file, name, &error)) {
        reportFailure(error);
        return false;
    }
    m_prompts.InfoBox(QStringLiteral("模板导入成功！"), MessageIcon::Information);
    // true because the chosen template's content has changed.
    return true;
}

bool TemplateManager::importNew(TemplateChoice& choice)
{
    if (!m_dialogs.openFile)
        return false;
    const QString file = m_dialogs.openFile(QStringLiteral("导入模板"), kFilter);
    if (file.isEmpty())
        return false;
    // The file is chosen before the name is asked; cancelling at either step stops without
    // writing.
    const std::optional<QString> name =
        askName(choice, QStringLiteral("导入新建模板"), QStringLiteral("导入新建模板名称："));
    if (!name)
        return false;
    QString error;
    if (!m_files.importFrom(file, *name, &error)) {
        reportFailure(error);
        return false;
    }
    choice.names << *name;
    // The imported template becomes the chosen one, so its preview is drawn.
    choice.current = int(choice.names.size()) - 1;
    m_prompts.InfoBox(QStringLiteral("模板导入成功！"), MessageIcon::Information);
    return true;
}
