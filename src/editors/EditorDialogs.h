#pragma once

// The one-call entry points of the editor dialogs, for the seams of the designer, the
// property editors and the options dialog. Each edits the value handed in and returns
// true for OK; on Cancel the value is left as it was.
//
//   editText(parent, text[, caption])          text with the scene variables
//   editColorItems(parent, items)              the colour list of the colour lights
//   editFontEffect(parent, font, effect)       a text element's TFont and TAEffect
//   editFontEffect(parent, fontData, text)     a settings font and its effect text
//   chooseColor(parent, color)                 the colour picker (TColor)
//   chooseFont(parent, font)                   the font picker (TFont or TFontData)
//   TfrmSceneOptionSetup::Execute(record)      the scene options of a settings record
//
// The colour and font pickers are the platform's dialogs unless editorPickers() is
// given others (tests script them there).

#include "editors/ColorItemsEditorDlg.h"
#include "editors/EditorPickers.h"
#include "editors/FontEffectEditDlg.h"
#include "editors/SceneOptionSetup.h"
#include "editors/StringsEditorDlg.h"
