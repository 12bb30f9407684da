#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

// The default scene template "模板样式01(经典)", built by code at its design size:
// the nine built-in elements at their default places with a festive look, and the
// decorations around the draw frame (titles, couplets, lights, a marquee).
namespace ClassicTemplate {

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1080;

QString fileName();

struct Scene {
    std::unique_ptr<QWidget> panel;   // the scene panel at the design size; owns everything
    QList<QWidget*> builtins;         // the nine built-in elements, in list order
    QList<QWidget*> decorations;      // back to front
};

// Every element is in design mode, so captions keep their "{name}" tokens when saved.
Scene build();

} // namespace ClassicTemplate
