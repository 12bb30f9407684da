#include "designer/DesignerDialogs.h"

#include "graphics/TFont.h"
#include "menus/GDIDlgs.h"

#include <QFontDialog>
#include <QInputDialog>

bool StandardDesignerDialogs::EditText(QWidget* parent, QString& text)
{
    bool ok = false;
    const QString edited = QInputDialog::getMultiLineText(parent, QStringLiteral("修改文本"),
                                                          QStringLiteral("文本："), text, &ok);
    if (ok)
        text = edited;
    return ok;
}

bool StandardDesignerDialogs::ChoosePicture(QWidget* parent, QString& fileName)
{
    std::unique_ptr<TAOpenPictureDialog> dialog = CreateOpenPictureDialog(parent);
    dialog->SetFileName(fileName);
    if (!dialog->Execute())
        return false;
    fileName = dialog->FileName();
    return true;
}

bool StandardDesignerDialogs::ChooseFont(QWidget* parent, TFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font.Data().toQFont(), parent);
    if (ok)
        font.SetData(TFontData::fromQFont(chosen, font.Color()));
    return ok;
}

bool StandardDesignerDialogs::EditFontEffect(QWidget*, TFont&, TAEffect&)
{
    return false;   // no stock dialog edits an effect
}
