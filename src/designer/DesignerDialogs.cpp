/*
 * Each method opens one of the program's dialogs and returns false on cancel; the caller's
 * argument is changed only on OK.
 */
#include "designer/DesignerDialogs.h"

#include "editors/EditorDialogs.h"
#include "graphics/TFont.h"
#include "menus/GDIDlgs.h"

bool StandardDesignerDialogs::EditText(QWidget* parent, QString& text)
{
    return editText(parent, text);
}

bool StandardDesignerDialogs::ChoosePicture(QWidget* parent, QString& fileName)
{
    // The dialog opens on the current file name, and `fileName` is written back only after Execute
    // reports OK.
    std::unique_ptr<TAOpenPictureDialog> dialog = CreateOpenPictureDialog(parent);
    dialog->SetFileName(fileName);
    if (!dialog->Execute())
        return false;
    fileName = dialog->FileName();
    return true;
}

bool StandardDesignerDialogs::ChooseFont(QWidget* parent, TFont& font)
{
    return chooseFont(parent, font);
}

bool StandardDesignerDialogs::EditFontEffect(QWidget* parent, TFont& font, TAEffect& effect)
{
    return editFontEffect(parent, font, effect);
}
