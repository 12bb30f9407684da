#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The shortcut application list as the editor sees it, free of widgets: rows of a
// command caption ("prefix" + argument) and a shortcut name, read from and written to
// the setting's lines "caption=shortcut".
namespace ShortcutApplicList {

struct Row {
    QString caption;
    QString shortcut;
    bool operator==(const Row&) const = default;
};

// The five command prefixes, in icon order.
const QStringList& prefixes();
// The kinds offered for adding (0 template, 1 background, 2 music, 3 document).
const QStringList& typeNames();
// What the argument field is called for a kind.
QString argumentLabel(int type);

// The 48 shortcuts offered, in offer order: F1..F12, Ctrl+, Shift+, Shift+Ctrl+.
const QStringList& shortcutNames();
// Their shortcut values (virtual key plus 0x4000 Ctrl, 0x2000 Shift), same order.
const QList<int>& shortcutValues();

// Index of the first prefix the caption starts with (its icon); -1 for none.
int iconOf(const QString& caption);

// Lines split at their last "=" (no shortcut text holds one; a path may); a line
// without one becomes a caption alone.
QList<Row> rowsFromLines(const QStringList& lines);
// Rows with an empty caption are left out.
QStringList linesFromRows(const QList<Row>& rows);

// What the operator asks to add.
struct AddRequest {
    int type = 0;
    QString templateName;  // type 0; empty when none is chosen
    QString path;          // types 1 to 3
    bool loop = false;     // type 2
    QString shortcut;      // empty when none is chosen
};

enum class Focus { None, Template, Path, Shortcut };

struct AddCheck {
    QString message;  // empty when the row may be added
    Focus focus = Focus::None;
    Row row;          // the row to add
};

// The checks in their order; the first failure's message and the field to focus.
AddCheck checkAdd(const AddRequest& request, const QList<Row>& rows,
                  const std::function<bool(const QString&)>& fileExists);

}  // namespace ShortcutApplicList
