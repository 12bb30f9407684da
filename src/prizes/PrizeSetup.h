#pragma once

#include "prizes/PrizeApply.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TPrizePage;
class TfrmPrizeEdit;

// The prize settings window: the prize page with "确定(&O)", "应用(&U)" and "取消(&C)".
// Confirming writes the settings, then turns the page into the prize table and writes
// the prize file; a refusal keeps the window open and changes nothing.
class TfrmPrizeSetup final : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> saveSettings;   // throws IniError
        std::function<void()> applied;        // the draw takes up the new table
    };

    TfrmPrizeSetup(PrizeTableTarget target, TfrmPrizeEdit& editor, Hooks hooks, QWidget* parent = nullptr);

    // Fills the page from the prize table.
    void prepare();
    TPrizePage& page() { return *m_page; }

    QPushButton* btOK = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btCancel = nullptr;

    // True when the page was applied.
    bool btApplyClick();
    void btOKClick();

private:
    PrizeTableTarget m_target;
    Hooks m_hooks;
    TPrizePage* m_page = nullptr;
};
