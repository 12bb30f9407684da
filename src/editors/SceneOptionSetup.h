#pragma once

#include "editors/SceneOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
struct TSettings;

// The scene options dialog "界面选项": which standard parts of the draw scene are
// hidden and how the scene's fixed texts are worded. Created once and reused.
class TfrmSceneOptionSetup final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSceneOptionSetup(QWidget* parent = nullptr);

    // The controls from the two settings (see SceneOptions::read) and back.
    void LoadFrom(const QString& hideSceneObjects, const QString& sceneTextOption);
    SceneOptionChoices Choices() const;

    // Loads the record's two settings, runs the dialog modally and on OK writes them
    // back into the record and raises OnChanged (the caller redraws its preview).
    // Any other way of closing changes nothing. True for OK.
    bool Execute(TSettings& record);

    std::function<void()> OnChanged;

    QTreeWidget* ListView1 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // title format
    QComboBox* ComboBox2 = nullptr;   // prize name format
    QComboBox* ComboBox3 = nullptr;   // winner list heading format
    QCheckBox* CheckBox1 = nullptr;   // replace the draw wording
    QPushButton* btOK = nullptr;
};
