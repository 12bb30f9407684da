#pragma once

#include <QDialog>

class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "设置名单筛选条件": the zone filter of one prize. Closing it, with its button or the
// close box, checks the filter first.
class TfrmPrizeFilterListEdit final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrizeFilterListEdit(Prompts& prompts, QWidget* parent = nullptr);

    void setFilter(int comparison, const QString& value);
    int comparison() const;
    QString value() const;
    // The filter in words; empty for none.
    QString filterText() const;

    QComboBox* cbFilterComp = nullptr;
    QLineEdit* edFilterValue = nullptr;
    QLabel* lbCommaHint = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btOK = nullptr;

    void btOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void cbFilterCompChange();
    void refreshWords();
    bool closeCheck();

    Prompts& m_prompts;
};
