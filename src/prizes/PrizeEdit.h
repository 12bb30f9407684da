#pragma once

#include "core/PrizeFile.h"
#include "prizes/CandidateNumbers.h"

#include <QDialog>

#include <functional>
#include <optional>

class Database;
class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TUpDownEdit;
class TfrmPrizeAdvancedEdit;
class TfrmPrizeFilterListEdit;
struct TSettings;

// The prize dialog: one prize's fields, its picture, and through its two buttons the
// zone filter and the advanced rules.
class TfrmPrizeEdit final : public QDialog {
    Q_OBJECT
public:
    enum Mode { NewPrize = 0, EditPrize = 1, TemporaryPrize = 2 };

    TfrmPrizeEdit(Prompts& prompts, Database& db, TSettings& settings, const QString& prizeFolder,
                  QWidget* parent = nullptr);
    ~TfrmPrizeEdit() override;

    // Caption and layout of the mode.
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // The names of every other prize, for the check that names stay unique.
    void setOtherNames(const QStringList& names) { m_otherNames = names; }
    // Reads the participant lists again and forgets which candidates the advanced
    // dialog holds.
    void reloadLists();
    // Fills every field, the lists and the filter from a prize.
    void setPrize(const TPrize& prize);
    // The prize as the fields say.
    TPrize prize() const;

    // How "添加自定奖品图片" picks a picture (a test answers it); empty: cancelled.
    std::function<QString()> choosePicture;

    TfrmPrizeFilterListEdit& filterDialog() { return *m_filter; }
    TfrmPrizeAdvancedEdit& advancedDialog() { return *m_advanced; }

    QLineEdit* edName = nullptr;
    TUpDownEdit* edTotal = nullptr;
    QLineEdit* edAccumul = nullptr;
    TUpDownEdit* edEachDraw = nullptr;
    QLineEdit* edPrizeName = nullptr;
    QComboBox* cbPicture = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QComboBox* cbFontSize = nullptr;
    QComboBox* cbColsNumber = nullptr;
    QComboBox* cbGroupName = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* lbFilterExplain = nullptr;
    QLabel* lbExplainCaption = nullptr;
    QLabel* lbExplain = nullptr;
    QPushButton* btAdvanced = nullptr;
    QLabel* preview = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

    void btOKClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void btAdvancedClick();
    void deletePictureClick();
    void renamePictureClick();

    QString GetGroupValue() const;
    void SetGroupIndex(const QString& value);
    QString GetFontSizeValue() const;
    void SetFontSizeIndex(const QString& value);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshPlan();
    void refreshPreview();
    void refillPictures(const QString& choose);
    QString previewedFile() const;
    CandidateSource candidateSource() const;

    Prompts& m_prompts;
    Database& m_db;
    TSettings& m_settings;
    QString m_prizeFolder;
    Mode m_mode = NewPrize;
    QStringList m_otherNames;
    QStringList m_groupValues;
    std::optional<CandidateSource> m_loadedSource;
    TfrmPrizeFilterListEdit* m_filter = nullptr;
    TfrmPrizeAdvancedEdit* m_advanced = nullptr;
};
