#pragma once

// Drives the prize dialog and the dialogs it opens the way an operator does; shared by
// the prize dialog tests and the options dialog tests of the prize page.

#include "access/UpDownEdit.h"
#include "prizes/PrizeAdvancedEdit.h"
#include "prizes/PrizeEdit.h"
#include "prizes/PrizePage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// Runs `act` on the modal dialog once its exec() has started.
inline void whenModal(std::function<void()> act)
{
    QTimer::singleShot(0, std::move(act));
}

inline QStringList columnTexts(QTreeWidget* view, int column)
{
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        texts << view->topLevelItem(i)->text(column);
    return texts;
}

// Fills the prize dialog's main fields.
inline void typePrize(TfrmPrizeEdit& editor, const QString& name, int total, int each)
{
    editor.edName->setText(name);
    editor.edTotal->setText(QString::number(total));
    editor.edEachDraw->setText(QString::number(each));
    editor.edPrizeName->setText(name + QStringLiteral("礼品"));
}

// Opens the advanced dialog from the prize dialog and runs `act` in it, then closes it
// with its button.
inline void inAdvanced(TfrmPrizeEdit& editor, std::function<void(TfrmPrizeAdvancedEdit&)> act)
{
    whenModal([&editor, act] {
        act(editor.advancedDialog());
        editor.advancedDialog().btOK->click();
    });
    editor.btAdvanced->click();
}

// Adds a prize through the page's "新增(&N)", running `fill` in the open dialog.
inline void addOnPage(TfrmPrizeEdit& editor, TPrizePage& page, std::function<void()> fill)
{
    whenModal([&editor, fill] {
        fill();
        editor.btOK->click();
        if (editor.isVisible())
            editor.reject();
    });
    page.btNew->click();
}
