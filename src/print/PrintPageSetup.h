#pragma once

#include <QDialog>
#include <QFont>

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

// "页面设置": the title, paper, orientation and font of the print guide's report.
class TdlgPrintPageSetup final : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPrintPageSetup(QWidget* parent = nullptr);

    // Fills the controls; an unknown paper code shows as A4.
    void setValues(const QString& title, int paperCode, bool landscape, const QFont& font);
    QString title() const;
    int paperCode() const;
    bool landscape() const;
    QFont font() const { return m_font; }

    // The font dialog, preset with the current font; true and the font on OK. Tests
    // replace it.
    std::function<bool(QFont&)> chooseFont;

    void btFontClick();

    QLineEdit* edTitle = nullptr;
    QComboBox* cbPaper = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;

private:
    QFont m_font;
};
