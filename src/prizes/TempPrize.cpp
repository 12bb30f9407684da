/*
 * Runs the temporary-prize dialog and adds its result to the prize table. The dialog starts from a
 * preset with a total of zero and the default picture, and knows the names of the prizes already
 * present. An accepted prize loses its list settings and column count before appendPrize writes
 * it. A write failure is reported to the operator instead of being passed on.
 */
#include "prizes/TempPrize.h"

#include "core/IniError.h"
#include "platform/Prompts.h"
#include "prizes/PrizeEdit.h"

bool addTemporaryPrize(TfrmPrizeEdit& editor, PrizeTableTarget target, const std::function<void(int)>& drawPrize)
{
    TPrize preset;
    preset.Total = 0;
    preset.PictureName = QStringLiteral("[默认图片].png");
    QStringList names;
    for (const TPrize& p : target.prizes)
        names << p.Name;
    editor.reloadLists();
    editor.setMode(TfrmPrizeEdit::TemporaryPrize);
    // Every current prize name is handed over before the dialog opens, so they are in place when
    // exec runs.
    editor.setOtherNames(names);
    editor.setPrize(preset);
    if (editor.exec() != QDialog::Accepted)
        return false;

    TPrize prize = editor.prize();
    // Whatever the dialog returned, a temporary prize is appended with no designated, excluded or
    // quota lists and a column count of zero.
    prize.DefaultList.clear();
    prize.ExcludeList.clear();
    prize.DistributeList.clear();
    prize.ColsNumber = 0;
    try {
        appendPrize(prize, target);
    } catch (const IniError& e) {
        // appendPrize reports a failed write as an IniError. Its message is shown as an error box
        // and drawPrize is not called.
        target.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // The new prize is taken to be the last entry. With four prizes before the append there are
    // five after it, so drawPrize receives 4.
    if (drawPrize)
        drawPrize(target.prizes.size() - 1);
    return true;
}
