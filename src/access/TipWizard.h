#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class TfrmOperatHelp;

// Shown when a draw is started while no prize is set up: offers the demonstration data
// (result OK) or one of the two picture explanations (shown in the help window).
class TfrmTipWizard final : public QDialog {
    Q_OBJECT
public:
    TfrmTipWizard(TfrmOperatHelp& help, QWidget* parent = nullptr);

    // True when the operator asks for the demonstration prizes and data.
    bool run() { return exec() == Accepted; }

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // The pictures above the buttons while the dialog is shown.
    const QList<QLabel*>& pictures() const { return m_pictures; }

public slots:
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showHelp(const QString& pictureName);
    void freePictures();

    TfrmOperatHelp& m_help;
    QWidget* m_group = nullptr;
    QList<QLabel*> m_pictures;
};
